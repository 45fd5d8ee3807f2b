// Editing a shape in place on the stage: the first inner tool, the first
// item selected, the placement's matrix handed to the inner tools, and the
// click outside the shape that ends the editing.

#include "basic-objects/shape/ZANShapeEditInPlaceTool.h"

#include "basic-objects/shape/ZANShapeToolPolyLine.h"
#include "basic-objects/shape/ZANShapeToolSelection.h"
#include "basic-objects/shape/tests/ZANShapeToolTestSupport.h"
#include "editor-core/model/ZANPlacement.h"

namespace
{
using namespace ZANShapeToolTest;

// The stage as the in-place tool's host: it counts the ends.
class Host : public ZANObjectEditInPlaceController
{
public:
    explicit Host(MJVEView* view) : m_view(view) {}
    MJVEView* GetEditInPlaceView() override { return m_view; }
    MJWnd* GetEditInPlaceUIFrameWindow() override { return nullptr; }
    void EditInPlace(MJAutoPtr2<ZANObjectEditInPlaceTool>&) override {}
    void EndEditInPlace() override { ++m_ends; }

    MJVEView* m_view;
    int m_ends = 0;
};

class ZANShapeEditInPlaceToolTest : public Fixture
{
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        // The shape's instance (placed by the fixture at 0, 0) moved to
        // (1000, 2000).
        m_instance = LastInstance();
        MoveInstance(1000, 2000);
    }
    void TearDown() override
    {
        m_instance = MJAutoInterface2<ZANObjectInstance>();
        Fixture::TearDown();
    }
    void MoveInstance(double x, double y)
    {
        auto placement = m_instance->GetEffect(0)->GetPlacement(0);
        const_cast<ZANPlacement*>(placement.Get())
            ->GetTransformation()
            .SetTranslation(MJGeometry::MJPoint2D(x, y));
    }
    ZANShapeItemPolyCurve* AddSquare(double x, double y, double size)
    {
        auto* curve = new ZANShapeItemPolyCurve;
        auto contour =
            std::make_unique<ZANShapeItemPolyCurve::Contour>(ZANShapeItemPolyCurve::Contour{
                {0, x, y}, {0, x + size, y}, {0, x + size, y + size}, {0, x, y + size}});
        curve->InsertContour(0, contour, nullptr, 0);
        MJAutoPtr2<ZANShapeItem> held(curve);
        Root().InsertItem(held, Root().GetTotalItems(), nullptr);
        return curve;
    }
    std::unique_ptr<ZANShapeEditInPlaceTool> MakeTool()
    {
        MJAutoPtr2<ZANObjectEditInPlaceTool> tool;
        m_shape->GetEditInPlaceTool(tool, m_instance, &m_host);
        EXPECT_TRUE(tool);
        return std::unique_ptr<ZANShapeEditInPlaceTool>(
            static_cast<ZANShapeEditInPlaceTool*>(tool.Detach()));
    }

    Host m_host{&m_stage};
    MJAutoInterface2<ZANObjectInstance> m_instance;
};
} // namespace

TEST_F(ZANShapeEditInPlaceToolTest, AnEmptyShapeStartsDrawingAPolylineWhereTheInstanceStands)
{
    EXPECT_TRUE(m_shape->CanEditInPlace());
    auto tool = MakeTool();
    tool->Attach();
    ASSERT_NE(dynamic_cast<ZANShapeToolPolyLine*>(tool->GetShapeTool()), nullptr);
    EXPECT_EQ(tool->GetView(), &m_stage);
    EXPECT_EQ(tool->GetEditInPlaceInstance().Get(), m_instance.Get());

    // Stage events reach the polyline tool, which works in the shape's twips.
    tool->LeftMouseDown(MJDrawPoint(1100, 2050), 0);
    tool->MouseMove(MJDrawPoint(1300, 2050), 0);
    tool->LeftMouseClick(MJDrawPoint(1300, 2050), 0);
    ASSERT_EQ(Root().GetTotalItems(), 1);
    auto* curve = dynamic_cast<ZANShapeItemPolyCurve*>(Root().GetItem(0));
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(Points(*curve), "0:100,50 6:300,50");
    EXPECT_EQ(LastUndoText(), "Create Polyline");
    // The right click hands the editor its selection tool, the new item
    // selected.
    tool->RightMouseClick(MJDrawPoint(1300, 2050), 0);
    EXPECT_NE(dynamic_cast<ZANShapeToolSelection*>(tool->GetShapeTool()), nullptr);
    ASSERT_EQ(m_shape->GetItemSelection().GetTotal(), 1);
    EXPECT_EQ(m_shape->GetItemSelection().GetItem(0), curve);
    tool->Detach();
}

