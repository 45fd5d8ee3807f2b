/*
 * Runs a tabbed dialog whose pages come from the current tool. SetTool stores the tool; Show
 * creates the window when there is none, has BuildPages ask the tool for its pages and has
 * PlaceWindow restore the stored position. With the window already open, SetTool goes straight to
 * BuildPages. Tab n stands for m_pages[n], and ShowCurrentPage relies on that match when a tab
 * change arrives through OnNotify. OnDestroy writes the position back to the shape options for the
 * next Show.
 */
#include "basic-objects/shape/ZANShapeToolProperties.h"

#include "basic-objects/objects/ZANBasicObjectsModule.h"
#include "basic-objects/shape/ZANShapeOptions.h"
#include "basic-objects/shape/ZANShapeTool.h"
#include "basic-objects/shape/ZANShapeToolPropertyPage.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/controls/MJTabCtrlMessages.h"
#include "platform/gui/MJMessageQueue.h"

namespace
{
using Window = ZANShapeToolProperties;

// The smallest part of the window that must stay on a monitor.
constexpr MJDrawSize ms_visible_size{50, 50};

void RegisterResources()
{
    // The first call initialises the static, so the template is added to the module once, however
    // many of these windows are constructed.
    static const bool registered = []
    {
        MJRegisterControlClasses();
        MJDialogResource window{Window::ms_template_id,
                                "Tool Properties",
                                MJWS::Popup | MJWS::Caption | MJWS::SysMenu | MJDS::ModalFrame |
                                    MJDS::SetFont,
                                0,
                                0,
                                197,
                                150,
                                "MS Sans Serif",
                                8};
        window.controls = {
            {"TabControl", "", Window::ms_tab_id, MJWS::Visible | MJWS::TabStop, 2, 2, 193, 126},
            {"Button", "Close", Window::ms_close_id, MJWS::Visible | MJWS::TabStop, 145, 134, 50,
             14},
            {"Static", "", Window::ms_placeholder_id, 0, 3, 16, 190, 110},
        };
        MJAddDialogResource(ZANGetBasicObjectsModule(), window);
        return true;
    }();
    (void)registered;
}
} // namespace

ZANShapeToolProperties::ZANShapeToolProperties()
    : MJDialogWnd(ZANGetBasicObjectsModule(), ms_template_id)
{
    // The base constructor has only taken the template's id; the template itself must be
    // registered before Show calls Create.
    RegisterResources();
}

ZANShapeToolProperties::~ZANShapeToolProperties()
{
    // While this class can still keep the placement.
    if (IsWindow())
        DestroyWindow();
    DestroyPages();
}

void ZANShapeToolProperties::SetTool(ZANShapeTool* tool)
{
    // The tool is not owned, and BuildPages calls through this pointer, so it must still be valid
    // whenever the pages are built. A null tool gives a window without pages.
    m_tool = tool;
    if (IsWindow())
        BuildPages();
}

bool ZANShapeToolProperties::Show()
{
    if (!IsWindow())
    {
        // The parent has to be known before Create makes the window.
        SetParentWindow(MJMessageQueue::GetMainWindow());
        if (!Create())
            return false;
        // Pages need the tab control, which exists only after Create. Placing comes before
        // ShowWindow, so the window does not appear in one spot and jump to another. An existing
        // window skips both steps and stays where it is.
        BuildPages();
        PlaceWindow();
    }
    ShowWindow(MJShow::ShowNormal);
    return true;
}

bool ZANShapeToolProperties::IsVisible() const
{
    return IsWindow() && IsWindowVisible();
}

int ZANShapeToolProperties::GetCurrentPage() const
{
    MJWnd* tab = IsWindow() ? GetDlgItem(ms_tab_id) : nullptr;
    return tab != nullptr ? static_cast<int>(tab->SendMessage(MJTCM::GetCurSel)) : -1;
}

void ZANShapeToolProperties::DestroyPages()
{
    m_pages.clear();
}

