// The edition's main frame: its start-up steps, furniture, routing and
// identity, in the headless window system.

#include "edition/HLXMainFrame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "basic-objects/shape/ZANShapeUIElementSource.h"
#include "edition/HLXOndrelUIElementSource.h"
#include "edition/HLXOptions.h"
#include "edition/NURSplashWnd.h"
#include "editor-basic/shell/ZANBasicOptions.h"
#include "editor-basic/shell/ZANBasicUIElementSource.h"
#include "editor-basic/shell/ZANBasicView.h"
#include "editor-core/base/ZANObjectInfo.h"
#include "editor-core/host/ZANComponentFactory.h"
#include "editor-core/host/ZANComponentManager.h"
#include "editor-core/host/ZANEditorApp.h"
#include "platform/gui/MJDialogService.h"
#include "platform/gui/MJWindowManager.h"
#include "platform/gui/testing/MJGuiTestSupport.h"
#include "platform/os/MJOSFileTypes.h"
#include "text/MJATextUIElementSource.h"
#include "ui/MJUIAcceleratorTable.h"
#include "ui/MJUIDockingStatusBar.h"
#include "ui/MJUIDockingToolbar.h"
#include "ui/MJUIElementCommand.h"
#include "ui/MJUIElementMenu.h"
#include "ui/MJUIEventNotification.h"
#include "ui/MJUIManager.h"
#include "ui/MJUIStandardCommands.h"
#include "ui/MJUIStandardElementSource.h"
#include "ui/testing/MJUITestSupport.h"

