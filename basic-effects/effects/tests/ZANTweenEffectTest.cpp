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
    } expected[] = {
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
        const MJBitmap strip =
            MJLoadBitmapResource(ZANGetBasicEffectsModule(), ZANBasicEffectsBitmapIcons);
        ASSERT_EQ(icon->GetWidth(), 32);
        ASSERT_EQ(strip.GetWidth(), 32 * ZANBasicEffectsIconCount);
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
