#pragma once
// The syntax tree that the script parser builds: statements and expressions
// that own their children (function definitions alone are counted, since a
// function outlives the text it came from), each knowing where in the code it
// was written. Visitors walk it; Debug dumps it into ScriptDebug.txt in the
// user's state folder.

#include "MJUTIL/MJReferenceClass.h"
#include "MJUTIL/MJString.h"
#include "script/MJArray.h"
#include "script/MJScriptValue.h"

#include <atomic>

class MJScriptVisitor;
class MJScriptExecutionContext;
class MJScriptStatementPosition;
enum class MJScriptStatus;

// Where a node was written: the code's name and the line within it.
struct MJScriptCodePosition
{
    MJString m_name;
    int m_line = -1;
    int m_unused = -1;
};

// What tells new nodes where they are: the parser, while it parses.
class MJScriptCodeSource
{
public:
    virtual ~MJScriptCodeSource();
    virtual void GetCodePosition(MJScriptCodePosition& position) = 0;
};

class MJScriptTreeElement
{
public:
    MJScriptTreeElement();
    MJScriptTreeElement(const MJScriptTreeElement&) = delete;
    MJScriptTreeElement& operator=(const MJScriptTreeElement&) = delete;
    virtual ~MJScriptTreeElement();

    virtual void Accept(MJScriptVisitor& visitor) = 0;
    // Writes this node's line and then its children's, one level deeper.
    virtual void Debug(int indent) = 0;

    const MJScriptCodePosition& GetCodePosition() const { return m_position; }

    // New nodes made on the calling thread take their position from this
    // parser while it is registered.
    static void SetCodeSource(MJScriptCodeSource* parser);
    static void ClearCodeSource(MJScriptCodeSource* parser);
    // Closes the dump file; the next dump starts it afresh.
    static void CloseDebug();
    // The dump file: ScriptDebug.txt in $XDG_STATE_HOME/ondrel/.
    static std::string GetDebugFileName();

protected:
    // One dump line, after indent copies of ". ".
    static void OutputDebug(int indent, const char* format, ...) MJ_PRINTF_FORMAT(2, 3);
    // The child's dump, or the stand-in line when there is none.
    static void DebugChild(MJScriptTreeElement* child, int indent, const char* absent);

private:
    MJScriptCodePosition m_position;
    static thread_local MJScriptCodeSource* ms_parser;
};

// A list node: it owns its entries, kept in order, and dumps them one level
// in after a heading that counts them.
template <typename Entry> class MJScriptTreeList : public MJScriptTreeElement
{
public:
    ~MJScriptTreeList() override
    {
        for (int i = 0; i < m_entries.GetCount(); ++i)
            delete m_entries[i];
    }

protected:
    void DebugEntries(int indent, const char* heading)
    {
        OutputDebug(indent, "%s%d\n", heading, m_entries.GetCount());
        for (int i = 0; i < m_entries.GetCount(); ++i)
            DebugChild(m_entries[i], indent + 1, nullptr);
    }

    MJArray<Entry*> m_entries;
};

class MJScriptStatement : public MJScriptTreeElement
{
public:
    virtual MJScriptStatus RunStatement(MJScriptExecutionContext* context) = 0;
    // Declares the variables of the var statements within (not within
    // function bodies) on the context's innermost scope.
    virtual void InstantiateVariables(MJScriptExecutionContext* context) const = 0;
    // The node's own kind of position; none for nodes that keep an integer.
    virtual MJScriptStatementPosition* CreateStatementPosition() const;
    // Whether running the statement can answer Waiting: calls and new
    // expressions can, and the statements and expressions that hold one.
    virtual bool MayWait() const { return true; }
};

class MJScriptExpression : public MJScriptStatement
{
public:
    // An expression statement: its dereferenced value is the completion value.
    MJScriptStatus RunStatement(MJScriptExecutionContext* context) override;
    void InstantiateVariables(MJScriptExecutionContext* context) const override;
    virtual MJScriptStatus Evaluate(MJScriptValue& result, MJScriptExecutionContext* context) = 0;
    // True for operands whose evaluation has no side effect and gives the
    // same value again (constants, names, this): an operator need not keep
    // them across a wait.
    virtual bool IsRepeatable() const { return false; }
    // The name of an identifier, none for other expressions.
    virtual const char* GetIdentifierName() const { return nullptr; }
    // Evaluate, then dereference the result when it completed.
    virtual MJScriptStatus EvaluateValue(MJScriptValue& result, MJScriptExecutionContext* context);
};

