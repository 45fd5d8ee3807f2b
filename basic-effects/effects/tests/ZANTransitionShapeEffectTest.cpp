// The Shape transition: the grid's cells, the polygon and star outlines, the
// record in the project file and values out of the panel's ranges, the stage
// drawn through the mask (pictures of a few frames are written for a person
// to look at), the masks and copies of the published movie read back by the
// independent movie checker, and the panel.

#include "basic-effects/effects/ZANTransitionShapeEffect.h"
#include "basic-effects/effects/ZANTransitionFadeEffect.h"
#include "basic-effects/effects/ZANTransitionShapeEffectControl.h"
#include "basic-effects/effects/tests/ZANTransitionTestTypes.h"
#include "basic/MJCommand.h"
#include "basic/MJImage2.h"
#include "controls/MJIntegerEditBox.h"
#include "platform/controls/MJButtonMessages.h"
#include "platform/controls/MJComboBox.h"
#include "platform/controls/MJComboBoxMessages.h"
#include "platform/draw/MJBitmap.h"
#include "platform/gui/testing/MJDesktopCheckTools.h"

#include <cmath>
#include <fstream>
#include <regex>

namespace
{
using Lines = std::vector<std::string>;
using Properties = ZANTransitionShapeEffectProperties;
using Shape = ZANTransitionShapeEffect;

// A record of the given values, in the file's order.
MJAutoPtr2<Properties> Record(int direction, int shape, int sides, int strength, int rows,
                              int columns, int speed)
{
    MJAutoPtr2<Properties> record(new Properties);
    record->SetDirection(direction);
    record->SetShape(shape);
    record->SetSides(sides);
    record->SetStarStrength(strength);
    record->SetRows(rows);
    record->SetColumns(columns);
    record->SetRotationSpeed(speed);
    return record;
}

// The effect takes the record.
void Apply(Shape& shape, MJAutoPtr2<Properties> record)
{
    shape.SetProperties(record, nullptr);
}

MJAutoInterface2<Shape> MakeShape(int first, int length, MJAutoPtr2<Properties> record,
                                  double x = 0, double y = 0)
{
    MJAutoInterface2<Shape> shape(new Shape);
    shape->InsertPlacement(ZANPublishPlacement(first, x, y), 0, nullptr);
    shape->SetEffectLength(length, nullptr);
    shape->SetProperties(record, nullptr);
    return shape;
}

std::vector<int> Values(const Properties& p)
{
    return {p.GetDirection(), p.GetShape(),   p.GetSides(),        p.GetStarStrength(),
            p.GetRows(),      p.GetColumns(), p.GetRotationSpeed()};
}

double Distance(const MJDrawPoint& a, const MJDrawPoint& b)
{
    return std::hypot(double(a.x) - b.x, double(a.y) - b.y);
}

// A movie frame's items without their matrices and colours: what is placed
// where, new or moved, and what it clips.
Lines Heads(const std::string& frame)
{
    static const std::regex details(" (matrix|at|colour) [^ ]+");
    Lines items;
    std::size_t start = 0;
    while (start <= frame.size() && !frame.empty())
    {
        const std::size_t bar = frame.find(" | ", start);
        items.push_back(std::regex_replace(frame.substr(start, bar - start), details, ""));
        if (bar == std::string::npos)
            break;
        start = bar + 3;
    }
    return items;
}

// The matrix of the item at the depth in a movie frame, as the checker prints
// it: ScaleX, RotateSkew1, RotateSkew0, ScaleY (16.16) and the translation.
std::vector<long> MatrixAt(const std::string& frame, int depth)
{
    static const std::regex matrix(" matrix (-?\\d+),(-?\\d+),(-?\\d+),(-?\\d+),(-?\\d+),(-?\\d+)");
    std::size_t start = 0;
    while (true)
    {
        const std::size_t bar = frame.find(" | ", start);
        const std::string item = frame.substr(start, bar - start);
        std::smatch found;
        if (item.find(" " + std::to_string(depth) + " ") == item.find(' ') &&
            std::regex_search(item, found, matrix))
        {
            std::vector<long> values;
            for (std::size_t i = 1; i <= 6; ++i)
                values.push_back(std::stol(found[i].str()));
            return values;
        }
        if (bar == std::string::npos)
            return {};
        start = bar + 3;
    }
}

class ZANTransitionShapeTest : public ZANTransitionStageTest
{
protected:
    // The stage as a picture for a person, four times as large, in the
    // test's picture folder.
    void SavePicture(const std::vector<std::uint32_t>& stage, const std::string& name)
    {
        constexpr int Zoom = 4;
        MJBitmap picture(Width * Zoom, Height * Zoom);
        for (int y = 0; y < Height * Zoom; ++y)
            for (int x = 0; x < Width * Zoom; ++x)
            {
                const std::uint32_t c =
                    stage[static_cast<std::size_t>(y / Zoom * Width + x / Zoom)];
                picture.SetPixel(x, y, MJRGB(c >> 16 & 0xFF, c >> 8 & 0xFF, c & 0xFF));
            }
        if (m_pictures.IsCreated())
        {
            EXPECT_TRUE(picture.SavePNG(m_pictures.Join(name))) << name;
        }
    }
    // The black pixels of the square's box (20, 10) to (40, 30).
    static int Covered(const std::vector<std::uint32_t>& stage)
    {
        int covered = 0;
        for (int y = 10; y < 30; ++y)
            for (int x = 20; x < 40; ++x)
                covered += (stage[static_cast<std::size_t>(y * Width + x)] & 0xFFFFFF) == 0;
        return covered;
    }

