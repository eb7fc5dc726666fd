// Scalar expressions: OVER clauses, named windows, frames and WITHIN GROUP.
//
// The words PARTITION, ROWS, RANGE, UNBOUNDED, PRECEDING, FOLLOWING, ROW,
// WITHIN, GRAPH and PATH are not reserved: they arrive as Identifier tokens,
// and their text is compared after the construct has been read, only while
// not guessing (so a trial parse accepts any word in these places).
#include "tsql/grammar/ExpressionSupport.h"

namespace kelvra::tsql {

using namespace expr;

namespace {

bool OrderCloseOrWord(TSqlTokenType t) {
    return t == T::Order || t == T::RightParenthesis || t == T::Identifier;
}

}  // namespace

// The optional window name and PARTITION BY after the "(" of a window
// definition or an OVER clause; `follow` is what may follow either of them.
template <class Node>
void TSqlGrammar::windowNameAndPartitions(Node* node, const TokenSet& follow) {
    const TSqlTokenType la1 = LAType(1);
    if (!Has(GrammarFeature::WindowClause)) {
        // Without named windows a word after the "(" can only begin PARTITION BY.
        if (la1 == T::Identifier)
            partitionByClause(node, node->Partitions());
        else if (la1 != T::Order && la1 != T::RightParenthesis)
            ThrowNoViableAlt();
        return;
    }
    if ((la1 == T::Identifier || la1 == T::QuotedIdentifier) && OrderCloseOrWord(LAType(2))) {
        Identifier* name = identifier();
        if (!IsGuessing()) {
            if constexpr (std::is_same_v<Node, WindowDefinition>)
                node->SetRefWindowName(name);
            else
                node->SetWindowName(name);
        }
    } else if (!(OrderCloseOrWord(la1) && follow.member(LA(2)))) {
        ThrowNoViableAlt();
    }
    if (LAIs(1, T::Identifier) && LAIs(2, T::By)) {
        partitionByClause(node, node->Partitions());
    } else if (!(OrderCloseOrWord(LAType(1)) && follow.member(LA(2)))) {
        ThrowNoViableAlt();
    }
}

// PARTITION BY expression [, ...]
void TSqlGrammar::partitionByClause(TSqlFragment* owner, NodeList<ScalarExpression>& partitions) {
    antlr::RefToken word = MatchToken(T::Identifier);
    if (!IsGuessing()) Match(word.get(), "PARTITION");
    ConsumeToken(T::By);
    expressionList(owner, partitions);
}

// The ORDER BY, the frame and the closing ")" of a window definition or an
// OVER clause; returns the ")" token.
template <class Node>
antlr::RefToken TSqlGrammar::windowOrderAndFrame(Node* node) {
    if (LAIs(1, T::Order)) {
        OrderByClause* order = orderByClause();
        if (!IsGuessing()) node->SetOrderByClause(order);
    } else if (!LAIs(1, T::RightParenthesis) &&
               !(LAIs(1, T::Identifier) && Has(GrammarFeature::WindowFrameWithoutOrderBy))) {
        // Before named windows a frame follows only an ORDER BY.
        ThrowNoViableAlt();
    }
    if (LAIs(1, T::Identifier) && Has(GrammarFeature::WindowFrames)) {
        WindowFrameClause* frame = windowFrameClause();
        if (!IsGuessing()) {
            CheckWindowFrame(frame);
            node->SetWindowFrameClause(frame);
        }
    } else if (!LAIs(1, T::RightParenthesis)) {
        ThrowNoViableAlt();
    }
    return MatchToken(T::RightParenthesis);
}

// WINDOW name AS ( ... ) [, ...]; the window feature gates it in the query rules.
WindowClause* TSqlGrammar::windowClause() {
    auto* clause = Create<WindowClause>();
    antlr::RefToken word = MatchToken(T::Identifier);
    if (!IsGuessing()) Match(word.get(), "WINDOW");  // the word is outside the clause's range
    AddAndUpdateTokenInfo(clause, clause->WindowDefinitions(), windowDefinition());
    while (LAIs(1, T::Comma)) {
        ConsumeToken(T::Comma);
        AddAndUpdateTokenInfo(clause, clause->WindowDefinitions(), windowDefinition());
    }
    return clause;
}

WindowDefinition* TSqlGrammar::windowDefinition() {
    RuleScope scope(*this);
    auto* node = Create<WindowDefinition>();
    Identifier* name = identifier();
    if (!IsGuessing()) node->SetWindowName(name);
    ConsumeToken(T::As);
    ConsumeToken(T::LeftParenthesis);
    windowNameAndPartitions(node, sets::Set231);
    antlr::RefToken close = windowOrderAndFrame(node);
    UpdateTokenInfo(node, close.get());
    return node;
}

OverClause* TSqlGrammar::overClause() {
    RuleScope scope(*this);
    if (!Has(GrammarFeature::RankingFunctions)) ThrowNoViableAlt();
    // Without named windows OVER is always followed by its parenthesis.
    if (LAIs(1, T::Over) && (LAIs(2, T::LeftParenthesis) || !Has(GrammarFeature::WindowClause))) {
        OverClause* node = overClauseBeginning();
        antlr::RefToken close = windowOrderAndFrame(node);
        if (!IsGuessing()) {
            RefuseWindowNameAlone(node, close.get());
            UpdateTokenInfo(node, close.get());
        }
        return node;
    }
    if (Has(GrammarFeature::WindowClause) && LAIs(1, T::Over) &&
        (LAIs(2, T::Identifier) || LAIs(2, T::QuotedIdentifier)))
        return overClauseWithWindow();
    ThrowNoViableAlt();
}

OverClause* TSqlGrammar::overClauseBeginning() {
    auto* node = Create<OverClause>();
    const MatchedToken over = MatchTokenPlain(T::Over);
    UpdateTokenInfo(node, over);
    ConsumeToken(T::LeftParenthesis);
    windowNameAndPartitions(node, sets::Set232);
    return node;
}

OverClause* TSqlGrammar::overClauseWithWindow() {
    auto* node = Create<OverClause>();
    const MatchedToken over = MatchTokenPlain(T::Over);
    UpdateTokenInfo(node, over);
    Identifier* name = identifier();
    if (!IsGuessing()) node->SetWindowName(name);
    return node;
}

// The OVER ( ... ) of an aggregate with ALL or DISTINCT and of a call with
// WITHIN GROUP: PARTITION BY at most, and where the grammar has it a window
// name before it.
OverClause* TSqlGrammar::overClauseNoOrderBy() {
    RuleScope scope(*this);
    if (!Has(GrammarFeature::RankingFunctions)) ThrowNoViableAlt();
    if (Has(GrammarFeature::WindowNameWithoutOrderBy)) {
        OverClause* node = overClauseBeginning();
        antlr::RefToken close = MatchToken(T::RightParenthesis);
        if (!IsGuessing()) {
            RefuseWindowNameAlone(node, close.get());
            UpdateTokenInfo(node, close.get());
        }
        return node;
    }
    OverClause* node = overClauseBeginningNoWindowName();
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    UpdateTokenInfo(node, close);
    return node;
}

// OVER ( w ) alone says nothing that OVER w does not; the grammars refuse it,
// except Fabric DW, whose OVER ( ... ) takes each of its parts as optional.
void TSqlGrammar::RefuseWindowNameAlone(OverClause* node, const antlr::Token* close) {
    if (Has(GrammarFeature::WindowNameAloneInOver)) return;
    if (node->WindowName() != nullptr && node->Partitions().empty() && node->OrderByClause() == nullptr &&
        node->WindowFrameClause() == nullptr) {
        const text::String name(node->WindowName()->Value());
        ThrowParseErrorException("SQL46010", close, TSqlParserResource::SQL46010Message, {name});
    }
}

OverClause* TSqlGrammar::overClauseBeginningNoWindowName() {
    auto* node = Create<OverClause>();
    const MatchedToken over = MatchTokenPlain(T::Over);
    UpdateTokenInfo(node, over);
    ConsumeToken(T::LeftParenthesis);
    if (LAIs(1, T::Identifier))
        partitionByClause(node, node->Partitions());
    else if (!LAIs(1, T::RightParenthesis))
        ThrowNoViableAlt();
    return node;
}

WindowFrameClause* TSqlGrammar::windowFrameClause() {
    auto* frame = Create<WindowFrameClause>();
    antlr::RefToken word = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        Match(word.get(), "ROWS", "RANGE");
        frame->SetWindowFrameType(text::EqualsIgnoreCaseAscii(TextOf(word), "ROWS") ? WindowFrameType::Rows
                                                                                    : WindowFrameType::Range);
        UpdateTokenInfo(frame, word.get());
    }
    windowFrameExtent(frame);
    return frame;
}

