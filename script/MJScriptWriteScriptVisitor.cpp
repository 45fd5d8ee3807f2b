/*
 * Turns a syntax tree back into script text, appended piece by piece to m_output. Statements other
 * than blocks and function definitions write their own indentation and line end, while expressions
 * write only their text and leave both to the statement around them. Grouping is kept by writing
 * brackets generously instead of comparing precedences, so the helpers that decide on brackets
 * must agree with what each expression's operation writes. The tab level and the formatting mode
 * are shared by the whole walk, so a change to either has to be undone before returning.
 */
#include "script/MJScriptWriteScriptVisitor.h"

#include <cstdarg>
#include <cstdio>

namespace
{
// Expressions can stand directly in a statement list, and this is how VisitStatementList tells
// them apart. A null element gives false.
bool IsExpression(MJScriptTreeElement* element)
{
    return dynamic_cast<MJScriptExpression*>(element) != nullptr;
}

// Whether an operand written bare in front of "." "[" or "(" would take the
// operator's operands apart (or, for a number, run into the dot).
bool NeedsBrackets(MJScriptExpression* expression)
{
    // The sum a+(b) followed by .c would select c from (b) alone, so it becomes (a+(b)).c.
    // Conditional and new expressions are not listed because they write their own outer brackets.
    if (dynamic_cast<MJScriptOperator*>(expression) != nullptr)
        return true;
    auto* constant = dynamic_cast<MJScriptConstant*>(expression);
    return constant != nullptr && constant->GetValue().GetType() == MJScriptValue::Number;
}

bool IsComma(MJScriptTreeElement* element)
{
    auto* op = dynamic_cast<MJScriptOperator*>(element);
    return op != nullptr && op->GetType() == MJScriptOperator::Comma;
}

// Whether a constructor may stand bare after "new": a member expression
// without a call in it, since "new f().g ()" would call "new f ()" instead.
bool IsBareConstructor(MJScriptExpression* expression)
{
    // Follows the objects of a selection chain down to its root: a.b.c ends at the identifier a
    // and may stand bare, while f().g ends at a call and may not. What stands inside a[...] is not
    // examined, since its brackets already enclose it.
    while (auto* member = dynamic_cast<MJScriptMemberSelection*>(expression))
    {
        if (NeedsBrackets(member->GetObject()))
            return true; // the object is written in brackets
        expression = member->GetObject();
    }
    // The conditional and the inner new count as bare because each arrives already wrapped in its
    // own brackets.
    return dynamic_cast<MJScriptIdentifier*>(expression) != nullptr ||
           dynamic_cast<MJScriptThis*>(expression) != nullptr ||
           dynamic_cast<MJScriptNew*>(expression) != nullptr ||
           dynamic_cast<MJScriptConditionalOperator*>(expression) != nullptr ||
           (dynamic_cast<MJScriptConstant*>(expression) != nullptr && !NeedsBrackets(expression));
}

// Assignments and the comma cannot stand bare as a condition or an argument.
bool IsLowPrecedence(MJScriptTreeElement* element)
{
    auto* op = dynamic_cast<MJScriptOperator*>(element);
    if (op == nullptr)
        return false;
    // The range test relies on the assignment operators being contiguous in the enum. A new one
    // must be placed between these two ends, and nothing else may be.
    int type = op->GetType();
    return (type >= MJScriptOperator::Assign &&
            type <= MJScriptOperator::RightShiftUnsignedAssign) ||
           type == MJScriptOperator::Comma;
}
} // namespace

MJScriptWriteScriptVisitor::MJScriptWriteScriptVisitor()
{
    m_output.reserve(1001);
}

MJScriptWriteScriptVisitor::~MJScriptWriteScriptVisitor() = default;

void MJScriptWriteScriptVisitor::Write(const char* format, ...)
{
    // The formatted result is limited to 999 characters plus the terminator, and vsnprintf cuts
    // off the rest. Text of unbounded length should go straight to WriteToBuffer.
    char piece[1000];
    va_list args;
    va_start(args, format);
    std::vsnprintf(piece, sizeof piece, format, args);
    va_end(args);
    WriteToBuffer(piece);
}

void MJScriptWriteScriptVisitor::WriteToBuffer(const char* text)
{
    // Null is treated as empty text. The text must not point into m_output, because expanding may
    // move the storage before the append.
    std::string_view added(text != nullptr ? text : "");
    if (m_output.size() + added.size() > m_output.capacity())
        ExpandBuffer(static_cast<int>(added.size()));
    m_output += added;
}

