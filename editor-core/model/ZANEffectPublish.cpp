// The effect base's publishing: placing and hiding the instance's own object,
// and keeping an effect's extra objects on the display list frame by frame.

#include "editor-core/model/ZANEffect.h"

#include "editor-core/model/ZANEffectBaseObject.h"
#include "editor-core/model/ZANObject.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANObjectInstancePublishInfo.h"
#include "editor-core/model/ZANPlacement.h"
#include "flash/MJSWFColourTransformation.h"
#include "flash/MJSWFFrame.h"
#include "flash/MJSWFTransformation.h"
#include "geometry/MJColourTransformation.h"
#include "geometry/MJTransformation2D.h"

#include <algorithm>
#include <vector>

// The encodings are kept beside what they were made from, compared bit for
// bit.
static_assert(sizeof(MJFlash::MJSWFTransformation) == 6 * sizeof(double));
static_assert(sizeof(MJFlash::MJSWFColourTransformation) == 8 * sizeof(double));

namespace
{

// The placement matrix of a transformation: its top two rows.
MJFlash::MJSWFTransformation SWFMatrixOf(const MJGeometry::MJTransformation2D& transformation)
{
    return MJFlash::MJSWFTransformation(transformation.Get(0, 0), transformation.Get(0, 1),
                                        transformation.Get(1, 0), transformation.Get(1, 1),
                                        transformation.Get(0, 2), transformation.Get(1, 2));
}

} // namespace

void ZANEffectBase::RemoveEffectSWFObjects(MJFlash::MJSWFFrame*) {}

void ZANEffectBase::PublishComplete(ZANPublishContext&) {}

void ZANEffectBase::PrefetchForPublish(int step) const
{
    if (m_placements.empty())
        return;
    if (step == 0)
    {
        __builtin_prefetch(m_placements.data());
        return;
    }
    // Every line of the first placement: its frame, colour and matrix are
    // what a type reads first.
    const char* const bytes = reinterpret_cast<const char*>(m_placements.front().Get());
    for (size_t offset = 0; offset < sizeof(ZANPlacement); offset += 64)
        __builtin_prefetch(bytes + offset);
    __builtin_prefetch(bytes + sizeof(ZANPlacement) - 1);
}

void ZANEffectBase::PlaceObject(ZANPublishContext& context, MJFlash::MJSWFFrame* frame,
                                ZANObjectInstancePublishInfo* info,
                                const MJGeometry::MJTransformation2D* transformation,
                                const MJFlash::MJSWFColourTransformation* colour_transformation,
                                bool force)
{
    if (frame == nullptr || info == nullptr)
        return;
    MJFlash::MJSWFObject* object = info->GetSWFObject().Get();
    bool changed = force;
    int clip_depth = -1;
    const char* name = nullptr;
    const bool first_placement = !info->GetCurrentlyPlaced();
    int flags = MJFlash::MJSWFFrame::kPlaceModify;
    if (first_placement)
    {
        clip_depth = info->GetClipDepth() == 0 ? -1 : info->GetClipDepth();
        name = info->GetPlaceName();
        changed = true;
        flags = MJFlash::MJSWFFrame::kPlaceNew;
        info->SetCurrentlyPlaced(true);
        info->SetHiddenInPlace(false);
        info->SetSWFTransformation(MJFlash::MJSWFTransformation(), MJFlash::MJSWFEncodedMatrix());
        info->GetSWFColourTransformation().SetIdentity();
    }

    // Encoded once, and only when its values differ from those placed.
    MJFlash::MJSWFTransformation matrix;
    MJFlash::MJSWFEncodedMatrix encoded;
    bool is_encoded = transformation == nullptr;
    if (transformation != nullptr)
    {
        matrix = SWFMatrixOf(*transformation);
        const MJFlash::MJSWFTransformation& placed = info->GetSWFTransformation();
        if (!placed.HasSameValues(matrix))
        {
            encoded = matrix.Encode();
            is_encoded = true;
            if (!ZANEffectBaseObject::SameBits(encoded, info->GetEncodedSWFTransformation()))
            {
                flags |= MJFlash::MJSWFFrame::kPlaceMatrix;
                info->SetSWFTransformation(matrix, encoded);
                changed = true;
            }
        }
    }

    // An instance hidden in place stays invisible under an effect that sends
    // no colour transformation: it is shown again as it was made. The colour
    // is encoded only when it is written, which is when it changed.
    MJFlash::MJSWFEncodedColourTransformation colour;
    static constexpr MJFlash::MJSWFColourTransformation shown{};
    if (colour_transformation == nullptr && info->GetHiddenInPlace())
        colour_transformation = &shown;
    if (colour_transformation != nullptr)
    {
        info->SetHiddenInPlace(false);
        MJFlash::MJSWFColourTransformation& placed = info->GetSWFColourTransformation();
        // The same bits are the same values (and encode alike): most
        // placements keep their colour, and are told so without comparing
        // value by value.
        if (!ZANEffectBaseObject::SameBits(*colour_transformation, placed) &&
            *colour_transformation != placed)
        {
            flags |= MJFlash::MJSWFFrame::kPlaceColour;
            placed = *colour_transformation;
            colour = placed.Encode();
            changed = true;
        }
    }
    if (!changed)
        return;

    if (!is_encoded)
        encoded = matrix.Encode();
    frame->AddEncodedPlacement(flags, object, info->GetInstanceDepth(), encoded, clip_depth, -1,
                               name, colour);
    if (first_placement)
    {
        MJAutoInterface2<ZANObjectInstance> instance = info->GetInstance();
        MJAutoInterface2<ZANObject> definition = instance ? instance->GetObjectA() : nullptr;
        if (definition)
            definition->PublishEventHandlers(context, instance, frame);
    }
}

