/*
 * Ties a movie player to a child window. The player lives as long as the window does: OnCreate
 * makes it, OnDestroy drops it, and the handlers test for it before use. Its frame callback
 * invalidates the window, and OnPaint then copies the current picture and fills the rest with
 * white. Mouse, key, size and focus events are passed on to the player.
 */
#include "controls/preview/MJFlashActiveXWnd.h"

#include "platform/draw/MJDC.h"
#include "platform/gui/MJPaintDC.h"
#include "platform/gui/MJWindowManager.h"

namespace
{
unsigned Buttons(unsigned keys)
{
    // Left is bit 0, right bit 1 and middle bit 2, so left and middle together give 5.
    return ((keys & MJMouseKeys::LButton) ? 1u : 0u) | ((keys & MJMouseKeys::RButton) ? 2u : 0u) |
           ((keys & MJMouseKeys::MButton) ? 4u : 0u);
}
} // namespace

MJFlashActiveXWnd::MJFlashActiveXWnd() = default;

MJFlashActiveXWnd::~MJFlashActiveXWnd()
{
    // The window must go while this class's OnDestroy can still be reached.
    if (IsWindow())
        DestroyWindow();
}

bool MJFlashActiveXWnd::Create(MJWnd* parent, const MJDrawRect& rect, unsigned id,
                               std::uint32_t style)
{
    if (FlashVersion() == 0)
        return false;
    // The class is registered by the first window made and found by later ones.
    if (MJWindowManager::FindClass(ClassName) == nullptr)
    {
        MJWindowClass windowClass;
        windowClass.name = ClassName;
        MJWindowManager::RegisterClass(windowClass);
    }
    return CreateEx(0, ClassName, "", MJWS::Child | style, rect, parent, id);
}

int MJFlashActiveXWnd::FlashVersion() const
{
    return MJPreviewPlayer::GetInstalledVersion();
}

int MJFlashActiveXWnd::OnCreate(MJCreateParams& params)
{
    m_player = MJPreviewPlayer::Create();
    // Refuses the window, so Create fails.
    if (!m_player)
        return -1;
    m_player->SetSize(GetClientRect().Size());
    // The callback holds a bare this, so the player must not outlive the object; OnDestroy drops
    // it before the base class does its part.
    m_player->SetFrameCallback([this] { Invalidate(false); });
    return MJTypedWnd::OnCreate(params);
}

void MJFlashActiveXWnd::OnDestroy()
{
    m_player.reset();
    MJTypedWnd::OnDestroy();
}

bool MJFlashActiveXWnd::OnEraseBkgnd(MJDC&)
{
    // The movie covers the window.
    return true;
}

void MJFlashActiveXWnd::OnPaint()
{
    MJPaintDC dc(*this);
    const MJDrawRect client = GetClientRect();
    MJBitmap picture = m_player ? m_player->GetImage() : MJBitmap();
    if (picture.IsEmpty())
    {
        dc.FillSolidRect(client, 0xFFFFFF);
        return;
    }
    MJDC source(picture);
    dc.BitBlt(0, 0, picture.GetWidth(), picture.GetHeight(), &source, 0, 0, MJBltRop::SrcCopy);
    // Where the picture is smaller than the window (while it follows a resize).
    if (picture.GetWidth() < client.right)
        dc.FillSolidRect(MJDrawRect(picture.GetWidth(), 0, client.right, client.bottom), 0xFFFFFF);
    // With a picture of 150 by 80 in a client of 200 by 100, the strip above covers x from 150 to
    // 200 and this one y from 80 to 100.
    if (picture.GetHeight() < client.bottom)
        dc.FillSolidRect(MJDrawRect(0, picture.GetHeight(), client.right, client.bottom), 0xFFFFFF);
}

void MJFlashActiveXWnd::OnSize(MJSizeKind kind, MJDrawSize size)
{
    MJTypedWnd::OnSize(kind, size);
    if (m_player)
        m_player->SetSize(size);
}

void MJFlashActiveXWnd::OnSetFocus(MJWindowHandle previous)
{
    MJTypedWnd::OnSetFocus(previous);
    if (m_player)
        m_player->SetFocus();
}

void MJFlashActiveXWnd::OnMouseMove(unsigned keys, MJDrawPoint point)
{
    if (m_player)
        m_player->MouseInput(MJPreviewPlayer::MouseAction::Move, point, Buttons(keys));
}

void MJFlashActiveXWnd::OnLButtonDown(unsigned keys, MJDrawPoint point)
{
    SetFocus();
    // Keeps the moves and the release coming here when the pointer leaves the window;
    // LeftButtonUp's handler gives the capture back.
    SetCapture();
    if (m_player)
        m_player->MouseInput(MJPreviewPlayer::MouseAction::Down, point, Buttons(keys) | 1u);
}

void MJFlashActiveXWnd::OnLButtonUp(unsigned keys, MJDrawPoint point)
{
    MJWindowManager::ReleaseCapture();
    // The key flags of a release no longer hold the left button, so its bit is added to name the
    // button that went up.
    if (m_player)
        m_player->MouseInput(MJPreviewPlayer::MouseAction::Up, point, Buttons(keys) | 1u);
}

void MJFlashActiveXWnd::OnKeyDown(unsigned key, std::uint32_t keyData)
{
    (void)keyData;
    if (m_player)
        m_player->KeyInput(key, true, 0);
}

void MJFlashActiveXWnd::OnKeyUp(unsigned key, std::uint32_t keyData)
{
    (void)keyData;
    if (m_player)
        m_player->KeyInput(key, false, 0);
}

unsigned MJFlashActiveXWnd::OnGetDlgCode(unsigned, const MJMessage*)
{
    return MJDlgCode::WantAllKeys;
}
