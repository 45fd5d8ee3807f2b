// The option set "Ondrel Options": its defaults, its storage and its page.

#include "edition/HLXOptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "basic/MJNamedTreeStorageXML.h"
#include "basic/MJUpdateHint.h"
#include "edition/HLXOndrelOptionsEditControl.h"
#include "editor-core/options/ZANOptionsEditControl.h"
#include "platform/controls/MJButtonMessages.h"
#include "platform/gui/testing/MJGuiTestSupport.h"
#include "platform/os/MJOSTemp.h"

namespace
{
// A set with every value away from its default.
HLXOptions Changed()
{
    // Several tests rely on no value here matching its default, for example 250 against 190 for
    // the tree width. A new option needs a line here too, or a value lost in storage would look
    // the same as one read back.
    HLXOptions options;
    options.SetTreeControlWidth(250);
    options.SetRestrictDefinitions(false);
    options.SetRestrictActions(false);
    options.SetActionsInMainView(false);
    options.SetActionsInActionView(false);
    options.SetGalleryThumbnailWidth(100);
    options.SetGalleryThumbnailHeight(80);
    options.SetAdvancedTreeTab(true);
    options.SetLoadPreviousMovies(false);
    options.SetLoadPreviousGalleries(false);
    options.SetPreviousMovies({"/home/a/one.hlx", "/home/a/two.hlx"});
    options.SetPreviousGalleries({"/home/a/Gallery.hlq"});
    options.SetActiveMovie("/home/a/two.hlx");
    options.SetActiveGallery("/home/a/Gallery.hlq");
    return options;
}

// Works on real files in a temporary folder made for each test, so file names can repeat between
// tests.
class HLXOptionsTest : public ::testing::Test
{
protected:
    // The call fills in m_folder. A failure here keeps the test body from running.
    void SetUp() override { ASSERT_TRUE(MJOSTemp::CreateFolder(m_folder)); }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::string Path(const char* name) const { return m_folder + "/" + name; }

    // A storage file written by the function given.
    std::string Write(const char* name, const std::function<void(MJNamedTreeStorage&)>& fill)
    {
        const std::string path = Path(name);
        MJNamedTreeStorageXML storage;
        // EXPECT is used because ASSERT can only return from a function without a result, and this
        // one returns the path.
        EXPECT_TRUE(storage.OpenStorage(path.c_str(), MJNamedTreeStorageXML::ModeNew));
        fill(storage);
        // Closed before the path is returned, so that the reader opens a finished file.
        storage.CloseStorage();
        return path;
    }
    // The set is taken by value, so the caller's own stays as it was. Starting from Changed()
    // shows that defaults are put back; starting from HLXOptions() shows that values come from the
    // file.
    static HLXOptions Read(const std::string& path, HLXOptions start)
    {
        MJNamedTreeStorageXML storage;
        EXPECT_TRUE(storage.OpenStorage(path.c_str(), MJNamedTreeStorageXML::ModeRead));
        start.ReadOptions(storage);
        return start;
    }
    // The values of one node of a storage file, by name; the file keeps
    // names without their spaces.
    static std::string NoSpaces(std::string name)
    {
        // Removes spaces throughout, so "Previous Movies" is looked up as "PreviousMovies".
        std::erase(name, ' ');
        return name;
    }
    // Looks at the stored text without going through ReadOptions, so a mistake made alike in
    // writing and reading cannot hide.
    static std::map<std::string, std::string> Values(const std::string& path,
                                                     const std::vector<std::string>& nodes)
    {
        MJNamedTreeStorageXML storage;
        EXPECT_TRUE(storage.OpenStorage(path.c_str(), MJNamedTreeStorageXML::ModeRead));
        const MJNamedTreeStorageXML::Element* element = storage.GetRoot();
        // Goes down one level for each name: {"Ondrel Options", "Previous Movies"} ends at the
        // list inside the options node. An empty list of names would give the root's values.
        for (const std::string& node : nodes)
        {
            auto found = element->m_children.find(NoSpaces(node));
            // A missing node gives an empty map, the same result as a node without values.
            if (found == element->m_children.end())
                return {};
            element = found->second.get();
        }
        // Returned as a copy, since the element belongs to the storage, which ends with this
        // function.
        return element->m_values;
    }

