#include "platform/gui/MJDialog.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>

#include "platform/gui/MJDataExchange.h"
#include "platform/gui/MJGuiInternal.h"
#include "platform/gui/MJInput.h"
#include "platform/gui/MJMessageQueue.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/MJWindowManager.h"
#include "platform/os/MJOSText.h"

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

// units * base / divisor to the nearest whole number, halves away from zero.
int ScaleUnits(int units, int base, int divisor)
{
    long long product = static_cast<long long>(units) * base;
    long long half = divisor / 2;
    return static_cast<int>(product >= 0 ? (product + half) / divisor
                                         : -((-product + half) / divisor));
}

constexpr std::uint32_t PushCodes = MJDlgCode::DefPushButton | MJDlgCode::UndefPushButton;
// The controls whose text is a label: statics (and group boxes) and buttons.
constexpr std::uint32_t LabelCodes =
    MJDlgCode::Static | MJDlgCode::Button | PushCodes | MJDlgCode::RadioButton;

// A dialog run by a dialog procedure: the procedure sees each message first,
// and what it leaves goes to the dialog manager's defaults.
class ProcDialog : public MJDialogWnd
{
public:
    ProcDialog(const MJOSModule& module, unsigned templateId, MJWnd* parent, MJDialogProc proc)
        : MJDialogWnd(module, templateId, parent), m_proc(std::move(proc))
    {
    }

    std::intptr_t WindowProc(MJMessage& msg) override
    {
        std::intptr_t result = 0;
        if (m_proc && m_proc(*this, msg, result))
            return result;
        return DefWindowProc(msg);
    }

    void PostNcDestroy() override
    {
        MJDialogWnd::PostNcDestroy();
        if (m_deleteWhenDestroyed)
            delete this;
    }

    bool m_deleteWhenDestroyed = false;

private:
    MJDialogProc m_proc;
};
} // namespace

// The dialog manager's walks over a dialog's controls.
struct MJDialogManager
{
    // The controls in the order the template made them (the window keeps the topmost first).
    static std::vector<MJWnd*> Controls(const MJDialogWnd& dialog)
    {
        std::vector<MJWnd*> children = dialog.GetChildren();
        std::reverse(children.begin(), children.end());
        return children;
    }

    static bool CanFocus(const MJWnd* control)
    {
        return control->IsWindowVisible() && control->IsWindowEnabled();
    }

    // The dialog's own child that holds the window (a control may have children of its own).
    static MJWnd* ChildOfDialog(const MJDialogWnd& dialog, MJWnd* window)
    {
        while (window && window->GetParentWindow() != &dialog)
            window = window->GetParentWindow();
        return window;
    }

    static MJWnd* FocusedControl(const MJDialogWnd& dialog)
    {
        MJWnd* focus = MJWindowManager::GetFocus();
        return focus && dialog.IsChild(focus) ? ChildOfDialog(dialog, focus) : nullptr;
    }

