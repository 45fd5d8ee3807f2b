/*
 * Implements an object whose content is a timeline of its own. Bounds, drawing and resizing are
 * handed to the ZANNestedTimeline helpers, which work on m_timeline. Publishing turns that
 * timeline into a SWF sprite with as many frames; an instance's handlers become clip events on a
 * frame, while the definition's own handlers become init actions in the frame where the instance
 * is first placed. The default constructor, ReadObject and CreateCopy each select (0, 0) in the
 * timeline, and the first two make sure that a frame is there.
 */
#include "basic-objects/objects/ZANSpriteObject.h"

#include <vector>

#include "basic-objects/objects/ZANBasicObjectsModule.h"
#include "basic-objects/objects/ZANNestedTimeline.h"
#include "basic-objects/objects/ZANSpriteEditControl.h"
#include "editor-core/model/ZANEffect.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANObjectInstancePublishInfo.h"
#include "editor-core/model/ZANPlacement.h"
#include "editor-core/model/ZANPointerMap.h"
#include "editor-core/model/ZANStructuredFile.h"
#include "flash/MJSWFFrame.h"
#include "flash/MJSWFSequence.h"
#include "flash/MJSWFSprite.h"
#include "geometry/MJSuperTransformation.h"
#include "geometry/MJTransformation2D.h"

namespace
{
// A row's position in ms_events is the index this class looks events up by, and is separate from
// m_flag: index 5 is On Load with flag 1. Reordering the rows would change which event an index
// means.
struct SpriteEvent
{
    const char* m_name;
    int m_flag;
};
// The clip-event flags of the movie format.
constexpr SpriteEvent ms_events[] = {
    {"Mouse Down", 16}, {"Mouse Up", 32},   {"Mouse Move", 8}, {"Key Down", 64}, {"Key Up", 128},
    {"On Load", 1},     {"Enter Frame", 2}, {"Unload", 4},     {"Data", 256},    {"Initialise", 0},
};

// Built once on first use and not changed afterwards, so the references handed out from it stay
// valid.
const std::vector<ZANObject::EventInfo>& EventTable()
{
    static const std::vector<ZANObject::EventInfo> table = []
    {
        std::vector<ZANObject::EventInfo> events(std::size(ms_events));
        for (std::size_t i = 0; i < events.size(); ++i)
        {
            events[i].m_name = ms_events[i].m_name;
            events[i].m_identifier = ms_events[i].m_flag;
        }
        return events;
    }();
    return table;
}
} // namespace

ZANSpriteTimeline::~ZANSpriteTimeline() = default;

// Refuses an object that is the owning sprite or uses it, since the sprite would then contain
// itself. Inserting the sprite into itself counts at least 1 in TestUsesObject and is refused; an
// empty pointer is refused too.
bool ZANSpriteTimeline::CanInsertObject(const MJAutoInterface2<ZANObject>& object)
{
    MJAutoInterface2<const ZANObject> owner;
    owner.Assign(m_owner);
    return object && object->TestUsesObject(owner, false) == 0;
}

ZANFile* ZANSpriteTimeline::GetFile()
{
    return m_owner->GetFilePointer();
}

// The timeline counts as removed exactly when its sprite does, whatever the argument.
bool ZANSpriteTimeline::TestRemoved(bool) const
{
    return m_owner->TestRemoved();
}

ZANObject* ZANSpriteObject::Create()
{
    return new ZANSpriteObject;
}

void ZANSpriteObject::RegisterObjectType(
    MJRegisteredObjectManager<ZANObject, ZANObjectInfo>& manager)
{
    // Only the address of the static record is registered, so the prototype can go at the end of
    // this function.
    MJAutoInterface2<ZANObject> prototype(Create());
    manager.push_back(&prototype->GetObjectFactory());
}

const ZANObjectInfo& ZANSpriteObject::GetObjectFactory() const
{
    static const ZANObjectInfo info(
        MJOSGUID{0xA86A7577u, 0xBFD7, 0x4872, {0xBC, 0x0F, 0x13, 0x4B, 0xDF, 0xEB, 0x41, 0x0E}},
        &Create, "Sprite", ZANBasicObjectsBitmapIcons, ZANBasicObjectsBitmapLargeIcons, 4,
        &ZANGetBasicObjectsModule());
    return info;
}

