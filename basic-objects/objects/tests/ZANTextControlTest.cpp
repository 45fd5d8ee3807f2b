// The text command and the text panel: every edit in the text window is one
// named step of the project that also records the object's new size, typing
// folds into one step, styles set there become the defaults of new text, and
// the panel repaints only for its own object.

#include <gtest/gtest.h>

#include <cstdint>

#include "basic-objects/objects/ZANBasicObjectsModule.h"
#include "basic-objects/objects/ZANTextCommand.h"
#include "basic-objects/objects/ZANTextEditControl.h"
#include "basic-objects/objects/tests/ZANTextEditingTestSupport.h"
#include "basic/MJEditActionTemplates.h"
#include "editor-core/base/ZANCoreOptions.h"
#include "editor-core/model/ZANObjectUpdateHint.h"
#include "platform/gui/MJInput.h"
#include "platform/gui/MJWindowManager.h"
#include "platform/gui/testing/MJGuiTestTools.h"

namespace
{
using namespace ZANTextEditingTest;
using PageRectAction = MJEditor::MJSetEditAction<MJAutoInterface2<ZANTextObjectBase>, MJDrawRect>;

// An edit action whose merge answer the case chooses; a merge renames the
// command so that the description's path shows.
class ScriptedAction : public MJEditor::MJEditAction
{
public:
    // The answer is fixed when the action is made, so a case can tell a refusal by the command's
    // own rules from one by its actions.
    explicit ScriptedAction(bool merges) : m_merges(merges) {}
    bool Merge(MJEditor::MJEditAction*, MJAutoPtr2<MJEditor::MJCommand::MergeInfo>&,
               MJString& description) override
    {
        // The description is written only on agreement; a refusal has to leave the caller's text
        // as it was.
        if (m_merges)
            description = "Merged";
        return m_merges;
    }

protected:
    // Doing and undoing change nothing and report success: these cases look at how actions are
    // counted and moved, not at their effect.
    bool DoAction() override { return true; }
    bool UndoAction() override { return true; }

private:
    bool m_merges;
};

// The dark pixels of a picture: how much text it shows.
int DarkPixels(const MJImage2& image)
{
    int dark = 0;
    // A bitmap's height can be negative to mark the order of its rows, so the count of rows is its
    // absolute value.
    const int height = image.GetHeight() < 0 ? -image.GetHeight() : image.GetHeight();
    // A pixel is dark when its three channels add up to less than 200: black gives 0, white 765,
    // and a grey of 66 gives 198 and still counts. Points without a pointer into the picture are
    // passed over.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (const std::uint8_t* p = image.GetPtrToPoint(x, y); p && p[0] + p[1] + p[2] < 200)
                ++dark;
    return dark;
}

// Owns a visible popup window, which the panel needs as its parent, and the panel itself. Cases
// open the panel on a text object, act through its text window and then look at the object, the
// undo list or the picture.
class ZANTextControlTest : public Fixture
{
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        ASSERT_TRUE(m_parent.CreateEx(0, ClassName, "", MJWS::Popup | MJWS::Visible,
                                      Rect(0, 0, 400, 300), nullptr));
    }
    void TearDown() override
    {
        // The panel's window is a child of m_parent, so the panel goes first, then the parent, and
        // the base fixture last.
        m_panel.Reset();
        m_parent.DestroyWindow();
        Fixture::TearDown();
    }
    // The object's panel in the parent; the text window has the focus.
    ZANTextEditControl& OpenPanel(ZANTextObject& object)
    {
        // Fills m_panel when it is empty; a panel already there is kept and turned to the new
        // object.
        object.CreateEditControl(m_panel);
        auto* panel = static_cast<ZANTextEditControl*>(m_panel.Get());
        // A reused panel already has its window, and creating it a second time is avoided.
        if (!panel->IsWindow())
        {
            EXPECT_TRUE(panel->Create(&m_parent, MJDrawRect(0, 0, 300, 200)));
        }
        // Typed keys go to the window with the focus. Pumping lets the waiting messages run before
        // a case starts to type or measure.
        panel->GetTextControl().SetFocus();
        Pump();
        return *panel;
    }
    // Held by the fixture, so the text outlives the panel that edits it: TearDown resets the panel
    // while this reference is still there.
    MJAutoInterface2<ZANTextObject> m_text;
    MJWnd m_parent;
    MJAutoPtr2<ZANObjectEditControl> m_panel;
};

