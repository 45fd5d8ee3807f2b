#pragma once
// An edit box for a time in milliseconds, with an optional spin button (the
// edit box's, stepping the time by the step; Up and Down in the box step as
// it does once it is made).
//
// The one form of a time, written and read: "m:ss.hh", minutes, then
// seconds in two digits, then hundredths in two digits ("0:00.00",
// "1:05.25", "125:00.50"). Minutes have as many digits as they need and
// no leading zeros; the hundredths are the milliseconds rounded to the
// nearest hundredth, a half upwards, carrying into the seconds and minutes
// (59995 ms is "1:00.00").
//
// What the user may type: that form, and the same without minutes or
// without hundredths ("65", "65.5", "1:05", "1:05.5"), with spaces around
// it. One fraction digit is tenths, two are hundredths; seconds after
// minutes are below 60. Anything else (a sign, a letter, "1:75", "1.234",
// a time past the largest one) is malformed: when the box loses the focus
// it refuses it with a beep and shows its last good time again. A good
// time outside the box's range is held at the nearer end of it.
//
// The parent hears the edit's notifications: MJEN::Change while the text
// changes (typed, or shown by the box), MJEN::KillFocus when the box is
// left (after the typed time has been taken), and, with
// SetKillFocusOnSpinEnd, MJEN::KillFocus also when a press of the spin
// button or of Up or Down in the box ends, so that a dialog that commits on
// focus loss commits a spun time too.

#include <cstdint>
#include <memory>
#include <string>

#include "MJUTIL/MJString.h"
#include "controls/MJEditBox.h"

class MJTimeEditBox : public MJEditBox
{
public:
    MJTimeEditBox();
    ~MJTimeEditBox() override;

    // The time of hours, minutes, seconds and milliseconds added together,
    // in the form above. format and decimals are the callers' words for
    // that form (51 or 55 with 2 decimals); there is no other form, and
    // decimals other than 2 are a contract failure. A negative time is a
    // contract failure and is written as 0.
    static MJString TimeToString(int hours, int minutes, int seconds, int milliseconds, int format,
                                 int decimals);
    // Reads a typed time into milliseconds; false, with milliseconds left
    // as it was, for malformed text.
    static bool StringToTime(const std::string& text, int& milliseconds);

    // format and decimals as for TimeToString; step: the milliseconds one
    // press of the spin button (or Up or Down) moves, at least 1.
    void SetTimeMode(int format, int step, int decimals);
    // Makes the edit box's spin button (once), which steps the time by the
    // step, and sets the range the user may type or spin within
    // (milliseconds; minimum at most maximum, else a contract failure and the
    // range stays). False when the box has no window or the spin button
    // could not be made. SetKillFocusOnSpinEnd is the edit box's.
    bool CreateSpinButton(int minimum, int maximum);

    // The box's time. A time the program sets is kept as it is, in range or
    // not; update shows it now (the parent hears MJEN::Change).
    void SetMilliseconds(int milliseconds, bool update);
    // The time typed so far when it is good (held in the range), else the
    // last good time.
    int GetMilliseconds() const;

    int GetMinimum() const { return m_minimum; }
    int GetMaximum() const { return m_maximum; }
    int GetStep() const { return m_step; }

protected:
    bool OnChildNotify(MJMessage& msg, std::intptr_t& result) override;
    void OnKillFocus(MJWindowHandle next) override;
    void SpinStep(int delta) override;

private:
    // Takes a good typed time; answers false for malformed text.
    bool TakeTypedTime();
    // Shows the value unless the text already reads so.
    void ShowValue();
    int Clamp(long long milliseconds) const;
    // One step up (towards later times) or down. False when the box went.
    bool Step(int steps);

    int m_value = 0;
    int m_minimum = 0;
    int m_maximum = 0x7FFFFFFF;
    int m_step = 100;
    int m_format = 55;
    bool m_typed = false;   // the text is the user's, not yet taken
    bool m_showing = false; // the box is writing its own text
};
