/*
 * Builds the syntax tree of a script: top-level statements gather in m_tree, top-level function
 * declarations in m_functions. The base driver runs the grammar and calls YYReduce with a rule
 * number, which picks an entry of ms_rules; the entry's kind decides which node is made and from
 * which stack values. Take moves those values off the stack, so each has one holder at a time.
 * Error rules go through ReportError, which writes the message and keeps its column, and
 * ListErrors joins the two again after Parse. The entries of ms_rules must stay in step with the
 * grammar, which CheckGrammarTables compares.
 */
#include "script/MJScriptParser.h"

#include "script/MJScriptCodeNameTable.h"
#include "script/MJScriptStrings.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <set>
#include <string>

namespace
{
using Op = MJScriptOperator;

// A kind is the shape of an action, shared by all rules that build their node the same way. A new
// kind needs a case in the second switch of YYReduce, or its rules yield no value, and one in the
// first switch if its node should not count as a deeper level.
enum Kind
{
    Pass,          // $$ = $1
    Nothing,       // no value
    AutoSemicolon, // InsertSemiColon
    This,
    Second, // $$ = $2
    Third,  // $$ = $3
    MissingBracket,
    MemberBrackets,
    MemberDot,
    NewWithArguments,
    NewWithout,
    Call,
    ListFirst,  // new expression list of $1
    ListAppend, // $3 appended to $1
    Postfix,    // Operator(a, $1)
    Prefix,     // Operator(a, $2)
    Binary,     // Operator(a, $1, $3)
    Conditional,
    StatementError,
    BlockEmpty,
    BlockList,
    BlockError,
    StatementsFirst,
    StatementsAppend,
    Var,
    Declaration,
    EmptyStatement,
    If,
    IfElse,
    While,
    For,    // a, b, c, d: initial, condition, iterator, statement positions (0: none)
    ForVar, // as For with the declarations at a
    ForIn,  // variable a, object b, statement c; d: declared
    Continue,
    Break,
    ReturnNone,
    ReturnValue,
    With,
    FunctionDeclaration, // name a, parameters b (0: none), block c
    ParametersFirst,
    ParametersAppend,
    FunctionExpression, // parameters b (0: none), block c
    FunctionAssignment,
    SourceStatement,
    SourceFunction,
};

// What YYReduce does for one rule. The left side and length are not used when reducing; they are
// there for CheckGrammarTables to compare with the generated tables.
struct RuleAction
{
    const char* m_left;
    int m_length;
    Kind m_kind;
    // The meaning depends on the kind: for Postfix, Prefix and Binary m_a is the operator, for the
    // loops and functions the fields are positions on the right side, counted from 1. In "for (i;
    // c; n) s" the parts stand at 3, 5, 7 and 9, hence the entry 3, 5, 7, 9; "for (;;) s" has only
    // its statement, at 6, hence 0, 0, 0, 6.
    int m_a = 0, m_b = 0, m_c = 0, m_d = 0;
};

// One entry per grammar rule, in the order of MJScriptGrammar.y, numbered as
// bison's tables number them: entry 0 is unused and entry 1 is bison's own
// start rule.
const RuleAction ms_rules[] = {
    {"", 0, Nothing},
    {"$accept", 2, Nothing},
    {"AutoSemicolon", 0, AutoSemicolon},
    {"PrimaryExpression", 1, This},
    {"PrimaryExpression", 1, Pass},
    {"PrimaryExpression", 1, Pass},
    {"PrimaryExpression", 3, Second},
    {"PrimaryExpression", 3, MissingBracket},
    {"MemberExpression", 1, Pass},
    {"MemberExpression", 4, MemberBrackets},
    {"MemberExpression", 3, MemberDot},
    {"MemberExpression", 3, NewWithArguments},
    {"NewExpression", 1, Pass},
    {"NewExpression", 2, NewWithout},
    {"CallExpression", 2, Call},
    {"CallExpression", 2, Call},
    {"CallExpression", 4, MemberBrackets},
    {"CallExpression", 3, MemberDot},
    {"Arguments", 2, Nothing},
    {"Arguments", 3, Second},
    {"ArgumentList", 1, ListFirst},
    {"ArgumentList", 3, ListAppend},
    {"LeftHandSideExpression", 1, Pass},
    {"LeftHandSideExpression", 1, Pass},
    {"PostfixExpression", 1, Pass},
    {"PostfixExpression", 2, Postfix, Op::PostIncrement},
    {"PostfixExpression", 2, Postfix, Op::PostDecrement},
    {"UnaryExpression", 1, Pass},
    {"UnaryExpression", 2, Prefix, Op::Delete},
    {"UnaryExpression", 2, Prefix, Op::Void},
    {"UnaryExpression", 2, Prefix, Op::Typeof},
    {"UnaryExpression", 2, Prefix, Op::PreIncrement},
    {"UnaryExpression", 2, Prefix, Op::PreDecrement},
    {"UnaryExpression", 2, Prefix, Op::UnaryPlus},
    {"UnaryExpression", 2, Prefix, Op::UnaryMinus},
    {"UnaryExpression", 2, Prefix, Op::BitNot},
    {"UnaryExpression", 2, Prefix, Op::Not},
    {"MultiplicativeExpression", 1, Pass},
    {"MultiplicativeExpression", 3, Binary, Op::Multiply},
    {"MultiplicativeExpression", 3, Binary, Op::Divide},
    {"MultiplicativeExpression", 3, Binary, Op::Modulo},
    {"AdditiveExpression", 1, Pass},
    {"AdditiveExpression", 3, Binary, Op::Add},
    {"AdditiveExpression", 3, Binary, Op::Subtract},
    {"ShiftExpression", 1, Pass},
    {"ShiftExpression", 3, Binary, Op::ShiftLeft},
    {"ShiftExpression", 3, Binary, Op::ShiftRight},
    {"ShiftExpression", 3, Binary, Op::ShiftRightUnsigned},
    {"RelationalExpression", 1, Pass},
    {"RelationalExpression", 3, Binary, Op::LessThan},
    {"RelationalExpression", 3, Binary, Op::GreaterThan},
    {"RelationalExpression", 3, Binary, Op::LessThanEqual},
    {"RelationalExpression", 3, Binary, Op::GreaterThanEqual},
    {"EqualityExpression", 1, Pass},
    {"EqualityExpression", 3, Binary, Op::Equal},
    {"EqualityExpression", 3, Binary, Op::NotEqual},
    {"BitwiseANDExpression", 1, Pass},
    {"BitwiseANDExpression", 3, Binary, Op::BitAnd},
    {"BitwiseXORExpression", 1, Pass},
    {"BitwiseXORExpression", 3, Binary, Op::BitXor},
    {"BitwiseORExpression", 1, Pass},
    {"BitwiseORExpression", 3, Binary, Op::BitOr},
    {"LogicalANDExpression", 1, Pass},
    {"LogicalANDExpression", 3, Binary, Op::And},
    {"LogicalORExpression", 1, Pass},
    {"LogicalORExpression", 3, Binary, Op::Or},
    {"ConditionalExpression", 1, Pass},
    {"ConditionalExpression", 5, Conditional},
    {"AssignmentExpression", 1, Pass},
    {"AssignmentExpression", 3, Binary, Op::Assign},
    {"AssignmentExpression", 3, Binary, Op::MultiplyAssign},
    {"AssignmentExpression", 3, Binary, Op::DivideAssign},
    {"AssignmentExpression", 3, Binary, Op::ModuloAssign},
    {"AssignmentExpression", 3, Binary, Op::PlusAssign},
    {"AssignmentExpression", 3, Binary, Op::MinusAssign},
    {"AssignmentExpression", 3, Binary, Op::LeftShiftAssign},
    {"AssignmentExpression", 3, Binary, Op::RightShiftAssign},
    {"AssignmentExpression", 3, Binary, Op::RightShiftUnsignedAssign},
    {"AssignmentExpression", 3, Binary, Op::BitAndAssign},
    {"AssignmentExpression", 3, Binary, Op::BitXorAssign},
    {"AssignmentExpression", 3, Binary, Op::BitOrAssign},
    {"Expression", 1, Pass},
    {"Expression", 3, Binary, Op::Comma},
    {"Statement", 1, Pass},
    {"Statement", 1, Pass},
    {"Statement", 1, Pass},
    {"Statement", 1, Pass},
    {"Statement", 1, Pass},
    {"Statement", 1, Pass},
    {"Statement", 1, Pass},
    {"Statement", 1, Pass},
    {"Statement", 1, Pass},
    {"Statement", 1, Pass},
    {"Statement", 1, Pass},
    {"Statement", 2, StatementError},
    {"Block", 2, BlockEmpty},
    {"Block", 3, BlockList},
    {"Block", 2, BlockError},
    {"StatementList", 1, StatementsFirst},
    {"StatementList", 2, StatementsAppend},
    {"VariableStatement", 4, Var},
    {"VariableDeclarationList", 1, ListFirst},
    {"VariableDeclarationList", 3, ListAppend},
    {"VariableDeclaration", 1, Pass},
    {"VariableDeclaration", 2, Declaration},
    {"Initialiser", 2, Second},
    {"EmptyStatement", 1, EmptyStatement},
    {"ExpressionStatement", 3, Pass},
    {"IfStatement", 7, IfElse},
    {"IfStatement", 5, If},
    {"IterationStatement", 5, While},
    {"IterationStatement", 6, For, 0, 0, 0, 6},
    {"IterationStatement", 7, For, 0, 0, 5, 7},
    {"IterationStatement", 7, For, 0, 4, 0, 7},
    {"IterationStatement", 8, For, 0, 4, 6, 8},
    {"IterationStatement", 7, For, 3, 0, 0, 7},
    {"IterationStatement", 8, For, 3, 0, 6, 8},
    {"IterationStatement", 8, For, 3, 5, 0, 8},
    {"IterationStatement", 9, For, 3, 5, 7, 9},
    {"IterationStatement", 8, ForVar, 4, 0, 0, 8},
    {"IterationStatement", 9, ForVar, 4, 0, 7, 9},
    {"IterationStatement", 9, ForVar, 4, 6, 0, 9},
    {"IterationStatement", 10, ForVar, 4, 6, 8, 10},
    {"IterationStatement", 7, ForIn, 3, 5, 7, 0},
    {"IterationStatement", 8, ForIn, 4, 6, 8, 1},
    {"ContinueStatement", 3, Continue},
    {"BreakStatement", 3, Break},
    {"ReturnStatement", 3, ReturnNone},
    {"ReturnStatement", 5, ReturnValue},
    {"WithStatement", 5, With},
    {"FunctionDeclaration", 5, FunctionDeclaration, 2, 0, 5},
    {"FunctionDeclaration", 6, FunctionDeclaration, 2, 4, 6},
    {"FormalParameterList", 1, ParametersFirst},
    {"FormalParameterList", 3, ParametersAppend},
    {"FunctionExpression", 4, FunctionExpression, 0, 0, 4},
    {"FunctionExpression", 5, FunctionExpression, 0, 3, 5},
    {"FunctionAssignmentStatement", 3, FunctionAssignment},
    {"Program", 1, Nothing},
    {"Program", 0, Nothing},
    {"SourceElements", 1, Nothing},
    {"SourceElements", 2, Nothing},
    {"SourceElement", 1, SourceStatement},
    {"SourceElement", 1, SourceFunction},
};

// The value at position (from 1), taken from the stack; none for position 0
// and for a value of another kind (which is freed).
template <typename T> T* Take(MJScriptTreeElement** values, int position)
{
    // Lets one action serve rules with and without an optional part: the entry gives 0 for the
    // absent part and the node gets a null pointer.
    if (position <= 0)
        return nullptr;
    MJScriptTreeElement* value = values[position - 1];
    // The slot is emptied before the value is handed on, so the stack no longer refers to
    // something that a node now holds or that is freed just below.
    values[position - 1] = nullptr;
    T* typed = dynamic_cast<T*>(value);
    // A null value also fails the cast but has nothing to free. Callers therefore cannot tell an
    // absent value from one of the wrong kind; both arrive as null.
    if (typed == nullptr && value != nullptr)
        MJScriptDestroyTreeElement(value);
    return typed;
}
} // namespace