ZANSpriteObject::ZANSpriteObject() : m_timeline(std::make_unique<ZANSpriteTimeline>(this))
{
    m_timeline->InsertFrames(1, 0, nullptr);
    m_timeline->GetFrameSelection().Select(0, 0);
}

// The source's frames are not copied here; CreateCopy brings them over once the copy is in the
// map.
ZANSpriteObject::ZANSpriteObject(const ZANSpriteObject& source, ZANPointerMap& map)
    : ZANObjectBase(source, map), m_timeline(std::make_unique<ZANSpriteTimeline>(this))
{
}

ZANSpriteObject::~ZANSpriteObject() = default;

void ZANSpriteObject::CleanUp()
{
    ZANObjectBase::CleanUp();
    m_timeline->CleanUp();
}

const ZANObjectPublishCapabilities& ZANSpriteObject::GetPublishCapabilities() const
{
    static const ZANObjectPublishCapabilities capabilities(1);
    return capabilities;
}

MJAutoInterface2<MJFlash::MJSWFObject> ZANSpriteObject::GetFlashObject(ZANPublishContext& context)
{
    MJAutoInterface2<MJFlash::MJSWFSprite> sprite(new MJFlash::MJSWFSprite);
    for (int i = 0; i < m_timeline->GetTotalFrames(); ++i)
        sprite->AddFrame()->SetSimpleMode();
    m_timeline->Publish(context, sprite->GetSequence(), nullptr);
    return sprite;
}

MJAutoInterface2<MJFlash::MJSWFObject> ZANSpriteObject::GetFlashPolygon(ZANPublishContext&,
                                                                        const MJDrawPoint*, int)
{
    return {};
}

void ZANSpriteObject::PublishEventHandlers(ZANPublishContext& context,
                                           MJAutoInterface2<ZANObjectInstance> instance,
                                           MJFlash::MJSWFFrame* frame)
{
    if (!instance || frame == nullptr)
        return;
    // The publish info supplies the SWF object and the depth that each handler is tied to; without
    // it there is nothing to attach to.
    ZANObjectInstancePublishInfo* info = instance->GetPublishInfo();
    if (info == nullptr)
        return;
    for (int i = 0; i < instance->GetTotalEventHandlers(); ++i)
    {
        const ZANObjectInstance::EventHandler& handler = instance->GetEventHandler(i);
        // A handler of an event sprites do not know has nothing to run on.
        const int event = handler.GetIdentifier();
        if (event < 0 || event >= ms_total_instance_events)
            continue;
        MJFlash::MJFActionList* actions =
            frame->AddEventHandler(info->GetSWFObject().Get(), info->GetInstanceDepth(),
                                   static_cast<uint32_t>(ms_events[event].m_flag), 0);
        if (actions != nullptr)
            handler.GetActionList().Publish(context, actions, frame, instance);
    }
}

void ZANSpriteObject::ObjectFirstPlacement(ZANPublishContext& context,
                                           MJFlash::MJSWFSequence* sequence,
                                           MJAutoInterface2<ZANObjectInstance> instance,
                                           MJAutoInterface2<MJFlash::MJSWFObject> character)
{
    // Init actions need a real SWF sprite, and a first placement to locate their frame. If either
    // is missing, only the base handling at the end runs.
    auto* sprite = dynamic_cast<MJFlash::MJSWFSprite*>(character.Get());
    if (GetTotalEventHandlers() > 0 && sprite != nullptr && sequence != nullptr && instance &&
        instance->GetTotalEffects() > 0 && instance->GetEffect(0)->GetTotalPlacements() > 0)
    {
        MJFlash::MJSWFFrame* frame =
            sequence->GetFrame(instance->GetEffect(0)->GetPlacement(0)->GetFrameIndex());
        MJFlash::MJFActionList* actions =
            frame != nullptr ? frame->AddInitActions(sprite, 0) : nullptr;
        if (actions != nullptr)
            for (int i = 0; i < GetTotalEventHandlers(); ++i)
                GetEventHandler(i).GetActionList().Publish(context, actions, frame, instance);
    }
    ZANObjectBase::ObjectFirstPlacement(context, sequence, instance, character);
}

MJDrawRect ZANSpriteObject::GetBoundingRectTwips()
{
    return ZANNestedTimeline::GetContentBounds(*m_timeline);
}

