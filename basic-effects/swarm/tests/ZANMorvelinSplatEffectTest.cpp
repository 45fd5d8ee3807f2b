// The Splat: places drawn from the project's generator, copies shown one
// after another or taken away, places taken over from the swarm before,
// random scales within the factor, copies kept inside the area, a one-frame
// effect, and the record in the project file.

#include "basic-effects/swarm/ZANMorvelinSplatEffect.h"
#include "basic-effects/swarm/ZANMorvelinSplatEffectControl.h"
#include "basic-effects/swarm/tests/ZANSwarmTestTypes.h"
#include "basic/MJCommand.h"
#include "controls/MJCustomSliderCtrl.h"
#include "editor-core/base/MJTransformedRect.h"
#include "geometry/MJRandomGenerator.h"
#include "platform/controls/MJButtonMessages.h"
#include "platform/gui/testing/MJGuiTestSupport.h"

#include <cmath>
#include <numbers>

namespace
{
using P = ZANMorvelinSplatEffectProperties;
using CopyState = ZANMorvelinEffect::CopyState;

// Opens the Splat to the tests, which give it a record with Set and then read the copies of one
// frame with At or the prepared places with GetPlaces. Expected places are recomputed with a
// second generator seeded with 1, so the tests hold the effect to the order of its draws as well
// as to their ranges. GetPlaces is worth reading only after At, which refreshes it. The panel test
// uses the plain effect instead.
class SplatProbe : public ZANMorvelinSplatEffect
{
public:
    std::vector<CopyState> At(int frame)
    {
        // The refresh comes first because the size of the result is taken from the places it
        // prepares.
        RefreshCopies();
        std::vector<CopyState> copies(GetPlaces().size());
        ComputeCopies(copies, frame, GetEffectLength());
        return copies;
    }
    void Set(const P& record)
    {
        // The effect gets a record of its own, so a test can change its local one and set it again
        // without touching what the effect holds.
        MJAutoPtr2<P> copy(new P(record));
        SetProperties(copy, nullptr);
    }
};

// The test swarm with every copy hidden at its last frame.
class HidingSwarm
    : public ZANBasicEffect<HidingSwarm, ZANMorvelinEffectProperties, ZANMorvelinEffect>
{
public:
    static inline const ZANBasicEffectTypeRow ms_type = {
        {0x7C5A33E4, 0x2F6D, 0x4132, {0xB0, 0x43, 0x55, 0x6E, 0x77, 0x8F, 0x99, 0xA2}},
        "Swarm/Test Hiding",
        false,
        0,
        0};

    bool IsMaskedToArea() const override { return false; }
    void SetRecord(int copies, int width, int height)
    {
        MJAutoPtr2<ZANMorvelinEffectProperties> record(new ZANMorvelinEffectProperties);
        record->m_numberOfCopies = copies;
        record->m_areaWidth = width;
        record->m_areaHeight = height;
        SetProperties(record, nullptr);
    }

protected:
    // ComputeCopies needs only the frame and the length, so there is nothing to prepare and
    // clearing the dirty mark is enough.
    void PrepareCopies() override { SetDirty(false); }
    void ComputeCopies(std::vector<CopyState>& copies, int frame, int length) override
    {
        for (CopyState& copy : copies)
        {
            copy.m_transformation.SetTranslate(100, 100);
            // With a length of 5, frames 0 to 3 show the copies and frame 4 hides them. The
            // transformation is still filled in at frame 4, so a follower that ignored visibility
            // would land on (100, 100).
            copy.m_visible = frame < length - 1;
        }
    }
};

class ZANMorvelinSplatEffectTest : public ZANSwarmStageTest
{
protected:
    // Puts a single Splat at frame 0 of an instance of the square, with its record set beforehand.
    // The timeline should be longer than the effect, as it is in the callers here.
    MJAutoInterface2<SplatProbe> Probe(int length, const P& record, ZANTimeline* timeline)
    {
        MJAutoInterface2<SplatProbe> probe = ZANSwarmAt<SplatProbe>(0, length);
        probe->Set(record);
        SwarmInstance(timeline, Square(), {MJAutoInterface2<ZANEffect>(probe)});
        return probe;
    }
    static int Visible(const std::vector<CopyState>& copies)
    {
        int shown = 0;
        for (const CopyState& copy : copies)
            shown += copy.m_visible ? 1 : 0;
        return shown;
    }
};
} // namespace

