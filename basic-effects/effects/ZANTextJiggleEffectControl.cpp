/*
 * Builds the settings panel of the jiggling text effect and carries values between its controls
 * and the effect's properties. The constructor registers the dialog template, and OnInitPanel adds
 * the size and speed sliders and the band of common block settings to the live dialog before
 * showing the effect's values. UpdateFromEffect fills the controls, and ApplyProperties reads them
 * into a copy of the properties that goes to the effect with the command. A single table pairs
 * check boxes with flags for both directions, and m_band handles the common settings.
 */
#include "basic-effects/effects/ZANTextJiggleEffectControl.h"

#include "basic-effects/effects/ZANBasicEffectsModule.h"
#include "basic-effects/effects/ZANTextJiggleEffect.h"
#include "controls/MJCustomSliderCtrl.h"
#include "platform/controls/MJButtonMessages.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/gui/MJDataExchange.h"
#include "platform/gui/MJDialog.h"

#include <utility>

namespace
{
using Panel = ZANTextJiggleEffectControl;
using P = ZANTextJiggleEffectProperties;
constexpr unsigned LabelId = 0xFFFF;
constexpr int SliderX = 0, SizeY = 10, SpeedY = 38, SliderWidth = 120, SliderHeight = 15;
// Used both for the band's template rows and for creating its controls in OnInitPanel; the two
// have to agree for the band to line up.
constexpr int BandX = 0, BandY = 135;

// The check boxes and the flag each one sets.
struct FlagBox
{
    unsigned id;
    int flag;
};
// UpdateFromEffect and ApplyProperties both walk this table, so a new flag needs a row here and a
// check box in the template, but no change to either method.
constexpr FlagBox ms_flag_boxes[] = {
    {Panel::ms_moving_id, P::ms_moving},           {Panel::ms_stretching_id, P::ms_stretching},
    {Panel::ms_rotating_id, P::ms_rotating},       {Panel::ms_loop_id, P::ms_loop},
    {Panel::ms_end_at_rest_id, P::ms_end_at_rest},
};

void RegisterResources()
{
    // The static local makes the registration happen once, however many panels are constructed.
    static const bool registered = []
    {
        MJRegisterControlClasses();
        constexpr std::uint32_t Shown = MJWS::Visible;
        // Group and TabStop together make each check box a stop of its own for the Tab key, not
        // one of a set walked with the arrow keys.
        constexpr std::uint32_t Check =
            MJWS::Visible | MJWS::Group | MJWS::TabStop | MJBS::AutoCheckBox;
        MJDialogResource page{Panel::ms_template_id,
                              "Jiggle",
                              MJWS::Child | MJWS::Visible | MJDS::SetFont,
                              0,
                              0,
                              260,
                              170,
                              "MS Sans Serif",
                              8};
        page.controls = {
            {"Static", "Jiggle Size:", LabelId, Shown | MJWS::Group, 0, 0, 60, 8},
            {"Static", "Jiggle Speed:", LabelId, Shown, 0, 28, 60, 8},
            {"Button", "Make effect loop smoothly", Panel::ms_loop_id, Check, 0, 60, 99, 10},
            {"Button", "Make text end in its original position", Panel::ms_end_at_rest_id, Check, 0,
             74, 127, 10},
            {"Button", "Jiggle Text By", LabelId, Shown | MJBS::GroupBox | MJWS::Group, 133, 3, 88,
             58},
            {"Button", "Moving", Panel::ms_moving_id, Check, 140, 17, 70, 10},
            {"Button", "Stretching", Panel::ms_stretching_id, Check, 140, 31, 70, 10},
            {"Button", "Rotating", Panel::ms_rotating_id, Check, 140, 45, 70, 10},
        };
        // The band adds its own rows to the page, so this must happen before the page is
        // registered.
        ZANTextBlockBand::AddTemplateRows(page.controls, BandX, BandY);
        MJAddDialogResource(ZANGetBasicEffectsModule(), page);
        return true;
    }();
    (void)registered;
}
} // namespace

