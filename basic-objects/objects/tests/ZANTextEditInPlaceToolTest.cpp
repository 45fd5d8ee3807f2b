// Text on the stage: the text tool makes a text and goes on to editing it in
// place; the in-place tool maps the stage's points into the text however the
// instance is turned, scaled or zoomed, shows the handles the object allows,
// names itself in the status bar and ends with a click elsewhere.

#include <gtest/gtest.h>

#include <cmath>

#include "basic-objects/objects/ZANTextCreatorTool.h"
#include "basic-objects/objects/ZANTextEditInPlaceTool.h"
#include "basic-objects/objects/tests/ZANTextEditingTestSupport.h"
#include "editor-core/vector/ZANResizeNode.h"
#include "ui/MJUIElement.h"

namespace
{
using namespace ZANTextEditingTest;
using Event = MJUIEventNotification;

// Adds to the shared fixture what these tests need: objects placed with a rotation and scale,
// tools put on the stage by hand, and toolbar elements that send events to a tool. The elements
// stay in m_elements because an Event is built from a bare element pointer.
class ZANTextEditInPlaceToolTest : public Fixture
{
protected:
    void TearDown() override
    {
        // The elements go before the base class takes the stage down, while the source that made
        // them and the container they point to still exist.
        m_elements.clear();
        Fixture::TearDown();
    }
    // The object on the stage with its placement turned and scaled.
    MJAutoInterface2<ZANObjectInstance> PlaceTurned(const MJAutoInterface2<ZANObject>& object,
                                                    int x, int y, double degrees, double scale)
    {
        m_file->InsertObject(object, m_file->GetTotalObjects(), nullptr);
        MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance);
        instance->SetObject(object);
        MJAutoInterface2<ZANPlacement> placement(new ZANPlacement);
        ZANTransformation& t = placement->GetTransformation();
        t.SetTranslation(MJGeometry::MJPoint2D(x, y));
        t.SetScale(MJGeometry::MJPoint2D(scale, scale));
        t.SetIsRotation(true);
        // Cases give degrees and the transformation takes radians, so 30 is stored as about
        // 0.5236.
        t.SetRotation(degrees * M_PI / 180);
        // The single placement sits at index 0 of a hold effect, and the caret test finds it again
        // with FindPreviousPlacement(0).
        MJAutoInterface2<ZANEffect> hold(new ZANHoldEffect);
        hold->InsertPlacement(placement, 0, nullptr);
        instance->InsertEffect(hold, 0, nullptr);
        m_timeline->InsertObjectInstance(instance, m_timeline->GetTotalObjectInstances(), nullptr);
        return instance;
    }
    // Passes the tool to the stage through an owning pointer and returns the raw pointer for the
    // test's calls. Use that pointer only while the stage still has this tool: creating a text
    // replaces it with the in-place tool.
    template <typename Tool> Tool* Install(Tool* tool)
    {
        MJAutoPtr2<MJVETool> held(tool);
        m_stage.SetViewTool(held);
        return tool;
    }
    // Gives null when the stage's current tool is of another kind, for instance the plain MJVETool
    // that Stage::EndEditInPlace installs.
    ZANTextEditInPlaceToolBase* EditedBy()
    {
        return dynamic_cast<ZANTextEditInPlaceToolBase*>(m_stage.GetViewTool());
    }
    // A format toolbar element whose updates are recorded.
    MJUIElement* Element(int id)
    {
        MJAutoPtr2<MJUIElement> holder;
        m_source.CreateElement(id, holder);
        holder->SetContainer(&m_container);
        // The vector takes over the element, so the result must come from its last entry and not
        // from the holder that was moved from. Later growth moves the owning pointers, not the
        // elements they point to.
        m_elements.push_back(std::move(holder));
        return m_elements.back().Get();
    }
    // Makes a fresh element for each event, so nothing an element recorded earlier carries over.
    // The result is the target's own answer, which the tests assert to be true.
    bool Send(MJUINotificationTarget& target, int id, Event::EventType type)
    {
        Event event(Element(id), type);
        return target.ProcessUINotification(&event);
    }

