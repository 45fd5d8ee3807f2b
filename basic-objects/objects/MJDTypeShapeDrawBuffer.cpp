/*
 * Collects a shape as paths in target coordinates and draws it through the calling thread's font
 * engine. Drawing calls pass their points through m_transformation into m_fillPath, and lines and
 * cubics also add a closed outline of their stroke to m_strokePaths, using the line width in force
 * at that moment. Render then paints the fill, solid or from an image, and the strokes over it,
 * with the colours set by then. The line style must therefore be set before the geometry, and the
 * target before Render. Render leaves the paths in place, so a second call draws them again.
 */
#include "basic-objects/objects/MJDTypeShapeDrawBuffer.h"

#include "MJUTIL/MJPalette.h"
#include "editor-core/vector/MJVEBlitter.h"
#include "geometry/MJCubicBezier2D.h"

#include <algorithm>
#include <cmath>

using MJGeometry::MJPoint2D;
using MJGeometry::MJTransformation2D;

namespace
{

// The bulge of a round cap drawn as one cubic.
constexpr double ms_capFactor = 1.333;
constexpr int ms_capSegments = 5;
constexpr int ms_curveSegments = 10;
// Four halvings give at most 16 pieces of three points each, so a flattened curve has at most 49
// points with its end.
constexpr int ms_flattenDepth = 4;

// Turns the direction by a quarter, (dx, dy) to (-dy, dx), and gives it the length half: from (0,
// 0) to (10, 0) with half 2 the result is (0, 2). Coincident points have no direction and give a
// zero vector instead of a division by zero.
MJPoint2D Normal(const MJPoint2D& from, const MJPoint2D& to, double half)
{
    MJPoint2D n(-(to.y - from.y), to.x - from.x);
    const double length = n.Length();
    if (length != 0.0)
        n = n / length;
    return n * half;
}

// From p to p + 2v, bulging to the side of (v.y, -v.x).
void RoundCap(MJDTypePath& path, MJPoint2D& p, const MJPoint2D& v)
{
    // With p = (0, 2) and v = (0, -2), the controls are (-2.666, 2) and (-2.666, -2) and the end
    // is (0, -2): a bulge to the left, behind a line that runs right.
    const MJPoint2D c1(p.x + ms_capFactor * v.y, p.y - ms_capFactor * v.x);
    const MJPoint2D c2 = c1 + v * 2.0;
    const MJPoint2D end = p + v * 2.0;
    path.CubicTo(c1, c2, end, ms_capSegments);
    // The caller's point moves to the far side, where its outline goes on.
    p = end;
}

void FlattenPiece(const MJPoint2D (&c)[4], double width, int depth, std::vector<MJPoint2D>& out)
{
    const double polygon = (c[0] - c[1]).Length() + (c[1] - c[2]).Length() + (c[2] - c[3]).Length();
    const double chord = (c[0] - c[3]).Length();
    // Splits while the control polygon is clearly longer than the chord, measured against the
    // stroke width. At width 10, a polygon of 30 over a chord of 28 is split, as 2 >= 1; a polygon
    // shorter than the width is not, however bent.
    if (polygon - chord >= 0.1 * width && polygon >= width && depth > 0)
    {
        // De Casteljau at t = 0.5.
        const MJPoint2D a = (c[0] + c[1]) * 0.5, b = (c[1] + c[2]) * 0.5, d = (c[2] + c[3]) * 0.5;
        const MJPoint2D ab = (a + b) * 0.5, bd = (b + d) * 0.5;
        const MJPoint2D mid = (ab + bd) * 0.5;
        const MJPoint2D first[4] = {c[0], a, ab, mid};
        const MJPoint2D second[4] = {mid, bd, d, c[3]};
        FlattenPiece(first, width, depth - 1, out);
        FlattenPiece(second, width, depth - 1, out);
        return;
    }
    // The end point is left out because the next piece begins with it; Flatten adds the very last
    // one.
    out.push_back(c[0]);
    out.push_back(c[1]);
    out.push_back(c[2]);
}

} // namespace

