/*
 * Implements the nodes of a script's parse tree. A node takes over the children passed to its
 * constructor and deletes them in its destructor, except that function definitions are reference
 * counted and a statement block may only borrow its list. Several constructors also work out from
 * the children whether the node may wait, so children must be complete before their parent is
 * made. Accept passes the node to a visitor and goes no deeper, while Debug descends through the
 * children and writes an indented dump to one file shared by the threads.
 */
#include "script/MJScriptTree.h"

#include "platform/os/MJOSClock.h"
#include "platform/os/MJOSUserFolders.h"
#include "script/MJScriptVisitor.h"

#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <system_error>

// Each thread parses with its own parser: a node takes its position from the
// parser at work on the thread that makes it, never from another thread's.
thread_local MJScriptCodeSource* MJScriptTreeElement::ms_parser = nullptr;

namespace
{
// The dump file, open from the first dump line until CloseDebug; one for the
// process, so its lines are written under the lock.
std::FILE* g_debug_file = nullptr;
std::mutex g_debug_lock;

// Returns the open dump file, opening it if needed, or null when it cannot be opened. It takes no
// lock itself, so the caller must already hold g_debug_lock, as OutputDebug does.
std::FILE* DebugFile()
{
    if (g_debug_file != nullptr)
        return g_debug_file;
    std::string path = MJScriptTreeElement::GetDebugFileName();
    std::error_code error;
    // The error code form is used so that a failure here does not throw. The code is not looked
    // at, because a directory that could not be made shows up as a failed fopen just below.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    // Mode "w" empties an existing file, so the first line written after CloseDebug starts a new
    // dump and the earlier one is lost.
    g_debug_file = std::fopen(path.c_str(), "w");
    if (g_debug_file == nullptr)
        return nullptr; // the dump is lost; the next line tries again
    std::string when = MJOSClock::GetLocalTimeText();
    std::fprintf(g_debug_file, "NUR5 Script Parse Debug Output : Started:- %s\n\n", when.c_str());
    return g_debug_file;
}

} // namespace

MJScriptCodeSource::~MJScriptCodeSource() = default;

// The position is the one the parser has reached when the node is made, not one computed from the
// children. A node made while no parser is set for the thread keeps the position m_position was
// initialised with.
MJScriptTreeElement::MJScriptTreeElement()
{
    if (ms_parser != nullptr)
        ms_parser->GetCodePosition(m_position);
}

MJScriptTreeElement::~MJScriptTreeElement() = default;

// The pointer is only borrowed and holds for the calling thread alone. A parser has to be cleared
// on the same thread before it is destroyed, or the next node made there would call a dead object.
void MJScriptTreeElement::SetCodeSource(MJScriptCodeSource* parser)
{
    ms_parser = parser;
}

void MJScriptTreeElement::ClearCodeSource(MJScriptCodeSource* parser)
{
    // Clears only the parser's own registration. If parser A was set and then B on the same
    // thread, clearing A leaves B in place, and nodes made afterwards still get their positions
    // from B.
    if (ms_parser == parser)
        ms_parser = nullptr;
}

std::string MJScriptTreeElement::GetDebugFileName()
{
    return (std::filesystem::path(MJOSUserFolders::GetStateHome()) / "ondrel" / "ScriptDebug.txt")
        .string();
}

void MJScriptTreeElement::CloseDebug()
{
    std::lock_guard<std::mutex> lock(g_debug_lock);
    if (g_debug_file != nullptr)
        std::fclose(g_debug_file);
    // Without this reset the next dump line would write to a closed file; with it, DebugFile opens
    // the file again. Calling CloseDebug with no file open does nothing.
    g_debug_file = nullptr;
}

// Writes one indented piece of the dump. The lock is taken for this call only, so dumps made by
// two threads at once can mix line by line. It must not be held while calling here, because
// std::mutex cannot be locked twice by one thread; that is why the Debug methods recurse without
// holding it.
void MJScriptTreeElement::OutputDebug(int indent, const char* format, ...)
{
    std::lock_guard<std::mutex> lock(g_debug_lock);
    std::FILE* file = DebugFile();
    if (file == nullptr)
        return;
    // One ". " for each level: an indent of 2 puts ". . " before the text, and 0 or less puts
    // nothing.
    for (int i = 0; i < indent; ++i)
        std::fputs(". ", file);
    va_list args;
    va_start(args, format);
    std::vfprintf(file, format, args);
    va_end(args);
}

