// The AI calls of Fabric DW and INVOKE_EXTERNAL_API: calls with nodes of their
// own, recognised by their (unreserved) word directly followed by "(".  The
// grammar fixes the number and kind of the arguments only; every argument is
// a scalar expression without restriction.
#include "tsql/grammar/ExpressionSupport.h"

namespace kelvra::tsql {

using namespace expr;

namespace {

// The most labels AI_CLASSIFY and AI_EXTRACT take after their text.
constexpr int kMaxAiListElements = 21;

}  // namespace

PrimaryExpression* TSqlGrammar::fabricAiCall() {
    if (NextTokenMatches("AI_ANALYZE_SENTIMENT")) return aiSingleArgumentCall<AIAnalyzeSentimentFunctionCall>("AI_ANALYZE_SENTIMENT");
    if (NextTokenMatches("AI_CLASSIFY")) return aiListCall<AIClassifyFunctionCall>("AI_CLASSIFY", u"AI_CLASSIFY");
    if (NextTokenMatches("AI_EXTRACT")) return aiListCall<AIExtractFunctionCall>("AI_EXTRACT", u"AI_EXTRACT");
    if (NextTokenMatches("AI_FIX_GRAMMAR")) return aiSingleArgumentCall<AIFixGrammarFunctionCall>("AI_FIX_GRAMMAR");
    if (NextTokenMatches("AI_GENERATE_RESPONSE"))
        return aiPairCall<AIGenerateResponseFunctionCall>("AI_GENERATE_RESPONSE", true);
    if (NextTokenMatches("AI_SUMMARIZE")) return aiSingleArgumentCall<AISummarizeFunctionCall>("AI_SUMMARIZE");
    if (NextTokenMatches("AI_TRANSLATE")) return aiPairCall<AITranslateFunctionCall>("AI_TRANSLATE", false);
    if (NextTokenMatches("INVOKE_EXTERNAL_API")) return invokeExternalApiFunctionCall();
    return nullptr;
}

template <class Node>
Node* TSqlGrammar::aiCallHead(std::string_view word) {
    auto* node = Create<Node>();
    antlr::RefToken name = MatchToken(T::Identifier);
    ConsumeToken(T::LeftParenthesis);
    if (!IsGuessing()) {
        Match(name.get(), word);
        UpdateTokenInfo(node, name.get());
    }
    return node;
}

template <class Node>
Node* TSqlGrammar::aiCallEnd(Node* node) {
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    UpdateTokenInfo(node, close);
    return node;
}

template <class Node>
Node* TSqlGrammar::aiSingleArgumentCall(std::string_view word) {
    RuleScope scope(*this);
    Node* node = aiCallHead<Node>(word);
    ScalarExpression* value = expressionBinaryPri2(NoFlags);
    if (!IsGuessing()) node->SetScalarExpression(value);
    return aiCallEnd(node);
}

// AI_GENERATE_RESPONSE ( e [ , e ] ) and AI_TRANSLATE ( e , e ).
template <class Node>
Node* TSqlGrammar::aiPairCall(std::string_view word, bool secondOptional) {
    RuleScope scope(*this);
    Node* node = aiCallHead<Node>(word);
    ScalarExpression* first = expressionBinaryPri2(NoFlags);
    if (!IsGuessing()) node->SetFirstExpression(first);
    if (secondOptional && !LAIs(1, T::Comma)) {
        if (!LAIs(1, T::RightParenthesis)) ThrowNoViableAlt();
        return aiCallEnd(node);
    }
    ConsumeToken(T::Comma);
    ScalarExpression* second = expressionBinaryPri2(NoFlags);
    if (!IsGuessing()) node->SetSecondExpression(second);
    return aiCallEnd(node);
}

// AI_CLASSIFY and AI_EXTRACT: ( e , e [ , e ]... ), at most 21 after the first.
template <class Node>
Node* TSqlGrammar::aiListCall(std::string_view word, std::u16string_view errorWord) {
    RuleScope scope(*this);
    Node* node = aiCallHead<Node>(word);
    ScalarExpression* value = expressionBinaryPri2(NoFlags);
    if (!IsGuessing()) node->SetScalarExpression(value);
    int count = 0;
    do {
        ConsumeToken(T::Comma);
        if (++count > kMaxAiListElements && !IsGuessing())
            ThrowParseErrorException("SQL46010", LT(1).get(), TSqlParserResource::SQL46010Message, {errorWord});
        AddAndUpdateTokenInfo(node, node->Parameters(), expressionBinaryPri2(NoFlags));
    } while (LAIs(1, T::Comma));
    return aiCallEnd(node);
}

// INVOKE_EXTERNAL_API ( string , string [ , e ]... ).
InvokeExternalApiFunctionCall* TSqlGrammar::invokeExternalApiFunctionCall() {
    RuleScope scope(*this);
    auto* node = aiCallHead<InvokeExternalApiFunctionCall>("INVOKE_EXTERNAL_API");
    StringLiteral* first = stringLiteral();
    if (!IsGuessing()) node->SetFirstStringLiteral(first);
    ConsumeToken(T::Comma);
    StringLiteral* second = stringLiteral();
    if (!IsGuessing()) node->SetSecondStringLiteral(second);
    while (LAIs(1, T::Comma)) {
        ConsumeToken(T::Comma);
        AddAndUpdateTokenInfo(node, node->Parameters(), expressionBinaryPri2(NoFlags));
    }
    return aiCallEnd(node);
}

}  // namespace kelvra::tsql
