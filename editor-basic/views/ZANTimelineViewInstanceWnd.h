#pragma once
// ZANTimelineViewInstanceWnd: one row per instance of the timeline the view
// shows, left of the placement grid: the type icon, the name, the lock and
// the draw mode, and at the right edge brackets showing which instances are
// masks and which instances each mask covers. Row 0 shows the instance with
// the highest index (the top of the stacking order).
//
// Input (ZANTimelineViewInstanceWndInput.cpp): clicks and the arrow keys
// select instances; dragging rows reorders them ("Move Object") or, with
// Ctrl, copies them ("Copy Object"); a click on the name of the only
// selected instance renames it in place ("Rename"); the icons set the draw
// mode, toggle the lock and open the definition. With no timeline shown
// every handler does nothing.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "MJUTIL/MJAutoInterface2.h"
#include "editor-basic/views/ZANTimelineViewChildWnd.h"
#include "editor-core/model/ZANTimeline.h"
#include "editor-core/vector/MJVESelectionItem.h"
#include "platform/draw/MJImageList.h"
#include "platform/gui/MJCursor.h"
#include "ui/MJUINotificationTarget.h"
#include "ui/MJUIStatusBar.h"

class MJInPlaceEditBox;
class MJToolTip;
class MJUIElement;
class MJUIElementMenu;
class ZANObjectInfo;
class ZANObjectInstance;

