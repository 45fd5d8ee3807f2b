#pragma once
// ZANTimelineViewPlacementWnd: the placement grid right of the instance
// names. One row per instance (the highest index on top), one column per
// frame: key frames, hide frames and the spans of the other effects with
// their key placements, names and length grips, and right of the last frame
// the timeline's end with its own grip.
//
// Drawing, hit testing, tool tips, cursors and status texts are in
// ZANTimelineViewPlacementWnd.cpp; the mouse (selecting, the rubber band and
// the four dragging edits, each one undoable command rebuilt at every move)
// in ZANTimelineViewPlacementWndInput.cpp; the Edit commands and the context
// menu in ZANTimelineViewPlacementWndCommands.cpp. With no timeline shown
// every handler does nothing.

#include <memory>
#include <string>
#include <vector>

#include "MJUTIL/MJAutoInterface2.h"
#include "editor-basic/views/ZANTimelineTipTools.h"
#include "editor-basic/views/ZANTimelineViewChildWnd.h"
#include "editor-core/vector/MJVESelectionItem.h"
#include "platform/gui/MJCursor.h"
#include "ui/MJUINotificationTarget.h"
#include "ui/MJUIStatusBar.h"

namespace MJEditor
{
class MJCommand;
} // namespace MJEditor
class MJToolTip;
class MJUIElement;
class MJUIElementMenu;
class ZANEffect;
class ZANTimeline;

