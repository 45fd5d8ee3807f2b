/*
 * Paints a caption, an etched shape or a bitmap on a face-coloured ground, and tells the parent
 * about clicks when its style asks for that. The style picks the kind anew at each paint, and
 * changes of text, image or enabled state go through Redraw, which paints at once. The font and
 * the bitmap are borrowed pointers, so their owners must keep them valid while the control can
 * still paint.
 */
#include "platform/controls/MJStatic.h"

#include "platform/controls/MJClassicDraw.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/draw/MJBitmap.h"
#include "platform/draw/MJDC.h"
#include "platform/draw/MJFont.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJPaintDC.h"

MJStatic::MJStatic()
{
    MJRegisterControlClasses();
}

bool MJStatic::Create(const std::string& text, std::uint32_t style, const MJDrawRect& rect,
                      MJWnd* parent, unsigned id)
{
    return CreateEx(0, "Static", text, style | MJWS::Child, rect, parent, id);
}

std::intptr_t MJStatic::WindowProc(MJMessage& msg)
{
    switch (msg.message)
    {
    case MJSTM::SetImage:
    {
        // A refusal answers 0, the same as for a control that had no bitmap, and leaves the
        // current one in place.
        if (msg.param != MJImageBitmap || GetStaticType() != MJSS::Bitmap)
            return 0;
        const MJBitmap* previous = m_bitmap;
        m_bitmap = reinterpret_cast<const MJBitmap*>(msg.data);
        Redraw();
        return reinterpret_cast<std::intptr_t>(previous);
    }
    case MJSTM::GetImage:
        return msg.param == MJImageBitmap ? reinterpret_cast<std::intptr_t>(m_bitmap) : 0;
    case MJMsg::NcHitTest:
        // Answering transparent lets the mouse through; with Notify the base class does the hit
        // test, so that the button handlers get their clicks.
        if (!(GetStyle() & MJSS::Notify))
            return MJHitTransparent;
        break;
    default:
        break;
    }
    return MJTypedWnd::WindowProc(msg);
}

void MJStatic::Redraw()
{
    // No erase is asked for, since OnPaint fills the ground itself. UpdateWindow paints before it
    // returns, so new state must be set before this call.
    Invalidate(false);
    UpdateWindow();
}

bool MJStatic::OnEraseBkgnd(MJDC&)
{
    return true; // painting covers the whole control
}

void MJStatic::OnPaint()
{
    MJPaintDC dc(*this);
    MJDrawRect client = GetClientRect();
    dc.FillSolidRect(client, MJGetSysColour(MJSysColour::BtnFace));
    switch (GetStaticType())
    {
    case MJSS::EtchedHorz:
        MJClassicDraw::DrawEtchedHorizontal(dc, client.left, client.right, client.top);
        return;
    case MJSS::EtchedVert:
        MJClassicDraw::DrawEtchedVertical(dc, client.left, client.top, client.bottom);
        return;
    case MJSS::EtchedFrame:
        MJClassicDraw::DrawEtchedFrame(dc, client);
        return;
    case MJSS::Bitmap:
        // Drawn unscaled from the top left corner; a null bitmap leaves the plain ground.
        if (m_bitmap)
        {
            // A context needs a surface it could draw on; this one is only read.
            MJBitmap& source = const_cast<MJBitmap&>(*m_bitmap);
            MJDC sourceDC(source);
            dc.BitBlt(0, 0, source.GetWidth(), source.GetHeight(), &sourceDC, 0, 0,
                      MJBltRop::SrcCopy);
        }
        return;
    default:
        break;
    }
    unsigned format = 0;
    // Reached only by the text kinds; a type not listed here counts as left-aligned.
    switch (GetStaticType())
    {
    case MJSS::Center:
        format |= MJTextFormat::Center;
        break;
    case MJSS::Right:
        format |= MJTextFormat::Right;
        break;
    default:
        format |= MJTextFormat::Left;
        break;
    }
    if (GetStyle() & MJSS::NoPrefix)
        format |= MJTextFormat::NoPrefix;
    if (GetStyle() & MJSS::EndEllipsis)
        format |= MJTextFormat::EndEllipsis | MJTextFormat::SingleLine;
    // The earlier font is put back before the paint context ends.
    MJFont previous = dc.SelectFont(m_font ? *m_font : MJFont::DefaultGui());
    MJClassicDraw::DrawControlText(dc, GetWindowText(), client, format, IsWindowEnabled(),
                                   MJGetSysColour(MJSysColour::WindowText));
    dc.SelectFont(previous);
}

void MJStatic::Notify(unsigned code)
{
    if (MJWnd* parent = GetParentWindow())
        parent->SendMessage(MJMsg::Command, MJMakeCommandParam(GetDlgCtrlID(), code), GetHandle());
}

void MJStatic::OnLButtonDown(unsigned keys, MJDrawPoint point)
{
    if (GetStyle() & MJSS::Notify)
        Notify(MJSTN::Clicked);
    else
        MJTypedWnd::OnLButtonDown(keys, point);
}

void MJStatic::OnLButtonDblClk(unsigned keys, MJDrawPoint point)
{
    if (GetStyle() & MJSS::Notify)
        Notify(MJSTN::DblClk);
    else
        MJTypedWnd::OnLButtonDblClk(keys, point);
}

void MJStatic::OnSetText(const std::string& text)
{
    // The base class goes first because the repaint reads the caption through GetWindowText.
    MJTypedWnd::OnSetText(text);
    Redraw();
}

void MJStatic::OnEnable(bool enabled)
{
    MJTypedWnd::OnEnable(enabled);
    Redraw();
}

void MJStatic::OnSetFont(const MJFont* font, bool redraw)
{
    // Null brings back the default GUI font at the next paint.
    m_font = font;
    if (redraw)
        Redraw();
}

const MJFont* MJStatic::OnGetFont()
{
    return m_font;
}

unsigned MJStatic::OnGetDlgCode(unsigned, const MJMessage*)
{
    return MJDlgCode::Static;
}