namespace
{
using Lines = std::vector<std::string>;
using Item = HLXMainFrame::Item;

// Starts an editor application with the edition's frame plugged in and checks its names, menus,
// toolbars, keys, pictures, About rows and command routing. HLXMainFrameTest installs a dialog
// script and makes an EditionApp; a test sets the app's flags before InitInstance, because
// LoadPlugIns reads them while the app starts. Word and Words shorten commands to a letter and a
// number, so a whole menu is compared as one string. For routing, a recording frame, view and
// targets write into one log, whose order is the result.
const MJOSGUID ms_shape_source = {
    0xEABACAE1, 0xBAFE, 0x458B, {0x8C, 0xD1, 0x2E, 0x94, 0x26, 0x23, 0x4D, 0x88}};

// An item as a short word: the source's letter and the id; "-" a separator.
std::string Word(const MJOSGUID& source, int id)
{
    // Must come before the search: a null GUID is in no row below and would come out as an unknown
    // source, "?0", instead of a separator.
    if (source.IsNull())
        return "-";
    // The rows hold references to the GUID constants and are searched in order. The shape source
    // with id 300 gives "H300".
    const struct
    {
        const MJOSGUID& guid;
        const char* letter;
    } letters[] = {
        {MJUIStandardElementSource::ms_guid, "S"}, {ZANBasicUIElementSource::ms_guid, "B"},
        {ZANFrameUIElementSource::ms_guid, "F"},   {ZANTimelineUIElementSource::ms_guid, "T"},
        {MJATextUIElementSource::ms_guid, "X"},    {ms_shape_source, "H"},
        {HLXOndrelUIElementSource::ms_guid, "O"}};
    for (const auto& entry : letters)
        if (entry.guid == source)
            return entry.letter + std::to_string(id);
    // An unknown source still yields a word, so the failing comparison shows where in the menu it
    // stands.
    return "?" + std::to_string(id);
}
// For the tables as written, before a menu is made of them. Item 1 of the standard source, a null
// source and shape item 300 give "S1 - H300"; the blank goes between words, with none at the ends.
std::string Words(const std::vector<Item>& items)
{
    std::string text;
    for (const Item& item : items)
        text += (text.empty() ? "" : " ") + Word(item.source, item.id);
    return text;
}
// Reads back the menu that was really built, in the same notation as the tables, so that an item
// dropped or moved on the way shows up.
std::string Words(const MJUIElementMenu& menu)
{
    std::string text;
    for (int i = 0; i < menu.GetTotalItems(); ++i)
    {
        // A separator is a position with no element, so null is an expected answer here and must
        // be tested before the element is used.
        const MJUIElement* element = menu.GetElement(i);
        text += (text.empty() ? "" : " ") +
                (element != nullptr ? Word(element->GetSourceGUID(), element->GetId()) : "-");
    }
    return text;
}
// The same reading for a toolbar, whose separators are null elements too.
std::string Words(const MJUIToolBar& bar)
{
    std::string text;
    for (int i = 0; i < bar.GetTotalUIElements(); ++i)
    {
        const MJUIElement* element = bar.GetUIElement(i);
        text += (text.empty() ? "" : " ") +
                (element != nullptr ? Word(element->GetSourceGUID(), element->GetId()) : "-");
    }
    return text;
}

// Object types round the one the edition takes away.
ZANObject* NoObject()
{
    return nullptr;
}
// Stands in front of the graduated fill, as ms_after stands behind it, so a removal that took a
// neighbour or changed the order would show. These objects are at file scope because the object
// manager is given their addresses, and more than one app uses them.
const ZANObjectInfo ms_before({0x7E570100u, 0, 0, {0, 0, 0, 0, 0, 0, 0, 1}}, &NoObject, "Before", 0,
                              0, 0);
// Carries the GUID that the frame publishes for the graduated fill, which the test later looks up
// and must not find.
const ZANObjectInfo ms_graduated_fill(HLXMainFrame::ms_graduated_fill_GUID, &NoObject,
                                      "Graduated Fill", 0, 0, 0);
const ZANObjectInfo ms_after({0x7E570100u, 0, 0, {0, 0, 0, 0, 0, 0, 0, 2}}, &NoObject, "After", 0,
                             0, 0);

// An action view that writes down what it is offered and takes it.
class RecordingActionView : public IZANActionView,
                            public MJUINotificationTarget,
                            public MJReferenceClass2
{
public:
    // Static because the factory calls Create without arguments, so the test has no other way to
    // hand the log in. Null means that nothing is written down.
    static inline Lines* ms_log = nullptr;
    // The window the view claims as its own. The test points it at a window it made, to decide
    // what counts as focus inside the action view.
    static inline MJWnd* ms_window = nullptr;

    static MJAutoInterface2<IMJUIComponent> Create()
    {
        return MJAutoInterface2<IMJUIComponent>(new RecordingActionView());
    }
    // The same value as the factory is registered with in LoadPlugIns; keep the two alike.
    const MJOSGUID& GetComponentGUID() const override { return m_GUID; }
    MJAutoInterface2<IMJUIComponentData> CreateData(int) override { return {}; }
    // Reports success without making a window, as GetWindow answers with the test's.
    bool CreateComponentWindow(const MJDrawRect&, MJWnd*, unsigned) override { return true; }
    MJWnd* GetWindow() override { return ms_window; }
    bool ProcessUINotification(MJUIEventNotification*) override
    {
        if (ms_log != nullptr)
            ms_log->push_back("action view");
        // Taking the notification ends the routing, so nothing behind the action view may appear
        // in the log.
        return true;
    }

private:
    MJOSGUID m_GUID = {0x7E570102u, 0, 0, {0, 0, 0, 0, 0, 0, 0, 1}};
};

// A target that writes down what it is offered and takes it or not.
class RecordingTarget : public MJUINotificationTarget
{
public:
    // The log is kept by reference and must outlive the target. The last argument fixes the
    // answer: true ends the routing here, false lets the command go on.
    RecordingTarget(Lines& log, std::string name, bool takes)
        : m_log(log), m_name(std::move(name)), m_takes(takes)
    {
    }
    bool ProcessUINotification(MJUIEventNotification* notification) override
    {
        // Only commands are logged, so other notifications the frame sends round do not disturb
        // the expected lines. The answer is the same for each type.
        if (notification->GetType() == MJUIEventNotification::EventCommand)
            m_log.push_back(m_name);
        return m_takes;
    }

private:
    Lines& m_log;
    std::string m_name;
    bool m_takes;
};

// The active document view, recording in front of its own map.
class RecordingView : public ZANBasicTabbedView
{
public:
    explicit RecordingView(ZANBasicMainFrame* frame) : ZANBasicTabbedView(frame) {}
    bool ProcessUINotification(MJUIEventNotification* notification) override
    {
        // The view is made while the app starts, before the test has set a log, and lives on after
        // the log is cleared, hence the null check.
        if (RecordingActionView::ms_log != nullptr &&
            notification->GetType() == MJUIEventNotification::EventCommand)
            RecordingActionView::ms_log->push_back("document view");
        // Takes everything without passing it to the base class, so no real editing command runs.
        return true;
    }
};

// Replaces just the document view. The routing under test is still HLXMainFrame's own.
class RecordingFrame : public HLXMainFrame
{
public:
    static MJAutoInterface2<IMJUIComponent> Create()
    {
        return MJAutoInterface2<IMJUIComponent>(new RecordingFrame());
    }
    void CreateBasicView(MJAutoPtr2<ZANBasicView>& view) override
    {
        view = MJAutoPtr2<ZANBasicView>(new RecordingView(this));
    }
};

// An editor whose plug-ins are the edition's frame and the two option sets,
// with or without the graduated fill among its object types.
class EditionApp : public ZANEditorApp
{
public:
    // Both flags are read in LoadPlugIns, so setting them after InitInstance changes nothing.
    bool m_graduatedFill = true;
    bool m_recording = false;

protected:
    // Registers the frame in one of two forms, then the option sets and object types that both
    // forms share. The frame's removal of the graduated fill is checked against the list as it
    // stands at the end of this method.
    void LoadPlugIns() override
    {
        MJAutoInterface2<ZANComponentManager> manager = GetComponentManager();
        if (m_recording)
        {
            // The recording frame goes in under the real frame's class GUID and the main frame
            // category, so the app picks it up as it would the real one.
            MJAutoInterface2<IMJUIComponentFactory> frame(new ZANComponentFactory(
                HLXMainFrame::ms_class_GUID, ZANComponentManager::ms_main_frame_GUID, "Routing",
                999, &RecordingFrame::Create));
            manager->RegisterComponent(frame);
            MJAutoInterface2<IMJUIComponentFactory> view(
                new ZANComponentFactory(MJOSGUID{0x7E570102u, 0, 0, {0, 0, 0, 0, 0, 0, 0, 1}},
                                        ZANComponentManager::ms_action_view_GUID, "Actions", 100,
                                        &RecordingActionView::Create));
            // The action view is registered only for the routing test, in the category the frame
            // takes its action view from.
            manager->RegisterComponent(view);
        }
        else
            HLXMainFrame::RegisterObjectType(manager);
        ZANBasicOptions::RegisterObjectType(manager);
        HLXOptions::RegisterObjectType(manager);
        // The shape commands' source, as the object plug-in hands it over.
        ZANShapeUIElementSource::Register();
        // The order Before, Graduated Fill, After is what makes the later check of the order mean
        // something.
        GetObjectManager().push_back(&ms_before);
        if (m_graduatedFill)
            GetObjectManager().push_back(&ms_graduated_fill);
        GetObjectManager().push_back(&ms_after);
        // Counted as the last step here, so a smaller list after start-up means that types were
        // taken away.
        m_typesRegistered = GetObjectManager().size();
    }

public:
    // The number of object types once the plug-ins have registered.
    std::size_t m_typesRegistered = 0;
};

class HLXMainFrameTest : public MJGuiTest
{
protected:
    // The script has to be in place before an app starts, because start-up shows a message box
    // about the missing player. The app is made but not started, which leaves a test room to set
    // flags.
    void SetUp() override
    {
        MJGuiTest::SetUp();
        m_script = std::make_unique<MJDialogScript>();
        MJDialogService::SetScript(m_script.get());
        m_app = std::make_unique<EditionApp>();
    }
    // Undoes SetUp backwards: the app goes while the script can still answer a dialog, and the
    // base class comes last.
    void TearDown() override
    {
        if (m_app)
            m_app->ExitInstance();
        m_app.reset();
        // The service holds a plain pointer to the script, so it is cleared before the script is
        // freed.
        MJDialogService::SetScript(nullptr);
        m_script.reset();
        MJGuiTest::TearDown();
    }