// Twenty-one frames for the default 20 copies make the step exactly one copy a frame: none at
// frame 0, all 20 at frame 20.
TEST_F(ZANMorvelinSplatEffectTest, TheDefaultSplatShowsOneMoreCopyEachFrameFromTheGenerator)
{
    MJAutoInterface2<SplatProbe> splat = Probe(21, P(), Scene(0, 25));
    for (int frame = 0; frame < 21; ++frame)
        EXPECT_EQ(Visible(splat->At(frame)), frame) << frame;
    // Copy 0 is the first shown, at (3796174982 / (2^32 - 1) - 0.5) x 4000
    // and (4182529786 / (2^32 - 1) - 0.5) x 4000.
    const std::vector<CopyState> last = splat->At(20);
    // Fixed numbers, not a second generator, so a change in the generator's own sequence shows
    // here too. Without scale or turn, the first two draws go straight to the x and y of copy 0.
    EXPECT_NEAR(ZANSwarmOffset(last[0]).x, 1535.4634587503, 1e-6);
    EXPECT_NEAR(ZANSwarmOffset(last[0]).y, 1895.2844096104, 1e-6);
    EXPECT_TRUE(splat->At(1)[0].m_visible);
    EXPECT_FALSE(splat->At(1)[1].m_visible);
}

TEST_F(ZANMorvelinSplatEffectTest, SplatOffFromPreviousTakesTheCopiesAwayFromTheLastDown)
{
    ZANTimeline* timeline = Scene(0, 30);
    // The two swarms stand at different positions, (100, 200) and (700, 0), so places taken over
    // relative to the follower's own position would not match.
    MJAutoInterface2<SplatProbe> before = ZANSwarmAt<SplatProbe>(0, 5, 100, 200);
    P scattered;
    scattered.m_numberOfCopies = 3;
    before->Set(scattered);
    MJAutoInterface2<SplatProbe> after = ZANSwarmAt<SplatProbe>(5, 6, 700, 0);
    P off;
    // Two copies more than the swarm before has, so copies 3 and 4 have no predecessor; they must
    // still be shown at the start.
    off.m_numberOfCopies = 5;
    // Leaving out ms_random_places is what makes the Splat take its places from the swarm before.
    off.m_flags = P::ms_splat_off;
    after->Set(off);
    SwarmInstance(timeline, Square(),
                  {MJAutoInterface2<ZANEffect>(before), MJAutoInterface2<ZANEffect>(after)});
    std::vector<CopyState> ended;
    before->GetFinalCopies(ended, nullptr);
    const std::vector<CopyState> start = after->At(0);
    EXPECT_EQ(Visible(start), 5);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(start[i].m_transformation, ended[i].m_transformation) << i;
    // The highest copy goes first.
    const std::vector<CopyState> one = after->At(1);
    EXPECT_EQ(Visible(one), 4);
    EXPECT_FALSE(one[4].m_visible);
    // Frame 5 is the last of six; five copies leaving one a frame give 5, 4, 3, 2, 1, 0.
    EXPECT_EQ(Visible(after->At(5)), 0);
}