void ZANSpriteObject::DrawTransformedInstance(MJAutoInterface2<const ZANObjectInstance>,
                                              const ZANDrawInfo& info) const
{
    ZANNestedTimeline::DrawContent(*m_timeline, info);
}

bool ZANSpriteObject::CreateEditControl(MJAutoPtr2<ZANObjectEditControl>& control)
{
    // A control that is already a sprite panel is reused and just switched to this sprite. For
    // null or another type a new panel takes its place and the result is true.
    bool made = false;
    auto* mine = dynamic_cast<ZANSpriteEditControl*>(control.Get());
    if (mine == nullptr)
    {
        mine = new ZANSpriteEditControl;
        control.Reset(mine);
        made = true;
    }
    mine->AttachSprite(this);
    return made;
}

// The resize becomes a matrix worked out from the current bounds and is applied to the content, so
// it takes the same path as TransformObject.
void ZANSpriteObject::ResizeObject(unsigned mode, const MJDrawSize& size,
                                   MJEditor::MJCommand* command)
{
    TransformContent(ZANNestedTimeline::ResizeTransformation(GetBoundingRectTwips(), mode, size),
                     command);
}

void ZANSpriteObject::TransformObject(const MJGeometry::MJSuperTransformation& transformation,
                                      MJEditor::MJCommand* command)
{
    TransformContent(transformation.GetTransformation2D(), command);
}

void ZANSpriteObject::TransformContent(const MJGeometry::MJTransformation2D& matrix,
                                       MJEditor::MJCommand* command)
{
    ZANNestedTimeline::TransformContent(*m_timeline, matrix, command);
}

// An index out of range gets an empty static record, so the caller receives a valid reference
// either way.
const ZANObject::EventInfo& ZANSpriteObject::GetInstanceEventInfo(int index) const
{
    static const EventInfo none;
    if (index < 0 || index >= ms_total_instance_events)
        return none;
    return EventTable()[static_cast<std::size_t>(index)];
}

const ZANObject::EventInfo& ZANSpriteObject::GetObjectEventInfo(int) const
{
    return EventTable()[ms_initialise_event];
}

void ZANSpriteObject::WriteObject(ZANStructuredFile* file)
{
    // ReadObject must follow the same order: folder 0, base data, then the timeline.
    ZANStructuredFolder outer(*file, 0);
    ZANObjectBase::WriteObject(file);
    m_timeline->WriteTimeline(file);
}

void ZANSpriteObject::ReadObject(ZANStructuredFile* file)
{
    ZANStructuredFolder outer(*file, 0);
    ZANObjectBase::ReadObject(file);
    m_timeline->ReadTimeline(file);
    // A stored timeline without frames gets one, because the selection below needs frame 0 to
    // exist.
    if (m_timeline->GetTotalFrames() == 0)
        m_timeline->InsertFrames(1, 0, nullptr);
    m_timeline->GetFrameSelection().Select(0, 0);
    ZANNestedTimeline::BreakLoops(*m_timeline, *this, file->GetReport());
}

MJAutoInterface2<ZANObject> ZANSpriteObject::CreateCopy(ZANPointerMap& map) const
{
    MJAutoInterface2<ZANSpriteObject> copy(new ZANSpriteObject(*this, map));
    MJAutoInterface2<const ZANObject> self;
    self.Assign(this);
    // The mapping is entered before the content is copied, so this sprite can already be resolved
    // to its copy through the map while CopyFrom runs.
    map.AddObjectMapping(self, copy);
    copy->m_timeline->CopyFrom(*m_timeline, map);
    copy->m_timeline->GetFrameSelection().Select(0, 0);
    return copy;
}

void ZANSpriteObject::RemapPointers(ZANPointerMap& map)
{
    ZANObjectBase::RemapPointers(map);
    m_timeline->RemapPointers(map);
}

int ZANSpriteObject::TestUsesObject(MJAutoInterface2<const ZANObject> object, bool deep)
{
    // The guard marks this sprite as being tested. Coming back to it through nested content gives
    // 0, so a loop of sprites ends instead of recursing for ever.
    ZANNestedTimeline::UseTestGuard guard(m_testingUses);
    if (!guard.Entered())
        return 0;
    // The result is a count, not a flag: a sprite asked about itself, with no use of itself in its
    // timeline, gives 1 + 0 = 1.
    return (object.Get() == this ? 1 : 0) + m_timeline->CountObjectUses(object, deep);
}
