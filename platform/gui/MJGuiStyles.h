#pragma once
// Window, extended and class styles of our window system.

#include <cstdint>

namespace MJWS
{
constexpr std::uint32_t Overlapped = 0x00000000;
constexpr std::uint32_t Popup = 0x80000000;
constexpr std::uint32_t Child = 0x40000000;
constexpr std::uint32_t Minimize = 0x20000000;
constexpr std::uint32_t Visible = 0x10000000;
constexpr std::uint32_t Disabled = 0x08000000;
constexpr std::uint32_t ClipSiblings = 0x04000000;
constexpr std::uint32_t ClipChildren = 0x02000000;
constexpr std::uint32_t Maximize = 0x01000000;
constexpr std::uint32_t Border = 0x00800000;
constexpr std::uint32_t DlgFrame = 0x00400000;
constexpr std::uint32_t Caption = Border | DlgFrame;
constexpr std::uint32_t VScroll = 0x00200000;
constexpr std::uint32_t HScroll = 0x00100000;
constexpr std::uint32_t SysMenu = 0x00080000;
constexpr std::uint32_t ThickFrame = 0x00040000;
constexpr std::uint32_t Group = 0x00020000;
constexpr std::uint32_t TabStop = 0x00010000;
constexpr std::uint32_t MinimizeBox = 0x00020000;
constexpr std::uint32_t MaximizeBox = 0x00010000;
constexpr std::uint32_t OverlappedWindow =
    Overlapped | Caption | SysMenu | ThickFrame | MinimizeBox | MaximizeBox;
constexpr std::uint32_t PopupWindow = Popup | Border | SysMenu;
} // namespace MJWS

namespace MJWSEx
{
constexpr std::uint32_t DlgModalFrame = 0x00000001;
constexpr std::uint32_t NoParentNotify = 0x00000004;
// Above every window that is not topmost.
constexpr std::uint32_t Topmost = 0x00000008;
constexpr std::uint32_t Transparent = 0x00000020;
constexpr std::uint32_t MdiChild = 0x00000040;
// A small caption and no taskbar entry.
constexpr std::uint32_t ToolWindow = 0x00000080;
constexpr std::uint32_t WindowEdge = 0x00000100;
constexpr std::uint32_t ClientEdge = 0x00000200;
constexpr std::uint32_t ControlParent = 0x00010000;
constexpr std::uint32_t StaticEdge = 0x00020000;
constexpr std::uint32_t AppWindow = 0x00040000;
constexpr std::uint32_t Layered = 0x00080000;
// Never activated by a click or by being shown.
constexpr std::uint32_t NoActivate = 0x08000000;
} // namespace MJWSEx

namespace MJCS
{
constexpr std::uint32_t VRedraw = 0x0001;
constexpr std::uint32_t HRedraw = 0x0002;
// The class's windows receive double-click messages.
constexpr std::uint32_t DblClks = 0x0008;
constexpr std::uint32_t SaveBits = 0x0800;
} // namespace MJCS

// ShowWindow commands.
enum class MJShow
{
    Hide,
    ShowNormal,     // shows, restores and activates
    Show,           // shows and activates
    ShowNA,         // shows without changing the active window
    ShowNoActivate, // shows in its normal size without activating
    ShowMaximized,  // shows maximised and activates
    Minimize,
    Restore,
};
