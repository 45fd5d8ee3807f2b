/*
 * Opens a drop-down grid of wells by mouse and by key and checks what the parent is told on the
 * way. Moving by key in the open popup changes the selection at once and sends code 101; a click
 * on a well or Return closes it with code 100; a cancel puts the old selection back and sends 101
 * once more if it had moved. ComboParent adds the entry selected at that moment to the logged
 * line, so the tests see that the selection is already in place when the parent hears of it.
 */
#include "controls/MJGridCombo.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/MJDialogComboPopup.h"
#include "controls/MJWellGridControl.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/MJWindowManager.h"
#include "platform/gui/testing/MJGuiTestSupport.h"

namespace
{
using Lines = std::vector<std::string>;
constexpr unsigned ComboId = 77;

// Writes down the combo's notifications with the entry selected at each.
class ComboParent : public MJNotificationLogWnd
{
public:
    // Not owned, and null until the end of SetUp, so that earlier notifications are logged without
    // an entry.
    MJGridCombo* m_combo = nullptr;
    std::intptr_t WindowProc(MJMessage& msg) override
    {
        // The base class must log the line first, as the entry is appended to the last line of
        // m_log.
        const std::intptr_t result = MJNotificationLogWnd::WindowProc(msg);
        if (msg.message == MJMsg::Notify && m_combo)
            m_log.back() += " =" + std::to_string(m_combo->GetSelectedEntry());
        return result;
    }
};
} // namespace

class MJGridComboTest : public MJGuiTest
{
protected:
    void SetUp() override
    {
        MJGuiTest::SetUp();
        ASSERT_TRUE(m_parent.CreateEx(0, ClassName, "", MJWS::Popup | MJWS::Visible,
                                      Rect(100, 100, 400, 300), nullptr));
        m_combo = std::make_unique<MJGridCombo>();
        m_combo->SetWellsAcross(2);
        m_combo->SetWellSize({20, 20});
        // Index and entry differ: wells 0 to 3 carry 10 to 13 and lie as 0 1 over 2 3.
        for (int i = 0; i < 4; ++i)
            m_combo->AddWell(MJString(std::to_string(i).c_str()), 10 + i);
        ASSERT_TRUE(m_combo->Create(Rect(10, 10, 150, 32), &m_parent, ComboId));
        m_combo->SetSelection(1);
        m_parent.m_combo = m_combo.get();
    }
    void TearDown() override
    {
        m_combo.reset();
        MJGuiTest::TearDown();
    }
    MJWellGridControl& Wells()
    {
        // Here 100 is the id of the popup's child window, not the notification code 100 seen in
        // the logs.
        MJWnd* child = m_combo->GetPopup()->GetDlgItem(100);
        return *static_cast<MJWellGridControl*>(child);
    }
    MJDrawPoint WellOnScreen(int index)
    {
        const MJDrawRect rect = Wells().GetWellRect(index);
        return Wells().ClientToScreen({(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
    }

    ComboParent m_parent;
    std::unique_ptr<MJGridCombo> m_combo;
};

TEST_F(MJGridComboTest, ClickOpensBelowAndAClickChooses)
{
    MJClickAt(*m_combo, {20, 10});
    ASSERT_TRUE(m_combo->IsDroppedDown());
    const MJDrawRect popup = m_combo->GetPopup()->GetWindowRect();
    EXPECT_EQ(popup.top, m_combo->GetWindowRect().bottom);
    EXPECT_EQ(popup.left, m_combo->GetWindowRect().left);
    EXPECT_EQ(MJWindowManager::GetFocus(), &Wells());
    MJInput::Click(MJMouseButton::Left, WellOnScreen(3));
    Pump();
    EXPECT_FALSE(m_combo->IsDroppedDown());
    EXPECT_EQ(m_parent.Take(), (Lines{"Notify 77 100 =13"}));
    EXPECT_EQ(m_combo->GetSelection(), 3);
    EXPECT_EQ(MJWindowManager::GetFocus(), m_combo.get());
}

TEST_F(MJGridComboTest, KeysChangeThenChoose)
{
    m_combo->SetFocus();
    MJPressKey(MJVK::Down, {MJVK::Menu});
    ASSERT_TRUE(m_combo->IsDroppedDown());
    MJPressKey(MJVK::Down);
    MJPressKey(MJVK::Left);
    // Down from well 1 goes a row on to 3, then Left goes to 2, so the entries are 13 and 12.
    EXPECT_EQ(m_parent.Take(), (Lines{"Notify 77 101 =13", "Notify 77 101 =12"}));
    MJPressKey(MJVK::Return);
    EXPECT_EQ(m_parent.Take(), (Lines{"Notify 77 100 =12"}));
    EXPECT_FALSE(m_combo->IsDroppedDown());
}

// Escape or a click elsewhere closes the popup and puts the entry back.
TEST_F(MJGridComboTest, CancelRestores)
{
    // Both ways of cancelling must end alike; SetSelection(1) starts each round from entry 11.
    for (const bool escape : {true, false})
    {
        m_combo->SetSelection(1);
        m_combo->SetFocus();
        MJPressKey(MJVK::Function(4));
        ASSERT_TRUE(m_combo->IsDroppedDown());
        MJPressKey(MJVK::Left);
        MJPressKey(MJVK::Down);
        EXPECT_EQ(m_parent.Take(), (Lines{"Notify 77 101 =10", "Notify 77 101 =12"})) << escape;
        if (escape)
            MJPressKey(MJVK::Escape);
        else
        {
            MJClickAt(m_parent, {250, 150});
            Pump();
        }
        EXPECT_FALSE(m_combo->IsDroppedDown()) << escape;
        EXPECT_EQ(m_combo->GetSelection(), 1);
        // One 101 for the way back and no 100, as nothing was chosen.
        EXPECT_EQ(m_parent.Take(), (Lines{"Notify 77 101 =11"})) << escape;
    }
    // A cancel with nothing changed tells nobody; the popup opens again.
    m_combo->SetFocus();
    MJPressKey(MJVK::Space);
    ASSERT_TRUE(m_combo->IsDroppedDown());
    MJPressKey(MJVK::Escape);
    EXPECT_TRUE(m_parent.Take().empty());
    EXPECT_EQ(m_combo->GetSelectedEntry(), 11);
}

TEST_F(MJGridComboTest, FaceImageAndDisabledLook)
{
    MJBitmap face(6, 4);
    face.Fill(MJRGB(0, 0, 0));
    MJBitmap disabled;
    MJDialogCombo::MakeDisabledImage(face, disabled);
    // One pixel more each way than the 6 x 4 face.
    EXPECT_EQ(disabled.GetSize(), MJDrawSize(7, 5));
    m_combo->SetFaceImage(face);
    m_combo->EnableWindow(false);
    MJClickAt(*m_combo, {20, 10});
    EXPECT_FALSE(m_combo->IsDroppedDown());
    EXPECT_EQ(m_combo->GetSelectedEntry(), 11);
    // There is no well 9, so nothing is selected and the caller's own default of -5 comes back.
    m_combo->SetSelection(9);
    EXPECT_EQ(m_combo->GetSelectedEntry(-5), -5);
}
