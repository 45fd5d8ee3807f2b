/*
 * Turns one object instance into many moving copies, for the stage and for the published SWF, and
 * stores the settings the swarm types share. Drawing, publishing and the query for the last frame
 * each rebuild the motion data through RefreshCopies, then let the concrete type fill one
 * CopyState per copy in ComputeCopies. Drawing and publishing sort those records so that the
 * furthest copy comes first. The copy objects made in Publish stay alive until PublishComplete,
 * because removing them from a frame needs their depths. Effects on one instance form a chain, and
 * asking for the previous copies can evaluate the predecessors in turn.
 */
#include "basic-effects/swarm/ZANMorvelinEffect.h"

#include "editor-core/model/ZANDrawInfo.h"
#include "editor-core/model/ZANEffectBaseObject.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANMovieProperties.h"
#include "editor-core/model/ZANObject.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANObjectInstancePublishInfo.h"
#include "editor-core/model/ZANPlacement.h"
#include "editor-core/model/ZANStoredSetting.h"
#include "editor-core/model/ZANStructuredFile.h"
#include "editor-core/vector/MJVEBlitter.h"
#include "editor-core/vector/MJVEDrawBuffer.h"
#include "flash/MJSWFColourTransformation.h"
#include "flash/MJSWFFrame.h"
#include "flash/MJSWFSequence.h"
#include "flash/MJSWFShape.h"
#include "flash/MJSWFTransformation.h"

#include <algorithm>

void ZANMorvelinEffectProperties::Read(ZANStructuredFile* file)
{
    ReadSwarmPart(file, "Swarm", ZANMorvelinEffectProperties());
}

void ZANMorvelinEffectProperties::ReadSwarmPart(ZANStructuredFile* file, const char* record,
                                                const ZANMorvelinEffectProperties& defaults)
{
    try
    {
        ZANStructuredFolder folder(*file, 0);
        file->ReadInt(m_numberOfCopies);
        file->ReadInt(m_areaWidth);
        file->ReadInt(m_areaHeight);
    }
    catch (const ZANStructuredFile::ReadFailedException&)
    {
        // The return below skips the range checks, so the area fields may hold anything that was
        // in them. The getters ending in Used clamp at the point of use.
        ZANStoredSetting::ReportReplaced(file, record, "number of copies and area");
        m_numberOfCopies = 10;
        return;
    }
    // A count outside the range is replaced by the type's default, not by the nearest limit: a
    // stored 250 becomes defaults.m_numberOfCopies, not 100. The lowest count taken from a file is
    // 1, although GetCopiesUsed lets a 0 through.
    ZANStoredSetting::KeepInRange(file, record, "number of copies", m_numberOfCopies, 1,
                                  ms_max_copies, defaults.m_numberOfCopies);
    ZANStoredSetting::KeepInRange(file, record, "area width", m_areaWidth, ms_min_area, ms_max_area,
                                  defaults.m_areaWidth);
    ZANStoredSetting::KeepInRange(file, record, "area height", m_areaHeight, ms_min_area,
                                  ms_max_area, defaults.m_areaHeight);
}

void ZANMorvelinEffectProperties::Write(ZANStructuredFile* file) const
{
    // Same folder and order as in ReadSwarmPart; changing one side alone would put values into the
    // wrong fields.
    ZANStructuredFolder folder(*file, 0);
    file->WriteInt(m_numberOfCopies);
    file->WriteInt(m_areaWidth);
    file->WriteInt(m_areaHeight);
}

int ZANMorvelinEffectProperties::GetCopiesUsed() const
{
    // 0 copies only hides the instance; more than the panel offers would
    // reserve as many depths and records in every frame.
    return std::clamp(m_numberOfCopies, 0, ms_max_copies);
}

int ZANMorvelinEffectProperties::GetAreaWidthUsed() const
{
    // At least 20 twips, so the buffer Draw creates with width / 20 is never less than one pixel
    // wide.
    return std::clamp(m_areaWidth, ms_min_area, ms_max_area);
}

