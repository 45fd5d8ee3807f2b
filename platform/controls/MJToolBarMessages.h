#pragma once
// The toolbar's messages, styles, button states, notification codes and the
// structures they carry, with the numbers of our window system.
//
// Buttons are named by index (0 the first) or by command id, as each message
// says. A message naming a button that does not exist answers its error value
// (false, or -1 where it answers an index or a state) and changes nothing.

#include <cstdint>

#include "platform/controls/MJCommonNotify.h"
#include "platform/draw/MJDrawTypes.h"
#include "platform/gui/MJGuiMessages.h"

class MJBitmap;

namespace MJTB
{
constexpr unsigned First = MJMsg::User;
// param: command id; data: nonzero enables. Answer true when the button exists.
constexpr unsigned EnableButton = First + 1;
// param: command id; data: nonzero checks, 0 unchecks.
constexpr unsigned CheckButton = First + 2;
// param: command id; data: nonzero shows it pressed, 0 releases it.
constexpr unsigned PressButton = First + 3;
// param: command id; data: nonzero sets the indeterminate state, 0 clears it.
constexpr unsigned Indeterminate = First + 5;
// param: command id. Answer whether the state bit is set (-1: no such button).
constexpr unsigned IsButtonEnabled = First + 9;
constexpr unsigned IsButtonChecked = First + 10;
constexpr unsigned IsButtonPressed = First + 11;
constexpr unsigned IsButtonIndeterminate = First + 13;
// param: command id; data: the MJTBState bits. Answer true when the button exists.
constexpr unsigned SetState = First + 17;
// param: command id. Answer the MJTBState bits (-1: no such button).
constexpr unsigned GetState = First + 18;
// param: how many images the bitmap holds, side by side; data: MJTBAddBitmap*.
// Answer the index of the first image added (-1: none added).
constexpr unsigned AddBitmap = First + 19;
// param: how many buttons; data: const MJTBButton* of that many. Appends them.
constexpr unsigned AddButtons = First + 20;
// param: the index to insert before (the count appends); data: const MJTBButton*.
constexpr unsigned InsertButton = First + 21;
// param: index.
constexpr unsigned DeleteButton = First + 22;
// param: index; data: MJTBButton* that receives the button.
constexpr unsigned GetButton = First + 23;
constexpr unsigned ButtonCount = First + 24;
// param: command id. Answer its index (-1: none).
constexpr unsigned CommandToIndex = First + 25;
// param: index; data: MJDrawRect* that receives its rectangle (client coordinates).
constexpr unsigned GetItemRect = First + 29;
// data: the size, width in the low 16 bits, height in the high 16. Never
// smaller than the images plus the face's edges.
constexpr unsigned SetButtonSize = First + 31;
// data: the image size as for SetButtonSize; only before the first image is
// added (false afterwards).
constexpr unsigned SetBitmapSize = First + 32;
// Sizes and places the bar by its CCS styles and its rows.
constexpr unsigned AutoSize = First + 33;
// Answer the handle of the bar's tooltip control (0: none).
constexpr unsigned GetToolTips = First + 35;
// param: the handle of the window that receives the bar's commands and
// notifications (0: the parent again). Answer the previous one.
constexpr unsigned SetParent = First + 37;
constexpr unsigned GetRows = First + 40;
// data: MJTBReplaceBitmap*. Answer true when the bitmap was found.
constexpr unsigned ReplaceBitmap = First + 46;
// Answer the button size as for SetButtonSize.
constexpr unsigned GetButtonSize = First + 58;
// param: command id (or index with MJTBIF::ByIndex); data: MJTBButtonInfo*.
// Get answers the index (-1: none); Set answers true.
constexpr unsigned GetButtonInfo = First + 65;
constexpr unsigned SetButtonInfo = First + 66;
// data: const MJDrawPoint* in client coordinates. Answer the index of the
// button there; a negative answer when the point lies on no button: minus the
// index of the separator it lies on, else minus the index of the nearest
// button (so the caller may take the absolute value as the item nearby). A bar
// with no buttons answers -1. Like the classic control, a point off every item
// nearest to the first button answers 0 as well.
constexpr unsigned HitTest = First + 69;
// Answer the index of the hot button (-1: none).
constexpr unsigned GetHotItem = First + 71;
// param: index (-1: none). Answer the previous hot index.
constexpr unsigned SetHotItem = First + 72;
// data: the MJTBStyleEx bits. Answer the previous ones.
constexpr unsigned SetExtendedStyle = First + 84;
constexpr unsigned GetExtendedStyle = First + 85;
constexpr unsigned Last = First + 0x7F;
} // namespace MJTB

