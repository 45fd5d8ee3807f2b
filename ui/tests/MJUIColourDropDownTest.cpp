/*
 * Exercises a colour drop-down in three ways: the layout and selection of its popup, whole
 * gestures from the button click to the notification, and the bitmap drawn for the button. Layout
 * tests turn the popup's items into text lines and compare them with expected rectangles. Gesture
 * tests issue mouse and key input, call Pump and compare a log that the container and the
 * notification handler both write to, so the log also fixes the order of redraw and choice. Bitmap
 * tests open no popup and read the pixels of the returned picture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/draw/MJDC.h"
#include "platform/draw/MJDrawResources.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJDialogService.h"
#include "platform/gui/MJPaintDC.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/os/MJOSModule.h"
#include "ui/MJUIColourDropDown.h"
#include "ui/testing/MJUITestSupport.h"

namespace
{
// The fixture's drop-down gets this id before any input is sent.
constexpr int DropDownId = 77;
// Red and Blue appear in the logs as C80000 and 0000C8, since 200 is 0xC8. The painted windows use
// the same constants, so a colour read from the screen can be told apart by its text.
constexpr MJColour Red = MJRGB(200, 0, 0);
constexpr MJColour Blue = MJRGB(0, 0, 200);
using Popup = MJUIColourDropDownPopup;
using CDD = MJUIColourDropDown;

// Event types without a name here come out as their number, so an unexpected notification still
// shows up legibly in a failed log comparison.
std::string TypeName(MJUIEventNotification::EventType type)
{
    switch (type)
    {
    case MJUIEventNotification::EventSelect:
        return "Select";
    case MJUIEventNotification::EventCancel:
        return "Cancel";
    case MJUIEventNotification::EventHotItem:
        return "HotItem";
    default:
        return std::to_string(static_cast<int>(type));
    }
}

// The colour value matters for ColourTypeColour alone; the other types give a fixed word whatever
// colour is passed. MJRGB(0x00, 0x56, 0xA3) becomes "0056A3", red first.
std::string ColourText(CDD::ColourType type, MJColour colour)
{
    switch (type)
    {
    case CDD::ColourTypeColour:
    {
        // Two hex digits for each of three byte values and the terminator take 7 characters, so 16
        // is enough.
        char text[16];
        std::snprintf(text, sizeof text, "%02X%02X%02X", MJGetRValue(colour), MJGetGValue(colour),
                      MJGetBValue(colour));
        return text;
    }
    case CDD::ColourTypeUndefined:
        return "undefined";
    case CDD::ColourTypeNone:
        return "none";
    // Copy selection has no case of its own, so any type not listed above reads as "copy
    // selection" too.
    default:
        return "copy selection";
    }
}

std::string ColourText(const CDD& dropDown)
{
    // Starts at 0 so that the value passed on is defined even if the call leaves it alone.
    MJColour colour = 0;
    CDD::ColourType type = dropDown.GetSelectedColour(colour);
    return ColourText(type, colour);
}

// A container that writes down the colour the button would show at each
// appearance update.
class ColourContainer : public MJUIRecordingContainer
{
public:
    // Reads the drop-down at the moment of the call, so the entry shows the state that the button
    // would be drawn from. The cast holds because this container is attached to nothing but a CDD.
    void UpdateAppearance(MJUIElement* element) override
    {
        m_log.push_back("Appearance " + ColourText(*static_cast<CDD*>(element)));
    }
};

// The popup's items as "<type> <text or colour> <rectangle>".
std::vector<std::string> Items(const MJUIElementDropDownPopup& popup)
{
    // One line per item in popup order, so an index into this list is also the item's offset from
    // ItemBegin(). Other tests here rely on that.
    std::vector<std::string> lines;
    for (auto it = popup.ItemBegin(); it != popup.ItemEnd(); ++it)
    {
        // Unchecked cast: the popup passed in must hold ColourItem objects, as a colour
        // drop-down's popup does.
        const auto& item = static_cast<const Popup::ColourItem&>(**it);
        // Four ints of at most 11 characters with five punctuation marks and the terminator need
        // 50 characters, so 64 holds any rectangle.
        char rect[64];
        std::snprintf(rect, sizeof rect, "(%d,%d,%d,%d)", item.rect.left, item.rect.top,
                      item.rect.right, item.rect.bottom);
        // Wells print their colour, the rest their caption followed by the numeric item type, as
        // in "text None (3,3,157,23) 1".
        if (item.type == Popup::ItemColourWell)
            lines.push_back("well " + ColourText(CDD::ColourTypeColour, item.colour) + " " + rect);
        else
            lines.push_back(std::string("text ") + static_cast<const char*>(item.text) + " " +
                            rect + " " + std::to_string(item.type));
    }
    return lines;
}

// A window standing in for a toolbar (its button at screen (110, 105) to
// (140, 130) drops the colour drop-down down, so the popup opens at
// (110, 130)), and two painted windows for the dropper to look at: red at
// (500, 100) and blue at (600, 100), each 100 pixels square.
class MJUIColourDropDownTest : public MJUIGuiTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because Manager() and the windows created below belong to
        // the environment it prepares; TearDown undoes things in the opposite direction and calls
        // the base last.
        MJUIGuiTest::SetUp();
        Manager().AddNotificationTarget(&m_target, 0);
        m_target.m_answer = true;
        m_target.m_onNotification = [this](MJUIEventNotification& notification)
        {
            // Hot item notifications follow the mouse over the popup, so logging them would make
            // the expected logs depend on the pointer's path.
            if (notification.GetType() == MJUIEventNotification::EventHotItem)
                return;
            // What the owner's handler reads when the choice arrives.
            m_container.m_log.push_back(TypeName(notification.GetType()) + " " +
                                        ColourText(m_dropDown));
        };
        // The container is attached before any colour is set, so each later change reaches the
        // log. Tests that set a starting colour clear the log afterwards for that reason.
        m_dropDown.SetId(DropDownId);
        m_dropDown.SetContainer(&m_container);
        // A failed assertion here leaves SetUp and skips the test body, but googletest still runs
        // TearDown.
        ASSERT_TRUE(m_owner.CreateEx(0, ClassName, "owner", MJWS::Popup | MJWS::Visible,
                                     Rect(100, 100, 400, 140), nullptr));
        m_owner.m_handler = [this](MJMessage& msg, std::intptr_t&)
        {
            // The rectangle is in screen coordinates, like the one handed to DoDropDown.
            // ClickButton's point (120, 115) lies inside it.
            if (msg.message == MJMsg::LButtonDown && Rect(110, 105, 140, 130).Contains(msg.cursor))
            {
                m_dropDown.DoDropDown(Rect(110, 105, 140, 130));
                return true;
            }
            return false;
        };
        ASSERT_TRUE(m_red.CreateEx(0, ClassName, "", MJWS::Popup | MJWS::Visible,
                                   Rect(500, 100, 600, 200), nullptr));
        ASSERT_TRUE(m_blue.CreateEx(0, ClassName, "", MJWS::Popup | MJWS::Visible,
                                    Rect(600, 100, 700, 200), nullptr));
        PaintWith(m_red, Red);
        PaintWith(m_blue, Blue);
        m_owner.SetFocus();
        // Lets the two colour windows paint before a test starts, since the dropper reads what is
        // on the screen.
        Pump();
        MJDialogService::SetScript(&m_script);
    }
    void TearDown() override
    {
        // The service and the manager hold pointers to members of this fixture, so they are
        // detached here, before those members are destroyed.
        MJDialogService::SetScript(nullptr);
        m_dropDown.SetContainer(nullptr);
        Manager().RemoveNotificationTarget(&m_target);
        MJUIGuiTest::TearDown();
    }

    // The handler keeps a reference to the window and is stored in that same window, so it cannot
    // outlive what it refers to. Everything but the paint message is left unhandled by returning
    // false.
    static void PaintWith(MJGuiTestWnd& w, MJColour colour)
    {
        w.m_handler = [&w, colour](MJMessage& msg, std::intptr_t&)
        {
            if (msg.message != MJMsg::Paint)
                return false;
            // The paint DC has to live until the fill is done; its destructor then ends the
            // painting.
            MJPaintDC dc(w);
            dc.FillSolidRect(w.GetClientRect(), colour);
            return true;
        };
    }

    // Opens the popup by a click on the button; the clicks after it are
    // queued by the caller first.
    static void ClickButton() { MJInput::Click(MJMouseButton::Left, {120, 115}); }
    // A point of the popup's client area on the screen.
    static MJDrawPoint At(int x, int y)
    {
        // The popup's window starts at (110, 130), and its client area lies one dialog frame
        // further in on both axes. Item rectangles are client coordinates, so they can be passed
        // in as they are.
        int frame = MJGetSystemMetric(MJSysMetric::CxDlgFrame);
        return {110 + frame + x, 130 + frame + y};
    }
    // The middle of well i of the default grid under "None".
    static MJDrawPoint Well(int i) { return At(3 + 14 * (i % 11) + 7, 23 + 14 * (i / 11) + 7); }
    // Both rows assume "None" above a full grid: "Custom..." spans y 191 to 211 and "Colour
    // Picker" 211 to 231, so 201 and 221 are their middles. With other special items or colours
    // these points would hit something else.
    static MJDrawPoint Custom() { return At(80, 201); }
    static MJDrawPoint Picker() { return At(80, 221); }

    MJUIRecordingTarget m_target;
    // Declared before m_dropDown, so it is destroyed after it.
    ColourContainer m_container;
    CDD m_dropDown;
    MJDialogScript m_script;
    MJGuiTestWnd m_owner{"owner", nullptr};
    MJGuiTestWnd m_red{"red", nullptr};
    MJGuiTestWnd m_blue{"blue", nullptr};
};

// The height adds up as a margin of 3, "None" at 20, twelve rows of 14, two text rows of 20 and a
// margin of 3, giving 234. Twelve rows come from 123 wells at 11 a row, the last row holding two.
// The width is 11 times 14 plus both margins, 160.
TEST_F(MJUIColourDropDownTest, TheDefaultPopupIs160By234WithNoneWellsCustomAndPicker)
{
    EXPECT_EQ(m_dropDown.GetTotalColour(), 123);
    EXPECT_EQ(m_dropDown.GetSpecialItems(), 7u);
    // Spot checks of the colour table: first, last of row 1, start of row 4,
    // the last two.
    EXPECT_EQ(m_dropDown.GetColour(0), MJRGB(0, 0, 0));
    EXPECT_EQ(m_dropDown.GetColour(10), MJRGB(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(m_dropDown.GetColour(33), MJRGB(0x00, 0x56, 0xA3));
    EXPECT_EQ(m_dropDown.GetColour(121), MJRGB(0xFD, 0xBD, 0xB7));
    EXPECT_EQ(m_dropDown.GetColour(122), MJRGB(0xF5, 0xBF, 0xD5));

    // The position does not affect the checks below, because item rectangles are relative to the
    // popup's client area.
    m_dropDown.ShowPopup({100, 100});
    MJUIElementDropDownPopup* popup = m_dropDown.GetPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetPopupSize(), MJDrawSize(160, 234));
    EXPECT_EQ(popup->GetClientRect().Size(), MJDrawSize(160, 234));
    std::vector<std::string> items = Items(*popup);
    // 123 wells and three text rows. A fatal check, because the lines below index into the list.
    ASSERT_EQ(items.size(), 126u);
    EXPECT_EQ(items[0], "text None (3,3,157,23) 1");
    // "None" takes index 0, so well i of the colour table is item i + 1: item 12 is colour 11, the
    // first of the second row.
    EXPECT_EQ(items[1], "well 000000 (3,23,17,37)");
    EXPECT_EQ(items[11], "well FFFFFF (143,23,157,37)");
    EXPECT_EQ(items[12], "well FF0000 (3,37,17,51)");
    // Colour 122 is in column 1 of row 11: x is 3 + 14 = 17 and y is 23 + 11 * 14 = 177.
    EXPECT_EQ(items[123], "well F5BFD5 (17,177,31,191)");
    EXPECT_EQ(items[124], "text Custom... (3,191,157,211) 2");
    EXPECT_EQ(items[125], "text Colour Picker (3,211,157,231) 3");
    m_dropDown.HidePopup();
}

// Special items act as a set of flags: 0 leaves the wells alone, 7 gives "None", "Custom..." and
// "Colour Picker", 8 adds "Copy Selection" and 15 gives all four. Each text row adds 20 to the
// height, so the full grid goes from 174 with none to 254 with four; with no colours the grid
// takes no height, leaving 3 * 20 + 6 = 66.
TEST_F(MJUIColourDropDownTest, TheSpecialItemsAndTheColourListShapeThePopup)
{
    struct Case
    {
        unsigned special;
        bool emptyList;
        MJDrawSize size;
        std::string first, last;
    };
    const Case cases[] = {
        {0, false, {160, 174}, "well 000000 (3,3,17,17)", "well F5BFD5 (17,157,31,171)"},
        {15,
         false,
         {160, 254},
         "text None (3,3,157,23) 1",
         "text Copy Selection (3,231,157,251) 4"},
        {8, false, {160, 194}, "well 000000 (3,3,17,17)", "text Copy Selection (3,171,157,191) 4"},
        {7, true, {160, 66}, "text None (3,3,157,23) 1", "text Colour Picker (3,43,157,63) 3"},
    };
    for (const Case& c : cases)
    {
        // A fresh drop-down for each case, so an emptied colour list does not carry over to the
        // next one.
        CDD dropDown;
        dropDown.SetSpecialItems(c.special);
        if (c.emptyList)
            dropDown.RemoveAllColours();
        dropDown.ShowPopup({100, 100});
        ASSERT_NE(dropDown.GetPopup(), nullptr);
        EXPECT_EQ(dropDown.GetPopup()->GetPopupSize(), c.size) << c.special;
        std::vector<std::string> items = Items(*dropDown.GetPopup());
        EXPECT_EQ(items.front(), c.first) << c.special;
        EXPECT_EQ(items.back(), c.last) << c.special;
        dropDown.HidePopup();
    }

    // A colour added to a list of none.
    CDD one;
    one.RemoveAllColours();
    one.AddColour(Red);
    one.SetSpecialItems(0);
    one.ShowPopup({100, 100});
    EXPECT_EQ(Items(*one.GetPopup()), (std::vector<std::string>{"well C80000 (3,3,17,17)"}));
    // One row of 14 and two margins of 3 make 20. The width stays at 160 although one well would
    // need far less.
    EXPECT_EQ(one.GetPopup()->GetPopupSize(), MJDrawSize(160, 20));
    one.HidePopup();
}

// A colour that is not in the list, such as MJRGB(1, 2, 3), selects nothing instead of the nearest
// well. Copy selection also selects nothing here, as the default special items include no row for
// it. 0056A3 is colour 33, the start of the fourth row: y is 23 + 3 * 14 = 65.
TEST_F(MJUIColourDropDownTest, ThePopupShowsTheSelectedColourOrNoneSelected)
{
    struct Case
    {
        CDD::ColourType type;
        MJColour colour;
        const char* selected; // "" for none
    };
    const Case cases[] = {
        {CDD::ColourTypeColour, MJRGB(0x00, 0x56, 0xA3), "well 0056A3 (3,65,17,79)"},
        {CDD::ColourTypeColour, MJRGB(1, 2, 3), ""},
        {CDD::ColourTypeNone, 0, "text None (3,3,157,23) 1"},
        {CDD::ColourTypeUndefined, 0, ""},
        {CDD::ColourTypeCopySelection, 0, ""},
    };
    for (const Case& c : cases)
    {
        m_dropDown.SetSelectedColour(c.colour, c.type);
        m_dropDown.ShowPopup({100, 100});
        MJUIElementDropDownPopup* popup = m_dropDown.GetPopup();
        ASSERT_NE(popup, nullptr);
        // Stays empty when no item matches, which is what the cases with "" expect.
        std::string selected;
        for (auto it = popup->ItemBegin(); it != popup->ItemEnd(); ++it)
        {
            // Compared by address, so two wells of equal colour would still be told apart.
            if (it->get() == popup->GetSelectedItem())
                selected = Items(*popup)[static_cast<std::size_t>(it - popup->ItemBegin())];
        }
        EXPECT_EQ(selected, c.selected) << ColourText(c.type, c.colour);
        m_dropDown.HidePopup();
    }
}

// The appearance update must come before the Select notification, so that an owner reading the
// drop-down in its handler already gets the new colour.
TEST_F(MJUIColourDropDownTest, ChoosingSetsTheColourThenSendsSelect)
{
    m_dropDown.SetSpecialItems(15);
    m_dropDown.SetSelectedColour(0, CDD::ColourTypeUndefined);
    // Drops the entry made by setting the starting colour, so the first case sees its own entries
    // alone.
    m_container.m_log.clear();

    struct Case
    {
        MJDrawPoint where;
        std::vector<std::string> log;
    };
    // The order of the cases matters, as each starts from the colour the previous one left. The
    // repeated Well(0) is unchanged because of the case before it, and the cancelled case still
    // reads 000000. With four special items the popup is 254 high, so y 300 falls below it.
    const Case cases[] = {
        {Well(12), {"Appearance EB3D00", "Select EB3D00"}},
        {At(80, 13), {"Appearance none", "Select none"}},
        {At(80, 241), {"Appearance copy selection", "Select copy selection"}},
        {Well(0), {"Appearance 000000", "Select 000000"}},
        // The same colour again: nothing to redraw, still a choice.
        {Well(0), {"Select 000000"}},
        {At(80, 300), {"Cancel 000000"}}, // outside the popup
    };
    for (const Case& c : cases)
    {
        ClickButton();
        MJInput::Click(MJMouseButton::Left, c.where);
        Pump();
        EXPECT_EQ(m_container.m_log, c.log) << c.where.x << "," << c.where.y;
        m_container.m_log.clear();
    }
}

TEST_F(MJUIColourDropDownTest, CustomOpensTheColourDialogWithTheColourOrBlack)
{
    // The names are set on the class, not on one drop-down, and form the
    // "Firm\Program\ColourDialog" key that the dialog receives for its custom colours, position
    // and state. They are set back to empty at the end so that other tests are not affected.
    CDD::SetRegistryNames("Firm", "Program");
    m_dropDown.SetSelectedColour(0, CDD::ColourTypeNone);
    m_container.m_log.clear();

    // Type none: the dialog opens with black; OK sets its colour.
    m_script.AnswerColourDialog({true, MJRGB(0x12, 0x34, 0x56)});
    ClickButton();
    MJInput::Click(MJMouseButton::Left, Custom());
    Pump();
    EXPECT_EQ(m_container.m_log, (std::vector<std::string>{"Appearance 123456", "Select 123456"}));
    ASSERT_EQ(m_script.GetColourDialogs().size(), 1u);
    EXPECT_EQ(m_script.GetColourDialogs()[0].colour, 0u);
    EXPECT_EQ(m_script.GetColourDialogs()[0].customColoursKey, "Firm\\Program\\ColourDialog");
    EXPECT_EQ(m_script.GetColourDialogs()[0].windowPositionKey, "Firm\\Program\\ColourDialog");
    EXPECT_EQ(m_script.GetColourDialogs()[0].windowStateKey, "Firm\\Program\\ColourDialog");

    // A colour: the dialog opens with it; cancelling changes and sends nothing.
    m_container.m_log.clear();
    ClickButton();
    MJInput::Click(MJMouseButton::Left, Custom());
    Pump();
    ASSERT_EQ(m_script.GetColourDialogs().size(), 2u);
    EXPECT_EQ(m_script.GetColourDialogs()[1].colour, MJRGB(0x12, 0x34, 0x56));
    // Cancelling the dialog sends no Cancel notification either, unlike a click outside the popup.
    EXPECT_TRUE(m_container.m_log.empty());
    EXPECT_EQ(ColourText(m_dropDown), "123456");
    CDD::SetRegistryNames("", "");
}

// Previewing changes the drop-down's own selected colour, so the container is asked to redraw,
// while a Select goes out on the final click alone. Escape puts the earlier colour back, which
// costs one more appearance update.
TEST_F(MJUIColourDropDownTest, TheDropperPreviewsInTheButtonAndEscapeRestores)
{
    m_dropDown.SetSelectedColour(MJRGB(0x00, 0x56, 0xA3), CDD::ColourTypeColour);
    m_container.m_log.clear();
    ClickButton();
    MJInput::Click(MJMouseButton::Left, Picker());
    MJInput::MouseMove({550, 150});
    // Still over the red window, so this move adds no entry: three moves give two previews.
    MJInput::MouseMove({560, 150});
    MJInput::MouseMove({650, 150});
    MJInput::KeyPress(MJVK::Escape);
    Pump();
    EXPECT_EQ(m_container.m_log, (std::vector<std::string>{"Appearance C80000", "Appearance 0000C8",
                                                           "Appearance 0056A3"}))
        << "each change previewed, the old colour back, and no choice sent";
    EXPECT_EQ(ColourText(m_dropDown), "0056A3");

    // A click picks.
    m_container.m_log.clear();
    ClickButton();
    MJInput::Click(MJMouseButton::Left, Picker());
    MJInput::MouseMove({550, 150});
    // The click lands on blue without a move there first, so it previews blue and then selects it.
    // No further appearance update follows, since the colour is already set.
    MJInput::Click(MJMouseButton::Left, {650, 150});
    Pump();
    EXPECT_EQ(m_container.m_log, (std::vector<std::string>{"Appearance C80000", "Appearance 0000C8",
                                                           "Select 0000C8"}));
}

// Four calls give three updates. Type and colour are both compared: going from Red to undefined is
// a change, and so is a new colour value under the undefined type, although the button's text is
// the same.
TEST_F(MJUIColourDropDownTest, SettingTheSameColourAsksForNoRedraw)
{
    m_dropDown.SetSelectedColour(Red, CDD::ColourTypeColour);
    m_dropDown.SetSelectedColour(Red, CDD::ColourTypeColour);
    m_dropDown.SetSelectedColour(Red, CDD::ColourTypeUndefined);
    m_dropDown.SetSelectedColour(Blue, CDD::ColourTypeUndefined);
    EXPECT_EQ(m_container.m_log,
              (std::vector<std::string>{"Appearance C80000", "Appearance undefined",
                                        "Appearance undefined"}));
}

// The button picture, with and without a well bitmap.
class MJUIColourDropDownBitmapTest : public MJUITest
{
protected:
    // Right and bottom are exclusive, and an empty rectangle counts as matching.
    static bool AllOf(const MJBitmap& bitmap, const MJDrawRect& rect, MJColour colour)
    {
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                if (bitmap.GetPixel(x, y) != colour)
                    return false;
        return true;
    }
};

TEST_F(MJUIColourDropDownBitmapTest, TheWellBitmapFramesTheWellOnlyAtItsOwnSize)
{
    // A 16 x 15 frame of button grey with a picture line of dark grey; the
    // well is (2, 2, 14, 13).
    constexpr unsigned ResourceId = 9301;
    MJBitmap frame(16, 15);
    frame.Fill(MJRGB(0xC0, 0xC0, 0xC0));
    for (int x = 0; x < 16; ++x)
        frame.SetPixel(x, 14, MJRGB(0x80, 0x80, 0x80));
    // Registered with the program's module under this id, which is how the drop-down finds the
    // picture later; the local bitmap is moved from and not used again.
    MJAddBitmapResource(MJOSModule::GetProgramModule(), ResourceId, std::move(frame));

    CDD dropDown;
    int count = 0;
    // With no well bitmap set there is no list of preferred sizes, which is reported as null with
    // a count of -1.
    EXPECT_EQ(dropDown.GetBitmapSizes(count), nullptr);
    EXPECT_EQ(count, -1);
    dropDown.SetColourWellBitmap(MJDrawSize(16, 15), ResourceId, MJDrawRect(2, 2, 14, 13));
    dropDown.SetSelectedColour(Red, CDD::ColourTypeColour);

    MJAutoPtr2<MJBitmap> bitmap;
    ASSERT_TRUE(dropDown.GetCommandBitmap(MJDrawSize(16, 15), bitmap));
    EXPECT_TRUE(AllOf(*bitmap, MJDrawRect(2, 2, 14, 13), Red));
    // The greys of the picture are replaced by system colours: C0C0C0 by the button face and
    // 808080 by the button shadow. Both sampled points lie outside the well, whose bottom edge,
    // 13, is above the line at y 14.
    EXPECT_EQ(bitmap->GetPixel(0, 0), MJGetSysColour(MJSysColour::BtnFace)) << "remapped face";
    EXPECT_EQ(bitmap->GetPixel(5, 14), MJGetSysColour(MJSysColour::BtnShadow));

    // Another size: the well is all of it.
    ASSERT_TRUE(dropDown.GetCommandBitmap(MJDrawSize(24, 22), bitmap));
    EXPECT_EQ(bitmap->GetSize(), MJDrawSize(24, 22));
    EXPECT_TRUE(AllOf(*bitmap, MJDrawRect(0, 0, 24, 22), Red));

    // A copy draws its own well bitmap from the source, and starts with no
    // colour.
    MJAutoPtr2<MJUIElement> copy;
    // The source has Red selected at this point, so "none" below shows that the selection is not
    // copied, while the framed picture shows that the well bitmap setting is.
    dropDown.CreateCopy(copy);
    auto* copied = dynamic_cast<CDD*>(copy.Get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(ColourText(*copied), "none");
    copied->SetSelectedColour(Blue, CDD::ColourTypeColour);
    ASSERT_TRUE(copied->GetCommandBitmap(MJDrawSize(16, 15), bitmap));
    EXPECT_TRUE(AllOf(*bitmap, MJDrawRect(2, 2, 14, 13), Blue));
    EXPECT_EQ(bitmap->GetPixel(5, 14), MJGetSysColour(MJSysColour::BtnShadow));
    EXPECT_EQ(copied->GetTotalColour(), 123);

    // A picture that cannot be loaded: the well alone.
    CDD missing;
    // 9399 differs from the id registered above, so there is no picture to load. The size matches,
    // yet the well fills all 16 by 15 pixels instead of the inner rectangle.
    missing.SetColourWellBitmap(MJDrawSize(16, 15), 9399, MJDrawRect(2, 2, 14, 13));
    missing.SetSelectedColour(Blue, CDD::ColourTypeColour);
    ASSERT_TRUE(missing.GetCommandBitmap(MJDrawSize(16, 15), bitmap));
    EXPECT_TRUE(AllOf(*bitmap, MJDrawRect(0, 0, 16, 15), Blue));
    // An empty size yields no bitmap and is reported by the return value.
    EXPECT_FALSE(missing.GetCommandBitmap(MJDrawSize(0, 0), bitmap));
}

TEST_F(MJUIColourDropDownBitmapTest, NoneIsAnEmptyBoxAndUndefinedIsHatched)
{
    MJColour shadow = MJGetSysColour(MJSysColour::BtnShadow);
    MJColour face = MJGetSysColour(MJSysColour::BtnFace);
    CDD dropDown;
    MJAutoPtr2<MJBitmap> bitmap;
    dropDown.SetSelectedColour(0, CDD::ColourTypeNone);
    ASSERT_TRUE(dropDown.GetCommandBitmap(MJDrawSize(16, 15), bitmap));
    // The box is one pixel of shadow around a face-coloured inside; at 16 by 15 the bottom edge is
    // row 14 and the inside runs from (1, 1) up to, not including, (15, 14).
    EXPECT_TRUE(AllOf(*bitmap, MJDrawRect(0, 0, 16, 1), shadow));
    EXPECT_TRUE(AllOf(*bitmap, MJDrawRect(0, 14, 16, 15), shadow));
    EXPECT_TRUE(AllOf(*bitmap, MJDrawRect(1, 1, 15, 14), face));

    dropDown.SetSelectedColour(0, CDD::ColourTypeUndefined);
    ASSERT_TRUE(dropDown.GetCommandBitmap(MJDrawSize(16, 15), bitmap));
    EXPECT_TRUE(AllOf(*bitmap, MJDrawRect(0, 0, 16, 1), shadow));
    // Counts pixels instead of comparing a fixed pattern, so the hatch may be shifted or spaced
    // differently. The sum of 14 * 13 = 182 shows that no third colour occurs, which works as long
    // as the shadow and face colours differ.
    int lines = 0, background = 0;
    for (int y = 1; y < 14; ++y)
        for (int x = 1; x < 15; ++x)
        {
            lines += bitmap->GetPixel(x, y) == shadow;
            background += bitmap->GetPixel(x, y) == face;
        }
    EXPECT_GT(lines, 10) << "hatch lines";
    EXPECT_GT(background, 50) << "on the face colour";
    EXPECT_EQ(lines + background, 14 * 13);
}

// A picture of the open popup for a person to look at: "None", the grid
// with one well selected (sunken) and one hot (raised), "Custom...",
// "Colour Picker" and "Copy Selection".
TEST_F(MJUIColourDropDownTest, TheOpenPopupLooksRight)
{
    m_dropDown.SetSpecialItems(15);
    m_dropDown.SetSelectedColour(MJRGB(0x00, 0x56, 0xA3), CDD::ColourTypeColour);
    m_dropDown.ShowPopup({200, 200});
    MJUIElementDropDownPopup* popup = m_dropDown.GetPopup();
    ASSERT_NE(popup, nullptr);
    // Item 15 is colour 14, as "None" comes first: column 3 of the second row, which gives the
    // corner (3 + 14 * 3, 37) used below.
    popup->SetHotItem((popup->ItemBegin() + 15)->get(), true);
    // The popup must be painted before it is captured.
    Pump();
    MJBitmap picture = MJWindowManager::CaptureWindow(*popup);
    // The selected well (0056A3, row 4 of the grid) is sunken: dark shadow
    // at its top left, its colour inside; the hot one (row 2) is raised.
    MJDrawPoint selected = popup->ClientToScreen(MJDrawPoint(3, 65));
    MJDrawPoint hot = popup->ClientToScreen(MJDrawPoint(3 + 14 * 3, 37));
    MJDrawPoint origin = popup->GetWindowRect().TopLeft();
    // The picture covers the whole window with its frame, so a screen point is made relative to
    // the window's corner, not the client area's. Offset (7, 7) is the middle of a 14-pixel well,
    // clear of its raised or sunken edge.
    auto pixel = [&](MJDrawPoint p, int dx, int dy)
    { return picture.GetPixel(p.x - origin.x + dx, p.y - origin.y + dy); };
    EXPECT_EQ(pixel(selected, 0, 0), MJGetSysColour(MJSysColour::DkShadow3D));
    EXPECT_EQ(pixel(selected, 7, 7), MJRGB(0x00, 0x56, 0xA3));
    EXPECT_EQ(pixel(hot, 0, 0), MJGetSysColour(MJSysColour::Highlight3D));
    EXPECT_EQ(pixel(hot, 7, 7), MJRGB(0xF2, 0x76, 0x00));
    m_dropDown.HidePopup();
    // Client size plus a dialog frame on each side; 254 is the height with all four special items.
    // The size is settled before the comparison with the reference picture.
    ASSERT_EQ(picture.GetSize(), MJDrawSize(160 + 2 * MJGetSystemMetric(MJSysMetric::CxDlgFrame),
                                            254 + 2 * MJGetSystemMetric(MJSysMetric::CxDlgFrame)));
    std::string why;
    // The reference directory comes from a macro set by the build. The reason for a mismatch is
    // collected in why and printed with the failure.
    EXPECT_TRUE(MJMatchesReference(
        picture, std::string(ONDREL_UI_REFERENCES) + "/MJUIColourDropDownPopup.png", &why))
        << why;
}
} // namespace
