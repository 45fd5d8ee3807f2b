#pragma once
// A strip of tabs whose labels the user may edit and whose tabs the user may
// drag to another place, along the top of a view or (MJDragTabStyle::Vertical)
// down its left side. The tabs are the standard tab control's, drawn by one
// that fills the strip; the strip itself takes the mouse through the control
// base.
//
// The strip tells its parent through Notify, from its id, with the codes of
// MJDragTabNotification; it asks before it acts and the parent's answer
// (1 yes, 0 no) decides:
//   - a press on another tab selects it: SelChange;
//   - a double click on the selected tab (MJDragTabStyle::EditLabels), or
//     EditLabel: CanEditLabel, then an in-place box over the tab; when the box
//     is accepted with another text, the tab takes it and LabelEdited follows
//     (the parent reads the text with GetTabText); a cancelled box changes
//     nothing;
//   - dragging the selected tab (MJDragTabStyle::DragTabs): CanDrag when the
//     drag begins, CanDrop (with MJDragTabNotify's position) each time the drop
//     position changes, a mark between the tabs where a drop is allowed, and
//     on release where it is allowed, Dropped (with the dragged tab and the
//     position). The strip moves no tab itself: the parent reorders what the
//     tabs stand for and relabels them.
// A drop position is an insertion point between tabs: 0 before the first, the
// number of tabs after the last; the point's place along the row against the
// middle of each tab decides it. A drag ends once: released, or cancelled by
// Escape, the loss of the capture, or the strip hidden or destroyed.
//
// A tab too long for the strip is shortened (see MJTabCtrl); its whole label
// shows as a tip while the pointer rests on it.
//
// Selecting by the program (SetSelectedTab) tells the parent nothing. A
// label edit ends, untold, when the tabs change under it. Every index given is
// checked: a bad one is a caller's mistake (a contract check) and changes
// nothing.

#include <cstdint>
#include <memory>
#include <string>

#include "controls/MJControlBase.h"
#include "controls/MJInPlaceEditBox.h"
#include "platform/controls/MJTabCtrl.h"
#include "platform/controls/MJToolTip.h"

// The strip's own style bits (SetStyle).
namespace MJDragTabStyle
{
// A double click on the selected tab edits its label.
constexpr unsigned EditLabels = 0x02;
// The selected tab may be dragged to another place.
constexpr unsigned DragTabs = 0x20;
// The tabs stand down the left side, their labels reading upwards.
constexpr unsigned Vertical = 0x40;
} // namespace MJDragTabStyle

namespace MJDragTabNotification
{
constexpr int SelChange = 100;
constexpr int CanEditLabel = 101;
constexpr int LabelEdited = 102;
constexpr int CanDrag = 104;
constexpr int CanDrop = 105;
constexpr int Dropped = 106;
} // namespace MJDragTabNotification

// What CanDrop and Dropped carry.
struct MJDragTabNotify
{
    MJNotifyHeader header;
    int tab = -1;      // the dragged tab's index
    int position = -1; // the drop position
};

class MJDragTabCtrl : public MJControlBase
{
public:
    MJDragTabCtrl();
    ~MJDragTabCtrl() override;

    using MJWnd::Create;
    // A child (MJWS::Child is added to the window style).
    bool Create(std::uint32_t windowStyle, const MJDrawRect& rect, MJWnd* parent, unsigned id);

    // MJDragTabStyle bits, before or after the window is made.
    void SetStyle(unsigned style);
    unsigned GetTabStyle() const { return m_style; }
    // How high a row of tabs is (how wide when vertical); 0: as the labels need.
    void SetTabHeight(int height);

    // The tabs; each answers -1 or false, changing nothing, without a window
    // or for a bad index. The first tab added is selected.
    int AddTab(const std::string& text);
    // Where: 0 to the number of tabs. Answers the new tab's index.
    int InsertTab(int index, const std::string& text);
    bool DeleteTab(int index);
    void DeleteAllTabs();
    int GetTabCount() const;
    bool SetTabText(int index, const std::string& text);
    std::string GetTabText(int index) const;
    // Selects without telling the parent.
    bool SetSelectedTab(int index);
    // -1 when none is.
    int GetSelectedTab() const;
    // The tab under a point of the client area, -1 when none.
    int GetTabAtPoint(MJDrawPoint point) const;
    bool GetTabRect(int index, MJDrawRect& rect) const;
    // Where a tab dropped at the point would go (see above); 0 without tabs.
    int GetDropPosition(MJDrawPoint point) const;

    // Edits the selected tab's label when the parent agrees.
    bool EditLabel();
    bool IsEditingLabel() const;
    bool IsDraggingTab() const { return m_dragTab >= 0; }

    // The tip that shows a shortened tab's whole label (null without a window).
    MJToolTip* GetToolTip() { return m_tip.IsWindow() ? &m_tip : nullptr; }

    std::intptr_t WindowProc(MJMessage& msg) override;

    // The children's ids within the strip.
    static constexpr unsigned TabsId = 1;
    static constexpr unsigned LabelEditId = 2;

protected:
    void LeftMouseDown(MJDrawPoint point, unsigned flags) override;
    void LeftMouseDClick(MJDrawPoint point, unsigned flags) override;
    void BeginLeftDrag(MJDrawPoint point, unsigned flags) override;
    void UpdateLeftDrag(MJDrawPoint point, unsigned flags) override;
    void EndLeftDrag(MJDrawPoint point, unsigned flags) override;
    void CancelLeftDrag() override;

    int OnCreate(MJCreateParams& params) override;
    void OnSize(MJSizeKind kind, MJDrawSize size) override;
    void OnSetFont(const MJFont* font, bool redraw) override;
    const MJFont* OnGetFont() override;
    std::intptr_t OnNotify(unsigned id, MJNotifyHeader& header) override;

private:
    bool IsVertical() const { return (m_style & MJDragTabStyle::Vertical) != 0; }
    // A caller's index: false, with a contract report, when it names no tab.
    bool CheckIndex(const char* operation, int index, int count) const;
    // Selects the tab and tells the parent; false when the strip went meanwhile.
    bool SelectByUser(int index);
    // Sends CanDrop or Dropped; answers the parent's answer.
    std::intptr_t NotifyDrop(int code, int tab, int position);
    // Moves to the drop position, asking the parent when it changed.
    void TrackDrop(MJDrawPoint point);
    void ShowMark(int position);
    void EndDrag();
    // Ends a label edit without a word.
    void DropLabelEdit();
    void ApplyTabHeight();
    // Fills in the tip of the shortened tab under the point; false when there is none.
    bool TabTipAt(MJDrawPoint point, MJToolInfo& tool) const;

    MJTabCtrl m_tabs;
    MJToolTip m_tip;
    MJWnd m_mark;
    std::unique_ptr<MJInPlaceEditBox> m_labelEdit;
    // The tab whose label the box edits, -1 when none.
    int m_editTab = -1;
    unsigned m_style = 0;
    int m_tabHeight = 0;
    const MJFont* m_font = nullptr;
    // The tab under the last press, -1 when none.
    int m_pressTab = -1;
    // The tab being dragged, -1 when none; where it would drop, and whether the parent allows it.
    int m_dragTab = -1;
    int m_dropPosition = -1;
    bool m_dropAllowed = false;
};
