// "Script Options": the include paths in the options storage, the set the
// options manager holds, and the page "Script" of the options dialog.

#include "basic-actions/ZANScriptOptions.h"
#include "basic/MJNamedTreeStorage.h"
#include "basic/MJNamedTreeStorageXML.h"
#include "editor-core/host/ZANComponentManager.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/host/ZANOptionsManager.h"
#include "platform/draw/MJBitmap.h"
#include "platform/gui/MJWnd.h"
#include "platform/gui/testing/MJGuiTestSupport.h"
#include "tools/testing/OndrelTestFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Checks the stored include paths, the options object that Get() hands out, and the dialog page
// that edits it. Each test gets its own host application and a folder for its files. The storage
// test sends paths through XML files with Write and Read, the second compares object pointers
// before and after the options manager is initialised, and the third drives the page's real text
// box. Nothing reaches the options from the page until UpdateOptions is called.
extern "C" void ZANRegister();

namespace
{
class ZANScriptOptionsTest : public MJGuiTest
{
protected:
    // The base fixture is set up before the application is made, and TearDown undoes the two in
    // reverse. This is why m_app is a pointer filled here and not a plain member, which would be
    // built before SetUp runs.
    void SetUp() override
    {
        MJGuiTest::SetUp();
        m_app = std::make_unique<ZANEditorApp>();
        m_app->InitialiseHostServices();
    }
    void TearDown() override
    {
        m_app.reset();
        MJGuiTest::TearDown();
    }

    // Answers the path of a closed file, so that Read can open it again. The open is checked with
    // EXPECT because ASSERT returns without a value and does not compile in a function that
    // answers a string; after a failed open the fill still runs.
    std::string Write(const char* name, const std::function<void(MJNamedTreeStorage&)>& fill)
    {
        const std::string path = m_folder.Join(name);
        MJNamedTreeStorageXML storage;
        EXPECT_TRUE(storage.OpenStorage(path.c_str(), MJNamedTreeStorageXML::ModeNew));
        fill(storage);
        storage.CloseStorage();
        return path;
    }
    static std::vector<std::string> Read(const std::string& path)
    {
        MJNamedTreeStorageXML storage;
        EXPECT_TRUE(storage.OpenStorage(path.c_str(), MJNamedTreeStorageXML::ModeRead));
        ZANScriptOptions options;
        // A path planted before reading: if ReadOptions appended to the list instead of replacing
        // it, "/left/over" would lead the result and the comparisons would fail.
        options.GetScriptOptions().GetIncludePaths().push_back("/left/over");
        options.ReadOptions(storage);
        std::vector<std::string> paths;
        for (const MJString& path : options.GetScriptOptions().GetIncludePaths())
            paths.emplace_back(static_cast<const char*>(path));
        return paths;
    }
    static void SetPaths(ZANScriptOptions& options, const std::vector<const char*>& paths)
    {
        std::vector<MJString>& list = options.GetScriptOptions().GetIncludePaths();
        list.clear();
        for (const char* path : paths)
            list.emplace_back(path);
    }

