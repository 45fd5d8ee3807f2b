#pragma once
// An edit box for a decimal number within a range (any number at first),
// shown with up to a set count of decimals (2 unless set), trailing zeros
// dropped. Typing takes digits, the decimal point and, when the range has
// negative numbers, a minus sign; anything else is refused with a beep.
// What the user typed stays as typed; GetValue answers the number brought
// into the range, or the last value set for a text that is no number.
//
// Its spin button steps the value by the step given, within the range. The
// parent hears what an edit's parent hears: MJEN::Change as the text changes
// and MJEN::KillFocus when the box is left (and at a spin's end with
// SetKillFocusOnSpinEnd).

#include <optional>
#include <string>

#include "controls/MJEditBox.h"

class MJFloatEditBox : public MJEditBox
{
public:
    static constexpr const char* ClassName = "MJFloatEditBox";
    // Registers the class once; later calls do nothing.
    static void RegisterControlClass();

    MJFloatEditBox();

    // Both ends included; a minimum above the maximum (or not a number)
    // changes nothing. The value shown is brought into the range.
    void SetRange(double minimum, double maximum, bool redraw = true);
    double GetMinimum() const { return m_minimum; }
    double GetMaximum() const { return m_maximum; }
    // Decimals shown, 0 to 6.
    void SetDecimalPlaces(int decimals);
    // Shows the value, brought into the range; not a number shows the minimum.
    void SetValue(double value, bool redraw = true);
    double GetValue() const;
    // A spin button stepping by step (a positive number) from minimum to
    // maximum, which also become the box's range. False when the box has no
    // window or parent, or the range or step is refused.
    bool CreateSpinButton(double minimum, double maximum, double step = 1.0);

    // The whole text as a plain decimal number ("-1.5", ".5", "2."); nothing
    // for anything else.
    static std::optional<double> ParseNumber(const std::string& text);
    // The value with up to decimals places, trailing zeros dropped.
    static std::string Format(double value, int decimals);

protected:
    void OnChar(std::uint32_t character, std::uint32_t keyData) override;
    void SpinStep(int delta) override;

private:
    double Clamp(double value) const;
    void Show(double value, bool redraw);

    double m_minimum;
    double m_maximum;
    double m_value = 0.0;
    double m_step = 1.0;
    int m_decimals = 2;
};
