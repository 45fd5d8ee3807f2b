/*
 * Treats a timeline held inside another definition as a single picture made of its first frame.
 * Measuring and drawing share one test for which instances count: the first placement of the first
 * effect must lie at frame 0, and the instance must have a definition. Moving is wider: it
 * rewrites every placement of every effect, so later frames follow the first. A resize takes two
 * steps, a matrix built from the content box and then that matrix applied to the placements
 * through an undoable command. Loop breaking works on the timeline itself, outside undo.
 */
#include "basic-objects/objects/ZANNestedTimeline.h"

#include "basic/MJReport.h"
#include "editor-core/base/MJTransformedRect.h"
#include "editor-core/model/ZANDrawInfo.h"
#include "editor-core/model/ZANEffect.h"
#include "editor-core/model/ZANObject.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANPlacement.h"
#include "editor-core/model/ZANTimeline.h"
#include "geometry/MJColourTransformation.h"
#include "geometry/MJRect2D.h"
#include "geometry/MJTransformation2D.h"

namespace ZANNestedTimeline
{
MJAutoInterface2<const ZANPlacement> FirstFramePlacement(const ZANObjectInstance& instance)
{
    if (instance.GetTotalEffects() == 0)
        return {};
    MJAutoInterface2<const ZANEffect> effect = instance.GetEffect(0);
    if (!effect || effect->GetTotalPlacements() == 0)
        return {};
    MJAutoInterface2<const ZANPlacement> placement = effect->GetPlacement(0);
    // Only index 0 is looked at, so an instance that first appears at frame 5 counts as absent
    // from the first frame.
    if (!placement || placement->GetFrameIndex() != 0)
        return {};
    return placement;
}

MJDrawRect GetContentBounds(ZANTimeline& timeline)
{
    bool any = false;
    MJDrawRect bounds;
    for (int i = 0; i < timeline.GetTotalObjectInstances(); ++i)
    {
        MJAutoInterface2<ZANObjectInstance> instance = timeline.GetObjectInstance(i);
        MJAutoInterface2<const ZANPlacement> placement = FirstFramePlacement(*instance);
        MJAutoInterface2<ZANObject> object = instance->GetObjectA();
        if (!placement || !object)
            continue;
        MJTransformedRect mapped;
        mapped.SetTransformed(object->GetBoundingRectTwips(), placement->GetTransformation2D());
        MJDrawRect rect;
        mapped.GetBoundingRect(rect);
        // The first box is taken as it is. A union with the default rectangle could pull a corner
        // that belongs to no instance into the result.
        bounds = any ? bounds.Union(rect) : rect;
        any = true;
    }
    if (!any)
        return MJDrawRect(0, 0, 200, 200);
    // Half of what is missing goes on each side: a width of 150 gives dx = 25 and a final width of
    // 200. A width above 200 gives a negative dx, which the tests below leave alone.
    const int dx = (200 - bounds.Width()) / 2;
    const int dy = (200 - bounds.Height()) / 2;
    if (dx > 0)
        bounds = bounds.Inflate(dx, 0);
    if (dy > 0)
        bounds = bounds.Inflate(0, dy);
    return bounds;
}

void DrawContent(const ZANTimeline& timeline, const ZANDrawInfo& info)
{
    for (int i = 0; i < timeline.GetTotalObjectInstances(); ++i)
    {
        MJAutoInterface2<const ZANObjectInstance> instance = timeline.GetObjectInstance(i);
        MJAutoInterface2<const ZANPlacement> placement = FirstFramePlacement(*instance);
        MJAutoInterface2<const ZANObject> object = instance->GetObjectA();
        if (!placement || !object)
            continue;
        ZANDrawInfo inner(info);
        inner.m_frame = -1;
        MJGeometry::MJTransformation2D transformation = placement->GetTransformation2D();
        if (info.m_transformation != nullptr)
        {
            // The placement is put in front of the outer matrix, so a point goes from the
            // definition to this timeline first and then on to the view. The reverse order would
            // apply the outer scale before the instance's own offset.
            transformation = *info.m_transformation;
            transformation.PrependTransformation(placement->GetTransformation2D());
        }
        // The draw info holds only pointers to these locals, so both must live until DrawInstance
        // returns; they are built afresh on each pass.
        inner.m_transformation = &transformation;
        const MJGeometry::MJColourTransformation& own = placement->GetColourTransformation();
        MJGeometry::MJColourTransformation colour = own;
        // With an identity colour the copied draw info keeps the outer colour pointer, so the
        // outer effect still reaches the object without a combined one being built.
        if (!own.IsIdentity())
        {
            if (info.m_colourTransformation != nullptr)
                colour.AppendTransformation(*info.m_colourTransformation);
            inner.m_colourTransformation = &colour;
        }
        object->DrawInstance(instance, inner);
    }
}

MJGeometry::MJTransformation2D ResizeTransformation(const MJDrawRect& bounds, unsigned mode,
                                                    const MJDrawSize& size)
{
    // For bounds (100, 100, 300, 200), mode 1 and cx = 400, right becomes 500: x is stretched by
    // two about the left edge 100 and y is unchanged. Without flags 1 and 4 both rectangles are
    // equal and nothing moves.
    MJDrawRect resized = bounds;
    if (mode & 1)
        resized.right = resized.left + size.cx;
    if (mode & 4)
        resized.bottom = resized.top + size.cy;
    MJGeometry::MJTransformation2D t;
    t.SetRectRectTransformation(
        MJGeometry::MJRect2D(bounds.left, bounds.top, bounds.right, bounds.bottom),
        MJGeometry::MJRect2D(resized.left, resized.top, resized.right, resized.bottom));
    return t;
}

void TransformContent(ZANTimeline& timeline, const MJGeometry::MJTransformation2D& matrix,
                      MJEditor::MJCommand* command)
{
    for (int i = 0; i < timeline.GetTotalObjectInstances(); ++i)
    {
        MJAutoInterface2<ZANObjectInstance> instance = timeline.GetObjectInstance(i);
        for (int e = 0; e < instance->GetTotalEffects(); ++e)
        {
            MJAutoInterface2<ZANEffect> effect = instance->GetEffect(e);
            for (int p = 0; p < effect->GetTotalPlacements(); ++p)
            {
                MJAutoInterface2<ZANPlacement> placement = effect->GetPlacement(p);
                MJGeometry::MJTransformation2D moved = placement->GetTransformation2D();
                moved.AppendTransformation(matrix);
                // The change is made on a copy, which then replaces the placement at the same
                // index through the command. Altering the existing placement directly would leave
                // undo nothing to go back to. The count stays the same, so the loop index remains
                // valid.
                MJAutoInterface2<ZANPlacement> copy(new ZANPlacement(*placement));
                // The matrix is converted back using the old placement's style, so the new one is
                // described in the same way.
                copy->GetTransformation().ConvertFromTransformation2D(
                    moved, placement->GetTransformation().GetStyle());
                effect->ChangePlacement(copy, p, command);
            }
        }
    }
}

void BreakLoops(ZANTimeline& timeline, ZANObject& owner, MJReport* report)
{
    MJAutoInterface2<const ZANObject> self;
    self.Assign(&owner);
    // Runs from the end because a removal shifts the later instances down; those still to be
    // visited keep their indexes.
    for (int i = timeline.GetTotalObjectInstances() - 1; i >= 0; --i)
    {
        MJAutoInterface2<ZANObjectInstance> instance = timeline.GetObjectInstance(i);
        MJAutoInterface2<ZANObject> object = instance->GetObjectA();
        if (!object || object->TestUsesObject(self, false) == 0)
            continue;
        if (report != nullptr)
            report->ReportError("'%s' contained itself through '%s': that instance was removed",
                                static_cast<const char*>(owner.GetObjectName()),
                                static_cast<const char*>(object->GetObjectName()));
        // The null command keeps the removal out of undo, so the loop cannot be brought back by
        // undoing. The report comes first, while the instance is still in place.
        timeline.RemoveObjectInstance(i, nullptr)->CleanUp();
    }
}
} // namespace ZANNestedTimeline