// One text command made of the given actions.
std::unique_ptr<ZANTextCommand> MakeCommand(ZANTextObjectBase* object, bool merges, int rects,
                                            const char* description)
{
    auto command = std::make_unique<ZANTextCommand>();
    command->SetDescription(description);
    // The scripted action stands in the first place, where a text command has its text action; the
    // size actions, if any, follow it.
    MJAutoPtr2<MJEditor::MJEditAction> first(new ScriptedAction(merges));
    command->InsertDo(first);
    // The size actions take a counted reference, so the raw pointer is wrapped first.
    MJAutoInterface2<ZANTextObjectBase> self;
    self.Assign(object);
    for (int i = 0; i < rects; ++i)
    {
        // The widths differ, 10 and then 11, so two size actions in one command are not the same
        // rectangle.
        MJAutoPtr2<MJEditor::MJEditAction> rect(
            new PageRectAction(self, MJDrawRect(0, 0, 10 + i, 10)));
        command->InsertDo(rect);
    }
    return command;
}
} // namespace

TEST_F(ZANTextControlTest, OnlyTextPatternCommandsMergeAndTheFirstKeepsItsOwnSize)
{
    MJAutoInterface2<ZANTextObject> text = PlaceText("x");
    // The last two columns count the scripted action too. With 0 and 1 size actions the commands
    // begin with 1 and 2 actions; after the merge they have 2 and 1, because the size action moved
    // over. A refused merge must leave both counts alone: 2 and 0 stay at 3 and 1.
    const struct
    {
        int mineRects;
        int laterRects;
        bool laterMerges;
        bool merged;
        int mineActionsAfter;
        int laterActionsAfter;
    } cases[] = {
        {0, 0, true, true, 1, 1},  {0, 1, true, true, 2, 1},   // the later size action moves over
        {1, 0, true, true, 2, 1},                              // nothing to take
        {1, 1, true, true, 2, 2},                              // the first keeps its own
        {2, 0, true, false, 3, 1},                             // three actions never merge
        {0, 2, true, false, 1, 3}, {0, 0, false, false, 1, 1}, // the text actions refuse
    };
    for (const auto& c : cases)
    {
        // Both commands get the same merge answer, so the row with false is refused by the actions
        // although the pattern of the two commands would fit.
        auto mine = MakeCommand(text.Get(), c.laterMerges, c.mineRects, "Typing");
        auto later = MakeCommand(text.Get(), c.laterMerges, c.laterRects, "Typing");
        MJAutoPtr2<MJEditor::MJCommand::MergeInfo> info;
        EXPECT_EQ(mine->Merge(later.get(), info), c.merged) << c.mineRects << "/" << c.laterRects;
        // The new name appears only if the action's description was passed on to the command;
        // after a refusal it still reads "Typing".
        EXPECT_EQ(mine->GetDescription() == "Merged", c.merged);
        // Derives from the command only to reach its action vector. The function is static and
        // takes a command by reference, so no Counter is ever made.
        struct Counter : ZANTextCommand
        {
            static int Count(MJEditor::MJCommand& command)
            {
                return static_cast<int>(GetActionVector(command).size());
            }
        };
        EXPECT_EQ(Counter::Count(*mine), c.mineActionsAfter) << c.mineRects << "/" << c.laterRects;
        EXPECT_EQ(Counter::Count(*later), c.laterActionsAfter);
    }

    // A second action that is not the size action refuses the merge.
    auto odd = MakeCommand(text.Get(), true, 0, "Typing");
    // This action would agree to merge, so the refusals below come from its kind and not from its
    // answer. They hold whichever of the two commands is asked.
    MJAutoPtr2<MJEditor::MJEditAction> stray(new ScriptedAction(true));
    odd->InsertDo(stray);
    auto later = MakeCommand(text.Get(), true, 0, "Typing");
    MJAutoPtr2<MJEditor::MJCommand::MergeInfo> info;
    EXPECT_FALSE(odd->Merge(later.get(), info));
    EXPECT_FALSE(later->Merge(odd.get(), info));
}

