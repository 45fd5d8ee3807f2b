/*
 * Checks a cache of reference-counted resources that drops old ones to stay within a byte budget
 * and polls them for changes on disk. Adding a resource first compacts the cache, taking the least
 * recently used ones that nobody else holds. Scan checks one resource per call, starts a new pass
 * no sooner than a second after the last one began, and tells observers about changes. TestManager
 * opens the protected members to the tests, and a settable clock makes use times and passes exact.
 */
#include "basic/MJResourceManager.h"

#include "platform/os/MJOSClock.h"
#include "platform/os/tests/MJOSTestFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace
{
// A resource of a given size that counts its checks and answers "changed"
// when told to; it notes its destruction in a shared log.
class TestResource : public MJResource
{
public:
    // The log is not owned and is written from the destructor. It must outlive the manager, so the
    // tests declare it first: resources still cached at the end are destroyed with the manager.
    TestResource(const char* name, int size, std::vector<std::string>* log = nullptr)
        : MJResource(MJResourceIdentifier(name)), m_size(size), m_log(log)
    {
    }
    ~TestResource() override
    {
        if (m_log)
            m_log->push_back(static_cast<const char*>(GetID().GetFilename()));
    }
    int GetResourceSize() const override { return m_size; }
    bool CheckDiskChanges() override
    {
        // Counted before the throw, so a check that fails still shows in the count.
        ++m_checks;
        if (m_throw)
            throw 42;
        bool changed = m_changed;
        m_changed = false;
        return changed;
    }

    int m_size;
    std::vector<std::string>* m_log;
    int m_checks = 0;
    bool m_changed = false;
    bool m_throw = false;
};

// A resource loaded from a file: it keeps the bytes it read and reloads them
// when the file no longer holds the same.
class FileResource : public MJResource
{
public:
    explicit FileResource(const std::string& path) : MJResource(MJResourceIdentifier(path.c_str()))
    {
        MJOSFile::ReadWholeFile(path, m_bytes);
    }
    int GetResourceSize() const override { return static_cast<int>(m_bytes.size()); }
    bool CheckDiskChanges() override
    {
        std::string now;
        MJOSFile::ReadWholeFile(static_cast<const char*>(GetID().GetFilename()), now);
        // Compares contents, not file times, so rewriting the same bytes is no change.
        if (now == m_bytes)
            return false;
        m_bytes = now;
        return true;
    }
    std::string m_bytes;
};

class TestManager : public MJResourceManager
{
public:
    using MJResourceManager::AddResource;
    using MJResourceManager::FindResourceA;
    using MJResourceManager::GetCriticalSection;
    using MJResourceManager::GetResourceCacheSize;
    using MJResourceManager::RemoveResource;
    using MJResourceManager::SetResourceCacheSize;

    // Creates a resource used at the given time and caches it; the cache is
    // then its only holder.
    TestResource* Add(const char* name, int size, uint32_t used, std::vector<std::string>* log)
    {
        // The cache takes its own reference in AddResource, and this one ends with the function.
        // Were it kept, the resource would count as in use and could not be dropped.
        MJAutoInterface2<MJResource> resource(new TestResource(name, size, log));
        resource->SetLastUsedTime(used);
        AddResource(resource);
        // A plain pointer without a reference: valid only as long as the cache keeps the resource.
        return static_cast<TestResource*>(resource.Get());
    }
    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (auto i = GetResourceBegin(); i != GetResourceEnd(); ++i)
            names.push_back(static_cast<const char*>((*i)->GetID().GetFilename()));
        return names;
    }
};

class RecordingTarget : public MJEditor::MJEditUpdateTarget
{
public:
    void Update(const MJEditor::MJUpdateHintList& hints) override
    {
        EXPECT_EQ(hints.GetCommandType(), MJEditor::MJUpdateHintList::CommandTypeNone);
        ASSERT_EQ(hints.GetTotalHints(), 1);
        // Set to true beforehand so that the check below proves GetHint wrote false.
        bool reversed = true;
        auto* hint = dynamic_cast<const MJResourceChangedUpdateHint*>(hints.GetHint(0, reversed));
        ASSERT_NE(hint, nullptr);
        EXPECT_FALSE(reversed);
        m_changed.push_back(static_cast<const char*>(hint->GetResource()->GetID().GetFilename()));
    }
    std::vector<std::string> m_changed;
};

// Every test sets the clock it needs; the next test of the program starts
// from the real clock.
class MJResourceManagerTest : public ::testing::Test
{
protected:
    void SetUp() override { MJOSClock::SetTestTime(0); }
    void TearDown() override { MJOSClock::UseRealClock(); }
};

