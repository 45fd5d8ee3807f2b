/*
 * Declares the three parts that make Boolean work in scripts: a constructor object, the prototype
 * that carries toString and valueOf, and the instances that each hold one value. The prototype and
 * the instances override Class and Value alike, which lets the static functions treat them the
 * same way.
 */
#pragma once
// The Boolean constructor, prototype and instances.

#include "script/MJScriptStandardObject.h"

class MJScriptStandardBooleanConstructor : public MJScriptStandardConstructor
{
public:
    MJScriptStatus Construct(MJScriptExecutionContext* context, MJScriptValue* arguments, int count,
                             const MJScriptValue& thisValue) override;
    MJScriptStatus Call(MJScriptExecutionContext* context, MJScriptValue* arguments, int count,
                        const MJScriptValue& thisValue) override;
    void SetupObject() override;
};

class MJScriptStandardBooleanPrototype : public MJScriptStandardPrototype
{
public:
    MJScriptStandardBooleanPrototype();

    int Class() override;
    // The prototype is itself a Boolean object whose value is false.
    const MJScriptValue& Value() override;
    void SetupObject() override;

    static MJScriptStatus ToString(MJScriptExecutionContext* context, MJScriptValue* arguments,
                                   int count, const MJScriptValue& thisValue);
    static MJScriptStatus ValueOf(MJScriptExecutionContext* context, MJScriptValue* arguments,
                                  int count, const MJScriptValue& thisValue);
};

class MJScriptStandardBooleanInstance : public MJScriptStandardInstance
{
public:
    // The value is fixed here: the class offers no way to change it later, so a different boolean
    // needs a new instance.
    explicit MJScriptStandardBooleanInstance(bool value) : m_value(value) {}

    MJScriptObject* Prototype() override;
    int Class() override;
    const MJScriptValue& Value() override;

private:
    MJScriptValue m_value;
};
