/*
 * Cuts an object's picture into triangles and moves their corners frame by frame, for publishing
 * and for the editor's preview. BuildTriangles asks CreateTriangulation for a mesh and fills
 * m_triangles, which owns the triangles, and m_placingList, which only points to them. For each
 * frame MovePoints comes next; then Publish places the triangles as SWF polygons, while Draw maps
 * a rendered bitmap of the object onto them. Both paths share these two lists, so Draw does
 * nothing while a publishing run holds them. FreeTriangles ends either path.
 */
#include "basic-effects/morph/MorphEffect.h"

#include "basic-effects/morph/MorphPreviewSurface.h"
#include "editor-core/model/ZANDrawInfo.h"
#include "editor-core/model/ZANObject.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANObjectInstancePublishInfo.h"
#include "editor-core/model/ZANPlacement.h"
#include "editor-core/model/ZANPublishContext.h"
#include "flash/MJSWFFrame.h"
#include "flash/MJSWFSequence.h"
#include "geometry/MJIntersections.h"
#include "geometry/MJTransformation2D.h"
#include "gfx/MJTextureMapper.h"

#include <algorithm>
#include <cmath>
#include <map>

using MJGeometry::MJPoint2D;

namespace
{
// Polygon-publishable objects carry this bit in their publish capabilities.
constexpr unsigned ms_publish_as_polygons = 2;

MJDrawPoint Rounded(const MJPoint2D& p)
{
    return MorphRoundPoint(p);
}

// The nearest multiple of 20, halves upwards, on both sides of 0 alike.
int SnapTwips(int n)
{
    // Widened first, so that adding 10 cannot overflow. 29 becomes 39, loses its remainder 19 and
    // gives 20; 30 becomes 40 and stays 40.
    const long long shifted = static_cast<long long>(n) + 10;
    long long remainder = shifted % 20;
    // In C++ the remainder of a negative number is negative or zero. For -11 the shifted value is
    // -1 and its remainder -1 becomes 19, which gives -20.
    if (remainder < 0)
        remainder += 20;
    return static_cast<int>(shifted - remainder);
}

// Mixes each colour channel by a, from 0 to 255, and makes the result opaque. The texel's colour
// is weighted by a here, so it must not be multiplied by its alpha beforehand. With destination
// 100, texel 200 and a = 51, the channel becomes (100 * 204 + 200 * 51) / 255 = 120.
inline std::uint32_t Blend(std::uint32_t destination, std::uint32_t texel, std::uint32_t a)
{
    const auto channel = [&](int shift)
    {
        const std::uint32_t d = destination >> shift & 0xFF;
        const std::uint32_t t = texel >> shift & 0xFF;
        return ((d * (255 - a) + t * a) / 255) << shift;
    };
    return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

// u and v are 16.16 fixed point, so 0x00028000 (2.5) reads column 2. They must already lie inside
// the bitmap, which has 32 bits per pixel. row_bytes is signed, so rows may also run backwards in
// memory.
inline std::uint32_t Texel(const std::uint8_t* bits, std::ptrdiff_t row_bytes, std::int32_t u,
                           std::int32_t v)
{
    return reinterpret_cast<const std::uint32_t*>(bits + (v >> 16) * row_bytes)[u >> 16];
}
} // namespace

MorphEffect::MorphEffect() = default;

// Only the base is copied. The triangles belong to a single build, so the copy starts without
// them.
MorphEffect::MorphEffect(const MorphEffect& other) : ZANEffectBase(other) {}

MorphEffect::~MorphEffect()
{
    m_previewSurface.reset();
    FreeTriangles();
}

bool MorphEffect::CanApplyTo(MJAutoInterface2<ZANObject> object) const
{
    return object && (object->GetPublishCapabilities().GetFlags() & ms_publish_as_polygons) != 0;
}

// Leaves the pointer null, for which BuildTriangles makes no triangles; an effect with a mesh
// overrides this.
void MorphEffect::CreateTriangulation(MJAutoPtr2<MorphTriangulation>&) {}

const MorphGridSettings& MorphEffect::GetGridSettings() const
{
    static const MorphGridSettings defaults;
    return defaults;
}

// With a context the triangles get their SWF polygons and the depths directly above the instance:
// an instance at depth 5 gives 6, 7, 8 and so on. Without one, for drawing or counting, there are
// no polygons and the depths start at 1.
void MorphEffect::BuildTriangles(ZANPublishContext* context)
{
    if (!m_triangles.empty() || !m_placingList.empty())
        FreeTriangles();
    MJAutoInterface2<ZANObjectInstance> instance = GetObjectInstance();
    if (!instance)
        return;
    MJAutoInterface2<ZANObject> object = instance->GetObjectA();
    if (!object)
        return;
    const MJDrawRect bounds = object->GetBoundingRectTwips();
    MJAutoPtr2<MorphTriangulation> triangulation;
    CreateTriangulation(triangulation);
    const MorphGridSettings& settings = GetGridSettings();
    m_firstDepth = 1;
    if (context != nullptr)
        if (ZANObjectInstancePublishInfo* info = instance->GetPublishInfo())
            m_firstDepth = info->GetInstanceDepth() + 1;
    if (!triangulation)
        return;
    // 20 twips are one pixel. Leaving out the last one keeps the mesh's far corners on the
    // bitmap's last pixels: for an object 2000 twips wide the preview bitmap has 100 columns, and
    // the right edge falls on 1980 / 20 = 99.
    const MJDrawRect shrunk(bounds.left, bounds.top, bounds.right - 20, bounds.bottom - 20);
    CreateFlashTriangles(m_triangles, context, object, shrunk, *triangulation, 0, settings.m_expand,
                         settings.m_roundPoints, m_firstDepth);
    for (const auto& triangle : m_triangles)
        m_placingList.push_back(triangle.get());
}

bool MorphEffect::PointsDependOnTriangle() const
{
    return true;
}

// Gives corners with the same source position one number, in order of first appearance. Corner c
// is corner c % 3 of triangle c / 3, so count must not exceed the number of triangles built.
// Triangles A B C and B D C give 0 1 2 1 3 2, and points becomes 4. The returned reference is to a
// member that the next renumbering or FreeTriangles changes.
const std::vector<int>& MorphEffect::NumberCornerPoints(int count, size_t& points)
{
    // The sources never change after a build, and FreeTriangles forgets the
    // numbers.
    const size_t corners = static_cast<size_t>(std::max(0, count)) * 3;
    if (m_cornerPoint.size() != corners)
    {
        m_cornerPoint.resize(corners);
        m_pointSource.clear();
        m_pointTriangle.clear();
        // Goes up with each renumbering, so numbers kept from an earlier serial can be told apart.
        ++m_numberingSerial;
        std::map<std::pair<int, int>, int> numbers;
        for (size_t c = 0; c < corners; ++c)
        {
            const MJDrawPoint& source = m_triangles[c / 3]->m_source[c % 3];
            // The size is read before the insertion, so a new position gets the next free number.
            // A known position inserts nothing, and found leads to its old number.
            const auto [found, added] = numbers.emplace(std::make_pair(source.x, source.y),
                                                        static_cast<int>(numbers.size()));
            m_cornerPoint[c] = found->second;
            if (added)
            {
                m_pointSource.push_back(source);
                m_pointTriangle.push_back(static_cast<int>(c / 3));
            }
        }
    }
    points = m_pointSource.size();
    return m_cornerPoint;
}

// The numbering has to go with the triangles: NumberCornerPoints compares only the corner count,
// and would take another build of the same size for the old one. The placing list is emptied too,
// as its pointers die with the triangles.
void MorphEffect::FreeTriangles()
{
    m_cornerPoint.clear();
    m_pointSource.clear();
    m_pointTriangle.clear();
    while (!m_triangles.empty())
        m_triangles.pop_back();
    m_placingList.clear();
}

// Nothing lies below the instance, and each triangle takes one level above it: a mesh of 32
// triangles needs 32 levels.
void MorphEffect::GetExtraPublishDepthLevels(ZANPublishContext&, int& below, int& above)
{
    below = 0;
    if (!m_placingList.empty())
    {
        above = static_cast<int>(m_placingList.size());
        return;
    }
    // Counted from a build of its own, so that the reserve is what Publish
    // will place.
    BuildTriangles(nullptr);
    above = static_cast<int>(m_placingList.size());
    FreeTriangles();
}

// Clears what an earlier run placed, hides the object itself, and then moves and places the same
// triangles for each frame of the effect. They stay built on return, because
// RemoveEffectSWFObjects still needs the placing list; PublishComplete frees them.
void MorphEffect::Publish(ZANPublishContext& context, MJFlash::MJSWFSequence* sequence)
{
    MJAutoInterface2<ZANObjectInstance> instance = GetObjectInstance();
    if (!instance || sequence == nullptr || GetTotalPlacements() == 0)
        return;
    MJAutoInterface2<ZANObject> object = instance->GetObjectA();
    ZANObjectInstancePublishInfo* info = instance->GetPublishInfo();
    if (!object || info == nullptr)
        return;
    MJAutoInterface2<const ZANPlacement> placement = GetPlacement(0);
    const int start = placement->GetFrameIndex();
    MJFlash::MJSWFFrame* first = sequence->GetFrame(start);
    if (first == nullptr)
        return;
    info->RemovePreviousEffectSWFObjects(first);
    HideObject(context, first, info);
    BuildTriangles(&context);
    const int lowest = info->GetInstanceDepth() - info->GetDepthLevelsBelow();
    const int highest = info->GetInstanceDepth() + info->GetDepthLevelsAbove();
    const MJDrawRect bounds = object->GetBoundingRectTwips();
    const int length = GetEffectLength();
    for (int i = 0; i < length; ++i)
    {
        // The sequence may end before the effect does.
        MJFlash::MJSWFFrame* frame = sequence->GetFrame(start + i);
        if (frame == nullptr)
            break;
        MovePoints(i, length, bounds, placement->GetTransformation2D());
        PlaceEffectObjects(m_placingList, frame, lowest, highest);
    }
}

void MorphEffect::RemoveEffectSWFObjects(MJFlash::MJSWFFrame* frame)
{
    RemoveEffectObjects(m_placingList, frame);
}

void MorphEffect::PublishComplete(ZANPublishContext&)
{
    FreeTriangles();
}

void MorphEffect::DrawInstance(const ZANDrawInfo& info) const
{
    // The working state lives only for the draw; the effect is left as it
    // was found.
    const_cast<MorphEffect*>(this)->Draw(info);
}

void MorphEffect::Draw(const ZANDrawInfo& info)
{
    MJAutoInterface2<ZANObjectInstance> instance = GetObjectInstance();
    if (!instance || GetTotalPlacements() == 0 || info.m_drawBuffer == nullptr)
        return;
    MJAutoInterface2<ZANObject> object = instance->GetObjectA();
    if (!object)
        return;
    // Triangles already built belong to a publishing run.
    if (!m_triangles.empty())
        return;
    BuildTriangles(nullptr);
    MJAutoInterface2<const ZANPlacement> placement = GetPlacement(0);
    // A zoom of 10000 is a scale of 1. The origin is added after scaling, so it is not scaled
    // itself.
    MJGeometry::MJTransformation2D transformation = placement->GetTransformation2D();
    transformation.AppendScale(info.m_zoom * 0.0001, info.m_zoom * 0.0001);
    transformation.AppendTranslate(info.m_originX, info.m_originY);
    const MJDrawRect bounds = object->GetBoundingRectTwips();
    const int length = GetEffectLength();
    // Counted from the effect's start, and held at the last frame after its end: with start 10 and
    // length 20, frame 35 gives 25 and then 19.
    int frame = info.m_frame - placement->GetFrameIndex();
    if (frame >= length)
        frame = length - 1;
    MovePoints(frame, length, bounds, transformation);

    // Lowest depth first.
    std::vector<ZANEffectBaseObject*> ordered(m_placingList.size(), nullptr);
    // Each triangle goes to the slot of its depth, read after MovePoints; with a first depth of 1,
    // depth 7 goes to slot 6. A depth outside the slots is not drawn, and of two at the same depth
    // the later one in the list is kept. Drawing upwards lets higher triangles cover lower ones.
    for (ZANEffectBaseObject* placed : m_placingList)
    {
        const long long slot = static_cast<long long>(placed->m_depth) - m_firstDepth;
        if (slot >= 0 && slot < static_cast<long long>(ordered.size()))
            ordered[static_cast<size_t>(slot)] = placed;
    }
    BeginPreview(info);
    for (ZANEffectBaseObject* placed : ordered)
        if (placed != nullptr)
            DrawPreviewObject(placed, info);
    EndPreview();
    // Must happen before the next draw, which would otherwise take these triangles for those of a
    // publishing run and return.
    FreeTriangles();
}

// The surface object exists even when rendering fails. It then has no texture surface, and
// MapPreviewTriangle draws nothing.
void MorphEffect::BeginPreview(const ZANDrawInfo& info)
{
    m_previewSurface = std::make_unique<MorphPreviewSurface>();
    MJAutoInterface2<ZANObjectInstance> instance = GetObjectInstance();
    if (!instance || !instance->GetObjectA())
        return;
    MJAutoInterface2<ZANObject> object = instance->GetObjectA();
    RenderPreviewSurface(*m_previewSurface, *object,
                         MJAutoInterface2<const ZANObjectInstance>(instance), info);
}

// Draws the object into a bitmap of its own at one pixel per 20 twips, whatever the zoom of the
// view, and sets up the mapping from that bitmap to the view's draw buffer. False means that there
// is nothing to map from or to.
bool MorphEffect::RenderPreviewSurface(MorphPreviewSurface& surface, ZANObject& object,
                                       MJAutoInterface2<const ZANObjectInstance> instance,
                                       const ZANDrawInfo& info)
{
    if (info.m_drawBuffer == nullptr || info.m_drawBuffer->GetImage() == nullptr)
        return false;
    surface.m_bounds = object.GetBoundingRectTwips();
    const int width = (surface.m_bounds.right - surface.m_bounds.left) / 20;
    const int height = (surface.m_bounds.bottom - surface.m_bounds.top) / 20;
    // An object narrower or lower than a pixel has no picture to map.
    if (!surface.m_drawBuffer.Create(width, height, 32, nullptr))
        return false;

    // Moves the bounds' top-left corner to 0, 0 before scaling by 1/20. With a left bound of 400,
    // x = 1400 becomes 1000 and then pixel 50.
    MJGeometry::MJTransformation2D to_pixels;
    to_pixels.AppendTranslate(-surface.m_bounds.left, -surface.m_bounds.top);
    to_pixels.AppendScale(0.05, 0.05);
    ZANDrawInfo own(MJVEDisplayInfo{0, 0, 10000}, &surface.m_drawBuffer.GetDC());
    own.m_drawBuffer = &surface.m_drawBuffer;
    own.m_viewData = info.m_viewData;
    own.m_mode = 3;
    own.m_frame = -1;
    own.m_boundaryColour = 200;
    own.m_transformation = &to_pixels;
    // A definition drawn for itself goes through an instance of no timeline,
    // as the types draw only instances.
    MJAutoInterface2<const ZANObjectInstance> drawn = instance;
    if (!drawn)
        drawn = MJAutoInterface2<const ZANObjectInstance>(new ZANObjectInstance);
    object.DrawInstance(drawn, own);

    surface.m_textureSurface = std::make_unique<MJGfxSurfaceDib>(
        surface.m_drawBuffer.GetBitmapInfo(), surface.m_drawBuffer.GetBufferPtr(),
        MJRect(0, 0, width, height), false);
    MJVEDrawBuffer& target = *info.m_drawBuffer;
    surface.m_destinationSurface =
        std::make_unique<MJGfxSurfaceDib>(target.GetBitmapInfo(), target.GetBufferPtr(),
                                          MJRect(0, 0, target.Width(), target.Height()), false);
    // The mapping data gets plain pointers to surfaces that the preview surface owns, so all three
    // are kept together in it. The vertex count matches the three corners that MapPreviewTriangle
    // fills in.
    surface.m_mappingData.SetSource(surface.m_textureSurface.get());
    surface.m_mappingData.SetDestination(surface.m_destinationSurface.get());
    surface.m_mappingData.SetVertexCount(3);
    return true;
}

void MorphEffect::EndPreview()
{
    m_previewSurface.reset();
}

// Skips objects that are not triangles, hidden triangles, and calls made outside BeginPreview and
// EndPreview.
void MorphEffect::DrawPreviewObject(ZANEffectBaseObject* object, const ZANDrawInfo&)
{
    auto* triangle = dynamic_cast<MorphFlashTriangle*>(object);
    if (triangle == nullptr || !triangle->m_show || !m_previewSurface)
        return;
    MapPreviewTriangle(*m_previewSurface, *triangle);
}

void MorphEffect::MapPreviewTriangle(MorphPreviewSurface& surface,
                                     const MorphFlashTriangle& triangle)
{
    if (!surface.m_textureSurface)
        return;
    MJTexMapData& data = surface.m_mappingData;
    const MJDrawPoint* d = triangle.m_destination;
    for (int k = 0; k < 3; ++k)
    {
        // Source corners go from twips to pixels of the object's bitmap, using the bounds it was
        // rendered with. Destination corners are used as they are, so MovePoints must have left
        // them in pixels of the draw buffer.
        data.GetSourcePoints()[k] = MJPoint((triangle.m_source[k].x - surface.m_bounds.left) / 20,
                                            (triangle.m_source[k].y - surface.m_bounds.top) / 20);
        data.GetDestPoints()[k] = MJPoint(d[k].x, d[k].y);
    }
    data.DstChanged();
    // The sign tells which way the corners now turn, as moving them can turn a triangle over. With
    // y downwards, (0,0) (10,0) (0,10) is clockwise and gives 100; with the last two swapped it
    // gives -100, and the orientation flag is set.
    const long long cross = static_cast<long long>(d[1].x - d[0].x) * (d[2].y - d[1].y) -
                            static_cast<long long>(d[1].y - d[0].y) * (d[2].x - d[1].x);
    data.SetOrientation(cross < 0);
    if (triangle.m_colourTransformation.IsIdentity())
    {
        MJTextureMapper::Map(data, &MorphPlainSpan, 0, true);
        return;
    }
    // Of the colour transformation only the alpha scale reaches the span function, as a whole
    // number: 0.5 gives 127.5, rounded to 128.
    const long alpha = std::lround(triangle.m_colourTransformation.GetAlphaScale() * 255);
    MJTextureMapper::Map(data, &MorphFadedSpan, static_cast<std::intptr_t>(alpha), true);
}

// Maps the mesh's unit square onto rect and makes one triangle for each of the mesh's, in the same
// order. With left 100 and width 2000, x = 0.25 lands on 600. Source and destination start out
// equal, so the triangles show the undistorted picture until their points are moved.
void CreateFlashTriangles(std::vector<std::unique_ptr<MorphFlashTriangle>>& triangles,
                          ZANPublishContext* context, MJAutoInterface2<ZANObject> object,
                          const MJDrawRect& rect, const MorphTriangulation& triangulation,
                          int layer, double expand, bool round_points, int depth_base)
{
    const double width = static_cast<double>(rect.right) - rect.left;
    const double height = static_cast<double>(rect.bottom) - rect.top;
    const auto map = [&](const MJPoint2D& p)
    { return MJPoint2D(width * p.x + rect.left, height * p.y + rect.top); };
    const int count = triangulation.GetNumberOfTriangles();
    for (int i = 0; i < count; ++i)
    {
        MJPoint2D p[3];
        triangulation.GetTriangle(i, layer, p[0], p[1], p[2]);
        for (MJPoint2D& corner : p)
            corner = map(corner);
        auto triangle = std::make_unique<MorphFlashTriangle>();
        for (int k = 0; k < 3; ++k)
            triangle->m_source[k] = triangle->m_destination[k] = Rounded(p[k]);
        if (context != nullptr)
        {
            // Only the published polygon is enlarged. The source corners were stored above, so the
            // movement is still worked out from the true mesh.
            ExpandTriangle(p[0], p[1], p[2], expand);
            MJDrawPoint polygon[3];
            for (int k = 0; k < 3; ++k)
                polygon[k] = round_points ? SnapToPixel(p[k]) : Rounded(p[k]);
            triangle->m_swfObject = context->GetFlashPolygon(object, polygon, 3);
        }
        // Depths follow the mesh order without gaps. A triangle that comes out at depth 0 is not
        // shown.
        triangle->m_depth = depth_base + i;
        triangle->m_show = triangle->m_depth != 0;
        triangles.push_back(std::move(triangle));
    }
}

// Moves each edge outwards by e and puts the corners where the moved edges meet, so neighbours
// that share an edge overlap. Outwards holds for corners that run clockwise with y downwards; the
// other way round the triangle shrinks. For (0,0) (10,0) (0,10) and e = 1 the first corner goes to
// (-1,-1). Two equal corners leave an edge without a direction, so such a triangle stays as it is.
void ExpandTriangle(MJPoint2D& p0, MJPoint2D& p1, MJPoint2D& p2, double e)
{
    if (e == 0 || p0 == p1 || p1 == p2 || p2 == p0)
        return;
    const MJPoint2D corners[3] = {p0, p1, p2};
    // Each edge k runs from corner k to corner k + 1, moved out by e.
    MJPoint2D moved[3][2];
    for (int k = 0; k < 3; ++k)
    {
        const MJPoint2D& a = corners[k];
        const MJPoint2D& b = corners[(k + 1) % 3];
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        const double length = std::sqrt(dx * dx + dy * dy);
        const MJPoint2D normal = length > 0 ? MJPoint2D(dy / length, -dx / length) : MJPoint2D();
        moved[k][0] = a + normal * e;
        moved[k][1] = b + normal * e;
    }
    MJPoint2D* out[3] = {&p0, &p1, &p2};
    for (int k = 0; k < 3; ++k)
    {
        // Corner k lies where the edge into it (k - 1) meets the edge out of it.
        const auto& in = moved[(k + 2) % 3];
        const auto& from = moved[k];
        // A corner whose two moved edges have no finite meeting point keeps its old place.
        MJPoint2D meet;
        if (MJGeometry::LineIntersect(in[0], in[1], from[0], from[1], meet) == 0 &&
            std::isfinite(meet.x) && std::isfinite(meet.y))
            *out[k] = meet;
    }
}

// Rounds twice, first to whole twips and then to whole pixels, so the second step decides on the
// rounded value: 29 goes to 20 and 30 to 40.
MJDrawPoint SnapToPixel(const MJPoint2D& point)
{
    return SnapToPixel(Rounded(point));
}

MJDrawPoint SnapToPixel(const MJDrawPoint& point)
{
    return MJDrawPoint(SnapTwips(point.x), SnapTwips(point.y));
}

// Draws one row of a triangle, x_last included; destination already points at the pixel of
// x_first. The steps stand in the loop header so that a transparent texel, skipped by continue,
// still advances the texture position and the destination. The last parameter is unused and keeps
// the signature the same as MorphFadedSpan's.
void MorphPlainSpan(const std::uint8_t* bits, std::ptrdiff_t row_bytes, std::uint32_t* destination,
                    int x_first, int x_last, std::int32_t u, std::int32_t v, std::int32_t du,
                    std::int32_t dv, std::intptr_t)
{
    for (int x = x_first; x <= x_last; ++x, u += du, v += dv, ++destination)
    {
        const std::uint32_t texel = Texel(bits, row_bytes, u, v);
        const std::uint32_t a = texel >> 24;
        if (a == 0)
            continue;
        *destination = a == 255 ? texel : Blend(*destination, texel, a);
    }
}

void MorphFadedSpan(const std::uint8_t* bits, std::ptrdiff_t row_bytes, std::uint32_t* destination,
                    int x_first, int x_last, std::int32_t u, std::int32_t v, std::int32_t du,
                    std::int32_t dv, std::intptr_t parameter)
{
    const long k = static_cast<long>(parameter);
    for (int x = x_first; x <= x_last; ++x, u += du, v += dv, ++destination)
    {
        const std::uint32_t texel = Texel(bits, row_bytes, u, v);
        // The texel's alpha is scaled by k, where 255 means unchanged: alpha 100 with k = 128
        // gives 50. A product that falls to 0 leaves the destination pixel alone.
        const long a = static_cast<long>(texel >> 24) * k / 255;
        if (a <= 0)
            continue;
        *destination = a >= 255 ? texel : Blend(*destination, texel, static_cast<std::uint32_t>(a));
    }
}
