// Column master keys and column encryption keys: the parameters each form
// keeps, their token ranges and the numbered errors.
#include "../fulltext/GrammarAreaSupport.h"

namespace kelvra::tsql::test::encryption {
namespace {

using areas::ExpectProbes;
using areas::Probe;

TEST(ColumnMasterKey, Parameters) {
    const Probe probes[] = {
        {"CREATE COLUMN MASTER KEY k WITH (KEY_STORE_PROVIDER_NAME = 'p', KEY_PATH = 'x')",
         "CreateColumnMasterKeyStatement\n"
         "ColumnMasterKeyStoreProviderNameParameter\n"
         "ColumnMasterKeyPathParameter ColumnMasterKeyParameterKind=KeyPath\n"
         "Path: StringLiteral Value=\"x\""},
        // the statement ends at the last value; a parameter covers its literal only
        {"CREATE COLUMN MASTER KEY k WITH (key_path = 'x', KEY_STORE_PROVIDER_NAME = 'p', "
         "ENCLAVE_COMPUTATIONS (SIGNATURE = 0x01))",
         "CreateColumnMasterKeyStatement @0..34\n"
         "ColumnMasterKeyPathParameter @17..17 ColumnMasterKeyParameterKind=KeyPath\n"
         "ColumnMasterKeyEnclaveComputationsParameter @34..34 ColumnMasterKeyParameterKind=EnclaveComputations",
         true},
        {"CREATE COLUMN MASTER KEY k WITH (KEY_PATH = 'x')", "SQL46010 1:48 Incorrect syntax near ')'."},
        {"CREATE COLUMN MASTER KEY k WITH (KEY_PATH = 'x', KEY_PATH = 'y')",
         "SQL46049 1:61 Option 'y' is specified more than once."},
        {"CREATE COLUMN MASTER KEY k WITH (KEY_PATH = 'x', KEY_SIZE = 'y')",
         "SQL46010 1:50 Incorrect syntax near 'KEY_SIZE'."},
        {"CREATE COLUMN MASTER KEY k WITH (KEY_PATH = 'x', ENCLAVE_COMPUTATIONS (SIGNED = 0x01))",
         "SQL46005 1:72 Expected SIGNATURE but encountered SIGNED instead."},
        {"DROP COLUMN MASTER KEY k", "DropColumnMasterKeyStatement"},
    };
    ExpectProbes(probes);
}

TEST(ColumnEncryptionKey, CreateValues) {
    const Probe probes[] = {
        // the parameters in any order
        {"CREATE COLUMN ENCRYPTION KEY k WITH VALUES (ENCRYPTED_VALUE = 0x01, COLUMN_MASTER_KEY = m, "
         "ALGORITHM = 'RSA_OAEP')",
         "CreateColumnEncryptionKeyStatement\n"
         "EncryptedValueParameter ColumnEncryptionKeyValueParameterKind=EncryptedValue\n"
         "ColumnMasterKeyNameParameter\n"
         "Name: Identifier Value=\"m\"\n"
         "ColumnEncryptionAlgorithmNameParameter ColumnEncryptionKeyValueParameterKind=EncryptionAlgorithmName"},
        // a parameter covers its word and its value; the parentheses widen nothing
        {"CREATE COLUMN ENCRYPTION KEY k WITH VALUES (COLUMN_MASTER_KEY = m, ALGORITHM = 'a', ENCRYPTED_VALUE = 0x01), "
         "(COLUMN_MASTER_KEY = n, ALGORITHM = 'a', ENCRYPTED_VALUE = 0x02)",
         "CreateColumnEncryptionKeyStatement @0..56\nColumnEncryptionKeyValues[2]\nColumnEncryptionKeyValue @15..33\n"
         "ColumnMasterKeyNameParameter @15..19\nColumnEncryptionKeyValue @38..56",
         true},
        {"CREATE COLUMN ENCRYPTION KEY k WITH VALUES (COLUMN_MASTER_KEY = m, ALGORITHM = 'a', ENCRYPTED_VALUE = 0x01), "
         "(COLUMN_MASTER_KEY = n, ALGORITHM = 'a', ENCRYPTED_VALUE = 0x02), "
         "(COLUMN_MASTER_KEY = o, ALGORITHM = 'a', ENCRYPTED_VALUE = 0x03)",
         "SQL46010 1:174 Incorrect syntax near ','."},
        {"CREATE COLUMN ENCRYPTION KEY k WITH VALUES (ALGORITHM = 'a', ALGORITHM = 'b', ENCRYPTED_VALUE = 0x01)",
         "SQL46049 1:62 Option ALGORITHM is specified more than once."},
        {"CREATE COLUMN ENCRYPTION KEY k WITH VALUES (COLUMN_MASTER_KEY = m, ALGORITHM = 'a')",
         "SQL46010 1:83 Incorrect syntax near ')'."},
        {"CREATE COLUMN ENCRYPTION KEY k WITH VALUES (COLUMN_MASTER_KEY = m, ALGORITHM = 'a', ENCRYPTED = 0x01)",
         "SQL46010 1:85 Incorrect syntax near 'ENCRYPTED'."},
        {"CREATE COLUMN ENCRYPTION KEY k WITH VALUES (COLUMN_MASTER_KEY = m, ALGORITHM = 'a', ENCRYPTED_VALUE = 'x')",
         "SQL46010 1:103 Incorrect syntax near ''x''."},
    };
    ExpectProbes(probes);
}

TEST(ColumnEncryptionKey, AlterAddAndDropValue) {
    const Probe probes[] = {
        {"ALTER COLUMN ENCRYPTION KEY k ADD VALUE (COLUMN_MASTER_KEY = m, ALGORITHM = 'a', ENCRYPTED_VALUE = 0x01)",
         "AlterColumnEncryptionKeyStatement\nColumnEncryptionKeyValues[1]\nParameters[3]"},
        {"ALTER COLUMN ENCRYPTION KEY k DROP VALUE (COLUMN_MASTER_KEY = m)",
         "AlterColumnEncryptionKeyStatement @0..19 ColumnEncryptionKeyAlterType=Drop\nColumnEncryptionKeyValue @15..19\n"
         "Parameters[1]\nColumnMasterKeyNameParameter @15..19",
         true},
        {"ALTER COLUMN ENCRYPTION KEY k DROP VALUS (COLUMN_MASTER_KEY = m)",
         "SQL46005 1:36 Expected VALUE but encountered VALUS instead."},
        {"ALTER COLUMN ENCRYPTION KEY k DROP VALUE (ALGORITHM = m)",
         "SQL46005 1:43 Expected COLUMN_MASTER_KEY but encountered ALGORITHM instead."},
        {"ALTER COLUMN ENCRYPTION KEY k SET VALUE (COLUMN_MASTER_KEY = m)", "SQL46010 1:31 Incorrect syntax near 'SET'."},
        {"DROP COLUMN ENCRYPTION KEY k", "DropColumnEncryptionKeyStatement"},
    };
    ExpectProbes(probes);
}

// Column keys came with version 130.
TEST(ColumnKeys, OlderVersionsRefuse) {
    TSql120Parser parser(true);
    TSqlParseResult result = parser.Parse(kelvra::test::U("CREATE COLUMN MASTER KEY k WITH (KEY_PATH = 'x', KEY_STORE_PROVIDER_NAME = 'p')"));
    EXPECT_TRUE(result.HasErrors());
}

}  // namespace
}  // namespace kelvra::tsql::test::encryption
