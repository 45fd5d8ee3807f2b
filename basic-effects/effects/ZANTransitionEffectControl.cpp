/*
 * Supplies what the transition panels have in common: a dialog template with the direction
 * buttons, an optional angle dial, and the conversion between control states and stored values.
 * The constructor registers the template, and OnInitPanel makes the dial before the subclass's
 * controls are set up and the effect is shown. Subclasses then move direction and angle through
 * the Get and Show methods, which hide the button order and the dial's different zero point.
 */
#include "basic-effects/effects/ZANTransitionEffectControl.h"

#include "basic-effects/effects/ZANBasicEffectsModule.h"
#include "controls/MJAngleControl2.h"
#include "platform/controls/MJButtonMessages.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/gui/MJDataExchange.h"
#include "platform/gui/MJDialog.h"

#include <set>

namespace
{
constexpr unsigned LabelId = 0xFFFF;
constexpr unsigned AngleLabelId = 1183;
// Where the dial stands, in dialog units.
constexpr int AngleX = 1, AngleY = 45, AngleWidth = 100, AngleHeight = 40;

void RegisterTemplate(unsigned templateId, unsigned angleId,
                      const std::vector<MJDialogControl>& controls)
{
    // Each template id is registered once, with the controls of the first panel that brings it; a
    // later panel with the same id gets that template, whatever controls it passes.
    static std::set<unsigned> registered;
    if (!registered.insert(templateId).second)
        return;
    MJRegisterControlClasses();
    using Panel = ZANTransitionPanelBase;
    constexpr std::uint32_t Radio = MJWS::Visible | MJBS::AutoRadioButton;
    MJDialogResource page{templateId,
                          "Transition",
                          MJWS::Child | MJWS::Visible | MJDS::SetFont,
                          0,
                          0,
                          260,
                          170,
                          "MS Sans Serif",
                          8};
    page.controls = {
        {"Button", "Direction", LabelId, MJWS::Visible | MJWS::Group | MJBS::GroupBox, 0, 0, 259,
         33},
        {"Button", "Show", Panel::ms_direction_ids[0], Radio | MJWS::Group | MJWS::TabStop, 9, 11,
         43, 14},
        {"Button", "Hide", Panel::ms_direction_ids[1], Radio, 74, 11, 43, 14},
        {"Button", "Show-Hide", Panel::ms_direction_ids[2], Radio, 140, 11, 43, 14},
        {"Button", "Hide-Show", Panel::ms_direction_ids[3], Radio, 206, 11, 43, 14},
    };
    if (angleId != 0)
        page.controls.push_back(
            {"Static", "&Angle:", AngleLabelId, MJWS::Visible | MJWS::Group, 1, 36, 21, 8});
    // The angle label's MJWS::Group ends the radio group above. In a panel without a dial, the
    // first control passed in has to carry that style itself.
    page.controls.insert(page.controls.end(), controls.begin(), controls.end());
    MJAddDialogResource(ZANGetBasicEffectsModule(), page);
}

// The dial counts from the right, the stored angle from the top.
int DialFromStored(int angle)
{
    // A stored 90 is the dial's 0, to the right, and a stored 180 its 90. Widened first so that
    // subtracting cannot overflow an int.
    return MJAngleControl2::ReduceAngle(static_cast<long long>(angle) - 90);
}
int StoredFromDial(int dial)
{
    return MJAngleControl2::ReduceAngle(static_cast<long long>(dial) + 90);
}
} // namespace

ZANTransitionPanelBase::ZANTransitionPanelBase(unsigned templateId, unsigned angleId,
                                               const std::vector<MJDialogControl>& controls)
    : ZANEffectPanel(templateId), m_angleId(angleId)
{
    RegisterTemplate(templateId, angleId, controls);
}

ZANTransitionPanelBase::~ZANTransitionPanelBase()
{
    DestroyPanel();
}

void ZANTransitionPanelBase::OnInitPanel()
{
    if (m_angleId != 0)
    {
        MJDrawRect rect(AngleX, AngleY, AngleX + AngleWidth, AngleY + AngleHeight);
        GetDialog()->MapDialogRect(rect);
        m_angle = std::make_unique<MJAngleControl2>(0x45, 0);
        m_angle->Create(rect, GetDialog(), m_angleId);
    }
    // Before UpdateFromEffect, so that controls a subclass sets up here exist when its values are
    // shown.
    OnInitControls();
    UpdateFromEffect();
}

int ZANTransitionPanelBase::GetDirection()
{
    // Stays outside the four directions if no button is chosen, and is then read as Show. The
    // button order must match the enum's values, as the index is used as the direction.
    int index = -1;
    MJDataExchange exchange(*GetWnd(), true);
    exchange.Radio(ms_direction_ids[0], index);
    return static_cast<int>(ZANTransitionDirectionOf(index));
}

void ZANTransitionPanelBase::ShowDirection(int direction)
{
    int index = static_cast<int>(ZANTransitionDirectionOf(direction));
    MJDataExchange exchange(*GetWnd(), false);
    exchange.Radio(ms_direction_ids[0], index);
}

int ZANTransitionPanelBase::GetAngle(int current) const
{
    // Without a dial the caller's own angle comes back, so writing it to the record changes
    // nothing.
    return m_angle ? StoredFromDial(m_angle->GetAngle()) : current;
}

void ZANTransitionPanelBase::ShowAngle(int angle)
{
    if (m_angle)
        m_angle->SetAngle(DialFromStored(angle), true);
}