void MJScriptWriteScriptVisitor::ExpandBuffer(int needed)
{
    // The extra 1000 keeps a run of small appends from reallocating each time. With 990 characters
    // held, a capacity of 1001 and 20 more to add, 1010 exceeds 1001 and 2010 are reserved.
    m_output.reserve(m_output.size() + static_cast<std::size_t>(needed) + 1000);
}

void MJScriptWriteScriptVisitor::WriteTabs(int extra)
{
    int count = m_tabs + extra;
    // A negative count would turn into a huge one in the cast, so zero and below write nothing.
    if (count > 0)
        m_output.append(static_cast<std::size_t>(count), '\t');
}

void MJScriptWriteScriptVisitor::Visit(MJScriptTreeElement* child)
{
    if (child != nullptr)
        child->Accept(*this);
}

// Writes the body one tab deeper. The caller supplies the braces, and a null body leaves them
// empty.
void MJScriptWriteScriptVisitor::VisitBody(MJScriptStatement* body)
{
    IncrementTab(1);
    Visit(body);
    DecrementTab(1);
}

void MJScriptWriteScriptVisitor::VisitHeader(MJScriptTreeElement* expression)
{
    // The earlier mode is saved and put back, not reset to a fixed one, so a header nested in
    // another leaves the outer mode intact.
    FormattingMode previous = GetFormattingMode();
    SetFormattingMode(StatementHeader);
    Visit(expression);
    SetFormattingMode(previous);
}

void MJScriptWriteScriptVisitor::VisitOperand(MJScriptExpression* expression)
{
    VisitBracketedIf(expression, NeedsBrackets(expression));
}

void MJScriptWriteScriptVisitor::VisitBracketedIf(MJScriptExpression* expression, bool brackets)
{
    if (brackets)
        WriteToBuffer("(");
    Visit(expression);
    if (brackets)
        WriteToBuffer(")");
}

void MJScriptWriteScriptVisitor::VisitExpressionList(MJScriptExpressionList* node)
{
    for (int i = 0; i < node->GetNumberOfExpressions(); ++i)
    {
        if (i > 0)
            WriteToBuffer(", ");
        MJScriptExpression* element = node->GetExpression(i);
        // A comma expression as one element keeps its brackets.
        bool brackets =
            dynamic_cast<MJScriptOperator*>(element) != nullptr &&
            static_cast<MJScriptOperator*>(element)->GetType() == MJScriptOperator::Comma;
        // Without them f((a,(b)), c) would read back as a call with three arguments instead of
        // two.
        if (brackets)
            WriteToBuffer("(");
        Visit(element);
        if (brackets)
            WriteToBuffer(")");
    }
}

void MJScriptWriteScriptVisitor::VisitIdentifierList(MJScriptIdentifierList* node)
{
    for (int i = 0; i < node->GetNumber(); ++i)
    {
        if (i > 0)
            WriteToBuffer(", ");
        Visit(node->GetIdentifier(i));
    }
}

void MJScriptWriteScriptVisitor::VisitStatementList(MJScriptStatementList* node)
{
    for (int i = 0; i < node->GetNumberOfStatements(); ++i)
    {
        MJScriptStatement* statement = node->GetStatement(i);
        if (IsExpression(statement))
        {
            // An expression writes neither tabs nor a semicolon, because the same node may also
            // sit inside a larger expression.
            WriteTabs(0);
            Visit(statement);
            WriteToBuffer(";\n");
        }
        else if (dynamic_cast<MJScriptStatementBlock*>(statement) != nullptr)
        {
            // A block among statements keeps its braces (a body gets them
            // from its statement), or it would melt into the list.
            WriteTabs(0);
            WriteToBuffer("{\n");
            VisitBody(statement);
            WriteTabs(0);
            WriteToBuffer("}\n");
        }
        else
        {
            Visit(statement);
        }
    }
}

void MJScriptWriteScriptVisitor::VisitFunctionDefinition(MJScriptFunctionDefinition* node)
{
    // No tabs are written first, because in a function assignment this text continues the line
    // after the equals sign.
    WriteToBuffer("function ");
    // The name is written directly, so an override of VisitIdentifier sees the parameters but not
    // the function's name.
    WriteToBuffer(node->GetName());
    WriteToBuffer("(");
    Visit(node->GetParameters());
    WriteToBuffer(") {\n");
    VisitBody(node->GetCodeBlock());
    WriteToBuffer("}\n");
}