    MJATextUIElementSource m_source;
    MJUIRecordingContainer m_container;
    std::vector<MJAutoPtr2<MJUIElement>> m_elements;
};
} // namespace

TEST_F(ZANTextEditInPlaceToolTest, AClickMakesAGrowingTextAndTypingGoesStraightIntoIt)
{
    auto* tool = Install(new ZANTextCreatorTool(&m_stage));
    tool->LeftMouseClick(MJDrawPoint(300, 200), 0);

    ASSERT_EQ(Commands(), 1);
    EXPECT_EQ(LastCommand(), "Create Text");
    auto* text = dynamic_cast<ZANTextObject*>(m_file->GetObjectA(0).Get());
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(static_cast<const char*>(text->GetObjectName()), "Text 1");
    EXPECT_TRUE(text->GetProperties().GetAutoWidth());
    EXPECT_TRUE(text->GetProperties().GetAutoHeight());
    const MJDrawRect page = text->GetTextFlow().GetPageRect();
    EXPECT_EQ(page.left, 0);
    EXPECT_EQ(page.top, 0);
    EXPECT_EQ(page.right, 10) << "an empty text is as narrow as text gets";
    EXPECT_EQ(page.bottom, std::max(10, text->GetTextFlow().GetTextHeight()));
    EXPECT_EQ(Text(text->GetTextFlow()), "");

    ZANTextEditInPlaceToolBase* editing = EditedBy();
    ASSERT_NE(editing, nullptr) << "the stage edits the new text in place";
    // Compares pointers: the tool must edit the very object in the file, through the instance just
    // placed on the timeline, and not a copy of either.
    EXPECT_EQ(editing->GetTextObjectBase(), text);
    EXPECT_EQ(editing->GetEditInPlaceInstance().Get(), LastInstance().Get());
    for (char c : std::string("Hi"))
        editing->OnChar(static_cast<unsigned char>(c));
    EXPECT_EQ(Text(text->GetTextFlow()), "Hi");
    EXPECT_GT(text->GetTextFlow().GetPageRect().Width(), 10);
    // Both characters went into one command: one for creating the text and one for typing make
    // two.
    EXPECT_EQ(Commands(), 2);
    EXPECT_EQ(LastCommand(), "Typing");
}

TEST_F(ZANTextEditInPlaceToolTest, ADragKeepsTheDraggedWidthAndTheHeightFollowsTheText)
{
    auto* tool = Install(new ZANTextCreatorTool(&m_stage));
    // The stage shows one view pixel per twip, so this drag covers 3100 - 100 = 3000 twips across.
    // At 20 twips to a page pixel that is a width of 150. The 1000 twips dragged downwards set no
    // height, because automatic height stays on.
    tool->BeginLeftDrag(MJDrawPoint(100, 100), 0);
    tool->UpdateLeftDrag(MJDrawPoint(2000, 700), 0);
    tool->UpdateLeftDrag(MJDrawPoint(3100, 1100), 0);
    tool->EndLeftDrag(MJDrawPoint(3100, 1100), 0);

    ASSERT_EQ(Commands(), 1);
    auto* text = dynamic_cast<ZANTextObject*>(m_file->GetObjectA(0).Get());
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(text->GetProperties().GetAutoWidth());
    EXPECT_TRUE(text->GetProperties().GetAutoHeight());
    const MJDrawRect page = text->GetTextFlow().GetPageRect();
    EXPECT_EQ(page.Width(), 150) << "3000 twips";
    EXPECT_EQ(page.Height(), std::max(10, text->GetTextFlow().GetTextHeight()));
    EXPECT_NE(EditedBy(), nullptr);
}

