#pragma once
// An element that puts a control window into a toolbar (the combo elements
// and the controls of other libraries).

#include "ui/MJUIElement.h"

class MJWnd;

class MJUIElementControl : public MJUIElement
{
public:
    // The height a toolbar asks its controls for.
    static constexpr int ToolBarControlHeight = 24;

    MJUIElementControl() = default;
    MJUIElementControl(const MJOSGUID& source, int id, const MJString& category,
                       const MJString& name)
        : MJUIElement(source, id, category, name)
    {
    }
    MJUIElementControl(const MJUIElementControl& other) = default;

    // Makes the window as a child of parent with the control id; the element
    // owns it.
    virtual void CreateControlWindow(MJWnd* parent, int height, int id) = 0;
    virtual MJWnd* GetControlWindow() = 0;
};
