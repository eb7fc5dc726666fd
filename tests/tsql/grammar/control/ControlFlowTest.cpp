// DECLARE, SET, BEGIN...END, IF, WHILE, jumps, TRY...CATCH and the
// transaction statements, as whole scripts.
#include "../names/NamesTestSupport.h"

namespace kelvra::tsql::test::control {
namespace {

using names::Case;
using names::ErrorsText;
using names::ParseScript;

void ExpectScripts(const Case* begin, const Case* end, bool ranges = false) {
    for (const Case* c = begin; c != end; ++c) EXPECT_EQ(ParseScript(c->sql, true, ranges), c->expected) << c->sql;
}
template <std::size_t N>
void ExpectScripts(const Case (&cases)[N], bool ranges = false) {
    ExpectScripts(cases, cases + N, ranges);
}

TEST(ControlFlow, IfAndElse) {
    const Case cases[] = {
        {"IF @a = 1 PRINT 'x' ELSE PRINT 'y'", "IfStatement @0..16\n"
         "  Predicate: BooleanComparisonExpression @2..6\n"
         "    FirstExpression: VariableReference @2..2 Name=\"@a\"\n"
         "    SecondExpression: IntegerLiteral @6..6 Value=\"1\"\n"
         "  ThenStatement: PrintStatement @8..10\n"
         "    Expression: StringLiteral @10..10 Value=\"x\"\n"
         "  ElseStatement: PrintStatement @14..16\n"
         "    Expression: StringLiteral @16..16 Value=\"y\"\n"},
        {"IF @a = 1 PRINT 'x'; ELSE PRINT 'y'", "IfStatement @0..17\n"
         "  Predicate: BooleanComparisonExpression @2..6\n"
         "    FirstExpression: VariableReference @2..2 Name=\"@a\"\n"
         "    SecondExpression: IntegerLiteral @6..6 Value=\"1\"\n"
         "  ThenStatement: PrintStatement @8..11\n"
         "    Expression: StringLiteral @10..10 Value=\"x\"\n"
         "  ElseStatement: PrintStatement @15..17\n"
         "    Expression: StringLiteral @17..17 Value=\"y\"\n"},
        {"IF @a = 1 PRINT 'x'", "IfStatement @0..10\n"
         "  Predicate: BooleanComparisonExpression @2..6\n"
         "    FirstExpression: VariableReference @2..2 Name=\"@a\"\n"
         "    SecondExpression: IntegerLiteral @6..6 Value=\"1\"\n"
         "  ThenStatement: PrintStatement @8..10\n"
         "    Expression: StringLiteral @10..10 Value=\"x\"\n"},
        {"IF @a = 1 IF @b = 2 PRINT 'x' ELSE PRINT 'y'", "IfStatement @0..24\n"
         "  Predicate: BooleanComparisonExpression @2..6\n"
         "    FirstExpression: VariableReference @2..2 Name=\"@a\"\n"
         "    SecondExpression: IntegerLiteral @6..6 Value=\"1\"\n"
         "  ThenStatement: IfStatement @8..24\n"
         "    Predicate: BooleanComparisonExpression @10..14\n"
         "      FirstExpression: VariableReference @10..10 Name=\"@b\"\n"
         "      SecondExpression: IntegerLiteral @14..14 Value=\"2\"\n"
         "    ThenStatement: PrintStatement @16..18\n"
         "      Expression: StringLiteral @18..18 Value=\"x\"\n"
         "    ElseStatement: PrintStatement @22..24\n"
         "      Expression: StringLiteral @24..24 Value=\"y\"\n"},
    };
    ExpectScripts(cases, true);
}

TEST(ControlFlow, LoopsJumpsAndLabels) {
    const Case cases[] = {
        {"WHILE 1 = 1 BREAK", "WhileStatement @0..8\n"
         "  Predicate: BooleanComparisonExpression @2..6\n"
         "    FirstExpression: IntegerLiteral @2..2 Value=\"1\"\n"
         "    SecondExpression: IntegerLiteral @6..6 Value=\"1\"\n"
         "  Statement: BreakStatement @8..8\n"},
        {"WHILE @i < 10 BEGIN SET @i += 1; CONTINUE END", "WhileStatement @0..21\n"
         "  Predicate: BooleanComparisonExpression @2..6 BooleanComparisonType=LessThan\n"
         "    FirstExpression: VariableReference @2..2 Name=\"@i\"\n"
         "    SecondExpression: IntegerLiteral @6..6 Value=\"10\"\n"
         "  Statement: BeginEndBlockStatement @8..21\n"
         "    StatementList: StatementList\n"
         "      Statements[2]\n"
         "        SetVariableStatement @10..17 AssignmentKind=AddEquals\n"
         "          Variable: VariableReference @12..12 Name=\"@i\"\n"
         "          Expression: IntegerLiteral @16..16 Value=\"1\"\n"
         "        ContinueStatement @19..19\n"},
        {"loop_start: GOTO loop_start", "LabelStatement @0..0 Value=\"loop_start:\"\n"
         "GoToStatement @2..4\n"
         "  LabelName: Identifier @4..4 Value=\"loop_start\"\n"},
        {"RETURN", "ReturnStatement @0..0\n"},
        {"RETURN @x + 1", "ReturnStatement @0..6\n"
         "  Expression: BinaryExpression @2..6\n"
         "    FirstExpression: VariableReference @2..2 Name=\"@x\"\n"
         "    SecondExpression: IntegerLiteral @6..6 Value=\"1\"\n"},
        {"RETURN; PRINT 1", "ReturnStatement @0..1\n"
         "PrintStatement @3..5\n"
         "  Expression: IntegerLiteral @5..5 Value=\"1\"\n"},
    };
    ExpectScripts(cases, true);
}

TEST(ControlFlow, Blocks) {
    const Case cases[] = {
        {"BEGIN PRINT 1 END", "BeginEndBlockStatement @0..6\n"
         "  StatementList: StatementList\n"
         "    Statements[1]\n"
         "      PrintStatement @2..4\n"
         "        Expression: IntegerLiteral @4..4 Value=\"1\"\n"},
        {"BEGIN ; ; PRINT 1; PRINT 2; END;", "BeginEndBlockStatement @0..17\n"
         "  StatementList: StatementList\n"
         "    Statements[2]\n"
         "      PrintStatement @6..9\n"
         "        Expression: IntegerLiteral @8..8 Value=\"1\"\n"
         "      PrintStatement @11..14\n"
         "        Expression: IntegerLiteral @13..13 Value=\"2\"\n"},
        {"BEGIN BEGIN PRINT 1 END END", "BeginEndBlockStatement @0..10\n"
         "  StatementList: StatementList\n"
         "    Statements[1]\n"
         "      BeginEndBlockStatement @2..8\n"
         "        StatementList: StatementList\n"
         "          Statements[1]\n"
         "            PrintStatement @4..6\n"
         "              Expression: IntegerLiteral @6..6 Value=\"1\"\n"},
        // A TRY or CATCH list covers its statements (and their semicolons); an empty one covers nothing.
        {"BEGIN TRY PRINT 1 END TRY BEGIN CATCH END CATCH", "TryCatchStatement @0..18\n"
         "  TryStatements: StatementList @4..6\n"
         "    Statements[1]\n"
         "      PrintStatement @4..6\n"
         "        Expression: IntegerLiteral @6..6 Value=\"1\"\n"
         "  CatchStatements: StatementList\n"},
        {"begin try PRINT 1; END TRY BEGIN CATCH PRINT 2; RETURN END CATCH", "TryCatchStatement @0..26\n"
         "  TryStatements: StatementList @4..7\n"
         "    Statements[1]\n"
         "      PrintStatement @4..7\n"
         "        Expression: IntegerLiteral @6..6 Value=\"1\"\n"
         "  CatchStatements: StatementList @17..22\n"
         "    Statements[2]\n"
         "      PrintStatement @17..20\n"
         "        Expression: IntegerLiteral @19..19 Value=\"2\"\n"
         "      ReturnStatement @22..22\n"},
    };
    ExpectScripts(cases, true);
}

TEST(ControlFlow, DeclareAndSet) {
    const Case cases[] = {
        {"DECLARE @x AS int", "DeclareVariableStatement @0..6\n"
         "  Declarations[1]\n"
         "    DeclareVariableElement @2..6\n"
         "      VariableName: Identifier @2..2 Value=\"@x\"\n"
         "      DataType: SqlDataTypeReference @6..6 SqlDataTypeOption=Int\n"
         "        Name: SchemaObjectName @6..6\n"
         "          Identifiers[1]\n"
         "            Identifier @6..6 Value=\"int\"\n"},
        {"DECLARE @a int = 5, @b nvarchar(10)", "DeclareVariableStatement @0..16\n"
         "  Declarations[2]\n"
         "    DeclareVariableElement @2..8\n"
         "      VariableName: Identifier @2..2 Value=\"@a\"\n"
         "      DataType: SqlDataTypeReference @4..4 SqlDataTypeOption=Int\n"
         "        Name: SchemaObjectName @4..4\n"
         "          Identifiers[1]\n"
         "            Identifier @4..4 Value=\"int\"\n"
         "      Value: IntegerLiteral @8..8 Value=\"5\"\n"
         "    DeclareVariableElement @11..16\n"
         "      VariableName: Identifier @11..11 Value=\"@b\"\n"
         "      DataType: SqlDataTypeReference @13..16 SqlDataTypeOption=NVarChar\n"
         "        Name: SchemaObjectName @13..13\n"
         "          Identifiers[1]\n"
         "            Identifier @13..13 Value=\"nvarchar\"\n"
         "        Parameters[1]\n"
         "          IntegerLiteral @15..15 Value=\"10\"\n"},
        {"SET @x = 1", "SetVariableStatement @0..6\n"
         "  Variable: VariableReference @2..2 Name=\"@x\"\n"
         "  Expression: IntegerLiteral @6..6 Value=\"1\"\n"},
        {"SET @s += N'a'", "SetVariableStatement @0..6 AssignmentKind=AddEquals\n"
         "  Variable: VariableReference @2..2 Name=\"@s\"\n"
         "  Expression: StringLiteral @6..6 Value=\"a\" IsNational=true\n"},
        {"SET @s ||= 'a'", "SetVariableStatement @0..6 AssignmentKind=ConcatEquals\n"
         "  Variable: VariableReference @2..2 Name=\"@s\"\n"
         "  Expression: StringLiteral @6..6 Value=\"a\"\n"},
        {"SET NOCOUNT ON", "PredicateSetStatement @0..4 IsOn=true SetOptions=NoCount\n"},
        {"SET ANSI_NULLS, QUOTED_IDENTIFIER OFF", "PredicateSetStatement @0..7 SetOptions=QuotedIdentifier|AnsiNulls\n"},
        {"SET XACT_ABORT ON;", "PredicateSetStatement @0..5 IsOn=true SetOptions=XactAbort\n"},
    };
    ExpectScripts(cases, true);
}

TEST(ControlFlow, Transactions) {
    const Case cases[] = {
        {"BEGIN TRAN", "BeginTransactionStatement @0..2\n"},
        {"BEGIN DISTRIBUTED TRANSACTION", "BeginTransactionStatement @0..4 IsDistributed=true\n"},
        {"BEGIN TRAN t1", "BeginTransactionStatement @0..4\n"
         "  Name: IdentifierOrValueExpression @4..4\n"
         "    Identifier: Identifier @4..4 Value=\"t1\"\n"},
        {"BEGIN TRAN @t", "BeginTransactionStatement @0..4\n"
         "  Name: IdentifierOrValueExpression @4..4\n"
         "    ValueExpression: VariableReference @4..4 Name=\"@t\"\n"},
        {"BEGIN TRAN [my tran]", "BeginTransactionStatement @0..4\n"
         "  Name: IdentifierOrValueExpression @4..4\n"
         "    Identifier: Identifier @4..4 Value=\"my tran\" QuoteType=SquareBracket\n"},
        {"BEGIN TRAN -5:abc.[d e]", "BeginTransactionStatement @0..9\n"
         "  Name: IdentifierOrValueExpression @4..9\n"
         "    Identifier: Identifier @4..9 Value=\"-5:abc.[d e]\"\n"},
        {"BEGIN TRAN WITH MARK;", "BeginTransactionStatement @0..7 WithMark=true\n"},
        {"BEGIN TRAN t WITH MARK N'deploy'", "BeginTransactionStatement @0..10 WithMark=true\n"
         "  Name: IdentifierOrValueExpression @4..4\n"
         "    Identifier: Identifier @4..4 Value=\"t\"\n"
         "  MarkDescription: StringLiteral @10..10 Value=\"deploy\" IsNational=true\n"},
        {"COMMIT", "CommitTransactionStatement @0..0\n"},
        // WORK is checked but stored nowhere: the statement covers COMMIT or ROLLBACK alone.
        {"COMMIT WORK", "CommitTransactionStatement @0..0\n"},
        {"ROLLBACK WORK", "RollbackTransactionStatement @0..0\n"},
        {"COMMIT TRAN t1", "CommitTransactionStatement @0..4\n"
         "  Name: IdentifierOrValueExpression @4..4\n"
         "    Identifier: Identifier @4..4 Value=\"t1\"\n"},
        {"COMMIT TRANSACTION WITH (DELAYED_DURABILITY = ON)", "CommitTransactionStatement @0..12 DelayedDurabilityOption=On\n"},
        {"ROLLBACK", "RollbackTransactionStatement @0..0\n"},
        {"ROLLBACK TRANSACTION @t", "RollbackTransactionStatement @0..4\n"
         "  Name: IdentifierOrValueExpression @4..4\n"
         "    ValueExpression: VariableReference @4..4 Name=\"@t\"\n"},
        {"SAVE TRAN sp1", "SaveTransactionStatement @0..4\n"
         "  Name: IdentifierOrValueExpression @4..4\n"
         "    Identifier: Identifier @4..4 Value=\"sp1\"\n"},
        {"BEGIN TRAN PRINT 1 COMMIT", "BeginTransactionStatement @0..2\n"
         "PrintStatement @4..6\n"
         "  Expression: IntegerLiteral @6..6 Value=\"1\"\n"
         "CommitTransactionStatement @8..8\n"},
    };
    ExpectScripts(cases, true);
}

TEST(ControlFlow, NumberedErrors) {
    const Case cases[] = {
        {"IF @a = 1 SELECT FROM WHERE", "SQL46010 1:18 Incorrect syntax near 'FROM'."},
        {"BEGIN PRINT 1; SELECT FROM; PRINT 2 END", "SQL46010 1:23 Incorrect syntax near 'FROM'."},
        {"BEGIN PRINT 1; PRINT", "SQL46010 1:16 Incorrect syntax near 'PRINT'."},
        {"BEGIN END", "SQL46010 1:7 Incorrect syntax near 'END'."},
        {"BEGIN DISTRIBUTED", "SQL46010 1:1 Incorrect syntax near 'BEGIN'."},
        {"IF 1 = 1 PRINT 1 ELSE", "SQL46010 1:18 Incorrect syntax near 'ELSE'."},
        {"WHILE 1 = 1 SELECT FROM", "SQL46010 1:20 Incorrect syntax near 'FROM'."},
        {"BEGIN TRY PRINT 1 END TRY BEGIN CATCH PRINT FROM END CATCH", "SQL46010 1:45 Incorrect syntax near 'FROM'."},
        {"BEGIN TRY PRINT 1 END TRI BEGIN CATCH END CATCH", "SQL46005 1:23 Expected TRY but encountered TRI instead."},
        {"BEGIN TRAN 5", "SQL46029 1:13 Unexpected end of file occurred."},
        {"BEGIN TRAN WITH cte AS (SELECT 1 AS a) SELECT a FROM cte", "SQL46005 1:17 Expected MARK but encountered cte instead."},
        {"COMMIT TRAN WITH (DURABILITY = ON)", "SQL46005 1:19 Expected DELAYED_DURABILITY but encountered DURABILITY instead."},
        {"ROLLBACK WORKS", "SQL46005 1:10 Expected WORK but encountered WORKS instead."},
        {"SAVE TRAN", "SQL46029 1:10 Unexpected end of file occurred."},
        // A comparison cannot follow RETURN's first token: RETURN stands alone and @x ends nothing.
        {"RETURN @x < 1", "SQL46010 1:8 Incorrect syntax near '@x'."},
        {"GOTO [x]", "SQL46010 1:6 Incorrect syntax near '[x]'."},
        {"SET NOCOUNTS ON", "SQL46010 1:5 Incorrect syntax near 'NOCOUNTS'."},
        {"SET @x", "SQL46029 1:7 Unexpected end of file occurred."},
    };
    ExpectScripts(cases);
}

}  // namespace
}  // namespace kelvra::tsql::test::control

