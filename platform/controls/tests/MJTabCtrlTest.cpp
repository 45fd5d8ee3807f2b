/*
 * Drives a tab control through messages, mouse and keys, and checks its items, selection, geometry
 * and painting. Each test makes its control on m_owner, a window that records the notifications it
 * gets and can answer them through m_onNotify. User input asks the owner with TCN_SELCHANGING and,
 * if allowed, changes the selection and then sends TCN_SELCHANGE, whereas changes made by message
 * send neither. Reading the log also empties it, so each check covers what happened since the one
 * before.
 */
#include "platform/controls/MJTabCtrl.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/tests/MJCommonControlOwner.h"
#include "platform/controls/tests/MJControlTestFixture.h"
#include "platform/draw/MJBitmap.h"
#include "platform/draw/MJDC.h"
#include "platform/draw/MJFont.h"
#include "platform/draw/MJImageList.h"
#include "platform/gui/MJVirtualKeys.h"
#include "tools/testing/MJExpectContractFailure.h"

namespace
{
using Lines = std::vector<std::string>;

// The mask names all three fields, so the defaults count as well: an item made without an image
// carries -1 and not a field left unset.
MJTCItem TextItem(const std::string& text, int image = -1, std::intptr_t param = 0)
{
    MJTCItem item;
    item.mask = MJTCIF::Text | MJTCIF::Image | MJTCIF::Param;
    item.text = text;
    item.image = image;
    item.param = param;
    return item;
}

// An image list of solid squares, one per colour.
MJImageList Squares(int size, std::vector<MJColour> colours)
{
    // The squares lie side by side in one row: two colours at size 20 make a strip of 40 by 20,
    // with the second square from x 20 to 40. Create then cuts it into images of that width.
    MJBitmap strip(size * static_cast<int>(colours.size()), size);
    MJDC dc(strip);
    for (std::size_t i = 0; i < colours.size(); ++i)
        dc.FillSolidRect(
            MJDrawRect(static_cast<int>(i) * size, 0, static_cast<int>(i + 1) * size, size),
            colours[i]);
    MJImageList list;
    list.Create(strip, size, MJMaskColour);
    return list;
}
} // namespace

class MJTabCtrlTest : public MJControlTest
{
protected:
    void SetUp() override
    {
        MJControlTest::SetUp();
        ASSERT_TRUE(m_owner.CreateEx(0, PanelClass, "Owner", MJWS::Popup | MJWS::Visible,
                                     Rect(50, 50, 450, 350), nullptr));
    }
    void TearDown() override
    {
        // The tab controls are locals of the test bodies, so they are already gone when their
        // parent is destroyed here.
        m_owner.DestroyWindow();
        MJControlTest::TearDown();
    }
    // The control is 300 by 200 pixels, sizes that the tests rely on when they name points on the
    // page or beyond the edge. The first label added becomes the selected tab.
    void Make(MJTabCtrl& tabs, std::vector<std::string> labels)
    {
        ASSERT_TRUE(tabs.Create(MJWS::Visible, Rect(10, 10, 310, 210), &m_owner, 12));
        for (const std::string& label : labels)
        {
            MJTCItem item = TextItem(label);
            // The count before the insertion is the index just past the last tab, so the labels
            // keep their order.
            tabs.SendMessage(MJTCM::InsertItem, static_cast<std::uintptr_t>(tabs.GetItemCount()),
                             reinterpret_cast<std::intptr_t>(&item));
        }
    }
    // The index is signed so that tests can pass -1, which travels through the unsigned parameter
    // unchanged. Answers the new tab's index, or -1 if nothing was inserted.
    static int Insert(MJTabCtrl& tabs, std::intptr_t where, const MJTCItem& item)
    {
        return static_cast<int>(tabs.SendMessage(MJTCM::InsertItem,
                                                 static_cast<std::uintptr_t>(where),
                                                 reinterpret_cast<std::intptr_t>(&item)));
    }
    // An index without a tab gives "(none)", which cannot be mistaken for a tab with an empty
    // label.
    static std::string Label(MJTabCtrl& tabs, int index)
    {
        MJTCItem item;
        item.mask = MJTCIF::Text;
        if (!tabs.SendMessage(MJTCM::GetItem, static_cast<std::uintptr_t>(index),
                              reinterpret_cast<std::intptr_t>(&item)))
            return "(none)";
        return item.text;
    }
    // Joins the labels in index order, as in "A,B,C,D", so that one comparison checks both the
    // number and the order of the tabs.
    static std::string Labels(MJTabCtrl& tabs)
    {
        std::string all;
        for (int i = 0; i < tabs.GetItemCount(); ++i)
            all += (i ? "," : "") + Label(tabs, i);
        return all;
    }
    static int CurSel(MJTabCtrl& tabs)
    {
        return static_cast<int>(tabs.SendMessage(MJTCM::GetCurSel));
    }
    // The rectangle is in the control's own coordinates, as the points for Click and HitTest are.
    static MJDrawRect ItemRect(MJTabCtrl& tabs, int index)
    {
        MJDrawRect rect;
        EXPECT_TRUE(tabs.SendMessage(MJTCM::GetItemRect, static_cast<std::uintptr_t>(index),
                                     reinterpret_cast<std::intptr_t>(&rect)));
        return rect;
    }
    static MJDrawPoint Middle(const MJDrawRect& rect)
    {
        return {rect.left + rect.Width() / 2, rect.top + rect.Height() / 2};
    }
    // Both halves go to the same point, and the release gives up the capture that the press took,
    // so a later step does not start in the middle of a drag.
    void Click(MJTabCtrl& tabs, MJDrawPoint point)
    {
        Later();
        Press(tabs, point);
        Release(tabs, point);
    }
    // Taking the entries removes them, so a test that wants to ignore earlier notifications calls
    // this first and drops the result.
    Lines Log() { return m_owner.Take(); }

