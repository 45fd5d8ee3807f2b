/*
 * Drives the gradient and bitmap fill dialogs and their grid of custom wells without a user:
 * controls are set from code, the fill is rebuilt from them, and the result is compared. A dialog
 * first turns the fill it is given into a suitable starting fill, then its controls and the fill
 * are kept in step. Custom fills travel from the shape options into the wells and back when the
 * window is destroyed, so the options have to be registered and initialised before a dialog is
 * created. The last test draws wells into a bitmap to check when their pictures are made anew.
 */
#include "basic-objects/shape/ZANShapeFillDialogs.h"

// The test support reads the object type whole.
#include "editor-core/model/ZANObject.h"

#include "basic-objects/objects/tests/ZANBasicObjectsTestSupport.h"
#include "basic-objects/shape/ZANShapeOptions.h"
#include "controls/MJColourGradient.h"
#include "editor-core/host/ZANComponentManager.h"
#include "editor-core/host/ZANOptionsManager.h"
#include "platform/controls/MJButtonMessages.h"
#include "platform/draw/MJDC.h"
#include "platform/gui/MJDialogService.h"

#include <gtest/gtest.h>

namespace
{
// Set takes a pointer per part of the fill, and null marks a part that isn't supplied. A solid
// fill needs the colour alone.
ZANShapeFillStyle Solid(std::uint32_t colour)
{
    ZANShapeFillStyle fill(false);
    fill.Set(ZANShapeFillStyle::KindSolid, &colour, nullptr, nullptr, nullptr, nullptr);
    return fill;
}

// Supplies an identity transformation with the picture. The path need not exist, because the tests
// compare fills and file names, not pixels.
ZANShapeFillStyle BitmapFill(const char* path)
{
    MJResourceIdentifier bitmap;
    bitmap.SetExternal(path);
    ZANTransformation identity;
    identity.SetIdentity();
    ZANShapeFillStyle fill(false);
    fill.Set(ZANShapeFillStyle::KindBitmap, nullptr, nullptr, &bitmap, &identity, nullptr);
    return fill;
}

// Shares one dialog script and one options object per test. Custom fills are stored in those
// options, so a test that adds them sees them again in its next dialog.
class ZANShapeFillDialogsTest : public ZANBasicObjectsTest
{
protected:
    void SetUp() override
    {
        ZANBasicObjectsTest::SetUp();
        // The options type is registered before the options manager initialises, and Options() is
        // used only after both.
        ZANShapeOptions::RegisterObjectType(m_app->GetComponentManager());
        m_app->GetOptionsManager().Initialise();
        MJDialogService::SetScript(&m_script);
    }
    void TearDown() override
    {
        // Detached before m_script goes out of existence with the fixture.
        MJDialogService::SetScript(nullptr);
        ZANBasicObjectsTest::TearDown();
    }
    static ZANShapeOptions& Options() { return *ZANShapeOptions::GetShapeOptions(); }

