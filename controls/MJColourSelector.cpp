/*
 * Implements a colour well that opens a colour chooser on a click or Space. Both ways lead to
 * ChooseColour, which lets PickColour ask the installed custom function or else MJColourDialog,
 * then stores the colour and sends the parent a ColourChanged command. PickColour needs no well,
 * so other controls can use it too. The custom function is shared by the whole program.
 */
#include "controls/MJColourSelector.h"

#include <memory>
#include <utility>

#include "controls/MJColourDialog.h"
#include "platform/gui/MJDialog.h"
#include "platform/gui/MJDialogService.h"
#include "platform/gui/MJPaintDC.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/MJWindowManager.h"

namespace
{
// A static inside the function is built at first use, so the function can be set during start-up
// whatever the order of initialisation.
MJColourSelector::CustomColourFunction& CustomFunction()
{
    static MJColourSelector::CustomColourFunction function;
    return function;
}
} // namespace

void MJColourSelector::RegisterControlClass()
{
    if (MJWindowManager::FindClass(ClassName))
        return;
    MJWindowClass windowClass;
    windowClass.name = ClassName;
    windowClass.background = MJSysColour::BtnFace;
    windowClass.factory = [] { return std::make_unique<MJColourSelector>(); };
    MJWindowManager::RegisterClass(windowClass);
}

void MJColourSelector::SetCustomColourFunction(CustomColourFunction function)
{
    CustomFunction() = std::move(function);
}

void MJColourSelector::SetColour(MJColour colour, bool redraw)
{
    MJColourControl::SetColour(colour);
    if (redraw && IsWindow())
        UpdateWindow();
}

bool MJColourSelector::PickColour(MJColour& colour, MJWnd* parent)
{
    // A copy: the function may install another while it runs.
    if (CustomColourFunction function = CustomFunction())
        return function(colour);
    MJColourDialog dialog(colour, parent);
    const bool picked = dialog.DoModal() == MJDialog::IdOK;
    if (picked)
        colour = dialog.GetColour();
    return picked;
}

bool MJColourSelector::ChooseColour()
{
    MJColour colour = GetColour();
    MJWndAlive alive(*this);
    const bool picked = PickColour(colour, GetParentWindow());
    // The dialog's loop may have ended the well.
    if (!picked || !alive)
        return false;
    // Stored before the command goes out, so a parent that reads the well in its handler gets the
    // new colour. The command is sent even when the colour picked equals the old one.
    SetColour(colour, true);
    if (MJWnd* parent = GetParentWindow())
        parent->SendMessage(MJMsg::Command, MJMakeCommandParam(GetDlgCtrlID(), ColourChanged),
                            GetHandle());
    return true;
}

void MJColourSelector::OnClicked()
{
    ChooseColour();
}

void MJColourSelector::OnLButtonDown(unsigned keys, MJDrawPoint point)
{
    // A well of a dialog takes the focus as a button does.
    MJWndAlive alive(*this);
    if (MJWindowManager::GetFocus() != this)
        SetFocus();
    // Taking the focus runs handlers that may end the well.
    if (alive)
        MJColourControl::OnLButtonDown(keys, point);
}

void MJColourSelector::OnKeyDown(unsigned key, std::uint32_t keyData)
{
    // Only the first press opens the chooser; the repeats of a held key go to the base class.
    if (key == MJVK::Space && (keyData & MJKeyData::PreviousState) == 0)
    {
        ChooseColour();
        return;
    }
    MJColourControl::OnKeyDown(key, keyData);
}

void MJColourSelector::OnPaint()
{
    // The base class paints first, so that the focus rectangle lies on top of the well.
    MJColourControl::OnPaint();
    if (MJWindowManager::GetFocus() != this)
        return;
    MJClientDC dc(*this);
    MJDrawRect rect = GetClientRect();
    rect = MJDrawRect(rect.left + 3, rect.top + 3, rect.right - 3, rect.bottom - 3);
    // With 3 pixels off each side, a well 6 pixels wide or less has no room for the rectangle.
    if (rect.Width() > 0 && rect.Height() > 0)
        dc.DrawFocusRect(rect);
}

void MJColourSelector::OnSetFocus(MJWindowHandle previous)
{
    MJColourControl::OnSetFocus(previous);
    // OnPaint draws the focus rectangle only while the well has the focus, so each focus change
    // needs a repaint.
    Invalidate(false);
}

void MJColourSelector::OnKillFocus(MJWindowHandle next)
{
    MJColourControl::OnKillFocus(next);
    Invalidate(false);
}