MJDTypeShapeDrawBuffer::MJDTypeShapeDrawBuffer() : m_engine(GetThreadEngine()) {}

MJDTypeShapeDrawBuffer::~MJDTypeShapeDrawBuffer() = default;

// Colour 0 stands for no line, so the result tells whether there is one; both outputs are written
// either way.
bool MJDTypeShapeDrawBuffer::GetLineStyle(std::uint32_t& colour, double& width) const
{
    colour = m_lineColour;
    width = m_lineWidth;
    return m_lineColour != 0;
}

void MJDTypeShapeDrawBuffer::SetLineStyle(std::uint32_t colour, double width)
{
    m_lineColour = colour;
    m_lineWidth = width;
    // The width is given in shape units, while strokes are built in target units. Strokes already
    // in the list keep their old width.
    m_strokeWidth = width * m_scale;
}

void MJDTypeShapeDrawBuffer::SetNoLine()
{
    m_lineColour = 0;
    m_lineWidth = 0.0;
    m_strokeWidth = 0.0;
}

void MJDTypeShapeDrawBuffer::SetNoFill()
{
    m_fillMode = FillNone;
    m_fillImage = nullptr;
}

void MJDTypeShapeDrawBuffer::SetSolidFill(std::uint32_t colour)
{
    m_fillMode = FillSolid;
    m_fillColour = colour;
    m_fillImage = nullptr;
}

void MJDTypeShapeDrawBuffer::SetImageFill(MJReferenceImage* image,
                                          const MJTransformation2D& transformation,
                                          const MJDrawRect* tile)
{
    m_fillMode = FillImage;
    m_fillImage.Assign(image);
    m_imageTransformation = transformation;
    // The tile is copied, so the caller's rectangle need not outlive the call. Without one the
    // image is drawn once, not repeated.
    if (tile)
        m_tile = *tile;
    else
        m_tile.reset();
}

void MJDTypeShapeDrawBuffer::SetTarget(MJImage2* image)
{
    // Kept here as well as in the engine, since an image fill reads the target's size and writes
    // its pixels directly.
    m_target = image;
    m_engine->SetTargetImage(image, nullptr, -1);
}

// The paths are already in target coordinates, so a new transformation has to move them: back
// through the inverse of the old one, then through t. If the old one has no inverse they stay
// where they are, and just the points added later use t.
void MJDTypeShapeDrawBuffer::SetTransformation(const MJTransformation2D& t)
{
    if (t == m_transformation)
    {
        m_transformation = t;
        return;
    }
    MJPoint2D xAxis, yAxis, origin;
    if (t.GetAffineTransformation(xAxis, yAxis, origin))
    {
        // One width has to serve both directions, so the scale is the root mean square of the axis
        // lengths: lengths 1 and 7 give sqrt((1 + 49) / 2) = 5.
        m_scale = std::sqrt((xAxis.SquaredLength() + yAxis.SquaredLength()) * 0.5);
        m_strokeWidth = m_scale * m_lineWidth;
    }
    bool invertible = false;
    MJTransformation2D remap = m_transformation.Invert(invertible);
    if (invertible)
    {
        remap.AppendTransformation(t);
        m_fillPath.Transform(remap);
        // The finished outlines are mapped as they are, so an uneven scale also stretches their
        // thickness; m_strokeWidth matters for new strokes alone.
        for (const auto& stroke : m_strokePaths)
            stroke->Transform(remap);
    }
    m_transformation = t;
}

void MJDTypeShapeDrawBuffer::MoveTo(const MJPoint2D& p)
{
    m_fillPath.MoveTo(m_transformation.Transform(p));
}

void MJDTypeShapeDrawBuffer::LineTo(const MJPoint2D& p)
{
    const MJPoint2D to = m_transformation.Transform(p);
    // The stroke comes first, because the fill path's LineTo moves the current point that the
    // stroke starts from.
    StrokeLine(m_fillPath.GetCurrentPoint(), to);
    m_fillPath.LineTo(to);
}

