#pragma once
// Moves values between a dialog's members and its controls, one direction at
// a time: to the controls (loading) or from them (saving), where each value is
// checked. A refused value is told to the user in a message box, the focus
// goes back into its control with the text selected, and the exchange has
// failed: the calls after it do nothing, so that OK can keep the dialog open.
//
// A control id the dialog does not have leaves the value as it was.

#include <climits>
#include <string>

class MJWnd;

class MJDataExchange
{
public:
    MJDataExchange(MJWnd& dialog, bool saveAndValidate);

    bool IsSaving() const { return m_saving; }
    bool Failed() const { return m_failed; }
    MJWnd& GetDialog() const { return m_dialog; }

    // The control's text.
    void Text(unsigned id, std::string& value);
    // A whole number, optionally signed, with spaces around it. Saving refuses
    // any other text and a number outside [min, max]: "Enter a whole number."
    // or "Enter a whole number between <min> and <max>."
    void Integer(unsigned id, int& value, int min = INT_MIN, int max = INT_MAX);
    // A check box: 0 unchecked, 1 checked, 2 indeterminate.
    void Check(unsigned id, int& value);
    // A group of radio buttons from the control firstId (its MJWS::Group) to
    // the next MJWS::Group control: the index of the checked one, -1 for none.
    // Loading checks the button of that index and clears the others.
    void Radio(unsigned firstId, int& value);

    // Refuses the value of the control: shows the message, focuses the
    // control with its text selected, and fails the exchange.
    void Fail(unsigned id, const std::string& message);

private:
    bool Active() const { return !m_failed; }

    MJWnd& m_dialog;
    bool m_saving;
    bool m_failed = false;
};
