// A small tool window built from the common controls: a flat toolbar with
// tooltips, a tab strip and, on its page, a tree beside a report list. The
// pointer rests on a toolbar button until its tip opens; the screen round the
// window is compared with a reference picture and checked at points taken
// from the controls' own rectangles.

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <string>

#include "platform/controls/MJListCtrl.h"
#include "platform/controls/MJTabCtrl.h"
#include "platform/controls/MJToolBar.h"
#include "platform/controls/MJToolTip.h"
#include "platform/controls/MJTreeCtrl.h"
#include "platform/controls/tests/MJControlTestFixture.h"
#include "platform/draw/MJBitmap.h"
#include "platform/draw/MJDC.h"
#include "platform/draw/MJImageList.h"

namespace
{
// The window's commands: the toolbar's buttons.
enum Command : int
{
    New = 1001,
    Open,
    Save,
    Grid,
    Zoom,
};

// The tool window: answers the toolbar tooltip's request for text.
class ToolWindow : public MJNotificationLogWnd
{
public:
    ToolWindow() : MJNotificationLogWnd(MJControlNotificationName) {}

    std::intptr_t WindowProc(MJMessage& msg) override
    {
        if (msg.message == MJMsg::Notify && msg.data &&
            reinterpret_cast<MJNotifyHeader*>(msg.data)->code == MJTTN::NeedText)
        {
            auto& info = *reinterpret_cast<MJToolTipDispInfo*>(msg.data);
            static const std::map<std::uintptr_t, const char*> tips = {
                {New, "New"}, {Open, "Open"}, {Save, "Save"}, {Grid, "Grid"}, {Zoom, "Zoom"}};
            auto tip = tips.find(info.id);
            info.SetText(tip == tips.end() ? "" : tip->second);
            return 0;
        }
        return MJNotificationLogWnd::WindowProc(msg);
    }
};

// The toolbar's five 16 x 15 glyphs on the mask colour: a page, a folder, a
// disk, a grid and a magnifier.
MJBitmap ToolGlyphs()
{
    constexpr int w = 16, h = 15;
    MJBitmap strip(5 * w, h);
    MJDC dc(strip);
    dc.FillSolidRect(MJDrawRect(0, 0, 5 * w, h), MJMaskColour);
    const MJColour black = MJRGB(0, 0, 0), white = MJRGB(255, 255, 255);
    // A page with a folded corner.
    dc.FillSolidRect(MJDrawRect(3, 1, 13, 14), black);
    dc.FillSolidRect(MJDrawRect(4, 2, 12, 13), white);
    dc.FillSolidRect(MJDrawRect(9, 1, 13, 5), MJMaskColour);
    for (int i = 0; i < 4; ++i)
    {
        strip.SetPixel(9 + i, 1 + i, black);
        strip.SetPixel(9, 1 + i, black);
        strip.SetPixel(9 + i, 4, black);
    }
    strip.SetPixel(12, 4, black);
    // A folder.
    int x = w;
    dc.FillSolidRect(MJDrawRect(x + 1, 3, x + 7, 5), MJRGB(128, 128, 0));
    dc.FillSolidRect(MJDrawRect(x + 1, 4, x + 15, 13), MJRGB(128, 128, 0));
    dc.FillSolidRect(MJDrawRect(x + 2, 6, x + 14, 12), MJRGB(255, 255, 0));
    // A disk: dark body, white label, grey shutter.
    x = 2 * w;
    dc.FillSolidRect(MJDrawRect(x + 1, 1, x + 15, 14), MJRGB(0, 0, 128));
    dc.FillSolidRect(MJDrawRect(x + 4, 2, x + 12, 7), white);
    dc.FillSolidRect(MJDrawRect(x + 5, 9, x + 11, 14), MJRGB(192, 192, 192));
    dc.FillSolidRect(MJDrawRect(x + 6, 10, x + 8, 13), MJRGB(0, 0, 128));
    // A grid of three by three cells.
    x = 3 * w;
    for (int i = 0; i < 4; ++i)
    {
        dc.FillSolidRect(MJDrawRect(x + 2 + 4 * i, 1, x + 3 + 4 * i, 14), black);
        dc.FillSolidRect(MJDrawRect(x + 2, 1 + 4 * i, x + 15, 2 + 4 * i), black);
    }
    // A magnifier: a ring round a light lens and a handle.
    x = 4 * w;
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px)
        {
            int dx = px - 6, dy = py - 6, d = dx * dx + dy * dy;
            if (d <= 12)
                strip.SetPixel(x + px, py, MJRGB(192, 224, 255));
            else if (d <= 26)
                strip.SetPixel(x + px, py, black);
        }
    for (int i = 0; i < 4; ++i)
    {
        dc.FillSolidRect(MJDrawRect(x + 10 + i, 10 + i, x + 12 + i, 12 + i), MJRGB(128, 64, 0));
    }
    return strip;
}

