/*
 * Shows an instance through a grid of circles, polygons or stars that grow, and may turn, until
 * they cover the box. GetCells supplies the grid and GetPolygonPoints and GetStarPoints the
 * outlines for both outputs. On the stage DrawInstance has DrawMask paint the shapes into a
 * grey-scale mask and blends the rendered instance through it. In the movie Publish scales, turns
 * and moves one shared mask shape per cell, each clipping its own placement of the instance.
 * Publish records the depths used, and RemoveEffectSWFObjects works from that record.
 */
#include "basic-effects/effects/ZANTransitionShapeEffect.h"

#include "basic-effects/effects/ZANBasicEffectsModule.h"
#include "basic-effects/effects/ZANTransitionShapeEffectControl.h"
#include "basic/MJImage2.h"
#include "editor-core/base/ZANEffectInfo.h"
#include "editor-core/model/ZANDrawInfo.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANObjectInstancePublishInfo.h"
#include "editor-core/model/ZANPlacement.h"
#include "editor-core/model/ZANStoredSetting.h"
#include "editor-core/vector/MJVEBlitter.h"
#include "editor-core/vector/MJVEDrawBuffer.h"
#include "flash/MJSWFColourTransformation.h"
#include "flash/MJSWFFrame.h"
#include "flash/MJSWFSequence.h"
#include "flash/MJSWFShape.h"
#include "flash/MJSWFTransformation.h"
#include "geometry/MJTransformation2D.h"
#include "platform/draw/MJDC.h"
#include "platform/draw/MJPen.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace
{
constexpr double Pi = std::numbers::pi;
// The movie's mask shape is drawn at this radius and scaled to each cell's.
constexpr int MaskRadius = 1000;
// How far a star's points may reach.
constexpr double StarRadiusLimit = 20000;

using Properties = ZANTransitionShapeEffectProperties;
} // namespace

// The setters' values reach the drawing code through here, so divisions by the sides or the star
// strength and the number of cells stay within the class's limits. The direction is copied as it
// is.
Properties Properties::Clamped() const
{
    Properties clamped = *this;
    clamped.m_shape = std::clamp(m_shape, int(Circle), int(Star));
    clamped.m_sides = std::clamp(m_sides, ms_min_sides, ms_max_sides);
    clamped.m_starStrength = std::clamp(m_starStrength, ms_min_star_strength, ms_max_star_strength);
    clamped.m_rows = std::clamp(m_rows, ms_min_cells, ms_max_cells);
    clamped.m_columns = std::clamp(m_columns, ms_min_cells, ms_max_cells);
    clamped.m_rotationSpeed = std::clamp(m_rotationSpeed, -ms_max_speed, ms_max_speed);
    return clamped;
}

void Properties::Read(ZANStructuredFile* file)
{
    try
    {
        ZANStructuredFolder folder(*file, 0);
        // Seven unnamed integers, in the order Write puts them out; a new field must be added to
        // both lists at the same place.
        for (int* field : {&m_direction, &m_shape, &m_sides, &m_starStrength, &m_rows, &m_columns,
                           &m_rotationSpeed})
            file->ReadInt(*field);
    }
    catch (const ZANStructuredFile::ReadFailedException&)
    {
        *this = Properties();
        // The assignment above also discards fields that were read before the failure, so a
        // half-read record is never kept.
        return;
    }
    const char* record = ZANTransitionShapeEffect::ms_type.m_name;
    const Properties defaults;
    ZANStoredSetting::KeepInRange(
        file, record, "direction", m_direction, static_cast<int>(ZANTransitionDirection::Show),
        static_cast<int>(ZANTransitionDirection::HideShow), defaults.m_direction);
    ZANStoredSetting::KeepInRange(file, record, "shape", m_shape, int(Circle), int(Star),
                                  defaults.m_shape);
    ZANStoredSetting::KeepInRange(file, record, "sides", m_sides, ms_min_sides, ms_max_sides,
                                  defaults.m_sides);
    ZANStoredSetting::KeepInRange(file, record, "star strength", m_starStrength,
                                  ms_min_star_strength, ms_max_star_strength,
                                  defaults.m_starStrength);
    ZANStoredSetting::KeepInRange(file, record, "rows", m_rows, ms_min_cells, ms_max_cells,
                                  defaults.m_rows);
    ZANStoredSetting::KeepInRange(file, record, "columns", m_columns, ms_min_cells, ms_max_cells,
                                  defaults.m_columns);
    ZANStoredSetting::KeepInRange(file, record, "speed", m_rotationSpeed, -ms_max_speed,
                                  ms_max_speed, defaults.m_rotationSpeed);
}

