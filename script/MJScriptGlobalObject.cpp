#include "MJScriptGlobalObject.h"

#include "script/MJScriptExecutionContext.h"
#include "script/MJScriptSession.h"

#include <climits>
#include <cmath>

MJScriptGlobalObject::MJScriptGlobalObject()
{
    AddBuiltInFunction("wait", &MJScriptGlobalObject::Wait);
    ResetObject();
}

int MJScriptGlobalObject::Class()
{
    return GlobalObject;
}

void MJScriptGlobalObject::DestroyObject() {}

MJScriptStatus MJScriptGlobalObject::Wait(MJScriptExecutionContext* context,
                                          MJScriptValue* arguments, int count, const MJScriptValue&)
{
    MJScriptExecutionContext::IntegerStatementPosition* position =
        context->GetIntegerStatementPosition(nullptr);
    context->ClearReturnValue();
    if (position->m_progress == -1)
    {
        double seconds = count > 0 ? arguments[0].ForceGetNumber() : 0;
        double milliseconds = std::trunc(seconds * 1000);
        // A negative or unreadable delay is no delay; a huge one is capped
        // rather than wrapped.
        int delay = 0;
        if (std::isfinite(milliseconds) && milliseconds > 0)
            delay = milliseconds >= INT_MAX ? INT_MAX : static_cast<int>(milliseconds);
        if (MJScriptSession* session = context->GetSession())
            session->SetWaitDelay(delay);
        position->m_progress = 1;
        return MJScriptStatus::Waiting;
    }
    context->ClearStatementPosition(nullptr);
    return MJScriptStatus::Normal;
}
