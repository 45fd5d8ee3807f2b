// The Bounce: where rays leave a rectangle, the first copy of the default
// swarm drawn from the project's generator, copies that stay in the area and
// come back mirrored, smooth loops, copies that begin and end outside the
// area, continuing the swarm before, values from a file kept in range, the
// record in the project file and the panel.

#include "basic-effects/swarm/ZANMorvelinBounceEffect.h"
#include "basic-effects/swarm/ZANMorvelinBounceEffectControl.h"
#include "basic-effects/swarm/ZANMorvelinVariableQuantityCombo.h"
#include "basic-effects/swarm/ZANRectBoundaryPoint.h"
#include "basic-effects/swarm/tests/ZANSwarmTestTypes.h"
#include "basic/MJCommand.h"
#include "controls/MJIntegerEditBox.h"
#include "platform/controls/MJButtonMessages.h"
#include "platform/controls/MJComboBoxMessages.h"
#include "platform/gui/testing/MJGuiTestSupport.h"

#include <cmath>
#include <numbers>

namespace
{
using P = ZANMorvelinBounceEffectProperties;
using CopyState = ZANMorvelinEffect::CopyState;

// The motion's steps, open to the test.
class BounceProbe : public ZANMorvelinBounceEffect
{
public:
    using ZANMorvelinBounceEffect::ComputeCopies;
    using ZANMorvelinBounceEffect::PrepareCopies;

    // Gives the copies of one frame without drawing. The refresh comes first so that the motions
    // match the current record; the vector is sized by the count in use, not the stored one,
    // before ComputeCopies fills it. The frame is passed on unchecked, which lets tests ask for
    // frame 24 of a 24-frame loop.
    std::vector<CopyState> At(int frame)
    {
        RefreshCopies();
        std::vector<CopyState> copies(static_cast<std::size_t>(GetProperties().GetCopiesUsed()));
        ComputeCopies(copies, frame, GetEffectLength());
        return copies;
    }
    // SetProperties takes an owning pointer, so it is handed a heap copy. The caller's record
    // stays its own and can be altered and set again, as the loop test does.
    void Set(const P& record)
    {
        MJAutoPtr2<P> copy(new P(record));
        SetProperties(copy, nullptr);
    }
};

class ZANMorvelinBounceEffectTest : public ZANSwarmStageTest
{
protected:
    // A probe on a 200-twip square (about its origin) at the origin.
    MJAutoInterface2<BounceProbe> Probe(int length, const P& record = P())
    {
        ZANTimeline* timeline = Scene(0, std::max(length, 1) + 20);
        MJAutoInterface2<BounceProbe> probe = ZANSwarmAt<BounceProbe>(0, length);
        probe->Set(record);
        MJAutoInterface2<ZANSwarmSquare> square = Square();
        // The expected numbers rest on this size: an area of 4000 twips less the square's 200
        // leaves 3800 for a copy's centre, which is the range -1900 to 1900.
        square->m_bounds = MJDrawRect(-100, -100, 100, 100);
        SwarmInstance(timeline, square, {MJAutoInterface2<ZANEffect>(probe)});
        return probe;
    }
    // Reads the angle off the images of (0, 0) and (1, 0); taking their difference removes the
    // translation. The result lies between -pi and pi, so callers compare cosines and sines or
    // fold the difference, since equal headings can differ by a full turn.
    static double Rotation(const CopyState& copy)
    {
        const MJGeometry::MJPoint2D o = copy.m_transformation.Transform({0, 0});
        const MJGeometry::MJPoint2D x = copy.m_transformation.Transform({1, 0});
        return std::atan2(x.y - o.y, x.x - o.x);
    }
};
} // namespace