TEST_F(ZANTextEditInPlaceToolTest, TheToolbarSetsTheNextTextsStyleAndThatTextKeepsItsOwn)
{
    auto* tool = Install(new ZANTextCreatorTool(&m_stage));
    // The bold event toggles: sent once here it turns bold on in the defaults, and sent again to
    // the second tool below it turns it off.
    ASSERT_TRUE(Send(*tool, MJATextUIElementSource::BoldId, Event::EventCommand));
    EXPECT_TRUE(Defaults()->GetBold());
    EXPECT_EQ(Commands(), 0) << "the defaults are no part of the project";

    tool->LeftMouseClick(MJDrawPoint(300, 200), 0);
    auto* text = dynamic_cast<ZANTextObject*>(m_file->GetObjectA(0).Get());
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->GetTextFlow().GetItemStyle()->GetBold());

    // Later changes of the defaults leave the text made alone.
    auto* next = Install(new ZANTextCreatorTool(&m_stage));
    ASSERT_TRUE(Send(*next, MJATextUIElementSource::BoldId, Event::EventCommand));
    EXPECT_FALSE(Defaults()->GetBold());
    // Only the size is set in this style, so changing the defaults with it must merge that one
    // attribute and leave bold as the toggle left it.
    MJAutoInterface2<MJATextItemStyle> size(new MJATextItemStyle(false));
    size->SetFontSize(600);
    next->ChangetItemStyle(size);
    EXPECT_EQ(Defaults()->GetFontSize(), 600);
    EXPECT_FALSE(Defaults()->GetBold()) << "a size-only change keeps the rest";
    // Puts the caret at the start of the empty text, so that the style read next is the one typing
    // there would take.
    text->GetTextFlow().SetSelection(0, 0);
    EXPECT_TRUE(text->GetTextFlow().GetItemStyle()->GetBold());
    EXPECT_EQ(text->GetTextFlow().GetItemStyle()->GetFontSize(), 280);
    EXPECT_EQ(Commands(), 1);
}

TEST_F(ZANTextEditInPlaceToolTest, ATextShowsItsSideHandlesTheTextNodeAndTheCaret)
{
    MJAutoInterface2<ZANTextObject> text = PlaceText("Hello");
    // The instance is selected on the timeline before editing starts, as the handle test further
    // down does too.
    m_timeline->GetObjectInstanceSelection().SetSelection(LastInstance().Get(), false, true);
    EditInPlace(*text);
    ASSERT_NE(EditedBy(), nullptr);
    // Nodes sorts its result, so the text node's -1 comes first and the order in which the tool
    // registered its nodes is not checked.
    EXPECT_EQ(Nodes(*EditedBy()), (std::vector<int>{-1, 4, 6}));
    EXPECT_TRUE(text->GetDrawSelection());
    EXPECT_TRUE(m_stage.m_caretShown);
}