    void SetFrameRate(int rate)
    {
        ZANMovieProperties properties = m_file.GetMovieProperties();
        properties.SetFrameRate(rate);
        m_file.SetMovieProperties(properties, nullptr);
    }

    MJDesktopPictures m_pictures{"ZANTransitionShapeEffectTest"};
};
} // namespace

TEST(ZANTransitionShape, TheGridCutsTheBoxRowByRowWithEdgesTruncatedTowardsZero)
{
    const std::vector<Shape::Cell> cells = Shape::GetCells(MJDrawRect(0, 0, 200, 100), 2, 3);
    ASSERT_EQ(cells.size(), 6u);
    // Columns end at 66, 133 and 200; rows at 50 and 100.
    const MJDrawPoint centres[] = {{33, 25}, {99, 25}, {166, 25}, {33, 75}, {99, 75}, {166, 75}};
    for (std::size_t k = 0; k < 6; ++k)
        EXPECT_EQ(cells[k].centre, centres[k]) << "cell " << k;
    EXPECT_DOUBLE_EQ(cells[0].diagonal, std::hypot(66.0, 50.0));
    EXPECT_DOUBLE_EQ(cells[1].diagonal, std::hypot(67.0, 50.0));

    // Left of and above the origin the halves go towards zero, not down.
    EXPECT_EQ(Shape::GetCells(MJDrawRect(-11, -11, 10, 10), 1, 1).front().centre,
              MJDrawPoint(0, 0));
    const std::vector<Shape::Cell> negative = Shape::GetCells(MJDrawRect(-11, -11, 10, 10), 2, 2);
    ASSERT_EQ(negative.size(), 4u);
    EXPECT_EQ(negative[0].centre, MJDrawPoint(-6, -6));
    EXPECT_EQ(negative[3].centre, MJDrawPoint(4, 4));
    // Far out in twips the edges do not overflow.
    const std::vector<Shape::Cell> far =
        Shape::GetCells(MJDrawRect(-2000000000, 0, 2000000000, 10), 1, 10);
    EXPECT_EQ(far.back().centre.x, 1800000000);
}

