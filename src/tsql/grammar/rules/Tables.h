// Grammar area: CREATE / ALTER TABLE, column definitions, constraints, table options, table types.
// No include guard: included by rules/AllAreas.inc twice, once for each section.
#if defined(KELVRA_GRAMMAR_DECLARATIONS)
// Rule declarations (members of TSqlGrammar).

// The column, constraint, index and period elements between the parentheses of
// CREATE TABLE, DECLARE @t TABLE, CREATE TYPE AS TABLE and ALTER TABLE ADD; `owner`
// is the ALTER TABLE statement or null.
TableDefinition* tableDefinition(IndexAffectingStatement kind, TSqlFragment* owner);
// @name [ AS ] TABLE ( definition ).
DeclareTableVariableBody* declareTableBody(IndexAffectingStatement kind);
// ( definition ) of a table variable or a multi-statement function's return table.
DeclareTableVariableBody* declareTableBodyMain(IndexAffectingStatement kind);

// ---- look-ahead helpers of the table rules (TableDefinitions.cpp) ----------------------
// What may follow a column: the statement follow set, the column-constraint
// words, ")" and ",".
TokenSet TableColumnFollow();
// What may stand second after a skipped optional part: anything but the
// operators, TO, WHERE, DUMP, LOAD and the semantic-table keywords.
TokenSet TableSecondGuard();
// What may follow an inline index or its parts.
TokenSet TableIndexFollow();
bool TableFollowAhead(const TokenSet& follow);
// No viable alternative unless TableFollowAhead(follow).
void TableRequireFollow(const TokenSet& follow);
// An Identifier that must read `word` (SQL46005 outside guessing).
antlr::RefToken TableWord(std::string_view word);
// LT(i) is an Identifier reading `word`.
bool TableWordAhead(unsigned i, std::string_view word);
// `word` = at LT(1) LT(2).
bool TableOptionAhead(std::string_view word);
// The SYSTEM_TIME period and GENERATED ALWAYS checks of a finished definition.
void CheckTableDefinitionPeriod(const TableDefinition* definition, bool partial);

// ---- table elements (TableDefinitions.cpp) ------------------------------------------
// The elements of CREATE TABLE: one trailing comma is accepted.
TableDefinition* tableDefinitionCreateTable();
// One column, table constraint, inline index or period, added to `definition`.
void tableElement(IndexAffectingStatement kind, TableDefinition* definition, TSqlFragment* owner);
// PERIOD FOR SYSTEM_TIME ( start , end )
SystemTimePeriodDefinition* tablePeriodDefinition();
// INDEX name [ UNIQUE ] type [ ( columns ) ] [ INCLUDE ... ] [ WHERE ... ] [ WITH ... ] [ ON ... ]
// [ FILESTREAM_ON ... ], among the elements (`columnLevel` false) or inside a column.
IndexDefinition* inlineIndexDefinition(bool columnLevel);
// [ CLUSTERED | NONCLUSTERED ] [ HASH | COLUMNSTORE ]
IndexType* inlineIndexType();

// ---- columns (TableDefinitions.cpp) ---------------------------------------------------
ColumnDefinition* columnDefinition(IndexAffectingStatement kind);
// AS expression [ PERSISTED ]
void computedColumnBody(ColumnDefinition* column);
void computedColumnConstraintListOpt(IndexAffectingStatement kind, ColumnDefinition* column);
// [ type [ COLLATE ] [ GENERATED ... ] [ MASKED ... ] [ ENCRYPTED ... ] [ storage ] [ MASKED ... ] ] [ HIDDEN ]
void regularColumnBody(IndexAffectingStatement kind, ColumnDefinition* column);
void columnConstraintListOpt(IndexAffectingStatement kind, ColumnDefinition* column);
// GENERATED ALWAYS AS { ROW | SUSER_SID | ... } { START | END }
void generatedAlwaysClause(ColumnDefinition* column);
// Where HIDDEN has no place of its own it ends GENERATED ALWAYS, and any word
// there (before a token of `follow`) is checked as HIDDEN: the word, or null
// when none stands there.
antlr::RefToken hiddenWordAfterGeneratedAlways(const TokenSet& follow);
// The words after GENERATED ALWAYS AS, in this order: ROW, SUSER_SID,
// SUSER_SNAME, TRANSACTION_ID, SEQUENCE_NUMBER.
enum class GeneratedWord { Row, SuserSid, SuserSname, TransactionId, SequenceNumber, End };
// GENERATED ALWAYS AS word { START | END }: the word looked up among the words
// from `first` up to (not including) `end` (incorrect syntax at the word
// otherwise), `node` widened over START or END; no value while guessing.
std::optional<GeneratedAlwaysType> generatedAlwaysWords(GeneratedWord first, GeneratedWord end,
                                                        TSqlFragment* node);
// SPARSE, FILESTREAM, both, or COLUMN_SET FOR ALL_SPARSE_COLUMNS of a column of `type`.
ColumnStorageOptions* columnStorageClause(IndexAffectingStatement kind, DataTypeReference* type,
                                          const TokenSet* secondWordFollow = nullptr);
// IDENTITY [ ( seed , increment ) ] [ NOT FOR REPLICATION ]
IdentityOptions* identityConstraint(IndexAffectingStatement kind);
void rowguidcolConstraint(ColumnDefinition* column);
// [ NOT FOR REPLICATION ]: true when written, `node` widened over REPLICATION.
bool replicationClauseOpt(IndexAffectingStatement kind, TSqlFragment* node);
// MASKED WITH ( FUNCTION = 'text' ) into a column or an ALTER COLUMN statement.
void maskedClause(TSqlFragment* target);
// ENCRYPTED WITH ( three parameters )
ColumnEncryptionDefinition* columnEncryptionClause();
ColumnEncryptionDefinitionParameter* columnEncryptionDefinitionParameter();

