#pragma once
// The static control ("Static"): a caption (left, centred or right, "&"
// underlining the next character unless MJSS::NoPrefix, cut with "..." under
// MJSS::EndEllipsis), an etched line or frame, or a bitmap (MJSS::Bitmap,
// given by STM_SETIMAGE). It takes no input: the mouse passes through it to
// its parent unless it has MJSS::Notify, when a click sends Command with
// MJSTN::Clicked (a double click MJSTN::DblClk) to the parent.

#include <cstdint>
#include <string>

#include "platform/controls/MJStaticMessages.h"
#include "platform/gui/MJTypedWnd.h"

class MJBitmap;

class MJStatic : public MJTypedWnd
{
public:
    MJStatic();

    using MJWnd::Create;
    // A child of the class "Static" (MJWS::Child is added to the style).
    bool Create(const std::string& text, std::uint32_t style, const MJDrawRect& rect, MJWnd* parent,
                unsigned id = 0xFFFF);

    std::intptr_t WindowProc(MJMessage& msg) override;

protected:
    void OnPaint() override;
    bool OnEraseBkgnd(MJDC& dc) override;
    void OnLButtonDown(unsigned keys, MJDrawPoint point) override;
    void OnLButtonDblClk(unsigned keys, MJDrawPoint point) override;
    void OnSetText(const std::string& text) override;
    void OnEnable(bool enabled) override;
    void OnSetFont(const MJFont* font, bool redraw) override;
    const MJFont* OnGetFont() override;
    unsigned OnGetDlgCode(unsigned key, const MJMessage* keyMessage) override;

private:
    std::uint32_t GetStaticType() const { return GetStyle() & MJSS::TypeMask; }
    void Notify(unsigned code);
    void Redraw();

    const MJFont* m_font = nullptr;
    const MJBitmap* m_bitmap = nullptr;
};
