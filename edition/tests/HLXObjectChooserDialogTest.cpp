// The edition's object chooser: what the tree offers for a request (the
// default object only as "Default object", definitions the effect refuses
// or that use the excluded object left out, one group per type, sorted),
// the choice read from the radio buttons and the tree, the preview, and a
// new image added as one step of the movie.

#include "edition/HLXObjectChooserDialog.h"

#include <gtest/gtest.h>

#include "basic-objects/objects/ZANImageObject.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/tests/ZANInstanceTestTypes.h"
#include "editor-core/model/tests/ZANTestTypes.h"
#include "editor-core/vector/ZANObjectPreviewWnd.h"
#include "platform/controls/MJButton.h"
#include "platform/controls/MJTreeCtrl.h"
#include "platform/gui/MJDialogService.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/testing/MJGuiTestSupport.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
// A definition that uses another (as a sprite of it would).
class UsingTestObject : public ZANTestObject
{
public:
    // Compares by identity, not by name: 1 says this definition uses the one asked about. The bool
    // makes no difference to the answer.
    int TestUsesObject(MJAutoInterface2<const ZANObject> object, bool) override
    {
        return object.Get() == m_uses.Get() ? 1 : 0;
    }
    // Has to be set before the chooser fills its tree, as the answer above rests on it.
    MJAutoInterface2<ZANObject> m_uses;
};

// An effect that refuses definitions named "Refused".
class ChooserTestEffect : public ZANTimingTestEffect
{
public:
    ChooserTestEffect() : ZANTimingTestEffect(false) {}
    // A null object is refused as well as one named "Refused"; any other name is accepted, so a
    // definition missing from a tree for another reason must have been left out by the chooser
    // itself.
    bool CanApplyTo(MJAutoInterface2<ZANObject> object) const override
    {
        return object && object->GetObjectName() != MJString("Refused");
    }
};

// Gives each test its own application, dialog script and file. The file starts with one
// definition, "Own", at index 0, so whatever a test adds comes after it.
class HLXObjectChooserTest : public MJGuiTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first and its TearDown last, so the GUI support is there for the
        // whole life of the application object.
        MJGuiTest::SetUp();
        m_app = std::make_unique<ZANEditorApp>();
        m_app->InitialiseHostServices();
        // The service is given the address of a fixture member, which TearDown takes back before
        // that member is destroyed.
        MJDialogService::SetScript(&m_script);
        // "Own" plays two parts in the requests built by Info: it is the excluded object in all of
        // them, and the default object when flag 4 is set.
        m_effectObject = Add(new ZANTestObject, "Own");
        m_effect.Attach(new ChooserTestEffect);
    }
    void TearDown() override
    {
        MJDialogService::SetScript(nullptr);
        // The effect is cleaned up while the application still exists. The effect, the file and
        // the definitions are members, so they are released after m_app has gone.
        m_effect->CleanUp();
        m_app.reset();
        MJGuiTest::TearDown();
    }
    MJAutoInterface2<ZANObject> Add(ZANObject* made, const char* name)
    {
        // The handle takes the bare pointer at once, so callers can pass a plain new expression.
        MJAutoInterface2<ZANObject> object(made);
        object->SetObjectName(name, nullptr);
        // The total is the index after the last object, so this appends: "Own" is 0, and in the
        // first test "Zebra" becomes 1 and "Apple" 2.
        m_file.InsertObject(object, m_file.GetTotalObjects(), nullptr);
        return object;
    }
    ZANObjectChooserInfo Info(int flags)
    {
        ZANObjectChooserInfo info;
        info.m_flags = flags;
        info.m_file = &m_file;
        // Flag 4 decides whether a default object is passed: 7 & 4 is 4 and gives "Own", 3 & 4 is
        // 0 and gives a null handle.
        info.m_defaultObject = flags & 4 ? m_effectObject : MJAutoInterface2<ZANObject>();
        info.m_effect = MJAutoInterface2<ZANEffect>(m_effect);
        info.m_excludedObject = m_effectObject;
        return info;
    }
    // The tree as "group: item, item" lines.
    static std::vector<std::string> Tree(MJTreeCtrl& tree)
    {
        std::vector<std::string> lines;
        // Walks the top level by siblings until the tree returns 0, and reads one level of
        // children below it; anything deeper would not show in the result.
        for (MJTreeItem group = tree.GetNextItem(0, MJTVGN::Root); group != 0;
             group = tree.GetNextItem(group, MJTVGN::Next))
        {
            std::string line = tree.GetItemText(group) + ":";
            // Items are joined by a space, without commas: "Apple" and "Zebra" under "Image" give
            // "Image: Apple Zebra". A group without items would give "Image:".
            for (MJTreeItem item = tree.GetNextItem(group, MJTVGN::Child); item != 0;
                 item = tree.GetNextItem(item, MJTVGN::Next))
                line += " " + tree.GetItemText(item);
            lines.push_back(line);
        }
        return lines;
    }
    // The id must belong to a control of the dialog, since the result of GetDlgItem is used at
    // once.
    static bool Enabled(HLXObjectChooserDialog& shown, unsigned id)
    {
        return shown.GetDlgItem(id)->IsWindowEnabled();
    }

    std::unique_ptr<ZANEditorApp> m_app;
    MJDialogScript m_script;
    ZANFile m_file;
    MJAutoInterface2<ZANObject> m_effectObject;
    MJAutoInterface2<ChooserTestEffect> m_effect;
};
} // namespace

