/*
 * Feeds Qt key codes to MJDesktopVirtualKey and compares the virtual key numbers that come back.
 * The cases sit in one table and are checked in a loop, from letters and editing keys to
 * modifiers, function keys and an unknown code.
 */
#include "platform/gui/MJDesktopBackend.h"

#include <gtest/gtest.h>

#include "platform/gui/MJVirtualKeys.h"

namespace
{
// Qt's key codes, by value, so that this test needs no display and no Qt.
constexpr int QtKeyA = 0x41;
constexpr int QtKeyZ = 0x5A;
constexpr int QtKey0 = 0x30;
constexpr int QtKeyEscape = 0x01000000;
constexpr int QtKeyTab = 0x01000001;
// Qt reports Shift+Tab as a key of its own; the table expects the ordinary Tab for it.
constexpr int QtKeyBacktab = 0x01000002;
constexpr int QtKeyBackspace = 0x01000003;
constexpr int QtKeyReturn = 0x01000004;
constexpr int QtKeyEnter = 0x01000005;
constexpr int QtKeyInsert = 0x01000006;
constexpr int QtKeyDelete = 0x01000007;
constexpr int QtKeyHome = 0x01000010;
constexpr int QtKeyEnd = 0x01000011;
constexpr int QtKeyLeft = 0x01000012;
constexpr int QtKeyDown = 0x01000015;
constexpr int QtKeyPageUp = 0x01000016;
constexpr int QtKeyPageDown = 0x01000017;
constexpr int QtKeyShift = 0x01000020;
constexpr int QtKeyControl = 0x01000021;
constexpr int QtKeyAlt = 0x01000023;
constexpr int QtKeyF1 = 0x01000030;
constexpr int QtKeyF24 = 0x01000047;
constexpr int QtKeySpace = 0x20;
constexpr int QtKeyExclam = 0x21;
constexpr int QtKeyComma = 0x2C;
constexpr int QtKeyUnknown = 0x01FFFFFF;

TEST(MJDesktopBackendTest, QtKeysBecomeVirtualKeys)
{
    // Letters and digits keep their value, so 0x30 + 7 is 55. F24 lies 0x17 codes after F1, and
    // 112 + 23 = 135. The exclamation mark goes back to '1', the key that types it on a US layout.
    // An unknown key gives 0.
    const std::pair<int, unsigned> table[] = {
        {QtKeyA, 65},
        {QtKeyZ, 90},
        {QtKey0 + 7, 55},
        {QtKeyEscape, MJVK::Escape},
        {QtKeyTab, MJVK::Tab},
        {QtKeyBacktab, MJVK::Tab},
        {QtKeyBackspace, MJVK::Back},
        {QtKeyReturn, MJVK::Return},
        {QtKeyEnter, MJVK::Return},
        {QtKeyInsert, 45},
        {QtKeyDelete, 46},
        {QtKeyHome, 36},
        {QtKeyEnd, 35},
        {QtKeyLeft, 37},
        {QtKeyDown, 40},
        {QtKeyPageUp, 33},
        {QtKeyPageDown, 34},
        {QtKeyShift, 16},
        {QtKeyControl, 17},
        {QtKeyAlt, 18},
        {QtKeyF1, 112},
        {QtKeyF24, 135},
        {QtKeySpace, 32},
        {QtKeyExclam, '1'},
        {QtKeyComma, MJVK::OemComma},
        {QtKeyUnknown, 0},
    };
    for (const auto& [qt, vk] : table)
        EXPECT_EQ(MJDesktopVirtualKey(qt), vk) << std::hex << qt;
}
} // namespace
