// The drop-down of motion paths: wells of 40 pixels, four across; a path is
// selected by equality, and one that no well holds clears the selection; each
// well draws its path in dark red on the window colour.

#include "basic-effects/morph/MorphAnimationPathCombo.h"
#include "platform/draw/MJBitmap.h"
#include "platform/draw/MJDC.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/testing/MJGuiTestSupport.h"

#include <gtest/gtest.h>

using MJGeometry::MJAnimationPath2D;
using MJGeometry::MJPoint2D;

namespace
{
MJAutoPtr2<MJAnimationPath2D> Line(double x0, double y0, double x1, double y1)
{
    MJAutoPtr2<MJAnimationPath2D> path(new MJAnimationPath2D);
    path->InsertNode(0, MJAnimationPath2D::NodeLine, MJPoint2D(x0, y0));
    path->InsertNode(1, MJAnimationPath2D::NodeLine, MJPoint2D(x1, y1));
    return path;
}
} // namespace

class MorphAnimationPathComboTest : public MJGuiTest
{
};

TEST_F(MorphAnimationPathComboTest, PathsAreSelectedByEqualityAndDrawnInTheirWells)
{
    MorphAnimationPathCombo combo;
    EXPECT_EQ(combo.GetWellsAcross(), 4);
    EXPECT_EQ(combo.GetWellSize(), MJDrawSize(40, 40));
    for (double y : {0.0, 0.5, 1.0})
    {
        MJAutoPtr2<MJAnimationPath2D> path = Line(0, y, 1, 1 - y);
        combo.AddPath(path);
        EXPECT_FALSE(path) << "the combo takes the path over";
    }
    ASSERT_EQ(combo.GetWellCount(), 3);
    EXPECT_EQ(combo.GetEntry(2)->data, 2);
    EXPECT_EQ(combo.GetSelectedPath(), nullptr);

    combo.SelectPath(*Line(0, 0.5, 1, 0.5));
    EXPECT_EQ(combo.GetSelection(), 1);
    ASSERT_NE(combo.GetSelectedPath(), nullptr);
    EXPECT_TRUE(*combo.GetSelectedPath() == *Line(0, 0.5, 1, 0.5));
    combo.SelectPath(*Line(0, 0.25, 1, 0.5));
    EXPECT_EQ(combo.GetSelection(), -1);
    EXPECT_EQ(combo.GetSelectedPath(), nullptr);

    // The middle path runs across the middle of its well, inset and square.
    MJBitmap well(40, 40);
    well.Fill(MJRGB(0, 0, 0));
    {
        MJDC dc(well);
        combo.DrawWell(dc, MJDrawRect(0, 0, 40, 40), 1, false);
    }
    EXPECT_EQ(well.GetPixel(1, 1), MJGetSysColour(MJSysColour::Window));
    EXPECT_EQ(well.GetPixel(1, 20), MJGetSysColour(MJSysColour::Window)) << "inside the inset";
    int red = 0;
    for (int x = 4; x < 36; ++x)
        for (int y = 18; y <= 21; ++y)
            red += well.GetPixel(x, y) == MJColour(170) ? 1 : 0;
    EXPECT_GE(red, 28) << "the path across the well";
}
