/*
 * Builds a modal-style dialog whose pages come from the option sets of the application's options
 * manager, and carries the edited values back to those sets. On initialisation MakePages creates a
 * control for each page, hangs it in the tree and sizes the dialog, after which ShowSelectedPage
 * keeps m_current in step with the tree's caret. The tree items carry raw Page pointers, so
 * m_pages must own the pages for as long as the tree is in use. OK and Save Options both pass
 * through ApplyAllPages before anything is written, while loading goes the other way, from the
 * manager into the controls.
 */
#include "editor-basic/shell/ZANOptionsDialog.h"

#include <algorithm>

#include "basic/MJUpdateHint.h"
#include "controls/MJOpenFileDialog.h"
#include "editor-basic/shell/ZANBasicMainFrame.h"
#include "editor-basic/shell/ZANBasicModule.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/host/ZANOptionsManager.h"
#include "editor-core/model/ZANFile.h"
#include "platform/controls/MJButtonMessages.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/controls/MJStaticMessages.h"
#include "platform/draw/MJBitmap.h"
#include "platform/gui/MJDialogService.h"
#include "platform/gui/MJMessageBeep.h"

namespace
{
// Pairs of description and pattern separated by bars, with a double bar closing the list.
constexpr const char* ms_filter = "Options File (*.xml)|*.xml|All Files (*.*)|*.*||";
constexpr const char* ms_save_question = "Saving the options will apply any changes you have made";
// Magenta pixels in a page's bitmap become transparent when it is added to the image list.
constexpr MJColour ms_icon_mask = 0xFF00FF;

// The static local makes the registration run once per process, however many dialogs are
// constructed.
void RegisterTemplate()
{
    static const bool registered = []
    {
        constexpr std::uint32_t Tab = MJWS::Visible | MJWS::TabStop;
        using D = ZANOptionsDialog;
        MJDialogResource resource = {
            D::TemplateId,
            "Options",
            MJWS::Popup | MJWS::Caption | MJWS::SysMenu | MJDS::ModalFrame | MJDS::SetFont |
                MJDS::Center,
            0,
            0,
            377,
            175,
            "MS Sans Serif",
            8,
        };
        auto& c = resource.controls;
        c.push_back({"TreeView", "", D::TreeId,
                     Tab | MJWS::Border | MJTVS::HasLines | MJTVS::ShowSelAlways, 7, 7, 106, 140});
        // This control lacks the Visible style: it is a placeholder whose rectangle says where the
        // pages go, and GetPageArea reads it back after each layout.
        c.push_back({"Static", "Options edit controls go here", D::PageAreaId, MJWS::Border, 120, 7,
                     250, 140});
        // The %s must stay in this text, because OnInitDialog reads it back as the format for
        // pages that have no window.
        c.push_back({"Static", "Please select a sub-item of the '%s' item", D::MessageId,
                     MJWS::Visible | MJSS::Center, 120, 38, 250, 8});
        c.push_back({"Button", "Reset Page", D::ResetPageId, Tab, 7, 154, 50, 14});
        c.push_back({"Button", "Load Options", D::LoadOptionsId, Tab, 63, 154, 50, 14});
        c.push_back({"Button", "Save Options", D::SaveOptionsId, Tab, 120, 154, 50, 14});
        // The right-hand buttons end at 320 + 50 = 370, level with the page area's right edge at
        // 120 + 250.
        c.push_back({"Button", "OK", MJDialog::IdOK, Tab | MJBS::DefPushButton, 209, 154, 50, 14});
        c.push_back({"Button", "Cancel", MJDialog::IdCancel, Tab, 264, 154, 50, 14});
        c.push_back({"Button", "Help", D::HelpId, Tab, 320, 154, 50, 14});
        MJAddDialogResource(ZANGetBasicModule(), resource);
        return true;
    }();
    (void)registered;
}

// Null when there is no application object. Callers then make no pages, skip storing on OK, or
// report that the file could not be read or written.
ZANOptionsManager* OptionsManager()
{
    ZANEditorApp* app = ZANGetEditorApp();
    return app != nullptr ? &app->GetOptionsManager() : nullptr;
}
} // namespace

