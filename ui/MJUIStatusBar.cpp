#include "ui/MJUIStatusBar.h"

#include "ui/MJUIManager.h"

MJUIStatusBarOwner::MJUIStatusBarOwner(const MJUIStatusBarOwner&) {}

MJUIStatusBarOwner& MJUIStatusBarOwner::operator=(const MJUIStatusBarOwner&)
{
    return *this;
}

MJUIStatusBarOwner::~MJUIStatusBarOwner()
{
    DetachFromStatusBar();
}

void MJUIStatusBarOwner::StatusBarAttach(MJUIStatusBar* statusBar)
{
    m_statusBar = statusBar;
}

void MJUIStatusBarOwner::StatusBarDetach(MJUIStatusBar*)
{
    m_statusBar = nullptr;
}

void MJUIStatusBarOwner::AttachToStatusBar()
{
    if (m_statusBar != nullptr)
        return;
    if (MJUIStatusBar* bar = MJUIManager::GetStatusBar())
        bar->AttachOwner(this);
}

void MJUIStatusBarOwner::DetachFromStatusBar()
{
    if (m_statusBar == nullptr)
        return;
    // Only the bar's own owner may detach it; anything else would take the
    // bar from whoever holds it now.
    if (m_statusBar->GetOwner() == this)
        m_statusBar->DetachOwner();
    m_statusBar = nullptr;
}

void MJUIStatusBarOwnerSlot::Attach(MJUIStatusBarOwner* owner)
{
    if (owner == m_owner)
        return;
    Detach();
    m_owner = owner;
    if (owner != nullptr)
        owner->StatusBarAttach(&m_bar);
}

void MJUIStatusBarOwnerSlot::Detach()
{
    if (m_owner == nullptr)
        return;
    // Forgotten first, so that an owner that reattaches from its detach
    // handler finds the slot free.
    MJUIStatusBarOwner* owner = m_owner;
    m_owner = nullptr;
    owner->StatusBarDetach(&m_bar);
}

void MJUIStatusBarOwnerSlot::UpdateOwner()
{
    if (m_owner != nullptr)
        m_owner->UpdateStatusBar();
}
