// Scripts the printer once laid out wrongly: printed twice, a comment lost
// or doubled, an identifier GO put where it reads as a batch separator, or a
// result that a second pass changes.  Each must format, keep its comments
// once, and stay as it is when formatted again (ExpectLayout checks both).
#include "LayoutCases.h"

using namespace kelvra::test;
using kelvra::formatter::FormatOptions;

namespace {

FormatOptions Version(int version) {
    FormatOptions o = FormatOptions::Default();
    o.ParserVersion = version;
    return o;
}

}  // namespace

TEST(StableLayout, CursorQueryWithForClauseAndNoFrom) {
    // The FOR of the query's own clause is its first token: the cursor's FOR
    // before SELECT is not taken for it.
    const LayoutCase cases[] = {
        {"FOR UPDATE OF", "DECLARE c CURSOR FOR SELECT 1 FOR UPDATE OF a",
         "DECLARE c CURSOR FOR\nSELECT 1 FOR UPDATE OF a"},
        {"FOR UPDATE", "DECLARE c CURSOR FOR SELECT 1 FOR UPDATE", "DECLARE c CURSOR FOR\nSELECT 1 FOR UPDATE"},
        {"FOR XML", "DECLARE c CURSOR FOR SELECT 1 FOR XML AUTO", "DECLARE c CURSOR FOR\nSELECT 1 FOR XML AUTO"},
        {"SET to a cursor", "SET @c = CURSOR FOR SELECT 1 FOR UPDATE", "SET @c = CURSOR FOR\nSELECT 1 FOR UPDATE"},
        {"under 160", "DECLARE c CURSOR FOR SELECT 1 FOR UPDATE", "DECLARE c CURSOR FOR\nSELECT 1 FOR UPDATE",
         Version(160)},
        {"under Fabric DW", "DECLARE c CURSOR FOR SELECT 1 FOR XML AUTO",
         "DECLARE c CURSOR FOR\nSELECT 1 FOR XML AUTO", Version(0)},
    };
    ExpectLayouts(cases);
}

TEST(StableLayout, CommentAmongWordsBeforeAStatementsRange) {
    // END CONVERSATION lies before the statement's range: a comment between
    // the words belongs to the batch, and is written once, where it stood.
    const LayoutCase cases[] = {
        {"first of a batch", "END /*c*/ CONVERSATION @h", "END /*c*/ CONVERSATION @h"},
        {"after a GO", "SELECT 1\nGO\nEND /*c*/ CONVERSATION @h", "SELECT 1\nGO\nEND /*c*/ CONVERSATION @h"},
        {"with a comment before it", "/*a*/ END /*c*/ CONVERSATION @h", "/*a*/ END /*c*/ CONVERSATION @h"},
        {"a line comment", "END -- c\nCONVERSATION @h;", "END -- c\nCONVERSATION @h;"},
    };
    ExpectLayouts(cases);
}

TEST(StableLayout, NameGoNeverBeginsALine) {
    // At the start of a line GO reads as the batch separator: a column or
    // procedure named go stays on the line before.
    const LayoutCase cases[] = {
        {"the only column", "CREATE TABLE t (go int);", "CREATE TABLE t (go INT\n);"},
        {"a table variable's later column", "DECLARE @t TABLE (a int, go int)", "DECLARE @t TABLE (\n    a INT, go INT\n)"},
        {"a procedure after a semicolon", ";GO", "; GO"},
        {"a broken INSERT column list",
         "INSERT t (aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa, bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb, go) VALUES (1, 2, 3)",
         "INSERT t (\n    aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa,\n    bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb, go\n)\n"
         "VALUES (1, 2, 3)"},
        {"a broken SET list",
         "UPDATE t SET aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa = 1, bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb = 2, go = 3",
         "UPDATE t\nSET\n    aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa = 1,\n    bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb = 2, go = 3"},
        {"an always broken select list", "SELECT a, go FROM t", "SELECT\n    a, go\nFROM t",
         Options([](FormatOptions& o) { o.AlwaysBreakSelectList = true; })},
        {"a block comment before it", "SELECT a, /*c*/ go FROM t", "SELECT\n    a, /*c*/ go\nFROM t",
         Options([](FormatOptions& o) { o.AlwaysBreakSelectList = true; })},
        {"a broken GROUP BY list", "SELECT a FROM t GROUP BY aaaaaaaaaa, bbbbbbbbbb, go",
         "SELECT a\nFROM t\nGROUP BY\n    aaaaaaaaaa,\n    bbbbbbbbbb, go", Width(20)},
        {"a broken ORDER BY list", "SELECT a FROM t ORDER BY aaaaaaaaaa, bbbbbbbbbb, go",
         "SELECT a\nFROM t\nORDER BY\n    aaaaaaaaaa,\n    bbbbbbbbbb, go", Width(20)},
    };
    ExpectLayouts(cases);
}

