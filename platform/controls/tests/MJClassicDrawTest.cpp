/*
 * Draws the parts of classic controls into bitmaps in memory and compares chosen pixels with the
 * system colours. Each canvas starts filled with the button face colour, so a pixel still in that
 * colour shows where nothing was drawn. The check box and radio button tests also compare the
 * whole picture with a stored reference, which catches what the single pixels miss.
 */
#include "platform/controls/MJClassicDraw.h"

#include <gtest/gtest.h>

#include "platform/draw/MJBitmap.h"
#include "platform/draw/MJDC.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/testing/MJGuiTestTools.h"

namespace
{
MJColour Sys(MJSysColour index)
{
    return MJGetSysColour(index);
}

struct Canvas
{
    // The bitmap must stay declared before the drawing context: members are built in that order,
    // and the context is made on the bitmap.
    Canvas(int width, int height) : bitmap(width, height), dc(bitmap)
    {
        dc.FillSolidRect(bitmap.GetRect(), Sys(MJSysColour::BtnFace));
    }
    // Masks off the top byte, leaving the three colour channels to be compared with a system
    // colour.
    MJColour At(int x, int y) const { return bitmap.GetPixel(x, y) & 0xFFFFFF; }
    MJBitmap bitmap;
    MJDC dc;
};
} // namespace

using namespace MJClassicDraw;

TEST(MJClassicDrawTest, CheckBoxStates)
{
    // Unchecked, checked, indeterminate, checked and disabled, pushed.
    const unsigned marks[] = {0, Mark::Checked, Mark::Indeterminate, Mark::Checked | Mark::Disabled,
                              Mark::Pushed};
    // One cell of 16 pixels for each state. The boxes are 13 pixels wide, so the three columns
    // left over would show any drawing beyond the edge.
    Canvas c(5 * 16, 16);
    for (int i = 0; i < 5; ++i)
        DrawCheckBox(c.dc, {i * 16, 0}, marks[i]);
    const MJDrawPoint markPixel{3, 5}; // the left foot of the check mark
    struct Expect
    {
        MJColour inside, mark;
    };
    // In the same order as the marks above. A disabled or pushed box has the face colour inside
    // instead of the window colour, and a disabled one shows its mark in grey.
    const Expect expected[] = {
        {Sys(MJSysColour::Window), Sys(MJSysColour::Window)},
        {Sys(MJSysColour::Window), Sys(MJSysColour::WindowText)},
        {Sys(MJSysColour::BtnFace), Sys(MJSysColour::BtnShadow)},
        {Sys(MJSysColour::BtnFace), Sys(MJSysColour::GrayText)},
        {Sys(MJSysColour::BtnFace), Sys(MJSysColour::BtnFace)},
    };
    for (int i = 0; i < 5; ++i)
    {
        SCOPED_TRACE(i);
        int x = i * 16;
        // The border is the same in all five states; only the inside and the mark change.
        EXPECT_EQ(c.At(x + 0, 0), Sys(MJSysColour::BtnShadow));
        EXPECT_EQ(c.At(x + 1, 1), Sys(MJSysColour::DkShadow3D));
        EXPECT_EQ(c.At(x + 12, 12), Sys(MJSysColour::BtnHighlight));
        EXPECT_EQ(c.At(x + 2, 2), expected[i].inside);
        EXPECT_EQ(c.At(x + markPixel.x, markPixel.y), expected[i].mark);
        EXPECT_EQ(c.At(x + 13, 5), Sys(MJSysColour::BtnFace)); // nothing drawn beyond 13 pixels
    }
    std::string why;
    // The path is made by joining two literals, so the macro must itself be a string literal. The
    // text in why is printed on a failure.
    EXPECT_TRUE(
        MJMatchesReference(c.bitmap, ONDREL_CONTROLS_REFERENCES "/CheckBoxStates.png", &why))
        << why;
}

TEST(MJClassicDrawTest, RadioButtonStates)
{
    Canvas c(3 * 16, 16);
    DrawRadioButton(c.dc, {0, 0}, 0);
    DrawRadioButton(c.dc, {16, 0}, Mark::Checked);
    DrawRadioButton(c.dc, {32, 0}, Mark::Checked | Mark::Disabled);
    // The same point inside the dot is read in each cell: window colour when unchecked, text
    // colour when checked, grey when checked and disabled.
    EXPECT_EQ(c.At(5, 5), Sys(MJSysColour::Window));
    EXPECT_EQ(c.At(16 + 5, 5), Sys(MJSysColour::WindowText));
    EXPECT_EQ(c.At(32 + 5, 5), Sys(MJSysColour::GrayText));
    EXPECT_EQ(c.At(32 + 3, 3), Sys(MJSysColour::BtnFace));  // a disabled inside
    EXPECT_EQ(c.At(4, 0), Sys(MJSysColour::BtnShadow));     // upper-left outer ring
    EXPECT_EQ(c.At(11, 5), Sys(MJSysColour::BtnHighlight)); // lower-right outer ring
    EXPECT_EQ(c.At(0, 0), Sys(MJSysColour::BtnFace));       // the corners stay untouched
    std::string why;
    EXPECT_TRUE(
        MJMatchesReference(c.bitmap, ONDREL_CONTROLS_REFERENCES "/RadioButtonStates.png", &why))
        << why;
}

