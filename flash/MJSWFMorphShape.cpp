/*
 * Collects fills and pairs of start and end rectangles, then encodes them as one DefineMorphShape
 * tag. SetSolidFill chooses the current fill and Rectangle stores its index with the box, so the
 * colour has to be set first. Write works out the bounds of both forms, and WriteBox adds each box
 * to two edge lists in step. Styles and edges are gathered in writers of their own and joined at
 * the end, once their sizes are known.
 */
#include "flash/MJSWFMorphShape.h"

#include "flash/MJFTag.h"
#include "flash/MJSWFBitWriter.h"
#include "flash/MJSWFFile.h"
#include "flash/MJSWFShapeRecords.h"

#include <algorithm>

namespace MJFlash
{

namespace
{
// The longest step one edge record is given along either axis; longer sides are split.
constexpr int64_t kMaxDelta = 65535;

// Division rounded up: 65535 needs one piece and 65536 two. A delta of 0 still counts as one, so a
// side without length keeps its place in both lists.
int64_t Parts(int64_t delta)
{
    return std::max<int64_t>(1, (std::llabs(delta) + kMaxDelta - 1) / kMaxDelta);
}

// Four sides from the top-left corner, clockwise on the screen; each side is
// cut into the same number of pieces in both forms, so that the two edge lists
// match one to one.
void WriteBox(MJSWFBitWriter& start_out, MJSWFBitWriter& end_out, const MJRect& start,
              const MJRect& end, unsigned fill, unsigned fill_bits)
{
    MJSWFStyleChange move;
    move.has_move = true;
    move.x = start.left;
    move.y = start.top;
    move.has_fill = true;
    move.fill = fill;
    MJSWFWriteStyleChange(start_out, move, fill_bits, 0);
    move.x = end.left;
    move.y = end.top;
    // The end form takes its fills from the start form, so its move carries no style and its index
    // width is 0.
    move.has_fill = false;
    MJSWFWriteStyleChange(end_out, move, 0, 0);
    // The first corner is repeated as the fifth, which closes the outline and lets side + 1 stay
    // in range.
    auto corners = [](const MJRect& r)
    {
        return std::vector<std::pair<int64_t, int64_t>>{{r.left, r.top},
                                                        {r.right, r.top},
                                                        {r.right, r.bottom},
                                                        {r.left, r.bottom},
                                                        {r.left, r.top}};
    };
    const auto a = corners(start);
    const auto b = corners(end);
    for (int side = 0; side < 4; ++side)
    {
        const int64_t adx = a[side + 1].first - a[side].first;
        const int64_t ady = a[side + 1].second - a[side].second;
        const int64_t bdx = b[side + 1].first - b[side].first;
        const int64_t bdy = b[side + 1].second - b[side].second;
        // The longest of the four deltas decides for both forms. If a side grows from 100 to
        // 200000, n is 4 and the start side is cut into four pieces of 25.
        const int64_t n = std::max({Parts(adx), Parts(ady), Parts(bdx), Parts(bdy)});
        for (int64_t i = 0; i < n; ++i)
        {
            // Each piece is the difference of two rounded running totals, so the pieces add up to
            // the whole delta. A delta of 10 in three pieces gives 3, 3 and 4; rounding each alone
            // would lose 1.
            MJSWFWriteStraightEdge(start_out, static_cast<int32_t>(adx * (i + 1) / n - adx * i / n),
                                   static_cast<int32_t>(ady * (i + 1) / n - ady * i / n));
            MJSWFWriteStraightEdge(end_out, static_cast<int32_t>(bdx * (i + 1) / n - bdx * i / n),
                                   static_cast<int32_t>(bdy * (i + 1) / n - bdy * i / n));
        }
    }
}

// Relies on left not exceeding right and top not exceeding bottom, which Rectangle ensures for
// stored boxes.
MJRect Union(const MJRect& a, const MJRect& b)
{
    return MJRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                  std::max(a.bottom, b.bottom));
}
} // namespace

