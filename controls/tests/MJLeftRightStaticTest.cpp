/*
 * Checks a label with one text at each edge by looking at what it paints. Each drawing test sets
 * the texts, captures the label's window and searches the picture for columns holding a given
 * colour, or compares two pictures column by column. The last test makes the label from a dialog
 * template instead and reads its texts back.
 */
#include "controls/MJLeftRightStatic.h"

#include <cstdlib>
#include <string>
#include <utility>

#include "platform/controls/tests/MJControlTestFixture.h"
#include "platform/draw/MJBitmap.h"
#include "platform/draw/MJFont.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJDialog.h"
#include "platform/os/MJOSModule.h"

namespace
{
// Text is smoothed: a pixel counts as the colour when every channel is within 96 of it.
bool Near(MJColour a, MJColour b)
{
    for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) -
                     static_cast<int>((b >> shift) & 0xFF)) > 96)
            return false;
    return true;
}

// The first and last columns with a pixel of about the colour (-1, -1 when none).
std::pair<int, int> InkColumns(const MJBitmap& picture, MJColour ink)
{
    int first = -1, last = -1;
    for (int x = 0; x < picture.GetWidth(); ++x)
        for (int y = 0; y < picture.GetHeight(); ++y)
            if (Near(picture.GetPixel(x, y), ink))
            {
                // Columns are visited left to right, so the first match is kept while the last is
                // overwritten by each later one.
                if (first < 0)
                    first = x;
                last = x;
                // One matching pixel settles the column.
                break;
            }
    return {first, last};
}

// Compares the columns from `from` up to but not including `to`, over the height of `a`; `b` must
// be at least as large.
bool SameColumns(const MJBitmap& a, const MJBitmap& b, int from, int to)
{
    for (int x = from; x < to; ++x)
        for (int y = 0; y < a.GetHeight(); ++y)
            if (a.GetPixel(x, y) != b.GetPixel(x, y))
                return false;
    return true;
}
} // namespace

class MJLeftRightStaticTest : public MJControlTest
{
protected:
    void SetUp() override
    {
        MJControlTest::SetUp();
        ASSERT_TRUE(
            m_label.Create("Frame:", MJWS::Visible, Rect(10, 10, 150, 28), m_panel.get(), 1003));
    }
    void TearDown() override
    {
        m_label.DestroyWindow();
        MJControlTest::TearDown();
    }
    MJBitmap Picture() { return MJWindowManager::CaptureWindow(m_label); }

    MJLeftRightStatic m_label;
    // Read when the fixture is constructed, which is before SetUp runs.
    const MJColour m_ink = MJGetSysColour(MJSysColour::BtnText);
};

TEST_F(MJLeftRightStaticTest, TheTextsSitAgainstTheirEdges)
{
    m_label.SetRightText("12 / 40");
    EXPECT_EQ(m_label.GetLeftText(), "Frame:");
    EXPECT_EQ(m_label.GetRightText(), "12 / 40");
    const auto [first, last] = InkColumns(Picture(), m_ink);
    EXPECT_LE(first, MJLeftRightStatic::Margin + 2);
    // The label is 150 - 10 = 140 wide, so the text's last possible column is 139 - Margin; the
    // limit allows two blank columns beside the final glyph.
    EXPECT_GE(last, 140 - MJLeftRightStatic::Margin - 3);
    // Between the two texts nothing is drawn.
    const MJFont font = MJFont::DefaultGui();
    const int leftEnd = MJLeftRightStatic::Margin + font.GetTextExtent("Frame:").cx;
    const int rightStart = 140 - MJLeftRightStatic::Margin - font.GetTextExtent("12 / 40").cx;
    // Without a real gap the loop below would run zero times and pass without checking a pixel.
    ASSERT_LT(leftEnd + 2, rightStart - 2);
    MJBitmap shown = Picture();
    for (int x = leftEnd + 2; x < rightStart - 2; ++x)
        for (int y = 0; y < 18; ++y)
            EXPECT_EQ(shown.GetPixel(x, y), MJGetSysColour(MJSysColour::BtnFace)) << x << "," << y;
}

TEST_F(MJLeftRightStaticTest, ALongNameGivesWayToTheValue)
{
    m_label.SetText("", "0:01.50");
    // The reference picture: the same value with no left text to disturb it.
    const MJBitmap valueAlone = Picture();
    const int valueWidth = MJFont::DefaultGui().GetTextExtent("0:01.50").cx;
    const int valueLeft = 140 - MJLeftRightStatic::Margin - valueWidth;
    // A name of any length: the value is drawn exactly as it is alone.
    m_label.SetLeftText("Time since the start of the movie " + std::string(500, 'x'));
    const MJBitmap both = Picture();
    // Starts two columns before the value, so a name running right up to it would show as a
    // difference.
    EXPECT_TRUE(SameColumns(valueAlone, both, valueLeft - 2, 140));
    EXPECT_NE(InkColumns(both, m_ink).first, -1);
    // A value wider than the label is cut, not drawn past the left edge.
    m_label.SetText("", std::string(300, '8'));
    const auto [first, last] = InkColumns(Picture(), m_ink);
    EXPECT_GE(first, MJLeftRightStatic::Margin);
    EXPECT_LT(last, 140 - MJLeftRightStatic::Margin);
}

TEST_F(MJLeftRightStaticTest, DisabledTheTextsAreEmbossed)
{
    m_label.SetRightText("1 / 1");
    m_label.EnableWindow(false);
    // Both checks can hold only while the shadow colour differs from the text colour by more than
    // 96 in some channel; otherwise the embossed pixels would count as ink.
    EXPECT_EQ(InkColumns(Picture(), m_ink).first, -1);
    EXPECT_NE(InkColumns(Picture(), MJGetSysColour(MJSysColour::BtnShadow)).first, -1);
}

TEST_F(MJLeftRightStaticTest, ADialogTemplatesTextIsTheLeftText)
{
    MJOSModule module("MJLeftRightStaticDialog");
    MJDialogTemplate t;
    t.style = MJWS::Child | MJWS::Visible;
    t.exStyle = 0;
    t.clientSize = MJDrawSize(200, 40);
    MJDialogItem frames;
    // The dialog finds the control by this class name, and the cast further down proves that the
    // window it made is backed by the label's own type.
    frames.className = MJLeftRightStatic::ClassName;
    frames.text = "Frames";
    frames.id = 1003;
    frames.style = MJWS::Child | MJWS::Visible;
    frames.exStyle = MJWSEx::StaticEdge;
    frames.rect = Rect(6, 8, 150, 26);
    t.items = {frames};
    MJAddDialogTemplate(module, 1, t);
    MJWnd* dialog = MJDialog::CreateDialog(module, 1, m_panel.get(), {}, 0);
    ASSERT_NE(dialog, nullptr);
    auto* label = dynamic_cast<MJLeftRightStatic*>(dialog->GetDlgItem(1003));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetLeftText(), "Frames");
    EXPECT_EQ(label->GetRightText(), "");
    dialog->DestroyWindow();
}
