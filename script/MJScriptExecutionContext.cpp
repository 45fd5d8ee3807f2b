/*
 * Runs one piece of script code, be it global code, an eval or a function call, to its end or to a
 * pause. Run builds the scope chain on its first call, then runs the code block; statements keep
 * their progress in position objects held here, so a paused context goes on when Run is called
 * again. Errors travel as exceptions on the heap, which Run catches and ReportError deletes. Clear
 * empties a context for reuse, and Reset binds it to the next function call. The activation
 * objects hold a call's parameters and make its arguments object only when asked for it.
 */
#include "MJScriptExecutionContext.h"

#include "script/MJScriptGlobalObject.h"
#include "script/MJScriptSession.h"
#include "script/MJScriptStandardFunction.h"

#include <cstdio>
#include <cstring>

// Runtime errors

MJScriptRuntimeException::MJScriptRuntimeException(int code, const char* parameter1,
                                                   const char* parameter2)
    : m_code(code), m_parameter1(parameter1 != nullptr ? parameter1 : ""),
      m_parameter2(parameter2 != nullptr ? parameter2 : "")
{
}

// Only the first position counts: once the line is no longer -1, later stamps change nothing.
void MJScriptRuntimeException::StampPosition(const MJScriptCodePosition& position)
{
    if (m_position.m_line == -1)
        m_position = position;
}

// The exception is thrown as a pointer, so whoever catches it owns it and has to delete it or
// throw it on.
void MJScriptRuntimeException::Throw(int code, const char* parameter1)
{
    throw new MJScriptRuntimeException(code, parameter1);
}

void MJScriptRuntimeException::ThrowAt(int code, const MJScriptTreeElement* node)
{
    MJScriptRuntimeException* error = new MJScriptRuntimeException(code);
    // Without a node the error leaves with no position of its own, and StampPosition can still
    // supply one on the way out.
    if (node != nullptr)
        error->SetCodePosition(node->GetCodePosition());
    throw error;
}

MJScriptConsole::~MJScriptConsole() = default;

MJScriptStatementPosition::~MJScriptStatementPosition() = default;

// Activation and arguments objects

MJScriptActivationObject::MJScriptActivationObject(MJScriptIdentifierList* parameters,
                                                   MJScriptValue* arguments, int count,
                                                   MJScriptObject* function)
{
    Bind(parameters, arguments, count, function);
}

// Serves both a new activation and a spare one. The argument array is borrowed and not copied,
// because MakeArgumentsObject may read it later in the call, so it has to stay valid until Unbind.
void MJScriptActivationObject::Bind(MJScriptIdentifierList* parameters, MJScriptValue* arguments,
                                    int count, MJScriptObject* function)
{
    m_parameters = parameters;
    m_arguments = arguments;
    m_count = count;
    m_function = function;
    // Stands in for arguments that were not passed: a function of two parameters called with one
    // gets this for the second.
    const MJScriptValue undefined;
    if (m_entriesKept)
    {
        m_entriesKept = false;
        // The stored entry pointers hold only for the same parameter list and an unchanged set of
        // properties. Repeated calls of one function then need no look-up by name.
        if (parameters == m_entriesParameters && GetShapeChanges() == m_entriesShape)
        {
            for (std::size_t i = 0; i < m_parameterEntries.size(); ++i)
                m_parameterEntries[i]->m_value =
                    static_cast<int>(i) < count ? arguments[i] : undefined;
            return;
        }
        // The entries Unbind left belong to another function or another shape, and would otherwise
        // show up as variables of this call.
        DeleteAllEntries(true);
    }
    // Null says that no entries are recorded. It stays so unless the end of this method finds one
    // entry for each parameter.
    m_entriesParameters = nullptr;
    // What Put does here, where there is no prototype and only the earlier
    // parameters: a name given twice takes the later argument.
    int parameterCount = GetParameterCount();
    for (int i = 0; i < parameterCount; ++i)
    {
        const char* name = GetParameterName(i);
        const MJScriptValue& value = i < count ? arguments[i] : undefined;
        MakeArguments(name);
        // Only an earlier parameter (or "arguments") can have the name.
        if (Entry* entry = GetPropertyCount() > 0 ? FindEntry(name) : nullptr)
        {
            if ((entry->m_value.GetAttributes() & MJScriptValue::ReadOnly) == 0)
                entry->m_value = value;
        }
        else
            AddEntry(name, value);
    }
    // Distinct names, none of them "arguments": one entry each, in order.
    if (!m_argumentsMade && GetPropertyCount() == parameterCount)
    {
        // The counts differ for parameters such as (a, a), which share a single entry; such a
        // function is built by name on every call.
        m_parameterEntries.clear();
        for (int i = 0; i < parameterCount; ++i)
            m_parameterEntries.push_back(FindEntry(GetParameterName(i)));
        m_entriesParameters = parameters;
        // Read after the last entry is made. A different count later tells Bind and Unbind not to
        // trust the stored pointers.
        m_entriesShape = GetShapeChanges();
    }
}