// The name table is only borrowed: the destructor leaves it alone, so it must outlive any parsing
// done here. It may be null, and each use checks for that.
MJScriptParser::MJScriptParser(MJScriptCodeNameTable* codeNames)
    : MJYACCParser(MJScriptGrammarTables()), m_codeNames(codeNames)
{
    // Linked here and not through the base constructor, because m_lexer is a member and does not
    // exist until the base part has been built.
    LinkToLEX(&m_lexer);
}

MJScriptParser::~MJScriptParser()
{
    delete m_tree;
    // Each definition is reference counted and may be held elsewhere too, so the list gives up its
    // one reference instead of deleting the object.
    for (MJScriptFunctionDefinition* definition : m_functions)
        definition->Release();
    // Pushed-back tokens are dropped while the scanner is still linked to this parser; the link is
    // cut only afterwards, before the member and the base part are destroyed.
    m_lexer.DiscardPushedBack();
    m_lexer.LinkToYACC(nullptr);
}

void MJScriptParser::YYSyntaxError()
{
    // Only the latest place is kept: a further syntax error before the next report overwrites it.
    // ReportError compares this line with the scanner's line at that time to see whether the
    // column still applies.
    m_metLine = m_lexer.GetLineNumber();
    m_metColumn = m_lexer.GetTokenColumn();
}

