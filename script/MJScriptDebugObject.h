#pragma once
// Debug.trace(text) and Debug.tracePane(pane, text): trace text for the
// embedding program's console.

#include "script/MJScriptObject.h"

class MJScriptDebugObject : public MJScriptBuiltInObject
{
public:
    MJScriptDebugObject();

    int Class() override;
    // The environment owns it.
    void DestroyObject() override;

    static MJScriptStatus Trace(MJScriptExecutionContext* context, MJScriptValue* arguments,
                                int count, const MJScriptValue& thisValue);
    static MJScriptStatus TracePane(MJScriptExecutionContext* context, MJScriptValue* arguments,
                                    int count, const MJScriptValue& thisValue);
};