// Lets a parent dump a child that may be missing. When the child is null, absent is written in its
// place, and a null absent leaves no trace in the dump. The text goes through "%s" so that a
// percent sign in it is not read as a format.
void MJScriptTreeElement::DebugChild(MJScriptTreeElement* child, int indent, const char* absent)
{
    if (child != nullptr)
        child->Debug(indent);
    else if (absent != nullptr)
        OutputDebug(indent, "%s", absent);
}

// Destroys a node whose exact type the caller does not know. A function definition may still be
// held by a function assignment, so only a reference is given up here; deleting it outright would
// leave that holder with a dangling pointer. A null element is harmless, since the cast gives null
// and deleting null does nothing.
void MJScriptDestroyTreeElement(MJScriptTreeElement* element)
{
    if (auto* definition = dynamic_cast<MJScriptFunctionDefinition*>(element))
        definition->Release();
    else
        delete element;
}

// Constants

MJScriptConstant::MJScriptConstant() : m_value(MJScriptValue::Null) {}
MJScriptConstant::MJScriptConstant(bool value) : m_value(value) {}
MJScriptConstant::MJScriptConstant(long value) : m_value(value) {}
MJScriptConstant::MJScriptConstant(double value) : m_value(value) {}
MJScriptConstant::MJScriptConstant(const char* text) : m_value(text, -1) {}
MJScriptConstant::MJScriptConstant(const MJScriptValue& value) : m_value(value) {}

// As in the other node classes, Accept only picks the Visit method that fits the node's type, so
// the visitor needs no casts. Whether and in what order children are visited is left to the
// visitor.
void MJScriptConstant::Accept(MJScriptVisitor& visitor)
{
    visitor.VisitConstant(this);
}

void MJScriptConstant::Debug(int indent)
{
    MJString text = m_value.ForceGetString();
    // The cast is required: an MJString passed through the variable arguments would not arrive as
    // the char pointer that %s expects.
    OutputDebug(indent, "Constant - value = %s\n", static_cast<const char*>(text));
}

// m_text is built from m_name, so m_name must be declared before m_text in the class: members are
// initialised in the order of their declaration, not of this list.
MJScriptIdentifier::MJScriptIdentifier(const char* name) : m_name(name), m_text(m_name) {}

void MJScriptIdentifier::Accept(MJScriptVisitor& visitor)
{
    visitor.VisitIdentifier(this);
}

void MJScriptIdentifier::Debug(int indent)
{
    OutputDebug(indent, "Identifier - name=%s\n", GetName());
}

void MJScriptThis::Accept(MJScriptVisitor& visitor)
{
    visitor.VisitThis(this);
}

void MJScriptThis::Debug(int indent)
{
    OutputDebug(indent, "This\n");
}

// Operators

namespace
{
struct OperatorInfo
{
    const char* symbol;
    MJScriptOperator::ArgumentType form;
};

// Indexed by the operator's type number, so the order of the rows must match the order of
// MJScriptOperator::Type. The symbol alone does not identify a row: "+" is the unary prefix form
// at index 0 and the binary form at index 2, and "++" is postfix at 39 and prefix at 40.
const OperatorInfo ms_operators[43] = {
    {"+", MJScriptOperator::UnaryPrefix},    {"-", MJScriptOperator::UnaryPrefix},
    {"+", MJScriptOperator::Binary},         {"-", MJScriptOperator::Binary},
    {"*", MJScriptOperator::Binary},         {"/", MJScriptOperator::Binary},
    {"%", MJScriptOperator::Binary},         {"==", MJScriptOperator::Binary},
    {"!=", MJScriptOperator::Binary},        {"<", MJScriptOperator::Binary},
    {"<=", MJScriptOperator::Binary},        {">", MJScriptOperator::Binary},
    {">=", MJScriptOperator::Binary},        {"||", MJScriptOperator::Binary},
    {"&&", MJScriptOperator::Binary},        {"!", MJScriptOperator::UnaryPrefix},
    {"~", MJScriptOperator::UnaryPrefix},    {"&", MJScriptOperator::Binary},
    {"^", MJScriptOperator::Binary},         {"|", MJScriptOperator::Binary},
    {"<<", MJScriptOperator::Binary},        {">>", MJScriptOperator::Binary},
    {">>>", MJScriptOperator::Binary},       {"=", MJScriptOperator::Binary},
    {"+=", MJScriptOperator::Binary},        {"-=", MJScriptOperator::Binary},
    {"*=", MJScriptOperator::Binary},        {"/=", MJScriptOperator::Binary},
    {"&=", MJScriptOperator::Binary},        {"|=", MJScriptOperator::Binary},
    {"^=", MJScriptOperator::Binary},        {"%=", MJScriptOperator::Binary},
    {"<<=", MJScriptOperator::Binary},       {">>=", MJScriptOperator::Binary},
    {">>>=", MJScriptOperator::Binary},      {"delete", MJScriptOperator::UnaryPrefix},
    {"void", MJScriptOperator::UnaryPrefix}, {"typeof", MJScriptOperator::UnaryPrefix},
    {",", MJScriptOperator::Binary},         {"++", MJScriptOperator::UnaryPostfix},
    {"++", MJScriptOperator::UnaryPrefix},   {"--", MJScriptOperator::UnaryPostfix},
    {"--", MJScriptOperator::UnaryPrefix},
};
} // namespace

