/*
 * Turns script text into token codes for a parser and leaves the node of an identifier or literal
 * in the linked value slot. GetToken hands back pushed-back tokens first; otherwise Scan picks a
 * rule by the start condition and repeats until a rule answers a code instead of -1. The rules
 * share one read position: they look ahead with Peek and consume with Advance, which also counts
 * the line feeds. SetBuffer has to come before the first token. Tokenise runs the same rules over
 * one text with colouring on and its own value slot.
 */
#include "script/MJScriptLexer.h"

#include "platform/os/MJOSText.h"
#include "script/MJScriptParser.h"
#include "script/MJScriptStrings.h"
#include "script/MJScriptTree.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>

namespace
{
// The order is that of the token codes: ScanWord adds the index to MJTokenBreak, so "break" gives
// 257 and "with", at index 15, gives 272. Moving or inserting a word shifts the codes behind it.
const char* const ms_keywords[] = {"break", "continue", "delete", "else",   "for",  "function",
                                   "if",    "in",       "new",    "return", "this", "typeof",
                                   "var",   "void",     "while",  "with"};

// Matched by index like the keywords, but from MJTokenReservedFirst: "goto" at index 18 gives 1018
// and "volatile" at index 39 gives 1039.
const char* const ms_reserved_words[] = {
    "abstract",   "boolean",  "byte",      "case",   "catch",   "char",       "class",
    "const",      "debugger", "default",   "do",     "double",  "enum",       "export",
    "extends",    "final",    "finally",   "float",  "goto",    "implements", "import",
    "instanceof", "int",      "interface", "long",   "native",  "package",    "private",
    "protected",  "public",   "short",     "static", "super",   "switch",     "synchronized",
    "throw",      "throws",   "transient", "try",    "volatile"};

// Codes 274 to 319, in order.
const char* const ms_punctuators[] = {
    "=",   ">",   "<",    "==",  "<=", ">=", "!=", ",",  "!",  "~",  "?",  ":",
    ".",   "&&",  "||",   "++",  "--", "+",  "-",  "*",  "/",  "&",  "|",  "^",
    "%",   "<<",  ">>",   ">>>", "+=", "-=", "*=", "/=", "&=", "|=", "^=", "%=",
    "<<=", ">>=", ">>>=", "(",   ")",  "{",  "}",  "[",  "]",  ";"};

// Line ends are left out on purpose: ScanText takes them in a branch of its own, which also
// records the line end.
bool IsBlank(int c)
{
    return c == '\t' || c == '\v' || c == '\f' || c == ' ';
}

bool IsDigit(int c)
{
    return c >= '0' && c <= '9';
}

bool IsOctalDigit(int c)
{
    return c >= '0' && c <= '7';
}

// Bytes from 0x80 on are not word characters, so an accented letter outside a literal or comment
// ends up as unrecognised. The -1 that Peek gives at the end fails here too, which stops the
// loops.
bool IsWordStart(int c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '$' || c == '_';
}

bool IsWordPart(int c)
{
    return IsWordStart(c) || IsDigit(c);
}

// Appends the byte an escape gives. Script texts are UTF-8, and a byte from
// 0x80 on stands for its Windows-1252 character, which is appended in UTF-8
// so that the text stays valid (and publishes as that character).
void AppendEscapedByte(std::string& value, int byte)
{
    MJOSText::AppendUtf8(
        value, byte < 0x100 ? MJOSText::Windows1252ToUnicode(static_cast<unsigned char>(byte))
                            : static_cast<char32_t>(byte));
}

// The value of a string literal's text (quotes included).
MJScriptConstant* StringConstant(const std::string& literal)
{
    std::string value;
    bool ended = false;
    std::size_t last = literal.size() - 1;
    for (std::size_t i = 1; i < last; ++i)
    {
        unsigned char c = static_cast<unsigned char>(literal[i]);
        if (c == 0)
            return new MJScriptConstant(""); // a raw zero byte empties the literal
        int byte = c;
        bool numeric = false;
        if (c == '\\')
        {
            unsigned char d = static_cast<unsigned char>(literal[++i]);
            switch (d)
            {
            case 'b':
                byte = 8;
                break;
            case 'f':
                byte = 12;
                break;
            case 'n':
                byte = 10;
                break;
            case 'r':
                byte = 13;
                break;
            case 't':
                byte = 9;
                break;
            case 'x':
                // \x41 gives 4 * 16 + 1 = 65.
                byte = MJOSText::HexDigit(literal[i + 1]) * 16 + MJOSText::HexDigit(literal[i + 2]);
                numeric = true;
                i += 2;
                break;
            case 'u':
                // Only the low byte of the character is kept.
                byte = MJOSText::HexDigit(literal[i + 3]) * 16 + MJOSText::HexDigit(literal[i + 4]);
                numeric = true;
                i += 4;
                break;
            default:
                // Takes up to three octal digits, the third only while the value is below 32, so
                // the result never passes 31 * 8 + 7 = 255. \101 goes 1, 8, 65; \477 stops at 39
                // and leaves the last 7 as an ordinary character. The tests against last keep the
                // closing quote out.
                if (IsOctalDigit(d))
                {
                    numeric = true;
                    byte = d - '0';
                    if (i + 1 < last && IsOctalDigit(literal[i + 1]))
                    {
                        byte = byte * 8 + (literal[++i] - '0');
                        if (byte < 32 && i + 1 < last && IsOctalDigit(literal[i + 1]))
                            byte = byte * 8 + (literal[++i] - '0');
                    }
                }
                else
                {
                    // Any other escaped byte stands for itself, which is how a quote or a
                    // backslash gets into the value.
                    byte = d;
                }
                break;
            }
        }
        // An escape that gives zero cuts the value there: "ab\0cd" becomes "ab". The loop still
        // runs on, because a raw zero byte further along empties the whole value.
        if (byte == 0)
            ended = true;
        if (ended)
            continue;
        // Only numeric escapes are converted. Raw bytes are already pieces of UTF-8 characters and
        // must be copied one by one unchanged.
        if (numeric)
            AppendEscapedByte(value, byte);
        else
            value += static_cast<char>(byte);
    }
    return new MJScriptConstant(value.c_str());
}
} // namespace

