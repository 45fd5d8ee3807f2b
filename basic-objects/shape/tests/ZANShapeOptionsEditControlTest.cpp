/*
 * Drives the shape options page the way a user would, through its window's controls and the
 * messages they send. The page keeps working copies of the handle styles, fills the controls from
 * the chosen one, and passes the lot to the options only on UpdateOptions. The fixture has to
 * register the options type and initialise the options manager first, because the test then
 * fetches the shared options object and asks it for its page.
 */
#include "basic-objects/shape/ZANShapeOptionsEditControl.h"

// The test support reads the object type whole.
#include "editor-core/model/ZANObject.h"

#include "basic-objects/objects/tests/ZANBasicObjectsTestSupport.h"
#include "controls/MJColourSelector.h"
#include "controls/MJIntegerEditBox.h"
#include "editor-core/host/ZANComponentManager.h"
#include "editor-core/host/ZANOptionsManager.h"
#include "platform/controls/MJButtonMessages.h"
#include "platform/controls/MJComboBoxMessages.h"
#include "platform/controls/MJListBoxMessages.h"

#include <gtest/gtest.h>

namespace
{
class ZANShapeOptionsEditControlTest : public ZANBasicObjectsTest
{
protected:
    void SetUp() override
    {
        ZANBasicObjectsTest::SetUp();
        ZANShapeOptions::RegisterObjectType(m_app->GetComponentManager());
        m_app->GetOptionsManager().Initialise();
    }
};

// The options page: edits are kept across the list's changes, the colour
// selectors follow the draw style, and Apply stores everything.
TEST_F(ZANShapeOptionsEditControlTest, EditsAreKeptAndApplied)
{
    ZANShapeOptions& options = *ZANShapeOptions::GetShapeOptions();
    ASSERT_EQ(options.GetTotalEditControls(), 1);
    MJAutoPtr2<ZANOptionsEditControl> made;
    options.CreateEditControl(0, made);
    auto* page = dynamic_cast<ZANShapeOptionsEditControl*>(made.Get());
    ASSERT_NE(page, nullptr);
    EXPECT_STREQ(static_cast<const char*>(page->GetEditControlName()), "View/Shape Handle Styles");
    MJWnd parent;
    ASSERT_TRUE(
        parent.CreateEx(0, "Static", "parent", MJWS::Popup, MJDrawRect(0, 0, 500, 400), nullptr));
    ASSERT_TRUE(page->CreateEditControlWindow(&parent));
    MJWnd& window = *page->GetEditControlWindow();
    // Setting a selection by message does not notify the parent window, so the notification is
    // sent by hand: its code in the high word, the control's id in the low word, and the control's
    // handle as the second parameter.
    auto select = [&](unsigned id, unsigned message, int index, unsigned notify)
    {
        window.GetDlgItem(id)->SendMessage(message, static_cast<std::uintptr_t>(index));
        window.SendMessage(MJMsg::Command, (notify << 16) | id,
                           static_cast<std::intptr_t>(window.GetDlgItem(id)->GetHandle()));
    };
    auto* size =
        dynamic_cast<MJIntegerEditBox*>(window.GetDlgItem(ZANShapeOptionsEditControl::IdSize));
    ASSERT_NE(size, nullptr);

    // "Point" shown: a new size, then "Control" and back.
    size->SetValue(17);
    // Changing the list entry is what stores the typed 17 in the working copy of "Point". The size
    // box then shows the size of "Control", and coming back to entry 0 has to bring 17 back.
    select(ZANShapeOptionsEditControl::IdStyleFor, MJLB::SetCurSel, 3, MJLBN::SelChange);
    EXPECT_NE(size->GetValue(), 17);
    select(ZANShapeOptionsEditControl::IdStyleFor, MJLB::SetCurSel, 0, MJLBN::SelChange);
    EXPECT_EQ(size->GetValue(), 17);
    EXPECT_EQ(page->GetWorkingStyle(0).GetSize(), 17);

    // "Inverse Solid" (4th) uses no colour, "Hollow" (1st) one.
    select(ZANShapeOptionsEditControl::IdStyle, MJCB::SetCurSel, 3, MJCBN::SelChange);
    EXPECT_FALSE(window.GetDlgItem(ZANShapeOptionsEditControl::IdColour1)->IsWindowEnabled());
    EXPECT_FALSE(window.GetDlgItem(ZANShapeOptionsEditControl::IdColour2)->IsWindowEnabled());
    select(ZANShapeOptionsEditControl::IdStyle, MJCB::SetCurSel, 0, MJCBN::SelChange);
    EXPECT_TRUE(window.GetDlgItem(ZANShapeOptionsEditControl::IdColour1)->IsWindowEnabled());
    EXPECT_FALSE(window.GetDlgItem(ZANShapeOptionsEditControl::IdColour2)->IsWindowEnabled());
    EXPECT_TRUE(window.GetDlgItem(ZANShapeOptionsEditControl::IdColour1Label)->IsWindowEnabled());

    dynamic_cast<MJColourSelector*>(window.GetDlgItem(ZANShapeOptionsEditControl::IdColour1))
        ->SetColour(0x0000FF);
    dynamic_cast<MJColourSelector*>(window.GetDlgItem(ZANShapeOptionsEditControl::IdStemColour))
        ->SetColour(0x00FF00);
    // Setting the check mark by message sends no click to the page, so UpdateOptions has to read
    // the box itself.
    window.GetDlgItem(ZANShapeOptionsEditControl::IdShowAll)
        ->SendMessage(MJBM::SetCheck, MJBST::Checked);
    MJEditor::MJUpdateHintList hints;
    page->UpdateOptions(hints);
    const MJVEHandleStyle& point = options.GetHandleStyle(ZANShapeOptions::HandlePoint);
    EXPECT_EQ(point.GetSize(), 17);
    // The style value holds more than the draw style, so the mask picks out that part before
    // comparing with Hollow.
    EXPECT_EQ(point.GetStyle() & MJVEHandleStyle::DrawStyleMask, MJVEHandleStyle::Hollow);
    // The selector was given 0x0000FF without alpha, and the option holds it fully opaque, with
    // 0xFF in the top byte.
    EXPECT_EQ(point.GetColour1(), 0xFF0000FFu);
    EXPECT_EQ(options.GetControlStemColour(), 0xFF00FF00u);
    EXPECT_TRUE(options.GetShowAllControlPoints());
    // `made` was declared before `parent` and would outlive it at the end of the test. Emptying it
    // here releases the page while its parent window still exists.
    made = MJAutoPtr2<ZANOptionsEditControl>();
}

} // namespace
