#pragma once
// The view of one project file: a window that shows the file and a
// notification target for the commands on it. The view owns its file.
//
// Undo and Redo of a command that was recorded in several files at once
// (its sequence number is not 0) are handed to the main frame, which undoes
// or redoes that command in every open file.

#include <memory>

#include "basic/MJEditObserver.h"
#include "editor-core/model/ZANFile.h"
#include "platform/controls/MJTabCtrl.h"
#include "platform/gui/MJTypedWnd.h"
#include "ui/MJUINotificationTarget.h"

class ZANBasicMainFrame;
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

    // Opens the file's published movie with the desktop's program for it;
    // a message says why when that cannot be done.
    virtual void RunLastPublished();

    bool ProcessUINotification(MJUIEventNotification* notification) override;

protected:
    void OnPaint() override;
    bool OnEraseBkgnd(MJDC& dc) override;

    void OnUndoCommand(MJUIElement* element);
    void OnUndoUpdate(MJUIElement* element);
    void OnRedoCommand(MJUIElement* element);
    void OnRedoUpdate(MJUIElement* element);

    static const MapEntry ms_event_map[];
    static const int ms_event_map_total;

private:
    ZANBasicMainFrame* m_frame; // not owned
    std::unique_ptr<ZANFile> m_file;
};

// The view with a tab for each scene of the file, in play order, along its
// top edge. The tab of the file's first selected scene is the selected one
// (the first tab while no scene is selected);
// choosing a tab makes its scene the one selected scene. The tabs follow
// every change of the file and of its scene selection.
class ZANBasicTabbedView : public ZANBasicView, public MJEditor::MJEditUpdateTarget
{
public:
    static constexpr unsigned ms_scene_tabs_id = 100;

    explicit ZANBasicTabbedView(ZANBasicMainFrame* frame);
    ~ZANBasicTabbedView() override;

    // Null until the view's window exists.
    MJTabCtrl* GetSceneTabs() const { return m_sceneTabs.get(); }

    void Update(const MJEditor::MJUpdateHintList& hints) override;

protected:
    int OnCreate(MJCreateParams& params) override;
    void OnSize(MJSizeKind kind, MJDrawSize size) override;
    std::intptr_t OnNotify(unsigned id, MJNotifyHeader& header) override;

private:
    void UpdateSceneTabs();
    // The strip of tabs across the top, as high as the tabs need.
    void LayoutSceneTabs();

    std::unique_ptr<MJTabCtrl> m_sceneTabs;
};
