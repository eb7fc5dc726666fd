// Grammar area: scalar expressions by precedence, CASE, primary expressions,
// built-in function calls, OVER and WITHIN GROUP, the JSON and AI calls, and
// the literal rules the operands use.  Names and data types are declared in
// rules/Names.h and rules/DataTypes.h; the full-text and graph predicates in
// rules/Predicates.h.
// No include guard: included by rules/AllAreas.inc twice, once for each section.
#if defined(KELVRA_GRAMMAR_DECLARATIONS)
// Rule declarations (members of TSqlGrammar).

// The restrictions that an expression rule hands down to every operand.
enum class ExpressionFlags : std::uint32_t {
    None = 0,
    // A parenthesised query used as a scalar operand raises SQL46098.
    SubqueriesNotAllowed = 1,
    // The graph MATCH predicate is accepted (WHERE and the ON condition of MERGE).
    GraphMatchAllowed = 2,
};

// ---- operators (ExpressionOperators.cpp) -------------------------------------------
// The expression entry of the whole grammar.
ScalarExpression* expressionBinaryPri2(ExpressionFlags flags);
ScalarExpression* expressionBinaryPri1(ExpressionFlags flags);
ScalarExpression* expressionUnary(ExpressionFlags flags);
PrimaryExpression* expressionWithClrElements(ExpressionFlags flags);
PrimaryExpression* udtExpression();
UserDefinedTypeCallTarget* userDefinedTypeCallTarget();
FunctionCall* udtFunctionExpression(UserDefinedTypeCallTarget* target);
UserDefinedTypePropertyAccess* udtPropertyExpression(UserDefinedTypeCallTarget* target);
FunctionCall* expressionWithClrElementsFunctionCallPart();
bool AtTimeZoneAhead();

// ---- operands (ExpressionPrimary.cpp) ------------------------------------------------
PrimaryExpression* expressionPrimary(ExpressionFlags flags);
PrimaryExpression* expressionPrimaryByLookahead(ExpressionFlags flags);
PrimaryExpression* columnOrFunctionCall();
ParameterlessCall* parameterlessCall();
ParenthesisExpression* expressionParenthesis(ExpressionFlags flags);
PrimaryExpression* parenthesisDisambiguatorForExpressions(ExpressionFlags flags);
CaseExpression* caseExpression(ExpressionFlags flags);
SimpleCaseExpression* simpleCaseExpression(ScalarExpression* input, ExpressionFlags flags);
SearchedCaseExpression* searchedCaseExpression(ExpressionFlags flags);
SimpleWhenClause* simpleWhenClause(ExpressionFlags flags);
SearchedWhenClause* searchedWhenClause(ExpressionFlags flags);
ColumnReferenceExpression* vectorSearchColumnReferenceExpression();
ColumnReferenceExpression* starColumnReferenceExpression();
void specialColumn(ColumnReferenceExpression* column);
void systemColumn(ColumnReferenceExpression* column);
FunctionCall* userFunctionCall(MultiPartIdentifier* name);
void expressionWithDefaultList(TSqlFragment* owner, NodeList<ScalarExpression>& list);
ScalarExpression* expressionWithDefault();
void parenthesizedOptExpressionWithDefaultList(TSqlFragment* owner, NodeList<ScalarExpression>& list);
void expressionList(TSqlFragment* owner, NodeList<ScalarExpression>& list);
UniqueRowFilter uniqueRowFilter(antlr::RefToken& token);

// ---- literals and variables (ExpressionLiterals.cpp) ---------------------------------
ValueExpression* literal();
// A literal of class L holding the token's text, widened over it.
template <class L>
L* TokenLiteralOf(TSqlTokenType type);
ValueExpression* globalVariableOrVariableReference();
MoneyLiteral* moneyLiteral();
OdbcLiteral* odbcLiteral();
IntegerLiteral* integer();
NumericLiteral* numeric();
RealLiteral* real();
BinaryLiteral* binary();
StringLiteral* stringLiteral();
NullLiteral* nullLiteral();
IdentifierLiteral* identifierLiteral();
UnaryExpression* negativeConstant();
Literal* subroutineParameterLiteral();
ScalarExpression* possibleNegativeConstant();
ScalarExpression* signedIntegerOrReal();
void odbcInitiator();
OdbcFunctionCall* odbcFunctionCall();

