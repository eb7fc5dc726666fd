// Scalar expressions: calls of built-in functions.
//
// CAST, CONVERT, PARSE and their TRY_ forms, IIF, LEFT, RIGHT, $PARTITION,
// NEXT VALUE FOR, NULLIF, COALESCE and TRIM have argument forms of their own;
// every other call of an unquoted one-part name goes to `builtInFunctionCall`,
// which picks the JSON, window-value, regular or aggregate form from the
// first tokens of the argument list and the function's name.
#include "tsql/grammar/ExpressionSupport.h"

namespace kelvra::tsql {

using namespace expr;

namespace {

// Whether the call's stored name, upper-cased, is `word` (never while
// guessing: the name is not stored then).
bool NameIs(const FunctionCall* call, std::string_view word) {
    return call->FunctionName() != nullptr && text::EqualsIgnoreCaseAscii(call->FunctionName()->Value(), word) &&
           call->FunctionName()->Value().size() == word.size();
}

}  // namespace

// ---- CAST, CONVERT, PARSE -------------------------------------------------------

template <class Node, auto SetType>
Node* TSqlGrammar::castLikeCall(std::string_view word) {
    auto* node = Create<Node>();
    antlr::RefToken name = MatchToken(T::Identifier);
    ConsumeToken(T::LeftParenthesis);
    ScalarExpression* operand = expressionBinaryPri2(NoFlags);
    ConsumeToken(T::As);
    DataTypeReference* type = scalarDataType();
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    if (!IsGuessing()) {
        Match(name.get(), word);
        UpdateTokenInfo(node, name.get());
        (node->*SetType)(type);
        node->SetParameter(operand);
        UpdateTokenInfo(node, close);
    }
    return node;
}

CastCall* TSqlGrammar::castCall() { return castLikeCall<CastCall, &CastCall::SetDataType>("CAST"); }

TryCastCall* TSqlGrammar::tryCastCall() {
    return castLikeCall<TryCastCall, &TryCastCall::SetDataTypeReference>("TRY_CAST");
}

template <class Node, auto SetType>
Node* TSqlGrammar::convertLikeCall(TSqlTokenType keyword) {
    auto* node = Create<Node>();
    const MatchedToken word = MatchTokenPlain(keyword);
    ConsumeToken(T::LeftParenthesis);
    DataTypeReference* type = scalarDataType();
    ConsumeToken(T::Comma);
    ScalarExpression* value = expressionBinaryPri2(NoFlags);
    if (!IsGuessing()) {
        UpdateTokenInfo(node, word);
        (node->*SetType)(type);
        node->SetParameter(value);
    }
    if (LAIs(1, T::Comma)) {
        ConsumeToken(T::Comma);
        ScalarExpression* style = expressionBinaryPri2(NoFlags);
        if (!IsGuessing()) node->SetStyle(style);
    } else if (!LAIs(1, T::RightParenthesis)) {
        ThrowNoViableAlt();
    }
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    UpdateTokenInfo(node, close);
    return node;
}

ConvertCall* TSqlGrammar::convertCall() { return convertLikeCall<ConvertCall, &ConvertCall::SetDataType>(T::Convert); }

TryConvertCall* TSqlGrammar::tryConvertCall() {
    return convertLikeCall<TryConvertCall, &TryConvertCall::SetDataTypeReference>(T::TryConvert);
}

template <class Node, auto SetType>
Node* TSqlGrammar::parseLikeCall(std::string_view word) {
    auto* node = Create<Node>();
    antlr::RefToken name = MatchToken(T::Identifier);
    ConsumeToken(T::LeftParenthesis);
    ScalarExpression* value = expressionBinaryPri2(NoFlags);
    ConsumeToken(T::As);
    DataTypeReference* type = scalarDataType();
    if (!IsGuessing()) {
        Match(name.get(), word);
        UpdateTokenInfo(node, name.get());
        node->SetStringValue(value);
        (node->*SetType)(type);
    }
    if (LAIs(1, T::Identifier)) {
        antlr::RefToken usingWord = MatchToken(T::Identifier);
        if (!IsGuessing()) Match(usingWord.get(), "USING");
        ScalarExpression* culture = expressionBinaryPri2(NoFlags);
        if (!IsGuessing()) node->SetCulture(culture);
    } else if (!LAIs(1, T::RightParenthesis)) {
        ThrowNoViableAlt();
    }
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    UpdateTokenInfo(node, close);
    return node;
}

ParseCall* TSqlGrammar::parseCall() { return parseLikeCall<ParseCall, &ParseCall::SetDataType>("PARSE"); }

TryParseCall* TSqlGrammar::tryParseCall() {
    return parseLikeCall<TryParseCall, &TryParseCall::SetDataTypeReference>("TRY_PARSE");
}

IIfCall* TSqlGrammar::iIfCall() {
    auto* node = Create<IIfCall>();
    antlr::RefToken name = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        Match(name.get(), "IIF");
        UpdateTokenInfo(node, name.get());
    }
    ConsumeToken(T::LeftParenthesis);
    BooleanExpression* predicate = booleanExpressionOr(NoFlags);
    if (!IsGuessing()) node->SetPredicate(predicate);
    ConsumeToken(T::Comma);
    ScalarExpression* then = expressionBinaryPri2(NoFlags);
    if (!IsGuessing()) node->SetThenExpression(then);
    ConsumeToken(T::Comma);
    ScalarExpression* otherwise = expressionBinaryPri2(NoFlags);
    if (!IsGuessing()) node->SetElseExpression(otherwise);
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    UpdateTokenInfo(node, close);
    return node;
}