TEST_F(HLXObjectChooserTest, TheCubesRequestListsTheOtherDefinitionsByTypeAndOffersItsOwnAsDefault)
{
    // Added out of alphabetical order, and after a test object, so that file order cannot pass for
    // sorted order.
    Add(new ZANImageObject, "Zebra");
    MJAutoInterface2<ZANObject> apple = Add(new ZANImageObject, "Apple");
    Add(new ZANTestObject, "Refused");
    MJAutoInterface2<ZANObject> plain = Add(new ZANTestObject, "Plain");
    MJAutoInterface2<HLXObjectChooserDialog> chooser(new HLXObjectChooserDialog);
    chooser->SetChooserInfo(Info(7));
    std::vector<std::string> tree;
    // Both start at the opposite of what is expected, so the checks fail if the callback never
    // runs.
    bool defaultEnabled = false, treeEnabled = true;
    ZANObjectPreviewWnd* preview = nullptr;
    MJAutoInterface2<ZANObject> previewed;
    // The callback runs inside ChooseObject, while the dialog is up. It copies what it sees into
    // locals for checking afterwards, and its last step presses OK to end the dialog.
    chooser->SetOnShown(
        [&](HLXObjectChooserDialog& shown)
        {
            tree = Tree(*shown.GetTree());
            defaultEnabled = Enabled(shown, HLXObjectChooserDialog::ms_default_id);
            treeEnabled = shown.GetTree()->IsWindowEnabled();
            previewed = shown.GetPreview()->GetObject();
            preview = shown.GetPreview();
            EXPECT_TRUE(MJClickControl(shown, MJDialog::IdOK));
        });
    ZANObjectChooserResult result;
    result.m_choice = ZANObjectChooserResult::ChoiceDefault;
    ASSERT_TRUE(chooser->ChooseObject(result));
    // Five definitions are in the file and three are listed: "Own" is the excluded object and
    // "Refused" fails CanApplyTo. "Image" comes before "Test Object" although a test object was
    // added first.
    EXPECT_EQ(tree, (std::vector<std::string>{"Image: Apple Zebra", "Test Object: Plain"}));
    EXPECT_TRUE(defaultEnabled);
    EXPECT_FALSE(treeEnabled) << "only with \"Use the following object\"";
    // Compared with null and not followed, because the dialog that showed this window has already
    // ended.
    EXPECT_NE(preview, nullptr);
    EXPECT_EQ(previewed.Get(), m_effectObject.Get()) << "the default object";
    EXPECT_EQ(result.m_choice, ZANObjectChooserResult::ChoiceDefault);
    (void)apple;
    (void)plain;
}

TEST_F(HLXObjectChooserTest, TheMorphsRequestDisablesTheDefaultAndLeavesOutItsUsers)
{
    // Kept as a bare pointer of its own type so that m_uses can be set; Add then takes it over.
    auto* user = new UsingTestObject;
    user->m_uses = m_effectObject;
    Add(user, "User");
    Add(new ZANTestObject, "Other");
    MJAutoInterface2<HLXObjectChooserDialog> chooser(new HLXObjectChooserDialog);
    // Without flag 4 the request carries no default object, which is why the default button is
    // expected to be disabled.
    chooser->SetChooserInfo(Info(3));
    std::vector<std::string> tree;
    bool defaultEnabled = true;
    chooser->SetOnShown(
        [&](HLXObjectChooserDialog& shown)
        {
            tree = Tree(*shown.GetTree());
            defaultEnabled = Enabled(shown, HLXObjectChooserDialog::ms_default_id);
            // Ends the dialog by the keyboard instead of a button, and must count as a cancel.
            MJInput::KeyPress(MJVK::Escape);
        });
    ZANObjectChooserResult result;
    // Set beforehand so that the check after the cancel has a known value to compare with.
    result.m_choice = ZANObjectChooserResult::ChoiceObject;
    ASSERT_FALSE(chooser->ChooseObject(result)) << "cancelled";
    EXPECT_EQ(result.m_choice, ZANObjectChooserResult::ChoiceObject) << "left as it was";
    EXPECT_FALSE(result.m_object);
    // "Own" is excluded, and "User" goes because TestUsesObject returns 1 for "Own". "Other" does
    // not use it and stays.
    EXPECT_EQ(tree, (std::vector<std::string>{"Test Object: Other"}));
    EXPECT_FALSE(defaultEnabled);
}