// Builds the arguments object the first time a script asks for that name, since many calls never
// do. A null name asks for it whatever the name; any name but "arguments" returns at once.
void MJScriptActivationObject::MakeArgumentsObject(const char* name)
{
    if (m_argumentsMade || (name != nullptr && std::strcmp(name, "arguments") != 0))
        return;
    m_argumentsMade = true;
    m_argumentObject = new MJScriptArgumentObject(this);
    // Held apart from the property, so that clearing the properties cannot
    // free it while this object still points at it.
    m_argumentObject->AddRef();
    // Only arguments beyond the parameters are stored. For one parameter and the call (1, 2, 3),
    // "1" holds 2 and "2" holds 3, while "0" is answered from the parameter itself.
    for (int i = GetParameterCount(); i < m_count; ++i)
    {
        char index[16];
        std::snprintf(index, sizeof index, "%d", i);
        MJScriptValue value = m_arguments[i];
        value.SetAttributes(MJScriptValue::DontEnum);
        m_argumentObject->ForcePut(index, value);
    }
    // The number of arguments passed, which may be below or above the number of parameters.
    MJScriptValue length(static_cast<long>(m_count));
    length.SetAttributes(MJScriptValue::DontEnum);
    m_argumentObject->ForcePut("length", length);
    MJScriptValue callee(m_function);
    callee.SetAttributes(MJScriptValue::DontEnum);
    m_argumentObject->ForcePut("callee", callee);
    // Calls the base class directly, as this class's own ForcePut would first ask for the
    // arguments object again.
    MJScriptObject::ForcePut("arguments",
                             MJScriptValue(static_cast<MJScriptObject*>(m_argumentObject)));
}

// Prepares the object to wait for another call. False means that it cannot be reused and the
// caller has to delete it, as is the case once an arguments object was made.
bool MJScriptActivationObject::Unbind()
{
    if (m_argumentsMade)
        return false;
    bool keep = m_entriesParameters != nullptr && GetShapeChanges() == m_entriesShape;
    // Emptying a value that holds an object may run code that looks here;
    // only texts and plain values are emptied in place.
    for (std::size_t i = 0; keep && i < m_parameterEntries.size(); ++i)
        keep = m_parameterEntries[i]->m_value.GetType() <= MJScriptValue::String;
    // Two ways to reuse: keep the entries and empty only their values, or, if that is ruled out,
    // clear every property. If ClearForReuse refuses too, the object is given up.
    if (keep && ReleaseKeyForReuse())
    {
        // Emptied now rather than at the next Bind, so a waiting activation does not hold on to
        // the last call's texts.
        for (Entry* entry : m_parameterEntries)
            entry->m_value.SetUndefined();
        m_entriesKept = true;
    }
    else if (!ClearForReuse())
        return false;
    // These pointers belong to the call that is ending and must not be read by the next one.
    m_parameters = nullptr;
    m_arguments = nullptr;
    m_count = 0;
    m_function = nullptr;
    return true;
}

