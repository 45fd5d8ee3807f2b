/*
 * Carries the corners of a spatial morph through perspective and placement, then sets lighting and
 * draw order. BuildTriangles appends the shadows after the triangles, and Publish makes the
 * gradient shapes they show. For each frame MovePoints gets positions and normals, places the
 * corners, updates the triangles, and then the shadows, which read their triangle's finished
 * corners, levels and visibility. Last, if the type sorts, it hands out depths from m_firstDepth
 * upwards. The shadows are owned by m_shadowTriangles; m_placingList and the sorting entries hold
 * plain pointers to them.
 */
#include "basic-effects/morph/Morph3DEffect.h"

#include "flash/MJSWFColour.h"
#include "geometry/MJIntersections.h"
#include "geometry/MJTransformation2D.h"
#include "platform/os/MJOSContract.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

using MJGeometry::MJPoint2D;
using MJGeometry::MJPoint3D;

namespace
{
constexpr double ms_radians_per_degree = 0.017453292519943295;
constexpr double ms_third = 0.3333333333333333;
constexpr double ms_per_255 = 0.00392156862745098;
// Eleven shapes put the third corner at steps of 100 along the 1000 of the gradient, the step
// UpdateShadow counts on for its source triangle.
constexpr int ms_shadow_shapes = 11;

int Channel(std::uint32_t colour, int shift)
{
    return static_cast<int>(colour >> shift & 0xFF);
}

// The eye and the centre the points are seen from, worked out once for all
// the points of a frame.
struct Viewpoint
{
    // Differences are taken in double and sums in long long, so that large bounds do not overflow
    // int arithmetic. Bounds from (0, 0) to (4000, 2000) put the eye at 8000 and the centre at
    // (2000, 1000).
    explicit Viewpoint(const MJDrawRect& bounds)
        : m_eye(2.0 * std::max(static_cast<double>(bounds.right) - bounds.left,
                               static_cast<double>(bounds.bottom) - bounds.top)),
          m_centreX(static_cast<int>((static_cast<long long>(bounds.left) + bounds.right) / 2)),
          m_centreY(static_cast<int>((static_cast<long long>(bounds.top) + bounds.bottom) / 2))
    {
    }
    // Scales x and y by eye / (eye - z). With the eye at 8000, a point at z 0 keeps its size,
    // while at z 4000 an x of 500 becomes 1000 before the centre is added.
    MJPoint2D Project(const MJPoint3D& p) const
    {
        return MJPoint2D(m_eye * p.x / (m_eye - p.z) + m_centreX,
                         m_eye * p.y / (m_eye - p.z) + m_centreY);
    }

    double m_eye;
    // Whole twips, kept as doubles: converted once, not at every point.
    double m_centreX;
    double m_centreY;
};

// Where the frame takes a point in front of the eye: seen in perspective,
// carried by the transformation and rounded to twips. False, with the
// destination left as it was, for a point through the eye or behind it.
[[gnu::always_inline]] inline bool Place(const Viewpoint& viewpoint,
                                         const MJGeometry::MJTransformation2D& transformation,
                                         const MJPoint3D& p, MJDrawPoint& destination)
{
    // Tested before projecting: at the eye itself the division would be by zero, and behind it the
    // point would come out mirrored.
    if (p.z >= viewpoint.m_eye)
        return false;
    MJPoint2D projected = viewpoint.Project(p);
    transformation.TransformPoint(projected);
    destination = MorphRoundPoint(projected);
    return true;
}

// For unit vectors, a surface square to the light gets its level from brightness alone, and
// turning away takes off up to contrast * 0.04. With contrast 10, brightness 50 and a facing of
// 0.5 the level is 1.0 - 0.2 = 0.8.
double Level(const MJPoint3D& n, const MorphLightingSettings& lighting, const MJPoint3D& light)
{
    const double facing = std::fabs(n.x * light.x + n.y * light.y + n.z * light.z);
    const double level = (facing - 1) * lighting.m_contrast * 0.04 + lighting.m_brightness * 0.02;
    return std::clamp(level, 0.0, 1.0);
}
} // namespace