// The comma expression registers the template before the base class is given the module and
// TemplateId to look it up with.
ZANOptionsDialog::ZANOptionsDialog(ZANBasicMainFrame* frame)
    : MJDialogWnd((RegisterTemplate(), ZANGetBasicModule()), TemplateId, frame),
      MJDialogLayoutManager(static_cast<MJWnd&>(*this)), m_frame(frame)
{
    MJRegisterControlClasses();
}

ZANOptionsDialog::~ZANOptionsDialog()
{
    // The pages' windows are children of the dialog: they go with it, before
    // the pages that own them.
    if (IsWindow())
        DestroyWindow();
    // Takes pages from the back, so a child page goes before its parent, which was necessarily
    // added earlier.
    while (!m_pages.empty())
        m_pages.pop_back();
}

bool ZANOptionsDialog::OnInitDialog()
{
    // The base call comes first; the code after it relies on the dialog's controls being there.
    const bool result = MJDialogWnd::OnInitDialog();
    if (MJWnd* message = GetDlgItem(MessageId))
        m_messageFormat = message->GetWindowText();

    // The tree stretches downwards, the page area both ways and the message sideways; the buttons
    // keep their size and move with the bottom edge, the first three also with the right edge.
    // This must be complete before MakePages, whose MoveWindow can lead to OnSize and so to
    // RepositionControlsFF.
    AddControlFF(TreeId, 0, 0, 0, 1);
    AddControlFF(PageAreaId, 0, 0, 1, 1);
    AddControlFF(MessageId, 0, 0, 1, 0);
    for (unsigned id : {MJDialog::IdOK, MJDialog::IdCancel, HelpId})
        AddControlFF(id, 1, 1, 1, 1);
    for (unsigned id : {ResetPageId, LoadOptionsId, SaveOptionsId})
        AddControlFF(id, 0, 1, 0, 1);
    ControlSetupComplete();

    m_icons.Create(16, 16);
    // The tree is handed the address of m_icons, which AddPageToTree goes on filling. The
    // destructor body destroys the window before this member goes.
    if (MJWnd* tree = GetDlgItem(TreeId))
        tree->SendMessage(MJTVM::SetImageList, MJTVSIL::Normal,
                          reinterpret_cast<std::intptr_t>(&m_icons));
    MakePages();

    // The first top-level page, or its first child when it has no window.
    if (MJWnd* tree = GetDlgItem(TreeId))
    {
        auto item = static_cast<MJTreeItem>(tree->SendMessage(MJTVM::GetNextItem, MJTVGN::Root, 0));
        if (item != 0)
        {
            auto* page = reinterpret_cast<Page*>(
                [&]
                {
                    MJTVItem info;
                    info.mask = MJTVIF::Param;
                    info.item = item;
                    tree->SendMessage(MJTVM::GetItem, 0, reinterpret_cast<std::intptr_t>(&info));
                    return info.param;
                }());
            // A page without a window would only show the message, so its first child is taken
            // instead. With no child the item becomes 0 and nothing is selected here.
            if (page != nullptr && page->control->GetEditControlWindow() == nullptr)
                item = static_cast<MJTreeItem>(tree->SendMessage(MJTVM::GetNextItem, MJTVGN::Child,
                                                                 static_cast<std::intptr_t>(item)));
        }
        if (item != 0)
        {
            tree->SendMessage(MJTVM::SelectItem, MJTVGN::Caret, static_cast<std::intptr_t>(item));
            // Called directly so that the page shows even if selecting sent no notification; if
            // one did arrive, the test against m_current makes this second call do nothing.
            ShowSelectedPage();
        }
    }
    return result;
}

