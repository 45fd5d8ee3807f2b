/*
 * Tests the poly-curve item without an editor: publishing, hit tests and bounds, edits to points
 * with undo, anchor stepping, draw caching and reading a truncated record. Most tests wrap the
 * item in a small holder that gives it a shape object, then call the item directly. A contour is a
 * flat list of typed points, where anchors start segments and controls follow their anchor, and
 * much of what is checked is how methods treat that list when it is open, closed or broken.
 */
#include "basic-objects/shape/ZANShapeItemPolyCurve.h"

#include <functional>

#include "basic-objects/objects/tests/ZANBasicObjectsTestSupport.h"
#include "basic-objects/shape/ZANShapeObject.h"
#include "basic/MJCommand.h"
#include "editor-core/model/MJSWFEditorMovie.h"
#include "editor-core/model/ZANDrawInfo.h"
#include "editor-core/model/ZANPublishContext.h"
#include "editor-core/model/ZANStructuredFile.h"
#include "editor-core/vector/MJVEDrawBuffer.h"
#include "flash/MJSWFFile.h"
#include "flash/MJSWFShape.h"

namespace
{
using Point = ZANShapeItemPolyCurve::Point;
using Contour = ZANShapeItemPolyCurve::Contour;
using PointRef = ZANShapeItemPolyCurve::PointRef;

// A poly-curve of the contours in a shape object of its own, red fill.
struct Curve
{
    // The line is applied with every part in the mask, so style and width both take effect. No
    // fill is set here; tests that need another one than the new item's default set it themselves.
    explicit Curve(const std::vector<Contour>& contours, int lineStyle = 1, int width = 40)
    {
        auto* poly = new ZANShapeItemPolyCurve;
        for (const Contour& c : contours)
        {
            auto held = std::make_unique<Contour>(c);
            poly->InsertContour(poly->GetTotalContours(), held, nullptr, 0);
        }
        ZANShapeLineStyle line;
        line.m_mask = ZANShapeLineStyle::PartAll;
        line.m_style = lineStyle;
        line.m_width = width;
        poly->SetLineStyle(line, nullptr);
        MJAutoPtr2<ZANShapeItem> item(poly);
        object->GetItemList()->InsertItem(item, 0, nullptr);
        // Written with this-> because the local holder above has the same name as the member. The
        // pointer does not own the item; the shape's list does.
        this->item = poly;
    }
    ~Curve() { object->CleanUp(); }

    MJAutoInterface2<ZANShapeObject> object{new ZANShapeObject};
    ZANShapeItemPolyCurve* item = nullptr;
};

// Shapes are compared by the bytes they produce when defined in a file, so two shapes match when
// their styles and pen calls encode alike.
std::vector<uint8_t> Bytes(MJFlash::MJSWFShape& shape)
{
    MJFlash::MJSWFFile file(8);
    EXPECT_TRUE(file.Define(&shape));
    return file.GetOutput().GetBytes();
}

// Three points, so the contour closes along the diagonal from (100, 100) to (0, 0). Type 0 for the
// last point leaves it closed, and 6 makes it open.
Contour Square(int kindOfLast = 0)
{
    return {{0, 0, 0}, {0, 100, 0}, {kindOfLast, 100, 100}};
}
} // namespace

