// The dialog helper on real list and combo boxes: filled from tables of rows,
// selected and read by the data the items carry, and controls enabled by id.

#include "controls/MJDialogHelper.h"

#include <string>
#include <vector>

#include "platform/controls/MJComboBox.h"
#include "platform/controls/MJComboBoxMessages.h"
#include "platform/controls/MJListBox.h"
#include "platform/controls/MJListBoxMessages.h"
#include "platform/controls/tests/MJControlTestFixture.h"
#include "platform/os/MJOSModule.h"
#include "tools/testing/MJExpectContractFailure.h"

namespace
{
// Each pair is a string id and the data its item carries. Id 99 is not among the strings SetUp
// gives the module, and data 20 stands at index 1 and again at index 3, so a search for it has two
// candidates.
constexpr MJDialogHelper::Row ms_rows[] = {{1, 10}, {2, 20}, {99, 30}, {3, 20}};
} // namespace

class MJDialogHelperTest : public MJControlTest
{
protected:
    void SetUp() override
    {
        MJControlTest::SetUp();
        m_module.SetString(1, "One");
        m_module.SetString(2, "Two");
        m_module.SetString(3, "Three");
        // The ids 100 here and 101 below are what the EnableControls test names the controls by.
        ASSERT_TRUE(m_combo.Create(MJWS::Visible | MJCBS::DropDownList, Rect(10, 10, 150, 150),
                                   m_panel.get(), 100));
        ASSERT_TRUE(m_list.Create(MJWS::Visible | MJWS::Border, Rect(160, 10, 300, 150),
                                  m_panel.get(), 101));
    }
    void TearDown() override
    {
        m_combo.DestroyWindow();
        m_list.DestroyWindow();
        MJControlTest::TearDown();
    }

    // The helper's operations on one kind of control, so that the cases run on both.
    struct Kind
    {
        const char* name;
        MJWnd* control;
        // Combo and list boxes answer the same questions to different messages, so the cases send
        // these instead of naming one.
        unsigned getText, getCount, getCurSel;
        // The parameter type picks the form that takes Row tables; the same name also accepts text
        // rows, as the sorted list test shows.
        void (MJDialogHelper::*initialise)(MJWnd*, std::span<const MJDialogHelper::Row>) const;
        bool (MJDialogHelper::*select)(MJWnd*, int, int) const;
        bool (MJDialogHelper::*selected)(MJWnd*, int&, int) const;
    };
    std::vector<Kind> Kinds()
    {
        using H = MJDialogHelper;
        return {
            {"combo", &m_combo, MJCB::GetLBText, MJCB::GetCount, MJCB::GetCurSel,
             &H::InitialiseCombo, &H::SelectComboData, &H::GetSelectedComboData},
            {"list", &m_list, MJLB::GetText, MJLB::GetCount, MJLB::GetCurSel, &H::InitialiseListBox,
             &H::SelectListBoxData, &H::GetSelectedListBoxData},
        };
    }
    static std::vector<std::string> Texts(const Kind& kind)
    {
        std::vector<std::string> texts;
        const auto count = kind.control->SendMessage(kind.getCount);
        for (std::intptr_t i = 0; i < count; ++i)
        {
            std::string text;
            // The address of text travels as the message's integer data, and the control fills the
            // string through it.
            kind.control->SendMessage(kind.getText, static_cast<std::uintptr_t>(i),
                                      reinterpret_cast<std::intptr_t>(&text));
            texts.push_back(text);
        }
        return texts;
    }

    // Must stay declared before m_helper, which is constructed from it: members are built in this
    // order and destroyed in reverse.
    MJOSModule m_module{"MJDialogHelperTest"};
    MJDialogHelper m_helper{m_module};
    MJComboBox m_combo;
    MJListBox m_list;
};

