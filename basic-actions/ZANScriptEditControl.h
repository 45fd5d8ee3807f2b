#pragma once
// The page of a Script action in the action view: a narrow gutter on the
// left that marks an error line and selects whole lines, the colouring
// script edit, a divider, and a read-only status pane below that says
// whether the script is correct and lists its errors.
//
// Every change of the text becomes an "Edit script" step of the project's
// undo list at once (consecutive typing merges into one step); about half a
// second after typing stops the text is preprocessed and parsed as
// publishing will, and the status pane is rewritten. A double click on an
// error line of the pane puts the caret on that line and marks it.

#include <cstdint>

#include "MJUTIL/MJAutoInterface2.h"
#include "basic-actions/ZANScriptAction.h"
#include "controls/MJControlBase.h"
#include "controls/MJDividerControl.h"
#include "controls/MJTextPane.h"
#include "editor-core/model/ZANActionEditControl.h"
#include "script/ui/MJScriptEditControl.h"
#include "ui/MJUINotificationTarget.h"

class ZANFile;

// The script edit with the standard Delete, Cut, Copy and Paste commands, and
// a double click that selects a word. Its own undo history never runs: undo
// is the project's.
class MJUIScriptEditControl : public MJScriptEditControl, public MJUINotificationTarget
{
public:
    // Walks the event map in order; the first entry that matches runs.
    bool ProcessUINotification(MJUIEventNotification* notification) override;

    // With nothing selected the caret's line is copied whole and the text
    // stays; with a selection, the selection is copied (and cut).
    void Cut();
    void Copy();

protected:
    void OnSetFocus(MJWindowHandle previous) override;
    void OnMouseWheel(unsigned keys, int delta, MJDrawPoint point) override;
    // The edit's window class takes no double clicks: a second press soon
    // enough and near enough is one.
    void OnLButtonDown(unsigned keys, MJDrawPoint point) override;
    void OnLButtonDblClk(unsigned keys, MJDrawPoint point) override;
    void OnKeyDown(unsigned key, std::uint32_t keyData) override;

private:
    // Selects the word (or the one character) at the caret.
    void SelectWord();
    bool m_pressed = false;
    std::uint32_t m_pressTime = 0;
    MJDrawPoint m_pressPoint;

    void CopyRange(int start, int end);
    void OnDelete(MJUIElement* element);
    void OnCut(MJUIElement* element);
    void OnCopy(MJUIElement* element);
    void OnPaste(MJUIElement* element);
    void OnEnable(MJUIElement* element);
    void OnPasteUpdate(MJUIElement* element);

    static const MJUIEventMapEntry<MJUIScriptEditControl> ms_event_map[];
};

class ZANScriptEditControl : public MJControlBase,
                             public ZANActionEditControl,
                             public MJUINotificationTarget
{
public:
    static constexpr unsigned ms_edit_id = 10;
    static constexpr unsigned ms_pane_id = 11;
    static constexpr unsigned ms_divider_id = 12;
    static constexpr unsigned ms_timer_id = 10;
    static constexpr unsigned ms_check_interval = 500;
    static constexpr int ms_gutter_width = 20;
    static constexpr int ms_divider_height = 7;
    static constexpr int ms_minimum_pane_height = 50;

    ZANScriptEditControl();
    ZANScriptEditControl(const ZANScriptEditControl&) = delete;
    ZANScriptEditControl& operator=(const ZANScriptEditControl&) = delete;
    ~ZANScriptEditControl() override;

    // False, doing nothing, when the page already stands in that parent; a
    // page under another parent is destroyed and made again.
    bool Create(MJWnd* parent, ZANFile* file) override;
    MJWnd* GetWindow() override { return this; }
    // A hint naming the action brings its text in.
    void Update(const MJEditor::MJUpdateHintList& hints) override;
    // The edit's commands.
    bool ProcessUINotification(MJUIEventNotification* notification) override;

    void SetAction(MJAutoInterface2<ZANScriptAction> action);
    ZANScriptAction* GetAction() const { return m_action.Get(); }

    MJUIScriptEditControl& GetEdit() { return m_edit; }
    MJTextPane& GetStatusPane() { return m_pane; }
    MJDividerControl& GetDivider() { return m_divider; }
    int GetPaneHeight() const { return m_paneHeight; }
    // The zero-based line the gutter marks; -1 for none.
    int GetMarkedLine() const { return m_markedLine; }
    const MJDrawRect& GetGutterRect() const { return m_gutter; }

    // What a double click on that line of the status pane does: an error
    // line "(n) ..." of a line of the script puts the caret at its start and
    // marks it. False when the line names no line of the script.
    bool GoToErrorLine(const std::string& line);

protected:
    int OnCreate(MJCreateParams& params) override;
    void OnDestroy() override;
    void OnSize(MJSizeKind kind, MJDrawSize size) override;
    void OnSetFocus(MJWindowHandle previous) override;
    void OnTimer(unsigned id) override;
    std::intptr_t OnCommand(unsigned id, unsigned code, MJWindowHandle control) override;
    std::intptr_t OnNotify(unsigned id, MJNotifyHeader& header) override;
    std::intptr_t WindowProc(MJMessage& msg) override;
    void Draw(MJDC& dc) override;
    void LeftMouseDown(MJDrawPoint point, unsigned flags) override;
    void BeginLeftDrag(MJDrawPoint point, unsigned flags) override;
    void UpdateLeftDrag(MJDrawPoint point, unsigned flags) override;
    void EndLeftDrag(MJDrawPoint point, unsigned flags) override;
    void CancelLeftDrag() override;

private:
    void Layout();
    void RefreshText();
    void OnEditChange();
    void CheckSyntax();
    int LineAt(MJDrawPoint point) const;
    void InvalidateGutter();

    ZANFile* m_file = nullptr;
    MJAutoInterface2<ZANScriptAction> m_action;
    MJUIScriptEditControl m_edit;
    MJTextPane m_pane;
    MJDividerControl m_divider;
    MJDrawRect m_gutter;
    int m_paneHeight = 80;
    // The clock reading of the last change not yet checked.
    bool m_pending = false;
    std::uint32_t m_pendingSince = 0;
    int m_markedLine = -1;
    bool m_settingText = false;
    bool m_dragging = false;
    int m_dragLine = 0;
};
