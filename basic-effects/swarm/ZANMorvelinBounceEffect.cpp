/*
 * Works out where each copy of an object is, and how it is turned, as it bounces about a
 * rectangle. PrepareCopies does the random part after a change: it gives each copy a start, an
 * end, a span of tiles and a turn. ComputeCopies draws nothing; it interpolates between the two
 * points, folds the result back into the area and builds the transformation for one frame. The two
 * share m_offsetRange and m_motions, so copies must be prepared before they are computed.
 */
#include "basic-effects/swarm/ZANMorvelinBounceEffect.h"

#include "basic-effects/swarm/ZANMorvelinBounceEffectControl.h"
#include "basic-effects/swarm/ZANRectBoundaryPoint.h"
#include "editor-core/model/ZANPlacement.h"
#include "editor-core/model/ZANStoredSetting.h"
#include "geometry/MJRandomGenerator.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace
{
using P = ZANMorvelinBounceEffectProperties;
constexpr double Pi = std::numbers::pi;

// An odd tile index one step further from 0, so that the end tile is not
// mirrored.
int Even(int cell)
{
    // The remainder of a negative odd number is -1 in C++, so the test is against 0 and not 1.
    if (cell % 2 == 0)
        return cell;
    // 3 becomes 4 and -3 becomes -4.
    return cell > 0 ? cell + 1 : cell - 1;
}

// Keeps a tile index inside the span: what lies beyond stays beyond, so a
// copy that leaves the area is not mirrored back into it.
void HoldInSpan(int& cell, double& frac, int low, int high)
{
    if (cell < low)
    {
        // The excess moves into the fraction, so the point on the line is unchanged: cell 3 with
        // fraction 0.25 and a high of 2 becomes cell 2 with 1.25. The fraction has to be adjusted
        // before cell is overwritten.
        frac += cell - low;
        cell = low;
    }
    else if (cell > high)
    {
        frac += cell - high;
        cell = high;
    }
}

// Values a file may hold but the panel cannot give.
void KeepInRanges(ZANStructuredFile* file, P& p)
{
    const char* record = ZANMorvelinBounceEffect::ms_type.m_name;
    const P defaults;
    // Rejects bits outside the known ones, and also both begin bits together (48), which is none
    // of the three choices 0, 16 and 32. The flags are replaced as a whole, so a loop or mask bit
    // read with them is dropped too.
    if ((p.m_flags & ~(P::ms_loop | P::ms_mask | P::ms_begin_mask | P::ms_finish_none)) != 0 ||
        (p.m_flags & P::ms_begin_mask) == P::ms_begin_mask)
    {
        ZANStoredSetting::ReportReplaced(file, record, "start and finish");
        p.m_flags = defaults.m_flags;
    }
    p.m_speed.KeepInRanges(file, record, "speed", 1, P::ms_max_speed, P::ms_max_variation,
                           defaults.m_speed);
    p.m_spin.KeepInRanges(file, record, "spin", -P::ms_max_spin, P::ms_max_spin,
                          P::ms_max_variation, defaults.m_spin);
}
} // namespace

void ZANMorvelinBounceEffectProperties::Read(ZANStructuredFile* file)
{
    try
    {
        // The folder object ends with the try block, before the range checks below run.
        ZANStructuredFolder folder(*file, 0);
        ReadSwarmPart(file, ZANMorvelinBounceEffect::ms_type.m_name, P());
        file->ReadInt(m_flags);
        m_speed.Read(file);
        m_spin.Read(file);
        file->ReadBool(m_faceDirection);
    }
    catch (const ZANStructuredFile::ReadFailedException&)
    {
        *this = ZANMorvelinBounceEffectProperties();
        // The defaults need no range check, so nothing is reported as replaced.
        return;
    }
    KeepInRanges(file, *this);
}

void ZANMorvelinBounceEffectProperties::Write(ZANStructuredFile* file) const
{
    ZANStructuredFolder folder(*file, 0);
    // The swarm part goes first because Read takes it first; the fields after it follow the order
    // in Read as well.
    ZANMorvelinEffectProperties::Write(file);
    file->WriteInt(m_flags);
    m_speed.Write(file);
    m_spin.Write(file);
    file->WriteBool(m_faceDirection);
}

const ZANBasicEffectTypeRow ZANMorvelinBounceEffect::ms_type = {
    {0x1A122A96, 0xB7A5, 0x4F33, {0x8C, 0x02, 0xC4, 0x69, 0x14, 0xAE, 0xAF, 0x14}},
    "Swarm/Bounce",
    false,
    ZANBasicEffectsBitmapIcons,
    4};

