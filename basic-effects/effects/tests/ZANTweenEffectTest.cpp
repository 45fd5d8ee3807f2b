// The Normal tween: its place in the registry, the tweening about the centre
// point, its settings record under undo and in the project file, its panel,
// and its placements in the published movie read back by the independent
// movie checker.

#include "basic-effects/effects/ZANTweenEffect.h"
#include "basic-effects/effects/ZANBasicEffectsModule.h"
#include "basic-effects/effects/ZANTweenEffectControl.h"
#include "basic/MJCommand.h"
#include "basic/MJUpdateHint.h"
#include "controls/MJIntegerEditBox.h"
#include "editor-core/base/ZANEffectInfo.h"
#include "editor-core/model/tests/ZANPublishTestTypes.h"
#include "flash/MJSWFColourTransformation.h"
#include "geometry/MJColourTransformation.h"
#include "geometry/MJTransformation2D.h"
#include "platform/draw/MJDrawResources.h"
#include "platform/gui/MJWnd.h"
#include "platform/gui/testing/MJGuiTestSupport.h"

#include <cmath>
#include <limits>
#include <numbers>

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
    MJDrawRect GetBoundingRectTwips() override { return m_rect; }
    MJDrawRect m_rect{-200, -200, 200, 200};
};

MJAutoInterface2<ZANPlacement> Placement(int frame, double x, double y, double rotation = 0)
{
    MJAutoInterface2<ZANPlacement> placement = ZANPublishPlacement(frame, x, y);
    placement->GetTransformation().SetRotation(rotation);
    return placement;
}

MJAutoInterface2<ZANTweenEffect> Tween(std::initializer_list<MJAutoInterface2<ZANPlacement>> keys)
{
    MJAutoInterface2<ZANTweenEffect> tween(new ZANTweenEffect);
    int index = 0;
    for (const auto& key : keys)
        tween->InsertPlacement(key, index++, nullptr);
    return tween;
}

// The turn the tween makes halfway between two keys, in degrees.
double HalfwayAngle(const ZANTweenEffect& tween)
{
    const MJGeometry::MJTransformation2D m = tween.GetTweenTransformation(0, 0.5);
    return std::atan2(m.Get(1, 0), m.Get(0, 0)) * 180 / Pi;
}

void SetRotateMode(ZANTweenEffect& tween, int mode)
{
    MJAutoPtr2<ZANTweenEffectProperties> properties(
        new ZANTweenEffectProperties(tween.GetProperties()));
    properties->SetRotateMode(static_cast<Rotate::TweenRotateMode>(mode));
    tween.SetProperties(properties, nullptr);
}

class ZANTweenEffectTest : public MJGuiTest
{
protected:
    void SetUp() override
    {
        MJGuiTest::SetUp();
        m_app = std::make_unique<ZANEditorApp>();
        m_app->InitialiseHostServices();
    }
    void TearDown() override
    {
        m_app.reset();
        MJGuiTest::TearDown();
    }

    // An instance of a fresh definition in a project, carrying the effect.
    MJAutoInterface2<ZANObjectInstance> Place(const MJAutoInterface2<ZANEffect>& effect,
                                              const MJDrawRect& rect = {-200, -200, 200, 200})
    {
        MJAutoInterface2<ZANRectTestObject> object(new ZANRectTestObject);
        object->m_rect = rect;
        m_file.InsertObject(object, m_file.GetTotalObjects(), nullptr);
        MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance);
        instance->SetObject(object);
        instance->InsertEffect(effect, 0, nullptr);
        ZANTimeline* timeline = m_file.GetScene(0)->GetTimeline();
        timeline->InsertObjectInstance(instance, timeline->GetTotalObjectInstances(), nullptr);
        return instance;
    }

    std::unique_ptr<ZANEditorApp> m_app;
    ZANFile m_file;
};

// A command that tells how many edit actions it holds.
class CountingCommand : public MJEditor::MJCommand
{
public:
    std::size_t GetTotalActions() { return GetActionVector(*this).size(); }
};

