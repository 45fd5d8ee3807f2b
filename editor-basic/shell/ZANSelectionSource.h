#pragma once
// Selection sources: the bridge between the command handlers and whichever
// window holds the selection. A source reports the selected project items as
// a list of item records of one type and replaces the selection with such a
// list. A source belongs to whoever made it and must outlive the handlers
// that hold its pointer.

#include <cstdint>
#include <vector>

#include "MJUTIL/MJAutoInterface2.h"
#include "basic/MJSelection.h"
#include "editor-core/model/ZANAction.h"
#include "editor-core/model/ZANEffect.h"
#include "editor-core/model/ZANFrame.h"
#include "editor-core/model/ZANObject.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANScene.h"

class ZANFile;

class ZANSelectionSource
{
public:
    // The kind of the items of one selection; all items of a list share it.
    // Values from 100 up are free for sources outside the basic editor.
    enum SelectionItemType : int
    {
        SelectionItemNone = 0,
        SelectionItemFile = 1,          // file
        SelectionItemScene = 2,         // scene
        SelectionItemFrame = 3,         // frame, of one timeline
        SelectionItemObject = 4,        // object (a definition)
        SelectionItemObjectEvent = 5,   // object, eventIndex
        SelectionItemInstance = 6,      // instance
        SelectionItemInstanceEvent = 7, // instance, eventIndex
        SelectionItemEffect = 8,        // effect
        SelectionItemAction = 9         // action
    };

    // One selected project item; only the fields of its type are set.
    struct SelectionItem
    {
        ZANFile* file = nullptr; // holds no reference
        MJAutoInterface2<ZANScene> scene;
        MJAutoInterface2<ZANFrame> frame;
        MJAutoInterface2<ZANObject> object;
        MJAutoInterface2<ZANObjectInstance> instance;
        MJAutoInterface2<ZANEffect> effect;
        std::int32_t eventIndex = 0;
        MJAutoInterface2<ZANAction> action;
    };
    using SelectionItems = std::vector<SelectionItem>;

    // Empties items, then reports the type and the items in selection order.
    virtual void GetSelection(SelectionItemType& type, SelectionItems& items) = 0;
    // Makes the items the selection; an empty list empties it.
    virtual void SetSelection(SelectionItemType type, SelectionItems& items) = 0;

protected:
    // Makes a model selection hold exactly the items' field values, the last
    // first: the first goes in alone, each further one to the front. An
    // empty list empties it (no hints when it was empty).
    template <typename T>
    static void ApplyItems(MJEditor::MJAutoInterfaceSelection<T>& selection,
                           const SelectionItems& items, MJAutoInterface2<T> SelectionItem::*field)
    {
        if (items.empty())
        {
            selection.UnselectAll();
            return;
        }
        bool add = false;
        for (const SelectionItem& item : items)
        {
            selection.SetSelection((item.*field).Get(), add, true);
            add = true;
        }
    }
    // The items of a model selection, in its order, in the field.
    template <typename T>
    static void ReadItems(const MJEditor::MJAutoInterfaceSelection<T>& selection,
                          SelectionItems& items, MJAutoInterface2<T> SelectionItem::*field)
    {
        items.reserve(static_cast<size_t>(selection.GetTotalItems()));
        for (int i = 0; i < selection.GetTotalItems(); ++i)
        {
            SelectionItem item;
            item.*field = selection.GetItem(i);
            items.push_back(std::move(item));
        }
    }

    ZANSelectionSource() = default;
    ZANSelectionSource(const ZANSelectionSource&) = default;
    ZANSelectionSource& operator=(const ZANSelectionSource&) = default;
    ~ZANSelectionSource() = default;
};

// The base of the command handlers that act on a source's selection.
class ZANSelectionSourceCommandHandler
{
public:
    explicit ZANSelectionSourceCommandHandler(ZANSelectionSource* source = nullptr)
        : m_source(source)
    {
    }

    ZANSelectionSource* GetSelectionSource() const { return m_source; }
    void SetSelectionSource(ZANSelectionSource* source) { m_source = source; }

    // The source's answer; without a source none and an empty list.
    void GetSelection(ZANSelectionSource::SelectionItemType& type,
                      ZANSelectionSource::SelectionItems& items) const;
    // As GetSelection, with the project file of the first item: none for
    // an empty list and for effects, whose project the item does not tell.
    void GetSelectionAndFile(ZANSelectionSource::SelectionItemType& type,
                             ZANSelectionSource::SelectionItems& items, ZANFile*& file) const;
    // Hands the list (or the one item) to the source; nothing without one.
    void SetSelection(ZANSelectionSource::SelectionItemType type,
                      ZANSelectionSource::SelectionItems& items) const;
    void SetSelection(ZANSelectionSource::SelectionItemType type,
                      ZANSelectionSource::SelectionItem& item) const;

private:
    ZANSelectionSource* m_source; // not owned
};

// The scenes (type 2) or the object definitions (type 4) selected in one
// project file. Setting any other type works on the scene selection.
class ZANFileSelectionSource final : public ZANSelectionSource
{
public:
    ZANFileSelectionSource(ZANFile* file, SelectionItemType type) : m_file(file), m_type(type) {}
    ZANFileSelectionSource(const ZANFileSelectionSource&) = default;
    ZANFileSelectionSource& operator=(const ZANFileSelectionSource&) = default;
    ~ZANFileSelectionSource() = default;

    ZANFile* GetFile() const { return m_file; }
    void SetFile(ZANFile* file) { m_file = file; }
    SelectionItemType GetType() const { return m_type; }
    void SetType(SelectionItemType type) { m_type = type; }

    void GetSelection(SelectionItemType& type, SelectionItems& items) override;
    // The selection ends holding exactly the items, the last given first.
    void SetSelection(SelectionItemType type, SelectionItems& items) override;

private:
    ZANFile* m_file; // not owned; outlives the source
    SelectionItemType m_type;
};
