#pragma once
// The Array constructor, prototype and instances. Elements are ordinary
// properties named by their decimal indices; "length" is kept beside them.

#include "script/MJScriptStandardObject.h"

#include <cstdint>

class MJScriptStandardArrayConstructor : public MJScriptStandardConstructor
{
public:
    MJScriptStatus Construct(MJScriptExecutionContext* context, MJScriptValue* arguments, int count,
                             const MJScriptValue& thisValue) override;
    MJScriptStatus Call(MJScriptExecutionContext* context, MJScriptValue* arguments, int count,
                        const MJScriptValue& thisValue) override;
    void SetupObject() override;
};

class MJScriptStandardArrayPrototype : public MJScriptStandardPrototype
{
public:
    MJScriptStandardArrayPrototype();

    void Put(const char* name, const MJScriptValue& value) override;
    void SetupObject() override;

    static MJScriptStatus ToString(MJScriptExecutionContext* context, MJScriptValue* arguments,
                                   int count, const MJScriptValue& thisValue);
    static MJScriptStatus Join(MJScriptExecutionContext* context, MJScriptValue* arguments,
                               int count, const MJScriptValue& thisValue);
    static MJScriptStatus Reverse(MJScriptExecutionContext* context, MJScriptValue* arguments,
                                  int count, const MJScriptValue& thisValue);
    static MJScriptStatus Sort(MJScriptExecutionContext* context, MJScriptValue* arguments,
                               int count, const MJScriptValue& thisValue);
    // Negative when x sorts before y; undefined values sort last.
    static int SortCompare(MJScriptExecutionContext* context, const MJScriptValue& thisValue,
                           const MJScriptValue& x, const MJScriptValue& y, MJScriptObject* compare);

private:
    uint32_t m_length = 0;
};

class MJScriptStandardArrayInstance : public MJScriptStandardInstance
{
public:
    MJScriptStandardArrayInstance();

    MJScriptObject* Prototype() override;
    int Class() override;
    void Put(const char* name, const MJScriptValue& value) override;

private:
    uint32_t m_length = 0;
};

// The property write of an array: "length" truncates or extends, an index at
// or past the end extends. Refuses a length that is not a whole number from 0
// to 2^32 - 1 (runtime error 12).
void MJScriptArrayPut(MJScriptObject* array, uint32_t& length, const char* name,
                      const MJScriptValue& value);
