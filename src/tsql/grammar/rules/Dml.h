// Grammar area: INSERT, UPDATE, DELETE, MERGE, OUTPUT clauses, READTEXT / WRITETEXT / UPDATETEXT.
// No include guard: included by rules/AllAreas.inc twice, once for each section.
#if defined(KELVRA_GRAMMAR_DECLARATIONS)
// Rule declarations (members of TSqlGrammar).

// [ WITH ... ] SELECT | INSERT | UPDATE | DELETE | MERGE.
TSqlStatement* withCommonTableExpressionsAndXmlNamespacesStatements();

// A parenthesised INSERT / UPDATE / DELETE / MERGE with OUTPUT used as a table source.
DataModificationTableReference* subDmlTableReference(SubDmlFlags flags);
// The INSERT / UPDATE / DELETE / MERGE part of a nested statement (the flags of the
// enclosing query are not handed on).
DataModificationSpecification* innerDmlStatement();

// ---- statements (DmlStatements.cpp) ---------------------------------------------------
InsertStatement* insertStatement(SubDmlFlags flags);
UpdateStatement* updateStatement(SubDmlFlags flags);
DeleteStatement* deleteStatement(SubDmlFlags flags);
// MERGE ... followed by the semicolon it requires.
MergeStatement* mergeStatement(SubDmlFlags flags);
MergeStatement* mergeStatementWithoutSemicolon(SubDmlFlags flags);
// OPTION ( ... ) after a data-modification statement, or the end of the statement.
void dmlStatementTail(DataModificationStatement* statement);

// ---- specifications (DmlStatements.cpp) -------------------------------------------------
InsertSpecification* insertSpecification(SubDmlFlags flags);
UpdateSpecification* updateSpecification(SubDmlFlags flags);
DeleteSpecification* deleteSpecification(SubDmlFlags flags);
MergeSpecification* mergeSpecification(SubDmlFlags flags);
// TOP ( n ) [ PERCENT ] after the verb.
void dmlTopRowFilterOpt(DataModificationSpecification* spec);
TopRowFilter* dmlTopRowFilter();
// [ FROM ... ] [ WHERE ... ] of UPDATE and DELETE, up to where the statement ends.
void updateDeleteTail(UpdateDeleteSpecificationBase* spec, SubDmlFlags flags);

// ---- targets, OUTPUT and WHERE (DmlClauses.cpp) ----------------------------------------
TableReference* dmlTarget(bool indexHintsAllowed);
TableReference* schemaObjectDmlTarget(bool indexHintsAllowed);
SchemaObjectFunctionTableReference* schemaObjectFunctionDmlTarget();
NamedTableReference* schemaObjectTableDmlTarget(bool indexHintsAllowed);
VariableTableReference* variableDmlTarget();
NamedTableReference* intoSchemaObjectTable();
void outputClauseOpt(SubDmlFlags flags, DataModificationSpecification* spec);
void outputIntoOutputClause(DataModificationSpecification* spec);
OutputIntoClause* outputIntoClause(const antlr::RefToken& output, std::vector<SelectElement*>& elements);
OutputClause* outputClause();
// One element of an OUTPUT list: a star, a qualified star or an expression with an optional alias.
SelectElement* outputClauseSelectElement();
WhereClause* dmlWhereClause(SubDmlFlags flags);
WhereClause* whereCurrentOfCursorClause(SubDmlFlags flags);
// True when LT(1) LT(2) may follow a finished OUTPUT clause (or its absence).
bool OutputFollowAhead();

// ---- insert sources and SET items (DmlClauses.cpp) --------------------------------------
ValuesInsertSource* valuesInsertSource();
ValuesInsertSource* valuesOrDefaultValues(bool manyRows);
void defaultValuesInsertSource(ValuesInsertSource* source);
RowValue* rowValueExpressionWithDefault();
SelectInsertSource* selectInsertSource(SubDmlFlags flags);
ExecuteInsertSource* executeInsertSource();
ColumnReferenceExpression* insertColumn();
ColumnReferenceExpression* mergeInsertDmlColumn();
void setClausesList(TSqlFragment* owner, NodeList<SetClause>& list);
SetClause* setClause();
AssignmentSetClause* setClauseColumnAssignment(MultiPartIdentifier* name);
FunctionCallSetClause* setClauseFunctionCall(MultiPartIdentifier* name);
AssignmentSetClause* setClauseSubItemSystemColumn();
AssignmentSetClause* setClauseStartingWithVariable();
// = or one of the compound assignments; the kind (Equals while guessing).
AssignmentKind dmlAssignmentOperator();

// ---- MERGE clauses (DmlStatements.cpp) -------------------------------------------------
MergeActionClause* mergeActionClause();
MergeCondition mergeCondition();
MergeAction* mergeAction(MergeCondition condition);
InsertMergeAction* insertMergeAction(MergeCondition condition);
ValuesInsertSource* mergeInsertSource();

#elif defined(KELVRA_STATEMENT_START)
// KELVRA_STATEMENT_START(FirstType, firstWord, SecondType, secondWord, Feature, rule)
KELVRA_STATEMENT_START(Select, nullptr, None, nullptr, Always, withCommonTableExpressionsAndXmlNamespacesStatements)
KELVRA_STATEMENT_START(LeftParenthesis, nullptr, None, nullptr, Always, withCommonTableExpressionsAndXmlNamespacesStatements)
KELVRA_STATEMENT_START(With, nullptr, None, nullptr, Always, withCommonTableExpressionsAndXmlNamespacesStatements)
KELVRA_STATEMENT_START(Insert, nullptr, None, nullptr, Always, withCommonTableExpressionsAndXmlNamespacesStatements)
KELVRA_STATEMENT_START(Update, nullptr, None, nullptr, Always, withCommonTableExpressionsAndXmlNamespacesStatements)
KELVRA_STATEMENT_START(Delete, nullptr, None, nullptr, Always, withCommonTableExpressionsAndXmlNamespacesStatements)
KELVRA_STATEMENT_START(Merge, nullptr, None, nullptr, Merge, withCommonTableExpressionsAndXmlNamespacesStatements)

#endif
