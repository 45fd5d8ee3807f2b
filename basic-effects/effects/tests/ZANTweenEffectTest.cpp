// The Normal tween: its place in the registry, the tweening about the centre
// point, its settings record under undo and in the project file, its panel,
// and its placements in the published movie read back by the independent
// movie checker.

#include "basic-effects/effects/ZANTweenEffect.h"
#include "basic-effects/effects/ZANBasicEffectsModule.h"
#include "basic-effects/effects/ZANTextEffect.h"
#include "basic-effects/effects/ZANTweenCurveEffect.h"
#include "basic-effects/effects/ZANTweenCurveEffectControl.h"
#include "basic-effects/effects/ZANTweenEffectControl.h"
#include "basic-effects/effects/ZANTweenRollEffect.h"
#include "basic-effects/effects/ZANTweenRollEffectControl.h"
#include "basic/MJCommand.h"
#include "basic/MJUpdateHint.h"
#include "controls/MJFloatEditBox.h"
#include "controls/MJIntegerEditBox.h"
#include "editor-core/base/ZANEffectInfo.h"
#include "editor-core/model/tests/ZANPublishTestTypes.h"
#include "flash/MJSWFColourTransformation.h"
#include "geometry/MJColourTransformation.h"
#include "geometry/MJTransformation2D.h"
#include "platform/controls/MJButtonMessages.h"
#include "platform/controls/MJComboBoxMessages.h"
#include "platform/draw/MJDrawResources.h"
#include "platform/gui/MJWnd.h"
#include "platform/gui/testing/MJGuiTestSupport.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <type_traits>

// Exercises the Normal, Curve and Roll tweens at three levels: the matrices they give the stage,
// the records they keep under undo and in the project file, and the placements they publish. A
// test builds key placements, hands them to a new effect and usually puts it on an object in a
// scene, since centre points and roll radii come from that object's rectangle. Records change
// through a copied holder given to SetProperties, and the panels go the same way. The publishing
// tests write a movie and compare its frames as lines of text, numbered from 1 where the stage
// counts from 0.
extern "C" void ZANRegister();

namespace
{
using Lines = std::vector<std::string>;
using Rotate = MJGeometry::MJSimpleTransformation;
constexpr double Pi = std::numbers::pi;

// A definition with a bounding rectangle of the test's choosing.
class ZANRectTestObject : public ZANPublishTestObject
{
public:
    // The tweens take their centre point, and the Roll its radius, from this rectangle, so a test
    // controls both through m_rect.
    MJDrawRect GetBoundingRectTwips() override { return m_rect; }
    // The default square is centred on the origin. With the centre point in the middle of the
    // bounds, the translation of a tween's matrix is then the path of the centre point itself, and
    // the tests can compare the two directly.
    MJDrawRect m_rect{-200, -200, 200, 200};
};

// The frame counts from 0, the position is in twips and the rotation in radians; tests that think
// in degrees multiply by Pi / 180 first.
MJAutoInterface2<ZANPlacement> Placement(int frame, double x, double y, double rotation = 0)
{
    MJAutoInterface2<ZANPlacement> placement = ZANPublishPlacement(frame, x, y);
    placement->GetTransformation().SetRotation(rotation);
    return placement;
}

// The keys go in at index 0, 1, 2 and so on in the order given, so callers list them by rising
// frame. The null command means that nothing is recorded for undo.
MJAutoInterface2<ZANTweenEffect> Tween(std::initializer_list<MJAutoInterface2<ZANPlacement>> keys)
{
    MJAutoInterface2<ZANTweenEffect> tween(new ZANTweenEffect);
    int index = 0;
    for (const auto& key : keys)
        tween->InsertPlacement(key, index++, nullptr);
    return tween;
}

// A tween of type T over the key placements.
template <typename T>
MJAutoInterface2<T> TweenOf(std::initializer_list<MJAutoInterface2<ZANPlacement>> keys)
{
    // T appears in no argument, so it cannot be deduced and callers have to name it, as in
    // TweenOf<ZANTweenRollEffect>.
    MJAutoInterface2<T> tween(new T);
    int index = 0;
    for (const auto& key : keys)
        tween->InsertPlacement(key, index++, nullptr);
    return tween;
}

// The record of the effect, changed and put in place without undo.
template <typename T, typename Edit> void Change(T& effect, Edit change)
{
    using Record = std::remove_cvref_t<decltype(effect.GetProperties())>;
    // The edit starts from a copy of the present record, so a field that the edit leaves alone
    // keeps its value, and two successive changes to one effect add up.
    MJAutoPtr2<Record> record(new Record(effect.GetProperties()));
    change(*record);
    // SetProperties takes the record out of the holder, so it must not be used after this call.
    effect.SetProperties(record, nullptr);
}

// The matrix of a path tween at the frame.
template <typename T> MJGeometry::MJTransformation2D At(const T& tween, int frame)
{
    MJGeometry::MJTransformation2D m;
    // A frame before the first key has no matrix and fails here. EXPECT lets the test go on with
    // the default matrix, so the frame number in the message is the thing to look at first.
    EXPECT_TRUE(tween.GetFrameTransformation(frame, m)) << frame;
    return m;
}

// The direction of a matrix's x axis, in degrees (clockwise on the screen).
double Degrees(const MJGeometry::MJTransformation2D& m)
{
    // The first column of the matrix is where the x axis points after the transformation. A
    // quarter turn gives the column (0, 1), and atan2(1, 0) is 90 degrees. Results lie within -180
    // to 180, so expected angles have to be brought into that range too: 200 degrees reads as
    // -160.
    return std::atan2(m.Get(1, 0), m.Get(0, 0)) * 180 / Pi;
}

// Looks at the two rows of three values that make up the matrix; one NaN or infinity among them is
// enough to fail.
bool Finite(const MJGeometry::MJTransformation2D& m)
{
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column)
            if (!std::isfinite(m.Get(row, column)))
                return false;
    return true;
}

// The turn the tween makes halfway between two keys, in degrees.
double HalfwayAngle(const ZANTweenEffect& tween)
{
    // Asks for the segment that starts at placement 0, half of the way along, and so bypasses
    // frame numbers. The tween needs at least two keys.
    const MJGeometry::MJTransformation2D m = tween.GetTweenTransformation(0, 0.5);
    return std::atan2(m.Get(1, 0), m.Get(0, 0)) * 180 / Pi;
}

void SetRotateMode(ZANTweenEffect& tween, int mode)
{
    // Works on a copy, as the effect's own record is replaced whole and not edited in place.
    MJAutoPtr2<ZANTweenEffectProperties> properties(
        new ZANTweenEffectProperties(tween.GetProperties()));
    // The cast lets the test tables list the modes as plain numbers, the same values that the
    // enumeration holds.
    properties->SetRotateMode(static_cast<Rotate::TweenRotateMode>(mode));
    tween.SetProperties(properties, nullptr);
}

// Gives a test the headless desktop, a running application and a project. The test framework
// builds a new fixture for each test, so registry entries are compared against a count taken in
// the test and projects never mix.
class ZANTweenEffectTest : public MJGuiTest
{
protected:
    void SetUp() override
    {
        // The desktop has to be up before the application is created on it, and the host services
        // are started on the finished application.
        MJGuiTest::SetUp();
        m_app = std::make_unique<ZANEditorApp>();
        m_app->InitialiseHostServices();
    }
    void TearDown() override
    {
        // Takes down in the reverse order of SetUp: the application goes while the desktop it runs
        // on still exists.
        m_app.reset();
        MJGuiTest::TearDown();
    }

    // An instance of a fresh definition in a project, carrying the effect.
    MJAutoInterface2<ZANObjectInstance> Place(const MJAutoInterface2<ZANEffect>& effect,
                                              const MJDrawRect& rect = {-200, -200, 200, 200})
    {
        // A new definition each time, so that a rectangle set for one effect cannot alter the
        // bounds seen by another in the same test.
        MJAutoInterface2<ZANRectTestObject> object(new ZANRectTestObject);
        object->m_rect = rect;
        // The definition enters the project before an instance refers to it. From here on the
        // links are built from the project to the definition, to the instance, to the effect.
        m_file.InsertObject(object, m_file.GetTotalObjects(), nullptr);
        MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance);
        instance->SetObject(object);
        // The effect is the instance's first, at index 0, and this is what connects it to the
        // object whose rectangle it asks for.
        instance->InsertEffect(effect, 0, nullptr);
        ZANTimeline* timeline = m_file.GetScene(0)->GetTimeline();
        // The instance is appended to the first scene's timeline, after those already placed
        // there.
        timeline->InsertObjectInstance(instance, timeline->GetTotalObjectInstances(), nullptr);
        return instance;
    }

    std::unique_ptr<ZANEditorApp> m_app;
    // The project that Place fills; it lives as long as the fixture and so outlasts the local
    // effects of a test.
    ZANFile m_file;
};

// A command that tells how many edit actions it holds.
class CountingCommand : public MJEditor::MJCommand
{
public:
    // Lets a test tell a commit that recorded something from one that found nothing to change: one
    // action for a swapped record, none for an untouched panel.
    std::size_t GetTotalActions() { return GetActionVector(*this).size(); }
};

// Returns null when the command holds no hint, holds several, or holds one of another type. A test
// for "no change" can therefore expect null, while a test for a change has to assert on the
// pointer before reading it.
const ZANObjectInstanceUpdateHint* OnlyHint(const MJEditor::MJCommand& command)
{
    if (command.GetUpdateHintList().GetTotalHints() != 1)
        return nullptr;
    // GetHint reports through this argument too; the tests have no use for the value, but the call
    // needs a variable to write to.
    bool reversed = false;
    return dynamic_cast<const ZANObjectInstanceUpdateHint*>(
        command.GetUpdateHintList().GetHint(0, reversed));
}
} // namespace