TEST(ZANTransitionShape, PolygonsAndStarsStandOnTheirCirclesAndTurnClockwise)
{
    MJAutoInterface2<Shape> shape(new Shape);
    const MJDrawPoint centre(500, 500);
    // A square's sides touch the circle: its corners lie at R / cos 45, the
    // first one straight below the centre.
    Apply(*shape, Record(0, 1, 4, 51, 1, 1, 0));
    const std::vector<MJDrawPoint> square = shape->GetPolygonPoints(centre, 100, 0.0);
    const MJDrawPoint corners[] = {{500, 641}, {358, 500}, {500, 358}, {641, 500}};
    ASSERT_EQ(square.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_LE(Distance(square[i], corners[i]), 1.0) << "corner " << i;
    // Turned a quarter on a y-down screen, the first corner goes from the
    // bottom to the left: clockwise.
    EXPECT_EQ(shape->GetPolygonPoints(centre, 100, M_PI / 2).front(), MJDrawPoint(358, 500));

    const struct
    {
        int strength, radius;
        double inner, outer;
    } stars[] = {
        // Shown 1: every point on one circle (a polygon of twice the sides).
        {100, 300, 300, 300},
        // Shown 50 (the default).
        {51, 300, 300, 300 / 0.51},
        // Shown 100: points at a hundred times the radius, held at 20000.
        {1, 100, 100, 10000},
        {1, 300, 300, 20000},
        // Stored above 100 (from a file): taken as 100.
        {250, 300, 300, 300},
    };
    for (const auto& star : stars)
    {
        SCOPED_TRACE("strength " + std::to_string(star.strength));
        Apply(*shape, Record(0, 2, 5, star.strength, 1, 1, 0));
        const std::vector<MJDrawPoint> points = shape->GetStarPoints(centre, star.radius, 0.0);
        ASSERT_EQ(points.size(), 10u);
        EXPECT_EQ(points.front(), MJDrawPoint(500, 500 + int(star.inner)))
            << "an inner point first";
        for (std::size_t i = 0; i < points.size(); ++i)
            EXPECT_NEAR(Distance(points[i], centre), i % 2 == 0 ? star.inner : star.outer, 1.5)
                << "vertex " << i;
    }

    // Sides from a file outside 3 to 20 are held there.
    for (const auto& [stored, used] : {std::pair{1, 3}, {-4, 3}, {50, 20}, {7, 7}})
    {
        Apply(*shape, Record(0, 1, stored, 51, 1, 1, 0));
        EXPECT_EQ(shape->GetPolygonPoints(centre, 10, 0.0).size(), std::size_t(used)) << stored;
        EXPECT_EQ(shape->GetStarPoints(centre, 10, 0.0).size(), std::size_t(2 * used)) << stored;
    }
    shape->CleanUp();
}

TEST_F(ZANTransitionShapeTest, TheRecordTravelsThroughTheFileAndOutOfRangeValuesAreUsedClamped)
{
    // The defaults of a new effect.
    EXPECT_EQ(Values(Properties()), (std::vector<int>{0, 0, 5, 51, 1, 1, 180}));

    const std::string path = Path("shape.zan");
    MJAutoInterface2<Shape> shape = MakeShape(3, 5, Record(7, 9, 1, 0, 0, 50, 99999));
    for (const bool with_record : {true, false})
    {
        SCOPED_TRACE(with_record ? "whole" : "no properties folder");
        {
            ZANStructuredFile file(nullptr);
            ASSERT_TRUE(file.OpenWrite(path.c_str(), nullptr));
            if (with_record)
            {
                shape->WriteEffect(&file);
            }
            else
            {
                ZANStructuredFolder effect(file, 0);
                shape->WritePlacements(&file);
            }
            file.Close();
        }
        MJAutoInterface2<Shape> read(new Shape);
        ZANStructuredFile file(nullptr);
        ASSERT_TRUE(file.OpenRead(path.c_str(), nullptr));
        read->ReadEffect(&file);
        file.Close();
        // Values no panel gives read back as the defaults, as a file without
        // the record does.
        EXPECT_EQ(Values(read->GetProperties()), (std::vector<int>{0, 0, 5, 51, 1, 1, 180}));
        ASSERT_EQ(read->GetTotalPlacements(), 1);
        EXPECT_EQ(read->GetPlacement(0)->GetFrameIndex(), 3);
        read->CleanUp();
    }

    // Used within the panel's ranges: a star, 3 sides, strength 1, one row,
    // ten columns and the fastest turn; the depths follow the clamped grid.
    EXPECT_EQ(Values(shape->GetProperties().Clamped()),
              (std::vector<int>{7, 2, 3, 1, 1, 10, 3600}));
    MJSWFEditorMovie movie;
    ZANPublishContext context(movie, nullptr);
    int below = 0, above = 0;
    shape->GetExtraPublishDepthLevels(context, below, above);
    EXPECT_EQ(below, 1);
    EXPECT_EQ(above, 18);
    Apply(*shape, Record(0, 0, 5, 51, 2, 3, 180));
    shape->GetExtraPublishDepthLevels(context, below, above);
    EXPECT_EQ(above, 10);
    Apply(*shape, Record(0, 0, 5, 51, 1, 1, 180));
    shape->GetExtraPublishDepthLevels(context, below, above);
    EXPECT_EQ(below, 1);
    EXPECT_EQ(above, 0);
    shape->CleanUp();
}

TEST_F(ZANTransitionShapeTest, TheTurnFollowsTheSpeedOverTheLengthAndARateOfZeroCountsAsOne)
{
    ZANTimeline* timeline = Scene(0, 8);
    // 10 frames at 20 a second: half a second, so 180 turns 45 degrees.
    MJAutoInterface2<Shape> shape = MakeShape(0, 10, Record(0, 1, 5, 51, 1, 1, 180));
    Square(timeline, MJAutoInterface2<ZANEffect>(shape));
    SetFrameRate(20);
    EXPECT_NEAR(shape->GetTurningAngle(), M_PI / 4, 1e-12);
    Apply(*shape, Record(0, 1, 5, 51, 1, 1, -180));
    EXPECT_NEAR(shape->GetTurningAngle(), -M_PI / 4, 1e-12);
    SetFrameRate(0);
    EXPECT_NEAR(shape->GetTurningAngle(), -10 * M_PI / 2, 1e-12);
}

TEST_F(ZANTransitionShapeTest, TheStageShowsTheInstanceThroughTheGrowingShapes)
{
    ZANTimeline* timeline = Scene(0, 8);
    // The square over (20, 10) to (40, 30); five frames of "Show" from
    // frame 1.
    MJAutoInterface2<Shape> shape = MakeShape(1, 5, Record(0, 0, 5, 51, 1, 1, 180), 600, 400);
    MJAutoInterface2<ZANObjectInstance> instance =
        Square(timeline, MJAutoInterface2<ZANEffect>(shape));

    // A circle of radius (28.28 v + 1) / 2 about the box's centre.
    EXPECT_EQ(Covered(Stage(instance, 1)), 0);
    EXPECT_NEAR(Covered(Stage(instance, 3)), M_PI * 7 * 7, 16);
    EXPECT_GE(Covered(Stage(instance, 5)), 390) << "the circle reaches close to the corners";
    EXPECT_EQ(Stage(instance, 7), Stage(instance, 5)) << "past the end the last frame shows";
    EXPECT_EQ(Stage(instance, 3)[5 * Width + 5], 0xFFFFFFFFu) << "nothing outside the box";
    SavePicture(Stage(instance, 3), "circle-middle.png");

    // "Hide-Show" at progress 0.5: nothing; its ends whole.
    Apply(*shape, Record(3, 0, 5, 51, 1, 1, 180));
    EXPECT_EQ(Covered(Stage(instance, 3)), 0);
    EXPECT_EQ(Covered(Stage(instance, 1)), Covered(Stage(instance, 5)));

    // A 2 by 2 grid of stars and of turning polygons: one shape per cell,
    // each within its own quarter.
    for (const int kind : {1, 2})
    {
        Apply(*shape, Record(0, kind, 5, 51, 2, 2, 180));
        const std::string name = kind == 1 ? "polygon" : "star";
        for (const int frame : {1, 3, 5})
            SavePicture(Stage(instance, frame),
                        name + "-grid-frame" + std::to_string(frame) + ".png");
        const std::vector<std::uint32_t> middle = Stage(instance, 3);
        for (const auto& [x, y] : {std::pair{25, 15}, {35, 15}, {25, 25}, {35, 25}})
            EXPECT_EQ(middle[static_cast<std::size_t>(y * Width + x)] & 0xFFFFFF, 0u)
                << name << " at the centre of the cell about " << x << "," << y;
        if (kind == 1)
        {
            EXPECT_NE(middle[static_cast<std::size_t>(20 * Width + 30)] & 0xFFFFFF, 0u)
                << "the cells' shared corner is not covered halfway";
        }
    }
}

TEST_F(ZANTransitionShapeTest, AShapeOutOfRangeOrWithoutTurningStillShowsOnTheStage)
{
    ZANTimeline* timeline = Scene(0, 8);
    // A shape number from a file that names none draws a star (the last
    // one), so the instance is never lost.
    MJAutoInterface2<Shape> shape = MakeShape(0, 3, Record(0, 9, 0, 0, -3, 0, 0), 600, 400);
    MJAutoInterface2<ZANObjectInstance> instance =
        Square(timeline, MJAutoInterface2<ZANEffect>(shape));
    EXPECT_GT(Covered(Stage(instance, 1)), 0);
    EXPECT_GE(Covered(Stage(instance, 2)), 390);
}

TEST_F(ZANTransitionShapeTest, OneMaskClipsTheInstanceWithoutAGridAndTurnsClockwise)
{
    if (!CheckerInstalled())
        GTEST_SKIP() << "node or the checker's packages are missing (npm ci in tools/swfcheck)";
    ZANTimeline* timeline = Scene(0, 5);
    SetFrameRate(20);
    // Three frames at 20 a second and a speed of 1200: a quarter turn at the
    // end. A star of strength 100 (all its points on one circle).
    MJAutoInterface2<Shape> shape = MakeShape(1, 3, Record(0, 2, 4, 100, 1, 1, 1200), 1000, 1000);
    Instance(timeline, Object("Box"), {MJAutoInterface2<ZANEffect>(shape)});
    ASSERT_TRUE(PublishTo(Path("shape.swf"))) << ReportText();

    const Lines movie = ReadMovie(Path("shape.swf"));
    // The instance at d = 2 with the mask at d - 1 clipping it; flags 9 (new
    // with a matrix), then 12 (moved with a matrix).
    EXPECT_EQ(Heads(Frame(movie, 2)), (Lines{"new 2 char 1", "new 1 char 2 clip 2"}));
    EXPECT_EQ(Heads(Frame(movie, 3)), (Lines{"move 1"}));
    EXPECT_EQ(Heads(Frame(movie, 4)), (Lines{"move 1"}));
    // No area at the start; a scale of r / 1000 with r half the box's
    // diagonal (565.7 twips) times v, turned clockwise on the screen: the
    // x axis goes down, into +y (the file's RotateSkew0).
    EXPECT_EQ(MatrixAt(Frame(movie, 2), 1), (std::vector<long>{0, 0, 0, 0, 1000, 1000}));
    const long half = std::lround(0.5 * 565.685424949238 / 1000 * 65536);
    const long leg = std::lround(0.5 * 565.685424949238 / 1000 * std::sqrt(0.5) * 65536);
    const std::vector<long> middle = MatrixAt(Frame(movie, 3), 1);
    ASSERT_EQ(middle.size(), 6u);
    EXPECT_NEAR(middle[0], leg / 2, 2);
    EXPECT_NEAR(middle[1], -leg / 2, 2) << "RotateSkew1";
    EXPECT_NEAR(middle[2], leg / 2, 2) << "RotateSkew0";
    EXPECT_NEAR(middle[3], leg / 2, 2);
    const std::vector<long> last = MatrixAt(Frame(movie, 4), 1);
    ASSERT_EQ(last.size(), 6u);
    EXPECT_NEAR(last[0], 0, 1);
    EXPECT_NEAR(last[1], -half, 2);
    EXPECT_NEAR(last[2], half, 2);
    EXPECT_NEAR(last[3], 0, 1);
    EXPECT_EQ(last[4], 1000);
    EXPECT_EQ(last[5], 1000);

    // The mask shape is drawn at radius 1000, as the stage's shapes are
    // sized: the star's eight points on the circle of 1000 twips.
    const std::string expectations = Path("shape.json");
    std::ofstream(expectations) << R"({
        "tags.3.type": "DefineShape",
        "tags.3.bounds": {"xMin": -1000, "xMax": 1000, "yMin": -1000, "yMax": 1000},
        "tags.3.shape.initialStyles.fill.0.color": {"r": 255, "g": 255, "b": 255, "a": 255}})";
    std::string output;
    EXPECT_EQ(
        RunNode({(Tools() / "swfcheck.mjs").string(), Path("shape.swf"), expectations}, output), 0)
        << output;
}

