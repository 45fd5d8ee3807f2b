/*
 * Edits a gradient with mouse and keys and draws it as a bar with markers. A press records the
 * gradient, the selection and the marker hit; the click and drag handlers that follow work from
 * that record, so a drag can be recomputed at each move and undone on cancel. Stops are referred
 * to by index, with -1 for none, and the index must be renewed whenever a stop is removed. Changes
 * are made first and the parent is told last, because its handler may destroy the control.
 */
#include "controls/MJColourGradientChild.h"

#include <algorithm>
#include <cmath>

#include "controls/MJColourSelector.h"
#include "controls/MJRatioGraduatedFill.h"
#include "platform/draw/MJBitmap.h"
#include "platform/draw/MJDC.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/MJWindowManager.h"

namespace
{
// Half a marker's width.
constexpr int MarkerHalf = 5;

// Colour words (alpha on top) and selector colours (0x00BBGGRR) share their
// low three bytes.
MJColour ToDrawColour(std::uint32_t word)
{
    return word & 0x00FFFFFFu;
}
} // namespace

bool MJColourGradientChild::CreateOver(MJWnd* placeholder)
{
    if (placeholder == nullptr || !placeholder->IsWindow() ||
        placeholder->GetParentWindow() == nullptr)
        return false;
    MJWnd* parent = placeholder->GetParentWindow();
    const MJDrawRect screen = placeholder->GetWindowRect();
    // Create needs the parent's client coordinates, so the top-left is converted and the size
    // carried over. With the parent's client origin at (300, 200) on the screen, a 200 by 30
    // placeholder at (310, 240) gives (10, 40, 210, 70).
    const MJDrawPoint topLeft = parent->ScreenToClient({screen.left, screen.top});
    const MJDrawRect rect(topLeft.x, topLeft.y, topLeft.x + screen.Width(),
                          topLeft.y + screen.Height());
    // The new control answers under the placeholder's id, so the parent's handling by id applies
    // to it.
    const unsigned id = placeholder->GetDlgCtrlID();
    placeholder->ShowWindow(MJShow::Hide);
    return Create(rect, parent, id);
}

bool MJColourGradientChild::Create(const MJDrawRect& rect, MJWnd* parent, unsigned id)
{
    // Asks for the arrow keys, which OnKeyDown uses to move the selected stop, instead of leaving
    // them to the dialog's navigation.
    SetDlgCode(MJDlgCode::WantArrows);
    return CreateControl(MJWS::Child | MJWS::Visible | MJWS::TabStop, rect, parent, id);
}

void MJColourGradientChild::SetGradient(const MJColourGradient& gradient)
{
    m_gradient = gradient;
    // An index past the new stops would be used by the key handler, so it is dropped; one still in
    // range stays selected, even if it now means a different stop.
    if (m_selected >= m_gradient.GetCount())
        m_selected = -1;
    if (IsWindow())
        Invalidate(false);
}

MJDrawRect MJColourGradientChild::GetBarRect() const
{
    // The side margins leave room for half a marker at either end, and the top margin for the
    // frame. A client area of 200 by 30 gives the bar (6, 1, 194, 20), with the marker strip below
    // it.
    const MJDrawRect client = GetClientRect();
    return MJDrawRect(client.left + MarkerHalf + 1, client.top + 1, client.right - MarkerHalf - 1,
                      std::max(client.top + 1, client.bottom - MarkerHeight - 1));
}

int MJColourGradientChild::RatioToX(int ratio) const
{
    const MJDrawRect bar = GetBarRect();
    // The last pixel of the bar stands for 255, hence the width less one; the minimum of 1 keeps
    // XToRatio from dividing by zero. On a bar 101 wide, ratio 128 lies 50 pixels in, and XToRatio
    // takes those 50 pixels back to 128. On a bar narrower than 256, neighbouring ratios can share
    // a pixel.
    const int span = std::max(bar.Width() - 1, 1);
    return bar.left + static_cast<int>(std::lround(std::clamp(ratio, 0, 255) * span / 255.0));
}

int MJColourGradientChild::XToRatio(int x) const
{
    const MJDrawRect bar = GetBarRect();
    const int span = std::max(bar.Width() - 1, 1);
    return std::clamp(static_cast<int>(std::lround((x - bar.left) * 255.0 / span)), 0, 255);
}

