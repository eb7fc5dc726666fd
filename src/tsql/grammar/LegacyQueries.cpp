// Query forms only the oldest grammars have: COMPUTE clauses after a SELECT
// and the *= and =* outer-join comparisons.
#include "tsql/grammar/AreaSupport.h"

namespace kelvra::tsql {

using namespace area;

void TSqlGrammar::computeClausesOpt(SelectStatement* statement) {
    if (!Has(GrammarFeature::ComputeClause)) return;
    while (LAIs(1, T::Compute)) AddAndUpdateTokenInfo(statement, statement->ComputeClauses(), computeClause());
}

ComputeClause* TSqlGrammar::computeClause() {
    auto* clause = Create<ComputeClause>();
    const MatchedToken compute = MatchTokenPlain(T::Compute);
    UpdateTokenInfo(clause, compute);
    AddAndUpdateTokenInfo(clause, clause->ComputeFunctions(), computeFunction());
    while (LAIs(1, T::Comma)) {
        ConsumeToken(T::Comma);
        AddAndUpdateTokenInfo(clause, clause->ComputeFunctions(), computeFunction());
    }
    if (LAIs(1, T::By)) {
        ConsumeToken(T::By);
        expressionList(clause, clause->ByExpressions());
    }
    return clause;
}

// The node covers the expression and the closing parenthesis, not the word.
ComputeFunction* TSqlGrammar::computeFunction() {
    auto* function = Create<ComputeFunction>();
    antlr::RefToken word = MatchToken(T::Identifier);
    if (!IsGuessing())
        function->SetComputeFunctionType(
            ComputeFunctionTypeHelper::Instance().MatchOption(*word, SqlVersionFlags::All));
    ConsumeToken(T::LeftParenthesis);
    ScalarExpression* argument = expressionBinaryPri2(NoFlags);
    if (!IsGuessing()) function->SetExpression(argument);
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    UpdateTokenInfo(function, close);
    return function;
}

bool TSqlGrammar::OldOuterJoinOperatorAt(unsigned i) {
    return (LAIs(i, T::MultiplyEquals) || LAIs(i, T::RightOuterJoin)) && Has(GrammarFeature::OldStyleOuterJoins);
}

BooleanExpression* TSqlGrammar::joinPredicate(ScalarExpression* left, ExpressionFlags flags) {
    const BooleanComparisonType type =
        LAIs(1, T::MultiplyEquals) ? BooleanComparisonType::LeftOuterJoin : BooleanComparisonType::RightOuterJoin;
    consume();
    return ComparisonWithRight(*this, left, type, flags);
}

}  // namespace kelvra::tsql