    MJCommonControlOwner m_owner;
};

TEST_F(MJTabCtrlTest, ItemsByIndexAndTheSelectionFollowingThem)
{
    MJTabCtrl tabs;
    Make(tabs, {});
    EXPECT_EQ(CurSel(tabs), -1);
    // The image and parameter are set on "B" alone, so reading them back at index 1 later shows
    // that they moved along with their tab.
    EXPECT_EQ(Insert(tabs, 0, TextItem("B", 2, 20)), 0);
    EXPECT_EQ(CurSel(tabs), 0); // the first tab is selected
    EXPECT_EQ(Insert(tabs, 0, TextItem("A")), 0);
    EXPECT_EQ(CurSel(tabs), 1); // the selection stays on "B"
    EXPECT_EQ(Insert(tabs, 2, TextItem("D")), 2);
    // "C" goes in at the index of "D" and pushes it to 3; an insertion does not replace the tab
    // already there.
    EXPECT_EQ(Insert(tabs, 2, TextItem("C")), 2);
    EXPECT_EQ(Labels(tabs), "A,B,C,D");
    EXPECT_EQ(tabs.SendMessage(MJTCM::GetItemCount), 4);

    MJTCItem got;
    got.mask = MJTCIF::Image | MJTCIF::Param;
    // A marker for a field that the mask leaves out: GetItem must not write to it.
    got.text = "untouched";
    EXPECT_EQ(tabs.SendMessage(MJTCM::GetItem, 1, reinterpret_cast<std::intptr_t>(&got)), 1);
    EXPECT_EQ(got.image, 2);
    EXPECT_EQ(got.param, 20);
    EXPECT_EQ(got.text, "untouched");
    MJTCItem change;
    change.mask = MJTCIF::Text;
    change.text = "Beta";
    EXPECT_EQ(tabs.SendMessage(MJTCM::SetItem, 1, reinterpret_cast<std::intptr_t>(&change)), 1);
    got.mask = MJTCIF::Text | MJTCIF::Param;
    tabs.SendMessage(MJTCM::GetItem, 1, reinterpret_cast<std::intptr_t>(&got));
    EXPECT_EQ(got.text, "Beta");
    EXPECT_EQ(got.param, 20); // only what the mask named changed

    // Indices outside the list answer their error value and change nothing.
    MJDrawRect rect(1, 2, 3, 4);
    // There are four tabs, so 4 is the first index without one. InsertItem accepts 4, because that
    // appends, and its first bad index is 5. A refusal is -1 from InsertItem and SetCurSel, where
    // 0 is a proper index, and 0 from the others.
    struct Bad
    {
        unsigned message;
        std::intptr_t index;
        std::intptr_t answer;
    } bad[] = {
        {MJTCM::InsertItem, -1, -1}, {MJTCM::InsertItem, 5, -1}, {MJTCM::GetItem, 4, 0},
        {MJTCM::GetItem, -1, 0},     {MJTCM::SetItem, 4, 0},     {MJTCM::DeleteItem, 4, 0},
        {MJTCM::DeleteItem, -1, 0},  {MJTCM::GetItemRect, 4, 0}, {MJTCM::SetCurSel, 4, -1},
        {MJTCM::SetCurSel, -1, -1},
    };
    for (const Bad& b : bad)
    {
        SCOPED_TRACE(MJControlMessageName(b.message) + " " + std::to_string(b.index));
        MJTCItem item = TextItem("X");
        // GetItemRect writes through its pointer, so it gets the rectangle, whose values are
        // checked after the loop to show that a refusal left it alone.
        std::intptr_t data = b.message == MJTCM::GetItemRect
                                 ? reinterpret_cast<std::intptr_t>(&rect)
                                 : reinterpret_cast<std::intptr_t>(&item);
        {
            // The misuse must be reported as a contract failure with this text. The inner braces
            // end the expectation right after the message, so the state checks below run outside
            // it.
            MJExpectContractFailure misuse(MJControlMessageName(b.message) + ": no item " +
                                           std::to_string(b.index));
            EXPECT_EQ(tabs.SendMessage(b.message, static_cast<std::uintptr_t>(b.index), data),
                      b.answer);
        }
        EXPECT_EQ(Labels(tabs), "A,Beta,C,D");
        EXPECT_EQ(CurSel(tabs), 1);
    }
    EXPECT_EQ(rect, MJDrawRect(1, 2, 3, 4));
    // The index is fine here; it is the null item that is refused.
    EXPECT_EQ(tabs.SendMessage(MJTCM::InsertItem, 0, 0), -1);

    // Deleting before the selection moves it with its tab; deleting it leaves none.
    EXPECT_EQ(tabs.SendMessage(MJTCM::DeleteItem, 0), 1);
    EXPECT_EQ(CurSel(tabs), 0);
    // The tabs are now "Beta", "C" and "D" with "Beta" selected. Removing "D", behind the
    // selection, leaves the index at 0.
    EXPECT_EQ(tabs.SendMessage(MJTCM::DeleteItem, 2), 1);
    EXPECT_EQ(CurSel(tabs), 0);
    // Removes the selected "Beta" itself. "C" moves to index 0 but does not inherit the selection.
    EXPECT_EQ(tabs.SendMessage(MJTCM::DeleteItem, 0), 1);
    EXPECT_EQ(CurSel(tabs), -1);
    EXPECT_EQ(Labels(tabs), "C");
    // This -1 is the previous selection, not an error: nothing was selected, and index 0 exists.
    EXPECT_EQ(tabs.SendMessage(MJTCM::SetCurSel, 0), -1);
    EXPECT_EQ(tabs.SendMessage(MJTCM::DeleteAllItems), 1);
    EXPECT_EQ(tabs.GetItemCount(), 0);
    EXPECT_EQ(CurSel(tabs), -1);
    // None of it tells the parent.
    EXPECT_EQ(Log(), Lines{});
}