class ZANTimelineViewPlacementWnd : public ZANTimelineViewChildWnd,
                                    public MJUIStatusBarOwner,
                                    public MJUINotificationTarget,
                                    public MJVESelectionItem
{
public:
    using MapEntry = MJUIEventMapEntry<ZANTimelineViewPlacementWnd>;

    enum HitKind : int
    {
        HitNone = 0,       // outside the rows or right of the timeline's end
        HitEmpty = 1,      // a cell no effect covers
        HitEffect = 2,     // the body of an effect, key frame or hide frame
        HitKeyFrame = 3,   // a key placement of an effect
        HitEffectEnd = 4,  // the length grip of a resizable effect
        HitTimelineEnd = 5 // the grip at the timeline's end
    };

    // What lies under a point.
    struct PlacementHit
    {
        int kind = HitNone;
        // The effect under the point (kinds 2, 3 and 4).
        MJAutoInterface2<ZANEffect> effect;
        // Kinds 2 and 3: the last placement of the effect at or before the frame.
        int placementIndex = -1;
        // MJVESelectionItem's state of the effect; 5 with no effect.
        int selectionState = 5;
        int frame = 0;
        int instanceIndex = 0;
    };

    // One step of painting, in client pixels. The colour is a timeline
    // colour of the options (ZANBasicOptions::TimelineColour) or
    // ms_button_face; lines are one-pixel fills.
    struct PaintOp
    {
        enum Kind : int
        {
            Fill = 0,
            KeyMark = 1,  // a key-placement mark in a cell
            HideMark = 2, // a hide-frame mark in a cell
            Label = 3,    // an effect's name from the rect's left to its right in a row
            FocusRect = 4 // the rubber band
        };
        int kind = Fill;
        MJDrawRect rect;
        int colour = 0;
        bool selected = false;
        std::string text;
    };
    static constexpr int ms_button_face = -1;

    // A tool tip naming an effect whose label does not fit.
    using Tool = ZANTimelineTipTool;

    // The width of the length grips.
    static constexpr int ms_grip_width = 3;

    explicit ZANTimelineViewPlacementWnd(ZANTimelineView* owner);
    ~ZANTimelineViewPlacementWnd() override;

    void Refresh() override;
    void TimelineChanged() override;

    // What lies under a client point; alt makes an effect's first placement
    // a key placement.
    PlacementHit HitTest(MJDrawPoint point, bool alt) const;
    // The painting of the whole client area as it would be done now.
    void BuildPaintOps(std::vector<PaintOp>& ops) const;
    // The text an effect's label shows, and its tool tip.
    static std::string EffectName(const ZANEffect& effect);
    // The status text for a hit.
    static std::string StatusText(const PlacementHit& hit);
    // The cursor over a hit; ctrl is the Control key's state.
    MJCursor CursorFor(const PlacementHit& hit, bool ctrl) const;
    // The tools as the last rebuild made them.
    const std::vector<Tool>& GetTools() const { return m_tools; }
    MJToolTip* GetToolTip() const { return m_toolTip.get(); }
    const PlacementHit& GetHoverHit() const { return m_hover; }
    const PlacementHit& GetPressHit() const { return m_press; }
    // The record painting and the status text read: the press record during
    // a left drag, else the hover record.
    const PlacementHit& GetRecordInUse() const;
    bool IsBandActive() const { return m_bandActive; }
    MJEditor::MJCommand* GetDragCommand() const { return m_dragCommand; }

    void UpdateStatusBar() override;

    // The Edit commands while the grid has the focus.
    bool ProcessUINotification(MJUIEventNotification* notification) override;
    void OnEditDeleteCommand(MJUIElement* element);
    void OnEditDeleteUpdate(MJUIElement* element);
    void OnEditCutCommand(MJUIElement* element);
    void OnEditCopyCommand(MJUIElement* element);
    void OnEditEffectsUpdate(MJUIElement* element);
    void OnEditPasteCommand(MJUIElement* element);
    void OnEditPasteUpdate(MJUIElement* element);
    void OnEditDuplicateCommand(MJUIElement* element);
    // The Delete entry's text for the current selection.
    std::string DeleteText() const;
    // Fills the context menu; ShowContextMenu shows it at a screen point.
    void FillContextMenu(MJUIElementMenu& menu);
    void ShowContextMenu(MJDrawPoint screen);

    // MJVESelectionItem: the item is a PlacementHit.
    void SelectItem(void* item, bool add) override;
    void UnselectItem(void* item) override;
    void UnselectAllItems() override;
    void EditItemInPlace(void* item) override;

    // Mouse messages reach the tool tip before the window handles them.
    bool PreTranslateMessage(MJMessage& msg) override;

protected:
    void LeftMouseDown(MJDrawPoint point, unsigned flags) override;
    void LeftMouseClick(MJDrawPoint point, unsigned flags) override;
    void LeftMouseDClick(MJDrawPoint point, unsigned flags) override;
    void BeginLeftDrag(MJDrawPoint point, unsigned flags) override;
    void UpdateLeftDrag(MJDrawPoint point, unsigned flags) override;
    void EndLeftDrag(MJDrawPoint point, unsigned flags) override;
    void CancelLeftDrag() override;
    void RightMouseDown(MJDrawPoint point, unsigned flags) override;
    void RightMouseClick(MJDrawPoint point, unsigned flags) override;
    void MouseMove(MJDrawPoint point, unsigned flags) override;
    bool GetAutoScrollInfo(bool vertical, MJScrollInfo& info) override;
    void SetAutoScrollInfo(bool vertical, MJScrollInfo& info) override;
    void Draw(MJDC& dc) override;
    int OnCreate(MJCreateParams& params) override;
    void OnSize(MJSizeKind kind, MJDrawSize size) override;
    void OnSetFocus(MJWindowHandle previous) override;
    std::intptr_t WindowProc(MJMessage& msg) override;

    // Opens the effect properties dialog; tests answer it.
    virtual void EditEffect(MJAutoInterface2<ZANEffect> effect);

private:
    using EffectGroup = std::vector<MJAutoInterface2<ZANEffect>>;

    int FrameX(int frame) const;
    int RowTop(int index) const;
    void PaintRow(std::vector<PaintOp>& ops, int index, int y) const;
    // Answers whether the effect's painting reached the right edge.
    bool PaintEffect(std::vector<PaintOp>& ops, const ZANEffect& effect, int y, int next,
                     bool selected) const;
    void RebuildTools();
    // The press-time frame and instance selection of a left or right press.
    void SelectFrameAndInstance(const PlacementHit& hit, unsigned flags);
    void BuildDragGroups();
    // The four edits, each applied to the model as it was when the drag began.
    void ApplyMoveEffects(int d, MJEditor::MJCommand* command);
    void ApplyResizeEffects(int d, bool scale, MJEditor::MJCommand* command);
    // False when the drop is refused.
    bool ApplyMoveKeyFrame(const PlacementHit& current, bool ctrl, MJEditor::MJCommand* command);
    void UpdateBand(const PlacementHit& current, unsigned flags);
    void CancelBand();

    static const MapEntry ms_event_map[];
    static const int ms_event_map_total;

    PlacementHit m_hover;
    PlacementHit m_press;
    MJEditor::MJCommand* m_dragCommand = nullptr; // owned by the undo list
    bool m_bandActive = false;
    int m_bandAnchorFrame = 0;
    int m_bandAnchorInstance = 0;
    // The band, inclusive: frames and instance indices.
    int m_bandFirstFrame = 0;
    int m_bandLastFrame = 0;
    int m_bandLowInstance = 0;
    int m_bandHighInstance = 0;
    std::vector<MJAutoInterface2<ZANEffect>> m_bandStartSelection;
    std::vector<EffectGroup> m_dragGroups;
    std::vector<Tool> m_tools;
    std::unique_ptr<MJToolTip> m_toolTip;
};
