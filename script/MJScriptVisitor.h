/*
 * Declares the base class for operations over the script syntax tree, with a virtual method for
 * each node type it handles and a default in the .cpp that goes on to the children.
 */
#pragma once
// Walks a syntax tree. Each operation visits the children of its node in
// order, so a subclass overrides only the nodes it cares about.

#include "script/MJScriptTree.h"

class MJScriptVisitor
{
public:
    // Declaring the copy constructor suppresses the implicit default one, so it has to be asked
    // for explicitly.
    MJScriptVisitor() = default;
    MJScriptVisitor(const MJScriptVisitor&) = default;
    MJScriptVisitor& operator=(const MJScriptVisitor&) = default;
    // Virtual, so that deleting a subclass object through a base pointer runs the subclass's
    // destructor too.
    virtual ~MJScriptVisitor();

    // An override that still wants the nodes below must visit them itself or call the base
    // version; otherwise the walk stops at that node.
    virtual void VisitExpressionList(MJScriptExpressionList* node);
    virtual void VisitIdentifierList(MJScriptIdentifierList* node);
    virtual void VisitStatementList(MJScriptStatementList* node);
    virtual void VisitFunctionDefinition(MJScriptFunctionDefinition* node);
    virtual void VisitBreak(MJScriptBreak* node);
    virtual void VisitContinue(MJScriptContinue* node);
    virtual void VisitEmptyStatement(MJScriptEmptyStatement* node);
    virtual void VisitFor(MJScriptFor* node);
    virtual void VisitForIn(MJScriptForIn* node);
    virtual void VisitIf(MJScriptIf* node);
    virtual void VisitReturn(MJScriptReturn* node);
    virtual void VisitStatementBlock(MJScriptStatementBlock* node);
    virtual void VisitVar(MJScriptVar* node);
    virtual void VisitWhile(MJScriptWhile* node);
    virtual void VisitWith(MJScriptWith* node);
    virtual void VisitFunctionAssignment(MJScriptFunctionAssignment* node);
    virtual void VisitConditionalOperator(MJScriptConditionalOperator* node);
    virtual void VisitConstant(MJScriptConstant* node);
    virtual void VisitFunctionCall(MJScriptFunctionCall* node);
    virtual void VisitIdentifier(MJScriptIdentifier* node);
    virtual void VisitMemberSelection(MJScriptMemberSelection* node);
    virtual void VisitNew(MJScriptNew* node);
    virtual void VisitOperator(MJScriptOperator* node);
    virtual void VisitThis(MJScriptThis* node);
};