    std::string m_folder;
};
} // namespace

// Without the node every value is its default, whatever the set held; a new
// set and a reset set hold the defaults too.
TEST_F(HLXOptionsTest, StorageWithoutTheNodeGivesEveryDefault)
{
    const std::string path = Write("empty.xml", [](MJNamedTreeStorage&) {});
    // Reading starts from a set with no default values in it, so an option that ReadOptions left
    // alone would show up below.
    const HLXOptions read = Read(path, Changed());
    EXPECT_EQ(read.GetTreeControlWidth(), 190);
    EXPECT_TRUE(read.GetRestrictDefinitions());
    EXPECT_TRUE(read.GetRestrictActions());
    EXPECT_TRUE(read.GetActionsInMainView());
    EXPECT_TRUE(read.GetActionsInActionView());
    EXPECT_EQ(read.GetGalleryThumbnailWidth(), 70);
    EXPECT_EQ(read.GetGalleryThumbnailHeight(), 53);
    EXPECT_FALSE(read.GetAdvancedTreeTab());
    EXPECT_TRUE(read.GetLoadPreviousMovies());
    EXPECT_TRUE(read.GetLoadPreviousGalleries());
    EXPECT_TRUE(read.GetPreviousMovies().empty());
    EXPECT_TRUE(read.GetPreviousGalleries().empty());
    EXPECT_EQ(read.GetActiveMovie(), MJString());
    EXPECT_EQ(read.GetActiveGallery(), MJString());

    // Compares the whole set as well, which also covers an option that has no check of its own
    // above.
    EXPECT_EQ(read, HLXOptions());
    HLXOptions reset = Changed();
    reset.ResetOptions();
    EXPECT_EQ(reset, HLXOptions());
    // An empty node, or values that do not read, give the defaults one by one.
    const std::string damaged = Write("damaged.xml",
                                      [](MJNamedTreeStorage& storage)
                                      {
                                          // The node stays open as long as this object lives, so
                                          // the writes below land inside "Ondrel Options".
                                          MJNamedTreeStorage::Node node(storage, "Ondrel Options");
                                          storage.WriteString("TreeControlWidth", "wide");
                                          storage.WriteString("AdvancedTreeTab", "maybe");
                                          storage.WriteInt("GalleryThumbnailWidth", 90);
                                      });
    // "wide" is no number and "maybe" no truth value, so these two fall back to 190 and false. The
    // width of 90 is kept, which shows that one bad value does not discard the rest.
    HLXOptions expected;
    expected.SetGalleryThumbnailWidth(90);
    EXPECT_EQ(Read(damaged, Changed()), expected);
}

