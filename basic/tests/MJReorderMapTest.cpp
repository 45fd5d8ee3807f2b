/*
 * Checks a table that sends each item of a list to a new position, as it is built, composed,
 * inverted and set from a drag. Entry i holds the place item i goes to, not the item that comes to
 * place i. Tests compare the raw entries and also the order Apply gives a string of letters, so a
 * mix-up of the two readings shows. Make fills tables by hand, including ones that are not
 * permutations.
 */
#include "basic/MJReorderMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<int> Entries(const MJReorderMap& map)
{
    std::vector<int> entries;
    for (int i = 0; i < map.GetSize(); ++i)
        entries.push_back(map.GetMap(i));
    return entries;
}

MJReorderMap Make(const std::vector<int>& entries)
{
    MJReorderMap map(static_cast<int>(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i)
        map.SetMap(static_cast<int>(i), entries[i]);
    return map;
}

// The items in their new order, given their names in the old order.
std::string Apply(const MJReorderMap& map, const std::string& items)
{
    // The entries index this string unchecked, so the map must be a permutation no larger than it;
    // a place that receives nothing would keep its '?'.
    std::string reordered(items.size(), '?');
    for (int i = 0; i < map.GetSize(); ++i)
        reordered[static_cast<size_t>(map.GetMap(i))] = items[static_cast<size_t>(i)];
    return reordered;
}
} // namespace

TEST(MJReorderMapTest, StartsAsTheIdentity)
{
    MJReorderMap empty;
    EXPECT_EQ(0, empty.GetSize());
    EXPECT_TRUE(empty.IsIdentity());
    EXPECT_TRUE(empty.CheckMap());
    MJReorderMap five(5);
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4}), Entries(five));
    EXPECT_TRUE(five.IsIdentity());
    EXPECT_NE(empty, five);
}

TEST(MJReorderMapTest, AppendMoveAndItsInverse)
{
    MJReorderMap map(5);
    // Item 1 goes to 3, and items 2 and 3 step back by one to close the gap: 0, 3, 1, 2, 4.
    map.AppendMove(1, 3);
    EXPECT_EQ((std::vector<int>{0, 3, 1, 2, 4}), Entries(map));
    EXPECT_EQ("acdbe", Apply(map, "abcde"));
    MJReorderMap inverse = map;
    inverse.InvertMap();
    EXPECT_EQ((std::vector<int>{0, 2, 3, 1, 4}), Entries(inverse));
    EXPECT_EQ("abcde", Apply(inverse, Apply(map, "abcde")));
    inverse.InvertMap();
    EXPECT_EQ(map, inverse);

    MJReorderMap back(5);
    back.AppendMove(3, 1);
    EXPECT_EQ("adbce", Apply(back, "abcde"));
}

TEST(MJReorderMapTest, MovesAndSwitchesCompose)
{
    MJReorderMap map(4);
    map.AppendSwitch(0, 3);
    EXPECT_EQ("dbca", Apply(map, "abcd"));
    // The move works on places in the current order, not on original items: d stands at 0 after
    // the switch, so d goes to 2.
    map.AppendMove(0, 2);
    EXPECT_EQ("bcda", Apply(map, "abcd"));
    EXPECT_TRUE(map.CheckMap());
    map.SetIdentity();
    EXPECT_TRUE(map.IsIdentity());
}

TEST(MJReorderMapTest, DragsMoveTheItemsTogetherInTheirOrder)
{
    struct Case
    {
        std::vector<int> items;
        // A gap in the old order, from 0 before the first item to 5 after the last. Dragging b and
        // e, say, would count the gap before either is taken out.
        int drop;
        std::vector<int> map;
        const char* order;
    };
    const Case cases[] = {
        {{0, 2}, 4, {2, 0, 3, 1, 4}, "bdace"}, {{2, 0}, 4, {2, 0, 3, 1, 4}, "bdace"},
        {{3, 4}, 1, {0, 3, 4, 1, 2}, "adebc"}, {{1}, 5, {0, 4, 1, 2, 3}, "acdeb"},
        {{4}, 0, {1, 2, 3, 4, 0}, "eabcd"},    {{0, 4}, 2, {1, 0, 3, 4, 2}, "baecd"},
    };
    for (const Case& c : cases)
    {
        MJReorderMap map(5);
        EXPECT_TRUE(map.SetDrag(c.items, c.drop));
        EXPECT_EQ(c.map, Entries(map));
        EXPECT_EQ(c.order, Apply(map, "abcde"));
    }
}

TEST(MJReorderMapTest, DragToWhereTheItemsStandChangesNothing)
{
    // Dropping a run inside itself or at either of its edges keeps the order, and so does dragging
    // nothing.
    const std::vector<std::pair<std::vector<int>, int>> cases = {
        {{1, 2}, 1}, {{1, 2}, 2}, {{1, 2}, 3}, {{3, 4}, 5}, {{0}, 0}, {{0}, 1}, {{}, 2}};
    for (const auto& [items, drop] : cases)
    {
        MJReorderMap map(5);
        EXPECT_FALSE(map.SetDrag(items, drop));
        EXPECT_TRUE(map.IsIdentity());
    }
}

TEST(MJReorderMapTest, CheckMapFindsWhatIsNotAPermutation)
{
    EXPECT_FALSE(Make({0, 2, 2}).CheckMap());
    EXPECT_FALSE(Make({0, 3}).CheckMap());
    EXPECT_FALSE(Make({-1, 0}).CheckMap());
    EXPECT_TRUE(Make({2, 0, 1}).CheckMap());
}

TEST(MJReorderMapTest, InverseLookup)
{
    MJReorderMap map = Make({2, 0, 1});
    EXPECT_EQ(1, map.GetInverseMap(0));
    EXPECT_EQ(0, map.GetInverseMap(2));
    // No entry holds 7, and the answer is 0, the same as for a real match at item 0.
    EXPECT_EQ(0, map.GetInverseMap(7));
}

TEST(MJReorderMapTest, InvertingWhatIsNotAPermutationLeavesIt)
{
    MJReorderMap map = Make({0, 9, 1});
    map.InvertMap();
    EXPECT_EQ((std::vector<int>{0, 9, 1}), Entries(map));
}

TEST(MJReorderMapTest, CopiesAreIndependent)
{
    MJReorderMap map(3);
    MJReorderMap copy(map);
    copy.AppendSwitch(0, 1);
    EXPECT_TRUE(map.IsIdentity());
    EXPECT_NE(map, copy);
    map = copy;
    EXPECT_EQ(map, copy);
}