class MJScriptConstant : public MJScriptExpression
{
public:
    MJScriptConstant();
    explicit MJScriptConstant(bool value);
    explicit MJScriptConstant(long value);
    explicit MJScriptConstant(double value);
    explicit MJScriptConstant(const char* text);
    explicit MJScriptConstant(const MJScriptValue& value);

    const MJScriptValue& GetValue() const { return m_value; }

    void Accept(MJScriptVisitor& visitor) override;
    void Debug(int indent) override;
    bool IsRepeatable() const override { return true; }
    bool MayWait() const override { return false; }
    MJScriptStatus Evaluate(MJScriptValue& result, MJScriptExecutionContext* context) override;
    MJScriptStatus EvaluateValue(MJScriptValue& result, MJScriptExecutionContext* context) override
    {
        return Evaluate(result, context);
    }

private:
    MJScriptValue m_value;
};

class MJScriptIdentifier : public MJScriptExpression
{
public:
    explicit MJScriptIdentifier(const char* name);

    const char* GetName() const { return m_text; }

    void Accept(MJScriptVisitor& visitor) override;
    void Debug(int indent) override;
    bool IsRepeatable() const override { return true; }
    bool MayWait() const override { return false; }
    const char* GetIdentifierName() const override { return GetName(); }
    MJScriptStatus Evaluate(MJScriptValue& result, MJScriptExecutionContext* context) override;
    // Reads the variable straight from the scope that has it, without making
    // a reference first.
    MJScriptStatus EvaluateValue(MJScriptValue& result, MJScriptExecutionContext* context) override;

    // The innermost scope that has the name (HasProperty), or none.
    MJScriptObject* FindScope(MJScriptExecutionContext* context) const;
    // The same, with the variable's value there (LookUpProperty).
    MJScriptObject* FindScope(MJScriptExecutionContext* context, const MJScriptValue*& value) const;
    // The expression as an identifier, or none.
    static const MJScriptIdentifier* Cast(const MJScriptExpression* expression)
    {
        return expression != nullptr && expression->GetIdentifierName() != nullptr
                   ? static_cast<const MJScriptIdentifier*>(expression)
                   : nullptr;
    }

private:
    MJString m_name;
    // The name's text, read on every evaluation.
    const char* m_text;
};

class MJScriptThis : public MJScriptExpression
{
public:
    void Accept(MJScriptVisitor& visitor) override;
    void Debug(int indent) override;
    bool IsRepeatable() const override { return true; }
    bool MayWait() const override { return false; }
    MJScriptStatus Evaluate(MJScriptValue& result, MJScriptExecutionContext* context) override;
};

class MJScriptMemberSelection;

class MJScriptOperator : public MJScriptExpression
{
public:
    // The operator types are numbered as the value routines that carry them out.
    using Type = MJScriptValue::ECMAOperatorType;
    using enum MJScriptValue::ECMAOperatorType;
    enum ArgumentType
    {
        UnaryPrefix = 0,
        UnaryPostfix = 1,
        Binary = 2,
    };

    // A unary operator keeps its operand on the left.
    MJScriptOperator(Type type, MJScriptExpression* left, MJScriptExpression* right);
    ~MJScriptOperator() override;

    Type GetType() const { return m_type; }
    MJScriptExpression* GetLeftOperand() const { return m_left; }
    MJScriptExpression* GetRightOperand() const { return m_right; }

    // The operator's form, and its symbol when asked; "Undefined" and binary
    // for a number outside the table.
    static ArgumentType GetOperatorInfo(int type, MJString* symbol = nullptr);

