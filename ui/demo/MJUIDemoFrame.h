#pragma once
// The framework's demo frame: the standard menus on a menu bar docked at the
// top, a second toolbar of command pictures, a status bar at the bottom, a
// tool window docked on the left and a document area with two document
// windows. The demo program shows it on the desktop; the display check
// builds the same frame and drives it.
//
// The frame is a notification target: it enables the commands it answers
// (New opens another document window, Exit quits) and leaves the others to
// be disabled. Build it after the manager exists (MJUIApp::InitInstance).

#include "ui/MJUIDockingStatusBar.h"
#include "ui/MJUIDockingToolWnd.h"
#include "ui/MJUIDockingToolbar.h"
#include "ui/MJUIFrameWnd.h"
#include "ui/MJUIMDIClientWnd.h"
#include "ui/MJUINotificationTarget.h"
#include "ui/MJUIToolBar.h"

class MJUIDemoFrame : public MJUIFrameWnd, public MJUINotificationTarget
{
public:
    MJUIDemoFrame() = default;
    ~MJUIDemoFrame() override;

    // Makes the frame, its bars, its tool window and its documents at the
    // rectangle (screen coordinates), and shows it; false when a window
    // cannot be made.
    bool Build(const MJDrawRect& rect);

    MJUIDockingToolbar* GetMenuBarWnd() const { return m_menuBar; }
    MJUIDockingToolbar* GetCommandBarWnd() const { return m_commandBar; }
    MJUIDockingStatusBar* GetStatusBarWnd() const { return m_statusBar; }
    MJUIDockingToolWnd* GetToolWnd() const { return m_toolWnd; }
    MJUIMDIClientWnd* GetDocumentArea() const { return m_documents; }

    // A new document window titled "Document n".
    bool AddDocument();

    bool ProcessUINotification(MJUIEventNotification* notification) override;

private:
    void BuildMenuBar();
    void BuildCommandBar();

    MJUIDockingToolbar* m_menuBar = nullptr;    // owned by the manager
    MJUIDockingToolbar* m_commandBar = nullptr; // owned by the manager
    MJUIDockingStatusBar* m_statusBar = nullptr;
    MJUIDockingToolWnd* m_toolWnd = nullptr;
    MJUIMDIClientWnd* m_documents = nullptr; // owned by the frame
    int m_documentsMade = 0;
};
