/*
 * Keeps a zoom in m_zoom and an editable combo box in step. Edits only mark the text as typed;
 * Return or the loss of the focus parses it, and ShowZoom then rewrites the field from m_zoom, so
 * a refused text gives way to the last good zoom. A step picked from the list goes through the
 * same parser. m_showing keeps the control's own writes from counting as typing, and m_closing
 * stops a typed text from being taken while the window goes.
 */
#include "controls/MJZoomComboBox.h"

#include <algorithm>
#include <string_view>

#include "platform/controls/MJEdit.h"
#include "platform/gui/MJMessageBeep.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/os/MJOSContract.h"
#include "platform/os/MJOSText.h"

namespace
{
constexpr int ms_zoomSteps[] = {1000, 2500, 5000, 7500, 10000, 15000, 20000, 40000, 80000, 100000};

void TrimSpaces(std::string_view& text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
}
} // namespace

MJZoomComboBox::MJZoomComboBox() = default;

MJZoomComboBox::~MJZoomComboBox()
{
    // Done here because virtual calls no longer reach OnDestroy above once this destructor has
    // ended, and because m_fittedFont, whose address the edit may hold, is still alive.
    DestroyWindow();
}

bool MJZoomComboBox::Create(const MJDrawRect& rect, MJWnd* parent, unsigned id)
{
    if (!MJComboBox::Create(MJCBS::DropDown | MJCBS::AutoHScroll | MJWS::VScroll | MJWS::Visible,
                            rect, parent, id))
        return false;
    for (int zoom : ms_zoomSteps)
        AddString(static_cast<const char*>(FormatZoom(zoom)));
    FitField();
    ShowZoom();
    return true;
}

void MJZoomComboBox::OnSize(MJSizeKind kind, MJDrawSize size)
{
    MJComboBox::OnSize(kind, size);
    FitField();
}

void MJZoomComboBox::OnSetFont(const MJFont* font, bool redraw)
{
    MJComboBox::OnSetFont(font, redraw);
    FitField();
}

// Tries three fits in turn: the given font with margins that suit it, the same font without
// margins, then a smaller Arial without margins.
void MJZoomComboBox::FitField()
{
    MJEdit* edit = GetEdit();
    if (edit == nullptr || !edit->IsWindow())
        return;
    const MJFont* given = MJComboBox::OnGetFont();
    const MJFont& font = given ? *given : MJFont::DefaultGui();
    // The steps below the largest: their texts are as wide as any usual zoom.
    auto widest = [](const MJFont& f)
    {
        int width = 0;
        for (int zoom : ms_zoomSteps)
            if (zoom < MaximumZoom)
                width =
                    std::max(width, f.GetTextExtent(static_cast<const char*>(FormatZoom(zoom))).cx);
        return width;
    };
    // The edit keeps a pixel after the text for its caret.
    const int room = edit->GetClientRect().Width();
    auto fits = [&](const MJFont& f, int margins) { return widest(f) + 1 <= room - margins; };
    edit->SendMessage(MJEM::SetMargins, MJEC::LeftMargin | MJEC::RightMargin,
                      MJEC::UseFontInfo | (MJEC::UseFontInfo << 16));
    // The left margin is in the low 16 bits and the right in the high 16: 0x00030003 is 3 and 3,
    // so 6 pixels are lost to text.
    const auto margins = static_cast<std::uint32_t>(edit->SendMessage(MJEM::GetMargins, 0, 0));
    const bool wide = fits(font, static_cast<int>((margins & 0xFFFF) + (margins >> 16)));
    if (!wide)
        edit->SendMessage(MJEM::SetMargins, MJEC::LeftMargin | MJEC::RightMargin, 0);
    const MJFont* shown = given;
    if (!wide && !fits(font, 0))
    {
        // The program's narrower sans face, as large as fits, but never
        // below 6 points.
        int tenths = 75;
        // Tries 7.5, 7, 6.5 and 6 points; 6 is used even if it does not fit.
        while (tenths > 60 && !fits(MJFont::FromPointSize(tenths, "Arial"), 0))
            tenths -= 5;
        // The edit keeps the font's address, so a new size in the same object would look unchanged
        // to the comparison below; setting null first makes that comparison differ.
        if (tenths != m_fittedFontTenths)
        {
            m_fittedFont = MJFont::FromPointSize(tenths, "Arial");
            m_fittedFontTenths = tenths;
            edit->SetFont(nullptr, false); // the same address, another font
        }
        shown = &m_fittedFont;
    }
    if (edit->GetFont() != shown)
        edit->SetFont(shown, true);
}

MJString MJZoomComboBox::FormatZoom(int zoom)
{
    // 1250 splits into 12 and 50 and gives "12.5%"; 1234 gives "12.34%", and 1205 keeps its inner
    // zero as "12.05%".
    const int whole = zoom / 100;
    const int fraction = zoom % 100;
    MJString text;
    if (fraction == 0)
        text.Format("%d%%", whole);
    else if (zoom % 10 != 0)
        text.Format("%d.%02d%%", whole, fraction);
    else
        text.Format("%d.%d%%", whole, fraction / 10);
    return text;
}