// Settles once how the operands have to be handled. A left side that is not repeatable must be
// kept if the right side may wait, or if the operator is a compound assignment, which both reads
// and writes its target. m_keepLeftOnWait narrows this to a left side that is a call or a new,
// under an arithmetic, comparison, bit or shift operator; "&&", "||", "," and assignments are left
// out. The range tests depend on the order of Type, so a value inserted within a range joins it.
// The later flags use the earlier ones, which must therefore be declared first.
MJScriptOperator::MJScriptOperator(Type type, MJScriptExpression* left, MJScriptExpression* right)
    : m_type(type), m_left(left), m_right(right), m_leftMayWait(left != nullptr && left->MayWait()),
      m_rightMayWait(right != nullptr && right->MayWait()),
      m_keepLeft(left != nullptr && !left->IsRepeatable() &&
                 (m_rightMayWait || (type >= PlusAssign && type <= RightShiftUnsignedAssign))),
      m_keepLeftOnWait(m_keepLeft &&
                       (dynamic_cast<MJScriptFunctionCall*>(left) != nullptr ||
                        dynamic_cast<MJScriptNew*>(left) != nullptr) &&
                       ((type >= Add && type <= GreaterThanEqual) ||
                        (type >= BitAnd && type <= ShiftRightUnsigned))),
      m_memberTarget(nullptr)
{
    // Marks the simple form "a.b = value", where a is a plain identifier and the value cannot
    // wait. "a[b] = value" and "a.b += value" leave m_memberTarget null. The pointer refers to the
    // same node as m_left, so the destructor must not delete it as well.
    auto* target = dynamic_cast<MJScriptMemberSelection*>(left);
    if (type == Assign && !m_rightMayWait && target != nullptr && !target->HasBrackets() &&
        MJScriptIdentifier::Cast(target->GetObject()) != nullptr)
        m_memberTarget = target;
}

MJScriptOperator::~MJScriptOperator()
{
    delete m_left;
    delete m_right;
}

// Looks up the symbol and form of a type number. A number outside the table gives "Undefined" and
// Binary instead of reading past the end. Pass a null symbol when only the form is wanted. The
// limit 42 is the last index of ms_operators and has to move with the table.
MJScriptOperator::ArgumentType MJScriptOperator::GetOperatorInfo(int type, MJString* symbol)
{
    if (type < 0 || type > 42)
    {
        if (symbol != nullptr)
            *symbol = "Undefined";
        return Binary;
    }
    if (symbol != nullptr)
        *symbol = ms_operators[type].symbol;
    return ms_operators[type].form;
}

void MJScriptOperator::Accept(MJScriptVisitor& visitor)
{
    visitor.VisitOperator(this);
}

void MJScriptOperator::Debug(int indent)
{
    MJString symbol;
    ArgumentType form = GetOperatorInfo(m_type, &symbol);
    const char* formName = form == UnaryPrefix    ? "Unary Prefix"
                           : form == UnaryPostfix ? "Unary Postfix"
                                                  : "Binary";
    OutputDebug(indent, "MJScriptOperator: Symbol: %s ArguementType: %s\n",
                static_cast<const char*>(symbol), formName);
    DebugChild(m_left, indent + 1, nullptr);
    // For the unary forms only the left operand is dumped, since that is where their single
    // operand is held.
    if (form == Binary)
        DebugChild(m_right, indent + 1, nullptr);
}

