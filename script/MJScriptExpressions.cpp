// How each expression evaluates, resumably. A node that has more than one step
// keeps its progress in a position of the context; the nodes themselves keep
// nothing, so one tree can run in several contexts at once (recursion).

#include "script/MJScriptExecutionContext.h"
#include "script/MJScriptTree.h"

using Status = MJScriptStatus;
using Position = MJScriptExecutionContext::IntegerStatementPosition;

Status MJScriptConstant::Evaluate(MJScriptValue& result, MJScriptExecutionContext*)
{
    result = m_value;
    return Status::Normal;
}

Status MJScriptThis::Evaluate(MJScriptValue& result, MJScriptExecutionContext* context)
{
    result = context->GetThis();
    return Status::Normal;
}

// Reads through any reference after evaluating, so the caller gets a plain value. While the
// expression is waiting, result is unfinished: it is not read, and the caller has to ask again
// later.
Status MJScriptExpression::EvaluateValue(MJScriptValue& result, MJScriptExecutionContext* context)
{
    Status status = Evaluate(result, context);
    if (status != Status::Waiting)
        result.GetValue();
    return status;
}

// Walks the scope chain from its head and gives the first scope that has the name, so an inner
// variable hides an outer one. GetNextScope moves position on, and a negative position ends the
// walk; nullptr means that no scope has the name.
MJScriptObject* MJScriptIdentifier::FindScope(MJScriptExecutionContext* context) const
{
    const char* name = GetName();
    int position = context->GetScopeChainHeadPosition();
    while (position >= 0)
    {
        MJScriptObject* scope = context->GetNextScope(position);
        if (scope->HasProperty(name))
            return scope;
    }
    return nullptr;
}

// Does the test and the read in one lookup per scope. The value handed back is a pointer, not a
// copy, so it has to be used before anything can change that scope. With an empty chain it is not
// written at all, which is why the callers start it at nullptr.
MJScriptObject* MJScriptIdentifier::FindScope(MJScriptExecutionContext* context,
                                              const MJScriptValue*& value) const
{
    const char* name = GetName();
    int position = context->GetScopeChainHeadPosition();
    while (position >= 0)
    {
        MJScriptObject* scope = context->GetNextScope(position);
        value = scope->LookUpProperty(name);
        if (value != nullptr)
            return scope;
    }
    return nullptr;
}

Status MJScriptIdentifier::EvaluateValue(MJScriptValue& result, MJScriptExecutionContext* context)
{
    // What Evaluate and GetValue give together: the first scope that has the
    // name, read with Get.
    const MJScriptValue* value = nullptr;
    // A value is wanted at once, so an undeclared name is an error here, while Evaluate gives a
    // reference without a base for the same name.
    if (FindScope(context, value) == nullptr)
        MJScriptRuntimeException::Throw(MJScriptRuntimeException::Undeclared, GetName());
    result = *value;
    // Attributes such as ReadOnly and DontEnum describe the property, not the value read from it,
    // so they must not travel on with the result.
    result.SetAttributes(0);
    return Status::Normal;
}

// Gives a reference instead of a value, so that the caller can still reach the scope behind the
// name.
Status MJScriptIdentifier::Evaluate(MJScriptValue& result, MJScriptExecutionContext* context)
{
    const char* name = GetName();
    int position = context->GetScopeChainHeadPosition();
    while (position >= 0)
    {
        MJScriptObject* scope = context->GetNextScope(position);
        if (scope->HasProperty(name))
        {
            result.SetTreeReferenceTo(scope, name);
            return Status::Normal;
        }
    }
    // Key 0 stands for no base. No error is raised yet; it is the reading of such a reference that
    // reports the name as Undeclared.
    result.SetTreeReference(0, name);
    return Status::Normal;
}

// Operators

