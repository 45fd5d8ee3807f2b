#pragma once
// Dialog boxes made from templates that a library registers with its module:
// a caption, a frame, a client size and the controls, each of a registered
// window class. A dialog procedure sees every message of the dialog window
// first; what it does not handle goes to the window's defaults.
//
// Keys in a dialog, steered only by what the controls answer to GetDlgCode:
// Tab and Shift+Tab go round the visible, enabled MJWS::TabStop controls in
// the template's order (into a radio group at its checked button); arrows
// move inside an MJWS::Group, clicking radio buttons they land on; Alt+letter,
// or a plain letter when the focus does not want characters, clicks the
// button whose text marks it with '&' or focuses the tab stop after such a
// label; Return presses the focused push button, else the default one
// (MJDM::GetDefId, id 1 OK unless MJDM::SetDefId says otherwise); Escape
// sends Command 2 (Cancel). A push button that takes the focus this way is
// drawn as the default until the focus leaves it for another kind of control.
// A control that wants all keys keeps them all.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/draw/MJDrawTypes.h"
#include "platform/gui/MJGuiStyles.h"
#include "platform/gui/MJWnd.h"
#include "platform/os/MJOSModule.h"

struct MJDialogItem
{
    std::string className;
    std::string text;
    unsigned id = 0;
    std::uint32_t style = MJWS::Child | MJWS::Visible;
    std::uint32_t exStyle = 0;
    MJDrawRect rect; // in the dialog's client area
};

struct MJDialogTemplate
{
    std::string caption;
    std::uint32_t style = MJWS::Popup | MJWS::Caption | MJWS::SysMenu;
    std::uint32_t exStyle = MJWSEx::DlgModalFrame;
    MJDrawSize clientSize;
    std::vector<MJDialogItem> items;
};

// Registering an id again replaces it.
void MJAddDialogTemplate(const MJOSModule& module, unsigned id, MJDialogTemplate dialogTemplate);
// False, leaving dialogTemplate untouched, when the module has none of that id.
bool MJLoadDialogTemplate(const MJOSModule& module, unsigned id, MJDialogTemplate& dialogTemplate);

// Answer true when the message was handled (result is then what the window answers).
using MJDialogProc = std::function<bool(MJWnd& dialog, MJMessage& msg, std::intptr_t& result)>;

class MJDialog
{
public:
    // The ids of the dialog manager's standard commands.
    static constexpr unsigned IdOK = 1;
    static constexpr unsigned IdCancel = 2;

    // A modeless dialog, centred on its parent (owner), shown when its template
    // style has MJWS::Visible. The window system owns it: it is deleted when
    // destroyed. Null when the template is missing or a window cannot be made.
    static MJWnd* CreateDialog(const MJOSModule& module, unsigned templateId, MJWnd* parent,
                               MJDialogProc proc, std::intptr_t initParam);
    // A modal dialog: shown, its owner disabled, until EndDialog; answers the
    // result given there, -1 when the dialog could not be made. A quit ends it
    // (answering 2, as Cancel) and is passed on.
    static int DialogBox(const MJOSModule& module, unsigned templateId, MJWnd* parent,
                         MJDialogProc proc, std::intptr_t initParam);
    // Ends a modal dialog with the result; a modeless one is hidden. False
    // when the window is not a dialog.
    static bool EndDialog(MJWnd* dialog, int result);
};