void TSqlGrammar::windowFrameExtent(WindowFrameClause* frame) {
    if (LAIs(1, T::Between)) {
        const MatchedToken between = MatchTokenPlain(T::Between);
        WindowDelimiter* top = windowFrameDelimiter();
        ConsumeToken(T::And);
        WindowDelimiter* bottom = windowFrameDelimiter();
        if (!IsGuessing()) {
            frame->SetTop(top);
            frame->SetBottom(bottom);
            UpdateTokenInfo(frame, between);
        }
    } else if (LAIs(1, T::Current) || LAIs(1, T::Integer) || LAIs(1, T::Identifier)) {
        WindowDelimiter* top = windowFrameDelimiter();
        if (!IsGuessing()) frame->SetTop(top);
    } else {
        ThrowNoViableAlt();
    }
}

WindowDelimiter* TSqlGrammar::windowFrameDelimiter() {
    auto* delimiter = Create<WindowDelimiter>();
    switch (LAType(1)) {
        case T::Current: {
            const MatchedToken current = MatchTokenPlain(T::Current);
            antlr::RefToken row = MatchToken(T::Identifier);
            if (!IsGuessing()) {
                const bool anyWord =
                    HasUntil(GrammarFeature::AnyWordAfterCurrentInFrame, GrammarFeature::ReadingsOf120Dropped) ||
                    HasUntil(GrammarFeature::AnyWordAfterCurrentInFrameAgain, GrammarFeature::ReadingsOf150Dropped);
                if (!anyWord) Match(row.get(), "ROW");
                delimiter->SetWindowDelimiterType(WindowDelimiterType::CurrentRow);
                UpdateTokenInfo(delimiter, current);
                if (!anyWord) UpdateTokenInfo(delimiter, row.get());
            }
            break;
        }
        case T::Integer: {
            IntegerLiteral* offset = integer();
            antlr::RefToken word = MatchToken(T::Identifier);
            if (!IsGuessing()) {
                Match(word.get(), "PRECEDING", "FOLLOWING");
                delimiter->SetWindowDelimiterType(text::EqualsIgnoreCaseAscii(TextOf(word), "PRECEDING")
                                                      ? WindowDelimiterType::ValuePreceding
                                                      : WindowDelimiterType::ValueFollowing);
                delimiter->SetOffsetValue(offset);
                UpdateTokenInfo(delimiter, word.get());
            }
            break;
        }
        case T::Identifier: {
            antlr::RefToken unbounded = MatchToken(T::Identifier);
            antlr::RefToken word = MatchToken(T::Identifier);
            if (!IsGuessing()) {
                Match(unbounded.get(), "UNBOUNDED");
                Match(word.get(), "PRECEDING", "FOLLOWING");
                delimiter->SetWindowDelimiterType(text::EqualsIgnoreCaseAscii(TextOf(word), "PRECEDING")
                                                      ? WindowDelimiterType::UnboundedPreceding
                                                      : WindowDelimiterType::UnboundedFollowing);
                UpdateTokenInfo(delimiter, unbounded.get());
                UpdateTokenInfo(delimiter, word.get());
            }
            break;
        }
        default: ThrowNoViableAlt();
    }
    return delimiter;
}