void MJDTypeShapeDrawBuffer::QuadTo(const MJPoint2D& control, const MJPoint2D& end)
{
    m_fillPath.QuadTo(m_transformation.Transform(control), m_transformation.Transform(end),
                      ms_curveSegments);
}

void MJDTypeShapeDrawBuffer::CubicTo(const MJPoint2D& control1, const MJPoint2D& control2,
                                     const MJPoint2D& end)
{
    const MJPoint2D curve[4] = {m_fillPath.GetCurrentPoint(), m_transformation.Transform(control1),
                                m_transformation.Transform(control2),
                                m_transformation.Transform(end)};
    StrokeCubic(curve);
    m_fillPath.CubicTo(curve[1], curve[2], curve[3], ms_curveSegments);
}

// Adds no stroke for the closing edge. A contour that needs one there must draw a line back to its
// start first, as AddMultiPolyShape does.
void MJDTypeShapeDrawBuffer::ClosePath()
{
    m_fillPath.Close();
}

void MJDTypeShapeDrawBuffer::StrokeLine(const MJPoint2D& p1, const MJPoint2D& p2)
{
    if (m_strokeWidth == 0.0)
        return;
    // For (0, 0) to (10, 0) at width 4, o is (0, 2): the outline starts at (0, 2), rounds to (0,
    // -2), runs to (10, -2) and rounds to (10, 2), from where filling closes it.
    const MJPoint2D o = Normal(p1, p2, m_strokeWidth * 0.5);
    auto path = std::make_unique<MJDTypePath>();
    MJPoint2D p = p1 + o;
    path->MoveTo(p);
    RoundCap(*path, p, -o);
    p = p2 - o;
    path->LineTo(p);
    RoundCap(*path, p, o);
    path->Close();
    m_strokePaths.push_back(std::move(path));
}

void MJDTypeShapeDrawBuffer::Flatten(const MJPoint2D (&curve)[4], double width,
                                     std::vector<MJPoint2D>& points)
{
    // The list may hold an earlier curve. Afterwards it has at least four points, which
    // StrokeCubic relies on when it takes q[0] and q[1].
    points.clear();
    FlattenPiece(curve, width, ms_flattenDepth, points);
    points.push_back(curve[3]);
}

// Walks the flattened curve once, writing the side at minus the normal as it goes and saving the
// other side in back. After the end cap the saved side is written in reverse, which brings the
// outline round to its start.
void MJDTypeShapeDrawBuffer::StrokeCubic(const MJPoint2D (&curve)[4])
{
    const double w = m_strokeWidth;
    if (w == 0.0)
        return;
    // Each stroke flattens into its own list, so buffers on several threads
    // never share one.
    std::vector<MJPoint2D> q;
    Flatten(curve, w, q);
    const std::size_t n = q.size();
    const double h = w * 0.5;
    auto path = std::make_unique<MJDTypePath>();
    const MJPoint2D u0 = Normal(q[0], q[1], h);
    MJPoint2D p = q[0] + u0;
    path->MoveTo(p);
    RoundCap(*path, p, -u0);
    MJPoint2D prev = u0;
    std::vector<MJPoint2D> back;
    back.reserve(n);
    for (std::size_t i = 1; i + 1 < n; ++i)
    {
        const MJPoint2D m = Normal(q[i], q[i + 1], h);
        // The corner offset points along the sum of the two neighbouring normals and is cut to
        // half the width, so sharp bends grow no spikes. Opposite normals sum to zero, and both
        // sides then meet at the curve point itself.
        MJPoint2D b = prev + m;
        const double length = b.Length();
        if (length != 0.0)
            b = b / length;
        b = b * h;
        path->LineTo(q[i] - b);
        back.push_back(q[i] + b);
        // Keeps the segment's own normal, not the averaged one, for the next corner and the end
        // cap.
        prev = m;
    }
    p = q[n - 1] - prev;
    path->LineTo(p);
    RoundCap(*path, p, prev);
    for (auto it = back.rbegin(); it != back.rend(); ++it)
        path->LineTo(*it);
    path->Close();
    m_strokePaths.push_back(std::move(path));
}

