#pragma once
// The "Block Settings" field of the block text effects' panels: a dialog
// combo whose popup edits how the text is divided (letters, words, lines),
// the order the blocks run in (forward, backward, random) and whether they
// run in groups ("Show alternate text together", with the number of
// groups). Every choice in the popup is a change the panel previews at once
// (code 100); typing the factor only tells that a value is being changed
// (code 101). Escape puts back the settings the popup opened with.

#include "basic-effects/effects/ZANTextBlockEffect.h"
#include "controls/MJDialogCombo.h"

class ZANTextBlockSettingsCombo : public MJDialogCombo
{
public:
    static constexpr unsigned ms_popup_template_id = 3008;
    static constexpr unsigned ms_face_bitmap_id = 3010;
    static constexpr unsigned ms_alternate_id = 3029;
    // "Forward", "Backward", "Random".
    static constexpr unsigned ms_order_ids[] = {3030, 3031, 3032};
    // "Letters", "Words", "Lines".
    static constexpr unsigned ms_division_ids[] = {3033, 3034, 3037};
    static constexpr unsigned ms_factor_label_id = 3035;
    static constexpr unsigned ms_factor_id = 3036;

    ZANTextBlockSettingsCombo();
    ~ZANTextBlockSettingsCombo() override;

    // Makes the combo in place of the dialog's placeholder control of that
    // id (the placeholder is destroyed); false when there is none.
    bool CreateOverPlaceholder(MJWnd& dialog, unsigned id);

    const ZANTextBlockSettings& GetSettings() const { return m_settings; }
    void SetSettings(const ZANTextBlockSettings& settings);

protected:
    std::unique_ptr<MJDialogComboPopup> CreatePopup() override;
    void PopupOpening() override;
    bool RestoreValue() override;
    // The picture at the left, the drop button at the right, no text.
    void CalculateRects(const MJDrawRect& client, MJDrawRect& image, MJDrawRect& button,
                        MJDrawRect& text) override;

private:
    friend class ZANTextBlockSettingsComboPopup;
    // From the popup: the settings its controls show.
    void PopupStored(const ZANTextBlockSettings& settings, int code);

    ZANTextBlockSettings m_settings;
    ZANTextBlockSettings m_openedWith;
};
