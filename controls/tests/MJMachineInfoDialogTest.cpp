// The machine information dialog as a real modal dialog: its list shows the
// lines of the description it is given, and OK or Escape end it.

#include "controls/MJMachineInfoDialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/controls/MJListCtrl.h"
#include "platform/controls/MJListCtrlMessages.h"
#include "platform/gui/MJGuiMessages.h"
#include "platform/gui/MJInput.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/MJWindowManager.h"
#include "platform/gui/testing/MJGuiTestSupport.h"
#include "platform/gui/testing/MJGuiTestTools.h"

namespace
{
// Runs a check once the dialog is up, inside its own modal loop.
class ShownInfo : public MJMachineInfoDialog
{
public:
    using MJMachineInfoDialog::MJMachineInfoDialog;
    // Runs inside the modal loop, so it can read the live window; it must itself end the dialog,
    // by a click, a key or EndDialog, for DoModal to return.
    std::function<void(ShownInfo&)> m_onShown;

protected:
    bool OnInitDialog() override
    {
        // Posting only queues the message. It is handled when the modal loop dispatches it, after
        // the base OnInitDialog below has returned, so the check sees the dialog after its set-up.
        PostMessage(MJMsg::App);
        return MJMachineInfoDialog::OnInitDialog();
    }
    std::intptr_t WindowProc(MJMessage& msg) override
    {
        if (msg.message == MJMsg::App)
        {
            // Calling an empty std::function throws, so a dialog without a check swallows the
            // message quietly.
            if (m_onShown)
                m_onShown(*this);
            return 0;
        }
        return MJMachineInfoDialog::WindowProc(msg);
    }
};

// The control writes the text through the pointer in item.text. SendMessage returns only after the
// message is handled, so pointing it at a local string is sound.
std::string CellText(MJWnd& list, int row, int column)
{
    std::string text;
    MJLVItem item;
    item.mask = MJLVIF::Text;
    item.item = row;
    item.subItem = column;
    item.text = &text;
    list.SendMessage(MJLVM::GetItem, 0, reinterpret_cast<std::intptr_t>(&item));
    return text;
}

// The list view's rows as "<item>: <value>", and its column titles.
std::vector<std::string> ShownRows(MJWnd& list)
{
    std::vector<std::string> rows;
    const auto count = list.SendMessage(MJLVM::GetItemCount);
    for (int row = 0; row < count; ++row)
        rows.push_back(CellText(list, row, 0) + ": " + CellText(list, row, 1));
    return rows;
}

// Asks for column 0, 1, 2 and so on until the control answers zero. With the titles Item and
// Value, index 2 is the request that fails and ends the loop.
std::vector<std::string> ColumnTitles(MJWnd& list)
{
    std::vector<std::string> titles;
    for (int index = 0;; ++index)
    {
        std::string title;
        MJLVColumn column;
        column.mask = MJLVCF::Text;
        column.text = &title;
        if (!list.SendMessage(MJLVM::GetColumn, static_cast<std::uintptr_t>(index),
                              reinterpret_cast<std::intptr_t>(&column)))
            break;
        titles.push_back(title);
    }
    return titles;
}

// A fixed description, so the expected rows and the reference picture don't depend on the computer
// running the test.
MJMachineDescription Workstation()
{
    MJMachineDescription machine;
    machine.system = "Example Linux 3.2 (Sample)";
    machine.kernel = "Linux 6.1.0-13-amd64";
    machine.machine = "x86_64";
    machine.processors = 8;
    // The ull suffix makes the product 64 bits wide: 16 GiB is 17179869184 bytes, too much for a
    // 32-bit int. Divided by 1024 * 1024 it gives the 16384 MB expected below.
    machine.memoryBytes = 16ull * 1024 * 1024 * 1024;
    return machine;
}

using MJMachineInfoDialogTest = MJGuiTest;
} // namespace

