// The plug-in's entry, its components and its three command tables with
// their pictures.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/MJControlDraw.h"
#include "editor-basic/shell/ZANActionView.h"
#include "editor-basic/shell/ZANBasicCommandBitmaps.h"
#include "editor-basic/shell/ZANBasicMainFrame.h"
#include "editor-basic/shell/ZANBasicModule.h"
#include "editor-basic/shell/ZANBasicUIElementSource.h"
#include "editor-basic/shell/ZANBasicView.h"
#include "editor-core/host/ZANComponentFactory.h"
#include "editor-core/host/ZANComponentManager.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/host/tests/ZANComponentTestSupport.h"
#include "platform/draw/MJDC.h"
#include "platform/draw/MJDrawResources.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJWindowManager.h"
#include "platform/gui/testing/MJGuiTestSupport.h"
#include "platform/gui/testing/MJGuiTestTools.h"
#include "ui/MJUIColourDropDown.h"
#include "ui/MJUIElementCommand.h"
#include "ui/MJUIElementMenu.h"
#include "ui/MJUIEventNotification.h"
#include "ui/MJUIStandardCommands.h"
#include "ui/MJUIStandardElementSource.h"
#include "ui/testing/MJUITestSupport.h"

// Checks what the plug-in gives its host, from registration down to the pixels of the command
// pictures. The registration tests call the entry point first, then look factories up by category
// in the component manager and build views from them. The other tests need no registration: they
// create the element sources, a document view or the bitmap strips directly. The parts meet in two
// keys. An element's source GUID and id decide which handler an event reaches, and its bitmap
// index picks a picture from a strip. Most expectations are tables walked by one loop, so a new
// command is covered by adding a row.
extern "C" void ZANRegister();
extern "C" void ZANUnregister();

namespace
{
// Turns the text into a std::string so that comparisons go by content and a failure prints both
// texts.
std::string Text(const MJString& text)
{
    return static_cast<const char*>(text);
}

// A fixture plug-in's main frame and action view, of the edition's priority.
MJAutoInterface2<IMJUIComponent> NoComponent()
{
    return {};
}
// The two class GUIDs must differ from each other, since a registration under a GUID already taken
// is ignored.
const MJOSGUID ms_fixture_frame = {0x7E570048u, 0, 0, {0, 0, 0, 0, 0, 0, 0, 1}};
const MJOSGUID ms_fixture_action_view = {0x7E570048u, 0, 0, {0, 0, 0, 0, 0, 0, 0, 2}};

using ZANEditorBasicRegisterTest = ZANComponentRegistrationTest;
} // namespace

TEST_F(ZANEditorBasicRegisterTest, SevenFactoriesInTheirOrder)
{
    // Counted first so that the checks concern what the call adds, whatever the manager already
    // holds.
    const int before = Manager()->GetTotalComponents();
    ZANRegister();
    // A row gives the class GUID, the name, the category and the priority. The action view stands
    // at 300, the other six at 100.
    ExpectFactories(before,
                    {
                        {"8D20300A-793E-4FD8-99C5-DF5AF109DD7A", "Basic Action View",
                         ZANComponentManager::ms_action_view_GUID, 300},
                        {"61BC5B3D-173C-4148-96FF-C731A64EB541", "Basic Frame View",
                         ZANComponentManager::ms_frame_view_GUID, 100},
                        {"5F162C34-D69E-4A97-879E-BBEF64BA72E2", "Basic Main Frame",
                         ZANComponentManager::ms_main_frame_GUID, 100},
                        {"F3509998-74C3-4035-A364-913B2A2130C1", "Basic Options",
                         ZANComponentManager::ms_options_GUID, 100},
                        {"6E1CFEE5-A52B-41FC-BB2D-AE1FFE39C0B3", "Basic Object View",
                         ZANComponentManager::ms_object_view_GUID, 100},
                        {"CC0E579C-E34F-4D17-8333-D058B2F12B4D", "Basic Timeline View",
                         ZANComponentManager::ms_timeline_view_GUID, 100},
                        {"C47FA5B0-A00D-45F6-A38D-A6D93B735EB9", "Basic Timeline Frame View",
                         ZANComponentManager::ms_timeline_frame_view_GUID, 100},
                    });

    // A second registration changes nothing: the class GUIDs are taken.
    ZANRegister();
    EXPECT_EQ(Manager()->GetTotalComponents(), before + 7);
    // Nothing to free, as often as the host asks.
    ZANUnregister();
    ZANUnregister();
}

