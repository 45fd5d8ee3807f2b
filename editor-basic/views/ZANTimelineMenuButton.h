#pragma once
// ZANTimelineMenuButton: the small bitmap button of the timeline view that
// drops down a command menu when pressed (the size menu and the sound-track
// menu).

#include "MJUTIL/MJAutoPtr.h"
#include "controls/MJBitmapButton.h"

class MJUIElementMenu;

class ZANTimelineMenuButton : public MJBitmapButton
{
public:
    // Which picture the button shows.
    enum Picture
    {
        Size,
        Sound
    };

    ZANTimelineMenuButton();
    ~ZANTimelineMenuButton() override;

    // A visible child of parent with an empty rectangle.
    bool CreateMenuButton(MJWnd* parent, unsigned id, Picture picture);
    // Takes the menu over (the holder is emptied); the previous one goes.
    void SetMenu(MJAutoPtr2<MJUIElementMenu>& menu);
    MJUIElementMenu* GetMenu() const { return m_menu.Get(); }

protected:
    void OnLButtonDown(unsigned keys, MJDrawPoint point) override;

private:
    MJAutoPtr2<MJUIElementMenu> m_menu;
};
