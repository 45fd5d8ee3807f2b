/*
 * Drives the morph tool inside a real shape editor: a stroke with a mouse button moves the samples
 * of the selected curves, its release commits an undo step, and a later smoothing change fits the
 * moved samples again. The fixture's Morph() stores the brush in the options, shows the editor and
 * installs the tool, and Brush() then calls the tool's mouse handlers in the order of a drag. The
 * tool keeps a record with a tracer for the selected curves, so a curve is selected before Morph()
 * or followed by Pump(). Samples show the state during a drag, while the curve's points show what
 * was committed.
 */
#include "basic-objects/shape/ZANShapeToolMorph.h"

#include "basic-objects/objects/tests/ZANObjectPageTestSupport.h"
#include "basic-objects/shape/ZANShapeEditControl.h"
#include "basic-objects/shape/ZANShapeItemPolyCurve.h"
#include "basic-objects/shape/ZANShapeItemView.h"
#include "basic-objects/shape/ZANShapeObject.h"
#include "basic-objects/shape/ZANShapeOptions.h"
#include "basic-objects/shape/ZANShapePolyCurveTracer.h"
#include "basic-objects/shape/ZANShapeToolPageInterpolation.h"
#include "basic-objects/shape/ZANShapeToolPageMorph.h"
#include "basic-objects/shape/ZANShapeToolProperties.h"
#include "basic-objects/shape/tests/ZANShapeToolSliderDrag.h"
#include "platform/controls/MJTabCtrlMessages.h"
#include "platform/controls/MJTrackBarMessages.h"
#include "platform/draw/MJBitmap.h"
#include "platform/draw/MJDC.h"
#include "platform/draw/MJSystemTables.h"

#include <cmath>
#include <memory>
#include <vector>