// The general scanner

MJLEXAnalyser::MJLEXAnalyser() = default;

MJLEXAnalyser::~MJLEXAnalyser() = default;

MJYACCParser* MJLEXAnalyser::GetParser()
{
    return m_parser;
}

int MJLEXAnalyser::GetToken()
{
    return Scan();
}

// Only the pointer is kept, so the text must stay alive and unchanged until its last token has
// been read.
void MJLEXAnalyser::SetBuffer(const char* text, int length)
{
    m_buffer = text != nullptr ? text : "";
    m_length = length < 0 ? static_cast<int>(std::strlen(m_buffer)) : length;
    m_offset = 0;
}

// The address of the parser's slot is fetched once and kept, so the parser must outlive the link.
// Linking null undoes it, and SetValue then deletes what it is given.
void MJLEXAnalyser::LinkToYACC(MJYACCParser* parser)
{
    m_parser = parser;
    m_valueSlot = parser != nullptr ? parser->GetYlvaluePtr() : nullptr;
}

int MJLEXAnalyser::GetChar()
{
    int c = Peek(0);
    if (c >= 0)
        Advance(1);
    return c;
}

// The cast keeps bytes from 0x80 on positive, so that none of them can be mistaken for the -1 that
// marks the end.
int MJLEXAnalyser::Peek(int ahead) const
{
    int at = m_offset + ahead;
    if (at >= m_length)
        return -1;
    return static_cast<unsigned char>(m_buffer[at]);
}

// Stops at the end of the text, so a count that is too large cannot push the offset past the
// length.
void MJLEXAnalyser::Advance(int count)
{
    for (int i = 0; i < count && m_offset < m_length; ++i)
    {
        if (m_buffer[m_offset] == '\n')
            ++m_line;
        ++m_offset;
    }
}

