// Opens a window holding a multi-selection tree, a grid whose items are
// dragged out with the window layer's drag and drop (as the gallery does),
// and a drop target, on a real display through the desktop back-end, and
// works them with real mouse and key input through the X server (xdotool):
// items are selected with a click, Shift+click and Ctrl+click, the selection
// is dragged within the tree and dropped after an item, and a grid item is
// dragged onto the drop target. The screen is pictured (to a fresh folder
// whose path is printed) and the selection and the drop are found by their
// colours. Run under xvfb-run (ctest does when it is installed).

#include <gtest/gtest.h>

#include <QImage>

#include <map>
#include <string>
#include <vector>

#include "controls/MJGridControl.h"
#include "controls/MJMultiSelectTreeCtrl2.h"
#include "controls/MJOleDropTarget.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/draw/MJDC.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJClipboard.h"
#include "platform/gui/MJDataObject.h"
#include "platform/gui/MJDataSource.h"
#include "platform/gui/MJPaintDC.h"
#include "platform/gui/MJTypedWnd.h"
#include "platform/gui/MJWindowManager.h"
#include "platform/gui/testing/MJDesktopCheckTools.h"

namespace
{
constexpr const char* FrameClass = "MJTreeDropCheck";
const MJColour Dropped = MJRGB(0, 160, 0);
const MJColour Waiting = MJRGB(255, 255, 255);

// Drags its selection within itself and writes each drop down.
class DropTree : public MJMultiSelectTreeCtrl2
{
public:
    std::vector<std::string> m_drops;

protected:
    bool CanDrag(MJMouseButton) override { return true; }
    unsigned CanDrop(MJTreeItem, MJMouseButton, unsigned flags) override
    {
        return (flags & MJMouseKeys::Control) ? DropCopy : DropMove;
    }
    void DoDrop(MJTreeItem item, MJMouseButton, unsigned, bool after) override
    {
        m_drops.push_back(GetItemText(item) + (after ? " after" : " before"));
    }
};

// Drags an item out with its text, as the gallery drags its thumbnails.
class SourceGrid : public MJGridControl
{
public:
    unsigned m_format = 0;
    unsigned m_effect = 0;
    int m_drags = 0;

protected:
    void BeginLeftDrag(int index, MJDrawPoint) override
    {
        ++m_drags;
        MJDataSource source;
        source.CacheData(m_format, GetItemText(index));
        m_effect = source.DoDragDrop(MJDropEffect::Copy | MJDropEffect::Move);
    }
};

// Takes text of the format and turns green once something was dropped.
class DropWell : public MJTypedWnd, public MJOleDropTarget
{
public:
    unsigned m_format = 0;
    std::vector<std::string> m_log;
    std::string m_dropped;

