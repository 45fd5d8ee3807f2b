#pragma once
// The object at the end of every scope chain. It carries the global functions
// as built-in methods and, once set up, the standard constructors, Math and
// Debug; assigning to an undeclared name makes a property of it.

#include "script/MJScriptExecutionContext.h"
#include "script/MJScriptObject.h"

class MJScriptCodeNameTable;
class MJScriptParser;

class MJScriptGlobalObject : public MJScriptBuiltInObject
{
public:
    // A suspended eval: its code names, parser and context, deleted with it.
    class EvalStatementPosition : public MJScriptStatementPosition
    {
    public:
        ~EvalStatementPosition() override;
        Kind GetKind() const override { return EvalKind; }
        MJScriptCodeNameTable* m_names = nullptr;
        MJScriptParser* m_parser = nullptr;
        MJScriptExecutionContext* m_context = nullptr;
    };

    MJScriptGlobalObject();

    int Class() override;
    // Puts the standard constructors, Math and Debug (not enumerated).
    void SetupObject() override;
    void ResetObject() override;
    // Lives as long as its owner keeps it: a count of zero does not delete it.
    void DestroyObject() override;
    const MJScriptValue* LookUpProperty(const char* name) override;
    void Put(const char* name, const MJScriptValue& value) override;

    static MJScriptStatementPosition* CreateEvalStatementPosition();

#define MJSCRIPT_GLOBAL_FUNCTION(name)                                                             \
    static MJScriptStatus name(MJScriptExecutionContext* context, MJScriptValue* arguments,        \
                               int count, const MJScriptValue& thisValue)
    // eval(text): runs the text as script code in the caller's scope.
    MJSCRIPT_GLOBAL_FUNCTION(Eval);
    MJSCRIPT_GLOBAL_FUNCTION(ParseInt);
    MJSCRIPT_GLOBAL_FUNCTION(ParseFloat);
    MJSCRIPT_GLOBAL_FUNCTION(Escape);
    MJSCRIPT_GLOBAL_FUNCTION(Unescape);
    MJSCRIPT_GLOBAL_FUNCTION(IsNan);
    MJSCRIPT_GLOBAL_FUNCTION(IsFinite);
    // wait(seconds): suspends the script for that long.
    MJSCRIPT_GLOBAL_FUNCTION(Wait);
#undef MJSCRIPT_GLOBAL_FUNCTION
};
