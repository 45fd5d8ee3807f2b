/*
 * Drives a text format controller with the events that toolbar elements send, and checks the
 * outcome on both sides: the styles of a real text flow and the state shown by the elements. A
 * source object creates the elements by id, an event wraps the element and a type, and
 * ProcessEventMap answers whether the controller handled it. Commands, selections and changes must
 * reach the flow through the controller's overrides, which count them; updates run the other way,
 * from the selection's style to the element. The first fixture records what updates do to elements
 * without windows, while the second creates real windows for the combo boxes. Each test must set
 * the flow's selection before sending an event, since that is what the styles are read from and
 * applied to.
 */
#include "text/MJATextFormatEditController.h"

#include "platform/draw/MJBitmap.h"
#include "text/MJATextFlow.h"
#include "text/MJATextUIElementSource.h"
#include "ui/MJUIColourDropDown.h"
#include "ui/MJUIDockingToolbar.h"
#include "ui/MJUIElementCommand.h"
#include "ui/MJUIFontComboControl.h"
#include "ui/MJUIFontSizeComboControl.h"
#include "ui/testing/MJUITestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using Event = MJUIEventNotification;
using Source = MJATextUIElementSource;

// Formats the selection of a flow; "nothing to format" when m_none is set.
class FlowFormatController : public MJATextFormatEditController
{
public:
    // A null style is how the controller learns that there is nothing to format; its updates then
    // disable the elements.
    MJAutoInterface2<MJATextItemStyle> GetItemStyle() override
    {
        return m_none ? nullptr : m_flow.GetItemStyle();
    }
    MJAutoInterface2<MJATextParagraphStyle> GetParagraphStyle() override
    {
        return m_none ? nullptr : m_flow.GetParagraphStyle();
    }
    // Counting here separates changes made through the controller from those a test makes on
    // m_flow directly, which leave m_changes alone.
    void ChangetItemStyle(MJAutoInterface2<MJATextItemStyle> style) override
    {
        ++m_changes;
        m_flow.SetItemStyle(style);
    }
    void ChangeParagraphStyle(MJAutoInterface2<MJATextParagraphStyle> style) override
    {
        ++m_changes;
        m_flow.SetParagraphStyle(style);
    }
    // Counts the controller's requests to hand the focus back to the text, so that tests can tell
    // which events make one.
    void TextFormatSetFocus() override { ++m_focus; }

    MJATextFlow m_flow;
    bool m_none = false;
    int m_changes = 0;
    int m_focus = 0;
};

// Members are destroyed in reverse order of declaration, so the elements go before the container
// they point to and the source that created them. Keep m_elements declared after both.
class MJATextFormatEditControllerTest : public MJUITest
{
protected:
    // A copy of the source's element, in a recording container.
    MJUIElement* Element(int id)
    {
        MJAutoPtr2<MJUIElement> holder;
        m_source.CreateElement(id, holder);
        EXPECT_TRUE(holder);
        MJUIElement* element = holder.Get();
        element->SetContainer(&m_container);
        // The holder moves into the vector to keep the element alive until the test ends. The raw
        // pointer returned stays valid when the vector grows, because only the holders move, not
        // the elements.
        m_elements.push_back(std::move(holder));
        return element;
    }
    // The result tells whether the controller handled the event, not whether anything changed: an
    // event that is handled but has no effect still gives true.
    bool Send(MJUIElement* element, Event::EventType type)
    {
        Event event(element, type);
        return m_controller.ProcessEventMap(&event);
    }
    // The log of the update of every toolbar element.
    std::vector<std::string> UpdateAll()
    {
        // Elements log to one shared container, so without this the lines of an earlier pass would
        // be returned again. The order of the ids below fixes the order of the lines that the
        // tests compare.
        m_container.m_log.clear();
        for (int id : {1, 2, 3, 6, 7, 8, 11, 12, 13, 14})
            EXPECT_TRUE(Send(Element(id), Event::EventUpdate)) << id;
        return m_container.m_log;
    }

    Source m_source;
    MJUIRecordingContainer m_container;
    std::vector<MJAutoPtr2<MJUIElement>> m_elements;
    FlowFormatController m_controller;
};

