// The morph base: the affine map of a triangle, the grown and snapped
// polygons, the preview's span writers, which objects take a morph, the
// stage drawing (texture size, frames, identity and fading) and the
// published movie (depths, frames, hiding the instance, removal by the
// next effect), read back by the independent movie checker.

#include "basic-effects/morph/tests/MorphTestEffects.h"
#include "editor-core/base/MJTransformedRect.h"
#include "editor-core/model/ZANDrawInfo.h"
#include "editor-core/model/tests/ZANPublishTestTypes.h"
#include "editor-core/vector/MJVEDrawBuffer.h"
#include "geometry/MJTransformation2D.h"
#include "platform/draw/MJDC.h"
#include "platform/draw/MJPen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>

using MJGeometry::MJPoint2D;

namespace
{
using Lines = std::vector<std::string>;

// The image of p under the SWF matrix.
MJPoint2D Apply(const MJFlash::MJSWFTransformation& m, const MJDrawPoint& p)
{
    // B weighs y in the image's x and C weighs x in its y, so a sideways slant shows up in B. With
    // B = 0.8 the point (0, 100) lands 80 further right.
    return MJPoint2D(m.GetA() * p.x + m.GetB() * p.y + m.GetTX(),
                     m.GetC() * p.x + m.GetD() * p.y + m.GetTY());
}

// An object of the bounds drawn as two upright halves, red left and blue
// right, recording the pictures it is drawn into.
class MorphTwoColourObject : public ZANPublishTestObject
{
public:
    explicit MorphTwoColourObject(const MJDrawRect& bounds) : m_bounds(bounds) {}
    MJDrawRect GetBoundingRectTwips() override { return m_bounds; }

    // Mutable because the drawing method that fills it is const. It gets one entry per draw that
    // reaches the polygons with a draw buffer, so its length also counts the renderings.
    mutable std::vector<MJDrawSize> m_buffers;

protected:
    void DrawTransformedInstance(MJAutoInterface2<const ZANObjectInstance>,
                                 const ZANDrawInfo& info) const override
    {
        // Without a device context or a transformation there is nothing to draw with, and the call
        // is not recorded either.
        if (!info.m_dc || !info.m_transformation)
            return;
        if (info.m_drawBuffer != nullptr)
            m_buffers.push_back(
                MJDrawSize(info.m_drawBuffer->Width(), info.m_drawBuffer->Height()));
        MJGeometry::MJTransformation2D view = *info.m_transformation;
        // The order matters: zoom 500 gives 500 * 0.0001 = 0.05 pixels per twip, and the origin is
        // added afterwards because it is already in pixels. Translating first would shrink the
        // origin as well.
        view.AppendScale(info.m_zoom * 0.0001, info.m_zoom * 0.0001);
        view.AppendTranslate(info.m_originX, info.m_originY);
        // Both halves use this one value as their common edge, so no gap can open between the
        // colours. For bounds 0 to 820 it is 410.
        const int middle = (m_bounds.left + m_bounds.right) / 2;
        const MJDrawRect halves[2] = {
            MJDrawRect(m_bounds.left, m_bounds.top, middle, m_bounds.bottom),
            MJDrawRect(middle, m_bounds.top, m_bounds.right, m_bounds.bottom)};
        const MJColour colours[2] = {MJRGB(255, 0, 0), MJRGB(0, 0, 255)};
        MJDC& dc = *info.m_dc;
        // A null pen keeps an outline from widening the halves, which would spoil comparisons
        // pixel by pixel. The old pen and brush are selected back so that the caller's context
        // leaves as it came.
        const MJPen pen = dc.SelectPen(MJPen::Null());
        for (int i = 0; i < 2; ++i)
        {
            MJTransformedRect corners;
            corners.SetTransformed(halves[i], view);
            const MJBrush brush = dc.SelectBrush(MJBrush::Solid(colours[i]));
            dc.Polygon(corners.GetPointsPtr(), 4);
            dc.SelectBrush(brush);
        }
        dc.SelectPen(pen);
    }

private:
    MJDrawRect m_bounds;
};

// The placement's frame is where the effect starts and the length counts frames from there:
// TestMorph(2, 4) covers stage frames 2 to 5. The offset x, y is in twips.
MJAutoInterface2<MorphTestEffect> TestMorph(int first, int length, double x = 0, double y = 0)
{
    MJAutoInterface2<MorphTestEffect> morph(new MorphTestEffect);
    morph->InsertPlacement(ZANPublishPlacement(first, x, y), 0, nullptr);
    morph->SetEffectLength(length, nullptr);
    return morph;
}

// An instance of the object carrying the effect, outside any project.
MJAutoInterface2<ZANObjectInstance> Carry(const MJAutoInterface2<ZANObject>& object,
                                          const MJAutoInterface2<ZANEffect>& effect)
{
    // The object goes in before the effect, and the effect reaches the object's bounds and drawing
    // through this instance, so an effect must be carried before it is cut or drawn.
    MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance);
    instance->SetObject(object);
    instance->InsertEffect(effect, 0, nullptr);
    return instance;
}

