// Editing edit text fields: the tool that makes them, in place editing of a
// field without the HTML option in one style, the field's properties page
// (each change one "Change Edit Text" step, the HTML option's question) and
// the character settings dialog.

#include <gtest/gtest.h>

#include "basic-objects/objects/ZANEditTextCharacterSettingsDialog.h"
#include "basic-objects/objects/ZANEditTextEditControl.h"
#include "basic-objects/objects/ZANEditTextObject.h"
#include "basic-objects/objects/ZANEditTextTools.h"
#include "basic-objects/objects/tests/ZANTextEditingTestSupport.h"
#include "controls/MJIntegerEditBox.h"
#include "editor-core/model/ZANObjectUpdateHint.h"
#include "editor-core/vector/ZANResizeNode.h"
#include "platform/controls/MJButtonMessages.h"
#include "platform/controls/MJCommonNotify.h"
#include "platform/controls/MJListCtrlMessages.h"
#include "platform/gui/MJDialogService.h"
#include "platform/gui/testing/MJGuiTestTools.h"
#include "text/MJATextEditAction.h"
#include "ui/MJUIElement.h"

namespace
{
using namespace ZANTextEditingTest;
using Event = MJUIEventNotification;
using Page = ZANEditTextPropertiesControl;
using Properties = ZANEditTextObjectProperties;
using Dialog = ZANEditTextCharacterSettingsDialog;

// Drives the editing of edit text fields as a user would, with clicks, typed characters and
// scripted answers to message boxes, then checks the field, its properties and the undo list.
// PlaceField builds a field from styled runs and puts it on the stage; OpenPanel shows its panel
// inside m_parent, and Control and Checked look into the page. FieldUpdates asks a tool or panel
// which style controls it enables, with m_container keeping the log. Windows must exist before the
// panel or a dialog is used, and TearDown takes them down from the inside out.
class ZANEditTextEditingTest : public Fixture
{
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        // From here on message boxes are answered by the script and recorded there, so a test can
        // run without a person.
        MJDialogService::SetScript(&m_dialogs);
        ASSERT_TRUE(m_parent.CreateEx(0, ClassName, "", MJWS::Popup | MJWS::Visible,
                                      Rect(0, 0, 600, 500), nullptr));
    }
    void TearDown() override
    {
        // The order matters: the elements point to m_container, the panel's window is a child of
        // m_parent, and the script stays in force until both windows are gone.
        m_elements.clear();
        m_panel.Reset();
        m_parent.DestroyWindow();
        MJDialogService::SetScript(nullptr);
        Fixture::TearDown();
    }
    // A field with the text (a run per part: text, bold, underline), placed.
    MJAutoInterface2<ZANEditTextObject>
    PlaceField(std::initializer_list<std::tuple<const char*, bool, bool>> runs, int options)
    {
        MJAutoInterface2<ZANEditTextObject> field(new ZANEditTextObject);
        MJATextFormattedFlow& flow = field->GetTextFlow();
        for (const auto& [text, bold, underline] : runs)
        {
            // Each run is appended at the end, then selected from its old end to the new one, so
            // the style reaches that run alone. With "Bold" and " plain" the second selection is 4
            // to 10.
            const int start = flow.GetLength();
            flow.SetSelection(start, start);
            flow.ReplaceSelection(text);
            flow.SetSelection(start, flow.GetLength());
            MJAutoInterface2<MJATextItemStyle> style(new MJATextItemStyle(false));
            style->SetFontName("Arial");
            style->SetBold(bold);
            style->SetUnderline(underline);
            flow.SetItemStyle(style);
        }
        // Leaves the caret at the start, so a test does not begin with the last run selected.
        flow.SetSelection(0, 0);
        // Copied from the field's present properties, so nothing but the options changes.
        MJAutoPtr2<Properties> properties(new Properties(field->GetProperties()));
        properties->m_options = options;
        field->SetProperties(properties, nullptr);
        // Comes after both the text and the options, so that the size is worked out from their
        // final values.
        field->UpdateSize(nullptr);
        Place(MJAutoInterface2<ZANObject>(field), 0, 0);
        return field;
    }
    ZANEditTextEditControl& OpenPanel(ZANEditTextObject& field)
    {
        field.CreateEditControl(m_panel);
        auto* panel = static_cast<ZANEditTextEditControl*>(m_panel.Get());
        // m_panel is kept from one call to the next, so a test may open a second field. The window
        // is created just when the panel has none.
        if (!panel->IsWindow())
        {
            EXPECT_TRUE(panel->Create(&m_parent, MJDrawRect(0, 0, 500, 400)));
        }
        Pump();
        return *panel;
    }
    MJWnd* Control(ZANEditTextEditControl& panel, unsigned id)
    {
        return panel.GetPropertiesControl().GetWnd()->GetDlgItem(id);
    }
    bool Checked(ZANEditTextEditControl& panel, unsigned id)
    {
        return Control(panel, id)->SendMessage(MJBM::GetCheck) == MJBST::Checked;
    }
    MJUIElement* Element(int id)
    {
        // The holder moves into m_elements, which keeps the element alive until TearDown. The
        // plain pointer returned survives growth of the vector, because only the holders move.
        MJAutoPtr2<MJUIElement> holder;
        m_source.CreateElement(id, holder);
        holder->SetContainer(&m_container);
        m_elements.push_back(std::move(holder));
        return m_elements.back().Get();
    }
    // What the update of underline and full justification enabled.
    std::vector<std::string> FieldUpdates(MJUINotificationTarget& target)
    {
        // Cleared first, so that the lines read below come from this update and not from an
        // earlier one.
        m_container.m_log.clear();
        for (int id : {MJATextUIElementSource::UnderlineId, MJATextUIElementSource::FullJustifyId})
        {
            Event event(Element(id), Event::EventUpdate);
            EXPECT_TRUE(target.ProcessUINotification(&event)) << id;
        }
        // Lines have the form "Enable 3 0": the element's number, then 1 for enabled or 0 for
        // disabled. Other lines in the log are left out.
        std::vector<std::string> enables;
        for (const std::string& line : m_container.m_log)
            if (line.rfind("Enable", 0) == 0)
                enables.push_back(line);
        return enables;
    }
    static bool AllBold(const ZANEditTextObject& field, bool bold)
    {
        // Walks the items of a paragraph in the inner loop and the paragraphs in the outer one.
        // Items without a style are passed over, so a text that has none counts as matching either
        // value.
        MJATextFlow::Accessor accessor(&field.GetTextFlow());
        do
            do
                if (accessor.GetItemStyle() && accessor.GetItemStyle()->GetBold() != bold)
                    return false;
            while (accessor.GotoNextTextItem());
        while (accessor.GotoNextParagraph());
        return true;
    }

