/*
 * Offers line widths in an owner-drawn drop-down list, in two halves: an element that keeps the
 * plain list of sizes, and a window whose items each own a heap record. The element's list does
 * not depend on a window, so CreateControlWindow can fill a new one from it, while later additions
 * go to the list first and then to the window if there is one. The widest label is measured as
 * items are added, and DrawItem uses it to end the lines at a common column. Selection calls look
 * sizes up through the item records and do without an answer when no window exists.
 */
#include "ui/MJUILineSizeComboControl.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "controls/MJControlDraw.h"
#include "platform/draw/MJDC.h"
#include "platform/draw/MJFont.h"
#include "platform/draw/MJSystemTables.h"

namespace
{
// Item data of "no item" (the field with nothing selected).
constexpr std::uintptr_t NoItem = static_cast<std::uintptr_t>(-1);
// Room right of the widest label, and the label's distance from the right edge.
constexpr int LabelRoom = 6;
// The widest label starts LabelRoom - LabelMargin = 3 pixels right of where the lines end.
constexpr int LabelMargin = 3;
} // namespace

// ---------------------------------------------------------------------------
// The window

MJUILineSizeComboControlCombo::MJUILineSizeComboControlCombo(MJUIElementComboControl& element)
    : MJUIElementComboControlCombo(element)
{
}

MJUILineSizeComboControlCombo::~MJUILineSizeComboControlCombo()
{
    // Once this destructor body is done, virtual calls no longer reach this class's DeleteItem, so
    // the items have to go during it.
    if (IsWindow())
        DestroyWindow();
}

std::string MJUILineSizeComboControlCombo::FormatSize(double size)
{
    // As "%g" writes it, but with a point whatever the locale.
    char buffer[64];
    // Six significant digits without trailing zeros: 2.0 gives "2", 0.5 gives "0.5" and 1234567
    // gives "1.23457e+06". to_chars writes no terminating null, so the string is built up to the
    // end it returns.
    std::to_chars_result written =
        std::to_chars(buffer, buffer + sizeof buffer, size, std::chars_format::general, 6);
    return std::string(buffer, written.ptr);
}

int MJUILineSizeComboControlCombo::AddSize(double size, int at)
{
    // The pointer itself becomes the item's data. Once the insert succeeds the item owns the
    // record, and DeleteItem frees it.
    auto* record = new ItemRecord{size, MJGetSysColour(MJSysColour::WindowText)};
    int index = static_cast<int>(
        at < 0 ? SendMessage(MJCB::AddString, 0, reinterpret_cast<std::intptr_t>(record))
               : SendMessage(MJCB::InsertString, static_cast<std::uintptr_t>(at),
                             reinterpret_cast<std::intptr_t>(record)));
    // A negative answer means that no item took the record, so no DeleteItem will come for it.
    if (index < 0)
    {
        delete record;
        return index;
    }
    // Measured in the font DrawItem selects; with another one the label column would not fit its
    // text. The width only grows and is not measured again when an item goes.
    int width = MJUIElementComboControl::GetComboFont().GetTextExtent(FormatSize(size)).cx;
    if (width > m_widestLabel)
        m_widestLabel = width;
    return index;
}

const MJUILineSizeComboControlCombo::ItemRecord*
MJUILineSizeComboControlCombo::GetItemRecord(int index) const
{
    // Callers may pass GetCurSel's -1 for "no selection" straight in.
    if (index < 0 || index >= GetCount())
        return nullptr;
    auto data =
        static_cast<std::uintptr_t>(const_cast<MJUILineSizeComboControlCombo*>(this)->SendMessage(
            MJCB::GetItemData, static_cast<std::uintptr_t>(index)));
    if (data == NoItem)
        return nullptr;
    return reinterpret_cast<const ItemRecord*>(data);
}

void MJUILineSizeComboControlCombo::MeasureItem(MJMeasureItemStruct& item)
{
    item.itemHeight = ItemHeight;
}

void MJUILineSizeComboControlCombo::DeleteItem(MJDeleteItemStruct& item)
{
    // Neither zero nor NoItem is the address of a record.
    if (item.itemData != 0 && item.itemData != NoItem)
        delete reinterpret_cast<ItemRecord*>(item.itemData);
}

