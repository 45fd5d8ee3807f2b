// The cuts a morph makes: the fixed grids' triangles, the fits to a triangle
// budget, the factory over the grid settings, and the editable grid's
// numbering, moving rules, insertions and deletions, and its project-file
// record.

#include "basic-effects/morph/MorphEditGridTriangulation.h"
#include "basic-effects/morph/MorphGridSettings.h"
#include "basic-effects/morph/MorphTriangulationFactory.h"
#include "editor-core/model/ZANStructuredFile.h"
#include "geometry/MJIntersections.h"
#include "platform/os/tests/MJOSTestFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using MJGeometry::MJPoint2D;

namespace
{
// The array sits in a struct because a plain C array can neither be returned by value nor
// brace-initialised as a member of a case table row in the form used below.
struct Corners
{
    MJPoint2D p[3];
};

Corners TriangleOf(const MorphTriangulation& t, int index, int layer = 0)
{
    Corners c;
    t.GetTriangle(index, layer, c.p[0], c.p[1], c.p[2]);
    return c;
}

// Corner k is compared only with corner k, so the same triangle listed from another starting
// corner fails. EXPECT_DOUBLE_EQ allows a few units in the last place, which the thirds and tenths
// in the expected values need.
void ExpectCorners(const Corners& got, const Corners& want, const std::string& what)
{
    for (int k = 0; k < 3; ++k)
    {
        EXPECT_DOUBLE_EQ(got.p[k].x, want.p[k].x) << what << " corner " << k;
        EXPECT_DOUBLE_EQ(got.p[k].y, want.p[k].y) << what << " corner " << k;
    }
}

// Every triangle of every layer clockwise on a y-down page, with finite
// corners inside the unit square.
void ExpectSoundCut(const MorphTriangulation& t, const std::string& what)
{
    // Without this check a cut of no triangles would pass, since the loops would have nothing to
    // test. A failed ASSERT returns from this helper only, and the calling test carries on.
    ASSERT_GT(t.GetNumberOfTriangles(), 0) << what;
    for (int layer = 0; layer < t.GetNumberOfLayers(); ++layer)
        for (int i = 0; i < t.GetNumberOfTriangles(); ++i)
        {
            const Corners c = TriangleOf(t, i, layer);
            for (const MJPoint2D& p : c.p)
            {
                ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << what << " triangle " << i;
                EXPECT_GE(p.x, 0.0);
                EXPECT_LE(p.x, 1.0);
            }
            EXPECT_TRUE(MJGeometry::IsClockwiseTriangle(c.p[0], c.p[1], c.p[2]))
                << what << " triangle " << i;
        }
}

MJDrawRect Box(int width, int height)
{
    return MJDrawRect(0, 0, width, height);
}
} // namespace