void ZANOptionsDialog::MakePages()
{
    m_largestWidth = 0;
    m_largestHeight = 0;
    ZANOptionsManager* manager = OptionsManager();
    if (manager == nullptr)
        return;
    // Sets and their controls are visited in index order, and that order matters: AddPageToTree
    // finds a parent only among pages already accepted, so "Parent" has to come before
    // "Parent/Leaf".
    for (int set = 0; set < manager->GetTotalOptions(); ++set)
    {
        MJAutoInterface2<ZANOptions> options = manager->GetOptions(set);
        if (!options)
            continue;
        for (int j = 0; j < options->GetTotalEditControls(); ++j)
        {
            auto page = std::make_unique<Page>();
            page->options = options;
            page->index = j;
            options->CreateEditControl(j, page->control);
            if (!page->control)
                continue;
            // A page whose window is not created is still kept, since it can serve as a parent
            // item. Only real windows count towards the largest size, and they stay hidden until
            // chosen.
            if (page->control->CreateEditControlWindow(this))
                if (MJWnd* window = page->control->GetEditControlWindow())
                {
                    window->ShowWindow(MJShow::Hide);
                    const MJDrawRect rect = window->GetWindowRect();
                    m_largestWidth = std::max(m_largestWidth, rect.Width());
                    m_largestHeight = std::max(m_largestHeight, rect.Height());
                }
            // The item's param already holds this page's address. Moving the unique_ptr, or the
            // vector growing later, does not move the Page itself. A refused page is destroyed at
            // the end of this pass.
            if (AddPageToTree(*page))
                m_pages.push_back(std::move(page));
        }
    }

    MJWnd* area = GetDlgItem(PageAreaId);
    if (area == nullptr)
        return;
    const MJDrawRect dialog = GetWindowRect();
    const MJDrawRect areaRect = area->GetWindowRect();
    // Keeps the space around the page area and swaps the area's width for the largest page's: a
    // dialog 600 wide with an area of 380 and a page of 450 becomes 600 - 380 + 450 = 670. The
    // height is worked out likewise but never drops below the present one.
    const int width = dialog.Width() - areaRect.Width() + m_largestWidth;
    const int height =
        std::max(dialog.Height(), dialog.Height() - areaRect.Height() + m_largestHeight);
    if (width != dialog.Width() || height != dialog.Height())
    {
        MJDrawRect moved = dialog;
        // GetWindowRect gives screen coordinates, while a window with a parent is moved in the
        // parent's client coordinates.
        if (MJWnd* parent = GetParent())
            moved = parent->ScreenToClient(moved);
        moved.right = moved.left + width;
        moved.bottom = moved.top + height;
        MoveWindow(moved);
    }
}

bool ZANOptionsDialog::AddPageToTree(Page& page)
{
    MJWnd* tree = GetDlgItem(TreeId);
    if (tree == nullptr)
        return false;
    page.path = static_cast<const char*>(page.control->GetEditControlName());
    // Only the first separator splits the name: "View/Grid" gives parent "View" and leaf "Grid",
    // and "A/B/C" gives "A" and "B/C". The tree is therefore at most two levels deep. A name that
    // starts with a separator has an empty parent and goes to the root.
    const size_t separator = page.path.find_first_of("/\\");
    const std::string parentPath =
        separator == std::string::npos ? std::string() : page.path.substr(0, separator);
    const std::string leaf =
        separator == std::string::npos ? page.path : page.path.substr(separator + 1);

    MJTreeItem parent = MJTVI::Root;
    if (!parentPath.empty())
    {
        auto found = std::find_if(m_pages.begin(), m_pages.end(),
                                  [&](const auto& other) { return other->path == parentPath; });
        if (found == m_pages.end())
            return false;
        parent = (*found)->item;
        // Items are inserted with a child count of 0, so the parent is marked as having children,
        // and expanded, when one arrives.
        MJTVItem expand;
        expand.mask = MJTVIF::State | MJTVIF::Children;
        expand.item = parent;
        expand.state = MJTVIS::Expanded;
        expand.stateMask = MJTVIS::Expanded;
        expand.children = 1;
        tree->SendMessage(MJTVM::SetItem, 0, reinterpret_cast<std::intptr_t>(&expand));
    }

    MJBitmap icon;
    page.control->GetEditControlBitmap(icon);
    const int image = icon.GetWidth() > 0 ? m_icons.Add(icon, ms_icon_mask) : -1;

    // After the last sibling whose order is not greater: siblings by order,
    // equal orders as they came.
    page.order = page.control->GetEditControlOrder();
    // Each qualifying sibling overwrites the last. With siblings of order 10, 20 and 30, a new 20
    // lands after the existing 20, and a new 5 keeps First and goes to the front.
    MJTreeItem after = MJTVI::First;
    for (auto sibling = static_cast<MJTreeItem>(tree->SendMessage(
             MJTVM::GetNextItem, parent == MJTVI::Root ? MJTVGN::Root : MJTVGN::Child,
             parent == MJTVI::Root ? 0 : static_cast<std::intptr_t>(parent)));
         sibling != 0; sibling = static_cast<MJTreeItem>(tree->SendMessage(
                           MJTVM::GetNextItem, MJTVGN::Next, static_cast<std::intptr_t>(sibling))))
    {
        auto found = std::find_if(m_pages.begin(), m_pages.end(),
                                  [&](const auto& other) { return other->item == sibling; });
        if (found != m_pages.end() && (*found)->order <= page.order)
            after = sibling;
    }

    std::string text = leaf;
    MJTVInsertStruct insert;
    insert.parent = parent;
    insert.insertAfter = after;
    insert.item.mask =
        MJTVIF::Text | MJTVIF::Image | MJTVIF::SelectedImage | MJTVIF::Param | MJTVIF::Children;
    insert.item.text = &text;
    insert.item.image = image;
    insert.item.selectedImage = image;
    insert.item.children = 0;
    insert.item.param = reinterpret_cast<std::intptr_t>(&page);
    page.item = static_cast<MJTreeItem>(
        tree->SendMessage(MJTVM::InsertItem, 0, reinterpret_cast<std::intptr_t>(&insert)));
    return page.item != 0;
}

