#pragma once
// The instances that running script code needs: function objects for script
// functions and the objects that "new" makes from them, and the wrapper
// objects that a primitive value becomes when it is used as an object.

#include "script/MJScriptExecutionContext.h"
#include "script/MJScriptObject.h"

// Every standard instance: deleted when its count falls to zero.
class MJScriptStandardInstance : public MJScriptObject
{
public:
    MJScriptStandardInstance() : MJScriptObject(true) {}
};

class MJScriptStandardObjectInstance : public MJScriptStandardInstance
{
public:
    MJScriptStandardObjectInstance() = default;
    ~MJScriptStandardObjectInstance() override;

    MJScriptObject* Prototype() override;
    int Class() override;
    void ResetObject() override;
    // Holds a counted reference on the prototype.
    void SetSpecialPrototype(MJScriptObject* prototype);

private:
    MJScriptObject* m_prototype = nullptr;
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
        MJScriptExecutionContext* m_context = nullptr;
    };

    explicit MJScriptStandardFunctionInstance(MJScriptFunctionDefinition* definition,
                                              const char* name = nullptr);
    ~MJScriptStandardFunctionInstance() override;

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

// A primitive used as an object (a member read on a number, a with or for-in
// over a text): its value wrapped.
class MJScriptStandardValueInstance : public MJScriptStandardInstance
{
public:
    explicit MJScriptStandardValueInstance(const MJScriptValue& value);

    int Class() override;
    const MJScriptValue& Value() override;

private:
    MJScriptValue m_value;
};