    // Use after InitInstance, when there is a main frame. A frame of another class makes the cast
    // throw, which fails the test.
    HLXMainFrame& Frame() { return dynamic_cast<HLXMainFrame&>(*m_app->GetMainFrame()); }

    // The names of the object types registered, in order.
    std::string ObjectTypes()
    {
        // Picks out the three test types by address, so types registered by others do not matter.
        // The result reads like "Before, After".
        std::string names;
        for (const ZANObjectInfo* info : m_app->GetObjectManager())
            if (info == &ms_before || info == &ms_graduated_fill || info == &ms_after)
                names += (names.empty() ? "" : ", ") +
                         std::string(static_cast<const char*>(info->GetRegisteredInfo().GetName()));
        return names;
    }

    std::unique_ptr<MJDialogScript> m_script;
    std::unique_ptr<EditionApp> m_app;
};

// Sends a standard command straight to the frame, as if it had been chosen in a menu. The answer
// is dropped, since the log tells who took it.
void Notify(HLXMainFrame& frame, int id)
{
    MJUITestElement element(MJUIStandardElementSource::ms_guid, id);
    MJUIEventNotification notification(&element, MJUIEventNotification::EventCommand);
    frame.ProcessUINotification(&notification);
}
} // namespace

// The frame's name, version, settings key, title and movie files.
TEST_F(HLXMainFrameTest, IdentitySettingsKeyAndFileType)
{
    ASSERT_TRUE(m_app->InitInstance());
    HLXMainFrame& frame = Frame();
    EXPECT_EQ(frame.GetComponentGUID(), HLXMainFrame::ms_class_GUID);
    EXPECT_EQ(frame.GetAppName(), MJString("Ondrel 2"));
    EXPECT_EQ(frame.GetAboutBoxAppName(), MJString("Ondrel 2"));
    EXPECT_EQ(frame.GetAppVersion(), 0x02000000u);
    EXPECT_EQ(frame.GetAppVersionString(), MJString("2.1"));
    // The title names the active movie, if any, before the program.
    const std::string title = frame.GetWindowText();
    // Whether a movie is open after start-up is left open here: with one, the title must end in
    // the program's name, and without one it must be that name alone.
    EXPECT_TRUE(frame.GetActiveFile() != nullptr ? title.ends_with(" - Ondrel 2")
                                                 : title == "Ondrel 2")
        << title;
    EXPECT_EQ(m_app->GetRegistryKey(), MJString("Brannock Fields"));
    EXPECT_EQ(m_app->GetAppName(), MJString("Ondrel 2"));
    // Made of "Software", the registry key and the program's name, joined by backslashes. The
    // colour dialog's key below has the same parts without "Software".
    EXPECT_EQ(frame.GetProfileKey(), MJString("Software\\Brannock Fields\\Ondrel 2"));
    EXPECT_EQ(HLXMainFrame::GetColourDialogKey(),
              MJString("Brannock Fields\\Ondrel 2\\ColourDialog"));

    EXPECT_EQ(frame.GetFileExtension(), MJString("hlx"));
    EXPECT_EQ(frame.GetLoadFileFilter(),
              MJString("Ondrel Files (*.hlx)|*.hlx|All Files (*.*)|*.*||"));
    EXPECT_EQ(frame.GetSaveFileFilter(), frame.GetLoadFileFilter());
    std::string value;
    // Two steps, as file types are registered: the extension leads to the document type's name,
    // and that name leads to the text shown to the user.
    ASSERT_TRUE(MJOSFileTypes::GetDefaultValue(".hlx", value));
    EXPECT_EQ(value, "Ondrel.Document");
    ASSERT_TRUE(MJOSFileTypes::GetDefaultValue("Ondrel.Document", value));
    EXPECT_EQ(value, "Ondrel Movie");
    // The missing player is reported under the frame's own title.
    ASSERT_EQ(m_script->GetMessageBoxes().size(), 1u);
    EXPECT_EQ(m_script->GetMessageBoxes()[0].caption, "Ondrel 2");
}