    // The next (or previous) tab stop after from, wrapping; from may be null.
    static MJWnd* NextTabStop(const MJDialogWnd& dialog, MJWnd* from, bool back)
    {
        std::vector<MJWnd*> controls = Controls(dialog);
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
            MJWnd* landing = TabIntoGroup(dialog, control);
            if (landing != from || control == from)
                return landing;
        }
        return nullptr;
    }

    // The controls of the group that holds control: from its MJWS::Group control to the next.
    static std::vector<MJWnd*> GroupOf(const MJDialogWnd& dialog, MJWnd* control)
    {
        std::vector<MJWnd*> controls = Controls(dialog);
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
    static MJWnd* TabIntoGroup(const MJDialogWnd& dialog, MJWnd* control)
    {
        if (!(control->SendMessage(MJMsg::GetDlgCode) & MJDlgCode::RadioButton))
            return control;
        for (MJWnd* member : GroupOf(dialog, control))
            if (CanFocus(member) &&
                (member->SendMessage(MJMsg::GetDlgCode) & MJDlgCode::RadioButton) &&
                member->SendMessage(MJDlgButton::GetCheck) != 0)
                return member;
        return control;
    }

    static MJWnd* NextInGroup(const MJDialogWnd& dialog, MJWnd* from, bool back)
    {
        std::vector<MJWnd*> group = GroupOf(dialog, from);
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
    static bool Mnemonic(MJDialogWnd& dialog, std::uint32_t character, MJWnd* focus)
    {
        if (character <= ' ')
            return false;
        std::vector<MJWnd*> controls = Controls(dialog);
        auto start = std::find(controls.begin(), controls.end(), ChildOfDialog(dialog, focus));
        std::size_t first = start == controls.end() ? 0 : (start - controls.begin()) + 1;
        for (std::size_t i = 0; i < controls.size(); ++i)
        {
            MJWnd* control = controls[(first + i) % controls.size()];
            if (!CanFocus(control))
                continue;
            // Only a text that is a label marks a letter: a button's or a static's,
            // never what the user typed into an edit or a combo box.
            std::intptr_t code = control->SendMessage(MJMsg::GetDlgCode);
            if (!(code & LabelCodes) || !HasMnemonic(control->GetWindowText(), character))
                continue;
            if (code & MJDlgCode::Static)
            {
                // A label that shows its '&' as it is marks nothing.
                if (MJOSText::EqualNoCase(control->GetClassName(), "static") &&
                    (control->GetStyle() & MJDlgStatic::NoPrefix))
                    continue;
                // A label hands its letter to the control after it.
                if (MJWnd* next = NextTabStop(dialog, control, false))
                    FocusControl(dialog, next);
                return true;
            }
            MJWndAlive alive(*control);
            // Push buttons are pressed where they are; the others take the focus first.
            if (!(code & PushCodes))
                FocusControl(dialog, control);
            if (alive)
                control->SendMessage(MJDlgButton::Click);
            return true;
        }
        return false;
    }

    // Moves the focus and the default look with it: a push button that takes the
    // focus shows as the default; any other control gives the look back to the
    // dialog's default button. An edit control's text is selected whole.
    static void FocusControl(MJDialogWnd& dialog, MJWnd* control)
    {
        MJWndAlive alive(dialog);
        MJWindowHandle handle = control->GetHandle();
        // An edit the focus moves to by the keys is wholly selected, ready to be typed over.
        if (control->SendMessage(MJMsg::GetDlgCode) & MJDlgCode::HasSetSel)
            control->SendMessage(MJDlgEdit::SetSel, 0, -1);
        if (MJWnd* still = MJWnd::FromHandle(handle))
            still->SetFocus();
        MJWnd* still = MJWnd::FromHandle(handle);
        if (alive && still)
            UpdateDefaultLook(dialog, still);
    }

    static void UpdateDefaultLook(MJDialogWnd& dialog, MJWnd* focus)
    {
        MJWnd* wanted = nullptr;
        if (focus && (focus->SendMessage(MJMsg::GetDlgCode) & PushCodes))
            wanted = focus;
        else
            wanted = dialog.GetDlgItem(dialog.m_defId); // only a push button takes the look
        std::vector<MJWindowHandle> handles;
        for (MJWnd* control : Controls(dialog))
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

    // Return: the focused push button, else the default id's. A default id that
    // names no control still sends its command (a dialog without an OK button
    // hears OK); one that names a disabled or hidden control, or a control that
    // is no push button, sends nothing.
    static void PressDefault(MJDialogWnd& dialog, MJWnd* control, std::intptr_t code)
    {
        MJWnd* button = (code & PushCodes) ? control : dialog.GetDlgItem(dialog.m_defId);
        if (button && (!CanFocus(button) || !(button->SendMessage(MJMsg::GetDlgCode) & PushCodes)))
            return;
        unsigned id = button ? button->GetDlgCtrlID() : dialog.m_defId;
        dialog.SendMessage(MJMsg::Command, MJMakeCommandParam(id, 0),
                           button ? static_cast<std::intptr_t>(button->GetHandle()) : 0);
    }
};

// Templates.

void MJAddDialogTemplate(const MJOSModule& module, unsigned id, MJDialogTemplate dialogTemplate)
{
    Templates& t = AllTemplates();
    std::lock_guard<std::mutex> guard(t.lock);
    t.byId.insert_or_assign({module.GetName(), id}, std::move(dialogTemplate));
}

void MJAddDialogResource(const MJOSModule& module, const MJDialogResource& resource)
{
    MJDialogTemplate t;
    t.caption = resource.caption;
    t.style = resource.style;
    t.exStyle = resource.exStyle;
    t.clientSize = MJDrawSize(resource.cx, resource.cy);
    t.dialogUnits = true;
    t.position = MJDrawPoint(resource.x, resource.y);
    t.fontFace = resource.fontFace;
    t.pointSize = resource.pointSize;
    for (const MJDialogControl& control : resource.controls)
    {
        MJDialogItem item;
        item.className = control.className;
        item.text = control.text;
        item.id = control.id;
        item.style = control.style | MJWS::Child;
        item.exStyle = control.exStyle;
        item.rect =
            MJDrawRect(control.x, control.y, control.x + control.cx, control.y + control.cy);
        t.items.push_back(std::move(item));
    }
    MJAddDialogTemplate(module, resource.id, std::move(t));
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

// Dialog units.

MJDrawSize MJDialog::GetBaseUnits(const MJFont& font)
{
    static const char* const letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    int extent = font.GetTextExtent(letters).cx;
    return MJDrawSize((extent + 26) / 52, font.GetMetrics().height);
}

MJDrawSize MJDialog::GetDialogBaseUnits()
{
    return GetBaseUnits(MJFont::DefaultGui());
}

bool MJDialog::MapDialogRect(const MJWnd& dialog, MJDrawRect& rect)
{
    const auto* d = dynamic_cast<const MJDialogWnd*>(&dialog);
    if (!d || !d->IsWindow())
        return false;
    d->MapDialogRect(rect);
    return true;
}

// The dialog window.

MJDialogWnd::MJDialogWnd(const MJOSModule& module, unsigned templateId, MJWnd* parent)
    : m_module(module), m_templateId(templateId), m_parent(parent ? parent->GetHandle() : 0)
{
}

MJDialogWnd::~MJDialogWnd()
{
    // While the dialog's own handlers and controls are still there.
    if (IsWindow())
        DestroyWindow();
}

void MJDialogWnd::MapDialogRect(MJDrawRect& rect) const
{
    rect.left = ScaleUnits(rect.left, m_baseUnits.cx, 4);
    rect.right = ScaleUnits(rect.right, m_baseUnits.cx, 4);
    rect.top = ScaleUnits(rect.top, m_baseUnits.cy, 8);
    rect.bottom = ScaleUnits(rect.bottom, m_baseUnits.cy, 8);
}

bool MJDialogWnd::Build(MJWnd* parent, std::intptr_t initParam)
{
    MJDialogTemplate t;
    if (IsWindow() || !MJLoadDialogTemplate(m_module, m_templateId, t))
        return false;
    MJWindowClass dialogClass;
    dialogClass.name = DialogClass;
    dialogClass.background = MJSysColour::BtnFace;
    dialogClass.cursor = MJStandardCursor::Arrow;
    // The dialog manager's defaults, whatever object runs the window.
    dialogClass.procedure = [](MJWnd& window, MJMessage& msg, std::intptr_t& result)
    {
        auto* dialog = dynamic_cast<MJDialogWnd*>(&window);
        return dialog && dialog->DialogDefault(msg, result);
    };
    MJWindowManager::RegisterClass(dialogClass);

    m_controls.clear();
    m_lastFocus = 0;
    m_initialFocus = 0;
    m_focusFirst = false;
    m_defId = MJDialog::IdOK;
    m_initParam = initParam;
    m_setFont = (t.style & MJDS::SetFont) != 0;
    m_font = m_setFont ? MJFont::FromPointSize(t.pointSize * 10, t.fontFace) : MJFont::DefaultGui();
    m_baseUnits = MJDialog::GetBaseUnits(m_font);
    m_visibleTemplate = (t.style & MJWS::Visible) != 0;
    auto pixels = [&](const MJDrawRect& r)
    {
        if (!t.dialogUnits)
            return r;
        // Place and size each on their own, as dialog units are meant.
        int left = ScaleUnits(r.left, m_baseUnits.cx, 4);
        int top = ScaleUnits(r.top, m_baseUnits.cy, 8);
        return MJDrawRect(left, top, left + ScaleUnits(r.Width(), m_baseUnits.cx, 4),
                          top + ScaleUnits(r.Height(), m_baseUnits.cy, 8));
    };

    bool child = !m_modal && (t.style & MJWS::Child) && parent;
    std::uint32_t style = t.style & ~(MJWS::Visible | MJWS::Child);
    if (child)
        style = (style & ~MJWS::Popup) | MJWS::Child;
    else
        style |= MJWS::Popup;
    std::uint32_t exStyle = t.exStyle | ((t.style & MJDS::ModalFrame) ? MJWSEx::DlgModalFrame : 0);
    MJDrawRect place = pixels(MJDrawRect(t.position.x, t.position.y, t.position.x + t.clientSize.cx,
                                         t.position.y + t.clientSize.cy));
    if (!CreateEx(exStyle, DialogClass, t.caption, style,
                  MJDrawRect(0, 0, place.Width(), place.Height()), parent))
        return false;
    MJDrawRect frame = GetPlacement();
    MJDrawRect client = GetClientArea();
    int width = place.Width() + frame.Width() - client.Width();
    int height = place.Height() + frame.Height() - client.Height();
    MJDrawPoint at = place.TopLeft();
    MJWnd* owner = GetOwner();
    // A child stays in its parent's client area, where the template says.
    if (!child && (!t.dialogUnits || (t.style & MJDS::Center)))
    {
        MJDrawRect around =
            owner ? owner->GetWindowRect()
                  : MJWindowManager::MonitorFromPoint(MJWindowManager::GetCursorPos()).work;
        at = MJDrawPoint(around.left + (around.Width() - width) / 2,
                         around.top + (around.Height() - height) / 2);
    }
    else if (!child && owner)
        at = owner->ClientToScreen(at);
    MoveWindow(MJDrawRect(at.x, at.y, at.x + width, at.y + height));

    for (const MJDialogItem& item : t.items)
    {
        const MJWindowClass* cls = MJWindowManager::FindClass(item.className);
        std::unique_ptr<MJWnd> control =
            cls && cls->factory ? cls->factory() : std::make_unique<MJWnd>();
        if (!control ||
            !control->CreateEx(item.exStyle, item.className, item.text, item.style | MJWS::Child,
                               pixels(item.rect), this, item.id))
        {
            DestroyWindow();
            return false;
        }
        if (m_setFont)
            control->SetFont(&m_font, false);
        m_controls.push_back(std::move(control));
    }
    MJWndAlive alive(*this);
    std::intptr_t focus = SendMessage(MJMsg::InitDialog, 0, initParam);
    if (!alive || !IsWindow())
        return false;
    m_focusFirst = focus != 0;
    if (MJWnd* placed = !focus ? MJDialogManager::FocusedControl(*this) : nullptr)
        m_initialFocus = placed->GetHandle(); // kept where InitDialog put it
    return true;
}

void MJDialogWnd::ShowAndFocus()
{
    MJWndAlive alive(*this);
    ShowWindow(MJShow::Show);
    if (alive)
        GiveInitialFocus();
}

bool MJDialogWnd::GiveInitialFocus()
{
    if (m_focusFirst)
    {
        // Once shown, so that what InitDialog hid or disabled is passed over.
        MJWnd* first = MJDialogManager::NextTabStop(*this, nullptr, false);
        if (!first)
            return false;
        m_focusFirst = false;
        MJDialogManager::FocusControl(*this, first);
        return true;
    }
    // InitDialog put the focus where it wanted it, or left it alone: it stays there.
    MJWnd* control = MJWnd::FromHandle(m_initialFocus);
    m_initialFocus = 0;
    if (!control || !IsChild(control) || !MJDialogManager::CanFocus(control))
        return false;
    if (MJWindowManager::GetFocus() != control)
        control->SetFocus();
    return true;
}

int MJDialogWnd::RunModal(MJWnd* parent)
{
    // The owner waits from the start: it is disabled before the dialog hears InitDialog.
    // A dialog given none belongs to the window the user was working in.
    MJWnd* owner = parent && parent->IsWindow() ? parent->GetTopLevelWindow()
                                                : MJWindowManager::GetModalOwner();
    MJWindowHandle ownerHandle = owner ? owner->GetHandle() : 0;
    bool disabled = owner && owner->IsWindowEnabled();
    // Keys typed from here on are the dialog's, however long it takes to build.
    struct Opening
    {
        Opening() { ++MJGui().modalDialogsOpening; }
        ~Opening() { End(); }
        Opening(const Opening&) = delete;
        Opening& operator=(const Opening&) = delete;
        void End()
        {
            if (!m_ended)
                --MJGui().modalDialogsOpening;
            m_ended = true;
        }
        bool m_ended = false;
    } opening;
    if (disabled)
        owner->EnableWindow(false);
    m_modal = true;
    if (!Build(MJWnd::FromHandle(ownerHandle), m_initParam))
    {
        opening.End();
        m_modal = false;
        if (MJWnd* back = MJWnd::FromHandle(ownerHandle); back && disabled)
            back->EnableWindow(true);
        return -1;
    }
    ShowAndFocus();
    opening.End();
    int result = m_loop.Run();
    if (m_loop.WasQuit())
        result = static_cast<int>(MJDialog::IdCancel);
    // The owner comes back before the dialog goes, so that it takes the activation.
    if (MJWnd* back = MJWnd::FromHandle(ownerHandle))
    {
        if (disabled)
            back->EnableWindow(true);
        MJWindowManager::SetActiveWindow(back);
    }
    DestroyWindow();
    m_modal = false;
    return result;
}

int MJDialogWnd::DoModal()
{
    if (IsWindow())
        return -1;
    return RunModal(MJWnd::FromHandle(m_parent));
}

bool MJDialogWnd::Create(std::intptr_t initParam)
{
    if (!Build(MJWnd::FromHandle(m_parent), initParam))
        return false;
    if (m_visibleTemplate)
        ShowAndFocus();
    return IsWindow();
}

void MJDialogWnd::EndDialog(int result)
{
    if (!IsWindow())
        return;
    if (m_modal)
        m_loop.End(result);
    else
        ShowWindow(MJShow::Hide);
}

bool MJDialogWnd::UpdateData(bool saveAndValidate)
{
    MJDataExchange exchange(*this, saveAndValidate);
    DoDataExchange(exchange);
    return !exchange.Failed();
}

void MJDialogWnd::GotoDlgCtrl(MJWnd* control)
{
    if (control && IsChild(control))
        MJDialogManager::FocusControl(*this, control);
}

bool MJDialogWnd::OnInitDialog()
{
    UpdateData(false);
    return true;
}

void MJDialogWnd::DoDataExchange(MJDataExchange&) {}

void MJDialogWnd::OnOK()
{
    if (UpdateData(true))
        EndDialog(static_cast<int>(MJDialog::IdOK));
}

void MJDialogWnd::OnCancel()
{
    EndDialog(static_cast<int>(MJDialog::IdCancel));
}

std::intptr_t MJDialogWnd::WindowProc(MJMessage& msg)
{
    if (msg.message == MJMsg::InitDialog)
        return OnInitDialog() ? 1 : 0;
    return MJTypedWnd::WindowProc(msg);
}

std::intptr_t MJDialogWnd::OnCommand(unsigned id, unsigned code, MJWindowHandle control)
{
    if (code == 0 && id == MJDialog::IdOK)
    {
        OnOK();
        return 0;
    }
    if (code == 0 && id == MJDialog::IdCancel)
    {
        OnCancel();
        return 0;
    }
    return MJTypedWnd::OnCommand(id, code, control);
}

void MJDialogWnd::PostNcDestroy()
{
    if (m_loop.IsRunning())
        m_loop.End(static_cast<int>(MJDialog::IdCancel)); // destroyed while running
}

bool MJDialogWnd::DialogDefault(MJMessage& msg, std::intptr_t& result)
{
    result = 0;
    switch (msg.message)
    {
    case MJMsg::Activate:
    {
        MJWnd* focus = MJWindowManager::GetFocus();
        if (msg.param == MJActivateInactive)
        {
            // The control with the focus is remembered for the dialog's return.
            if (focus && IsChild(focus))
                m_lastFocus = focus->GetHandle();
            return false;
        }
        if (focus && IsChild(focus))
            return true;
        // A dialog made hidden and shown later starts where InitDialog said.
        if (GiveInitialFocus())
            return true;
        // Coming back to the dialog gives the focus back to its control.
        MJWnd* back = MJWnd::FromHandle(m_lastFocus);
        if (!IsIconic() && back && IsChild(back) && back->IsWindowVisible() &&
            back->IsWindowEnabled())
        {
            back->SetFocus();
            return true;
        }
        return false;
    }
    case MJDM::GetDefId:
        result = (static_cast<std::intptr_t>(MJDM::HasDefId) << 16) | m_defId;
        return true;
    case MJDM::SetDefId:
        m_defId = static_cast<unsigned>(msg.param & 0xFFFFu);
        MJDialogManager::UpdateDefaultLook(*this, MJDialogManager::FocusedControl(*this));
        result = 1;
        return true;
    case MJMsg::NextDlgCtl:
    {
        MJWnd* next = nullptr;
        if (msg.data)
            next = MJWnd::FromHandle(static_cast<MJWindowHandle>(msg.param));
        else
            next = MJDialogManager::NextTabStop(*this, MJDialogManager::FocusedControl(*this),
                                                msg.param != 0);
        if (next && IsChild(next))
            MJDialogManager::FocusControl(*this, next);
        return true;
    }
    case MJMsg::GetFont:
        result = m_setFont ? reinterpret_cast<std::intptr_t>(&m_font) : 0;
        return true;
    case MJMsg::Close:
        // Closing a dialog is its Cancel.
        SendMessage(MJMsg::Command, MJMakeCommandParam(MJDialog::IdCancel, 0), 0);
        return true;
    default:
        return false;
    }
}

bool MJDialogWnd::PreTranslateMessage(MJMessage& msg)
{
    MJWnd* target = msg.GetWindow();
    if (!target || (target != this && !IsChild(target)))
        return false;
    MJWnd* control = target != this ? target : nullptr;
    MJWndAlive alive(*this);
    if (msg.message == MJMsg::LButtonDown || msg.message == MJMsg::LButtonDblClk)
    {
        // A click moves the default look with the focus, as the keys do.
        if (!control)
            return false;
        MJMessageQueue::DispatchMessage(msg);
        if (alive)
            MJDialogManager::UpdateDefaultLook(*this, MJDialogManager::FocusedControl(*this));
        return true;
    }
    bool sysKey = msg.message == MJMsg::SysKeyDown && msg.character > ' ';
    bool key = msg.message == MJMsg::KeyDown || msg.message == MJMsg::Char ||
               msg.message == MJMsg::SysChar || sysKey;
    if (!key)
        return false;
    // A control may want the key for itself (a multi-line edit wants them all).
    std::intptr_t code = control ? control->SendMessage(MJMsg::GetDlgCode, msg.param,
                                                        reinterpret_cast<std::intptr_t>(&msg))
                                 : 0;
    if (!alive)
        return true;
    if (code & (MJDlgCode::WantAllKeys | MJDlgCode::WantMessage))
        return false;
    if (msg.message == MJMsg::SysChar || sysKey)
    {
        // Alt+letter: the key itself is taken, so that no character and no menu follows it.
        std::uint32_t character = sysKey ? msg.character : static_cast<std::uint32_t>(msg.param);
        if (MJDialogManager::Mnemonic(*this, character, control))
            return true;
        // Nothing here has the letter: a child dialog leaves it to its frame.
        return alive && character > ' ' && !(GetStyle() & MJWS::Child);
    }
    if (msg.message == MJMsg::Char)
        return !(code & MJDlgCode::WantChars) &&
               MJDialogManager::Mnemonic(*this, static_cast<std::uint32_t>(msg.param), control);
    switch (msg.param)
    {
    case MJVK::Tab:
        if (code & MJDlgCode::WantTab)
            return false;
        if (MJWnd* next =
                MJDialogManager::NextTabStop(*this, MJDialogManager::ChildOfDialog(*this, control),
                                             MJInput::IsKeyStateDown(MJVK::Shift)))
            MJDialogManager::FocusControl(*this, next);
        return true;
    case MJVK::Left:
    case MJVK::Up:
    case MJVK::Right:
    case MJVK::Down:
    {
        if (code & MJDlgCode::WantArrows)
            return false;
        bool back = msg.param == MJVK::Left || msg.param == MJVK::Up;
        MJWnd* from = MJDialogManager::ChildOfDialog(*this, control);
        MJWnd* next = from ? MJDialogManager::NextInGroup(*this, from, back) : nullptr;
        if (next && next != from)
        {
            MJDialogManager::FocusControl(*this, next);
            if (MJWnd* still = alive ? MJWnd::FromHandle(next->GetHandle()) : nullptr)
                if (still->SendMessage(MJMsg::GetDlgCode) & MJDlgCode::RadioButton)
                    still->SendMessage(MJDlgButton::Click);
        }
        return true;
    }
    case MJVK::Return:
        // A dialog inside another (a page, a panel) presses its own push
        // buttons; any other Return, and Escape, are for the dialog round
        // it, next in the walk, whose OK and Cancel they are.
        if ((GetStyle() & MJWS::Child) && !(code & PushCodes))
            return false;
        MJDialogManager::PressDefault(*this, control, code);
        return true;
    case MJVK::Escape:
        if (GetStyle() & MJWS::Child)
            return false;
        SendMessage(MJMsg::Command, MJMakeCommandParam(MJDialog::IdCancel, 0), 0);
        return true;
    default:
        return false;
    }
}

// The procedure-run dialogs.

MJWnd* MJDialog::CreateDialog(const MJOSModule& module, unsigned templateId, MJWnd* parent,
                              MJDialogProc proc, std::intptr_t initParam)
{
    // Ours until it is made, so that a failure leaves the object to us.
    auto* dialog = new ProcDialog(module, templateId, parent, std::move(proc));
    if (!dialog->Build(parent, initParam) || !dialog->IsWindow())
    {
        delete dialog;
        return nullptr;
    }
    dialog->m_deleteWhenDestroyed = true;
    MJWindowHandle handle = dialog->GetHandle();
    if (dialog->m_visibleTemplate)
        dialog->ShowAndFocus();
    return MJWnd::FromHandle(handle);
}

int MJDialog::DialogBox(const MJOSModule& module, unsigned templateId, MJWnd* parent,
                        MJDialogProc proc, std::intptr_t initParam)
{
    ProcDialog dialog(module, templateId, parent, std::move(proc));
    dialog.m_initParam = initParam;
    return dialog.RunModal(parent);
}

bool MJDialog::EndDialog(MJWnd* dialog, int result)
{
    auto* d = dynamic_cast<MJDialogWnd*>(dialog);
    if (!d || !d->IsWindow())
        return false;
    d->EndDialog(result);
    return true;
}