// Styles of the bar (window style bits).
namespace MJTBStyle
{
// Each of these is also a button style.
constexpr std::uint32_t Button = 0x0000;
constexpr std::uint32_t Sep = 0x0001;
constexpr std::uint32_t Check = 0x0002;
constexpr std::uint32_t Group = 0x0004;
constexpr std::uint32_t CheckGroup = Group | Check;
constexpr std::uint32_t DropDown = 0x0008;
// Bar styles.
// A tooltip control shows each button's tip.
constexpr std::uint32_t ToolTips = 0x0100;
// Buttons go on as many rows as the bar's width needs.
constexpr std::uint32_t Wrapable = 0x0200;
// Flat buttons that rise under the mouse.
constexpr std::uint32_t Flat = 0x0800;
} // namespace MJTBStyle

// Extended styles (SetExtendedStyle).
namespace MJTBStyleEx
{
// A drop-down button has an arrow part of its own: a press on it sends
// MJTBN::DropDown, a click on the rest sends the command.
constexpr std::uint32_t DrawDDArrows = 0x00000001;
} // namespace MJTBStyleEx

// The common-control styles a bar takes.
namespace MJCCS
{
constexpr std::uint32_t Top = 0x0001;
// AutoSize keeps the bar's top edge.
constexpr std::uint32_t NoMoveY = 0x0002;
constexpr std::uint32_t Bottom = 0x0003;
// AutoSize leaves the bar's size and place alone.
constexpr std::uint32_t NoResize = 0x0004;
// AutoSize keeps the bar's place and width, and sets its height only.
constexpr std::uint32_t NoParentAlign = 0x0008;
// No etched divider line along the top.
constexpr std::uint32_t NoDivider = 0x0040;
// A vertical bar: one button a row.
constexpr std::uint32_t Vert = 0x0080;
} // namespace MJCCS

// Button states.
namespace MJTBState
{
constexpr std::uint8_t Checked = 0x01;
constexpr std::uint8_t Pressed = 0x02;
constexpr std::uint8_t Enabled = 0x04;
constexpr std::uint8_t Hidden = 0x08;
constexpr std::uint8_t Indeterminate = 0x10;
// The row ends after this button.
constexpr std::uint8_t Wrap = 0x20;
} // namespace MJTBState

// Notification codes (Notify).
namespace MJTBN
{
constexpr int First = -700;
// The arrow part of a drop-down button was pressed. data: MJTBNotify*.
// Answer an MJTBDDRet.
constexpr int DropDown = First - 10;
} // namespace MJTBN

namespace MJTBDDRet
{
constexpr std::intptr_t Default = 0;
constexpr std::intptr_t NoDefault = 1;
constexpr std::intptr_t TreatPressed = 2;
} // namespace MJTBDDRet

// What GetButtonInfo and SetButtonInfo carry.
namespace MJTBIF
{
constexpr unsigned Image = 0x0001;
constexpr unsigned State = 0x0004;
constexpr unsigned Style = 0x0008;
constexpr unsigned LParam = 0x0010;
constexpr unsigned Command = 0x0020;
constexpr unsigned Size = 0x0040;
// The param names the button by index, not by command id.
constexpr unsigned ByIndex = 0x80000000;
} // namespace MJTBIF

struct MJTBButton
{
    // The image's index; a separator's width in pixels (0: the standard width).
    int bitmap = 0;
    int command = 0;
    std::uint8_t state = MJTBState::Enabled;
    std::uint8_t style = MJTBStyle::Button;
    std::intptr_t data = 0;
};

struct MJTBAddBitmap
{
    // The images side by side, as high as one image; magenta pixels are
    // transparent. The pixels are copied; the pointer only names the bitmap
    // for ReplaceBitmap.
    const MJBitmap* bitmap = nullptr;
};

struct MJTBReplaceBitmap
{
    const MJBitmap* oldBitmap = nullptr; // as given to AddBitmap
    const MJBitmap* newBitmap = nullptr;
    int buttons = 0; // how many images to replace
};

struct MJTBButtonInfo
{
    unsigned mask = 0; // MJTBIF
    int command = 0;
    int image = 0;
    std::uint8_t state = 0;
    std::uint8_t style = 0;
    int width = 0; // the button's width; 0 when set: the standard width again
    std::intptr_t data = 0;
};

// The data of MJTBN::DropDown.
struct MJTBNotify
{
    MJNotifyHeader header;
    int item = 0; // the command id
    MJTBButton button;
    MJDrawRect buttonRect; // client coordinates
};

// The data of NM_CUSTOMDRAW from a toolbar. At the item stages itemSpec is the
// command id and itemParam the button's data. The colours are what the
// default drawing uses; the parent may change them at ItemPrePaint.
struct MJTBCustomDraw
{
    MJCustomDrawHeader draw;
    MJColour faceColour = 0;      // the button face
    MJColour highlightColour = 0; // dithered with the face on a checked button
    MJColour textColour = 0;
};
