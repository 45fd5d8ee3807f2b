/*
 * Checks the scanner in its three uses: as the token source of a parser, as the splitter of single
 * lines for colouring, and through the error text a parse produces. The helpers run a text through
 * one of these and turn the result into plain lists or strings that the tests compare. Scanning
 * for the parser drops blanks and comments and ends with token 0. Colouring keeps them as tokens,
 * and carries from one line to the next whether a block comment is still open.
 */
#include "script/MJScriptLexer.h"
#include "script/MJScriptParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct Token
{
    int code;
    std::string value; // identifier name or constant value, "-" for none
    // Set when a line end lies between the previous token and this one, and also on the end of the
    // text.
    bool eol;
    int line;
};

// Scans the whole text through a parser's scanner, so that values are kept.
std::vector<Token> Scan(const char* text, int length = -1)
{
    // The scanner leaves a token's value in a slot of the parser, so a scanner on its own would
    // not do here.
    MJScriptParser parser;
    MJScriptLexer& lexer = parser.GetLexer();
    lexer.SetBuffer(text, length);
    std::vector<Token> tokens;
    // Stops a scanner that never reaches the end. The list then lacks its closing 0, so
    // comparisons of whole lists fail instead of hanging.
    for (int guard = 0; guard < 100; ++guard)
    {
        Token token{lexer.GetToken(), "-", false, 0};
        token.eol = lexer.GetEOL();
        token.line = lexer.GetLineNumber();
        // A reference to the parser's own pointer, so that clearing it below clears it in the
        // parser too.
        MJScriptTreeElement*& slot = *parser.GetYlvaluePtr();
        if (auto* name = dynamic_cast<MJScriptIdentifier*>(slot))
            token.value = name->GetName();
        else if (auto* constant = dynamic_cast<MJScriptConstant*>(slot))
            token.value = static_cast<const char*>(constant->GetValue().GetContantString());
        MJScriptDestroyTreeElement(slot);
        // Without this, a following token that has no value would be read through the element just
        // destroyed.
        slot = nullptr;
        // The end token is stored before the loop stops, which is why each expected list of codes
        // closes with 0.
        tokens.push_back(token);
        if (token.code == 0)
            break;
    }
    return tokens;
}

std::vector<int> Codes(const char* text)
{
    std::vector<int> codes;
    for (const Token& token : Scan(text))
        codes.push_back(token.code);
    return codes;
}

// Every token but the last leaves its value and one blank, so the expected strings end in a blank.
// "1e+" gives "1 e - ", the dash standing for the plus, which has no value.
std::string Values(const char* text)
{
    std::string values;
    for (const Token& token : Scan(text))
        if (token.code != 0)
            values += token.value + " ";
    return values;
}

struct Colour
{
    int code;
    // Offset just past the token. The next token starts there, so the ends alone describe the
    // whole line.
    int end;
};

// The flag goes in as the state left by the line before and comes out as the state for the next.
// The three arrays run in parallel, and the values belong to the caller, who has to destroy them.
std::vector<Colour> Tokenise(const char* text, bool& inComment)
{
    MJScriptLexer lexer;
    MJArray<int> codes, ends;
    MJArray<MJScriptTreeElement*> values;
    EXPECT_TRUE(lexer.Tokenise(text, codes, ends, values, inComment));
    std::vector<Colour> result;
    for (int i = 0; i < codes.GetCount(); ++i)
    {
        result.push_back({codes[i], ends[i]});
        MJScriptDestroyTreeElement(values[i]);
    }
    return result;
}

// The answer of Parse is dropped, since the tests look only at the text of the errors.
MJString ParseErrors(const char* text)
{
    MJScriptParser parser;
    MJString errors;
    parser.Parse(text, errors);
    return errors;
}
} // namespace

TEST(MJScriptLexerTest, EmptyTextEndsAtOnceWithLineEnd)
{
    std::vector<Token> tokens = Scan("");
    ASSERT_EQ(1u, tokens.size());
    EXPECT_EQ(0, tokens[0].code);
    EXPECT_TRUE(tokens[0].eol);
}

TEST(MJScriptLexerTest, LineEndsAndLineNumbers)
{
    std::vector<Token> tokens = Scan("a\r\nb");
    ASSERT_EQ(3u, tokens.size());
    EXPECT_EQ(MJTokenIdentifier, tokens[0].code);
    EXPECT_FALSE(tokens[0].eol);
    EXPECT_EQ(1, tokens[0].line);
    EXPECT_EQ(MJTokenIdentifier, tokens[1].code);
    EXPECT_TRUE(tokens[1].eol);
    EXPECT_EQ(2, tokens[1].line);
    // A carriage return alone ends a line for semicolons but is not counted.
    std::vector<Token> cr = Scan("a\rb");
    EXPECT_TRUE(cr[1].eol);
    EXPECT_EQ(1, cr[1].line);
}

