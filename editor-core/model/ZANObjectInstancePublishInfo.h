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

    const MJAutoInterface2<MJFlash::MJSWFObject>& GetSWFObject() const { return m_swfObject; }
    void SetSWFObject(MJAutoInterface2<MJFlash::MJSWFObject> object)
    {
        m_swfObject = std::move(object);
    }

    const MJString& GetPlaceName() const { return m_placeName; }
    void SetPlaceName(const MJString& name) { m_placeName = name; }

    int GetInstanceDepth() const { return m_instanceDepth; }
    void SetDepth(int depth) { m_instanceDepth = depth; }
    int GetDepthLevelsBelow() const { return m_depthLevelsBelow; }
    int GetDepthLevelsAbove() const { return m_depthLevelsAbove; }
    void SetDepths(int instance_depth, int levels_below, int levels_above)
    {
        m_instanceDepth = instance_depth;
        m_depthLevelsBelow = levels_below;
        m_depthLevelsAbove = levels_above;
    }

    // 0 when the instance clips nothing, else the highest depth it clips.
    int GetClipDepth() const { return m_clipDepth; }
    void SetClipDepth(int depth) { m_clipDepth = depth; }

    bool GetCurrentlyPlaced() const { return m_currentlyPlaced; }
    void SetCurrentlyPlaced(bool placed) { m_currentlyPlaced = placed; }
    // A named instance hidden in place (colour scale 0) until it is placed
    // with a colour transformation again.
    bool GetHiddenInPlace() const { return m_hiddenInPlace; }
    void SetHiddenInPlace(bool hidden) { m_hiddenInPlace = hidden; }

    // What the object was last placed with, read and updated in place.
    MJFlash::MJSWFTransformation& GetSWFTransformation() { return m_swfTransformation; }
    const MJFlash::MJSWFTransformation& GetSWFTransformation() const { return m_swfTransformation; }
    // The transformation above as the file stores it, encoded again only
    // when its values changed since the last call.
    const MJFlash::MJSWFEncodedMatrix& GetEncodedSWFTransformation() const
    {
        if (!m_encodedValid || !m_encodedFrom.HasSameValues(m_swfTransformation))
        {
            m_encodedFrom = m_swfTransformation;
            m_encodedSWFTransformation = m_swfTransformation.Encode();
            m_encodedValid = true;
        }
        return m_encodedSWFTransformation;
    }
    // Sets the transformation placed together with its encoding.
    void SetSWFTransformation(const MJFlash::MJSWFTransformation& transformation,
                              const MJFlash::MJSWFEncodedMatrix& encoded)
    {
        m_swfTransformation = transformation;
        m_encodedFrom = transformation;
        m_encodedSWFTransformation = encoded;
        m_encodedValid = true;
    }
    MJFlash::MJSWFColourTransformation& GetSWFColourTransformation()
    {
        return m_swfColourTransformation;
    }
    const MJFlash::MJSWFColourTransformation& GetSWFColourTransformation() const
    {
        return m_swfColourTransformation;
    }

    // The effect that published the instance most recently. It is not
    // counted: the instance holds its effects for as long as the walk keeps
    // this record, and the walk sets it at every effect.
    ZANEffect* GetLastEffect() const { return m_lastEffect; }
    void SetLastEffect(ZANEffect* effect) { m_lastEffect = effect; }

    // Lets the effect that published the instance before take its extra
    // objects off the frame; nothing when no effect has published it yet.
    void RemovePreviousEffectSWFObjects(MJFlash::MJSWFFrame* frame);

private:
    MJAutoInterface2<ZANObjectInstance> m_instance;
    MJAutoInterface2<MJFlash::MJSWFObject> m_swfObject;
    MJString m_placeName;
    int m_instanceDepth = 0;
    int m_depthLevelsBelow = 0;
    int m_depthLevelsAbove = 0;
    int m_clipDepth = 0;
    bool m_currentlyPlaced = false;
    bool m_hiddenInPlace = false;
    MJFlash::MJSWFTransformation m_swfTransformation;
    mutable bool m_encodedValid = false;
    mutable MJFlash::MJSWFTransformation m_encodedFrom;
    mutable MJFlash::MJSWFEncodedMatrix m_encodedSWFTransformation;
    MJFlash::MJSWFColourTransformation m_swfColourTransformation;
    ZANEffect* m_lastEffect = nullptr;
};
