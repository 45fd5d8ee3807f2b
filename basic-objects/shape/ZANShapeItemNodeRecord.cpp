/*
 * Keeps the edit nodes that a shape selection tool shows for a poly-curve in step with the item's
 * selection. Register is the entry point: it finds or creates the tool's record, brings the
 * selection node, resize handles and point nodes up to date, and unregisters what no longer
 * applies. Point nodes are chosen from the curve's point selection and matched by point reference,
 * so existing node objects are reused. The remaining functions serve the nodes themselves:
 * coordinate mapping into the view, the undo list for their drags and the naming of their
 * commands.
 */
#include "basic-objects/shape/ZANShapeItemNodeRecord.h"

#include <algorithm>

#include "basic-objects/shape/ZANShapeEditController.h"
#include "basic-objects/shape/ZANShapeItem.h"
#include "basic-objects/shape/ZANShapeItemPolyCurve.h"
#include "basic-objects/shape/ZANShapeItemPolyCurveNode.h"
#include "basic-objects/shape/ZANShapeItemResizeNode.h"
#include "basic-objects/shape/ZANShapeItemSelectionNode.h"
#include "basic-objects/shape/ZANShapeToolSelection.h"

namespace
{
using PointRef = ZANShapeItemPolyCurve::PointRef;
using Kind = ZANShapeItemPolyCurve::PointKind;

bool IsControlKind(int kind)
{
    return kind == Kind::KindQuadraticControl || kind == Kind::KindCubicControl1 ||
           kind == Kind::KindCubicControl2;
}

// A point that should have a node, with the handles to draw as its stems. For a handle's own node
// the stems stay empty.
struct PointNodeSpec
{
    PointRef ref;
    std::vector<PointRef> stems;
};

// Every anchor gets a node; the handles of a selected anchor get one too and
// are drawn as its stems.
std::vector<PointNodeSpec> ChoosePointNodes(ZANShapeItemPolyCurve& curve)
{
    std::vector<PointNodeSpec> specs;
    MJEditor::MJSelection<PointRef>& selection = curve.GetPointSelection();
    for (int c = 0; c < curve.GetTotalContours(); ++c)
    {
        const int n = curve.GetTotalPoints(c);
        std::vector<bool> shown(static_cast<size_t>(n), false);
        std::vector<std::vector<PointRef>> stems(static_cast<size_t>(n));
        for (int p = 0; p < n; ++p)
        {
            const int kind = curve.GetPoint(c, p).GetKind();
            if (!ZANShapeItemPolyCurve::IsAnchorKind(kind, true))
                continue;
            shown[static_cast<size_t>(p)] = true;
            if (!selection.IsSelected(PointRef{&curve, c, p}))
                continue;
            // The incoming handle ends the segment before; an open
            // contour's first point has none.
            const int before = p > 0 ? p - 1 : (curve.IsContourOpen(c) ? -1 : n - 1);
            // In a closed contour made of one cubic, points 0 to 2, selecting point 0 gives before
            // = 2 and after = 1, so both handles are shown. The test before != p covers a closed
            // contour of a single point, where before wraps round to the point itself.
            if (before >= 0 && before != p && IsControlKind(curve.GetPoint(c, before).GetKind()))
            {
                shown[static_cast<size_t>(before)] = true;
                stems[static_cast<size_t>(p)].push_back(PointRef{&curve, c, before});
            }
            const int after = p + 1;
            if (after < n && IsControlKind(curve.GetPoint(c, after).GetKind()))
            {
                shown[static_cast<size_t>(after)] = true;
                stems[static_cast<size_t>(p)].push_back(PointRef{&curve, c, after});
            }
        }
        // A second pass is needed because a handle is marked from a neighbouring anchor, possibly
        // after its own index was passed. It also yields the specs in point order.
        for (int p = 0; p < n; ++p)
            if (shown[static_cast<size_t>(p)])
                specs.push_back({PointRef{&curve, c, p}, std::move(stems[static_cast<size_t>(p)])});
    }
    return specs;
}

// Clears the handle as well as the registration, so a second call on the same node does nothing.
template <typename Node> void Unregister(ZANShapeToolSelection* tool, MJAutoInterface2<Node>& node)
{
    if (!node)
        return;
    tool->UnregisterNode(MJAutoInterface2<MJVENode>(node));
    node = MJAutoInterface2<Node>();
}
} // namespace

// Constructor and destructor are defined here because the header only forward declares the node
// types, which must be complete when their handles are destroyed.
ZANShapeItemNodeRecord::ZANShapeItemNodeRecord() = default;
ZANShapeItemNodeRecord::~ZANShapeItemNodeRecord() = default;

void ZANShapeItemNodeRecord::ForgetItem()
{
    // The selection node and the resize handles may be null, as for an item that is not selected.
    // Entries of pointNodes are not checked, because Register stores just the nodes it has
    // created.
    if (selectionNode)
        selectionNode->ForgetItem();
    for (MJAutoInterface2<ZANShapeItemResizeNode>& node : resizeNodes)
        if (node)
            node->ForgetItem();
    for (MJAutoInterface2<ZANShapeItemPolyCurveNode>& node : pointNodes)
        node->ForgetItem();
}

