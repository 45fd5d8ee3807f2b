#include "script/MJScriptSyntaxCheck.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tools/testing/OndrelTestFolder.h"

namespace
{
class MJScriptSyntaxCheckTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_temporary.IsCreated());
        m_folder = m_temporary.GetPath();
        m_options.GetIncludePaths().push_back(MJString(m_folder.c_str()));
    }

    OndrelTestFolder m_temporary{"MJScriptSyntaxCheckTest."};
    std::string m_folder;
    MJScriptOptions m_options;
};
} // namespace

TEST_F(MJScriptSyntaxCheckTest, CorrectOnlyWithoutAnyMessage)
{
    struct Case
    {
        const char* text;
        bool correct;
        const char* errors;
    };
    const Case cases[] = {
        {"", true, ""},
        {"x = 1\ny = 2", true, ""},
        {"x = 1 y = 2", false, ""}, // aborted without a message
        {"(a b);", false, "(1) : Missing Bracket at column 4\n"},
        {"a;\n#define X\nb c;", false,
         "Undefined directive '#define X'\n(3) : Syntax Error at column 3\n"},
        {"#include \"missing.js\"\nok();", false, "Cannot open include file 'missing.js'\n"},
    };
    m_options.SetPreprocessorMode(MJScriptOptions::CheckDirectives);
    for (const Case& c : cases)
    {
        MJString errors;
        EXPECT_EQ(c.correct, MJScriptCheckSyntax(c.text, m_options, errors)) << c.text;
        EXPECT_STREQ(c.errors, errors) << c.text;
    }
}

TEST_F(MJScriptSyntaxCheckTest, WithoutPreprocessingDirectivesReachTheParser)
{
    MJString errors;
    EXPECT_FALSE(MJScriptCheckSyntax("#include \"x.js\"\nok();", m_options, errors));
    EXPECT_STREQ("(1) : Unrecognised Characters '#' at column 1\n(2) : Syntax Error at column 5\n",
                 errors);
}

// Inserting included files, the check reads them too: an error in one is
// reported with the file's name and its own line, and the script's lines after
// the directive keep their numbers.
TEST_F(MJScriptSyntaxCheckTest, IncludedFilesAreCheckedToo)
{
    std::ofstream(m_folder + "/lib.js") << "a = 1;\nthis is not a script;\n";
    std::ofstream(m_folder + "/good.js") << "function twice(n) {\n\treturn n * 2;\n}\n";
    std::ofstream(m_folder + "/nested.js") << "x = 1;\n#include \"lib.js\"\ny = 2;\nbad bad;\n";
    m_options.SetPreprocessorMode(MJScriptOptions::InsertIncludes);
    MJString errors;
    EXPECT_FALSE(MJScriptCheckSyntax("#include \"lib.js\"\nok();", m_options, errors));
    EXPECT_STREQ("lib.js(2) : Syntax Error at column 6\n", errors);
    EXPECT_TRUE(MJScriptCheckSyntax("#include \"good.js\"\nok();", m_options, errors));
    EXPECT_STREQ("", errors);
    EXPECT_FALSE(
        MJScriptCheckSyntax("// one\n#include \"good.js\"\nok();\nbad bad;", m_options, errors));
    EXPECT_STREQ("(4) : Syntax Error at column 5\n", errors);
    EXPECT_FALSE(MJScriptCheckSyntax("a;\n#include \"nested.js\"\nb c;\n", m_options, errors));
    EXPECT_STREQ("lib.js(2) : Syntax Error at column 6\nnested.js(4) : Syntax Error at column 5\n"
                 "(3) : Syntax Error at column 3\n",
                 errors);
    // The caller's options are left as they were.
    EXPECT_EQ(MJScriptOptions::InsertIncludes, m_options.GetPreprocessorMode());

    // Only checking directives, the file is looked up and not read.
    m_options.SetPreprocessorMode(MJScriptOptions::CheckDirectives);
    EXPECT_TRUE(MJScriptCheckSyntax("#include \"lib.js\"\nok();", m_options, errors));
    EXPECT_STREQ("", errors);
}

// Recovery that meets a broken statement again on its line reports it again;
// the listing names each error of a line once, at the column where the parser
// met it (counted in characters, so a letter of two bytes counts once).
TEST_F(MJScriptSyntaxCheckTest, EachErrorOnceWithItsColumn)
{
    struct Case
    {
        const char* text;
        const char* errors;
    };
    const Case cases[] = {
        {"trace(1);\nif (x { y = ; }", "(2) : Syntax Error at column 7\n"},
        {"a = 1;\n  b c;\nd e;",
         "(2) : Syntax Error at column 5\n(3) : Syntax Error at column 3\n"},
        {"s = \"\u00e9t\u00e9\" x;", "(1) : Syntax Error at column 11\n"},
        // Where the comment that never ends opens.
        {"x = 1;\n/* open", "(2) : EOF in comment at column 1\n"},
    };
    for (const Case& c : cases)
    {
        MJString errors;
        EXPECT_FALSE(MJScriptCheckSyntax(c.text, m_options, errors)) << c.text;
        EXPECT_STREQ(c.errors, errors) << c.text;
    }
}
