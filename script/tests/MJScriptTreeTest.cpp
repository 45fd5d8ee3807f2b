/*
 * Builds script trees by hand, without a parser, and checks how they print themselves, how a
 * visitor walks them and how operators and lists describe themselves. The dump goes to a file
 * below the state folder, so the fixture redirects that folder before a test starts and closes the
 * file before reading it and again at the end. Nodes passed to a parent are left to that parent;
 * function definitions are counted by reference and need a Release from their creator.
 */
#include "script/MJScriptTree.h"
#include "script/MJScriptVisitor.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/testing/OndrelTestFolder.h"

namespace
{
// Points the state folder into a fresh folder of the test's own.
class MJScriptTreeTest : public ::testing::Test
{
protected:
    // The variable must be set before the first dump, because the dump file is looked for below
    // this folder. The last argument of setenv replaces a value that already exists.
    void SetUp() override
    {
        ASSERT_TRUE(m_temporary.IsCreated());
        m_folder = m_temporary.GetPath();
        setenv("XDG_STATE_HOME", m_folder.c_str(), 1);
    }
    // Closes the dump even when a test stopped early, so the next test opens one in its own
    // folder.
    void TearDown() override { MJScriptTreeElement::CloseDebug(); }

    // The dump lines after the banner.
    std::string Dump(MJScriptTreeElement& element, int indent)
    {
        // Closing comes before reading: until then the text may still sit in a buffer, and an open
        // dump would be continued by the next call.
        element.Debug(indent);
        MJScriptTreeElement::CloseDebug();
        std::ifstream file(m_folder + "/ondrel/ScriptDebug.txt", std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        std::string all = text.str();
        const std::string banner = "NUR5 Script Parse Debug Output : Started:- ";
        EXPECT_EQ(0u, all.find(banner));
        // The banner's variable part ends at the first run of three newlines; the dump begins
        // right after them. Without that run the whole text is returned, so the failing comparison
        // shows it.
        std::size_t body = all.find("\n\n\n");
        EXPECT_NE(std::string::npos, body);
        return body == std::string::npos ? all : all.substr(body + 3);
    }

    OndrelTestFolder m_temporary{"MJScriptTreeTest."};
    std::string m_folder;
};

// The caller hands the new node straight to a parent and does not delete it.
MJScriptExpression* Name(const char* name)
{
    return new MJScriptIdentifier(name);
}

// Records the order in which the default traversal reaches the leaves.
class LeafRecorder : public MJScriptVisitor
{
public:
    // Names and constants go into one string, so a test can compare the whole order of visits at
    // once.
    void VisitIdentifier(MJScriptIdentifier* node) override { m_names += node->GetName(); }
    void VisitConstant(MJScriptConstant* node) override
    {
        m_names += node->GetValue().ForceGetString();
    }
    std::string m_names;
};
} // namespace

TEST_F(MJScriptTreeTest, NodeWithoutParserHasNoPosition)
{
    MJScriptThis node;
    EXPECT_STREQ("", node.GetCodePosition().m_name);
    EXPECT_EQ(-1, node.GetCodePosition().m_line);
    EXPECT_EQ(-1, node.GetCodePosition().m_unused);
}

// Each indent level puts one ". " before the line, so 2 gives ". . ".
TEST_F(MJScriptTreeTest, DumpIndentsWithDots)
{
    MJScriptIdentifier top("a");
    EXPECT_EQ("Identifier - name=a\n", Dump(top, 0));
    MJScriptIdentifier deep("b");
    EXPECT_EQ(". . Identifier - name=b\n", Dump(deep, 2));
}

TEST_F(MJScriptTreeTest, DumpOfEmptyForAndBlock)
{
    // The cast gives the first null a definite pointer type, so that the constructor can be
    // chosen. The block is a heap node because the loop takes it over.
    MJScriptFor loop(static_cast<MJScriptExpression*>(nullptr), nullptr, nullptr,
                     new MJScriptStatementBlock(nullptr));
    EXPECT_EQ("MJScriptFor....  ( init, condition , iterator, statement)\n"
              ". init = NULL; \n"
              ". condition = NULL; \n"
              ". iterator = NULL; \n"
              ". StatementBlock (statement list)\n"
              ". . NULL\n",
              Dump(loop, 0));
}

// The constant prints all seven digits, as ForceGetString does; ToString would shorten it to
// 1.23457e+006.
TEST_F(MJScriptTreeTest, DumpOfOperatorsShowsTheirOperands)
{
    MJScriptOperator unary(MJScriptOperator::PostIncrement, Name("x"), nullptr);
    EXPECT_EQ("MJScriptOperator: Symbol: ++ ArguementType: Unary Postfix\n"
              ". Identifier - name=x\n",
              Dump(unary, 0));
    MJScriptOperator binary(MJScriptOperator::Add, Name("a"), new MJScriptConstant(1234567.0));
    EXPECT_EQ("MJScriptOperator: Symbol: + ArguementType: Binary\n"
              ". Identifier - name=a\n"
              ". Constant - value = 1234567\n",
              Dump(binary, 0));
}

// Missing parts print differently by node: a return says "No value", an if names the absent
// else_statement, and a call without parameters prints no line for them.
TEST_F(MJScriptTreeTest, DumpOfStatements)
{
    auto* list = new MJScriptStatementList(new MJScriptBreak);
    list->AddStatement(new MJScriptReturn(nullptr));
    list->AddStatement(new MJScriptIf(Name("c"), new MJScriptContinue, nullptr));
    list->AddStatement(new MJScriptMemberSelection(Name("o"), Name("p"), false));
    list->AddStatement(new MJScriptFunctionCall(Name("f"), nullptr));
    MJScriptStatementBlock block(list);
    EXPECT_EQ("StatementBlock (statement list)\n"
              ". StatementList, entries= 5\n"
              ". . Break\n"
              ". . Return - (value)\n"
              ". . . No value\n"
              ". . If - (condition, statement, else_statement)\n"
              ". . . Identifier - name=c\n"
              ". . . Continue\n"
              ". . . else_statement = NULL; \n"
              ". . MemberSelection - (object, member) Dot\n"
              ". . . Identifier - name=o\n"
              ". . . Identifier - name=p\n"
              ". . FunctionCall - (name, params)\n"
              ". . . Identifier - name=f\n",
              Dump(block, 0));
}

TEST_F(MJScriptTreeTest, DumpOfListsCountsTheirEntries)
{
    // var a, b; f = function (p, q) { return; }
    auto* declarations = new MJScriptExpressionList(Name("a"));
    declarations->AddExpression(Name("b"));
    auto* parameters = new MJScriptIdentifierList(Name("p"));
    parameters->AddIdentifier(Name("q"));
    auto* list = new MJScriptStatementList(new MJScriptVar(declarations));
    // The null name makes the function anonymous, and the dump then has no line for it.
    auto* definition = new MJScriptFunctionDefinition(
        nullptr, parameters,
        new MJScriptStatementBlock(new MJScriptStatementList(new MJScriptReturn(nullptr))));
    list->AddStatement(new MJScriptFunctionAssignment(Name("f"), definition));
    // Gives up the creator's reference. The assignment holds its own, so the definition is still
    // there for the dump below.
    definition->Release();
    EXPECT_EQ("StatementList, entries= 2\n"
              ". Var\n"
              ". . MJScriptExpressionList - entries: 2\n"
              ". . . Identifier - name=a\n"
              ". . . Identifier - name=b\n"
              ". Function Assignment\n"
              ". . Identifier - name=f\n"
              ". . FunctionDefinition - (name, params, code)\n"
              ". . . MJScriptIdentifierList, entries= 2\n"
              ". . . . Identifier - name=p\n"
              ". . . . Identifier - name=q\n"
              ". . . StatementBlock (statement list)\n"
              ". . . . StatementList, entries= 1\n"
              ". . . . . Return - (value)\n"
              ". . . . . . No value\n",
              Dump(*list, 0));
    // The list was given to no parent, so the test deletes it and with it the nodes below.
    delete list;
}

// The second dump holds one line again, so opening after a close replaces the old content instead
// of adding to it.
TEST_F(MJScriptTreeTest, DumpStartsAfreshAfterClose)
{
    MJScriptThis node;
    EXPECT_EQ("This\n", Dump(node, 0));
    EXPECT_EQ("This\n", Dump(node, 0));
}

// Types 39 and 40 share the symbol "++" and differ in their kind alone. A number without an
// operator counts as Binary with the symbol "Undefined", and the symbol pointer may be null.
TEST_F(MJScriptTreeTest, OperatorInfo)
{
    MJString symbol;
    EXPECT_EQ(MJScriptOperator::UnaryPrefix, MJScriptOperator::GetOperatorInfo(40, &symbol));
    EXPECT_STREQ("++", symbol);
    EXPECT_EQ(MJScriptOperator::UnaryPostfix, MJScriptOperator::GetOperatorInfo(39, &symbol));
    EXPECT_STREQ("++", symbol);
    EXPECT_EQ(MJScriptOperator::Binary, MJScriptOperator::GetOperatorInfo(43, &symbol));
    EXPECT_STREQ("Undefined", symbol);
    EXPECT_EQ(MJScriptOperator::Binary, MJScriptOperator::GetOperatorInfo(-1, nullptr));
    EXPECT_EQ(MJScriptOperator::UnaryPrefix, MJScriptOperator::GetOperatorInfo(37, &symbol));
    EXPECT_STREQ("typeof", symbol);
}

// Children are visited in the order they are written, not the order they run in: the iterator "n"
// comes before the loop's body.
TEST_F(MJScriptTreeTest, DefaultTraversalOrder)
{
    // for (i; c; n) with (o) x ? y : z;
    auto* body = new MJScriptWith(Name("o"),
                                  new MJScriptConditionalOperator(Name("x"), Name("y"), Name("z")));
    MJScriptFor loop(Name("i"), Name("c"), Name("n"), body);
    LeafRecorder recorder;
    loop.Accept(recorder);
    EXPECT_EQ("icnoxyz", recorder.m_names);

    auto* parameters = new MJScriptIdentifierList(Name("p"));
    parameters->AddIdentifier(new MJScriptConstant(1L)); // not an identifier: dropped
    parameters->AddIdentifier(Name("q"));
    EXPECT_EQ(2, parameters->GetNumber());
    auto* definition = new MJScriptFunctionDefinition(
        nullptr, parameters,
        new MJScriptStatementBlock(new MJScriptStatementList(new MJScriptReturn(Name("r")))));
    MJScriptFunctionAssignment assignment(Name("f"), definition);
    definition->Release(); // the assignment holds its own reference
    EXPECT_STREQ("", definition->GetName());
    // The target comes first, then the parameters, then the body. The dropped constant would have
    // shown as a "1" between "p" and "q".
    LeafRecorder second;
    assignment.Accept(second);
    EXPECT_EQ("fpqr", second.m_names);
}

// GetNextStatement returns the entry at the position and moves the position on through its
// reference argument. It becomes -1 once the last entry is handed out, which is what ends a loop.
TEST_F(MJScriptTreeTest, StatementListWalk)
{
    MJScriptStatementList list(new MJScriptBreak);
    list.AddStatement(new MJScriptContinue);
    int position = list.GetStatementHeadPosition();
    EXPECT_EQ(0, position);
    EXPECT_NE(nullptr, dynamic_cast<MJScriptBreak*>(list.GetNextStatement(position)));
    EXPECT_NE(nullptr, dynamic_cast<MJScriptContinue*>(list.GetNextStatement(position)));
    EXPECT_EQ(-1, position);
}
