/*
 * Holds the script preprocessing options, stores their include folders as numbered values in a
 * named tree, and edits them on one page of the options dialog. The page keeps a counted reference
 * to the option set it edits. The set's first path goes into the box while the dialog window is
 * being created; the box's text goes back into the set in UpdateOptions, not while the user types
 * or browses. Get hands out the options manager's set, or a fresh default one when the manager
 * gives none.
 */
#include "basic-actions/ZANScriptOptions.h"

#include <cstdint>
#include <string>

#include "basic-actions/ZANBasicActionsModule.h"
#include "basic/MJNamedTreeStorage.h"
#include "controls/MJDirectoryBrowser.h"
#include "editor-core/host/ZANComponentManager.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/host/ZANOptionsManager.h"
#include "platform/controls/MJButtonMessages.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/controls/MJEditMessages.h"
#include "platform/draw/MJBitmap.h"
#include "platform/draw/MJDrawResources.h"
#include "platform/gui/MJDialog.h"
#include "platform/gui/MJDialogService.h"

namespace
{
constexpr const char* ms_node_name = "Script Options";
constexpr const char* ms_paths_node_name = "Include Paths";
constexpr const char* ms_component_name = "ZANScriptOptions Options";
constexpr int ms_priority = 100;

MJString PathValueName(int number)
{
    return MJString(("Path " + std::to_string(number)).c_str());
}

using Page = ZANScriptOptionsEditControl;
constexpr unsigned LabelId = 0xFFFF;

// The page's constructor calls this, so the template is in place before a window is made from it.
// The static's initialiser runs once per process, so further pages do not add the template again.
void RegisterTemplate()
{
    static const bool registered = []
    {
        MJRegisterControlClasses();
        constexpr std::uint32_t Shown = MJWS::Visible;
        MJDialogResource page{Page::ms_template_id, "", MJWS::Child | MJDS::SetFont, 0, 0, 250, 140,
                              "MS Sans Serif",      8};
        page.controls = {
            {"Static", "Include Directory:", LabelId, Shown, 0, 2, 80, 8},
            {"Edit", "", Page::ms_folder_id,
             Shown | MJWS::TabStop | MJWS::Border | MJES::AutoHScroll, 0, 13, 190, 14},
            {"Button", "Browse...", Page::ms_browse_id, Shown | MJWS::TabStop, 196, 13, 50, 14},
        };
        MJAddDialogResource(ZANGetBasicActionsModule(), page);
        return true;
    }();
    (void)registered;
}
} // namespace

const MJOSGUID ZANScriptOptions::ms_class_GUID = {
    0x2CBAA836, 0x473E, 0x4005, {0xB4, 0x3B, 0xB1, 0xA5, 0x98, 0x77, 0x27, 0x9C}};

ZANScriptOptions::ZANScriptOptions()
{
    ResetOptions();
}

ZANScriptOptions::~ZANScriptOptions() = default;

void ZANScriptOptions::CreateEditControl(int, MJAutoPtr2<ZANOptionsEditControl>& page)
{
    // Assign adds a reference to this existing set, so the set stays alive as long as the page
    // holds it. Get uses Attach for a set it has just made.
    MJAutoInterface2<ZANScriptOptions> self;
    self.Assign(this);
    page.Reset(new ZANScriptOptionsEditControl(self));
}

void ZANScriptOptions::ReadOptions(MJNamedTreeStorage& storage)
{
    // The nodes nest in the order they are declared: the paths node lies inside the options node,
    // and WriteOptions must open the same two in the same order.
    MJNamedTreeStorage::Node options(storage, ms_node_name);
    MJNamedTreeStorage::Node paths(storage, ms_paths_node_name);
    std::vector<MJString>& list = m_options.GetIncludePaths();
    // Emptied first, so that reading replaces the earlier paths instead of adding to them.
    list.clear();
    for (int number = 1;; ++number)
    {
        MJString path;
        // The empty default makes a missing value look like an empty one. With "Path 1" and "Path
        // 3" stored but no "Path 2", the list ends up with one path.
        storage.ReadString(PathValueName(number), path, MJString());
        if (path.GetLength() == 0)
            break;
        list.push_back(path);
    }
}

void ZANScriptOptions::WriteOptions(MJNamedTreeStorage& storage)
{
    MJNamedTreeStorage::Node options(storage, ms_node_name);
    MJNamedTreeStorage::Node paths(storage, ms_paths_node_name);
    int number = 1;
    // The list must hold no empty string, because the next read would end there; UpdateOptions
    // keeps to this by leaving the list empty for an empty box.
    for (const MJString& path : m_options.GetIncludePaths())
        storage.WriteString(PathValueName(number++), path);
    // After two paths number is 3, so "Path 3" is emptied; with no paths at all it is "Path 1". If
    // three paths shrink to one, "Path 2" is emptied and the old "Path 3" stays stored but is not
    // reached.
    storage.WriteString(PathValueName(number), MJString());
}

// The constructor runs this too, so a new set and a reset one hold the same values.
void ZANScriptOptions::ResetOptions()
{
    m_options = MJScriptOptions();
    // The script engine's own default reads no directives at all: "#include"
    // would then fail in the check and at publishing alike.
    m_options.SetPreprocessorMode(MJScriptOptions::InsertIncludes);
}

MJAutoInterface2<IMJUIComponent> ZANScriptOptions::Create()
{
    return MJAutoInterface2<IMJUIComponent>(new ZANScriptOptions());
}

