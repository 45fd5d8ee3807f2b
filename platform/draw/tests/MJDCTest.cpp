/*
 * Checks a device context by drawing on small bitmaps and reading the pixels back. Most tests
 * start from a plain grey canvas, where any other colour is ink; tests of operations that must
 * undo themselves or copy pixels use a gradient and a clone taken beforehand. Rectangles are
 * half-open throughout: right and bottom are the first column and row not covered. The colour
 * tables are shared by the whole process, so the fixture resets them after each test.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "platform/draw/MJDC.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/draw/tests/MJDrawTestSupport.h"

namespace
{

// The canvas colour. It differs from every drawing colour below, so a pixel that was not touched
// can be told from one that was painted.
const MJColour ms_grey = MJRGB(100, 100, 100);
const MJColour ms_red = MJRGB(255, 0, 0);
const MJColour ms_blue = MJRGB(0, 0, 255);
const MJColour ms_white = MJRGB(255, 255, 255);
const MJColour ms_black = MJRGB(0, 0, 0);

MJBitmap Canvas(int w, int h, MJColour fill = ms_grey)
{
    MJBitmap b(w, h);
    b.Fill(fill);
    return b;
}

// A picture where every pixel differs, to catch any pixel changed by mistake.
MJBitmap Gradient(int w, int h)
{
    MJBitmap b(w, h);
    // The factors keep neighbours apart: (0, 0) is (0, 3, 0), (1, 0) is (7, 3, 0) and (0, 1) is
    // (1, 8, 0). In the largest picture used, 30 x 20, the first component reaches 29 * 7 + 19 =
    // 222 and so still fits a byte.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.SetPixel(x, y, MJRGB(x * 7 + y, y * 5 + 3, (x * y) & 0xFF));
    return b;
}

bool Same(const MJBitmap& a, const MJBitmap& b)
{
    // Comparing the sizes first keeps the loops from asking b for pixels it does not have.
    if (a.GetSize() != b.GetSize())
        return false;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x)
            if (a.GetPixel(x, y) != b.GetPixel(x, y))
                return false;
    return true;
}

// The smallest rectangle around the pixels that are not the background.
MJDrawRect Ink(const MJBitmap& b, MJColour background)
{
    // Starts empty and grows by one-pixel rectangles: a single pixel at (3, 2) gives (3, 2, 4, 3).
    // A picture without ink gives the default rectangle.
    MJDrawRect box;
    for (int y = 0; y < b.GetHeight(); ++y)
        for (int x = 0; x < b.GetWidth(); ++x)
            if (b.GetPixel(x, y) != background)
                box = box.Union(MJDrawRect(x, y, x + 1, y + 1));
    return box;
}

class MJDCTest : public ::testing::Test
{
protected:
    // DrawEdge's test changes system colours; without the reset they would leak into whichever
    // test runs next.
    void TearDown() override { MJResetSystemTables(); }
};

} // namespace

TEST_F(MJDCTest, RectangleCoversItsPixelsWithPenOutsideAndBrushInside)
{
    MJBitmap b = Canvas(10, 10);
    MJDC dc(b);
    dc.SelectPen(MJPen::Solid(ms_black));
    dc.SelectBrush(MJBrush::Solid(ms_white));
    dc.Rectangle(MJDrawRect(2, 2, 7, 7));
    EXPECT_EQ(Ink(b, ms_grey), MJDrawRect(2, 2, 7, 7));
    // The bounds 2 to 7 cover pixels 2 to 6, so the pen's outline lies on rows and columns 2 and 6
    // and the brush gets 3 to 5.
    for (int i = 2; i < 7; ++i)
    {
        EXPECT_EQ(b.GetPixel(i, 2), ms_black);
        EXPECT_EQ(b.GetPixel(i, 6), ms_black);
        EXPECT_EQ(b.GetPixel(2, i), ms_black);
        EXPECT_EQ(b.GetPixel(6, i), ms_black);
    }
    EXPECT_EQ(b.GetPixel(3, 3), ms_white);
    EXPECT_EQ(b.GetPixel(5, 5), ms_white);

    // Without a pen the filled area is one pixel smaller each way.
    MJBitmap c = Canvas(10, 10);
    MJDC dc2(c);
    dc2.SelectPen(MJPen::Null());
    dc2.SelectBrush(MJBrush::Solid(ms_red));
    dc2.Rectangle(MJDrawRect(2, 2, 7, 7));
    // With the null pen the last covered pixel is 5, not 6: the row and column an outline would
    // have taken on the right and bottom stay unpainted.
    EXPECT_EQ(Ink(c, ms_grey), MJDrawRect(2, 2, 6, 6));
}

TEST_F(MJDCTest, LinesLeaveOutTheirLastPixelAndStyledPensLeaveGaps)
{
    MJBitmap b = Canvas(40, 6);
    MJDC dc(b);
    dc.SelectPen(MJPen::Solid(ms_red));
    dc.MoveTo(1, 1);
    dc.LineTo(5, 1);
    // Pixels 1 to 4 are drawn and pixel 5 is left out, yet the position still moves to (5, 1), so
    // a following LineTo starts there and no pixel is drawn twice.
    EXPECT_EQ(Ink(b, ms_grey), MJDrawRect(1, 1, 5, 2));
    EXPECT_EQ(dc.GetCurrentPosition(), MJDrawPoint(5, 1));

    // A dashed pen: 18 on, 6 off; gaps in the background colour when opaque,
    // untouched when transparent.
    dc.SelectPen(MJPen(MJPenStyle::Dash, 1, ms_red));
    dc.SetBkColour(ms_white);
    dc.MoveTo(0, 3);
    dc.LineTo(30, 3);
    // Checks both ends of the gap: x = 0 to 17 is the dash, 18 to 23 the gap, and 24 starts the
    // next dash.
    EXPECT_EQ(b.GetPixel(17, 3), ms_red);
    EXPECT_EQ(b.GetPixel(18, 3), ms_white);
    EXPECT_EQ(b.GetPixel(23, 3), ms_white);
    EXPECT_EQ(b.GetPixel(24, 3), ms_red);
    dc.SetBkMode(MJBkMode::Transparent);
    // Another row, so the canvas below is still grey and an untouched gap shows. The pattern
    // starts afresh with the new line, so the same x values apply.
    dc.MoveTo(0, 4);
    dc.LineTo(30, 4);
    EXPECT_EQ(b.GetPixel(18, 4), ms_grey);
    EXPECT_EQ(b.GetPixel(24, 4), ms_red);
}

TEST_F(MJDCTest, UserStyledWidePenDrawsDashesOfTheGivenLengths)
{
    MJBitmap b = Canvas(60, 12);
    MJDC dc(b);
    // Lengths 8 and 4 repeat every 12 pixels: 0 to 7 drawn, 8 to 11 left out, 12 to 19 drawn. Flat
    // ends matter here, because round or square ends would lengthen the dashes into the gaps.
    dc.SelectPen(MJPen::User(3, ms_red, {8, 4}, MJPenEndCap::Flat, MJPenJoin::Miter));
    dc.MoveTo(0, 5);
    dc.LineTo(48, 5);
    // Dashes of 8 pixels, gaps of 4, 3 pixels thick around row 5.
    EXPECT_EQ(b.GetPixel(2, 5), ms_red);
    // Three pixels around row 5 are rows 4, 5 and 6; row 8 lies clear of the line.
    EXPECT_EQ(b.GetPixel(2, 4), ms_red);
    EXPECT_EQ(b.GetPixel(2, 6), ms_red);
    EXPECT_EQ(b.GetPixel(2, 8), ms_grey);
    // The gap keeps the canvas colour although transparent mode was never set, unlike the gaps of
    // the one-pixel dashed pen in the test above.
    EXPECT_EQ(b.GetPixel(10, 5), ms_grey);
    EXPECT_EQ(b.GetPixel(14, 5), ms_red);
}

TEST_F(MJDCTest, InsideFramePenStaysInsideTheBounds)
{
    for (int width : {1, 4})
    {
        MJBitmap b = Canvas(20, 20);
        MJDC dc(b);
        dc.SelectPen(MJPen(MJPenStyle::InsideFrame, width, ms_red));
        dc.SelectBrush(MJBrush::Null());
        dc.Rectangle(MJDrawRect(3, 3, 15, 15));
        EXPECT_EQ(Ink(b, ms_grey), MJDrawRect(3, 3, 15, 15)) << width;
        // For width 4 the left side covers columns 3 to 6, so 6 is red and 7 is not, and the right
        // side covers 11 to 14. For width 1 the same expressions give 3, 4 and 14.
        EXPECT_EQ(b.GetPixel(3 + width - 1, 8), ms_red);
        EXPECT_EQ(b.GetPixel(3 + width, 8), ms_grey);
        EXPECT_EQ(b.GetPixel(15 - width, 8), ms_red);

        MJBitmap e = Canvas(20, 20);
        MJDC dce(e);
        dce.SelectPen(MJPen(MJPenStyle::InsideFrame, width, ms_red));
        dce.SelectBrush(MJBrush::Solid(ms_white));
        dce.Ellipse(MJDrawRect(3, 3, 15, 15));
        MJDrawRect ink = Ink(e, ms_grey);
        // A curved outline is only asked to stay within the bounds, not to touch all four sides.
        EXPECT_GE(ink.left, 3);
        EXPECT_GE(ink.top, 3);
        EXPECT_LE(ink.right, 15);
        EXPECT_LE(ink.bottom, 15);
        EXPECT_EQ(e.GetPixel(9, 9), ms_white);
    }
    // An ordinary wide pen is centred on the outline, so it reaches outside.
    MJBitmap b = Canvas(20, 20);
    MJDC dc(b);
    dc.SelectPen(MJPen::Solid(ms_red, 4));
    dc.SelectBrush(MJBrush::Null());
    dc.Rectangle(MJDrawRect(3, 3, 15, 15));
    // Half of the 4-pixel width falls on each side of the outline at 3, so the ink begins left of
    // 3.
    EXPECT_LT(Ink(b, ms_grey).left, 3);
}

// One edge kind with the colours expected for its rings. The inner colours are compared only when
// rings is 2; for a single ring they just repeat the outer ones.
struct EdgeCase
{
    unsigned edge;
    int rings;
    MJSysColour outerTopLeft, outerBottomRight, innerTopLeft, innerBottomRight;
};

TEST_F(MJDCTest, DrawEdgeDrawsEachEdgeInItsColoursAndAdjusts)
{
    // Distinct colours, so that every ring shows which entry it used.
    MJSysColour idx[] = {MJSysColour::Light3D, MJSysColour::DkShadow3D, MJSysColour::Highlight3D,
                         MJSysColour::Shadow3D, MJSysColour::Face3D};
    MJColour vals[] = {MJRGB(1, 1, 1), MJRGB(2, 2, 2), MJRGB(3, 3, 3), MJRGB(4, 4, 4),
                       MJRGB(5, 5, 5)};
    // Must come before any drawing. The expectations look the colours up through the same table,
    // so they compare which entry was used rather than a fixed colour.
    MJSetSysColours(idx, vals, 5);
    using C = MJSysColour;
    const EdgeCase cases[] = {
        {MJEdge::Raised, 2, C::Light3D, C::DkShadow3D, C::Highlight3D, C::Shadow3D},
        {MJEdge::Sunken, 2, C::Shadow3D, C::Highlight3D, C::DkShadow3D, C::Light3D},
        {MJEdge::Etched, 2, C::Shadow3D, C::Highlight3D, C::Highlight3D, C::Shadow3D},
        {MJEdge::Bump, 2, C::Light3D, C::DkShadow3D, C::DkShadow3D, C::Light3D},
        {MJEdge::RaisedInner, 1, C::Highlight3D, C::Shadow3D, C::Highlight3D, C::Shadow3D},
        {MJEdge::SunkenInner, 1, C::DkShadow3D, C::Light3D, C::DkShadow3D, C::Light3D},
        {MJEdge::SunkenOuter, 1, C::Shadow3D, C::Highlight3D, C::Shadow3D, C::Highlight3D},
        {MJEdge::RaisedOuter, 1, C::Light3D, C::DkShadow3D, C::Light3D, C::DkShadow3D},
    };
    for (const EdgeCase& c : cases)
    {
        MJBitmap b = Canvas(10, 8);
        MJDC dc(b);
        MJDrawRect r(0, 0, 10, 8);
        // Middle fills the inside with the face colour, and Adjust shrinks r by one pixel a side
        // for each ring drawn. Two rings turn (0, 0, 10, 8) into (2, 2, 8, 6).
        ASSERT_TRUE(dc.DrawEdge(r, c.edge, MJBorder::Rect | MJBorder::Middle | MJBorder::Adjust));
        SCOPED_TRACE(c.edge);
        EXPECT_EQ(r, MJDrawRect(c.rings, c.rings, 10 - c.rings, 8 - c.rings));
        EXPECT_EQ(b.GetPixel(0, 0), MJGetSysColour(c.outerTopLeft));
        // The top right and bottom left corners belong to the right and bottom sides: the top line
        // ends at x = 8 and the right column takes (9, 0). The inner ring, from (1, 1) to (8, 6),
        // follows the same rule.
        EXPECT_EQ(b.GetPixel(8, 0), MJGetSysColour(c.outerTopLeft));
        EXPECT_EQ(b.GetPixel(9, 0), MJGetSysColour(c.outerBottomRight));
        EXPECT_EQ(b.GetPixel(0, 7), MJGetSysColour(c.outerBottomRight));
        EXPECT_EQ(b.GetPixel(9, 7), MJGetSysColour(c.outerBottomRight));
        EXPECT_EQ(b.GetPixel(0, 3), MJGetSysColour(c.outerTopLeft));
        EXPECT_EQ(b.GetPixel(9, 3), MJGetSysColour(c.outerBottomRight));
        if (c.rings == 2)
        {
            EXPECT_EQ(b.GetPixel(1, 1), MJGetSysColour(c.innerTopLeft));
            EXPECT_EQ(b.GetPixel(8, 1), MJGetSysColour(c.innerBottomRight));
            EXPECT_EQ(b.GetPixel(1, 6), MJGetSysColour(c.innerBottomRight));
        }
        EXPECT_EQ(b.GetPixel(4, 4), MJGetSysColour(C::Face3D));
    }

    // Only the sides asked for; the rectangle stays without Adjust.
    MJBitmap b = Canvas(6, 6);
    MJDC dc(b);
    MJDrawRect r(0, 0, 6, 6);
    dc.DrawEdge(r, MJEdge::SunkenOuter, MJBorder::Top | MJBorder::Left);
    EXPECT_EQ(r, MJDrawRect(0, 0, 6, 6));
    // With no bottom or right side to take the corners, the left line runs down to (0, 5) and the
    // top line across to (5, 0).
    EXPECT_EQ(b.GetPixel(0, 5), MJGetSysColour(C::Shadow3D));
    EXPECT_EQ(b.GetPixel(5, 0), MJGetSysColour(C::Shadow3D));
    EXPECT_EQ(b.GetPixel(5, 5), ms_grey);
    EXPECT_EQ(b.GetPixel(1, 1), ms_grey);
}

TEST_F(MJDCTest, Draw3dRectAndFillSolidRect)
{
    MJBitmap b = Canvas(6, 5);
    MJDC dc(b);
    // The first colour goes to the top and left, the second to the right and bottom, which also
    // take the two shared corners: (4, 0) is the last white pixel of the top row and (5, 0) is
    // black. The inside is not filled.
    dc.Draw3dRect(MJDrawRect(0, 0, 6, 5), ms_white, ms_black);
    EXPECT_EQ(b.GetPixel(0, 0), ms_white);
    EXPECT_EQ(b.GetPixel(4, 0), ms_white);
    EXPECT_EQ(b.GetPixel(5, 0), ms_black);
    EXPECT_EQ(b.GetPixel(0, 4), ms_black);
    EXPECT_EQ(b.GetPixel(2, 2), ms_grey);

    // The classic fill leaves its colour as the background colour.
    dc.FillSolidRect(MJDrawRect(1, 1, 3, 3), ms_red);
    // The changed background colour outlives the call, so opaque text, hatches or dashes drawn
    // afterwards would use it.
    EXPECT_EQ(dc.GetBkColour(), ms_red);
    EXPECT_EQ(b.GetPixel(2, 2), ms_red);
}

TEST_F(MJDCTest, HatchAndHalftonePatternsAreAlignedToTheSurface)
{
    MJBitmap b = Canvas(16, 16);
    MJDC dc(b);
    dc.SetBkColour(ms_white);
    dc.FillRect(MJDrawRect(0, 0, 16, 16), MJBrush::Hatch(MJHatchStyle::BDiagonal, ms_blue));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(b.GetPixel(x, y), (x + y) % 8 == 7 ? ms_blue : ms_white) << x << "," << y;

    // Transparent mode leaves the picture between the lines.
    MJBitmap t = Canvas(8, 8);
    MJDC dct(t);
    dct.SetBkMode(MJBkMode::Transparent);
    dct.SelectPen(MJPen::Null());
    dct.SelectBrush(MJBrush::Hatch(MJHatchStyle::FDiagonal, ms_blue));
    // One larger than the bitmap each way, since with the null pen the last row and column are
    // left out: 9 still covers pixels 0 to 7.
    dct.Rectangle(MJDrawRect(0, 0, 9, 9));
    EXPECT_EQ(t.GetPixel(3, 3), ms_blue);
    EXPECT_EQ(t.GetPixel(4, 3), ms_grey);

    // The halftone brush: the text colour where x + y is even. A window
    // context at an odd origin keeps the surface's alignment.
    MJBitmap h = Canvas(10, 10);
    MJDC window(h, MJDrawPoint(3, 2), MJRegion(MJDrawRect(3, 2, 10, 10)));
    window.SetTextColour(ms_black);
    window.SetBkColour(ms_white);
    window.FillRect(MJDrawRect(0, 0, 4, 4), MJBrush::Halftone());
    // Logical (0, 0) is surface (3, 2), where 3 + 2 is odd, so the background colour is right.
    // Counting from the window's own origin would make the sum 0 and give black here.
    EXPECT_EQ(h.GetPixel(3, 2), ms_white);
    EXPECT_EQ(h.GetPixel(4, 2), ms_black);
    EXPECT_EQ(h.GetPixel(3, 3), ms_black);
    EXPECT_EQ(Ink(h, ms_grey), MJDrawRect(3, 2, 7, 6));
}

TEST_F(MJDCTest, XorBarDrawnTwiceLeavesThePictureAsItWas)
{
    MJBitmap b = Gradient(30, 20);
    MJBitmap before = b.Clone();
    MJDC dc(b);
    dc.SetRop2(MJRop2::XorPen);
    dc.SelectPen(MJPen::Null());
    dc.SelectBrush(MJBrush::Halftone());
    dc.SetTextColour(ms_black);
    dc.SetBkColour(ms_white);
    // Covers columns 5 to 8 and rows 0 to 19, the full height of the picture. Under the exclusive
    // or a black pattern pixel changes nothing and a white one inverts, so a second pass undoes
    // the first.
    dc.Rectangle(MJDrawRect(5, 0, 10, 21));
    EXPECT_FALSE(Same(b, before));
    dc.Rectangle(MJDrawRect(5, 0, 10, 21));
    EXPECT_TRUE(Same(b, before));

    // The same with a pen: outline and fill never overlap.
    dc.SelectPen(MJPen::Solid(ms_red));
    dc.SelectBrush(MJBrush::Solid(ms_blue));
    dc.Rectangle(MJDrawRect(2, 2, 20, 15));
    dc.Rectangle(MJDrawRect(2, 2, 20, 15));
    EXPECT_TRUE(Same(b, before));

    // Pattern inversion and the not-pen, twice each.
    dc.SelectBrush(MJBrush::Halftone());
    // The operation is passed in the call and uses the selected brush. The pair must cancel out,
    // since the picture is compared with the first copy again further down.
    dc.PatBlt(3, 4, 12, 9, MJBltRop::PatInvert);
    dc.PatBlt(3, 4, 12, 9, MJBltRop::PatInvert);
    dc.SetRop2(MJRop2::Not);
    dc.SelectPen(MJPen::Solid(ms_black, 3));
    dc.MoveTo(0, 0);
    dc.LineTo(29, 19);
    // The line passes x = 10 at about y = 6.6, so (10, 7) lies within its 3 pixels. The mask drops
    // the bits that the complement sets above the 24 colour bits. This also shows that the first
    // pass did change something.
    EXPECT_EQ(b.GetPixel(10, 7), ~before.GetPixel(10, 7) & 0xFFFFFF);
    dc.MoveTo(0, 0);
    dc.LineTo(29, 19);
    EXPECT_TRUE(Same(b, before));

    // The focus rectangle is its own inverse as well: drawing it again at the same place is how it
    // is removed.
    dc.DrawFocusRect(MJDrawRect(1, 1, 25, 15));
    EXPECT_FALSE(Same(b, before));
    dc.DrawFocusRect(MJDrawRect(1, 1, 25, 15));
    EXPECT_TRUE(Same(b, before));
}

TEST_F(MJDCTest, ClippingToARegionKeepsEveryPixelOutsideIt)
{
    MJBitmap b = Canvas(24, 24);
    MJDC dc(b);
    // A disc with a square hole, so the clip has curved edges on the outside and an inner boundary
    // too, and cannot be reduced to its bounding box.
    MJRegion clip = MJRegion::Combine(MJRegion::FromEllipse(MJDrawRect(2, 2, 20, 20)),
                                      MJRegion(MJDrawRect(8, 8, 12, 12)), MJRegionCombine::Diff);
    dc.SelectClipRegion(&clip);
    dc.SelectPen(MJPen::Solid(ms_red, 5));
    dc.SelectBrush(MJBrush::Solid(ms_blue));
    // The outline lies wholly off the surface, so only the brush shows within the clip; the thick
    // diagonal line then adds a pen stroke that crosses both the rim and the hole.
    dc.Rectangle(MJDrawRect(-5, -5, 30, 30));
    dc.MoveTo(0, 0);
    dc.LineTo(24, 24);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
        {
            if (!clip.Contains(MJDrawPoint(x, y)))
            {
                ASSERT_EQ(b.GetPixel(x, y), ms_grey) << x << "," << y;
            }
        }
    EXPECT_EQ(b.GetPixel(11, 3), ms_blue);
    EXPECT_EQ(dc.GetClipBox(), clip.GetBox());

    // Rectangles narrow the clip further; removing it opens the surface.
    dc.IntersectClipRect(MJDrawRect(0, 0, 11, 24));
    dc.FillSolidRect(MJDrawRect(0, 0, 24, 24), ms_white);
    // The clip now ends before x = 11: the white fill misses (12, 4), which keeps its earlier
    // blue, and reaches (10, 4).
    EXPECT_EQ(b.GetPixel(12, 4), ms_blue);
    EXPECT_EQ(b.GetPixel(10, 4), ms_white);
    // Passing null drops the region together with the rectangle that narrowed it. Excluding
    // columns 0 to 22 then leaves only column 23 open.
    dc.SelectClipRegion(nullptr);
    dc.ExcludeClipRect(MJDrawRect(0, 0, 23, 24));
    dc.FillSolidRect(MJDrawRect(0, 0, 24, 24), ms_black);
    EXPECT_EQ(b.GetPixel(23, 0), ms_black);
    EXPECT_EQ(b.GetPixel(22, 0), ms_grey);
}

TEST_F(MJDCTest, WindowContextDrawsAtItsOriginAndOnlyOnItsVisiblePart)
{
    MJBitmap screen = Canvas(20, 20);
    // A child window at (5, 5), 10 x 10, with a sibling covering its corner.
    MJRegion visible =
        MJRegion::Combine(MJRegion(MJDrawRect(5, 5, 15, 15)), MJRegion(MJDrawRect(12, 12, 20, 20)),
                          MJRegionCombine::Diff);
    // The visible region is given in surface coordinates, while drawing calls count from the
    // window's origin (5, 5).
    MJDC dc(screen, MJDrawPoint(5, 5), visible);
    dc.FillSolidRect(MJDrawRect(-5, -5, 30, 30), ms_red);
    dc.SetPixel(0, 0, ms_blue);
    // Logical (0, 0) lands on surface (5, 5), and reading through the context goes back the same
    // way.
    EXPECT_EQ(screen.GetPixel(5, 5), ms_blue);
    EXPECT_EQ(dc.GetPixel(0, 0), ms_blue);
    EXPECT_EQ(screen.GetPixel(4, 5), ms_grey);
    // (13, 13) is inside the window but under the sibling, so it stays grey. (14, 6) is the
    // window's last column and (15, 6) the first one beyond it.
    EXPECT_EQ(screen.GetPixel(13, 13), ms_grey);
    EXPECT_EQ(screen.GetPixel(14, 6), ms_red);
    EXPECT_EQ(screen.GetPixel(15, 6), ms_grey);
    // The box is answered in logical coordinates. Losing one corner does not shrink it, since the
    // other parts still reach every side.
    EXPECT_EQ(dc.GetClipBox(), MJDrawRect(0, 0, 10, 10));

    // The viewport origin moves logical coordinates, not the clip.
    dc.SetViewportOrg(MJDrawPoint(2, 0));
    dc.SetPixel(0, 1, ms_white);
    // Both offsets add up: x is 0 + 2 + 5 = 7 and y is 1 + 0 + 5 = 6.
    EXPECT_EQ(screen.GetPixel(7, 6), ms_white);
}

TEST_F(MJDCTest, SaveAndRestoreBringBackTheWholeState)
{
    MJBitmap b = Canvas(10, 10);
    MJDC dc(b);
    dc.SelectPen(MJPen::Solid(ms_red));
    dc.SetTextColour(ms_blue);
    int level = dc.SaveDC();
    EXPECT_EQ(level, 1);
    dc.SelectPen(MJPen::Solid(ms_white, 3));
    dc.SetTextColour(ms_white);
    dc.SetRop2(MJRop2::XorPen);
    dc.IntersectClipRect(MJDrawRect(0, 0, 2, 2));
    dc.SetViewportOrg(MJDrawPoint(4, 4));
    EXPECT_EQ(dc.SaveDC(), 2);
    dc.SetBkMode(MJBkMode::Transparent);
    // A negative number counts back from the newest save, so -1 undoes only what followed level 2:
    // the background mode returns to opaque, while the exclusive-or mode set before that save
    // stays.
    EXPECT_TRUE(dc.RestoreDC(-1));
    EXPECT_EQ(dc.GetBkMode(), MJBkMode::Opaque);
    EXPECT_EQ(dc.GetRop2(), MJRop2::XorPen);
    // A positive number names the level itself. Besides the pen and colour, this must bring back
    // the clip, the viewport origin and the drawing mode.
    EXPECT_TRUE(dc.RestoreDC(level));
    EXPECT_EQ(dc.GetPen().colour, ms_red);
    EXPECT_EQ(dc.GetPen().width, 1);
    EXPECT_EQ(dc.GetTextColour(), ms_blue);
    EXPECT_EQ(dc.GetRop2(), MJRop2::CopyPen);
    EXPECT_EQ(dc.GetViewportOrg(), MJDrawPoint(0, 0));
    EXPECT_EQ(dc.GetClipBox(), MJDrawRect(0, 0, 10, 10));
    // Restoring uses up the saved level, so nothing is left to go back to and the call fails.
    EXPECT_FALSE(dc.RestoreDC(1));

    // Selecting answers the previous object, for putting it back.
    MJBrush old = dc.SelectBrush(MJBrush::Hatch(MJHatchStyle::Cross, ms_red));
    EXPECT_EQ(old.style, MJBrushStyle::Solid);
    dc.SelectBrush(old);
    EXPECT_EQ(dc.GetBrush().style, MJBrushStyle::Solid);
}

struct BlitCase
{
    MJBltRop rop;
    MJColour expected;
};

TEST_F(MJDCTest, BlitsCombineSourceAndPictureAsTheirOperationSays)
{
    // Bits chosen to differ in each component, so that the operations give different results: and
    // gives (30, 0F, 11), or gives (FC, FF, 77) and exclusive or gives (CC, F0, 66) in
    // hexadecimal.
    const MJColour source = MJRGB(0xF0, 0x0F, 0x33);
    const MJColour dest = MJRGB(0x3C, 0xFF, 0x55);
    const BlitCase cases[] = {
        {MJBltRop::SrcCopy, source},
        {MJBltRop::SrcAnd, source & dest},
        {MJBltRop::SrcPaint, source | dest},
        {MJBltRop::SrcInvert, source ^ dest},
        {MJBltRop::NotSrcCopy, ~source & 0xFFFFFF},
        {MJBltRop::DstInvert, ~dest & 0xFFFFFF},
        {MJBltRop::Blackness, ms_black},
        {MJBltRop::Whiteness, ms_white},
        {MJBltRop::PatCopy, ms_red},
        {MJBltRop::PatInvert, ms_red ^ dest},
    };
    MJBitmap from = Canvas(4, 4, source);
    MJDC memory;
    // Selecting answers the bitmap held before; a new memory context had none.
    EXPECT_EQ(memory.SelectBitmap(&from), nullptr);
    for (const BlitCase& c : cases)
    {
        MJBitmap to = Canvas(6, 6, dest);
        MJDC dc(to);
        dc.SelectBrush(MJBrush::Solid(ms_red));
        // Covers pixels 1 to 3 each way, so (0, 0) and (4, 4) are the nearest diagonal neighbours
        // and must keep the old colour. The red brush matters only to the two pattern operations.
        EXPECT_TRUE(dc.BitBlt(1, 1, 3, 3, &memory, 0, 0, c.rop));
        EXPECT_EQ(to.GetPixel(2, 2), c.expected) << static_cast<int>(c.rop);
        EXPECT_EQ(to.GetPixel(0, 0), dest);
        EXPECT_EQ(to.GetPixel(4, 4), dest);
    }
    // A source that does not reach far enough leaves the rest untouched.
    MJBitmap to = Canvas(8, 8, dest);
    MJDC dc(to);
    // From (2, 2) the 4 x 4 source has only 2 x 2 pixels left, which fill 0 to 1; the rest of the
    // 8 x 8 target is not touched.
    dc.BitBlt(0, 0, 8, 8, &memory, 2, 2, MJBltRop::SrcCopy);
    EXPECT_EQ(to.GetPixel(1, 1), source);
    EXPECT_EQ(to.GetPixel(2, 2), dest);
    // A zero width and a missing source for an operation that needs one are both reported as
    // failure.
    EXPECT_FALSE(dc.BitBlt(0, 0, 0, 4, &memory, 0, 0, MJBltRop::SrcCopy));
    EXPECT_FALSE(dc.BitBlt(0, 0, 4, 4, nullptr, 0, 0, MJBltRop::SrcCopy));
}

TEST_F(MJDCTest, BlitWithinOnePictureScrollsAndStretchBlitRepeatsOrMirrors)
{
    MJBitmap b = Gradient(10, 4);
    MJBitmap before = b.Clone();
    MJDC dc(b);
    // Scrolling right by 2 over an overlapping area reads the source first.
    dc.BitBlt(2, 0, 8, 4, &dc, 0, 0, MJBltRop::SrcCopy);
    for (int x = 2; x < 10; ++x)
        EXPECT_EQ(b.GetPixel(x, 1), before.GetPixel(x - 2, 1));

    MJBitmap small(2, 2);
    small.SetPixel(0, 0, ms_red);
    small.SetPixel(1, 0, ms_blue);
    small.SetPixel(0, 1, ms_white);
    small.SetPixel(1, 1, ms_black);
    MJDC src(small);
    MJBitmap big = Canvas(4, 4);
    MJDC dst(big);
    // Each source pixel becomes a 2 x 2 block: (1, 1) is still in the red one, (2, 1) in the blue
    // one and (3, 3) in the black one.
    EXPECT_TRUE(dst.StretchBlt(0, 0, 4, 4, &src, 0, 0, 2, 2, MJBltRop::SrcCopy));
    EXPECT_EQ(big.GetPixel(1, 1), ms_red);
    EXPECT_EQ(big.GetPixel(2, 1), ms_blue);
    EXPECT_EQ(big.GetPixel(3, 3), ms_black);
    // A negative width runs leftwards from x = 3 and mirrors the picture: source column 0 (red)
    // ends up at x = 3 and column 1 (blue) at x = 0.
    EXPECT_TRUE(dst.StretchBlt(3, 0, -4, 4, &src, 0, 0, 2, 2, MJBltRop::SrcCopy));
    EXPECT_EQ(big.GetPixel(0, 0), ms_blue);
    EXPECT_EQ(big.GetPixel(3, 0), ms_red);
}

// Unstretched blits take a faster road; each is checked pixel by pixel
// against what a copy of the source says: within one picture in every
// direction, through a clip with a hole, from a shifted origin and from a
// source that ends early.
TEST_F(MJDCTest, UnstretchedBlitsCopyEveryPixelOnceWhateverTheOverlapAndClip)
{
    // dx and dy are how far the block moves within its own picture. hole says whether a rectangle
    // is cut out of the clip.
    struct Case
    {
        int dx, dy;
        bool hole;
        MJBltRop rop;
    };
    // Shifts in both directions on each axis and along both diagonals, since the overlap decides
    // in which order pixels can be copied without reading ones already written. The last case has
    // no shift: a pixel combined with itself by and is unchanged, so the whole picture must stay
    // as it is.
    const Case cases[] = {
        {3, 0, false, MJBltRop::SrcCopy},   {-3, 0, false, MJBltRop::SrcCopy},
        {0, 2, false, MJBltRop::SrcCopy},   {0, -2, false, MJBltRop::SrcCopy},
        {2, 2, false, MJBltRop::SrcCopy},   {-2, -2, false, MJBltRop::SrcCopy},
        {1, -1, true, MJBltRop::SrcCopy},   {-1, 1, true, MJBltRop::SrcInvert},
        {4, 3, true, MJBltRop::NotSrcCopy}, {0, 0, true, MJBltRop::SrcAnd},
    };
    const MJDrawRect hole(4, 3, 7, 5);
    for (const Case& c : cases)
    {
        MJBitmap b = Gradient(14, 10);
        const MJBitmap before = b.Clone();
        MJDC dc(b);
        // Excluded before the viewport moves, while logical and surface coordinates are still the
        // same; the clip then stays where it is on the surface.
        if (c.hole)
            dc.ExcludeClipRect(hole);
        // Logical (0, 0) is surface (1, 1).
        dc.SetViewportOrg(MJDrawPoint(1, 1));
        // The source is surface (2, 2) to (11, 8) and the target the same block moved by the
        // shift. Some targets hang over the edge: a shift of 4, 3 would end at (15, 11) on a 14 x
        // 10 picture.
        EXPECT_TRUE(dc.BitBlt(1 + c.dx, 1 + c.dy, 9, 6, &dc, 1, 1, c.rop));
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 14; ++x)
            {
                const MJColour old = before.GetPixel(x, y);
                MJColour expected = old;
                const int sx = x - c.dx, sy = y - c.dy;
                const bool inside = x >= 2 + c.dx && x < 11 + c.dx && y >= 2 + c.dy && y < 8 + c.dy;
                // The hole protects target pixels only. A source pixel that lies in it is still
                // read, so the expected value does not look at where the source lies.
                if (inside && !(c.hole && hole.Contains(MJDrawPoint(x, y))))
                {
                    // Taken from the clone, so every pixel is expected to combine the original
                    // source with the original target, exactly once. For an inside pixel, sx stays
                    // within 2 to 10 and sy within 2 to 7, so the read is in range.
                    const MJColour s = before.GetPixel(sx, sy);
                    switch (c.rop)
                    {
                    case MJBltRop::SrcInvert:
                        expected = s ^ old;
                        break;
                    case MJBltRop::NotSrcCopy:
                        expected = ~s & 0xFFFFFF;
                        break;
                    case MJBltRop::SrcAnd:
                        expected = s & old;
                        break;
                    default:
                        expected = s;
                    }
                }
                ASSERT_EQ(b.GetPixel(x, y), expected)
                    << "shift " << c.dx << "," << c.dy << " at " << x << "," << y;
            }
    }
    // A source picture smaller than the blit: only what it has is copied.
    MJBitmap small = Gradient(5, 4);
    MJDC from(small);
    MJBitmap to = Canvas(8, 8);
    MJDC dc(to);
    // Part of the source rectangle lies above its picture and part beyond the right and bottom,
    // yet the call succeeds.
    EXPECT_TRUE(dc.BitBlt(2, 1, 6, 6, &from, 1, -1, MJBltRop::SrcCopy));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
        {
            // The target starts at (2, 1) and the source at (1, -1), so sx = x - 2 + 1 and sy = y
            // - 1 - 1. With a 5 x 4 source this leaves the target pixels 2 to 5 each way.
            const int sx = x - 1, sy = y - 2;
            const bool copied = x >= 2 && y >= 1 && sx >= 0 && sx < 5 && sy >= 0 && sy < 4;
            EXPECT_EQ(to.GetPixel(x, y), copied ? small.GetPixel(sx, sy) : ms_grey)
                << x << "," << y;
        }
}

// One-pixel lines are plotted pixel by pixel: a clip of several rectangles
// still keeps them out of its holes.
TEST_F(MJDCTest, OnePixelLinesKeepOutOfAClipsHoles)
{
    MJBitmap b = Canvas(12, 12);
    MJDC dc(b);
    // Splits the clip into columns 0 to 3 and 7 to 11; the top and bottom lines of the rectangle
    // cross the hole, its two sides do not.
    dc.ExcludeClipRect(MJDrawRect(4, 0, 7, 12));
    dc.SelectPen(MJPen::Solid(ms_red));
    dc.SelectBrush(MJBrush::Null());
    dc.Rectangle(MJDrawRect(1, 2, 11, 9));
    for (int x = 0; x < 12; ++x)
    {
        const bool lit = x >= 1 && x < 11 && (x < 4 || x >= 7);
        EXPECT_EQ(b.GetPixel(x, 2), lit ? ms_red : ms_grey) << x;
        EXPECT_EQ(b.GetPixel(x, 8), lit ? ms_red : ms_grey) << x;
    }
    EXPECT_EQ(b.GetPixel(1, 5), ms_red);
    EXPECT_EQ(b.GetPixel(10, 5), ms_red);
    // The ink still spans the full rectangle because both sides are drawn, which shows that only
    // the part in the hole was dropped.
    EXPECT_EQ(Ink(b, ms_grey), MJDrawRect(1, 2, 11, 9));
}

TEST_F(MJDCTest, DrawingFarOutsideTheSurfaceWritesNothingOutside)
{
    MJBitmap b = Canvas(5, 5);
    MJDC dc(b);
    dc.SelectPen(MJPen::Solid(ms_red, 7));
    dc.SelectBrush(MJBrush::Solid(ms_blue));
    dc.Rectangle(MJDrawRect(-1000, -1000, 3, 3));
    dc.Ellipse(MJDrawRect(-40, -40, 2, 2));
    dc.MoveTo(-100, 2);
    // Seven pixels thick around row 2, this reaches over both the top and the bottom of the 5 x 5
    // surface as well as both sides.
    dc.LineTo(100, 2);
    dc.SetPixel(-1, 0, ms_red);
    dc.SetPixel(5, 0, ms_red);
    // Only pixel (4, 4) of this rectangle is on the surface.
    dc.FillSolidRect(MJDrawRect(4, 4, 400, 400), ms_white);
    EXPECT_EQ(b.GetPixel(4, 4), ms_white);
    // Colours use the low 24 bits only, so this answer for a pixel outside cannot be mistaken for
    // a real one.
    EXPECT_EQ(dc.GetPixel(-1, 0), 0xFFFFFFFFu);

    // A memory context without a bitmap draws nothing and says so.
    MJDC empty;
    empty.FillSolidRect(MJDrawRect(0, 0, 5, 5), ms_red);
    EXPECT_FALSE(empty.BitBlt(0, 0, 2, 2, &dc, 0, 0, MJBltRop::SrcCopy));
    EXPECT_FALSE(empty.TextOut(0, 0, "x"));
}

TEST_F(MJDCTest, PolygonsFollowTheFillModeAndPathsFillAndStroke)
{
    // A five-pointed star: its centre is outside in alternate mode, inside
    // in winding mode.
    const MJDrawPoint star[] = {{10, 0}, {16, 19}, {0, 7}, {20, 7}, {4, 19}};
    MJBitmap b = Canvas(21, 21);
    MJDC dc(b);
    dc.SelectPen(MJPen::Null());
    dc.SelectBrush(MJBrush::Solid(ms_red));
    dc.Polygon(star, 5);
    EXPECT_EQ(b.GetPixel(10, 10), ms_grey);
    EXPECT_EQ(b.GetPixel(10, 3), ms_red);
    dc.SetPolyFillMode(MJPolyFillMode::Winding);
    dc.Polygon(star, 5);
    EXPECT_EQ(b.GetPixel(10, 10), ms_red);

    // A square with a square hole, as two polygons.
    const MJDrawPoint squares[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10},
                                   {3, 3}, {7, 3},  {7, 7},   {3, 7}};
    const int counts[] = {4, 4};
    MJBitmap p = Canvas(12, 12);
    MJDC dcp(p);
    dcp.SelectPen(MJPen::Null());
    dcp.SelectBrush(MJBrush::Solid(ms_blue));
    dcp.PolyPolygon(squares, counts, 2);
    EXPECT_EQ(p.GetPixel(1, 1), ms_blue);
    EXPECT_EQ(p.GetPixel(5, 5), ms_grey);

    // A path: a triangle with one curved side, filled then stroked.
    MJBitmap q = Canvas(30, 30);
    MJDC dcq(q);
    // Without a finished path there is nothing to fill, and the call says so.
    EXPECT_FALSE(dcq.FillPath());
    dcq.SelectBrush(MJBrush::Solid(ms_blue));
    dcq.SelectPen(MJPen::Solid(ms_red));
    dcq.BeginPath();
    dcq.MoveTo(2, 2);
    dcq.LineTo(27, 2);
    const MJDrawPoint curve[] = {{27, 15}, {15, 27}, {2, 27}};
    dcq.PolyBezierTo(curve, 3);
    // Draws the straight left side from (2, 27) back to (2, 2), which the check at (2, 15) relies
    // on.
    dcq.CloseFigure();
    dcq.EndPath();
    // Between BeginPath and EndPath the calls only record; nothing reaches the bitmap until the
    // path is stroked or filled.
    EXPECT_EQ(q.GetPixel(10, 10), ms_grey);
    EXPECT_TRUE(dcq.StrokeAndFillPath());
    EXPECT_EQ(q.GetPixel(10, 10), ms_blue);
    EXPECT_EQ(q.GetPixel(2, 2), ms_red);
    EXPECT_EQ(q.GetPixel(2, 15), ms_red);
    EXPECT_EQ(q.GetPixel(28, 28), ms_grey);
    // Drawing the path used it up, so a second use fails like the one before any path existed.
    EXPECT_FALSE(dcq.StrokePath());
}

// A shape to draw with whatever pen and brush the context holds. The name labels failures and also
// picks the pictures to save.
struct FilledShape
{
    const char* name;
    std::function<void(MJDC&)> draw;
};

// Draws the shapes with pens of several kinds, with and without a brush: the
// brush never shows outside the outline, leaves no gap inside it and changes
// none of its pixels.
TEST_F(MJDCTest, ShapeFillsStayInsideTheirOutlines)
{
    // Both helpers return a function that captures its arguments by copy, so the points outlive
    // the call that built them.
    auto ellipse = [](int l, int t, int r, int b)
    { return [=](MJDC& dc) { dc.Ellipse(MJDrawRect(l, t, r, b)); }; };
    auto polygon = [](std::vector<MJDrawPoint> points)
    { return [=](MJDC& dc) { dc.Polygon(points.data(), static_cast<int>(points.size())); }; };
    // Even and odd sizes, shapes smaller than the widest pen (which may have no inside left), both
    // directions of travel, a concave outline, and the same kinds of shape through a path. Each of
    // these can round its fill and its outline differently.
    const FilledShape shapes[] = {
        {"ellipse 14", ellipse(0, 0, 14, 14)},
        {"ellipse 13", ellipse(0, 0, 13, 13)},
        {"ellipse 14x9", ellipse(0, 0, 14, 9)},
        {"ellipse 9x14", ellipse(0, 0, 9, 14)},
        {"ellipse 31x17", ellipse(0, 0, 31, 17)},
        {"ellipse 30", ellipse(0, 0, 30, 30)},
        {"ellipse 1", ellipse(0, 0, 1, 1)},
        {"ellipse 2", ellipse(0, 0, 2, 2)},
        {"ellipse 3", ellipse(0, 0, 3, 3)},
        {"ellipse 4", ellipse(0, 0, 4, 4)},
        {"ellipse 5", ellipse(0, 0, 5, 5)},
        {"ellipse 2x6", ellipse(0, 0, 2, 6)},
        {"triangle", polygon({{7, 0}, {14, 13}, {0, 13}})},
        {"triangle turned the other way", polygon({{0, 13}, {14, 13}, {7, 0}})},
        {"leaning triangle", polygon({{5, 0}, {12, 12}, {0, 9}})},
        {"right triangle", polygon({{0, 0}, {13, 0}, {0, 13}})},
        {"right triangle, corner bottom right", polygon({{13, 0}, {13, 13}, {0, 13}})},
        {"thin triangle", polygon({{0, 0}, {27, 4}, {3, 9}})},
        {"diamond", polygon({{7, 0}, {14, 7}, {7, 14}, {0, 7}})},
        {"arrow head", polygon({{0, 0}, {17, 7}, {0, 14}, {6, 7}})},
        {"one-pixel triangle", polygon({{0, 0}, {1, 0}, {0, 1}})},
        {"two-pixel triangle", polygon({{0, 0}, {2, 1}, {0, 2}})},
        {"path with a curved side",
         [](MJDC& dc)
         {
             dc.BeginPath();
             dc.MoveTo(0, 0);
             dc.LineTo(25, 0);
             const MJDrawPoint curve[] = {{25, 13}, {13, 25}, {0, 25}};
             dc.PolyBezierTo(curve, 3);
             dc.CloseFigure();
             dc.EndPath();
             dc.StrokeAndFillPath();
         }},
        {"path ellipse 14",
         [](MJDC& dc)
         {
             dc.BeginPath();
             dc.Ellipse(MJDrawRect(0, 0, 14, 14));
             dc.EndPath();
             dc.StrokeAndFillPath();
         }},
    };
    // One-pixel, even, odd and inside-frame pens, up to one wider than the smallest shapes.
    const MJPen pens[] = {MJPen::Solid(ms_red), MJPen::Solid(ms_red, 2), MJPen::Solid(ms_red, 3),
                          MJPen(MJPenStyle::InsideFrame, 3, ms_red), MJPen::Solid(ms_red, 6)};
    for (const FilledShape& shape : shapes)
        for (const MJPen& pen : pens)
        {
            SCOPED_TRACE(std::string(shape.name) + ", pen " + std::to_string(pen.width) +
                         (pen.style == MJPenStyle::InsideFrame ? " inside frame" : ""));
            // Room all round for the widest pen.
            auto drawn = [&](const MJBrush& brush)
            {
                MJBitmap b = Canvas(44, 44);
                MJDC dc(b);
                // The widest shape, 31 pixels, ends at 8 + 31 = 39 of 44, leaving 5 pixels where a
                // 6-pixel pen needs about 3. The free border also keeps the outside in one piece
                // around the shape.
                dc.SetViewportOrg(MJDrawPoint(8, 8));
                dc.SelectPen(pen);
                dc.SelectBrush(brush);
                shape.draw(dc);
                return b;
            };
            MJBitmap filled = drawn(MJBrush::Solid(ms_blue));
            MJBitmap outlined = drawn(MJBrush::Null());
            std::vector<bool> outline = MJDrawTestPixelsOf(filled, ms_red);
            // The same shape without a brush must show the same red pixels; a difference means
            // that the fill painted over the outline or altered it.
            EXPECT_EQ(outline, MJDrawTestPixelsOf(outlined, ms_red));
            std::vector<bool> fill = MJDrawTestPixelsOf(filled, ms_blue);
            std::vector<bool> outside = MJDrawTestOutside(filled, outline);
            for (int y = 0; y < filled.GetHeight(); ++y)
                for (int x = 0; x < filled.GetWidth(); ++x)
                {
                    // Row by row: surface (8, 8) is entry 8 * 44 + 8 = 360.
                    std::size_t i = static_cast<std::size_t>(y * filled.GetWidth() + x);
                    if (outline[i])
                        continue;
                    // One comparison finds both mistakes: blue on an outside pixel is a leak, and
                    // an enclosed pixel without blue is a gap. The message takes off the 8 to give
                    // the shape's own coordinates.
                    EXPECT_EQ(fill[i], !outside[i]) << "at " << x - 8 << ", " << y - 8;
                }
            std::string name = shape.name;
            // Cropped to the ink with a 2-pixel margin. Only a few telling combinations of shape
            // and pen width are saved.
            MJBitmap shown = filled.Copy(Ink(filled, ms_grey).Inflate(2, 2));
            if (pen.width == 1 && name == "ellipse 14")
                MJDrawTestSaveEnlarged(shown, "MJDCEllipse14");
            if (pen.width == 1 && name == "triangle")
                MJDrawTestSaveEnlarged(shown, "MJDCTriangle");
            if (pen.width == 3 && name == "ellipse 13")
                MJDrawTestSaveEnlarged(shown, "MJDCEllipse13Pen3");
            if (pen.width == 6 && name == "ellipse 4")
                MJDrawTestSaveEnlarged(shown, "MJDCEllipse4Pen6");
        }
}

TEST_F(MJDCTest, BezierCurvesPassThroughTheirEnds)
{
    MJBitmap b = Canvas(30, 20);
    MJDC dc(b);
    dc.SelectPen(MJPen::Solid(ms_red));
    const MJDrawPoint curve[] = {{1, 18}, {8, 0}, {20, 0}, {28, 18}};
    dc.PolyBezier(curve, 4);
    EXPECT_EQ(b.GetPixel(1, 18), ms_red);
    MJDrawRect ink = Ink(b, ms_grey);
    // Halfway along, the curve's height is (18 + 3 * 0 + 3 * 0 + 18) / 8 = 4.5, well below the
    // control points at 0. The range 4 to 6 allows for rounding.
    EXPECT_LE(ink.top, 6);
    EXPECT_GE(ink.top, 4);
    // Lies on the straight line between the two ends: the curve must not be closed.
    EXPECT_EQ(b.GetPixel(14, 18), ms_grey);
}

TEST_F(MJDCTest, RegionsFillPaintInvertAndFrame)
{
    MJBitmap b = Canvas(12, 12);
    MJDC dc(b);
    MJRegion r(MJDrawRect(2, 2, 8, 8));
    dc.FillRegion(r, MJBrush::Solid(ms_red));
    EXPECT_EQ(Ink(b, ms_grey), MJDrawRect(2, 2, 8, 8));
    // The frame is taken from the inside of the region, one pixel each way: column 2 turns blue
    // and column 3 keeps the fill.
    dc.FrameRegion(r, MJBrush::Solid(ms_blue), 1, 1);
    EXPECT_EQ(b.GetPixel(2, 5), ms_blue);
    EXPECT_EQ(b.GetPixel(3, 5), ms_red);
    dc.InvertRegion(MJRegion(MJDrawRect(0, 0, 1, 1)));
    // Inverting turns each component of the grey from 100 into 155.
    EXPECT_EQ(b.GetPixel(0, 0), ~ms_grey & 0xFFFFFF);
    dc.SetRop2(MJRop2::XorPen);
    dc.SelectBrush(MJBrush::Solid(ms_white));
    // Unlike FillRegion, this takes the selected brush and follows the drawing mode, so white over
    // grey gives their exclusive or.
    dc.PaintRegion(MJRegion(MJDrawRect(10, 10, 11, 11)));
    EXPECT_EQ(b.GetPixel(10, 10), ms_grey ^ ms_white);
}

TEST_F(MJDCTest, HugeCoordinatesCostOnlyWhatCanShow)
{
    // Shapes and lines reaching millions of pixels beyond a small surface
    // (a deep zoom) draw just their visible part.
    MJBitmap b = Canvas(20, 20);
    MJDC dc(b);
    dc.SelectPen(MJPen(MJPenStyle::Dash, 1, ms_red));
    dc.SetBkMode(MJBkMode::Transparent);
    dc.MoveTo(-100000000, 5);
    dc.LineTo(100000000, 5);
    // The dash pattern keeps its phase from the line's real start.
    for (int x = 0; x < 20; ++x)
        EXPECT_EQ(b.GetPixel(x, 5), (x + 100000000) % 24 < 18 ? ms_red : ms_grey) << x;
    dc.SelectPen(MJPen::Solid(ms_blue));
    // The ends are 4000000000 apart, more than a 32-bit int holds, so the distance has to be
    // worked out in a wider type. At this slope x equals y, which makes (7, 7) part of the line
    // and (7, 8) not.
    dc.MoveTo(-2000000000, -2000000000);
    dc.LineTo(2000000000, 2000000000);
    EXPECT_EQ(b.GetPixel(7, 7), ms_blue);
    EXPECT_EQ(b.GetPixel(7, 8), ms_grey);

    MJBitmap e = Canvas(20, 20);
    MJDC dce(e);
    dce.SelectPen(MJPen::Solid(ms_red, 3));
    dce.SelectBrush(MJBrush::Solid(ms_white));
    // The outline is some 30 million pixels away, so the whole surface is inside and must get the
    // brush.
    dce.Ellipse(MJDrawRect(-30000000, -30000000, 30000000, 30000000));
    EXPECT_EQ(e.GetPixel(10, 10), ms_white);
    const MJDrawPoint wide[] = {{-50000000, 0}, {50000000, 0}, {0, 50000000}};
    dce.SelectBrush(MJBrush::Solid(ms_blue));
    dce.Polygon(wide, 3);
    EXPECT_EQ(e.GetPixel(10, 10), ms_blue);

    // A source rectangle far larger than its picture reads only the picture.
    MJDC copy(b);
    EXPECT_TRUE(dce.StretchBlt(0, 0, 20, 20, &copy, 0, 0, 20, 20, MJBltRop::SrcCopy));
    // The source rectangle starts so far off that none of it meets the picture. The call still
    // succeeds and leaves the target alone.
    EXPECT_TRUE(dce.BitBlt(0, 0, 20, 20, &copy, -1000000000, -1000000000, MJBltRop::SrcCopy));
    EXPECT_TRUE(
        dce.StretchBlt(0, 0, 20, 20, &copy, 0, 0, 1000000000, 1000000000, MJBltRop::SrcCopy));
    EXPECT_EQ(e.GetPixel(0, 0), b.GetPixel(0, 0));
}

TEST_F(MJDCTest, CoordinatesAtTheEndsOfTheIntegerRangeAreHeld)
{
    MJBitmap b = Canvas(10, 10);
    MJDC dc(b, MJDrawPoint(5, 5), MJRegion(MJDrawRect(0, 0, 10, 10)));
    dc.SetViewportOrg(MJDrawPoint(INT_MAX, INT_MIN));
    // Adding viewport and window origin alone gives INT_MAX + 5, which no int can hold. Worked out
    // exactly, the left edge is INT_MIN + INT_MAX + 5 = 4. The white rectangle below covers
    // whatever this paints.
    dc.FillSolidRect(MJDrawRect(INT_MIN, INT_MAX - 10, INT_MIN + 100, INT_MAX), ms_red);
    dc.SetViewportOrg(MJDrawPoint(0, 0));
    dc.SelectPen(MJPen::Solid(ms_blue, 3));
    dc.SelectBrush(MJBrush::Solid(ms_white));
    dc.Rectangle(MJDrawRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX));
    dc.MoveTo(INT_MIN, INT_MIN);
    // Both axes span the full integer range, so the line's length does not fit an int either. The
    // window origin shifts x and y alike, which keeps the line on the surface's diagonal through
    // (7, 7).
    dc.LineTo(INT_MAX, INT_MAX);
    // The frame lies far outside; the inside is filled, the 3-pixel line
    // runs along the diagonal.
    EXPECT_EQ(b.GetPixel(9, 2), ms_white);
    EXPECT_EQ(b.GetPixel(2, 9), ms_white);
    EXPECT_EQ(b.GetPixel(7, 7), ms_blue);
}