TEST_F(ZANTextEditInPlaceToolTest, AClickPutsTheCaretAtTheCharacterUnderItHoweverTheTextIsShown)
{
    const struct
    {
        double degrees;
        double scale;
        // Counts in ten-thousandths: 10000 shows a twip as one view pixel, 5000 as half a pixel.
        int zoom;
        // Used for both x and y, in view pixels after the zoom.
        int origin;
    } cases[] = {{0, 1, 10000, 0},
                 {30, 1, 10000, 0},
                 {0, 2.5, 10000, 15},
                 {-60, 0.75, 5000, 40},
                 {135, 1.5, 20000, -20}};
    for (const auto& c : cases)
    {
        // The stage counts ended edits over the whole loop, and each round ends one itself, so the
        // count is taken anew before the click.
        const int ended = m_stage.m_ended;
        MJAutoInterface2<ZANTextObject> text(new ZANTextObject);
        text->GetTextFlow().ReplaceSelection("Hello world");
        text->UpdateSize(nullptr);
        MJAutoInterface2<ZANObjectInstance> instance =
            PlaceTurned(MJAutoInterface2<ZANObject>(text), 2000, 1500, c.degrees, c.scale);
        m_stage.m_canvas.m_display = MJVEDisplayInfo{c.origin, c.origin, c.zoom};
        ZANTextEditInPlaceToolBase* tool = EditInPlace(*text, instance);
        ASSERT_NE(tool, nullptr);

        // The middle of character 7 ("o"), worked out from the placement and
        // the view on their own.
        MJGeometry::MJTransformation2D expected =
            instance->FindPreviousPlacement(0)->GetTransformation2D();
        // The order matters: page pixels become twips first, then come the placement, the zoom and
        // the origin. In the fourth case the page's corner goes from (2000, 1500) to (1000, 750)
        // at half zoom, and to (1040, 790) with the origin of 40.
        expected.PrependScale(20, 20);
        expected.AppendScale(c.zoom / 10000.0, c.zoom / 10000.0);
        expected.AppendTranslate(c.origin, c.origin);
        const MJDrawRect character =
            text->GetTextFlow().GetCharacterRect(7, MJATextFlow::IndexStart);
        // The x taken is a quarter of the way into the character: edges at 40 and 48 give 42. That
        // keeps the click on the left half, where the nearest caret position is 7 and not 8, with
        // room for rounding to whole view pixels.
        const MJGeometry::MJPoint2D middle =
            expected.Transform(MJGeometry::MJPoint2D((character.left * 3 + character.right) / 4.0,
                                                     (character.top + character.bottom) / 2.0));
        const MJDrawPoint point(static_cast<int>(std::lround(middle.x)),
                                static_cast<int>(std::lround(middle.y)));
        tool->MouseMove(point, 0);
        tool->LeftMouseDown(point, 0);
        tool->LeftMouseClick(point, 0);
        EXPECT_EQ(text->GetTextFlow().GetSelectionActive(), 7)
            << c.degrees << " degrees, scale " << c.scale << ", zoom " << c.zoom;
        EXPECT_EQ(m_stage.m_ended, ended) << "the click was on the text";

        // The caret lies at that character's left edge on the stage.
        MJTransformedRect caret;
        // The expected caret is two page pixels wide and as high as the character, and goes
        // through the same transformation, so it turns and scales with the text.
        caret.SetTransformed(
            MJDrawRect(character.left, character.top, character.left + 2, character.bottom),
            expected);
        EXPECT_TRUE(m_stage.m_caret == caret);
        // Takes the tool off the stage before the next round sets another view and places another
        // text.
        m_stage.EndEditInPlace();
    }
}

TEST_F(ZANTextEditInPlaceToolTest, TheStatusBarSaysWhatAClickDoesAndAClickElsewhereEnds)
{
    MJAutoInterface2<ZANTextObject> text = PlaceText("Hello world", 1000, 1000);
    ZANTextEditInPlaceToolBase* tool = EditInPlace(*text);
    ASSERT_NE(tool, nullptr);
    // Selects "Hello" so that the checks at the end can tell that ending the edit collapses the
    // selection to 0.
    text->GetTextFlow().SetSelection(0, 5);

    // The text starts at (1000, 1000), so this point is one page pixel to the right of its left
    // edge and half a pixel down, while (100, 100) lies well outside.
    tool->MouseMove(MJDrawPoint(1020, 1010), 0);
    ASSERT_FALSE(m_bar.m_messages.empty());
    EXPECT_EQ(m_bar.m_messages.back(), "Edit Text Tool - Click and/or drag to select text");
    tool->MouseMove(MJDrawPoint(100, 100), 0);
    EXPECT_EQ(m_bar.m_messages.back(), "Edit Text Tool - Click to end editing the text");

    tool->LeftMouseDown(MJDrawPoint(100, 100), 0);
    tool->LeftMouseClick(MJDrawPoint(100, 100), 0);
    EXPECT_EQ(m_stage.m_ended, 1);
    // Ending put a plain tool on the stage, so the tool pointer above must not be used from here
    // on.
    EXPECT_EQ(EditedBy(), nullptr);
    EXPECT_EQ(text->GetTextFlow().GetSelectionAnchour(), 0);
    EXPECT_EQ(text->GetTextFlow().GetSelectionActive(), 0);
    EXPECT_FALSE(text->GetDrawSelection());
    EXPECT_FALSE(m_stage.m_caretShown);
    // Selecting, moving the mouse and ending the edit leave no trace in the undo list.
    EXPECT_EQ(Commands(), 0);
}

