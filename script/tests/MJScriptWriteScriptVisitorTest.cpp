#include "script/MJScriptWriteScriptVisitor.h"
#include "script/MJScriptParser.h"
#include "script/MJScriptTreeCompare.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// The text the writer makes of the parsed statements (and, after them, the
// function declarations).
std::string Rewrite(const char* text)
{
    MJScriptParser parser;
    MJString errors;
    EXPECT_TRUE(parser.Parse(text, errors)) << text;
    EXPECT_STREQ("", errors) << text;
    MJScriptWriteScriptVisitor writer;
    if (parser.GetTree() != nullptr)
        parser.GetTree()->Accept(writer);
    for (MJScriptFunctionDefinition* definition : parser.GetFunctionList())
        definition->Accept(writer);
    return writer.GetOutput();
}

// The text of the statements and then the function declarations.
std::string Write(MJScriptStatementList* statements,
                  const std::vector<MJScriptFunctionDefinition*>& functions)
{
    MJScriptWriteScriptVisitor writer;
    if (statements != nullptr)
        statements->Accept(writer);
    for (MJScriptFunctionDefinition* definition : functions)
        definition->Accept(writer);
    return writer.GetOutput();
}

// Parses text cleanly, writes it and parses the written text: whether that
// gives the same tree. Fails the test when either text does not parse cleanly.
testing::AssertionResult ReadsBackTheSame(const std::string& text)
{
    MJScriptParser first;
    MJString errors;
    if (!first.Parse(text.c_str(), errors) || errors.GetLength() != 0)
        return testing::AssertionFailure() << "does not parse: " << errors;
    const std::string written = Write(first.GetTree(), first.GetFunctionList());
    MJScriptParser second;
    if (!second.Parse(written.c_str(), errors) || errors.GetLength() != 0)
        return testing::AssertionFailure() << "written as\n"
                                           << written << "which does not parse: " << errors;
    if (!MJScriptParsesEqual(first, second))
        return testing::AssertionFailure() << "written as\n" << written << "a different tree";
    return testing::AssertionSuccess();
}
} // namespace

