// Grammar area: resource governor, resource pools, external resource pools, workload groups and classifiers.
// No include guard: included by rules/AllAreas.inc twice, once for each section.
#if defined(KELVRA_GRAMMAR_DECLARATIONS)
// Rule declarations (members of TSqlGrammar).

// ---- dispatch (Governor.cpp) --------------------------------------------------------------
// ALTER RESOURCE { POOL ... | GOVERNOR ... }; widened over ALTER.
TSqlStatement* alterResourceStatement();
// CREATE RESOURCE POOL name [ WITH ( parameters ) ]; widened over CREATE.
TSqlStatement* createResourcePoolStatement();
// CREATE WORKLOAD { GROUP | CLASSIFIER } ...; widened over CREATE.
TSqlStatement* createWorkloadStatements();
// ALTER WORKLOAD GROUP ...; widened over ALTER.
TSqlStatement* alterWorkloadGroupStatement();

// ---- resource governor and pools (Governor.cpp) ----------------------------------------------
// GOVERNOR { RECONFIGURE | DISABLE | RESET STATISTICS | WITH ( CLASSIFIER_FUNCTION = f ) }
AlterResourceGovernorStatement* alterResourceGovernorStatement();
AlterResourcePoolStatement* alterResourcePoolStatement();
// [ WITH ( parameter { , parameter } ) ] into the pool statement.
void resourcePoolStatementBody(ResourcePoolStatement* statement);
ResourcePoolParameter* resourcePoolParameter();
ResourcePoolAffinitySpecification* resourcePoolAffinitySpecification();
// integer [ TO integer ]
LiteralRange* poolAffinityRange();
void externalResourcePoolStatementBody(ExternalResourcePoolStatement* statement);
ExternalResourcePoolParameter* externalResourcePoolParameter();
ExternalResourcePoolAffinitySpecification* externalResourcePoolAffinitySpecification();
LiteralRange* externalPoolAffinityRange();

// The next token ends a statement: it can follow one, and so can the token after it.
bool governorStatementEnd();
// Outside guessing: the value must read as a 32-bit integer (SQL46010 at it
// otherwise); when `checked`, it must lie from `least` to 100 (SQL46045 at
// the parameter word, naming the value).
static void CheckGovernorPercent(const Literal* value, const antlr::Token* word, std::int32_t least, bool checked);

// ---- workload groups and classifiers (GovernorWorkload.cpp) -----------------------------------
// WORKLOAD GROUP name [ WITH ( parameters ) ] [ USING pool { , pool } ]
void workloadGroupStatementBody(WorkloadGroupStatement* statement);
// Null while guessing (the node is made once its value is known).
WorkloadGroupParameter* workloadGroupParameter();
void workloadGroupUsingOption(WorkloadGroupStatement* statement);
// WORKLOAD CLASSIFIER name WITH ( options )
void workloadClassifierStatementBody(CreateWorkloadClassifierStatement* statement);
void withClassifierOptions(CreateWorkloadClassifierStatement* statement);
WorkloadClassifierOption* workloadClassifierOption();
// A 'H:MM' or 'HH:MM' time of day (SQL46134 otherwise).
WlmTimeLiteral* wlmTimeLiteral();

#elif defined(KELVRA_STATEMENT_START)
// KELVRA_STATEMENT_START(FirstType, firstWord, SecondType, secondWord, Feature, rule)
KELVRA_OBJECT_STATEMENT_START(Alter, "RESOURCE", ResourceGovernor, alterResourceStatement, Word)
KELVRA_OBJECT_STATEMENT_START(Create, "RESOURCE", ResourceGovernor, createResourcePoolStatement, Word)
KELVRA_OBJECT_STATEMENT_START(Create, "WORKLOAD", ResourceGovernor, createWorkloadStatements, GroupOrWord)
KELVRA_OBJECT_STATEMENT_START(Alter, "WORKLOAD", ResourceGovernor, alterWorkloadGroupStatement, Group)
#endif