// Only one of the two values is used in a run, but which one is not known here, so a possible wait
// in either of them, or in the condition, marks the whole expression. Null parts count as not
// waiting.
MJScriptConditionalOperator::MJScriptConditionalOperator(MJScriptExpression* condition,
                                                         MJScriptExpression* trueValue,
                                                         MJScriptExpression* falseValue)
    : m_condition(condition), m_trueValue(trueValue), m_falseValue(falseValue),
      m_mayWait((condition != nullptr && condition->MayWait()) ||
                (trueValue != nullptr && trueValue->MayWait()) ||
                (falseValue != nullptr && falseValue->MayWait()))
{
}

MJScriptConditionalOperator::~MJScriptConditionalOperator()
{
    delete m_condition;
    delete m_trueValue;
    delete m_falseValue;
}

void MJScriptConditionalOperator::Accept(MJScriptVisitor& visitor)
{
    visitor.VisitConditionalOperator(this);
}

void MJScriptConditionalOperator::Debug(int indent)
{
    OutputDebug(indent, "ConditionalOperator - (condition, true value, false value)\n");
    DebugChild(m_condition, indent + 1, nullptr);
    DebugChild(m_trueValue, indent + 1, nullptr);
    DebugChild(m_falseValue, indent + 1, nullptr);
}

// The selection may wait if either part may: in "a[f()]" the member is an expression of its own,
// so looking at the object alone would not be enough.
MJScriptMemberSelection::MJScriptMemberSelection(MJScriptExpression* object,
                                                 MJScriptExpression* member, bool brackets)
    : m_object(object), m_member(member), m_brackets(brackets),
      m_mayWait((object != nullptr && object->MayWait()) ||
                (member != nullptr && member->MayWait()))
{
}

MJScriptMemberSelection::~MJScriptMemberSelection()
{
    delete m_object;
    delete m_member;
}

void MJScriptMemberSelection::Accept(MJScriptVisitor& visitor)
{
    visitor.VisitMemberSelection(this);
}

void MJScriptMemberSelection::Debug(int indent)
{
    OutputDebug(indent, "MemberSelection - (object, member) %s\n", m_brackets ? "Brackets" : "Dot");
    DebugChild(m_object, indent + 1, nullptr);
    DebugChild(m_member, indent + 1, nullptr);
}

// Lists

MJScriptExpressionList::MJScriptExpressionList(MJScriptExpression* first)
{
    AddExpression(first);
}

void MJScriptExpressionList::AddExpression(MJScriptExpression* expression)
{
    m_entries.Add(expression);
}

void MJScriptExpressionList::Accept(MJScriptVisitor& visitor)
{
    visitor.VisitExpressionList(this);
}

void MJScriptExpressionList::Debug(int indent)
{
    DebugEntries(indent, "MJScriptExpressionList - entries: ");
}

MJScriptIdentifierList::MJScriptIdentifierList(MJScriptExpression* first)
{
    AddIdentifier(first);
}

// Takes ownership of whatever it is given, but keeps only plain identifiers. Another kind of
// expression is deleted at once, and null adds nothing, so the list can be shorter than the number
// of calls. The caller must not use the pointer afterwards unless it knows that it was an
// identifier.
void MJScriptIdentifierList::AddIdentifier(MJScriptExpression* identifier)
{
    auto* name = dynamic_cast<MJScriptIdentifier*>(identifier);
    if (name == nullptr)
    {
        delete identifier;
        return;
    }
    m_entries.Add(name);
}

void MJScriptIdentifierList::Accept(MJScriptVisitor& visitor)
{
    visitor.VisitIdentifierList(this);
}

void MJScriptIdentifierList::Debug(int indent)
{
    DebugEntries(indent, "MJScriptIdentifierList, entries= ");
}

MJScriptStatementList::MJScriptStatementList(MJScriptStatement* first)
{
    AddStatement(first);
}

// A null statement is not filtered out here, which is why IsStraight tests the entries for null.
void MJScriptStatementList::AddStatement(MJScriptStatement* statement)
{
    m_entries.Add(statement);
}

// Starts a walk with GetNextStatement. The result is -1 for an empty list, so a loop that runs
// while the position is not negative is skipped altogether.
int MJScriptStatementList::GetStatementHeadPosition() const
{
    return m_entries.IsEmpty() ? -1 : 0;
}

