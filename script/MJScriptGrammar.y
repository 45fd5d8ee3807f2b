/* The script language's grammar. bison makes only the LALR(1) tables of it;
   the parser that runs them, the semantic actions (MJScriptParser.cpp, one per
   rule in this order), automatic semicolons and error recovery are our own. */

%define api.prefix {mjscriptyy}
%token-table
%expect 1

%code {
#include "script/MJYACCParser.h"
#include <iterator>

/* The generated parser function is never called; these satisfy it. */
static int mjscriptyylex(void) { return 0; }
static void mjscriptyyerror(const char*) {}
}

%token BREAK 257 "break" CONTINUE 258 "continue" DELETE 259 "delete" ELSE 260 "else"
%token FOR 261 "for" FUNCTION 262 "function" IF 263 "if" IN 264 "in" NEW 265 "new"
%token RETURN 266 "return" THIS 267 "this" TYPEOF 268 "typeof" VAR 269 "var"
%token VOID 270 "void" WHILE 271 "while" WITH 272 "with"
%token IDENT 273
%token ASSIGN 274 "=" GT 275 ">" LT 276 "<" EQ 277 "==" LE 278 "<=" GE 279 ">=" NE 280 "!="
%token COMMA 281 "," NOT 282 "!" BITNOT 283 "~" QUESTION 284 "?" COLON 285 ":" DOT 286 "."
%token AND 287 "&&" OR 288 "||" INC 289 "++" DEC 290 "--" PLUS 291 "+" MINUS 292 "-"
%token STAR 293 "*" SLASH 294 "/" BITAND 295 "&" BITOR 296 "|" BITXOR 297 "^" PERCENT 298 "%"
%token SHL 299 "<<" SHR 300 ">>" USHR 301 ">>>" PLUSEQ 302 "+=" MINUSEQ 303 "-="
%token STAREQ 304 "*=" SLASHEQ 305 "/=" ANDEQ 306 "&=" OREQ 307 "|=" XOREQ 308 "^="
%token PERCENTEQ 309 "%=" SHLEQ 310 "<<=" SHREQ 311 ">>=" USHREQ 312 ">>>="
%token LPAREN 313 "(" RPAREN 314 ")" LBRACE 315 "{" RBRACE 316 "}" LBRACKET 317 "["
%token RBRACKET 318 "]" SEMICOLON 319 ";"
%token CONST 320
%token ABSTRACT 1000 BOOLEAN 1001 BYTE 1002 CASE 1003 CATCH 1004 CHAR 1005 CLASS 1006
%token KCONST 1007 DEBUGGER 1008 DEFAULT 1009 DO 1010 DOUBLE 1011 ENUM 1012 EXPORT 1013
%token EXTENDS 1014 FINAL 1015 FINALLY 1016 FLOAT 1017 GOTO 1018 IMPLEMENTS 1019
%token IMPORT 1020 INSTANCEOF 1021 INT 1022 INTERFACE 1023 LONG 1024 NATIVE 1025
%token PACKAGE 1026 PRIVATE 1027 PROTECTED 1028 PUBLIC 1029 SHORT 1030 STATIC 1031
%token SUPER 1032 SWITCH 1033 SYNCHRONIZED 1034 THROW 1035 THROWS 1036 TRANSIENT 1037
%token TRY 1038 VOLATILE 1039

%start Program

%%

AutoSemicolon: %empty ;

PrimaryExpression: "this"
    | IDENT
    | CONST
    | "(" Expression ")"
    | "(" Expression error ;

MemberExpression: PrimaryExpression
    | MemberExpression "[" Expression "]"
    | MemberExpression "." IDENT
    | "new" MemberExpression Arguments ;

NewExpression: MemberExpression
    | "new" NewExpression ;

CallExpression: MemberExpression Arguments
    | CallExpression Arguments
    | CallExpression "[" Expression "]"
    | CallExpression "." IDENT ;

Arguments: "(" ")"
    | "(" ArgumentList ")" ;

ArgumentList: AssignmentExpression
    | ArgumentList "," AssignmentExpression ;

LeftHandSideExpression: NewExpression
    | CallExpression ;

PostfixExpression: LeftHandSideExpression
    | LeftHandSideExpression "++"
    | LeftHandSideExpression "--" ;

UnaryExpression: PostfixExpression
    | "delete" UnaryExpression
    | "void" UnaryExpression
    | "typeof" UnaryExpression
    | "++" UnaryExpression
    | "--" UnaryExpression
    | "+" UnaryExpression
    | "-" UnaryExpression
    | "~" UnaryExpression
    | "!" UnaryExpression ;

MultiplicativeExpression: UnaryExpression
    | MultiplicativeExpression "*" UnaryExpression
    | MultiplicativeExpression "/" UnaryExpression
    | MultiplicativeExpression "%" UnaryExpression ;

AdditiveExpression: MultiplicativeExpression
    | AdditiveExpression "+" MultiplicativeExpression
    | AdditiveExpression "-" MultiplicativeExpression ;

ShiftExpression: AdditiveExpression
    | ShiftExpression "<<" AdditiveExpression
    | ShiftExpression ">>" AdditiveExpression
    | ShiftExpression ">>>" AdditiveExpression ;

RelationalExpression: ShiftExpression
    | RelationalExpression "<" ShiftExpression
    | RelationalExpression ">" ShiftExpression
    | RelationalExpression "<=" ShiftExpression
    | RelationalExpression ">=" ShiftExpression ;

EqualityExpression: RelationalExpression
    | EqualityExpression "==" RelationalExpression
    | EqualityExpression "!=" RelationalExpression ;

BitwiseANDExpression: EqualityExpression
    | BitwiseANDExpression "&" EqualityExpression ;