    MJWnd m_parent;
    MJAutoPtr2<ZANObjectEditControl> m_panel;
    MJDialogScript m_dialogs;
    MJATextUIElementSource m_source;
    MJUIRecordingContainer m_container;
    std::vector<MJAutoPtr2<MJUIElement>> m_elements;
};
} // namespace

TEST_F(ZANEditTextEditingTest, AClickMakesAOneLineFieldThatGrowsAndADragAFixedWidth)
{
    MJAutoPtr2<MJVETool> held(new ZANEditTextCreatorTool(&m_stage));
    // The plain pointer is taken before the holder goes to the stage, since the test still calls
    // the tool afterwards.
    auto* tool = static_cast<ZANEditTextCreatorTool*>(held.Get());
    m_stage.SetViewTool(held);
    tool->LeftMouseClick(MJDrawPoint(200, 200), 0);
    ASSERT_EQ(Commands(), 1);
    EXPECT_EQ(LastCommand(), "Create Edit Text");
    // A new object is found at index 0, in front of the older ones, which is why the drags below
    // look there again.
    auto* clicked = dynamic_cast<ZANEditTextObject*>(m_file->GetObjectA(0).Get());
    ASSERT_NE(clicked, nullptr);
    EXPECT_STREQ(static_cast<const char*>(clicked->GetObjectName()), "Edit Text 1");
    EXPECT_TRUE(clicked->GetProperties().GetAutoWidth());
    EXPECT_TRUE(clicked->GetProperties().GetAutoHeight());
    // The font decides the height of a line, so it is measured here and used in later expectations
    // instead of a fixed number.
    const int line = clicked->GetTextFlow().GetTextHeight();
    EXPECT_GT(line, 10);
    EXPECT_EQ(clicked->GetTextFlow().GetPageRect().Height(), line) << "one line high";
    // Finishing the click replaces the creator tool with the in place editor, so tool must not be
    // used after this point.
    auto* editing = dynamic_cast<ZANEditTextEditInPlaceTool*>(m_stage.GetViewTool());
    ASSERT_NE(editing, nullptr) << "typing goes into the new field";
    editing->OnChar('x');
    EXPECT_EQ(Text(clicked->GetTextFlow()), "x");

    // Drag heights are in twips, 20 to a pixel. The first, 100, is lower than a line, so the
    // height stays automatic. The second is chosen from the measured line to be clearly higher
    // than one, which fixes the height.
    const struct
    {
        int height;
        bool autoHeight;
    } drags[] = {{100, true}, {(line + 2) * 20 + 400, false}};
    for (const auto& d : drags)
    {
        MJAutoPtr2<MJVETool> next(new ZANEditTextCreatorTool(&m_stage));
        auto* creator = static_cast<ZANEditTextCreatorTool*>(next.Get());
        m_stage.SetViewTool(next);
        creator->BeginLeftDrag(MJDrawPoint(1000, 1000), 0);
        // An intermediate point, lower and narrower than the last. The field must follow the final
        // point and not this one.
        creator->UpdateLeftDrag(MJDrawPoint(2000, 1050), 0);
        creator->UpdateLeftDrag(MJDrawPoint(4000, 1000 + d.height), 0);
        creator->EndLeftDrag(MJDrawPoint(4000, 1000 + d.height), 0);
        auto* field = dynamic_cast<ZANEditTextObject*>(m_file->GetObjectA(0).Get());
        ASSERT_NE(field, nullptr);
        EXPECT_FALSE(field->GetProperties().GetAutoWidth());
        EXPECT_EQ(field->GetProperties().GetAutoHeight(), d.autoHeight) << d.height;
        const MJDrawRect page = field->GetTextFlow().GetPageRect();
        // The drag is 3000 twips wide; less 2, then divided by 20 with the fraction dropped, this
        // gives 149 pixels.
        EXPECT_EQ(page.Width(), (3000 - 2) / 20);
        // For the fixed case the division gives line + 21: the 438 twips left over make 21 whole
        // pixels. In the automatic case the page is one line high, whatever the drag.
        EXPECT_EQ(page.Height(), d.autoHeight ? line : (d.height - 2) / 20) << d.height;
    }
}

