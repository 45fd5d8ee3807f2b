#include "editor-core/model/ZANNameNumbering.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

TEST(ZANNameNumberingTest, ExtractBaseName)
{
    struct Case
    {
        const char* m_name;
        const char* m_base;
        int m_number;
    };
    const Case cases[] = {
        {"Scene 12", "Scene", 12},
        {"Circle 1 2", "Circle 1", 2},
        {"Box 0", "Box", 0},
        {"a 7", "a", 7},
        {"Box  3", "Box ", 3},
        // Digits with no blank before them.
        {"Box3", "Box3", -1},
        {"Box 3a", "Box 3a", -1},
        {"Box", "Box", -1},
        {"Box ", "Box ", -1},
        // A blank and digits only: the blank is the first character.
        {" 12", " 12", -1},
        // The first character never counts as part of the number.
        {"12", "12", -1},
        {"7", "7", -1},
        {"5 6", "5", 6},
        {"", "", -1},
        {"Big 99999999999999999999", "Big", INT_MAX},
    };
    for (const Case& c : cases)
    {
        int number = 42;
        const MJString base = ZANNameNumbering::ExtractBaseName(c.m_name, number);
        EXPECT_STREQ(base, c.m_base) << c.m_name;
        EXPECT_EQ(number, c.m_number) << c.m_name;
    }
}

TEST(ZANNameNumberingTest, NumberChosenAgainstTheCandidates)
{
    struct Case
    {
        const char* m_name;
        std::vector<const char*> m_candidates;
        const char* m_result;
    };
    const Case cases[] = {
        // Gaps are filled.
        {"Box", {"Box 1", "Box 3"}, "Box 2"},
        {"Box 7", {"Box 1", "Box 3", "Box 7"}, "Box 2"},
        // A number the name carries stays when it is free.
        {"Box 0", {"Box 1"}, "Box 0"},
        {"Shape 5", {"Shape 1", "Shape 2"}, "Shape 5"},
        {"Shape 5", {"Shape 1", "Shape 2", "Shape 5"}, "Shape 3"},
        // The number needs no blank before it, and may be signed or padded.
        {"Box", {"Box3", "Box 1", "Box 2"}, "Box 4"},
        {"Box", {"Box +1", "Box  2", "Box-3"}, "Box 3"},
        // Not numbers of the base: the base itself, trailing text, another base.
        {"Box", {"Box", "Box 1a", "Boxes 1", "box 1", "Bo 1"}, "Box 1"},
        {"Scene 1", {"Scene 1"}, "Scene 2"},
        {"Scene", {"Scene 1"}, "Scene 2"},
        {"Circle 1 2", {"Circle 1 2", "Circle 1 1"}, "Circle 1 3"},
        // A name holding printf directives stays the user's text.
        {"%s %n %d", {"%s %n 1"}, "%s %n %d 1"},
        {"100% 4", {"100% 4"}, "100% 1"},
    };
    for (const Case& c : cases)
    {
        ZANNameNumbering numbering(c.m_name);
        for (const char* candidate : c.m_candidates)
            numbering.AddCandidate(candidate);
        EXPECT_STREQ(numbering.GetNewName(), c.m_result) << c.m_name;
    }
}
