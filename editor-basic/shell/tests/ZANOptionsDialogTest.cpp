// The Options dialog as the frame's Options command opens it, over an option
// set of the test's own: the tree of pages, the dialog's size, the page
// shown, and what OK, Reset Page, Load Options and Save Options do to the
// set and to the open files.

#include "editor-basic/shell/ZANOptionsDialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MJUTIL/MJReferenceClass.h"
#include "basic/MJNamedTreeStorage.h"
#include "editor-basic/shell/ZANBasicUIElementSource.h"
#include "editor-basic/shell/tests/ZANBasicViewTestSupport.h"
#include "editor-core/model/tests/ZANHintRecorder.h"
#include "platform/gui/MJInput.h"
#include "ui/MJUIStandardCommands.h"
#include "ui/MJUIStandardElementSource.h"

namespace
{
using D = ZANOptionsDialog;

// What one TestPage reports about itself. The name is a path, and both "/" and "\" are used as
// separators, as in "Zed/Late" and "Group\Member".
struct PageSpec
{
    std::string name;
    int order;
    // The width alone decides whether there is a window; the height is just passed on to it.
    int width, height; // 0: no window
};

// An option set of one number, with the pages the test gives it.
class TestOptions : public ZANOptions, public MJReferenceClass2
{
public:
    static inline const MJOSGUID ms_class_GUID = {
        0x7E570054u, 0x1, 0x2, {0x3, 0x4, 0x5, 0x6, 0x7, 0x8, 0x9, 0xA}};
    // Static because Create takes no arguments. The list must be filled before the dialog asks for
    // the number of pages.
    static inline std::vector<PageSpec> ms_pages;
    // The instance built last, which is how the tests reach the set the application created. Any
    // destructor clears it, so it is reliable only while one instance exists at a time.
    static inline TestOptions* ms_live = nullptr;

    static MJAutoInterface2<IMJUIComponent> Create()
    {
        return MJAutoInterface2<IMJUIComponent>(new TestOptions());
    }
    TestOptions() { ms_live = this; }
    ~TestOptions() override { ms_live = nullptr; }

    const MJOSGUID& GetComponentGUID() const override { return ms_class_GUID; }
    int GetTotalEditControls() override { return static_cast<int>(ms_pages.size()); }
    // Defined further down, because it needs the complete TestPage.
    void CreateEditControl(int index, MJAutoPtr2<ZANOptionsEditControl>& page) override;
    // Reads the same key that WriteOptions writes, which is what lets a saved file bring the
    // number back.
    void ReadOptions(MJNamedTreeStorage& storage) override { storage.ReadInt("Value", m_value, 0); }
    void WriteOptions(MJNamedTreeStorage& storage) override { storage.WriteInt("Value", m_value); }
    void ResetOptions() override { m_value = 0; }

    int m_value = 0;
};

// A page without real controls: m_shown stands for what the user sees and edits. It starts as a
// copy of the set's number, UpdateOptions pushes it into the set, UpdateControls pulls it out
// again, and ResetControls changes the copy alone. All pages of a set write the same m_value, so
// the page applied last wins; the tests therefore give every page the same value before applying.
class TestPage : public ZANOptionsEditControl
{
public:
    // The set is held by reference and must outlive the page. The spec is the page's own copy, so
    // later changes to ms_pages don't reach it.
    TestPage(TestOptions& options, PageSpec spec) : m_options(options), m_spec(std::move(spec))
    {
        m_shown = options.m_value;
    }
    MJString GetEditControlName() const override { return m_spec.name.c_str(); }
    void GetEditControlBitmap(MJBitmap&) const override {}
    int GetEditControlOrder() const override { return m_spec.order; }
    bool CreateEditControlWindow(MJWnd* parent) override
    {
        // m_window stays null here, so GetEditControlWindow returns null as well. "Group" is the
        // page that takes this path.
        if (m_spec.width == 0)
            return false;
        m_window = std::make_unique<MJWnd>();
        return m_window->CreateEx(0, "MJGuiTest", m_spec.name.c_str(), MJWS::Child | MJWS::Visible,
                                  MJDrawRect(0, 0, m_spec.width, m_spec.height), parent);
    }
    // The page keeps ownership of the window; the caller gets a borrowed pointer.
    MJWnd* GetEditControlWindow() override { return m_window ? m_window.get() : nullptr; }
    // Adds nothing to the hint list, so what the open files are told doesn't depend on this page.
    void UpdateOptions(MJEditor::MJUpdateHintList&) override
    {
        m_options.m_value = m_shown;
        ++m_applied;
    }
    void UpdateControls() override
    {
        m_shown = m_options.m_value;
        ++m_refreshed;
    }
    // The same default as TestOptions::ResetOptions, but the set keeps its number until
    // UpdateOptions runs.
    void ResetControls() override { m_shown = 0; }

