#pragma once
// What a main frame mixes in to answer the Help menu: the help pages
// (contents, index, search and single topics), context help for dialogs
// ("What's This?"), the About box, the tip of the day, a technical-support
// e-mail carrying a reference number and the machine's description, and a
// Samples sub-menu listing the sample projects installed beside the program.
//
// The help is a folder of HTML pages beside the program, named after the
// executable with ".help" in place of its extension (/opt/prog/Editor ->
// /opt/prog/Editor.help); a topic is a page inside it ("::/Reference/
// Options.htm" or "Reference/Options.htm", an anchor after "#"). The
// contents, index and search are its pages contents.htm, index.htm and
// search.htm. Pages open in the desktop's browser; one that cannot be opened
// is reported in a message box.
//
// The samples folder is the executable's folder followed by "Samples/". It
// is read afresh each time the Samples menu opens; folders reached through
// symbolic links are not entered, so a link back up the tree cannot loop.
// Sample files match the extension exactly, case included.
//
// The frame offers its unhandled notifications to ProcessEventMap.

#include <cstdint>
#include <vector>

#include "MJUTIL/MJString.h"
#include "platform/draw/MJDrawTypes.h"
#include "ui/MJUINotificationTarget.h"

class MJUIElement;
class MJUIEventNotification;
class MJWnd;
struct MJMailMessage;

class MJUIHelpController
{
public:
    struct SampleFile
    {
        MJString m_path; // full path
        MJString m_name; // the path below the samples folder, without the extension
    };

    using MapEntry = MJUIEventMapEntry<MJUIHelpController>;

    // The command of the What's This menu.
    static constexpr int WhatsThisCommand = 32782;

    MJUIHelpController();
    MJUIHelpController(const MJUIHelpController&) = delete;
    MJUIHelpController& operator=(const MJUIHelpController&) = delete;
    virtual ~MJUIHelpController();

    virtual MJString GetHTMLHelpFilename();
    // Opens a topic of the help.
    virtual void ShowHTMLHelpFile(const char* topic);
    // Help for the control window (on F1): the topic at the anchor of the
    // control's help id. ids are pairs (control id, help id) ending with a
    // pair of zeros; a control not listed gets the topic itself.
    virtual void ShowContextHelp(MJWnd* window, const char* topic, const std::uint32_t* ids);
    // The What's This menu at the screen point, when the point lies over a
    // visible control of the dialog listed in ids; choosing its command shows
    // that control's help as ShowContextHelp does.
    virtual void ShowWhatsThisContextHelp(MJWnd* dialog, const char* topic,
                                          const std::uint32_t* ids, const MJDrawPoint& point);

    const std::vector<SampleFile>& GetSampleFilenameVector() const { return m_sampleFiles; }

protected:
    // The owner of the controller's message boxes: the thread's main window.
    virtual MJWnd* GetHTMLHelpHWND();
    // The program's title as the main frame sets it on its window; before
    // there is one, the executable's name without its extension.
    virtual MJString GetAboutBoxAppName();
    // A placeholder box; deriving frames show their real About box.
    virtual void DoAboutBox();
    virtual MJString GetEmailTechSupportAddress();
    virtual MJString GetEmailTechSupportName();
    // "Technical Support Question (XXXXXXXX)" with a new reference each time.
    virtual MJString GetEmailTechSupportSubject();
    // The question form followed by the machine's description.
    virtual MJString GetEmailTechSupportBody();
    // Tells the user how sending went: 0 sent, 1 cancelled, 2 no mail program.
    virtual void ReportEmailTechSupport(unsigned result);
    // "Samples", with sub-folders searched.
    virtual MJString GetSampleDirectory(bool& searchSubFolders);
    // The extension of sample files, without or with its dot: a frame that
    // is also a load and save controller answers its documents' extension;
    // otherwise ".*", which takes files of every extension.
    virtual MJString GetSampleExtension();
    virtual void UpdateSampleFilenameVector();
    // A frame that is also a load and save controller loads the file as a
    // document; otherwise nothing happens.
    virtual void LoadSampleFile(const MJString& path);
    // Appends the files of the folder (ending in "/") whose extension is
    // exactly extension (".*": any), then those of its sub-folders when asked.
    virtual void ScanSampleDirectory(const MJString& folder, bool searchSubFolders,
                                     const MJString& extension, const MJString& root);

    // The running executable's full path, where the help, the samples and
    // the application's name are found.
    virtual MJString GetApplicationPath();
    // Hands the message to the user's mail program and answers the result
    // ReportEmailTechSupport reads.
    virtual unsigned SendEmailTechSupport(const MJMailMessage& message);

    // The event-map search over ms_event_map; true when a row ran.
    bool ProcessEventMap(MJUIEventNotification* notification);

    void OnHelpContentsCommand(MJUIElement* element);
    void OnHelpSearchCommand(MJUIElement* element);
    void OnHelpIndexCommand(MJUIElement* element);
    void OnHelpContactTechSupportCommand(MJUIElement* element);
    void OnHelpTipOfTheDayCommand(MJUIElement* element);
    void OnHelpAboutCommand(MJUIElement* element);
    void OnHelpAboutUpdate(MJUIElement* element);
    void OnHelpSamplesMenuPopup(MJUIElement* element);
    void OnHelpSampleCommand(MJUIElement* element);
    void OnCommandEnable(MJUIElement* element);

    static const MapEntry ms_event_map[];
    static const int ms_event_map_total;

private:
    // Opens a page of the help folder (a path inside it, "#anchor" allowed);
    // a failure is shown to the user.
    void OpenHelpPage(const MJString& page, const std::string& anchor);
    // The help page of the control with that id, through the id pairs.
    void ShowControlHelp(const char* topic, const std::uint32_t* ids, unsigned controlId);

    std::vector<SampleFile> m_sampleFiles;
};