TEST(StableLayout, CommentsInsideClauses) {
    // A line comment on its own line ends that line: neither a word nor a
    // later comment of the same node follows it there.
    const LayoutCase cases[] = {
        {"between a sort key and its order", "SELECT a FROM t ORDER BY a\n-- newest first\nDESC\nGO\n",
         "SELECT a\nFROM t\nORDER BY\n    a\n    -- newest first\n    DESC\nGO\n"},
        {"a block comment after it", "SELECT a FROM t WHERE e IS\n-- x\nNOT /* y */ NULL;",
         "SELECT a\nFROM t\nWHERE e\n    -- x\n    /* y */ IS NOT NULL;"},
        {"a line comment after it", "SELECT a FROM t WHERE e IS\n-- x\nNOT -- z\nNULL;",
         "SELECT a\nFROM t\nWHERE e\n    -- x\n    -- z\n    IS NOT NULL;"},
    };
    ExpectLayouts(cases);
}

TEST(StableLayout, CommentsBeforeAnAliasOrAClauseStaySettled) {
    // What the first pass writes, a second pass writes again.
    const LayoutCase cases[] = {
        {"between an expression and its alias", "SELECT name\n-- the alias\nn FROM t;",
         "SELECT\n    name\n    -- the alias\n    n\nFROM t;"},
        {"between a table and its alias", "SELECT e.a FROM s JOIN t\n/* alias */\nx ON x.id = s.id;",
         "SELECT e.a\nFROM s\nJOIN t\n    /* alias */\n    x ON x.id = s.id;"},
        {"between a VALUES table and its alias", "SELECT * FROM (VALUES (1), (2)\n)\n-- alias\nX (a);",
         "SELECT *\nFROM (VALUES\n    (1),\n    (2)\n)\n    -- alias\n    X (a);"},
        {"after AS", "SELECT e.a FROM s JOIN t AS\n-- alias\nx ON x.id = s.id;",
         "SELECT e.a\nFROM s\nJOIN t AS\n    -- alias\n    x ON x.id = s.id;"},
        {"a comment of its own line before the words after a name",
         "UPDATE STATISTICS dbo.T\n-- refresh\nWITH ROWCOUNT = 1;",
         "UPDATE STATISTICS dbo.T\n-- refresh\nWITH ROWCOUNT = 1;"},
        {"a block comment there", "UPDATE STATISTICS dbo.T\n/* refresh */ WITH ROWCOUNT = 1;",
         "UPDATE STATISTICS dbo.T\n/* refresh */ WITH ROWCOUNT = 1;"},
        {"a block comment that begins the branch's line", "IF('')IS NOT\nNULL\n/**/DROP EXTERNAL TABLE w",
         "IF ('') IS NOT NULL\n    /**/ DROP EXTERNAL TABLE w"},
        {"between a derived table and its alias", "SELECT * FROM (SELECT a FROM t)\n/* c */\nx;",
         "SELECT *\nFROM (\n    SELECT a FROM t\n)\n    /* c */\n    x;"},
        {"between an applied function and its alias", "SELECT * FROM t CROSS APPLY f(r.id)\n-- y\nx",
         "SELECT *\nFROM t\nCROSS APPLY f(r.id)\n    -- y\n    x"},
        {"between OPENJSON and its alias", "SELECT * FROM openjson(@j)\n-- y\nx",
         "SELECT *\nFROM OPENJSON(@j)\n    -- y\n    x"},
        {"between a method call and its alias", "SELECT * FROM @x.nodes('/a')\n-- y\nt(c)",
         "SELECT *\nFROM @x.nodes('/a')\n    -- y\n    t (c)"},
    };
    ExpectLayouts(cases);
}

