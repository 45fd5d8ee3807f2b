#pragma once
// The font combo: a sorted list of the scalable font families, each drawn
// in its own face.

#include <vector>

#include "platform/draw/MJFont.h"
#include "ui/MJUIElementComboControl.h"

// The font combo's window. Each item's data is the character set of its face.
class MJUIFontComboControlCombo : public MJUIElementComboControlCombo
{
public:
    static constexpr int ItemHeight = 16;
    // The sample shown after the name of a face of another character set.
    static constexpr const char* Sample = "AaBbCc12345";

    explicit MJUIFontComboControlCombo(MJUIElementComboControl& element);

    // Lists the scalable families of the list given, each name once with
    // the character set it came with first.
    void AddFontFamilies(const std::vector<MJFontFamily>& families);

protected:
    void DrawItem(MJDrawItemStruct& item) override;
    void MeasureItem(MJMeasureItemStruct& item) override;
};

class MJUIFontComboControl : public MJUIElementComboControl
{
public:
    // Child, visible, a list with a scroll bar, a drop-down list drawn by its
    // owner with strings, sorted.
    static constexpr std::uint32_t FontComboStyle = MJWS::Child | MJWS::Visible | MJWS::VScroll |
                                                    MJCBS::DropDownList | MJCBS::OwnerDrawFixed |
                                                    MJCBS::Sort | MJCBS::HasStrings;

    MJUIFontComboControl() = default;
    MJUIFontComboControl(const MJOSGUID& source, int id, const MJString& category,
                         const MJString& name)
        : MJUIElementComboControl(source, id, category, name)
    {
    }
    MJUIFontComboControl(const MJUIFontComboControl& other) = default;

    void CreateCopy(MJAutoPtr2<MJUIElement>& copy) const override;
    // The list of every scalable family the program can draw.
    void CreateControlWindow(MJWnd* parent, int height, int id) override;

    // The selected face, or the empty text.
    MJString GetSelectedFont() const;
    // Selects the face of that name (ignoring case), adding the name to the
    // list when no face has it; the empty name selects nothing.
    void SetSelectedFont(const MJString& face);
};