TEST_F(MJTabCtrlTest, AClickAsksTheParentThenSelectsAndARefusalKeepsTheOldTab)
{
    MJTabCtrl tabs;
    Make(tabs, {"Triggers", "Actions", "Properties"});
    Click(tabs, Middle(ItemRect(tabs, 1)));
    EXPECT_EQ(CurSel(tabs), 1);
    EXPECT_EQ(Log(), (Lines{"TCN_SELCHANGING", "TCN_SELCHANGE"}));
    EXPECT_EQ(MJWindowManager::GetFocus(), &tabs);

    // The parent sees the old tab still selected while it is asked.
    int seen = -2;
    m_owner.m_onNotify = [&](MJNotifyHeader& header)
    {
        if (header.code == MJTCN::SelChanging)
            seen = CurSel(tabs);
        // Answering 1 to TCN_SELCHANGING refuses the change; 0 lets it go on.
        return header.code == MJTCN::SelChanging ? 1 : 0;
    };
    Click(tabs, Middle(ItemRect(tabs, 2)));
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(CurSel(tabs), 1);
    EXPECT_EQ(Log(), Lines{"TCN_SELCHANGING"});
    // With no handler set, changes are allowed again for the steps that follow.
    m_owner.m_onNotify = {};

    // The selected tab, the strip beyond the tabs and the page send nothing.
    Click(tabs, Middle(ItemRect(tabs, 1)));
    // Ten pixels right of the last tab but still at the height of the row, so this point is on
    // neither a tab nor the page.
    Click(tabs, {ItemRect(tabs, 2).right + 10, ItemRect(tabs, 2).top + 5});
    Click(tabs, {150, 150});
    EXPECT_EQ(Log(), Lines{});
    EXPECT_EQ(CurSel(tabs), 1);

    // Selecting by message tells nothing and answers the previous selection.
    EXPECT_EQ(tabs.SendMessage(MJTCM::SetCurSel, 2), 1);
    EXPECT_EQ(Log(), Lines{});

    // A press holds the capture until the release, for a drag to be followed.
    Later();
    Press(tabs, Middle(ItemRect(tabs, 0)));
    EXPECT_EQ(MJWindowManager::GetCapture(), &tabs);
    // Far to the right of the control, which is 300 pixels wide. The owner still hears of the
    // change and tab 0 is selected, so the outcome does not depend on where the button comes up.
    Release(tabs, {500, 5});
    EXPECT_EQ(MJWindowManager::GetCapture(), nullptr);
    EXPECT_EQ(CurSel(tabs), 0);
    EXPECT_EQ(Log(), (Lines{"TCN_SELCHANGING", "TCN_SELCHANGE"}));
}

