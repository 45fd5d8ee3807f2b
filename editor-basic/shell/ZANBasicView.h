#pragma once
// The view of one project file: a window that shows the file and a
// notification target for the commands on it. The view owns its file and a
// private temporary folder of its own for what it tests and previews.
//
// Undo and Redo of a command that was recorded in several files at once
// (its sequence number is not 0) are handed to the main frame, which undoes
// or redoes that command in every open file.
//
// The scene commands (Insert, Delete, Cut, Copy, Paste and Duplicate Scene)
// act on the file's selected scenes, each as one command of the file's undo
// list; the scene selection itself is never undone.

#include <memory>
#include <string>

#include "MJUTIL/MJTempDirectory.h"
#include "MJUTIL/MJTempFile.h"
#include "basic/MJEditObserver.h"
#include "controls/MJSmoothResizer.h"
#include "editor-basic/shell/ZANSceneTabCtrl.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/vector/IZANViews.h"
#include "platform/draw/MJFont.h"
#include "platform/gui/MJTypedWnd.h"
#include "ui/MJUINotificationTarget.h"

class MJReport;
class ZANBasicMainFrame;
class ZANOleDataSource;
class MJUIElement;

class ZANBasicView : public MJTypedWnd, public MJUINotificationTarget
{
public:
    using MapEntry = MJUIEventMapEntry<ZANBasicView>;

    explicit ZANBasicView(ZANBasicMainFrame* frame);
    ZANBasicView(const ZANBasicView&) = delete;
    ZANBasicView& operator=(const ZANBasicView&) = delete;
    ~ZANBasicView() override;

    ZANFile& GetFile() { return *m_file; }
    ZANBasicMainFrame* GetMainFrame() const { return m_frame; }

    // Makes the view's window as a child filling parent; false when it
    // cannot be made.
    virtual bool CreateViewWindow(MJWnd* parent);

    // Publishing (ZANBasicViewPublish.cpp). Publish writes the movie to the
    // publish options' path, and its HTML page when they ask for one, after
    // the player and overwrite questions; true when all was written. On
    // failure the user is shown the report, and neither the paths nor the
    // frame's last published file change.
    bool Publish();
    // Asks before files at the movie's or page's path are overwritten; true
    // when publishing may go on. The answer's check box turns the question
    // off for this project, whichever button closed it.
    bool DoOverWriteWarning();
    // The page template of that id, empty when the plug-in has none.
    static std::string LoadHTMLResource(int id);
    // Writes the page that shows the movie: beside the movie, or as the test
    // page in the view's temporary folder. Its path, or empty (with why in
    // the report) when it could not be written.
    std::string CreateHTMLFile(bool test, const std::string& moviePath, MJReport* report = nullptr);
    // Where the publish dialog proposes to publish a project without an
    // output path: the project's path with ".swf" for its extension, or
    // "Untitled.swf" in the documents folder for a project never saved.
    std::string GetDefaultPublishPath() const;
    const std::string& GetLastMoviePath() const { return m_lastMoviePath; }
    const std::string& GetLastPagePath() const { return m_lastPagePath; }

    // Opens the last published page, or movie, with the desktop's program
    // for it; a message says why when that cannot be done.
    virtual void RunLastPublished();
    // Brings the view's page of object definitions to the front; a view
    // without such a page does nothing.
    virtual void ShowObjectDefinitions() {}

    // Publishes the scene, or the whole movie for an empty holder, into a
    // temporary file of the view's own and plays it in the main frame's
    // preview window. The view keeps only its last preview's file.
    void DoPreview(MJAutoInterface2<ZANScene> scene);
    // The file of the view's last preview; null before the first.
    const MJTempFile* GetPreviewFile() const { return m_previewFile.get(); }

    // The view's own temporary folder, private to this user. Null when it
    // could not be made: each ask then tells the user why, and nothing may
    // be written for a preview or a test.
    const char* GetTemporaryFolder();
    // Makes the scene the one selected scene, first in the selection; the
    // others leave it. The hints go where the selection sends them (into a
    // command's list while one collects them).
    void SelectSceneAlone(ZANScene* scene);

    bool ProcessUINotification(MJUIEventNotification* notification) override;

protected:
    void OnPaint() override;
    bool OnEraseBkgnd(MJDC& dc) override;

    void OnUndoCommand(MJUIElement* element);
    void OnUndoUpdate(MJUIElement* element);
    void OnRedoCommand(MJUIElement* element);
    void OnRedoUpdate(MJUIElement* element);
    void OnCommandEnable(MJUIElement* element);