// Walks back from the offset to the line feed before it. In "ab\ncd" offset 4 passes only the "c"
// and gives column 2.
int MJLEXAnalyser::GetColumn(int offset) const
{
    offset = std::clamp(offset, 0, m_length);
    int column = 1;
    for (int at = offset - 1; at >= 0 && m_buffer[at] != '\n'; --at)
        // UTF-8 continuation bytes belong to the character before them.
        if ((static_cast<unsigned char>(m_buffer[at]) & 0xC0) != 0x80)
            ++column;
    return column;
}

// Takes ownership of the node, whether or not a slot is linked.
void MJLEXAnalyser::SetValue(MJScriptTreeElement* value)
{
    if (m_valueSlot == nullptr)
    {
        delete value;
        return;
    }
    // A value nobody took is freed rather than lost.
    MJScriptDestroyTreeElement(*m_valueSlot);
    *m_valueSlot = value;
}

// The script scanner

MJScriptLexer::MJScriptLexer() = default;

MJScriptLexer::~MJScriptLexer()
{
    DiscardPushedBack();
}

MJYACCParser* MJScriptLexer::GetParser()
{
    return GetScriptParser();
}

MJScriptParser* MJScriptLexer::GetScriptParser()
{
    // The cast gives null for another kind of parser as well as for none, so callers have to test
    // the result.
    return dynamic_cast<MJScriptParser*>(m_parser);
}

int MJScriptLexer::GetToken()
{
    // This path leaves m_eol alone, so a token that was snooped at still answers GetEOL as it did
    // when it was scanned. Codes and values lie in two parallel lists, and one is taken from each
    // to keep them in step.
    if (!m_pushedBack.IsEmpty())
    {
        MJScriptTreeElement* value = m_pushedBackValues.RemoveLast();
        if (m_valueSlot != nullptr)
        {
            MJScriptDestroyTreeElement(*m_valueSlot);
            *m_valueSlot = value;
        }
        else
        {
            MJScriptDestroyTreeElement(value);
        }
        return m_pushedBack.RemoveLast();
    }
    m_eol = false;
    // Stays -1 unless Scan skips an unrecognised byte on its way to the token.
    m_unrecognisedStart = -1;
    int token = MJLEXAnalyser::GetToken();
    // Scan skips bad bytes silently; they are reported together once the next token shows where
    // they stop. In "@@ x" the span runs from 0 to 3 and holds "@@ ", the blank included.
    if (m_unrecognisedStart >= 0)
    {
        int start = token == 0 ? GetLength() : m_tokenStart;
        int count = start - m_unrecognisedStart;
        // At most ten bytes are quoted; a span of ten or more also gets the dots.
        std::string span(GetBufferStart() + m_unrecognisedStart,
                         static_cast<std::size_t>(count < 10 ? count : 10));
        if (count >= 10)
            span += "...";
        std::string message =
            MJScriptStrings::Fill(MJScriptStrings::UnrecognisedCharacters, span.c_str());
        // The read position is already past the next token, so the column of the first bad byte is
        // handed over explicitly, before the report.
        if (MJScriptParser* parser = GetScriptParser(); parser != nullptr && !m_colouring)
            parser->SetNextErrorColumn(GetColumn(m_unrecognisedStart));
        ReportError(message.c_str());
    }
    return token;
}

// Leaves the value slot empty, as the value travels with the pushed token. A value still wanted
// must be taken from the slot first, since scanning a token that has a value frees the old one.
int MJScriptLexer::SnoopNextToken()
{
    int token = GetToken();
    InsertNextToken(token);
    return token;
}

void MJScriptLexer::InsertNextToken(int token)
{
    MJScriptTreeElement* value = nullptr;
    if (m_valueSlot != nullptr)
    {
        // Ownership moves from the slot to the list; with the slot cleared, the next SetValue does
        // not free the node.
        value = *m_valueSlot;
        *m_valueSlot = nullptr;
    }
    m_pushedBack.Add(token);
    m_pushedBackValues.Add(value);
}

void MJScriptLexer::DiscardPushedBack()
{
    while (!m_pushedBackValues.IsEmpty())
        MJScriptDestroyTreeElement(m_pushedBackValues.RemoveLast());
    m_pushedBack.RemoveAll();
}

