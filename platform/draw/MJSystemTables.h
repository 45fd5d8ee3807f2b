#pragma once
// The system colour and metric tables. Every window, control and view reads
// its classic colours and sizes here, by the same indices the window system
// uses, so that a test can set a value and see every drawing follow it. The
// defaults are the classic scheme at 96 dots per inch.

#include <cstdint>
#include <functional>

#include "platform/draw/MJDrawTypes.h"

enum class MJSysColour : int
{
    ScrollBar = 0,
    Background = 1,
    ActiveCaption = 2,
    InactiveCaption = 3,
    Menu = 4,
    Window = 5,
    WindowFrame = 6,
    MenuText = 7,
    WindowText = 8,
    CaptionText = 9,
    ActiveBorder = 10,
    InactiveBorder = 11,
    AppWorkspace = 12,
    Highlight = 13,
    HighlightText = 14,
    BtnFace = 15,
    BtnShadow = 16,
    GrayText = 17,
    BtnText = 18,
    InactiveCaptionText = 19,
    BtnHighlight = 20,
    DkShadow3D = 21,
    Light3D = 22,
    InfoText = 23,
    InfoBk = 24,
    HotLight = 26,
    GradientActiveCaption = 27,
    GradientInactiveCaption = 28,
    MenuHilight = 29,
    MenuBar = 30,
    // The 3-D names the controls use for the same entries.
    Face3D = BtnFace,
    Shadow3D = BtnShadow,
    Highlight3D = BtnHighlight,
};

constexpr int MJSysColourCount = 31;

enum class MJSysMetric : int
{
    CxScreen = 0,
    CyScreen = 1,
    CxVScroll = 2,
    CyHScroll = 3,
    CyCaption = 4,
    CxBorder = 5,
    CyBorder = 6,
    CxDlgFrame = 7,
    CyDlgFrame = 8,
    CyVThumb = 9,
    CxHThumb = 10,
    CxIcon = 11,
    CyIcon = 12,
    CxCursor = 13,
    CyCursor = 14,
    CyMenu = 15,
    CxFullScreen = 16,
    CyFullScreen = 17,
    MousePresent = 19,
    CyVScroll = 20,
    CxHScroll = 21,
    SwapButton = 23,
    CxMin = 28,
    CyMin = 29,
    CxSize = 30,
    CySize = 31,
    CxFrame = 32,
    CyFrame = 33,
    CxMinTrack = 34,
    CyMinTrack = 35,
    CxDoubleClk = 36,
    CyDoubleClk = 37,
    CxEdge = 45,
    CyEdge = 46,
    CxSmIcon = 49,
    CySmIcon = 50,
    CySmCaption = 51,
    CxSmSize = 52,
    CySmSize = 53,
    CxDrag = 68,
    CyDrag = 69,
    CxMenuCheck = 71,
    CyMenuCheck = 72,
};

constexpr int MJSysMetricCount = 73;

// An index outside the table reads as 0 (black, or a zero size).
MJColour MJGetSysColour(MJSysColour index);
MJColour MJGetSysColour(int index);
int MJGetSystemMetric(MJSysMetric index);
int MJGetSystemMetric(int index);

// Setting a colour calls the listeners (the window system forwards the change
// to every window, which fetches its colours and images again). Setting
// several colours at once calls them once.
void MJSetSysColour(MJSysColour index, MJColour colour);
void MJSetSysColours(const MJSysColour* indices, const MJColour* colours, int count);
void MJSetSystemMetric(MJSysMetric index, int value);
// Back to the classic values, calling the colour listeners once.
void MJResetSystemTables();

// Returns an id for MJRemoveSysColourListener.
int MJAddSysColourListener(std::function<void()> listener);
void MJRemoveSysColourListener(int id);