const ZANObjectInstanceUpdateHint* OnlyHint(const MJEditor::MJCommand& command)
{
    if (command.GetUpdateHintList().GetTotalHints() != 1)
        return nullptr;
    bool reversed = false;
    return dynamic_cast<const ZANObjectInstanceUpdateHint*>(
        command.GetUpdateHintList().GetHint(0, reversed));
}
} // namespace

TEST_F(ZANTweenEffectTest, ThePlugInRegistersItsTypesInTableOrderAfterTheCoresOwn)
{
    auto& registry = m_app->GetEffectManager();
    ASSERT_GE(registry.size(), 2u);
    EXPECT_STREQ(static_cast<const char*>(registry[0]->GetName()), "Hold");
    EXPECT_STREQ(static_cast<const char*>(registry[1]->GetName()), "Hide");
    const std::size_t before = registry.size();
    ZANRegister();

    // The types built so far, in the order of the type table.
    const struct
    {
        const char* guid;
        const char* name;
        bool multiple;
        int icon;
        // The strip of the type's family.
        unsigned strip = ZANBasicEffectsBitmapIcons;
        int cells = ZANBasicEffectsIconCount;
    } expected[] = {
        {"3F30D646-CC7B-4758-B4CE-0786E4B33F95", "3D/Cube", false, 20},
        {"7BB686B3-F3D6-4204-BC9F-E7A6A4745DD8", "Morph/Morph", false, 10},
        {"F8B979A3-DC5B-4463-A136-3D13476B774B", "Text/Combination", false, 0,
         ZANBasicEffectsBitmapTextIcons, ZANBasicEffectsTextIconCount},
        {"11F2CC56-661A-4B81-B459-F338993673AC", "Text/Explode", false, 1,
         ZANBasicEffectsBitmapTextIcons, ZANBasicEffectsTextIconCount},
        {"EB17800F-D191-4997-8086-90653A4C7211", "Transition/Fade", false, 12},
        {"37CBC873-0E59-4280-A7BB-5FDB20A59B38", "Transition/Reveal", false, 13},
        {"1CF5EA01-FAD9-4A37-B56B-0923991F9F0C", "Transition/Scroll", false, 14},
        {"4A3A5DE8-7D5E-4233-A874-F6762A3C7F4D", "Transition/Shape", false, 15},
        {"07696C81-9B26-4311-B2B4-4B154B02CADA", "Tweens/Normal", true, 16},
    };
    ASSERT_EQ(registry.size(), before + std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i)
    {
        const ZANEffectInfo* record = registry[before + i];
        MJOSGUID guid;
        ASSERT_TRUE(MJOSGUID::Parse(expected[i].guid, guid));
        EXPECT_EQ(record->GetGUID(), guid) << expected[i].name;
        EXPECT_STREQ(static_cast<const char*>(record->GetName()), expected[i].name);
        EXPECT_EQ(record->GetMultiplePlacements(), expected[i].multiple);
        EXPECT_TRUE(record->GetResize());
        // The large icon is the type's cell of the plug-in's strip.
        const MJBitmap* icon = record->GetRegisteredInfo().GetLargeIconBitmap();
        const MJBitmap strip = MJLoadBitmapResource(ZANGetBasicEffectsModule(), expected[i].strip);
        ASSERT_EQ(icon->GetWidth(), 32);
        ASSERT_EQ(strip.GetWidth(), 32 * expected[i].cells);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                ASSERT_EQ(icon->GetPixel(x, y), strip.GetPixel(expected[i].icon * 32 + x, y));
    }
    // The text effects' abstract base names no type.
    MJOSGUID text_test;
    ASSERT_TRUE(MJOSGUID::Parse("126095E0-2D18-4667-B468-EC94724A5CFD", text_test));
    for (const ZANEffectInfo* record : registry)
        EXPECT_NE(record->GetGUID(), text_test);
}