TEST(GetRectBoundaryPoint, RaysLeaveTheRectangleWhereTheBearingPointsTruncatedTowardZero)
{
    // In this square, 60 degrees from the middle first gives x = 50 + 1.732 * 50 = 136.6 on the
    // top edge. That is past the right side, so y is worked out there instead: 50 - 0.577 * 50 =
    // 21.1, cut to 21.
    const MJDrawRect square(0, 0, 100, 100);
    const struct
    {
        MJDrawRect rect;
        MJDrawPoint point;
        int bearing;
        MJDrawPoint expected;
    } cases[] = {
        {square, {50, 50}, 0, {50, 0}},
        {square, {50, 50}, 90, {100, 50}},
        {square, {50, 50}, 180, {50, 100}},
        {square, {50, 50}, 270, {0, 50}},
        // tan 45 degrees falls short of 1: x 100 is past the edge, y 0.0..1
        // truncates to 0 on the right side.
        {square, {50, 50}, 45, {100, 0}},
        {square, {50, 50}, 135, {100, 100}},
        {square, {50, 50}, 225, {0, 100}},
        // x = -0.00..2 truncates to 0, on the top edge.
        {square, {50, 50}, 315, {0, 0}},
        {square, {50, 50}, 60, {100, 21}},
        {square, {50, 50}, 359, {49, 0}},
        {square, {20, 80}, 30, {66, 0}},
        // Negative bearings count back from 360.
        {square, {50, 50}, -1, {49, 0}},
        {square, {50, 50}, -90, {0, 50}},
        {square, {50, 50}, -450, {0, 50}},
        {square, {50, 50}, -360, {50, 0}},
        {square, {50, 50}, 720, {50, 0}},
        // y = -57.7 truncates toward zero.
        {MJDrawRect(-100, -100, 100, 100), {0, 0}, 60, {100, -57}},
        {MJDrawRect(-100, -100, 100, 100), {0, 0}, 120, {100, 57}},
    };
    for (const auto& c : cases)
    {
        const MJDrawPoint p = GetRectBoundaryPoint(c.rect, c.point, c.bearing);
        EXPECT_EQ(p.x, c.expected.x) << "bearing " << c.bearing;
        EXPECT_EQ(p.y, c.expected.y) << "bearing " << c.bearing;
    }
}

TEST_F(ZANMorvelinBounceEffectTest, TheFirstCopyOfTheDefaultSwarmComesFromTheProjectsGenerator)
{
    MJAutoInterface2<BounceProbe> probe = Probe(10);
    const std::vector<CopyState> start = probe->At(0);
    // The checks below index the first copy, so a wrong count has to end the test here.
    ASSERT_EQ(start.size(), 20u);
    // Direction 3796174982 / (2^32 - 1) of a turn; x -1900 + 4182529786 mod
    // 3800, y -1900 + 2180050607 mod 3800.
    EXPECT_NEAR(ZANSwarmOffset(start[0]).x, 886, 1e-9);
    EXPECT_NEAR(ZANSwarmOffset(start[0]).y, 107, 1e-9);
    const ZANMorvelinBounceEffect::Motion& first = probe->GetMotions()[0];
    EXPECT_EQ(first.m_start, MJGeometry::MJPoint2D(886, 107));
    // m_end is the end of the straight path, before any bounce is folded in. Here y runs from 107
    // to about -2001, beyond the range's top at -1900, and the distance still has its full 2828
    // twips.
    const double dx = first.m_end.x - first.m_start.x;
    const double dy = first.m_end.y - first.m_start.y;
    // With y growing downwards, atan2(dx, -dy) measures clockwise from up. It yields about -0.73
    // here, and adding a full turn brings that to the 5.553 expected below.
    double direction = std::atan2(dx, -dy);
    if (direction < 0)
        direction += 2 * std::numbers::pi;
    EXPECT_NEAR(direction, 5.553493014522507, 1e-12);
    // 50 thousandths of the diagonal (5656.85 twips) in each of 10 frames.
    EXPECT_NEAR(std::hypot(dx, dy), 10 * 0.05 * std::sqrt(2.0 * 4000 * 4000), 1e-6);
    EXPECT_EQ(probe->GetOffsetRange(), MJDrawRect(-1900, -1900, 1900, 1900));
    // Spin 0 and not facing its way: no copy turns.
    for (const CopyState& copy : probe->At(5))
        EXPECT_NEAR(Rotation(copy), 0, 1e-12);
}

