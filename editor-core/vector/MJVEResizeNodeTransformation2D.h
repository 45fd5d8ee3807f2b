#pragma once
// The resize node over objects placed by a bare matrix. One drag changes
// every object the derived class lists alike; the node's own object places
// the handles and gives the angles.
//
// A resize drag scales each object's axes so that the dragged side follows
// the mouse about the fixed point (the opposite side, or the centre with
// Control; Shift keeps the aspect); rotate and skew drags turn or shear each
// object about its own centre, snapped to the grid's increments when
// snapping is on. A flat object is not stretched along the side it has no
// extent in.

#include "editor-core/vector/MJVEResizeNode.h"
#include "geometry/MJPoint2D.h"
#include "geometry/MJTransformation2D.h"

class MJVEResizeNodeTransformation2D : public MJVEResizeNode
{
public:
    explicit MJVEResizeNodeTransformation2D(NodePosition position);
    MJVEResizeNodeTransformation2D(const MJVEResizeNodeTransformation2D&) = default;
    MJVEResizeNodeTransformation2D& operator=(const MJVEResizeNodeTransformation2D&) = default;
    ~MJVEResizeNodeTransformation2D() override;

protected:
    void UpdateResizeDrag(const MJDrawPoint& point, unsigned flags) override;
    void UpdateRotateDrag(const MJDrawPoint& point, unsigned flags) override;
    void UpdateSkewDrag(const MJDrawPoint& point, unsigned flags) override;

    virtual int GetTotalObjects() const = 0;
    virtual MJDrawRect GetObjectBoundingRect(int index) = 0;
    virtual void GetObjectTransformation(int index, MJGeometry::MJTransformation2D& matrix) = 0;
    virtual void SetObjectBoundingRect(int index, const MJDrawRect& rect,
                                       MJEditor::MJCommand* command) = 0;
    virtual void SetObjectTransformation(int index, const MJGeometry::MJTransformation2D& matrix,
                                         MJEditor::MJCommand* command) = 0;

    using MJVEResizeNode::GetObjectBoundingRect;
    using MJVEResizeNode::GetObjectTransformation;

    // Scales the matrix's axes so that the dragged point moves by delta
    // (application units) while the fixed point stays.
    void CalculateResizeTransformation(MJDrawRect& rect, MJGeometry::MJTransformation2D& matrix,
                                       const MJDrawPoint& delta, bool snap, bool keepAspect,
                                       bool aboutCentre) const;
    // The turn (radians, anticlockwise on the stage as the matrix turns) from
    // start to point about the centre; with snap, so that the matrix's x axis
    // ends on a multiple of the rotation increment.
    double CalculateRotateAngle(const MJGeometry::MJTransformation2D& matrix,
                                const MJDrawPoint& start, const MJDrawPoint& point,
                                const MJDrawPoint& centre, bool snap) const;
    // The shear factors that move the dragged side with the mouse.
    void CalculateSkew(const MJGeometry::MJTransformation2D& matrix, MJGeometry::MJPoint2D& skew,
                       const MJGeometry::MJPoint2D& start, const MJGeometry::MJPoint2D& point,
                       const MJGeometry::MJPoint2D& centre, bool snap) const;
};