TEST_F(ZANEditTextEditingTest, ANewFieldLeavesUnderlineAndFullJustificationOut)
{
    // Both settings are switched on in the defaults for new text, so a field that merely copied
    // them would show it.
    Defaults()->SetUnderline(true);
    MJAutoInterface2<MJATextParagraphStyle> full(new MJATextParagraphStyle(false));
    full->SetJustification(MJATextParagraphStyle::Full);
    ZANTextOptions::Get()->GetParagraphStyle()->MergeFromUnion(*full);

    MJAutoPtr2<MJVETool> held(new ZANEditTextCreatorTool(&m_stage));
    auto* tool = static_cast<ZANEditTextCreatorTool*>(held.Get());
    m_stage.SetViewTool(held);
    // The tool disables both controls before any field exists.
    EXPECT_EQ(FieldUpdates(*tool), (std::vector<std::string>{"Enable 3 0", "Enable 14 0"}));
    tool->LeftMouseClick(MJDrawPoint(200, 200), 0);
    auto* field = dynamic_cast<ZANEditTextObject*>(m_file->GetObjectA(0).Get());
    ASSERT_NE(field, nullptr);
    // An empty selection at the start makes the flow report the style that typing there would
    // take.
    field->GetTextFlow().SetSelection(0, 0);
    EXPECT_FALSE(field->GetTextFlow().GetItemStyle()->GetUnderline());
    EXPECT_EQ(field->GetTextFlow().GetParagraphStyle()->GetJustification(),
              MJATextParagraphStyle::Left);
    // The field has to drop the underline from its own style. Clearing it in the shared defaults
    // would also pass the checks above, but would change other new text.
    EXPECT_TRUE(Defaults()->GetUnderline()) << "the defaults stay as they were";
}