namespace
{
using MJGeometry::MJPoint2D;
using Contour = ZANShapeItemPolyCurve::Contour;

// The step length keeps its default, which the window test reads back as 200.
ZANShapeMorphSettings Settings(double radius, double power, int circle = 2)
{
    ZANShapeMorphSettings settings;
    settings.m_radius = radius;
    settings.m_power = power;
    settings.m_circleMode = circle;
    return settings;
}
class ZANShapeToolMorphTest : public ZANObjectPageTest
{
protected:
    void SetUp() override
    {
        ZANObjectPageTest::SetUp();
        // The options type is registered before the manager initialises, because Morph() and the
        // last test reach the brush through ZANShapeOptions.
        ZANShapeOptions::RegisterObjectType(m_app->GetComponentManager());
        m_app->GetOptionsManager().Initialise();
        m_shape = MJAutoInterface2<ZANShapeObject>(new ZANShapeObject);
        Place(MJAutoInterface2<ZANObject>(m_shape), 0, 0);
    }
    void TearDown() override
    {
        // The page fixture is torn down first here, so the shape stays referenced until the editor
        // is done with it.
        ZANObjectPageTest::TearDown();
        m_shape->CleanUp();
        m_shape = MJAutoInterface2<ZANShapeObject>();
    }
    ZANShapeItemPolyCurve* AddCurve(Contour points, bool select = true)
    {
        auto* curve = new ZANShapeItemPolyCurve;
        auto contour = std::make_unique<Contour>(std::move(points));
        curve->InsertContour(0, contour, nullptr, 0);
        // Ownership passes to the item list through this holder, and the raw pointer handed back
        // is for looking at the curve, not for deleting it.
        MJAutoPtr2<ZANShapeItem> held(curve);
        m_shape->GetItemList()->InsertItem(held, m_shape->GetItemList()->GetTotalItems(), nullptr);
        if (select)
            m_shape->GetItemSelection().Select(curve, true);
        return curve;
    }
    // The shape's editor with a morph tool whose brush is as given.
    ZANShapeToolMorph& Morph(ZANShapeMorphSettings brush = ZANShapeMorphSettings())
    {
        // The brush must be in the options before the tool is built, since a new tool takes its
        // settings from there.
        ZANShapeOptions::GetShapeOptions()->GetMorphSettings() = brush;
        ShowPage(*m_shape);
        auto& control = static_cast<ZANShapeEditControl&>(*m_page);
        // The scroll bars' width and height are added so that 400 by 300 pixels are left for the
        // view, the size of the bitmap in the circle test.
        control.Move(MJDrawRect(0, 0, 400 + MJGetSystemMetric(MJSysMetric::CxVScroll),
                                300 + MJGetSystemMetric(MJSysMetric::CyHScroll)));
        Pump();
        m_view = &control.GetView();
        MJAutoPtr2<MJVETool> tool(new ZANShapeToolMorph(m_view));
        m_view->SetShapeTool(tool);
        Pump();
        return Tool();
    }
    // Asks the view each time, so it follows a change of tool. It needs Morph() to have run and a
    // morph tool to be current, as the cast result is used unchecked.
    ZANShapeToolMorph& Tool() { return *dynamic_cast<ZANShapeToolMorph*>(m_view->GetShapeTool()); }
    // Twips are cut to whole numbers before they become view pixels, so the points of a stroke are
    // close to those asked for but not exact.
    MJDrawPoint View(double x, double y)
    {
        return m_view->GetDisplayInfo().ApplicationToView(
            MJDrawPoint(static_cast<int>(x), static_cast<int>(y)));
    }
    // A drag of the tool's button from one twips point to the other, in
    // steps, ended unless told otherwise.
    enum Button
    {
        Left,
        Middle,
        Right
    };
    // The stroke must start with the button press and the begin call, as a real drag does. With
    // end set to false the samples have moved but nothing has been fitted into the curve, which
    // lets a test inspect them or cancel.
    void Brush(Button button, MJPoint2D from, MJPoint2D to, bool end = true, int steps = 4)
    {
        ZANShapeToolMorph& tool = Tool();
        const MJDrawPoint start = View(from.x, from.y);
        (tool.*(button == Left     ? &ZANShapeToolMorph::LeftMouseDown
                : button == Middle ? &ZANShapeToolMorph::MiddleMouseDown
                                   : &ZANShapeToolMorph::RightMouseDown))(start, 0);
        (tool.*(button == Left     ? &ZANShapeToolMorph::BeginLeftDrag
                : button == Middle ? &ZANShapeToolMorph::BeginMiddleDrag
                                   : &ZANShapeToolMorph::BeginRightDrag))(start, 0);
        // The first update is already one step away from the start: from -400 to 400 in four steps
        // the updates come at -200, 0, 200 and 400.
        for (int i = 1; i <= steps; ++i)
        {
            const MJPoint2D at = from + (to - from) * (static_cast<double>(i) / steps);
            (tool.*(button == Left     ? &ZANShapeToolMorph::UpdateLeftDrag
                    : button == Middle ? &ZANShapeToolMorph::UpdateMiddleDrag
                                       : &ZANShapeToolMorph::UpdateRightDrag))(View(at.x, at.y), 0);
        }
        if (end)
            (tool.*(button == Left     ? &ZANShapeToolMorph::EndLeftDrag
                    : button == Middle ? &ZANShapeToolMorph::EndMiddleDrag
                                       : &ZANShapeToolMorph::EndRightDrag))(View(to.x, to.y), 0);
    }
    // Copies contour 0, so samples saved before a stroke do not change along with the tracer.
    static std::vector<MJPoint2D> Samples(const ZANShapePolyCurveTracer& tracer)
    {
        return std::vector<MJPoint2D>(tracer.GetSamples(0),
                                      tracer.GetSamples(0) + tracer.GetTotalSamples(0));
    }
    static std::vector<ZANShapeItemPolyCurve::Point> Points(const ZANShapeItemPolyCurve& curve)
    {
        std::vector<ZANShapeItemPolyCurve::Point> points;
        for (int i = 0; i < curve.GetTotalPoints(0); ++i)
            points.push_back(curve.GetPoint(0, i));
        return points;
    }
    // The tracer of the item (the records follow the selection, newest first).
    ZANShapePolyCurveTracer& TracerOf(const ZANShapeItemPolyCurve* item)
    {
        ZANShapeToolMorph& tool = Tool();
        // Searches by item, so the tests need not rely on the order of the records; a record
        // without a tracer is skipped.
        for (int i = 0; i < tool.GetTotalRecords(); ++i)
            if (tool.GetTracer(i) != nullptr && tool.GetTracer(i)->GetItem() == item)
                return *tool.GetTracer(i);
        ADD_FAILURE() << "no tracer";
        // ADD_FAILURE does not leave the function, so a reference has to be returned even though
        // the test has already failed.
        return *tool.GetTracer(0);
    }
    ZANShapeItemPolyCurve* Item(int index)
    {
        return dynamic_cast<ZANShapeItemPolyCurve*>(m_shape->GetItemList()->GetItem(index));
    }