TEST_F(ZANTweenEffectTest, ThePlugInRegistersItsTypesInTableOrderAfterTheCoresOwn)
{
    // Held by reference, so that the entries which ZANRegister adds show up in the same variable.
    auto& registry = m_app->GetEffectManager();
    ASSERT_GE(registry.size(), 2u);
    // The core's Hold and Hide come first, before the plug-in adds its own types.
    EXPECT_STREQ(static_cast<const char*>(registry[0]->GetName()), "Hold");
    EXPECT_STREQ(static_cast<const char*>(registry[1]->GetName()), "Hide");
    // The count is taken before registration; the plug-in's entry i is then looked for at before +
    // i, whatever number of types the core brought.
    const std::size_t before = registry.size();
    ZANRegister();

    // The types built so far, in the order of the type table.
    const struct
    {
        const char* guid;
        const char* name;
        // Whether the type accepts several key placements. In this table that holds for Text/Tween
        // and the three types under Tweens.
        bool multiple;
        // The cell within the strip, counted from 0. The numbers follow the picture and not the
        // table: Cube is the first row but uses cell 20.
        int icon;
        // The strip of the type's family.
        unsigned strip = ZANBasicEffectsBitmapIcons;
        // The last two members have default values, so a row that stops after its icon belongs to
        // the common strip. The text types name their own strip and its length, because their
        // cells start again from 0.
        int cells = ZANBasicEffectsIconCount;
    } expected[] = {
        {"3F30D646-CC7B-4758-B4CE-0786E4B33F95", "3D/Cube", false, 20},
        {"8D1AE658-25B9-408F-AE68-759FE4421611", "3D/Curl Up", false, 0},
        {"7C4D7A50-132C-4CEF-8595-8EE680ABF9AB", "3D/Explode", false, 1},
        {"472DA9E5-31EC-4CBB-806E-452D1401B7C4", "Morph/Lens", false, 9},
        {"7BB686B3-F3D6-4204-BC9F-E7A6A4745DD8", "Morph/Morph", false, 10},
        {"D4427870-0352-492E-9E05-8ED034038A74", "3D/Rotate 3D", false, 19},
        {"7F2CF3E5-37DA-4D1A-B7D7-7FAAD444F1CD", "Morph/Spiral", false, 11},
        {"847C9F61-C96E-4916-B0CD-CE9A2E7043A9", "3D/Twist", false, 2},
        {"A31A7360-749A-463A-8147-43B3A72B5A61", "3D/Wave", false, 3},
        {"1A122A96-B7A5-4F33-8C02-C46914AEAF14", "Swarm/Bounce", false, 4},
        {"BFF5E5E3-94CB-481D-A805-E39F15BF71FF", "Swarm/Oscilloscope", false, 5},
        {"DC3B19B7-BF7C-4B5F-A1C8-4B10223A0DAF", "Swarm/Rain", false, 6},
        {"1345A1DB-74FB-45CA-A23A-CA8D59577BF3", "Swarm/Splat", false, 7},
        {"09381953-5E9B-49AC-A54A-76DEBA080031", "Swarm/Starfield", false, 8},
        {"F8B979A3-DC5B-4463-A136-3D13476B774B", "Text/Combination", false, 0,
         ZANBasicEffectsBitmapTextIcons, ZANBasicEffectsTextIconCount},
        {"11F2CC56-661A-4B81-B459-F338993673AC", "Text/Explode", false, 1,
         ZANBasicEffectsBitmapTextIcons, ZANBasicEffectsTextIconCount},
        {"7034B12E-97A3-4415-A3F1-587DD8DC6EB1", "Text/Jiggle", false, 2,
         ZANBasicEffectsBitmapTextIcons, ZANBasicEffectsTextIconCount},
        {"8464E84D-B7A2-46A6-A196-C6F6938B2B19", "Text/Marquee", false, 3,
         ZANBasicEffectsBitmapTextIcons, ZANBasicEffectsTextIconCount},
        {"A7598159-1C4E-402A-80FF-050E78855B43", "Text/Rainbow", false, 5,
         ZANBasicEffectsBitmapTextIcons, ZANBasicEffectsTextIconCount},
        {"C0315E11-F046-4258-9C8D-39234CEE4D9E", "Text/Transition", false, 7,
         ZANBasicEffectsBitmapTextIcons, ZANBasicEffectsTextIconCount},
        {"3C8FAB7C-F7D6-4702-BBAA-26C668A8013F", "Text/Tween", true, 8,
         ZANBasicEffectsBitmapTextIcons, ZANBasicEffectsTextIconCount},
        {"12B8F420-53A6-4DDB-AB09-183506983F65", "Text/Wave", false, 9,
         ZANBasicEffectsBitmapTextIcons, ZANBasicEffectsTextIconCount},
        {"EB17800F-D191-4997-8086-90653A4C7211", "Transition/Fade", false, 12},
        {"37CBC873-0E59-4280-A7BB-5FDB20A59B38", "Transition/Reveal", false, 13},
        {"1CF5EA01-FAD9-4A37-B56B-0923991F9F0C", "Transition/Scroll", false, 14},
        {"4A3A5DE8-7D5E-4233-A874-F6762A3C7F4D", "Transition/Shape", false, 15},
        {"FFB33785-6A62-4FEA-98F3-8ED4773D0644", "Tweens/Curve", true, 18},
        {"07696C81-9B26-4311-B2B4-4B154B02CADA", "Tweens/Normal", true, 16},
        {"24FA8E3F-31B5-4AAF-81BD-02BD29AFF82F", "Tweens/Roll", true, 17},
    };
    // An assertion and not an expectation, since the loop below indexes the registry by this count
    // and would run past its end if entries were lacking.
    ASSERT_EQ(registry.size(), before + std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i)
    {
        // Position matters as much as content: entry i of the table has to be the i-th type
        // registered.
        const ZANEffectInfo* record = registry[before + i];
        MJOSGUID guid;
        ASSERT_TRUE(MJOSGUID::Parse(expected[i].guid, guid));
        EXPECT_EQ(record->GetGUID(), guid) << expected[i].name;
        EXPECT_STREQ(static_cast<const char*>(record->GetName()), expected[i].name);
        EXPECT_EQ(record->GetMultiplePlacements(), expected[i].multiple);
        EXPECT_TRUE(record->GetResize());
        // The large icon is the type's cell of the plug-in's strip.
        const MJBitmap* icon = record->GetRegisteredInfo().GetLargeIconBitmap();
        // The strip is loaded afresh from the module's resources, so the registered icon is
        // compared with the source picture and not with itself.
        const MJBitmap strip = MJLoadBitmapResource(ZANGetBasicEffectsModule(), expected[i].strip);
        ASSERT_EQ(icon->GetWidth(), 32);
        // The strip's width must match its cell count, or the offsets used in the pixel comparison
        // would point into the wrong cells.
        ASSERT_EQ(strip.GetWidth(), 32 * expected[i].cells);
        // Cell n starts at pixel 32 * n, so Cube's icon is compared with the columns from 640 to
        // 671. The loop stops at the first pixel that differs instead of reporting up to 1024 of
        // them.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                ASSERT_EQ(icon->GetPixel(x, y), strip.GetPixel(expected[i].icon * 32 + x, y));
    }
    // The text effects' abstract base names no type.
    MJOSGUID text_test;
    // This identifier belongs to the base of the text effects, which has a record of its own but
    // must not be offered among the registered types.
    ASSERT_TRUE(MJOSGUID::Parse("126095E0-2D18-4667-B468-EC94724A5CFD", text_test));
    for (const ZANEffectInfo* record : registry)
        EXPECT_NE(record->GetGUID(), text_test);
    // Its own record, kept apart: the core's icon, one placement, resizable,
    // and nothing made from it.
    const ZANEffectInfo& own = ZANTextEffect::GetAbstractTypeInfo();
    EXPECT_EQ(own.GetGUID(), text_test);
    EXPECT_EQ(std::string(own.GetName()), "Text/Test");
    EXPECT_FALSE(own.GetMultiplePlacements());
    EXPECT_TRUE(own.GetResize());
    ASSERT_NE(own.GetRegisteredInfo().GetLargeIconBitmap(), nullptr);
    EXPECT_EQ(own.GetRegisteredInfo().GetLargeIconBitmap()->GetWidth(), 32);
    // The create function exists and may be called, but yields null: an abstract type can be
    // described and never made.
    EXPECT_EQ(own.GetCreateFunction()(), nullptr);
}

