// The full-text predicates of a search condition:
//     { CONTAINS | FREETEXT } ( columns , search [ , LANGUAGE term ] )
// where the columns are one column, *, t.*, a parenthesised column list or
// PROPERTY ( column , 'property' ).
#include "tsql/grammar/ExpressionSupport.h"

namespace kelvra::tsql {

using namespace expr;

namespace {

// What can begin a column of a full-text predicate, with and without '*'.
constexpr TokenSet kColumnStart = {T::IdentityColumn, T::RowGuidColumn, T::Dot, T::PseudoColumn,
                                   T::Identifier, T::QuotedIdentifier};
constexpr TokenSet kColumnOrStarStart = kColumnStart.With(T::Star);
// What can begin a wildcard column.
constexpr TokenSet kStarStart = {T::Star, T::Dot, T::Identifier, T::QuotedIdentifier};
// What can follow the first token of the only column.
constexpr TokenSet kSingleColumnSecond = {T::Comma, T::Dot, T::Identifier, T::QuotedIdentifier};
// What can follow the first token of a column inside parentheses.
constexpr TokenSet kListedColumnSecond = {T::RightParenthesis, T::Comma, T::Dot, T::Identifier,
                                          T::QuotedIdentifier};
constexpr TokenSet kStarInParenthesesSecond = {T::RightParenthesis, T::Dot, T::Identifier, T::QuotedIdentifier};

}  // namespace

FullTextPredicate* TSqlGrammar::fulltextPredicate() {
    RuleScope scope(*this);
    auto* node = Create<FullTextPredicate>();
    FullTextFunctionType type = FullTextFunctionType::None;
    if (LAIs(1, T::Contains))
        type = FullTextFunctionType::Contains;
    else if (LAIs(1, T::FreeText))
        type = FullTextFunctionType::FreeText;
    else
        ThrowNoViableAlt();
    const MatchedToken word = MatchTokenPlain(LAType(1));
    if (!IsGuessing()) {
        node->SetFullTextFunctionType(type);
        UpdateTokenInfo(node, word);
    }
    ConsumeToken(T::LeftParenthesis);

    if (kColumnOrStarStart.member(LA(1)) && kSingleColumnSecond.member(LA(2))) {
        AddAndUpdateTokenInfo(node, node->Columns(), fulltextColumn());
    } else if (LAIs(1, T::LeftParenthesis)) {
        ConsumeToken(T::LeftParenthesis);
        if (kStarStart.member(LA(1)) && kStarInParenthesesSecond.member(LA(2)) && Guess([&] { starColumn(); })) {
            AddAndUpdateTokenInfo(node, node->Columns(), starColumn());
        } else {
            if (!(kColumnStart.member(LA(1)) && kListedColumnSecond.member(LA(2)))) ThrowNoViableAlt();
            AddAndUpdateTokenInfo(node, node->Columns(), column());
            while (LAIs(1, T::Comma)) {
                ConsumeToken(T::Comma);
                AddAndUpdateTokenInfo(node, node->Columns(), column());
            }
        }
        ConsumeToken(T::RightParenthesis);
    } else if (Has(GrammarFeature::SearchPropertyLists) && LAIs(1, T::Identifier) && LAIs(2, T::LeftParenthesis)) {
        antlr::RefToken property = MatchToken(T::Identifier);
        ConsumeToken(T::LeftParenthesis);
        ColumnReferenceExpression* propertyColumn = identifierColumnReferenceExpression();
        if (!IsGuessing()) Match(property.get(), "PROPERTY");
        ConsumeToken(T::Comma);
        StringLiteral* name = stringLiteral();
        ConsumeToken(T::RightParenthesis);
        if (!IsGuessing()) {
            AddAndUpdateTokenInfo(node, node->Columns(), propertyColumn);
            node->SetPropertyName(name);
        }
    } else {
        ThrowNoViableAlt();
    }

    ConsumeToken(T::Comma);
    ValueExpression* search = stringOrVariable();
    if (!IsGuessing()) node->SetValue(search);
    if (LAIs(1, T::Comma)) {
        ConsumeToken(T::Comma);
        ValueExpression* language = languageExpression();
        if (!IsGuessing()) node->SetLanguageTerm(language);
    } else if (!LAIs(1, T::RightParenthesis)) {
        ThrowNoViableAlt();
    }
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    UpdateTokenInfo(node, close);
    return node;
}

ColumnReferenceExpression* TSqlGrammar::fulltextColumn() {
    if (kStarStart.member(LA(1)) && kSingleColumnSecond.member(LA(2)) && Guess([&] { starColumn(); }))
        return starColumn();
    if (kColumnStart.member(LA(1)) && kSingleColumnSecond.member(LA(2))) return column();
    ThrowNoViableAlt();
}

ColumnReferenceExpression* TSqlGrammar::starColumn() {
    auto* result = Create<ColumnReferenceExpression>();
    result->SetColumnType(ColumnType::Wildcard);
    if (!LAIs(1, T::Star)) {
        if (!kStarStart.member(LA(1))) ThrowNoViableAlt();
        MultiPartIdentifier* qualifier = multiPartIdentifier(-1);
        if (!IsGuessing()) result->SetMultiPartIdentifier(qualifier);
        ConsumeToken(T::Dot);
    }
    const MatchedToken star = MatchTokenPlain(T::Star);
    if (!IsGuessing()) {
        UpdateTokenInfo(result, star);
        CheckSpecialColumn(result);
        CheckTableNameExistsForColumn(result, false);
    }
    return result;
}

}  // namespace kelvra::tsql