TEST(ZANShapeItemPolyCurveTest, PublishingWritesThePenCallsOfEachSegmentKind)
{
    MJSWFEditorMovie movie;
    ZANPublishContext context(movie, nullptr);
    // The published object is held in a local until its bytes are taken. If it is not a shape, the
    // empty result makes the comparison fail instead of crashing.
    const auto published = [&](Curve& curve)
    {
        MJAutoInterface2<MJFlash::MJSWFObject> object = curve.object->GetFlashObject(context);
        auto* shape = dynamic_cast<MJFlash::MJSWFShape*>(object.Get());
        EXPECT_NE(shape, nullptr);
        return shape != nullptr ? Bytes(*shape) : std::vector<uint8_t>();
    };
    const auto expected = [](const std::function<void(MJFlash::MJSWFShape&)>& calls)
    {
        MJFlash::MJSWFShape shape;
        shape.ResetStyles();
        shape.SetSolidFill(0x0000FF, 255);
        shape.SetSolidLine(40, 0, 255);
        calls(shape);
        return Bytes(shape);
    };
    // In the straight cubic, controls at 300 and 600 on the way to 900 reduce to one quadratic
    // with its control halfway, at 450. In the last case point 1 is a control where an anchor
    // should start the next segment: the line to it is still drawn, then the output stops without
    // the closing fill line.
    const struct
    {
        const char* name;
        Contour contour;
        std::function<void(MJFlash::MJSWFShape&)> calls;
    } cases[] = {
        {"closed: the closing line stroked, then once more without a line", Square(),
         [](MJFlash::MJSWFShape& s)
         {
             s.MoveTo(0, 0);
             s.LineTo(100, 0);
             s.LineTo(100, 100);
             s.LineTo(0, 0);
             s.SetNoLine();
             s.LineTo(0, 0);
         }},
        {"open: the closing line only fills", Square(6),
         [](MJFlash::MJSWFShape& s)
         {
             s.MoveTo(0, 0);
             s.LineTo(100, 0);
             s.LineTo(100, 100);
             s.SetNoLine();
             s.LineTo(0, 0);
         }},
        {"a quadratic whose control is last ends on the first point",
         {{0, 0, 0}, {1, 100, 0}, {2, 100, 100}},
         [](MJFlash::MJSWFShape& s)
         {
             s.MoveTo(0, 0);
             s.LineTo(100, 0);
             s.CurveTo(100, 100, 0, 0);
         }},
        {"a straight cubic is one curve",
         {{3, 0, 0}, {4, 300, 0}, {5, 600, 0}, {0, 900, 0}},
         [](MJFlash::MJSWFShape& s)
         {
             s.MoveTo(0, 0);
             s.CurveTo(450, 0, 900, 0);
             s.LineTo(0, 0);
             s.SetNoLine();
             s.LineTo(0, 0);
         }},
        {"a control where an anchor is due ends the item",
         {{0, 0, 0}, {4, 100, 0}, {0, 100, 100}},
         [](MJFlash::MJSWFShape& s)
         {
             s.MoveTo(0, 0);
             s.LineTo(100, 0);
         }},
    };
    for (const auto& c : cases)
    {
        Curve curve({c.contour});
        EXPECT_EQ(published(curve), expected(c.calls)) << c.name;
    }

    // A strongly bent cubic: several quadratics, never more than 16.
    Curve bent({{{3, 0, 0}, {4, 20000, -20000}, {5, -20000, -20000}, {6, 0, 0}}});
    MJAutoInterface2<MJFlash::MJSWFObject> object = bent.object->GetFlashObject(context);
    auto* shape = dynamic_cast<MJFlash::MJSWFShape*>(object.Get());
    ASSERT_NE(shape, nullptr);
    // The number of curves is not read back, but judged from the size of the output.
    const size_t bytes = Bytes(*shape).size();
    // Reference output with n short curves, ended like an open contour, to compare sizes against.
    const auto curves = [&](int n)
    {
        return expected(
            [&](MJFlash::MJSWFShape& s)
            {
                s.MoveTo(0, 0);
                for (int i = 0; i < n; ++i)
                    s.CurveTo(0, -10, 0, -20);
                s.SetNoLine();
                s.LineTo(0, 0);
            });
    };
    EXPECT_GT(bytes, curves(2).size());
    // Longer edges need more bits per record than the 10-unit steps of the reference, so each of
    // the 16 curves is allowed 8 bytes more.
    EXPECT_LE(bytes, curves(16).size() + 16 * 8);
}