// Shifts the area's client rectangle by its origin within the dialog, which leaves out the border:
// origin (180, 12) and a client size of 370 by 220 give left 180, top 12, right 550, bottom 232.
// Empty when the control is missing.
MJDrawRect ZANOptionsDialog::GetPageArea() const
{
    MJWnd* area = GetDlgItem(PageAreaId);
    if (area == nullptr)
        return {};
    MJDrawRect client = area->GetClientRect();
    const MJDrawPoint origin = ScreenToClient(area->ClientToScreen(MJDrawPoint(0, 0)));
    client.left += origin.x;
    client.right += origin.x;
    client.top += origin.y;
    client.bottom += origin.y;
    return client;
}

void ZANOptionsDialog::ShowSelectedPage()
{
    MJWnd* tree = GetDlgItem(TreeId);
    if (tree == nullptr)
        return;
    MJTVItem info;
    info.mask = MJTVIF::Param;
    info.item = static_cast<MJTreeItem>(tree->SendMessage(MJTVM::GetNextItem, MJTVGN::Caret, 0));
    if (info.item == 0 ||
        !tree->SendMessage(MJTVM::GetItem, 0, reinterpret_cast<std::intptr_t>(&info)))
        return;
    auto* page = reinterpret_cast<Page*>(info.param);
    // Choosing the shown page again changes nothing, which lets both OnInitDialog and the tree's
    // notification call this.
    if (page == nullptr || page == m_current)
        return;
    if (m_current != nullptr)
        if (MJWnd* window = m_current->control->GetEditControlWindow())
            window->ShowWindow(MJShow::Hide);
    MJWnd* message = GetDlgItem(MessageId);
    if (message != nullptr)
        message->ShowWindow(MJShow::Hide);

    m_current = page;
    if (MJWnd* window = page->control->GetEditControlWindow())
    {
        // OnSize moves just the current page, so a page coming into view may still have an
        // outdated rectangle. ShowNA shows it without activating it.
        window->MoveWindow(GetPageArea());
        window->ShowWindow(MJShow::ShowNA);
    }
    else if (message != nullptr)
    {
        // Fills in the saved format, as the control's own text has lost its %s after the first
        // use.
        message->SetWindowText(ZANFillIn(m_messageFormat, {page->path}));
        message->ShowWindow(MJShow::ShowNA);
    }
}

void ZANOptionsDialog::OnSize(MJSizeKind kind, MJDrawSize size)
{
    MJDialogWnd::OnSize(kind, size);
    // The controls must be laid out before GetPageArea is read, or the page would get the area's
    // old rectangle. During set-up m_current is still null and just the layout runs.
    RepositionControlsFF(kind, size.cx, size.cy);
    if (m_current != nullptr)
        if (MJWnd* window = m_current->control->GetEditControlWindow())
            window->MoveWindow(GetPageArea());
}