namespace kelvra::tsql::test::control {
namespace {

// The errors and the statements that survive, one line each.
std::string ErrorsAndStatements(std::string_view sql) {
    TSql180Parser parser(true);
    TSqlParseResult result = parser.Parse(kelvra::test::U(sql));
    std::string out = ErrorsText(result.Errors()) + "\n";
    if (result.Script() == nullptr) return out + "(no script)";
    for (const TSqlBatch* b : result.Script()->Batches())
        for (const TSqlStatement* s : b->Statements()) {
            const std::string dump = DumpTree(s);
            out += dump.substr(0, dump.find('\n')) + "\n";
        }
    return out;
}

TEST(ControlFlow, AFailedInnerStatementDropsItsBlockWithOneError) {
    const Case cases[] = {
        {"BEGIN PRINT 1; SELECT FROM; PRINT 2 END; PRINT 3",
         "SQL46010 1:23 Incorrect syntax near 'FROM'.\nPrintStatement\n"},
        {"BEGIN SELECT FROM", "SQL46010 1:14 Incorrect syntax near 'FROM'.\n"},
        {"BEGIN SELECT FROM\nGO\nPRINT 1", "SQL46010 1:14 Incorrect syntax near 'FROM'.\nPrintStatement\n"},
        {"IF 1 = 1 SELECT FROM; PRINT 2", "SQL46010 1:17 Incorrect syntax near 'FROM'.\nPrintStatement\n"},
        {"IF 1 = 1 PRINT 1 ELSE SELECT FROM; PRINT 2",
         "SQL46010 1:30 Incorrect syntax near 'FROM'.\nPrintStatement\n"},
        {"WHILE 1 = 1 SELECT FROM; PRINT 2", "SQL46010 1:20 Incorrect syntax near 'FROM'.\nPrintStatement\n"},
        {"BEGIN TRY SELECT FROM; END TRY BEGIN CATCH END CATCH; PRINT 2",
         "SQL46010 1:18 Incorrect syntax near 'FROM'.\nPrintStatement\n"},
        // An ELSE that no statement follows ends the IF; the batch reports it.
        {"IF 1 = 1 PRINT 1 ELSE)", "SQL46010 1:18 Incorrect syntax near 'ELSE'.\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(ErrorsAndStatements(c.sql), c.expected) << c.sql;
}

}  // namespace
}  // namespace kelvra::tsql::test::control

namespace kelvra::tsql::test::control {
namespace {

TEST(ControlFlow, RowcountAndIsolationLevel) {
    const Case cases[] = {
        {"SET ROWCOUNT 10", "SetRowCountStatement\n  RowCount: IntegerLiteral Value=\"10\"\n"},
        {"SET ROWCOUNT @n", "SetRowCountStatement\n  RowCount: VariableReference Name=\"@n\"\n"},
        {"SET TRANSACTION ISOLATION LEVEL READ COMMITTED",
         "SetTransactionIsolationLevelStatement IsolationLevel=ReadCommitted\n"},
        {"SET TRAN ISOLATION LEVEL read uncommitted",
         "SetTransactionIsolationLevelStatement IsolationLevel=ReadUncommitted\n"},
        {"SET TRANSACTION ISOLATION LEVEL REPEATABLE READ",
         "SetTransactionIsolationLevelStatement IsolationLevel=RepeatableRead\n"},
        {"SET TRANSACTION ISOLATION LEVEL SERIALIZABLE",
         "SetTransactionIsolationLevelStatement IsolationLevel=Serializable\n"},
        {"SET TRANSACTION ISOLATION LEVEL SNAPSHOT", "SetTransactionIsolationLevelStatement IsolationLevel=Snapshot\n"},
        {"SET TRANSACTION ISOLATION LEVEL READ COMMITED",
         "SQL46005 1:38 Expected UNCOMMITTED but encountered COMMITED instead."},
        {"SET TRANSACTION ISOLATION LEVELS SNAPSHOT",
         "SQL46005 1:27 Expected LEVEL but encountered LEVELS instead."},
        {"SET TRANSACTION ISOLATION LEVEL CHAOS", "SQL46005 1:33 Expected SERIALIZABLE but encountered CHAOS instead."},
        // READ alone chooses the two-word levels; a keyword after it fails where it stands.
        {"SET TRANSACTION ISOLATION LEVEL READ COMMIT", "SQL46010 1:38 Incorrect syntax near 'COMMIT'."},
        {"SET TRANSACTION ISOLATION LEVEL READ;", "SQL46010 1:37 Incorrect syntax near ';'."},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseScript(c.sql), c.expected) << c.sql;
}

}  // namespace
}  // namespace kelvra::tsql::test::control
