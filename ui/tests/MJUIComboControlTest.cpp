/*
 * Runs toolbar combo elements in real test windows and compares what they show, report and read
 * back with fixed expectations. The fixture makes a popup strip, and a test places its elements'
 * windows there and drives them with simulated clicks and keys. Notifications go to a recording
 * target that turns them into text lines, adding the value a handler would read at that moment.
 * Take() hands those lines over and empties the record, so an expectation covers just what
 * happened since the last Take(). The last test compares screen captures with stored pictures.
 */
#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/MJComboBox.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/controls/MJEdit.h"
#include "platform/controls/MJListBoxMessages.h"
#include "platform/draw/MJBitmap.h"
#include "platform/draw/MJDC.h"
#include "platform/draw/MJFont.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJMessageBeep.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/testing/MJGuiTestSupport.h"
#include "platform/gui/testing/MJGuiTestTools.h"
#include "ui/MJUIElementComboControl.h"
#include "ui/MJUIFontComboControl.h"
#include "ui/MJUIFontSizeComboControl.h"
#include "ui/MJUILineSizeComboControl.h"
#include "ui/MJUIManager.h"
#include "ui/MJUINotificationTarget.h"
#include "ui/MJUIZoomComboControl.h"
#include "ui/testing/MJUITestSupport.h"

namespace
{
using Lines = std::vector<std::string>;
using Event = MJUIEventNotification;

// A type without a case here comes out as "#" and its number, so an unexpected notification still
// shows up readably in a failed comparison.
std::string EventName(Event::EventType type)
{
    switch (type)
    {
    case Event::EventUpdate:
        return "Update";
    case Event::EventChange:
        return "Change";
    case Event::EventSelectionChange:
        return "SelectionChange";
    case Event::EventKillFocus:
        return "KillFocus";
    case Event::EventDropDown:
        return "DropDown";
    case Event::EventCloseUp:
        return "CloseUp";
    default:
        return "#" + std::to_string(static_cast<int>(type));
    }
}

const MJOSGUID SourceGUID{};

// These numbers are written out in the expected lines, such as "Change 230 15000", so changing one
// means changing those strings too. They differ so that lines from two combos on the strip can be
// told apart.
constexpr int ZoomId = 230;
constexpr int FontSizeId = 231;
constexpr int FontId = 232;
constexpr int LineId = 233;
constexpr int GenericId = 234;
} // namespace

// Holds the strip that parents the combo windows and the record of notifications. The input
// helpers send keys without naming a window, so a test must click into a field before it types.
class MJUIComboControlTest : public MJUITestFixture<MJGuiTest>
{
protected:
    static constexpr const char* StripClass = "MJUIComboTestStrip";

    void SetUp() override
    {
        MJUITestFixture<MJGuiTest>::SetUp();
        MJRegisterControlClasses();
        MJWindowClass strip;
        strip.name = StripClass;
        strip.background = MJSysColour::BtnFace;
        MJWindowManager::RegisterClass(strip);
        ASSERT_TRUE(m_strip.CreateEx(0, StripClass, "Strip", MJWS::Popup | MJWS::Visible,
                                     Rect(20, 20, 480, 52), nullptr));
        // Each notification as "<event> <element id> <what a handler reads>".
        m_target.m_onNotification = [this](MJUIEventNotification& notification)
        {
            // The id goes into the line before the reader runs, because a reader may delete the
            // element. The element must not be touched after that call.
            std::string line = EventName(notification.GetType()) + " " +
                               std::to_string(notification.GetElement()->GetId());
            if (m_reader)
                line += " " + m_reader(notification.GetElement());
            m_heard.push_back(line);
        };
        Manager().AddNotificationTarget(&m_target, 0);
        Pump();
    }
    void TearDown() override
    {
        // The target leaves first, so nothing the dying windows might send is recorded and the
        // manager keeps no pointer to a member of a finished fixture.
        Manager().RemoveNotificationTarget(&m_target);
        m_strip.DestroyWindow();
        MJUITestFixture<MJGuiTest>::TearDown();
    }
    Lines Take()
    {
        Lines lines;
        // The swap leaves m_heard empty, so the next call returns only later lines.
        lines.swap(m_heard);
        return lines;
    }

