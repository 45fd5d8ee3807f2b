#include "basic-objects/shape/ZANShapeFillDropDown.h"

#include "basic-objects/shape/ZANShapeFillDialogs.h"

#include "platform/draw/MJDC.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJDialogService.h"
#include "platform/gui/MJPaintDC.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/MJWindowManager.h"
#include "platform/os/MJOSFile.h"
#include "platform/os/MJOSPath.h"
#include "tools/testing/OndrelTestFolder.h"
#include "ui/testing/MJUITestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace
{

using Popup = ZANShapeFillDropDownPopup;

// Gives a rectangle as left, top, right, bottom, so a failed compare shows readable text.
std::string RectText(const MJDrawRect& r)
{
    char text[64];
    std::snprintf(text, sizeof text, "(%d,%d,%d,%d)", r.left, r.top, r.right, r.bottom);
    return text;
}

// A one-pixel 24-bit BMP file.
void WritePixelFile(const std::string& path)
{
    // The file has to be a valid picture, since presets are made from what the scan accepts.
    const unsigned char header[54] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0,
                                      1,   0,   0,  0, 1, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0,  0, 4, 0,
                                      0,   0,   0,  0, 0, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0};
    // Three colour bytes and one of padding, because BMP rows are filled up to a multiple of four
    // bytes.
    const unsigned char pixel[4] = {0, 0, 255, 0};
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(header), sizeof header);
    file.write(reinterpret_cast<const char*>(pixel), sizeof pixel);
}

ZANShapeFillStyle Solid(std::uint32_t colour)
{
    ZANShapeFillStyle fill(false);
    fill.Set(ZANShapeFillStyle::KindSolid, &colour, nullptr, nullptr, nullptr, nullptr);
    return fill;
}

// A window standing in for a toolbar: its button at screen (110, 15) to
// (140, 40) drops the fill drop-down down, so the popup opens at (110, 40);
// and a blue window at (600, 100) for the picker to look at.
class ZANShapeFillDropDownTest : public MJUIGuiTest
{
protected:
    void SetUp() override
    {
        MJUIGuiTest::SetUp();
        // The target has to be registered before a choice is made, as selections are reported to
        // the manager's notification targets.
        Manager().AddNotificationTarget(&m_target, 0);
        m_target.m_answer = true;
        m_target.m_onNotification = [this](MJUIEventNotification& notification)
        {
            // Stores the fill as it is at the moment of the event, which also shows that the
            // drop-down takes the new fill before it tells anyone. Other event types are ignored.
            if (notification.GetType() == MJUIEventNotification::EventSelect)
                m_heard.push_back(m_dropDown.GetFillStyle());
        };
        m_dropDown.SetId(63);
        // This folder is never created, so the scan finds nothing and the popup has no bitmap
        // rows. The click positions in the later tests assume that.
        m_dropDown.SetContainer(&m_container);
        // No presets unless a test scans a folder of its own.
        m_dropDown.ScanBitmapPresets(m_folder.Join("none").c_str());
        ASSERT_TRUE(m_owner.CreateEx(0, ClassName, "owner", MJWS::Popup | MJWS::Visible,
                                     Rect(100, 10, 400, 50), nullptr));
        m_owner.m_handler = [this](MJMessage& msg, std::intptr_t&)
        {
            // Returning true marks the message as handled; clicks elsewhere on the window get the
            // default treatment.
            if (msg.message == MJMsg::LButtonDown && Rect(110, 15, 140, 40).Contains(msg.cursor))
            {
                m_dropDown.DoDropDown(Rect(110, 15, 140, 40));
                return true;
            }
            return false;
        };
        ASSERT_TRUE(m_blue.CreateEx(0, ClassName, "", MJWS::Popup | MJWS::Visible,
                                    Rect(600, 100, 700, 200), nullptr));
        m_blue.m_handler = [this](MJMessage& msg, std::intptr_t&)
        {
            if (msg.message != MJMsg::Paint)
                return false;
            // The window paints itself one plain blue, so the picker finds the same colour
            // wherever it points inside.
            MJPaintDC dc(m_blue);
            dc.FillSolidRect(m_blue.GetClientRect(), MJRGB(0, 0, 200));
            return true;
        };
        m_owner.SetFocus();
        Pump();
    }
    // The container is taken away and the target removed before the base tears down, since both
    // are members of this fixture.
    void TearDown() override
    {
        m_dropDown.SetContainer(nullptr);
        Manager().RemoveNotificationTarget(&m_target);
        MJUIGuiTest::TearDown();
    }