// The stage at zoom 500 (a pixel per 20 twips) over white.
std::vector<std::uint32_t> Stage(const MJAutoInterface2<ZANObjectInstance>& instance, int frame,
                                 int width, int height, bool direct = false)
{
    MJVEDrawBuffer buffer;
    EXPECT_TRUE(buffer.Create(width, height, 32, nullptr));
    // Opaque white as the start value lets a test tell untouched pixels from drawn ones, the alpha
    // byte included.
    std::fill_n(buffer.GetBufferPtr(), width * height, 0xFFFFFFFFu);
    ZANDrawInfo info(MJVEDisplayInfo{0, 0, 500}, &buffer.GetDC());
    info.m_drawBuffer = &buffer;
    info.m_frame = frame;
    // Declared outside the branch because info keeps only a pointer to it, which must still be
    // valid when DrawInstance runs below.
    MJGeometry::MJTransformation2D placement;
    if (direct)
    {
        // The object as its first placement shows it, without the effect.
        placement = instance->GetEffect(0)->GetPlacement(0)->GetTransformation2D();
        // This replaces the frame passed in, so the frame argument has no influence on a direct
        // drawing.
        info.m_frame = -1;
        info.m_transformation = &placement;
    }
    instance->GetObjectA()->DrawInstance(MJAutoInterface2<const ZANObjectInstance>(instance), info);
    // The pixels are copied out because the buffer ends with this function.
    return std::vector<std::uint32_t>(buffer.GetBufferPtr(),
                                      buffer.GetBufferPtr() + width * height);
}
} // namespace

TEST(MorphFlashTriangle, TheMatrixTakesEverySourceCornerOntoItsDestination)
{
    // The last case maps onto a line, and the triangle is still expected to show: only the source
    // needs an area for the matrix to exist, the destination may be flat.
    const struct
    {
        const char* what;
        MJDrawPoint source[3];
        MJDrawPoint destination[3];
    } cases[] = {
        {"identity", {{0, 0}, {100, 0}, {100, 100}}, {{0, 0}, {100, 0}, {100, 100}}},
        {"moved", {{0, 0}, {100, 0}, {100, 100}}, {{50, -20}, {150, -20}, {150, 80}}},
        {"scaled", {{10, 10}, {30, 10}, {30, 50}}, {{20, 20}, {60, 20}, {60, 100}}},
        {"sheared", {{0, 0}, {200, 0}, {0, 100}}, {{0, 0}, {200, 0}, {80, 100}}},
        {"turned over", {{0, 0}, {100, 0}, {100, 100}}, {{0, 0}, {-100, 0}, {-100, 100}}},
        {"squashed flat", {{-40, 7}, {60, 17}, {5, 93}}, {{0, 0}, {10, 10}, {20, 20}}},
    };
    for (const auto& c : cases)
    {
        MorphFlashTriangle triangle;
        for (int k = 0; k < 3; ++k)
        {
            triangle.m_source[k] = c.source[k];
            triangle.m_destination[k] = c.destination[k];
        }
        triangle.UpdateMatrix();
        EXPECT_TRUE(triangle.m_show) << c.what;
        for (int k = 0; k < 3; ++k)
        {
            const MJPoint2D at = Apply(triangle.m_transformation, c.source[k]);
            EXPECT_NEAR(at.x, c.destination[k].x, 1e-9) << c.what << " corner " << k;
            EXPECT_NEAR(at.y, c.destination[k].y, 1e-9) << c.what << " corner " << k;
        }
    }
    // The shear goes into xy alone.
    MorphFlashTriangle sheared;
    // Only the third corner moves, by 80 over a source height of 100, so B must be 80 / 100 = 0.8
    // while A and D stay 1 and C stays 0. This fixes which of the two shear terms is used, which
    // the corner check above does not name.
    const MJDrawPoint s[3] = {{0, 0}, {200, 0}, {0, 100}};
    const MJDrawPoint d[3] = {{0, 0}, {200, 0}, {80, 100}};
    std::copy(s, s + 3, sheared.m_source);
    std::copy(d, d + 3, sheared.m_destination);
    sheared.UpdateMatrix();
    EXPECT_DOUBLE_EQ(sheared.m_transformation.GetA(), 1.0);
    EXPECT_DOUBLE_EQ(sheared.m_transformation.GetB(), 0.8);
    EXPECT_DOUBLE_EQ(sheared.m_transformation.GetC(), 0.0);
    EXPECT_DOUBLE_EQ(sheared.m_transformation.GetD(), 1.0);
}

