// Grammar area: full-text catalogs, indexes, stoplists, search property lists.
// No include guard: included by rules/AllAreas.inc twice, once for each section.
#if defined(KELVRA_GRAMMAR_DECLARATIONS)
// Rule declarations (members of TSqlGrammar).

// ---- dispatch (FullText.cpp) ------------------------------------------------------------
// CREATE FULLTEXT { CATALOG | INDEX | STOPLIST } ...; widened over CREATE.
TSqlStatement* createFulltextStatement();
// ALTER FULLTEXT { CATALOG | INDEX | STOPLIST } ...; widened over ALTER.
TSqlStatement* alterFulltextStatement();
// CREATE / ALTER SEARCH PROPERTY LIST ...; widened over CREATE / ALTER.
TSqlStatement* createSearchStatement();
TSqlStatement* alterSearchStatement();

// ---- CREATE FULLTEXT CATALOG and its pieces (FullText.cpp) ------------------------------
CreateFullTextCatalogStatement* createFulltextCatalogStatement();
// ACCENT_SENSITIVITY = { ON | OFF }; the option covers the ON/OFF word.
OnOffFullTextCatalogOption* accentSensitivity();

// ---- CREATE FULLTEXT INDEX (FullText.cpp) ---------------------------------------------
CreateFullTextIndexStatement* createFulltextIndexStatement();
// name [ TYPE COLUMN name ] [ LANGUAGE term ] [ STATISTICAL_SEMANTICS ]
FullTextIndexColumn* fulltextIndexColumn();
// LANGUAGE { integer | binary | string | name }; the word does not widen the term.
IdentifierOrValueExpression* languageTerm();
// ON { catalog | ( catalog [ , FILEGROUP fg ] ) | ( FILEGROUP fg [ , catalog ] ) }
FullTextCatalogAndFileGroup* fullTextCatalogAndFileGroup();
// [ WITH [ ( ] option { , option } [ ) ] ] into the statement's options.
void createFulltextOptions(CreateFullTextIndexStatement* statement);
void createFulltextOptionsList(CreateFullTextIndexStatement* statement);
FullTextIndexOption* fullTextIndexOption();
ChangeTrackingFullTextIndexOption* changeTrackingFulltextIndexOption();
StopListFullTextIndexOption* stoplistFulltextIndexOption();
// SEARCH PROPERTY LIST [ = ] { OFF | name }; the option covers its value only.
SearchPropertyListFullTextIndexOption* searchPropertyListFullTextIndexOption();

// ---- stoplists (FullText.cpp) -----------------------------------------------------------
CreateFullTextStopListStatement* createFulltextStoplistStatement();
AlterFullTextStopListStatement* alterFulltextStoplistStatement();
FullTextStopListAction* fulltextStoplistAction();
FullTextStopListAction* addFulltextStoplistAction();
FullTextStopListAction* dropFulltextStoplistAction();

// ---- search property lists (FullText.cpp) ------------------------------------------------
CreateSearchPropertyListStatement* createSearchPropertyListStatement();
AlterSearchPropertyListStatement* alterSearchPropertyListStatement();
SearchPropertyListAction* searchPropertyListAction();
AddSearchPropertyListAction* addSearchPropertyListAction();
DropSearchPropertyListAction* dropSearchPropertyListAction();

// ---- ALTER FULLTEXT CATALOG and INDEX (FullTextAlter.cpp) -------------------------------
AlterFullTextCatalogStatement* alterFulltextCatalogStatement();
AlterFullTextIndexStatement* alterFulltextIndexStatement();
AlterFullTextIndexAction* alterFulltextIndexAction();
SimpleAlterFullTextIndexAction* enableDisableAlterFulltextIndexAction();
SimpleAlterFullTextIndexAction* startPopulationAlterFulltextIndexAction();
SimpleAlterFullTextIndexAction* otherPopulationAlterFulltextIndexAction();
AddAlterFullTextIndexAction* addAlterFulltextIndexAction();
DropAlterFullTextIndexAction* dropAlterFulltextIndexAction();
AlterColumnAlterFullTextIndexAction* alterColumnAlterFullTextIndexAction();
AlterFullTextIndexAction* setAlterFullTextIndexAction();
SetStopListAlterFullTextIndexAction* setStoplistAlterFulltextIndexAction();
SetSearchPropertyListAlterFullTextIndexAction* setSearchPropertyListAlterFullTextIndexAction();
SimpleAlterFullTextIndexAction* setChangeTrackingAlterFulltextIndexAction();
// [ WITH NO POPULATION ]: true when written; `node` is widened to POPULATION.
bool populationOption(TSqlFragment* node);
// name { ADD | DROP } STATISTICAL_SEMANTICS
FullTextIndexColumn* alterFullTextIndexColumn();

#elif defined(KELVRA_STATEMENT_START)
// KELVRA_STATEMENT_START(FirstType, firstWord, SecondType, secondWord, Feature, rule)
KELVRA_OBJECT_STATEMENT_START(Create, "FULLTEXT", FullTextStatements, createFulltextStatement, IndexStopListOrWord)
KELVRA_OBJECT_STATEMENT_START(Alter, "FULLTEXT", FullTextStatements, alterFulltextStatement, IndexStopListOrWord)
KELVRA_OBJECT_STATEMENT_START(Create, "SEARCH", SearchPropertyLists, createSearchStatement, Word)
KELVRA_OBJECT_STATEMENT_START(Alter, "SEARCH", SearchPropertyLists, alterSearchStatement, Word)
#endif