TEST_F(ZANEditTextEditingTest, AFieldWithoutHTMLTakesAStyleOnItsWholeTextAndKeepsTheSelection)
{
    // Runs the same steps with and without HTML, so the second pass shows that the first result
    // comes from the option.
    for (bool html : {false, true})
    {
        MJAutoInterface2<ZANEditTextObject> field =
            PlaceField({{"one two", false, false}}, html ? Properties::OptionHTML : 0);
        auto* tool = dynamic_cast<ZANEditTextEditInPlaceTool*>(EditInPlace(*field));
        ASSERT_NE(tool, nullptr);
        // Underline follows the HTML option, while full justification stays disabled in both
        // passes.
        EXPECT_EQ(FieldUpdates(*tool),
                  (std::vector<std::string>{html ? "Enable 3 1" : "Enable 3 0", "Enable 14 0"}));

        MJATextFormattedFlow& flow = field->GetTextFlow();
        // Selects "two" out of "one two", leaving text outside the selection to show how far the
        // style reaches.
        flow.SetSelection(4, 7);
        MJAutoInterface2<MJATextItemStyle> bold(new MJATextItemStyle(false));
        bold->SetBold(true);
        tool->ChangetItemStyle(bold);
        // Without HTML the field holds one style, so bold spreads to "one" as well. With HTML it
        // stops at the selection, and the text is then not bold throughout.
        EXPECT_EQ(AllBold(*field, true), !html) << html;
        // Anchor and active end are checked separately: styling the whole text must not leave the
        // whole text selected, nor turn the selection round.
        EXPECT_EQ(flow.GetSelectionAnchour(), 4);
        EXPECT_EQ(flow.GetSelectionActive(), 7);
        EXPECT_TRUE(flow.GetItemStyle()->GetBold());
        EXPECT_EQ(LastCommand(), "Set Style");
        // Ends editing of this field before the next one is placed and opened.
        m_stage.EndEditInPlace();
    }

    // The panel's text window does the same, and leaves the defaults alone.
    Defaults()->SetBold(false);
    MJAutoInterface2<ZANEditTextObject> field = PlaceField({{"one two", false, false}}, 0);
    ZANEditTextEditControl& panel = OpenPanel(*field);
    EXPECT_EQ(FieldUpdates(panel), (std::vector<std::string>{"Enable 3 0", "Enable 14 0"}));
    // Again just a part, "one", is selected, so bold on the rest proves that the window widened
    // the change.
    field->GetTextFlow().SetSelection(0, 3);
    MJAutoInterface2<MJATextItemStyle> bold(new MJATextItemStyle(false));
    bold->SetBold(true);
    panel.GetTextControl().ChangetItemStyle(bold);
    EXPECT_TRUE(AllBold(*field, true));
    EXPECT_EQ(field->GetTextFlow().GetSelectionActive(), 3);
    EXPECT_FALSE(Defaults()->GetBold()) << "a field's style is not the default of new text";
}

