// Scalar expressions: the JSON constructors, aggregates and queries, and
// AI_GENERATE_EMBEDDINGS.
#include "tsql/grammar/ExpressionSupport.h"

namespace kelvra::tsql {

using namespace expr;

namespace {

bool NullOrCloseOrWord(TSqlTokenType t) {
    return t == T::Null || t == T::RightParenthesis || t == T::Identifier;
}

// The built-in types that JSON_VALUE ... RETURNING accepts.
bool JsonValueReturnType(SqlDataTypeOption option) {
    switch (option) {
        case SqlDataTypeOption::BigInt:
        case SqlDataTypeOption::Int:
        case SqlDataTypeOption::SmallInt:
        case SqlDataTypeOption::TinyInt:
        case SqlDataTypeOption::Bit:
        case SqlDataTypeOption::Decimal:
        case SqlDataTypeOption::Numeric:
        case SqlDataTypeOption::Float:
        case SqlDataTypeOption::Real:
        case SqlDataTypeOption::Char:
        case SqlDataTypeOption::VarChar:
        case SqlDataTypeOption::NChar:
        case SqlDataTypeOption::NVarChar:
        case SqlDataTypeOption::Date:
        case SqlDataTypeOption::Time:
        case SqlDataTypeOption::DateTime2:
        case SqlDataTypeOption::DateTimeOffset: return true;
        default: return false;
    }
}

}  // namespace

// JSON_OBJECT ( ... ) and JSON_ARRAY ( ... ): the name and "(".
FunctionCall* TSqlGrammar::jsonConstructorHead(std::string_view word) {
    auto* call = Create<FunctionCall>();
    Identifier* name = nonQuotedIdentifier();
    if (!IsGuessing()) {
        Match(name, word);
        call->SetFunctionName(name);
    }
    ConsumeToken(T::LeftParenthesis);
    return call;
}

FunctionCall* TSqlGrammar::jsonObjectCall() {
    FunctionCall* call = jsonConstructorHead("JSON_OBJECT");
    jsonObjectBuiltInFunctionCall(call);
    return call;
}

FunctionCall* TSqlGrammar::jsonArrayCall() {
    FunctionCall* call = jsonConstructorHead("JSON_ARRAY");
    jsonArrayBuiltInFunctionCall(call);
    return call;
}

void TSqlGrammar::jsonObjectBuiltInFunctionCall(FunctionCall* call) {
    if (sets::Set221.member(LA(1)) && sets::Set220.member(LA(2)))
        jsonObjectExpressionList(call, true);
    else if (!(LAIs(1, T::RightParenthesis) && PrimaryFollow(*this).member(LA(2))))
        ThrowNoViableAlt();
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    UpdateTokenInfo(call, close);
}

// The pairs, the null clause and the returning clause of JSON_OBJECT (any
// number of pairs, `follow` the expression-follow tokens) or JSON_OBJECTAGG
// (at most one pair, set 230).
void TSqlGrammar::jsonObjectExpressionList(FunctionCall* call, bool manyPairs) {
    const TokenSet follow = manyPairs ? PrimaryFollow(*this) : CallFollow(*this);
    if (sets::Set227.member(LA(1)) && sets::Set228.member(LA(2))) {
        AddAndUpdateTokenInfo(call, call->JsonParameters(), jsonKeyValueExpression());
        while (manyPairs && LAIs(1, T::Comma)) {
            ConsumeToken(T::Comma);
            AddAndUpdateTokenInfo(call, call->JsonParameters(), jsonKeyValueExpression());
        }
    } else if (!(NullOrCloseOrWord(LAType(1)) && follow.member(LA(2)))) {
        ThrowNoViableAlt();
    }
    jsonNullAndReturningClauses(call, follow);
}

void TSqlGrammar::jsonObjectAggExpressionList(FunctionCall* call) { jsonObjectExpressionList(call, false); }

// [ NULL ON NULL | ABSENT ON NULL ] [ RETURNING JSON ], up to the ")".
// Without RETURNING a word after the values can only begin ABSENT ON NULL.
void TSqlGrammar::jsonNullAndReturningClauses(FunctionCall* call, const TokenSet& follow) {
    if (!Has(GrammarFeature::JsonAggregates)) {
        if (LAIs(1, T::Null) || LAIs(1, T::Identifier))
            jsonNullClauseFunction(call);
        else if (!LAIs(1, T::RightParenthesis))
            ThrowNoViableAlt();
        return;
    }
    if ((LAIs(1, T::Null) || LAIs(1, T::Identifier)) && LAIs(2, T::On))
        jsonNullClauseFunction(call);
    else if (!((LAIs(1, T::RightParenthesis) || LAIs(1, T::Identifier)) && follow.member(LA(2))))
        ThrowNoViableAlt();
    if (LAIs(1, T::Identifier))
        jsonReturningClause(call);
    else if (!LAIs(1, T::RightParenthesis))
        ThrowNoViableAlt();
}

JsonKeyValue* TSqlGrammar::jsonKeyValueExpression() {
    RuleScope scope(*this);
    auto* pair = Create<JsonKeyValue>();
    // A label key may carry a qualifier (t.name:) only where the JSON
    // aggregates exist; before them a key label stands alone.
    const bool qualifiedKeys = Has(GrammarFeature::JsonAggregates);
    if (qualifiedKeys ? sets::Set229.member(LA(1)) && sets::Set50.member(LA(2)) && Guess([&] {
            if (LAIs(1, T::Label)) {
                ConsumeToken(T::Label);
            } else {
                ConsumeToken(T::Identifier);
                ConsumeToken(T::Dot);
                ConsumeToken(T::Label);
            }
        })
                      : LAIs(1, T::Label)) {
        MultiPartIdentifier* prefix = nullptr;
        if (LAIs(1, T::Dot) || LAIs(1, T::Identifier) || LAIs(1, T::QuotedIdentifier)) {
            prefix = multiPartIdentifier(2);
            ConsumeToken(T::Dot);
        } else if (!LAIs(1, T::Label)) {
            ThrowNoViableAlt();
        }
        antlr::RefToken label = MatchToken(T::Label);
        if (!IsGuessing()) {
            auto* part = Create<Identifier>();
            MultiPartIdentifier* name = prefix != nullptr ? prefix : Create<MultiPartIdentifier>();
            auto* column = Create<ColumnReferenceExpression>();
            CreateIdentifierFromLabel(label.get(), part, name);
            column->SetMultiPartIdentifier(name);
            pair->SetJsonKeyName(column);
        }
    } else if (sets::Set50.member(LA(1)) && sets::Set228.member(LA(2))) {
        ScalarExpression* key = expressionBinaryPri2(NoFlags);
        if (!IsGuessing()) pair->SetJsonKeyName(key);
        ConsumeToken(T::Colon);
    } else {
        ThrowNoViableAlt();
    }
    ScalarExpression* value = expressionBinaryPri2(NoFlags);
    if (!IsGuessing()) pair->SetJsonValue(value);
    return pair;
}

void TSqlGrammar::jsonArrayBuiltInFunctionCall(FunctionCall* call) {
    if (sets::Set50.member(LA(1)) && sets::Set233.member(LA(2)))
        expressionList(call, call->Parameters());
    else if (!(NullOrCloseOrWord(LAType(1)) && PrimaryFollow(*this).member(LA(2))))
        ThrowNoViableAlt();
    jsonNullAndReturningClauses(call, PrimaryFollow(*this));
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    UpdateTokenInfo(call, close);
}

void TSqlGrammar::jsonObjectAggBuiltInFunctionCall(FunctionCall* call) {
    if (sets::Set221.member(LA(1)) && sets::Set222.member(LA(2)))
        jsonObjectAggExpressionList(call);
    else if (!(LAIs(1, T::RightParenthesis) && CallFollow(*this).member(LA(2))))
        ThrowNoViableAlt();
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    UpdateTokenInfo(call, close);
    jsonAggregateOver(call);
}

void TSqlGrammar::jsonArrayAggBuiltInFunctionCall(FunctionCall* call) {
    AddAndUpdateTokenInfo(call, call->Parameters(), expressionBinaryPri2(NoFlags));
    if (LAIs(1, T::Order)) {
        OrderByClause* order = orderByClause();
        if (!IsGuessing()) call->SetJsonOrderByClause(order);
    } else if (!NullOrCloseOrWord(LAType(1))) {
        ThrowNoViableAlt();
    }
    jsonNullAndReturningClauses(call, CallFollow(*this));
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    UpdateTokenInfo(call, close);
    jsonAggregateOver(call);
}

// The optional OVER ( [PARTITION BY ...] ) of the JSON aggregates.
void TSqlGrammar::jsonAggregateOver(FunctionCall* call) {
    if (LAIs(1, T::Over)) {
        OverClause* over = overClauseNoOrderBy();
        if (!IsGuessing()) call->SetOverClause(over);
    } else if (!PrimaryFollow(*this).member(LA(1))) {
        ThrowNoViableAlt();
    }
}

void TSqlGrammar::jsonQueryBuiltInFunctionCall(FunctionCall* call) {
    AddAndUpdateTokenInfo(call, call->Parameters(), expressionBinaryPri2(NoFlags));
    if (LAIs(1, T::Comma)) {
        ConsumeToken(T::Comma);
        AddAndUpdateTokenInfo(call, call->Parameters(), expressionBinaryPri2(NoFlags));
    } else if (!LAIs(1, T::With) && !LAIs(1, T::RightParenthesis)) {
        ThrowNoViableAlt();
    }
    if (LAIs(1, T::With)) {
        ConsumeToken(T::With);
        antlr::RefToken array = MatchToken(T::Identifier);
        antlr::RefToken wrapper = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            if (!text::EqualsIgnoreCaseAscii(TextOf(array), "ARRAY")) throw GetUnexpectedTokenErrorException(array.get());
            if (!text::EqualsIgnoreCaseAscii(TextOf(wrapper), "WRAPPER"))
                throw GetUnexpectedTokenErrorException(wrapper.get());
            call->SetWithArrayWrapper(true);
        }
    } else if (!LAIs(1, T::RightParenthesis)) {
        ThrowNoViableAlt();
    }
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    UpdateTokenInfo(call, close);
}

