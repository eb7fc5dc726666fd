// JSON constructors, aggregates and queries, and AI_GENERATE_EMBEDDINGS.
#include "ExpressionHarness.h"

namespace kelvra::tsql::test {
namespace {

// Pairs with string, label and expression keys; NULL ON NULL, ABSENT ON NULL, RETURNING JSON.
TEST(ExpressionJsonCalls, JsonObject) {
    ExpectCases(Expression, {
        {"JSON_OBJECT()",
         "FunctionCall\n"
         "  FunctionName: Identifier Value=\"JSON_OBJECT\"\n"},
        {"JSON_ARRAY()",
         "FunctionCall\n"
         "  FunctionName: Identifier Value=\"JSON_ARRAY\"\n"},
        {"JSON_OBJECT('a': 1, 'b': 2)",
         "FunctionCall\n"
         "  FunctionName: Identifier Value=\"JSON_OBJECT\"\n"
         "  JsonParameters[2]\n"
         "    JsonKeyValue\n"
         "      JsonKeyName: StringLiteral Value=\"a\"\n"
         "      JsonValue: IntegerLiteral Value=\"1\"\n"
         "    JsonKeyValue\n"
         "      JsonKeyName: StringLiteral Value=\"b\"\n"
         "      JsonValue: IntegerLiteral Value=\"2\"\n"},
        {"JSON_OBJECT(a: 1)",
         "FunctionCall\n"
         "  FunctionName: Identifier Value=\"JSON_OBJECT\"\n"
         "  JsonParameters[1]\n"
         "    JsonKeyValue\n"
         "      JsonKeyName: ColumnReferenceExpression a\n"
         "      JsonValue: IntegerLiteral Value=\"1\"\n"},
        {"JSON_OBJECT(t.a: 1)",
         "FunctionCall\n"
         "  FunctionName: Identifier Value=\"JSON_OBJECT\"\n"
         "  JsonParameters[1]\n"
         "    JsonKeyValue\n"
         "      JsonKeyName: ColumnReferenceExpression t.a\n"
         "      JsonValue: IntegerLiteral Value=\"1\"\n"},
        {"JSON_OBJECT(name: 1, t.name: 2, 'k': 3, [q]: 4)",
         "FunctionCall\n"
         "  FunctionName: Identifier Value=\"JSON_OBJECT\"\n"
         "  JsonParameters[4]\n"
         "    JsonKeyValue\n"
         "      JsonKeyName: ColumnReferenceExpression name\n"
         "      JsonValue: IntegerLiteral Value=\"1\"\n"
         "    JsonKeyValue\n"
         "      JsonKeyName: ColumnReferenceExpression t.name\n"
         "      JsonValue: IntegerLiteral Value=\"2\"\n"
         "    JsonKeyValue\n"
         "      JsonKeyName: StringLiteral Value=\"k\"\n"
         "      JsonValue: IntegerLiteral Value=\"3\"\n"
         "    JsonKeyValue\n"
         "      JsonKeyName: ColumnReferenceExpression\n"
         "        MultiPartIdentifier: MultiPartIdentifier\n"
         "          Identifiers[1]\n"
         "            Identifier Value=\"q\" QuoteType=SquareBracket\n"
         "      JsonValue: IntegerLiteral Value=\"4\"\n"},
        {"JSON_OBJECT('a': 1 NULL ON NULL RETURNING JSON)",
         "FunctionCall\n"
         "  FunctionName: Identifier Value=\"JSON_OBJECT\"\n"
         "  JsonParameters[1]\n"
         "    JsonKeyValue\n"
         "      JsonKeyName: StringLiteral Value=\"a\"\n"
         "      JsonValue: IntegerLiteral Value=\"1\"\n"
         "  AbsentOrNullOnNull[1]\n"
         "    Identifier Value=\"NULL\"\n"
         "  ReturnType[1]\n"
         "    SqlDataTypeReference SqlDataTypeOption=Json\n"
         "      Name: SchemaObjectName\n"
         "        Identifiers[1]\n"
         "          Identifier Value=\"JSON\"\n"},
        {"JSON_OBJECT('a': 1 null on null)",
         "FunctionCall\n"
         "  FunctionName: Identifier Value=\"JSON_OBJECT\"\n"
         "  JsonParameters[1]\n"
         "    JsonKeyValue\n"
         "      JsonKeyName: StringLiteral Value=\"a\"\n"
         "      JsonValue: IntegerLiteral Value=\"1\"\n"
         "  AbsentOrNullOnNull[1]\n"
         "    Identifier Value=\"NULL\"\n"},
        {"JSON_OBJECT('a': 1 absent on null)",
         "FunctionCall\n"
         "  FunctionName: Identifier Value=\"JSON_OBJECT\"\n"
         "  JsonParameters[1]\n"
         "    JsonKeyValue\n"
         "      JsonKeyName: StringLiteral Value=\"a\"\n"
         "      JsonValue: IntegerLiteral Value=\"1\"\n"
         "  AbsentOrNullOnNull[1]\n"
         "    Identifier Value=\"absent\"\n"},
    });
}

// Elements, null clause and returning clause, and their errors.
TEST(ExpressionJsonCalls, JsonArray) {
    ExpectCases(Expression, {
        {"JSON_ARRAY(ABSENT ON NULL)",
         "FunctionCall\n"
         "  FunctionName: Identifier Value=\"JSON_ARRAY\"\n"
         "  AbsentOrNullOnNull[1]\n"
         "    Identifier Value=\"ABSENT\"\n"},
        {"JSON_ARRAY(NULL)",
         "FunctionCall\n"
         "  FunctionName: Identifier Value=\"JSON_ARRAY\"\n"
         "  Parameters[1]\n"
         "    NullLiteral Value=\"NULL\"\n"},
        {"JSON_ARRAY(1, 2 RETURNING json)",
         "FunctionCall\n"
         "  FunctionName: Identifier Value=\"JSON_ARRAY\"\n"
         "  Parameters[2]\n"
         "    IntegerLiteral Value=\"1\"\n"
         "    IntegerLiteral Value=\"2\"\n"
         "  ReturnType[1]\n"
         "    SqlDataTypeReference SqlDataTypeOption=Json\n"
         "      Name: SchemaObjectName\n"
         "        Identifiers[1]\n"
         "          Identifier Value=\"json\"\n"},
        {"JSON_ARRAY(RETURNING JSON)",
         "SQL46010 1:26 Incorrect syntax near ')'.\n"},
        {"JSON_ARRAY(1 RETURNING nvarchar)",
         "SQL46005 1:24 Expected JSON but encountered nvarchar instead.\n"},
        {"JSON_ARRAY(1 FOO ON NULL)",
         "SQL46005 1:14 Expected ABSENT but encountered FOO instead.\n"},
    });
}

// One pair or one element, ORDER BY and OVER ( PARTITION BY ); forms the name alone admits fall back to regular calls.
TEST(ExpressionJsonCalls, JsonAggregates) {
    ExpectCases(Expression, {
        {"JSON_OBJECTAGG('k': v)",
         "FunctionCall\n"
         "  FunctionName: Identifier Value=\"JSON_OBJECTAGG\"\n"
         "  JsonParameters[1]\n"
         "    JsonKeyValue\n"
         "      JsonKeyName: StringLiteral Value=\"k\"\n"
         "      JsonValue: ColumnReferenceExpression v\n"},
        {"JSON_OBJECTAGG('a': 1, 'b': 2)",
         "SQL46010 1:22 Incorrect syntax near ','.\n"},
        {"JSON_OBJECTAGG('k': v) OVER (PARTITION BY g)",
         "FunctionCall\n"
         "  FunctionName: Identifier Value=\"JSON_OBJECTAGG\"\n"
         "  OverClause: OverClause\n"
         "    Partitions[1]\n"
         "      ColumnReferenceExpression g\n"
         "  JsonParameters[1]\n"
         "    JsonKeyValue\n"
         "      JsonKeyName: StringLiteral Value=\"k\"\n"
         "      JsonValue: ColumnReferenceExpression v\n"},
        {"JSON_OBJECTAGG('k': v) OVER (ORDER BY g)",
         "SQL46010 1:30 Incorrect syntax near 'ORDER'.\n"},
        {"JSON_ARRAYAGG(x ORDER BY y ABSENT ON NULL RETURNING JSON) OVER (PARTITION BY g)",
         "FunctionCall\n"
         "  FunctionName: Identifier Value=\"JSON_ARRAYAGG\"\n"
         "  Parameters[1]\n"
         "    ColumnReferenceExpression x\n"
         "  OverClause: OverClause\n"
         "    Partitions[1]\n"
         "      ColumnReferenceExpression g\n"
         "  JsonOrderByClause: OrderByClause\n"
         "    OrderByElements[1]\n"
         "      ExpressionWithSortOrder\n"
         "        Expression: ColumnReferenceExpression y\n"
         "  AbsentOrNullOnNull[1]\n"
         "    Identifier Value=\"ABSENT\"\n"
         "  ReturnType[1]\n"
         "    SqlDataTypeReference SqlDataTypeOption=Json\n"
         "      Name: SchemaObjectName\n"
         "        Identifiers[1]\n"
         "          Identifier Value=\"JSON\"\n"},
        {"JSON_ARRAYAGG(x + 1, y)",
         "SQL46010 1:20 Incorrect syntax near ','.\n"},
        {"JSON_ARRAYAGG(x, y)",
         "FunctionCall\n"
         "  FunctionName: Identifier Value=\"JSON_ARRAYAGG\"\n"
         "  Parameters[2]\n"
         "    ColumnReferenceExpression x\n"
         "    ColumnReferenceExpression y\n"},
        {"JSON_ARRAYAGG(*)",
         "FunctionCall\n"
         "  FunctionName: Identifier Value=\"JSON_ARRAYAGG\"\n"
         "  Parameters[1]\n"
         "    ColumnReferenceExpression ColumnType=Wildcard\n"},
    });
}

// WITH ARRAY WRAPPER and RETURNING; a one-token argument list is a regular call.
TEST(ExpressionJsonCalls, JsonQueryAndValue) {
    ExpectCases(Expression, {
        {"JSON_QUERY(j)",
         "FunctionCall\n"
         "  FunctionName: Identifier Value=\"JSON_QUERY\"\n"
         "  Parameters[1]\n"
         "    ColumnReferenceExpression j\n"},
        {"JSON_QUERY(j, '$.a')",
         "FunctionCall\n"
         "  FunctionName: Identifier Value=\"JSON_QUERY\"\n"
         "  Parameters[2]\n"
         "    ColumnReferenceExpression j\n"
         "    StringLiteral Value=\"$.a\"\n"},
        {"JSON_QUERY(j WITH array wrapper)",
         "FunctionCall WithArrayWrapper=true\n"
         "  FunctionName: Identifier Value=\"JSON_QUERY\"\n"
         "  Parameters[1]\n"
         "    ColumnReferenceExpression j\n"},
        {"JSON_QUERY(j WITH ARRAYS WRAPPER)",
         "SQL46010 1:19 Incorrect syntax near 'ARRAYS'.\n"},
        {"JSON_VALUE(j, '$.a')",
         "FunctionCall\n"
         "  FunctionName: Identifier Value=\"JSON_VALUE\"\n"
         "  Parameters[2]\n"
         "    ColumnReferenceExpression j\n"
         "    StringLiteral Value=\"$.a\"\n"},
        {"JSON_VALUE(j, '$.a' RETURNING int)",
         "FunctionCall\n"
         "  FunctionName: Identifier Value=\"JSON_VALUE\"\n"
         "  Parameters[2]\n"
         "    ColumnReferenceExpression j\n"
         "    StringLiteral Value=\"$.a\"\n"
         "  ReturnType[1]\n"
         "    SqlDataTypeReference SqlDataTypeOption=Int\n"
         "      Name: SchemaObjectName\n"
         "        Identifiers[1]\n"
         "          Identifier Value=\"int\"\n"},
        {"JSON_VALUE(j, '$.a' RETURNING money)",
         "SQL46005 1:31 Expected supported data type but encountered Money instead.\n"},
        {"JSON_VALUE(j + 1)",
         "SQL46010 1:17 Incorrect syntax near ')'.\n"},
        {"JSON_VALUE(j)",
         "FunctionCall\n"
         "  FunctionName: Identifier Value=\"JSON_VALUE\"\n"
         "  Parameters[1]\n"
         "    ColumnReferenceExpression j\n"},
        {"JSON_VALUE()",
         "FunctionCall\n"
         "  FunctionName: Identifier Value=\"JSON_VALUE\"\n"},
    });
}

// The model is one token as written; a string value needs parentheses.
TEST(ExpressionJsonCalls, AiGenerateEmbeddings) {
    ExpectCases(Expression, {
        {"AI_GENERATE_EMBEDDINGS(t USE MODEL m)",
         "AIGenerateEmbeddingsFunctionCall\n"
         "  ScalarExpression: ColumnReferenceExpression t\n"
         "  Model: SchemaObjectName\n"
         "    Identifiers[1]\n"
         "      Identifier Value=\"m\"\n"},
        {"AI_GENERATE_EMBEDDINGS(t USE MODEL [my model])",
         "AIGenerateEmbeddingsFunctionCall\n"
         "  ScalarExpression: ColumnReferenceExpression t\n"
         "  Model: SchemaObjectName\n"
         "    Identifiers[1]\n"
         "      Identifier Value=\"[my model]\"\n"},
        {"AI_GENERATE_EMBEDDINGS(t USE MODEL m PARAMETERS (TRY_CONVERT(JSON, N'{}')))",
         "AIGenerateEmbeddingsFunctionCall\n"
         "  ScalarExpression: ColumnReferenceExpression t\n"
         "  Model: SchemaObjectName\n"
         "    Identifiers[1]\n"
         "      Identifier Value=\"m\"\n"
         "  Parameters: ParenthesisExpression\n"
         "    Expression: TryConvertCall\n"
         "      DataTypeReference: SqlDataTypeReference SqlDataTypeOption=Json\n"
         "        Name: SchemaObjectName\n"
         "          Identifiers[1]\n"
         "            Identifier Value=\"JSON\"\n"
         "      Parameter: StringLiteral Value=\"{}\" IsNational=true\n"},
        {"AI_GENERATE_EMBEDDINGS(t USE MODEL m PARAMETERS @p)",
         "AIGenerateEmbeddingsFunctionCall\n"
         "  ScalarExpression: ColumnReferenceExpression t\n"
         "  Model: SchemaObjectName\n"
         "    Identifiers[1]\n"
         "      Identifier Value=\"m\"\n"
         "  Parameters: VariableReference Name=\"@p\"\n"},
        {"AI_GENERATE_EMBEDDINGS(t USE MODEL m PARAMETERS N'{}')",
         "SQL46010 1:49 Incorrect syntax near 'N'{}''.\n"},
        {"AI_GENERATE_EMBEDDINGS(t USE MODEL dbo.m)",
         "SQL46010 1:39 Incorrect syntax near '.'.\n"},
        {"AI_GENERATE_EMBEDDINGS(t USE MODELS m)",
         "SQL46005 1:30 Expected MODEL but encountered MODELS instead.\n"},
    });
}

}  // namespace
}  // namespace kelvra::tsql::test
