#include "MJScriptEnvironment.h"

#include "MJUTIL/MJApp.h"

// Read on every copy of an object value: the fast TLS model (the library is
// linked by the program, not opened later).
[[gnu::tls_model(
    "initial-exec")]] thread_local MJScriptEnvironment* MJScriptEnvironmentDetail::t_current =
    nullptr;
[[gnu::tls_model("initial-exec")]] thread_local bool MJScriptEnvironmentDetail::t_currentSet =
    false;

using MJScriptEnvironmentDetail::t_current;
using MJScriptEnvironmentDetail::t_currentSet;

MJScriptEnvironment::MJScriptEnvironment() : m_table(new MJScriptObjectTable) {}

MJScriptEnvironment::~MJScriptEnvironment()
{
    Close();
}

MJScriptEnvironment* MJScriptEnvironment::GetFromApplication()
{
    MJApp* app = GetMJApp();
    return app != nullptr ? app->GetScriptEnvironment() : nullptr;
}

void MJScriptEnvironment::Init() {}

void MJScriptEnvironment::Restart() {}

void MJScriptEnvironment::Close()
{
    delete m_table;
    m_table = nullptr;
}

MJScriptEnvironment::Current::Current(MJScriptEnvironment* environment)
    : m_previous(t_current), m_previousSet(t_currentSet)
{
    t_current = environment;
    t_currentSet = true;
}

MJScriptEnvironment::Current::~Current()
{
    t_current = m_previous;
    t_currentSet = m_previousSet;
}