TEST(MorphFixedTriangulation, GridAndHexTrianglesFollowTheirTables)
{
    // In the rows for hex grids the base of a triangle is 2 / (across - 1) and each next triangle
    // starts half a base further on: five across gives 2/4 = 0.5 and steps of 0.25, four across
    // gives 2/3 and steps of 1/3.
    const double third = 1.0 / 3, two_thirds = 2.0 / 3;
    const struct
    {
        const char* what;
        // Each row owns a cut of its own, even where the arguments repeat, because the loop
        // deletes the cut after the row is done.
        MorphTriangulation* cut;
        // A rectangular grid numbers two triangles per cell, along a row and then down: in the 2
        // by 1 grid index 3 is the second triangle of the right cell, and in the 1 by 2 grid index
        // 2 is the first one of the lower row.
        int index;
        Corners want;
    } cases[] = {
        {"grid 2x1 diagonal 0",
         new MorphGridTriangulation(0, 2, 1),
         0,
         {{{0, 0}, {0.5, 0}, {0.5, 1}}}},
        {"grid 2x1 diagonal 0",
         new MorphGridTriangulation(0, 2, 1),
         1,
         {{{0, 0}, {0.5, 1}, {0, 1}}}},
        {"grid 2x1 diagonal 0",
         new MorphGridTriangulation(0, 2, 1),
         3,
         {{{0.5, 0}, {1, 1}, {0.5, 1}}}},
        {"grid 2x1 diagonal 1",
         new MorphGridTriangulation(1, 2, 1),
         0,
         {{{0.5, 1}, {0, 1}, {0.5, 0}}}},
        {"grid 2x1 diagonal 1",
         new MorphGridTriangulation(1, 2, 1),
         1,
         {{{0, 0}, {0.5, 0}, {0, 1}}}},
        {"grid 1x2 second row",
         new MorphGridTriangulation(0, 1, 2),
         2,
         {{{0, 0.5}, {1, 0.5}, {1, 1}}}},
        {"hex 5x1", new MorphHexTriangulation(5, 1), 0, {{{0, 0}, {0.25, 0}, {0, 1}}}},
        {"hex 5x1", new MorphHexTriangulation(5, 1), 1, {{{0.5, 1}, {0, 1}, {0.25, 0}}}},
        {"hex 5x1", new MorphHexTriangulation(5, 1), 4, {{{0.75, 0}, {1, 0}, {1, 1}}}},
        // Four across: the unit is 2/3, and the row ends in half triangles.
        {"hex 4x1", new MorphHexTriangulation(4, 1), 0, {{{0, 0}, {third, 0}, {0, 1}}}},
        {"hex 4x1", new MorphHexTriangulation(4, 1), 1, {{{two_thirds, 1}, {0, 1}, {third, 0}}}},
        {"hex 4x1", new MorphHexTriangulation(4, 1), 3, {{{1, 1}, {two_thirds, 1}, {1, 0}}}},
        // The second row starts pointing up.
        {"hex 5x2 row 1", new MorphHexTriangulation(5, 2), 5, {{{0.25, 1}, {0, 1}, {0, 0.5}}}},
    };
    for (const auto& c : cases)
    {
        ExpectCorners(TriangleOf(*c.cut, c.index), c.want,
                      std::string(c.what) + " triangle " + std::to_string(c.index));
        ExpectSoundCut(*c.cut, c.what);
        // Reached even when an ASSERT inside ExpectSoundCut fails, so the cut is freed either way.
        delete c.cut;
    }
    // Across counts cells here, giving 3 * 4 * 2 = 24, whereas a hex grid counts single triangles
    // across, giving 5 * 3 = 15.
    EXPECT_EQ(MorphGridTriangulation(0, 3, 4).GetNumberOfTriangles(), 24);
    EXPECT_EQ(MorphHexTriangulation(5, 3).GetNumberOfTriangles(), 15);
}

TEST(MorphFixedTriangulation, FitsFollowTheBudgetAndTheObjectsProportions)
{
    const struct
    {
        const char* what;
        int n, angle, width, height;
        int diagonal, across, down;
    } rectangular[] = {
        {"50 on a square at 45", 50, 45, 1000, 1000, 1, 5, 5},
        {"8 on 3:1 at 0", 8, 0, 3000, 1000, 0, 4, 1},
        {"50 on a square at 90", 50, 90, 1000, 1000, 0, 2, 10},
        {"50 on a square at 135", 50, 135, 1000, 1000, 0, 5, 5},
        {"8 on a needle at 45", 8, 45, 20, 100000, 1, 1, 4},
        {"budget below a cell", 1, 45, 1000, 1000, 1, 1, 1},
    };
    for (const auto& c : rectangular)
    {
        MorphGridTriangulation grid;
        // Each cell costs two triangles: 5 by 5 uses the whole 50, and 2 by 10 at 90 degrees uses
        // only 40 of it. A budget of 1 still gives one cell and so two triangles, which means the
        // budget can be exceeded at the low end.
        FitRectangularGrid(grid, c.n, c.angle, Box(c.width, c.height));
        EXPECT_EQ(grid.GetDiagonal(), c.diagonal) << c.what;
        EXPECT_EQ(grid.GetAcross(), c.across) << c.what;
        EXPECT_EQ(grid.GetDown(), c.down) << c.what;
        ExpectSoundCut(grid, c.what);
    }

    const struct
    {
        const char* what;
        int n, width, height;
        int across, down;
    } triangular[] = {
        {"50 on a square", 50, 1000, 1000, 11, 5},
        // A thin vertical line would give one triangle across (no width to
        // divide), a flat one no row at all.
        {"a one-pixel-wide line", 50, 20, 2000, 2, 47},
        {"a flat line", 50, 20000, 20, 340, 1},
        {"nothing at all", 50, 0, 0, 11, 5},
    };
    for (const auto& c : triangular)
    {
        MorphHexTriangulation hex;
        // The budget is a target and not a ceiling here: 11 by 5 makes 55 triangles for 50, and
        // the one-pixel line gets 2 by 47 = 94. A box without any size is cut like a square.
        FitTriangularGrid(hex, c.n, Box(c.width, c.height));
        EXPECT_EQ(hex.GetAcross(), c.across) << c.what;
        EXPECT_EQ(hex.GetDown(), c.down) << c.what;
        ExpectSoundCut(hex, c.what);
    }
}

