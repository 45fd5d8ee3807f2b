#pragma once
// Draws a shape of straight segments, one click per point, with a segment
// that follows the mouse while the button is held. Each point is one undoable
// command: the first segment "Create Polyline" (on the stage with the new
// shape object and its instance), every further point "Add Polyline Point".
// A right click ends the shape and hands back to the default tool.

#include "basic-objects/shape/ZANShapeToolPenBase.h"

class ZANShapeItemPolyCurve;

class ZANShapeToolPolyLine : public ZANShapeToolPenBase
{
public:
    explicit ZANShapeToolPolyLine(ZANShapeEditController* controller);
    ZANShapeToolPolyLine(ZANTimeline* timeline, MJVEView* view);
    ~ZANShapeToolPolyLine() override;

    // Both start a new shape.
    void Attach() override;
    void Detach() override;

    // A press opens the point's command; moves (and drag steps) until the
    // release rebuild it at the pointer; the release commits it.
    void LeftMouseDown(const MJDrawPoint& point, unsigned flags) override;
    void LeftMouseClick(const MJDrawPoint& point, unsigned flags) override;
    void BeginLeftDrag(const MJDrawPoint& point, unsigned flags) override;
    void UpdateLeftDrag(const MJDrawPoint& point, unsigned flags) override;
    void EndLeftDrag(const MJDrawPoint& point, unsigned flags) override;
    // Takes back what the press added.
    void CancelLeftDrag() override;
    void RightMouseDown(const MJDrawPoint& point, unsigned flags) override;
    void RightMouseClick(const MJDrawPoint& point, unsigned flags) override;
    void MouseMove(const MJDrawPoint& point, unsigned flags) override;

    ZANShapeItemPolyCurve* GetPolylineItem() const { return m_polyline; }

protected:
    // "Create Polyline", then "Add Polyline Point".
    void InitialiseCommand() override;
    // The first segment's middle.
    void CalculateShapeObjectOffset() override;
    void CreateShapeItem(MJAutoPtr2<ZANShapeItem>& item) override;
    // No fill; the item keeps its own line.
    void SetShapeItemStyles(ZANShapeItem* item) override;

private:
    void CreatePolyCurve(const MJDrawPoint& a, const MJDrawPoint& b);
    void AddLinearSegment(const MJDrawPoint& p);
    // The shape object's origin on the stage, rounded to whole twips, which
    // every point of the item is relative to; (0, 0) in the editor.
    MJGeometry::MJPoint2D GetItemOrigin() const;

    ZANShapeItemPolyCurve* m_polyline = nullptr; // owned by its item list
    bool m_firstSegmentDone = false;
    MJDrawPoint m_firstPoint;
    MJDrawPoint m_secondPoint;
};