using Names = std::vector<std::string>;
} // namespace

TEST_F(MJResourceManagerTest, NewResourceAndCacheDefaults)
{
    MJOSClock::SetTestTime(1234);
    MJAutoInterface2<MJResource> resource(new MJResource(MJResourceIdentifier(3)));
    // A new resource does not take the clock's 1234; its time stays 0 until SetUsedNow or a lookup
    // stamps it.
    EXPECT_EQ(resource->GetLastUsedTime(), 0u);
    EXPECT_EQ(resource->GetResourceSize(), 0);
    EXPECT_FALSE(resource->CheckDiskChanges());
    EXPECT_EQ(resource->GetReferenceCount(), 1);
    resource->SetUsedNow();
    EXPECT_EQ(resource->GetLastUsedTime(), 1234u);
    TestManager manager;
    EXPECT_EQ(manager.GetResourceCacheSize(), 0x100000);
}

TEST_F(MJResourceManagerTest, CompactionDropsTheLeastRecentlyUsedUntilItFits)
{
    std::vector<std::string> destroyed;
    TestManager manager;
    manager.SetResourceCacheSize(100);
    manager.Add("a", 60, 1000, &destroyed);
    manager.Add("b", 60, 3000, &destroyed);
    manager.Add("c", 60, 2000, &destroyed);
    // Each addition compacts before the new resource counts: after "b" the
    // total was 60, after "c" 120, so "a" went then.
    EXPECT_EQ(manager.Names(), (Names{"b", "c"}));
    // b and c make 120 bytes, over 100. c came later but was used earlier, at 2000 against 3000,
    // so c goes: use time decides, not the order of adding.
    manager.Add("d", 60, 4000, &destroyed);
    EXPECT_EQ(destroyed, (Names{"a", "c"}));
    EXPECT_EQ(manager.Names(), (Names{"b", "d"}));
}

TEST_F(MJResourceManagerTest, CompactionOfThreeResourcesOfSixtyBytes)
{
    // Three unheld resources of 60 bytes used at 1000, 2000 and 3000 ms in a
    // cache of 100 bytes: the fourth addition drops the first two.
    std::vector<std::string> destroyed;
    TestManager manager;
    manager.Add("first", 60, 1000, &destroyed);
    manager.Add("second", 60, 2000, &destroyed);
    manager.Add("third", 60, 3000, &destroyed);
    // Set only now, since with a budget of 100 from the start the third addition would already
    // have dropped the first resource. Now the fourth finds 180 bytes and goes down through 120 to
    // 60.
    manager.SetResourceCacheSize(100);
    manager.Add("fourth", 60, 4000, &destroyed);
    EXPECT_EQ(destroyed, (Names{"first", "second"}));
    EXPECT_EQ(manager.Names(), (Names{"third", "fourth"}));
}

TEST_F(MJResourceManagerTest, ResourcesUsedAtTheSameTimeAreAllCandidates)
{
    std::vector<std::string> destroyed;
    TestManager manager;
    for (const char* name : {"p", "q", "r", "s"})
        manager.Add(name, 60, 5000, &destroyed);
    // Until here the default budget of 0x100000 bytes let all four stay.
    manager.SetResourceCacheSize(100);
    manager.Add("t", 60, 5000, &destroyed);
    // 240 bytes: three of the four go, in list order, leaving 60.
    EXPECT_EQ(destroyed, (Names{"p", "q", "r"}));
    EXPECT_EQ(manager.Names(), (Names{"s", "t"}));
}

TEST_F(MJResourceManagerTest, ResourcesHeldElsewhereAreNeverDropped)
{
    std::vector<std::string> destroyed;
    TestManager manager;
    manager.SetResourceCacheSize(100);
    manager.Add("old", 80, 1000, &destroyed);
    MJAutoInterface2<MJResource> held = manager.FindResourceA(MJResourceIdentifier("old"), true);
    // One reference is the cache's and one is held here; the second is what protects the resource
    // from compaction.
    EXPECT_EQ(held->GetReferenceCount(), 2);
    EXPECT_EQ(held->GetLastUsedTime(), 1000u); // keep time
    // Nothing is dropped yet: only the 80 bytes of "old" count at this point, and the new 80 come
    // on top afterwards.
    manager.Add("new", 80, 2000, &destroyed);
    manager.Add("newer", 80, 3000, &destroyed);
    // "old" is over budget and the oldest, but in use: "new" goes instead.
    EXPECT_EQ(destroyed, (Names{"new"}));
    EXPECT_EQ(manager.Names(), (Names{"old", "newer"}));
    // Letting go makes "old" a candidate again. The next addition finds 160 bytes, drops it as the
    // oldest and is left with 80.
    held = nullptr;
    manager.Add("newest", 10, 4000, &destroyed);
    EXPECT_EQ(destroyed, (Names{"new", "old"}));
}