TEST(MorphFixedTriangulation, TheFactoryLimitsTheRecordItIsGivenAndKnowsThreeTypes)
{
    MorphGridSettings settings;
    settings.m_intelligent = false;
    // One value lies below the range and one above it. The factory writes the limited values back
    // into the caller's record, which is why the record itself is checked after the call, and 1 *
    // 50 cells then give the 100 triangles.
    settings.m_across = 0;
    settings.m_down = 99;
    MJAutoPtr2<MorphTriangulation> holder;
    CreateTriangulationFromType(settings, holder);
    EXPECT_EQ(settings.m_across, 1);
    EXPECT_EQ(settings.m_down, 50);
    auto* grid = dynamic_cast<MorphGridTriangulation*>(holder.Get());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetDiagonal(), 0);
    EXPECT_EQ(grid->GetNumberOfTriangles(), 100);

    settings.m_gridType = MorphGridSettings::ms_rectangular_nesw;
    CreateTriangulationFromType(settings, holder);
    ASSERT_NE(dynamic_cast<MorphGridTriangulation*>(holder.Get()), nullptr);
    EXPECT_EQ(static_cast<MorphGridTriangulation*>(holder.Get())->GetDiagonal(), 1);

    // A triangular grid has at least two triangles across.
    settings.m_gridType = MorphGridSettings::ms_triangular;
    // The record still holds the 1 across that the first call limited it to; the minimum of two is
    // applied to the grid that is built.
    CreateTriangulationFromType(settings, holder);
    auto* hex = dynamic_cast<MorphHexTriangulation*>(holder.Get());
    ASSERT_NE(hex, nullptr);
    EXPECT_EQ(hex->GetAcross(), 2);
    ExpectSoundCut(*hex, "triangular 1 across");

    // An unknown type leaves the holder as it was.
    MorphTriangulation* before = holder.Get();
    // The holder is compared by address, so building an equal grid again would fail as well.
    settings.m_gridType = 7;
    CreateTriangulationFromType(settings, holder);
    EXPECT_EQ(holder.Get(), before);
    MJAutoPtr2<MorphTriangulation> empty;
    // With an unknown type an empty holder stays empty, so a caller has to test it before using
    // the cut.
    CreateTriangulationFromType(settings, empty);
    EXPECT_FALSE(empty);

    // The intelligent forms fit the budget over the divisor, at least 8; a
    // record that is not intelligent is read, never changed.
    MorphGridSettings fitted;
    fitted.m_maximumTriangles = 50;
    // 50 / 10 is 5, which is raised to 8, and on a square at 45 degrees that becomes 2 by 2 cells
    // with two triangles each.
    CreateIntelligentRectangular(fitted, Box(1000, 1000), holder, 45, 10);
    ASSERT_NE(dynamic_cast<MorphGridTriangulation*>(holder.Get()), nullptr);
    EXPECT_EQ(holder->GetNumberOfTriangles(), 8);
    // No divisor is passed, and the 55 triangles are the 11 by 5 cut that the table above expects
    // for a budget of 50 on a square.
    CreateIntelligentTriangular(fitted, Box(1000, 1000), holder);
    ASSERT_NE(dynamic_cast<MorphHexTriangulation*>(holder.Get()), nullptr);
    EXPECT_EQ(holder->GetNumberOfTriangles(), 55);
    const MorphGridSettings fixed = settings;
    settings.m_gridType = MorphGridSettings::ms_rectangular_nwse;
    // Out of range on purpose: the grid must come out one cell wide while the record keeps its 0,
    // unlike CreateTriangulationFromType, which changes the record. The 50 down is left over from
    // the first call.
    settings.m_across = 0;
    const MorphGridSettings kept = settings;
    CreateIntelligentRectangular(settings, Box(1000, 1000), holder);
    EXPECT_EQ(settings, kept);
    EXPECT_EQ(holder->GetNumberOfTriangles(), 2 * 1 * 50);
    (void)fixed;
}