    // The operands, for the value routines. The left value is kept in the
    // operator's position once it is known, so that an operator resumed after
    // its right operand waited does not evaluate its left operand again.
    MJScriptStatus EvaluateLeftValue(MJScriptValue& value, MJScriptExecutionContext* context) const;
    MJScriptStatus EvaluateRightValue(MJScriptValue& value,
                                      MJScriptExecutionContext* context) const;
    // The same, dereferenced.
    MJScriptStatus EvaluateLeftOperandValue(MJScriptValue& value,
                                            MJScriptExecutionContext* context) const
    {
        if (m_left != nullptr && !m_keepLeft)
            return m_left->EvaluateValue(value, context);
        return EvaluateKeptLeftOperandValue(value, context);
    }
    MJScriptStatus EvaluateRightOperandValue(MJScriptValue& value,
                                             MJScriptExecutionContext* context) const
    {
        if (m_right != nullptr)
            return m_right->EvaluateValue(value, context);
        return EvaluateRightValue(value, context);
    }
    // For an operator whose right operand waited, with its left value in
    // left, untouched since it was read: keeps the left value when it was not
    // kept before (a left operand that gives a value, not a reference, is
    // kept only then). Answers Waiting.
    MJScriptStatus KeepLeftValueOnWait(const MJScriptValue& left,
                                       MJScriptExecutionContext* context) const;
    // For "variable.name = value" whose value cannot wait, the target;
    // none for every other operator.
    const MJScriptMemberSelection* GetMemberTarget() const { return m_memberTarget; }

    void Accept(MJScriptVisitor& visitor) override;
    void Debug(int indent) override;
    bool MayWait() const override { return m_leftMayWait || m_rightMayWait; }
    MJScriptStatus Evaluate(MJScriptValue& result, MJScriptExecutionContext* context) override;

private:
    // EvaluateLeftOperandValue of a left value kept across a wait.
    MJScriptStatus EvaluateKeptLeftOperandValue(MJScriptValue& value,
                                                MJScriptExecutionContext* context) const;

    Type m_type;
    MJScriptExpression* m_left;
    MJScriptExpression* m_right;
    // Known once the operands are: the left value is kept across a wait only
    // when something after it can wait (the right operand, or the second
    // reading of a compound assignment), and a position is looked for only
    // when one can have been made.
    bool m_leftMayWait;
    bool m_rightMayWait;
    bool m_keepLeft;
    // Kept only once the right operand has waited (KeepLeftValueOnWait):
    // the left operand is a call, whose value is read once, and the
    // operator reads both operands before it converts either.
    bool m_keepLeftOnWait;
    const MJScriptMemberSelection* m_memberTarget;
};

class MJScriptConditionalOperator : public MJScriptExpression
{
public:
    MJScriptConditionalOperator(MJScriptExpression* condition, MJScriptExpression* trueValue,
                                MJScriptExpression* falseValue);
    ~MJScriptConditionalOperator() override;

    MJScriptExpression* GetCondition() const { return m_condition; }
    MJScriptExpression* GetTrueValue() const { return m_trueValue; }
    MJScriptExpression* GetFalseValue() const { return m_falseValue; }

    void Accept(MJScriptVisitor& visitor) override;
    void Debug(int indent) override;
    bool MayWait() const override { return m_mayWait; }
    MJScriptStatus Evaluate(MJScriptValue& result, MJScriptExecutionContext* context) override;

private:
    MJScriptExpression* m_condition;
    MJScriptExpression* m_trueValue;
    MJScriptExpression* m_falseValue;
    bool m_mayWait;
};

class MJScriptMemberSelection : public MJScriptExpression
{
public:
    // The dotted form's member is an identifier.
    MJScriptMemberSelection(MJScriptExpression* object, MJScriptExpression* member, bool brackets);
    ~MJScriptMemberSelection() override;

    MJScriptExpression* GetObject() const { return m_object; }
    MJScriptExpression* GetMember() const { return m_member; }
    bool HasBrackets() const { return m_brackets; }

    void Accept(MJScriptVisitor& visitor) override;
    void Debug(int indent) override;
    bool MayWait() const override { return m_mayWait; }
    MJScriptStatus Evaluate(MJScriptValue& result, MJScriptExecutionContext* context) override;
    // The dotted form reads the property without making a reference first.
    MJScriptStatus EvaluateValue(MJScriptValue& result, MJScriptExecutionContext* context) override;
    // The object that the dotted form's variable holds, read where the
    // variable is rather than copied; none for another object expression, a
    // variable that is not there or holds no object, or a missing object
    // (Evaluate then answers as it does).
    MJScriptObject* FindVariableObject(MJScriptExecutionContext* context) const;
    // The dotted form's name ("" when there is none).
    const char* GetMemberName() const
    {
        const char* name = m_member != nullptr ? m_member->GetIdentifierName() : nullptr;
        return name != nullptr ? name : "";
    }

private:
    MJScriptExpression* m_object;
    MJScriptExpression* m_member;
    bool m_brackets;
    bool m_mayWait;
};

class MJScriptExpressionList : public MJScriptTreeList<MJScriptExpression>
{
public:
    explicit MJScriptExpressionList(MJScriptExpression* first);