int ZANMorvelinEffectProperties::GetAreaHeightUsed() const
{
    return std::clamp(m_areaHeight, ms_min_area, ms_max_area);
}

ZANMorvelinEffect::ZANMorvelinEffect() = default;

ZANMorvelinEffect::~ZANMorvelinEffect()
{
    // Frees what a publish run left behind if PublishComplete was not reached. Inside a destructor
    // the virtual call resolves to this class, so an override in a type does not run here.
    DeleteCopyObjects();
}

MJAutoInterface2<ZANPlacement>
ZANMorvelinEffect::ChangePlacement(MJAutoInterface2<ZANPlacement> placement, int index,
                                   MJEditor::MJCommand* command)
{
    // Each copy's transformation ends with the first placement, so motion data worked out before
    // this change is out of date.
    m_dirty = true;
    return ZANEffectBase::ChangePlacement(std::move(placement), index, command);
}

void ZANMorvelinEffect::SetEffectLength(int length, MJEditor::MJCommand* command)
{
    m_dirty = true;
    ZANEffectBase::SetEffectLength(length, command);
}

MJDrawRect ZANMorvelinEffect::GetObjectBounds() const
{
    MJAutoInterface2<ZANObjectInstance> instance = GetObjectInstance();
    MJAutoInterface2<ZANObject> object = instance ? instance->GetObjectA() : nullptr;
    return object ? object->GetBoundingRectTwips() : MJDrawRect();
}

int ZANMorvelinEffect::GetFrameRate() const
{
    MJAutoInterface2<ZANObjectInstance> instance = GetObjectInstance();
    MJAutoInterface2<ZANObject> object = instance ? instance->GetObjectA() : nullptr;
    // A missing object gives a null pointer here too, so the one check below covers no instance,
    // no object, another kind of object and no file.
    const auto* base = dynamic_cast<const ZANObjectBase*>(object.Get());
    if (base == nullptr || base->GetFilePointer() == nullptr)
        return 1;
    return std::max(base->GetFilePointer()->GetMovieProperties().GetFrameRate(), 1);
}

void ZANMorvelinEffect::RefreshCopies()
{
    // PrepareCopies rebuilds only a dirty effect. Without forcing the flag, a resized object or a
    // changed frame rate would go on using old motion data.
    m_dirty = true;
    PrepareCopies();
}

void ZANMorvelinEffect::SortCopies(std::vector<CopyState>& copies)
{
    // Stable, so copies with equal keys keep their index order instead of possibly swapping places
    // between frames. Keys 0, 2, 1 come out as 2, 1, 0.
    std::stable_sort(copies.begin(), copies.end(),
                     [](const CopyState& a, const CopyState& b)
                     { return a.m_depthKey > b.m_depthKey; });
}

void ZANMorvelinEffect::DrawInstance(const ZANDrawInfo& info) const
{
    // The motion data is rebuilt for the drawing; what it is computed from
    // is not changed.
    const_cast<ZANMorvelinEffect*>(this)->Draw(info);
}