TEST(MorphEditGrid, ANewGridIsAnEvenFourByFourInEveryLayerWithItsCounts)
{
    MorphEditGridTriangulation grid(2);
    EXPECT_EQ(grid.GetNumberOfLayers(), 2);
    EXPECT_EQ(grid.GetNumberOfPoints(), 25);
    EXPECT_EQ(grid.GetNumberOfTriangles(), 32);
    // 12 interior verticals, 12 horizontals, 16 diagonals, 4 borders.
    EXPECT_EQ(grid.GetNumberOfLines(), 44);
    // Points are numbered row by row with five to a row, so point 6 is column 1 of row 1. Layer 1
    // is read to show that it was filled like layer 0.
    EXPECT_EQ(grid.GetPoint(6, 1), MJPoint2D(0.25, 0.25));
    ExpectSoundCut(grid, "new edit grid");
    MJPoint2D a, b;
    grid.GetLine(0, 0, a, b);
    EXPECT_EQ(a, MJPoint2D(0.25, 0));
    EXPECT_EQ(b, MJPoint2D(0.25, 0.25));
    grid.GetLine(12, 0, a, b);
    EXPECT_EQ(a, MJPoint2D(0, 0.25));
    EXPECT_EQ(b, MJPoint2D(0.25, 0.25));
    grid.GetLine(24, 0, a, b);
    EXPECT_EQ(a, MJPoint2D(0, 0));
    EXPECT_EQ(b, MJPoint2D(0.25, 0.25));
    grid.GetLine(41, 0, a, b);
    EXPECT_EQ(a, MJPoint2D(0, 1));
    EXPECT_EQ(b, MJPoint2D(1, 1));
}

TEST(MorphEditGrid, ASplitCellNumbersItsOwnPointsLinesAndTriangles)
{
    MorphEditGridTriangulation grid(1);
    MorphEditGrid* root = grid.GetRoot();
    root->Reset(1, 1);
    MorphEditGrid* child = root->Split(0, 0);
    child->Reset(2, 2);
    // Root 4 corners, then the child's 5 points without its corners.
    EXPECT_EQ(grid.GetNumberOfPoints(), 9);
    // The child's four cells give two triangles each. The split cell no longer counts its own two,
    // nor its diagonal among the lines.
    EXPECT_EQ(grid.GetNumberOfTriangles(), 8);
    // The child's 2 + 2 interior lines and 4 diagonals, the root's border.
    EXPECT_EQ(grid.GetNumberOfLines(), 12);
    // The root's corners come first, then the child's points row by row. The child's corners are
    // skipped because they are the same points as the root's and would otherwise have two numbers.
    const MJPoint2D expected[] = {{0, 0},   {1, 0},     {0, 1},   {1, 1},  {0.5, 0},
                                  {0, 0.5}, {0.5, 0.5}, {1, 0.5}, {0.5, 1}};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(grid.GetPoint(i, 0), expected[i]) << "point " << i;
    ExpectSoundCut(grid, "split grid");

    // Moving a root corner drags the child's corner and its border points
    // along the edges; its interior points stay.
    root->RawMove(1, 1, 0, MJPoint2D(1.2, 1.0));
    EXPECT_EQ(child->GetPoint(2, 2, 0), MJPoint2D(1.2, 1.0));
    // Each border point keeps its place halfway along its edge: the bottom edge now runs from (0,
    // 1) to (1.2, 1), and the right one from (1, 0) to (1.2, 1). The top edge does not touch the
    // moved corner, so its point stays.
    EXPECT_EQ(child->GetPoint(1, 2, 0), MJPoint2D(0.6, 1.0));
    EXPECT_EQ(child->GetPoint(2, 1, 0), MJPoint2D(1.1, 0.5));
    EXPECT_EQ(child->GetPoint(1, 0, 0), MJPoint2D(0.5, 0));
    EXPECT_EQ(child->GetPoint(1, 1, 0), MJPoint2D(0.5, 0.5));
    // Setting a point without the rules gives the child only its corners.
    grid.SetPoint(3, 0, MJPoint2D(1, 1));
    EXPECT_EQ(child->GetPoint(2, 2, 0), MJPoint2D(1, 1));
    // Still 1.1 although the edge is straight again: whoever uses SetPoint has to set the points
    // on the child's borders too.
    EXPECT_EQ(child->GetPoint(2, 1, 0), MJPoint2D(1.1, 0.5));

    // Unsplitting gives the cell its two triangles again.
    root->Unsplit(0, 0);
    EXPECT_EQ(grid.GetNumberOfTriangles(), 2);
}