MorphFlashTriangleShadow::~MorphFlashTriangleShadow() = default;

Morph3DEffect::Morph3DEffect() = default;

// Copies the base alone. Shadows, gradient shapes and kept points start empty, since a shadow
// points at a triangle of the effect that built it.
Morph3DEffect::Morph3DEffect(const Morph3DEffect& other) : MorphEffect(other) {}

Morph3DEffect::~Morph3DEffect()
{
    Morph3DEffect::FreeTriangles();
}

void Morph3DEffect::PrepareFrame(int, int, const MJDrawRect&) {}

// A type that returns false keeps the depths given at the build, and MovePoints can then skip
// triangles whose corners did not change.
bool Morph3DEffect::SortByDepth() const
{
    return true;
}

bool Morph3DEffect::CanCastShadows() const
{
    return true;
}

double Morph3DEffect::GetShadowDepthOffset() const
{
    return 1.0;
}

bool Morph3DEffect::IsShading() const
{
    return GetLightingSettings().m_useLighting && CanCastShadows();
}

void Morph3DEffect::Publish(ZANPublishContext& context, MJFlash::MJSWFSequence* sequence)
{
    // Only a lighting that lays them needs gradient triangles in the movie.
    if (IsShading())
        BuildShadowShapes(ms_shadow_shapes);
    MorphEffect::Publish(context, sequence);
}

// The shadows need the triangles to exist, and being added after them they take the depths that
// follow in m_placingList.
void Morph3DEffect::BuildTriangles(ZANPublishContext* context)
{
    MorphEffect::BuildTriangles(context);
    AddShadows();
}

void Morph3DEffect::AddShadows()
{
    if (!IsShading())
        return;
    const int n = GetNumberOfTriangles();
    for (int i = 0; i < n; ++i)
        AddShadow(GetTriangle(i));
}

MorphFlashTriangleShadow* Morph3DEffect::AddShadow(MorphFlashTriangle* triangle)
{
    auto shadow = std::make_unique<MorphFlashTriangleShadow>(triangle);
    // Read from the list's size before the push, so the shadow takes the next depth: with
    // m_firstDepth 5 and 12 objects placed it gets 17. An object at depth 0 is not shown.
    shadow->m_depth = m_firstDepth + static_cast<int>(m_placingList.size());
    shadow->m_show = shadow->m_depth != 0;
    MorphFlashTriangleShadow* added = shadow.get();
    // Drops the shadow numbering, so that ShadowTriangles works it out again with this shadow in
    // it.
    m_shadowTriangle.clear();
    m_placingList.push_back(added);
    m_shadowTriangles.push_back(std::move(shadow));
    return added;
}

void Morph3DEffect::FreeTriangles()
{
    MorphEffect::FreeTriangles();
    // Cleared along with the shadows: a later build with as many shadows would otherwise pass the
    // size test in ShadowTriangles and use the numbers of the old triangles.
    m_shadowTriangle.clear();
    while (!m_shadowTriangles.empty())
        m_shadowTriangles.pop_back();
}

double Morph3DEffect::EyeDistance(const MJDrawRect& bounds)
{
    return Viewpoint(bounds).m_eye;
}

MJPoint2D Morph3DEffect::Project(const MJDrawRect& bounds, const MJPoint3D& p)
{
    return Viewpoint(bounds).Project(p);
}

double Morph3DEffect::LightLevel(const MJPoint3D& n, const MorphLightingSettings& lighting)
{
    return LightLevel(n, lighting, LightDirection(lighting));
}

// A unit vector: m_angle tilts it away from the viewer's axis and m_direction turns it around that
// axis. Angle 0 gives (0, 0, 1), straight from the viewer; angle 90 gives (0, -1, 0), from above,
// at direction 0 and (1, 0, 0), from the right, at direction 90.
MJPoint3D Morph3DEffect::LightDirection(const MorphLightingSettings& lighting)
{
    const double a = lighting.m_direction * ms_radians_per_degree;
    const double b = lighting.m_angle * ms_radians_per_degree;
    return MJPoint3D(std::sin(a) * std::sin(b), -std::cos(a) * std::sin(b), std::cos(b));
}