    MJAutoInterface2<ZANShapeObject> m_shape;
    // Null until Morph() sets it, so Tool(), View() and Brush() can be used only after that.
    ZANShapeItemView* m_view = nullptr;
};

} // namespace

TEST_F(ZANShapeToolMorphTest, ThePinchPullsSamplesTowardsTheDragLineButNeverPastIt)
{
    ZANShapeItemPolyCurve* on_line = AddCurve({{0, -4000, 0}, {6, 4000, 0}});
    ZANShapeItemPolyCurve* off_line = AddCurve({{0, -4000, 400}, {6, 4000, 400}});
    ZANShapeToolMorph& tool = Morph(Settings(2000, 2.0));
    ASSERT_EQ(tool.GetTotalRecords(), 2);
    const std::vector<MJPoint2D> traced = Samples(TracerOf(off_line));
    // A strong pull along y = 0: far enough to cross the other line twice over.
    Brush(Left, MJPoint2D(-400, 0), MJPoint2D(400, 0), false);

    ZANShapePolyCurveTracer& line = TracerOf(on_line);
    // A sample on the drag line has no distance left to close, so even a strong pull must not mark
    // it as moved.
    for (int i = 0; i < line.GetTotalSamples(0); ++i)
        EXPECT_FALSE(line.IsSampleMoved(0, i)) << "on the drag line: " << i;
    const ZANShapePolyCurveTracer& above = TracerOf(off_line);
    int pulled = 0;
    int reached = 0;
    for (int i = 0; i < above.GetTotalSamples(0); ++i)
    {
        const MJPoint2D s = above.GetSample(0, i);
        // The samples start at y 400 and are pulled down to the drag line at y 0, so 0 is the
        // limit; the small margin allows for rounding.
        EXPECT_GE(s.y, -1e-9) << i;
        // The pull goes straight towards the horizontal drag line, so x must stay exactly as
        // traced.
        EXPECT_DOUBLE_EQ(s.x, traced[i].x) << i;
        pulled += s.y < traced[i].y ? 1 : 0;
        reached += std::fabs(s.y) < 1e-9 ? 1 : 0;
    }
    EXPECT_GT(pulled, 0);
    // At least one sample must arrive on the line. Without that the lower limit above would hold
    // simply because the pull was too weak to test it.
    EXPECT_GT(reached, 0);
    // The drag is still running, so the item keeps its two points whatever happened to the
    // samples.
    EXPECT_EQ(on_line->GetTotalPoints(0), 2);
}

TEST_F(ZANShapeToolMorphTest, TheDragBrushMovesAlongAndTheSmoothBrushNeverMovesContourEnds)
{
    // A zigzag 1600 twips wide with corners at y 0 and 600, well inside the brush radius of 5000,
    // so its ends are in the brush's reach too and stay put by rule, not by distance.
    AddCurve({{0, 0, 0}, {0, 400, 600}, {0, 800, 0}, {0, 1200, 600}, {6, 1600, 0}});
    ZANShapeToolMorph& tool = Morph(Settings(5000, 1.0));
    const std::vector<MJPoint2D> traced = Samples(*tool.GetTracer(0));
    Brush(Right, MJPoint2D(0, 300), MJPoint2D(1600, 300), false);
    const std::vector<MJPoint2D> smoothed = Samples(*tool.GetTracer(0));
    ASSERT_EQ(smoothed.size(), traced.size());
    EXPECT_EQ(smoothed.front(), traced.front());
    EXPECT_EQ(smoothed.back(), traced.back());
    // Without this check a brush that moved nothing would pass the two checks on the ends.
    EXPECT_NE(smoothed, traced);
    // Cancelling puts the samples back, so the middle-button stroke below starts from the traced
    // zigzag.
    tool.CancelRightDrag();

    // The middle button drags the samples in the brush along with it.
    Brush(Middle, MJPoint2D(800, 0), MJPoint2D(800, 400), false, 1);
    // Segment 1 ends on the corner at 800,0, exactly where the stroke starts. The drag goes
    // straight up, so x stays 800 and y grows.
    const MJPoint2D tip =
        tool.GetTracer(0)->GetSample(0, tool.GetTracer(0)->GetSegmentLastSample(0, 1));
    EXPECT_DOUBLE_EQ(tip.x, 800.0);
    EXPECT_GT(tip.y, 0.0);
}

