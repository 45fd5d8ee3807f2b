#include "controls/MJZoomComboBox.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/controls/MJControlMessages.h"
#include "platform/controls/MJEdit.h"
#include "platform/gui/MJGuiStyles.h"
#include "platform/gui/MJMessageBeep.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/testing/MJGuiTestSupport.h"
#include "tools/testing/MJExpectContractFailure.h"

namespace
{
using Lines = std::vector<std::string>;
constexpr unsigned ZoomId = 10;

// A parent that does what the stage view does: it reads the zoom whenever the
// field tells it something, and writes it down beside the notification.
class ViewWnd : public MJNotificationLogWnd
{
public:
    ViewWnd() : MJNotificationLogWnd(MJControlNotificationName) {}
    std::intptr_t WindowProc(MJMessage& msg) override
    {
        std::intptr_t result = MJNotificationLogWnd::WindowProc(msg);
        if (msg.message == MJMsg::Command && MJCommandId(msg.param) == ZoomId && m_zoom &&
            !m_log.empty())
            m_log.back() += " " + std::to_string(m_zoom->GetZoom());
        return result;
    }
    MJZoomComboBox* m_zoom = nullptr;
};

class MJZoomComboBoxTest : public MJGuiTest
{
protected:
    void SetUp() override
    {
        MJGuiTest::SetUp();
        ASSERT_TRUE(m_view.CreateEx(0, ClassName, "View", MJWS::Popup | MJWS::Visible,
                                    Rect(100, 100, 400, 400), nullptr));
        ASSERT_TRUE(m_zoom.Create(Rect(0, 250, 60, 500), &m_view, ZoomId));
        ASSERT_TRUE(m_other.Create(MJWS::Visible, Rect(100, 10, 200, 30), &m_view, 11));
        m_view.m_zoom = &m_zoom;
        m_view.Take();
    }
    void TypeInField(const std::string& text)
    {
        MJClickAt(*m_zoom.GetEdit(), {3, 3});
        m_zoom.GetEdit()->SetSel(0, -1);
        MJInput::TypeText(text);
        Pump();
        m_view.Take();
    }
    // Only the notifications the stage view acts on.
    Lines Heard()
    {
        Lines heard;
        for (const std::string& line : m_view.Take())
            if (line.find("SELCHANGE") != std::string::npos ||
                line.find("KILLFOCUS") != std::string::npos)
                heard.push_back(line);
        return heard;
    }

    ViewWnd m_view;
    MJZoomComboBox m_zoom;
    MJEdit m_other;
};
} // namespace

TEST_F(MJZoomComboBoxTest, ZoomTextsBothWays)
{
    struct Format
    {
        int zoom;
        const char* text;
    } formats[] = {{10000, "100%"}, {1250, "12.5%"}, {1234, "12.34%"}, {100000, "1000%"},
                   {1000, "10%"},   {7550, "75.5%"}, {1001, "10.01%"}};
    for (const Format& f : formats)
    {
        EXPECT_STREQ(MJZoomComboBox::FormatZoom(f.zoom), f.text) << f.zoom;
        int back = 0;
        EXPECT_TRUE(MJZoomComboBox::ParseZoom(static_cast<const char*>(f.text), back)) << f.text;
        EXPECT_EQ(back, f.zoom) << f.text;
    }

    struct Read
    {
        const char* text;
        int zoom; // 0: refused
    } reads[] = {
        {"150", 15000}, {"150%", 15000},  {" 150 % ", 15000}, {"12.5", 1250},  {"12.34%", 1234},
        {"10", 1000},   {"1000", 100000}, {"0150", 15000},    {"9.99", 0},     {"1000.01", 0},
        {"5%", 0},      {"2000", 0},      {"12.345", 0},      {"12.", 0},      {".5", 0},
        {"-50", 0},     {"+50", 0},       {"abc", 0},         {"", 0},         {"%", 0},
        {"150%%", 0},   {"%150", 0},      {"1e3", 0},         {"99999999", 0}, {"15 0", 0},
    };
    for (const Read& r : reads)
    {
        int zoom = 0;
        EXPECT_EQ(MJZoomComboBox::ParseZoom(r.text, zoom), r.zoom != 0) << '"' << r.text << '"';
        EXPECT_EQ(zoom, r.zoom) << r.text;
    }
}