// Returns the statement at position and moves position on, to -1 after the last one. With two
// statements the position goes 0, 1, -1 while entries 0 and 1 are returned. The end should be
// judged by the position and not by a null result, because an entry can be null itself. A position
// out of range gives null and -1.
MJScriptStatement* MJScriptStatementList::GetNextStatement(int& position)
{
    if (position < 0 || position >= m_entries.GetCount())
    {
        position = -1;
        return nullptr;
    }
    MJScriptStatement* statement = m_entries[position];
    ++position;
    if (position >= m_entries.GetCount())
        position = -1;
    return statement;
}

void MJScriptStatementList::Accept(MJScriptVisitor& visitor)
{
    visitor.VisitStatementList(this);
}

void MJScriptStatementList::Debug(int indent)
{
    DebugEntries(indent, "StatementList, entries= ");
}

// Calls

MJScriptFunctionCall::MJScriptFunctionCall(MJScriptExpression* function,
                                           MJScriptExpressionList* arguments)
    : m_function(function), m_calleeName(MJScriptIdentifier::Cast(function)), m_arguments(arguments)
{
}

// m_calleeName is not deleted: when set, it is the function expression itself seen as an
// identifier, and m_function already owns that node.
MJScriptFunctionCall::~MJScriptFunctionCall()
{
    delete m_function;
    delete m_arguments;
}

void MJScriptFunctionCall::Accept(MJScriptVisitor& visitor)
{
    visitor.VisitFunctionCall(this);
}

void MJScriptFunctionCall::Debug(int indent)
{
    OutputDebug(indent, "FunctionCall - (name, params)\n");
    DebugChild(m_function, indent + 1, nullptr);
    DebugChild(m_arguments, indent + 1, nullptr);
}

MJScriptNew::MJScriptNew(MJScriptExpression* constructor, MJScriptExpressionList* arguments)
    : m_constructor(constructor), m_arguments(arguments)
{
}

MJScriptNew::~MJScriptNew()
{
    delete m_constructor;
    delete m_arguments;
}

void MJScriptNew::Accept(MJScriptVisitor& visitor)
{
    visitor.VisitNew(this);
}

void MJScriptNew::Debug(int indent)
{
    OutputDebug(indent, "New - (object, arguments)\n");
    DebugChild(m_constructor, indent + 1, nullptr);
    DebugChild(m_arguments, indent + 1, nullptr);
}

// Statements

namespace
{
// Tells whether a block's statements can be run one after another with no wait among them. A
// missing list, a null entry or one statement that may wait gives false, while an empty list gives
// true. The block stores the answer when it is made, so statements added to the list later would
// not be taken into account.
bool IsStraight(MJScriptStatementList* list)
{
    if (list == nullptr)
        return false;
    for (int i = 0; i < list->GetNumberOfStatements(); ++i)
    {
        MJScriptStatement* statement = list->GetStatement(i);
        if (statement == nullptr || statement->MayWait())
            return false;
    }
    return true;
}
} // namespace

MJScriptStatementBlock::MJScriptStatementBlock(MJScriptStatementList* list)
    : m_list(list), m_ownsList(true), m_straight(IsStraight(list))
{
}

// Lets a block be made around a list that belongs to someone else. With ownsList false the list
// must outlive the block. The const is cast away only because both constructors store into the
// same member; with ownsList true the destructor deletes the list even though it was passed as
// const.
MJScriptStatementBlock::MJScriptStatementBlock(const MJScriptStatementList* list, bool ownsList)
    : m_list(const_cast<MJScriptStatementList*>(list)), m_ownsList(ownsList),
      m_straight(IsStraight(m_list))
{
}

MJScriptStatementBlock::~MJScriptStatementBlock()
{
    if (m_ownsList)
        delete m_list;
}

void MJScriptStatementBlock::Accept(MJScriptVisitor& visitor)
{
    visitor.VisitStatementBlock(this);
}

void MJScriptStatementBlock::Debug(int indent)
{
    OutputDebug(indent, "StatementBlock (statement list)\n");
    DebugChild(m_list, indent + 1, "NULL\n");
}

// The body has to be a statement block. Any other statement is deleted here, because m_code cannot
// hold it and nothing else would free it, and the definition is then left with a null m_code. The
// caller gives up the pointer in both cases.
MJScriptFunctionDefinition::MJScriptFunctionDefinition(MJScriptIdentifier* identifier,
                                                       MJScriptIdentifierList* parameters,
                                                       MJScriptStatement* code)
    : m_identifier(identifier), m_parameters(parameters),
      m_code(dynamic_cast<MJScriptStatementBlock*>(code))
{
    if (m_code == nullptr)
        delete code;
}