TEST_F(MJResourceManagerTest, FindingStampsTheTimeAndAddingKeepsTheOlderResource)
{
    TestManager manager;
    MJOSClock::SetTestTime(7000);
    TestResource* first = manager.Add("same", 1, 100, nullptr);
    EXPECT_EQ(first->GetLastUsedTime(), 100u);
    MJOSClock::SetTestTime(8000);
    // The identifier is already cached. The older resource gets the current time, and the new one
    // is still appended with its own 200.
    TestResource* second = manager.Add("same", 1, 200, nullptr);
    EXPECT_EQ(first->GetLastUsedTime(), 8000u); // renewed, not replaced
    EXPECT_EQ(manager.Names(), (Names{"same", "same"}));
    MJOSClock::SetTestTime(9000);
    MJAutoInterface2<MJResource> found = manager.FindResourceA(MJResourceIdentifier("same"), false);
    // With two resources of one identifier, the lookup gives the earlier one and stamps that one
    // alone.
    EXPECT_EQ(found.Get(), first);
    EXPECT_EQ(first->GetLastUsedTime(), 9000u);
    EXPECT_EQ(second->GetLastUsedTime(), 200u);
    EXPECT_TRUE(manager.FindResourceA(MJResourceIdentifier("other"), false).IsNull());
    // Removing what is not cached does nothing.
    MJResource stranger{MJResourceIdentifier(1)};
    manager.RemoveResource(&stranger);
    manager.RemoveResource(nullptr);
    EXPECT_EQ(manager.Names().size(), 2u);
}

TEST_F(MJResourceManagerTest, ScanChecksOneResourcePerCallAndOnePassPerSecond)
{
    TestManager manager;
    // Empty: nothing to check, and the pass timer still runs.
    MJOSClock::SetTestTime(1000);
    manager.Scan(); // a pass starts at 1000 and finds nothing
    TestResource* a = manager.Add("a", 1, 0, nullptr);
    TestResource* b = manager.Add("b", 1, 0, nullptr);
    TestResource* c = manager.Add("c", 1, 0, nullptr);
    MJOSClock::SetTestTime(1999);
    // 999 ms after the empty pass began, so no new pass may start and the resources added since
    // must wait.
    manager.Scan();
    EXPECT_EQ(a->m_checks, 0);
    MJOSClock::SetTestTime(2000);
    // Three calls at the same time check a, b and c in turn; the time limit applies to starting a
    // pass, not to going on with one.
    manager.Scan();
    manager.Scan();
    manager.Scan();
    EXPECT_EQ(a->m_checks + b->m_checks + c->m_checks, 3);
    EXPECT_EQ(b->m_checks, 1);
    MJOSClock::SetTestTime(2999);
    manager.Scan(); // within a second of the pass start: nothing
    EXPECT_EQ(a->m_checks + b->m_checks + c->m_checks, 3);
    MJOSClock::SetTestTime(3000);
    // A full second after 2000, when the last pass began, so the next pass opens with a again.
    manager.Scan();
    EXPECT_EQ(a->m_checks, 2);
}

TEST_F(MJResourceManagerTest, PassTimerSurvivesTheClockWrap)
{
    TestManager manager;
    TestResource* a = manager.Add("a", 1, 0, nullptr);
    // 256 ms before the 32-bit clock wraps to 0. Elapsed time has to be an unsigned difference:
    // 0x300 - 0xFFFFFF00 wraps to 0x400, or 1024, whereas compared directly the later time looks
    // smaller than the start.
    MJOSClock::SetTestTime(0xFFFFFF00u);
    manager.Scan();
    EXPECT_EQ(a->m_checks, 1);
    MJOSClock::SetTestTime(0x100); // 512 ms later
    manager.Scan();
    EXPECT_EQ(a->m_checks, 1);
    MJOSClock::SetTestTime(0x300); // 1024 ms later
    manager.Scan();
    EXPECT_EQ(a->m_checks, 2);
}