// Every value written is read back, each restriction under its own key: the
// actions' restriction no longer overwrites the definitions'.
TEST_F(HLXOptionsTest, WrittenValuesReadBackWithEachRestrictionOnItsOwnKey)
{
    // The pairs with different values matter most: with one shared key, both restrictions would
    // read back the same. The pair left out, true and true, is the default.
    for (const auto& [definitions, actions] :
         std::vector<std::pair<bool, bool>>{{true, false}, {false, true}, {false, false}})
    {
        // The flags print as digits, so the first round is marked "10".
        SCOPED_TRACE(std::to_string(definitions) + std::to_string(actions));
        HLXOptions written = Changed();
        written.SetRestrictDefinitions(definitions);
        written.SetRestrictActions(actions);
        const std::string path =
            Write("round.xml", [&](MJNamedTreeStorage& storage) { written.WriteOptions(storage); });
        // Read into a default set, so whatever differs from the defaults must have come from the
        // file.
        EXPECT_EQ(Read(path, HLXOptions()), written);
        const auto values = Values(path, {"Ondrel Options"});
        // The key speaks of objects where the option speaks of definitions; at() throws, and so
        // fails the test, if the key is missing.
        EXPECT_EQ(values.at("RestrictTreeObjects"), definitions ? "true" : "false");
        EXPECT_EQ(values.at("RestrictTreeActions"), actions ? "true" : "false");
    }

    // The lists: the names, an empty name after the last, the active one.
    const std::string path =
        Write("lists.xml", [](MJNamedTreeStorage& storage) { Changed().WriteOptions(storage); });
    // Numbering starts at 1, so two movies take Movie1 and Movie2, and the empty Movie3 marks the
    // end. Comparing whole maps also rules out extra values.
    EXPECT_EQ(Values(path, {"Ondrel Options", "Previous Movies"}),
              (std::map<std::string, std::string>{{"Movie1", "/home/a/one.hlx"},
                                                  {"Movie2", "/home/a/two.hlx"},
                                                  {"Movie3", ""},
                                                  {"ActiveMovie", "/home/a/two.hlx"}}));
    EXPECT_EQ(Values(path, {"Ondrel Options", "Previous Galleries"}),
              (std::map<std::string, std::string>{{"Gallery1", "/home/a/Gallery.hlq"},
                                                  {"Gallery2", ""},
                                                  {"ActiveGallery", "/home/a/Gallery.hlq"}}));
}

// A list ends at its first empty name, whatever follows; a list written
// shorter over a longer one reads back short.
TEST_F(HLXOptionsTest, AListEndsAtItsFirstEmptyName)
{
    const std::string gap = Write("gap.xml",
                                  [](MJNamedTreeStorage& storage)
                                  {
                                      MJNamedTreeStorage::Node options(storage, "Ondrel Options");
                                      // Opened while the options node is still open, so it becomes
                                      // a child of that node.
                                      MJNamedTreeStorage::Node movies(storage, "Previous Movies");
                                      storage.WriteString("Movie 1", "a.hlx");
                                      storage.WriteString("Movie 2", "");
                                      storage.WriteString("Movie 3", "c.hlx");
                                      storage.WriteString("Active Movie", "c.hlx");
                                  });
    const HLXOptions read = Read(gap, Changed());
    // Reading stops at the empty second name, so "c.hlx" in third place is not reached.
    EXPECT_EQ(read.GetPreviousMovies(), std::vector<MJString>{"a.hlx"});
    // The active movie is read from its own key and is not checked against the list: "c.hlx" is
    // kept although the list holds "a.hlx" alone.
    EXPECT_EQ(read.GetActiveMovie(), MJString("c.hlx"));
    // The galleries' node is missing: no galleries.
    EXPECT_TRUE(read.GetPreviousGalleries().empty());
    EXPECT_EQ(read.GetActiveGallery(), MJString());

    const std::string path = Path("shorter.xml");
    // Both rounds write to the same file, the longer list first. The second writes "5.hlx" as name
    // 1 and an empty name 2, so names 3 and 4 cannot be read back even if they are still stored.
    for (const std::vector<MJString>& names :
         {std::vector<MJString>{"1.hlx", "2.hlx", "3.hlx", "4.hlx"},
          std::vector<MJString>{"5.hlx"}})
    {
        MJNamedTreeStorageXML storage;
        // Opened for reading and writing, unlike in Write, because the second round has to work on
        // top of what the first one stored.
        ASSERT_TRUE(storage.OpenStorage(path.c_str(), MJNamedTreeStorageXML::ModeReadWrite));
        HLXOptions options;
        options.SetPreviousMovies(names);
        options.WriteOptions(storage);
        storage.CloseStorage();
    }
    EXPECT_EQ(Read(path, HLXOptions()).GetPreviousMovies(), std::vector<MJString>{"5.hlx"});
}