// ---- LEFT, RIGHT, $PARTITION, NEXT VALUE FOR ---------------------------------------

template <class Node>
Node* TSqlGrammar::leftOrRightCall(TSqlTokenType keyword) {
    auto* node = Create<Node>();
    const MatchedToken word = MatchTokenPlain(keyword);
    UpdateTokenInfo(node, word);
    reservedBuiltInFunctionCallParameters(node, node->Parameters());
    return node;
}

LeftFunctionCall* TSqlGrammar::leftFunctionCall() { return leftOrRightCall<LeftFunctionCall>(T::Left); }

RightFunctionCall* TSqlGrammar::rightFunctionCall() { return leftOrRightCall<RightFunctionCall>(T::Right); }

void TSqlGrammar::reservedBuiltInFunctionCallParameters(TSqlFragment* node, NodeList<ScalarExpression>& parameters) {
    ConsumeToken(T::LeftParenthesis);
    if (sets::Set50.member(LA(1)))
        expressionList(node, parameters);
    else if (!LAIs(1, T::RightParenthesis))
        ThrowNoViableAlt();
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    UpdateTokenInfo(node, close);
}

PartitionFunctionCall* TSqlGrammar::partitionFunctionCall() {
    auto* node = Create<PartitionFunctionCall>();
    if (LAIs(1, T::Identifier) || LAIs(1, T::QuotedIdentifier)) {
        Identifier* database = identifier();
        if (!IsGuessing()) node->SetDatabaseName(database);
        ConsumeToken(T::Dot);
    } else if (!LAIs(1, T::DollarPartition)) {
        ThrowNoViableAlt();
    }
    const MatchedToken partition = MatchTokenPlain(T::DollarPartition);
    UpdateTokenInfo(node, partition);
    ConsumeToken(T::Dot);
    Identifier* function = identifier();
    if (!IsGuessing()) node->SetFunctionName(function);
    ConsumeToken(T::LeftParenthesis);
    expressionList(node, node->Parameters());
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    UpdateTokenInfo(node, close);
    return node;
}

NextValueForExpression* TSqlGrammar::nextValueForCall() {
    auto* node = Create<NextValueForExpression>();
    antlr::RefToken next = MatchToken(T::Identifier);
    antlr::RefToken value = MatchToken(T::Identifier);
    ConsumeToken(T::For);
    SchemaObjectName* sequence = schemaObjectThreePartName();
    if (!IsGuessing()) {
        Match(next.get(), "NEXT");
        Match(value.get(), "VALUE");
        UpdateTokenInfo(node, next.get());
        node->SetSequenceName(sequence);
    }
    if (LAIs(1, T::Over)) {
        OverClause* over = overClause();
        if (!IsGuessing()) node->SetOverClause(over);
    } else if (!PrimaryFollow(*this).member(LA(1))) {
        ThrowNoViableAlt();
    }
    return node;
}

// ---- NULLIF, COALESCE -------------------------------------------------------------

NullIfExpression* TSqlGrammar::nullIfExpression(ExpressionFlags flags) {
    auto* node = Create<NullIfExpression>();
    const MatchedToken word = MatchTokenPlain(T::NullIf);
    UpdateTokenInfo(node, word);
    ConsumeToken(T::LeftParenthesis);
    ScalarExpression* first = expressionBinaryPri2(flags);
    if (!IsGuessing()) node->SetFirstExpression(first);
    ConsumeToken(T::Comma);
    ScalarExpression* second = expressionBinaryPri2(flags);
    if (!IsGuessing()) node->SetSecondExpression(second);
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    UpdateTokenInfo(node, close);
    return node;
}