TEST_F(ZANEditTextEditingTest, EachOptionOnThePageIsOneUndoableStep)
{
    MJAutoInterface2<ZANEditTextObject> field = PlaceField({{"abc", false, false}}, 0);
    ZANEditTextEditControl& panel = OpenPanel(*field);
    // A copy by value, so the comparison after the undo is not made against the changed properties
    // themselves.
    const Properties before = field->GetProperties();
    EXPECT_FALSE(Checked(panel, Page::ms_multiline_id));
    // The length box is of use only with a limit, so it starts disabled.
    EXPECT_FALSE(Control(panel, Page::ms_max_length_id)->IsWindowEnabled());

    ASSERT_TRUE(MJClickControl(*panel.GetPropertiesControl().GetWnd(), Page::ms_multiline_id));
    Pump();
    ASSERT_EQ(Commands(), 1);
    EXPECT_EQ(LastCommand(), "Change Edit Text");
    // The field began with no options, so the whole value is compared: setting another bit as well
    // would fail.
    EXPECT_EQ(field->GetProperties().m_options, Properties::OptionMultiline);
    Undo().UndoCommand();
    EXPECT_TRUE(field->GetProperties() == before);

    // Limit length: the box comes alive and its value (10 at first) is kept;
    // off again, no limit.
    ASSERT_TRUE(MJClickControl(*panel.GetPropertiesControl().GetWnd(), Page::ms_limit_length_id));
    Pump();
    EXPECT_EQ(field->GetProperties().m_maxLength, 10);
    EXPECT_TRUE(Control(panel, Page::ms_max_length_id)->IsWindowEnabled());
    ASSERT_TRUE(MJClickControl(*panel.GetPropertiesControl().GetWnd(), Page::ms_limit_length_id));
    Pump();
    // -1 stands for no limit; the 10 from before must not linger in the field once the box is
    // disabled.
    EXPECT_EQ(field->GetProperties().m_maxLength, -1);
    EXPECT_FALSE(Control(panel, Page::ms_max_length_id)->IsWindowEnabled());

    // The page follows an undo made elsewhere.
    Undo().UndoCommand();
    MJEditor::MJUpdateHintList hints;
    // The undo changed the field without going through the page. The panel learns of it from this
    // hint, and Update must then tick the box again, as the undone step was the one that removed
    // the limit.
    MJAutoInterface2<ZANObject> hinted(field);
    MJAutoPtr2<MJEditor::MJUpdateHint> hint(
        new ZANObjectUpdateHint(hinted, ZANObjectUpdateHint::ObjectChanged, 0));
    hints.AddHint(hint);
    panel.Update(hints);
    EXPECT_TRUE(Checked(panel, Page::ms_limit_length_id));
}

TEST_F(ZANEditTextEditingTest, TurningHTMLOffAsksWhenStylesWouldBeLostAndFlattensInOneStep)
{
    // Three runs with different styles, so going to plain text would lose bold on two of them or
    // gain it, and would lose the underline.
    MJAutoInterface2<ZANEditTextObject> field =
        PlaceField({{"Bold", true, false}, {" plain", false, false}, {" under", false, true}},
                   Properties::OptionHTML);
    ZANEditTextEditControl& panel = OpenPanel(*field);
    MJWnd& page = *panel.GetPropertiesControl().GetWnd();
    ASSERT_TRUE(Checked(panel, Page::ms_html_id));

    // The answer is queued before the click, because the question comes up while the click is
    // being handled.
    m_dialogs.AnswerMessageBox(MJID::Cancel);
    ASSERT_TRUE(MJClickControl(page, Page::ms_html_id));
    Pump();
    // Fatal, as the next line reads the first entry.
    ASSERT_EQ(m_dialogs.GetMessageBoxes().size(), 1u);
    EXPECT_EQ(m_dialogs.GetMessageBoxes()[0].text, Page::ms_html_question);
    EXPECT_TRUE(Checked(panel, Page::ms_html_id)) << "Cancel puts the tick back";
    // A refused change must leave no empty step in the undo list.
    EXPECT_EQ(Commands(), 0);

    m_dialogs.AnswerMessageBox(MJID::OK);
    ASSERT_TRUE(MJClickControl(page, Page::ms_html_id));
    Pump();
    // Clearing the option and flattening the text make one command, so they cannot be undone
    // separately.
    ASSERT_EQ(Commands(), 1);
    EXPECT_EQ(LastCommand(), "Change Edit Text");
    EXPECT_EQ(field->GetProperties().m_options & Properties::OptionHTML, 0);
    EXPECT_TRUE(AllBold(*field, true)) << "the first character's style throughout";
    EXPECT_TRUE(Page::IsTextPlain(*field)) << "and no underline";
    EXPECT_EQ(Text(field->GetTextFlow()), "Bold plain under");

    Undo().UndoCommand();
    // One undo brings back the option and the mixed styles together. Restoring the option alone
    // would leave the text flat.
    EXPECT_NE(field->GetProperties().m_options & Properties::OptionHTML, 0);
    EXPECT_FALSE(Page::IsTextPlain(*field));

    // Plain text loses nothing: no question.
    MJAutoInterface2<ZANEditTextObject> plain =
        PlaceField({{"same style", false, false}}, Properties::OptionHTML);
    ZANEditTextEditControl& second = OpenPanel(*plain);
    ASSERT_TRUE(MJClickControl(*second.GetPropertiesControl().GetWnd(), Page::ms_html_id));
    Pump();
    // The list keeps its earlier entries: the cancelled question and the accepted one make two, so
    // a third would mean that plain text was asked about.
    EXPECT_EQ(m_dialogs.GetMessageBoxes().size(), 2u);
    EXPECT_EQ(plain->GetProperties().m_options & Properties::OptionHTML, 0);
}

