#include "platform/gui/MJDialog.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <mutex>

#include "platform/gui/MJInput.h"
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
        switch (msg.message)
        {
        case MJDM::GetDefId:
            return (static_cast<std::intptr_t>(MJDM::HasDefId) << 16) | m_defId;
        case MJDM::SetDefId:
        {
            m_defId = static_cast<unsigned>(msg.param & 0xFFFFu);
            MJWnd* focus = MJWindowManager::GetFocus();
            UpdateDefaultLook(focus && IsChild(focus) ? ChildOfDialog(focus) : nullptr);
            return 1;
        }
        case MJMsg::NextDlgCtl:
        {
            MJWnd* next = nullptr;
            if (msg.data)
                next = MJWnd::FromHandle(static_cast<MJWindowHandle>(msg.param));
            else
                next = NextTabStop(ChildOfDialog(MJWindowManager::GetFocus()), msg.param != 0);
            if (next && IsChild(next))
                FocusControl(next);
            return 0;
        }
        default:
            break;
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
        bool key = msg.message == MJMsg::KeyDown || msg.message == MJMsg::Char ||
                   msg.message == MJMsg::SysChar;
        MJWnd* target = msg.GetWindow();
        if (!key || !target || (target != this && !IsChild(target)))
            return false;
        MJWnd* control = target != this ? target : nullptr;
        MJWndAlive alive(*this);
        // A control may want the key for itself (a multi-line edit wants them all).
        std::intptr_t code = control ? control->SendMessage(MJMsg::GetDlgCode, msg.param,
                                                            reinterpret_cast<std::intptr_t>(&msg))
                                     : 0;
        if (!alive)
            return true;
        if (code & (MJDlgCode::WantAllKeys | MJDlgCode::WantMessage))
            return false;
        if (msg.message == MJMsg::SysChar)
            return Mnemonic(static_cast<std::uint32_t>(msg.param), control);
        if (msg.message == MJMsg::Char)
            return !(code & MJDlgCode::WantChars) &&
                   Mnemonic(static_cast<std::uint32_t>(msg.param), control);
        switch (msg.param)
        {
        case MJVK::Tab:
            if (code & MJDlgCode::WantTab)
                return false;
            if (MJWnd* next =
                    NextTabStop(ChildOfDialog(control), MJInput::GetKeyState(MJVK::Shift) < 0))
                FocusControl(next);
            return true;
        case MJVK::Left:
        case MJVK::Up:
        case MJVK::Right:
        case MJVK::Down:
        {
            if (code & MJDlgCode::WantArrows)
                return false;
            bool back = msg.param == MJVK::Left || msg.param == MJVK::Up;
            MJWnd* from = ChildOfDialog(control);
            MJWnd* next = from ? NextInGroup(from, back) : nullptr;
            if (next && next != from)
            {
                FocusControl(next);
                if (MJWnd* still = alive ? MJWnd::FromHandle(next->GetHandle()) : nullptr)
                    if (still->SendMessage(MJMsg::GetDlgCode) & MJDlgCode::RadioButton)
                        still->SendMessage(MJDlgButton::Click);
            }
            return true;
        }
        case MJVK::Return:
        {
            // A push button with the focus is the one Return presses.
            MJWnd* button = (code & (MJDlgCode::DefPushButton | MJDlgCode::UndefPushButton))
                                ? control
                                : GetDlgItem(m_defId);
            unsigned id = button ? button->GetDlgCtrlID() : m_defId;
            SendMessage(MJMsg::Command, MJMakeCommandParam(id, 0),
                        button ? static_cast<std::intptr_t>(button->GetHandle()) : 0);
            return true;
        }
        case MJVK::Escape:
            SendMessage(MJMsg::Command, MJMakeCommandParam(MJDialog::IdCancel, 0), 0);
            return true;
        default:
            return false;
        }
    }

    // The controls in the order the template made them (the window keeps the topmost first).
    std::vector<MJWnd*> Controls() const
    {
        std::vector<MJWnd*> children = GetChildren();
        std::reverse(children.begin(), children.end());
        return children;
    }

    static bool CanFocus(const MJWnd* control)
    {
        return control->IsWindowVisible() && control->IsWindowEnabled();
    }

    // The dialog's own child that holds the window (a control may have children of its own).
    MJWnd* ChildOfDialog(MJWnd* window) const
    {
        while (window && window->GetParentWindow() != this)
            window = window->GetParentWindow();
        return window;
    }

    // The next (or previous) tab stop after from, wrapping; from may be null.
    MJWnd* NextTabStop(MJWnd* from, bool back) const
    {
        std::vector<MJWnd*> controls = Controls();
        if (back)
            std::reverse(controls.begin(), controls.end());
        auto start = std::find(controls.begin(), controls.end(), from);
        std::size_t first = start == controls.end() ? 0 : (start - controls.begin()) + 1;
        for (std::size_t i = 0; i < controls.size(); ++i)
        {
            MJWnd* control = controls[(first + i) % controls.size()];
            if (!(control->GetStyle() & MJWS::TabStop) || !CanFocus(control))
                continue;
            // Tabbing back over the start of a radio group must not land in it again.
            MJWnd* landing = TabIntoGroup(control);
            if (landing != from || control == from)
                return landing;
        }
        return nullptr;
    }

    // The controls of the group that holds control: from its MJWS::Group control to the next.
    std::vector<MJWnd*> GroupOf(MJWnd* control) const
    {
        std::vector<MJWnd*> controls = Controls();
        auto self = std::find(controls.begin(), controls.end(), control);
        if (self == controls.end())
            return {};
        auto first = self;
        while (first != controls.begin() && !((*first)->GetStyle() & MJWS::Group))
            --first;
        auto last = self + 1;
        while (last != controls.end() && !((*last)->GetStyle() & MJWS::Group))
            ++last;
        return std::vector<MJWnd*>(first, last);
    }

    // Tabbing onto a radio button lands on the checked one of its group.
    MJWnd* TabIntoGroup(MJWnd* control) const
    {
        if (!(control->SendMessage(MJMsg::GetDlgCode) & MJDlgCode::RadioButton))
            return control;
        for (MJWnd* member : GroupOf(control))
            if (CanFocus(member) &&
                (member->SendMessage(MJMsg::GetDlgCode) & MJDlgCode::RadioButton) &&
                member->SendMessage(MJDlgButton::GetCheck) != 0)
                return member;
        return control;
    }

    MJWnd* NextInGroup(MJWnd* from, bool back) const
    {
        std::vector<MJWnd*> group = GroupOf(from);
        if (back)
            std::reverse(group.begin(), group.end());
        auto self = std::find(group.begin(), group.end(), from);
        if (self == group.end())
            return nullptr;
        std::size_t first = (self - group.begin()) + 1;
        for (std::size_t i = 0; i < group.size(); ++i)
        {
            MJWnd* control = group[(first + i) % group.size()];
            if (CanFocus(control))
                return control;
        }
        return nullptr;
    }

    // The control whose text marks character with '&' ("&&" is a plain ampersand).
    static bool HasMnemonic(const std::string& text, std::uint32_t character)
    {
        auto lower = [](std::uint32_t c)
        { return c < 128 ? static_cast<std::uint32_t>(std::tolower(static_cast<int>(c))) : c; };
        for (std::size_t i = 0; i + 1 < text.size(); ++i)
        {
            if (text[i] != '&')
                continue;
            if (text[i + 1] == '&')
            {
                ++i;
                continue;
            }
            return lower(static_cast<unsigned char>(text[i + 1])) == lower(character);
        }
        return false;
    }

    // Searched from the control after the focus, so that a repeated letter moves on.
    bool Mnemonic(std::uint32_t character, MJWnd* focus)
    {
        if (character <= ' ')
            return false;
        std::vector<MJWnd*> controls = Controls();
        auto start = std::find(controls.begin(), controls.end(), ChildOfDialog(focus));
        std::size_t first = start == controls.end() ? 0 : (start - controls.begin()) + 1;
        for (std::size_t i = 0; i < controls.size(); ++i)
        {
            MJWnd* control = controls[(first + i) % controls.size()];
            if (!CanFocus(control) || !HasMnemonic(control->GetWindowText(), character))
                continue;
            std::intptr_t code = control->SendMessage(MJMsg::GetDlgCode);
            if (code & MJDlgCode::Static)
            {
                // A label hands its letter to the control after it.
                if (MJWnd* next = NextTabStop(control, false))
                    FocusControl(next);
                return true;
            }
            if (code & (MJDlgCode::Button | MJDlgCode::DefPushButton | MJDlgCode::UndefPushButton |
                        MJDlgCode::RadioButton))
            {
                MJWndAlive alive(*control);
                // Push buttons are pressed where they are; the others take the focus first.
                if (!(code & (MJDlgCode::DefPushButton | MJDlgCode::UndefPushButton)))
                    FocusControl(control);
                if (alive)
                    control->SendMessage(MJDlgButton::Click);
                return true;
            }
            FocusControl(control);
            return true;
        }
        return false;
    }

    // Moves the focus and the default look with it: a push button that takes the
    // focus shows as the default; any other control gives the look back to the
    // dialog's default button.
    void FocusControl(MJWnd* control)
    {
        MJWindowHandle handle = control->GetHandle();
        // An edit the focus moves to by the keys is wholly selected, ready to be typed over.
        if (control->SendMessage(MJMsg::GetDlgCode) & MJDlgCode::HasSetSel)
            control->SendMessage(MJDlgEdit::SetSel, 0, -1);
        if (MJWnd* still = MJWnd::FromHandle(handle))
            still->SetFocus();
        if (MJWnd* still = MJWnd::FromHandle(handle))
            UpdateDefaultLook(still);
    }

    void UpdateDefaultLook(MJWnd* focus)
    {
        MJWnd* wanted = nullptr;
        if (focus && (focus->SendMessage(MJMsg::GetDlgCode) &
                      (MJDlgCode::DefPushButton | MJDlgCode::UndefPushButton)))
            wanted = focus;
        else if (MJWnd* byId = GetDlgItem(m_defId))
            wanted = byId;
        std::vector<MJWindowHandle> handles;
        for (MJWnd* control : Controls())
            handles.push_back(control->GetHandle());
        for (MJWindowHandle handle : handles)
        {
            MJWnd* control = MJWnd::FromHandle(handle);
            if (!control)
                continue;
            std::intptr_t code = control->SendMessage(MJMsg::GetDlgCode);
            std::uint32_t kept = control->GetStyle() & 0xFFFFu & ~MJDlgButton::TypeMask;
            if (control != wanted && (code & MJDlgCode::DefPushButton))
                control->SendMessage(MJDlgButton::SetStyle, kept | MJDlgButton::PushStyle, 1);
            else if (control == wanted && (code & MJDlgCode::UndefPushButton))
                control->SendMessage(MJDlgButton::SetStyle, kept | MJDlgButton::DefPushStyle, 1);
        }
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
    unsigned m_defId = MJDialog::IdOK;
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

void ShowAndFocus(DialogWnd& dialog, MJWindowHandle focusControl)
{
    dialog.ShowWindow(MJShow::Show);
    if (MJWnd* control = MJWnd::FromHandle(focusControl))
        dialog.FocusControl(control);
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
