#pragma once
// The Organiser's " Galleries " place: the open galleries in a list at the
// top (the current one selected) and, under a 5-pixel band, the thumbnail
// grid of the current gallery. Its context menu offers the clipboard
// commands and thumbnail sizes (over the grid) and the gallery commands;
// while it has the focus the gallery commands, the clipboard commands over
// the gallery's instances and the thumbnail sizes are its own.

#include <cstdint>
#include <memory>

#include "basic/MJEditObserver.h"
#include "edition/HLXGalleryThumbnailControl.h"
#include "platform/controls/MJListBox.h"
#include "platform/gui/MJTypedWnd.h"
#include "ui/MJUINotificationTarget.h"

class HLXMainFrame;
class MJUIElementMenu;
class ZANFile;

class HLXGalleriesView : public MJTypedWnd,
                         public MJUINotificationTarget,
                         public MJEditor::MJEditObserverMultiple<ZANFile>
{
public:
    using MapEntry = MJUIEventMapEntry<HLXGalleriesView>;

    static constexpr unsigned ms_list_id = 10;
    static constexpr unsigned ms_grid_id = 11;
    static constexpr int ms_list_height = 100;
    static constexpr int ms_band_height = 5;

    // A thumbnail size of the menu: its element id and cell size.
    struct ThumbnailSize
    {
        int id;
        int width;
        int height;
    };
    static const ThumbnailSize ms_thumbnail_sizes[5];

    explicit HLXGalleriesView(HLXMainFrame* frame);
    HLXGalleriesView(const HLXGalleriesView&) = delete;
    HLXGalleriesView& operator=(const HLXGalleriesView&) = delete;
    ~HLXGalleriesView() override;

    bool Create(MJWnd* parent, const MJDrawRect& rect);

    // The list and the grid anew from the main frame's galleries.
    void Refresh();

    MJListBox& GetGalleryList() { return m_list; }
    HLXGalleryThumbnailControl& GetGrid() { return m_grid; }
    // The menu the view shows at a screen point, as element items (a null
    // source is a separator), and where the keyboard's menu opens (screen).
    std::vector<std::pair<MJOSGUID, int>> GetContextMenuItems(const MJWnd* window) const;
    MJDrawPoint GetKeyboardMenuPoint(const MJWnd* window) const;
    // Fills the menu with those items; its commands and their updates come
    // to this view, whichever window holds the focus, so that they act on
    // the gallery shown and not on the movie.
    void BuildContextMenu(const MJWnd* window, MJUIElementMenu& menu);

    // MJEditUpdateTarget
    void Update(const MJEditor::MJUpdateHintList& hints) override;

    // MJUINotificationTarget
    bool ProcessUINotification(MJUIEventNotification* notification) override;

protected:
    int OnCreate(MJCreateParams& params) override;
    void OnSize(MJSizeKind kind, MJDrawSize size) override;
    void OnPaint() override;
    void OnSetFocus(MJWindowHandle previous) override;
    std::intptr_t OnCommand(unsigned id, unsigned code, MJWindowHandle control) override;
    std::intptr_t OnNotify(unsigned id, MJNotifyHeader& header) override;
    std::intptr_t WindowProc(MJMessage& msg) override;

    void OnThumbnailSizeCommand(MJUIElement* element);
    void OnThumbnailSizeUpdate(MJUIElement* element);

    static const MapEntry ms_event_map[];
    static const int ms_event_map_total;

private:
    void Layout();
    void TellParentActive();
    void ShowContextMenu(MJWnd* window, MJDrawPoint point);

    HLXMainFrame* m_frame; // not owned
    MJListBox m_list;
    HLXGalleryThumbnailControl m_grid;
    MJDrawRect m_band;
};
