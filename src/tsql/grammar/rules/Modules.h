// Grammar area: procedures, functions, triggers, views, synonyms, rules and defaults, sequences.
// No include guard: included by rules/AllAreas.inc twice, once for each section.
#if defined(KELVRA_GRAMMAR_DECLARATIONS)
// Rule declarations (members of TSqlGrammar).

// ---- statement heads (Modules.cpp) ------------------------------------------------
// CREATE / ALTER of a procedure, trigger, view or function, CREATE OR ALTER,
// CREATE DEFAULT, CREATE RULE and CREATE SCHEMA must stand alone in their
// batch: each head refuses a statement that follows another one of the batch
// (no viable alternative at CREATE or ALTER) and anything but GO or the end of
// the script after it.  Procedure, trigger and function heads return null when
// a statement of the body failed (its error is already recorded).
TSqlStatement* createProcedureStatement();
TSqlStatement* alterProcedureStatement();
TSqlStatement* createTriggerStatement();
TSqlStatement* alterTriggerStatement();
TSqlStatement* createViewStatement();
TSqlStatement* alterViewStatement();
TSqlStatement* createFunctionStatement();
TSqlStatement* alterFunctionStatement();
// CREATE OR ALTER { FUNCTION | PROC | PROCEDURE | TRIGGER | VIEW } ...
TSqlStatement* createOrAlterStatements();
TSqlStatement* createDefaultStatement();
TSqlStatement* createRuleStatement();
TSqlStatement* createSchemaStatement();
// CREATE / ALTER MATERIALIZED VIEW and FEDERATION.
TSqlStatement* createIdentifierStatement();
TSqlStatement* alterIdentifierStatement();
// USE FEDERATION ... RESET, alone in its batch; any other USE goes to useStatement.
TSqlStatement* useFederationStatement();
// CREATE SYNONYM name FOR object (an ordinary statement).
TSqlStatement* createSynonymStatement();
// ---- standing alone in a batch (Spine.cpp, with the statement dispatch) ----------
// True when LT(1) opens its batch: only semicolons lie between it and the
// previous GO or the start of the script.
bool FirstStatementOfBatch();
// The end of a statement that stands alone: its semicolons (as optSemicolons
// takes them), then GO or the end of the script.  Any other token ends the
// batch, and the script refuses it (no viable alternative while guessing).
void loneStatementEnd(TSqlStatement* statement);

// ---- external functions (ModulesFunctions.cpp) --------------------------------------
// Whether FUNCTION at LA(at) opens an external function: a name of one or two
// parts, [ ( parameters ) ], [ RETURNS type ], AS EXTERNAL FUNCTION (a trial
// parse; false where the grammar has no external functions).
bool ExternalFunctionAhead(unsigned at);
// FUNCTION name [ ( parameters ) ] [ RETURNS type ] AS EXTERNAL FUNCTION name
void externalFunctionStatementBody(ExternalFunctionStatement* statement);
// The parameters between the parentheses of an external function.
void externalFunctionParameters(ExternalFunctionStatement* statement);
// ( [ parameter , ... ] ) of a function, appended to `list`; returns the ")".
MatchedToken functionParameterList(TSqlFragment* owner, NodeList<ProcedureParameter>& list);
// type [ = default ], where no word may follow (Fabric DW's function parameters).
void scalarFunctionParameter(ProcedureParameter* parameter);

// ---- procedures (Modules.cpp) ------------------------------------------------------
// { PROC | PROCEDURE } name [;n] [ ( ] parameters [ ) ] [ WITH options ]
// [ FOR REPLICATION ] AS { EXTERNAL NAME a.b.c | [ statements ] }
void procedureStatementBody(ProcedureStatementBody* statement, bool& failed);
ProcedureParameter* procedureParameter();
// type [ NULL | NOT NULL ] [ = default ] [ READONLY | OUT | OUTPUT ] into `parameter`; with
// `nullabilityAllowed` false NULL and NOT NULL are read and refused.
void scalarProcedureParameter(ProcedureParameter* parameter, bool outputAllowed, bool nullabilityAllowed = true);
// type [ NULL | NOT NULL when `nullableAllowed` ] [ = default ] into `parameter`; a NULL or
// NOT NULL read while `nullableRefused` is the OUTPUT-option error at its first token.
void parameterTypeAndDefault(ProcedureParameter* parameter, bool nullableAllowed, bool nullableRefused = false);
ProcedureOption* procedureOption();
// EXTERNAL NAME assembly.class.method
MethodSpecifier* methodSpecifier();
// The statements after AS of a procedure or trigger (at least one).
StatementList* moduleStatementList(bool& failed);

