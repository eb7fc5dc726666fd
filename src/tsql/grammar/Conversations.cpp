// Service Broker conversations: RECEIVE, GET CONVERSATION GROUP, MOVE
// CONVERSATION, SEND and END CONVERSATION.
#include "tsql/grammar/AreaSupport.h"

namespace kelvra::tsql {

using namespace expr;
using area::Word;

namespace {

// What can follow RECEIVE: TOP, * and what can begin an expression.
TokenSet ReceiveSecond(TSqlGrammar& p) {
    return p.Profile().Set(GrammarSet::ExpressionStart) | TokenSet{T::Top, T::Star};
}

}  // namespace

TSqlStatement* TSqlGrammar::receiveStatement() {
    if (!ReceiveSecond(*this).member(LA(2))) ThrowNoViableAlt();
    return receiveStatementBody();
}

ReceiveStatement* TSqlGrammar::receiveStatementBody() {
    RuleScope scope(*this);
    auto* result = Create<ReceiveStatement>();
    antlr::RefToken receive = Word(*this, "RECEIVE");
    UpdateTokenInfo(result, receive.get());
    if (LAIs(1, T::Top)) {
        ConsumeToken(T::Top);
        ConsumeToken(T::LeftParenthesis);
        ScalarExpression* top = expressionBinaryPri2(NoFlags);
        ConsumeToken(T::RightParenthesis);
        if (!IsGuessing()) result->SetTop(top);
    } else if (!(Profile().Set(GrammarSet::ExpressionStart) | TokenSet{T::Star}).member(LA(1))) {
        ThrowNoViableAlt();
    }
    for (;;) {
        AddAndUpdateTokenInfo(result, result->SelectElements(), receiveSelectExpression());
        if (!LAIs(1, T::Comma)) break;
        consume();
    }
    ConsumeToken(T::From);
    SchemaObjectName* queue = schemaObjectThreePartName();
    if (!IsGuessing()) result->SetQueue(queue);
    const TokenSet& follow = Profile().Set(GrammarSet::StatementFollow1);
    if (LAIs(1, T::Into)) {
        consume();
        VariableTableReference* into = variableDmlTarget();
        if (!IsGuessing()) result->SetInto(into);
    } else if (!LAIs(1, T::Where) && !LAIs(1, T::RightParenthesis) && !follow.member(LA(1))) {
        ThrowNoViableAlt();
    }
    if (LAIs(1, T::Where)) {
        consume();
        antlr::RefToken word = MatchToken(T::Identifier);
        ConsumeToken(T::EqualsSign);
        ValueExpression* value = stringOrVariable();
        if (!IsGuessing()) {
            if (text::EqualsIgnoreCaseAscii(TextOf(word), "CONVERSATION_GROUP_ID")) {
                result->SetIsConversationGroupIdWhere(true);
            } else {
                Match(word.get(), "CONVERSATION_HANDLE");
            }
            result->SetWhere(value);
        }
    } else if (!LAIs(1, T::RightParenthesis) && !follow.member(LA(1))) {
        ThrowNoViableAlt();
    }
    return result;
}

SelectElement* TSqlGrammar::receiveSelectExpression() {
    // @v followed by '=' or a compound operator assigns the column to the variable.
    AssignmentKind assignment{};
    if (LAIs(1, T::Variable) && AssignmentKindOf(LA(2), assignment)) return selectSetVariable();
    static constexpr TokenSet kStarFirst{T::Star, T::Dot, T::Identifier, T::QuotedIdentifier};
    static constexpr TokenSet kStarSecond{T::From, T::Comma, T::Dot, T::Identifier, T::QuotedIdentifier};
    if (kStarFirst.member(LA(1)) && kStarSecond.member(LA(2)) && Guess([&] { selectStarExpression(); }))
        return selectStarExpression();
    // The second token of a column: unlike a SELECT list, RECEIVE has no
    // alias = column form, so a name followed by '=' fits nothing.
    static constexpr TokenSet kColumnSecond{T::As,          T::Collate,   T::From,        T::Select,
                                            T::When,        T::PercentSign, T::Ampersand, T::Star,
                                            T::Comma,       T::Divide,    T::DoubleColon, T::Circumflex,
                                            T::VerticalLine, T::LeftShift, T::RightShift, T::Concat};
    const TokenSet& start = Profile().Set(GrammarSet::ExpressionStart);
    if (!Has(GrammarFeature::ReceiveColumnsByTwoTokens)) {
        if (start.member(LA(1)) || LAIs(1, T::Star)) return receiveColumnSelectExpression();
        ThrowNoViableAlt();
    }
    if (start.member(LA(1)) && (start | kColumnSecond).member(LA(2))) return receiveColumnSelectExpression();
    ThrowNoViableAlt();
}

SelectScalarExpression* TSqlGrammar::receiveColumnSelectExpression() {
    auto* node = Create<SelectScalarExpression>();
    // Where the column is chosen by its first token alone, a * that is no star
    // element (one followed by AS, say) is a column of its own and ends here.
    if (LAIs(1, T::Star)) {
        ColumnReferenceExpression* star = starColumnReferenceExpression();
        if (!IsGuessing()) node->SetExpression(star);
        return node;
    }
    ScalarExpression* value = expressionBinaryPri2(NoFlags);
    if (!IsGuessing()) node->SetExpression(value);
    static constexpr TokenSet kAliasStart{T::As, T::AsciiStringLiteral, T::UnicodeStringLiteral, T::Identifier,
                                          T::QuotedIdentifier};
    if (kAliasStart.member(LA(1))) {
        if (LAIs(1, T::As)) ConsumeToken(T::As);
        IdentifierOrValueExpression* alias = stringOrIdentifier();
        if (!IsGuessing()) node->SetAlias(alias);
    } else if (!LAIs(1, T::From) && !LAIs(1, T::Comma)) {
        ThrowNoViableAlt();
    }
    return node;
}

TSqlStatement* TSqlGrammar::getConversationGroupStatement() { return getConversationGroupStatementBody(); }

GetConversationGroupStatement* TSqlGrammar::getConversationGroupStatementBody() {
    auto* result = Create<GetConversationGroupStatement>();
    antlr::RefToken get = MatchToken(T::Identifier);
    antlr::RefToken conversation = MatchToken(T::Identifier);
    ConsumeToken(T::Group);
    VariableReference* group = variable();
    ConsumeToken(T::From);
    SchemaObjectName* queue = schemaObjectThreePartName();
    if (!IsGuessing()) {
        Match(get.get(), "GET");
        Match(conversation.get(), "CONVERSATION");
        UpdateTokenInfo(result, get.get());
        result->SetGroupId(group);
        result->SetQueue(queue);
    }
    return result;
}

TSqlStatement* TSqlGrammar::moveConversationStatement() {
    auto* result = Create<MoveConversationStatement>();
    antlr::RefToken move = MatchToken(T::Identifier);
    antlr::RefToken conversation = MatchToken(T::Identifier);
    ScalarExpression* handle = expressionBinaryPri2(NoFlags);
    ConsumeToken(T::To);
    ScalarExpression* group = expressionBinaryPri2(NoFlags);
    if (!IsGuessing()) {
        Match(move.get(), "MOVE");
        Match(conversation.get(), "CONVERSATION");
        UpdateTokenInfo(result, move.get());
        result->SetConversation(handle);
        result->SetGroup(group);
    }
    return result;
}

TSqlStatement* TSqlGrammar::sendStatement() {
    auto* result = Create<SendStatement>();
    antlr::RefToken send = MatchToken(T::Identifier);
    ConsumeToken(T::On);
    antlr::RefToken conversation = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        Match(send.get(), "SEND");
        Match(conversation.get(), "CONVERSATION");
        UpdateTokenInfo(result, send.get());
    }
    const TokenSet& starts = Profile().Set(GrammarSet::ExpressionStart);
    const TokenSet& follow = Profile().Set(GrammarSet::StatementFollow1);
    const TokenSet& second = Profile().Set(GrammarSet::StatementFollow2);
    // Without handle lists a parenthesis opens the one handle's expression.
    if (Has(GrammarFeature::SendHandleLists) && LAIs(1, T::LeftParenthesis) && starts.member(LA(2))) {
        consume();
        for (;;) {
            ScalarExpression* handle = expressionBinaryPri2(NoFlags);
            AddAndUpdateTokenInfo(result, result->ConversationHandles(), handle);
            if (!LAIs(1, T::Comma)) break;
            consume();
        }
        ConsumeToken(T::RightParenthesis);
    } else if (starts.member(LA(1))) {
        ScalarExpression* handle = expressionBinaryPri2(NoFlags);
        AddAndUpdateTokenInfo(result, result->ConversationHandles(), handle);
    } else {
        ThrowNoViableAlt();
    }
    if (NextTokenMatches("MESSAGE") && LAIs(2, T::Identifier)) {
        antlr::RefToken message = MatchToken(T::Identifier);
        antlr::RefToken type = MatchToken(T::Identifier);
        IdentifierOrValueExpression* name = identifierOrVariable();
        if (!IsGuessing()) {
            Match(message.get(), "MESSAGE");
            Match(type.get(), "TYPE");
            result->SetMessageTypeName(name);
        }
    } else if (!(follow.member(LA(1)) && second.member(LA(2)))) {
        ThrowNoViableAlt();
    }
    if (LAIs(1, T::LeftParenthesis) && starts.member(LA(2))) {
        consume();
        ScalarExpression* body = expressionBinaryPri2(NoFlags);
        const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
        if (!IsGuessing()) {
            result->SetMessageBody(body);
            UpdateTokenInfo(result, close);
        }
    } else if (!(follow.member(LA(1)) && second.member(LA(2)))) {
        ThrowNoViableAlt();
    }
    return result;
}

