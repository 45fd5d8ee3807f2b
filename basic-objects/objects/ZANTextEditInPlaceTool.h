#pragma once
// Editing a text object's text on the stage. The tool is the text library's
// edit controller over the object's own laid-out flow, seen through the
// instance's placement and the view's zoom: points of the view map back to
// the flow, the caret and the selection are drawn where the text lies however
// the instance is turned, scaled or zoomed. A text node covers the object and
// takes the mouse, the core's resize handles sit round it, and a click
// anywhere else ends the editing. Each edit is one command of the object's
// file ("Typing", "Delete", "Set Style", "Cut", "Paste", "Drag and Drop")
// that also records the object's new size.

#include "MJUTIL/MJAutoInterface2.h"
#include "editor-core/base/MJTransformedRect.h"
#include "editor-core/base/MJVEBorderStyle.h"
#include "editor-core/vector/MJVENodeControllerBase.h"
#include "editor-core/vector/ZANObjectEditInPlaceTool.h"
#include "geometry/MJTransformation2D.h"
#include "platform/gui/MJCursor.h"
#include "text/MJATextEditController.h"

class ZANObjectInstance;
class ZANTextObject;
class ZANTextObjectBase;

class ZANTextEditInPlaceToolBase : public ZANObjectEditInPlaceTool,
                                   public MJATextEditController,
                                   public MJVENodeControllerBase
{
public:
    ZANTextEditInPlaceToolBase(ZANTextObjectBase* object,
                               MJAutoInterface2<ZANObjectInstance> instance,
                               ZANObjectEditInPlaceController* controller);
    ZANTextEditInPlaceToolBase(const ZANTextEditInPlaceToolBase&) = delete;
    ZANTextEditInPlaceToolBase& operator=(const ZANTextEditInPlaceToolBase&) = delete;
    ~ZANTextEditInPlaceToolBase() override;

    // After any change: the mapping again, the handles and the caret.
    void Update(const MJEditor::MJUpdateHintList& hints) override;
    MJVEView* GetView() const override;
    // The flow attached with its selection shown, the caret, and the nodes:
    // the handles the object allows, then the text node.
    void Attach() override;
    // The selection collapsed, the flow let go, the caret cleared, the nodes
    // gone.
    void Detach() override;
    void DisplayInfoUpdate() override;
    void OnKeyDown(unsigned key) override;
    void OnKeyUp(unsigned key) override;
    void OnChar(unsigned character) override;
    MJVENodeController* GetNodeController() override { return this; }
    // "Edit Text Tool - ".
    MJString GetStatusMessageTitle() const override;
    // "Click to end editing the text".
    MJString GetNoNodeStatusMessage() const override;
    // A click off the text and its handles ends the editing.
    void LeftMouseClickNoNode(const MJDrawPoint& point, unsigned flags) override;
    // The status bar says what a click does where the mouse is.
    void MouseMove(const MJDrawPoint& point, unsigned flags) override;

    MJAutoInterface2<ZANObjectInstance> GetEditInPlaceInstance() override;
    void DoInPlaceContextMenu(const MJDrawPoint&) override {}
    void DoInPlaceDefaultCommand(const MJDrawPoint&) override {}

    // The selection's style undoably, then the defaults for new text.
    void ChangetItemStyle(MJAutoInterface2<MJATextItemStyle> style) override;
    void ChangeParagraphStyle(MJAutoInterface2<MJATextParagraphStyle> style) override;
    // View points mapped back into the flow.
    void TextLeftMouseDown(const MJDrawPoint& point, unsigned flags) override;
    void TextLeftMouseClick(const MJDrawPoint& point, unsigned flags) override;
    void TextLeftMouseDClick(const MJDrawPoint& point, unsigned flags) override;
    void TextBeginLeftDrag(const MJDrawPoint& point, unsigned flags) override;
    void TextUpdateLeftDrag(const MJDrawPoint& point, unsigned flags) override;
    void TextEndLeftDrag(const MJDrawPoint& point, unsigned flags) override;
    void TextRightMouseClick(const MJDrawPoint& point, unsigned flags) override;
    void TextMouseMove(const MJDrawPoint& point, unsigned flags) override;
    // Two pixels wide at the character's left edge, through the mapping.
    void UpdateCaret(int index, MJATextFlow::IndexType type) override;
    using MJATextEditController::UpdateCaret;
    void RedrawText(bool selectionOnly) override;
    void TextSetFocus() override;
    void SetCursor(CursorType cursor) override;
    void ConvertTextToScreen(MJDrawPoint& point) override;
    MJEditor::MJUndoList* GetUndoList() override;
    MJEditor::MJCommand* StartCommand(CommandType type) override;
    void CommitCommand(MJEditor::MJCommand* command) override;

    MJVEView* GetNodeControllerView() override { return GetView(); }

    ZANTextObjectBase* GetTextObjectBase() const { return m_object.Get(); }
    // Flow pixels to view pixels.
    const MJGeometry::MJTransformation2D& GetTextTransformation() const { return m_transformation; }
    // The object's bounds on the view.
    const MJTransformedRect& GetArea() const { return m_area; }
    const MJCursor& GetToolCursor() const { return m_cursor; }

protected:
    // The library's own style change, without touching the defaults.
    void ChangeStyleOnly(MJAutoInterface2<MJATextItemStyle> style);
    void ChangeStyleOnly(MJAutoInterface2<MJATextParagraphStyle> style);

private:
    void CalculateTransformation();
    MJDrawPoint ToText(const MJDrawPoint& view) const;
    void UnregisterAllNodes();

    MJAutoInterface2<ZANTextObjectBase> m_object;
    MJAutoInterface2<ZANObjectInstance> m_instance;
    ZANObjectEditInPlaceController* m_controller;
    MJGeometry::MJTransformation2D m_transformation;
    MJTransformedRect m_area;
    MJCursor m_cursor = MJCursor(MJStandardCursor::Arrow);
};

