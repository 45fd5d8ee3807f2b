#pragma once
// Dialog boxes made from templates that a library registers with its module:
// a caption, a frame, a client size and the controls, each of a registered
// window class. A dialog procedure sees every message of the dialog window
// first; what it does not handle goes to the window's defaults.
//
// A library writes its templates as MJDialogResource tables, with positions
// and sizes in dialog units of the dialog's font, and registers them with
// MJAddDialogResource when it loads; they become pixels when a dialog is
// made from them. A horizontal dialog unit is a quarter of the font's average
// character width (of the 52 letters A-Z and a-z, to the nearest pixel), a
// vertical one an eighth of its height; each position and size is converted
// on its own and rounded to the nearest pixel, halves away from zero. A
// template with MJDS::SetFont names its font (face and point size; the face
// as MJFont maps it); without it the dialog uses the default GUI font.
// Either way the dialog's font is set on every control (SetFont).
//
// Keys in a dialog, steered only by what the controls answer to GetDlgCode:
// Tab and Shift+Tab go round the visible, enabled MJWS::TabStop controls in
// the template's order (into a radio group at its checked button); arrows
// move inside an MJWS::Group, clicking radio buttons they land on; Alt+letter,
// or a plain letter when the focus does not want characters, clicks the
// button whose text marks it with '&' or focuses the tab stop after such a
// label (only the texts of buttons and statics are labels: a static with
// MJDlgStatic::NoPrefix marks nothing, an edit's contents never); Return presses
// the focused push button, else the default one (MJDM::GetDefId, id 1 OK
// unless MJDM::SetDefId says otherwise); Escape sends Command 2 (Cancel). A
// control that wants all keys keeps them all. Alt+letter is the dialog's
// whether a control matches it or not; only a child dialog lets an unmatched
// one go on to its frame (whose menus may want it).
//
// A push button that takes the focus (by the keys, by MJMsg::NextDlgCtl or
// by a click) is drawn as the default until the focus leaves it for another
// kind of control; the default id's push button has the look otherwise.
// Focusing an edit control this way selects all its text.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/draw/MJDrawTypes.h"
#include "platform/draw/MJFont.h"
#include "platform/gui/MJGuiStyles.h"
#include "platform/gui/MJMessageQueue.h"
#include "platform/gui/MJTypedWnd.h"
#include "platform/gui/MJWnd.h"
#include "platform/os/MJOSModule.h"

// The template's own style bits, beside the MJWS ones.
namespace MJDS
{
// The template names its font (MJDialogTemplate::fontFace and pointSize).
constexpr std::uint32_t SetFont = 0x0040;
// A dialog frame (MJWSEx::DlgModalFrame).
constexpr std::uint32_t ModalFrame = 0x0080;
// Centred on its owner (without one, on the monitor's work area) instead of
// placed at the template's position.
constexpr std::uint32_t Center = 0x0800;
} // namespace MJDS

struct MJDialogItem
{
    std::string className;
    std::string text;
    unsigned id = 0;
    std::uint32_t style = MJWS::Child | MJWS::Visible;
    std::uint32_t exStyle = 0;
    MJDrawRect rect; // in the dialog's client area (pixels or dialog units)
};

struct MJDialogTemplate
{
    std::string caption;
    std::uint32_t style = MJWS::Popup | MJWS::Caption | MJWS::SysMenu;
    std::uint32_t exStyle = MJWSEx::DlgModalFrame;
    MJDrawSize clientSize;
    std::vector<MJDialogItem> items;
    // False: sizes and rectangles are pixels and a top-level dialog is always
    // centred. True: they are dialog units, and so is position (from the
    // owner's client area, or the screen without an owner; from the parent's
    // client area for a child dialog), which counts unless MJDS::Center.
    bool dialogUnits = false;
    MJDrawPoint position;
    // With MJDS::SetFont.
    std::string fontFace;
    int pointSize = 0;
};

// The declarative form of a template. Positions and sizes are dialog units;
// MJWS::Child is added to every control's style (write MJWS::Visible for a
// control that shows).
struct MJDialogControl
{
    std::string className = {}; // a registered class: "Button", "Static", "Edit", ...
    std::string text = {};
    unsigned id = 0;
    std::uint32_t style = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
    std::uint32_t exStyle = 0;
};

struct MJDialogResource
{
    unsigned id = 0;
    std::string caption = {};
    std::uint32_t style = 0; // MJWS and MJDS bits
    int x = 0, y = 0, cx = 0, cy = 0;
    std::string fontFace = {}; // with MJDS::SetFont
    int pointSize = 0;
    std::vector<MJDialogControl> controls = {};
    std::uint32_t exStyle = 0;
};

