// The 3D morph base: perspective and the eye, the light on each corner, flat
// tints and gradient triangles, the depths they take and the back-to-front
// order; and the settings records of the morphs in the project file.

#include "basic-effects/morph/MorphLightingSettings.h"
#include "basic-effects/morph/MorphRotate3DEffect.h"
#include "basic-effects/morph/MorphTwistEffect.h"
#include "basic-effects/morph/MorphWaveEffect.h"
#include "basic-effects/morph/tests/MorphMeshEffectTestSupport.h"
#include "basic-effects/morph/tests/MorphTestEffects.h"
#include "editor-core/model/ZANStructuredFile.h"
#include "editor-core/model/tests/ZANPublishTestTypes.h"
#include "geometry/MJTransformation2D.h"
#include "platform/os/tests/MJOSTestFolder.h"

#include <gtest/gtest.h>

#include <cmath>

using MJGeometry::MJPoint2D;
using MJGeometry::MJPoint3D;

namespace
{
constexpr double ms_degree = 0.017453292519943295;

// A 3D test morph on a 1000 by 1000 twip object, cut into a 2 by 2 grid.
class Morph3DTest : public ::testing::Test
{
protected:
    Morph3DTest()
    {
        m_object = MJAutoInterface2<ZANPublishTestObject>(new ZANPublishTestObject);
        m_morph = MJAutoInterface2<MorphTest3DEffect>(new MorphTest3DEffect);
        m_morph->InsertPlacement(ZANPublishPlacement(0), 0, nullptr);
        m_morph->SetEffectLength(4, nullptr);
        // With the intelligent grid off, the counts below decide: 2 by 2 cells of two triangles
        // make the 8 that the tests count on.
        m_morph->m_grid.m_intelligent = false;
        m_morph->m_grid.m_across = 2;
        m_morph->m_grid.m_down = 2;
        m_instance = MJAutoInterface2<ZANObjectInstance>(new ZANObjectInstance);
        m_instance->SetObject(m_object);
        m_instance->InsertEffect(MJAutoInterface2<ZANEffect>(m_morph), 0, nullptr);
    }
    // gtest makes a new fixture for every test, so this also runs after one that failed.
    ~Morph3DTest() override
    {
        m_morph->FreeTriangles();
        m_morph->CleanUp();
        m_instance->CleanUp();
    }

    // Builds (as drawing does) and moves the corners for frame 0.
    void Move()
    {
        // No publish context stands for drawing on the stage, where gradient triangles get no
        // shapes.
        m_morph->BuildTriangles(nullptr);
        m_morph->MovePoints(0, 4, Bounds(), MJGeometry::MJTransformation2D());
    }
    // Centred on the origin, so a source's coordinates are also its place relative to the centre.
    // The side of 400 puts the eye at 800.
    static MJDrawRect Bounds() { return MJDrawRect(-200, -200, 200, 200); }

    int Reserve()
    {
        MJSWFEditorMovie movie;
        ZANPublishContext context(movie, {});
        // Starting at -1 shows that the call really sets both values. Nothing may be reserved
        // below the object; the depths above it are what the tests compare.
        int below = -1, above = -1;
        m_morph->GetExtraPublishDepthLevels(context, below, above);
        EXPECT_EQ(below, 0);
        return above;
    }

    MJAutoInterface2<ZANPublishTestObject> m_object;
    MJAutoInterface2<MorphTest3DEffect> m_morph;
    MJAutoInterface2<ZANObjectInstance> m_instance;
};
} // namespace

TEST(Morph3DEffectGeometry, PointsAreSeenInPerspectiveFromTwiceTheLargerSide)
{
    const MJDrawRect bounds(0, 0, 1000, 500);
    // Twice the larger side, 1000; the smaller side of 500 has no part in it.
    EXPECT_DOUBLE_EQ(Morph3DEffect::EyeDistance(bounds), 2000);
    // A point's offset from the centre (500, 250) is scaled by eye / (eye - z). At z = 1000 that
    // is 2000 / 1000 = 2, so (100, 50) is seen at (500 + 200, 250 + 100). At z = -2000 it is 2000
    // / 4000, which halves -100 to -50 and gives 450.
    const struct
    {
        MJPoint3D p;
        MJPoint2D seen;
    } cases[] = {
        {{0, 0, 0}, {500, 250}},
        {{100, 50, 0}, {600, 300}},
        {{100, 50, 1000}, {700, 350}},
        {{-100, 0, -2000}, {450, 250}},
    };
    for (const auto& c : cases)
    {
        const MJPoint2D seen = Morph3DEffect::Project(bounds, c.p);
        EXPECT_DOUBLE_EQ(seen.x, c.seen.x) << c.p.x << "," << c.p.y << "," << c.p.z;
        EXPECT_DOUBLE_EQ(seen.y, c.seen.y) << c.p.x << "," << c.p.y << "," << c.p.z;
    }
}