// The statement starts at the handle: END and CONVERSATION stay outside it.
TSqlStatement* TSqlGrammar::endConversationStatement() {
    auto* result = Create<EndConversationStatement>();
    ConsumeToken(T::End);
    antlr::RefToken conversation = MatchToken(T::Identifier);
    ScalarExpression* handle = expressionBinaryPri2(NoFlags);
    if (!IsGuessing()) {
        Match(conversation.get(), "CONVERSATION");
        result->SetConversation(handle);
    }
    endConversationArgumentsOpt(result);
    return result;
}

void TSqlGrammar::endConversationArgumentsOpt(EndConversationStatement* statement) {
    if (!LAIs(1, T::With) || !LAIs(2, T::Identifier)) return;
    ConsumeToken(T::With);
    antlr::RefToken word = MatchToken(T::Identifier);
    if (LAIs(1, T::EqualsSign)) {
        if (!IsGuessing() && HasUntil(GrammarFeature::CheckedEndConversationErrorWord, GrammarFeature::ReadingsOf120Dropped))
            Match(word.get(), "ERROR");
        consume();
        ValueExpression* code = integerOrVariable();
        antlr::RefToken description = MatchToken(T::Identifier);
        ConsumeToken(T::EqualsSign);
        ValueExpression* text = stringOrVariable();
        if (!IsGuessing()) {
            Match(description.get(), "DESCRIPTION");
            statement->SetErrorCode(code);
            statement->SetErrorDescription(text);
        }
    } else if (Profile().Set(GrammarSet::StatementFollow1).member(LA(1))) {
        if (!IsGuessing()) {
            Match(word.get(), "CLEANUP");
            statement->SetWithCleanup(true);
            UpdateTokenInfo(statement, word.get());
        }
    } else {
        ThrowNoViableAlt();
    }
}