TEST_F(MJTabCtrlTest, AParentThatEmptiesTheStripWhileAskedIsNotOverrun)
{
    MJTabCtrl tabs;
    Make(tabs, {"One", "Two", "Three"});
    m_owner.m_onNotify = [&](MJNotifyHeader& header)
    {
        // Removes the very tab that was clicked while the control waits for the answer, and then
        // allows the change. Index 2 is past the end by then, so the control has to check it again
        // after the notification.
        if (header.code == MJTCN::SelChanging)
            tabs.SendMessage(MJTCM::DeleteItem, 2);
        return 0;
    };
    Click(tabs, Middle(ItemRect(tabs, 2)));
    // No TCN_SELCHANGE follows, and the selection stays on the first tab, although the owner did
    // not refuse.
    EXPECT_EQ(Log(), Lines{"TCN_SELCHANGING"});
    EXPECT_EQ(CurSel(tabs), 0);
    EXPECT_EQ(tabs.GetItemCount(), 2);
}

TEST_F(MJTabCtrlTest, LeftAndRightMoveTheSelectionWithTheFocus)
{
    MJTabCtrl tabs;
    Make(tabs, {"One", "Two", "Three"});
    tabs.SetFocus();
    // Three presses from tab 0: two move to 1 and 2, and the third finds no further tab and sends
    // nothing, not even the question. Hence two pairs in the log.
    Key(MJVK::Right, true);
    Key(MJVK::Right, false);
    Key(MJVK::Right, true);
    Key(MJVK::Right, true); // already at the last tab
    EXPECT_EQ(CurSel(tabs), 2);
    EXPECT_EQ(Log(),
              (Lines{"TCN_SELCHANGING", "TCN_SELCHANGE", "TCN_SELCHANGING", "TCN_SELCHANGE"}));
    // Refuses every change, so the next Left leaves a lone TCN_SELCHANGING in the log and the
    // selection on 2.
    m_owner.m_onNotify = [](MJNotifyHeader&) { return 1; };
    Key(MJVK::Left, true);
    EXPECT_EQ(CurSel(tabs), 2);
    m_owner.m_onNotify = {};
    // Again one press more than there are tabs to move to: 2 to 1, 1 to 0, then nothing. With the
    // refused press before, that makes five entries.
    Key(MJVK::Left, true);
    Key(MJVK::Left, true);
    Key(MJVK::Left, true);
    EXPECT_EQ(CurSel(tabs), 0);
    EXPECT_EQ(Log(), (Lines{"TCN_SELCHANGING", "TCN_SELCHANGING", "TCN_SELCHANGE",
                            "TCN_SELCHANGING", "TCN_SELCHANGE"}));
    // Only this bit is compared, so the control may answer other codes as well. It asks a dialog
    // to leave the arrow keys to the control and not use them for moving the focus.
    EXPECT_EQ(tabs.SendMessage(MJMsg::GetDlgCode) & MJDlgCode::WantArrows, MJDlgCode::WantArrows);
    // A disabled control must not react to the key; otherwise Right would move the selection to 1.
    tabs.EnableWindow(false);
    tabs.SetFocus();
    Key(MJVK::Right, true);
    EXPECT_EQ(CurSel(tabs), 0);
}

