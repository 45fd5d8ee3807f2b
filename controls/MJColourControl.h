#pragma once
// A colour well: a sunken box filled with one colour. The colour dialog shows
// its current colour in one and its basic and custom colours in others; a
// click on a well tells its parent (Command, its id, MJBN::Clicked).

#include "platform/draw/MJDrawTypes.h"
#include "platform/gui/MJTypedWnd.h"

// What a colour control holds; the colour comes first.
struct MJColourControlValue
{
    MJColour colour = 0;
};

class MJColourControl : public MJTypedWnd
{
public:
    // The class a dialog template names; registered on first use.
    static constexpr const char* ClassName = "MJColourControl";
    static void RegisterControlClass();

    const MJColourControlValue& GetColour() const { return m_value; }
    // Repaints when the colour changes.
    void SetColour(MJColour colour);

protected:
    void OnPaint() override;
    void OnLButtonDown(unsigned keys, MJDrawPoint point) override;
    void OnLButtonUp(unsigned keys, MJDrawPoint point) override;
    // A press whose capture was taken away ends without a click.
    void OnCaptureChanged(MJWindowHandle newCapture) override;
    // A press and release on the well: tells the parent (Clicked).
    virtual void OnClicked();

private:
    MJColourControlValue m_value;
    bool m_pressed = false;
};