TEST(MorphFlashTriangle, ASourceTriangleWithoutAreaIsHiddenWithAFiniteMatrix)
{
    // Two ways to have no area: three corners on a vertical line, and two corners that coincide.
    // In both the divisor of the affine solution is 0, so UpdateMatrix has to fall back to the
    // identity and clear m_show instead of dividing.
    for (const auto& source : {std::array<MJDrawPoint, 3>{{{0, 0}, {0, 100}, {0, 200}}},
                               std::array<MJDrawPoint, 3>{{{5, 5}, {5, 5}, {90, 40}}}})
    {
        MorphFlashTriangle triangle;
        std::copy(source.begin(), source.end(), triangle.m_source);
        triangle.m_destination[1] = MJDrawPoint(100, 0);
        triangle.UpdateMatrix();
        EXPECT_FALSE(triangle.m_show);
        EXPECT_TRUE(triangle.m_transformation.IsIdentity());
    }
}

TEST(MorphEffectGeometry, ExpandingGrowsEachEdgeOutwardsAndLeavesDegenerateTrianglesAlone)
{
    // Each edge moves out by 20 and the corners are where the moved edges meet. The top edge
    // becomes y = -20, the right one x = 120 and the diagonal y = x + 20 * sqrt(2). The first
    // corner is therefore at x = -20 - 28.28 = -48.28 and the last at y = 120 + 28.28 = 148.28.
    MJPoint2D p0(0, 0), p1(100, 0), p2(100, 100);
    ExpandTriangle(p0, p1, p2, 20);
    const double r = 20 * std::sqrt(2.0);
    EXPECT_NEAR(p0.x, -20 - r, 1e-9);
    EXPECT_NEAR(p0.y, -20, 1e-9);
    EXPECT_NEAR(p1.x, 120, 1e-9);
    EXPECT_NEAR(p1.y, -20, 1e-9);
    EXPECT_NEAR(p2.x, 120, 1e-9);
    EXPECT_NEAR(p2.y, 120 + r, 1e-9);

    // Equal corners give an edge without direction and corners on a line give edges that do not
    // cross in one point, so there is no grown triangle to compute. The points must come back
    // exactly, hence the comparison without a tolerance.
    const struct
    {
        const char* what;
        MJPoint2D p[3];
        double e;
    } unchanged[] = {
        {"no distance", {{0, 0}, {100, 0}, {100, 100}}, 0},
        {"two equal corners", {{0, 0}, {0, 0}, {100, 100}}, 20},
        {"three corners on a line", {{0, 0}, {50, 0}, {100, 0}}, 20},
    };
    for (const auto& c : unchanged)
    {
        MJPoint2D q[3] = {c.p[0], c.p[1], c.p[2]};
        ExpandTriangle(q[0], q[1], q[2], c.e);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(q[k], c.p[k]) << c.what << " corner " << k;
    }
}

TEST(MorphEffectGeometry, SnappingTakesTheNearestPixelOnBothSidesOfZero)
{
    // The value is first rounded to a whole twip and then to a multiple of 20, with halves going
    // up both times: 9.5 becomes 10 and then 20, while 9 goes to 0. Below zero, up means towards
    // zero, so -10 gives 0 and -30 gives -20, but -31 gives -40.
    const struct
    {
        double value;
        int snapped;
    } cases[] = {{0, 0},     {9, 0},     {9.5, 20},  {10, 20},     {29, 20},
                 {30, 40},   {-9, 0},    {-10, 0},   {-11, -20},   {-25, -20},
                 {-30, -20}, {-31, -40}, {-15, -20}, {-200, -200}, {1234, 1240}};
    for (const auto& c : cases)
    {
        const MJDrawPoint p = SnapToPixel(MJPoint2D(c.value, -c.value));
        EXPECT_EQ(p.x, c.snapped) << c.value;
        // The y coordinate carries the negated value, and its expected result comes from the x of
        // the integer overload after the same half-up rounding. This ties the two overloads
        // together and shows that both axes follow one rule.
        EXPECT_EQ(p.y, SnapToPixel(MJDrawPoint(static_cast<int>(std::floor(-c.value + 0.5)), 0)).x)
            << -c.value;
    }
}

