/*
 * Makes script functions into objects that can be called, used with new, compiled from text and
 * written back as text. Call and Construct keep the called function's context in a position stored
 * in the calling context: the first entry creates it, and a later entry after Waiting finds it
 * there and runs it further. Results are handed to the caller before the position is cleared,
 * because clearing discards the called context. The Function constructor parses source text
 * assembled from its arguments and wraps the resulting definition in an instance, which holds its
 * own reference to it.
 */
#include "MJScriptStandardFunction.h"

#include "script/MJScriptCodeNameTable.h"
#include "script/MJScriptEnvironment.h"
#include "script/MJScriptParser.h"
#include "script/MJScriptSession.h"
#include "script/MJScriptWriteScriptVisitor.h"

#include <cstring>

// Function instances

MJScriptStandardFunctionInstance::FunctionStatementPosition::~FunctionStatementPosition()
{
    // Covers a position destroyed while its call is still under way. After Clear, or when no
    // context was ever made, the pointer passed on is null.
    MJScriptExecutionContext::Discard(m_context);
}

bool MJScriptStandardFunctionInstance::FunctionStatementPosition::Clear()
{
    // The member is emptied before the context is discarded, so nothing that reaches this position
    // during the teardown finds a context half gone, and the destructor cannot discard the same
    // one twice.
    MJScriptExecutionContext* context = m_context;
    m_context = nullptr;
    MJScriptExecutionContext::Discard(context);
    return true;
}

// Factory that GetCallPosition hands to the calling context. A new position has a null context,
// which Call and Construct take to mean that the call has not begun.
MJScriptStatementPosition* MJScriptStandardFunctionInstance::CreateFunctionStatementPosition()
{
    return new FunctionStatementPosition;
}

// Takes a reference on the definition, given back in the destructor, so the function can outlive
// the parser that built it. The length property is the number of declared parameters: 2 for
// function (a, b), and 0 when the definition has no parameter list.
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

// Null when there is no environment, so a caller must be ready for a function without a prototype
// object.
MJScriptObject* MJScriptStandardFunctionInstance::Prototype()
{
    MJScriptEnvironment* environment = MJScriptEnvironment::Get();
    return environment != nullptr ? environment->GetStandardFunctionPrototype() : nullptr;
}

int MJScriptStandardFunctionInstance::Class()
{
    return StandardFunction;
}

const MJScriptValue& MJScriptStandardFunctionInstance::Get(const char* name)
{
    // Own properties come first, so a prototype that was made earlier or assigned since is
    // returned and not replaced by a fresh one.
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
        // Closes the circle: the prototype object names this function as its constructor, and the
        // function names it as its prototype.
        prototype->ForcePut("constructor", constructor);
        // Looked up again because the method returns a reference: the stored property outlives
        // this call, the local value does not.
        return *FindOwnProperty("prototype");
    }
    return MJScriptStandardInstance::Get(name);
}

bool MJScriptStandardFunctionInstance::HasProperty(const char* name)
{
    // Answers yes without creating the object, since Get will make it as soon as it is read.
    if (name != nullptr && std::strcmp(name, "prototype") == 0)
        return true;
    return MJScriptStandardInstance::HasProperty(name);
}

// Fetches the position that belongs to the call under way in this context. The kind is checked
// because the static_cast below is valid only for a function position; any other kind raises an
// error.
MJScriptStandardFunctionInstance::FunctionStatementPosition*
MJScriptStandardFunctionInstance::GetCallPosition(MJScriptExecutionContext* context)
{
    MJScriptStatementPosition* found = context->GetStatementPosition(
        &MJScriptStandardFunctionInstance::CreateFunctionStatementPosition,
        MJScriptStatementPosition::FunctionKind);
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
    // A caller already at the limit may not go deeper: with a limit of 100, a caller at depth 99
    // can still call and one at depth 100 cannot. The position, which GetCallPosition has set up
    // but which has no context yet, is cleared before the throw so that no unstarted call stays
    // behind.
    if (caller->GetDepth() >= MJScriptExecutionContext::ms_maxDepth)
    {
        caller->ClearStatementPosition(nullptr);
        MJScriptRuntimeException::Throw(MJScriptRuntimeException::TooDeep);
    }
    return caller->GetSession()->CreateFunctionExecutionContext(caller, function, arguments, count,
                                                                thisValue);
}

