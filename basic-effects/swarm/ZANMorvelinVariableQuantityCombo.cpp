/*
 * Draws the variation field and runs the popup whose sliders edit it. The combo owns the record:
 * the popup fills its sliders from it when it opens, and Store hands the changed values back
 * through SetValue, which repaints the field. Take then joins that record with the number from the
 * box beside the combo. The picture and the popup's template have to be registered before a popup
 * is made, which both the constructor and CreatePopup see to.
 */
#include "basic-effects/swarm/ZANMorvelinVariableQuantityCombo.h"

#include "controls/MJCustomSliderCtrl.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/controls/MJTrackBarMessages.h"
#include "platform/draw/MJDC.h"
#include "platform/draw/MJFont.h"
#include "platform/draw/MJSystemTables.h"

#include <algorithm>
#include <cstdio>

namespace
{
using Combo = ZANMorvelinVariableQuantityCombo;
using Popup = ZANMorvelinVariableQuantityComboPopup;

constexpr unsigned LabelId = 0xFFFF;
constexpr int FaceWidth = 26;
constexpr int FaceHeight = 16;
// Two pixels wider than the face, which DrawContents centres with one pixel free on either side.
constexpr int ImageWidth = 28;

// The sliders' rows of the popup, in dialog units.
constexpr MJDrawRect ms_rows[3] = {
    {54, 7, 54 + 125, 7 + 15}, {54, 26, 54 + 125, 26 + 15}, {54, 46, 54 + 125, 46 + 15}};

// A wave drawn between two limits: a value that wanders about its middle.
MJBitmap VariationImage()
{
    MJBitmap image(FaceWidth, FaceHeight);
    image.Fill(MJRGB(192, 192, 192));
    for (int x = 2; x < FaceWidth - 2; ++x)
    {
        image.SetPixel(x, 2, MJRGB(128, 128, 128));
        image.SetPixel(x, FaceHeight - 3, MJRGB(128, 128, 128));
    }
    // Offsets from the middle row, repeated every eight pixels. They reach 3 at most, so the wave
    // stays in rows 5 to 11, between the limit lines in rows 2 and 13.
    const int wave[] = {0, 2, 3, 2, 0, -2, -3, -2};
    for (int x = 2; x < FaceWidth - 2; ++x)
        image.SetPixel(x, FaceHeight / 2 + wave[x % 8], MJRGB(0, 0, 128));
    return image;
}

void RegisterResources()
{
    // The static's initialiser runs once per process, however many combos are made. The template
    // holds just the labels, each three units below the top of its row in ms_rows; OnInitDialog
    // adds the sliders.
    static const bool registered = []
    {
        MJRegisterControlClasses();
        constexpr std::uint32_t Shown = MJWS::Visible;
        MorphAddComboResources(Combo::ms_image_id, VariationImage(), Combo::ms_template_id, 186, 68,
                               {
                                   {"Static", "Variation", LabelId, Shown, 7, 10, 28, 8},
                                   {"Static", "Amplitude", LabelId, Shown, 7, 29, 41, 8},
                                   {"Static", "Period", LabelId, Shown, 7, 49, 28, 8},
                               });
        return true;
    }();
    (void)registered;
}
} // namespace

ZANMorvelinVariableQuantityCombo::ZANMorvelinVariableQuantityCombo()
{
    RegisterResources();
}

ZANMorvelinVariableQuantityCombo::~ZANMorvelinVariableQuantityCombo() = default;

bool ZANMorvelinVariableQuantityCombo::CreateOverPlaceholder(MJWnd& dialog, unsigned id)
{
    MJWnd* placeholder = dialog.GetDlgItem(id);
    if (placeholder == nullptr)
        return false;
    // The rectangle has to be taken before the placeholder is destroyed. The combo also takes over
    // its id, so the dialog finds the combo under that id afterwards.
    const MJDrawRect rect = dialog.ScreenToClient(placeholder->GetWindowRect());
    placeholder->DestroyWindow();
    return Create(rect, &dialog, id);
}

std::unique_ptr<ZANMorvelinVariableQuantityCombo>
ZANMorvelinVariableQuantityCombo::MakeOver(MJWnd& dialog, unsigned id, int maxVariation)
{
    auto combo = std::make_unique<ZANMorvelinVariableQuantityCombo>();
    combo->SetMaxima(maxVariation, ValueWithVariation::ms_max_amplitude,
                     ValueWithVariation::ms_max_period);
    // The result is not passed on: without a placeholder the caller still gets a combo that holds
    // a record but has no window.
    combo->CreateOverPlaceholder(dialog, id);
    return combo;
}