void ZANScriptOptions::RegisterObjectType(MJAutoInterface2<ZANComponentManager> manager)
{
    if (!manager)
        return;
    MJAutoInterface2<IMJUIComponentFactory> factory(
        new ZANComponentFactory(ms_class_GUID, ZANComponentManager::ms_options_GUID,
                                ms_component_name, ms_priority, &ZANScriptOptions::Create));
    manager->RegisterComponent(factory);
}

MJAutoInterface2<ZANScriptOptions> ZANScriptOptions::Get()
{
    MJAutoInterface2<ZANScriptOptions> result;
    ZANEditorApp* app = ZANGetEditorApp();
    if (app != nullptr && app->HasOptionsManager())
    {
        MJAutoInterface2<ZANOptions> options = app->GetOptionsManager().GetOptions(ms_class_GUID);
        // When the manager has no such set, or one of another type, the cast gives null and the
        // default set below is used.
        result.Assign(dynamic_cast<ZANScriptOptions*>(options.Get()));
    }
    if (!result)
        result.Attach(new ZANScriptOptions());
    return result;
}

// The page's child dialog. Return and Escape belong to the options dialog
// round it, not to the page.
class ZANScriptOptionsEditControl::PageWnd : public MJDialogWnd
{
public:
    PageWnd(Page& page, MJWnd* parent)
        : MJDialogWnd(ZANGetBasicActionsModule(), Page::ms_template_id, parent), m_page(page)
    {
    }

protected:
    bool OnInitDialog() override
    {
        m_page.UpdateControls();
        return true;
    }
    std::intptr_t OnCommand(unsigned id, unsigned code, MJWindowHandle control) override
    {
        if (id == Page::ms_browse_id && code == MJBN::Clicked)
        {
            m_page.Browse();
            return 0;
        }
        return MJDialogWnd::OnCommand(id, code, control);
    }
    void OnOK() override {}
    void OnCancel() override {}

private:
    Page& m_page;
};

ZANScriptOptionsEditControl::ZANScriptOptionsEditControl(MJAutoInterface2<ZANScriptOptions> options)
    : MJDialogHelper(ZANGetBasicActionsModule()), m_options(std::move(options))
{
    RegisterTemplate();
}

ZANScriptOptionsEditControl::~ZANScriptOptionsEditControl()
{
    // The window goes before the page it calls back.
    m_dialog.reset();
}

MJString ZANScriptOptionsEditControl::GetEditControlName() const
{
    return ZANLoadBasicActionsString(ZANBasicActionsStringScriptPage);
}

void ZANScriptOptionsEditControl::GetEditControlBitmap(MJBitmap& bitmap) const
{
    bitmap = MJLoadBitmapResource(ZANGetBasicActionsModule(), ZANBasicActionsBitmapScriptPage);
}

int ZANScriptOptionsEditControl::GetEditControlOrder() const
{
    return ms_order;
}

// A second call destroys the earlier window first. After a failure m_dialog is empty, so
// GetEditControlWindow returns null and the methods that need the box do nothing.
bool ZANScriptOptionsEditControl::CreateEditControlWindow(MJWnd* parent)
{
    m_dialog.reset();
    // The page's set-up calls back through m_dialog: it is in place first.
    m_dialog = std::make_unique<PageWnd>(*this, parent);
    if (!m_dialog->Create())
    {
        m_dialog.reset();
        return false;
    }
    return true;
}

MJWnd* ZANScriptOptionsEditControl::GetEditControlWindow()
{
    return m_dialog.get();
}

void ZANScriptOptionsEditControl::UpdateOptions(MJEditor::MJUpdateHintList&)
{
    MJWnd* box = m_dialog != nullptr ? m_dialog->GetDlgItem(ms_folder_id) : nullptr;
    // Without a window there is no text to take over, and the paths stay as they are rather than
    // being cleared.
    if (box == nullptr)
        return;
    const std::string folder = box->GetWindowText();
    std::vector<MJString>& paths = m_options->GetScriptOptions().GetIncludePaths();
    paths.clear();
    if (!folder.empty())
        paths.push_back(MJString(folder.c_str()));
}

void ZANScriptOptionsEditControl::ShowFolder(const MJScriptOptions& options)
{
    MJWnd* box = m_dialog != nullptr ? m_dialog->GetDlgItem(ms_folder_id) : nullptr;
    if (box == nullptr)
        return;
    const std::vector<MJString>& paths = options.GetIncludePaths();
    box->SetWindowText(paths.empty() ? std::string() : static_cast<const char*>(paths.front()));
}

void ZANScriptOptionsEditControl::UpdateControls()
{
    ShowFolder(m_options->GetScriptOptions());
}

void ZANScriptOptionsEditControl::ResetControls()
{
    // The temporary set supplies the defaults and lives until the call returns. Just the box
    // changes here; the edited set keeps its paths until UpdateOptions.
    ShowFolder(ZANScriptOptions().GetScriptOptions());
}

bool ZANScriptOptionsEditControl::Browse()
{
    MJWnd* box = m_dialog != nullptr ? m_dialog->GetDlgItem(ms_folder_id) : nullptr;
    if (box == nullptr)
        return false;
    MJDirectoryBrowser browser("Include Directory", box->GetWindowText().c_str());
    // Cancelling, or accepting without a folder, leaves the text in the box as it was.
    if (browser.DoModal() != MJID::OK || browser.GetDirectory().GetLength() == 0)
        return false;
    // The folder goes into the box alone; it reaches the options through UpdateOptions, like typed
    // text.
    box->SetWindowText(static_cast<const char*>(browser.GetDirectory()));
    return true;
}