    // Puts the element's window into the strip at x.
    void Place(MJUIElementControl& element, int x, int id)
    {
        element.CreateControlWindow(&m_strip, MJUIElementControl::ToolBarControlHeight, id);
        MJWnd* window = element.GetControlWindow();
        // A failed assertion here leaves only this helper; the test that called it goes on.
        ASSERT_NE(window, nullptr);
        // Keeps the width and height the element chose and changes only the position: a window 55
        // wide placed at 10 runs from 10 to 65, with its top at 4.
        MJDrawRect rect = window->GetPlacement();
        window->MoveWindow(MJDrawRect(x, 4, x + rect.Width(), 4 + rect.Height()));
        Pump();
        // Drops whatever was heard up to now, so a test starts from an empty record after placing
        // its elements.
        Take();
    }
    // Needs a combo window to exist: the pointer is dereferenced unchecked, so call Place() or
    // CreateControlWindow() first.
    static MJUIElementComboControlCombo& Combo(MJUIElementComboControl& element)
    {
        return *element.GetComboBox().Get();
    }
    // Only for combos of the DropDown kind. The font and line combos are drop-down lists without
    // an edit field, and GetEdit() gives null for them.
    static MJEdit& Field(MJUIElementComboControl& element) { return *Combo(element).GetEdit(); }
    // Clicks into the edit field (it takes the focus).
    static void ClickField(MJUIElementComboControl& element)
    {
        // Moves the clock on before the click, so that two clicks on the same point are far apart
        // in time and do not count as a double click.
        Later();
        MJClickAt(Field(element), MJDrawPoint(3, 3));
    }
    static void SelectAllAndType(const std::string& text)
    {
        // Ctrl+A selects the old text, so the first typed character replaces it. Without this the
        // new text would be added to what the field already holds.
        MJInput::KeyDown(MJVK::Control);
        MJInput::KeyPress(MJVK::KeyA);
        MJInput::KeyUp(MJVK::Control);
        MJInput::TypeText(text);
        Pump();
    }
    static void Press(unsigned key)
    {
        MJInput::KeyPress(key);
        Pump();
    }
    // Clicks the drop button of a combo window.
    static void ClickButton(MJWnd& combo)
    {
        Later();
        MJClickAt(combo, MJDrawPoint(combo.GetClientRect().right - 5, 5));
    }
    // The dropped list of the strip's combos.
    MJWnd* DroppedList()
    {
        // Takes the first visible window the strip owns, without asking which combo it belongs to.
        // The answer is clear only while a single list is dropped; with none dropped it is null.
        for (MJWnd* window : m_strip.GetOwnedWindows())
            if (window->IsWindowVisible())
                return window;
        return nullptr;
    }
    void ClickListItem(int index)
    {
        MJWnd* list = DroppedList();
        ASSERT_NE(list, nullptr);
        MJDrawRect rect;
        // The list fills in the item's rectangle in its own client coordinates, which is also what
        // the click takes. An item from 16 to 32 would be clicked at height 24. The list must
        // already be dropped.
        list->SendMessage(MJLB::GetItemRect, static_cast<std::uintptr_t>(index),
                          reinterpret_cast<std::intptr_t>(&rect));
        Later();
        MJClickAt(*list, MJDrawPoint(rect.left + 10, (rect.top + rect.bottom) / 2));
    }
    static void Later()
    {
        // Static, so the time runs on through all tests of one process: 310000, 320000 and so on.
        // Starting again for each test would turn the clock back.
        static std::uint32_t now = 300000;
        now += 10000;
        MJOSClock::SetTestTime(now);
    }
    // Gives the texts in the combo's own order, so for a sorted combo the result shows the sorting
    // too.
    static Lines Items(MJComboBox& combo)
    {
        Lines items;
        for (int i = 0; i < combo.GetCount(); ++i)
            items.push_back(combo.GetLBText(i));
        return items;
    }

    MJWnd m_strip;
    MJUIRecordingTarget m_target;
    // Reads the element's value as a handler would.
    std::function<std::string(MJUIElement*)> m_reader;
    Lines m_heard;
};

TEST_F(MJUIComboControlTest, EachKindMakesItsWindowOfItsSizeWithTheGuiFont)
{
    MJUIElementComboControl generic(SourceGUID, GenericId, "View", "Generic");
    MJUIFontComboControl font(SourceGUID, FontId, "Format", "Font");
    MJUIFontSizeComboControl fontSize(SourceGUID, FontSizeId, "Format", "Font size");
    MJUILineSizeComboControl line(SourceGUID, LineId, "Shape", "Line size");
    MJUIZoomComboControl zoom(SourceGUID, ZoomId, "View", "Zoom");
    struct Case
    {
        MJUIElementComboControl* element;
        MJDrawSize size;
        // The style bits expected besides child, visible and the scroll bar: the combo's type
        // together with its flags.
        std::uint32_t kind;
        Lines firstItems;
    } cases[] = {
        {&generic, {150, 300}, MJCBS::DropDown, {}},
        {&font,
         {150, 300},
         MJCBS::DropDownList | MJCBS::OwnerDrawFixed | MJCBS::Sort | MJCBS::HasStrings,
         {}},
        {&fontSize,
         {40, 200},
         MJCBS::DropDown,
         {"8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24", "26", "28", "36", "48",
          "72"}},
        {&line, {80, 300}, MJCBS::DropDownList | MJCBS::OwnerDrawFixed, {}},
        {&zoom, {55, 200}, MJCBS::DropDown, {"25%", "50%", "75%", "100%", "200%", "400%"}},
    };
    for (Case& c : cases)
    {
        SCOPED_TRACE(c.element->GetElementName());
        EXPECT_EQ(c.element->GetComboSize(), c.size);
        // An element has no window until one is asked for, so the getter must give null here.
        EXPECT_EQ(c.element->GetControlWindow(), nullptr);
        // The height a toolbar gives is not used.
        c.element->CreateControlWindow(&m_strip, 24, 40 + c.element->GetId());
        auto* combo = dynamic_cast<MJComboBox*>(c.element->GetControlWindow());
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->GetClassName(), "ComboBox");
        EXPECT_EQ(combo->GetDlgCtrlID(), 40u + static_cast<unsigned>(c.element->GetId()));
        // Only the width is compared with the window; the height in the table is checked through
        // GetComboSize() alone.
        EXPECT_EQ(combo->GetPlacement().Width(), c.size.cx);
        // The combo box gives its scroll bar to its list.
        EXPECT_EQ(combo->GetStyle() & ~MJWS::VScroll, MJWS::Child | MJWS::Visible | c.kind);
        EXPECT_EQ(combo->GetFont(), &MJUIElementComboControl::GetComboFont());
        // TypeMask cuts out flags such as Sort and leaves the type. Only the DropDown type has an
        // edit field, so the font and line combos must have none.
        EXPECT_EQ(combo->GetEdit() != nullptr, (c.kind & MJCBS::TypeMask) == MJCBS::DropDown);
        if (!c.firstItems.empty())
        {
            EXPECT_EQ(Items(*combo), c.firstItems);
        }
        if (c.kind & MJCBS::OwnerDrawFixed)
        {
            EXPECT_EQ(combo->SendMessage(MJCB::GetItemHeight, 0), 16);
        }

        // A copy is of the same class and size, without the window.
        MJAutoPtr2<MJUIElement> copy;
        c.element->CreateCopy(copy);
        ASSERT_TRUE(copy);
        // Compares the exact dynamic types. A derived combo that left the copying to its base
        // class would pass a dynamic_cast but fail here.
        EXPECT_EQ(typeid(*copy.Get()), typeid(*c.element));
        auto* comboCopy = dynamic_cast<MJUIElementComboControl*>(copy.Get());
        EXPECT_EQ(comboCopy->GetComboSize(), c.size);
        EXPECT_EQ(comboCopy->GetControlWindow(), nullptr);
        EXPECT_EQ(comboCopy->GetId(), c.element->GetId());

        // Made again, the old window goes.
        MJWndAlive first(*combo);
        c.element->CreateControlWindow(&m_strip, 24, 99);
        EXPECT_FALSE(first);
        ASSERT_NE(c.element->GetControlWindow(), nullptr);
        EXPECT_EQ(c.element->GetControlWindow()->GetDlgCtrlID(), 99u);
    }
    // A changed combo size is the next window's (the line list keeps its own).
    generic.SetComboSize(MJDrawSize(90, 120));
    generic.CreateControlWindow(&m_strip, 24, 7);
    EXPECT_EQ(generic.GetControlWindow()->GetPlacement().Width(), 90);
    // The line combo stays 80 wide although 90 was asked for, while the generic one above follows
    // the new size.
    line.SetComboSize(MJDrawSize(90, 120));
    line.CreateControlWindow(&m_strip, 24, 8);
    EXPECT_EQ(line.GetControlWindow()->GetPlacement().Width(), 80);
}