bool MJZoomComboBox::ParseZoom(const std::string& text, int& zoom)
{
    std::string_view rest(text);
    TrimSpaces(rest);
    if (!rest.empty() && rest.back() == '%')
    {
        rest.remove_suffix(1);
        TrimSpaces(rest);
    }
    // Whole percent, at most four digits (the range ends at 1000).
    long long value = 0;
    std::size_t digits = 0;
    // A fifth digit is read only so that the number can be refused; stopping there also keeps
    // value from overflowing on a long row of digits.
    while (!rest.empty() && MJOSText::IsDigit(rest.front()) && digits < 5)
    {
        value = value * 10 + (rest.front() - '0');
        rest.remove_prefix(1);
        ++digits;
    }
    if (digits == 0 || digits == 5)
        return false;
    value *= 100;
    if (!rest.empty() && rest.front() == '.')
    {
        rest.remove_prefix(1);
        // The scale goes 10, 1, 0: "12.34" makes 1200 + 3 * 10 + 4 * 1 = 1234. A third decimal
        // adds nothing but is counted, so that it is refused and not dropped.
        int scale = 10;
        std::size_t decimals = 0;
        while (!rest.empty() && MJOSText::IsDigit(rest.front()) && decimals < 3)
        {
            value += (rest.front() - '0') * scale;
            scale /= 10;
            rest.remove_prefix(1);
            ++decimals;
        }
        if (decimals == 0 || decimals > 2)
            return false;
    }
    // Whatever is left over refuses the text, such as the space in "12 .5". zoom is written only
    // after this last test.
    if (!rest.empty() || value < MinimumZoom || value > MaximumZoom)
        return false;
    zoom = static_cast<int>(value);
    return true;
}

void MJZoomComboBox::SetZoom(int zoom)
{
    MJ_CONTRACT(zoom >= MinimumZoom && zoom <= MaximumZoom,
                "SetZoom: " + std::to_string(zoom) + " is outside 1000 to 100000");
    // Repeats the contract's test, so that m_zoom stays as it was if the call goes on after a
    // failure.
    if (zoom < MinimumZoom || zoom > MaximumZoom)
        return;
    m_zoom = zoom;
    ShowZoom();
}

void MJZoomComboBox::ShowZoom()
{
    m_typed = false;
    if (!IsWindow())
        return;
    int step = -1;
    for (int i = 0; i < static_cast<int>(std::size(ms_zoomSteps)); ++i)
        if (ms_zoomSteps[i] == m_zoom)
            step = i;
    // The calls below can run handlers that end this control, so m_showing is written afterwards
    // only if it is still there.
    MJWndAlive alive(*this);
    // An edit change that arrives while this is set is not taken for typing; otherwise the next
    // loss of the focus would parse the control's own text.
    m_showing = true;
    if (step >= 0)
        SetCurSel(step);
    else
    {
        // A zoom that is no step, such as 1250, clears the list's selection and goes in as text.
        SetCurSel(-1);
        SetWindowText(static_cast<const char*>(FormatZoom(m_zoom)));
    }
    if (alive)
        m_showing = false;
}

int MJZoomComboBox::OnCreate(MJCreateParams& params)
{
    // Cleared here so that the same object works again when its window is made a second time.
    m_closing = false;
    return MJComboBox::OnCreate(params);
}

void MJZoomComboBox::OnDestroy()
{
    // Set before the base class tears down, since a loss of the focus on the way would otherwise
    // read and rewrite the field.
    m_closing = true;
    MJComboBox::OnDestroy();
}

bool MJZoomComboBox::TakeTypedZoom()
{
    // Untouched text is neither parsed nor beeped at, and Return on it sends the parent nothing.
    if (!m_typed)
        return false;
    int zoom = 0;
    const bool good = ParseZoom(GetWindowText(), zoom);
    if (good)
        m_zoom = zoom;
    else
        MJMessageBeep(MJBeepSound::Simple);
    // Needed after a good text too: "150" becomes "150%". No member is read after it, as it may
    // end the control.
    ShowZoom();
    return good;
}

bool MJZoomComboBox::OnChildNotify(MJMessage& msg, std::intptr_t& result)
{
    if (msg.message == MJMsg::Command)
        switch (MJCommandCode(msg.param))
        {
        case MJCBN::EditChange:
            m_typed = m_typed || !m_showing;
            break;
        case MJCBN::SelChange:
        {
            // A step picked from the list.
            int zoom = 0;
            // The step's text is parsed back into its value: "150%" gives 15000.
            if (GetCurSel() >= 0 && ParseZoom(GetLBText(GetCurSel()), zoom))
            {
                m_zoom = zoom;
                m_typed = false;
            }
            break;
        }
        case MJCBN::KillFocus:
            // Taken (or refused) before the parent hears it and reads the zoom.
            if (!m_closing)
                TakeTypedZoom();
            break;
        default:
            break;
        }
    return MJComboBox::OnChildNotify(msg, result);
}

bool MJZoomComboBox::PreTranslateMessage(MJMessage& msg)
{
    MJEdit* edit = GetEdit();
    // With the list open, Return and Escape are left to the base class.
    if (msg.message == MJMsg::KeyDown && edit && msg.window == edit->GetHandle() &&
        !GetDroppedState())
    {
        const unsigned key = static_cast<unsigned>(msg.param);
        if (key == MJVK::Return)
        {
            MJWndAlive alive(*this);
            // The zoom is taken first and alive tested after, because taking it can end the
            // control. The parent hears the same code as for a pick from the list.
            if (TakeTypedZoom() && alive)
                if (MJWnd* parent = GetParentWindow())
                    parent->SendMessage(MJMsg::Command,
                                        MJMakeCommandParam(GetDlgCtrlID(), MJCBN::SelChange),
                                        GetHandle());
            return true;
        }
        if (key == MJVK::Escape)
        {
            ShowZoom();
            return true;
        }
    }
    return MJComboBox::PreTranslateMessage(msg);
}
