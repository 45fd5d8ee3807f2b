/*
 * Runs queued jobs on a builder's worker thread and checks their order, replacement, failure and
 * ownership. TestBuilder's BuildCommand runs on the worker, where it notes each job's name and can
 * hold the job or make it throw, while the test thread waits on the counts of started and finished
 * jobs. Jobs may be submitted before or after the worker is begun, but a stop is final. Whoever
 * derives from the builder has to stop the worker in its own destructor.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "controls/MJPreviewBuilder.h"
#include "tools/testing/MJExpectContractFailure.h"

namespace
{
// Counts live jobs across both threads, hence atomic. The tests share it and compare it with
// absolute numbers, so each test has to leave it at zero.
std::atomic<int> g_jobsAlive{0};

struct Job : MJPreviewBuilder::Command
{
    Job(std::string name, std::string path = std::string())
        : m_name(std::move(name)), m_path(std::move(path))
    {
        ++g_jobsAlive;
    }
    ~Job() override { --g_jobsAlive; }

    std::string m_name;
    std::string m_path;
    // What the job does when it runs.
    enum class Kind
    {
        Quick,
        WaitForGate,
        WaitForStop,
        Throw
    };
    Kind m_kind = Kind::Quick;
};

// Runs jobs by writing down their names; jobs can be held until the test
// lets them go.
class TestBuilder : public MJPreviewBuilder
{
public:
    // The stop belongs here and not in the base: the worker calls BuildCommand and uses the mutex
    // and lists below, and these are gone by the time a base destructor runs.
    ~TestBuilder() override { StopBuildingThread(); }

    void Submit(const std::string& name, const std::string& path = std::string(),
                Job::Kind kind = Job::Kind::Quick)
    {
        auto* job = new Job(name, path);
        job->m_kind = kind;
        // The holder owns the job until the builder accepts it; an accepted job leaves the holder
        // empty, so it is not deleted twice.
        MJAutoPtr2<Command> holder(job);
        ASSERT_TRUE(StartBuildPreview(holder));
        EXPECT_FALSE(holder);
    }

    // Waits until count jobs have been run (or have failed).
    void WaitForRuns(std::size_t count)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // A finish is counted while BuildCommand is still being left, before the builder can
        // record the job as completed. A test that wants the last completed job therefore has to
        // stop the worker first and not rely on this wait alone.
        m_changed.wait(lock, [&]() { return m_started.size() >= count && m_finished >= count; });
    }
    void WaitForStart(std::size_t count)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [&]() { return m_started.size() >= count; });
    }
    void OpenGate()
    {
        {
            // The flag changes under the mutex so that a job which has just found the gate shut
            // cannot miss the notification before it sleeps.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_gateOpen = true;
        }
        m_changed.notify_all();
    }
    std::vector<std::string> Started()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_started;
    }
    std::string CompletedName()
    {
        // The lock keeps the worker from replacing the completed job while its name is copied out.
        // With nothing completed the cast gives null and the answer is "none".
        Lock lock(*this);
        const auto* job = dynamic_cast<const Job*>(GetCompletedCommand(lock));
        return job ? job->m_name : "none";
    }

    std::atomic<MJApp*> m_appOnWorker{nullptr};
    std::atomic<bool> m_stopSeenByJob{false};

protected:
    void BuildCommand(Command& command) override
    {
        auto& job = dynamic_cast<Job&>(command);
        m_appOnWorker = GetMJApp();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_started.push_back(job.m_name);
        }
        m_changed.notify_all();
        // Counts the job in a destructor so that one that throws is counted as well; otherwise
        // WaitForRuns would wait forever after a failed job.
        struct Finish
        {
            TestBuilder& builder;
            ~Finish()
            {
                {
                    std::lock_guard<std::mutex> lock(builder.m_mutex);
                    ++builder.m_finished;
                }
                builder.m_changed.notify_all();
            }
        } finish{*this};
        switch (job.m_kind)
        {
        case Job::Kind::Quick:
            break;
        case Job::Kind::WaitForGate:
        {
            // This lock must end with the block: finish takes the same mutex on the way out, and a
            // std::mutex cannot be locked twice by one thread.
            std::unique_lock<std::mutex> lock(m_mutex);
            m_changed.wait(lock, [&]() { return m_gateOpen; });
            break;
        }
        case Job::Kind::WaitForStop:
            // Runs on until the stop has been asked for, so that the stop
            // certainly meets a running job.
            while (!IsStopRequested())
                std::this_thread::yield();
            m_stopSeenByJob = true;
            break;
        case Job::Kind::Throw:
            throw std::runtime_error("job failed");
        }
    }
    // Two jobs are the same only when both have a path and the paths are equal. Jobs submitted
    // without a path never replace one another, which the failure and stop tests need.
    bool IsSameCommand(const Command* first, const Command* second) override
    {
        const auto* a = dynamic_cast<const Job*>(first);
        const auto* b = dynamic_cast<const Job*>(second);
        return a && b && !a->m_path.empty() && a->m_path == b->m_path;
    }

private:
    // Guards m_started, m_finished and m_gateOpen; m_changed is notified after each change to
    // them.
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::string> m_started;
    std::size_t m_finished = 0;
    bool m_gateOpen = false;
};

TEST(MJPreviewBuilderTest, RunsJobsInOrderAndReportsNothingUntilOneCompletes)
{
    {
        TestBuilder builder;
        // Held at the gate, the first job is certainly unfinished when the test expects "none" as
        // the completed name.
        builder.Submit("first", "a.swf", Job::Kind::WaitForGate);
        builder.Submit("second", "b.swf");
        builder.Submit("third", "c.swf");
        ASSERT_TRUE(builder.BeginBuildingThread());
        EXPECT_FALSE(builder.BeginBuildingThread());

        builder.WaitForStart(1);
        EXPECT_EQ(builder.CompletedName(), "none");
        // The worker stores this pointer before it adds the job's name, so after WaitForStart(1)
        // it is certain to be set.
        EXPECT_EQ(builder.m_appOnWorker.load(), &builder);
        EXPECT_NE(GetMJApp(), &builder);

        builder.OpenGate();
        builder.WaitForRuns(3);
        EXPECT_EQ(builder.Started(), (std::vector<std::string>{"first", "second", "third"}));
        EXPECT_TRUE(builder.StopBuildingThread());
        // The last job that finished stays readable after the stop.
        EXPECT_EQ(builder.CompletedName(), "third");
        // Only the completed job is kept: "third" is alive, while "first" and "second" were
        // deleted as later jobs took their place.
        EXPECT_EQ(g_jobsAlive.load(), 1);
    }
    EXPECT_EQ(g_jobsAlive.load(), 0);
}

TEST(MJPreviewBuilderTest, AWaitingJobIsReplacedInPlaceByTheSameNewerJob)
{
    TestBuilder builder;
    builder.Submit("old a", "a.swf");
    builder.Submit("b", "b.swf");
    // Takes the slot of "old a" ahead of "b" and deletes the old job at once: four submissions
    // leave three jobs waiting and three alive. The worker is begun only later, so it cannot take
    // "old a" first.
    builder.Submit("new a", "a.swf");
    // Paths are compared as the derived builder says: here exactly.
    builder.Submit("upper a", "A.swf");
    EXPECT_EQ(builder.GetWaitingCount(), 3u);
    EXPECT_EQ(g_jobsAlive.load(), 3);

    ASSERT_TRUE(builder.BeginBuildingThread());
    builder.WaitForRuns(3);
    EXPECT_EQ(builder.Started(), (std::vector<std::string>{"new a", "b", "upper a"}));
}

TEST(MJPreviewBuilderTest, AFailedJobIsNotCompletedAndTheWorkerGoesOn)
{
    TestBuilder builder;
    ASSERT_TRUE(builder.BeginBuildingThread());
    builder.Submit("good");
    builder.WaitForRuns(1);
    builder.Submit("bad", "", Job::Kind::Throw);
    builder.Submit("after");
    builder.WaitForRuns(3);
    // Joined, the worker has recorded its last job as completed.
    builder.StopBuildingThread();
    EXPECT_EQ(builder.CompletedName(), "after");
    EXPECT_EQ(builder.Started(), (std::vector<std::string>{"good", "bad", "after"}));
}

TEST(MJPreviewBuilderTest, StopLetsTheRunningJobFinishDropsTheWaitingOnesAndJoins)
{
    TestBuilder builder;
    builder.Submit("running", "", Job::Kind::WaitForStop);
    builder.Submit("waiting");
    ASSERT_TRUE(builder.BeginBuildingThread());
    // Without this wait the stop could come before the worker has taken its first job, and
    // "running" would be dropped along with "waiting".
    builder.WaitForStart(1);

    builder.StopBuildingThread();
    // Joined: the running job ran to its end, the waiting one never started.
    EXPECT_TRUE(builder.m_stopSeenByJob.load());
    EXPECT_EQ(builder.Started(), (std::vector<std::string>{"running"}));
    EXPECT_EQ(builder.CompletedName(), "running");
    EXPECT_EQ(builder.GetWaitingCount(), 0u);
    EXPECT_EQ(g_jobsAlive.load(), 1);

    // A stopped builder takes no more jobs and starts no second worker.
    MJAutoPtr2<MJPreviewBuilder::Command> late(new Job("late"));
    // A refused job stays with the caller, so the holder is still full and deletes it.
    EXPECT_FALSE(builder.StartBuildPreview(late));
    EXPECT_TRUE(late);
    EXPECT_FALSE(builder.BeginBuildingThread());
    EXPECT_TRUE(builder.StopBuildingThread());
}

TEST(MJPreviewBuilderTest, DestroyingTheBuilderStopsItsWorkerAndDeletesItsJobs)
{
    {
        TestBuilder builder;
        builder.Submit("never run");
        // No worker was begun: the job waits and goes with the builder.
    }
    EXPECT_EQ(g_jobsAlive.load(), 0);
    {
        TestBuilder builder;
        ASSERT_TRUE(builder.BeginBuildingThread());
        builder.Submit("runs", "", Job::Kind::WaitForStop);
        builder.WaitForStart(1);
        // The destructor stops while the job runs.
    }
    EXPECT_EQ(g_jobsAlive.load(), 0);
}

// A derived builder that leaves the stop to the base destructor.
class CarelessBuilder : public MJPreviewBuilder
{
protected:
    void BuildCommand(Command&) override {}
};

TEST(MJPreviewBuilderTest, ABuilderThatLeavesItsWorkerRunningIsCaught)
{
    // Declared before the builder and so destroyed after it: the failure comes from the builder's
    // destructor, and the expectation must still be in place then.
    MJExpectContractFailure expected("must stop the worker");
    CarelessBuilder builder;
    ASSERT_TRUE(builder.BeginBuildingThread());
}
} // namespace