TEST_F(ZANTextControlTest, EachEditTypeNamesItsStepAndHintsTheObject)
{
    MJAutoInterface2<ZANTextObject> text = PlaceText("x");
    // Types 2 and 3 share one name, and a number outside 0 to 6, such as 7 or -1, falls back to
    // "Typing" and is not turned away.
    const struct
    {
        int type;
        const char* name;
    } names[] = {{0, "Typing"},        {1, "Delete"}, {2, "Set Style"},
                 {3, "Set Style"},     {4, "Cut"},    {5, "Paste"},
                 {6, "Drag and Drop"}, {7, "Typing"}, {-1, "Typing"}};
    for (const auto& n : names)
    {
        MJEditor::MJCommand* command = ZANTextCommand::Start(&Undo(), n.type, text.Get());
        ASSERT_NE(command, nullptr);
        EXPECT_NE(dynamic_cast<ZANTextCommand*>(command), nullptr);
        EXPECT_EQ(command->GetDescription(), n.name) << n.type;
        // The hint is there as soon as the command starts, before an edit has been put into it.
        ASSERT_EQ(command->GetUpdateHintList().GetTotalHints(), 1);
        bool reversed = false;
        const auto* hint = dynamic_cast<const ZANObjectUpdateHint*>(
            command->GetUpdateHintList().GetHint(0, reversed));
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint->GetObjectA().Get(), static_cast<ZANObject*>(text.Get()));
        EXPECT_EQ(hint->GetType(), ZANObjectUpdateHint::ObjectChanged);
        // Each round cancels what it started, so the next Start does not meet a command that is
        // still open.
        Undo().CancelCommand(command);
    }
    // An object in no file has no undo list: the edits are made without one.
    ZANTextObject loose;
    EXPECT_EQ(ZANTextCommand::GetUndoList(&loose), nullptr);
    // Callers must be ready for a null command here: it means editing without a record, not a
    // failure.
    EXPECT_EQ(ZANTextCommand::Start(nullptr, 0, &loose), nullptr);
}

TEST_F(ZANTextControlTest, TypingAWordIsOneStepWhoseUndoRestoresTextAndSize)
{
    m_text = PlaceText("");
    // Taken before the panel opens, so the undo below is measured against the size of the
    // untouched object.
    const MJDrawRect before = m_text->GetTextFlow().GetPageRect();
    OpenPanel(*m_text);
    // The three keys are only waiting messages until the pump below runs them.
    MJInput::TypeText("abc");
    Pump();

    EXPECT_EQ(Text(m_text->GetTextFlow()), "abc");
    const MJDrawRect grown = m_text->GetTextFlow().GetPageRect();
    EXPECT_GT(grown.Width(), before.Width()) << "the text grows with what is typed";
    // Three keystrokes have folded into one command.
    ASSERT_EQ(Commands(), 1);
    EXPECT_EQ(LastCommand(), "Typing");

    Undo().UndoCommand();
    EXPECT_EQ(Text(m_text->GetTextFlow()), "");
    // Undo has to go back to the size before the first key and not to the one before the last.
    // That is why a merged command keeps its own size action and does not take the later one.
    EXPECT_EQ(m_text->GetTextFlow().GetPageRect(), before);
    Undo().RedoCommand();
    EXPECT_EQ(Text(m_text->GetTextFlow()), "abc");
    // Redo lands on the size after the "c", not on the one after the "a".
    EXPECT_EQ(m_text->GetTextFlow().GetPageRect(), grown);
}

