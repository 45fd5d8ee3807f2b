#pragma once
// Modal services: the message box (our own window, with the exact texts,
// buttons and an optional check box), and the open, save and folder dialogs
// (the desktop's, through the back-end). Tests install a script that answers
// each one: a scripted message box is still shown, and the script presses
// its button through the mouse, so the answer travels the real route.
//
// Headless without a script, a message box answers its default button at
// once (and writes its caption and text to standard error), and the file and
// folder dialogs answer cancelled: nobody is there to answer them.

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class MJWnd;

// Message box styles: the buttons, the icon, the default button and the modality.
namespace MJMB
{
constexpr unsigned OK = 0x0000;
constexpr unsigned OKCancel = 0x0001;
constexpr unsigned AbortRetryIgnore = 0x0002;
constexpr unsigned YesNoCancel = 0x0003;
constexpr unsigned YesNo = 0x0004;
constexpr unsigned RetryCancel = 0x0005;
constexpr unsigned TypeMask = 0x000F;
constexpr unsigned IconStop = 0x0010;
constexpr unsigned IconQuestion = 0x0020;
constexpr unsigned IconExclamation = 0x0030;
constexpr unsigned IconInformation = 0x0040;
constexpr unsigned IconMask = 0x00F0;
constexpr unsigned DefButton2 = 0x0100;
constexpr unsigned DefButton3 = 0x0200;
constexpr unsigned DefMask = 0x0F00;
constexpr unsigned SystemModal = 0x1000;
// Every top-level window of the thread is disabled while the box is up.
constexpr unsigned TaskModal = 0x2000;
} // namespace MJMB

// What a message box answers: the button chosen.
namespace MJID
{
constexpr int OK = 1;
constexpr int Cancel = 2;
constexpr int Abort = 3;
constexpr int Retry = 4;
constexpr int Ignore = 5;
constexpr int Yes = 6;
constexpr int No = 7;
} // namespace MJID

struct MJMessageBoxRequest
{
    MJWnd* owner = nullptr; // disabled while the box is up; null: none
    std::string text;
    std::string caption; // empty: "Error"
    unsigned style = MJMB::OK;
    std::string checkText; // empty: no check box
    bool checked = false;
};

struct MJMessageBoxAnswer
{
    int button = 0;
    bool checked = false;
};

struct MJFileFilter
{
    std::string name;                  // "Text Files (*.txt)"
    std::vector<std::string> patterns; // "*.txt"
};

struct MJFileDialogRequest
{
    MJWnd* owner = nullptr;
    bool save = false;
    std::string title;
    std::string folder;   // where it opens; empty: the current folder
    std::string fileName; // proposed name
    std::vector<MJFileFilter> filters;
    int filterIndex = 0;          // of filters
    std::string defaultExtension; // without the dot, added to names without one
    bool multiple = false;        // open several files
    bool overwritePrompt = true;  // save: ask before replacing a file
    bool fileMustExist = true;    // open: only files that exist
};

struct MJFileDialogAnswer
{
    bool ok = false;
    std::vector<std::string> paths;
    int filterIndex = 0;
    std::string error; // why no dialog could be shown
};

struct MJFolderDialogRequest
{
    MJWnd* owner = nullptr;
    std::string title;
    std::string folder;
};

struct MJFolderDialogAnswer
{
    bool ok = false;
    std::string path;
    std::string error;
};

// The colour dialog of the control library: the colour it opens with, and
// the settings keys under which it keeps its custom colours and its window's
// position and state.
struct MJColourDialogRequest
{
    MJWnd* owner = nullptr;
    std::uint32_t colour = 0; // an MJColour
    std::string customColoursKey;
    std::string windowPositionKey;
    std::string windowStateKey;
};

struct MJColourDialogAnswer
{
    bool ok = false;
    std::uint32_t colour = 0; // the colour chosen, with ok
};

// The answers a test gives, taken in order.
class MJDialogScript
{
public:
    // The next message box: press this button (and set the check box first).
    void AnswerMessageBox(int button, std::optional<bool> checked = {});
    // The next message box: press this key (Escape, Return, a button's letter).
    void AnswerMessageBoxWithKey(unsigned virtualKey);
    void AnswerFileDialog(MJFileDialogAnswer answer);
    void AnswerFolderDialog(MJFolderDialogAnswer answer);
    void AnswerColourDialog(MJColourDialogAnswer answer);
    // Called when a box is shown and painted, before the script answers it.
    void SetOnMessageBoxShown(std::function<void(MJWnd& box)> onShown);

    const std::vector<MJMessageBoxRequest>& GetMessageBoxes() const { return m_boxes; }
    const std::vector<MJFileDialogRequest>& GetFileDialogs() const { return m_files; }
    const std::vector<MJFolderDialogRequest>& GetFolderDialogs() const { return m_folders; }
    const std::vector<MJColourDialogRequest>& GetColourDialogs() const { return m_colours; }
    // Requests that found no answer waiting (a box is then closed as by
    // Escape, a dialog cancelled).
    int GetUnanswered() const { return m_unanswered; }

private:
    friend class MJDialogService;
    friend struct MJDialogScriptAccess;
    struct BoxAnswer
    {
        int button = 0; // 0: press the key
        std::optional<bool> checked;
        unsigned key = 0;
    };
    std::deque<BoxAnswer> m_boxAnswers;
    std::deque<MJFileDialogAnswer> m_fileAnswers;
    std::deque<MJFolderDialogAnswer> m_folderAnswers;
    std::deque<MJColourDialogAnswer> m_colourAnswers;
    std::vector<MJMessageBoxRequest> m_boxes;
    std::vector<MJFileDialogRequest> m_files;
    std::vector<MJFolderDialogRequest> m_folders;
    std::vector<MJColourDialogRequest> m_colours;
    std::function<void(MJWnd&)> m_onShown;
    int m_unanswered = 0;
};

class MJDialogService
{
public:
    static MJMessageBoxAnswer MessageBox(const MJMessageBoxRequest& request);
    static int MessageBox(MJWnd* owner, const std::string& text, const std::string& caption,
                          unsigned style);
    static MJFileDialogAnswer FileDialog(const MJFileDialogRequest& request);
    static MJFolderDialogAnswer FolderDialog(const MJFolderDialogRequest& request);
    // Without a script it answers cancelled until the control library shows
    // a dialog of its own.
    static MJColourDialogAnswer ColourDialog(const MJColourDialogRequest& request);

    // The script that answers from now on (not owned); null: the user answers.
    static void SetScript(MJDialogScript* script);
    static MJDialogScript* GetScript();

    // The texts of the buttons, as the box shows them ("&" marks the mnemonic).
    static const char* GetButtonText(int button);
};