TEST_F(MJTabCtrlTest, TheDisplayAreaBothWaysAndWhereTabsLie)
{
    MJTabCtrl tabs;
    Make(tabs, {"First", "Second", "A much longer third"});
    MJImageList images = Squares(20, {MJRGB(200, 0, 0), MJRGB(0, 0, 200)});
    MJTCItem withImage;
    // Only the image is named, so the tab keeps its label. The index is set before there is an
    // image list, and the rectangle taken next shows the tab without room for a picture.
    withImage.mask = MJTCIF::Image;
    withImage.image = 1;
    tabs.SendMessage(MJTCM::SetItem, 0, reinterpret_cast<std::intptr_t>(&withImage));
    MJDrawRect before = ItemRect(tabs, 0);
    EXPECT_EQ(tabs.SendMessage(MJTCM::SetImageList, 0, reinterpret_cast<std::intptr_t>(&images)),
              0);
    EXPECT_EQ(tabs.SendMessage(MJTCM::GetImageList), reinterpret_cast<std::intptr_t>(&images));

    // The tabs lie side by side in one row, as high as the taller of the image and the label.
    MJDrawRect r0 = ItemRect(tabs, 0), r1 = ItemRect(tabs, 1), r2 = ItemRect(tabs, 2);
    EXPECT_EQ(r0.left, MJTabCtrl::Raise);
    EXPECT_EQ(r0.top, MJTabCtrl::Raise);
    EXPECT_EQ(r1.left, r0.right);
    EXPECT_EQ(r2.left, r1.right);
    // Taking the padding and 2 more pixels off the old height leaves the label's height. The
    // taller of that and the 20 pixel image then gets the same amounts added back.
    EXPECT_EQ(r0.Height(), std::max(20, before.Height() - 2 * MJTabCtrl::PaddingY - 2) +
                               2 * MJTabCtrl::PaddingY + 2);
    // The first tab grows by the image and the gap beside it, now that its index refers to a real
    // image.
    EXPECT_EQ(r0.Width(), before.Width() + 20 + MJTabCtrl::ImageGap);
    EXPECT_GT(r2.Width(), r1.Width());

    // The display area lies inside the page under the tabs; the larger form gives back the
    // window rectangle.
    for (MJDrawRect window :
         {MJDrawRect(0, 0, 300, 200), MJDrawRect(10, 20, 310, 220), MJDrawRect()})
    {
        // The last of the three rectangles is empty, and its display area comes out turned inside
        // out, with right below left. The values are not held at zero, which is why the way back
        // still gives the exact original.
        MJDrawRect display = window;
        tabs.SendMessage(MJTCM::AdjustRect, 0, reinterpret_cast<std::intptr_t>(&display));
        EXPECT_EQ(display,
                  MJDrawRect(window.left + MJTabCtrl::Margin,
                             window.top + r0.bottom + MJTabCtrl::Margin,
                             window.right - MJTabCtrl::Margin, window.bottom - MJTabCtrl::Margin));
        // A 1 instead of 0 asks for the opposite direction, from the display area to the window
        // around it.
        tabs.SendMessage(MJTCM::AdjustRect, 1, reinterpret_cast<std::intptr_t>(&display));
        EXPECT_EQ(display, window);
    }

    // Tab rectangles leave out their right and bottom edges, so right - 1 still hits the third tab
    // and right hits nothing. Within a tab, whatever is not the image counts as the label, even
    // the corner pixel.
    struct Hit
    {
        const char* what;
        MJDrawPoint point;
        int index;
        unsigned flags;
    } hits[] = {
        {"the first tab's image",
         {r0.left + MJTabCtrl::PaddingX + 3, r0.top + 10},
         0,
         MJTCHT::OnItemIcon},
        {"the first tab's label", {r0.right - 4, r0.top + 10}, 0, MJTCHT::OnItemLabel},
        {"the first tab's left edge", {r0.left, r0.top}, 0, MJTCHT::OnItemLabel},
        {"the second tab", Middle(r1), 1, MJTCHT::OnItemLabel},
        {"the third tab's last pixel", {r2.right - 1, r2.bottom - 1}, 2, MJTCHT::OnItemLabel},
        {"just right of the last tab", {r2.right, r2.top + 5}, -1, MJTCHT::Nowhere},
        {"above the tabs", {r1.left + 5, 0}, -1, MJTCHT::Nowhere},
        {"the page", {150, 150}, -1, MJTCHT::Nowhere},
        {"left of the control", {-1, r0.top + 5}, -1, MJTCHT::Nowhere},
    };
    for (const Hit& h : hits)
    {
        SCOPED_TRACE(h.what);
        MJTCHitTestInfo info;
        info.pt = h.point;
        // The index is the answer, while the flags come back in the structure that was passed in.
        EXPECT_EQ(tabs.SendMessage(MJTCM::HitTest, 0, reinterpret_cast<std::intptr_t>(&info)),
                  h.index);
        EXPECT_EQ(info.flags, h.flags);
    }

    // A row height of its own, and back to the one the labels and images need.
    EXPECT_EQ(tabs.SendMessage(MJTCM::SetItemSize, 0, 60 | (25 << 16)), 0);
    // The size is packed as width in the low 16 bits and height in the high ones. Only the height
    // of 25 takes effect: the width stays what the label needs, not 60.
    EXPECT_EQ(ItemRect(tabs, 1).Height(), 25);
    EXPECT_EQ(ItemRect(tabs, 1).Width(), r1.Width());
    MJDrawRect display(0, 0, 300, 200);
    tabs.SendMessage(MJTCM::AdjustRect, 0, reinterpret_cast<std::intptr_t>(&display));
    EXPECT_EQ(display.top, MJTabCtrl::Raise + 25 + MJTabCtrl::Margin);
    // Answers the size set before, still packed. A height of 0 returns the row to the one worked
    // out from font and images, so the second tab gets its old rectangle back.
    EXPECT_EQ(tabs.SendMessage(MJTCM::SetItemSize, 0, 0), 60 | (25 << 16));
    EXPECT_EQ(ItemRect(tabs, 1), r1);

    // Tabs past the right edge are laid out but cannot be hit outside the control.
    for (int i = 0; i < 6; ++i)
        Insert(tabs, tabs.GetItemCount(), TextItem("Overflowing tab"));
    MJDrawRect last = ItemRect(tabs, tabs.GetItemCount() - 1);
    EXPECT_GT(last.right, 300);
    MJTCHitTestInfo outside;
    // The control ends at x 300, so 310 hits nothing even though the row of tabs is laid out
    // beyond the edge.
    outside.pt = {310, last.top + 5};
    EXPECT_EQ(tabs.SendMessage(MJTCM::HitTest, 0, reinterpret_cast<std::intptr_t>(&outside)), -1);
}