double Morph3DEffect::LightLevel(const MJPoint3D& n, const MorphLightingSettings& lighting,
                                 const MJPoint3D& light)
{
    return Level(n, lighting, light);
}

// Each channel is mixed by itself and truncated, not rounded: halfway between 0 and 255 gives 127.
// The strength is added into the top byte, which the three colour channels leave at zero.
std::uint32_t Morph3DEffect::LightingColour(double t, const MorphLightingSettings& lighting)
{
    const auto mix = [&](double shadow, double light)
    { return static_cast<std::uint32_t>(static_cast<long long>(shadow * (1 - t) + light * t)); };
    std::uint32_t colour = 0;
    for (int shift : {0, 8, 16})
        colour |=
            (mix(Channel(lighting.m_shadowColour, shift), Channel(lighting.m_lightColour, shift)) &
             0xFF)
            << shift;
    colour += mix(lighting.m_shadowStrength, lighting.m_lightStrength) << 24;
    return colour;
}

// Scaling by s and adding colour * (1 - s) is an ordinary blend. A strength of 51 gives s = 0.8,
// so a channel of 200 in the lighting colour adds 40 to 0.8 of the triangle's own. Strength 0
// changes nothing, 255 replaces the colour, and the triangle's alpha is left alone.
void Morph3DEffect::ApplyFlatLighting(MorphFlashTriangle& triangle) const
{
    const double t =
        (triangle.m_lightLevels[0] + triangle.m_lightLevels[1] + triangle.m_lightLevels[2]) *
        ms_third;
    const std::uint32_t colour = LightingColour(t, GetLightingSettings());
    const int a = static_cast<int>(colour >> 24);
    const double s = (255 - a) * ms_per_255;
    triangle.m_colourTransformation.SetScale(s, s, s, 1.0);
    triangle.m_colourTransformation.SetOffset(Channel(colour, 0) * (1 - s),
                                              Channel(colour, 8) * (1 - s),
                                              Channel(colour, 16) * (1 - s), 0);
}

// The shapes share one gradient and differ in the height of the third corner: for a count of 11, y
// runs 0, 100, 200 up to 1000. A count below 2 leaves no shapes, as the step divides by count - 1.
void Morph3DEffect::BuildShadowShapes(int count)
{
    m_shadowShapes.clear();
    if (count < 2)
        return;
    const std::vector<MJFlash::MJSWFColour> colours = {MJFlash::MJSWFColour(0, 0, 0, 0),
                                                       MJFlash::MJSWFColour(255, 255, 255, 255)};
    for (int i = 0; i < count; ++i)
    {
        MJAutoInterface2<MJFlash::MJSWFShape> shape(new MJFlash::MJSWFShape);
        shape->SetLinearGradientFill(colours, MJPoint(0, 0), MJPoint(0, 1000), 1000.0, nullptr);
        const int y = (1000 * i) / (count - 1);
        shape->MoveTo(0, 0);
        shape->LineTo(0, 1000);
        shape->LineTo(1000, y);
        shape->LineTo(0, 0);
        m_shadowShapes.push_back(shape);
    }
}

