#pragma once
// What the tweens that add a motion of their own to the path share (the
// Curve and the Roll): the side of the path their motion keeps to, the
// path's normal on that side, and placing the instance on every frame of
// the effect at the matrix the type gives for it, on the stage and in the
// movie, without colour transformations.

#include "editor-core/model/ZANEffect.h"
#include "geometry/MJPoint2D.h"

class ZANTransformation;

namespace MJGeometry
{
class MJTransformation2D;
}

class ZANTweenPathEffect : public ZANEffectBase
{
public:
    // The side of the path, seen travelling from one key placement to the
    // next on the screen (y down).
    enum Orientation : int
    {
        OrientationLeft = 0,
        OrientationRight = 1,
        // Left when moving right, else right: above a level path.
        OrientationUp = 2,
        // Right when moving right or straight up or down, else left: below a
        // level path.
        OrientationDown = 3
    };

    ~ZANTweenPathEffect() override;

    // Objects published as one placeable character.
    bool CanApplyTo(MJAutoInterface2<ZANObject> object) const override;
    void DrawInstance(const ZANDrawInfo& info) const override;
    void Publish(ZANPublishContext& context, MJFlash::MJSWFSequence* sequence) override;
    void GetExtraPublishDepthLevels(ZANPublishContext& context, int& below, int& above) override;

    // The matrix at the frame; false when there is none (every placement
    // lies after the frame).
    virtual bool GetFrameTransformation(int frame,
                                        MJGeometry::MJTransformation2D& transformation) const = 0;
    virtual int GetOrientation() const = 0;

    // The unit normal of the segment from a to b on the orientation's side
    // (up the page, (0, -1), when the two positions are one) and the
    // segment's length: positive on the left side, negative on the right.
    double GetPathNormal(const ZANTransformation& a, const ZANTransformation& b,
                         MJGeometry::MJPoint2D& normal) const;
    static double GetPathNormal(int orientation, const ZANTransformation& a,
                                const ZANTransformation& b, MJGeometry::MJPoint2D& normal);

protected:
    ZANTweenPathEffect();

    // The matrix that turns by angle about the centre point (a growing angle
    // clockwise on the screen) and then maps by the transformation.
    static MJGeometry::MJTransformation2D TurnAbout(const MJDrawPoint& centre, double angle,
                                                    const MJGeometry::MJTransformation2D& then);
};
