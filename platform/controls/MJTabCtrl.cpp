/*
 * Shows a row of tabs along the top, or down the left side with the labels turned, next to a
 * raised page. Layout gives each tab its rectangle, and hit testing, item queries and painting
 * read those rectangles, so a change that moves tabs must run Layout before Redraw. A click or an
 * arrow key selects through SelectByUser, which asks the parent first and tells it afterwards,
 * while the messages that set or shift the selection send no notification.
 */
#include "platform/controls/MJTabCtrl.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "platform/controls/MJClassicDraw.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/controls/MJControlContract.h"
#include "platform/draw/MJBitmap.h"
#include "platform/draw/MJDC.h"
#include "platform/draw/MJFont.h"
#include "platform/draw/MJImageList.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJPaintDC.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/MJWindowManager.h"

namespace
{
// NoPrefix shows an ampersand as it is, and the ellipsis marks labels that Layout has cut short.
constexpr unsigned LabelFormat = MJTextFormat::SingleLine | MJTextFormat::VCenter |
                                 MJTextFormat::Left | MJTextFormat::NoPrefix |
                                 MJTextFormat::EndEllipsis;
} // namespace

MJTabCtrl::MJTabCtrl()
{
    MJRegisterControlClasses();
}

bool MJTabCtrl::Create(std::uint32_t style, const MJDrawRect& rect, MJWnd* parent, unsigned id)
{
    return CreateEx(0, "TabControl", "", style | MJWS::Child, rect, parent, id);
}

MJFont MJTabCtrl::ControlFont() const
{
    return m_font ? *m_font : MJFont::DefaultGui();
}

bool MJTabCtrl::HasImage(int image) const
{
    // Without a list, or with an index outside it, a tab simply has no image. Layout, hit testing
    // and drawing all ask here, so they agree on the space it takes.
    return m_images && image >= 0 && image < m_images->GetImageCount();
}

int MJTabCtrl::RowHeight() const
{
    // A height set through SetItemSize wins over the measured one, and 0 there brings the measured
    // one back.
    if (m_fixedHeight > 0)
        return m_fixedHeight;
    // The taller of font and image sets the height: 13 for the text and 16 for the image give 16 +
    // 2 * PaddingY + 2.
    int content = ControlFont().GetMetrics().height;
    if (m_images)
        content = std::max(content, m_images->GetImageSize().cy);
    // The padding and the tab's top edge.
    return content + 2 * PaddingY + 2;
}

// Runs in three passes: measure the widths the tabs would like, find a common cap if they do not
// fit, then place the tabs end to end. The cap depends on all the widths, so no rectangle can be
// set while measuring.
void MJTabCtrl::Layout()
{
    MJFont font = ControlFont();
    int height = RowHeight();
    std::vector<int> widths;
    widths.reserve(m_items.size());
    long long total = 0;
    for (const Item& item : m_items)
    {
        int width = 2 * PaddingX;
        if (!item.text.empty())
            width += font.GetTextExtent(item.text).cx;
        // The gap only separates an image from a text, so a tab with an image alone goes without
        // it.
        if (HasImage(item.image))
            width += m_images->GetImageSize().cx + (item.text.empty() ? 0 : ImageGap);
        widths.push_back(width);
        total += width;
    }
    // A row longer than the control would put tabs out of reach: the longest
    // are cut to one width, as wide as still lets the row fit.
    const MJDrawRect client = GetClientRect();
    // Raise is kept free at both ends because the selected tab is drawn that much larger on each
    // side.
    const long long room = (IsVertical() ? client.Height() : client.Width()) - 2 * Raise;
    int cap = INT_MAX;
    // With no room at all, as in a control of no size, the tabs keep their own widths.
    if (room > 0 && total > room)
    {
        // Goes from the narrowest tab up, offering each an equal share of what is left. Widths 40,
        // 60 and 200 in a room of 240 get shares of 80, 100 and 140, so the first two keep their
        // widths and 140 becomes the cap, which fills the room exactly.
        std::vector<int> sorted = widths;
        std::sort(sorted.begin(), sorted.end());
        long long before = 0; // the widths below the cap
        const auto count = static_cast<long long>(sorted.size());
        for (long long i = 0; i < count; ++i)
        {
            const long long rest = count - i;
            const long long fair = (room - before) / rest;
            if (fair < sorted[static_cast<std::size_t>(i)])
            {
                // MinTabWidth wins over the fit, so a great many tabs can still run past the end
                // of the control.
                cap = static_cast<int>(std::max<long long>(fair, MinTabWidth));
                break;
            }
            before += sorted[static_cast<std::size_t>(i)];
        }
    }
    // How far along the row the next tab starts (downwards when vertical).
    int along = Raise;
    for (std::size_t i = 0; i < m_items.size(); ++i)
    {
        Item& item = m_items[i];
        const int width = std::min(widths[i], cap);
        item.shortened = width < widths[i];
        if (IsVertical())
            item.rect = MJDrawRect(Raise, along, Raise + height, along + width);
        else
            item.rect = MJDrawRect(along, Raise, along + width, Raise + height);
        along += width;
    }
}