TEST_F(ZANEditTextEditingTest, TheCharacterSettingsListEachFontOnceInOrder)
{
    // Plain and bold Arial both occur twice, apart from each other, so rows made from runs instead
    // of fonts would repeat them.
    MJAutoInterface2<ZANEditTextObject> field = PlaceField({{"Arial ", false, false},
                                                            {"bold", true, false},
                                                            {" again ", false, false},
                                                            {"more", true, false}},
                                                           0);
    // Another face, ahead of Arial by name.
    MJATextFormattedFlow& flow = field->GetTextFlow();
    flow.SetSelection(flow.GetLength(), flow.GetLength());
    flow.ReplaceSelection(" x");
    // Selects just the final "x", so the other face covers a single character at the very end of
    // the text. Its row must still come first, which shows that rows are sorted and not listed as
    // met.
    flow.SetSelection(flow.GetLength() - 1, flow.GetLength());
    MJAutoInterface2<MJATextItemStyle> face(new MJATextItemStyle(false));
    face->SetFontName("Aardvark");
    face->SetBold(false);
    flow.SetItemStyle(face);

    // A local copy: BuildRows takes the properties as an argument, so the field's own stay as they
    // were.
    Properties properties = field->GetProperties();
    properties.m_sameSettingsForAllFonts = false;
    ZANEditTextCharacterSettings bold;
    bold.m_fontName = "Arial";
    bold.m_bold = true;
    bold.m_characterFlags = ZANEditTextCharacterSettings::CharactersNumbers;
    // The first entry has no font name and serves as the fallback; the second is for bold Arial.
    properties.m_characterSettings = {ZANEditTextCharacterSettings(), bold};
    const auto rows = Dialog::BuildRows(*field, properties);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_STREQ(static_cast<const char*>(rows[0].m_fontName), "Aardvark");
    EXPECT_STREQ(static_cast<const char*>(rows[1].m_fontName), "Arial");
    EXPECT_FALSE(rows[1].m_bold);
    EXPECT_STREQ(static_cast<const char*>(rows[2].m_fontName), "Arial");
    EXPECT_TRUE(rows[2].m_bold);
    EXPECT_EQ(rows[2].m_characterFlags, ZANEditTextCharacterSettings::CharactersNumbers)
        << "the entry that rules the font now";
    // No entry names plain Arial, so its row takes the flags of the default entry. The entry for
    // the bold face must not be applied to it.
    EXPECT_EQ(rows[1].m_characterFlags, ZANEditTextCharacterSettings().m_characterFlags);
}