void Properties::Write(ZANStructuredFile* file) const
{
    ZANStructuredFolder folder(*file, 0);
    for (int field :
         {m_direction, m_shape, m_sides, m_starStrength, m_rows, m_columns, m_rotationSpeed})
        file->WriteInt(field);
}

ZANTransitionShapeEffect::ZANTransitionShapeEffect() = default;

ZANTransitionShapeEffect::~ZANTransitionShapeEffect() = default;

const ZANBasicEffectTypeRow ZANTransitionShapeEffect::ms_type = {
    {0x4A3A5DE8, 0x7D5E, 0x4233, {0xA8, 0x74, 0xF6, 0x76, 0x2A, 0x3C, 0x7F, 0x4D}},
    "Transition/Shape",
    false,
    ZANBasicEffectsBitmapIcons,
    15};

bool ZANTransitionShapeEffect::CreateEditControl(MJAutoPtr2<ZANEffectEditControl>& control)
{
    return MakeEditControl<ZANTransitionShapeEffectControl>(this, control);
}

// Lists the cells row by row, so cell (r, c) has the index r * columns + c. Publish relies on this
// list having rows * columns entries, because it gives each index its own pair of depths.
std::vector<ZANTransitionShapeEffect::Cell>
ZANTransitionShapeEffect::GetCells(const MJDrawRect& rect, int rows, int columns)
{
    rows = std::max(rows, 1);
    columns = std::max(columns, 1);
    // In 64 bits: a box far out in twips times a row number must not overflow.
    const auto edge = [](int low, int high, int index, int count)
    { return static_cast<int>(low + (std::int64_t(high) - low) * index / count); };
    std::vector<Cell> cells;
    cells.reserve(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));
    for (int r = 0; r < rows; ++r)
    {
        // Neighbouring cells compute their common edge with the same formula, so rounding leaves
        // no gaps or overlaps: a width of 100 in three columns has edges at 0, 33, 66 and 100.
        const int y0 = edge(rect.top, rect.bottom, r, rows);
        const int y1 = edge(rect.top, rect.bottom, r + 1, rows);
        for (int c = 0; c < columns; ++c)
        {
            const int x0 = edge(rect.left, rect.right, c, columns);
            const int x1 = edge(rect.left, rect.right, c + 1, columns);
            Cell cell;
            cell.centre = MJDrawPoint(static_cast<int>((std::int64_t(x0) + x1) / 2),
                                      static_cast<int>((std::int64_t(y0) + y1) / 2));
            // Half the diagonal is the radius of the circle through the cell's corners; a circle
            // grown to that size covers the whole cell.
            cell.diagonal = std::hypot(double(x1) - x0, double(y1) - y0);
            cells.push_back(cell);
        }
    }
    return cells;
}

