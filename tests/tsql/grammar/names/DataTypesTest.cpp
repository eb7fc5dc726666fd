// Data type references: built-in types with parameters, MAX, VARYING and
// NATIONAL, DOUBLE PRECISION, XML, VECTOR and user-defined types.
#include "NamesTestSupport.h"

namespace kelvra::tsql::test::names {
namespace {

std::string ScalarType(const char* sql) {
    RuleRun run(sql);
    return run.Dump([](TSqlGrammar& g) { return g.scalarDataType(); });
}

TEST(DataTypes, BuiltInNamesWithoutASchemaOrInSys) {
    const Case cases[] = {
        {"int", "SqlDataTypeReference SqlDataTypeOption=Int\n  Name: SchemaObjectName\n    Identifiers[1]\n"
                "      Identifier Value=\"int\"\n"},
        {"sys.int", "SqlDataTypeReference SqlDataTypeOption=Int\n  Name: SchemaObjectName\n    Identifiers[2]\n"
                    "      Identifier Value=\"sys\"\n      Identifier Value=\"int\"\n"},
        {"dbo.int", "UserDataTypeReference\n  Name: SchemaObjectName\n    Identifiers[2]\n"
                    "      Identifier Value=\"dbo\"\n      Identifier Value=\"int\"\n"},
        {"datetime2(7)", "SqlDataTypeReference SqlDataTypeOption=DateTime2\n  Name: SchemaObjectName\n"
                         "    Identifiers[1]\n      Identifier Value=\"datetime2\"\n  Parameters[1]\n"
                         "    IntegerLiteral Value=\"7\"\n"},
        {"json", "SqlDataTypeReference SqlDataTypeOption=Json\n  Name: SchemaObjectName\n    Identifiers[1]\n"
                 "      Identifier Value=\"json\"\n"},
        {"xml", "XmlDataTypeReference\n  Name: SchemaObjectName\n    Identifiers[1]\n      Identifier Value=\"xml\"\n"},
        {"sys.xml", "XmlDataTypeReference\n  Name: SchemaObjectName\n    Identifiers[2]\n      Identifier Value=\"sys\"\n"
                    "      Identifier Value=\"xml\"\n"},
        {"xml(CONTENT s)", "XmlDataTypeReference XmlDataTypeOption=Content\n  Name: SchemaObjectName\n"
                           "    Identifiers[1]\n      Identifier Value=\"xml\"\n"
                           "  XmlSchemaCollection: SchemaObjectName\n    Identifiers[1]\n      Identifier Value=\"s\"\n"},
        {"VECTOR(3)", "VectorDataTypeReference\n  Name: SchemaObjectName\n    Identifiers[1]\n"
                      "      Identifier Value=\"VECTOR\"\n  Dimension: IntegerLiteral Value=\"3\"\n"},
        {"DOUBLE PRECISION", "SqlDataTypeReference SqlDataTypeOption=Float\n  Name: SchemaObjectName\n"
                             "    Identifiers[1]\n      Identifier Value=\"FLOAT\"\n"},
        {"NATIONAL CHAR VARYING(10)", "SqlDataTypeReference SqlDataTypeOption=NVarChar\n  Name: SchemaObjectName\n"
                                      "    Identifiers[1]\n      Identifier Value=\"CHAR\"\n  Parameters[1]\n"
                                      "    IntegerLiteral Value=\"10\"\n"},
        {"a.b.c", "SQL46010 1:4 Incorrect syntax near '.'."},
        {"mytype(10, 2)", "UserDataTypeReference\n  Name: SchemaObjectName\n    Identifiers[1]\n"
                          "      Identifier Value=\"mytype\"\n  Parameters[2]\n    IntegerLiteral Value=\"10\"\n"
                          "    IntegerLiteral Value=\"2\"\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(ScalarType(c.sql), c.expected) << c.sql;
}

TEST(DataTypes, ParametersAndTheirChecks) {
    const Case cases[] = {
        {"VARCHAR(max)", "SqlDataTypeReference SqlDataTypeOption=VarChar\n  Name: SchemaObjectName\n"
                         "    Identifiers[1]\n      Identifier Value=\"VARCHAR\"\n  Parameters[1]\n"
                         "    MaxLiteral Value=\"max\"\n"},
        {"DECIMAL(10, 2)", "SqlDataTypeReference SqlDataTypeOption=Decimal\n  Name: SchemaObjectName\n"
                           "    Identifiers[1]\n      Identifier Value=\"DECIMAL\"\n  Parameters[2]\n"
                           "    IntegerLiteral Value=\"10\"\n    IntegerLiteral Value=\"2\"\n"},
        {"CHAR VARYING(10)", "SqlDataTypeReference SqlDataTypeOption=VarChar\n  Name: SchemaObjectName\n"
                             "    Identifiers[1]\n      Identifier Value=\"CHAR\"\n  Parameters[1]\n"
                             "    IntegerLiteral Value=\"10\"\n"},
        {"CHAR(MAX)", "SQL46010 1:6 Incorrect syntax near 'MAX'."},
        {"INT(5)", "SQL46008 1:1 Int data type cannot have exactly one parameter."},
        {"VARCHAR(10, 2)", "SQL46009 1:1 VarChar data type cannot have two parameters."},
        {"INT VARYING", "SQL46004 1:1 Int data type cannot have the Varying keyword."},
        {"VARCHAR(10 2)", "SQL46010 1:12 Incorrect syntax near '2'."},
        {"VARCHAR(maximum)", "SQL46005 1:9 Expected MAX but encountered maximum instead."},
    };
    ExpectRule(cases, [](TSqlGrammar& g) {
                      SchemaObjectName* name = g.dataTypeSchemaObjectName();
                      return g.sqlDataTypeWithoutNational(name, TSqlGrammar::ParseDataType(name->Identifiers()[0]->Value()));
                  });
}

TEST(DataTypes, National) {
    const Case cases[] = {
        {"NATIONAL CHARACTER(5)", "SqlDataTypeReference @0..5 SqlDataTypeOption=NChar\n  Name: SchemaObjectName @2..2\n"
                                  "    Identifiers[1]\n      Identifier @2..2 Value=\"CHARACTER\"\n  Parameters[1]\n"
                                  "    IntegerLiteral @4..4 Value=\"5\"\n"},
        {"NATIONAL TEXT", "SqlDataTypeReference @0..2 SqlDataTypeOption=NText\n  Name: SchemaObjectName @2..2\n"
                          "    Identifiers[1]\n      Identifier @2..2 Value=\"TEXT\"\n"},
        {"NATIONAL sys.CHAR", "SqlDataTypeReference @0..4 SqlDataTypeOption=NChar\n  Name: SchemaObjectName @2..4\n"
                              "    Identifiers[2]\n      Identifier @2..2 Value=\"sys\"\n"
                              "      Identifier @4..4 Value=\"CHAR\"\n"},
        {"NATIONAL INT", "SQL46003 1:1 Int data type cannot have the National keyword."},
        {"NATIONAL dbo.CHAR", "SQL46003 1:1 User-defined data type cannot have the National keyword."},
        {"NATIONAL mytype", "SQL46003 1:1 User-defined data type cannot have the National keyword."},
        {"NATIONAL VECTOR", "SQL46003 1:1 User-defined data type cannot have the National keyword."},
        {"NATIONAL BINARY VARYING", "SQL46002 1:1 Binary data type cannot have both National and Varying keywords."},
    };
    ExpectRule(cases, [](TSqlGrammar& g) { return g.sqlDataTypeWithNational(); }, true);
}

TEST(DataTypes, DoublePrecisionIsAFloatCoveringBothWords) {
    const Case cases[] = {
        {"DOUBLE PRECISION", "SqlDataTypeReference @0..2 SqlDataTypeOption=Float\n  Name: SchemaObjectName @0..2\n"
                             "    Identifiers[1]\n      Identifier @0..2 Value=\"FLOAT\"\n"},
        {"DOUBLE PRECISION(53)", "SqlDataTypeReference @0..5 SqlDataTypeOption=Float\n  Name: SchemaObjectName @0..2\n"
                                 "    Identifiers[1]\n      Identifier @0..2 Value=\"FLOAT\"\n  Parameters[1]\n"
                                 "    IntegerLiteral @4..4 Value=\"53\"\n"},
        {"DOUBLE PRECISION(1, 2)", "SQL46010 1:19 Incorrect syntax near ','."},
        {"DOUBLE TROUBLE", "SQL46005 1:8 Expected PRECISION but encountered TROUBLE instead."},
    };
    ExpectRule(cases, [](TSqlGrammar& g) { return g.doubleDataType(); }, true);
}

TEST(DataTypes, XmlAndVectorBodies) {
    const Case xml[] = {
        {"xml", "XmlDataTypeReference\n  Name: SchemaObjectName\n    Identifiers[1]\n      Identifier Value=\"xml\"\n"},
        {"xml(DOCUMENT dbo.coll)", "XmlDataTypeReference XmlDataTypeOption=Document\n  Name: SchemaObjectName\n"
                                   "    Identifiers[1]\n      Identifier Value=\"xml\"\n"
                                   "  XmlSchemaCollection: SchemaObjectName\n    Identifiers[2]\n"
                                   "      Identifier Value=\"dbo\"\n      Identifier Value=\"coll\"\n"},
        // A lone CONTENT is the name of the schema collection.
        {"xml(CONTENT)", "XmlDataTypeReference\n  Name: SchemaObjectName\n    Identifiers[1]\n"
                         "      Identifier Value=\"xml\"\n  XmlSchemaCollection: SchemaObjectName\n"
                         "    Identifiers[1]\n      Identifier Value=\"CONTENT\"\n"},
        {"xml(FOO coll)", "SQL46010 1:5 Incorrect syntax near 'FOO'."},
    };
    ExpectRule(xml, [](TSqlGrammar& g) { return g.xmlDataType(g.dataTypeSchemaObjectName()); });
    const Case vector[] = {
        {"VECTOR(1536)", "VectorDataTypeReference @0..3\n  Name: SchemaObjectName @0..0\n    Identifiers[1]\n"
                         "      Identifier @0..0 Value=\"VECTOR\"\n  Dimension: IntegerLiteral @2..2 Value=\"1536\"\n"},
        {"VECTOR(3, float16)", "VectorDataTypeReference @0..6\n  Name: SchemaObjectName @0..0\n    Identifiers[1]\n"
                               "      Identifier @0..0 Value=\"VECTOR\"\n  Dimension: IntegerLiteral @2..2 Value=\"3\"\n"
                               "  BaseType: Identifier @5..5 Value=\"float16\"\n"},
        {"VECTOR(3 float16)", "SQL46010 1:10 Incorrect syntax near 'float16'."},
    };
    ExpectRule(vector, [](TSqlGrammar& g) { return g.vectorDataType(g.dataTypeSchemaObjectName()); }, true);
}

TEST(DataTypes, UserTypesKeepTheirParametersUnchecked) {
    RuleRun run("dbo.mytype(10)");
    EXPECT_EQ(run.Dump([](TSqlGrammar& g) { return g.userDataType(g.dataTypeSchemaObjectName()); }),
              "UserDataTypeReference\n  Name: SchemaObjectName\n    Identifiers[2]\n      Identifier Value=\"dbo\"\n"
              "      Identifier Value=\"mytype\"\n  Parameters[1]\n    IntegerLiteral Value=\"10\"\n");
}

}  // namespace
}  // namespace kelvra::tsql::test::names
