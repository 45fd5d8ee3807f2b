#pragma once
// The catalogue of one component's user-interface vocabulary: its commands,
// sub-menus, drop-downs, combo boxes and docking windows with their texts,
// and the bitmap strips its commands show. The manager holds every source;
// containers are filled with copies of the catalogue's elements, by id.

#include <memory>
#include <vector>

#include "MJUTIL/MJAutoPtr.h"
#include "MJUTIL/MJString.h"
#include "platform/draw/MJBitmap.h"
#include "platform/draw/MJDrawTypes.h"
#include "platform/draw/MJImageList.h"
#include "platform/os/MJOSGUID.h"
#include "platform/os/MJOSModule.h"

class MJUIElement;
class MJUIElementMenu;

class MJUIElementSource
{
public:
    // One record of a command table.
    struct CommandInfo
    {
        int id;
        int categoryStringId;
        int textStringId; // name, a line feed, description
        int bitmapIndex;  // -1 for none
    };

    // One strip in one image size: image i is the bitmap of index first + i.
    struct BitmapResource
    {
        MJDrawSize size;
        unsigned resourceId = 0;
        MJImageList images;
    };
    // The strips (one per size) of the bitmap indices from first upward.
    struct BitmapInfo
    {
        int firstIndex = 0;
        std::vector<std::unique_ptr<BitmapResource>> resources;
    };

    explicit MJUIElementSource(const MJOSGUID& guid);
    MJUIElementSource(const MJUIElementSource&) = delete;
    MJUIElementSource& operator=(const MJUIElementSource&) = delete;
    // Deletes the elements (last first), then the strips.
    virtual ~MJUIElementSource();

    virtual const MJOSGUID& GetGUID() const;
    virtual int GetTotalElements() const;
    // No bounds check.
    virtual MJUIElement* GetElement(int index) const;
    // The first element with the id, or null.
    virtual MJUIElement* GetElementById(int id) const;
    // A fresh copy of the element with the id; the holder is emptied when
    // there is none.
    virtual void CreateElement(int id, MJAutoPtr2<MJUIElement>& holder) const;
    // The number of image sizes of the strip that covers the index; 0 for
    // none.
    virtual int GetTotalBitmapSizes(int bitmapIndex) const;
    virtual MJDrawSize GetBitmapSize(int bitmapIndex, int i) const;
    // The command's picture in that size, its fixed button colours mapped to
    // the current system colours. False, the holder untouched, when no strip
    // covers the index in that size.
    virtual bool GetCommandBitmap(int bitmapIndex, const MJDrawSize& size,
                                  MJAutoPtr2<MJBitmap>& bitmap) const;
    // Replaces one command's picture (magenta transparent); the list keeps
    // its length.
    virtual void UpdateCommandBitmap(int bitmapIndex, const MJDrawSize& size,
                                     const MJBitmap& bitmap) const;

    // The module whose string table and bitmaps the protected operations
    // load from (the program's module unless a derived source sets its
    // library's own).
    MJOSModule& GetResourceModule() const { return *m_module; }

protected:
    void SetResourceModule(MJOSModule& module) { m_module = &module; }

    // Takes the element over; the caller has set its GUID and id.
    void AddElement(MJAutoPtr2<MJUIElement>& element);
    // A command (default enable false) per record, with this source's GUID.
    void AddCommands(const CommandInfo* commands, int count);
    // A menu element with its texts; the source keeps it.
    MJUIElementMenu* AddMenu(int id, unsigned stringId, bool defaultEnable);
    MJUIElementMenu* AddMenu(int id, unsigned stringId, bool defaultEnable, const int* itemIds,
                             int count);
    // Cuts a strip into images of size.cx (magenta transparent) for the
    // indices from firstIndex; a source may hold one strip in several sizes.
    void AddBitmap(unsigned resourceId, const MJDrawSize& size, int firstIndex);
    // Name and menu text: the text up to its first line feed; description:
    // the rest (the whole text without a line feed); tooltip: the name
    // without a trailing "...".
    void InitialiseStrings(MJUIElement* element, const MJString& text);
    void InitialiseStrings(MJUIElement* element, unsigned stringId);

    // The strip that covers a bitmap index: the greatest first index not
    // above it; null for none.
    const BitmapInfo* FindBitmapInfo(int bitmapIndex) const;

private:
    MJOSGUID m_guid;
    std::vector<MJUIElement*> m_elements; // owned
    std::vector<std::unique_ptr<BitmapInfo>> m_bitmaps;
    MJOSModule* m_module;
};