// The graduated fill goes from the object types, the others keep their
// order; without it nothing goes.
TEST_F(HLXMainFrameTest, TheGraduatedFillTypeIsTakenAway)
{
    ASSERT_TRUE(m_app->InitInstance());
    EXPECT_EQ(ObjectTypes(), "Before, After");
    // -1 is the answer for a GUID that is not in the list.
    EXPECT_EQ(m_app->GetObjectManager().FindGUID(HLXMainFrame::ms_graduated_fill_GUID), -1);
    // The first app must be shut down by hand, because TearDown only sees the one m_app holds at
    // the end. The new app is also constructed before the assignment frees the old one, so the two
    // exist together for a moment.
    m_app->ExitInstance();

    m_app = std::make_unique<EditionApp>();
    m_app->m_graduatedFill = false;
    ASSERT_TRUE(m_app->InitInstance());
    EXPECT_EQ(ObjectTypes(), "Before, After");
    // With no graduated fill to find, the list must be as long as when the plug-ins had
    // registered, so no other type went in its place.
    EXPECT_EQ(m_app->GetObjectManager().size(), m_app->m_typesRegistered);
}

// The menu bar's menus and the toolbars hold their tables' items, those of
// the text and shape commands left out; Format, all of whose commands are
// left out, is not made.
TEST_F(HLXMainFrameTest, MenusAndToolbarsHoldTheirTables)
{
    ASSERT_TRUE(m_app->InitInstance());
    HLXMainFrame& frame = Frame();
    ASSERT_NE(frame.GetEditionMenuBar(), nullptr);
    EXPECT_EQ(frame.GetEditionMenuBar()->GetAppearanceFlags(), 5u);
    const MJUIToolBar& bar = frame.GetEditionMenuBar()->GetToolBar();
    EXPECT_EQ(MJUIManager::GetMDIToolBar(), &bar);
    // One row for each menu in the bar's order: the menu's own word, its text and its items. The
    // Window menu is expected to end in a separator.
    const struct
    {
        std::string menu;
        const char* text;
        std::string items;
    } menus[] = {
        {"S15", "&File", "S1 S2 S3 - S4 S5 - S11 S12 - B1 B50 B51 B52 - S14 O8 - B30 S7"},
        {"S38", "&Edit", "S30 S31 - S33 S34 S35 S32 S37 B8 T24"},
        {"S120", "&Insert", "T11 T10 T12 T16 - T3 - B2 - X100 X101 - H300"},
        {"S150", "&Arrange", "S151 S156 S160 S184 - S165 S169 S173 S176 - S200 S220"},
        {"O50", "Effe&ct", "T3 - T37 T38 T31 T33 - T60 T72"},
        {"O51", "&Galleries", "O1 O2 O3 - O4 O5"},
        {"S70", "&Window", "S71 S72 - S73 S74 S75 -"},
        {"S59", "&Help", "S50 S51 S52 S53 - S55 - S58"},
    };
    // Must stop the test on a mismatch, since the loop runs to the bar's count and uses it to
    // index this table.
    ASSERT_EQ(bar.GetTotalUIElements(), static_cast<int>(std::size(menus)));
    for (int i = 0; i < bar.GetTotalUIElements(); ++i)
    {
        SCOPED_TRACE(menus[i].text);
        // Each entry of the menu bar has to be a menu; a plain command gives null here and ends
        // the test.
        const auto* menu = dynamic_cast<const MJUIElementMenu*>(bar.GetUIElement(i));
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(Word(menu->GetSourceGUID(), menu->GetId()), menus[i].menu);
        EXPECT_EQ(std::string(static_cast<const char*>(menu->GetElementMenuText())), menus[i].text);
        EXPECT_EQ(Words(*menu), menus[i].items);
    }
    // Exit answers X, the desktop's usual key, as in the basic editor.
    const auto* file = dynamic_cast<const MJUIElementMenu*>(bar.GetUIElement(0));
    // Exit is the last item of File, S7 in the row above. The cast needs no check, as the loop has
    // already proved that entry 0 is a menu.
    const MJUIElement* exit = file->GetElement(file->GetTotalItems() - 1);
    EXPECT_EQ(std::string(static_cast<const char*>(exit->GetElementMenuText())), "E&xit");

    ASSERT_NE(frame.GetEditionToolbar("Main"), nullptr);
    EXPECT_EQ(Words(frame.GetEditionToolbar("Main")->GetToolBar()),
              "S1 S2 S4 - S30 S31 - S33 S34 S35 S37 B8 - S11 S12 - B1 B50 B51 B52 - S230 F60 - "
              "T37");
    ASSERT_NE(frame.GetEditionToolbar("Tools"), nullptr);
    EXPECT_EQ(Words(frame.GetEditionToolbar("Tools")->GetToolBar()),
              "F50 H200 H201 H205 H22 H21 X100 X101 B100 - O41 O40");
    EXPECT_EQ(frame.GetEditionToolbar("Tools")->GetAppearanceFlags(), 1u);
    ASSERT_NE(frame.GetEditionToolbar("Format"), nullptr);
    EXPECT_EQ(Words(frame.GetEditionToolbar("Format")->GetToolBar()),
              "X6 X7 - X1 X2 X3 - X8 - X11 X12 X13 X14 - H60 H61 H63");
    // The cast brings both sides to one pointer type, so the same object is compared even if the
    // base part lies at another address.
    EXPECT_EQ(MJUIManager::GetStatusBar(),
              static_cast<MJUIStatusBar*>(frame.GetEditionStatusBar()));

    // The whole tables, as they stand once Import Vector File joins.
    EXPECT_EQ(Words(HLXMainFrame::GetMenuTables()[2].items),
              "T11 T10 T12 T16 - T3 - B2 - X100 X101 - H300");
    // The positions are those of the tables, not of the bars on screen: toolbar table 1 is Format
    // and table 2 is Tools, while menu table 2 is Insert. Each must equal what was read from the
    // built menu or bar above.
    EXPECT_EQ(Words(HLXMainFrame::GetToolbarTables()[1].items),
              "X6 X7 - X1 X2 X3 - X8 - X11 X12 X13 X14 - H60 H61 H63");
    EXPECT_EQ(Words(HLXMainFrame::GetToolbarTables()[2].items),
              "F50 H200 H201 H205 H22 H21 X100 X101 B100 - O41 O40");
}