    // Turns a position inside the popup into a screen position. The popup opens at (110, 40), the
    // button's bottom left corner, and its client area begins one dialog frame further in.
    static MJDrawPoint At(int x, int y)
    {
        const int frame = MJGetSystemMetric(MJSysMetric::CxDlgFrame);
        return {110 + frame + x, 40 + frame + y};
    }
    static void ClickButton() { MJInput::Click(MJMouseButton::Left, {120, 25}); }

    OndrelTestFolder m_folder;
    MJUIRecordingTarget m_target;
    MJUIRecordingContainer m_container;
    ZANShapeFillDropDown m_dropDown;
    std::vector<ZANShapeFillStyle> m_heard;
    MJGuiTestWnd m_owner{"owner", nullptr};
    MJGuiTestWnd m_blue{"blue", nullptr};
};

TEST_F(ZANShapeFillDropDownTest, PopupLayoutWithTwentyOfTwentyFiveBitmapPresets)
{
    const std::string folder = m_folder.Join("Bitmap Presets");
    ASSERT_TRUE(MJOSFile::CreateFolder(folder));
    // The files are written from p24 down to p00, so finding p00 first proves that the scan sorts
    // by name and doesn't follow the order of creation.
    for (int i = 24; i >= 0; --i)
    {
        char name[16];
        std::snprintf(name, sizeof name, "p%02d.bmp", i);
        WritePixelFile(MJOSPath::Join(folder, name));
    }
    // This name sorts before the pictures, so it would be the first preset if the scan took in
    // files that aren't pictures.
    std::ofstream(MJOSPath::Join(folder, "a-notes.txt")) << "not a picture";
    m_dropDown.ScanBitmapPresets(folder.c_str());
    // The scan stops at 20 presets, although 25 pictures are there.
    ASSERT_EQ(m_dropDown.GetBitmapPresets().size(), 20u);
    EXPECT_EQ(std::string(static_cast<const char*>(
                  m_dropDown.GetBitmapPresets()[0]->m_bitmap.GetFilename())),
              MJOSPath::Join(folder, "p00.bmp"));
    EXPECT_EQ(m_dropDown.GetBitmapPresets()[0]->m_style, 4099);

    // The well of the element's colour is chosen when the popup opens.
    m_dropDown.SetFillStyle(Solid(0xFF000000u | Popup::ms_palette[33]));
    m_dropDown.ShowPopup({100, 100});
    auto* popup = static_cast<Popup*>(m_dropDown.GetPopup());
    ASSERT_NE(popup, nullptr);
    // The last row ends at 461 and the right edge of the items is 143; a margin of 3 gives 146 x
    // 464.
    EXPECT_EQ(popup->GetPopupSize(), MJDrawSize(146, 464));
    std::vector<std::string> items;
    for (auto it = popup->ItemBegin(); it != popup->ItemEnd(); ++it)
    {
        const auto& item = static_cast<const Popup::FillItem&>(**it);
        items.push_back(std::string(static_cast<const char*>(item.text)) + " " +
                        RectText(item.rect) + " " + std::to_string(item.id));
    }
    // In order: None, the palette, two text rows, the gradients, one text row, the bitmaps, one
    // text row and Copy Selection, 154 items. It has to hold before the items are looked up by
    // index.
    ASSERT_EQ(items.size(), 1u + 123u + 2u + 5u + 1u + 20u + 1u + 1u);
    // Palette wells are 14 pixels square and preset wells 28, so ten of one or five of the other
    // fill the width of 140. Text rows are 20 high. The 123rd colour is column 2 of row 12: x = 3
    // + 2 * 14 = 31 and y = 27 + 12 * 14 = 195. Wells and None have id 0, the five text rows ids 1
    // to 5.
    const std::pair<int, const char*> expected[] = {
        {0, "None (3,3,143,23) 0"},
        {1, " (3,27,17,41) 0"},      // the palette, ten a row
        {10, " (129,27,143,41) 0"},  //
        {11, " (3,41,17,55) 0"},     //
        {123, " (31,195,45,209) 0"}, // the 123rd colour
        {124, "Solid Colour... (3,209,143,229) 1"},
        {125, "Colour Picker (3,229,143,249) 2"},
        {126, " (3,253,31,281) 0"},    // five gradients in one row
        {130, " (115,253,143,281) 0"}, //
        {131, "Gradient... (3,281,143,301) 3"},
        {132, " (3,305,31,333) 0"},    // bitmaps five a row
        {137, " (3,333,31,361) 0"},    //
        {151, " (115,389,143,417) 0"}, // the twentieth
        {152, "Bitmap... (3,417,143,437) 4"},
        {153, "Copy Selection (3,441,143,461) 5"},
    };
    for (const auto& [index, text] : expected)
        EXPECT_EQ(items[index], text) << index;
    // Each separator takes 4 pixels between the end of one group and the start of the next: None
    // ends at 23 and the palette starts at 27.
    EXPECT_EQ(popup->GetSeparators(), (std::vector<int>{23, 249, 301, 437}));
    ASSERT_NE(popup->GetSelectedItem(), nullptr);
    // Column 3 and row 3 of the palette: 3 + 3 * 14 = 45 and 27 + 3 * 14 = 69.
    EXPECT_EQ(RectText(popup->GetSelectedItem()->rect), "(45,69,59,83)");
    m_dropDown.HidePopup();
}

