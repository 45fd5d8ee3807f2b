// The frame ruler in a timeline view on the headless screen, worked through
// the input devices: selecting frames by click, Shift-click, drag and right
// click, the wheel, the captions and action marks, the label flags' tool
// tips and the commands it answers while focused.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "editor-basic/shell/ZANBasicOptions.h"
#include "editor-basic/shell/ZANBasicUIElementSource.h"
#include "editor-basic/views/ZANTimelineView.h"
#include "editor-basic/views/ZANTimelineViewFrameWnd.h"
#include "editor-core/model/ZANActionList.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANFrame.h"
#include "editor-core/model/ZANMovieProperties.h"
#include "editor-core/model/ZANScene.h"
#include "editor-core/model/ZANTimeline.h"
#include "editor-core/model/tests/ZANTestTypes.h"
#include "platform/draw/MJBitmap.h"
#include "platform/draw/MJDC.h"
#include "platform/draw/MJFont.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJInput.h"
#include "platform/gui/MJMessageQueue.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/MJWindowManager.h"
#include "platform/os/MJOSClock.h"
#include "ui/MJUIElementMenu.h"
#include "ui/MJUIElementMenuPane.h"
#include "ui/MJUIStandardCommands.h"
#include "ui/MJUIStandardElementSource.h"
#include "ui/testing/MJUITestSupport.h"

namespace
{
using TimelineSource = ZANTimelineUIElementSource;
using Event = MJUIEventNotification;

class ZANTimelineViewFrameWndTest : public MJUIGuiTest
{
protected:
    void SetUp() override
    {
        MJUIGuiTest::SetUp();
        m_timeline = m_file.GetScene(0)->GetTimeline();
        m_timeline->InsertFrames(99, 1, nullptr);
        ZANMovieProperties properties = m_file.GetMovieProperties();
        properties.SetFrameRate(12);
        m_file.SetMovieProperties(properties, nullptr);
    }
    void TearDown() override
    {
        if (m_view)
        {
            Manager().RemoveNotificationTarget(m_view.get());
            Manager().RemoveNotificationTarget(&m_target);
            m_view->Detach(m_timeline);
            m_view->DetachObserved();
        }
        m_view.reset();
        m_parent.reset();
        MJUIGuiTest::TearDown();
    }