// Every item of the tables is offered: none is left out any more.
TEST(HLXMainFrameItemsTest, NoItemIsLeftOut)
{
    // A null source makes this item a separator.
    const Item _{MJOSGUID(), 0};
    const Item s1{MJUIStandardElementSource::ms_guid, 1};
    const Item x1{ms_shape_source, 300};
    const Item h1{ms_shape_source, 29};
    EXPECT_FALSE(HLXMainFrame::IsItemLeftOut(ms_shape_source, 300));
    EXPECT_FALSE(HLXMainFrame::IsItemLeftOut(ms_shape_source, 29));
    EXPECT_EQ(Words(HLXMainFrame::ShownItems({s1, _, x1, h1})), "S1 - H300 H29");
    // Two separators in a row are shown as one.
    EXPECT_EQ(Words(HLXMainFrame::ShownItems({s1, _, _, x1})), "S1 - H300");
}

// The nineteen keys, in the table's order.
TEST_F(HLXMainFrameTest, TheKeyMappings)
{
    ASSERT_TRUE(m_app->InitInstance());
    ASSERT_EQ(HLXMainFrame::GetKeyMappings().size(), 19u);
    const MJUIAcceleratorTable* table = MJUIManager::GetAccelerationTable();
    // The manager must use the frame's own table, not an equal copy.
    ASSERT_EQ(table, &Frame().GetAcceleratorTable());
    std::vector<std::string> keys;
    for (int i = 0; i < table->GetTotalKeyMappings(); ++i)
    {
        const MJUIAcceleratorTable::KeyMapping* mapping = table->GetKeyMapping(i);
        // A mapping reads as command, key code and modifiers, such as "S33 88/2". A command may
        // have two keys, as S33, S34 and S35 do, and one key code may serve two commands: 46 is
        // S33 with modifiers 1 and S32 with 0.
        keys.push_back(Word(mapping->command->GetSourceGUID(), mapping->command->GetId()) + " " +
                       std::to_string(mapping->key) + "/" + std::to_string(mapping->modifiers));
    }
    EXPECT_EQ(keys,
              (std::vector<std::string>{"S1 78/2", "S2 79/2", "S4 83/2", "S11 13/2", "S30 90/2",
                                        "S31 89/2", "S33 88/2", "S33 46/1", "S34 67/2", "S34 45/2",
                                        "S35 86/2", "S35 45/1", "S37 68/2", "S32 46/0", "S71 9/2",
                                        "S72 9/3", "B50 115/0", "B51 116/0", "H31 77/3"}));
}

