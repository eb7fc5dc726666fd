// Row-set functions as table sources: OPENJSON, OPENXML, OPENROWSET in its
// four forms, OPENQUERY, OPENDATASOURCE, the full-text and semantic tables.
#include "../queries/QueryTestSupport.h"

namespace kelvra::tsql::test {
namespace {

using namespace queries;

TEST(Rowsets, OpenJson) {
    ExpectContains({
        {"SELECT * FROM OPENJSON(@j)", "OpenJsonTableReference"},
        {"SELECT * FROM OPENJSON(@j, '$.items') AS j", "RowPattern: StringLiteral"},
        {"SELECT * FROM openjson(N'[1,2]') j", "Variable: StringLiteral"},
        {"SELECT * FROM OPENJSON(@j) WITH (id int '$.id', doc nvarchar(max) '$.doc' AS JSON, n int) AS j",
         "SchemaDeclarationItems[3]"},
        {"SELECT * FROM OPENJSON(@j) WITH (id int '$.id', doc nvarchar(max) '$.doc' AS JSON, n int) AS j",
         "IsAsJson=true"},
        {"SELECT * FROM OPENJSON(@j) WITH (doc nvarchar(max) AS XML)",
         "SQL46005 1:55 Expected JSON but encountered XML instead."},
        {"SELECT * FROM OPENJSON(@j) WITH (id int @p)", "SQL46010 1:41 Incorrect syntax near '@p'."},
        {"SELECT * FROM OPENJSON(@j WITH (id int)", "SQL46010 1:27 Incorrect syntax near 'WITH'."},
    });
    ExpectLacks({{"SELECT * FROM OPENJSON(@j)", "RowPattern"}});
    ExpectLacks({{"SELECT * FROM OPENJSON(@j) WITH (n int)", "IsAsJson=true"}});
}

TEST(Rowsets, OpenXml) {
    ExpectContains({
        {"SELECT * FROM OPENXML(@h, '/root/row')", "RowPattern: StringLiteral"},
        {"SELECT * FROM OPENXML(@h, @p, 2)", "Flags: IntegerLiteral"},
        {"SELECT * FROM OPENXML('x', '/r')", "SQL46010 1:23 Incorrect syntax near ''x''."},
        {"SELECT * FROM OPENXML(@h, '/r') WITH (id int '@id', name nvarchar(50)) AS x", "SchemaDeclarationItems[2]"},
        {"SELECT * FROM OPENXML(@h, '/r') WITH (id int @p) x", "ValueExpression: VariableReference"},
        {"SELECT * FROM OPENXML(@h, '/r') WITH dbo.t", "TableName: SchemaObjectName"},
        {"SELECT * FROM OPENXML(@h, '/r') WITH t AS x", "Alias: Identifier"},
        {"SELECT * FROM OPENXML(@h, '/r', 'x')", "SQL46010 1:33 Incorrect syntax near ''x''."},
    });
    ExpectLacks({{"SELECT * FROM OPENXML(@h, '/root/row')", "Flags"}});
}

TEST(Rowsets, OpenRowsetProvider) {
    ExpectContains({
        {"SELECT * FROM OPENROWSET('P', 'srv'; 'u'; 'pw', db.dbo.t) AS r", "Password: StringLiteral"},
        {"SELECT * FROM OPENROWSET('P', 'srv'; 'u'; 'pw', db.dbo.t) AS r", "Object: SchemaObjectName"},
        {"SELECT * FROM OPENROWSET('P', 'srv';;, 'SELECT 1')", "DataSource: StringLiteral"},
        {"SELECT * FROM OPENROWSET('P', 'provider string', 'SELECT 1')", "ProviderString: StringLiteral"},
        {"SELECT * FROM OPENROWSET('P', 'provider string', 'SELECT 1')", "Query: StringLiteral"},
        {"SELECT * FROM OPENROWSET('P', 'x', 'q') WITH (a int 1, b nvarchar(10) '$.b') r", "ColumnOrdinal: IntegerLiteral"},
        {"SELECT * FROM OPENROWSET('P', 'x', 'q') WITH (a int 1, b nvarchar(10) '$.b') r", "JsonPath: StringLiteral"},
        {"SELECT * FROM OPENROWSET('P', 'x' 'q')", "SQL46010 1:31 Incorrect syntax near ''x''."},
        {"SELECT * FROM OPENROWSET(MyFunc, 1, -2) AS r", "VarArgs[2]"},
        {"SELECT * FROM OPENROWSET(MyFunc) r", "InternalOpenRowset"},
    });
    ExpectLacks({{"SELECT * FROM OPENROWSET('P', 'srv';;, 'SELECT 1')", "UserId"}});
}

TEST(Rowsets, OpenRowsetBulk) {
    ExpectContains({
        {"SELECT * FROM OPENROWSET(BULK 'f.csv', FORMAT = 'CSV', FIRSTROW = 2) AS r", "Options[2]"},
        {"SELECT * FROM OPENROWSET(BULK ('a.parquet', 'b.parquet',), FORMAT = 'PARQUET') AS r", "DataFiles[2]"},
        {"SELECT * FROM OPENROWSET(BULK 'f', SINGLE_CLOB) AS d (c)", "Columns[1]"},
        {"SELECT * FROM OPENROWSET(BULK 'f', SINGLE_BLOB) AS d", "BulkInsertOptionKind=SingleBlob"},
        {"SELECT * FROM OPENROWSET(BULK 'f', SINGLE_BLOB, SINGLE_BLOB) d",
         "SQL46049 1:49 Option SINGLE_BLOB is specified more than once."},
        {"SELECT * FROM OPENROWSET(BULK 'f', BATCHSIZE = 10) d",
         "SQL46049 1:36 Option BATCHSIZE is specified more than once."},
        {"SELECT * FROM OPENROWSET(BULK 'f', FORMAT = 'CSV', SINGLE_CLOB) d", "SQL46119 1:31"},
        {"SELECT * FROM OPENROWSET(BULK 'f', FORMAT = 'parquet', PARSER_VERSION = '2.0') d", "SQL46142 1:31"},
        {"SELECT * FROM OPENROWSET(BULK 'f', NO_SUCH_HINT) d", "SQL46010 1:36 Incorrect syntax near 'NO_SUCH_HINT'."},
        {"SELECT * FROM OPENROWSET(BULK 'f', FORMATFILE = 'f.fmt') WITH (a int 1) AS d", "WithColumns[1]"},
        {"INSERT INTO t SELECT * FROM OPENROWSET(BULK 'f', SINGLE_NCLOB) AS d", "SingleNClob"},
    });
}

TEST(Rowsets, OpenRowsetCosmos) {
    ExpectContains({
        {"SELECT * FROM OPENROWSET(PROVIDER = 'CosmosDB', CONNECTION = 'c', OBJECT = 'o') WITH (a INT '$.a') AS r",
         "Options[3]"},
        {"SELECT * FROM OPENROWSET(PROVIDER = 'CosmosDB', CONNECTION = 'c', OBJECT = 'o') WITH (a INT '$.a') AS r",
         "JsonPath: StringLiteral"},
        {"SELECT * FROM OPENROWSET(PROVIDER = 'x', CONNECTION = 'c') r", "SQL46144"},
        {"SELECT * FROM OPENROWSET(PROVIDER = 'x', CONNECTION = 'c') r", "Object"},
        {"SELECT * FROM OPENROWSET(PROVIDER = 'x', PROVIDER = 'y') r",
         "SQL46049 1:42 Option PROVIDER is specified more than once."},
        {"SELECT * FROM OPENROWSET(PROVIDER = 'x', CONNECTION = 'c', OBJECT = '') r", "SQL46063"},
        {"SELECT * FROM OPENROWSET(PROVIDER = 'x', CONNECTION = 'c', OBJECT = 'o', CREDENTIAL = 'a', "
         "SERVER_CREDENTIAL = 'b') r",
         "SQL46143"},
    });
}

TEST(Rowsets, OpenQueryAndOpenDataSource) {
    ExpectContains({
        {"SELECT * FROM OPENQUERY(srv, 'SELECT 1') AS q", "LinkedServer: Identifier"},
        {"SELECT * FROM OPENQUERY(srv, 'SELECT 1') AS q", "Alias: Identifier"},
        {"SELECT * FROM OPENQUERY(srv, x)", "SQL46010 1:30 Incorrect syntax near 'x'."},
        {"SELECT * FROM OPENDATASOURCE('MyProvider', 'Data Source=x').db.dbo.t", "AdHocTableReference"},
        {"SELECT * FROM OPENDATASOURCE('MyProvider', 'Data Source=x').db.dbo.t", "SchemaObjectName: SchemaObjectName"},
        {"SELECT * FROM OPENDATASOURCE('MyProvider', 'Data Source=x').'t' AS a", "ValueExpression: StringLiteral"},
        {"SELECT * FROM OPENDATASOURCE('MyProvider', 'Data Source=x')", "SQL46029"},
    });
}

TEST(Rowsets, FullTextTables) {
    ExpectContains({
        {"SELECT * FROM CONTAINSTABLE(t, *, 'word')", "ColumnType=Wildcard"},
        {"SELECT * FROM CONTAINSTABLE(t, (*), 'word')", "FullTextFunctionType=Contains"},
        {"SELECT * FROM FREETEXTTABLE(t, (c1, c2), @s, 10) AS ft", "TopN: IntegerLiteral"},
        {"SELECT * FROM FREETEXTTABLE(t, (c1, c2), @s, 10) AS ft", "Columns[2]"},
        {"SELECT * FROM CONTAINSTABLE(t, c1, 'x', LANGUAGE 1033, 5)", "Language: IntegerLiteral"},
        {"SELECT * FROM CONTAINSTABLE(t, c1, 'x', 5, LANGUAGE N'English')", "Language: StringLiteral"},
        {"SELECT * FROM CONTAINSTABLE(t, PROPERTY(c1, 'Title'), 'x')", "PropertyName: StringLiteral"},
        {"SELECT * FROM CONTAINSTABLE(t, PROPERTIES(c1, 'Title'), 'x')",
         "SQL46005 1:32 Expected PROPERTY but encountered PROPERTIES instead."},
        {"SELECT * FROM CONTAINSTABLE(t, c1, 'x', LANG 1033)",
         "SQL46005 1:41 Expected LANGUAGE but encountered LANG instead."},
        {"SELECT * FROM CONTAINSTABLE(t, c1, 'x', 5, 6)", "SQL46010 1:44 Incorrect syntax near '6'."},
    });
}

TEST(Rowsets, SemanticTables) {
    ExpectContains({
        {"SELECT * FROM SEMANTICKEYPHRASETABLE(t, *)", "SemanticFunctionType=SemanticKeyPhraseTable"},
        {"SELECT * FROM SEMANTICSIMILARITYTABLE(t, (c1, c2), 5) AS s", "SourceKey: IntegerLiteral"},
        {"SELECT * FROM SEMANTICSIMILARITYTABLE(t, c1)", "SQL46010 1:44 Incorrect syntax near ')'."},
        {"SELECT * FROM SEMANTICSIMILARITYDETAILSTABLE(t, c1, 5, c2, -7)", "MatchedColumn: ColumnReferenceExpression"},
        {"SELECT * FROM SEMANTICSIMILARITYDETAILSTABLE(t, *, 5, c2, -7)", "SQL46010 1:49 Incorrect syntax near '*'."},
    });
    ExpectLacks({{"SELECT * FROM SEMANTICKEYPHRASETABLE(t, *)", "SourceKey"}});
}

}  // namespace
}  // namespace kelvra::tsql::test
