#include "basic-effects/effects/ZANTweenEffectControl.h"

#include "basic-effects/effects/ZANBasicEffectsModule.h"
#include "basic-effects/effects/ZANTweenEffect.h"
#include "controls/MJIntegerEditBox.h"
#include "editor-core/model/ZANPointerMap.h"
#include "platform/controls/MJComboBoxMessages.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/gui/MJDialog.h"

#include <array>
#include <utility>

namespace
{
using Panel = ZANTweenEffectControl;
using Settings = ZANEffectTweenSettings;
using Rotate = MJGeometry::MJSimpleTransformation;

constexpr unsigned LabelId = 0xFFFF;
constexpr int TwipsPerPixel = 20;
constexpr int OffsetLimit = 1000;

// The choices in the order the combos offer them, with their string ids.
const std::array<MJDialogHelper::Row, 10> ms_centre_rows = {{
    {160, Settings::CentreCentre},
    {161, Settings::CentreOrigin},
    {162, Settings::CentreTopLeft},
    {163, Settings::CentreTopCentre},
    {164, Settings::CentreTopRight},
    {165, Settings::CentreCentreLeft},
    {166, Settings::CentreCentreRight},
    {167, Settings::CentreBottomLeft},
    {168, Settings::CentreBottomCentre},
    {169, Settings::CentreBottomRight},
}};
const std::array<MJDialogHelper::Row, 4> ms_rotation_rows = {{
    {170, Rotate::TweenRotateShortestClockwise},
    {171, Rotate::TweenRotateShortestAnticlockwise},
    {172, Rotate::TweenRotateClockwise},
    {173, Rotate::TweenRotateAnticlockwise},
}};

void RegisterResources()
{
    static const bool registered = []
    {
        MJRegisterControlClasses();
        MJIntegerEditBox::RegisterControlClass();
        MJOSModule& module = ZANGetBasicEffectsModule();
        const std::pair<unsigned, const char*> strings[] = {
            {160, "Centre of the object"},
            {161, "Origin of the object definition"},
            {162, "Top left of the object definition"},
            {163, "Top centre of the object definition"},
            {164, "Top right of the object definition"},
            {165, "Centre left of the object definition"},
            {166, "Centre right of the object definition"},
            {167, "Bottom left of the object definition"},
            {168, "Bottom centre of the object definition"},
            {169, "Bottom right of the object definition"},
            {170, "Smallest turn, clockwise if 180"},
            {171, "Smallest turn, anticlockwise if 180"},
            {172, "Clockwise"},
            {173, "Anticlockwise"},
        };
        for (const auto& [id, text] : strings)
            module.SetString(id, text);

        constexpr std::uint32_t Shown = MJWS::Visible;
        constexpr std::uint32_t List =
            MJWS::Visible | MJWS::TabStop | MJWS::VScroll | MJCBS::DropDownList;
        constexpr std::uint32_t Number = MJWS::Visible | MJWS::TabStop | MJWS::Border;
        MJDialogResource page{Panel::ms_template_id,
                              "Tween",
                              MJWS::Child | MJWS::Visible | MJDS::SetFont,
                              0,
                              0,
                              260,
                              170,
                              "MS Sans Serif",
                              8};
        page.controls = {
            {"Static", "Center of rotation, stretch and skew is:", LabelId, Shown, 0, 0, 122, 8},
            {"ComboBox", "", Panel::ms_centre_id, List, 0, 9, 122, 141},
            {"Static", "Plus an offset of", LabelId, Shown, 10, 26, 52, 8},
            {"Static", "Horizontal:", LabelId, Shown, 21, 36, 34, 8},
            {MJIntegerEditBox::ClassName, "", Panel::ms_offset_x_id, Number, 21, 45, 40, 14},
            {"Static", "Vertical:", LabelId, Shown, 74, 36, 26, 8},
            {MJIntegerEditBox::ClassName, "", Panel::ms_offset_y_id, Number, 74, 45, 40, 14},
            {"Static", "Rotation Direction:", LabelId, Shown, 0, 68, 60, 8},
            {"ComboBox", "", Panel::ms_rotation_id, List, 0, 77, 122, 87},
        };
        MJAddDialogResource(module, page);
        return true;
    }();
    (void)registered;
}

// The twips a box's pixels stand for: the stored twips while the box still
// shows them, so that a value which is no whole number of pixels survives an
// untouched panel.
int OffsetTwips(int pixels, int stored)
{
    return pixels == stored / TwipsPerPixel ? stored : pixels * TwipsPerPixel;
}
} // namespace

