#pragma once
// The Arrange and transform-reset commands of the standard element source
// carried out on whatever an editor has selected: align edges, centres,
// rotation and skew with the dominant object (selection index 0), make
// objects the same size, centre them, space them evenly, stack them, reset
// parts of their transformations and move them between layers.
//
// The controller knows nothing of the objects: a subclass answers the hooks
// (the selection, rectangles, transformations, the layer order and the undo
// list) and offers notifications to ProcessEventMap from its own dispatch.
// Every change a command makes goes into one undoable command.
//
// A command works out all of its changes before it touches anything: when
// nothing is selected, too few objects are, or nothing would change, no
// command is started at all, so the history never gets an empty step. An
// object whose matrix cannot be inverted (a zero scale) is left alone by the
// commands that keep rectangle centres in place. When a hook throws, the
// command in progress is cancelled before the exception goes on.

#include <functional>
#include <vector>

#include "basic/MJReorderMap.h"
#include "geometry/MJSuperTransformation.h"
#include "platform/draw/MJDrawTypes.h"
#include "ui/MJUINotificationTarget.h"

namespace MJEditor
{
class MJCommand;
class MJUndoList;
} // namespace MJEditor

class MJUIElement;
class MJUIEventNotification;

class MJUIWysiwygAlignController
{
public:
    struct ObjectPosition
    {
        int index = 0; // the object's selection index
        MJDrawRect rect;
    };

    using MapEntry = MJUIEventMapEntry<MJUIWysiwygAlignController>;

    MJUIWysiwygAlignController& operator=(const MJUIWysiwygAlignController& other);
    virtual ~MJUIWysiwygAlignController();

    // Differences below this are taken as none when the reset commands ask
    // whether they would change an object.
    static constexpr double ResetTolerance = 0.0001;

protected:
    MJUIWysiwygAlignController();
    MJUIWysiwygAlignController(const MJUIWysiwygAlignController& other);

    // Hooks. Indices are selection indices, 0 to the selected count - 1.
    // Called first by every command and update handler except the layer
    // ones, so that the subclass can gather its selection.
    virtual void AlignPrepareObjects(MJUIElement* element);
    virtual int AlignGetTotalSelectedObjects() = 0;
    virtual MJDrawRect AlignGetObjectRect(int index) = 0;
    // Moves or sizes the object so that its rectangle becomes rect, recording
    // the change in the command (null: change it without recording).
    virtual void AlignSetObjectRect(int index, const MJDrawRect& rect,
                                    MJEditor::MJCommand* command) = 0;
    virtual MJGeometry::MJSuperTransformation AlignGetObjectTransformation(int index) = 0;
    virtual void
    AlignSetObjectTransformation(int index, const MJGeometry::MJSuperTransformation& transformation,
                                 MJEditor::MJCommand* command) = 0;
    // The rectangle the Centre commands centre the object in.
    virtual MJDrawRect AlignGetObjectCentreRect(int index) = 0;
    // The area of a random arrangement (the subclass's own commands).
    virtual MJDrawRect AlignGetObjectsRandomRect() = 0;
    // The layer indices of the selected objects among all objects; a higher
    // index is nearer the top.
    virtual void AlignGetSelectedObjectIndices(std::vector<int>& indices) = 0;
    virtual int AlignGetTotalObjects() = 0;
    virtual void AlignReorderObjects(MJReorderMap& map, MJEditor::MJCommand* command) = 0;
    // The edited document's undo list; null (the default) makes the
    // commands change objects without recording.
    virtual MJEditor::MJUndoList* AlignGetUndoList();
    // Starts a command named with the element's menu text on the undo list
    // and answers it; null without an undo list.
    virtual MJEditor::MJCommand* AlignStartCommand(MJUIElement* element);
    // Commits, or cancels (taking back what it did), the command; nothing
    // without an undo list or a command.
    virtual void AlignCommitCommand(MJEditor::MJCommand* command);
    virtual void AlignCancelCommand(MJEditor::MJCommand* command);

    // The event-map search over ms_event_map; true when a row ran.
    bool ProcessEventMap(MJUIEventNotification* notification);

    void OnAlignCommand(MJUIElement* element);
    void OnAlignTransformationCommand(MJUIElement* element);
    void OnCentreCommand(MJUIElement* element);
    void OnSpaceEvenlyCommand(MJUIElement* element);
    void OnStackCommand(MJUIElement* element);
    void OnResetCommand(MJUIElement* element);
    void OnLayerCommand(MJUIElement* element);
    void OnSingleEnableUpdate(MJUIElement* element);
    void OnMultipleEnableUpdate(MJUIElement* element);
    void OnSpaceEvenlyUpdate(MJUIElement* element);
    void OnResetUpdate(MJUIElement* element);
    void OnLayerUpdate(MJUIElement* element);

    // (index, rectangle) of every selected object in selection order.
    void BuildObjectPositionVector();
    // By the x (or y) of each rectangle's centre, ascending; equal centres
    // keep their selection order.
    void SortObjectPositionsHorizontally();
    void SortObjectPositionsVertically();
    // The objects of a space-evenly or stack command in the order of its
    // direction (across for acrossId); false when there are fewer than
    // minimum or the element is neither command.
    bool PrepareOrderedObjects(MJUIElement* element, int minimum, int acrossId, int downId,
                               bool& across);
    const ObjectPosition& GetObjectPosition(int i) const;
    // Appends to the map (made for AlignGetTotalObjects items) the moves of
    // the element's layer command.
    void CalculateLayerReorderMap(MJReorderMap& map, MJUIElement* element);

    static const MapEntry ms_event_map[];
    static const int ms_event_map_total;

private:
    struct RectChange
    {
        int index;
        MJDrawRect rect;
    };
    struct TransformationChange
    {
        int index;
        MJGeometry::MJSuperTransformation transformation;
    };

    // One undoable command round the changes; a change that throws cancels it.
    void RunCommand(MJUIElement* element,
                    const std::function<void(MJEditor::MJCommand*)>& changeObjects);
    // Starts a command, sets every change, commits; nothing at all when no
    // change differs from what the object has now.
    void ApplyRectChanges(MJUIElement* element, const std::vector<RectChange>& changes,
                          bool anyChange);
    void ApplyTransformationChanges(MJUIElement* element,
                                    const std::vector<TransformationChange>& changes,
                                    bool anyChange);
    // The reset command of the id, on the transformation's fields.
    static void ResetTransformation(int id, MJGeometry::MJSuperTransformation& transformation);
    static bool ResetWouldChange(int id, const MJGeometry::MJSuperTransformation& transformation);

    std::vector<ObjectPosition> m_objectPositions;
};
