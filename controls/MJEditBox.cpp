#include "controls/MJEditBox.h"

#include <algorithm>

#include "platform/controls/MJUpDown.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJScrollInfo.h"
#include "platform/gui/MJVirtualKeys.h"

MJEditBox::MJEditBox() = default;

MJEditBox::~MJEditBox()
{
    // The window goes while this part of the object is still here (its
    // handlers reach the spin button).
    DestroyWindow();
}

bool MJEditBox::CreateSpin(int minimum, int maximum, std::uint32_t extraStyle, bool stepsItself)
{
    MJWnd* parent = GetParentWindow();
    if (!IsWindow() || parent == nullptr)
        return false;
    DestroySpin();
    auto spin = std::make_unique<MJUpDown>();
    // A box that steps itself is no buddy: the spin neither writes numbers
    // into it nor takes the focus from where it is.
    std::uint32_t style = MJUDS::NoThousands | extraStyle;
    if (!stepsItself)
        style |= MJUDS::SetBuddyInt | MJUDS::AlignRight | MJUDS::ArrowKeys;
    if (GetStyle() & MJWS::Visible)
        style |= MJWS::Visible;
    const MJDrawRect box = GetPlacement();
    const int width = stepsItself ? MJGetSystemMetric(MJSysMetric::CxVScroll) : 0;
    if (!spin->Create(style, MJDrawRect(box.right, box.top, box.right + width, box.bottom), parent,
                      0))
        return false;
    if (!IsWindowEnabled())
        spin->EnableWindow(false);
    spin->SendMessage(MJUDM::SetRange32, static_cast<std::uintptr_t>(minimum), maximum);
    m_spin = std::move(spin);
    m_spinStepsBox = stepsItself;
    m_keyStepping = 0;
    // The spin button narrows the box to make room and shows the box's number.
    if (!stepsItself)
        m_spin->SendMessage(MJUDM::SetBuddy, GetHandle());

    // The spin tells the parent of its steps (Notify with DeltaPos) and its
    // end (VScroll with EndScroll); the box hears them there, keyed by
    // itself, and the hook goes in OnDestroy.
    const MJWindowHandle spinHandle = m_spin->GetHandle();
    m_watchedParent = parent->GetHandle();
    parent->SetMessageHook(
        this,
        [this, spinHandle](MJMessage& msg, std::intptr_t& result)
        {
            if (msg.message == MJMsg::Notify && m_spinStepsBox && msg.data != 0)
            {
                const auto* header = reinterpret_cast<const MJNotifyHeader*>(msg.data);
                if (header->from != spinHandle || header->code != MJUDN::DeltaPos)
                    return false;
                // Refused, so that the spin's position never reaches an end
                // of its range; the box may be gone after its step.
                result = 1;
                SpinStep(reinterpret_cast<const MJNMUpDown*>(header)->iDelta);
                return true;
            }
            if ((msg.message == MJMsg::VScroll || msg.message == MJMsg::HScroll) &&
                static_cast<MJWindowHandle>(msg.data) == spinHandle &&
                (msg.param & 0xFFFF) == MJSB::EndScroll)
                OnSpinEnd();
            return false;
        });
    return true;
}

void MJEditBox::SpinStep(int) {}

void MJEditBox::OnKeyDown(unsigned key, std::uint32_t keyData)
{
    // A buddy's arrows are its spin button's; a box that steps itself takes them here.
    if (m_spinStepsBox && (key == MJVK::Up || key == MJVK::Down))
    {
        m_keyStepping = key;
        return SpinStep(key == MJVK::Up ? 1 : -1);
    }
    MJEdit::OnKeyDown(key, keyData);
}

void MJEditBox::OnKeyUp(unsigned key, std::uint32_t keyData)
{
    if (m_keyStepping != 0 && key == m_keyStepping)
    {
        m_keyStepping = 0;
        return OnSpinEnd();
    }
    MJEdit::OnKeyUp(key, keyData);
}

void MJEditBox::OnSpinEnd()
{
    if (!m_killFocusOnSpinEnd)
        return;
    if (MJWnd* parent = GetParentWindow())
        parent->SendMessage(MJMsg::Command, MJMakeCommandParam(GetDlgCtrlID(), MJEN::KillFocus),
                            GetHandle());
}

void MJEditBox::DestroySpin()
{
    if (m_watchedParent != 0)
    {
        if (MJWnd* parent = MJWnd::FromHandle(m_watchedParent))
            parent->SetMessageHook(this, {});
        m_watchedParent = 0;
    }
    // A spin that stood beside the box took no room of it.
    const bool narrowed = !m_spinStepsBox;
    m_spinStepsBox = false;
    m_keyStepping = 0;
    if (!m_spin)
        return;
    // The room the spin button took goes back to the box.
    std::unique_ptr<MJUpDown> spin = std::move(m_spin);
    if (narrowed && spin->IsWindow() && IsWindow() && !m_destroying &&
        spin->GetParentWindow() == GetParentWindow())
    {
        MJDrawRect box = GetPlacement();
        box.right = std::max(box.right, spin->GetPlacement().right);
        spin->DestroyWindow();
        MoveWindow(box);
    }
    else
        spin->DestroyWindow();
}

void MJEditBox::OnDestroy()
{
    m_destroying = true;
    DestroySpin();
    MJEdit::OnDestroy();
}

void MJEditBox::OnEnable(bool enabled)
{
    MJEdit::OnEnable(enabled);
    if (m_spin && m_spin->IsWindow())
        m_spin->EnableWindow(enabled);
}

void MJEditBox::OnShowWindow(bool show, std::intptr_t reason)
{
    MJEdit::OnShowWindow(show, reason);
    if (m_spin && m_spin->IsWindow())
        m_spin->ShowWindow(show ? MJShow::ShowNA : MJShow::Hide);
}

void MJEditBox::OnMove(MJDrawPoint origin)
{
    MJEdit::OnMove(origin);
    PlaceSpin();
}

void MJEditBox::OnSize(MJSizeKind kind, MJDrawSize size)
{
    MJEdit::OnSize(kind, size);
    PlaceSpin();
}

void MJEditBox::PlaceSpin()
{
    if (!m_spin || !m_spin->IsWindow() || m_spin->GetParentWindow() != GetParentWindow())
        return;
    const MJDrawRect box = GetPlacement();
    const int width = m_spin->GetPlacement().Width();
    const MJDrawRect spin(box.right, box.top, box.right + width, box.bottom);
    if (m_spin->GetPlacement() != spin)
        m_spin->MoveWindow(spin);
}