TEST_F(ZANEditorBasicRegisterTest, TheEditionsPriorityWinsOverTheBasicComponents)
{
    ZANRegister();
    // Asks for the winner afresh on each call, so the same lambda serves before and after the
    // fixtures are registered.
    auto chosen = [&](const MJOSGUID& category)
    { return Text(Manager()->GetHightestPriorityComponentsOfType(category)->GetName()); };
    EXPECT_EQ(chosen(ZANComponentManager::ms_main_frame_GUID), "Basic Main Frame");
    EXPECT_EQ(chosen(ZANComponentManager::ms_action_view_GUID), "Basic Action View");

    // At 999 the fixtures beat the main frame's 100 and the action view's 300. The frame view gets
    // no rival and must stay the basic one, which shows that priorities count within a category.
    for (const auto& [guid, category] :
         {std::pair{ms_fixture_frame, ZANComponentManager::ms_main_frame_GUID},
          std::pair{ms_fixture_action_view, ZANComponentManager::ms_action_view_GUID}})
    {
        MJAutoInterface2<IMJUIComponentFactory> factory(
            new ZANComponentFactory(guid, category, "Fixture", 999, &NoComponent));
        Manager()->RegisterComponent(factory);
    }
    EXPECT_EQ(chosen(ZANComponentManager::ms_main_frame_GUID), "Fixture");
    EXPECT_EQ(chosen(ZANComponentManager::ms_action_view_GUID), "Fixture");
    EXPECT_EQ(chosen(ZANComponentManager::ms_frame_view_GUID), "Basic Frame View");
}

// Each view made through its category makes a child window with the id it
// was given; the views not built yet show that they have nothing to show.
TEST_F(ZANEditorBasicRegisterTest, EveryViewMakesItsWindow)
{
    ZANRegister();
    MJAutoInterface2<ZANComponentManager> manager = Manager();
    // The action view is a window of its own (its test checks it).
    std::vector<MJAutoInterface2<IMJUIWindowedComponent>> views = {
        manager->CreateFrameView(), manager->CreateObjectView(), manager->CreateTimelineView(),
        manager->CreateTimelineFrameView()};
    // Every view shows content of its own now: none is the empty stand-in.
    const std::vector<bool> emptyStandIn = {false, false, false, false};
    MJGuiTestWnd parent("parent", nullptr);
    ASSERT_TRUE(parent.CreateEx(0, ClassName, "", MJWS::Popup | MJWS::Visible,
                                MJDrawRect(0, 0, 200, 100), nullptr));
    // Counts up with the views, so the children of the one parent have the ids 10 to 13 and id -
    // 10 is the position in the list.
    unsigned id = 10;
    for (MJAutoInterface2<IMJUIWindowedComponent>& view : views)
    {
        // Checked before the trace below, which already calls through the pointer.
        ASSERT_TRUE(view);
        SCOPED_TRACE(view->GetComponentGUID().ToString());
        ASSERT_TRUE(view->CreateComponentWindow(MJDrawRect(10, 10, 60, 40), &parent, id));
        MJWnd* window = view->GetWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->GetParent(), &parent);
        EXPECT_EQ(window->GetDlgCtrlID(), id);
        // Makes the window paint now, while the trace still names the view, and not at some later
        // point.
        window->UpdateWindow();
        if (emptyStandIn[id - 10])
        {
            MJBitmap picture = MJWindowManager::CaptureWindow(*window);
            EXPECT_EQ(picture.GetPixel(25, 15), MJRGB(255, 128, 128));
        }
        ++id;
    }
    // Without a parent no window is made.
    EXPECT_FALSE(manager->CreateObjectView()->CreateComponentWindow(MJDrawRect(), nullptr, 1));
    // Locals are destroyed in reverse order, so without this the parent, declared later, would go
    // before the views whose windows are its children.
    views.clear();
    parent.DestroyWindow();
}

