// OPEN / CLOSE of keys, ADD / DROP SIGNATURE, the text pointer statements,
// BEGIN DIALOG and BEGIN ATOMIC blocks, as whole scripts.
#include "../names/NamesTestSupport.h"

namespace kelvra::tsql::test::control {
namespace {

using names::Case;
using names::ParseScript;

template <std::size_t N>
void Expect(const Case (&cases)[N], bool ranges = false) {
    for (const Case& c : cases) EXPECT_EQ(ParseScript(c.sql, true, ranges), c.expected) << c.sql;
}

// Cases whose dump must contain a line (the field the case is about).
struct Part {
    const char* sql;
    const char* line;
};
template <std::size_t N>
void ExpectLines(const Part (&cases)[N]) {
    for (const Part& c : cases) {
        const std::string dump = ParseScript(c.sql);
        EXPECT_NE(dump.find(c.line), std::string::npos) << c.sql << "\n" << dump;
    }
}

TEST(KeyStatements, OpenAndClose) {
    const Case cases[] = {
        {"OPEN MASTER KEY DECRYPTION BY PASSWORD = 'p'", "OpenMasterKeyStatement\n  Password: StringLiteral Value=\"p\"\n"},
        {"CLOSE MASTER KEY", "CloseMasterKeyStatement\n"},
        {"CLOSE ALL SYMMETRIC KEYS", "CloseSymmetricKeyStatement IsAll=true\n"},
        {"CLOSE SYMMETRIC KEY k", "CloseSymmetricKeyStatement\n  KeyName: Identifier Value=\"k\"\n"},
        {"OPEN SYMMETRIC KEY k DECRYPTION BY CERTIFICATE c WITH PASSWORD = 'x'",
         "OpenSymmetricKeyStatement\n"
         "  Name: Identifier Value=\"k\"\n"
         "  DecryptionMechanism: CryptoMechanism\n"
         "    Identifier: Identifier Value=\"c\"\n"
         "    PasswordOrSignature: StringLiteral Value=\"x\"\n"},
        {"OPEN SYMMETRIC KEY k DECRYPTION BY PASSWORD = 'x'",
         "OpenSymmetricKeyStatement\n"
         "  Name: Identifier Value=\"k\"\n"
         "  DecryptionMechanism: CryptoMechanism CryptoMechanismType=Password\n"
         "    PasswordOrSignature: StringLiteral Value=\"x\"\n"},
        // A cursor is still a cursor.
        {"OPEN c CLOSE c", "OpenCursorStatement\n  Cursor: CursorId\n    Name: IdentifierOrValueExpression\n"
                           "      Identifier: Identifier Value=\"c\"\n"
                           "CloseCursorStatement\n  Cursor: CursorId\n    Name: IdentifierOrValueExpression\n"
                           "      Identifier: Identifier Value=\"c\"\n"},
        {"OPEN SYMMETRIC KEY k DECRYPTION BY SYMMETRIC KEY k2 WITH PASSWORD = 'x'",
         "SQL46010 1:53 Incorrect syntax near 'WITH'."},
        {"OPEN MASTER KEY DECRYPTON BY PASSWORD = 'p'", "SQL46005 1:17 Expected DECRYPTION but encountered DECRYPTON instead."},
        {"CLOSE ALL SYMMETRIC KEYZ", "SQL46005 1:21 Expected KEYS but encountered KEYZ instead."},
    };
    Expect(cases);
}

TEST(KeyStatements, Signatures) {
    const Part parts[] = {
        {"ADD COUNTER SIGNATURE TO dbo.p BY CERTIFICATE c", "AddSignatureStatement IsCounter=true\n"},
        {"ADD SIGNATURE TO dbo.p BY CERTIFICATE c", "AddSignatureStatement\n  Element: SchemaObjectName\n"},
        {"DROP SIGNATURE FROM OBJECT::dbo.p BY CERTIFICATE c WITH SIGNATURE = 0x01",
         "      PasswordOrSignature: BinaryLiteral Value=\"0x01\"\n"},
        {"DROP SIGNATURE FROM object::p BY CERTIFICATE c", "DropSignatureStatement SignableElementKind=Object\n"},
        {"DROP COUNTER SIGNATURE FROM ASSEMBLY::a BY CERTIFICATE c",
         "DropSignatureStatement SignableElementKind=Assembly IsCounter=true\n"},
        {"ADD SIGNATURE TO DATABASE::d BY CERTIFICATE c", "AddSignatureStatement SignableElementKind=Database\n"},
        {"ADD SIGNATURE TO p BY CERTIFICATE c WITH ANYWORD = N'z'",
         "      PasswordOrSignature: StringLiteral Value=\"z\" IsNational=true\n"},
        {"ADD SIGNATURE TO p BY ASYMMETRIC KEY k WITH PASSWORD = 'x', CERTIFICATE c",
         "  Cryptos[2]\n    CryptoMechanism CryptoMechanismType=AsymmetricKey\n      Identifier: Identifier Value=\"k\"\n"
         "      PasswordOrSignature: StringLiteral Value=\"x\"\n    CryptoMechanism\n"},
    };
    ExpectLines(parts);
    const Case errors[] = {
        {"DROP SIGNATURE FROM TYPE::t BY CERTIFICATE c", "SQL46005 1:21 Expected ASSEMBLY but encountered TYPE instead."},
        {"DROP SIGNATURE x FROM p BY CERTIFICATE c", "SQL46005 1:6 Expected COUNTER but encountered SIGNATURE instead."},
        // The password form takes no WITH clause: the statement ends before WITH.
        {"ADD SIGNATURE TO p BY PASSWORD = 'x' WITH SIGNATURE = 0x01", "SQL46010 1:43 Incorrect syntax near 'SIGNATURE'."},
    };
    Expect(errors);
}

TEST(TextPointerStatements, ReadUpdateWrite) {
    const Part parts[] = {
        {"WRITETEXT t.c @p 'x'", "  SourceParameter: StringLiteral Value=\"x\"\n"},
        {"WRITETEXT BULK t.c @p WITH LOG 0x01", "WriteTextStatement IsBulk=true WithLog=true\n"},
        {"UPDATETEXT t.c @p TIMESTAMP = 0x01 NULL NULL", "  Timestamp: BinaryLiteral Value=\"0x01\"\n"},
        {"UPDATETEXT t.c @p 0 NULL WITH LOG s.d @q", "  SourceColumn: ColumnReferenceExpression\n"},
        {"UPDATETEXT t.c 1 0 NULL 'abc'", "  SourceParameter: StringLiteral Value=\"abc\"\n"},
        {"READTEXT t.c @p 1 @n HOLDLOCK", "ReadTextStatement IsHoldLock=true\n"},
    };
    ExpectLines(parts);
    const Case errors[] = {
        {"WRITETEXT c @p 'x'", "SQL46016 1:11 The column name is not valid. No table name was specified."},
        {"READTEXT c @p 1 2", "SQL46016 1:10 The column name is not valid. No table name was specified."},
        {"UPDATETEXT t.c @p TIMESTMP = 0x01 NULL NULL", "SQL46005 1:19 Expected TIMESTAMP but encountered TIMESTMP instead."},
        {"WRITETEXT t.c @p WITH LOGS 'x'", "SQL46005 1:23 Expected LOG but encountered LOGS instead."},
    };
    Expect(errors);
}

TEST(Conversations, BeginDialog) {
    const Case cases[] = {
        {"BEGIN DIALOG @h FROM SERVICE [init] TO SERVICE 'target'",
         "BeginDialogStatement @0..16\n"
         "  Handle: VariableReference @4..4 Name=\"@h\"\n"
         "  InitiatorService: IdentifierOrValueExpression @10..10\n"
         "    Identifier: Identifier @10..10 Value=\"init\" QuoteType=SquareBracket\n"
         "  TargetService: StringLiteral @16..16 Value=\"target\"\n"},
    };
    Expect(cases, true);
    const Part parts[] = {
        {"BEGIN DIALOG CONVERSATION @h FROM SERVICE s TO SERVICE 'target', 'current database' ON CONTRACT c "
         "WITH LIFETIME = 600, ENCRYPTION = OFF",
         "  TargetServiceInstance: StringLiteral Value=\"current database\"\n"
         "  Contract: IdentifierOrValueExpression\n"
         "    Identifier: Identifier Value=\"c\"\n"
         "  Options[2]\n"
         "    ScalarExpressionDialogOption DialogOptionKind=Lifetime\n"
         "      Value: IntegerLiteral Value=\"600\"\n"
         "    OnOffDialogOption DialogOptionKind=Encryption OptionState=Off\n"},
        {"BEGIN DIALOG @h FROM SERVICE @s TO SERVICE @t SELECT 1", "SelectStatement\n"},
    };
    ExpectLines(parts);
    const Case errors[] = {
        {"BEGIN DIALOG h FROM SERVICE s TO SERVICE 't'", "SQL46005 1:14 Expected CONVERSATION but encountered h instead."},
        {"BEGIN DIALOG @h FROM SERVICE s TO SERVICE target", "SQL46010 1:43 Incorrect syntax near 'target'."},
        {"BEGIN DIALOG @h FROM SERVICE s TO SERVICE 't' WITH LIFETIME = ON",
         "SQL46005 1:52 Expected ENCRYPTION but encountered LIFETIME instead."},
        {"BEGIN DIALOG @h FROM SERVICE s TO SERVICE 't' WITH ENCRYPTION = 1",
         "SQL46005 1:52 Expected LIFETIME but encountered ENCRYPTION instead."},
        {"BEGIN DIALOG @h FROM SERVICE s TO SERVICE 't' WITH RELATED_CONVERSATION = @c, RELATED_CONVERSATION_GROUP = @g",
         "SQL46049 1:79 Option RELATED_CONVERSATION_GROUP is specified more than once."},
        {"BEGIN DIALOG @h FROM SERVICE s TO SERVICE 't' WITH LIFETIME = 60, LIFETIME = 70",
         "SQL46049 1:67 Option LIFETIME is specified more than once."},
    };
    Expect(errors);
}

TEST(ControlFlow, AtomicBlocks) {
    const Case cases[] = {
        {"BEGIN ATOMIC WITH (DATEFIRST = 7, DATEFORMAT = 'dmy', DELAYED_DURABILITY = ON, LANGUAGE = 'us_english', "
         "TRANSACTION ISOLATION LEVEL = repeatable read) SELECT 1 END",
         "BeginEndAtomicBlockStatement @0..52\n"
         "  StatementList: StatementList\n"
         "    Statements[1]\n"
         "      SelectStatement @48..50\n"
         "        QueryExpression: QuerySpecification @48..50\n"
         "          SelectElements[1]\n"
         "            SelectScalarExpression @50..50\n"
         "              Expression: IntegerLiteral @50..50 Value=\"1\"\n"
         "  Options[5]\n"
         "    LiteralAtomicBlockOption @11..11 AtomicBlockOptionKind=DateFirst\n"
         "      Value: IntegerLiteral @11..11 Value=\"7\"\n"
         "    LiteralAtomicBlockOption @18..18 AtomicBlockOptionKind=DateFormat\n"
         "      Value: StringLiteral @18..18 Value=\"dmy\"\n"
         "    OnOffAtomicBlockOption @25..25 AtomicBlockOptionKind=DelayedDurability OptionState=On\n"
         "    LiteralAtomicBlockOption @32..32 AtomicBlockOptionKind=Language\n"
         "      Value: StringLiteral @32..32 Value=\"us_english\"\n"
         "    IdentifierAtomicBlockOption @45..45\n"
         "      Value: Identifier Value=\"REPEATABLE READ\"\n"},
    };
    Expect(cases, true);
    const Part parts[] = {
        {"CREATE PROCEDURE p WITH NATIVE_COMPILATION, SCHEMABINDING AS BEGIN ATOMIC WITH "
         "(TRANSACTION ISOLATION LEVEL = snapshot, LANGUAGE = N'us_english') SELECT 1 END",
         "          IdentifierAtomicBlockOption\n            Value: Identifier Value=\"SNAPSHOT\"\n"},
    };
    ExpectLines(parts);
    const Case errors[] = {
        {"BEGIN ATOMIC WITH (LANGUAGE = N'a', LANGUAGE = N'b') SELECT 1 END",
         "SQL46049 1:48 Option N'b' is specified more than once."},
        {"BEGIN ATOMIC WITH () SELECT 1 END", "SQL46010 1:20 Incorrect syntax near ')'."},
        {"BEGIN ATOMIC WITH (DATEFIRST = N'7') SELECT 1 END", "SQL46010 1:32 Incorrect syntax near 'N'7''."},
        {"BEGIN ATOMIC WITH (LANGUAGE = us_english) SELECT 1 END", "SQL46010 1:31 Incorrect syntax near 'us_english'."},
        {"BEGIN ATOMIC WITH (TRANSACTION ISOLATION LEVEL = READ WRITE) SELECT 1 END",
         "SQL46005 1:55 Expected UNCOMMITTED but encountered WRITE instead."},
        {"BEGIN NOTATOMIC WITH (LANGUAGE = N'x') SELECT 1 END",
         "SQL46005 1:7 Expected ATOMIC but encountered NOTATOMIC instead."},
    };
    Expect(errors);
}

}  // namespace
}  // namespace kelvra::tsql::test::control