    unsigned OnDragEnter(MJWnd& window, MJDataObject& data, unsigned keys,
                         MJDrawPoint point) override
    {
        m_log.push_back("enter");
        return MJOleDropTarget::OnDragEnter(window, data, keys, point);
    }
    void OnDragLeave(MJWnd& window) override
    {
        m_log.push_back("leave");
        MJOleDropTarget::OnDragLeave(window);
    }
    unsigned OnDrop(MJWnd&, MJDataObject& data, unsigned effect, unsigned, unsigned,
                    MJDrawPoint) override
    {
        m_log.push_back("drop " + std::to_string(effect));
        data.GetData(m_format, m_dropped);
        Invalidate(false);
        return effect;
    }

protected:
    bool CanAcceptDrop(MJWnd&, MJDataObject& data, MJDrawPoint) override
    {
        std::string text;
        return data.GetData(m_format, text);
    }
    void OnPaint() override
    {
        MJPaintDC dc(*this);
        dc.FillSolidRect(GetClientRect(), m_dropped.empty() ? Waiting : Dropped);
    }
};

class MJTreeDropCheck : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MJDesktopStart());
        MJRegisterControlClasses();
        ASSERT_TRUE(m_pictures.IsCreated());
        MJWindowClass frameClass;
        frameClass.name = FrameClass;
        frameClass.background = MJSysColour::BtnFace;
        MJWindowManager::RegisterClass(frameClass);
        ASSERT_TRUE(m_frame.CreateEx(0, FrameClass, "Tree and drop",
                                     MJWS::OverlappedWindow | MJWS::Visible,
                                     MJDrawRect(60, 60, 500, 420), nullptr));
        ASSERT_TRUE(m_tree.Create(MJTVS::HasButtons | MJTVS::HasLines | MJTVS::LinesAtRoot |
                                      MJTVS::ShowSelAlways | MJWS::Visible | MJWS::Border,
                                  MJDrawRect(10, 10, 200, 300), &m_frame, 5));
        for (const char* top : {"Fruit", "Vegetables", "Nuts"})
            m_items[top] = m_tree.InsertItem(top);
        m_items["Apple"] = m_tree.InsertItem("Apple", m_items["Fruit"]);
        m_items["Banana"] = m_tree.InsertItem("Banana", m_items["Fruit"]);
        m_items["Carrot"] = m_tree.InsertItem("Carrot", m_items["Vegetables"]);
        m_items["Leek"] = m_tree.InsertItem("Leek", m_items["Vegetables"]);
        m_tree.Expand(m_items["Fruit"], MJTVE::Expand);
        m_tree.Expand(m_items["Vegetables"], MJTVE::Expand);

        const unsigned format = MJClipboard::RegisterFormat("MJTreeDropCheck");
        m_grid.m_format = format;
        m_grid.SetItemSize({60, 40});
        ASSERT_TRUE(m_grid.Create(MJWS::Visible | MJWS::Border, MJDrawRect(220, 10, 420, 150),
                                  &m_frame, 11));
        for (int i = 0; i < 6; ++i)
            m_grid.AddItem("Item " + std::to_string(i), i);
        m_well.m_format = format;
        ASSERT_TRUE(m_well.CreateEx(MJWSEx::ClientEdge, FrameClass, "", MJWS::Child | MJWS::Visible,
                                    MJDrawRect(220, 170, 420, 300), &m_frame, 12));
        ASSERT_TRUE(m_well.OleRegister(&m_well));
        MJDesktopSettle();
    }
    void TearDown() override
    {
        m_well.DestroyWindow();
        m_grid.DestroyWindow();
        m_tree.DestroyWindow();
        m_frame.DestroyWindow();
    }
    // A drag's own loop takes the events inside it.
    bool Run(const QStringList& arguments) { return MJDesktopXdo(arguments); }
    static QStringList MoveTo(MJDrawPoint screen)
    {
        return {"mousemove", QString::number(screen.x), QString::number(screen.y), "sleep", "0.05"};
    }
    bool ClickAt(MJDrawPoint screen, const char* held = nullptr)
    {
        QStringList arguments = MoveTo(screen);
        if (held)
            arguments << "keydown" << held;
        arguments << "click"
                  << "1";
        if (held)
            arguments << "keyup" << held;
        return Run(arguments);
    }
    // A press at from, moves in steps to to, and the release there: one run,
    // so that a drag's own loop sees it all.
    bool DragFromTo(MJDrawPoint from, MJDrawPoint to)
    {
        QStringList arguments = MoveTo(from);
        arguments << "mousedown"
                  << "1";
        for (int step = 1; step <= 5; ++step)
            arguments << MoveTo(
                {from.x + (to.x - from.x) * step / 5, from.y + (to.y - from.y) * step / 5});
        arguments << MoveTo({to.x + 1, to.y}) << "mouseup"
                  << "1";
        return Run(arguments);
    }
    // The middle of an item's label (dy from the middle), on the screen.
    MJDrawPoint Label(const std::string& text, int dy = 0)
    {
        MJTVItemRect rect;
        rect.item = m_items.at(text);
        m_tree.SendMessage(MJTVM::GetItemRect, 1, reinterpret_cast<std::intptr_t>(&rect));
        return m_tree.ClientToScreen(
            {rect.rect.left + 6, (rect.rect.top + rect.rect.bottom) / 2 + dy});
    }
    MJDrawRect LabelRect(const std::string& text)
    {
        MJTVItemRect rect;
        rect.item = m_items.at(text);
        m_tree.SendMessage(MJTVM::GetItemRect, 1, reinterpret_cast<std::intptr_t>(&rect));
        const MJDrawPoint corner = m_tree.ClientToScreen({rect.rect.left, rect.rect.top});
        return {corner.x, corner.y, corner.x + rect.rect.Width(), corner.y + rect.rect.Height()};
    }
    std::vector<std::string> Selection()
    {
        std::vector<MJTreeItem> items;
        m_tree.BuildSortedSelectionList(items);
        std::vector<std::string> names;
        for (MJTreeItem item : items)
            names.push_back(m_tree.GetItemText(item));
        return names;
    }

    MJWnd m_frame;
    DropTree m_tree;
    SourceGrid m_grid;
    DropWell m_well;
    std::map<std::string, MJTreeItem> m_items;
    MJDesktopPictures m_pictures{"MJTreeDropCheck"};
};
} // namespace

