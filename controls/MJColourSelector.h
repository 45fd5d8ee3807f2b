#pragma once
// A colour well that chooses its own colour: a click on it, or Space while it
// has the focus, opens a colour dialog started at its colour; when the user
// picks one the well shows it and tells its parent (Command with its id and
// MJColourSelector::ColourChanged). Cancelling changes nothing and tells
// nobody.
//
// The dialog is the program's custom-colour function when one is installed
// (SetCustomColourFunction), the library's colour dialog (MJColourDialog)
// otherwise; in tests, with a dialog script installed, the script answers it.
//
// Of the class "MJColourSelector", which a dialog template may name. Colours
// are 0x00BBGGRR words kept as given.

#include <functional>

#include "controls/MJColourControl.h"

class MJColourSelector : public MJColourControl
{
public:
    static constexpr const char* ClassName = "MJColourSelector";
    // The notification code of a colour picked by the user.
    static constexpr unsigned ColourChanged = 0x0300;
    // Asked with the well's colour; answers true with the colour chosen, false
    // (leaving it) when the user cancelled.
    using CustomColourFunction = std::function<bool(MJColour& colour)>;

    // Registers the class once; later calls do nothing.
    static void RegisterControlClass();
    // For every selector of the program; empty: the library's colour dialog.
    static void SetCustomColourFunction(CustomColourFunction function);

    // redraw: paint at once rather than with the next painting.
    void SetColour(MJColour colour, bool redraw = true);
    MJColour GetColour() const { return MJColourControl::GetColour().colour; }
    // Opens the dialog as a click does; true when a colour was picked.
    bool ChooseColour();
    // The dialog a selector opens (the custom-colour function when one is
    // installed), for other controls that let the user pick a colour; true
    // with the colour picked.
    static bool PickColour(MJColour& colour, MJWnd* parent);

protected:
    void OnPaint() override;
    void OnLButtonDown(unsigned keys, MJDrawPoint point) override;
    void OnKeyDown(unsigned key, std::uint32_t keyData) override;
    void OnSetFocus(MJWindowHandle previous) override;
    void OnKillFocus(MJWindowHandle next) override;
    void OnClicked() override;
};
