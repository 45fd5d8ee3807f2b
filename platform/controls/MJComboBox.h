#pragma once
// The combo box ("ComboBox"): a selection field with a list of items.
//
// Kinds (MJCBS): a simple combo box shows its list always, below an edit
// field; a drop-down combo box has an edit field (a child MJEdit, id 1001,
// that a derived combo box may make its own subclass: MakeEdit) and a list that drops down; a
// drop-down list shows the selected item in its field. The list is a list box and takes its
// messages' rules: texts as std::string, sorting and finding ignoring case, item data, every index
// checked.
//
// The dropped list is a top-level popup (owned, topmost, never activated)
// below the combo box, or above it when the screen ends first; it holds the
// mouse capture while it is down. The item under the mouse is highlighted; a
// click on an item chooses it, a click anywhere else closes the list without
// a choice, and so do Escape and the focus leaving; Return, F4 and Alt+Down
// close it with the highlighted item. F4 and Alt+Down drop it; arrows, Home,
// End, Page Up/Down and letters change the selection whether it is down or
// not. What the user does is told to the parent in this order:
//     focus comes:            SetFocus
//     drop (click, F4):       DropDown
//     click on an item:       SelChange (when it is another), SelEndOk, CloseUp
//     click outside, Escape:  SelEndCancel, CloseUp
//     arrow or letter:        SelChange
//     focus goes while down:  SelEndCancel, CloseUp, KillFocus
//     typing in the edit field: EditUpdate, EditChange (the list's selection
//                             is cleared: the field holds the user's text)
// as Command messages that the parent first offers the combo box itself
// (OnChildNotify).
//
// Owner-drawn (MJCBS::OwnerDrawFixed): the parent measures the field (item
// -1) and the items (item 0) once, and draws the items of the list and the
// field (DrawItem with MJOwnerDraw::ComboBoxEdit, the selected item or -1
// with item data -1 when nothing is selected; Selected and HasFocus while the
// field has the focus, Disabled). Every owner-drawn item that goes is told
// (DeleteItem, as the combo box's).

#include <cstdint>
#include <memory>
#include <string>

#include "platform/controls/MJComboBoxMessages.h"
#include "platform/gui/MJTypedWnd.h"

class MJComboListBox;
class MJDC;
class MJEdit;

class MJComboBox : public MJTypedWnd
{
public:
    MJComboBox();
    ~MJComboBox() override;

    using MJWnd::Create;
    // A child of the class "ComboBox" (MJWS::Child is added to the style).
    // For the drop-down kinds the rectangle's height is the field and the
    // dropped list together: the window takes the field's height.
    bool Create(std::uint32_t style, const MJDrawRect& rect, MJWnd* parent, unsigned id);

    // Through the MJCB messages.
    int AddString(const std::string& text);
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int index);
    // The empty text for an index outside the list.
    std::string GetLBText(int index) const;
    bool GetDroppedState() const { return m_dropped; }
    void ShowDropDown(bool show);

    // The edit field of the editable kinds (null for a drop-down list).
    MJEdit* GetEdit() const { return m_edit.get(); }

    std::intptr_t WindowProc(MJMessage& msg) override;
    // Takes the edit field's keys that work the list (arrows, Page Up and
    // Down, F4, Alt+Down and Alt+Up; Return and Escape while the list is down).
    bool PreTranslateMessage(MJMessage& msg) override;

    static constexpr unsigned EditId = 1001;
    static constexpr unsigned ListId = 1000;

protected:
    // Makes the edit field of the editable kinds. An owner that wants the
    // field's keys first (a subclass of the edit) makes its own MJEdit here.
    virtual std::unique_ptr<MJEdit> MakeEdit();

    int OnCreate(MJCreateParams& params) override;
    void OnDestroy() override;
    void OnPaint() override;
    bool OnEraseBkgnd(MJDC& dc) override;
    void OnSize(MJSizeKind kind, MJDrawSize size) override;
    void OnLButtonDown(unsigned keys, MJDrawPoint point) override;
    void OnLButtonDblClk(unsigned keys, MJDrawPoint point) override;
    void OnKeyDown(unsigned key, std::uint32_t keyData) override;
    void OnSysKeyDown(unsigned key, std::uint32_t keyData) override;
    void OnChar(std::uint32_t character, std::uint32_t keyData) override;
    void OnSetFocus(MJWindowHandle previous) override;
    void OnKillFocus(MJWindowHandle next) override;
    void OnEnable(bool enabled) override;
    void OnCancelMode() override;
    void OnSetText(const std::string& text) override;
    void OnGetText(std::string& text) override;
    void OnSetFont(const MJFont* font, bool redraw) override;
    const MJFont* OnGetFont() override;
    unsigned OnGetDlgCode(unsigned key, const MJMessage* keyMessage) override;
    std::intptr_t OnCommand(unsigned id, unsigned code, MJWindowHandle control) override;

private:
    friend class MJComboListBox;

    std::uint32_t GetKind() const { return GetStyle() & MJCBS::TypeMask; }
    bool IsOwnerDrawn() const { return (GetStyle() & MJCBS::OwnerDrawFixed) != 0; }
    bool HasStrings() const;
    int FieldHeight() const;
    // Client coordinates.
    MJDrawRect ButtonRect() const;
    MJDrawRect FieldRect() const;
    // Where the list lies when dropped, on the screen.
    MJDrawRect DropRect() const;
    void Layout();
    void Notify(unsigned code);
    void DropDown();
    // Closes the dropped list with the highlighted item (ok) or without a choice.
    void CloseUp(bool ok);
    // What the list tells: SelChange (an item chosen), SelCancel (a click outside), DblClk.
    void OnListNotify(unsigned code);
    // Selects an item as the user does (arrows, letters): shown in the field, told.
    void SelectByUser(int index);
    // The field shows the selection: the edit field's text, or a repaint.
    void ShowSelection();
    void Redraw();
    void DrawField(MJDC& dc);
    std::intptr_t ToList(unsigned message, std::uintptr_t param, std::intptr_t data) const;
    bool FocusIsHere() const;

    std::unique_ptr<MJComboListBox> m_list;
    std::unique_ptr<MJEdit> m_edit;
    bool m_dropped = false;
    bool m_focus = false;
    bool m_sizing = false;
    bool m_settingEdit = false; // the field shows the list's selection
    int m_dropHeight = 0;       // the field and the dropped list
    int m_fieldHeight = 0;      // the selection field's inside
    // The selection last told: a list closed without a choice goes back to it.
    int m_committed = -1;
    const MJFont* m_font = nullptr;
};