TEST_F(MJUIComboControlTest, ZoomTextsAndWhatTheFieldReadsBackAs)
{
    struct Format
    {
        // Zoom is counted in hundredths of a percent: 10000 is 100% and 12345 is 123.45%. The text
        // drops trailing zeros, so 7550 gives "75.5%".
        int zoom;
        const char* text;
    } formats[] = {{12345, "123.45%"}, {7550, "75.5%"},  {10000, "100%"},
                   {1250, "12.5%"},    {1234, "12.34%"}, {5, "0.05%"},
                   {50, "0.5%"},       {40000, "400%"},  {101, "1.01%"}};
    for (const Format& f : formats)
        EXPECT_STREQ(MJUIZoomComboControl::FormatZoom(f.zoom), f.text) << f.zoom;

    MJUIZoomComboControl zoom(SourceGUID, ZoomId, "View", "Zoom");
    EXPECT_EQ(zoom.GetZoom(), MJUIZoomComboControl::NoZoom); // no window yet
    zoom.SetZoom(5000);                                      // nothing to show it in
    Place(zoom, 10, ZoomId);
    MJUIElementComboControlCombo& combo = Combo(zoom);

    // A zoom of the list selects its item; any other is free text.
    zoom.SetZoom(10000);
    // Item 3 of 25%, 50%, 75%, 100%.
    EXPECT_EQ(combo.GetCurSel(), 3);
    EXPECT_EQ(zoom.GetZoom(), 10000);
    zoom.SetZoom(12345);
    EXPECT_EQ(combo.GetCurSel(), MJCB::Err);
    EXPECT_EQ(combo.GetWindowText(), "123.45%");
    EXPECT_EQ(zoom.GetZoom(), 12345);

    // Texts a user may leave in the field: anything but a positive number is
    // no zoom, so the views keep theirs instead of dividing by 0.
    struct Read
    {
        const char* text;
        // The expected zoom after rounding to hundredths of a percent. "0.01" is the smallest that
        // counts, giving 1, while "0.001" is a tenth of that and gives 0. "1e30" is a number but
        // does not fit an int, and "%50" does not begin with one.
        int zoom;
    } reads[] = {{"150", 15000},    {"75.5%", 7550}, {" 33%", 3300}, {"+20", 2000},
                 {"12.34 %", 1234}, {"0.01", 1},     {"abc", 0},     {"", 0},
                 {"0", 0},          {"0%", 0},       {"-50%", 0},    {"0.001", 0},
                 {"nan", 0},        {"inf", 0},      {"1e30", 0},    {"%50", 0}};
    for (const Read& r : reads)
    {
        // Exact matching keeps the text as it stands. With prefix matching the empty text would
        // select the first item, and the field would read 25%.
        combo.SetText(r.text, true);
        EXPECT_EQ(zoom.GetZoom(), r.zoom) << '"' << r.text << '"';
    }
    // Every zoom the combo shows reads back as itself (0.29 is a hair below
    // 0.29 in binary).
    for (int z = 1; z <= 1200; ++z)
    {
        zoom.SetZoom(z);
        ASSERT_EQ(zoom.GetZoom(), z) << combo.GetWindowText();
    }
}