TEST_F(MJResourceManagerTest, RemovingTheResourceAtTheScanPositionSkipsNothing)
{
    TestManager manager;
    TestResource* a = manager.Add("a", 1, 0, nullptr);
    TestResource* b = manager.Add("b", 1, 0, nullptr);
    TestResource* c = manager.Add("c", 1, 0, nullptr);
    MJOSClock::SetTestTime(5000);
    manager.Scan(); // checks a; the position is at b
    // The scan position must move on to c as b leaves the list; otherwise it would point at a
    // removed entry.
    manager.RemoveResource(b);
    manager.Scan(); // checks c
    EXPECT_EQ(a->m_checks, 1);
    EXPECT_EQ(c->m_checks, 1);
    // The clock still stands at 5000, so the end of the pass does not lead straight into another
    // one.
    manager.Scan(); // the pass is over
    EXPECT_EQ(a->m_checks + c->m_checks, 2);
}

TEST_F(MJResourceManagerTest, ObserversHearOfChangesOnDisk)
{
    MJOSTestFolder folder;
    std::string path = folder.Join("picture.png");
    ASSERT_TRUE(MJOSFile::WriteFileAtomically(path, "first version"));
    TestManager manager;
    MJAutoInterface2<MJResource> resource(new FileResource(path));
    manager.AddResource(resource);
    RecordingTarget once;
    RecordingTarget twice;
    // Registered twice on purpose: a target hears of a change once per registration.
    manager.RegisterObserver(&twice);
    manager.RegisterObserver(&once);
    manager.RegisterObserver(&twice);

    MJOSClock::SetTestTime(1000);
    // The file still holds what was loaded, so this pass reports nothing.
    manager.Scan();
    EXPECT_TRUE(once.m_changed.empty());
    ASSERT_TRUE(MJOSFile::WriteFileAtomically(path, "second, longer version"));
    MJOSClock::SetTestTime(2000);
    manager.Scan();
    EXPECT_EQ(once.m_changed, (Names{path}));
    EXPECT_EQ(twice.m_changed, (Names{path, path}));
    // The length of the second text, which shows that the resource reloaded itself in place during
    // the check.
    EXPECT_EQ(resource->GetResourceSize(), 22);

    manager.UnregisterObserver(&twice);
    manager.UnregisterObserver(&twice); // unknown now: nothing
    ASSERT_TRUE(MJOSFile::WriteFileAtomically(path, "third"));
    MJOSClock::SetTestTime(3000);
    manager.Scan();
    // One update for each of the two changes. The other target also has two, but both date from
    // the first change, when it was registered twice.
    EXPECT_EQ(once.m_changed.size(), 2u);
    EXPECT_EQ(twice.m_changed.size(), 2u);
}

TEST_F(MJResourceManagerTest, AFailingCheckLeavesTheLockAndThePosition)
{
    TestManager manager;
    TestResource* a = manager.Add("a", 1, 0, nullptr);
    TestResource* b = manager.Add("b", 1, 0, nullptr);
    a->m_throw = true;
    MJOSClock::SetTestTime(1000);
    EXPECT_THROW(manager.Scan(), int);
    bool taken = false;
    // The lock is tried from another thread because a lock that its owner may take again would let
    // this thread in even if Scan had kept it.
    std::thread other(
        [&]
        {
            taken = manager.GetCriticalSection().TryLock();
            if (taken)
                manager.GetCriticalSection().Unlock();
        });
    other.join();
    EXPECT_TRUE(taken);
    a->m_throw = false;
    // The clock has not moved, so this continues the interrupted pass: the position advances only
    // after a check that succeeds, and b has to wait.
    manager.Scan(); // the same resource again
    EXPECT_EQ(a->m_checks, 2);
    EXPECT_EQ(b->m_checks, 0);
    manager.Scan();
    EXPECT_EQ(b->m_checks, 1);
}

TEST_F(MJResourceManagerTest, SeveralThreadsShareTheCache)
{
    TestManager manager;
    // Room for ten resources of 5 bytes, far fewer than the 80 names in use, so additions keep
    // dropping resources while other threads search and scan.
    manager.SetResourceCacheSize(50);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
    {
        threads.emplace_back(
            [&manager, t]
            {
                for (int i = 0; i < 200; ++i)
                {
                    // The thread number keeps names apart, so no two threads add the same
                    // identifier. Each thread goes through its 20 names ten times and meets both
                    // cached and dropped ones.
                    std::string name = std::to_string(t) + ":" + std::to_string(i % 20);
                    MJAutoInterface2<MJResource> found =
                        manager.FindResourceA(MJResourceIdentifier(name.c_str()), false);
                    if (!found)
                    {
                        MJAutoInterface2<MJResource> resource(new TestResource(name.c_str(), 5));
                        manager.AddResource(resource);
                    }
                    manager.Scan();
                }
            });
    }
    for (std::thread& thread : threads)
        thread.join();
    // Compaction runs before each addition, so the cache ends at most one
    // resource above its size.
    EXPECT_LE(manager.Names().size(), 11u);
}