Status MJScriptOperator::Evaluate(MJScriptValue& result, MJScriptExecutionContext* context)
{
    // The type indexes the operator table, so a value outside 0 to PreDecrement has to be stopped
    // before the lookup.
    if (m_type < 0 || m_type > PreDecrement)
    {
        result.SetUndefined();
        return Status::Normal;
    }
    // The row names the MJScriptValue method that does the work, and it runs on result itself. It
    // is given this node, from which it can fetch the operands with the methods below.
    const MJScriptValue::ECMAOperatorEntry& row = MJScriptValue::ms_operatorTable[m_type];
    Status status = (result.*row.m_operation)(context, this, row.m_passedType);
    // The position, made only when the left value had to be kept, goes once
    // the operator has completed.
    if (m_keepLeft && status == Status::Normal)
        context->ClearStatementPosition(this);
    return status;
}

// A left value that EvaluateLeftValue stores is copied before this GetValue, so it may still be a
// reference. That is why a value taken back from the position is read through here as well.
Status MJScriptOperator::EvaluateKeptLeftOperandValue(MJScriptValue& value,
                                                      MJScriptExecutionContext* context) const
{
    Status status = EvaluateLeftValue(value, context);
    if (status != Status::Waiting)
        value.GetValue();
    return status;
}

// With m_keepLeft set, the left operand survives a wait of the right one. In a() + b() with b()
// waiting, the resumed operator finds progress 1 and takes the stored value of a(), so a() runs
// only once.
Status MJScriptOperator::EvaluateLeftValue(MJScriptValue& value,
                                           MJScriptExecutionContext* context) const
{
    if (m_left == nullptr)
    {
        value.SetUndefined();
        return Status::Normal;
    }
    if (!m_keepLeft)
        return m_left->Evaluate(value, context);
    MJScriptStatementPosition* found = context->FindStatementPosition(this);
    if (found != nullptr && found->GetKind() == MJScriptStatementPosition::IntegerKind &&
        found->m_progress == 1)
    {
        value = static_cast<Position*>(found)->m_value;
        return Status::Normal;
    }
    Status status = m_left->Evaluate(value, context);
    if (status == Status::Waiting)
        return status;
    // With m_keepLeftOnWait set, storing is put off until KeepLeftValueOnWait is called, so an
    // operator whose right operand does not wait needs no position at all.
    if (status == Status::Normal && !m_keepLeftOnWait)
    {
        // Kept in case the right operand waits: the left one is not evaluated
        // again when the operator resumes.
        Position* position = context->GetIntegerStatementPosition(this);
        position->m_value = value;
        position->m_progress = 1;
    }
    return Status::Normal;
}

// For an operation that already has its left value and finds the right operand waiting. It gives
// Waiting in every case, so the operation can return the result directly; without m_keepLeftOnWait
// it stores nothing.
Status MJScriptOperator::KeepLeftValueOnWait(const MJScriptValue& left,
                                             MJScriptExecutionContext* context) const
{
    // A resumed operator has its position already.
    if (m_keepLeftOnWait && context->FindStatementPosition(this) == nullptr)
    {
        Position* position = context->GetIntegerStatementPosition(this);
        position->m_value = left;
        position->m_progress = 1;
    }
    return Status::Waiting;
}

// The right operand is not stored: it comes last, so when it waits it is simply asked again and
// carries on from its own positions.
Status MJScriptOperator::EvaluateRightValue(MJScriptValue& value,
                                            MJScriptExecutionContext* context) const
{
    if (m_right == nullptr)
    {
        value.SetUndefined();
        return Status::Normal;
    }
    return m_right->Evaluate(value, context);
}

// Conditional operator. Progress: 1 in the condition, 2 in the true value,
// 3 in the false value.

