#pragma once
// The transitions' panels: the four directions as one group of radio
// buttons and, for the transitions that slide, a dial for the side they
// slide from. The dial turns from the right; the stored angle counts from
// the top, so the dial points at the side the instance is uncovered from.

#include <concepts>
#include <memory>
#include <utility>
#include <vector>

#include "MJUTIL/MJAutoInterface2.h"
#include "basic-effects/effects/ZANEffectPanel.h"
#include "basic-effects/effects/ZANTransitionEffect.h"
#include "editor-core/model/ZANPointerMap.h"
#include "platform/gui/MJDialog.h"

class MJAngleControl2;

// The panel's controls, in one place for every transition.
class ZANTransitionPanelBase : public ZANEffectPanel
{
public:
    // "Show", "Hide", "Show-Hide" and "Hide-Show", in the directions' order.
    static constexpr unsigned ms_direction_ids[] = {3001, 3002, 3005, 3006};
    // The dial's id: the Reveal's and the Scroll's differ.
    static constexpr unsigned ms_reveal_angle_id = 3000;
    static constexpr unsigned ms_scroll_angle_id = 3003;

    ~ZANTransitionPanelBase() override;

    // The dial, when the panel has one and its window is there.
    MJAngleControl2* GetAngleControl() const { return m_angle.get(); }

protected:
    // An angle id of 0: no dial. The panel's own controls follow the
    // direction group in its template.
    ZANTransitionPanelBase(unsigned templateId, unsigned angleId,
                           const std::vector<MJDialogControl>& controls = {});

    // The controls are there, before the effect is shown in them.
    virtual void OnInitControls() {}

    // The chosen direction (a stored value outside the four shows as "Show").
    int GetDirection();
    void ShowDirection(int direction);
    // The stored angle (from the top) the dial shows.
    int GetAngle(int current) const;
    void ShowAngle(int angle);

private:
    void OnInitPanel() override;

    unsigned m_angleId;
    std::unique_ptr<MJAngleControl2> m_angle;
};

template <typename Effect>
class ZANTransitionEffectControl
    : public ZANEffectPanelOf<ZANTransitionEffectControl<Effect>, Effect, ZANTransitionPanelBase>
{
    using Panel =
        ZANEffectPanelOf<ZANTransitionEffectControl<Effect>, Effect, ZANTransitionPanelBase>;

public:
    void UpdateFromEffect() override
    {
        if (!this->m_effect || !this->HasWindow())
            return;
        const auto& properties = this->m_effect->GetProperties();
        const bool updating = this->m_updating;
        this->m_updating = true;
        this->ShowDirection(properties.GetDirection());
        if constexpr (requires { properties.GetAngle(); })
            this->ShowAngle(properties.GetAngle());
        ShowProperties(properties);
        this->UpdateEnabledControls();
        this->m_updating = updating;
    }

    // Writes the panel's values into the effect's record: one undoable step
    // of the command, or directly without one.
    void ApplyProperties(Effect& effect, MJEditor::MJCommand* command) override
    {
        using Properties = std::remove_cvref_t<decltype(effect.GetProperties())>;
        MJAutoPtr2<Properties> properties(new Properties(effect.GetProperties()));
        if (this->HasWindow())
        {
            properties->SetDirection(this->GetDirection());
            if constexpr (requires(Properties & p) { p.SetAngle(0); })
                properties->SetAngle(this->GetAngle(properties->GetAngle()));
            ReadProperties(*properties);
        }
        effect.SetProperties(properties, command);
    }

protected:
    using Properties = std::remove_cvref_t<decltype(std::declval<Effect&>().GetProperties())>;
    using Panel::Panel;

    // A panel with settings beyond the direction and the angle shows and
    // reads them here.
    virtual void ShowProperties(const Properties&) {}
    virtual void ReadProperties(Properties&) {}
};