TEST_F(MJZoomComboBoxTest, ATypedZoomIsTakenOnReturnOrRefusedWithTheShownZoomBack)
{
    struct Case
    {
        const char* typed;
        int zoom;
        const char* shown;
        bool beep;
        Lines heard; // what the view heard on Return
    } cases[] = {
        {"150", 15000, "150%", false, {"Command 10 CBN_SELCHANGE 15000"}},
        {"37.5 %", 3750, "37.5%", false, {"Command 10 CBN_SELCHANGE 3750"}},
        {"5", 3750, "37.5%", true, {}},    // below 10%
        {"1500", 3750, "37.5%", true, {}}, // above 1000%
        {"fit", 3750, "37.5%", true, {}},
        {"1000%", 100000, "1000%", false, {"Command 10 CBN_SELCHANGE 100000"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        TypeInField(c.typed);
        const unsigned beeps = MJGetMessageBeepCount();
        MJPressKey(MJVK::Return);
        EXPECT_EQ(m_zoom.GetZoom(), c.zoom);
        EXPECT_EQ(m_zoom.GetWindowText(), c.shown);
        EXPECT_EQ(MJGetMessageBeepCount() - beeps, c.beep ? 1u : 0u);
        EXPECT_EQ(Heard(), c.heard);
    }

    // Escape brings the shown zoom back without a word to the view.
    TypeInField("250");
    MJPressKey(MJVK::Escape);
    EXPECT_EQ(m_zoom.GetWindowText(), "1000%");
    EXPECT_EQ(m_zoom.GetZoom(), 100000);
    EXPECT_EQ(Heard(), Lines{});
}

TEST_F(MJZoomComboBoxTest, LeavingTheFieldTakesTheTypedZoomBeforeTheViewReadsIt)
{
    TypeInField("75.25%");
    MJClickAt(m_other, {3, 3});
    EXPECT_EQ(Heard(), Lines{"Command 10 CBN_KILLFOCUS 7525"});
    EXPECT_EQ(m_zoom.GetWindowText(), "75.25%");

    const unsigned beeps = MJGetMessageBeepCount();
    TypeInField("zoom");
    MJClickAt(m_other, {3, 3});
    EXPECT_EQ(Heard(), Lines{"Command 10 CBN_KILLFOCUS 7525"});
    EXPECT_EQ(m_zoom.GetWindowText(), "75.25%");
    EXPECT_EQ(MJGetMessageBeepCount() - beeps, 1u);

    // A view closed while the user's text is in the field: the focus leaves
    // with it and the zoom is taken, after the dropped list has gone.
    TypeInField("300");
    m_view.DestroyWindow();
    EXPECT_EQ(m_zoom.GetZoom(), 30000);
}

TEST_F(MJZoomComboBoxTest, PickingAStepAndSettingAZoom)
{
    // Each step of the list is a zoom within the range, in order.
    int previous = 0;
    for (int i = 0; i < m_zoom.GetCount(); ++i)
    {
        int zoom = 0;
        ASSERT_TRUE(MJZoomComboBox::ParseZoom(m_zoom.GetLBText(i), zoom)) << i;
        EXPECT_GT(zoom, previous);
        previous = zoom;
    }
    EXPECT_EQ(m_zoom.GetWindowText(), "100%");

    // Down from the field picks the next step; the view hears it with the new zoom.
    MJClickAt(*m_zoom.GetEdit(), {3, 3});
    m_view.Take();
    MJPressKey(MJVK::Down);
    EXPECT_EQ(Heard(), Lines{"Command 10 CBN_SELCHANGE 15000"});
    EXPECT_EQ(m_zoom.GetZoom(), 15000);

    // A zoom that is a step selects it; another shows as text.
    m_zoom.SetZoom(5000);
    EXPECT_EQ(m_zoom.GetLBText(m_zoom.GetCurSel()), "50%");
    m_zoom.SetZoom(12345);
    EXPECT_EQ(m_zoom.GetCurSel(), MJCB::Err);
    EXPECT_EQ(m_zoom.GetWindowText(), "123.45%");

    // The view limits its zoom before it shows it: another is misuse and changes nothing.
    {
        MJExpectContractFailure expected("outside");
        m_zoom.SetZoom(500);
    }
    EXPECT_EQ(m_zoom.GetZoom(), 12345);
    EXPECT_EQ(m_zoom.GetWindowText(), "123.45%");
}

// The stage's corner holds a field 45 pixels wide: every usual zoom shows
// whole there, in a font made to fit; a field wide enough keeps the font
// and the margins it was given.
TEST_F(MJZoomComboBoxTest, ANarrowFieldShowsTheUsualZoomsWhole)
{
    MJZoomComboBox narrow;
    ASSERT_TRUE(narrow.Create(Rect(0, 0, 10, 10), &m_view, ZoomId + 1));
    narrow.MoveWindow(Rect(100, 200, 145, 450));
    MJEdit& field = *narrow.GetEdit();
    ASSERT_NE(field.GetFont(), nullptr);
    EXPECT_EQ(field.SendMessage(MJEM::GetMargins), 0);
    const int room = field.GetClientRect().Width();
    for (int zoom : {1000, 2500, 5000, 7500, 10000, 15000, 20000, 40000, 80000})
    {
        narrow.SetZoom(zoom);
        const std::string shown = field.GetWindowText();
        EXPECT_EQ(field.SendMessage(MJEM::GetFirstVisibleLine), 0) << shown;
        EXPECT_LT(field.GetFont()->GetTextExtent(shown).cx, room) << shown;
    }
    // Readable still: not below 6 points (8 pixels high characters).
    EXPECT_GE(field.GetFont()->GetMetrics().height, 9);

    // Widened, it goes back to the combo box's font and the edit's margins.
    narrow.MoveWindow(Rect(100, 200, 200, 450));
    EXPECT_EQ(field.GetFont(), nullptr);
    EXPECT_EQ(field.SendMessage(MJEM::GetMargins), 2 | (2 << 16));
    EXPECT_EQ(m_zoom.GetEdit()->GetFont(), nullptr);
    EXPECT_EQ(m_zoom.GetEdit()->SendMessage(MJEM::GetMargins), 2 | (2 << 16));
}