TSqlStatement* TSqlGrammar::beginConversationTimerStatement() {
    auto* result = Create<BeginConversationTimerStatement>();
    const MatchedToken begin = MatchTokenPlain(T::Begin);
    antlr::RefToken conversation = MatchToken(T::Identifier);
    antlr::RefToken timer = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        Match(conversation.get(), "CONVERSATION");
        Match(timer.get(), "TIMER");
        UpdateTokenInfo(result, begin);
    }
    ConsumeToken(T::LeftParenthesis);
    ScalarExpression* handle = expressionBinaryPri2(NoFlags);
    ConsumeToken(T::RightParenthesis);
    antlr::RefToken timeout = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    ScalarExpression* seconds = expressionBinaryPri2(NoFlags);
    if (!IsGuessing()) {
        result->SetHandle(handle);
        Match(timeout.get(), "TIMEOUT");
        result->SetTimeout(seconds);
    }
    return result;
}

// ---- BEGIN DIALOG -------------------------------------------------------------------------

TSqlStatement* TSqlGrammar::beginDialogStatement() {
    auto* result = Create<BeginDialogStatement>();
    std::uint64_t mask = 0;
    const MatchedToken begin = MatchTokenPlain(T::Begin);
    antlr::RefToken dialog = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        Match(dialog.get(), "DIALOG");
        UpdateTokenInfo(result, begin);
    }
    if (LAIs(1, T::Identifier)) {
        antlr::RefToken conversation = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            Match(conversation.get(), "CONVERSATION");
            result->SetIsConversation(true);
        }
    } else if (!LAIs(1, T::Variable)) {
        ThrowNoViableAlt();
    }
    VariableReference* handle = variable();
    ConsumeToken(T::From);
    antlr::RefToken fromService = MatchToken(T::Identifier);
    IdentifierOrValueExpression* initiator = identifierOrVariable();
    ConsumeToken(T::To);
    antlr::RefToken toService = MatchToken(T::Identifier);
    ValueExpression* target = stringOrVariable();
    if (!IsGuessing()) {
        Match(fromService.get(), "SERVICE");
        Match(toService.get(), "SERVICE");
        result->SetHandle(handle);
        result->SetInitiatorService(initiator);
        result->SetTargetService(target);
    }
    const TokenSet& follow = Profile().Set(GrammarSet::StatementFollow1);
    if (LAIs(1, T::Comma)) {
        consume();
        ValueExpression* instance = stringOrVariable();
        if (!IsGuessing()) result->SetTargetServiceInstance(instance);
    } else if (!LAIs(1, T::On) && !follow.member(LA(1))) {
        ThrowNoViableAlt();
    }
    if (LAIs(1, T::On)) {
        consume();
        antlr::RefToken contract = MatchToken(T::Identifier);
        IdentifierOrValueExpression* name = identifierOrVariable();
        if (!IsGuessing()) {
            Match(contract.get(), "CONTRACT");
            result->SetContract(name);
        }
    } else if (!follow.member(LA(1))) {
        ThrowNoViableAlt();
    }
    if (LAIs(1, T::With) && LAIs(2, T::Identifier)) {
        consume();
        for (;;) {
            DialogOption* option = beginConversationArgument(mask);
            AddAndUpdateTokenInfo(result, result->Options(), option);
            if (!LAIs(1, T::Comma)) break;
            consume();
        }
        return result;
    }
    if (!follow.member(LA(1)) || !Profile().Set(GrammarSet::StatementFollow2).member(LA(2))) ThrowNoViableAlt();
    return result;
}

