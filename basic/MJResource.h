#pragma once
// A cached, reference-counted media resource (an image or a sound of a
// project), and the hint that tells observers one of them changed on disk.

#include "MJUTIL/MJReferenceClass.h"
#include "basic/MJResourceIdentifier.h"
#include "basic/MJUpdateHint.h"

#include <cstdint>

class IMJResource : public virtual IMJReferenceClass2
{
public:
    virtual const MJResourceIdentifier& GetID() const = 0;
    // The memory the resource occupies, in bytes, as counted against the cache.
    virtual int GetResourceSize() const = 0;
    // Milliseconds of the system clock (MJOSClock) at the last use.
    virtual uint32_t GetLastUsedTime() const = 0;
    virtual void SetLastUsedTime(uint32_t time) = 0;
    virtual int GetReferenceCount() const = 0;
    // True when the resource's source changed since it was loaded; the
    // resource brings itself up to date.
    virtual bool CheckDiskChanges() = 0;
};

// The base of cached resources. Its count starts at 1, its creator's.
class MJResource : public IMJResource, public MJReferenceClass2
{
public:
    explicit MJResource(const MJResourceIdentifier& id);
    ~MJResource() override;

    const MJResourceIdentifier& GetID() const override { return m_id; }
    // 0: subclasses that hold data count it.
    int GetResourceSize() const override;
    uint32_t GetLastUsedTime() const override { return m_last_used_time; }
    void SetLastUsedTime(uint32_t time) override { m_last_used_time = time; }
    int GetReferenceCount() const override { return MJReferenceClassCount(); }
    // False: subclasses that load files check them.
    bool CheckDiskChanges() override;

    // Stamps the resource as used now.
    void SetUsedNow();

private:
    MJResourceIdentifier m_id;
    uint32_t m_last_used_time = 0;
};

// Names the resource that changed on disk. The pointer is not counted: it is
// valid while the hint is delivered.
class MJResourceChangedUpdateHint : public MJEditor::MJUpdateHint
{
public:
    explicit MJResourceChangedUpdateHint(MJResource* resource) : m_resource(resource) {}

    MJResource* GetResource() const { return m_resource; }

private:
    MJResource* m_resource;
};