class ZANTimelineViewInstanceWnd : public ZANTimelineViewChildWnd,
                                   public MJUIStatusBarOwner,
                                   public MJUINotificationTarget,
                                   public MJVESelectionItem
{
public:
    using MapEntry = MJUIEventMapEntry<ZANTimelineViewInstanceWnd>;
    // The in-place edit box's control id.
    static constexpr unsigned ms_rename_box_id = 10;
    // Drag modes: rows, a mask's end, an icon.
    enum DragMode : int
    {
        DragRows = 0,
        DragMaskEnd = 1,
        DragIcon = 2
    };

    // Column mask bits.
    static constexpr unsigned TypeIconColumn = 1;
    static constexpr unsigned LockColumn = 4;
    static constexpr unsigned DrawModeColumn = 8;
    static constexpr unsigned MaskColumns = 16;
    static constexpr int ms_icon_width = 16;
    static constexpr int ms_mask_column_width = 10;
    static constexpr MJColour ms_mask_green = MJRGB(0, 128, 0);
    static constexpr MJColour ms_mask_blue = MJRGB(0, 0, 200);
    // The strings of the draw-mode and lock icons' tips.
    static constexpr unsigned ms_draw_mode_tip = 334;
    static constexpr unsigned ms_lock_tip = 335;
    static constexpr const char* ms_status_text =
        "Timeline Objects - Click objects to select. Drag to reorder.";

    // What lies under a point.
    struct InstanceRowHit
    {
        enum Kind : int
        {
            Nothing = 0,
            Name = 1,
            Mask = 2,
            DrawMode = 3,
            Lock = 4,
            TypeIcon = 6
        };
        int kind = Nothing;
        MJAutoInterface2<ZANObjectInstance> instance;
        // 0 not selected, 1 the only selected, 2 first of several, 3 selected
        // but not first, 5 nothing under the point.
        int state = 5;
        int index = 0;
        bool operator==(const InstanceRowHit& other) const
        {
            return kind == other.kind && instance.Get() == other.instance.Get() &&
                   state == other.state && index == other.index;
        }
    };

    // One mask's group: the mask's index, the last index it covers, its
    // column (0 at the right edge) and the end zone in client coordinates.
    struct MaskBracket
    {
        int first = 0;
        int last = 0;
        int column = 0;
        MJDrawRect endZone;
    };

    // A tool tip: its id (from 1), rectangle and text; the type icon's tip
    // carries the instance index and gets its text on request.
    struct Tool
    {
        int id = 0;
        MJDrawRect rect;
        std::string text;
        int index = -1;
    };

    explicit ZANTimelineViewInstanceWnd(ZANTimelineView* owner);
    ~ZANTimelineViewInstanceWnd() override;

    // Fills the icon list, then makes the window.
    bool Create(const MJDrawRect& rect, unsigned id);
    void Refresh() override;
    void TimelineChanged() override;

    // Geometry, from the view's row height and first row and the client area.
    MJDrawRect GetRowRect(int index) const;
    int HitTestRowIndex(int y) const;
    int DropRowIndex(int y) const;
    InstanceRowHit HitTest(MJDrawPoint point) const;

    // The mask groups of the timeline in a client area of right edge right;
    // answers the column count.
    static int LayoutMaskBrackets(const ZANTimeline& timeline, int right, int rowHeight,
                                  int firstRow, int top, std::vector<MaskBracket>& brackets);
    const std::vector<MaskBracket>& GetMaskBrackets() const { return m_brackets; }
    int GetMaskColumnCount() const { return m_maskColumns; }

    // The tools of the visible rows, as the last rebuild made them.
    const std::vector<Tool>& GetTools() const { return m_tools; }
    // The text a type icon's tool asks for: "Definition: " and the
    // definition's name, cut to 79 characters.
    std::string GetTypeIconTipText(int index) const;
    MJToolTip* GetToolTip() const { return m_toolTip.get(); }
    // The padlocks (0 locked, 1 open) and the draw modes (mode + 4).
    const MJImageList& GetIconImages() const { return m_icons; }
    // One picture per registered object type, in registration order.
    const MJImageList& GetTypeImages() const { return m_typeImages; }
    // The type picture of an instance's definition; 0 for a type registered
    // after the window was made.
    int GetTypeImage(const ZANObjectInstance& instance);

    // The cursors of a row drag inside the window: moving, and copying
    // with Ctrl.
    const MJCursor& GetMoveCursor() const { return m_moveCursor; }
    const MJCursor& GetCopyCursor() const { return m_copyCursor; }

    void SetDropIndex(int index) { m_dropIndex = index; }
    int GetDropIndex() const { return m_dropIndex; }

    void UpdateStatusBar() override;

    // The selected instances go together just below row D ("Move Object"),
    // or copies of them go there ("Copy Object"); nothing when nothing
    // would move.
    void MoveSelectedInstances(int drop);
    void CopySelectedInstances(int drop);
    // Lays the edit box over the name of the instance at the index.
    void StartRename(int index);
    MJInPlaceEditBox* GetRenameBox() const { return m_renameBox.get(); }
    ZANObjectInstance* GetRenameTarget() const { return m_renameTarget.Get(); }
    // The icons of a row: the lock of that row alone unless it is selected;
    // the draw-mode menu; the definition shown for editing.
    void ToggleLock(int index);
    void ShowDrawModeMenu(int index);
    void EditDefinition(int index);
    // Fills the context menu from the element sources that are registered.
    void FillContextMenu(MJUIElementMenu& menu);

    // Commands seen first while the rows have the focus.
    bool ProcessUINotification(MJUIEventNotification* notification) override;
    void OnRenameCommand(MJUIElement* element);
    void OnRenameUpdate(MJUIElement* element);
    void OnEditCommand(MJUIElement* element);
    void OnEditUpdate(MJUIElement* element);
    void OnDrawModeCommand(MJUIElement* element);
    void OnDrawModeUpdate(MJUIElement* element);

    // MJVESelectionItem: the item is an InstanceRowHit.
    void SelectItem(void* item, bool add) override;
    void UnselectItem(void* item) override;
    void UnselectAllItems() override;
    void EditItemInPlace(void* item) override;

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
    bool MouseWheel(int delta, MJDrawPoint point, unsigned flags) override;
    void MouseLeave() override;
    void OnKeyDown(unsigned key, std::uint32_t keyData) override;
    void OnSetFocus(MJWindowHandle previous) override;
    std::intptr_t WindowProc(MJMessage& msg) override;
    bool GetAutoScrollInfo(bool vertical, MJScrollInfo& info) override;
    void SetAutoScrollInfo(bool vertical, MJScrollInfo& info) override;
    void MouseMove(MJDrawPoint point, unsigned flags) override;
    void Draw(MJDC& dc) override;
    int OnCreate(MJCreateParams& params) override;
    void OnSize(MJSizeKind kind, MJDrawSize size) override;
    std::intptr_t OnNotify(unsigned id, MJNotifyHeader& header) override;

public:
    // Mouse messages reach the tool tip before the window handles them.
    bool PreTranslateMessage(MJMessage& msg) override;

private:
    void DrawRow(MJDC& dc, int index, MJDrawRect rect);
    void DrawIcon(MJDC& dc, int kind, int index, const MJDrawRect& q, int image, bool selected,
                  bool typeIcon);
    void BuildIconImages();
    void BuildTypeImages();
    void DrawMaskMarks(MJDC& dc, int index, const MJDrawRect& rect);
    void RebuildTools();
    // The selection the icons act on: the timeline's when the row's instance
    // is in it, else one holding only that instance.
    void SelectionForRow(int row, ZANTimeline::InstanceSelection& single, bool& useSingle);
    void OpenContextMenu(MJDrawPoint screen);
    void EndRename(bool accept);
    bool IsIconKind(int kind) const;

    static const MapEntry ms_event_map[];
    static const int ms_event_map_total;

    unsigned m_columnMask = TypeIconColumn | LockColumn | DrawModeColumn | MaskColumns;
    std::vector<MaskBracket> m_brackets;
    int m_maskColumns = 0;
    InstanceRowHit m_pressHit;
    InstanceRowHit m_hoverHit;
    int m_dropIndex = -1;
    int m_dragMode = DragRows;
    // The row whose draw-mode menu is open, else -1.
    int m_drawModeRow = -1;
    std::unique_ptr<MJInPlaceEditBox> m_renameBox;
    MJAutoInterface2<ZANObjectInstance> m_renameTarget;
    std::vector<Tool> m_tools;
    std::unique_ptr<MJToolTip> m_toolTip;
    MJImageList m_icons;
    MJImageList m_typeImages;
    MJCursor m_moveCursor;
    MJCursor m_copyCursor;
    std::map<const ZANObjectInfo*, int> m_typeImageOf;
};
