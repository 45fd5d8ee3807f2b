#pragma once
// The program's main window, the main-frame component "Basic Main Frame":
// a docking frame with the File and Edit menus, a toolbar and a status bar
// round a document area that shows each open project file in a document
// window of its own.
//
// Start-up (Initialise) runs a fixed sequence of steps, each a virtual
// operation so that a derived frame can replace it; a step that fails ends
// start-up with false and the program does not start.
//
// The frame is a notification target of the UI manager. It offers each
// notification to the active document view, then to the file commands of
// the load/save controller, the help commands, the document area's window
// commands, and last to its own event map.

#include <cstdint>
#include <memory>
#include <string>

#include "MJUTIL/MJAutoPtr.h"
#include "MJUTIL/MJReferenceClass.h"
#include "editor-core/host/IZANMainFrame.h"
#include "ui/MJUIFrameWnd.h"
#include "ui/MJUIHelpController.h"
#include "ui/MJUILoadSaveController.h"
#include "ui/MJUINotificationTarget.h"

class MJUIAcceleratorTable;
class MJUIDockingStatusBar;
class MJUIDockingToolbar;
class ZANBasicMDIChild;
class ZANBasicMDIClient;
class ZANBasicOptions;
class ZANBasicView;
class ZANComponentManager;
class ZANFile;
class ZANPreviewWindow;

class MJUIElementMenu;

