// Grammar area: event notifications, extended-event sessions and the small
// predicate language of event sessions and server audits.
// No include guard: included by rules/AllAreas.inc twice, once for each section.
#if defined(KELVRA_GRAMMAR_DECLARATIONS)
// Rule declarations (members of TSqlGrammar).

// ---- event notifications (Events.cpp) ----------------------------------------------------
// CREATE EVENT, then NOTIFICATION or SESSION.
TSqlStatement* createEventStatement();
// NOTIFICATION name ON scope [ WITH FAN_IN ] FOR event { , event } TO SERVICE 'service' , 'instance'
CreateEventNotificationStatement* createEventNotificationStatement();
// ON { DATABASE | QUEUE name | SERVER }
EventNotificationObjectScope* eventNotificationObjectScope();
// An event type or event group word.
EventTypeGroupContainer* eventTypeGroupContainer();

// ---- event sessions (EventsSessions.cpp) ---------------------------------------------------
// SESSION name ON scope ADD EVENT ... [ ADD TARGET ... ] [ WITH ( options ) ] (after CREATE EVENT)
CreateEventSessionStatement* createEventSessionStatement();
// ALTER EVENT SESSION name ON scope { event list | target list | DROP lists | WITH ( ... ) | STATE = ... }
TSqlStatement* alterEventSessionStatement();
void eventSessionScope(EventSessionStatement* statement);
void eventDeclarationList(EventSessionStatement* statement);
void targetDeclarationList(EventSessionStatement* statement);
void dropEventDeclarationList(AlterEventSessionStatement* statement);
void dropTargetDeclarationList(AlterEventSessionStatement* statement);
// WITH ( option , ... ) when WITH and ( follow.
void optSessionOptionList(EventSessionStatement* statement);
void sessionOptionList(EventSessionStatement* statement);
EventDeclaration* eventDeclaration();
TargetDeclaration* targetDeclaration();
void eventDeclarationSetParameters(EventDeclaration* declaration);
void eventDeclarationActionParameters(EventDeclaration* declaration);
EventDeclarationSetParameter* eventDeclarationSetParameter();
// Two or three dotted parts.
EventSessionObjectName* eventSessionNonEmptyThreePartObjectName();
SessionOption* sessionOption();

// ---- event predicates and values (EventsPredicates.cpp) ------------------------------------
BooleanExpression* eventBooleanExpressionOr();
BooleanExpression* eventBooleanExpressionAnd();
BooleanExpression* eventBooleanExpressionUnary();
BooleanParenthesisExpression* eventBooleanExpressionParenthesis();
// source op value | package.function ( source , value )
BooleanExpression* eventDeclarationPredicateParameter();
void eventDeclarationCompareFunction(EventDeclarationCompareFunctionParameter* function);
void eventDeclarationComparisonPredicate(BooleanComparisonExpression* comparison, EventSessionObjectName* source);
// One to three dotted parts.
EventSessionObjectName* eventSessionOneOrTwoOrThreePartObjectName();
// A constant: ( value ), - number, or a number or string literal.
ScalarExpression* eventDeclarationValue();
ParenthesisExpression* eventSessionExpressionParenthesis();
Literal* eventSessionLiteral();

#elif defined(KELVRA_STATEMENT_START)
// KELVRA_STATEMENT_START(FirstType, firstWord, SecondType, secondWord, Feature, rule)
KELVRA_OBJECT_STATEMENT_START(Create, "EVENT", ServiceBroker, createEventStatement, Word)
KELVRA_OBJECT_STATEMENT_START(Alter, "EVENT", EventSessions, alterEventSessionStatement, Word)
#endif
