/*
 * Tests a toolbar control through the messages a program would send it and through simulated mouse
 * input, with a logging parent window as the second witness. A test builds a bar on that parent,
 * acts on it, then compares item rectangles, button states, captured pixels or the parent's log
 * with literal expectations. Taking the log also empties it, so a test that checks it first
 * discards what its own preparation left there. The parent's answers to custom draw and drop-down
 * notifications are fields a test sets beforehand, which is how the bar's reaction to different
 * owners is exercised. Tooltip tests move a test clock by hand and then pump, so they never wait
 * for real time.
 */
#include "platform/controls/MJToolBar.h"

#include <functional>
#include <string>
#include <vector>

#include "platform/controls/MJToolTip.h"
#include "platform/controls/tests/MJControlTestFixture.h"
#include "platform/draw/MJBitmap.h"
#include "platform/draw/MJDC.h"

namespace
{
// Compares the stage as a whole value, not bit by bit, so a stage other than these four is logged
// as "?" and shows up as a mismatch in an expected log.
const char* StageName(std::uint32_t stage)
{
    switch (stage)
    {
    case MJCDDS::PrePaint:
        return "PrePaint";
    case MJCDDS::PostPaint:
        return "PostPaint";
    case MJCDDS::ItemPrePaint:
        return "ItemPrePaint";
    case MJCDDS::ItemPostPaint:
        return "ItemPostPaint";
    default:
        return "?";
    }
}

// Turns draw state bits into text for the log, joined with "|" in the order of the table below.
// Hot and Checked together give "Hot|Checked", and no known bit gives "-". A bit that isn't in the
// table is dropped silently, so a new state has to be added here before a test can see it.
std::string StateNames(unsigned state)
{
    std::string names;
    // The order of the rows fixes the order of the words, and expected strings such as
    // "Hot|Selected|Checked" depend on it.
    const std::pair<unsigned, const char*> bits[] = {
        {MJCDIS::Hot, "Hot"},
        {MJCDIS::Selected, "Selected"},
        {MJCDIS::Checked, "Checked"},
        {MJCDIS::Disabled, "Disabled"},
        {MJCDIS::Indeterminate, "Indeterminate"},
    };
    for (auto [bit, name] : bits)
        if (state & bit)
            names += std::string(names.empty() ? "" : "|") + name;
    return names.empty() ? "-" : names;
}

// The bar's parent: logs notifications by name ("TBN_DROPDOWN 102",
// "NM_CLICK 100", "NM_CUSTOMDRAW ItemPrePaint 100 Hot") and answers custom
// draw and tooltip texts as a test asks.
class BarOwner : public MJNotificationLogWnd
{
public:
    // The base class is given the function that names notifications, the same one WindowProc calls
    // below for the kinds it logs itself.
    BarOwner() : MJNotificationLogWnd(MJControlNotificationName) {}

    std::intptr_t WindowProc(MJMessage& msg) override
    {
        // Whatever isn't a notification with data goes to the base class. The "Command 102
        // BN_CLICKED" lines that tests expect are therefore not written here.
        if (msg.message != MJMsg::Notify || !msg.data)
            return MJNotificationLogWnd::WindowProc(msg);
        // The data points at a structure that begins with this header. The code in the header
        // decides which larger structure it may be read as, so each cast below is made only after
        // its code has matched.
        auto& header = *reinterpret_cast<MJNotifyHeader*>(msg.data);
        MJWnd* from = MJWnd::FromHandle(header.from);
        // The same number can mean different things for different control classes, so the sender's
        // class picks the name. If the handle no longer leads to a window object, the sender is
        // taken for a toolbar.
        std::string name = MJControlNotificationName(from ? from->GetClassName() : "ToolBar",
                                                     static_cast<unsigned>(header.code));
        if (header.code == MJNM::CustomDraw)
        {
            auto& draw = *reinterpret_cast<MJTBCustomDraw*>(msg.data);
            std::string line = name + " " + StageName(draw.draw.drawStage);
            // The item number and state are added only for stages that carry the Item bit, which
            // is why whole-bar lines read just "NM_CUSTOMDRAW PrePaint".
            if (draw.draw.drawStage & MJCDDS::Item)
                line += " " + std::to_string(draw.draw.itemSpec) + " " +
                        StateNames(draw.draw.itemState);
            // Logged before the callback runs, so the line shows the state as the bar sent it,
            // whatever the callback then does to the structure.
            if (m_logDraw)
                m_log.push_back(line);
            // The answer steers the rest of the paint. The callback is asked even when draw
            // logging is off, and without one the bar draws as it normally does.
            return m_onDraw ? m_onDraw(draw) : MJCDRF::DoDefault;
        }
        if (header.code == MJTBN::DropDown)
        {
            m_log.push_back(name + " " +
                            std::to_string(reinterpret_cast<MJTBNotify*>(msg.data)->item));
            return m_dropDownAnswer;
        }
        if (header.code == MJNM::Click)
        {
            m_log.push_back(name + " " +
                            std::to_string(reinterpret_cast<MJTBMouse*>(msg.data)->item));
            return 0;
        }
        if (header.code == MJTTN::NeedText)
        {
            auto& info = *reinterpret_cast<MJToolTipDispInfo*>(msg.data);
            m_log.push_back(name + " " + std::to_string(info.id));
            // The text is made from the id, so a test can tell from "Tip 101" alone which button
            // was asked about.
            info.SetText("Tip " + std::to_string(info.id));
            return 0;
        }
        m_log.push_back(name);
        return 0;
    }

    // Off by default, because repaints would otherwise mix custom draw lines into the logs of
    // tests that only look at clicks.
    bool m_logDraw = false;
    std::function<std::intptr_t(MJTBCustomDraw&)> m_onDraw;
    // The return value for a drop-down notification. A test changes it to see the press carried on
    // as an ordinary click.
    std::intptr_t m_dropDownAnswer = MJTBDDRet::Default;
};

// A strip of count 16 x 15 images, each filled with its colour, with a
// magenta (transparent) border.
MJBitmap Strip(std::initializer_list<MJColour> colours)
{
    // Built as one wide bitmap with the images side by side: two colours give 32 x 15, and the
    // second image's coloured part covers x 18 to 29.
    MJBitmap strip(16 * static_cast<int>(colours.size()), 15);
    strip.Fill(MJMaskColour);
    int i = 0;
    for (MJColour colour : colours)
    {
        // Leaves two mask pixels on each side, so an image has a solid 12 x 11 middle. A test that
        // samples the centre of a button gets the pure colour, and one that samples near the edge
        // gets the background.
        for (int y = 2; y < 13; ++y)
            for (int x = 2; x < 14; ++x)
                strip.SetPixel(16 * i + x, y, colour);
        ++i;
    }
    return strip;
}

// The image is an index into the bar's images and the command is the id that is reported back.
// Passing 0 as the state makes a disabled button, since Enabled is itself a state bit.
MJTBButton Button(int command, int image = 0, std::uint8_t style = MJTBStyle::Button,
                  std::uint8_t state = MJTBState::Enabled)
{
    MJTBButton b;
    b.bitmap = image;
    b.command = command;
    b.style = style;
    b.state = state;
    return b;
}

MJTBButton Separator(int width = 0)
{
    MJTBButton b;
    // For a separator the bitmap field holds a width instead of an image index. With 0 the bar
    // uses its standard 8 pixels, as the layout cases show, and with 30 it uses 30.
    b.bitmap = width;
    b.style = MJTBStyle::Sep;
    b.state = 0;
    return b;
}

// Gives "(left,top,right,bottom)", so a failed comparison prints readable numbers. Right and
// bottom are exclusive: "(0,0,23,22)" is 23 wide and 22 high.
std::string RectText(const MJDrawRect& r)
{
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
           std::to_string(r.right) + "," + std::to_string(r.bottom) + ")";
}
} // namespace