MJScriptActivationObject::~MJScriptActivationObject()
{
    // The arguments object may outlive the call (a script can keep it).
    if (m_argumentObject != nullptr)
    {
        // Detached before the reference is dropped: if a script still holds the arguments object,
        // its index look-ups must no longer reach this activation. ParameterIndex answers -1 for
        // one that has none.
        m_argumentObject->Detach();
        m_argumentObject->Release();
    }
}

// This and the other property methods first give the arguments object its chance to be made, then
// act as a plain object. An override that left this out would miss "arguments" until another one
// had asked for it.
const MJScriptValue& MJScriptActivationObject::Get(const char* name)
{
    MakeArguments(name);
    return MJScriptObject::Get(name);
}

void MJScriptActivationObject::Put(const char* name, const MJScriptValue& value)
{
    MakeArguments(name);
    MJScriptObject::Put(name, value);
}

bool MJScriptActivationObject::CanPut(const char* name)
{
    MakeArguments(name);
    return MJScriptObject::CanPut(name);
}

bool MJScriptActivationObject::HasProperty(const char* name)
{
    MakeArguments(name);
    return MJScriptObject::HasProperty(name);
}

// Gives a pointer to the stored value itself, the own entry before the prototype's, or null if
// neither has the name. It holds only while the entry exists.
const MJScriptValue* MJScriptActivationObject::LookUpProperty(const char* name)
{
    MakeArguments(name);
    if (Entry* entry = FindEntry(name))
        return &entry->m_value;
    MJScriptObject* prototype = Prototype();
    return prototype != nullptr ? prototype->LookUpProperty(name) : nullptr;
}

bool MJScriptActivationObject::Delete(const char* name)
{
    MakeArguments(name);
    return MJScriptObject::Delete(name);
}

void MJScriptActivationObject::ForcePut(const char* name, const MJScriptValue& value)
{
    MakeArguments(name);
    MJScriptObject::ForcePut(name, value);
}

void MJScriptActivationObject::ForceDelete(const char* name)
{
    MakeArguments(name);
    MJScriptObject::ForceDelete(name);
}

MJScriptObject::PropertyEnumerator* MJScriptActivationObject::BeginPropertyEnumeration()
{
    // An enumeration asks for no single name, so null has the arguments object made before the
    // listing begins.
    MakeArguments(nullptr);
    return MJScriptObject::BeginPropertyEnumeration();
}

int MJScriptActivationObject::Class()
{
    return ActivationObject;
}

// The execution context owns its activation, and deletes it or sets it aside in Clear.
void MJScriptActivationObject::DestroyObject() {}

int MJScriptActivationObject::GetParameterCount() const
{
    return m_parameters != nullptr ? m_parameters->GetNumber() : 0;
}

// The index has to be below GetParameterCount, because the list itself is not tested for null
// here. A parameter without an identifier gets the empty name.
const char* MJScriptActivationObject::GetParameterName(int index) const
{
    MJScriptIdentifier* identifier = m_parameters->GetIdentifier(index);
    return identifier != nullptr ? identifier->GetName() : "";
}

MJScriptActivationObject::MJScriptArgumentObject::MJScriptArgumentObject(
    MJScriptActivationObject* activation)
    : m_activation(activation)
{
}

// Turns a property name into a parameter number, or -1 if the name is not one. With two parameters
// "1" gives 1, while "2", "length" and "-1" all give -1 and are treated as ordinary properties.
int MJScriptActivationObject::MJScriptArgumentObject::ParameterIndex(const char* name) const
{
    if (m_activation == nullptr || name == nullptr || name[0] == 0)
        return -1;
    long index = 0;
    for (const char* p = name; *p; ++p)
    {
        if (*p < '0' || *p > '9')
            return -1;
        index = index * 10 + (*p - '0');
        // Ends long digit strings early, before the multiplication could overflow the long.
        if (index > 1000000)
            return -1;
    }
    return index < m_activation->GetParameterCount() ? static_cast<int>(index) : -1;
}