void ZANMorvelinEffect::Draw(const ZANDrawInfo& info)
{
    MJAutoInterface2<ZANObjectInstance> instance = GetObjectInstance();
    if (!instance || GetTotalPlacements() == 0)
        return;
    MJAutoInterface2<ZANObject> object = instance->GetObjectA();
    if (!object)
        return;
    RefreshCopies();
    const ZANMorvelinEffectProperties& properties = GetProperties();
    std::vector<CopyState> copies(static_cast<std::size_t>(properties.GetCopiesUsed()));
    MJAutoInterface2<const ZANPlacement> first = GetPlacement(0);
    const int length = std::max(GetEffectLength(), 1);
    // Counted from the first placement and held inside the effect: with a start at frame 5 and a
    // length of 10, frame 3 gives 0 and frame 30 gives 9.
    const int f = std::clamp(info.m_frame - first->GetFrameIndex(), 0, length - 1);
    ComputeCopies(copies, f, length);
    // Drawing follows this order, so nearer copies are painted over those further back.
    SortCopies(copies);
    MJAutoInterface2<const ZANObjectInstance> shown(instance);

    if (!IsMaskedToArea())
    {
        for (const CopyState& copy : copies)
        {
            if (!copy.m_visible)
                continue;
            // Under whatever the caller draws the instance with, as the Hold
            // does.
            MJGeometry::MJTransformation2D m = copy.m_transformation;
            if (info.m_transformation)
                m.AppendTransformation(*info.m_transformation);
            ZANDrawInfo own = info;
            // Points at a local that lasts for this pass only. The change is made in a copy of the
            // draw info, so the caller's own transformation stays as it was.
            own.m_transformation = &m;
            own.m_frame = -1;
            object->DrawInstance(shown, own);
        }
        return;
    }

    // The masked path ends in a blit to the target's pixels, so without them there is nothing to
    // draw on.
    if (info.m_drawBuffer == nullptr || info.m_drawBuffer->GetBufferPtr() == nullptr)
        return;
    const int width = properties.GetAreaWidthUsed();
    const int height = properties.GetAreaHeightUsed();
    MJVEDrawBuffer buffer;
    // One pixel for every 20 twips, whatever the zoom: an area of 4000 by 4000 twips gives a
    // buffer of 200 by 200.
    if (!buffer.Create(width / 20, height / 20, 32, nullptr))
        return;
    // Pixels that no copy covers must be zero, or the blit would carry leftover memory to the
    // target.
    std::fill_n(buffer.GetBufferPtr(), static_cast<std::size_t>(buffer.Width()) * buffer.Height(),
                0u);
    // With the factor 0.0001 applied to the zoom below, 500 is a scale of 0.05, which is the 20
    // twips per pixel the buffer was sized for.
    ZANDrawInfo own(MJVEDisplayInfo{0, 0, 500}, &buffer.GetDC());
    own.m_drawBuffer = &buffer;
    own.m_viewData = info.m_viewData;
    own.m_mode = 3;
    own.m_frame = -1;
    own.m_boundaryColour = 200;

    // A maps the buffer's twips to the timeline.
    const MJDrawRect bounds = object->GetBoundingRectTwips();
    const int cx = (bounds.left + bounds.right) / 2;
    const int cy = (bounds.top + bounds.bottom) / 2;
    MJGeometry::MJTransformation2D a;
    // Puts the buffer's corner at the top left of an area centred on the object. Bounds from 0 to
    // 1000 with an area of 4000 give 500 - 2000 = -1500, so the area runs from -1500 to 2500.
    a.SetTranslate(cx - width / 2, cy - height / 2);
    a.AppendTransformation(first->GetTransformation2D());
    if (info.m_transformation)
        a.AppendTransformation(*info.m_transformation);
    bool invertible = false;
    const MJGeometry::MJTransformation2D toBuffer = a.Invert(invertible);
    // A first placement or caller's transformation scaled to nothing has no inverse, and then
    // nothing is drawn.
    if (!invertible)
        return;
    for (const CopyState& copy : copies)
    {
        if (!copy.m_visible)
            continue;
        MJGeometry::MJTransformation2D m = copy.m_transformation;
        if (info.m_transformation)
            m.AppendTransformation(*info.m_transformation);
        // Both m and a end with the first placement and the caller's transformation, so these
        // cancel out. The copies land in the buffer unrotated and its edges act as the mask; the
        // blit applies the placement once for the whole picture.
        m.AppendTransformation(toBuffer);
        own.m_transformation = &m;
        object->DrawInstance(shown, own);
    }

    // S maps the buffer's pixels to the target's.
    MJGeometry::MJTransformation2D s;
    s.SetScale(20, 20);
    s.AppendTransformation(a);
    s.AppendScale(info.m_zoom * 0.0001, info.m_zoom * 0.0001);
    s.AppendTranslate(info.m_originX, info.m_originY);
    // The chain built above runs from buffer pixels through twips and the timeline to target
    // pixels. The blit is given the inverse, which leads from a target pixel back to the buffer.
    if (!s.InvertTransformation())
        return;
    MJVEDrawBuffer& target = *info.m_drawBuffer;
    MJVEBlitter::TransBlit32(target.GetBufferPtr(), target.Width(),
                             MJDrawRect(0, 0, target.Width(), target.Height()),
                             buffer.GetBufferPtr(), buffer.Width(),
                             MJDrawRect(0, 0, buffer.Width(), buffer.Height()), s, nullptr);
}