TEST_F(ZANMorvelinSplatEffectTest, ACopyDrawsItsScaleTurnAndOffsetsInThatOrder)
{
    P record;
    record.m_flags = P::ms_random_places | P::ms_scale | P::ms_rotate;
    // Unequal sides make a swap of width and height visible in the offsets.
    record.m_areaWidth = 3000;
    record.m_areaHeight = 1000;
    MJAutoInterface2<SplatProbe> splat = Probe(5, record, Scene(0, 8));
    // The result is not needed; the call fills the places that are read below.
    splat->At(0);
    MJGeometry::MJRandomGenerator reference(1);
    // With the default factor 2, a draw of 0 gives 1/2, 0.5 gives 1 and a draw near 1 gives almost
    // 2. Each draw has its own statement because C++ leaves the order of evaluation within one
    // call's arguments open, and the order is what is being tested.
    const double s = std::pow(2.0, 2 * reference.GetRandom() - 1);
    const double r = reference.GetRandom() * 2 * std::numbers::pi;
    const double dx = (reference.GetRandom() - 0.5) * 3000;
    const double dy = (reference.GetRandom() - 0.5) * 1000;
    MJGeometry::MJTransformation2D expected;
    // Scale, then turn, then shift: the offsets come last so that they are neither scaled nor
    // turned.
    expected.SetScale(s, s);
    MJGeometry::MJTransformation2D turn;
    turn.SetRotate(r);
    expected.AppendTransformation(turn);
    expected.AppendTranslate(dx, dy);
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column)
            EXPECT_NEAR(splat->GetPlaces()[0].Get(row, column), expected.Get(row, column), 1e-9)
                << row << column;
}

TEST_F(ZANMorvelinSplatEffectTest, ACopyThePreviousSwarmHidAtItsEndGetsARandomPlace)
{
    // A Splat on random places, and one after a swarm whose copies are all
    // hidden at its last frame: the same places, none at the timeline's
    // origin.
    P scattered;
    scattered.m_numberOfCopies = 4;
    MJAutoInterface2<SplatProbe> alone = Probe(6, scattered, Scene(0, 20));
    // Frame 5 is the last of six, when all four copies are shown.
    const std::vector<CopyState> own = alone->At(5);

    ZANTimeline* timeline = Scene(0, 20);
    MJAutoInterface2<HidingSwarm> hidden = ZANSwarmAt<HidingSwarm>(0, 5);
    hidden->SetRecord(4, 4000, 4000);
    P following = scattered;
    // Asks for the places of the swarm before, where the lone Splat asked for random ones. As
    // every predecessor is hidden, both must make the same draws in the same order, which the
    // exact comparison below requires.
    following.m_flags = 0;
    MJAutoInterface2<SplatProbe> after = ZANSwarmAt<SplatProbe>(5, 6);
    after->Set(following);
    SwarmInstance(timeline, Square(),
                  {MJAutoInterface2<ZANEffect>(hidden), MJAutoInterface2<ZANEffect>(after)});
    const std::vector<CopyState> taken = after->At(5);
    ASSERT_EQ(taken.size(), own.size());
    for (std::size_t i = 0; i < own.size(); ++i)
        EXPECT_EQ(taken[i].m_transformation, own[i].m_transformation) << i;
}

TEST_F(ZANMorvelinSplatEffectTest, ScalesStayWithinTheFactorAndInsideCopiesStayInTheArea)
{
    P scaled;
    // Offsets reach half the area, 1000 by 500, and the square reaches 200 beyond its own origin
    // at scale 1, so copies placed without ms_inside could cross the edge.
    scaled.m_flags = P::ms_random_places | P::ms_scale | P::ms_rotate | P::ms_inside;
    scaled.m_numberOfCopies = 60;
    scaled.m_areaWidth = 2000;
    scaled.m_areaHeight = 1000;
    MJAutoInterface2<SplatProbe> splat = Probe(2, scaled, Scene(0, 5));
    splat->At(0);
    for (const MJGeometry::MJTransformation2D& t : splat->GetPlaces())
    {
        const MJGeometry::MJPoint2D o = t.Transform({0, 0});
        const MJGeometry::MJPoint2D x = t.Transform({1, 0});
        // The length of the transformed unit x vector gives the scale whatever the turn;
        // subtracting the transformed origin removes the shift.
        const double s = std::hypot(x.x - o.x, x.y - o.y);
        EXPECT_GE(s, 0.5 - 1e-9);
        EXPECT_LE(s, 2.0 + 1e-9);
        // The square (400 twips about its origin) stays in the area about the
        // origin, give or take the whole twips of its bounds.
        MJTransformedRect corners;
        // The bounds are taken after the turn, since a turned square needs more room than an
        // upright one of the same scale.
        corners.SetTransformed(MJDrawRect(-200, -200, 200, 200), t);
        MJDrawRect box;
        corners.GetBoundingRect(box);
        EXPECT_GE(box.left, -1000 - 1);
        EXPECT_LE(box.right, 1000 + 1);
        EXPECT_GE(box.top, -500 - 1);
        EXPECT_LE(box.bottom, 500 + 1);
    }
    // A factor from a file beyond the panel's reach scales at most tenfold.
    scaled.m_factor = 1e9;
    scaled.m_flags = P::ms_random_places | P::ms_scale;
    splat->Set(scaled);
    splat->At(0);
    for (const MJGeometry::MJTransformation2D& t : splat->GetPlaces())
    {
        // Without a turn the first matrix element is the scale itself, so no vector has to be
        // measured here.
        const double s = t.Get(0, 0);
        EXPECT_GE(s, 0.1 - 1e-9);
        EXPECT_LE(s, 10.0 + 1e-9);
    }
}