// The standard commands show the edition's pictures.
TEST_F(HLXMainFrameTest, TheStandardCommandsTakeTheEditionsPictures)
{
    ASSERT_TRUE(m_app->InitInstance());
    // A second standard source made on the spot, which does not carry the edition's pictures and
    // so serves for comparison.
    MJUIStandardElementSource plain;
    for (int id : {MJUIStandardCommand::FileNew, MJUIStandardCommand::EditUndo,
                   MJUIStandardCommand::HelpAbout})
    {
        SCOPED_TRACE(id);
        // This one comes from the manager, the way menus and toolbars get their commands.
        auto* edition = dynamic_cast<MJUIElementCommand*>(
            MJUIManager::GetManager()
                ->GetElementSource(MJUIStandardElementSource::ms_guid)
                ->GetElementById(id));
        auto* standard = dynamic_cast<MJUIElementCommand*>(plain.GetElementById(id));
        ASSERT_TRUE(edition != nullptr && standard != nullptr);
        MJAutoPtr2<MJBitmap> ours;
        MJAutoPtr2<MJBitmap> theirs;
        ASSERT_TRUE(edition->GetCommandBitmap(MJDrawSize(16, 15), ours));
        // The plain source's own strip, not the registered one's.
        ASSERT_TRUE(plain.GetCommandBitmap(standard->GetBitmapIndex(), MJDrawSize(16, 15), theirs));
        // One differing pixel among the 16 by 15 is enough. The loops cover exactly the size asked
        // for above.
        bool differ = false;
        for (int y = 0; y < 15; ++y)
            for (int x = 0; x < 16; ++x)
                differ = differ || ours->GetPixel(x, y) != theirs->GetPixel(x, y);
        EXPECT_TRUE(differ);
    }
}

