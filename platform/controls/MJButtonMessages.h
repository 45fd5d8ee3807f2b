#pragma once
// The button family's messages, notification codes, styles and states, with
// the numbers of our window system.

#include <cstdint>

// Messages to a button.
namespace MJBM
{
// Answer the MJBST check state (Unchecked for push buttons and group boxes).
constexpr unsigned GetCheck = 0x00F0;
// param: the MJBST check state. Indeterminate only for three-state boxes (a
// two-state box takes it as Checked); any other value changes nothing.
constexpr unsigned SetCheck = 0x00F1;
// Answer the check state with MJBST::Pushed, Focus and Hot.
constexpr unsigned GetState = 0x00F2;
// param: nonzero shows the button pushed, 0 releases it (no click).
constexpr unsigned SetState = 0x00F3;
// param: the new MJBS style (low 16 bits); data: nonzero redraws.
constexpr unsigned SetStyle = 0x00F4;
// Clicks an enabled button as the mouse would: its check state moves on and
// the parent hears Clicked.
constexpr unsigned Click = 0x00F5;
} // namespace MJBM

// Notification codes in the high word of the Command message a button sends
// its parent (the low word is its id, data its handle).
namespace MJBN
{
constexpr unsigned Clicked = 0;
// Radio and owner-drawn buttons, and any with MJBS::Notify.
constexpr unsigned DoubleClicked = 5;
// Only with MJBS::Notify.
constexpr unsigned SetFocus = 6;
constexpr unsigned KillFocus = 7;
} // namespace MJBN

// Button styles: one kind in the low four bits, and flags.
namespace MJBS
{
constexpr std::uint32_t PushButton = 0x0;
constexpr std::uint32_t DefPushButton = 0x1;
constexpr std::uint32_t CheckBox = 0x2;
constexpr std::uint32_t AutoCheckBox = 0x3;
constexpr std::uint32_t RadioButton = 0x4;
constexpr std::uint32_t ThreeState = 0x5;
constexpr std::uint32_t AutoThreeState = 0x6;
constexpr std::uint32_t GroupBox = 0x7;
constexpr std::uint32_t AutoRadioButton = 0x9;
constexpr std::uint32_t OwnerDraw = 0xB;
constexpr std::uint32_t TypeMask = 0xF;
// The box on the right of the text.
constexpr std::uint32_t LeftText = 0x20;
// Horizontal placement of the text (none: centred for push buttons, left otherwise).
constexpr std::uint32_t Left = 0x100;
constexpr std::uint32_t Right = 0x200;
constexpr std::uint32_t Center = 0x300;
constexpr std::uint32_t HorizontalMask = 0x300;
// Focus changes and double clicks are told to the parent.
constexpr std::uint32_t Notify = 0x4000;
// A flat frame instead of the raised edge.
constexpr std::uint32_t Flat = 0x8000;
} // namespace MJBS

// Check states and state bits.
namespace MJBST
{
constexpr unsigned Unchecked = 0x0;
constexpr unsigned Checked = 0x1;
constexpr unsigned Indeterminate = 0x2;
constexpr unsigned Pushed = 0x4;
constexpr unsigned Focus = 0x8;
// The mouse is over the button.
constexpr unsigned Hot = 0x200;
} // namespace MJBST