void TSqlGrammar::jsonValueBuiltInFunctionCall(FunctionCall* call) {
    AddAndUpdateTokenInfo(call, call->Parameters(), expressionBinaryPri2(NoFlags));
    ConsumeToken(T::Comma);
    AddAndUpdateTokenInfo(call, call->Parameters(), expressionBinaryPri2(NoFlags));
    if (LAIs(1, T::Identifier))
        jsonValueReturningClause(call);
    else if (!LAIs(1, T::RightParenthesis))
        ThrowNoViableAlt();
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    UpdateTokenInfo(call, close);
}

void TSqlGrammar::jsonNullClauseFunction(FunctionCall* call) {
    if (LAIs(1, T::Null)) {
        ConsumeToken(T::Null);
        ConsumeToken(T::On);
        ConsumeToken(T::Null);
        if (!IsGuessing()) {
            auto* word = Create<Identifier>();
            word->SetValue(u"NULL");
            call->AbsentOrNullOnNull().Add(Arena(), word);
        }
    } else if (LAIs(1, T::Identifier)) {
        antlr::RefToken absent = MatchToken(T::Identifier);
        ConsumeToken(T::On);
        ConsumeToken(T::Null);
        if (!IsGuessing()) {
            Match(absent.get(), "ABSENT");
            UpdateTokenInfo(call, absent.get());
            call->AbsentOrNullOnNull().Add(Arena(), CreateIdentifierFromToken(absent.get()));
        }
    } else {
        ThrowNoViableAlt();
    }
}

