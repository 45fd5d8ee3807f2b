/*
 * Pairs a text box holding a file name with a browse button that is its sibling, not its child, so
 * the box itself has to enable, show and destroy it. The button's click goes to the parent window,
 * where the hook set by CreateBrowseButton catches it and calls Browse. The name has no store but
 * the box's text, which Browse hands to the dialog and replaces with the path chosen.
 */
#include "controls/MJFileEdit.h"

#include <algorithm>
#include <string>

#include "controls/MJOpenFileDialog.h"
#include "platform/controls/MJButton.h"
#include "platform/gui/MJDialogService.h"

MJFileEdit::MJFileEdit() = default;

MJFileEdit::~MJFileEdit()
{
    // Needed beside OnDestroy, since the base destructor can no longer reach that override.
    DestroyButton();
}

void MJFileEdit::SetFilename(const MJString& name)
{
    SetWindowText(static_cast<const char*>(name));
}

MJString MJFileEdit::GetFilename() const
{
    return MJString(GetWindowText().c_str());
}

bool MJFileEdit::CreateBrowseButton(int type, const MJString& documentText, const MJString& filter)
{
    MJWnd* parent = GetParentWindow();
    if (!IsWindow() || parent == nullptr)
        return false;
    DestroyButton();
    m_type = type;
    m_documentText = documentText;
    m_filter = filter;
    // A square button against the box's right edge, in the box's old place.
    const MJDrawRect screen = GetWindowRect();
    const MJDrawPoint topLeft = parent->ScreenToClient({screen.left, screen.top});
    // As wide as the box is high, but at most half its width: a box of 200 by 20 gives a button 20
    // wide, one of 30 by 20 a button 15 wide.
    const int width = std::min(screen.Height(), screen.Width() / 2);
    const MJDrawRect box(topLeft.x, topLeft.y, topLeft.x + screen.Width() - width,
                         topLeft.y + screen.Height());
    auto button = std::make_unique<MJButton>();
    const std::uint32_t shown = IsWindowVisible() ? MJWS::Visible : 0;
    if (!button->Create("...", shown | MJBS::PushButton,
                        MJDrawRect(box.right, box.top, box.right + width, box.bottom), parent, 0))
        return false;
    button->EnableWindow(IsWindowEnabled());
    // Narrowed only once the button exists, so a failed Create takes no room from the box.
    MoveWindow(box);
    m_button = std::move(button);
    // The click reaches the parent; the box hears it there, keyed by itself.
    const MJWindowHandle buttonHandle = m_button->GetHandle();
    m_watchedParent = parent->GetHandle();
    parent->SetMessageHook(this,
                           [this, buttonHandle](MJMessage& msg, std::intptr_t& result)
                           {
                               // The button's id is 0, so its handle is what tells its click from
                               // other commands.
                               if (msg.message != MJMsg::Command ||
                                   static_cast<MJWindowHandle>(msg.data) != buttonHandle ||
                                   MJCommandCode(msg.param) != MJBN::Clicked)
                                   return false;
                               result = 0;
                               Browse();
                               return true;
                           });
    return true;
}

bool MJFileEdit::Browse()
{
    MJOpenFileDialog dialog(m_type, m_documentText, m_filter, GetFilename(), GetParentWindow());
    // The modal dialog handles messages while it is open, so the box may be destroyed before
    // DoModal returns; its members are then out of bounds.
    MJWndAlive alive(*this);
    if (dialog.DoModal() != MJID::OK || !alive)
        return false;
    SetFilename(dialog.GetPathName());
    return true;
}

void MJFileEdit::DestroyButton()
{
    // An empty handler removes the hook, whose lambda holds a pointer to this box.
    if (MJWnd* parent = MJWnd::FromHandle(m_watchedParent))
        parent->SetMessageHook(this, {});
    m_watchedParent = 0;
    if (m_button && m_button->IsWindow())
        m_button->DestroyWindow();
    m_button.reset();
}

void MJFileEdit::OnDestroy()
{
    DestroyButton();
    MJEdit::OnDestroy();
}

void MJFileEdit::OnEnable(bool enabled)
{
    MJEdit::OnEnable(enabled);
    if (m_button && m_button->IsWindow())
        m_button->EnableWindow(enabled);
}

void MJFileEdit::OnShowWindow(bool show, std::intptr_t reason)
{
    MJEdit::OnShowWindow(show, reason);
    if (m_button && m_button->IsWindow())
        m_button->ShowWindow(show ? MJShow::ShowNA : MJShow::Hide);
}