const MJScriptValue& MJScriptActivationObject::MJScriptArgumentObject::Get(const char* name)
{
    int index = ParameterIndex(name);
    // Reads the parameter by its name instead of a copy, so after a script assigns to its first
    // parameter, arguments[0] shows the new value.
    if (index >= 0)
        return m_activation->Get(m_activation->GetParameterName(index));
    return MJScriptObject::Get(name);
}

void MJScriptActivationObject::MJScriptArgumentObject::Put(const char* name,
                                                           const MJScriptValue& value)
{
    int index = ParameterIndex(name);
    // The other direction: writing arguments[0] changes the parameter the function's code sees.
    if (index >= 0)
        m_activation->Put(m_activation->GetParameterName(index), value);
    else
        MJScriptObject::Put(name, value);
}

bool MJScriptActivationObject::MJScriptArgumentObject::CanPut(const char* name)
{
    return ParameterIndex(name) >= 0 || MJScriptObject::CanPut(name);
}

bool MJScriptActivationObject::MJScriptArgumentObject::HasProperty(const char* name)
{
    return ParameterIndex(name) >= 0 || MJScriptObject::HasProperty(name);
}

bool MJScriptActivationObject::MJScriptArgumentObject::Delete(const char* name)
{
    // An index that stands for a parameter has no property of its own here to remove, so the
    // deletion is refused.
    if (ParameterIndex(name) >= 0)
        return false;
    return MJScriptObject::Delete(name);
}

// Contexts

MJScriptExecutionContext::MJScriptExecutionContext(MJScriptSession* session,
                                                   const MJScriptStatementList* code, CodeType type)
    : m_session(session), m_caller(nullptr), m_codeType(type), m_statementList(code)
{
}

// Each nested context is one deeper than its caller, which Run compares with its limit. Without a
// caller there is neither a session nor any depth.
MJScriptExecutionContext::MJScriptExecutionContext(MJScriptExecutionContext* caller,
                                                   const MJScriptStatementList* code, CodeType type)
    : m_session(caller != nullptr ? caller->m_session : nullptr), m_caller(caller),
      m_codeType(type), m_statementList(code), m_depth(caller != nullptr ? caller->m_depth + 1 : 0)
{
}

// Takes no statement list: the code comes from the function's definition in Initialise. The
// arguments are held by pointer and must outlive the call.
MJScriptExecutionContext::MJScriptExecutionContext(MJScriptExecutionContext* caller,
                                                   MJScriptStandardFunctionInstance* function,
                                                   MJScriptValue* arguments, int count,
                                                   const MJScriptValue& thisValue, CodeType type)
    : m_session(caller != nullptr ? caller->m_session : nullptr), m_caller(caller),
      m_codeType(type), m_function(function), m_arguments(arguments), m_argumentCount(count),
      m_this(thisValue), m_depth(caller != nullptr ? caller->m_depth + 1 : 0)
{
    // A call has two scopes and a few positions: room for them at once
    // rather than growing on every call.
    m_scopes.reserve(2);
    m_positions.reserve(8);
}

MJScriptExecutionContext::~MJScriptExecutionContext()
{
    Clear();
    // Clear may have just set the activation aside as the spare, so the spare can only be deleted
    // after it.
    delete m_spareActivation;
}

