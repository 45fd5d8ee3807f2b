/*
 * Draws two texts on one line, measuring the right one first. The left text lives in the window
 * text and the right one in m_right; OnPaint reads and measures both afresh, so no widths are kept
 * that a new text, font or size would make stale. The constructor registers the window class, so
 * it is known before Create names it.
 */
#include "controls/MJLeftRightStatic.h"

#include <algorithm>
#include <memory>

#include "platform/controls/MJClassicDraw.h"
#include "platform/draw/MJDC.h"
#include "platform/draw/MJFont.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJPaintDC.h"
#include "platform/gui/MJWindowManager.h"

namespace
{
// NoPrefix draws an ampersand in a name or value as itself instead of taking it as an underline
// mark.
constexpr unsigned LineFormat =
    MJTextFormat::SingleLine | MJTextFormat::VCenter | MJTextFormat::NoPrefix;
// Between the two texts when both are shown.
constexpr int Gap = 4;
} // namespace

void MJLeftRightStatic::RegisterControlClass()
{
    // The constructor calls this for each label, so a class already registered has to end it here.
    if (MJWindowManager::FindClass(ClassName))
        return;
    MJWindowClass windowClass;
    windowClass.name = ClassName;
    windowClass.style = MJCS::DblClks;
    windowClass.cursor = MJCursor(MJStandardCursor::Arrow);
    windowClass.factory = [] { return std::make_unique<MJLeftRightStatic>(); };
    MJWindowManager::RegisterClass(windowClass);
}

MJLeftRightStatic::MJLeftRightStatic()
{
    RegisterControlClass();
}

bool MJLeftRightStatic::Create(const std::string& left, std::uint32_t style, const MJDrawRect& rect,
                               MJWnd* parent, unsigned id)
{
    return CreateEx(0, ClassName, left, style | MJWS::Child, rect, parent, id);
}

void MJLeftRightStatic::SetLeftText(const std::string& text)
{
    if (text != GetWindowText())
        SetWindowText(text);
}

void MJLeftRightStatic::SetRightText(const std::string& text)
{
    if (text == m_right)
        return;
    m_right = text;
    if (IsWindow())
    {
        // No erase is asked for because OnPaint fills the whole client area. UpdateWindow then
        // paints at once, so a changing value shows even while the caller is busy and handles no
        // messages.
        Invalidate(false);
        UpdateWindow();
    }
}

void MJLeftRightStatic::SetText(const std::string& left, const std::string& right)
{
    SetLeftText(left);
    SetRightText(right);
}

void MJLeftRightStatic::OnPaint()
{
    MJPaintDC dc(*this);
    const MJDrawRect client = GetClientRect();
    dc.FillSolidRect(client, MJGetSysColour(MJSysColour::BtnFace));
    const MJFont* font = GetFont();
    const MJFont shown = font ? *font : MJFont::DefaultGui();
    MJFont previous = dc.SelectFont(shown);
    const MJDrawRect inner = client.Deflate(Margin, 0);
    const bool enabled = IsWindowEnabled();
    const MJColour ink = MJGetSysColour(MJSysColour::BtnText);

    // The value first: it keeps its room, and the name takes what is left.
    const std::string right = shown.AbbreviateText(m_right, std::max(0, inner.Width()));
    // An empty right text takes no width, and then no gap either, so the left text gets the whole
    // inner width.
    const int rightWidth = right.empty() ? 0 : shown.GetTextExtent(right).cx;
    MJDrawRect rightRect(inner.right - rightWidth, inner.top, inner.right, inner.bottom);
    MJClassicDraw::DrawControlText(dc, right, rightRect, LineFormat | MJTextFormat::Right, enabled,
                                   ink);

    // A label 100 wide has 96 between its margins; a right text of 30 leaves 96 - 30 - 4 = 62.
    // With no room left over, the left text is not drawn at all.
    const int leftRoom = inner.Width() - rightWidth - (rightWidth ? Gap : 0);
    if (leftRoom > 0)
    {
        const std::string left = shown.AbbreviateText(GetWindowText(), leftRoom);
        MJDrawRect leftRect(inner.left, inner.top, inner.left + leftRoom, inner.bottom);
        MJClassicDraw::DrawControlText(dc, left, leftRect, LineFormat | MJTextFormat::Left, enabled,
                                       ink);
    }
    // dc was declared before shown and so outlives it; the earlier font goes back in before shown
    // is destroyed.
    dc.SelectFont(previous);
}