class ZANBasicMainFrame : public MJUIFrameWnd,
                          public IZANMainFrame,
                          public MJUINotificationTarget,
                          public MJUIHelpController,
                          public MJUILoadSaveController,
                          public MJReferenceClass2
{
public:
    using MapEntry = MJUIEventMapEntry<ZANBasicMainFrame>;

    // 5F162C34-D69E-4A97-879E-BBEF64BA72E2, also the factory's class GUID.
    static const MJOSGUID ms_class_GUID;
    // The basic commands' source: 1B87964E-F747-4AB7-8F9B-C3964FC5150E; its
    // object background colour drop-down is element 201.
    static const MJOSGUID ms_basic_source_GUID;
    static constexpr int ms_object_background_colour_id = 201;
    // "Basic Main Frame", priority 100 in the main-frame category.
    static const char* const ms_component_name;
    static constexpr int ms_priority = 100;
    // 1.0: the major version in the top byte, the minor in the byte below.
    static constexpr std::uint32_t ms_app_version = 0x01000000;

    ZANBasicMainFrame();
    ZANBasicMainFrame(const ZANBasicMainFrame&) = delete;
    ZANBasicMainFrame& operator=(const ZANBasicMainFrame&) = delete;
    ~ZANBasicMainFrame() override;

    static void RegisterObjectType(MJAutoInterface2<ZANComponentManager> manager);
    static MJAutoInterface2<IMJUIComponent> Create();

    // Exit takes the desktop's usual access key, X, in the menu that holds
    // it; the generated one would be E.
    static void GiveExitItsKey(MJUIElementMenu& menu);

    // IMJUIComponent
    const MJOSGUID& GetComponentGUID() const override { return ms_class_GUID; }
    MJAutoInterface2<IMJUIComponentData> CreateData(int kind) override;

    // IZANMainFrame
    bool Initialise() override;
    // A new view from the component manager on every call.
    MJAutoInterface2<IZANTimelineView> GetTimelineView(bool create) override;
    MJAutoInterface2<IZANFrameView> GetFrameView(bool create) override;
    // The one action view, asked for until the manager gives one.
    MJAutoInterface2<IZANActionView> GetActionView(bool create) override;
    int GetTotalOpenFiles() override;
    // index from 0 to GetTotalOpenFiles() - 1, in the document windows' order.
    ZANFile& GetOpenFile(int index) override;
    MJString GetAppName() override;
    std::uint32_t GetAppVersion() override;
    MJString GetAppVersionString() override;
    void ShowHelp(ZANHelpId id) override;

    // Hooks and steps a derived frame may replace.
    // The active document window changed (activate 1) or lost activation (0).
    virtual void OnMDIChildActivation(int activate, ZANBasicMDIChild* activated,
                                      ZANBasicMDIChild* deactivated);
    // Undoes (redoes) the command with that sequence number in every open
    // file whose last done (next) command carries it.
    virtual void UndoSequenceNumber(int number);
    virtual void RedoSequenceNumber(int number);
    virtual void InitialiseRegistryKey();
    virtual void DisplaySplashScreen();
    virtual void HideSplashScreen();
    virtual void InitialiseUIElementSources();
    virtual bool CheckUIComponents();
    virtual void InitialiseIconAndTitle();
    virtual void CreateUIElements();
    virtual void RegisterFileTypes();
    virtual void LoadInitialFiles();
    virtual void CheckFlashPlayerVersion(bool warn);
    virtual void CreateBasicView(MJAutoPtr2<ZANBasicView>& view);
    virtual void CreateBasicMDIChild(MJAutoPtr2<ZANBasicMDIChild>& child);

    // The action view when it has been made; never makes one.
    MJAutoInterface2<IZANActionView> FindActionView() const { return m_actionView; }

    // The installed movie player's version, 0 when none was found.
    int GetFlashPlayerVersionInstalled() const { return m_flashPlayerVersion; }
    // The line that tells the user what the player lacks; empty when the
    // player was found.
    const std::string& GetFlashPlayerMissingLine() const { return m_flashPlayerMissingLine; }
    // The one preview window, shared by every document view.
    ZANPreviewWindow& GetPreviewWindow() { return *m_previewWindow; }
    ZANFile* GetLastPublished() const { return m_lastPublished; }
    void SetLastPublished(ZANFile* file) { m_lastPublished = file; }
    int GetNextUndoSequenceNumber() { return m_nextUndoSequenceNumber++; }
    // A view tells the frame that its file goes.
    void OnFileClosing(const ZANFile* file);

    // Files and views.
    ZANBasicView* GetActiveView() const;
    ZANFile* GetActiveFile() const;
    ZANBasicMDIChild* GetFileMDIChild(const ZANFile* file) const;
    ZANBasicView* GetFileView(const ZANFile* file) const;
    ZANBasicView* GetSDIClientWnd() const { return m_sdiClientView; }
    ZANBasicMDIClient* GetMDIClientWnd() const { return m_mdiClient; }
    // The main window's title names the active movie before the frame's own
    // title ("banner.hlx - Ondrel 2"); without one it is the own title alone.
    void UpdateFrameTitle();
    MJUIDockingToolbar* GetMenuBarWnd() const { return m_menuBar; }
    MJUIDockingToolbar* GetToolBarWnd() const { return m_toolBar; }
    // The basic commands' bar: the scene commands, Movie Properties, Run
    // Last Published and Options.
    MJUIDockingToolbar* GetBasicBarWnd() const { return m_basicBar; }
    MJUIDockingStatusBar* GetStatusBarWnd() const { return m_statusBar; }

    // MJUILoadSaveController
    bool CheckSaveChanges() override { return MJUILoadSaveController::CheckSaveChanges(); }
    bool IsMDIApplication() override;
    bool IsThereActiveFile() override;
    const MJString& GetFilename(bool& isDefault) const override;
    void SetFilename(const MJString& name) override;
    bool IsFileDirty() override;
    bool DoLoadFile(const MJString& path, MJReport& report) override;
    bool DoSaveFile(const MJString& path, MJReport& report) override;
    void CloseFile() override;
    void ResetFileToNew() override;
    void CreateNewFile(int number) override;
    MJString GetFileExtension() override;
    MJString GetLoadFileFilter() override;
    MJString GetSaveFileFilter() override;
    MJString GetProgramIconFile() override;

    // MJUINotificationTarget
    bool ProcessUINotification(MJUIEventNotification* notification) override;

protected:
    // The installed movie player's version: a hidden player window is made
    // and asked; 0 when none can be made.
    virtual int FindFlashPlayerVersion();

    // Reads the project into file, passing on what the reader reports; a
    // project that opened with damaged parts is shown with a message saying
    // what was lost.
    virtual bool LoadProjectFile(ZANFile& file, const MJString& path, MJReport& report);

    void SetWindowTitle(const MJString& title);
    // The caption of the frame's messages: the main window's title.
    std::string GetMessageCaption() const;
    const MJString& GetWindowTitle() const { return m_windowTitle; }
    // Each document window shows its file's name, and the main window the
    // active one's (UpdateFrameTitle).
    void UpdateWindowTitles();
    bool InitialiseSDIClient();
    bool InitialiseMDIClient();

    bool ProcessEventMap(MJUIEventNotification* notification);
    void OnFileExitCommand(MJUIElement* element);
    void OnCommandEnable(MJUIElement* element);
    // The movie of the file published last, opened by the desktop; a beep
    // when that file is no longer open.
    void OnRunLastPublishedCommand(MJUIElement* element);
    void OnRunLastPublishedUpdate(MJUIElement* element);
    // Runs the Options dialog.
    void OnOptionsCommand(MJUIElement* element);
    // A colour chosen in the drop-down becomes the background behind object
    // definitions, saved at once, and every open file's views are told.
    void OnObjectBackgroundColourSelect(MJUIElement* element);
    void OnObjectBackgroundColourUpdate(MJUIElement* element);

    int OnCreate(MJCreateParams& params) override;
    void OnDestroy() override;
    void OnSetFocus(MJWindowHandle previous) override;
    // Asks about each modified file in turn; Cancel stops the close.
    void OnClose() override;
    // The frame object is counted: its window going does not delete it.
    void PostNcDestroy() override {}

    static const MapEntry ms_event_map[];
    static const int ms_event_map_total;

private:
    // The stored placement, never minimised and on a monitor, at least 50 by 50.
    void ApplyStoredPlacement();
    // At the first start, before the window is made, the options are set so
    // that the main window fills most of the screen and the timeline shows a
    // few rows.
    static constexpr int ms_first_timeline_rows = 4;
    static void ApplyFirstStartLayout(ZANBasicOptions& options);
    void ReleaseNotificationTargets();

    MJAutoInterface2<IZANActionView> m_actionView;
    ZANBasicView* m_sdiClientView = nullptr;  // owned by the frame's client window
    ZANBasicMDIClient* m_mdiClient = nullptr; // owned by the frame's client window
    MJString m_windowTitle;
    std::string m_frameTitle; // the title the frame gave itself, without a movie's name
    int m_nextUndoSequenceNumber = 1;
    ZANFile* m_lastPublished = nullptr; // not owned
    int m_flashPlayerVersion = 0;
    std::string m_flashPlayerMissingLine;
    std::unique_ptr<ZANPreviewWindow> m_previewWindow;
    MJUIDockingToolbar* m_menuBar = nullptr;     // owned by the UI manager
    MJUIDockingToolbar* m_toolBar = nullptr;     // owned by the UI manager
    MJUIDockingToolbar* m_basicBar = nullptr;    // owned by the UI manager
    MJUIDockingStatusBar* m_statusBar = nullptr; // owned by the UI manager
    // The file keys (Ctrl+N, Ctrl+O, Ctrl+S), lent to the UI manager.
    std::unique_ptr<MJUIAcceleratorTable> m_accelerators;
    bool m_registeredAsTarget = false;
};