namespace
{
class HLXOndrelOptionsPageTest : public MJGuiTest
{
protected:
    // A missing box is reported as a failure and counts as unchecked, so the test can go on
    // without following a null pointer.
    bool Checked(MJWnd& page, unsigned id)
    {
        MJWnd* box = page.GetDlgItem(id);
        EXPECT_NE(box, nullptr);
        // The state is tested as a bit, so other bits in the answer do not matter.
        return box != nullptr && (box->SendMessage(MJBM::GetCheck) & MJBST::Checked) != 0;
    }
    // The page's window must exist and contain the box. The test reads the same four ids with
    // Checked first, which reports a missing one.
    void Check(MJWnd& page, unsigned id, bool checked)
    {
        page.GetDlgItem(id)->SendMessage(MJBM::SetCheck,
                                         checked ? MJBST::Checked : MJBST::Unchecked);
    }
};

using Page = HLXOndrelOptionsEditControl;
// The order is that of the expected values in the test: main view, action view, movies, galleries.
const unsigned ms_boxes[] = {Page::ms_actions_main_view_id, Page::ms_actions_action_view_id,
                             Page::ms_load_previous_movies_id, Page::ms_load_previous_galleries_id};
} // namespace

// The set offers one page, "Organiser", whose four boxes show and change the
// four options and nothing else; the defaults show without changing the set.
TEST_F(HLXOndrelOptionsPageTest, ThePageChangesOnlyItsFourCheckBoxes)
{
    MJGuiTestWnd parent("parent", nullptr);
    ASSERT_TRUE(parent.CreateEx(0, ClassName, "Options", MJWS::OverlappedWindow | MJWS::Visible,
                                MJDrawRect(0, 0, 600, 400), nullptr));
    MJAutoInterface2<HLXOptions> options(new HLXOptions(Changed()));
    // Changed() has all four boxes off. Turning on the second gives off, on, off, off, so a box
    // tied to the wrong option is noticed.
    options->SetActionsInActionView(true);
    // Checked before page 0 is asked for, as the index must be below this total.
    ASSERT_EQ(options->GetTotalEditControls(), 1);
    MJAutoPtr2<ZANOptionsEditControl> page;
    options->CreateEditControl(0, page);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->GetEditControlName(), MJString("Organiser"));
    EXPECT_EQ(page->GetEditControlOrder(), 350);
    MJBitmap icon;
    page->GetEditControlBitmap(icon);
    EXPECT_FALSE(icon.IsEmpty());
    // The page has been made, but its window is created here. GetEditControlWindow is followed on
    // the next line, so a failure must end the test.
    ASSERT_TRUE(page->CreateEditControlWindow(&parent));
    MJWnd& window = *page->GetEditControlWindow();
    EXPECT_EQ((std::vector<bool>{Checked(window, ms_boxes[0]), Checked(window, ms_boxes[1]),
                                 Checked(window, ms_boxes[2]), Checked(window, ms_boxes[3])}),
              (std::vector<bool>{false, true, false, false}));

    // All four are turned on and the last is then turned off, leaving on, on, on, off. The set
    // does not follow until UpdateOptions.
    for (unsigned id : ms_boxes)
        Check(window, id, true);
    Check(window, Page::ms_load_previous_galleries_id, false);
    MJEditor::MJUpdateHintList hints;
    page->UpdateOptions(hints);
    // Built from Changed() again, so the comparison also proves that widths, lists and
    // restrictions were not touched.
    HLXOptions expected = Changed();
    expected.SetActionsInMainView(true);
    expected.SetActionsInActionView(true);
    expected.SetLoadPreviousMovies(true);
    expected.SetLoadPreviousGalleries(false);
    EXPECT_EQ(*options, expected);

    // The defaults (all four on) show; the set waits for the next apply.
    page->ResetControls();
    // The reset turns the galleries box back on, while the set still has that option off; the next
    // check relies on this difference.
    for (unsigned id : ms_boxes)
        EXPECT_TRUE(Checked(window, id)) << id;
    EXPECT_EQ(*options, expected);
    // Loads the boxes from the set again, which drops the defaults that were shown but not
    // applied.
    page->UpdateControls();
    EXPECT_FALSE(Checked(window, Page::ms_load_previous_galleries_id));
    // The page is released here, while its parent window and the set it edits still exist.
    page.Reset();
}