BitwiseXORExpression: BitwiseANDExpression
    | BitwiseXORExpression "^" BitwiseANDExpression ;

BitwiseORExpression: BitwiseXORExpression
    | BitwiseORExpression "|" BitwiseXORExpression ;

LogicalANDExpression: BitwiseORExpression
    | LogicalANDExpression "&&" BitwiseORExpression ;

LogicalORExpression: LogicalANDExpression
    | LogicalORExpression "||" LogicalANDExpression ;

ConditionalExpression: LogicalORExpression
    | LogicalORExpression "?" AssignmentExpression ":" AssignmentExpression ;

AssignmentExpression: ConditionalExpression
    | LeftHandSideExpression "=" AssignmentExpression
    | LeftHandSideExpression "*=" AssignmentExpression
    | LeftHandSideExpression "/=" AssignmentExpression
    | LeftHandSideExpression "%=" AssignmentExpression
    | LeftHandSideExpression "+=" AssignmentExpression
    | LeftHandSideExpression "-=" AssignmentExpression
    | LeftHandSideExpression "<<=" AssignmentExpression
    | LeftHandSideExpression ">>=" AssignmentExpression
    | LeftHandSideExpression ">>>=" AssignmentExpression
    | LeftHandSideExpression "&=" AssignmentExpression
    | LeftHandSideExpression "^=" AssignmentExpression
    | LeftHandSideExpression "|=" AssignmentExpression ;

Expression: AssignmentExpression
    | Expression "," AssignmentExpression ;

Statement: Block
    | VariableStatement
    | EmptyStatement
    | ExpressionStatement
    | IfStatement
    | IterationStatement
    | ContinueStatement
    | BreakStatement
    | ReturnStatement
    | WithStatement
    | FunctionAssignmentStatement
    | error ";" ;

Block: "{" "}"
    | "{" StatementList "}"
    | error "}" ;

StatementList: Statement
    | StatementList Statement ;

VariableStatement: "var" VariableDeclarationList AutoSemicolon ";" ;

VariableDeclarationList: VariableDeclaration
    | VariableDeclarationList "," VariableDeclaration ;

VariableDeclaration: IDENT
    | IDENT Initialiser ;

Initialiser: "=" AssignmentExpression ;

EmptyStatement: ";" ;

ExpressionStatement: Expression AutoSemicolon ";" ;

IfStatement: "if" "(" Expression ")" Statement "else" Statement
    | "if" "(" Expression ")" Statement ;

IterationStatement: "while" "(" Expression ")" Statement
    | "for" "(" ";" ";" ")" Statement
    | "for" "(" ";" ";" Expression ")" Statement
    | "for" "(" ";" Expression ";" ")" Statement
    | "for" "(" ";" Expression ";" Expression ")" Statement
    | "for" "(" Expression ";" ";" ")" Statement
    | "for" "(" Expression ";" ";" Expression ")" Statement
    | "for" "(" Expression ";" Expression ";" ")" Statement
    | "for" "(" Expression ";" Expression ";" Expression ")" Statement
    | "for" "(" "var" VariableDeclarationList ";" ";" ")" Statement
    | "for" "(" "var" VariableDeclarationList ";" ";" Expression ")" Statement
    | "for" "(" "var" VariableDeclarationList ";" Expression ";" ")" Statement
    | "for" "(" "var" VariableDeclarationList ";" Expression ";" Expression ")" Statement
    | "for" "(" LeftHandSideExpression "in" Expression ")" Statement
    | "for" "(" "var" VariableDeclaration "in" Expression ")" Statement ;

ContinueStatement: "continue" AutoSemicolon ";" ;

BreakStatement: "break" AutoSemicolon ";" ;

ReturnStatement: "return" AutoSemicolon ";"
    | "return" AutoSemicolon Expression AutoSemicolon ";" ;

WithStatement: "with" "(" Expression ")" Statement ;

FunctionDeclaration: "function" IDENT "(" ")" Block
    | "function" IDENT "(" FormalParameterList ")" Block ;

FormalParameterList: IDENT
    | FormalParameterList "," IDENT ;

FunctionExpression: "function" "(" ")" Block
    | "function" "(" FormalParameterList ")" Block ;

FunctionAssignmentStatement: LeftHandSideExpression "=" FunctionExpression ;

Program: SourceElements
    | %empty ;

SourceElements: SourceElement
    | SourceElements SourceElement ;

SourceElement: Statement
    | FunctionDeclaration ;

%%

namespace
{
template <typename T, std::size_t N> std::vector<int> Table(const T (&entries)[N])
{
    return std::vector<int>(std::begin(entries), std::end(entries));
}

MJYACCTables MakeTables()
{
    MJYACCTables tables;
    tables.m_pact = Table(yypact);
    tables.m_defact = Table(yydefact);
    tables.m_pgoto = Table(yypgoto);
    tables.m_defgoto = Table(yydefgoto);
    tables.m_table = Table(yytable);
    tables.m_check = Table(yycheck);
    tables.m_r1 = Table(yyr1);
    tables.m_r2 = Table(yyr2);
    tables.m_translate = Table(yytranslate);
    for (const char* name : yytname)
        if (name != nullptr)
            tables.m_names.emplace_back(name);
    tables.m_last = YYLAST;
    tables.m_tokens = YYNTOKENS;
    tables.m_final = YYFINAL;
    tables.m_pactDefault = YYPACT_NINF;
    tables.m_tableError = YYTABLE_NINF;
    tables.m_tableHasErrors = yytable_value_is_error(YYTABLE_NINF);
    tables.m_maxToken = YYMAXUTOK;
    return tables;
}
} // namespace

const MJYACCTables& MJScriptGrammarTables()
{
    static const MJYACCTables tables = MakeTables();
    return tables;
}