TEST_F(HLXObjectChooserTest, TheFirstDefinitionIsSelectedAndAGroupGivesAChoiceWithoutAnObject)
{
    MJAutoInterface2<ZANObject> first = Add(new ZANTestObject, "First");
    Add(new ZANTestObject, "Second");
    MJAutoInterface2<HLXObjectChooserDialog> chooser(new HLXObjectChooserDialog);
    chooser->SetChooserInfo(Info(7));
    MJAutoInterface2<ZANObject> previewed;
    // -1 is a start value that shows up in the check below if the callback stops before reading
    // the choice.
    int choiceAfterRadio = -1;
    chooser->SetOnShown(
        [&](HLXObjectChooserDialog& shown)
        {
            // The radio button comes first, because the tree is enabled only while a definition
            // from it is to be used.
            ASSERT_TRUE(MJClickControl(shown, HLXObjectChooserDialog::ms_use_object_id));
            choiceAfterRadio = shown.GetChoice();
            previewed = shown.GetPreview()->GetObject();
            // The group selected: a choice of a definition, without one.
            MJTreeCtrl& tree = *shown.GetTree();
            // The first root item is the "Test Object" group, which stands for a type and not for
            // a definition.
            tree.SelectItem(tree.GetNextItem(0, MJTVGN::Root));
            EXPECT_TRUE(MJClickControl(shown, MJDialog::IdOK));
        });
    ZANObjectChooserResult result;
    // ChooseObject returns true although no definition was picked, so a caller must test m_object
    // before using it, even after OK.
    ASSERT_TRUE(chooser->ChooseObject(result));
    EXPECT_EQ(choiceAfterRadio, ZANObjectChooserResult::ChoiceObject);
    EXPECT_EQ(previewed.Get(), first.Get()) << "the first definition, selected at the start";
    EXPECT_EQ(result.m_choice, ZANObjectChooserResult::ChoiceObject);
    EXPECT_FALSE(result.m_object);
}

TEST_F(HLXObjectChooserTest, UseNewImageAddsOneStepAndChoosesTheImage)
{
    Add(new ZANTestObject, "Plain");
    MJAutoInterface2<HLXObjectChooserDialog> chooser(new HLXObjectChooserDialog);
    chooser->SetChooserInfo(Info(7));
    // Counted after the definitions were added, so the checks below measure what the chooser does
    // and nothing from the set-up.
    const int commands = m_file.GetUndoList().GetTotalCommands();

    // Cancelled in the file dialog: nothing is added and the chooser stays.
    m_script.AnswerFileDialog(MJFileDialogAnswer{});
    bool stillOpen = false;
    chooser->SetOnShown(
        [&](HLXObjectChooserDialog& shown)
        {
            EXPECT_TRUE(MJClickControl(shown, HLXObjectChooserDialog::ms_new_image_id));
            // Read straight after the click: the scripted answer has ended the file dialog by
            // then, and the chooser must still be on screen.
            stillOpen = shown.IsWindow() && shown.IsWindowVisible();
            EXPECT_TRUE(MJClickControl(shown, MJDialog::IdCancel));
        });
    ZANObjectChooserResult result;
    EXPECT_FALSE(chooser->ChooseObject(result));
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(m_file.GetUndoList().GetTotalCommands(), commands);

    // The second round uses the same chooser and result again, with a new answer for the file
    // dialog and a new callback.
    MJFileDialogAnswer chosen;
    chosen.ok = true;
    chosen.paths = {"/pictures/photo.png"};
    m_script.AnswerFileDialog(chosen);
    // No OK is pressed here: a successful new image has to close the chooser by itself, with the
    // image as the choice.
    chooser->SetOnShown(
        [&](HLXObjectChooserDialog& shown)
        { EXPECT_TRUE(MJClickControl(shown, HLXObjectChooserDialog::ms_new_image_id)); });
    ASSERT_TRUE(chooser->ChooseObject(result));
    EXPECT_EQ(result.m_choice, ZANObjectChooserResult::ChoiceObject);
    // The cast gives null both for a missing object and for one of another type, so a single check
    // covers the two.
    auto* image = dynamic_cast<ZANImageObject*>(result.m_object.Get());
    ASSERT_NE(image, nullptr);
    // The image goes in at the front, moving "Own" to index 1 and "Plain" to 2.
    EXPECT_EQ(m_file.GetObjectA(0).Get(), image) << "the first definition";
    // Searching backwards from position 0 can match at the start alone, so this is a prefix test;
    // "Image 1" would pass as well as "Image".
    EXPECT_EQ(std::string(static_cast<const char*>(image->GetObjectName())).rfind("Image", 0), 0u)
        << "named after its type";
    EXPECT_EQ(m_file.GetUndoList().GetTotalCommands(), commands + 1);
    // Command indexes start at 0, so the old count is the index of the new command: with 0
    // commands before, it is command 0.
    EXPECT_EQ(
        std::string(static_cast<const char*>(m_file.GetUndoList().GetCommandDescription(commands))),
        "Add Image");
    // The script has recorded the dialogs of both rounds. Index 1 is the second, and it must be an
    // open dialog, not a save dialog.
    ASSERT_EQ(m_script.GetFileDialogs().size(), 2u);
    EXPECT_FALSE(m_script.GetFileDialogs()[1].save);
}