    TestOptions& m_options;
    PageSpec m_spec;
    std::unique_ptr<MJWnd> m_window;
    int m_shown = 0;
    int m_applied = 0;
    // Counts UpdateControls calls. The first copy, made in the constructor, is not counted, so 1
    // means one refresh after the page was built.
    int m_refreshed = 0;
};

// Makes a new page on each call. The index is not checked and must be below
// GetTotalEditControls().
void TestOptions::CreateEditControl(int index, MJAutoPtr2<ZANOptionsEditControl>& page)
{
    page = MJAutoPtr2<ZANOptionsEditControl>(new TestPage(*this, ms_pages[index]));
}

// The tree writes the label through info.text into the local string. That works because
// SendMessage returns only after the message is handled, while both locals are still alive.
std::string ItemText(MJWnd& tree, MJTreeItem item)
{
    std::string text;
    MJTVItem info;
    info.mask = MJTVIF::Text;
    info.item = item;
    info.text = &text;
    tree.SendMessage(MJTVM::GetItem, 0, reinterpret_cast<std::intptr_t>(&info));
    return text;
}

// The tree as "Top{Child,Child{...}},Top".
std::string TreeText(MJWnd& tree, MJTreeItem parent = 0)
{
    std::string text;
    auto item = static_cast<MJTreeItem>(tree.SendMessage(MJTVM::GetNextItem,
                                                         parent == 0 ? MJTVGN::Root : MJTVGN::Child,
                                                         static_cast<std::intptr_t>(parent)));
    for (; item != 0; item = static_cast<MJTreeItem>(tree.SendMessage(
                          MJTVM::GetNextItem, MJTVGN::Next, static_cast<std::intptr_t>(item))))
    {
        // The text is local to one level, so commas separate siblings and none follows an opening
        // brace.
        if (!text.empty())
            text += ",";
        text += ItemText(tree, item);
        const std::string children = TreeText(tree, item);
        if (!children.empty())
            text += "{" + children + "}";
    }
    return text;
}

class ZANOptionsDialogTest : public ZANBasicViewTest
{
protected:
    // The hook and the page list have to be in place before the base SetUp, which starts the
    // application and with it creates the registered option set.
    void SetUp() override
    {
        BasicViewEditorApp::ms_more_components = [](MJAutoInterface2<ZANComponentManager> manager)
        {
            MJAutoInterface2<IMJUIComponentFactory> factory(new ZANComponentFactory(
                TestOptions::ms_class_GUID, ZANComponentManager::ms_options_GUID, "Test Options",
                100, &TestOptions::Create));
            manager->RegisterComponent(factory);
        };
        // Orders 100, 100, 150 and 200 under "Zed" differ from the order in the list, and the two
        // equal ones test that ties keep their order. "Missing/Lost" has no parent page, and
        // "Zed/Deep/Leaf" lacks only the middle one, so it hangs under "Zed" labelled "Deep/Leaf".
        TestOptions::ms_pages = {
            {"Zed", 0, 100, 50},           {"Zed/Late", 150, 100, 50},
            {"Zed/Early", 100, 100, 50},   {"Zed/Also Early", 100, 100, 50},
            {"Missing/Lost", 0, 100, 50},  {"Zed/Deep/Leaf", 200, 100, 50},
            {"Big", 10, 600, 200},         {"Group", 20, 0, 0},
            {"Group\\Member", 0, 120, 60},
        };
        ZANBasicViewTest::SetUp();
        // A fatal failure here keeps the test body from running, which would otherwise use a null
        // ms_live.
        ASSERT_NE(TestOptions::ms_live, nullptr);
    }
    // The hook is static and would carry over into later tests that use the same application
    // class, so it is cleared once the base has shut down.
    void TearDown() override
    {
        ZANBasicViewTest::TearDown();
        BasicViewEditorApp::ms_more_components = nullptr;
    }

