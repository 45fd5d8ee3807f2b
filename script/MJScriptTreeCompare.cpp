/*
 * Decides whether two script syntax trees are equal by walking both in step with an explicit stack
 * of node pairs. MJScriptTreesEqual pops a pair, strips single-statement blocks from both sides,
 * requires the same dynamic class and hands the pair to CompareNode, which checks what the two
 * nodes hold themselves and pushes their children. The first difference ends the walk with false,
 * and an emptied stack means the trees are equal. MJScriptParsesEqual applies this to the trees of
 * two parses and then to their function lists, position by position.
 */
#include "script/MJScriptTreeCompare.h"

#include "script/MJScriptParser.h"

#include <cmath>
#include <cstring>
#include <typeinfo>
#include <utility>

namespace
{
using Pair = std::pair<MJScriptTreeElement*, MJScriptTreeElement*>;

// Nested blocks are peeled too: a block around a block around one return yields the return. A
// block with no list, or with zero or several statements, is kept and compares as a block. A null
// element fails the cast and comes back as null.
MJScriptTreeElement* Unwrapped(MJScriptTreeElement* element)
{
    while (auto* block = dynamic_cast<MJScriptStatementBlock*>(element))
    {
        MJScriptStatementList* list = block->GetStatementList();
        if (list == nullptr || list->GetNumberOfStatements() != 1)
            break;
        element = list->GetStatement(0);
    }
    return element;
}

bool SameConstant(const MJScriptValue& a, const MJScriptValue& b)
{
    if (a.GetType() != b.GetType())
        return false;
    switch (a.GetType())
    {
    case MJScriptValue::Boolean:
        return a.GetBool() == b.GetBool();
    case MJScriptValue::Number:
        // This differs from plain == in two ways: 0.0 and -0.0 are told apart by their sign bit,
        // and two NaNs, which == calls unequal, count as the same constant.
        return a.GetNumber() == b.GetNumber()
                   ? std::signbit(a.GetNumber()) == std::signbit(b.GetNumber())
                   : std::isnan(a.GetNumber()) && std::isnan(b.GetNumber());
    case MJScriptValue::String:
        // A null text counts as the empty one, since strcmp must not be given null.
        return std::strcmp(a.GetString() != nullptr ? a.GetString() : "",
                           b.GetString() != nullptr ? b.GetString() : "") == 0;
    default:
        return true;
    }
}

// Compares what a and b (of the same class) hold themselves, and queues the
// pairs of their children; false when they differ.
template <typename T> T* As(MJScriptTreeElement* element)
{
    return dynamic_cast<T*>(element);
}

// Both nodes must be non-null and of the same dynamic class: the casts of b are used unchecked
// once the cast of a has succeeded. Children may already be queued when the answer is false, which
// does not matter because the caller then drops the whole stack.
bool CompareNode(MJScriptTreeElement* a, MJScriptTreeElement* b, std::vector<Pair>& pending)
{
    auto queue = [&pending](MJScriptTreeElement* x, MJScriptTreeElement* y)
    { pending.emplace_back(x, y); };
    if (auto* x = As<MJScriptConstant>(a))
        return SameConstant(x->GetValue(), As<MJScriptConstant>(b)->GetValue());
    if (auto* x = As<MJScriptIdentifier>(a))
        return std::strcmp(x->GetName(), As<MJScriptIdentifier>(b)->GetName()) == 0;
    if (auto* x = As<MJScriptOperator>(a))
    {
        auto* y = As<MJScriptOperator>(b);
        // Children are queued without a null check. The caller accepts a pair that is null on both
        // sides and rejects one that is null on one side only.
        queue(x->GetLeftOperand(), y->GetLeftOperand());
        queue(x->GetRightOperand(), y->GetRightOperand());
        return x->GetType() == y->GetType();
    }
    if (auto* x = As<MJScriptConditionalOperator>(a))
    {
        auto* y = As<MJScriptConditionalOperator>(b);
        queue(x->GetCondition(), y->GetCondition());
        queue(x->GetTrueValue(), y->GetTrueValue());
        queue(x->GetFalseValue(), y->GetFalseValue());
        return true;
    }
    if (auto* x = As<MJScriptMemberSelection>(a))
    {
        auto* y = As<MJScriptMemberSelection>(b);
        queue(x->GetObject(), y->GetObject());
        queue(x->GetMember(), y->GetMember());
        // The bracket flag is part of the comparison: two selections with equal object and member
        // still differ when only one has it.
        return x->HasBrackets() == y->HasBrackets();
    }
    if (auto* x = As<MJScriptExpressionList>(a))
    {
        auto* y = As<MJScriptExpressionList>(b);
        // The counts must agree before the loop starts, because it indexes y with the count of x.
        if (x->GetNumberOfExpressions() != y->GetNumberOfExpressions())
            return false;
        for (int i = 0; i < x->GetNumberOfExpressions(); ++i)
            queue(x->GetExpression(i), y->GetExpression(i));
        return true;
    }
    if (auto* x = As<MJScriptFunctionCall>(a))
    {
        auto* y = As<MJScriptFunctionCall>(b);
        queue(x->GetFunction(), y->GetFunction());
        queue(x->GetArguments(), y->GetArguments());
        return true;
    }
    if (auto* x = As<MJScriptNew>(a))
    {
        auto* y = As<MJScriptNew>(b);
        queue(x->GetConstructor(), y->GetConstructor());
        queue(x->GetArguments(), y->GetArguments());
        return true;
    }
    if (auto* x = As<MJScriptIdentifierList>(a))
    {
        auto* y = As<MJScriptIdentifierList>(b);
        if (x->GetNumber() != y->GetNumber())
            return false;
        for (int i = 0; i < x->GetNumber(); ++i)
            queue(x->GetIdentifier(i), y->GetIdentifier(i));
        return true;
    }
    if (auto* x = As<MJScriptStatementList>(a))
    {
        auto* y = As<MJScriptStatementList>(b);
        if (x->GetNumberOfStatements() != y->GetNumberOfStatements())
            return false;
        // The stack is last in, first out, so the last statement is compared first. That changes
        // how soon a difference is found, not the answer.
        for (int i = 0; i < x->GetNumberOfStatements(); ++i)
            queue(x->GetStatement(i), y->GetStatement(i));
        return true;
    }
    if (auto* x = As<MJScriptStatementBlock>(a))
    {
        // Queuing the lists themselves keeps a block with a null list different from a block with
        // an empty one.
        queue(x->GetStatementList(), As<MJScriptStatementBlock>(b)->GetStatementList());
        return true;
    }
    if (auto* x = As<MJScriptFunctionDefinition>(a))
    {
        auto* y = As<MJScriptFunctionDefinition>(b);
        queue(x->GetParameters(), y->GetParameters());
        queue(x->GetCodeBlock(), y->GetCodeBlock());
        return std::strcmp(x->GetName(), y->GetName()) == 0;
    }
    if (auto* x = As<MJScriptFunctionAssignment>(a))
    {
        auto* y = As<MJScriptFunctionAssignment>(b);
        queue(x->GetLeftHandSide(), y->GetLeftHandSide());
        queue(x->GetFunctionDefinition(), y->GetFunctionDefinition());
        return true;
    }
    if (auto* x = As<MJScriptVar>(a))
    {
        queue(x->GetDeclarations(), As<MJScriptVar>(b)->GetDeclarations());
        return true;
    }
    if (auto* x = As<MJScriptIf>(a))
    {
        auto* y = As<MJScriptIf>(b);
        queue(x->GetCondition(), y->GetCondition());
        queue(x->GetStatement(), y->GetStatement());
        queue(x->GetElseStatement(), y->GetElseStatement());
        return true;
    }
    if (auto* x = As<MJScriptWhile>(a))
    {
        auto* y = As<MJScriptWhile>(b);
        queue(x->GetCondition(), y->GetCondition());
        queue(x->GetStatement(), y->GetStatement());
        return true;
    }
    if (auto* x = As<MJScriptFor>(a))
    {
        auto* y = As<MJScriptFor>(b);
        queue(x->GetInitialExpression(), y->GetInitialExpression());
        queue(x->GetInitialDeclarations(), y->GetInitialDeclarations());
        queue(x->GetCondition(), y->GetCondition());
        queue(x->GetIterator(), y->GetIterator());
        queue(x->GetStatement(), y->GetStatement());
        return true;
    }
    if (auto* x = As<MJScriptForIn>(a))
    {
        auto* y = As<MJScriptForIn>(b);
        queue(x->GetVariable(), y->GetVariable());
        queue(x->GetObject(), y->GetObject());
        queue(x->GetStatement(), y->GetStatement());
        return x->IsDeclared() == y->IsDeclared();
    }
    if (auto* x = As<MJScriptWith>(a))
    {
        auto* y = As<MJScriptWith>(b);
        queue(x->GetObject(), y->GetObject());
        queue(x->GetStatement(), y->GetStatement());
        return true;
    }
    if (auto* x = As<MJScriptReturn>(a))
    {
        queue(x->GetValue(), As<MJScriptReturn>(b)->GetValue());
        return true;
    }
    // This, break, continue, the empty statement: nothing of their own.
    return true;
}
} // namespace