    ZANTimelineViewFrameWnd& Show(int width = 500, int height = 200)
    {
        m_parent = std::make_unique<MJGuiTestWnd>("parent", nullptr);
        MJCreateParams params;
        params.className = ClassName;
        params.style = MJWS::Popup | MJWS::Visible;
        params.rect = MJDrawRect(0, 0, width, height);
        EXPECT_TRUE(m_parent->Create(params));
        m_view = std::make_unique<ZANTimelineView>();
        EXPECT_TRUE(
            m_view->CreateComponentWindow(MJDrawRect(0, 0, width, height), m_parent.get(), 1));
        m_view->AttachObserved(&m_file);
        m_view->Attach(m_timeline);
        m_timeline->GetFrameSelection().ClearSelection();
        MJGuiPump();
        return Ruler();
    }
    ZANTimelineViewFrameWnd& Ruler()
    {
        auto* ruler = dynamic_cast<ZANTimelineViewFrameWnd*>(
            m_view->GetDlgItem(ZANTimelineView::FrameRulerId));
        EXPECT_NE(ruler, nullptr);
        return *ruler;
    }
    // The screen point over the middle of a frame's cell.
    MJDrawPoint FramePoint(int frame)
    {
        const int w = m_view->GetFrameWidth();
        return Ruler().ClientToScreen(
            MJDrawPoint((frame - m_view->GetFirstVisibleFrame()) * w + w / 2, 10));
    }
    void Press(MJMouseButton button, int frame, bool shift = false)
    {
        if (shift)
            MJInput::KeyDown(MJVK::Shift);
        MJInput::MouseMove(FramePoint(frame));
        MJInput::MouseDown(button, FramePoint(frame));
        MJInput::MouseUp(button, FramePoint(frame));
        // A menu the release opens closes again at once.
        if (button == MJMouseButton::Right)
            MJInput::KeyPress(MJVK::Escape);
        if (shift)
            MJInput::KeyUp(MJVK::Shift);
        MJGuiPump();
    }
    std::vector<int> Selection() const
    {
        const ZANFrameSelection& s = m_timeline->GetFrameSelection();
        return {s.GetMinFrameIndex(), s.GetMaxFrameIndex(), s.GetDisplayFrameIndex()};
    }
    std::vector<std::string> Send(const MJOSGUID& source, int id, Event::EventType kind,
                                  bool* handled = nullptr)
    {
        MJUIRecordingContainer container;
        MJUITestElement element(source, id);
        element.SetContainer(&container);
        Event notification(&element, kind);
        const bool answer = Ruler().ProcessUINotification(&notification);
        if (handled != nullptr)
            *handled = answer;
        element.SetContainer(nullptr);
        return container.m_log;
    }
    // The manager as the application sets it up: the timeline source
    // registered, the view offered notifications first (it passes them to
    // its focused child) and a recording target after it that handles
    // whatever is left.
    void RegisterTargets()
    {
        MJAutoPtr2<MJUIElementSource> source(new TimelineSource);
        Manager().AddElementSource(source);
        Manager().AddNotificationTarget(&m_target, 0);
        Manager().AddNotificationTarget(m_view.get(), 1);
        m_target.m_answer = true;
    }
    // The commands of the timeline source the recording target was given.
    std::vector<int> TimelineCommands() const
    {
        std::vector<int> ids;
        for (const auto& record : m_target.m_records)
            if (record.type == Event::EventCommand && record.source == TimelineSource::ms_guid)
                ids.push_back(record.id);
        return ids;
    }
    std::uint32_t Pixel(int x, int y)
    {
        Ruler().Invalidate(false);
        Ruler().UpdateWindow();
        MJBitmap picture = MJWindowManager::CaptureWindow(Ruler());
        return Rgb(picture.GetPixel(x, y));
    }
    static std::uint32_t Rgb(MJColour colour)
    {
        return (MJGetRValue(colour) << 16) | (MJGetGValue(colour) << 8) | MJGetBValue(colour);
    }

    ZANFile m_file;
    ZANTimeline* m_timeline = nullptr;
    std::unique_ptr<MJGuiTestWnd> m_parent;
    std::unique_ptr<ZANTimelineView> m_view;
    MJUIRecordingTarget m_target;
};
} // namespace

// Click, Shift-click and right click, each from the selection the one before
// left: the clicked frame is the current one; Shift keeps the anchor; a right
// click inside the range keeps it, outside selects the frame alone.
TEST_F(ZANTimelineViewFrameWndTest, ClicksSelectFrames)
{
    Show();
    struct Step
    {
        MJMouseButton button;
        int frame;
        bool shift;
        std::vector<int> selection; // low, high, current
    };
    const Step steps[] = {
        {MJMouseButton::Left, 5, false, {5, 5, 5}},  {MJMouseButton::Left, 9, true, {5, 9, 9}},
        {MJMouseButton::Left, 2, true, {2, 5, 2}},   {MJMouseButton::Right, 4, false, {2, 5, 2}},
        {MJMouseButton::Right, 8, false, {8, 8, 8}}, {MJMouseButton::Left, 150, false, {8, 8, 8}},
    };
    for (const Step& step : steps)
    {
        Press(step.button, step.frame, step.shift);
        EXPECT_EQ(Selection(), step.selection) << step.frame;
    }
    // A click takes the focus: the ruler's commands come first in the view.
    EXPECT_EQ(MJWindowManager::GetFocus(), &Ruler());
}

// A plain drag moves a one-frame selection with the mouse; with Shift it
// extends the range from the anchor.
TEST_F(ZANTimelineViewFrameWndTest, DragsSelectFrames)
{
    Show();
    auto drag = [&](int from, int to, bool shift)
    {
        if (shift)
            MJInput::KeyDown(MJVK::Shift);
        MJInput::MouseMove(FramePoint(from));
        MJInput::MouseDown(MJMouseButton::Left, FramePoint(from));
        MJGuiPump();
        for (int f = from + 1; f <= to; ++f)
        {
            MJInput::MouseMove(FramePoint(f));
            MJGuiPump();
        }
        MJInput::MouseUp(MJMouseButton::Left, FramePoint(to));
        if (shift)
            MJInput::KeyUp(MJVK::Shift);
        MJGuiPump();
    };
    drag(3, 7, false);
    EXPECT_EQ(Selection(), (std::vector<int>{7, 7, 7}));
    drag(10, 12, true);
    EXPECT_EQ(Selection(), (std::vector<int>{7, 12, 12}));
}