// Lets go of everything the last run held but keeps the context itself, the room in its vectors
// and one spare activation. It may be called on a context already cleared.
void MJScriptExecutionContext::Clear()
{
    DiscardPositions();
    // RemoveScope takes off the last scope whichever object it is given, so it has to be handed
    // the last one.
    while (!m_scopes.empty())
        RemoveScope(m_scopes.back());
    if (m_activation != nullptr)
    {
        // Taken out of the member first, so that code run by the release does not meet a
        // half-cleared activation through this context.
        MJScriptActivationObject* activation = m_activation;
        m_activation = nullptr;
        activation->Release();
        // One that a value still counts, or that made an arguments object a
        // script may keep, goes as it always has; only an unheld one waits
        // for the next call.
        if (m_spareActivation == nullptr && activation->Unbind())
            m_spareActivation = activation;
        else
            delete activation;
    }
    // Only a block this context made itself is deleted. For a function, the code pointer normally
    // leads to the definition's block, which later calls use again.
    delete m_ownedCode;
    m_ownedCode = nullptr;
    m_code = nullptr;
    m_result.SetUndefined();
    // A function's this object is most often the global object.
    m_this.SetUndefinedFrom(m_session != nullptr ? m_session->GetGlobalObject() : nullptr);
}

// Meant for a context that Clear has emptied: it sets the fields anew and releases nothing. The
// code type is always a function's, as only calls reuse contexts this way.
void MJScriptExecutionContext::Reset(MJScriptExecutionContext* caller,
                                     MJScriptStandardFunctionInstance* function,
                                     MJScriptValue* arguments, int count,
                                     const MJScriptValue& thisValue)
{
    m_session = caller != nullptr ? caller->m_session : nullptr;
    m_caller = caller;
    m_codeType = FunctionCode;
    m_statementList = nullptr;
    m_function = function;
    m_arguments = arguments;
    m_argumentCount = count;
    m_this = thisValue;
    // Makes the next Run go through Initialise again; a context left as finished would run without
    // scopes.
    m_runState = NotStarted;
    m_depth = caller != nullptr ? caller->m_depth + 1 : 0;
    m_failureCode = -1;
}

// The one way to be rid of a context that may be reusable; null is allowed.
void MJScriptExecutionContext::Discard(MJScriptExecutionContext* context)
{
    if (context == nullptr)
        return;
    MJScriptSession* session = context->m_session;
    if (context->m_kept && session != nullptr)
    {
        // Cleared before it is offered, so the session never stores one that still holds script
        // objects. If the session takes it, the session owns it; otherwise it is deleted below.
        context->Clear();
        if (session->KeepContext(context))
            return;
    }
    delete context;
}

