/*
 * Supplies one effect class that stands for five registered types, and the small panel that edits
 * its length. RegisterAll puts pointers to the static infos into the application's effect manager,
 * and each info carries a factory function that makes an effect of its kind. CreateEditControl
 * hands out a panel or points a kept one at another effect. The panel then works through its box:
 * typing notifies the owner, ApplyToEffect scales the real effect, and CreatePreviewEffect scales
 * a copy.
 */
#pragma once
// The effect types the effect dialog's tests register in place of the effects
// plug-in: a tween "Tweens/Curve" (several key placements) with an edit
// panel, a still "Fade" without one, and types whose names try the category
// split. Each keeps a strength that presets carry through a project file;
// the panel edits the effect's length.

#include <array>
#include <functional>
#include <string>

#include "basic/MJCommand.h"
#include "controls/MJIntegerEditBox.h"
#include "editor-core/base/ZANEffectInfo.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/model/ZANEffect.h"
#include "editor-core/model/ZANEffectEditControl.h"
#include "editor-core/model/ZANHideEffect.h"
#include "editor-core/model/ZANHoldEffect.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANPlacement.h"
#include "editor-core/model/ZANPointerMap.h"
#include "editor-core/model/ZANStructuredFile.h"
#include "editor-core/model/tests/ZANTestTypes.h"
#include "platform/controls/MJEditMessages.h"
#include "platform/gui/MJWnd.h"

// The values double as indices into the array in Info and as the last digit in Guid, so they must
// stay consecutive from 0, with ZANTestKinds last as the count.
enum ZANEffectTestKind : int
{
    ZANTestCurve = 0,  // "Tweens/Curve": a tween with an edit panel
    ZANTestFade = 1,   // "Fade": one placement, no panel
    ZANTestLower = 2,  // "tweens/Lower"
    ZANTestRooted = 3, // "/Rooted"
    ZANTestDeep = 4,   // "A/B/C"
    ZANTestKinds = 5
};

class ZANTestEffect;

// A number box that tells of each character typed.
class ZANTestNotifyingBox : public MJIntegerEditBox
{
public:
    std::function<void()> m_typed;

protected:
    void OnChar(std::uint32_t character, std::uint32_t keyData) override
    {
        // The base handles the character first, so a callback that reads the box finds the text
        // after the keystroke.
        MJIntegerEditBox::OnChar(character, keyData);
        if (m_typed)
            m_typed();
    }
};

// The tween's panel: one number box holding the effect's length.
class ZANTestEffectEditControl : public ZANEffectEditControl
{
public:
    static constexpr unsigned ms_box_id = 3001;

    explicit ZANTestEffectEditControl(ZANEffect* effect) : m_effect(effect) {}
    ~ZANTestEffectEditControl() override
    {
        // A panel whose Create was never called, or failed, has no window to destroy.
        if (m_box.IsWindow())
            m_box.DestroyWindow();
    }

    bool Create(const MJDrawRect& rect, MJWnd* parent, ZANEffectEditControlOwner* owner) override
    {
        m_owner = owner;
        MJIntegerEditBox::RegisterControlClass();
        const MJDrawRect box(rect.left, rect.top, rect.left + 80, rect.top + 22);
        if (!m_box.Create(MJWS::Child | MJWS::Visible | MJWS::Border | MJWS::TabStop, box, parent,
                          ms_box_id))
            return false;
        // Capturing this is sound because the box is a member and goes with the panel. The owner
        // is tested at each keystroke, so a panel created without one stays silent.
        m_box.m_typed = [this]
        {
            if (m_owner != nullptr)
                m_owner->EffectChanging(this);
        };
        // Counts successful creations alone, since a failed box returns earlier.
        ++m_creates;
        return true;
    }
    void Move(const MJDrawRect& rect) override
    {
        // Follows just the corner of the rectangle; the box keeps the 80 by 22 size that Create
        // gave it.
        m_box.MoveWindow(MJDrawRect(rect.left, rect.top, rect.left + 80, rect.top + 22), true);
    }
    MJWnd* GetWnd() override { return &m_box; }
    void UpdateFromEffect() override { m_box.SetValue(m_effect->GetEffectLength(), true); }
    void ApplyToEffect(MJEditor::MJCommand* command) override
    {
        // Zero, a negative number or the present length leaves the effect and the command alone.
        // With a length of 10, typing 25 scales to 25, while 10 or 0 does nothing.
        if (m_box.GetValue() > 0 && m_box.GetValue() != m_effect->GetEffectLength())
            ZANObjectInstance::ScaleEffectLength(MJAutoInterface2<ZANEffect>(Ref()),
                                                 m_box.GetValue(), command);
    }
    // Scales a copy and passes no command, so the edited effect keeps its length while the box
    // holds another. A box without a positive number gives a copy of unchanged length.
    MJAutoInterface2<ZANEffect> CreatePreviewEffect() override
    {
        ZANPointerMap map(true);
        MJAutoInterface2<ZANEffect> copy = m_effect->CreateCopy(map);
        if (m_box.GetValue() > 0)
            ZANObjectInstance::ScaleEffectLength(copy, m_box.GetValue(), nullptr);
        return copy;
    }

    // Swaps the pointer alone: the box shows the previous effect's length until UpdateFromEffect
    // is called.
    void Retarget(ZANEffect* effect) { m_effect = effect; }
    ZANTestNotifyingBox& Box() { return m_box; }
    int m_creates = 0;

private:
    ZANEffect* Ref()
    {
        // The smart pointer built from this result takes over one reference; without the extra one
        // its release would drop a reference the panel does not hold.
        m_effect->AddRef();
        return m_effect;
    }

