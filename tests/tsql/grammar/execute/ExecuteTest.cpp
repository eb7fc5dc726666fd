// EXECUTE of procedures and strings, its arguments and options, EXECUTE AS
// and REVERT, as whole scripts.
#include "../names/NamesTestSupport.h"

namespace kelvra::tsql::test::execute {
namespace {

using names::Case;
using names::ParseScript;

// Each case names a fragment the dump must contain, or the exact error text.
void ExpectFragments(const Case* begin, const Case* end) {
    for (const Case* c = begin; c != end; ++c) {
        const std::string out = ParseScript(c->sql);
        if (std::string_view(c->expected).starts_with("SQL"))
            EXPECT_EQ(out, c->expected) << c->sql;
        else
            EXPECT_NE(out.find(c->expected), std::string::npos) << c->sql << "\n" << out;
    }
}
template <std::size_t N>
void ExpectFragments(const Case (&cases)[N]) {
    ExpectFragments(cases, cases + N);
}

TEST(Execute, ProcedureCallWithNamedOutputAndDefaultArguments) {
    EXPECT_EQ(ParseScript("EXEC dbo.p @a = 1, @b = DEFAULT, @c = @x OUTPUT", true, true),
              "ExecuteStatement @0..26\n"
              "  ExecuteSpecification: ExecuteSpecification @0..26\n"
              "    ExecutableEntity: ExecutableProcedureReference @2..26\n"
              "      Parameters[3]\n"
              "        ExecuteParameter @6..10\n"
              "          Variable: VariableReference @6..6 Name=\"@a\"\n"
              "          ParameterValue: IntegerLiteral @10..10 Value=\"1\"\n"
              "        ExecuteParameter @13..17\n"
              "          Variable: VariableReference @13..13 Name=\"@b\"\n"
              "          ParameterValue: DefaultLiteral @17..17 Value=\"DEFAULT\"\n"
              "        ExecuteParameter @20..26 IsOutput=true\n"
              "          Variable: VariableReference @20..20 Name=\"@c\"\n"
              "          ParameterValue: VariableReference @24..24 Name=\"@x\"\n"
              "      ProcedureReference: ProcedureReferenceName @2..4\n"
              "        ProcedureReference: ProcedureReference @2..4\n"
              "          Name: SchemaObjectName @2..4\n"
              "            Identifiers[2]\n"
              "              Identifier @2..2 Value=\"dbo\"\n"
              "              Identifier @4..4 Value=\"p\"\n");
}

TEST(Execute, WhatIsExecuted) {
    const Case cases[] = {
        {"EXEC dbo.p 1, 'a', @x OUTPUT", "        ExecuteParameter IsOutput=true\n"
                                          "          ParameterValue: VariableReference Name=\"@x\"\n"},
        {"EXEC p @a = @@ROWCOUNT OUTPUT", "ExecuteParameter IsOutput=true"},
        {"EXEC p @a = DEFAULT, 2", "        ExecuteParameter\n          ParameterValue: IntegerLiteral Value=\"2\"\n"},
        {"EXEC p @a = 1, DEFAULT", "ParameterValue: DefaultLiteral"},
        {"EXEC @rc = dbo.p @a = 1", "  ExecuteSpecification: ExecuteSpecification\n"
                                     "    Variable: VariableReference Name=\"@rc\"\n"},
        {"EXEC @procname 5", "ProcedureVariable: VariableReference Name=\"@procname\""},
        {"EXEC dbo.p;2", "          Number: IntegerLiteral Value=\"2\"\n"},
        // AT names a linked server only after a string; here it is an argument
        // and srv is left over as a statement of its own.
        {"EXEC p AT srv", "SQL46010 1:11 Incorrect syntax near 'srv'."},
        {"EXEC p AT", "ParameterValue: IdentifierLiteral Value=\"AT\""},
        {"EXEC ('SELECT ' + @cols + ' FROM t')", "      Strings[3]\n"
                                                 "        StringLiteral Value=\"SELECT \"\n"
                                                 "        VariableReference Name=\"@cols\"\n"
                                                 "        StringLiteral Value=\" FROM t\"\n"},
        {"EXEC ('SELECT ?', 5) AT srv", "    LinkedServer: Identifier Value=\"srv\"\n"
                                        "    ExecutableEntity: ExecutableStringList\n"
                                        "      Parameters[1]\n"},
        {"EXEC (@sql) AT x", "ExecuteSpecification: ExecuteSpecification\n"
                             "    LinkedServer: Identifier Value=\"x\"\n"
                             "    ExecutableEntity: ExecutableStringList\n"
                             "      Strings[1]\n"
                             "        VariableReference Name=\"@sql\"\n"},
        {"EXEC (@sql) AS USER = 'u'", "    ExecuteContext: ExecuteContext ExecuteAsOption=User\n"
                                      "      Principal: StringLiteral Value=\"u\"\n"},
        {"EXEC (@sql) AS LOGIN", "    ExecuteContext: ExecuteContext ExecuteAsOption=Login\n"
                                 "    ExecutableEntity"},
        {"EXECUTE (@@SERVERNAME)", "GlobalVariableExpression Name=\"@@SERVERNAME\""},
        {"EXEC OPENDATASOURCE('P', 'Data Source=s').db.dbo.p 1",
         "      AdHocDataSource: AdHocDataSource\n"
         "        FirstLiteral: StringLiteral Value=\"P\"\n"},
        {"EXEC p 1 OUT", "SQL46088 1:10 Cannot use the OUTPUT option when passing a constant to a stored procedure."},
        {"EXEC p @a = 1, 2",
         "SQL46089 1:16 Must pass parameter number 2 and subsequent parameters as '@name = value'. After the form "
         "'@name = value' has been used, all subsequent parameters must be passed in the form '@name = value'."},
        {"EXEC ('x') AX srv", "SQL46010 1:12 Incorrect syntax near 'AX'."},
        {"EXEC (@sql) AS LOGON = 'l'", "SQL46005 1:16 Expected LOGIN but encountered LOGON instead."},
        {"EXEC p 1 2", "SQL46010 1:10 Incorrect syntax near '2'."},
    };
    ExpectFragments(cases);
}

TEST(Execute, Options) {
    const Case cases[] = {
        {"EXEC p WITH RECOMPILE", "  Options[1]\n    ExecuteOption\n"},
        {"EXEC p WITH RESULT SETS NONE", "ResultSetsExecuteOption ExecuteOptionKind=ResultSets ResultSetsOptionKind=None"},
        {"EXEC p WITH RESULT SETS undefined", "ResultSetsExecuteOption ExecuteOptionKind=ResultSets\n"},
        {"EXEC p WITH RECOMPILE, RESULT SETS NONE", "  Options[2]\n"},
        // After a procedure held in a variable and after its arguments.
        {"EXEC @sp @cmd WITH RECOMPILE;", "  Options[1]\n    ExecuteOption\n"},
        {"EXEC @sp @cmd, N'@n int', @n WITH RECOMPILE;\nSELECT 1", "  Options[1]\n    ExecuteOption\n"},
        {"EXEC p WITH RESULT SETS ((a INT NOT NULL, b VARCHAR(10)), AS OBJECT dbo.t, AS TYPE dbo.tt, AS FOR XML)",
         "      Definitions[4]\n"
         "        InlineResultSetDefinition\n"
         "          ResultColumnDefinitions[2]\n"},
        {"EXEC p WITH RESULT SETS ((a INT NOT NULL, b VARCHAR(10)), AS OBJECT dbo.t, AS TYPE dbo.tt, AS FOR XML)",
         "        SchemaObjectResultSetDefinition ResultSetType=Object\n"},
        {"EXEC p WITH RESULT SETS ((a INT NOT NULL, b VARCHAR(10)), AS OBJECT dbo.t, AS TYPE dbo.tt, AS FOR XML)",
         "        SchemaObjectResultSetDefinition ResultSetType=Type\n"},
        {"EXEC p WITH RESULT SETS ((a INT NOT NULL, b VARCHAR(10)), AS OBJECT dbo.t, AS TYPE dbo.tt, AS FOR XML)",
         "        ResultSetDefinition ResultSetType=ForXml\n"},
        {"EXEC p WITH RECOMPILE, RECOMPILE", "SQL46049 1:24 Option RECOMPILE is specified more than once."},
        // A repeated RESULT SETS is named by the option's first token, its
        // value: the words RESULT SETS lie outside the option.
        {"EXEC p WITH RESULT SETS NONE, RESULT SETS UNDEFINED",
         "SQL46049 1:43 Option UNDEFINED is specified more than once."},
        {"EXEC p WITH RESULT SETS ((a int)), RESULT SETS ((b int))",
         "SQL46049 1:50 Option b is specified more than once."},
        {"EXEC p WITH RESULT SETS (AS FOR JSON)", "SQL46005 1:33 Expected XML but encountered JSON instead."},
        {"EXEC p WITH RESULT SETS NOTHING", "SQL46005 1:25 Expected NONE but encountered NOTHING instead."},
    };
    ExpectFragments(cases);
}

// An inline result set starts at its first column: its opening parenthesis,
// like the list's own, stays outside; the closing ones are in.
TEST(Execute, InlineResultSetRange) {
    const std::string out = ParseScript("EXEC p WITH RESULT SETS ((a int), (b int))", true, true);
    EXPECT_NE(out.find("    ResultSetsExecuteOption @12..23 "), std::string::npos) << out;
    EXPECT_NE(out.find("        InlineResultSetDefinition @12..15\n"), std::string::npos) << out;
    EXPECT_NE(out.find("        InlineResultSetDefinition @19..22\n"), std::string::npos) << out;
}

TEST(Execute, ExecuteAsAndRevert) {
    const Case cases[] = {
        {"EXECUTE AS USER = 'u' WITH NO REVERT", "ExecuteAsStatement WithNoRevert=true\n"
                                                 "  ExecuteContext: ExecuteContext ExecuteAsOption=User\n"
                                                 "    Principal: StringLiteral Value=\"u\"\n"},
        {"EXEC AS LOGIN = @name WITH COOKIE INTO @c", "ExecuteAsStatement\n"
                                                      "  Cookie: VariableReference Name=\"@c\"\n"
                                                      "  ExecuteContext: ExecuteContext ExecuteAsOption=Login\n"},
        {"EXECUTE AS CALLER; REVERT", "ExecuteAsStatement\n  ExecuteContext: ExecuteContext\nRevertStatement\n"},
        {"REVERT WITH COOKIE = @c", "RevertStatement\n  Cookie: VariableReference Name=\"@c\"\n"},
        {"EXECUTE AS SELF", "SQL46005 1:12 Expected CALLER but encountered SELF instead."},
        {"EXECUTE AS CALLER WITH NO KEEP", "SQL46010 1:24 Incorrect syntax near 'NO'."},
        {"REVERT WITH COOKIES = @c", "SQL46005 1:13 Expected COOKIE but encountered COOKIES instead."},
    };
    ExpectFragments(cases);
}

}  // namespace
}  // namespace kelvra::tsql::test::execute
