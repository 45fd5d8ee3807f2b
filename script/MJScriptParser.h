#pragma once
// The script parser: the script grammar over the LALR(1) driver, with its own
// scanner, automatic semicolons and error rules. It builds a list of top-level
// statements and a list of top-level function declarations, and keeps both
// until it is destroyed. Problems go to the error text as "(line) : message"
// lines; they never stop the parse unless recovery is impossible.

#include "script/MJScriptLexer.h"
#include "script/MJScriptTree.h"
#include "script/MJYACCParser.h"

#include <string>
#include <vector>

class MJScriptCodeNameTable;

// The script grammar's tables, made by bison at build time.
const MJYACCTables& MJScriptGrammarTables();

class MJScriptParser : public MJYACCParser, public MJScriptCodeSource
{
public:
    // The table (which may be none) names the code of each line.
    explicit MJScriptParser(MJScriptCodeNameTable* codeNames = nullptr);
    ~MJScriptParser() override;

    // Messages come from the error rules instead; the place where the error
    // was met is kept for them.
    void YYSyntaxError() override;
    // "(line) : text" with the line in its code; a line of an included file
    // is named with the file: "name(line) : text".
    void ReportError(const char* text) override;
    using MJYACCParser::ReportError;
    // The scanner's next report concerns the character at this column of
    // the current line.
    void SetNextErrorColumn(int column) { m_nextErrorColumn = column; }

    // Each error line of the error text as written (with its line feed) and
    // the column, counted from 1, of the character it concerns on its line.
    struct ErrorPlace
    {
        std::string line;
        int column = 0;
    };
    const std::vector<ErrorPlace>& GetErrorPlaces() const { return m_errorPlaces; }
    // The error text of the last parse as a reader is shown it: a message
    // that repeats one already given for the same line is left out (recovery
    // meets the same broken statement again further on), and each line the
    // parser placed says at which column. The script editor's check and the
    // compiler both list their errors so.
    std::string ListErrors(const char* errorText) const;

    // True unless the parse aborted. True does not mean free of errors: see
    // the error text and GetErrorCount.
    virtual bool Parse(const char* text, MJString& errorText, int length = -1);

    // The top-level statements; none for a text without any.
    MJScriptStatementList* GetTree() const { return m_tree; }
    // The top-level function declarations, each held by one reference.
    const std::vector<MJScriptFunctionDefinition*>& GetFunctionList() const { return m_functions; }

    void AddToStatementList(MJScriptStatement* statement);
    void AddFunctionDefinition(MJScriptFunctionDefinition* definition);
    // Ends a statement with a ";" where a line end or "}" allows one.
    void InsertSemiColon();
    void GetCodePosition(MJScriptCodePosition& position) override;

    MJScriptLexer& GetLexer() { return m_lexer; }

    // Whether the rule actions line up with the generated tables (rule by
    // rule: left side and length).
    static bool CheckGrammarTables();

protected:
    MJScriptTreeElement* YYReduce(int rule, MJScriptTreeElement** values, int count) override;
    void DestroyValue(MJScriptTreeElement* value) override;

private:
    MJScriptLexer m_lexer;
    MJScriptStatementList* m_tree = nullptr;
    std::vector<MJScriptFunctionDefinition*> m_functions;
    MJScriptCodeNameTable* m_codeNames;
    std::vector<ErrorPlace> m_errorPlaces;
    // Where the last syntax error was met (scanner line and column), until
    // a report uses it.
    int m_metLine = 0;
    int m_metColumn = 0;
    int m_nextErrorColumn = 0;
};
