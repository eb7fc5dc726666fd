// Grammar area: CREATE / ALTER INDEX of every kind, index options, filtered-index
// predicates, XML schema collections.
// No include guard: included by rules/AllAreas.inc twice, once for each section.
#if defined(KELVRA_GRAMMAR_DECLARATIONS)
// Rule declarations (members of TSqlGrammar).

// ---- index option lists (IndexOptions.cpp) ------------------------------------------
// ( option , ... ) of index-affecting statements, appended to `list`, widening `node`.
// Each option is checked against the statement kind.
void indexOptionList(IndexAffectingStatement kind, NodeList<IndexOption>& list, TSqlFragment* node);
// One option of a WITH ( ... ) list.
IndexOption* indexOption();
// FILLFACTOR = n (1 to 100).
IndexExpressionOption* fillFactorOption();
IndexExpressionOption* bucketCountOption();
// word = ON | OFF of the index option table.
IndexStateOption* indexStateOption();
IgnoreDupKeyIndexOption* ignoreDupKeyIndexOption();
// SUPPRESS_MESSAGES = ON | OFF (no value while guessing).
std::optional<bool> suppressMessagesOption();
OrderIndexOption* orderIndexOption();
CompressionDelayIndexOption* compressionDelayOption();
MaxDurationOption* maxDurationOption();
VectorMetricIndexOption* vectorMetricOption();
VectorTypeIndexOption* vectorTypeOption();
// MAXDOP = n (0 to 32767).
IndexExpressionOption* maxDopOption();
// ONLINE = { OFF | ON [ ( WAIT_AT_LOW_PRIORITY ( ... ) ) ] }
OnlineIndexOption* onlineIndexOption();
// DATA_COMPRESSION = level [ ON PARTITIONS ( ranges ) ]
DataCompressionOption* dataCompressionOption();
// XML_COMPRESSION = { ON | OFF } [ ON PARTITIONS ( ranges ) ]
XmlCompressionOption* xmlCompressionOption();
// WAIT_AT_LOW_PRIORITY ( MAX_DURATION = n [ MINUTES ] , ABORT_AFTER_WAIT = ... )
WaitAtLowPriorityOption* waitAtLowPriorityOption();
// n [ TO n ] of ON PARTITIONS ( ... ).
CompressionPartitionRange* compressionPartitionRange();
// The WAIT_AT_LOW_PRIORITY ( ... ) body: its two items appended to `list`,
// `node` widened over the word and the closing parenthesis.
void lowPriorityLockWaitOption(NodeList<LowPriorityLockWaitOption>& list, TSqlFragment* node);
// ( option ) of ALTER TABLE ... ALTER INDEX ... REBUILD: exactly one option,
// which must be BUCKET_COUNT.
void alterTableAlterIndexOptionList(IndexAffectingStatement kind, NodeList<IndexOption>& list, TSqlFragment* node);
// TRUNCATE_TARGET = { ON | OFF } of ALTER TABLE ... SWITCH.
void truncateTargetOption(TruncateTargetTableSwitchOption* option);

// ---- key columns and small column rules (Indexes.cpp) --------------------------------
// column [ ASC | DESC ].
ColumnWithSortOrder* columnWithSortOrder();
// A key column of CREATE INDEX: a column with its order, or a graph pseudo-column.
ColumnWithSortOrder* indexKeyColumn();
void indexKeyColumnList(CreateIndexStatement* statement);
// A one-part column name.
ColumnReferenceExpression* identifierColumnReferenceExpression();
// $NODE_ID, $EDGE_ID, $FROM_ID or $TO_ID into the column.
void graphPseudoColumn(ColumnReferenceExpression* column);
// ASC or DESC, the node widened over the word.
SortOrder orderByOption(TSqlFragment* node);
void columnstoreIndexKeyColumnList(CreateColumnStoreIndexStatement* statement);
ColumnReferenceExpression* columnstoreIndexKeyColumn();
// [ FILESTREAM_ON name ]
void fileStreamOnOpt(TSqlFragment* target);
// WITH word, word = value, ... of CREATE INDEX without parentheses.
void indexLegacyOptionList(CreateIndexStatement* statement);
IndexOption* indexLegacyOption();

// ---- filtered-index predicates (Indexes.cpp) -----------------------------------------
// WHERE predicate of a filtered index; `filterNotAllowed` rejects it.
BooleanExpression* filterClause(bool filterNotAllowed);
BooleanExpression* filterExpression();
BooleanExpression* filterExpressionPrimary();
ColumnReferenceExpression* filterColumn();