TEST_F(ZANShapeEditInPlaceToolTest, AShapeWithItemsStartsSelectingWithItsFirstItemSelected)
{
    ZANShapeItemPolyCurve* first = AddSquare(0, 0, 100);
    ZANShapeItemPolyCurve* second = AddSquare(200, 0, 100);
    {
        auto tool = MakeTool();
        EXPECT_NE(dynamic_cast<ZANShapeToolSelection*>(tool->GetShapeTool()), nullptr);
        tool->Attach();
        ASSERT_EQ(m_shape->GetItemSelection().GetTotal(), 1);
        EXPECT_EQ(m_shape->GetItemSelection().GetItem(0), first);
        // The tool hears the selection's changes while attached.
        const int observers = m_shape->GetItemSelection().GetTotalObservers();
        tool->Detach();
        EXPECT_EQ(m_shape->GetItemSelection().GetTotalObservers(), observers - 1);
    }
    // A selection made before stays.
    m_shape->GetItemSelection().Select(second, false);
    auto tool = MakeTool();
    tool->Attach();
    ASSERT_EQ(m_shape->GetItemSelection().GetTotal(), 1);
    EXPECT_EQ(m_shape->GetItemSelection().GetItem(0), second);
    tool->Detach();
}

TEST_F(ZANShapeEditInPlaceToolTest, TheShapeTransformationIsACopyOfTheKeyPlacementOrTheIdentity)
{
    auto tool = MakeTool();
    const MJGeometry::MJTransformation2D& m = tool->GetShapeTransformation();
    MJGeometry::MJPoint2D p = m.Transform(MJGeometry::MJPoint2D(5, 6));
    EXPECT_EQ(p.x, 1005);
    EXPECT_EQ(p.y, 2006);
    // The frame shown is the key placement's; before it (-1 counts as 0)
    // the first one serves.
    m_timeline->GetFrameSelection().Select(-1, -1);
    p = tool->GetShapeTransformation().Transform(MJGeometry::MJPoint2D(0, 0));
    EXPECT_EQ(p.x, 1000);

    // The placement going (undo, or a new effect) and changing afterwards
    // leaves the copy as it was.
    std::unique_ptr<ZANShapeEditInPlaceTool> keep = std::move(tool);
    MJAutoInterface2<ZANEffect> effect = m_instance->RemoveEffect(0, nullptr);
    MJAutoInterface2<ZANEffect> other(new ZANHoldEffect);
    m_instance->InsertEffect(other, 0, nullptr);
    const_cast<ZANPlacement*>(effect->GetPlacement(0).Get())
        ->GetTransformation()
        .SetTranslation(MJGeometry::MJPoint2D(9999, 0));
    EXPECT_EQ(m.Transform(MJGeometry::MJPoint2D(0, 0)).x, 1000);
    // With no key placement: the identity.
    p = keep->GetShapeTransformation().Transform(MJGeometry::MJPoint2D(7, 8));
    EXPECT_EQ(p.x, 7);
    EXPECT_EQ(p.y, 8);
    m_instance->RemoveEffect(0, nullptr);
    m_instance->InsertEffect(effect, 0, nullptr);
}

TEST_F(ZANShapeEditInPlaceToolTest, AClickOnEmptyStageEndsTheEditingOnlyOutsideTheShapesBox)
{
    AddSquare(0, 0, 100);
    auto tool = MakeTool();
    tool->Attach();
    // Inside the box, on no item's line: the editing goes on.
    tool->LeftMouseDown(MJDrawPoint(1050, 2050), 0);
    tool->LeftMouseClick(MJDrawPoint(1050, 2050), 0);
    EXPECT_EQ(m_host.m_ends, 0);
    tool->LeftMouseDown(MJDrawPoint(1500, 2500), 0);
    tool->LeftMouseClick(MJDrawPoint(1500, 2500), 0);
    EXPECT_EQ(m_host.m_ends, 1);
    tool->Detach();
}