// A command reaches the action view only while the focus is inside it (or in
// a window it owns); then the focused docking component; then the active
// document view, which is not asked twice.
TEST_F(HLXMainFrameTest, RoutingOrderWithTheFocus)
{
    // Set before InitInstance, or the real frame would be registered and nothing recorded.
    m_app->m_recording = true;
    ASSERT_TRUE(m_app->InitInstance());
    HLXMainFrame& frame = Frame();
    // Three windows for the focus: the action view's own, a child inside it, and a popup that lies
    // outside its area but is owned by it.
    MJGuiTestWnd actions("actions", nullptr);
    ASSERT_TRUE(actions.CreateEx(0, ClassName, "Actions", MJWS::OverlappedWindow | MJWS::Visible,
                                 MJDrawRect(10, 10, 200, 200), nullptr));
    MJGuiTestWnd inner("inner", nullptr);
    ASSERT_TRUE(inner.CreateEx(0, ClassName, "", MJWS::Child | MJWS::Visible,
                               MJDrawRect(0, 0, 50, 50), &actions));
    MJGuiTestWnd owned("owned", nullptr);
    ASSERT_TRUE(owned.CreateEx(0, ClassName, "Owned", MJWS::Popup | MJWS::Visible,
                               MJDrawRect(300, 10, 350, 60), &actions));
    Lines log;
    // Set after start-up, so notifications sent while the app was starting are not in the log.
    RecordingActionView::ms_log = &log;
    RecordingActionView::ms_window = &actions;
    ASSERT_TRUE(frame.GetActionView(true));

    RecordingTarget docking(log, "docking", true);
    RecordingTarget passing(log, "passing docking", false);
    // Each row gives the focus, the active docking target and who is expected to be asked, in
    // order. In the first row a willing docking target is active too, yet the action view comes
    // first; the passing target shows that a refusal leads on to the document view, asked once.
    const struct
    {
        // Null puts the focus in the active document view, outside the action view.
        MJWnd* focus;
        MJUINotificationTarget* docking;
        Lines expected;
    } cases[] = {
        {&inner, &docking, {"action view"}},
        {&owned, nullptr, {"action view"}},
        {nullptr, &docking, {"docking"}},
        {nullptr, &passing, {"passing docking", "document view"}},
        {nullptr, nullptr, {"document view"}},
    };
    for (const auto& row : cases)
    {
        log.clear();
        if (row.focus != nullptr)
            row.focus->SetFocus();
        else
            frame.GetActiveView()->SetFocus();
        if (row.docking != nullptr)
            frame.SetChildTargetState(row.docking, MJUINotificationTarget::TargetActive);
        Notify(frame, MJUIStandardCommand::EditDelete);
        EXPECT_EQ(log, row.expected) << row.expected.front();
        // Takes the target out of the frame again, so the next row starts without it and the frame
        // keeps no pointer to a local of this test.
        if (row.docking != nullptr)
            frame.SetChildTargetState(row.docking, MJUINotificationTarget::TargetDestroyed);
    }
    // The window and the log are locals, while the app lives on until TearDown, so the static
    // pointers must not be left on them.
    RecordingActionView::ms_window = nullptr;
    RecordingActionView::ms_log = nullptr;
}

