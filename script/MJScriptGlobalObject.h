#pragma once
// The object at the end of every scope chain. It carries the global functions
// as built-in methods; assigning to an undeclared name makes a property of it.

#include "script/MJScriptObject.h"

class MJScriptGlobalObject : public MJScriptBuiltInObject
{
public:
    MJScriptGlobalObject();

    int Class() override;
    // Lives as long as its owner keeps it: a count of zero does not delete it.
    void DestroyObject() override;

    // wait(seconds): suspends the script for that long.
    static MJScriptStatus Wait(MJScriptExecutionContext* context, MJScriptValue* arguments,
                               int count, const MJScriptValue& thisValue);
};
