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
    };
    ExpectCrossPairs(pairs);
}

}  // namespace
}  // namespace kelvra::tsql::test::versions