void ZANEffectBase::HideObject(ZANPublishContext&, MJFlash::MJSWFFrame* frame,
                               ZANObjectInstancePublishInfo* info)
{
    if (frame == nullptr || info == nullptr || !info->GetCurrentlyPlaced())
        return;
    if (info->GetPlaceName().GetLength() == 0)
    {
        frame->RemoveObject(info->GetInstanceDepth());
        info->SetCurrentlyPlaced(false);
        return;
    }
    MJFlash::MJSWFColourTransformation hidden;
    hidden.SetScale(0.0, 0.0, 0.0, 0.0);
    info->GetSWFColourTransformation() = hidden;
    info->SetHiddenInPlace(true);
    MJAutoInterface2<MJFlash::MJSWFObject> object = info->GetSWFObject();
    frame->AddPlacement(MJFlash::MJSWFFrame::kPlaceModify | MJFlash::MJSWFFrame::kPlaceColour,
                        object.Get(), info->GetInstanceDepth(), MJFlash::MJSWFTransformation(), -1,
                        -1, nullptr, hidden);
}

namespace
{

// Brings one depth in line with the records: wanted is the record shown
// there (or none), placed the one whose object stands there (or none).
// top_clip is the highest clip depth changed so far in this frame: a record
// below it is placed again under the new clip.
[[gnu::always_inline]] inline void PlaceAtDepth(MJFlash::MJSWFFrame* frame, int depth,
                                                ZANEffectBaseObject* w, ZANEffectBaseObject* p,
                                                int& top_clip)
{
    if (w == nullptr)
    {
        if (p != nullptr)
            frame->RemoveObject(depth);
        return;
    }
    // Where it was, as it was, under no clip changed in this frame:
    // nothing to write, and nothing to note.
    if (w == p && depth >= top_clip && w->IsPlacedAsWanted())
        return;
    // Encoded once, and compared as the file stores them.
    const MJFlash::MJSWFEncodedMatrix& matrix = w->EncodedTransformation();
    const MJFlash::MJSWFEncodedColourTransformation& colour = w->EncodedColourTransformation();
    int flags = MJFlash::MJSWFFrame::kPlaceNew;
    if (p != nullptr)
    {
        if (w->m_swfObject == p->m_placedObject)
        {
            flags = MJFlash::MJSWFFrame::kPlaceModify;
            if (!ZANEffectBaseObject::SameBits(matrix, p->m_placedTransformation))
                flags |= MJFlash::MJSWFFrame::kPlaceMatrix;
            if (!ZANEffectBaseObject::SameBits(colour, p->m_placedColourTransformation))
                flags |= MJFlash::MJSWFFrame::kPlaceColour;
        }
        else
            flags = MJFlash::MJSWFFrame::kPlaceReplace;
    }
    if (flags == MJFlash::MJSWFFrame::kPlaceNew || flags == MJFlash::MJSWFFrame::kPlaceReplace)
    {
        static constexpr MJFlash::MJSWFEncodedMatrix identity_matrix{};
        static constexpr MJFlash::MJSWFEncodedColourTransformation identity_colour{};
        if (!ZANEffectBaseObject::SameBits(matrix, identity_matrix))
            flags |= MJFlash::MJSWFFrame::kPlaceMatrix;
        if (!ZANEffectBaseObject::SameBits(colour, identity_colour))
            flags |= MJFlash::MJSWFFrame::kPlaceColour;
    }
    // Nothing changed here, and no clip that changed in this frame reaches
    // down to this depth.
    const bool unchanged = flags == MJFlash::MJSWFFrame::kPlaceModify && depth >= top_clip &&
                           w->m_clipDepth == w->m_placedClipDepth && w->m_ratio == w->m_placedRatio;
    if (!unchanged)
        frame->AddEncodedPlacement(flags, w->m_swfObject.Get(), depth, matrix, w->m_clipDepth,
                                   w->m_ratio, nullptr, colour);
    w->m_placed = true;
    if (w->m_placedObject != w->m_swfObject)
        w->m_placedObject = w->m_swfObject;
    w->m_placedDepth = depth;
    w->PlaceEncodings();
    w->m_placedRatio = w->m_ratio;
    if (w->m_clipDepth != w->m_placedClipDepth)
    {
        top_clip = std::max(top_clip, w->m_clipDepth);
        w->m_placedClipDepth = w->m_clipDepth;
    }
}

// Whether every record lies in the range at a depth of its own, the depths
// rising in the records' order, and stands (when placed) where it is wanted:
// the usual case, in which the depths are walked in the records' order,
// without a table of what is wanted and placed at each.
bool InRisingDepths(const std::vector<ZANEffectBaseObject*>& objects, int first_depth,
                    int last_depth)
{
    long long previous = static_cast<long long>(first_depth) - 1;
    for (const ZANEffectBaseObject* record : objects)
    {
        if (record == nullptr)
            continue;
        const int depth = record->m_depth;
        if (depth <= previous || depth > last_depth ||
            (record->m_placed && record->m_placedDepth != depth))
            return false;
        previous = depth;
    }
    return true;
}

} // namespace