WithinGroupClause* TSqlGrammar::withinGroupClause() {
    RuleScope scope(*this);
    auto* clause = Create<WithinGroupClause>();
    antlr::RefToken within = MatchToken(T::Identifier);
    ConsumeToken(T::Group);
    if (!IsGuessing()) {
        Match(within.get(), "WITHIN");
        UpdateTokenInfo(clause, within.get());
    }
    const MatchedToken open = MatchTokenPlain(T::LeftParenthesis);
    if (LAIs(1, T::Order)) {
        OrderByClause* order = orderByClause();
        if (!IsGuessing()) {
            clause->SetOrderByClause(order);
            UpdateTokenInfo(clause, open);
        }
    } else if (Has(GrammarFeature::GraphShortestPath) && LAIs(1, T::Identifier)) {
        if (!(NextTokenMatches("GRAPH") && TokenMatches(2, "PATH"))) throw antlr::SemanticException("GRAPH PATH");
        graphPathClause(clause);
    } else {
        ThrowNoViableAlt();
    }
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    UpdateTokenInfo(clause, close);
    return clause;
}

// ---- ORDER BY (windows, WITHIN GROUP, JSON_ARRAYAGG and the queries) ----------------

bool TSqlGrammar::IsQueryEnd(unsigned i) {
    static constexpr TokenSet kQueryEnd{T::Except,    T::For,   T::Intersect,        T::On,
                                        T::Option,    T::Union, T::RightParenthesis, T::QuotedIdentifier};
    return kQueryEnd.member(LA(i)) || Profile().Set(GrammarSet::StatementFollow1).member(LA(i));
}

