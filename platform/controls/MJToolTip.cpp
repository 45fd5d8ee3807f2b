/*
 * Shows a small text window near the mouse pointer for the tool the pointer rests on. Mouse
 * messages come in through MJTTM::RelayEvent; Relay has FindTool name the tool under the point and
 * starts the Show timer, and OnTimer then calls Show. Show fetches the text, places the window and
 * starts the Pop timer, which closes the tip through Hide. The steps share m_tool and the flags
 * m_hasTool, m_shown and m_done. Messages sent to a tool's window or the owner can run code that
 * destroys this object, which is what the MJWndAlive checks are for.
 */
#include "platform/controls/MJToolTip.h"

#include <algorithm>
#include <cstring>

#include "platform/controls/MJControlClasses.h"
#include "platform/draw/MJDC.h"
#include "platform/draw/MJFont.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJInput.h"
#include "platform/gui/MJMessageQueue.h"
#include "platform/gui/MJPaintDC.h"
#include "platform/gui/MJWindowManager.h"

namespace
{
// The length of the longest start of text that ends on a whole UTF-8
// character and is at most limit bytes long.
std::size_t WholeCharacters(std::string_view text, std::size_t limit)
{
    if (text.size() <= limit)
        return text.size();
    // The byte at the cut is the first one left out. If it continues a character, that character
    // would be split, so the cut moves back to its lead byte. For the bytes 61 C3 A9 and a limit
    // of 2, byte 2 is A9, so the cut becomes 1 and just 61 stays.
    std::size_t cut = limit;
    // Back off while the byte at the cut continues a character.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return cut;
}

// The tip's text as shown: without MJTTS::NoPrefix a single "&" is dropped
// and "&&" shows one.
std::string DropPrefixes(const std::string& text)
{
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '&')
        {
            // For a pair, the extra step skips the first "&" and the second is appended below.
            // "&Save && E&xit" becomes "Save & Exit"; a lone "&" at the very end is dropped too.
            if (i + 1 < text.size() && text[i + 1] == '&')
                ++i;
            else
                continue;
        }
        shown += text[i];
    }
    return shown;
}
} // namespace

void MJToolTipDispInfo::SetText(std::string_view value)
{
    // One byte of the buffer is kept for the closing zero.
    std::size_t length = WholeCharacters(value, TextSize - 1);
    std::memcpy(text, value.data(), length);
    text[length] = 0;
}

std::string MJToolTipDispInfo::GetText() const
{
    // The buffer is read only up to its end, whatever the receiver wrote.
    std::size_t length = 0;
    while (length < TextSize && text[length] != 0)
        ++length;
    std::string_view written(text, length);
    return std::string(written.substr(0, WholeCharacters(written, TextSize - 1)));
}

MJToolTip::MJToolTip()
{
    MJRegisterControlClasses();
}

MJToolTip::~MJToolTip()
{
    // Destroyed here because in a base class destructor virtual calls would no longer reach this
    // class's OnDestroy.
    DestroyWindow();
}

// Fails for an owner that has no window yet. Of style, the low 16 bits alone reach the new window,
// so a caller cannot change the window style bits above them.
bool MJToolTip::Create(MJWnd* owner, std::uint32_t style)
{
    if (!owner || !owner->IsWindow())
        return false;
    // Kept as a handle and looked up at each use, so an owner that is gone shows up as null in
    // FindTool.
    m_owner = owner->GetHandle();
    // A new window starts without tools, whatever an earlier window of this object held.
    m_tools.clear();
    m_active = true;
    std::fill(std::begin(m_delays), std::end(m_delays), 0u);
    // m_hasTool: the pointer is over m_tool. m_shown: the tip is open. m_done: the tip of this
    // tool has had its turn and stays closed until the pointer reaches another tool.
    m_hasTool = m_shown = m_done = false;
    m_shownText.clear();
    // Transparent to the mouse: the pointer over the tip is still over the tool's window.
    return CreateEx(MJWSEx::Topmost | MJWSEx::ToolWindow | MJWSEx::NoActivate | MJWSEx::Transparent,
                    "ToolTip", "", MJWS::Popup | (style & 0xFFFF), MJDrawRect(0, 0, 0, 0), owner);
}

void MJToolTip::OnDestroy()
{
    MJMessageQueue::KillTimer(this, static_cast<unsigned>(Timer::Show));
    MJMessageQueue::KillTimer(this, static_cast<unsigned>(Timer::Pop));
    MJTypedWnd::OnDestroy();
}