MJScriptFunctionDefinition::~MJScriptFunctionDefinition()
{
    delete m_identifier;
    delete m_parameters;
    delete m_code;
}

// A definition without an identifier gives "" and not null, so the result can be used as a string
// without a test.
const char* MJScriptFunctionDefinition::GetName() const
{
    return m_identifier != nullptr ? m_identifier->GetName() : "";
}

void MJScriptFunctionDefinition::Accept(MJScriptVisitor& visitor)
{
    visitor.VisitFunctionDefinition(this);
}

void MJScriptFunctionDefinition::Debug(int indent)
{
    OutputDebug(indent, "FunctionDefinition - (name, params, code)\n");
    DebugChild(m_identifier, indent + 1, nullptr);
    DebugChild(m_parameters, indent + 1, "NULL\n");
    DebugChild(m_code, indent + 1, nullptr);
}

// The definition can have other holders, so the assignment takes a reference of its own, and the
// destructor gives back exactly that one. The left side is owned outright and deleted. A null
// definition is accepted and skipped in both places.
MJScriptFunctionAssignment::MJScriptFunctionAssignment(MJScriptExpression* leftHandSide,
                                                       MJScriptFunctionDefinition* definition)
    : m_leftHandSide(leftHandSide), m_definition(definition)
{
    if (m_definition != nullptr)
        m_definition->AddRef();
}

MJScriptFunctionAssignment::~MJScriptFunctionAssignment()
{
    delete m_leftHandSide;
    if (m_definition != nullptr)
        m_definition->Release();
}

void MJScriptFunctionAssignment::Accept(MJScriptVisitor& visitor)
{
    visitor.VisitFunctionAssignment(this);
}

void MJScriptFunctionAssignment::Debug(int indent)
{
    OutputDebug(indent, "Function Assignment\n");
    DebugChild(m_leftHandSide, indent + 1, "left_hand_side = NULL; \n");
    DebugChild(m_definition, indent + 1, "function_definition = NULL; \n");
}

MJScriptVar::MJScriptVar(MJScriptExpressionList* declarations) : m_declarations(declarations) {}

MJScriptVar::~MJScriptVar()
{
    delete m_declarations;
}

void MJScriptVar::Accept(MJScriptVisitor& visitor)
{
    visitor.VisitVar(this);
}

void MJScriptVar::Debug(int indent)
{
    OutputDebug(indent, "Var\n");
    DebugChild(m_declarations, indent + 1, nullptr);
}

// The branch taken is not known when the node is made, so a wait possible in the condition or in
// either branch marks the whole statement. A missing else branch is null and adds nothing.
MJScriptIf::MJScriptIf(MJScriptExpression* condition, MJScriptStatement* statement,
                       MJScriptStatement* elseStatement)
    : m_condition(condition), m_statement(statement), m_elseStatement(elseStatement),
      m_mayWait((condition != nullptr && condition->MayWait()) ||
                (statement != nullptr && statement->MayWait()) ||
                (elseStatement != nullptr && elseStatement->MayWait()))
{
}

MJScriptIf::~MJScriptIf()
{
    delete m_condition;
    delete m_statement;
    delete m_elseStatement;
}

void MJScriptIf::Accept(MJScriptVisitor& visitor)
{
    visitor.VisitIf(this);
}

void MJScriptIf::Debug(int indent)
{
    OutputDebug(indent, "If - (condition, statement, else_statement)\n");
    DebugChild(m_condition, indent + 1, "condition = NULL; \n");
    DebugChild(m_statement, indent + 1, "statement = NULL; \n");
    DebugChild(m_elseStatement, indent + 1, "else_statement = NULL; \n");
}

MJScriptWhile::MJScriptWhile(MJScriptExpression* condition, MJScriptStatement* statement)
    : m_condition(condition), m_statement(statement)
{
}

MJScriptWhile::~MJScriptWhile()
{
    delete m_condition;
    delete m_statement;
}

void MJScriptWhile::Accept(MJScriptVisitor& visitor)
{
    visitor.VisitWhile(this);
}

void MJScriptWhile::Debug(int indent)
{
    OutputDebug(indent, "MJScriptWhile....  ( condition , statement)\n");
    DebugChild(m_condition, indent + 1, "condition = NULL; \n");
    DebugChild(m_statement, indent + 1, "statement = NULL; \n");
}

