#pragma once
// The window that hosts the movie player: it shows the player's picture and
// hands it the mouse and the keys. It can be made only where a player is
// installed.

#include <cstdint>
#include <memory>

#include "platform/gui/MJTypedWnd.h"
#include "platform/preview/MJPreviewPlayer.h"

class MJFlashActiveXWnd : public MJTypedWnd
{
public:
    static constexpr const char* ClassName = "MJFlashActiveXWnd";

    MJFlashActiveXWnd();
    ~MJFlashActiveXWnd() override;

    // A child window over rect (in the parent's client area). False, making
    // nothing, when no player is installed or the window cannot be made.
    bool Create(MJWnd* parent, const MJDrawRect& rect, unsigned id,
                std::uint32_t style = MJWS::Visible);
    // The installed player's version: its major version in bits 16 to 23.
    int FlashVersion() const;
    // Null until the window exists.
    MJPreviewPlayer* GetPlayer() const { return m_player.get(); }

protected:
    int OnCreate(MJCreateParams& params) override;
    void OnDestroy() override;
    void OnPaint() override;
    bool OnEraseBkgnd(MJDC& dc) override;
    void OnSize(MJSizeKind kind, MJDrawSize size) override;
    void OnSetFocus(MJWindowHandle previous) override;
    void OnMouseMove(unsigned keys, MJDrawPoint point) override;
    void OnLButtonDown(unsigned keys, MJDrawPoint point) override;
    void OnLButtonUp(unsigned keys, MJDrawPoint point) override;
    void OnKeyDown(unsigned key, std::uint32_t keyData) override;
    void OnKeyUp(unsigned key, std::uint32_t keyData) override;
    // The movie takes every key, as a player does.
    unsigned OnGetDlgCode(unsigned key, const MJMessage* keyMessage) override;

private:
    std::unique_ptr<MJPreviewPlayer> m_player;
};