TEST(StableLayout, WhatFollowsGoOnItsLineStaysThere) {
    // A line is a batch separator for the client tools only when GO stands
    // alone on it (with a count or a comment): the output makes no such line
    // where the input had none.
    const LayoutCase cases[] = {
        {"a semicolon", "SELECT 1\nGO;\n", "SELECT 1\nGO;\n"},
        {"a statement at the start", "GO SELECT 2", "GO SELECT 2"},
        {"a statement after a batch", "SELECT 1\nGO SELECT 2\nGO", "SELECT 1\nGO SELECT 2\nGO"},
        {"a block comment between", "SELECT 1\nGO /* c */ SELECT 2", "SELECT 1\nGO /* c */ SELECT 2"},
        {"a line comment is no code", "SELECT 1\nGO -- c\nSELECT 2", "SELECT 1\nGO -- c\nSELECT 2"},
        {"a count as before", "SELECT 1\nGO 2;\nSELECT 3", "SELECT 1\nGO 2;\nSELECT 3"},
        {"a comment after an empty batch's GO", "SELECT 1\nGO\n-- x\nGO -- c\nCREATE PROCEDURE p AS SELECT 1",
         "SELECT 1\nGO\n-- x\nGO -- c\nCREATE PROCEDURE p\nAS\nSELECT 1"},
        {"a comment on its own line there", "SELECT 1\nGO\n-- x\nGO\n-- c\nCREATE PROCEDURE p AS SELECT 1",
         "SELECT 1\nGO\n-- x\nGO\n-- c\nCREATE PROCEDURE p\nAS\nSELECT 1"},
        // A batch's comment after the text that follows its GO stays after that text.
        {"a block comment after the semicolon", "SELECT 1\nGO; /* c */\nSELECT 2", "SELECT 1\nGO; /* c */\nSELECT 2"},
        {"the same at the end", "SELECT 1\nGO; /* c */\n", "SELECT 1\nGO; /* c */\n"},
        {"the semicolon on a later line", "SELECT 1\nGO\n; /* c */\n\nSELECT 2", "SELECT 1\nGO\n; /* c */\n\nSELECT 2"},
        {"a procedure named GO after it", "GO GO SELECT 1", "GO GO\nSELECT 1"},
        {"a block comment touching GO", "SELECT 1\nGO/*c*/;", "SELECT 1\nGO /*c*/ ;"},
        {"the same under Fabric DW", "SELECT 1\nGO/*c*/SELECT 2", "SELECT 1\nGO /*c*/ SELECT 2", Version(0)},
    };
    ExpectLayouts(cases);
}

TEST(StableLayout, ClosingParenthesesOutsideTheirNodesRanges) {
    // The parser leaves these parentheses outside the ranges of the nodes
    // they close: they are written with them, without a blank.
    const LayoutCase cases[] = {
        {"a masked column", "CREATE TABLE t (a int MASKED WITH (FUNCTION = 'default()'));",
         "CREATE TABLE t (\n    a INT MASKED WITH (FUNCTION = 'default()')\n);"},
        {"a masked column before another", "CREATE TABLE t (a int MASKED WITH (FUNCTION = 'default()'), b int);",
         "CREATE TABLE t (\n    a INT MASKED WITH (FUNCTION = 'default()'),\n    b INT\n);"},
        {"endpoint option lists",
         "CREATE ENDPOINT e AS HTTP (PATH = '/x', AUTHENTICATION = (NTLM, KERBEROS), PORTS = (CLEAR)) FOR SOAP "
         "(WSDL = DEFAULT)",
         "CREATE ENDPOINT e AS HTTP (PATH = '/x', AUTHENTICATION = (NTLM, KERBEROS), PORTS = (CLEAR)) FOR SOAP "
         "(WSDL = DEFAULT)",
         Version(100)},
        // Past the statement's range: written as the source joined them.
        {"a truncated table's partitions, kept as source text", "TRUNCATE TABLE t WITH (PARTITIONS (1, 3 TO 5))",
         "TRUNCATE TABLE t WITH (PARTITIONS (1, 3 TO 5))"},
        {"an external library's language", "CREATE EXTERNAL LIBRARY l FROM (CONTENT = 'a.zip') WITH (LANGUAGE = 'R')",
         "CREATE EXTERNAL LIBRARY l FROM (CONTENT = 'a.zip') WITH (LANGUAGE = 'R')"},
        {"after a block comment", "TRUNCATE TABLE t WITH (PARTITIONS (1, 3 TO 5) /*c*/)",
         "TRUNCATE TABLE t WITH (PARTITIONS (1, 3 TO 5) /*c*/)"},
    };
    ExpectLayouts(cases);
}