void MJScriptWriteScriptVisitor::VisitBreak(MJScriptBreak*)
{
    WriteTabs(0);
    WriteToBuffer("break;\n");
}

void MJScriptWriteScriptVisitor::VisitContinue(MJScriptContinue*)
{
    WriteTabs(0);
    WriteToBuffer("continue;\n");
}

void MJScriptWriteScriptVisitor::VisitEmptyStatement(MJScriptEmptyStatement*)
{
    WriteTabs(0);
    WriteToBuffer(";\n");
}

void MJScriptWriteScriptVisitor::VisitFor(MJScriptFor* node)
{
    WriteTabs(0);
    WriteToBuffer("for (");
    VisitHeader(node->GetInitialExpression());
    // Either the expression or the declarations fill the first clause. When every clause is null,
    // only the semicolons remain and the header reads for (;;).
    if (node->GetInitialDeclarations() != nullptr)
    {
        WriteToBuffer("var ");
        VisitHeader(node->GetInitialDeclarations());
    }
    WriteToBuffer(";");
    Visit(node->GetCondition());
    WriteToBuffer(";");
    Visit(node->GetIterator());
    WriteToBuffer(") {\n");
    VisitBody(node->GetStatement());
    WriteTabs(0);
    WriteToBuffer("}\n");
}

void MJScriptWriteScriptVisitor::VisitForIn(MJScriptForIn* node)
{
    WriteTabs(0);
    WriteToBuffer("for (");
    FormattingMode previous = GetFormattingMode();
    SetFormattingMode(StatementHeader);
    // A declaration is a name or "name=(value)"; anything else must read
    // back as a left-hand side.
    if (node->IsDeclared())
    {
        WriteToBuffer("var ");
        Visit(node->GetVariable());
    }
    else
    {
        VisitOperand(node->GetVariable());
    }
    SetFormattingMode(previous);
    WriteToBuffer(" in ");
    Visit(node->GetObject());
    WriteToBuffer(") {\n");
    VisitBody(node->GetStatement());
    WriteTabs(0);
    WriteToBuffer("}\n");
}

void MJScriptWriteScriptVisitor::VisitIf(MJScriptIf* node)
{
    WriteTabs(0);
    WriteToBuffer("if (");
    VisitHeader(node->GetCondition());
    // Braces are written even around a single statement, so that a later else cannot attach itself
    // to an if inside the body.
    WriteToBuffer(") {\n");
    VisitBody(node->GetStatement());
    if (node->GetElseStatement() != nullptr)
    {
        WriteTabs(0);
        WriteToBuffer("} else {\n");
        // An else-if chain comes out as an if nested inside the else braces, one tab deeper for
        // each link.
        VisitBody(node->GetElseStatement());
    }
    WriteTabs(0);
    WriteToBuffer("}\n");
}

void MJScriptWriteScriptVisitor::VisitReturn(MJScriptReturn* node)
{
    WriteTabs(0);
    WriteToBuffer("return");
    if (node->GetValue() != nullptr)
    {
        WriteToBuffer(" ");
        Visit(node->GetValue());
    }
    WriteToBuffer(";\n");
}

void MJScriptWriteScriptVisitor::VisitStatementBlock(MJScriptStatementBlock* node)
{
    Visit(node->GetStatementList());
}

void MJScriptWriteScriptVisitor::VisitVar(MJScriptVar* node)
{
    WriteTabs(0);
    WriteToBuffer("var ");
    Visit(node->GetDeclarations());
    WriteToBuffer(";\n");
}

void MJScriptWriteScriptVisitor::VisitWhile(MJScriptWhile* node)
{
    WriteTabs(0);
    WriteToBuffer("while (");
    VisitHeader(node->GetCondition());
    WriteToBuffer(") {\n");
    VisitBody(node->GetStatement());
    WriteTabs(0);
    WriteToBuffer("}\n");
}

void MJScriptWriteScriptVisitor::VisitWith(MJScriptWith* node)
{
    WriteTabs(0);
    WriteToBuffer("with (");
    VisitHeader(node->GetObject());
    WriteToBuffer(") {\n");
    VisitBody(node->GetStatement());
    WriteTabs(0);
    WriteToBuffer("}\n");
}

void MJScriptWriteScriptVisitor::VisitFunctionAssignment(MJScriptFunctionAssignment* node)
{
    // Written so that it reads back as the same statement.
    WriteTabs(0);
    VisitOperand(node->GetLeftHandSide());
    WriteToBuffer(" = ");
    Visit(node->GetFunctionDefinition());
}