int MJColourGradientChild::MarkerAt(MJDrawPoint point) const
{
    const MJDrawRect bar = GetBarRect();
    if (point.y < bar.bottom)
        return -1;
    auto hits = [&](int stop)
    { return std::abs(point.x - RatioToX(m_gradient.GetRatio(stop))) <= MarkerHalf; };
    if (m_selected >= 0 && hits(m_selected))
        return m_selected;
    // Backwards, because Draw paints later stops over earlier ones: the marker seen on top is the
    // one hit.
    for (int i = m_gradient.GetCount() - 1; i >= 0; --i)
        if (hits(i))
            return i;
    return -1;
}

// Callers make it their last step, since the parent's handler may destroy the control; the guard
// is what lets the result be read after that.
bool MJColourGradientChild::Tell(int code)
{
    MJWndAlive alive(*this);
    NotifyParent(code);
    return static_cast<bool>(alive);
}

void MJColourGradientChild::LeftMouseDown(MJDrawPoint point, unsigned)
{
    MJWndAlive alive(*this);
    if (MJWindowManager::GetFocus() != this)
        SetFocus();
    // SetFocus runs focus handlers, which may end the control before the press is recorded.
    if (!alive)
        return;
    // Recorded before the selection changes, so that CancelLeftDrag can bring back the earlier
    // selection as well as the gradient.
    m_pressGradient = m_gradient;
    m_pressSelected = m_selected;
    m_dragStop = MarkerAt(point);
    m_dragRemoved = false;
    if (m_dragStop >= 0 && m_dragStop != m_selected)
    {
        m_selected = m_dragStop;
        Invalidate(false);
    }
}

void MJColourGradientChild::LeftMouseClick(MJDrawPoint point, unsigned)
{
    // A press on a marker has already selected it, so the click adds nothing.
    if (m_dragStop >= 0 || point.y < GetBarRect().bottom)
        return;
    // Under the bar with no marker: a new stop of the colour found there.
    const int ratio = XToRatio(point.x);
    // The colour is read before the stop goes in, so the bar looks much the same afterwards. In a
    // new gradient (red at 0, green at 255) a click at ratio 51 adds 0xFF0033CC. With all stops in
    // use nothing happens and the parent is not told.
    if (!m_gradient.AddStop(m_gradient.GetColourAtRatio(ratio), ratio))
        return;
    // AddStop appends, so the new stop is the last one, wherever it lies on the bar.
    m_selected = m_gradient.GetCount() - 1;
    Invalidate(false);
    Tell(NotifyChanged);
}

void MJColourGradientChild::LeftMouseDClick(MJDrawPoint point, unsigned)
{
    const int stop = MarkerAt(point);
    if (stop < 0)
        return;
    const std::uint32_t word = m_gradient.GetColour(stop);
    MJColour colour = ToDrawColour(word);
    MJWndAlive alive(*this);
    if (!MJColourSelector::PickColour(colour, GetParentWindow()) || !alive)
        return;
    // The stop keeps its alpha.
    m_gradient.SetStop(stop, (word & 0xFF000000u) | ToDrawColour(colour),
                       m_gradient.GetRatio(stop));
    m_selected = stop;
    Invalidate(false);
    Tell(NotifyChanged);
}

void MJColourGradientChild::BeginLeftDrag(MJDrawPoint point, unsigned)
{
    DragTo(point);
}

void MJColourGradientChild::UpdateLeftDrag(MJDrawPoint point, unsigned)
{
    DragTo(point);
}

void MJColourGradientChild::DragTo(MJDrawPoint point)
{
    if (m_dragStop < 0)
        return;
    // Each move starts again from the gradient at the press, so m_dragStop stays a valid index
    // even after the stop was dropped, and bringing the pointer back restores the stop. In a
    // control 30 high the stop goes once the pointer reaches y = 50.
    MJColourGradient next = m_pressGradient;
    const bool remove =
        point.y >= GetClientRect().bottom + RemoveDistance && m_pressGradient.GetCount() > 1;
    if (remove)
        next.RemoveStop(m_dragStop);
    else
        next.SetStop(m_dragStop, next.GetColour(m_dragStop), XToRatio(point.x));
    // Moves that leave the stop at the same ratio, or keep it removed, tell the parent nothing.
    if (next == m_gradient && remove == m_dragRemoved)
        return;
    m_gradient = next;
    m_dragRemoved = remove;
    m_selected = remove ? -1 : m_dragStop;
    Invalidate(false);
    Tell(NotifyChanging);
}

void MJColourGradientChild::EndLeftDrag(MJDrawPoint point, unsigned)
{
    if (m_dragStop < 0)
        return;
    DragTo(point);
    // A drag that ends where it began counts as no change.
    if (IsWindow() && !(m_gradient == m_pressGradient))
        Tell(NotifyChanged);
}

