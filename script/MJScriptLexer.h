#pragma once
// The script scanner. MJLEXAnalyser holds the text, the read position, the
// line count and the link to a parser; MJScriptLexer adds the script's rules:
// keywords, punctuators, literals, comments, the line-end flag that automatic
// semicolons need, tokens pushed back for them, and a colouring mode in which
// blanks, comments and unrecognised characters come back as tokens too, so
// that the tokens of a line tile it.

#include "script/MJArray.h"

#include <string>

class MJYACCParser;
class MJScriptParser;
class MJScriptTreeElement;

// Token codes, shared with the parser and the colouring of the edit control.
enum MJScriptToken
{
    MJTokenEnd = 0,
    MJTokenError = 256,
    MJTokenBreak = 257,
    MJTokenContinue,
    MJTokenDelete,
    MJTokenElse,
    MJTokenFor,
    MJTokenFunction,
    MJTokenIf,
    MJTokenIn,
    MJTokenNew,
    MJTokenReturn,
    MJTokenThis,
    MJTokenTypeof,
    MJTokenVar,
    MJTokenVoid,
    MJTokenWhile,
    MJTokenWith = 272,
    MJTokenIdentifier = 273,
    MJTokenAssign = 274, // "=", the first punctuator
    MJTokenComma = 281,
    MJTokenOpenBracket = 313,  // "("
    MJTokenCloseBracket = 314, // ")"
    MJTokenOpenBrace = 315,    // "{"
    MJTokenCloseBrace = 316,   // "}"
    MJTokenSemicolon = 319,    // ";", the last punctuator
    MJTokenConstant = 320,
    MJTokenReservedFirst = 1000, // "abstract"
    MJTokenGoto = 1018,
    MJTokenReservedLast = 1039, // "volatile"
    // Colouring mode only.
    MJTokenBlanks = 2000,
    MJTokenComment = 2001,
    MJTokenOpenComment = 2002,
    MJTokenUnrecognised = 2003,
};

class MJLEXAnalyser
{
public:
    enum StartCondition
    {
        InText,
        InLineComment,
        InBlockComment,
    };

    MJLEXAnalyser();
    MJLEXAnalyser(const MJLEXAnalyser&) = delete;
    MJLEXAnalyser& operator=(const MJLEXAnalyser&) = delete;
    virtual ~MJLEXAnalyser();

    virtual MJYACCParser* GetParser();
    // The next token's code; 0 at the end of the text.
    virtual int GetToken();

    // length -1: up to the terminating zero. The line number and the start
    // condition carry on from the previous buffer.
    void SetBuffer(const char* text, int length);
    // The text of the last token.
    const char* GetYYText() const { return m_text.c_str(); }
    // 1 plus the line feeds read so far.
    int GetLineNumber() const { return m_line; }
    // The column, counted in characters from 1, of the byte at offset on its
    // line of the buffer.
    int GetColumn(int offset) const;
    // Token values go into the parser's value slot from now on.
    void LinkToYACC(MJYACCParser* parser);
    // The next byte, or -1 at the end.
    int GetChar();

protected:
    // The rules: scans from the read position and answers a token code.
    virtual int Scan() = 0;

    int Peek(int ahead) const;
    // Consumes count bytes, counting the line feeds among them.
    void Advance(int count);
    // Bytes consumed so far.
    int GetOffset() const { return m_offset; }
    int GetLength() const { return m_length; }
    const char* GetBufferStart() const { return m_buffer; }
    // Sets the token's value: into the linked slot, or dropped when there is none.
    void SetValue(MJScriptTreeElement* value);

    MJScriptTreeElement** m_valueSlot = nullptr;
    StartCondition m_startCondition = InText;
    int m_line = 1;
    std::string m_text;
    MJYACCParser* m_parser = nullptr;

private:
    const char* m_buffer = nullptr;
    int m_offset = 0;
    int m_length = 0;
};

class MJScriptLexer : public MJLEXAnalyser
{
public:
    MJScriptLexer();
    ~MJScriptLexer() override;

    // The linked parser when it is a script parser.
    MJYACCParser* GetParser() override;
    MJScriptParser* GetScriptParser();
    int GetToken() override;

    // Scans the next token and pushes it back, so that it comes next again.
    int SnoopNextToken();
    // The next GetToken delivers the most recently pushed token first, with
    // the value the slot held when it was pushed.
    void InsertNextToken(int token);
    // Drops pushed-back tokens and frees their values.
    void DiscardPushedBack();

    void ResetCommentCounter() { m_commentCounter = 0; }
    int IncrementCommentCounter();
    int DecrementCommentCounter();
    void RecordEOL() { m_eol = true; }
    // Whether a line end (or the end of the text) came before the token just
    // delivered.
    bool GetEOL() const { return m_eol; }
    void SetUnrecognisedStart();
    // The column of the start of the token read last (the end of the text
    // after the last token).
    int GetTokenColumn() const { return GetColumn(m_tokenStart); }

    // Tokenises one line in colouring mode: codes, end offsets and values (the
    // caller owns the nodes). inComment tells whether the text starts inside a
    // block comment, and afterwards whether it ends inside one.
    bool Tokenise(const char* text, MJArray<int>& codes, MJArray<int>& ends,
                  MJArray<MJScriptTreeElement*>& values, bool& inComment);

protected:
    int Scan() override;

private:
    void ReportError(const char* text);
    int ScanText();
    int ScanLineComment(int start);
    int ScanBlockComment(int start);
    int ScanWord();
    // The length of the longest number at the read position, 0 when none.
    int ScanNumber();
    int ScanString();
    int ScanPunctuator() const;

    bool m_colouring = false;
    int m_commentCounter = 0;
    bool m_eol = false;
    int m_unrecognisedStart = -1;
    int m_tokenStart = 0;
    MJArray<int> m_pushedBack;
    MJArray<MJScriptTreeElement*> m_pushedBackValues;
};