TEST(MorphEditGrid, CornersStayBordersSlideAndFoldsAreRefused)
{
    MorphEditGridTriangulation grid(1);
    // Point 0 is the top-left corner: nothing moves.
    MJPoint2D wanted(0.1, 0.2);
    EXPECT_FALSE(grid.MovePoint(0, 0, wanted));
    EXPECT_EQ(grid.GetPoint(0, 0), MJPoint2D(0, 0));

    // Point 1 lies on the top border: it slides along it, never past a corner.
    wanted = MJPoint2D(0.4, 0.3);
    // False does not mean that the point stood still. It moved, but not to the place asked for,
    // and the place it reached is written back through the reference.
    EXPECT_FALSE(grid.MovePoint(1, 0, wanted));
    EXPECT_EQ(wanted, MJPoint2D(0.4, 0)) << "the caller learns where it went";
    EXPECT_EQ(grid.GetPoint(1, 0), MJPoint2D(0.4, 0));
    wanted = MJPoint2D(-3, 0.5);
    grid.MovePoint(1, 0, wanted);
    EXPECT_EQ(grid.GetPoint(1, 0), MJPoint2D(0, 0));
    // Takes point 1 off the corner again, so that the moves of point 6 below are judged against an
    // even grid.
    wanted = MJPoint2D(0.25, 0);
    grid.MovePoint(1, 0, wanted);

    // Point 6 is interior at (0.25, 0.25): a small move is taken, one across
    // its neighbour turns triangles over and is refused.
    wanted = MJPoint2D(0.3, 0.2);
    EXPECT_TRUE(grid.MovePoint(6, 0, wanted));
    EXPECT_EQ(grid.GetPoint(6, 0), MJPoint2D(0.3, 0.2));
    // The right-hand neighbour, point 7, is at x = 0.5, so 0.6 lies beyond it. A refused move
    // keeps the last accepted place, (0.3, 0.2), and does not return to the even one.
    wanted = MJPoint2D(0.6, 0.25);
    EXPECT_FALSE(grid.MovePoint(6, 0, wanted));
    EXPECT_EQ(grid.GetPoint(6, 0), MJPoint2D(0.3, 0.2));
    ExpectSoundCut(grid, "after the moves");

    // A row move takes the interior points of the row along.
    EXPECT_TRUE(grid.MoveRow(7, 0, MJPoint2D(0.5, 0.3)));
    EXPECT_DOUBLE_EQ(grid.GetPoint(8, 0).y, 0.3);
    EXPECT_DOUBLE_EQ(grid.GetPoint(5, 0).y, 0.3) << "the left border point slides down";
    EXPECT_DOUBLE_EQ(grid.GetPoint(5, 0).x, 0.0);
}

