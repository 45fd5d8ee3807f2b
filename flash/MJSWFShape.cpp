/*
 * Turns drawing calls into a list of records and, on Write, plays that list back as one shape
 * definition tag. The style setters only note what is pending; the next move or edge flushes it
 * into the current style group and records its index there. The pen position, the bounds and the
 * widest line are kept up on the way. Write picks the lowest form of the tag that can hold the
 * recorded styles, so it belongs after the drawing. A refused argument is remembered and makes
 * Write fail.
 */
#include "flash/MJSWFShape.h"

#include "flash/MJFTag.h"
#include "flash/MJSWFBitWriter.h"
#include "flash/MJSWFFile.h"
#include "flash/MJSWFShapeRecords.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace MJFlash
{

namespace
{
// Edge deltas are at most 17-bit fields.
constexpr int64_t kMaxDelta = 65535;

// The lower limit goes one further, as a signed 17-bit field holds -65536 to 65535.
bool FitsEdge(int64_t value)
{
    return value >= -kMaxDelta - 1 && value <= kMaxDelta;
}
} // namespace

// Starts with one group, and groups are only ever added, so front() and back() are valid
// throughout.
MJSWFShape::MJSWFShape() : m_groups(1) {}

MJSWFShape::~MJSWFShape() = default;

void MJSWFShape::Refuse(const char* message)
{
    if (!HasError())
        m_error = message;
}

void MJSWFShape::ResetStyles()
{
    // A group without records has no styles either, since FlushStyles adds both together, so two
    // resets in a row need no second group.
    if (m_group_has_records)
    {
        m_groups.emplace_back();
        Record record{RecordKind::kNewStyles};
        record.group = m_groups.size() - 1;
        m_records.push_back(record);
        m_group_has_records = false;
    }
    m_fill.reset();
    m_line.reset();
    // Indexes start over in a new group's lists, so the next move or edge must state both styles
    // even if neither is set again.
    m_fill_changed = true;
    m_line_changed = true;
}

void MJSWFShape::SetFill(std::optional<MJSWFFillStyle> fill)
{
    if (fill && fill->HasError())
        Refuse("A gradient's ratios do not match its colours.");
    // An empty fill becomes no fill, so it takes up no place in the lists.
    if (fill && fill->IsEmpty())
        fill.reset();
    m_fill = std::move(fill);
    m_fill_changed = true;
}

void MJSWFShape::SetNoFill()
{
    SetFill(std::nullopt);
}

void MJSWFShape::SetSolidFill(uint32_t colour, uint8_t alpha)
{
    SetFill(MJSWFFillStyle(MJSWFColour(colour, alpha)));
}

void MJSWFShape::SetSolidFill(const MJSWFColour& colour)
{
    SetFill(MJSWFFillStyle(colour));
}

void MJSWFShape::SetLinearGradientFill(const std::vector<MJSWFColour>& colours,
                                       const MJPoint& start, const MJPoint& end, double size,
                                       const std::vector<int>* ratios)
{
    SetFill(MJSWFFillStyle::LinearGradient(colours, start, end, size, ratios));
}

void MJSWFShape::SetRadialGradientFill(const std::vector<MJSWFColour>& colours, const MJPoint& p1,
                                       const MJPoint& p2, double radius,
                                       const std::vector<int>* ratios)
{
    SetFill(MJSWFFillStyle::RadialGradient(colours, p1, p2, radius, ratios));
}

void MJSWFShape::SetClippedBitmapFill(MJSWFEntity* image, int x, int y, double x_scale,
                                      double y_scale)
{
    MJSWFFillStyle fill(MJSWFFillStyle::kSolid, 0, 255);
    fill.SetBitmapFill(MJSWFFillStyle::kClippedBitmap, image,
                       MJSWFTransformation(x_scale, 0, 0, y_scale, x, y));
    SetFill(fill);
}

void MJSWFShape::SetTiledBitmapFill(MJSWFEntity* image, int x, int y, double x_scale,
                                    double y_scale)
{
    MJSWFFillStyle fill(MJSWFFillStyle::kSolid, 0, 255);
    fill.SetBitmapFill(MJSWFFillStyle::kTiledBitmap, image,
                       MJSWFTransformation(x_scale, 0, 0, y_scale, x, y));
    SetFill(fill);
}

void MJSWFShape::SetFillStyle(const MJSWFFillStyle& fill)
{
    SetFill(fill);
}

void MJSWFShape::SetSolidLine(int width, uint32_t colour, uint8_t alpha)
{
    // The width is written as 16 bits unsigned. A refused width leaves the former line in place.
    if (width < 0 || width > 0xFFFF)
    {
        Refuse("A line width is outside 0 to 65535 twips.");
        return;
    }
    m_line = LineStyle{width, MJSWFColour(colour, alpha)};
    m_line_changed = true;
}

void MJSWFShape::SetNoLine()
{
    m_line.reset();
    m_line_changed = true;
}

void MJSWFShape::FlushStyles(bool move, int32_t x, int32_t y)
{
    // A move always adds a record, which MoveTo relies on when it reads the last one; edges in an
    // unchanged style add none here.
    if (!move && !m_fill_changed && !m_line_changed)
        return;
    StyleGroup& group = m_groups.back();
    Record record{RecordKind::kStyleChange};
    record.group = m_groups.size() - 1;
    record.has_move = move;
    record.x = std::clamp(x, MJSWFBitWriter::kMin31, MJSWFBitWriter::kMax31);
    record.y = std::clamp(y, MJSWFBitWriter::kMin31, MJSWFBitWriter::kMax31);
    if (m_fill_changed)
    {
        record.has_fill = true;
        if (m_fill)
        {
            // Equal styles share an entry: red, blue, red gives indexes 1, 2, 1. The added 1 keeps
            // index 0 free to mean no style.
            auto found = std::find(group.fills.begin(), group.fills.end(), *m_fill);
            if (found == group.fills.end())
                found = group.fills.insert(group.fills.end(), *m_fill);
            record.fill = static_cast<unsigned>(found - group.fills.begin()) + 1;
        }
    }
    if (m_line_changed)
    {
        record.has_line = true;
        if (m_line)
        {
            auto found = std::find(group.lines.begin(), group.lines.end(), *m_line);
            if (found == group.lines.end())
                found = group.lines.insert(group.lines.end(), *m_line);
            record.line = static_cast<unsigned>(found - group.lines.begin()) + 1;
            m_widest_line = std::max(m_widest_line, m_line->width);
        }
    }
    m_records.push_back(record);
    m_fill_changed = false;
    m_line_changed = false;
    m_group_has_records = true;
}

void MJSWFShape::Include(int64_t x, int64_t y)
{
    // The first point sets the box; growing it from zeros would pull the origin into every shape.
    if (!m_has_bounds)
    {
        m_min_x = m_max_x = x;
        m_min_y = m_max_y = y;
        m_has_bounds = true;
        return;
    }
    m_min_x = std::min(m_min_x, x);
    m_max_x = std::max(m_max_x, x);
    m_min_y = std::min(m_min_y, y);
    m_max_y = std::max(m_max_y, y);
}

void MJSWFShape::MoveTo(int x, int y)
{
    FlushStyles(true, x, y);
    // FlushStyles may have clamped the position, so the pen takes the recorded one; later deltas
    // then start from the point that is written.
    m_x = m_records.back().x;
    m_y = m_records.back().y;
    Include(m_x, m_y);
}

void MJSWFShape::AddStraight(int64_t dx, int64_t dy)
{
    const int64_t longest = std::max(std::llabs(dx), std::llabs(dy));
    // Rounds up, and a zero-length line still gives one record. A delta of 131071 takes 3 parts.
    const int64_t parts = std::max<int64_t>(1, (longest + kMaxDelta - 1) / kMaxDelta);
    for (int64_t i = 0; i < parts; ++i)
    {
        Record record{RecordKind::kStraight};
        // Each part is the difference of two running positions, so rounding errors do not add up:
        // 131071 splits into 43690, 43690 and 43691, which sum to the whole.
        record.x = static_cast<int32_t>(dx * (i + 1) / parts - dx * i / parts);
        record.y = static_cast<int32_t>(dy * (i + 1) / parts - dy * i / parts);
        m_records.push_back(record);
    }
    m_group_has_records = true;
}

void MJSWFShape::AddCurve(int64_t cdx, int64_t cdy, int64_t adx, int64_t ady)
{
    if (FitsEdge(cdx) && FitsEdge(cdy) && FitsEdge(adx) && FitsEdge(ady))
    {
        Record record{RecordKind::kCurved};
        record.x = static_cast<int32_t>(cdx);
        record.y = static_cast<int32_t>(cdy);
        record.anchor_x = static_cast<int32_t>(adx);
        record.anchor_y = static_cast<int32_t>(ady);
        m_records.push_back(record);
        m_group_has_records = true;
        return;
    }
    // Halve the curve: the halves' controls lie midway along the control
    // legs, and they meet on the curve's middle point.
    const double c1x = cdx / 2.0, c1y = cdy / 2.0;
    const double p2x = static_cast<double>(cdx + adx), p2y = static_cast<double>(cdy + ady);
    const double mx = (2.0 * cdx + p2x) / 4.0, my = (2.0 * cdy + p2y) / 4.0;
    const double c2x = (cdx + p2x) / 2.0, c2y = (cdy + p2y) / 2.0;
    // Positions from the curve's start are rounded first and the deltas taken between them, so the
    // four legs still sum to the whole. Legs of 100000 and 100000 give positions 50000, 100000 and
    // 150000, hence four legs of 50000, which fit.
    const int64_t rc1x = std::llround(c1x), rc1y = std::llround(c1y);
    const int64_t rmx = std::llround(mx), rmy = std::llround(my);
    const int64_t rc2x = std::llround(c2x), rc2y = std::llround(c2y);
    AddCurve(rc1x, rc1y, rmx - rc1x, rmy - rc1y);
    AddCurve(rc2x - rmx, rc2y - rmy, cdx + adx - rc2x, cdy + ady - rc2y);
}

void MJSWFShape::LineTo(int x, int y)
{
    FlushStyles(false, 0, 0);
    // Widened before subtracting: from -2000000000 to 2000000000 is 4000000000, too much for 32
    // bits.
    AddStraight(static_cast<int64_t>(x) - m_x, static_cast<int64_t>(y) - m_y);
    m_x = x;
    m_y = y;
    Include(x, y);
}

void MJSWFShape::CurveTo(int control_x, int control_y, int anchor_x, int anchor_y)
{
    FlushStyles(false, 0, 0);
    AddCurve(static_cast<int64_t>(control_x) - m_x, static_cast<int64_t>(control_y) - m_y,
             static_cast<int64_t>(anchor_x) - control_x,
             static_cast<int64_t>(anchor_y) - control_y);
    m_x = anchor_x;
    m_y = anchor_y;
    // The curve lies within the triangle of start, control and anchor, so including the control is
    // enough, though the box may be larger than needed: from 0,0 over 100,200 to 200,0 the curve
    // reaches y 100 but the box 200.
    Include(control_x, control_y);
    Include(anchor_x, anchor_y);
}

void MJSWFShape::Rectangle(const MJRect& rect)
{
    MoveTo(rect.left, rect.top);
    LineTo(rect.right, rect.top);
    LineTo(rect.right, rect.bottom);
    LineTo(rect.left, rect.bottom);
    LineTo(rect.left, rect.top);
}

void MJSWFShape::Ellipse(const MJRect& rect)
{
    const double cx = (static_cast<double>(rect.left) + rect.right) / 2.0;
    const double cy = (static_cast<double>(rect.top) + rect.bottom) / 2.0;
    const double rx = (static_cast<double>(rect.right) - rect.left) / 2.0;
    const double ry = (static_cast<double>(rect.bottom) - rect.top) / 2.0;
    // Eight curves; each control point lies where the tangents at its two
    // anchors meet, 1/cos(π/8) out from the centre.
    const double step = std::numbers::pi / 4.0;
    const double reach = 1.0 / std::cos(step / 2.0);
    auto at = [](double v) { return MJSWFBitWriter::RoundSaturate(v, INT32_MIN, INT32_MAX); };
    // The anchors on the axes are taken exactly: cos and sin of a multiple of
    // π/2 are a little off 0 and ±1, which rounds a centre on a half twip to
    // the other side, and the outline would not end where it started.
    const double axis_cos[4] = {1, 0, -1, 0};
    const double axis_sin[4] = {0, 1, 0, -1};
    MoveTo(at(cx + rx), at(cy));
    for (int k = 1; k <= 8; ++k)
    {
        const double control = step * (k - 0.5);
        const double anchor = step * k;
        const double c = k % 2 == 0 ? axis_cos[(k / 2) % 4] : std::cos(anchor);
        const double s = k % 2 == 0 ? axis_sin[(k / 2) % 4] : std::sin(anchor);
        // With the centre at 0,0 and both radii 1000, the first curve has its control at 1000,414
        // and its anchor at 707,707. The controls fall on the sides of the rectangle, so they do
        // not widen the bounds.
        CurveTo(at(cx + rx * reach * std::cos(control)), at(cy + ry * reach * std::sin(control)),
                at(cx + rx * c), at(cy + ry * s));
    }
}

MJRect MJSWFShape::GetBounds() const
{
    if (!m_has_bounds)
        return MJRect(0, 0, 0, 0);
    // Half the line lies outside the path, rounded up: width 5 adds 3 on each side.
    const int64_t half = (m_widest_line + 1) / 2;
    auto clamp = [](int64_t v)
    {
        return static_cast<int32_t>(
            std::clamp<int64_t>(v, MJSWFBitWriter::kMin31, MJSWFBitWriter::kMax31));
    };
    return MJRect(clamp(m_min_x - half), clamp(m_min_y - half), clamp(m_max_x + half),
                  clamp(m_max_y + half));
}

bool MJSWFShape::NeedsAlpha() const
{
    for (const StyleGroup& group : m_groups)
    {
        for (const MJSWFFillStyle& fill : group.fills)
            if (fill.HasAlpha())
                return true;
        for (const LineStyle& line : group.lines)
            if (!line.colour.IsOpaque())
                return true;
    }
    return false;
}

// One tag serves the whole shape, so a single translucent style in any group moves all of it to
// the third form.
uint16_t MJSWFShape::GetDefinitionCode() const
{
    if (NeedsAlpha())
        return MJFTag::kDefineShape3;
    if (m_groups.size() > 1)
        return MJFTag::kDefineShape2;
    // A count byte of 255 announces a 16-bit count, which the first form lacks: 254 fills still
    // fit it, 255 do not.
    for (const StyleGroup& group : m_groups)
        if (group.fills.size() >= 255 || group.lines.size() >= 255)
            return MJFTag::kDefineShape2;
    return MJFTag::kDefineShape;
}

// A bitmap used by several fills is listed as often; duplicates are not removed here.
void MJSWFShape::CollectDependencies(std::vector<MJSWFEntity*>& dependencies) const
{
    for (const StyleGroup& group : m_groups)
        for (const MJSWFFillStyle& fill : group.fills)
            if (fill.GetBitmap() != nullptr)
                dependencies.push_back(fill.GetBitmap());
}

bool MJSWFShape::WriteStyles(MJSWFFile& file, MJSWFBitWriter& out, const StyleGroup& group,
                             bool with_alpha, bool extended_counts) const
{
    auto count = [&](size_t n)
    {
        // A list of 300 goes out as 0xFF and then 300 in 16 bits. GetDefinitionCode has seen to it
        // that extended_counts is true for such lists.
        if (n >= 255 && extended_counts)
        {
            out.WriteUI8(0xFF);
            out.WriteUI16(static_cast<uint32_t>(n));
        }
        else
            out.WriteUI8(static_cast<uint32_t>(n));
    };
    // Style indexes are fields of at most 15 bits.
    if (group.fills.size() > 0x7FFF || group.lines.size() > 0x7FFF)
        return file.Fail("A shape has more than 32767 styles in one list.");
    count(group.fills.size());
    for (const MJSWFFillStyle& fill : group.fills)
        if (!fill.Write(file, out, with_alpha))
            return false;
    count(group.lines.size());
    for (const LineStyle& line : group.lines)
    {
        out.WriteUI16(static_cast<uint32_t>(line.width));
        with_alpha ? out.WriteRGBA(line.colour) : out.WriteRGB(line.colour);
    }
    return true;
}

bool MJSWFShape::Write(MJSWFFile& file)
{
    if (HasError())
        return file.Fail(m_error);
    const uint16_t code = GetDefinitionCode();
    const int needed = code == MJFTag::kDefineShape3 ? 3 : code == MJFTag::kDefineShape2 ? 2 : 1;
    if (file.GetVersion() < needed)
        return file.Fail("The shape needs a newer movie version.");
    const bool with_alpha = code == MJFTag::kDefineShape3;
    const bool extended = code != MJFTag::kDefineShape;

    // Built apart from the file, so a failure halfway adds no tag for this shape.
    MJSWFBitWriter body;
    body.WriteUI16(file.GetCharacterId(this));
    const MJRect bounds = GetBounds();
    // WriteRect takes both x values first, unlike the MJRect constructor.
    body.WriteRect(bounds.left, bounds.right, bounds.top, bounds.bottom);
    if (!WriteStyles(file, body, m_groups.front(), with_alpha, extended))
        return false;
    // The highest index equals the list's size, so the size gives the width of the index fields: 4
    // fills need 3 bits.
    unsigned fill_bits = MJSWFBitWriter::UnsignedBits(m_groups.front().fills.size());
    unsigned line_bits = MJSWFBitWriter::UnsignedBits(m_groups.front().lines.size());
    // The widths are themselves 4-bit fields, hence the limit of 32767 styles, whose indexes fit
    // in 15 bits.
    body.WriteUB(fill_bits, 4);
    body.WriteUB(line_bits, 4);
    // Replayed in drawing order, as an edge takes the style and position left by the records
    // before it.
    for (const Record& record : m_records)
    {
        switch (record.kind)
        {
        case RecordKind::kNewStyles:
        {
            // A style change with only the new-styles flag set; the lists after it start on a byte
            // boundary.
            body.WriteUB(0b010000, 6);
            body.Align();
            const StyleGroup& group = m_groups[record.group];
            if (!WriteStyles(file, body, group, with_alpha, extended))
                return false;
            // Indexes from here on count in the new lists, so the field widths must change with
            // them.
            fill_bits = MJSWFBitWriter::UnsignedBits(group.fills.size());
            line_bits = MJSWFBitWriter::UnsignedBits(group.lines.size());
            body.WriteUB(fill_bits, 4);
            body.WriteUB(line_bits, 4);
            break;
        }
        case RecordKind::kStyleChange:
        {
            MJSWFStyleChange change;
            change.has_move = record.has_move;
            change.x = record.x;
            change.y = record.y;
            change.has_fill = record.has_fill;
            change.fill = record.fill;
            change.has_line = record.has_line;
            change.line = record.line;
            MJSWFWriteStyleChange(body, change, fill_bits, line_bits);
            break;
        }
        case RecordKind::kStraight:
            MJSWFWriteStraightEdge(body, record.x, record.y);
            break;
        case RecordKind::kCurved:
            MJSWFWriteCurvedEdge(body, record.x, record.y, record.anchor_x, record.anchor_y);
            break;
        }
    }
    MJSWFWriteShapeEnd(body);
    file.AddDefinitionTag(MJFTag(code, std::move(body.GetBytes()), true));
    return true;
}

} // namespace MJFlash
