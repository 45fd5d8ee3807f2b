#pragma once
// The start of a sound worker thread. The worker gets the record of the
// object that started it (the object, with a reference taken for the worker
// before Start answers, and the starting thread's application object), so that
// two objects started one right after the other never swap records. On the new
// thread the application object is registered (GetMJApp answers it there), the
// loop runs inside a handler that catches everything, then the application
// object is unregistered and the object's reference released: the worker's
// last touch of either.

#include "MJUTIL/MJReferenceClass.h"

#include <functional>
#include <memory>

class MJOSThread;

class MJSoundWorker
{
public:
    MJSoundWorker(const MJSoundWorker&) = delete;
    MJSoundWorker& operator=(const MJSoundWorker&) = delete;
    // Joins the thread unless it is the calling one, which is left to end by itself.
    ~MJSoundWorker();

    // Null when no thread could be started (the reference is then not kept).
    static std::unique_ptr<MJSoundWorker> Start(MJReferenceClass* owner,
                                                std::function<void()> loop);

    // True on the worker's own thread.
    bool IsCurrentThread() const;
    // Waits for the thread to end (nothing on the worker's own thread).
    void Join();

private:
    MJSoundWorker();
    std::unique_ptr<MJOSThread> m_thread;
};