std::vector<MJDrawPoint> ZANTransitionShapeEffect::GetPolygonPoints(const MJDrawPoint& centre,
                                                                    int radius, double angle) const
{
    // Clamped here again, as the method is called with only a centre, a radius and an angle.
    const int sides = GetProperties().Clamped().GetSides();
    // The corners stand further out, so that the sides touch the circle.
    const double outer = radius / std::cos(Pi / sides);
    std::vector<MJDrawPoint> points;
    points.reserve(static_cast<std::size_t>(sides));
    for (int i = 0; i < sides; ++i)
    {
        // The quarter turn puts the first corner straight below the centre when the angle is 0, as
        // y grows downwards. With four sides and radius 1000 that corner is about 1414 below.
        const double b = angle + Pi / 2 + i * 2 * Pi / sides;
        points.emplace_back(ZANTransitionTrunc(centre.x + outer * std::cos(b)),
                            ZANTransitionTrunc(centre.y + outer * std::sin(b)));
    }
    return points;
}

// Returns two points per side, alternating between the two radii. A strength of 50 keeps the inner
// points at the radius and puts the outer ones at twice the radius; 100 makes both equal. Above
// 100 the inner value becomes the larger one, so the points still reach outwards and the notches
// stay at the radius.
std::vector<MJDrawPoint> ZANTransitionShapeEffect::GetStarPoints(const MJDrawPoint& centre,
                                                                 int radius, double angle) const
{
    const Properties properties = GetProperties().Clamped();
    const int sides = properties.GetSides();
    const double s = properties.GetStarStrength() * 0.01;
    double inner = radius, outer = radius;
    if (s < 1)
        outer = radius / s;
    else
        inner = s * radius;
    // Both radii are cut to the limit that DrawMask counts on when it skips cells: radius 15000 at
    // strength 50 would give 30000 and is held at 20000.
    inner = std::min(inner, StarRadiusLimit);
    outer = std::min(outer, StarRadiusLimit);
    const double step = Pi / sides;
    std::vector<MJDrawPoint> points;
    points.reserve(static_cast<std::size_t>(2 * sides));
    for (int i = 0; i < 2 * sides; ++i)
    {
        const double b = angle + Pi / 2 + i * step;
        // Even points take the inner radius, so the star starts with an inner point below the
        // centre.
        const double r = i % 2 == 0 ? inner : outer;
        points.emplace_back(ZANTransitionTrunc(centre.x + r * std::cos(b)),
                            ZANTransitionTrunc(centre.y + r * std::sin(b)));
    }
    return points;
}

int ZANTransitionShapeEffect::GetFrameRate() const
{
    MJAutoInterface2<const ZANObjectInstance> instance(GetObjectInstance());
    MJAutoInterface2<const ZANObject> object = instance ? instance->GetObjectA() : nullptr;
    if (!object)
        return 1;
    // Never below 1, because GetTurningAngle divides by the result.
    return std::max(object->GetFile().GetMovieProperties().GetFrameRate(), 1);
}

// The whole turn in radians, reached when v is 1. A speed of 90 over 24 frames at 12 frames a
// second lasts 2 seconds and gives 90 * 2 * Pi / 360, a quarter turn.
double ZANTransitionShapeEffect::GetTurningAngle() const
{
    const double seconds = static_cast<double>(GetEffectLength()) / GetFrameRate();
    return GetProperties().Clamped().GetRotationSpeed() * seconds * Pi / 360;
}

// Drawn around the origin and unturned; Publish supplies size, angle and place through each
// placement's matrix, so one shape serves all cells.
MJAutoInterface2<MJFlash::MJSWFShape> ZANTransitionShapeEffect::CreateMaskShape() const
{
    MJAutoInterface2<MJFlash::MJSWFShape> mask(new MJFlash::MJSWFShape);
    mask->SetSolidFill(0xFFFFFF, 255);
    const Properties properties = GetProperties().Clamped();
    if (properties.GetShape() == Properties::Circle)
    {
        mask->Ellipse(MJRect(-MaskRadius, -MaskRadius, MaskRadius, MaskRadius));
        return mask;
    }
    const std::vector<MJDrawPoint> points =
        properties.GetShape() == Properties::Polygon
            ? GetPolygonPoints(MJDrawPoint(0, 0), MaskRadius, 0.0)
            : GetStarPoints(MJDrawPoint(0, 0), MaskRadius, 0.0);
    // Starting at the last point lets the loop draw one line to every point and so close the
    // outline.
    mask->MoveTo(points.back().x, points.back().y);
    for (const MJDrawPoint& point : points)
        mask->LineTo(point.x, point.y);
    return mask;
}

