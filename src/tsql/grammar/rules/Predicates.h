// Grammar area: search conditions: AND, OR, NOT, comparisons, LIKE, IN, BETWEEN, EXISTS, full-text predicates.
// No include guard: included by rules/AllAreas.inc twice, once for each section.
#if defined(KELVRA_GRAMMAR_DECLARATIONS)
// Rule declarations (members of TSqlGrammar).

// ---- full-text predicates (ExpressionFullText.cpp) ----------------------------------
// { CONTAINS | FREETEXT } ( columns , search [ , LANGUAGE term ] )
FullTextPredicate* fulltextPredicate();
// One column of a full-text predicate: a wildcard or a column.
ColumnReferenceExpression* fulltextColumn();
// [ name . ] *: a wildcard column, optionally qualified.
ColumnReferenceExpression* starColumn();

// ---- graph MATCH patterns (ExpressionGraph.cpp) --------------------------------------
// MATCH ( pattern ): SQL46010 at MATCH unless the flags allow it (ExpressionBoolean.cpp).
BooleanExpression* graphMatchPredicate(ExpressionFlags flags);
// The pattern inside MATCH ( ... ): every part joined into one AND chain.
BooleanExpression* graphMatchPattern();
void graphMatchExpressionPattern(BooleanExpression*& pattern);
void graphMatchRecursivePattern(BooleanExpression*& pattern);
void graphMatchLastNodePattern(BooleanExpression*& pattern);
void graphCompositeMatchPattern(BooleanExpression*& pattern);
// Steps after `node` while the next token is '-' or '<', each added to the pattern.
void graphMatchChain(BooleanExpression*& pattern, GraphMatchNodeExpression* node);
GraphMatchNodeExpression* graphMatchNodeExpression(bool allowLastNode);
GraphMatchCompositeExpression* graphSingleMatchPattern(GraphMatchNodeExpression* left, bool allowLastNode);
GraphMatchCompositeExpression* graphSingleLeftMatchPattern(bool allowLastNode);
void graphMatchSPRightRecursivePattern(TSqlFragment* parent, NodeList<BooleanExpression>& steps);
void graphMatchSPLeftRecursivePattern(TSqlFragment* parent, NodeList<BooleanExpression>& steps);
GraphRecursiveMatchQuantifier* graphRecursiveMatchQuantifier();

#elif defined(KELVRA_STATEMENT_START)
// KELVRA_STATEMENT_START(FirstType, firstWord, SecondType, secondWord, Feature, rule)

#endif
