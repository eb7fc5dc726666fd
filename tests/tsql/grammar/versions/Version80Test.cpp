// Grammar 80: its own batch front and DISK statements, and the statement
// starts that came with 90.
#include "VersionPairsAcross.h"

namespace kelvra::tsql::test::versions {
namespace {

using V = TSqlGrammarVersion;

TEST(Version80, OwnFormsAgainstGrammar90) {
    const CrossPair pairs[] = {
        {"DISK INIT NAME = 'd1', PHYSNAME = 'c:\\d1.dat', VDEVNO = 9, SIZE = 1024", V::Sql80,
         "DiskStatement\n  Options[4]\n    DiskStatementOption\n      Value: IdentifierOrValueExpression\n"
         "        ValueExpression: StringLiteral Value=\"d1\"\n    DiskStatementOption DiskStatementOptionKind=PhysName",
         V::Sql90, "SQL46010"},
        {"DISK RESIZE NAME = d1, SIZE = 2048", V::Sql80, "DiskStatementType=Resize", V::Sql90, "SQL46010"},
        {"DISK RESIZED NAME = d1", V::Sql80, "SQL46005 1:6 Expected RESIZE but encountered RESIZED instead.",
         V::Sql90, "SQL46010"},
        {"DISK INIT COLOUR = 1", V::Sql80, "SQL46010 1:11 Incorrect syntax near 'COLOUR'.", V::Sql90, "SQL46010"},
        // A column definition reads alike, though no statement of 80 begins with a word.
        {"ALTER TABLE t ADD seq_num int IDENTITY", V::Sql80, "ColumnDefinitions[1]", V::Sql90, "ColumnDefinitions[1]"},
        // One semicolon after a statement, none before the first.
        {"SELECT 1;SELECT 2;", V::Sql80, "SelectStatement", V::Sql90, "SelectStatement"},
        {";SELECT 1", V::Sql90, "SelectStatement", V::Sql80, "SQL46010 1:1 Incorrect syntax near ';'."},
        {"SELECT 1;;SELECT 2", V::Sql90, "SelectStatement", V::Sql80, "SQL46010 1:10 Incorrect syntax near ';'."},
        // Statements that begin with words of 90.
        {"WITH c AS (SELECT 1 AS a) SELECT a FROM c", V::Sql90, "CommonTableExpressions[1]", V::Sql80,
         "SQL46010 1:1 Incorrect syntax near 'WITH'."},
        {"END CONVERSATION @h", V::Sql90, "EndConversationStatement", V::Sql80, "SQL46010"},
        // Statements that came with 90 and begin with an older keyword.
        {"BEGIN TRY SELECT 1 END TRY BEGIN CATCH END CATCH", V::Sql90, "TryCatchStatement", V::Sql80,
         "SQL46010"},
        {"CREATE LOGIN l WITH PASSWORD = 'p'", V::Sql90, "CreateLoginStatement", V::Sql80,
         "SQL46010 1:1 Incorrect syntax near 'CREATE'."},
        {"CREATE PARTITION FUNCTION f (int) AS RANGE LEFT FOR VALUES (1)", V::Sql90,
         "CreatePartitionFunctionStatement", V::Sql80, "SQL46010"},
        {"EXECUTE AS USER = 'u'", V::Sql90, "ExecuteAsStatement", V::Sql80, "SQL46010"},
        {"CREATE ASSEMBLY a FROM 'x'", V::Sql90, "CreateAssemblyStatement", V::Sql80, "SQL46010"},
        {"CREATE TYPE t FROM int", V::Sql90, "CreateType", V::Sql80, "SQL46010"},
        {"CREATE CERTIFICATE c FROM FILE = 'x'", V::Sql90, "CreateCertificateStatement", V::Sql80, "SQL46010"},
        {"SELECT TOP (5) a FROM t", V::Sql90, "TopRowFilter", V::Sql80, "SQL46010 1:12 Incorrect syntax near '('."},
        {"DELETE TOP (5) FROM t", V::Sql90, "TopRowFilter", V::Sql80, "SQL46010"},
        {"DELETE t OUTPUT deleted.a WHERE a = 1", V::Sql90, "OutputClause", V::Sql80, "SQL46010"},
        {"CREATE PRIMARY XML INDEX x ON t (c)", V::Sql90, "CreateXmlIndexStatement", V::Sql80, "SQL46010"},
        // Clauses that came with 90.
        {"SELECT ROW_NUMBER() OVER (ORDER BY a) FROM t", V::Sql90, "OverClause", V::Sql80,
         "SQL46010 1:21 Incorrect syntax near 'OVER'."},
        {"SELECT SUM(a) OVER (PARTITION BY b) FROM t", V::Sql90, "OverClause", V::Sql80, "SQL46010"},
        {"SELECT * FROM t PIVOT (SUM(a) FOR b IN ([1])) p", V::Sql90, "PivotedTableReference", V::Sql80, "SQL46010"},
        {"CREATE VIEW v AS WITH c AS (SELECT 1 AS a) SELECT a FROM c", V::Sql90, "CommonTableExpressions[1]",
         V::Sql80, "SQL46010"},
        {"DECLARE c CURSOR FOR WITH x AS (SELECT 1 AS a) SELECT a FROM x", V::Sql90, "CommonTableExpressions[1]",
         V::Sql80, "SQL46010"},
        // Data types: one-part names, no MAX.
        {"DECLARE @a varchar(max)", V::Sql90, "MaxLiteral", V::Sql80, "SQL46010"},
        {"DECLARE @a dbo.mytype", V::Sql90, "UserDataTypeReference", V::Sql80, "SQL46010 1:15 Incorrect syntax near '.'."},
        // Statements of 90 that begin with an older word.
        {"DROP LOGIN l", V::Sql90, "DropLoginStatement", V::Sql80, "SQL46010 1:6 Incorrect syntax near 'LOGIN'."},
        {"DROP SCHEMA s", V::Sql90, "DropSchemaStatement", V::Sql80, "SQL46010"},
        {"DROP USER u", V::Sql90, "DropUserStatement", V::Sql80, "SQL46010"},
        {"DROP FULLTEXT INDEX ON t", V::Sql90, "DropFullTextIndexStatement", V::Sql80, "SQL46010"},
        {"CREATE FULLTEXT CATALOG c", V::Sql90, "CreateFullTextCatalogStatement", V::Sql80, "SQL46010"},
        {"ALTER INDEX i ON t REBUILD", V::Sql90, "AlterIndexStatement", V::Sql80, "SQL46010"},
        {"DROP INDEX i ON t", V::Sql90, "DropIndexClause", V::Sql80,
         "SQL46027 1:12 Exactly two part names are required in a DROP INDEX statement."},
        {"CREATE INDEX i ON t (a) INCLUDE (b)", V::Sql90, "IncludeColumns[1]", V::Sql80, "SQL46010"},
        {"CREATE INDEX i ON t (a) WITH (PAD_INDEX = ON)", V::Sql90, "IndexOptions[1]", V::Sql80,
         "SQL46010 1:30 Incorrect syntax near '('."},
        {"CREATE TRIGGER tr ON DATABASE FOR CREATE_TABLE AS PRINT 1", V::Sql90, "TriggerScope=Database", V::Sql80,
         "SQL46010 1:22 Incorrect syntax near 'DATABASE'."},
        {"DROP TRIGGER tr ON ALL SERVER", V::Sql90, "TriggerScope=AllServer", V::Sql80,
         "SQL46010 1:17 Incorrect syntax near 'ON'."},
        {"CREATE PROCEDURE p WITH EXECUTE AS OWNER AS SELECT 1", V::Sql90, "ExecuteAsProcedureOption", V::Sql80,
         "SQL46010 1:25 Incorrect syntax near 'EXECUTE'."},
        {"ALTER TABLE t SWITCH TO u", V::Sql90, "AlterTableSwitchStatement", V::Sql80, "SQL46010"},
        // Old-style hints: a list in grammar 80, one hint later.
        {"SELECT a FROM t (NOLOCK, INDEX (i))", V::Sql80, "TableHints[2]", V::Sql90, "SQL46010"},
        {"SELECT a FROM t x (NOLOCK ROWLOCK)", V::Sql80, "TableHints[2]", V::Sql90, "SQL46010"},
        {"SELECT a FROM t (NOLOCK, ROWLOCK)", V::Sql80, "TableHints[2]", V::Sql90, "SchemaObjectFunctionTableReference"},
        {"SELECT a FROM t HOLDLOCK (NOLOCK, ROWLOCK)", V::Sql80, "TableHints[3]", V::Sql90, "SQL46010"},
        {"SELECT a FROM t HOLDLOCK WITH (NOLOCK)", V::Sql90, "TableHints[2]", V::Sql80, "SQL46010"},
        // Endings of grammar 80: FOR LOAD, FOR ATTACH and a word.
        {"CREATE DATABASE d FOR LOAD", V::Sql80, "AttachMode=Load", V::Sql90,
         "SQL46010 1:23 Incorrect syntax near 'LOAD'."},
        {"CREATE DATABASE d ON (FILENAME = 'd.mdf') FOR ATTACH x", V::Sql80, "AttachMode=Attach", V::Sql90,
         "SQL46010"},
        {"CREATE DATABASE d FOR REBUILD", V::Sql80, "SQL46005 1:23 Expected ATTACH but encountered REBUILD instead.",
         V::Sql90, "SQL46010"},
        // Forms that came with 90.
        {"DECLARE @t AS TABLE (a int)", V::Sql90, "AsDefined=true", V::Sql80,
         "SQL46010 1:15 Incorrect syntax near 'TABLE'."},
        {"CREATE FUNCTION f() RETURNS @t AS TABLE (a int) AS BEGIN RETURN END", V::Sql90, "AsDefined=true",
         V::Sql80, "SQL46010"},
        {"CREATE TABLE t (a int, c AS a + 1 PERSISTED)", V::Sql90, "IsPersisted=true", V::Sql80, "SQL46010"},
        {"ALTER TABLE t ALTER COLUMN c DROP PERSISTED", V::Sql90, "DropPersisted", V::Sql80, "SQL46010"},
        {"SELECT (SELECT a FROM t FOR XML AUTO)", V::Sql90, "XmlForClause", V::Sql80,
         "SQL46010 1:25 Incorrect syntax near 'FOR'."},
        {"SELECT a FROM OPENROWSET(BULK 'f', SINGLE_BLOB) AS b", V::Sql90, "BulkOpenRowset", V::Sql80,
         "SQL46010 1:26 Incorrect syntax near 'BULK'."},
        {"SELECT a FROM t OPTION (OPTIMIZE FOR (@a = 1))", V::Sql90, "OptimizeForOptimizerHint", V::Sql80,
         "SQL46010"},
        {"SELECT a FROM t OPTION (USE PLAN N'<x/>')", V::Sql90, "OptimizerHintKind=UsePlan", V::Sql80, "SQL46010"},
        {"SET TRANSACTION ISOLATION LEVEL SNAPSHOT", V::Sql90, "IsolationLevel=Snapshot", V::Sql80,
         "SQL46005 1:33 Expected SERIALIZABLE but encountered SNAPSHOT instead."},
        {"EXEC ('SELECT 1') AS USER = 'u'", V::Sql90, "ExecuteContext", V::Sql80,
         "SQL46010 1:19 Incorrect syntax near 'AS'."},
        {"CREATE TABLE t (a int, CONSTRAINT pk PRIMARY KEY (a) WITH (IGNORE_DUP_KEY = ON))", V::Sql90,
         "IndexOptions[1]", V::Sql80, "SQL46010"},
        // What may stand second where a statement may end: grammar 80 stops the first statement there.
        {"SELECT 1 INSERT VALUES (1)", V::Sql90, "SQL46010 1:17 Incorrect syntax near 'VALUES'.", V::Sql80,
         "SQL46010 1:10 Incorrect syntax near 'INSERT'."},
        {"PRINT 1 DECLARE CURSOR", V::Sql90, "SQL46010 1:17 Incorrect syntax near 'CURSOR'.", V::Sql80,
         "SQL46010 1:9 Incorrect syntax near 'DECLARE'."},
    };
    ExpectCrossPairs(pairs);
    // The older shapes next to the gated ones read alike under 80 and 90.
    for (std::string_view sql : {"CREATE INDEX i ON t (a) WITH FILLFACTOR = 80", "DROP INDEX t.i, dbo.t2.i2",
                                 "SELECT a FROM t (NOLOCK)", "DECLARE @a varchar(10), @b int",
                                 "SELECT a, COUNT(*) FROM t GROUP BY a WITH CUBE", "SELECT a FROM t CROSS APPLY f(t.a)",
                                 "SELECT a FROM t EXCEPT SELECT a FROM u", "DROP TABLE t", "DROP TRIGGER tr",
                                 "CREATE SCHEMA AUTHORIZATION dbo CREATE TABLE t (a int)",
                                 "CREATE TABLE t (a nvarchar(100) PRIMARY KEY CLUSTERED, b int CONSTRAINT c CHECK (b > 0))",
                                 // Words and WITH clauses where a later grammar could begin a statement.
                                 "SELECT a AS x, IDENTITY(int, 1, 1) AS id INTO n FROM t",
                                 "EXEC p 'a', @v OUTPUT, @w OUT", "EXEC sp_x a", "sp_x a, b",
                                 "UPDATE STATISTICS t ix WITH FULLSCAN",
                                 "CREATE STATISTICS s ON t (a) WITH SAMPLE 50 PERCENT",
                                 "BEGIN TRAN t1 WITH MARK 'x'",
                                 "ALTER DATABASE d SET SINGLE_USER WITH ROLLBACK IMMEDIATE",
                                 "RESTORE DATABASE d FROM dev WITH RECOVERY", "DBCC CHECKDB (d) WITH NO_INFOMSGS",
                                 // DISK and PRECISION are keywords of the grammar 80 lexer.
                                 "BACKUP DATABASE d TO DISK = 'x' WITH INIT", "DECLARE @a double precision(53)"}) {
        const std::string dump = ParseUnder(V::Sql80, sql);
        EXPECT_NE(dump.rfind("SQL46", 0), 0u) << sql << "\n" << dump;
        EXPECT_EQ(dump, ParseUnder(V::Sql90, sql)) << sql;
    }
    // A misspelt word after the table definition is named as under 90.
    EXPECT_EQ(ParseUnder(V::Sql80, "CREATE TABLE t (a int) foo 'x'"),
              "SQL46005 1:24 Expected TEXTIMAGE_ON but encountered foo instead.");
}

// Grammar 80 keeps a trigger action written twice; 90 refuses the repeat.
// Both read WITH APPEND, and the old fill factor of a constraint is range-checked.
TEST(Version80, TriggerActionsAgainstGrammar90) {
    const CrossPair pairs[] = {
        {"CREATE TRIGGER tr ON t FOR INSERT, UPDATE, INSERT AS PRINT 1", V::Sql80, "TriggerActions[3]", V::Sql90,
         "SQL46090 1:44 Syntax error: Duplicate specification of the action \"Insert\" in the trigger declaration"},
        {"CREATE TRIGGER tr ON t AFTER DELETE, DELETE AS PRINT 1", V::Sql80, "TriggerActions[2]", V::Sql90,
         "SQL46090"},
    };
    ExpectCrossPairs(pairs);
    for (std::string_view sql : {"CREATE TRIGGER tr ON t FOR INSERT, UPDATE WITH APPEND NOT FOR REPLICATION AS PRINT 1",
                                 "CREATE TRIGGER tr ON t FOR INSERT WITH APPENDED AS PRINT 1",
                                 "CREATE TABLE t (a int PRIMARY KEY WITH FILLFACTOR = 0)"}) {
        EXPECT_EQ(ParseUnder(V::Sql80, sql), ParseUnder(V::Sql90, sql)) << sql;
    }
    EXPECT_NE(ParseUnder(V::Sql90, "CREATE TRIGGER tr ON t FOR INSERT WITH APPEND AS PRINT 1").find("WithAppend=true"),
              std::string::npos);
}

// A log file added to a database names no filegroup under 80; a data file may.
TEST(Version80, LogFileFilegroupAgainstGrammar90) {
    const CrossPair pairs[] = {
        {"ALTER DATABASE d ADD LOG FILE (NAME = l, FILENAME = 'l.ldf') TO FILEGROUP g", V::Sql90, "FileGroup: Identifier",
         V::Sql80, "SQL46010 1:75 Incorrect syntax near 'g'."},
    };
    ExpectCrossPairs(pairs);
    const char* data = "ALTER DATABASE d ADD FILE (NAME = f, FILENAME = 'f.ndf') TO FILEGROUP g";
    EXPECT_EQ(ParseUnder(V::Sql80, data), ParseUnder(V::Sql90, data));
}

// A computed column carries one PRIMARY KEY or UNIQUE under 80 and stops at any other word;
// 90 reads the list and refuses the constraints a computed column may not carry.
TEST(Version80, ComputedColumnConstraintsAgainstGrammar90) {
    const CrossPair pairs[] = {
        {"CREATE TABLE t (a int, c AS a + 1 NOT NULL)", V::Sql90, "SQL46011 1:35", V::Sql80,
         "SQL46010 1:35 Incorrect syntax near 'NOT'."},
        {"CREATE TABLE t (a int, c AS a + 1 UNIQUE PRIMARY KEY)", V::Sql90, "Constraints[2]", V::Sql80,
         "SQL46010 1:42 Incorrect syntax near 'PRIMARY'."},
    };
    ExpectCrossPairs(pairs);
    for (const char* sql : {"CREATE TABLE t (a int, c AS a + 1 PRIMARY KEY)",
                            "CREATE TABLE t (a int, c AS a + 1 CONSTRAINT u UNIQUE CLUSTERED)"})
        EXPECT_EQ(ParseUnder(V::Sql80, sql), ParseUnder(V::Sql90, sql)) << sql;
    // BEGIN END lacks its statement at END, under 80 as under every later grammar.
    EXPECT_EQ(ParseUnder(V::Sql80, "BEGIN END"), "SQL46010 1:7 Incorrect syntax near 'END'.");
}

// What grammar 80 reads where 90 added a form, and the forms every grammar shares.
TEST(Version80, FormsOf90AgainstGrammar80) {
    const CrossPair pairs[] = {
        // The database options that came with 90 are no option words of 80.
        {"ALTER DATABASE d SET PAGE_VERIFY CHECKSUM", V::Sql90, "PageVerifyDatabaseOption", V::Sql80,
         "SQL46010 1:22 Incorrect syntax near 'PAGE_VERIFY'."},
        {"ALTER DATABASE d SET PARTNER FAILOVER", V::Sql90, "PartnerDatabaseOption", V::Sql80,
         "SQL46010 1:22 Incorrect syntax near 'PARTNER'."},
        {"ALTER DATABASE d SET WITNESS OFF", V::Sql90, "WitnessDatabaseOption", V::Sql80,
         "SQL46010 1:22 Incorrect syntax near 'WITNESS'."},
        {"ALTER DATABASE d SET PARAMETERIZATION FORCED", V::Sql90, "ParameterizationDatabaseOption", V::Sql80,
         "SQL46010 1:22 Incorrect syntax near 'PARAMETERIZATION'."},
        // WAITFOR on a queue came with 90.
        {"WAITFOR (RECEIVE * FROM q)", V::Sql90, "WaitForOption=Statement", V::Sql80,
         "SQL46010 1:9 Incorrect syntax near '('."},
        {"WAITFOR (GET CONVERSATION GROUP @g FROM q)", V::Sql90, "GetConversationGroupStatement", V::Sql80,
         "SQL46010 1:9 Incorrect syntax near '('."},
        // CREATE DATABASE of 80 ends after FOR; the snapshot and WITH came with 90.
        {"CREATE DATABASE s ON (NAME = a, FILENAME = 'a') AS SNAPSHOT OF d", V::Sql90, "DatabaseSnapshot: Identifier",
         V::Sql80, "SQL46010"},
        {"CREATE DATABASE d WITH TRUSTWORTHY ON", V::Sql90, "OnOffDatabaseOption", V::Sql80,
         "SQL46010 1:19 Incorrect syntax near 'WITH'."},
    };
    ExpectCrossPairs(pairs);
    // The hint MERGE is no keyword of 80 and 90, and still a join hint.
    for (std::string_view sql : {"SELECT a FROM t INNER MERGE JOIN u ON 1 = 1",
                                 "SELECT a FROM t LEFT MERGE JOIN u ON 1 = 1",
                                 "SELECT a FROM t INNER LOCAL MERGE JOIN u ON 1 = 1"}) {
        const std::string dump = ParseUnder(V::Sql80, sql);
        EXPECT_NE(dump.find("JoinHint=Merge"), std::string::npos) << sql << "\n" << dump;
        EXPECT_EQ(dump, ParseUnder(V::Sql90, sql)) << sql;
    }
    // Before 110 the one option word after WITH must read RECOMPILE.
    for (V v : {V::Sql80, V::Sql90})
        EXPECT_EQ(ParseUnder(v, "EXEC p WITH RECOMPILE2"),
                  "SQL46005 1:13 Expected RECOMPILE but encountered RECOMPILE2 instead.");
}

// Expressions and module bodies of 90 that grammar 80 refuses, and the
// forms of 80 whose second word no statement of 80 may begin with.
TEST(Version80, ExpressionsAndModulesAgainstGrammar90) {
    const CrossPair pairs[] = {
        // Members of CLR values came with 90.
        {"SELECT @p.X", V::Sql90, "UserDefinedTypePropertyAccess", V::Sql80, "SQL46010 1:10 Incorrect syntax near '.'."},
        {"SELECT Point::Parse('1,2')", V::Sql90, "UserDefinedTypeCallTarget", V::Sql80, "SQL46010"},
        // A built-in table function of 80 takes constants only.
        {"SELECT * FROM ::fn_x(1 + 1)", V::Sql90, "BuiltInFunctionTableReference", V::Sql80,
         "SQL46010 1:24 Incorrect syntax near '+'."},
        // Semicolons inside a module: 80 ends a view before CREATE, GRANT or GO
        // only, and takes no ';' after a procedure's AS; 90 wants a statement after it.
        {"CREATE VIEW v AS SELECT 1;", V::Sql90, "CreateViewStatement", V::Sql80,
         "SQL46010 1:26 Incorrect syntax near ';'."},
        {"CREATE PROC p AS; SELECT 1", V::Sql90, "StatementList", V::Sql80, "SQL46010 1:17 Incorrect syntax near ';'."},
        {"CREATE PROC p AS;", V::Sql100, "CreateProcedureStatement", V::Sql90, "SQL46029"},
        {"CREATE PROC p AS EXTERNAL NAME a.b.c", V::Sql90, "MethodSpecifier", V::Sql80, "SQL46010"},
        // ROWS is a statistics option of 80 only, exclusive with FULLSCAN and SAMPLE.
        {"UPDATE STATISTICS t WITH ROWS", V::Sql80, "StatisticsOptionKind=Rows", V::Sql90,
         "SQL46020 1:26 ROWS is not a valid option for UPDATE STATISTICS."},
        {"UPDATE STATISTICS t WITH FULLSCAN, ROWS", V::Sql90, "SQL46020", V::Sql80, "SQL46071 1:36"},
        {"CREATE STATISTICS s ON t (a) WITH ROWS, SAMPLE 5 PERCENT", V::Sql90, "SQL46018", V::Sql80, "SQL46071 1:41"},
        {"UPDATE STATISTICS t WITH STATS_STREAM = 0x01", V::Sql90, "StatisticsOptionKind=StatsStream", V::Sql80,
         "SQL46010"},
    };
    ExpectCrossPairs(pairs);
    // A cursor name after GLOBAL, and a constraint name after CONSTRAINT.
    for (std::string_view sql : {"CLOSE GLOBAL c", "OPEN GLOBAL c", "ALTER TABLE t DROP c1, CONSTRAINT c2, COLUMN c3",
                                 "SELECT * FROM ::fn_x(1, -2, NULL, DEFAULT) AS f"}) {
        const std::string dump = ParseUnder(V::Sql80, sql);
        EXPECT_NE(dump.rfind("SQL46", 0), 0u) << sql << "\n" << dump;
        EXPECT_EQ(dump, ParseUnder(V::Sql90, sql)) << sql;
    }
}

// Optional pieces of the statements of 80: where they stop, and the words
// that no statement of 80 begins with.
TEST(Version80, OptionalPiecesAgainstGrammar90) {
    const CrossPair pairs[] = {
        // CHECKPOINT takes its duration from 90 on.
        {"CHECKPOINT 10", V::Sql90, "Duration: IntegerLiteral", V::Sql80, "SQL46010 1:12 Incorrect syntax near '10'."},
    };
    ExpectCrossPairs(pairs);
    // A name after GLOBAL follows the cursor word, and PRECISION follows DOUBLE in a column.
    for (std::string_view sql : {"FETCH GLOBAL c", "FETCH GLOBAL [c] INTO @a", "FETCH FROM GLOBAL c",
                                 "CREATE TABLE t (a int, b double precision(20) NOT NULL)",
                                 "DECLARE @t TABLE (a double precision)", "ALTER TABLE t ADD a double precision NULL"}) {
        const std::string dump = ParseUnder(V::Sql80, sql);
        EXPECT_NE(dump.rfind("SQL46", 0), 0u) << sql << "\n" << dump;
        EXPECT_EQ(dump, ParseUnder(V::Sql90, sql)) << sql;
    }
    // Without statements that begin with a word, the first token decides and
    // the error stands at the token that does not fit.
    const std::pair<std::string_view, std::string_view> refused[] = {
        {"BEGIN TRAN t x", "SQL46010 1:14 Incorrect syntax near 'x'."},
        {"BEGIN TRAN 1 s.t", "SQL46010 1:14 Incorrect syntax near 's'."},
        {"COMMIT TRAN t x", "SQL46010 1:15 Incorrect syntax near 'x'."},
        {"ROLLBACK WURK x", "SQL46005 1:10 Expected WORK but encountered WURK instead."},
        {"CREATE TRIGGER t ON x FOR SELECT AS PRINT 1", "SQL46010 1:27 Incorrect syntax near 'SELECT'."},
        {"CREATE TRIGGER t ON x AFTER SELECT AS PRINT 1", "SQL46010 1:29 Incorrect syntax near 'SELECT'."},
        // A nested query of 80 takes FOR BROWSE only; FOR and another word end it at FOR.
        {"SELECT a FROM t WHERE a IN (SELECT b FROM u FOR UPDATE)", "SQL46010 1:45 Incorrect syntax near 'FOR'."},
    };
    for (const auto& [sql, error] : refused) EXPECT_EQ(ParseUnder(V::Sql80, sql), error) << sql;
    // Grammar 90 still reads a trigger's firing word by the token after it.
    EXPECT_EQ(ParseUnder(V::Sql90, "CREATE TRIGGER t ON x AFTER SELECT AS PRINT 1"),
              "SQL46010 1:23 Incorrect syntax near 'AFTER'.");
}

// Where no key statement begins with a word, BACKUP chooses DATABASE or LOG by
// its first token; TABLESAMPLE is a plain word in 80, so after a table name it
// is the alias and ( 10 ) the old index hint.
TEST(Version80, BackupWordAndTableSampleAgainstGrammar90) {
    const CrossPair pairs[] = {
        {"BACKUP MASTER KEY TO FILE = 'f' ENCRYPTION BY PASSWORD = 'p'", V::Sql90, "BackupMasterKeyStatement",
         V::Sql80, "SQL46005 1:8 Expected LOG but encountered MASTER instead."},
        {"DUMP MASTER KEY TO FILE = 'f' ENCRYPTION BY PASSWORD = 'p'", V::Sql90, "BackupMasterKeyStatement", V::Sql80,
         "SQL46005 1:6 Expected LOG but encountered MASTER instead."},
        {"BACKUP DATABASE 5", V::Sql90, "SQL46010 1:8 Incorrect syntax near 'DATABASE'.", V::Sql80,
         "SQL46010 1:17 Incorrect syntax near '5'."},
        {"SELECT * FROM t TABLESAMPLE (10)", V::Sql90, "TableSampleClause", V::Sql80,
         "Alias: Identifier Value=\"TABLESAMPLE\""},
        {"SELECT * FROM t TABLESAMPLE (10)", V::Sql90, "SampleNumber: IntegerLiteral", V::Sql80,
         "IndexTableHint TableHintKind=Index"},
        {"SELECT * FROM t TABLESAMPLE (10 PERCENT)", V::Sql90, "TableSampleClauseOption=Percent", V::Sql80,
         "SQL46010 1:33 Incorrect syntax near 'PERCENT'."},
    };
    ExpectCrossPairs(pairs);
}

// 80 reads a word after a table source as its alias on that word alone (no
// statement begins with a word there), and an alias may follow HOLDLOCK or an
// old hint list; after WITH ( ... ) it is refused at its first token.
TEST(Version80, TableAliasAgainstGrammar90) {
    const CrossPair pairs[] = {
        {"SELECT * FROM t HOLDLOCK x", V::Sql80, "Alias: Identifier Value=\"x\"", V::Sql90,
         "SQL46010 1:26 Incorrect syntax near 'x'."},
        {"SELECT * FROM t HOLDLOCK AS x", V::Sql80, "TableHintKind=HoldLock", V::Sql90,
         "SQL46010 1:17 Incorrect syntax near 'HOLDLOCK'."},
        {"SELECT * FROM t HOLDLOCK (1) x", V::Sql80, "Alias: Identifier Value=\"x\"", V::Sql90,
         "SQL46010 1:30 Incorrect syntax near 'x'."},
        {"SELECT * FROM t x 'a'", V::Sql80, "SQL46010 1:19 Incorrect syntax near ''a''.", V::Sql90,
         "SQL46010 1:17 Incorrect syntax near 'x'."},
        {"SELECT * FROM @t x 'a'", V::Sql80, "SQL46010 1:20 Incorrect syntax near ''a''.", V::Sql90,
         "SQL46010 1:18 Incorrect syntax near 'x'."},
        {"SELECT * FROM t HOLDLOCK INDEX", V::Sql80, "SQL46010 1:26 Incorrect syntax near 'INDEX'.", V::Sql90,
         "SQL46010 1:17 Incorrect syntax near 'HOLDLOCK'."},
    };
    ExpectCrossPairs(pairs);
    EXPECT_EQ(ParseUnder(V::Sql80, "SELECT * FROM t WITH (NOLOCK) AS x"), "SQL46010 1:31 Incorrect syntax near 'AS'.");
}

// A select item's alias: 80 chooses it by the token after the expression
// alone, so AS and a number fail at the number; 90 leaves AS to the next test.
TEST(Version80, SelectAliasChosenByOneToken) {
    const CrossPair pairs[] = {
        {"SELECT a AS 1 FROM t", V::Sql80, "SQL46010 1:13 Incorrect syntax near '1'.", V::Sql90,
         "SQL46010 1:10 Incorrect syntax near 'AS'."},
        {"SELECT a AS x, b y, c 'z', w = d, 'v' = e FROM t", V::Sql80, "Alias: IdentifierOrValueExpression", V::Sql90,
         "Alias: IdentifierOrValueExpression"},
    };
    ExpectCrossPairs(pairs);
}

}  // namespace
}  // namespace kelvra::tsql::test::versions
