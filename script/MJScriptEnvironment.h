#pragma once
// What all scripts of one application share: the object table and the
// standard objects (constructors and prototypes, Math, Debug). Every part of
// the interpreter reaches it through Get, which asks the calling thread's
// application object. An embedding program constructs an environment, makes
// its application object's GetScriptEnvironment return it, calls Init and
// Restart, runs its sessions and calls Close at the end.

#include "script/MJScriptObject.h"

class MJScriptEnvironment;
class MJScriptStandardArrayConstructor;
class MJScriptStandardArrayPrototype;
class MJScriptStandardBooleanConstructor;
class MJScriptStandardBooleanPrototype;
class MJScriptStandardDateConstructor;
class MJScriptStandardDatePrototype;
class MJScriptStandardFunctionConstructor;
class MJScriptStandardFunctionPrototype;
class MJScriptStandardNumberConstructor;
class MJScriptStandardNumberPrototype;
class MJScriptStandardObjectConstructor;
class MJScriptStandardObjectPrototype;
class MJScriptStandardStringConstructor;
class MJScriptStandardStringPrototype;
class MJScriptStandardMathObject;
class MJScriptDebugObject;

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

    // Creates the standard objects; each enters the table of this
    // environment, so Get must answer it already.
    void Init();
    // Gives the standard objects their standard properties.
    void Restart();
    // Deletes the standard objects, then the object table; other objects
    // still in it are not deleted.
    void Close();
    void BeginRunning() {}
    void Finish() {}

    State GetState() const { return m_state; }
    MJScriptObjectTable* GetObjectTable() const { return m_table; }
    MJScriptStandardArrayConstructor* GetStandardArrayConstructor() const
    {
        return m_arrayConstructor;
    }
    MJScriptStandardArrayPrototype* GetStandardArrayPrototype() const { return m_arrayPrototype; }
    MJScriptStandardBooleanConstructor* GetStandardBooleanConstructor() const
    {
        return m_booleanConstructor;
    }
    MJScriptStandardBooleanPrototype* GetStandardBooleanPrototype() const
    {
        return m_booleanPrototype;
    }
    MJScriptStandardDateConstructor* GetStandardDateConstructor() const
    {
        return m_dateConstructor;
    }
    MJScriptStandardDatePrototype* GetStandardDatePrototype() const { return m_datePrototype; }
    MJScriptStandardFunctionConstructor* GetStandardFunctionConstructor() const
    {
        return m_functionConstructor;
    }
    MJScriptStandardFunctionPrototype* GetStandardFunctionPrototype() const
    {
        return m_functionPrototype;
    }
    MJScriptStandardNumberConstructor* GetStandardNumberConstructor() const
    {
        return m_numberConstructor;
    }
    MJScriptStandardNumberPrototype* GetStandardNumberPrototype() const
    {
        return m_numberPrototype;
    }
    MJScriptStandardObjectConstructor* GetStandardObjectConstructor() const
    {
        return m_objectConstructor;
    }
    MJScriptStandardObjectPrototype* GetStandardObjectPrototype() const
    {
        return m_objectPrototype;
    }
    MJScriptStandardStringConstructor* GetStandardStringConstructor() const
    {
        return m_stringConstructor;
    }
    MJScriptStandardStringPrototype* GetStandardStringPrototype() const
    {
        return m_stringPrototype;
    }
    MJScriptStandardMathObject* GetStandardMathObject() const { return m_math; }
    MJScriptDebugObject* GetDebugObject() const { return m_debug; }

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
    MJScriptStandardArrayConstructor* m_arrayConstructor = nullptr;
    MJScriptStandardArrayPrototype* m_arrayPrototype = nullptr;
    MJScriptStandardBooleanConstructor* m_booleanConstructor = nullptr;
    MJScriptStandardBooleanPrototype* m_booleanPrototype = nullptr;
    MJScriptStandardDateConstructor* m_dateConstructor = nullptr;
    MJScriptStandardDatePrototype* m_datePrototype = nullptr;
    MJScriptStandardFunctionConstructor* m_functionConstructor = nullptr;
    MJScriptStandardFunctionPrototype* m_functionPrototype = nullptr;
    MJScriptStandardNumberConstructor* m_numberConstructor = nullptr;
    MJScriptStandardNumberPrototype* m_numberPrototype = nullptr;
    MJScriptStandardObjectConstructor* m_objectConstructor = nullptr;
    MJScriptStandardObjectPrototype* m_objectPrototype = nullptr;
    MJScriptStandardStringConstructor* m_stringConstructor = nullptr;
    MJScriptStandardStringPrototype* m_stringPrototype = nullptr;
    MJScriptStandardMathObject* m_math = nullptr;
    MJScriptDebugObject* m_debug = nullptr;
};