// One notch towards the user scrolls three frames towards the end, one away
// three back, and the first frame stays within the bar's range.
TEST_F(ZANTimelineViewFrameWndTest, WheelScrollsThreeFramesANotch)
{
    Show();
    // The wheel goes to the window with the focus.
    Press(MJMouseButton::Left, 2);
    struct Step
    {
        int delta, first;
    };
    for (const Step& step :
         {Step{-120, 3}, Step{-120, 6}, Step{120, 3}, Step{240, 0}, Step{120, 0}, Step{-40, 1}})
    {
        MJInput::MouseWheel(step.delta, FramePoint(2));
        MJGuiPump();
        EXPECT_EQ(m_view->GetFirstVisibleFrame(), step.first) << step.delta;
    }
    // Near the end the bar's range stops it: maximum less page plus one.
    MJScrollInfo info;
    ASSERT_TRUE(m_view->GetFrameScrollInfo(info));
    const int highest = info.nMax - static_cast<int>(info.nPage) + 1;
    m_view->SetFirstVisibleFrame(highest - 1);
    MJInput::MouseWheel(-120, FramePoint(highest + 1));
    MJGuiPump();
    EXPECT_EQ(m_view->GetFirstVisibleFrame(), highest);
}

// A caption at every whole second: minutes, seconds and the frame's number
// from 1; a rate of 0 counts as one frame a second.
TEST(ZANTimelineViewFrameWndCaptionTest, CaptionsOfWholeSeconds)
{
    struct Case
    {
        int frame, rate;
        const char* text;
    };
    for (const Case& c :
         {Case{0, 12, "0:00 [1]"}, Case{12, 12, "0:01 [13]"}, Case{24, 12, "0:02 [25]"},
          Case{720, 12, "1:00 [721]"}, Case{7, 0, "0:07 [8]"}, Case{3600, 1, "60:00 [3601]"}})
        EXPECT_EQ(ZANTimelineViewFrameWnd::FormatCaption(c.frame, c.rate), c.text) << c.frame;
}

// The dark mark in the middle of a frame's red action band: 3 by 3 at frame
// width 10, 2 wide and 3 high at the size commands' widths.
TEST(ZANTimelineViewFrameWndCaptionTest, ActionMarkSizes)
{
    struct Case
    {
        int w, width, height;
    };
    for (const Case& c : {Case{10, 3, 3}, Case{5, 2, 3}, Case{7, 2, 3}, Case{9, 2, 3},
                          Case{13, 2, 3}, Case{2, 1, 1}})
    {
        const MJDrawRect mark = ZANTimelineViewFrameWnd::ActionMarkRect(100, 14, c.w, 5);
        EXPECT_EQ(mark.Width(), c.width) << c.w;
        EXPECT_EQ(mark.Height(), c.height) << c.w;
        EXPECT_GE(mark.left, 101);
        EXPECT_LE(mark.right, 100 + c.w);
    }
}