// ---- constraints (TableDefinitionsConstraints.cpp) -------------------------------------------------
// [ CONSTRAINT name ] constraint of a column.
ConstraintDefinition* columnConstraint(IndexAffectingStatement kind);
// [ CONSTRAINT name ] constraint of a table.
ConstraintDefinition* tableConstraint(IndexAffectingStatement kind);
CheckConstraintDefinition* checkConstraint(IndexAffectingStatement kind);
DefaultConstraintDefinition* defaultColumnConstraint(IndexAffectingStatement kind);
DefaultConstraintDefinition* defaultTableConstraint(IndexAffectingStatement kind);
// PRIMARY KEY / UNIQUE; the column list is required at table level.
UniqueConstraintDefinition* uniqueConstraint(IndexAffectingStatement kind, bool tableLevel);
void uniqueConstraintHeader(UniqueConstraintDefinition* constraint);
void uniqueConstraintTailOpt(IndexAffectingStatement kind, UniqueConstraintDefinition* constraint);
// [ FOREIGN KEY [ ( columns ) ] ] REFERENCES ...
ForeignKeyConstraintDefinition* foreignKeyConstraint(IndexAffectingStatement kind, bool tableLevel);
DeleteUpdateAction deleteUpdateAction(TSqlFragment* node);
GraphConnectionConstraintDefinition* graphConnectionConstraint(IndexAffectingStatement kind);

// ---- CREATE TABLE (Tables.cpp) ------------------------------------------------------------
TSqlStatement* createTableStatement();
void ctasCreateTableStatement(CreateTableStatement* statement);
// AS CLONE OF source [ AT 'point in time' ] (Fabric DW).
void cloneOfTable(CreateTableStatement* statement);
// WITH ( option , ... ) of CREATE TABLE.
void withTableOptions(CreateTableStatement* statement);
// [ WITH ctes ] query of CREATE TABLE AS SELECT.
SelectStatement* ctasSelectStatement();
void graphAsNodeOrEdge(CreateTableStatement* statement);
FederationScheme* federatedOn(CreateTableStatement* statement);
void largeDataOnOpt(CreateTableStatement* statement);
TableOption* createTableOption();
TableOption* fileTableDirectoryTableOption();
MemoryOptimizedTableOption* memoryOptimizedTableOption();
TableOption* remoteDataArchiveTableOption();
// The settings of REMOTE_DATA_ARCHIVE = state ( ... ).
void remoteDataArchiveTableSettings(MigrationState& state, bool& stateSeen, bool& filterSeen,
                                    FunctionCall*& filter);
TableOption* systemVersioningTableOnOffOption();
void systemVersioningOrderedSubOptions(SystemVersioningTableOption* option);
TableOption* ledgerTableOption();
TableOption* dataRetentionOption();
// INFINITE or n unit, into `period`.
void retentionPeriod(RetentionPeriodDefinition* period, bool infiniteHasDuration);
TableOption* tableDistributionOption();
TableOption* tableIndexOption();
TableOption* tablePartitionOption();
// CLUSTER BY ( column , ... ) (Fabric DW)
ClusterByTableOption* clusterByTableOption();

// ---- ALTER TABLE (TablesAlter.cpp) -----------------------------------------------------
TSqlStatement* alterTableStatement();
AlterTableStatement* alterTableAlterColumnStatement();
// ADD ( CLUSTER BY ( column , ... ) ) (Fabric DW)
AlterTableStatement* alterTableAddClusterByStatement();
AlterTableStatement* alterTableAlterIndexStatement();
AlterTableStatement* alterTableTriggerModificationStatement();
AlterTableStatement* alterTableDropTableElementStatement();
AlterTableDropTableElement* alterTableDropTableElement();
DropClusteredConstraintOption* dropClusteredConstraintOption();
AlterTableStatement* alterTableSwitchStatement();
ConstraintEnforcement constraintEnforcement();
AlterTableStatement* alterTableAddTableElementStatement(ConstraintEnforcement enforcement);
AlterTableStatement* alterTableConstraintModificationStatement(ConstraintEnforcement enforcement);
AlterTableStatement* alterTableRebuildStatement();
AlterTableStatement* alterTableAlterPartitionStatement();
AlterTableStatement* alterTableChangeTrackingModificationStatement();
AlterTableStatement* alterTableFileTableNamespaceStatement();
AlterTableStatement* alterTableSetStatement();
// An option of ALTER TABLE ... SET ( ... ).
TableOption* tableOption();
void generatedAlwaysClauseInAlter(AlterTableAlterColumnStatement* statement);

// ---- TRUNCATE and RENAME (TablesAlter.cpp) ------------------------------------------------
TSqlStatement* truncateTableStatement();
TSqlStatement* renameEntityStatement();
// n [ TO m ] of a partition list.

#elif defined(KELVRA_STATEMENT_START)
// KELVRA_STATEMENT_START(FirstType, firstWord, SecondType, secondWord, Feature, rule)
KELVRA_STATEMENT_START(Create, nullptr, Table, nullptr, Always, createTableStatement)
KELVRA_STATEMENT_START(Alter, nullptr, Table, nullptr, Always, alterTableStatement)
KELVRA_STATEMENT_START(Truncate, nullptr, None, nullptr, Always, truncateTableStatement)
KELVRA_STATEMENT_START(Identifier, "RENAME", None, nullptr, RenameObject, renameEntityStatement)
#endif