// ---- built-in calls (ExpressionBuiltInCalls.cpp) --------------------------------------
CastCall* castCall();
TryCastCall* tryCastCall();
ConvertCall* convertCall();
TryConvertCall* tryConvertCall();
ParseCall* parseCall();
TryParseCall* tryParseCall();
IIfCall* iIfCall();
LeftFunctionCall* leftFunctionCall();
RightFunctionCall* rightFunctionCall();
void reservedBuiltInFunctionCallParameters(TSqlFragment* node, NodeList<ScalarExpression>& parameters);
PartitionFunctionCall* partitionFunctionCall();
NextValueForExpression* nextValueForCall();
NullIfExpression* nullIfExpression(ExpressionFlags flags);
CoalesceExpression* coalesceExpression(ExpressionFlags flags);
FunctionCall* trimCall();
void trim3ArgsBuiltInFunctionCall(FunctionCall* call);
void trimBuiltInFunctionCall(FunctionCall* call);
FunctionCall* builtInFunctionCall();
void regularBuiltInFunctionCall(FunctionCall* call);
void ignoreRespectNullsRegularBuiltInFunctionCall(FunctionCall* call);
void aggregateBuiltInFunctionCall(FunctionCall* call);
void withinGroupOrOverClause(FunctionCall* call);
void ignoreRespectNulls(FunctionCall* call);
template <class Node, auto SetType>
Node* castLikeCall(std::string_view word);
template <class Node, auto SetType>
Node* convertLikeCall(TSqlTokenType keyword);
template <class Node, auto SetType>
Node* parseLikeCall(std::string_view word);
template <class Node>
Node* leftOrRightCall(TSqlTokenType keyword);
bool regularArguments(FunctionCall* call);
void callClauses(FunctionCall* call);
// An Identifier holding the token's text as written, quote type 0, no range.
Identifier* CreateIdentifierFromToken(const antlr::Token* token);

// ---- JSON and AI calls (ExpressionJsonCalls.cpp) ------------------------------------
FunctionCall* jsonObjectCall();
FunctionCall* jsonArrayCall();
AIGenerateEmbeddingsFunctionCall* aiGenerateEmbeddingsFunctionCall();

// ---- Fabric DW AI calls and INVOKE_EXTERNAL_API (ExpressionAiCalls.cpp) -------------
// The call its word at LA(1) names, or null when the word is none of them.
PrimaryExpression* fabricAiCall();
template <class Node>
Node* aiCallHead(std::string_view word);
template <class Node>
Node* aiCallEnd(Node* node);
template <class Node>
Node* aiSingleArgumentCall(std::string_view word);
template <class Node>
Node* aiPairCall(std::string_view word, bool secondOptional);
template <class Node>
Node* aiListCall(std::string_view word, std::u16string_view errorWord);
InvokeExternalApiFunctionCall* invokeExternalApiFunctionCall();
void jsonObjectBuiltInFunctionCall(FunctionCall* call);
void jsonArrayBuiltInFunctionCall(FunctionCall* call);
void jsonObjectAggBuiltInFunctionCall(FunctionCall* call);
void jsonArrayAggBuiltInFunctionCall(FunctionCall* call);
void jsonQueryBuiltInFunctionCall(FunctionCall* call);
void jsonValueBuiltInFunctionCall(FunctionCall* call);
void jsonObjectExpressionList(FunctionCall* call, bool manyPairs);
void jsonObjectAggExpressionList(FunctionCall* call);
JsonKeyValue* jsonKeyValueExpression();
void jsonNullClauseFunction(FunctionCall* call);
void jsonReturningClause(FunctionCall* call);
void jsonValueReturningClause(FunctionCall* call);
SqlDataTypeReference* jsonDataType();
FunctionCall* jsonConstructorHead(std::string_view word);
void jsonNullAndReturningClauses(FunctionCall* call, const TokenSet& follow);
void jsonAggregateOver(FunctionCall* call);

