#pragma once
// ZANTimelineView: one timeline of the open project. A frame ruler across the
// top, one row per instance with the names on the left and the placement
// grid on the right, the sound-track row under the ruler while the timeline
// has a sound track, two scroll bars, two menu buttons, a toolbar of the
// timeline commands and a divider between the names and the frames. The view owns the scroll state
// its children draw and hit-test from: the frame width, the first frame shown, the row height and
// the first row shown; the children change it only through the view.

#include <memory>

#include "MJUTIL/MJReferenceClass.h"
#include "basic/MJEditObserver.h"
#include "controls/MJControlBase.h"
#include "editor-core/vector/IZANViews.h"
#include "platform/controls/MJScrollBar.h"
#include "ui/MJUINotificationTarget.h"

class MJDividerControl;
class MJUIElement;
class MJUIToolBar;
class ZANComponentManager;
class ZANFile;
class ZANTimeline;
class ZANTimelineMenuButton;
class ZANTimelineViewFrameWnd;
class ZANTimelineViewInstanceWnd;
class ZANTimelineViewPlacementWnd;
class ZANTimelineViewSoundTrackWnd;

class ZANTimelineView : public MJControlBase,
                        public IZANTimelineView,
                        public MJReferenceClass2,
                        public MJEditor::MJEditObserverSingle<ZANFile>,
                        public MJUINotificationTarget
{
public:
    // CC0E579C-E34F-4D17-8333-D058B2F12B4D, also the factory's class GUID.
    static const MJOSGUID ms_class_GUID;
    // "Basic Timeline View", priority 100.
    static const char* const ms_component_name;
    static constexpr int ms_priority = 100;

    // Child window ids.
    enum ChildId : unsigned
    {
        InstanceRowsId = 10,
        FrameRulerId = 11,
        PlacementGridId = 12,
        DividerId = 13,
        RowScrollBarId = 14,
        FrameScrollBarId = 15,
        SoundTrackId = 16,
        SizeButtonId = 17,
        SoundButtonId = 18,
        ToolbarId = 99
    };

    // The layout's rectangles, in the order of m_layout.
    enum LayoutRect : int
    {
        CornerAboveNames = 0,
        InstanceNames,
        CornerBelowNames,
        Divider,
        Ruler,
        Grid,
        RowScrollBar,
        FrameScrollBar,
        SizeBox,
        SoundRow,
        SoundLabel,
        SizeButton,
        SoundButton,
        TotalLayoutRects
    };

    static constexpr int ms_row_height = 20;
    static constexpr int ms_min_names_width = 100;
    // The frame bar scrolls this many frames past the end.
    static constexpr int ms_frames_past_end = 3;
    static constexpr MJColour ms_no_timeline_colour = MJRGB(255, 128, 128);

    ZANTimelineView();
    ~ZANTimelineView() override;

    // The height that shows that many instance rows below the toolbar, the
    // ruler and a sound row, above the frame scroll bar.
    static int GetHeightForRows(int rows);

    static void RegisterObjectType(MJAutoInterface2<ZANComponentManager> manager);
    static MJAutoInterface2<IMJUIComponent> Create();

    // IMJUIComponent / IMJUIWindowedComponent
    const MJOSGUID& GetComponentGUID() const override { return ms_class_GUID; }
    MJAutoInterface2<IMJUIComponentData> CreateData(int) override { return {}; }
    bool CreateComponentWindow(const MJDrawRect& rect, MJWnd* parent, unsigned id) override;
    MJWnd* GetWindow() override { return this; }

    // The observed project's and the timeline's selections' hints.
    void Update(const MJEditor::MJUpdateHintList& hints) override;

    // Shows the timeline (required); Detach shows none.
    void Attach(ZANTimeline* timeline);
    void Detach(ZANTimeline* timeline);
    ZANTimeline* GetTimeline() const { return m_timeline; }
    void LockUpdate();
    void UnlockUpdate();

    // Offers the notification to the focus child first, then the event map.
    bool ProcessUINotification(MJUIEventNotification* notification) override;

    // The scroll state the children read.
    int GetFrameWidth() const { return m_frameWidth; }
    int GetFirstVisibleFrame() const { return m_firstFrame; }
    bool GetFrameScrollInfo(MJScrollInfo& info) const;
    void SetFirstVisibleFrame(int position);
    int GetRowHeight() const { return ms_row_height; }
    int GetFirstVisibleRow() const { return m_firstRow; }
    bool GetRowScrollInfo(MJScrollInfo& info) const;
    void SetFirstVisibleRow(int position);
    // The rows move by one a notch, towards the top when the wheel turns
    // away from the user, within the row scroll bar's range.
    void ScrollRowsByWheel(int delta);
    void EnsureFrameVisible(int frame);
    void EnsureInstanceVisible(int index);
    void SetFocusChild(MJUINotificationTarget* child);

    void RecalcLayout();
    void UpdateScrollBars();

    // Layout and children, for the children and for tests.
    int GetNamesWidth() const { return m_namesWidth; }
    const MJDrawRect& GetLayoutRect(int which) const { return m_layout[which]; }
    ZANTimelineViewInstanceWnd* GetInstanceRows() const { return m_instanceRows.get(); }
    ZANTimelineViewSoundTrackWnd* GetSoundTrackRow() const { return m_soundTrack.get(); }
    ZANTimelineViewPlacementWnd* GetPlacementGrid() const { return m_placementGrid.get(); }
    MJDividerControl* GetDivider() const { return m_divider.get(); }
    MJScrollBar& GetFrameScrollBar() { return m_frameBar; }
    MJScrollBar& GetRowScrollBar() { return m_rowBar; }
    ZANTimelineMenuButton* GetSizeButton() const { return m_sizeButton.get(); }
    ZANTimelineMenuButton* GetSoundButton() const { return m_soundButton.get(); }
    MJUIToolBar* GetToolbar() const { return m_toolbar.get(); }

    // The size commands (Tiny, Small, Normal, Large).
    void OnSizeCommand(MJUIElement* element);
    void OnSizeUpdate(MJUIElement* element);
    // The frame width of a size command's element id; 0 for any other id.
    static int FrameWidthOfSizeCommand(int id);

    // The layout of a client rectangle: the names width (clamped to 100 ..
    // half the width, stored back) and whether the sound row shows.
    static void ComputeLayout(const MJDrawRect& client, int& namesWidth, bool hasToolbar,
                              bool soundRow, MJDrawRect (&rects)[TotalLayoutRects],
                              MJDrawRect* toolbar);

protected:
    int OnCreate(MJCreateParams& params) override;
    void OnDestroy() override;
    void OnSize(MJSizeKind kind, MJDrawSize size) override;
    void OnHScroll(unsigned request, int position, MJWindowHandle scrollBar) override;
    void OnVScroll(unsigned request, int position, MJWindowHandle scrollBar) override;
    std::intptr_t OnNotify(unsigned id, MJNotifyHeader& header) override;
    // The wheel that a child passes on (the placement grid, the sound-track
    // row) scrolls the rows, as over the instance names.
    bool MouseWheel(int delta, MJDrawPoint point, unsigned flags) override;
    void Draw(MJDC& dc) override;
    // Makes and fills the toolbar above the rows; a derived view may put
    // another one there.
    virtual void CreateToolbar();

private:
    using MapEntry = MJUIEventMapEntry<ZANTimelineView>;
    static const MapEntry ms_event_map[];
    static const int ms_event_map_total;

    void OnDividerMoved();
    // A scroll request on one bar; answers the new position.
    void Scroll(MJScrollBar& bar, unsigned request, int position, bool frames);
    // Sets a bar's range and page and clamps its position into them.
    static void SetBar(MJScrollBar& bar, int maximum, int page, int& first);
    void RefreshFrameChildren();
    void RefreshRowChildren();
    bool HasSoundRow() const;

    ZANTimeline* m_timeline = nullptr; // not owned
    std::unique_ptr<ZANTimelineViewInstanceWnd> m_instanceRows;
    std::unique_ptr<ZANTimelineViewFrameWnd> m_frameRuler;
    std::unique_ptr<ZANTimelineViewPlacementWnd> m_placementGrid;
    std::unique_ptr<ZANTimelineViewSoundTrackWnd> m_soundTrack;
    MJUINotificationTarget* m_focusChild = nullptr; // not owned
    std::unique_ptr<MJDividerControl> m_divider;
    MJScrollBar m_rowBar;
    MJScrollBar m_frameBar;
    std::unique_ptr<ZANTimelineMenuButton> m_sizeButton;
    std::unique_ptr<ZANTimelineMenuButton> m_soundButton;
    std::unique_ptr<MJUIToolBar> m_toolbar;
    int m_namesWidth = 150;
    MJDrawRect m_layout[TotalLayoutRects];
    MJDrawRect m_toolbarRect;
    int m_frameWidth = 10;
    int m_firstFrame = 0;
    int m_firstRow = 0;
    int m_lockCount = 0;
    bool m_dirty = false;
};
