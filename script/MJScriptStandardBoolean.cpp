/*
 * Implements the script language's Boolean objects. A constructor call takes one of two paths:
 * Construct wraps the converted argument in a new object, while Call hands back a plain boolean
 * and creates no object. The prototype's script functions are static, so they find their data
 * through thisValue, which must be an object of the StandardBoolean class. The instances and the
 * prototype both report that class and expose their boolean through Value, so the functions work
 * on either.
 */
#include "MJScriptStandardBoolean.h"

#include "script/MJScriptEnvironment.h"
#include "script/MJScriptExecutionContext.h"

MJScriptStatus MJScriptStandardBooleanConstructor::Construct(MJScriptExecutionContext* context,
                                                             MJScriptValue* arguments, int count,
                                                             const MJScriptValue&)
{
    // With no argument the new object holds false.
    bool value = false;
    if (count > 0)
    {
        // The conversion works on a copy, so the caller's argument keeps its type; Call below
        // converts the argument itself.
        MJScriptValue copy = arguments[0];
        copy.ToBoolean();
        value = copy.GetBool();
    }
    context->SetReturnValue(
        MJScriptValue(static_cast<MJScriptObject*>(new MJScriptStandardBooleanInstance(value))));
    return MJScriptStatus::Return;
}

MJScriptStatus MJScriptStandardBooleanConstructor::Call(MJScriptExecutionContext* context,
                                                        MJScriptValue* arguments, int count,
                                                        const MJScriptValue&)
{
    if (count == 0)
    {
        context->SetReturnValue(MJScriptValue(false));
        return MJScriptStatus::Return;
    }
    arguments[0].ToBoolean();
    context->SetReturnValue(arguments[0]);
    return MJScriptStatus::Return;
}

void MJScriptStandardBooleanConstructor::SetupObject()
{
    SetupConstructor(MJScriptEnvironment::Get()->GetStandardBooleanPrototype());
    MJScriptStandardConstructor::SetupObject();
}

MJScriptStandardBooleanPrototype::MJScriptStandardBooleanPrototype()
{
    AddBuiltInFunction("toString", &ToString);
    AddBuiltInFunction("valueOf", &ValueOf);
}

int MJScriptStandardBooleanPrototype::Class()
{
    return StandardBoolean;
}

const MJScriptValue& MJScriptStandardBooleanPrototype::Value()
{
    // Value returns a reference, so the constant has to outlive the call; a static gives it that
    // lifetime.
    static const MJScriptValue no(false);
    return no;
}

void MJScriptStandardBooleanPrototype::SetupObject()
{
    SetupPrototype(MJScriptEnvironment::Get()->GetStandardBooleanConstructor());
    MJScriptStandardPrototype::SetupObject();
}

namespace
{
// Gives the object behind thisValue, or throws NotABoolean when toString or valueOf has been
// applied to an object of another class.
MJScriptObject* BooleanObject(const MJScriptValue& thisValue)
{
    MJScriptObject* object = thisValue.GetObject();
    if (object->Class() != MJScriptObject::StandardBoolean)
        MJScriptRuntimeException::Throw(MJScriptRuntimeException::NotABoolean);
    return object;
}
} // namespace

MJScriptStatus MJScriptStandardBooleanPrototype::ToString(MJScriptExecutionContext* context,
                                                          MJScriptValue*, int,
                                                          const MJScriptValue& thisValue)
{
    bool value = BooleanObject(thisValue)->Value().ForceGetBool();
    context->SetReturnValue(MJScriptValue(value ? "true" : "false", -1));
    return MJScriptStatus::Return;
}

MJScriptStatus MJScriptStandardBooleanPrototype::ValueOf(MJScriptExecutionContext* context,
                                                         MJScriptValue*, int,
                                                         const MJScriptValue& thisValue)
{
    context->SetReturnValue(BooleanObject(thisValue)->Value());
    return MJScriptStatus::Return;
}

MJScriptObject* MJScriptStandardBooleanInstance::Prototype()
{
    // The environment can be absent, and the instance then reports no prototype instead of
    // dereferencing null.
    MJScriptEnvironment* environment = MJScriptEnvironment::Get();
    return environment != nullptr ? environment->GetStandardBooleanPrototype() : nullptr;
}

int MJScriptStandardBooleanInstance::Class()
{
    return StandardBoolean;
}

const MJScriptValue& MJScriptStandardBooleanInstance::Value()
{
    return m_value;
}
