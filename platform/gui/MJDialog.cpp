#include "platform/gui/MJDialog.h"

#include <map>
#include <memory>
#include <mutex>

#include "platform/gui/MJMessageQueue.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/MJWindowManager.h"

namespace
{
const char* const DialogClass = "MJDialog";

struct Templates
{
    std::mutex lock;
    std::map<std::pair<std::string, unsigned>, MJDialogTemplate> byId;
};

Templates& AllTemplates()
{
    // Never freed: libraries register while they load.
    static Templates* templates = new Templates;
    return *templates;
}

class DialogWnd : public MJWnd
{
public:
    DialogWnd(MJDialogProc proc, bool modal) : m_proc(std::move(proc)), m_modal(modal) {}

    std::intptr_t WindowProc(MJMessage& msg) override
    {
        std::intptr_t result = 0;
        if (m_proc && m_proc(*this, msg, result))
            return result;
        if (msg.message == MJMsg::Activate)
        {
            MJWnd* focus = MJWindowManager::GetFocus();
            if (msg.param == MJActivateInactive)
            {
                // The control with the focus is remembered for the dialog's return.
                if (focus && IsChild(focus))
                    m_lastFocus = focus->GetHandle();
                return DefWindowProc(msg);
            }
            if (focus && IsChild(focus))
                return 0;
            // Coming back to the dialog gives the focus back to its control.
            MJWnd* back = MJWnd::FromHandle(m_lastFocus);
            if (!IsIconic() && back && IsChild(back) && back->IsWindowVisible() &&
                back->IsWindowEnabled())
            {
                back->SetFocus();
                return 0;
            }
        }
        if (msg.message == MJMsg::Close)
        {
            // Closing a dialog is its Cancel.
            SendMessage(MJMsg::Command, MJMakeCommandParam(MJDialog::IdCancel, 0), 0);
            return 0;
        }
        return DefWindowProc(msg);
    }

    bool PreTranslateMessage(MJMessage& msg) override
    {
        if (msg.message != MJMsg::KeyDown ||
            (msg.param != MJVK::Return && msg.param != MJVK::Escape))
            return false;
        // A control that wants the key for itself (a multi-line edit) keeps it.
        MJWnd* control = msg.GetWindow();
        if (control && control != this && IsChild(control))
        {
            MJWndAlive alive(*this);
            std::intptr_t code = control->SendMessage(MJMsg::GetDlgCode, msg.param,
                                                      reinterpret_cast<std::intptr_t>(&msg));
            if (!alive)
                return true;
            if (code & (MJDlgCode::WantAllKeys | MJDlgCode::WantMessage))
                return false;
        }
        unsigned id = msg.param == MJVK::Return ? MJDialog::IdOK : MJDialog::IdCancel;
        SendMessage(MJMsg::Command, MJMakeCommandParam(id, 0), 0);
        return true;
    }

    void PostNcDestroy() override
    {
        if (!m_modal)
            delete this;
        else if (m_loop.IsRunning())
            m_loop.End(static_cast<int>(MJDialog::IdCancel)); // destroyed while running
    }

    MJDialogProc m_proc;
    bool m_modal;
    MJModalLoop m_loop;
    std::vector<std::unique_ptr<MJWnd>> m_controls;
    MJWindowHandle m_lastFocus = 0;
};

// Makes the dialog window and its controls, hidden; false when it cannot.
// focusControl receives the control that takes the focus when it is shown.
bool Build(DialogWnd& dialog, const MJOSModule& module, unsigned templateId, MJWnd* parent,
           std::intptr_t initParam, MJWindowHandle& focusControl)
{
    MJDialogTemplate t;
    if (!MJLoadDialogTemplate(module, templateId, t))
        return false;
    MJWindowClass dialogClass;
    dialogClass.name = DialogClass;
    dialogClass.background = MJSysColour::BtnFace;
    dialogClass.cursor = MJStandardCursor::Arrow;
    MJWindowManager::RegisterClass(dialogClass);

    std::uint32_t style = t.style & ~(MJWS::Visible | MJWS::Child);
    if (!dialog.CreateEx(t.exStyle, DialogClass, t.caption, style,
                         MJDrawRect(0, 0, t.clientSize.cx, t.clientSize.cy), parent))
        return false;
    MJDrawRect frame = dialog.GetPlacement();
    MJDrawRect client = dialog.GetClientArea();
    int width = t.clientSize.cx + frame.Width() - client.Width();
    int height = t.clientSize.cy + frame.Height() - client.Height();
    MJWnd* owner = dialog.GetOwner();
    MJDrawRect around =
        owner ? owner->GetWindowRect()
              : MJWindowManager::MonitorFromPoint(MJWindowManager::GetCursorPos()).work;
    int x = around.left + (around.Width() - width) / 2;
    int y = around.top + (around.Height() - height) / 2;
    dialog.MoveWindow(MJDrawRect(x, y, x + width, y + height));

    MJWnd* firstTab = nullptr;
    for (const MJDialogItem& item : t.items)
    {
        const MJWindowClass* cls = MJWindowManager::FindClass(item.className);
        std::unique_ptr<MJWnd> control =
            cls && cls->factory ? cls->factory() : std::make_unique<MJWnd>();
        if (!control || !control->CreateEx(item.exStyle, item.className, item.text,
                                           item.style | MJWS::Child, item.rect, &dialog, item.id))
        {
            dialog.DestroyWindow();
            return false;
        }
        if (!firstTab && (item.style & MJWS::TabStop))
            firstTab = control.get();
        dialog.m_controls.push_back(std::move(control));
    }
    MJWndAlive alive(dialog);
    std::intptr_t focus = dialog.SendMessage(MJMsg::InitDialog, 0, initParam);
    if (!alive)
        return false;
    focusControl = focus && firstTab ? firstTab->GetHandle() : 0;
    return true;
}

void ShowAndFocus(MJWnd& dialog, MJWindowHandle focusControl)
{
    dialog.ShowWindow(MJShow::Show);
    if (MJWnd* control = MJWnd::FromHandle(focusControl))
        control->SetFocus();
}
} // namespace