TEST_F(ZANMorvelinBounceEffectTest, CopiesStayInTheAreaAndComeBackMirroredFromItsEdges)
{
    P fast;
    // At 100 thousandths of the 5657-twip diagonal a copy covers about 566 twips a frame, or some
    // 22600 in 40 frames. That is nearly six times the range's width, so the swarm has ample way
    // to meet the edges.
    fast.m_speed = ValueWithVariation(100, 0, 10000, 0, 0);
    fast.m_faceDirection = true;
    MJAutoInterface2<BounceProbe> probe = Probe(40, fast);
    int reversals = 0, turned = 0;
    // Three frames in a row are held, because a reversal shows as a change of sign between two
    // successive steps.
    std::vector<CopyState> before = probe->At(0);
    const MJDrawRect r = probe->GetOffsetRange();
    std::vector<CopyState> now = probe->At(1);
    for (int frame = 2; frame < 40; ++frame)
    {
        std::vector<CopyState> next = probe->At(frame);
        for (std::size_t i = 0; i < next.size(); ++i)
        {
            const MJGeometry::MJPoint2D p = ZANSwarmOffset(next[i]);
            EXPECT_GE(p.x, r.left - 1e-6);
            EXPECT_LE(p.x, r.right + 1e-6);
            EXPECT_GE(p.y, r.top - 1e-6);
            EXPECT_LE(p.y, r.bottom + 1e-6);
            const double a = ZANSwarmOffset(now[i]).x - ZANSwarmOffset(before[i]).x;
            const double b = p.x - ZANSwarmOffset(now[i]).x;
            // A negative product means x went one way and then the other. Bounces off the top or
            // bottom leave the sign of the x step alone and are not counted here.
            reversals += a * b < 0 ? 1 : 0;
            // Facing its way, a copy's heading only ever mirrors with its
            // path: -r off a side, pi - r off the top or bottom.
            const double was = Rotation(now[i]), is = Rotation(next[i]);
            // The remainder folds the difference to at most half a turn either way. Headings of
            // 3.1 and -3.1 are thus 0.08 apart, not 6.2, and crossing the end of atan2's range
            // does not pass for a turn.
            if (std::abs(std::remainder(is - was, 2 * std::numbers::pi)) > 1e-9)
            {
                ++turned;
                // Both mirrorings keep the sizes of cosine and sine: 0.5 may become -0.5 or 2.64,
                // and the cosine stays 0.878 but for its sign. A heading changed by spin would in
                // general fail this.
                EXPECT_NEAR(std::abs(std::cos(is)), std::abs(std::cos(was)), 1e-9) << i;
                EXPECT_NEAR(std::abs(std::sin(is)), std::abs(std::sin(was)), 1e-9) << i;
            }
        }
        before = now;
        now = next;
    }
    // The checks on turned headings are skipped while nothing bounces, so these two counts prove
    // that the loop above met real bounces.
    EXPECT_GT(reversals, 0);
    EXPECT_GT(turned, 0);
}

