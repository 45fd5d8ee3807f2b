#pragma once
// A document window of the framework's multiple-document area
// (MJUIMDIClientWnd): the base of the editors' document windows. It takes
// the main window's icons, tells its client when it is activated and keeps
// the menu bar's buttons for a maximised document window up to date.
//
// Its defaults are the document window's (MJDefMDIChildProc): a subclass
// handles what it wants in WindowProc and passes the rest to
// MJUIMDIChildWnd::WindowProc. The views cover the whole window, so it
// neither erases nor paints anything of its own.

#include <cstdint>

#include "platform/draw/MJDrawTypes.h"
#include "platform/gui/MJMDIClient.h"

class MJDC;
class MJUIMDIClientWnd;

class MJUIMDIChildWnd : public MJMDIChildWnd
{
public:
    // The class of the framework's document windows (double clicks; no
    // cursor, background or icon of its own).
    static constexpr const char* ClassName = "MJUIMDIChildWnd";

    MJUIMDIChildWnd() = default;
    ~MJUIMDIChildWnd() override;

    // Makes the visible, untitled document window (an overlapped window's
    // caption, borders and boxes) at the rectangle of the client's area;
    // false when it cannot be made.
    virtual bool Create(MJUIMDIClientWnd* client, const MJDrawRect& rect);
    MJUIMDIClientWnd* GetMDIClientWnd() const { return m_client; }

    std::intptr_t WindowProc(MJMessage& msg) override;

protected:
    // Each is called after the document window's default handling of its
    // message (OnCreate only when that did not refuse the window; answer -1
    // to refuse it).
    // Takes the small and big icons of the thread's main window, if any.
    virtual int OnCreate(MJCreateParams& params);
    // Maximised: the client shows the menu bar's buttons for it.
    virtual void OnSize(MJSizeKind kind, MJDrawSize size);
    // Tells the client (OnMDIChildActivation) with the same arguments.
    virtual void OnMDIActivate(bool activate, MJWnd* activated, MJWnd* deactivated);
    // In place of the default: the area is validated, nothing drawn.
    virtual void OnPaint();
    // In place of the default: answers erased without erasing.
    virtual bool OnEraseBkgnd(MJDC& dc);

private:
    MJUIMDIClientWnd* m_client = nullptr; // not owned
};
