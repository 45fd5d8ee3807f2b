#pragma once
// The tooltip control ("ToolTip"): a small topmost window that names the
// tool under the pointer.
//
// Tools are areas of windows: a rectangle of a window's client area (named
// by the window and an id) or a whole window (MJTTF::IdIsHwnd, the id being
// the window's handle). The window that owns the tooltip (given at Create)
// relays its mouse messages with MJTTM::RelayEvent, MouseLeave among them;
// the tooltip does not watch any window itself. A relayed point is looked up in the tools of the
// message's window, then of its parents up to the owner; where it lies on
// none, the owner is asked with MJTTM::OwnerHitTest.
//
// Timing, on the window layer's timers: once the pointer has stayed on a
// tool for the initial delay the tip shows (MJTTN::Show to the tool's window
// first; a tool with callback text is asked for it with MJTTN::NeedText);
// it hides (MJTTN::Pop) when the pointer leaves the tool, on a button press,
// or after the autopop delay, and then stays hidden until the pointer goes
// to another tool. Moving from a showing tip's tool straight to another tool
// shows the other tip after the shorter reshow delay. The standard delays
// follow the double-click time: initial 1 x, autopop 10 x, reshow 1/5.
//
// The tip is shown without being activated, its top-left corner
// PointerOffset below the pointer, moved as little as needed to lie within
// the monitor's work area (above the pointer when there is no room below).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/controls/MJToolTipMessages.h"
#include "platform/gui/MJTypedWnd.h"

class MJToolTip : public MJTypedWnd
{
public:
    MJToolTip();
    ~MJToolTip() override;

    using MJWnd::Create;

    // A tooltip for the tools of owner and its children (MJTTS styles).
    bool Create(MJWnd* owner, std::uint32_t style = 0);

    std::intptr_t WindowProc(MJMessage& msg) override;

    // How far below the pointer the tip's top edge lies.
    static constexpr int PointerOffset = 20;
    // The space between the border and the text.
    static constexpr int MarginX = 3;
    static constexpr int MarginY = 2;

    // The text shown now (empty while hidden).
    const std::string& GetShownText() const { return m_shownText; }

protected:
    void OnPaint() override;
    bool OnEraseBkgnd(MJDC& dc) override;
    void OnTimer(unsigned id) override;
    void OnDestroy() override;

private:
    enum class Timer : unsigned
    {
        Show = 1,
        Pop = 2,
    };

    std::vector<MJToolInfo>::iterator Find(const MJToolInfo& key);
    bool FindTool(const MJMessage& msg, MJToolInfo& tool);
    static bool SameTool(const MJToolInfo& a, const MJToolInfo& b);
    void Relay(const MJMessage& msg);
    void Show();
    void Hide();
    void NotifyTool(const MJToolInfo& tool, int code);
    std::string TextOf(const MJToolInfo& tool);
    std::uint32_t Delay(unsigned kind) const;

    MJWindowHandle m_owner = 0;
    std::vector<MJToolInfo> m_tools;
    bool m_active = true;
    std::uint32_t m_delays[4] = {0, 0, 0, 0}; // by MJTTDT kind; 0: standard
    bool m_hasTool = false;                   // the pointer is on m_tool
    MJToolInfo m_tool;
    bool m_shown = false;
    // The tip of m_tool was shown or cancelled: it waits for another tool.
    bool m_done = false;
    MJDrawPoint m_cursor; // where the pointer is, on the screen
    std::string m_shownText;
};