Status MJScriptConditionalOperator::Evaluate(MJScriptValue& result,
                                             MJScriptExecutionContext* context)
{
    // The position is made before the condition runs, so there is one to clear at the end on
    // either branch. In c ? x : y with x waiting, progress is 2: on resume the condition is
    // skipped, truth follows from the progress alone and x carries on.
    Position* position = context->GetIntegerStatementPosition(this);
    bool truth = position->m_progress == 2;
    if (position->m_progress != 2 && position->m_progress != 3)
    {
        if (m_condition->Evaluate(result, context) == Status::Waiting)
        {
            position->m_progress = 1;
            return Status::Waiting;
        }
        // The condition borrows result as working space; the chosen branch overwrites it.
        result.GetValue();
        result.ToBoolean();
        truth = result.GetBool();
    }
    MJScriptExpression* chosen = truth ? m_trueValue : m_falseValue;
    if (chosen->Evaluate(result, context) == Status::Waiting)
    {
        // Recording the choice ties the resumed operator to this branch, even if the condition
        // would turn out differently by then.
        position->m_progress = truth ? 2 : 3;
        return Status::Waiting;
    }
    result.GetValue();
    context->ClearStatementPosition(this);
    return Status::Normal;
}

// Member selection. Only the bracketed form has a second step that may wait;
// its object value is then kept (progress 2).

Status MJScriptMemberSelection::Evaluate(MJScriptValue& result, MJScriptExecutionContext* context)
{
    MJScriptValue object;
    Position* kept = nullptr;
    if (m_brackets)
    {
        MJScriptStatementPosition* found = context->FindStatementPosition(this);
        if (found != nullptr && found->GetKind() == MJScriptStatementPosition::IntegerKind &&
            found->m_progress == 2)
            kept = static_cast<Position*>(found);
    }
    if (kept != nullptr)
        object = kept->m_value;
    else
    {
        // Nothing has to be stored when the object waits: the next pass comes here again, and the
        // object resumes by itself.
        if (m_object->Evaluate(object, context) == Status::Waiting)
            return Status::Waiting;
        object.GetValue();
    }
    if (m_brackets)
    {
        MJScriptValue member;
        if (m_member->Evaluate(member, context) == Status::Waiting)
        {
            // The member may wait more than once; a position found on this pass is used again and
            // gets the same object back.
            Position* position =
                kept != nullptr ? kept : context->GetIntegerStatementPosition(this);
            position->m_value = object;
            position->m_progress = 2;
            return Status::Waiting;
        }
        member.GetValue();
        // Both conversions come after the two parts are evaluated, so an object kept over a wait
        // is still unconverted.
        object.ToObject();
        member.ToString();
        const char* name = member.GetString();
        // The name belongs to the local member value and not to the tree, so this is SetReference
        // where the dotted form uses SetTreeReference. The base goes in as a key, not as a
        // pointer.
        result.SetReference(object.ForceGetObjectKey(), name != nullptr ? name : "");
        if (kept != nullptr)
            context->ClearStatementPosition(this);
        return Status::Normal;
    }
    object.ToObject();
    // The dotted member is not evaluated, only its name is taken: a.b never looks for a variable
    // b.
    const char* name = m_member != nullptr ? m_member->GetIdentifierName() : nullptr;
    result.SetTreeReference(object.ForceGetObjectKey(), name != nullptr ? name : "");
    return Status::Normal;
}

// Shortcut for a dotted selection on a plain variable that holds an object, such as a in a.b. A
// nullptr means that the shortcut does not apply: an undeclared name or a value of another type is
// left to the longer route in EvaluateValue. The object comes back without a hold on it.
MJScriptObject* MJScriptMemberSelection::FindVariableObject(MJScriptExecutionContext* context) const
{
    const MJScriptIdentifier* variable = m_brackets ? nullptr : MJScriptIdentifier::Cast(m_object);
    const MJScriptValue* value = nullptr;
    if (variable == nullptr || variable->FindScope(context, value) == nullptr ||
        value->GetType() != MJScriptValue::Object)
        return nullptr;
    return value->ForceGetObject();
}

