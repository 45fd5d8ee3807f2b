#pragma once
// The Edit commands Delete, Cut, Copy, Paste and Duplicate, the Clone command
// and the timeline's four Paste Custom commands, carried out on whatever the
// selection source reports. Owners make one for a single notification, offer
// it to ProcessEventMap and fall back to their other handlers on false.

#include "editor-basic/shell/ZANSelectionSource.h"
#include "editor-core/model/ZANOleDataSource.h"
#include "ui/MJUINotificationTarget.h"

namespace MJEditor
{
class MJCommand;
} // namespace MJEditor

class MJUIElement;
class MJUIEventNotification;
class ZANActionList;
class ZANFile;
class ZANTimeline;

class ZANClipboardCommandHandler : public ZANSelectionSourceCommandHandler
{
public:
    using MapEntry = MJUIEventMapEntry<ZANClipboardCommandHandler>;

    // Where pasted items go.
    struct PasteLocation
    {
        ZANFile* undoFile = nullptr;         // records the paste
        ZANFile* file = nullptr;             // receives scenes and definitions
        ZANTimeline* timeline = nullptr;     // receives instances
        ZANActionList* actionList = nullptr; // receives actions
        int index = -1;                      // -1: after the last item
    };

    explicit ZANClipboardCommandHandler(ZANSelectionSource* source = nullptr,
                                        unsigned int pasteMode = 0);
    ZANClipboardCommandHandler(const ZANClipboardCommandHandler&) = default;
    ZANClipboardCommandHandler& operator=(const ZANClipboardCommandHandler&) = default;
    virtual ~ZANClipboardCommandHandler();

    unsigned int GetPasteMode() const { return m_pasteMode; }
    void SetPasteMode(unsigned int pasteMode) { m_pasteMode = pasteMode; }
    // The location used when nothing is selected; owners fill it.
    PasteLocation& GetDefaultPasteLocation() { return m_defaultPasteLocation; }
    const PasteLocation& GetDefaultPasteLocation() const { return m_defaultPasteLocation; }

    // Runs the first entry of the event map that matches; true when one ran.
    bool ProcessEventMap(MJUIEventNotification* notification);

    static const MapEntry ms_event_map[];
    static const int ms_event_map_total;

private:
    unsigned int m_pasteMode;
    PasteLocation m_defaultPasteLocation;
};