int MJScriptLexer::IncrementCommentCounter()
{
    if (m_commentCounter == 0)
        m_commentCounter = 1;
    return m_commentCounter;
}

int MJScriptLexer::DecrementCommentCounter()
{
    return --m_commentCounter;
}

// Called once the bad byte has been consumed, hence the minus one. Only the first of a run is
// kept.
void MJScriptLexer::SetUnrecognisedStart()
{
    if (m_unrecognisedStart < 0)
        m_unrecognisedStart = GetOffset() - 1;
}

void MJScriptLexer::ReportError(const char* text)
{
    if (!m_colouring && m_parser != nullptr)
        m_parser->ReportError(text);
}

bool MJScriptLexer::Tokenise(const char* text, MJArray<int>& codes, MJArray<int>& ends,
                             MJArray<MJScriptTreeElement*>& values, bool& inComment)
{
    m_colouring = true;
    MJScriptTreeElement* local = nullptr;
    MJScriptTreeElement** linked = m_valueSlot;
    // Nodes are collected through a local slot, so colouring never disturbs the linked parser's
    // value. The old slot is put back at the end.
    m_valueSlot = &local;
    SetBuffer(text, -1);
    if (inComment)
    {
        m_startCondition = InBlockComment;
        m_commentCounter = 1;
    }
    int count = 0;
    int token = 0;
    for (;;)
    {
        int code = GetToken();
        if (code == 0)
            break;
        token = code;
        codes[count] = code;
        ends[count] = GetOffset();
        values[count] = local;
        // The caller's array owns the node now; left in the slot, it would be freed by the next
        // SetValue.
        local = nullptr;
        ++count;
    }
    // An unclosed comment gives MJTokenOpenComment as the last token. The start condition is back
    // to plain text by then, so this flag is the only thing that carries the state to the next
    // line.
    inComment = count > 0 && token == MJTokenOpenComment;
    m_colouring = false;
    m_valueSlot = linked;
    return true;
}

int MJScriptLexer::Scan()
{
    for (;;)
    {
        // Set anew on each turn, so that skipped blanks and comments do not count: for "  x" it
        // ends as 2.
        m_tokenStart = GetOffset();
        int token;
        switch (m_startCondition)
        {
        case InLineComment:
            token = ScanLineComment(m_tokenStart);
            break;
        case InBlockComment:
            token = ScanBlockComment(m_tokenStart);
            break;
        default:
            token = ScanText();
            break;
        }
        if (token >= 0)
            return token;
    }
}

// One rule of the text; -1 when the rule skipped what it matched.
int MJScriptLexer::ScanText()
{
    int start = GetOffset();
    int c = Peek(0);
    if (c < 0)
    {
        // The end of the text counts as a line end for GetEOL.
        RecordEOL();
        m_text.clear();
        return 0;
    }
    if (IsBlank(c))
    {
        int n = 1;
        while (IsBlank(Peek(n)))
            ++n;
        Advance(n);
        return m_colouring ? MJTokenBlanks : -1;
    }
    if (c == '\n' || c == '\r')
    {
        Advance(1);
        RecordEOL();
        return m_colouring ? MJTokenBlanks : -1;
    }
    // Comments are tried before punctuators, or "//" would come out as two "/" tokens.
    if (c == '/' && Peek(1) == '/')
    {
        Advance(2);
        m_startCondition = InLineComment;
        return ScanLineComment(start);
    }
    if (c == '/' && Peek(1) == '*')
    {
        Advance(2);
        m_startCondition = InBlockComment;
        IncrementCommentCounter();
        return ScanBlockComment(start);
    }
    if (IsWordStart(c))
        return ScanWord();
    if (IsDigit(c) || (c == '.' && IsDigit(Peek(1))))
    {
        int token = ScanNumber();
        if (token > 0)
            return token;
    }
    if (c == '"' || c == '\'')
    {
        // An unfinished literal gives 0 with nothing consumed. The quote then falls through to the
        // unrecognised case, and what follows it is scanned as ordinary text.
        int token = ScanString();
        if (token > 0)
            return token;
    }
    int length = ScanPunctuator();
    if (length > 0)
    {
        for (int i = 0; i < static_cast<int>(std::size(ms_punctuators)); ++i)
        {
            if (static_cast<int>(std::strlen(ms_punctuators[i])) == length &&
                std::memcmp(ms_punctuators[i], GetBufferStart() + start, length) == 0)
            {
                m_text.assign(GetBufferStart() + start, static_cast<std::size_t>(length));
                Advance(length);
                // The index in the table gives the code: "(" at index 39 gives 313, which is
                // MJTokenOpenBracket.
                return 274 + i;
            }
        }
    }
    Advance(1);
    if (m_colouring)
    {
        m_text.assign(1, static_cast<char>(c));
        return MJTokenUnrecognised;
    }
    SetUnrecognisedStart();
    return -1;
}

