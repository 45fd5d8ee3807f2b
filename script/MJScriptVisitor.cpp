/*
 * Provides the default walk over a script's syntax tree. Each operation on a node with children
 * passes them to the local Visit helper, which hands this visitor to the child's Accept, so the
 * walk goes down depth first in a fixed order. Operations with an empty body end the descent. The
 * walk keeps no state of its own, so whatever a subclass gathers has to live in the subclass.
 */
#include "script/MJScriptVisitor.h"

#include "MJUTIL/MJAutoInterface2.h"

namespace
{
// Optional parts that come back as null are skipped here, so callers can pass an else branch or a
// return value without testing it.
void Visit(MJScriptTreeElement* child, MJScriptVisitor& visitor)
{
    if (child != nullptr)
        child->Accept(visitor);
}
} // namespace

MJScriptVisitor::~MJScriptVisitor() = default;

void MJScriptVisitor::VisitExpressionList(MJScriptExpressionList* node)
{
    // The count is read again on each pass, so a visit that changes the list's length also changes
    // where the loop stops.
    for (int i = 0; i < node->GetNumberOfExpressions(); ++i)
        Visit(node->GetExpression(i), *this);
}

void MJScriptVisitor::VisitIdentifierList(MJScriptIdentifierList* node)
{
    for (int i = 0; i < node->GetNumber(); ++i)
        Visit(node->GetIdentifier(i), *this);
}

void MJScriptVisitor::VisitStatementList(MJScriptStatementList* node)
{
    for (int i = 0; i < node->GetNumberOfStatements(); ++i)
        Visit(node->GetStatement(i), *this);
}

void MJScriptVisitor::VisitFunctionDefinition(MJScriptFunctionDefinition* node)
{
    Visit(node->GetIdentifier(), *this);
    Visit(node->GetParameters(), *this);
    Visit(node->GetCodeBlock(), *this);
}

void MJScriptVisitor::VisitBreak(MJScriptBreak*) {}

void MJScriptVisitor::VisitContinue(MJScriptContinue*) {}

void MJScriptVisitor::VisitEmptyStatement(MJScriptEmptyStatement*) {}

void MJScriptVisitor::VisitFor(MJScriptFor* node)
{
    // Both forms of the opening clause are tried and a null one is skipped. The iterator comes
    // before the body, which is the order of the source text and not of execution.
    Visit(node->GetInitialExpression(), *this);
    Visit(node->GetInitialDeclarations(), *this);
    Visit(node->GetCondition(), *this);
    Visit(node->GetIterator(), *this);
    Visit(node->GetStatement(), *this);
}

void MJScriptVisitor::VisitForIn(MJScriptForIn* node)
{
    Visit(node->GetVariable(), *this);
    Visit(node->GetObject(), *this);
    Visit(node->GetStatement(), *this);
}

void MJScriptVisitor::VisitIf(MJScriptIf* node)
{
    Visit(node->GetCondition(), *this);
    Visit(node->GetStatement(), *this);
    Visit(node->GetElseStatement(), *this);
}

void MJScriptVisitor::VisitReturn(MJScriptReturn* node)
{
    Visit(node->GetValue(), *this);
}

void MJScriptVisitor::VisitStatementBlock(MJScriptStatementBlock* node)
{
    Visit(node->GetStatementList(), *this);
}

void MJScriptVisitor::VisitVar(MJScriptVar* node)
{
    Visit(node->GetDeclarations(), *this);
}

void MJScriptVisitor::VisitWhile(MJScriptWhile* node)
{
    Visit(node->GetCondition(), *this);
    Visit(node->GetStatement(), *this);
}

void MJScriptVisitor::VisitWith(MJScriptWith* node)
{
    Visit(node->GetObject(), *this);
    Visit(node->GetStatement(), *this);
}

void MJScriptVisitor::VisitFunctionAssignment(MJScriptFunctionAssignment* node)
{
    // The definition is fetched only after this visit, so if the left-hand side's visit replaces
    // it, the new one is walked.
    Visit(node->GetLeftHandSide(), *this);
    // Held for the visit, so that a visitor may drop the statement's own hold.
    MJAutoInterface2<MJScriptFunctionDefinition> definition;
    definition.Assign(node->GetFunctionDefinition());
    Visit(definition.Get(), *this);
}

void MJScriptVisitor::VisitConditionalOperator(MJScriptConditionalOperator* node)
{
    Visit(node->GetCondition(), *this);
    Visit(node->GetTrueValue(), *this);
    Visit(node->GetFalseValue(), *this);
}

void MJScriptVisitor::VisitConstant(MJScriptConstant*) {}

void MJScriptVisitor::VisitFunctionCall(MJScriptFunctionCall* node)
{
    Visit(node->GetFunction(), *this);
    Visit(node->GetArguments(), *this);
}

void MJScriptVisitor::VisitIdentifier(MJScriptIdentifier*) {}

void MJScriptVisitor::VisitMemberSelection(MJScriptMemberSelection* node)
{
    // The member is walked whether it follows a dot or stands in brackets, so an override that
    // collects identifiers meets member names as well as variables.
    Visit(node->GetObject(), *this);
    Visit(node->GetMember(), *this);
}

void MJScriptVisitor::VisitNew(MJScriptNew* node)
{
    Visit(node->GetConstructor(), *this);
    Visit(node->GetArguments(), *this);
}

void MJScriptVisitor::VisitOperator(MJScriptOperator* node)
{
    // A unary operator keeps its operand on the left; a null right operand is skipped.
    Visit(node->GetLeftOperand(), *this);
    Visit(node->GetRightOperand(), *this);
}

void MJScriptVisitor::VisitThis(MJScriptThis*) {}
