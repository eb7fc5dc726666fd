// Grammar 170 against grammar 180: each form that 180 added, or reads more
// loosely, read under 180 and refused under 170.
#include "../modules/ModulesTestSupport.h"

namespace kelvra::tsql::test::versions {
namespace {

using modules::ParseWith;

struct Pair {
    std::string_view sql;
    std::string_view under180;  // a fragment of the dump under 180
    std::string_view under170;  // the start of the error text under 170
};

TEST(Version170, FormsThatOnly180Reads) {
    const Pair pairs[] = {
        // CREATE SEMANTIC INDEX: 170 has no rule for the word after CREATE.
        {"CREATE SEMANTIC INDEX s ON t (c SEARCH_TYPE = FULLTEXT)", "CreateSemanticIndexStatement\n",
         "SQL46010 1:8 Incorrect syntax near 'SEMANTIC'."},
        {"CREATE SEMANTIC INDEX s ON t (c SEARCH_TYPE = VECTOR) WITH (EXTERNAL_MODEL = m)",
         "SemanticIndexSearchType=Vector", "SQL46010 1:8 Incorrect syntax near 'SEMANTIC'."},
        // A database option whose table entry holds only 180's bit.
        {"ALTER DATABASE d SET AUTOMATIC_INDEX_COMPACTION = ON",
         "OnOffDatabaseOption DatabaseOptionKind=AutomaticIndexCompaction",
         "SQL46010 1:22 Incorrect syntax near 'AUTOMATIC_INDEX_COMPACTION'."},
        {"ALTER DATABASE CURRENT SET AUTOMATIC_INDEX_COMPACTION = OFF", "OptionState=Off",
         "SQL46010 1:28 Incorrect syntax near 'AUTOMATIC_INDEX_COMPACTION'."},
        // Words that 180 reads whatever their text and 170 checks.
        {"ALTER ASYMMETRIC KEY k FOO BY 'x'", "AlterCertificateStatementKind=AttestedBy",
         "SQL46005 1:24 Expected ATTESTED but encountered FOO instead."},
        {"ALTER CERTIFICATE c FOO BY 'x'", "AlterCertificateStatementKind=AttestedBy",
         "SQL46005 1:21 Expected ATTESTED but encountered FOO instead."},
        {"ALTER FULLTEXT KATALOG c REBUILD", "AlterFullTextCatalogStatement",
         "SQL46005 1:16 Expected CATALOG but encountered KATALOG instead."},
        {"ALTER CERTIFICATE c WITH PRIVATE KEY (DECRYPTION BY PWD = 'x')", "DecryptionPassword: StringLiteral",
         "SQL46005 1:53 Expected PASSWORD but encountered PWD instead."},
        {"CREATE ENDPOINT e AS HTTP (PATH = '/x', AUTHENTICATION = (BASIC), PORTS = (CLEAR), FOO = ENABLED) "
         "FOR SOAP (WSDL = DEFAULT)",
         "CompressionEndpointProtocolOption", "SQL46005 1:84 Expected COMPRESSION but encountered FOO instead."},
    };
    for (const Pair& p : pairs) {
        const std::string has = ParseWith<TSql180Parser>(p.sql);
        EXPECT_NE(has.find(p.under180), std::string::npos) << p.sql << "\n" << has;
        const std::string lacks = ParseWith<TSql170Parser>(p.sql);
        EXPECT_EQ(lacks.rfind(p.under170, 0), 0u) << p.sql << "\n" << lacks;
    }
}

// The forms 180 and 170 share stay the same under 170: the nearest
// neighbours of the gated ones, read to the same tree.
TEST(Version170, NeighboursOfTheGatedFormsAgree) {
    for (std::string_view sql : {
             "CREATE VECTOR INDEX v ON t (e) WITH (METRIC = 'cosine', TYPE = 'diskann')",
             "CREATE JSON INDEX j ON t (doc) FOR ('$.a')",
             "ALTER DATABASE d SET AUTO_CLOSE ON",
             "ALTER DATABASE d SET MEMORY_OPTIMIZED_ELEVATE_TO_SNAPSHOT = ON",
             "SELECT * FROM SEMANTICKEYPHRASETABLE(t, c) AS k",
             "ALTER ASYMMETRIC KEY k ATTESTED BY 'x'",
             "ALTER FULLTEXT CATALOG c REORGANIZE",
             "ALTER CERTIFICATE c WITH PRIVATE KEY (ENCRYPTION BY PASSWORD = 'x')",
             "CREATE ENDPOINT e AS HTTP (PATH = '/x', AUTHENTICATION = (BASIC), PORTS = (CLEAR), "
             "COMPRESSION = DISABLED) FOR SOAP (WSDL = DEFAULT)",
         }) {
        const std::string dump = ParseWith<TSql170Parser>(sql);
        EXPECT_NE(dump.rfind("SQL46", 0), 0u) << sql << "\n" << dump;
        EXPECT_EQ(dump, ParseWith<TSql180Parser>(sql)) << sql;
    }
}

}  // namespace
}  // namespace kelvra::tsql::test::versions