void ZANShapeItemNodeRecord::Register(ZANShapeItemPolyCurve& curve,
                                      std::vector<std::unique_ptr<ZANShapeItemNodeRecord>>& records,
                                      MJVENodeController* controller, int mode)
{
    auto* tool = dynamic_cast<ZANShapeToolSelection*>(controller);
    if (tool == nullptr || (mode != 0 && mode != 1))
        return;
    auto found = std::find_if(records.begin(), records.end(),
                              [&](const std::unique_ptr<ZANShapeItemNodeRecord>& record)
                              { return record->tool == tool; });
    if (found == records.end())
    {
        if (mode == 1)
            return;
        records.push_back(std::make_unique<ZANShapeItemNodeRecord>());
        records.back()->tool = tool;
        // push_back may move the vector's storage, so the iterator is taken afresh.
        found = records.end() - 1;
    }
    ZANShapeItemNodeRecord& record = **found;
    if (record.selectionNode && !record.selectionNode->IsRegistered())
    {
        // The tool let every node go already (a tool at the same address
        // as one deleted without being detached): start again.
        record.selectionNode = MJAutoInterface2<ZANShapeItemSelectionNode>();
        record.resizeNodes = {};
        record.pointNodes.clear();
    }
    // False throughout mode 1, which makes the two node groups below unregister themselves on the
    // way to dropping the record.
    const bool selected = mode == 0 && tool->IsItemSelected(&curve);

    // The item's own node, whatever its selection: it is how a click
    // selects it.
    if (mode == 0)
    {
        if (!record.selectionNode)
        {
            record.selectionNode = MJAutoInterface2<ZANShapeItemSelectionNode>(
                new ZANShapeItemSelectionNode(&curve, tool));
            tool->RegisterNode(MJAutoInterface2<MJVENode>(record.selectionNode));
        }
        record.selectionNode->UpdateSelectionState();
    }
    else
    {
        // Must come before Unregister, which clears the handle this call goes through.
        if (record.selectionNode)
            record.selectionNode->DestroyMoveNode();
        Unregister(tool, record.selectionNode);
    }

    for (size_t i = 0; i < record.resizeNodes.size(); ++i)
    {
        MJAutoInterface2<ZANShapeItemResizeNode>& node = record.resizeNodes[i];
        // A handle that already exists is left as it is. Slot i belongs to ms_positions[i], so the
        // array and that table must keep the same order.
        if (selected && !node)
        {
            node = MJAutoInterface2<ZANShapeItemResizeNode>(new ZANShapeItemResizeNode(
                &curve, tool, ZANShapeItemResizeNode::ms_positions[i], true));
            tool->RegisterNode(MJAutoInterface2<MJVENode>(node));
        }
        else if (!selected)
            Unregister(tool, node);
    }

    // Reused nodes move from record.pointNodes to kept. Whatever is left behind has no spec any
    // more and is unregistered after the loop.
    std::vector<MJAutoInterface2<ZANShapeItemPolyCurveNode>> kept;
    if (selected)
        for (PointNodeSpec& spec : ChoosePointNodes(curve))
        {
            auto same = std::find_if(record.pointNodes.begin(), record.pointNodes.end(),
                                     [&](const MJAutoInterface2<ZANShapeItemPolyCurveNode>& node)
                                     { return node->GetPointRef() == spec.ref; });
            if (same != record.pointNodes.end())
            {
                // Its stems and its selection style may change.
                const unsigned depth = (*same)->GetNodeDepth();
                // Redrawn on both sides of the change, once with the old stems and once with the
                // new ones.
                tool->RedrawNode(same->Get());
                (*same)->SetStems(std::move(spec.stems));
                if ((*same)->GetNodeDepth() != depth)
                    tool->UpdateNodeDepthChange(MJAutoInterface2<MJVENode>(*same));
                tool->RedrawNode(same->Get());
                // Copied before the erase, which invalidates the iterator and drops the record's
                // own reference.
                kept.push_back(*same);
                record.pointNodes.erase(same);
                continue;
            }
            MJAutoInterface2<ZANShapeItemPolyCurveNode> node(
                new ZANShapeItemPolyCurveNode(&curve, spec.ref, tool, std::move(spec.stems)));
            tool->RegisterNode(MJAutoInterface2<MJVENode>(node));
            kept.push_back(node);
        }
    for (MJAutoInterface2<ZANShapeItemPolyCurveNode>& node : record.pointNodes)
        Unregister(tool, node);
    record.pointNodes = std::move(kept);

    // Last step, since it destroys the object that the reference record names.
    if (mode == 1)
        records.erase(found);
}

MJGeometry::MJTransformation2D
ZANShapeItemNodeRecord::GetShapeToApplication(ZANShapeToolSelection& tool)
{
    ZANShapeEditController* controller = tool.GetShapeController();
    return controller != nullptr ? controller->GetShapeTransformation()
                                 : MJGeometry::MJTransformation2D();
}

MJGeometry::MJTransformation2D
ZANShapeItemNodeRecord::GetItemToApplication(const ZANShapeItem& item, ZANShapeToolSelection& tool)
{
    MJGeometry::MJTransformation2D m = item.GetCompleteTransformation();
    // Appended, so a point passes through the item's matrices first and the shape's placement
    // second.
    m.AppendTransformation(GetShapeToApplication(tool));
    return m;
}

MJEditor::MJUndoList& ZANShapeItemNodeRecord::GetUndoList(ZANShapeToolSelection& tool)
{
    ZANShapeEditController* controller = tool.GetShapeController();
    if (MJEditor::MJUndoList* undo =
            controller != nullptr ? controller->ShapeGetUndoList() : nullptr)
        return *undo;
    // A shape in no file still lets its nodes run their drags; nobody
    // observes them.
    class UnobservedUndoList : public MJEditor::MJUndoList
    {
    protected:
        void SendHints(MJEditor::MJUpdateHintList&) override {}
    };
    // One list for the whole program, shared by all tools whose shape has no undo list.
    static UnobservedUndoList own;
    return own;
}

void ZANShapeItemNodeRecord::NameCommand(MJEditor::MJCommand* command, const char* verb,
                                         const ZANShapeItem* item)
{
    if (command == nullptr)
        return;
    MJString description(verb);
    if (item != nullptr)
        description += item->GetName();
    command->SetDescription(description);
}