TEST_F(MJUIComboControlTest, TypedZoomTakesEffectOnReturnTabAndLeavingAndEscapeUndoesIt)
{
    MJUIZoomComboControl zoom(SourceGUID, ZoomId, "View", "Zoom");
    MJUIFontSizeComboControl other(SourceGUID, FontSizeId, "Format", "Font size");
    Place(zoom, 10, ZoomId);
    Place(other, 100, FontSizeId);
    // Reads the zoom inside the notification, which proves that the new value is in place when a
    // handler hears of it. The font size combo has no zoom and is shown as "-".
    m_reader = [](MJUIElement* element)
    {
        auto* combo = dynamic_cast<MJUIZoomComboControl*>(element);
        return combo ? std::to_string(combo->GetZoom()) : std::string("-");
    };
    zoom.SetZoom(10000);
    const unsigned beeps = MJGetMessageBeepCount();

    ClickField(zoom);
    SelectAllAndType("150");
    EXPECT_TRUE(Take().empty()) << "typing alone changes nothing";
    Press(MJVK::Return);
    EXPECT_EQ(Take(), (Lines{"Change 230 15000"}));
    EXPECT_EQ(zoom.GetZoom(), 15000);
    // The field keeps the text as typed; it is not rewritten as "150%".
    EXPECT_EQ(Field(zoom).GetWindowText(), "150");

    // Escape goes back to the text last used (Return stored it), and still tells.
    SelectAllAndType("33");
    Press(MJVK::Escape);
    EXPECT_EQ(Field(zoom).GetWindowText(), "150");
    EXPECT_EQ(Take(), (Lines{"Change 230 15000"}));

    SelectAllAndType("80");
    // Tab uses the text but leaves the focus in the field: there is no KillFocus line, and the
    // typing that follows needs no new click.
    Press(MJVK::Tab);
    EXPECT_EQ(Take(), (Lines{"Change 230 8000"}));

    // Leaving the combo uses the text too: kill focus, then change.
    SelectAllAndType("60");
    ClickField(other);
    EXPECT_EQ(Take(), (Lines{"KillFocus 230 6000", "Change 230 6000"}));

    // Coming back, Escape restores what the field held when it took the focus.
    ClickField(zoom);
    // The font size combo sends Change when it loses the focus even though nothing was typed in
    // it. A handler must therefore expect a Change with an unchanged value.
    EXPECT_EQ(Take(), (Lines{"KillFocus 231 -", "Change 231 -"}));
    SelectAllAndType("25");
    Press(MJVK::Escape);
    // The "60" was in the field when the click gave it the focus, so that is what Escape restores.
    // The "25" was never used and leaves no trace.
    EXPECT_EQ(Field(zoom).GetWindowText(), "60");
    EXPECT_EQ(Take(), (Lines{"Change 230 6000"}));

    // Neither the keys' characters nor their releases reach the field.
    EXPECT_EQ(MJGetMessageBeepCount(), beeps);
    EXPECT_EQ(Field(zoom).GetWindowText().find_first_of("\t\r\x1b"), std::string::npos);
}

// Fixes the order a handler can rely on: a new selection is told as SelectionChange and then
// Change, and both already read the new value. Closing the list comes after them, and losing the
// focus comes after the closing.
TEST_F(MJUIComboControlTest, ListNotificationsComeInPairsAndAnUpdateWaitsWhileDropped)
{
    MJUIZoomComboControl zoom(SourceGUID, ZoomId, "View", "Zoom");
    MJUIFontSizeComboControl other(SourceGUID, FontSizeId, "Format", "Font size");
    Place(zoom, 10, ZoomId);
    Place(other, 100, FontSizeId);
    m_reader = [](MJUIElement* element)
    {
        auto* combo = dynamic_cast<MJUIZoomComboControl*>(element);
        return combo ? std::to_string(combo->GetZoom()) : std::string("-");
    };
    zoom.SetZoom(10000);

    ClickButton(Combo(zoom));
    ASSERT_TRUE(Combo(zoom).GetDroppedState());
    EXPECT_EQ(Take(), (Lines{"DropDown 230 10000"}));
    // An update now would change the selection under the user's hand.
    zoom.UpdateState();
    EXPECT_TRUE(Take().empty());

    // Item 1 is "50%", so all three lines must read 5000; the old 10000 in the first would mean it
    // was sent before the value was set.
    ClickListItem(1);
    EXPECT_FALSE(Combo(zoom).GetDroppedState());
    EXPECT_EQ(Take(), (Lines{"SelectionChange 230 5000", "Change 230 5000", "CloseUp 230 5000"}));
    // With the list closed the same call goes through again, which shows that the silence above
    // came from the dropped list.
    zoom.UpdateState();
    EXPECT_EQ(Take(), (Lines{"Update 230 5000"}));

    // Keys in the field move the selection too.
    Press(MJVK::Down);
    // Down moves from item 1 to item 2, "75%". The list stays closed, so there is no CloseUp line.
    EXPECT_EQ(Take(), (Lines{"SelectionChange 230 7500", "Change 230 7500"}));

    // Dropped, a click elsewhere only closes the list; the next one takes the focus away.
    ClickButton(Combo(zoom));
    Take();
    ClickField(other);
    EXPECT_EQ(Take(), (Lines{"CloseUp 230 7500"}));
    ClickField(other);
    EXPECT_EQ(Take(), (Lines{"KillFocus 230 7500", "Change 230 7500"}));
    // Dropped by the keyboard and left at once: closed, then the focus goes.
    ClickField(zoom);
    Press(MJVK::Function(4));
    Take();
    // Moves the focus directly, since a click would only close the list, as the step above shows.
    Field(other).SetFocus();
    EXPECT_EQ(Take(), (Lines{"CloseUp 230 7500", "KillFocus 230 7500", "Change 230 7500"}));
}

TEST_F(MJUIComboControlTest, AHandlerMayDeleteTheElementWhileItsWindowTells)
{
    auto* zoom = new MJUIZoomComboControl(SourceGUID, ZoomId, "View", "Zoom");
    Place(*zoom, 10, ZoomId);
    // Captures the pointer by reference, so that the test sees it become null once the handler has
    // deleted the element. The delete runs inside the combo's own DropDown notification, so the
    // code that sent it must not touch the element or its window afterwards.
    m_reader = [&zoom](MJUIElement* element)
    {
        if (element == zoom)
        {
            delete zoom;
            zoom = nullptr;
        }
        return std::string();
    };
    ClickButton(Combo(*zoom));
    EXPECT_EQ(zoom, nullptr);
    // The line ends in a space because the reader returned an empty string. No CloseUp follows:
    // the list goes with the element, without a further word.
    EXPECT_EQ(Take(), (Lines{"DropDown 230 "}));
    EXPECT_EQ(DroppedList(), nullptr);

    // An element that goes while its field has the focus says nothing as its
    // window goes.
    m_reader = {};
    auto size =
        std::make_unique<MJUIFontSizeComboControl>(SourceGUID, FontSizeId, "Format", "Font size");
    Place(*size, 10, FontSizeId);
    ClickField(*size);
    // Without the focus inside, destroying the window could send no KillFocus anyway, and the
    // check below would prove nothing.
    ASSERT_TRUE(Combo(*size).HasFocusInside());
    size.reset();
    EXPECT_TRUE(Take().empty());
}