TEST(ZANShapeItemPolyCurveTest, HitTestsTheFillAndTheLineWithinHalfItsWidth)
{
    const Contour square = {{0, 0, 0}, {0, 1000, 0}, {0, 1000, 1000}, {0, 0, 1000}};
    Curve lined({square});
    // Style 0 with width 0 leaves no line, and the fill is taken away below, so this item has
    // nothing to hit even at its centre.
    Curve bare({square}, 0, 0);
    ZANShapeFillStyle none(true);
    none.m_style = ZANShapeFillStyle::KindNone;
    bare.item->SetFillStyle(none, nullptr);
    // Half of the 40 wide line reaches 20 beyond the edge: -10, 1010 and 1019 hit, while -21 and
    // 1021 miss.
    const struct
    {
        MJDrawPoint p;
        bool lined, bare;
    } cases[] = {
        {{500, 500}, true, false},  {{-10, 500}, true, false},  {{-21, 500}, false, false},
        {{1010, 500}, true, false}, {{500, 1019}, true, false}, {{500, 1021}, false, false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(lined.item->HitTest(c.p), c.lined) << c.p.x << "," << c.p.y;
        EXPECT_EQ(bare.item->HitTest(c.p), c.bare) << c.p.x << "," << c.p.y;
    }
    MJDrawRect exact;
    // The returned box includes half the line width on each side, and the optional out parameter
    // receives the box of the points alone. Without a line the two are the same.
    EXPECT_EQ(lined.item->GetUntransformedBoundingRect(&exact), MJDrawRect(-20, -20, 1020, 1020));
    EXPECT_EQ(exact, MJDrawRect(0, 0, 1000, 1000));
    EXPECT_EQ(bare.item->GetUntransformedBoundingRect(nullptr), MJDrawRect(0, 0, 1000, 1000));
}

TEST(ZANShapeItemPolyCurveTest, RemovingPointsRenumbersAndDeselectsReferences)
{
    // Seven points at x = 0, 10, ... 60, so each point's x tells which index it started at.
    Contour six;
    for (int i = 0; i < 7; ++i)
        six.push_back({0, i * 10.0, 0});
    Curve curve({six});
    ZANShapeItemPolyCurve* item = curve.item;
    MJEditor::MJSelection<PointRef>& selection = item->GetPointSelection();
    for (int i : {3, 4, 5})
        selection.Select({item, 0, i}, true);
    MJEditor::MJUpdateHintList pending;
    // Attached after the selecting is done, so the list collects just the hints that the removal
    // causes.
    selection.SetOuterHintList(&pending);

    MJEditor::MJCommand command;
    Point removed[2];
    // Takes out points 3 and 4, both selected. Selected point 5 moves down to index 3 and its
    // reference has to follow, which the x of 50 confirms further down.
    item->RemovePoints(0, 3, removed, 2, &command, ZANShapeItemPolyCurve::HintStructure);
    ASSERT_EQ(selection.GetTotal(), 1);
    EXPECT_EQ(selection.GetItem(0), (PointRef{item, 0, 3}));
    // One hint for each deselected point and none for the renumbered one.
    ASSERT_EQ(pending.GetTotalHints(), 2);
    for (int i = 0; i < 2; ++i)
    {
        bool reversed = false;
        const auto* hint = dynamic_cast<const MJEditor::MJSelectionUpdateHint<PointRef>*>(
            pending.GetHint(i, reversed));
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint->GetKind(), 1);
        // The higher index is reported first: 4, then 3.
        EXPECT_EQ(hint->GetItem().point, 4 - i);
    }
    EXPECT_EQ(item->GetTotalPoints(0), 5);
    EXPECT_EQ(item->GetPoint(0, 3).x, 50.0);

    // Undoing puts back the same points at the same places.
    item->GetPoint(0, 0).type = 19;
    ASSERT_TRUE(command.Undo());
    ASSERT_EQ(item->GetTotalPoints(0), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(item->GetPoint(0, i), (Point{i == 0 ? 19 : 0, i * 10.0, 0})) << i;
    // The hint list is a local that is destroyed before the curve, so the selection must not keep
    // pointing at it.
    selection.SetOuterHintList(nullptr);
}

TEST(ZANShapeItemPolyCurveTest, ReplaceSegmentTurnsALineIntoACubicAndBack)
{
    Curve curve({Square()});
    ZANShapeItemPolyCurve* item = curve.item;
    const Point cubic[] = {{3, 0, 0}, {4, 30, 10}, {5, 60, 10}};
    MJEditor::MJCommand command;
    // No count is passed: the type of the first new point tells how many to read, 3 for a cubic
    // and 1 for a line. One point out and three in makes 3 - 1 + 3 = 5, and the old point 1 at
    // (100, 0) moves to index 3.
    item->ReplaceSegment(0, 0, cubic, &command);
    ASSERT_EQ(item->GetTotalPoints(0), 5);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(item->GetPoint(0, i), cubic[i]);
    EXPECT_EQ(item->GetPoint(0, 3), (Point{0, 100, 0}));

    const Point line[] = {{0, 5, 5}};
    // The way back, 5 - 3 + 1 = 3. The start point comes from the replacement, so it is now (5,
    // 5).
    item->ReplaceSegment(0, 0, line, nullptr);
    ASSERT_EQ(item->GetTotalPoints(0), 3);
    EXPECT_EQ(item->GetPoint(0, 0), line[0]);
    EXPECT_EQ(item->GetPoint(0, 1), (Point{0, 100, 0}));
    // A control point is no segment to replace.
    item->ReplaceSegment(0, 0, cubic, nullptr);
    const Point control[] = {{4, 0, 0}};
    // Index 1 holds a control of the cubic just put in, so the call must leave the 5 points as
    // they are.
    item->ReplaceSegment(0, 1, control, nullptr);
    EXPECT_EQ(item->GetTotalPoints(0), 5);
}

TEST(ZANShapeItemPolyCurveTest, AnchorsWrapAroundTheContour)
{
    // Anchors are at 0, 1 and 4, with the controls of the cubic at 2 and 3.
    Curve curve({{{0, 0, 0}, {3, 10, 0}, {4, 20, 0}, {5, 30, 0}, {0, 40, 0}}});
    Curve open({{{0, 0, 0}, {0, 10, 0}, {6, 20, 0}}});
    PointRef ref{curve.item, 0, 4};
    EXPECT_TRUE(curve.item->NextAnchor(ref, false));
    EXPECT_EQ(ref.point, 0);
    ref.point = 1;
    EXPECT_TRUE(curve.item->NextAnchor(ref, false));
    EXPECT_EQ(ref.point, 4) << "controls passed over";
    ref.point = 0;
    EXPECT_TRUE(curve.item->PreviousAnchor(ref, false));
    EXPECT_EQ(ref.point, 4) << "from the first point back to the last";
    ref.point = 4;
    EXPECT_TRUE(curve.item->PreviousAnchor(ref, false));
    EXPECT_EQ(ref.point, 1);

    PointRef last{open.item, 0, 1};
    // With false as the last argument, stepping onto the end point of an open contour returns
    // false, yet the reference has moved to 2 all the same. With true the same step succeeds.
    EXPECT_FALSE(open.item->NextAnchor(last, false));
    EXPECT_EQ(last.point, 2);
    last.point = 1;
    EXPECT_TRUE(open.item->NextAnchor(last, true));
    // Three points count as three segments, even though the contour is open.
    EXPECT_EQ(open.item->GetTotalSegments(0), 3);
    EXPECT_TRUE(open.item->IsContourOpen(0));
}

TEST(ZANShapeItemPolyCurveTest, MovesHintThatNodesStayAndTheDrawCacheIsReusedOnlyAtOneScale)
{
    Curve curve({Square()});
    ZANShapeItemPolyCurve* item = curve.item;
    MJEditor::MJCommand command;
    const MJGeometry::MJPoint2D to[] = {{5, 5}};
    item->MovePoints(0, 0, to, 1, &command);
    EXPECT_EQ(item->GetPoint(0, 0), (Point{0, 5, 5}));
    bool reversed = false;
    // The second hint is the item's own and says that the nodes are unchanged, so a move need not
    // rebuild them.
    ASSERT_EQ(command.GetUpdateHintList().GetTotalHints(), 2);
    EXPECT_FALSE(static_cast<const ZANShapeObjectItemUpdateHint*>(
                     command.GetUpdateHintList().GetHint(1, reversed))
                     ->GetNodesChanged());

    MJVEDrawBuffer buffer;
    ASSERT_TRUE(buffer.Create(64, 64, 32, nullptr));
    ZANDrawInfo info(MJVEDisplayInfo{0, 0, 500}, &buffer.GetDC());
    info.m_drawBuffer = &buffer;
    const MJGeometry::MJColourTransformation ct;
    // Draws once and tells whether that draw had to rebuild the cached outline.
    const auto draw = [&](const MJGeometry::MJTransformation2D& m)
    {
        item->Draw(info, m, ct);
        return item->GetDrawCacheRebuilt();
    };
    MJGeometry::MJTransformation2D m;
    m.SetScale(0.05, 0.05);
    EXPECT_TRUE(draw(m));
    m.AppendTranslate(7, 3);
    EXPECT_FALSE(draw(m)) << "a move re-maps the cached outline";
    // Same scale of 0.05 as before, but turned by 90 degrees, so the matrix entries differ. The
    // cache must compare the scale and not the entries.
    MJGeometry::MJTransformation2D turned;
    turned.SetScale(0.05, 0.05);
    turned.AppendRotateDegrees(90);
    EXPECT_FALSE(draw(turned)) << "so does a rotation";
    m.AppendScale(2, 2);
    EXPECT_TRUE(draw(m)) << "a zoom builds it again";
    EXPECT_FALSE(draw(m));
    // The target is where point 0 already is, so the cache is dropped by the call itself, not by a
    // difference in coordinates.
    item->MovePoints(0, 0, to, 1, nullptr);
    EXPECT_TRUE(draw(m)) << "a change of the points drops it";
}

TEST(ZANShapeItemPolyCurveTest, ContourRecordsCutShortReadAsFarAsTheirValues)
{
    MJOSTestFolder folder;
    const std::string path = folder.Join("curve.mjf");
    {
        // This writer lives in a scope of its own and is closed before the file is opened again
        // for reading.
        ZANStructuredFile file(nullptr);
        ASSERT_TRUE(file.OpenWrite(path.c_str(), nullptr, ZANStructuredFile::ms_edition_version));
        ZANStructuredFolder record(file, 0);
        {
            // The nested folder ends with its scope, so the contour data that follows belongs to
            // the outer record.
            ZANStructuredFolder header(file, 0);
            file.WriteString("cut");
        }
        // Two contours announced, the first of 1000 points, with the values
        // of one point and a half.
        file.WriteInt(2);
        file.WriteInt(1000);
        file.WriteInt(3);
        file.WriteDouble(1.5);
        file.WriteDouble(2.5);
        file.WriteInt(4);
        file.WriteDouble(7.0);
        file.Close();
    }
    ZANStructuredFile file(nullptr);
    ASSERT_TRUE(file.OpenRead(path.c_str(), nullptr));
    ZANShapeItemPolyCurve read;
    read.ReadItem(&file);
    // The second contour has no data and is not created, and the 1000 announced points shrink to
    // the 2 that had values. The missing y reads as 0.
    ASSERT_EQ(read.GetTotalContours(), 1);
    ASSERT_EQ(read.GetTotalPoints(0), 2);
    EXPECT_EQ(read.GetPoint(0, 0), (Point{3, 1.5, 2.5}));
    EXPECT_EQ(read.GetPoint(0, 1), (Point{4, 7.0, 0.0}));
    // The broken contour is kept, and nothing reads past it.
    EXPECT_FALSE(read.HitTest(MJDrawPoint(2, 2)));
    // The points (1.5, 2.5) and (7, 0) span 1.5 to 7 and 0 to 2.5; the fractions are dropped in
    // the integer box.
    EXPECT_EQ(read.GetControlBoundingRect(), MJDrawRect(1, 0, 7, 2));
}
