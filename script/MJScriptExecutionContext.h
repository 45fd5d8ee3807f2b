#pragma once
// Running code. An execution context runs one piece of global code, eval code
// or one function call by walking its syntax tree. The walk can stop anywhere
// (a built-in answers Waiting) and resume on the next Run: every node that has
// more than one step keeps its progress in a position on the context's stack,
// and a resumed node finds its own position and skips what it has done.

#include "MJUTIL/MJString.h"
#include "script/MJScriptObject.h"
#include "script/MJScriptTree.h"
#include "script/MJScriptValue.h"

#include <vector>

class MJScriptSession;
class MJScriptStandardFunctionInstance;
class MJScriptActivationObject;

// A runtime error. Thrown as a pointer to a heap object; whoever catches it
// last deletes it.
class MJScriptRuntimeException
{
public:
    enum Code
    {
        Unknown = 0,
        Aborted = 1,
        ForInPosition = 2,
        CallPosition = 3,
        NotAFunction = 4,
        EvalPosition = 5,
        EvalSyntax = 6,
        CalledCodeFailed = 7,
        NewPosition = 8,
        NotAConstructor = 9,
        ConstructNoObject = 10,
        NoDefaultValue = 11,
        BadArrayLength = 12,
        NotABoolean = 13,
        NotADate = 14,
        FunctionSyntax = 15,
        FunctionPosition = 16,
        NotAFunctionObject = 17,
        NotANumber = 18,
        NotAString = 19,
        MissingObject = 20,
        NotAReferenceBase = 21,
        NotAReferenceName = 22,
        Undeclared = 23,
        MissingBase = 24,
        NotAssignable = 25,
        NotPrimitive = 26,
        NoObject = 27,
        WithPosition = 28,
        // Calls nested deeper than the interpreter allows.
        TooDeep = 29,
    };

    explicit MJScriptRuntimeException(int code, const char* parameter1 = nullptr,
                                      const char* parameter2 = nullptr);

    int GetErrorCode() const { return m_code; }
    const MJScriptCodePosition& GetCodePosition() const { return m_position; }
    void SetCodePosition(const MJScriptCodePosition& position) { m_position = position; }
    // Stamps the position when the record has none yet.
    void StampPosition(const MJScriptCodePosition& position);
    const MJString& GetParameter1() const { return m_parameter1; }
    const MJString& GetParameter2() const { return m_parameter2; }
    // A record for a failure already reported where it happened: it ends the
    // runs it passes through without being reported again.
    bool IsReported() const { return m_reported; }
    void SetReported() { m_reported = true; }

    // Throws a new record without a position.
    [[noreturn]] static void Throw(int code, const char* parameter1 = nullptr);
    // Throws a new record with the node's position.
    [[noreturn]] static void ThrowAt(int code, const MJScriptTreeElement* node);

private:
    int m_code;
    MJScriptCodePosition m_position;
    MJString m_parameter1;
    MJString m_parameter2;
    bool m_reported = false;
};

// Console output of the embedding program (Debug.trace and the like).
class MJScriptConsole
{
public:
    virtual ~MJScriptConsole();
    virtual void OutputConsole(const char* pane, const char* text) = 0;
};

// The saved progress of one node (or of a built-in call, which has no node).
class MJScriptStatementPosition
{
public:
    enum Kind
    {
        IntegerKind,
        ForInKind,
        WithKind,
        FunctionCallKind,
        NewKind,
        FunctionKind,
        EvalKind,
        OtherKind,
    };

    explicit MJScriptStatementPosition(const MJScriptStatement* statement = nullptr)
        : m_statement(statement)
    {
    }
    MJScriptStatementPosition(const MJScriptStatementPosition&) = delete;
    MJScriptStatementPosition& operator=(const MJScriptStatementPosition&) = delete;
    virtual ~MJScriptStatementPosition();
    virtual Kind GetKind() const { return OtherKind; }
    // Lets go of what the position holds so that its session can keep it for
    // the next node of its kind; false for a kind that is not kept.
    virtual bool Clear() { return false; }

    const MJScriptStatement* m_statement;
    int m_progress = -1;
};

using MJScriptPositionFactory = MJScriptStatementPosition* (*)();

// The activation object of a function call: its parameters as properties.
class MJScriptActivationObject final : public MJScriptObject
{
public:
    // The "arguments" object: arguments beyond the parameters by index,
    // "length" and "callee"; the indexes of the parameters stand for them.
    class MJScriptArgumentObject : public MJScriptObject
    {
    public:
        explicit MJScriptArgumentObject(MJScriptActivationObject* activation);

