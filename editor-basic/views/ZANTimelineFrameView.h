#pragma once
// ZANTimelineFrameView: the page that edits one timeline: the stage at the
// top, a six-pixel divider, and the timeline view at the bottom. Both children
// follow the timeline's one frame selection. Commands go to the focused child
// first, then to the timeline's command handler, then to the page's own map,
// which forwards the grid, transform-handle and toolbar-zoom commands to the
// stage. The timeline pane's height is kept in the basic options.

#include <memory>

#include "MJUTIL/MJReferenceClass.h"
#include "controls/MJDividerControl.h"
#include "controls/MJSmoothResizer.h"
#include "editor-basic/shell/ZANBasicComponent.h"
#include "editor-core/host/ZANComponentManager.h"
#include "editor-core/vector/IZANViews.h"
#include "platform/gui/MJTypedWnd.h"

class MJUIElement;
class ZANComponentManager;
class ZANFrameView;
class ZANTimelineCommandHandler;
class ZANTimelineView;

class ZANTimelineFrameView
    : public MJTypedWnd,
      public IZANTimelineFrameView,
      public ZANBasicViewComponent<ZANTimelineFrameView,
                                   ZANComponentManager::ms_timeline_frame_view_GUID>,
      public MJReferenceClass2,
      public MJSmoothResizeWnd
{
public:
    using MapEntry = MJUIEventMapEntry<ZANTimelineFrameView>;

    // C47FA5B0-A00D-45F6-A38D-A6D93B735EB9, also the factory's class GUID.
    static const MJOSGUID ms_class_GUID;
    // "Basic Timeline Frame View", priority 100.
    static const char* const ms_component_name;

    // Child ids.
    static constexpr unsigned ms_timeline_view_id = 10;
    static constexpr unsigned ms_frame_view_id = 11;
    static constexpr unsigned ms_divider_id = 12;
    static constexpr int ms_divider_height = 6;
    // Neither pane gets less, while there is room for both.
    static constexpr int ms_minimum_pane = 30;

    ZANTimelineFrameView();
    ZANTimelineFrameView(const ZANTimelineFrameView&) = delete;
    ZANTimelineFrameView& operator=(const ZANTimelineFrameView&) = delete;
    ~ZANTimelineFrameView() override;

    static MJAutoInterface2<IMJUIComponent> Create();

    bool CreateComponentWindow(const MJDrawRect& rect, MJWnd* parent, unsigned id) override;

    // The children observe the file themselves.
    void Update(const MJEditor::MJUpdateHintList&) override {}

    // Selects frame 0 of the timeline and shows it in both children.
    void Attach(ZANTimeline* timeline) override;
    void Detach() override;
    ZANTimeline* GetTimeline() const override { return m_timeline; }
    void LockUpdate() override;
    void UnlockUpdate() override;

    bool ProcessUINotification(MJUIEventNotification* notification) override;

    // MJSmoothResizeWnd
    void SmoothResize(const MJDrawRect& client, MJSmoothResizer& resizer) override;
    void SmoothUpdate() override;

    // The panes of a client rectangle for a chosen timeline height: the stage,
    // the divider, the timeline, and the divider's drag limit.
    struct Panes
    {
        MJDrawRect stage;
        MJDrawRect divider;
        MJDrawRect timeline;
        MJDrawRect dragLimit;
    };
    static Panes ComputePanes(const MJDrawRect& client, int timelineHeight);

    MJAutoInterface2<ZANTimelineView> GetTimelineView() const;
    MJAutoInterface2<ZANFrameView> GetFrameView() const;
    MJDividerControl& GetDivider() { return m_divider; }
    int GetTimelineHeight() const { return m_timelineHeight; }
    int GetLockCount() const { return m_lockCount; }
    ZANTimelineCommandHandler& GetCommandHandler() { return *m_commandHandler; }

    // The transform mode of a transform-handle command's element id.
    static unsigned TransformModeOfCommand(int id);

    void OnFrameEnableGridCommand(MJUIElement* element);
    void OnFrameEnableGridUpdate(MJUIElement* element);
    void OnFrameTransformModeCommand(MJUIElement* element);
    void OnFrameTransformModeUpdate(MJUIElement* element);
    void OnWysiwygZoomChange(MJUIElement* element);
    void OnWysiwygZoomUpdate(MJUIElement* element);
    void OnWysiwygZoomCloseUp(MJUIElement* element);

    static const MapEntry ms_event_map[];
    static const int ms_event_map_total;

protected:
    int OnCreate(MJCreateParams& params) override;
    void OnDestroy() override;
    void OnSize(MJSizeKind kind, MJDrawSize size) override;
    void OnSetFocus(MJWindowHandle previous) override;
    std::intptr_t OnNotify(unsigned id, MJNotifyHeader& header) override;

private:
    void AttachChildren();
    void DetachChildren();
    void UpdateResize();
    void UpdateDividerDrag();

    ZANTimeline* m_timeline = nullptr; // not owned
    MJAutoInterface2<IMJUIComponent> m_timelineView;
    MJAutoInterface2<IMJUIComponent> m_frameView;
    ZANTimelineView* m_timelineViewPtr = nullptr; // the same objects, typed
    ZANFrameView* m_frameViewPtr = nullptr;
    MJDividerControl m_divider;
    // Commands on the attached timeline; it keeps the last one after a detach.
    std::unique_ptr<ZANTimelineCommandHandler> m_commandHandler;
    int m_timelineHeight = 100;
    int m_lockCount = 0;
    bool m_childrenLocked = false;
};
