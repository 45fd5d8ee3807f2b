#pragma once
// An edit box for a whole number within a range (the whole int range at
// first). Typing takes digits, and a minus sign when the range has negative
// numbers; anything else is refused with a beep. What the user typed stays
// as typed, also when the box is left (a dialog that refuses it leaves it
// there to be corrected); GetValue answers the number brought into the
// range, or the last value set for a text that is no number.
//
// Of the class "MJIntegerEditBox", which a dialog template may name.
// The parent hears what an edit's parent hears: MJEN::Change as the text
// changes (typed, stepped by the spin button or set by SetValue) and
// MJEN::KillFocus when the box is left.

#include "controls/MJEditBox.h"

class MJIntegerEditBox : public MJEditBox
{
public:
    static constexpr const char* ClassName = "MJIntegerEditBox";
    // Registers the class once; later calls do nothing.
    static void RegisterControlClass();

    MJIntegerEditBox();

    // The range, both ends included; the value shown is brought into it. A
    // minimum above the maximum changes nothing. redraw: paint at once.
    void SetRange(int minimum, int maximum, bool redraw = true);
    int GetMinimum() const { return m_minimum; }
    int GetMaximum() const { return m_maximum; }
    // Shows the value, brought into the range. redraw: paint at once.
    void SetValue(int value, bool redraw = true);
    // The number the text shows, brought into the range; the last value set
    // when the text is no number.
    int GetValue() const;
    // A spin button that steps the value by 1 from minimum to maximum, which
    // also become the box's range; with wrap a step past an end goes round to
    // the other end. False when the box has no window or parent, or the
    // range is refused.
    bool CreateSpinButton(int minimum, int maximum, bool wrap = false);
    // Shows the number GetValue answers when the text shows another (a
    // number outside the range, or no number), so that the box shows the
    // value taken.
    void ShowValueTaken();
    // With true, leaving the box runs ShowValueTaken before the parent hears
    // it: for panels that take each value as the box is left, and so cannot
    // refuse one.
    void SetShowValueTakenOnKillFocus(bool show) { m_showTakenOnKillFocus = show; }

protected:
    void OnChar(std::uint32_t character, std::uint32_t keyData) override;
    void OnKillFocus(MJWindowHandle next) override;

private:
    int Clamp(long long value) const;
    void Show(int value, bool redraw);

    int m_minimum;
    int m_maximum;
    int m_value = 0;
    bool m_showTakenOnKillFocus = false;
};
