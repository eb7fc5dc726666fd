// Grammar area: DROP statements of every object kind.
// No include guard: included by rules/AllAreas.inc twice, once for each section.
#if defined(KELVRA_GRAMMAR_DECLARATIONS)
// Rule declarations (members of TSqlGrammar).

// ---- dispatch (Drop.cpp) --------------------------------------------------------------
// DROP, then the statement chosen by the next tokens and words; the statement
// is widened over DROP.
TSqlStatement* dropStatements();
// The sub-dispatchers: each consumes its first word and chooses again.
TSqlStatement* dropDatabaseStatements();
TSqlStatement* dropPartitionStatements();
TSqlStatement* dropFulltextStatements();
TSqlStatement* dropWorkloadStatements();
TSqlStatement* dropEventStatement();
TSqlStatement* dropColumnStatements();
TSqlStatement* dropExternalStatement();
TSqlStatement* dropServerStatements();

// ---- lists of schema object names (Drop.cpp) -------------------------------------------
// name { , name } appended to the statement's objects; `refuseDatabase`
// rejects a name with a database part (SQL46021).
void dropObjectList(DropObjectsStatement* statement, bool refuseDatabase);
SchemaObjectName* dropObject(bool refuseDatabase);
TSqlStatement* dropTriggerStatement();
TSqlStatement* dropAssemblyStatement();

// ---- the statements with a shape of their own (Drop.cpp) ------------------------------
TSqlStatement* dropDatabaseStatement();
TSqlStatement* dropSchemaStatement();
TSqlStatement* dropTypeStatement();
TSqlStatement* dropXmlSchemaCollectionStatement();
TSqlStatement* dropQueueStatement();
TSqlStatement* dropFulltextIndexStatement();
TSqlStatement* dropFulltextStoplistStatement();
TSqlStatement* dropMasterKeyStatement();
TSqlStatement* dropDatabaseEncryptionKeyStatement();
TSqlStatement* dropSymmetricKeyStatement();
TSqlStatement* dropAsymmetricKeyStatement();
// [ REMOVE PROVIDER KEY ]: true when written; the statement is widened to KEY.
bool removeProviderKeyOpt(TSqlFragment* statement);
TSqlStatement* dropEventNotificationStatement();
TSqlStatement* dropEventSessionStatement();
// ON { SERVER | DATABASE } of DROP EVENT SESSION.
void eventSessionDropScope(DropEventSessionStatement* statement);
TSqlStatement* dropExternalLibraryStatement();
TSqlStatement* dropExternalLanguageStatement();
// SENSITIVITY CLASSIFICATION FROM table.column { , table.column }
TSqlStatement* dropSensitivityClassificationStatement();

// ---- DROP INDEX and DROP STATISTICS (DropIndex.cpp) ----------------------------------
TSqlStatement* dropIndexStatement();
TSqlStatement* dropStatisticsStatement();
// One index of DROP INDEX: table.index, or index ON table [ WITH ( options ) ].
DropIndexClauseBase* dropIndexClause();
BackwardsCompatibleDropIndexClause* indexDropObject();
DropIndexClause* indexDropObjectNewNameFormat();
void dropClusteredIndexOptions(DropIndexClause* clause);
void dropClusteredIndexOption(DropIndexClause* clause, std::uint64_t& seen);
MoveToDropIndexOption* dropIndexMoveToOption();
FileStreamOnDropIndexOption* dropIndexFileStreamOnOption();
// table.statistics of DROP STATISTICS (SQL46038 for one part).
ChildObjectName* statisticsDropObject();

#elif defined(KELVRA_STATEMENT_START)
// KELVRA_STATEMENT_START(FirstType, firstWord, SecondType, secondWord, Feature, rule)
KELVRA_STATEMENT_START(Drop, nullptr, None, nullptr, Always, dropStatements)

#endif