MJScriptFor::MJScriptFor(MJScriptExpression* initial, MJScriptExpression* condition,
                         MJScriptExpression* iterator, MJScriptStatement* statement)
    : m_initial(initial), m_iterator(iterator), m_condition(condition), m_statement(statement)
{
}

// The form for a loop that begins with declarations, where the other constructor takes an initial
// expression. Each constructor sets only one of m_initial and m_declarations and leaves the other
// to its initialiser in the class. That must be null, since the destructor deletes both.
MJScriptFor::MJScriptFor(MJScriptExpressionList* declarations, MJScriptExpression* condition,
                         MJScriptExpression* iterator, MJScriptStatement* statement)
    : m_declarations(declarations), m_iterator(iterator), m_condition(condition),
      m_statement(statement)
{
}

MJScriptFor::~MJScriptFor()
{
    delete m_initial;
    delete m_declarations;
    delete m_iterator;
    delete m_condition;
    delete m_statement;
}

void MJScriptFor::Accept(MJScriptVisitor& visitor)
{
    visitor.VisitFor(this);
}

void MJScriptFor::Debug(int indent)
{
    OutputDebug(indent, "MJScriptFor....  ( init, condition , iterator, statement)\n");
    DebugChild(m_initial, indent + 1, "init = NULL; \n");
    DebugChild(m_condition, indent + 1, "condition = NULL; \n");
    DebugChild(m_iterator, indent + 1, "iterator = NULL; \n");
    DebugChild(m_statement, indent + 1, "statement = NULL; \n");
}

MJScriptForIn::MJScriptForIn(MJScriptExpression* variable, MJScriptExpression* object,
                             MJScriptStatement* statement, bool declared)
    : m_variable(variable), m_object(object), m_statement(statement), m_declared(declared)
{
}

MJScriptForIn::~MJScriptForIn()
{
    delete m_variable;
    delete m_object;
    delete m_statement;
}

void MJScriptForIn::Accept(MJScriptVisitor& visitor)
{
    visitor.VisitForIn(this);
}

void MJScriptForIn::Debug(int indent)
{
    OutputDebug(indent, "ForIn - (variable, expression, statement)\n");
    DebugChild(m_variable, indent + 1, nullptr);
    DebugChild(m_object, indent + 1, nullptr);
    DebugChild(m_statement, indent + 1, nullptr);
}

MJScriptWith::MJScriptWith(MJScriptExpression* object, MJScriptStatement* statement)
    : m_object(object), m_statement(statement)
{
}

MJScriptWith::~MJScriptWith()
{
    delete m_object;
    delete m_statement;
}

void MJScriptWith::Accept(MJScriptVisitor& visitor)
{
    visitor.VisitWith(this);
}

void MJScriptWith::Debug(int indent)
{
    OutputDebug(indent, "MJScriptWith - (object, statement)\n");
    DebugChild(m_object, indent + 1, nullptr);
    DebugChild(m_statement, indent + 1, nullptr);
}

MJScriptReturn::MJScriptReturn(MJScriptExpression* value) : m_value(value) {}

MJScriptReturn::~MJScriptReturn()
{
    delete m_value;
}

void MJScriptReturn::Accept(MJScriptVisitor& visitor)
{
    visitor.VisitReturn(this);
}

// A null value stands for a return without an expression and is dumped as "No value".
void MJScriptReturn::Debug(int indent)
{
    OutputDebug(indent, "Return - (value)\n");
    DebugChild(m_value, indent + 1, "No value\n");
}

// Break, continue and the empty statement have no children, so they need no destructor here and
// their dump is a single line.
void MJScriptBreak::Accept(MJScriptVisitor& visitor)
{
    visitor.VisitBreak(this);
}

void MJScriptBreak::Debug(int indent)
{
    OutputDebug(indent, "Break\n");
}

void MJScriptContinue::Accept(MJScriptVisitor& visitor)
{
    visitor.VisitContinue(this);
}

void MJScriptContinue::Debug(int indent)
{
    OutputDebug(indent, "Continue\n");
}

void MJScriptEmptyStatement::Accept(MJScriptVisitor& visitor)
{
    visitor.VisitEmptyStatement(this);
}

void MJScriptEmptyStatement::Debug(int indent)
{
    OutputDebug(indent, "Empty Statement\n");
}