int MJScriptLexer::ScanLineComment(int start)
{
    for (;;)
    {
        int c = Peek(0);
        if (c < 0 || c == '\n')
        {
            // The line feed is consumed with the comment and never reaches ScanText, so the line
            // end is recorded here.
            Advance(c < 0 ? 0 : 1);
            RecordEOL();
            m_startCondition = InText;
            if (m_colouring && GetOffset() > start)
                return MJTokenComment;
            return -1;
        }
        Advance(1);
    }
}

int MJScriptLexer::ScanBlockComment(int start)
{
    for (;;)
    {
        int c = Peek(0);
        if (c < 0)
        {
            // Without this, Scan would come back to this rule at the end of the text for ever,
            // getting -1 each time.
            m_startCondition = InText;
            // Even an empty line inside a comment is one open-comment token.
            if (m_colouring)
                return MJTokenOpenComment;
            ReportError(MJScriptStrings::GetText(MJScriptStrings::EOFInComment));
            return -1; // the end follows
        }
        if (c == '*' && Peek(1) == '/')
        {
            Advance(2);
            if (DecrementCommentCounter() == 0)
            {
                m_startCondition = InText;
                return m_colouring ? MJTokenComment : -1;
            }
            continue;
        }
        if (c == '/' && Peek(1) == '*')
        {
            Advance(2);
            IncrementCommentCounter();
            continue;
        }
        // A comment that spans lines counts as a line end for the token behind it.
        if (c == '\n')
            RecordEOL();
        Advance(1);
    }
}

int MJScriptLexer::ScanWord()
{
    int n = 1;
    while (IsWordPart(Peek(n)))
        ++n;
    m_text.assign(GetBufferStart() + GetOffset(), static_cast<std::size_t>(n));
    Advance(n);
    // The whole word is compared, so "format" is not taken for "for". The slot gets a value only
    // for null, true, false and identifiers.
    for (int i = 0; i < static_cast<int>(std::size(ms_keywords)); ++i)
        if (m_text == ms_keywords[i])
            return MJTokenBreak + i;
    for (int i = 0; i < static_cast<int>(std::size(ms_reserved_words)); ++i)
        if (m_text == ms_reserved_words[i])
            return MJTokenReservedFirst + i;
    if (m_text == "null")
        SetValue(new MJScriptConstant());
    else if (m_text == "true" || m_text == "false")
        SetValue(new MJScriptConstant(m_text == "true"));
    else
    {
        SetValue(new MJScriptIdentifier(m_text.c_str()));
        return MJTokenIdentifier;
    }
    return MJTokenConstant;
}