class MJToolBarTest : public MJControlTest
{
protected:
    // The owner's client area comes out 400 x 200, and the bars that align themselves to their
    // parent are checked against those numbers.
    void SetUp() override
    {
        MJControlTest::SetUp();
        ASSERT_TRUE(m_owner.CreateEx(0, PanelClass, "Owner", MJWS::Popup | MJWS::Visible,
                                     Rect(60, 60, 460, 260), nullptr));
    }
    void TearDown() override
    {
        m_owner.DestroyWindow();
        MJControlTest::TearDown();
    }

    // Creates a bar that keeps the size given here, at (10, 10) in the owner. Bar coordinates
    // therefore differ from owner coordinates by 10 each way, which matters when a test moves the
    // mouse over the owner.
    void Make(std::uint32_t style, int width = 300, int height = 40)
    {
        ASSERT_TRUE(m_bar.Create(style | MJWS::Visible | MJCCS::NoResize,
                                 Rect(10, 10, 10 + width, 10 + height), &m_owner, 5));
    }
    void Add(std::initializer_list<MJTBButton> buttons)
    {
        // The message takes a count and a pointer to contiguous buttons, so the list is first
        // copied into a vector that lives until the send returns.
        std::vector<MJTBButton> list(buttons);
        ASSERT_TRUE(m_bar.SendMessage(MJTB::AddButtons, list.size(),
                                      reinterpret_cast<std::intptr_t>(list.data())));
    }
    // The standard content: images red, green, blue, yellow; buttons
    // 100 (plain), separator, 101 (check), 102 (drop-down), 103 (plain).
    void MakeStandard(std::uint32_t style, std::uint32_t exStyle = MJTBStyleEx::DrawDDArrows)
    {
        // Indices and commands differ in this content: index 0 is 100, 1 the separator, 2 is 101,
        // 3 is 102 and 4 is 103. Helpers such as Centre and ItemRect take the index, while State
        // and the button messages take the command.
        Make(style);
        m_bar.SendMessage(MJTB::SetExtendedStyle, 0, exStyle);
        MJTBAddBitmap add{&m_strip};
        // The answer is the index of the first image added. It must be 0 here, because the buttons
        // below refer to images 0 to 3.
        ASSERT_EQ(m_bar.SendMessage(MJTB::AddBitmap, 4, reinterpret_cast<std::intptr_t>(&add)), 0);
        Add({Button(100, 0), Separator(), Button(101, 1, MJTBStyle::Check),
             Button(102, 2, MJTBStyle::DropDown), Button(103, 3)});
        // Throws away what building the bar put in the log, so the first check in a test sees only
        // its own actions.
        m_owner.Take();
    }
    MJDrawRect ItemRect(int index)
    {
        MJDrawRect r;
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and can't be
        // used in a function that returns one. On failure the rectangle is returned anyway and the
        // test goes on.
        EXPECT_TRUE(m_bar.SendMessage(MJTB::GetItemRect, static_cast<std::uintptr_t>(index),
                                      reinterpret_cast<std::intptr_t>(&r)));
        return r;
    }
    // Takes an index. For the standard check button at (31,0,54,22) it gives (42, 11), which is
    // also well inside the button's image.
    MJDrawPoint Centre(int index)
    {
        MJDrawRect r = ItemRect(index);
        return {r.left + r.Width() / 2, r.top + r.Height() / 2};
    }
    // A whole click at one point, with press and release in the same place. Tests that need the
    // pointer to move in between call Press and Release themselves.
    void ClickAt(MJDrawPoint point)
    {
        Later();
        Press(m_bar, point);
        Release(m_bar, point);
    }
    int State(int command)
    {
        return static_cast<int>(m_bar.SendMessage(MJTB::GetState, static_cast<unsigned>(command)));
    }
    // Brings the painting up to date before it captures, so a change made just before the call is
    // in the picture. Some tests call it only to force that paint and ignore the colour.
    MJColour PixelAt(MJDrawPoint client)
    {
        Pump();
        m_bar.UpdateWindow();
        return MJWindowManager::CaptureWindow(m_bar).GetPixel(client.x, client.y);
    }

    BarOwner m_owner;
    MJToolBar m_bar;
    MJBitmap m_strip =
        Strip({MJRGB(255, 0, 0), MJRGB(0, 160, 0), MJRGB(0, 0, 255), MJRGB(255, 255, 0)});
};