    void AddExpression(MJScriptExpression* expression);
    MJScriptExpression* GetExpression(int index) { return m_entries[index]; }
    int GetNumberOfExpressions() const { return m_entries.GetCount(); }

    void Accept(MJScriptVisitor& visitor) override;
    void Debug(int indent) override;
};

class MJScriptFunctionCall : public MJScriptExpression
{
public:
    class FunctionCallStatementPosition;

    // No argument list for "f()".
    MJScriptFunctionCall(MJScriptExpression* function, MJScriptExpressionList* arguments);
    ~MJScriptFunctionCall() override;

    MJScriptExpression* GetFunction() const { return m_function; }
    MJScriptExpressionList* GetArguments() const { return m_arguments; }

    void Accept(MJScriptVisitor& visitor) override;
    void Debug(int indent) override;
    MJScriptStatus Evaluate(MJScriptValue& result, MJScriptExecutionContext* context) override;
    MJScriptStatementPosition* CreateStatementPosition() const override;

private:
    MJScriptExpression* m_function;
    // The callee when it is a name: its scope is found without a reference.
    const MJScriptIdentifier* m_calleeName;
    MJScriptExpressionList* m_arguments;
};

class MJScriptNew : public MJScriptExpression
{
public:
    class NewStatementPosition;

    MJScriptNew(MJScriptExpression* constructor, MJScriptExpressionList* arguments);
    ~MJScriptNew() override;

    MJScriptExpression* GetConstructor() const { return m_constructor; }
    MJScriptExpressionList* GetArguments() const { return m_arguments; }

    void Accept(MJScriptVisitor& visitor) override;
    void Debug(int indent) override;
    MJScriptStatus Evaluate(MJScriptValue& result, MJScriptExecutionContext* context) override;
    MJScriptStatementPosition* CreateStatementPosition() const override;

private:
    MJScriptExpression* m_constructor;
    MJScriptExpressionList* m_arguments;
};

class MJScriptIdentifierList : public MJScriptTreeList<MJScriptIdentifier>
{
public:
    // An expression that is not an identifier is dropped.
    explicit MJScriptIdentifierList(MJScriptExpression* first);

    void AddIdentifier(MJScriptExpression* identifier);
    MJScriptIdentifier* GetIdentifier(int index) { return m_entries[index]; }
    int GetNumber() const { return m_entries.GetCount(); }

    void Accept(MJScriptVisitor& visitor) override;
    void Debug(int indent) override;
};

class MJScriptStatementList : public MJScriptTreeList<MJScriptStatement>
{
public:
    explicit MJScriptStatementList(MJScriptStatement* first);

    void AddStatement(MJScriptStatement* statement);
    MJScriptStatement* GetStatement(int index) { return m_entries[index]; }
    int GetNumberOfStatements() const { return m_entries.GetCount(); }
    // Walking: the head position is -1 for an empty list; GetNextStatement
    // answers the statement at the position and moves it on (-1 after the last).
    int GetStatementHeadPosition() const;
    MJScriptStatement* GetNextStatement(int& position);

    void Accept(MJScriptVisitor& visitor) override;
    void Debug(int indent) override;
};

class MJScriptStatementBlock : public MJScriptStatement
{
public:
    // Owns the list (which may be none).
    explicit MJScriptStatementBlock(MJScriptStatementList* list);
    MJScriptStatementBlock(const MJScriptStatementList* list, bool ownsList);
    ~MJScriptStatementBlock() override;

    MJScriptStatementList* GetStatementList() const { return m_list; }

    void Accept(MJScriptVisitor& visitor) override;
    void Debug(int indent) override;
    MJScriptStatus RunStatement(MJScriptExecutionContext* context) override;
    void InstantiateVariables(MJScriptExecutionContext* context) const override;
    bool MayWait() const override { return !m_straight; }
    // Set once InstantiateVariables has been seen to declare nothing (the
    // tree does not change, and sessions on other threads may share it).
    bool DeclaresNothing() const { return m_declaresNothing.load(std::memory_order_relaxed); }
    void SetDeclaresNothing() const { m_declaresNothing.store(true, std::memory_order_relaxed); }

private:
    MJScriptStatementList* m_list;
    bool m_ownsList;
    mutable std::atomic<bool> m_declaresNothing{false};
    // No statement can wait: the block never resumes, so it runs without a
    // position of its own.
    bool m_straight = false;
};