// The "Text" object's own in-place tool.
class ZANTextEditInPlaceTool : public ZANTextEditInPlaceToolBase
{
public:
    ZANTextEditInPlaceTool(ZANTextObject* object, MJAutoInterface2<ZANObjectInstance> instance,
                           ZANObjectEditInPlaceController* controller);
    ~ZANTextEditInPlaceTool() override;

private:
    MJAutoInterface2<ZANTextObject> m_textObject;
};

// The node over the edited text: it draws the selection outline round it and
// hands the mouse to the tool's text editing.
class ZANTextEditNode : public MJVENode
{
public:
    explicit ZANTextEditNode(ZANTextEditInPlaceToolBase* tool);
    ~ZANTextEditNode() override;

    MJVENodeController* GetNodeController() const override;
    void Draw(const MJVEDrawInfo& drawInfo) override;
    MJCursor GetCursor(NodeState state, const MJDrawPoint& point) override;
    // "Click and/or drag to select text".
    MJString GetStatusMessage(NodeState state, const MJDrawPoint& point) override;
    MJDrawRect GetBoundingRect() const override;
    bool HitTest(const MJDrawPoint& point) const override;
    // 200.
    unsigned GetNodeDepth() const override;
    void MouseMove(const MJDrawPoint& point, unsigned flags) override;
    void MouseDown(const MJDrawPoint& point, unsigned flags) override;
    void MouseClick(const MJDrawPoint& point, unsigned flags) override;
    void MouseDClick(const MJDrawPoint& point, unsigned flags) override;
    void BeginDrag(const MJDrawPoint& point, unsigned flags) override;
    void UpdateDrag(const MJDrawPoint& point, unsigned flags) override;
    void EndDrag(const MJDrawPoint& point, unsigned flags) override;
    void CancelDrag() override;
    void RightMouseClick(const MJDrawPoint& point, unsigned flags) override;

private:
    ZANTextEditInPlaceToolBase* m_tool;
    MJVEBorderStyle m_border;
};