TEST_F(ZANShapeToolMorphTest, ACancelledDragRestoresTheSamplesAndChangesNothing)
{
    ZANShapeItemPolyCurve* curve = AddCurve({{0, 0, 0}, {0, 2000, 0}, {0, 2000, 2000}});
    const auto points = Points(*curve);
    ZANShapeToolMorph& tool = Morph(Settings(1000, 1.0));
    const std::vector<MJPoint2D> traced = Samples(*tool.GetTracer(0));
    Brush(Middle, MJPoint2D(1000, 0), MJPoint2D(1000, 600), false);
    // The stroke must have moved something, or the restored samples below would prove nothing.
    ASSERT_NE(Samples(*tool.GetTracer(0)), traced);
    tool.CancelMiddleDrag();
    EXPECT_EQ(Samples(*tool.GetTracer(0)), traced);
    EXPECT_FALSE(tool.IsButtonDown());
    EXPECT_EQ(Points(*curve), points);
    // An abandoned drag must leave no trace in the undo list, not even an empty step.
    EXPECT_TRUE(Steps().empty());
}

TEST_F(ZANShapeToolMorphTest, ReleasingCommitsOneMorphStepAndWithNothingSelectedAnEmptyOne)
{
    ZANShapeItemPolyCurve* curve = AddCurve({{0, 0, 0}, {0, 2000, 0}, {0, 2000, 2000}});
    const auto points = Points(*curve);
    // AddCurve() selects the curve, so it is deselected before the tool is made; the tool then has
    // no record to work on.
    m_shape->GetItemSelection().DeselectAll();
    ZANShapeToolMorph& tool = Morph(Settings(1000, 1.0));
    EXPECT_EQ(tool.GetTotalRecords(), 0);
    Brush(Middle, MJPoint2D(1000, 0), MJPoint2D(1000, 600));
    // Kept as it always was: an undo step that holds no change.
    EXPECT_EQ(Steps(), std::vector<std::string>{"Morph shape"});
    EXPECT_EQ(Points(*curve), points);

    m_shape->GetItemSelection().Select(curve, true);
    // Lets the selection change reach the tool, which then has a record for the curve; strokes
    // before this would still find none.
    Pump();
    ASSERT_EQ(Tool().GetTotalRecords(), 1);
    Brush(Middle, MJPoint2D(1000, 0), MJPoint2D(1000, 600));
    EXPECT_EQ(Steps(), (std::vector<std::string>{"Morph shape", "Morph shape"}));
    EXPECT_NE(Points(*curve), points);
    EXPECT_TRUE(Tool().IsMorphed());
    // The tool's own commit does not trace again: the moved samples stay.
    EXPECT_TRUE(
        Tool().GetTracer(0)->IsSampleMoved(0, Tool().GetTracer(0)->GetSegmentLastSample(0, 0) - 4));
    // The second stroke is the last step and holds the real change, so a single undo brings the
    // points back.
    UndoLast();
    EXPECT_EQ(Points(*curve), points);
}

