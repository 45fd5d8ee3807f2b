#pragma once
// Runs preview jobs on a worker thread of its own, so that building a
// preview never stalls the user-interface thread.
//
// The user-interface thread hands jobs over with StartBuildPreview; the
// worker runs them one at a time, in the order they were handed over,
// through BuildCommand. A job that is still waiting when a newer job that
// IsSameCommand as it arrives is replaced by the newer one in its place in
// the queue (both would write the same result). The last job that finished
// is kept as the completed job until the next one finishes; it is read with
// the builder's lock held, so that the worker cannot replace or free it
// during the read:
//
//     MJPreviewBuilder::Lock lock(builder);
//     if (const MJPreviewBuilder::Command* done = builder.GetCompletedCommand(lock))
//         ...
//
// The worker is never ended from outside: StopBuildingThread tells it to
// stop, drops the jobs that have not started, lets the running job finish
// and joins the thread (the destructor does the same). While it runs, the
// builder is the worker thread's application object.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

#include "MJUTIL/MJApp.h"
#include "MJUTIL/MJAutoPtr.h"
#include "MJUTIL/MJUpdateController.h"
#include "platform/os/MJOSLock.h"
#include "platform/os/MJOSThread.h"

class MJPreviewBuilder : public MJApp
{
public:
    // One job; a derived builder derives its own jobs from it.
    class Command
    {
    public:
        Command() = default;
        Command(const Command&) = delete;
        Command& operator=(const Command&) = delete;
        virtual ~Command() = default;
    };

    // Holds the builder's lock for one scope (it may be taken again on the
    // same thread).
    class Lock
    {
    public:
        explicit Lock(MJPreviewBuilder& builder) : m_builder(builder), m_guard(builder.m_lock) {}
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        friend class MJPreviewBuilder;
        const MJPreviewBuilder& m_builder;
        std::unique_lock<MJOSLock> m_guard;
    };

    // The stop limit the callers use, in milliseconds.
    static constexpr std::uint32_t DefaultStopLimitMs = 10000;

    MJPreviewBuilder();
    // Stops the worker (StopBuildingThread) and deletes every job left.
    ~MJPreviewBuilder() override;

    // Starts the worker. False when it already runs, has been stopped, or no
    // thread could be started.
    bool BeginBuildingThread();
    // Takes the job over from the holder and queues it. False, leaving the
    // job in the holder, when the holder is empty or the builder has been
    // stopped. Jobs handed over before the worker begins wait for it.
    bool StartBuildPreview(MJAutoPtr2<Command>& command);
    // The last job that finished; null until one has. It stays the
    // builder's, valid while the lock is held.
    const Command* GetCompletedCommand(const Lock& lock) const;
    // Tells the worker to stop, drops the jobs that have not started, and
    // joins the worker once its running job has finished, however long that
    // takes. Answers false when the worker needed longer than the limit (it
    // is still joined); true otherwise, also when none ran.
    bool StopBuildingThread(std::uint32_t limitMs = DefaultStopLimitMs);
    // Whether a stop has been asked for: a long BuildCommand may look at it
    // to end early. Any thread.
    bool IsStopRequested() const;
    // Jobs handed over and not yet started.
    std::size_t GetWaitingCount() const;

    // The application object's parts on the worker: the module of the
    // application that made the builder, an update controller of the
    // worker's own, and no sound manager.
    MJInstanceHandle GetHInstance() override;
    MJUpdateController* GetUpdateController() override;
    MJSoundManager* GetMJSoundManager() override;

protected:
    // Runs one job, on the worker thread, without the lock held.
    virtual void BuildCommand(Command& command) = 0;
    // Whether two jobs would produce the same thing. The default: never.
    virtual bool IsSameCommand(const Command* first, const Command* second);

private:
    void Run();

    MJInstanceHandle m_instance = nullptr;
    MJUpdateController m_updateController;

    mutable MJOSLock m_lock;
    std::condition_variable_any m_wake;
    std::deque<std::unique_ptr<Command>> m_waiting;
    std::unique_ptr<Command> m_completed;
    bool m_stopRequested = false;
    bool m_stopped = false;
    MJOSThread m_thread;
};