// ---- triggers (ModulesTriggers.cpp) ------------------------------------------------
// TRIGGER name ON target [ WITH options ] firing AS body
void triggerStatementBody(TriggerStatementBody* statement, bool& failed);
// table or view name, DATABASE or ALL SERVER.
TriggerObject* triggerObject();
// `serverScope`: the trigger is on DATABASE or ALL SERVER (EXECUTE AS OWNER refused).
TriggerOption* triggerOption(bool serverScope);
void dmlTriggerMidSection(TriggerStatementBody* statement);
void ddlTriggerMidSection(TriggerStatementBody* statement);
TriggerAction* dmlTriggerAction();
TriggerAction* ddlTriggerAction();

// ---- views (ModulesViews.cpp) ---------------------------------------------------
// VIEW name [ ( columns ) ] [ WITH options ] AS query [ WITH CHECK OPTION ]
void viewStatementBody(ViewStatementBody* statement);
ViewOption* viewOption();
TSqlStatement* createMaterializedViewStatement();
// FEDERATION name ( distribution type RANGE )
TSqlStatement* createFederationStatement();
// FEDERATION name { SPLIT AT ( d = v ) | DROP AT ( { LOW | HIGH } d = v ) }
TSqlStatement* alterFederationStatement();
TSqlStatement* alterMaterializedViewStatement();
ViewOption* createMaterializedViewOption();
ViewDistributionPolicy* viewDistributionPolicy();

// ---- functions (ModulesFunctions.cpp) ------------------------------------------------
// FUNCTION name ( [ parameters ] ) RETURNS return-type-and-body
void functionStatementBody(FunctionStatementBody* statement, bool& failed);
ProcedureParameter* functionParameter();
void functionReturnTypeAndBody(FunctionStatementBody* statement, bool& failed);
// WITH option { , option }; `executeAsAllowed` false for inline functions.
// `scalar`: the attributes of a scalar function.
void functionAttributes(FunctionStatementBody* statement, bool executeAsAllowed, bool scalar = false);
FunctionOption* functionAttribute(bool executeAsAllowed, bool scalar = false);
// RETURN query of an inline table-valued function.
SelectFunctionReturnType* functionReturnClauseRelational();
// The body BEGIN ... END of a scalar or multi-statement function.
void functionBlockBody(FunctionStatementBody* statement, bool& failed);

// ---- schemas (ModulesFunctions.cpp) --------------------------------------------------
// CREATE TABLE, CREATE VIEW, GRANT, DENY and REVOKE after CREATE SCHEMA.
StatementList* createSchemaElementList();
TSqlStatement* createSchemaElement();

#elif defined(KELVRA_STATEMENT_START)
// KELVRA_STATEMENT_START(FirstType, firstWord, SecondType, secondWord, Feature, rule)
KELVRA_STATEMENT_START(Create, nullptr, Proc, nullptr, Always, createProcedureStatement)
KELVRA_STATEMENT_START(Create, nullptr, Procedure, nullptr, Always, createProcedureStatement)
KELVRA_STATEMENT_START(Alter, nullptr, Proc, nullptr, Always, alterProcedureStatement)
KELVRA_STATEMENT_START(Alter, nullptr, Procedure, nullptr, Always, alterProcedureStatement)
KELVRA_STATEMENT_START(Create, nullptr, Trigger, nullptr, Always, createTriggerStatement)
KELVRA_STATEMENT_START(Alter, nullptr, Trigger, nullptr, Always, alterTriggerStatement)
KELVRA_STATEMENT_START(Create, nullptr, View, nullptr, Always, createViewStatement)
KELVRA_STATEMENT_START(Alter, nullptr, View, nullptr, Always, alterViewStatement)
KELVRA_STATEMENT_START(Create, nullptr, Function, nullptr, Always, createFunctionStatement)
KELVRA_STATEMENT_START(Alter, nullptr, Function, nullptr, Always, alterFunctionStatement)
KELVRA_STATEMENT_START(Create, nullptr, Or, nullptr, CreateOrAlter, createOrAlterStatements)
KELVRA_STATEMENT_START(Create, nullptr, Default, nullptr, Always, createDefaultStatement)
KELVRA_STATEMENT_START(Create, nullptr, Rule, nullptr, Always, createRuleStatement)
KELVRA_STATEMENT_START(Create, nullptr, Schema, nullptr, Always, createSchemaStatement)
KELVRA_STATEMENT_START(Create, nullptr, Identifier, "MATERIALIZED", MaterializedViews, createIdentifierStatement)
KELVRA_OBJECT_STATEMENT_START(Alter, "MATERIALIZED", MaterializedViews, alterIdentifierStatement, View)
KELVRA_STATEMENT_START(Create, nullptr, Identifier, "FEDERATION", Federations, createIdentifierStatement)
KELVRA_STATEMENT_START(Alter, nullptr, Identifier, "FEDERATION", Federations, alterIdentifierStatement)
KELVRA_OBJECT_STATEMENT_START(Create, "SYNONYM", Synonyms, createSynonymStatement, DottedName)
KELVRA_STATEMENT_START(Use, nullptr, Identifier, "FEDERATION", Federations, useFederationStatement)
#endif
