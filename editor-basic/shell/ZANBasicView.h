#pragma once
// The view of one project file: a window that shows the file and a
// notification target for the commands on it. The view owns its file.
//
// Undo and Redo of a command that was recorded in several files at once
// (its sequence number is not 0) are handed to the main frame, which undoes
// or redoes that command in every open file.

#include <memory>

#include "editor-core/model/ZANFile.h"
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

// The view with a tab for each scene of the file. Its scene tabs are not
// built yet: it shows the file as the plain view does.
class ZANBasicTabbedView : public ZANBasicView
{
public:
    explicit ZANBasicTabbedView(ZANBasicMainFrame* frame) : ZANBasicView(frame) {}
};