// Each case builds a fresh bar and compares the rectangles of its items and the number of rows.
// The standard button is 23 x 22 and a separator 8 wide. A drop-down with its own arrow is 37
// wide, 14 more than a plain button.
TEST_F(MJToolBarTest, ItemsArePlacedByStyleSizeAndWidth)
{
    struct Case
    {
        const char* name;
        std::uint32_t style;
        int width; // of the bar
        std::vector<MJTBButton> buttons;
        std::vector<int> widths; // MJTBIF::Size per index, 0: none
        std::vector<std::string> rects;
        int rows;
    };
    // Without the divider the first row starts at y 0. The second case leaves the divider in, and
    // its buttons start at y 2.
    std::uint32_t flat = MJTBStyle::Flat | MJCCS::NoDivider;
    MJTBButton wrapped = Button(3);
    // The wrap flag belongs to the last button of a row: this third button stays at x 46, and the
    // fourth starts the next row at (0, 22) although the bar is 300 wide and not wrapable.
    wrapped.state |= MJTBState::Wrap;
    // Wrapping is decided by an item's right edge. In a bar 60 wide the third button would end at
    // 69 and moves down, while in one 46 wide the second ends exactly at 46 and stays.
    const Case cases[] = {
        {"one row",
         flat,
         300,
         {Button(1), Separator(), Button(2, 0, MJTBStyle::DropDown), Button(3)},
         {},
         {"(0,0,23,22)", "(23,0,31,22)", "(31,0,68,22)", "(68,0,91,22)"},
         1},
        {"under the divider",
         MJTBStyle::Flat,
         300,
         {Button(1), Button(2)},
         {},
         {"(0,2,23,24)", "(23,2,46,24)"},
         1},
        {"separator with its own width",
         flat,
         300,
         {Button(1), Separator(30), Button(2)},
         {},
         {"(0,0,23,22)", "(23,0,53,22)", "(53,0,76,22)"},
         1},
        {"wrapping at the width",
         flat | MJTBStyle::Wrapable,
         60,
         {Button(1), Button(2), Button(3), Button(4)},
         {},
         {"(0,0,23,22)", "(23,0,46,22)", "(0,22,23,44)", "(23,22,46,44)"},
         2},
        {"widths 30, 30, 60 in 100",
         flat | MJTBStyle::Wrapable,
         100,
         {Button(1), Button(2), Button(3)},
         {30, 30, 60},
         {"(0,0,30,22)", "(30,0,60,22)", "(0,22,60,44)"},
         2},
        {"an item exactly filling the row stays",
         flat | MJTBStyle::Wrapable,
         46,
         {Button(1), Button(2), Button(3)},
         {},
         {"(0,0,23,22)", "(23,0,46,22)", "(0,22,23,44)"},
         2},
        {"no wrapping without the style",
         flat,
         40,
         {Button(1), Button(2)},
         {},
         {"(0,0,23,22)", "(23,0,46,22)"},
         1},
        {"a wrap state ends the row",
         flat,
         300,
         {Button(1), Button(2), wrapped, Button(4)},
         {},
         {"(0,0,23,22)", "(23,0,46,22)", "(46,0,69,22)", "(0,22,23,44)"},
         2},
        {"vertical: one a row",
         flat | MJCCS::Vert,
         300,
         {Button(1), Separator(), Button(2)},
         {},
         {"(0,0,23,22)", "(0,22,23,30)", "(0,30,23,52)"},
         3},
        {"hidden takes no room",
         flat,
         300,
         {Button(1), Button(2, 0, MJTBStyle::Button, MJTBState::Enabled | MJTBState::Hidden),
          Button(3)},
         {},
         {"(0,0,23,22)", "(0,0,0,0)", "(23,0,46,22)"},
         1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Make(c.style, c.width);
        // Gives drop-down buttons their separate arrow, and the expected width of 37 in the first
        // case depends on it.
        m_bar.SendMessage(MJTB::SetExtendedStyle, 0, MJTBStyleEx::DrawDDArrows);
        ASSERT_TRUE(m_bar.SendMessage(MJTB::AddButtons, c.buttons.size(),
                                      reinterpret_cast<std::intptr_t>(c.buttons.data())));
        for (std::size_t i = 0; i < c.widths.size(); ++i)
        {
            MJTBButtonInfo info;
            // ByIndex makes the message's parameter an index instead of a command. The widths are
            // set after the buttons exist, so this also checks that the bar lays itself out again.
            info.mask = MJTBIF::Size | MJTBIF::ByIndex;
            info.width = c.widths[i];
            EXPECT_TRUE(
                m_bar.SendMessage(MJTB::SetButtonInfo, i, reinterpret_cast<std::intptr_t>(&info)));
        }
        for (std::size_t i = 0; i < c.rects.size(); ++i)
            EXPECT_EQ(RectText(ItemRect(static_cast<int>(i))), c.rects[i]) << "item " << i;
        EXPECT_EQ(m_bar.SendMessage(MJTB::GetRows), c.rows);
        // The same bar object is used for the next case, so its window has to go before Make
        // creates another.
        m_bar.DestroyWindow();
    }
}

TEST_F(MJToolBarTest, SizesFollowTheImagesAndTheBarSizesItself)
{
    Make(MJTBStyle::Flat | MJCCS::NoDivider);
    // Sizes are packed with the height in the high word and the width in the low one. The button
    // is the 16 x 15 image plus 7 each way, so 23 x 22.
    EXPECT_EQ(m_bar.SendMessage(MJTB::GetButtonSize), (22 << 16) | 23);
    // Buttons are never smaller than their images need.
    m_bar.SendMessage(MJTB::SetButtonSize, 0, (10 << 16) | 10);
    EXPECT_EQ(m_bar.SendMessage(MJTB::GetButtonSize), (22 << 16) | 23);
    // Allowed here because the bar has no images yet. Images of 24 x 20 make the button 31 x 27,
    // again 7 more each way.
    ASSERT_TRUE(m_bar.SendMessage(MJTB::SetBitmapSize, 0, (20 << 16) | 24));
    EXPECT_EQ(m_bar.SendMessage(MJTB::GetButtonSize), (27 << 16) | 31);
    m_bar.SendMessage(MJTB::SetButtonSize, 0, (30 << 16) | 40);
    Add({Button(1), Button(2)});
    // A requested size above the minimum is taken as it is, so the second button starts at 40 and
    // is 40 x 30.
    EXPECT_EQ(RectText(ItemRect(1)), "(40,0,80,30)");
    m_bar.DestroyWindow();

    // Aligned to the top of its parent, as wide as it, as high as its rows.
    ASSERT_TRUE(m_bar.Create(MJWS::Visible | MJTBStyle::Flat | MJTBStyle::Wrapable,
                             Rect(50, 50, 60, 60), &m_owner, 5));
    // All twenty share command 1, which does no harm here because only the layout is looked at.
    std::vector<MJTBButton> many(20, Button(1));
    m_bar.SendMessage(MJTB::AddButtons, many.size(), reinterpret_cast<std::intptr_t>(many.data()));
    m_bar.SendMessage(MJTB::AutoSize);
    // 400 / 23 = 17 a row: two rows under the divider.
    EXPECT_EQ(RectText(m_bar.GetPlacement()), "(0,0,400,46)");
    EXPECT_EQ(m_bar.SendMessage(MJTB::GetRows), 2);
    m_bar.DestroyWindow();

    // Along the bottom, or keeping its top.
    struct Placed
    {
        std::uint32_t style;
        const char* place;
    };
    // A single row without divider is 22 high. At the bottom of the 200 high owner it runs from
    // 178 to 200, and with its top kept it runs from 50 to 72. In both cases the bar still takes
    // the owner's full width.
    for (Placed c :
         {Placed{MJCCS::Bottom, "(0,178,400,200)"}, Placed{MJCCS::NoMoveY, "(0,50,400,72)"}})
    {
        ASSERT_TRUE(m_bar.Create(MJWS::Visible | MJCCS::NoDivider | c.style, Rect(50, 50, 60, 60),
                                 &m_owner, 5));
        Add({Button(1)});
        m_bar.SendMessage(MJTB::AutoSize);
        EXPECT_EQ(RectText(m_bar.GetPlacement()), c.place);
        m_bar.DestroyWindow();
    }

    // NoResize leaves it alone; NoParentAlign keeps its place and width.
    ASSERT_TRUE(m_bar.Create(MJWS::Visible | MJCCS::NoResize, Rect(50, 50, 60, 60), &m_owner, 5));
    // The bar has no buttons here and is told to size itself, yet it keeps the rectangle it was
    // created with.
    m_bar.SendMessage(MJTB::AutoSize);
    EXPECT_EQ(RectText(m_bar.GetPlacement()), "(50,50,60,60)");
    m_bar.DestroyWindow();
    ASSERT_TRUE(m_bar.Create(MJWS::Visible | MJCCS::NoParentAlign | MJCCS::NoDivider,
                             Rect(50, 50, 150, 60), &m_owner, 5));
    Add({Button(1)});
    m_bar.SendMessage(MJTB::AutoSize);
    // Only the height is worked out, 50 + 22 = 72. The left edge and the width of 100 stay as
    // created.
    EXPECT_EQ(RectText(m_bar.GetPlacement()), "(50,50,150,72)");
}

TEST_F(MJToolBarTest, StatesChangeByMessageAndByClick)
{
    MakeStandard(MJTBStyle::Flat);
    namespace S = MJTBState;
    EXPECT_TRUE(m_bar.SendMessage(MJTB::CheckButton, 101, 1));
    EXPECT_EQ(m_bar.SendMessage(MJTB::IsButtonChecked, 101), 1);
    EXPECT_TRUE(m_bar.SendMessage(MJTB::Indeterminate, 103, 1));
    EXPECT_EQ(State(103), S::Enabled | S::Indeterminate);
    EXPECT_TRUE(m_bar.SendMessage(MJTB::PressButton, 100, 1));
    EXPECT_EQ(m_bar.SendMessage(MJTB::IsButtonPressed, 100), 1);
    EXPECT_TRUE(m_bar.SendMessage(MJTB::EnableButton, 100, 0));
    // Enabled and Pressed are separate bits: disabling the button clears the first and leaves the
    // second, so Pressed remains alone.
    EXPECT_EQ(State(100), S::Pressed);
    // SetState replaces the whole set of bits, which also removes Pressed and readies button 100
    // for the mouse part below.
    EXPECT_TRUE(m_bar.SendMessage(MJTB::SetState, 100, S::Enabled));
    EXPECT_EQ(m_bar.SendMessage(MJTB::IsButtonEnabled, 100), 1);

    // A click toggles a check button; a disabled button hears nothing.
    ClickAt(Centre(2));
    // The button was checked by message above, so the first click clears the check and the second
    // sets it again.
    EXPECT_EQ(State(101), S::Enabled);
    ClickAt(Centre(2));
    EXPECT_EQ(State(101), S::Enabled | S::Checked);
    m_bar.SendMessage(MJTB::EnableButton, 103, 0);
    m_owner.Take();
    ClickAt(Centre(4));
    // The owner still gets the click notification for the disabled button. What is missing is the
    // command line that would follow for an enabled one.
    EXPECT_EQ(m_owner.Take(), (std::vector<std::string>{"NM_CLICK 103"}));

    // Pressed off the button, released off it: no command.
    Later();
    Press(m_bar, Centre(0));
    // With the divider the buttons lie between y 2 and 24, so y 35 is below them but still inside
    // the 40 high bar.
    MoveTo(m_bar, {Centre(0).x, 35});
    Release(m_bar, {Centre(0).x, 35});
    EXPECT_EQ(State(100), S::Enabled);
    // The click is reported for the place of the release, where there is no button, hence item -1.
    EXPECT_EQ(m_owner.Take(), (std::vector<std::string>{"NM_CLICK -1"}));
}

TEST_F(MJToolBarTest, ACheckGroupKeepsOneButtonChecked)
{
    Make(MJTBStyle::Flat | MJCCS::NoDivider);
    std::uint8_t group = MJTBStyle::CheckGroup;
    Add({Button(1, 0, group), Button(2, 0, group), Button(3, 0, group), Separator(),
         Button(4, 0, group)});
    // Shows the checks of commands 1 to 4 as one string, so a single comparison covers both the
    // button that was checked and those that had to be cleared.
    auto checked = [&]
    {
        std::string s;
        for (int command = 1; command <= 4; ++command)
            s += m_bar.SendMessage(MJTB::IsButtonChecked, command) ? "x" : ".";
        return s;
    };
    ClickAt(Centre(0));
    EXPECT_EQ(checked(), "x...");
    ClickAt(Centre(2));
    EXPECT_EQ(checked(), "..x.");
    ClickAt(Centre(2)); // a checked group button stays checked
    EXPECT_EQ(checked(), "..x.");
    // Checking by message clears the rest of the group just as a click does.
    m_bar.SendMessage(MJTB::CheckButton, 2, 1);
    EXPECT_EQ(checked(), ".x..");
    ClickAt(Centre(4)); // the separator ended the group
    // Button 4 has the group style too, but the separator at index 3 divides the run, so checking
    // 4 leaves button 2 checked.
    EXPECT_EQ(checked(), ".x.x");
}

TEST_F(MJToolBarTest, TheHotButtonFollowsTheMouseOnFlatBars)
{
    MakeStandard(MJTBStyle::Flat);
    m_bar.SendMessage(MJTB::EnableButton, 103, 0);
    struct Step
    {
        MJDrawPoint point;
        int hot;
    };
    // The steps run in order on the same bar, so the -1 entries also check that the button that
    // was hot before is let go, not just that nothing new becomes hot.
    const Step steps[] = {
        {Centre(0), 0},          {Centre(2), 2},  {Centre(1), -1}, // a separator
        {Centre(3), 3},          {Centre(4), -1},                  // disabled
        {{Centre(0).x, 35}, -1},
    };
    for (const Step& step : steps)
    {
        MoveTo(m_bar, step.point);
        EXPECT_EQ(m_bar.SendMessage(MJTB::GetHotItem), step.hot) << step.point.x;
    }
    MoveTo(m_bar, Centre(0));
    // The point is in the owner's coordinates. The bar covers x 10 to 310 and y 10 to 50 there, so
    // this lies clear of it.
    MoveTo(m_owner, {395, 195}); // off the bar: it hears MouseLeave
    EXPECT_EQ(m_bar.SendMessage(MJTB::GetHotItem), -1);

    // The message answers with the item that was hot before. Nothing was, so -1 here means
    // success, and the change itself is confirmed by GetHotItem two lines on.
    EXPECT_EQ(m_bar.SendMessage(MJTB::SetHotItem, 2), -1);
    EXPECT_EQ(m_bar.SendMessage(MJTB::SetHotItem, 1), -1); // a separator: refused
    EXPECT_EQ(m_bar.SendMessage(MJTB::GetHotItem), 2);
    // Setting -1 clears the hot item, and the answer 2 shows that the refused separator didn't
    // disturb it.
    EXPECT_EQ(m_bar.SendMessage(MJTB::SetHotItem, static_cast<std::uintptr_t>(-1)), 2);
    m_bar.DestroyWindow();

    MakeStandard(0); // raised buttons have no hot state
    MoveTo(m_bar, Centre(0));
    EXPECT_EQ(m_bar.SendMessage(MJTB::GetHotItem), -1);
}

TEST_F(MJToolBarTest, HitTestNamesTheButtonOrMinusTheItemNearby)
{
    MakeStandard(MJTBStyle::Flat | MJCCS::NoDivider);
    // Items: 0 (0..23), separator 1 (23..31), 2 (31..54), 3 (54..91 with its arrow), 4 (91..114).
    struct Case
    {
        MJDrawPoint point;
        int answer;
    };
    // Inside a button the answer is its index, otherwise the negated index of an item near the
    // point. The separator at index 1 gives -1 even when hit directly. Because minus zero is zero,
    // a point left of the first button can't be told from a hit on it.
    const Case cases[] = {
        {{5, 5}, 0},     {{40, 10}, 2},  {{90, 21}, 3},
        {{100, 10}, 4},  {{25, 10}, -1}, // on the separator
        {{40, 30}, -2},                  // below button 2
        {{300, 10}, -4},                 // right of the last
        {{-5, 5}, 0},                    // left of the first: minus zero
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_bar.SendMessage(MJTB::HitTest, 0, reinterpret_cast<std::intptr_t>(&c.point)),
                  c.answer)
            << c.point.x << "," << c.point.y;
    m_bar.DestroyWindow();
    Make(MJTBStyle::Flat);
    MJDrawPoint p{5, 5};
    // With no items at all the answer is -1, the same value that the separator gives above.
    EXPECT_EQ(m_bar.SendMessage(MJTB::HitTest, 0, reinterpret_cast<std::intptr_t>(&p)), -1);
}

TEST_F(MJToolBarTest, CustomDrawStagesLetTheParentDrawItems)
{
    MakeStandard(MJTBStyle::Flat | MJCCS::NoDivider);
    m_bar.SendMessage(MJTB::CheckButton, 101, 1);
    m_bar.SendMessage(MJTB::EnableButton, 103, 0);
    m_owner.m_logDraw = true;
    MJColour mine = MJRGB(10, 200, 30);
    // The answer at PrePaint asks for the item stages and a final PostPaint; without
    // NotifyItemDraw the item branches below would not be reached. Button 101 alone asks for its
    // own post-paint stage, so only it logs an ItemPostPaint line.
    m_owner.m_onDraw = [&](MJTBCustomDraw& draw) -> std::intptr_t
    {
        if (draw.draw.drawStage == MJCDDS::PrePaint)
            return MJCDRF::NotifyItemDraw | MJCDRF::NotifyPostPaint;
        if (draw.draw.drawStage == MJCDDS::ItemPrePaint && draw.draw.itemSpec == 100)
        {
            // The parent draws this one itself.
            draw.draw.dc->FillSolidRect(draw.draw.rect, mine);
            return MJCDRF::SkipDefault;
        }
        if (draw.draw.drawStage == MJCDDS::ItemPrePaint && draw.draw.itemSpec == 101)
            return MJCDRF::NotifyPostPaint;
        return MJCDRF::DoDefault;
    };
    // Puts the pointer on the drop-down button so that 102 is the one reported as Hot. The log is
    // emptied afterwards, as the move may have caused repaints of its own.
    MoveTo(m_bar, Centre(3));
    m_owner.Take();
    m_bar.Invalidate();
    EXPECT_EQ(PixelAt(Centre(0)), mine);
    // The items come in index order and the separator has no line of its own. Button 100 is
    // followed by no second line, since its owner skipped the default drawing and asked for
    // nothing more.
    EXPECT_EQ(m_owner.Take(), (std::vector<std::string>{
                                  "NM_CUSTOMDRAW PrePaint",
                                  "NM_CUSTOMDRAW ItemPrePaint 100 -",
                                  "NM_CUSTOMDRAW ItemPrePaint 101 Checked",
                                  "NM_CUSTOMDRAW ItemPostPaint 101 Checked",
                                  "NM_CUSTOMDRAW ItemPrePaint 102 Hot",
                                  "NM_CUSTOMDRAW ItemPrePaint 103 Disabled",
                                  "NM_CUSTOMDRAW PostPaint",
                              }));
    // A button held by the mouse is selected while the pointer is over it.
    auto lastOf101 = [&]
    {
        std::string last;
        for (const std::string& line : m_owner.Take())
            if (line.find("ItemPrePaint 101") != std::string::npos)
                last = line;
        return last;
    };
    Later();
    Press(m_bar, Centre(2));
    m_bar.Invalidate();
    PixelAt(Centre(2));
    EXPECT_EQ(lastOf101(), "NM_CUSTOMDRAW ItemPrePaint 101 Hot|Selected|Checked");
    // At y 30 the pointer is below the 22 high row. The button loses both Hot and Selected while
    // the mouse is still held, and keeps Checked, which is its own state.
    MoveTo(m_bar, {Centre(2).x, 30});
    m_bar.Invalidate();
    PixelAt(Centre(2));
    EXPECT_EQ(lastOf101(), "NM_CUSTOMDRAW ItemPrePaint 101 Checked");
    Release(m_bar, {Centre(2).x, 30});
    m_owner.Take();

    // Without the item stages the control draws every item itself.
    m_owner.m_onDraw = [](MJTBCustomDraw&) -> std::intptr_t { return MJCDRF::DoDefault; };
    m_bar.Invalidate();
    EXPECT_EQ(PixelAt(Centre(0)), MJRGB(255, 0, 0));
    // Only the first stage is logged, because the owner's answer there asked for no others.
    EXPECT_EQ(m_owner.Take(), (std::vector<std::string>{"NM_CUSTOMDRAW PrePaint"}));
    // Skipping at the first stage leaves the whole drawing to the parent.
    m_owner.m_onDraw = [](MJTBCustomDraw&) -> std::intptr_t { return MJCDRF::SkipDefault; };
    m_bar.Invalidate();
    // No item is drawn now, so the place where the red image was shows the plain face colour.
    EXPECT_EQ(PixelAt(Centre(0)), MJGetSysColour(MJSysColour::BtnFace));
}

TEST_F(MJToolBarTest, TheArrowDropsDownAndTheBodySendsTheCommand)
{
    MakeStandard(MJTBStyle::Flat | MJCCS::NoDivider);
    MJDrawRect r = ItemRect(3);
    // The button spans 54 to 91 and its arrow is the last 14 pixels, so x 87 hits the arrow. The x
    // 58 used next hits the body.
    ClickAt({r.right - 4, 10});
    // With the default answer the press ends with the drop-down: a click is reported, but no
    // command.
    EXPECT_EQ(m_owner.Take(), (std::vector<std::string>{"TBN_DROPDOWN 102", "NM_CLICK 102"}));
    ClickAt({r.left + 4, 10});
    EXPECT_EQ(m_owner.Take(), (std::vector<std::string>{"NM_CLICK 102", "Command 102 BN_CLICKED"}));
    ClickAt(Centre(0));
    EXPECT_EQ(m_owner.Take(), (std::vector<std::string>{"NM_CLICK 100", "Command 100 BN_CLICKED"}));

    // Commands and notifications go to the window SetParent names.
    BarOwner other;
    ASSERT_TRUE(other.CreateEx(0, PanelClass, "Other", MJWS::Popup, Rect(0, 0, 10, 10), nullptr));
    // The answer is the handle of the window that was notified until now. Only the receiver of the
    // messages changes, and the bar is still a child of the first owner.
    EXPECT_EQ(m_bar.SendMessage(MJTB::SetParent, other.GetHandle()),
              static_cast<std::intptr_t>(m_owner.GetHandle()));
    ClickAt(Centre(0));
    EXPECT_EQ(other.Take(), (std::vector<std::string>{"NM_CLICK 100", "Command 100 BN_CLICKED"}));
    EXPECT_TRUE(m_owner.Take().empty());
    // The next bar is created on the first owner again, so the notifications return there without
    // another SetParent.
    m_bar.DestroyWindow();

    // Without separate arrows the whole drop-down button drops down.
    MakeStandard(MJTBStyle::Flat | MJCCS::NoDivider, 0);
    // Without the arrow part the button shrinks from 37 to the standard 23, and its centre now
    // drops down where the body would have sent a command before.
    EXPECT_EQ(RectText(ItemRect(3)), "(54,0,77,22)");
    ClickAt(Centre(3));
    EXPECT_EQ(m_owner.Take(), (std::vector<std::string>{"TBN_DROPDOWN 102", "NM_CLICK 102"}));
    // The owner may answer that the press goes on as an ordinary one.
    m_owner.m_dropDownAnswer = MJTBDDRet::TreatPressed;
    ClickAt(Centre(3));
    EXPECT_EQ(m_owner.Take(), (std::vector<std::string>{"TBN_DROPDOWN 102", "NM_CLICK 102",
                                                        "Command 102 BN_CLICKED"}));
}

TEST_F(MJToolBarTest, OneImageIsReplacedInPlace)
{
    Make(MJTBStyle::Flat | MJCCS::NoDivider);
    MJBitmap red = Strip({MJRGB(255, 0, 0)});
    MJBitmap pair = Strip({MJRGB(0, 0, 255), MJRGB(255, 255, 0)});
    MJTBAddBitmap addRed{&red}, addPair{&pair};
    EXPECT_EQ(m_bar.SendMessage(MJTB::AddBitmap, 1, reinterpret_cast<std::intptr_t>(&addRed)), 0);
    // The answer is the index of the first image added, so the pair takes 1 and 2 after the single
    // red one at 0.
    EXPECT_EQ(m_bar.SendMessage(MJTB::AddBitmap, 2, reinterpret_cast<std::intptr_t>(&addPair)), 1);
    Add({Button(1, 0), Button(2, 1), Button(3, 2)});
    EXPECT_EQ(PixelAt(Centre(0)), MJRGB(255, 0, 0));
    // The transparent border shows the face.
    EXPECT_EQ(PixelAt({Centre(0).x - 7, Centre(0).y}), MJGetSysColour(MJSysColour::BtnFace));

    MJBitmap green = Strip({MJRGB(0, 160, 0)});
    // Names the old bitmap, the new one and the number of images. The old bitmap is how the bar
    // finds which images to change, so it has to be one the bar currently knows.
    MJTBReplaceBitmap replace{&red, &green, 1};
    EXPECT_TRUE(
        m_bar.SendMessage(MJTB::ReplaceBitmap, 0, reinterpret_cast<std::intptr_t>(&replace)));
    EXPECT_EQ(PixelAt(Centre(0)), MJRGB(0, 160, 0));
    EXPECT_EQ(PixelAt(Centre(1)), MJRGB(0, 0, 255)); // the others keep theirs
    EXPECT_EQ(PixelAt(Centre(2)), MJRGB(255, 255, 0));
    // The replaced bitmap is now named by the new one.
    replace = {&red, &pair, 1};
    EXPECT_FALSE(
        m_bar.SendMessage(MJTB::ReplaceBitmap, 0, reinterpret_cast<std::intptr_t>(&replace)));
    replace = {&green, &red, 1};
    EXPECT_TRUE(
        m_bar.SendMessage(MJTB::ReplaceBitmap, 0, reinterpret_cast<std::intptr_t>(&replace)));
    EXPECT_EQ(PixelAt(Centre(0)), MJRGB(255, 0, 0));

    // A bitmap of the wrong height, or narrower than the images it should hold, adds nothing.
    MJBitmap tall(16, 16);
    MJTBAddBitmap addTall{&tall};
    EXPECT_EQ(m_bar.SendMessage(MJTB::AddBitmap, 1, reinterpret_cast<std::intptr_t>(&addTall)), -1);
    EXPECT_EQ(m_bar.SendMessage(MJTB::AddBitmap, 2, reinterpret_cast<std::intptr_t>(&addRed)), -1);
    // The two refused calls used up no index: three images are held, so the next one gets 3.
    EXPECT_EQ(m_bar.SendMessage(MJTB::AddBitmap, 1, reinterpret_cast<std::intptr_t>(&addRed)), 3);
}

TEST_F(MJToolBarTest, BadIndicesAndCommandsAnswerErrorsAndChangeNothing)
{
    // Five buttons at indices 0 to 4, so 5 is the first index that names none, and command 999
    // belongs to no button.
    MakeStandard(MJTBStyle::Flat);
    MJTBButton out;
    MJDrawRect rect;
    MJTBButtonInfo info;
    // The request carries real changes, a state and a width of 50. If a refused call were applied
    // to some button after all, the snapshot would show it.
    info.mask = MJTBIF::State | MJTBIF::Size;
    info.width = 50;
    MJTBButtonInfo byIndex = info;
    byIndex.mask |= MJTBIF::ByIndex;
    MJTBButton add = Button(7);
    auto p = [](auto* pointer) { return reinterpret_cast<std::intptr_t>(pointer); };
    struct Case
    {
        const char* name;
        unsigned message;
        std::uintptr_t param;
        std::intptr_t data;
        std::intptr_t answer;
    };
    // What means failure differs by message: those that change something mostly answer 0, while
    // those that return an index or a state answer -1, since 0 could be a valid result there.
    const Case cases[] = {
        {"DeleteButton 5", MJTB::DeleteButton, 5, 0, 0},
        {"DeleteButton -1", MJTB::DeleteButton, static_cast<std::uintptr_t>(-1), 0, 0},
        {"InsertButton 6", MJTB::InsertButton, 6, p(&add), 0},
        {"InsertButton -1", MJTB::InsertButton, static_cast<std::uintptr_t>(-1), p(&add), 0},
        {"GetButton 5", MJTB::GetButton, 5, p(&out), 0},
        {"GetItemRect 5", MJTB::GetItemRect, 5, p(&rect), 0},
        {"CommandToIndex 999", MJTB::CommandToIndex, 999, 0, -1},
        {"GetState 999", MJTB::GetState, 999, 0, -1},
        {"SetState 999", MJTB::SetState, 999, 0, 0},
        {"IsButtonChecked 999", MJTB::IsButtonChecked, 999, 0, -1},
        {"EnableButton 999", MJTB::EnableButton, 999, 0, 0},
        {"CheckButton 999", MJTB::CheckButton, 999, 1, 0},
        {"GetButtonInfo 999", MJTB::GetButtonInfo, 999, p(&info), -1},
        {"SetButtonInfo 999", MJTB::SetButtonInfo, 999, p(&info), 0},
        {"SetButtonInfo index 5", MJTB::SetButtonInfo, 5, p(&byIndex), 0},
        {"SetHotItem 5", MJTB::SetHotItem, 5, 0, -1},
        {"SetBitmapSize after images", MJTB::SetBitmapSize, 0, (20 << 16) | 20, 0},
    };
    // Writes down each button's command, state and rectangle, then the hot item and the button
    // size. An added or removed button changes it too, because the loop follows the current count.
    auto snapshot = [&]
    {
        std::string s;
        int count = static_cast<int>(m_bar.SendMessage(MJTB::ButtonCount));
        for (int i = 0; i < count; ++i)
        {
            MJTBButton b;
            m_bar.SendMessage(MJTB::GetButton, static_cast<std::uintptr_t>(i), p(&b));
            s += std::to_string(b.command) + ":" + std::to_string(b.state) + RectText(ItemRect(i)) +
                 " ";
        }
        return s + std::to_string(m_bar.SendMessage(MJTB::GetHotItem)) + " " +
               std::to_string(m_bar.SendMessage(MJTB::GetButtonSize));
    };
    std::string before = snapshot();
    for (const Case& c : cases)
    {
        // The answer alone isn't enough. SetHotItem 5 gives -1, which is also what a successful
        // call gives when nothing was hot, and only the snapshot tells the two apart.
        EXPECT_EQ(m_bar.SendMessage(c.message, c.param, c.data), c.answer) << c.name;
        EXPECT_EQ(snapshot(), before) << c.name;
    }
}

TEST_F(MJToolBarTest, ButtonInfoReadsAndWritesEachPart)
{
    MakeStandard(MJTBStyle::Flat | MJCCS::NoDivider);
    MJTBButtonInfo info;
    // Only the parts named in the mask are written. Style is left out here and read back below, to
    // check that it stays untouched.
    info.mask = MJTBIF::Command | MJTBIF::Image | MJTBIF::LParam | MJTBIF::Size | MJTBIF::State;
    info.command = 200;
    info.image = 3;
    info.data = 77;
    info.width = 40;
    info.state = MJTBState::Enabled | MJTBState::Checked;
    ASSERT_TRUE(
        m_bar.SendMessage(MJTB::SetButtonInfo, 100, reinterpret_cast<std::intptr_t>(&info)));
    MJTBButtonInfo read;
    // The command itself was changed from 100 to 200, so from here on the button is found only
    // under 200.
    read.mask = info.mask | MJTBIF::Style;
    // Success is the button's index, here 0, and failure is -1. The result must not be tested as
    // true or false.
    EXPECT_EQ(m_bar.SendMessage(MJTB::GetButtonInfo, 200, reinterpret_cast<std::intptr_t>(&read)),
              0);
    EXPECT_EQ(read.image, 3);
    EXPECT_EQ(read.data, 77);
    EXPECT_EQ(read.width, 40);
    EXPECT_EQ(read.state, MJTBState::Enabled | MJTBState::Checked);
    EXPECT_EQ(read.style, MJTBStyle::Button);
    // The widened first button ends at 40 and the separator at 48, so the change has moved the
    // items after it.
    EXPECT_EQ(RectText(ItemRect(2)), "(48,0,71,22)");
    // Width 0 goes back to the standard width.
    info.mask = MJTBIF::Size;
    info.width = 0;
    m_bar.SendMessage(MJTB::SetButtonInfo, 200, reinterpret_cast<std::intptr_t>(&info));
    EXPECT_EQ(RectText(ItemRect(0)), "(0,0,23,22)");
}

TEST_F(MJToolBarTest, TheBarsTooltipAsksTheBarWhichButtonIsUnderThePointer)
{
    MakeStandard(MJTBStyle::Flat | MJTBStyle::ToolTips | MJCCS::NoDivider);
    // The bar creates its tooltip itself because of the ToolTips style. The handle is kept so that
    // the end of the test can check it no longer leads to a window.
    MJWindowHandle handle = static_cast<MJWindowHandle>(m_bar.SendMessage(MJTB::GetToolTips));
    auto* tip = dynamic_cast<MJToolTip*>(MJWnd::FromHandle(handle));
    ASSERT_NE(tip, nullptr);
    m_bar.SendMessage(MJTB::CheckButton, 101, 1);
    // IsButtonChecked keeps its own number: it is never taken for the tooltip's question.
    EXPECT_EQ(m_bar.SendMessage(MJTB::IsButtonChecked, 101, 0), 1);
    MJTTHitTestInfo info;
    info.point = Centre(2);
    // This is the question the tooltip puts to the bar. The answer 1 comes with the button's
    // command as the tool id and its rectangle as the area the tip belongs to.
    EXPECT_EQ(m_bar.SendMessage(MJTTM::OwnerHitTest, 0, reinterpret_cast<std::intptr_t>(&info)), 1);
    EXPECT_EQ(info.tool.id, 101u);
    EXPECT_EQ(RectText(info.tool.rect), RectText(ItemRect(2)));
    info.point = Centre(1);
    // Over a separator there is no tool, so no tip would be shown.
    EXPECT_EQ(m_bar.SendMessage(MJTTM::OwnerHitTest, 0, reinterpret_cast<std::intptr_t>(&info)), 0);

    MoveTo(m_bar, Centre(2));
    // The initial delay equals the double-click time. Advancing the clock only makes the tip due,
    // and the Pump that follows lets it open.
    MJOSClock::AdvanceTestTime(MJInput::GetDoubleClickTime());
    Pump();
    EXPECT_EQ(tip->GetShownText(), "Tip 101");
    EXPECT_TRUE(tip->IsWindowVisible());
    // Exactly one request for text, although the pointer passed over the bar and the tip was then
    // drawn.
    EXPECT_EQ(m_owner.Take(), (std::vector<std::string>{"TTN_NEEDTEXT 101"}));
    // On to the next button: its tip after the short reshow delay.
    MoveTo(m_bar, Centre(0));
    EXPECT_FALSE(tip->IsWindowVisible());
    // After one tip has been open the next needs only a fifth of the initial delay, and the check
    // just before makes sure that the old one closed at once.
    MJOSClock::AdvanceTestTime(MJInput::GetDoubleClickTime() / 5);
    Pump();
    EXPECT_EQ(tip->GetShownText(), "Tip 100");
    m_bar.DestroyWindow();
    EXPECT_EQ(MJWnd::FromHandle(handle), nullptr); // the tooltip goes with the bar
}

// The pointer leaving the bar for another window takes the button's tip
// with it: an open one closes, a pending one never opens.
TEST_F(MJToolBarTest, LeavingTheBarEndsItsTip)
{
    MakeStandard(MJTBStyle::Flat | MJTBStyle::ToolTips | MJCCS::NoDivider);
    auto* tip = dynamic_cast<MJToolTip*>(
        MJWnd::FromHandle(static_cast<MJWindowHandle>(m_bar.SendMessage(MJTB::GetToolTips))));
    ASSERT_NE(tip, nullptr);
    const std::uint32_t delay = MJInput::GetDoubleClickTime();
    const MJDrawPoint away(200, 150); // on the owner, below the bar
    // The first round leaves button 0 before any time has passed, so its tip is only pending. The
    // second lets the tip of button 2 open before it leaves.
    for (auto [openFirst, button] : {std::pair(false, 0), std::pair(true, 2)})
    {
        SCOPED_TRACE(openFirst ? "open tip" : "pending tip");
        Later();
        MoveTo(m_bar, Centre(button));
        if (openFirst)
        {
            MJOSClock::AdvanceTestTime(delay);
            Pump();
            ASSERT_TRUE(tip->IsWindowVisible());
        }
        MoveTo(m_owner, away);
        EXPECT_EQ(m_bar.SendMessage(MJTB::GetHotItem), -1);
        EXPECT_FALSE(tip->IsWindowVisible());
        // A full delay passes after the pointer has left. A timer that was still running would
        // open the tip now, which the check before this point couldn't reveal.
        MJOSClock::AdvanceTestTime(delay);
        Pump();
        EXPECT_FALSE(tip->IsWindowVisible());
        EXPECT_EQ(tip->GetShownText(), "");
    }
    // Coming back to a button shows its tip again after the initial delay.
    MoveTo(m_bar, Centre(0));
    // The full initial delay is used here, not the shorter reshow delay of moving between buttons.
    MJOSClock::AdvanceTestTime(delay);
    Pump();
    EXPECT_EQ(tip->GetShownText(), "Tip 100");
}

TEST_F(MJToolBarTest, TheFlatLookWithAnOpenTip)
{
    MakeStandard(MJTBStyle::Flat | MJTBStyle::ToolTips | MJCCS::NoDivider);
    m_bar.SendMessage(MJTB::CheckButton, 101, 1);
    m_bar.SendMessage(MJTB::EnableButton, 103, 0);
    MoveTo(m_bar, Centre(0));
    MJOSClock::AdvanceTestTime(MJInput::GetDoubleClickTime());
    Pump();
    m_bar.UpdateWindow();
    MJDrawRect bar = m_bar.GetWindowRect();
    // The whole screen is captured and not just the bar, because the open tip is a window of its
    // own and belongs in the picture.
    MJBitmap screen = MJWindowManager::CaptureScreen();
    MJBitmap picture = screen.Copy(MJDrawRect(bar.left, bar.top, bar.left + 130, bar.top + 60));
    // The hot button's raised edge, the checked one's dithered face, the
    // disabled image's embossed shadow, the separator's etched line.
    MJColour light = MJGetSysColour(MJSysColour::BtnHighlight);
    MJColour shadow = MJGetSysColour(MJSysColour::BtnShadow);
    // Light at the top left and shadow at the bottom right corner, (22, 21) in a 23 x 22 button,
    // make the edge look raised. The checked button has shadow at its top left and so looks
    // sunken.
    EXPECT_EQ(picture.GetPixel(0, 0), light);
    EXPECT_EQ(picture.GetPixel(22, 21), shadow);
    MJDrawRect checked = ItemRect(2);
    EXPECT_EQ(picture.GetPixel(checked.left, checked.top), shadow);
    int dithered = 0;
    for (int x = checked.left + 1; x < checked.left + 5; ++x)
        dithered += picture.GetPixel(x, checked.top + 1) == light;
    // The dither alternates between two colours, so two of four neighbouring pixels are light,
    // whichever of them comes first.
    EXPECT_EQ(dithered, 2);
    MJDrawRect disabled = ItemRect(4);
    // The image is centred with whole-number division: (23 - 16) / 2 and (22 - 15) / 2 are both 3,
    // so it starts 3 pixels in from the button's left and top.
    int cx = disabled.left + (disabled.Width() - 16) / 2,
        cy = disabled.top + (disabled.Height() - 15) / 2;
    EXPECT_EQ(picture.GetPixel(cx + 5, cy + 5), shadow);
    EXPECT_EQ(picture.GetPixel(ItemRect(1).left + 3, 10), shadow);
    std::string why;
    // The single pixels above name the detail that went wrong, and this comparison covers the
    // rest, including the tip. The path is joined to the macro at compile time, so the macro must
    // be a string literal.
    EXPECT_TRUE(MJMatchesReference(picture, ONDREL_CONTROLS_REFERENCES "/ToolBarFlat.png", &why))
        << why;
}

TEST_F(MJToolBarTest, ADisabledPictureOnTheButtonFaceKeepsItsOutline)
{
    // A picture drawn on the face colour (no magenta), with a white dot: the
    // disabled look embosses only the black square, not the whole picture.
    Make(MJTBStyle::Flat);
    MJColour face = MJGetSysColour(MJSysColour::BtnFace);
    MJBitmap picture(16, 15);
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 16; ++x)
            picture.SetPixel(x, y, face);
    for (int y = 4; y < 8; ++y)
        for (int x = 4; x < 8; ++x)
            picture.SetPixel(x, y, MJRGB(0, 0, 0));
    picture.SetPixel(12, 10, MJRGB(255, 255, 255));
    MJTBAddBitmap add{&picture};
    ASSERT_EQ(m_bar.SendMessage(MJTB::AddBitmap, 1, reinterpret_cast<std::intptr_t>(&add)), 0);
    // State 0 leaves out Enabled, which makes the button disabled from the start.
    Add({Button(100, 0, MJTBStyle::Button, 0)});
    Pump();
    m_bar.UpdateWindow();
    MJBitmap shot = MJWindowManager::CaptureWindow(m_bar);
    MJDrawRect item = ItemRect(0);
    MJDrawPoint at(item.left + (item.Width() - 16) / 2, item.top + (item.Height() - 15) / 2);
    MJColour shadow = MJGetSysColour(MJSysColour::BtnShadow);
    int shaded = 0;
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 16; ++x)
            shaded += shot.GetPixel(at.x + x, at.y + y) == shadow;
    // The black square is 4 x 4, so exactly 16 shadow pixels are expected in the whole image area.
    // More would mean that the face-coloured ground or the white dot had been embossed as well.
    EXPECT_EQ(shaded, 16);
    EXPECT_EQ(shot.GetPixel(at.x + 5, at.y + 5), shadow);
    EXPECT_EQ(shot.GetPixel(at.x + 1, at.y + 1), face);
    EXPECT_EQ(shot.GetPixel(at.x + 12, at.y + 10), face);
}