void MJTabCtrl::OnSize(MJSizeKind kind, MJDrawSize size)
{
    MJTypedWnd::OnSize(kind, size);
    Layout();
    Redraw();
}

bool MJTabCtrl::IsItemShortened(int index) const
{
    return index >= 0 && index < GetItemCount() &&
           m_items[static_cast<std::size_t>(index)].shortened;
}

int MJTabCtrl::HitTest(MJDrawPoint point, unsigned* flags) const
{
    // Set first, so that a point outside the control or past the last tab leaves a defined answer.
    if (flags)
        *flags = MJTCHT::Nowhere;
    if (!GetClientRect().Contains(point))
        return -1;
    for (std::size_t i = 0; i < m_items.size(); ++i)
    {
        const Item& item = m_items[i];
        if (!item.rect.Contains(point))
            continue;
        if (flags)
        {
            // The image comes first along the tab: at its bottom when the label reads upwards.
            int along = IsVertical() ? item.rect.bottom - 1 - point.y : point.x - item.rect.left;
            // The image spans PaddingX up to PaddingX plus its width, where DrawContent puts it;
            // the padding before it and the gap after it count as label.
            bool onImage = HasImage(item.image) && along >= PaddingX &&
                           along < PaddingX + m_images->GetImageSize().cx;
            *flags = onImage ? MJTCHT::OnItemIcon : MJTCHT::OnItemLabel;
        }
        return static_cast<int>(i);
    }
    return -1;
}

bool MJTabCtrl::GetItemRect(int index, MJDrawRect& rect) const
{
    if (index < 0 || index >= GetItemCount())
        return false;
    rect = m_items[static_cast<std::size_t>(index)].rect;
    return true;
}

void MJTabCtrl::AdjustRect(bool larger, MJDrawRect& rect) const
{
    // The side with the tabs takes the depth of the row and a margin, the other three a margin
    // alone. Both directions use the same amounts, so one undoes the other: from the whole control
    // to the area inside the page, or back with larger.
    int top = PageTop() + Margin;
    if (IsVertical())
    {
        // The tabs take the left side instead of the top.
        if (larger)
            rect = MJDrawRect(rect.left - top, rect.top - Margin, rect.right + Margin,
                              rect.bottom + Margin);
        else
            rect = MJDrawRect(rect.left + top, rect.top + Margin, rect.right - Margin,
                              rect.bottom - Margin);
        return;
    }
    if (larger)
        rect = MJDrawRect(rect.left - Margin, rect.top - top, rect.right + Margin,
                          rect.bottom + Margin);
    else
        rect = MJDrawRect(rect.left + Margin, rect.top + top, rect.right - Margin,
                          rect.bottom - Margin);
}

