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

// Defines the mouse hooks of View (the three buttons' seven each, and
// MouseMove), each passed to the tool through the view's own
// RouteToTool(call, takeFocus); a press takes the keyboard focus.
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

#define MJVE_ROUTE_MOUSE_TO_TOOL(View)                                                             \
    MJVE_ROUTE_BUTTON_TO_TOOL(View, Left)                                                          \
    MJVE_ROUTE_BUTTON_TO_TOOL(View, Middle)                                                        \
    MJVE_ROUTE_BUTTON_TO_TOOL(View, Right)                                                         \
    void View::MouseMove(MJDrawPoint p, unsigned f)                                                \
    {                                                                                              \
        RouteToTool([&](MJVETool& t) { t.MouseMove(p, f); });                                      \
    }