// Every text row acts when clicked, so each is drawn as the others are:
// "Gradient..." and "Bitmap..." as dark as "Solid Colour...", never greyed
// (greyed text has nothing darker than the grey text colour).
TEST_F(ZANShapeFillDropDownTest, EveryTextRowIsDrawnEnabled)
{
    m_dropDown.ShowPopup({100, 100});
    auto* popup = m_dropDown.GetPopup();
    ASSERT_NE(popup, nullptr);
    // Lets the popup paint before its picture is taken.
    Pump();
    const MJBitmap window = MJWindowManager::CaptureWindow(*popup);
    // The captured picture includes the window frame, while item positions count from the client
    // area. The difference between these two origins is added to each pixel position below.
    const MJDrawPoint origin = popup->ClientToScreen(MJDrawPoint(0, 0));
    const MJDrawRect placed = popup->GetWindowRect();
    // The sum of the three channels, from 0 for black to 765 for white.
    auto brightness = [](MJColour colour) {
        return static_cast<int>((colour & 0xFF) + ((colour >> 8) & 0xFF) + ((colour >> 16) & 0xFF));
    };
    // The darkest pixel of the 20 pixel text row at top.
    auto darkest = [&](int top)
    {
        // Starts at white, the brightest possible value, so the first darker pixel replaces it.
        int dark = 3 * 255;
        for (int y = top; y < top + 20; ++y)
            for (int x = 3; x < 143; ++x)
                dark = std::min(dark, brightness(window.GetPixel(origin.x - placed.left + x,
                                                                 origin.y - placed.top + y)));
        return dark;
    };
    const int grey = brightness(MJGetSysColour(MJSysColour::GrayText));
    const int enabled = darkest(209); // "Solid Colour..."
    // Makes sure that the reference row is itself darker than grey text; otherwise equal rows
    // would prove nothing.
    ASSERT_LT(enabled, grey);
    // With no bitmap presets, "Bitmap..." follows straight after the separator at 301, hence 305.
    for (const auto& [top, name] : {std::pair{281, "Gradient..."}, std::pair{305, "Bitmap..."}})
        EXPECT_EQ(darkest(top), enabled) << name;
    m_dropDown.HidePopup();
}