TEST_F(ZANTextControlTest, AStyleChangesTheSelectionUndoablyAndTheDefaultsForGood)
{
    m_text = PlaceText("Hello");
    ZANTextEditControl& panel = OpenPanel(*m_text);
    MJATextFormattedFlow& flow = m_text->GetTextFlow();
    // The style goes to the selection, so all five letters are selected first.
    flow.SetSelection(0, 5);
    const int bold = Defaults()->GetBold();
    const MJString font = Defaults()->GetFontName();

    // Only the font size is set in this style. The bold and font defaults saved above must come
    // through unchanged, which they would not if a size change wrote a complete style.
    MJAutoInterface2<MJATextItemStyle> size(new MJATextItemStyle(false));
    size->SetFontSize(480);
    panel.GetTextControl().ChangetItemStyle(size);

    ASSERT_EQ(Commands(), 1);
    EXPECT_EQ(LastCommand(), "Set Style");
    EXPECT_EQ(flow.GetItemStyle()->GetFontSize(), 480);
    EXPECT_EQ(Defaults()->GetFontSize(), 480) << "new text starts with it";
    EXPECT_EQ(Defaults()->GetBold(), bold) << "a size-only change keeps the rest";
    EXPECT_EQ(Defaults()->GetFontName(), font);

    Undo().UndoCommand();
    // The style read below is that of the selection, so the letters are selected again instead of
    // relying on what undo leaves selected.
    flow.SetSelection(0, 5);
    EXPECT_EQ(flow.GetItemStyle()->GetFontSize(), 280);
    EXPECT_EQ(Defaults()->GetFontSize(), 480) << "the defaults are not part of the project";
}

TEST_F(ZANTextControlTest, DraggingTheSelectionShowsThePlugInsMoveAndCopyCursors)
{
    m_text = PlaceText("Hello");
    ZANTextEditControl& panel = OpenPanel(*m_text);
    // A row names either a standard cursor or a resource of the module. Where the standard is
    // None, the picture itself is compared as well.
    const struct
    {
        MJATextEditController::CursorType type;
        MJStandardCursor standard;
        unsigned resource;
    } cases[] = {
        {MJATextEditController::CursorText, MJStandardCursor::IBeam, 0},
        {MJATextEditController::CursorSelection, MJStandardCursor::Arrow, 0},
        {MJATextEditController::CursorDragMove, MJStandardCursor::None,
         ZANBasicObjectsCursorTextMove},
        {MJATextEditController::CursorDragCopy, MJStandardCursor::None,
         ZANBasicObjectsCursorTextCopy},
    };
    for (const auto& c : cases)
    {
        panel.GetTextControl().SetCursor(c.type);
        const MJCursor shown = MJWindowManager::GetCursor();
        EXPECT_EQ(shown.GetStandard(), c.standard) << c.type;
        if (c.resource != 0)
        {
            // Loaded a second time and compared by its masks, so it does not matter whether both
            // cursors share one resource.
            const MJCursor expected = MJCursor::Load(ZANGetBasicObjectsModule(), c.resource);
            ASSERT_NE(shown.GetResource(), nullptr);
            ASSERT_NE(expected.GetResource(), nullptr);
            EXPECT_EQ(shown.GetResource()->xorMask, expected.GetResource()->xorMask);
            EXPECT_EQ(shown.GetResource()->andMask, expected.GetResource()->andMask);
        }
    }
    // The loop would also pass if both numbers led to the same picture, so move and copy have to
    // differ from each other too.
    EXPECT_NE(MJCursor::Load(ZANGetBasicObjectsModule(), ZANBasicObjectsCursorTextMove)
                  .GetResource()
                  ->andMask,
              MJCursor::Load(ZANGetBasicObjectsModule(), ZANBasicObjectsCursorTextCopy)
                  .GetResource()
                  ->andMask);
}

