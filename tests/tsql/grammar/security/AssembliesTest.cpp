// CREATE AGGREGATE, CREATE / ALTER ASSEMBLY and the external library and
// language bodies (reached through their rules: the EXTERNAL dispatch is
// another area's).
#include "SecurityTestSupport.h"

namespace kelvra::tsql::test::security {
namespace {

TEST(Assemblies, Aggregates) {
    const Holds cases[] = {
        {"CREATE AGGREGATE dbo.a (@v AS int NOT NULL, @w int) RETURNS int EXTERNAL NAME asm",
         "    ProcedureParameter\n"
         "      VariableName: Identifier Value=\"@v\"\n"},
        {"CREATE AGGREGATE a (@v int) RETURNS int EXTERNAL NAME asm.[Ns.Class]",
         "    ClassName: Identifier Value=\"Ns.Class\" QuoteType=SquareBracket\n"},
        {"CREATE AGGREGATE a (@v int x) RETURNS int EXTERNAL NAME asm", "SQL46010 1:28 Incorrect syntax near 'x'."},
        {"CREATE AGGREGATE d.s.a (@v int) RETURNS int EXTERNAL NAME asm",
         "SQL46021 1:18 AGGREGATE does not allow a database name to be specified."},
    };
    ExpectHolds(cases);
}

TEST(Assemblies, CreateAlterAssembly) {
    const Holds cases[] = {
        {"CREATE ASSEMBLY a FROM 0x4D5A, 'x.dll' WITH PERMISSION_SET = external_access",
         "    PermissionSetAssemblyOption PermissionSetOption=ExternalAccess\n"},
        {"CREATE ASSEMBLY a FROM 'x.dll' WITH PERMISSION_SET = FULL", "SQL46010 1:54 Incorrect syntax near 'FULL'."},
        {"CREATE ASSEMBLY a FROM 'x.dll' WITH OWNER = SAFE",
         "SQL46005 1:37 Expected PERMISSION_SET but encountered OWNER instead."},
        {"ALTER ASSEMBLY a;", "SQL46010 1:16 Incorrect syntax near 'a'."},
        {"ALTER ASSEMBLY [my]]asm]", "SQL46010 1:16 Incorrect syntax near '[my]]asm]'."},
        {"ALTER ASSEMBLY a FROM 0x4D5A WITH PERMISSION_SET = SAFE DROP FILE ALL ADD FILE FROM 'f.dll'",
         "AlterAssemblyStatement IsDropAll=true"},
        {"ALTER ASSEMBLY a DROP FILE ALL FROM 0x4D5A", "SQL46010 1:32 Incorrect syntax near 'FROM'."},
        {"ALTER ASSEMBLY a WITH VISIBILITY = ON, UNCHECKED DATA", "AssemblyOption AssemblyOptionKind=UncheckedData"},
        {"ALTER ASSEMBLY a WITH VISIBILITY = ON, VISIBILITY = OFF",
         "SQL46049 1:40 Option VISIBILITY is specified more than once."},
        {"ALTER ASSEMBLY a ADD FILE FROM 'f.pdb' AS 'g.pdb'", "      FileName: StringLiteral Value=\"g.pdb\"\n"},
    };
    ExpectHolds(cases);
}

// The external library and language rules start at LIBRARY / LANGUAGE.
TEST(Assemblies, ExternalLibrariesAndLanguages) {
    struct RuleCase {
        const char* sql;
        TSqlFragment* (*rule)(TSqlGrammar&);
        const char* expected;
    };
    const auto createLibrary = [](TSqlGrammar& g) -> TSqlFragment* { return g.createExternalLibraryStatement(); };
    const auto alterLanguage = [](TSqlGrammar& g) -> TSqlFragment* { return g.alterExternalLanguageStatement(); };
    const auto createLanguage = [](TSqlGrammar& g) -> TSqlFragment* { return g.createExternalLanguageStatement(); };
    const RuleCase cases[] = {
        {"LIBRARY l FROM (CONTENT = 0x1F2E) WITH (LANGUAGE = 'R')", createLibrary, "Content: BinaryLiteral"},
        {"LIBRARY l FROM (CONTENT = 'd:/lib.zip', PLATFORM = LINUX, PLATFORM = WINDOWS) WITH (LANGUAGE = 'R')",
         createLibrary, "Platform: Identifier Value=\"WINDOWS\""},
        {"LIBRARY l FROM (CONTENT = 'x', OS = LINUX) WITH (LANGUAGE = 'R')", createLibrary,
         "SQL46005 1:32 Expected PLATFORM but encountered OS instead."},
        {"LANGUAGE lang FROM (CONTENT = 'x')", createLanguage, "SQL46010 1:34 Incorrect syntax near ')'."},
        {"LANGUAGE lang FROM (CONTENT = 'x', FILE_NAME = 'f', PARAMETERS = 'a', PARAMETERS = 'b')", createLanguage,
         "Parameters: StringLiteral Value=\"b\""},
        {"LANGUAGE lang REMOVE PLATFORM LINUX", alterLanguage,
         "AlterExternalLanguageStatement\n"
         "  Name: Identifier Value=\"lang\"\n"
         "  Platform: Identifier Value=\"LINUX\"\n"
         "  Operation: Identifier Value=\"REMOVE\"\n"},
        {"LANGUAGE lang set (CONTENT = 'x', FILE_NAME = 'f')", alterLanguage, "Operation: Identifier Value=\"SET\""},
        {"LANGUAGE lang FROM (CONTENT = 'x', FILE_NAME = 'f')", createLanguage, "CreateExternalLanguageStatement\n"},
    };
    for (const RuleCase& c : cases) {
        names::RuleRun run(c.sql);
        const std::string out = run.Dump(c.rule);
        EXPECT_NE(out.find(c.expected), std::string::npos) << c.sql << "\n" << out;
    }
}

}  // namespace
}  // namespace kelvra::tsql::test::security