TEST_F(ZANTweenEffectTest, RotateModesTurnTheWayTheyPromise)
{
    struct Case
    {
        double from, to;
        int mode;
        double halfway; // degrees, in -180..180
    };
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
        Place(tween);
        SetRotateMode(*tween, c.mode);
        const double angle = HalfwayAngle(*tween);
        EXPECT_NEAR(std::abs(c.halfway) == 180 ? std::abs(angle) : angle, c.halfway, 1e-6);
        tween->CleanUp();
    }
}

TEST_F(ZANTweenEffectTest, CentreModesPickAPointOfTheBoundsTruncatingHalves)
{
    // An odd rectangle, so that the halves truncate towards zero.
    const MJDrawRect rect(-7, 3, 10, 8);
    struct Case
    {
        int mode;
        MJDrawPoint point;
    };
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
        settings.SetCentreOffset(MJDrawPoint(100, -40));
        EXPECT_EQ(tween->GetTransformationCentre(settings),
                  MJDrawPoint(c.point.x + 100, c.point.y - 40))
            << "mode " << c.mode;
    }
    tween->CleanUp();
}

TEST_F(ZANTweenEffectTest, TheStageTweensOnlyTowardsAKeyPlacementAndHoldsAfterTheLast)
{
    MJAutoInterface2<ZANPlacement> hidden = Placement(14, 900, 900);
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
    const Case cases[] = {{1, false, 0, 0},     {2, true, 0, 0},      {3, true, 100, 200},
                          {5, true, 300, 600},  {6, true, 400, 800},  {9, true, 400, 800},
                          {12, true, 400, 800}, {14, true, 900, 900}, {40, true, 900, 900}};
    for (const Case& c : cases)
    {
        MJGeometry::MJTransformation2D m;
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
    const ZANTweenEffectProperties before = tween->GetProperties();
    ZANTweenEffectProperties after;
    after.SetCentreMode(ZANEffectTweenSettings::CentreBottomRight);
    after.SetCentreOffset(MJDrawPoint(30, -1010));
    after.SetRotateMode(Rotate::TweenRotateAnticlockwise);

    CountingCommand command;
    MJAutoPtr2<ZANTweenEffectProperties> holder(new ZANTweenEffectProperties(after));
    tween->SetProperties(holder, &command);
    command.Commit();
    EXPECT_FALSE(holder);
    EXPECT_EQ(tween->GetProperties(), after);
    EXPECT_EQ(command.GetTotalActions(), 1u);
    const ZANObjectInstanceUpdateHint* hint = OnlyHint(command);
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->GetType(), ZANObjectInstanceUpdateHint::EffectChanged);
    EXPECT_EQ(hint->GetObjectInstance().Get(), instance.Get());
    EXPECT_EQ(hint->GetFirstValue(), 0);
    EXPECT_EQ(hint->GetSecondValue(), 0);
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
    const ZANTweenEffectProperties stored = *record;
    tween->SetProperties(record, nullptr);

    struct Case
    {
        const char* name;
        bool with_record;
        ZANTweenEffectProperties expected;
    };
    ZANTweenEffectProperties origin;
    origin.SetCentreMode(ZANEffectTweenSettings::CentreOrigin);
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
                ZANStructuredFolder effect(file, 0);
                tween->WritePlacements(&file);
            }
            file.Close();
        }
        MJAutoInterface2<ZANTweenEffect> read(new ZANTweenEffect);
        ZANStructuredFile file(nullptr);
        ASSERT_TRUE(file.OpenRead(path.c_str(), nullptr));
        read->ReadEffect(&file);
        file.Close();
        EXPECT_EQ(read->GetProperties(), c.expected);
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
    void EffectChanged(ZANEffectEditControl*) override { ++m_changed; }
    void EffectChanging(ZANEffectEditControl*) override { ++m_changing; }

    void SetUp() override
    {
        ZANTweenEffectTest::SetUp();
        m_parent.CreateEx(0, ClassName, "", MJWS::Popup | MJWS::Visible, MJDrawRect(0, 0, 600, 400),
                          nullptr, 0);
    }
    void TearDown() override
    {
        m_panel.Reset(nullptr);
        m_parent.DestroyWindow();
        ZANTweenEffectTest::TearDown();
    }
    ZANTweenEffectControl* Open(ZANTweenEffect& effect)
    {
        if (effect.CreateEditControl(m_panel))
        {
            EXPECT_TRUE(m_panel->Create(MJDrawRect(0, 0, 500, 300), &m_parent, this));
        }
        m_panel->UpdateFromEffect();
        return dynamic_cast<ZANTweenEffectControl*>(m_panel.Get());
    }
    MJIntegerEditBox* Box(unsigned id)
    {
        return dynamic_cast<MJIntegerEditBox*>(m_panel->GetWnd()->GetDlgItem(id));
    }

    MJWnd m_parent;
    MJAutoPtr2<ZANEffectEditControl> m_panel;
    int m_changed = 0;
    int m_changing = 0;
};

