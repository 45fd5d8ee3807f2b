#pragma once
// The control library's colour dialog: it opens with a colour, keeps its
// custom colours and its window's position and state under three settings
// keys of the caller's choice, and answers MJID::OK with the colour chosen.
//
// The dialog is a window of our own: a grid of basic colours, a row of 16
// custom colours, a well that shows the current colour, red, green and blue
// fields (0-255), "Add to Custom Colours", OK and Cancel. When a dialog
// script is installed (MJDialogService::SetScript) the script answers in
// its place, as it does for every other dialog.
//
// The keys are paths below the user's "Software" key ("Company\Program\...");
// the three may be the same key. Under them the dialog keeps the values
// "CustomColours" (16 colours as "RRGGBB" hex, separated by spaces),
// "WindowPosition" (the window's top-left on the screen, "x y") and
// "NextCustomColour" (0-15, the custom well that "Add to Custom Colours"
// fills next). They are written when the user leaves with OK; Cancel writes
// nothing. A stored value that does not read as its form, or a position
// that would put the window outside every monitor's work area, is ignored.

#include <array>
#include <optional>

#include "MJUTIL/MJString.h"
#include "platform/draw/MJDrawTypes.h"

class MJWnd;

class MJColourDialog
{
public:
    static constexpr int CustomColourCount = 16;

    explicit MJColourDialog(MJColour initial = 0, MJWnd* parent = nullptr);
    MJColourDialog(const MJColourDialog&) = delete;
    MJColourDialog& operator=(const MJColourDialog&) = delete;
    virtual ~MJColourDialog();

    // Settings keys below the user's "Software" key ("Company\Program\...").
    void SetCustomColoursKey(const MJString& key) { m_customColoursKey = key; }
    void SetWindowPositionKey(const MJString& key) { m_windowPositionKey = key; }
    void SetWindowStateKey(const MJString& key) { m_windowStateKey = key; }
    const MJString& GetCustomColoursKey() const { return m_customColoursKey; }
    const MJString& GetWindowPositionKey() const { return m_windowPositionKey; }
    const MJString& GetWindowStateKey() const { return m_windowStateKey; }

    // Read what the dialog kept under its keys; without these calls it opens
    // with white custom colours, centred, filling the first custom well next.
    void LoadCustomColours();
    void LoadWindowPosition();
    void LoadWindowState();

    // MJID::OK when a colour was chosen, MJID::Cancel otherwise.
    virtual int DoModal();
    // The initial colour, or the colour of the dialog's colour control after OK.
    MJColour GetColour() const { return m_colour; }

private:
    friend class MJColourDialogWnd;

    int RunDialog();
    // Writes the three values under their keys (those that are set).
    void Save() const;

    MJWnd* m_parent;
    MJColour m_colour;
    MJString m_customColoursKey;
    MJString m_windowPositionKey;
    MJString m_windowStateKey;
    std::array<MJColour, CustomColourCount> m_customColours;
    std::optional<MJDrawPoint> m_position;
    int m_nextCustomColour = 0;
};
