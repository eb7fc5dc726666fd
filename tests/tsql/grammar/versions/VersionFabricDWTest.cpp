// Fabric DW against its nearest neighbours: each construct only Fabric DW has,
// read under Fabric DW and refused under 170, and each construct Fabric DW
// lacks, read under 170 and refused under Fabric DW.
#include "../modules/ModulesTestSupport.h"

namespace kelvra::tsql::test::versions {
namespace {

using modules::Case;
using modules::ExpectWith;
using modules::ParseWith;

// Fabric DW's own forms: the expected dump fragment or error under Fabric DW,
// then the start of what 170 says of the same text.
struct Pair {
    std::string_view sql;
    std::string_view fabric;
    std::string_view other;
};

template <class Other, std::size_t N>
void ExpectPairs(const Pair (&pairs)[N]) {
    for (const Pair& p : pairs) {
        const std::string fabric = ParseWith<TSqlFabricDWParser>(p.sql);
        EXPECT_NE(fabric.find(p.fabric), std::string::npos) << p.sql << "\n" << fabric;
        const std::string other = ParseWith<Other>(p.sql);
        EXPECT_NE(other.find(p.other), std::string::npos) << p.sql << "\n" << other;
    }
}

TEST(VersionFabricDW, OwnQueryForms) {
    const Pair pairs[] = {
        {"SELECT a FROM t ORDER BY ALL DESC", "OrderByClause SortOrder=Descending IsAll=true", "SQL46010 1:26"},
        {"SELECT a FROM t ORDER BY ALL", "IsAll=true", "SQL46010 1:26"},
        {"SELECT a FROM t GROUP BY ALL", "GroupByClause IsAll=true\n", "SQL46029"},
        {"SELECT a FROM t GROUP BY ALL HAVING COUNT(*) > 1 ORDER BY ALL", "HavingClause", "SQL46010"},
        {"WITH c AS (WITH d AS (SELECT 1 AS x) SELECT x FROM d) SELECT * FROM c",
         "WithCtesAndXmlNamespaces: WithCtesAndXmlNamespaces", "SQL46010 1:12"},
    };
    ExpectPairs<TSql170Parser>(pairs);
    const Case cases[] = {
        // ALL with items keeps its old meaning; ORDER BY ALL stands only at the query's end.
        {"SELECT a FROM t GROUP BY ALL a, b", "GroupingSpecifications[2]"},
        {"SELECT a FROM t ORDER BY ALL, a", "SQL46010 1:29 Incorrect syntax near ','."},
        {"SELECT ROW_NUMBER() OVER (ORDER BY ALL) FROM t", "SQL46010 1:36 Incorrect syntax near 'ALL'."},
        {"SELECT a FROM t GROUP BY ALL WITH CUBE", "SQL46084"},
        {"SELECT * FROM (SELECT TOP 5 a FROM t ORDER BY ALL) AS d", "IsAll=true"},
        // A window name alone in the parentheses is refused as in every version; CURRENT ROW needs ROW.
        {"SELECT SUM(a) OVER (w) FROM t WINDOW w AS (PARTITION BY b)", "SQL46010 1:22 Incorrect syntax near 'w'."},
        {"SELECT SUM(a) OVER (w PARTITION BY c) FROM t WINDOW w AS (ORDER BY b)", "WindowName: Identifier"},
        {"SELECT SUM(a) OVER (ORDER BY b ROWS CURRENT ROWS) FROM t", "SQL46005"},
    };
    ExpectWith<TSqlFabricDWParser>(cases);
}

TEST(VersionFabricDW, AiCallsAndExternalApi) {
    const Pair pairs[] = {
        {"SELECT AI_CLASSIFY(t, 'a', 'b') FROM d", "AIClassifyFunctionCall\n", "FunctionCall\n"},
        {"SELECT ai_extract(doc, 'name')", "Parameters[1]", "FunctionCall\n"},
        {"SELECT AI_GENERATE_RESPONSE(p, x), AI_TRANSLATE(t, 'de')", "AITranslateFunctionCall", "FunctionCall\n"},
        {"SELECT AI_SUMMARIZE(x) COLLATE Latin1_General_BIN", "AISummarizeFunctionCall\n", "FunctionCall\n"},
        {"SELECT AI_ANALYZE_SENTIMENT(x), AI_FIX_GRAMMAR(y)", "AIFixGrammarFunctionCall", "FunctionCall\n"},
        {"SELECT INVOKE_EXTERNAL_API('u', N'p', x, 1 + 2)", "InvokeExternalApiFunctionCall\n", "FunctionCall\n"},
        // The embeddings call is not Fabric DW's.
        {"SELECT AI_GENERATE_EMBEDDINGS(x USE MODEL m)", "SQL46010", "AIGenerateEmbeddingsFunctionCall"},
    };
    ExpectPairs<TSql170Parser>(pairs);

    std::string labels22 = "SELECT AI_CLASSIFY(t";
    for (int i = 0; i < 22; ++i) labels22 += ", 'l'";
    const std::string labels21 = labels22.substr(0, labels22.size() - 5) + ")";
    labels22 += ")";
    EXPECT_NE(ParseWith<TSqlFabricDWParser>(labels21).find("Parameters[21]"), std::string::npos);
    EXPECT_EQ(ParseWith<TSqlFabricDWParser>(labels22).rfind("SQL46010 1:128 Incorrect syntax near 'AI_CLASSIFY'.", 0),
              0u);

    const Case cases[] = {
        {"SELECT AI_GENERATE_RESPONSE(p)", "AIGenerateResponseFunctionCall\n"},
        {"SELECT AI_EXTRACT(doc)", "SQL46010 1:22 Incorrect syntax near ')'."},
        {"SELECT AI_TRANSLATE(t)", "SQL46010 1:22"},
        {"SELECT AI_SUMMARIZE(a, b)", "SQL46010 1:22"},
        {"SELECT INVOKE_EXTERNAL_API(@u, 'p')", "SQL46010 1:28"},
        {"SELECT INVOKE_EXTERNAL_API('a' + 'b', 'p')", "SQL46010 1:32"},
        {"SELECT INVOKE_EXTERNAL_API('u', 'p')", "InvokeExternalApiFunctionCall\n"},
        // Without "(" the words are names; bracketed, a call by name.
        {"SELECT AI_SUMMARIZE FROM t", "ColumnReferenceExpression"},
        {"SELECT [AI_SUMMARIZE](x)", "FunctionCall\n"},
        {"CREATE TABLE t (a nvarchar(10) CHECK (AI_SUMMARIZE((SELECT TOP 1 t FROM d)) = 'x'))",
         "AISummarizeFunctionCall"},
    };
    ExpectWith<TSqlFabricDWParser>(cases);
}

TEST(VersionFabricDW, ExternalFunctions) {
    const Pair pairs[] = {
        {"CREATE FUNCTION dbo.f (@a INT, @b NVARCHAR(10) = N'x') RETURNS INT AS EXTERNAL FUNCTION ext.impl",
         "CreateExternalFunctionStatement\n", "SQL46010"},
        {"CREATE FUNCTION f AS EXTERNAL FUNCTION g", "ExternalFunctionName: SchemaObjectName", "SQL46010"},
        {"ALTER FUNCTION f() RETURNS INT AS EXTERNAL FUNCTION g", "AlterExternalFunctionStatement\n", "SQL46010"},
        {"CREATE OR ALTER FUNCTION dbo.f() RETURNS INT AS EXTERNAL FUNCTION g",
         "CreateOrAlterExternalFunctionStatement\n", "SQL46010"},
        // Function parameters: no NULL, NOT NULL or READONLY after the type.
        {"CREATE FUNCTION f(@t dbo.T READONLY) RETURNS TABLE AS RETURN SELECT 1 AS a",
         "SQL46026 1:28 READONLY is not a WITH option", "CreateFunctionStatement"},
        {"CREATE FUNCTION f(@a INT NULL) RETURNS INT AS BEGIN RETURN 1 END", "SQL46010 1:26",
         "CreateFunctionStatement"},
        // Scalar functions take SCHEMABINDING, EXECUTE AS and the NULL-input forms only.
        {"CREATE FUNCTION f() RETURNS INT WITH ENCRYPTION AS BEGIN RETURN 1 END", "SQL46026 1:38",
         "CreateFunctionStatement"},
        {"CREATE FUNCTION f() RETURNS INT WITH INLINE = ON AS BEGIN RETURN 1 END", "SQL46010 1:38",
         "InlineFunctionOption"},
    };
    ExpectPairs<TSql170Parser>(pairs);
    const Case cases[] = {
        {"CREATE FUNCTION f() RETURNS INT AS BEGIN RETURN 1 END", "CreateFunctionStatement\n"},
        {"ALTER FUNCTION f() RETURNS TABLE AS RETURN SELECT 1 AS a", "AlterFunctionStatement\n"},
        // An assembly method stays an ordinary function.
        {"CREATE FUNCTION f(@a INT) RETURNS INT AS EXTERNAL NAME a.b.c", "MethodSpecifier: MethodSpecifier"},
        {"CREATE FUNCTION f(@a INT OUTPUT) RETURNS INT AS EXTERNAL FUNCTION g", "SQL46039 1:26"},
        {"CREATE FUNCTION f() RETURNS INT WITH SCHEMABINDING, RETURNS NULL ON NULL INPUT AS BEGIN RETURN 1 END",
         "Options[2]"},
        {"CREATE FUNCTION a.b.f() RETURNS INT AS EXTERNAL FUNCTION g", "SQL46021"},
        {"SELECT 1 CREATE FUNCTION f() RETURNS INT AS EXTERNAL FUNCTION g", "SQL46010 1:10"},
    };
    ExpectWith<TSqlFabricDWParser>(cases);
}

TEST(VersionFabricDW, NarrowerForms) {
    const Pair pairs[] = {
        {"CREATE TABLE t (a INT IDENTITY)", "IdentityOptions: IdentityOptions\n", "IdentityOptions"},
        {"CREATE TABLE t (a INT IDENTITY(1, 1))", "SQL46010 1:31", "IdentitySeed: IntegerLiteral"},
        {"CREATE TABLE t (a INT IDENTITY NOT FOR REPLICATION)", "SQL46010", "IsNotForReplication=true"},
        {"CREATE EXTERNAL DATA SOURCE s WITH (LOCATION = 'loc')", "Location: StringLiteral", "Location: StringLiteral"},
        {"CREATE EXTERNAL DATA SOURCE s WITH (TYPE = HADOOP, LOCATION = 'x')", "SQL46010 1:44",
         "CreateExternalDataSourceStatement"},
        {"CREATE EXTERNAL DATA SOURCE s WITH (TYPE = 'x')", "SQL46005 1:37 Expected LOCATION", "SQL46010"},
        {"CREATE EXTERNAL DATA SOURCE s WITH (LOCATION = 'l', CREDENTIAL = c)", "SQL46010 1:51",
         "ExternalDataSourceOptions[1]"},
        {"ALTER EXTERNAL DATA SOURCE s SET LOCATION = 'x'", "AlterExternalDataSourceStatement", "Location"},
        {"ALTER EXTERNAL DATA SOURCE s SET CREDENTIAL = 'c'", "SQL46005 1:34 Expected LOCATION", "SQL46010"},
        {"CREATE STATISTICS s ON t (a) WITH PERSIST_SAMPLE_PERCENT = ON", "SQL46010",
         "StatisticsOptionKind=PersistSamplePercent"},
        {"UPDATE STATISTICS t WITH PERSIST_SAMPLE_PERCENT = ON", "SQL460",
         "StatisticsOptionKind=PersistSamplePercent"},
        {"SELECT 1 WHERE REGEXP_LIKE('a', 'b')", "SQL46029", "RegexpLikePredicate"},
        {"CREATE JSON INDEX ix ON t (c)", "SQL46010", "CreateJsonIndexStatement"},
        {"CREATE VECTOR INDEX ix ON t (c) WITH (METRIC = 'cosine')", "SQL46010", "CreateVectorIndexStatement"},
    };
    ExpectPairs<TSql170Parser>(pairs);
}

}  // namespace
}  // namespace kelvra::tsql::test::versions