TEST_F(MJTreeDropCheck, TreeSelectionTreeDropAndDropTargetTakeRealInput)
{
    if (MJDesktopXdotool().isEmpty())
        GTEST_SKIP() << "xdotool is not installed";
    using Names = std::vector<std::string>;

    // A click, a Shift+click from it, and a Ctrl+click adding one more.
    ASSERT_TRUE(ClickAt(Label("Apple")));
    ASSERT_TRUE(MJDesktopPumpUntil([&] { return Selection() == Names{"Apple"}; }))
        << "the click did not reach the tree";
    ASSERT_TRUE(ClickAt(Label("Carrot"), "shift"));
    ASSERT_TRUE(ClickAt(Label("Nuts"), "ctrl"));
    EXPECT_TRUE(MJDesktopPumpUntil(
        [&] {
            return Selection() == Names{"Apple", "Banana", "Vegetables", "Carrot", "Nuts"};
        }))
        << Selection().size();

    // The selection dragged from Apple and dropped below the middle of Leek.
    ASSERT_TRUE(DragFromTo(Label("Apple"), Label("Leek", 4)));
    EXPECT_TRUE(MJDesktopPumpUntil([&] { return !m_tree.m_drops.empty(); }))
        << "the drag within the tree did not drop";
    EXPECT_EQ(m_tree.m_drops, Names{"Leek after"});
    EXPECT_FALSE(m_tree.IsDragging());
    EXPECT_EQ(Selection(), (Names{"Apple", "Banana", "Vegetables", "Carrot", "Nuts"}));

    // Selected rows are drawn selected, the others not.
    const MJColour highlight = MJGetSysColour(MJSysColour::Highlight);
    const auto shownSelected = [&](const QImage& shot, const std::string& text)
    {
        const MJDrawRect rect = LabelRect(text);
        return MJDesktopCount(shot, rect, [&](MJColour c) { return c == highlight; }) >
               rect.Width() * rect.Height() / 3;
    };
    QImage shot;
    EXPECT_TRUE(MJDesktopPumpUntil(
        [&]
        {
            shot = MJDesktopShoot();
            return shownSelected(shot, "Apple") && shownSelected(shot, "Carrot") &&
                   shownSelected(shot, "Nuts") && !shownSelected(shot, "Leek");
        }))
        << "the selection is not drawn as it is";
    EXPECT_TRUE(m_pictures.Save(shot, "tree-selection.png"));

    // A grid item dragged onto the drop target: it enters, and the drop
    // moves the item's text (no key held).
    const MJDrawRect item = m_grid.GetItemRect(1);
    const MJDrawPoint from = m_grid.ClientToScreen({item.left + 10, item.top + 10});
    const MJDrawPoint to = m_well.ClientToScreen({100, 60});
    ASSERT_TRUE(DragFromTo(from, to));
    EXPECT_TRUE(MJDesktopPumpUntil([&] { return !m_well.m_dropped.empty(); }))
        << "the drop target took no drop";
    EXPECT_EQ(m_grid.m_drags, 1);
    EXPECT_EQ(m_well.m_dropped, "Item 1");
    ASSERT_FALSE(m_well.m_log.empty());
    EXPECT_EQ(m_well.m_log.front(), "enter");
    EXPECT_EQ(m_well.m_log.back(), "drop " + std::to_string(MJDropEffect::Move));
    EXPECT_EQ(m_grid.m_effect, MJDropEffect::Move);
    EXPECT_FALSE(m_grid.IsButtonDown());

    Run({"mousemove", "700", "700"});
    const MJDrawRect well = MJDesktopClientOnScreen(m_well);
    EXPECT_TRUE(MJDesktopPumpUntil(
        [&]
        {
            shot = MJDesktopShoot();
            return MJDesktopCount(shot, well, [](MJColour c) { return c == Dropped; }) >
                   well.Width() * well.Height() * 9 / 10;
        }))
        << "the drop target does not show the drop";
    EXPECT_TRUE(m_pictures.Save(shot, "tree-drop.png"));
}
