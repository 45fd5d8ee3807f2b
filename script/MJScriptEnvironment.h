#pragma once
// What all scripts of one application share: the object table. Every part of
// the interpreter reaches it through Get, which asks the calling thread's
// application object. An embedding program constructs an environment, makes
// its application object's GetScriptEnvironment return it, calls Init and
// Restart, runs its sessions and calls Close at the end.

#include "script/MJScriptObject.h"

class MJScriptEnvironment;

namespace MJScriptEnvironmentDetail
{
// The environment that Current set on this thread.
[[gnu::tls_model("initial-exec")]] extern thread_local MJScriptEnvironment* t_current;
[[gnu::tls_model("initial-exec")]] extern thread_local bool t_currentSet;
} // namespace MJScriptEnvironmentDetail

class MJScriptEnvironment
{
public:
    enum State
    {
        Initial = 0,
    };

    MJScriptEnvironment();
    MJScriptEnvironment(const MJScriptEnvironment&) = delete;
    MJScriptEnvironment& operator=(const MJScriptEnvironment&) = delete;
    ~MJScriptEnvironment();

    // The calling thread's application's environment, or none.
    static MJScriptEnvironment* Get()
    {
        if (MJScriptEnvironmentDetail::t_currentSet)
            return MJScriptEnvironmentDetail::t_current;
        return GetFromApplication();
    }
    static MJScriptEnvironment* GetFromApplication();

    void Init();
    void Restart();
    // Deletes the object table; objects still in it are not deleted.
    void Close();
    void BeginRunning() {}
    void Finish() {}

    State GetState() const { return m_state; }
    MJScriptObjectTable* GetObjectTable() const { return m_table; }

    // While one lives, Get answers this environment on the calling thread
    // without asking the application: the interpreter looks the table up on
    // every copy of an object value.
    class Current
    {
    public:
        explicit Current(MJScriptEnvironment* environment);
        Current(const Current&) = delete;
        Current& operator=(const Current&) = delete;
        ~Current();

    private:
        MJScriptEnvironment* m_previous;
        bool m_previousSet;
    };

private:
    State m_state = Initial;
    MJScriptObjectTable* m_table;
};