TEST(StableLayout, SeededCommentsFoundUnstable) {
    // Shapes that comments seeded into the corpus laid out once one way and
    // then another, or lost (and so were refused).
    const LayoutCase cases[] = {
        {"a block comment ending the words before a list", "SELECT TOP (100) /* c */ u.a, b.c FROM t",
         "SELECT TOP (100) /* c */ u.a, b.c FROM t"},
        {"a block comment after a held line comment",
         "ALTER FUNCTION dbo.f(\n@Start INT,--s\n@Finish INT--e\n) /* c */\nRETURNS TABLE\nAS RETURN SELECT 1 AS a",
         "ALTER FUNCTION dbo.f (\n    @Start INT, --s\n    @Finish INT --e\n) /* c */\nRETURNS TABLE AS RETURN SELECT 1 AS a"},
        {"a cursor's comment before its query", "DECLARE c CURSOR /* b */ FOR \nSELECT 1 FROM t",
         "DECLARE c CURSOR /* b */ FOR\nSELECT 1 FROM t"},
        {"a second held line comment with nothing after it on its line",
         "CREATE VIEW v AS SELECT 1 a -- k\nWITH -- c\nCHECK OPTION",
         "CREATE VIEW v\nAS\nSELECT 1 a -- k\n-- c\nWITH CHECK OPTION"},
        {"a block comment past a parenthesis after a line comment, printed generically",
         "CREATE EVENT SESSION s ON SERVER ADD EVENT p.e (ACTION (p.u -- all\n) /* c */\nWHERE (e = 1))",
         "CREATE EVENT SESSION s ON SERVER ADD EVENT p.e (ACTION (p.u -- all\n    ) /* c */\n    WHERE (e = 1))"},
        {"an operand's own comments before its operator", "SELECT 'a'\n /* b */ -- c\n + 'e'",
         "SELECT\n    'a' +\n    /* b */ -- c\n    'e'"},
        {"the THEN value's own comments before THEN", "SELECT CASE WHEN a <= f(1)\n /* s */ -- c\n THEN 1 END",
         "SELECT\n    CASE\n        WHEN a <= f(1) THEN /* s */ -- c\n        1\n    END"},
        {"a procedure option's comment before the parameters' parenthesis",
         "CREATE PROCEDURE dbo.p\n(\n    @c int\n/* s */\n)\nWITH RECOMPILE\nAS\nSELECT 1",
         "CREATE PROCEDURE dbo.p\n(\n    @c int\n/* s */\n)\nWITH RECOMPILE\nAS\nSELECT 1"},
        {"a batch's comment among the words its statement leaves out",
         "ALTER EVENT SESSION t ON SERVER /* c */ STATE = START\nGO\nSELECT 1",
         "ALTER EVENT SESSION t ON SERVER /* c */ STATE = START\nGO\nSELECT 1"},
        {"a comment of its own line with code after it in a declaration",
         "DECLARE @c int = (SELECT 1 FROM t\n /* b */ ).value('.','int')",
         "DECLARE @c int = (SELECT 1 FROM t\n/* b */ ).value('.','int')"},
        // Comments seeded between two tokens that touch.
        {"a block comment between a sign and its operand", "SELECT -/*c*/1, ~/*d*/x, 1/-/*e*/(2)",
         "SELECT - /*c*/ 1, ~ /*d*/ x, 1 / - /*e*/ (2)"},
        {"a block comment between a partition function's name and its parenthesis",
         "SELECT $PARTITION.f/*c*/(d)", "SELECT $PARTITION.f/*c*/ (d)"},
        {"a line comment between a partition function's name and its parenthesis",
         "SELECT $PARTITION.f -- c\n(d)", "SELECT\n    $PARTITION.f -- c\n    (\n        d\n    )"},
        {"a line comment between an EXEC's semicolons", "exec sp;--c\n;", "EXEC sp; --c\n;"},
        {"a line comment between the semicolons of an EXEC with an option", "exec sp with recompile;--c\n;",
         "EXEC sp WITH RECOMPILE; --c\n;"},
        {"a block comment between an EXEC's semicolons", "exec sp with recompile;/*c*/;",
         "EXEC sp WITH RECOMPILE; /*c*/\n;"},
        {"a block comment after END past a held line comment and one of its own line",
         "BEGIN\nSELECT 1 --a\n--b\nEND /*c*/;", "BEGIN\n    SELECT 1 --a\n    --b\n    /*c*/\nEND;"},
        {"comments of their own line before an alias, the line ended by the last",
         "SELECT yyy\n /*a*/ /*b*/\n  zzz", "SELECT\n    yyy\n    /*a*/ /*b*/\n    zzz"},
        {"the same ended by a line comment", "SELECT yyy\n /*a*/ --b\n  zzz",
         "SELECT\n    yyy\n    /*a*/ --b\n    zzz"},
        {"the same before a generically printed word",
         "CREATE SERVER AUDIT a\n /**//**/\n    TO FILE(FILEPATH='x')",
         "CREATE SERVER AUDIT a\n    /**/ /**/\n    TO FILE(FILEPATH= 'x')"},
        {"a block comment after an empty catch block with a line comment past the semicolon",
         "BEGIN\nBEGIN TRY\nSELECT 1 END TRY\nBEGIN CATCH\nEND CATCH /*c*/; --\nEND",
         "BEGIN\n    BEGIN TRY\n    SELECT 1 END TRY\n    BEGIN CATCH\n    END CATCH /*c*/; --\nEND"},
    };
    ExpectLayouts(cases);
}