Status MJScriptMemberSelection::EvaluateValue(MJScriptValue& result,
                                              MJScriptExecutionContext* context)
{
    if (m_brackets)
        return MJScriptExpression::EvaluateValue(result, context);
    // What Evaluate and GetValue give together for the dotted form.
    const char* name = GetMemberName();
    if (MJScriptObject* base = FindVariableObject(context))
    {
        // The base was found through a pointer into its scope and no value here holds it. Without
        // this hold it could be destroyed during Get, before result has its copy.
        MJScriptObject::Hold hold(base);
        result = base->Get(name);
        result.SetAttributes(0);
        return Status::Normal;
    }
    MJScriptValue object;
    // This is the only step of the dotted form that can wait, so no position is needed: the next
    // call starts over and m_object resumes by itself.
    if (m_object->EvaluateValue(object, context) == Status::Waiting)
        return Status::Waiting;
    object.ToObject();
    // The object value holds the base while Get runs.
    MJScriptObject* base = object.ForceGetObject();
    // Two cases end here: key 0, where there is no object to look for, and a key whose object
    // cannot be found.
    if (base == nullptr)
        MJScriptRuntimeException::Throw(object.ForceGetObjectKey() == 0
                                            ? MJScriptRuntimeException::Undeclared
                                            : MJScriptRuntimeException::MissingBase,
                                        name);
    result = base->Get(name);
    result.SetAttributes(0);
    return Status::Normal;
}

// Function calls and new. Progress: 1 in the callee, 3 + k in argument k, 0
// ready to call, 2 in the call itself.

class MJScriptFunctionCall::FunctionCallStatementPosition : public MJScriptStatementPosition
{
public:
    // Lets go of what an unfinished call still holds. Both helpers leave null behind and accept
    // it, so this also works after Clear.
    ~FunctionCallStatementPosition() override
    {
        FreeArguments();
        ReleaseCalled();
    }
    Kind GetKind() const override { return FunctionCallKind; }
    // Empties the position without destroying it. m_scope has to be reset after m_this, which is
    // undone against it.
    bool Clear() override
    {
        FreeArguments();
        m_function.SetUndefined();
        // A name's this object is the scope that had it.
        m_this.SetUndefinedFrom(m_scope);
        ReleaseCalled();
        m_scope = nullptr;
        return true;
    }

    // Room for the arguments, undefined: most calls pass a few, which the
    // position holds itself.
    void MakeArguments(int count)
    {
        m_count = count;
        // Four arguments fit in m_inline; with five, the whole list goes to the heap.
        // FreeArguments tells the two apart by this pointer, so it must keep pointing at the first
        // element.
        m_arguments =
            count <= ms_inlineCount ? m_inline : new MJScriptValue[static_cast<std::size_t>(count)];
    }

    // Holds the called object while the call is under way.
    void HoldCalled(MJScriptObject* object)
    {
        // The new reference is taken before the old one is dropped, so holding the same object
        // again cannot destroy it in between.
        object->AddRef();
        ReleaseCalled();
        m_called = object;
    }
    MJScriptObject* GetCalled() const { return m_called; }

    MJScriptValue m_function;
    MJScriptValue m_this;
    MJScriptValue* m_arguments = nullptr;
    int m_count = 0;
    // For a callee that is a name, the scope that had it (none when none
    // did), found before the arguments and read after them. Its context
    // holds it while the call is under way.
    MJScriptObject* m_scope = nullptr;

private:
    void ReleaseCalled()
    {
        // The member is emptied before Release, so code that runs while the object goes away
        // cannot release it a second time.
        MJScriptObject* called = m_called;
        m_called = nullptr;
        if (called != nullptr)
            called->Release();
    }
    void FreeArguments()
    {
        if (m_arguments == m_inline)
        {
            // The inline values live as long as the position, so they are reset one by one to drop
            // what they hold. For a heap array delete[] does that, and it accepts null.
            for (int k = 0; k < m_count; ++k)
                m_inline[k].SetUndefined();
        }
        else
            delete[] m_arguments;
        m_arguments = nullptr;
        m_count = 0;
    }

