#pragma once
// ZANObjectView: the page of a project's object definitions. A tree on the
// left lists them under their types' names, a divider, and on the right the
// edit panel of the one selected definition (the button face when there is
// none). The tree and the file's selection of definitions go together; a
// label edited in the tree renames the definition as one command. Export
// Name goes to a ZANObjectCommandHandler of the file.

#include <map>
#include <memory>

#include "MJUTIL/MJAutoPtr.h"
#include "MJUTIL/MJReferenceClass.h"
#include "controls/MJDividerControl.h"
#include "controls/MJMultiSelectTreeCtrl2.h"
#include "editor-basic/shell/ZANBasicComponent.h"
#include "editor-core/host/ZANComponentManager.h"
#include "editor-core/model/ZANObjectEditControl.h"
#include "editor-core/vector/IZANViews.h"
#include "platform/draw/MJImageList.h"
#include "platform/gui/MJTypedWnd.h"
#include "ui/MJUIStatusBar.h"

class MJUIElement;
class MJUIElementMenu;
class ZANComponentManager;
class ZANObject;
class ZANObjectInfo;
class ZANObjectView;

// The definitions tree: a group item per type that has definitions, sorted
// by the types' names, each holding its definitions sorted by name.
class ZANObjectTreeControl : public MJMultiSelectTreeCtrl2, public MJUIStatusBarOwner
{
public:
    static constexpr const char* ms_status_text =
        "Object Definitions List - click a definition to edit it";

    ZANObjectTreeControl();
    ~ZANObjectTreeControl() override;

    bool Create(const MJDrawRect& rect, MJWnd* parent, unsigned id);
    void SetOwner(ZANObjectView* owner) { m_owner = owner; }

    void AddDefinition(ZANObject* definition);
    // Deletes its item, and its group's when that is left empty.
    void RemoveDefinition(ZANObject* definition);
    // The item takes the definition's name and sorts among its group.
    void UpdateDefinitionName(ZANObject* definition);
    void RemoveAllDefinitions();
    void SelectDefinition(ZANObject* definition);
    void UnselectDefinition(ZANObject* definition);
    // Null for a group item or no selection.
    ZANObject* GetSelectedDefinition() const;

    // For checks: the item of a definition, the group item of a type (0 when
    // none).
    MJTreeItem GetDefinitionItem(ZANObject* definition) const;
    MJTreeItem GetGroupItem(const ZANObjectInfo* type) const;

    void UpdateStatusBar() override;

protected:
    void OnSelectionChanged() override;
    std::intptr_t OnDeleteItem(const MJNMTreeView& data) override;
    bool OnChildNotify(MJMessage& msg, std::intptr_t& result) override;
    void OnMouseMove(unsigned keys, MJDrawPoint point) override;
    void OnLButtonDown(unsigned keys, MJDrawPoint point) override;
    void OnLButtonUp(unsigned keys, MJDrawPoint point) override;
    void OnSetFocus(MJWindowHandle previous) override;

private:
    // What each item carries: a group (no definition) or a definition.
    struct ItemRecord
    {
        bool group = false;
        MJAutoInterface2<ZANObject> definition;
    };
    struct Group
    {
        int image = 0;
        MJTreeItem item = 0;
    };

    void BuildImages();
    ItemRecord* RecordOf(MJTreeItem item) const;
    // Makes the selected definition the file's only selected one.
    void SelectionFromUser();
    // After a press that changed the selection, the focus goes to the panel.
    void FocusPanelAfterPress();

    ZANObjectView* m_owner = nullptr; // not owned
    MJImageList m_images;
    int m_definitionImage = 0;
    std::map<ZANObject*, MJTreeItem> m_items;
    std::map<const ZANObjectInfo*, Group> m_groups;
    // The selection when the button went down, and whether that press has
    // moved the focus already.
    MJTreeItem m_pressSelection = 0;
    bool m_selectedByMouse = false;
    // Set while the program moves the selection: no user change to pass on.
    bool m_programSelection = false;
};