TEST(MorphEditGrid, ColumnsAndRowsAreInsertedHalfwayAndTheLastOneStays)
{
    MorphEditGridTriangulation grid(2);
    MorphEditGrid* root = grid.GetRoot();
    root->Reset(1, 1);
    root->InsertColumn(0);
    ASSERT_EQ(root->GetColumns(), 2);
    for (int layer = 0; layer < 2; ++layer)
    {
        EXPECT_EQ(root->GetPoint(1, 0, layer), MJPoint2D(0.5, 0));
        EXPECT_EQ(root->GetPoint(1, 1, layer), MJPoint2D(0.5, 1));
        EXPECT_EQ(root->GetPoint(2, 1, layer), MJPoint2D(1, 1));
    }
    EXPECT_TRUE(root->GetDiagonal(0, 0));
    // Removing the first of two columns takes away the inner line at 0.5, and the remaining cell
    // reaches from 0 to 1 again.
    EXPECT_TRUE(root->DeleteColumn(0));
    EXPECT_EQ(root->GetColumns(), 1);
    EXPECT_EQ(root->GetPoint(1, 0, 0), MJPoint2D(1, 0)) << "the outline stays";
    EXPECT_FALSE(root->DeleteColumn(0)) << "one column is left";

    // A split cell moved by an insertion is fitted to its narrower cell.
    root->Reset(1, 2);
    root->Split(0, 1)->Reset(2, 1);
    // Halving row 0 puts the row lines at 0, 0.25, 0.5 and 1. The split cell keeps its area from
    // 0.5 to 1 but its row index grows from 1 to 2, so it has to be looked up again.
    root->InsertRow(0);
    ASSERT_EQ(root->GetRows(), 3);
    EXPECT_EQ(root->GetPoint(0, 1, 0), MJPoint2D(0, 0.25));
    MorphEditGrid* child = root->GetChild(0, 2);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GetPoint(0, 0, 1), MJPoint2D(0, 0.5));
    EXPECT_EQ(child->GetPoint(1, 1, 1), MJPoint2D(0.5, 1));
    EXPECT_TRUE(root->DeleteRow(2));
    EXPECT_EQ(root->GetRows(), 2);
    EXPECT_EQ(root->GetPoint(0, 2, 0), MJPoint2D(0, 1))
        << "deleting the last row keeps the outline";
    ExpectSoundCut(grid, "after insertions and deletions");
}

TEST(MorphEditGrid, FindCellAndResetUniformWorkThroughSplits)
{
    MorphEditGridTriangulation grid(1);
    MorphEditGrid* child = grid.GetRoot()->Split(1, 1);
    child->Reset(2, 2);
    MorphEditGrid* node = nullptr;
    int column = -1, row = -1;
    // The split cell spans 0.25 to 0.5 both ways, with its middle lines at 0.375: x = 0.45 falls
    // in the right column and y = 0.3 in the upper row. The column and row returned count within
    // the child, not the root.
    ASSERT_TRUE(grid.FindCell(MJPoint2D(0.45, 0.3), 0, node, column, row));
    EXPECT_EQ(node, child);
    EXPECT_EQ(column, 1);
    EXPECT_EQ(row, 0);
    EXPECT_FALSE(grid.FindCell(MJPoint2D(1.5, 0.5), 0, node, column, row));

    MJPoint2D moved(0.3, 0.3);
    grid.MovePoint(6, 0, moved);
    // Only positions are reset and the splits remain: the child still answers, with its middle
    // halfway between 0.25 and 0.5.
    grid.ResetUniform();
    EXPECT_EQ(grid.GetPoint(6, 0), MJPoint2D(0.25, 0.25));
    EXPECT_EQ(child->GetPoint(1, 1, 0), MJPoint2D(0.375, 0.375));
}

