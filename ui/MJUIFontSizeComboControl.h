#pragma once
// The font-size combo: an editable list of point sizes. An empty field shows
// a selection of mixed sizes.

#include "ui/MJUIElementComboControl.h"

class MJUIFontSizeComboControl : public MJUIElementComboControl
{
public:
    static constexpr MJDrawSize DefaultComboSize{40, 200};

    MJUIFontSizeComboControl();
    MJUIFontSizeComboControl(const MJOSGUID& source, int id, const MJString& category,
                             const MJString& name);
    MJUIFontSizeComboControl(const MJUIFontSizeComboControl& other) = default;

    void CreateCopy(MJAutoPtr2<MJUIElement>& copy) const override;
    // An editable combo holding the sizes 8 to 72.
    void CreateControlWindow(MJWnd* parent, int height, int id) override;

    // True when the field starts with a decimal number.
    bool IsFontSizeSet() const;
    // The number the field starts with (0 when none).
    int GetFontSize() const;
    // Show the size, or the empty text of mixed sizes; neither touches the
    // field while the user is typing in it.
    void SetFontSize(int size);
    void SetIndeterminantFontSize();

private:
    void SetSizeText(const MJString& text);
};