class MJScriptFunctionDefinition : public MJScriptTreeElement, public MJReferenceClass
{
public:
    // The code must be a statement block; anything else is dropped.
    MJScriptFunctionDefinition(MJScriptIdentifier* identifier, MJScriptIdentifierList* parameters,
                               MJScriptStatement* code);
    ~MJScriptFunctionDefinition() override;

    MJScriptIdentifier* GetIdentifier() const { return m_identifier; }
    MJScriptIdentifierList* GetParameters() const { return m_parameters; }
    MJScriptStatementBlock* GetCodeBlock() const { return m_code; }
    // "" for a function expression.
    const char* GetName() const;

    void Accept(MJScriptVisitor& visitor) override;
    void Debug(int indent) override;

private:
    MJScriptIdentifier* m_identifier;
    MJScriptIdentifierList* m_parameters;
    MJScriptStatementBlock* m_code;
};

// Frees a value the parser holds: nodes are deleted, definitions released.
void MJScriptDestroyTreeElement(MJScriptTreeElement* element);

class MJScriptFunctionAssignment : public MJScriptStatement
{
public:
    // Takes a reference of its own on the definition.
    MJScriptFunctionAssignment(MJScriptExpression* leftHandSide,
                               MJScriptFunctionDefinition* definition);
    ~MJScriptFunctionAssignment() override;

    MJScriptExpression* GetLeftHandSide() const { return m_leftHandSide; }
    MJScriptFunctionDefinition* GetFunctionDefinition() const { return m_definition; }

    void Accept(MJScriptVisitor& visitor) override;
    void Debug(int indent) override;
    MJScriptStatus RunStatement(MJScriptExecutionContext* context) override;
    void InstantiateVariables(MJScriptExecutionContext* context) const override;

private:
    MJScriptExpression* m_leftHandSide;
    MJScriptFunctionDefinition* m_definition;
};

class MJScriptVar : public MJScriptStatement
{
public:
    // Each declaration is an identifier, or "=" with the identifier on its left.
    explicit MJScriptVar(MJScriptExpressionList* declarations);
    ~MJScriptVar() override;

    MJScriptExpressionList* GetDeclarations() const { return m_declarations; }
    bool MayWait() const override;

    void Accept(MJScriptVisitor& visitor) override;
    void Debug(int indent) override;
    MJScriptStatus RunStatement(MJScriptExecutionContext* context) override;
    void InstantiateVariables(MJScriptExecutionContext* context) const override;

private:
    MJScriptExpressionList* m_declarations;
};

class MJScriptIf : public MJScriptStatement
{
public:
    MJScriptIf(MJScriptExpression* condition, MJScriptStatement* statement,
               MJScriptStatement* elseStatement);
    ~MJScriptIf() override;

    MJScriptExpression* GetCondition() const { return m_condition; }
    MJScriptStatement* GetStatement() const { return m_statement; }
    MJScriptStatement* GetElseStatement() const { return m_elseStatement; }
    bool MayWait() const override { return m_mayWait; }

    void Accept(MJScriptVisitor& visitor) override;
    void Debug(int indent) override;
    MJScriptStatus RunStatement(MJScriptExecutionContext* context) override;
    void InstantiateVariables(MJScriptExecutionContext* context) const override;

private:
    MJScriptExpression* m_condition;
    MJScriptStatement* m_statement;
    MJScriptStatement* m_elseStatement;
    // An if that cannot wait never resumes: it runs without a position.
    bool m_mayWait;
};

class MJScriptWhile : public MJScriptStatement
{
public:
    MJScriptWhile(MJScriptExpression* condition, MJScriptStatement* statement);
    ~MJScriptWhile() override;

    MJScriptExpression* GetCondition() const { return m_condition; }
    MJScriptStatement* GetStatement() const { return m_statement; }

    void Accept(MJScriptVisitor& visitor) override;
    void Debug(int indent) override;
    MJScriptStatus RunStatement(MJScriptExecutionContext* context) override;
    void InstantiateVariables(MJScriptExecutionContext* context) const override;

private:
    MJScriptExpression* m_condition;
    MJScriptStatement* m_statement;
};

class MJScriptFor : public MJScriptStatement
{
public:
    MJScriptFor(MJScriptExpression* initial, MJScriptExpression* condition,
                MJScriptExpression* iterator, MJScriptStatement* statement);
    MJScriptFor(MJScriptExpressionList* declarations, MJScriptExpression* condition,
                MJScriptExpression* iterator, MJScriptStatement* statement);
    ~MJScriptFor() override;