TEST(MorphEditGrid, TheProjectFileKeepsNestedSplitsAndADamagedFolderGivesTheDefault)
{
    MJOSTestFolder folder;
    const std::string path = folder.Join("grid.zan");
    // Two layers are written while the readers below start with one, so the layer count has to
    // come from the file.
    MorphEditGridTriangulation written(2);
    MorphEditGrid* child = written.GetRoot()->Split(2, 1);
    child->Reset(3, 2);
    child->Split(1, 1)->Reset(2, 2);
    written.GetRoot()->SetDiagonal(0, 3, false);
    MJPoint2D moved(0.3, 0.2);
    // Only layer 1 is moved, so a reader that mixed up the layers or stored just one of them would
    // be caught.
    ASSERT_TRUE(written.MovePoint(6, 1, moved));
    {
        ZANStructuredFile file(nullptr);
        ASSERT_TRUE(file.OpenWrite(path.c_str(), nullptr));
        // The file holds four records one after another, sound, cut short, too large and sound,
        // and the reads below have to follow that order.
        written.Write(&file);
        // A grid whose point list is cut short.
        {
            ZANStructuredFolder outer(file, 0);
            file.WriteInt(2);
            ZANStructuredFolder node(file, 0);
            file.WriteInt(4);
            file.WriteInt(4);
            // A 4 by 4 grid in two layers needs 50 points, and the folder ends after this single
            // number.
            file.WriteDouble(0.5);
        }
        // A grid asking for a million columns.
        {
            ZANStructuredFolder outer(file, 0);
            file.WriteInt(1);
            ZANStructuredFolder node(file, 0);
            file.WriteInt(1000000);
            file.WriteInt(1);
        }
        // Reading this record correctly shows that a damaged folder is left at its end; otherwise
        // the last read would start inside the wrong data.
        written.Write(&file);
        file.Close();
    }
    ZANStructuredFile file(nullptr);
    ASSERT_TRUE(file.OpenRead(path.c_str(), nullptr));
    const auto expect_same = [&](const MorphEditGridTriangulation& read)
    {
        ASSERT_EQ(read.GetNumberOfLayers(), 2);
        // The counts must agree before the loops use the same indices on both grids. A failed
        // ASSERT leaves only this lambda.
        ASSERT_EQ(read.GetNumberOfPoints(), written.GetNumberOfPoints());
        ASSERT_EQ(read.GetNumberOfTriangles(), written.GetNumberOfTriangles());
        ASSERT_EQ(read.GetNumberOfLines(), written.GetNumberOfLines());
        for (int layer = 0; layer < 2; ++layer)
        {
            for (int i = 0; i < read.GetNumberOfPoints(); ++i)
                EXPECT_EQ(read.GetPoint(i, layer), written.GetPoint(i, layer)) << "point " << i;
            for (int i = 0; i < read.GetNumberOfTriangles(); ++i)
                ExpectCorners(TriangleOf(read, i, layer), TriangleOf(written, i, layer),
                              "triangle " + std::to_string(i));
        }
        EXPECT_FALSE(read.GetRoot()->GetDiagonal(0, 3));
    };
    MorphEditGridTriangulation first(1);
    first.Read(&file);
    expect_same(first);
    for (const char* what : {"cut short", "too large"})
    {
        MorphEditGridTriangulation damaged(1);
        damaged.Read(&file);
        // The records claim 2 layers and 1 layer, and the reader starts with 1, yet both end with
        // the two-layer default.
        EXPECT_EQ(damaged.GetNumberOfLayers(), 2) << what;
        EXPECT_EQ(damaged.GetNumberOfPoints(), 25) << what;
        EXPECT_EQ(damaged.GetPoint(6, 1), MJPoint2D(0.25, 0.25)) << what;
    }
    MorphEditGridTriangulation last(1);
    last.Read(&file);
    expect_same(last);
    // Copies are deep.
    std::unique_ptr<MorphTriangulation> copy(written.Clone());
    written.GetRoot()->Reset(1, 1);
    // The original now has 2 triangles, so the grid read from the file serves as the reference: 15
    // unsplit root cells give 30, five unsplit child cells 10 and the innermost 2 by 2 grid 8,
    // together 48.
    EXPECT_EQ(copy->GetNumberOfTriangles(), first.GetNumberOfTriangles());
    file.Close();
}
