// Partition functions and schemes, sequences and ALTER XML SCHEMA COLLECTION.
#include "BrokerTestSupport.h"

namespace kelvra::tsql::test::broker {
namespace {

TEST(Partitions, FunctionsAndSchemes) {
    ExpectShapes({
        {"CREATE PARTITION FUNCTION pf (int) AS RANGE FOR VALUES ()", {"CreatePartitionFunctionStatement @0..21\n"}},
        {"CREATE PARTITION FUNCTION pf (nvarchar(10) COLLATE Latin1_General_BIN) AS RANGE RIGHT FOR VALUES (N'a', N'm')",
         {"CreatePartitionFunctionStatement @0..34 PartitionFunctionRange=Right", "Collation: Identifier",
          "BoundaryValues[2]"}},
        {"CREATE PARTITION SCHEME ps AS PARTITION pf ALL TO ([PRIMARY])",
         {"CreatePartitionSchemeStatement @0..20 IsAll=true", "FileGroups[1]"}},
        {"CREATE PARTITION SCHEME ps AS PARTITION pf TO (fg1, 'fg2', [fg3])", {"FileGroups[3]"}},
        {"ALTER PARTITION FUNCTION pf() SPLIT RANGE (100)", {"AlterPartitionFunctionStatement @0..16 IsSplit=true",
                                                             "Boundary: IntegerLiteral"}},
        {"ALTER PARTITION FUNCTION pf() MERGE RANGE (100)", {"AlterPartitionFunctionStatement @0..16\n"}},
        {"ALTER PARTITION FUNCTION pf() SPLIT", {"AlterPartitionFunctionStatement @0..10 IsSplit=true\n"}},
        {"ALTER PARTITION SCHEME ps NEXT USED fg", {"AlterPartitionSchemeStatement @0..12", "FileGroup:"}},
        {"ALTER PARTITION SCHEME ps NEXT USED 'fg'", {"FileGroup: IdentifierOrValueExpression"}},
        {"ALTER PARTITION SCHEME ps NEXT USED;", {"AlterPartitionSchemeStatement @0..11\n  Name:"}},
    }, true);
    ExpectFailures({
        {"CREATE PARTITION FUNCTION pf (int) AS RANGE MIDDLE FOR VALUES (1)", "SQL46010", "MIDDLE",
         "Incorrect syntax near 'MIDDLE'."},
        {"CREATE PARTITION FUNCTION pf (int) AS RANK FOR VALUES (1)", "SQL46005", "RANK",
         "Expected RANGE but encountered RANK instead."},
        {"CREATE PARTITION SCHEME ps AS PARTITION pf ([PRIMARY])", "SQL46010", "(", "Incorrect syntax near '('."},
        {"ALTER PARTITION SCHEME ps NEXT USING fg", "SQL46005", "USING", "Expected USED but encountered USING instead."},
        {"ALTER PARTITION FUNCTION pf() SPLITS RANGE (1)", "SQL46005", "SPLITS", "Expected SPLIT but encountered SPLITS instead."},
    });
}

TEST(Sequences, CreateOptions) {
    ExpectShapes({
        {"CREATE SEQUENCE dbo.s", {"CreateSequenceStatement\n  Name: SchemaObjectName"}},
        {"CREATE SEQUENCE s AS bigint START WITH 1 INCREMENT BY -1 MINVALUE -100 MAXVALUE 100 CACHE 10 CYCLE",
         {"DataTypeSequenceOption\n      DataType: SqlDataTypeReference SqlDataTypeOption=BigInt", "ScalarExpressionSequenceOption SequenceOptionKind=Start",
          "SequenceOptionKind=Increment\n      Value: UnaryExpression", "SequenceOptionKind=MinValue",
          "SequenceOptionKind=MaxValue", "SequenceOptionKind=Cache\n      Value: IntegerLiteral",
          "SequenceOption SequenceOptionKind=Cycle\n"}},
        {"CREATE SEQUENCE s NO MINVALUE NO MAXVALUE NO CACHE NO CYCLE",
         {"SequenceOption SequenceOptionKind=MinValue IsNoValue=true", "SequenceOptionKind=MaxValue IsNoValue=true",
          "SequenceOptionKind=Cache IsNoValue=true", "SequenceOptionKind=Cycle IsNoValue=true"}},
        {"CREATE SEQUENCE s CACHE\nSELECT 1", {"ScalarExpressionSequenceOption SequenceOptionKind=Cache\n", "SelectStatement"}},
    });
    ExpectFailures({
        {"CREATE SEQUENCE s START WITH 1 START WITH 2", "SQL46049", "START#2", "Option START is specified more than once."},
        {"CREATE SEQUENCE s MINVALUE 1 NO MINVALUE", "SQL46049", "NO", "Option NO is specified more than once."},
        {"CREATE SEQUENCE s NO LIMIT", "SQL46005", "LIMIT", "Expected Cycle but encountered LIMIT instead."},
        {"CREATE SEQUENCE s LOWEST 1", "SQL46005", "LOWEST", "Expected MAXVALUE but encountered LOWEST instead."},
    });
}

TEST(Sequences, AlterOptions) {
    ExpectShapes({
        {"ALTER SEQUENCE s;", {"AlterSequenceStatement\n  Name: SchemaObjectName"}},
        {"ALTER SEQUENCE s RESTART WITH 5 INCREMENT BY 2",
         {"SequenceOptionKind=Restart\n      Value: IntegerLiteral Value=\"5\"", "SequenceOptionKind=Increment"}},
        {"ALTER SEQUENCE s RESTART NO CYCLE", {"ScalarExpressionSequenceOption SequenceOptionKind=Restart\n",
                                                "SequenceOptionKind=Cycle IsNoValue=true"}},
    });
    ExpectFailures({
        {"ALTER SEQUENCE s RESTART RESTART", "SQL46049", "RESTART#2", "Option RESTART is specified more than once."},
        {"ALTER SEQUENCE s AS int", "SQL46010", "AS", "Incorrect syntax near 'AS'."},
    });
}

TEST(XmlSchemaCollections, AlterAdd) {
    ExpectShapes({
        {"ALTER XML SCHEMA COLLECTION dbo.c ADD N'<xsd:schema/>'",
         {"AlterXmlSchemaCollectionStatement\n  Name: SchemaObjectName", "Expression: StringLiteral"}},
        {"ALTER XML SCHEMA COLLECTION c ADD @x", {"Expression: VariableReference"}},
    });
    ExpectFailures({
        {"ALTER XML SCHEMA COLLECTION c DROP 'x'", "SQL46010", "DROP", "Incorrect syntax near 'DROP'."},
        {"ALTER XML SCHEMA COLLECTIONS c ADD 'x'", "SQL46005", "COLLECTIONS",
         "Expected COLLECTION but encountered COLLECTIONS instead."},
    });
}

}  // namespace
}  // namespace kelvra::tsql::test::broker