ValueWithVariation ZANMorvelinVariableQuantityCombo::Take(ZANMorvelinVariableQuantityCombo* combo,
                                                          ValueWithVariation stored, int value)
{
    if (combo != nullptr)
    {
        // The number is written into the combo's own record too, so a later Store, which copies
        // that record, carries it along. With a box of 8 and a combo variation of 30, the result
        // has value 8 and variation 30 whatever was stored. No repaint is needed, since FormatText
        // does not show the value.
        combo->m_settings.m_value = value;
        stored = combo->m_settings;
    }
    stored.m_value = value;
    return stored;
}

void ZANMorvelinVariableQuantityCombo::SetValue(const ValueWithVariation& value)
{
    if (value == m_settings)
        return;
    m_settings = value;
    // A combo without a window keeps the record and has nothing to repaint.
    if (IsWindow())
        Invalidate(false);
}

void ZANMorvelinVariableQuantityCombo::SetMaxima(int variation, int amplitude, int period)
{
    // The popup reads the maxima as it opens, so a change does not reach sliders already on
    // screen.
    m_maxVariation = variation;
    m_maxAmplitude = amplitude;
    m_maxPeriod = period;
}

std::string ZANMorvelinVariableQuantityCombo::FormatText(const ValueWithVariation& value,
                                                         int shownSliders)
{
    std::string text;
    char part[64];
    if (shownSliders & ms_show_variation)
    {
        std::snprintf(part, sizeof part, " %d", value.m_variation);
        text += part;
    }
    const int second = shownSliders & (ms_show_amplitude | ms_show_period);
    // Leaves before the last line, which would otherwise append the variation in part a second
    // time.
    if (second == 0)
        return text;
    if (!text.empty())
        text += '\n';
    // The period is shown in thousands with one decimal, cut and not rounded: 2570 gives 2.5. With
    // all three shown, variation 30 and amplitude 40 read " 30", then " 40 2.5" on the second
    // line.
    const int whole = value.m_period / 1000;
    const int tenth = (value.m_period % 1000) / 100;
    if (second == ms_show_amplitude)
        std::snprintf(part, sizeof part, " %d", value.m_amplitude);
    else if (second == ms_show_period)
        std::snprintf(part, sizeof part, " %d.%d", whole, tenth);
    else
        std::snprintf(part, sizeof part, " %d %d.%d", value.m_amplitude, whole, tenth);
    return text + part;
}

std::unique_ptr<MJDialogComboPopup> ZANMorvelinVariableQuantityCombo::CreatePopup()
{
    RegisterResources();
    return std::make_unique<ZANMorvelinVariableQuantityComboPopup>(this);
}

void ZANMorvelinVariableQuantityCombo::CalculateRects(const MJDrawRect& client, MJDrawRect& image,
                                                      MJDrawRect& button, MJDrawRect& text)
{
    const int width = MJGetSystemMetric(MJSysMetric::CxVScroll);
    image = MJDrawRect(client.left, client.top, client.left + ImageWidth, client.bottom);
    // The max stops the button from covering the picture in a narrow field. With a button width of
    // 17, a field of 100 gives the text 28 to 83, while a field of 40 puts the button at 28 to 40
    // and leaves the text no width.
    button = MJDrawRect(std::max(image.right, client.right - width), client.top, client.right,
                        client.bottom);
    text = MJDrawRect(image.right, client.top, button.left, client.bottom);
}

void ZANMorvelinVariableQuantityCombo::DrawContents(MJDC& dc, const MJDrawRect& image,
                                                    const MJDrawRect& text)
{
    // The picture, centred in its part of the field.
    const MJDrawRect face(image.left + (image.Width() - FaceWidth) / 2,
                          image.top + (image.Height() - FaceHeight) / 2,
                          image.left + (image.Width() + FaceWidth) / 2,
                          image.top + (image.Height() + FaceHeight) / 2);
    // The base gets an empty text rectangle, as the text part is drawn below.
    MJDialogCombo::DrawContents(dc, face, MJDrawRect(text.left, text.top, text.left, text.top));
    MJDrawRect r(text.left + 1, text.top + 1, text.right - 1, text.bottom - 1);
    // Too narrow for a frame. Leaving here is fine for the device context, as no font has been
    // selected yet.
    if (r.Width() <= 0 || r.Height() <= 0)
        return;
    dc.Draw3dRect(r, MJGetSysColour(MJSysColour::BtnShadow),
                  MJGetSysColour(MJSysColour::BtnHighlight));
    // Shrinks by the frame's one pixel so that the fill does not paint over it.
    r = MJDrawRect(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1);
    const MJFont font = dc.SelectFont(MJFont::DefaultGui());
    dc.SetTextColour(
        MJGetSysColour(IsWindowEnabled() ? MJSysColour::WindowText : MJSysColour::GrayText));
    dc.SetBkColour(MJGetSysColour(MJSysColour::BtnFace));
    dc.FillSolidRect(r, MJGetSysColour(MJSysColour::BtnFace));
    dc.DrawText(FormatText(m_settings, m_shownSliders), r, 0);
    dc.SelectFont(font);
}

