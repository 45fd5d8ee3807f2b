#pragma once
// The Organiser tree's items of the upper levels: a movie, the "Galleries"
// node, a gallery, a scene and a frame that carries actions. Each holds the
// tree and the project objects it stands for; two items are the same when
// they are of one class in one tree and hold the same objects, never by
// label.

#include <optional>
#include <vector>

#include "MJUTIL/MJAutoInterface2.h"
#include "MJUTIL/MJString.h"
#include "edition/HLXTreeDropHandler.h"
#include "edition/MJStructuredTreeControl.h"
#include "platform/os/MJOSGUID.h"
#include "ui/MJUIInitialiser.h"

class HLXTreeControl;
class ZANFile;
class ZANFrame;
class ZANOleDataSource;
class ZANScene;
class ZANTimeline;

// An Organiser item: its tree and the menus its nodes show.
class HLXTreeItem : public MJStructuredTreeControlItem
{
public:
    explicit HLXTreeItem(HLXTreeControl* tree);

    HLXTreeControl* GetTree() const;
    // Shows the elements (a null source is a separator) as a menu at the
    // screen point; the commands go to the notification targets, the tree
    // being the focused one.
    static void TrackMenu(const std::vector<MJUIInitialiser::ElementItem>& items,
                          MJDrawPoint point);

    // What a drop on the node does: the descriptor of its place, none for
    // an item that takes no drops. atDrop: for the drop itself, when the
    // position flags follow the node dragged in the tree; while hovering
    // they are false.
    virtual std::optional<HLXTreeDropHandler> GetDropHandler(bool atDrop);
    // Both through GetDropHandler.
    unsigned OnDragOver(MJDataObject& data, unsigned keyState, MJDrawPoint point) override;
    unsigned OnDrop(MJDataObject& data, unsigned dropEffect, unsigned allowedEffects,
                    unsigned keyState, MJDrawPoint point) override;

protected:
    // Starts the window layer's drag of a filled data source (copy, move
    // and link allowed); false, so that the tree's own drag never starts.
    static bool DragDataSource(ZANOleDataSource& source);
};

// Adds the children of a timeline: the frames that carry actions (or the
// tree's action frame) when the mode shows actions, then the instances,
// top-most first: all of them, or in the actions tabs those with event
// handlers (or the tree's action instance).
void HLXAddTimelineChildren(HLXTreeControl* tree, ZANTimeline* timeline,
                            MJStructuredTreeControlItem::ItemList& items);

class HLXTreeFileItem : public HLXTreeItem
{
public:
    HLXTreeFileItem(HLXTreeControl* tree, ZANFile* file) : HLXTreeItem(tree), m_file(file) {}
    ZANFile* GetFile() const { return m_file; }

    void Clone(Holder& copy) const override;
    // The file name without folder and extension; empty without a name.
    MJString GetLabel() override;
    int GetImage() override { return 0; }
    int GetExpandedImage() override { return 1; }
    void UpdateChildren(bool deep) override;
    bool IsSameItem(const MJStructuredTreeControlItem* other) const override;
    bool CanSelect(bool& extend) override;
    bool CanSelectWith(MJStructuredTreeControlItem* anchor) override;
    void OnSelect(bool selected) override;
    void ShowContextMenu(MJDrawPoint point) override;
    std::optional<HLXTreeDropHandler> GetDropHandler(bool atDrop) override;

    static MJString LabelOf(const MJString& path);

private:
    ZANFile* m_file;
};

class HLXTreeGalleriesItem : public HLXTreeItem
{
public:
    explicit HLXTreeGalleriesItem(HLXTreeControl* tree) : HLXTreeItem(tree) {}

