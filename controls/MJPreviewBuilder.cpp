#include "controls/MJPreviewBuilder.h"

#include <utility>

#include "platform/os/MJOSContract.h"

MJPreviewBuilder::MJPreviewBuilder()
{
    // The worker loads strings from the module of the application that made
    // the builder.
    if (MJApp* app = GetMJApp())
        m_instance = app->GetHInstance();
}

MJPreviewBuilder::~MJPreviewBuilder()
{
    // By now the derived part is gone: a worker still running could call its
    // BuildCommand. A derived builder stops the worker in its own destructor.
    MJ_CONTRACT(!m_thread.IsAttached(),
                "MJPreviewBuilder: the derived builder's destructor must stop the worker");
    StopBuildingThread();
}

bool MJPreviewBuilder::BeginBuildingThread()
{
    {
        std::lock_guard<MJOSLock> guard(m_lock);
        if (m_stopped || m_thread.IsAttached())
            return false;
    }
    return m_thread.Start([this]() { Run(); });
}

bool MJPreviewBuilder::StartBuildPreview(MJAutoPtr2<Command>& command)
{
    if (!command)
        return false;
    {
        std::lock_guard<MJOSLock> guard(m_lock);
        if (m_stopped || m_stopRequested)
            return false;
        std::unique_ptr<Command> job(command.Detach());
        bool replaced = false;
        for (auto& waiting : m_waiting)
        {
            if (IsSameCommand(waiting.get(), job.get()))
            {
                waiting = std::move(job);
                replaced = true;
                break;
            }
        }
        if (!replaced)
            m_waiting.push_back(std::move(job));
    }
    m_wake.notify_one();
    return true;
}

const MJPreviewBuilder::Command* MJPreviewBuilder::GetCompletedCommand(const Lock& lock) const
{
    MJ_CONTRACT(&lock.m_builder == this, "GetCompletedCommand: the lock of another builder");
    if (&lock.m_builder != this)
        return nullptr;
    return m_completed.get();
}

bool MJPreviewBuilder::StopBuildingThread(std::uint32_t limitMs)
{
    std::deque<std::unique_ptr<Command>> dropped;
    {
        std::lock_guard<MJOSLock> guard(m_lock);
        m_stopRequested = true;
        m_stopped = true;
        dropped.swap(m_waiting);
    }
    m_wake.notify_all();
    // The jobs that never started go outside the lock: their destructors are the derived class's.
    dropped.clear();
    if (!m_thread.IsAttached())
        return true;
    const bool inTime = m_thread.Wait(limitMs);
    // Never ended from outside: a worker stopped mid-job would leave the job
    // and the lock in an unknown state.
    m_thread.Join();
    return inTime;
}

bool MJPreviewBuilder::IsStopRequested() const
{
    std::lock_guard<MJOSLock> guard(m_lock);
    return m_stopRequested;
}

std::size_t MJPreviewBuilder::GetWaitingCount() const
{
    std::lock_guard<MJOSLock> guard(m_lock);
    return m_waiting.size();
}

MJInstanceHandle MJPreviewBuilder::GetHInstance()
{
    return m_instance;
}

MJUpdateController* MJPreviewBuilder::GetUpdateController()
{
    return &m_updateController;
}

MJSoundManager* MJPreviewBuilder::GetMJSoundManager()
{
    return nullptr;
}

bool MJPreviewBuilder::IsSameCommand(const Command*, const Command*)
{
    return false;
}

void MJPreviewBuilder::Run()
{
    // Registered directly rather than through the virtual calls: the worker
    // makes no virtual call but BuildCommand, so a builder being destroyed
    // never races with it.
    SetMJApp(this);
    for (;;)
    {
        std::unique_ptr<Command> job;
        {
            std::unique_lock<MJOSLock> guard(m_lock);
            m_wake.wait(guard, [this]() { return m_stopRequested || !m_waiting.empty(); });
            if (m_stopRequested)
                break;
            job = std::move(m_waiting.front());
            m_waiting.pop_front();
        }
        bool built = true;
        try
        {
            BuildCommand(*job);
        }
        catch (...)
        {
            // A job that failed is not reported as completed; the worker goes on.
            built = false;
        }
        std::unique_ptr<Command> previous;
        {
            std::lock_guard<MJOSLock> guard(m_lock);
            if (built)
            {
                previous = std::move(m_completed);
                m_completed = std::move(job);
            }
        }
        // Deleted outside the lock, so that a reader is never kept waiting on a destructor.
    }
    SetMJApp(nullptr);
}