// A called function's run ended with an error, reported there.
[[noreturn]] void ThrowCallFailed(MJScriptExecutionContext* caller,
                                  const MJScriptExecutionContext* called)
{
    // The called context goes with the call's position.
    bool tooDeep = called->GetFailureCode() == MJScriptRuntimeException::TooDeep;
    caller->ClearStatementPosition(nullptr);
    // Calls nested too deep fail every caller on the way out: one report where
    // it happened and one at the outermost call, not one per level.
    if (tooDeep && caller->GetDepth() > 0)
    {
        auto* error = new MJScriptRuntimeException(MJScriptRuntimeException::TooDeep);
        error->SetReported();
        throw error;
    }
    // Reached for every other kind of failure at any depth, and for nesting too deep once the
    // error has come back to a caller at depth 0.
    MJScriptRuntimeException::Throw(MJScriptRuntimeException::CalledCodeFailed);
}
} // namespace

MJScriptStatus MJScriptStandardFunctionInstance::Call(MJScriptExecutionContext* context,
                                                      MJScriptValue* arguments, int count,
                                                      const MJScriptValue& thisValue)
{
    FunctionStatementPosition* position = GetCallPosition(context);
    // Only the first entry uses the arguments and the this value. On a resumed call they are
    // ignored, because the context already exists.
    if (position->m_context == nullptr)
        position->m_context = MakeCallContext(context, this, arguments, count, thisValue);
    MJScriptStatus status = position->m_context->Run();
    // The position stays in place here; clearing it would lose the suspended run, and the next
    // entry would start the function from the beginning.
    if (status == MJScriptStatus::Waiting)
        return status;
    if (status == MJScriptStatus::Error)
        ThrowCallFailed(context, position->m_context);
    // Must come before the clearing, which discards the context that holds the return value.
    context->SetReturnValue(position->m_context->GetReturnValue());
    context->ClearStatementPosition(nullptr);
    return status;
}

MJScriptStatus MJScriptStandardFunctionInstance::Construct(MJScriptExecutionContext* context,
                                                           MJScriptValue* arguments, int count,
                                                           const MJScriptValue&)
{
    FunctionStatementPosition* position = GetCallPosition(context);
    // The new object is made once, on the first entry. A resumed construction gets it back from
    // the called context through GetThis.
    if (position->m_context == nullptr)
    {
        MJScriptStandardObjectInstance* instance = new MJScriptStandardObjectInstance;
        MJScriptValue thisValue(static_cast<MJScriptObject*>(instance));
        // Get creates the prototype object if nothing has read it yet. When the property yields no
        // object, the instance keeps its default prototype.
        MJScriptValue prototype = Get("prototype");
        if (MJScriptObject* object = prototype.ForceGetObject())
            instance->SetSpecialPrototype(object);
        position->m_context = MakeCallContext(context, this, arguments, count, thisValue);
    }
    MJScriptStatus status = position->m_context->Run();
    if (status == MJScriptStatus::Waiting)
        return status;
    if (status == MJScriptStatus::Error)
        ThrowCallFailed(context, position->m_context);
    const MJScriptValue& returned = position->m_context->GetReturnValue();
    // An object returned explicitly replaces the new instance; with "return 5", or no return at
    // all, the result of new is still the instance.
    if (status == MJScriptStatus::Return && returned.GetType() == MJScriptValue::Object)
        context->SetReturnValue(returned);
    else
        context->SetReturnValue(position->m_context->GetThis());
    context->ClearStatementPosition(nullptr);
    return MJScriptStatus::Return;
}

// Function constructor

