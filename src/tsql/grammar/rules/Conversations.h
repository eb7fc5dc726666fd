// Grammar area: BEGIN DIALOG, conversation timers, SEND, RECEIVE, END / MOVE / GET CONVERSATION.
// No include guard: included by rules/AllAreas.inc twice, once for each section.
#if defined(KELVRA_GRAMMAR_DECLARATIONS)
// Rule declarations (members of TSqlGrammar).

// RECEIVE [ TOP ( n ) ] columns FROM queue [ INTO @t ] [ WHERE ... ]
TSqlStatement* receiveStatement();
ReceiveStatement* receiveStatementBody();
// One column of RECEIVE: @v = expression, [ qualifier . ] *, or expression [ [ AS ] alias ].
SelectElement* receiveSelectExpression();
SelectScalarExpression* receiveColumnSelectExpression();
// GET CONVERSATION GROUP @v FROM queue
TSqlStatement* getConversationGroupStatement();
GetConversationGroupStatement* getConversationGroupStatementBody();
// MOVE CONVERSATION handle TO group
TSqlStatement* moveConversationStatement();
// SEND ON CONVERSATION handles [ MESSAGE TYPE name ] [ ( body ) ]
TSqlStatement* sendStatement();
// END CONVERSATION handle [ WITH { ERROR = n DESCRIPTION = text | CLEANUP } ]
TSqlStatement* endConversationStatement();
void endConversationArgumentsOpt(EndConversationStatement* statement);
// BEGIN CONVERSATION TIMER ( handle ) TIMEOUT = seconds
TSqlStatement* beginConversationTimerStatement();
// BEGIN DIALOG [ CONVERSATION ] @h FROM SERVICE s TO SERVICE 't' [ , 'instance' ]
// [ ON CONTRACT c ] [ WITH option , ... ]
TSqlStatement* beginDialogStatement();
// One option of BEGIN DIALOG: word = { ON | OFF | expression }; `mask` holds the kinds seen.
DialogOption* beginConversationArgument(std::uint64_t& mask);
ScalarExpressionDialogOption* scalarExpressionBeginDialogConversationArgument(const antlr::RefToken& word,
                                                                               std::uint64_t& mask);
OnOffDialogOption* onOffBeginDialogConversationArgument(const antlr::RefToken& word, std::uint64_t& mask);
// { ENABLE | DISABLE } TRIGGER { ALL | name , ... } ON { object | DATABASE | ALL SERVER }
TSqlStatement* enableTriggerStatement();
TSqlStatement* disableTriggerStatement();
void enableDisableTriggerBody(EnableDisableTriggerStatement* statement);
// The statement inside WAITFOR ( ... ): RECEIVE or GET CONVERSATION GROUP.
WaitForSupportedStatement* waitforInnerStatement();

#elif defined(KELVRA_STATEMENT_START)
// KELVRA_STATEMENT_START(FirstType, firstWord, SecondType, secondWord, Feature, rule)
KELVRA_STATEMENT_START(Identifier, "RECEIVE", None, nullptr, ServiceBroker, receiveStatement)
KELVRA_STATEMENT_START(Identifier, "GET", Identifier, nullptr, ServiceBroker, getConversationGroupStatement)
KELVRA_STATEMENT_START(Identifier, "MOVE", Identifier, nullptr, ServiceBroker, moveConversationStatement)
KELVRA_STATEMENT_START(Identifier, "SEND", On, nullptr, ServiceBroker, sendStatement)
KELVRA_STATEMENT_START(Identifier, "ENABLE", Trigger, nullptr, DdlTriggers, enableTriggerStatement)
KELVRA_STATEMENT_START(Identifier, "DISABLE", Trigger, nullptr, DdlTriggers, disableTriggerStatement)
KELVRA_STATEMENT_START(End, nullptr, None, nullptr, ServiceBroker, endConversationStatement)
#endif