// ---- CREATE INDEX and its kinds (Indexes.cpp, IndexesSpecial.cpp) ---------------------
// CREATE [ UNIQUE ] [ CLUSTERED | NONCLUSTERED ] { INDEX | COLUMNSTORE INDEX } ...
TSqlStatement* createIndexStatement();
CreateIndexStatement* createRelationalIndexStatement(const antlr::RefToken& unique, std::optional<bool> clustered);
CreateColumnStoreIndexStatement* createColumnStoreIndexStatement(const antlr::RefToken& unique,
                                                                 std::optional<bool> clustered);
// CREATE followed by COLUMNSTORE, JSON, VECTOR, SEMANTIC, SELECTIVE or SPATIAL.
TSqlStatement* createSpecialIndexStatement();
CreateJsonIndexStatement* createJsonIndexStatement();
CreateVectorIndexStatement* createVectorIndexStatement();
CreateSemanticIndexStatement* createSemanticIndexStatement();
CreateSelectiveXmlIndexStatement* createSelectiveXmlIndexStatement();
CreateSpatialIndexStatement* createSpatialIndexStatement();
// CREATE PRIMARY XML INDEX, CREATE XML { INDEX | SCHEMA COLLECTION }.
TSqlStatement* createPrimaryXmlIndexStatement();
TSqlStatement* createXmlStatements();
IndexStatement* createXmlIndexStatement(bool primary);
CreateXmlSchemaCollectionStatement* createXmlSchemaCollectionStatement();
SelectiveXmlIndexPromotedPath* promotedSelectiveXmlIndexPath();
SelectiveXmlIndexPromotedPath* promotedSelectiveXmlIndexPathInAlter();
// ALTER INDEX { name | ALL } ON object action.
TSqlStatement* alterIndexStatement();

// ---- semantic and spatial parts (IndexesSpecial.cpp) -----------------------------------
SemanticIndexColumn* semanticIndexColumnDefinition();
void semanticIndexWithOptions(CreateSemanticIndexStatement* statement);
void spatialIndexingScheme(CreateSpatialIndexStatement* statement);
void spatialIndexOptionsList(CreateSpatialIndexStatement* statement);
SpatialIndexOption* spatialIndexOption(SpatialIndexingSchemeType scheme, bool& generalOptionSeen);

// ---- shared tails of the index statements (Indexes.cpp) ----------------------------
// LT(1) may follow the statement or is ON, and LT(2) may follow a statement.
bool IndexClauseEndAhead();
// [ ON filegroup-or-partition-scheme ] ending an index statement: null when
// absent (no viable alternative unless the statement ends).
FileGroupOrPartitionScheme* indexLocationOpt();

#elif defined(KELVRA_STATEMENT_START)
// KELVRA_STATEMENT_START(FirstType, firstWord, SecondType, secondWord, Feature, rule)
KELVRA_STATEMENT_START(Create, nullptr, Index, nullptr, Always, createIndexStatement)
KELVRA_STATEMENT_START(Create, nullptr, Unique, nullptr, Always, createIndexStatement)
KELVRA_STATEMENT_START(Create, nullptr, Clustered, nullptr, Always, createIndexStatement)
KELVRA_STATEMENT_START(Create, nullptr, NonClustered, nullptr, Always, createIndexStatement)
KELVRA_OBJECT_STATEMENT_START(Create, "COLUMNSTORE", Always, createSpecialIndexStatement, Index)
KELVRA_OBJECT_STATEMENT_START(Create, "JSON", Always, createSpecialIndexStatement, Index)
KELVRA_OBJECT_STATEMENT_START(Create, "VECTOR", Always, createSpecialIndexStatement, Index)
KELVRA_OBJECT_STATEMENT_START(Create, "SEMANTIC", Always, createSpecialIndexStatement, Index)
KELVRA_OBJECT_STATEMENT_START(Create, "SELECTIVE", Always, createSpecialIndexStatement, Word)
KELVRA_OBJECT_STATEMENT_START(Create, "SPATIAL", Always, createSpecialIndexStatement, Index)
KELVRA_OBJECT_STATEMENT_START(Create, "XML", XmlDataType, createXmlStatements, IndexOrSchema)
KELVRA_STATEMENT_START(Create, nullptr, Primary, nullptr, XmlDataType, createPrimaryXmlIndexStatement)
KELVRA_STATEMENT_START(Alter, nullptr, Index, nullptr, RelationalIndexOptions, alterIndexStatement)
#endif
