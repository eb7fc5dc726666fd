// The pattern inside a graph MATCH ( ... ) predicate: node-(edge)->node and
// node<-(edge)-node steps, chains of them, LAST_NODE(x) = LAST_NODE(y), and
// SHORTEST_PATH over a repeated path with a + or { n , m } quantifier.
//
// Every step, equality and SHORTEST_PATH is one part of the pattern; all parts
// are joined, in source order, into one left-deep AND chain, whether they were
// written as one chain or separated by AND.  In a chain a-(e)->b-(f)->c the
// node b is one object, the right node of the first step and the left node of
// the second.
#include "tsql/grammar/ExpressionSupport.h"

#include "tsql/text/Text.h"

namespace kelvra::tsql {

using namespace expr;

namespace {

bool IsNodeName(TSqlGrammar& p, unsigned i) { return p.LAIs(i, T::Identifier) || p.LAIs(i, T::QuotedIdentifier); }

bool AtStep(TSqlGrammar& p) { return p.LAIs(1, T::Minus) || p.LAIs(1, T::LessThan); }

// What may follow LAST_NODE when it begins a part of the pattern.
constexpr TokenSet kLastNodeSecond = {T::LeftParenthesis, T::Minus, T::LessThan, T::EqualsSign};
// What may follow the name of a node.
constexpr TokenSet kNodeNameSecond = {T::And, T::LeftParenthesis, T::RightParenthesis, T::Minus, T::LessThan,
                                      T::EqualsSign};
// What may follow the name of the node that begins a step of the left-anchored path.
constexpr TokenSet kLeftStepSecond = {T::LeftParenthesis, T::Minus, T::LessThan};

}  // namespace

// The pattern starts empty; each finished part becomes it or is joined to it by AND.
static void AddToPattern(TSqlGrammar& p, BooleanExpression*& pattern, BooleanExpression* part) {
    if (p.IsGuessing()) return;
    if (pattern == nullptr)
        pattern = part;
    else
        p.AddBinaryExpression(pattern, part, BooleanBinaryExpressionType::And);
}

BooleanExpression* TSqlGrammar::graphMatchPattern() {
    RuleScope scope(*this);
    BooleanExpression* pattern = nullptr;
    graphMatchExpressionPattern(pattern);
    while (LAIs(1, T::And)) {
        ConsumeToken(T::And);
        graphMatchExpressionPattern(pattern);
    }
    return pattern;
}

void TSqlGrammar::graphMatchExpressionPattern(BooleanExpression*& pattern) {
    const bool paths = Has(GrammarFeature::GraphShortestPath);
    if (paths && LAIs(1, T::Identifier) && LAIs(2, T::LeftParenthesis) && NextTokenMatches("SHORTEST_PATH")) {
        graphMatchRecursivePattern(pattern);
    } else if (paths && IsNodeName(*this, 1) && kLastNodeSecond.member(LA(2)) && NextTokenMatches("LAST_NODE")) {
        graphMatchLastNodePattern(pattern);
    } else if (IsNodeName(*this, 1) &&
               (LAIs(2, T::LeftParenthesis) || LAIs(2, T::Minus) || LAIs(2, T::LessThan))) {
        graphCompositeMatchPattern(pattern);
    } else {
        ThrowNoViableAlt();
    }
}

void TSqlGrammar::graphCompositeMatchPattern(BooleanExpression*& pattern) {
    GraphMatchNodeExpression* first = graphMatchNodeExpression(true);
    graphMatchChain(pattern, first);
}

void TSqlGrammar::graphMatchChain(BooleanExpression*& pattern, GraphMatchNodeExpression* node) {
    do {
        GraphMatchCompositeExpression* step = graphSingleMatchPattern(node, true);
        AddToPattern(*this, pattern, step);
        if (!IsGuessing()) node = step->RightNode();
    } while (AtStep(*this));
}

void TSqlGrammar::graphMatchLastNodePattern(BooleanExpression*& pattern) {
    GraphMatchNodeExpression* left = graphMatchNodeExpression(true);
    if (LAIs(1, T::EqualsSign)) {
        ConsumeToken(T::EqualsSign);
        antlr::RefToken rightStart = LT(1);
        GraphMatchNodeExpression* right = graphMatchNodeExpression(true);
        if (IsGuessing()) return;
        auto* equality = Create<GraphMatchLastNodePredicate>();
        equality->SetLeftExpression(left);
        equality->SetRightExpression(right);
        if (!right->UsesLastNode()) throw GetUnexpectedTokenErrorException(rightStart.get());
        AddToPattern(*this, pattern, equality);
    } else if (AtStep(*this)) {
        graphMatchChain(pattern, left);
    } else {
        ThrowNoViableAlt();
    }
}

GraphMatchNodeExpression* TSqlGrammar::graphMatchNodeExpression(bool allowLastNode) {
    auto* node = Create<GraphMatchNodeExpression>();
    if (Has(GrammarFeature::GraphShortestPath) && LAIs(1, T::Identifier) && LAIs(2, T::LeftParenthesis) &&
        NextTokenMatches("LAST_NODE")) {
        antlr::RefToken word = MatchToken(T::Identifier);
        ConsumeToken(T::LeftParenthesis);
        Identifier* alias = identifier();
        ConsumeToken(T::RightParenthesis);
        if (!IsGuessing()) {
            Match(word.get(), "LAST_NODE");
            if (!allowLastNode) throw GetUnexpectedTokenErrorException(word.get());
            UpdateTokenInfo(node, word.get());
            node->SetUsesLastNode(true);
            node->SetNode(alias);
        }
        return node;
    }
    if (!IsNodeName(*this, 1) || !kNodeNameSecond.member(LA(2))) ThrowNoViableAlt();
    Identifier* alias = identifier();
    if (!IsGuessing()) node->SetNode(alias);
    return node;
}

// The edge between two nodes: - ( edge ) - > or < - ( edge ) -.  The arrows
// are separate tokens, so blanks and comments may stand inside them.
static Identifier* GraphEdge(TSqlGrammar& p, bool& arrowOnRight) {
    arrowOnRight = p.LAIs(1, T::Minus);
    if (arrowOnRight) {
        p.ConsumeToken(T::Minus);
    } else if (p.LAIs(1, T::LessThan)) {
        p.ConsumeToken(T::LessThan);
        p.ConsumeToken(T::Minus);
    } else {
        p.ThrowNoViableAlt();
    }
    p.ConsumeToken(T::LeftParenthesis);
    Identifier* edge = p.identifier();
    p.ConsumeToken(T::RightParenthesis);
    p.ConsumeToken(T::Minus);
    if (arrowOnRight) p.ConsumeToken(T::GreaterThan);
    return edge;
}

GraphMatchCompositeExpression* TSqlGrammar::graphSingleMatchPattern(GraphMatchNodeExpression* left,
                                                                   bool allowLastNode) {
    auto* step = Create<GraphMatchCompositeExpression>();
    bool arrowOnRight = false;
    Identifier* edge = GraphEdge(*this, arrowOnRight);
    GraphMatchNodeExpression* right = graphMatchNodeExpression(allowLastNode);
    if (!IsGuessing()) {
        if (left != nullptr) step->SetLeftNode(left);
        step->SetEdge(edge);
        step->SetRightNode(right);
        step->SetArrowOnRight(arrowOnRight);
    }
    return step;
}

GraphMatchCompositeExpression* TSqlGrammar::graphSingleLeftMatchPattern(bool allowLastNode) {
    if (!IsNodeName(*this, 1) || !kLeftStepSecond.member(LA(2))) ThrowNoViableAlt();
    auto* step = Create<GraphMatchCompositeExpression>();
    GraphMatchNodeExpression* left = graphMatchNodeExpression(allowLastNode);
    bool arrowOnRight = false;
    Identifier* edge = GraphEdge(*this, arrowOnRight);
    if (!IsGuessing()) {
        step->SetLeftNode(left);
        step->SetEdge(edge);
        step->SetArrowOnRight(arrowOnRight);
    }
    return step;
}

void TSqlGrammar::graphMatchRecursivePattern(BooleanExpression*& pattern) {
    RuleScope scope(*this);
    auto* predicate = Create<GraphMatchRecursivePredicate>();
    antlr::RefToken word = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        Match(word.get(), "SHORTEST_PATH");
        UpdateTokenInfo(predicate, word.get());
        predicate->SetGraphMatchRecursivePredicateKind(GraphMatchRecursivePredicateKind::ShortestPath);
    }
    ConsumeToken(T::LeftParenthesis);
    GraphMatchNodeExpression* outer = nullptr;
    GraphRecursiveMatchQuantifier* quantifier = nullptr;
    bool anchorOnLeft = false;
    if (LAIs(1, T::LeftParenthesis)) {
        // ( steps ) quantifier node
        ConsumeToken(T::LeftParenthesis);
        graphMatchSPLeftRecursivePattern(predicate, predicate->Expressions());
        ConsumeToken(T::RightParenthesis);
        quantifier = graphRecursiveMatchQuantifier();
        outer = graphMatchNodeExpression(true);
    } else if (IsNodeName(*this, 1)) {
        // node ( steps ) quantifier
        anchorOnLeft = true;
        outer = graphMatchNodeExpression(true);
        ConsumeToken(T::LeftParenthesis);
        graphMatchSPRightRecursivePattern(predicate, predicate->Expressions());
        ConsumeToken(T::RightParenthesis);
        quantifier = graphRecursiveMatchQuantifier();
    } else {
        ThrowNoViableAlt();
    }
    if (!IsGuessing()) {
        predicate->SetOuterNodeExpression(outer);
        predicate->SetRecursiveQuantifier(quantifier);
        predicate->SetAnchorOnLeft(anchorOnLeft);
        AddToPattern(*this, pattern, predicate);
    }
    ConsumeToken(T::RightParenthesis);
}