TEST_F(MJATextFormatEditControllerTest, SourceDefinesTheToolbarElements)
{
    // The count is not the highest id: ids such as 101 lie outside the run from 1 to 15, so
    // elements are looked up by id and not by position.
    EXPECT_EQ(15, m_source.GetTotalElements());
    struct Row
    {
        int id;
        const char* name;
        const char* description;
    };
    const Row rows[] = {
        {1, "Bold", "Make the selected text bold"},
        {4, "Subscript", "Make the selected text subscript"},
        {6, "Font Name", "Set the font of the selected text"},
        {7, "Font Size", "Set the size of the selected text"},
        {8, "Text Colour", "Set the colour of the selected text"},
        {14, "Full Justify", "Fully justify the selected text"},
        {101, "Create Edit Text", "Create a new edit text object"},
    };
    for (const Row& row : rows)
    {
        const MJUIElement* element = m_source.GetElementById(row.id);
        ASSERT_NE(nullptr, element) << row.id;
        // Both sides are compared as std::string because comparing two character pointers would
        // test their addresses, not the text.
        EXPECT_EQ(row.name, std::string(element->GetElementName()));
        EXPECT_EQ(row.description, std::string(element->GetElementDescriptionText()));
        EXPECT_TRUE(element->GetSourceGUID() == Source::ms_guid);
    }
    EXPECT_EQ("Text", std::string(m_source.GetElementById(13)->GetElementCategory()));
    EXPECT_NE(nullptr, dynamic_cast<MJUIFontComboControl*>(m_source.GetElementById(6)));
    EXPECT_NE(nullptr, dynamic_cast<MJUIFontSizeComboControl*>(m_source.GetElementById(7)));
    auto* colour = dynamic_cast<MJUIColourDropDown*>(m_source.GetElementById(8));
    ASSERT_NE(nullptr, colour);
    EXPECT_EQ(15u, colour->GetSpecialItems());
    // The button shows the colour-well picture, not a well alone.
    MJAutoPtr2<MJBitmap> button;
    ASSERT_TRUE(colour->GetCommandBitmap(MJDrawSize(16, 15), button));

    auto* toolbar = dynamic_cast<MJUIDockingToolbar*>(m_source.GetElementById(15));
    ASSERT_NE(nullptr, toolbar);
    std::vector<int> ids;
    for (int i = 0; i < toolbar->GetToolBar().GetTotalUIElements(); ++i)
    {
        const MJUIElement* element = toolbar->GetToolBar().GetUIElement(i);
        // A null entry in the toolbar is recorded as 0. The expected list therefore shows gaps
        // after 7 and after 3, which separate the groups.
        ids.push_back(element != nullptr ? element->GetId() : 0);
    }
    EXPECT_EQ((std::vector<int>{6, 7, 0, 1, 2, 3, 0, 8}), ids);

    // Every command has its picture in the strip, 16 x 15.
    for (int index = 0; index <= 10; ++index)
    {
        MJAutoPtr2<MJBitmap> bitmap;
        EXPECT_TRUE(m_source.GetCommandBitmap(index, MJDrawSize(16, 15), bitmap)) << index;
    }
    // Indexes 0 to 10 are the eleven pictures, so 11 is the first one past the end and must fail.
    EXPECT_FALSE(m_source.GetCommandBitmap(11, MJDrawSize(16, 15), button));
}

// A selection that is only partly bold becomes bold throughout on the first command; a second
// command, now finding it all bold, clears it.
TEST_F(MJATextFormatEditControllerTest, BoldTogglesOverPartlyAndAllBoldSelections)
{
    MJATextFlow& flow = m_controller.m_flow;
    flow.ReplaceSelection("plain bold");
    // Characters 6 to 10 are the word "bold", which leaves the first six characters plain and the
    // whole selection mixed.
    flow.SetSelection(6, 10);
    MJAutoInterface2<MJATextItemStyle> bold(new MJATextItemStyle);
    bold->SetBold(true);
    flow.SetItemStyle(bold);

    flow.SetSelection(0, 10);
    EXPECT_TRUE(Send(Element(Source::BoldId), Event::EventCommand));
    EXPECT_TRUE(flow.GetItemStyle()->GetBold());
    EXPECT_TRUE(Send(Element(Source::BoldId), Event::EventCommand));
    // Starts as true so that the false expected below can only have been written by GetBold.
    bool on = true;
    EXPECT_TRUE(flow.GetItemStyle()->GetBold(on));
    EXPECT_FALSE(on);
    // Italic and underline the same way; none of them moves the focus.
    EXPECT_TRUE(Send(Element(Source::ItalicId), Event::EventCommand));
    EXPECT_TRUE(Send(Element(Source::UnderlineId), Event::EventCommand));
    EXPECT_TRUE(flow.GetItemStyle()->GetItalic());
    EXPECT_TRUE(flow.GetItemStyle()->GetUnderline());
    EXPECT_EQ(0, m_controller.m_focus);

    EXPECT_TRUE(Send(Element(Source::RightJustifyId), Event::EventCommand));
    EXPECT_EQ(MJATextParagraphStyle::Right, flow.GetParagraphStyle()->GetJustification());
    // Elements of other sources and events without a row are not handled.
    MJUITestElement stranger(MJOSGUID(), Source::BoldId);
    // The stranger carries the id of the bold element but another source's GUID, so the id alone
    // must not be enough for a match.
    EXPECT_FALSE(Send(&stranger, Event::EventCommand));
    EXPECT_FALSE(Send(Element(Source::BoldId), Event::EventSelect));
    // The source does define a subscript element, yet the controller has no row for its command
    // and reports it as unhandled.
    EXPECT_FALSE(Send(Element(Source::SubscriptId), Event::EventCommand));
}

