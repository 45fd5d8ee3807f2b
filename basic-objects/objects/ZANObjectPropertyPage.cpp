/*
 * Hosts a property page as a child dialog and feeds its control messages to the page's virtual
 * hooks. PageWnd asks the hook first and falls back on the dialog's own handling when the hook
 * answers false. Two flags silence the hooks: m_closing while the window is destroyed, m_updating
 * while the page fills its controls. Edits run through StartCommand and CommitCommand, which find
 * the undo list through the object's file.
 */
#include "basic-objects/objects/ZANObjectPropertyPage.h"

#include "basic-objects/objects/ZANBasicObjectsModule.h"
#include "basic/MJCommand.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANObject.h"
#include "editor-core/model/ZANUndoList.h"
#include "platform/controls/MJButtonMessages.h"
#include "platform/gui/MJDialog.h"

class ZANObjectPropertyPage::PageWnd : public MJDialogWnd
{
public:
    PageWnd(ZANObjectPropertyPage& page, MJWnd* parent)
        : MJDialogWnd(ZANGetBasicObjectsModule(), page.m_templateId, parent), m_page(page)
    {
    }

protected:
    bool OnInitDialog() override
    {
        m_page.OnInitPage();
        return true;
    }
    void OnOK() override {}
    void OnCancel() override {}
    std::intptr_t OnCommand(unsigned id, unsigned code, MJWindowHandle control) override
    {
        // The flags are tested before the hook, so a silenced message still gets the default
        // handling below.
        if (!m_page.m_closing && !m_page.m_updating && m_page.OnPageCommand(id, code))
            return 0;
        return MJDialogWnd::OnCommand(id, code, control);
    }
    std::intptr_t OnNotify(unsigned id, MJNotifyHeader& header) override
    {
        if (!m_page.m_closing && !m_page.m_updating && m_page.OnPageNotify(id, header.code))
            return 0;
        return MJDialogWnd::OnNotify(id, header);
    }
    void OnHScroll(unsigned request, int position, MJWindowHandle scrollBar) override
    {
        if (!m_page.m_closing && !m_page.m_updating && m_page.OnPageScroll(scrollBar, request))
            return;
        MJDialogWnd::OnHScroll(request, position, scrollBar);
    }

private:
    ZANObjectPropertyPage& m_page;
};

ZANObjectPropertyPage::ZANObjectPropertyPage(unsigned templateId)
    : MJDialogHelper(ZANGetBasicObjectsModule()), m_templateId(templateId)
{
}

ZANObjectPropertyPage::~ZANObjectPropertyPage()
{
    DestroyPage();
}

void ZANObjectPropertyPage::DestroyPage()
{
    // Controls can still send notifications while their window is being destroyed; the flag keeps
    // them from the hooks. It is cleared again because CreateAtTemplateSize comes through here
    // before making a new window.
    m_closing = true;
    m_dialog.reset();
    m_closing = false;
}

bool ZANObjectPropertyPage::Create(MJWnd* parent, const MJDrawRect& rect)
{
    if (!CreateAtTemplateSize(parent))
        return false;
    Move(rect);
    return true;
}

void ZANObjectPropertyPage::Move(const MJDrawRect& rect)
{
    if (HasWindow())
        m_dialog->MoveWindow(rect, true);
}

MJWnd* ZANObjectPropertyPage::GetWnd()
{
    return m_dialog.get();
}

bool ZANObjectPropertyPage::HasWindow() const
{
    return m_dialog && m_dialog->IsWindow();
}

// Null also when the window does not exist, so the check box helpers below can be called before
// the page is created.
MJWnd* ZANObjectPropertyPage::GetControl(unsigned id) const
{
    return HasWindow() ? m_dialog->GetDlgItem(id) : nullptr;
}

bool ZANObjectPropertyPage::IsChecked(unsigned id) const
{
    MJWnd* button = GetControl(id);
    return button != nullptr && button->SendMessage(MJBM::GetCheck) == MJBST::Checked;
}

void ZANObjectPropertyPage::SetChecked(unsigned id, bool checked)
{
    if (MJWnd* button = GetControl(id))
        button->SendMessage(MJBM::SetCheck, checked ? MJBST::Checked : MJBST::Unchecked);
}

bool ZANObjectPropertyPage::CreateAtTemplateSize(MJWnd* parent)
{
    DestroyPage();
    // The page's set-up calls back through m_dialog: it is in place first.
    m_dialog = std::make_unique<PageWnd>(*this, parent);
    // A failed dialog is dropped at once, so GetWnd gives null instead of a wrapper without a
    // window.
    if (!m_dialog->Create())
    {
        m_dialog.reset();
        return false;
    }
    return true;
}

bool ZANObjectPropertyPage::OnPageCommand(unsigned, unsigned)
{
    return false;
}

bool ZANObjectPropertyPage::OnPageNotify(unsigned, int)
{
    return false;
}

bool ZANObjectPropertyPage::OnPageScroll(MJWindowHandle, unsigned)
{
    return false;
}

// Null when the object is not a ZANObjectBase or has no file; ApplyAsCommand then still makes the
// change, with no command to record into.
MJEditor::MJCommand* ZANObjectPropertyPage::StartCommand(ZANObject& object, const char* description)
{
    auto* base = dynamic_cast<ZANObjectBase*>(&object);
    ZANFile* file = base != nullptr ? base->GetFilePointer() : nullptr;
    if (file == nullptr)
        return nullptr;
    MJAutoPtr2<MJEditor::MJCommand> holder(new MJEditor::MJCommand());
    holder->SetDescription(description);
    return file->GetUndoList().StartCommand(holder);
}

// The file is looked up afresh, so the change made in between must leave the object in its file,
// or the started command is not committed.
void ZANObjectPropertyPage::CommitCommand(ZANObject& object, MJEditor::MJCommand* command)
{
    auto* base = dynamic_cast<ZANObjectBase*>(&object);
    ZANFile* file = base != nullptr ? base->GetFilePointer() : nullptr;
    if (file != nullptr && command != nullptr)
        file->GetUndoList().CommitCommand(command);
}

MJDialogWnd* ZANObjectPropertyPage::GetDialog() const
{
    return m_dialog.get();
}
