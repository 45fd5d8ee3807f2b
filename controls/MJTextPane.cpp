/*
 * Keeps the text as separate lines of one fixed height, so line numbers and pixel positions
 * convert by plain arithmetic. SetText fills the lines and has the bars set again from the new
 * size; painting and hit testing then use the same margin, line height and scroll position, so
 * FindLine matches what is drawn.
 */
#include "controls/MJTextPane.h"

#include <algorithm>

#include "platform/controls/MJCommonNotify.h"
#include "platform/draw/MJDC.h"
#include "platform/draw/MJFont.h"
#include "platform/draw/MJSystemTables.h"

void MJTextPane::SetText(const std::string& text)
{
    m_lines.clear();
    std::size_t start = 0;
    while (true)
    {
        // Text after the last break is a line too, even when empty: "a\r\nb\n" gives "a", "b" and
        // "", and empty text gives one empty line.
        const std::size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? end : end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        m_lines.push_back(std::move(line));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    if (IsWindow())
    {
        SetScrollbarInformation();
        Invalidate(false);
    }
}

std::string MJTextPane::GetText() const
{
    std::string text;
    for (std::size_t i = 0; i < m_lines.size(); ++i)
        text += (i ? "\n" : "") + m_lines[i];
    return text;
}

std::string MJTextPane::GetLineText(int line) const
{
    return line >= 0 && line < GetLineCount() ? m_lines[static_cast<std::size_t>(line)]
                                              : std::string();
}

int MJTextPane::GetLineHeight() const
{
    // At least 1, because FindLine and DrawScrolled divide by it.
    return std::max(MJFont::DefaultGui().GetMetrics().height, 1);
}

int MJTextPane::FindLine(MJDrawPoint point) const
{
    const int y = point.y + GetVScrollPos() - Margin;
    if (y < 0)
        return -1;
    const int line = y / GetLineHeight();
    return line < GetLineCount() ? line : -1;
}

MJDrawSize MJTextPane::GetVirtualSize() const
{
    int width = 0;
    MJDC measure;
    measure.SelectFont(MJFont::DefaultGui());
    for (const std::string& line : m_lines)
        width = std::max(width, measure.GetTextExtent(line).cx);
    return MJDrawSize(width + 2 * Margin, GetLineCount() * GetLineHeight() + 2 * Margin);
}

void MJTextPane::DrawScrolled(MJDC& dc, MJDrawPoint scroll)
{
    const MJDrawRect client = GetClientRect();
    dc.FillSolidRect(client, MJGetSysColour(MJSysColour::Window));
    const MJFont previous = dc.SelectFont(MJFont::DefaultGui());
    dc.SetBkMode(MJBkMode::Transparent);
    dc.SetTextColour(MJGetSysColour(MJSysColour::WindowText));
    const int height = GetLineHeight();
    // Starts at the line that crosses the top edge: with a height of 16 and scroll.y 60, (60 - 2)
    // / 16 is 3, drawn at y 2 + 48 - 60 = -10.
    const int first = std::max((scroll.y - Margin) / height, 0);
    for (int i = first; i < GetLineCount(); ++i)
    {
        const int y = Margin + i * height - scroll.y;
        if (y >= client.bottom)
            break;
        dc.TextOut(Margin - scroll.x, y, m_lines[static_cast<std::size_t>(i)]);
    }
    dc.SelectFont(previous);
}

void MJTextPane::LeftMouseDClick(MJDrawPoint point, unsigned)
{
    MJWnd* parent = GetParentWindow();
    if (parent == nullptr)
        return;
    MJTextPaneNotify notify;
    notify.header.from = GetHandle();
    notify.header.id = GetDlgCtrlID();
    notify.header.code = MJNM::DblClk;
    notify.point = point;
    // The parent handles a sent message before the call returns, so notify can live on the stack;
    // the parent must not keep the pointer.
    parent->SendMessage(MJMsg::Notify, GetDlgCtrlID(), reinterpret_cast<std::intptr_t>(&notify));
}