void MJScriptParser::ReportError(const char* text)
{
    // The scanner names its own column; an error rule's report is about
    // the token where the error was met when that lies on the line reported
    // (recovery may end lines later), else about the last token read.
    int column = m_nextErrorColumn;
    if (column <= 0)
        column = m_metColumn > 0 && m_metLine == m_lexer.GetLineNumber() ? m_metColumn
                                                                         : m_lexer.GetTokenColumn();
    // Both places serve one report only; left standing, they would give a later, unrelated message
    // on the same line the wrong column.
    m_nextErrorColumn = 0;
    m_metLine = m_metColumn = 0;

    MJScriptCodePosition position;
    position.m_line = m_lexer.GetLineNumber();
    std::string line;
    if (m_codeNames != nullptr)
    {
        // Replaces the scanner's line, which counts through the whole preprocessed text, by the
        // name and line of the code it came from. The name is printed only if it differs from the
        // main code's name.
        m_codeNames->GetLineName(position.m_line, position);
        if (std::strcmp(position.m_name, m_codeNames->GetCodeName()) != 0)
            line = static_cast<const char*>(position.m_name);
    }
    line += "(" + std::to_string(position.m_line) + ") : " + (text != nullptr ? text : "") + "\n";
    // The line is stored exactly as it goes to YYError, line feed included, since ListErrors finds
    // the column again by comparing whole lines.
    m_errorPlaces.push_back({line, column});
    YYError(line.c_str(), Error);
}