namespace
{
// Holds a function that makes the source rather than a source, so the table can be built before
// any test runs and the test gets a fresh object. The element count includes drop-downs and menus.
struct SourceCase
{
    const char* name;
    std::function<std::unique_ptr<MJUIElementSource>()> make;
    const char* guid;
    int elements;
};

// The 41 timeline elements are 37 commands and four menus, as the test of the menus checks in
// detail.
const SourceCase ms_sources[] = {
    {"Basic", [] { return std::make_unique<ZANBasicUIElementSource>(); },
     "1B87964E-F747-4AB7-8F9B-C3964FC5150E", 16},
    {"Frame", [] { return std::make_unique<ZANFrameUIElementSource>(); },
     "6F63062F-DA01-4C05-91B9-12D93E6CB27C", 14},
    {"Timeline", [] { return std::make_unique<ZANTimelineUIElementSource>(); },
     "80B7585B-9DDB-4FB5-8E14-248930AF88BE", 41},
};
} // namespace

TEST(ZANBasicElementSourcesTest, SizesAndIdentities)
{
    for (const SourceCase& source : ms_sources)
    {
        SCOPED_TRACE(source.name);
        std::unique_ptr<MJUIElementSource> made = source.make();
        EXPECT_EQ(made->GetGUID().ToString(), source.guid);
        EXPECT_EQ(made->GetTotalElements(), source.elements);
        // Events are matched by source GUID and id together, so an element with a foreign GUID
        // would not reach its handler.
        for (int i = 0; i < made->GetTotalElements(); ++i)
            EXPECT_EQ(made->GetElement(i)->GetSourceGUID(), made->GetGUID());
    }
}

// Texts word for word, the slips users know included; the name is the
// label, the description the part after the line feed or the label, and the
// tool tip the label without a final "...".
TEST(ZANBasicElementSourcesTest, TextsCategoriesAndPictures)
{
    // Declared ahead of the table because its rows hold references to these objects.
    ZANBasicUIElementSource basic;
    ZANFrameUIElementSource frame;
    ZANTimelineUIElementSource timeline;
    // Ids are unique within a source but not across sources: 1 is "Movie Properties" in the basic
    // source and an insert command in the timeline source. A bitmap index of -1 stands for no
    // picture, while 0 is a real one. The "%s" is still in the text at this stage.
    const struct
    {
        const MJUIElementSource& source;
        int id;
        const char* category;
        const char* name;
        const char* description;
        const char* toolTip;
        int bitmap;
    } cases[] = {
        {basic, 1, "Edit", "Movie Properties", "Movie Properties", "Movie Properties", 0},
        {basic, 2, "Edit", "Insert Scene", "Insert a new scene into the movie", "Insert Scene", -1},
        {basic, 4, "Edit", "Cut", "Cuts the current scene and moves it to the clipboard", "Cut", 4},
        {basic, 8, "Edit", "Clone",
         "Duplicate the selected items without copying the object definitions", "Clone", 10},
        {basic, 30, "File", "Options...", "Display and edit program options options", "Options",
         11},
        {basic, 52, "Edit", "Run Last Published", "Run the last movie published",
         "Run Last Published", 9},
        {basic, 101, "Edit", "Graduated Fill Tool", "Graduated Fill Tool", "Graduated Fill Tool",
         2},
        {frame, 50, "Wysiwyg", "Selection Tool", "Selection Tool", "Selection Tool", 0},
        {frame, 61, "Wysiwyg", "Grid Settings...", "Grid Settings...", "Grid Settings", -1},
        {frame, 66, "Wysiwyg", "Show Transform Handles",
         "Show handles for resizing, rotating, skewing and stretching the object.",
         "Show Transform Handles", 6},
        {timeline, 3, "Timeline", "Object Actions...",
         "Add actions to the object or edit edit existing actions", "Object Actions", 11},
        {timeline, 13, "Timeline", "Change Definition",
         "Change the selected object to use the definition '%s'", "Change Definition", -1},
        {timeline, 1, "Timeline", "Insert a new object based on the definition '%s'",
         "Insert a new object based on the definition '%s'",
         "Insert a new object based on the definition '%s'", -1},
        {timeline, 33, "Timeline", "Insert Hide Frame",
         "Insert a hide frame for the selected objects at the selected frame", "Insert Hide Frame",
         12},
        {timeline, 72, "Timeline", "Delete Frames", "Delete the selected frames", "Delete Frames",
         8},
        {timeline, 102, "Timeline", "Edit Sound Track", "Edit Sound Track", "Edit Sound Track", -1},
    };
    for (const auto& expected : cases)
    {
        SCOPED_TRACE(std::string(expected.name) + " " + std::to_string(expected.id));
        // Null both for an unknown id and for an element that is not a command, so the check that
        // follows catches either before the pointer is used.
        const auto* command =
            dynamic_cast<const MJUIElementCommand*>(expected.source.GetElementById(expected.id));
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(Text(command->GetElementCategory()), expected.category);
        EXPECT_EQ(Text(command->GetElementName()), expected.name);
        // The menu text keeps the final dots that the tool tip drops: "Grid Settings..." in the
        // menu, "Grid Settings" as the tip. That command has no separate description, so its
        // description keeps the dots as well.
        EXPECT_EQ(Text(command->GetElementMenuText()), expected.name);
        EXPECT_EQ(Text(command->GetElementDescriptionText()), expected.description);
        EXPECT_EQ(Text(command->GetElementToolTip()), expected.toolTip);
        EXPECT_EQ(command->GetBitmapIndex(), expected.bitmap);
        // A command with a picture has it in the strip's size.
        MJAutoPtr2<MJBitmap> picture;
        // The call must succeed exactly when the index is 0 or more. An index of -1 has to report
        // failure, not deliver some other picture.
        EXPECT_EQ(expected.source.GetCommandBitmap(expected.bitmap, MJDrawSize(16, 15), picture),
                  expected.bitmap >= 0);
    }
}