void MJColourGradientChild::CancelLeftDrag()
{
    if (IsDestroying() || m_dragStop < 0)
        return;
    // Compared before the gradient is put back, as afterwards the two would be equal.
    const bool changed = !(m_gradient == m_pressGradient);
    m_gradient = m_pressGradient;
    m_selected = m_pressSelected;
    m_dragRemoved = false;
    Invalidate(false);
    if (changed)
        Tell(NotifyChanged);
}

void MJColourGradientChild::OnKeyDown(unsigned key, std::uint32_t keyData)
{
    // While a button is down a key edit would be lost, because DragTo rebuilds the gradient from
    // the one at the press.
    if (IsButtonDown() || m_selected < 0)
    {
        MJControlBase::OnKeyDown(key, keyData);
        return;
    }
    if (key == MJVK::Delete)
    {
        if (m_gradient.GetCount() <= 1)
            return;
        m_gradient.RemoveStop(m_selected);
        m_selected = -1;
        Invalidate(false);
        Tell(NotifyChanged);
        return;
    }
    if (key == MJVK::Left || key == MJVK::Right)
    {
        const int ratio = m_gradient.GetRatio(m_selected) + (key == MJVK::Left ? -1 : 1);
        // At either end the key is used up without a change or a notification. Stops may pass one
        // another, as their order in the gradient does not depend on position.
        if (ratio < 0 || ratio > 255)
            return;
        m_gradient.SetStop(m_selected, m_gradient.GetColour(m_selected), ratio);
        Invalidate(false);
        Tell(NotifyChanged);
        return;
    }
    MJControlBase::OnKeyDown(key, keyData);
}

void MJColourGradientChild::Draw(MJDC& dc)
{
    const MJDrawRect client = GetClientRect();
    dc.FillSolidRect(client, MJGetSysColour(MJSysColour::BtnFace));
    const MJDrawRect bar = GetBarRect();
    if (!bar.IsEmpty())
    {
        // The bar is filled in a bitmap and copied over in one go.
        MJBitmap picture(bar.Width(), bar.Height());
        int ratios[MJColourGradient::MaxStops];
        std::uint32_t colours[MJColourGradient::MaxStops];
        for (int i = 0; i < m_gradient.GetCount(); ++i)
        {
            ratios[i] = m_gradient.GetRatio(i);
            colours[i] = m_gradient.GetColour(i) | 0xFF000000u; // the bar shows colours opaque
        }
        MJRatioGraduatedFill::DrawRatioFill(picture.GetBits(), picture.GetWidth(),
                                            picture.GetHeight(), picture.GetStride(),
                                            picture.GetRect(), MJRatioGraduatedFill::KindLinear,
                                            colours, ratios, m_gradient.GetCount(), 0.0);
        MJDC source(picture);
        dc.BitBlt(bar.left, bar.top, bar.Width(), bar.Height(), &source, 0, 0, MJBltRop::SrcCopy);
        MJDrawRect frame(bar.left - 1, bar.top - 1, bar.right + 1, bar.bottom + 1);
        dc.DrawEdge(frame, MJEdge::SunkenOuter, MJBorder::Rect);
    }
    // Markers: a triangle pointing up at the stop, filled with its colour.
    const MJColour outline = MJGetSysColour(MJSysColour::WindowText);
    // The first pass draws the other markers, the second the selected one.
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < m_gradient.GetCount(); ++i)
        {
            if ((i == m_selected) != (pass == 1))
                continue; // the selected marker on top
            const int x = RatioToX(m_gradient.GetRatio(i));
            const int top = bar.bottom + 1;
            for (int row = 0; row < MarkerHeight - 1; ++row)
            {
                // Rows widen from 1 to 11 pixels over the first six and then stay at 11; the last
                // of the eight is all outline.
                const int half = std::min(row, MarkerHalf);
                const bool edge = row == MarkerHeight - 2;
                dc.FillSolidRect(MJDrawRect(x - half, top + row, x + half + 1, top + row + 1),
                                 edge ? outline : ToDrawColour(m_gradient.GetColour(i)));
                dc.SetPixel(x - half, top + row, outline);
                dc.SetPixel(x + half, top + row, outline);
            }
            // The selected marker gets a highlight line beneath it, on the last row of the strip.
            if (i == m_selected)
                dc.FillSolidRect(MJDrawRect(x - MarkerHalf, top + MarkerHeight - 1,
                                            x + MarkerHalf + 1, top + MarkerHeight),
                                 MJGetSysColour(MJSysColour::Highlight));
        }
    if (MJWindowManager::GetFocus() == this)
        dc.DrawFocusRect(client);
}