// The tree's and list's 16 x 16 icons: a closed folder, an open folder, a
// shape (a red circle) and a picture (a green hill under a blue sky).
MJBitmap ItemIcons()
{
    constexpr int s = 16;
    MJBitmap strip(4 * s, s);
    MJDC dc(strip);
    dc.FillSolidRect(MJDrawRect(0, 0, 4 * s, s), MJMaskColour);
    const MJColour olive = MJRGB(128, 128, 0), yellow = MJRGB(255, 255, 128);
    dc.FillSolidRect(MJDrawRect(1, 3, 7, 5), olive);
    dc.FillSolidRect(MJDrawRect(1, 4, 15, 14), olive);
    dc.FillSolidRect(MJDrawRect(2, 6, 14, 13), yellow);
    int x = s;
    dc.FillSolidRect(MJDrawRect(x + 1, 3, x + 7, 5), olive);
    dc.FillSolidRect(MJDrawRect(x + 1, 4, x + 13, 14), olive);
    dc.FillSolidRect(MJDrawRect(x + 2, 5, x + 12, 7), yellow);
    for (int row = 0; row < 6; ++row)
        dc.FillSolidRect(MJDrawRect(x + 4 - row / 2, 8 + row, x + 16 - row / 2, 9 + row), yellow);
    x = 2 * s;
    for (int py = 0; py < s; ++py)
        for (int px = 0; px < s; ++px)
        {
            int dx = 2 * px - 15, dy = 2 * py - 15, d = dx * dx + dy * dy;
            if (d <= 121)
                strip.SetPixel(x + px, py, MJRGB(224, 0, 0));
            else if (d <= 169)
                strip.SetPixel(x + px, py, MJRGB(96, 0, 0));
        }
    x = 3 * s;
    dc.FillSolidRect(MJDrawRect(x + 1, 2, x + 15, 14), MJRGB(0, 0, 0));
    dc.FillSolidRect(MJDrawRect(x + 2, 3, x + 14, 13), MJRGB(128, 192, 255));
    for (int row = 0; row < 5; ++row)
        dc.FillSolidRect(MJDrawRect(x + 6 - row, 8 + row, x + 9 + row, 9 + row), MJRGB(0, 160, 0));
    return strip;
}

enum Icon : int
{
    Folder,
    OpenFolder,
    Shape,
    Picture,
};

// Draws the window and each of its descendants now.
void UpdateAll(MJWnd& window)
{
    window.UpdateWindow();
    for (MJWnd* child : window.GetChildren())
        UpdateAll(*child);
}
} // namespace

class MJCommonControlsShowcaseTest : public MJControlTest
{
protected:
    void SetUp() override
    {
        MJControlTest::SetUp();
        m_panel->ShowWindow(MJShow::Hide);
        ASSERT_TRUE(m_window.CreateEx(0, PanelClass, "Library",
                                      MJWS::Popup | MJWS::Caption | MJWS::Visible,
                                      Rect(100, 100, 440, 350), nullptr));
    }
    void TearDown() override
    {
        m_window.DestroyWindow();
        MJControlTest::TearDown();
    }

    ToolWindow m_window;
};