TEST(ZANBasicElementSourcesTest, TheDropDownAndTheMenus)
{
    ZANBasicUIElementSource basic;
    const auto* colour = dynamic_cast<const MJUIColourDropDown*>(basic.GetElementById(201));
    ASSERT_NE(colour, nullptr);
    // Custom... and Colour Picker, never "None".
    EXPECT_EQ(colour->GetSpecialItems(), 6u);
    EXPECT_EQ(Text(colour->GetElementName()), "Background Colour");
    EXPECT_EQ(Text(colour->GetElementDescriptionText()),
              "Set the colour to edit object definitions against");
    // The last element, after the table.
    EXPECT_EQ(basic.GetElement(basic.GetTotalElements() - 1), colour);

    ZANTimelineUIElementSource timeline;
    // The first three menus start disabled and without items. "Paste Custom" is enabled and has
    // its four items from the beginning.
    const struct
    {
        int id;
        const char* name;
        bool enabled;
        std::vector<int> items;
    } menus[] = {
        {10, "New Object Copy", false, {}},
        {11, "New Object", false, {}},
        {12, "Change Definition", false, {}},
        {24, "Paste Custom", true, {20, 21, 22, 23}},
    };
    for (const auto& expected : menus)
    {
        SCOPED_TRACE(expected.name);
        const auto* menu =
            dynamic_cast<const MJUIElementMenu*>(timeline.GetElementById(expected.id));
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(Text(menu->GetElementName()), expected.name);
        EXPECT_EQ(menu->GetDefaultEnable(), expected.enabled);
        // Collected into a vector so that one comparison covers the number of items, their ids and
        // their order.
        std::vector<int> items;
        for (int i = 0; i < menu->GetTotalItems(); ++i)
            items.push_back(menu->GetElement(i)->GetId());
        EXPECT_EQ(items, expected.items);
    }
    // The four menus follow the 37 commands.
    for (int i = 0; i < 37; ++i)
        EXPECT_NE(dynamic_cast<const MJUIElementCommand*>(timeline.GetElement(i)), nullptr) << i;
}