TEST_F(ZANTweenPanelTest, ThePanelShowsPixelsAndKeepsTwipsThatWereNotTouched)
{
    MJAutoInterface2<ZANTweenEffect> tween = Tween({Placement(0, 0, 0), Placement(4, 0, 0)});
    Place(tween);
    MJAutoPtr2<ZANTweenEffectProperties> record(new ZANTweenEffectProperties);
    record->SetCentreOffset(MJDrawPoint(30, -1010));
    const ZANTweenEffectProperties stored = *record;
    tween->SetProperties(record, nullptr);

    ZANTweenEffectControl* panel = Open(*tween);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Box(ZANTweenEffectControl::ms_offset_x_id)->GetValue(), 1);
    EXPECT_EQ(Box(ZANTweenEffectControl::ms_offset_y_id)->GetValue(), -50);
    EXPECT_EQ(m_changed + m_changing, 0) << "showing the effect is no change of the user's";

    // Untouched: one step all the same, but the stored twips stay.
    CountingCommand untouched;
    panel->ApplyToEffect(&untouched);
    untouched.Commit();
    EXPECT_EQ(untouched.GetTotalActions(), 1u);
    EXPECT_NE(OnlyHint(untouched), nullptr);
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
    EXPECT_EQ(copy->GetProperties().GetCentreOffset(), MJDrawPoint(140, -1010));
    EXPECT_EQ(copy->GetTotalPlacements(), 2);
    EXPECT_EQ(tween->GetProperties(), stored);
    preview->CleanUp();

    CountingCommand typed;
    panel->ApplyToEffect(&typed);
    typed.Commit();
    EXPECT_EQ(tween->GetProperties().GetCentreOffset(), MJDrawPoint(140, -1010));
    typed.Undo();
    EXPECT_EQ(tween->GetProperties(), stored);
    tween->CleanUp();
}