TEST_F(MJATextFormatEditControllerTest, UpdatesShowTheStyleOrDisableEverything)
{
    m_controller.m_none = true;
    // Log lines read as action, element id, value. With no style, elements 1 to 3 are also
    // unchecked, so that no old state stays visible, while the justification elements 11 to 14 are
    // just disabled.
    EXPECT_EQ((std::vector<std::string>{"Enable 1 0", "Check 1 0", "Enable 2 0", "Check 2 0",
                                        "Enable 3 0", "Check 3 0", "Enable 6 0", "Enable 7 0",
                                        "Enable 8 0", "Enable 11 0", "Enable 12 0", "Enable 13 0",
                                        "Enable 14 0"}),
              UpdateAll());

    m_controller.m_none = false;
    MJATextFlow& flow = m_controller.m_flow;
    // Bold throughout, italic on part, no underline; two paragraphs, one
    // centred, one left justified.
    flow.ReplaceSelection("one\ntwo");
    // The newline counts as a character, so "one\ntwo" runs from 0 to 7.
    flow.SetSelection(0, 7);
    MJAutoInterface2<MJATextItemStyle> bold(new MJATextItemStyle);
    bold->SetBold(true);
    flow.SetItemStyle(bold);
    flow.SetSelection(0, 2);
    MJAutoInterface2<MJATextItemStyle> italic(new MJATextItemStyle);
    italic->SetItalic(true);
    // This style sets italic and nothing else, so the bold applied before must survive it: the
    // update below still expects "Check 1 1".
    flow.SetItemStyle(italic);
    MJAutoInterface2<MJATextParagraphStyle> centre(new MJATextParagraphStyle);
    centre->SetJustification(MJATextParagraphStyle::Centre);
    // The selection covers just "on", but a paragraph style applies to the whole paragraph it
    // touches, here the first.
    flow.SetParagraphStyle(centre);

    flow.SetSelection(0, 7);
    const auto mixed = UpdateAll();
    // A check value of 0 is off, 1 is on and 2 is mixed: bold covers the selection, italic part of
    // it, underline none. The two paragraphs disagree on justification, so 11 to 14 all show 2,
    // even 14, which neither paragraph uses.
    EXPECT_EQ((std::vector<std::string>{"Enable 1 1", "Check 1 1", "Enable 2 1", "Check 2 2",
                                        "Enable 3 1", "Check 3 0", "Enable 6 1", "Enable 7 1",
                                        "Enable 8 1", "Appearance 8", "Enable 11 1", "Check 11 2",
                                        "Enable 12 1", "Check 12 2", "Enable 13 1", "Check 13 2",
                                        "Enable 14 1", "Check 14 2"}),
              mixed);
    // An empty selection inside "one" has a single style to report, so italic and centring turn
    // from mixed to on and the other justifications to off.
    flow.SetSelection(1, 1);
    const auto inside = UpdateAll();
    for (const char* line : {"Check 1 1", "Check 2 1", "Check 3 0", "Check 11 0", "Check 12 1",
                             "Check 13 0", "Check 14 0"})
        EXPECT_NE(inside.end(), std::find(inside.begin(), inside.end(), line)) << line;
}