TEST_F(ZANTextEditInPlaceToolTest, TypingGrowsTheTextAndItsRightHandleFollowsAsOneUndoStep)
{
    MJAutoInterface2<ZANTextObject> text = PlaceText("a");
    m_timeline->GetObjectInstanceSelection().SetSelection(LastInstance().Get(), false, true);
    ZANTextEditInPlaceToolBase* tool = EditInPlace(*text);
    ASSERT_NE(tool, nullptr);
    // Looks the handle up again at each call, since the nodes may differ after an update.
    // GetNextNode moves the position on, nodes that are no resize handles fail the cast and are
    // passed over, and an empty rectangle comes back if there is no right handle.
    const auto rightHandle = [&]
    {
        MJVENodePosition position = tool->GetNodeHeadPosition();
        while (position != nullptr)
            if (auto* handle = dynamic_cast<ZANResizeNode*>(tool->GetNextNode(position).Get());
                handle && handle->GetNodePosition() == MJVEResizeNode::PositionRight)
                return handle->GetBoundingRect();
        return MJDrawRect();
    };
    const MJDrawRect before = rightHandle();
    const MJDrawRect page = text->GetTextFlow().GetPageRect();
    // Puts the caret behind the "a", so that the letters are appended.
    text->GetTextFlow().SetSelection(1, 1);
    for (char c : std::string("bcd"))
        tool->OnChar(static_cast<unsigned char>(c));
    // The stage passes the file's hints to its tool.
    tool->Update(MJEditor::MJUpdateHintList());

    EXPECT_EQ(Text(text->GetTextFlow()), "abcd");
    ASSERT_EQ(Commands(), 1);
    EXPECT_EQ(LastCommand(), "Typing");
    // A page pixel is 20 view pixels here, so the handle must have moved by more than one page
    // pixel.
    EXPECT_GT(rightHandle().left, before.left + 20);
    Undo().UndoCommand();
    EXPECT_EQ(Text(text->GetTextFlow()), "a");
    // The typing command holds the page's growth as well as the letters, so one undo brings both
    // back.
    EXPECT_EQ(text->GetTextFlow().GetPageRect(), page);
}

TEST_F(ZANTextEditInPlaceToolTest, TheToolbarChangesTheSelectionUndoablyAndTheDefaults)
{
    MJAutoInterface2<ZANTextObject> text = PlaceText("Hello world");
    ZANTextEditInPlaceToolBase* tool = EditInPlace(*text);
    ASSERT_NE(tool, nullptr);
    text->GetTextFlow().SetSelection(0, 5);
    MJAutoInterface2<MJATextItemStyle> size(new MJATextItemStyle(false));
    size->SetFontSize(400);
    tool->ChangetItemStyle(size);

    ASSERT_EQ(Commands(), 1);
    EXPECT_EQ(LastCommand(), "Set Style");
    EXPECT_EQ(text->GetTextFlow().GetItemStyle()->GetFontSize(), 400);
    EXPECT_EQ(Defaults()->GetFontSize(), 400);
    Undo().UndoCommand();
    // Selects the same five characters again, so that the check does not depend on the selection
    // the undo leaves behind.
    text->GetTextFlow().SetSelection(0, 5);
    EXPECT_EQ(text->GetTextFlow().GetItemStyle()->GetFontSize(), 280);
    // The defaults are not part of the command, so undoing the change to the text leaves them at
    // 400.
    EXPECT_EQ(Defaults()->GetFontSize(), 400);
}
