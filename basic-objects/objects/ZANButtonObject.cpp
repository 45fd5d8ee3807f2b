/*
 * Carries out the work of a button definition through four state timelines that the constructors
 * make and ReadObject or CreateCopy then fills. Bounds and drawing look at the current state
 * alone, while transforming, writing, remapping and counting uses go through all four. Publishing
 * turns the first-frame placements into the layers of one SWF button. The current state lives in a
 * selection object that tells its observers of a change; it also indexes the timelines, so it has
 * to stay within 0 to 3.
 */
#include "basic-objects/objects/ZANButtonObject.h"

#include "basic-objects/objects/ZANBasicObjectsModule.h"
#include "basic-objects/objects/ZANButtonEditControl.h"
#include "basic-objects/objects/ZANNestedTimeline.h"
#include "basic/MJEditActionTemplates.h"
#include "basic/MJSelection.h"
#include "editor-core/model/ZANDrawInfo.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANObjectUpdateHint.h"
#include "editor-core/model/ZANPlacement.h"
#include "editor-core/model/ZANPointerMap.h"
#include "editor-core/model/ZANPublishContext.h"
#include "editor-core/model/ZANStructuredFile.h"
#include "flash/MJSWFButton.h"
#include "geometry/MJSuperTransformation.h"
#include "geometry/MJTransformation2D.h"

namespace
{
// The layers of each state in the movie.
constexpr int ms_state_flags[ZANButtonObject::ms_total_states] = {
    MJFlash::MJSWFButton::kUp, MJFlash::MJSWFButton::kOver, MJFlash::MJSWFButton::kDown,
    MJFlash::MJSWFButton::kHitTest};
} // namespace

void ZANButtonObjectProperties::Read(ZANStructuredFile* file)
{
    file->ReadBool(m_autoMask);
}

void ZANButtonObjectProperties::Write(ZANStructuredFile* file) const
{
    file->WriteBool(m_autoMask);
}

ZANButtonTimeline::ZANButtonTimeline(ZANButtonObject* owner, int state)
    : m_owner(owner), m_state(state)
{
}

ZANButtonTimeline::~ZANButtonTimeline() = default;

// A null object is refused. A button counts itself as one use in TestUsesObject, so dropping it
// into one of its own states gives at least 1 and is refused as well.
bool ZANButtonTimeline::CanInsertObject(const MJAutoInterface2<ZANObject>& object)
{
    MJAutoInterface2<const ZANObject> owner;
    owner.Assign(m_owner);
    return object && object->TestUsesObject(owner, false) == 0;
}

ZANFile* ZANButtonTimeline::GetFile()
{
    return m_owner->GetFilePointer();
}

bool ZANButtonTimeline::TestRemoved(bool) const
{
    return m_owner->TestRemoved();
}

// Sends one list with a removal for the old state and an addition for the new: going from Over to
// Down gives removed 1, added 2. The first call finds no old state and sends the addition alone.
// The range is not checked here; SetCurrentState does that.
void ZANButtonStateSelection::SelectOnly(int state)
{
    MJEditor::MJUpdateHintList hints;
    hints.SetCommandType(MJEditor::MJUpdateHintList::CommandTypeSelection);
    for (int old : m_states)
    {
        MJAutoPtr2<MJEditor::MJUpdateHint> hint(new MJEditor::MJSelectionUpdateHint<int>(
            old, MJEditor::MJSelectionUpdateHint<int>::KindRemoved));
        hints.AddHint(hint);
    }
    // Changed before the hints go out, so an observer that asks for the current state on hearing
    // them gets the new one.
    m_states.assign(1, state);
    MJAutoPtr2<MJEditor::MJUpdateHint> hint(new MJEditor::MJSelectionUpdateHint<int>(
        state, MJEditor::MJSelectionUpdateHint<int>::KindAdded));
    hints.AddHint(hint);
    SendHintsToObservers(hints);
}

void ZANButtonObject::RegisterObjectType(
    MJRegisteredObjectManager<ZANObject, ZANObjectInfo>& manager)
{
    MJAutoInterface2<ZANObject> prototype(Create());
    manager.push_back(&prototype->GetObjectFactory());
    ZANButtonUIElementSource::Register();
}

const ZANObjectInfo& ZANButtonObject::GetObjectFactory() const
{
    static const ZANObjectInfo info(
        MJOSGUID{0x4AEAC96Eu, 0x8B1A, 0x4F69, {0x9F, 0x79, 0x18, 0x46, 0x97, 0xDD, 0x9C, 0x65}},
        &Create, "Button", ZANBasicObjectsBitmapIcons, ZANBasicObjectsBitmapLargeIcons, 6,
        &ZANGetBasicObjectsModule());
    return info;
}