CoalesceExpression* TSqlGrammar::coalesceExpression(ExpressionFlags flags) {
    auto* node = Create<CoalesceExpression>();
    const MatchedToken word = MatchTokenPlain(T::Coalesce);
    UpdateTokenInfo(node, word);
    ConsumeToken(T::LeftParenthesis);
    AddAndUpdateTokenInfo(node, node->Expressions(), expressionBinaryPri2(flags));
    int more = 0;
    while (LAIs(1, T::Comma)) {
        ConsumeToken(T::Comma);
        AddAndUpdateTokenInfo(node, node->Expressions(), expressionBinaryPri2(flags));
        ++more;
    }
    if (more == 0) ThrowNoViableAlt();
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    UpdateTokenInfo(node, close);
    return node;
}

// ---- TRIM -------------------------------------------------------------------------

FunctionCall* TSqlGrammar::trimCall() {
    auto* call = Create<FunctionCall>();
    Identifier* name = nonQuotedIdentifier();
    if (!IsGuessing()) {
        Match(name, "TRIM");
        call->SetFunctionName(name);
    }
    ConsumeToken(T::LeftParenthesis);
    if (Has(GrammarFeature::TrimLeadingTrailing) && LAIs(1, T::Identifier) && sets::Set50.member(LA(2)) &&
        NextTokenMatchesOneOf({"LEADING", "TRAILING", "BOTH"}))
        trim3ArgsBuiltInFunctionCall(call);
    else if (sets::Set50.member(LA(1)) && sets::Set218.member(LA(2)))
        trimBuiltInFunctionCall(call);
    else
        ThrowNoViableAlt();
    return call;
}

void TSqlGrammar::trim3ArgsBuiltInFunctionCall(FunctionCall* call) {
    antlr::RefToken option = MatchToken(T::Identifier);
    if (!IsGuessing()) call->SetTrimOptions(CreateIdentifierFromToken(option.get()));
    AddAndUpdateTokenInfo(call, call->Parameters(), expressionBinaryPri2(NoFlags));
    ConsumeToken(T::From);
    AddAndUpdateTokenInfo(call, call->Parameters(), expressionBinaryPri2(NoFlags));
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    UpdateTokenInfo(call, close);
}

void TSqlGrammar::trimBuiltInFunctionCall(FunctionCall* call) {
    AddAndUpdateTokenInfo(call, call->Parameters(), expressionBinaryPri2(NoFlags));
    if (LAIs(1, T::From)) {
        ConsumeToken(T::From);
        AddAndUpdateTokenInfo(call, call->Parameters(), expressionBinaryPri2(NoFlags));
    } else if (!LAIs(1, T::RightParenthesis)) {
        ThrowNoViableAlt();
    }
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    UpdateTokenInfo(call, close);
}

// ---- general calls ------------------------------------------------------------------

FunctionCall* TSqlGrammar::builtInFunctionCall() {
    RuleScope scope(*this);
    auto* call = Create<FunctionCall>();
    Identifier* name = nonQuotedIdentifier();
    if (!IsGuessing()) call->SetFunctionName(name);
    ConsumeToken(T::LeftParenthesis);
    const TSqlTokenType la1 = LAType(1);
    const int la2 = LA(2);
    const bool json = Has(GrammarFeature::JsonAggregates);
    if (json && sets::Set221.member(la1) && sets::Set222.member(la2) && NameIs(call, "JSON_OBJECTAGG"))
        jsonObjectAggBuiltInFunctionCall(call);
    else if (json && sets::Set50.member(la1) && sets::Set223.member(la2) && NameIs(call, "JSON_ARRAYAGG"))
        jsonArrayAggBuiltInFunctionCall(call);
    else if (json && sets::Set50.member(la1) && sets::Set176.member(la2) && NameIs(call, "JSON_QUERY"))
        jsonQueryBuiltInFunctionCall(call);
    else if (json && sets::Set50.member(la1) && sets::Set224.member(la2) && NameIs(call, "JSON_VALUE"))
        jsonValueBuiltInFunctionCall(call);
    else if (Has(GrammarFeature::IgnoreRespectNulls) && sets::Set225.member(la1) && sets::Set222.member(la2) &&
             (NameIs(call, "LAST_VALUE") || NameIs(call, "FIRST_VALUE") || NameIs(call, "LAG") ||
              NameIs(call, "LEAD")))
        ignoreRespectNullsRegularBuiltInFunctionCall(call);
    else if (sets::Set225.member(la1) && sets::Set222.member(la2))
        regularBuiltInFunctionCall(call);
    else if (la1 == T::All || la1 == T::Distinct)
        aggregateBuiltInFunctionCall(call);
    else
        ThrowNoViableAlt();
    return call;
}

