/*
 * Lays out, creates, fills and reads the row of controls that block text panels share. The labels,
 * the seed box and a placeholder come from the dialog template through AddTemplateRows; Create
 * then adds the slider and the settings combo to the finished dialog, at the same x and y. Show
 * and Read carry values between these controls and a record, and skip whatever is not there.
 */
#include "basic-effects/effects/ZANTextBlockBand.h"

#include "basic-effects/effects/ZANTextBlockEffect.h"
#include "basic-effects/effects/ZANTextBlockSettingsCombo.h"
#include "controls/MJCustomSliderCtrl.h"
#include "controls/MJIntegerEditBox.h"
#include "platform/controls/MJControlClasses.h"

#include <cstdint>
#include <utility>

namespace
{
// Shared by the four text labels, which are never looked up by id.
constexpr unsigned LabelId = 0xFFFF;
// The overlap slider, from the band's top-left corner.
constexpr int SliderX = 0, SliderY = 9, SliderWidth = 120, SliderHeight = 15;
} // namespace

ZANTextBlockBand::ZANTextBlockBand() = default;

ZANTextBlockBand::~ZANTextBlockBand() = default;

void ZANTextBlockBand::AddTemplateRows(std::vector<MJDialogControl>& controls, int x, int y)
{
    // The classes must be registered before a dialog is made from these rows, since a template
    // names its controls by class.
    MJRegisterControlClasses();
    MJIntegerEditBox::RegisterControlClass();
    constexpr std::uint32_t Shown = MJWS::Visible;
    const MJDialogControl rows[] = {
        {"Static", "Overlap:", LabelId, Shown, 0, 0, 40, 8},
        {"Static", "Separate", LabelId, Shown, 0, 25, 40, 8},
        {"Static", "Together", LabelId, Shown, 57, 25, 40, 8},
        {"Static", "Block Settings", ms_block_settings_id, Shown | MJWS::Border, 133, 8, 38, 16},
        {"Static", "Random Seed:", LabelId, Shown, 205, 0, 50, 8},
        {MJIntegerEditBox::ClassName, "", ms_seed_id, MJWS::Visible | MJWS::TabStop | MJWS::Border,
         205, 9, 48, 14},
    };
    for (MJDialogControl row : rows)
    {
        // Each row is copied and then shifted: with the band at 7, 100 the seed box at 205, 9
        // lands at 212, 109.
        row.x += x;
        row.y += y;
        controls.push_back(std::move(row));
    }
}

void ZANTextBlockBand::Create(MJDialogWnd& dialog, int x, int y)
{
    // A repeated call first drops the earlier controls, so that no two share an id in the dialog.
    Destroy();
    m_dialog = &dialog;
    MJDrawRect rect(x + SliderX, y + SliderY, x + SliderX + SliderWidth,
                    y + SliderY + SliderHeight);
    // Converts dialog units to pixels, as the slider is made directly and not from the template.
    // For x 7, y 100 the rectangle before conversion is 7, 109 to 127, 124.
    dialog.MapDialogRect(rect);
    m_overlap = std::make_unique<MJCustomSliderCtrl>(6, 6);
    m_overlap->Create(rect, &dialog, ms_overlap_id);
    m_overlap->SetRange(0, 100, false);
    m_blockSettings = std::make_unique<ZANTextBlockSettingsCombo>();
    m_blockSettings->CreateOverPlaceholder(dialog, ms_block_settings_id);
    if (MJIntegerEditBox* box = GetSeedBox())
    {
        box->CreateSpinButton(ZANTextBlockEffectProperties::ms_seed_minimum,
                              ZANTextBlockEffectProperties::ms_seed_maximum, false);
        box->SetKillFocusOnSpinEnd(true);
        box->SetShowValueTakenOnKillFocus(true);
    }
}

void ZANTextBlockBand::Destroy()
{
    // The seed box is not released here, as it came with the template. With m_dialog null
    // GetSeedBox finds nothing, so Show and Read do nothing until the next Create.
    m_blockSettings.reset();
    m_overlap.reset();
    m_dialog = nullptr;
}

MJIntegerEditBox* ZANTextBlockBand::GetSeedBox() const
{
    return m_dialog != nullptr ? dynamic_cast<MJIntegerEditBox*>(m_dialog->GetDlgItem(ms_seed_id))
                               : nullptr;
}

void ZANTextBlockBand::Show(const ZANTextBlockEffectProperties& properties) const
{
    if (m_overlap)
        m_overlap->SetPos(properties.m_overlap, true);
    if (m_blockSettings)
        m_blockSettings->SetSettings(properties.m_blockSettings);
    if (MJIntegerEditBox* box = GetSeedBox())
        box->SetValue(properties.m_seed, true);
}

void ZANTextBlockBand::Read(ZANTextBlockEffectProperties& properties) const
{
    // Values are taken as the controls report them; no range is checked here.
    if (m_overlap)
        properties.m_overlap = m_overlap->GetPos();
    if (m_blockSettings)
        properties.m_blockSettings = m_blockSettings->GetSettings();
    if (MJIntegerEditBox* box = GetSeedBox())
        properties.m_seed = box->GetValue();
}
