#pragma once
// The morphs that move each triangle corner within the plane (a lens, a
// spiral): the concrete effect maps a corner of the object to where it is in
// a frame, and the base carries it through the placement onto the stage or
// the movie.

#include "basic-effects/morph/MorphEffect.h"
#include "basic-effects/morph/MorphPointTerms.h"
#include "geometry/MJPoint2D.h"

#include <vector>

class Morph2DEffect : public MorphEffect
{
public:
    void MovePoints(int frame, int length, const MJDrawRect& bounds,
                    const MJGeometry::MJTransformation2D& transformation) override;

    // Called once per frame before the corners are mapped.
    virtual void PrepareFrame(int frame, int length, const MJDrawRect& bounds);
    // Where the source corner (twips in the object) goes in the frame, in
    // twips in the object's own coordinates.
    virtual void MapPoint(MJGeometry::MJPoint2D& point, const MJDrawPoint& source, int frame,
                          int length, const MJDrawRect& bounds, int triangle) = 0;

protected:
    Morph2DEffect() = default;
    Morph2DEffect(const Morph2DEffect& other) : MorphEffect(other) {}

private:
    // A numbered point as one frame moved it: where the type mapped it, and
    // where that took it.
    struct MovedPoint
    {
        MJGeometry::MJPoint2D m_mapped;
        MJDrawPoint m_destination;
        // Elsewhere than in the frame before.
        bool m_changed = true;
    };
    // The numbered points of the triangles being moved, and the
    // transformation that moved them: while they hold a frame before this
    // one moved by the same, a point mapped where it was keeps its
    // destination, and a triangle none of whose corners changed is left as
    // it is.
    MorphMovedPoints<MovedPoint> m_movedPoints;
    double m_movedBy[9] = {};
};