TEST_F(ZANMorvelinBounceEffectTest, ALoopingSwarmReturnsToItsFirstFrameAfterTheLast)
{
    P loop;
    loop.m_flags = P::ms_loop | P::ms_begin_random;
    // The variations give the copies different spins and speeds, so the loop has to close for
    // unlike motions and not just for one shared by the swarm.
    loop.m_spin = ValueWithVariation(30, 20, 10000, 0, 0);
    loop.m_speed = ValueWithVariation(20, 15, 10000, 0, 0);
    MJAutoInterface2<BounceProbe> probe = Probe(24, loop);
    EXPECT_TRUE(probe->IsLooping());
    const std::vector<CopyState> first = probe->At(0);
    // The frames run from 0 to 23, so 24 is the one that would follow the last; it has to coincide
    // with frame 0 for the repeat to show no jump.
    const std::vector<CopyState> after = probe->At(24);
    for (std::size_t i = 0; i < first.size(); ++i)
    {
        const MJGeometry::MJPoint2D a = ZANSwarmOffset(first[i]), b = ZANSwarmOffset(after[i]);
        EXPECT_NEAR(a.x, b.x, 1e-6) << i;
        EXPECT_NEAR(a.y, b.y, 1e-6) << i;
        // Cosine and sine are compared because a copy may have made whole turns on the way, and
        // because headings near half a turn can come back with either sign.
        EXPECT_NEAR(std::cos(Rotation(first[i])), std::cos(Rotation(after[i])), 1e-9) << i;
        EXPECT_NEAR(std::sin(Rotation(first[i])), std::sin(Rotation(after[i])), 1e-9) << i;
        // A copy standing still would also pass the position checks. A span other than zeros shows
        // that its path leaves the tile it began in.
        const MJDrawRect& span = probe->GetMotions()[i].m_span;
        EXPECT_NE(span, MJDrawRect(0, 0, 0, 0)) << "copy " << i << " ends in its own tile";
    }

    // Beginning outside the area turns looping off, box ticked or not.
    loop.m_flags = P::ms_loop | P::ms_begin_none;
    probe->Set(loop);
    EXPECT_FALSE(probe->IsLooping());
}

TEST_F(ZANMorvelinBounceEffectTest, NoneVisibleBeginsAndEndsEveryCopyJustOutsideTheArea)
{
    P none;
    none.m_flags = P::ms_begin_none | P::ms_finish_none;
    MJAutoInterface2<BounceProbe> probe = Probe(30, none);
    // The call is made for its refresh and its result is dropped; the range and the motions are
    // read after it.
    probe->At(0);
    const MJDrawRect r = probe->GetOffsetRange();
    // The range is widened by the square's size, from 1900 to 2100. A copy centred at 2100 covers
    // 2000 to 2200 and so just touches the area's edge at 2000 from outside.
    const MJDrawRect outer(r.left - 200, r.top - 200, r.right + 200, r.bottom + 200);
    const auto onEdge = [&](const MJGeometry::MJPoint2D& p, const MJDrawRect& e)
    { return p.x == e.left || p.x == e.right || p.y == e.top || p.y == e.bottom; };
    for (const ZANMorvelinBounceEffect::Motion& motion : probe->GetMotions())
    {
        EXPECT_TRUE(onEdge(motion.m_start, outer)) << motion.m_start.x << "," << motion.m_start.y;
        // The end lies on the edge of the outer range in the end tile.
        const MJDrawRect& span = motion.m_span;
        // The span counts tiles with a sign, negative to the left or up. With left = -2 the tile
        // is shifted by -2 * 3800 = -7600, which puts its left edge at -2100 - 7600 = -9700. The
        // step is the range's width, not the wider outer one's.
        const int cellX = span.left < 0 ? span.left : span.right;
        const int cellY = span.top < 0 ? span.top : span.bottom;
        const MJDrawRect tile(outer.left + r.Width() * cellX, outer.top + r.Height() * cellY,
                              outer.right + r.Width() * cellX, outer.bottom + r.Height() * cellY);
        EXPECT_TRUE(onEdge(motion.m_end, tile)) << motion.m_end.x << "," << motion.m_end.y;
    }
}

TEST_F(ZANMorvelinBounceEffectTest, OneFrameAndAnAreaSmallerThanTheObjectGiveNumbers)
{
    P small;
    // Taken as stored, a side of 20 less the square's 200 would be -180. The range still has to
    // come out positive, as the starting points are drawn from within it.
    small.m_areaWidth = 20;
    small.m_areaHeight = 0;
    MJAutoInterface2<BounceProbe> probe = Probe(1, small);
    probe->At(0);
    const MJDrawRect r = probe->GetOffsetRange();
    EXPECT_GT(r.Width(), 0);
    EXPECT_GT(r.Height(), 0);
    // Frame 3 lies past the single frame. Both frames must give finite numbers, where a division
    // by a length of zero would show as infinity or NaN.
    for (int frame : {0, 3})
        for (const CopyState& copy : probe->At(frame))
        {
            const MJGeometry::MJPoint2D p = ZANSwarmOffset(copy);
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        }
    // A one-frame effect keeps its copies where they start.
    EXPECT_EQ(ZANSwarmOffset(probe->At(0)[0]), probe->GetMotions()[0].m_start);
}