    MJDialogScript m_script;
};

// What each dialog starts with, and the angle control's value for a linear
// gradient's parameter and back.
TEST_F(ZANShapeFillDialogsTest, StartingFills)
{
    using Graduated = ZANShapeFillGraduatedDialog;
    // Red (0xAABBGGRR) to its inverse, cyan.
    const ZANShapeFillStyle red = Graduated::StartFill(Solid(0xFF0000FFu));
    // The kind and the whole style word are both compared: equality with the bare kind means that
    // no radial flag is set, so the gradient starts out linear.
    EXPECT_EQ(red.GetKind(), ZANShapeFillStyle::KindGradient);
    EXPECT_EQ(red.m_style, ZANShapeFillStyle::KindGradient);
    ASSERT_EQ(red.m_gradient.GetCount(), 2);
    EXPECT_EQ(red.m_gradient.GetColour(0), 0xFF0000FFu);
    // The three colour channels are inverted and the alpha is kept: red FF, green 00, blue 00
    // becomes 00, FF, FF, which reads 0xFFFFFF00 in this channel order.
    EXPECT_EQ(red.m_gradient.GetColour(1), 0xFFFFFF00u);
    EXPECT_EQ(red.m_parameter, 0);
    // The angle control is a quarter turn ahead of the stored parameter: 0 shows as 90 and 270
    // shows as 0.
    EXPECT_EQ(Graduated::AngleFromParameter(red.m_parameter), 90);

    ZANShapeFillStyle none(false);
    none.Set(ZANShapeFillStyle::KindNone, nullptr, nullptr, nullptr, nullptr, nullptr);
    // Neither of these has a solid colour to start from, so the gradient runs from blue,
    // 0xFFFF0000, to red, 0xFF0000FF.
    for (const ZANShapeFillStyle& other : {none, BitmapFill("a.png")})
    {
        const ZANShapeFillStyle blueToRed = Graduated::StartFill(other);
        ASSERT_EQ(blueToRed.m_gradient.GetCount(), 2);
        EXPECT_EQ(blueToRed.m_gradient.GetColour(0), 0xFFFF0000u);
        EXPECT_EQ(blueToRed.m_gradient.GetColour(1), 0xFF0000FFu);
    }
    // A fill that is already a gradient is taken unchanged, so reopening the dialog on its own
    // result loses nothing.
    EXPECT_EQ(Graduated::StartFill(red), red);

    EXPECT_EQ(Graduated::AngleFromParameter(270), 0);
    EXPECT_EQ(Graduated::ParameterFromAngle(0), 270);
    // Goes through 24 angles in steps of 15 degrees, including those where the quarter turn wraps
    // past 360.
    for (int angle = 0; angle < 360; angle += 15)
        EXPECT_EQ(Graduated::AngleFromParameter(Graduated::ParameterFromAngle(angle)), angle);

    const ZANShapeFillStyle picture = BitmapFill("a.png");
    EXPECT_EQ(ZANShapeFillBitmapDialog::StartFill(picture), picture);
    EXPECT_EQ(ZANShapeFillBitmapDialog::StartFill(Solid(0xFF00FF00u)),
              ZANShapeFillDialog::DefaultFill());
}

// The controls make the fill: a radial gradient stores parameter 0, a linear
// one the angle turned back; an emptied file name gives the white default.
TEST_F(ZANShapeFillDialogsTest, TheControlsMakeTheFill)
{
    ZANShapeFillGraduatedDialog gradient(Solid(0xFF0000FFu));
    ASSERT_TRUE(gradient.Create());
    EXPECT_EQ(gradient.GetAngleControl().GetAngle(), 90);
    EXPECT_EQ(gradient.GetFillStyle().m_parameter, 0);
    EXPECT_EQ(gradient.GetPreview().GetFillStyle(), gradient.GetFillStyle());
    // Setting the control from code is not relied on to update the fill, so the rebuild is asked
    // for explicitly. Angle 0 is then stored as 270.
    gradient.GetAngleControl().SetAngle(0);
    gradient.FillFromControls();
    EXPECT_EQ(gradient.GetFillStyle().m_parameter, 270);
    // Unlike the angle above, choosing a shape rebuilds the fill by itself: the style and
    // parameter are checked without a further call. The angle of 0 would give 270, but a radial
    // gradient stores 0 and its angle control is disabled.
    gradient.ChooseShape(1);
    EXPECT_EQ(gradient.GetShapeValue(), 1);
    EXPECT_EQ(gradient.GetFillStyle().m_style,
              ZANShapeFillStyle::KindGradient | ZANShapeFillStyle::GradientRadial);
    EXPECT_EQ(gradient.GetFillStyle().m_parameter, 0);
    EXPECT_FALSE(gradient.GetAngleControl().IsWindowEnabled());
    // Back to linear, which has a direction again, so the angle control has to be usable.
    gradient.ChooseShape(0);
    EXPECT_TRUE(gradient.GetAngleControl().IsWindowEnabled());
    gradient.DestroyWindow();

    ZANShapeFillBitmapDialog bitmap(BitmapFill("/pictures/a.png"));
    ASSERT_TRUE(bitmap.Create());
    EXPECT_STREQ(static_cast<const char*>(bitmap.GetFileEdit().GetFilename()), "/pictures/a.png");
    EXPECT_EQ(bitmap.GetFillStyle().GetKind(), ZANShapeFillStyle::KindBitmap);
    bitmap.GetFileEdit().SetFilename(MJString(""));
    bitmap.FillFromControls();
    EXPECT_EQ(bitmap.GetFillStyle(), ZANShapeFillDialog::DefaultFill());
    bitmap.GetFileEdit().SetFilename(MJString("/pictures/b.png"));
    // Both boxes are set explicitly, so the expected style doesn't depend on how the dialog ticked
    // them when it opened. Tiled must then be the one flag beside the bitmap kind.
    bitmap.GetDlgItem(ZANShapeFillBitmapDialog::IdTile)
        ->SendMessage(MJBM::SetCheck, MJBST::Checked);
    bitmap.GetDlgItem(ZANShapeFillBitmapDialog::IdStretch)
        ->SendMessage(MJBM::SetCheck, MJBST::Unchecked);
    bitmap.FillFromControls();
    EXPECT_EQ(bitmap.GetFillStyle().m_style,
              ZANShapeFillStyle::KindBitmap | ZANShapeFillStyle::BitmapTiled);
    EXPECT_STREQ(static_cast<const char*>(bitmap.GetFillStyle().m_bitmap.GetFilename()),
                 "/pictures/b.png");
}

// Custom fills come from the options, go back there when the window goes
// (a cancelled dialog too), and "Add Custom" needs a free slot.
TEST_F(ZANShapeFillDialogsTest, CustomFillsAreKept)
{
    {
        ZANShapeFillGraduatedDialog dialog(Solid(0xFF0000FFu));
        ASSERT_TRUE(dialog.Create());
        // With untouched options, the first well holds the default fill and counts as free.
        EXPECT_EQ(*dialog.GetCustomFills().GetWellFill(0), ZANShapeFillDialog::DefaultFill());
        // With no well selected, the current fill goes into the first free slot, here well 0.
        ASSERT_TRUE(dialog.AddCustom());
        EXPECT_EQ(*dialog.GetCustomFills().GetWellFill(0), dialog.GetFillStyle());
        // Cancel: the window goes, the fills stay.
        dialog.DestroyWindow();
    }
    // Worked out again from the same colour, because the dialog that held the fill is gone.
    const ZANShapeFillStyle added = ZANShapeFillGraduatedDialog::StartFill(Solid(0xFF0000FFu));
    EXPECT_EQ(Options().GetGradientPresets()[0], added);
    // The two kinds of dialog have separate lists, so adding a gradient leaves the bitmap list
    // alone.
    EXPECT_EQ(Options().GetBitmapPresets()[0], ZANShapeOptions::DefaultPreset());

    // Every slot taken: the message, and nothing changes.
    for (auto& preset : Options().GetGradientPresets())
        preset = added;
    // The options are filled before this dialog exists, as it loads its wells from them. It starts
    // from green, so its fill differs from the one in the slots and a replaced well can be
    // recognised.
    ZANShapeFillGraduatedDialog full(Solid(0xFF00FF00u));
    ASSERT_TRUE(full.Create());
    // AddCustom shows its message while it runs, so the answer has to be waiting.
    m_script.AnswerMessageBox(MJID::OK);
    EXPECT_FALSE(full.AddCustom());
    ASSERT_FALSE(m_script.GetMessageBoxes().empty());
    EXPECT_EQ(m_script.GetMessageBoxes().back().text, ZANShapeFillDialog::ms_no_slot_text);
    EXPECT_EQ(*full.GetCustomFills().GetWellFill(20), added);
    // With a well selected it is that well's fill that is replaced, and
    // taking a custom fill makes it the current one.
    full.GetCustomFills().SetSelection(3);
    EXPECT_TRUE(full.AddCustom());
    EXPECT_EQ(*full.GetCustomFills().GetWellFill(3), full.GetFillStyle());
    full.GetCustomFills().SetSelection(4);
    // Well 4 still has the red gradient, while the dialog's own fill was green-based, so equality
    // shows that the fill was really taken over.
    full.TakeCustomFill();
    EXPECT_EQ(full.GetFillStyle(), added);
    full.DestroyWindow();
}

// A well's picture is made again only when the well changes size.
TEST_F(ZANShapeFillDialogsTest, WellPicturesFollowTheWellSize)
{
    ZANShapeFillWellGridControl grid;
    grid.SetTotalWells(2);
    grid.SetWellFill(0, ZANShapeFillDialog::DefaultFill());
    MJBitmap target(64, 64);
    MJDC dc(target);
    // Both rectangles are 24 x 24 at different places, so the second draw reuses the first
    // picture. The 20 x 20 one after them doesn't fit it and forces a second.
    grid.DrawWell(dc, MJDrawRect(0, 0, 24, 24), 0);
    grid.DrawWell(dc, MJDrawRect(30, 30, 54, 54), 0);
    EXPECT_EQ(grid.GetPicturesMade(), 1);
    EXPECT_TRUE(grid.HasWellPicture(0));
    grid.DrawWell(dc, MJDrawRect(0, 0, 20, 20), 0);
    EXPECT_EQ(grid.GetPicturesMade(), 2);
    // Setting a fill drops the picture even when the fill is equal to the old one.
    grid.SetWellFill(0, ZANShapeFillDialog::DefaultFill());
    EXPECT_FALSE(grid.HasWellPicture(0));
    // White throughout.
    grid.DrawWell(dc, MJDrawRect(0, 0, 20, 20), 0);
    // The mask ignores the top byte, so just the colour counts.
    EXPECT_EQ(target.GetPixel(10, 10) & 0xFFFFFF, 0xFFFFFFu);
}

} // namespace