ZANMorvelinBounceEffect::ZANMorvelinBounceEffect() = default;

ZANMorvelinBounceEffect::~ZANMorvelinBounceEffect() = default;

bool ZANMorvelinBounceEffect::CreateEditControl(MJAutoPtr2<ZANEffectEditControl>& control)
{
    return ZANMorvelinBounceEffectControl::MakeEditControl(this, control);
}

MJAutoInterface2<ZANEffect> ZANMorvelinBounceEffect::CreateCopy(ZANPointerMap& map) const
{
    MJAutoInterface2<ZANEffect> copy = ZANBasicEffect::CreateCopy(map);
    // The cast relies on the base returning an object of this very class.
    static_cast<ZANMorvelinBounceEffect&>(*copy).TakePreviousFrom(*this);
    return copy;
}

bool ZANMorvelinBounceEffect::IsMaskedToArea() const
{
    return (GetProperties().m_flags & P::ms_mask) != 0;
}

bool ZANMorvelinBounceEffect::IsLooping() const
{
    const int flags = GetProperties().m_flags;
    const int begin = flags & P::ms_begin_mask;
    // The loop bit can stay set while this returns false: flags of 17 (loop, random start) loop,
    // flags of 33 (loop, none visible) do not.
    return (flags & P::ms_loop) != 0 && (begin & P::ms_begin_none) == 0;
}

void ZANMorvelinBounceEffect::GetCell(const MJGeometry::MJPoint2D& point, const MJDrawRect& rect,
                                      int& cellX, int& cellY, double& fracX, double& fracY)
{
    // The sides are taken as doubles so that the subtraction cannot overflow an int. The rectangle
    // must have a width and height other than 0; PrepareCopies widens its range to at least 1 for
    // this.
    const double x = (point.x - rect.left) / (static_cast<double>(rect.right) - rect.left);
    const double y = (point.y - rect.top) / (static_cast<double>(rect.bottom) - rect.top);
    // Rounding down, not towards 0, puts -0.25 in tile -1 with fraction 0.75, so tiles left of and
    // above the start tile work like the others.
    cellX = ZANSwarmTruncate(std::floor(x));
    cellY = ZANSwarmTruncate(std::floor(y));
    fracX = x - cellX;
    fracY = y - cellY;
}