// The angle halfway shows which way round the tween went. Modes 3 and 4 take the shorter way and
// differ when both ways are equally long; mode 1 goes clockwise and mode 2 anticlockwise whatever
// the distance.
TEST_F(ZANTweenEffectTest, RotateModesTurnTheWayTheyPromise)
{
    struct Case
    {
        double from, to;
        int mode;
        double halfway; // degrees, in -180..180
    };
    // From 170 to -170 the clockwise way is 20 degrees, so half of it ends at 180; the
    // anticlockwise way is 340 degrees, and 170 less half of that is 0. The case of 180.000001 is
    // shorter anticlockwise by a hair, and its half is within the tolerance of -90.
    const Case cases[] = {
        // 170 to -170: the short way through 180, clockwise too; anticlockwise
        // goes 340 degrees round.
        {170, -170, 3, 180},
        {170, -170, 4, 180},
        {170, -170, 1, 180},
        {170, -170, 2, 0},
        // Half a turn apart: the tie decides.
        {0, 180, 3, 90},
        {0, 180, 4, -90},
        {0, 180.000001, 4, -90},
        // A whole turn reduces to no turn at all.
        {0, 360, 3, 0},
        {0, 360, 1, 0},
        {0, 360, 2, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to) + " mode " +
                     std::to_string(c.mode));
        MJAutoInterface2<ZANTweenEffect> tween =
            Tween({Placement(0, 0, 0, c.from * Pi / 180), Placement(4, 0, 0, c.to * Pi / 180)});
        // The tween is placed on an object before it is asked for a matrix, as the turn is made
        // about a point of the object's bounds.
        Place(tween);
        SetRotateMode(*tween, c.mode);
        const double angle = HalfwayAngle(*tween);
        // Half a turn can come out of atan2 as 180 or as -180, depending on the sign of a rounding
        // error, so for that case the sign is dropped. For the others the sign is the very thing
        // under test.
        EXPECT_NEAR(std::abs(c.halfway) == 180 ? std::abs(angle) : angle, c.halfway, 1e-6);
        tween->CleanUp();
    }
}

// The point is chosen from the rectangle by mode and the offset is added afterwards. The middle of
// -7 and 10 is 1.5 and becomes 1; the middle of 3 and 8 is 5.5 and becomes 5.
TEST_F(ZANTweenEffectTest, CentreModesPickAPointOfTheBoundsTruncatingHalves)
{
    // An odd rectangle, so that the halves truncate towards zero.
    const MJDrawRect rect(-7, 3, 10, 8);
    struct Case
    {
        int mode;
        MJDrawPoint point;
    };
    // The modes follow a grid: 0x10 steps to the right and 0x40 steps down, so 0x90 is the middle
    // of the bottom edge. 0x100 stands outside the grid and gives the object's origin whatever its
    // bounds.
    const Case cases[] = {
        {0x50, {1, 5}},  {0x100, {0, 0}}, {0x00, {-7, 3}}, {0x10, {1, 3}}, {0x20, {10, 3}},
        {0x40, {-7, 5}}, {0x60, {10, 5}}, {0x80, {-7, 8}}, {0x90, {1, 8}}, {0xA0, {10, 8}},
    };
    MJAutoInterface2<ZANTweenEffect> tween = Tween({Placement(0, 0, 0)});
    Place(tween, rect);
    for (const Case& c : cases)
    {
        ZANEffectTweenSettings settings;
        settings.SetCentreMode(static_cast<ZANEffectTweenSettings::CentreMode>(c.mode));
        // The offset differs in size and sign between the axes, so swapped or ignored coordinates
        // would show. For mode 0x50 the result is (1 + 100, 5 - 40), that is (101, -35).
        settings.SetCentreOffset(MJDrawPoint(100, -40));
        // The settings are passed in, so the loop tries the modes without changing the effect's
        // own record.
        EXPECT_EQ(tween->GetTransformationCentre(settings),
                  MJDrawPoint(c.point.x + 100, c.point.y - 40))
            << "mode " << c.mode;
    }
    tween->CleanUp();
}

TEST_F(ZANTweenEffectTest, TheStageTweensOnlyTowardsAKeyPlacementAndHoldsAfterTheLast)
{
    MJAutoInterface2<ZANPlacement> hidden = Placement(14, 900, 900);
    // A key of the hiding type has a position like the others, placed far off so that any movement
    // towards it would be plain to see.
    hidden->SetType(ZANPlacement::TypeHide);
    MJAutoInterface2<ZANTweenEffect> tween =
        Tween({Placement(2, 0, 0), Placement(6, 400, 800), Placement(10, 400, 800), hidden});
    Place(tween);
    struct Case
    {
        int frame;
        bool shown;
        double x, y;
    };
    // Frame 1 lies before the first key and has no matrix. Frame 3 is a quarter of the way from
    // (0, 0) to (400, 800). At frame 12 a tween towards the hiding key would have reached (650,
    // 850), but the position of the key at frame 10 holds. From frame 14 on, the last key's own
    // position is given, hiding type or not.
    const Case cases[] = {{1, false, 0, 0},     {2, true, 0, 0},      {3, true, 100, 200},
                          {5, true, 300, 600},  {6, true, 400, 800},  {9, true, 400, 800},
                          {12, true, 400, 800}, {14, true, 900, 900}, {40, true, 900, 900}};
    for (const Case& c : cases)
    {
        MJGeometry::MJTransformation2D m;
        // The return value is compared as well, because the matrix has a meaning only when the
        // function says the frame is shown.
        EXPECT_EQ(tween->GetFrameTransformation(c.frame, m), c.shown) << c.frame;
        if (!c.shown)
            continue;
        EXPECT_NEAR(m.Get(0, 2), c.x, 1e-9) << c.frame;
        EXPECT_NEAR(m.Get(1, 2), c.y, 1e-9) << c.frame;
    }
    tween->CleanUp();
}

TEST_F(ZANTweenEffectTest, CommitsSwapTheRecordExactlyUnderUndoWithOneHint)
{
    MJAutoInterface2<ZANTweenEffect> tween = Tween({Placement(0, 0, 0), Placement(4, 0, 0)});
    MJAutoInterface2<ZANObjectInstance> instance = Place(tween);
    // Copied, not referred to, because the effect's record is exchanged below and a reference
    // would follow the change.
    const ZANTweenEffectProperties before = tween->GetProperties();
    ZANTweenEffectProperties after;
    after.SetCentreMode(ZANEffectTweenSettings::CentreBottomRight);
    // 30 and -1010 are no whole numbers of pixels at 20 twips each, so a record that passed
    // through pixels on its way would not compare equal.
    after.SetCentreOffset(MJDrawPoint(30, -1010));
    after.SetRotateMode(Rotate::TweenRotateAnticlockwise);

    CountingCommand command;
    MJAutoPtr2<ZANTweenEffectProperties> holder(new ZANTweenEffectProperties(after));
    tween->SetProperties(holder, &command);
    // The checks on actions and hints come after the commit, with the new record already in place.
    command.Commit();
    // The holder is empty because ownership went to the effect or the command; the caller has
    // nothing left to free.
    EXPECT_FALSE(holder);
    EXPECT_EQ(tween->GetProperties(), after);
    // However many fields differ, the record is swapped as one piece, so one action covers centre,
    // offset and rotate mode together.
    EXPECT_EQ(command.GetTotalActions(), 1u);
    const ZANObjectInstanceUpdateHint* hint = OnlyHint(command);
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->GetType(), ZANObjectInstanceUpdateHint::EffectChanged);
    EXPECT_EQ(hint->GetObjectInstance().Get(), instance.Get());
    EXPECT_EQ(hint->GetFirstValue(), 0);
    EXPECT_EQ(hint->GetSecondValue(), 0);
    // Undo and redo exchange two records. Repeating the pair shows that the exchange can run any
    // number of times and that neither record is used up or altered by the first round.
    for (int round = 0; round < 3; ++round)
    {
        command.Undo();
        EXPECT_EQ(tween->GetProperties(), before);
        command.Do();
        EXPECT_EQ(tween->GetProperties(), after);
    }
    tween->CleanUp();
}

TEST_F(ZANTweenEffectTest, TheRecordTravelsThroughTheProjectFileAndAMissingOneTurnsAboutTheOrigin)
{
    MJOSTestFolder folder;
    const std::string path = folder.Join("tween.zan");
    MJAutoInterface2<ZANTweenEffect> tween = Tween({Placement(3, 40, 60), Placement(9, 80, 20)});
    MJAutoPtr2<ZANTweenEffectProperties> record(new ZANTweenEffectProperties);
    record->SetCentreMode(ZANEffectTweenSettings::CentreTopRight);
    record->SetCentreOffset(MJDrawPoint(-30, 50));
    record->SetRotateMode(Rotate::TweenRotateClockwise);
    // The copy has to be taken before SetProperties empties the holder; it is the value that the
    // file must give back.
    const ZANTweenEffectProperties stored = *record;
    tween->SetProperties(record, nullptr);

    struct Case
    {
        const char* name;
        bool with_record;
        ZANTweenEffectProperties expected;
    };
    // What a file without the settings folder must produce: the default values, except that the
    // centre point is the object's origin and not a point of its bounds.
    ZANTweenEffectProperties origin;
    origin.SetCentreMode(ZANEffectTweenSettings::CentreOrigin);
    // Both cases use the same effect and path, so the second one overwrites the file of the first.
    const Case cases[] = {{"whole", true, stored}, {"no settings folder", false, origin}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        {
            ZANStructuredFile file(nullptr);
            ASSERT_TRUE(file.OpenWrite(path.c_str(), nullptr));
            if (c.with_record)
            {
                tween->WriteEffect(&file);
            }
            else
            {
                // Writes the effect's folder by hand with the placements alone. The folder is
                // closed by its destructor at the end of this block, which has to happen before
                // the file is closed.
                ZANStructuredFolder effect(file, 0);
                tween->WritePlacements(&file);
            }
            file.Close();
        }
        // Reading goes into a new effect, so that nothing left over from the written one can make
        // the comparison succeed.
        MJAutoInterface2<ZANTweenEffect> read(new ZANTweenEffect);
        ZANStructuredFile file(nullptr);
        ASSERT_TRUE(file.OpenRead(path.c_str(), nullptr));
        read->ReadEffect(&file);
        file.Close();
        EXPECT_EQ(read->GetProperties(), c.expected);
        // The placements must survive in both cases: a missing settings folder may cost the
        // settings but not the keys.
        ASSERT_EQ(read->GetTotalPlacements(), 2);
        EXPECT_EQ(read->GetPlacement(1)->GetFrameIndex(), 9);
        read->CleanUp();
    }
    tween->CleanUp();
}

