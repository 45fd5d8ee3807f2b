/*
 * Puts a text transition's settings on a dialog page and takes the user's choices back from it.
 * The constructor registers the page's template, OnInitPanel makes the dial and the band, and
 * UpdateFromEffect fills all controls from the effect. ApplyProperties goes the other way: it
 * changes a copy of the properties and hands that to the effect. Type and direction travel as
 * positions within their radio groups, and the angle is turned by 90 degrees between dial and
 * storage.
 */
#include "basic-effects/effects/ZANTextTransitionEffectControl.h"

#include "basic-effects/effects/ZANBasicEffectsModule.h"
#include "basic-effects/effects/ZANTextTransitionEffect.h"
#include "controls/MJAngleControl2.h"
#include "platform/controls/MJButtonMessages.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/gui/MJDataExchange.h"
#include "platform/gui/MJDialog.h"

#include <iterator>

namespace
{
using Panel = ZANTextTransitionEffectControl;
using P = ZANTextTransitionEffectProperties;
// Shared by the two group boxes, which the panel never looks up by id.
constexpr unsigned LabelId = 0xFFFF;
// Indexed by the position of the checked button, so the order must match ms_direction_ids:
// position 2 gives ShowHide, 0x20.
constexpr int ms_directions[] = {P::Show, P::Hide, P::ShowHide, P::HideShow};
// In dialog units; OnInitPanel maps them to the dialog's own. The dial ends at 84 + 37 = 121,
// above the band at 135.
constexpr int AngleX = 0, AngleY = 84, AngleWidth = 119, AngleHeight = 37;
constexpr int BandX = 0, BandY = 135;

void RegisterResources()
{
    // The static's initialiser runs once, so further panels do not add the template again.
    static const bool registered = []
    {
        MJRegisterControlClasses();
        constexpr std::uint32_t Radio = MJWS::Visible | MJBS::AutoRadioButton;
        constexpr std::uint32_t Group = MJWS::Visible | MJBS::GroupBox;
        MJDialogResource page{Panel::ms_template_id,
                              "Transition",
                              MJWS::Child | MJWS::Visible | MJDS::SetFont,
                              0,
                              0,
                              260,
                              170,
                              "MS Sans Serif",
                              8};
        // Each Group style ends the radio group before it: the "Type" box closes the directions
        // and the "Angle:" label closes the types. Without them a click in one row could clear the
        // choice in the other.
        page.controls = {
            {"Button", "Direction", LabelId, Group | MJWS::Group, 0, 0, 259, 33},
            {"Button", "Show", Panel::ms_direction_ids[0], Radio | MJWS::Group | MJWS::TabStop, 9,
             11, 43, 14},
            {"Button", "Hide", Panel::ms_direction_ids[1], Radio, 74, 11, 43, 14},
            {"Button", "Show-Hide", Panel::ms_direction_ids[2], Radio, 140, 11, 43, 14},
            {"Button", "Hide-Show", Panel::ms_direction_ids[3], Radio, 206, 11, 43, 14},
            {"Button", "Type", LabelId, Group | MJWS::Group, 0, 36, 259, 33},
            {"Button", "Fade", Panel::ms_type_ids[0], Radio | MJWS::Group | MJWS::TabStop, 5, 49,
             32, 14},
            {"Button", "Reveal", Panel::ms_type_ids[1], Radio, 41, 49, 32, 14},
            {"Button", "Scroll", Panel::ms_type_ids[2], Radio, 77, 49, 32, 14},
            {"Button", "Zoom", Panel::ms_type_ids[3], Radio, 113, 49, 32, 14},
            {"Button", "Spin", Panel::ms_type_ids[4], Radio, 149, 49, 32, 14},
            {"Button", "Spin 3D", Panel::ms_type_ids[5], Radio, 185, 49, 34, 14},
            {"Button", "Roll 3D", Panel::ms_type_ids[6], Radio, 221, 49, 32, 14},
            {"Static", "Angle:", Panel::ms_angle_label_id, MJWS::Visible | MJWS::Group, 0, 74, 40,
             8},
        };
        ZANTextBlockBand::AddTemplateRows(page.controls, BandX, BandY);
        MJAddDialogResource(ZANGetBasicEffectsModule(), page);
        return true;
    }();
    (void)registered;
}

// The dial counts from the right, the stored angle from the top, as in the
// transitions' panels: the dial points at the side a block comes from.
int DialFromStored(int angle)
{
    // Widened before the subtraction, so that no stored int overflows. The default 270 gives 180,
    // the dial's left.
    return MJAngleControl2::ReduceAngle(static_cast<long long>(angle) - 90);
}
int StoredFromDial(int dial)
{
    // The inverse of DialFromStored: 180 on the dial is stored as 270.
    return MJAngleControl2::ReduceAngle(static_cast<long long>(dial) + 90);
}

// The button position for a stored direction: 0x30 gives 3, while an unknown value such as 0x50
// gives 0, the Show button.
int DirectionIndex(int direction)
{
    for (int i = 0; i < 4; ++i)
        if (ms_directions[i] == direction)
            return i;
    return 0;
}
} // namespace