// On the ruler: a line for each whole second at 12 frames a second, the
// red band with its dark mark on a frame with actions, and the current
// frame's cell highlighted; a rate of 0 in the file paints without fault.
TEST_F(ZANTimelineViewFrameWndTest, PaintsSecondsActionsAndTheCurrentFrame)
{
    MJAutoInterface2<ZANTestAction> action = ZANMakeTestAction("stop");
    MJAutoInterface2<ZANAction> held;
    held.Assign(action.Get());
    m_timeline->GetFrame(3)->GetActionList().InsertAction(held, 0, nullptr);
    Show();
    ASSERT_EQ(m_view->GetFrameWidth(), 10);
    const std::uint32_t text = Rgb(MJGetSysColour(MJSysColour::WindowText));
    const std::uint32_t face = Rgb(MJGetSysColour(MJSysColour::BtnFace));
    const std::uint32_t highlight = Rgb(MJGetSysColour(MJSysColour::Highlight));
    EXPECT_EQ(Pixel(120, 2), text);
    EXPECT_EQ(Pixel(240, 2), text);
    EXPECT_EQ(Pixel(110, 2), face);
    // Frame 3's band from x 31 to 39, rows 14 to 18; the mark at 34..36, 15..17.
    EXPECT_EQ(Pixel(31, 14), 0xFF0000u);
    EXPECT_EQ(Pixel(39, 18), 0xFF0000u);
    EXPECT_EQ(Pixel(35, 16), text);
    EXPECT_EQ(Pixel(33, 16), 0xFF0000u);
    EXPECT_EQ(Pixel(37, 16), 0xFF0000u);
    // The bottom line.
    EXPECT_EQ(Pixel(55, 19), text);

    m_timeline->GetFrameSelection().Select(6, 6);
    EXPECT_EQ(Pixel(65, 5), highlight);

    ZANMovieProperties properties = m_file.GetMovieProperties();
    properties.SetFrameRate(0);
    m_file.SetMovieProperties(properties, nullptr);
    // Every frame is a whole second now.
    EXPECT_EQ(Pixel(110, 2), text);
}

// At one frame a second every line is a second, and the captions would run
// into one another: they keep to every few seconds, each clear of the next,
// and every second keeps its line.
TEST_F(ZANTimelineViewFrameWndTest, CaptionsKeepApartAtOneFrameASecond)
{
    ZANMovieProperties properties = m_file.GetMovieProperties();
    properties.SetFrameRate(1);
    m_file.SetMovieProperties(properties, nullptr);
    Show();
    ASSERT_EQ(m_view->GetFrameWidth(), 10);
    const std::uint32_t face = Rgb(MJGetSysColour(MJSysColour::BtnFace));
    Pixel(0, 0);
    const MJBitmap picture = MJWindowManager::CaptureWindow(Ruler());
    const int h = picture.GetHeight();
    const int q = h / 4;
    // The caption font as the ruler makes it; the widest caption in view is
    // the last one's.
    MJFontDesc desc;
    desc.face = "Arial";
    desc.height = h - q - 1;
    const MJFont font(desc);
    MJBitmap scratch(10, 10);
    MJDC dc(scratch);
    dc.SelectFont(font);
    const int last = picture.GetWidth() / 10 + 1;
    const int step = ZANTimelineViewFrameWnd::CaptionStep(
        dc.GetTextExtent(ZANTimelineViewFrameWnd::FormatCaption(last, 1)).cx, 1, 10);
    ASSERT_GT(step, 1);
    auto inked = [&](int x)
    {
        for (int y = 0; y < h - q - 1; ++y)
            if (Rgb(picture.GetPixel(x, y)) != face)
                return true;
        return false;
    };
    int captions = 0;
    for (int second = 0; 10 * second < picture.GetWidth(); ++second)
    {
        const int x = 10 * second;
        EXPECT_TRUE(inked(x)) << "the line of second " << second;
        if (second % step != 0)
            continue;
        const int width = dc.GetTextExtent(ZANTimelineViewFrameWnd::FormatCaption(second, 1)).cx;
        // Clear from the caption's end to the next caption, but for the lines.
        const int next = std::min(10 * (second + step), picture.GetWidth());
        for (int gap = x + 2 + width + 1; gap < next; ++gap)
            if (gap % 10 != 0)
            {
                EXPECT_FALSE(inked(gap)) << "between the captions of seconds " << second << " and "
                                         << second + step << " at " << gap;
            }
        ++captions;
    }
    EXPECT_GE(captions, 2);
}

// Seconds between captions: one at the usual rates, more where a second is
// narrower than a caption, whole minutes past a minute.
TEST(ZANTimelineViewFrameWndCaptionTest, CaptionStepKeepsCaptionsApart)
{
    struct Case
    {
        int width, rate, frameWidth, step;
    };
    for (const Case& c :
         {Case{56, 12, 10, 1}, Case{56, 1, 10, 10}, Case{56, 3, 10, 2}, Case{56, 6, 10, 1},
          Case{36, 1, 10, 5}, Case{56, 1, 5, 15}, Case{700, 1, 5, 180}, Case{56, 0, 0, 60}})
        EXPECT_EQ(ZANTimelineViewFrameWnd::CaptionStep(c.width, c.rate, c.frameWidth), c.step)
            << c.width << " " << c.rate << " " << c.frameWidth;
}