void MJScriptExecutionContext::Initialise()
{
    MJScriptGlobalObject* global = m_session != nullptr ? m_session->GetGlobalObject() : nullptr;
    // An eval borrows its caller's scopes and this object. Without a caller there are none, so it
    // runs as global code.
    if (m_codeType == EvalCode && m_caller == nullptr)
        m_codeType = GlobalCode;
    switch (m_codeType)
    {
    case GlobalCode:
    {
        if (global != nullptr)
            AddScope(global);
        MJScriptStatementList* list = const_cast<MJScriptStatementList*>(m_statementList);
        // Declares the variables of all statements before the first one runs, so code may name a
        // variable above the line that declares it. The scope has to be in place by then.
        if (list != nullptr)
            for (int i = 0; i < list->GetNumberOfStatements(); ++i)
                list->GetStatement(i)->InstantiateVariables(this);
        MJScriptObject* thisObject = m_session != nullptr ? m_session->GetThisObject() : nullptr;
        // The session may set its own this object for global code; the global object is the
        // fallback.
        if (thisObject == nullptr)
            thisObject = global;
        m_this = MJScriptValue(thisObject);
        m_ownedCode = new MJScriptStatementBlock(m_statementList, false);
        m_code = m_ownedCode;
        break;
    }
    case EvalCode:
    {
        // The same scopes in the same order, so a variable declared by eval inside a function
        // lands in that function's activation.
        for (MJScriptObject* scope : m_caller->m_scopes)
            AddScope(scope);
        MJScriptStatementList* list = const_cast<MJScriptStatementList*>(m_statementList);
        if (list != nullptr)
            for (int i = 0; i < list->GetNumberOfStatements(); ++i)
                list->GetStatement(i)->InstantiateVariables(this);
        m_this = m_caller->m_this;
        m_ownedCode = new MJScriptStatementBlock(m_statementList, false);
        m_code = m_ownedCode;
        break;
    }
    case FunctionCode:
    {
        MJScriptFunctionDefinition* definition = m_function->GetDefinition();
        if (global != nullptr)
            AddScope(global);
        // The spare of an earlier call is bound to the new arguments, which spares building an
        // object and often its entries as well.
        if (m_spareActivation != nullptr)
        {
            m_activation = m_spareActivation;
            m_spareActivation = nullptr;
            m_activation->Bind(definition->GetParameters(), m_arguments, m_argumentCount,
                               m_function);
        }
        else
            m_activation = new MJScriptActivationObject(definition->GetParameters(), m_arguments,
                                                        m_argumentCount, m_function);
        // The context's own reference, besides the one its scope takes: Finish drops the scopes,
        // and the activation must last until Clear.
        m_activation->AddRef();
        // Added after the global object and so the innermost scope, which is where
        // InstantiateVariable puts declarations.
        AddScope(m_activation);
        m_code = definition->GetCodeBlock();
        // The walk over the code finds the same declarations on every call:
        // a body that has none is not walked again.
        if (m_code != nullptr && !m_code->DeclaresNothing())
        {
            // The counter is never set back, so only its change across the walk matters. If it
            // stands still, the block is marked, and later calls skip the walk.
            int before = m_declarations;
            m_code->InstantiateVariables(this);
            if (m_declarations == before)
                m_code->SetDeclaresNothing();
        }
        // A function called without a this object works on the global one.
        if (m_this.GetType() == MJScriptValue::Undefined || m_this.GetType() == MJScriptValue::Null)
            m_this.SetObjectOf(global);
        break;
    }
    }
    // A missing body becomes an empty block, so Run can use the code pointer without a test.
    if (m_code == nullptr)
    {
        m_ownedCode = new MJScriptStatementBlock(nullptr);
        m_code = m_ownedCode;
    }
}

// Returns Waiting if the code paused. The caller then calls Run again on the same context, which
// skips Initialise and resumes from the kept positions. Any other result means that the context
// has finished.
MJScriptStatus MJScriptExecutionContext::Run()
{
    MJScriptStatus status = MJScriptStatus::Error;
    try
    {
        // A backstop for code that nests contexts without calling functions.
        if (m_depth > ms_maxDepth)
            MJScriptRuntimeException::Throw(MJScriptRuntimeException::TooDeep);
        if (m_runState == NotStarted)
        {
            Initialise();
            m_runState = Running;
        }
        status = m_code->RunStatement(this);
        // Leaves before Finish on purpose: the scopes and positions are what the next Run needs to
        // go on.
        if (status == MJScriptStatus::Waiting)
            return status;
    }
    catch (MJScriptRuntimeException* error)
    {
        ReportError(error);
        status = MJScriptStatus::Error;
    }
    catch (...)
    {
        // Exceptions of other kinds are turned into the unknown script error, so none leaves Run
        // from the script's code.
        ReportError(new MJScriptRuntimeException(MJScriptRuntimeException::Unknown));
        status = MJScriptStatus::Error;
    }
    // Releasing scopes can run code that throws, so finishing has a guard of its own. An error
    // here makes the result Error even if the code itself ran well.
    try
    {
        Finish();
    }
    catch (MJScriptRuntimeException* error)
    {
        ReportError(error);
        status = MJScriptStatus::Error;
    }
    catch (...)
    {
        ReportError(new MJScriptRuntimeException(MJScriptRuntimeException::Unknown));
        status = MJScriptStatus::Error;
    }
    return status;
}

