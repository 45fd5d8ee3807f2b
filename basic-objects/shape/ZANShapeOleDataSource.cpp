/*
 * Carries shape items from Copy to Paste within one process. The source keeps its own copies of
 * the items and puts only a four-byte token on the clipboard, rendered when a reader asks for it.
 * ZANShapeDropData turns the token back into the source, and PasteItems then inserts fresh copies
 * into a target list. Since the clipboard holds no item data, pasting depends on the source still
 * being alive.
 */
#include "basic-objects/shape/ZANShapeOleDataSource.h"

#include "MJUTIL/MJAutoPtr.h"
#include "basic-objects/shape/ZANShapeItem.h"
#include "basic-objects/shape/ZANShapeObject.h"
#include "basic/MJCommand.h"
#include "platform/gui/MJClipboard.h"
#include "platform/gui/MJDataObject.h"

#include <algorithm>

namespace
{
// Must match the size of the 32-bit token; Attach refuses a block of another length.
constexpr std::size_t ms_block_size = 4;
} // namespace

ZANShapeOleDataSource::ZANShapeOleDataSource() = default;

ZANShapeOleDataSource::~ZANShapeOleDataSource()
{
    while (!m_items.empty())
        m_items.pop_back();
}

unsigned ZANShapeOleDataSource::GetClipboardFormat()
{
    static const unsigned format = MJClipboard::RegisterFormat("ZANShapeFormat");
    return format;
}

void ZANShapeOleDataSource::AddItem(const ZANShapeItem& item)
{
    MJAutoPtr2<ZANShapeItem> copy;
    item.CreateCopy(copy);
    if (!copy)
        return;
    // The copy outlives the shape it came from: it keeps no link to it.
    copy->SetShapeObject(nullptr);
    m_items.emplace_back(copy.Detach());
}

void ZANShapeOleDataSource::OfferShapeFormat()
{
    DelayRenderData(GetClipboardFormat());
}

bool ZANShapeOleDataSource::OnRenderGlobalData(unsigned format, std::string& data)
{
    if (format != GetClipboardFormat())
        return MJDataSource::OnRenderGlobalData(format, data);
    // The bytes are shifted out one by one, so a token of 0x01020304 gives 04 03 02 01 whatever
    // the machine's byte order.
    const std::uint32_t token = GetToken();
    data.resize(ms_block_size);
    for (std::size_t i = 0; i < ms_block_size; ++i)
        data[i] = static_cast<char>((token >> (8 * i)) & 0xFF);
    return true;
}

void ZANShapeOleDataSource::PasteItems(ZANShapeItemList& target, int index,
                                       MJEditor::MJCommand* command, int step)
{
    ZANShapeObject* object = target.GetShapeObjectPointer();
    MJEditor::MJSelection<ZANShapeItem*>* selection =
        object != nullptr ? &object->GetItemSelection() : nullptr;
    MJEditor::MJUpdateHintList* outer = nullptr;
    if (selection != nullptr)
    {
        // Within a command the selection's hints travel with it; without one
        // the selection announces them itself.
        outer = selection->GetOuterHintList();
        if (command != nullptr)
            selection->SetOuterHintList(&command->GetUpdateHintList());
        selection->DeselectAll();
    }
    // Counted before use, so even the first paste is moved: with a step of 10 the first lands at
    // 10 and the second at 20.
    ++m_pasteCount;
    const double offset = static_cast<double>(m_pasteCount) * step;
    // An index past the end appends, and a negative one inserts at the front.
    index = std::clamp(index, 0, target.GetTotalItems());
    for (const std::unique_ptr<ZANShapeItem>& item : m_items)
    {
        MJAutoPtr2<ZANShapeItem> copy;
        item->CreateCopy(copy);
        if (!copy)
            continue;
        ZANShapeItem* pasted = copy.Get();
        if (offset != 0.0)
        {
            // The copy is moved before it is in the target, without the command, which is handed
            // only the insertion.
            ZANTransformation t = pasted->GetTransformation();
            t.AppendTranslate(MJGeometry::MJPoint2D(offset, offset));
            pasted->SetTransformation(t, nullptr);
        }
        target.InsertItem(copy, index++, command);
        if (selection != nullptr)
            selection->Select(pasted, true);
    }
    if (selection != nullptr)
        selection->SetOuterHintList(outer);
}

ZANShapeDropData::Result ZANShapeDropData::Attach(const MJDataObject& data)
{
    // Cleared first, so that a failed call does not leave the source of an earlier one.
    m_source = nullptr;
    const unsigned format = ZANShapeOleDataSource::GetClipboardFormat();
    if (format == 0 || !data.IsDataAvailable(format))
        return NoFormat;
    std::string block;
    if (!data.GetData(format, block) || block.size() != ms_block_size)
        return Refused;
    std::uint32_t token = 0;
    // Without the cast to unsigned char, a byte from 0x80 up could be sign-extended and set all
    // the higher bits of the token.
    for (std::size_t i = 0; i < ms_block_size; ++i)
        token |= static_cast<std::uint32_t>(static_cast<unsigned char>(block[i])) << (8 * i);
    // Only a live source of ours that holds the clipboard counts: a number
    // from another program may happen to equal the token of some other
    // source of this one.
    auto* source = dynamic_cast<ZANShapeOleDataSource*>(MJDataSource::FromToken(token));
    if (source == nullptr || source != MJDataSource::GetClipboardOwner())
        return Refused;
    m_source = source;
    return Found;
}
