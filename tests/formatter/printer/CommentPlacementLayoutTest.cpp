// Comments in the places where a rewritten layout could move them across a
// word: each case is proven, and a second run leaves it as it is.
#include "LayoutCases.h"

using namespace kelvra::test;

// A comment between the terminators of a statement stays between them.
TEST(CommentPlacementLayout, BetweenTwoSemicolons) {
    const LayoutCase cases[] = {
        {"block comment inside the line", "SELECT 1; /*k*/ ;", "SELECT 1; /*k*/\n;"},
        {"block comment ending its line", "SELECT 1; /*k*/\n;", "SELECT 1; /*k*/\n;"},
        {"without blanks, after a statement with a clause", "select a from t;/*k*/;",
         "SELECT a FROM t; /*k*/\n;"},
        {"line comment", "PRINT 1; -- k\n;", "PRINT 1; -- k\n;"},
    };
    ExpectLayouts(cases);
}

// A statement printed from its own words keeps its source text when a
// comment stands before one of those words: the comment's owner comes after
// them.
TEST(CommentPlacementLayout, BeforeTheWordsOfAGenericallyPrintedNode) {
    const LayoutCase cases[] = {
        {"before the semicolon of a procedure number", "exec dbo.p\n--c\n; 2", "EXEC dbo.p\n--c\n; 2"},
        {"before the words of a database option", "alter database d\n-- k1\nset recovery simple",
         "alter database d\n-- k1\nset recovery simple"},
        {"after the words, the option is still printed", "alter database d set recovery\n-- k1\nsimple",
         "ALTER DATABASE d SET RECOVERY\n    -- k1\n    SIMPLE"},
    };
    ExpectLayouts(cases);
}

// A line comment that ends up written after code would take the code that
// follows it on its line into the comment, or trail a different node on the
// next run.
TEST(CommentPlacementLayout, LineCommentsBeforeTheNextWords) {
    const LayoutCase cases[] = {
        {"before the empty parentheses of a call", "select getdate\n--c\n()", "SELECT\n    getdate\n    --c\n    ()"},
        {"after END of END CATCH, with a comment after CATCH",
         "BEGIN TRY SELECT 1 END TRY BEGIN CATCH SELECT 2 END --c\n CATCH -- k",
         "BEGIN TRY\n    SELECT 1\nEND TRY\nBEGIN CATCH\n    SELECT 2 --c\nEND CATCH -- k"},
        {"after END of END CATCH, alone there",
         "BEGIN TRY SELECT 1 END TRY BEGIN CATCH SELECT 2 END --c\n CATCH",
         "BEGIN TRY\n    SELECT 1\nEND TRY\nBEGIN CATCH\n    SELECT 2\nEND CATCH --c"},
        {"on its own line inside END CATCH, before the terminator",
         "BEGIN TRY SELECT 1 END TRY BEGIN CATCH PRINT 1; END\n--c\n CATCH;",
         "BEGIN TRY\n    SELECT 1\nEND TRY\nBEGIN CATCH\n    PRINT 1;\n    --c\nEND CATCH;"},
        {"inside END CATCH of an empty catch block that holds a comment",
         "BEGIN TRY SELECT 1 END TRY BEGIN CATCH -- k1\nEND\n--c\n CATCH",
         "BEGIN TRY SELECT 1 END TRY BEGIN CATCH -- k1\nEND\n--c\n CATCH"},
        {"inside END CATCH of an empty catch block, after a comment after END TRY",
         "BEGIN TRY\n    EXEC p\nEND TRY /*a*/\nBEGIN CATCH\nEND /*b*/ CATCH; /*c*/",
         "BEGIN TRY\n    EXEC p\nEND TRY /*a*/\nBEGIN CATCH\nEND /*b*/ CATCH; /*c*/"},
        {"on its own line inside END CATCH, before the next statement",
         "BEGIN TRY SELECT 1 END TRY BEGIN CATCH SET @m = 1; END\n--c\n CATCH\n\nEXEC p",
         "BEGIN TRY\n    SELECT 1\nEND TRY\nBEGIN CATCH\n    SET @m = 1;\n    --c\nEND CATCH\n\nEXEC p"},
        {"after the handle of END CONVERSATION, before WITH", "end conversation @h\n--c\n with cleanup",
         "END CONVERSATION @h\n--c\nWITH CLEANUP"},
        {"before the VALUES of a merge's insert",
         "merge t as x using s on x.id = s.id when not matched then insert (id, a)\n--c\nvalues (s.id, s.a);",
         "MERGE t AS x\nUSING s\n    ON x.id = s.id\nWHEN NOT MATCHED THEN\n    INSERT (id, a)\n    --c\n    VALUES (s.id, s.a);"},
    };
    ExpectLayouts(cases);
}