void ZANEffectBase::PlaceEffectObjects(const std::vector<ZANEffectBaseObject*>& objects,
                                       MJFlash::MJSWFFrame* frame, int first_depth, int last_depth)
{
    if (frame == nullptr || last_depth < first_depth)
    {
        for (ZANEffectBaseObject* record : objects)
        {
            if (record != nullptr && !record->m_show)
                record->m_placed = false;
        }
        return;
    }
    int top_clip = -1;
    if (InRisingDepths(objects, first_depth, last_depth))
    {
        // Each record alone at its depth: what is wanted there is the record
        // when it is shown, what stands there the record when it is placed.
        for (ZANEffectBaseObject* record : objects)
        {
            if (record == nullptr)
                continue;
            ZANEffectBaseObject* placed = record->m_placed ? record : nullptr;
            if (record->m_show)
                PlaceAtDepth(frame, record->m_depth, record, placed, top_clip);
            else
            {
                record->m_placed = false;
                PlaceAtDepth(frame, record->m_depth, nullptr, placed, top_clip);
            }
        }
        return;
    }

    const size_t count = static_cast<size_t>(last_depth) - first_depth + 1;
    // On the stack for the usual depth ranges: a publish asks this for every
    // frame of every effect.
    constexpr size_t kOnStack = 512;
    ZANEffectBaseObject* wanted_on_stack[kOnStack];
    ZANEffectBaseObject* present_on_stack[kOnStack];
    std::vector<ZANEffectBaseObject*> wanted_on_heap;
    std::vector<ZANEffectBaseObject*> present_on_heap;
    ZANEffectBaseObject** wanted = wanted_on_stack;
    ZANEffectBaseObject** present = present_on_stack;
    if (count > kOnStack)
    {
        wanted_on_heap.resize(count);
        present_on_heap.resize(count);
        wanted = wanted_on_heap.data();
        present = present_on_heap.data();
    }
    std::fill_n(wanted, count, nullptr);
    std::fill_n(present, count, nullptr);
    auto in_range = [&](int depth) { return depth >= first_depth && depth <= last_depth; };
    for (ZANEffectBaseObject* record : objects)
    {
        if (record == nullptr)
            continue;
        if (record->m_placed && in_range(record->m_placedDepth))
            present[record->m_placedDepth - first_depth] = record;
        if (!record->m_show)
            // Taken off below when no shown record takes its depth.
            record->m_placed = false;
        else if (in_range(record->m_depth))
            wanted[record->m_depth - first_depth] = record;
    }
    for (int depth = first_depth; depth <= last_depth; ++depth)
        PlaceAtDepth(frame, depth, wanted[depth - first_depth], present[depth - first_depth],
                     top_clip);
}

void ZANEffectBase::RemoveEffectObjects(const std::vector<ZANEffectBaseObject*>& objects,
                                        MJFlash::MJSWFFrame* frame)
{
    for (ZANEffectBaseObject* record : objects)
    {
        if (record == nullptr || !record->m_placed)
            continue;
        if (frame != nullptr)
            frame->RemoveObject(record->m_placedDepth);
        record->m_placed = false;
    }
}

void ZANEffectBase::ConvertTransformation(const MJGeometry::MJTransformation2D& transformation,
                                          MJFlash::MJSWFTransformation& swf)
{
    swf = SWFMatrixOf(transformation);
}

void ZANEffectBase::ConvertTransformation(const MJFlash::MJSWFTransformation& swf,
                                          MJGeometry::MJTransformation2D& transformation)
{
    transformation.Set(0, 0, swf.GetA());
    transformation.Set(0, 1, swf.GetB());
    transformation.Set(0, 2, swf.GetTX());
    transformation.Set(1, 0, swf.GetC());
    transformation.Set(1, 1, swf.GetD());
    transformation.Set(1, 2, swf.GetTY());
    transformation.Set(2, 0, 0.0);
    transformation.Set(2, 1, 0.0);
    transformation.Set(2, 2, 1.0);
}

void ZANEffectBase::ConvertColourTransformation(
    const MJFlash::MJSWFColourTransformation& swf,
    MJGeometry::MJColourTransformation& colour_transformation)
{
    colour_transformation.SetOffset(swf.GetRedOffset(), swf.GetGreenOffset(), swf.GetBlueOffset(),
                                    swf.GetAlphaOffset());
    colour_transformation.SetScale(swf.GetRedScale(), swf.GetGreenScale(), swf.GetBlueScale(),
                                   swf.GetAlphaScale());
}
