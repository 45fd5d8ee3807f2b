#pragma once
// The Options dialog: a tree of the pages every option set offers, each
// under the page its name puts it (a name "Parent/Leaf" goes under the page
// named "Parent"; a page whose parent is missing is left out), siblings by
// their order and then as they came; the page chosen in the tree shows to
// the right. The dialog grows to fit the largest page.
//
// OK applies every page, tells every open file that the options changed (a
// hint list of command type 100) and stores the options in the user's
// settings. Reset Page shows the shown page's defaults without applying
// them; Load Options reads every set from an options file and shows the
// values on every page; Save Options applies every page and writes an
// options file. What was loaded or saved stays when the dialog is cancelled.

#include <memory>
#include <string>
#include <vector>

#include "MJUTIL/MJAutoInterface2.h"
#include "MJUTIL/MJAutoPtr.h"
#include "controls/MJDialogLayoutManager.h"
#include "editor-core/base/ZANOptions.h"
#include "editor-core/options/ZANOptionsEditControl.h"
#include "platform/controls/MJTreeCtrlMessages.h"
#include "platform/draw/MJImageList.h"
#include "platform/gui/MJDialog.h"

class ZANBasicMainFrame;

class ZANOptionsDialog : public MJDialogWnd, public MJDialogLayoutManager
{
public:
    static constexpr unsigned TemplateId = 1006;
    static constexpr unsigned TreeId = 1012;
    static constexpr unsigned PageAreaId = 1013;
    static constexpr unsigned MessageId = 1030;
    static constexpr unsigned ResetPageId = 1019;
    static constexpr unsigned LoadOptionsId = 1022;
    static constexpr unsigned SaveOptionsId = 1023;
    static constexpr unsigned HelpId = 1000;

    struct Page
    {
        MJAutoInterface2<ZANOptions> options;
        int index = 0;
        MJAutoPtr2<ZANOptionsEditControl> control;
        std::string path;
        int order = 0;
        MJTreeItem item = 0;
    };

    explicit ZANOptionsDialog(ZANBasicMainFrame* frame);
    ~ZANOptionsDialog() override;

    // The pages in the tree, in the order they were made.
    const std::vector<std::unique_ptr<Page>>& GetPages() const { return m_pages; }
    Page* GetCurrentPage() const { return m_current; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnSize(MJSizeKind kind, MJDrawSize size) override;
    std::intptr_t OnCommand(unsigned id, unsigned code, MJWindowHandle control) override;
    std::intptr_t OnNotify(unsigned id, MJNotifyHeader& header) override;

private:
    void MakePages();
    bool AddPageToTree(Page& page);
    void ShowSelectedPage();
    // The page area's client rectangle in the dialog's client area.
    MJDrawRect GetPageArea() const;
    void ApplyAllPages();
    void OnResetPage();
    void OnLoadOptions();
    void OnSaveOptions();
    void OnHelp();

    ZANBasicMainFrame* m_frame; // not owned; may be null
    std::vector<std::unique_ptr<Page>> m_pages;
    MJImageList m_icons;
    Page* m_current = nullptr;
    int m_largestWidth = 0;
    int m_largestHeight = 0;
    std::string m_messageFormat;
};