    void Clone(Holder& copy) const override;
    MJString GetLabel() override { return "Galleries"; }
    int GetImage() override { return 8; }
    int GetExpandedImage() override { return 9; }
    // One gallery item per open gallery of the main frame, in its order.
    void UpdateChildren(bool deep) override;
    bool IsSameItem(const MJStructuredTreeControlItem* other) const override;
    bool CanSelect(bool& extend) override;
    bool CanSelectWith(MJStructuredTreeControlItem* anchor) override { return false; }
};

class HLXTreeGalleryItem : public HLXTreeItem
{
public:
    HLXTreeGalleryItem(HLXTreeControl* tree, ZANFile* gallery) : HLXTreeItem(tree), m_file(gallery)
    {
    }
    ZANFile* GetFile() const { return m_file; }

    void Clone(Holder& copy) const override;
    MJString GetLabel() override;
    int GetImage() override { return 10; }
    int GetExpandedImage() override { return 11; }
    // One instance item per instance of the gallery's first scene, in
    // timeline order.
    void UpdateChildren(bool deep) override;
    bool IsSameItem(const MJStructuredTreeControlItem* other) const override;
    bool CanSelect(bool& extend) override;
    bool CanSelectWith(MJStructuredTreeControlItem* anchor) override { return false; }
    // Selected, it becomes the main frame's current gallery.
    void OnSelect(bool selected) override;
    void ShowContextMenu(MJDrawPoint point) override;
    // The timeline of the gallery's first scene, at its end.
    std::optional<HLXTreeDropHandler> GetDropHandler(bool atDrop) override;

private:
    ZANFile* m_file;
};

class HLXTreeSceneItem : public HLXTreeItem
{
public:
    static const char* const ms_rename_command;

    HLXTreeSceneItem(HLXTreeControl* tree, MJAutoInterface2<ZANScene> scene);
    ~HLXTreeSceneItem() override;
    const MJAutoInterface2<ZANScene>& GetScene() const { return m_scene; }

    void Clone(Holder& copy) const override;
    MJString GetLabel() override;
    int GetImage() override { return 2; }
    int GetExpandedImage() override { return 3; }
    void UpdateChildren(bool deep) override;
    bool IsSameItem(const MJStructuredTreeControlItem* other) const override;
    // Extends only while the selected node is a scene.
    bool CanSelect(bool& extend) override;
    bool CanSelectWith(MJStructuredTreeControlItem* anchor) override;
    // Mirrors the node's selection in the movie's scene selection.
    void OnSelect(bool selected) override;
    bool CanRename() override { return true; }
    // One undoable "Rename Scene".
    void Rename(MJString name) override;
    void ShowContextMenu(MJDrawPoint point) override;
    // The movie's selected scenes.
    bool BeginDrag(MJMouseButton button) override;
    // Dropped scenes land after it when the node dragged came from above.
    std::optional<HLXTreeDropHandler> GetDropHandler(bool atDrop) override;

private:
    MJAutoInterface2<ZANScene> m_scene;
};

class HLXTreeFrameItem : public HLXTreeItem
{
public:
    HLXTreeFrameItem(HLXTreeControl* tree, MJAutoInterface2<ZANFrame> frame);
    ~HLXTreeFrameItem() override;
    const MJAutoInterface2<ZANFrame>& GetFrame() const { return m_frame; }

    void Clone(Holder& copy) const override;
    // "Frame %d '%s'" with the label, else "Frame %d"; counted from 1.
    MJString GetLabel() override;
    int GetImage() override { return 5; }
    int GetExpandedImage() override { return 5; }
    // The frame's actions.
    void UpdateChildren(bool deep) override;
    bool IsSameItem(const MJStructuredTreeControlItem* other) const override;
    bool CanSelect(bool& extend) override;
    bool CanSelectWith(MJStructuredTreeControlItem* anchor) override;
    void ShowContextMenu(MJDrawPoint point) override;
    // The end of the frame's actions.
    std::optional<HLXTreeDropHandler> GetDropHandler(bool atDrop) override;

private:
    MJAutoInterface2<ZANFrame> m_frame;
};