// Both constructors call this, so no timeline pointer is null afterwards and the methods below can
// dereference them unchecked. Each timeline gets its one frame before that frame is selected.
void ZANButtonObject::MakeTimelines()
{
    for (int state = 0; state < ms_total_states; ++state)
    {
        m_timelines[state] = std::make_unique<ZANButtonTimeline>(this, state);
        m_timelines[state]->InsertFrames(1, 0, nullptr);
        m_timelines[state]->GetFrameSelection().Select(0, 0);
    }
    m_stateSelection.SelectOnly(Normal);
}

ZANButtonObject::ZANButtonObject()
{
    MakeTimelines();
}

// Hands the source to the base alone and starts with blank timelines. Their content waits for
// CreateCopy, which has to enter the new button in the map first.
ZANButtonObject::ZANButtonObject(const ZANButtonObject& source, ZANPointerMap& map)
    : ZANPropertiesObject(source, map)
{
    MakeTimelines();
}

ZANButtonObject::~ZANButtonObject() = default;

void ZANButtonObject::CleanUp()
{
    ZANObjectBase::CleanUp();
    for (const std::unique_ptr<ZANButtonTimeline>& timeline : m_timelines)
        if (timeline)
            timeline->CleanUp();
}

ZANButtonTimeline* ZANButtonObject::GetTimeline(int state) const
{
    if (state < 0 || state >= ms_total_states)
        return nullptr;
    return m_timelines[state].get();
}

int ZANButtonObject::GetCurrentState() const
{
    if (m_stateSelection.GetTotalItems() == 0)
        return Normal;
    return m_stateSelection.GetItem(0);
}

void ZANButtonObject::SetCurrentState(int state)
{
    if (state < 0 || state >= ms_total_states)
        return;
    m_stateSelection.SelectOnly(state);
}

const ZANObjectPublishCapabilities& ZANButtonObject::GetPublishCapabilities() const
{
    static const ZANObjectPublishCapabilities capabilities(1);
    return capabilities;
}

MJAutoInterface2<MJFlash::MJSWFObject> ZANButtonObject::GetFlashObject(ZANPublishContext& context)
{
    MJAutoInterface2<MJFlash::MJSWFButton> button(new MJFlash::MJSWFButton);
    const bool autoMask = m_properties->m_autoMask;
    // With the automatic mask the loop ends at Down, and each of the three states also carries the
    // hit-test flag. Without it the Mask state is included and is the only one to supply the
    // hit-test layer.
    const int last = autoMask ? Down : Mask;
    for (int state = Normal; state <= last; ++state)
    {
        const int flags = ms_state_flags[state] | (autoMask ? MJFlash::MJSWFButton::kHitTest : 0);
        ZANButtonTimeline& timeline = *m_timelines[state];
        for (int i = 0; i < timeline.GetTotalObjectInstances(); ++i)
        {
            MJAutoInterface2<ZANObjectInstance> instance = timeline.GetObjectInstance(i);
            MJAutoInterface2<const ZANPlacement> placement =
                ZANNestedTimeline::FirstFramePlacement(*instance);
            MJAutoInterface2<ZANObject> definition = instance->GetObjectA();
            if (!placement || !definition)
                continue;
            bool created = false;
            MJAutoInterface2<MJFlash::MJSWFObject> character =
                context.GetFlashObject(definition, created);
            if (!character)
                continue;
            // The depth is unique within the button because state stays below 4: the first
            // instance gets 4, 5, 6 or 7 for Normal, Over, Down or Mask, and the second starts at
            // 8. Skipped instances leave their depths unused.
            button->AddObject(flags, character.Get(), 4 * (i + 1) + state,
                              placement->GetTransformation().GetSWFTransformation(),
                              placement->GetColourTransformation().GetSWFColourTransformation());
        }
    }
    return button;
}

// Relies on GetFlashObject building a new MJSWFButton at each call. Without handlers, or with a
// null instance, the character passed in stays as it is.
void ZANButtonObject::ModifySWFObject(ZANPublishContext& context,
                                      MJAutoInterface2<ZANObjectInstance> instance,
                                      MJAutoInterface2<MJFlash::MJSWFObject>& character)
{
    // The handlers become the button's own condition actions: an instance
    // with handlers needs a button of its own.
    if (instance && instance->GetTotalEventHandlers() > 0)
        character = GetFlashObject(context);
}

MJDrawRect ZANButtonObject::GetBoundingRectTwips()
{
    return ZANNestedTimeline::GetContentBounds(*m_timelines[GetCurrentState()]);
}

