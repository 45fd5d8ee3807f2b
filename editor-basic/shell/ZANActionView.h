#pragma once
// ZANActionView: the floating "Actions" tool window in which the actions of
// one frame, or the event handlers of one object instance or one object
// definition, are shown and edited: the action tree on the left, a divider,
// and a tab control whose page is the palette of action types or events, or
// the selected action's property page. It observes the project file of what
// it shows and rebuilds itself from the file's hints, so that undo, redo and
// edits made elsewhere appear at once. Every change it makes is one undoable
// command of the action command handler.

#include <memory>

#include "MJUTIL/MJAutoPtr.h"
#include "MJUTIL/MJReferenceClass.h"
#include "editor-basic/shell/ZANSelectionSource.h"
#include "editor-core/vector/IZANViews.h"
#include "platform/gui/MJTypedWnd.h"
#include "ui/MJUINotificationTarget.h"

class MJButton;
class MJDividerControl;
class MJStatic;
class MJTabCtrl;
class MJUIToolBar;
class ZANActionEditControl;
class ZANActionViewPaletteControl;
class ZANActionViewTreeControl;
class ZANComponentManager;

class ZANActionView : public MJTypedWnd,
                      public IZANActionView,
                      public MJUINotificationTarget,
                      public ZANSelectionSource,
                      public MJReferenceClass2
{
public:
    enum TabSelection : int
    {
        TriggersTab = 0,
        ActionsTab = 1,
        PropertiesTab = 2
    };

    // 8D20300A-793E-4FD8-99C5-DF5AF109DD7A, also the factory's class GUID.
    static const MJOSGUID ms_class_GUID;
    // "Basic Action View", priority 300.
    static const char* const ms_component_name;
    static constexpr int ms_priority = 300;

    static constexpr int ms_default_tree_control_width = 150;
    static constexpr int ms_minimum_tree_control_width = 100;
    static constexpr int ms_toolbar_height = 23;
    static constexpr int ms_top_border = 10;
    static constexpr int ms_side_border = 7;
    static constexpr int ms_divider_width = 7;
    static constexpr int ms_button_border = 7;
    static constexpr int ms_extra_tab_border = 5;
    static constexpr MJDrawSize ms_button_size{75, 23};
    static constexpr MJDrawSize ms_minimum_empty_edit_size{100, 100};

    // Control ids of the children. The tab control and the palette have ids
    // of their own, so that their notifications are never taken for each other.
    static constexpr unsigned ms_close_id = 1;
    static constexpr unsigned ms_tree_id = 10;
    static constexpr unsigned ms_divider_id = 11;
    static constexpr unsigned ms_tab_id = 12;
    static constexpr unsigned ms_palette_id = 13;
    static constexpr unsigned ms_toolbar_id = 99;
    static constexpr unsigned ms_help_id = 1000;
    static constexpr unsigned ms_static_id = 0xFFFF;

    static void RegisterObjectType(MJAutoInterface2<ZANComponentManager> manager);
    static MJAutoInterface2<IMJUIComponent> CreateInstance();

    ZANActionView();
    ZANActionView(const ZANActionView&) = delete;
    ZANActionView& operator=(const ZANActionView&) = delete;
    ~ZANActionView() override;

    // Component.
    const MJOSGUID& GetComponentGUID() const override { return ms_class_GUID; }
    MJAutoInterface2<IMJUIComponentData> CreateData(int) override { return {}; }
    bool CreateComponentWindow(const MJDrawRect& rect, MJWnd* parent, unsigned id) override;
    MJWnd* GetWindow() override { return this; }

    // The window, owned by the parent (the program's main window when none
    // is given); true at once when it exists.
    bool Create(MJWnd* parent);
    bool Create();
    void ShowWindow();
    void HideWindow();

    // What the view shows.
    void Update(const MJEditor::MJUpdateHintList& hints) override;
    ActionType GetActionType() const override { return m_actionType; }
    ZANActionList* GetActionList() const override { return m_actionList; }
    MJAutoInterface2<ZANFrame> GetFrame() const override { return m_frame; }
    MJAutoInterface2<ZANObjectInstance> GetObjectInstance() const override { return m_instance; }
    MJAutoInterface2<ZANObject> GetObjectA() const override { return m_object; }
    ZANTimeline* GetTimeline() const override { return m_timeline; }
    void SetNoActions() override;
    void SetActionListActions(ZANActionList* list) override;
    void SetFrameActions(MJAutoInterface2<ZANFrame> frame) override;
    void SetInstanceEventActions(MJAutoInterface2<ZANObjectInstance> instance) override;
    void SetObjectEventActions(MJAutoInterface2<ZANObject> object) override;
    void SetTimelineActions(ZANTimeline* timeline) override;
    void SetFileActions(ZANFile* file) override;
    void SelectAction(MJAutoInterface2<ZANAction> action) override;
    void SelectInstanceEvent(MJAutoInterface2<ZANObjectInstance> instance, int index) override;
    void SelectObjectEvent(MJAutoInterface2<ZANObject> object, int index) override;

    // Inserts through the action command handler over the view's own
    // selection; a refused insert beeps and changes nothing.
    bool InsertAction(int typeIndex);
    bool InsertInstanceEventHandler(MJAutoInterface2<ZANObject> object, int eventIndex);
    bool InsertObjectEventHandler(MJAutoInterface2<ZANObject> object, int eventIndex);

    void LockUpdate() { ++m_lockCount; }
    void UnlockUpdate();

    // The property page first, then the action commands.
    bool ProcessUINotification(MJUIEventNotification* notification) override;
    // While the keyboard focus is in the view, its keys go to the program's
    // accelerator table: the program's own key translation stops at windows
    // that are not its main window's.
    bool PreTranslateMessage(MJMessage& msg) override;

    // Selection source.
    void GetSelection(SelectionItemType& type, SelectionItems& items) override;
    void SetSelection(SelectionItemType type, SelectionItems& items) override;

    // Layout and pages.
    void UpdateResize();
    void UpdateTree(bool select);
    void UpdateControl();
    void UpdateTabControl();
    // The tree's selection changed: the tab and the current action follow it.
    void OnActionTreeSelChanged();
    // A click on a tab.
    void OnTabSelChange();
    // The divider was dragged.
    void OnDividerMove();

    TabSelection GetCurrentTab() const { return m_currentTab; }
    const MJAutoInterface2<ZANAction>& GetCurrentAction() const { return m_currentAction; }
    int GetTreeWidth() const { return m_treeWidth; }
    void SetTreeWidth(int width) { m_treeWidth = width; }
    MJDrawSize GetEditControlSize() const { return m_editControlSize; }
    void SetEditControlSize(MJDrawSize size) { m_editControlSize = size; }
    MJDrawSize GetMinimumSize() const { return m_minimumSize; }
    // The tab index that stands for the tab, -1 when it is not shown; and back.
    int TabIndexFromSelection(TabSelection tab) const;
    TabSelection SelectionFromTabIndex(int index) const;

    ZANActionViewTreeControl& GetTree() { return *m_tree; }
    MJUIToolBar* GetToolBar() { return m_toolbar.get(); }
    ZANActionViewPaletteControl& GetPalette() { return *m_palette; }
    MJTabCtrl* GetTabCtrl() { return m_tab.get(); }
    MJDividerControl* GetDivider() { return m_divider.get(); }
    MJStatic* GetStaticText() { return m_static.get(); }
    const MJDrawRect& GetToolBarRect() const { return m_toolbarRect; }
    const MJDrawRect& GetTreeRect() const { return m_treeRect; }
    const MJDrawRect& GetDividerRect() const { return m_dividerRect; }
    const MJDrawRect& GetTabRect() const { return m_tabRect; }
    const MJDrawRect& GetEditRect() const { return m_editRect; }

protected:
    int OnCreate(MJCreateParams& params) override;
    void OnDestroy() override;
    void OnSize(MJSizeKind kind, MJDrawSize size) override;
    void OnPaint() override;
    bool OnEraseBkgnd(MJDC& dc) override;
    std::intptr_t OnCommand(unsigned id, unsigned code, MJWindowHandle control) override;
    std::intptr_t OnNotify(unsigned id, MJNotifyHeader& header) override;
    std::intptr_t WindowProc(MJMessage& msg) override;

private:
    // The toolbar's buttons answer to the view, as its context menu does;
    // Undo and Redo belong to the document and go on to the program's
    // handlers.
    class ToolBarTarget : public MJUINotificationTarget
    {
    public:
        explicit ToolBarTarget(ZANActionView& view) : m_view(view) {}
        bool ProcessUINotification(MJUIEventNotification* notification) override;

    private:
        ZANActionView& m_view;
    };

    void CreateToolBar();
    // Stores the content, attaches to its file and shows the window.
    void SetContent(ActionType type, MJAutoInterface2<ZANFrame> frame,
                    MJAutoInterface2<ZANObjectInstance> instance,
                    MJAutoInterface2<ZANObject> object, ZANActionList* list, ZANTimeline* timeline,
                    ZANFile* file);
    void UpdateActionEditControl();
    void DestroyEditControl();
    void SetTabLabel(int index, const std::string& text);

    ActionType m_actionType = NoActions;
    ZANActionList* m_actionList = nullptr;
    ZANTimeline* m_timeline = nullptr;
    MJAutoInterface2<ZANFrame> m_frame;
    MJAutoInterface2<ZANObjectInstance> m_instance;
    MJAutoInterface2<ZANObject> m_object;

    std::unique_ptr<ZANActionViewTreeControl> m_tree;
    std::unique_ptr<ZANActionViewPaletteControl> m_palette;
    ToolBarTarget m_toolbarTarget{*this};
    std::unique_ptr<MJUIToolBar> m_toolbar;
    int m_treeWidth = ms_default_tree_control_width;
    std::unique_ptr<MJDividerControl> m_divider;
    std::unique_ptr<MJTabCtrl> m_tab;
    std::unique_ptr<MJButton> m_close;
    std::unique_ptr<MJButton> m_help;
    std::unique_ptr<MJStatic> m_static;
    MJAutoPtr2<ZANActionEditControl> m_editControl;

    MJDrawRect m_toolbarRect;
    MJDrawRect m_treeRect;
    MJDrawRect m_dividerRect;
    MJDrawRect m_tabRect;
    MJDrawRect m_editRect;
    MJDrawSize m_editControlSize = ms_minimum_empty_edit_size;
    MJDrawSize m_minimumSize{121, 70};

    int m_lockCount = 0;
    bool m_updatePending = false;
    TabSelection m_currentTab = ActionsTab;
    MJAutoInterface2<ZANAction> m_currentAction;
};
