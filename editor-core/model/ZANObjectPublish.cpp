// The definition base's publishing: the default character, the depths an
// instance takes, and the placing of an instance through its effects.

#include "editor-core/model/ZANObject.h"

#include "editor-core/model/MJSWFEditorMovie.h"
#include "editor-core/model/ZANEffect.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANObjectInstancePublishInfo.h"
#include "editor-core/model/ZANPlacement.h"
#include "editor-core/model/ZANPublishContext.h"
#include "editor-core/model/ZANTimeline.h"
#include "flash/MJSWFButton.h"
#include "flash/MJSWFColourTransformation.h"
#include "flash/MJSWFFrame.h"
#include "flash/MJSWFSequence.h"
#include "flash/MJSWFShape.h"
#include "flash/MJSWFTransformation.h"

#include <algorithm>
#include <utility>

namespace
{
// The colour of the shapes that stand in for a type with no drawing of its
// own (a colour word: red in the low byte).
constexpr uint32_t kPlaceholderColour = 0x000080;
} // namespace

void ZANObjectBase::BeginPublish() const {}

void ZANObjectBase::EndPublish() const {}

const ZANObjectPublishCapabilities& ZANObjectBase::GetPublishCapabilities() const
{
    static const ZANObjectPublishCapabilities capabilities(3);
    return capabilities;
}

MJAutoInterface2<MJFlash::MJSWFObject> ZANObjectBase::GetFlashObject(ZANPublishContext&)
{
    MJAutoInterface2<MJFlash::MJSWFShape> shape(new MJFlash::MJSWFShape);
    shape->SetSolidFill(kPlaceholderColour, 255);
    shape->Ellipse(MJRect(-1000, -1000, 1000, 1000));
    return shape;
}

MJAutoInterface2<MJFlash::MJSWFObject>
ZANObjectBase::GetFlashPolygon(ZANPublishContext&, const MJDrawPoint* points, int count)
{
    if (points == nullptr || count <= 0)
        return {};
    MJAutoInterface2<MJFlash::MJSWFShape> shape(new MJFlash::MJSWFShape);
    shape->SetSolidFill(kPlaceholderColour, 255);
    // From the last point round to it again, so that the outline is closed.
    shape->MoveTo(points[count - 1].x, points[count - 1].y);
    for (int i = 0; i < count; ++i)
        shape->LineTo(points[i].x, points[i].y);
    return shape;
}

int ZANObjectBase::GetPublishDepthLevels(ZANPublishContext& context,
                                         MJAutoInterface2<ZANObjectInstance> instance)
{
    if (!instance)
        return 1;
    MJAutoPtr2<ZANObjectInstancePublishInfo> info(new ZANObjectInstancePublishInfo(instance));
    int below = 0;
    int above = 0;
    // This is where a publish first reads the instance's effects: asked for
    // together, they come from memory side by side rather than one by one.
    for (const MJAutoInterface2<ZANEffect>& effect : instance->GetEffects())
        __builtin_prefetch(effect.Get());
    for (const MJAutoInterface2<ZANEffect>& effect : instance->GetEffects())
    {
        int effect_below = 0;
        int effect_above = 0;
        effect->GetExtraPublishDepthLevels(context, effect_below, effect_above);
        below = std::max(below, effect_below);
        above = std::max(above, effect_above);
    }
    info->SetDepths(0, below, above);
    instance->SetPublishInfo(info);
    return below + 1 + above;
}

void ZANObjectBase::Publish(ZANPublishContext& context, MJFlash::MJSWFSequence* sequence,
                            MJFlash::MJSWFSequence* next_sequence,
                            MJAutoInterface2<ZANObjectInstance> instance)
{
    if (!instance || sequence == nullptr)
        return;
    if (!GetPublishCapabilities().IsPublishedByEffects() || instance->GetTotalEffects() == 0)
        return;
    ZANObjectInstancePublishInfo* info = instance->GetPublishInfo();
    if (info == nullptr)
        return;

    MJAutoInterface2<ZANObject> self;
    self.Assign(this);
    bool created = false;
    MJAutoInterface2<MJFlash::MJSWFObject> character = context.GetFlashObject(self, created);
    // A definition that gives no character has nothing to show.
    if (!character)
        return;
    if (created)
        ObjectFirstPlacement(context, sequence, instance, character);
    ModifySWFObject(context, instance, character);
    info->SetSWFObject(std::move(character));
    const MJFlash::MJSWFObject& placed = *info->GetSWFObject();

    // The instance's block of depths, and the depths its clip reaches.
    ZANTimeline* timeline = instance->GetTimeline();
    const int index = timeline != nullptr ? timeline->FindObjectInstance(instance.Get()) : -1;
    int levels = 1;
    const int base = timeline != nullptr ? timeline->GetInstancePublishDepth(index, levels) : 1;
    info->SetDepth(base + info->GetDepthLevelsBelow());
    const int clip = instance->GetClipDepth();
    if (clip != 0 && timeline != nullptr && index >= 0)
    {
        const int last = timeline->GetTotalObjectInstances() - 1;
        const int clipped = std::max(std::min(index + clip, last), index);
        int clipped_levels = 1;
        const int clipped_base = timeline->GetInstancePublishDepth(clipped, clipped_levels);
        info->SetClipDepth(clipped_base + clipped_levels - 1);
    }

    if (placed.IsReachedByName(context.GetMovie().GetVersion()))
        info->SetPlaceName(instance->GetInstanceName());

    // Publishing leaves the instance's effects as they are.
    const ZANObjectInstance::EffectList& effects = instance->GetEffects();
    for (const MJAutoInterface2<ZANEffect>& effect : effects)
    {
        effect->Publish(context, sequence);
        info->SetLastEffect(effect.Get());
    }

    // What is still shown leaves in the next scene's first frame.
    MJFlash::MJSWFFrame* next_frame =
        next_sequence != nullptr ? next_sequence->GetFrame(0) : nullptr;
    if (next_frame != nullptr)
    {
        info->RemovePreviousEffectSWFObjects(next_frame);
        if (info->GetCurrentlyPlaced())
            next_frame->RemoveObject(info->GetInstanceDepth());
    }

    for (const MJAutoInterface2<ZANEffect>& effect : effects)
        effect->PublishComplete(context);
}