TEST_F(ZANTransitionShapeTest, AGridMasksACopyPerCellUntilTheNextEffectRemovesThem)
{
    if (!CheckerInstalled())
        GTEST_SKIP() << "node or the checker's packages are missing (npm ci in tools/swfcheck)";
    ZANTimeline* timeline = Scene(0, 5);
    // A 2 x 3 grid of circles over two frames, then a fade of one frame.
    MJAutoInterface2<Shape> shape = MakeShape(1, 2, Record(1, 0, 5, 51, 2, 3, 0), 1000, 1000);
    MJAutoInterface2<ZANTransitionFadeEffect> fade(new ZANTransitionFadeEffect);
    fade->InsertPlacement(ZANPublishPlacement(3, 1000, 1000), 0, nullptr);
    Instance(timeline, Object("Box"),
             {MJAutoInterface2<ZANEffect>(shape), MJAutoInterface2<ZANEffect>(fade)});
    ASSERT_TRUE(PublishTo(Path("grid.swf"))) << ReportText();

    // d = 2: copies at d + 2 ... d + 10; masks at d - 1, d + 1 ... d + 9,
    // each clipping the depth right over it.
    const Lines movie = ReadMovie(Path("grid.swf"));
    Lines first = {"new 2 char 1"};
    for (int depth = 4; depth <= 12; depth += 2)
        first.push_back("new " + std::to_string(depth) + " char 1");
    for (int depth = 1; depth <= 11; depth += 2)
        first.push_back("new " + std::to_string(depth) + " char 2 clip " +
                        std::to_string(depth + 1));
    EXPECT_EQ(Heads(Frame(movie, 2)), first);
    Lines second;
    for (int depth = 1; depth <= 11; depth += 2)
        second.push_back("move " + std::to_string(depth));
    EXPECT_EQ(Heads(Frame(movie, 3)), second);
    // "Hide": the last frame's masks have no area.
    EXPECT_EQ(MatrixAt(Frame(movie, 3), 5), (std::vector<long>{0, 0, 0, 0, 1133, 900}));
    // The fade's frame starts by removing d - 1 and d + 1 to d + 10, and
    // keeps the instance.
    Lines removed = {"remove 1"};
    for (int depth = 3; depth <= 12; ++depth)
        removed.push_back("remove " + std::to_string(depth));
    Lines fourth = Heads(Frame(movie, 4));
    ASSERT_GE(fourth.size(), removed.size());
    EXPECT_EQ(Lines(fourth.begin(), fourth.begin() + long(removed.size())), removed);
    for (const std::string& item : fourth)
        EXPECT_NE(item, "remove 2") << "the instance stays";
}

