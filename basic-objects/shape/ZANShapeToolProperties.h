#pragma once
// "Tool Properties": the modeless window that shows the current shape tool's
// pages, one tab each, captioned with the tool's title. It opens where it
// was last closed (kept in the shape options), and the tool that made it
// destroys it.

#include <vector>

#include "MJUTIL/MJAutoPtr.h"
#include "platform/gui/MJDialog.h"

class ZANShapeTool;
class ZANShapeToolPropertyPage;

class ZANShapeToolProperties : public MJDialogWnd
{
public:
    static constexpr unsigned ms_template_id = 2009;
    static constexpr unsigned ms_tab_id = 2022;
    static constexpr unsigned ms_close_id = 2040;
    static constexpr unsigned ms_placeholder_id = 2041;

    ZANShapeToolProperties();
    ~ZANShapeToolProperties() override;

    // Remembers the tool; a window already made shows its pages at once.
    void SetTool(ZANShapeTool* tool);
    ZANShapeTool* GetTool() const { return m_tool; }
    // Makes the window over the main window, with the tool's pages, where it
    // stood last, and shows it; false when it could not be made.
    bool Show();
    bool IsVisible() const;

    int GetTotalPages() const { return static_cast<int>(m_pages.size()); }
    ZANShapeToolPropertyPage* GetPage(int index) const { return m_pages[index].Get(); }
    // The tab shown, -1 with none.
    int GetCurrentPage() const;

protected:
    std::intptr_t OnCommand(unsigned id, unsigned code, MJWindowHandle control) override;
    std::intptr_t OnNotify(unsigned id, MJNotifyHeader& header) override;
    // Keeps the window's placement in the shape options and saves them.
    void OnDestroy() override;
    // Return does not close the window.
    void OnOK() override {}

private:
    void BuildPages();
    void DestroyPages();
    void ShowCurrentPage();
    void PlaceWindow();

    ZANShapeTool* m_tool = nullptr;
    std::vector<MJAutoPtr2<ZANShapeToolPropertyPage>> m_pages;
};
