#pragma once
// "Transition/Shape": the instance appears or vanishes through growing
// circles, regular polygons or stars, one over the instance's box or one in
// each cell of a grid laid over it, optionally turning as they grow. The
// stage draws the instance's own picture through an 8-bit mask on which the
// shapes are filled; the movie clips the instance and a copy of it per
// further cell with one white shape per cell, scaled and turned frame by
// frame, on the depth right below the copy it clips.

#include "basic-effects/effects/ZANTransitionEffect.h"
#include "editor-core/base/MJRegisteredObjectManager.h"
#include "platform/os/MJOSGUID.h"

#include <vector>

class MJImage2;

namespace MJFlash
{
class MJSWFShape;
}

class ZANTransitionShapeEffectProperties
{
public:
    bool operator==(const ZANTransitionShapeEffectProperties&) const = default;
    enum ShapeKind
    {
        Circle = 0,
        Polygon = 1,
        Star = 2
    };
    // The ranges the panel offers. A value read from a file outside them
    // becomes its default with a line in the load's report; the drawing
    // still brings values set otherwise into them.
    static constexpr int ms_min_sides = 3, ms_max_sides = 20;
    static constexpr int ms_min_star_strength = 1, ms_max_star_strength = 100;
    static constexpr int ms_min_cells = 1, ms_max_cells = 10;
    static constexpr int ms_max_speed = 3600;

    int GetDirection() const { return m_direction; }
    void SetDirection(int direction) { m_direction = direction; }
    int GetShape() const { return m_shape; }
    void SetShape(int shape) { m_shape = shape; }
    // Polygon sides, or star points.
    int GetSides() const { return m_sides; }
    void SetSides(int sides) { m_sides = sides; }
    // The points of a star lie at the inner radius divided by a hundredth of
    // this; the panel shows 101 minus it.
    int GetStarStrength() const { return m_starStrength; }
    void SetStarStrength(int strength) { m_starStrength = strength; }
    int GetRows() const { return m_rows; }
    void SetRows(int rows) { m_rows = rows; }
    int GetColumns() const { return m_columns; }
    void SetColumns(int columns) { m_columns = columns; }
    // Half degrees a second of the effect's length at full visibility:
    // positive turns clockwise on the screen, negative anticlockwise.
    int GetRotationSpeed() const { return m_rotationSpeed; }
    void SetRotationSpeed(int speed) { m_rotationSpeed = speed; }

    // The record with every value brought into the panel's ranges.
    ZANTransitionShapeEffectProperties Clamped() const;

    // A missing or damaged folder gives the defaults.
    void Read(ZANStructuredFile* file);
    void Write(ZANStructuredFile* file) const;

private:
    int m_direction = static_cast<int>(ZANTransitionDirection::Show);
    int m_shape = Circle;
    int m_sides = 5;
    int m_starStrength = 51;
    int m_rows = 1;
    int m_columns = 1;
    int m_rotationSpeed = 180;
};

class ZANTransitionShapeEffect
    : public ZANTransitionEffect<ZANTransitionShapeEffect, ZANTransitionShapeEffectProperties>
{
public:
    // One cell of the grid: its centre and the length of its diagonal.
    struct Cell
    {
        MJDrawPoint centre;
        double diagonal = 0;
    };

    ZANTransitionShapeEffect();
    ~ZANTransitionShapeEffect() override;

    static const ZANBasicEffectTypeRow ms_type;

    bool CreateEditControl(MJAutoPtr2<ZANEffectEditControl>& control) override;
    void DrawInstance(const ZANDrawInfo& info) const override;
    void Publish(ZANPublishContext& context, MJFlash::MJSWFSequence* sequence) override;
    // One depth under the instance for the first mask; a mask and a copy of
    // the instance over it for every further cell.
    void GetExtraPublishDepthLevels(ZANPublishContext& context, int& below, int& above) override;
    // Ends every mask and copy in the frame where the instance's next effect
    // starts; the instance's own depth stays.
    void RemoveEffectSWFObjects(MJFlash::MJSWFFrame* frame) override;

    // The rectangle cut into rows by columns, row by row from the top, left
    // to right; edges and centres truncated towards zero.
    static std::vector<Cell> GetCells(const MJDrawRect& rect, int rows, int columns);
    // The record's polygon (its inscribed circle of the radius) and star (the
    // first vertex an inner one), turned by angle radians, clockwise on a
    // y-down screen. Vertices truncated towards zero.
    std::vector<MJDrawPoint> GetPolygonPoints(const MJDrawPoint& centre, int radius,
                                              double angle) const;
    std::vector<MJDrawPoint> GetStarPoints(const MJDrawPoint& centre, int radius,
                                           double angle) const;
    // The radians the shapes have turned at full visibility: the speed in
    // half degrees a second over the effect's length at the movie's frame
    // rate (a rate below 1 counts as 1).
    double GetTurningAngle() const;
    // The white shape of the record in the box (twips) the movie scales and
    // turns per cell: a circle of radius 1000, or a polygon or star whose
    // inscribed circle has radius 1000, so that the movie's shapes have the
    // size the stage's have.
    MJAutoInterface2<MJFlash::MJSWFShape> CreateMaskShape() const;
    // The 8-bit mask of the part area of the instance's box (both in view
    // pixels), white where the instance shows at visibility v, its (0, 0)
    // area's top-left; false when it cannot be made.
    bool DrawMask(MJImage2& mask, const MJDrawRect& box, const MJDrawRect& area, double v) const;

private:
    int GetFrameRate() const;

    int m_maskDepth = 0;
    int m_maskCount = 0;
};
