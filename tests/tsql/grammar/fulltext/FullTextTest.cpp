// Full-text catalogs, indexes, stoplists and search property lists: the
// fields each form sets, and the numbered errors of misspelt or repeated words.
#include "GrammarAreaSupport.h"

namespace kelvra::tsql::test::fulltext {
namespace {

using areas::ExpectProbes;
using areas::Probe;

TEST(FullTextCatalog, CreateAndAlter) {
    const Probe probes[] = {
        {"CREATE FULLTEXT CATALOG c ON FILEGROUP fg IN PATH 'p' WITH ACCENT_SENSITIVITY = OFF AS DEFAULT AUTHORIZATION o",
         "CreateFullTextCatalogStatement IsDefault=true\n"
         "OnOffFullTextCatalogOption OptionState=Off\n"
         "FileGroup: Identifier Value=\"fg\"\n"
         "Path: StringLiteral Value=\"p\"\n"
         "Owner: Identifier Value=\"o\""},
        // the parts in another order
        {"CREATE FULLTEXT CATALOG c AS DEFAULT ON FILEGROUP fg", "SQL46010 1:38 Incorrect syntax near 'ON'."},
        // one option only
        {"CREATE FULLTEXT CATALOG c WITH ACCENT_SENSITIVITY = ON, ACCENT_SENSITIVITY = OFF",
         "SQL46010 1:55 Incorrect syntax near ','."},
        {"CREATE FULLTEXT CATALOG c WITH ACCENT_SENSITIVTY = ON",
         "SQL46005 1:32 Expected ACCENT_SENSITIVITY but encountered ACCENT_SENSITIVTY instead."},
        {"ALTER FULLTEXT CATALOG c REBUILD WITH ACCENT_SENSITIVITY = OFF",
         "AlterFullTextCatalogStatement AlterFullTextCatalogAction=Rebuild\nOptionState=Off"},
        {"ALTER FULLTEXT CATALOG c Reorganize", "AlterFullTextCatalogAction=Reorganize"},
        {"ALTER FULLTEXT CATALOG c AS DEFAULT", "AlterFullTextCatalogAction=AsDefault"},
        {"ALTER FULLTEXT CATALOG c REORGANIZE WITH ACCENT_SENSITIVITY = OFF",
         "SQL46005 1:26 Expected REBUILD but encountered REORGANIZE instead."},
        // the statement covers CREATE up to the owner
        {"CREATE FULLTEXT CATALOG c AUTHORIZATION o", "CreateFullTextCatalogStatement @0..10", true},
    };
    ExpectProbes(probes);
}

TEST(FullTextIndex, Columns) {
    const Probe probes[] = {
        {"CREATE FULLTEXT INDEX ON t KEY INDEX pk", "CreateFullTextIndexStatement\nKeyIndexName: Identifier Value=\"pk\""},
        {"CREATE FULLTEXT INDEX ON t (c TYPE COLUMN tc LANGUAGE 1033 STATISTICAL_SEMANTICS) KEY INDEX pk",
         "FullTextIndexColumn IsStatisticalSemantics=true\n"
         "TypeColumn: Identifier Value=\"tc\"\n"
         "ValueExpression: IntegerLiteral Value=\"1033\""},
        {"CREATE FULLTEXT INDEX ON t (c LANGUAGE 'English', d LANGUAGE 0x409, e LANGUAGE English) KEY INDEX pk",
         "ValueExpression: StringLiteral Value=\"English\"\n"
         "ValueExpression: BinaryLiteral Value=\"0x409\"\n"
         "Identifier: Identifier Value=\"English\""},
        {"CREATE FULLTEXT INDEX ON t (c LANGUAGE) KEY INDEX pk", "SQL46010 1:31 Incorrect syntax near 'LANGUAGE'."},
        {"CREATE FULLTEXT INDEX ON t (c) pk", "SQL46010 1:32 Incorrect syntax near 'pk'."},
    };
    ExpectProbes(probes);
}

TEST(FullTextIndex, CatalogAndFileGroup) {
    const Probe probes[] = {
        {"CREATE FULLTEXT INDEX ON t KEY INDEX pk ON cat", "CatalogName: Identifier Value=\"cat\""},
        {"CREATE FULLTEXT INDEX ON t KEY INDEX pk ON (cat)", "FullTextCatalogAndFileGroup\n  CatalogName"},
        {"CREATE FULLTEXT INDEX ON t KEY INDEX pk ON (cat, FILEGROUP fg)",
         "CatalogName: Identifier Value=\"cat\"\nFileGroupName: Identifier Value=\"fg\""},
        {"CREATE FULLTEXT INDEX ON t KEY INDEX pk ON (FILEGROUP fg, cat)",
         "FullTextCatalogAndFileGroup FileGroupIsFirst=true\nCatalogName: Identifier Value=\"cat\""},
        {"CREATE FULLTEXT INDEX ON t KEY INDEX pk ON (FILEGRUOP fg)",
         "SQL46005 1:45 Expected FILEGROUP but encountered FILEGRUOP instead."},
        // The word before a file group name is checked once the name is read.
        {"CREATE FULLTEXT INDEX ON t KEY INDEX pk ON (cat, fg)", "SQL46010 1:52 Incorrect syntax near ')'."},
        {"CREATE FULLTEXT INDEX ON t KEY INDEX pk ON (cat, fg x)",
         "SQL46005 1:50 Expected FILEGROUP but encountered fg instead."},
    };
    ExpectProbes(probes);
}

TEST(FullTextIndex, Options) {
    const Probe probes[] = {
        {"CREATE FULLTEXT INDEX ON t KEY INDEX pk WITH CHANGE_TRACKING = MANUAL, STOPLIST = SYSTEM, SEARCH PROPERTY "
         "LIST = spl",
         "ChangeTrackingOption=Manual\nStopListName: Identifier Value=\"SYSTEM\"\nPropertyListName: Identifier "
         "Value=\"spl\""},
        // with parentheses the statement ends at the closing one
        {"CREATE FULLTEXT INDEX ON t KEY INDEX pk WITH (CHANGE_TRACKING AUTO)",
         "CreateFullTextIndexStatement @0..22\nChangeTrackingFullTextIndexOption @19..21 ChangeTrackingOption=Auto",
         true},
        {"CREATE FULLTEXT INDEX ON t KEY INDEX pk WITH CHANGE_TRACKING OFF, NO POPULATION",
         "ChangeTrackingOption=OffNoPopulation"},
        {"CREATE FULLTEXT INDEX ON t KEY INDEX pk WITH CHANGE_TRACKING OFF, STOPLIST OFF",
         "ChangeTrackingOption=Off\nStopListFullTextIndexOption FullTextIndexOptionKind=StopList IsOff=true"},
        {"CREATE FULLTEXT INDEX ON t KEY INDEX pk WITH CHANGE_TRACKING OFF, SEARCH PROPERTY LIST OFF",
         "SQL46005 1:67 Expected NO but encountered SEARCH instead."},
        {"CREATE FULLTEXT INDEX ON t KEY INDEX pk WITH CHANGE_TRACKING = SOMETIMES",
         "SQL46005 1:64 Expected AUTO but encountered SOMETIMES instead."},
        {"CREATE FULLTEXT INDEX ON t KEY INDEX pk WITH STOPLIST OFF, STOPLIST s",
         "SQL46049 1:60 Option STOPLIST is specified more than once."},
        // the search property list option covers only its value
        {"CREATE FULLTEXT INDEX ON t KEY INDEX pk WITH SEARCH PROPERTY LIST = a, SEARCH PROPERTY LIST = b",
         "SQL46049 1:95 Option b is specified more than once."},
    };
    ExpectProbes(probes);
}

TEST(FullTextIndex, Alter) {
    const Probe probes[] = {
        {"ALTER FULLTEXT INDEX ON t START INCREMENTAL POPULATION", "StartIncrementalPopulation"},
        {"ALTER FULLTEXT INDEX ON t START FULL POPULATION", "StartFullPopulation"},
        {"ALTER FULLTEXT INDEX ON t START PARTIAL POPULATION",
         "SQL46005 1:33 Expected INCREMENTAL but encountered PARTIAL instead."},
        {"ALTER FULLTEXT INDEX ON t STOP POPULATION", "StopPopulation"},
        {"ALTER FULLTEXT INDEX ON t HALT POPULATION", "SQL46005 1:27 Expected RESUME but encountered HALT instead."},
        {"ALTER FULLTEXT INDEX ON t SET CHANGE_TRACKING = manual", "SetChangeTrackingManual"},
        {"ALTER FULLTEXT INDEX ON t SET CHANGE_TRACKING OFF", "SetChangeTrackingOff"},
        {"ALTER FULLTEXT INDEX ON t ENABLE", "SimpleAlterFullTextIndexActionKind=Enable"},
        {"ALTER FULLTEXT INDEX ON t DISABLE\nSELECT 1", "SimpleAlterFullTextIndexActionKind=Disable"},
        {"ALTER FULLTEXT INDEX ON t ALTER COLUMN c DROP STATISTICAL_SEMANTICS WITH NO POPULATION",
         "AlterColumnAlterFullTextIndexAction WithNoPopulation=true\n    Column: FullTextIndexColumn\n"},
        {"ALTER FULLTEXT INDEX ON t ADD (c LANGUAGE 1033, d) WITH NO POPULATION",
         "AddAlterFullTextIndexAction WithNoPopulation=true\n  Columns[2]"},
        {"ALTER FULLTEXT INDEX ON t DROP (c, d)", "DropAlterFullTextIndexAction\n    Columns[2]"},
        {"ALTER FULLTEXT INDEX ON t SET STOPLIST = s WITH NO POPULATION",
         "SetStopListAlterFullTextIndexAction WithNoPopulation=true\nStopListName: Identifier Value=\"s\""},
        {"ALTER FULLTEXT INDEX ON t SET SEARCH PROPERTY LIST OFF", "SearchPropertyListFullTextIndexOption"},
        {"ALTER FULLTEXT INDEX ON t ADD (c) WITH NO POPULATOIN",
         "SQL46005 1:43 Expected POPULATION but encountered POPULATOIN instead."},
    };
    ExpectProbes(probes);
}

TEST(FullTextStopList, CreateAndAlter) {
    const Probe probes[] = {
        {"CREATE FULLTEXT STOPLIST s FROM SYSTEM STOPLIST;", "CreateFullTextStopListStatement IsSystemStopList=true"},
        {"CREATE FULLTEXT STOPLIST s FROM db.src;",
         "DatabaseName: Identifier Value=\"db\"\nSourceStopListName: Identifier Value=\"src\""},
        {"CREATE FULLTEXT STOPLIST s FROM src AUTHORIZATION o;", "SourceStopListName: Identifier Value=\"src\"\nOwner"},
        {"CREATE FULLTEXT STOPLIST s FROM SYSTEM STOPLIST\nSELECT 1",
         "SQL46097 1:26 A FullText Stoplist statement must be terminated by a semi-colon (;)"},
        {"ALTER FULLTEXT STOPLIST s ADD 'w' LANGUAGE 'English';",
         "FullTextStopListAction IsAdd=true\nStopWord: StringLiteral Value=\"w\""},
        // DROP ALL has no token range of its own
        {"ALTER FULLTEXT STOPLIST s DROP ALL;", "Action: FullTextStopListAction IsAll=true", true},
        {"ALTER FULLTEXT STOPLIST s DROP ALL LANGUAGE 1033;", "IsAll=true\nLanguageTerm"},
        {"ALTER FULLTEXT STOPLIST s DROP 'w';", "SQL46010 1:35 Incorrect syntax near ';'."},
    };
    ExpectProbes(probes);
}

TEST(SearchPropertyList, Alter) {
    const Probe probes[] = {
        {"ALTER SEARCH PROPERTY LIST l ADD 'p' WITH (PROPERTY_SET_GUID = 'g', PROPERTY_INT_ID = 1);",
         "AddSearchPropertyListAction\nPropertySetGuid: StringLiteral Value=\"g\"\nPropertyIntId: IntegerLiteral"},
        {"ALTER SEARCH PROPERTY LIST l ADD 'p' WITH (PROPERTY_SET_GUID = 'g', PROPERTY_INT_ID = 1, "
         "PROPERTY_DESCRIPTION = 'd');",
         "PropertyDescription: StringLiteral Value=\"d\""},
        {"ALTER SEARCH PROPERTY LIST l DROP 'p';", "DropSearchPropertyListAction\nPropertyName: StringLiteral"},
        {"ALTER SEARCH PROPERTY LIST l ADD 'p' WITH (PROPERTY_INT_ID = 1, PROPERTY_SET_GUID = 'g');",
         "SQL46010 1:62 Incorrect syntax near '1'."},
        {"ALTER SEARCH PROPERTY LIST l ADD 'p' WITH (PROPERTY_SET_GIUD = 'g', PROPERTY_INT_ID = 1);",
         "SQL46005 1:44 Expected PROPERTY_SET_GUID but encountered PROPERTY_SET_GIUD instead."},
        {"ALTER SEARCH PROPERTY LIST l DROP 'p'",
         "SQL46097 1:28 A Search Property List statement must be terminated by a semi-colon (;)"},
    };
    ExpectProbes(probes);
}

TEST(SearchPropertyList, Create) {
    const Probe probes[] = {
        {"CREATE SEARCH PROPERTY LIST l;", "CreateSearchPropertyListStatement @0..9\n  Name: Identifier @8..8 Value=\"l\"",
         true},
        {"CREATE SEARCH PROPERTY LIST l FROM db.src AUTHORIZATION o;",
         "SourceSearchPropertyList: MultiPartIdentifier\nIdentifier Value=\"db\"\nOwner: Identifier Value=\"o\""},
        {"CREATE SEARCH PROPERTY LIST l FROM a.b.c;", "SQL46010 1:40 Incorrect syntax near 'c'."},
        {"CREATE SEARCH PROPERTY LIST l", "SQL46097 1:29 A Search Property List statement must be terminated by a semi-colon (;)"},
        {"CREATE SEARCH PROPERTIES LIST l;", "SQL46005 1:15 Expected PROPERTY but encountered PROPERTIES instead."},
        {"CREATE SEARCH PROPERTY LIST l WITH x;",
         "SQL46097 1:29 A Search Property List statement must be terminated by a semi-colon (;)"},
        {"DROP SEARCH PROPERTY LIST l;", "DropSearchPropertyListStatement"},
        // DROP ends with a semicolon like the other search property list statements.
        {"DROP SEARCH PROPERTY LIST l", "SQL46097 1:27 A Search Property List statement must be terminated by a semi-colon (;)"},
        {"DROP SEARCH PROPERTY LIST l; FROM",
         "SQL46097 1:27 A Search Property List statement must be terminated by a semi-colon (;)\n"
         "SQL46010 1:28 Incorrect syntax near ';'."},
        {"DROP SEARCH PROPERTY LIST l\nSELECT 1",
         "SQL46097 1:27 A Search Property List statement must be terminated by a semi-colon (;)"},
    };
    ExpectProbes(probes);
}

}  // namespace
}  // namespace kelvra::tsql::test::fulltext
