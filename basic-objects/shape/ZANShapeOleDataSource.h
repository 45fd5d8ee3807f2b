#pragma once
// What the shape editor's Copy puts on the clipboard: copies of the copied
// items, offered under the private format "ZANShapeFormat". The format's
// block is the source's token, never its address; ZANShapeDropData finds the
// source again only while it still holds the clipboard, so a block that
// another program offers, or one left over after the source was released,
// pastes nothing.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/MJDataSource.h"

class MJDataObject;
class ZANShapeItem;
class ZANShapeItemList;

namespace MJEditor
{
class MJCommand;
} // namespace MJEditor

class ZANShapeOleDataSource : public MJDataSource
{
public:
    ZANShapeOleDataSource();
    // The items go from the last to the first.
    ~ZANShapeOleDataSource() override;

    // One value per process.
    static unsigned GetClipboardFormat();

    // Keeps a copy of the item, after those added before.
    void AddItem(const ZANShapeItem& item);
    int GetTotalItems() const { return static_cast<int>(m_items.size()); }
    const ZANShapeItem* GetItem(int index) const { return m_items[index].get(); }
    // Announces the format; its block is made when a reader asks.
    void OfferShapeFormat();
    // The block: the token, four bytes, lowest first.
    bool OnRenderGlobalData(unsigned format, std::string& data) override;

    // Clears the target's object's item selection, then inserts a copy of
    // every kept item at index and on (the paste count times step right and
    // down of where it was copied from) and selects it. The kept items do not
    // change, so each paste of one copy lands one step further.
    void PasteItems(ZANShapeItemList& target, int index, MJEditor::MJCommand* command, int step);
    int GetPasteCount() const { return m_pasteCount; }

private:
    std::vector<std::unique_ptr<ZANShapeItem>> m_items;
    int m_pasteCount = 0;
};

// The reading side: the source whose token a clipboard block holds.
class ZANShapeDropData
{
public:
    enum Result : int
    {
        NoFormat = 0, // the data does not offer "ZANShapeFormat"
        Refused = 1,  // it does, but names none of our live sources
        Found = 2,
    };

    // Found only for the token of one of our sources that still holds the
    // clipboard; the block is never taken for an address.
    Result Attach(const MJDataObject& data);
    ZANShapeOleDataSource* GetDataSource() const { return m_source; }

private:
    ZANShapeOleDataSource* m_source = nullptr;
};
