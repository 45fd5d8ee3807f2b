// The operations where the script language agrees with ECMAScript give the
// same printed results as node; the deliberate differences differ as this
// engine defines them. node runs as a child with an argument vector; without
// it the test is skipped.

#include "platform/os/MJOSProcess.h"
#include "platform/os/MJOSTemp.h"
#include "script/tests/MJScriptCaseTable.h"

#include <cerrno>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using MJScriptTesting::Host;

namespace
{
// Each expression's value as node prints it with String(), one per line.
// Answers false (with the reason) when node cannot be run.
bool RunNode(const std::vector<std::string>& expressions, std::vector<std::string>& results,
             std::string& reason)
{
    std::string path;
    if (!MJOSTemp::CreateFile(path))
    {
        reason = "no temporary file";
        return false;
    }
    // The expressions go in as one argument each; the program evaluates them
    // with indirect eval and writes the results to the file named first.
    const char* program = "const fs = require('fs'); const out = [];"
                          "for (const e of process.argv.slice(2)) out.push(String((0, eval)(e)));"
                          "fs.writeFileSync(process.argv[1], out.join('\\n') + '\\n');";
    std::vector<std::string> arguments = {"node", "-e", program, path};
    arguments.insert(arguments.end(), expressions.begin(), expressions.end());
    int exitCode = 0;
    int error = MJOSProcess::Run(arguments, exitCode);
    if (error == ENOENT)
    {
        reason = "node is not installed (tools/install-deps.sh installs it)";
        std::remove(path.c_str());
        return false;
    }
    if (error != 0 || exitCode != 0)
    {
        reason = "node failed to run the expressions";
        std::remove(path.c_str());
        return false;
    }
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line))
        results.push_back(line);
    std::remove(path.c_str());
    return true;
}

// Each expression's value as this engine traces it.
std::vector<std::string> RunHere(const std::vector<std::string>& expressions)
{
    std::string script;
    for (const std::string& expression : expressions)
        script += "trace(" + expression + ");\n";
    Host host;
    EXPECT_EQ(host.Load(script.c_str()), "");
    host.RunToEnd();
    EXPECT_TRUE(host.GetSession().m_errors.empty());
    return host.Lines();
}

const std::vector<std::string> kAgreeing = {
    // Arithmetic, bits and shifts on 32-bit integers, comparisons.
    "5 % -3",
    "-5 % 3",
    "-1 >>> 28",
    "1 << 31 >> 31",
    "~5",
    "4294967297 | 0",
    "-7 >> 1",
    "(5 & 3) + (5 ^ 3) * 10 + (5 | 3) * 100",
    "1 == \"1\"",
    "null == void 0",
    "\"10\" < \"9\"",
    "0/0 == 0/0",
    "1/0",
    "-1/0",
    "\"3\" * \"4\"",
    "1 + \"2\"",
    "true + 1",
    "typeof \"x\"",
    "typeof null",
    // Global functions with decimal or explicit radix input.
    "parseInt(\"42px\")",
    "parseInt(\"ff\", 16)",
    "parseInt(\"12\", 36)",
    "parseInt(\"0x1A\")",
    "parseInt(\"10\", 1)",
    "parseFloat(\"3.25abc\")",
    "parseFloat(\"1e3\")",
    "parseFloat(\"abc\")",
    "escape(\"a b&c\")",
    "unescape(\"a%20b%41\")",
    "isFinite(1/0)",
    "isFinite(\"3\")",
    // Conversions by the constructors.
    "Number(true)",
    "Number()",
    "Boolean(\"\")",
    "Boolean(\"0\")",
    "String(12)",
    "new Number(\"12\") + 1",
    // Strings on ASCII text.
    "\"abc\".indexOf(\"c\", -5)",
    "\"abc\".indexOf(\"\", 10)",
    "\"aXa\".lastIndexOf(\"a\", 1)",
    "\"hello\".substring(3, 1)",
    "\"hello\".substring(-3, 99)",
    "\",a,,b,\".split(\",\").length",
    "\"abc\".split(\"\").join(\"|\")",
    "String.fromCharCode(72, 105)",
    "\"abc\".charCodeAt(1)",
    "\"abc\".charAt(5) + \"|\"",
    "\"Hello 1\".toUpperCase()",
    "\"Hello 1\".toLowerCase()",
    "new String(\"ab\").length",
    // Arrays.
    "new Array(1, 2, 3).join(\"-\")",
    "new Array(3).length",
    "new Array(1, 2, 3).reverse()",
    "new Array(10, 9, 1).sort()",
    "new Array(10, 9, void 0, \"a\").sort()",
    "new Array(1, null, void 0, 4).join()",
    // Math on exact values.
    "Math.abs(-3)",
    "Math.floor(-0.5)",
    "Math.ceil(1.2)",
    "Math.round(2.5)",
    "Math.round(-2.5)",
    "Math.pow(2, 10)",
    "Math.sqrt(16)",
    "Math.max(1, 2)",
    "Math.min(3, -3)",
    "Math.LOG10E * Math.LN10",
    // Dates in UTC.
    "Date.UTC(2004, 1, 29) / 86400000",
    "new Date(Date.UTC(2004, 14, 1)).getUTCMonth()",
    "new Date(Date.UTC(2004, -1, 1)).getUTCFullYear()",
    "new Date(-1).getUTCFullYear()",
    "new Date(-1).getUTCDay()",
    "new Date(-1).getUTCHours()",
    "new Date(-1).getUTCMilliseconds()",
    "Date.UTC(1900, 0, 0) / 86400000",
    "new Date(8.64e15 + 1).getTime()",
    "new Date(0).setUTCHours(25) / 3600000",
    "new Date(0).setUTCMinutes(5, 6, 7)",
};