std::intptr_t MJTabCtrl::WindowProc(MJMessage& msg)
{
    // Every index here is a caller's: one that names no tab is its mistake.
    auto valid = [this, &msg](std::uintptr_t index)
    {
        return MJCheckCallerIndex(*this, msg.message, static_cast<std::intptr_t>(index),
                                  m_items.size());
    };
    switch (msg.message)
    {
    case MJTCM::GetImageList:
        return reinterpret_cast<std::intptr_t>(m_images);
    case MJTCM::SetImageList:
    {
        // Only the pointer is kept, so the list must stay valid for as long as it is set here. The
        // image size goes into the size of the tabs, hence the new layout.
        const MJImageList* previous = m_images;
        m_images = reinterpret_cast<const MJImageList*>(msg.data);
        Layout();
        Redraw();
        return reinterpret_cast<std::intptr_t>(previous);
    }
    case MJTCM::GetItemCount:
        return GetItemCount();
    case MJTCM::GetItem:
    {
        auto* out = reinterpret_cast<MJTCItem*>(msg.data);
        if (!out || !valid(msg.param))
            return 0;
        const Item& item = m_items[msg.param];
        // Only the fields named in the mask are filled; the others in the caller's struct stay as
        // they were.
        if (out->mask & MJTCIF::Text)
            out->text = item.text;
        if (out->mask & MJTCIF::Image)
            out->image = item.image;
        if (out->mask & MJTCIF::Param)
            out->param = item.param;
        return 1;
    }
    case MJTCM::SetItem:
    {
        const auto* in = reinterpret_cast<const MJTCItem*>(msg.data);
        if (!in || !valid(msg.param))
            return 0;
        Item& item = m_items[msg.param];
        if (in->mask & MJTCIF::Text)
            item.text = in->text;
        if (in->mask & MJTCIF::Image)
            item.image = in->image;
        if (in->mask & MJTCIF::Param)
            item.param = in->param;
        Layout();
        Redraw();
        return 1;
    }
    case MJTCM::InsertItem:
    {
        const auto* in = reinterpret_cast<const MJTCItem*>(msg.data);
        // An index equal to the count appends; it is tested first because it names no tab yet.
        if (!in || (msg.param != m_items.size() && !valid(msg.param)))
            return -1;
        Item item;
        if (in->mask & MJTCIF::Text)
            item.text = in->text;
        if (in->mask & MJTCIF::Image)
            item.image = in->image;
        if (in->mask & MJTCIF::Param)
            item.param = in->param;
        int index = static_cast<int>(msg.param);
        m_items.insert(m_items.begin() + index, std::move(item));
        // The first tab becomes the selected one. After that the selection follows its tab: with
        // tab 2 selected, an insertion at 2 or before makes it 3, and one at 3 leaves it.
        if (m_items.size() == 1)
            m_selected = 0;
        else if (index <= m_selected)
            ++m_selected;
        Layout();
        Redraw();
        return index;
    }
    case MJTCM::DeleteItem:
    {
        if (!valid(msg.param))
            return 0;
        int index = static_cast<int>(msg.param);
        m_items.erase(m_items.begin() + index);
        // Deleting the selected tab leaves none selected; no neighbour takes its place. A deletion
        // before it moves the index down, so tab 3 becomes 2 when tab 0 goes.
        if (index == m_selected)
            m_selected = -1;
        else if (index < m_selected)
            --m_selected;
        Layout();
        Redraw();
        return 1;
    }
    case MJTCM::DeleteAllItems:
        m_items.clear();
        m_selected = -1;
        Redraw();
        return 1;
    case MJTCM::GetItemRect:
    {
        auto* rect = reinterpret_cast<MJDrawRect*>(msg.data);
        if (!rect || !valid(msg.param))
            return 0;
        *rect = m_items[msg.param].rect;
        return 1;
    }
    case MJTCM::GetCurSel:
        return m_selected;
    case MJTCM::SetCurSel:
    {
        if (!valid(msg.param))
            return -1;
        int previous = m_selected;
        m_selected = static_cast<int>(msg.param);
        if (previous != m_selected)
            Redraw();
        return previous;
    }
    case MJTCM::HitTest:
    {
        auto* info = reinterpret_cast<MJTCHitTestInfo*>(msg.data);
        return info ? HitTest(info->pt, &info->flags) : -1;
    }
    case MJTCM::SetItemSize:
    {
        // Width goes in the low 16 bits and height in the high ones, for the answer as for the new
        // size: 80 by 20 is 20 * 65536 + 80 = 1310800.
        std::intptr_t previous =
            static_cast<std::intptr_t>((static_cast<std::uint32_t>(m_fixedWidth) & 0xFFFF) |
                                       (static_cast<std::uint32_t>(m_fixedHeight) << 16));
        auto data = static_cast<std::uint32_t>(msg.data);
        m_fixedWidth = static_cast<int>(data & 0xFFFF);
        m_fixedHeight = static_cast<int>(data >> 16);
        Layout();
        Redraw();
        return previous;
    }
    case MJTCM::AdjustRect:
        if (auto* rect = reinterpret_cast<MJDrawRect*>(msg.data))
            AdjustRect(msg.param != 0, *rect);
        return 0;
    default:
        break;
    }
    return MJTypedWnd::WindowProc(msg);
}