// A slot holding 0 means "not set" and is derived from the initial delay. With nothing set and a
// double-click time of 500 ms, Initial is 500, AutoPop 5000 and Reshow 100. The kind indexes
// m_delays directly, so callers must check its range first.
std::uint32_t MJToolTip::Delay(unsigned kind) const
{
    if (m_delays[kind])
        return m_delays[kind];
    std::uint32_t initial =
        m_delays[MJTTDT::Initial] ? m_delays[MJTTDT::Initial] : MJInput::GetDoubleClickTime();
    switch (kind)
    {
    case MJTTDT::AutoPop:
        return initial * 10;
    case MJTTDT::Reshow:
        return std::max<std::uint32_t>(initial / 5, 1);
    default:
        return initial;
    }
}

// A tool is identified by window and id together; the other fields of key are ignored, so a caller
// may leave them unset.
std::vector<MJToolInfo>::iterator MJToolTip::Find(const MJToolInfo& key)
{
    return std::find_if(m_tools.begin(), m_tools.end(),
                        [&](const MJToolInfo& tool)
                        { return tool.window == key.window && tool.id == key.id; });
}

std::intptr_t MJToolTip::WindowProc(MJMessage& msg)
{
    switch (msg.message)
    {
    case MJTTM::Activate:
        m_active = msg.param != 0;
        if (!m_active)
        {
            // A Show timer may still be running; OnTimer finds m_active and m_hasTool false and
            // opens nothing.
            Hide();
            m_hasTool = false;
        }
        return 0;
    case MJTTM::SetDelayTime:
    {
        unsigned kind = static_cast<unsigned>(msg.param);
        std::uint32_t ms = msg.data < 0 ? 0 : static_cast<std::uint32_t>(msg.data);
        if (kind == MJTTDT::Automatic)
        {
            // 500 sets 500, 5000 and 100; 3 gives a Reshow of 1 instead of 0, since 0 would mean
            // "not set". Setting 0 clears all three, which brings the derived defaults back.
            m_delays[MJTTDT::Initial] = ms;
            m_delays[MJTTDT::AutoPop] = ms * 10;
            m_delays[MJTTDT::Reshow] = std::max<std::uint32_t>(ms / 5, ms ? 1 : 0);
        }
        else if (kind <= MJTTDT::Initial)
            m_delays[kind] = ms;
        return 0;
    }
    case MJTTM::GetDelayTime:
        return msg.param <= MJTTDT::Initial
                   ? static_cast<std::intptr_t>(Delay(msg.param == MJTTDT::Automatic
                                                          ? MJTTDT::Initial
                                                          : static_cast<unsigned>(msg.param)))
                   : -1;
    case MJTTM::AddTool:
    {
        auto* info = reinterpret_cast<const MJToolInfo*>(msg.data);
        // Refuses a missing structure, a window that does not exist and a second tool with the
        // same window and id, so Find has one possible match.
        if (!info || !MJWnd::FromHandle(info->window) || Find(*info) != m_tools.end())
            return false;
        m_tools.push_back(*info);
        return true;
    }
    case MJTTM::DelTool:
    {
        auto* info = reinterpret_cast<const MJToolInfo*>(msg.data);
        auto found = info ? Find(*info) : m_tools.end();
        if (found == m_tools.end())
            return 0;
        if (m_hasTool && SameTool(*found, m_tool))
        {
            Hide();
            m_hasTool = false;
        }
        m_tools.erase(found);
        return 0;
    }
    case MJTTM::NewToolRect:
    {
        auto* info = reinterpret_cast<const MJToolInfo*>(msg.data);
        auto found = info ? Find(*info) : m_tools.end();
        if (found != m_tools.end())
            found->rect = info->rect;
        return 0;
    }
    case MJTTM::UpdateTipText:
    {
        auto* info = reinterpret_cast<const MJToolInfo*>(msg.data);
        auto found = info ? Find(*info) : m_tools.end();
        if (found == m_tools.end())
            return 0;
        found->text = info->text;
        found->textCallback = info->textCallback;
        // Show works from m_tool, a copy, so the new text has to be copied there before the open
        // tip is rebuilt.
        if (m_shown && SameTool(*found, m_tool))
        {
            m_tool = *found;
            Show();
        }
        return 0;
    }
    case MJTTM::GetToolInfo:
    {
        auto* info = reinterpret_cast<MJToolInfo*>(msg.data);
        auto found = info ? Find(*info) : m_tools.end();
        if (found == m_tools.end())
            return false;
        *info = *found;
        return true;
    }
    case MJTTM::GetToolCount:
        return static_cast<std::intptr_t>(m_tools.size());
    case MJTTM::RelayEvent:
        if (auto* relayed = reinterpret_cast<const MJMessage*>(msg.data))
            Relay(*relayed);
        return 0;
    case MJTTM::Pop:
        if (m_shown)
        {
            Hide();
            // Without this mark the tool would not count as finished after being closed by
            // request.
            m_done = true;
        }
        return 0;
    default:
        break;
    }
    return MJTypedWnd::WindowProc(msg);
}