struct Difference
{
    std::string m_expression;
    // What this engine gives, and what node gives.
    std::string m_here;
    std::string m_node;
};

const std::vector<Difference> kDifferences = {
    // A leading zero means octal; a text without digits is 0.
    {"parseInt(\"017\")", "15", "17"},
    {"parseInt(\"\")", "0", "NaN"},
    // A sign is an operator token for parseFloat.
    {"parseFloat(\"-2\")", "NaN", "-2"},
    // Radix digits are upper case.
    {"(255).toString(16)", "FF", "ff"},
    // Numbers print with six significant digits.
    {"1000000 + \"\"", "1e+006", "1000000"},
    {"0.1 + 0.7", "0.8", "0.7999999999999999"},
    // max and min look at two arguments; a NaN first gives the second.
    {"Math.max(1, 5, 9)", "5", "9"},
    {"Math.max(0/0, 1)", "1", "NaN"},
    {"Math.round(0.49999999999999994)", "1", "0"},
    // Strings are bytes.
    {"String.fromCharCode(321)", "A", "\xC5\x81"},
    {"unescape(\"%u263A\")", "#", "\xE2\x98\xBA"},
    {"escape(\".\")", "%2e", "."},
};
} // namespace

TEST(MJScriptNodeDifferentialTest, AgreeingOperationsPrintTheSame)
{
    std::vector<std::string> node;
    std::string reason;
    if (!RunNode(kAgreeing, node, reason))
        GTEST_SKIP() << reason;
    std::vector<std::string> here = RunHere(kAgreeing);
    ASSERT_EQ(node.size(), kAgreeing.size());
    ASSERT_EQ(here.size(), kAgreeing.size());
    for (size_t k = 0; k < kAgreeing.size(); ++k)
        EXPECT_EQ(here[k], node[k]) << kAgreeing[k];
}

TEST(MJScriptNodeDifferentialTest, DeliberateDifferences)
{
    std::vector<std::string> expressions;
    for (const Difference& difference : kDifferences)
        expressions.push_back(difference.m_expression);
    std::vector<std::string> here = RunHere(expressions);
    ASSERT_EQ(here.size(), kDifferences.size());
    for (size_t k = 0; k < kDifferences.size(); ++k)
        EXPECT_EQ(here[k], kDifferences[k].m_here) << kDifferences[k].m_expression;

    std::vector<std::string> node;
    std::string reason;
    if (!RunNode(expressions, node, reason))
        GTEST_SKIP() << reason;
    ASSERT_EQ(node.size(), kDifferences.size());
    for (size_t k = 0; k < kDifferences.size(); ++k)
    {
        EXPECT_EQ(node[k], kDifferences[k].m_node) << kDifferences[k].m_expression;
        EXPECT_NE(here[k], node[k]) << kDifferences[k].m_expression;
    }
}