OrderByClause* TSqlGrammar::orderByClause(bool allowAll) {
    auto* clause = Create<OrderByClause>();
    const MatchedToken order = MatchTokenPlain(T::Order);
    UpdateTokenInfo(clause, order);
    ConsumeToken(T::By);
    if (LAIs(1, T::All) && Has(GrammarFeature::OrderByAll)) {
        // ORDER BY ALL [ ASC | DESC ]: every column of the select list, no items.
        antlr::RefToken all = MatchToken(T::All);
        if (!IsGuessing()) {
            if (!allowAll) throw GetUnexpectedTokenErrorException(all.get());
            clause->SetIsAll(true);
            UpdateTokenInfo(clause, all.get());
        }
        if (LAIs(1, T::Asc) || LAIs(1, T::Desc)) {
            const SortOrder sort = LAIs(1, T::Asc) ? SortOrder::Ascending : SortOrder::Descending;
            const MatchedToken word = MatchTokenPlain(LAType(1));
            if (!IsGuessing()) {
                clause->SetSortOrder(sort);
                UpdateTokenInfo(clause, word);
            }
        } else if (!IsQueryEnd(1)) {
            ThrowNoViableAlt();
        }
        return clause;
    }
    AddAndUpdateTokenInfo(clause, clause->OrderByElements(), expressionWithSortOrder());
    while (LAIs(1, T::Comma)) {
        ConsumeToken(T::Comma);
        AddAndUpdateTokenInfo(clause, clause->OrderByElements(), expressionWithSortOrder());
    }
    return clause;
}

ExpressionWithSortOrder* TSqlGrammar::expressionWithSortOrder() {
    auto* item = Create<ExpressionWithSortOrder>();
    ScalarExpression* value = expressionBinaryPri2(NoFlags);
    if (!IsGuessing()) item->SetExpression(value);
    if (LAIs(1, T::Asc) || LAIs(1, T::Desc)) {
        const SortOrder order = LAIs(1, T::Asc) ? SortOrder::Ascending : SortOrder::Descending;
        const MatchedToken word = MatchTokenPlain(LAType(1));
        if (!IsGuessing()) {
            item->SetSortOrder(order);
            UpdateTokenInfo(item, word);
        }
    }
    return item;
}

// GRAPH PATH inside WITHIN GROUP.
void TSqlGrammar::graphPathClause(WithinGroupClause* clause) {
    antlr::RefToken graph = MatchToken(T::Identifier);
    antlr::RefToken path = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        Match(graph.get(), "GRAPH");
        Match(path.get(), "PATH");
        Require(clause)->SetHasGraphPath(true);
    }
}

}  // namespace kelvra::tsql