// A label whose flag is wider than the room before the next label gets a
// tool tip with its full text over that room; the last label's room runs to
// the last visible frame.
TEST_F(ZANTimelineViewFrameWndTest, CutOffLabelsGetToolTips)
{
    m_timeline->GetFrame(4)->SetLabel("Introduction", nullptr);
    m_timeline->GetFrame(5)->SetLabel("Main", nullptr);
    m_timeline->GetFrame(80)->SetLabel("End", nullptr);
    ZANTimelineViewFrameWnd& ruler = Show();
    const auto& tools = ruler.GetTools();
    ASSERT_EQ(tools.size(), 1u);
    EXPECT_EQ(tools[0].id, 1);
    EXPECT_EQ(tools[0].text, "Introduction");
    EXPECT_EQ(tools[0].rect.left, 45);
    EXPECT_EQ(tools[0].rect.right, 55);
    EXPECT_EQ(tools[0].rect.Height(), 20);

    // Scrolled so that "End" stands by the right edge, its flag is cut too.
    const int visible = ruler.GetClientRect().Width() / 10;
    m_view->SetFirstVisibleFrame(81 - visible);
    bool end = false;
    for (const auto& tool : ruler.GetTools())
        end = end || tool.text == "End";
    EXPECT_TRUE(end);
}

