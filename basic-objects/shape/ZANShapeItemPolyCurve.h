#pragma once
// The shape item that carries geometry: contours of typed points in the
// item's coordinates (twips). A point's kind (type & 7) says what segment
// starts at it: 0 a line, 1 a quadratic whose control (kind 2) follows, 3 a
// cubic whose two controls (kinds 4 and 5) follow, 6 the last point of an
// open contour, whose closing segment fills but is not stroked. Bit 16 marks
// a cubic anchor with symmetric handles. A segment that needs a point past
// the contour's last ends on its first point.
//
// Points that break that structure (from a file) are kept as they are; every
// walk over a contour stops where they start.
#include <memory>
#include <vector>

#include "basic-objects/shape/ZANShapeItem.h"
#include "basic/MJCommand.h"
#include "basic/MJSelection.h"
#include "geometry/MJMultiPolyShape.h"
#include "geometry/MJPoint2D.h"

class MJDTypeShapeDrawBuffer;
struct ZANShapeItemNodeRecord;

class ZANShapeItemPolyCurve : public ZANShapeItem
{
public:
    enum PointKind : int
    {
        KindLine = 0,
        KindQuadratic = 1,
        KindQuadraticControl = 2,
        KindCubic = 3,
        KindCubicControl1 = 4,
        KindCubicControl2 = 5,
        KindOpenEnd = 6,
        KindMask = 7,
        Symmetric = 16,
    };
    // The type words the editor's tools give anchors.
    enum PointType : int
    {
        PointTypeLine = 0,
        PointTypeCubic = 3,
        PointTypeCubicSymmetric = 19,
    };
    // What a primitive change tells its command's observers.
    enum HintKind : int
    {
        HintNone = 0,
        HintStructure = 1,
        HintMoved = 2,
    };

    struct Point
    {
        int type = 0;
        double x = 0.0;
        double y = 0.0;
        int GetKind() const { return type & KindMask; }
        bool operator==(const Point&) const = default;
    };
    using Contour = std::vector<Point>;

    // A point named by its position; the item keeps the references of its
    // point selection up to date when points come and go.
    struct PointRef
    {
        ZANShapeItemPolyCurve* item = nullptr;
        int contour = 0;
        int point = 0;
        bool operator==(const PointRef&) const = default;
    };

    ZANShapeItemPolyCurve();
    ~ZANShapeItemPolyCurve() override;

    void CreateCopy(MJAutoPtr2<ZANShapeItem>& copy) const override;
    void Draw(const ZANDrawInfo& info, const MJGeometry::MJTransformation2D& m,
              const MJGeometry::MJColourTransformation& ct) const override;
    MJDrawRect GetUntransformedBoundingRect(MJDrawRect* exact) const override;
    bool HitTest(const MJDrawPoint& point) const override;
    void ClearSelection() override;
    // With a shape selection tool: mode 0 gives the item its selection node
    // and, while it is selected, its resize and point nodes; mode 1 takes
    // them all away. Other controllers get no nodes.
    void RegisterNodes(MJVENodeController* controller, int mode) override;
    bool CanTransformItemDirect() const override { return true; }
    // Every point is mapped as a move of points (nodes stay).
    void TransformItemDirect(const ZANTransformation& t, MJEditor::MJCommand* command) override;
    void Publish(ZANPublishContext& context,
                 const MJGeometry::MJTransformation2D& m) const override;
    void BuildShapeVector(ZANObjectShapeVector& vector) const override;
    ItemType GetItemType() const override { return ItemTypePolyCurve; }
    // Missing values read as 0; counts are bounded by the values present.
    void ReadItem(ZANStructuredFile* file) override;
    void WriteItem(ZANStructuredFile* file) override;

    int GetTotalContours() const { return static_cast<int>(m_contours.size()); }
    int GetTotalPoints(int c) const { return static_cast<int>(m_contours[c].size()); }
    Point& GetPoint(int c, int i) { return m_contours[c][i]; }
    const Point& GetPoint(int c, int i) const { return m_contours[c][i]; }
    bool IsContourOpen(int c) const;
    // Points of kinds 0, 1, 3 and 6.
    int GetTotalSegments(int c) const;
    // From an anchor of the kind up to the next anchor; -1 for a control kind.
    static int GetSegmentPoints(int kind);
    // The points of the segment starting at i (as many as exist up to the
    // contour's end), or -1 when i is no anchor.
    int GetSegment(int c, int i, std::vector<Point>& points) const;

    // Replaces every contour, with no command and no hint.
    void SetShape(const MJGeometry::MJMultiPolyShape& shape);
    void BuildMultiPolyShape(MJGeometry::MJMultiPolyShape& shape) const;
    // The box of every point, controls included, truncated toward zero.
    MJDrawRect GetControlBoundingRect() const;

    // Navigation.
    static bool IsAnchorKind(int kind, bool includeLast);
    bool IsAnchor(const PointRef& ref, bool includeLast) const;
    bool NextAnchor(PointRef& ref, bool includeLast) const;
    bool PreviousAnchor(PointRef& ref, bool includeLast) const;