TEST_F(ZANEditTextEditingTest, StoringRowsKeepsOneNamelessEntryForAllFontsAndCopesWithNone)
{
    ZANEditTextCharacterSettings arial;
    arial.m_fontName = "Arial";
    arial.m_characterFlags = ZANEditTextCharacterSettings::CharactersAll;
    ZANEditTextCharacterSettings bold = arial;
    bold.m_bold = true;

    Properties properties;
    // With one setting for all fonts, the two rows shrink to a single entry that has no font name
    // but keeps their character flags.
    Dialog::StoreRows(properties, {arial, bold}, true);
    ASSERT_EQ(properties.m_characterSettings.size(), 1u);
    EXPECT_EQ(properties.m_characterSettings[0].m_fontName.GetLength(), 0u);
    EXPECT_EQ(properties.m_characterSettings[0].m_characterFlags,
              ZANEditTextCharacterSettings::CharactersAll);

    Dialog::StoreRows(properties, {arial, bold}, false);
    // The rows replace what the previous call stored. Appending them would give three entries.
    ASSERT_EQ(properties.m_characterSettings.size(), 2u);
    EXPECT_TRUE(properties.m_characterSettings[1] == bold);

    // A text without items gives no rows: the default entry stands.
    for (bool same : {true, false})
    {
        // The list is never left empty, in either mode, so a later lookup still finds an entry.
        Dialog::StoreRows(properties, {}, same);
        ASSERT_EQ(properties.m_characterSettings.size(), 1u) << same;
        EXPECT_TRUE(properties.m_characterSettings[0] == ZANEditTextCharacterSettings());
    }
}

TEST_F(ZANEditTextEditingTest, TheDialogMarksEveryRowForAllFontsAndItsOKIsOneUndoableStep)
{
    MJAutoInterface2<ZANEditTextObject> field =
        PlaceField({{"Arial ", false, false}, {"bold", true, false}}, 0);
    const Properties before = field->GetProperties();
    // The dialog works on rows of its own. The test reads them through GetRows, and the field is
    // checked once OK has stored them.
    Dialog dialog(field.Get(), &m_parent);
    ASSERT_TRUE(dialog.Create());
    dialog.ShowWindow(MJShow::Show);
    Pump();
    ASSERT_EQ(dialog.GetRows().size(), 2u);
    // A new field uses the same settings for all fonts. The list is then disabled, since picking a
    // single row would have no meaning.
    EXPECT_TRUE(dialog.GetDlgItem(Dialog::ms_same_for_all_id)->SendMessage(MJBM::GetCheck) ==
                MJBST::Checked);
    EXPECT_FALSE(dialog.GetDlgItem(Dialog::ms_list_id)->IsWindowEnabled());

    // Embed all greys the classes out and empties the class columns.
    ASSERT_TRUE(MJClickControl(dialog, Dialog::ms_all_id));
    Pump();
    EXPECT_FALSE(dialog.GetDlgItem(Dialog::ms_numbers_id)->IsWindowEnabled());
    EXPECT_FALSE(dialog.GetDlgItem(Dialog::ms_extras_id)->IsWindowEnabled());
    // Masked and compared with the whole of CharactersAll, so that each of its bits must be set
    // and other flags in the row do not matter.
    for (const auto& row : dialog.GetRows())
        EXPECT_EQ(row.m_characterFlags & ZANEditTextCharacterSettings::CharactersAll,
                  ZANEditTextCharacterSettings::CharactersAll);
    std::string cell;
    // The message fills in the string that item.text points to, so cell has to outlive the call.
    // It asks for column 4 of the second row.
    MJLVItem item;
    item.subItem = 4;
    item.text = &cell;
    dialog.GetDlgItem(Dialog::ms_list_id)
        ->SendMessage(MJLVM::GetItemText, 1, reinterpret_cast<std::intptr_t>(&item));
    EXPECT_EQ(cell, "");
    // A second click takes the choice back, and the separate classes can be used again.
    ASSERT_TRUE(MJClickControl(dialog, Dialog::ms_all_id));
    Pump();
    EXPECT_TRUE(dialog.GetDlgItem(Dialog::ms_numbers_id)->IsWindowEnabled());

    ASSERT_TRUE(MJClickControl(dialog, MJDialog::IdOK));
    Pump();
    // The clicks inside the dialog made no steps of their own; OK alone adds one.
    ASSERT_EQ(Commands(), 1);
    EXPECT_EQ(LastCommand(), "Change Edit Text");
    // Two rows were shown, yet one nameless entry is stored, because the same settings still apply
    // to all fonts.
    ASSERT_EQ(field->GetProperties().m_characterSettings.size(), 1u);
    EXPECT_EQ(field->GetProperties().m_characterSettings[0].m_fontName.GetLength(), 0u);
    Undo().UndoCommand();
    EXPECT_TRUE(field->GetProperties() == before);
}