// Focused, the ruler answers Delete as "Delete Frame(s)" and marks Frame
// Actions as the menu's default, enabled for one selected frame only; its
// menu holds the four frame commands.
TEST_F(ZANTimelineViewFrameWndTest, CommandsAndMenu)
{
    Show();
    const MJOSGUID& standard = MJUIStandardElementSource::ms_guid;
    m_timeline->GetFrameSelection().Select(4, 4);
    EXPECT_EQ(Send(TimelineSource::ms_guid, TimelineSource::FrameActionsId, Event::EventUpdate),
              (std::vector<std::string>{"Bold 61 1", "Enable 61 1"}));
    m_timeline->GetFrameSelection().Select(4, 6);
    EXPECT_EQ(Send(TimelineSource::ms_guid, TimelineSource::FrameActionsId, Event::EventUpdate),
              (std::vector<std::string>{"Bold 61 1", "Enable 61 0"}));
    EXPECT_EQ(Send(standard, MJUIStandardCommand::EditDelete, Event::EventUpdate),
              (std::vector<std::string>{"Enable 32 1", "Text 32 Delete Frame(s)"}));
    bool handled = false;
    Send(standard, MJUIStandardCommand::EditDelete, Event::EventCommand, &handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(m_timeline->GetTotalFrames(), 97);
    // Insert Frames is not the ruler's.
    Send(TimelineSource::ms_guid, TimelineSource::InsertFramesId, Event::EventCommand, &handled);
    EXPECT_FALSE(handled);

    MJUIElementMenu menu;
    Ruler().FillContextMenu(menu);
    // The frame commands, a separator (-1), then Add Sound Track: the only
    // way to a timeline's first sound track, whose button shows only once
    // there is one.
    std::vector<int> ids;
    for (int i = 0; i < menu.GetTotalItems(); ++i)
        ids.push_back(menu.GetItemType(i) == MJUIElementMenu::ItemSeparator
                          ? -1
                          : menu.GetElement(i)->GetId());
    EXPECT_EQ(ids, (std::vector<int>{61, 60, 72, 71, -1, 100}));
}

// Without a timeline nothing is hit, the mouse selects nothing and the
// commands are disabled.
TEST_F(ZANTimelineViewFrameWndTest, NoTimeline)
{
    Show();
    m_view->Detach(m_timeline);
    EXPECT_EQ(Ruler().HitTestFrame(MJDrawPoint(25, 5), true), -1);
    Press(MJMouseButton::Left, 2);
    EXPECT_TRUE(m_timeline->GetFrameSelection().IsEmpty());
    EXPECT_EQ(Send(MJUIStandardElementSource::ms_guid, MJUIStandardCommand::EditDelete,
                   Event::EventUpdate),
              (std::vector<std::string>{"Enable 32 0", "Text 32 Delete Frame(s)"}));
    EXPECT_EQ(Send(TimelineSource::ms_guid, TimelineSource::FrameActionsId, Event::EventUpdate),
              (std::vector<std::string>{"Bold 61 1", "Enable 61 0"}));
    Ruler().Invalidate(false);
    Ruler().UpdateWindow();
}

// Of the labelled frames inside the selected range only the last is drawn,
// and after every other flag so that it lies on top; the ones held back
// still keep their tool tips.
TEST_F(ZANTimelineViewFrameWndTest, OnlyTheLastLabelOfTheSelectionIsDrawnOnTop)
{
    const struct
    {
        int frame;
        const char* text;
    } labels[] = {{4, "d"}, {10, "Introduction"}, {13, "Verse"}, {16, "Chorus"}, {17, "Coda"}};
    for (const auto& label : labels)
        m_timeline->GetFrame(label.frame)->SetLabel(label.text, nullptr);
    ZANTimelineViewFrameWnd& ruler = Show();
    ASSERT_EQ(m_view->GetFrameWidth(), 10);
    const MJAutoInterface2<ZANBasicOptions> options = ZANBasicOptions::Get();
    const std::uint32_t labelColour = Rgb(static_cast<MJColour>(
        options->GetTimelineColour(ZANBasicOptions::FrameLabelColour).GetColour()));
    const std::uint32_t background = Rgb(static_cast<MJColour>(
        options->GetTimelineColour(ZANBasicOptions::FrameLabelBackgroundColour).GetColour()));
    // A flag's pole stands in the middle column of its frame, in the label
    // colour; no other part of the ruler is painted in it.
    auto poleRows = [&](int frame)
    {
        ruler.Invalidate(false);
        ruler.UpdateWindow();
        const MJBitmap picture = MJWindowManager::CaptureWindow(ruler);
        int rows = 0;
        for (int y = 0; y < ruler.GetClientRect().Height(); ++y)
            rows += Rgb(picture.GetPixel(frame * 10 + 5, y)) == labelColour ? 1 : 0;
        return rows;
    };
    // The last row inside a flag, below its text: "Chorus" covers the pole
    // of "Coda" there only when it is drawn after it.
    MJBitmap scratch(1, 1);
    MJDC dc(scratch);
    dc.SelectFont(MJFont::DefaultGui());
    const int flagInside = 2 * ((dc.GetTextExtent("Chorus").cy + 1) / 2);

    for (const auto& label : labels)
        EXPECT_GT(poleRows(label.frame), 5) << label.text << " without a selection";
    EXPECT_EQ(Pixel(175, flagInside), labelColour) << "Coda's pole over Chorus' flag";
    const std::vector<ZANTimelineViewFrameWnd::Tool> tips = ruler.GetTools();

    m_timeline->GetFrameSelection().Select(10, 16);
    ruler.Refresh();
    EXPECT_EQ(poleRows(10), 0) << "held back and replaced";
    EXPECT_EQ(poleRows(13), 0) << "held back and replaced";
    EXPECT_GT(poleRows(16), 5) << "the last one in the range";
    EXPECT_GT(poleRows(4), 5) << "outside the range";
    EXPECT_EQ(Pixel(175, flagInside), background) << "Chorus' flag over Coda's pole";

    std::vector<std::string> texts, textsBefore;
    for (const auto& tool : ruler.GetTools())
        texts.push_back(tool.text);
    for (const auto& tool : tips)
        textsBefore.push_back(tool.text);
    EXPECT_EQ(texts, textsBefore);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Introduction"), texts.end());
}

// A double click sends Frame Actions to the manager's targets, after its
// first click selected the frame; with no timeline shown it sends nothing.
TEST_F(ZANTimelineViewFrameWndTest, DoubleClickSendsFrameActions)
{
    Show();
    RegisterTargets();
    auto doubleClick = [&](int frame)
    {
        MJInput::MouseMove(FramePoint(frame));
        MJInput::Click(MJMouseButton::Left, FramePoint(frame));
        MJInput::Click(MJMouseButton::Left, FramePoint(frame));
        MJGuiPump();
    };
    doubleClick(5);
    EXPECT_EQ(TimelineCommands(), (std::vector<int>{TimelineSource::FrameActionsId}));
    EXPECT_EQ(Selection(), (std::vector<int>{5, 5, 5}));

    // Two single clicks far apart in time are no double click.
    m_target.m_records.clear();
    Press(MJMouseButton::Left, 7);
    MJOSClock::AdvanceTestTime(MJInput::GetDoubleClickTime() + 1);
    Press(MJMouseButton::Left, 7);
    EXPECT_TRUE(TimelineCommands().empty());

    m_view->Detach(m_timeline);
    doubleClick(5);
    EXPECT_TRUE(TimelineCommands().empty());
}

// A right click opens the frame menu, inside the selection or outside it:
// the four frame commands with Frame Actions as the bold default, enabled
// only for a single frame. Escape closes it with nothing sent; choosing
// Frame Actions sends it to the manager's targets.
TEST_F(ZANTimelineViewFrameWndTest, RightClickTracksTheFrameMenu)
{
    Show();
    RegisterTargets();
    struct Case
    {
        const char* name;
        int frame;
        bool choose; // click Frame Actions instead of pressing Escape
        std::vector<int> selection;
        bool frameActionsEnabled;
        std::vector<int> commands;
    };
    const Case cases[] = {
        {"inside the range", 4, false, {3, 6, 3}, false, {}},
        {"outside the range", 9, true, {9, 9, 9}, true, {TimelineSource::FrameActionsId}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_timeline->GetFrameSelection().Select(3, 6);
        m_target.m_records.clear();
        // What the open menu shows, read while its own loop tracks it.
        struct Item
        {
            std::string label;
            bool bold, disabled;
        };
        std::vector<Item> shown;
        bool seen = false;
        MJMessageQueue::SetPreTranslateHook(
            [&](MJMessage& msg)
            {
                MJUIElementMenuPane* pane = nullptr;
                for (MJWnd* window : MJWindowManager::GetTopLevelWindows())
                    if (auto* open = dynamic_cast<MJUIElementMenuPane*>(window))
                        if (open->IsWindowVisible())
                            pane = open;
                if (pane != nullptr && !seen)
                {
                    seen = true;
                    for (int i = 0; i < pane->GetTotalItems(); ++i)
                    {
                        const auto& item = pane->GetItem(i);
                        shown.push_back(
                            {static_cast<const char*>(item.label), item.bold, item.disabled});
                    }
                }
                if (pane != nullptr && c.choose && msg.message == MJMsg::KeyDown &&
                    msg.param == MJVK::Escape)
                {
                    const MJDrawRect item = pane->GetItemRect(0);
                    MJInput::Click(MJMouseButton::Left, MJDrawPoint((item.left + item.right) / 2,
                                                                    (item.top + item.bottom) / 2));
                    return true;
                }
                return MJMessageQueue::PreTranslateMessage(msg);
            });
        Press(MJMouseButton::Right, c.frame);
        MJMessageQueue::SetPreTranslateHook({});

        ASSERT_TRUE(seen) << "the menu was tracked";
        ASSERT_EQ(shown.size(), 6u);
        EXPECT_EQ(shown[0].label, "Frame Actions...");
        EXPECT_EQ(shown[1].label, "Insert Frames...");
        EXPECT_EQ(shown[2].label, "Delete Frames");
        EXPECT_EQ(shown[3].label, "Frame Label...");
        // A separator, then Add Sound Track, always enabled.
        EXPECT_EQ(shown[5].label, "Add Sound Track");
        EXPECT_FALSE(shown[5].disabled);
        for (std::size_t i = 0; i < shown.size(); ++i)
            EXPECT_EQ(shown[i].bold, i == 0) << i;
        EXPECT_EQ(shown[0].disabled, !c.frameActionsEnabled);
        EXPECT_EQ(Selection(), c.selection);
        EXPECT_EQ(TimelineCommands(), c.commands);
        EXPECT_EQ(MJWindowManager::GetFocus(), &Ruler()) << "the focus came back";
    }
}
