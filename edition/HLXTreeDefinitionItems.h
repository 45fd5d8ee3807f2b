#pragma once
// The Organiser tree's items for a movie's object definitions: the
// "Definitions" node, one group per object type and one node per
// definition, under which a sprite shows its timeline, a button its states
// and, in the tabs that show actions, a definition its event handlers.

#include "MJUTIL/MJAutoInterface2.h"
#include "edition/HLXTreeItems.h"

class ZANFile;
class ZANObject;
class ZANObjectInfo;

// Appends the type groups of the movie's definitions: one per type, by
// type name without regard to case; in the " Actions " tab only the types of
// definitions that can carry actions.
void HLXAddTypeGroups(HLXTreeControl* tree, ZANFile* file,
                      MJStructuredTreeControlItem::ItemList& items);

class HLXTreeDefinitionsItem : public HLXTreeItem
{
public:
    HLXTreeDefinitionsItem(HLXTreeControl* tree, ZANFile* file) : HLXTreeItem(tree), m_file(file) {}
    ZANFile* GetFile() const { return m_file; }

    void Clone(Holder& copy) const override;
    MJString GetLabel() override { return "Definitions"; }
    int GetImage() override { return 4; }
    int GetExpandedImage() override { return 4; }
    void UpdateChildren(bool deep) override;
    bool IsSameItem(const MJStructuredTreeControlItem* other) const override;
    std::optional<HLXTreeDropHandler> GetDropHandler(bool atDrop) override;

private:
    ZANFile* m_file;
};

class HLXTreeObjectTypeItem : public HLXTreeItem
{
public:
    HLXTreeObjectTypeItem(HLXTreeControl* tree, ZANFile* file, const ZANObjectInfo* type)
        : HLXTreeItem(tree), m_file(file), m_type(type)
    {
    }
    ZANFile* GetFile() const { return m_file; }
    const ZANObjectInfo* GetType() const { return m_type; }

    void Clone(Holder& copy) const override;
    // The type's name followed by " Definitions".
    MJString GetLabel() override;
    int GetImage() override;
    int GetExpandedImage() override { return GetImage(); }
    // The movie's definitions of the type, in the movie's order.
    void UpdateChildren(bool deep) override;
    bool IsSameItem(const MJStructuredTreeControlItem* other) const override;
    std::optional<HLXTreeDropHandler> GetDropHandler(bool atDrop) override;

private:
    ZANFile* m_file;
    const ZANObjectInfo* m_type;
};

class HLXTreeObjectItem : public HLXTreeItem
{
public:
    static const char* const ms_rename_command;

    HLXTreeObjectItem(HLXTreeControl* tree, MJAutoInterface2<ZANObject> object);
    ~HLXTreeObjectItem() override;
    const MJAutoInterface2<ZANObject>& GetObjectA() const { return m_object; }

    void Clone(Holder& copy) const override;
    MJString GetLabel() override;
    int GetImage() override;
    int GetExpandedImage() override { return GetImage(); }
    void UpdateChildren(bool deep) override;
    bool IsSameItem(const MJStructuredTreeControlItem* other) const override;
    // Mirrors the node's selection in the movie's definition selection.
    void OnSelect(bool selected) override;
    // Shows the selected definition in the document view.
    void OnClick(unsigned flags) override;
    bool BeginDrag(MJMouseButton button) override;
    // Definitions or, onto a definition with a timeline, instances.
    unsigned CanDrop(MJMouseButton button, unsigned flags) override;
    bool CanRename() override { return true; }
    // One undoable "Rename Definition".
    void Rename(MJString name) override;
    void ShowContextMenu(MJDrawPoint point) override;
    std::optional<HLXTreeDropHandler> GetDropHandler(bool atDrop) override;

private:
    // Unselects the definitions whose nodes are missing or not selected.
    void PruneSelection();

    MJAutoInterface2<ZANObject> m_object;
};
