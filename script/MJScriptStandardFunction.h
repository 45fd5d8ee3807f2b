#pragma once
// The Function constructor and prototype, and function objects for script
// functions.

#include "script/MJScriptExecutionContext.h"
#include "script/MJScriptObject.h"
#include "script/MJScriptStandardObject.h"

class MJScriptStandardFunctionConstructor : public MJScriptStandardConstructor
{
public:
    // Compiles "function anonymous (parameters) { body }" from the texts; a
    // text that does not parse cleanly is refused (runtime error 15).
    MJScriptStatus Construct(MJScriptExecutionContext* context, MJScriptValue* arguments, int count,
                             const MJScriptValue& thisValue) override;
    MJScriptStatus Call(MJScriptExecutionContext* context, MJScriptValue* arguments, int count,
                        const MJScriptValue& thisValue) override;
    void SetupObject() override;
};

class MJScriptStandardFunctionPrototype : public MJScriptStandardPrototype
{
public:
    MJScriptStandardFunctionPrototype();

    int Class() override;
    void SetupObject() override;

    static MJScriptStatus ToString(MJScriptExecutionContext* context, MJScriptValue* arguments,
                                   int count, const MJScriptValue& thisValue);
};

// A function written in script: calling it runs its definition in a new
// execution context, resumably.
class MJScriptStandardFunctionInstance : public MJScriptStandardInstance
{
public:
    // The call under way, kept in the calling context's positions.
    class FunctionStatementPosition : public MJScriptStatementPosition
    {
    public:
        ~FunctionStatementPosition() override;
        Kind GetKind() const override { return FunctionKind; }
        bool Clear() override;
        MJScriptExecutionContext* m_context = nullptr;
    };

    explicit MJScriptStandardFunctionInstance(MJScriptFunctionDefinition* definition,
                                              const char* name = nullptr);
    ~MJScriptStandardFunctionInstance() override;

    MJScriptObject* Prototype() override;
    int Class() override;
    // "prototype" is made on first read.
    const MJScriptValue& Get(const char* name) override;
    bool HasProperty(const char* name) override;
    MJScriptStatus Call(MJScriptExecutionContext* context, MJScriptValue* arguments, int count,
                        const MJScriptValue& thisValue) override;
    MJScriptStatus Construct(MJScriptExecutionContext* context, MJScriptValue* arguments, int count,
                             const MJScriptValue& thisValue) override;

    MJScriptFunctionDefinition* GetDefinition() const { return m_definition; }
    const char* GetName() const { return m_name; }
    void SetName(const char* name) { m_name = name; }

    static MJScriptStatementPosition* CreateFunctionStatementPosition();

private:
    FunctionStatementPosition* GetCallPosition(MJScriptExecutionContext* context);

    MJString m_name;
    MJScriptFunctionDefinition* m_definition;
};
