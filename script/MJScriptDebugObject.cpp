/*
 * Gives scripts the two trace functions. Each clears the return value, turns its arguments into
 * text and hands them to the context, which passes them to the session's console.
 */
#include "MJScriptDebugObject.h"

#include "script/MJScriptExecutionContext.h"

MJScriptDebugObject::MJScriptDebugObject() : MJScriptBuiltInObject(true)
{
    AddBuiltInFunction("trace", &Trace);
    AddBuiltInFunction("tracePane", &TracePane);
}

int MJScriptDebugObject::Class()
{
    return DebugObject;
}

void MJScriptDebugObject::DestroyObject() {}

MJScriptStatus MJScriptDebugObject::Trace(MJScriptExecutionContext* context,
                                          MJScriptValue* arguments, int count, const MJScriptValue&)
{
    context->ClearReturnValue();
    // The null pane tells the console that none was named. Without arguments nothing is written,
    // and further ones are ignored.
    if (count > 0)
        context->OutputConsole(nullptr, arguments[0].ForceGetString());
    return MJScriptStatus::Normal;
}

MJScriptStatus MJScriptDebugObject::TracePane(MJScriptExecutionContext* context,
                                              MJScriptValue* arguments, int count,
                                              const MJScriptValue&)
{
    context->ClearReturnValue();
    if (count == 0)
        return MJScriptStatus::Normal;
    MJString pane = arguments[0].ForceGetString();
    // A missing text is sent as an empty one, so naming a pane alone still reaches the console.
    MJString text = count > 1 ? arguments[1].ForceGetString() : MJString("");
    context->OutputConsole(pane, text);
    return MJScriptStatus::Normal;
}