TEST(StableLayout, CommentsPastPunctuationAfterAHeldLineComment) {
    // A comment that trails a node past "," or ")" right after one of the
    // node's line comments stays after that punctuation: written before it,
    // on a line of its own, the next run would give it to what follows.
    const LayoutCase cases[] = {
        {"a block comment after a select list's comma", "SELECT a --x\n, /* y */\nb FROM t",
         "SELECT\n    a --x\n    , /* y */\n    b\nFROM t"},
        {"a block comment with code after it on its line", "SELECT a --x\n, /* y */ b FROM t",
         "SELECT\n    a, --x\n    /* y */ b\nFROM t"},
        {"EXEC arguments", "EXEC p @a = 1 --x\n, /* y */\n@b = 2", "EXEC p\n    @a = 1 --x\n    , /* y */\n    @b = 2"},
        {"a line comment past a view's column list", "CREATE VIEW v (c1,\n c2 -- c\n) -- d\nAS SELECT 1, 2",
         "CREATE VIEW v (\n    c1,\n    c2 -- c\n) -- d\nAS\nSELECT 1, 2"},
        {"a block comment past a view's column list", "CREATE VIEW v (c1 --x\n) /* y */\nAS SELECT 1",
         "CREATE VIEW v (\n    c1 --x\n) /* y */\nAS\nSELECT 1"},
        {"past an INSERT's column list", "INSERT t (a --x\n) /* y */\nVALUES (1)",
         "INSERT t (\n    a --x\n) /* y */\nVALUES (1)"},
        {"past a common table expression's columns", "WITH c (a --x\n) -- y\nAS (SELECT 1) SELECT * FROM c",
         "WITH c (\n    a --x\n) -- y\nAS (\n    SELECT 1\n)\nSELECT * FROM c"},
        {"an event session's comma, printed generically",
         "CREATE EVENT SESSION s ON SERVER ADD EVENT p.e (ACTION (p.u --x\n, -- y\np.v)) ADD TARGET p.t",
         "CREATE EVENT SESSION s ON SERVER ADD EVENT p.e(ACTION (p.u --x\n        , -- y\n            p.v)) ADD TARGET p.t"},
        {"an event session's parenthesis with a word after it in the same text",
         "CREATE EVENT SESSION s ON SERVER ADD EVENT p.e (ACTION (p.u --all\n) -- y\nWHERE a = 1) ADD TARGET p.t",
         "CREATE EVENT SESSION s ON SERVER ADD EVENT p.e(ACTION (p.u --all\n        ) -- y\n        WHERE a = 1) ADD TARGET p.t"},
    };
    ExpectLayouts(cases);
}

