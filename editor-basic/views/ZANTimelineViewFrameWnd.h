#pragma once
// ZANTimelineViewFrameWnd: the frame ruler across the top of the timeline
// view. A tick for every frame, a line and a time caption at every whole
// second, a red mark on frames with actions, a flag for every label, and the
// frame selection highlighted. Frames are selected here by click, Shift- or
// Ctrl-click, drag and right click; the wheel scrolls the frames. It reads
// the timeline and scroll state from its view and scrolls only through it.

#include <memory>
#include <string>
#include <vector>

#include "editor-basic/views/ZANTimelineTipTools.h"
#include "editor-basic/views/ZANTimelineViewChildWnd.h"
#include "platform/draw/MJFont.h"
#include "ui/MJUINotificationTarget.h"
#include "ui/MJUIStatusBar.h"

class MJToolTip;
class MJUIElement;
class MJUIElementMenu;

class ZANTimelineViewFrameWnd : public ZANTimelineViewChildWnd,
                                public MJUINotificationTarget,
                                public MJUIStatusBarOwner
{
public:
    using MapEntry = MJUIEventMapEntry<ZANTimelineViewFrameWnd>;

    static constexpr MJColour ms_action_colour = MJRGB(255, 0, 0);
    static constexpr const char* ms_status_text = "Timeline Frames - Click or drag to select a "
                                                  "frame. Drag with shift to select multiple "
                                                  "frames.";
    static constexpr const char* ms_delete_text = "Delete Frame(s)";

    // A label tool tip: its id (from 1), rectangle and the label's full text.
    using Tool = ZANTimelineTipTool;

    explicit ZANTimelineViewFrameWnd(ZANTimelineView* owner);
    ~ZANTimelineViewFrameWnd() override;

    void Refresh() override;
    void TimelineChanged() override;

    // The frame under the point; with limit, -1 outside the timeline's
    // frames (and always -1 without a timeline).
    int HitTestFrame(MJDrawPoint point, bool limit) const;

    // "%d:%02d [%d]" of frame f at the rate (a rate below 1 counts as 1).
    static std::string FormatCaption(int frame, int rate);
    // Seconds from one caption to the next, so that captions captionWidth
    // pixels wide keep apart at the rate and the frame width: 1, 2, 5, 10,
    // 15, 30, 60 ... seconds (multiples of a minute past that). Every second
    // keeps its line.
    static int CaptionStep(int captionWidth, int rate, int frameWidth);
    // The dark mark inside the red band of a frame with actions, for a band
    // from left to left + w - 1 wide and q high at top.
    static MJDrawRect ActionMarkRect(int left, int top, int w, int q);

    // The frame menu, filled as it is shown.
    void FillContextMenu(MJUIElementMenu& menu);
    const std::vector<Tool>& GetTools() const { return m_tools; }
    MJToolTip* GetToolTip() const { return m_toolTip.get(); }

    bool ProcessUINotification(MJUIEventNotification* notification) override;
    void UpdateStatusBar() override;
    bool PreTranslateMessage(MJMessage& msg) override;

    void OnFrameActionsUpdate(MJUIElement* element);
    void OnDeleteCommand(MJUIElement* element);
    void OnDeleteUpdate(MJUIElement* element);

    static const MapEntry ms_event_map[];
    static const int ms_event_map_total;

protected:
    void LeftMouseDown(MJDrawPoint point, unsigned flags) override;
    void LeftMouseDClick(MJDrawPoint point, unsigned flags) override;
    void UpdateLeftDrag(MJDrawPoint point, unsigned flags) override;
    void RightMouseDown(MJDrawPoint point, unsigned flags) override;
    void RightMouseClick(MJDrawPoint point, unsigned flags) override;
    void MouseMove(MJDrawPoint point, unsigned flags) override;
    bool MouseWheel(int delta, MJDrawPoint point, unsigned flags) override;
    void Draw(MJDC& dc) override;
    bool GetAutoScrollInfo(bool vertical, MJScrollInfo& info) override;
    void SetAutoScrollInfo(bool vertical, MJScrollInfo& info) override;

    int OnCreate(MJCreateParams& params) override;
    void OnSize(MJSizeKind kind, MJDrawSize size) override;
    void OnSetFocus(MJWindowHandle previous) override;

private:
    // Selects f with the anchor kept when Shift or Ctrl is held.
    void SelectFromMouse(MJDrawPoint point, unsigned flags);
    void DrawFrames(MJDC& dc);
    void DrawLabels(MJDC& dc);
    void DrawLabel(MJDC& dc, const std::string& text, MJDrawPoint p);
    void UpdateLabelTips();

    std::unique_ptr<MJFont> m_captionFont;
    std::unique_ptr<MJToolTip> m_toolTip;
    std::vector<Tool> m_tools;
};
