// A value with its random variation: the draws, equality, the order of its
// fields in the project file; and the drop-down that edits the variation:
// its text, its popup's slider and the codes it tells the parent (100
// committed, 101 changing), driven through the input route.

#include "basic-effects/swarm/ZANMorvelinVariableQuantityCombo.h"
#include "controls/MJCustomSliderCtrl.h"
#include "editor-core/model/ZANStructuredFile.h"
#include "geometry/MJRandomGenerator.h"
#include "platform/controls/MJTrackBarMessages.h"
#include "platform/gui/MJInput.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/testing/MJGuiTestSupport.h"
#include "platform/os/tests/MJOSTestFolder.h"

#include <gtest/gtest.h>

namespace
{
using Lines = std::vector<std::string>;
// Appears as the first number in the parent's logged "Notify 77 ..." lines.
constexpr unsigned ComboId = 77;
} // namespace

TEST(ValueWithVariation, NoVariationDrawsNothingAndAVariationDrawsOneNumberInRange)
{
    // The twin has the same seed, so the two agree only while both have drawn equally often; that
    // is how the test counts draws.
    MJGeometry::MJRandomGenerator random(1), twin(1);
    const ValueWithVariation fixed(50, 0, 10000, 0, 0);
    EXPECT_EQ(fixed.GetValue(random), 50);
    // The comparison itself draws once from each generator, so they remain in step for the next
    // part.
    EXPECT_EQ(random.GetRandomInt(), twin.GetRandomInt()) << "nothing was drawn";

    const ValueWithVariation varied(50, 10, 10000, 0, 0);
    for (int i = 0; i < 200; ++i)
    {
        const int value = varied.GetValue(random);
        // Matches the one draw GetValue should have made; a second draw or none would show in the
        // comparison after the loop.
        twin.GetRandomInt();
        EXPECT_GE(value, 40);
        EXPECT_LE(value, 60);
    }
    EXPECT_EQ(random.GetRandomInt(), twin.GetRandomInt()) << "one draw each";
    // Seed 1 draws 3796174982 first: 50 - 10 + 3796174982 mod 21.
    MJGeometry::MJRandomGenerator seeded(1);
    // The remainder is 5, so the value is 45. The modulus is 21 because 40 to 60 includes both
    // ends, and the unsigned literals keep a draw above the int range from turning negative.
    EXPECT_EQ(varied.GetValue(seeded), 40 + static_cast<int>(3796174982u % 21u));
}

TEST(ValueWithVariation, AllFiveFieldsMakeEqualityAndTravelInOrder)
{
    const ValueWithVariation a(1, 2, 3, 4, 5);
    EXPECT_EQ(a, ValueWithVariation(1, 2, 3, 4, 5));
    // Each value differs from a in one field only, so a field left out of the comparison would be
    // caught.
    for (const ValueWithVariation& b :
         {ValueWithVariation(0, 2, 3, 4, 5), ValueWithVariation(1, 0, 3, 4, 5),
          ValueWithVariation(1, 2, 0, 4, 5), ValueWithVariation(1, 2, 3, 0, 5),
          ValueWithVariation(1, 2, 3, 4, 0)})
        EXPECT_FALSE(a == b);
    EXPECT_EQ(ValueWithVariation(), ValueWithVariation(0, 0, 10000, 0, 0));

    MJOSTestFolder folder;
    const std::string path = folder.Join("value.zan");
    {
        ZANStructuredFile file(nullptr);
        ASSERT_TRUE(file.OpenWrite(path.c_str(), nullptr));
        a.Write(&file);
        file.Close();
    }
    ZANStructuredFile file(nullptr);
    ASSERT_TRUE(file.OpenRead(path.c_str(), nullptr));
    // Reading plain integers pins the order in the file itself; a round trip alone would still
    // pass if Write and Read swapped the same two fields.
    int fields[5] = {};
    for (int& field : fields)
        file.ReadInt(field);
    file.Close();
    EXPECT_EQ((std::vector<int>(fields, fields + 5)), (std::vector<int>{1, 2, 3, 4, 5}));
    // A fresh file object starts at the beginning again, as the first one has already read past
    // the fields.
    ZANStructuredFile again(nullptr);
    ASSERT_TRUE(again.OpenRead(path.c_str(), nullptr));
    ValueWithVariation read;
    read.Read(&again);
    again.Close();
    EXPECT_EQ(read, a);
}

TEST(ZANMorvelinVariableQuantityCombo, TheTextShowsTheVariationAndTheShownSliders)
{
    using Combo = ZANMorvelinVariableQuantityCombo;
    // The numbers differ so that the text tells which field it came from. The second argument is a
    // set of bits: 1 shows the variation 17, 2 shows 8, and 4 shows 12345 divided by 1000 with one
    // decimal, 12.3.
    const ValueWithVariation v(5, 17, 12345, 8, 0);
    EXPECT_EQ(Combo::FormatText(v, 1), " 17");
    EXPECT_EQ(Combo::FormatText(v, 2), " 8");
    EXPECT_EQ(Combo::FormatText(v, 4), " 12.3");
    EXPECT_EQ(Combo::FormatText(v, 3), " 17\n 8");
    // 7 combines all three bits: the second item starts a new line and the third follows it on
    // that line.
    EXPECT_EQ(Combo::FormatText(v, 7), " 17\n 8 12.3");
    EXPECT_EQ(Combo::FormatText(ValueWithVariation(0, -3, 0, 0, 0), 1), " -3");
}

