// Grammar area: SELECT, query expressions, common table expressions, FROM, joins, table references, hints.
// No include guard: included by rules/AllAreas.inc twice, once for each section.
#if defined(KELVRA_GRAMMAR_DECLARATIONS)
// Rule declarations (members of TSqlGrammar).

// OPTION ( hint , ... ) of a statement, appended to `hints`, widening `parent`.
void optimizerHints(TSqlFragment* parent, NodeList<OptimizerHint>& hints);
// WITH ( hint , ... ) on a table; `indexHintsAllowed` admits INDEX ( ... ).
void tableHints(TSqlFragment* node, NodeList<TableHint>& hints, bool indexHintsAllowed);
// [ WITH ctes ] query, as the body of views and inline functions.
SelectStatement* subqueryExpressionWithOptionalCTE();

// Where a nested INSERT, UPDATE, DELETE or MERGE table source would stand;
// handed down unchanged from the statement to the FROM clauses.
enum class SubDmlFlags : std::uint32_t {
    None = 0,
    InNestedDml = 1,
    InNonInsertSelect = 2,
    InMergeUsing = 4,
    InUpdateDeleteFrom = 8,
};

// ---- statements (Queries.cpp) -------------------------------------------------------
// WITH { XMLNAMESPACES (...) | CHANGE_TRACKING_CONTEXT (...) | cte } , cte ...
WithCtesAndXmlNamespaces* withCommonTableExpressionsAndXmlNamespaces();
// query [ ORDER BY [ OFFSET ] ] [ FOR ... ]
SelectStatement* select(SubDmlFlags flags);

// ---- query expressions (Queries.cpp) ----------------------------------------------------
CommonTableExpression* commonTableExpression();
XmlNamespaces* xmlNamespaces();
XmlNamespacesElement* xmlNamespacesElement();
// Statement-level queries: INTO reaches the leftmost specification of `statement`.
QueryExpression* queryExpression(SubDmlFlags flags, SelectStatement* statement);
QueryExpression* queryExpressionUnit(SubDmlFlags flags, SelectStatement* statement);
// The UNION/EXCEPT/INTERSECT chain after `first`, each right operand read by `unit`.
QueryExpression* setOperatorChain(QueryExpression* first, const std::function<QueryExpression*()>& unit);
QueryParenthesisExpression* queryParenthesis(SubDmlFlags flags, SelectStatement* statement);
OffsetClause* offsetClause();
// True when LT(1) LT(2) open an OFFSET or FETCH clause.
bool OffsetClauseAhead();
ForClause* forClause();

// ---- query specifications (Queries.cpp) ---------------------------------------------------
QueryExpression* querySpecification(SubDmlFlags flags, SelectStatement* statement);
// SELECT [ ALL | DISTINCT ] [ TOP ... ], shared by every query specification.
QuerySpecification* selectHead();
// [ ORDER BY ... [ OFFSET ... ] ] of a whole query, stored on `query`.
void orderByAndOffsetOpt(QueryExpression* query);
void uniqueRowFilterOpt(QuerySpecification* spec);
TopRowFilter* topRowFilter();
// WHERE or HAVING with its search condition (Queries.cpp only).
template <typename Clause>
Clause* searchConditionClause(TSqlTokenType keyword, ExpressionFlags flags);
WhereClause* whereClause();
HavingClause* havingClause();
GroupByClause* groupByClause();
// The items of GROUP BY.  `all`: the clause is GROUP BY ALL; `composite` is set
// by an item that is CUBE, ROLLUP or GROUPING SETS; `distributed` by an item
// marked WITH (DISTRIBUTED_AGG), one such mark being allowed per scope.
GroupingSpecification* groupByItem(bool all, bool& composite, bool& distributed);
GroupingSpecification* cubeOrRollupSpec(bool all);
GroupingSetsGroupingSpecification* groupingSetsSpec(bool all);
GrandTotalGroupingSpecification* grandTotal();
ExpressionGroupingSpecification* simpleGroupByItem(bool& distributed);
GroupingSpecification* groupingSet();
GroupingSpecification* groupingSetItem();
GroupingSpecification* cubeOrRollupArgument();
CompositeGroupingSpecification* compositeGroupingList(bool ownRange);
// The clauses after the select list: INTO (statement-level only), FROM, WHERE,
// GROUP BY, HAVING, WINDOW; answers whether it read a WINDOW clause.
bool querySpecificationTail(QuerySpecification* spec, SubDmlFlags flags, SelectStatement* statement);

