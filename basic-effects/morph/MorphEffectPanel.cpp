/*
 * Registers a dialog template per panel type and moves values between its controls and plain
 * integers. The dial and sliders are created over the page in code, so the dialog window has to
 * exist before MakeDial or MakeSlider runs. Lists are found by id in the window, the dial and
 * sliders in the members that own them. A missing control is no error: showing does nothing, and
 * reading reports false or hands back the caller's own value.
 */
#include "basic-effects/morph/MorphEffectPanel.h"

#include "basic-effects/effects/ZANBasicEffectsModule.h"
#include "controls/MJAngleControl2.h"
#include "controls/MJCustomSliderCtrl.h"
#include "platform/controls/MJButtonMessages.h"
#include "platform/controls/MJComboBoxMessages.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/gui/MJWnd.h"

#include <set>
#include <string>

namespace
{
// Dialog units, not pixels; MapDialogRect converts them when a control is made.
constexpr int ms_dial_width = 100, ms_dial_height = 40, ms_slider_height = 15;
} // namespace

MorphEffectPanelBase::MorphEffectPanelBase(unsigned templateId, const char* caption,
                                           const std::vector<MJDialogControl>& controls)
    : ZANEffectPanel(templateId)
{
    // Shared by all panels, so a later panel with the same id stops here; the caption and controls
    // given first for that id stay in use.
    static std::set<unsigned> registered;
    if (!registered.insert(templateId).second)
        return;
    MJRegisterControlClasses();
    MJDialogResource page{
        templateId,      caption, MJWS::Child | MJWS::Visible | MJDS::SetFont, 0, 0, 260, 170,
        "MS Sans Serif", 8};
    page.controls = controls;
    MJAddDialogResource(ZANGetBasicEffectsModule(), page);
}

MorphEffectPanelBase::~MorphEffectPanelBase()
{
    // Called in the body, while m_dial and m_sliders still exist; members are destroyed only after
    // it has run.
    DestroyPanel();
}

MJCustomSliderCtrl* MorphEffectPanelBase::GetSlider(unsigned id) const
{
    for (const auto& [sliderId, slider] : m_sliders)
        if (sliderId == id)
            return slider.get();
    return nullptr;
}

void MorphEffectPanelBase::MakeDial(unsigned id, int x, int y)
{
    MJDrawRect rect(x, y, x + ms_dial_width, y + ms_dial_height);
    GetDialog()->MapDialogRect(rect);
    m_dial = std::make_unique<MJAngleControl2>(69, 0);
    m_dial->Create(rect, GetDialog(), id);
}

void MorphEffectPanelBase::MakeSlider(unsigned id, int x, int y, int cx, int minimum, int maximum)
{
    MJDrawRect rect(x, y, x + cx, y + ms_slider_height);
    GetDialog()->MapDialogRect(rect);
    auto slider = std::make_unique<MJCustomSliderCtrl>(6, 6);
    slider->Create(rect, GetDialog(), id);
    slider->SetRange(minimum, maximum, false);
    // The vector owns the slider. Growing it moves only the pointers, so one that GetSlider
    // returned earlier stays valid.
    m_sliders.emplace_back(id, std::move(slider));
}

void MorphEffectPanelBase::AddListItems(unsigned id,
                                        const std::vector<std::pair<const char*, int>>& items)
{
    MJWnd* list = GetControl(id);
    if (list == nullptr)
        return;
    for (const auto& [text, value] : items)
    {
        // The message carries the address of a std::string, not of its characters.
        const std::string item(text);
        const auto index =
            list->SendMessage(MJCB::AddString, 0, reinterpret_cast<std::intptr_t>(&item));
        // The value goes to the index the list returned, not to a running count; a negative index
        // leaves the item without one.
        if (index >= 0)
            list->SendMessage(MJCB::SetItemData, static_cast<std::uintptr_t>(index), value);
    }
}

void MorphEffectPanelBase::SelectListValue(unsigned id, int value)
{
    MJWnd* list = GetControl(id);
    if (list == nullptr)
        return;
    const auto count = list->SendMessage(MJCB::GetCount);
    for (std::intptr_t i = 0; i < count; ++i)
        if (list->SendMessage(MJCB::GetItemData, static_cast<std::uintptr_t>(i)) == value)
        {
            // With stored values 3, 5, 5 and value 5, this selects index 1 and stops.
            list->SendMessage(MJCB::SetCurSel, static_cast<std::uintptr_t>(i));
            return;
        }
}

bool MorphEffectPanelBase::GetListValue(unsigned id, int& value) const
{
    MJWnd* list = GetControl(id);
    if (list == nullptr)
        return false;
    const auto selected = list->SendMessage(MJCB::GetCurSel);
    if (selected < 0)
        return false;
    value = static_cast<int>(
        list->SendMessage(MJCB::GetItemData, static_cast<std::uintptr_t>(selected)));
    return true;
}

void MorphEffectPanelBase::ShowDial(int angle)
{
    if (m_dial)
        m_dial->SetAngle(angle, true);
}

int MorphEffectPanelBase::GetDialAngle(int current) const
{
    // A caller that passes its record's present value keeps it when there is no dial.
    return m_dial ? m_dial->GetAngle() : current;
}

void MorphEffectPanelBase::ShowSlider(unsigned id, int position)
{
    if (MJCustomSliderCtrl* slider = GetSlider(id))
        slider->SetPos(position, true);
}

int MorphEffectPanelBase::GetSliderPosition(unsigned id, int current) const
{
    const MJCustomSliderCtrl* slider = GetSlider(id);
    return slider != nullptr ? slider->GetPos() : current;
}
