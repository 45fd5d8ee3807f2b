#include "edition/HLXCommandPictures.h"

#include <gtest/gtest.h>

#include <string>

#include "edition/HLXModule.h"
#include "platform/draw/MJDrawResources.h"
#include "platform/draw/MJImageList.h"

// The Left, Centre, Right and Full Justify pictures of the text strip (its
// images 3 to 6): the full-width lines span columns 2 to 13 on rows 2, 6 and
// 10, the short ones on rows 4 and 8 sit as the alignment puts them.
TEST(HLXCommandPicturesTest, AlignmentPicturesPlaceTheirShortLinesAsTheirAlignment)
{
    MJOSModule module("HLXCommandPicturesTest");
    HLXAddCommandPictures(module);
    const MJBitmap strip = MJLoadBitmapResource(module, HLXBitmapTextCommands);
    ASSERT_EQ(strip.GetSize(), MJDrawSize(16 * HLXTextPictureCount, 15));

    struct Case
    {
        const char* name;
        int index;
        int shortFrom;
        int shortTo; // exclusive
    };
    const Case cases[] = {
        {"Left", 3, 2, 10}, {"Centre", 4, 4, 12}, {"Right", 5, 6, 14}, {"Full Justify", 6, 2, 14}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (int y = 0; y < 15; ++y)
            for (int x = 0; x < 16; ++x)
            {
                bool drawn = false;
                if (y == 2 || y == 6 || y == 10)
                    drawn = x >= 2 && x < 14;
                else if (y == 4 || y == 8)
                    drawn = x >= c.shortFrom && x < c.shortTo;
                EXPECT_EQ(strip.GetPixel(c.index * 16 + x, y) != MJMaskColour, drawn)
                    << "at " << x << ", " << y;
            }
    }
}