void ZANShapeToolProperties::BuildPages()
{
    MJWnd* tab = GetDlgItem(ms_tab_id);
    const int total = m_tool != nullptr ? m_tool->GetTotalPropertyPages() : 0;
    // Pages and tabs are emptied together, so that the indexes of both start again from 0.
    DestroyPages();
    if (tab != nullptr)
        tab->SendMessage(MJTCM::DeleteAllItems);
    for (int i = 0; i < total; ++i)
    {
        MJAutoPtr2<ZANShapeToolPropertyPage> page;
        m_tool->CreatePropertyPage(page, i);
        if (!page)
            continue;
        MJTCItem item;
        item.mask = MJTCIF::Text;
        item.text = static_cast<const char*>(page->GetPageTitle());
        // The tab index is the number of pages kept so far, not i: if the tool makes pages 0 and 2
        // but not 1, they become tabs 0 and 1, matching their places in m_pages.
        if (tab != nullptr)
            tab->SendMessage(MJTCM::InsertItem, static_cast<std::uintptr_t>(m_pages.size()),
                             reinterpret_cast<std::intptr_t>(&item));
        m_pages.push_back(std::move(page));
    }
    if (tab != nullptr)
    {
        // The pages are children of this dialog, not of the tab control, so the area is in this
        // window's client coordinates. AdjustRect then cuts it down to the part below the tabs.
        MJDrawRect area = ScreenToClient(tab->GetWindowRect());
        tab->SendMessage(MJTCM::AdjustRect, 0, reinterpret_cast<std::intptr_t>(&area));
        for (auto& page : m_pages)
            page->CreatePage(this, area);
        if (!m_pages.empty())
            tab->SendMessage(MJTCM::SetCurSel, 0);
    }
    // Selecting a tab by message sends no SelChange notification, so the first page must be shown
    // by hand.
    ShowCurrentPage();
    if (m_tool != nullptr)
        SetWindowText(static_cast<const char*>(m_tool->GetPropertiesTitle()));
}

void ZANShapeToolProperties::ShowCurrentPage()
{
    // With no tab selected this is -1, which matches no page, so all of them are hidden.
    const int current = GetCurrentPage();
    for (int i = 0; i < GetTotalPages(); ++i)
        if (m_pages[i]->IsWindow())
            m_pages[i]->ShowWindow(i == current ? MJShow::Show : MJShow::Hide);
}

void ZANShapeToolProperties::PlaceWindow()
{
    MJAutoInterface2<ZANShapeOptions> options = ZANShapeOptions::GetShapeOptions();
    MJWindowPlacement placement = options->GetToolPropertiesPlacement();
    const MJDrawRect own = GetWindowRect();
    if (placement.GetPlacement() != MJWindowPlacement::Normal)
    {
        // A window never keeps a minimised or maximised state: it goes over
        // the middle of the main window instead.
        MJWnd* main = MJMessageQueue::GetMainWindow();
        if (main == nullptr)
            return;
        const MJDrawRect frame = main->GetWindowRect();
        // Half the spare room goes on each side: a frame at left 100, 800 wide, with a window 300
        // wide gives 100 + 500 / 2 = 350.
        const int left = frame.left + (frame.Width() - own.Width()) / 2;
        const int top = frame.top + (frame.Height() - own.Height()) / 2;
        MoveWindow(MJDrawRect(left, top, left + own.Width(), top + own.Height()), true);
        return;
    }
    const MJDrawRect saved = placement.GetNormalRect();
    // Only the saved corner is used; the size stays the dialog's own. A saved (40, 60, 500, 400)
    // with a 300 by 250 window becomes (40, 60, 340, 310).
    placement.SetNormalRect(
        MJDrawRect(saved.left, saved.top, saved.left + own.Width(), saved.top + own.Height()));
    placement.MakeVisible(ms_visible_size);
    placement.SetWindowPlacement(this);
}

std::intptr_t ZANShapeToolProperties::OnCommand(unsigned id, unsigned code, MJWindowHandle control)
{
    if (id == ms_close_id)
    {
        EndDialog(0);
        return 0;
    }
    return MJDialogWnd::OnCommand(id, code, control);
}

std::intptr_t ZANShapeToolProperties::OnNotify(unsigned id, MJNotifyHeader& header)
{
    if (id == ms_tab_id && header.code == MJTCN::SelChange)
    {
        ShowCurrentPage();
        return 0;
    }
    return MJDialogWnd::OnNotify(id, header);
}

void ZANShapeToolProperties::OnDestroy()
{
    MJAutoInterface2<ZANShapeOptions> options = ZANShapeOptions::GetShapeOptions();
    options->GetToolPropertiesPlacement().SetFromWindow(this);
    options->Save();
    MJDialogWnd::OnDestroy();
}