TEST(MJScriptLexerTest, CommentsDoNotNest)
{
    EXPECT_EQ((std::vector<int>{MJTokenIdentifier, 293, 294, 0}), Codes("/* a /* b */ d */"));
    std::vector<Token> tokens = Scan("x // note");
    ASSERT_EQ(2u, tokens.size());
    EXPECT_EQ(MJTokenIdentifier, tokens[0].code);
    EXPECT_EQ(0, tokens[1].code);
    EXPECT_TRUE(tokens[1].eol);
    // A line end inside a block comment counts as one before the next token.
    std::vector<Token> block = Scan("a /*\n*/ b");
    EXPECT_TRUE(block[1].eol);
    EXPECT_EQ(2, block[1].line);
    EXPECT_EQ((std::vector<int>{MJTokenIdentifier, 0}), Codes("a /*/ b"));
}

TEST(MJScriptLexerTest, NumberTraps)
{
    struct Case
    {
        const char* text;
        const char* values;
    };
    // A number takes as many characters as fit, and the rest starts a new token. After a leading 0
    // only octal digits fit, so "079" is 7 and then 9, and "01.5" is 1 and then 0.5. An exponent
    // without digits is not taken, which leaves "e" as a name. A value too large for a double
    // prints as 1e999.
    const Case cases[] = {
        {"08", "0 8 "},  {"07", "7 "},      {"01.5", "1 0.5 "},  {"1e+", "1 e - "},
        {"0x", "0 x "},  {"0x1F", "31 "},   {"0X1f", "31 "},     {"1.", "1 "},
        {".5", "0.5 "},  {"1e", "1 e "},    {"1.5e2", "150 "},   {"079", "7 9 "},
        {"0.5", "0.5 "}, {"00", "0 "},      {"1e400", "1e999 "}, {"3.e1", "30 "},
        {". 5", "- 5 "}, {"1E-2", "0.01 "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.values, Values(c.text)) << c.text;
    // "1e+" is a number, an identifier and a plus.
    EXPECT_EQ((std::vector<int>{MJTokenConstant, MJTokenIdentifier, 291, 0}), Codes("1e+"));
}

TEST(MJScriptLexerTest, StringLiterals)
{
    struct Case
    {
        const char* text;
        const char* values;
    };
    const Case cases[] = {
        {"'\\u0141'", "\"A\" "},    {"'\\101'", "\"A\" "},
        {"'\\400'", "\" 0\" "},     {"\"a\\tb\"", "\"a\\tb\" "},
        {"'\\x41\\v'", "\"Av\" "},  {"'ab\\0cd'", "\"ab\" "},
        {"'\\x00z'", "\"\" "},      {"'\\7'", "\"\\x07\" "},
        {"'\\18'", "\"\\x018\" "},  {"'say \"hi\"'", "\"say \\\"hi\\\"\" "},
        {"'a\\\nb'", "\"a\\nb\" "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.values, Values(c.text)) << c.text;
    // Two hexadecimal digits are required: the quote is unrecognised and
    // scanning goes on after it.
    EXPECT_EQ((std::vector<int>{MJTokenIdentifier, 0}), Codes("'\\x4'"));
    EXPECT_EQ("x4 ", Values("'\\x4'"));
    EXPECT_EQ((std::vector<int>{MJTokenIdentifier, 0}), Codes("'abc"));
    // A raw zero byte inside the literal (possible only with a length) empties it.
    std::vector<Token> zero = Scan("'a\0b'", 5);
    ASSERT_EQ(2u, zero.size());
    EXPECT_EQ("\"\"", zero[0].value);
}

TEST(MJScriptLexerTest, WordsAndPunctuators)
{
    EXPECT_EQ((std::vector<int>{MJTokenIdentifier, 0}), Codes("While"));
    EXPECT_EQ((std::vector<int>{MJTokenWhile, MJTokenIdentifier, 0}), Codes("while whilex"));
    EXPECT_EQ((std::vector<int>{MJTokenGoto, 0}), Codes("goto"));
    EXPECT_EQ((std::vector<int>{1039, 1000, 0}), Codes("volatile abstract"));
    EXPECT_EQ("null true false $a_1 ", Values("null true false $a_1"));
    // The longest operator wins, so ">>>=" is one token, and "a+++b" below splits into "++" and
    // then "+".
    EXPECT_EQ((std::vector<int>{312, 301, 311, 299, 277, 274, 287, 288, 0}),
              Codes(">>>= >>> >>= << == = && ||"));
    EXPECT_EQ((std::vector<int>{MJTokenIdentifier, 289, 291, MJTokenIdentifier, 0}),
              Codes("a+++b"));
    // An HTML comment opening has no special meaning; it is scanned as "<", "!" and "--".
    EXPECT_EQ((std::vector<int>{276, 282, 290, 0}), Codes("<!--"));
}

TEST(MJScriptLexerTest, UnrecognisedCharactersAreReportedOncePerScan)
{
    // The reported span runs from the first unknown character to the start of the next token, so
    // the blank before x is part of it. Ten characters or more are cut to ten and marked with
    // dots, even at exactly ten; nine are shown whole.
    EXPECT_STREQ("(1) : Unrecognised Characters '# '\n", ParseErrors("# x"));
    EXPECT_STREQ("(1) : Unrecognised Characters '@@@@@@@@@@...'\n", ParseErrors("@@@@@@@@@@@@x"));
    EXPECT_STREQ("(1) : Unrecognised Characters '@@@@@@@@@@...'\n", ParseErrors("@@@@@@@@@@x"));
    EXPECT_STREQ("(1) : Unrecognised Characters '@@@@@@@@@'\n", ParseErrors("@@@@@@@@@x"));
    // The span runs on over blanks, comments and more unknown bytes.
    EXPECT_STREQ("(2) : Unrecognised Characters '# /* */\n\xE9'\n", ParseErrors("# /* */\n\xE9x"));
    // At the end of the text the span runs to the end.
    EXPECT_STREQ("(1) : Unrecognised Characters '\\'\n", ParseErrors("\\"));
    EXPECT_STREQ("(2) : EOF in comment\n", ParseErrors("/* open\n"));
}

TEST(MJScriptLexerTest, PushedBackTokensComeFirst)
{
    MJScriptLexer lexer;
    lexer.SetBuffer("a b", -1);
    // Looking ahead does not use the token up. The inserted semicolon goes in front of it, so the
    // order is semicolon, a, b and then the end.
    EXPECT_EQ(MJTokenIdentifier, lexer.SnoopNextToken());
    lexer.InsertNextToken(MJTokenSemicolon);
    EXPECT_EQ(MJTokenSemicolon, lexer.GetToken());
    EXPECT_EQ(MJTokenIdentifier, lexer.GetToken());
    EXPECT_EQ(MJTokenIdentifier, lexer.GetToken());
    EXPECT_EQ(0, lexer.GetToken());
    lexer.ResetCommentCounter();
    EXPECT_EQ(1, lexer.IncrementCommentCounter());
    // The counter stays at 1 however often it is raised, in keeping with comments that do not
    // nest, so a single decrement brings it back to 0.
    EXPECT_EQ(1, lexer.IncrementCommentCounter());
    EXPECT_EQ(0, lexer.DecrementCommentCounter());
}

TEST(MJScriptLexerTest, ColouringTilesTheLine)
{
    bool inComment = false;
    std::vector<Colour> tokens = Tokenise("a  // c\n", inComment);
    ASSERT_EQ(3u, tokens.size());
    EXPECT_EQ(MJTokenIdentifier, tokens[0].code);
    EXPECT_EQ(1, tokens[0].end);
    EXPECT_EQ(MJTokenBlanks, tokens[1].code);
    EXPECT_EQ(3, tokens[1].end);
    EXPECT_EQ(MJTokenComment, tokens[2].code);
    // The comment takes the line end with it: 1 for the name, 2 blanks and 5 for "// c" and the
    // line feed make 8.
    EXPECT_EQ(8, tokens[2].end);
    EXPECT_FALSE(inComment);

    tokens = Tokenise("/* x", inComment);
    ASSERT_EQ(1u, tokens.size());
    EXPECT_EQ(MJTokenOpenComment, tokens[0].code);
    EXPECT_TRUE(inComment);

    tokens = Tokenise("y */ z", inComment);
    ASSERT_EQ(3u, tokens.size());
    EXPECT_EQ(MJTokenComment, tokens[0].code);
    EXPECT_EQ(4, tokens[0].end);
    EXPECT_EQ(MJTokenBlanks, tokens[1].code);
    EXPECT_EQ(MJTokenIdentifier, tokens[2].code);
    EXPECT_FALSE(inComment);

    // An empty line inside a comment stays inside it.
    inComment = true;
    tokens = Tokenise("", inComment);
    EXPECT_TRUE(inComment);
    inComment = false;
    tokens = Tokenise("", inComment);
    EXPECT_TRUE(tokens.empty());
    EXPECT_FALSE(inComment);

    tokens = Tokenise("'open #", inComment);
    // A string that is never closed gives only its quote as unrecognised, and scanning goes on
    // right after it: the quote, the name open, a blank and "#", ending at 7, the length of the
    // line.
    ASSERT_EQ(4u, tokens.size());
    EXPECT_EQ(MJTokenUnrecognised, tokens[0].code);
    EXPECT_EQ(1, tokens[0].end);
    EXPECT_EQ(MJTokenUnrecognised, tokens[3].code);
    EXPECT_EQ(7, tokens[3].end);
}