int MJTabCtrl::Notify(int code)
{
    MJWnd* parent = GetParentWindow();
    // Without a parent the answer is 0, which SelectByUser takes as consent.
    if (!parent)
        return 0;
    MJNotifyHeader header;
    header.from = static_cast<std::uint32_t>(GetHandle());
    header.id = GetDlgCtrlID();
    header.code = code;
    return static_cast<int>(parent->SendMessage(MJMsg::Notify, GetDlgCtrlID(),
                                                reinterpret_cast<std::intptr_t>(&header)));
}

bool MJTabCtrl::SelectByUser(int index)
{
    if (index < 0 || index >= GetItemCount())
        return false;
    // The parent's handler may destroy the control, so alive is checked before a member is touched
    // again. A non-zero answer to SelChanging refuses the change and leaves the old tab selected.
    MJWndAlive alive(*this);
    if (Notify(MJTCN::SelChanging) != 0 || !alive)
        return false;
    // The parent may have changed the tabs while it was asked.
    if (index >= GetItemCount())
        return false;
    // Set before SelChange goes out, so a parent that then asks for the selection gets the new
    // tab.
    m_selected = index;
    Redraw();
    // No member is read after this, since the parent may destroy the control here too.
    Notify(MJTCN::SelChange);
    return true;
}

void MJTabCtrl::OnLButtonDown(unsigned, MJDrawPoint point)
{
    if (!IsWindowEnabled())
        return;
    // Moving the focus can run other handlers, which may destroy this control before the capture
    // is taken.
    MJWndAlive alive(*this);
    SetFocus();
    if (!alive)
        return;
    SetCapture();
    int index = HitTest(point);
    if (index >= 0 && index != m_selected)
        SelectByUser(index);
}

void MJTabCtrl::OnLButtonUp(unsigned, MJDrawPoint)
{
    // The capture may have gone to another window since the press, and that one must keep it.
    if (MJWindowManager::GetCapture() == this)
        MJWindowManager::ReleaseCapture();
}

void MJTabCtrl::OnKeyDown(unsigned key, std::uint32_t keyData)
{
    bool back = key == MJVK::Left || (IsVertical() && key == MJVK::Up);
    bool forward = key == MJVK::Right || (IsVertical() && key == MJVK::Down);
    if (!IsWindowEnabled() || m_items.empty() || (!back && !forward))
        return MJTypedWnd::OnKeyDown(key, keyData);
    int next = back ? m_selected - 1 : m_selected + 1;
    // With none selected either arrow starts at tab 0; going back from -1 would give -2 and fail
    // the range test below.
    if (m_selected < 0)
        next = 0;
    // The ends do not wrap: past the first or last tab the key does nothing, yet it is not passed
    // on.
    if (next >= 0 && next < GetItemCount() && next != m_selected)
        SelectByUser(next);
}

void MJTabCtrl::OnSetFocus(MJWindowHandle previous)
{
    MJTypedWnd::OnSetFocus(previous);
    m_focus = true;
    Redraw();
}

void MJTabCtrl::OnKillFocus(MJWindowHandle next)
{
    MJTypedWnd::OnKillFocus(next);
    m_focus = false;
    Redraw();
}