// The panel in a window of the headless desktop, told of changes.
class ZANTweenPanelTest : public ZANTweenEffectTest, public ZANEffectEditControlOwner
{
protected:
    // Counts finished changes, such as a click on a check box. Typing is counted by the other
    // callback, and the tests rely on the two staying apart.
    void EffectChanged(ZANEffectEditControl*) override { ++m_changed; }
    void EffectChanging(ZANEffectEditControl*) override { ++m_changing; }

    void SetUp() override
    {
        // The application has to exist before the parent window is made, and the window before a
        // panel is created inside it.
        ZANTweenEffectTest::SetUp();
        m_parent.CreateEx(0, ClassName, "", MJWS::Popup | MJWS::Visible, MJDrawRect(0, 0, 600, 400),
                          nullptr, 0);
    }
    void TearDown() override
    {
        // The panel goes first, while its parent window still exists, then the window, and last
        // the application that both depend on.
        m_panel.Reset(nullptr);
        m_parent.DestroyWindow();
        ZANTweenEffectTest::TearDown();
    }
    ZANTweenEffectControl* Open(ZANTweenEffect& effect)
    {
        // CreateEditControl returns true when it put a new panel in the holder, and that panel
        // still needs its window. When it kept the present one, the window is there already and
        // creating it again would be wrong.
        if (effect.CreateEditControl(m_panel))
        {
            EXPECT_TRUE(m_panel->Create(MJDrawRect(0, 0, 500, 300), &m_parent, this));
        }
        // A kept panel still shows the values of the effect it served before, so the controls are
        // filled again in either case.
        m_panel->UpdateFromEffect();
        return dynamic_cast<ZANTweenEffectControl*>(m_panel.Get());
    }
    MJIntegerEditBox* Box(unsigned id)
    {
        // Gives null if the control with this identifier is not an integer box. The Curve's turns
        // box shows a fraction, so its test reads it as window text instead.
        return dynamic_cast<MJIntegerEditBox*>(m_panel->GetWnd()->GetDlgItem(id));
    }

    MJWnd m_parent;
    // One holder serves successive effects: passing it to CreateEditControl is how a panel gets
    // reused, replaced or removed.
    MJAutoPtr2<ZANEffectEditControl> m_panel;
    int m_changed = 0;
    int m_changing = 0;
};

TEST_F(ZANTweenPanelTest, ThePanelShowsPixelsAndKeepsTwipsThatWereNotTouched)
{
    MJAutoInterface2<ZANTweenEffect> tween = Tween({Placement(0, 0, 0), Placement(4, 0, 0)});
    Place(tween);
    MJAutoPtr2<ZANTweenEffectProperties> record(new ZANTweenEffectProperties);
    // Neither value is a whole number of pixels: 30 twips are 1.5 pixels and -1010 are -50.5. The
    // boxes cut these to 1 and -50, which written back would be 20 and -1000.
    record->SetCentreOffset(MJDrawPoint(30, -1010));
    const ZANTweenEffectProperties stored = *record;
    tween->SetProperties(record, nullptr);

    ZANTweenEffectControl* panel = Open(*tween);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Box(ZANTweenEffectControl::ms_offset_x_id)->GetValue(), 1);
    EXPECT_EQ(Box(ZANTweenEffectControl::ms_offset_y_id)->GetValue(), -50);
    EXPECT_EQ(m_changed + m_changing, 0) << "showing the effect is no change of the user's";

    // Untouched: the stored twips stay, and so nothing changed and the
    // command holds nothing.
    CountingCommand untouched;
    // Applying without an edit has to compare against what was shown and keep the stored twips, or
    // opening and closing the panel would move the centre point and leave an undo step.
    panel->ApplyToEffect(&untouched);
    untouched.Commit();
    EXPECT_EQ(untouched.GetTotalActions(), 0u);
    EXPECT_EQ(OnlyHint(untouched), nullptr);
    EXPECT_EQ(tween->GetProperties(), stored);

    // A typed value is pixels; typing is a change in progress, never a commit.
    Box(ZANTweenEffectControl::ms_offset_x_id)->SetWindowText("7");
    EXPECT_GT(m_changing, 0);
    EXPECT_EQ(m_changed, 0);
    EXPECT_EQ(tween->GetProperties(), stored);

    // A preview copy carries it, and records nothing on the edited effect.
    MJAutoInterface2<ZANEffect> preview = panel->CreatePreviewEffect();
    auto* copy = dynamic_cast<ZANTweenEffect*>(preview.Get());
    ASSERT_NE(copy, nullptr);
    // The typed 7 becomes 140 twips, while the offset's other coordinate was not touched and keeps
    // its -1010, not the -1000 that its box suggests.
    EXPECT_EQ(copy->GetProperties().GetCentreOffset(), MJDrawPoint(140, -1010));
    EXPECT_EQ(copy->GetTotalPlacements(), 2);
    EXPECT_EQ(tween->GetProperties(), stored);
    preview->CleanUp();

    CountingCommand typed;
    panel->ApplyToEffect(&typed);
    typed.Commit();
    EXPECT_EQ(tween->GetProperties().GetCentreOffset(), MJDrawPoint(140, -1010));
    // One undo brings back the stored record to the twip, including the 30 that the box could
    // never show.
    typed.Undo();
    EXPECT_EQ(tween->GetProperties(), stored);
    tween->CleanUp();
}

// The holder goes from one effect to the next. The return value says whether a new panel was made,
// and the pointer says whether the old one stayed. No window is needed for this.
TEST_F(ZANTweenPanelTest, APanelIsKeptForATweenAndReplacedForAnotherType)
{
    MJAutoInterface2<ZANTweenEffect> first = Tween({Placement(0, 0, 0)});
    MJAutoInterface2<ZANTweenEffect> second = Tween({Placement(0, 0, 0)});
    EXPECT_TRUE(first->CreateEditControl(m_panel));
    ZANEffectEditControl* made = m_panel.Get();
    // The second tween is of the same type, so the panel object stays and is turned to the new
    // effect, which the check on GetEffect confirms.
    EXPECT_FALSE(second->CreateEditControl(m_panel));
    EXPECT_EQ(m_panel.Get(), made);
    EXPECT_EQ(dynamic_cast<ZANTweenEffectControl*>(made)->GetEffect(), second.Get());

    // The core's Hold has no panel: the holder is emptied.
    MJAutoInterface2<ZANEffect> hold(new ZANHoldEffect);
    EXPECT_FALSE(hold->CreateEditControl(m_panel));
    EXPECT_FALSE(m_panel);
    // With the holder empty again, the same effect that was served at the start gets a new panel.
    EXPECT_TRUE(first->CreateEditControl(m_panel));
    EXPECT_NE(dynamic_cast<ZANTweenEffectControl*>(m_panel.Get()), nullptr);
    first->CleanUp();
    second->CleanUp();
}

// Two key placements at frames 10 and 14 (0-based) of a square: four tween
// frames, then B with its colour, then nothing.
class ZANTweenPublishTest : public ZANPublishTest
{
};

// Frames 11 to 15 of the movie carry the tween. The half alpha of the last key appears as 128 of
// 256, and not before that key: the frames in between send positions alone.
TEST_F(ZANTweenPublishTest, KeyPlacementsPublishTheTweenThenTheLastKeyWithItsColour)
{
    ZANTimeline* timeline = Scene(0, 18);
    MJAutoInterface2<ZANPlacement> b = Placement(14, 400, 800);
    // Halves the alpha and leaves red, green and blue alone.
    b->GetColourTransformation().SetScale(1.0, 1.0, 1.0, 0.5);
    MJAutoInterface2<ZANTweenEffect> tween = Tween({Placement(10, 0, 0), b});
    // The keys at frames 10 and 14 span five frames with both ends counted, so the effect ends on
    // its last key.
    tween->SetEffectLength(5, nullptr);
    // A still segment after it writes nothing.
    MJAutoInterface2<ZANTweenEffect> still =
        Tween({Placement(0, 100, 100), Placement(4, 100, 100)});
    Instance(timeline, Object("Square"), {MJAutoInterface2<ZANEffect>(tween)});
    Instance(timeline, Object("Still"), {MJAutoInterface2<ZANEffect>(still)});
    ASSERT_TRUE(PublishTo(Path("tween.swf"))) << ReportText();

    const Lines movie = ReadMovie(Path("tween.swf"));
    // The first number follows the order of the instances, the character number the order of
    // appearance: the still square is the second instance but shows first and so is character 1.
    // Its two keys are equal, and after it is placed it writes nothing more.
    const Lines expected = {"new 2 char 1 at 100,100",
                            "",
                            "",
                            "",
                            "",
                            "",
                            "",
                            "",
                            "",
                            "",
                            "new 1 char 2",
                            "move 1 at 100,200",
                            "move 1 at 200,400",
                            "move 1 at 300,600",
                            "move 1 at 400,800 colour 256,256,256,128+0,0,0,0",
                            "",
                            ""};
    // The movie counts frames from 1 and the vector from 0. An empty line means that a frame
    // changes nothing; what was placed before stays on the stage.
    for (int frame = 1; frame <= 17; ++frame)
        EXPECT_EQ(Frame(movie, frame), expected[static_cast<std::size_t>(frame - 1)])
            << "frame " << frame;
}

