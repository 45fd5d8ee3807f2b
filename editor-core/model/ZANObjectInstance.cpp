#include "editor-core/model/ZANObjectInstance.h"

ZANObjectInstance::~ZANObjectInstance() = default;

ZANTimeline* ZANObjectInstance::GetTimeline() const
{
    return nullptr;
}

int ZANObjectInstance::FindEventHandler(const ZANActionList*) const
{
    return -1;
}

bool ZANObjectInstance::TestRemoved(bool) const
{
    return GetTimeline() == nullptr;
}