// Corner points round half up on both sides of zero, stay far inside an int
// however far out they lie, and a point that is no number goes to 0.
TEST(MorphEffectGeometry, CornersRoundToTheNearestTwipWithinBounds)
{
    // 1 << 29 is 536870912, a quarter of the int range, so sums and differences of two clamped
    // coordinates still fit in an int.
    const double huge = 1e300, most = 1 << 29;
    const struct
    {
        double value;
        int rounded;
    } cases[] = {{0, 0},
                 {-0.0, 0},
                 {0.49, 0},
                 {0.5, 1},
                 {-0.5, 0},
                 {-0.51, -1},
                 {-1.5, -1},
                 {2.5, 3},
                 {-2.5, -2},
                 {1e6 + 0.4, 1000000},
                 {most + 7, 1 << 29},
                 {-huge, -(1 << 29)},
                 {huge, 1 << 29},
                 {std::nan(""), 0},
                 {-std::numeric_limits<double>::infinity(), -(1 << 29)}};
    for (const auto& c : cases)
    {
        const MJDrawPoint p = MorphRoundPoint(MJPoint2D(c.value, -c.value));
        EXPECT_EQ(p.x, c.rounded) << c.value;
        const double negated = -c.value;
        // A value that is not a number is the only one unequal to itself. It has to be sorted out
        // before the cast, since converting it to int is undefined.
        EXPECT_EQ(p.y, negated == negated
                           ? static_cast<int>(std::clamp(std::floor(negated + 0.5), -most, most))
                           : 0)
            << negated;
    }
}

TEST(MorphEffectGeometry, TheSpanWritersBlendByAlphaAndTheFadedOneByItsParameterToo)
{
    // The result mixes texel and destination by alpha / 255 and comes out opaque: white at 0x80
    // over black gives 0x80, and black at 0x80 over white gives 255 - 128 = 0x7F, whatever the
    // destination's own alpha. With an effective alpha of 0 the destination stays as it is. In the
    // last case 128 * 510 / 255 = 256 counts as full, so the texel is copied whole and keeps its
    // own alpha byte 0x80.
    const struct
    {
        const char* what;
        bool faded;
        int parameter;
        std::uint32_t texel, destination, result;
    } cases[] = {
        {"transparent texel", false, 0, 0x00FF0000, 0xFF123456, 0xFF123456},
        {"opaque texel", false, 0, 0xFF00FF00, 0xFF123456, 0xFF00FF00},
        {"half texel", false, 0, 0x80FFFFFF, 0xFF000000, 0xFF808080},
        {"half texel over half white", false, 0, 0x80000000, 0x40FFFFFF, 0xFF7F7F7F},
        {"faded to nothing", true, 0, 0xFFFFFFFF, 0xFF102030, 0xFF102030},
        {"faded to half", true, 128, 0xFFFFFFFF, 0xFF000000, 0xFF808080},
        {"faded fully", true, 255, 0xFF0000FF, 0xFF102030, 0xFF0000FF},
        {"faded transparent", true, 255, 0x00FFFFFF, 0xFF102030, 0xFF102030},
        {"faded above one", true, 510, 0x80FFFFFF, 0xFF000000, 0x80FFFFFF},
    };
    for (const auto& c : cases)
    {
        // A texture of two texels; the span reads the second.
        const std::uint32_t texture[2] = {0xFFABCDEF, c.texel};
        // The outer two pixels are guards: a span of one pixel that writes too far to either side
        // changes one of them.
        std::uint32_t destination[3] = {0xFF111111, c.destination, 0xFF222222};
        const auto* bits = reinterpret_cast<const std::uint8_t*>(texture);
        // 1 << 16 is one texel in 16.16 fixed point, which selects texture[1]. The plain writer
        // gets 0 as its last argument and still blends at full strength, so that argument plays no
        // part in its result.
        if (c.faded)
            MorphFadedSpan(bits, 8, destination + 1, 4, 4, 1 << 16, 0, 0, 0, c.parameter);
        else
            MorphPlainSpan(bits, 8, destination + 1, 4, 4, 1 << 16, 0, 0, 0, 0);
        EXPECT_EQ(destination[1], c.result) << c.what;
        EXPECT_EQ(destination[0], 0xFF111111u) << c.what;
        EXPECT_EQ(destination[2], 0xFF222222u) << c.what;
    }
}

