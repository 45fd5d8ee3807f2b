#pragma once
// A radio button that shows a picture on a button face: pushed in while it
// is checked, raised otherwise. Checking, its group (one checked at a time)
// and the Clicked notification are the radio button's.

#include "controls/MJBitmapButton.h"

class MJBitmapRadioButton : public MJBitmapButton
{
public:
    // The class a dialog template names; registered on first use.
    static constexpr const char* ClassName = "MJBitmapRadioButton";
    static void RegisterControlClass();

    MJBitmapRadioButton();

    using MJBitmapButton::Create;
    // An automatic radio button of this class; the style's button type is replaced.
    bool Create(std::uint32_t style, const MJDrawRect& rect, MJWnd* parent, unsigned id);
};
