/*
 * Checks the two command bitmap strips that MJUIAddCommandBitmaps registers in the fixture's
 * module. One test cuts each strip into cells 16 pixels wide and 15 high and compares their
 * pixels; the other turns each strip into an image list, draws it on one sheet and matches that
 * with a reference picture. Both walk ms_strips, so an entry's count has to agree with the width
 * of its bitmap.
 */
#include "ui/MJUICommandBitmaps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/MJControlDraw.h"
#include "platform/draw/MJDC.h"
#include "platform/draw/MJDrawResources.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/testing/MJGuiTestTools.h"

namespace
{
struct Strip
{
    unsigned id;
    int firstIndex;
    int count;
};
const Strip ms_strips[] = {{MJUIBitmapFileEditHelp, 0, 22}, {MJUIBitmapArrange, 100, 41}};

class MJUICommandBitmapsTest : public ::testing::Test
{
protected:
    void SetUp() override { MJUIAddCommandBitmaps(m_module); }
    MJOSModule m_module{"MJUICommandBitmapsTest"};
};
} // namespace

TEST_F(MJUICommandBitmapsTest, StripsHoldOneDistinctPicturePerIndex)
{
    // The widths follow from the counts in ms_strips: 22 pictures of 16 pixels make 352, and 41
    // make 656.
    EXPECT_EQ(MJLoadBitmapResource(m_module, MJUIBitmapFileEditHelp).GetSize(),
              MJDrawSize(352, 15));
    EXPECT_EQ(MJLoadBitmapResource(m_module, MJUIBitmapArrange).GetSize(), MJDrawSize(656, 15));

    // Filled across both strips, so a picture of the second strip is also compared with those of
    // the first.
    std::vector<MJBitmap> pictures;
    for (const Strip& strip : ms_strips)
    {
        MJBitmap bitmap = MJLoadBitmapResource(m_module, strip.id);
        for (int i = 0; i < strip.count; ++i)
        {
            SCOPED_TRACE("bitmap index " + std::to_string(strip.firstIndex + i));
            MJBitmap picture = bitmap.Copy({i * 16, 0, i * 16 + 16, 15});
            int magenta = 0;
            int edgeMagenta = 0;
            for (int y = 0; y < 15; ++y)
                for (int x = 0; x < 16; ++x)
                    if (picture.GetPixel(x, y) == MJMaskColour)
                    {
                        ++magenta;
                        if (x == 0 || y == 0 || x == 15 || y == 14)
                            ++edgeMagenta;
                    }
            EXPECT_GT(edgeMagenta, 0) << "the background is transparent";
            EXPECT_LT(magenta, 16 * 15) << "something is drawn";
            // A cell has 240 pixels, so at most 223 of them may have the mask colour.
            EXPECT_GT(16 * 15 - magenta, 16) << "more than a few dots";
            for (std::size_t j = 0; j < pictures.size(); ++j)
            {
                bool same = true;
                for (int y = 0; y < 15 && same; ++y)
                    for (int x = 0; x < 16 && same; ++x)
                        same = picture.GetPixel(x, y) == pictures[j].GetPixel(x, y);
                EXPECT_FALSE(same) << "the same as picture " << j << " of the two strips";
            }
            pictures.push_back(std::move(picture));
        }
    }
}

TEST_F(MJUICommandBitmapsTest, StripsAsAPicture)
{
    // Each strip cut into its image list and drawn on the button face as a
    // toolbar shows it, four times as large, with the bitmap index above.
    const int scale = 4;
    const int cellWidth = 16 * scale + 8;
    const int cellHeight = 15 * scale + 16;
    const int columns = 11;
    int rows = 0;
    // Rounds up to whole rows: 22 pictures take 2 rows of 11 and 41 take 4, which makes the sheet
    // 6 rows high.
    for (const Strip& strip : ms_strips)
        rows += (strip.count + columns - 1) / columns;
    MJBitmap sheet(columns * cellWidth, rows * cellHeight);
    sheet.Fill(MJGetSysColour(MJSysColour::BtnFace));
    MJDC dc(sheet);
    dc.SelectFont(MJFont::DefaultGui());
    dc.SetBkMode(MJBkMode::Transparent);
    int row = 0;
    for (const Strip& strip : ms_strips)
    {
        MJImageList images;
        ASSERT_TRUE(MJControlDraw2::CreateImageList(images, m_module, strip.id, 16, MJMaskColour));
        ASSERT_EQ(images.GetImageCount(), strip.count);
        for (int i = 0; i < strip.count; ++i)
        {
            // Index 113 is i = 13 of the second strip, which starts at row 2: column 2 of row 3,
            // so x = 2 * 72 + 4 = 148 and y = 3 * 76 + 2 = 230.
            int x = (i % columns) * cellWidth + 4;
            int y = (row + i / columns) * cellHeight + 2;
            dc.TextOut(x, y, std::to_string(strip.firstIndex + i));
            // The picture is drawn at its own size first and then enlarged, with the face colour
            // filled in beforehand to show through its transparent pixels.
            MJBitmap cell(16, 15);
            cell.Fill(MJGetSysColour(MJSysColour::BtnFace));
            MJDC cellDC(cell);
            images.Draw(cellDC, i, {0, 0}, MJImageDraw::Normal);
            dc.StretchBlt(x, y + 14, 16 * scale, 15 * scale, &cellDC, 0, 0, 16, 15,
                          MJBltRop::SrcCopy);
        }
        row += (strip.count + columns - 1) / columns;
    }
    std::string why;
    EXPECT_TRUE(MJMatchesReference(sheet, ONDREL_UI_REFERENCES "/CommandStrips.png", &why)) << why;
}