TEST(Morph3DEffectGeometry, TheLightLevelFallsFromOneFacingToZeroAtSixtyDegrees)
{
    const MorphLightingSettings lighting;
    const double a = lighting.m_direction * ms_degree, b = lighting.m_angle * ms_degree;
    // A unit vector: the angle tilts it away from the viewer's axis and the direction turns it
    // about that axis. The defaults of 135 and 30 degrees give about (0.35, 0.35, 0.87).
    const MJPoint3D light(std::sin(a) * std::sin(b), -std::cos(a) * std::sin(b), std::cos(b));
    // A unit vector at the angle t to the light, turned about an axis
    // perpendicular to it.
    const MJPoint3D across = MJPoint3D(light.y, -light.x, 0) / std::hypot(light.x, light.y);
    // Both vectors have length 1 and stand at right angles, so the sum is a unit vector too. This
    // needs a tilted light: with an angle of 0, x and y would vanish and the division above would
    // have no length to divide by.
    const auto at = [&](double degrees)
    { return light * std::cos(degrees * ms_degree) + across * std::sin(degrees * ms_degree); };
    // With the default settings the level is 1 - 2 * (1 - cosine). At 30 degrees that is about
    // 0.73 and at 60 degrees exactly 0; edge on it would be -1 and is held at 0. The second case
    // has a cosine of -1 yet level 1, so the sign of the normal must not matter.
    const struct
    {
        const char* what;
        MJPoint3D normal;
        double level;
    } cases[] = {
        {"facing", at(0), 1.0},
        {"the back of a facing surface", light * -1, 1.0},
        {"at 30 degrees", at(30), 1 - (1 - std::cos(30 * ms_degree)) * 2},
        {"at 60 degrees", at(60), 0.0},
        {"edge on", at(90), 0.0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Morph3DEffect::LightLevel(c.normal, lighting), c.level, 1e-12) << c.what;
    // The viewer's light (angle 0) on a surface facing the viewer.
    MorphLightingSettings front;
    // At this angle the light is (0, 0, 1) whatever its direction setting. A facing surface gets 1
    // at the default brightness, as the first case above shows, and 0.6 at a brightness of 30.
    front.m_angle = 0;
    front.m_brightness = 30;
    EXPECT_NEAR(Morph3DEffect::LightLevel(MJPoint3D(0, 0, 1), front), 0.6, 1e-12);
}

TEST(Morph3DEffectGeometry, LightingColoursRunFromTheShadowToTheLight)
{
    MorphLightingSettings lighting;
    lighting.m_lightColour = 0x00C08040;
    lighting.m_shadowColour = 0x00204060;
    // The top byte is the strength, here the default shadow strength of 100, or 0x64; the colour
    // fills the other three.
    EXPECT_EQ(Morph3DEffect::LightingColour(0, lighting), 0x64204060u);
    EXPECT_EQ(Morph3DEffect::LightingColour(1, lighting), 0x0AC08040u);
    // Every byte is mixed on its own. Halfway, the strength is (100 + 10) / 2 = 55, or 0x37, and
    // the first colour byte (0x20 + 0xC0) / 2 = 0x70.
    EXPECT_EQ(Morph3DEffect::LightingColour(0.5, lighting), 0x37706050u);
}

TEST_F(Morph3DTest, ACornerAtTheEyeHidesItsTriangleAndOthersProject)
{
    // Triangle 0's first corner reaches the eye (z = 800 on a 400 twip
    // object); every other corner lies flat.
    m_morph->m_point = [](const MJDrawPoint& s, int, const MJDrawRect&, MJPoint3D& normal, int i)
    {
        normal = MJPoint3D(0, 0, 1);
        // The corner is matched by triangle as well as by place, because neighbouring triangles
        // share grid points and must stay flat.
        const bool eye = i == 0 && s.x == -200 && s.y == -200;
        return MJPoint3D(s.x, s.y, eye ? 800 : 0);
    };
    // Lighting is off so that nothing but the projection is looked at.
    m_morph->m_lighting.m_useLighting = false;
    Move();
    ASSERT_EQ(m_morph->GetNumberOfTriangles(), 8);
    // At z = 800 the scale would be 800 / (800 - 800), which has no value, so the whole triangle
    // is left out.
    EXPECT_FALSE(m_morph->GetTriangle(0)->m_show);
    for (int i = 1; i < 8; ++i)
    {
        EXPECT_TRUE(m_morph->GetTriangle(i)->m_show) << i;
        // A depth of 0 has the scale 1: the corners are seen where they started and the triangle
        // needs no transformation.
        EXPECT_TRUE(m_morph->GetTriangle(i)->m_transformation.IsIdentity()) << i;
    }
    // Just short of the eye it is seen, far out.
    m_morph->m_point = [](const MJDrawPoint& s, int, const MJDrawRect&, MJPoint3D& normal, int i)
    {
        normal = MJPoint3D(0, 0, 1);
        return MJPoint3D(s.x, s.y, i == 0 && s.x == -200 && s.y == -200 ? 799 : 0);
    };
    Move();
    EXPECT_TRUE(m_morph->GetTriangle(0)->m_show);
    // At z = 799 the scale is 800 / (800 - 799) = 800, which takes -200 to -160000. The triangle
    // still counts as visible.
    EXPECT_EQ(m_morph->GetTriangle(0)->m_destination[0], MJDrawPoint(-160000, -160000));
}

TEST_F(Morph3DTest, TrianglesTurnedAwaySortBehindThoseFacingTheViewer)
{
    // Triangle 3 is mirrored (turned away) and nearest to the viewer;
    // triangle 5 faces the viewer from furthest back.
    m_morph->m_point = [](const MJDrawPoint& s, int, const MJDrawRect&, MJPoint3D& normal, int i)
    {
        normal = MJPoint3D(0, 0, 1);
        // Negating x reverses the order in which the corners go round, which is what makes the
        // triangle count as turned away. The normal stays the same, so the sorting cannot be going
        // by that.
        if (i == 3)
            return MJPoint3D(-s.x, s.y, 300);
        return MJPoint3D(s.x, s.y, i == 5 ? -300 : 0);
    };
    m_morph->m_lighting.m_useLighting = false;
    Move();
    const int first = m_morph->GetFirstDepth();
    // By depth alone, z = 300 would put it in front of the other seven.
    EXPECT_EQ(m_morph->GetTriangle(3)->m_depth, first) << "turned away: at the back";
    EXPECT_TRUE(m_morph->GetTriangle(3)->m_show) << "but not hidden";
    // The furthest back of those that face the viewer comes right after the one turned away.
    EXPECT_EQ(m_morph->GetTriangle(5)->m_depth, first + 1);
    std::vector<int> depths;
    for (int i = 0; i < 8; ++i)
        depths.push_back(m_morph->GetTriangle(i)->m_depth);
    // Sorted, the depths have to be consecutive numbers. A gap or a duplicate would make some
    // entry differ from first + j.
    std::sort(depths.begin(), depths.end());
    for (int j = 0; j < 8; ++j)
        EXPECT_EQ(depths[static_cast<size_t>(j)], first + j) << "each depth once";

    // Without sorting the build's depths stay.
    m_morph->m_sort = false;
    Move();
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(m_morph->GetTriangle(i)->m_depth, first + i);
}

TEST_F(Morph3DTest, FlatLightingTintsTrianglesAndReservesOneDepthEach)
{
    // Without shadows a triangle takes one tint for its whole face in place of a gradient laid
    // over it.
    m_morph->m_shadows = false;
    // Lit from the viewer: a surface facing the viewer takes level 1, the
    // light colour (white) at strength 10.
    m_morph->m_lighting.m_angle = 0;
    Move();
    EXPECT_EQ(m_morph->GetNumberOfShadows(), 0);
    // The placing list holds the triangles alone, one depth for each of the 8.
    EXPECT_EQ(m_morph->GetPlacingList().size(), 8u);
    const MJFlash::MJSWFColourTransformation& tint =
        m_morph->GetTriangle(0)->m_colourTransformation;
    // White laid over the picture at 10 of 255 leaves 245 / 255 of the picture's colour and adds
    // 255 * 10 / 255 = 10. Alpha keeps its scale and offset, so the tint does not change how
    // opaque the triangle is.
    EXPECT_NEAR(tint.GetRedScale(), 245.0 / 255, 1e-12);
    EXPECT_NEAR(tint.GetBlueScale(), 245.0 / 255, 1e-12);
    EXPECT_DOUBLE_EQ(tint.GetAlphaScale(), 1.0);
    EXPECT_NEAR(tint.GetRedOffset(), 10, 1e-9);
    EXPECT_NEAR(tint.GetGreenOffset(), 10, 1e-9);
    EXPECT_DOUBLE_EQ(tint.GetAlphaOffset(), 0);
    // With the built triangles gone, the number of depths has to be worked out from the settings.
    m_morph->FreeTriangles();
    EXPECT_EQ(Reserve(), 8);

    // Lighting off: no tint.
    m_morph->m_lighting.m_useLighting = false;
    Move();
    EXPECT_TRUE(m_morph->GetTriangle(0)->m_colourTransformation.IsIdentity());
}

TEST_F(Morph3DTest, ShadingLaysAGradientTriangleOverEachTriangleAtTwiceTheDepths)
{
    // Eight triangles and a shadow for each of them; with the lighting off, the shadow setting
    // alone reserves nothing more.
    EXPECT_EQ(Reserve(), 16) << "lighting with shadows";
    m_morph->m_lighting.m_useLighting = false;
    EXPECT_EQ(Reserve(), 8) << "no lighting";
    m_morph->m_lighting.m_useLighting = true;

    Move();
    ASSERT_EQ(m_morph->GetNumberOfShadows(), 8);
    ASSERT_EQ(m_morph->GetPlacingList().size(), 16u);
    // Shadow i belongs to triangle i when every triangle gets one.
    EXPECT_EQ(m_morph->GetShadow(2)->m_triangle, m_morph->GetTriangle(2));
    // The stage has no gradient triangles: the shadows carry nothing.
    EXPECT_FALSE(m_morph->GetShadow(0)->m_swfObject);
    // Every shadow sorts right in front of its (flat, equally deep) triangle.
    std::vector<int> depths;
    // Triangles and shadows are numbered in one common run, so together the 16 depths must have no
    // gap and no duplicate.
    for (ZANEffectBaseObject* placed : m_morph->GetPlacingList())
        depths.push_back(placed->m_depth);
    std::sort(depths.begin(), depths.end());
    for (int j = 0; j < 16; ++j)
        EXPECT_EQ(depths[static_cast<size_t>(j)], m_morph->GetFirstDepth() + j);

    // The gradient's shape follows the spread of the triangle's levels.
    m_morph->BuildShadowShapes(11);
    ASSERT_EQ(m_morph->GetShadowShapeCount(), 11);
    MorphFlashTriangle& triangle = *m_morph->GetTriangle(0);
    // Set by hand, so that the gradient's ends can be compared with simple coordinates.
    // UpdateShadow reads these corners and the light levels.
    const MJDrawPoint corners[3] = {{0, 0}, {400, 0}, {400, 400}};
    std::copy(corners, corners + 3, triangle.m_destination);
    // The shape is (middle - darkest) / (brightest - darkest) in tenths, rounded. {1, 0.25, 0}
    // gives 2.5 and so shape 3; {0.5, 0.9, 0.1} gives 0.4 / 0.8 and so shape 5. Equal levels have
    // no spread to divide by: they take shape 0, with the first corner as the darkest and the last
    // as the brightest.
    const struct
    {
        double levels[3];
        int shape;
        int darkest, brightest;
    } cases[] = {{{0.2, 0.2, 0.2}, 0, 0, 2},
                 {{0, 0.5, 1}, 5, 0, 2},
                 {{1, 0.25, 0}, 3, 2, 0},
                 {{0.5, 0.9, 0.1}, 5, 2, 1}};
    MJAutoInterface2<MJFlash::MJSWFObject> shapes[11];
    // The three shapes that the cases expect.
    for (int index : {0, 3, 5})
    {
        MorphFlashTriangleShadow probe(&triangle);
        // Levels from 0 to 1 with the middle one at index tenths select exactly the shape of that
        // index, so the probe shows which object stands for it.
        const double levels[3] = {0, index / 10.0, 1};
        std::copy(levels, levels + 3, triangle.m_lightLevels);
        m_morph->UpdateShadow(probe);
        shapes[index] = probe.m_swfObject;
    }
    for (const auto& c : cases)
    {
        MorphFlashTriangleShadow& shadow = *m_morph->GetShadow(0);
        std::copy(c.levels, c.levels + 3, triangle.m_lightLevels);
        m_morph->UpdateShadow(shadow);
        // Compares the objects themselves: shadows with the same spread share one shape and do not
        // get copies.
        EXPECT_EQ(shadow.m_swfObject.Get(), shapes[c.shape].Get()) << "shape " << c.shape;
        // The gradient's transparent end on the darkest corner, its opaque end
        // on the brightest.
        const MJFlash::MJSWFTransformation& m = shadow.m_transformation;
        // The translation is where the shape's origin lands, so the origin is the gradient's dark
        // end.
        EXPECT_NEAR(m.GetTX(), corners[c.darkest].x, 1e-9);
        EXPECT_NEAR(m.GetTY(), corners[c.darkest].y, 1e-9);
        // B and D carry the shape's y axis. Its point (0, 1000) is the bright end and has to land
        // on the brightest corner.
        EXPECT_NEAR(m.GetB() * 1000 + m.GetTX(), corners[c.brightest].x, 1e-9);
        EXPECT_NEAR(m.GetD() * 1000 + m.GetTY(), corners[c.brightest].y, 1e-9);
    }
    // Colours: the shadow colour at its strength on the darkest corner, the
    // light's on the brightest.
    const double levels[3] = {0, 0.5, 1};
    std::copy(levels, levels + 3, triangle.m_lightLevels);
    MorphFlashTriangleShadow& shadow = *m_morph->GetShadow(0);
    m_morph->UpdateShadow(shadow);
    const MJFlash::MJSWFColourTransformation& c = shadow.m_colourTransformation;
    EXPECT_DOUBLE_EQ(c.GetRedOffset(), 0);
    // Where the gradient is transparent, the offset alone remains: the default shadow strength of
    // 100. Where it is opaque, 255 * (-90 / 255) + 100 leaves 10, the default strength of the
    // light.
    EXPECT_DOUBLE_EQ(c.GetAlphaOffset(), 100);
    EXPECT_NEAR(c.GetRedScale(), 1.0, 1e-12);
    EXPECT_NEAR(c.GetAlphaScale(), -90.0 / 255, 1e-12);
}

namespace
{
class Morph3DPublishTest : public ZANPublishTest
{
};

// A 3D morph that lays gradient triangles over every other triangle only, as
// a type that builds fewer shadows than triangles does.
class MorphHalfShadedTestEffect : public MorphTest3DEffect
{
public:
    void BuildTriangles(ZANPublishContext* context) override
    {
        // Calls MorphEffect's version and so passes over the one of the 3D base, which would add a
        // shadow to every triangle.
        MorphEffect::BuildTriangles(context);
        if (!IsShading())
            return;
        // Of eight triangles, 0, 2, 4 and 6 get a shadow.
        for (int i = 0; i < GetNumberOfTriangles(); i += 2)
            AddShadow(GetTriangle(i));
    }
};
} // namespace

TEST_F(Morph3DPublishTest, FewerShadowsThanTrianglesTakeOnlyTheDepthsOfWhatIsBuilt)
{
    ZANTimeline* timeline = Scene(0, 2);
    MJAutoInterface2<MorphHalfShadedTestEffect> morph(new MorphHalfShadedTestEffect);
    morph->InsertPlacement(ZANPublishPlacement(0, 1000, 1000), 0, nullptr);
    morph->SetEffectLength(2, nullptr);
    morph->m_grid.m_intelligent = false;
    morph->m_grid.m_across = 2;
    morph->m_grid.m_down = 2;
    // Turned away from the viewer, every other triangle sorts behind: the
    // order mixes triangles and shadows.
    morph->m_point = [](const MJDrawPoint& source, int, const MJDrawRect& bounds,
                        MJGeometry::MJPoint3D& normal, int triangle)
    {
        normal = MJGeometry::MJPoint3D(0, 0, 1);
        // Taken from the bounds passed in, since publishing may move the points in other bounds
        // than the direct call below.
        const double cx = (bounds.left + bounds.right) / 2;
        const double cy = (bounds.top + bounds.bottom) / 2;
        // Each triangle lies flat at ten times its own number, 0 to 70, so no two are equally deep
        // and the order is settled.
        return MJGeometry::MJPoint3D(source.x - cx, source.y - cy, triangle * 10.0);
    };
    MJAutoInterface2<ZANObjectInstance> instance =
        Instance(timeline, Object("Half"), {MJAutoInterface2<ZANEffect>(morph)});

    // Eight triangles and four shadows: twelve depths reserved, and the
    // stage numbers exactly those.
    MJSWFEditorMovie scratch;
    ZANPublishContext context(scratch, {});
    int below = -1, above = -1;
    morph->GetExtraPublishDepthLevels(context, below, above);
    // 8 + 4. A count of two depths for each triangle would give 16 and leave four of them empty.
    EXPECT_EQ(above, 12);
    morph->BuildTriangles(nullptr);
    morph->MovePoints(0, 2, MJDrawRect(-200, -200, 200, 200), MJGeometry::MJTransformation2D());
    ASSERT_EQ(morph->GetNumberOfShadows(), 4);
    std::vector<int> depths;
    // Taken relative to the first depth, the numbers must be 0 to 11, each once.
    for (ZANEffectBaseObject* placed : morph->GetPlacingList())
        depths.push_back(placed->m_depth - morph->GetFirstDepth());
    std::sort(depths.begin(), depths.end());
    for (int j = 0; j < 12; ++j)
        EXPECT_EQ(depths[static_cast<size_t>(j)], j);
    // The triangles built for the stage go before publishing, which needs its own.
    morph->FreeTriangles();

    // Every triangle and every shadow is in the movie.
    ASSERT_TRUE(PublishTo(Path("half.swf"))) << ReportText();
    const std::vector<std::string> movie = ReadMovie(Path("half.swf"));
    const std::string first = Frame(movie, 1);
    // The frame's text separates its objects with a bar, so 12 objects leave 11 bars.
    EXPECT_EQ(std::count(first.begin(), first.end(), '|'), 11) << first;
}

TEST_F(Morph3DPublishTest, GradientTrianglesAreBuiltOnlyForALightingThatLaysThem)
{
    ZANTimeline* timeline = Scene(0, 2);
    MJAutoInterface2<MorphTest3DEffect> lit(new MorphTest3DEffect);
    MJAutoInterface2<MorphTest3DEffect> dark(new MorphTest3DEffect);
    // The two morphs are set up alike and differ in the lighting alone, so any difference in
    // shapes comes from that. One cell makes two triangles.
    for (auto* morph : {lit.Get(), dark.Get()})
    {
        morph->InsertPlacement(ZANPublishPlacement(0, 1000, 1000), 0, nullptr);
        morph->SetEffectLength(2, nullptr);
        morph->m_grid.m_intelligent = false;
        morph->m_grid.m_across = 1;
        morph->m_grid.m_down = 1;
    }
    dark->m_lighting.m_useLighting = false;
    Instance(timeline, Object("Lit"), {MJAutoInterface2<ZANEffect>(lit)});
    Instance(timeline, Object("Dark"), {MJAutoInterface2<ZANEffect>(dark)});
    ASSERT_TRUE(PublishTo(Path("lit.swf"))) << ReportText();
    // The shapes are counted after publishing: the full set of 11 for the morph that lays
    // gradients, none for the one without lighting.
    EXPECT_EQ(lit->GetShadowShapeCount(), 11);
    EXPECT_EQ(dark->GetShadowShapeCount(), 0);
    const std::vector<std::string> movie = ReadMovie(Path("lit.swf"));
    // Two triangles and their two gradient triangles, then the dark morph's
    // two triangles.
    const std::string first = Frame(movie, 1);
    // 2 + 2 + 2 objects, separated by 5 bars.
    EXPECT_EQ(std::count(first.begin(), first.end(), '|'), 5) << first;
    EXPECT_NE(first.find("colour"), std::string::npos) << "the gradients are coloured: " << first;
}

TEST(Morph3DKeptTerms, AMorphChangedBetweenPublishesMovesAsAFreshOne)
{
    // The types whose points move by where they are alone keep what comes
    // from the sources from frame to frame, and from publish to publish.
    const MJDrawRect bounds(0, 0, 2000, 1000);
    // Moves the centre from (1000, 500) to (800, 600) and changes the size from 2000 by 1000 to
    // 1400 by 1800, so terms kept for the old bounds would give wrong points.
    const MJDrawRect resized(100, -300, 1500, 1500);
    using Twist = MorphTwistEffectProperties;
    using Wave = MorphWaveEffectProperties;
    using Rotate = MorphRotate3DEffectProperties;
    // Changes no setting, which leaves the new bounds as the one difference in the resized cases.
    const auto same = [](auto&) {};
    // Generic, since the three records are different types that share these field names. The
    // Wave's record starts with its lighting off, so for the Wave this is a real change.
    const auto lit = [](auto& p) { p.m_lighting.m_useLighting = true; };
    // Another grid brings other source points, 3 by 2 cells in place of the default grid, while
    // the settings of the movement stay the same.
    const auto grid = [](auto& p)
    {
        p.m_grid.m_intelligent = false;
        p.m_grid.m_across = 3;
        p.m_grid.m_down = 2;
    };
    MorphExpectMovedAsFresh<MorphTwistEffect>(
        "twist angle", [](Twist& p) { p.m_angle = 30; }, bounds, bounds);
    MorphExpectMovedAsFresh<MorphTwistEffect>(
        "twist pulse", [](Twist& p) { p.m_style = Twist::ms_pulse; }, bounds, bounds);
    MorphExpectMovedAsFresh<MorphTwistEffect>("twist lit", lit, bounds, bounds);
    MorphExpectMovedAsFresh<MorphTwistEffect>("twist grid", grid, bounds, bounds);
    MorphExpectMovedAsFresh<MorphTwistEffect>("twist resized", same, bounds, resized);
    // The angle is part of what the Wave's extent and direction are kept for, so both have to be
    // worked out again.
    MorphExpectMovedAsFresh<MorphWaveEffect>(
        "wave angle", [](Wave& p) { p.m_angle = 45; }, bounds, bounds);
    // The wavelength is among the values the phases are kept for; phases of the old length would
    // put the crests in the wrong places.
    MorphExpectMovedAsFresh<MorphWaveEffect>(
        "wave length", [](Wave& p) { p.m_wavelength = 60; }, bounds, bounds);
    // The height has no part in the phases. They may be used again, but the raised points and
    // their normals must follow the new amplitude.
    MorphExpectMovedAsFresh<MorphWaveEffect>(
        "wave height", [](Wave& p) { p.m_amplitude = 400; }, bounds, bounds);
    // The style has no part in the phases either: it changes the angle worked out from them and
    // how the height runs over time.
    MorphExpectMovedAsFresh<MorphWaveEffect>(
        "wave rise and fall", [](Wave& p) { p.m_style = Wave::ms_rise_and_fall; }, bounds, bounds);
    MorphExpectMovedAsFresh<MorphWaveEffect>("wave lit", lit, bounds, bounds);
    MorphExpectMovedAsFresh<MorphWaveEffect>("wave resized", same, bounds, resized);
    MorphExpectMovedAsFresh<MorphRotate3DEffect>(
        "rotate angle", [](Rotate& p) { p.m_angle = 90; }, bounds, bounds);
    MorphExpectMovedAsFresh<MorphRotate3DEffect>("rotate lit", lit, bounds, bounds);
    MorphExpectMovedAsFresh<MorphRotate3DEffect>("rotate grid", grid, bounds, bounds);
    MorphExpectMovedAsFresh<MorphRotate3DEffect>("rotate resized", same, bounds, resized);
    MorphExpectMovedAgainAsFresh<MorphTwistEffect>(bounds);
    MorphExpectMovedAgainAsFresh<MorphWaveEffect>(bounds);
    MorphExpectMovedAgainAsFresh<MorphRotate3DEffect>(bounds);
}

TEST(MorphSettingsRecords, DefaultsRoundTripsAndDamagedFoldersGiveTheDefaults)
{
    // These defaults are also what a damaged folder falls back to further down, so a change to one
    // affects files that cannot be read in full.
    const MorphGridSettings grid;
    EXPECT_TRUE(grid.m_intelligent);
    EXPECT_EQ(grid.m_maximumTriangles, 50);
    EXPECT_EQ(grid.m_gridType, 1);
    EXPECT_EQ(grid.m_across, 5);
    EXPECT_EQ(grid.m_down, 5);
    EXPECT_EQ(grid.m_expand, 20);
    EXPECT_FALSE(grid.m_roundPoints);
    EXPECT_TRUE(grid.m_roundMovedLightPoints);
    const MorphLightingSettings lighting;
    EXPECT_TRUE(lighting.m_useLighting);
    EXPECT_EQ(lighting.m_lightColour, 0xFFFFFFu);
    EXPECT_EQ(lighting.m_shadowStrength, 100);
    EXPECT_EQ(lighting.m_direction, 135);
    EXPECT_EQ(lighting.m_angle, 30);

    // The grid values set here all differ from the defaults checked above, so a field that was not
    // stored or not read would show up in the comparison.
    MorphGridSettings changed_grid;
    changed_grid.m_intelligent = false;
    changed_grid.m_maximumTriangles = 120;
    changed_grid.m_gridType = 3;
    changed_grid.m_across = 7;
    changed_grid.m_down = 2;
    MorphLightingSettings changed_lighting;
    changed_lighting.m_useLighting = false;
    changed_lighting.m_brightness = 70;
    changed_lighting.m_contrast = 10;
    changed_lighting.m_lightColour = 0x123456;
    changed_lighting.m_lightStrength = 200;
    changed_lighting.m_shadowColour = 0xABCDEF;
    changed_lighting.m_shadowStrength = 3;
    changed_lighting.m_direction = 315;
    changed_lighting.m_angle = 80;

    MJOSTestFolder folder;
    const std::string path = folder.Join("settings.zan");
    {
        // The block ends the writer's life before the same path is opened for reading.
        ZANStructuredFile file(nullptr);
        ASSERT_TRUE(file.OpenWrite(path.c_str(), nullptr));
        // Five folders follow one another: a whole grid, a whole lighting, a short one of each,
        // and a whole grid again. The reads below have to keep this order.
        changed_grid.WriteGridSettings(&file);
        changed_lighting.WriteLightingSettings(&file);
        {
            // A folder that ends after two values, fewer than a grid record holds. The inner block
            // closes it before the next one is opened.
            ZANStructuredFolder damaged(file, 0);
            file.WriteBool(false);
            file.WriteInt(10);
        }
        {
            ZANStructuredFolder damaged(file, 0);
            // The lighting folder breaks off even earlier, after its first value.
            file.WriteBool(false);
        }
        changed_grid.WriteGridSettings(&file);
        file.Close();
    }
    ZANStructuredFile file(nullptr);
    ASSERT_TRUE(file.OpenRead(path.c_str(), nullptr));
    MorphGridSettings read_grid;
    read_grid.ReadGridSettings(&file, "3D/Test");
    EXPECT_EQ(read_grid, changed_grid);
    MorphLightingSettings read_lighting;
    read_lighting.ReadLightingSettings(&file, "3D/Test");
    EXPECT_EQ(read_lighting, changed_lighting);
    // The record still holds the changed values from the first read. Matching the defaults
    // therefore shows that a damaged folder resets the record and does not leave old or half-read
    // values in it.
    read_grid.ReadGridSettings(&file, "3D/Test");
    EXPECT_EQ(read_grid, MorphGridSettings()) << "a grid folder cut short";
    read_lighting.ReadLightingSettings(&file, "3D/Test");
    EXPECT_EQ(read_lighting, MorphLightingSettings()) << "a lighting folder cut short";
    // The reader has to have moved past both short folders to their ends; otherwise this would
    // start in the middle of one and not find the last grid.
    read_grid.ReadGridSettings(&file, "3D/Test");
    EXPECT_EQ(read_grid, changed_grid) << "reading goes on after damage";
    file.Close();
}
