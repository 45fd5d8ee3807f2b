#pragma once
// What the publishing walk knows about one object instance while its timeline
// is published: the character placed for it, the depths reserved for it, and
// how and by which effect it was last placed. The instance owns the record;
// the walk drops it when the timeline is done.

#include "flash/MJSWFColourTransformation.h"
#include "flash/MJSWFObject.h"
#include "flash/MJSWFTransformation.h"

#include "MJUTIL/MJAutoInterface2.h"
#include "MJUTIL/MJString.h"

#include <utility>

class ZANEffect;
class ZANObjectInstance;

namespace MJFlash
{
class MJSWFFrame;
} // namespace MJFlash

class ZANObjectInstancePublishInfo
{
public:
    explicit ZANObjectInstancePublishInfo(MJAutoInterface2<ZANObjectInstance> instance);
    ZANObjectInstancePublishInfo(const ZANObjectInstancePublishInfo& other);
    ZANObjectInstancePublishInfo& operator=(const ZANObjectInstancePublishInfo& other);
    ~ZANObjectInstancePublishInfo();

    MJAutoInterface2<ZANObjectInstance> GetInstance() const;

    MJAutoInterface2<MJFlash::MJSWFObject> GetSWFObject() const { return m_swf_object; }
    void SetSWFObject(MJAutoInterface2<MJFlash::MJSWFObject> object)
    {
        m_swf_object = std::move(object);
    }

    const MJString& GetPlaceName() const { return m_place_name; }
    void SetPlaceName(const MJString& name) { m_place_name = name; }

    int GetInstanceDepth() const { return m_instance_depth; }
    void SetDepth(int depth) { m_instance_depth = depth; }
    int GetDepthLevelsBelow() const { return m_depth_levels_below; }
    int GetDepthLevelsAbove() const { return m_depth_levels_above; }
    void SetDepths(int instance_depth, int levels_below, int levels_above)
    {
        m_instance_depth = instance_depth;
        m_depth_levels_below = levels_below;
        m_depth_levels_above = levels_above;
    }

    // 0 when the instance clips nothing, else the highest depth it clips.
    int GetClipDepth() const { return m_clip_depth; }
    void SetClipDepth(int depth) { m_clip_depth = depth; }

    bool GetCurrentlyPlaced() const { return m_currently_placed; }
    void SetCurrentlyPlaced(bool placed) { m_currently_placed = placed; }

    // What the object was last placed with, read and updated in place.
    MJFlash::MJSWFTransformation& GetSWFTransformation() { return m_swf_transformation; }
    const MJFlash::MJSWFTransformation& GetSWFTransformation() const
    {
        return m_swf_transformation;
    }
    MJFlash::MJSWFColourTransformation& GetSWFColourTransformation()
    {
        return m_swf_colour_transformation;
    }
    const MJFlash::MJSWFColourTransformation& GetSWFColourTransformation() const
    {
        return m_swf_colour_transformation;
    }

    MJAutoInterface2<ZANEffect> GetLastEffect() const;
    void SetLastEffect(MJAutoInterface2<ZANEffect> effect);

    // Lets the effect that published the instance before take its extra
    // objects off the frame; nothing when no effect has published it yet.
    void RemovePreviousEffectSWFObjects(MJFlash::MJSWFFrame* frame);

private:
    MJAutoInterface2<ZANObjectInstance> m_instance;
    MJAutoInterface2<MJFlash::MJSWFObject> m_swf_object;
    MJString m_place_name;
    int m_instance_depth = 0;
    int m_depth_levels_below = 0;
    int m_depth_levels_above = 0;
    int m_clip_depth = 0;
    bool m_currently_placed = false;
    MJFlash::MJSWFTransformation m_swf_transformation;
    MJFlash::MJSWFColourTransformation m_swf_colour_transformation;
    MJAutoInterface2<ZANEffect> m_last_effect;
};