void TSqlGrammar::jsonReturningClause(FunctionCall* call) {
    antlr::RefToken returning = MatchToken(T::Identifier);
    SqlDataTypeReference* type = jsonDataType();
    if (!IsGuessing()) {
        Match(returning.get(), "RETURNING");
        UpdateTokenInfo(call, returning.get());
        call->ReturnType().Add(Arena(), type);
    }
}

SqlDataTypeReference* TSqlGrammar::jsonDataType() {
    SchemaObjectName* name = schemaObjectTwoPartName();
    if (IsGuessing()) return nullptr;
    const Identifier* base = Require(Require(name)->Identifiers().Last());
    if (!text::EqualsIgnoreCaseAscii(base->Value(), "JSON")) {
        const text::String found(base->Value());
        ThrowParseErrorException("SQL46005", GetFirstToken(name), TSqlParserResource::SQL46005Message,
                                 {text::String(u"JSON"), found});
    }
    auto* type = Create<SqlDataTypeReference>();
    type->SetName(name);
    type->SetSqlDataTypeOption(SqlDataTypeOption::Json);
    return type;
}

void TSqlGrammar::jsonValueReturningClause(FunctionCall* call) {
    antlr::RefToken returning = MatchToken(T::Identifier);
    DataTypeReference* type = scalarDataType();
    if (IsGuessing()) return;
    Match(returning.get(), "RETURNING");
    UpdateTokenInfo(call, returning.get());
    if (const auto* sqlType = As<SqlDataTypeReference>(type);
        sqlType != nullptr && !JsonValueReturnType(sqlType->SqlDataTypeOption())) {
        ThrowParseErrorException("SQL46005", GetFirstToken(type), TSqlParserResource::SQL46005Message,
                                 {text::String(u"supported data type"),
                                  text::FromUtf8(ToString(sqlType->SqlDataTypeOption()))});
    }
    call->ReturnType().Add(Arena(), type);
}