// ---- windows (ExpressionWindows.cpp) ---------------------------------------------------
OverClause* overClause();
OverClause* overClauseBeginning();
OverClause* overClauseWithWindow();
OverClause* overClauseNoOrderBy();
OverClause* overClauseBeginningNoWindowName();
void RefuseWindowNameAlone(OverClause* node, const antlr::Token* close);
WindowDefinition* windowDefinition();
WindowClause* windowClause();
WindowFrameClause* windowFrameClause();
void windowFrameExtent(WindowFrameClause* frame);
WindowDelimiter* windowFrameDelimiter();
WithinGroupClause* withinGroupClause();
template <class Node>
void windowNameAndPartitions(Node* node, const TokenSet& follow);
template <class Node>
antlr::RefToken windowOrderAndFrame(Node* node);
void partitionByClause(TSqlFragment* owner, NodeList<ScalarExpression>& partitions);

// ---- search conditions (ExpressionBoolean.cpp) ------------------------------------------
BooleanExpression* booleanExpressionOr(ExpressionFlags flags);
BooleanExpression* booleanExpressionAnd(ExpressionFlags flags);
BooleanExpression* booleanExpressionUnary(ExpressionFlags flags);
BooleanExpression* booleanExpressionPrimary(ExpressionFlags flags);
BooleanParenthesisExpression* booleanExpressionParenthesis(ExpressionFlags flags);
BooleanExpression* booleanExpressionNullPredicate(ScalarExpression* operand);
BooleanComparisonType comparisonOperator();
BooleanExpression* betweenPredicate(ScalarExpression* operand, bool isNot, ExpressionFlags flags);
BooleanExpression* inPredicate(ScalarExpression* operand, bool isNot, ExpressionFlags flags);
BooleanExpression* likePredicate(ScalarExpression* operand, bool isNot, ExpressionFlags flags);
BooleanExpression* afterIsPredicate(ScalarExpression* operand, ExpressionFlags flags);
// IS [NOT] NULL or IS [NOT] DISTINCT FROM (the IS included) after the left
// operand; the ALL | ANY | SOME ( query ) forms only when `quantified`.
BooleanExpression* isPredicate(ScalarExpression* operand, ExpressionFlags flags, bool quantified);
// [NOT] DISTINCT FROM after IS (condition or index filter): `nullEnds` tells
// whether the token at a look-ahead position may follow a closing NULL.
BooleanExpression* distinctFromPredicate(ScalarExpression* operand, ExpressionFlags flags, bool quantified,
                                         bool (*nullEnds)(TSqlGrammar&, unsigned));
BooleanExpression* tsEqualCall();
BooleanExpression* updateCall();
BooleanExpression* regexpLikePredicate();

// ---- ORDER BY and GRAPH PATH (ExpressionWindows.cpp) -----------------------------------
// Also the ORDER BY of the queries.
// `allowAll`: ORDER BY ALL may stand here (a query's own ORDER BY, where the
// grammar has it); elsewhere ALL is an error.
OrderByClause* orderByClause(bool allowAll = false);
// What may follow a whole query and its ORDER BY or OFFSET clause.
bool IsQueryEnd(unsigned i);
ExpressionWithSortOrder* expressionWithSortOrder();
void graphPathClause(WithinGroupClause* clause);

// ---- the subquery as an operand (ExpressionPrimary.cpp) -------------------------------
// A parenthesised query as a scalar operand; the query area refuses it with
// SQL46098 where the flags forbid subqueries.
ScalarSubquery* subquery(ExpressionFlags flags);

#elif defined(KELVRA_STATEMENT_START)
// KELVRA_STATEMENT_START(FirstType, firstWord, SecondType, secondWord, Feature, rule)

#endif
