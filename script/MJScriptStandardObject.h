#pragma once
// The standard objects' common ground: the bases of every standard
// constructor, prototype and instance, and the Object constructor, prototype
// and instances.

#include "script/MJScriptObject.h"

// Attributes of the constructors' fixed properties.
constexpr unsigned MJScriptFixedProperty =
    MJScriptValue::ReadOnly | MJScriptValue::DontEnum | MJScriptValue::DontDelete;

// Every standard constructor: lives as long as the environment, its
// prototype is the Function prototype.
class MJScriptStandardConstructor : public MJScriptBuiltInObject
{
public:
    MJScriptStandardConstructor() : MJScriptBuiltInObject(true) {}

    MJScriptObject* Prototype() override;
    int Class() override;
    void DestroyObject() override;

protected:
    // "prototype" and "length" = 1, both fixed.
    void SetupConstructor(MJScriptObject* prototype);
};

// Every standard prototype: lives as long as the environment, its prototype
// is the Object prototype.
class MJScriptStandardPrototype : public MJScriptBuiltInObject
{
public:
    MJScriptStandardPrototype() : MJScriptBuiltInObject(true) {}

    MJScriptObject* Prototype() override;
    int Class() override;
    void DestroyObject() override;

protected:
    // "constructor" with the given attributes.
    void SetupPrototype(MJScriptObject* constructor, unsigned attributes = 0);
};

// Every standard instance: deleted when its count falls to zero.
class MJScriptStandardInstance : public MJScriptObject
{
public:
    MJScriptStandardInstance() : MJScriptObject(true) {}
};

class MJScriptStandardObjectConstructor : public MJScriptStandardConstructor
{
public:
    MJScriptStatus Construct(MJScriptExecutionContext* context, MJScriptValue* arguments, int count,
                             const MJScriptValue& thisValue) override;
    MJScriptStatus Call(MJScriptExecutionContext* context, MJScriptValue* arguments, int count,
                        const MJScriptValue& thisValue) override;
    void SetupObject() override;
};

class MJScriptStandardObjectPrototype : public MJScriptStandardPrototype
{
public:
    MJScriptStandardObjectPrototype();

    // The end of every prototype chain.
    MJScriptObject* Prototype() override;
    void SetupObject() override;

    static MJScriptStatus ToString(MJScriptExecutionContext* context, MJScriptValue* arguments,
                                   int count, const MJScriptValue& thisValue);
    static MJScriptStatus ValueOf(MJScriptExecutionContext* context, MJScriptValue* arguments,
                                  int count, const MJScriptValue& thisValue);
};

class MJScriptStandardObjectInstance : public MJScriptStandardInstance
{
public:
    MJScriptStandardObjectInstance() = default;
    ~MJScriptStandardObjectInstance() override;

    // The special prototype when there is one, else the Object prototype.
    MJScriptObject* Prototype() override;
    int Class() override;
    void ResetObject() override;
    // Holds a counted reference on the prototype.
    void SetSpecialPrototype(MJScriptObject* prototype);

private:
    MJScriptObject* m_prototype = nullptr;
};
