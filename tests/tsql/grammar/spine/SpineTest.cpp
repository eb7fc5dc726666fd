// Batches and statements: the bare procedure call at the start of a batch,
// semicolons, SET QUOTED_IDENTIFIER until GO, and one error for a failed
// statement inside a block.
#include "../names/NamesTestSupport.h"

namespace kelvra::tsql::test::spine {
namespace {

using names::Case;
using names::ErrorsText;
using names::ParseScript;

// The errors, then the first line of each statement of each batch ("--"
// between batches).
std::string Outline(std::string_view sql, bool quotedIdentifiers = true) {
    TSql180Parser parser(quotedIdentifiers);
    TSqlParseResult result = parser.Parse(kelvra::test::U(sql));
    std::string out = ErrorsText(result.Errors());
    if (result.Script() == nullptr) return out + "\n(no script)";
    bool first = true;
    for (const TSqlBatch* b : result.Script()->Batches()) {
        if (!first) out += "\n--";
        first = false;
        for (const TSqlStatement* s : b->Statements()) {
            const std::string dump = DumpTree(s, TreeDumpOptions{.TokenRanges = true});
            out += "\n" + dump.substr(0, dump.find('\n'));
        }
    }
    return out;
}

TEST(Spine, BareProcedureCallAtBatchStart) {
    const Case cases[] = {
        {"myproc 1, 2", "\nExecuteStatement @0..5"},
        {"dbo.myproc;\nSELECT 1", "\nExecuteStatement @0..3\nSelectStatement @5..7"},
        {"[my proc] @a = @v OUTPUT\nGO\nother", "\nExecuteStatement @0..8\n--\nExecuteStatement @12..12"},
        {"@p", "\nExecuteStatement @0..0"},
        // The statement words that are no keywords are never taken for a procedure.
        {"THROW 50000, 'failed', 1", "\nThrowStatement @0..8"},
        {"MOVE CONVERSATION @h TO @g", "\nMoveConversationStatement @0..8"},
        // Only the first statement of a batch may be a bare call.
        {"PRINT 1 myproc 1", "SQL46010 1:9 Incorrect syntax near 'myproc'.\nPrintStatement @0..2"},
        {"@x = 1", "SQL46010 1:1 Incorrect syntax near '@x'."},
    };
    for (const Case& c : cases) EXPECT_EQ(Outline(c.sql), c.expected) << c.sql;
    const std::string dump = ParseScript("myproc 1, @a = 'x'");
    EXPECT_NE(dump.find("          Variable: VariableReference Name=\"@a\"\n"
                        "          ParameterValue: StringLiteral Value=\"x\"\n"),
              std::string::npos)
        << dump;
}

TEST(Spine, SemicolonsBelongToTheStatementBefore) {
    const Case cases[] = {
        {";;SELECT 1", "\nSelectStatement @2..4"},
        {"PRINT 1;; PRINT 2;", "\nPrintStatement @0..4\nPrintStatement @6..9"},
        {"BEGIN PRINT 1 END;;", "\nBeginEndBlockStatement @0..8"},
        {"IF 1 = 1 PRINT 1; ELSE PRINT 2;", "\nIfStatement @0..18"},
        {"WHILE 1 = 1 BREAK;\nGO\n;", "\nWhileStatement @0..9"},
        // A semicolon that nothing can follow is left to the script, which refuses it.
        {"PRINT 1; )", "SQL46010 1:8 Incorrect syntax near ';'.\n(no script)"},
    };
    for (const Case& c : cases) EXPECT_EQ(Outline(c.sql), c.expected) << c.sql;
}

TEST(Spine, AnErrorInsideABlockIsReportedOnce) {
    const Case cases[] = {
        {"BEGIN SELECT FROM WHERE END", "SQL46010 1:14 Incorrect syntax near 'FROM'."},
        {"BEGIN PRINT 1; SELECT FROM; PRINT 2 END; PRINT 3",
         "SQL46010 1:23 Incorrect syntax near 'FROM'.\nPrintStatement @19..21"},
        {"BEGIN BEGIN SELECT FROM END END\nGO\nPRINT 1",
         "SQL46010 1:20 Incorrect syntax near 'FROM'.\nPrintStatement @14..16"},
        {"BEGIN TRY SELECT FROM END TRY BEGIN CATCH END CATCH", "SQL46010 1:18 Incorrect syntax near 'FROM'."},
        {"WHILE 1 = 1 BEGIN IF @a = 1 SELECT FROM; END; PRINT 2",
         "SQL46010 1:36 Incorrect syntax near 'FROM'.\nPrintStatement @26..28"},
    };
    for (const Case& c : cases) EXPECT_EQ(Outline(c.sql), c.expected) << c.sql;
}

TEST(Spine, QuotedIdentifierSwitchesUntilGo) {
    const Case cases[] = {
        {"SET QUOTED_IDENTIFIER OFF SELECT \"a\"", "Expression: StringLiteral Value=\"a\""},
        {"SET QUOTED_IDENTIFIER OFF\nGO\nSELECT \"a\"", "Identifier Value=\"a\" QuoteType=DoubleQuote"},
        {"SET ANSI_NULLS, QUOTED_IDENTIFIER OFF; SELECT \"a\"", "Expression: StringLiteral Value=\"a\""},
        {"SET QUOTED_IDENTIFIER OFF; SET QUOTED_IDENTIFIER ON; SELECT \"a\"", "QuoteType=DoubleQuote"},
        {"BEGIN SET QUOTED_IDENTIFIER OFF PRINT \"a\" END", "Expression: StringLiteral Value=\"a\""},
    };
    for (const Case& c : cases) {
        const std::string dump = ParseScript(c.sql);
        EXPECT_NE(dump.find(c.expected), std::string::npos) << c.sql << "\n" << dump;
    }
    // Off from the start, on for the rest of its batch, off again after GO.
    EXPECT_NE(ParseScript("PRINT \"x\"", false).find("StringLiteral Value=\"x\""), std::string::npos);
    const std::string switched = ParseScript("SET QUOTED_IDENTIFIER ON SELECT \"a\"\nGO\nPRINT \"b\"", false);
    EXPECT_NE(switched.find("Identifier Value=\"a\" QuoteType=DoubleQuote"), std::string::npos) << switched;
    EXPECT_NE(switched.find("StringLiteral Value=\"b\""), std::string::npos) << switched;
    // The IF looks two tokens past its statement, over GO at the double-quoted
    // name, before GO restores the setting: the name is still read as one.
    EXPECT_EQ(Outline("IF 1 = 1 SET QUOTED_IDENTIFIER OFF\nGO\n\"my proc\""),
              "\nIfStatement @0..12\n--\nExecuteStatement @16..16");
    // A failed SET leaves the setting alone.
    TSql180Parser parser(true);
    TSqlParseResult result = parser.Parse(kelvra::test::U("SET QUOTED_IDENTIFIER, BOGUS OFF; SELECT \"a\""));
    EXPECT_EQ(ErrorsText(result.Errors()), "SQL46010 1:24 Incorrect syntax near 'BOGUS'.");
    ASSERT_NE(result.Script(), nullptr);
    ASSERT_EQ(result.Script()->Batches().size(), 1u);
    const std::string select = DumpTree(result.Script()->Batches()[0]->Statements()[0]);
    EXPECT_NE(select.find("Identifier Value=\"a\" QuoteType=DoubleQuote"), std::string::npos) << select;
}

// ADD, and CREATE or ALTER before an object word, are matched before the form
// is chosen: a form nobody knows is refused at the token after them, and the
// statements after it in the batch stay.  Before a keyword that no object
// statement takes, CREATE itself is refused.
TEST(Spine, UnknownObjectFormsAreRefusedAfterTheirKeyword) {
    const Case cases[] = {
        {"CREATE FOO x", "SQL46010 1:8 Incorrect syntax near 'FOO'."},
        {"ALTER FOO BAR; PRINT 1", "SQL46010 1:7 Incorrect syntax near 'FOO'.\nPrintStatement @7..9"},
        {"PRINT 1\nCREATE MATERIALIZED VIEW v WITH (DISTRIBUTION = ROUND_ROBIN) AS SELECT 1 AS a",
         "SQL46010 2:8 Incorrect syntax near 'MATERIALIZED'.\nPrintStatement @0..2"},
        {"ADD 1", "SQL46010 1:5 Incorrect syntax near '1'."},
        {"ADD", "SQL46029 1:4 Unexpected end of file occurred."},
        {"CREATE EXTERNAL VIEW v", "SQL46010 1:17 Incorrect syntax near 'VIEW'."},
        // The token after the object word is part of the choice.
        {"CREATE LOGIN .x FROM WINDOWS", "SQL46010 1:8 Incorrect syntax near 'LOGIN'."},
        {"ALTER XML INDEX i ON t REBUILD", "SQL46010 1:7 Incorrect syntax near 'XML'."},
        {"ALTER APPLICATION [ROLE] r WITH NAME = s", "SQL46010 1:7 Incorrect syntax near 'APPLICATION'."},
        // Refused at their first token: the statement recovery skips it and the rest fails again.
        {"CREATE 1",
         "SQL46010 1:1 Incorrect syntax near 'CREATE'.\nSQL46010 1:8 Incorrect syntax near '1'.\n(no script)"},
        {"ALTER (", "SQL46010 1:1 Incorrect syntax near 'ALTER'.\nSQL46010 1:7 Incorrect syntax near '('."},
    };
    for (const Case& c : cases) EXPECT_EQ(Outline(c.sql), c.expected) << c.sql;
}

// A token that no batch takes (one that starts no statement after a
// statement, or anything but GO after a statement that stands alone) ends the
// parse: it is refused and no script is returned, whatever follows.  A batch
// that cannot start is skipped up to GO instead.
TEST(Spine, ATokenNoBatchTakesEndsTheParse) {
    const Case cases[] = {
        {"SELECT 1 )\nGO\nSELECT FROM", "SQL46010 1:10 Incorrect syntax near ')'.\n(no script)"},
        {"CREATE VIEW v AS SELECT 1; SELECT 2", "SQL46010 1:28 Incorrect syntax near 'SELECT'.\n(no script)"},
        // The semicolons are the statement's only while a statement could follow them.
        {"CREATE VIEW v AS SELECT 1; )", "SQL46010 1:26 Incorrect syntax near ';'.\n(no script)"},
        {"CREATE PROCEDURE p AS SELECT 1; ; )", "SQL46010 1:33 Incorrect syntax near ';'.\n(no script)"},
        {"CREATE VIEW v AS SELECT 1;;\nGO\nSELECT 2", "\nCreateViewStatement @0..12\n--\nSelectStatement @16..18"},
        // A view refuses a second query itself: the script stays, without the batch.
        {"CREATE VIEW v AS SELECT 1 SELECT 2", "SQL46010 1:27 Incorrect syntax near 'SELECT'."},
        {"SELECT 1 CREATE PROCEDURE p AS SELECT 2",
         "SQL46010 1:10 Incorrect syntax near 'CREATE'.\n"
         "SQL46010 1:17 Incorrect syntax near 'PROCEDURE'.\n(no script)"},
        {") SELECT 1\nGO\nSELECT 2", "SQL46010 1:1 Incorrect syntax near ')'.\nSelectStatement @8..10"},
    };
    for (const Case& c : cases) EXPECT_EQ(Outline(c.sql), c.expected) << c.sql;
}

// A failure that escapes a statement that stands alone skips the rest of its
// batch; an error inside its body costs only the body's statement.
TEST(Spine, AFailedStatementThatStandsAloneTakesItsBatch) {
    const Case cases[] = {
        {"CREATE VIEW v AS SELECT 1 SELECT 2; PRINT 3\nGO\nPRINT 4",
         "SQL46010 1:27 Incorrect syntax near 'SELECT'.\nPrintStatement @23..25"},
        {"CREATE PROCEDURE p (x int) AS PRINT 1; PRINT 2\nGO\nPRINT 3",
         "SQL46010 1:21 Incorrect syntax near 'x'.\nPrintStatement @25..27"},
        {"CREATE SCHEMA s AUTHORIZATION; PRINT 1", "SQL46010 1:30 Incorrect syntax near ';'."},
        {"CREATE OR ALTER VIEW v (a AS SELECT 1; PRINT 1", "SQL46010 1:27 Incorrect syntax near 'AS'."},
        {"CREATE PROCEDURE p AS BEGIN SELECT FROM; PRINT 1 END\nGO\nPRINT 2",
         "SQL46010 1:36 Incorrect syntax near 'FROM'.\nPrintStatement @23..25"},
    };
    for (const Case& c : cases) EXPECT_EQ(Outline(c.sql), c.expected) << c.sql;
}

}  // namespace
}  // namespace kelvra::tsql::test::spine
