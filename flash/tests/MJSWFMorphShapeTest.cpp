/*
 * Checks the morph shape tag by writing one shape and decoding its start and end outlines. Both
 * outlines must have the same number of edges, because a player pairs them one by one, so an edge
 * too long for its field has to be cut in both. The second test checks the version from which such
 * shapes may be written.
 */
#include "flash/MJSWFMorphShape.h"
#include "flash/MJSWFFile.h"

#include "SWFTestReader.h"

#include <gtest/gtest.h>

using namespace MJFlash;

namespace
{
std::vector<SWFTest::Tag> Define(MJSWFEntity* entity, int version)
{
    MJSWFFile file(version);
    if (!file.Define(entity))
        return {};
    SWFTest::BitReader r(file.GetOutput().GetBytes());
    return SWFTest::ReadTags(r, file.GetOutput().GetSize());
}

// Straight edges of a shape-record list: (dx, dy) per edge; moves as ('m', x, y).
std::vector<std::tuple<char, int32_t, int32_t>> Edges(SWFTest::BitReader& r, unsigned fill_bits)
{
    std::vector<std::tuple<char, int32_t, int32_t>> edges;
    for (;;)
    {
        if (r.UB(1) == 0)
        {
            const unsigned flags = r.UB(5);
            if (flags == 0)
                break;
            int32_t x = 0, y = 0;
            if (flags & 1)
            {
                const unsigned n = r.UB(5);
                x = r.SB(n);
                y = r.SB(n);
            }
            // Of the style fields, just the second fill is read here, so a shape with a line, the
            // other fill or new styles would be misread.
            if (flags & 4)
                r.UB(fill_bits);
            edges.emplace_back('m', x, y);
            continue;
        }
        EXPECT_EQ(r.UB(1), 1u);
        const unsigned n = r.UB(4) + 2;
        int32_t dx = 0, dy = 0;
        if (r.UB(1))
        {
            dx = r.SB(n);
            dy = r.SB(n);
        }
        else if (r.UB(1))
            dy = r.SB(n);
        else
            dx = r.SB(n);
        edges.emplace_back('l', dx, dy);
    }
    r.Align();
    return edges;
}
} // namespace

TEST(MJSWFMorphShapeTest, StartAndEndEdgesMatchOneToOne)
{
    MJSWFMorphShape morph;
    morph.SetSolidFill(0xFFFFFF, 0x0000FF, 255, 0);
    // The start has no width, so its top and bottom are edges of zero length that must still be
    // cut into as many pieces as the end's.
    morph.Rectangle(MJRect(0, 0, 0, 1000), MJRect(0, 0, 200000, 1000));
    const auto tags = Define(&morph, 6);
    ASSERT_EQ(tags.size(), 1u);
    EXPECT_EQ(tags[0].code, 46u);
    SWFTest::BitReader r(tags[0].body);
    EXPECT_EQ(r.U16(), 1u);
    const unsigned n1 = r.UB(5);
    for (int i = 0; i < 4; ++i)
        r.SB(n1);
    r.Align();
    const unsigned n2 = r.UB(5);
    // The order is x min, x max, y min, y max; the braces guarantee that the reads run left to
    // right.
    const int32_t end_bounds[4] = {r.SB(n2), r.SB(n2), r.SB(n2), r.SB(n2)};
    EXPECT_EQ(end_bounds[1], 200000);
    const uint32_t offset = r.U32();
    const size_t styles_at = r.Position();
    EXPECT_EQ(r.U8(), 1u); // one fill
    EXPECT_EQ(r.U8(), 0u); // solid
    EXPECT_EQ(r.U32(), 0xFFFFFFFFu);
    EXPECT_EQ(r.U32(), 0x000000FFu); // bytes FF 00 00 00: red, alpha 0
    EXPECT_EQ(r.U8(), 0u);           // no lines
    const unsigned fill_bits = r.UB(4);
    EXPECT_EQ(r.UB(4), 0u);
    const auto start = Edges(r, fill_bits);
    EXPECT_EQ(r.Position() - styles_at, offset);
    // Skips the end outline's two four-bit style widths; it refers to no styles, hence the 0
    // below.
    r.UB(8);
    const auto end = Edges(r, 0);
    EXPECT_TRUE(r.AtEnd());
    ASSERT_EQ(start.size(), end.size());
    int64_t sum = 0;
    for (size_t i = 1; i < start.size(); ++i)
    {
        EXPECT_EQ(std::get<0>(start[i]), 'l');
        EXPECT_EQ(std::get<0>(end[i]), 'l');
        // An edge field has at most 17 bits with its sign, so 65535 is the limit and 200000 needs
        // at least four pieces.
        EXPECT_LE(std::abs(std::get<1>(end[i])), 65535);
        // The side drawn back to the left is negative and would cancel the sum.
        if (std::get<1>(end[i]) > 0)
            sum += std::get<1>(end[i]);
    }
    EXPECT_EQ(sum, 200000); // the long side, cut to fit its fields
}

TEST(MJSWFMorphShapeTest, NeedsVersion3)
{
    MJSWFMorphShape morph;
    morph.Rectangle(MJRect(0, 0, 1, 1), MJRect(0, 0, 2, 2));
    EXPECT_TRUE(Define(&morph, 2).empty());
    EXPECT_EQ(Define(&morph, 3).size(), 1u);
}
