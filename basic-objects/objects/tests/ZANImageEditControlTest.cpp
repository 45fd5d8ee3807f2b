// The image's property page through its real controls: what it shows, each
// applied change one "Change Image" step, the controls it enables, the
// tolerance slider applying at the end of a scroll, and the preview.

#include <gtest/gtest.h>
#include <png.h>

#include "basic-objects/objects/ZANImageEditControl.h"
#include "basic-objects/objects/ZANImageObject.h"
#include "basic-objects/objects/tests/ZANObjectPageTestSupport.h"
#include "controls/MJColourSelector.h"
#include "controls/MJImagePreviewControl2.h"
#include "controls/MJIntegerEditBox.h"
#include "platform/controls/MJButtonMessages.h"
#include "platform/controls/MJTrackBarMessages.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJDialogService.h"

namespace
{
using Page = ZANImageEditControl;
using Properties = ZANImageObjectProperties;

// Gives each test a scripted dialog service and a two-coloured picture on disk. A test builds an
// image with MakeImage, shows its page, works the real controls and then compares the object, the
// controls and the recorded steps.
class ZANImageEditControlTest : public ZANObjectPageTest
{
protected:
    void SetUp() override
    {
        ZANObjectPageTest::SetUp();
        // The service is handed the address of a member, so TearDown has to take it back before
        // the fixture is destroyed.
        MJDialogService::SetScript(&m_dialogs);
        // The left 20 columns have exactly the colour that MakeImage sets as transparent and the
        // right 20 are blue. One pixel from each half is enough to tell whether the colour key is
        // at work.
        m_picture = WritePicture("picture.png", 40, 20,
                                 [](int x, int)
                                 { return x < 20 ? MJRGB(250, 10, 128) : MJRGB(0, 0, 255); });
    }
    void TearDown() override
    {
        // The base class is torn down while the script is still installed; only then is the
        // service cut loose from m_dialogs.
        ZANObjectPageTest::TearDown();
        MJDialogService::SetScript(nullptr);
    }
    // An image of the picture in the project, 100 by 50 pixels, fitted and centred.
    MJAutoInterface2<ZANImageObject> MakeImage(unsigned mode = Properties::ModeFit | 0x50)
    {
        MJAutoInterface2<ZANImageObject> image(new ZANImageObject);
        image->SetObjectName("Image 1", nullptr);
        // Edits a copy of the current properties and sets it with no command, so building the
        // image leaves the list of steps empty for the test to count from.
        MJAutoPtr2<Properties> p(new Properties(image->GetProperties()));
        // The path is read at the time of the call, so a test can point m_picture at another file
        // first, as the alpha test does.
        p->GetImageResource().SetExternal(m_picture.c_str());
        p->SetImageMode(mode);
        // At 20 twips to the pixel, 2000 x 1000 twips is the 100 by 50 that the page's boxes show.
        p->SetImageSize(MJDrawSize(2000, 1000));
        // Set whatever the mode is. It takes effect only when the mode also asks for transparency,
        // so a plain MakeImage() shows the picture whole.
        p->SetTransparentColour(MJRGB(250, 10, 128));
        image->SetProperties(p, nullptr);
        MJAutoInterface2<ZANObject> object;
        object.Assign(image.Get());
        Place(object, 0, 0);
        return image;
    }
    bool Enabled(unsigned id) { return Control(id).IsWindowEnabled(); }
    bool Checked(unsigned id) { return Control(id).SendMessage(MJBM::GetCheck) == MJBST::Checked; }
    // The cast to a reference throws if the control is of another class, so a wrong id fails the
    // test instead of reading a stray value.
    int Value(unsigned id) { return dynamic_cast<MJIntegerEditBox&>(Control(id)).GetValue(); }
    // This cast is unchecked: it needs a page that has already been shown, and shown for an image.
    Page& ThePage() { return static_cast<Page&>(*m_page); }