TEST_F(MJMachineInfoDialogTest, TheListShowsTheGivenDescriptionAndOKEndsIt)
{
    // Only the processor count is set; the other fields keep their defaults, which the dialog must
    // show as "unknown". A count of 1 also checks the singular "1 processor".
    MJMachineDescription bare;
    bare.processors = 1;
    struct Case
    {
        MJMachineDescription machine;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {Workstation(),
         {"System: Example Linux 3.2 (Sample)", "Kernel: Linux 6.1.0-13-amd64",
          "Processor: x86_64, 8 processors", "Memory: 16384 MB"}},
        {bare,
         {"System: unknown", "Kernel: unknown", "Processor: unknown, 1 processor",
          "Memory: unknown"}},
    };
    for (const Case& c : cases)
    {
        ShownInfo dialog;
        // The description is given before DoModal, because the list is read as soon as the modal
        // loop runs.
        dialog.SetMachine(c.machine);
        std::vector<std::string> rows;
        std::vector<std::string> titles;
        bool active = false;
        bool report = false;
        std::string title;
        dialog.m_onShown = [&](ShownInfo& shown)
        {
            MJWnd* list = shown.GetDlgItem(MJMachineInfoDialog::ListId);
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(list, shown.GetInfoList().GetListCtrl());
            EXPECT_TRUE(list->IsWindowVisible());
            // The view type is a value within several style bits, so it is masked out and compared
            // as a whole.
            report = (list->GetStyle() & MJLVS::TypeMask) == MJLVS::Report;
            rows = ShownRows(*list);
            titles = ColumnTitles(*list);
            active = MJWindowManager::GetActiveWindow() == &shown;
            title = shown.GetWindowText();
            // OK ends the modal loop, so everything needed from the window is read before this
            // click.
            EXPECT_TRUE(MJClickControl(shown, MJDialog::IdOK));
        };
        EXPECT_EQ(dialog.DoModal(), MJDialog::IdOK);
        EXPECT_TRUE(active);
        EXPECT_TRUE(report);
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(titles, (std::vector<std::string>{"Item", "Value"}));
        EXPECT_EQ(title, "Machine Information");
    }
}

// SetMachine is not called here, so the dialog must describe the running computer by itself. The
// expected lines are built afterwards from a fresh DescribeMachine call.
TEST_F(MJMachineInfoDialogTest, EscapeEndsItAndWithoutADescriptionItShowsThisMachine)
{
    ShownInfo dialog;
    std::vector<std::string> rows;
    dialog.m_onShown = [&](ShownInfo& shown)
    {
        rows = ShownRows(*shown.GetDlgItem(MJMachineInfoDialog::ListId));
        MJInput::KeyPress(MJVK::Escape);
    };
    EXPECT_EQ(dialog.DoModal(), MJDialog::IdCancel);
    std::vector<std::string> expected;
    for (const MJInfoListCtrl::Line& line :
         MJInfoListCtrl::DescribeLines(MJSystemServices::DescribeMachine()))
        expected.push_back(line.name + ": " + line.value);
    EXPECT_EQ(rows, expected);
}

TEST_F(MJMachineInfoDialogTest, LooksAsTheReference)
{
    ShownInfo dialog;
    dialog.SetMachine(Workstation());
    MJBitmap picture;
    dialog.m_onShown = [&](ShownInfo& shown)
    {
        // Painting is forced from the dialog down through two levels of children, so that no
        // pending repaint is missing from the picture.
        shown.UpdateWindow();
        for (MJWnd* child : shown.GetChildren())
        {
            child->UpdateWindow();
            for (MJWnd* grandchild : child->GetChildren())
                grandchild->UpdateWindow();
        }
        // The capture needs the window on screen, so it comes before EndDialog.
        picture = MJWindowManager::CaptureWindow(shown);
        shown.EndDialog(MJDialog::IdOK);
    };
    EXPECT_EQ(dialog.DoModal(), MJDialog::IdOK);
    std::string why;
    EXPECT_TRUE(
        MJMatchesReference(picture, ONDREL_CONTROLS_REFERENCES "/MachineInfoDialog.png", &why))
        << why;
}
