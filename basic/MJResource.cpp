/*
 * Gives cached resources their defaults (no bytes, no disk change) and stamps their last use from
 * the millisecond clock.
 */
#include "basic/MJResource.h"

#include "platform/os/MJOSClock.h"

MJResource::MJResource(const MJResourceIdentifier& id) : m_id(id) {}

MJResource::~MJResource() = default;

int MJResource::GetResourceSize() const
{
    return 0;
}

bool MJResource::CheckDiskChanges()
{
    return false;
}

void MJResource::SetUsedNow()
{
    m_last_used_time = MJOSClock::GetMilliseconds();
}
