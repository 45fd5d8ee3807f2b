#pragma once
// The Organiser's tree: the open movies with their scenes and, in the
// actions tabs, the frames that carry actions, in one of six display modes
// chosen by the Organiser's tabs. It keeps its nodes in step with the movies
// through their update hints, marks the active movie and the current scene
// in bold, mirrors the movies' scene selections in its own selection and the
// other way round, and offers the edit commands on what is selected.

#include <cstdint>
#include <map>
#include <vector>

#include "MJUTIL/MJAutoInterface2.h"
#include "basic/MJEditObserver.h"
#include "edition/MJStructuredTreeControl.h"
#include "editor-basic/shell/ZANSelectionSource.h"
#include "platform/draw/MJImageList.h"
#include "platform/os/MJOSGUID.h"
#include "ui/MJUINotificationTarget.h"

class HLXDockingTreeWnd;
class HLXTreeFileItem;
class ZANBasicMainFrame;
class ZANButtonObject;
class ZANFile;
class ZANFrame;
class ZANObject;
class ZANObjectInstance;
class ZANObjectUpdateHint;
class ZANAction;
class ZANScene;
class ZANTimeline;

class HLXTreeControl : public MJStructuredTreeControl,
                       public MJEditor::MJEditObserverMultiple<ZANFile>,
                       public MJUINotificationTarget,
                       public ZANSelectionSource
{
public:
    enum Mode : int
    {
        ScenesTree = 0,
        DefinitionsTree = 1,
        ActionsTree = 2,
        UniversalTree = 3,
        RestrictedDefinitionsTree = 4,
        RestrictedActionsTree = 5
    };
    static constexpr int ms_total_modes = 6;

    // The node pictures drawn for the fixed places of the image list.
    static constexpr int ms_fixed_images = 14;
    // The Organiser's tree control id.
    static constexpr unsigned ms_control_id = 10;

    // Raised while the tree itself changes a selection of the documents, so
    // that the resulting hints do not make it select its own nodes again.
    class UpdateLock
    {
    public:
        explicit UpdateLock(HLXTreeControl& tree) : m_tree(tree) { ++m_tree.m_updateLock; }
        UpdateLock(const UpdateLock&) = delete;
        UpdateLock& operator=(const UpdateLock&) = delete;
        ~UpdateLock() { --m_tree.m_updateLock; }

    private:
        HLXTreeControl& m_tree;
    };

    HLXTreeControl(HLXDockingTreeWnd* window, ZANBasicMainFrame* frame);
    HLXTreeControl(const HLXTreeControl&) = delete;
    HLXTreeControl& operator=(const HLXTreeControl&) = delete;
    ~HLXTreeControl() override;

    bool Create(const MJDrawRect& rect, MJWnd* parent, unsigned id);

    Mode GetMode() const { return m_mode; }
    void SetMode(Mode mode);
    void Rebuild(bool deep);
    void RefreshActiveFile();
    void UpdateCurrentItem();
    bool HasCurrentItem() const { return m_currentItem != nullptr; }
    // Select the nodes of what the documents select; false when something
    // selected has no node.
    bool SyncSceneSelection();
    bool SyncObjectSelection();
    bool SyncInstanceSelection();
    void RefreshGalleries();

    void SetActionFrame(MJAutoInterface2<ZANFrame> frame);
    MJAutoInterface2<ZANFrame> GetActionFrame() const { return m_actionFrame; }
    void SetActionInstance(MJAutoInterface2<ZANObjectInstance> instance);
    MJAutoInterface2<ZANObjectInstance> GetActionInstance() const { return m_actionInstance; }

    // Makes the timeline's owner current in its movie and shows it: a
    // scene's, or the sprite or button that holds it.
    void ShowTimeline(ZANTimeline* timeline);
    // Shows the movie's selected definition in its document view.
    void ShowDefinitions(ZANFile* file);
    // Makes the owner of the action's list current and shows the action.
    void ShowAction(MJAutoInterface2<ZANAction> action);
    // Activates the movie's document window.
    void ActivateFile(ZANFile* file);
    ZANBasicMainFrame* GetMainFrame() const { return m_frame; }
    HLXDockingTreeWnd* GetDockingWindow() const { return m_window; }
    // 1 scene, 2 definition, 3 instance, 5 action, 0 other: the kind of the
    // first selected node's item.
    int GetSelectionKind() const;
    // Whether the node the tree is dragging starts above the node; the
    // default without such a drag.
    bool IsDragFromAbove(MJTreeItem node, bool byDefault);
    enum DropMenuChoice : int
    {
        DropMenuCancel = 0,
        DropMenuMove = 1,
        DropMenuCopy = 2,
        DropMenuCreate = 3
    };
    // The popup of a right-button drop, at the cursor: "Move Here", "Copy
    // Here" and "Create Object Here" as asked, then "Cancel"; the choice, 0
    // when the menu is dismissed.
    static int ShowDropMenu(bool move, bool copy, bool create);
    // 0 for a type not registered.
    int GetTypeImage(const MJOSGUID& type);
    // Checked against the pictures the list holds: an event outside them
    // draws the plain frame picture.
    int GetInstanceEventImage(const MJAutoInterface2<ZANObject>& object, int event) const;
    int GetObjectEventImage(const MJAutoInterface2<ZANObject>& object, int event) const;
    const MJImageList& GetImageList() const { return m_images; }
    int GetImageCount() const { return m_images.GetImageCount(); }

    // The live item of a timeline's owner (a scene, a definition or a button
    // state), of an action list's owner (a frame or an event), or of a movie.
    MJStructuredTreeControlItem* FindTimelineItem(const ZANTimeline* timeline) const;
    MJStructuredTreeControlItem* FindActionListOwnerItem(const void* actionList) const;
    HLXTreeFileItem* FindFileItem(const ZANFile* file) const;
    HLXTreeFileItem* GetActiveFileItem() const { return m_activeFileItem; }
    MJStructuredTreeControlItem* GetCurrentItem() const { return m_currentItem; }

    bool ShowsScenes() const;
    bool ShowsDefinitionsItem() const;
    bool ShowsTypeGroups() const;
    bool ShowsOnlyActionObjects() const;
    bool ShowsActions() const;
    bool ShowsAllInstances() const;
    bool ShowsGalleries() const;

    // MJEditUpdateTarget
    void Update(const MJEditor::MJUpdateHintList& hints) override;
    void OnObserverAttach(ZANFile* file) override;
    void OnObserverDetach(ZANFile* file) override;

    // MJUINotificationTarget: the clipboard, action, timeline and object
    // commands over the selection, then Rename.
    bool ProcessUINotification(MJUIEventNotification* notification) override;

    // ZANSelectionSource
    void GetSelection(SelectionItemType& type, SelectionItems& items) override;
    void SetSelection(SelectionItemType type, SelectionItems& items) override;

    // The Rename command and its enabling.
    void OnRenameCommand(MJUIElement* element);
    void OnRenameUpdate(MJUIElement* element);

protected:
    int OnCreate(MJCreateParams& params) override;
    void OnDestroy() override;
    void OnSetFocus(MJWindowHandle previous) override;
    void OnItemReplaced(Item* oldItem, Item* newItem) override;
    void OnItemDeleted(Item* item) override;
    // The items do not follow the nodes' selection while the tree takes it
    // from the documents.
    void OnItemSelectionChanged(MJTreeItem item, bool selected) override;
    bool CanSelectItem(MJTreeItem item, bool& extend) override;
    bool CanSelectItemRange(MJTreeItem first, MJTreeItem last, bool& extend) override;

private:
    void BuildImageList();
    // The scene the active document view shows, or none.
    ZANScene* GetActiveScene() const;
    // What the active document view shows: a scene or a definition (in
    // action mode the owner of the action's list).
    void GetCurrentOwner(ZANScene*& scene, ZANObject*& object) const;
    // The owner's timeline; a button's is its current state's.
    static ZANTimeline* TimelineOf(ZANScene* scene, ZANObject* object);
    // The timeline whose instances the active document view shows.
    ZANTimeline* GetActiveTimeline() const;
    // The active document view shows the selected definition.
    void ShowDefinitionMode();
    // Makes the object the movie's only selected definition, unless it is.
    static void SelectObjectAlone(ZANFile& file, ZANObject* object);
    void ObserveSelections(ZANFile* file, bool observe);
    void ObserveTimeline(ZANTimeline* timeline);
    void ForgetItem(Item* item);
    void OnObjectHint(const ZANObjectUpdateHint& hint);
    // After an action list's refresh: the selected action node and the
    // document view kept in step (shown: the action selected before).
    void FollowSelectedAction(const MJAutoInterface2<ZANAction>& shown, bool inserted);
    // The movies shown at the top level, in the frame's order.
    std::vector<ZANFile*> OpenFiles() const;

    HLXDockingTreeWnd* m_window;
    ZANBasicMainFrame* m_frame;
    Mode m_mode = ScenesTree;
    MJImageList m_images;
    int m_shapeInstanceEventImages = 0;
    int m_spriteInstanceEventImages = 0;
    int m_spriteObjectEventImages = 0;
    std::map<MJOSGUID, int> m_typeImages;
    HLXTreeFileItem* m_activeFileItem = nullptr;
    MJStructuredTreeControlItem* m_currentItem = nullptr;
    ZANTimeline* m_currentTimeline = nullptr;
    // The button whose state timeline is the current one, and the observer
    // of its state selection alone: a state chosen anywhere makes that
    // state's timeline the one the tree follows.
    MJAutoInterface2<ZANButtonObject> m_currentButton;
    class StateFollower : public MJEditor::MJEditUpdateTarget
    {
    public:
        explicit StateFollower(HLXTreeControl& tree) : m_tree(tree) {}
        void Update(const MJEditor::MJUpdateHintList& hints) override;

    private:
        HLXTreeControl& m_tree;
    } m_stateFollower{*this};
    MJTreeStateSaver m_modeStates[ms_total_modes];
    MJAutoInterface2<ZANFrame> m_actionFrame;
    MJAutoInterface2<ZANObjectInstance> m_actionInstance;
    int m_updateLock = 0;
    // Raised while the tree selects the nodes of the documents' selections.
    int m_syncing = 0;
    // The movie going away while its observation ends: no longer shown.
    ZANFile* m_detaching = nullptr;
};
