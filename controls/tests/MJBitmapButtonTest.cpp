/*
 * Checks a button that shows a picture, mostly by capturing the button and looking for the
 * picture's colours. The test picture is a red square in a magenta frame, so the red pixels give
 * its place and size, and any magenta left over would mean the frame was not treated as
 * transparent. The fixture makes one button on a panel that logs the messages it gets. The tests
 * cover the drawing in the raised, pushed and disabled states, loading from module resources, and
 * creation from a dialog template.
 */
#include "controls/MJBitmapButton.h"

#include <map>
#include <string>
#include <vector>

#include "platform/controls/tests/MJControlTestFixture.h"
#include "platform/draw/MJBitmap.h"
#include "platform/draw/MJDrawResources.h"
#include "platform/draw/MJImageList.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJDialog.h"
#include "platform/gui/MJInput.h"
#include "platform/os/MJOSModule.h"

namespace
{
using Lines = std::vector<std::string>;
constexpr MJColour Red = MJRGB(255, 0, 0);

// A red 6 x 6 square inside a magenta 8 x 8 picture: the frame is transparent.
MJBitmap FramedSquare()
{
    return MJBitmapFromRows({"mmmmmmmm", "mrrrrrrm", "mrrrrrrm", "mrrrrrrm", "mrrrrrrm", "mrrrrrrm",
                             "mrrrrrrm", "mmmmmmmm"},
                            {{'m', MJMaskColour}, {'r', Red}});
}

// The bounding box of the red pixels of a picture (empty when none).
MJDrawRect RedArea(const MJBitmap& picture)
{
    // The box starts inside out, left and top at the far side and right and bottom at 0, so the
    // first red pixel sets all four sides. Right and bottom are exclusive: a single red pixel at
    // (3, 4) gives (3, 4, 4, 5).
    MJDrawRect area(picture.GetWidth(), picture.GetHeight(), 0, 0);
    for (int y = 0; y < picture.GetHeight(); ++y)
        for (int x = 0; x < picture.GetWidth(); ++x)
            if (picture.GetPixel(x, y) == Red)
                area = MJDrawRect(std::min(area.left, x), std::min(area.top, y),
                                  std::max(area.right, x + 1), std::max(area.bottom, y + 1));
    // Without a red pixel right stays 0 and is not greater than left, so an empty rectangle is
    // returned instead of the inside-out one.
    return area.right > area.left ? area : MJDrawRect();
}

int CountOf(const MJBitmap& picture, MJColour colour)
{
    int count = 0;
    for (int y = 0; y < picture.GetHeight(); ++y)
        for (int x = 0; x < picture.GetWidth(); ++x)
            count += picture.GetPixel(x, y) == colour ? 1 : 0;
    return count;
}
} // namespace

class MJBitmapButtonTest : public MJControlTest
{
protected:
    void SetUp() override
    {
        MJControlTest::SetUp();
        ASSERT_TRUE(m_button.Create("[]", MJWS::Visible | MJWS::TabStop, Rect(10, 10, 34, 32),
                                    m_panel.get(), 1001));
        m_button.SetBitmap(FramedSquare());
    }
    void TearDown() override
    {
        m_button.DestroyWindow();
        MJControlTest::TearDown();
    }
    MJBitmap Picture() { return MJWindowManager::CaptureWindow(m_button); }

    MJBitmapButton m_button;
};

