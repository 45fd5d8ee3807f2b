#pragma once
// Writes script text back from a syntax tree in a canonical form: operators
// fully bracketed, braces around every body, tabs for indentation. The text
// parses back to the same tree (MJScriptTreesEqual).

#include "script/MJScriptVisitor.h"

#include <string>

class MJScriptWriteScriptVisitor : public MJScriptVisitor
{
public:
    enum FormattingMode
    {
        Normal = 0,
        // While an expression of a statement header is written.
        StatementHeader = 1,
    };

    MJScriptWriteScriptVisitor();
    ~MJScriptWriteScriptVisitor() override;

    // The text written so far.
    const char* GetOutput() const { return m_output.c_str(); }

    void VisitExpressionList(MJScriptExpressionList* node) override;
    void VisitIdentifierList(MJScriptIdentifierList* node) override;
    void VisitStatementList(MJScriptStatementList* node) override;
    void VisitFunctionDefinition(MJScriptFunctionDefinition* node) override;
    void VisitBreak(MJScriptBreak* node) override;
    void VisitContinue(MJScriptContinue* node) override;
    void VisitEmptyStatement(MJScriptEmptyStatement* node) override;
    void VisitFor(MJScriptFor* node) override;
    void VisitForIn(MJScriptForIn* node) override;
    void VisitIf(MJScriptIf* node) override;
    void VisitReturn(MJScriptReturn* node) override;
    void VisitStatementBlock(MJScriptStatementBlock* node) override;
    void VisitVar(MJScriptVar* node) override;
    void VisitWhile(MJScriptWhile* node) override;
    void VisitWith(MJScriptWith* node) override;
    void VisitFunctionAssignment(MJScriptFunctionAssignment* node) override;
    void VisitConditionalOperator(MJScriptConditionalOperator* node) override;
    void VisitConstant(MJScriptConstant* node) override;
    void VisitFunctionCall(MJScriptFunctionCall* node) override;
    void VisitIdentifier(MJScriptIdentifier* node) override;
    void VisitMemberSelection(MJScriptMemberSelection* node) override;
    void VisitNew(MJScriptNew* node) override;
    void VisitOperator(MJScriptOperator* node) override;
    void VisitThis(MJScriptThis* node) override;

protected:
    // A piece of at most 999 characters (a longer one is cut there).
    void Write(const char* format, ...) MJ_PRINTF_FORMAT(2, 3);
    void WriteToBuffer(const char* text);
    void ExpandBuffer(int needed);
    void IncrementTab(int count) { m_tabs += count; }
    void DecrementTab(int count) { m_tabs -= count; }
    void WriteTabs(int extra);
    void SetFormattingMode(FormattingMode mode) { m_mode = mode; }
    FormattingMode GetFormattingMode() const { return m_mode; }

private:
    void Visit(MJScriptTreeElement* child);
    // A body of a compound statement, one level deeper.
    void VisitBody(MJScriptStatement* body);
    // An expression of a statement header.
    void VisitHeader(MJScriptTreeElement* expression);
    // The expression, in brackets when it would otherwise bind differently.
    void VisitOperand(MJScriptExpression* expression);
    void VisitBracketedIf(MJScriptExpression* expression, bool brackets);

    std::string m_output;
    FormattingMode m_mode = Normal;
    int m_tabs = 0;
};