void MJUILineSizeComboControlCombo::DrawItem(MJDrawItemStruct& item)
{
    if (!item.dc)
        return;
    MJDC& dc = *item.dc;
    const MJDrawRect rect = item.rect;
    const bool selected = (item.itemState & MJOwnerDraw::Selected) != 0;
    MJColour back = MJGetSysColour(MJSysColour::Window);
    if (item.itemState & MJOwnerDraw::Disabled)
        back = MJGetSysColour(MJSysColour::BtnFace);
    else if (selected)
        back = MJGetSysColour(MJSysColour::Highlight);

    // This has to come before the cast below, since NoItem is not zero and would pass the null
    // test as a pointer.
    if (item.itemData == NoItem)
    {
        dc.FillSolidRect(rect, back);
        return;
    }
    const auto* record = reinterpret_cast<const ItemRecord*>(item.itemData);
    if (!record)
    {
        dc.FillSolidRect(rect, MJRGB(255, 0, 0));
        return;
    }
    const MJColour ink = selected ? MJGetSysColour(MJSysColour::HighlightText) : record->colour;

    // The line on the left, the label in a column on the right.
    MJDrawRect area = rect;
    // With a row 80 wide and a widest label of 20, the area ends at 54, the line runs from 3 to 54
    // and the label column from 54 to 80.
    area.right -= m_widestLabel + LabelRoom;
    MJDrawRect box(area.left + 3, area.top + 1, area.right, area.bottom - 1);
    MJDrawRect line = box;
    // In a row of 16 the box is 14 high. A size of 3 gives an offset of (14 - 3) / 2 = 5, so the
    // line runs from 6 to 9 below the row's top; a size of 14 or more fills the box.
    if (box.Height() > record->size)
    {
        const int height = static_cast<int>(record->size);
        line.top = box.top + (box.Height() - height) / 2;
        line.bottom = line.top + height;
    }
    MJControlDraw::DrawSolidRing(dc, area, line, back);
    dc.FillSolidRect(line, ink);

    const std::string label = FormatSize(record->size);
    MJFont previous = dc.SelectFont(MJUIElementComboControl::GetComboFont());
    const MJDrawSize extent = dc.GetTextExtent(label);
    const MJDrawRect column(area.right, rect.top, rect.right, rect.bottom);
    MJColour oldInk = dc.SetTextColour(ink);
    MJColour oldBack = dc.SetBkColour(back);
    MJBkMode oldMode = dc.SetBkMode(MJBkMode::Opaque);
    // The opaque flag paints the whole column in the background colour, so it needs no fill of its
    // own.
    dc.ExtTextOut(rect.right - LabelMargin - extent.cx, rect.top + (rect.Height() - extent.cy) / 2,
                  MJTextOut::Opaque | MJTextOut::Clipped, &column, label);
    // The context belongs to the caller and gets back what it had selected.
    dc.SetBkMode(oldMode);
    dc.SetBkColour(oldBack);
    dc.SetTextColour(oldInk);
    dc.SelectFont(previous);

    if (item.itemState & MJOwnerDraw::HasFocus)
        dc.DrawFocusRect(rect);
}

// ---------------------------------------------------------------------------
// The element

MJUILineSizeComboControl::MJUILineSizeComboControl()
{
    SetComboSize(LineComboSize);
}

MJUILineSizeComboControl::MJUILineSizeComboControl(const MJOSGUID& source, int id,
                                                   const MJString& category, const MJString& name)
    : MJUIElementComboControl(source, id, category, name)
{
    SetComboSize(LineComboSize);
}

void MJUILineSizeComboControl::CreateCopy(MJAutoPtr2<MJUIElement>& copy) const
{
    copy.Reset(new MJUILineSizeComboControl(*this));
}

void MJUILineSizeComboControl::CreateControlWindow(MJWnd* parent, int, int id)
{
    SetComboSize(LineComboSize);
    auto* window = new MJUILineSizeComboControlCombo(*this);
    // The typed pointer is kept beside the owning one because AddSize belongs to the derived
    // window class; it is used only after creation succeeded.
    MJAutoPtr2<MJUIElementComboControlCombo> combo(window);
    if (!CreateComboWindow(combo, LineComboStyle, parent, id))
        return;
    // This calls the window's AddSize; the element's own would append to m_sizes during the loop
    // over it.
    for (double size : m_sizes)
        window->AddSize(size);
}

MJUILineSizeComboControlCombo* MJUILineSizeComboControl::GetLineCombo() const
{
    MJUIElementComboControlCombo* combo = GetCombo();
    if (!combo || !combo->IsWindow())
        return nullptr;
    // The cast relies on CreateControlWindow making the combo as this class.
    return static_cast<MJUILineSizeComboControlCombo*>(combo);
}

void MJUILineSizeComboControl::AddSize(double size)
{
    // Kept even without a window, so that one created later lists the size. Duplicates are not
    // filtered out.
    m_sizes.push_back(size);
    if (MJUILineSizeComboControlCombo* combo = GetLineCombo())
        combo->AddSize(size);
}

double MJUILineSizeComboControl::GetSelectedSize() const
{
    MJUILineSizeComboControlCombo* combo = GetLineCombo();
    if (!combo)
        return 0.0;
    const auto* record = combo->GetItemRecord(combo->GetCurSel());
    return record ? record->size : 0.0;
}

void MJUILineSizeComboControl::SetSelectedSize(double size)
{
    MJUILineSizeComboControlCombo* combo = GetLineCombo();
    if (!combo)
        return;
    for (int i = 0; i < combo->GetCount(); ++i)
    {
        // Sizes are compared without tolerance, so a computed width must equal the listed one bit
        // for bit to be found.
        const auto* record = combo->GetItemRecord(i);
        if (record && record->size == size)
        {
            if (combo->GetCurSel() != i)
                combo->SetCurSel(i);
            return;
        }
    }
    combo->SetCurSel(-1);
}

void MJUILineSizeComboControl::ShowSize(double size)
{
    MJUILineSizeComboControlCombo* combo = GetLineCombo();
    if (!combo)
        return;
    SetSelectedSize(size);
    if (combo->GetCurSel() >= 0)
        return;
    // Before the first larger size, in the copies' list as in the window.
    const auto place = std::find_if(m_sizes.begin(), m_sizes.end(),
                                    [size](double listed) { return listed > size; });
    // The index is taken before the insert, which invalidates the iterator. With 1, 2, 4 listed, a
    // size of 3 gets index 2; a size of 5 gets index 3, which equals the item count and so becomes
    // -1, an append.
    const int index = static_cast<int>(place - m_sizes.begin());
    m_sizes.insert(place, size);
    const int added = combo->AddSize(size, index < combo->GetCount() ? index : -1);
    if (added >= 0)
        combo->SetCurSel(added);
}