    // The point selection.
    MJEditor::MJSelection<PointRef>& GetPointSelection() { return m_selection; }

    // Primitive changes; without a command they happen at once.
    void InsertContour(int c, std::unique_ptr<Contour>& contour, MJEditor::MJCommand* command,
                       int hints);
    int AddContour(MJEditor::MJCommand* command);
    void RemoveContour(int c, std::unique_ptr<Contour>& out, MJEditor::MJCommand* command,
                       int hints);
    void RemoveContour(int c, MJEditor::MJCommand* command);
    void InsertPoints(int c, int i, const Point* points, int n, MJEditor::MJCommand* command,
                      int hints);
    void RemovePoints(int c, int i, Point* out, int n, MJEditor::MJCommand* command, int hints);
    void ChangePoints(int c, int i, const Point* points, int n, MJEditor::MJCommand* command,
                      int hints);

    // Segment operations.
    void InsertSegment(int c, int i, const Point* points, MJEditor::MJCommand* command);
    void ReplaceSegment(int c, int i, const Point* points, MJEditor::MJCommand* command);
    void RemoveSegment(int c, int i, MJEditor::MJCommand* command);
    void MovePoints(int c, int i, const MJGeometry::MJPoint2D* positions, int n,
                    MJEditor::MJCommand* command);

    // Whether the last drawing built the cache anew (for the views' tests).
    bool GetDrawCacheRebuilt() const { return m_cacheRebuilt; }
    const MJDTypeShapeDrawBuffer* GetDrawCache() const { return m_cache.get(); }

    class PolyCurveAction;

    // A copy of point references that the item keeps up to date, as it does
    // its selection's, while the copy lives: a command that walks the
    // selection while its own edits renumber and remove points walks one of
    // these. A reference whose point went has a null item.
    class TrackedReferences
    {
    public:
        TrackedReferences(ZANShapeItemPolyCurve& item, std::vector<PointRef> refs);
        TrackedReferences(const TrackedReferences&) = delete;
        TrackedReferences& operator=(const TrackedReferences&) = delete;
        ~TrackedReferences();
        int GetTotal() const { return static_cast<int>(m_refs.size()); }
        const PointRef& Get(int index) const { return m_refs[static_cast<size_t>(index)]; }

    private:
        ZANShapeItemPolyCurve& m_item;
        std::vector<PointRef> m_refs;
    };
    // Whether the reference names a point of this item now.
    bool IsValidReference(const PointRef& ref) const;

protected:
    void OnGeometryChanged() override;

private:
    ZANShapeItemPolyCurve(const ZANShapeItemPolyCurve& other);

    enum Update
    {
        UpdateContourInserted,
        UpdateContourRemoved,
        UpdatePointsInserted,
        UpdatePointsRemoved,
    };
    void UpdateReferences(Update update, int c, int i, int n);
    void AddHints(MJEditor::MJCommand* command, int hints);
    void RunAction(std::unique_ptr<PolyCurveAction> action, MJEditor::MJCommand* command,
                   int hints);
    // The index just past the segment's points, or -1 when the segment runs
    // past the contour's end or i starts none. last is the segment's end.
    int SegmentEnd(const Contour& contour, int i) const;
    void RebuildCache(const MJGeometry::MJTransformation2D& m) const;
    MJGeometry::MJTransformation2D DrawMatrix(const MJGeometry::MJTransformation2D& m) const;

    std::vector<Contour> m_contours;
    MJEditor::MJSelection<PointRef> m_selection;
    std::vector<std::vector<PointRef>*> m_tracked;
    // One per selection tool that shows the item's nodes; a copy has none.
    std::vector<std::unique_ptr<ZANShapeItemNodeRecord>> m_nodeRecords;
    mutable std::unique_ptr<MJDTypeShapeDrawBuffer> m_cache;
    mutable bool m_cacheRebuilt = false;
    mutable double m_cacheLineWidth = 0.0;
};

// The undoable primitive change of a poly-curve: insert or remove a contour,
// insert, remove or change points.
class ZANShapeItemPolyCurve::PolyCurveAction : public MJEditor::MJEditAction
{
public:
    enum Operation : int
    {
        InsertContour = 0,
        RemoveContour = 1,
        InsertPoints = 2,
        RemovePoints = 3,
        ChangePoints = 4,
    };
    PolyCurveAction(ZANShapeItemPolyCurve* item, int operation, int c, int i,
                    std::vector<Point> points, std::unique_ptr<Contour> contour);
    ~PolyCurveAction() override;

protected:
    bool DoAction() override;
    bool UndoAction() override;

private:
    bool Apply(int operation);

    ZANShapeItemPolyCurve* m_item;
    int m_operation;
    int m_contourIndex;
    int m_pointIndex;
    std::vector<Point> m_points;
    std::unique_ptr<Contour> m_contour;
};