class ZANObjectView
    : public MJTypedWnd,
      public IZANObjectView,
      public ZANBasicViewComponent<ZANObjectView, ZANComponentManager::ms_object_view_GUID>,
      public MJReferenceClass2
{
public:
    // 6E1CFEE5-A52B-41FC-BB2D-AE1FFE39C0B3, also the factory's class GUID.
    static const MJOSGUID ms_class_GUID;
    // "Basic Object View", priority 100.
    static const char* const ms_component_name;
    static constexpr unsigned ms_divider_id = 11;
    static constexpr unsigned ms_tree_id = 12;
    static constexpr int ms_divider_width = 6;
    static constexpr int ms_minimum_tree_width = 100;

    ZANObjectView();
    ZANObjectView(const ZANObjectView&) = delete;
    ZANObjectView& operator=(const ZANObjectView&) = delete;
    ~ZANObjectView() override;

    static MJAutoInterface2<IMJUIComponent> Create();

    bool CreateComponentWindow(const MJDrawRect& rect, MJWnd* parent, unsigned id) override;

    void OnObserverAttach(ZANFile* file) override;
    void OnObserverDetach(ZANFile* file) override;
    void Update(const MJEditor::MJUpdateHintList& hints) override;
    void LockUpdate() override { ++m_lockCount; }
    void UnlockUpdate() override
    {
        if (m_lockCount > 0)
            --m_lockCount;
    }
    // The edit panel when it made itself active, then Export Name.
    bool ProcessUINotification(MJUIEventNotification* notification) override;

    // The panel of the one selected definition; none for none or several.
    void UpdateEditControl();
    // A page made active with its panel shown takes the commands to the
    // panel, unless the tree has the keyboard.
    void OnTargetStateChange(NotificationTargetState state) override;

    ZANObjectTreeControl& GetTree() { return m_tree; }
    ZANObjectEditControl* GetEditControl() const { return m_editControl.Get(); }
    MJDividerControl& GetDivider() { return m_divider; }
    int GetTreeWidth() const { return m_treeWidth; }
    const MJDrawRect& GetEditArea() const { return m_editRect; }
    // Cut, Copy, Paste, Delete, Duplicate and Export Name.
    void FillContextMenu(MJUIElementMenu& menu);

protected:
    int OnCreate(MJCreateParams& params) override;
    void OnDestroy() override;
    void OnSize(MJSizeKind kind, MJDrawSize size) override;
    void OnPaint() override;
    bool OnEraseBkgnd(MJDC& dc) override;
    void OnSetFocus(MJWindowHandle previous) override;
    void OnRButtonUp(unsigned keys, MJDrawPoint point) override;
    std::intptr_t OnNotify(unsigned id, MJNotifyHeader& header) override;

private:
    void RecalcLayout();
    // Makes the panel the target of the commands (its tools, first of all)
    // while the page is shown and the tree has not the keyboard: a freshly
    // shown panel takes the first tool chosen without a click on it first.
    void ActivatePanel();

    ZANObjectTreeControl m_tree;
    MJAutoPtr2<ZANObjectEditControl> m_editControl;
    MJDividerControl m_divider;
    int m_treeWidth = 150;
    MJDrawRect m_treeRect;
    MJDrawRect m_dividerRect;
    MJDrawRect m_editRect;
    int m_lockCount = 0;
};

// Export Name on the selected definitions of one file.
class ZANObjectCommandHandler
{
public:
    using MapEntry = MJUIEventMapEntry<ZANObjectCommandHandler>;

    explicit ZANObjectCommandHandler(ZANFile* file = nullptr) : m_file(file) {}
    virtual ~ZANObjectCommandHandler() = default;

    void SetFile(ZANFile* file) { m_file = file; }
    virtual ZANFile* GetCommandHandlerFile() { return m_file; }
    bool ProcessUINotification(MJUIEventNotification* notification);

    // Checked when every selected definition exports its name; the command
    // turns all on, or all off when all were on, as one "Set Export Name".
    void OnObjectExportNameCommand(MJUIElement* element);
    void OnObjectExportNameUpdate(MJUIElement* element);

    static const MapEntry ms_event_map[];
    static const int ms_event_map_total;

private:
    ZANFile* m_file; // not owned
};