ZANTextTransitionEffectControl::ZANTextTransitionEffectControl() : ZANEffectPanelOf(ms_template_id)
{
    RegisterResources();
}

ZANTextTransitionEffectControl::~ZANTextTransitionEffectControl()
{
    // Done here because the dial and the band are members, which still exist while the
    // destructor's body runs.
    DestroyPanel();
}

void ZANTextTransitionEffectControl::OnInitPanel()
{
    MJDrawRect rect(AngleX, AngleY, AngleX + AngleWidth, AngleY + AngleHeight);
    GetDialog()->MapDialogRect(rect);
    m_angle = std::make_unique<MJAngleControl2>(69, 0);
    // A dial that could not be created is dropped; the other methods test m_angle and leave the
    // stored angle alone without it.
    if (!m_angle->Create(rect, GetDialog(), ms_angle_id))
        m_angle.reset();
    m_band.Create(*GetDialog(), BandX, BandY);
    UpdateFromEffect();
}

void ZANTextTransitionEffectControl::UpdateFromEffect()
{
    if (!m_effect || !HasWindow())
        return;
    const P& properties = m_effect->GetProperties();
    // The former value is put back at the end, so a call made during another update does not clear
    // the flag too early.
    const bool updating = m_updating;
    m_updating = true;
    {
        MJDataExchange exchange(*GetWnd(), false);
        int type = properties.GetType();
        exchange.Radio(ms_type_ids[0], type);
        int direction = DirectionIndex(properties.GetDirection());
        exchange.Radio(ms_direction_ids[0], direction);
    }
    if (m_angle)
        m_angle->SetAngle(DialFromStored(properties.m_angle), true);
    m_band.Show(properties);
    // Must follow the exchange above, since it reads the type back from the radio buttons.
    UpdateEnabledControls();
    m_updating = updating;
}

// Goes by the button checked now rather than by the effect's stored type, so it also suits a
// choice not yet applied.
void ZANTextTransitionEffectControl::UpdateEnabledControls()
{
    if (!HasWindow())
        return;
    int type = 0;
    {
        MJDataExchange exchange(*GetWnd(), true);
        exchange.Radio(ms_type_ids[0], type);
    }
    const bool angled =
        type == P::Reveal || type == P::Scroll || type == P::Spin3D || type == P::Roll3D;
    EnableControls(*GetWnd(), {ms_angle_label_id, ms_angle_id}, angled);
}

// Starts from a copy, so without a window the stored values are passed on unchanged. A stored
// angle of 630 shows as 180 on the dial, which reads back as 270; 630 also reduces to 270, so 630
// is kept.
void ZANTextTransitionEffectControl::ApplyProperties(ZANTextTransitionEffect& effect,
                                                     MJEditor::MJCommand* command)
{
    MJAutoPtr2<P> properties(new P(effect.GetProperties()));
    if (HasWindow())
    {
        int type = 0, direction = 0;
        {
            MJDataExchange exchange(*GetWnd(), true);
            exchange.Radio(ms_type_ids[0], type);
            exchange.Radio(ms_direction_ids[0], direction);
        }
        // With no button checked the position may lie outside the group. Both are brought into
        // range first, as the direction indexes ms_directions.
        if (type < 0 || type >= static_cast<int>(std::size(ms_type_ids)))
            type = 0;
        if (direction < 0 || direction >= 4)
            direction = 0;
        // Replaces the whole flag word: Scroll (2) with Hide (0x10) gives 0x12, and bits outside
        // type and direction are dropped.
        properties->m_flags = type | ms_directions[direction];
        // An angle the dial shows as it was stays as stored (beyond 0 to
        // 359 too).
        if (m_angle && StoredFromDial(m_angle->GetAngle()) !=
                           MJAngleControl2::ReduceAngle(properties->m_angle))
            properties->m_angle = StoredFromDial(m_angle->GetAngle());
        m_band.Read(*properties);
    }
    effect.SetProperties(properties, command);
}