// A point's type names the segment that starts at it, so each step looks ahead for controls and
// end. The last segment of a contour ends at its first point, which strokes the closing edge too.
void MJDTypeShapeDrawBuffer::AddMultiPolyShape(const MJGeometry::MJMultiPolyShape& shape)
{
    using Shape = MJGeometry::MJMultiPolyShape;
    for (int c = 0; c < shape.GetTotalContours(); ++c)
    {
        auto it = shape.GetContourBegin(c);
        const auto end = shape.GetContourEnd(c);
        if (it == end)
            continue;
        const MJPoint2D start = it->m_position;
        MoveTo(start);
        // Takes the position by value, so looking ahead does not move the loop's own iterator.
        auto following = [](Shape::ConstPosition p) { return ++p; };
        for (; it != end; ++it)
        {
            auto next = following(it);
            switch (it->GetType())
            {
            case Shape::PointLine:
                LineTo(next != end ? next->m_position : start);
                break;
            case Shape::PointQuadratic:
            {
                // A curve whose control point is not there ends the whole call; what was added
                // before it stays.
                if (next == end)
                    return;
                auto after = following(next);
                QuadTo(next->m_position, after != end ? after->m_position : start);
                // Steps over the control point, so the loop's increment lands on the segment's
                // end, where the next one starts.
                it = next;
                break;
            }
            case Shape::PointCubic:
            {
                if (next == end)
                    return;
                auto control2 = following(next);
                if (control2 == end)
                    return;
                auto after = following(control2);
                CubicTo(next->m_position, control2->m_position,
                        after != end ? after->m_position : start);
                it = control2;
                break;
            }
            case Shape::PointOpenEnd:
                // No segment leaves this point: the pen goes to the next point without drawing.
                MoveTo(next != end ? next->m_position : start);
                break;
            default:
                break;
            }
        }
    }
}

void MJDTypeShapeDrawBuffer::Render()
{
    if (m_fillMode == FillSolid)
    {
        const MJDTypeColourStyle* style = m_engine->GetColourStyle(m_fillColour);
        // Without a style for the fill the strokes are not drawn either, whereas an image fill
        // that cannot be done still lets them follow.
        if (!style)
            return;
        m_engine->SelectColourStyle(style);
        m_engine->DrawPath(m_fillPath, 0, 0);
    }
    else if (m_fillMode == FillImage)
        RenderImageFill();
    if (m_lineColour != 0)
        if (const MJDTypeColourStyle* style = m_engine->GetColourStyle(m_lineColour))
        {
            m_engine->SelectColourStyle(style);
            for (const auto& stroke : m_strokePaths)
                m_engine->DrawPath(*stroke, 0, 0);
        }
}