    static constexpr int ms_inlineCount = 4;
    MJScriptValue m_inline[ms_inlineCount];
    MJScriptObject* m_called = nullptr;
};

// Has the same data and steps as a call. Only the kind differs, which lets each Evaluate check
// that a position is its own before the cast.
class MJScriptNew::NewStatementPosition : public MJScriptFunctionCall::FunctionCallStatementPosition
{
public:
    Kind GetKind() const override { return NewKind; }
};

MJScriptStatementPosition* MJScriptFunctionCall::CreateStatementPosition() const
{
    return new FunctionCallStatementPosition;
}

MJScriptStatementPosition* MJScriptNew::CreateStatementPosition() const
{
    return new NewStatementPosition;
}

namespace
{
using CallPosition = MJScriptFunctionCall::FunctionCallStatementPosition;

// Steps 1 and 2 of a call or new: the callee, then the arguments.
Status EvaluateCallee(CallPosition* position, MJScriptExpression* callee,
                      MJScriptExpressionList* arguments, MJScriptExecutionContext* context,
                      bool dereference, const MJScriptIdentifier* calleeName = nullptr)
{
    // Progress -1 is a fresh position, 1 a callee that waited and is asked again. For a name only
    // the scope is looked up, which cannot wait.
    if (position->m_progress == -1 || position->m_progress == 1)
    {
        if (calleeName != nullptr)
            position->m_scope = calleeName->FindScope(context);
        else if (callee->Evaluate(position->m_function, context) == Status::Waiting)
        {
            position->m_progress = 1;
            return Status::Waiting;
        }
        // A new reads its constructor before the arguments run. A call keeps the reference,
        // because it needs the base for this and reads the function only after the arguments.
        if (dereference)
            position->m_function.GetValue();
        position->m_progress = 0;
        if (arguments != nullptr)
            position->MakeArguments(arguments->GetNumberOfExpressions());
        position->m_progress = 3;
    }
    if (position->m_progress >= 3)
    {
        // Progress 3 is argument 0. In f(a, b, c) with b waiting, k is 1 and progress becomes 4;
        // the resumed loop starts at 4 - 3 = 1, so a keeps its value and is not evaluated again.
        // Without arguments m_count is 0 and the loop does nothing.
        for (int k = position->m_progress - 3; k < position->m_count; ++k)
        {
            MJScriptValue& argument = position->m_arguments[k];
            if (arguments->GetExpression(k)->Evaluate(argument, context) == Status::Waiting)
            {
                position->m_progress = 3 + k;
                return Status::Waiting;
            }
            argument.GetValue();
        }
        position->m_progress = 0;
    }
    return Status::Normal;
}
} // namespace

