#pragma once
// One parsed script run by an embedding program: the program calls
// RunNextStatement from its own loop until it answers true. Nothing blocks: a
// script that waits answers false and is resumed by a later call.

#include "script/MJScriptExecutionContext.h"

#include <atomic>
#include <cstdint>
#include <vector>

class MJScriptGlobalObject;

class MJScriptSession
{
public:
    enum State
    {
        NotStarted = 0,
        Running = 1,
        Finished = 2,
    };
    enum AbortStatus
    {
        GoOn = 0,
        Abort = 1,
        Yield = 2,
    };

    MJScriptSession(const MJScriptStatementList* code, MJScriptGlobalObject* globalObject,
                    MJScriptObject* thisObject, MJScriptConsole* console);
    MJScriptSession(const MJScriptSession&) = delete;
    MJScriptSession& operator=(const MJScriptSession&) = delete;
    virtual ~MJScriptSession();

    // One step: runs the script until it finishes or waits. True when the
    // script has finished (also when it ended with a runtime error).
    virtual bool RunNextStatement();
    // The record belongs to the caller, which deletes it after the call.
    virtual void ReportRuntimeError(MJScriptRuntimeException* error);
    // Asked once per loop iteration: go on, abort (runtime error 1) or yield.
    virtual AbortStatus GetAbortStatus();
    virtual MJScriptExecutionContext*
    CreateGlobalExecutionContext(const MJScriptStatementList* code);
    virtual MJScriptExecutionContext* CreateFunctionExecutionContext(
        MJScriptExecutionContext* caller, MJScriptStandardFunctionInstance* function,
        MJScriptValue* arguments, int count, const MJScriptValue& thisValue);
    virtual MJScriptExecutionContext* CreateEvalExecutionContext(MJScriptExecutionContext* caller,
                                                                 const MJScriptStatementList* code);

    // Runs the script once from the start; a wait is not resumed.
    void Run();
    // The wait function asks for a pause before the next step.
    void SetWaitDelay(int milliseconds) { m_waitDelay = milliseconds; }
    int GetWaitDelay() const { return m_waitDelay; }
    State GetRunningState() const { return m_state; }
    MJScriptConsole* GetConsole() const { return m_console; }
    MJScriptGlobalObject* GetGlobalObject() const { return m_globalObject; }
    MJScriptObject* GetThisObject() const { return m_thisObject; }
    MJScriptExecutionContext* GetRootExecutionContext() const { return m_root; }

    // Stops the script at its next loop iteration or step, with runtime error 1.
    // Any thread may ask; the running thread sees it at its next poll.
    // The request happens before what the running thread does once it has
    // seen it (it may end the script and its owner delete the session).
    void RequestAbort() { m_abortRequested.store(true, std::memory_order_release); }
    // Also true when the session that called this one's CallFunction (an
    // object's toString, say) is asked to stop.
    bool IsAbortRequested() const
    {
        return m_abortRequested.load(std::memory_order_acquire) ||
               (m_outer != nullptr && m_outer->IsAbortRequested());
    }
    // For built-ins that loop over a length, once per round: an abort stops
    // them with runtime error 1. A built-in cannot resume, so a yield goes on.
    static void PollAbort(MJScriptExecutionContext* context);
    // A step that has run this many milliseconds yields at its next loop
    // iteration, so that the embedding loop gets control back; 0 for no limit.
    void SetStepTimeLimit(uint32_t milliseconds) { m_stepTimeLimit = milliseconds; }

    // Takes a function context or a position of the kind given that the
    // session keeps, or none.
    MJScriptStatementPosition* TakePosition(MJScriptStatementPosition::Kind kind)
    {
        if (kind < 0 || kind >= MJScriptStatementPosition::OtherKind)
            return nullptr;
        auto& kept = m_keptPositions[kind];
        if (kept.empty())
            return nullptr;
        MJScriptStatementPosition* position = kept.back();
        kept.pop_back();
        return position;
    }
    // Keeps an emptied position for the next node of its kind; false when the
    // session keeps enough of them (the caller deletes it).
    bool KeepPosition(MJScriptStatementPosition* position)
    {
        MJScriptStatementPosition::Kind kind = position->GetKind();
        if (kind < 0 || kind >= MJScriptStatementPosition::OtherKind)
            return false;
        auto& kept = m_keptPositions[kind];
        if (kept.size() >= ms_maxKept)
            return false;
        position->m_statement = nullptr;
        position->m_progress = -1;
        kept.push_back(position);
        return true;
    }
    bool KeepContext(MJScriptExecutionContext* context)
    {
        if (m_keptContexts.size() >= ms_maxKept)
            return false;
        m_keptContexts.push_back(context);
        return true;
    }

    // Runs one function to completion outside any running script. Without a
    // global object a temporary one is made; a missing this object gives the
    // function an undefined this (which becomes the global object).
    static MJScriptStatus CallFunction(MJScriptObject* function, MJScriptValue* arguments,
                                       int count, MJScriptObject* thisObject,
                                       MJScriptGlobalObject* globalObject, MJScriptValue* result);

    // Whether Escape is held down. The engine reads no keyboard of its own
    // (it sits below the window layer): the embedding program gives the test,
    // for instance its input layer's key state. Without one Escape is never
    // seen as held.
    using KeyTest = bool (*)();
    static void SetEscapeKeyTest(KeyTest test);
    // Loops poll this often between Escape tests.
    static constexpr int ms_pollsPerKeyTest = 100;

protected:
    MJScriptSession();
    virtual void Initialise();
    // Called once, by the step that finds the script finished.
    virtual void ScriptFinished();

private:
    const MJScriptStatementList* m_code = nullptr;
    MJScriptGlobalObject* m_globalObject = nullptr;
    MJScriptObject* m_thisObject = nullptr;
    MJScriptConsole* m_console = nullptr;
    MJScriptExecutionContext* m_root = nullptr;
    int m_waitDelay = 0;
    uint32_t m_waitStart = 0;
    bool m_waitPending = false;
    State m_state = NotStarted;
    std::atomic<bool> m_abortRequested{false};
    // The session whose step runs on this thread when CallFunction made this
    // one, or none.
    MJScriptSession* m_outer = nullptr;
    uint32_t m_stepTimeLimit = 200;
    uint32_t m_stepStart = 0;

    // Polls since Escape was last tested, in this session.
    int m_abortPollCount = 0;

    // Every call makes a function context and two positions and ends them,
    // and blocks and operators that may wait make a position each: emptied
    // ones are kept for the next, as many as a deep recursion needs at once.
    static constexpr std::size_t ms_maxKept = 512;
    std::vector<MJScriptExecutionContext*> m_keptContexts;
    std::vector<MJScriptStatementPosition*> m_keptPositions[MJScriptStatementPosition::OtherKind];

    // Set by the embedding program on any thread, read by every session.
    static std::atomic<KeyTest> ms_escapeKeyTest;
};
