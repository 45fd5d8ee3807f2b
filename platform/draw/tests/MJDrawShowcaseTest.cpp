// Draws one picture that uses most of the layer and saves it as
// MJDrawShowcase.png beside the test program (the build's bin/ folder), for a
// person to look at. The checks only make sure that it was drawn and written.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/draw/MJDC.h"
#include "platform/draw/MJImageList.h"
#include "platform/draw/MJSystemTables.h"

// The order of the steps matters: later blits copy parts of the picture drawn earlier, and
// colours, pens and modes stay selected in the DC until changed.
TEST(MJDrawShowcaseTest, DrawsAndSavesAPictureOfMostOperations)
{
    MJBitmap b(480, 320);
    MJDC dc(b);
    dc.FillSolidRect(MJDrawRect(0, 0, 480, 320), MJGetSysColour(MJSysColour::BtnFace));

    // Edges.
    const unsigned edges[] = {MJEdge::Raised, MJEdge::Sunken,      MJEdge::Etched,
                              MJEdge::Bump,   MJEdge::RaisedInner, MJEdge::SunkenOuter};
    for (int i = 0; i < 6; ++i)
    {
        // Each sample is 34 wide in a 40 pixel step, so the sixth ends at x = 244, clear of the
        // next shape at 260.
        MJDrawRect r(10 + i * 40, 10, 44 + i * 40, 40);
        dc.DrawEdge(r, edges[i], MJBorder::Rect | MJBorder::Middle);
    }
    dc.Draw3dRect(MJDrawRect(260, 10, 300, 40), MJRGB(255, 255, 255), MJRGB(0, 0, 0));
    MJDrawRect focus(310, 10, 350, 40);
    dc.DrawFocusRect(focus);

    // Pens and brushes.
    dc.SelectPen(MJPen::Solid(MJRGB(0, 0, 0)));
    const MJHatchStyle hatches[] = {MJHatchStyle::Horizontal, MJHatchStyle::Vertical,
                                    MJHatchStyle::FDiagonal,  MJHatchStyle::BDiagonal,
                                    MJHatchStyle::Cross,      MJHatchStyle::DiagCross};
    dc.SetBkColour(MJRGB(255, 255, 224));
    for (int i = 0; i < 6; ++i)
    {
        dc.SelectBrush(MJBrush::Hatch(hatches[i], MJRGB(0, 0, 160)));
        dc.Rectangle(MJDrawRect(10 + i * 40, 50, 45 + i * 40, 85));
    }
    dc.SelectBrush(MJBrush::Halftone());
    dc.SetTextColour(MJRGB(0, 0, 0));
    dc.SetBkColour(MJRGB(255, 255, 255));
    dc.Rectangle(MJDrawRect(250, 50, 285, 85));
    dc.SelectPen(MJPen(MJPenStyle::InsideFrame, 4, MJRGB(200, 0, 0)));
    dc.SelectBrush(MJBrush::Solid(MJRGB(255, 200, 200)));
    dc.Ellipse(MJDrawRect(295, 50, 345, 85));

    const MJPenStyle styles[] = {MJPenStyle::Solid, MJPenStyle::Dash, MJPenStyle::Dot,
                                 MJPenStyle::DashDot, MJPenStyle::DashDotDot};
    dc.SetBkMode(MJBkMode::Transparent);
    for (int i = 0; i < 5; ++i)
    {
        dc.SelectPen(MJPen(styles[i], 1, MJRGB(0, 0, 0)));
        dc.MoveTo(360, 52 + i * 7);
        dc.LineTo(470, 52 + i * 7);
    }
    dc.SelectPen(MJPen::User(5, MJRGB(0, 120, 0), {12, 6}, MJPenEndCap::Round, MJPenJoin::Round));
    dc.MoveTo(10, 100);
    dc.LineTo(200, 100);

    // Polygons, Beziers and paths.
    const MJDrawPoint star[] = {{240, 95}, {252, 135}, {220, 110}, {260, 110}, {228, 135}};
    dc.SelectPen(MJPen::Solid(MJRGB(0, 0, 0)));
    dc.SelectBrush(MJBrush::Solid(MJRGB(255, 220, 0)));
    // The star's points are listed tip to opposite tip, so its edges cross. Winding fills the
    // pentagon in the middle too, which alternate filling would leave empty.
    dc.SetPolyFillMode(MJPolyFillMode::Winding);
    dc.Polygon(star, 5);
    const MJDrawPoint curve[] = {{270, 135}, {290, 80}, {330, 160}, {350, 100}};
    dc.SelectPen(MJPen::Solid(MJRGB(128, 0, 128), 2));
    dc.PolyBezier(curve, 4);
    // Until EndPath the calls gather an outline instead of drawing, so the brush and pen that
    // count are those selected just before StrokeAndFillPath.
    dc.BeginPath();
    dc.MoveTo(370, 95);
    dc.LineTo(470, 95);
    const MJDrawPoint pathCurve[] = {{470, 130}, {420, 140}, {370, 135}};
    // The curve starts at the current point (470, 95), so three points are enough: two controls
    // and an end. PolyBezier above needs its start as a fourth.
    dc.PolyBezierTo(pathCurve, 3);
    dc.CloseFigure();
    dc.EndPath();
    dc.SelectBrush(MJBrush::Solid(MJRGB(180, 220, 255)));
    dc.SelectPen(MJPen::Solid(MJRGB(0, 0, 128)));
    dc.StrokeAndFillPath();

    // Clipping to a region, raster operations and blits.
    MJRegion ring = MJRegion::Combine(MJRegion::FromEllipse(MJDrawRect(10, 150, 90, 230)),
                                      MJRegion::FromEllipse(MJDrawRect(30, 170, 70, 210)),
                                      MJRegionCombine::Diff);
    // Saves the state without a clip region, so that RestoreDC(-1) drops the ring again. Otherwise
    // the drawing below would be cut to the ring.
    dc.SaveDC();
    dc.SelectClipRegion(&ring);
    // Eight stripes of 10 pixels span x = 10 to 90, the full width of the ring, while red rises
    // from 0 to 224 and green falls from 255 to 31.
    for (int i = 0; i < 8; ++i)
        dc.FillSolidRect(MJDrawRect(10 + i * 10, 150, 20 + i * 10, 230),
                         MJRGB(i * 32, 255 - i * 32, 128));
    dc.RestoreDC(-1);
    // XOR with white inverts a pixel and with black leaves it. The mode must go back to CopyPen
    // afterwards, or later shapes would mix with what lies beneath.
    dc.SetRop2(MJRop2::XorPen);
    dc.SelectPen(MJPen::Null());
    dc.SelectBrush(MJBrush::Halftone());
    dc.Rectangle(MJDrawRect(100, 150, 110, 231));
    dc.SetRop2(MJRop2::CopyPen);
    // Source and target are the same DC, but the sources end at y = 85 and the targets start at y
    // = 150, so no blit reads pixels it has just written.
    dc.BitBlt(120, 150, 80, 40, &dc, 10, 10, MJBltRop::SrcCopy);
    // The source is 80 wide and the target 160, so two hatched boxes appear at double width and
    // unchanged height.
    dc.StretchBlt(120, 195, 160, 35, &dc, 10, 50, 80, 35, MJBltRop::SrcCopy);
    dc.BitBlt(210, 150, 60, 40, &dc, 10, 50, MJBltRop::NotSrcCopy);

    // Text.
    dc.SetTextColour(MJRGB(0, 0, 0));
    dc.SetBkColour(MJRGB(255, 255, 255));
    MJDrawRect clip(290, 150, 470, 168);
    // The rectangle is filled with the background colour, and the text is cut off at its right
    // edge, x = 470.
    dc.ExtTextOut(292, 152, MJTextOut::Opaque | MJTextOut::Clipped, &clip,
                  "Opaque and clipped text that runs beyond its box");
    dc.SetBkMode(MJBkMode::Transparent);
    MJDrawRect line(290, 172, 470, 190);
    dc.DrawText("A long name abbreviated with an ellipsis", line,
                MJTextFormat::SingleLine | MJTextFormat::VCenter | MJTextFormat::EndEllipsis);
    MJFontDesc arial;
    arial.face = "Arial";
    // A negative height asks for the character height in pixels, without the internal leading that
    // a positive cell height includes.
    arial.height = -14;
    dc.SelectFont(MJFont(arial));
    dc.TextOut(290, 195, "Arial 14 px: &File");
    MJDrawRect menu(290, 212, 470, 230);
    dc.DrawText("&File   &Edit   &View", menu, MJTextFormat::SingleLine);
    MJFontDesc marlett;
    marlett.face = "Marlett";
    marlett.height = -16;
    dc.SelectFont(MJFont(marlett));
    dc.SetBkMode(MJBkMode::Opaque);
    dc.TextOut(10, 240, "a8 02r");
    // Sizes are in tenths of a point, so 120 is 12 pt and 100 below is 10 pt. The 700 there is the
    // bold weight.
    dc.SelectFont(MJFont::FromPointSize(120, "Times New Roman"));
    dc.SetBkMode(MJBkMode::Transparent);
    dc.TextOut(120, 240, "Times New Roman 12 pt");
    dc.SelectFont(MJFont::FromPointSize(100, "Courier New", 700));
    dc.TextOut(120, 262, "Courier New 10 pt bold");

    // An image list drawn with its mask, normal and blended.
    MJBitmap strip(48, 16);
    // Pixels that the shapes leave in the mask colour become the transparent part of each image.
    // The shapes must stay within their own 16 pixel cells: x = 0 to 15, 16 to 31 and 32 to 47.
    strip.Fill(MJMaskColour);
    MJDC stripDC(strip);
    stripDC.SelectPen(MJPen::Solid(MJRGB(0, 0, 0)));
    stripDC.SelectBrush(MJBrush::Solid(MJRGB(255, 0, 0)));
    stripDC.Ellipse(MJDrawRect(1, 1, 15, 15));
    stripDC.SelectBrush(MJBrush::Solid(MJRGB(0, 160, 0)));
    stripDC.Rectangle(MJDrawRect(18, 3, 30, 13));
    stripDC.SelectBrush(MJBrush::Solid(MJRGB(0, 0, 255)));
    const MJDrawPoint triangle[] = {{40, 1}, {47, 14}, {33, 14}};
    stripDC.Polygon(triangle, 3);
    MJImageList list;
    // The 48 pixel strip splits into three images, which the loop below relies on, so a failure
    // here ends the test.
    ASSERT_TRUE(list.Create(strip, 16, MJMaskColour));
    for (int i = 0; i < 3; ++i)
    {
        list.Draw(dc, i, MJDrawPoint(10 + i * 20, 280), MJImageDraw::Normal);
        list.Draw(dc, i, MJDrawPoint(80 + i * 20, 280), MJImageDraw::Blend50);
    }

    // This is offset (5, 5) in the first image, inside the red circle centred near (8, 8), so it
    // differs from the background if the list was drawn.
    EXPECT_NE(b.GetPixel(15, 285), MJGetSysColour(MJSysColour::BtnFace));
    // The link leads to the running program, so the picture lands beside it whatever the working
    // directory is.
    std::filesystem::path file =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / "MJDrawShowcase.png";
    EXPECT_TRUE(b.SavePNG(file.string()));
    EXPECT_TRUE(std::filesystem::exists(file));
}