// Walks the error text line by line next to the recorded places, which are in the same order. Two
// equal lines "(3) : x" recorded at columns 5 and 9 come out once, as "(3) : x at column 5". A
// line with no matching place, written by something other than ReportError, is listed without a
// column.
std::string MJScriptParser::ListErrors(const char* errorText) const
{
    const std::vector<ErrorPlace>& places = m_errorPlaces;
    std::size_t place = 0;
    std::set<std::string> given;
    std::string listing;
    const std::string text = errorText != nullptr ? errorText : "";
    for (std::size_t start = 0; start < text.size();)
    {
        const std::size_t end = text.find('\n', start);
        // The line feed stays part of the line, and a last line without one ends at the end of the
        // text. Since start lies before the end, a line is never empty, which line.back() below
        // relies on.
        const std::size_t next = end == std::string::npos ? text.size() : end + 1;
        const std::string line = text.substr(start, next - start);
        start = next;
        int column = 0;
        // The place is used up before the check for repeats: a repeated line has a place of its
        // own, and skipping it would leave all later lines without a match.
        if (place < places.size() && places[place].line == line)
            column = places[place++].column;
        if (!given.insert(line).second)
            continue;
        if (column > 0 && line.back() == '\n')
            listing +=
                line.substr(0, line.size() - 1) + " at column " + std::to_string(column) + "\n";
        else
            listing += line;
    }
    return listing;
}

