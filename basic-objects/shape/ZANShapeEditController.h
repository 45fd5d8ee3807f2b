#pragma once
// The command centre of a shape editor, for one shape object: it switches
// the shape tool, deletes, cuts, copies, pastes and duplicates shape items
// (each as one undoable command of the file that holds the shape), deletes
// the selected points of a poly-curve, and lends the align commands its
// selection. Where the shape is shown is the derived editor's: the shape
// editor's canvas or the stage's in-place editing.
//
// A notification goes first to the format commands (line colour, line width,
// fill), then to the align commands, then to this controller's own map.

#include <vector>

#include "MJUTIL/MJAutoPtr.h"
#include "basic-objects/shape/ZANShapeFormatEditController.h"
#include "basic-objects/shape/ZANShapeItemPolyCurve.h"
#include "geometry/MJTransformation2D.h"
#include "platform/draw/MJDrawTypes.h"
#include "platform/os/MJOSGUID.h"
#include "ui/MJUINotificationTarget.h"
#include "ui/MJUIWysiwygAlignController.h"

class MJUIToolBar;
class MJVETool;
class MJVEView;
class ZANShapeCreatorTool;
class ZANShapeObject;

class ZANShapeEditController : public ZANShapeFormatEditController,
                               public MJUIWysiwygAlignController,
                               public MJUINotificationTarget
{
public:
    // The shape editor's own element ids (of ms_element_source_GUID).
    enum ShapeElementId : int
    {
        ShowTreeViewId = 1,
        ToolSelectionId = 20,
        PolylineToolId = 21,
        FreeHandToolId = 22,
        PresetShapeMenuId = 28,
        PresetShapeDropDownId = 29,
        MorphToolId = 31,
        InsertPointId = 100,
        MakePointLinearId = 101,
        MakePointSymmetricId = 102,
        MakePointAsymmetricId = 103,
        CloseContourId = 108,
        OpenContourId = 109,
        ConnectContoursId = 110,
        DisconnectContoursId = 111,
        SpliceContoursId = 112,
        RectangleToolId = 200,
        CircleToolId = 201,
        PresetToolId = 202,
        CreateDropDownId = 203,
        PenDropDownId = 204,
        CreateDropDown2Id = 205,
        ShapeToolbarId = 150,
    };
    // The stage editor's element source, whose "Selection Tool" the shape
    // editor answers too.
    static const MJOSGUID ms_frame_source_GUID;
    static constexpr int FrameSelectionToolId = 50;

    ZANShapeEditController();
    ZANShapeEditController(const ZANShapeEditController&) = delete;
    ZANShapeEditController& operator=(const ZANShapeEditController&) = delete;
    ~ZANShapeEditController() override;

    bool ProcessUINotification(MJUIEventNotification* notification) override;

    // Show Tree View, a separator, Tool Selection, Polyline Tool, a
    // separator, line colour, line width, fill.
    static void SetupShapeToolbar(MJUIToolBar* toolbar);

    // What the shape tool commands do alike wherever the tools are held (the
    // shape editor, the stage):
    // the creator drawing the rectangle or the circle of its command (the
    // Preset Tool's leaves it as it is);
    static void ApplyCreateCommand(MJUIElement* element, ZANShapeCreatorTool& creator);
    // the rectangle, circle or preset command checked while the creator
    // (null: none is current) draws that kind of shape;
    static void UpdateCreateCommand(MJUIElement* element, const ZANShapeCreatorTool* creator);
    // the preset-shape menu popped up at the top right of the command's
    // toolbar button; nothing when the menu or the button cannot be found;
    static void PopUpPresetShapeMenu(MJUIElement* element);
    // the creator drawing the create drop-down's shape; nothing for another
    // kind of element;
    static void ApplyCreateDropDown(MJUIElement* element, ZANShapeCreatorTool& creator);
    // the creator drawing the shape picked in the preset-shape drop-down
    // that reported the pick; false (nothing changed) for another kind of
    // element or no pick;
    static bool ApplyPresetDropDown(MJUIElement* element, ZANShapeCreatorTool& creator);
    // the create drop-down checked while the creator (null: none is current)
    // draws its shape;
    static void UpdateCreateDropDown(MJUIElement* element, const ZANShapeCreatorTool* creator);
    // the command chosen in the polyline and free-hand drop-down: the
    // polyline's or the free-hand tool's id, else 0;
    static int GetPenDropDownChoice(MJUIElement* element);
    // the drop-down checked and showing the current tool's command (its id,
    // 0 for neither: unchecked, keeping the command it shows).
    static void UpdatePenDropDown(MJUIElement* element, int current);

    // The old tool is detached and deleted, the new one attached when a shape
    // is shown; the holder is emptied. Under the view's update lock.
    void SetShapeTool(MJAutoPtr2<MJVETool>& tool);
    // A new selection tool.
    void SetDefaultShapeTool();
    MJVETool* GetShapeTool() { return m_tool; }
    const MJVETool* GetShapeTool() const { return m_tool; }

    virtual void DoShapeContextMenu(const MJDrawPoint& screen);
    virtual void DoShapeDefaultCommand();
    virtual MJVEView* GetShapeView() = 0;
    virtual ZANShapeObject* GetShapeObject() = 0;
    // Shape coordinates to view coordinates.
    virtual const MJGeometry::MJTransformation2D& GetShapeTransformation() = 0;
    // A click on empty canvas; inside says whether it fell within the
    // shape's bounds.
    virtual void OnClickOutsideShape(bool inside);

    // The selected items, the most recently selected first.
    void GetShapeItems(std::vector<ZANShapeItem*>& items) override;
    // The undo list of the file that holds the shape; null without one.
    MJEditor::MJUndoList* ShapeGetUndoList() override;

    // The context menu's elements, in order (a null GUID is a separator).
    struct MenuEntry
    {
        const MJOSGUID* source;
        int id;
    };
    static const std::vector<MenuEntry>& GetContextMenuEntries();

    using MapEntry = MJUIEventMapEntry<ZANShapeEditController>;
    static const MapEntry ms_event_map[];
    static const int ms_event_map_total;

protected:
    // Deletes the current tool without detaching it: for an owner whose
    // destructor runs while the tool still asks it about the shape.
    void DeleteShapeTool();
    // The one selected item when it is a poly-curve, else null.
    ZANShapeItemPolyCurve* GetSingleSelectedPolyCurve();
    // Removes the item from its parent list; an item without one stays.
    void DeleteItem(ZANShapeItem* item, MJEditor::MJCommand* command);
    // "Delete Shapes": the selected items directly in the root list.
    void DeleteItems();
    // "Delete Point(s)": the curve's selected points; afterwards the point
    // after the last one deleted is selected.
    void DeletePoints(ZANShapeItemPolyCurve* curve);

    bool ProcessEventMap(MJUIEventNotification* notification);

    // The point and contour commands, each one undoable step on the
    // selected points of one poly-curve (or on the selected poly-curves).
    // They walk a tracked copy of the point selection: their own edits
    // renumber and remove its entries.
    using PointRef = ZANShapeItemPolyCurve::PointRef;
    using PointType = ZANShapeItemPolyCurve::PointType;
    // "Insert Point(s)": splits the segment at or before each selected
    // point at its middle.
    void InsertPoints(ZANShapeItemPolyCurve* curve);
    // "Change Point(s)": both segments at each selected point become lines
    // (type 0) or cubics (3, or 19 with symmetric handles).
    void ChangePointsType(ZANShapeItemPolyCurve* curve, PointType type);
    // "Close Contour": the open contours of the selected points (the only
    // contour when there is one) end in a stroked line to their start.
    void CloseContour(ZANShapeItemPolyCurve* curve);
    void ChangePreviousSegmentType(ZANShapeItemPolyCurve* curve, int type, PointRef prev,
                                   const MJGeometry::MJPoint2D& slope,
                                   MJEditor::MJCommand* command);
    void ChangeNextSegmentType(ZANShapeItemPolyCurve* curve, int type, PointRef r,
                               const MJGeometry::MJPoint2D& slope, MJEditor::MJCommand* command);
    // The segment starting at the anchor a becomes one of the type; S and E
    // are the unit directions new handles take at its start and end.
    void ChangeSegmentType(ZANShapeItemPolyCurve* curve, int type, PointRef a,
                           const MJGeometry::MJPoint2D& startSlope,
                           const MJGeometry::MJPoint2D& endSlope, MJEditor::MJCommand* command);
    // Unit directions at a point: along the curve through it, from the
    // point before it, to the point after it; (1, 0) where there is none.
    static MJGeometry::MJPoint2D GetPointSlope(const ZANShapeItemPolyCurve* curve,
                                               const PointRef& r);
    static MJGeometry::MJPoint2D GetPointPreviousSlope(const ZANShapeItemPolyCurve* curve,
                                                       const PointRef& r);
    static MJGeometry::MJPoint2D GetPointNextSlope(const ZANShapeItemPolyCurve* curve,
                                                   const PointRef& r);
    // Appends every contour of the source (or contour c) to the destination,
    // mapped through m, types kept.
    static void CopyContours(const ZANShapeItemPolyCurve* source,
                             ZANShapeItemPolyCurve* destination,
                             const MJGeometry::MJTransformation2D& m, MJEditor::MJCommand* command);
    static void CopyContour(const ZANShapeItemPolyCurve* source, ZANShapeItemPolyCurve* destination,
                            int c, const MJGeometry::MJTransformation2D& m,
                            MJEditor::MJCommand* command);

    void OnShapeInsertPointCommand(MJUIElement* element);
    void OnShapeInsertPointUpdate(MJUIElement* element);
    // 101 linear, 102 symmetric, 103 asymmetric.
    void OnShapeMakePointCommand(MJUIElement* element);
    void OnShapeMakePointUpdate(MJUIElement* element);
    void OnShapeCloseContourCommand(MJUIElement* element);
    void OnShapeCloseContourUpdate(MJUIElement* element);
    // "Open Contour": the closed contour of the one selected anchor is
    // turned so that the anchor ends it, open.
    void OnShapeOpenContourCommand(MJUIElement* element);
    void OnShapeOpenContourUpdate(MJUIElement* element);
    // "Connect Contours": the other selected poly-curves' contours move into
    // the first selected one, and their items go.
    void OnShapeConnectContoursCommand(MJUIElement* element);
    void OnShapeConnectContoursUpdate(MJUIElement* element);
    // "Disconnect Contours": every contour after the first of each selected
    // poly-curve becomes an item of its own at the end of the shape's list;
    // the new items join the selection.
    void OnShapeDisconnectContoursCommand(MJUIElement* element);
    void OnShapeDisconnectContoursUpdate(MJUIElement* element);

    void OnShapeToolSelectionCommand(MJUIElement* element);
    void OnShapeToolSelectionUpdate(MJUIElement* element);
    // A new pen or morph tool, unless it is the tool already.
    void OnShapePenToolCommand(MJUIElement* element);
    void OnShapePenToolUpdate(MJUIElement* element);
    void OnShapeMorphToolCommand(MJUIElement* element);
    void OnShapeMorphToolUpdate(MJUIElement* element);
    // Rectangle and circle tools: a creator tool current (an existing one is
    // kept) with the element's shape; checked for the tool's own shape.
    void OnShapeCreateToolCommand(MJUIElement* element);
    void OnShapeCreateToolUpdate(MJUIElement* element);
    // The create drop-downs: a creator tool with the drop-down's choice.
    void OnShapeCreateToolDropDownCommand(MJUIElement* element);
    void OnShapeCreateToolDropDownUpdate(MJUIElement* element);
    void OnShapeToolPolyLineCommand(MJUIElement* element);
    void OnShapeToolPolyLineUpdate(MJUIElement* element);
    // "Preset Tool": the preset-shape menu tracked at the toolbar button.
    void OnShapeCreatePresetToolCommand(MJUIElement* element);
    // A shape picked in a preset-shape drop-down: the creator draws it.
    void OnShapePresetDropDownSelect(MJUIElement* element);
    // The pen-tool drop-down: its chosen command (21 polyline, 22 free hand)
    // makes that tool current; checked, showing it, while one of them is.
    void OnShapePenToolDropDownCommand(MJUIElement* element);
    void OnShapePenToolDropDownUpdate(MJUIElement* element);
    // The tools below land with their own editors: until then the commands
    // do nothing and their elements show disabled.
    void OnShapeUnavailableCommand(MJUIElement* element);
    void OnShapeUnavailableUpdate(MJUIElement* element);
    void OnEditDeleteCommand(MJUIElement* element);
    void OnEditDeleteUpdate(MJUIElement* element);
    void OnEditCutCommand(MJUIElement* element);
    void OnEditCopyCommand(MJUIElement* element);
    void OnEditCopyUpdate(MJUIElement* element);
    void OnEditPasteCommand(MJUIElement* element);
    void OnEditPasteUpdate(MJUIElement* element);
    void OnEditDuplicateCommand(MJUIElement* element);

    // Align hooks, over the selection taken by AlignPrepareObjects.
    void AlignPrepareObjects(MJUIElement* element) override;
    int AlignGetTotalSelectedObjects() override;
    MJDrawRect AlignGetObjectRect(int index) override;
    void AlignSetObjectRect(int index, const MJDrawRect& rect,
                            MJEditor::MJCommand* command) override;
    MJGeometry::MJSuperTransformation AlignGetObjectTransformation(int index) override;
    void AlignSetObjectTransformation(int index,
                                      const MJGeometry::MJSuperTransformation& transformation,
                                      MJEditor::MJCommand* command) override;
    MJDrawRect AlignGetObjectCentreRect(int index) override;
    MJDrawRect AlignGetObjectsRandomRect() override;
    void AlignGetSelectedObjectIndices(std::vector<int>& indices) override;
    int AlignGetTotalObjects() override;
    void AlignReorderObjects(MJReorderMap& map, MJEditor::MJCommand* command) override;
    MJEditor::MJUndoList* AlignGetUndoList() override;

private:
    // A command named text, started on the shape's undo list; null without one.
    MJEditor::MJCommand* StartCommand(const char* text);
    void CommitCommand(MJEditor::MJCommand* command);
    // "ShapeItemPixelOffset" in twips.
    static int GetPasteStep();
    ZANShapeItem* GetPreparedItem(int index);
    // The current creator tool, made when another tool is current.
    ZANShapeCreatorTool* MakeCreatorToolCurrent();

    MJVETool* m_tool = nullptr; // owned
    std::vector<ZANShapeItem*> m_prepared;
};