    MJDialogScript m_dialogs;
    std::string m_picture;
};

TEST_F(ZANImageEditControlTest, ThePageShowsTheImageAndIsMadeOnceForTheView)
{
    // In the position bits 0x90 reads as "Bottom centre", where the 0x50 of MakeImage's default
    // reads as "Centre"; 0x100 ticks the transparent colour box.
    MJAutoInterface2<ZANImageObject> image = MakeImage(Properties::ModeFit | 0x90 | 0x100);
    ShowPage(*image);
    EXPECT_EQ(Control(Page::ms_file_name_id).GetWindowText(), m_picture);
    EXPECT_EQ(Value(Page::ms_width_id), 100);
    EXPECT_EQ(Value(Page::ms_height_id), 50);
    EXPECT_EQ(Control(Page::ms_sizing_id).GetWindowText(), "Stretched - maintaining aspect");
    EXPECT_EQ(Control(Page::ms_positioning_id).GetWindowText(), "Bottom centre");
    EXPECT_FALSE(Checked(Page::ms_original_size_id));
    EXPECT_TRUE(Checked(Page::ms_use_transparent_id));
    EXPECT_FALSE(Checked(Page::ms_auto_transparent_id));
    EXPECT_EQ(dynamic_cast<MJColourSelector&>(Control(Page::ms_colour_id)).GetColour(),
              MJRGB(250, 10, 128));
    EXPECT_EQ(Control(Page::ms_tolerance_id).SendMessage(MJTBM::GetRangeMax), 255);
    // Filling the controls from the object must not be taken for the user's edits.
    EXPECT_TRUE(Steps().empty());

    // The page of a second image is the same page, now editing that one.
    MJAutoInterface2<ZANImageObject> other = MakeImage();
    // The raw pointer is kept just to compare addresses: CreateEditControl gets the existing page
    // and must hand back the same one. The position text then shows that the controls were filled
    // anew from the second image.
    ZANObjectEditControl* before = m_page.Get();
    ASSERT_TRUE(other->CreateEditControl(m_page));
    EXPECT_EQ(m_page.Get(), before);
    EXPECT_EQ(ThePage().GetObjectA(), other.Get());
    EXPECT_EQ(Control(Page::ms_positioning_id).GetWindowText(), "Centre");
}

TEST_F(ZANImageEditControlTest, TypingAWidthAndLeavingTheBoxIsOneChangeImageStep)
{
    MJAutoInterface2<ZANImageObject> image = MakeImage();
    ShowPage(*image);
    // The box counts in pixels and the object in twips: 150 * 20 = 3000. The height stays at 1000.
    TypeInto(Page::ms_width_id, "150");
    EXPECT_EQ(image->GetProperties().GetImageSize(), MJDrawSize(3000, 1000));
    EXPECT_EQ(Steps(), std::vector<std::string>{"Change Image"});
    // The resource is exactly the absolute path the box shows.
    EXPECT_EQ(std::string(image->GetProperties().GetImageResource().GetFilename()), m_picture);

    // Leaving a box as it stands changes nothing.
    TypeInto(Page::ms_height_id, "50");
    EXPECT_EQ(Steps().size(), 1u);

    // Undo has to reach the open page as well as the object, so the box goes from 150 back to 100.
    UndoLast();
    EXPECT_EQ(image->GetProperties().GetImageSize(), MJDrawSize(2000, 1000));
    EXPECT_EQ(Value(Page::ms_width_id), 100);
}

TEST_F(ZANImageEditControlTest, StretchedDisablesThePositionAndOriginalSizeTheWholeGroup)
{
    MJAutoInterface2<ZANImageObject> image = MakeImage(Properties::ModeSizeNatural | 0x50);
    ShowPage(*image);
    EXPECT_TRUE(Enabled(Page::ms_positioning_id));
    // Down in the closed list: "Fixed" -> "Stretched".
    static_cast<MJDialogWnd*>(m_page->GetWnd())->GotoDlgCtrl(&Control(Page::ms_sizing_id));
    MJPressKey(MJVK::Down);
    // The mask drops bit 0x08 and everything above the low byte from the comparison. What remains
    // shows that the sizing changed while the position bits 0x50 were kept.
    EXPECT_EQ(image->GetProperties().GetImageMode() & 0xF7u, Properties::ModeStretch | 0x50u);
    // A stretched picture fills its box, which leaves nothing to position, but the size of the box
    // can still be set.
    EXPECT_FALSE(Enabled(Page::ms_positioning_id));
    EXPECT_FALSE(Enabled(Page::ms_positioning_label_id));
    EXPECT_TRUE(Enabled(Page::ms_width_id));
    EXPECT_EQ(Steps(), std::vector<std::string>{"Change Image"});

    ASSERT_TRUE(MJClickControl(*m_page->GetWnd(), Page::ms_original_size_id));
    EXPECT_TRUE(image->GetProperties().GetImageMode() & Properties::ModeOriginalSize);
    // At original size the box follows the picture, so sizing, width, height and position have no
    // say. The id is printed to tell which control failed.
    for (unsigned id : {Page::ms_sizing_id, Page::ms_width_id, Page::ms_height_id,
                        Page::ms_positioning_group_id, Page::ms_positioning_id})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_EQ(Steps().size(), 2u);
}

TEST_F(ZANImageEditControlTest, TheTransparencyChecksEnableTheirControls)
{
    MJAutoInterface2<ZANImageObject> image = MakeImage();
    ShowPage(*image);
    // The plain mode does not ask for transparency, so the controls that depend on it start out
    // disabled.
    EXPECT_FALSE(Enabled(Page::ms_auto_transparent_id));
    EXPECT_FALSE(Enabled(Page::ms_colour_id));
    EXPECT_FALSE(Enabled(Page::ms_tolerance_id));

    ASSERT_TRUE(MJClickControl(*m_page->GetWnd(), Page::ms_use_transparent_id));
    EXPECT_TRUE(image->GetProperties().GetImageMode() & Properties::ModeTransparent);
    EXPECT_TRUE(Enabled(Page::ms_auto_transparent_id));
    EXPECT_TRUE(Enabled(Page::ms_colour_id));
    EXPECT_TRUE(Enabled(Page::ms_tolerance_id));

    ASSERT_TRUE(MJClickControl(*m_page->GetWnd(), Page::ms_auto_transparent_id));
    EXPECT_TRUE(image->GetProperties().GetImageMode() & Properties::ModeAutoTransparent);
    // The automatic colour comes from the picture, so the well has nothing to choose. The
    // tolerance still applies to that colour and stays enabled.
    EXPECT_FALSE(Enabled(Page::ms_colour_id));
    EXPECT_TRUE(Enabled(Page::ms_tolerance_id));
    EXPECT_EQ(Steps(), (std::vector<std::string>{"Change Image", "Change Image"}));
}

// A picture whose file carries its own alpha: the colour key is ticked and
// every control of it disabled, the well showing the face colour; the
// object's own mode is left as it was.
TEST_F(ZANImageEditControlTest, APictureWithItsOwnAlphaTurnsTheColourKeyOff)
{
    // 2 x 2 RGBA: opaque red, half-clear green, clear blue, opaque white.
    const std::uint8_t rgba[] = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 255, 255, 255, 255};
    // libpng's simplified API wants the structure zeroed and its version set before use.
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = 2;
    png.height = 2;
    png.format = PNG_FORMAT_RGBA;
    m_picture = m_folder.Join("alpha.png");
    // The row stride of 0 tells libpng that the rows are packed, here 2 * 4 = 8 bytes each. It
    // returns zero on failure.
    ASSERT_TRUE(png_image_write_to_file(&png, m_picture.c_str(), 0, rgba, 0, nullptr));