int MJScriptLexer::ScanNumber()
{
    // The longest of the decimal, hexadecimal and octal forms; on a tie the
    // decimal form, then the hexadecimal one.
    int decimal = 0;
    if (IsDigit(Peek(0)))
    {
        decimal = 1;
        // A leading 0 stands alone in the decimal form. "012" therefore measures 1 as decimal but
        // 3 as octal, and the octal form wins with the value 10.
        if (Peek(0) != '0')
            while (IsDigit(Peek(decimal)))
                ++decimal;
        if (Peek(decimal) == '.')
        {
            ++decimal;
            while (IsDigit(Peek(decimal)))
                ++decimal;
        }
    }
    else
    {
        decimal = 1; // "." and at least one digit
        while (IsDigit(Peek(decimal)))
            ++decimal;
    }
    if (Peek(decimal) == 'e' || Peek(decimal) == 'E')
    {
        // The exponent counts only when a digit follows it; otherwise "1e" is the number 1 and
        // then the word "e".
        int e = decimal + 1;
        if (Peek(e) == '+' || Peek(e) == '-')
            ++e;
        if (IsDigit(Peek(e)))
        {
            while (IsDigit(Peek(e)))
                ++e;
            decimal = e;
        }
    }
    int hex = 0;
    if (Peek(0) == '0' && (Peek(1) == 'x' || Peek(1) == 'X') && MJOSText::HexDigit(Peek(2)) >= 0)
    {
        hex = 3;
        while (MJOSText::HexDigit(Peek(hex)) >= 0)
            ++hex;
    }
    int octal = 0;
    if (Peek(0) == '0' && IsOctalDigit(Peek(1)))
    {
        octal = 2;
        while (IsOctalDigit(Peek(octal)))
            ++octal;
    }
    const char* text = GetBufferStart() + GetOffset();
    double value = 0;
    int length;
    // "0x1F" measures 1 as decimal and 4 as hexadecimal, so it is read below as 1 * 16 + 15 = 31.
    if (decimal >= hex && decimal >= octal)
    {
        length = decimal;
        auto result = std::from_chars(text, text + length, value, std::chars_format::general);
        // from_chars leaves the value untouched when it is out of range, so one is chosen here by
        // the exponent's sign: 1e999 gives infinity and 1e-999 gives 0.
        if (result.ec == std::errc::result_out_of_range)
        {
            bool tiny = false;
            for (int i = 0; i < length; ++i)
                if (text[i] == 'e' || text[i] == 'E')
                    tiny = text[i + 1] == '-';
            value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
        }
    }
    else if (hex >= octal)
    {
        length = hex;
        for (int i = 2; i < length; ++i)
            value = value * 16 + MJOSText::HexDigit(static_cast<unsigned char>(text[i]));
    }
    else
    {
        length = octal;
        for (int i = 1; i < length; ++i)
            value = value * 8 + (text[i] - '0');
    }
    m_text.assign(text, static_cast<std::size_t>(length));
    Advance(length);
    SetValue(new MJScriptConstant(value));
    return MJTokenConstant;
}

// Measures the whole literal before consuming anything, so a failure leaves the read position at
// the quote.
int MJScriptLexer::ScanString()
{
    int quote = Peek(0);
    int n = 1;
    for (;;)
    {
        int c = Peek(n);
        if (c < 0 || c == '\n' || c == '\r')
            return 0;
        if (c == quote)
            break;
        if (c != '\\')
        {
            ++n;
            continue;
        }
        int d = Peek(n + 1);
        if (d < 0)
            return 0;
        int digits = d == 'x' ? 2 : d == 'u' ? 4 : 0;
        for (int i = 0; i < digits; ++i)
            if (MJOSText::HexDigit(Peek(n + 2 + i)) < 0)
                return 0;
        // The escaped byte is stepped over unseen, so an escaped quote does not close the literal
        // and an escaped line feed does not break it off.
        n += 2 + digits;
    }
    ++n;
    m_text.assign(GetBufferStart() + GetOffset(), static_cast<std::size_t>(n));
    Advance(n);
    SetValue(StringConstant(m_text));
    return MJTokenConstant;
}

// Finds the longest match whatever the order of the table: for ">>=" the best length goes from 1
// to 2 to 3.
int MJScriptLexer::ScanPunctuator() const
{
    int best = 0;
    for (const char* punctuator : ms_punctuators)
    {
        int length = static_cast<int>(std::strlen(punctuator));
        if (length <= best)
            continue;
        int i = 0;
        while (i < length && Peek(i) == static_cast<unsigned char>(punctuator[i]))
            ++i;
        if (i == length)
            best = length;
    }
    return best;
}