// Registering an id again replaces it.
void MJAddDialogTemplate(const MJOSModule& module, unsigned id, MJDialogTemplate dialogTemplate);
void MJAddDialogResource(const MJOSModule& module, const MJDialogResource& resource);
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

    // The average character width and the height of a font: four horizontal
    // and eight vertical dialog units.
    static MJDrawSize GetBaseUnits(const MJFont& font);
    // Those of the default GUI font.
    static MJDrawSize GetDialogBaseUnits();
    // Dialog units of the dialog's font into pixels, each side on its own.
    // False, leaving rect alone, when the window is not a dialog.
    static bool MapDialogRect(const MJWnd& dialog, MJDrawRect& rect);
};

class MJDataExchange;

// A dialog window, for classes that handle its messages themselves: made
// from its module's template by DoModal or Create, with the dialog manager's
// keys and defaults. InitDialog runs OnInitDialog; the OK and Cancel commands
// run OnOK and OnCancel; the rest comes to the typed handlers.
class MJDialogWnd : public MJTypedWnd
{
public:
    MJDialogWnd(const MJOSModule& module, unsigned templateId, MJWnd* parent = nullptr);
    // Destroys the window when it is still there.
    ~MJDialogWnd() override;

    // Runs the dialog modally: its owner disabled until EndDialog, whose
    // result it answers; -1 when it could not be made. A quit ends it
    // (answering 2) and is passed on.
    int DoModal();
    // A modeless dialog, or a child dialog when the template says MJWS::Child;
    // shown when the template says MJWS::Visible. False when it could not be made.
    bool Create(std::intptr_t initParam = 0);
    // Ends a modal dialog with the result; hides a modeless one.
    void EndDialog(int result);

    // Runs DoDataExchange: from the controls (true) or to them (false).
    // False when a value was refused: the user has been told, and the focus
    // is in the control that holds it.
    bool UpdateData(bool saveAndValidate = true);
    // Moves the focus to a control as the dialog keys do.
    void GotoDlgCtrl(MJWnd* control);
    // The font of the dialog and its controls.
    const MJFont& GetDialogFont() const { return m_font; }
    void MapDialogRect(MJDrawRect& rect) const;

    std::intptr_t WindowProc(MJMessage& msg) override;
    bool PreTranslateMessage(MJMessage& msg) override;

protected:
    // Sends the members to the controls (UpdateData(false)); answer true for
    // the focus to go to the first tab stop, false when it was placed here.
    virtual bool OnInitDialog();
    virtual void DoDataExchange(MJDataExchange& exchange);
    // Takes the values from the controls; ends the dialog with IdOK unless one was refused.
    virtual void OnOK();
    // Ends the dialog with IdCancel.
    virtual void OnCancel();
    // The parameter given to Create (or the dialog procedure's).
    std::intptr_t GetInitParam() const { return m_initParam; }
    // For a dialog whose parent is known only when it is made.
    void SetParentWindow(MJWnd* parent) { m_parent = parent ? parent->GetHandle() : 0; }

    // OK and Cancel (as clicked, code 0) run OnOK and OnCancel.
    std::intptr_t OnCommand(unsigned id, unsigned code, MJWindowHandle control) override;

    void PostNcDestroy() override;

private:
    friend class MJDialog;
    friend struct MJDialogManager;

    // The dialog window and its controls, hidden; false when they cannot be
    // made. Then InitDialog, whose answer decides the focus the dialog starts
    // with when it shows (m_focusFirst, m_initialFocus).
    bool Build(MJWnd* parent, std::intptr_t initParam);
    void ShowAndFocus();
    // Gives the focus the dialog starts with, once; false when there is none to give.
    bool GiveInitialFocus();
    int RunModal(MJWnd* parent);
    // The dialog manager's defaults; true when the message was one of them.
    bool DialogDefault(MJMessage& msg, std::intptr_t& result);

    const MJOSModule& m_module;
    unsigned m_templateId;
    MJWindowHandle m_parent;
    std::intptr_t m_initParam = 0;
    MJFont m_font;
    bool m_setFont = false;
    MJDrawSize m_baseUnits;
    bool m_modal = false;
    MJModalLoop m_loop;
    std::vector<std::unique_ptr<MJWnd>> m_controls;
    MJWindowHandle m_lastFocus = 0;
    MJWindowHandle m_initialFocus = 0;
    bool m_focusFirst = false;
    unsigned m_defId = MJDialog::IdOK;
    bool m_visibleTemplate = false;
};