AIGenerateEmbeddingsFunctionCall* TSqlGrammar::aiGenerateEmbeddingsFunctionCall() {
    auto* node = Create<AIGenerateEmbeddingsFunctionCall>();
    antlr::RefToken name = MatchToken(T::Identifier);
    ConsumeToken(T::LeftParenthesis);
    if (!IsGuessing()) {
        Match(name.get(), "AI_GENERATE_EMBEDDINGS");
        UpdateTokenInfo(node, name.get());
    }
    ScalarExpression* source = expressionBinaryPri2(NoFlags);
    if (!IsGuessing()) node->SetScalarExpression(source);
    const MatchedToken use = MatchTokenPlain(T::Use);
    UpdateTokenInfo(node, use);
    antlr::RefToken model = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        Match(model.get(), "MODEL");
        UpdateTokenInfo(node, model.get());
    }
    if (!LAIs(1, T::Identifier) && !LAIs(1, T::QuotedIdentifier)) ThrowNoViableAlt();
    antlr::RefToken modelName = MatchToken(LAType(1));
    if (!IsGuessing()) {
        auto* schemaName = Create<SchemaObjectName>();
        schemaName->Identifiers().Add(Arena(), CreateIdentifierFromToken(modelName.get()));
        node->SetModel(schemaName);
    }
    if (LAIs(1, T::Identifier)) {
        antlr::RefToken parameters = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            Match(parameters.get(), "PARAMETERS");
            UpdateTokenInfo(node, parameters.get());
        }
        ScalarExpression* value = nullptr;
        const TSqlTokenType la1 = LAType(1);
        if (la1 == T::LeftParenthesis && sets::Set50.member(LA(2))) {
            auto* parenthesis = Create<ParenthesisExpression>();
            const MatchedToken open = MatchTokenPlain(T::LeftParenthesis);
            ScalarExpression* inner = expressionBinaryPri2(NoFlags);
            const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
            if (!IsGuessing()) {
                UpdateTokenInfo(parenthesis, open);
                parenthesis->SetExpression(inner);
                UpdateTokenInfo(parenthesis, close);
            }
            value = parenthesis;
        } else if (sets::Set50.member(la1) && la1 != T::AsciiStringLiteral && la1 != T::UnicodeStringLiteral &&
                   sets::Set217.member(LA(2))) {
            value = expressionBinaryPri2(NoFlags);
        } else {
            ThrowNoViableAlt();
        }
        if (!IsGuessing()) node->SetParameters(value);
    } else if (!LAIs(1, T::RightParenthesis)) {
        ThrowNoViableAlt();
    }
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    UpdateTokenInfo(node, close);
    return node;
}

}  // namespace kelvra::tsql
