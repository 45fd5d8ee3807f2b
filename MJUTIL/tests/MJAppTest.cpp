#include "MJUTIL/MJApp.h"

#include "platform/os/MJOSThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <map>
#include <memory>
#include <thread>
#include <vector>

namespace
{
class TestApp : public MJApp
{
public:
    MJInstanceHandle GetHInstance() override { return nullptr; }
    MJUpdateController* GetUpdateController() override { return nullptr; }
    MJSoundManager* GetMJSoundManager() override { return nullptr; }
};

// Runs the function on a thread of its own, so that no registration of the
// test's main thread interferes.
template <typename F> void OnFreshThread(F function)
{
    std::thread thread(function);
    thread.join();
}
} // namespace

TEST(MJAppTest, NewObjectHasTimeZeroAndNoScriptEnvironment)
{
    TestApp app;
    EXPECT_EQ(app.GetAppTime(), 0u);
    EXPECT_EQ(app.GetScriptEnvironment(), nullptr);
    app.ReportError(101, 3); // does nothing
}

TEST(MJAppTest, RegisterAndUnregisterOnOneThread)
{
    OnFreshThread(
        []
        {
            TestApp app;
            EXPECT_EQ(GetMJApp(), nullptr);
            int before = MJAppThreadEntryCount();
            app.RegisterAppThread();
            EXPECT_EQ(GetMJApp(), &app);
            EXPECT_EQ(MJAppThreadEntryCount(), before + 1);
            app.UnregisterAppThread();
            EXPECT_EQ(GetMJApp(), nullptr);
            // The entry goes with the registration, so nothing stale stays behind.
            EXPECT_EQ(MJAppThreadEntryCount(), before);
        });
}

TEST(MJAppTest, SecondRegistrationReplacesWithoutNewEntry)
{
    OnFreshThread(
        []
        {
            TestApp first, second;
            int before = MJAppThreadEntryCount();
            first.RegisterAppThread();
            second.RegisterAppThread();
            EXPECT_EQ(GetMJApp(), &second);
            EXPECT_EQ(MJAppThreadEntryCount(), before + 1);
            SetMJApp(nullptr);
            EXPECT_EQ(MJAppThreadEntryCount(), before);
        });
}

TEST(MJAppTest, UnregisterWithoutEntryDoesNothing)
{
    OnFreshThread(
        []
        {
            TestApp app;
            int before = MJAppThreadEntryCount();
            app.UnregisterAppThread();
            EXPECT_EQ(MJAppThreadEntryCount(), before);
            EXPECT_EQ(GetMJApp(), nullptr);
        });
}

TEST(MJAppTest, EachThreadFindsItsOwnObject)
{
    // Twelve threads in eleven buckets: at least two share a bucket, and every
    // one must still find its own object while all are registered.
    constexpr int c_threads = 12;
    std::vector<TestApp> apps(c_threads);
    std::vector<uint32_t> ids(c_threads);
    // One char each: the bits of a vector<bool> share words, and threads setting
    // their own bit at once could lose one another's.
    std::vector<char> found(c_threads, 0);
    std::latch registered(c_threads + 1), checked(c_threads + 1);
    int before = MJAppThreadEntryCount();
    std::vector<std::thread> threads;
    for (int i = 0; i < c_threads; ++i)
    {
        threads.emplace_back(
            [&, i]
            {
                ids[i] = MJOSThread::GetCurrentThreadId();
                apps[i].RegisterAppThread();
                registered.arrive_and_wait();
                found[i] = GetMJApp() == &apps[i];
                checked.arrive_and_wait();
                apps[i].UnregisterAppThread();
            });
    }
    registered.arrive_and_wait();
    EXPECT_EQ(MJAppThreadEntryCount(), before + c_threads);
    checked.arrive_and_wait();
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(MJAppThreadEntryCount(), before);

    std::map<unsigned, int> per_bucket;
    for (uint32_t id : ids)
        ++per_bucket[MJAppThreadBucket(id)];
    bool shared = false;
    for (const auto& [bucket, count] : per_bucket)
        shared = shared || count > 1;
    EXPECT_TRUE(shared);
    for (int i = 0; i < c_threads; ++i)
        EXPECT_TRUE(found[i]) << "thread " << i;
}