TEST(MJClassicDrawTest, ButtonFacesAndTheirContentRectangles)
{
    struct Case
    {
        unsigned face;
        MJColour corner, inner;
        MJDrawRect content;
    };
    // On a 40 by 20 face the raised edge takes 2 pixels a side, giving (2,2)-(38,18). The default
    // frame takes one more, giving (3,3)-(37,17). Pushing moves the content right and down by one
    // without resizing it: (3,3)-(39,19), or (4,4)-(38,18) with the frame.
    const Case cases[] = {
        {0, Sys(MJSysColour::Light3D), Sys(MJSysColour::BtnHighlight), MJDrawRect(2, 2, 38, 18)},
        {Face::Default, Sys(MJSysColour::WindowFrame), Sys(MJSysColour::Light3D),
         MJDrawRect(3, 3, 37, 17)},
        {Face::Pushed, Sys(MJSysColour::BtnShadow), Sys(MJSysColour::BtnFace),
         MJDrawRect(3, 3, 39, 19)},
        {Face::Pushed | Face::Default, Sys(MJSysColour::WindowFrame), Sys(MJSysColour::BtnShadow),
         MJDrawRect(4, 4, 38, 18)},
        {Face::Flat, Sys(MJSysColour::BtnShadow), Sys(MJSysColour::BtnFace),
         MJDrawRect(2, 2, 38, 18)},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.face);
        Canvas c(40, 20);
        // Replaces the canvas's own face colour, since otherwise the centre pixel would match even
        // if the face were never filled.
        c.dc.FillSolidRect(c.bitmap.GetRect(), MJRGB(1, 2, 3));
        EXPECT_EQ(DrawButtonFace(c.dc, c.bitmap.GetRect(), k.face), k.content);
        EXPECT_EQ(c.At(0, 0), k.corner);
        EXPECT_EQ(c.At(1, 1), k.inner);
        EXPECT_EQ(c.At(20, 10), Sys(MJSysColour::BtnFace));
    }
    Canvas raised(40, 20);
    DrawButtonFace(raised.dc, raised.bitmap.GetRect(), 0);
    EXPECT_EQ(raised.At(39, 19), Sys(MJSysColour::DkShadow3D));
    EXPECT_EQ(raised.At(38, 18), Sys(MJSysColour::BtnShadow));
}

TEST(MJClassicDrawTest, EtchedLinesFramesAndFocus)
{
    Canvas c(40, 40);
    DrawEtchedHorizontal(c.dc, 0, 40, 5);
    DrawEtchedVertical(c.dc, 30, 10, 40);
    // An etched line is two pixels thick, dark first and light next to it: rows 5 and 6 here,
    // columns 30 and 31 for the vertical one.
    EXPECT_EQ(c.At(3, 5), Sys(MJSysColour::BtnShadow));
    EXPECT_EQ(c.At(3, 6), Sys(MJSysColour::BtnHighlight));
    EXPECT_EQ(c.At(30, 20), Sys(MJSysColour::BtnShadow));
    EXPECT_EQ(c.At(31, 20), Sys(MJSysColour::BtnHighlight));

    // A group frame leaves its caption gap open.
    Canvas g(40, 20);
    // The gap runs from x = 6 to 20, so x = 3 and 25 lie on the frame, while at x = 10 both rows
    // of the line must be missing.
    DrawGroupFrame(g.dc, MJDrawRect(0, 0, 40, 20), 6, 20);
    EXPECT_EQ(g.At(3, 0), Sys(MJSysColour::BtnShadow));
    EXPECT_EQ(g.At(10, 0), Sys(MJSysColour::BtnFace));
    EXPECT_EQ(g.At(10, 1), Sys(MJSysColour::BtnFace));
    EXPECT_EQ(g.At(25, 0), Sys(MJSysColour::BtnShadow));
    EXPECT_EQ(g.At(0, 10), Sys(MJSysColour::BtnShadow));

    // The focus frame is dotted, and drawing it again takes it away.
    Canvas f(20, 20);
    DrawFocusRect(f.dc, MJDrawRect(2, 2, 18, 18));
    int changed = 0;
    for (int x = 2; x < 18; ++x)
        changed += f.At(x, 2) != Sys(MJSysColour::BtnFace);
    // The edge is 16 pixels long, so every second pixel makes 8. The margin of two allows for how
    // the dots meet the corners.
    EXPECT_GE(changed, 6);
    EXPECT_LE(changed, 10);
    // Taking the frame away needs exactly the same rectangle, as the second drawing undoes the
    // first pixel by pixel.
    DrawFocusRect(f.dc, MJDrawRect(2, 2, 18, 18));
    for (int x = 2; x < 18; ++x)
        EXPECT_EQ(f.At(x, 2), Sys(MJSysColour::BtnFace));
}

TEST(MJClassicDrawTest, DisabledTextIsEmbossed)
{
    Canvas c(60, 20);
    c.dc.SelectFont(MJFont::DefaultGui());
    DrawControlText(c.dc, "Il", MJDrawRect(0, 0, 60, 20), MJTextFormat::SingleLine, false, 0);
    // Text edges are smoothed: count by brightness against the face colour.
    const int face = MJGetRValue(Sys(MJSysColour::BtnFace));
    const int shadowLevel = MJGetRValue(Sys(MJSysColour::BtnShadow));
    int highlight = 0, shadow = 0, black = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x)
        {
            int level = MJGetRValue(c.At(x, y));
            // Each comparison adds 0 or 1. With a face level of 192 and a shadow level of 128, a
            // pixel of 160 counts as shadow and one of 60 as black, while one of 100 counts as
            // neither.
            highlight += level > face;
            shadow += level < face && level >= shadowLevel;
            black += level < shadowLevel / 2;
        }
    EXPECT_GT(highlight, 0);
    EXPECT_GT(shadow, 0);
    EXPECT_EQ(black, 0);
}
