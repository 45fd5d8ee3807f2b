#include "controls/MJCommonCursors.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The cursor as rows of characters: '#' black, '.' white, ' ' transparent.
std::vector<std::string> Rows(const MJCursorResource& cursor)
{
    std::vector<std::string> rows;
    int stride = (cursor.width + 7) / 8;
    for (int y = 0; y < cursor.height; ++y)
    {
        std::string row;
        for (int x = 0; x < cursor.width; ++x)
        {
            std::size_t byte = static_cast<std::size_t>(y * stride + x / 8);
            int bit = 7 - x % 8;
            bool andBit = (cursor.andMask[byte] >> bit) & 1;
            bool xorBit = (cursor.xorMask[byte] >> bit) & 1;
            row += andBit ? (xorBit ? '~' : ' ') : (xorBit ? '.' : '#');
        }
        rows.push_back(row);
    }
    return rows;
}
} // namespace

TEST(MJCommonCursorsTest, FourAndFiveAreTheDividerCursors)
{
    MJCursor horizontal = MJCommonCursors::Get(MJCommonCursors::CursorSplitHorizontal);
    MJCursor vertical = MJCommonCursors::Get(MJCommonCursors::CursorSplitVertical);
    EXPECT_EQ(MJCommonCursors::CursorSplitHorizontal, 4);
    EXPECT_EQ(MJCommonCursors::CursorSplitVertical, 5);
    ASSERT_NE(horizontal.GetResource(), nullptr);
    ASSERT_NE(vertical.GetResource(), nullptr);
    EXPECT_FALSE(horizontal == vertical);
    EXPECT_TRUE(horizontal == MJCommonCursors::Get(4)); // the same cursor each time

    // Cursor 4 is a horizontal bar with arrows up and down: a black row runs
    // across it next to the hot spot, and the middle column is black at the
    // top and the bottom (the arrow heads). Cursor 5 is the same turned.
    const MJCursorResource& h = *horizontal.GetResource();
    const MJCursorResource& v = *vertical.GetResource();
    std::vector<std::string> hRows = Rows(h);
    std::vector<std::string> vRows = Rows(v);
    ASSERT_EQ(h.width, v.height);
    ASSERT_EQ(h.height, v.width);
    EXPECT_EQ(v.hotSpot, MJDrawPoint(h.hotSpot.y, h.hotSpot.x));
    EXPECT_EQ(h.hotSpot, MJDrawPoint(h.width / 2, h.height / 2));
    int hy = h.hotSpot.y;
    EXPECT_EQ(hRows[hy - 1].substr(1, h.width - 2), std::string(h.width - 2, '#'));
    EXPECT_EQ(hRows[hy + 1].substr(1, h.width - 2), std::string(h.width - 2, '#'));
    EXPECT_EQ(hRows[1][h.hotSpot.x], '#');
    EXPECT_EQ(hRows[h.height - 2][h.hotSpot.x], '#');
    EXPECT_EQ(hRows[1][1], ' ');
    for (int y = 0; y < h.height; ++y)
        for (int x = 0; x < h.width; ++x)
            EXPECT_EQ(vRows[x][y], hRows[y][x]) << x << "," << y;
}

TEST(MJCommonCursorsTest, OtherValuesGiveTheArrow)
{
    for (int value : {-1, 0, 3, 6, 100})
        EXPECT_TRUE(MJCommonCursors::Get(value) == MJCursor(MJStandardCursor::Arrow)) << value;
}
