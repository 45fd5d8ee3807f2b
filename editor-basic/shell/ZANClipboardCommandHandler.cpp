#include "editor-basic/shell/ZANClipboardCommandHandler.h"

#include "ui/MJUIEventNotification.h"

const ZANClipboardCommandHandler::MapEntry ZANClipboardCommandHandler::ms_event_map[] = {
    {{}, 0, MJUIEventNotification::EventCommand, nullptr}};
const int ZANClipboardCommandHandler::ms_event_map_total = 0;

ZANClipboardCommandHandler::ZANClipboardCommandHandler(ZANSelectionSource* source,
                                                       unsigned int pasteMode)
    : ZANSelectionSourceCommandHandler(source), m_pasteMode(pasteMode)
{
}

ZANClipboardCommandHandler::~ZANClipboardCommandHandler() = default;

bool ZANClipboardCommandHandler::ProcessEventMap(MJUIEventNotification* notification)
{
    return MJUIProcessEventMap(*this, ms_event_map, ms_event_map_total, notification);
}