    ZANEffect* m_effect; // not owned: the effect outlives its panel
    ZANEffectEditControlOwner* m_owner = nullptr;
    ZANTestNotifyingBox m_box;
};

class ZANTestEffect : public ZANEffectBase
{
public:
    explicit ZANTestEffect(int kind) : m_kind(kind) {}

    static MJOSGUID Guid(int kind)
    {
        MJOSGUID guid;
        // The prefix lacks exactly one digit, so kind 3 ends in 0003; a kind of 10 or more would
        // make the text too long.
        const std::string text = "7A5E0000-0000-4000-8000-00000000000" + std::to_string(kind);
        MJOSGUID::Parse(text.c_str(), guid);
        return guid;
    }
    static const ZANEffectInfo& Info(int kind)
    {
        // Entries stand in enum order, because the kind is the index and is not range-checked.
        // Being static, the array keeps its addresses, which RegisterAll relies on when it stores
        // pointers.
        static const std::array<ZANEffectInfo, ZANTestKinds> infos = {
            ZANEffectInfo(Guid(0), &Create<0>, "Tweens/Curve", true, true, 0, 0, -1),
            ZANEffectInfo(Guid(1), &Create<1>, "Fade", false, true, 0, 0, -1),
            ZANEffectInfo(Guid(2), &Create<2>, "tweens/Lower", true, true, 0, 0, -1),
            ZANEffectInfo(Guid(3), &Create<3>, "/Rooted", false, true, 0, 0, -1),
            ZANEffectInfo(Guid(4), &Create<4>, "A/B/C", false, true, 0, 0, -1),
        };
        return infos[static_cast<std::size_t>(kind)];
    }
    // Hold first, as the core registers it, then the test types in order.
    static void RegisterAll(ZANEditorApp& app)
    {
        ZANHoldEffect::RegisterEffectType(app.GetEffectManager());
        ZANHideEffect::RegisterEffectType(app.GetEffectManager());
        for (int kind = 0; kind < ZANTestKinds; ++kind)
            app.GetEffectManager().push_back(&Info(kind));
    }

    const ZANEffectInfo& GetObjectFactory() const override { return Info(m_kind); }
    void DrawInstance(const ZANDrawInfo&) const override {}
    void Publish(ZANPublishContext&, MJFlash::MJSWFSequence*) override {}
    void GetExtraPublishDepthLevels(ZANPublishContext&, int& below, int& above) override
    {
        below = above = 0;
    }
    // Returns true when a new panel, still without a window, was put into control, and false when
    // the panel already there was retargeted and keeps its window.
    bool CreateEditControl(MJAutoPtr2<ZANEffectEditControl>& control) override
    {
        if (m_kind != ZANTestCurve)
            return ZANEffectBase::CreateEditControl(control);
        // An empty control or a panel of another class gives null here, and falls through to a new
        // panel.
        if (auto* kept = dynamic_cast<ZANTestEffectEditControl*>(control.Get()))
        {
            kept->Retarget(this);
            return false;
        }
        control.Reset(new ZANTestEffectEditControl(this));
        return true;
    }
    MJAutoInterface2<ZANEffect> CreateCopy(ZANPointerMap& map) const override
    {
        MJAutoInterface2<ZANTestEffect> copy(new ZANTestEffect(*this));
        MJAutoInterface2<const ZANEffectBase> base;
        base.Assign(this);
        // The copy constructor carries kind and strength; the placements are brought over by this
        // separate call.
        copy->CopyPlacementsFrom(base);
        MJAutoInterface2<const ZANEffect> source;
        source.Assign(this);
        map.AddEffectMapping(source, copy);
        return copy;
    }
    void ReadEffect(ZANStructuredFile* file) override
    {
        ZANStructuredFolder folder(*file, 0);
        ReadPlacements(file);
        // Must mirror WriteEffect: placements first, then strength, both while the folder object
        // is in scope.
        file->ReadInt(m_strength, 0);
    }
    void WriteEffect(ZANStructuredFile* file) override
    {
        ZANStructuredFolder folder(*file, 0);
        WritePlacements(file);
        file->WriteInt(m_strength);
    }

    int m_kind;
    int m_strength = 0;

private:
    // Lists its members by hand, so a new field has to be added here or CreateCopy loses it.
    ZANTestEffect(const ZANTestEffect& other)
        : ZANEffectBase(other), m_kind(other.m_kind), m_strength(other.m_strength)
    {
    }
    // The template parameter gives each kind its own function without arguments, whose address
    // fits an info entry.
    template <int Kind> static ZANEffect* Create() { return new ZANTestEffect(Kind); }
};

// A test effect with key placements on the frames.
inline MJAutoInterface2<ZANTestEffect>
ZANMakeTestEffect(int kind, std::initializer_list<int> frames, int length, int strength)
{
    MJAutoInterface2<ZANTestEffect> effect(new ZANTestEffect(kind));
    int index = 0;
    for (int frame : frames)
    {
        MJAutoInterface2<ZANPlacement> placement(new ZANPlacement);
        placement->SetFrameIndex(frame);
        // Positions follow the order of the list, not the frame numbers: frames 0, 5, 9 get
        // indices 0, 1, 2.
        effect->InsertPlacement(placement, index++, nullptr);
    }
    effect->SetEffectLength(length, nullptr);
    effect->m_strength = strength;
    return effect;
}
