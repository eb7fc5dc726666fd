// Procedures, functions, views, triggers, CREATE OR ALTER, schemas, defaults,
// rules and synonyms, as whole scripts: tree dumps and numbered errors.
#include "ModulesTestSupport.h"

namespace kelvra::tsql::test::modules {
namespace {

// Parameters with defaults, OUTPUT, READONLY and CURSOR VARYING; options; ;number; bodies
TEST(ModuleProcedures, HeadsParametersAndOptions) {
    const Case cases[] = {
        {"CREATE OR ALTER PROCEDURE dbo.p @a int = 5, @b varchar(10) OUTPUT, @c CURSOR VARYING OUTPUT WITH RECOMPILE, EXECUTE AS OWNER AS SELECT 1; SELECT 2",
         "CreateOrAlterProcedureStatement @0..59\n"
         "  Parameters[3]\n"
         "    ProcedureParameter @12..18\n"
         "      VariableName: Identifier @12..12 Value=\"@a\"\n"
         "      DataType: SqlDataTypeReference @14..14 SqlDataTypeOption=Int\n"
         "        Name: SchemaObjectName @14..14\n"
         "          Identifiers[1]\n"
         "            Identifier @14..14 Value=\"int\"\n"
         "      Value: IntegerLiteral @18..18 Value=\"5\"\n"
         "    ProcedureParameter @21..28 ProcedureParameterModifier=Output\n"
         "      VariableName: Identifier @21..21 Value=\"@b\"\n"
         "      DataType: SqlDataTypeReference @23..26 SqlDataTypeOption=VarChar\n"
         "        Name: SchemaObjectName @23..23\n"
         "          Identifiers[1]\n"
         "            Identifier @23..23 Value=\"varchar\"\n"
         "        Parameters[1]\n"
         "          IntegerLiteral @25..25 Value=\"10\"\n"
         "    ProcedureParameter @31..37 ProcedureParameterModifier=Output IsVarying=true\n"
         "      VariableName: Identifier @31..31 Value=\"@c\"\n"
         "      DataType: SqlDataTypeReference @33..33 SqlDataTypeOption=Cursor\n"
         "  StatementList: StatementList @52..59\n"
         "    Statements[2]\n"
         "      SelectStatement @52..55\n"
         "        QueryExpression: QuerySpecification @52..54\n"
         "          SelectElements[1]\n"
         "            SelectScalarExpression @54..54\n"
         "              Expression: IntegerLiteral @54..54 Value=\"1\"\n"
         "      SelectStatement @57..59\n"
         "        QueryExpression: QuerySpecification @57..59\n"
         "          SelectElements[1]\n"
         "            SelectScalarExpression @59..59\n"
         "              Expression: IntegerLiteral @59..59 Value=\"2\"\n"
         "  ProcedureReference: ProcedureReference @8..10\n"
         "    Name: SchemaObjectName @8..10\n"
         "      Identifiers[2]\n"
         "        Identifier @8..8 Value=\"dbo\"\n"
         "        Identifier @10..10 Value=\"p\"\n"
         "  Options[2]\n"
         "    ProcedureOption @41..41 ProcedureOptionKind=Recompile\n"
         "    ExecuteAsProcedureOption @44..44 ProcedureOptionKind=ExecuteAs\n"
         "      ExecuteAsClause: ExecuteAsClause @44..44 ExecuteAsOption=Owner\n"},
        {"CREATE OR ALTER PROC p AS SELECT 1",
         "CreateOrAlterProcedureStatement @0..14\n"
         "  StatementList: StatementList @12..14\n"
         "    Statements[1]\n"
         "      SelectStatement @12..14\n"
         "        QueryExpression: QuerySpecification @12..14\n"
         "          SelectElements[1]\n"
         "            SelectScalarExpression @14..14\n"
         "              Expression: IntegerLiteral @14..14 Value=\"1\"\n"
         "  ProcedureReference: ProcedureReference @8..8\n"
         "    Name: SchemaObjectName @8..8\n"
         "      Identifiers[1]\n"
         "        Identifier @8..8 Value=\"p\"\n"},
        {"CREATE PROCEDURE p;2 (@a AS int NOT NULL = -1, @t dbo.tt READONLY) WITH ENCRYPTION FOR REPLICATION AS",
         "CreateProcedureStatement @0..42 IsForReplication=true\n"
         "  Parameters[2]\n"
         "    ProcedureParameter @9..22\n"
         "      VariableName: Identifier @9..9 Value=\"@a\"\n"
         "      DataType: SqlDataTypeReference @13..13 SqlDataTypeOption=Int\n"
         "        Name: SchemaObjectName @13..13\n"
         "          Identifiers[1]\n"
         "            Identifier @13..13 Value=\"int\"\n"
         "      Nullable: NullableConstraintDefinition @15..17\n"
         "      Value: UnaryExpression @21..22 UnaryExpressionType=Negative\n"
         "        Expression: IntegerLiteral @22..22 Value=\"1\"\n"
         "    ProcedureParameter @25..31 ProcedureParameterModifier=ReadOnly\n"
         "      VariableName: Identifier @25..25 Value=\"@t\"\n"
         "      DataType: UserDataTypeReference @27..29\n"
         "        Name: SchemaObjectName @27..29\n"
         "          Identifiers[2]\n"
         "            Identifier @27..27 Value=\"dbo\"\n"
         "            Identifier @29..29 Value=\"tt\"\n"
         "  ProcedureReference: ProcedureReference @4..6\n"
         "    Name: SchemaObjectName @4..4\n"
         "      Identifiers[1]\n"
         "        Identifier @4..4 Value=\"p\"\n"
         "    Number: IntegerLiteral @6..6 Value=\"2\"\n"
         "  Options[1]\n"
         "    ProcedureOption @36..36\n"},
        {"ALTER PROCEDURE p AS EXTERNAL NAME a.b.c",
         "AlterProcedureStatement @0..16\n"
         "  MethodSpecifier: MethodSpecifier @12..16\n"
         "    AssemblyName: Identifier @12..12 Value=\"a\"\n"
         "    ClassName: Identifier @14..14 Value=\"b\"\n"
         "    MethodName: Identifier @16..16 Value=\"c\"\n"
         "  ProcedureReference: ProcedureReference @4..4\n"
         "    Name: SchemaObjectName @4..4\n"
         "      Identifiers[1]\n"
         "        Identifier @4..4 Value=\"p\"\n"},
    };
    ExpectScripts(cases, true);
}

// Repeated and unknown options, database names, cursor parameters, a failed body statement
TEST(ModuleProcedures, Errors) {
    const Case cases[] = {
        {"CREATE PROCEDURE p WITH RECOMPILE, RECOMPILE AS SELECT 1",
         "SQL46049 1:36 Option RECOMPILE is specified more than once."},
        {"CREATE PROCEDURE p WITH FASTFIRSTROW AS SELECT 1",
         "SQL46006 1:25 FASTFIRSTROW is not a WITH option for a procedure."},
        {"CREATE PROCEDURE db.dbo.p AS SELECT 1",
         "SQL46021 1:18 PROCEDURE does not allow a database name to be specified."},
        {"CREATE PROCEDURE p @c CURSOR VARYING AS SELECT 1",
         "SQL46010 1:38 Incorrect syntax near 'AS'."},
        {"CREATE PROCEDURE p @c CURSOR VARYING OUTX AS SELECT 1",
         "SQL46010 1:38 Incorrect syntax near 'OUTX'."},
        {"CREATE PROCEDURE p AS SELECT 1; SELECT FROM WHERE; SELECT 3",
         "SQL46010 1:40 Incorrect syntax near 'FROM'."},
        // Parentheses hold one parameter at least.
        {"CREATE PROCEDURE p () AS SELECT 1", "SQL46010 1:21 Incorrect syntax near ')'."},
    };
    ExpectScripts(cases);
}

// The four return forms with their options
TEST(ModuleFunctions, ScalarInlineAndMultiStatement) {
    const Case cases[] = {
        {"CREATE FUNCTION dbo.f(@x int = 0) RETURNS int WITH RETURNS NULL ON NULL INPUT, SCHEMABINDING AS BEGIN RETURN @x + 1 END",
         "CreateFunctionStatement\n"
         "  Parameters[1]\n"
         "    ProcedureParameter\n"
         "      VariableName: Identifier Value=\"@x\"\n"
         "      DataType: SqlDataTypeReference SqlDataTypeOption=Int\n"
         "        Name: SchemaObjectName\n"
         "          Identifiers[1]\n"
         "            Identifier Value=\"int\"\n"
         "      Value: IntegerLiteral Value=\"0\"\n"
         "  StatementList: StatementList\n"
         "    Statements[1]\n"
         "      BeginEndBlockStatement\n"
         "        StatementList: StatementList\n"
         "          Statements[1]\n"
         "            ReturnStatement\n"
         "              Expression: BinaryExpression\n"
         "                FirstExpression: VariableReference Name=\"@x\"\n"
         "                SecondExpression: IntegerLiteral Value=\"1\"\n"
         "  Name: SchemaObjectName\n"
         "    Identifiers[2]\n"
         "      Identifier Value=\"dbo\"\n"
         "      Identifier Value=\"f\"\n"
         "  ReturnType: ScalarFunctionReturnType\n"
         "    DataTypeReference: SqlDataTypeReference SqlDataTypeOption=Int\n"
         "      Name: SchemaObjectName\n"
         "        Identifiers[1]\n"
         "          Identifier Value=\"int\"\n"
         "  Options[2]\n"
         "    FunctionOption FunctionOptionKind=ReturnsNullOnNullInput\n"
         "    FunctionOption FunctionOptionKind=SchemaBinding\n"},
        {"ALTER FUNCTION f(@x int READONLY) RETURNS int WITH CALLED ON NULL INPUT, EXECUTE AS CALLER, INLINE = OFF BEGIN RETURN 1 END",
         "AlterFunctionStatement\n"
         "  Parameters[1]\n"
         "    ProcedureParameter ProcedureParameterModifier=ReadOnly\n"
         "      VariableName: Identifier Value=\"@x\"\n"
         "      DataType: SqlDataTypeReference SqlDataTypeOption=Int\n"
         "        Name: SchemaObjectName\n"
         "          Identifiers[1]\n"
         "            Identifier Value=\"int\"\n"
         "  StatementList: StatementList\n"
         "    Statements[1]\n"
         "      BeginEndBlockStatement\n"
         "        StatementList: StatementList\n"
         "          Statements[1]\n"
         "            ReturnStatement\n"
         "              Expression: IntegerLiteral Value=\"1\"\n"
         "  Name: SchemaObjectName\n"
         "    Identifiers[1]\n"
         "      Identifier Value=\"f\"\n"
         "  ReturnType: ScalarFunctionReturnType\n"
         "    DataTypeReference: SqlDataTypeReference SqlDataTypeOption=Int\n"
         "      Name: SchemaObjectName\n"
         "        Identifiers[1]\n"
         "          Identifier Value=\"int\"\n"
         "  Options[3]\n"
         "    FunctionOption FunctionOptionKind=CalledOnNullInput\n"
         "    ExecuteAsFunctionOption FunctionOptionKind=ExecuteAs\n"
         "      ExecuteAsClause: ExecuteAsClause\n"
         "    InlineFunctionOption FunctionOptionKind=Inline OptionState=Off\n"},
        {"CREATE FUNCTION f() RETURNS TABLE AS RETURN SELECT 1 AS a",
         "CreateFunctionStatement\n"
         "  Name: SchemaObjectName\n"
         "    Identifiers[1]\n"
         "      Identifier Value=\"f\"\n"
         "  ReturnType: SelectFunctionReturnType\n"
         "    SelectStatement: SelectStatement\n"
         "      QueryExpression: QuerySpecification\n"
         "        SelectElements[1]\n"
         "          SelectScalarExpression\n"
         "            Expression: IntegerLiteral Value=\"1\"\n"
         "            Alias: IdentifierOrValueExpression\n"
         "              Identifier: Identifier Value=\"a\"\n"},
        {"CREATE FUNCTION f() RETURNS TABLE WITH SCHEMABINDING RETURN (WITH c AS (SELECT 1 AS x) SELECT x FROM c)",
         "CreateFunctionStatement\n"
         "  Name: SchemaObjectName\n"
         "    Identifiers[1]\n"
         "      Identifier Value=\"f\"\n"
         "  ReturnType: SelectFunctionReturnType\n"
         "    SelectStatement: SelectStatement\n"
         "      WithCtesAndXmlNamespaces: WithCtesAndXmlNamespaces\n"
         "        CommonTableExpressions[1]\n"
         "          CommonTableExpression\n"
         "            ExpressionName: Identifier Value=\"c\"\n"
         "            QueryExpression: QuerySpecification\n"
         "              SelectElements[1]\n"
         "                SelectScalarExpression\n"
         "                  Expression: IntegerLiteral Value=\"1\"\n"
         "                  Alias: IdentifierOrValueExpression\n"
         "                    Identifier: Identifier Value=\"x\"\n"
         "      QueryExpression: QuerySpecification\n"
         "        SelectElements[1]\n"
         "          SelectScalarExpression\n"
         "            Expression: ColumnReferenceExpression\n"
         "              MultiPartIdentifier: MultiPartIdentifier\n"
         "                Identifiers[1]\n"
         "                  Identifier Value=\"x\"\n"
         "        FromClause: FromClause\n"
         "          TableReferences[1]\n"
         "            NamedTableReference\n"
         "              SchemaObjectName: SchemaObjectName\n"
         "                Identifiers[1]\n"
         "                  Identifier Value=\"c\"\n"
         "  Options[1]\n"
         "    FunctionOption FunctionOptionKind=SchemaBinding\n"},
        {"CREATE OR ALTER FUNCTION f(@p int) RETURNS @t TABLE (a int) AS BEGIN INSERT @t VALUES (1) RETURN END",
         "CreateOrAlterFunctionStatement\n"
         "  Parameters[1]\n"
         "    ProcedureParameter\n"
         "      VariableName: Identifier Value=\"@p\"\n"
         "      DataType: SqlDataTypeReference SqlDataTypeOption=Int\n"
         "        Name: SchemaObjectName\n"
         "          Identifiers[1]\n"
         "            Identifier Value=\"int\"\n"
         "  StatementList: StatementList\n"
         "    Statements[1]\n"
         "      BeginEndBlockStatement\n"
         "        StatementList: StatementList\n"
         "          Statements[2]\n"
         "            InsertStatement\n"
         "              InsertSpecification: InsertSpecification\n"
         "                Target: VariableTableReference\n"
         "                  Variable: VariableReference Name=\"@t\"\n"
         "                InsertSource: ValuesInsertSource\n"
         "                  RowValues[1]\n"
         "                    RowValue\n"
         "                      Values[1]\n"
         "                        IntegerLiteral Value=\"1\"\n"
         "            ReturnStatement\n"
         "  Name: SchemaObjectName\n"
         "    Identifiers[1]\n"
         "      Identifier Value=\"f\"\n"
         "  ReturnType: TableValuedFunctionReturnType\n"
         "    DeclareTableVariableBody: DeclareTableVariableBody\n"
         "      VariableName: Identifier Value=\"@t\"\n"
         "      Definition: TableDefinition\n"
         "        ColumnDefinitions[1]\n"
         "          ColumnDefinition\n"
         "            ColumnIdentifier: Identifier Value=\"a\"\n"
         "            DataType: SqlDataTypeReference SqlDataTypeOption=Int\n"
         "              Name: SchemaObjectName\n"
         "                Identifiers[1]\n"
         "                  Identifier Value=\"int\"\n"},
        {"CREATE FUNCTION f() RETURNS int AS EXTERNAL NAME a.b.c",
         "CreateFunctionStatement\n"
         "  MethodSpecifier: MethodSpecifier\n"
         "    AssemblyName: Identifier Value=\"a\"\n"
         "    ClassName: Identifier Value=\"b\"\n"
         "    MethodName: Identifier Value=\"c\"\n"
         "  Name: SchemaObjectName\n"
         "    Identifiers[1]\n"
         "      Identifier Value=\"f\"\n"
         "  ReturnType: ScalarFunctionReturnType\n"
         "    DataTypeReference: SqlDataTypeReference SqlDataTypeOption=Int\n"
         "      Name: SchemaObjectName\n"
         "        Identifiers[1]\n"
         "          Identifier Value=\"int\"\n"},
    };
    ExpectScripts(cases);
}

// Database and temporary names, OUTPUT, options out of place or repeated, failed bodies
TEST(ModuleFunctions, Errors) {
    const Case cases[] = {
        {"CREATE FUNCTION db.dbo.f() RETURNS int AS BEGIN RETURN 1 END",
         "SQL46021 1:17 FUNCTION does not allow a database name to be specified."},
        {"CREATE FUNCTION x..f() RETURNS int AS BEGIN RETURN 1 END",
         "SQL46021 1:17 FUNCTION does not allow a database name to be specified."},
        {"CREATE FUNCTION #f() RETURNS int AS BEGIN RETURN 1 END",
         "SQL46093 1:17 \"#f\": Temporary functions are not allowed."},
        {"CREATE FUNCTION f(@p int OUTPUT) RETURNS int AS BEGIN RETURN 1 END",
         "SQL46039 1:26 You cannot use the OUTPUT option in a CREATE FUNCTION statement."},
        {"CREATE FUNCTION f(@p int OUTX) RETURNS int AS BEGIN RETURN 1 END",
         "SQL46010 1:26 Incorrect syntax near 'OUTX'."},
        {"CREATE FUNCTION f() RETURNS TABLE WITH EXECUTE AS OWNER AS RETURN SELECT 1 AS a",
         "SQL46010 1:40 Incorrect syntax near 'EXECUTE'."},
        {"CREATE FUNCTION f() RETURNS int WITH SCHEMABINDING, SCHEMABINDING AS BEGIN RETURN 1 END",
         "SQL46049 1:53 Option SCHEMABINDING is specified more than once."},
        {"CREATE FUNCTION f() RETURNS int WITH RETURNS NULL ON NULL INPUT, RETURNS NULL ON NULL INPUT AS BEGIN RETURN 1 END",
         "SQL46049 1:87 Option INPUT is specified more than once."},
        {"CREATE FUNCTION f() RETURNS int WITH FOO AS BEGIN RETURN 1 END",
         "SQL46026 1:38 FOO is not a WITH option for a CREATE FUNCTION or ALTER FUNCTION statement."},
        {"CREATE FUNCTION f() RETURNS int WITH RETURNS NULL ON NULL OUTPUT AS BEGIN RETURN 1 END",
         "SQL46005 1:59 Expected INPUT but encountered OUTPUT instead."},
        {"CREATE OR ALTER FUNCTION f() RETURNS int AS BEGIN SELECT FROM WHERE; RETURN 1 END",
         "SQL46010 1:58 Incorrect syntax near 'FROM'."},
        {"CREATE FUNCTION f() RETURNS int AS SELECT 1",
         "SQL46010 1:36 Incorrect syntax near 'SELECT'."},
    };
    ExpectScripts(cases);
}

// Columns, options, common table expressions and CHECK OPTION
TEST(ModuleViews, BodiesAndOptions) {
    const Case cases[] = {
        {"CREATE VIEW dbo.v AS SELECT 1 AS a",
         "CreateViewStatement @0..16\n"
         "  Name: SchemaObjectName @4..6\n"
         "    Identifiers[2]\n"
         "      Identifier @4..4 Value=\"dbo\"\n"
         "      Identifier @6..6 Value=\"v\"\n"
         "  SelectStatement: SelectStatement @10..16\n"
         "    QueryExpression: QuerySpecification @10..16\n"
         "      SelectElements[1]\n"
         "        SelectScalarExpression @12..16\n"
         "          Expression: IntegerLiteral @12..12 Value=\"1\"\n"
         "          Alias: IdentifierOrValueExpression @16..16\n"
         "            Identifier: Identifier @16..16 Value=\"a\"\n"},
        {"CREATE VIEW v (a, b) WITH SCHEMABINDING, VIEW_METADATA AS SELECT 1, 2 WITH CHECK OPTION",
         "CreateViewStatement @0..33 WithCheckOption=true\n"
         "  Name: SchemaObjectName @4..4\n"
         "    Identifiers[1]\n"
         "      Identifier @4..4 Value=\"v\"\n"
         "  Columns[2]\n"
         "    Identifier @7..7 Value=\"a\"\n"
         "    Identifier @10..10 Value=\"b\"\n"
         "  ViewOptions[2]\n"
         "    ViewOption @15..15 ViewOptionKind=SchemaBinding\n"
         "    ViewOption @18..18 ViewOptionKind=ViewMetadata\n"
         "  SelectStatement: SelectStatement @22..27\n"
         "    QueryExpression: QuerySpecification @22..27\n"
         "      SelectElements[2]\n"
         "        SelectScalarExpression @24..24\n"
         "          Expression: IntegerLiteral @24..24 Value=\"1\"\n"
         "        SelectScalarExpression @27..27\n"
         "          Expression: IntegerLiteral @27..27 Value=\"2\"\n"},
        {"CREATE OR ALTER VIEW v WITH DISTRIBUTION AS WITH c AS (SELECT 1 AS x) SELECT x FROM c",
         "CreateOrAlterViewStatement @0..38\n"
         "  Name: SchemaObjectName @8..8\n"
         "    Identifiers[1]\n"
         "      Identifier @8..8 Value=\"v\"\n"
         "  ViewOptions[1]\n"
         "    ViewOption @12..12 ViewOptionKind=Distribution\n"
         "  SelectStatement: SelectStatement @16..38\n"
         "    WithCtesAndXmlNamespaces: WithCtesAndXmlNamespaces @16..30\n"
         "      CommonTableExpressions[1]\n"
         "        CommonTableExpression @18..30\n"
         "          ExpressionName: Identifier @18..18 Value=\"c\"\n"
         "          QueryExpression: QuerySpecification @23..29\n"
         "            SelectElements[1]\n"
         "              SelectScalarExpression @25..29\n"
         "                Expression: IntegerLiteral @25..25 Value=\"1\"\n"
         "                Alias: IdentifierOrValueExpression @29..29\n"
         "                  Identifier: Identifier @29..29 Value=\"x\"\n"
         "    QueryExpression: QuerySpecification @32..38\n"
         "      SelectElements[1]\n"
         "        SelectScalarExpression @34..34\n"
         "          Expression: ColumnReferenceExpression @34..34\n"
         "            MultiPartIdentifier: MultiPartIdentifier @34..34\n"
         "              Identifiers[1]\n"
         "                Identifier @34..34 Value=\"x\"\n"
         "      FromClause: FromClause @36..38\n"
         "        TableReferences[1]\n"
         "          NamedTableReference @38..38\n"
         "            SchemaObjectName: SchemaObjectName @38..38\n"
         "              Identifiers[1]\n"
         "                Identifier @38..38 Value=\"c\"\n"},
        {"ALTER VIEW v AS SELECT 1;",
         "AlterViewStatement @0..11\n"
         "  Name: SchemaObjectName @4..4\n"
         "    Identifiers[1]\n"
         "      Identifier @4..4 Value=\"v\"\n"
         "  SelectStatement: SelectStatement @8..10\n"
         "    QueryExpression: QuerySpecification @8..10\n"
         "      SelectElements[1]\n"
         "        SelectScalarExpression @10..10\n"
         "          Expression: IntegerLiteral @10..10 Value=\"1\"\n"},
    };
    ExpectScripts(cases, true);
}

// Repeated or unknown options, temporary and three-part names, a second query
TEST(ModuleViews, Errors) {
    const Case cases[] = {
        {"CREATE VIEW v WITH SCHEMABINDING, SCHEMABINDING AS SELECT 1",
         "SQL46049 1:35 Option SCHEMABINDING is specified more than once."},
        {"CREATE VIEW v WITH NOEXPAND AS SELECT 1",
         "SQL46025 1:20 NOEXPAND is not a WITH option for a view."},
        {"CREATE VIEW #v AS SELECT 1",
         "SQL46092 1:13 \"#v\": Temporary views are not allowed."},
        {"CREATE VIEW a.b.v AS SELECT 1",
         "SQL46010 1:16 Incorrect syntax near '.'."},
        {"CREATE VIEW v AS SELECT 1 SELECT 2",
         "SQL46010 1:27 Incorrect syntax near 'SELECT'."},
    };
    ExpectScripts(cases);
}

// Distribution policies, FOR_APPEND, REBUILD and DISABLE, and their errors
TEST(ModuleViews, Materialized) {
    const Case cases[] = {
        {"CREATE MATERIALIZED VIEW mv WITH (DISTRIBUTION = HASH(c1, c2), FOR_APPEND) AS SELECT c1, c2 FROM t",
         "CreateViewStatement @0..38 IsMaterialized=true\n"
         "  Name: SchemaObjectName @6..6\n"
         "    Identifiers[1]\n"
         "      Identifier @6..6 Value=\"mv\"\n"
         "  ViewOptions[2]\n"
         "    ViewDistributionOption @11..11 ViewOptionKind=Distribution\n"
         "      ViewDistributionPolicy: ViewHashDistributionPolicy @15..21\n"
         "        DistributionColumns[2]\n"
         "          Identifier @17..17 Value=\"c1\"\n"
         "          Identifier @20..20 Value=\"c2\"\n"
         "    ViewForAppendOption @24..24 ViewOptionKind=ForAppend\n"
         "  SelectStatement: SelectStatement @29..38\n"
         "    QueryExpression: QuerySpecification @29..38\n"
         "      SelectElements[2]\n"
         "        SelectScalarExpression @31..31\n"
         "          Expression: ColumnReferenceExpression @31..31\n"
         "            MultiPartIdentifier: MultiPartIdentifier @31..31\n"
         "              Identifiers[1]\n"
         "                Identifier @31..31 Value=\"c1\"\n"
         "        SelectScalarExpression @34..34\n"
         "          Expression: ColumnReferenceExpression @34..34\n"
         "            MultiPartIdentifier: MultiPartIdentifier @34..34\n"
         "              Identifiers[1]\n"
         "                Identifier @34..34 Value=\"c2\"\n"
         "      FromClause: FromClause @36..38\n"
         "        TableReferences[1]\n"
         "          NamedTableReference @38..38\n"
         "            SchemaObjectName: SchemaObjectName @38..38\n"
         "              Identifiers[1]\n"
         "                Identifier @38..38 Value=\"t\"\n"},
        {"CREATE MATERIALIZED VIEW mv WITH (DISTRIBUTION = ROUND_ROBIN) AS SELECT 1 AS a",
         "CreateViewStatement @0..26 IsMaterialized=true\n"
         "  Name: SchemaObjectName @6..6\n"
         "    Identifiers[1]\n"
         "      Identifier @6..6 Value=\"mv\"\n"
         "  ViewOptions[1]\n"
         "    ViewDistributionOption @11..11 ViewOptionKind=Distribution\n"
         "      ViewDistributionPolicy: ViewRoundRobinDistributionPolicy @15..15\n"
         "  SelectStatement: SelectStatement @20..26\n"
         "    QueryExpression: QuerySpecification @20..26\n"
         "      SelectElements[1]\n"
         "        SelectScalarExpression @22..26\n"
         "          Expression: IntegerLiteral @22..22 Value=\"1\"\n"
         "          Alias: IdentifierOrValueExpression @26..26\n"
         "            Identifier: Identifier @26..26 Value=\"a\"\n"},
        {"ALTER MATERIALIZED VIEW v REBUILD",
         "AlterViewStatement @0..8 IsMaterialized=true IsRebuild=true\n"
         "  Name: SchemaObjectName @6..6\n"
         "    Identifiers[1]\n"
         "      Identifier @6..6 Value=\"v\"\n"},
        {"ALTER MATERIALIZED VIEW v DISABLE",
         "AlterViewStatement @0..8 IsMaterialized=true IsDisable=true\n"
         "  Name: SchemaObjectName @6..6\n"
         "    Identifiers[1]\n"
         "      Identifier @6..6 Value=\"v\"\n"},
        {"CREATE MATERIALIZED VIEW v AS SELECT 1",
         "SQL46010 1:28 Incorrect syntax near 'AS'."},
        {"CREATE MATERIALIZED VIEW v WITH (FOR_APPEND, FOR_APPEND) AS SELECT 1",
         "SQL46049 1:46 Option FOR_APPEND is specified more than once."},
        {"CREATE MATERIALIZED VIEW v WITH (DISTRIBUTION = HASH(c), FOR_APPEND, FOR_APPEND) AS SELECT c FROM t",
         "SQL46010 1:68 Incorrect syntax near ','."},
        {"CREATE MATERIALIZED VIEW v WITH (DISTRIBUTION = REPLICATE) AS SELECT 1",
         "SQL46010 1:49 Incorrect syntax near 'REPLICATE'."},
        {"ALTER MATERIALIZED VIEW v REBUILD = 1",
         "SQL46010 1:27 Incorrect syntax near 'REBUILD'."},
    };
    ExpectScripts(cases, true);
}

// The DML and DDL firing clauses, options (repeats allowed) and bodies
TEST(ModuleTriggers, DmlDdlAndLogon) {
    const Case cases[] = {
        {"ALTER TRIGGER t ON x AFTER INSERT, UPDATE AS SELECT 1",
         "AlterTriggerStatement @0..21 TriggerType=After\n"
         "  Name: SchemaObjectName @4..4\n"
         "    Identifiers[1]\n"
         "      Identifier @4..4 Value=\"t\"\n"
         "  TriggerObject: TriggerObject @8..8\n"
         "    Name: SchemaObjectName @8..8\n"
         "      Identifiers[1]\n"
         "        Identifier @8..8 Value=\"x\"\n"
         "  TriggerActions[2]\n"
         "    TriggerAction @12..12 TriggerActionType=Insert\n"
         "    TriggerAction @15..15 TriggerActionType=Update\n"
         "  StatementList: StatementList @19..21\n"
         "    Statements[1]\n"
         "      SelectStatement @19..21\n"
         "        QueryExpression: QuerySpecification @19..21\n"
         "          SelectElements[1]\n"
         "            SelectScalarExpression @21..21\n"
         "              Expression: IntegerLiteral @21..21 Value=\"1\"\n"},
        {"CREATE TRIGGER trg ON dbo.t INSTEAD OF DELETE AS SELECT 1",
         "CreateTriggerStatement @0..22 TriggerType=InsteadOf\n"
         "  Name: SchemaObjectName @4..4\n"
         "    Identifiers[1]\n"
         "      Identifier @4..4 Value=\"trg\"\n"
         "  TriggerObject: TriggerObject @8..10\n"
         "    Name: SchemaObjectName @8..10\n"
         "      Identifiers[2]\n"
         "        Identifier @8..8 Value=\"dbo\"\n"
         "        Identifier @10..10 Value=\"t\"\n"
         "  TriggerActions[1]\n"
         "    TriggerAction @16..16\n"
         "  StatementList: StatementList @20..22\n"
         "    Statements[1]\n"
         "      SelectStatement @20..22\n"
         "        QueryExpression: QuerySpecification @20..22\n"
         "          SelectElements[1]\n"
         "            SelectScalarExpression @22..22\n"
         "              Expression: IntegerLiteral @22..22 Value=\"1\"\n"},
        {"CREATE OR ALTER TRIGGER trg ON dbo.t WITH ENCRYPTION, ENCRYPTION, EXECUTE AS OWNER FOR INSERT NOT FOR REPLICATION AS EXTERNAL NAME a.b.c",
         "CreateOrAlterTriggerStatement @0..50 TriggerType=For IsNotForReplication=true\n"
         "  Name: SchemaObjectName @8..8\n"
         "    Identifiers[1]\n"
         "      Identifier @8..8 Value=\"trg\"\n"
         "  TriggerObject: TriggerObject @12..14\n"
         "    Name: SchemaObjectName @12..14\n"
         "      Identifiers[2]\n"
         "        Identifier @12..12 Value=\"dbo\"\n"
         "        Identifier @14..14 Value=\"t\"\n"
         "  TriggerOptions[3]\n"
         "    TriggerOption @18..18\n"
         "    TriggerOption @21..21\n"
         "    ExecuteAsTriggerOption @24..24 TriggerOptionKind=ExecuteAsClause\n"
         "      ExecuteAsClause: ExecuteAsClause @24..24 ExecuteAsOption=Owner\n"
         "  TriggerActions[1]\n"
         "    TriggerAction @32..32 TriggerActionType=Insert\n"
         "  MethodSpecifier: MethodSpecifier @46..50\n"
         "    AssemblyName: Identifier @46..46 Value=\"a\"\n"
         "    ClassName: Identifier @48..48 Value=\"b\"\n"
         "    MethodName: Identifier @50..50 Value=\"c\"\n"},
        {"CREATE TRIGGER trg ON DATABASE FOR CREATE_TABLE, DDL_TABLE_EVENTS AS SELECT 1",
         "CreateTriggerStatement @0..21 TriggerType=For\n"
         "  Name: SchemaObjectName @4..4\n"
         "    Identifiers[1]\n"
         "      Identifier @4..4 Value=\"trg\"\n"
         "  TriggerObject: TriggerObject @8..8 TriggerScope=Database\n"
         "  TriggerActions[2]\n"
         "    TriggerAction @12..12 TriggerActionType=Event\n"
         "      EventTypeGroup: EventTypeContainer @12..12 EventNotificationEventType=CreateTable\n"
         "    TriggerAction @15..15 TriggerActionType=Event\n"
         "      EventTypeGroup: EventGroupContainer @15..15 EventNotificationEventGroup=DdlTableEvents\n"
         "  StatementList: StatementList @19..21\n"
         "    Statements[1]\n"
         "      SelectStatement @19..21\n"
         "        QueryExpression: QuerySpecification @19..21\n"
         "          SelectElements[1]\n"
         "            SelectScalarExpression @21..21\n"
         "              Expression: IntegerLiteral @21..21 Value=\"1\"\n"},
        {"CREATE TRIGGER trg ON ALL SERVER FOR LOGON AS SELECT 1",
         "CreateTriggerStatement @0..20 TriggerType=For\n"
         "  Name: SchemaObjectName @4..4\n"
         "    Identifiers[1]\n"
         "      Identifier @4..4 Value=\"trg\"\n"
         "  TriggerObject: TriggerObject @8..10 TriggerScope=AllServer\n"
         "  TriggerActions[1]\n"
         "    TriggerAction TriggerActionType=LogOn\n"
         "  StatementList: StatementList @18..20\n"
         "    Statements[1]\n"
         "      SelectStatement @18..20\n"
         "        QueryExpression: QuerySpecification @18..20\n"
         "          SelectElements[1]\n"
         "            SelectScalarExpression @20..20\n"
         "              Expression: IntegerLiteral @20..20 Value=\"1\"\n"},
    };
    ExpectScripts(cases, true);
}

// Repeated actions, misspelt words, LOGON outside ALL SERVER, unknown events, missing bodies
TEST(ModuleTriggers, Errors) {
    const Case cases[] = {
        {"CREATE TRIGGER trg ON dbo.t FOR INSERT, INSERT AS SELECT 1",
         "SQL46090 1:41 Syntax error: Duplicate specification of the action \"Insert\" in the trigger declaration"},
        {"CREATE TRIGGER trg ON dbo.t AFTER OF UPDATE AS SELECT 1",
         "SQL46005 1:29 Expected INSTEAD but encountered AFTER instead."},
        {"CREATE TRIGGER trg ON DATABASE FOR LOGON AS SELECT 1",
         "SQL46044 1:36 Cannot have a logon trigger with a scope that is anything other than 'ALL SERVER'."},
        {"CREATE TRIGGER trg ON dbo.t FOR LOGON AS SELECT 1",
         "SQL46010 1:29 Incorrect syntax near 'FOR'."},
        {"CREATE TRIGGER trg ON ALL SERVER FOR LOGON, CREATE_TABLE AS SELECT 1",
         "SQL46010 1:38 Incorrect syntax near 'LOGON'."},
        {"CREATE TRIGGER trg ON DATABASE FOR NOT_AN_EVENT AS SELECT 1",
         "SQL46010 1:36 Incorrect syntax near 'NOT_AN_EVENT'."},
        {"CREATE TRIGGER db.dbo.trg ON dbo.t FOR INSERT AS SELECT 1",
         "SQL46021 1:16 TRIGGER does not allow a database name to be specified."},
        {"CREATE TRIGGER trg ON DATABASE WITH EXECUTE AS OWNER FOR CREATE_TABLE AS SELECT 1",
         "SQL46010 1:48 Incorrect syntax near 'OWNER'."},
        {"CREATE TRIGGER trg ON dbo.t WITH RECOMPILE FOR INSERT AS SELECT 1",
         "SQL46007 1:34 RECOMPILE is not a WITH option for a trigger."},
        {"CREATE TRIGGER trg ON dbo.t FOR INSERT AS",
         "SQL46029 1:42 Unexpected end of file occurred."},
        // a table trigger needs an action or OF after its first word: refused at that word
        {"CREATE TRIGGER trg ON t FOR CREATE_TABLE AS SELECT 1", "SQL46010 1:25 Incorrect syntax near 'FOR'."},
        {"CREATE TRIGGER trg ON t AFTER FOO AS SELECT 1", "SQL46010 1:25 Incorrect syntax near 'AFTER'."},
    };
    ExpectScripts(cases);
}

// Module statements stand alone in their batch
TEST(ModuleBatches, StandingAlone) {
    const Case cases[] = {
        {"CREATE VIEW v AS SELECT 1\n"
         "GO\n"
         "SELECT 2",
         "CreateViewStatement\n"
         "  Name: SchemaObjectName\n"
         "    Identifiers[1]\n"
         "      Identifier Value=\"v\"\n"
         "  SelectStatement: SelectStatement\n"
         "    QueryExpression: QuerySpecification\n"
         "      SelectElements[1]\n"
         "        SelectScalarExpression\n"
         "          Expression: IntegerLiteral Value=\"1\"\n"
         "SelectStatement\n"
         "  QueryExpression: QuerySpecification\n"
         "    SelectElements[1]\n"
         "      SelectScalarExpression\n"
         "        Expression: IntegerLiteral Value=\"2\"\n"},
        {"SELECT 1 CREATE PROCEDURE p AS SELECT 2",
         "SQL46010 1:10 Incorrect syntax near 'CREATE'.\n"
         "SQL46010 1:17 Incorrect syntax near 'PROCEDURE'."},
        {"CREATE FUNCTION f() RETURNS int AS BEGIN RETURN 1 END SELECT 1",
         "SQL46010 1:55 Incorrect syntax near 'SELECT'."},
        {"CREATE OR ALTER TABLE t (c int)",
         "SQL46010 1:17 Incorrect syntax near 'TABLE'."},
        {";;CREATE DEFAULT d AS 0;\n"
         "GO\n"
         "CREATE RULE r AS @v > 0",
         "CreateDefaultStatement\n"
         "  Name: SchemaObjectName\n"
         "    Identifiers[1]\n"
         "      Identifier Value=\"d\"\n"
         "  Expression: IntegerLiteral Value=\"0\"\n"
         "CreateRuleStatement\n"
         "  Name: SchemaObjectName\n"
         "    Identifiers[1]\n"
         "      Identifier Value=\"r\"\n"
         "  Expression: BooleanComparisonExpression BooleanComparisonType=GreaterThan\n"
         "    FirstExpression: VariableReference Name=\"@v\"\n"
         "    SecondExpression: IntegerLiteral Value=\"0\"\n"},
    };
    ExpectScripts(cases);
}

// CREATE SCHEMA with its elements, CREATE DEFAULT, CREATE RULE and CREATE SYNONYM
TEST(ModuleSchemas, ElementsDefaultsRulesAndSynonyms) {
    const Case cases[] = {
        {"CREATE SCHEMA AUTHORIZATION dbo",
         "CreateSchemaStatement\n"
         "  StatementList: StatementList\n"
         "  Owner: Identifier Value=\"dbo\"\n"},
        {"CREATE SCHEMA s AUTHORIZATION dbo CREATE TABLE t (c int) CREATE VIEW v AS SELECT 1 GRANT SELECT ON t TO u; DENY SELECT ON v TO u",
         "CreateSchemaStatement\n"
         "  Name: Identifier Value=\"s\"\n"
         "  StatementList: StatementList\n"
         "    Statements[4]\n"
         "      CreateTableStatement\n"
         "        SchemaObjectName: SchemaObjectName\n"
         "          Identifiers[1]\n"
         "            Identifier Value=\"t\"\n"
         "        Definition: TableDefinition\n"
         "          ColumnDefinitions[1]\n"
         "            ColumnDefinition\n"
         "              ColumnIdentifier: Identifier Value=\"c\"\n"
         "              DataType: SqlDataTypeReference SqlDataTypeOption=Int\n"
         "                Name: SchemaObjectName\n"
         "                  Identifiers[1]\n"
         "                    Identifier Value=\"int\"\n"
         "      CreateViewStatement\n"
         "        Name: SchemaObjectName\n"
         "          Identifiers[1]\n"
         "            Identifier Value=\"v\"\n"
         "        SelectStatement: SelectStatement\n"
         "          QueryExpression: QuerySpecification\n"
         "            SelectElements[1]\n"
         "              SelectScalarExpression\n"
         "                Expression: IntegerLiteral Value=\"1\"\n"
         "      GrantStatement\n"
         "        Permissions[1]\n"
         "          Permission\n"
         "            Identifiers[1]\n"
         "              Identifier Value=\"SELECT\"\n"
         "        SecurityTargetObject: SecurityTargetObject\n"
         "          SecurityTargetObjectName: SecurityTargetObjectName\n"
         "            ObjectName: MultiPartIdentifier\n"
         "              Identifiers[1]\n"
         "                Identifier Value=\"t\"\n"
         "        Principals[1]\n"
         "          SecurityPrincipal PrincipalType=Identifier\n"
         "            Identifier: Identifier Value=\"u\"\n"
         "      DenyStatement\n"
         "        Permissions[1]\n"
         "          Permission\n"
         "            Identifiers[1]\n"
         "              Identifier Value=\"SELECT\"\n"
         "        SecurityTargetObject: SecurityTargetObject\n"
         "          SecurityTargetObjectName: SecurityTargetObjectName\n"
         "            ObjectName: MultiPartIdentifier\n"
         "              Identifiers[1]\n"
         "                Identifier Value=\"v\"\n"
         "        Principals[1]\n"
         "          SecurityPrincipal PrincipalType=Identifier\n"
         "            Identifier: Identifier Value=\"u\"\n"
         "  Owner: Identifier Value=\"dbo\"\n"},
        // 180 refuses the element at its object word; the others at its CREATE.
        {"CREATE SCHEMA s CREATE PROCEDURE p AS SELECT 1", "SQL46010 1:24 Incorrect syntax near 'PROCEDURE'."},
        {"CREATE DEFAULT db.dbo.d AS 0",
         "SQL46021 1:16 DEFAULT does not allow a database name to be specified."},
        {"CREATE DEFAULT dbo.d AS 0",
         "CreateDefaultStatement\n"
         "  Name: SchemaObjectName\n"
         "    Identifiers[2]\n"
         "      Identifier Value=\"dbo\"\n"
         "      Identifier Value=\"d\"\n"
         "  Expression: IntegerLiteral Value=\"0\"\n"},
        {"CREATE RULE r AS @v > 0",
         "CreateRuleStatement\n"
         "  Name: SchemaObjectName\n"
         "    Identifiers[1]\n"
         "      Identifier Value=\"r\"\n"
         "  Expression: BooleanComparisonExpression BooleanComparisonType=GreaterThan\n"
         "    FirstExpression: VariableReference Name=\"@v\"\n"
         "    SecondExpression: IntegerLiteral Value=\"0\"\n"},
        {"CREATE RULE a.b.r AS @v > 0",
         "SQL46021 1:13 RULE does not allow a database name to be specified."},
        {"CREATE SYNONYM s FOR srv.db.sch.obj",
         "CreateSynonymStatement\n"
         "  Name: SchemaObjectName\n"
         "    Identifiers[1]\n"
         "      Identifier Value=\"s\"\n"
         "  ForName: SchemaObjectName\n"
         "    Identifiers[4]\n"
         "      Identifier Value=\"srv\"\n"
         "      Identifier Value=\"db\"\n"
         "      Identifier Value=\"sch\"\n"
         "      Identifier Value=\"obj\"\n"},
        {"CREATE SYNONYM db.s.x FOR t",
         "SQL46021 1:16 SYNONYM does not allow a database name to be specified."},
    };
    ExpectScripts(cases);
}

}  // namespace
}  // namespace kelvra::tsql::test::modules
