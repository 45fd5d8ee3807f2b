/*
 * Turns script source into the action records of a movie. The MJSWFScript constructor preprocesses
 * and parses the source. The Compiler then walks the tree and fills a block of operations whose
 * branches point at numbered labels, not at byte positions. AssembleBlock makes records from the
 * operations, measures them and works out the branch offsets, recursing into the blocks of with
 * statements and functions. The constructor assembles once as a trial, and TransferActionRecords
 * assembles the kept block again for the caller's list. Errors from the two stages collect in an
 * ErrorList, and a script with errors keeps no code.
 */
#include "flash/MJSWFScript.h"

#include "flash/MJFAction.h"
#include "flash/MJSWFBitWriter.h"
#include "flash/MJSWFFile.h"

#include "script/MJScriptCodeNameTable.h"
#include "script/MJScriptOptions.h"
#include "script/MJScriptParser.h"
#include "script/MJScriptPreprocessor.h"
#include "script/MJScriptStrings.h"
#include "script/MJScriptVisitor.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace MJFlash
{

namespace
{
using Code = MJFSimpleAction::Code;

// One value of a push, before it becomes a record.
struct PushValue
{
    // The type decides which of the other two fields counts. The members are filled by position,
    // as in PushValue{PushValue::Register, 1.0, {}}, so their order must stay type, number, text.
    enum Type
    {
        String,
        Number,
        Null,
        Undefined,
        Register,
        Boolean,
    };
    Type type;
    // The value of a Number, 1.0 or 0.0 for a Boolean, or the register's index for a Register; not
    // used for the other types.
    double number = 0.0;
    // Set for a String only.
    std::string text;
};

// Simple stands for the actions that consist of a code alone. The others need fields of Op and a
// record class of their own. A new kind must get a case in MakeLeafRecord, or in MakeRecord if it
// holds a block. Without one the record would be null, and PlaceRecords dereferences the record to
// measure it.
enum class OpKind
{
    Simple,
    Push,
    Jump,
    If,
    StoreRegister,
    GetURL,
    GetURL2,
    GotoFrame2,
    With,
    DefineFunction,
};
} // namespace

// A list of operations with symbolic branch targets; With and DefineFunction
// carry a nested list of their own.
struct MJSWFScriptBlock
{
    // One operation before it becomes a record. It has the fields for every kind, and those that
    // its kind does not use keep their defaults. The owned block makes it movable but not
    // copyable, so operations are handed on with std::move.
    struct Op
    {
        OpKind kind = OpKind::Simple;
        // The action code of a Simple operation; the other kinds get theirs from their record
        // class.
        uint8_t code = 0;
        int line = 0;
        int source = 0; // the code the line is in: an index of code_names
        std::vector<PushValue> values;
        // An index into the labels of the block that holds this operation. A branch cannot name a
        // label of an outer or inner block, since offsets are worked out one block at a time.
        int label = -1; // Jump, If
        int number = 0; // StoreRegister's register; GotoFrame2's play flag
        // The name of a DefineFunction, empty for a function that is assigned as a value, or the
        // address of a GetURL.
        std::string text;
        // The target of a GetURL, empty when the script gave none.
        std::string text2;
        std::vector<std::string> parameters;
        // The body of a With or DefineFunction, null for the other kinds. As it lives on the heap,
        // its address stays the same when the list of operations around it grows, and the Compiler
        // relies on this while it fills the body.
        std::unique_ptr<MJSWFScriptBlock> block;
    };

    // Labels refer to operations by index, so operations are only appended. Inserting or removing
    // one below a bound label would make its branches land elsewhere.
    std::vector<Op> ops;
    // Each label's operation index (ops.size() for the end).
    std::vector<size_t> labels;
    // A label is bound here: a push may not be merged into the one before.
    size_t no_merge_at = static_cast<size_t>(-1);
    // The outermost block's: the names of the included files that lines come
    // from, after "" for the script itself.
    std::vector<std::string> code_names{""};
};

namespace
{
using Block = MJSWFScriptBlock;
using Op = MJSWFScriptBlock::Op;

// A merged push grows to at most this many bytes; one value alone may be longer.
constexpr size_t kPushMergeLimit = 60000;

// The errors of one compilation or assembly, in the order they were found. The caller sets names
// to the code_names of the outermost block, which must live until WriteErrors has run.
struct ErrorList
{
    struct Entry
    {
        // An index into names; 0 is the script itself.
        int source;
        int line;
        std::string message;
    };
    // The names of the codes that sources number (see code_names).
    const std::vector<std::string>* names = nullptr;
    std::vector<Entry> lines;

    // Keeps one entry for the same message at the same place, so two stray breaks on one line of a
    // script are reported once.
    void Add(int source, int line, const std::string& message)
    {
        for (const Entry& existing : lines)
            if (existing.source == source && existing.line == line && existing.message == message)
                return;
        lines.push_back(Entry{source, line, message});
    }
    void Add(const Op& op, const std::string& message) { Add(op.source, op.line, message); }
};

// Estimates a value's bytes in a push record: one byte for its type, then the text with its
// closing zero, an 8-byte double, one byte for a register or Boolean, and nothing for null or
// undefined. "abc" counts as 5. The figure only decides whether Append merges two pushes; the
// sizes that branch offsets rest on come from RecordSize.
size_t PushValueSize(const PushValue& value)
{
    switch (value.type)
    {
    case PushValue::String:
        return value.text.size() + 2;
    case PushValue::Number:
        return 9;
    case PushValue::Register:
    case PushValue::Boolean:
        return 2;
    default:
        return 1;
    }
}

// ---------------------------------------------------------------------------
// Code generation: a visitor that leaves exactly one value on the stack for an
// expression whose value is wanted, and none otherwise.

class Compiler : public MJScriptVisitor
{
public:
    // The error list is held by reference and must outlive the compiler. The code name is what
    // Source compares with to tell the script's own lines from those of included files.
    Compiler(int version, const char* codeName, ErrorList& errors)
        : m_version(version), m_codeName(codeName != nullptr ? codeName : ""), m_errors(errors)
    {
    }

    // The entry point. It sets the block that the visit methods append to, which is null until
    // then, so nothing may be visited before it. Names of included files are added to the
    // code_names of this outermost block, also while a nested block is being filled.
    void CompileProgram(MJScriptParser& parser, Block& out)
    {
        m_block = &out;
        m_names = &out.code_names;
        // Declarations are hoisted: each is defined before any statement runs.
        for (MJScriptFunctionDefinition* definition : parser.GetFunctionList())
            EmitFunction(definition, definition->GetName());
        if (MJScriptStatementList* tree = parser.GetTree())
            CompileStatementList(tree);
    }

    // --- statements ---

    void VisitStatementList(MJScriptStatementList* node) override { CompileStatementList(node); }

    void VisitStatementBlock(MJScriptStatementBlock* node) override
    {
        if (node->GetStatementList() != nullptr)
            CompileStatementList(node->GetStatementList());
    }

    void VisitEmptyStatement(MJScriptEmptyStatement*) override {}

    void VisitVar(MJScriptVar* node) override { CompileDeclarations(node->GetDeclarations()); }

    // The branch skips the statement when the condition is false. "if (a) stop(); else play();"
    // gives the operations push, GetVariable, Not, If, Stop, Jump, Play. The label otherwise is
    // bound at index 6, the Play, and end at index 7, just behind the last operation.
    void VisitIf(MJScriptIf* node) override
    {
        const int otherwise = NewLabel();
        CompileCondition(node->GetCondition(), otherwise);
        CompileStatement(node->GetStatement());
        if (node->GetElseStatement() != nullptr)
        {
            const int end = NewLabel();
            Jump(end, node);
            Bind(otherwise);
            CompileStatement(node->GetElseStatement());
            Bind(end);
        }
        else
            Bind(otherwise);
    }

    // The condition is compiled once, at the top. A continue goes there too, so that the condition
    // is tested again before the next pass.
    void VisitWhile(MJScriptWhile* node) override
    {
        const int top = NewLabel();
        const int end = NewLabel();
        Bind(top);
        CompileCondition(node->GetCondition(), end);
        CompileLoopBody(node->GetStatement(), end, top);
        Jump(top, node);
        Bind(end);
    }

    // A continue goes to next, not to top, so that the iterator still runs; otherwise "for (i = 0;
    // i < 3; i++)" with a continue in its body would never count up. A missing condition emits no
    // test, and such a loop ends only by a break or a return.
    void VisitFor(MJScriptFor* node) override
    {
        if (node->GetInitialDeclarations() != nullptr)
            CompileDeclarations(node->GetInitialDeclarations());
        else if (node->GetInitialExpression() != nullptr)
            Compile(node->GetInitialExpression(), false);
        const int top = NewLabel();
        const int next = NewLabel();
        const int end = NewLabel();
        Bind(top);
        if (node->GetCondition() != nullptr)
            CompileCondition(node->GetCondition(), end);
        CompileLoopBody(node->GetStatement(), end, next);
        Bind(next);
        if (node->GetIterator() != nullptr)
            Compile(node->GetIterator(), false);
        Jump(top, node);
        Bind(end);
    }

    // For an object with the members a and b the stack may hold null, "b", "a", the last on top.
    // Each pass tests the top for null, stores it in the variable and runs the body. When null is
    // reached, control goes to drain, which takes the null off and falls through. After a break in
    // the first pass "b" is still there: drain takes it, finds it is not null and goes round once
    // more for the null. Either way the stack is left as it was before the loop.
    void VisitForIn(MJScriptForIn* node) override
    {
        MJScriptExpression* variable = node->GetVariable();
        if (node->IsDeclared())
        {
            // "var x = value in o" defines x before the loop starts.
            if (auto* assign = dynamic_cast<MJScriptOperator*>(variable))
            {
                CompileDeclaration(assign);
                // From here on the loop assigns to x alone; the initial value has been dealt with.
                variable = assign->GetLeftOperand();
            }
        }
        // The names go on the stack above a null that ends them.
        if (m_version >= 6)
        {
            Compile(node->GetObject(), true);
            Simple(Code::kEnumerate2, node);
        }
        else if (!PushEnumeratedPath(node))
            return;
        const int next = NewLabel();
        const int drain = NewLabel();
        Bind(next);
        // The comparison uses up both its operands, so it is given a copy and the name stays for
        // the store below.
        Simple(Code::kPushDuplicate, node);
        PushNull(node);
        Simple(Code::kEquals2, node);
        If(drain, node);
        StoreFromStack(variable, node->IsDeclared(), node);
        // Counted for the body only, because that is where a return would leave this loop's
        // remaining names on the stack. The current name has already been taken off by the store.
        ++m_forInDepth;
        CompileLoopBody(node->GetStatement(), drain, next);
        --m_forInDepth;
        Jump(next, node);
        // Taking the names off up to and with the null; the loop's end and a
        // break both come here.
        Bind(drain);
        PushNull(node);
        Simple(Code::kEquals2, node);
        Simple(Code::kNot, node);
        If(drain, node);
    }

    // The body goes into a block of its own, which becomes part of the With record. The current
    // block is switched for that time, so labels made inside belong to the inner block. The raised
    // depth lets FindLoop refuse a break whose label would be in the outer one. The for-in depth
    // is left alone, since the body works on the same stack and a return inside it must still
    // clear the names.
    void VisitWith(MJScriptWith* node) override
    {
        Compile(node->GetObject(), true);
        Block* inner = AppendBlock(OpKind::With, node);
        Block* outer = m_block;
        m_block = inner;
        ++m_withDepth;
        CompileStatement(node->GetStatement());
        --m_withDepth;
        m_block = outer;
    }

    // Leaves the returned value on top of the stack, undefined when the statement has none, and
    // then returns. Within for-in loops the value lies above names that are not used up yet, and
    // these are removed first.
    void VisitReturn(MJScriptReturn* node) override
    {
        if (!m_inFunction)
        {
            Error(node, "'return' is only allowed inside a function.");
            return;
        }
        if (node->GetValue() != nullptr)
            Compile(node->GetValue(), true);
        else
            PushUndefined(node);
        if (m_forInDepth > 0)
        {
            // The names of every for-in loop being left are taken off first.
            StoreRegister(0, node);
            // Storing into a register copies the top of the stack without removing it, so the
            // value has to be popped before the names under it can be reached.
            Simple(Code::kPop, node);
            for (int i = 0; i < m_forInDepth; ++i)
            {
                const int drain = NewLabel();
                Bind(drain);
                PushNull(node);
                Simple(Code::kEquals2, node);
                Simple(Code::kNot, node);
                If(drain, node);
            }
            // The drain loops run no script code, so register 0 still holds the value.
            PushRegister(0, node);
        }
        Simple(Code::kReturn, node);
    }

    void VisitBreak(MJScriptBreak* node) override
    {
        if (const Loop* loop = FindLoop(node, "break"))
            Jump(loop->break_label, node);
    }

    // The label is the loop's own choice: the top of a while, the iterator of a for, the next name
    // of a for-in.
    void VisitContinue(MJScriptContinue* node) override
    {
        if (const Loop* loop = FindLoop(node, "continue"))
            Jump(loop->continue_label, node);
    }

    // Compiles a function that is assigned to a variable or member. StoreValue defines it without
    // a name at the point where the value is needed, so the assignment and not the definition
    // gives it its place.
    void VisitFunctionAssignment(MJScriptFunctionAssignment* node) override
    {
        MJScriptFunctionDefinition* definition = node->GetFunctionDefinition();
        if (definition == nullptr)
        {
            Error(node, "The function could not be read.");
            return;
        }
        StoreValue(node->GetLeftHandSide(), StoredValue{nullptr, definition}, false, node);
    }

    void VisitFunctionDefinition(MJScriptFunctionDefinition* node) override
    {
        EmitFunction(node, node->GetName());
    }

    // --- expressions ---

    void VisitConstant(MJScriptConstant* node) override
    {
        // A constant has no effect of its own, so nothing is emitted when its value is not wanted,
        // rather than a push and a pop.
        if (!m_want)
            return;
        const MJScriptValue& value = node->GetValue();
        switch (value.GetType())
        {
        case MJScriptValue::Null:
            PushNull(node);
            break;
        case MJScriptValue::Boolean:
            PushBoolean(value.GetBool(), node);
            break;
        case MJScriptValue::Number:
            PushNumber(value.GetNumber(), node);
            break;
        case MJScriptValue::String:
            PushString(value.GetString() != nullptr ? value.GetString() : "", node);
            break;
        default:
            PushUndefined(node);
            break;
        }
    }

    // The name undefined is compiled as the value itself, not as a variable lookup. Any other
    // variable is read even when its value is not wanted, and then popped.
    void VisitIdentifier(MJScriptIdentifier* node) override
    {
        if (std::strcmp(node->GetName(), "undefined") == 0)
        {
            if (m_want)
                PushUndefined(node);
            return;
        }
        PushString(node->GetName(), node);
        Simple(Code::kGetVariable, node);
        PopUnlessWanted(node);
    }

    void VisitThis(MJScriptThis* node) override
    {
        if (!m_want)
            return;
        PushString("this", node);
        Simple(Code::kGetVariable, node);
    }

    // GetMember takes the key from the top of the stack and the object from below it, hence the
    // order of the two.
    void VisitMemberSelection(MJScriptMemberSelection* node) override
    {
        const bool want = m_want;
        Compile(node->GetObject(), true);
        CompileMemberName(node);
        Simple(Code::kGetMember, node);
        m_want = want;
        PopUnlessWanted(node);
    }

    // Both values are compiled with the same want. The two paths therefore meet at end with the
    // same stack depth: one value more than before, or none.
    void VisitConditionalOperator(MJScriptConditionalOperator* node) override
    {
        const bool want = m_want;
        const int otherwise = NewLabel();
        const int end = NewLabel();
        CompileCondition(node->GetCondition(), otherwise);
        Compile(node->GetTrueValue(), want);
        Jump(end, node);
        Bind(otherwise);
        Compile(node->GetFalseValue(), want);
        Bind(end);
        m_want = want;
    }

    // The actions take the function's name from the top, then the object for a method, then the
    // argument count and the arguments. "f(1, 2)" therefore pushes 2, 1, the count 2 and "f",
    // which Append merges into one push. Names with an action of their own are tried first, and
    // only when called plainly: "stop()" becomes a Stop action, while "clip.stop()" remains a
    // method call.
    void VisitFunctionCall(MJScriptFunctionCall* node) override
    {
        const bool want = m_want;
        MJScriptExpression* function = node->GetFunction();
        MJScriptExpressionList* arguments = node->GetArguments();
        if (auto* identifier = dynamic_cast<MJScriptIdentifier*>(function))
            if (CompileMovieClipFunction(identifier->GetName(), arguments, node, want))
            {
                m_want = want;
                return;
            }
        CompileArguments(arguments, node);
        if (auto* identifier = dynamic_cast<MJScriptIdentifier*>(function))
        {
            PushString(identifier->GetName(), node);
            Simple(Code::kCallFunction, node);
        }
        else if (auto* member = dynamic_cast<MJScriptMemberSelection*>(function))
        {
            Compile(member->GetObject(), true);
            CompileMemberName(member);
            Simple(Code::kCallMethod, node);
        }
        else
        {
            // A method call without a name calls the object itself.
            Compile(function, true);
            PushUndefined(node);
            Simple(Code::kCallMethod, node);
        }
        m_want = want;
        PopUnlessWanted(node);
    }

    // Lays the stack out as VisitFunctionCall does, with the object-creating actions in place of
    // the calls. A constructor that is neither a variable nor a member is computed as a value and
    // gets undefined for the method name.
    void VisitNew(MJScriptNew* node) override
    {
        const bool want = m_want;
        MJScriptExpression* constructor = node->GetConstructor();
        CompileArguments(node->GetArguments(), node);
        if (auto* identifier = dynamic_cast<MJScriptIdentifier*>(constructor))
        {
            PushString(identifier->GetName(), node);
            Simple(Code::kNewObject, node);
        }
        else if (auto* member = dynamic_cast<MJScriptMemberSelection*>(constructor))
        {
            Compile(member->GetObject(), true);
            CompileMemberName(member);
            Simple(Code::kNewMethod, node);
        }
        else
        {
            Compile(constructor, true);
            PushUndefined(node);
            Simple(Code::kNewMethod, node);
        }
        m_want = want;
        PopUnlessWanted(node);
    }

    void VisitOperator(MJScriptOperator* node) override
    {
        const bool want = m_want;
        CompileOperator(node, want);
        m_want = want;
    }

private:
    // A loop that encloses the code being compiled. The labels belong to the block that was
    // current when the loop was entered; with_depth records how many with statements were open
    // then, so that a jump from a deeper one can be told apart.
    struct Loop
    {
        int break_label;
        int continue_label;
        int with_depth;
    };

    // --- output ---

    int Line(MJScriptTreeElement* node) const
    {
        return node != nullptr ? node->GetCodePosition().m_line : 0;
    }

    // The number of the code the node was written in: 0 for the script, or
    // an included file's.
    [[gnu::noinline]] int Source(MJScriptTreeElement* node)
    {
        // Before CompileProgram has set the name list, everything counts as the script itself.
        if (node == nullptr || m_names == nullptr)
            return 0;
        const char* name = node->GetCodePosition().m_name;
        if (std::strcmp(name, m_codeName.c_str()) == 0)
            return 0;
        // Starts at 1 because entry 0 is the empty name that stands for the script. A file seen
        // for the first time is added at the end, so numbers given out earlier stay valid.
        for (size_t i = 1; i < m_names->size(); ++i)
            if ((*m_names)[i] == name)
                return static_cast<int>(i);
        m_names->emplace_back(name);
        return static_cast<int>(m_names->size()) - 1;
    }

    // Records where an operation comes from, so that an error found during assembly, when the tree
    // is no longer at hand, can still name its line and file.
    [[gnu::noinline]] void Place(Op& op, MJScriptTreeElement* node)
    {
        op.line = Line(node);
        op.source = Source(node);
    }

    [[gnu::noinline]] void Error(MJScriptTreeElement* node, const std::string& message)
    {
        m_errors.Add(Source(node), Line(node), message);
    }
    // Takes a literal without making a std::string in the caller's frame; the visit methods
    // recurse with the nesting of the script, so their frames should stay small.
    [[gnu::noinline]] void Error(MJScriptTreeElement* node, const char* message)
    {
        m_errors.Add(Source(node), Line(node), message);
    }

    // Adds an operation to the current block, merging a push into a push just before it while the
    // estimated size stays within the limit. The four pushes of "f(1, 2)" count 9 + 9 + 9 + 3 = 30
    // bytes and become one record. The merged operation keeps the line of its first push.
    [[gnu::noinline]] void Append(Op op)
    {
        // A push is not merged across a bound label. In "x ? 1 : 2" followed by another push, the
        // end label lies between them; if the later value joined the push of 2, the path that
        // pushed 1 would jump past it and be one value short.
        if (op.kind == OpKind::Push && !m_block->ops.empty() &&
            m_block->ops.back().kind == OpKind::Push && m_block->no_merge_at != m_block->ops.size())
        {
            Op& last = m_block->ops.back();
            size_t size = 0;
            for (const PushValue& value : last.values)
                size += PushValueSize(value);
            for (const PushValue& value : op.values)
                size += PushValueSize(value);
            if (size <= kPushMergeLimit)
            {
                for (PushValue& value : op.values)
                    last.values.push_back(std::move(value));
                // The operation was absorbed, so the count of operations is unchanged and no index
                // shifts.
                return;
            }
        }
        m_block->ops.push_back(std::move(op));
    }

    // Kept out of line like the other helpers here: an Op holds several strings and vectors, and
    // inlined copies would enlarge the frames of the recursive visit methods.
    [[gnu::noinline]] void Simple(uint8_t code, MJScriptTreeElement* node)
    {
        Op op;
        op.kind = OpKind::Simple;
        op.code = code;
        Place(op, node);
        Append(std::move(op));
    }

    [[gnu::noinline]] void Push(PushValue value, MJScriptTreeElement* node)
    {
        Op op;
        op.kind = OpKind::Push;
        Place(op, node);
        op.values.push_back(std::move(value));
        Append(std::move(op));
    }

    [[gnu::noinline]] void PushString(const std::string& text, MJScriptTreeElement* node)
    {
        Push(PushValue{PushValue::String, 0.0, text}, node);
    }
    // Callers pass names as they are, so that no text is made in their frames.
    [[gnu::noinline]] void PushString(const char* text, MJScriptTreeElement* node)
    {
        Push(PushValue{PushValue::String, 0.0, text != nullptr ? text : ""}, node);
    }
    [[gnu::noinline]] void PushNumber(double number, MJScriptTreeElement* node)
    {
        Push(PushValue{PushValue::Number, number, {}}, node);
    }
    [[gnu::noinline]] void PushNull(MJScriptTreeElement* node)
    {
        Push(PushValue{PushValue::Null, 0.0, {}}, node);
    }
    [[gnu::noinline]] void PushUndefined(MJScriptTreeElement* node)
    {
        Push(PushValue{PushValue::Undefined, 0.0, {}}, node);
    }
    [[gnu::noinline]] void PushBoolean(bool value, MJScriptTreeElement* node)
    {
        Push(PushValue{PushValue::Boolean, value ? 1.0 : 0.0, {}}, node);
    }
    // Pushes what the register holds when the movie runs. The compiler uses register 0 to carry a
    // result past an action that takes it off the stack, and registers 1 and 2 for the object and
    // key of an update.
    [[gnu::noinline]] void PushRegister(int reg, MJScriptTreeElement* node)
    {
        Push(PushValue{PushValue::Register, static_cast<double>(reg), {}}, node);
    }

    // The stored value also stays on the stack, which callers count on.
    [[gnu::noinline]] void StoreRegister(int reg, MJScriptTreeElement* node)
    {
        Op op;
        op.kind = OpKind::StoreRegister;
        op.number = reg;
        Place(op, node);
        Append(std::move(op));
    }

    // A label may be the target of branches before its place is known, which is how forward jumps
    // are made. It has to be bound in the same block before assembly, since PlaceRecords uses its
    // value as an index.
    [[gnu::noinline]] int NewLabel()
    {
        m_block->labels.push_back(static_cast<size_t>(-1));
        return static_cast<int>(m_block->labels.size()) - 1;
    }

    // Puts the label in front of the next operation to be appended. Remembering just the latest
    // place for no_merge_at is enough: operations are only added, so an earlier label can no
    // longer be at the end of the list.
    [[gnu::noinline]] void Bind(int label)
    {
        m_block->labels[static_cast<size_t>(label)] = m_block->ops.size();
        m_block->no_merge_at = m_block->ops.size();
    }

    [[gnu::noinline]] void Branch(OpKind kind, int label, MJScriptTreeElement* node)
    {
        Op op;
        op.kind = kind;
        op.label = label;
        Place(op, node);
        Append(std::move(op));
    }
    // An operation with a block of its own (With, DefineFunction): the block.
    [[gnu::noinline]] Block* AppendBlock(OpKind kind, MJScriptTreeElement* node)
    {
        Op op;
        op.kind = kind;
        Place(op, node);
        op.block = std::make_unique<Block>();
        // Fetched before the operation is moved away; the move hands over ownership but leaves the
        // block at this address.
        Block* inner = op.block.get();
        Append(std::move(op));
        return inner;
    }

    [[gnu::noinline]] void AppendNumbered(OpKind kind, int number, MJScriptTreeElement* node)
    {
        Op op;
        op.kind = kind;
        op.number = number;
        Place(op, node);
        Append(std::move(op));
    }

    void Jump(int label, MJScriptTreeElement* node) { Branch(OpKind::Jump, label, node); }
    void If(int label, MJScriptTreeElement* node) { Branch(OpKind::If, label, node); }

    void PopUnlessWanted(MJScriptTreeElement* node)
    {
        if (!m_want)
            Simple(Code::kPop, node);
    }

    // --- helpers ---

    void Compile(MJScriptExpression* expression, bool want)
    {
        // The one way into a subexpression: it sets what the visit method reads as m_want and puts
        // the earlier setting back, so nested calls do not disturb each other. An absent
        // expression still has to yield a value when one is wanted, so undefined is pushed to keep
        // the stack in step.
        const bool saved = m_want;
        m_want = want;
        if (expression != nullptr)
            expression->Accept(*this);
        else if (want)
            PushUndefined(nullptr);
        m_want = saved;
    }

    // An expression used as a statement has its value discarded, so it is compiled as unwanted and
    // leaves the stack as it was.
    void CompileStatement(MJScriptStatement* statement)
    {
        if (statement == nullptr)
            return;
        if (auto* expression = dynamic_cast<MJScriptExpression*>(statement))
            Compile(expression, false);
        else
            statement->Accept(*this);
    }

    void CompileStatementList(MJScriptStatementList* list)
    {
        for (int i = 0; i < list->GetNumberOfStatements(); ++i)
            CompileStatement(list->GetStatement(i));
    }

    // Branches to the label when the condition is false.
    void CompileCondition(MJScriptExpression* condition, int whenFalse)
    {
        // "!a" and "a != b" branch on the value before its negation.
        auto* op = dynamic_cast<MJScriptOperator*>(condition);
        // The If action jumps when its value is true, so the general case below has to negate the
        // condition first. For "!a" the two negations cancel out: a is tested as it is, and a true
        // a goes to whenFalse.
        if (op != nullptr && op->GetType() == MJScriptOperator::Not)
        {
            Compile(op->GetLeftOperand(), true);
            If(whenFalse, condition);
            return;
        }
        if (op != nullptr && op->GetType() == MJScriptOperator::NotEqual)
        {
            // Equal operands make the condition false, so the result of the comparison can drive
            // the jump directly.
            Compile(op->GetLeftOperand(), true);
            Compile(op->GetRightOperand(), true);
            Simple(Code::kEquals2, condition);
            If(whenFalse, condition);
            return;
        }
        Compile(condition, true);
        Simple(Code::kNot, condition);
        If(whenFalse, condition);
    }

    // The loop counts as enclosing only while its body is compiled. The condition and iterator are
    // compiled by the callers outside this call.
    void CompileLoopBody(MJScriptStatement* body, int breakLabel, int continueLabel)
    {
        EnterLoop(breakLabel, continueLabel);
        CompileStatement(body);
        m_loops.pop_back();
    }

    [[gnu::noinline]] void EnterLoop(int breakLabel, int continueLabel)
    {
        m_loops.push_back(Loop{breakLabel, continueLabel, m_withDepth});
    }

    // Finds the innermost loop, or reports an error and answers null. Inside a with statement that
    // was opened within the loop, the labels belong to another block and cannot be reached. A loop
    // that lies wholly inside the with can be left as usual.
    const Loop* FindLoop(MJScriptTreeElement* node, const char* what)
    {
        if (m_loops.empty())
        {
            Error(node, std::string("'") + what + "' is only allowed inside a loop.");
            return nullptr;
        }
        if (m_loops.back().with_depth != m_withDepth)
        {
            Error(node, std::string("'") + what + "' cannot leave a with statement.");
            return nullptr;
        }
        return &m_loops.back();
    }

    void CompileDeclarations(MJScriptExpressionList* declarations)
    {
        if (declarations == nullptr)
            return;
        for (int i = 0; i < declarations->GetNumberOfExpressions(); ++i)
            CompileDeclaration(declarations->GetExpression(i));
    }

    // "var x" defines a local variable without a value; "var x = 1" pushes the name, then the
    // value, in the order DefineLocal takes them. Anything else is an error, for example an
    // assignment to a member.
    void CompileDeclaration(MJScriptExpression* declaration)
    {
        if (auto* identifier = dynamic_cast<MJScriptIdentifier*>(declaration))
        {
            PushString(identifier->GetName(), declaration);
            Simple(Code::kDefineLocal2, declaration);
            return;
        }
        auto* assign = dynamic_cast<MJScriptOperator*>(declaration);
        auto* name = assign != nullptr && assign->GetType() == MJScriptOperator::Assign
                         ? dynamic_cast<MJScriptIdentifier*>(assign->GetLeftOperand())
                         : nullptr;
        if (name == nullptr)
        {
            Error(declaration, "A declaration must name a variable.");
            return;
        }
        PushString(name->GetName(), declaration);
        Compile(assign->GetRightOperand(), true);
        Simple(Code::kDefineLocal, declaration);
    }

    // The member's name (dotted) or key (brackets) on the stack.
    void CompileMemberName(MJScriptMemberSelection* member)
    {
        // "o.x" uses the text "x" as the key, while "o[x]" computes the variable x and uses its
        // value.
        if (!member->HasBrackets())
            if (auto* name = dynamic_cast<MJScriptIdentifier*>(member->GetMember()))
            {
                PushString(name->GetName(), member);
                return;
            }
        Compile(member->GetMember(), true);
    }

    // A name for the version 5 enumeration: a variable or a dotted path.
    static bool GetPath(MJScriptExpression* expression, std::string& path)
    {
        // Builds the path from the left by recursion: for "this.a.b" the object "this.a" gives its
        // path first and ".b" is added. Brackets, calls and other expressions have no such path
        // and answer false.
        if (auto* identifier = dynamic_cast<MJScriptIdentifier*>(expression))
        {
            path = identifier->GetName();
            return true;
        }
        if (dynamic_cast<MJScriptThis*>(expression) != nullptr)
        {
            path = "this";
            return true;
        }
        auto* member = dynamic_cast<MJScriptMemberSelection*>(expression);
        if (member == nullptr || member->HasBrackets())
            return false;
        auto* name = dynamic_cast<MJScriptIdentifier*>(member->GetMember());
        if (name == nullptr || !GetPath(member->GetObject(), path))
            return false;
        path += ".";
        path += name->GetName();
        return true;
    }

    // Pushes the arguments from last to first and then their count, so a call without arguments
    // still pushes 0. The arguments are therefore also evaluated from right to left when the movie
    // runs.
    void CompileArguments(MJScriptExpressionList* arguments, MJScriptTreeElement* node)
    {
        const int count = arguments != nullptr ? arguments->GetNumberOfExpressions() : 0;
        // The callee takes the first argument from the top.
        for (int i = count - 1; i >= 0; --i)
            Compile(arguments->GetExpression(i), true);
        PushNumber(count, node);
    }

    // The function's record with its name and parameters; its body block.
    [[gnu::noinline]] Block* AppendFunction(MJScriptFunctionDefinition* definition,
                                            const char* name)
    {
        Op op;
        op.kind = OpKind::DefineFunction;
        Place(op, definition);
        // An empty name makes the action leave the function on the stack as a value instead of
        // defining a variable; PushStoredValue depends on that.
        op.text = name != nullptr ? name : "";
        if (MJScriptIdentifierList* parameters = definition->GetParameters())
            for (int i = 0; i < parameters->GetNumber(); ++i)
                if (MJScriptIdentifier* parameter = parameters->GetIdentifier(i))
                    op.parameters.emplace_back(parameter->GetName());
        op.block = std::make_unique<Block>();
        Block* body = op.block.get();
        Append(std::move(op));
        return body;
    }

    // Compiles a function's body into the block of its own record and then restores the state of
    // the code around it. Whatever state is added to the compiler that describes the surrounding
    // code must be saved and reset here as well.
    void EmitFunction(MJScriptFunctionDefinition* definition, const char* name)
    {
        Block* body = AppendFunction(definition, name);

        // A function starts afresh: no loops, for-in names or with blocks of
        // the code around it reach into it.
        Block* outer = m_block;
        // The swap leaves the body with an empty list, so a break inside it cannot find a loop
        // outside the function, whose label is in another block.
        std::vector<Loop> loops;
        loops.swap(m_loops);
        const int forInDepth = m_forInDepth;
        const int withDepth = m_withDepth;
        const bool inFunction = m_inFunction;
        const bool want = m_want;
        m_block = body;
        // A return in the body clears only the names that the function's own for-in loops put on
        // the stack, not those of a loop around its definition.
        m_forInDepth = 0;
        m_withDepth = 0;
        m_inFunction = true;
        if (MJScriptStatementBlock* code = definition->GetCodeBlock())
            VisitStatementBlock(code);
        m_block = outer;
        loops.swap(m_loops);
        m_forInDepth = forInDepth;
        m_withDepth = withDepth;
        m_inFunction = inFunction;
        m_want = want;
    }

    // The frame functions of a movie clip have actions of their own.
    bool CompileMovieClipFunction(const char* name, MJScriptExpressionList* arguments,
                                  MJScriptTreeElement* node, bool want)
    {
        enum Kind
        {
            Stop,
            Play,
            NextFrame,
            PreviousFrame,
            GotoAndPlay,
            GotoAndStop,
            Trace,
            GetURL,
        };
        struct Function
        {
            const char* name;
            int arguments_min;
            int arguments_max;
            Kind kind;
        };
        // The argument limits are inclusive. Names are compared exactly, with their case, so
        // "gotoandplay" is not found here and is compiled as a call by name.
        static const Function ms_functions[] = {
            {"stop", 0, 0, Stop},
            {"play", 0, 0, Play},
            {"nextFrame", 0, 0, NextFrame},
            {"prevFrame", 0, 0, PreviousFrame},
            {"gotoAndPlay", 1, 1, GotoAndPlay},
            {"gotoAndStop", 1, 1, GotoAndStop},
            {"trace", 1, 1, Trace},
            {"getURL", 1, 2, GetURL},
        };
        const Function* found = nullptr;
        for (const Function& function : ms_functions)
            if (std::strcmp(function.name, name) == 0)
                found = &function;
        if (found == nullptr)
            return false;
        const int count = arguments != nullptr ? arguments->GetNumberOfExpressions() : 0;
        if (count < found->arguments_min || count > found->arguments_max)
        {
            ArgumentCountError(found->name, found->arguments_min, found->arguments_max, node);
            // Answers true although nothing was emitted: the call has been dealt with, and the
            // error keeps the code from being used. False would make the caller compile it as an
            // ordinary call.
            return true;
        }
        switch (found->kind)
        {
        case Stop:
            Simple(Code::kStop, node);
            break;
        case Play:
            Simple(Code::kPlay, node);
            break;
        case NextFrame:
            Simple(Code::kNextFrame, node);
            break;
        case PreviousFrame:
            Simple(Code::kPreviousFrame, node);
            break;
        case GotoAndPlay:
        case GotoAndStop:
            Compile(arguments->GetExpression(0), true);
            // The frame comes from the stack, so it may be any expression; the number is the play
            // flag, 1 to play on from there and 0 to stop.
            AppendNumbered(OpKind::GotoFrame2, found->kind == GotoAndPlay ? 1 : 0, node);
            break;
        case Trace:
            Compile(arguments->GetExpression(0), true);
            Simple(Code::kTrace, node);
            break;
        case GetURL:
            if (AppendFixedGetURL(arguments, node))
                break;
            // Texts known only when the movie runs come from the stack.
            Compile(arguments->GetExpression(0), true);
            if (count > 1)
                Compile(arguments->GetExpression(1), true);
            else
                PushString("", node);
            AppendNumbered(OpKind::GetURL2, 0, node);
            break;
        }
        // These actions leave nothing on the stack, so a call used as a value, as in "x = stop()",
        // needs one pushed.
        if (want)
            PushUndefined(node);
        return true;
    }

    [[gnu::noinline]] void ArgumentCountError(const char* name, int least, int most,
                                              MJScriptTreeElement* node)
    {
        MJString message;
        if (least == most)
            message.Format("'%s' takes %d argument%s.", name, least, least == 1 ? "" : "s");
        else
            message.Format("'%s' takes %d to %d arguments.", name, least, most);
        Error(node, static_cast<const char*>(message));
    }

    // getURL with texts known now, which go into the record itself; false
    // (and nothing appended) otherwise.
    [[gnu::noinline]] bool AppendFixedGetURL(MJScriptExpressionList* arguments,
                                             MJScriptTreeElement* node)
    {
        std::string url;
        std::string target;
        const int count = arguments->GetNumberOfExpressions();
        // Both texts have to be known: with getURL("a.htm", t) the address is constant but the
        // target is not, and the caller compiles both onto the stack. An omitted target stays
        // empty.
        if (!ConstantText(arguments->GetExpression(0), url) ||
            (count > 1 && !ConstantText(arguments->GetExpression(1), target)))
            return false;
        Op op;
        op.kind = OpKind::GetURL;
        Place(op, node);
        op.text = url;
        op.text2 = target;
        Append(std::move(op));
        return true;
    }

    // The version 5 enumeration takes a variable or a dotted path by name.
    [[gnu::noinline]] bool PushEnumeratedPath(MJScriptForIn* node)
    {
        std::string path;
        if (!GetPath(node->GetObject(), path))
        {
            Error(node, "A for-in loop over this expression needs SWF 6 or later.");
            return false;
        }
        // Enumerate is given the name as text and looks the object up itself, while Enumerate2
        // takes the object's value from the stack.
        PushString(path, node);
        Simple(Code::kEnumerate, node);
        return true;
    }

    // Accepts a string constant alone. Two joined constants, as in "a" + "b", are an operator and
    // answer false.
    static bool ConstantText(MJScriptExpression* expression, std::string& text)
    {
        auto* constant = dynamic_cast<MJScriptConstant*>(expression);
        if (constant == nullptr || constant->GetValue().GetType() != MJScriptValue::String)
            return false;
        const char* value = constant->GetValue().GetString();
        text = value != nullptr ? value : "";
        return true;
    }

    // A compound assignment has the same code as its plain operator, so Update and CompileOperator
    // share this table. 0 means that the operator has no code here, and CompileOperator reports
    // it.
    static uint8_t BinaryCode(MJScriptOperator::Type type)
    {
        switch (type)
        {
        case MJScriptOperator::Add:
        case MJScriptOperator::PlusAssign:
            return Code::kAdd2;
        case MJScriptOperator::Subtract:
        case MJScriptOperator::MinusAssign:
            return Code::kSubtract;
        case MJScriptOperator::Multiply:
        case MJScriptOperator::MultiplyAssign:
            return Code::kMultiply;
        case MJScriptOperator::Divide:
        case MJScriptOperator::DivideAssign:
            return Code::kDivide;
        case MJScriptOperator::Modulo:
        case MJScriptOperator::ModuloAssign:
            return Code::kModulo;
        case MJScriptOperator::BitAnd:
        case MJScriptOperator::BitAndAssign:
            return Code::kBitAnd;
        case MJScriptOperator::BitOr:
        case MJScriptOperator::BitOrAssign:
            return Code::kBitOr;
        case MJScriptOperator::BitXor:
        case MJScriptOperator::BitXorAssign:
            return Code::kBitXor;
        case MJScriptOperator::ShiftLeft:
        case MJScriptOperator::LeftShiftAssign:
            return Code::kBitLShift;
        case MJScriptOperator::ShiftRight:
        case MJScriptOperator::RightShiftAssign:
            return Code::kBitRShift;
        case MJScriptOperator::ShiftRightUnsigned:
        case MJScriptOperator::RightShiftUnsignedAssign:
            return Code::kBitURShift;
        default:
            return 0;
        }
    }

    // The first switch takes the operators that do not simply compute both operands, such as
    // assignments, the short-circuit ones and those with one operand; they return from it. What is
    // left compiles both operands and then an action, and shares the final pop.
    void CompileOperator(MJScriptOperator* node, bool want)
    {
        using T = MJScriptOperator;
        MJScriptExpression* left = node->GetLeftOperand();
        MJScriptExpression* right = node->GetRightOperand();
        const T::Type type = node->GetType();
        switch (type)
        {
        case T::Assign:
            StoreValue(left, StoredValue{right, nullptr}, want, node);
            return;
        case T::PlusAssign:
        case T::MinusAssign:
        case T::MultiplyAssign:
        case T::DivideAssign:
        case T::BitAndAssign:
        case T::BitOrAssign:
        case T::BitXorAssign:
        case T::ModuloAssign:
        case T::LeftShiftAssign:
        case T::RightShiftAssign:
        case T::RightShiftUnsignedAssign:
            // An update used as a value yields the new value, so "y = (x += 2)" with x at 3 stores
            // 5 in both.
            Update(left, Change{right, BinaryCode(type)},
                   want ? UpdateResult::New : UpdateResult::None, node);
            return;
        case T::PreIncrement:
        case T::PreDecrement:
        case T::PostIncrement:
        case T::PostDecrement:
        {
            const bool increment = type == T::PreIncrement || type == T::PostIncrement;
            const bool post = type == T::PostIncrement || type == T::PostDecrement;
            // Without an operand the change is the one action that adds or subtracts 1. With x at
            // 3, "x++" yields 3 and "++x" yields 4; when the value is not wanted both compile
            // alike.
            Update(left, Change{nullptr, increment ? Code::kIncrement : Code::kDecrement},
                   !want ? UpdateResult::None : (post ? UpdateResult::Old : UpdateResult::New),
                   node);
            return;
        }
        case T::And:
        case T::Or:
        {
            // The left value is the result when it decides.
            const int end = NewLabel();
            // For "a && b" with a false, the copy of a is negated to true and the jump to end
            // leaves a as the result. With a true there is no jump; a is popped and b takes its
            // place. "||" leaves out the negation and so jumps when a is true. Both paths reach
            // end with one value.
            Compile(left, true);
            Simple(Code::kPushDuplicate, node);
            if (type == T::And)
                Simple(Code::kNot, node);
            If(end, node);
            Simple(Code::kPop, node);
            Compile(right, true);
            Bind(end);
            PopIf(!want, node);
            return;
        }
        case T::Comma:
            Compile(left, false);
            Compile(right, want);
            return;
        case T::Delete:
            CompileDelete(left, want, node);
            return;
        case T::Void:
            Compile(left, false);
            if (want)
                PushUndefined(node);
            return;
        case T::Typeof:
            Compile(left, true);
            Simple(Code::kTypeOf, node);
            PopIf(!want, node);
            return;
        case T::UnaryMinus:
            if (auto* constant = dynamic_cast<MJScriptConstant*>(left))
                if (constant->GetValue().GetType() == MJScriptValue::Number)
                {
                    // A negated number constant is folded here, so "-5" is one pushed value and
                    // not a subtraction from 0.
                    if (want)
                        PushNumber(-constant->GetValue().GetNumber(), node);
                    return;
                }
            PushNumber(0, node);
            Compile(left, true);
            Simple(Code::kSubtract, node);
            PopIf(!want, node);
            return;
        case T::UnaryPlus:
            Compile(left, true);
            Simple(Code::kToNumber, node);
            PopIf(!want, node);
            return;
        case T::Not:
            Compile(left, true);
            Simple(Code::kNot, node);
            PopIf(!want, node);
            return;
        case T::BitNot:
            Compile(left, true);
            // With -1 all 32 bits are set, so the exclusive or flips every bit: 5 becomes -6.
            PushNumber(-1, node);
            Simple(Code::kBitXor, node);
            PopIf(!want, node);
            return;
        default:
            break;
        }

        Compile(left, true);
        Compile(right, true);
        switch (type)
        {
        case T::Equal:
            Simple(Code::kEquals2, node);
            break;
        case T::NotEqual:
            Simple(Code::kEquals2, node);
            Simple(Code::kNot, node);
            break;
        case T::LessThan:
            Simple(Code::kLess2, node);
            break;
        case T::GreaterThanEqual:
            Simple(Code::kLess2, node);
            Simple(Code::kNot, node);
            break;
        case T::GreaterThan:
        case T::LessThanEqual:
            // Greater came with version 6; before it the operands swap.
            if (m_version >= 6)
                Simple(Code::kGreater, node);
            else
            {
                // Turns "a > b" into "b < a" by exchanging the values on the stack. The operands
                // themselves are still evaluated from left to right.
                Simple(Code::kStackSwap, node);
                Simple(Code::kLess2, node);
            }
            if (type == T::LessThanEqual)
                Simple(Code::kNot, node);
            break;
        default:
        {
            const uint8_t code = BinaryCode(type);
            if (code == 0)
            {
                Error(node, "This operator cannot be compiled.");
                return;
            }
            Simple(code, node);
            break;
        }
        }
        PopIf(!want, node);
    }

    void PopIf(bool pop, MJScriptTreeElement* node)
    {
        if (pop)
            Simple(Code::kPop, node);
    }

    // Delete takes an object and a key, Delete2 a name alone. Both leave a result, which is popped
    // when it is not wanted. For any other operand the expression is still evaluated for its
    // effects, and the answer is true.
    void CompileDelete(MJScriptExpression* operand, bool want, MJScriptTreeElement* node)
    {
        if (auto* member = dynamic_cast<MJScriptMemberSelection*>(operand))
        {
            Compile(member->GetObject(), true);
            CompileMemberName(member);
            Simple(Code::kDelete, node);
        }
        else if (auto* identifier = dynamic_cast<MJScriptIdentifier*>(operand))
        {
            PushString(identifier->GetName(), node);
            Simple(Code::kDelete2, node);
        }
        else
        {
            // Deleting a value that is not a reference deletes nothing.
            Compile(operand, false);
            if (want)
                PushBoolean(true, node);
            return;
        }
        PopIf(!want, node);
    }

    // What an assignment stores: an expression's value or a function.
    // (Plain data rather than a callback keeps each level of a nested
    // assignment's recursion small.)
    struct StoredValue
    {
        MJScriptExpression* expression;
        MJScriptFunctionDefinition* function;
    };

    // Leaves one value on the stack in either case. A null function marks an expression, which may
    // itself be null; Compile then pushes undefined.
    void PushStoredValue(const StoredValue& value)
    {
        if (value.function != nullptr)
            EmitFunction(value.function, "");
        else
            Compile(value.expression, true);
    }

    // Assigns the value to the target; the assigned value stays on the stack
    // when wanted.
    void StoreValue(MJScriptExpression* target, const StoredValue& value, bool want,
                    MJScriptTreeElement* node)
    {
        if (auto* identifier = dynamic_cast<MJScriptIdentifier*>(target))
        {
            if (want)
            {
                // SetVariable takes the value from the top and the name from below it. The copy
                // lies deepest: value, value, name, and after the swap value, name, value. The
                // action uses the upper two and the first value remains as the result.
                PushStoredValue(value);
                Simple(Code::kPushDuplicate, node);
                PushString(identifier->GetName(), node);
                Simple(Code::kStackSwap, node);
            }
            else
            {
                PushString(identifier->GetName(), node);
                PushStoredValue(value);
            }
            Simple(Code::kSetVariable, node);
            return;
        }
        if (auto* member = dynamic_cast<MJScriptMemberSelection*>(target))
        {
            Compile(member->GetObject(), true);
            CompileMemberName(member);
            PushStoredValue(value);
            // The value is on top with the object and key below it, so a plain copy would be in
            // SetMember's way. It is kept in register 0 and pushed again right after the action,
            // with nothing compiled in between that could change the register.
            if (want)
                StoreRegister(0, node);
            Simple(Code::kSetMember, node);
            if (want)
                PushRegister(0, node);
            return;
        }
        Error(node, "The left side of an assignment must be a variable or a member.");
    }

    enum class UpdateResult
    {
        None,
        Old,
        New,
    };

    // How an update turns the old value into the new one: the operand's value
    // and then the code, or the code alone.
    struct Change
    {
        MJScriptExpression* operand;
        uint8_t code;
    };

    void ApplyChange(const Change& change, MJScriptTreeElement* node)
    {
        if (change.operand != nullptr)
            Compile(change.operand, true);
        // The old value lies below the operand, so a subtraction computes old minus operand.
        Simple(change.code, node);
    }

    // Reads the target, lets the change turn its value into the new one, and
    // stores it; the target's object and key are worked out once.
    void Update(MJScriptExpression* target, const Change& change, UpdateResult result,
                MJScriptTreeElement* node)
    {
        if (auto* identifier = dynamic_cast<MJScriptIdentifier*>(target))
        {
            const char* name = identifier->GetName();
            if (result == UpdateResult::None)
            {
                // The name is pushed twice: the upper one is used up by the read, and the lower
                // one waits under the new value for SetVariable.
                PushString(name, node);
                PushString(name, node);
                Simple(Code::kGetVariable, node);
                ApplyChange(change, node);
            }
            else
            {
                PushString(name, node);
                // Here the result has to end up below the name. For "x++" with x at 3 the stack
                // goes 3; 3, 3; 3, 4; 3, 4, "x"; and after the swap 3, "x", 4, which leaves 3 when
                // the variable is set.
                Simple(Code::kGetVariable, node);
                if (result == UpdateResult::Old)
                    Simple(Code::kPushDuplicate, node);
                ApplyChange(change, node);
                if (result == UpdateResult::New)
                    Simple(Code::kPushDuplicate, node);
                PushString(name, node);
                Simple(Code::kStackSwap, node);
            }
            Simple(Code::kSetVariable, node);
            return;
        }
        auto* member = dynamic_cast<MJScriptMemberSelection*>(target);
        if (member == nullptr)
        {
            Error(node, "The left side of an assignment must be a variable or a member.");
            return;
        }
        // Object and key in registers 1 and 2, taken again at once, so that a
        // nested update cannot overwrite them in between.
        Compile(member->GetObject(), true);
        auto* name = member->HasBrackets() ? nullptr
                                           : dynamic_cast<MJScriptIdentifier*>(member->GetMember());
        if (name != nullptr)
        {
            // The pushes double the pair, giving object, name, object, name. GetMember uses the
            // upper pair, and the lower one is left for SetMember.
            StoreRegister(1, node);
            PushString(name->GetName(), node);
            PushRegister(1, node);
            PushString(name->GetName(), node);
        }
        else
        {
            // The key may be any expression, even another update that uses registers 1 and 2. The
            // object therefore waits on the stack and goes into its register only after the key is
            // computed. The two swaps bring it to the top for that and then restore the order
            // object, key.
            Compile(member->GetMember(), true);
            StoreRegister(2, node);
            Simple(Code::kStackSwap, node);
            StoreRegister(1, node);
            Simple(Code::kStackSwap, node);
            PushRegister(1, node);
            PushRegister(2, node);
        }
        Simple(Code::kGetMember, node);
        // The old value can be kept before the change because it is asked for only by the postfix
        // operators. Their change has no operand, so nothing that might use register 0 is compiled
        // in between. The new value is kept after the change for the same reason.
        if (result == UpdateResult::Old)
            StoreRegister(0, node);
        ApplyChange(change, node);
        if (result == UpdateResult::New)
            StoreRegister(0, node);
        Simple(Code::kSetMember, node);
        if (result != UpdateResult::None)
            PushRegister(0, node);
    }

    // Assigns the value on top of the stack (a for-in name) to the target.
    void StoreFromStack(MJScriptExpression* target, bool declared, MJScriptTreeElement* node)
    {
        // The value is already on the stack when the name is pushed, so a swap puts them in the
        // order the action takes.
        if (auto* identifier = dynamic_cast<MJScriptIdentifier*>(target))
        {
            PushString(identifier->GetName(), node);
            Simple(Code::kStackSwap, node);
            Simple(declared ? Code::kDefineLocal : Code::kSetVariable, node);
            return;
        }
        if (auto* member = dynamic_cast<MJScriptMemberSelection*>(target))
        {
            // With the value v on the stack, the steps give v, object; object, v; object, v, key;
            // object, key, v. That is the order SetMember needs, and the object and key are
            // computed afresh on every pass of the loop.
            Compile(member->GetObject(), true);
            Simple(Code::kStackSwap, node);
            CompileMemberName(member);
            Simple(Code::kStackSwap, node);
            Simple(Code::kSetMember, node);
            return;
        }
        Error(node, "The variable of a for-in loop must be a variable or a member.");
        Simple(Code::kPop, node);
    }

    // The SWF version the code is for. From 6 on for-in uses Enumerate2 and the comparisons use
    // Greater.
    int m_version;
    std::string m_codeName;
    // The code_names of the outermost block, set by CompileProgram and not switched with m_block.
    std::vector<std::string>* m_names = nullptr;
    ErrorList& m_errors;
    // The block that receives operations and labels now. It points into a tree of blocks owned by
    // the outermost one.
    Block* m_block = nullptr;
    // Whether the expression being visited must leave its value on the stack; set by Compile
    // before each visit.
    bool m_want = false;
    // The loops around the current code within the current function, innermost last.
    std::vector<Loop> m_loops;
    // How many for-in loops of the current function have names on the stack here; a return clears
    // as many sets.
    int m_forInDepth = 0;
    // How many with statements of the current function are open here.
    int m_withDepth = 0;
    bool m_inFunction = false;
};

// ---------------------------------------------------------------------------
// Assembly: records made from the operations, sized by writing them as the
// movie will, and branch offsets counted in bytes from there.

// A made record and its size in bytes (kUnsized until it is measured); a
// record that was measured and cannot be written is not good.
constexpr size_t kUnsized = static_cast<size_t>(-1);
// PlaceRecords measures a record whose size is still kUnsized. A record with a block is measured
// when it is made, where the length of the block is known.
struct MadeRecord
{
    std::unique_ptr<MJFActionRecord> record;
    size_t size = kUnsized;
    bool good = true;
};

// Declared ahead because it and AssembleBlock call each other for nested blocks.
bool MakeRecord(const Op& op, int version, ErrorList& errors, MadeRecord& made);

std::unique_ptr<MJFActionRecord> MakeLeafRecord(const Op& op, int offset);

// The record's size as the movie will write it; false (with the writer's
// error) when it cannot be written. Apart from the assembly, whose recursion
// into nested blocks should carry no writer.
[[gnu::noinline]] bool RecordSize(const MJFActionRecord& record, int version, const Op& op,
                                  size_t& size, ErrorList& errors)
{
    // Records are written with a file object at hand, which supplies the version and takes the
    // error text. This one exists for the measurement alone and is dropped afterwards.
    MJSWFFile scratch(version);
    MJSWFBitWriter bytes;
    const bool written = record.WriteTo(scratch, bytes);
    if (!written)
        errors.Add(op, static_cast<const char*>(scratch.GetError()));
    size = bytes.GetSize();
    return written;
}

// The size of a record with a block (with, a function) whose block, already
// assembled, takes inner bytes: the record written with an empty block, plus
// the block. Writing the whole record at every level of nesting would write
// the nested blocks over and over. Only a block too long for the record is
// written whole, for the writer's own message.
[[gnu::noinline]] bool BlockRecordSize(const MJFActionRecord& empty, const MJFActionRecord& full,
                                       size_t inner, int version, const Op& op, size_t& size,
                                       ErrorList& errors)
{
    // The length of such a block is stored in 16 bits, so 65535 bytes is the most it can have.
    if (inner > 0xFFFF)
        return RecordSize(full, version, op, size, errors);
    if (!RecordSize(empty, version, op, size, errors))
        return false;
    // A with record is 5 bytes with an empty block: the code, the record's 2-byte length and the
    // block's 2-byte length. A block of 40 bytes makes it 45. The block counts in full, so a
    // branch across the record lands behind the whole body.
    size += inner;
    return true;
}

using RecordList = std::vector<MadeRecord>;

// Sizes the block's records, sets the branch offsets and appends them all, or
// none when any fails; size receives the block's length in bytes.
[[gnu::noinline]] bool PlaceRecords(const Block& block, int version, RecordList& records,
                                    MJFActionList& out, ErrorList& errors, size_t& size)
{
    // The byte at which each operation starts, with one more entry for the end of the block, which
    // labels bound after the last operation refer to.
    std::vector<size_t> positions;
    size_t position = 0;
    bool good = true;
    for (size_t i = 0; i < records.size(); ++i)
    {
        size_t length = records[i].size;
        // A record marked as not good has already reported its error. The loop goes on after a
        // failure so that the errors of later records in the block are found as well; the
        // positions are then not used.
        if (!records[i].good || (length == kUnsized && !RecordSize(*records[i].record, version,
                                                                   block.ops[i], length, errors)))
        {
            good = false;
            length = 0;
        }
        positions.push_back(position);
        position += length;
    }
    size = position;
    positions.push_back(position);
    if (!good)
        return false;
    // Offsets count from the end of the branch record. "while (a) stop();" gives a push of 6
    // bytes, GetVariable, Not, If, Stop and Jump, at 0, 6, 7, 8, 13 and 14, with the end at 19.
    // The If goes forward by 19 - 13 = 6 and the Jump back by 0 - 19 = -19.
    for (size_t i = 0; i < block.ops.size(); ++i)
    {
        const Op& op = block.ops[i];
        if (op.kind != OpKind::Jump && op.kind != OpKind::If)
            continue;
        const size_t target = positions[block.labels.at(static_cast<size_t>(op.label))];
        // A branch record is 5 bytes whatever its offset.
        const long long offset =
            static_cast<long long>(target) - static_cast<long long>(positions[i] + 5);
        // The offset is stored as a signed 16-bit number.
        if (offset < -32768 || offset > 32767)
        {
            errors.Add(op, "The code jumps further than 32767 bytes.");
            return false;
        }
        // Replaces the branch made with offset 0. Since the size does not depend on the offset,
        // the positions worked out above still hold.
        records[i].record = MakeLeafRecord(op, static_cast<int>(offset));
    }
    // Reached only when all offsets are set, so a failure leaves out as it was. The records now
    // belong to the list.
    for (MadeRecord& made : records)
        out.Append(std::move(made.record));
    return true;
}

// Nested blocks (with, functions) are assembled as their records are made;
// this frame stays small, since it recurses once per level of nesting.
bool AssembleBlock(const Block& block, int version, MJFActionList& out, ErrorList& errors,
                   size_t& size)
{
    // Sized to match the operations, so that records[i] is made from block.ops[i] throughout;
    // PlaceRecords relies on the same index for both.
    RecordList records(block.ops.size());
    for (size_t i = 0; i < records.size(); ++i)
        if (!MakeRecord(block.ops[i], version, errors, records[i]))
            return false;
    return PlaceRecords(block, version, records, out, errors, size);
}

// The record of an operation without a block of its own.
[[gnu::noinline]] std::unique_ptr<MJFActionRecord> MakeLeafRecord(const Op& op, int offset)
{
    // The offset matters for Jump and If alone. With and DefineFunction have no case here and
    // would get null, so MakeRecord handles them before it comes to this.
    switch (op.kind)
    {
    case OpKind::Simple:
        return std::make_unique<MJFSimpleAction>(op.code);
    case OpKind::Push:
    {
        auto push = std::make_unique<MJFPushAction>();
        for (const PushValue& value : op.values)
            switch (value.type)
            {
            case PushValue::String:
                push->AddString(value.text.c_str());
                break;
            case PushValue::Number:
                push->AddNumber(value.number, MJFPushAction::kAutomaticNumber);
                break;
            case PushValue::Null:
                push->AddNull();
                break;
            case PushValue::Undefined:
                push->AddUndefined();
                break;
            case PushValue::Register:
                push->AddRegister(static_cast<int>(value.number));
                break;
            case PushValue::Boolean:
                push->AddBoolean(value.number != 0.0);
                break;
            }
        return push;
    }
    case OpKind::Jump:
        return std::make_unique<MJFJumpAction>(offset);
    case OpKind::If:
        return std::make_unique<MJFIfAction>(offset);
    case OpKind::StoreRegister:
        return std::make_unique<MJFStoreRegisterAction>(op.number);
    case OpKind::GetURL:
        return std::make_unique<MJFGetURLAction>(op.text.c_str(), op.text2.c_str());
    case OpKind::GetURL2:
        // The number stored in the operation is not used for this kind.
        return std::make_unique<MJFGetURL2Action>(0, false, false);
    case OpKind::GotoFrame2:
        return std::make_unique<MJFGotoFrame2Action>(op.number != 0);
    default:
        return nullptr;
    }
}

[[gnu::noinline]] std::unique_ptr<MJFDefineFunctionAction> MakeFunctionRecord(const Op& op)
{
    // Makes the record with an empty body. MakeRecord calls it twice for one operation: for the
    // record that gets the body, and for an empty one to measure.
    auto function = std::make_unique<MJFDefineFunctionAction>(op.text.c_str());
    for (const std::string& parameter : op.parameters)
        function->AddParameter(parameter.c_str());
    return function;
}

// A block's record is made with its block assembled (and is sized then); any
// other starts with branch offsets of 0, set once the sizes are known.
[[gnu::noinline]] bool MakeRecord(const Op& op, int version, ErrorList& errors, MadeRecord& made)
{
    // Answers false when a nested block could not be assembled, which stops the block around it at
    // once. When the block was assembled but its record cannot be written, the answer is true with
    // good set to false, so the neighbouring operations are still checked.
    size_t inner = 0;
    switch (op.kind)
    {
    case OpKind::With:
    {
        auto with = std::make_unique<MJFWithAction>();
        if (!AssembleBlock(*op.block, version, with->GetBlock(), errors, inner))
            return false;
        made.good = BlockRecordSize(*std::make_unique<MJFWithAction>(), *with, inner, version, op,
                                    made.size, errors);
        made.record = std::move(with);
        return true;
    }
    case OpKind::DefineFunction:
    {
        std::unique_ptr<MJFDefineFunctionAction> function = MakeFunctionRecord(op);
        if (!AssembleBlock(*op.block, version, function->GetBody(), errors, inner))
            return false;
        made.good = BlockRecordSize(*MakeFunctionRecord(op), *function, inner, version, op,
                                    made.size, errors);
        made.record = std::move(function);
        return true;
    }
    default:
        made.record = MakeLeafRecord(op, 0);
        return true;
    }
}

// Adds one line per error to the text, such as "(12) : message" for the script itself, or
// "lib.as(12) : message" when the line is in an included file of that name.
void WriteErrors(const ErrorList& errors, MJString& text)
{
    for (const ErrorList::Entry& entry : errors.lines)
    {
        // A line of an included file is named with the file.
        std::string line;
        if (entry.source > 0 && errors.names != nullptr &&
            static_cast<size_t>(entry.source) < errors.names->size())
            line = (*errors.names)[static_cast<size_t>(entry.source)];
        line += "(" + std::to_string(entry.line) + ") : " + entry.message + "\n";
        text += line.c_str();
    }
}
} // namespace

MJSWFScript::MJSWFScript(int version, const char* source, const char* codeName,
                         const MJScriptOptions* options)
    : m_version(version)
{
    // The options as the syntax check takes them, so that both accept the
    // same scripts.
    MJScriptOptions preprocessing = options != nullptr ? *options : MJScriptOptions();
    MJScriptCodeNameTable names(codeName != nullptr ? codeName : "", 1000000);
    MJScriptPreprocessor preprocessor(&names, &preprocessing);
    MJString preprocessorErrors;
    const bool preprocessed =
        preprocessor.Process(source != nullptr ? source : "", preprocessorErrors);

    // The parser shares the name table with the preprocessor. It runs even when preprocessing
    // failed, so that the messages of both are shown together.
    MJScriptParser parser(&names);
    MJString parserErrors;
    const bool parsed = parser.Parse(preprocessor.GetScript(), parserErrors, -1);
    m_errors = preprocessorErrors;
    m_errors += parser.ListErrors(parserErrors).c_str();
    // Any message counts as a failure, even when both steps answered true. An accepted script
    // therefore has an empty m_errors at this point.
    if (!preprocessed || !parsed || m_errors.GetLength() > 0)
    {
        // A parse that gave up may have said nothing; the script still fails.
        if (m_errors.GetLength() == 0)
            m_errors.Format("(%d) : %s\n", parser.GetLexer().GetLineNumber(),
                            MJScriptStrings::GetText(MJScriptStrings::SyntaxError));
        return;
    }

    ErrorList errors;
    auto code = std::make_unique<MJSWFScriptBlock>();
    // The block is on the heap and is later moved by its pointer, so this address stays valid for
    // the whole constructor.
    errors.names = &code->code_names;
    Compiler compiler(version, codeName, errors);
    compiler.CompileProgram(parser, *code);
    // Assembly needs complete code. After a compile error some operations may have been left out,
    // so the trial is skipped.
    if (errors.lines.empty())
    {
        // Assembled once here so that every error is known before a transfer.
        MJFActionList trial;
        size_t size = 0;
        // The answer is not looked at here because failures are read from the error list. The
        // trial records are thrown away; problems such as a jump that is too far show up only in
        // this step.
        AssembleBlock(*code, version, trial, errors, size);
    }
    if (!errors.lines.empty())
    {
        WriteErrors(errors, m_errors);
        return;
    }
    // Set only for a script that passed every step. A null m_code is how TransferActionRecords
    // knows that the script failed.
    m_code = std::move(code);
}

MJSWFScript::~MJSWFScript() = default;

// Appends the script's records to the list. They are assembled anew from the kept block on each
// call, since the list takes ownership of them, so one script can be transferred several times.
bool MJSWFScript::TransferActionRecords(MJFActionList* list, MJString& errorText)
{
    // The text is replaced, not added to. It is empty for a script that compiled and holds the
    // constructor's messages for one that did not.
    errorText = m_errors;
    if (!m_code || list == nullptr)
        return false;
    // A block appends its records only once all of them have assembled.
    ErrorList errors;
    errors.names = &m_code->code_names;
    size_t size = 0;
    if (!AssembleBlock(*m_code, m_version, *list, errors, size))
    {
        WriteErrors(errors, errorText);
        return false;
    }
    return true;
}

} // namespace MJFlash