ZANMorvelinVariableQuantityComboPopup::ZANMorvelinVariableQuantityComboPopup(
    ZANMorvelinVariableQuantityCombo* combo)
    : MorphSettingsComboPopup(combo, &combo->GetValue(), Combo::ms_template_id)
{
}

ZANMorvelinVariableQuantityComboPopup::~ZANMorvelinVariableQuantityComboPopup()
{
    // The window goes while the slider objects, whose windows are its children, still exist; they
    // are members and are destroyed after this body.
    if (IsWindow())
        DestroyWindow();
}

bool ZANMorvelinVariableQuantityComboPopup::OnInitDialog()
{
    const bool result = MorphSettingsComboPopup::OnInitDialog();
    const int shown = m_settingsCombo->GetShownSliders();
    // Ties each slider member to its id, its bit and its limits so that one loop can make all
    // three. The order of the entries is the order of the rows.
    const struct
    {
        std::unique_ptr<MJCustomSliderCtrl>& slider;
        unsigned id;
        int bit, highest, value;
    } sliders[] = {
        {m_variation, ms_variation_id, Combo::ms_show_variation, m_settingsCombo->GetMaxVariation(),
         m_settings->m_variation},
        {m_amplitude, ms_amplitude_id, Combo::ms_show_amplitude, m_settingsCombo->GetMaxAmplitude(),
         m_settings->m_amplitude},
        {m_period, ms_period_id, Combo::ms_show_period, m_settingsCombo->GetMaxPeriod(),
         m_settings->m_period},
    };
    // The shown sliders take the rows from the top; the popup ends below the
    // last of them.
    int row = 0;
    for (const auto& s : sliders)
    {
        const bool show = (shown & s.bit) != 0;
        // A hidden slider is made as well, parked on the first row, because Store reads all three
        // and has to find the stored value in it.
        MJDrawRect rect = ms_rows[show ? row : 0];
        MapDialogRect(rect);
        s.slider = std::make_unique<MJCustomSliderCtrl>(0, 0);
        s.slider->SetStyle(6);
        s.slider->Create(rect, this, s.id);
        // The range comes before the position, since a track bar keeps its position within its
        // range.
        s.slider->SetRange(0, s.highest, true);
        s.slider->SetPos(s.value, true);
        s.slider->ShowWindow(show ? MJShow::Show : MJShow::Hide);
        if (show)
            ++row;
    }
    MJDrawRect last = ms_rows[2];
    MapDialogRect(last);
    // With no slider shown the popup keeps the height of one row. Two shown rows end at 41 units
    // against 61 for the third, so the window loses the pixels of 20 units; both rectangles are
    // mapped first because the window is measured in pixels.
    MJDrawRect kept = ms_rows[std::max(row, 1) - 1];
    MapDialogRect(kept);
    MJDrawRect window = GetWindowRect();
    window.bottom -= last.bottom - kept.bottom;
    MoveWindow(window, true);
    return result;
}

void ZANMorvelinVariableQuantityComboPopup::Store()
{
    // Starts from the current record so that the value, which has no slider, is kept. A slider not
    // yet made leaves its field unchanged.
    ValueWithVariation value = *m_settings;
    if (m_variation)
        value.m_variation = m_variation->GetPos();
    if (m_period)
        value.m_period = m_period->GetPos();
    if (m_amplitude)
        value.m_amplitude = m_amplitude->GetPos();
    m_settingsCombo->SetValue(value);
}

void ZANMorvelinVariableQuantityComboPopup::OnHScroll(unsigned request, int, MJWindowHandle)
{
    // Tested first because the code for dragging is itself below EndTrack. Keys, clicks beside the
    // thumb and the end of a drag fall to the second branch and count as a choice.
    if (request == MJTBC::ThumbTrack)
        StoreAndNotify(MJDialogCombo::NotifyChanging);
    else if (request <= MJTBC::EndTrack)
        StoreAndNotify(MJDialogCombo::NotifyChosen);
}