    OndrelTestFolder m_folder;
    std::unique_ptr<ZANEditorApp> m_app;
};

TEST_F(ZANScriptOptionsTest, IncludePathsAreReadUpToTheFirstEmptyValue)
{
    // 1, 2, an empty 3 and a 4: two paths.
    const std::string stored = Write("stored.xml",
                                     [](MJNamedTreeStorage& storage)
                                     {
                                         // Both nodes last until the end of the lambda, b going
                                         // before a, so they are closed before Write closes the
                                         // storage.
                                         MJNamedTreeStorage::Node a(storage, "Script Options");
                                         MJNamedTreeStorage::Node b(storage, "Include Paths");
                                         storage.WriteString("Path 1", "/one");
                                         storage.WriteString("Path 2", "/two");
                                         storage.WriteString("Path 3", "");
                                         // Tells stopping from skipping: a reader that merely
                                         // passed over empty values would answer three paths, with
                                         // "/four" last.
                                         storage.WriteString("Path 4", "/four");
                                     });
    EXPECT_EQ(Read(stored), (std::vector<std::string>{"/one", "/two"}));

    // Two written after three: the third is left empty, so two come back.
    const std::string path = m_folder.Join("rewritten.xml");
    for (const std::vector<const char*>& paths :
         {std::vector<const char*>{"/a", "/b", "/c"}, std::vector<const char*>{"/x", "/y"}})
    {
        ZANScriptOptions options;
        SetPaths(options, paths);
        MJNamedTreeStorageXML storage;
        ASSERT_TRUE(storage.OpenStorage(path.c_str(), MJNamedTreeStorageXML::ModeNew));
        options.WriteOptions(storage);
        storage.CloseStorage();
    }
    EXPECT_EQ(Read(path), (std::vector<std::string>{"/x", "/y"}));
    {
        MJNamedTreeStorageXML storage;
        ASSERT_TRUE(storage.OpenStorage(path.c_str(), MJNamedTreeStorageXML::ModeRead));
        MJNamedTreeStorage::Node a(storage, "Script Options");
        MJNamedTreeStorage::Node b(storage, "Include Paths");
        // The marker texts keep the outcomes apart: "unread" means the call left the string alone,
        // "missing" is the fallback handed in, and "/c" would be the first pass's value. Only an
        // entry stored as empty gives "".
        MJString third("unread");
        storage.ReadString("Path 3", third, MJString("missing"));
        EXPECT_EQ(third, "");
    }
}

TEST_F(ZANScriptOptionsTest, GetAnswersTheManagersSetOnceMadeAndAFreshOneBefore)
{
    ZANRegister();
    // Registered in the options category under its name.
    MJAutoInterface2<ZANComponentManager> components = m_app->GetComponentManager();
    // Without this flag the test would pass when no factory matches, since the checks inside the
    // loop would not run.
    bool registered = false;
    for (int i = 0; i < components->GetTotalComponentsOfType(ZANComponentManager::ms_options_GUID);
         ++i)
    {
        MJAutoInterface2<IMJUIComponentFactory> factory =
            components->GetComponentsOfType(ZANComponentManager::ms_options_GUID, i);
        if (factory->GetClassGUID() == ZANScriptOptions::ms_class_GUID)
        {
            registered = true;
            EXPECT_EQ(factory->GetName(), "ZANScriptOptions Options");
            EXPECT_EQ(factory->GetPriority(), 100);
        }
    }
    EXPECT_TRUE(registered);

    MJAutoInterface2<ZANScriptOptions> before = ZANScriptOptions::Get();
    ASSERT_TRUE(before);
    EXPECT_TRUE(before->GetScriptOptions().GetIncludePaths().empty());
    EXPECT_EQ(before->GetScriptOptions().GetPreprocessorMode(), MJScriptOptions::InsertIncludes);
    // The first object is still held here, so a second one cannot take over its address: different
    // pointers do mean two objects.
    EXPECT_NE(ZANScriptOptions::Get().Get(), before.Get());

    m_app->GetOptionsManager().Initialise();
    MJAutoInterface2<ZANScriptOptions> held = ZANScriptOptions::Get();
    ASSERT_TRUE(held);
    EXPECT_EQ(ZANScriptOptions::Get().Get(), held.Get());
    // The line above shows only that repeated calls agree; this one ties the object to the
    // manager. The cast compares both as ZANOptions pointers.
    EXPECT_EQ(m_app->GetOptionsManager().GetOptions(ZANScriptOptions::ms_class_GUID).Get(),
              static_cast<ZANOptions*>(held.Get()));
}

TEST_F(ZANScriptOptionsTest, ThePageShowsTheFirstPathAndAppliesExactlyTheFolderInItsBox)
{
    MJWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, ClassName, "", MJWS::Popup | MJWS::Visible,
                                MJDrawRect(0, 0, 600, 400), nullptr, 0));
    MJAutoInterface2<ZANScriptOptions> options(new ZANScriptOptions);
    // Two paths, so that the test can see both which one the page shows and what becomes of the
    // other.
    SetPaths(*options, {"/first", "/second"});
    ASSERT_EQ(options->GetTotalEditControls(), 1);
    MJAutoPtr2<ZANOptionsEditControl> page;
    options->CreateEditControl(0, page);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->GetEditControlName(), "Script");
    EXPECT_EQ(page->GetEditControlOrder(), 950);
    MJBitmap icon;
    page->GetEditControlBitmap(icon);
    EXPECT_FALSE(icon.IsEmpty());
    // The box exists only once the page's window is made, so this comes before the lookup by id.
    ASSERT_TRUE(page->CreateEditControlWindow(&parent));
    MJWnd* box =
        page->GetEditControlWindow()->GetDlgItem(ZANScriptOptionsEditControl::ms_folder_id);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetWindowText(), "/first");

    MJEditor::MJUpdateHintList hints;
    box->SetWindowText("/elsewhere/scripts");
    page->UpdateOptions(hints);
    // Applying replaces the whole list and not just its first entry: "/second" is gone too.
    EXPECT_EQ(options->GetScriptOptions().GetIncludePaths(),
              (std::vector<MJString>{"/elsewhere/scripts"}));

    // The defaults show an empty box; applied, no path is left.
    page->ResetControls();
    EXPECT_EQ(box->GetWindowText(), "");
    // Resetting changes the box alone; the one path applied before stays until the next
    // UpdateOptions.
    EXPECT_EQ(options->GetScriptOptions().GetIncludePaths().size(), 1u);
    page->UpdateOptions(hints);
    // An empty box gives an empty list, not a list holding one empty path.
    EXPECT_TRUE(options->GetScriptOptions().GetIncludePaths().empty());
    // The page goes first, as its window was created inside the parent; box must not be used from
    // here on.
    page.Reset();
    parent.DestroyWindow();
}
} // namespace