// Must run after the triangle's destinations, light levels and m_show are set for the frame, since
// it reads all three.
void Morph3DEffect::UpdateShadow(MorphFlashTriangleShadow& shadow) const
{
    if (m_shadowShapes.empty() || shadow.m_triangle == nullptr)
        return;
    const MorphFlashTriangle& triangle = *shadow.m_triangle;
    shadow.m_show = triangle.m_show;
    const double* levels = triangle.m_lightLevels;
    int lowest = 0;
    int highest = 0;
    double low = 100.0;
    double high = -100.0;
    for (int k = 0; k < 3; ++k)
    {
        if (levels[k] < low)
        {
            low = levels[k];
            lowest = k;
        }
        if (levels[k] > high)
        {
            high = levels[k];
            highest = k;
        }
    }
    int middle = 0;
    // With equal levels the search leaves lowest and highest on the same corner, so three distinct
    // corners are named here; otherwise the matrix would be asked to fit a collapsed triangle.
    if (low == high)
    {
        lowest = 0;
        middle = 1;
        highest = 2;
    }
    else
        middle = 3 - lowest - highest;
    const int count = static_cast<int>(m_shadowShapes.size());
    int index = 0;
    // Picks the shape whose third corner lies nearest the middle level. Levels 0.2, 0.8 and 0.4
    // give 10 * 0.2 / 0.6 + 0.5 = 3.83, so shape 3, with its corner at (1000, 300). Equal levels
    // skip the division and use shape 0.
    if (high > low)
        index = static_cast<int>((count - 1) * (levels[middle] - low) / (high - low) + 0.5);
    index = std::clamp(index, 0, count - 1);
    shadow.m_swfObject = m_shadowShapes[static_cast<size_t>(index)];

    // Corners in the order darkest, middle, brightest, matching the destinations below. The 100
    // per step agrees with BuildShadowShapes for a count of 11, so the two have to change
    // together.
    const MJDrawPoint source[3] = {MJDrawPoint(0, 0), MJDrawPoint(1000, 100 * index),
                                   MJDrawPoint(0, 1000)};
    MJDrawPoint destination[3] = {triangle.m_destination[lowest], triangle.m_destination[middle],
                                  triangle.m_destination[highest]};
    // Snaps the local copies only; the triangle keeps its own destinations.
    if (GetGridSettings().m_roundMovedLightPoints)
        for (MJDrawPoint& p : destination)
            p = SnapToPixel(p);
    double m[6];
    // When no matrix can be worked out, the shadow keeps the one it had.
    if (MorphTriangleMatrix(source, destination, m))
        shadow.m_transformation.SetMatrix(m[0], m[1], m[2], m[3], m[4], m[5]);

    const MorphLightingSettings& lighting = GetLightingSettings();
    const std::uint32_t c0 = LightingColour(low, lighting);
    const std::uint32_t c1 = LightingColour(high, lighting);
    const auto part = [](std::uint32_t c, int shift)
    { return static_cast<double>(c >> shift & 0xFF); };
    // The gradient runs from 0 to 255 in each channel, alpha included, so the offset gives the
    // darkest colour and the scale adds the way to the brightest. From 40 to 200 the scale is 160
    // / 255: 0 becomes 40 and 255 becomes 200. A channel that falls towards the light gets a
    // negative scale.
    shadow.m_colourTransformation.SetOffset(part(c0, 0), part(c0, 8), part(c0, 16), part(c0, 24));
    shadow.m_colourTransformation.SetScale(
        (part(c1, 0) - part(c0, 0)) * ms_per_255, (part(c1, 8) - part(c0, 8)) * ms_per_255,
        (part(c1, 16) - part(c0, 16)) * ms_per_255, (part(c1, 24) - part(c0, 24)) * ms_per_255);
}

void Morph3DEffect::Get3DPoints(const std::vector<MJDrawPoint>& sources,
                                const std::vector<int>& triangles, int frame, int length,
                                const MJDrawRect& bounds, MJPoint3D* positions, MJPoint3D* normals)
{
    for (size_t p = 0; p < sources.size(); ++p)
    {
        MJPoint3D position;
        MJPoint3D normal;
        // The position used is the one returned; the one passed by reference is dropped.
        positions[p] =
            Get3DPoint(position, sources[p], frame, length, bounds, normal, triangles[p]);
        if (normals != nullptr)
            normals[p] = normal;
    }
}