TEST_F(ZANTweenPanelTest, APanelIsKeptForATweenAndReplacedForAnotherType)
{
    MJAutoInterface2<ZANTweenEffect> first = Tween({Placement(0, 0, 0)});
    MJAutoInterface2<ZANTweenEffect> second = Tween({Placement(0, 0, 0)});
    EXPECT_TRUE(first->CreateEditControl(m_panel));
    ZANEffectEditControl* made = m_panel.Get();
    EXPECT_FALSE(second->CreateEditControl(m_panel));
    EXPECT_EQ(m_panel.Get(), made);
    EXPECT_EQ(dynamic_cast<ZANTweenEffectControl*>(made)->GetEffect(), second.Get());

    // The core's Hold has no panel: the holder is emptied.
    MJAutoInterface2<ZANEffect> hold(new ZANHoldEffect);
    EXPECT_FALSE(hold->CreateEditControl(m_panel));
    EXPECT_FALSE(m_panel);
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

TEST_F(ZANTweenPublishTest, KeyPlacementsPublishTheTweenThenTheLastKeyWithItsColour)
{
    ZANTimeline* timeline = Scene(0, 18);
    MJAutoInterface2<ZANPlacement> b = Placement(14, 400, 800);
    b->GetColourTransformation().SetScale(1.0, 1.0, 1.0, 0.5);
    MJAutoInterface2<ZANTweenEffect> tween = Tween({Placement(10, 0, 0), b});
    tween->SetEffectLength(5, nullptr);
    // A still segment after it writes nothing.
    MJAutoInterface2<ZANTweenEffect> still =
        Tween({Placement(0, 100, 100), Placement(4, 100, 100)});
    Instance(timeline, Object("Square"), {MJAutoInterface2<ZANEffect>(tween)});
    Instance(timeline, Object("Still"), {MJAutoInterface2<ZANEffect>(still)});
    ASSERT_TRUE(PublishTo(Path("tween.swf"))) << ReportText();

    const Lines movie = ReadMovie(Path("tween.swf"));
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
    for (int frame = 1; frame <= 17; ++frame)
        EXPECT_EQ(Frame(movie, frame), expected[static_cast<std::size_t>(frame - 1)])
            << "frame " << frame;
}

TEST_F(ZANTweenPublishTest, ANamedInstanceHiddenBeforeTheTweenIsShownAgain)
{
    ZANTimeline* timeline = Scene(0, 4);
    auto hide = [](ZANScriptedTestEffect& effect, ZANPublishContext& context,
                   MJFlash::MJSWFSequence* sequence, ZANObjectInstancePublishInfo* info)
    {
        effect.PlaceObject(context, sequence->GetFrame(0), info, nullptr, nullptr, false);
        effect.HideObject(context, sequence->GetFrame(1), info);
    };
    MJAutoInterface2<ZANEffect> hider(new ZANScriptedTestEffect(2, 0, 0, hide));
    MJAutoInterface2<ZANTweenEffect> tween = Tween({Placement(2, 0, 0), Placement(3, 20, 0)});
    // A handler makes the instance a button, which keeps its name.
    AddHandler(
        Instance(timeline, Object("Box"), {hider, MJAutoInterface2<ZANEffect>(tween)}, "Named"), 0,
        "in");
    ASSERT_TRUE(PublishTo(Path("shown.swf"))) << ReportText();

    const Lines movie = ReadMovie(Path("shown.swf"));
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
    flat->GetTransformation().SetScale(MJGeometry::MJPoint2D(0, 0));
    MJAutoInterface2<ZANTweenEffect> shrunk = Tween({flat, Placement(4, 400, 0)});
    shrunk->SetEffectLength(5, nullptr);

    MJAutoInterface2<ZANPlacement> broken = Placement(4, 0, 0);
    broken->GetTransformation().SetTranslation(
        MJGeometry::MJPoint2D(std::numeric_limits<double>::quiet_NaN(), 0));
    MJAutoInterface2<ZANTweenEffect> damaged = Tween({Placement(0, 0, 0), broken});
    damaged->SetEffectLength(5, nullptr);

    Instance(timeline, Object("Flat"), {MJAutoInterface2<ZANEffect>(shrunk)});
    Instance(timeline, Object("Damaged"), {MJAutoInterface2<ZANEffect>(damaged)});
    for (int frame = 0; frame < 5; ++frame)
    {
        MJGeometry::MJTransformation2D m;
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
    ASSERT_TRUE(PublishTo(Path("broken.swf"))) << ReportText();

    const Lines movie = ReadMovie(Path("broken.swf"));
    for (int frame = 1; frame <= 5; ++frame)
    {
        const std::string line = Frame(movie, frame);
        EXPECT_EQ(line.find("nan"), std::string::npos) << frame << ": " << line;
        EXPECT_EQ(line.find("inf"), std::string::npos) << frame << ": " << line;
    }
    // The shrunk square grows from its point to full size at frame 5.
    EXPECT_NE(Frame(movie, 5).find("at 400,0"), std::string::npos) << Frame(movie, 5);
}
