#include "MJScriptStandardFunction.h"

#include "script/MJScriptSession.h"

#include <cstring>

// Object instances

MJScriptStandardObjectInstance::~MJScriptStandardObjectInstance()
{
    MJScriptStandardObjectInstance::ResetObject();
}

MJScriptObject* MJScriptStandardObjectInstance::Prototype()
{
    return m_prototype;
}

int MJScriptStandardObjectInstance::Class()
{
    return StandardObject;
}

void MJScriptStandardObjectInstance::ResetObject()
{
    if (m_prototype != nullptr)
    {
        MJScriptObject* prototype = m_prototype;
        m_prototype = nullptr;
        prototype->Release();
    }
    MJScriptObject::ResetObject();
}

void MJScriptStandardObjectInstance::SetSpecialPrototype(MJScriptObject* prototype)
{
    if (prototype != nullptr)
        prototype->AddRef();
    MJScriptObject* old = m_prototype;
    m_prototype = prototype;
    if (old != nullptr)
        old->Release();
}

// Function instances

MJScriptStandardFunctionInstance::FunctionStatementPosition::~FunctionStatementPosition()
{
    delete m_context;
}

MJScriptStatementPosition* MJScriptStandardFunctionInstance::CreateFunctionStatementPosition()
{
    return new FunctionStatementPosition;
}

MJScriptStandardFunctionInstance::MJScriptStandardFunctionInstance(
    MJScriptFunctionDefinition* definition, const char* name)
    : m_name(name != nullptr ? name : ""), m_definition(definition)
{
    m_definition->AddRef();
    MJScriptIdentifierList* parameters = m_definition->GetParameters();
    MJScriptValue length(static_cast<long>(parameters != nullptr ? parameters->GetNumber() : 0));
    length.SetAttributes(MJScriptValue::ReadOnly | MJScriptValue::DontEnum |
                         MJScriptValue::DontDelete);
    ForcePut("length", length);
}

MJScriptStandardFunctionInstance::~MJScriptStandardFunctionInstance()
{
    m_definition->Release();
}

int MJScriptStandardFunctionInstance::Class()
{
    return StandardFunction;
}

const MJScriptValue& MJScriptStandardFunctionInstance::Get(const char* name)
{
    if (MJScriptValue* own = FindOwnProperty(name))
        return *own;
    if (name != nullptr && std::strcmp(name, "prototype") == 0)
    {
        MJScriptStandardObjectInstance* prototype = new MJScriptStandardObjectInstance;
        MJScriptValue value(static_cast<MJScriptObject*>(prototype));
        value.SetAttributes(MJScriptValue::DontEnum);
        ForcePut("prototype", value);
        MJScriptValue constructor(static_cast<MJScriptObject*>(this));
        constructor.SetAttributes(MJScriptValue::DontEnum);
        prototype->ForcePut("constructor", constructor);
        return *FindOwnProperty("prototype");
    }
    return MJScriptStandardInstance::Get(name);
}

bool MJScriptStandardFunctionInstance::HasProperty(const char* name)
{
    if (name != nullptr && std::strcmp(name, "prototype") == 0)
        return true;
    return MJScriptStandardInstance::HasProperty(name);
}

MJScriptStandardFunctionInstance::FunctionStatementPosition*
MJScriptStandardFunctionInstance::GetCallPosition(MJScriptExecutionContext* context)
{
    MJScriptStatementPosition* found = context->GetStatementPosition(
        &MJScriptStandardFunctionInstance::CreateFunctionStatementPosition);
    if (found->GetKind() != MJScriptStatementPosition::FunctionKind)
        MJScriptRuntimeException::Throw(MJScriptRuntimeException::FunctionPosition);
    return static_cast<FunctionStatementPosition*>(found);
}

namespace
{
// A new context one level deeper than the caller, unless that is too deep.
MJScriptExecutionContext* MakeCallContext(MJScriptExecutionContext* caller,
                                          MJScriptStandardFunctionInstance* function,
                                          MJScriptValue* arguments, int count,
                                          const MJScriptValue& thisValue)
{
    if (caller->GetDepth() >= MJScriptExecutionContext::ms_maxDepth)
    {
        caller->ClearStatementPosition(nullptr);
        MJScriptRuntimeException::Throw(MJScriptRuntimeException::TooDeep);
    }
    return caller->GetSession()->CreateFunctionExecutionContext(caller, function, arguments, count,
                                                                thisValue);
}
} // namespace

MJScriptStatus MJScriptStandardFunctionInstance::Call(MJScriptExecutionContext* context,
                                                      MJScriptValue* arguments, int count,
                                                      const MJScriptValue& thisValue)
{
    FunctionStatementPosition* position = GetCallPosition(context);
    if (position->m_context == nullptr)
        position->m_context = MakeCallContext(context, this, arguments, count, thisValue);
    MJScriptStatus status = position->m_context->Run();
    if (status == MJScriptStatus::Waiting)
        return status;
    if (status == MJScriptStatus::Error)
    {
        context->ClearStatementPosition(nullptr);
        MJScriptRuntimeException::Throw(MJScriptRuntimeException::CalledCodeFailed);
    }
    context->SetReturnValue(position->m_context->GetReturnValue());
    context->ClearStatementPosition(nullptr);
    return status;
}

MJScriptStatus MJScriptStandardFunctionInstance::Construct(MJScriptExecutionContext* context,
                                                           MJScriptValue* arguments, int count,
                                                           const MJScriptValue&)
{
    FunctionStatementPosition* position = GetCallPosition(context);
    if (position->m_context == nullptr)
    {
        MJScriptStandardObjectInstance* instance = new MJScriptStandardObjectInstance;
        MJScriptValue thisValue(static_cast<MJScriptObject*>(instance));
        MJScriptValue prototype = Get("prototype");
        if (MJScriptObject* object = prototype.ForceGetObject())
            instance->SetSpecialPrototype(object);
        position->m_context = MakeCallContext(context, this, arguments, count, thisValue);
    }
    MJScriptStatus status = position->m_context->Run();
    if (status == MJScriptStatus::Waiting)
        return status;
    if (status == MJScriptStatus::Error)
    {
        context->ClearStatementPosition(nullptr);
        MJScriptRuntimeException::Throw(MJScriptRuntimeException::CalledCodeFailed);
    }
    const MJScriptValue& returned = position->m_context->GetReturnValue();
    if (status == MJScriptStatus::Return && returned.GetType() == MJScriptValue::Object)
        context->SetReturnValue(returned);
    else
        context->SetReturnValue(position->m_context->GetThis());
    context->ClearStatementPosition(nullptr);
    return MJScriptStatus::Return;
}

// Wrappers of primitives

MJScriptStandardValueInstance::MJScriptStandardValueInstance(const MJScriptValue& value)
    : m_value(value)
{
}

int MJScriptStandardValueInstance::Class()
{
    switch (m_value.GetType())
    {
    case MJScriptValue::Boolean:
        return StandardBoolean;
    case MJScriptValue::Number:
        return StandardNumber;
    case MJScriptValue::String:
        return StandardString;
    default:
        return StandardObject;
    }
}

const MJScriptValue& MJScriptStandardValueInstance::Value()
{
    return m_value;
}
