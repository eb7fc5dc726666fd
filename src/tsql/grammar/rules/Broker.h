// Grammar area: Service Broker: message types, queues, services, routes,
// remote service bindings and conversation priorities.
// No include guard: included by rules/AllAreas.inc twice, once for each section.
#if defined(KELVRA_GRAMMAR_DECLARATIONS)
// Rule declarations (members of TSqlGrammar).

// ---- helpers of the broker, endpoint, event, partition and sequence rules ---------------
// Creates the statement, matches its leading CREATE or ALTER, lets `body`
// fill it and widens it over the leading word last (so checks made while
// the body runs see the statement start at its name).
template <class Node, class Body>
Node* headedStatement(TSqlTokenType keyword, Body&& body) {
    auto* result = Create<Node>();
    antlr::RefToken head = MatchToken(keyword);
    body(result);
    UpdateTokenInfo(result, head.get());
    return result;
}
// LA(k) is an Identifier or a QuotedIdentifier.
bool nameTokenAt(int k) { return LAIs(k, TSqlTokenType::Identifier) || LAIs(k, TSqlTokenType::QuotedIdentifier); }
// Outside guessing: the non-reserved word `token` must read `word` (SQL46005).
void checkWord(const antlr::RefToken& token, std::string_view word) {
    if (!IsGuessing()) Match(token.get(), word);
}

// ---- statement heads (Broker.cpp) ----------------------------------------------------
// Each matches CREATE or ALTER itself and widens the statement over it last.
TSqlStatement* createMessageTypeStatement();
TSqlStatement* alterMessageTypeStatement();
TSqlStatement* createQueueStatement();
TSqlStatement* alterQueueStatement();
TSqlStatement* createRemoteServiceBindingStatement();
TSqlStatement* alterRemoteServiceBindingStatement();
TSqlStatement* createRouteStatement();
TSqlStatement* alterRouteStatement();
TSqlStatement* createServiceStatement();
// ALTER SERVICE name ... (ALTER SERVICE MASTER KEY is another statement).
TSqlStatement* alterServiceStatements();
TSqlStatement* createBrokerPriorityStatement();
TSqlStatement* alterBrokerPriorityStatement();

// ---- message types (Broker.cpp) ------------------------------------------------------
// VALIDATION = method [ WITH SCHEMA COLLECTION name ]
void messageTypeValidation(MessageTypeStatementBase* statement);

// ---- queues (BrokerQueues.cpp) ---------------------------------------------------------
// WITH option { , option }; `isAlter` allows ACTIVATION ( DROP ).
void queueOptionList(QueueStatement* statement, bool isAlter);
void queueOption(QueueStatement* statement, bool dropAllowed);
QueueStateOption* stateQueueOption();
QueueStateOption* queuePoisonMessageHandlingOption();
void queueActivationOption(QueueStatement* statement, bool dropAllowed);
QueueOption* activationQueueOptionArgument(bool dropAllowed, bool& procedureSeen, bool& readersSeen,
                                           bool& executeAsSeen);
QueueStateOption* statusQueueOptionArgument(const antlr::RefToken& word);
QueueProcedureOption* procedureNameQueueOptionArgument(const antlr::RefToken& word);
QueueValueOption* maxQueueReadersQueueOptionArgument(const antlr::RefToken& word);
QueueOption* dropQueueOptionArgument(bool dropAllowed);
QueueExecuteAsOption* executeAsQueueOptionArgument();

// ---- routes, bindings and services (Broker.cpp) -----------------------------------------
// WITH option { , option }, each kind at most once.
void routeOptionList(RouteStatement* statement);
RouteOption* routeOption();
// WITH USER = name [ , ANONYMOUS = ON|OFF ] or the other order.
void bindingOptions(RemoteServiceBindingStatementBase* statement);
UserRemoteServiceBindingOption* bindingUserOption();
OnOffRemoteServiceBindingOption* bindingAnonymousOption();
// ON QUEUE name (no database part).
void onQueueClause(AlterCreateServiceStatementBase* statement);
ServiceContract* serviceContract();
AlterServiceStatement* alterServiceStatement();
void addDropServiceContractList(AlterServiceStatement* statement);
ServiceContract* addDropServiceContract();
// MASTER KEY ... after ALTER SERVICE.
AlterServiceMasterKeyStatement* alterServiceMasterKeyStatement();

// ---- conversation priorities (Broker.cpp) ------------------------------------------------
// BROKER PRIORITY name FOR CONVERSATION [ SET ( parameter { , parameter } ) ]
void brokerPriorityStatementBody(BrokerPriorityStatement* statement);
BrokerPriorityParameter* brokerPriorityParameter(std::int32_t seen);

#elif defined(KELVRA_STATEMENT_START)
// KELVRA_STATEMENT_START(FirstType, firstWord, SecondType, secondWord, Feature, rule)
KELVRA_OBJECT_STATEMENT_START(Create, "MESSAGE", ServiceBroker, createMessageTypeStatement, Word)
KELVRA_OBJECT_STATEMENT_START(Alter, "MESSAGE", ServiceBroker, alterMessageTypeStatement, Word)
KELVRA_OBJECT_STATEMENT_START(Create, "QUEUE", ServiceBroker, createQueueStatement, DottedName)
KELVRA_OBJECT_STATEMENT_START(Alter, "QUEUE", ServiceBroker, alterQueueStatement, DottedName)
KELVRA_OBJECT_STATEMENT_START(Create, "REMOTE", ServiceBroker, createRemoteServiceBindingStatement, Word)
KELVRA_OBJECT_STATEMENT_START(Alter, "REMOTE", ServiceBroker, alterRemoteServiceBindingStatement, Word)
KELVRA_OBJECT_STATEMENT_START(Create, "ROUTE", ServiceBroker, createRouteStatement, Named)
KELVRA_OBJECT_STATEMENT_START(Alter, "ROUTE", ServiceBroker, alterRouteStatement, Named)
KELVRA_OBJECT_STATEMENT_START(Create, "SERVICE", ServiceBroker, createServiceStatement, Named)
KELVRA_OBJECT_STATEMENT_START(Alter, "SERVICE", ServiceBroker, alterServiceStatements, Named)
KELVRA_OBJECT_STATEMENT_START(Create, "BROKER", BrokerPriorities, createBrokerPriorityStatement, Word)
KELVRA_OBJECT_STATEMENT_START(Alter, "BROKER", BrokerPriorities, alterBrokerPriorityStatement, Word)
#endif
