#pragma once
// The control library's colour dialog: it opens with a colour, keeps its
// custom colours and its window's position and state under three settings
// keys of the caller's choice, and answers MJID::OK with the colour chosen.
//
// Until the dialog's own window is built, the dialog service answers it
// (MJDialogService::ColourDialog): tests answer it with their script, and
// headless without a script it answers cancelled.

#include "MJUTIL/MJString.h"
#include "platform/draw/MJDrawTypes.h"

class MJWnd;

class MJColourDialog
{
public:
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

    // What the dialog kept under the keys is read when its window opens; the
    // dialog service's answer keeps nothing yet, so these have nothing to do.
    void LoadCustomColours() {}
    void LoadWindowPosition() {}
    void LoadWindowState() {}

    // MJID::OK when a colour was chosen, MJID::Cancel otherwise.
    virtual int DoModal();
    // The initial colour, or the one chosen after OK.
    MJColour GetColour() const { return m_colour; }

private:
    MJWnd* m_parent;
    MJColour m_colour;
    MJString m_customColoursKey;
    MJString m_windowPositionKey;
    MJString m_windowStateKey;
};