TEST_F(ZANEditTextEditingTest, AFieldEditedInPlaceShowsAllEightHandles)
{
    MJAutoInterface2<ZANEditTextObject> field = PlaceField({{"Field", false, false}}, 0);
    // The field's instance is selected before editing begins, so the handles are checked for a
    // selected object.
    m_timeline->GetObjectInstanceSelection().SetSelection(LastInstance().Get(), false, true);
    ZANTextEditInPlaceToolBase* tool = EditInPlace(*field);
    ASSERT_NE(dynamic_cast<ZANEditTextEditInPlaceTool*>(tool), nullptr);
    // The whole list is compared, so a missing handle, an extra one or a different order fails.
    EXPECT_EQ(Nodes(*tool), (std::vector<int>{-1, 0, 1, 2, 4, 6, 8, 9, 10}));
}

TEST_F(ZANEditTextEditingTest, PerFontSettingsGoToTheRowClickedOnly)
{
    MJAutoInterface2<ZANEditTextObject> field =
        PlaceField({{"Arial ", false, false}, {"bold", true, false}}, 0);
    Dialog dialog(field.Get(), &m_parent);
    ASSERT_TRUE(dialog.Create());
    dialog.ShowWindow(MJShow::Show);
    Pump();
    // Switches the shared setting off. Until then the list is disabled and a click on a row could
    // not choose it.
    ASSERT_TRUE(MJClickControl(dialog, Dialog::ms_same_for_all_id));
    Pump();
    MJWnd* list = dialog.GetDlgItem(Dialog::ms_list_id);
    ASSERT_TRUE(list->IsWindowEnabled()) << "each font has its own settings now";

    // A click on the second row ("Arial", bold) loads it; Numbers off then
    // changes that row alone.
    MJDrawRect row(MJLVIR::Bounds, 0, 0, 0);
    // The rectangle goes in with MJLVIR::Bounds in its first place, naming the part wanted, and
    // comes back holding the bounds of row 1. The click point is worked out from it, so the test
    // does not depend on row height.
    ASSERT_NE(list->SendMessage(MJLVM::GetItemRect, 1, reinterpret_cast<std::intptr_t>(&row)), 0);
    MJClickAt(*list, MJDrawPoint(row.left + 10, (row.top + row.bottom) / 2));
    Pump();
    ASSERT_TRUE(MJClickControl(dialog, Dialog::ms_numbers_id));
    Pump();
    using Settings = ZANEditTextCharacterSettings;
    // Row 0 keeps its numbers and row 1 loses them. Checking both rows tells a change to the
    // chosen row from one spread over the list.
    EXPECT_EQ(dialog.GetRows()[0].m_characterFlags & Settings::CharactersNumbers,
              Settings::CharactersNumbers);
    EXPECT_EQ(dialog.GetRows()[1].m_characterFlags & Settings::CharactersNumbers, 0);

    ASSERT_TRUE(MJClickControl(dialog, MJDialog::IdOK));
    Pump();
    // Read after OK, when the dialog has stored its rows in the field.
    const Properties& stored = field->GetProperties();
    EXPECT_FALSE(stored.m_sameSettingsForAllFonts);
    // Each row now has an entry of its own, in row order, so the bold face is the second.
    ASSERT_EQ(stored.m_characterSettings.size(), 2u);
    EXPECT_TRUE(stored.m_characterSettings[1].m_bold);
    // The lookup for bold Arial must find the edited entry and not the plain one of the same name.
    EXPECT_EQ(stored.FindCharacterSettings("Arial", true, false).m_characterFlags &
                  Settings::CharactersNumbers,
              0);
    EXPECT_EQ(LastCommand(), "Change Edit Text");
}