void ZANMorvelinBounceEffect::PrepareCopies()
{
    if (!IsDirty())
        return;
    SetDirty(false);
    const P& properties = GetProperties();
    const MJDrawRect b = GetObjectBounds();
    const int w = b.Width();
    const int h = b.Height();
    const int W = properties.GetAreaWidthUsed();
    const int H = properties.GetAreaHeightUsed();

    // The translations that keep the object inside the area.
    MJDrawRect r(w / 2 - W / 2, h / 2 - H / 2, 0, 0);
    // For an area 400 wide and an object 100 wide, left is 50 - 200 = -150 and right is -150 + 300
    // = 150.
    r.right = r.left + W - w;
    r.bottom = r.top + H - h;
    // An object larger than the area makes the range negative. Swapped, it still gives the object
    // room to move: 400 in an area of 100 also yields -150 to 150.
    if (r.right < r.left)
        std::swap(r.left, r.right);
    if (r.bottom < r.top)
        std::swap(r.top, r.bottom);
    // An object as large as the area leaves no range at all. One unit keeps GetCell from dividing
    // by 0 and gives the draws from left to right - 1 a value.
    if (r.right == r.left)
        r.right = r.left + 1;
    if (r.bottom == r.top)
        r.bottom = r.top + 1;
    m_offsetRange = r;
    // A copy translated to its edge lies just outside the area.
    const MJDrawRect outer(r.left - w, r.top - h, r.right + w, r.bottom + h);

    MJGeometry::MJRandomGenerator random(1);
    const int begin = properties.m_flags & P::ms_begin_mask;
    std::vector<CopyState> previous;
    if (begin == P::ms_begin_previous)
        GetPreviousCopies(previous);

    const int n = properties.GetCopiesUsed();
    m_motions.assign(static_cast<std::size_t>(n), Motion());
    // The squares of sides a file may make large, in 64 bits.
    const double diagonal = std::sqrt(
        static_cast<double>(static_cast<long long>(W) * W + static_cast<long long>(H) * H));
    const double length = GetEffectLength();
    const MJGeometry::MJPoint2D k((b.left + b.right) / 2, (b.top + b.bottom) / 2);
    // KeepInRanges runs only on a read, so values set by other means are limited here.
    const ValueWithVariation speed =
        properties.m_speed.Clamped(1, P::ms_max_speed, P::ms_max_variation);
    const ValueWithVariation spin =
        properties.m_spin.Clamped(-P::ms_max_spin, P::ms_max_spin, P::ms_max_variation);
    const bool looping = IsLooping();
    const double rw = static_cast<double>(r.right) - r.left;
    const double rh = static_cast<double>(r.bottom) - r.top;

    // The copies share one generator, so the order and number of draws in this loop matter: an
    // added or moved draw changes the motion of the copies after it.
    for (int i = 0; i < n; ++i)
    {
        Motion& motion = m_motions[static_cast<std::size_t>(i)];
        // A speed of 50 in an area of 300 by 400, whose diagonal is 500, gives 25 units per frame.
        const double step = speed.GetValue(random) * diagonal * 0.001;
        const double a = random.GetRandom() * 2 * Pi;
        double turn = spin.GetValue(random) * 2 * Pi / 1000;

        MJGeometry::MJPoint2D s;
        // When the previous effect had fewer copies than this one, the surplus copies take the
        // random start below.
        if (begin == P::ms_begin_previous && i < static_cast<int>(previous.size()))
        {
            // Starts are translations of the object, so the previous position of its centre is
            // taken relative to the centre k.
            const MJGeometry::MJPoint2D p =
                previous[static_cast<std::size_t>(i)].m_transformation.Transform(k);
            s = MJGeometry::MJPoint2D(p.x - k.x, p.y - k.y);
        }
        else if ((begin & P::ms_begin_none) == 0)
        {
            // The right and bottom edges already belong to the next tile, so leaving them out
            // keeps the start in tile (0, 0).
            s.x = random.GetRandomInt(r.left, r.right - 1);
            s.y = random.GetRandomInt(r.top, r.bottom - 1);
        }
        else
        {
            MJDrawPoint q;
            q.x = random.GetRandomInt(r.left, r.right - 1);
            q.y = random.GetRandomInt(r.top, r.bottom - 1);
            // The edge is looked up at a + 180 degrees, behind the copy's heading, so that its
            // flight takes it from there into the area.
            const MJDrawPoint edge =
                GetRectBoundaryPoint(outer, q, ZANSwarmTruncate(a * 180 / Pi + 180));
            s = MJGeometry::MJPoint2D(edge.x, edge.y);
        }
        // At a = 0 the copy moves towards smaller y, at Pi / 2 towards larger x.
        MJGeometry::MJPoint2D f(s.x + length * step * std::sin(a),
                                s.y - length * step * std::cos(a));
        int cellX = 0, cellY = 0;
        double fracX = 0, fracY = 0;
        GetCell(f, r, cellX, cellY, fracX, fracY);
        if (looping)
        {
            int startX = 0, startY = 0;
            double startFracX = 0, startFracY = 0;
            GetCell(s, r, startX, startY, startFracX, startFracY);
            // In an even tile the copy is not mirrored, so it arrives with the heading it set out
            // with. The price is that its speed and direction are only close to those drawn.
            cellX = Even(cellX);
            cellY = Even(cellY);
            // The end would fall on the start and the copy would stand still, so it is sent two
            // tiles away on both axes; the expression gives -2 or 2.
            if (cellX == startX && cellY == startY)
            {
                cellX = startX + 4 * random.GetRandomInt(0, 1) - 2;
                cellY = startY + 4 * random.GetRandomInt(0, 1) - 2;
            }
            fracX = cellX % 2 != 0 ? 1 - startFracX : startFracX;
            fracY = cellY % 2 != 0 ? 1 - startFracY : startFracY;
            // The end has the start's place within its tile. With a range of -150 to 150, a start
            // at x = 0 (fraction 0.5) and end column 4, the end is 4.5 * 300 - 150 = 1200, which
            // folds back to 0.
            f = MJGeometry::MJPoint2D((cellX + fracX) * rw + r.left, (cellY + fracY) * rh + r.top);
        }
        else if (properties.m_flags & P::ms_finish_none)
        {
            const double dx = rw * cellX;
            const double dy = rh * cellY;
            // The outer rectangle is shifted to the end tile, so the copy ends just outside the
            // area as seen from that tile.
            const MJDrawRect tile(
                ZANSwarmTruncate(outer.left + dx), ZANSwarmTruncate(outer.top + dy),
                ZANSwarmTruncate(outer.right + dx), ZANSwarmTruncate(outer.bottom + dy));
            const MJDrawPoint g(ZANSwarmTruncate(std::floor(f.x + 0.5)),
                                ZANSwarmTruncate(std::floor(f.y + 0.5)));
            const MJDrawPoint edge = GetRectBoundaryPoint(tile, g, ZANSwarmTruncate(a * 180 / Pi));
            f = MJGeometry::MJPoint2D(edge.x, edge.y);
        }
        motion.m_start = s;
        motion.m_end = f;
        // The end tile can lie on either side of the start, so column -3 gives the span -3 to 0.
        // The cells date from before the end was moved to the edge, and HoldInSpan therefore
        // treats the last stretch as leaving the area.
        motion.m_span = MJDrawRect(std::min(0, cellX), std::min(0, cellY), std::max(0, cellX),
                                   std::max(0, cellY));
        if (properties.m_faceDirection)
            turn = std::atan2(f.x - s.x, f.y - s.y);
        else if (looping && length > 0)
            turn = std::ceil(length * turn / (2 * Pi)) * 2 * Pi / length;
        motion.m_turn = turn;
    }
}