void ZANButtonObject::DrawTransformedInstance(MJAutoInterface2<const ZANObjectInstance>,
                                              const ZANDrawInfo& info) const
{
    ZANNestedTimeline::DrawContent(*m_timelines[GetCurrentState()], info);
}

// Reuses the control when it is already a button control and only points it at this button; an
// empty pointer or another type's control is replaced. True means a new control was made.
bool ZANButtonObject::CreateEditControl(MJAutoPtr2<ZANObjectEditControl>& control)
{
    bool made = false;
    auto* mine = dynamic_cast<ZANButtonEditControl*>(control.Get());
    if (mine == nullptr)
    {
        mine = new ZANButtonEditControl;
        control.Reset(mine);
        made = true;
    }
    mine->SetButton(this);
    return made;
}

// The matrix is worked out from the current state's bounds but applied to all four states, so
// resizing while Over is edited scales Normal, Down and Mask by the same matrix.
void ZANButtonObject::ResizeObject(unsigned mode, const MJDrawSize& size,
                                   MJEditor::MJCommand* command)
{
    TransformButton(ZANNestedTimeline::ResizeTransformation(GetBoundingRectTwips(), mode, size),
                    command);
}

void ZANButtonObject::TransformObject(const MJGeometry::MJSuperTransformation& transformation,
                                      MJEditor::MJCommand* command)
{
    TransformButton(transformation.GetTransformation2D(), command);
}

void ZANButtonObject::TransformButton(const MJGeometry::MJTransformation2D& matrix,
                                      MJEditor::MJCommand* command)
{
    for (auto& timeline : m_timelines)
        ZANNestedTimeline::TransformContent(*timeline, matrix, command);
}

const ZANObject::EventInfo& ZANButtonObject::GetObjectEventInfo(int) const
{
    static const EventInfo none;
    return none;
}

// The order is the file format: base data, four timelines in state order, then the properties in
// their own folder. ReadObject has to follow the same order.
void ZANButtonObject::WriteObject(ZANStructuredFile* file)
{
    ZANStructuredFolder outer(*file, 0);
    ZANObjectBase::WriteObject(file);
    for (auto& timeline : m_timelines)
        timeline->WriteTimeline(file);
    ZANStructuredFolder properties(*file, 0);
    m_properties->Write(file);
}

void ZANButtonObject::ReadObject(ZANStructuredFile* file)
{
    ZANStructuredFolder outer(*file, 0);
    ZANObjectBase::ReadObject(file);
    for (auto& timeline : m_timelines)
    {
        timeline->ReadTimeline(file);
        if (timeline->GetTotalFrames() == 0)
            timeline->InsertFrames(1, 0, nullptr);
        timeline->GetFrameSelection().Select(0, 0);
        ZANNestedTimeline::BreakLoops(*timeline, *this, file->GetReport());
    }
    // A failure to read the properties leaves the button with the automatic mask on. Failures in
    // the base data or the timelines lie outside this try and pass to the caller.
    try
    {
        ZANStructuredFolder properties(*file, 0);
        m_properties->Read(file);
    }
    catch (const ZANStructuredFile::ReadFailedException&)
    {
        m_properties->m_autoMask = true;
    }
}

MJAutoInterface2<ZANObject> ZANButtonObject::CreateCopy(ZANPointerMap& map) const
{
    MJAutoInterface2<ZANButtonObject> copy(new ZANButtonObject(*this, map));
    MJAutoInterface2<const ZANObject> self;
    self.Assign(this);
    // Entered before the timelines are copied, so that a lookup of this button in the map during
    // CopyFrom can find the copy. The copy starts at Normal, whatever state is being edited here.
    map.AddObjectMapping(self, copy);
    for (int state = 0; state < ms_total_states; ++state)
    {
        copy->m_timelines[state]->CopyFrom(*m_timelines[state], map);
        copy->m_timelines[state]->GetFrameSelection().Select(0, 0);
    }
    return copy;
}

void ZANButtonObject::RemapPointers(ZANPointerMap& map)
{
    ZANObjectBase::RemapPointers(map);
    for (auto& timeline : m_timelines)
        timeline->RemapPointers(map);
}

int ZANButtonObject::TestUsesObject(MJAutoInterface2<const ZANObject> object, bool deep)
{
    // A nested test that comes back to this button while it is still counting gets 0, which ends
    // the recursion where definitions form a loop.
    ZANNestedTimeline::UseTestGuard guard(m_testingUses);
    if (!guard.Entered())
        return 0;
    int uses = object.Get() == this ? 1 : 0;
    for (auto& timeline : m_timelines)
        uses += timeline->CountObjectUses(object, deep);
    return uses;
}