// ---- select elements (Queries.cpp) -----------------------------------------------------
void selectExpression(QuerySpecification* spec);
SelectElement* selectColumnOrStarExpression();
SelectSetVariable* selectSetVariable();
SelectStarExpression* selectStarExpression();
SelectScalarExpression* selectColumn();
ScalarExpression* selectColumnExpression();
IdentityFunctionCall* identityFunction();
ScalarExpression* seedIncrement();
// True when LT(1) can stand as an alias after a select-list expression.
bool SelectAliasAhead();

// ---- subqueries (QueriesSubqueries.cpp) ---------------------------------------------------
// A parenthesised query as a scalar operand (the query rule behind `subquery`).
ScalarSubquery* scalarSubquery(ExpressionFlags flags);
// A query inside parentheses: ORDER BY, OFFSET and FOR stay on each specification.
QueryExpression* subqueryExpression(SubDmlFlags flags);
QueryExpression* subqueryExpressionUnit(SubDmlFlags flags);
QueryExpression* subquerySpecification(SubDmlFlags flags);
// SQL46047 (ORDER BY without TOP, OFFSET or FOR XML) and SQL46048 (WITH TIES without ORDER BY).
void CheckSubquerySpecification(const QuerySpecification* spec);

// ---- FROM and joins (TableReferences.cpp) ----------------------------------------------
FromClause* fromClause(SubDmlFlags flags);
TableReference* selectTableReferenceWithOdbc(SubDmlFlags flags);
TableReference* selectTableReference(SubDmlFlags flags);
TableReference* selectTableReferenceElement(SubDmlFlags flags);
void joinElement(SubDmlFlags flags, TableReference*& current);
void unqualifiedJoin(SubDmlFlags flags, TableReference*& current);
void qualifiedJoin(SubDmlFlags flags, TableReference*& current);
JoinParenthesisTableReference* joinParenthesis(SubDmlFlags flags);
TableReference* joinTableReference(SubDmlFlags flags);

// ---- table reference primaries (TableReferences.cpp) -----------------------------------
TableReference* selectTableReferenceElementWithoutJoinParenthesis(SubDmlFlags flags);
TableReference* derivedTable(SubDmlFlags flags);
TableReference* schemaObjectOrFunctionTableReference();
TableReference* variableTableReferences();
// [ AS ] alias, optional or required.
void simpleTableReferenceAliasOpt(TableReferenceWithAlias* node);
void simpleTableReferenceAlias(TableReferenceWithAlias* node);
// True when LT(1) LT(2) read as [ AS ] alias of a table source.
bool TableAliasAhead();
// True when LT(1) opens WINDOW w AS ( ... ).
bool WindowClauseAhead();
// The rest of a named table after its name: FOR SYSTEM_TIME, FOR PATH,
// TABLESAMPLE, alias and hints in their accepted orders.
NamedTableReference* schemaObjectTableReference(SchemaObjectName* name, const antlr::RefToken& first);
SchemaObjectFunctionTableReference* schemaObjectFunctionTableReference(SchemaObjectName* name,
                                                                       const antlr::RefToken& first);