void MJTabCtrl::OnEnable(bool enabled)
{
    MJTypedWnd::OnEnable(enabled);
    Redraw();
}

void MJTabCtrl::OnSetFont(const MJFont* font, bool redraw)
{
    m_font = font;
    // The layout follows the font even when no repaint is asked for, so hit testing uses the new
    // rectangles at once.
    Layout();
    if (redraw)
        Redraw();
}

const MJFont* MJTabCtrl::OnGetFont()
{
    return m_font;
}

unsigned MJTabCtrl::OnGetDlgCode(unsigned, const MJMessage*)
{
    // Asks for the arrow keys, which OnKeyDown turns into a change of tab.
    return MJDlgCode::WantArrows;
}

void MJTabCtrl::Redraw()
{
    Invalidate(false);
    UpdateWindow();
}

// Drawing.

bool MJTabCtrl::OnEraseBkgnd(MJDC&)
{
    return true;
}

void MJTabCtrl::OnPaint()
{
    MJPaintDC dc(*this);
    MJDrawRect client = GetClientRect();
    dc.FillSolidRect(client, MJGetSysColour(MJSysColour::BtnFace));
    // The page fills what the row leaves free. Its edge is drawn before the tabs so that the
    // selected one can cover part of it.
    MJDrawRect page = IsVertical()
                          ? MJDrawRect(PageTop(), client.top, client.right, client.bottom)
                          : MJDrawRect(client.left, PageTop(), client.right, client.bottom);
    dc.DrawEdge(page, MJEdge::Raised, MJBorder::Rect);
    MJFont font = ControlFont();
    MJFont previous = dc.SelectFont(font);
    for (int i = 0; i < GetItemCount(); ++i)
        if (i != m_selected)
            DrawTab(dc, i);
    // A strip of tabs alone, its page out of sight: the page's top edge still
    // runs along the bottom under the other tabs, and the selected tab stands
    // open above it, so that it is told apart.
    if (!IsVertical() && PageTop() >= client.bottom)
        dc.FillSolidRect(MJDrawRect(client.left, client.bottom - 1, client.right, client.bottom),
                         MJGetSysColour(MJSysColour::BtnHighlight));
    // The selected tab last, over its neighbours' edges.
    if (m_selected >= 0)
        DrawTab(dc, m_selected);
    dc.SelectFont(previous);
}

void MJTabCtrl::DrawTab(MJDC& dc, int index)
{
    if (IsVertical())
        return DrawVerticalTab(dc, index);
    const Item& item = m_items[static_cast<std::size_t>(index)];
    bool selected = index == m_selected;
    MJDrawRect r = item.rect;
    if (selected)
        // Raised above the row and joined to the page: its face covers the page's top edge.
        r = MJDrawRect(r.left - Raise, r.top - Raise, r.right + Raise, PageTop() + 2);
    MJColour light = MJGetSysColour(MJSysColour::BtnHighlight);
    MJColour shadow = MJGetSysColour(MJSysColour::BtnShadow);
    MJColour dark = MJGetSysColour(MJSysColour::DkShadow3D);
    // No line is drawn along the bottom, so the face of the selected tab runs into the page.
    dc.FillSolidRect(MJDrawRect(r.left + 1, r.top + 1, r.right - 2, r.bottom),
                     MJGetSysColour(MJSysColour::BtnFace));
    // Rounded top corners: light on the left and top, shadow and dark shadow on the right.
    dc.FillSolidRect(MJDrawRect(r.left, r.top + 2, r.left + 1, r.bottom), light);
    dc.SetPixel(r.left + 1, r.top + 1, light);
    dc.FillSolidRect(MJDrawRect(r.left + 2, r.top, r.right - 2, r.top + 1), light);
    dc.FillSolidRect(MJDrawRect(r.right - 2, r.top + 2, r.right - 1, r.bottom), shadow);
    dc.FillSolidRect(MJDrawRect(r.right - 1, r.top + 2, r.right, r.bottom), dark);
    dc.SetPixel(r.right - 2, r.top + 1, dark);

    // The contents keep their place in the tab's own rectangle.
    MJDrawRect content = item.rect.Deflate(PaddingX, PaddingY);
    content.top += 1;
    DrawContent(dc, item, content);
    if (selected && m_focus)
        MJClassicDraw::DrawFocusRect(dc, item.rect.Deflate(3, 3));
}

