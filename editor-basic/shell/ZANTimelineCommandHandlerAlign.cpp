// The align hooks of the timeline command handler: the instances that show a
// key placement at the current frame take part, each with the bounding box of
// its definition under that placement, and a change replaces the key
// placement in force by a transformed copy, in its own effect.

#include "editor-basic/shell/ZANTimelineCommandHandler.h"

#include "editor-core/base/MJTransformedRect.h"
#include "editor-core/model/ZANEffect.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANObject.h"
#include "editor-core/model/ZANPlacement.h"
#include "editor-core/model/ZANTimeline.h"
#include "editor-core/model/ZANUndoList.h"
#include "geometry/MJRect2D.h"

namespace
{
// The key placement in force at the frame and its index in its effect; null
// when the instance is hidden there or has no placement yet.
MJAutoInterface2<const ZANPlacement> KeyPlacement(const ZANObjectInstance& instance, int frame,
                                                  int& placementIndex)
{
    int effectIndex = -1;
    placementIndex = -1;
    MJAutoInterface2<const ZANPlacement> placement =
        instance.FindPreviousPlacement(frame, effectIndex, placementIndex);
    if (!placement || placement->GetType() != ZANPlacement::TypeShow)
        return {};
    return placement;
}

MJDrawRect BoundingRect(const ZANObjectInstance& instance, const ZANPlacement& placement)
{
    MJAutoInterface2<const ZANObject> object = instance.GetObjectA();
    if (!object)
        return MJDrawRect(0, 0, 0, 0);
    MJTransformedRect transformed;
    transformed.SetTransformed(const_cast<ZANObject&>(*object).GetBoundingRectTwips(),
                               placement.GetTransformation2D());
    MJDrawRect bounds;
    transformed.GetBoundingRect(bounds);
    return bounds;
}

// The current frame, taken anew by every hook: -1 with no frame selected,
// where nothing takes part.
int CurrentFrame(ZANTimeline* timeline)
{
    return timeline != nullptr ? timeline->GetFrameSelection().GetDisplayFrameIndex() : -1;
}

// Puts the copy where the placement stood, recorded in the command.
void ReplacePlacement(const ZANPlacement& placement, int placementIndex,
                      MJAutoInterface2<ZANPlacement> copy, MJEditor::MJCommand* command)
{
    MJAutoInterface2<ZANEffect> effect = placement.GetEffect();
    if (effect)
        effect->ChangePlacement(copy, placementIndex, command);
}
} // namespace

void ZANTimelineCommandHandler::AlignPrepareObjects(MJUIElement*)
{
    while (!m_alignList.empty())
        m_alignList.pop_back();
    ZANTimeline* timeline = GetTimeline();
    if (timeline == nullptr)
        return;
    const int frame = CurrentFrame(GetTimeline());
    ZANTimeline::InstanceSelection& selection = timeline->GetObjectInstanceSelection();
    for (int i = 0; i < selection.GetTotalItems(); ++i)
    {
        MJAutoInterface2<ZANObjectInstance> instance = selection.GetItem(i);
        int placementIndex = -1;
        if (instance && KeyPlacement(*instance, frame, placementIndex))
            m_alignList.push_back(instance);
    }
}

int ZANTimelineCommandHandler::AlignGetTotalSelectedObjects()
{
    return static_cast<int>(m_alignList.size());
}

MJDrawRect ZANTimelineCommandHandler::AlignGetObjectRect(int index)
{
    if (index < 0 || index >= AlignGetTotalSelectedObjects())
        return MJDrawRect(0, 0, 0, 0);
    const ZANObjectInstance& instance = *m_alignList[static_cast<size_t>(index)];
    int placementIndex = -1;
    MJAutoInterface2<const ZANPlacement> placement =
        KeyPlacement(instance, CurrentFrame(GetTimeline()), placementIndex);
    return placement ? BoundingRect(instance, *placement) : MJDrawRect(0, 0, 0, 0);
}