// A strip no taller than its row of tabs (the page out of sight): the page's
// top edge runs along the bottom under the other tabs, and the selected tab
// stands open above it, so that the selected one is told apart.
TEST_F(MJTabCtrlTest, AStripOfTabsAloneShowsTheSelectedOneOpen)
{
    MJTabCtrl tabs;
    // The height is 37 - 10 = 27 pixels, just enough for the row.
    ASSERT_TRUE(tabs.Create(MJWS::Visible, Rect(10, 10, 310, 37), &m_owner, 12));
    for (const char* label : {"Scene 1", "Scene 2", "Definitions"})
        Insert(tabs, tabs.GetItemCount(), TextItem(label));
    tabs.SendMessage(MJTCM::SetItemSize, 0, 0 | (25 << 16));
    tabs.SendMessage(MJTCM::SetCurSel, 1);
    // Ties the fixed rectangle above to the constant: if Raise changes, the bottom row of pixels
    // is no longer the page's edge, and the pixel checks below would look in the wrong place.
    ASSERT_EQ(MJTabCtrl::Raise + 25, 27) << "the page's top edge lies at the strip's bottom";
    // Painted afresh, so that the picture shows the row height and selection set just before.
    tabs.Invalidate(false);
    tabs.UpdateWindow();
    const MJBitmap shown = MJWindowManager::CaptureWindow(tabs);
    const int bottom = shown.GetHeight() - 1;
    const MJDrawRect other = ItemRect(tabs, 0);
    const MJDrawRect selected = ItemRect(tabs, 1);
    EXPECT_EQ(shown.GetPixel(other.left + other.Width() / 2, bottom),
              MJGetSysColour(MJSysColour::BtnHighlight));
    EXPECT_EQ(shown.GetPixel(ItemRect(tabs, 2).left + 10, bottom),
              MJGetSysColour(MJSysColour::BtnHighlight));
    // Under the selected tab the edge is interrupted by the face colour, where the tabs beside it
    // have the highlight.
    EXPECT_EQ(shown.GetPixel(selected.left + selected.Width() / 2, bottom),
              MJGetSysColour(MJSysColour::BtnFace));

    // With its page in sight a tab control looks as it always did.
    MJTabCtrl paged;
    Make(paged, {"One", "Two"});
    paged.Invalidate(false);
    paged.UpdateWindow();
    const MJBitmap page = MJWindowManager::CaptureWindow(paged);
    EXPECT_EQ(page.GetPixel(150, page.GetHeight() - 10), MJGetSysColour(MJSysColour::BtnFace));
}

