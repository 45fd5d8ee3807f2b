#include "MJSndLib2/MJSoundWorker.h"

#include "MJUTIL/MJApp.h"
#include "platform/os/MJOSThread.h"

MJSoundWorker::MJSoundWorker() : m_thread(std::make_unique<MJOSThread>()) {}

MJSoundWorker::~MJSoundWorker()
{
    if (IsCurrentThread())
        m_thread->Detach();
    else
        m_thread->Join();
}

std::unique_ptr<MJSoundWorker> MJSoundWorker::Start(MJReferenceClass* owner,
                                                    std::function<void()> loop)
{
    std::unique_ptr<MJSoundWorker> worker(new MJSoundWorker);
    MJApp* app = GetMJApp();
    owner->AddRef(); // the worker's, in place before Start answers
    bool started = worker->m_thread->Start(
        [owner, app, loop = std::move(loop)]()
        {
            if (app)
                app->RegisterAppThread();
            try
            {
                loop();
            }
            catch (...)
            {
                // A worker never takes the process down; it just ends.
            }
            // Unregistered first: once the reference is gone the owner (and
            // the application behind it) may go away at any moment.
            if (app)
                app->UnregisterAppThread();
            owner->Release();
        });
    if (!started)
    {
        owner->Release();
        return nullptr;
    }
    return worker;
}

bool MJSoundWorker::IsCurrentThread() const
{
    return m_thread->GetId() != 0 && m_thread->GetId() == MJOSThread::GetCurrentThreadId();
}

void MJSoundWorker::Join()
{
    if (!IsCurrentThread())
        m_thread->Join();
}