Status MJScriptFunctionCall::Evaluate(MJScriptValue& result, MJScriptExecutionContext* context)
{
    MJScriptStatementPosition* found =
        context->GetStatementPosition(this, MJScriptStatementPosition::FunctionCallKind);
    // The cast below is valid only for this kind of position.
    if (found == nullptr || found->GetKind() != MJScriptStatementPosition::FunctionCallKind)
        MJScriptRuntimeException::ThrowAt(MJScriptRuntimeException::CallPosition, this);
    CallPosition* position = static_cast<CallPosition*>(found);
    MJScriptObject* object = nullptr;
    // Progress 2 means that the called function itself waited. The callee and the arguments are
    // then left alone, and the held object is called again with the same arguments and this.
    if (position->m_progress != 2)
    {
        if (EvaluateCallee(position, m_function, m_arguments, context, false, m_calleeName) ==
            Status::Waiting)
            return Status::Waiting;
        // The callee is read through its reference where it is (its base
        // held by it), as GetValue would read a copy, and its object held
        // by the position.
        const MJScriptValue& callee = position->m_function;
        MJScriptObject* base = nullptr;
        const MJScriptValue* function = &callee;
        if (m_calleeName != nullptr)
        {
            // What the reference to the name would give.
            base = position->m_scope;
            if (base == nullptr)
                MJScriptRuntimeException::Throw(MJScriptRuntimeException::Undeclared,
                                                m_calleeName->GetName());
            // Read only now, after the arguments: in f(f = g) the scope of f is found first, but
            // if the assignment writes to that scope, this Get gives g and g is called.
            function = &base->Get(m_calleeName->GetName());
        }
        else if (callee.GetType() == MJScriptValue::Reference)
        {
            base = callee.GetBaseObject();
            if (base == nullptr)
                MJScriptRuntimeException::Throw(callee.GetBaseObjectKey() == 0
                                                    ? MJScriptRuntimeException::Undeclared
                                                    : MJScriptRuntimeException::MissingBase,
                                                callee.GetPropertyName());
            function = &base->Get(callee.GetPropertyName());
        }
        if (function->GetType() != MJScriptValue::Object)
            MJScriptRuntimeException::ThrowAt(MJScriptRuntimeException::NotAFunction, this);
        object = function->GetObject();
        // The function was reached through a property that the call may overwrite, so the position
        // takes its own hold before Call runs.
        position->HoldCalled(object);
        // In a.f() the base a becomes this. A base of the activation category is not passed on, so
        // a function found there runs with null, as does a callee that is no reference.
        position->m_this.SetNull();
        if (base != nullptr &&
            (base->Class() & MJScriptObject::CategoryMask) != MJScriptObject::ActivationCategory)
            position->m_this.SetObjectOf(base);
    }
    else
        object = position->GetCalled();
    Status status =
        object->Call(context, position->m_arguments, position->m_count, position->m_this);
    if (status == Status::Waiting)
    {
        position->m_progress = 2;
        return status;
    }
    // The return value is in the context and not in the position, so it can still be read after
    // this.
    context->ClearStatementPosition(this);
    if (status == Status::Return)
        result = context->GetReturnValue();
    else
        result.SetUndefined();
    return Status::Normal;
}

Status MJScriptNew::Evaluate(MJScriptValue& result, MJScriptExecutionContext* context)
{
    MJScriptStatementPosition* found =
        context->GetStatementPosition(this, MJScriptStatementPosition::NewKind);
    if (found == nullptr || found->GetKind() != MJScriptStatementPosition::NewKind)
        MJScriptRuntimeException::ThrowAt(MJScriptRuntimeException::NewPosition, this);
    CallPosition* position = static_cast<CallPosition*>(found);
    if (position->m_progress != 2)
    {
        if (EvaluateCallee(position, m_constructor, m_arguments, context, true) == Status::Waiting)
            return Status::Waiting;
        // EvaluateCallee has already read through the reference, so the type can be tested
        // directly.
        if (position->m_function.GetType() != MJScriptValue::Object)
            MJScriptRuntimeException::ThrowAt(MJScriptRuntimeException::NotAConstructor, this);
        position->HoldCalled(position->m_function.GetObject());
        // No object exists yet to pass as this; the new one comes back as the return value of the
        // context.
        position->m_this.SetUndefined();
    }
    MJScriptObject* object = position->GetCalled();
    Status status =
        object->Construct(context, position->m_arguments, position->m_count, position->m_this);
    if (status == Status::Waiting)
    {
        position->m_progress = 2;
        return status;
    }
    // Once finished, Construct must have left an object in the return value, whichever status it
    // gives.
    if (context->GetReturnValue().GetType() != MJScriptValue::Object)
        MJScriptRuntimeException::ThrowAt(MJScriptRuntimeException::ConstructNoObject, this);
    context->ClearStatementPosition(this);
    if (status == Status::Return)
        result = context->GetReturnValue();
    else
        result.SetUndefined();
    return Status::Normal;
}