TEST_F(ZANShapeToolMorphTest, ASmoothingChangeAfterAMorphFitsAgainFromTheCurveBeforeIt)
{
    ZANShapeItemPolyCurve* curve = AddCurve({{0, 0, 0}, {0, 3000, 0}, {0, 3000, 3000}});
    // A second, unselected curve behind the first: a refit that appended its item instead of
    // replacing it in place would show up as a wrong item at index 0.
    AddCurve({{0, 5000, 5000}, {0, 6000, 5000}}, false);
    ZANShapeToolMorph& tool = Morph(Settings(1000, 1.0));
    Brush(Middle, MJPoint2D(1500, 0), MJPoint2D(1500, 800));
    const auto morphed = Points(*curve);

    // Acts like a slider on the move: the change begins anew for each value but ends once, and the
    // three values together become one undo step.
    for (int smoothness : {0, 100, 30})
    {
        tool.BeginPropertyChange();
        tool.GetInterpolationSettings().m_smoothness = smoothness;
        tool.UpdatePropertyChange();
    }
    tool.EndPropertyChange();
    EXPECT_EQ(Steps(), (std::vector<std::string>{"Morph shape", "Morph shape"}));
    ZANShapeItemPolyCurve* first_refit = Item(0);
    // The refit replaces the morphed curve with a new object at index 0, so the list still has two
    // items and the selection moves on to the new one.
    ASSERT_NE(first_refit, curve);
    EXPECT_EQ(m_shape->GetItemList()->GetTotalItems(), 2);
    EXPECT_EQ(m_shape->GetItemSelection().GetItem(0), first_refit);

    // The smoothness thumb of the window's "Smoothing" page dragged from end
    // to end through the input devices: one more step, a new fit.
    ZANShapeToolProperties* window = tool.GetPropertiesWindow();
    ASSERT_NE(window, nullptr);
    MJWnd* slider = window->GetPage(1)->GetDlgItem(ZANShapeToolPageInterpolation::ms_smoothness_id);
    ASSERT_NE(slider, nullptr);
    // The window opens on its first page and keeps this one hidden, so it is shown directly to let
    // the slider take input.
    window->GetPage(1)->ShowWindow(MJShow::Show);
    DragThumbEndToEnd(*slider);
    EXPECT_EQ(tool.GetInterpolationSettings().m_smoothness, 100);
    EXPECT_EQ(Steps(), (std::vector<std::string>{"Morph shape", "Morph shape", "Morph shape"}));
    EXPECT_NE(Item(0), first_refit);
    UndoLast();
    // Undo walks back through the objects themselves: first the earlier refit returns, then the
    // curve that the stroke had morphed.
    EXPECT_EQ(Item(0), first_refit);
    UndoLast();
    EXPECT_EQ(Item(0), curve);
    EXPECT_EQ(Points(*curve), morphed);

    // After any other change of the document a setting change does nothing.
    Pump();
    const size_t steps = Steps().size();
    ZANShapeToolMorph& again = Tool();
    // An update that does not come from the tool's own commit ends the morphed state, after which
    // there is nothing to fit again.
    again.Update(MJEditor::MJUpdateHintList());
    EXPECT_FALSE(again.IsMorphed());
    again.BeginPropertyChange();
    again.GetInterpolationSettings().m_smoothness = 90;
    again.UpdatePropertyChange();
    again.EndPropertyChange();
    EXPECT_EQ(Steps().size(), steps);
    // Two of the three steps are undone at this point, and an index still at 1 shows that no new
    // command took their place.
    EXPECT_EQ(m_file->GetUndoList().GetCurrentCommandIndex(), 1);
    EXPECT_EQ(Item(0), curve);
}

TEST_F(ZANShapeToolMorphTest, TheCircleShowsByItsMode)
{
    struct Case
    {
        int mode;
        bool button;
        bool shown;
    };
    // The expected result follows from mode and button alone: hiding wins over a pressed button,
    // and one mode needs the button to be down.
    const Case cases[] = {
        {ZANShapeMorphSettings::CircleHide, false, false},
        {ZANShapeMorphSettings::CircleHide, true, false},
        {ZANShapeMorphSettings::CircleShow, false, true},
        {ZANShapeMorphSettings::CircleShow, true, true},
        {ZANShapeMorphSettings::CircleShowButton, false, false},
        {ZANShapeMorphSettings::CircleShowButton, true, true},
    };
    ZANShapeToolMorph& tool = Morph(Settings(2000, 0.3));
    for (const Case& c : cases)
    {
        tool.SetMorphSettings(Settings(2000, 0.3, c.mode));
        // A press without a drag is enough to put the tool in its button-down state; the click
        // call after the drawing releases it again for the next row.
        if (c.button)
            tool.LeftMouseDown(View(0, 0), 0);
        MJBitmap surface(400, 300);
        MJDC dc(surface);
        dc.FillRect(MJDrawRect(0, 0, 400, 300), MJBrush::Solid(0));
        MJVEDrawInfo info(m_view->GetDisplayInfo(), &dc);
        tool.DrawTool(info);
        if (c.button)
            tool.LeftMouseClick(View(0, 0), 0);
        int blue = 0;
        // In the platform's colour order 0xFF0000 is pure blue. The surface was filled with black,
        // so a blue pixel can only come from DrawTool.
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 400; ++x)
                blue += dc.GetPixel(x, y) == 0xFF0000 ? 1 : 0;
        EXPECT_EQ(blue > 0, c.shown) << c.mode << " " << c.button;
    }
}