bool ZANTransitionShapeEffect::DrawMask(MJImage2& mask, const MJDrawRect& box,
                                        const MJDrawRect& area, double v) const
{
    // The shapes are filled on a drawing surface, whose red channel becomes
    // the grey-scale mask.
    const int width = area.Width();
    const int height = area.Height();
    MJVEDrawBuffer surface;
    // An empty area or a failed buffer gives false, and DrawInstance then draws nothing.
    if (width <= 0 || height <= 0 || !surface.Create(width, height, 32, nullptr))
        return false;
    MJPalette grey;
    grey.SetGreyScalePalette();
    if (!mask.Create(width, height, 8, &grey))
        return false;
    // Opaque black has a red channel of 0, so whatever no shape covers stays hidden.
    std::fill_n(surface.GetBufferPtr(), static_cast<std::size_t>(width) * height, 0xFF000000u);

    const Properties properties = GetProperties().Clamped();
    // The turn follows v, so the shapes rotate while they grow and turn back when the direction
    // makes v fall.
    const double angle = GetTurningAngle() * v;
    MJDC& dc = surface.GetDC();
    // With no pen the shapes get no outline of another colour. The objects selected before are
    // kept and put back after the loop.
    const MJPen pen = dc.SelectPen(MJPen::Null());
    const MJBrush brush = dc.SelectBrush(MJBrush::Solid(MJRGB(255, 255, 255)));
    // The cells of the box from its top-left, moved onto the area.
    const auto span = [](int low, int high)
    { return static_cast<int>(std::min<std::int64_t>(std::int64_t(high) - low, INT_MAX)); };
    const double shiftX = static_cast<double>(box.left) - area.left;
    const double shiftY = static_cast<double>(box.top) - area.top;
    // The grid is laid over the whole box, not the visible area, so cells keep their place when
    // the instance is partly off the picture. With box.left at -50 and area.left at 0, a centre at
    // 80 lands in column 30 of the mask. The span is capped because a box from far negative to far
    // positive can be wider than an int holds.
    for (const Cell& cell :
         GetCells(MJDrawRect(0, 0, span(box.left, box.right), span(box.top, box.bottom)),
                  properties.GetRows(), properties.GetColumns()))
    {
        // A diagonal of 100 at v = 0.5 gives 50.5 / 2, cut to 25; at v = 0 the radius is 0.
        const int radius = ZANTransitionTrunc((cell.diagonal * v + 1) * 0.5);
        const double x = cell.centre.x + shiftX;
        const double y = cell.centre.y + shiftY;
        // No shape reaches beyond twice its radius or a star's limit: one
        // that stays off the mask is left out.
        const double reach = 2.0 * radius + StarRadiusLimit;
        // Compared in double, before the centre is converted to int, so a cell far outside the
        // picture is skipped first.
        if (x + reach < 0 || x - reach > width || y + reach < 0 || y - reach > height)
            continue;
        const MJDrawPoint c(ZANTransitionTrunc(x), ZANTransitionTrunc(y));
        switch (properties.GetShape())
        {
        case Properties::Circle:
            dc.Ellipse(MJDrawRect(ZANTransitionTrunc(x - radius), ZANTransitionTrunc(y - radius),
                                  ZANTransitionTrunc(x + radius), ZANTransitionTrunc(y + radius)));
            break;
        case Properties::Polygon:
        {
            const std::vector<MJDrawPoint> points = GetPolygonPoints(c, radius, angle);
            dc.Polygon(points.data(), static_cast<int>(points.size()));
            break;
        }
        // Clamped allows three shapes, so what is left here is the star.
        default:
        {
            const std::vector<MJDrawPoint> points = GetStarPoints(c, radius, angle);
            dc.Polygon(points.data(), static_cast<int>(points.size()));
            break;
        }
        }
    }
    dc.SelectBrush(brush);
    dc.SelectPen(pen);

    // Only black and white were drawn, so the red byte is 0 or 255 there. The surface is read as
    // width pixels per row, while the mask is asked for the start of each row.
    for (int y = 0; y < height; ++y)
    {
        const std::uint32_t* from = surface.GetBufferPtr() + static_cast<std::size_t>(y) * width;
        std::uint8_t* to = mask.GetPtrToPoint(0, y);
        for (int x = 0; x < width; ++x)
            to[x] = static_cast<std::uint8_t>(from[x] >> 16 & 0xFF);
    }
    return true;
}

