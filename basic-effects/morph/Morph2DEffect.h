#pragma once
// The morphs that move each triangle corner within the plane (a lens, a
// spiral): the concrete effect maps a corner of the object to where it is in
// a frame, and the base carries it through the placement onto the stage or
// the movie.

#include "basic-effects/morph/MorphEffect.h"

#include <optional>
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
    // Where each distinct source point went in the frame being moved.
    std::vector<std::optional<MJDrawPoint>> m_moved;
};