    MJAutoInterface2<ZANImageObject> image = MakeImage();
    ShowPage(*image);
    EXPECT_TRUE(ThePage().HasBuiltInTransparency());
    // The tick stands for the file's own alpha, not for the object's mode, which is checked
    // further down to be without ModeTransparent.
    EXPECT_TRUE(Checked(Page::ms_use_transparent_id));
    for (unsigned id : {Page::ms_use_transparent_id, Page::ms_auto_transparent_id,
                        Page::ms_colour_id, Page::ms_tolerance_id})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_EQ(dynamic_cast<MJColourSelector&>(Control(Page::ms_colour_id)).GetColour(),
              MJGetSysColour(MJSysColour::BtnFace));
    EXPECT_FALSE(image->GetProperties().GetImageMode() & Properties::ModeTransparent);
    EXPECT_TRUE(Steps().empty());
}

TEST_F(ZANImageEditControlTest, TheSliderAppliesAtTheEndOfAScrollAndPreviewsWhileDragged)
{
    MJAutoInterface2<ZANImageObject> image = MakeImage(Properties::ModeFit | 0x50 | 0x100);
    ShowPage(*image);
    const MJBitmap& shown = ThePage().GetPreview()->GetImage();
    ASSERT_FALSE(shown.IsEmpty());
    const MJColour window = MJGetSysColour(MJSysColour::Window);
    // The exact colour is keyed out, the blue half stays.
    EXPECT_EQ(shown.GetPixel(5, 5), window);
    EXPECT_EQ(shown.GetPixel(30, 5), MJRGB(0, 0, 255));

    MJWnd& slider = Control(Page::ms_tolerance_id);
    MJDrawRect thumb;
    // The slider writes the rectangle through the pointer passed as the last argument, and
    // SendMessage does not return before it has done so.
    slider.SendMessage(MJTBM::GetThumbRect, 0, reinterpret_cast<std::intptr_t>(&thumb));
    const MJDrawPoint from{(thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2};
    const MJDrawRect client = slider.GetClientRect();
    // The last argument leaves the button down, so the drag is still going on during the next
    // checks. The right edge is exclusive, hence the 1 taken off to stay inside the slider.
    Drag(slider, from, MJDrawPoint{client.right - 1, from.y}, false);
    // Only the preview follows the thumb: at 255 every pixel is keyed out.
    EXPECT_TRUE(Steps().empty());
    // The object still has its old tolerance, while the preview already uses the thumb's.
    EXPECT_EQ(image->GetProperties().GetTransparentTolerance(), 0);
    EXPECT_EQ(ThePage().GetPreview()->GetImage().GetPixel(30, 5), window);
    // Released where the drag stopped, so that the release itself moves nothing. The mouse input
    // takes screen coordinates.
    MJInput::MouseUp(MJMouseButton::Left,
                     slider.ClientToScreen(MJDrawPoint{client.right - 1, from.y}));
    Pump();
    EXPECT_EQ(image->GetProperties().GetTransparentTolerance(), 255);
    EXPECT_EQ(Steps(), std::vector<std::string>{"Change Image"});

    // A key step applies at once, one step per key.
    MJPressKey(MJVK::Left);
    EXPECT_EQ(image->GetProperties().GetTransparentTolerance(), 254);
    EXPECT_EQ(Steps().size(), 2u);
}

TEST_F(ZANImageEditControlTest, BrowsingSetsTheFileAsOneStepAndAnUnreadableFileShowsNoPicture)
{
    MJAutoInterface2<ZANImageObject> image = MakeImage();
    ShowPage(*image);
    const std::string missing = m_folder.Join("missing.png");
    MJFileDialogAnswer answer;
    answer.ok = true;
    answer.paths = {missing};
    // The answer has to be waiting before the click, because the click is what opens the dialog.
    m_dialogs.AnswerFileDialog(answer);
    ASSERT_TRUE(MJClickControl(*m_page->GetWnd(), Page::ms_browse_id));
    Pump();
    EXPECT_EQ(Control(Page::ms_file_name_id).GetWindowText(), missing);
    // The path is taken over even though there is no such file; only the preview tells the
    // difference.
    EXPECT_EQ(std::string(image->GetProperties().GetImageResource().GetFilename()), missing);
    EXPECT_EQ(Steps(), std::vector<std::string>{"Change Image"});
    EXPECT_TRUE(ThePage().GetPreview()->GetImage().IsEmpty());

    // Cancelling the dialog changes nothing.
    m_dialogs.AnswerFileDialog(MJFileDialogAnswer());
    ASSERT_TRUE(MJClickControl(*m_page->GetWnd(), Page::ms_browse_id));
    Pump();
    EXPECT_EQ(Steps().size(), 1u);
}

} // namespace