void MJTabCtrl::DrawVerticalTab(MJDC& dc, int index)
{
    const Item& item = m_items[static_cast<std::size_t>(index)];
    bool selected = index == m_selected;
    MJDrawRect r = item.rect;
    if (selected)
        // Raised beside the row and joined to the page: its face covers the page's left edge.
        r = MJDrawRect(r.left - Raise, r.top - Raise, PageTop() + 2, r.bottom + Raise);
    MJColour face = MJGetSysColour(MJSysColour::BtnFace);
    MJColour light = MJGetSysColour(MJSysColour::BtnHighlight);
    MJColour shadow = MJGetSysColour(MJSysColour::BtnShadow);
    MJColour dark = MJGetSysColour(MJSysColour::DkShadow3D);
    dc.FillSolidRect(MJDrawRect(r.left + 1, r.top + 1, r.right, r.bottom - 2), face);
    // Rounded left corners: light on the top and left, shadow and dark shadow along the bottom.
    dc.FillSolidRect(MJDrawRect(r.left + 2, r.top, r.right, r.top + 1), light);
    dc.SetPixel(r.left + 1, r.top + 1, light);
    dc.FillSolidRect(MJDrawRect(r.left, r.top + 2, r.left + 1, r.bottom - 2), light);
    dc.FillSolidRect(MJDrawRect(r.left + 2, r.bottom - 2, r.right, r.bottom - 1), shadow);
    dc.FillSolidRect(MJDrawRect(r.left + 2, r.bottom - 1, r.right, r.bottom), dark);
    dc.SetPixel(r.left + 1, r.bottom - 2, dark);

    // The contents are laid out along the tab as in a row of tabs, then turned
    // a quarter to the left so that the label reads upwards.
    const MJDrawRect slot = item.rect;
    const int length = slot.Height();
    const int across = slot.Width();
    MJBitmap picture(length, across);
    {
        MJDC pictureDC(picture);
        // The face colour marks what stays empty, so the copy below can skip it.
        pictureDC.FillSolidRect(MJDrawRect(0, 0, length, across), face);
        MJFont previous = pictureDC.SelectFont(ControlFont());
        MJDrawRect content = MJDrawRect(0, 0, length, across).Deflate(PaddingX, PaddingY);
        content.top += 1;
        DrawContent(pictureDC, item, content);
        pictureDC.SelectFont(previous);
    }
    // Column x runs upwards from the bottom and row y to the right from the left edge: in a slot
    // with left 2 and bottom 100, pixel (0, 0) lands on (2, 99) and pixel (10, 3) on (5, 89).
    // Skipping the face-coloured pixels keeps the light and shadow lines drawn above.
    for (int y = 0; y < across; ++y)
        for (int x = 0; x < length; ++x)
            if (MJColour colour = picture.GetPixel(x, y); colour != face)
                dc.SetPixel(slot.left + y, slot.bottom - 1 - x, colour);
    if (selected && m_focus)
        MJClassicDraw::DrawFocusRect(dc, item.rect.Deflate(3, 3));
}

void MJTabCtrl::DrawContent(MJDC& dc, const Item& item, MJDrawRect content)
{
    if (HasImage(item.image))
    {
        MJDrawSize size = m_images->GetImageSize();
        m_images->Draw(dc, item.image,
                       MJDrawPoint(content.left, content.top + (content.Height() - size.cy) / 2),
                       MJImageDraw::Transparent);
        // The label takes what is left after the image and the gap, as Layout counted it.
        content.left += size.cx + ImageGap;
    }
    if (!item.text.empty())
        MJClassicDraw::DrawControlText(dc, item.text, content, LabelFormat, IsWindowEnabled(),
                                       MJGetSysColour(MJSysColour::BtnText));
}