TEST_F(ZANTweenPublishTest, ANamedInstanceHiddenBeforeTheTweenIsShownAgain)
{
    ZANTimeline* timeline = Scene(0, 4);
    // Places the object in the first frame of the sequence and hides it in the second, just ahead
    // of the tween's first key at frame 2.
    auto hide = [](ZANScriptedTestEffect& effect, ZANPublishContext& context,
                   MJFlash::MJSWFSequence* sequence, ZANObjectInstancePublishInfo* info)
    {
        // Passes null for two of the arguments, so the object is placed without a matrix or
        // colours of its own and the tween's output is not mixed with them.
        effect.PlaceObject(context, sequence->GetFrame(0), info, nullptr, nullptr, false);
        effect.HideObject(context, sequence->GetFrame(1), info);
    };
    MJAutoInterface2<ZANEffect> hider(new ZANScriptedTestEffect(2, 0, 0, hide));
    // The hider covers the first two frames and the tween takes over at the next one, so the two
    // effects follow each other on one instance without overlapping.
    MJAutoInterface2<ZANTweenEffect> tween = Tween({Placement(2, 0, 0), Placement(3, 20, 0)});
    // A handler makes the instance a button, which keeps its name.
    AddHandler(
        Instance(timeline, Object("Box"), {hider, MJAutoInterface2<ZANEffect>(tween)}, "Named"), 0,
        "in");
    ASSERT_TRUE(PublishTo(Path("shown.swf"))) << ReportText();

    const Lines movie = ReadMovie(Path("shown.swf"));
    // The named instance is hidden by multiplying its four channels by 0 and not by removing it,
    // so it keeps its place and its name. Whatever comes next has to send a colour again to make
    // it visible.
    EXPECT_EQ(Frame(movie, 2), "move 1 colour 0,0,0,0+0,0,0,0");
    // The tween sends no colour transformation until its last key: the
    // instance is made visible all the same.
    EXPECT_EQ(Frame(movie, 3), "move 1 colour 256,256,256,256+0,0,0,0");
    EXPECT_EQ(Frame(movie, 4), "move 1 at 20,0");
}

// A key placement scaled to nothing tweens from a point; one whose values are
// not numbers (a damaged file) is never written, on the stage or in the movie.
TEST_F(ZANTweenPublishTest, ASingularOrBrokenKeyPlacementWritesNoNaN)
{
    ZANTimeline* timeline = Scene(0, 10);
    MJAutoInterface2<ZANPlacement> flat = Placement(0, 0, 0);
    // A matrix with scale 0 has no inverse, and a division by its scale would give infinity or
    // NaN. The tween has to start from it all the same.
    flat->GetTransformation().SetScale(MJGeometry::MJPoint2D(0, 0));
    MJAutoInterface2<ZANTweenEffect> shrunk = Tween({flat, Placement(4, 400, 0)});
    shrunk->SetEffectLength(5, nullptr);

    MJAutoInterface2<ZANPlacement> broken = Placement(4, 0, 0);
    // NaN spreads through any sum it enters, so a tween towards this key would spoil the frames
    // between as well, unless the key is left out.
    broken->GetTransformation().SetTranslation(
        MJGeometry::MJPoint2D(std::numeric_limits<double>::quiet_NaN(), 0));
    MJAutoInterface2<ZANTweenEffect> damaged = Tween({Placement(0, 0, 0), broken});
    damaged->SetEffectLength(5, nullptr);

    Instance(timeline, Object("Flat"), {MJAutoInterface2<ZANEffect>(shrunk)});
    Instance(timeline, Object("Damaged"), {MJAutoInterface2<ZANEffect>(damaged)});
    for (int frame = 0; frame < 5; ++frame)
    {
        MJGeometry::MJTransformation2D m;
        // A frame without a matrix has nothing to check; where one is given, its six values have
        // to be finite.
        if (!shrunk->GetFrameTransformation(frame, m))
            continue;
        for (int row = 0; row < 2; ++row)
        {
            for (int column = 0; column < 3; ++column)
            {
                EXPECT_TRUE(std::isfinite(m.Get(row, column))) << frame;
            }
        }
    }
    // The damaged key must not stop the publishing either: the movie is still written, and its
    // lines are searched below.
    ASSERT_TRUE(PublishTo(Path("broken.swf"))) << ReportText();

    const Lines movie = ReadMovie(Path("broken.swf"));
    for (int frame = 1; frame <= 5; ++frame)
    {
        // The movie's values are compared as text, where a value that is no number would appear as
        // "nan" and an infinite one as "inf".
        const std::string line = Frame(movie, frame);
        EXPECT_EQ(line.find("nan"), std::string::npos) << frame << ": " << line;
        EXPECT_EQ(line.find("inf"), std::string::npos) << frame << ": " << line;
    }
    // The shrunk square grows from its point to full size at frame 5.
    EXPECT_NE(Frame(movie, 5).find("at 400,0"), std::string::npos) << Frame(movie, 5);
}

