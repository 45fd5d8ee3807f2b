#include "MJScriptEnvironment.h"

#include "MJUTIL/MJApp.h"

namespace
{
thread_local MJScriptEnvironment* t_current = nullptr;
thread_local bool t_currentSet = false;
} // namespace

MJScriptEnvironment::MJScriptEnvironment() : m_table(new MJScriptObjectTable) {}

MJScriptEnvironment::~MJScriptEnvironment()
{
    Close();
}

MJScriptEnvironment* MJScriptEnvironment::Get()
{
    if (t_currentSet)
        return t_current;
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
