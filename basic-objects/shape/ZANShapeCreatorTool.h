#pragma once
// Draws a new shape item by dragging a rectangle: a rectangle, an ellipse
// (the circle tool) or a preset outline scaled into the dragged box. Control
// centres the box on the drag's start; Shift locks the proportions of a
// rectangle or circle to 1 : 1 and frees those of a preset, which otherwise
// keeps its own. The whole gesture is one live "Draw Shape" command of the
// drawing tool base, in the shape editor or on the stage.

#include "basic-objects/shape/ZANShapeToolPenBase.h"
#include "geometry/MJMultiPolyShape.h"
#include "geometry/MJRect2D.h"
#include "geometry/MJTransformation2D.h"

class ZANShapeCreatorTool : public ZANShapeToolPenBase
{
public:
    enum ShapeToolType : int
    {
        ShapeToolRectangle = 0,
        ShapeToolCircle = 1,
        ShapeToolPreset = 2,
    };

    explicit ZANShapeCreatorTool(ZANShapeEditController* controller);
    ZANShapeCreatorTool(ZANTimeline* timeline, MJVEView* view);
    ~ZANShapeCreatorTool() override;

    void SetShapeRect();
    void SetShapeCircle();
    // The preset keeps the proportions of its bounding box.
    void SetPresetShape(const MJGeometry::MJMultiPolyShape& shape);
    const MJGeometry::MJMultiPolyShape& GetShape() const { return m_shape; }
    ShapeToolType GetShapeToolType() const { return m_type; }

    // The closed unit square: four line points from (0, 0).
    static void MakeRect(MJGeometry::MJMultiPolyShape& shape);
    // The circle in the unit square: four quarter arcs from the right-most
    // point (1, 0.5), twelve cubic points.
    static void MakeCircle(MJGeometry::MJMultiPolyShape& shape);
    // Maps the box onto the rectangle. A box without width (height) puts
    // its points on the rectangle's middle across that side, where a plain
    // box-to-box mapping would divide by nothing.
    static MJGeometry::MJTransformation2D MapBoxOnto(const MJGeometry::MJRect2D& box,
                                                     const MJGeometry::MJRect2D& rect);

    // The rectangle to fill, in twips, with the keys held now.
    MJDrawRect GetDragRectTwips() const;

    void MouseMove(const MJDrawPoint& point, unsigned flags) override;
    // The tool's name and help; in panel 0 the rectangle and its size while
    // dragging, else the pointer, in pixels.
    void UpdateStatusBar() override;

protected:
    void StartDrag(const MJDrawPoint& twips, unsigned flags) override;
    void UpdateDrag(const MJDrawPoint& twips, unsigned flags) override;
    // The centre of the drag rectangle.
    void CalculateShapeObjectOffset() override;
    void CreateShapeItem(MJAutoPtr2<ZANShapeItem>& item) override;
    // "Rectangle", "Circle" or "Shape".
    MJString GetShapeObjectBaseName() override;

    MJString GetToolName() const;

private:
    MJDrawPoint m_statusPosition;
    MJDrawPoint m_dragStart;
    MJDrawPoint m_dragCurrent;
    MJGeometry::MJMultiPolyShape m_shape;
    double m_aspectWidth = 1.0;
    double m_aspectHeight = 1.0;
    ShapeToolType m_type = ShapeToolRectangle;
};
