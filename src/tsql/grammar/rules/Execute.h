// Grammar area: EXECUTE of procedures and strings, EXECUTE AS, REVERT, the bare procedure call.
// No include guard: included by rules/AllAreas.inc twice, once for each section.
#if defined(KELVRA_GRAMMAR_DECLARATIONS)
// Rule declarations (members of TSqlGrammar).

// EXECUTE of a procedure or a string, with its options: the part shared by the
// EXECUTE statement and INSERT ... EXECUTE.
ExecuteSpecification* executeSpecification();
// A procedure named alone as the first statement of a batch (with its
// semicolons); null when the batch starts otherwise.
ExecuteStatement* optSimpleExecute();
// procedure-name-or-variable [ arguments ]
ExecutableProcedureReference* execProc();
TSqlStatement* executeStatement();
TSqlStatement* executeAsStatement();
TSqlStatement* revertStatement();
// EXEC or EXECUTE, widening `node`.
void execStart(TSqlFragment* node);
void execTypes(ExecuteSpecification* specification);
ExecutableEntity* execStrTypes();
ExecutableStringList* execSqlList();
ValueExpression* stringOrGlobalVariableOrVariable();
Identifier* linkedServer();
ExecuteContext* execCtxtStmt();
void execCtxtStmtType(ExecuteContext* context);
ExecutableProcedureReference* execProcEx();
ExecutableProcedureReference* adhocDataSourceExecproc();
ProcedureReferenceName* procObjectReference();
ProcedureReferenceName* varObjectReference();
Literal* procNumOpt();
void setParamList(ExecutableEntity* entity);
ExecuteParameter* setParam(bool& namedSeen, std::int32_t& position);
ExecuteOption* executeOption();
ExecuteOption* executeOptionRecompile();
ResultSetsExecuteOption* executeOptionResultSets();
ResultSetDefinition* resultSetDefinition();
InlineResultSetDefinition* inlineResultSetDefinition();
ResultSetDefinition* asForXmlResultSetDefinition();
SchemaObjectResultSetDefinition* asSchemaObjectResultSetDefinition();
ResultColumnDefinition* resultColumnDefinition();
ExecuteContext* executeAsStatementContext();
void executeContextStatementOptionsOpt(ExecuteAsStatement* statement);

#elif defined(KELVRA_STATEMENT_START)
// KELVRA_STATEMENT_START(FirstType, firstWord, SecondType, secondWord, Feature, rule)
KELVRA_STATEMENT_START(Exec, nullptr, As, nullptr, ExecuteAsClause, executeAsStatement)
KELVRA_STATEMENT_START(Execute, nullptr, As, nullptr, ExecuteAsClause, executeAsStatement)
KELVRA_STATEMENT_START(Exec, nullptr, None, nullptr, Always, executeStatement)
KELVRA_STATEMENT_START(Execute, nullptr, None, nullptr, Always, executeStatement)
KELVRA_STATEMENT_START(Revert, nullptr, None, nullptr, ExecuteAsClause, revertStatement)
#endif