        const MJScriptValue& Get(const char* name) override;
        void Put(const char* name, const MJScriptValue& value) override;
        bool CanPut(const char* name) override;
        bool HasProperty(const char* name) override;
        bool Delete(const char* name) override;

        // The activation object goes before this object does.
        void Detach() { m_activation = nullptr; }

    private:
        // The parameter a name stands for, or -1.
        int ParameterIndex(const char* name) const;

        MJScriptActivationObject* m_activation;
    };

    MJScriptActivationObject(MJScriptIdentifierList* parameters, MJScriptValue* arguments,
                             int count, MJScriptObject* function);
    ~MJScriptActivationObject() override;

    // The parameters of a call, as the constructor gives them.
    void Bind(MJScriptIdentifierList* parameters, MJScriptValue* arguments, int count,
              MJScriptObject* function);
    // Empties the object for another call when nothing holds it any more (no
    // count, no arguments object); false when it must go instead.
    bool Unbind();

    int Class() override;
    // Owned by its context: a count of zero does not delete it.
    void DestroyObject() override;
    // The "arguments" property is made when it is first touched: most calls
    // never look at it.
    const MJScriptValue& Get(const char* name) override;
    void Put(const char* name, const MJScriptValue& value) override;
    bool CanPut(const char* name) override;
    bool HasProperty(const char* name) override;
    bool Delete(const char* name) override;
    void ForcePut(const char* name, const MJScriptValue& value) override;
    void ForceDelete(const char* name) override;
    PropertyEnumerator* BeginPropertyEnumeration() override;
    const MJScriptValue* LookUpProperty(const char* name) override;

    int GetParameterCount() const;
    const char* GetParameterName(int index) const;

private:
    // Makes the arguments object when the name is "arguments" (or none, for
    // every name) and it is not made yet.
    void MakeArguments(const char* name)
    {
        if (!m_argumentsMade && (name == nullptr || name[0] == 'a'))
            MakeArgumentsObject(name);
    }
    void MakeArgumentsObject(const char* name);

    MJScriptIdentifierList* m_parameters;
    MJScriptValue* m_arguments;
    int m_count;
    MJScriptObject* m_function;
    MJScriptArgumentObject* m_argumentObject = nullptr;
    bool m_argumentsMade = false;
    // While the parameters' entries are all the properties there are (and
    // hold no object), Unbind empties their values and keeps them, and a
    // call with the same parameters assigns to them again: recursion and
    // loops call one function over and over.
    MJScriptIdentifierList* m_entriesParameters = nullptr;
    std::vector<Entry*> m_parameterEntries;
    unsigned m_entriesShape = 0;
    bool m_entriesKept = false;
};

class MJScriptExecutionContext
{
public:
    enum CodeType
    {
        GlobalCode = 0,
        EvalCode = 1,
        FunctionCode = 2,
    };
    enum RunState
    {
        NotStarted = 0,
        Running = 1,
        Finished = 2,
    };

    class IntegerStatementPosition : public MJScriptStatementPosition
    {
    public:
        using MJScriptStatementPosition::MJScriptStatementPosition;
        Kind GetKind() const override { return IntegerKind; }
        bool Clear() override
        {
            m_value.SetUndefined();
            return true;
        }
        MJScriptValue m_value;
    };

    // Global code.
    MJScriptExecutionContext(MJScriptSession* session, const MJScriptStatementList* code,
                             CodeType type);
    // Eval code.
    MJScriptExecutionContext(MJScriptExecutionContext* caller, const MJScriptStatementList* code,
                             CodeType type);
    // Function code.
    MJScriptExecutionContext(MJScriptExecutionContext* caller,
                             MJScriptStandardFunctionInstance* function, MJScriptValue* arguments,
                             int count, const MJScriptValue& thisValue, CodeType type);
    MJScriptExecutionContext(const MJScriptExecutionContext&) = delete;
    MJScriptExecutionContext& operator=(const MJScriptExecutionContext&) = delete;
    virtual ~MJScriptExecutionContext();

    // Runs or resumes the code. Runtime errors go to the session's
    // ReportRuntimeError and end the run with Error.
    MJScriptStatus Run();