TEST_F(ZANTextControlTest, ThePanelIsReusedAndRepaintsOnlyForItsOwnObject)
{
    m_text = PlaceText("First");
    MJAutoInterface2<ZANTextObject> second = PlaceText("Second");
    ZANTextEditControl& panel = OpenPanel(*m_text);
    EXPECT_EQ(panel.GetTextControl().GetText(), &m_text->GetTextFlow());
    EXPECT_FALSE(second->CreateEditControl(m_panel)) << "the panel already there is kept";
    // The same panel object now edits the second text, so the reference taken before the change is
    // still good.
    EXPECT_EQ(&panel, m_panel.Get());
    EXPECT_EQ(panel.GetTextControl().GetText(), &second->GetTextFlow());
    EXPECT_EQ(panel.GetTextObject(), second.Get());

    // The text changes behind the window's back; a hint about another object
    // leaves the picture as it was, one about its own object repaints it.
    Pump();
    // Counted after the pump, when the window has drawn "Second" into its back buffer.
    const int shown = DarkPixels(panel.GetTextControl().GetBackBuffer());
    // The flow is emptied directly, without a command or a hint, so the window has no reason yet
    // to draw itself again.
    MJATextFormattedFlow& flow = second->GetTextFlow();
    flow.SetSelection(0, flow.GetLength());
    flow.ReplaceSelection("");
    // Builds a list with a single hint that the given object has changed. The list lives until the
    // end of the statement that calls this, long enough for the panel's Update.
    const auto hintFor = [](ZANObject* object)
    {
        auto list = std::make_unique<MJEditor::MJUpdateHintList>();
        MJAutoInterface2<ZANObject> hinted;
        hinted.Assign(object);
        MJAutoPtr2<MJEditor::MJUpdateHint> hint(
            new ZANObjectUpdateHint(hinted, ZANObjectUpdateHint::ObjectChanged, 0));
        list->AddHint(hint);
        return list;
    };
    panel.Update(*hintFor(m_text.Get()));
    Pump();
    EXPECT_EQ(DarkPixels(panel.GetTextControl().GetBackBuffer()), shown);
    // The text is empty by now, so a real repaint must leave fewer dark pixels than "Second" had.
    panel.Update(*hintFor(second.Get()));
    Pump();
    EXPECT_LT(DarkPixels(panel.GetTextControl().GetBackBuffer()), shown);

    // A change of the object background colour takes the new colour only.
    ZANCoreOptions::Get()->SetObjectBackgroundColour(MJRGB(10, 20, 30));
    // An options change carries no object hint; the panel knows it by the command type alone and
    // takes the colour from the core options.
    MJEditor::MJUpdateHintList options;
    options.SetCommandType(MJEditor::MJUpdateHintList::CommandTypeOptions);
    panel.Update(options);
    EXPECT_EQ(panel.GetTextControl().GetBackgroundColour(), MJRGB(10, 20, 30));
    EXPECT_EQ(panel.GetTextControl().GetText(), &second->GetTextFlow());

    // The text window fills the panel as it is resized.
    panel.Move(MJDrawRect(0, 0, 250, 120));
    Pump();
    EXPECT_EQ(panel.GetTextControl().GetWindowRect().Width(), 250);
    EXPECT_EQ(panel.GetTextControl().GetWindowRect().Height(), 120);
    EXPECT_STREQ(panel.GetTextControl().GetWindowText().c_str(), "TextControl");
}

TEST_F(ZANTextControlTest, APanelWhoseWindowCannotBeMadeSaysSo)
{
    m_text = PlaceText("x");
    // Makes the panel but not yet its window, which is what lets the two steps fail separately.
    m_text->CreateEditControl(m_panel);
    // A child window needs a parent.
    EXPECT_FALSE(m_panel->Create(nullptr, MJDrawRect(0, 0, 100, 100)));
    EXPECT_FALSE(m_panel->GetWnd()->IsWindow());
    // The failed attempt leaves the panel usable: the same object gets its window once a parent is
    // given.
    EXPECT_TRUE(m_panel->Create(&m_parent, MJDrawRect(0, 0, 100, 100)));
}