    MJScriptExpression* GetInitialExpression() const { return m_initial; }
    MJScriptExpressionList* GetInitialDeclarations() const { return m_declarations; }
    MJScriptExpression* GetCondition() const { return m_condition; }
    MJScriptExpression* GetIterator() const { return m_iterator; }
    MJScriptStatement* GetStatement() const { return m_statement; }

    void Accept(MJScriptVisitor& visitor) override;
    void Debug(int indent) override;
    MJScriptStatus RunStatement(MJScriptExecutionContext* context) override;
    void InstantiateVariables(MJScriptExecutionContext* context) const override;

private:
    MJScriptExpression* m_initial = nullptr;
    MJScriptExpressionList* m_declarations = nullptr;
    MJScriptExpression* m_iterator;
    MJScriptExpression* m_condition;
    MJScriptStatement* m_statement;
};

class MJScriptForIn : public MJScriptStatement
{
public:
    class ForInStatementPosition;

    MJScriptForIn(MJScriptExpression* variable, MJScriptExpression* object,
                  MJScriptStatement* statement, bool declared);
    ~MJScriptForIn() override;

    MJScriptExpression* GetVariable() const { return m_variable; }
    MJScriptExpression* GetObject() const { return m_object; }
    MJScriptStatement* GetStatement() const { return m_statement; }
    bool IsDeclared() const { return m_declared; }

    void Accept(MJScriptVisitor& visitor) override;
    void Debug(int indent) override;
    MJScriptStatus RunStatement(MJScriptExecutionContext* context) override;
    void InstantiateVariables(MJScriptExecutionContext* context) const override;
    MJScriptStatementPosition* CreateStatementPosition() const override;

private:
    MJScriptExpression* m_variable;
    MJScriptExpression* m_object;
    MJScriptStatement* m_statement;
    bool m_declared;
};

class MJScriptWith : public MJScriptStatement
{
public:
    class WithStatementPosition;

    MJScriptWith(MJScriptExpression* object, MJScriptStatement* statement);
    ~MJScriptWith() override;

    MJScriptExpression* GetObject() const { return m_object; }
    MJScriptStatement* GetStatement() const { return m_statement; }

    void Accept(MJScriptVisitor& visitor) override;
    void Debug(int indent) override;
    MJScriptStatus RunStatement(MJScriptExecutionContext* context) override;
    void InstantiateVariables(MJScriptExecutionContext* context) const override;
    MJScriptStatementPosition* CreateStatementPosition() const override;

private:
    MJScriptExpression* m_object;
    MJScriptStatement* m_statement;
};

class MJScriptReturn : public MJScriptStatement
{
public:
    explicit MJScriptReturn(MJScriptExpression* value);
    ~MJScriptReturn() override;

    MJScriptExpression* GetValue() const { return m_value; }
    bool MayWait() const override { return m_value != nullptr && m_value->MayWait(); }

    void Accept(MJScriptVisitor& visitor) override;
    void Debug(int indent) override;
    MJScriptStatus RunStatement(MJScriptExecutionContext* context) override;
    void InstantiateVariables(MJScriptExecutionContext* context) const override;

private:
    MJScriptExpression* m_value;
};

class MJScriptBreak : public MJScriptStatement
{
public:
    void Accept(MJScriptVisitor& visitor) override;
    void Debug(int indent) override;
    bool MayWait() const override { return false; }
    MJScriptStatus RunStatement(MJScriptExecutionContext* context) override;
    void InstantiateVariables(MJScriptExecutionContext* context) const override;
};

class MJScriptContinue : public MJScriptStatement
{
public:
    void Accept(MJScriptVisitor& visitor) override;
    void Debug(int indent) override;
    bool MayWait() const override { return false; }
    MJScriptStatus RunStatement(MJScriptExecutionContext* context) override;
    void InstantiateVariables(MJScriptExecutionContext* context) const override;
};

class MJScriptEmptyStatement : public MJScriptStatement
{
public:
    void Accept(MJScriptVisitor& visitor) override;
    void Debug(int indent) override;
    bool MayWait() const override { return false; }
    MJScriptStatus RunStatement(MJScriptExecutionContext* context) override;
    void InstantiateVariables(MJScriptExecutionContext* context) const override;
};
