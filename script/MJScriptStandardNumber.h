#pragma once
// The Number constructor, prototype and instances.

#include "script/MJScriptStandardObject.h"

class MJScriptStandardNumberConstructor : public MJScriptStandardConstructor
{
public:
    MJScriptStatus Construct(MJScriptExecutionContext* context, MJScriptValue* arguments, int count,
                             const MJScriptValue& thisValue) override;
    MJScriptStatus Call(MJScriptExecutionContext* context, MJScriptValue* arguments, int count,
                        const MJScriptValue& thisValue) override;
    // "prototype", the constants and "length".
    void SetupObject() override;
};

class MJScriptStandardNumberPrototype : public MJScriptStandardPrototype
{
public:
    MJScriptStandardNumberPrototype();

    int Class() override;
    // The prototype is itself a Number object whose value is +0.
    const MJScriptValue& Value() override;
    void SetupObject() override;

    // toString(radix): base 10 as ToString, bases 2 to 36 in whole digits.
    static MJScriptStatus ToString(MJScriptExecutionContext* context, MJScriptValue* arguments,
                                   int count, const MJScriptValue& thisValue);
    static MJScriptStatus ValueOf(MJScriptExecutionContext* context, MJScriptValue* arguments,
                                  int count, const MJScriptValue& thisValue);
};

class MJScriptStandardNumberInstance : public MJScriptStandardInstance
{
public:
    explicit MJScriptStandardNumberInstance(double value) : m_value(value) {}

    MJScriptObject* Prototype() override;
    int Class() override;
    const MJScriptValue& Value() override;

private:
    MJScriptValue m_value;
};