// Frame 0 is both the first and the last frame here, and the last one wins: all 20 copies when
// splatting on, none when splatting off. In a longer Splat frame 0 would show the opposite.
TEST_F(ZANMorvelinSplatEffectTest, AOneFrameSplatShowsHowItEnds)
{
    MJAutoInterface2<SplatProbe> on = Probe(1, P(), Scene(0, 3));
    EXPECT_EQ(Visible(on->At(0)), 20);
    P offRecord;
    offRecord.m_flags = P::ms_random_places | P::ms_splat_off;
    on->Set(offRecord);
    EXPECT_EQ(Visible(on->At(0)), 0);
}

TEST_F(ZANMorvelinSplatEffectTest, TheRecordTravelsAndAShortOneTakesItsDefaults)
{
    const std::string path = Path("splat.zan");
    {
        ZANStructuredFile file(nullptr);
        ASSERT_TRUE(file.OpenWrite(path.c_str(), nullptr));
        P record;
        record.m_numberOfCopies = 9;
        record.m_flags = P::ms_splat_off | P::ms_scale;
        record.m_factor = 3.5;
        record.Write(&file);
        {
            // A second record that ends early: the shared part and one number, but no factor. The
            // inner scope ends the folder before the file is closed.
            ZANStructuredFolder cut(file, 0);
            // The qualified call writes the base class's part alone, where a plain Write would
            // write the whole record.
            record.ZANMorvelinEffectProperties::Write(&file);
            // A flag other than the default, so a reader that kept what it managed to read would
            // be caught.
            file.WriteInt(P::ms_rotate);
        }
        file.Close();
    }
    ZANStructuredFile file(nullptr);
    ASSERT_TRUE(file.OpenRead(path.c_str(), nullptr));
    P read;
    read.Read(&file);
    EXPECT_EQ(read.m_numberOfCopies, 9);
    EXPECT_EQ(read.m_flags, P::ms_splat_off | P::ms_scale);
    EXPECT_EQ(read.m_factor, 3.5);
    P shortened;
    shortened.Read(&file);
    // The number of copies was present as 9, yet the default 20 is expected: an incomplete record
    // is dropped as a whole, not filled up field by field.
    EXPECT_EQ(shortened.m_numberOfCopies, 20);
    EXPECT_EQ(shortened.m_flags, P::ms_random_places);
    EXPECT_EQ(shortened.m_factor, 2.0);
    file.Close();
}

namespace
{
// Owns the panel under test and stands in as the owner it reports to, counting finished changes
// and ignoring those still under way.
class ZANMorvelinSplatPanelTest : public MJGuiTest, public ZANEffectEditControlOwner
{
protected:
    void EffectChanged(ZANEffectEditControl*) override { ++m_changed; }
    void EffectChanging(ZANEffectEditControl*) override {}
    void SetUp() override
    {
        MJGuiTest::SetUp();
        m_app = std::make_unique<ZANEditorApp>();
        m_app->InitialiseHostServices();
        m_parent.CreateEx(0, ClassName, "", MJWS::Popup | MJWS::Visible, MJDrawRect(0, 0, 600, 400),
                          nullptr, 0);
    }
    // Takes things down in the reverse of the order they were made: the panel before the window it
    // lives in, and the application after both.
    void TearDown() override
    {
        m_panel.Reset(nullptr);
        m_parent.DestroyWindow();
        m_app.reset();
        MJGuiTest::TearDown();
    }
    MJWnd* Item(unsigned id) { return m_panel->GetWnd()->GetDlgItem(id); }

