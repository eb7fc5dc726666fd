// What grammar 170 added and grammar 160 lacks: each construct under 170,
// where it builds its node, and under 160, where it is refused or read as
// the older form.
#include "VersionPairs.h"

namespace kelvra::tsql::test::versions {
namespace {

TEST(Version160, WhatGrammar170Added) {
    ExpectPairs<TSql170Parser, TSql160Parser>({
        // Approximate row goals and FETCH without OFFSET.
        {"SELECT TOP 10 WITH APPROX a FROM t", "WithApproximate=true", "SQL46005 1:20 Expected TIES but encountered APPROX"},
        {"SELECT a FROM t ORDER BY a OFFSET 1 ROWS FETCH APPROXIMATE NEXT 5 ROWS ONLY", "SQL46145",
         "SQL46010 1:48 Incorrect syntax near 'APPROXIMATE'."},
        {"SELECT a FROM t ORDER BY a FETCH NEXT 5 ROWS ONLY", "OffsetClause: OffsetClause", "SQL46010"},
        // JSON aggregates, RETURNING and ARRAY WRAPPER.
        {"SELECT JSON_OBJECTAGG(k: v) FROM t", "JsonParameters[1]", "SQL46010"},
        {"SELECT JSON_ARRAYAGG(x ORDER BY y) FROM t", "JsonOrderByClause: OrderByClause", "SQL46010"},
        {"SELECT JSON_OBJECT('a': 1 RETURNING JSON)", "ReturnType[1]", "SQL46010 1:37 Incorrect syntax near 'JSON'."},
        {"SELECT JSON_ARRAY(1, 2 RETURNING JSON)", "ReturnType[1]", "SQL46010 1:34 Incorrect syntax near 'JSON'."},
        {"SELECT JSON_VALUE(j, '$.a' RETURNING int)", "ReturnType[1]", "SQL46010"},
        {"SELECT JSON_QUERY(j, '$.a' WITH ARRAY WRAPPER)", "WithArrayWrapper=true", "SQL46010"},
        {"SELECT JSON_OBJECT(t.name: 1) FROM t", "JsonParameters[1]", "SQL46010"},
        // Regular expressions.
        {"SELECT * FROM REGEXP_MATCHES('abc', 'b') AS m", "GlobalFunctionTableReference",
         "SchemaObjectFunctionTableReference"},
        {"SELECT a FROM t WHERE REGEXP_LIKE(a, 'x')", "RegexpLikePredicate", "SQL46029"},
        // AI functions and the vector search.
        {"SELECT AI_GENERATE_EMBEDDINGS(a USE MODEL m) FROM t", "AIGenerateEmbeddingsFunctionCall",
         "SQL46010 1:33 Incorrect syntax near 'USE'."},
        {"SELECT * FROM AI_GENERATE_CHUNKS(SOURCE = 'x', CHUNK_TYPE = FIXED, CHUNK_SIZE = 5) AS c",
         "AIGenerateFixedChunksTableReference", "SQL46010 1:41 Incorrect syntax near '='."},
        {"SELECT * FROM VECTOR_SEARCH(TABLE = t, COLUMN = e, SIMILAR_TO = @v, METRIC = 'cosine', TOP_N = 5) AS s",
         "VectorSearchTableReference", "SQL46010 1:28 Incorrect syntax near '('."},
        // JSON and vector indexes, and the index option words that came with them.
        {"CREATE JSON INDEX j ON t (doc) FOR ('$.a')", "CreateJsonIndexStatement",
         "SQL46010 1:8 Incorrect syntax near 'JSON'."},
        {"CREATE VECTOR INDEX v ON t (e) WITH (METRIC = 'cosine', TYPE = 'diskann')", "CreateVectorIndexStatement",
         "SQL46010 1:8 Incorrect syntax near 'VECTOR'."},
        {"CREATE INDEX i ON t (a) WITH (OPTIMIZE_FOR_ARRAY_SEARCH = ON)", "OptimizeForArraySearch",
         "SQL46010 1:31 Incorrect syntax near 'OPTIMIZE_FOR_ARRAY_SEARCH'."},
        {"CREATE INDEX i ON t (a) WITH (METRIC = 'cosine')", "VectorMetricIndexOption",
         "SQL46010 1:31 Incorrect syntax near 'METRIC'."},
        // VECTOR keeps its dimension in a type reference of its own.
        {"DECLARE @v VECTOR(3)", "VectorDataTypeReference", "SqlDataTypeOption=Vector"},
        // External models and their securable.
        {"CREATE EXTERNAL MODEL m WITH (LOCATION = 'x', API_FORMAT = 'y', MODEL_TYPE = EMBEDDINGS, MODEL = 'z')",
         "CreateExternalModelStatement", "SQL46010 1:17 Incorrect syntax near 'MODEL'."},
        {"ALTER EXTERNAL MODEL m SET (MODEL = 'z')", "AlterExternalModelStatement",
         "SQL46010 1:16 Incorrect syntax near 'MODEL'."},
        {"DROP EXTERNAL MODEL m", "DropExternalModelStatement", "SQL46010 1:15 Incorrect syntax near 'MODEL'."},
        {"GRANT EXECUTE ON EXTERNAL MODEL::m TO u", "SecurityObjectKind=ExternalModel",
         "SQL46010 1:18 Incorrect syntax near 'EXTERNAL'."},
        // Databases.
        {"ALTER DATABASE d PERFORM_CUTOVER", "AlterDatabasePerformCutoverStatement",
         "SQL46010 1:18 Incorrect syntax near 'PERFORM_CUTOVER'."},
        {"ALTER DATABASE d MODIFY (EDITION = 'basic') WITH MANUAL_CUTOVER", "WithManualCutover=true", "SQL46010"},
        {"ALTER DATABASE d SET OPTIMIZED_LOCKING = ON", "OptimizedLockingDatabaseOption",
         "SQL46010 1:22 Incorrect syntax near 'OPTIMIZED_LOCKING'."},
    });
}

// The nearest neighbours of the gated forms read to the same tree under both.
TEST(Version160, NeighboursOfTheGatedFormsAgree) {
    ExpectSameTrees<TSql160Parser, TSql170Parser>({
        "SELECT TOP 10 WITH TIES a FROM t ORDER BY a",
        "SELECT a FROM t ORDER BY a OFFSET 1 ROWS FETCH NEXT 5 ROWS ONLY",
        "SELECT JSON_OBJECT('a': 1 ABSENT ON NULL), JSON_ARRAY(1, 2)",
        "SELECT JSON_VALUE(j, '$.a'), JSON_QUERY(j, '$.a')",
        "SELECT * FROM GENERATE_SERIES(1, 10) AS g",
        "DECLARE @v VECTOR, @j JSON",
        "CREATE INDEX i ON t (a) WITH (XML_COMPRESSION = ON, OPTIMIZE_FOR_SEQUENTIAL_KEY = ON)",
        "ALTER DATABASE d SET ACCELERATED_DATABASE_RECOVERY = ON",
        "ALTER DATABASE d MODIFY (EDITION = 'basic')",
        // The words that share the look-ahead of PERFORM_CUTOVER.
        "ALTER DATABASE d SET ENABLE_BROKER WITH ROLLBACK IMMEDIATE",
        "ALTER DATABASE d MODIFY FILEGROUP fg AUTOGROW_ALL_FILES",
        "ALTER DATABASE d MODIFY FILEGROUP fg READ_ONLY WITH ROLLBACK IMMEDIATE",
        "GRANT EXECUTE ON OBJECT::p TO u",
    });
}

}  // namespace
}  // namespace kelvra::tsql::test::versions
