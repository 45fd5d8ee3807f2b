/*
 * Checks the built-in element source against fixed tables of expected values: its elements, their
 * texts, menu contents and pictures, plus the strings of the resource module behind it. Each test
 * gets its own source from the fixture and either walks the elements by index or looks them up by
 * id, then uses dynamic_cast to tell commands, menus and the zoom combo apart. Pictures are
 * requested through the bitmap index a command carries, so the command table and the picture
 * strips must agree. The system colours are state shared beyond one test, which is why the fixture
 * resets them after every test.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/draw/MJDrawResources.h"
#include "platform/draw/MJSystemTables.h"
#include "ui/MJUICommandBitmaps.h"
#include "ui/MJUIElementCommand.h"
#include "ui/MJUIElementMenu.h"
#include "ui/MJUIStandardElementSource.h"
#include "ui/MJUIZoomComboControl.h"

namespace
{
// Returns a copy as std::string, so comparisons with literals compare characters rather than
// pointers, and the result stays valid after the argument is gone.
std::string Text(const MJString& text)
{
    return std::string(static_cast<const char*>(text));
}

class MJUIStandardElementSourceTest : public ::testing::Test
{
protected:
    // Runs after a failed ASSERT too, so colours set by one test cannot leak into the next. The
    // source still exists here, since members are destroyed after TearDown.
    void TearDown() override { MJResetSystemTables(); }

    MJUIStandardElementSource m_source;
};
} // namespace

TEST_F(MJUIStandardElementSourceTest, HoldsTheSharedCommandsMenusAndZoomCombo)
{
    int commands = 0, menus = 0, others = 0;
    // Ids must be unique across commands, menus and the combo together, because GetElementById
    // takes nothing but the id. Inserting an id a second time returns false in .second.
    std::set<int> ids;
    for (int i = 0; i < m_source.GetTotalElements(); ++i)
    {
        MJUIElement* element = m_source.GetElement(i);
        EXPECT_EQ(element->GetSourceGUID(), MJUIStandardElementSource::ms_guid);
        EXPECT_TRUE(ids.insert(element->GetId()).second) << "id " << element->GetId() << " twice";
        if (dynamic_cast<MJUIElementMenu*>(element))
        {
            ++menus;
            // Menus start enabled while commands start disabled; the command branch below checks
            // the opposite value.
            EXPECT_TRUE(element->GetDefaultEnable()) << element->GetId();
        }
        else if (dynamic_cast<MJUIElementCommand*>(element))
        {
            ++commands;
            EXPECT_FALSE(element->GetDefaultEnable()) << element->GetId();
            EXPECT_NE(element->GetElementName().GetLength(), 0u) << element->GetId();
        }
        else
            ++others;
    }
    // The three totals imply 86 elements, so adding or removing a standard command means changing
    // this number and, if it has no picture, the 13 subtracted in the picture test.
    EXPECT_EQ(commands, 73);
    EXPECT_EQ(menus, 12);
    EXPECT_EQ(others, 1);

    // The cast gives null both for an unknown id and for an element of another type, so the ASSERT
    // covers both before the pointer is used.
    auto* zoom = dynamic_cast<MJUIZoomComboControl*>(m_source.GetElementById(230));
    ASSERT_NE(zoom, nullptr);
    EXPECT_EQ(Text(zoom->GetElementName()), "Zoom");
    EXPECT_EQ(Text(zoom->GetElementToolTip()), "Zoom");
    EXPECT_EQ(Text(zoom->GetElementDescriptionText()), "Zoom the view in or out");
    EXPECT_EQ(MJUIStandardElementSource::ms_guid.ToString(true),
              "{2A32777B-2B6A-4CD4-9BBC-603CDEF8329D}");
}

TEST_F(MJUIStandardElementSourceTest, CommandsCarryTheirTextsCategoriesAndPictures)
{
    struct Case
    {
        // The menu text has no column because it must equal the name. The tool tip has its own,
        // since it can differ: id 5 is named "Save As..." but its tip is "Save As".
        int id;
        const char* category;
        const char* name;
        const char* toolTip;
        const char* description;
        // Index into the picture strips, or -1 for a command without a picture, such as Rename.
        int bitmap;
    };
    const Case cases[] = {
        {1, "File", "New", "New", "Creates a new file", 0},
        {5, "File", "Save As...", "Save As", "Saves the file with a new name", 4},
        {7, "File", "Exit", "Exit", "Quits the program. Prompts to save file.", 6},
        {31, "Edit", "Redo", "Redo", "Redoes the previously undo action", 13},
        {36, "Edit", "Paste Special", "Paste Special", "Paste Special", 18},
        {39, "Edit", "Rename", "Rename", "Rename the selected item", -1},
        {51, "Help", "Search...", "Search", "Displays a search of the help file", 20},
        {58, "Help", "About %s", "About %s", "Displays program information and copyright", 21},
        {76, "Window", "Show Window", "Show Window", "Show Window", -1},
        {152, "Arrange", "Align Left", "Align Left",
         "Align the selected object to the left of the dominant object", 100},
        {153, "Arrange", "Align Top", "Align Top",
         "Align the selected object to the top of the dominant object", 103},
        {167, "Arrange", "Same Size Height", "Same Size Height",
         "Make the selected objects the same height as the dominant object", 111},
        {185, "Arrange", "Align Rotation and Skew", "Align Rotation and Skew",
         "Align the rotation and skew of the selected objects with the dominant object", 139},
        {207, "Wysiwyg", "Reset Skew", "Reset Skew", "Reset the skew of the selected objects", 130},
        {224, "Wysiwyg", "Move Down", "Move Down", "Move the selected objects down past one object",
         126},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        auto* command = dynamic_cast<MJUIElementCommand*>(m_source.GetElementById(c.id));
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(Text(command->GetElementCategory()), c.category);
        EXPECT_EQ(Text(command->GetElementName()), c.name);
        EXPECT_EQ(Text(command->GetElementMenuText()), c.name);
        EXPECT_EQ(Text(command->GetElementToolTip()), c.toolTip);
        EXPECT_EQ(Text(command->GetElementDescriptionText()), c.description);
        EXPECT_EQ(command->GetBitmapIndex(), c.bitmap);
    }
    // Ids the table leaves out.
    for (int id : {13, 38, 57, 150, 156 + 1000})
        EXPECT_EQ(dynamic_cast<MJUIElementCommand*>(m_source.GetElementById(id)), nullptr) << id;
}

TEST_F(MJUIStandardElementSourceTest, EveryCommandPictureLiesInOneOfTheTwoStrips)
{
    EXPECT_EQ(m_source.GetTotalBitmapSizes(0), 1);
    EXPECT_EQ(m_source.GetBitmapSize(0, 0), MJDrawSize(16, 15));
    EXPECT_EQ(m_source.GetTotalBitmapSizes(100), 1);
    // 140 is the last index of the second strip, which starts at 100.
    EXPECT_EQ(m_source.GetBitmapSize(140, 0), MJDrawSize(16, 15));
    // The "no picture" index must offer no sizes at all.
    EXPECT_EQ(m_source.GetTotalBitmapSizes(-1), 0);

    int withPicture = 0;
    for (int i = 0; i < m_source.GetTotalElements(); ++i)
    {
        auto* command = dynamic_cast<MJUIElementCommand*>(m_source.GetElement(i));
        if (!command || command->GetBitmapIndex() == -1)
            continue;
        ++withPicture;
        const int index = command->GetBitmapIndex();
        SCOPED_TRACE(command->GetId());
        // The valid indices are 0 to 21 and 100 to 140. The gap between them belongs to neither
        // strip, so an index such as 22 fails.
        EXPECT_TRUE((index >= 0 && index < 22) || (index >= 100 && index < 141)) << index;
        EXPECT_EQ(m_source.GetTotalBitmapSizes(index), 1);
        // Declared inside the loop so that each request fills a fresh pointer and cannot pass on
        // the previous picture.
        MJAutoPtr2<MJBitmap> bitmap;
        ASSERT_TRUE(m_source.GetCommandBitmap(index, MJDrawSize(16, 15), bitmap));
        EXPECT_EQ(bitmap->GetSize(), MJDrawSize(16, 15));
    }
    // 13 commands carry -1, which leaves 60 with a picture.
    EXPECT_EQ(withPicture, 73 - 13);
}

TEST_F(MJUIStandardElementSourceTest, MenusHoldTheirItemsInOrder)
{
    struct Case
    {
        int id;
        const char* name;
        const char* description;
        // Command ids in display order, which need not be ascending: Reset puts 207 before 205. An
        // empty list means the menu itself holds no items.
        std::vector<int> items;
    };
    const Case cases[] = {
        {55, "Samples", "Load sample files", {}},
        {14, "Recent Files", "Recent Files", {}},
        {151, "Align", "Align", {152, 153, 154, 155}},
        {156, "Align Centres", "Align Centres", {157, 158, 159}},
        {161, "Align Skew", "Align Skew", {162, 163}},
        {165, "Make Same Size", "Make Same Size", {166, 167, 168}},
        {169, "Space Evenly", "Space Evenly", {170, 172}},
        {173, "Stack", "Stack", {174, 175}},
        {176, "Centre", "Centre", {177, 178, 179}},
        {180, "Arrange Random", "Arrange Random", {181, 182, 183}},
        {200, "Reset", "Reset", {201, 202, 207, 205}},
        {220, "Layer", "Layer", {221, 222, 223, 224}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        auto* menu = dynamic_cast<MJUIElementMenu*>(m_source.GetElementById(c.id));
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(Text(menu->GetElementName()), c.name);
        EXPECT_EQ(Text(menu->GetElementDescriptionText()), c.description);
        std::vector<int> items;
        for (int i = 0; i < menu->GetTotalItems(); ++i)
        {
            MJUIElementCommand* command = menu->GetCommand(i);
            ASSERT_NE(command, nullptr);
            // Menu items must be commands of this same source, not of another one that happens to
            // use equal ids.
            EXPECT_EQ(command->GetSourceGUID(), MJUIStandardElementSource::ms_guid);
            items.push_back(command->GetId());
        }
        EXPECT_EQ(items, c.items);
    }
}

TEST_F(MJUIStandardElementSourceTest, TheLibraryModuleHoldsTheFrameworkTexts)
{
    // These are string ids, not element ids: 58 is the samples text here but the About command in
    // the source. Where a text has two parts, a newline separates the short one from the
    // description.
    const std::pair<unsigned, const char*> cases[] = {
        {58, "<There are no samples installed>"},
        {516, "<There are no recent files set>"},
        {79, "Minimize"},
        {80, "Restore Down"},
        {81, "Close"},
        {151, "Zoom\nZoom the view in or out"},
        {57, "About %s\nDisplays program information and copyright"},
        {150, "Wysiwyg"},
    };
    MJOSModule& module = MJUIGetModule();
    EXPECT_EQ(module.GetName(), "MJAUI");
    // Compares addresses, so the source must hand out the very same module object and not an equal
    // copy.
    EXPECT_EQ(&module, &m_source.GetResourceModule());
    for (const auto& [id, expected] : cases)
    {
        std::string text;
        EXPECT_TRUE(module.GetString(id, text)) << id;
        EXPECT_EQ(text, expected) << id;
    }
}

TEST_F(MJUIStandardElementSourceTest, ACommandPictureFollowsTheSystemColours)
{
    // The New picture as drawn: one of its black pixels and one transparent.
    const MJBitmap strip = MJLoadBitmapResource(MJUIGetModule(), MJUIBitmapFileEditHelp);
    // The strip holds 22 pictures side by side, each 16 wide, making 352 by 15.
    ASSERT_EQ(strip.GetSize(), MJDrawSize(22 * 16, 15));
    // A negative x means "not found yet", so the scan keeps the first match of each kind and the
    // ASSERTs below can tell when there was none.
    MJDrawPoint black(-1, -1), clear(-1, -1);
    // New has bitmap index 0, so it fills columns 0 to 15 and its strip coordinates also hold in
    // the picture cut out later. Another picture would need an offset of 16 times its index.
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 16; ++x)
        {
            if (strip.GetPixel(x, y) == MJRGB(0, 0, 0) && black.x < 0)
                black = MJDrawPoint(x, y);
            if (strip.GetPixel(x, y) == MJMaskColour && clear.x < 0)
                clear = MJDrawPoint(x, y);
        }
    ASSERT_GE(black.x, 0);
    ASSERT_GE(clear.x, 0);

    auto* command = dynamic_cast<MJUIElementCommand*>(m_source.GetElementById(1));
    ASSERT_NE(command, nullptr);
    // The second round asks the same source for the same picture under new colours, so a picture
    // kept from the first round would fail. Black must turn into the button text colour and the
    // mask colour into the button face.
    for (const auto& [text, face] : {std::pair{MJRGB(0, 0, 0), MJRGB(192, 192, 192)},
                                     std::pair{MJRGB(0, 0, 160), MJRGB(230, 220, 200)}})
    {
        const MJSysColour indices[] = {MJSysColour::BtnText, MJSysColour::BtnFace};
        const MJColour colours[] = {text, face};
        MJSetSysColours(indices, colours, 2);
        MJAutoPtr2<MJBitmap> bitmap;
        ASSERT_TRUE(
            m_source.GetCommandBitmap(command->GetBitmapIndex(), MJDrawSize(16, 15), bitmap));
        EXPECT_EQ(bitmap->GetPixel(black.x, black.y), text);
        EXPECT_EQ(bitmap->GetPixel(clear.x, clear.y), face);
    }
}