// Error places start afresh with each call, but m_tree and m_functions do not: a second call on
// the same parser adds to what the first one collected.
bool MJScriptParser::Parse(const char* text, MJString& errorText, int length)
{
    m_errorPlaces.clear();
    m_metLine = m_metColumn = m_nextErrorColumn = 0;
    // This parser is the code source only while the driver runs, so that positions asked for in
    // that time come from GetCodePosition and its scanner.
    MJScriptTreeElement::SetCodeSource(this);
    int result = MJYACCParser::Parse(text, errorText, length);
    MJScriptTreeElement::ClearCodeSource(this);
    return result == 0;
}

void MJScriptParser::AddToStatementList(MJScriptStatement* statement)
{
    // The list is made with the first statement, so a null tree means that no top-level statement
    // has been collected.
    if (m_tree == nullptr)
        m_tree = new MJScriptStatementList(statement);
    else
        m_tree->AddStatement(statement);
}

void MJScriptParser::AddFunctionDefinition(MJScriptFunctionDefinition* definition)
{
    // The reference that came with the new definition passes to the list; the destructor releases
    // it.
    if (definition != nullptr)
        m_functions.push_back(definition);
}

// Runs when the empty AutoSemicolon rule is reduced. The driver may or may not have read the next
// token by then, and the ";" has to be slipped in differently in each case. Where neither a "}"
// nor a line end allows it, nothing changes and the grammar deals with the token as it is.
void MJScriptParser::InsertSemiColon()
{
    if (HasLookahead())
    {
        int token = GetLookahead();
        if (token == MJTokenSemicolon)
            return;
        // In "{ a = 1 }" the "}" is already the lookahead: it goes back to the scanner and ";"
        // takes its place, so the parser sees ";" and then "}".
        if (token == MJTokenCloseBrace || m_lexer.GetEOL())
        {
            // The token comes again after the ";", with its value.
            *GetYlvaluePtr() = TakeLookaheadValue();
            m_lexer.InsertNextToken(token);
            SetLookahead(MJTokenSemicolon);
        }
        return;
    }
    // No lookahead has been read, so the next token is only looked at. It stays with the scanner,
    // and a ";" put in now is read first.
    int token = m_lexer.SnoopNextToken();
    if (token == MJTokenSemicolon)
        return;
    if (token == MJTokenCloseBrace || m_lexer.GetEOL())
        m_lexer.InsertNextToken(MJTokenSemicolon);
}

// Gives the line the scanner has reached, not the one where a construct began: a node built at the
// end of a block that spans several lines gets a line near its end.
void MJScriptParser::GetCodePosition(MJScriptCodePosition& position)
{
    if (m_codeNames != nullptr)
    {
        m_codeNames->GetLineName(m_lexer.GetLineNumber(), position);
        return;
    }
    position.m_name.Empty();
    position.m_line = m_lexer.GetLineNumber();
}