void ZANTransitionShapeEffect::DrawInstance(const ZANDrawInfo& info) const
{
    MJTransformedRect rect;
    if (info.m_drawBuffer == nullptr || !ZANInstanceRectOnView(*this, info, rect))
        return;
    double v =
        ZANTransitionProgress(ZANTransitionStageStep(*this, info.m_frame), GetEffectLength());
    ApplyTransitionDirection(v);
    MJDrawRect box;
    rect.GetBoundingRect(box);
    const MJDrawRect area = ZANPartOnPicture(info, box);
    MJVEDrawBuffer buffer;
    MJImage2 mask;
    // The mask needs the box for the grid and the area for its size; the buffer covers the same
    // area, which is why both are read from (0, 0) below.
    if (!ZANRenderInstanceToBuffer(*this, info, area, buffer) || !DrawMask(mask, box, area, v))
        return;
    MJVEBlitter::BlitRGBAAlphaMask(info.m_drawBuffer->GetImage(), buffer.GetImage(), area,
                                   MJDrawPoint(0, 0), &mask, MJDrawPoint(0, 0));
}

void ZANTransitionShapeEffect::Publish(ZANPublishContext& context, MJFlash::MJSWFSequence* sequence)
{
    // Reset before the early returns, so that after a Publish that placed nothing
    // RemoveEffectSWFObjects has nothing to remove.
    m_maskCount = 0;
    MJAutoInterface2<ZANObjectInstance> instance = GetObjectInstance();
    if (!instance || sequence == nullptr || GetTotalPlacements() == 0)
        return;
    ZANObjectInstancePublishInfo* info = instance->GetPublishInfo();
    MJAutoInterface2<const ZANObject> object = instance->GetObjectA();
    if (info == nullptr || !object)
        return;
    MJAutoInterface2<const ZANPlacement> first = GetPlacement(0);
    const int f0 = first->GetFrameIndex();
    MJFlash::MJSWFFrame* start = sequence->GetFrame(f0);
    if (start == nullptr)
        return;
    info->RemovePreviousEffectSWFObjects(start);
    const MJFlash::MJSWFColourTransformation colour =
        first->GetColourTransformation().GetSWFColourTransformation();
    PlaceObject(context, start, info, &first->GetTransformation2D(), &colour, true);

    // A copy of the instance over the mask of every further cell; cell 0
    // clips the instance itself.
    const Properties properties = GetProperties().Clamped();
    // Masks and instances alternate in depth. With the instance at 10 and a grid of 2 by 2, the
    // masks take 9, 11, 13 and 15 and the instance with its copies 10, 12, 14 and 16.
    const int depth = info->GetInstanceDepth();
    const int cells = properties.GetRows() * properties.GetColumns();
    MJFlash::MJSWFTransformation t0;
    ConvertTransformation(first->GetTransformation2D(), t0);
    // The copies reuse the instance's published character with the same matrix and colour, so
    // together the cells show one undivided picture.
    for (int k = 1; k < cells; ++k)
        start->PlaceObject(info->GetSWFObject().Get(), depth + 2 * k, t0, -1, -1, nullptr, colour);

    MJAutoInterface2<MJFlash::MJSWFShape> mask = CreateMaskShape();
    m_maskDepth = depth - 1;
    m_maskCount = cells;
    const double turn = GetTurningAngle();
    MJTransformedRect rect;
    rect.SetTransformed(const_cast<ZANObject&>(*object).GetBoundingRectTwips(),
                        first->GetTransformation2D());
    MJDrawRect box;
    rect.GetBoundingRect(box);
    const std::vector<Cell> grid = GetCells(box, properties.GetRows(), properties.GetColumns());

    const int length = GetEffectLength();
    for (int k = 0; k < length; ++k)
    {
        MJFlash::MJSWFFrame* frame = sequence->GetFrame(f0 + k);
        // Steps beyond the end of the sequence are left out.
        if (frame == nullptr)
            break;
        double v = ZANTransitionProgress(k, length);
        ApplyTransitionDirection(v);
        // SetRotate turns anticlockwise on the screen: the negated angle
        // turns the masks the way the stage turns its shapes.
        MJFlash::MJSWFTransformation rotate;
        rotate.SetRotate(-(v * turn));
        for (std::size_t cell = 0; cell < grid.size(); ++cell)
        {
            // Turns the fixed radius into half the cell's diagonal times v: a diagonal of 3000 at
            // v = 0.5 gives 0.75, a radius of 750. DrawMask uses the same rule in pixels.
            const double scale = 0.5 * grid[cell].diagonal * v / MaskRadius;
            MJFlash::MJSWFTransformation m;
            m.SetScale(scale, scale);
            // The order matters: scaling and turning happen around the origin, where the shape is
            // centred, and the move to the cell comes last. Turning after the move would swing the
            // cell around the origin.
            m.AppendTransform(rotate);
            MJFlash::MJSWFTransformation move;
            move.SetTranslate(grid[cell].centre.x, grid[cell].centre.y);
            m.AppendTransform(move);
            const int offset = 2 * static_cast<int>(cell);
            // Each step sends a matrix, since size and angle change; only step 0 creates the
            // placement.
            const int flags =
                MJFlash::MJSWFFrame::kPlaceMatrix |
                (k == 0 ? MJFlash::MJSWFFrame::kPlaceNew : MJFlash::MJSWFFrame::kPlaceModify);
            // The clip depth is the one directly above the mask, so each mask clips its own copy
            // and leaves the other cells alone.
            frame->AddPlacement(flags, mask.Get(), m_maskDepth + offset, m,
                                k == 0 ? depth + offset : -1, -1, nullptr,
                                MJFlash::MJSWFColourTransformation());
        }
    }
}

void ZANTransitionShapeEffect::GetExtraPublishDepthLevels(ZANPublishContext&, int& below,
                                                          int& above)
{
    const Properties properties = GetProperties().Clamped();
    below = 1;
    // Two further depths for each cell after the first: a 2 by 2 grid needs 6, which reaches from
    // 10 to 16 in the example in Publish. It must change together with the depths used there.
    above = 2 * properties.GetRows() * properties.GetColumns() - 2;
}

void ZANTransitionShapeEffect::RemoveEffectSWFObjects(MJFlash::MJSWFFrame* frame)
{
    if (frame == nullptr || m_maskCount == 0)
        return;
    frame->RemoveObject(m_maskDepth);
    // Starts two above the first mask and so passes over the instance itself, which stays for the
    // next effect. With four cells and the first mask at 9 it removes 11 to 16; with one cell it
    // does not run.
    for (int depth = m_maskDepth + 2; depth <= m_maskDepth + 2 * m_maskCount - 1; ++depth)
        frame->RemoveObject(depth);
}