// Equal sizes mean the numbers are up to date, which holds because AddShadow and FreeTriangles
// clear the list. The map from triangle to number spares a search through the triangles for each
// shadow.
const std::vector<int>& Morph3DEffect::ShadowTriangles()
{
    const int n = GetNumberOfTriangles();
    if (m_shadowTriangle.size() != m_shadowTriangles.size())
    {
        std::unordered_map<const MorphFlashTriangle*, int> numbers;
        numbers.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            numbers.emplace(GetTriangle(i), i);
        m_shadowTriangle.clear();
        for (const auto& shadow : m_shadowTriangles)
        {
            const auto found = numbers.find(shadow->m_triangle);
            m_shadowTriangle.push_back(found != numbers.end() ? found->second : -1);
        }
    }
    return m_shadowTriangle;
}

void Morph3DEffect::MovePoints(int frame, int length, const MJDrawRect& bounds,
                               const MJGeometry::MJTransformation2D& transformation)
{
    PrepareFrame(frame, length, bounds);
    const int n = GetNumberOfTriangles();
    const MorphLightingSettings& lighting = GetLightingSettings();
    // Light levels are read by the lighting alone.
    const bool lit = lighting.m_useLighting;
    const bool shading = lit && CanCastShadows();
    const bool flat = lit && !shading;
    const bool sorting = SortByDepth();
    const int shadows = shading ? GetNumberOfShadows() : 0;
    // One entry per object built, so that depths count only what is drawn.
    std::vector<TrianglePosition>& entries = m_entries;
    entries.clear();
    if (sorting)
    {
        // Until the sort, entry i belongs to triangle i, which is how a shadow finds the depth of
        // the triangle under it. The shadows are appended behind these.
        entries.resize(static_cast<size_t>(n));
        entries.reserve(static_cast<size_t>(n + shadows));
    }
    const Viewpoint viewpoint(bounds);
    const MJPoint3D light = lit ? LightDirection(lighting) : MJPoint3D();
    // The triangle with its corners moved and shown while all were
    // projected: its matrix, depth and flat lighting.
    const auto finish = [&](int i, MorphFlashTriangle& triangle, bool visible, double depth)
    {
        triangle.m_show = visible;
        if (sorting)
        {
            TrianglePosition& entry = entries[static_cast<size_t>(i)];
            entry.m_object = &triangle;
            entry.m_depth = depth * ms_third;
            const MJDrawPoint* d = triangle.m_destination;
            // Puts triangles that come out clockwise in front of the others, as long as depths
            // differ by less than 10000: a clockwise one at mean z -300 sorts at 9700, past
            // another at 2000.
            if (MJGeometry::IsClockwiseTriangle(MJPoint2D(d[0]), MJPoint2D(d[1]), MJPoint2D(d[2])))
                entry.m_depth += 10000.0;
        }
        triangle.UpdateMatrix();
    };

    if (PointsDependOnTriangle())
    {
        for (int i = 0; i < n; ++i)
        {
            MorphFlashTriangle& triangle = *GetTriangle(i);
            bool visible = true;
            double depth = 0;
            for (int k = 0; k < 3; ++k)
            {
                MJPoint3D position;
                MJPoint3D normal;
                const MJPoint3D p =
                    Get3DPoint(position, triangle.m_source[k], frame, length, bounds, normal, i);
                if (lit)
                    triangle.m_lightLevels[k] = Level(normal, lighting, light);
                depth += p.z;
                // A corner that cannot be placed keeps its earlier destination and hides the whole
                // triangle, though the triangle still takes its entry in the sort.
                if (!Place(viewpoint, transformation, p, triangle.m_destination[k]))
                    visible = false;
            }
            finish(i, triangle, visible, depth);
            if (flat)
                ApplyFlatLighting(triangle);
        }
    }
    else
    {
        // A mesh's corners meet several at a point: each point once.
        size_t points = 0;
        const std::vector<int>& cornerPoint = NumberCornerPoints(n, points);
        std::vector<MovedPoint>& movedPoints = m_movedPoints.For(GetNumberingSerial(), points);
        m_pointPositions.resize(points);
        if (lit)
            m_pointNormals.resize(points);
        Get3DPoints(GetNumberedSources(), GetNumberedTriangles(), frame, length, bounds,
                    m_pointPositions.data(), lit ? m_pointNormals.data() : nullptr);
        for (size_t p = 0; p < points; ++p)
        {
            MovedPoint& moved = movedPoints[p];
            const MJPoint3D& position = m_pointPositions[p];
            if (lit)
                moved.m_level = Level(m_pointNormals[p], lighting, light);
            moved.m_z = position.z;
            const bool wasProjected = moved.m_projected;
            const MJDrawPoint was = moved.m_destination;
            moved.m_projected = Place(viewpoint, transformation, position, moved.m_destination);
            // A point that stays unprojected counts as unchanged, because Place left its
            // destination alone; one that crosses the eye either way counts as changed.
            moved.m_changed = !m_movedPoints.m_kept || moved.m_projected != wasProjected ||
                              (moved.m_projected && !(moved.m_destination == was));
        }
        // Sorting takes visibility from the depths as well: every triangle
        // is worked out again.
        const bool keeping = m_movedPoints.m_kept && !sorting;
        // Set only after the loop above, which still has to know whether an earlier frame was
        // held.
        m_movedPoints.m_kept = true;
        for (int i = 0; i < n; ++i)
        {
            MorphFlashTriangle& triangle = *GetTriangle(i);
            const auto corner = m_movedPoints.Corners(cornerPoint, i);
            // Copied even for a triangle that is otherwise left as it is, because its normals or
            // the light can change while its corners stay in place.
            if (lit)
                for (int k = 0; k < 3; ++k)
                    triangle.m_lightLevels[k] = corner[k]->m_level;
            if (!keeping || corner[0]->m_changed || corner[1]->m_changed || corner[2]->m_changed)
            {
                bool visible = true;
                double depth = 0;
                for (int k = 0; k < 3; ++k)
                {
                    depth += corner[k]->m_z;
                    if (corner[k]->m_projected)
                        triangle.m_destination[k] = corner[k]->m_destination;
                    else
                        visible = false;
                }
                finish(i, triangle, visible, depth);
            }
            if (flat)
                ApplyFlatLighting(triangle);
        }
    }
    if (shading)
    {
        // Each shadow sorts in front of its own triangle, whichever
        // triangles a type lays shadows over.
        const std::vector<int>& shadowTriangle = ShadowTriangles();
        const double offset = GetShadowDepthOffset();
        for (int i = 0; i < shadows; ++i)
        {
            const int under = shadowTriangle[static_cast<size_t>(i)];
            if (under < 0)
                continue;
            MorphFlashTriangleShadow& shadow = *GetShadow(i);
            UpdateShadow(shadow);
            if (sorting)
            {
                // Added to the depth with any 10000 already in it, so the shadow follows its
                // triangle: 9700 gives 9701 with the default offset.
                const double depth = entries[static_cast<size_t>(under)].m_depth + offset;
                entries.push_back({&shadow, depth});
            }
        }
    }
    if (!sorting)
        return;
    // Ascending, so the nearest come last and get the highest depths. Objects of equal depth may
    // land in either order, which is why a shadow needs an offset above zero to stay over its
    // triangle.
    std::sort(entries.begin(), entries.end(),
              [](const TrianglePosition& a, const TrianglePosition& b)
              { return a.m_depth < b.m_depth; });
    // The reserve is what the build places; a depth past it would be left
    // out of the movie.
    MJ_CONTRACT(entries.size() <= m_placingList.size(),
                "MovePoints: " + std::to_string(entries.size()) + " objects for a reserve of " +
                    std::to_string(m_placingList.size()));
    for (size_t j = 0; j < entries.size(); ++j)
    {
        // Replaces the depths given at the build with consecutive ones in sorted order. The object
        // that lands on depth 0, if there is one, is hidden, as in AddShadow; finish and
        // UpdateShadow set m_show anew in the next frame.
        entries[j].m_object->m_depth = m_firstDepth + static_cast<int>(j);
        if (entries[j].m_object->m_depth == 0)
            entries[j].m_object->m_show = false;
    }
}
