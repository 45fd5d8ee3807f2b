#pragma once
// A static text in a large bold face, for titles of pages and boxes: its
// window text on the button face, on one line, cut with "..." when it does
// not fit.

#include "controls/MJControlBase.h"
#include "platform/draw/MJFont.h"

class MJBigTextStatic : public MJControlBase
{
public:
    // The class a dialog template names; registered on first use.
    static constexpr const char* ClassName = "MJBigTextStatic";
    static void RegisterControlClass();

    bool Create(const std::string& text, const MJDrawRect& rect, MJWnd* parent, unsigned id);

    // The face the text is drawn in.
    static MJFont GetBigFont();

protected:
    void Draw(MJDC& dc) override;
};