// Renders the path to a mask of one byte per pixel, clips it to the target, and blends the image
// through it. The pixels are accessed as 32-bit values, so both images must have that depth.
void MJDTypeShapeDrawBuffer::RenderImageFill()
{
    if (!m_target || !m_target->GetBitmapInfo() || m_target->GetDepth() != 32 || !m_fillImage ||
        !m_fillImage->GetBitmapInfo() || m_fillImage->GetDepth() != 32 || m_fillPath.IsEmpty())
        return;
    const int targetWidth = m_target->GetWidth();
    const int targetHeight = std::abs(m_target->GetHeight());
    MJDTypeAlphaImage alpha;
    m_engine->RenderPathToAlpha(alpha, m_fillPath, 0, 0);
    MJDrawRect mask;
    const std::uint8_t* maskStart = nullptr;
    int rowStep = 0;
    // Declared outside the branch because maskStart may point into it until the blend at the end.
    MJImage2 maskImage;
    if (alpha.GetBuffer())
    {
        // The buffer's y axis points the other way: y = -5 with 10 rows gives a mask from 5 to 15.
        mask = MJDrawRect(alpha.GetX(), -alpha.GetY(), alpha.GetX() + alpha.GetRowLength(),
                          -alpha.GetY() + alpha.GetRowCount());
        maskStart = alpha.GetBuffer();
        rowStep = -alpha.GetRowLength();
    }
    else
    {
        // Too large for a buffer of its own: render only the part on the
        // target into a grey-scale mask.
        const MJRect box = m_fillPath.GetBounds();
        const int left = std::max<int>(box.left, 0), top = std::max<int>(box.top, 0);
        const int right = std::min<int>(box.right, targetWidth);
        const int bottom = std::min<int>(box.bottom, targetHeight);
        if (right <= left || bottom <= top)
            return;
        MJPalette grey;
        grey.SetGreyScalePalette();
        if (!maskImage.Create(right - left, bottom - top, 8, &grey))
            return;
        for (int y = 0; y < bottom - top; ++y)
            std::fill_n(maskImage.GetPtrToPoint(0, y), right - left, std::uint8_t(255));
        // The mask is drawn by redirecting the shared engine, so its target is saved and put back,
        // or cleared if there was none; later drawing would otherwise land in the mask.
        MJImage2* savedImage = m_engine->GetTargetImage();
        const MJRect savedRect = m_engine->GetTargetRect();
        const int savedFormat = m_engine->GetTargetFormat();
        m_engine->SetTargetImage(&maskImage, &savedRect, 0);
        m_engine->SelectColourStyle(m_engine->GetColourStyle(0xFF000000u));
        // The shift puts the clipped box's corner at the mask's pixel (0, 0).
        m_engine->DrawPath(m_fillPath, -left, -top);
        if (savedImage)
            m_engine->SetTargetImage(savedImage, &savedRect, savedFormat);
        else
            m_engine->ClearTarget();
        mask = MJDrawRect(left, top, right, bottom);
        maskStart = maskImage.GetPtrToPoint(0, 0);
        rowStep = maskImage.GetByteWidth();
    }
    MJDrawRect destination = mask;
    int xOffset = 0, yOffset = 0;
    // Pixels cut off at the left and top must be skipped in the mask as well: a left edge of -5
    // becomes 0 with xOffset 5.
    if (destination.left < 0)
    {
        xOffset = -destination.left;
        destination.left = 0;
    }
    if (destination.top < 0)
    {
        yOffset = -destination.top;
        destination.top = 0;
    }
    destination.right = std::min(destination.right, targetWidth);
    destination.bottom = std::min(destination.bottom, targetHeight);
    if (destination.right <= destination.left || destination.bottom <= destination.top)
        return;
    // Rows run bottom-up in the engine's buffer: the first row used is
    // counted from the bottom.
    const std::ptrdiff_t firstRow = rowStep < 0 ? (mask.bottom - mask.top) - 1 - yOffset : yOffset;
    // With ten bottom-up rows and two cut at the top, this starts at row 10 - 1 - 2 = 7, and the
    // negative rowStep leads down the picture from there.
    const std::uint8_t* first =
        maskStart + firstRow * static_cast<std::ptrdiff_t>(std::abs(rowStep)) + xOffset;
    // A tiled image has no edge of its own, so its source area is made very large; otherwise the
    // image's size limits it.
    const MJDrawRect source =
        m_tile ? MJDrawRect(-100000, -100000, 100000, 100000)
               : MJDrawRect(0, 0, m_fillImage->GetWidth(), std::abs(m_fillImage->GetHeight()));
    MJTransformation2D placement = m_imageTransformation;
    placement.AppendTransformation(m_transformation);
    bool invertible = false;
    // The placement takes image positions through the shape to the target. The blend needs the way
    // back, from target to image, so a placement with no inverse draws nothing.
    const MJTransformation2D mapping = placement.Invert(invertible);
    if (!invertible)
        return;
    auto* targetPixels = reinterpret_cast<std::uint32_t*>(m_target->GetPtrToPoint(0, 0));
    const auto* imagePixels =
        reinterpret_cast<const std::uint32_t*>(m_fillImage->GetPtrToPoint(0, 0));
    MJVEBlitter::TransBlit32Alpha(targetPixels, targetWidth, destination, imagePixels,
                                  m_fillImage->GetWidth(), source, mapping,
                                  m_tile ? &*m_tile : nullptr, first, rowStep);
}
