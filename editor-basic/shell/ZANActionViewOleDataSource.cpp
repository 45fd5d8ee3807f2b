/*
 * Carries one palette entry through a drag and recovers it at the drop. The three setters funnel
 * into Set, which stores the entry and promises data under a private format; the bytes are made
 * only when a target asks for them, in OnRenderGlobalData. They name the source by its token, and
 * Attach turns the token back into a pointer. That works only inside DoDragDrop, which keeps
 * m_dragging true while the drag runs, so the source has to be set up before that call.
 */
#include "editor-basic/shell/ZANActionViewOleDataSource.h"

#include "editor-core/model/ZANObject.h"
#include "platform/gui/MJClipboard.h"
#include "platform/gui/MJDataObject.h"

namespace
{
constexpr std::size_t ms_block_size = 4;
} // namespace

ZANActionViewOleDataSource::ZANActionViewOleDataSource() = default;

ZANActionViewOleDataSource::~ZANActionViewOleDataSource() = default;

void ZANActionViewOleDataSource::Set(DragKind kind, MJAutoInterface2<ZANObject> object, int index)
{
    m_kind = kind;
    m_object = std::move(object);
    m_index = index;
    DelayRenderData(GetClipboardFormat());
}

void ZANActionViewOleDataSource::SetAction(int typeIndex)
{
    Set(DragActionType, MJAutoInterface2<ZANObject>(), typeIndex);
}

void ZANActionViewOleDataSource::SetInstanceEvent(MJAutoInterface2<ZANObject> object,
                                                  int eventIndex)
{
    Set(DragInstanceEvent, std::move(object), eventIndex);
}

void ZANActionViewOleDataSource::SetObjectEvent(MJAutoInterface2<ZANObject> object, int eventIndex)
{
    Set(DragObjectEvent, std::move(object), eventIndex);
}

unsigned ZANActionViewOleDataSource::DoDragDrop(unsigned allowedEffects)
{
    m_dragging = true;
    const unsigned effect = MJDataSource::DoDragDrop(allowedEffects);
    m_dragging = false;
    return effect;
}

unsigned ZANActionViewOleDataSource::GetClipboardFormat()
{
    static const unsigned format = MJClipboard::RegisterFormat("ZANActionViewFormat");
    return format;
}

bool ZANActionViewOleDataSource::OnRenderGlobalData(unsigned format, std::string& data)
{
    if (format != GetClipboardFormat())
        return MJDataSource::OnRenderGlobalData(format, data);
    const std::uint32_t token = GetToken();
    data.resize(ms_block_size);
    // Lowest byte first, whatever the machine's own byte order: token 0x01020304 is written as 04
    // 03 02 01, and Attach puts it together the same way.
    for (std::size_t i = 0; i < ms_block_size; ++i)
        data[i] = static_cast<char>((token >> (8 * i)) & 0xFF);
    return true;
}

bool ZANActionViewDropData::Attach(const MJDataObject* data)
{
    m_source = nullptr;
    const unsigned format = ZANActionViewOleDataSource::GetClipboardFormat();
    std::string block;
    // The size has to match exactly, since the loop below reads ms_block_size bytes without
    // checking again.
    if (data == nullptr || format == 0 || !data->IsDataAvailable(format) ||
        !data->GetData(format, block) || block.size() != ms_block_size)
        return false;
    std::uint32_t token = 0;
    // Going through unsigned char keeps a byte such as 0x80 from being sign-extended and setting
    // higher bits of the token.
    for (std::size_t i = 0; i < ms_block_size; ++i)
        token |= static_cast<std::uint32_t>(static_cast<unsigned char>(block[i])) << (8 * i);
    // The token is looked up among the live sources, and only one in its
    // drag counts: the block is never taken for an address.
    auto* source = dynamic_cast<ZANActionViewOleDataSource*>(MJDataSource::FromToken(token));
    if (source == nullptr || !source->IsDragging())
        return false;
    m_source = source;
    return true;
}
