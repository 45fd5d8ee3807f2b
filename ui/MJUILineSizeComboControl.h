#pragma once
// The line-size combo: a list of line widths, each drawn as a line of its
// width with its number beside it.

#include <vector>

#include "platform/draw/MJDrawTypes.h"
#include "ui/MJUIElementComboControl.h"

// The line-size combo's window. Each item holds a record of its own, freed
// when the item goes.
class MJUILineSizeComboControlCombo : public MJUIElementComboControlCombo
{
public:
    struct ItemRecord
    {
        double size = 0.0;
        MJColour colour = 0; // the line's colour when the item is not selected
    };

    static constexpr int ItemHeight = 16;

    explicit MJUILineSizeComboControlCombo(MJUIElementComboControl& element);
    // Ends the window while this class still frees the items' records.
    ~MJUILineSizeComboControlCombo() override;

    // Appends an item for the size, in the window-text colour; with an
    // index, puts it there instead.
    int AddSize(double size, int index = -1);
    // The record of an item; null for none (an index outside the list).
    const ItemRecord* GetItemRecord(int index) const;
    // The width of the widest label added so far.
    int GetWidestLabel() const { return m_widestLabel; }
    // A size as its label shows it ("%g", always with a decimal point).
    static std::string FormatSize(double size);

protected:
    void DrawItem(MJDrawItemStruct& item) override;
    void MeasureItem(MJMeasureItemStruct& item) override;
    void DeleteItem(MJDeleteItemStruct& item) override;

private:
    int m_widestLabel = 0;
};

class MJUILineSizeComboControl : public MJUIElementComboControl
{
public:
    // Child, visible, a list with a scroll bar, a drop-down list drawn by its
    // owner, without strings.
    static constexpr std::uint32_t LineComboStyle =
        MJWS::Child | MJWS::Visible | MJWS::VScroll | MJCBS::DropDownList | MJCBS::OwnerDrawFixed;
    // The window's size, whatever the combo size says.
    static constexpr MJDrawSize LineComboSize{80, 300};

    MJUILineSizeComboControl();
    MJUILineSizeComboControl(const MJOSGUID& source, int id, const MJString& category,
                             const MJString& name);
    // Copies the sizes too, so that a toolbar's copy lists them.
    MJUILineSizeComboControl(const MJUILineSizeComboControl& other) = default;

    void CreateCopy(MJAutoPtr2<MJUIElement>& copy) const override;
    // A list of the sizes added so far.
    void CreateControlWindow(MJWnd* parent, int height, int id) override;

    // Appends the size, and its item when the window exists.
    void AddSize(double size);
    // The selected item's size; 0.0 with no window or no selection.
    double GetSelectedSize() const;
    // Selects the first item of exactly that size; with none, clears the
    // selection. Nothing without a window.
    void SetSelectedSize(double size);
    // Selects the item of that size, first putting one into the list, in
    // order of size, when none has it: a width that is not one of the
    // usual ones still shows.
    void ShowSize(double size);

private:
    MJUILineSizeComboControlCombo* GetLineCombo() const;

    std::vector<double> m_sizes;
};