bool MJToolTip::SameTool(const MJToolInfo& a, const MJToolInfo& b)
{
    return a.window == b.window && a.id == b.id;
}

// Looks for the tool under the message's point, first among the registered tools, then by asking
// the owner. Within one window the tool added first wins, and a tool of an inner window wins over
// one of its parents.
bool MJToolTip::FindTool(const MJMessage& msg, MJToolInfo& tool)
{
    MJWnd* window = MJWnd::FromHandle(msg.window);
    MJWnd* owner = MJWnd::FromHandle(m_owner);
    if (!window)
        return false;
    MJDrawPoint screen = window->ClientToScreen(msg.point);
    // The window itself, then its parents as far as the owner when it lies in it.
    bool inOwner = owner && (window == owner || owner->IsChild(window));
    for (MJWnd* w = window; w; w = w->GetParentWindow())
    {
        // Tool rectangles are in the client coordinates of their own window, so the point is
        // converted anew for each window on the way up.
        MJDrawPoint point = w->ScreenToClient(screen);
        for (const MJToolInfo& candidate : m_tools)
        {
            // A tool with IdIsHwnd covers the whole window whose handle is its id, and its
            // rectangle is not looked at.
            bool hit = (candidate.flags & MJTTF::IdIsHwnd)
                           ? candidate.id == w->GetHandle()
                           : candidate.window == w->GetHandle() && candidate.rect.Contains(point);
            if (hit)
            {
                tool = candidate;
                return true;
            }
        }
        if (!inOwner || w == owner)
            break;
    }
    if (!owner)
        return false;
    MJTTHitTestInfo info;
    info.window = owner->GetHandle();
    info.point = owner->ScreenToClient(screen);
    if (!owner->SendMessage(MJTTM::OwnerHitTest, 0, reinterpret_cast<std::intptr_t>(&info)))
        return false;
    tool = info.tool;
    // The window is part of the tool's identity and receives its notifications, so an answer that
    // leaves it empty gets the owner.
    if (!tool.window)
        tool.window = owner->GetHandle();
    return true;
}

void MJToolTip::Relay(const MJMessage& msg)
{
    if (msg.message == MJMsg::MouseLeave)
    {
        // The pointer has gone to another window: its tool's tip closes, a
        // pending one never opens, and coming back starts afresh.
        MJMessageQueue::KillTimer(this, static_cast<unsigned>(Timer::Show));
        m_hasTool = false;
        m_done = false;
        Hide();
        return;
    }
    if (!MJMsg::IsMouse(msg.message) || !m_active)
        return;
    // FindTool may send MJTTM::OwnerHitTest, and the owner's handler may destroy this tooltip.
    MJWndAlive alive(*this);
    MJToolInfo tool;
    bool found = FindTool(msg, tool);
    if (!alive)
        return;
    if (MJWnd* window = MJWnd::FromHandle(msg.window))
        m_cursor = window->ClientToScreen(msg.point);
    bool same = found && m_hasTool && SameTool(tool, m_tool);
    if (msg.message != MJMsg::MouseMove)
    {
        // A press or release ends the tip until the pointer goes to another tool.
        if (m_shown)
            Hide();
        MJMessageQueue::KillTimer(this, static_cast<unsigned>(Timer::Show));
        m_hasTool = found;
        m_tool = tool;
        m_done = found;
        return;
    }
    // The timer is not restarted, so the delay counts from the first move onto the tool and small
    // movements do not postpone the tip.
    if (same)
    {
        m_tool.rect = tool.rect;
        return;
    }
    // Read before Hide clears m_shown: moving straight from an open tip to another tool uses the
    // shorter Reshow delay.
    bool wasShown = m_shown;
    if (m_shown)
        Hide();
    if (!alive)
        return;
    m_hasTool = found;
    m_tool = tool;
    m_done = false;
    if (!found)
    {
        MJMessageQueue::KillTimer(this, static_cast<unsigned>(Timer::Show));
        return;
    }
    MJMessageQueue::SetTimer(this, static_cast<unsigned>(Timer::Show),
                             Delay(wasShown ? MJTTDT::Reshow : MJTTDT::Initial));
}

void MJToolTip::OnTimer(unsigned id)
{
    // Both timers are used as one-shot timers.
    MJMessageQueue::KillTimer(this, id);
    if (id == static_cast<unsigned>(Timer::Show))
    {
        if (!m_hasTool || m_done || m_shown || !m_active)
            return;
        // Without MJTTS::AlwaysTip tips show only while the program is in use.
        if (!(GetStyle() & MJTTS::AlwaysTip) && !MJWindowManager::GetActiveWindow())
            return;
        Show();
    }
    else if (id == static_cast<unsigned>(Timer::Pop) && m_shown)
    {
        Hide();
        m_done = true;
    }
}