namespace
{
class MorphCapabilityObject : public ZANPublishTestObject
{
public:
    explicit MorphCapabilityObject(unsigned flags) : m_capabilities(flags) {}
    const ZANObjectPublishCapabilities& GetPublishCapabilities() const override
    {
        return m_capabilities;
    }

private:
    // Kept as a member because GetPublishCapabilities returns a reference, which must stay valid
    // as long as the object does.
    ZANObjectPublishCapabilities m_capabilities;
};
} // namespace

TEST(MorphEffectBase, OnlyObjectsPublishedAsPolygonsTakeAMorph)
{
    MJAutoInterface2<MorphTestEffect> morph = TestMorph(0, 1);
    // Shapes, images and texts publish polygons; buttons, edit texts and
    // sprites only whole characters.
    const struct
    {
        unsigned flags;
        bool allowed;
    } cases[] = {{3, true}, {2, true}, {1, false}, {0, false}};
    for (const auto& c : cases)
        EXPECT_EQ(
            morph->CanApplyTo(MJAutoInterface2<ZANObject>(new MorphCapabilityObject(c.flags))),
            c.allowed)
            << "capabilities " << c.flags;
    // An empty pointer is refused like an unsuitable object, so callers may ask without checking
    // first.
    EXPECT_FALSE(morph->CanApplyTo(MJAutoInterface2<ZANObject>()));
    morph->CleanUp();
}

TEST(MorphEffectBase, DrawingRendersOnePixelPer20TwipsAndLaysTheCutOverTheShrunkBounds)
{
    MJAutoInterface2<MorphTwoColourObject> object(
        new MorphTwoColourObject(MJDrawRect(0, 0, 100, 60)));
    MJAutoInterface2<MorphTestEffect> morph = TestMorph(2, 4);
    MJAutoInterface2<ZANObjectInstance> instance = Carry(object, morph);

    // The cut: the unit square from (left, top) to (right - 20, bottom - 20).
    morph->BuildTriangles(nullptr);
    // A cell is cut into two triangles, so 48 of them are 24 cells.
    ASSERT_EQ(morph->GetNumberOfTriangles(), 48) << "the default fit of 50 on a 5:3 object";
    int right = 0, bottom = 0;
    for (int i = 0; i < morph->GetNumberOfTriangles(); ++i)
        for (const MJDrawPoint& p : morph->GetTriangle(i)->m_source)
        {
            right = std::max(right, p.x);
            bottom = std::max(bottom, p.y);
            EXPECT_GE(p.x, 0);
            EXPECT_GE(p.y, 0);
        }
    // The cut ends one pixel, 20 twips, before the right and bottom bounds: 100 - 20 = 80 and 60 -
    // 20 = 40.
    EXPECT_EQ(right, 80);
    EXPECT_EQ(bottom, 40);
    EXPECT_EQ(morph->GetFirstDepth(), 1);
    // The depths run on from GetFirstDepth without gaps in the order of the triangles. The
    // publishing tests below count on the same order, relative to the instance's depth.
    for (int i = 0; i < morph->GetNumberOfTriangles(); ++i)
        EXPECT_EQ(morph->GetTriangle(i)->m_depth, 1 + i);
    morph->FreeTriangles();

    // Whatever the zoom, the texture is 5 by 3 pixels.
    MJVEDrawBuffer buffer;
    ASSERT_TRUE(buffer.Create(40, 30, 32, nullptr));
    // Zoom 5000 would make the object 50 pixels wide on stage, yet the texture must stay 100 / 20
    // by 60 / 20 pixels. A size of 40 by 30 in the record would mean that the object had been
    // drawn straight onto the stage.
    ZANDrawInfo info(MJVEDisplayInfo{3, 4, 5000}, &buffer.GetDC());
    info.m_drawBuffer = &buffer;
    info.m_frame = 3;
    morph->DrawInstance(info);
    // One entry means that the object is rendered once for a draw and all triangles share that
    // picture.
    ASSERT_EQ(object->m_buffers.size(), 1u);
    EXPECT_EQ(object->m_buffers[0].cx, 5);
    EXPECT_EQ(object->m_buffers[0].cy, 3);
    EXPECT_EQ(morph->GetNumberOfTriangles(), 0) << "nothing is kept after a draw";

    // Frames: within the effect, beyond its end (the last frame), before its
    // first placement (negative).
    for (const auto& [frame, moved] : {std::pair{3, 1}, std::pair{9, 3}, std::pair{0, -2}})
    {
        // Emptied for each frame so that front() belongs to the draw that follows. Stage frame 3
        // is 3 - 2 = 1 within the effect, 9 is held at the last index 3, and 0 gives -2 without
        // being raised to 0.
        morph->m_framesSeen.clear();
        info.m_frame = frame;
        morph->DrawInstance(info);
        ASSERT_FALSE(morph->m_framesSeen.empty());
        EXPECT_EQ(morph->m_framesSeen.front(), moved) << "stage frame " << frame;
    }
    morph->CleanUp();
    instance->CleanUp();
}

