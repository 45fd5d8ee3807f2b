#pragma once
// What the morph types' panels share: a template of labels, lists, boxes and
// buttons registered in the plug-in's module, with the dial and the sliders
// made in code over it; lists whose items carry their values; and the frame
// that shows a record and writes the panel's values into a copy of it.

#include "basic-effects/effects/ZANEffectPanel.h"
#include "platform/gui/MJDialog.h"

#include <memory>
#include <utility>
#include <vector>

class MJAngleControl2;
class MJCustomSliderCtrl;

class MorphEffectPanelBase : public ZANEffectPanel
{
public:
    ~MorphEffectPanelBase() override;

    // Null until the panel's window is there, or when the panel has none.
    MJAngleControl2* GetDial() const { return m_dial.get(); }
    MJCustomSliderCtrl* GetSlider(unsigned id) const;

    // Labels and lists without an id of their own.
    static constexpr unsigned ms_label_id = 0xFFFF;

protected:
    // The template is registered once for its id.
    MorphEffectPanelBase(unsigned templateId, const char* caption,
                         const std::vector<MJDialogControl>& controls);

    // A dial of 100 by 40 dialog units at (x, y).
    void MakeDial(unsigned id, int x, int y);
    // A slider 15 dialog units high, its position from minimum to maximum.
    void MakeSlider(unsigned id, int x, int y, int cx, int minimum, int maximum);
    // Appends the items to the list, each with its value as item data.
    void AddListItems(unsigned id, const std::vector<std::pair<const char*, int>>& items);
    // Selects the first item whose value is value; the selection stays as it
    // was when none is.
    void SelectListValue(unsigned id, int value);
    // The selected item's value; false, with value untouched, when no item
    // is selected.
    bool GetListValue(unsigned id, int& value) const;
    void ShowDial(int angle);
    // The dial's angle; current while there is no dial.
    int GetDialAngle(int current) const;
    void ShowSlider(unsigned id, int position);
    // The slider's position; current while there is no such slider.
    int GetSliderPosition(unsigned id, int current) const;

private:
    std::unique_ptr<MJAngleControl2> m_dial;
    std::vector<std::pair<unsigned, std::unique_ptr<MJCustomSliderCtrl>>> m_sliders;
};

// The panel of one morph type: Show puts a record into the controls, Read
// takes the controls' values into a copy of the effect's record.
template <typename Control, typename Effect, typename Properties>
class MorphEffectPanel : public ZANEffectPanelOf<Control, Effect, MorphEffectPanelBase>
{
public:
    void UpdateFromEffect() override
    {
        if (!this->m_effect || !this->HasWindow())
            return;
        const bool updating = this->m_updating;
        this->m_updating = true;
        Show(this->m_effect->GetProperties());
        this->m_updating = updating;
    }
    // One undoable step of the command, or directly without one.
    void ApplyProperties(Effect& effect, MJEditor::MJCommand* command) override
    {
        MJAutoPtr2<Properties> properties(new Properties(effect.GetProperties()));
        if (this->HasWindow())
            Read(*properties);
        effect.SetProperties(properties, command);
    }

protected:
    using ZANEffectPanelOf<Control, Effect, MorphEffectPanelBase>::ZANEffectPanelOf;

    virtual void Show(const Properties& properties) = 0;
    virtual void Read(Properties& properties) = 0;
};
