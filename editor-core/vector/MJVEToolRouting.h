#pragma once
// What a view window that hands its input to an on-canvas tool does the same
// way whatever it shows: its mouse hooks, passed on one by one, and the
// timers its tool asks for.

#include "controls/MJControlBase.h"
#include "editor-core/vector/MJVETool.h"

// The tool's timers run on the view's window with ids the control hands out;
// 0 when no timer could be made (no window, or the layer refused).
int MJVEStartToolTimer(MJControlBase& view, int milliseconds);
// Stops a timer StartToolTimer made; ids 0 and below are none.
void MJVEStopToolTimer(MJControlBase& view, int identifier);

// Whether the pointer rests over a view that hands its input to a tool, and
// what the tool hears of it after a change of what the view shows: an undo
// from the keyboard moves a node from under a resting pointer, or under it,
// and the highlight the tool showed for the pointer must stay with the
// pointer, not go with the node.
class MJVEToolPointer
{
public:
    enum class Rest
    {
        // Not known to be over the view, or a button is held: nothing to tell.
        Unknown,
        // No longer over the view's tool area: a leave.
        Gone,
        // Over the tool area at the point found.
        Over,
    };

    // The view's MouseMove and MouseLeave.
    void Moved() { m_inside = true; }
    void Left() { m_inside = false; }
    // Where the pointer rests now over the view's area (client coordinates);
    // point is set for Over.
    Rest Find(const MJControlBase& view, const MJDrawRect& area, MJDrawPoint& point) const;
    // Whether the pointer is over the view's area now, wherever it was
    // before, at point (client coordinates).
    static bool IsOver(const MJControlBase& view, const MJDrawRect& area, MJDrawPoint& point);
    // A node tool finds the node under the point again, as in a move but
    // with no move: a tool that works as the pointer moves (the polyline's
    // live segment) must not make a change of its own inside the delivery of
    // another's hints. Other tools hear nothing.
    static void UpdateMouseOver(MJVETool& tool, const MJDrawPoint& point);

private:
    bool m_inside = false;
};

// Defines the seven hooks of one of View's buttons, each passed to the tool
// through the view's own RouteToTool(call, takeFocus); a press takes the
// keyboard focus.
#define MJVE_ROUTE_BUTTON_TO_TOOL(View, Button)                                                    \
    void View::Button##MouseDown(MJDrawPoint p, unsigned f)                                        \
    {                                                                                              \
        RouteToTool([&](MJVETool& t) { t.Button##MouseDown(p, f); }, true);                        \
    }                                                                                              \
    void View::Button##MouseClick(MJDrawPoint p, unsigned f)                                       \
    {                                                                                              \
        RouteToTool([&](MJVETool& t) { t.Button##MouseClick(p, f); });                             \
    }                                                                                              \
    void View::Button##MouseDClick(MJDrawPoint p, unsigned f)                                      \
    {                                                                                              \
        RouteToTool([&](MJVETool& t) { t.Button##MouseDClick(p, f); });                            \
    }                                                                                              \
    void View::Begin##Button##Drag(MJDrawPoint p, unsigned f)                                      \
    {                                                                                              \
        RouteToTool([&](MJVETool& t) { t.Begin##Button##Drag(p, f); });                            \
    }                                                                                              \
    void View::Update##Button##Drag(MJDrawPoint p, unsigned f)                                     \
    {                                                                                              \
        RouteToTool([&](MJVETool& t) { t.Update##Button##Drag(p, f); });                           \
    }                                                                                              \
    void View::End##Button##Drag(MJDrawPoint p, unsigned f)                                        \
    {                                                                                              \
        RouteToTool([&](MJVETool& t) { t.End##Button##Drag(p, f); });                              \
    }                                                                                              \
    void View::Cancel##Button##Drag()                                                              \
    {                                                                                              \
        RouteToTool([&](MJVETool& t) { t.Cancel##Button##Drag(); });                               \
    }

// Defines every mouse hook of View (the three buttons', MouseMove and
// MouseLeave), passed to the tool in the same way; the moves and the leave
// keep the view's MJVEToolPointer m_toolPointer. Defines as well
// View::UpdateToolPointer(area), which the view calls after a change of what
// it shows: the tool hears where a resting pointer is now, and a pointer gone
// from the area is a leave.
#define MJVE_ROUTE_MOUSE_TO_TOOL(View)                                                             \
    MJVE_ROUTE_BUTTON_TO_TOOL(View, Left)                                                          \
    MJVE_ROUTE_BUTTON_TO_TOOL(View, Middle)                                                        \
    MJVE_ROUTE_BUTTON_TO_TOOL(View, Right)                                                         \
    void View::MouseMove(MJDrawPoint p, unsigned f)                                                \
    {                                                                                              \
        m_toolPointer.Moved();                                                                     \
        RouteToTool([&](MJVETool& t) { t.MouseMove(p, f); });                                      \
    }                                                                                              \
    void View::MouseLeave()                                                                        \
    {                                                                                              \
        m_toolPointer.Left();                                                                      \
        RouteToTool([](MJVETool& t) { t.MouseLeave(); });                                          \
    }                                                                                              \
    void View::UpdateToolPointer(const MJDrawRect& area)                                           \
    {                                                                                              \
        MJDrawPoint p;                                                                             \
        switch (m_toolPointer.Find(*this, area, p))                                                \
        {                                                                                          \
        case MJVEToolPointer::Rest::Gone:                                                          \
            MouseLeave();                                                                          \
            break;                                                                                 \
        case MJVEToolPointer::Rest::Over:                                                          \
            RouteToTool([&](MJVETool& t) { MJVEToolPointer::UpdateMouseOver(t, p); });             \
            break;                                                                                 \
        case MJVEToolPointer::Rest::Unknown:                                                       \
            break;                                                                                 \
        }                                                                                          \
    }
