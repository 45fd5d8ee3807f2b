#include "platform/audio/MJAudioSoundEngine.h"

#include "platform/os/MJOSEvent.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>
#include <vector>

namespace
{
// A worker as the sound channels have one: it waits through a waiter on a
// manual engine and counts how it was woken.
class Worker
{
public:
    Worker(MJAudioSoundEngine* engine, uint32_t timeoutMs)
        : m_waiter(m_event, engine), m_timeoutMs(timeoutMs)
    {
    }
    ~Worker() { Stop(); }

    template <typename Handler> void Start(Handler handler)
    {
        m_thread = std::thread(
            [this, handler]()
            {
                MJAudioSoundWaiter::Leave leave(m_waiter);
                while (!m_quit)
                {
                    if (m_waiter.Wait(m_timeoutMs))
                        ++m_sets;
                    else
                        ++m_timeouts;
                    if (!m_quit)
                        handler();
                }
            });
    }
    void Stop()
    {
        m_quit = true;
        m_event.Set();
        if (m_thread.joinable())
            m_thread.join();
    }

    MJOSEvent m_event;
    MJAudioSoundWaiter m_waiter;
    uint32_t m_timeoutMs;
    std::atomic<bool> m_quit{false};
    std::atomic<int> m_sets{0};
    std::atomic<int> m_timeouts{0};
    std::thread m_thread;
};

class MJAudioSoundEngineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MJAudioSoundEngine::SetManual(true);
        m_engine = MJAudioSoundEngine::Create(MJAudioFormat::MakePCM(8000, 1, 16));
        ASSERT_TRUE(m_engine);
    }
    void TearDown() override { MJAudioSoundEngine::SetManual(false); }

    std::unique_ptr<MJAudioSoundEngine> m_engine;
};

TEST_F(MJAudioSoundEngineTest, AWorkersTimeOutRunsOnTheRenderedFrames)
{
    // 10 ms at 8000 Hz: 80 frames, however long the rendering takes.
    Worker worker(m_engine.get(), 10);
    worker.Start([]() {});
    ASSERT_TRUE(m_engine->WaitForWorkers(10000));
    const struct
    {
        uint32_t frames;
        int timeouts;
    } steps[] = {{40, 0}, {39, 0}, {1, 1}, {79, 1}, {1, 2}, {800, 3}};
    for (const auto& step : steps)
    {
        m_engine->Render(step.frames);
        EXPECT_EQ(worker.m_timeouts, step.timeouts) << step.frames;
    }
    EXPECT_EQ(worker.m_sets, 0);
}

TEST_F(MJAudioSoundEngineTest, RenderAnswersOnceTheWorkerHasAnsweredANotification)
{
    // The worker answers the notification a quarter into the buffer by
    // writing sound into its second half: the very next rendering holds it.
    std::unique_ptr<MJAudioSoundBuffer> buffer =
        m_engine->CreateBuffer(MJAudioFormat::MakePCM(8000, 1, 16), 200);
    ASSERT_TRUE(buffer);
    Worker worker(m_engine.get(), MJOSEvent::Infinite);
    ASSERT_TRUE(buffer->SetNotifications({50}, &worker.m_event));
    worker.Start(
        [&buffer]()
        {
            std::vector<int16_t> loud(50, 1000);
            buffer->Write(100, loud.data(), 100);
        });
    ASSERT_TRUE(buffer->Play(false));
    for (int round = 0; round < 50; ++round)
    {
        std::string first = m_engine->Render(50);
        EXPECT_EQ(reinterpret_cast<const int16_t*>(first.data())[49], 0);
        EXPECT_EQ(worker.m_sets, round + 1);
        std::string second = m_engine->Render(50);
        EXPECT_EQ(worker.m_sets, round + 1);
        EXPECT_EQ(reinterpret_cast<const int16_t*>(second.data())[0], 1000) << round;
        buffer->Silence(100, 100);
        ASSERT_TRUE(buffer->Play(false));
    }
}

TEST_F(MJAudioSoundEngineTest, AnEventSetElsewhereIsAnsweredBeforeTheNextRendering)
{
    // As a play wakes a channel's worker: the worker writes the sound of the
    // round into a looping buffer of one frame, which the next rendering holds.
    std::unique_ptr<MJAudioSoundBuffer> buffer =
        m_engine->CreateBuffer(MJAudioFormat::MakePCM(8000, 1, 16), 2);
    ASSERT_TRUE(buffer);
    ASSERT_TRUE(buffer->Play(true));
    Worker worker(m_engine.get(), MJOSEvent::Infinite);
    worker.Start(
        [&buffer, &worker]()
        {
            int16_t sample = static_cast<int16_t>(10 * worker.m_sets);
            buffer->Write(0, &sample, 2);
        });
    for (int round = 1; round <= 20; ++round)
    {
        worker.m_event.Set();
        std::string rendered = m_engine->Render(1);
        EXPECT_EQ(reinterpret_cast<const int16_t*>(rendered.data())[0], 10 * round);
        EXPECT_EQ(worker.m_sets, round);
    }
}

TEST_F(MJAudioSoundEngineTest, ABusyWorkerHoldsTheRenderingBackAndALeftOneDoesNot)
{
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    Worker worker(m_engine.get(), MJOSEvent::Infinite);
    worker.Start([released]() { released.wait(); });
    worker.m_event.Set();
    // Busy until released: the engine cannot be idle, and says so.
    EXPECT_FALSE(m_engine->WaitForWorkers(20));
    release.set_value();
    EXPECT_TRUE(m_engine->WaitForWorkers(10000));
    worker.Stop(); // the worker leaves: nothing more to wait for
    EXPECT_TRUE(m_engine->WaitForWorkers(0));
}

TEST_F(MJAudioSoundEngineTest, AWorkerOutlivesItsEngineAndWaitsInRealTimeAfter)
{
    Worker worker(m_engine.get(), MJOSEvent::Infinite);
    worker.Start([]() {});
    ASSERT_TRUE(m_engine->WaitForWorkers(10000));
    m_engine.reset();
    worker.m_event.Set();
    worker.Stop(); // joins: the set wakes the worker without an engine
    EXPECT_GE(worker.m_sets, 1);
}

TEST(MJAudioSoundWaiterTest, WithoutAManualEngineAWaitIsTheEventsOwn)
{
    MJOSEvent event;
    MJAudioSoundWaiter waiter(event, nullptr);
    EXPECT_FALSE(waiter.Wait(0));
    event.Set();
    EXPECT_TRUE(waiter.Wait(0));
    EXPECT_FALSE(waiter.Wait(0)); // auto-reset
}
} // namespace
