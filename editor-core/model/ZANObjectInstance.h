#pragma once
// One appearance of an object definition on a timeline. Instances are counted
// project items. Until the instance model is complete an instance stands in
// no timeline and has no event handlers, and answers accordingly.

#include "MJUTIL/MJReferenceClass.h"

class ZANActionList;
class ZANTimeline;

class ZANObjectInstance : public MJReferenceClass2
{
public:
    ~ZANObjectInstance() override;

    // The timeline that holds the instance; none while it stands in none.
    ZANTimeline* GetTimeline() const;
    // The index of the instance event handler whose action list is that very
    // list, or -1.
    int FindEventHandler(const ZANActionList* actions) const;
    // True when the instance is no longer in the project.
    bool TestRemoved(bool deep) const;

protected:
    ZANObjectInstance() = default;
    ZANObjectInstance(const ZANObjectInstance&) = default;
    ZANObjectInstance& operator=(const ZANObjectInstance&) = default;
};