// The font box shows the text's font even when this machine lacks it: the
// name joins the sorted list once; the empty name (a mixed selection) is
// blank.
TEST_F(MJUIComboControlTest, AFontTheMachineLacksStillShows)
{
    MJUIFontComboControl font(SourceGUID, FontId, "Format", "Font");
    Place(font, 200, FontId);
    auto& list = static_cast<MJUIFontComboControlCombo&>(Combo(font));
    // Clears the machine's own faces, so that the counts and positions below depend only on the
    // two names added next.
    list.SendMessage(MJCB::ResetContent);
    list.AddFontFamilies({{"Times", true, 0}, {"Liberation Sans", true, 0}});
    // The first pass adds the missing name; the second must find it there. Were it added again,
    // the count below would be 4 instead of 3.
    for (int pass = 0; pass < 2; ++pass)
    {
        font.SetSelectedFont("Arial");
        EXPECT_STREQ(font.GetSelectedFont(), "Arial");
    }
    // The case does not matter in the search, and the spelling read back is that of the list.
    font.SetSelectedFont("times");
    EXPECT_STREQ(font.GetSelectedFont(), "Times");
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetLBText(0), "Arial");
    // The empty name clears the choice without becoming an item, so the count stays at 3.
    font.SetSelectedFont("");
    EXPECT_STREQ(font.GetSelectedFont(), "");
    EXPECT_STREQ(list.GetText(), "");
    EXPECT_EQ(list.GetCount(), 3);
}

TEST_F(MJUIComboControlTest, SetTextFindsAPrefixOrTheExactTextAndOnlyAnEditableComboKeepsOther)
{
    MJUIElementComboControl generic(SourceGUID, GenericId, "View", "Generic");
    MJUIFontComboControl font(SourceGUID, FontId, "Format", "Font");
    Place(generic, 10, GenericId);
    Place(font, 200, FontId);
    auto& list = static_cast<MJUIFontComboControlCombo&>(Combo(font));
    list.SendMessage(MJCB::ResetContent);
    list.AddFontFamilies({{"Times", true, 0}, {"arial narrow", true, 0}, {"Arial", true, 0}});
    for (const char* item : {"Times", "arial narrow", "Arial"})
        Combo(generic).AddString(item);

    struct Case
    {
        // The generic combo holds Times, arial narrow, Arial in that order. "ARIAL" as a prefix
        // stops at item 1, arial narrow, as the first that begins so; as an exact text it passes
        // on to item 2. In the sorted list Arial comes first, so both ways give 0. An empty prefix
        // fits the first item.
        const char* text;
        bool exact;
        int editable; // what the generic (unsorted) combo selects
        int sorted;   // what the font list (sorted: Arial, arial narrow, Times) selects
    } cases[] = {
        {"Ari", false, 1, 0},  {"ARIAL", false, 1, 0}, {"ARIAL", true, 2, 0},
        {"Ari", true, -1, -1}, {"times", true, 0, 2},  {"Timesx", false, -1, -1},
        {"", false, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.text) + (c.exact ? " exact" : " prefix"));
        // Both begin with item 2 selected, so a text that is not found must also clear the old
        // choice to give -1.
        Combo(generic).SetCurSel(2);
        list.SetCurSel(2);
        Combo(generic).SetText(c.text, c.exact);
        list.SetText(c.text, c.exact);
        EXPECT_EQ(Combo(generic).GetCurSel(), c.editable);
        EXPECT_EQ(list.GetCurSel(), c.sorted);
        if (c.editable < 0)
        {
            // Free text stays in the editable combo; the list shows nothing.
            EXPECT_STREQ(Combo(generic).GetText(), c.text);
            EXPECT_STREQ(list.GetText(), "");
            EXPECT_STREQ(font.GetSelectedFont(), "");
        }
        else
        {
            EXPECT_EQ(std::string(Combo(generic).GetText()), Combo(generic).GetLBText(c.editable));
            EXPECT_EQ(std::string(font.GetSelectedFont()), list.GetLBText(c.sorted));
        }
    }
    // The font element matches whole names only: a name of its own shows as
    // itself, never as the face it begins.
    font.SetSelectedFont("arial NARROW");
    EXPECT_STREQ(font.GetSelectedFont(), "arial narrow");
    // As a prefix this would pick "arial narrow". Matched as a whole it is not in the list, so it
    // is shown under its own name.
    font.SetSelectedFont("Arial N");
    EXPECT_STREQ(font.GetSelectedFont(), "Arial N");
    // Setting is no user's choice: nobody is told.
    EXPECT_TRUE(Take().empty());
}