TEST_F(ZANTransitionPanelTest, TheShapePanelShowsTheRecordAndEnablesWhatApplies)
{
    using P = ZANTransitionShapeEffectControl;
    MJAutoInterface2<Shape> shape(new Shape);
    shape->InsertPlacement(ZANPublishPlacement(0), 0, nullptr);
    ASSERT_TRUE(shape->CreateEditControl(m_panel));
    ASSERT_TRUE(m_panel->Create(MJDrawRect(0, 0, 500, 300), &m_parent, this));
    auto* panel = dynamic_cast<P*>(m_panel.Get());
    ASSERT_NE(panel, nullptr);
    MJWnd& dialog = *m_panel->GetWnd();
    const auto box = [&](unsigned id)
    { return dynamic_cast<MJIntegerEditBox*>(dialog.GetDlgItem(id)); };
    const auto checked = [&](unsigned id)
    { return dialog.GetDlgItem(id)->SendMessage(MJBM::GetCheck) != 0; };
    const auto enabled = [&](unsigned id) { return dialog.GetDlgItem(id)->IsWindowEnabled(); };
    auto* combo = dynamic_cast<MJComboBox*>(dialog.GetDlgItem(P::ms_shape_id));
    ASSERT_NE(combo, nullptr);
    for (unsigned id :
         {P::ms_sides_id, P::ms_star_strength_id, P::ms_rows_id, P::ms_columns_id, P::ms_speed_id})
        ASSERT_NE(box(id), nullptr) << id;

    // The defaults: "Show", "Circle", 5 sides, strength 50, no grid, turning
    // clockwise at 180; with the circle only the direction, the shape and
    // the grid check can be changed.
    EXPECT_EQ(Checked(), 0);
    EXPECT_EQ(combo->GetWindowText(), "Circle");
    EXPECT_EQ(box(P::ms_sides_id)->GetValue(), 5);
    EXPECT_EQ(box(P::ms_star_strength_id)->GetValue(), 50);
    EXPECT_FALSE(checked(P::ms_grid_id));
    EXPECT_EQ(box(P::ms_rows_id)->GetValue(), 1);
    EXPECT_TRUE(checked(P::ms_rotate_id));
    EXPECT_EQ(box(P::ms_speed_id)->GetValue(), 180);
    EXPECT_TRUE(checked(P::ms_clockwise_id));
    EXPECT_FALSE(checked(P::ms_anticlockwise_id));
    for (unsigned id : {P::ms_sides_id, P::ms_star_strength_id, P::ms_rows_id, P::ms_columns_id,
                        P::ms_rotate_id, P::ms_speed_id, P::ms_clockwise_id})
        EXPECT_FALSE(enabled(id)) << id;
    EXPECT_TRUE(enabled(P::ms_grid_id));
    EXPECT_EQ(m_changed, 0);

    // The star chosen: sides, strength and the turning open; the grid
    // ticked: rows and columns open. Each is a change the dialog previews.
    combo->SetCurSel(2);
    dialog.SendMessage(MJMsg::Command, MJMakeCommandParam(P::ms_shape_id, MJCBN::SelChange),
                       combo->GetHandle());
    EXPECT_EQ(m_changed, 1);
    for (unsigned id : {P::ms_sides_id, P::ms_star_strength_id, P::ms_rotate_id, P::ms_speed_id,
                        P::ms_anticlockwise_id})
        EXPECT_TRUE(enabled(id)) << id;
    EXPECT_FALSE(enabled(P::ms_rows_id));
    dialog.GetDlgItem(P::ms_grid_id)->SendMessage(MJBM::Click);
    EXPECT_EQ(m_changed, 2);
    EXPECT_TRUE(enabled(P::ms_rows_id));
    EXPECT_TRUE(enabled(P::ms_columns_id));

    // Anti-clockwise at 90, a 3 x 2 grid of 7-pointed stars of strength 100.
    box(P::ms_sides_id)->SetValue(7);
    box(P::ms_star_strength_id)->SetValue(100);
    box(P::ms_columns_id)->SetValue(3);
    box(P::ms_rows_id)->SetValue(2);
    box(P::ms_speed_id)->SetValue(90);
    dialog.GetDlgItem(P::ms_anticlockwise_id)->SendMessage(MJBM::Click);
    Button(1)->SendMessage(MJBM::Click);
    MJAutoInterface2<ZANEffect> preview = panel->CreatePreviewEffect();
    auto* copy = dynamic_cast<Shape*>(preview.Get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Values(copy->GetProperties()), (std::vector<int>{1, 2, 7, 1, 2, 3, -90}));
    EXPECT_EQ(Values(shape->GetProperties()), Values(Properties())) << "a preview is a copy";
    preview->CleanUp();

    MJEditor::MJCommand command;
    panel->ApplyToEffect(&command);
    command.Commit();
    EXPECT_EQ(Values(shape->GetProperties()), (std::vector<int>{1, 2, 7, 1, 2, 3, -90}));
    command.Undo();
    EXPECT_EQ(Values(shape->GetProperties()), Values(Properties()));

    // A negative speed typed with "Anti-clockwise" turns clockwise; the
    // circle disables the turning controls but what they hold is stored;
    // the grid and the turning unticked store one cell and no turning.
    box(P::ms_speed_id)->SetValue(-40);
    combo->SetCurSel(0);
    dialog.SendMessage(MJMsg::Command, MJMakeCommandParam(P::ms_shape_id, MJCBN::SelChange),
                       combo->GetHandle());
    EXPECT_FALSE(enabled(P::ms_speed_id));
    panel->ApplyToEffect(nullptr);
    EXPECT_EQ(Values(shape->GetProperties()), (std::vector<int>{1, 0, 7, 1, 2, 3, 40}));
    combo->SetCurSel(1);
    dialog.SendMessage(MJMsg::Command, MJMakeCommandParam(P::ms_shape_id, MJCBN::SelChange),
                       combo->GetHandle());
    dialog.GetDlgItem(P::ms_grid_id)->SendMessage(MJBM::Click);
    dialog.GetDlgItem(P::ms_rotate_id)->SendMessage(MJBM::Click);
    panel->ApplyToEffect(nullptr);
    EXPECT_EQ(Values(shape->GetProperties()), (std::vector<int>{1, 1, 7, 1, 1, 1, 0}));

    // Shown again from the record: a speed of 0 shows "Anti-clockwise" and
    // the turning unticked; out-of-range values show as they are used.
    Apply(*shape, Record(2, 5, 99, -7, 0, 12, -5000));
    EXPECT_FALSE(shape->CreateEditControl(m_panel)) << "the same type keeps its panel";
    EXPECT_EQ(Checked(), 2);
    EXPECT_EQ(combo->GetWindowText(), "Star");
    EXPECT_EQ(box(P::ms_sides_id)->GetValue(), 20);
    EXPECT_EQ(box(P::ms_star_strength_id)->GetValue(), 100);
    EXPECT_TRUE(checked(P::ms_grid_id));
    EXPECT_EQ(box(P::ms_rows_id)->GetValue(), 1);
    EXPECT_EQ(box(P::ms_columns_id)->GetValue(), 10);
    EXPECT_EQ(box(P::ms_speed_id)->GetValue(), 3600);
    EXPECT_TRUE(checked(P::ms_anticlockwise_id));
    Apply(*shape, Record(0, 1, 5, 51, 1, 1, 0));
    panel->UpdateFromEffect();
    EXPECT_FALSE(checked(P::ms_rotate_id));
    EXPECT_TRUE(checked(P::ms_anticlockwise_id));
    EXPECT_FALSE(enabled(P::ms_speed_id));
    shape->CleanUp();
}