TEST(StableLayout, CommentsAmongWordsAfterAHeldLineComment) {
    // A comment among the words after a node (IS /*k*/ NULL) trails it after
    // one of its line comments: it is written before the words, at the start
    // of a line, with that line's indentation; a declaration, which would
    // write code after such a comment on its line, keeps its source text.
    const LayoutCase cases[] = {
        {"a block comment among IS NOT NULL", "SELECT 1 WHERE a IS --c\n NOT /*k*/ NULL",
         "SELECT 1\nWHERE a --c\n    /*k*/\n    IS NOT NULL"},
        {"a line comment among IS NOT NULL", "SELECT 1 WHERE a IS --c\n NOT -- k\n NULL",
         "SELECT 1\nWHERE a --c\n    -- k\n    IS NOT NULL"},
        {"in a declaration's value", "DECLARE @c int = 1 +\n CASE WHEN f(a) --c\n IS /*k*/ NULL THEN 1 END",
         "DECLARE @c int = 1 +\nCASE WHEN f(a) --c\nIS /*k*/ NULL THEN 1 END"},
    };
    ExpectLayouts(cases);
}

TEST(StableLayout, CommentOfItsOwnLineBeforeTableHints) {
    // Written after the table on its line, the comment ended the line only
    // once: the next run kept the whole query on one line.
    const LayoutCase cases[] = {
        {"after an alias", "SELECT * FROM t AS N\n/*c*/\nWITH(UPDLOCK) WHERE a = 1",
         "SELECT *\nFROM t AS N\n/*c*/\nWITH(UPDLOCK)\nWHERE a = 1"},
        {"code after it on its line", "SELECT * FROM t N\n/*c*/ WITH(UPDLOCK) WHERE a = 1",
         "SELECT *\nFROM t N\n/*c*/ WITH(UPDLOCK)\nWHERE a = 1"},
    };
    ExpectLayouts(cases);
}

TEST(StableLayout, CommentAfterAWindowFrame) {
    // A comment that ends the frame's line takes no blank line with it
    // before the closing parenthesis.
    const LayoutCase cases[] = {
        {"a line comment", "SELECT SUM(a) OVER (ORDER BY c ROWS BETWEEN CURRENT ROW AND 1 FOLLOWING -- k\n) FROM t",
         "SELECT\n    SUM(a) OVER (\n        ORDER BY c\n        ROWS BETWEEN CURRENT ROW AND 1 FOLLOWING -- k\n    )\nFROM t"},
        {"a block comment of its own line", "SELECT SUM(a) OVER (ORDER BY c ROWS UNBOUNDED PRECEDING\n/*k*/\n) FROM t",
         "SELECT\n    SUM(a) OVER (\n        ORDER BY c\n        ROWS UNBOUNDED PRECEDING\n        /*k*/\n    )\nFROM t"},
        // Where the grammar takes any word after CURRENT, the word lies past
        // the frame's range, and was lost (refused).
        {"after CURRENT ROW under 120", "SELECT SUM(x) OVER (ORDER BY x ROWS CURRENT ROW/* c */) FROM t",
         "SELECT SUM(x) OVER (ORDER BY x ROWS CURRENT ROW /* c */) FROM t", Version(120)},
        {"after CURRENT ROW under 150", "SELECT SUM(x) OVER (ORDER BY x ROWS CURRENT ROW -- c\n) FROM t",
         "SELECT\n    SUM(x) OVER (\n        ORDER BY x\n        ROWS CURRENT ROW -- c\n    )\nFROM t", Version(150)},
    };
    ExpectLayouts(cases);
}

TEST(StableLayout, CommentInsideACallsEmptyParentheses) {
    // Printed, the comment left the parentheses (for the name, or for the
    // OVER clause after them); the next run then kept the call as source
    // text, measured with its comments, and broke the line the first run kept.
    const LayoutCase cases[] = {
        {"before an OVER clause",
         "SELECT ROW_NUMBER(/*k*/) OVER(PARTITION BY (SELECT /*j*/ col1 FROM othertable) ORDER BY t.col2) rn_number",
         "SELECT\n    ROW_NUMBER(/*k*/) OVER(PARTITION BY (SELECT /*j*/ col1 FROM othertable) ORDER BY t.col2) rn_number"},
        {"alone", "SELECT f( /*k*/ ) FROM t", "SELECT f( /*k*/ ) FROM t"},
    };
    ExpectLayouts(cases);
}