ZANTextJiggleEffectControl::ZANTextJiggleEffectControl() : ZANEffectPanelOf(ms_template_id)
{
    RegisterResources();
}

ZANTextJiggleEffectControl::~ZANTextJiggleEffectControl()
{
    // Runs while the sliders and the band are still alive, as members are destroyed only after the
    // destructor's body.
    DestroyPanel();
}

MJCustomSliderCtrl* ZANTextJiggleEffectControl::GetSlider(unsigned id) const
{
    switch (id)
    {
    case ms_size_id:
        return m_size.get();
    case ms_speed_id:
        return m_speed.get();
    case ms_overlap_id:
        // The overlap slider belongs to the band, so it is asked for there. The other two sliders
        // are null until OnInitPanel has run.
        return m_band.GetOverlapSlider();
    default:
        return nullptr;
    }
}

void ZANTextJiggleEffectControl::OnInitPanel()
{
    auto make = [&](std::unique_ptr<MJCustomSliderCtrl>& slider, unsigned id, int y)
    {
        // Positions are in dialog units until MapDialogRect converts them: the size slider covers
        // 0, 10 to 120, 25 before the conversion.
        MJDrawRect rect(SliderX, y, SliderX + SliderWidth, y + SliderHeight);
        GetDialog()->MapDialogRect(rect);
        slider = std::make_unique<MJCustomSliderCtrl>(6, 6);
        slider->Create(rect, GetDialog(), id);
        slider->SetRange(0, 100, false);
    };
    make(m_size, ms_size_id, SizeY);
    make(m_speed, ms_speed_id, SpeedY);
    m_band.Create(*GetDialog(), BandX, BandY);
    // Left to the end, since a slider that does not exist yet would be passed over and one without
    // its range could not be placed properly.
    UpdateFromEffect();
}

void ZANTextJiggleEffectControl::UpdateFromEffect()
{
    // Without an effect there is nothing to show, and without a window there is nowhere to show
    // it.
    if (!m_effect || !HasWindow())
        return;
    const P& properties = m_effect->GetProperties();
    // Putting back the earlier value instead of false keeps the flag raised when this call is
    // nested in another update.
    const bool updating = m_updating;
    m_updating = true;
    {
        MJDataExchange exchange(*GetWnd(), false);
        for (const FlagBox& box : ms_flag_boxes)
        {
            // The flag is reduced to 0 or 1 first, because the masked value itself can be larger,
            // 0x10 for ending at rest.
            int checked = (properties.m_flags & box.flag) ? 1 : 0;
            exchange.Check(box.id, checked);
        }
    }
    if (m_size)
        m_size->SetPos(properties.m_size, true);
    if (m_speed)
        m_speed->SetPos(properties.m_speed, true);
    m_band.Show(properties);
    m_updating = updating;
}

void ZANTextJiggleEffectControl::ApplyProperties(ZANTextJiggleEffect& effect,
                                                 MJEditor::MJCommand* command)
{
    // The copy carries over whatever the controls do not supply; with no window it reaches the
    // effect unchanged.
    MJAutoPtr2<P> properties(new P(effect.GetProperties()));
    if (HasWindow())
    {
        // The flags are built up from zero, so a cleared box removes its flag: moving and looping
        // checked give 0x09, whatever was set before.
        int flags = 0;
        {
            MJDataExchange exchange(*GetWnd(), true);
            for (const FlagBox& box : ms_flag_boxes)
            {
                int checked = 0;
                exchange.Check(box.id, checked);
                if (checked)
                    flags |= box.flag;
            }
        }
        properties->m_flags = flags;
        if (m_size)
            properties->m_size = m_size->GetPos();
        if (m_speed)
            properties->m_speed = m_speed->GetPos();
        // Writes the common block settings into the same copy, so that they reach the effect in
        // the one SetProperties call together with the jiggle's own.
        m_band.Read(*properties);
    }
    effect.SetProperties(properties, command);
}
