// Grammar area: external data sources, file formats, tables, streams, languages, libraries, models.
// No include guard: included by rules/AllAreas.inc twice, once for each section.
#if defined(KELVRA_GRAMMAR_DECLARATIONS)
// Rule declarations (members of TSqlGrammar).

// ---- dispatch (External.cpp) ----------------------------------------------------------------
// CREATE EXTERNAL { TABLE | DATA SOURCE | FILE FORMAT | RESOURCE POOL | STREAM | MODEL } ...;
// widened over CREATE.
TSqlStatement* createExternalStatements();
// ALTER EXTERNAL { DATA SOURCE | RESOURCE POOL | MODEL } ...; widened over ALTER.
TSqlStatement* alterExternalStatements();

// ---- the statements (External.cpp) ------------------------------------------------------------
CreateExternalTableStatement* createExternalTableStatement();
CreateExternalDataSourceStatement* createExternalDataSourceStatement();
AlterExternalDataSourceStatement* alterExternalDataSourceStatement();
CreateExternalFileFormatStatement* createExternalFileFormatStatement();
CreateExternalResourcePoolStatement* createExternalResourcePoolStatement();
AlterExternalResourcePoolStatement* alterExternalResourcePoolStatement();
CreateExternalStreamStatement* createExternalStreamStatement();
CreateExternalModelStatement* createExternalModelStatement();
AlterExternalModelStatement* alterExternalModelStatement();

// ---- the items of their WITH lists (ExternalOptions.cpp) ----------------------------------------
// One item of a data source list; `typeAllowed` for CREATE.  `seen` keeps the generic option kinds.
// LOCATION = 'location' (Fabric DW's data sources take nothing else).
void externalDataSourceLocation(ExternalDataSourceStatement* statement);
void externalDataSourceItem(ExternalDataSourceStatement* statement, bool typeAllowed, std::uint64_t& seen);
ExternalDataSourceLiteralOrIdentifierOption* externalDataSourceLiteralOrIdentifierOption();
void externalStreamItem(ExternalStreamStatement* statement, std::uint64_t& seen);
ExternalStreamLiteralOrIdentifierOption* externalStreamLiteralOrIdentifierOption();
// One item of a model list: LOCATION, API_FORMAT, MODEL_TYPE, MODEL, CREDENTIAL,
// LOCAL_RUNTIME_PATH or PARAMETERS.
void externalModelItem(ExternalModelStatement* statement);
// The items after FORMAT_TYPE of CREATE EXTERNAL FILE FORMAT.
void externalFileFormatOptions(CreateExternalFileFormatStatement* statement);
ExternalFileFormatLiteralOption* externalFileFormatLiteralOption();
ExternalFileFormatContainerOption* externalFormatingContainerOption();
ExternalFileFormatOption* externalDataFormatOption();

// ---- external tables (ExternalTables.cpp) -----------------------------------------------------
// name type [ NULL | NOT NULL ]
ExternalTableColumnDefinition* columnDefinitionCreateExternalTable();
// WITH ( item { , item } ) of CREATE EXTERNAL TABLE.
void withExternalTableOptions(ExternalTableStatement* statement);
// WITH ( ... ) AS SELECT ...
void ctasCreateExternalTableStatement(CreateExternalTableStatement* statement);
ExternalTableOption* createExternalTableOption();
ExternalTableDistributionPolicy* externalTableDistributionPolicy();

#elif defined(KELVRA_STATEMENT_START)
// KELVRA_STATEMENT_START(FirstType, firstWord, SecondType, secondWord, Feature, rule)
KELVRA_STATEMENT_START(Create, nullptr, External, nullptr, ExternalTables, createExternalStatements)
KELVRA_STATEMENT_START(Alter, nullptr, External, nullptr, ExternalTables, alterExternalStatements)
#endif