// The controller keeps a current colour of its own, apart from the colour of the text. The steps
// build on each other, as the button's state, the current colour and the counters carry over.
TEST_F(MJATextFormatEditControllerTest, ColourDropDownChangesTextOrCopiesItsColour)
{
    MJATextFlow& flow = m_controller.m_flow;
    flow.ReplaceSelection("red blue");
    flow.SetSelection(0, 3);
    MJAutoInterface2<MJATextItemStyle> red(new MJATextItemStyle);
    red->SetColour(0xFF0000FFu);
    // Colouring the flow directly leaves the controller's current colour at its initial opaque
    // black, as checked below.
    flow.SetItemStyle(red);
    auto* colour = dynamic_cast<MJUIColourDropDown*>(Element(Source::ColourId));
    ASSERT_NE(nullptr, colour);
    EXPECT_EQ(0xFF000000u, m_controller.GetCurrentColour());

    // Copy Selection over mixed colours: the text stays, the button shows none.
    flow.SetSelection(0, 8);
    colour->SetSelectedColour(0, MJUIColourDropDown::ColourTypeCopySelection);
    EXPECT_TRUE(Send(colour, Event::EventSelect));
    EXPECT_EQ(0, m_controller.m_changes);
    MJColour shown = 1;
    EXPECT_EQ(MJUIColourDropDown::ColourTypeUndefined, colour->GetSelectedColour(shown));
    EXPECT_EQ(0xFF000000u, m_controller.GetCurrentColour());
    // Copying hands the focus back even when the mixed selection had no single colour to copy.
    EXPECT_EQ(1, m_controller.m_focus);

    // Nothing chosen: nothing at all, not even the focus.
    EXPECT_TRUE(Send(colour, Event::EventCommand));
    // The mixed copy left the button undefined, and that is the state this command meets. The
    // event counts as handled, but both counters keep their values.
    EXPECT_EQ(0, m_controller.m_changes);
    EXPECT_EQ(1, m_controller.m_focus);

    // Copy Selection over the red word takes its colour into the button.
    flow.SetSelection(0, 3);
    colour->SetSelectedColour(0, MJUIColourDropDown::ColourTypeCopySelection);
    EXPECT_TRUE(Send(colour, Event::EventSelect));
    EXPECT_EQ(MJUIColourDropDown::ColourTypeColour, colour->GetSelectedColour(shown));
    // The button holds the colour without its top byte, while the flow and the controller keep it:
    // 0xFF0000FF in the text is shown as 0x0000FF.
    EXPECT_EQ(0x0000FFu, shown);
    EXPECT_EQ(0xFF0000FFu, m_controller.GetCurrentColour());
    EXPECT_EQ(0, m_controller.m_changes);

    // A colour: the selection takes it, opaque, and it becomes current.
    flow.SetSelection(4, 8);
    colour->SetSelectedColour(0x00FF00u, MJUIColourDropDown::ColourTypeColour);
    EXPECT_TRUE(Send(colour, Event::EventSelect));
    // The chosen 0x00FF00 gains the opaque top byte 0xFF on its way to the text, giving
    // 0xFF00FF00.
    EXPECT_EQ(0xFF00FF00u, flow.GetItemStyle()->GetColour());
    EXPECT_EQ(0xFF00FF00u, m_controller.GetCurrentColour());

    // The update shows the current colour, not the text's.
    flow.SetSelection(0, 3);
    // The selected word is still red, so a button filled from the text would show 0x0000FF here.
    EXPECT_TRUE(Send(colour, Event::EventUpdate));
    EXPECT_EQ(MJUIColourDropDown::ColourTypeColour, colour->GetSelectedColour(shown));
    EXPECT_EQ(0x00FF00u, shown);
}

// The combo boxes need their windows.
class MJATextFormatComboTest : public MJUIGuiTest
{
protected:
    void SetUp() override
    {
        MJUIGuiTest::SetUp();
        // The combo boxes are created as children of this window, so it must exist before Place is
        // called.
        ASSERT_TRUE(m_parent.CreateEx(0, ClassName, "Strip", MJWS::Popup | MJWS::Visible,
                                      MJDrawRect(0, 0, 400, 40), nullptr));
    }
    void TearDown() override
    {
        // The elements go first, while the parent of their windows still exists. Left to the
        // destructors, they would outlive both the parent window and the base class's TearDown.
        m_size.Reset();
        m_font.Reset();
        m_parent.DestroyWindow();
        MJUIGuiTest::TearDown();
    }
    // Creates the element in the caller's holder, which keeps ownership, and gives it a window.
    // The result is null when the element is not a T, so callers assert on it before use.
    template <class T> T* Place(MJAutoPtr2<MJUIElement>& holder, int id)
    {
        m_source.CreateElement(id, holder);
        auto* element = dynamic_cast<T*>(holder.Get());
        EXPECT_NE(nullptr, element);
        // EXPECT_NE records a failure but carries on, so the null case still has to be skipped
        // here.
        if (element != nullptr)
            element->CreateControlWindow(&m_parent, MJUIElementControl::ToolBarControlHeight, id);
        return element;
    }
    bool Send(MJUIElement* element, Event::EventType type)
    {
        Event event(element, type);
        return m_controller.ProcessEventMap(&event);
    }

    Source m_source;
    MJWnd m_parent;
    MJAutoPtr2<MJUIElement> m_size;
    MJAutoPtr2<MJUIElement> m_font;
    FlowFormatController m_controller;
};