// All pages add to one hint list, so each open file is told once, after the last page has been
// applied. Without a frame the options still change but no file is told.
void ZANOptionsDialog::ApplyAllPages()
{
    MJEditor::MJUpdateHintList hints;
    hints.SetCommandType(MJEditor::MJUpdateHintList::CommandTypeOptions);
    for (const auto& page : m_pages)
        page->control->UpdateOptions(hints);
    if (m_frame == nullptr)
        return;
    for (int i = 0; i < m_frame->GetTotalOpenFiles(); ++i)
        m_frame->GetOpenFile(i).SendHintsToObservers(hints);
}

void ZANOptionsDialog::OnOK()
{
    ApplyAllPages();
    // A failed store is reported but does not keep the dialog open, because the options have
    // already been applied.
    if (ZANOptionsManager* manager = OptionsManager())
        if (!manager->SaveOptions())
            MJDialogService::MessageBox(
                this, "The options are in use, but they could not be stored for the next session.",
                GetWindowText(), MJMB::OK | MJMB::IconExclamation);
    EndDialog(MJDialog::IdOK);
}

void ZANOptionsDialog::OnResetPage()
{
    if (m_current != nullptr)
        m_current->control->ResetControls();
}

void ZANOptionsDialog::OnLoadOptions()
{
    MJOpenFileDialog dialog(MJOpenFileDialog::TypeOpen, "Options", ms_filter, "", this);
    dialog.SetDefaultExtension("xml");
    if (dialog.DoModal() != MJID::OK)
        return;
    ZANOptionsManager* manager = OptionsManager();
    const std::string path = static_cast<const char*>(dialog.GetPathName());
    // On failure this returns before the pages are refreshed, so the controls keep what the user
    // had entered.
    if (manager == nullptr || !manager->LoadOptions(path.c_str()))
    {
        MJDialogService::MessageBox(this,
                                    ZANFillIn("The options file '%s' could not be read.", {path}),
                                    GetWindowText(), MJMB::OK | MJMB::IconExclamation);
        return;
    }
    for (const auto& page : m_pages)
        page->control->UpdateControls();
}

void ZANOptionsDialog::OnSaveOptions()
{
    if (MJDialogService::MessageBox(this, ms_save_question, GetWindowText(),
                                    MJMB::OKCancel | MJMB::IconQuestion) != MJID::OK)
        return;
    // Applied before the file is chosen, so cancelling the file dialog leaves the changes in
    // force; the question above warns of this.
    ApplyAllPages();
    MJOpenFileDialog dialog(MJOpenFileDialog::TypeSave, "Options", ms_filter, "", this);
    dialog.SetDefaultExtension("xml");
    if (dialog.DoModal() != MJID::OK)
        return;
    ZANOptionsManager* manager = OptionsManager();
    const std::string path = static_cast<const char*>(dialog.GetPathName());
    if (manager == nullptr || !manager->SaveOptions(path.c_str()))
        MJDialogService::MessageBox(
            this, ZANFillIn("The options file '%s' could not be written.", {path}), GetWindowText(),
            MJMB::OK | MJMB::IconExclamation);
}

void ZANOptionsDialog::OnHelp()
{
    if (m_current == nullptr)
    {
        MJMessageBeep(MJBeepSound::Exclamation);
        return;
    }
    // A help topic is identified by the option set's GUID together with the page's index inside
    // that set.
    if (m_frame != nullptr)
        m_frame->ShowHelp(ZANHelpId{m_current->options->GetComponentGUID(), m_current->index});
}

std::intptr_t ZANOptionsDialog::OnCommand(unsigned id, unsigned code, MJWindowHandle control)
{
    // Only button clicks are handled here; other notifications, and the OK and Cancel ids, go on
    // to the base class.
    if (code != MJBN::Clicked)
        return MJDialogWnd::OnCommand(id, code, control);
    switch (id)
    {
    case HelpId:
        OnHelp();
        return 0;
    case ResetPageId:
        OnResetPage();
        return 0;
    case LoadOptionsId:
        OnLoadOptions();
        return 0;
    case SaveOptionsId:
        OnSaveOptions();
        return 0;
    default:
        return MJDialogWnd::OnCommand(id, code, control);
    }
}

std::intptr_t ZANOptionsDialog::OnNotify(unsigned id, MJNotifyHeader& header)
{
    if (id == TreeId && header.code == MJTVN::SelChanged)
    {
        ShowSelectedPage();
        return 0;
    }
    return MJDialogWnd::OnNotify(id, header);
}