// An equal pair of colours already in the list is used again, so repeated calls do not lengthen
// the style table.
void MJSWFMorphShape::SetSolidFill(uint32_t start_colour, uint32_t end_colour, uint8_t start_alpha,
                                   uint8_t end_alpha)
{
    const Fill fill{MJSWFColour(start_colour, start_alpha), MJSWFColour(end_colour, end_alpha)};
    auto found = std::find(m_fills.begin(), m_fills.end(), fill);
    if (found == m_fills.end())
        found = m_fills.insert(m_fills.end(), fill);
    // Indexes count from 1 because 0 means no fill, which is also what boxes get before the first
    // call.
    m_fill = static_cast<unsigned>(found - m_fills.begin()) + 1;
}

void MJSWFMorphShape::Rectangle(const MJRect& start, const MJRect& end)
{
    // Normalised, so that a rectangle given the wrong way round still runs clockwise.
    auto normal = [](const MJRect& r)
    {
        return MJRect(std::min(r.left, r.right), std::min(r.top, r.bottom),
                      std::max(r.left, r.right), std::max(r.top, r.bottom));
    };
    m_boxes.push_back(Box{normal(start), normal(end), m_fill});
}

bool MJSWFMorphShape::Write(MJSWFFile& file)
{
    if (file.GetVersion() < 3)
        return file.Fail("Morph shapes need a movie of version 3 or later.");
    // The edge lists store the index width in 4 bits, so it can be 15 at most, and 32767 is the
    // highest index that fits.
    if (m_fills.size() > 0x7FFF)
        return file.Fail("A morph shape has more than 32767 fills.");
    MJSWFBitWriter body;
    body.WriteUI16(file.GetCharacterId(this));
    MJRect start_bounds(0, 0, 0, 0);
    MJRect end_bounds(0, 0, 0, 0);
    for (size_t i = 0; i < m_boxes.size(); ++i)
    {
        // The first box replaces the zero rectangle; a union with it would stretch the bounds to
        // the origin.
        start_bounds = i == 0 ? m_boxes[i].start : Union(start_bounds, m_boxes[i].start);
        end_bounds = i == 0 ? m_boxes[i].end : Union(end_bounds, m_boxes[i].end);
    }
    body.WriteRect(start_bounds.left, start_bounds.right, start_bounds.top, start_bounds.bottom);
    body.WriteRect(end_bounds.left, end_bounds.right, end_bounds.top, end_bounds.bottom);

    MJSWFBitWriter styles;
    // The byte 0xFF announces a 16-bit count, so 255 itself already needs the long form.
    if (m_fills.size() >= 255)
    {
        styles.WriteUI8(0xFF);
        styles.WriteUI16(static_cast<uint32_t>(m_fills.size()));
    }
    else
        styles.WriteUI8(static_cast<uint32_t>(m_fills.size()));
    for (const Fill& fill : m_fills)
    {
        styles.WriteUI8(0x00); // solid
        styles.WriteRGBA(fill.start);
        styles.WriteRGBA(fill.end);
    }
    styles.WriteUI8(0); // no line styles
    // The highest index equals the number of fills, so three fills need 2 bits.
    const unsigned fill_bits = MJSWFBitWriter::UnsignedBits(m_fills.size());
    MJSWFBitWriter start_edges;
    MJSWFBitWriter end_edges;
    // Each list opens with its fill and line index widths; the end list, which carries no styles,
    // has 0 for both.
    start_edges.WriteUB(fill_bits, 4);
    start_edges.WriteUB(0, 4);
    end_edges.WriteUB(0, 4);
    end_edges.WriteUB(0, 4);
    for (const Box& box : m_boxes)
        WriteBox(start_edges, end_edges, box.start, box.end, box.fill, fill_bits);
    MJSWFWriteShapeEnd(start_edges);
    MJSWFWriteShapeEnd(end_edges);
    // The offset counts from after itself to the end edges.
    body.WriteUI32(static_cast<uint32_t>(styles.GetSize() + start_edges.GetSize()));
    body.WriteBytes(styles.GetBytes());
    body.WriteBytes(start_edges.GetBytes());
    body.WriteBytes(end_edges.GetBytes());
    file.AddDefinitionTag(MJFTag(MJFTag::kDefineMorphShape, std::move(body.GetBytes()), true));
    return true;
}

} // namespace MJFlash