// Sizes are stored in tenths of a point and typed in points: "12" becomes 120.
TEST_F(MJATextFormatComboTest, SizeBoxSetsTenthsOfAPointAndShowsWholePoints)
{
    auto* size = Place<MJUIFontSizeComboControl>(m_size, Source::FontSizeId);
    ASSERT_NE(nullptr, size);
    MJATextFlow& flow = m_controller.m_flow;
    flow.ReplaceSelection("text");
    flow.SetSelection(0, 4);

    size->GetComboBox().Get()->SetText("12", true);
    EXPECT_TRUE(Send(size, Event::EventChange));
    EXPECT_EQ(120, flow.GetItemStyle()->GetFontSize());
    EXPECT_EQ(1, m_controller.m_focus);

    // No number in the field: nothing changes.
    size->GetComboBox().Get()->SetText("big", true);
    EXPECT_TRUE(Send(size, Event::EventChange));
    // Both counters still hold the 1 from the valid size: text without a number is handled, but
    // neither changes the style nor moves the focus.
    EXPECT_EQ(1, m_controller.m_changes);
    EXPECT_EQ(1, m_controller.m_focus);

    MJAutoInterface2<MJATextItemStyle> odd(new MJATextItemStyle);
    // 12.5 points shows as "12": the fraction is dropped, where rounding up would give "13".
    odd->SetFontSize(125);
    flow.SetItemStyle(odd);
    EXPECT_TRUE(Send(size, Event::EventUpdate));
    EXPECT_EQ("12", std::string(size->GetComboBox().Get()->GetText()));
    // Mixed sizes show an empty field.
    flow.SetSelection(0, 2);
    flow.SetItemStyle(MJAutoInterface2<MJATextItemStyle>(new MJATextItemStyle(*odd)));
    MJAutoInterface2<MJATextItemStyle> other(new MJATextItemStyle);
    other->SetFontSize(200);
    // Gives the first two characters size 200 while the last two keep 125, so the full selection
    // has no common size.
    flow.SetItemStyle(other);
    flow.SetSelection(0, 4);
    EXPECT_TRUE(Send(size, Event::EventUpdate));
    EXPECT_EQ("", std::string(size->GetComboBox().Get()->GetText()));
}

// The box must show the style's name for the selection and, on a change, pass its own selected
// name to the flow.
TEST_F(MJATextFormatComboTest, FontBoxSetsAndShowsTheFace)
{
    auto* font = Place<MJUIFontComboControl>(m_font, Source::FontNameId);
    ASSERT_NE(nullptr, font);
    MJATextFlow& flow = m_controller.m_flow;
    flow.ReplaceSelection("text");
    flow.SetSelection(0, 4);
    MJAutoInterface2<MJATextItemStyle> face(new MJATextItemStyle);
    face->SetFontName("DejaVu Sans");
    flow.SetItemStyle(face);
    EXPECT_TRUE(Send(font, Event::EventUpdate));
    const MJString shown = font->GetSelectedFont();
    ASSERT_STRCASEEQ("DejaVu Sans", shown);

    // A face this machine lacks (a new text's default may be one) still
    // shows; two faces show none.
    face->SetFontName("Ondrel Absent Face");
    flow.SetItemStyle(face);
    EXPECT_TRUE(Send(font, Event::EventUpdate));
    EXPECT_STREQ("Ondrel Absent Face", font->GetSelectedFont());
    flow.SetSelection(0, 2);
    face->SetFontName("DejaVu Sans");
    // The same style object is reused with a new name. The mixed result expected below needs the
    // last two characters to keep the earlier name, so the flow must not follow later edits to a
    // style it was given.
    flow.SetItemStyle(face);
    flow.SetSelection(0, 4);
    EXPECT_TRUE(Send(font, Event::EventUpdate));
    EXPECT_STREQ("", font->GetSelectedFont());

    flow.SetSelection(0, 2);
    font->GetComboBox().Get()->SetText("Liberation Serif", true);
    // The name is read back from the box because its letter case may differ from the typed text;
    // the flow must receive exactly what the box reports.
    const MJString chosen = font->GetSelectedFont();
    ASSERT_STRCASEEQ("Liberation Serif", chosen);
    EXPECT_TRUE(Send(font, Event::EventChange));
    EXPECT_EQ(std::string(chosen), std::string(flow.GetItemStyle()->GetFontName()));
    // The updates sent earlier in this test did not move the focus, so the single count comes from
    // the change.
    EXPECT_EQ(1, m_controller.m_focus);
}

} // namespace
