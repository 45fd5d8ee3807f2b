/*
 * Checks that bitmaps and cursors built from text rows get the expected pixels and mask bits, and
 * that what is stored under a module and number loads back for that pair but not for the other
 * module.
 */
#include <gtest/gtest.h>

#include "platform/draw/MJDrawResources.h"

TEST(MJDrawResourcesTest, BitmapsAndCursorsAreFoundByModuleAndId)
{
    MJOSModule controls("MJAControlsResourceTest");
    MJOSModule other("MJAOtherResourceTest");
    MJBitmap strip = MJBitmapFromRows(
        {"rg", "b"}, {{'r', MJRGB(255, 0, 0)}, {'g', MJRGB(0, 255, 0)}, {'b', MJRGB(0, 0, 255)}});
    ASSERT_EQ(strip.GetSize(), MJDrawSize(2, 2));
    EXPECT_EQ(strip.GetPixel(1, 0), MJRGB(0, 255, 0));
    // Row "b" is one character shorter than "rg", so this pixel has no character and comes out as
    // 0, black.
    EXPECT_EQ(strip.GetPixel(1, 1), MJRGB(0, 0, 0));
    MJAddBitmapResource(controls, 7000, std::move(strip));

    MJBitmap loaded = MJLoadBitmapResource(controls, 7000);
    EXPECT_EQ(loaded.GetPixel(0, 1), MJRGB(0, 0, 255));
    // Each load is a copy of its own.
    loaded.SetPixel(0, 0, 0);
    EXPECT_EQ(MJLoadBitmapResource(controls, 7000).GetPixel(0, 0), MJRGB(255, 0, 0));
    EXPECT_TRUE(MJLoadBitmapResource(other, 7000).IsEmpty());
    EXPECT_TRUE(MJLoadBitmapResource(controls, 7001).IsEmpty());

    const char notAPicture[] = "BM but not really";
    MJAddBitmapResource(controls, 7001, notAPicture, sizeof notAPicture);
    // The number is now taken, yet bytes that do not decode as a picture load as an empty bitmap,
    // just like a missing number.
    EXPECT_TRUE(MJLoadBitmapResource(controls, 7001).IsEmpty());

    MJCursorResource cursor = MJCursorFromRows({"#.~ ", "#########"}, MJDrawPoint(1, 1));
    EXPECT_EQ(cursor.width, 9);
    EXPECT_EQ(cursor.height, 2);
    // Nine columns need two bytes per row, so two rows give four bytes. In "#.~ " the AND bits are
    // 0011, and the missing columns count as 1, giving 0x3F.
    ASSERT_EQ(cursor.andMask.size(), 4u);
    EXPECT_EQ(cursor.andMask[0], 0x3F); // '#' and '.' are drawn
    EXPECT_EQ(cursor.xorMask[0], 0x60); // '.' white, '~' inverted
    EXPECT_EQ(cursor.andMask[2], 0x00);
    // The ninth '#' clears the top bit and the seven padding bits stay 1.
    EXPECT_EQ(cursor.andMask[3], 0x7F);
    MJAddCursorResource(other, 104, cursor);
    MJCursorResource back;
    EXPECT_TRUE(MJLoadCursorResource(other, 104, back));
    EXPECT_EQ(back.hotSpot, MJDrawPoint(1, 1));
    EXPECT_EQ(back.xorMask, cursor.xorMask);
    EXPECT_FALSE(MJLoadCursorResource(controls, 104, back));
}