bool MJScriptTreesEqual(MJScriptTreeElement* a, MJScriptTreeElement* b)
{
    std::vector<Pair> pending{{a, b}};
    while (!pending.empty())
    {
        // The pair is copied out rather than referenced, because CompareNode appends to the same
        // vector and may move its storage.
        auto [x, y] = pending.back();
        pending.pop_back();
        // Unwrapping has to come before the class check, since a block and the bare statement it
        // holds are of different classes.
        x = Unwrapped(x);
        y = Unwrapped(y);
        if (x == nullptr || y == nullptr)
        {
            if (x != y)
                return false;
            continue;
        }
        // typeid of the dereferenced nodes gives their dynamic class. It is tested first because
        // CompareNode relies on it for its casts of y.
        if (typeid(*x) != typeid(*y) || !CompareNode(x, y, pending))
            return false;
    }
    return true;
}

bool MJScriptParsesEqual(const MJScriptParser& a, const MJScriptParser& b)
{
    if (!MJScriptTreesEqual(a.GetTree(), b.GetTree()))
        return false;
    // Order counts here: the same two functions listed the other way round make the parses
    // unequal.
    const auto& first = a.GetFunctionList();
    const auto& second = b.GetFunctionList();
    if (first.size() != second.size())
        return false;
    for (std::size_t i = 0; i < first.size(); ++i)
        if (!MJScriptTreesEqual(first[i], second[i]))
            return false;
    return true;
}
