#pragma once
// Fills toolbars, menus and accelerator tables from static tables of
// (source GUID, element id) items.

#include "MJUTIL/MJAutoPtr.h"
#include "platform/draw/MJImageList.h"
#include "platform/os/MJOSGUID.h"

class MJUIAcceleratorTable;
class MJUIElement;
class MJUIElementMenu;
class MJUIToolBar;

class MJUIInitialiser
{
public:
    // An item whose GUID is all zeros is a separator.
    struct ElementItem
    {
        MJOSGUID source;
        int id;
    };
    struct AcceleratorMapping
    {
        ElementItem item;
        unsigned key;       // virtual-key code
        unsigned modifiers; // Shift 1, Ctrl 2, Alt 4
    };

    // The catalogue element of the item, or null.
    static MJUIElement* GetElement(const ElementItem& item);
    // The source's copy; the holder is left as it was when the manager has
    // no such source.
    static void CreateElement(const ElementItem& item, MJAutoPtr2<MJUIElement>& holder);
    // Position -1: after the last item. Separators insert separators; items
    // of unregistered sources are skipped without taking a position.
    static void AddElements(MJUIToolBar* toolBar, int position, const ElementItem* items,
                            int count);
    static void AddElements(MJUIElementMenu* menu, int position, const ElementItem* items,
                            int count);
    // Only commands are mapped; other elements are deleted and skipped.
    static void AddAcceleratorMappings(MJUIAcceleratorTable* table,
                                       const AcceleratorMapping* mappings, int count);
    // Lets a strip override the items' command pictures: image i belongs to
    // item i (separators and unknown items use up their image).
    static void UpdateCommandBitmaps(const MJImageList& images, const ElementItem* items,
                                     int count);
};
