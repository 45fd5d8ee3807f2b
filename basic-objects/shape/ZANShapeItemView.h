#pragma once
// The shape editor's canvas: one shape object's items over its grid and an
// origin mark, zoomed and scrolled over the square of twips from -20000 to
// 20000 each way. It is at once the window, the editing view its tools work
// in and the shape edit controller, so the controller's commands act on the
// shape it shows. Every mouse, key, focus and timer event goes to the
// current tool, between LockUpdate and UnlockUpdate; repaints asked for
// meanwhile are made once, when the last lock goes.
//
// At 100 % (zoom 10000) one pixel is 20 twips; the zoom runs from 1000 to
// 100000.

#include <memory>

#include "basic-objects/shape/ZANShapeEditController.h"
#include "basic/MJUpdateHint.h"
#include "controls/MJControlBase.h"
#include "editor-core/base/MJVEGridSettings.h"
#include "editor-core/vector/MJVEDrawBuffer.h"
#include "editor-core/vector/MJVEDrawInfo.h"
#include "editor-core/vector/MJVEToolRouting.h"
#include "editor-core/vector/MJVEView.h"
#include "platform/controls/MJScrollBar.h"

class MJUIElementMenu;

class ZANShapeItemView : public MJControlBase, public MJVEView, public ZANShapeEditController
{
public:
    static constexpr unsigned VerticalBarId = 11;
    static constexpr unsigned HorizontalBarId = 12;
    static constexpr int MinimumZoom = 1000;
    static constexpr int MaximumZoom = 100000;

    ZANShapeItemView();
    ZANShapeItemView(const ZANShapeItemView&) = delete;
    ZANShapeItemView& operator=(const ZANShapeItemView&) = delete;
    ~ZANShapeItemView() override;

    // A visible child named "ZANShapeItemView".
    bool Create(MJWnd* parent, const MJDrawRect& rect, unsigned id);

    // Shows the shape with a new selection tool; one shown before is
    // cleared first.
    void SetShapeObject(ZANShapeObject* shape);
    // The tool stays current, detached from the shape.
    void ClearShapeObject();
    // The document's hint lists: the tool hears them first; options reapply
    // the grid, object changes repaint.
    void Update(const MJEditor::MJUpdateHintList& hints);
    // The grid from the core options; afterwards (not initial) the view
    // keeps its own snap choice for both snapping and showing.
    void ApplyGridOptions(bool initial);

    // ZANShapeEditController
    MJVEView* GetShapeView() override { return this; }
    ZANShapeObject* GetShapeObject() override { return m_shape; }
    const MJGeometry::MJTransformation2D& GetShapeTransformation() override;
    bool ProcessUINotification(MJUIEventNotification* notification) override;
    void DoShapeContextMenu(const MJDrawPoint& screen) override;

    // MJVEView
    const MJVEDisplayInfo& GetDisplayInfo() const override { return m_drawInfo; }
    void ViewToScreen(MJDrawPoint* point) const override;
    void ScreenToView(MJDrawPoint* point) const override;
    void ViewRedrawRect(const MJDrawRect& rect) override;
    void DoContextMenu(const MJDrawPoint& screen) override;
    void DoDefaultCommand(const MJDrawPoint&) override {}
    MJVETool* GetViewTool() override { return GetShapeTool(); }
    const MJVETool* GetViewTool() const override { return GetShapeTool(); }
    void SetViewTool(MJAutoPtr2<MJVETool>& tool) override;
    void SetDefaultViewTool() override;
    void SetKeyboardFocus() override;
    void SetCaret(const MJTransformedRect&) override {}
    void ClearCaret() override {}
    MJDrawPoint SnapToGrid(const MJDrawPoint& point, bool grid) override;
    const MJVEGridSettings& GetGridSettings() const override { return m_grid; }
    // Also into the core options, which are saved.
    void SetGridSettings(const MJVEGridSettings& settings) override;
    int GetZoom() const override { return m_zoom; }
    // Clamped; the twips point under the middle of the view stays there.
    void SetZoom(int zoom) override;
    int StartTimer(int milliseconds) override;
    void StopTimer(int identifier) override;
    void LockUpdate() override;
    void UnlockUpdate() override;