namespace
{
class ZANMorvelinVariableQuantityComboTest : public MJGuiTest
{
protected:
    void SetUp() override
    {
        MJGuiTest::SetUp();
        ASSERT_TRUE(m_parent.CreateEx(0, ClassName, "", MJWS::Popup | MJWS::Visible,
                                      Rect(100, 100, 500, 200), nullptr));
        m_combo = std::make_unique<ZANMorvelinVariableQuantityCombo>();
        ASSERT_TRUE(m_combo->Create(Rect(10, 10, 110, 34), &m_parent, ComboId));
    }
    void TearDown() override
    {
        // The combo is destroyed while its parent window and the base fixture are still up.
        m_combo.reset();
        MJGuiTest::TearDown();
    }
    ZANMorvelinVariableQuantityComboPopup& Open()
    {
        MJClickAt(*m_combo, {40, 10});
        EXPECT_TRUE(m_combo->IsDroppedDown());
        // A cast to a reference throws if the popup is of another type, so the test fails here
        // instead of going on with a wrong object.
        return dynamic_cast<ZANMorvelinVariableQuantityComboPopup&>(*m_combo->GetPopup());
    }

    MJNotificationLogWnd m_parent;
    std::unique_ptr<ZANMorvelinVariableQuantityCombo> m_combo;
};
} // namespace

TEST_F(ZANMorvelinVariableQuantityComboTest, TheSliderIsDraggedWithChangesThenCommitted)
{
    m_combo->SetValue(ValueWithVariation(50, 20, 10000, 0, 0));
    ZANMorvelinVariableQuantityComboPopup& popup = Open();
    MJCustomSliderCtrl* slider = popup.GetVariationSlider();
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->GetPos(), 20);
    EXPECT_EQ(slider->GetRangeMax(), 100);
    // Only the variation's row is shown: the popup ends below it.
    EXPECT_FALSE(
        popup.GetDlgItem(ZANMorvelinVariableQuantityComboPopup::ms_period_id)->IsWindowVisible());
    EXPECT_LT(popup.GetWindowRect().Height(), 60);

    MJDrawRect thumb;
    // The rectangle comes back in the slider's client coordinates, hence the conversion to screen
    // coordinates before each mouse input.
    slider->SendMessage(MJTBM::GetThumbRect, 0, reinterpret_cast<std::intptr_t>(&thumb));
    const MJDrawPoint from{(thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2};
    // The last pixel inside the slider, far enough right to take the thumb to its maximum of 100.
    const MJDrawPoint to{slider->GetClientRect().right - 1, from.y};
    MJInput::MouseDown(MJMouseButton::Left, slider->ClientToScreen(from));
    MJInput::MouseMove(slider->ClientToScreen(MJDrawPoint{from.x + 10, from.y}));
    MJInput::MouseMove(slider->ClientToScreen(to));
    MJGuiPump();
    // Taking the lines here also removes them from the log, so the later check sees only what the
    // release sent.
    const Lines moving = m_parent.Take();
    ASSERT_FALSE(moving.empty());
    for (const std::string& line : moving)
        EXPECT_EQ(line, "Notify 77 101");
    EXPECT_EQ(m_combo->GetValue().m_variation, 100) << "the record follows the thumb";
    MJInput::MouseUp(MJMouseButton::Left, slider->ClientToScreen(to));
    MJGuiPump();
    const Lines released = m_parent.Take();
    ASSERT_FALSE(released.empty());
    for (const std::string& line : released)
        EXPECT_EQ(line, "Notify 77 100");
    // The drag may change the variation alone; the other four fields stay as they were set.
    EXPECT_EQ(m_combo->GetValue(), ValueWithVariation(50, 100, 10000, 0, 0));

    // Return closes the popup with its value; a page step on the track of
    // the popup opened again commits, and Escape puts back the record the
    // popup opened with.
    MJPressKey(MJVK::Return);
    EXPECT_FALSE(m_combo->IsDroppedDown());
    EXPECT_EQ(m_combo->GetValue().m_variation, 100);
    MJCustomSliderCtrl* again = Open().GetVariationSlider();
    ASSERT_NE(again, nullptr);
    // The thumb stands at the right end, for 100, so a click 2 pixels from the left edge lands on
    // the track below it and lowers the value.
    MJClickAt(*again, {2, (thumb.top + thumb.bottom) / 2});
    EXPECT_LT(m_combo->GetValue().m_variation, 100);
    EXPECT_EQ(m_parent.Take().back(), "Notify 77 100");
    MJPressKey(MJVK::Escape);
    // The record restored is the one from the second opening, which already held the committed
    // 100, and not the 20 set at the start.
    EXPECT_EQ(m_combo->GetValue().m_variation, 100);
}