TEST_F(ZANMorvelinBounceEffectTest, ValuesFromAFileAreClampedWhereUsedAndKeptInTheRecord)
{
    P wild;
    wild.m_numberOfCopies = 1000000000;
    wild.m_areaWidth = 2000000000;
    wild.m_areaHeight = 2000000000;
    wild.m_speed = ValueWithVariation(2000000000, 2000000000, 0, 0, 0);
    wild.m_spin = ValueWithVariation(-2000000000, -7, 0, 0, 0);
    MJAutoInterface2<BounceProbe> probe = Probe(5, wild);
    const std::vector<CopyState> copies = probe->At(4);
    // The stored count of a thousand million is used as 100, which also bounds the vector that At
    // allocates.
    EXPECT_EQ(copies.size(), 100u);
    // The side is used as 20000 twips at most, and the square's 200 come off that.
    EXPECT_EQ(probe->GetOffsetRange().Width(), 20000 - 200);
    for (const ZANMorvelinBounceEffect::Motion& motion : probe->GetMotions())
    {
        // At most 200 thousandths of the diagonal a frame, over five frames.
        EXPECT_LE(std::hypot(motion.m_end.x - motion.m_start.x, motion.m_end.y - motion.m_start.y),
                  5 * 0.2 * std::sqrt(2.0) * 20000 + 1e-6);
        // The spin is held to 100 thousandths of a turn, 0.628 radians or 36 degrees. The absolute
        // value accepts a copy turning either way.
        EXPECT_NEAR(std::abs(motion.m_turn), 100 * 2 * std::numbers::pi / 1000, 1e-12);
    }
    EXPECT_EQ(probe->GetProperties().m_numberOfCopies, 1000000000);
    EXPECT_EQ(probe->GetProperties().m_speed.m_value, 2000000000);
}

TEST_F(ZANMorvelinBounceEffectTest, FromPreviousStartsAtThePreviousSwarmsFinalCopies)
{
    ZANTimeline* timeline = Scene(0, 20);
    MJAutoInterface2<BounceProbe> first = ZANSwarmAt<BounceProbe>(0, 5);
    P previous;
    previous.m_numberOfCopies = 3;
    first->Set(previous);
    // This effect has a placement of its own, (300, -100), and the positions compared below must
    // agree in spite of it.
    MJAutoInterface2<BounceProbe> second = ZANSwarmAt<BounceProbe>(5, 5, 300, -100);
    P next;
    next.m_numberOfCopies = 5;
    next.m_flags = P::ms_begin_previous;
    second->Set(next);
    SwarmInstance(timeline, Square(),
                  {MJAutoInterface2<ZANEffect>(first), MJAutoInterface2<ZANEffect>(second)});
    std::vector<CopyState> ended;
    first->GetFinalCopies(ended, nullptr);
    const std::vector<CopyState> begun = second->At(0);
    ASSERT_EQ(begun.size(), 5u);
    // The previous swarm has three copies to hand on; indexes 3 and 4 have no forerunner.
    for (std::size_t i = 0; i < 3; ++i)
    {
        EXPECT_NEAR(ZANSwarmOffset(begun[i]).x, ZANSwarmOffset(ended[i]).x, 1e-6) << i;
        EXPECT_NEAR(ZANSwarmOffset(begun[i]).y, ZANSwarmOffset(ended[i]).y, 1e-6) << i;
    }
    // The copies beyond the previous count begin at random in the area.
    second->At(0);
    const MJDrawRect r = second->GetOffsetRange();
    const MJGeometry::MJPoint2D extra = second->GetMotions()[4].m_start;
    // The right end is excluded because a start is the left edge plus a remainder: with a width of
    // 3800 the largest is -1900 + 3799 = 1899.
    EXPECT_GE(extra.x, r.left);
    EXPECT_LT(extra.x, r.right);
}