    // Sends the command through the frame as the user interface would. The steps for the dialog
    // must be queued with OnDialog beforehand; the tests check their results after this returns.
    void Open()
    {
        MJUITestElement element(ZANBasicUIElementSource::ms_guid,
                                ZANBasicUIElementSource::OptionsId);
        MJUIEventNotification notification(&element, MJUIEventNotification::EventCommand);
        Frame().ProcessUINotification(&notification);
    }
    // Throws std::bad_cast if the window is some other dialog.
    static D& Dialog(MJWnd& window) { return dynamic_cast<D&>(window); }
    // Compares the full path as the page spelled it, backslash included. Returns null for an
    // unknown path and for a page that isn't a TestPage. The page belongs to the dialog, so the
    // pointer is good only while that is open.
    static TestPage* FindPage(MJWnd& window, const std::string& name)
    {
        for (const auto& page : Dialog(window).GetPages())
            if (page->path == name)
                return dynamic_cast<TestPage*>(page->control.Get());
        return nullptr;
    }
    // Uses mouse input at the middle of the control rather than a command message, so the point
    // must be in screen coordinates: an 80 by 20 button is hit at (40, 10) of its client area. The
    // control must exist.
    static void Click(MJWnd& dialog, unsigned id)
    {
        MJWnd* control = dialog.GetDlgItem(id);
        const MJDrawRect rect = control->GetClientRect();
        MJInput::Click(MJMouseButton::Left,
                       control->ClientToScreen(MJDrawPoint(rect.Width() / 2, rect.Height() / 2)));
    }
    // Moves the tree's caret to the page's item. A path that matches no page leaves the selection
    // as it was.
    static void Select(MJWnd& dialog, const std::string& name)
    {
        for (const auto& page : Dialog(dialog).GetPages())
            if (page->path == name)
                dialog.GetDlgItem(D::TreeId)->SendMessage(MJTVM::SelectItem, MJTVGN::Caret,
                                                          static_cast<std::intptr_t>(page->item));
    }
    static MJFileDialogAnswer Chosen(const std::string& path)
    {
        MJFileDialogAnswer answer;
        answer.ok = true;
        answer.paths = {path};
        return answer;
    }
};
} // namespace

// Pages sit under the page their name gives, siblings by order and then as
// they came, a page without its parent left out; the dialog grows to the
// largest page and opens on the first page, or its first child.
TEST_F(ZANOptionsDialogTest, ThePagesMakeATreeAndTheDialogFitsTheLargest)
{
    std::string tree, shownName, message;
    int pages = 0;
    MJDrawSize size, area;
    bool messageShown = true;
    // Two steps on the same dialog: the first picks "Group", and the second looks at what that
    // choice changed and closes it.
    OnDialog(
        [&](MJWnd& dialog)
        {
            tree = TreeText(*dialog.GetDlgItem(D::TreeId));
            // Other option sets may add pages to the dialog too, so only those of the test's set
            // are counted.
            for (const auto& page : Dialog(dialog).GetPages())
                pages += page->options->GetComponentGUID() == TestOptions::ms_class_GUID ? 1 : 0;
            size = dialog.GetWindowRect().Size();
            area = dialog.GetDlgItem(D::PageAreaId)->GetWindowRect().Size();
            D::Page* current = Dialog(dialog).GetCurrentPage();
            shownName = current != nullptr ? current->path : "";
            messageShown = dialog.GetDlgItem(D::MessageId)->IsWindowVisible();
            // "Group" has no window, so the dialog has to show its message in place of a page.
            Select(dialog, "Group");
        });
    OnDialog(
        [&](MJWnd& dialog)
        {
            message = dialog.GetDlgItem(D::MessageId)->IsWindowVisible()
                          ? dialog.GetDlgItem(D::MessageId)->GetWindowText()
                          : "";
            Click(dialog, MJDialog::IdCancel);
        });
    Open();
    // Searched for rather than compared whole, since the tree can hold other sets' pages around
    // these.
    EXPECT_NE(tree.find("Zed{Early,Also Early,Late,Deep/Leaf},Big,Group{Member}"),
              std::string::npos)
        << tree;
    EXPECT_EQ(tree.find("Lost"), std::string::npos) << tree;
    EXPECT_EQ(pages, 8) << "every page but the lost one";
    // "Big" is 600 by 200. The width must match exactly, while the height may be larger.
    EXPECT_EQ(area.cx, 600) << "the page area grew with the dialog to the largest page";
    EXPECT_GE(area.cy, 200);
    EXPECT_GT(size.cx, 600);
    EXPECT_FALSE(messageShown);
    // Which page comes first depends on the other sets as well, so the test asks only that one is
    // shown.
    EXPECT_FALSE(shownName.empty());
    EXPECT_EQ(message, "Please select a sub-item of the 'Group' item");
}

