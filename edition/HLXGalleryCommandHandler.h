#pragma once
// The galleries' New, Open, Close, Save and Save As with their own recent
// list ("Recent Galleries", eight names), file filter and Undo and Redo,
// working on the main frame's current gallery. The main frame keeps one and
// offers it every notification the movies' controllers did not take; the
// galleries pane makes one for the notifications it is offered.

#include "ui/MJUILoadSaveController.h"
#include "ui/MJUINotificationTarget.h"

class HLXMainFrame;
class ZANFile;

class HLXGalleryCommandHandler : public MJUILoadSaveController
{
public:
    using MapEntry = MJUIEventMapEntry<HLXGalleryCommandHandler>;

    static constexpr int ms_maximum_recent_galleries = 8;
    static const char* const ms_recent_registry_key;
    static const char* const ms_filter;

    // The frame is not owned; its settings key holds the recent list.
    explicit HLXGalleryCommandHandler(HLXMainFrame* frame);
    ~HLXGalleryCommandHandler() override;

    // The event map; a command it ran shows the Organiser's " Galleries "
    // tab. True when an entry took the notification.
    bool ProcessUINotification(MJUIEventNotification* notification);

    // The edition's recent gallery command (id 7) for the name, or the
    // "<There are no recent galleries>" line for an empty name.
    void GetRecentFileCommand(MJAutoPtr2<MJUIElementCommand>& command, const MJString& name,
                              int index) override;

    bool IsMDIApplication() override { return true; }
    bool IsThereActiveFile() override;
    const MJString& GetFilename(bool& isDefault) const override;
    void SetFilename(const MJString& name) override;
    bool IsFileDirty() override;
    bool DoLoadFile(const MJString& path, MJReport& report) override;
    bool DoSaveFile(const MJString& path, MJReport& report) override;
    void CloseFile() override;
    void ResetFileToNew() override {}
    void CreateNewFile(int number) override;
    MJString GetFileExtension() override { return "hlq"; }
    MJString GetLoadFileFilter() override { return ms_filter; }
    MJString GetSaveFileFilter() override { return ms_filter; }

protected:
    // Undo and Redo of the current gallery; a step that one action made in
    // several files is taken back (or done again) in all of them.
    void OnUndoCommand(MJUIElement* element);
    void OnUndoUpdate(MJUIElement* element);
    void OnRedoCommand(MJUIElement* element);
    void OnRedoUpdate(MJUIElement* element);

    static const MapEntry ms_event_map[];
    static const int ms_event_map_total;

private:
    ZANFile* GetGallery() const;

    HLXMainFrame* m_frame; // not owned
};