TEST_F(MJBitmapButtonTest, ThePictureSitsCentredOnTheFaceAndSinksWhilePushed)
{
    // The 24 x 22 button's face leaves the middle for the picture; its magenta frame shows the
    // face.
    MJBitmap up = Picture();
    const MJDrawRect square = RedArea(up);
    EXPECT_EQ(square.Width(), 6);
    EXPECT_EQ(square.Height(), 6);
    // left + 3 is the middle of the 6-pixel square, and 12 and 11 are the middle of the 24 x 22
    // button. One pixel either way is allowed for rounding.
    EXPECT_NEAR(square.left + 3, 12, 1);
    EXPECT_NEAR(square.top + 3, 11, 1);
    EXPECT_EQ(CountOf(up, MJMaskColour), 0);
    // The pixel diagonally outside the square's corner belongs to the magenta frame, so it must
    // show the button face.
    EXPECT_EQ(up.GetPixel(square.left - 1, square.top - 1), MJGetSysColour(MJSysColour::BtnFace));

    // Held down by the mouse: one pixel down and right; released over it: a click.
    Press(m_button, MJDrawPoint(12, 11));
    const MJDrawRect pushed = RedArea(Picture());
    EXPECT_EQ(pushed.left, square.left + 1);
    EXPECT_EQ(pushed.top, square.top + 1);
    Release(m_button, MJDrawPoint(12, 11));
    EXPECT_EQ(RedArea(Picture()), square);
    // BN_CLICKED, named by number: the log names codes of the "Button" class only.
    EXPECT_EQ(m_panel->Take(), (Lines{"Command 1001 #" + std::to_string(MJBN::Clicked)}));
}

TEST_F(MJBitmapButtonTest, DisabledItShowsTheShapeGreyedAndTakesNoClick)
{
    m_button.EnableWindow(false);
    MJBitmap grey = Picture();
    EXPECT_EQ(CountOf(grey, Red), 0);
    // The whole button is counted, edges included, so the 36 pixels of the square are a lower
    // bound and not an exact count.
    EXPECT_GE(CountOf(grey, MJGetSysColour(MJSysColour::BtnShadow)), 6 * 6);
    MJClickAt(m_button, MJDrawPoint(12, 11));
    EXPECT_TRUE(m_panel->Take().empty());
}

TEST_F(MJBitmapButtonTest, PicturesComeFromAModuleAndTheTextShowsWithoutOne)
{
    MJOSModule module("MJBitmapButtonTest");
    MJAddBitmapResource(module, 141, FramedSquare());
    // An empty bitmap takes away the picture that SetUp gave the button, which brings its text
    // back.
    m_button.SetBitmap(MJBitmap());
    EXPECT_EQ(RedArea(Picture()), MJDrawRect());
    // The text "[]" in ink instead.
    EXPECT_GT(CountOf(Picture(), MJGetSysColour(MJSysColour::BtnText)), 0);

    // No resource 999 was added, so loading fails and the button, which has no picture now, stays
    // without one.
    EXPECT_FALSE(m_button.SetBitmapFromResource(module, 999));
    EXPECT_TRUE(m_button.GetBitmap().IsEmpty());
    EXPECT_TRUE(m_button.SetBitmapFromResource(module, 141));
    EXPECT_EQ(RedArea(Picture()).Width(), 6);
    // A missing one keeps what is shown.
    EXPECT_FALSE(m_button.SetBitmapFromResource(module, 140));
    EXPECT_EQ(RedArea(Picture()).Width(), 6);
}

TEST_F(MJBitmapButtonTest, ADialogTemplateMakesOneByItsClassName)
{
    MJOSModule module("MJBitmapButtonDialog");
    MJDialogTemplate t;
    t.style = MJWS::Child | MJWS::Visible;
    t.exStyle = 0;
    t.clientSize = MJDrawSize(100, 40);
    MJDialogItem play;
    // The template names the control only by its class name, so the dialog has to find the
    // matching C++ class from that string.
    play.className = MJBitmapButton::ClassName;
    play.text = ">";
    play.id = 1000;
    play.style = MJWS::Child | MJWS::Visible | MJBS::OwnerDraw;
    play.rect = Rect(6, 7, 30, 29);
    t.items = {play};
    MJAddDialogTemplate(module, 1, t);
    MJWnd* dialog = MJDialog::CreateDialog(module, 1, m_panel.get(), {}, 0);
    ASSERT_NE(dialog, nullptr);
    // The cast succeeds only if the dialog made a real MJBitmapButton and not a plain window with
    // the same id.
    auto* button = dynamic_cast<MJBitmapButton*>(dialog->GetDlgItem(1000));
    ASSERT_NE(button, nullptr);
    button->SetBitmap(FramedSquare());
    EXPECT_EQ(RedArea(MJWindowManager::CaptureWindow(*button)).Width(), 6);
    dialog->DestroyWindow();
}
