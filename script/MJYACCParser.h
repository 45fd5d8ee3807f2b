#pragma once
// A table-driven LALR(1) parser in the manner of yacc: default reductions (so
// that an empty rule can reduce without looking ahead), the error token with
// a three-token recovery window, and an error text of numbered lines. The
// grammar's tables come from bison at build time; the semantic actions are the
// derived class's. Every symbol on the stack carries one value, a tree node or
// none, which the parser frees exactly once when it is dropped.

#include "MJUTIL/MJString.h"

#include <string>
#include <vector>

class MJLEXAnalyser;
class MJScriptTreeElement;

// The tables of one grammar, as bison lays them out.
struct MJYACCTables
{
    std::vector<int> m_pact, m_defact, m_pgoto, m_defgoto, m_table, m_check;
    std::vector<int> m_r1, m_r2, m_translate;
    // Symbol names by number; rule r has left side m_names[m_r1[r]].
    std::vector<std::string> m_names;
    int m_last = 0;
    int m_tokens = 0; // number of terminal symbols
    int m_final = 0;
    int m_pactDefault = 0; // the "use the default action" marker of m_pact
    int m_tableError = 0;  // the "syntax error" marker of m_table
    bool m_tableHasErrors = false;
    int m_maxToken = 0;
};

class MJYACCParser
{
public:
    enum ErrorType
    {
        Error = 0,
        Warning = 1,
    };

    explicit MJYACCParser(const MJYACCTables& tables);
    MJYACCParser(const MJYACCParser&) = delete;
    MJYACCParser& operator=(const MJYACCParser&) = delete;
    virtual ~MJYACCParser();

    // A message from the script engine's string table.
    virtual void ReportError(unsigned id);
    // Appends "(line) : text" and counts an error.
    virtual void ReportError(const char* text);
    virtual int YYGetToken();
    // A syntax error met outside recovery; reports "Syntax Error".
    virtual void YYSyntaxError();
    virtual void YYError(const char* text, ErrorType type);

    void LinkToLEX(MJLEXAnalyser* analyser);
    MJLEXAnalyser* GetAnalyser() const { return m_analyser; }
    MJScriptTreeElement** GetYlvaluePtr() { return &m_lvalue; }

    // 0 when the text was accepted, 1 when the parse aborted.
    int Parse(const char* text, MJString& errorText, int length);
    int GetErrorCount() const { return m_errorCount; }
    int GetWarningCount() const { return m_warningCount; }

    // The deepest the state stack may grow.
    static constexpr int ms_max_depth = 10000;
    // The deepest a tree may nest. Walking a tree (the SWF script compiler,
    // the script writer, its destruction) recurses once per level; the SWF
    // compiler, the hungriest, takes up to about 650 bytes of stack a level
    // under AddressSanitizer, so a tree this deep needs under 3 MB even there,
    // well inside the 8 MB of a main or default worker thread. Deeper input is
    // refused as an error with its line.
    static constexpr int ms_max_tree_depth = 4000;
    static constexpr int ms_initial_depth = 100;

protected:
    // Runs rule's action over its right side's values ($1 at values[0]). The
    // action takes a value by setting its entry to null; the parser frees the
    // values left. Answers the left side's value.
    virtual MJScriptTreeElement* YYReduce(int rule, MJScriptTreeElement** values, int count) = 0;
    // Frees one value of the stack or of the lookahead.
    virtual void DestroyValue(MJScriptTreeElement* value) = 0;

    // For actions: the lookahead, when one is held.
    bool HasLookahead() const { return m_hasLookahead; }
    int GetLookahead() const { return m_lookahead; }
    // Hands the lookahead's value over (the lookahead keeps none).
    MJScriptTreeElement* TakeLookaheadValue();
    // Holds token, without a value, as the lookahead.
    void SetLookahead(int token);
    // Closes the recovery window.
    void YYErrOk() { m_errorWindow = 0; }
    // The nesting depth of the tree held by the value at position (from 1) of
    // the rule being reduced; 0 for no value.
    int GetValueDepth(int position) const;
    // The depth of the value the action answers, when it is not one more
    // than the deepest of the rule's values (a value passed up, a list that
    // grows sideways).
    void SetReducedDepth(int depth) { m_reducedDepth = depth; }
    // States popped before the error token was last shifted.
    int GetPoppedStates() const { return m_poppedStates; }
    // From an action of a rule ending in the error token: drop the rule's
    // states instead of reducing, pass over the state that took the error
    // token, and go on recovering further out.
    void YYRestartRecovery() { m_restartRecovery = true; }

    const MJYACCTables& GetTables() const { return m_tables; }

private:
    // 0 accepted, 1 aborted.
    int Run();
    void ReadLookahead();
    void DropLookahead();
    bool Push(int state, MJScriptTreeElement* value, int depth);
    void Pop();
    void ClearStacks();
    // Finds a state that can shift error, popping the others; false when the
    // stack runs out.
    bool ShiftErrorToken();

    const MJYACCTables& m_tables;
    std::vector<int> m_states;
    std::vector<MJScriptTreeElement*> m_values;
    std::vector<int> m_depths;
    int m_reduceLength = 0;
    int m_reducedDepth = -1;
    int m_lookahead = 0;
    bool m_hasLookahead = false;
    MJScriptTreeElement* m_lookaheadValue = nullptr;
    int m_errorWindow = 0;
    int m_poppedStates = 0;
    bool m_restartRecovery = false;
    MJScriptTreeElement* m_lvalue = nullptr;

    MJLEXAnalyser* m_analyser = nullptr;
    MJString m_errorText;
    int m_errorCount = 0;
    int m_warningCount = 0;
};