// The About box's rows, the player's version written as the desktop's
// players write theirs.
TEST_F(HLXMainFrameTest, TheAboutBoxRows)
{
    // Zero means that there is no player. In the other rows the first number comes from bits 16 to
    // 23 and the third from the lowest byte: 0x0007000E gives 7 and 14. The last row has 0x7F and
    // 0x01 in the remaining bytes, and neither may reach the text.
    const struct
    {
        int version;
        const char* text;
    } versions[] = {{0, "Not installed"},
                    {0x00060000, "6,0,0,0"},
                    {0x0007000E, "7,0,14,0"},
                    {0x7F0A0103, "10,0,3,0"}};
    for (const auto& row : versions)
        EXPECT_EQ(HLXMainFrame::FormatPlayerVersion(row.version), MJString(row.text));

    ASSERT_TRUE(m_app->InitInstance());
    std::vector<std::string> rows;
    // A row is written as label, value and style. The build date changes from build to build, so a
    // fixed word takes its place and just its presence and position are checked.
    for (const HLXMainFrame::AboutRow& row : Frame().GetAboutRows())
        rows.push_back(std::string(static_cast<const char*>(row.label)) + "|" +
                       (row.label == MJString("Build Date")
                            ? "date"
                            : std::string(static_cast<const char*>(row.value))) +
                       "|" + std::to_string(row.style));
    // The heading has style 1 and no value, and the list closes with an empty row, "||0".
    EXPECT_EQ(rows, (std::vector<std::string>{"Ondrel 2||1", "Version|2.1|0", "Build Date|date|0",
                                              "Build Type|Release|0",
                                              "Flash Player Version|Not installed|0", "||0"}));
}

// The splash never covers a message of start-up: the missing player's box
// and a movie that cannot be opened each come after it has gone.
TEST_F(HLXMainFrameTest, TheSplashGoesBeforeAStartUpMessage)
{
    std::vector<bool> splashUp;
    // Set before InitInstance so that the start-up message is seen too. It notes, at the moment a
    // box appears, whether the splash still exists.
    m_script->SetOnMessageBoxShown([&](MJWnd&)
                                   { splashUp.push_back(NURSplashWnd::GetSplash() != nullptr); });
    ASSERT_TRUE(m_app->InitInstance());
    NURSplashWnd::EnableSplash(true);
    NURSplashWnd::ShowSplash(&Frame(), "2.1");
    // Without a splash on screen the second false would prove nothing, so the test stops here if
    // there is none.
    ASSERT_NE(nullptr, NURSplashWnd::GetSplash());
    // The folder does not exist, so the load has to fail and bring up the second message.
    Frame().LoadFile((std::filesystem::temp_directory_path() / "no-such-folder/none.hlx").c_str());
    // The length counts as well: exactly two boxes appeared, the missing player's and this one's.
    EXPECT_EQ((std::vector<bool>{false, false}), splashUp);
    // The switch belongs to the class and not to the app, so it is put back for the tests that
    // follow.
    NURSplashWnd::EnableSplash(false);
}