void MJToolTip::NotifyTool(const MJToolInfo& tool, int code)
{
    MJWnd* window = MJWnd::FromHandle(tool.window);
    if (!window)
        return;
    MJNotifyHeader header;
    header.from = GetHandle();
    header.id = static_cast<unsigned>(tool.id);
    header.code = code;
    window->SendMessage(MJMsg::Notify, header.id, reinterpret_cast<std::intptr_t>(&header));
}

std::string MJToolTip::TextOf(const MJToolInfo& tool)
{
    if (!tool.textCallback)
        return tool.text;
    MJWnd* window = MJWnd::FromHandle(tool.window);
    if (!window)
        return {};
    MJToolTipDispInfo info;
    info.header.from = GetHandle();
    info.header.id = static_cast<unsigned>(tool.id);
    info.header.code = MJTTN::NeedText;
    info.id = tool.id;
    info.flags = tool.flags;
    info.param = tool.param;
    window->SendMessage(MJMsg::Notify, info.header.id, reinterpret_cast<std::intptr_t>(&info));
    return info.GetText();
}

// Also runs while the tip is open, when its text is updated; the window is then measured and
// placed again and the Pop timer set anew.
void MJToolTip::Show()
{
    MJWndAlive alive(*this);
    MJToolInfo tool = m_tool;
    std::string text = TextOf(tool);
    // Fetching the text can send MJTTN::NeedText, whose receiver may destroy the tooltip or change
    // the current tool; the text would then belong to the wrong tool.
    if (!alive || !m_hasTool || !SameTool(tool, m_tool))
        return;
    if (!(GetStyle() & MJTTS::NoPrefix))
        text = DropPrefixes(text);
    if (text.empty())
    {
        // Nothing to say: no tip for this tool until the pointer moves on.
        m_done = true;
        return;
    }
    MJDC measure;
    measure.SelectFont(MJFont::DefaultGui());
    MJDrawSize extent = measure.GetTextExtent(text);
    // The margin plus one pixel for the frame on both sides; OnPaint starts the text at the same
    // offset.
    int width = extent.cx + 2 * (MarginX + 1);
    int height = extent.cy + 2 * (MarginY + 1);
    MJDrawRect work = MJWindowManager::MonitorFromPoint(m_cursor).work;
    int x = m_cursor.x;
    int y = m_cursor.y + PointerOffset;
    // A tip that would pass the bottom goes above the pointer: with the pointer at 990, a height
    // of 20 and a bottom of 1000, it starts at 970.
    if (y + height > work.bottom)
        y = m_cursor.y - height;
    // The left and top limits are applied last, so a tip larger than the work area keeps its
    // top-left corner visible.
    x = std::max(work.left, std::min(x, work.right - width));
    y = std::max(work.top, std::min(y, work.bottom - height));

    NotifyTool(tool, MJTTN::Show);
    if (!alive)
        return;
    // Set before the window appears, because OnPaint draws from m_shownText.
    m_shownText = text;
    m_shown = true;
    SetWindowPos(MJZPlace::Topmost, nullptr, MJDrawRect(x, y, x + width, y + height),
                 MJSWP::NoActivate | MJSWP::ShowWindow);
    Invalidate(true);
    MJMessageQueue::SetTimer(this, static_cast<unsigned>(Timer::Pop), Delay(MJTTDT::AutoPop));
}

void MJToolTip::Hide()
{
    MJMessageQueue::KillTimer(this, static_cast<unsigned>(Timer::Pop));
    if (!m_shown)
        return;
    // Cleared before the window is hidden and the tool notified, so a nested call returns early
    // and MJTTN::Pop is not sent twice.
    m_shown = false;
    m_shownText.clear();
    MJWndAlive alive(*this);
    ShowWindow(MJShow::Hide);
    if (alive)
        NotifyTool(m_tool, MJTTN::Pop);
}

bool MJToolTip::OnEraseBkgnd(MJDC&)
{
    // Reports the background as done, since OnPaint fills the whole client area.
    return true;
}

void MJToolTip::OnPaint()
{
    MJPaintDC dc(*this);
    MJDrawRect client = GetClientRect();
    dc.FillSolidRect(client, MJGetSysColour(MJSysColour::InfoBk));
    dc.FrameRect(client, MJBrush{MJBrushStyle::Solid, MJGetSysColour(MJSysColour::WindowFrame)});
    // Must be the font Show measured with, or the text would not fit the window.
    dc.SelectFont(MJFont::DefaultGui());
    dc.SetBkMode(MJBkMode::Transparent);
    dc.SetTextColour(MJGetSysColour(MJSysColour::InfoText));
    dc.TextOut(MarginX + 1, MarginY + 1, m_shownText);
}
