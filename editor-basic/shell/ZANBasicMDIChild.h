#pragma once
// The document window of one file in the main frame's document area, and the
// area itself. The document window owns the file's view; closing it asks
// whether to save the file first.

#include <memory>

#include "MJUTIL/MJAutoPtr.h"
#include "ui/MJUIMDIChildWnd.h"
#include "ui/MJUIMDIClientWnd.h"

class ZANBasicMainFrame;
class ZANBasicView;

class ZANBasicMDIChild : public MJUIMDIChildWnd
{
public:
    // Takes the view out of the holder.
    ZANBasicMDIChild(ZANBasicMainFrame* frame, MJAutoPtr2<ZANBasicView>& view);
    ZANBasicMDIChild(const ZANBasicMDIChild&) = delete;
    ZANBasicMDIChild& operator=(const ZANBasicMDIChild&) = delete;
    // The view (and its file) go with the document window.
    ~ZANBasicMDIChild() override;

    ZANBasicView* GetView() const { return m_view.get(); }
    ZANBasicMainFrame* GetMainFrame() const { return m_frame; }

protected:
    // The view makes its window inside the document window; when it cannot,
    // neither is made.
    int OnCreate(MJCreateParams& params) override;
    // The view fills the document window.
    void OnSize(MJSizeKind kind, MJDrawSize size) override;
    // Only a file the user may lose, or has saved, lets its window go.
    void OnClose() override;
    // The keys go on to the view.
    void OnSetFocus(MJWindowHandle previous) override;
    // Neither the user nor Tile and Cascade make the window smaller than its
    // least client size.
    std::intptr_t WindowProc(MJMessage& msg) override;

public:
    // The least client area of a document window: the scene tabs, a stage
    // with its rulers and scroll bars that still shows a small movie, and a
    // timeline with its toolbar and two rows.
    static constexpr MJDrawSize ms_least_client_size{320, 240};

private:
    std::unique_ptr<ZANBasicView> m_view;
    ZANBasicMainFrame* m_frame; // not owned
};

class ZANBasicMDIClient : public MJUIMDIClientWnd
{
public:
    // Tells the main frame (its parent), with the document windows as the
    // frame's own.
    void OnMDIChildActivation(bool activate, MJWnd* activated, MJWnd* deactivated) override;

protected:
    // The main window's title follows the document window left active.
    std::intptr_t OnMDIDestroy(MJMessage& msg) override;
};
