#pragma once
// The drop-down beside a swarm setting's value box: it shows the setting's
// random variation and opens a small popup with a slider for it (and, when
// asked, for the amplitude and the period). The popup writes into the
// combo's record as the user drags and tells the panel: code 100 when a
// value is committed, 101 while the thumb is dragged; Escape puts back the
// record the popup opened with.

#include "basic-effects/morph/MorphSettingsCombo.h"
#include "basic-effects/swarm/ValueWithVariation.h"

#include <memory>

class MJCustomSliderCtrl;

class ZANMorvelinVariableQuantityCombo : public MorphSettingsCombo<ValueWithVariation, 3004>
{
public:
    static constexpr unsigned ms_template_id = 3002;
    static constexpr unsigned ms_image_id = 3004;
    // Bits of the shown sliders.
    static constexpr int ms_show_variation = 1;
    static constexpr int ms_show_amplitude = 2;
    static constexpr int ms_show_period = 4;

    ZANMorvelinVariableQuantityCombo();
    ~ZANMorvelinVariableQuantityCombo() override;

    // Makes the combo in place of the dialog's placeholder control of that
    // id (the placeholder is destroyed); false when there is none.
    bool CreateOverPlaceholder(MJWnd& dialog, unsigned id);
    // A combo made over the placeholder of that id, its variation at most
    // maxVariation (the amplitude and the period at their defaults).
    static std::unique_ptr<ZANMorvelinVariableQuantityCombo> MakeOver(MJWnd& dialog, unsigned id,
                                                                      int maxVariation);

    // Takes the record, repainting only when it differs.
    void SetValue(const ValueWithVariation& value);
    // The record itself, which the panel reads before it commits.
    ValueWithVariation& GetValue() { return m_settings; }
    // The setting the panel commits: the combo's record with the value of
    // the box beside it, which the record keeps. Without a combo, the stored
    // setting with that value.
    static ValueWithVariation Take(ZANMorvelinVariableQuantityCombo* combo,
                                   ValueWithVariation stored, int value);

    void SetShownSliders(int shown) { m_shownSliders = shown; }
    int GetShownSliders() const { return m_shownSliders; }
    void SetMaxima(int variation, int amplitude, int period);
    int GetMaxVariation() const { return m_maxVariation; }
    int GetMaxAmplitude() const { return m_maxAmplitude; }
    int GetMaxPeriod() const { return m_maxPeriod; }

    // The field's text: " %d" of the variation, then on a line of its own the
    // amplitude and the period as far as they are shown.
    static std::string FormatText(const ValueWithVariation& value, int shownSliders);

protected:
    std::unique_ptr<MJDialogComboPopup> CreatePopup() override;
    void CalculateRects(const MJDrawRect& client, MJDrawRect& image, MJDrawRect& button,
                        MJDrawRect& text) override;
    void DrawContents(MJDC& dc, const MJDrawRect& image, const MJDrawRect& text) override;

private:
    int m_shownSliders = ms_show_variation;
    int m_maxVariation = 100;
    int m_maxAmplitude = 100;
    int m_maxPeriod = 100000;
};

class ZANMorvelinVariableQuantityComboPopup
    : public MorphSettingsComboPopup<ZANMorvelinVariableQuantityCombo>
{
public:
    static constexpr unsigned ms_variation_id = 3064;
    static constexpr unsigned ms_amplitude_id = 1092;
    static constexpr unsigned ms_period_id = 1093;

    explicit ZANMorvelinVariableQuantityComboPopup(ZANMorvelinVariableQuantityCombo* combo);
    ~ZANMorvelinVariableQuantityComboPopup() override;

    MJCustomSliderCtrl* GetVariationSlider() const { return m_variation.get(); }

protected:
    bool OnInitDialog() override;
    void OnHScroll(unsigned request, int position, MJWindowHandle scrollBar) override;
    void Store() override;

private:
    std::unique_ptr<MJCustomSliderCtrl> m_variation;
    std::unique_ptr<MJCustomSliderCtrl> m_period;
    std::unique_ptr<MJCustomSliderCtrl> m_amplitude;
};