TEST_F(ZANShapeFillDropDownTest, ChoicesByMouse)
{
    // A gradient preset: the element takes it and the owner hears of it.
    ClickButton();
    // The middle of the third gradient well: two wells of 28 to the left and half a well further,
    // in the row that starts at 253.
    MJInput::Click(MJMouseButton::Left, At(3 + 28 * 2 + 14, 253 + 14));
    Pump();
    ASSERT_EQ(m_heard.size(), 1u);
    EXPECT_EQ(m_heard[0], Popup::GradientPresets()[2]);
    EXPECT_EQ(m_dropDown.GetFillStyle(), Popup::GradientPresets()[2]);

    // The picker previews on the button; Escape brings the fill back and
    // nobody hears of it.
    const ZANShapeFillStyle red = Solid(0xFF0000FFu);
    m_dropDown.SetFillStyle(red);
    // Counted after red has been set, so the entries added later come from the picker alone.
    const int appearances = static_cast<int>(m_container.m_log.size());
    ClickButton();
    // The y of 239 is the middle of the "Colour Picker" row, 229 to 249. The mouse then goes to
    // the centre of the blue window, which makes the picker preview that colour.
    MJInput::Click(MJMouseButton::Left, At(70, 239));
    MJInput::MouseMove({650, 150});
    MJInput::KeyPress(MJVK::Escape);
    Pump();
    // Still the one event from the gradient choice: neither the preview nor the cancel was
    // reported.
    EXPECT_EQ(m_heard.size(), 1u);
    EXPECT_EQ(m_dropDown.GetFillStyle(), red);
    EXPECT_GE(static_cast<int>(m_container.m_log.size()), appearances + 2) << "previewed";

    // Copy Selection (no bitmap presets here) is raised only while the
    // choice is reported.
    bool copying = false;
    // The flag is read inside the notification, because it is already down again when the click
    // has been dealt with. This handler replaces the recording one, so m_heard no longer grows.
    m_target.m_onNotification = [&](MJUIEventNotification& n)
    {
        if (n.GetType() == MJUIEventNotification::EventSelect)
            copying = m_dropDown.GetCopySelection();
    };
    ClickButton();
    // Without bitmap wells the last row runs from 329 to 349, so 339 is its middle.
    MJInput::Click(MJMouseButton::Left, At(70, 339));
    Pump();
    EXPECT_TRUE(copying);
    EXPECT_FALSE(m_dropDown.GetCopySelection());

    // "Gradient..." runs the gradient dialog on the current fill: Cancel
    // changes nothing and tells nobody, OK takes the dialog's fill.
    bool heard = false;
    m_target.m_onNotification = [&](MJUIEventNotification& n)
    { heard |= n.GetType() == MJUIEventNotification::EventSelect; };
    int answer = MJID::Cancel;
    const ZANShapeFillDialog* ran = nullptr;
    // The runner takes the place of showing the dialog and returns the answer as if a button had
    // been pressed. It captures by reference, so changing answer later changes what the same
    // runner returns.
    Popup::SetDialogRunner(
        [&](ZANShapeFillDialog& dialog)
        {
            // Kept just to show that the runner was called; the dialog may be gone by the time it
            // is checked, so it is compared with null and not used.
            ran = &dialog;
            EXPECT_NE(dynamic_cast<ZANShapeFillGraduatedDialog*>(&dialog), nullptr);
            return answer;
        });
    ClickButton();
    MJInput::Click(MJMouseButton::Left, At(70, 291));
    Pump();
    EXPECT_NE(ran, nullptr);
    EXPECT_FALSE(heard);
    EXPECT_EQ(m_dropDown.GetFillStyle(), red);

    // The same click with OK. The runner changes nothing in the dialog, so the fill taken is the
    // dialog's starting fill for red, a gradient.
    answer = MJID::OK;
    ClickButton();
    MJInput::Click(MJMouseButton::Left, At(70, 291));
    Pump();
    EXPECT_TRUE(heard);
    EXPECT_EQ(m_dropDown.GetFillStyle(), ZANShapeFillGraduatedDialog::StartFill(red));
    EXPECT_EQ(m_dropDown.GetFillStyle().GetKind(), ZANShapeFillStyle::KindGradient);

    // "Bitmap..." runs the bitmap dialog.
    heard = false;
    answer = MJID::Cancel;
    Popup::SetDialogRunner(
        [&](ZANShapeFillDialog& dialog)
        {
            EXPECT_NE(dynamic_cast<ZANShapeFillBitmapDialog*>(&dialog), nullptr);
            return answer;
        });
    ClickButton();
    // The middle of the "Bitmap..." row, which starts at 305 when there are no presets.
    MJInput::Click(MJMouseButton::Left, At(70, 315));
    Pump();
    EXPECT_FALSE(heard);
    // The runner is shared by all popups and refers to local variables of this test, so it must be
    // removed before they go out of scope.
    Popup::SetDialogRunner(nullptr);
}

} // namespace