TEST(StableLayout, LineCommentsBeforeAndAfterAParseCallsParenthesis) {
    // Held together at the end of one line, the first ran into the second
    // (refused); and a comment after ")" moved past the alias's AS.
    const LayoutCase cases[] = {
        {"two line comments", "SELECT PARSE('a' AS money USING 'de' --c\n) --d",
         "SELECT\n    PARSE('a' AS MONEY USING 'de' --c\n    ) --d"},
        {"a block comment after it", "SELECT TRY_PARSE('J' AS datetime2 USING 'en-US' --c\n)/*k*/ AS Result;",
         "SELECT\n    TRY_PARSE('J' AS datetime2 USING 'en-US' --c\n    ) /*k*/ AS Result;"},
        // A line comment of its own line before ")" ends that line too.
        {"of its own line after the type", "select parse('1' as int\n-- d\n)",
         "SELECT\n    PARSE('1' AS INT\n    -- d\n    )"},
        {"of its own line after the culture", "select parse('1' as int using 'en' -- e\n-- d\n)",
         "SELECT\n    PARSE('1' AS INT USING 'en' -- e\n    -- d\n    )"},
        {"TRY_PARSE, as written", "select try_parse('1' as int\n-- d\n)",
         "SELECT\n    try_parse('1' as int\n    -- d\n    )"},
    };
    ExpectLayouts(cases);
}

TEST(StableLayout, CommentBeforeAWordTakesNoRoom) {
    // Written before FOR it led the next word with a measured blank, and
    // the line broke; the next run read it as a trailing comment, which
    // takes no room, and joined the line.  The line is 100 columns without
    // the comment.
    const LayoutCase cases[] = {
        {"inside FOR XML",
         "BEGIN TRY\n    SELECT @xml = (SELECT Class, TestCase FROM tSQLt.TestResult ORDER BY TestCase FOR/*zq6*/ XML "
         "PATH(''));\nEND TRY\nBEGIN CATCH\nEND CATCH",
         "BEGIN TRY\n    SELECT @xml = (SELECT Class, TestCase FROM tSQLt.TestResult ORDER BY TestCase /*zq6*/ FOR XML "
         "PATH(''));\nEND TRY\nBEGIN CATCH\nEND CATCH"},
    };
    ExpectLayouts(cases);
}

TEST(StableLayout, LineCommentInsideUpdateOfAColumn) {
    // Written after ")", the comment broke the condition's groups on this
    // run and trailed the whole call, outside them, on the next.
    const LayoutCase cases[] = {
        {"the last operand", "IF UPDATE(a) OR UPDATE(b) OR UPDATE(c --k\n)\nBEGIN\n    SELECT 1\nEND",
         "IF UPDATE(a)\n   OR UPDATE(b)\n   OR UPDATE(c --k\n   )\nBEGIN\n    SELECT 1\nEND"},
    };
    ExpectLayouts(cases);
}

TEST(StableLayout, CommentsAmongTheWordsABatchLeavesOut) {
    // The statement and its batch end at SERVER: a comment after a word of
    // the rest leads the next batch, and was written after the GO (with a
    // line comment after it, out of order: refused).
    const LayoutCase cases[] = {
        {"a block comment", "ALTER EVENT SESSION t ON SERVER STATE = /*c*/ START\nGO\nSELECT 1",
         "ALTER EVENT SESSION t ON SERVER STATE = /*c*/ START\nGO\nSELECT 1"},
        {"and a line comment before the GO", "ALTER EVENT SESSION t ON SERVER STATE = /*c*/ START\n--d\nGO\nSELECT 1",
         "ALTER EVENT SESSION t ON SERVER STATE = /*c*/ START\n--d\nGO\nSELECT 1"},
        // The file specifications lie past the statement's range: their
        // comments, wherever they stand, are written once, where they stood.
        {"an external language's file specification",
         "CREATE EXTERNAL LANGUAGE Java FROM /*y*/ (/*a*/ CONTENT = N'a.zip' /*b*/, FILE_NAME = 'b.dll')",
         "CREATE EXTERNAL LANGUAGE Java FROM /*y*/ ( /*a*/ CONTENT = N'a.zip' /*b*/, FILE_NAME = 'b.dll')"},
        {"one after it at the end", "ALTER EXTERNAL LANGUAGE Java ADD (CONTENT = N'a.zip', FILE_NAME = 'b.dll') /*y*/",
         "ALTER EXTERNAL LANGUAGE Java ADD (CONTENT = N'a.zip', FILE_NAME = 'b.dll') /*y*/"},
        {"line comments before another statement",
         "CREATE EXTERNAL LANGUAGE Java FROM -- x\n(CONTENT = N'a.zip',\nFILE_NAME = 'b.dll'\n-- z\n)\n-- w\nSELECT 1",
         "CREATE EXTERNAL LANGUAGE Java FROM -- x\n(CONTENT = N'a.zip',\nFILE_NAME = 'b.dll'\n-- z\n)\n-- w\nSELECT 1"},
    };
    ExpectLayouts(cases);
}