TEST_F(MJDialogHelperTest, RowsBecomeItemsThatAreSelectedAndReadByTheirData)
{
    // The cases run in sequence on one filled control, so each starts from the selection the last
    // one left. {77, -1} comes after index 2 was selected and must clear it; {77, 3} finds no 77,
    // selects index 3 and reads its 20; {10, 3} finds index 0 and ignores the fallback.
    const struct
    {
        int data;
        int fallback;
        // Whether an item carried the data; it stays false when the fallback made the selection.
        bool found;
        int selected; // index, -1 none
        int read;     // GetSelected...Data with fallback 7
    } cases[] = {
        {20, -1, true, 1, 20},                         // the first item carrying it
        {30, -1, true, 2, 30}, {77, -1, false, -1, 7}, // none carries it: no selection
        {77, 0, false, 0, 10}, {77, 3, false, 3, 20},  {10, 3, true, 0, 10},
    };
    for (const Kind& kind : Kinds())
    {
        SCOPED_TRACE(kind.name);
        (m_helper.*kind.initialise)(kind.control, std::span<const MJDialogHelper::Row>(ms_rows));
        // A string the module lacks is an empty text.
        EXPECT_EQ(Texts(kind), (std::vector<std::string>{"One", "Two", "", "Three"}));
        for (const auto& c : cases)
        {
            SCOPED_TRACE(std::to_string(c.data) + " falling back to " + std::to_string(c.fallback));
            EXPECT_EQ((m_helper.*kind.select)(kind.control, c.data, c.fallback), c.found);
            EXPECT_EQ(kind.control->SendMessage(kind.getCurSel), c.selected);
            // Neither a row's data nor the fallback 7, so an output left unwritten fails the check
            // below.
            int data = -99;
            EXPECT_EQ((m_helper.*kind.selected)(kind.control, data, 7), c.selected >= 0);
            EXPECT_EQ(data, c.read);
        }
    }
}

TEST_F(MJDialogHelperTest, AFallbackThatNamesNoItemChangesNothing)
{
    for (const Kind& kind : Kinds())
    {
        SCOPED_TRACE(kind.name);
        (m_helper.*kind.initialise)(kind.control, std::span<const MJDialogHelper::Row>(ms_rows));
        (m_helper.*kind.select)(kind.control, 30, -1);
        // The items have indexes 0 to 3, so 4 is one past the end, and -2 lies below the -1 that
        // asks for no selection.
        for (int fallback : {4, -2})
        {
            MJExpectContractFailure expected("no item " + std::to_string(fallback));
            // Item 0 does carry 10, yet the call fails and index 2 stays selected: a bad fallback
            // is refused even when the search would not need it.
            EXPECT_FALSE((m_helper.*kind.select)(kind.control, 10, fallback));
        }
        EXPECT_EQ(kind.control->SendMessage(kind.getCurSel), 2);
    }
    // A control the dialog lacks: nothing happens, the fallback is read.
    int data = -1;
    EXPECT_FALSE(m_helper.SelectComboData(nullptr, 10, 0));
    EXPECT_FALSE(m_helper.GetSelectedComboData(nullptr, data, 5));
    EXPECT_EQ(data, 5);
}

TEST_F(MJDialogHelperTest, TextRowsAndTheOrderOfASortedList)
{
    MJListBox sorted;
    ASSERT_TRUE(
        sorted.Create(MJWS::Visible | MJLBS::Sort, Rect(10, 160, 150, 260), m_panel.get(), 102));
    const std::vector<MJDialogHelper::TextRow> rows = {{"Pear", 1}, {"Apple", 2}, {"Fig", 3}};
    m_helper.InitialiseListBox(&sorted, rows);
    // Each item keeps its own data wherever sorting put it.
    const int expected[] = {2, 3, 1};
    // The texts sort to Apple, Fig, Pear, so reading by index gives 2, 3, 1 and not the 1, 2, 3 of
    // the rows.
    for (int i = 0; i < 3; ++i)
    {
        sorted.SendMessage(MJLB::SetCurSel, static_cast<std::uintptr_t>(i));
        int data = 0;
        EXPECT_TRUE(m_helper.GetSelectedListBoxData(&sorted, data));
        EXPECT_EQ(data, expected[i]);
    }
    m_helper.InitialiseCombo(&m_combo, rows);
    EXPECT_TRUE(m_helper.SelectComboData(&m_combo, 3));
    EXPECT_EQ(m_combo.GetWindowText(), "Fig");
}

TEST_F(MJDialogHelperTest, EnableControlsStopsAtAZero)
{
    MJListBox third;
    ASSERT_TRUE(third.Create(MJWS::Visible, Rect(10, 160, 150, 260), m_panel.get(), 102));
    // No control has id 555, and that does not end the walk: 101 after it is still disabled. The 0
    // does end it, so 102 stays enabled.
    MJDialogHelper::EnableControls(*m_panel, {100, 555, 101, 0, 102}, false);
    EXPECT_FALSE(m_combo.IsWindowEnabled());
    EXPECT_FALSE(m_list.IsWindowEnabled());
    EXPECT_TRUE(third.IsWindowEnabled());
    // 100 is not listed, so the combo stays disabled from the call before.
    MJDialogHelper::EnableControls(*m_panel, {101, 102}, true);
    EXPECT_FALSE(m_combo.IsWindowEnabled());
    EXPECT_TRUE(m_list.IsWindowEnabled());
    EXPECT_TRUE(third.IsWindowEnabled());
}