TEST_F(ZANMorvelinBounceEffectTest, TheRecordTravelsThroughTheFileAndAShortOneTakesDefaults)
{
    const std::string path = Path("bounce.zan");
    P record;
    record.m_numberOfCopies = 12;
    record.m_areaWidth = 4010;
    record.m_flags = P::ms_loop | P::ms_mask | P::ms_begin_previous | P::ms_finish_none;
    record.m_speed = ValueWithVariation(7, 3, 12000, 4, 9);
    record.m_spin = ValueWithVariation(-5, 2, 10000, 0, 1);
    record.m_faceDirection = true;
    {
        // The block ends the writer's life before the same path is opened for reading.
        ZANStructuredFile file(nullptr);
        ASSERT_TRUE(file.OpenWrite(path.c_str(), nullptr));
        record.Write(&file);
        {
            // Builds a record that breaks off: the complete base part, then a single number where
            // the Bounce's own values begin. The inner scope closes the folder before the file is
            // closed.
            ZANStructuredFolder cut(file, 0);
            P().ZANMorvelinEffectProperties::Write(&file);
            file.WriteInt(3);
        }
        file.Close();
    }
    ZANStructuredFile file(nullptr);
    ASSERT_TRUE(file.OpenRead(path.c_str(), nullptr));
    P read;
    // The records are read back in the order they were written, the full one first and the short
    // one after it.
    read.Read(&file);
    EXPECT_EQ(read.m_numberOfCopies, 12);
    EXPECT_EQ(read.m_areaWidth, 4010);
    EXPECT_EQ(read.m_flags, record.m_flags);
    EXPECT_EQ(read.m_speed, record.m_speed);
    EXPECT_EQ(read.m_spin, record.m_spin);
    EXPECT_TRUE(read.m_faceDirection);
    P shortened;
    // The count is set to 55 beforehand so that the 20 found afterwards must come from reading.
    shortened.m_numberOfCopies = 55;
    shortened.Read(&file);
    EXPECT_EQ(shortened.m_numberOfCopies, 20);
    EXPECT_EQ(shortened.m_flags, P::ms_begin_random);
    file.Close();
}

namespace
{
// The fixture is itself the panel's owner and counts the notifications it receives, so a test can
// tell whether a control reported a change.
class ZANMorvelinBouncePanelTest : public MJGuiTest, public ZANEffectEditControlOwner
{
protected:
    void EffectChanged(ZANEffectEditControl*) override { ++m_changed; }
    void EffectChanging(ZANEffectEditControl*) override { ++m_changing; }

    void SetUp() override
    {
        MJGuiTest::SetUp();
        m_app = std::make_unique<ZANEditorApp>();
        m_app->InitialiseHostServices();
        m_parent.CreateEx(0, ClassName, "", MJWS::Popup | MJWS::Visible, MJDrawRect(0, 0, 600, 400),
                          nullptr, 0);
    }
    // Takes things down in the reverse of SetUp: the panel goes before the window it sits in, and
    // the application outlives both.
    void TearDown() override
    {
        m_panel.Reset(nullptr);
        m_parent.DestroyWindow();
        m_app.reset();
        MJGuiTest::TearDown();
    }
    MJWnd* Item(unsigned id) { return m_panel->GetWnd()->GetDlgItem(id); }
    MJIntegerEditBox* Box(unsigned id) { return dynamic_cast<MJIntegerEditBox*>(Item(id)); }

    std::unique_ptr<ZANEditorApp> m_app;
    MJWnd m_parent;
    MJAutoPtr2<ZANEffectEditControl> m_panel;
    int m_changed = 0;
    int m_changing = 0;
};
using Panel = ZANMorvelinBounceEffectControl;
} // namespace