TEST(MorphEffectBase, DrawingNeverChangesTheEffectsGridSettings)
{
    MJAutoInterface2<MorphTwoColourObject> object(
        new MorphTwoColourObject(MJDrawRect(0, 0, 400, 400)));
    MJAutoInterface2<MorphTestEffect> morph = TestMorph(0, 2);
    // With the intelligent fit off the entered numbers count, and a grid of 0 columns cannot be
    // cut as it stands. Whatever the drawing adjusts has to happen on a copy, or merely showing a
    // frame would alter the user's settings.
    morph->m_grid.m_intelligent = false;
    morph->m_grid.m_across = 0;
    morph->m_grid.m_down = 99;
    const MorphGridSettings before = morph->m_grid;
    MJAutoInterface2<ZANObjectInstance> instance = Carry(object, morph);
    Stage(instance, 0, 30, 30);
    EXPECT_EQ(morph->m_grid, before);
    morph->CleanUp();
    instance->CleanUp();
}

TEST(MorphEffectBase, AnIdentityMorphDrawsLikeTheObjectAndAFadedOneAtHalfOpacity)
{
    // 820 by 400 twips placed at (10, 5) pixels, cut in two cells whose
    // corners lie on whole pixels (the picture's pixel is the corner's,
    // truncated).
    MJAutoInterface2<MorphTwoColourObject> object(
        new MorphTwoColourObject(MJDrawRect(0, 0, 820, 400)));
    MJAutoInterface2<MorphTestEffect> morph = TestMorph(0, 3, 200, 100);
    // The fixed 2 by 1 grid makes the corners predictable: (820 - 20) / 2 = 400 twips is 20 pixels
    // per cell, so with the placement the columns meet at pixels 10, 30 and 50 and the rows at 5
    // and 24.
    morph->m_grid.m_intelligent = false;
    morph->m_grid.m_across = 2;
    morph->m_grid.m_down = 1;
    MJAutoInterface2<ZANObjectInstance> instance = Carry(object, morph);
    constexpr int W = 60, H = 30;
    const std::vector<std::uint32_t> direct = Stage(instance, 0, W, H, true);
    const std::vector<std::uint32_t> morphed = Stage(instance, 1, W, H);
    // Makes sure that the reference holds a picture at all; two blank stages would pass the
    // comparison below.
    ASSERT_EQ(direct[10 * W + 15] & 0xFFFFFF, 0xFF0000u) << "the object's left half is red";
    // The cut covers the object up to its last column and row.
    int compared = 0;
    // The cut is 800 by 380 twips, or 40 by 19 pixels, starting at (10, 5). The object's last
    // column and row lie outside it and are left out. The mask drops the alpha byte, so only
    // colours are compared.
    for (int y = 5; y < 24; ++y)
        for (int x = 10; x < 50; ++x)
        {
            ++compared;
            EXPECT_EQ(morphed[y * W + x] & 0xFFFFFF, direct[y * W + x] & 0xFFFFFF)
                << "at " << x << "," << y;
        }
    EXPECT_EQ(compared, 19 * 40);
    for (int x = 0; x < W; ++x)
        EXPECT_EQ(morphed[2 * W + x], 0xFFFFFFFFu) << "nothing above the object";

    // Red over white at half opacity keeps red at 255 and takes green to 255 * 0.5 = 127.5, hence
    // the tolerance of 1 for either rounding.
    morph->m_alpha = 0.5;
    const std::vector<std::uint32_t> faded = Stage(instance, 1, W, H);
    const std::uint32_t pixel = faded[10 * W + 15];
    EXPECT_EQ(pixel >> 16 & 0xFF, 255u);
    EXPECT_NEAR(static_cast<int>(pixel >> 8 & 0xFF), 127, 1) << "red over white at half";
    morph->CleanUp();
    instance->CleanUp();
}