// The document view's event map: the first entry whose id, source and kind
// all match handles the notification; another source or kind finds none.
TEST(ZANBasicElementSourcesTest, TheEventMapMatchesIdSourceAndKind)
{
    // The view is made with a null argument, and the two update events that match must still be
    // answered.
    ZANBasicView view(nullptr);
    MJUIRecordingContainer container;
    // The rows that must fail differ from a matching row in one field: the source in the second
    // and the last, the kind in the third. A map that ignored that field would report them as
    // handled.
    const struct
    {
        MJOSGUID source;
        int id;
        MJUIEventNotification::EventType kind;
        bool handled;
    } cases[] = {
        {ZANBasicUIElementSource::ms_guid, ZANBasicUIElementSource::InsertSceneId,
         MJUIEventNotification::EventUpdate, true},
        {ZANFrameUIElementSource::ms_guid, ZANBasicUIElementSource::InsertSceneId,
         MJUIEventNotification::EventUpdate, false},
        {ZANBasicUIElementSource::ms_guid, ZANBasicUIElementSource::InsertSceneId,
         MJUIEventNotification::EventSelect, false},
        {MJUIStandardElementSource::ms_guid, MJUIStandardCommand::EditUndo,
         MJUIEventNotification::EventUpdate, true},
        {ZANBasicUIElementSource::ms_guid, MJUIStandardCommand::EditUndo,
         MJUIEventNotification::EventUpdate, false},
    };
    for (const auto& expected : cases)
    {
        MJUITestElement element(expected.source, expected.id);
        element.SetContainer(&container);
        MJUIEventNotification notification(&element, expected.kind);
        EXPECT_EQ(view.ProcessUINotification(&notification), expected.handled)
            << expected.source.ToString() << " " << expected.id << " " << expected.kind;
        // The element lasts for one pass of the loop while the container serves them all, so the
        // two are parted before the element goes.
        element.SetContainer(nullptr);
    }
    // Just the two handled events leave a trace. Insert Scene, id 2, is enabled; Undo, id 30, is
    // disabled and gets its text with the shortcut after a tab. The three rejected ones must not
    // have touched their element.
    EXPECT_EQ(container.m_log, (std::vector<std::string>{"Enable 2 1", "Enable 30 0",
                                                         "Text 30 Can't Undo\tCtrl+Z"}));
}

namespace
{
// The count ties in with the bitmap indexes of the commands, which start at 0: a strip of 7 serves
// 0 to 6, and 6 is the index "Show Transform Handles" uses.
struct Strip
{
    unsigned id;
    int count;
    const char* subject;
};
const Strip ms_strips[] = {{ZANBasicBitmapFrame, 7, "Frame"},
                           {ZANBasicBitmapBasic, 12, "Basic"},
                           {ZANBasicBitmapTimeline, 13, "Timeline"}};
} // namespace