ZANTweenEffectControl::ZANTweenEffectControl() : ZANEffectPanel(ms_template_id)
{
    RegisterResources();
}

ZANTweenEffectControl::~ZANTweenEffectControl()
{
    DestroyPanel();
}

void ZANTweenEffectControl::SetEffect(MJAutoInterface2<ZANTweenEffect> effect)
{
    m_effect = std::move(effect);
}

MJIntegerEditBox* ZANTweenEffectControl::Box(unsigned id) const
{
    return dynamic_cast<MJIntegerEditBox*>(GetControl(id));
}

void ZANTweenEffectControl::OnInitPanel()
{
    InitialiseCombo(GetControl(ms_centre_id), ms_centre_rows);
    InitialiseCombo(GetControl(ms_rotation_id), ms_rotation_rows);
    for (unsigned id : {ms_offset_x_id, ms_offset_y_id})
        if (MJIntegerEditBox* box = Box(id))
        {
            box->CreateSpinButton(-OffsetLimit, OffsetLimit, false);
            box->SetKillFocusOnSpinEnd(true);
        }
    UpdateFromEffect();
}

void ZANTweenEffectControl::UpdateFromEffect()
{
    if (!m_effect || !HasWindow())
        return;
    const ZANTweenEffectProperties& properties = m_effect->GetProperties();
    const bool updating = m_updating;
    m_updating = true;
    SelectComboData(GetControl(ms_centre_id), properties.GetCentreMode(), -1);
    if (MJIntegerEditBox* box = Box(ms_offset_x_id))
        box->SetValue(properties.GetCentreOffset().x / TwipsPerPixel, true);
    if (MJIntegerEditBox* box = Box(ms_offset_y_id))
        box->SetValue(properties.GetCentreOffset().y / TwipsPerPixel, true);
    SelectComboData(GetControl(ms_rotation_id), properties.GetRotateMode(), -1);
    m_updating = updating;
}

void ZANTweenEffectControl::ApplyProperties(ZANTweenEffect& effect, MJEditor::MJCommand* command)
{
    const ZANTweenEffectProperties& current = effect.GetProperties();
    MJAutoPtr2<ZANTweenEffectProperties> properties(new ZANTweenEffectProperties(current));
    if (HasWindow())
    {
        int centre = current.GetCentreMode();
        GetSelectedComboData(GetControl(ms_centre_id), centre, centre);
        properties->SetCentreMode(static_cast<Settings::CentreMode>(centre));
        MJDrawPoint offset = current.GetCentreOffset();
        if (MJIntegerEditBox* box = Box(ms_offset_x_id))
            offset.x = OffsetTwips(box->GetValue(), offset.x);
        if (MJIntegerEditBox* box = Box(ms_offset_y_id))
            offset.y = OffsetTwips(box->GetValue(), offset.y);
        properties->SetCentreOffset(offset);
        int rotate = current.GetRotateMode();
        GetSelectedComboData(GetControl(ms_rotation_id), rotate, rotate);
        properties->SetRotateMode(static_cast<Rotate::TweenRotateMode>(rotate));
    }
    effect.SetProperties(properties, command);
}

void ZANTweenEffectControl::ApplyToEffect(MJEditor::MJCommand* command)
{
    if (!m_effect)
        return;
    MJAutoInterface2<ZANTweenEffect> held = m_effect;
    ApplyProperties(*held, command);
}

MJAutoInterface2<ZANEffect> ZANTweenEffectControl::CreatePreviewEffect()
{
    if (!m_effect)
        return {};
    ZANPointerMap map(true);
    MJAutoInterface2<ZANEffect> copy = m_effect->CreateCopy(map);
    if (auto* tween = dynamic_cast<ZANTweenEffect*>(copy.Get()))
        ApplyProperties(*tween, nullptr);
    return copy;
}