TEST(MJToolBarMessagesTest, NamesDependOnTheClassWhereNumbersAreShared)
{
    // The toolbar and the tooltip use the same numbers for different messages.
    static_assert(MJTB::IsButtonChecked == MJTTM::First + 10);
    EXPECT_EQ(MJControlMessageName("ToolBar", MJTB::IsButtonChecked), "TB_ISBUTTONCHECKED");
    // The class name is matched without regard to case.
    EXPECT_EQ(MJControlMessageName("toolbar", MJTB::EnableButton), "TB_ENABLEBUTTON");
    EXPECT_EQ(MJControlMessageName("ToolTip", MJTTM::Activate), "TTM_ACTIVATE");
    // The tooltip sends this one to the bar, so it has to be named correctly for the toolbar class
    // too. Its number therefore must not clash with a toolbar message.
    EXPECT_EQ(MJControlMessageName("ToolBar", MJTTM::OwnerHitTest), "TTM_OWNERHITTEST");
    EXPECT_EQ(MJControlMessageName("ToolBar", MJBM::Click), "BM_CLICK"); // falls back
    EXPECT_EQ(MJControlNotificationName("ToolBar", static_cast<unsigned>(MJTBN::DropDown)),
              "TBN_DROPDOWN");
    EXPECT_EQ(MJControlNotificationName("ToolTip", static_cast<unsigned>(MJTTN::Pop)), "TTN_POP");
    // The numbers callers and stored layouts rely on.
    static_assert(MJTB::HitTest == 0x445 && MJTB::SetButtonInfo == 0x442 &&
                  MJTB::ReplaceBitmap == 0x42E && MJTB::SetExtendedStyle == 0x454);
    static_assert(MJTBN::DropDown == -710 && MJTTN::NeedText == -520 && MJTTN::Pop == -522);
    static_assert(MJTTM::RelayEvent == 0x407 && MJTTM::GetToolCount == 0x40D);
}
