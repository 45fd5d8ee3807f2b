#pragma once
// The "Organiser": a docking window with a vertical strip of five tabs on its
// left edge and, beside it, the Organiser tree in the mode of the chosen tab
// (" Galleries " shows the galleries' place instead). Its width and whether
// it opens on " Universal " are kept in the edition's options. Something
// dragged and held still over a tab for a moment switches to that tab.

#include <cstdint>
#include <memory>

#include "controls/MJDragTabCtrl.h"
#include "controls/MJOleDropTarget.h"
#include "ui/MJUIDockingToolWnd.h"
#include "ui/MJUINotificationTarget.h"

class HLXGalleriesView;
class HLXTreeControl;
class ZANBasicMainFrame;

// The Organiser's tab strip: a drag resting on a tab other than the
// selected one selects it and tells the parent as a click would.
class HLXDockingTreeTabControl : public MJDragTabCtrl, public MJOleDropTarget
{
public:
    // How long a drag rests on a tab before it switches, and how far (in
    // pixels across or down) it may move meanwhile.
    static constexpr std::uint32_t ms_hover_time_ms = 200;
    static constexpr int ms_hover_slack = 1;

    HLXDockingTreeTabControl() = default;
    ~HLXDockingTreeTabControl() override;

    // -1 while no hover wait runs.
    int GetHoverTimer() const { return m_hoverTimer; }
    int GetHoverTab() const { return m_hoverTab; }

    unsigned OnDragOver(MJWnd& window, MJDataObject& data, unsigned keyState,
                        MJDrawPoint point) override;
    void OnDragLeave(MJWnd& window) override;

protected:
    int OnCreate(MJCreateParams& params) override;
    void OnDestroy() override;
    void OnTimer(unsigned id) override;

private:
    void KillHoverTimer();

    int m_hoverTimer = -1;
    MJDrawPoint m_hoverPoint;
    int m_hoverTab = -1;
};

class HLXDockingTreeWnd : public MJUIDockingToolWnd, public MJUINotificationTarget
{
public:
    enum Tab : int
    {
        ScenesTab = 0,
        DefinitionsTab = 1,
        ActionsTab = 2,
        UniversalTab = 3,
        GalleriesTab = 4,
        TotalTabs = 5
    };
    // The tabs' texts, a space on each side.
    static const char* const ms_tab_texts[TotalTabs];
    static constexpr int ms_minimum_width = 100;
    static constexpr int ms_maximum_width = 1000;
    static constexpr int ms_tab_strip_width = 20;
    static constexpr unsigned ms_tab_strip_id = 11;

    explicit HLXDockingTreeWnd(ZANBasicMainFrame* frame);
    HLXDockingTreeWnd(const HLXDockingTreeWnd&) = delete;
    HLXDockingTreeWnd& operator=(const HLXDockingTreeWnd&) = delete;
    ~HLXDockingTreeWnd() override;

    // The tree mode a tab shows, by the two restriction options; -1 for
    // the galleries tab.
    static int ModeOfTab(int tab, bool restrictDefinitions, bool restrictActions);
    // A width read from the options, held within the limits.
    static int ClampWidth(int width);

    bool Create(MJWnd* parent) override;
    void CreateCopy(MJAutoPtr2<MJUIElement>& copy) const override;

    // Brings the tree's mode, the document's selection and the layout in
    // line with the selected tab.
    virtual void Update();
    // Shows " Scenes " when the tree has no current item.
    void FollowViewMode();
    void RefreshGalleryDisplay();
    void ShowScenesTab();
    void ShowActionsTab();
    void ShowGalleriesTab();
    // Selects the tab as the user would (Update, focus, options).
    void SelectTab(int tab);
    int GetSelectedTab() const;

    HLXTreeControl* GetTree() const { return m_tree.get(); }
    // The " Galleries " place; null when the frame is not the edition's.
    HLXGalleriesView* GetGalleriesView() const { return m_galleries.get(); }
    HLXDockingTreeTabControl& GetTabStrip() { return m_tabs; }
    ZANBasicMainFrame* GetMainFrame() const { return m_frame; }

    // MJUINotificationTarget: offered to the child that holds the focus.
    bool ProcessUINotification(MJUIEventNotification* notification) override;

protected:
    // Writes the edition's options to the settings store.
    virtual void SaveOptions();

    int OnCreate(MJCreateParams& params) override;
    void OnDestroy() override;
    void OnSize(MJSizeKind kind, MJDrawSize size) override;
    void Draw(MJDC& dc) override;
    void UpdateToolPosition() override;
    std::intptr_t OnNotify(unsigned id, MJNotifyHeader& header) override;
    std::intptr_t OnCommand(unsigned id, unsigned code, MJWindowHandle control) override;
    std::intptr_t WindowProc(MJMessage& msg) override;

private:
    void OnTabChange();
    void Layout();
    void SavePendingWidth();

    ZANBasicMainFrame* m_frame; // not owned
    std::unique_ptr<HLXTreeControl> m_tree;
    std::unique_ptr<HLXGalleriesView> m_galleries;
    HLXDockingTreeTabControl m_tabs;
    // A width stored in the options but not yet saved.
    bool m_widthPending = false;
    bool m_saveQueued = false;
};