    void AddScope(MJScriptObject* object);
    // Takes the innermost scope off and releases the object given.
    void RemoveScope(MJScriptObject* object);
    int GetScopeChainHeadPosition() const { return static_cast<int>(m_scopes.size()) - 1; }
    MJScriptObject* GetNextScope(int& position) const
    {
        MJScriptObject* scope = m_scopes[static_cast<std::size_t>(position)];
        --position;
        return scope;
    }
    int GetScopeCount() const { return static_cast<int>(m_scopes.size()); }

    void InstantiateVariables(MJScriptExpressionList* declarations);
    void InstantiateVariable(MJScriptExpression* declaration);

    MJScriptStatementPosition* GetStatementPosition(const MJScriptStatement* statement);
    MJScriptStatementPosition* GetStatementPosition(MJScriptPositionFactory factory);
    // The same for a node whose positions are of the kind given: a new one
    // comes from those the session keeps when it has one.
    MJScriptStatementPosition* GetStatementPosition(const MJScriptStatement* statement,
                                                    MJScriptStatementPosition::Kind kind);
    MJScriptStatementPosition* GetStatementPosition(MJScriptPositionFactory factory,
                                                    MJScriptStatementPosition::Kind kind);
    IntegerStatementPosition* GetIntegerStatementPosition(const MJScriptStatement* statement);
    // The statement's saved position, or none; nothing is made.
    MJScriptStatementPosition* FindStatementPosition(const MJScriptStatement* statement) const;
    // Pops and deletes the top position (the caller's own).
    void ClearStatementPosition(const MJScriptStatement* statement);
    int GetPositionCount() const { return static_cast<int>(m_positions.size()); }

    const MJScriptValue& GetThis() const { return m_this; }
    MJScriptValue& GetReturnValue() { return m_result; }
    void SetReturnValue(const MJScriptValue& value) { m_result = value; }
    void ClearReturnValue() { m_result.SetUndefined(); }

    MJScriptSession* GetSession() const { return m_session; }
    MJScriptExecutionContext* GetCaller() const { return m_caller; }
    MJScriptConsole* GetConsole() const;
    void OutputConsole(const char* pane, const char* text);
    CodeType GetCodeType() const { return m_codeType; }
    RunState GetRunState() const { return m_runState; }
    MJScriptActivationObject* GetActivationObject() const { return m_activation; }
    // How many contexts call down to this one (0 for global code).
    int GetDepth() const { return m_depth; }
    // The code of the runtime error that ended the run, or -1.
    int GetFailureCode() const { return m_failureCode; }

    // Contexts nested deeper than this stop with runtime error 29 instead of
    // running out of stack.
    static constexpr int ms_maxDepth = 400;

    // Ends a function context that the call made: its session keeps the ones
    // it made itself for the next call.
    static void Discard(MJScriptExecutionContext* context);

protected:
    virtual void Initialise();

private:
    friend class MJScriptSession;

    void ReportError(MJScriptRuntimeException* error);
    void Finish();
    // Deletes the position, or gives it back to the session.
    void DiscardPosition(MJScriptStatementPosition* position);
    void DiscardPositions();
    // Lets go of everything a run holds, as the destructor does, and keeps the
    // room of the lists and an activation object nothing else holds.
    void Clear();
    // Function code again, in a context that Clear has emptied.
    void Reset(MJScriptExecutionContext* caller, MJScriptStandardFunctionInstance* function,
               MJScriptValue* arguments, int count, const MJScriptValue& thisValue);

    MJScriptSession* m_session;
    MJScriptExecutionContext* m_caller;
    CodeType m_codeType;
    const MJScriptStatementList* m_statementList = nullptr;
    MJScriptStandardFunctionInstance* m_function = nullptr;
    MJScriptValue* m_arguments = nullptr;
    int m_argumentCount = 0;
    MJScriptValue m_this;
    RunState m_runState = NotStarted;
    std::vector<MJScriptObject*> m_scopes; // innermost last
    MJScriptActivationObject* m_activation = nullptr;
    MJScriptValue m_result;
    MJScriptStatementBlock* m_code = nullptr;
    MJScriptStatementBlock* m_ownedCode = nullptr;
    std::vector<MJScriptStatementPosition*> m_positions;
    int m_depth = 0;
    int m_failureCode = -1;
    // Declarations met by InstantiateVariable, counted.
    int m_declarations = 0;
    // Made by the session's own factory, so that the session may keep it.
    bool m_kept = false;
    // The activation object of the last call, emptied, for the next one.
    MJScriptActivationObject* m_spareActivation = nullptr;
};