// Comments that a slice after a closing word would leave out, because their
// owner starts after it.
TEST(CommentPlacementLayout, CommentsOwnedByWhatFollowsTheClosingWord) {
    const LayoutCase cases[] = {
        {"before END of a CASE with a COLLATE clause",
         "select case when a = 1 then 'x'\n--c\n end collate Latin1_General_BIN from t",
         "SELECT\n    case when a = 1 then 'x'\n    --c\n     end collate Latin1_General_BIN\nFROM t"},
        {"before the closing parenthesis of a view's columns, with an option after it",
         "create view v (a --c\n /*k*/) with schemabinding as select 1 a",
         "create view v (a --c\n/*k*/) with schemabinding as select 1 a"},
        {"before the closing parenthesis of a VALUES table with an alias",
         "select * from (values (1), (2)\n--c\n) x (a)", "SELECT *\nFROM (VALUES\n    (1),\n    (2)\n--c\n) x (a)"},
        {"and of one row", "select * from (values (1)\n--c\n) x (a)", "SELECT *\nFROM (VALUES (1)\n--c\n) x (a)"},
    };
    ExpectLayouts(cases);
}

// Several comments trailing one node: each after a line comment starts a new
// line, and none gets a blank line or a leading blank the input did not have.
TEST(CommentPlacementLayout, CommentsAfterALineComment) {
    const LayoutCase cases[] = {
        {"an own-line comment after an end-of-line one", "SELECT 1 -- a\n-- b", "SELECT 1 -- a\n-- b"},
        {"the blank line between them is kept", "SELECT 1 -- a\n\n-- b", "SELECT 1 -- a\n\n-- b"},
        {"an inline comment after an end-of-line one",
         "create view v as select 1 a -- k7\nwith /*c*/ check option",
         "CREATE VIEW v\nAS\nSELECT 1 a -- k7\n/*c*/\nWITH CHECK OPTION"},
        {"an inline comment after an own-line one", "raiserror ('x', 16, 1)\n--c\n with /*k*/ nowait",
         "RAISERROR(\n    'x',\n    16,\n    1\n    --c\n    /*k*/\n) WITH NOWAIT"},
    };
    ExpectLayouts(cases);
}

TEST(CommentPlacementLayout, CommentsAroundTheWordsBeforeASelectList) {
    const LayoutCase cases[] = {
        {"a line comment after TOP ends its line, no blank line", "select top (5) --c\n a from t",
         "SELECT TOP (5) --c\n    a\nFROM t"},
        {"a block comment after TOP ending its line stays there", "select top /*k1*/ (5) /*k2*/\n a from t",
         "SELECT TOP /*k1*/ (5) /*k2*/ a FROM t"},
        {"UPDATE() with an own-line comment before its parenthesis",
         "create trigger tr on t after update as if update ( c\n--c\n ) select 1",
         "CREATE TRIGGER tr\nON t\nAFTER UPDATE\nAS\nIF update ( c\n   --c\n    )\n    SELECT 1"},
    };
    ExpectLayouts(cases);
}

TEST(CommentPlacementLayout, CommentsBeforeWordsAfterAChild) {
    const LayoutCase cases[] = {
        {"a comment before a cursor's query keeps the declaration as written",
         "DECLARE c CURSOR FOR\n /*k*/ SELECT a FROM t", "DECLARE c CURSOR FOR\n/*k*/ SELECT a FROM t"},
        {"and so for a cursor assigned to a variable", "SET @v = CURSOR /*k*/ FOR SELECT 13;",
         "SET @v = CURSOR /*k*/ FOR SELECT 13;"},
    };
    ExpectLayouts(cases);
}