void singleOldStyleTableHint(TSqlFragment* node, NodeList<TableHint>& hints);
void nonParameterTableHints(TSqlFragment* node, NodeList<TableHint>& hints);
void simpleTableHints(TSqlFragment* node, NodeList<TableHint>& hints);
TableSampleClause* tableSampleClause();
TemporalClause* temporalClause();
ScalarExpression* stringLiteralOrVariable();
void forPathClause(TableReferenceWithAlias* node);
// PIVOT ( ... ) alias and UNPIVOT ( ... ) alias after the table source `current`.
void pivotedTableReference(TableReference*& current);
void unpivotedTableReference(TableReference*& current);
ColumnReferenceExpression* fixedColumn();
void columnListWithParenthesis(TSqlFragment* node, NodeList<ColumnReferenceExpression>& list);
// { OJ qualified join }.
OdbcQualifiedJoinTableReference* odbcQualifiedJoin(SubDmlFlags flags);
// CHANGETABLE ( CHANGES ... | VERSION ... ) alias [ ( columns ) ].
TableReference* changeTableTableReference();
// :: function ( arguments ) [ alias ] and STRING_SPLIT-like global table functions.
BuiltInFunctionTableReference* builtInFunctionTableReference();
GlobalFunctionTableReference* globalFunctionTableReference();
// AI_GENERATE_CHUNKS ( SOURCE = ..., CHUNK_TYPE = FIXED, CHUNK_SIZE = ... ) [ alias ].
TableReference* aiGenerateChunksTableReference();
AIGenerateChunksTableReference* aiGenerateFixedChunksTableReference(ScalarExpression* source, Identifier* chunkType);
// PREDICT ( MODEL = ..., DATA = ... ) WITH ( columns ) [ alias ].
TableReference* predictTableReference(SubDmlFlags flags);
PredictTableReference* predictParams(SubDmlFlags flags, ExpressionFlags expressionFlags);
void predictWithClauseOpt(PredictTableReference* node);
void predictSchemaItemList(PredictTableReference* node);
SchemaDeclarationItem* predictSchemaItem();
// VECTOR_SEARCH ( TABLE = ..., COLUMN = ..., SIMILAR_TO = ..., METRIC = '...' [, TOP_N = n] ) ...
TableReference* vectorSearchTableReference();
ScalarExpression* signedIntegerOrVariableOrColumnReference();
// A DML target with an optional [ AS ] alias (USING is never one).
TableReferenceWithAlias* mergeTarget(bool indexHintsAllowed);

// ---- hints (QueryHints.cpp) ------------------------------------------------------------
OptimizerHint* hint();
OptimizerHint* simpleOptimizerHint();
OptimizerHintKind oneWordOptimizerHintKind(const antlr::RefToken& word);
LiteralOptimizerHint* literalOptimizerHint();
LiteralOptimizerHint* usePlanOptimizerHint();
OptimizeForOptimizerHint* optimizeForOptimizerHint();
VariableValuePair* variableValuePair();
TableHintsOptimizerHint* tableHintsOptimizerHint();
UseHintList* useHintClause();
void tableHintsBody(TSqlFragment* node, NodeList<TableHint>& hints, bool indexHintsAllowed);
TableHint* tableHint(bool indexHintsAllowed);
TableHint* simpleTableHint();
IdentifierOrValueExpression* identifierOrInteger();
IndexTableHint* indexTableHint(bool indexHintsAllowed);
ForceSeekTableHint* forceSeekTableHint(bool indexHintsAllowed);
LiteralTableHint* literalTableHint();
IndexTableHint* oldForceIndex();
ColumnReferenceExpression* hintColumn();

// ---- FOR clauses (QueriesFor.cpp) -------------------------------------------------------
ForClause* browseForClause();
UpdateForClause* updateForClause();
ForClause* xmlForClause();
XmlForClauseOption* xmlForClauseMode();
XmlForClauseOption* xmlParam(XmlForClauseOptions seen);
ForClause* jsonForClause();
JsonForClauseOption* jsonForClauseMode();
JsonForClauseOption* jsonParam(JsonForClauseOptions seen);

#elif defined(KELVRA_STATEMENT_START)
// KELVRA_STATEMENT_START(FirstType, firstWord, SecondType, secondWord, Feature, rule)

#endif
