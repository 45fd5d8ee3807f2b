/*
 * Draws the button's 9 x 9 picture in code and, on a left press, drops the menu it owns below
 * itself. CreateMenuButton makes the window and hands it the picture, and SetMenu can follow at a
 * later time. Until a menu is set, a press runs just the base button's handling.
 */
#include "editor-basic/views/ZANTimelineMenuButton.h"

#include "platform/draw/MJDC.h"
#include "ui/MJUIElementMenu.h"

namespace
{
constexpr MJColour Transparent = MJRGB(255, 0, 255);

// 9 x 9 pictures on magenta: three bars of growing width for the frame sizes,
// a note for the sound track.
MJBitmap MakePicture(ZANTimelineMenuButton::Picture picture)
{
    MJBitmap bitmap(9, 9);
    MJDC dc(bitmap);
    dc.FillSolidRect(MJDrawRect(0, 0, 9, 9), Transparent);
    const MJColour ink = MJRGB(0, 0, 0);
    if (picture == ZANTimelineMenuButton::Size)
    {
        // With i at 0, 1 and 2 the bars start at x 1, 3 and 5, which leaves one magenta column
        // between neighbours.
        for (int i = 0; i < 3; ++i)
            dc.FillSolidRect(MJDrawRect(1 + 2 * i, 1, 2 + 2 * i, 8), ink);
    }
    else
    {
        dc.FillSolidRect(MJDrawRect(5, 1, 6, 7), ink);
        dc.FillSolidRect(MJDrawRect(6, 1, 8, 2), ink);
        dc.FillSolidRect(MJDrawRect(2, 5, 5, 8), ink);
    }
    return bitmap;
}
} // namespace

ZANTimelineMenuButton::ZANTimelineMenuButton() = default;

ZANTimelineMenuButton::~ZANTimelineMenuButton() = default;

bool ZANTimelineMenuButton::CreateMenuButton(MJWnd* parent, unsigned id, Picture picture)
{
    if (!Create("", MJWS::Visible, MJDrawRect(), parent, id))
        return false;
    SetBitmap(MakePicture(picture));
    return true;
}

void ZANTimelineMenuButton::SetMenu(MJAutoPtr2<MJUIElementMenu>& menu)
{
    m_menu = menu;
}

void ZANTimelineMenuButton::OnLButtonDown(unsigned keys, MJDrawPoint point)
{
    MJBitmapButton::OnLButtonDown(keys, point);
    if (m_menu)
    {
        // The client's bottom left corner in screen coordinates, so the menu opens directly under
        // the button.
        const MJDrawRect client = GetClientRect();
        m_menu->TrackPopupMenu(ClientToScreen(MJDrawPoint(client.left, client.bottom)), false);
    }
}