// Two key placements at frames 0 and 10; the object's centre (its origin)
// at frame 5 and on both keys.
TEST_F(ZANTweenEffectTest, TheCurveBulgesToTheSideItsOrientationNames)
{
    using Path = ZANTweenPathEffect;
    struct Case
    {
        const char* name;
        int orientation;
        double ax, ay, bx, by;
        double x, y; // at frame 5
    };
    // The default height is 1000 twips, so halfway the centre lies 1000 beside the straight line.
    // Up and Down keep to their side of the page whichever way the object moves; Left and Right
    // are seen by the traveller. Moving down the page, the traveller's right is towards smaller x,
    // hence -1000.
    const Case cases[] = {
        {"up the page", Path::OrientationUp, 0, 0, 4000, 0, 2000, -1000},
        {"down the page", Path::OrientationDown, 0, 0, 4000, 0, 2000, 1000},
        {"up, right to left", Path::OrientationUp, 4000, 0, 0, 0, 2000, -1000},
        {"down, right to left", Path::OrientationDown, 4000, 0, 0, 0, 2000, 1000},
        {"left of path", Path::OrientationLeft, 0, 0, 4000, 0, 2000, -1000},
        {"right of path", Path::OrientationRight, 0, 0, 4000, 0, 2000, 1000},
        // Straight down the page: the right of the traveller either way.
        {"vertical, up", Path::OrientationUp, 0, 0, 0, 4000, -1000, 2000},
        {"vertical, down", Path::OrientationDown, 0, 0, 0, 4000, -1000, 2000},
        // No segment: straight up the page and back.
        {"one place", Path::OrientationDown, 1000, 1000, 1000, 1000, 1000, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MJAutoInterface2<ZANTweenCurveEffect> curve =
            TweenOf<ZANTweenCurveEffect>({Placement(0, c.ax, c.ay), Placement(10, c.bx, c.by)});
        Place(curve);
        Change(*curve, [&](ZANTweenCurveEffectProperties& p) { p.m_orientation = c.orientation; });
        const MJGeometry::MJTransformation2D middle = At(*curve, 5);
        EXPECT_NEAR(middle.Get(0, 2), c.x, 1e-9);
        EXPECT_NEAR(middle.Get(1, 2), c.y, 1e-9);
        // The arc must meet both keys exactly. A bulge that did not vanish at the ends would make
        // the object jump from segment to segment.
        EXPECT_NEAR(At(*curve, 0).Get(0, 2), c.ax, 1e-9);
        EXPECT_NEAR(At(*curve, 0).Get(1, 2), c.ay, 1e-9);
        EXPECT_NEAR(At(*curve, 10).Get(0, 2), c.bx, 1e-9);
        EXPECT_NEAR(At(*curve, 10).Get(1, 2), c.by, 1e-9);
        MJGeometry::MJTransformation2D before;
        // The first key is at frame 0, so -1 is the nearest frame that lies before the tween.
        EXPECT_FALSE(curve->GetFrameTransformation(-1, before));
        curve->CleanUp();
    }
}

// Keys at frames 0 and 8 along a level path: the extra turn at frame f is
// SpinTurns * f / 8 of a whole turn, and starts again on the next key.
TEST_F(ZANTweenEffectTest, TheCurveSpinsItsTurnsOverEachSegmentAboutTheCentrePoint)
{
    using Path = ZANTweenPathEffect;
    struct Case
    {
        int orientation;
        double turns;
        int frame;
        double degrees;
    };
    // One turn at frame 2 of 8 is a quarter, 90 degrees, and the right-hand orientation reverses
    // its sign. Half a turn at frame 7 is 0.5 * 7 / 8 of 360, or 157.5. Frame 8 begins the next
    // segment at 0, and frame 10 is two frames into it, at 45 again.
    const Case cases[] = {
        {Path::OrientationUp, 1.0, 2, 90},     {Path::OrientationUp, -1.0, 2, -90},
        {Path::OrientationRight, 1.0, 2, -90}, {Path::OrientationRight, -1.0, 2, 90},
        {Path::OrientationUp, 0.5, 2, 45},     {Path::OrientationUp, 0.5, 7, 157.5},
        {Path::OrientationUp, 0.5, 8, 0},      {Path::OrientationUp, 0.5, 10, 45},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("turns " + std::to_string(c.turns) + " frame " + std::to_string(c.frame));
        MJAutoInterface2<ZANTweenCurveEffect> curve = TweenOf<ZANTweenCurveEffect>(
            {Placement(0, 0, 0), Placement(8, 4000, 0), Placement(16, 8000, 0)});
        Place(curve);
        Change(*curve,
               [&](ZANTweenCurveEffectProperties& p)
               {
                   p.m_orientation = c.orientation;
                   p.m_spin = true;
                   p.m_spinTurns = c.turns;
                   // The corner is used because a spin about the object's middle, the default,
                   // would leave the translation alone and could not show whether the centre point
                   // was respected.
                   p.m_settings.SetCentreMode(ZANEffectTweenSettings::CentreTopLeft);
               });
        // Taken by value before the spin is switched off, so it can be compared with the matrix of
        // the changed effect.
        const MJGeometry::MJTransformation2D spun = At(*curve, c.frame);
        EXPECT_NEAR(Degrees(spun), c.degrees, 1e-6);
        // The spin turns about the centre point: it lies where the curve
        // without spin puts it.
        Change(*curve, [](ZANTweenCurveEffectProperties& p) { p.m_spin = false; });
        // The top left corner of the default square, in the object's own coordinates. Both
        // matrices have to send it to the same place.
        const MJGeometry::MJPoint2D corner(-200, -200);
        EXPECT_NEAR(spun.Transform(corner).x, At(*curve, c.frame).Transform(corner).x, 1e-9);
        EXPECT_NEAR(spun.Transform(corner).y, At(*curve, c.frame).Transform(corner).y, 1e-9);
        curve->CleanUp();
    }
}

// A square 2000 twips wide about its centre: a roll radius of 1000 twips.
TEST_F(ZANTweenEffectTest, TheRollTurnsByTheDistanceOverItsRadius)
{
    using Path = ZANTweenPathEffect;
    const MJDrawRect square(-1000, -1000, 1000, 1000);
    // Distance over radius is the angle in radians: 6.283, just under the 6.28319 of a whole turn.
    // That is about 359.99 degrees.
    const double full = 6283.0 / 1000 * 180 / Pi; // degrees of a whole path
    struct Case
    {
        const char* name;
        int orientation;
        double from, to; // along the level
        int frame;
        double degrees;
    };
    // The sign depends on the side and the direction together: Down turns backwards when moving
    // right and forwards when moving left. On the key the turn reads as full - 360, about -0.01,
    // since Degrees stays within half a turn. Two keys at one place give no distance and so no
    // turn.
    const Case cases[] = {
        // A fifth of the way: a fifth of the turn, clockwise on the left side.
        {"up, moving right", Path::OrientationUp, 0, 6283, 2, full / 5},
        {"right of path", Path::OrientationRight, 0, 6283, 2, -full / 5},
        {"down, moving right", Path::OrientationDown, 0, 6283, 2, -full / 5},
        {"down, moving left", Path::OrientationDown, 6283, 0, 2, full / 5},
        // About one whole turn by the second key, and kept after it.
        {"up, on the key", Path::OrientationUp, 0, 6283, 10, full - 360},
        {"up, after the key", Path::OrientationUp, 0, 6283, 14, full - 360},
        {"one place", Path::OrientationUp, 500, 500, 5, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MJAutoInterface2<ZANTweenRollEffect> roll =
            TweenOf<ZANTweenRollEffect>({Placement(0, c.from, 0), Placement(10, c.to, 0)});
        Place(roll, square);
        Change(*roll, [&](ZANTweenRollEffectProperties& p) { p.m_orientation = c.orientation; });
        // The radius comes from the rectangle passed to Place, so the effect must be on its object
        // before this is asked.
        EXPECT_DOUBLE_EQ(roll->GetRollRadius(), 1000);
        EXPECT_NEAR(Degrees(At(*roll, c.frame)), c.degrees, 1e-6);
        roll->CleanUp();
    }
}

TEST_F(ZANTweenEffectTest, TheRollCarriesItsDistanceFromSegmentToSegment)
{
    using Path = ZANTweenPathEffect;
    const MJDrawRect square(-1000, -1000, 1000, 1000);
    const double degrees = 180 / Pi;
    struct Case
    {
        int orientation;
        int frame;
        double radians;
    };
    // There (3000 twips right) and back: "Up the page" rolls back as it
    // returns, "Left of path" keeps rolling clockwise.
    const Case cases[] = {
        {Path::OrientationUp, 5, 3.0},   {Path::OrientationUp, 7, 1.8},
        {Path::OrientationUp, 10, 0.0},  {Path::OrientationUp, 12, 0.0},
        {Path::OrientationLeft, 7, 4.2}, {Path::OrientationLeft, 10, 6.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("orientation " + std::to_string(c.orientation) + " frame " +
                     std::to_string(c.frame));
        MJAutoInterface2<ZANTweenRollEffect> roll = TweenOf<ZANTweenRollEffect>(
            {Placement(0, 0, 0), Placement(5, 3000, 0), Placement(10, 0, 0)});
        Place(roll, square);
        Change(*roll, [&](ZANTweenRollEffectProperties& p) { p.m_orientation = c.orientation; });
        // Brings the angle into the range that Degrees returns: 4.2 radians are more than half a
        // turn and become 4.2 - 6.283, about -119 degrees.
        const double expected = std::remainder(c.radians, 2 * Pi) * degrees;
        EXPECT_NEAR(Degrees(At(*roll, c.frame)), expected, 1e-6);
        // The square's centre travels the straight line.
        const double x = c.frame <= 5 ? 600.0 * c.frame : 600.0 * std::max(0, 10 - c.frame);
        EXPECT_NEAR(At(*roll, c.frame).Get(0, 2), x, 1e-9);
        roll->CleanUp();
    }

    // A centre far outside the square rolls more slowly: (3000, 0) lies
    // 4000 twips from the square's left side.
    MJAutoInterface2<ZANTweenRollEffect> far =
        TweenOf<ZANTweenRollEffect>({Placement(0, 0, 0), Placement(10, 6283, 0)});
    Place(far, square);
    Change(*far, [](ZANTweenRollEffectProperties& p)
           { p.m_settings.SetCentreOffset(MJDrawPoint(3000, 0)); });
    EXPECT_DOUBLE_EQ(far->GetRollRadius(), 4000);
    // A fifth of 6283 twips over a radius of 4000 is 0.314 radians, about 18 degrees, against 72
    // for the same path with the centre in the middle of the square.
    EXPECT_NEAR(Degrees(At(*far, 2)), 6283 * 0.2 / 4000 * degrees, 1e-6);
    far->CleanUp();
}

// The properties folder of each path tween: written whole and read back;
// reserved values written as 0 and false and passed over when read; values
// that fail give the whole record its defaults; the tween settings missing
// alone turn about the origin.
TEST_F(ZANTweenEffectTest, ThePathTweensRecordsTravelThroughTheProjectFile)
{
    MJOSTestFolder folder;
    const std::string path = folder.Join("path.zan");
    using Write = std::function<void(ZANStructuredFile&)>;
    // The effect's folder: two placements, then what the case writes.
    const auto store = [&](const Write& properties)
    {
        ZANStructuredFile file(nullptr);
        // An assertion inside a lambda leaves the lambda alone and not the test, so after a
        // failure here the later checks fail as well.
        ASSERT_TRUE(file.OpenWrite(path.c_str(), nullptr));
        {
            ZANStructuredFolder effect(file, 0);
            // Placements are written in one format by the different tweens, so a Normal tween can
            // supply them for a folder that a Curve or a Roll will read.
            MJAutoInterface2<ZANTweenEffect> placements =
                Tween({Placement(0, 0, 0), Placement(6, 100, 0)});
            placements->WritePlacements(&file);
            placements->CleanUp();
            // The properties have to follow the placements inside the same folder, in the order in
            // which the effects read them.
            properties(file);
        }
        file.Close();
    };
    const auto load = [&](ZANEffect& effect)
    {
        ZANStructuredFile file(nullptr);
        ASSERT_TRUE(file.OpenRead(path.c_str(), nullptr));
        effect.ReadEffect(&file);
        file.Close();
        // The placements come before the properties and must be read whole, however little of the
        // properties follows them.
        EXPECT_EQ(effect.GetTotalPlacements(), 2);
    };
    ZANEffectTweenSettings settings;
    settings.SetCentreMode(ZANEffectTweenSettings::CentreBottomLeft);
    settings.SetCentreOffset(MJDrawPoint(30, -1010));
    settings.SetRotateMode(Rotate::TweenRotateAnticlockwise);
    ZANEffectTweenSettings origin;
    origin.SetCentreMode(ZANEffectTweenSettings::CentreOrigin);

    // The Curve written by the effect: the reserved values first.
    ZANTweenCurveEffectProperties curve;
    curve.m_orientation = ZANTweenPathEffect::OrientationRight;
    // The height is no whole number of pixels, and the turns have more decimals than the panel
    // shows, so a loss of precision on the way through the file would be noticed.
    curve.m_height = -1010;
    curve.m_spin = true;
    curve.m_spinTurns = -2.345;
    curve.m_settings = settings;
    {
        MJAutoInterface2<ZANTweenCurveEffect> written =
            TweenOf<ZANTweenCurveEffect>({Placement(0, 0, 0), Placement(6, 100, 0)});
        Change(*written, [&](ZANTweenCurveEffectProperties& p) { p = curve; });
        ZANStructuredFile file(nullptr);
        ASSERT_TRUE(file.OpenWrite(path.c_str(), nullptr));
        written->WriteEffect(&file);
        file.Close();
        written->CleanUp();
    }
    {
        // Reads the file by hand in the order of writing: the effect's folder, the placements,
        // then the properties folder, whose first two values are the reserved ones.
        ZANStructuredFile file(nullptr);
        ASSERT_TRUE(file.OpenRead(path.c_str(), nullptr));
        ZANStructuredFolder effect(file, 0);
        MJAutoInterface2<ZANTweenEffect> placements(new ZANTweenEffect);
        placements->ReadPlacements(&file);
        ZANStructuredFolder properties(file, 0);
        // Both variables start with values that differ from the expected ones, so a read that left
        // them untouched would not pass for a 0 and a false.
        int reserved = -1;
        bool flag = true;
        file.ReadInt(reserved);
        file.ReadBool(flag);
        EXPECT_EQ(reserved, 0);
        EXPECT_FALSE(flag);
        placements->CleanUp();
    }
    MJAutoInterface2<ZANTweenCurveEffect> read(new ZANTweenCurveEffect);
    load(*read);
    EXPECT_EQ(read->GetProperties(), curve);

    struct CurveCase
    {
        const char* name;
        Write write;
        ZANTweenCurveEffectProperties expected;
    };
    // Missing tween settings affect the settings alone: orientation, height, spin and turns stay
    // as read, and the centre point falls back to the object's origin.
    ZANTweenCurveEffectProperties withoutSettings = curve;
    withoutSettings.m_settings = origin;
    // The rule under test is where the data ends. If it ends before the four values are complete,
    // the whole record takes its defaults, even an orientation that could be read. If it ends
    // after them, they are kept.
    const CurveCase curveCases[] = {
        {"reserved values passed over",
         [&](ZANStructuredFile& file)
         {
             // The case opens the properties folder itself, and its destructor closes it before
             // the effect's folder is closed in turn.
             ZANStructuredFolder properties(file, 0);
             // Reserved values other than 0 and false must be accepted and ignored; if they were
             // taken for the orientation, the values after them would shift as well.
             file.WriteInt(7);
             file.WriteBool(true);
             file.WriteInt(curve.m_orientation);
             file.WriteInt(curve.m_height);
             file.WriteBool(curve.m_spin);
             file.WriteDouble(curve.m_spinTurns);
             curve.m_settings.Write(&file);
         },
         curve},
        {"no tween settings",
         [&](ZANStructuredFile& file)
         {
             ZANStructuredFolder properties(file, 0);
             file.WriteInt(0);
             file.WriteBool(false);
             file.WriteInt(curve.m_orientation);
             file.WriteInt(curve.m_height);
             file.WriteBool(curve.m_spin);
             file.WriteDouble(curve.m_spinTurns);
         },
         withoutSettings},
        {"values cut short",
         [&](ZANStructuredFile& file)
         {
             ZANStructuredFolder properties(file, 0);
             file.WriteInt(0);
             file.WriteBool(false);
             file.WriteInt(curve.m_orientation);
         },
         ZANTweenCurveEffectProperties()},
        {"no properties folder", [](ZANStructuredFile&) {}, ZANTweenCurveEffectProperties()},
    };
    for (const CurveCase& c : curveCases)
    {
        SCOPED_TRACE(c.name);
        store(c.write);
        MJAutoInterface2<ZANTweenCurveEffect> effect(new ZANTweenCurveEffect);
        load(*effect);
        EXPECT_EQ(effect->GetProperties(), c.expected);
        // Repeats two fields on their own, so that a failure names the value that went wrong and
        // does not rest on the comparison of whole records.
        EXPECT_EQ(effect->GetProperties().m_orientation, c.expected.m_orientation);
        EXPECT_EQ(effect->GetProperties().m_settings.GetCentreMode(),
                  c.expected.m_settings.GetCentreMode());
        effect->CleanUp();
    }
    // A new record turns about the middle of the bounds, while a file without settings turns about
    // the origin. The two defaults differ on purpose of the format, and a change to one must not
    // carry over to the other.
    EXPECT_EQ(ZANTweenCurveEffectProperties().m_settings.GetCentreMode(),
              ZANEffectTweenSettings::CentreCentre);
    EXPECT_EQ(ZANTweenCurveEffectProperties().m_orientation, ZANTweenPathEffect::OrientationUp);

    // The Roll: its orientation, then the settings.
    ZANTweenRollEffectProperties roll;
    roll.m_orientation = ZANTweenPathEffect::OrientationLeft;
    roll.m_settings = settings;
    ZANTweenRollEffectProperties rollWithoutSettings = roll;
    rollWithoutSettings.m_settings = origin;
    struct RollCase
    {
        const char* name;
        Write write;
        ZANTweenRollEffectProperties expected;
    };
    // The Roll has no reserved values: its orientation comes first in the folder. With the
    // orientation absent the whole record takes its defaults, and with the settings alone absent
    // they turn about the origin.
    const RollCase rollCases[] = {
        {"whole", [&](ZANStructuredFile& file) { roll.Write(&file); }, roll},
        {"no tween settings",
         [&](ZANStructuredFile& file)
         {
             ZANStructuredFolder properties(file, 0);
             file.WriteInt(roll.m_orientation);
         },
         rollWithoutSettings},
        {"no orientation", [](ZANStructuredFile& file) { ZANStructuredFolder properties(file, 0); },
         ZANTweenRollEffectProperties()},
    };
    for (const RollCase& c : rollCases)
    {
        SCOPED_TRACE(c.name);
        store(c.write);
        MJAutoInterface2<ZANTweenRollEffect> effect(new ZANTweenRollEffect);
        load(*effect);
        EXPECT_EQ(effect->GetProperties(), c.expected);
        effect->CleanUp();
    }
    read->CleanUp();
}

TEST_F(ZANTweenPanelTest, TheCurvePanelKeepsStoredValuesItDidNotTouchAndSpinsOnlyWhenTicked)
{
    MJAutoInterface2<ZANTweenCurveEffect> curve =
        TweenOf<ZANTweenCurveEffect>({Placement(0, 0, 0), Placement(4, 0, 0)});
    Place(curve);
    Change(*curve,
           [](ZANTweenCurveEffectProperties& p)
           {
               p.m_orientation = ZANTweenPathEffect::OrientationLeft;
               // 1010 twips are 50.5 pixels and 1.234 turns have one decimal more than the box
               // displays, so both boxes show something other than what is stored.
               p.m_height = 1010;
               p.m_spinTurns = 1.234;
               p.m_settings.SetCentreOffset(MJDrawPoint(30, 0));
           });
    const ZANTweenCurveEffectProperties stored = curve->GetProperties();
    ASSERT_TRUE(curve->CreateEditControl(m_panel));
    // Creating the window is enough to fill the controls; the values are checked below without a
    // further call to UpdateFromEffect.
    ASSERT_TRUE(m_panel->Create(MJDrawRect(0, 0, 500, 300), &m_parent, this));
    MJWnd& page = *m_panel->GetWnd();
    using Panel = ZANTweenCurveEffectControl;
    EXPECT_EQ(Box(Panel::ms_height_id)->GetValue(), 50);
    EXPECT_EQ(page.GetDlgItem(Panel::ms_turns_id)->GetWindowText(), "1.23");
    EXPECT_EQ(page.GetDlgItem(Panel::ms_orientation_id)->GetWindowText(), "Left of path");
    // The spin is off in the stored record, so the number of turns is shown but cannot be edited.
    EXPECT_FALSE(page.GetDlgItem(Panel::ms_turns_id)->IsWindowEnabled());
    EXPECT_EQ(m_changed + m_changing, 0);

    CountingCommand untouched;
    m_panel->ApplyToEffect(&untouched);
    untouched.Commit();
    // Although the boxes show 50 and 1.23, applying them untouched has to leave 1010 and 1.234 in
    // the record.
    EXPECT_EQ(curve->GetProperties(), stored);

    // "Spin object" clicked: a change, and the turns box opens.
    page.GetDlgItem(Panel::ms_spin_id)->SendMessage(MJBM::Click);
    EXPECT_EQ(m_changed, 1);
    EXPECT_TRUE(page.GetDlgItem(Panel::ms_turns_id)->IsWindowEnabled());
    Box(Panel::ms_height_id)->SetWindowText("60");
    page.GetDlgItem(Panel::ms_turns_id)->SetWindowText("-0.5");
    page.GetDlgItem(Panel::ms_orientation_id)->SendMessage(MJCB::SetCurSel, 3); // "Right of path"
    CountingCommand typed;
    m_panel->ApplyToEffect(&typed);
    typed.Commit();
    // A reference to the effect's record, used for the checks that follow at once; the next commit
    // puts another record in place.
    const ZANTweenCurveEffectProperties& applied = curve->GetProperties();
    // 60 pixels at 20 twips each.
    EXPECT_EQ(applied.m_height, 1200);
    EXPECT_TRUE(applied.m_spin);
    EXPECT_DOUBLE_EQ(applied.m_spinTurns, -0.5);
    EXPECT_EQ(applied.m_orientation, ZANTweenPathEffect::OrientationRight);
    // The centre offset of 30 twips was not edited and must not be rounded to a pixel by an edit
    // elsewhere in the panel.
    EXPECT_EQ(applied.m_settings, stored.m_settings);
    // Back to what was first shown: typed values, not the stored twips.
    Box(Panel::ms_height_id)->SetWindowText("50");
    CountingCommand back;
    m_panel->ApplyToEffect(&back);
    back.Commit();
    // Typing the number that the panel showed at first gives 50 * 20 = 1000 and not the old 1010:
    // the stored twips are kept for an untouched box, not for a matching number.
    EXPECT_EQ(curve->GetProperties().m_height, 1000);
    // The commands are undone last first, since the later one holds the state that the earlier one
    // left behind.
    back.Undo();
    typed.Undo();
    EXPECT_EQ(curve->GetProperties(), stored);
    curve->CleanUp();
}

TEST_F(ZANTweenPanelTest, TheRollPanelChoosesTheOrientationAndKeepsItsSettings)
{
    MJAutoInterface2<ZANTweenRollEffect> roll =
        TweenOf<ZANTweenRollEffect>({Placement(0, 0, 0), Placement(4, 0, 0)});
    Place(roll);
    Change(*roll, [](ZANTweenRollEffectProperties& p)
           { p.m_settings.SetCentreOffset(MJDrawPoint(-1010, 30)); });
    const ZANTweenRollEffectProperties stored = roll->GetProperties();
    ASSERT_TRUE(roll->CreateEditControl(m_panel));
    ASSERT_TRUE(m_panel->Create(MJDrawRect(0, 0, 500, 300), &m_parent, this));
    using Panel = ZANTweenRollEffectControl;
    MJWnd& orientation = *m_panel->GetWnd()->GetDlgItem(Panel::ms_orientation_id);
    // The orientation shown for a record that never set one, which is also the first entry of the
    // list.
    EXPECT_EQ(orientation.GetWindowText(), "Up the page");
    EXPECT_EQ(orientation.SendMessage(MJCB::GetCount), 4);
    EXPECT_EQ(Box(ZANTweenSettingsControls::ms_offset_x_id)->GetValue(), -50);
    // The list holds the orientations in the order Up, Down, Left, Right, and its index selects
    // one of them.
    orientation.SendMessage(MJCB::SetCurSel, 1); // "Down the page"
    MJAutoInterface2<ZANEffect> preview = m_panel->CreatePreviewEffect();
    auto* copy = dynamic_cast<ZANTweenRollEffect*>(preview.Get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetProperties().m_orientation, ZANTweenPathEffect::OrientationDown);
    // The offset of -1010 appears as -50 in its box but reaches the preview unrounded, as that box
    // was not edited.
    EXPECT_EQ(copy->GetProperties().m_settings, stored.m_settings);
    EXPECT_EQ(roll->GetProperties(), stored);
    preview->CleanUp();
    // Another Roll keeps the panel; a Curve replaces it.
    MJAutoInterface2<ZANTweenRollEffect> other = TweenOf<ZANTweenRollEffect>({Placement(0, 0, 0)});
    // Reuse depends on the type of the effect and not on the effect itself, though the Roll and
    // the Curve share their tween settings.
    EXPECT_FALSE(other->CreateEditControl(m_panel));
    MJAutoInterface2<ZANTweenCurveEffect> curve =
        TweenOf<ZANTweenCurveEffect>({Placement(0, 0, 0)});
    EXPECT_TRUE(curve->CreateEditControl(m_panel));
    roll->CleanUp();
    other->CleanUp();
    curve->CleanUp();
}

// Keys at frames 0 and 4 of a seven-frame Curve: the arc, then the last key
// as it is on every frame after it, never with its colour.
TEST_F(ZANTweenPublishTest, TheCurvePlacesEveryFrameOfItsLengthWithoutColour)
{
    ZANTimeline* timeline = Scene(0, 8);
    MJAutoInterface2<ZANPlacement> b = Placement(4, 4000, 0);
    b->GetColourTransformation().SetScale(1.0, 1.0, 1.0, 0.5);
    MJAutoInterface2<ZANTweenCurveEffect> curve =
        TweenOf<ZANTweenCurveEffect>({Placement(0, 0, 0), b});
    // Seven frames against keys at 0 and 4 leave two frames after the last key.
    curve->SetEffectLength(7, nullptr);
    Instance(timeline, Object("Square"), {MJAutoInterface2<ZANEffect>(curve)});
    ASSERT_TRUE(PublishTo(Path("curve.swf"))) << ReportText();

    const Lines movie = ReadMovie(Path("curve.swf"));
    // The height at a part t of the way is 4 * 1000 * t * (1 - t): 750 at a quarter, 1000 halfway,
    // 750 again at three quarters. The last key's half alpha is never sent, and the frames after
    // it are empty because nothing changes there.
    const Lines expected = {"new 1 char 1",
                            "move 1 at 1000,-750",
                            "move 1 at 2000,-1000",
                            "move 1 at 3000,-750",
                            "move 1 at 4000,0",
                            "",
                            "",
                            ""};
    for (int frame = 1; frame <= 8; ++frame)
        EXPECT_EQ(Frame(movie, frame), expected[static_cast<std::size_t>(frame - 1)])
            << "frame " << frame;
}

TEST_F(ZANTweenPublishTest, ANamedInstanceHiddenBeforeACurveOrARollIsShownAgain)
{
    const auto hide = [](ZANScriptedTestEffect& effect, ZANPublishContext& context,
                         MJFlash::MJSWFSequence* sequence, ZANObjectInstancePublishInfo* info)
    {
        effect.PlaceObject(context, sequence->GetFrame(0), info, nullptr, nullptr, false);
        effect.HideObject(context, sequence->GetFrame(1), info);
    };
    ZANTimeline* timeline = Scene(0, 4);
    MJAutoInterface2<ZANEffect> curve =
        TweenOf<ZANTweenCurveEffect>({Placement(2, 0, 0), Placement(3, 20, 0)});
    // Both keys of the Roll are at one place, so there is no movement that could bring about the
    // line in frame 3; being shown again is the sole reason for it.
    MJAutoInterface2<ZANEffect> roll =
        TweenOf<ZANTweenRollEffect>({Placement(2, 0, 0), Placement(3, 0, 0)});
    for (const auto& [name, tween] : {std::pair{"Curved", curve}, std::pair{"Rolled", roll}})
    {
        // Each instance gets a hider of its own, and the tween follows it in the list of effects.
        MJAutoInterface2<ZANEffect> hider(new ZANScriptedTestEffect(2, 0, 0, hide));
        AddHandler(Instance(timeline, Object(name), {hider, tween}, name), 0, "in");
    }
    ASSERT_TRUE(PublishTo(Path("shown-again.swf"))) << ReportText();

    const Lines movie = ReadMovie(Path("shown-again.swf"));
    // Both instances hidden in frame 2, both shown again in frame 3.
    EXPECT_EQ(Frame(movie, 2), "move 1 colour 0,0,0,0+0,0,0,0 | move 2 colour 0,0,0,0+0,0,0,0");
    EXPECT_EQ(Frame(movie, 3), "move 1 colour 256,256,256,256+0,0,0,0 | "
                               "move 2 colour 256,256,256,256+0,0,0,0");
}

// A key placement scaled to nothing and one whose values are no numbers: no
// NaN on the stage or in the movie, the broken placement left out.
TEST_F(ZANTweenPublishTest, APathTweenWithSingularKeysOrNoRadiusWritesNoNaN)
{
    ZANTimeline* timeline = Scene(0, 6);
    std::vector<MJAutoInterface2<ZANEffect>> tweens;
    // The same keys go to both kinds of path tween, the Curve first and then the Roll.
    for (int type = 0; type < 2; ++type)
    {
        MJAutoInterface2<ZANPlacement> flat = Placement(0, 0, 0);
        flat->GetTransformation().SetScale(MJGeometry::MJPoint2D(0, 0));
        MJAutoInterface2<ZANPlacement> broken = Placement(4, 0, 0);
        broken->GetTransformation().SetTranslation(
            MJGeometry::MJPoint2D(std::numeric_limits<double>::quiet_NaN(), 0));
        // The list keeps its array alive as long as this variable exists, so it can be handed to
        // either call below.
        const auto keys = {flat, Placement(2, 400, 0), broken};
        MJAutoInterface2<ZANEffect> tween =
            type == 0 ? MJAutoInterface2<ZANEffect>(TweenOf<ZANTweenCurveEffect>(keys))
                      : MJAutoInterface2<ZANEffect>(TweenOf<ZANTweenRollEffect>(keys));
        tween->SetEffectLength(6, nullptr);
        tweens.push_back(tween);
        Instance(timeline, Object(type == 0 ? "Curve" : "Roll"), {tween});
    }

    // The segment from the key of no size; the next one ends on the broken
    // key and is left out.
    for (int frame = 0; frame < 2; ++frame)
    {
        for (const auto& tween : tweens)
        {
            MJGeometry::MJTransformation2D m;
            // The cast to a reference throws if the effect is no path tween, so a wrong type
            // cannot pass unnoticed.
            ASSERT_TRUE(dynamic_cast<ZANTweenPathEffect&>(*tween).GetFrameTransformation(frame, m));
            EXPECT_TRUE(Finite(m)) << frame;
        }
    }
    ASSERT_TRUE(PublishTo(Path("singular.swf"))) << ReportText();
    const Lines movie = ReadMovie(Path("singular.swf"));
    // Covers the whole length of the effects, including the frames that lead to the broken key and
    // those after it.
    for (int frame = 1; frame <= 6; ++frame)
    {
        const std::string line = Frame(movie, frame);
        EXPECT_EQ(line.find("nan"), std::string::npos) << frame << ": " << line;
        EXPECT_EQ(line.find("inf"), std::string::npos) << frame << ": " << line;
    }
}

// An empty rectangle at the origin leaves no distance between the centre point and the sides.
// Distance over radius would divide by 0, so the turn has to stay at nothing while the movement
// goes on.
TEST_F(ZANTweenEffectTest, ARollOfNoRadiusOnlyMoves)
{
    MJAutoInterface2<ZANTweenRollEffect> roll =
        TweenOf<ZANTweenRollEffect>({Placement(0, 0, 0), Placement(4, 800, 0)});
    Place(roll, MJDrawRect(0, 0, 0, 0));
    EXPECT_EQ(roll->GetRollRadius(), 0);
    for (int frame = 0; frame <= 5; ++frame)
    {
        const MJGeometry::MJTransformation2D m = At(*roll, frame);
        ASSERT_TRUE(Finite(m)) << frame;
        EXPECT_NEAR(Degrees(m), 0, 1e-12) << frame;
        // 800 twips over four frames make 200 a frame; at frame 5, past the last key, the object
        // stays at 800.
        EXPECT_NEAR(m.Get(0, 2), 200.0 * std::min(frame, 4), 1e-9) << frame;
    }
    roll->CleanUp();
}