TEST_F(MJCommonControlsShowcaseTest, AToolWindowWithAnOpenTip)
{
    // The toolbar: new, open, save | grid (a check button, on), zoom (with a menu).
    MJToolBar bar;
    ASSERT_TRUE(bar.Create(MJTBStyle::Flat | MJTBStyle::ToolTips | MJCCS::NoDivider | MJWS::Visible,
                           Rect(0, 0, 0, 0), &m_window, 10));
    bar.SendMessage(MJTB::SetExtendedStyle, 0, MJTBStyleEx::DrawDDArrows);
    MJBitmap glyphs = ToolGlyphs();
    MJTBAddBitmap add{&glyphs};
    ASSERT_EQ(bar.SendMessage(MJTB::AddBitmap, 5, reinterpret_cast<std::intptr_t>(&add)), 0);
    auto button = [](int command, int image, std::uint8_t style)
    {
        MJTBButton b;
        b.bitmap = image;
        b.command = command;
        b.style = style;
        b.state = MJTBState::Enabled;
        return b;
    };
    MJTBButton separator;
    separator.style = MJTBStyle::Sep;
    separator.state = 0;
    MJTBButton buttons[] = {
        button(New, 0, MJTBStyle::Button),  button(Open, 1, MJTBStyle::Button),
        button(Save, 2, MJTBStyle::Button), separator,
        button(Grid, 3, MJTBStyle::Check),  button(Zoom, 4, MJTBStyle::DropDown)};
    ASSERT_TRUE(bar.SendMessage(MJTB::AddButtons, std::size(buttons),
                                reinterpret_cast<std::intptr_t>(buttons)));
    bar.SendMessage(MJTB::AutoSize);
    bar.SendMessage(MJTB::CheckButton, Grid, 1);
    MJDrawRect barRect = bar.GetPlacement();
    auto itemRect = [&bar](int index)
    {
        MJDrawRect r;
        EXPECT_TRUE(bar.SendMessage(MJTB::GetItemRect, static_cast<std::uintptr_t>(index),
                                    reinterpret_cast<std::intptr_t>(&r)));
        return r;
    };

    // The tab strip under it; its page holds the tree and the list, which
    // lie above it among the window's children.
    MJDrawRect client = m_window.GetClientRect();
    MJTabCtrl tabs;
    ASSERT_TRUE(tabs.Create(MJWS::Visible | MJWS::ClipSiblings,
                            Rect(4, barRect.bottom + 4, client.right - 4, client.bottom - 4),
                            &m_window, 11));
    for (const char* label : {"Scenes", "Library", "Sounds"})
    {
        MJTCItem item;
        item.mask = MJTCIF::Text;
        item.text = label;
        tabs.SendMessage(MJTCM::InsertItem, static_cast<std::uintptr_t>(tabs.GetItemCount()),
                         reinterpret_cast<std::intptr_t>(&item));
    }
    tabs.SendMessage(MJTCM::SetCurSel, 1);
    MJDrawRect page = tabs.GetClientRect();
    tabs.SendMessage(MJTCM::AdjustRect, 0, reinterpret_cast<std::intptr_t>(&page));
    page = page.Offset(tabs.GetPlacement().left, tabs.GetPlacement().top);

    MJImageList icons;
    ASSERT_TRUE(icons.Create(ItemIcons(), 16, MJMaskColour));

    // The tree: the library's folders, Graphics open and selected.
    MJTreeCtrl tree;
    const int treeWidth = 118;
    ASSERT_TRUE(tree.CreateEx(MJWSEx::ClientEdge, "TreeView", "",
                              MJTVS::HasButtons | MJTVS::HasLines | MJTVS::LinesAtRoot |
                                  MJTVS::ShowSelAlways | MJWS::Child | MJWS::Visible,
                              Rect(page.left, page.top, page.left + treeWidth, page.bottom),
                              &m_window, 12));
    tree.SendMessage(MJTVM::SetImageList, MJTVSIL::Normal, reinterpret_cast<std::intptr_t>(&icons));
    auto addFolder = [&tree](const std::string& text, MJTreeItem parent, bool open)
    {
        MJTreeItem item = tree.InsertItem(text, parent);
        MJTVItem images;
        images.mask = MJTVIF::Image | MJTVIF::SelectedImage;
        images.item = item;
        images.image = images.selectedImage = open ? OpenFolder : Folder;
        tree.SendMessage(MJTVM::SetItem, 0, reinterpret_cast<std::intptr_t>(&images));
        return item;
    };
    MJTreeItem library = addFolder("Library", MJTVI::Root, true);
    MJTreeItem graphics = addFolder("Graphics", library, true);
    addFolder("Buttons", library, false);
    MJTreeItem sounds = addFolder("Sounds", library, false);
    addFolder("Effects", sounds, false);
    MJTreeItem shared = addFolder("Shared", MJTVI::Root, false);
    addFolder("Fonts", shared, false);
    tree.Expand(library, MJTVE::Expand);
    tree.SelectItem(graphics);

    // The list: what Graphics holds, in three columns; Logo selected.
    MJListCtrl list;
    ASSERT_TRUE(list.CreateEx(MJWSEx::ClientEdge, "ListView", "",
                              MJLVS::Report | MJLVS::ShowSelAlways | MJWS::Child | MJWS::Visible,
                              Rect(page.left + treeWidth + 4, page.top, page.right, page.bottom),
                              &m_window, 13));
    list.SendMessage(MJLVM::SetExtendedListViewStyle, 0, MJLVSEx::FullRowSelect);
    list.SendMessage(MJLVM::SetImageList, MJLVSIL::Small, reinterpret_cast<std::intptr_t>(&icons));
    // The last column takes what the first two leave of the list's width.
    const int listWidth = list.GetClientRect().Width();
    const std::pair<const char*, int> columns[] = {
        {"Name", 84}, {"Size", 48}, {"Kind", listWidth - 84 - 48}};
    for (int i = 0; i < 3; ++i)
    {
        std::string text = columns[i].first;
        MJLVColumn column;
        column.mask = MJLVCF::Text | MJLVCF::Width | MJLVCF::Fmt;
        column.text = &text;
        column.cx = columns[i].second;
        column.fmt = i == 1 ? MJLVCFMT::Right : MJLVCFMT::Left;
        list.SendMessage(MJLVM::InsertColumn, static_cast<std::uintptr_t>(i),
                         reinterpret_cast<std::intptr_t>(&column));
    }
    const char* rows[][4] = {{"Star", "2 KB", "Shape"},
                             {"Logo", "12 KB", "Picture"},
                             {"Wave", "4 KB", "Shape"},
                             {"Sky", "31 KB", "Picture"}};
    for (int i = 0; i < 4; ++i)
    {
        std::string text = rows[i][0];
        MJLVItem item;
        item.mask = MJLVIF::Text | MJLVIF::Image;
        item.item = i;
        item.text = &text;
        item.image = rows[i][2][0] == 'S' ? Shape : Picture;
        list.SendMessage(MJLVM::InsertItem, 0, reinterpret_cast<std::intptr_t>(&item));
        for (int sub = 1; sub < 3; ++sub)
        {
            std::string value = rows[i][sub];
            MJLVItem subItem;
            subItem.subItem = sub;
            subItem.text = &value;
            list.SendMessage(MJLVM::SetItemText, static_cast<std::uintptr_t>(i),
                             reinterpret_cast<std::intptr_t>(&subItem));
        }
    }
    MJLVItem selected;
    selected.state = selected.stateMask = MJLVIS::Selected | MJLVIS::Focused;
    list.SendMessage(MJLVM::SetItemState, 1, reinterpret_cast<std::intptr_t>(&selected));
    list.SetFocus();
    Pump();
    UpdateAll(m_window);

    // The pointer comes to rest on New: the button turns hot at once, its
    // tip opens once the initial delay has passed on the clock, not before.
    auto* tip = dynamic_cast<MJToolTip*>(
        MJWnd::FromHandle(static_cast<MJWindowHandle>(bar.SendMessage(MJTB::GetToolTips))));
    ASSERT_NE(tip, nullptr);
    const auto initial =
        static_cast<std::uint32_t>(tip->SendMessage(MJTTM::GetDelayTime, MJTTDT::Initial));
    ASSERT_GT(initial, 0u);
    const std::uint32_t start = 700000;
    MJOSClock::SetTestTime(start);
    MJDrawRect hot = itemRect(0);
    MJDrawPoint pointer = bar.ClientToScreen(MJDrawPoint(hot.left + 8, hot.top + 9));
    MJInput::MouseMove(pointer);
    Pump();
    EXPECT_EQ(bar.SendMessage(MJTB::GetHotItem), 0);
    MJOSClock::SetTestTime(start + initial - 1);
    Pump();
    EXPECT_FALSE(tip->IsWindowVisible());
    MJOSClock::SetTestTime(start + initial);
    Pump();
    ASSERT_TRUE(tip->IsWindowVisible());
    EXPECT_EQ(tip->GetShownText(), "New");
    UpdateAll(m_window);
    tip->UpdateWindow();

    // The screen round the window and the tip.
    MJDrawRect windowRect = m_window.GetWindowRect();
    MJDrawRect tipRect = tip->GetWindowRect();
    MJDrawRect area(std::min(windowRect.left, tipRect.left), std::min(windowRect.top, tipRect.top),
                    std::max(windowRect.right, tipRect.right),
                    std::max(windowRect.bottom, tipRect.bottom));
    MJBitmap shot = MJWindowManager::CaptureScreen().Copy(area);
    auto at = [&](MJWnd& control, MJDrawPoint client)
    {
        MJDrawPoint p = control.ClientToScreen(client);
        return shot.GetPixel(p.x - area.left, p.y - area.top) & 0xFFFFFF;
    };
    const MJColour face = MJGetSysColour(MJSysColour::BtnFace);
    const MJColour light = MJGetSysColour(MJSysColour::BtnHighlight);
    const MJColour shadow = MJGetSysColour(MJSysColour::BtnShadow);
    const MJColour highlight = MJGetSysColour(MJSysColour::Highlight);

    // The hot button is raised: light top-left, shadow bottom-right; its
    // neighbour stays flat.
    EXPECT_EQ(at(bar, {hot.left, hot.top}), light);
    EXPECT_EQ(at(bar, {hot.right - 1, hot.bottom - 1}), shadow);
    MJDrawRect open = itemRect(1);
    EXPECT_EQ(at(bar, {open.left, open.top}), face);
    // The checked button is sunken on the dithered face.
    MJDrawRect grid = itemRect(4);
    EXPECT_EQ(at(bar, {grid.left, grid.top}), shadow);
    int dithered = 0;
    for (int x = grid.left + 1; x < grid.left + 5; ++x)
        dithered += at(bar, {x, grid.top + 1}) == light;
    EXPECT_EQ(dithered, 2);

    // The tip lies the pointer offset below the pointer, on the info colour.
    EXPECT_EQ(tipRect.top, pointer.y + MJToolTip::PointerOffset);
    // Its frame's corner is there, the margin just inside it and at its far end.
    const MJColour info = MJGetSysColour(MJSysColour::InfoBk);
    EXPECT_EQ(tipRect.left, pointer.x);
    EXPECT_NE(shot.GetPixel(pointer.x - area.left, tipRect.top - area.top) & 0xFFFFFF, info);
    EXPECT_EQ(shot.GetPixel(pointer.x + 2 - area.left, tipRect.top + 1 - area.top) & 0xFFFFFF,
              info);
    EXPECT_EQ(shot.GetPixel(tipRect.right - 3 - area.left,
                            (tipRect.top + tipRect.bottom) / 2 - area.top) &
                  0xFFFFFF,
              info);

    // The selected tab stands above the others.
    MJDrawRect selectedTab, otherTab;
    ASSERT_TRUE(
        tabs.SendMessage(MJTCM::GetItemRect, 1, reinterpret_cast<std::intptr_t>(&selectedTab)));
    ASSERT_TRUE(
        tabs.SendMessage(MJTCM::GetItemRect, 2, reinterpret_cast<std::intptr_t>(&otherTab)));
    EXPECT_EQ(at(tabs, {selectedTab.left + 5, selectedTab.top - MJTabCtrl::Raise}), light);
    EXPECT_EQ(at(tabs, {otherTab.left + 5, otherTab.top - MJTabCtrl::Raise}), face);

    // The focused list's selected row is in the highlight across its columns,
    // also under the third column; the tree keeps its selection in grey.
    MJDrawRect row;
    row.left = MJLVIR::Bounds;
    ASSERT_TRUE(list.SendMessage(MJLVM::GetItemRect, 1, reinterpret_cast<std::intptr_t>(&row)));
    int kind = columns[0].second + columns[1].second;
    EXPECT_EQ(at(list, {kind + columns[2].second - 3, row.top + 1}), highlight);
    EXPECT_EQ(at(list, {kind + columns[2].second - 3, row.bottom + 1}),
              MJGetSysColour(MJSysColour::Window));
    MJTVItemRect label;
    label.item = graphics;
    ASSERT_TRUE(tree.SendMessage(MJTVM::GetItemRect, 1, reinterpret_cast<std::intptr_t>(&label)));
    EXPECT_EQ(at(tree, {label.rect.right - 2, label.rect.top + 2}), face);

    std::string why;
    EXPECT_TRUE(
        MJMatchesReference(shot, ONDREL_CONTROLS_REFERENCES "/CommonControlsShowcase.png", &why))
        << why;

    // With the focus in the tree its selection takes the highlight and the
    // list's row turns grey.
    tree.SetFocus();
    Pump();
    UpdateAll(m_window);
    shot = MJWindowManager::CaptureScreen().Copy(area);
    EXPECT_EQ(at(tree, {label.rect.right - 2, label.rect.top + 2}), highlight);
    EXPECT_EQ(at(list, {kind + columns[2].second - 3, row.top + 1}), face);
}