void TSqlGrammar::graphMatchSPRightRecursivePattern(TSqlFragment* parent, NodeList<BooleanExpression>& steps) {
    while (AtStep(*this)) AddAndUpdateTokenInfo(parent, steps, graphSingleMatchPattern(nullptr, false));
}

void TSqlGrammar::graphMatchSPLeftRecursivePattern(TSqlFragment* parent, NodeList<BooleanExpression>& steps) {
    while (IsNodeName(*this, 1)) AddAndUpdateTokenInfo(parent, steps, graphSingleLeftMatchPattern(false));
}

// + or { lower , upper }.  A limit is kept only when it fits a 32-bit integer.
GraphRecursiveMatchQuantifier* TSqlGrammar::graphRecursiveMatchQuantifier() {
    auto* quantifier = Create<GraphRecursiveMatchQuantifier>();
    if (LAIs(1, T::Plus)) {
        ConsumeToken(T::Plus);
        if (!IsGuessing()) quantifier->SetIsPlusSign(true);
        return quantifier;
    }
    if (!LAIs(1, T::LeftCurly)) ThrowNoViableAlt();
    ConsumeToken(T::LeftCurly);
    IntegerLiteral* lower = integer();
    ConsumeToken(T::Comma);
    IntegerLiteral* upper = integer();
    ConsumeToken(T::RightCurly);
    if (!IsGuessing()) {
        std::int32_t value = 0;
        if (text::TryParseInt32(lower->Value(), value)) quantifier->SetLowerLimit(lower);
        if (text::TryParseInt32(upper->Value(), value)) quantifier->SetUpperLimit(upper);
    }
    return quantifier;
}

}  // namespace kelvra::tsql