TEST_F(ZANMorvelinBouncePanelTest, ThePanelShowsTheRecordAndAppliesItsControlsUndoably)
{
    MJAutoInterface2<ZANMorvelinBounceEffect> bounce = ZANSwarmAt<ZANMorvelinBounceEffect>(0, 10);
    MJAutoPtr2<P> stored(new P);
    // At 20 twips a pixel 4010 is 200.5, which the box shows as 200. Writing that back would give
    // 4000, so the odd 10 twips reveal whether an untouched box was applied.
    stored->m_areaWidth = 4010;
    // The 64 is a bit beyond the flags the controls set; it must be gone from the preview's flags
    // below.
    stored->m_flags = P::ms_begin_random | 64;
    stored->m_speed = ValueWithVariation(30, 12, 10000, 0, 0);
    bounce->SetProperties(stored, nullptr);
    ASSERT_TRUE(bounce->CreateEditControl(m_panel));
    ASSERT_TRUE(m_panel->Create(MJDrawRect(0, 0, 520, 340), &m_parent, this));
    auto* panel = dynamic_cast<Panel*>(m_panel.Get());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Box(Panel::ms_width_id)->GetValue(), 200);
    EXPECT_EQ(Box(Panel::ms_speed_id)->GetValue(), 30);
    ASSERT_NE(panel->GetSpeedCombo(), nullptr);
    EXPECT_EQ(panel->GetSpeedCombo()->GetValue().m_variation, 12);
    EXPECT_EQ(Item(Panel::ms_begin_id)->GetWindowText(), "Random");
    // Filling the controls from the record must not be reported as a change by the user.
    EXPECT_EQ(m_changed, 0);

    // Facing the way of travel disables the spin; looping the finish.
    EXPECT_TRUE(Item(Panel::ms_spin_id)->IsWindowEnabled());
    Item(Panel::ms_face_direction_id)->SendMessage(MJBM::Click);
    EXPECT_FALSE(Item(Panel::ms_spin_id)->IsWindowEnabled());
    EXPECT_FALSE(Item(Panel::ms_spin_variation_id)->IsWindowEnabled());
    Item(Panel::ms_loop_id)->SendMessage(MJBM::Click);
    EXPECT_FALSE(Item(Panel::ms_finish_id)->IsWindowEnabled());
    EXPECT_EQ(m_changed, 2);

    // A preview copy takes the controls; the effect changes only in one
    // undoable step.
    panel->GetSpeedCombo()->GetValue().m_variation = 40;
    Box(Panel::ms_height_id)->SetValue(100, true);
    MJAutoInterface2<ZANEffect> preview = panel->CreatePreviewEffect();
    auto* copy = dynamic_cast<ZANMorvelinBounceEffect*>(preview.Get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetProperties().m_speed, ValueWithVariation(30, 40, 10000, 0, 0));
    EXPECT_EQ(copy->GetProperties().m_areaWidth, 4010) << "an untouched box keeps the twips";
    EXPECT_EQ(copy->GetProperties().m_areaHeight, 2000);
    EXPECT_EQ(copy->GetProperties().m_flags, P::ms_loop | P::ms_begin_random)
        << "the flags come from the controls alone";
    EXPECT_TRUE(copy->GetProperties().m_faceDirection);
    // The preview is an effect of its own, so the original still holds 12 until the panel is
    // applied.
    EXPECT_EQ(bounce->GetProperties().m_speed.m_variation, 12);

    MJEditor::MJCommand command;
    m_panel->ApplyToEffect(&command);
    EXPECT_EQ(bounce->GetProperties().m_speed.m_variation, 40);
    // One undo has to bring back the whole record: the variation returns from 40 to 12 and the
    // height from 2000 to the default 4000.
    command.Undo();
    EXPECT_EQ(bounce->GetProperties().m_speed.m_variation, 12);
    EXPECT_EQ(bounce->GetProperties().m_areaHeight, 4000);
    preview->CleanUp();
    bounce->CleanUp();
}