void ZANObjectBase::PublishEventHandlers(ZANPublishContext& context,
                                         MJAutoInterface2<ZANObjectInstance> instance,
                                         MJFlash::MJSWFFrame* frame)
{
    if (!instance || instance->GetTotalEventHandlers() == 0)
        return;
    ZANObjectInstancePublishInfo* info = instance->GetPublishInfo();
    if (info == nullptr)
        return;
    MJAutoInterface2<MJFlash::MJSWFObject> object = info->GetSWFObject();
    auto* button = dynamic_cast<MJFlash::MJSWFButton*>(object.Get());
    if (button == nullptr)
        return;
    // The handlers go on the button once, however often it is placed anew.
    MJFlash::MJFDefineButton2Tag* tag = button->GetDefineButton2Tag();
    if (tag->HasActionRecords())
        return;
    for (int i = 0; i < instance->GetTotalEventHandlers(); ++i)
    {
        const ZANObjectInstance::EventHandler& handler = instance->GetEventHandler(i);
        // An event the type does not know has no condition to run on.
        const int event = handler.GetIdentifier();
        if (event < 0 || event >= GetTotalInstanceEvents())
            continue;
        const unsigned conditions = static_cast<unsigned>(GetInstanceEventInfo(event).m_identifier);
        MJFlash::MJFButtonConditionAction* record = tag->AddActionRecord(conditions);
        handler.GetActionList().Publish(context, record->GetActionList(), frame, instance);
    }
}

void ZANObjectBase::ObjectFirstPlacement(ZANPublishContext&, MJFlash::MJSWFSequence* sequence,
                                         MJAutoInterface2<ZANObjectInstance> instance,
                                         MJAutoInterface2<MJFlash::MJSWFObject> character)
{
    if (!GetExportName() || !instance || instance->GetTotalEffects() == 0 || sequence == nullptr)
        return;
    MJAutoInterface2<ZANEffect> first_effect = instance->GetEffect(0);
    if (first_effect->GetTotalPlacements() == 0)
        return;
    MJFlash::MJSWFFrame* frame = sequence->GetFrame(first_effect->GetPlacement(0)->GetFrameIndex());
    if (frame != nullptr)
        frame->AddExportAsset(character.Get(), GetObjectName());
}

void ZANObjectBase::ModifySWFObject(ZANPublishContext&,
                                    MJAutoInterface2<ZANObjectInstance> instance,
                                    MJAutoInterface2<MJFlash::MJSWFObject>& character)
{
    if (!instance || instance->GetTotalEventHandlers() == 0 || !character)
        return;
    // Events are attached to a button of the instance's own that wraps the
    // shared character.
    const MJDrawRect bounds = GetBoundingRectTwips();
    MJAutoInterface2<MJFlash::MJSWFShape> hit(new MJFlash::MJSWFShape);
    hit->SetSolidFill(0, 255);
    hit->Rectangle(MJRect(bounds.left, bounds.top, bounds.right, bounds.bottom));
    MJAutoInterface2<MJFlash::MJSWFButton> button(new MJFlash::MJSWFButton);
    button->AddObject(MJFlash::MJSWFButton::kHitTest, hit.Get(), 1, MJFlash::MJSWFTransformation(),
                      MJFlash::MJSWFColourTransformation());
    button->AddObject(
        MJFlash::MJSWFButton::kUp | MJFlash::MJSWFButton::kOver | MJFlash::MJSWFButton::kDown,
        character.Get(), 2, MJFlash::MJSWFTransformation(), MJFlash::MJSWFColourTransformation());
    character = button;
}
