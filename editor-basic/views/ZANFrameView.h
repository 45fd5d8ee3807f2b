#pragma once
// ZANFrameView: the stage. It shows one frame of one timeline (a scene's, or
// a definition's own) at a zoom from 10 % to 1000 %, with two scroll bars and
// a zoom field in the corner, and hands every mouse, key, focus and timer
// event to its current on-canvas tool.
//
// Units: a movie point p (twips) lies at client origin + p x scale / 10000,
// scale being zoom / 20, so 500 at 100 %. The canvas is the zoomed movie
// rectangle with its borders; the scroll position is the pixel of the canvas
// at the view's top-left corner, and the centre offset (twips) is where the
// view's centre lies from the canvas centre: a zoom change or a resize keeps
// that offset, limited by the new scroll range. Products are taken in 64 bits
// so that no zoom overflows them.
//
// Repaints asked for between LockUpdate and UnlockUpdate are made once, at
// the outermost unlock; every tool call runs inside such a lock, released
// also when the tool throws. Input to a view without a timeline is dropped.

#include <cstdint>

#include "MJUTIL/MJReferenceClass.h"
#include "basic/MJEditObserver.h"
#include "controls/MJControlBase.h"
#include "controls/MJSmoothResizer.h"
#include "controls/MJZoomComboBox.h"
#include "editor-basic/shell/ZANBasicComponent.h"
#include "editor-core/base/MJTransformedRect.h"
#include "editor-core/base/MJVEGridSettings.h"
#include "editor-core/host/ZANComponentManager.h"
#include "editor-core/model/ZANDrawInfo.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/vector/IZANViews.h"
#include "editor-core/vector/MJVEDrawBuffer.h"
#include "editor-core/vector/MJVETool.h"
#include "editor-core/vector/MJVEToolRouting.h"
#include "editor-core/vector/ZANObjectEditInPlaceTool.h"
#include "platform/controls/MJScrollBar.h"
#include "ui/MJUINotificationTarget.h"

class MJUIElement;
class MJUIElementMenu;
class ZANComponentManager;
class ZANTimeline;