    // For the tests and the edit control.
    const MJDrawRect& GetViewRect() const { return m_viewRect; }
    const MJDrawRect& GetExtent() const { return m_extent; }
    MJDrawPoint GetScroll() const { return MJDrawPoint(m_scrollX, m_scrollY); }
    MJDrawPoint GetCentre() const { return MJDrawPoint(m_centreX, m_centreY); }
    int GetLockCount() const { return m_lockCount; }
    int GetPaintCount() const { return m_paints; }
    MJScrollBar& GetScrollBar(bool vertical) { return vertical ? m_verticalBar : m_horizontalBar; }
    // The last painted picture of the view rectangle.
    const MJVEDrawBuffer* GetDrawBuffer() const { return m_buffer.get(); }
    // The grid pixels inside a buffer of the size, for an origin and a
    // spacing (pixels); f(x, y) is called for each.
    template <class F>
    static void ForEachGridPixel(int originX, int originY, int spacing, int width, int height, F f)
    {
        if (spacing <= 0)
            return;
        // The first line at or right of (below) the buffer's edge.
        const int firstX = ((originX % spacing) + spacing) % spacing;
        const int firstY = ((originY % spacing) + spacing) % spacing;
        for (int y = firstY; y < height; y += spacing)
            for (int x = firstX; x < width; x += spacing)
                f(x, y);
    }

    bool GetAutoScrollInfo(bool vertical, MJScrollInfo& info) override;
    void SetAutoScrollInfo(bool vertical, MJScrollInfo& info) override;

protected:
    int OnCreate(MJCreateParams& params) override;
    void OnSize(MJSizeKind kind, MJDrawSize size) override;
    void Draw(MJDC& dc) override;
    void OnSetFocus(MJWindowHandle previous) override;
    void OnKillFocus(MJWindowHandle next) override;
    void OnTimer(unsigned id) override;
    void OnHScroll(unsigned request, int position, MJWindowHandle scrollBar) override;
    void OnVScroll(unsigned request, int position, MJWindowHandle scrollBar) override;
    std::intptr_t WindowProc(MJMessage& msg) override;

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
    // the pointer (an item's highlight) goes with it.
    void MouseLeave() override;
    void OnKeyDown(unsigned key, std::uint32_t keyData) override;
    void OnKeyUp(unsigned key, std::uint32_t keyData) override;
    void OnChar(std::uint32_t character, std::uint32_t keyData) override;

private:
    using MapEntry = MJUIEventMapEntry<ZANShapeItemView>;
    static const MapEntry ms_event_map[];
    static const int ms_event_map_total;
    void OnGridCommand(MJUIElement* element);
    void OnGridUpdate(MJUIElement* element);
    void OnZoomChange(MJUIElement* element);
    void OnZoomUpdate(MJUIElement* element);
    void OnZoomCloseUp(MJUIElement* element);

    template <class Call> void RouteToTool(Call&& call, bool takeFocus = false);
    // After the shape changed under a pointer resting on it (an undo from
    // the keyboard moves an item away from it, or under it): a node tool
    // finds the node under the pointer again; a pointer gone from the area
    // is a leave.
    void UpdateToolPointer(const MJDrawRect& area);
    void RecalculateExtent();
    void RecalculateScrollBars();
    void UpdateDisplayInfo();
    void Scroll(bool vertical, unsigned request, int position);
    void RepaintNow();

    ZANShapeObject* m_shape = nullptr; // not owned
    MJVEDrawInfo m_drawInfo;
    MJVEGridSettings m_grid;
    std::unique_ptr<MJVEDrawBuffer> m_buffer;
    MJScrollBar m_verticalBar;
    MJScrollBar m_horizontalBar;
    MJDrawRect m_extent;
    MJDrawRect m_viewRect;
    MJDrawRect m_verticalRect;
    MJDrawRect m_horizontalRect;
    MJDrawRect m_cornerRect;
    int m_scrollX = 0;
    int m_scrollY = 0;
    int m_centreX = 0;
    int m_centreY = 0;
    int m_zoom = 10000;
    int m_lockCount = 0;
    bool m_dirty = false;
    int m_paints = 0;
    // Whether the pointer rests over the view, for its tool.
    MJVEToolPointer m_toolPointer;
};