DialogOption* TSqlGrammar::beginConversationArgument(std::uint64_t& mask) {
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    if (LAIs(1, T::On) || LAIs(1, T::Off)) return onOffBeginDialogConversationArgument(word, mask);
    if (Profile().Set(GrammarSet::ExpressionStart).member(LA(1)))
        return scalarExpressionBeginDialogConversationArgument(word, mask);
    ThrowNoViableAlt();
}

ScalarExpressionDialogOption* TSqlGrammar::scalarExpressionBeginDialogConversationArgument(
    const antlr::RefToken& word, std::uint64_t& mask) {
    auto* result = Create<ScalarExpressionDialogOption>();
    ScalarExpression* value = expressionBinaryPri2(NoFlags);
    if (IsGuessing()) return result;
    // The two RELATED options exclude each other: both test and set bits 1 and 0.
    if (text::EqualsIgnoreCaseAscii(TextOf(word), "RELATED_CONVERSATION")) {
        result->SetDialogOptionKind(DialogOptionKind::RelatedConversation);
        CheckOptionDuplication(mask, 1, word.get());
        CheckOptionDuplication(mask, 0, word.get());
    } else if (text::EqualsIgnoreCaseAscii(TextOf(word), "RELATED_CONVERSATION_GROUP")) {
        result->SetDialogOptionKind(DialogOptionKind::RelatedConversationGroup);
        CheckOptionDuplication(mask, 1, word.get());
        CheckOptionDuplication(mask, 0, word.get());
    } else {
        Match(word.get(), "LIFETIME");
        result->SetDialogOptionKind(DialogOptionKind::Lifetime);
        CheckOptionDuplication(mask, 2, word.get());
    }
    result->SetValue(value);
    return result;
}