void ZANTimelineCommandHandler::AlignSetObjectRect(int index, const MJDrawRect& rect,
                                                   MJEditor::MJCommand* command)
{
    if (index < 0 || index >= AlignGetTotalSelectedObjects())
        return;
    const ZANObjectInstance& instance = *m_alignList[static_cast<size_t>(index)];
    int placementIndex = -1;
    MJAutoInterface2<const ZANPlacement> placement =
        KeyPlacement(instance, CurrentFrame(GetTimeline()), placementIndex);
    if (!placement)
        return;
    const MJDrawRect from = BoundingRect(instance, *placement);
    MJGeometry::MJTransformation2D mapping;
    mapping.SetRectRectTransformation(
        MJGeometry::MJRect2D(from.left, from.top, from.right, from.bottom),
        MJGeometry::MJRect2D(rect.left, rect.top, rect.right, rect.bottom));
    MJAutoInterface2<ZANPlacement> copy(new ZANPlacement(*placement));
    copy->GetTransformation().AppendTransformation(mapping);
    ReplacePlacement(*placement, placementIndex, copy, command);
}

MJGeometry::MJSuperTransformation ZANTimelineCommandHandler::AlignGetObjectTransformation(int index)
{
    if (index >= 0 && index < AlignGetTotalSelectedObjects())
    {
        int placementIndex = -1;
        MJAutoInterface2<const ZANPlacement> placement = KeyPlacement(
            *m_alignList[static_cast<size_t>(index)], CurrentFrame(GetTimeline()), placementIndex);
        if (placement)
        {
            // The style the user chose is the one the commands compare and
            // set in; the placement itself keeps its mapping.
            ZANTransformation styled(placement->GetTransformation());
            styled.CheckStyle();
            return styled;
        }
    }
    return MJGeometry::MJSuperTransformation(MJGeometry::MJTransformation2D(),
                                             MJGeometry::MJSuperTransformation::StyleSimple);
}

void ZANTimelineCommandHandler::AlignSetObjectTransformation(
    int index, const MJGeometry::MJSuperTransformation& transformation,
    MJEditor::MJCommand* command)
{
    if (index < 0 || index >= AlignGetTotalSelectedObjects())
        return;
    int placementIndex = -1;
    MJAutoInterface2<const ZANPlacement> placement = KeyPlacement(
        *m_alignList[static_cast<size_t>(index)], CurrentFrame(GetTimeline()), placementIndex);
    if (!placement)
        return;
    MJAutoInterface2<ZANPlacement> copy(new ZANPlacement(*placement));
    copy->GetTransformation() = transformation;
    ReplacePlacement(*placement, placementIndex, copy, command);
}

MJDrawRect ZANTimelineCommandHandler::AlignGetObjectCentreRect(int)
{
    return AlignGetObjectsRandomRect();
}

MJDrawRect ZANTimelineCommandHandler::AlignGetObjectsRandomRect()
{
    ZANTimeline* timeline = GetTimeline();
    if (timeline == nullptr)
        return MJDrawRect(0, 0, 0, 0);
    // The movie size is in pixels; the rectangles are in twips.
    const MJDrawSize size = timeline->GetMovieSize();
    return MJDrawRect(0, 0, size.cx * 20, size.cy * 20);
}

void ZANTimelineCommandHandler::AlignGetSelectedObjectIndices(std::vector<int>& indices)
{
    ZANTimeline* timeline = GetTimeline();
    if (timeline == nullptr)
        return;
    // Hidden instances count too: layering moves them with the rest.
    ZANTimeline::InstanceSelection& selection = timeline->GetObjectInstanceSelection();
    for (int i = 0; i < selection.GetTotalItems(); ++i)
        indices.push_back(timeline->FindObjectInstance(selection.GetItem(i).Get()));
}

int ZANTimelineCommandHandler::AlignGetTotalObjects()
{
    ZANTimeline* timeline = GetTimeline();
    return timeline != nullptr ? timeline->GetTotalObjectInstances() : 0;
}

void ZANTimelineCommandHandler::AlignReorderObjects(MJReorderMap& map, MJEditor::MJCommand* command)
{
    if (ZANTimeline* timeline = GetTimeline())
        timeline->ReorderObjectInstances(map, command);
}

MJEditor::MJUndoList* ZANTimelineCommandHandler::AlignGetUndoList()
{
    ZANTimeline* timeline = GetTimeline();
    ZANFile* file = timeline != nullptr ? timeline->GetFile() : nullptr;
    return file != nullptr ? &file->GetUndoList() : nullptr;
}