// Takes ownership of the error and deletes it. The code is kept even for an error already
// reported, so this context still counts as failed while the session hears of it only once.
void MJScriptExecutionContext::ReportError(MJScriptRuntimeException* error)
{
    m_failureCode = error->GetErrorCode();
    if (m_session != nullptr && !error->IsReported())
        m_session->ReportRuntimeError(error);
    delete error;
}

void MJScriptExecutionContext::Finish()
{
    // Set before anything is released. The result and the activation stay until Clear, so a caller
    // can still read them.
    m_runState = Finished;
    DiscardPositions();
    while (!m_scopes.empty())
        RemoveScope(m_scopes.back());
}

// Each scope holds one reference, which RemoveScope gives back.
void MJScriptExecutionContext::AddScope(MJScriptObject* object)
{
    object->AddRef();
    m_scopes.push_back(object);
}

void MJScriptExecutionContext::RemoveScope(MJScriptObject* object)
{
    if (m_scopes.empty())
        return;
    // Off the list before the release, so code that the release may run no longer sees the scope.
    m_scopes.pop_back();
    object->Release();
}

void MJScriptExecutionContext::InstantiateVariable(MJScriptExpression* declaration)
{
    // Counted before the early returns below, so a body with any declaration is never marked as
    // having none.
    ++m_declarations;
    // In "var x = 5" the declaration is an operator with x on its left. Only the name is made
    // here; the value comes when the statement runs.
    if (auto* op = dynamic_cast<MJScriptOperator*>(declaration))
        declaration = op->GetLeftOperand();
    auto* identifier = dynamic_cast<MJScriptIdentifier*>(declaration);
    if (identifier == nullptr || m_scopes.empty())
        return;
    MJScriptObject* scope = m_scopes.back();
    // A name that exists keeps its value: in a function with parameter a, "var a" must not wipe
    // out the argument passed.
    if (!scope->HasProperty(identifier->GetName()))
        scope->Put(identifier->GetName(), MJScriptValue());
}

void MJScriptExecutionContext::InstantiateVariables(MJScriptExpressionList* declarations)
{
    if (declarations == nullptr)
        return;
    for (int i = 0; i < declarations->GetNumberOfExpressions(); ++i)
        InstantiateVariable(declarations->GetExpression(i));
}

// Finds the progress a statement saved before a pause, or makes a new position. The result may be
// null, for a statement that creates none.
MJScriptStatementPosition*
MJScriptExecutionContext::GetStatementPosition(const MJScriptStatement* statement)
{
    for (MJScriptStatementPosition* position : m_positions)
        if (position->m_statement == statement)
            return position;
    MJScriptStatementPosition* position = statement->CreateStatementPosition();
    if (position != nullptr)
    {
        position->m_statement = statement;
        m_positions.push_back(position);
    }
    return position;
}

// For a position tied to no statement: null marks it, so a context has at most one of these at a
// time, whichever factory is passed.
MJScriptStatementPosition*
MJScriptExecutionContext::GetStatementPosition(MJScriptPositionFactory factory)
{
    for (MJScriptStatementPosition* position : m_positions)
        if (position->m_statement == nullptr)
            return position;
    MJScriptStatementPosition* position = factory();
    position->m_statement = nullptr;
    m_positions.push_back(position);
    return position;
}

// As the first form, but asks the session for a used position of the given kind before making one.
// The kind has to match what the statement would create itself.
MJScriptStatementPosition*
MJScriptExecutionContext::GetStatementPosition(const MJScriptStatement* statement,
                                               MJScriptStatementPosition::Kind kind)
{
    for (MJScriptStatementPosition* position : m_positions)
        if (position->m_statement == statement)
            return position;
    MJScriptStatementPosition* position =
        m_session != nullptr ? m_session->TakePosition(kind) : nullptr;
    if (position == nullptr)
        position = statement->CreateStatementPosition();
    if (position != nullptr)
    {
        position->m_statement = statement;
        m_positions.push_back(position);
    }
    return position;
}