TEST(ZANBasicCommandBitmapsTest, OneDistinctPicturePerCommandOnMagenta)
{
    const MJOSModule& module = ZANGetBasicModule();
    // Kept across the strips, so a picture is also compared with those of the strips before it.
    // With 7 + 12 + 13 = 32 pictures that makes 496 pairs.
    std::vector<MJBitmap> pictures;
    for (const Strip& strip : ms_strips)
    {
        MJBitmap bitmap = MJLoadBitmapResource(module, strip.id);
        // A strip of 7 must be 112 by 15. The test stops here on a wrong size, because the cuts
        // below would no longer fall on picture borders.
        ASSERT_EQ(bitmap.GetSize(), MJDrawSize(16 * strip.count, 15)) << strip.subject;
        for (int i = 0; i < strip.count; ++i)
        {
            SCOPED_TRACE(std::string(strip.subject) + " " + std::to_string(i));
            // The right and bottom edges are exclusive: picture 2 covers x from 32 to 47.
            MJBitmap picture = bitmap.Copy({i * 16, 0, i * 16 + 16, 15});
            int magenta = 0;
            int edgeMagenta = 0;
            for (int y = 0; y < 15; ++y)
                for (int x = 0; x < 16; ++x)
                    if (picture.GetPixel(x, y) == MJMaskColour)
                    {
                        ++magenta;
                        // The condition adds 0 or 1, so a corner pixel, which lies on two edges,
                        // still counts once.
                        edgeMagenta += x == 0 || y == 0 || x == 15 || y == 14;
                    }
            EXPECT_GT(edgeMagenta, 0) << "the background is transparent";
            // Of the 240 pixels at least 17 must be something other than the mask colour.
            EXPECT_GT(16 * 15 - magenta, 16) << "more than a few dots";
            for (std::size_t j = 0; j < pictures.size(); ++j)
            {
                // The flag is part of both loop conditions, so the comparison ends at the first
                // pixel that differs.
                bool same = true;
                for (int y = 0; y < 15 && same; ++y)
                    for (int x = 0; x < 16 && same; ++x)
                        same = picture.GetPixel(x, y) == pictures[j].GetPixel(x, y);
                EXPECT_FALSE(same) << "the same as picture " << j;
            }
            // Added after the comparisons, or the picture would be found equal to itself. It is
            // moved, so it must not be used after this line.
            pictures.push_back(std::move(picture));
        }
    }
}

// The three strips as a toolbar shows them, four times as large, for people
// to look at: docs/pictures/basic-command-strips.png.
TEST(ZANBasicCommandBitmapsTest, StripsAsAPicture)
{
    const MJOSModule& module = ZANGetBasicModule();
    // At this scale a cell is 72 by 76 and a picture in it 64 by 60. The picture has 4 pixels free
    // on either side, and the 16 above it hold the label. With 13 columns, the length of the
    // longest strip, and three rows, the sheet is 936 by 228.
    const int scale = 4;
    const int cellWidth = 16 * scale + 8;
    const int cellHeight = 15 * scale + 16;
    const int columns = 13;
    MJBitmap sheet(columns * cellWidth, static_cast<int>(std::size(ms_strips)) * cellHeight);
    sheet.Fill(MJGetSysColour(MJSysColour::BtnFace));
    MJDC dc(sheet);
    dc.SelectFont(MJFont::DefaultGui());
    dc.SetBkMode(MJBkMode::Transparent);
    int row = 0;
    for (const Strip& strip : ms_strips)
    {
        MJImageList images;
        // The mask colour makes the magenta pixels transparent, so the button face shows through
        // as it would on a toolbar.
        ASSERT_TRUE(MJControlDraw2::CreateImageList(images, module, strip.id, 16, MJMaskColour));
        ASSERT_EQ(images.GetImageCount(), strip.count);
        for (int i = 0; i < strip.count; ++i)
        {
            const int x = i * cellWidth + 4;
            const int y = row * cellHeight + 2;
            // The label is the strip's id and the picture's index, the two numbers needed to find
            // a picture seen on the sheet.
            dc.TextOut(x, y, std::to_string(strip.id) + ":" + std::to_string(i));
            // The picture is first drawn at its own size over the face colour, then enlarged as a
            // finished image. A new cell for each picture leaves nothing behind from the one
            // before.
            MJBitmap cell(16, 15);
            cell.Fill(MJGetSysColour(MJSysColour::BtnFace));
            MJDC cellDC(cell);
            images.Draw(cellDC, i, {0, 0}, MJImageDraw::Normal);
            // Turns a source pixel into a block of 4 by 4. It starts 14 below the label's top and
            // ends exactly at the bottom of the cell.
            dc.StretchBlt(x, y + 14, 16 * scale, 15 * scale, &cellDC, 0, 0, 16, 15,
                          MJBltRop::SrcCopy);
        }
        ++row;
    }
    std::string why;
    // The macro has to expand to a string literal, since it is joined to the file name at compile
    // time. On a mismatch the reason comes back in the string and is printed with the failure.
    EXPECT_TRUE(MJMatchesReference(sheet, ONDREL_BASIC_PICTURES "/basic-command-strips.png", &why))
        << why;
}