MJScriptStatus MJScriptStandardFunctionConstructor::Construct(MJScriptExecutionContext* context,
                                                              MJScriptValue* arguments, int count,
                                                              const MJScriptValue&)
{
    // The last argument is the body and those before it are parameters, so ("a", "b", "return
    // a+b") gives the parameters "a,b" and that body. A single argument is a body alone, and with
    // none both texts stay empty.
    MJString parameters;
    for (int k = 0; k + 1 < count; ++k)
    {
        arguments[k].ToString();
        if (k > 0)
            parameters += ",";
        parameters += arguments[k].GetString();
    }
    MJString body;
    if (count > 0)
    {
        arguments[count - 1].ToString();
        body = arguments[count - 1].GetString();
    }
    MJString source;
    // The line break after the body keeps a closing line comment in it from swallowing the final
    // brace. The fixed text takes 27 characters, so the limit of 999 below leaves 972 for
    // parameters and body together.
    source.Format("function anonymous (%s)\n{\n%s\n}\n", static_cast<const char*>(parameters),
                  static_cast<const char*>(body));
    // Sources are kept short; a longer one is refused whole rather than cut.
    if (source.GetLength() > 999)
        MJScriptRuntimeException::Throw(MJScriptRuntimeException::FunctionSyntax);

    MJScriptCodeNameTable names("created function", 1000000);
    MJScriptParser parser(&names);
    MJString errors;
    // A parse that recovered from errors leaves stand-ins in the tree: only
    // a clean parse makes a function.
    if (!parser.Parse(source, errors) || parser.GetErrorCount() > 0 ||
        parser.GetFunctionList().empty())
        MJScriptRuntimeException::Throw(MJScriptRuntimeException::FunctionSyntax);
    // The instance holds the definition; the parser lets go of its own hold.
    MJScriptStandardFunctionInstance* function =
        new MJScriptStandardFunctionInstance(parser.GetFunctionList().front(), "anonymous");
    context->SetReturnValue(MJScriptValue(static_cast<MJScriptObject*>(function)));
    return MJScriptStatus::Return;
}

// Calling Function without new does the same as with new.
MJScriptStatus MJScriptStandardFunctionConstructor::Call(MJScriptExecutionContext* context,
                                                         MJScriptValue* arguments, int count,
                                                         const MJScriptValue& thisValue)
{
    return Construct(context, arguments, count, thisValue);
}

// Needs an existing environment, whereas an instance's Prototype method copes without one.
void MJScriptStandardFunctionConstructor::SetupObject()
{
    SetupConstructor(MJScriptEnvironment::Get()->GetStandardFunctionPrototype());
    MJScriptStandardConstructor::SetupObject();
}

// Function prototype

MJScriptStandardFunctionPrototype::MJScriptStandardFunctionPrototype()
{
    AddBuiltInFunction("toString", &ToString);
}

// Reporting the function class lets the prototype itself pass the class check in ToString.
int MJScriptStandardFunctionPrototype::Class()
{
    return StandardFunction;
}

void MJScriptStandardFunctionPrototype::SetupObject()
{
    SetupPrototype(MJScriptEnvironment::Get()->GetStandardFunctionConstructor());
    MJScriptStandardPrototype::SetupObject();
}

MJScriptStatus MJScriptStandardFunctionPrototype::ToString(MJScriptExecutionContext* context,
                                                           MJScriptValue*, int,
                                                           const MJScriptValue& thisValue)
{
    MJScriptObject* object = thisValue.GetObject();
    if (object->Class() != StandardFunction)
        MJScriptRuntimeException::Throw(MJScriptRuntimeException::NotAFunctionObject);
    // The text is written from the parsed definition, not from stored source, so its layout is the
    // visitor's and not that of the original script.
    if (auto* function = dynamic_cast<MJScriptStandardFunctionInstance*>(object))
    {
        MJScriptWriteScriptVisitor writer;
        writer.VisitFunctionDefinition(function->GetDefinition());
        context->SetReturnValue(MJScriptValue(writer.GetOutput(), -1));
        return MJScriptStatus::Return;
    }
    // Standard constructors have no script definition to write, so all of them share one fixed
    // text.
    if (dynamic_cast<MJScriptStandardConstructor*>(object) != nullptr)
    {
        context->SetReturnValue(MJScriptValue("[Function constructor]", -1));
        return MJScriptStatus::Return;
    }
    // Left for an object that reports the function class but is neither of the two above; no
    // return value is set for it here.
    return MJScriptStatus::Normal;
}