    std::unique_ptr<ZANEditorApp> m_app;
    MJWnd m_parent;
    MJAutoPtr2<ZANEffectEditControl> m_panel;
    int m_changed = 0;
};
using Panel = ZANMorvelinSplatEffectControl;
} // namespace

TEST_F(ZANMorvelinSplatPanelTest, TheFactorShowsAsAPowerOfTenAndUntouchedValuesAreKept)
{
    // The position is 100 times the base-ten logarithm: log10(2) = 0.301 gives 30. Going back
    // gives 10^0.3 = 1.995 rather than 2, so writing back an untouched slider would change the
    // record.
    EXPECT_EQ(Panel::FactorPosition(2.0), 30);
    EXPECT_DOUBLE_EQ(Panel::PositionFactor(30), std::pow(10.0, 0.3));
    // Zero has no logarithm, so it has to be held at the bottom of the slider.
    EXPECT_EQ(Panel::FactorPosition(0.0), 0);
    MJAutoInterface2<ZANMorvelinSplatEffect> splat = ZANSwarmAt<ZANMorvelinSplatEffect>(0, 10);
    MJAutoPtr2<P> stored(new P);
    // Not a whole number of pixels at 20 twips each (200.5), so a round trip through the box would
    // lose 10 twips.
    stored->m_areaWidth = 4010;
    splat->SetProperties(stored, nullptr);
    ASSERT_TRUE(splat->CreateEditControl(m_panel));
    ASSERT_TRUE(m_panel->Create(MJDrawRect(0, 0, 520, 340), &m_parent, this));
    auto* panel = dynamic_cast<Panel*>(m_panel.Get());
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->GetFactorSlider(), nullptr);
    EXPECT_EQ(panel->GetFactorSlider()->GetPos(), 30);
    EXPECT_FALSE(Item(Panel::ms_factor_id)->IsWindowEnabled()) << "scaling is off";
    EXPECT_TRUE(Item(Panel::ms_mask_id)->IsWindowEnabled());

    // Untouched, the factor and the area keep what was stored.
    MJAutoInterface2<ZANEffect> preview = panel->CreatePreviewEffect();
    auto* copy = dynamic_cast<ZANMorvelinSplatEffect*>(preview.Get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetProperties().m_factor, 2.0);
    EXPECT_EQ(copy->GetProperties().m_areaWidth, 4010);
    preview->CleanUp();

    Item(Panel::ms_scale_id)->SendMessage(MJBM::Click);
    Item(Panel::ms_inside_id)->SendMessage(MJBM::Click);
    // The second mode button is splatting off.
    Item(Panel::ms_mode_ids[1])->SendMessage(MJBM::Click);
    EXPECT_TRUE(Item(Panel::ms_factor_id)->IsWindowEnabled());
    // Copies kept inside the area leave the mask nothing to cut, so its box goes grey with
    // ms_inside on.
    EXPECT_FALSE(Item(Panel::ms_mask_id)->IsWindowEnabled());
    panel->GetFactorSlider()->SetPos(50, true);
    MJEditor::MJCommand command;
    m_panel->ApplyToEffect(&command);
    EXPECT_EQ(splat->GetProperties().m_flags,
              P::ms_splat_off | P::ms_scale | P::ms_inside | P::ms_random_places);
    EXPECT_DOUBLE_EQ(splat->GetProperties().m_factor, std::pow(10.0, 0.5));
    command.Undo();
    EXPECT_EQ(splat->GetProperties().m_flags, P::ms_random_places);
    // One change for each of the three clicks at least; how many the slider adds is left open.
    EXPECT_GE(m_changed, 3);
    splat->CleanUp();
}