// The boxes are narrower than what a user types into them: every key is
// kept (the field scrolls) and the whole text is used once, on Return.
TEST_F(MJUIComboControlTest, ANarrowBoxKeepsEveryTypedKeyAndUsesTheWholeTextOnReturn)
{
    MJUIFontSizeComboControl size(SourceGUID, FontSizeId, "Format", "Font size");
    MJUIZoomComboControl zoom(SourceGUID, ZoomId, "View", "Zoom");
    Place(size, 10, FontSizeId);
    Place(zoom, 100, ZoomId);
    m_reader = [](MJUIElement* element)
    {
        if (auto* fontSize = dynamic_cast<MJUIFontSizeComboControl*>(element))
            return std::to_string(fontSize->GetFontSize());
        if (auto* zoomBox = dynamic_cast<MJUIZoomComboControl*>(element))
            return std::to_string(zoomBox->GetZoom());
        return std::string("-");
    };
    size.SetFontSize(12);
    zoom.SetZoom(10000);
    const unsigned beeps = MJGetMessageBeepCount();
    const struct
    {
        MJUIElementComboControl* element;
        const char* typed;
        // The single line expected on Return. 1600% is 160000 in hundredths of a percent.
        const char* change;
    } cases[] = {{&size, "36", "Change 231 36"},
                 {&size, "20", "Change 231 20"},
                 {&size, "100", "Change 231 100"},
                 {&zoom, "1600", "Change 230 160000"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        ClickField(*c.element);
        // Moving from one combo to the other sends KillFocus and Change for the one left behind;
        // they are dropped here so that they do not count as results of the typing.
        Take();
        SelectAllAndType(c.typed);
        EXPECT_EQ(Field(*c.element).GetWindowText(), c.typed);
        EXPECT_TRUE(Take().empty()) << "typing alone changes nothing";
        Press(MJVK::Return);
        EXPECT_EQ(Take(), (Lines{c.change}));
    }
    EXPECT_EQ(MJGetMessageBeepCount(), beeps) << "no key was refused";
}

TEST_F(MJUIComboControlTest, FontSizesReadTheFieldAndLeaveItAloneWhileTheUserTypes)
{
    MJUIFontSizeComboControl size(SourceGUID, FontSizeId, "Format", "Font size");
    MJUIZoomComboControl other(SourceGUID, ZoomId, "View", "Zoom");
    EXPECT_FALSE(size.IsFontSizeSet());
    EXPECT_EQ(size.GetFontSize(), 0);
    Place(size, 10, FontSizeId);
    Place(other, 100, ZoomId);
    MJUIElementComboControlCombo& combo = Combo(size);

    size.SetFontSize(12);
    // Item 4 of 8, 9, 10, 11, 12.
    EXPECT_EQ(combo.GetCurSel(), 4);
    EXPECT_TRUE(size.IsFontSizeSet());
    EXPECT_EQ(size.GetFontSize(), 12);
    size.SetFontSize(13);
    EXPECT_EQ(combo.GetCurSel(), MJCB::Err);
    EXPECT_EQ(combo.GetWindowText(), "13");

    // Mixed sizes: no selection and no text.
    size.SetFontSize(12);
    size.SetIndeterminantFontSize();
    EXPECT_EQ(combo.GetCurSel(), MJCB::Err);
    EXPECT_EQ(combo.GetWindowText(), "");
    EXPECT_FALSE(size.IsFontSizeSet());

    // While the user types the field is the user's.
    ClickField(size);
    SelectAllAndType("1");
    // Both calls must do nothing while the field has the focus: the first would replace the typed
    // "1" with 24, the second would empty the field.
    size.SetFontSize(24);
    size.SetIndeterminantFontSize();
    EXPECT_EQ(combo.GetWindowText(), "1");
    ClickField(other);
    // The same call works once the focus has moved to the zoom combo, and 24 is item 10 of the
    // list.
    size.SetFontSize(24);
    EXPECT_EQ(combo.GetCurSel(), 10);

    struct Read
    {
        const char* text;
        bool set;
        // The number at the start of the text counts and the rest is ignored, so "12pt" is 12 but
        // "pt12" is nothing. A negative number counts as set, so a handler cannot take
        // IsFontSizeSet() to mean a usable size. Too many digits end at INT_MAX instead of
        // wrapping round.
        int size;
    } reads[] = {{"12", true, 12},   {"12pt", true, 12},
                 {" 9", true, 9},    {"-3", true, -3},
                 {"abc", false, 0},  {"", false, 0},
                 {"pt12", false, 0}, {"99999999999999999999", true, INT_MAX}};
    for (const Read& r : reads)
    {
        combo.SetText(r.text, true);
        EXPECT_EQ(size.IsFontSizeSet(), r.set) << r.text;
        EXPECT_EQ(size.GetFontSize(), r.size) << r.text;
    }
}

TEST_F(MJUIComboControlTest, AFaceIsListedOnceWithTheCharacterSetItCameWithFirst)
{
    MJUIFontComboControl font(SourceGUID, FontId, "Format", "Font");
    Place(font, 10, FontId);
    auto& list = static_cast<MJUIFontComboControlCombo&>(Combo(font));

    // What the program can draw: scalable faces, each once.
    Lines real = Items(list);
    EXPECT_NE(std::find(real.begin(), real.end(), "DejaVu Sans"), real.end());
    EXPECT_NE(std::find(real.begin(), real.end(), "Liberation Sans"), real.end());
    Lines unique = real;
    // std::unique compares neighbours only, so the names are sorted first. If it returns the end,
    // it found no pair to remove.
    std::sort(unique.begin(), unique.end());
    EXPECT_EQ(std::unique(unique.begin(), unique.end()), unique.end());

    list.SendMessage(MJCB::ResetContent);
    // Of the three spellings of Symbolic only the first is kept, with its character set 2; 161 and
    // 128 are dropped, and the differing case does not make a new face. The face marked not
    // scalable and the empty name are refused, which leaves three items.
    list.AddFontFamilies({{"Symbolic", true, 2},
                          {"Arial Black", true, 0},
                          {"Symbolic", true, 161},
                          {"Arial", true, 0},
                          {"Pixel Bitmap", false, 0},
                          {"SYMBOLIC", true, 128},
                          {"", true, 0}});
    EXPECT_EQ(Items(list), (Lines{"Arial", "Arial Black", "Symbolic"}));
    EXPECT_EQ(list.SendMessage(MJCB::GetItemData, 2), 2);
    EXPECT_EQ(list.SendMessage(MJCB::GetItemData, 0), 0);
}

TEST_F(MJUIComboControlTest, LineSizesSelectByExactValue)
{
    MJUILineSizeComboControl line(SourceGUID, LineId, "Shape", "Line size");
    line.AddSize(0.25);
    EXPECT_EQ(line.GetSelectedSize(), 0.0); // no window
    // A selection made before the window exists is not remembered, while the sizes added before it
    // are: the list below has all three, with none selected.
    line.SetSelectedSize(0.25);
    line.AddSize(0.5);
    Place(line, 10, LineId);
    line.AddSize(1);
    auto& combo = static_cast<MJUILineSizeComboControlCombo&>(Combo(line));
    ASSERT_EQ(combo.GetCount(), 3);
    EXPECT_EQ(combo.GetCurSel(), MJCB::Err);
    EXPECT_EQ(line.GetSelectedSize(), 0.0);

    line.SetSelectedSize(0.5);
    EXPECT_EQ(combo.GetCurSel(), 1);
    EXPECT_EQ(line.GetSelectedSize(), 0.5);
    // A value between two items is not moved to the nearest one. It clears the selection, and the
    // size then reads as 0.0.
    line.SetSelectedSize(0.4);
    EXPECT_EQ(combo.GetCurSel(), MJCB::Err);
    EXPECT_EQ(line.GetSelectedSize(), 0.0);
    line.SetSelectedSize(1.0);
    EXPECT_EQ(line.GetSelectedSize(), 1.0);

    // Each item's record holds its size and the text colour of its time.
    const auto* record = combo.GetItemRecord(0);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->size, 0.25);
    EXPECT_EQ(record->colour, MJGetSysColour(MJSysColour::WindowText));
    // The valid items are 0 to 2, so asking one past the end gives null.
    EXPECT_EQ(combo.GetItemRecord(3), nullptr);
    // "0.25" is the widest of the labels 0.25, 0.5 and 1, measured in the font the combos use.
    EXPECT_EQ(combo.GetWidestLabel(),
              MJUIElementComboControl::GetComboFont().GetTextExtent("0.25").cx);

    // A toolbar's copy lists the same sizes.
    MJAutoPtr2<MJUIElement> copy;
    line.CreateCopy(copy);
    auto* lineCopy = static_cast<MJUILineSizeComboControl*>(copy.Get());
    lineCopy->CreateControlWindow(&m_strip, 24, 77);
    ASSERT_NE(lineCopy->GetControlWindow(), nullptr);
    EXPECT_EQ(static_cast<MJComboBox*>(lineCopy->GetControlWindow())->GetCount(), 3);
}

