/*
 * Creates, sets up and deletes the standard objects of one script environment together with its
 * object table. Init makes the objects, Restart fills in their properties, and Close deletes them
 * before the table. Init and Close make this environment current for the thread while they work,
 * through a guard that puts the former one back.
 */
#include "MJScriptEnvironment.h"

#include "MJUTIL/MJApp.h"
#include "script/MJScriptDebugObject.h"
#include "script/MJScriptStandardArray.h"
#include "script/MJScriptStandardBoolean.h"
#include "script/MJScriptStandardDate.h"
#include "script/MJScriptStandardFunction.h"
#include "script/MJScriptStandardMath.h"
#include "script/MJScriptStandardNumber.h"
#include "script/MJScriptStandardString.h"

// Read on every copy of an object value: the fast TLS model (the library is
// linked by the program, not opened later).
[[gnu::tls_model(
    "initial-exec")]] thread_local MJScriptEnvironment* MJScriptEnvironmentDetail::t_current =
    nullptr;
// Kept apart from the pointer so that a null environment can be made current too: Get then answers
// null instead of asking the application.
[[gnu::tls_model("initial-exec")]] thread_local bool MJScriptEnvironmentDetail::t_currentSet =
    false;

using MJScriptEnvironmentDetail::t_current;
using MJScriptEnvironmentDetail::t_currentSet;

// The table is made here and not in Init, because the standard objects enter it as they are
// constructed.
MJScriptEnvironment::MJScriptEnvironment() : m_table(new MJScriptObjectTable) {}

MJScriptEnvironment::~MJScriptEnvironment()
{
    Close();
}

// The slower way, taken by Get when no Current lives on the thread; a thread without an
// application object gets null.
MJScriptEnvironment* MJScriptEnvironment::GetFromApplication()
{
    MJApp* app = GetMJApp();
    return app != nullptr ? app->GetScriptEnvironment() : nullptr;
}

void MJScriptEnvironment::Init()
{
    // The constructors below look up their table through Get, so this environment has to be
    // current before the first of them runs.
    Current current(this);
    m_arrayConstructor = new MJScriptStandardArrayConstructor;
    m_arrayPrototype = new MJScriptStandardArrayPrototype;
    m_booleanConstructor = new MJScriptStandardBooleanConstructor;
    m_booleanPrototype = new MJScriptStandardBooleanPrototype;
    m_dateConstructor = new MJScriptStandardDateConstructor;
    m_datePrototype = new MJScriptStandardDatePrototype;
    m_functionConstructor = new MJScriptStandardFunctionConstructor;
    m_functionPrototype = new MJScriptStandardFunctionPrototype;
    m_numberConstructor = new MJScriptStandardNumberConstructor;
    m_numberPrototype = new MJScriptStandardNumberPrototype;
    m_objectConstructor = new MJScriptStandardObjectConstructor;
    m_objectPrototype = new MJScriptStandardObjectPrototype;
    m_stringConstructor = new MJScriptStandardStringConstructor;
    m_stringPrototype = new MJScriptStandardStringPrototype;
    m_math = new MJScriptStandardMathObject;
    m_debug = new MJScriptDebugObject;
}

void MJScriptEnvironment::Restart()
{
    // Init makes all the objects together and Close removes them together, so one pointer stands
    // for the rest. Before Init and after Close there is nothing to set up.
    if (m_objectConstructor == nullptr)
        return;
    m_arrayConstructor->SetupObject();
    m_arrayPrototype->SetupObject();
    m_booleanConstructor->SetupObject();
    m_booleanPrototype->SetupObject();
    m_dateConstructor->SetupObject();
    m_datePrototype->SetupObject();
    m_functionConstructor->SetupObject();
    m_functionPrototype->SetupObject();
    m_numberConstructor->SetupObject();
    m_numberPrototype->SetupObject();
    m_objectConstructor->SetupObject();
    m_objectPrototype->SetupObject();
    m_stringConstructor->SetupObject();
    m_stringPrototype->SetupObject();
    m_math->SetupObject();
    m_debug->SetupObject();
}

namespace
{
// Takes the pointer by reference to leave it null, so that the destructor can call Close again
// after a program has already done so.
template <class T> void Delete(T*& object)
{
    delete object;
    object = nullptr;
}
} // namespace

void MJScriptEnvironment::Close()
{
    // The objects leave this table, whichever application is current.
    Current current(this);
    Delete(m_arrayConstructor);
    Delete(m_arrayPrototype);
    Delete(m_booleanConstructor);
    Delete(m_booleanPrototype);
    Delete(m_dateConstructor);
    Delete(m_datePrototype);
    Delete(m_functionConstructor);
    Delete(m_functionPrototype);
    Delete(m_numberConstructor);
    Delete(m_numberPrototype);
    Delete(m_objectConstructor);
    Delete(m_objectPrototype);
    Delete(m_stringConstructor);
    Delete(m_stringPrototype);
    Delete(m_math);
    Delete(m_debug);
    // Last, because the objects deleted above still leave this table as they go. Only the
    // constructor makes a table, so a closed environment has none.
    delete m_table;
    m_table = nullptr;
}

// Saves both the pointer and the flag, so guards can nest: an inner one hides the outer
// environment until it ends.
MJScriptEnvironment::Current::Current(MJScriptEnvironment* environment)
    : m_previous(t_current), m_previousSet(t_currentSet)
{
    t_current = environment;
    t_currentSet = true;
}

MJScriptEnvironment::Current::~Current()
{
    // Puts back what this thread had before, which is right only if guards end in the reverse of
    // the order they began, on the same thread.
    t_current = m_previous;
    t_currentSet = m_previousSet;
}