    // The scene commands and their states.
    void OnBasicInsertSceneCommand(MJUIElement* element);
    void OnBasicDeleteSceneCommand(MJUIElement* element);
    void OnBasicDeleteSceneUpdate(MJUIElement* element);
    void OnBasicCutSceneCommand(MJUIElement* element);
    void OnBasicCutSceneUpdate(MJUIElement* element);
    void OnBasicCopySceneCommand(MJUIElement* element);
    // Also the state of Duplicate: enabled with one scene selected.
    void OnBasicCopySceneUpdate(MJUIElement* element);
    // Beeps when the clipboard holds no scenes.
    void OnBasicPasteSceneCommand(MJUIElement* element);
    void OnBasicPasteSceneUpdate(MJUIElement* element);
    void OnBasicDuplicateSceneCommand(MJUIElement* element);

    // Publish runs the publish dialog and publishes after its Publish button;
    // Publish Quick publishes at once when the project has an output path.
    void OnFilePublishCommand(MJUIElement* element);
    void OnFilePublishQuickCommand(MJUIElement* element);
    void OnMoviePropertiesCommand(MJUIElement* element);
    void OnBasicPreviewMovieCommand(MJUIElement* element);
    void OnBasicPreviewSceneCommand(MJUIElement* element);

    static const MapEntry ms_event_map[];
    static const int ms_event_map_total;

private:
    // The one selected scene; empty unless exactly one is selected.
    MJAutoInterface2<ZANScene> GetSingleSelectedScene();
    // Pastes the source's scenes after the selected scene as one command of
    // that name.
    void PasteScenesAfterSelected(ZANOleDataSource& source, const char* name);

    ZANBasicMainFrame* m_frame; // not owned
    std::unique_ptr<ZANFile> m_file;
    MJTempDirectory m_temporaryFolder;
    // What was published last from this view.
    std::string m_lastMoviePath;
    std::string m_lastPagePath;
    std::unique_ptr<MJTempFile> m_previewFile;
};

// The view with a tab for each scene of the file, in play order, and a last
// tab "Definitions" along its top edge. Under a scene's tab it shows the
// page of that scene's timeline (the stage above the timeline), under
// "Definitions" the page of the file's object definitions. The selected tab
// and the file's scene selection go together: the tab of the first selected
// scene, or "Definitions" while no scene is selected. Scenes are renamed
// (double click) and reordered (drag) on their tabs, each as one command.
class ZANBasicTabbedView : public ZANBasicView,
                           public MJEditor::MJEditUpdateTarget,
                           public MJSmoothResizeWnd
{
public:
    static constexpr unsigned ms_timeline_frame_view_id = 10;
    static constexpr unsigned ms_object_view_id = 11;
    static constexpr unsigned ms_scene_tabs_id = 12;
    static constexpr int ms_tab_strip_height = 27;
    static constexpr int ms_tab_height = 25;
    static constexpr const char* ms_definitions_text = "Definitions";

    explicit ZANBasicTabbedView(ZANBasicMainFrame* frame);
    ~ZANBasicTabbedView() override;

    // Null until the view's window exists.
    ZANSceneTabCtrl* GetSceneTabs() const { return m_sceneTabs.get(); }
    IZANTimelineFrameView* GetTimelineFrameView() const { return m_timelineFrameView.Get(); }
    IZANObjectView* GetObjectView() const { return m_objectView.Get(); }

    void Update(const MJEditor::MJUpdateHintList& hints) override;
    // The last tab, and with it the definitions' page, comes to the front.
    void ShowObjectDefinitions() override;
    // The shown page first, then the view's own commands, with both pages'
    // repaints held until the answer.
    bool ProcessUINotification(MJUIEventNotification* notification) override;

    // MJSmoothResizeWnd
    void SmoothResize(const MJDrawRect& client, MJSmoothResizer& resizer) override;
    void SmoothUpdate() override;

protected:
    int OnCreate(MJCreateParams& params) override;
    void OnDestroy() override;
    void OnSize(MJSizeKind kind, MJDrawSize size) override;
    std::intptr_t OnNotify(unsigned id, MJNotifyHeader& header) override;

private:
    void RefreshTabs();
    void ShowCurrentTab();
    void AttachChildren();
    void DetachChildren();
    void UpdateResize();
    void OnLabelEdited();
    void OnTabDropped(int tab, int position);

    std::unique_ptr<ZANSceneTabCtrl> m_sceneTabs;
    MJFont m_tabFont = MJFont::DefaultGui();
    MJAutoInterface2<IZANTimelineFrameView> m_timelineFrameView;
    MJAutoInterface2<IZANObjectView> m_objectView;
    // Between the loading hints the pages observe nothing.
    bool m_attached = false;
};
