// Grammar area: row-set functions as table sources: OPENROWSET, OPENQUERY,
// OPENDATASOURCE, OPENXML, OPENJSON, CONTAINSTABLE / FREETEXTTABLE and the
// semantic tables.
// No include guard: included by rules/AllAreas.inc twice, once for each section.
#if defined(KELVRA_GRAMMAR_DECLARATIONS)
// Rule declarations (members of TSqlGrammar).

// OPENROWSET / OPENQUERY / OPENDATASOURCE, with alias.
TableReferenceWithAlias* openRowset();
// CONTAINSTABLE / FREETEXTTABLE ( table , columns , search [ , LANGUAGE l ] [ , top ] ).
TableReference* fulltextTableReference();
// SEMANTICKEYPHRASETABLE / SEMANTICSIMILARITYTABLE / SEMANTICSIMILARITYDETAILSTABLE.
TableReference* semanticTableReference();
// OPENXML ( ... ) [ WITH ( schema ) | WITH table ] alias.
TableReference* openXmlTableReference();
// OPENJSON ( json [ , path ] ) [ WITH ( columns ) ] alias.
TableReference* openJsonTableReference();
// Pieces of the above.
ColumnDefinitionBase* rowsetSchemaColumn();
OpenXmlTableReference* openXmlParams();
void openXmlWithClauseOpt(OpenXmlTableReference* node);
SchemaDeclarationItem* openXmlSchemaItem();
OpenJsonTableReference* openJsonParams();
void openJsonWithClauseOpt(OpenJsonTableReference* node);
SchemaDeclarationItemOpenjson* openJsonSchemaItem();
OpenQueryTableReference* openQueryRowset();
AdHocDataSource* adhocDataSource();
AdHocTableReference* adhocRowset();
SchemaObjectNameOrValueExpression* objectOrString();
// OPENROWSET ( ... ) in its four forms; reads its own alias.
TableReferenceWithAlias* openRowsetRowset();
// [ WITH ( column , ... ) ] after a row set, into `columns`, widening `node`.
void openRowsetSchemaOpt(TSqlFragment* node, NodeList<OpenRowsetColumnDefinition>& columns);
OpenRowsetTableReference* openRowsetParams();
InternalOpenRowset* internalOpenRowsetArgs();
BulkOpenRowset* openRowsetBulk();
BulkInsertOption* openRowsetBulkHint();
BulkInsertOption* openRowsetBulkHintNoValue();
OpenRowsetCosmos* openRowsetCosmos();
LiteralOpenRowsetCosmosOption* openRowsetCosmosOptionHint();
OpenRowsetColumnDefinition* openRowsetColumn();
void fulltextTableColumnList(FullTextTableReference* node);
// * | column | ( * ) | ( column , ... ), appended to `columns`, widening `node`.
void fulltextSemanticTableColumnList(TSqlFragment* node, NodeList<ColumnReferenceExpression>& columns);
void fulltextTableOptions(FullTextTableReference* node);
ValueExpression* languageExpression();

#elif defined(KELVRA_STATEMENT_START)
// KELVRA_STATEMENT_START(FirstType, firstWord, SecondType, secondWord, Feature, rule)

#endif
