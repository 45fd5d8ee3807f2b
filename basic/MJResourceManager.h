#pragma once
// The cache of media resources. It holds each resource once counted, finds
// one by its identifier, drops the least recently used resources that nobody
// else holds when it grows beyond its size, and, one resource per idle call,
// asks each resource whether its file changed on disk, telling its observers
// through an MJResourceChangedUpdateHint when one did.
//
// Every operation takes the cache's re-entrant lock, so that the cache may be
// used from more than one thread. Observers are called while it is held: an
// observer must not wait for another thread that needs the cache.

#include "MJUTIL/MJAutoInterface2.h"
#include "basic/MJResource.h"
#include "basic/MJUpdateHint.h"
#include "platform/os/MJOSLock.h"

#include <cstdint>
#include <list>
#include <vector>

class MJResourceManager
{
public:
    using ResourceList = std::list<MJResource*>;

    // The cache size at construction, in bytes.
    static constexpr int ms_default_cache_size = 0x100000;
    // A new pass of Scan starts at most this often, in milliseconds.
    static constexpr uint32_t ms_scan_pass_interval = 1000;

    MJResourceManager();
    MJResourceManager(const MJResourceManager&) = delete;
    MJResourceManager& operator=(const MJResourceManager&) = delete;
    // Releases the cache's reference to every resource.
    virtual ~MJResourceManager();

    // Checks at most one resource against the disk; called from idle work.
    void Scan();

    // One target may be registered more than once; it then hears every hint
    // as often. Unregistering removes every entry of it.
    void RegisterObserver(MJEditor::MJEditUpdateTarget* target);
    void UnregisterObserver(MJEditor::MJEditUpdateTarget* target);

protected:
    // The first cached resource with that identifier, with a reference for
    // the holder; unless keep_time, it is stamped as used now. Empty when none.
    MJAutoInterface2<MJResource> FindResourceA(const MJResourceIdentifier& id, bool keep_time);
    // Caches the resource (adding a reference for the cache) after making
    // room for it. A cached resource with the same identifier is stamped as
    // used now and stays.
    void AddResource(MJAutoInterface2<MJResource> resource);
    // Drops the cache's reference to exactly this resource; nothing when it is
    // not cached.
    void RemoveResource(MJResource* resource);
    // Drops unheld resources, least recently used first, until the total size
    // fits the cache size. Resources held elsewhere stay, so the cache may stay
    // above its size.
    virtual void CompactResources();

    int GetResourceCacheSize();
    void SetResourceCacheSize(int size);

    // For subclasses, which take the lock themselves.
    ResourceList::iterator GetResourceBegin() { return m_resources.begin(); }
    ResourceList::iterator GetResourceEnd() { return m_resources.end(); }
    MJOSLock& GetCriticalSection() const { return m_lock; }

private:
    ResourceList m_resources;
    int m_cache_size = ms_default_cache_size;
    // The next resource Scan checks; the end of the list between passes.
    ResourceList::iterator m_scan_position;
    // Set when a removal moved the scan position on, so that Scan does not
    // move it a second time.
    bool m_scan_moved = false;
    uint32_t m_last_pass_time = 0;
    std::vector<MJEditor::MJEditUpdateTarget*> m_observers;
    mutable MJOSLock m_lock;
};
