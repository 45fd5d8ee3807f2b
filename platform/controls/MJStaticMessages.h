#pragma once
// The static control's messages, notification codes and styles, with the
// numbers of our window system.

#include <cstdint>

namespace MJSTM
{
// param: MJImageType; data: const MJBitmap* (kept by the caller, null: none).
// Answer the previous one. Only a static with MJSS::Bitmap takes a bitmap.
constexpr unsigned SetImage = 0x0172;
// param: MJImageType. Answer the image shown (0: none).
constexpr unsigned GetImage = 0x0173;
} // namespace MJSTM

enum MJImageType : unsigned
{
    MJImageBitmap = 0,
};

// Notification codes a static with MJSS::Notify sends in a Command message.
namespace MJSTN
{
constexpr unsigned Clicked = 0;
constexpr unsigned DblClk = 1;
} // namespace MJSTN

// Static styles: one kind in the low five bits, and flags.
namespace MJSS
{
constexpr std::uint32_t Left = 0x00;
constexpr std::uint32_t Center = 0x01;
constexpr std::uint32_t Right = 0x02;
constexpr std::uint32_t Bitmap = 0x0E;
constexpr std::uint32_t EtchedHorz = 0x10;
constexpr std::uint32_t EtchedVert = 0x11;
constexpr std::uint32_t EtchedFrame = 0x12;
constexpr std::uint32_t TypeMask = 0x1F;
// "&" is an ordinary character (otherwise it underlines the next one).
constexpr std::uint32_t NoPrefix = 0x0080;
// Clicks are told to the parent; without it the mouse passes through to the parent.
constexpr std::uint32_t Notify = 0x0100;
// One line, cut with "..." where it does not fit.
constexpr std::uint32_t EndEllipsis = 0x4000;
} // namespace MJSS