class ZANFrameView
    : public MJControlBase,
      public IZANFrameView,
      public ZANBasicViewComponent<ZANFrameView, ZANComponentManager::ms_frame_view_GUID>,
      public MJEditor::MJEditObserverSingle<ZANFile>,
      public MJUINotificationTarget,
      public ZANObjectEditInPlaceController,
      public MJReferenceClass2,
      public MJSmoothResizeWnd
{
public:
    using MapEntry = MJUIEventMapEntry<ZANFrameView>;

    // 61BC5B3D-173C-4148-96FF-C731A64EB541, also the factory's class GUID.
    static const MJOSGUID ms_class_GUID;
    // "Basic Frame View", priority 100.
    static const char* const ms_component_name;
    // The margin in pixels round the movie rectangle and round everything
    // drawn outside it.
    static constexpr int ms_extra_border_width = 10;
    // Child ids.
    static constexpr unsigned ms_zoom_combo_id = 10;
    static constexpr unsigned ms_vert_scroll_bar_id = 11;
    static constexpr unsigned ms_horz_scroll_bar_id = 12;
    // The caret's blink timer.
    static constexpr unsigned ms_caret_timer_id = 5;
    // The zoom range, hundredths of a percent.
    static constexpr int ms_minimum_zoom = 1000;
    static constexpr int ms_maximum_zoom = 100000;

    ZANFrameView();
    ZANFrameView(const ZANFrameView&) = delete;
    ZANFrameView& operator=(const ZANFrameView&) = delete;
    ~ZANFrameView() override;

    static MJAutoInterface2<IMJUIComponent> Create();

    bool CreateComponentWindow(const MJDrawRect& rect, MJWnd* parent, unsigned id) override;

    // Whether the zoom field is made; set before the window is created.
    bool GetShowZoomControl() const { return m_showZoomControl; }
    void SetShowZoomControl(bool show) { m_showZoomControl = show; }

    // The file, the frame and instance selections and the resource manager
    // report here.
    void Update(const MJEditor::MJUpdateHintList& hints) override;

    // The timeline shown. Attaching another first detaches the one shown;
    // the view then has a fresh default tool. After a detach the tool is an
    // inert one until the next attach.
    void Attach(ZANTimeline* timeline);
    void Detach(ZANTimeline* timeline);
    ZANTimeline* GetTimeline() override { return m_timeline; }
    const ZANDrawInfo& GetDrawInfo() const override { return m_drawInfo; }
    unsigned GetTransformMode() const override { return m_transformMode; }
    // Saved in the core options at once; the tool rebuilds its handles.
    void SetTransformMode(unsigned mode);

    // MJVEView
    const MJVEDisplayInfo& GetDisplayInfo() const override { return m_drawInfo; }
    void ViewToScreen(MJDrawPoint* point) const override;
    void ScreenToView(MJDrawPoint* point) const override;
    // Repaints the whole view (folded into the outermost unlock).
    void ViewRedrawRect(const MJDrawRect& rect) override;
    void DoContextMenu(const MJDrawPoint& screen) override;
    void DoDefaultCommand(const MJDrawPoint& point) override;
    MJVETool* GetViewTool() override { return m_tool.Get(); }
    const MJVETool* GetViewTool() const override { return m_tool.Get(); }
    void SetViewTool(MJAutoPtr2<MJVETool>& tool) override;
    void SetDefaultViewTool() override;
    void SetKeyboardFocus() override;
    // The caret of a text tool: a black polygon drawn on the window and
    // blinking at the window layer's caret blink time. The same rectangle
    // again leaves the blink as it is.
    void SetCaret(const MJTransformedRect& caret) override;
    void ClearCaret() override;
    MJDrawPoint SnapToGrid(const MJDrawPoint& point, bool grid) override;
    const MJVEGridSettings& GetGridSettings() const override { return m_gridSettings; }
    // Saved in the core options at once.
    void SetGridSettings(const MJVEGridSettings& settings) override;
    int GetZoom() const override { return m_zoom; }
    // Limited to 1000 to 100000; the view's centre stays where it was.
    void SetZoom(int zoom) override;
    int StartTimer(int milliseconds) override;
    void StopTimer(int identifier) override;
    void LockUpdate() override;
    void UnlockUpdate() override;

    // MJUINotificationTarget: the tool first, when it is a target, then the
    // view's own commands.
    bool ProcessUINotification(MJUIEventNotification* notification) override;
    // Losing the active state ends editing in place.
    void OnTargetStateChange(NotificationTargetState state) override;

    // ZANObjectEditInPlaceController
    MJVEView* GetEditInPlaceView() override { return this; }
    MJWnd* GetEditInPlaceUIFrameWindow() override { return nullptr; }
    void EditInPlace(MJAutoPtr2<ZANObjectEditInPlaceTool>& tool) override;
    void EndEditInPlace() override;
    // The current tool when it edits in place, else null.
    ZANObjectEditInPlaceTool* GetEditInPlaceTool() const { return m_editInPlaceTool; }

    // MJSmoothResizeWnd
    void SmoothResize(const MJDrawRect& client, MJSmoothResizer& resizer) override;
    void SmoothUpdate() override {}

    // MJAutoScrollManager
    bool GetAutoScrollInfo(bool vertical, MJScrollInfo& info) override;
    void SetAutoScrollInfo(bool vertical, MJScrollInfo& info) override;
    MJDrawRect GetAutoScrollRect() override { return m_viewRect; }

    // The stage's context menu filled as it is shown at the point; its last
    // two items are the Background Colour drop-down and a separator before
    // it only on a timeline without a movie rectangle.
    void FillContextMenu(MJUIElementMenu& menu);

    // Layout and scrolling, for the owner and for checks.
    const MJDrawRect& GetViewRect() const { return m_viewRect; }
    // Left, top, right and bottom margins round the zoomed movie rectangle.
    const MJDrawRect& GetBorders() const { return m_borders; }
    MJDrawSize GetMovieSize() const { return m_movieSize; }
    // The canvas: the zoomed movie with its borders.
    MJDrawSize GetCanvasSize() const;
    MJDrawPoint GetScroll() const { return m_scroll; }
    MJDrawPoint GetCentreOffset() const { return m_centreOffset; }
    MJScrollBar& GetScrollBar(bool vertical)
    {
        return vertical ? m_vertScrollBar : m_horzScrollBar;
    }
    MJZoomComboBox& GetZoomCombo() { return m_zoomCombo; }
    bool IsCaretActive() const { return m_caretActive; }
    bool IsCaretShown() const { return m_caretShown; }
    // The picture of the view area as last painted.
    const MJVEDrawBuffer& GetDrawBuffer() const { return m_drawBuffer; }

    // The commands of the view, by the event map.
    void OnInstanceEditObjectCommand(MJUIElement* element);
    void OnInstanceEditObjectUpdate(MJUIElement* element);
    void OnInstanceEditObjectInPlaceCommand(MJUIElement* element);
    void OnInstanceEditObjectInPlaceUpdate(MJUIElement* element);
    void OnFrameEnableGridCommand(MJUIElement* element);
    void OnFrameEnableGridUpdate(MJUIElement* element);
    void OnWysiwygZoomChange(MJUIElement* element);
    void OnWysiwygZoomUpdate(MJUIElement* element);
    void OnWysiwygZoomCloseUp(MJUIElement* element);

    static const MapEntry ms_event_map[];
    static const int ms_event_map_total;

protected:
    int OnCreate(MJCreateParams& params) override;
    void OnDestroy() override;
    void OnSize(MJSizeKind kind, MJDrawSize size) override;
    void OnPaint() override;
    bool OnEraseBkgnd(MJDC& dc) override;
    void OnSetFocus(MJWindowHandle previous) override;
    void OnKillFocus(MJWindowHandle next) override;
    void OnTimer(unsigned id) override;
    void OnHScroll(unsigned request, int position, MJWindowHandle scrollBar) override;
    void OnVScroll(unsigned request, int position, MJWindowHandle scrollBar) override;
    std::intptr_t OnCommand(unsigned id, unsigned code, MJWindowHandle control) override;
    void OnKeyDown(unsigned key, std::uint32_t keyData) override;
    void OnKeyUp(unsigned key, std::uint32_t keyData) override;
    void OnChar(std::uint32_t character, std::uint32_t keyData) override;
    std::intptr_t WindowProc(MJMessage& msg) override;

    // The control base's hooks, each handed to the tool.
    void LeftMouseDown(MJDrawPoint point, unsigned flags) override;
    void LeftMouseClick(MJDrawPoint point, unsigned flags) override;
    void LeftMouseDClick(MJDrawPoint point, unsigned flags) override;
    void BeginLeftDrag(MJDrawPoint point, unsigned flags) override;
    void UpdateLeftDrag(MJDrawPoint point, unsigned flags) override;
    void EndLeftDrag(MJDrawPoint point, unsigned flags) override;
    void CancelLeftDrag() override;
    void MiddleMouseDown(MJDrawPoint point, unsigned flags) override;
    void MiddleMouseClick(MJDrawPoint point, unsigned flags) override;
    void MiddleMouseDClick(MJDrawPoint point, unsigned flags) override;
    void BeginMiddleDrag(MJDrawPoint point, unsigned flags) override;
    void UpdateMiddleDrag(MJDrawPoint point, unsigned flags) override;
    void EndMiddleDrag(MJDrawPoint point, unsigned flags) override;
    void CancelMiddleDrag() override;
    void RightMouseDown(MJDrawPoint point, unsigned flags) override;
    void RightMouseClick(MJDrawPoint point, unsigned flags) override;
    void RightMouseDClick(MJDrawPoint point, unsigned flags) override;
    void BeginRightDrag(MJDrawPoint point, unsigned flags) override;
    void UpdateRightDrag(MJDrawPoint point, unsigned flags) override;
    void EndRightDrag(MJDrawPoint point, unsigned flags) override;
    void CancelRightDrag() override;
    void MouseMove(MJDrawPoint point, unsigned flags) override;
    // The tool hears that the pointer has left, so that what it showed for
    // the pointer (an instance's highlight) goes with it.
    void MouseLeave() override;

private:
    // Calls the tool between a lock and its unlock, holding a reference to
    // the view for the call; the unlock runs also when the tool throws.
    // Nothing happens while no timeline is shown.
    template <class Call> void RouteToTool(Call&& call, bool takeFocus = false);

    void UpdateResize();
    void UpdateBorders();
    // The timeline's bounding rectangle grown to hold every instance at
    // every placement, in pixels at 100%, so that none is out of reach.
    MJDrawRect GetStageBoundingRect();
    // After a change of the instances: the borders follow them, and the
    // movie point under the view's centre stays there.
    void UpdateInstanceBounds();
    void UpdateScrollbars();
    void UpdateScrollInfo();
    void UpdateFromOptions(bool all);
    // After the stage changed under a pointer resting on it (an undo from
    // the keyboard moves an instance away from it, or under it): a node
    // tool finds the node under the pointer again; a pointer gone from the
    // area is a leave.
    void UpdateToolPointer(const MJDrawRect& area);
    void DoUpdate();
    void Scroll(bool vertical, unsigned request, int position);
    // Paints the view area into the draw buffer.
    void DrawBackground(MJDC& dc);
    void DrawObjects(MJDC& dc);
    void DrawGrid();
    void DrawOriginCross(MJDC& dc);
    void DrawCaret();
    void UndrawCaret();
    // The one selected instance, or null.
    MJAutoInterface2<ZANObjectInstance> GetSingleSelectedInstance();
    void EditDefinition();
    void StartEditInPlace();
    void SaveCoreOptions();

    ZANTimeline* m_timeline = nullptr; // not owned
    bool m_showZoomControl = true;
    MJDrawRect m_viewRect;
    MJDrawRect m_vertBarRect;
    MJDrawRect m_horzBarRect;
    MJDrawRect m_cornerRect;
    MJDrawRect m_zoomRect;
    MJDrawPoint m_scroll;
    MJDrawPoint m_centreOffset;
    int m_zoom = 10000;
    MJDrawSize m_movieSize;
    MJDrawRect m_borders;
    MJScrollBar m_vertScrollBar;
    MJScrollBar m_horzScrollBar;
    MJZoomComboBox m_zoomCombo;
    MJAutoPtr2<MJVETool> m_tool;
    ZANObjectEditInPlaceTool* m_editInPlaceTool = nullptr; // the tool, when it edits in place
    ZANDrawInfo m_drawInfo;
    MJVEDrawBuffer m_drawBuffer;
    MJTransformedRect m_caretRect;
    bool m_caretActive = false;
    bool m_caretShown = true;
    MJVEGridSettings m_gridSettings;
    unsigned m_transformMode = 0;
    int m_lockCount = 0;
    bool m_updatePending = false;
    // Whether the pointer rests over the view, for its tool.
    MJVEToolPointer m_toolPointer;
};
