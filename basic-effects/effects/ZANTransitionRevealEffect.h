#pragma once
// "Transition/Reveal": a rectangle the size of the instance's box slides in
// from the side the angle names, and only the part of the instance under it
// is seen. The stage clips the instance's own picture; the movie masks the
// instance, placed once, with a morph shape on the depth below it whose ratio
// follows the visibility.

#include "basic-effects/effects/ZANTransitionEffect.h"
#include "editor-core/base/MJRegisteredObjectManager.h"
#include "platform/os/MJOSGUID.h"

namespace MJFlash
{
class MJSWFObject;
}

class ZANTransitionRevealEffectProperties
{
public:
    bool operator==(const ZANTransitionRevealEffectProperties&) const = default;
    int GetDirection() const { return m_direction; }
    void SetDirection(int direction) { m_direction = direction; }
    // Degrees clockwise from the top of the stage: 0 top, 90 right, 180
    // bottom, 270 left.
    int GetAngle() const { return m_angle; }
    void SetAngle(int angle) { m_angle = angle; }

    // A missing or damaged folder gives the defaults; a direction the panel
    // cannot give becomes Show with a line in the load's report, and the
    // angle is taken modulo 360.
    void Read(ZANStructuredFile* file);
    void Write(ZANStructuredFile* file) const;

private:
    int m_direction = static_cast<int>(ZANTransitionDirection::Show);
    int m_angle = 270;
};

class ZANTransitionRevealEffect
    : public ZANTransitionEffect<ZANTransitionRevealEffect, ZANTransitionRevealEffectProperties>
{
public:
    ZANTransitionRevealEffect();
    ~ZANTransitionRevealEffect() override;

    static const ZANBasicEffectTypeRow ms_type;

    bool CreateEditControl(MJAutoPtr2<ZANEffectEditControl>& control) override;
    void DrawInstance(const ZANDrawInfo& info) const override;
    void Publish(ZANPublishContext& context, MJFlash::MJSWFSequence* sequence) override;
    // One depth under the instance for the mask.
    void GetExtraPublishDepthLevels(ZANPublishContext& context, int& below, int& above) override;
    // Ends the mask in the frame where the instance's next effect starts.
    void RemoveEffectSWFObjects(MJFlash::MJSWFFrame* frame) override;

    // The angle in 0 to 359.
    static int ReduceAngle(int angle);
    // The top-left corner at which a rectangle of the box's size stands just
    // outside the box, on the side of the angle.
    static MJDrawPoint GetTransitionStartPoint(const MJDrawRect& box, int angle);
    // The box's size slid from the start point (v = 0) onto the box (v = 1).
    static MJDrawRect GetTransitionOffsetRect(const MJDrawRect& box, int angle, double v);
    // What of the box is seen at visibility v: no area at 0, the box at 1.
    static MJDrawRect GetRevealRect(const MJDrawRect& box, int angle, double v);

    // The white rectangle that grows from no area onto the instance's box in
    // twips; null without an instance, placement or object.
    MJAutoInterface2<MJFlash::MJSWFObject> CreateRevealMaskShape() const;

private:
    int m_maskDepth = 0;
};
