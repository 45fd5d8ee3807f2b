/*
 * Gives a property page its window: a child dialog made under a given parent, remade when the
 * parent changes and torn down with the page. Control notifications travel from the dialog to the
 * derived page only while two flags are clear: m_closing, set during teardown, and m_updating, set
 * while code fills the controls. In the other direction, an update hint that names the edited
 * action ends in the derived page's Refresh.
 */
#include "basic-actions/ZANActionEditDialog.h"

#include "basic-actions/ZANBasicActionsModule.h"
#include "editor-core/model/ZANActionList.h"
#include "platform/gui/MJDialog.h"

class ZANActionEditDialog::PageWnd : public MJDialogWnd
{
public:
    PageWnd(ZANActionEditDialog& page, MJWnd* parent)
        : MJDialogWnd(ZANGetBasicActionsModule(), page.m_templateId, parent), m_page(page)
    {
    }

protected:
    bool OnInitDialog() override
    {
        m_page.m_updating = true;
        m_page.OnInitPage();
        m_page.m_updating = false;
        return true;
    }
    // The page lives in the action view: Return and Escape never close it.
    void OnOK() override {}
    void OnCancel() override {}
    std::intptr_t OnCommand(unsigned id, unsigned code, MJWindowHandle control) override
    {
        if (!m_page.m_closing && !m_page.m_updating)
        {
            // The page's answer to a notification may destroy this window. After that neither the
            // members nor the base class may be touched, hence the early return.
            MJWndAlive alive(*this);
            m_page.OnControlCommand(id, code);
            if (!alive)
                return 0;
        }
        return MJDialogWnd::OnCommand(id, code, control);
    }

private:
    ZANActionEditDialog& m_page;
};

ZANActionEditDialog::ZANActionEditDialog(unsigned templateId)
    : MJDialogHelper(ZANGetBasicActionsModule()), m_templateId(templateId)
{
}

ZANActionEditDialog::~ZANActionEditDialog()
{
    DestroyPage();
}

void ZANActionEditDialog::DestroyPage()
{
    // A box that loses the focus while its window goes down would otherwise commit a value.
    m_closing = true;
    m_dialog.reset();
    m_closing = false;
}

bool ZANActionEditDialog::Create(MJWnd* parent, ZANFile* file)
{
    // Taken over even when the window is kept and the answer is false.
    m_file = file;
    if (HasWindow())
    {
        if (m_dialog->GetParent() == parent)
            return false;
        DestroyPage();
    }
    // The set-up calls back through m_dialog: it is in place first.
    m_dialog = std::make_unique<PageWnd>(*this, parent);
    if (!m_dialog->Create())
    {
        m_dialog.reset();
        return false;
    }
    return true;
}

MJWnd* ZANActionEditDialog::GetWindow()
{
    return m_dialog.get();
}

bool ZANActionEditDialog::HasWindow() const
{
    return m_dialog && m_dialog->IsWindow();
}

MJWnd* ZANActionEditDialog::GetControl(unsigned id) const
{
    return HasWindow() ? m_dialog->GetDlgItem(id) : nullptr;
}

void ZANActionEditDialog::RefreshIfCreated()
{
    if (!HasWindow())
        return;
    // Restoring the old value, not false, keeps an outer update guarded when refreshes nest.
    const bool updating = m_updating;
    m_updating = true;
    Refresh();
    m_updating = updating;
}

void ZANActionEditDialog::Update(const MJEditor::MJUpdateHintList& hints)
{
    const ZANAction* edited = GetEditedAction();
    if (edited == nullptr)
        return;
    for (int i = 0; i < hints.GetTotalHints(); ++i)
    {
        bool reversed = false;
        const MJEditor::MJUpdateHint* hint = hints.GetHint(i, reversed);
        const auto* action = dynamic_cast<const ZANActionUpdateHint*>(hint);
        if (action != nullptr && action->GetAction().Get() == edited)
        {
            RefreshIfCreated();
            return;
        }
    }
}