TEST_F(MJTabCtrlTest, AVerticalRowStandsAlongTheLeftEdgeWithItsLabelsReadingUpwards)
{
    MJTabCtrl tabs;
    // Taller than wide, 200 by 300, as the tabs run down its left side.
    ASSERT_TRUE(tabs.Create(MJWS::Visible | MJTCS::Vertical, Rect(10, 10, 210, 310), &m_owner, 12));
    for (const char* label : {" Scenes ", " Object Definitions ", " Actions "})
        Insert(tabs, tabs.GetItemCount(), TextItem(label));
    MJImageList images = Squares(16, {MJRGB(200, 0, 0)});
    tabs.SendMessage(MJTCM::SetImageList, 0, reinterpret_cast<std::intptr_t>(&images));
    MJTCItem withImage;
    withImage.mask = MJTCIF::Image;
    withImage.image = 0;
    tabs.SendMessage(MJTCM::SetItem, 2, reinterpret_cast<std::intptr_t>(&withImage));

    // One below the other, as long as their labels and as wide as a row is high.
    const MJDrawRect r0 = ItemRect(tabs, 0), r1 = ItemRect(tabs, 1), r2 = ItemRect(tabs, 2);
    const MJFont font = MJFont::DefaultGui();
    EXPECT_EQ(r0.left, MJTabCtrl::Raise);
    EXPECT_EQ(r0.top, MJTabCtrl::Raise);
    EXPECT_EQ(r1.top, r0.bottom);
    EXPECT_EQ(r2.top, r1.bottom);
    EXPECT_EQ(r1.left, r0.left);
    // Along the row a tab is as long as its label plus padding at both ends. Here that is the
    // height, since the text is turned. This tab has no image to add to it.
    EXPECT_EQ(r1.Height(), font.GetTextExtent(" Object Definitions ").cx + 2 * MJTabCtrl::PaddingX);
    // The thickness of the row comes from the taller of the font and the 16 pixel image, and the
    // tabs without an image share it.
    const int row = std::max(font.GetMetrics().height, 16) + 2 * MJTabCtrl::PaddingY + 2;
    for (const MJDrawRect& r : {r0, r1, r2})
        EXPECT_EQ(r.Width(), row);

    // The page lies right of the tabs.
    MJDrawRect display(0, 0, 200, 300);
    tabs.SendMessage(MJTCM::AdjustRect, 0, reinterpret_cast<std::intptr_t>(&display));
    // Only the left side makes room for the tabs; the other three are moved in by the margin
    // alone.
    EXPECT_EQ(display, MJDrawRect(r2.right + MJTabCtrl::Margin, MJTabCtrl::Margin,
                                  200 - MJTabCtrl::Margin, 300 - MJTabCtrl::Margin));
    tabs.SendMessage(MJTCM::AdjustRect, 1, reinterpret_cast<std::intptr_t>(&display));
    EXPECT_EQ(display, MJDrawRect(0, 0, 200, 300));

    // The image comes first along the tab, so at its bottom.
    MJTCHitTestInfo hit;
    // The labels read upwards, so a tab begins at its bottom: padding first, then the image. Four
    // pixels beyond the padding is well inside the 16 pixel square.
    hit.pt = {r2.left + r2.Width() / 2, r2.bottom - MJTabCtrl::PaddingX - 4};
    EXPECT_EQ(tabs.SendMessage(MJTCM::HitTest, 0, reinterpret_cast<std::intptr_t>(&hit)), 2);
    EXPECT_EQ(hit.flags, MJTCHT::OnItemIcon);
    // Near the top is the far end of the tab, where the label stops.
    hit.pt = {r2.left + r2.Width() / 2, r2.top + MJTabCtrl::PaddingX + 2};
    EXPECT_EQ(tabs.SendMessage(MJTCM::HitTest, 0, reinterpret_cast<std::intptr_t>(&hit)), 2);
    EXPECT_EQ(hit.flags, MJTCHT::OnItemLabel);

    // The label of a tab is drawn turned: its ink is taller than wide, inside the tab.
    MJBitmap shown = MJWindowManager::CaptureWindow(tabs);
    // Starts inside out, so the first text pixel found sets all four sides. Adding 1 to x and y
    // keeps right and bottom just outside the ink.
    MJDrawRect ink(1000, 1000, -1, -1);
    for (int y = r1.top; y < r1.bottom; ++y)
        for (int x = r1.left; x < r1.right; ++x)
            if (shown.GetPixel(x, y) == MJGetSysColour(MJSysColour::BtnText))
                ink = MJDrawRect(std::min(ink.left, x), std::min(ink.top, y),
                                 std::max(ink.right, x + 1), std::max(ink.bottom, y + 1));
    // If no text pixel was found, the rectangle is still inside out and its sizes would mean
    // nothing.
    ASSERT_GT(ink.right, ink.left);
    EXPECT_GT(ink.Height(), 3 * ink.Width());
    // Measured without the label's spaces, which leave no ink. The 4 pixels allow for blank space
    // at the ends of the first and last glyphs.
    EXPECT_GE(ink.Height(), font.GetTextExtent("Object Definitions").cx - 4);
    // The red image sits at the bottom of its tab.
    EXPECT_EQ(shown.GetPixel(r2.left + r2.Width() / 2, r2.bottom - MJTabCtrl::PaddingX - 4),
              MJRGB(200, 0, 0));

    // Up and Down move the selection as Left and Right do.
    tabs.SetFocus();
    // Empties the log, so that the list below holds only what the keys caused.
    Log();
    Key(MJVK::Down, true);
    Key(MJVK::Down, true);
    EXPECT_EQ(CurSel(tabs), 2);
    // The keys take the selection from 0 to 1, to 2 and back to 1; each step is allowed and so
    // adds one pair to the log.
    Key(MJVK::Up, true);
    EXPECT_EQ(CurSel(tabs), 1);
    EXPECT_EQ(Log(), (Lines{"TCN_SELCHANGING", "TCN_SELCHANGE", "TCN_SELCHANGING", "TCN_SELCHANGE",
                            "TCN_SELCHANGING", "TCN_SELCHANGE"}));
}
