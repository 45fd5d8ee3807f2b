#pragma once
// The edit nodes one shape selection tool shows for one poly-curve: a
// selection node while the item is registered, the eight resize handles and
// the point nodes while it is selected. The item keeps one record per tool;
// the nodes are counted and registered with the tool, which is their
// controller.
#include <array>
#include <memory>
#include <vector>

#include "MJUTIL/MJAutoInterface2.h"
#include "basic/MJCommand.h"
#include "basic/MJUndoList.h"
#include "geometry/MJTransformation2D.h"

class MJVENodeController;
class ZANShapeItem;
class ZANShapeItemPolyCurve;
class ZANShapeItemPolyCurveNode;
class ZANShapeItemResizeNode;
class ZANShapeItemSelectionNode;
class ZANShapeToolSelection;

struct ZANShapeItemNodeRecord
{
    ZANShapeToolSelection* tool = nullptr;
    MJAutoInterface2<ZANShapeItemSelectionNode> selectionNode;
    std::array<MJAutoInterface2<ZANShapeItemResizeNode>, 8> resizeNodes;
    std::vector<MJAutoInterface2<ZANShapeItemPolyCurveNode>> pointNodes;

    ZANShapeItemNodeRecord();
    ZANShapeItemNodeRecord(const ZANShapeItemNodeRecord&) = delete;
    ZANShapeItemNodeRecord& operator=(const ZANShapeItemNodeRecord&) = delete;
    ~ZANShapeItemNodeRecord();

    // The item is going: its nodes, wherever they are still held, answer
    // nothing from now on.
    void ForgetItem();

    // Mode 0 registers by the item's selection state, mode 1 unregisters
    // every node and drops the record; other modes and controllers that are
    // no shape selection tool do nothing. Point nodes of points that keep a
    // node stay the same objects, so that a press on a point that changes
    // the point selection keeps its node registered.
    static void Register(ZANShapeItemPolyCurve& curve,
                         std::vector<std::unique_ptr<ZANShapeItemNodeRecord>>& records,
                         MJVENodeController* controller, int mode);

    // From the item's coordinates to the application's (the canvas's twips):
    // the item's matrix, its ancestors' and the shape's place in the view.
    static MJGeometry::MJTransformation2D GetItemToApplication(const ZANShapeItem& item,
                                                               ZANShapeToolSelection& tool);
    // The shape's place in the view alone.
    static MJGeometry::MJTransformation2D GetShapeToApplication(ZANShapeToolSelection& tool);
    // The undo list of the file that holds the shape; a list of the nodes'
    // own when the shape is in none.
    static MJEditor::MJUndoList& GetUndoList(ZANShapeToolSelection& tool);
    // Names a node's command "<verb><item name>" (no item: the verb alone);
    // nothing without a command. Joined, never formatted: a name may hold
    // any character.
    static void NameCommand(MJEditor::MJCommand* command, const char* verb,
                            const ZANShapeItem* item);
};