OnOffDialogOption* TSqlGrammar::onOffBeginDialogConversationArgument(const antlr::RefToken& word,
                                                                     std::uint64_t& mask) {
    auto* result = Create<OnOffDialogOption>();
    OptionState state = optionOnOff(result);
    if (!IsGuessing()) {
        Match(word.get(), "ENCRYPTION");
        result->SetDialogOptionKind(DialogOptionKind::Encryption);
        CheckOptionDuplication(mask, 3, word.get());
        result->SetOptionState(state);
    }
    return result;
}

TSqlStatement* TSqlGrammar::enableTriggerStatement() {
    auto* result = Create<EnableDisableTriggerStatement>();
    antlr::RefToken word = Word(*this, "ENABLE");
    UpdateTokenInfo(result, word.get());
    if (!IsGuessing()) result->SetTriggerEnforcement(TriggerEnforcement::Enable);
    enableDisableTriggerBody(result);
    return result;
}

TSqlStatement* TSqlGrammar::disableTriggerStatement() {
    auto* result = Create<EnableDisableTriggerStatement>();
    antlr::RefToken word = Word(*this, "DISABLE");
    UpdateTokenInfo(result, word.get());
    if (!IsGuessing()) result->SetTriggerEnforcement(TriggerEnforcement::Disable);
    enableDisableTriggerBody(result);
    return result;
}

void TSqlGrammar::enableDisableTriggerBody(EnableDisableTriggerStatement* statement) {
    ConsumeToken(T::Trigger);
    if (LAIs(1, T::All)) {
        const MatchedToken all = MatchTokenPlain(T::All);
        if (!IsGuessing()) {
            statement->SetIsAll(true);
            UpdateTokenInfo(statement, all);
        }
    } else if (LAIs(1, T::Dot) || LAIs(1, T::Identifier) || LAIs(1, T::QuotedIdentifier)) {
        for (;;) {
            SchemaObjectName* name = schemaObjectThreePartName();
            AddAndUpdateTokenInfo(statement, statement->TriggerNames(), name);
            if (!LAIs(1, T::Comma)) break;
            consume();
        }
    } else {
        ThrowNoViableAlt();
    }
    ConsumeToken(T::On);
    TriggerObject* target = triggerObject();
    if (!IsGuessing()) statement->SetTriggerObject(target);
}

WaitForSupportedStatement* TSqlGrammar::waitforInnerStatement() {
    if (NextTokenMatches("RECEIVE") && ReceiveSecond(*this).member(LA(2))) return receiveStatementBody();
    if (LAIs(1, T::Identifier) && LAIs(2, T::Identifier)) return getConversationGroupStatementBody();
    ThrowNoViableAlt();
}

}  // namespace kelvra::tsql