TEST(MJScriptWriteScriptVisitorTest, CanonicalForms)
{
    struct Case
    {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"a = b + 1;", "a=(b+(1));\n"},
        {"(a + b) * c;", "(a+(b))*(c);\n"},
        {"-x;", "-(x);\n"},
        {"x++;", "(x)++;\n"},
        {"typeof x;", "typeof(x);\n"},
        {"var x = 1, y;", "var x=(1), y;\n"},
        {"new F(a);", " (new F (a));\n"},
        {"a.b[c];", "a.b[c];\n"},
        {"if (x) { y(); } else { z(); }", "if (x) {\n\ty();\n} else {\n\tz();\n}\n"},
        {"if (x) y();", "if (x) {\ny()}\n"},
        {"for (var i = 0; i < 3; i++) {}", "for (var i=(0);i<(3);(i)++) {\n}\n"},
        {"for (var k in o) {}", "for (var k in o) {\n}\n"},
        {"function f(a, b) { return a + b; }", "function f(a, b) {\n\treturn a+(b);\n}\n"},
        {"s = 'say \"hi\"';", "s=(\"say \\\"hi\\\"\");\n"},
        {"while (a) { break; continue; ; return; }",
         "while (a) {\n\tbreak;\n\tcontinue;\n\t;\n\treturn;\n}\n"},
        {"with (o) { x = c ? 1 : 2 }", "with (o) {\n\tx=((c ? 1 : 2));\n}\n"},
        {"f(a, b)(c);", "f(a, b)(c);\n"},
        {"new F;", " (new F ());\n"},
        {"x = this;", "x=(this);\n"},
        {"for (;;) {}", "for (;;) {\n}\n"},
        {"for (i in o) x();", "for (i in o) {\nx()}\n"},
        {"x = 1e6 + 0.5;", "x=((1e+006)+(0.5));\n"},
        {"f = function (a) { return a }", "f = function (a) {\n\treturn a;\n}\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, Rewrite(c.text)) << c.text;
}

TEST(MJScriptWriteScriptVisitorTest, OperandsKeepTheirMeaning)
{
    // Written bare these would read back as different expressions.
    EXPECT_EQ("(a+(b)).c;\n", Rewrite("(a + b).c;"));
    EXPECT_EQ("(f||(g))(x);\n", Rewrite("(f || g)(x);"));
    EXPECT_EQ("f((a,(b)), c);\n", Rewrite("f((a, b), c);"));
    EXPECT_EQ("x=(((a=(b)) ? c : d));\n", Rewrite("x = (a = b) ? c : d;"));
    EXPECT_EQ("(1).toString();\n", Rewrite("(1).toString();"));
}

TEST(MJScriptWriteScriptVisitorTest, WritingTwiceGivesTheSameText)
{
    const char* scripts[] = {
        "x = 1\ny = 2\nif (x) y(); else if (z) { w = -x++ } else q()",
        "var a = 1, b = 'two\\n\\x01', c = null, d = true;\n"
        "for (var i = 0, j = 1; i < j; i++, j--) { a += i << 2 >>> 1; b %= !c; }\n"
        "for (k in o) with (o[k]) { delete p.q; void 0; typeof r != 'undefined' }\n"
        "while (x >= 2 && y <= 3 || !z) { x = x ^ y | z & ~w; continue }\n"
        "function f(p, q) { return p ? q : (p, q) }\n"
        "g = function () { return new F(1, 2).h[3](4) }\n"
        "(a + b).c; (f || g)(x); f((a, b), c); x = (a = b) ? c : d; (1).toString()",
    };
    for (const char* script : scripts)
    {
        std::string once = Rewrite(script);
        std::string twice = Rewrite(once.c_str());
        std::string thrice = Rewrite(twice.c_str());
        // The first rewrite may add braces around bodies; from then on the
        // text is its own canonical form.
        EXPECT_EQ(twice, thrice) << script;
    }
    // A script already in canonical form reads back as itself.
    const char* canonical =
        "if (x) {\n\ty();\n} else {\n\tz();\n}\nfor (var i=(0);i<(3);(i)++) {\n}\n";
    EXPECT_EQ(canonical, Rewrite(canonical));
}

TEST(MJScriptWriteScriptVisitorTest, LongOutputGrows)
{
    std::string script;
    for (int i = 0; i < 500; ++i)
        script += "variable_" + std::to_string(i) + " = " + std::to_string(i) + ";\n";
    std::string written = Rewrite(script.c_str());
    EXPECT_EQ(0u, written.find("variable_0=(0);\nvariable_1=(1);\n"));
    EXPECT_NE(std::string::npos, written.find("variable_499=(499);\n"));
}

// The written text of a tree parses back to the same tree: brackets where an
// operand would otherwise bind differently, numbers with every digit they
// need, characters as they are.
TEST(MJScriptWriteScriptVisitorTest, ReadsBackAsTheSameTree)
{
    const char* scripts[] = {
        "x = c ? (a, b) : d;",
        "x = c ? a : (b, d);",
        "x = (c, e) ? (a, b) : (b, d);",
        "x = new (f())();",
        "x = new (f().g)(1);",
        "x = new (a + b)();",
        "x = new (c ? F : G)(1);",
        "x = new a.b[f()].c(1);",
        "x = new (new F)();",
        "x = 1e999;",
        "x = 0.1234567 + 123456789 + 1.0000000000000002 + 5e-324 + 1.7976931348623157e308;",
        "s = 'caf\u00e9 \xe9 ' + \"caf\u00e9 déjà € \x01\x7f\";",
        "{ a; { b; c; } d; }",
        "{ x; }",
        "if (a) { { b; } }",
        "for ((a, b).c in o) x;",
        "for (var k = (1, 2) in o) { }",
        "(a + b).c = function () { return 1 };",
        "f = function (a) { { g = function () { return a } } }",
        "if (a) if (b) c; else d;",
        "if (a) { if (b) c; } else d;",
        "while (x) ;",
        "x = -(-1) - -y + +z;",
        "x = a = b += c;",
        "function f() { } function g(a, b) { return }",
    };
    for (const char* script : scripts)
        EXPECT_TRUE(ReadsBackTheSame(script)) << script;
}

// Every text of the fuzzer's seed corpus that parses cleanly reads back as
// the same tree, and so does each of its lines alone.
TEST(MJScriptWriteScriptVisitorTest, TheFuzzCorpusReadsBackAsTheSameTrees)
{
    int clean = 0;
    for (const auto& entry : std::filesystem::directory_iterator(MJSCRIPT_FUZZ_CORPUS))
    {
        std::ifstream file(entry.path(), std::ios::binary);
        std::stringstream content;
        content << file.rdbuf();
        std::vector<std::string> texts = {content.str()};
        std::string line;
        while (std::getline(content, line))
            texts.push_back(line);
        for (const std::string& text : texts)
        {
            MJScriptParser parser;
            MJString errors;
            if (!parser.Parse(text.c_str(), errors) || errors.GetLength() != 0)
                continue;
            ++clean;
            EXPECT_TRUE(ReadsBackTheSame(text)) << entry.path() << ":\n" << text;
        }
    }
    EXPECT_GE(clean, 5);
}

namespace
{
// Random trees of the forms the parser builds: names that are not keywords,
// constants that read as themselves (no negative numbers: those are a minus
// and a number), lists never empty, dotted members named by identifiers.
class RandomTrees
{
public:
    explicit RandomTrees(unsigned seed) : m_random(seed) {}

    MJScriptStatementList* Statements(int depth)
    {
        auto* list = new MJScriptStatementList(Statement(depth));
        for (int n = Pick(3); n > 0; --n)
            list->AddStatement(Statement(depth));
        return list;
    }

    MJScriptFunctionDefinition* Function(int depth, bool named)
    {
        MJScriptIdentifierList* parameters = nullptr;
        for (int n = Pick(3); n > 0; --n)
        {
            if (parameters == nullptr)
                parameters = new MJScriptIdentifierList(Name());
            else
                parameters->AddIdentifier(Name());
        }
        MJScriptIdentifier* name = named ? Name() : nullptr;
        return new MJScriptFunctionDefinition(name, parameters, Block(depth - 1));
    }

private:
    int Pick(int n) { return static_cast<int>(m_random() % static_cast<unsigned>(n)); }

    MJScriptIdentifier* Name()
    {
        static const char* ms_names[] = {"a", "b",   "x",      "_y",       "$z",
                                         "f", "obj", "value2", "undefined"};
        return new MJScriptIdentifier(ms_names[Pick(9)]);
    }

    MJScriptConstant* Constant()
    {
        static const double ms_numbers[] = {0,
                                            1,
                                            0.5,
                                            1e6,
                                            0.1234567,
                                            123456789,
                                            1e21,
                                            1e-7,
                                            5e-324,
                                            1.7976931348623157e308,
                                            std::numeric_limits<double>::infinity()};
        switch (Pick(5))
        {
        case 0:
            return new MJScriptConstant(ms_numbers[Pick(11)]);
        case 1:
            return new MJScriptConstant(static_cast<double>(m_random() % 100000) / 64.0);
        case 2:
        {
            std::string text;
            for (int n = Pick(6); n > 0; --n)
                text += static_cast<char>(1 + Pick(255));
            return new MJScriptConstant(text.c_str());
        }
        case 3:
            return new MJScriptConstant(Pick(2) == 0);
        default:
            return new MJScriptConstant();
        }
    }

    MJScriptExpressionList* Expressions(int depth)
    {
        auto* list = new MJScriptExpressionList(Expression(depth));
        for (int n = Pick(3); n > 0; --n)
            list->AddExpression(Expression(depth));
        return list;
    }

    MJScriptExpressionList* Arguments(int depth)
    {
        return Pick(3) == 0 ? nullptr : Expressions(depth);
    }

    MJScriptExpression* Expression(int depth)
    {
        if (depth <= 0)
        {
            switch (Pick(3))
            {
            case 0:
                return Name();
            case 1:
                return Constant();
            default:
                return Pick(4) == 0 ? static_cast<MJScriptExpression*>(new MJScriptThis) : Name();
            }
        }
        const int next = depth - 1;
        switch (Pick(8))
        {
        case 0:
        case 1:
        case 2:
        {
            const auto type = static_cast<MJScriptOperator::Type>(Pick(43));
            const bool unary = MJScriptOperator::GetOperatorInfo(type) != MJScriptOperator::Binary;
            MJScriptExpression* left = Expression(next);
            return new MJScriptOperator(type, left, unary ? nullptr : Expression(next));
        }
        case 3:
        {
            MJScriptExpression* condition = Expression(next);
            MJScriptExpression* trueValue = Expression(next);
            return new MJScriptConditionalOperator(condition, trueValue, Expression(next));
        }
        case 4:
        {
            const bool brackets = Pick(2) == 0;
            MJScriptExpression* object = Expression(next);
            return new MJScriptMemberSelection(
                object, brackets ? Expression(next) : static_cast<MJScriptExpression*>(Name()),
                brackets);
        }
        case 5:
        {
            MJScriptExpression* function = Expression(next);
            return new MJScriptFunctionCall(function, Arguments(next));
        }
        case 6:
        {
            MJScriptExpression* constructor = Expression(next);
            return new MJScriptNew(constructor, Arguments(next));
        }
        default:
            return Expression(0);
        }
    }

    // A declaration: a name, or a name and its value.
    MJScriptExpression* Declaration(int depth)
    {
        if (Pick(2) == 0)
            return Name();
        MJScriptIdentifier* name = Name();
        return new MJScriptOperator(MJScriptOperator::Assign, name, Expression(depth));
    }

    MJScriptExpressionList* Declarations(int depth)
    {
        auto* list = new MJScriptExpressionList(Declaration(depth));
        for (int n = Pick(3); n > 0; --n)
            list->AddExpression(Declaration(depth));
        return list;
    }

    MJScriptStatementBlock* Block(int depth)
    {
        return new MJScriptStatementBlock(Pick(4) == 0 || depth <= 0 ? nullptr : Statements(depth));
    }

    MJScriptExpression* Maybe(int depth) { return Pick(3) == 0 ? nullptr : Expression(depth); }

    MJScriptStatement* Statement(int depth)
    {
        const int next = depth - 1;
        switch (depth <= 0 ? Pick(4) : Pick(16))
        {
        case 0:
            return new MJScriptBreak;
        case 1:
            return new MJScriptContinue;
        case 2:
            return new MJScriptEmptyStatement;
        case 3:
            return Expression(1);
        case 4:
        case 5:
            return Expression(depth);
        case 6:
            return new MJScriptVar(Declarations(next));
        case 7:
        {
            MJScriptExpression* condition = Expression(next);
            MJScriptStatement* statement = Statement(next);
            return new MJScriptIf(condition, statement, Pick(2) == 0 ? nullptr : Statement(next));
        }
        case 8:
        {
            MJScriptExpression* condition = Expression(next);
            return new MJScriptWhile(condition, Statement(next));
        }
        case 9:
        {
            MJScriptExpression* condition = Maybe(next);
            MJScriptExpression* iterator = Maybe(next);
            if (Pick(2) == 0)
            {
                MJScriptExpressionList* declarations = Declarations(next);
                return new MJScriptFor(declarations, condition, iterator, Statement(next));
            }
            MJScriptExpression* initial = Maybe(next);
            return new MJScriptFor(initial, condition, iterator, Statement(next));
        }
        case 10:
        {
            const bool declared = Pick(2) == 0;
            MJScriptExpression* variable = declared ? Declaration(next) : Expression(next);
            MJScriptExpression* object = Expression(next);
            return new MJScriptForIn(variable, object, Statement(next), declared);
        }
        case 11:
        {
            MJScriptExpression* object = Expression(next);
            return new MJScriptWith(object, Statement(next));
        }
        case 12:
            return new MJScriptReturn(Maybe(next));
        case 13:
            return Block(next);
        case 14:
        {
            MJScriptExpression* target = Expression(next);
            MJScriptFunctionDefinition* definition = Function(next, false);
            auto* statement = new MJScriptFunctionAssignment(target, definition);
            definition->Release();
            return statement;
        }
        default:
            return Expression(next);
        }
    }

    std::mt19937 m_random;
};
} // namespace

// Written and parsed again, a random tree is the same tree.
TEST(MJScriptWriteScriptVisitorTest, RandomTreesReadBackAsThemselves)
{
    for (unsigned seed = 1; seed <= 1500; ++seed)
    {
        RandomTrees random(seed);
        MJScriptStatementList* statements = random.Statements(1 + static_cast<int>(seed % 5));
        std::vector<MJScriptFunctionDefinition*> functions;
        if (seed % 3 == 0)
            functions.push_back(random.Function(3, true));
        const std::string written = Write(statements, functions);

        MJScriptParser parser;
        MJString errors;
        const bool parsed = parser.Parse(written.c_str(), errors) && errors.GetLength() == 0;
        EXPECT_TRUE(parsed) << "seed " << seed << ": " << errors << "\n" << written;
        if (parsed)
        {
            EXPECT_TRUE(MJScriptTreesEqual(statements, parser.GetTree()))
                << "seed " << seed << "\n"
                << written << "reads back as\n"
                << Write(parser.GetTree(), parser.GetFunctionList());
            EXPECT_EQ(functions.size(), parser.GetFunctionList().size());
            for (std::size_t i = 0; i < functions.size() && i < parser.GetFunctionList().size();
                 ++i)
                EXPECT_TRUE(MJScriptTreesEqual(functions[i], parser.GetFunctionList()[i]))
                    << "seed " << seed;
        }
        delete statements;
        for (MJScriptFunctionDefinition* definition : functions)
            definition->Release();
        if (HasFailure())
            break;
    }
}