TEST_F(MJUIComboControlTest, ALineIsItsWholePixelsHighCentredBesideItsLabel)
{
    MJUILineSizeComboControl line(SourceGUID, LineId, "Shape", "Line size");
    // Sizes are cut to whole pixels and held to the box: 2.7 gives 2 rows, 0.5 gives none and 20
    // gives 14. The first row is half of what is left, rounded down, so 3 rows start at (14 - 3) /
    // 2 = 5.
    for (double size : {0.5, 1.0, 2.7, 3.0, 20.0})
        line.AddSize(size);
    Place(line, 10, LineId);
    auto& combo = static_cast<MJUILineSizeComboControlCombo&>(Combo(line));
    const MJColour ink = MJGetSysColour(MJSysColour::WindowText);
    const MJColour paper = MJGetSysColour(MJSysColour::Window);

    // The field shows the selected item in a 16-pixel row at (3, 3); the line
    // box starts 3 in and 1 down, 14 high.
    struct Case
    {
        double size;
        int rows;
        int firstRow; // in the box
    } cases[] = {{0.5, 0, 0}, {1.0, 1, 6}, {2.7, 2, 6}, {3.0, 3, 5}, {20.0, 14, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.size);
        line.SetSelectedSize(c.size);
        // The field has to repaint with the new item before it is captured.
        Pump();
        MJBitmap picture = MJWindowManager::CaptureWindow(combo);
        // The row starts at 3 and the box 3 further in; 10 more lands inside the line, clear of
        // its left end.
        const int x = 3 + 3 + 10;
        std::vector<int> inked;
        for (int y = 3; y < 3 + 16; ++y)
        {
            MJColour pixel = picture.GetPixel(x, y);
            if (pixel == ink)
                inked.push_back(y - 4);
            else
                EXPECT_EQ(pixel, paper) << "row " << y;
        }
        // Must stop the test on a mismatch, because front() and back() below need a filled vector.
        ASSERT_EQ(static_cast<int>(inked.size()), c.rows);
        if (c.rows > 0)
        {
            EXPECT_EQ(inked.front(), c.firstRow);
            // The rows are collected from top to bottom, so the right count with the right first
            // and last row also means that the line has no gap.
            EXPECT_EQ(inked.back(), c.firstRow + c.rows - 1);
        }
        // Left of the box, the ring is background.
        EXPECT_EQ(picture.GetPixel(4, 3 + 8), paper);
    }
}

TEST_F(MJUIComboControlTest, LineItemsWithoutARecordAreRedAndNoItemIsBackgroundOnly)
{
    MJUILineSizeComboControl line(SourceGUID, LineId, "Shape", "Line size");
    line.AddSize(2.0);
    Place(line, 10, LineId);
    MJWnd& combo = *line.GetControlWindow();
    const MJColour highlight = MJGetSysColour(MJSysColour::Highlight);
    struct Case
    {
        const char* what;
        // The item data the combo is asked to draw: 0 stands for an item without a record, and -1
        // for no item at all.
        std::uintptr_t data;
        unsigned state;
        MJColour everywhere;
    } cases[] = {
        {"no record", 0, 0, MJRGB(255, 0, 0)},
        {"no item", static_cast<std::uintptr_t>(-1), 0, MJGetSysColour(MJSysColour::Window)},
        {"no item, selected", static_cast<std::uintptr_t>(-1), MJOwnerDraw::Selected, highlight},
        {"no item, disabled", static_cast<std::uintptr_t>(-1),
         MJOwnerDraw::Disabled | MJOwnerDraw::Selected, MJGetSysColour(MJSysColour::BtnFace)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        MJBitmap picture(60, 16);
        // This colour is not among the expected ones, so a pixel that the drawing leaves out fails
        // the check.
        picture.Fill(MJRGB(1, 2, 3));
        MJDC dc(picture);
        MJDrawItemStruct item;
        item.ctlType = MJOwnerDraw::ComboBox;
        item.ctlId = LineId;
        item.itemId = c.data == 0 ? 0 : -1;
        item.itemAction = MJOwnerDraw::DrawEntire;
        item.itemState = c.state;
        // The handle tells the parent which control the request belongs to, so that it can pass
        // the drawing back to the combo.
        item.window = combo.GetHandle();
        item.dc = &dc;
        item.rect = MJDrawRect(0, 0, 60, 16);
        item.itemData = c.data;
        // As the combo box asks: through its parent, which hands it back.
        m_strip.SendMessage(MJMsg::DrawItem, LineId, reinterpret_cast<std::intptr_t>(&item));
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 60; ++x)
                ASSERT_EQ(picture.GetPixel(x, y), c.everywhere) << x << "," << y;
    }
}