namespace
{
class MorphPublishTest : public ZANPublishTest
{
protected:
    // The object enters the file's library first, then the instance gets its effects in list
    // order, and last the instance is appended to the timeline. Callers list the effects by
    // ascending frame, and an instance placed later is published at a higher depth.
    MJAutoInterface2<ZANObjectInstance>
    Place(ZANTimeline* timeline, const MJDrawRect& bounds,
          std::initializer_list<MJAutoInterface2<ZANEffect>> effects, const char* name = "")
    {
        MJAutoInterface2<MorphTwoColourObject> object(new MorphTwoColourObject(bounds));
        // Scripts find a named instance of a sprite by its name.
        object->m_sprite = *name != '\0';
        object->SetObjectName("Object", nullptr);
        m_file.InsertObject(object, m_file.GetTotalObjects(), nullptr);
        MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance);
        instance->SetObject(object);
        instance->SetInstanceName(name, nullptr);
        int index = 0;
        for (const MJAutoInterface2<ZANEffect>& effect : effects)
            instance->InsertEffect(effect, index++, nullptr);
        timeline->InsertObjectInstance(instance, timeline->GetTotalObjectInstances(), nullptr);
        return instance;
    }

    // The frame's items in order.
    static Lines Items(const std::string& frame)
    {
        Lines items;
        std::string rest = frame;
        while (!rest.empty())
        {
            // For the last item bar is npos, so substr takes everything that is left and the loop
            // ends. An empty frame yields no items at all.
            const size_t bar = rest.find(" | ");
            items.push_back(rest.substr(0, bar));
            rest = bar == std::string::npos ? std::string() : rest.substr(bar + 3);
        }
        return items;
    }
};
} // namespace

TEST_F(MorphPublishTest, TrianglesTakeTheDepthsAboveTheInstanceOverTheEffectsFrames)
{
    // Timeline frames count from 0 and the movie's frames from 1, so the morph's frames 1 to 3 are
    // read back as movie frames 2 to 4, and the hold at 4 as movie frame 5.
    ZANTimeline* timeline = Scene(0, 8);
    // A morph of frames 1 to 3 with 8 triangles (a 2 by 2 grid), a hold from
    // frame 4, and an instance after it.
    MJAutoInterface2<MorphTestEffect> morph = TestMorph(1, 3, 1000, 600);
    morph->m_grid.m_intelligent = false;
    morph->m_grid.m_across = 2;
    morph->m_grid.m_down = 2;
    Place(timeline, MJDrawRect(0, 0, 400, 400),
          {MJAutoInterface2<ZANEffect>(ZANPublishHold(0, 1, 1000, 600)),
           MJAutoInterface2<ZANEffect>(morph), ZANPublishHold(4, 2, 1000, 600)});
    // This instance is held over frames 0 to 5, so it adds nothing to movie frames 2 to 5 and the
    // item counts there come from the morph alone.
    Place(timeline, MJDrawRect(0, 0, 400, 400), {ZANPublishHold(0, 6)});
    ASSERT_TRUE(PublishTo(Path("morph.swf"))) << ReportText();
    const Lines movie = ReadMovie(Path("morph.swf"));

    // Frame 1: the instance at its depth d, the next instance above the
    // morph's reserve.
    const Lines first = Items(Frame(movie, 1));
    ASSERT_EQ(first.size(), 2u) << Frame(movie, 1);
    int d = 0, next = 0;
    ASSERT_EQ(std::sscanf(first[0].c_str(), "new %d", &d), 1);
    ASSERT_EQ(std::sscanf(first[1].c_str(), "new %d", &next), 1);
    EXPECT_GT(next, d + 8) << "the next instance lies above the 8 triangles";

    // Frame 2: the instance goes and the 8 triangles come at d + 1 ... d + 8,
    // each at its own rest place (a move by the placement).
    const Lines start = Items(Frame(movie, 2));
    // One removal and eight new triangles. The removal has to come first, as its position is
    // checked too.
    ASSERT_EQ(start.size(), 9u) << Frame(movie, 2);
    EXPECT_EQ(start[0], "remove " + std::to_string(d));
    for (int i = 0; i < 8; ++i)
    {
        std::istringstream item(start[static_cast<size_t>(i + 1)]);
        std::string word;
        int depth = 0;
        item >> word >> depth;
        EXPECT_EQ(word, "new");
        EXPECT_EQ(depth, d + 1 + i);
        EXPECT_NE(start[static_cast<size_t>(i + 1)].find(" at 1000,600"), std::string::npos)
            << start[static_cast<size_t>(i + 1)];
    }
    // Identity motion writes nothing more while the effect runs.
    EXPECT_EQ(Frame(movie, 3), "");
    EXPECT_EQ(Frame(movie, 4), "");
    // The hold takes the triangles off and places the instance again.
    const Lines after = Items(Frame(movie, 5));
    ASSERT_EQ(after.size(), 9u) << Frame(movie, 5);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(std::count(after.begin(), after.end(), "remove " + std::to_string(d + 1 + i)), 1)
            << "triangle " << i;
    // The space after the depth matters: without it "new 1" would also match "new 10".
    EXPECT_EQ(std::count_if(after.begin(), after.end(),
                            [&](const std::string& s)
                            { return s.rfind("new " + std::to_string(d) + " ", 0) == 0; }),
              1)
        << Frame(movie, 5);
}