void ZANMorvelinEffect::Publish(ZANPublishContext& context, MJFlash::MJSWFSequence* sequence)
{
    MJAutoInterface2<ZANObjectInstance> instance = GetObjectInstance();
    if (!instance || sequence == nullptr || GetTotalPlacements() == 0)
        return;
    ZANObjectInstancePublishInfo* info = instance->GetPublishInfo();
    MJAutoInterface2<ZANObject> object = instance->GetObjectA();
    if (info == nullptr || !object)
        return;
    MJAutoInterface2<const ZANPlacement> first = GetPlacement(0);
    const int start = first->GetFrameIndex();
    MJFlash::MJSWFFrame* frame = sequence->GetFrame(start);
    if (frame == nullptr)
        return;
    // Once for the whole run: UpdateCopyObjects only calls ComputeCopies and relies on motion data
    // that is already up to date.
    RefreshCopies();
    const int depth = info->GetInstanceDepth();
    const int above = info->GetDepthLevelsAbove();
    info->RemovePreviousEffectSWFObjects(frame);
    HideObject(context, frame, info);
    CreateCopyObjects(context);

    // Reset on every run, since RemoveEffectSWFObjects removes whatever depth is kept here. A
    // depth left from an earlier masked run would otherwise be removed again.
    m_maskDepth = -1;
    if (IsMaskedToArea())
    {
        const ZANMorvelinEffectProperties& properties = GetProperties();
        const int width = properties.GetAreaWidthUsed();
        const int height = properties.GetAreaHeightUsed();
        MJAutoInterface2<MJFlash::MJSWFShape> mask(new MJFlash::MJSWFShape);
        // In a SWF a clipping shape is not shown itself, so only its outline matters, not the
        // colour.
        mask->SetSolidFill(0x000000, 255);
        mask->Rectangle(MJRect(-(width / 2), -(height / 2), width / 2, height / 2));
        m_maskDepth = depth - 1;
        const MJDrawRect bounds = object->GetBoundingRectTwips();
        MJGeometry::MJTransformation2D t;
        t.SetTranslate((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2);
        t.AppendTransformation(first->GetTransformation2D());
        MJFlash::MJSWFTransformation swf;
        ConvertTransformation(t, swf);
        // The mask sits one level below the instance and clips up to depth + above. With the
        // instance at 10 and 20 levels above, it is placed at 9 and covers the copies at 11 to 30.
        frame->PlaceObject(mask.Get(), m_maskDepth, swf, depth + above, -1, nullptr,
                           MJFlash::MJSWFColourTransformation());
    }

    const int length = GetEffectLength();
    // Must come before the flag is set, because PreviousCopies returns the held list as soon as it
    // is. Fetching evaluates the predecessor's last frame, rebuild included, which would otherwise
    // be repeated for every frame.
    GetPreviousCopies(m_heldPrevious);
    m_holdingPrevious = true;
    for (int i = 0; i < length; ++i)
    {
        MJFlash::MJSWFFrame* at = sequence->GetFrame(start + i);
        // An effect running past the end of the sequence publishes the frames that exist.
        if (at == nullptr)
            break;
        UpdateCopyObjects(i, length, depth + 1);
        PlaceEffectObjects(m_copyObjects, at, depth, depth + above);
    }
    // Later drawings must ask the predecessor again rather than see copies held from this run.
    m_holdingPrevious = false;
    m_heldPrevious.clear();
}

void ZANMorvelinEffect::CreateCopyObjects(ZANPublishContext&)
{
    // A run that was not completed may have left objects here; appending to them would give more
    // objects than copies.
    DeleteCopyObjects();
    MJAutoInterface2<ZANObjectInstance> instance = GetObjectInstance();
    ZANObjectInstancePublishInfo* info = instance ? instance->GetPublishInfo() : nullptr;
    int depth = info != nullptr ? info->GetInstanceDepth() + 1 : 1;
    const int n = GetProperties().GetCopiesUsed();
    for (int i = 0; i < n; ++i)
    {
        auto* copy = new ZANEffectBaseObject;
        // Provisional: UpdateCopyObjects sets the depth again for each frame.
        copy->m_depth = depth++;
        if (info != nullptr)
            copy->m_swfObject = info->GetSWFObject();
        // All copies refer to the one SWF object of the instance, so more copies add placements,
        // not shapes.
        m_copyObjects.push_back(copy);
    }
}

void ZANMorvelinEffect::UpdateCopyObjects(int frame, int length, int firstDepth)
{
    std::vector<CopyState>& copies = m_frameCopies;
    // Resets every record, so nothing carries over from the frame before; the size tells
    // ComputeCopies how many copies to fill.
    copies.assign(m_copyObjects.size(), CopyState());
    ComputeCopies(copies, frame, length);
    SortCopies(copies);
    for (std::size_t j = 0; j < copies.size(); ++j)
    {
        ZANEffectBaseObject& object = *m_copyObjects[j];
        ConvertTransformation(copies[j].m_transformation, object.m_transformation);
        object.m_show = copies[j].m_visible;
        // Object j stands for a place in the depth order, not for copy j. With keys 0, 1, 2 the
        // first object takes copy 2 at firstDepth, the lowest level and so the furthest back, and
        // a different copy may take it in another frame.
        object.m_depth = firstDepth + static_cast<int>(j);
    }
}

void ZANMorvelinEffect::DeleteCopyObjects()
{
    while (!m_copyObjects.empty())
    {
        delete m_copyObjects.back();
        m_copyObjects.pop_back();
    }
}

void ZANMorvelinEffect::GetExtraPublishDepthLevels(ZANPublishContext&, int& below, int& above)
{
    below = IsMaskedToArea() ? 1 : 0;
    // One level per copy, counting those invisible in some frames, because UpdateCopyObjects
    // numbers them all.
    above = GetProperties().GetCopiesUsed();
}

void ZANMorvelinEffect::RemoveEffectSWFObjects(MJFlash::MJSWFFrame* frame)
{
    if (frame == nullptr)
        return;
    RemoveEffectObjects(m_copyObjects, frame);
    // -1 means that the last run placed no mask.
    if (m_maskDepth != -1)
        frame->RemoveObject(m_maskDepth);
}

void ZANMorvelinEffect::PublishComplete(ZANPublishContext&)
{
    DeleteCopyObjects();
}

void ZANMorvelinEffect::GetFinalCopies(std::vector<CopyState>& copies,
                                       const MJGeometry::MJTransformation2D* relative)
{
    copies.assign(static_cast<std::size_t>(GetProperties().GetCopiesUsed()), CopyState());
    RefreshCopies();
    const int length = std::max(GetEffectLength(), 1);
    // ComputeCopies may in turn ask this effect's own predecessor, so one call can walk back along
    // the chain.
    ComputeCopies(copies, length - 1, length);
    if (relative == nullptr)
        return;
    bool invertible = false;
    const MJGeometry::MJTransformation2D inverse = relative->Invert(invertible);
    // Without an inverse the copies stay in the instance's timeline.
    if (!invertible)
        return;
    for (CopyState& copy : copies)
        copy.m_transformation.AppendTransformation(inverse);
}

ZANMorvelinEffect* ZANMorvelinEffect::GetPreviousEffect() const
{
    if (m_previousEffect != nullptr)
        return m_previousEffect;
    MJAutoInterface2<ZANObjectInstance> instance = GetObjectInstance();
    if (!instance)
        return nullptr;
    MJAutoInterface2<const ZANEffect> self;
    self.Assign(this);
    const int index = instance->FindEffectIndex(self);
    // 0 is the first effect on the instance, and a negative index means it was not found.
    if (index <= 0)
        return nullptr;
    return dynamic_cast<ZANMorvelinEffect*>(instance->GetEffect(index - 1).Get());
}

void ZANMorvelinEffect::SetPreviousEffect(ZANMorvelinEffect* effect)
{
    m_previousEffect = effect;
}

void ZANMorvelinEffect::GetPreviousCopies(std::vector<CopyState>& copies)
{
    copies.clear();
    ZANMorvelinEffect* previous = GetPreviousEffect();
    if (previous == nullptr)
    {
        // These were stored relative to the first placement, so they need no conversion here.
        if (m_hasPreviousCopies)
            copies = m_previousCopies;
        return;
    }
    // Effects chained in a ring would ask one another for ever.
    if (m_askingPrevious || GetTotalPlacements() == 0)
        return;
    // If A follows B and B follows A, A asks B, B asks A, and A, finding its flag set, answers
    // with no copies, which ends the round.
    m_askingPrevious = true;
    const MJGeometry::MJTransformation2D relative = GetPlacement(0)->GetTransformation2D();
    previous->GetFinalCopies(copies, &relative);
    m_askingPrevious = false;
}

const std::vector<ZANMorvelinEffect::CopyState>&
ZANMorvelinEffect::PreviousCopies(std::vector<CopyState>& scratch)
{
    // The result refers either to the member or to the caller's scratch, so the scratch must live
    // as long as the result is used.
    if (m_holdingPrevious)
        return m_heldPrevious;
    GetPreviousCopies(scratch);
    return scratch;
}

void ZANMorvelinEffect::GetPreviousCopiesInTimeline(std::vector<CopyState>& copies)
{
    copies.clear();
    ZANMorvelinEffect* previous = GetPreviousEffect();
    if (previous == nullptr)
    {
        if (!m_hasPreviousCopies)
            return;
        copies = m_previousCopies;
        // Undoes the relative form the copies were stored in, so they follow the first placement
        // when it is moved.
        if (GetTotalPlacements() > 0)
            for (CopyState& copy : copies)
                copy.m_transformation.AppendTransformation(GetPlacement(0)->GetTransformation2D());
        return;
    }
    if (m_askingPrevious)
        return;
    m_askingPrevious = true;
    previous->GetFinalCopies(copies, nullptr);
    m_askingPrevious = false;
}

void ZANMorvelinEffect::TakePreviousFrom(const ZANMorvelinEffect& source)
{
    m_previousEffect = nullptr;
    // Also true when the list fetched below turns out empty. A source that is itself such a copy
    // hands on the copies it carries.
    m_hasPreviousCopies = source.GetPreviousEffect() != nullptr || source.m_hasPreviousCopies;
    const_cast<ZANMorvelinEffect&>(source).GetPreviousCopies(m_previousCopies);
}

MJDrawRect ZANMorvelinEffect::GetPreviewBoundingRect()
{
    const MJDrawRect r = ZANEffectBase::GetPreviewBoundingRect();
    const ZANMorvelinEffectProperties& properties = GetProperties();
    // Half the difference goes on each side, so the centre stays: a rectangle 1000 wide in an area
    // of 4000 grows by 1500 left and right.
    return r.Inflate((properties.GetAreaWidthUsed() - r.Width()) / 2,
                     (properties.GetAreaHeightUsed() - r.Height()) / 2);
}