// OK applies every page, tells every open file with a hint list of type 100
// and keeps the values; Reset Page shows the defaults without applying them.
TEST_F(ZANOptionsDialogTest, OKAppliesEveryPageAndTellsEveryOpenFile)
{
    {
        // The New command adds a second file, so the test can tell "every open file" from "the
        // active file".
        MJUITestElement element(MJUIStandardElementSource::ms_guid, MJUIStandardCommand::FileNew);
        MJUIEventNotification notification(&element, MJUIEventNotification::EventCommand);
        Frame().ProcessUINotification(&notification);
    }
    ASSERT_EQ(Frame().GetTotalOpenFiles(), 2);
    ZANHintRecorder recorder, second;
    recorder.AttachObserved(&Frame().GetOpenFile(0));
    second.AttachObserved(&Frame().GetOpenFile(1));
    // Set before the dialog opens, because each page copies the number when it is built.
    TestOptions::ms_live->m_value = 7;
    TestPage* early = nullptr;
    TestPage* late = nullptr;
    OnDialog(
        [&](MJWnd& dialog)
        {
            early = FindPage(dialog, "Zed/Early");
            late = FindPage(dialog, "Zed/Late");
            ASSERT_TRUE(early && late);
            // 9 is an edit not yet applied. It differs from both the stored 7 and the default 0,
            // so the next step can tell a reset from a reload.
            early->m_shown = 9;
            // Reset Page works on the page being shown, so the page has to be selected first.
            Select(dialog, "Zed/Early");
            Click(dialog, D::ResetPageId);
        });
    OnDialog(
        [&](MJWnd& dialog)
        {
            EXPECT_EQ(early->m_shown, 0) << "Reset Page shows the default";
            EXPECT_EQ(TestOptions::ms_live->m_value, 7) << "and applies nothing";
            // Every page gets 5 because they all write one number; a page left at 7 or 0 could
            // overwrite it on OK.
            for (const auto& page : Dialog(dialog).GetPages())
                if (auto* test = dynamic_cast<TestPage*>(page->control.Get()))
                    test->m_shown = 5;
            Click(dialog, MJDialog::IdOK);
        });
    Open();
    EXPECT_EQ(TestOptions::ms_live->m_value, 5);
    // One list for each file, although eight pages of this set were applied.
    EXPECT_EQ(recorder.Take(), (std::vector<std::string>{"100:"}));
    EXPECT_EQ(second.Take(), (std::vector<std::string>{"100:"}));
}

// Load Options reads the file into the sets and shows it on every page;
// Save Options applies the pages first and what it applied outlives Cancel.
TEST_F(ZANOptionsDialogTest, LoadRefreshesEveryPageAndSaveThenCancelKeepsTheValues)
{
    const std::string file = m_folder.Join("options.xml");
    // The file gets 42 and the set then goes to 1, so a 42 seen later can only have come from the
    // file.
    TestOptions::ms_live->m_value = 42;
    ASSERT_TRUE(m_app->GetOptionsManager().SaveOptions(file.c_str()));
    TestOptions::ms_live->m_value = 1;

    // Queued before the dialog opens, ready for the file dialog that the Load Options click brings
    // up.
    m_script.AnswerFileDialog(Chosen(file));
    std::vector<int> refreshed, shown;
    OnDialog([&](MJWnd& dialog) { Click(dialog, D::LoadOptionsId); });
    OnDialog(
        [&](MJWnd& dialog)
        {
            // A child, a top-level page and one named with a backslash; none was selected by the
            // test, so the refresh must reach pages beyond the current one.
            for (const char* name : {"Zed/Late", "Big", "Group\\Member"})
            {
                TestPage* page = FindPage(dialog, name);
                ASSERT_NE(page, nullptr) << name;
                refreshed.push_back(page->m_refreshed);
                shown.push_back(page->m_shown);
            }
            Click(dialog, MJDialog::IdCancel);
        });
    Open();
    EXPECT_EQ(refreshed, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(shown, (std::vector<int>{42, 42, 42}));
    EXPECT_EQ(TestOptions::ms_live->m_value, 42) << "loaded values stay after Cancel";

    const std::string saved = m_folder.Join("saved.xml");
    // Save Options asks for confirmation before it asks for the file, so both answers are queued.
    m_script.AnswerMessageBox(MJID::OK);
    m_script.AnswerFileDialog(Chosen(saved));
    OnDialog(
        [&](MJWnd& dialog)
        {
            // 13 differs from the 42 loaded before, so it shows that the pages' values were
            // applied.
            for (const auto& page : Dialog(dialog).GetPages())
                if (auto* test = dynamic_cast<TestPage*>(page->control.Get()))
                    test->m_shown = 13;
            Click(dialog, D::SaveOptionsId);
        });
    OnDialog([&](MJWnd& dialog) { Click(dialog, MJDialog::IdCancel); });
    Open();
    EXPECT_EQ(LastBox().text, "Saving the options will apply any changes you have made");
    EXPECT_EQ(TestOptions::ms_live->m_value, 13);
    EXPECT_TRUE(MJOSFile::IsFile(saved));
    // Cleared so that the 13 must come from the file. Had the file been written before the pages
    // were applied, it would hold 42.
    TestOptions::ms_live->m_value = 0;
    ASSERT_TRUE(m_app->GetOptionsManager().LoadOptions(saved.c_str()));
    EXPECT_EQ(TestOptions::ms_live->m_value, 13);
}