void ZANMorvelinBounceEffect::ComputeCopies(std::vector<CopyState>& copies, int frame, int length)
{
    const P& properties = GetProperties();
    const bool looping = IsLooping();
    // In a loop the end point belongs to the frame after the last, which is the first again. With
    // a length of 10, frame 9 is at 0.9 of the way when looping and at 1 otherwise.
    const int frames = length + (looping ? 1 : 0);
    // A one-frame effect keeps its copies at their start points.
    const double t = frames > 1 ? static_cast<double>(frame) / (frames - 1) : 0.0;
    const MJDrawRect b = GetObjectBounds();
    // Halved in whole numbers exactly as in PrepareCopies, whose starts are relative to this
    // centre.
    const MJGeometry::MJPoint2D k((b.left + b.right) / 2, (b.top + b.bottom) / 2);
    const MJDrawRect& r = m_offsetRange;
    const double rw = static_cast<double>(r.right) - r.left;
    const double rh = static_cast<double>(r.bottom) - r.top;
    MJGeometry::MJTransformation2D first;
    if (GetTotalPlacements() > 0)
        first = GetPlacement(0)->GetTransformation2D();

    const std::size_t n = std::min(copies.size(), m_motions.size());
    for (std::size_t i = 0; i < n; ++i)
    {
        const Motion& motion = m_motions[i];
        const MJGeometry::MJPoint2D q((1 - t) * motion.m_start.x + t * motion.m_end.x,
                                      (1 - t) * motion.m_start.y + t * motion.m_end.y);
        int cellX = 0, cellY = 0;
        double fracX = 0, fracY = 0;
        GetCell(q, r, cellX, cellY, fracX, fracY);
        // Must come before the mirroring: a fraction of 1.25 then turns into -0.25 in an odd tile,
        // which is still outside the area.
        HoldInSpan(cellX, fracX, motion.m_span.left, motion.m_span.right);
        HoldInSpan(cellY, fracY, motion.m_span.top, motion.m_span.bottom);
        if (cellX % 2 != 0)
            fracX = 1 - fracX;
        if (cellY % 2 != 0)
            fracY = 1 - fracY;
        const MJGeometry::MJPoint2D p(rw * fracX + r.left, rh * fracY + r.top);

        double rotation = 0;
        if (properties.m_faceDirection)
        {
            // An odd column reverses the x direction, which negates the heading; an odd row
            // reverses y, which takes it from Pi. A heading of 45 degrees becomes -45 in an odd
            // column and 225 when the row is odd too.
            rotation = cellX % 2 != 0 ? -motion.m_turn : motion.m_turn;
            if (cellY % 2 != 0)
                rotation = Pi - rotation;
        }
        else
        {
            rotation = frame * motion.m_turn;
        }
        CopyState& copy = copies[i];
        copy.m_visible = true;
        // The centre is brought to the origin before the rotation so that the copy turns about
        // itself and not about a distant point. The placement comes last and moves the swarm as a
        // whole.
        copy.m_transformation.SetTranslate(-k.x, -k.y);
        MJGeometry::MJTransformation2D turn;
        turn.SetRotate(rotation);
        copy.m_transformation.AppendTransformation(turn);
        copy.m_transformation.AppendTranslate(k.x + p.x, k.y + p.y);
        copy.m_transformation.AppendTransformation(first);
        copy.m_depthKey = static_cast<double>(i);
    }
}