// Frees through the same routine as Take, so a value ends the same way whichever of the two drops
// it.
void MJScriptParser::DestroyValue(MJScriptTreeElement* value)
{
    MJScriptDestroyTreeElement(value);
}

// Compares entry by entry the left side's name and the number of right-side symbols. Kinds and
// positions are outside the comparison: Multiply and Divide have the same left side and length, so
// swapping them would still give true. The order within such groups has to be kept by hand.
bool MJScriptParser::CheckGrammarTables()
{
    const MJYACCTables& tables = MJScriptGrammarTables();
    int rules = static_cast<int>(std::size(ms_rules));
    if (static_cast<int>(tables.m_r1.size()) != rules)
        return false;
    // Starts at 1 because entry 0 is a placeholder on both sides.
    for (int rule = 1; rule < rules; ++rule)
    {
        int left = tables.m_r1[rule];
        if (left < 0 || left >= static_cast<int>(tables.m_names.size()) ||
            tables.m_names[left] != ms_rules[rule].m_left ||
            tables.m_r2[rule] != ms_rules[rule].m_length)
            return false;
    }
    return true;
}

// Works in two steps: the first switch sets the depth of the result where the driver's own value
// does not suit, the second builds the node. Null is a valid result and means that the symbol
// carries no value. Symbols without a value, such as brackets and keywords, need no handling; the
// positions simply skip them.
MJScriptTreeElement* MJScriptParser::YYReduce(int rule, MJScriptTreeElement** v, int count)
{
    if (rule <= 0 || rule >= static_cast<int>(std::size(ms_rules)))
        return nullptr;
    const RuleAction& r = ms_rules[rule];
    // Lists grow sideways and passed-up values keep their depth; everything
    // else nests one level deeper than its parts.
    switch (r.m_kind)
    {
    case Pass:
        SetReducedDepth(GetValueDepth(1));
        break;
    case Second:
        SetReducedDepth(GetValueDepth(2));
        break;
    case Third:
        SetReducedDepth(GetValueDepth(3));
        break;
    case ListAppend:
    case ParametersAppend:
        // A list of depth 4 stays at 4 when an element of depth 2 joins, as max(4, 2 + 1) is 4; an
        // element of depth 5 raises it to 6. Without this each element would add a level, and a
        // long flat list would look deeply nested.
        SetReducedDepth(std::max(GetValueDepth(1), GetValueDepth(3) + 1));
        break;
    case StatementsAppend:
        // Statements follow each other without a separator, so the new one stands at position 2,
        // not 3 as after a comma.
        SetReducedDepth(std::max(GetValueDepth(1), GetValueDepth(2) + 1));
        break;
    default:
        break;
    }
    using Expr = MJScriptExpression;
    using Stmt = MJScriptStatement;
    switch (r.m_kind)
    {
    case Pass:
        return Take<MJScriptTreeElement>(v, 1);
    case Nothing:
        return nullptr;
    case AutoSemicolon:
        InsertSemiColon();
        return nullptr;
    case This:
        return new MJScriptThis;
    case Second:
        return Take<MJScriptTreeElement>(v, 2);
    case Third:
        return Take<MJScriptTreeElement>(v, 3);
    case MissingBracket:
        // The error came straight after the expression: the bracket is what
        // is missing. Otherwise the error lies inside, and recovery goes on
        // further out without a message of its own.
        delete Take<Expr>(v, 2);
        // In "(a b" the error comes right after "a", no state has been popped, and the missing
        // bracket is reported. The node returned stands in for the lost expression, so that the
        // surrounding rules still get one.
        if (GetPoppedStates() == 0)
        {
            ReportError(MJScriptStrings::GetText(MJScriptStrings::MissingBracket));
            return new MJScriptThis;
        }
        // Nothing is reported here, so the place stored by YYSyntaxError stays for the error rule
        // that finally ends the recovery.
        YYRestartRecovery();
        return nullptr;
    case MemberBrackets:
    {
        Expr* object = Take<Expr>(v, 1);
        return new MJScriptMemberSelection(object, Take<Expr>(v, 3), true);
    }
    case MemberDot:
    {
        Expr* object = Take<Expr>(v, 1);
        return new MJScriptMemberSelection(object, Take<Expr>(v, 3), false);
    }
    // Empty brackets carry no value, so "new X()" passes a null list just as "new X" does; a call
    // "f()" gets a null list too.
    case NewWithArguments:
    {
        Expr* constructor = Take<Expr>(v, 2);
        return new MJScriptNew(constructor, Take<MJScriptExpressionList>(v, 3));
    }
    case NewWithout:
        return new MJScriptNew(Take<Expr>(v, 2), nullptr);
    case Call:
    {
        Expr* function = Take<Expr>(v, 1);
        return new MJScriptFunctionCall(function, Take<MJScriptExpressionList>(v, 2));
    }
    case ListFirst:
        return new MJScriptExpressionList(Take<Expr>(v, 1));
    case ListAppend:
    {
        auto* list = Take<MJScriptExpressionList>(v, 1);
        Expr* next = Take<Expr>(v, 3);
        // Without a list to extend, the element starts a new one, so it is neither lost nor
        // leaked.
        if (list == nullptr)
            return new MJScriptExpressionList(next);
        list->AddExpression(next);
        return list;
    }
    case Postfix:
        // The null second operand marks a unary operator. Prefix and postfix forms build the same
        // node and differ only in the operator type, such as PreIncrement and PostIncrement.
        return new MJScriptOperator(static_cast<Op::Type>(r.m_a), Take<Expr>(v, 1), nullptr);
    case Prefix:
        return new MJScriptOperator(static_cast<Op::Type>(r.m_a), Take<Expr>(v, 2), nullptr);
    case Binary:
    {
        Expr* left = Take<Expr>(v, 1);
        return new MJScriptOperator(static_cast<Op::Type>(r.m_a), left, Take<Expr>(v, 3));
    }
    case Conditional:
    {
        Expr* condition = Take<Expr>(v, 1);
        Expr* trueValue = Take<Expr>(v, 3);
        return new MJScriptConditionalOperator(condition, trueValue, Take<Expr>(v, 5));
    }
    case StatementError:
    case BlockError:
        ReportError(MJScriptStrings::GetText(MJScriptStrings::SyntaxError));
        // Ends recovery at once, so that a mistake in the very next statement is treated as a new
        // error.
        YYErrOk();
        // An empty block takes the place of the broken statement, so lists, loops and conditions
        // around it still receive a statement.
        return new MJScriptStatementBlock(nullptr);
    case BlockEmpty:
        return new MJScriptStatementBlock(nullptr);
    case BlockList:
        return new MJScriptStatementBlock(Take<MJScriptStatementList>(v, 2));
    case StatementsFirst:
        return new MJScriptStatementList(Take<Stmt>(v, 1));
    case StatementsAppend:
    {
        auto* list = Take<MJScriptStatementList>(v, 1);
        Stmt* next = Take<Stmt>(v, 2);
        if (list == nullptr)
            return new MJScriptStatementList(next);
        list->AddStatement(next);
        return list;
    }
    case Var:
        return new MJScriptVar(Take<MJScriptExpressionList>(v, 2));
    // "var x = 5" becomes the assignment of 5 to x; the initialiser has already been reduced to
    // its expression, without the "=". A plain "var x" uses Pass and stays a bare name in the
    // list.
    case Declaration:
    {
        Expr* name = Take<Expr>(v, 1);
        return new MJScriptOperator(Op::Assign, name, Take<Expr>(v, 2));
    }
    case EmptyStatement:
        return new MJScriptEmptyStatement;
    case If:
    {
        Expr* condition = Take<Expr>(v, 3);
        return new MJScriptIf(condition, Take<Stmt>(v, 5), nullptr);
    }
    case IfElse:
    {
        Expr* condition = Take<Expr>(v, 3);
        Stmt* statement = Take<Stmt>(v, 5);
        return new MJScriptIf(condition, statement, Take<Stmt>(v, 7));
    }
    case While:
    {
        Expr* condition = Take<Expr>(v, 3);
        return new MJScriptWhile(condition, Take<Stmt>(v, 5));
    }
    case For:
    {
        Expr* initial = Take<Expr>(v, r.m_a);
        Expr* condition = Take<Expr>(v, r.m_b);
        Expr* iterator = Take<Expr>(v, r.m_c);
        return new MJScriptFor(initial, condition, iterator, Take<Stmt>(v, r.m_d));
    }
    case ForVar:
    {
        // Declarations arrive as an expression list, not a single expression, so Take needs
        // another type here; with Expr the list would be taken for a wrong kind and freed.
        auto* declarations = Take<MJScriptExpressionList>(v, r.m_a);
        Expr* condition = Take<Expr>(v, r.m_b);
        Expr* iterator = Take<Expr>(v, r.m_c);
        return new MJScriptFor(declarations, condition, iterator, Take<Stmt>(v, r.m_d));
    }
    case ForIn:
    {
        Expr* variable = Take<Expr>(v, r.m_a);
        Expr* object = Take<Expr>(v, r.m_b);
        // Here m_d is a flag, not a position: 1 for "for (var x in o)", 0 for "for (x in o)".
        return new MJScriptForIn(variable, object, Take<Stmt>(v, r.m_c), r.m_d != 0);
    }
    case Continue:
        return new MJScriptContinue;
    case Break:
        return new MJScriptBreak;
    case ReturnNone:
        return new MJScriptReturn(nullptr);
    case ReturnValue:
        return new MJScriptReturn(Take<Expr>(v, 3));
    case With:
    {
        Expr* object = Take<Expr>(v, 3);
        return new MJScriptWith(object, Take<Stmt>(v, 5));
    }
    case FunctionDeclaration:
    case FunctionExpression:
    {
        // A function expression has 0 for the name's position, so its definition gets a null name.
        auto* name = Take<MJScriptIdentifier>(v, r.m_a);
        auto* parameters = Take<MJScriptIdentifierList>(v, r.m_b);
        return new MJScriptFunctionDefinition(name, parameters, Take<Stmt>(v, r.m_c));
    }
    case ParametersFirst:
        return new MJScriptIdentifierList(Take<Expr>(v, 1));
    case ParametersAppend:
    {
        auto* list = Take<MJScriptIdentifierList>(v, 1);
        Expr* next = Take<Expr>(v, 3);
        if (list == nullptr)
            return new MJScriptIdentifierList(next);
        list->AddIdentifier(next);
        return list;
    }
    case FunctionAssignment:
    {
        Expr* target = Take<Expr>(v, 1);
        auto* definition = Take<MJScriptFunctionDefinition>(v, 3);
        auto* statement = new MJScriptFunctionAssignment(target, definition);
        // The statement holds its own reference now.
        if (definition != nullptr)
            definition->Release();
        return statement;
    }
    // Source elements do not build a list on the stack: they are stored in the parser as soon as
    // they are complete, so those read before an aborted parse are kept. A null statement is not
    // added.
    case SourceStatement:
        if (Stmt* statement = Take<Stmt>(v, 1))
            AddToStatementList(statement);
        return nullptr;
    case SourceFunction:
        // No Release here, unlike in FunctionAssignment: the list keeps the definition's first
        // reference. As functions and statements go to separate lists, their order relative to
        // each other is not recorded.
        AddFunctionDefinition(Take<MJScriptFunctionDefinition>(v, 1));
        return nullptr;
    }
    (void)count;
    return nullptr;
}