TEST_F(MJUIComboControlTest, ItemRecordsAreFreedWhicheverGoesFirst)
{
    // The leak checker watches: every record is freed with its item.
    {
        MJUILineSizeComboControl line(SourceGUID, LineId, "Shape", "Line size");
        line.AddSize(1);
        line.AddSize(2);
        Place(line, 10, LineId);
        // Deletes one item directly in the combo, past the element, so its record has to be freed
        // by the window's own handling of the item.
        Combo(line).SendMessage(MJCB::DeleteString, 0);
        EXPECT_EQ(Combo(line).GetCount(), 1);
        // Made again: the first window's items go with it.
        line.CreateControlWindow(&m_strip, 24, LineId);
    }
    {
        MJUILineSizeComboControl line(SourceGUID, LineId, "Shape", "Line size");
        line.AddSize(1);
        Place(line, 10, LineId);
        // The toolbar goes before its element.
        m_strip.DestroyWindow();
        // The element still holds its window object after the real window is gone, so a null check
        // alone does not tell whether the window can be used. The calls that follow must cope with
        // this, and the size reads as 0.0.
        EXPECT_FALSE(line.GetControlWindow()->IsWindow());
        EXPECT_EQ(line.GetSelectedSize(), 0.0);
        line.SetSelectedSize(1);
        line.AddSize(2);
        line.UpdateState();
    }
}

// Pictures for a person to look at: a toolbar-like strip with the four
// editor combos, once with the line list dropped and once with the font list.
TEST_F(MJUIComboControlTest, StripPictures)
{
    m_strip.MoveWindow(Rect(20, 20, 400, 52));
    MJUIFontComboControl font(SourceGUID, FontId, "Format", "Font");
    MJUIFontSizeComboControl size(SourceGUID, FontSizeId, "Format", "Font size");
    MJUILineSizeComboControl line(SourceGUID, LineId, "Shape", "Line size");
    MJUIZoomComboControl zoom(SourceGUID, ZoomId, "View", "Zoom");
    for (double width : {0.25, 0.5, 1.0, 2.0, 2.7, 4.0, 8.0, 12.0})
        line.AddSize(width);
    // The places follow from the combo widths with gaps of 4: the font combo runs from 4 to 154,
    // the size combo from 158 to 198, the line combo from 202 to 282, and the zoom combo starts at
    // 286.
    Place(font, 4, FontId);
    Place(size, 158, FontSizeId);
    Place(line, 202, LineId);
    Place(zoom, 286, ZoomId);
    // The faces the program ships (the machine's own would change the
    // picture), one of them as if enumerated for another character set.
    auto& fontList = static_cast<MJUIFontComboControlCombo&>(Combo(font));
    fontList.SendMessage(MJCB::ResetContent);
    fontList.AddFontFamilies({{"DejaVu Sans", true, 0},
                              {"DejaVu Serif", true, 0},
                              {"DejaVu Sans Mono", true, 204},
                              {"Liberation Mono", true, 0},
                              {"Liberation Sans", true, 0},
                              {"Liberation Serif", true, 0}});
    font.SetSelectedFont("Liberation Serif");
    size.SetFontSize(12);
    line.SetSelectedSize(2.7);
    zoom.SetZoom(7550);
    Pump();

    struct Shot
    {
        MJUIElementComboControl* dropped;
        const char* file;
    } shots[] = {{&line, "ComboStripLineList.png"}, {&font, "ComboStripFontList.png"}};
    for (const Shot& shot : shots)
    {
        SCOPED_TRACE(shot.file);
        MJWnd& combo = *shot.dropped->GetControlWindow();
        Later();
        // Both combos are drop-down lists without an edit field, so a click on the box itself
        // drops the list and the button need not be hit.
        MJClickAt(combo, MJDrawPoint(10, 8));
        MJWnd* list = DroppedList();
        ASSERT_NE(list, nullptr);
        // The mouse rests on the third item, which is highlighted.
        MJDrawRect item;
        list->SendMessage(MJLB::GetItemRect, 2, reinterpret_cast<std::intptr_t>(&item));
        MJInput::MouseMove(list->ClientToScreen(MJDrawPoint(item.left + 5, item.top + 5)));
        Pump();
        MJDrawRect area = m_strip.GetWindowRect();
        MJDrawRect dropped = list->GetWindowRect();
        // The list may reach below the strip, so the picture is extended to the lower of the two
        // bottoms and 4 pixels more.
        area.bottom = std::max(area.bottom, dropped.bottom) + 4;
        // Taken from the whole screen, because the list is a window of its own and a capture of
        // the strip alone would not contain it.
        MJBitmap shotPicture = MJWindowManager::CaptureScreen().Copy(area);
        std::string why;
        EXPECT_TRUE(MJMatchesReference(shotPicture,
                                       std::string(ONDREL_UI_REFERENCES "/") + shot.file, &why))
            << why;
        // Closes this list before the next shot; left open, it could be the one DroppedList()
        // finds for the second combo.
        Press(MJVK::Escape);
        ASSERT_EQ(DroppedList(), nullptr);
    }
}