void MJScriptWriteScriptVisitor::VisitConditionalOperator(MJScriptConditionalOperator* node)
{
    // The outer brackets let the whole conditional serve as an operand or a constructor without
    // further checks.
    WriteToBuffer("(");
    // Left bare, a=(1) ? b : c would assign the chosen value to a, instead of choosing by the
    // result of the assignment.
    bool brackets = IsLowPrecedence(node->GetCondition());
    if (brackets)
        WriteToBuffer("(");
    Visit(node->GetCondition());
    if (brackets)
        WriteToBuffer(")");
    // Either value is an assignment expression: a comma there needs brackets.
    WriteToBuffer(" ? ");
    VisitBracketedIf(node->GetTrueValue(), IsComma(node->GetTrueValue()));
    WriteToBuffer(" : ");
    VisitBracketedIf(node->GetFalseValue(), IsComma(node->GetFalseValue()));
    WriteToBuffer(")");
}

void MJScriptWriteScriptVisitor::VisitConstant(MJScriptConstant* node)
{
    // No quotes or escapes are added here, so the string must already read as a literal of the
    // script.
    MJString text = node->GetValue().GetContantString();
    WriteToBuffer(text);
}

void MJScriptWriteScriptVisitor::VisitFunctionCall(MJScriptFunctionCall* node)
{
    VisitOperand(node->GetFunction());
    WriteToBuffer("(");
    Visit(node->GetArguments());
    WriteToBuffer(")");
}

void MJScriptWriteScriptVisitor::VisitIdentifier(MJScriptIdentifier* node)
{
    WriteToBuffer(node->GetName());
}

void MJScriptWriteScriptVisitor::VisitMemberSelection(MJScriptMemberSelection* node)
{
    VisitOperand(node->GetObject());
    // The flag has to decide, since an identifier can be the member in both forms: a[b] looks up
    // the value of b, while a.b names the member itself.
    if (node->HasBrackets())
    {
        WriteToBuffer("[");
        Visit(node->GetMember());
        WriteToBuffer("]");
    }
    else
    {
        WriteToBuffer(".");
        Visit(node->GetMember());
    }
}

void MJScriptWriteScriptVisitor::VisitNew(MJScriptNew* node)
{
    // The outer brackets close the expression off, so a following .b or call applies to the new
    // object. A constructor f().g with the argument 1 comes out as (new (f().g) (1)).
    WriteToBuffer(" (new ");
    VisitBracketedIf(node->GetConstructor(), !IsBareConstructor(node->GetConstructor()));
    WriteToBuffer(" (");
    Visit(node->GetArguments());
    WriteToBuffer("))");
}

void MJScriptWriteScriptVisitor::VisitOperator(MJScriptOperator* node)
{
    MJString symbol;
    MJScriptOperator::ArgumentType form =
        MJScriptOperator::GetOperatorInfo(node->GetType(), &symbol);
    // There is no default case, so a form added to ArgumentType writes nothing until it gets a
    // case here.
    switch (form)
    {
    case MJScriptOperator::UnaryPrefix:
        // The brackets also keep nested signs apart: a double minus becomes -(-(a)) and cannot be
        // read as a decrement.
        WriteToBuffer(symbol);
        WriteToBuffer("(");
        Visit(node->GetLeftOperand());
        WriteToBuffer(")");
        break;
    case MJScriptOperator::UnaryPostfix:
        WriteToBuffer("(");
        Visit(node->GetLeftOperand());
        WriteToBuffer(")");
        WriteToBuffer(symbol);
        break;
    case MJScriptOperator::Binary:
    {
        // A plain name on the left stays bare because a declaration needs it so: var a=(1) parses,
        // but var (a)=(1) does not. Other left operands are bracketed, and the right one is
        // regardless of its kind, so a-(b-(c)) and (a-(b))-(c) stay distinct.
        bool bare = dynamic_cast<MJScriptIdentifier*>(node->GetLeftOperand()) != nullptr;
        if (!bare)
            WriteToBuffer("(");
        Visit(node->GetLeftOperand());
        if (!bare)
            WriteToBuffer(")");
        WriteToBuffer(symbol);
        WriteToBuffer("(");
        Visit(node->GetRightOperand());
        WriteToBuffer(")");
        break;
    }
    }
}

void MJScriptWriteScriptVisitor::VisitThis(MJScriptThis*)
{
    WriteToBuffer("this");
}
