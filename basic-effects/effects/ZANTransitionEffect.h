#pragma once
// What the transitions share: the direction setting and how it turns a
// frame's progress into how much of the instance is seen, the progress of a
// frame on the stage and in the movie, and the instance drawn alone into a
// picture of its own so that a transition can blend or clip it onto the
// stage.

#include "basic-effects/effects/ZANBasicEffect.h"
#include "basic-effects/effects/ZANBasicEffectsModule.h"
#include "basic-effects/effects/ZANEffectPanel.h"
#include "editor-core/base/MJRegisteredObjectManager.h"
#include "editor-core/base/MJTransformedRect.h"
#include "editor-core/base/ZANEffectInfo.h"
#include "editor-core/model/ZANDrawRounding.h"
#include "editor-core/model/ZANObject.h"

class MJVEDrawBuffer;
class ZANDrawInfo;

// Stored as the first field of every transition's settings record.
enum class ZANTransitionDirection : int
{
    Show = 0,
    Hide = 1,
    ShowHide = 2,
    HideShow = 3
};

// A stored value outside the four directions behaves as Show.
ZANTransitionDirection ZANTransitionDirectionOf(int stored);

// How much of the instance is seen (0 nothing, 1 whole) at progress p.
double ZANTransitionVisibility(int direction, double progress);

// The progress of step k (0 to length - 1) of an effect of length frames. A
// one-frame effect is complete at once: it shows its end.
double ZANTransitionProgress(int step, int length);

// The step the stage shows at frame: frames past the end show the last one.
int ZANTransitionStageStep(const ZANEffectBase& effect, int frame);

// The corners on the view of the effect's instance as
// ZANRenderInstanceToBuffer draws it. False when the instance has no object
// or placement.
bool ZANInstanceRectOnView(const ZANEffectBase& effect, const ZANDrawInfo& info,
                           MJTransformedRect& rect);

// The part of box that lies over the picture info draws into (empty when
// none does, or when info has no picture).
MJDrawRect ZANPartOnPicture(const ZANDrawInfo& info, const MJDrawRect& box);

// Draws the part area (view pixels) of the effect's instance alone, as its
// first placement puts it and untouched by effects or colour, into buffer,
// whose (0, 0) is area's top-left. Only the part a transition shows is drawn:
// an instance scaled far beyond the stage would otherwise need a picture of
// its whole size. False, leaving nothing to draw, when the instance has no
// object or placement, area is empty or no picture of its size can be made.
bool ZANRenderInstanceToBuffer(const ZANEffectBase& effect, const ZANDrawInfo& info,
                               const MJDrawRect& area, MJVEDrawBuffer& buffer);

// A transition's settings record starts with its direction; Properties has
// GetDirection. Effect names its row of the type table (ms_type: one
// placement, an icon of the plug-in's strip of transition icons).
template <typename Effect, typename Properties>
class ZANTransitionEffect : public ZANBasicEffect<Effect, Properties>
{
public:
    // Replaces the progress p by the visibility the effect's direction gives.
    void ApplyTransitionDirection(double& p) const
    {
        p = ZANTransitionVisibility(this->GetProperties().GetDirection(), p);
    }

    // Objects published as one placeable character.
    bool CanApplyTo(MJAutoInterface2<ZANObject> object) const override
    {
        return object && object->GetPublishCapabilities().IsPublishedByEffects();
    }

    // Returns true when a new panel was made; a panel of this type is kept.
    template <typename Control>
    static bool MakeEditControl(Effect* effect, MJAutoPtr2<ZANEffectEditControl>& control)
    {
        return ZANMakeEffectPanel<Control>(effect, control);
    }
};