// Nothing follows the morph on its timeline, so no later effect can clear its triangles; the
// change of scene has to do it. The instance has a name that scripts may use, so it must stay in
// the movie while the triangles stand in for it.
TEST_F(MorphPublishTest, ANamedInstanceStaysTransparentAndTheLastTrianglesLeaveWithTheScene)
{
    ZANTimeline* timeline = Scene(0, 3);
    MJAutoInterface2<MorphTestEffect> morph = TestMorph(1, 2);
    morph->m_grid.m_intelligent = false;
    morph->m_grid.m_across = 1;
    morph->m_grid.m_down = 1;
    Place(timeline, MJDrawRect(-200, -200, 200, 200),
          {ZANPublishHold(0, 1), MJAutoInterface2<ZANEffect>(morph)}, "named");
    // The second scene stays empty. It exists to supply movie frame 4, the first one after the
    // three frames of the first scene.
    ZANTimeline* second = Scene(1, 1);
    (void)second;
    ASSERT_TRUE(PublishTo(Path("named.swf"))) << ReportText();
    const Lines movie = ReadMovie(Path("named.swf"));
    const Lines start = Items(Frame(movie, 2));
    // A move of the instance and the two triangles of the single cell. All four colour multipliers
    // and offsets are 0, which hides the instance without removing it.
    ASSERT_EQ(start.size(), 3u) << Frame(movie, 2);
    EXPECT_NE(start[0].find("colour 0,0,0,0+0,0,0,0"), std::string::npos) << start[0];
    EXPECT_EQ(start[0].rfind("move ", 0), 0u) << start[0];
    // The next scene's first frame takes both triangles off.
    const Lines next = Items(Frame(movie, 4));
    // At least two and not exactly two, because the hidden instance may be removed in the same
    // frame.
    EXPECT_GE(std::count_if(next.begin(), next.end(),
                            [](const std::string& s) { return s.rfind("remove", 0) == 0; }),
              2)
        << Frame(movie, 4);
}

TEST_F(MorphPublishTest, AnObjectOnePixelWidePublishesNoInfiniteMatrix)
{
    ZANTimeline* timeline = Scene(0, 2);
    // 20 twips wide: the cut's rectangle has no width, so no triangle has an
    // area to map from.
    MJAutoInterface2<MorphTestEffect> morph = TestMorph(0, 2);
    // The cut runs from 0 to 20 - 20 = 0 in x, so every source triangle is flat, although the
    // height of 2000 would allow many rows. Such triangles have m_show cleared and must be skipped
    // when publishing, while the publishing itself still succeeds.
    Place(timeline, MJDrawRect(0, 0, 20, 2000), {MJAutoInterface2<ZANEffect>(morph)});
    ASSERT_TRUE(PublishTo(Path("thin.swf"))) << ReportText();
    const Lines movie = ReadMovie(Path("thin.swf"));
    for (int frame = 1; frame <= 2; ++frame)
        EXPECT_EQ(Frame(movie, frame).find("new"), std::string::npos)
            << "hidden triangles are not placed: " << Frame(movie, frame);
}
