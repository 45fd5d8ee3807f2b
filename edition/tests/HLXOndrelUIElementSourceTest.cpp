// The edition's command source: its commands with their texts, categories
// and pictures, and its two menus.

#include "edition/HLXOndrelUIElementSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/draw/MJBitmap.h"
#include "platform/gui/testing/MJGuiTestSupport.h"
#include "ui/MJUIElement.h"
#include "ui/MJUIElementCommand.h"
#include "ui/MJUIElementMenu.h"

namespace
{
// Makes a std::string so that EXPECT_EQ compares characters; two plain char pointers would be
// compared by address.
std::string Text(const MJString& text)
{
    return static_cast<const char*>(text);
}

using HLXOndrelUIElementSourceTest = MJGuiTest;
} // namespace

// Pins the ids, texts and picture numbers to fixed values, so a change to a command in the source
// needs the same change in the table here.
TEST_F(HLXOndrelUIElementSourceTest, CommandsTextsCategoriesAndPictures)
{
    HLXOndrelUIElementSource source;
    EXPECT_EQ(source.GetGUID().ToString(), "ACF3FD39-0DAD-40FD-8369-B82A54B35D73");
    // Holds the commands alone. Ids 8 and 20 belong to the same source but are menus, and are
    // checked after the loop.
    const struct
    {
        int id;
        const char* category;
        const char* name;
        const char* description;
        int picture; // the image of the source's strip, -1 none
    } expected[] = {
        {1, "Galleries", "New Gallery", "Create a new empty gallery", 0},
        {2, "Galleries", "Open Gallery", "Open an existing gallery", 1},
        {3, "Galleries", "Close Gallery", "Close the selected gallery", 2},
        {4, "Galleries", "Save Gallery", "Save the selected gallery", 3},
        {5, "Galleries", "Save Gallery As...", "Save the selected gallery with a new name", 4},
        {6, "Galleries", "Save All Galleries", "Save all the open galleries", 5},
        {21, "Galleries", "Tiny", "Tiny", -1},
        {22, "Galleries", "Small", "Small", -1},
        {23, "Galleries", "Normal", "Normal", -1},
        {24, "Galleries", "Large", "Large", -1},
        {25, "Galleries", "Huge", "Huge", -1},
        {40, "Insert", "Insert Sprite", "Insert a sprite into the timeline and begin editing it",
         6},
        {41, "Insert", "Insert Button", "Insert a button into the timeline and begin editing it",
         7},
    };
    for (const auto& row : expected)
    {
        // Adds the command's name to a failure message, as the checks in the loop are the same for
        // every row.
        SCOPED_TRACE(row.name);
        MJUIElement* element = source.GetElementById(row.id);
        // The pointer is used on the next lines, so a missing element ends the test here.
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(Text(element->GetElementName()), row.name);
        EXPECT_EQ(Text(element->GetElementDescriptionText()), row.description);
        EXPECT_EQ(Text(element->GetElementCategory()), row.category);
        // GetElementById returns the common base type; the cast proves that this id is a command
        // and not a menu.
        auto* command = dynamic_cast<MJUIElementCommand*>(element);
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(command->GetBitmapIndex(), row.picture);
        MJAutoPtr2<MJBitmap> picture;
        // A row with -1 has no image to ask for. The others use 0 to 7, and each must yield a
        // bitmap at 16 by 15.
        if (row.picture >= 0)
        {
            EXPECT_TRUE(source.GetCommandBitmap(row.picture, MJDrawSize(16, 15), picture));
        }
    }

    // Recent Galleries is empty until the gallery controller fills it;
    // Thumbnail Size holds the five sizes.
    auto* recent = dynamic_cast<MJUIElementMenu*>(source.GetElementById(8));
    ASSERT_NE(recent, nullptr);
    EXPECT_EQ(Text(recent->GetElementName()), "Recent Galleries");
    EXPECT_EQ(recent->GetTotalItems(), 0);
    auto* sizes = dynamic_cast<MJUIElementMenu*>(source.GetElementById(20));
    ASSERT_NE(sizes, nullptr);
    EXPECT_EQ(Text(sizes->GetElementName()), "Thumbnail Size");
    std::vector<int> ids;
    // The ids are gathered in menu order, so the comparison fails on a wrong order as well as on a
    // missing or extra size.
    for (int i = 0; i < sizes->GetTotalItems(); ++i)
        ids.push_back(sizes->GetElement(i)->GetId());
    EXPECT_EQ(ids, (std::vector<int>{21, 22, 23, 24, 25}));
    // The menu bar's Effect and Galleries menus are the frame's, not the source's.
    EXPECT_EQ(source.GetElementById(50), nullptr);
    // An id the source does not have gives null, so callers must check the pointer.
    EXPECT_EQ(source.GetElementById(51), nullptr);
}
