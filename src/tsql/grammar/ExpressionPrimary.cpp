// Scalar expressions: the operands.
//
// `expressionPrimary` picks the one rule that parses the operand from the next
// tokens (a switch for the tokens that name their operand alone, then tests in
// a fixed order) and applies an optional COLLATE to what it read.  The rules of
// the operands that are not function calls live here too: column references,
// parameterless calls, parentheses, CASE, variables, money and ODBC literals.
#include "tsql/grammar/ExpressionSupport.h"

namespace kelvra::tsql {

using namespace expr;

PrimaryExpression* TSqlGrammar::expressionPrimary(ExpressionFlags flags) {
    RuleScope scope(*this);
    PrimaryExpression* result = nullptr;
    switch (LAType(1)) {
        case T::LeftParenthesis: result = parenthesisDisambiguatorForExpressions(flags); break;
        case T::OdbcInitiator:
            odbcInitiator();  // raises SQL46036 unless guessing
            result = Create<ParenthesisExpression>();  // a stand-in, never stored
            break;
        case T::User:
        case T::CurrentUser:
        case T::SessionUser:
        case T::SystemUser:
        case T::CurrentTimestamp:
        case T::CurrentDate: result = parameterlessCall(); break;
        case T::Case: result = caseExpression(flags); break;
        case T::Convert: result = convertCall(); break;
        case T::TryConvert: result = tryConvertCall(); break;
        case T::Left: result = leftFunctionCall(); break;
        case T::Right: result = rightFunctionCall(); break;
        case T::NullIf: result = nullIfExpression(flags); break;
        case T::Coalesce: result = coalesceExpression(flags); break;
        default: result = expressionPrimaryByLookahead(flags); break;
    }
    collationOpt(result);
    return result;
}

// The tests of `expressionPrimary` after its switch, in their order.
PrimaryExpression* TSqlGrammar::expressionPrimaryByLookahead(ExpressionFlags flags) {
    const TSqlTokenType la1 = LAType(1);
    if (la1 == T::LeftCurly && LAIs(2, T::Identifier) && TokenMatches(2, "FN")) return odbcFunctionCall();
    if (sets::Set22.member(la1) && PrimaryFollow(*this).member(LA(2))) return Require(literal());
    if (la1 == T::Identifier && LAIs(2, T::LeftParenthesis)) {
        // A plain name and "(": a call.  The words with rules of their own
        // first, then any other built-in or user function.
        if (NextTokenMatches("CAST")) return castCall();
        if (Has(GrammarFeature::TryConvertAndParse)) {
            if (NextTokenMatches("TRY_CAST")) return tryCastCall();
            if (NextTokenMatches("PARSE")) return parseCall();
            if (NextTokenMatches("TRY_PARSE")) return tryParseCall();
        }
        if (Has(GrammarFeature::IifChooseConcat) && NextTokenMatches("IIF")) return iIfCall();
        if (Has(GrammarFeature::AiFunctions) && NextTokenMatches("AI_GENERATE_EMBEDDINGS"))
            return aiGenerateEmbeddingsFunctionCall();
        if (Has(GrammarFeature::JsonFunctions)) {
            if (NextTokenMatches("JSON_OBJECT")) return jsonObjectCall();
            if (NextTokenMatches("JSON_ARRAY")) return jsonArrayCall();
        }
        if (Has(GrammarFeature::TrimAndTranslate) && NextTokenMatches("TRIM") && !LAIs(3, T::Star)) return trimCall();
        if (Has(GrammarFeature::FabricAiFunctions))
            if (PrimaryExpression* call = fabricAiCall()) return call;
        return builtInFunctionCall();
    }
    if ((la1 == T::DollarPartition && LAIs(2, T::Dot)) ||
        ((la1 == T::Identifier || la1 == T::QuotedIdentifier) && LAIs(2, T::Dot) && LAIs(3, T::DollarPartition)))
        return partitionFunctionCall();
    if (Has(GrammarFeature::Sequences) && la1 == T::Identifier && LAIs(2, T::Identifier) &&
        NextTokenMatches("NEXT") && TokenMatches(2, "VALUE"))
        return nextValueForCall();
    if (sets::Set45.member(la1) && PrimaryFollow(*this).member(LA(2))) return columnOrFunctionCall();
    ThrowNoViableAlt();
}

PrimaryExpression* TSqlGrammar::columnOrFunctionCall() {
    RuleScope scope(*this);
    auto* column = Create<ColumnReferenceExpression>();
    MultiPartIdentifier* name = nullptr;
    switch (LAType(1)) {
        case T::IdentityColumn:
        case T::RowGuidColumn:
        case T::PseudoColumn: specialColumn(column); break;
        case T::Dot:
        case T::Identifier:
        case T::QuotedIdentifier: {
            name = multiPartIdentifier(-1);
            const TSqlTokenType la2 = LAType(2);
            if (LAIs(1, T::Dot) &&
                (la2 == T::IdentityColumn || la2 == T::RowGuidColumn || la2 == T::PseudoColumn)) {
                ConsumeToken(T::Dot);
                specialColumn(column);
            } else if (LAIs(1, T::LeftParenthesis) && sets::Set226.member(la2)) {
                return userFunctionCall(name);
            } else if (!(PrimaryFollow(*this).member(LA(1)) && sets::Set122.member(la2))) {
                ThrowNoViableAlt();
            }
            break;
        }
        default: ThrowNoViableAlt();
    }
    if (!IsGuessing()) {
        if (name != nullptr) column->SetMultiPartIdentifier(name);
        CheckSpecialColumn(column);
        CheckTableNameExistsForColumn(column, false);
    }
    return column;
}

ParameterlessCall* TSqlGrammar::parameterlessCall() {
    auto* call = Create<ParameterlessCall>();
    ParameterlessCallType type{};
    switch (LAType(1)) {
        case T::User: type = ParameterlessCallType::User; break;
        case T::CurrentUser: type = ParameterlessCallType::CurrentUser; break;
        case T::SessionUser: type = ParameterlessCallType::SessionUser; break;
        case T::SystemUser: type = ParameterlessCallType::SystemUser; break;
        case T::CurrentTimestamp: type = ParameterlessCallType::CurrentTimestamp; break;
        case T::CurrentDate: type = ParameterlessCallType::CurrentDate; break;
        default: ThrowNoViableAlt();
    }
    const MatchedToken word = MatchTokenPlain(LAType(1));
    if (!IsGuessing()) {
        UpdateTokenInfo(call, word);
        call->SetParameterlessCallType(type);
    }
    return call;
}

ParenthesisExpression* TSqlGrammar::expressionParenthesis(ExpressionFlags flags) {
    RuleScope scope(*this);
    auto* node = Create<ParenthesisExpression>();
    const MatchedToken open = MatchTokenPlain(T::LeftParenthesis);
    ScalarExpression* inner = expressionBinaryPri2(flags);
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    if (!IsGuessing()) {
        UpdateTokenInfo(node, open);
        node->SetExpression(inner);
        UpdateTokenInfo(node, close);
    }
    return node;
}

// ---- CASE -------------------------------------------------------------------

CaseExpression* TSqlGrammar::caseExpression(ExpressionFlags flags) {
    RuleScope scope(*this);
    const MatchedToken caseToken = MatchTokenPlain(T::Case);
    CaseExpression* result = nullptr;
    if (sets::Set50.member(LA(1))) {
        ScalarExpression* input = expressionBinaryPri2(NoFlags);
        result = simpleCaseExpression(input, flags);
    } else if (LAIs(1, T::When)) {
        result = searchedCaseExpression(flags);
    } else {
        ThrowNoViableAlt();
    }
    if (LAIs(1, T::Else)) {
        ConsumeToken(T::Else);
        ScalarExpression* otherwise = expressionBinaryPri2(NoFlags);
        if (!IsGuessing()) result->SetElseExpression(otherwise);
    } else if (!LAIs(1, T::End)) {
        ThrowNoViableAlt();
    }
    const MatchedToken end = MatchTokenPlain(T::End);
    if (!IsGuessing()) {
        UpdateTokenInfo(result, caseToken);
        UpdateTokenInfo(result, end);
    }
    return result;
}

SimpleCaseExpression* TSqlGrammar::simpleCaseExpression(ScalarExpression* input, ExpressionFlags flags) {
    auto* node = Create<SimpleCaseExpression>();
    if (!IsGuessing()) node->SetInputExpression(input);
    if (!LAIs(1, T::When)) ThrowNoViableAlt();
    while (LAIs(1, T::When)) AddAndUpdateTokenInfo(node, node->WhenClauses(), simpleWhenClause(flags));
    return node;
}

SearchedCaseExpression* TSqlGrammar::searchedCaseExpression(ExpressionFlags flags) {
    auto* node = Create<SearchedCaseExpression>();
    if (!LAIs(1, T::When)) ThrowNoViableAlt();
    while (LAIs(1, T::When)) AddAndUpdateTokenInfo(node, node->WhenClauses(), searchedWhenClause(flags));
    return node;
}

SimpleWhenClause* TSqlGrammar::simpleWhenClause(ExpressionFlags flags) {
    auto* clause = Create<SimpleWhenClause>();
    const MatchedToken when = MatchTokenPlain(T::When);
    UpdateTokenInfo(clause, when);
    ScalarExpression* value = expressionBinaryPri2(flags);
    if (!IsGuessing()) clause->SetWhenExpression(value);
    ConsumeToken(T::Then);
    ScalarExpression* then = expressionBinaryPri2(flags);
    if (!IsGuessing()) clause->SetThenExpression(then);
    return clause;
}

SearchedWhenClause* TSqlGrammar::searchedWhenClause(ExpressionFlags flags) {
    auto* clause = Create<SearchedWhenClause>();
    const MatchedToken when = MatchTokenPlain(T::When);
    UpdateTokenInfo(clause, when);
    BooleanExpression* condition = booleanExpressionOr(flags);
    if (!IsGuessing()) clause->SetWhenExpression(condition);
    ConsumeToken(T::Then);
    ScalarExpression* then = expressionBinaryPri2(flags);
    if (!IsGuessing()) clause->SetThenExpression(then);
    return clause;
}

ColumnReferenceExpression* TSqlGrammar::vectorSearchColumnReferenceExpression() {
    auto* column = Create<ColumnReferenceExpression>();
    MultiPartIdentifier* name = multiPartIdentifier(4);
    if (!IsGuessing()) {
        column->SetColumnType(ColumnType::Regular);
        column->SetMultiPartIdentifier(name);
    }
    return column;
}

// A parenthesised query used as a value; the query area checks where
// subqueries are not allowed.
ScalarSubquery* TSqlGrammar::subquery(ExpressionFlags flags) { return scalarSubquery(flags); }

}  // namespace kelvra::tsql