void MJAddDialogTemplate(const MJOSModule& module, unsigned id, MJDialogTemplate dialogTemplate)
{
    Templates& t = AllTemplates();
    std::lock_guard<std::mutex> guard(t.lock);
    t.byId.insert_or_assign({module.GetName(), id}, std::move(dialogTemplate));
}

bool MJLoadDialogTemplate(const MJOSModule& module, unsigned id, MJDialogTemplate& dialogTemplate)
{
    Templates& t = AllTemplates();
    std::lock_guard<std::mutex> guard(t.lock);
    auto found = t.byId.find({module.GetName(), id});
    if (found == t.byId.end())
        return false;
    dialogTemplate = found->second;
    return true;
}

MJWnd* MJDialog::CreateDialog(const MJOSModule& module, unsigned templateId, MJWnd* parent,
                              MJDialogProc proc, std::intptr_t initParam)
{
    // Held as modal while it is built, so that a failure leaves the object to us.
    auto* dialog = new DialogWnd(std::move(proc), true);
    MJWindowHandle focusControl = 0;
    if (!Build(*dialog, module, templateId, parent, initParam, focusControl) || !dialog->IsWindow())
    {
        delete dialog;
        return nullptr;
    }
    dialog->m_modal = false;
    MJDialogTemplate t;
    MJLoadDialogTemplate(module, templateId, t);
    if (t.style & MJWS::Visible)
        ShowAndFocus(*dialog, focusControl);
    return dialog;
}

int MJDialog::DialogBox(const MJOSModule& module, unsigned templateId, MJWnd* parent,
                        MJDialogProc proc, std::intptr_t initParam)
{
    // The owner waits from the start: it is disabled before the dialog hears InitDialog.
    MJWnd* owner = parent && parent->IsWindow() ? parent->GetTopLevelWindow() : nullptr;
    MJWindowHandle ownerHandle = owner ? owner->GetHandle() : 0;
    bool disabled = owner && owner->IsWindowEnabled();
    if (disabled)
        owner->EnableWindow(false);
    DialogWnd dialog(std::move(proc), true);
    MJWindowHandle focusControl = 0;
    if (!Build(dialog, module, templateId, MJWnd::FromHandle(ownerHandle), initParam, focusControl))
    {
        if (MJWnd* back = MJWnd::FromHandle(ownerHandle); back && disabled)
            back->EnableWindow(true);
        return -1;
    }
    ShowAndFocus(dialog, focusControl);
    int result = dialog.m_loop.Run();
    if (result == MJModalLoop::QuitResult)
        result = static_cast<int>(IdCancel);
    // The owner comes back before the dialog goes, so that it takes the activation.
    if (MJWnd* back = MJWnd::FromHandle(ownerHandle))
    {
        if (disabled)
            back->EnableWindow(true);
        MJWindowManager::SetActiveWindow(back);
    }
    dialog.DestroyWindow();
    return result;
}

bool MJDialog::EndDialog(MJWnd* dialog, int result)
{
    auto* d = dynamic_cast<DialogWnd*>(dialog);
    if (!d || !d->IsWindow())
        return false;
    if (d->m_modal)
        d->m_loop.End(result);
    else
        d->ShowWindow(MJShow::Hide);
    return true;
}