TEST(MJAppTest, ConcurrentRegistrationsKeepTheTableConsistent)
{
    // Threads register, look up and unregister while the others do the same:
    // the table is shared, so this only holds with every access locked.
    constexpr int c_threads = 8;
    constexpr int c_rounds = 2000;
    std::atomic<int> misses{0};
    int before = MJAppThreadEntryCount();
    std::vector<std::thread> threads;
    for (int i = 0; i < c_threads; ++i)
    {
        threads.emplace_back(
            [&]
            {
                TestApp app;
                for (int round = 0; round < c_rounds; ++round)
                {
                    app.RegisterAppThread();
                    if (GetMJApp() != &app)
                        ++misses;
                    app.UnregisterAppThread();
                    if (GetMJApp() != nullptr)
                        ++misses;
                }
            });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(misses.load(), 0);
    EXPECT_EQ(MJAppThreadEntryCount(), before);
}

TEST(MJAppTest, BucketHashDoublesOverBytesLowestFirst)
{
    // h = h * 2 + byte over the four bytes, lowest first, then modulo 11.
    EXPECT_EQ(MJAppThreadBucket(0), 0u);
    EXPECT_EQ(MJAppThreadBucket(0x01020304), 49u % 11);
    EXPECT_EQ(MJAppThreadBucket(0xFFFFFFFF), (255u * 15) % 11);
    EXPECT_EQ(MJAppThreadBucket(11), 88u % 11);
}

TEST(MJAppTest, ProcessorFeatureBits)
{
    struct Case
    {
        uint32_t standard, max_extended, extended, features;
    };
    const Case cases[] = {
        {0, 0, 0, 0},
        {1u << 15, 0, 0, 0},                                 // CMOV's own bit is not the one read
        {1u << 24, 0, 0, 0x01},                              // any of 24..26 counts as CMOV
        {1u << 23, 0x80000001, 1u << 22, 0x02 | 0x04},       // MMX and its extension
        {1u << 23, 0x80000000, 1u << 22, 0x02},              // no extended leaf: extension clear
        {1u << 25, 0, 0, 0x01 | 0x08},                       // SIMD
        {1u << 26, 0, 0, 0x01},                              // SIMD2 needs SIMD
        {(1u << 25) | (1u << 26), 0, 0, 0x01 | 0x08 | 0x10}, // SIMD and SIMD2
        {0, 0x80000001, 1u << 31, 0x20},                     // 3DNow
        {0, 0x80000008, (1u << 31) | (1u << 30), 0x60},      // 3DNow and its extension
        {0, 0x80000001, 1u << 30, 0},                        // extension alone is nothing
        {0, 0x7FFFFFFF, 0xFFFFFFFF, 0},                      // extended word ignored
    };
    for (const Case& c : cases)
        EXPECT_EQ(MJApp::DecodeProcessorFeatures(c.standard, c.max_extended, c.extended),
                  c.features)
            << std::hex << c.standard << " " << c.max_extended << " " << c.extended;
}

TEST(MJAppTest, QueriesAnswerTheirBits)
{
    TestApp app;
    uint32_t features = app.GetProcessorFeatures();
    EXPECT_EQ(app.IsCMOVAvailable(), (features & 0x01) != 0);
    EXPECT_EQ(app.IsMMXAvailable(), (features & 0x02) != 0);
    EXPECT_EQ(app.IsMMXExtAvailable(), (features & 0x04) != 0);
    EXPECT_EQ(app.IsSIMDAvailable(), (features & 0x08) != 0);
    EXPECT_EQ(app.IsSIMD2Available(), (features & 0x10) != 0);
    EXPECT_EQ(app.Is3DNowAvailable(), (features & 0x20) != 0);
    EXPECT_EQ(app.Is3DNowExtAvailable(), (features & 0x40) != 0);
#if defined(__x86_64__)
    // Every x86-64 processor has MMX and SSE2.
    EXPECT_TRUE(app.IsMMXAvailable());
    EXPECT_TRUE(app.IsSIMD2Available());
#endif
}

TEST(MJAppTest, DestroyedObjectIsNoLongerFound)
{
    OnFreshThread(
        []
        {
            int before = MJAppThreadEntryCount();
            auto app = std::make_unique<TestApp>();
            app->RegisterAppThread();
            std::thread other(
                [&app]
                {
                    app->RegisterAppThread();
                    EXPECT_EQ(GetMJApp(), app.get());
                    app.reset();
                    EXPECT_EQ(GetMJApp(), nullptr);
                });
            other.join();
            EXPECT_EQ(GetMJApp(), nullptr);
            EXPECT_EQ(MJAppThreadEntryCount(), before);
        });
}
