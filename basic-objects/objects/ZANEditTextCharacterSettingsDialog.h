#pragma once
// "Character Settings": which characters an edit text field embeds in the
// movie, per font of its text (face, bold, italic) or once for all fonts:
// every character of the font, or any of lower case, upper case, digits and
// punctuation, plus extra characters. OK stores the choice as one "Change Edit
// Text" step; Cancel changes nothing.

#include <vector>

#include "MJUTIL/MJAutoInterface2.h"
#include "basic-objects/objects/ZANEditTextObject.h"
#include "platform/gui/MJDialog.h"

class ZANEditTextCharacterSettingsDialog : public MJDialogWnd
{
public:
    static constexpr unsigned ms_template_id = 2011;
    static constexpr unsigned ms_all_id = 1259;
    static constexpr unsigned ms_lower_case_id = 1254;
    static constexpr unsigned ms_upper_case_id = 1255;
    static constexpr unsigned ms_numbers_id = 1256;
    static constexpr unsigned ms_punctuation_id = 1257;
    static constexpr unsigned ms_extras_label_id = 1033;
    static constexpr unsigned ms_extras_id = 1129;
    static constexpr unsigned ms_same_for_all_id = 1262;
    static constexpr unsigned ms_list_id = 1034;

    ZANEditTextCharacterSettingsDialog(ZANEditTextObject* object, MJWnd* parent);
    ~ZANEditTextCharacterSettingsDialog() override;

    // One entry per font of the text, ordered by face, then not bold before
    // bold, then not italic before italic; each a copy of the entry that rules
    // the font now, named after it.
    static std::vector<ZANEditTextCharacterSettings>
    BuildRows(const ZANEditTextObject& object, const ZANEditTextObjectProperties& properties);
    // The rows into the properties: one entry with an empty name (the first
    // row's settings, or the default without rows) when the same settings go
    // for all fonts, else one entry per row.
    static void StoreRows(ZANEditTextObjectProperties& properties,
                          const std::vector<ZANEditTextCharacterSettings>& rows, bool sameForAll);

    const std::vector<ZANEditTextCharacterSettings>& GetRows() const { return m_rows; }
    const ZANEditTextObjectProperties& GetWorkingCopy() const { return m_properties; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    std::intptr_t OnCommand(unsigned id, unsigned code, MJWindowHandle control) override;
    std::intptr_t OnNotify(unsigned id, MJNotifyHeader& header) override;

private:
    bool IsChecked(unsigned id);
    void SetChecked(unsigned id, bool checked);
    int GetSelectedRow();
    void LoadRow();
    void StoreCheckBoxes();
    void UpdateEnabled();
    void ShowRow(int index);

    MJAutoInterface2<ZANEditTextObject> m_object;
    ZANEditTextObjectProperties m_properties;
    std::vector<ZANEditTextCharacterSettings> m_rows;
    bool m_loading = false;
};