TEST_F(ZANShapeToolMorphTest, TheWindowShowsBothPagesAndTheBrushIsStoredWhenTheToolGoes)
{
    ZANShapeToolMorph& tool = Morph(Settings(1000, 0.5, ZANShapeMorphSettings::CircleHide));
    ZANShapeToolProperties* window = tool.GetPropertiesWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsVisible());
    EXPECT_EQ(window->GetWindowText(), "Morph Tool");
    ASSERT_EQ(window->GetTotalPages(), 2);
    EXPECT_EQ(window->GetPage(0)->GetPageTitle(), MJString("Morphing"));
    EXPECT_EQ(window->GetPage(1)->GetPageTitle(), MJString("Smoothing"));
    EXPECT_EQ(window->GetCurrentPage(), 0);
    EXPECT_TRUE(window->GetPage(0)->IsWindowVisible());
    EXPECT_FALSE(window->GetPage(1)->IsWindowVisible());

    // The sliders show radius / 20, power x 100 and the step; a step of a
    // slider takes all of them back scaled, and the circle from the box.
    MJWnd* page = window->GetPage(0);
    MJWnd* radius = page->GetDlgItem(ZANShapeToolPageMorph::ms_radius_id);
    MJWnd* power = page->GetDlgItem(ZANShapeToolPageMorph::ms_power_id);
    MJWnd* step = page->GetDlgItem(ZANShapeToolPageMorph::ms_step_id);
    // A radius of 1000 / 20 gives 50, a power of 0.5 x 100 gives 50 as well, and the step of 200
    // is shown unscaled.
    EXPECT_EQ(radius->SendMessage(MJTBM::GetPos), 50);
    EXPECT_EQ(power->SendMessage(MJTBM::GetPos), 50);
    EXPECT_EQ(step->SendMessage(MJTBM::GetPos), 200);
    EXPECT_TRUE(MJClickControl(*page, ZANShapeToolPageMorph::ms_show_radius_id));
    // A click on the box does not reach the tool's settings by itself; the box is read together
    // with the sliders at the next scroll message.
    EXPECT_EQ(tool.GetMorphSettings().m_circleMode, ZANShapeMorphSettings::CircleHide);
    radius->SendMessage(MJTBM::SetPos, 1, 7);
    power->SendMessage(MJTBM::SetPos, 1, 3);
    // Setting a position by message does not notify the page, so the scroll message is sent by
    // hand. It names the radius slider as its source, yet the power and the box are taken over
    // too.
    page->SendMessage(MJMsg::HScroll, MJTBC::EndTrack,
                      static_cast<std::intptr_t>(radius->GetHandle()));
    // Slider position 7 x 20 = 140 for the radius, and 3 / 100 = 0.03 for the power.
    EXPECT_DOUBLE_EQ(tool.GetMorphSettings().m_radius, 140.0);
    EXPECT_DOUBLE_EQ(tool.GetMorphSettings().m_power, 0.03);
    EXPECT_DOUBLE_EQ(tool.GetMorphSettings().m_stepLength, 200.0);
    EXPECT_EQ(tool.GetMorphSettings().m_circleMode, ZANShapeMorphSettings::CircleShowButton);

    // The other tab shows the other page.
    MJClickControl(*window, ZANShapeToolProperties::ms_tab_id);
    MJWnd* tab = window->GetDlgItem(ZANShapeToolProperties::ms_tab_id);
    MJDrawRect second;
    // The tab's rectangle is asked from the control, so the click lands three pixels inside the
    // second tab whatever its width.
    tab->SendMessage(MJTCM::GetItemRect, 1, reinterpret_cast<std::intptr_t>(&second));
    MJClickAt(*tab, MJDrawPoint(second.left + 3, second.top + 3));
    EXPECT_EQ(window->GetCurrentPage(), 1);
    EXPECT_TRUE(window->GetPage(1)->IsWindowVisible());
    EXPECT_FALSE(window->GetPage(0)->IsWindowVisible());

    // Taken as a copy, because switching to the default tool ends the one that the reference
    // points to.
    const ZANShapeMorphSettings set = tool.GetMorphSettings();
    m_view->SetDefaultShapeTool();
    EXPECT_EQ(ZANShapeOptions::GetShapeOptions()->GetMorphSettings(), set);
}