TEST(StableLayout, LeadingCommasCommentsOfTheirOwnLinesBeforeAnItem) {
    // Every line of them starts where the item does: the second went back
    // to the comma's column, and the next run moved the first there too.
    const FormatOptions leading = Options([](FormatOptions& o) { o.LeadingCommas = true; });
    const LayoutCase cases[] = {
        {"after the item's held comments", "SELECT a -- one\n, -- two\n-- three\nb FROM t",
         "SELECT\n      a -- one\n      -- two\n      -- three\n    , b\nFROM t", leading},
        {"before the comma", "SELECT a,\n-- two\n/* x */ /* y */\n-- three\nb FROM t",
         "SELECT\n      a\n      -- two\n      /* x */ /* y */\n      -- three\n    , b\nFROM t", leading},
    };
    ExpectLayouts(cases);
}

TEST(StableLayout, HeldCommentBeforeTheWordsAfterANode) {
    // The blank before the words after the comment began their line, and the
    // next run dropped it.
    const LayoutCase cases[] = {
        {"a generically printed statement", "DROP TRIGGER t\nON --c\n ALL /*k*/ SERVER;",
         "DROP TRIGGER t --c\n/*k*/\nON ALL SERVER;"},
        // The same before the next part of a statement printed from its words.
        {"a line comment before a sequence's next option", "CREATE SEQUENCE s AS INT -- c\nSTART WITH 1",
         "CREATE SEQUENCE s AS INT -- c\n    START WITH 1"},
        {"comments among a sequence's options",
         "CREATE SEQUENCE\n/* c */\n [s].[k]\n AS INT\n /* c */    -- c\n START /* c */\n WITH 1\n    -- c\n INCREMENT BY 1;",
         "CREATE SEQUENCE\n    /* c */\n    [s].[k] AS INT\n    /* c */ -- c\n    START /* c */\n    WITH 1\n    -- c\n"
         "    INCREMENT BY 1;"},
        {"before the words between two parts", "GRANT SELECT -- c\nON t TO u", "GRANT SELECT -- c\n    ON t TO u"},
    };
    ExpectLayouts(cases);
}

TEST(StableLayout, CommentsBetweenTwoWordsOfAStatement) {
    // A comment put between two words, inside a line or on a line of its own:
    // lost (refused), or written one way and then another on the next run.
    const LayoutCase cases[] = {
        {"own line before a WITH after two semicolons", "SELECT 1;;\n-- c\nWITH c AS (SELECT 1 AS x) SELECT x FROM c",
         "SELECT 1;;\n-- c\nWITH c AS (\n    SELECT 1 AS x\n)\nSELECT x FROM c"},
        {"between a partition function's name and its parenthesis", "SELECT $PARTITION.pf/* c */(a) FROM t",
         "SELECT $PARTITION.pf/* c */ (a) FROM t"},
        {"between a sign and its operand", "SELECT -/* c */1, ~/* c */x, - -/* c */1 FROM t",
         "SELECT - /* c */ 1, ~ /* c */ x, - - /* c */ 1 FROM t"},
        {"own line after the words before a target", "UPDATE TOP (5)\n-- c\n t SET a = 1",
         "UPDATE TOP (5) -- c\nt\nSET a = 1"},
        {"ending the line of the words before a target", "UPDATE TOP (5) -- c\n t SET a = 1",
         "UPDATE TOP (5) -- c\nt\nSET a = 1"},
    };
    ExpectLayouts(cases);
}