MJScriptStatementPosition*
MJScriptExecutionContext::GetStatementPosition(MJScriptPositionFactory factory,
                                               MJScriptStatementPosition::Kind kind)
{
    for (MJScriptStatementPosition* position : m_positions)
        if (position->m_statement == nullptr)
            return position;
    MJScriptStatementPosition* position =
        m_session != nullptr ? m_session->TakePosition(kind) : nullptr;
    // The factory's result is used without a test, so it must not return null.
    if (position == nullptr)
        position = factory();
    position->m_statement = nullptr;
    m_positions.push_back(position);
    return position;
}

MJScriptExecutionContext::IntegerStatementPosition*
MJScriptExecutionContext::GetIntegerStatementPosition(const MJScriptStatement* statement)
{
    for (MJScriptStatementPosition* position : m_positions)
    {
        if (position->m_statement == statement)
        {
            // The cast below is unchecked, so a position of another kind under this statement is
            // raised as an error instead of being read as an integer one.
            if (position->GetKind() != MJScriptStatementPosition::IntegerKind)
                MJScriptRuntimeException::ThrowAt(MJScriptRuntimeException::Unknown, statement);
            return static_cast<IntegerStatementPosition*>(position);
        }
    }
    IntegerStatementPosition* position = nullptr;
    if (m_session != nullptr)
        position = static_cast<IntegerStatementPosition*>(
            m_session->TakePosition(MJScriptStatementPosition::IntegerKind));
    if (position != nullptr)
        position->m_statement = statement;
    else
        position = new IntegerStatementPosition(statement);
    m_positions.push_back(position);
    return position;
}

// Only looks, and never makes a position: null tells the caller that the statement has none here.
MJScriptStatementPosition*
MJScriptExecutionContext::FindStatementPosition(const MJScriptStatement* statement) const
{
    for (MJScriptStatementPosition* position : m_positions)
        if (position->m_statement == statement)
            return position;
    return nullptr;
}

void MJScriptExecutionContext::ClearStatementPosition(const MJScriptStatement* statement)
{
    // The node's own position is on top; look further down only if a
    // position above it was left behind.
    for (auto it = m_positions.rbegin(); it != m_positions.rend(); ++it)
    {
        if ((*it)->m_statement == statement)
        {
            MJScriptStatementPosition* position = *it;
            // A reverse iterator's base is one element further on, hence the step. With positions
            // A, B, C and the iterator at B, the base of the next one is B itself.
            m_positions.erase(std::next(it).base());
            DiscardPosition(position);
            // Has to stop here, since the erase has made the iterators invalid.
            return;
        }
    }
}

// A position is kept only if there is a session, the position can be emptied and the session
// accepts it, tested in that order. If any of these fails, it is deleted, so the caller must not
// use it afterwards.
void MJScriptExecutionContext::DiscardPosition(MJScriptStatementPosition* position)
{
    if (m_session == nullptr || !position->Clear() || !m_session->KeepPosition(position))
        delete position;
}

void MJScriptExecutionContext::DiscardPositions()
{
    while (!m_positions.empty())
    {
        MJScriptStatementPosition* position = m_positions.back();
        // Removed before it is discarded, so the list never holds a pointer to a deleted position,
        // even if clearing one runs other code.
        m_positions.pop_back();
        DiscardPosition(position);
    }
}

MJScriptConsole* MJScriptExecutionContext::GetConsole() const
{
    return m_session != nullptr ? m_session->GetConsole() : nullptr;
}

// Text is dropped without an error when there is no session or the session has no console. The
// pane may be null, as Debug.trace passes it.
void MJScriptExecutionContext::OutputConsole(const char* pane, const char* text)
{
    if (MJScriptConsole* console = GetConsole())
        console->OutputConsole(pane, text);
}