// The argument list of a regular call up to and including ")"; returns
// whether it was an expression list.
bool TSqlGrammar::regularArguments(FunctionCall* call) {
    bool expressions = false;
    if (sets::Set50.member(LA(1))) {
        expressionList(call, call->Parameters());
        expressions = true;
    } else if (LAIs(1, T::Star)) {
        AddAndUpdateTokenInfo(call, call->Parameters(), starColumnReferenceExpression());
    } else if (!LAIs(1, T::RightParenthesis)) {
        ThrowNoViableAlt();
    }
    return expressions;
}

void TSqlGrammar::regularBuiltInFunctionCall(FunctionCall* call) {
    if (regularArguments(call) && !IsGuessing()) NormalizeDatePartFunctionFirstParameter(call);
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    UpdateTokenInfo(call, close);
    callClauses(call);
}

void TSqlGrammar::ignoreRespectNullsRegularBuiltInFunctionCall(FunctionCall* call) {
    regularArguments(call);
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    UpdateTokenInfo(call, close);
    if (LAIs(1, T::Identifier) && LAIs(2, T::Identifier) && NextTokenMatchesOneOf({"IGNORE", "RESPECT"}))
        ignoreRespectNulls(call);
    else if (!(CallFollow(*this).member(LA(1)) && sets::Set122.member(LA(2))))
        ThrowNoViableAlt();
    callClauses(call);
}

// WITHIN GROUP or OVER after a regular call, or nothing.
void TSqlGrammar::callClauses(FunctionCall* call) {
    const TSqlTokenType la1 = LAType(1);
    const TSqlTokenType la2 = LAType(2);
    if ((la1 == T::Over || la1 == T::Identifier) && sets::Set234.member(la2) &&
        ((la1 == T::Over && (la2 == T::LeftParenthesis || la2 == T::Identifier)) ||
         (Has(GrammarFeature::WithinGroup) && NextTokenMatches("WITHIN") && la2 == T::Group &&
          LAIs(3, T::LeftParenthesis))))
        withinGroupOrOverClause(call);
    else if (!(PrimaryFollow(*this).member(la1) && sets::Set122.member(la2)))
        ThrowNoViableAlt();
}

void TSqlGrammar::ignoreRespectNulls(FunctionCall* call) {
    antlr::RefToken first = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        Match(first.get(), "IGNORE", "RESPECT");
        AddAndUpdateTokenInfo(call, call->IgnoreRespectNulls(), CreateIdentifierFromToken(first.get()));
    }
    antlr::RefToken nulls = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        Match(nulls.get(), "NULLS");
        AddAndUpdateTokenInfo(call, call->IgnoreRespectNulls(), CreateIdentifierFromToken(nulls.get()));
    }
}

void TSqlGrammar::withinGroupOrOverClause(FunctionCall* call) {
    if (LAIs(1, T::Over)) {
        OverClause* over = overClause();
        if (!IsGuessing()) call->SetOverClause(over);
    } else if (LAIs(1, T::Identifier)) {
        WithinGroupClause* within = withinGroupClause();
        if (!IsGuessing()) call->SetWithinGroupClause(within);
        if (LAIs(1, T::Over) || !Has(GrammarFeature::WithinGroupWithoutOver)) {
            OverClause* over = overClauseNoOrderBy();  // an OVER clause is required before it may be left out
            if (!IsGuessing()) call->SetOverClause(over);
        } else if (!PrimaryFollow(*this).member(LA(1))) {
            ThrowNoViableAlt();
        }
    } else {
        ThrowNoViableAlt();
    }
}

void TSqlGrammar::aggregateBuiltInFunctionCall(FunctionCall* call) {
    antlr::RefToken filterToken;
    const UniqueRowFilter filter = uniqueRowFilter(filterToken);
    ScalarExpression* operand = expressionBinaryPri2(NoFlags);
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    if (!IsGuessing()) {
        call->SetUniqueRowFilter(filter);
        AddAndUpdateTokenInfo(call, call->Parameters(), operand);
        UpdateTokenInfo(call, close);
    }
    if (LAIs(1, T::Over)) {
        OverClause* over = overClauseNoOrderBy();
        if (!IsGuessing()) {
            call->SetOverClause(over);
            CheckForDistinctInWindowedAggregate(call, filterToken.get());
        }
    } else if (!PrimaryFollow(*this).member(LA(1))) {
        ThrowNoViableAlt();
    }
}

}  // namespace kelvra::tsql
