// Control of flow: the BEGIN dispatch, BEGIN...END blocks, TRY...CATCH, IF,
// WHILE, BREAK, CONTINUE, GOTO, labels and RETURN.
#include "tsql/grammar/AreaSupport.h"
#include "tsql/grammar/LookaheadSets.h"
#include "tsql/errors/ParseErrorMessages.h"
#include "tsql/options/tables/OptionTables.h"

namespace kelvra::tsql {

using namespace expr;
using area::Word;

namespace {

// The token after the first one of a statement inside a block: not an
// operator or anything that cannot stand second in a statement.
bool CanStandSecond(TSqlGrammar& p) {
    return p.Profile().Set(GrammarSet::StatementFollow2).member(p.LA(2)) && !p.LAIs(2, T::Go) &&
           !p.LAIs(2, T::EndOfFile);
}

}  // namespace

void TSqlGrammar::skipStatementSemicolons() {
    while (LAIs(1, T::Semicolon)) consume();
}

void TSqlGrammar::requireStatementEnd(bool secondToo) {
    if (!Profile().Set(GrammarSet::StatementFollow1).member(LA(1)) ||
        (secondToo && !Profile().Set(GrammarSet::StatementFollow2).member(LA(2))))
        ThrowNoViableAlt();
}

// ---- BEGIN -------------------------------------------------------------------------------

TSqlStatement* TSqlGrammar::beginStatements() {
    if (LAIs(2, T::Distributed) || LAIs(2, T::Tran) || LAIs(2, T::Transaction)) {
        const bool transaction = Guess([&] {
            ConsumeToken(T::Begin);
            if (LAIs(1, T::Distributed)) consume();
            if (!LAIs(1, T::Tran) && !LAIs(1, T::Transaction)) ThrowNoViableAlt();
            consume();
        });
        if (transaction) return beginTransactionStatement();
    }
    if (LAIs(2, T::Identifier) && TokenMatches(2, "TRY") && Has(GrammarFeature::TryCatch)) return tryCatchStatement();
    if (LAIs(2, T::Identifier) && Has(GrammarFeature::ServiceBroker)) {
        if (TokenMatches(2, "CONVERSATION")) return beginConversationTimerStatement();
        if (TokenMatches(2, "DIALOG")) return beginDialogStatement();
    }
    // BEGIN END is a block that lacks its statement: the error is at END.
    if (LAIs(2, T::Semicolon) || LAIs(2, T::End) || Profile().Set(GrammarSet::StatementStart).member(LA(2)))
        return beginEndBlockStatement();
    ThrowNoViableAlt();
}

StatementList* TSqlGrammar::blockStatementList(bool required, bool covers, bool& failed) {
    RuleScope scope(*this);
    auto* list = Create<StatementList>();
    skipStatementSemicolons();
    const TokenSet& starts = Profile().Set(GrammarSet::StatementStart);
    bool any = false;
    while (starts.member(LA(1)) && CanStandSecond(*this) && IsStatementIsNext()) {
        TSqlStatement* inner = statement();
        optSemicolons(inner);
        any = true;
        if (inner != nullptr) {
            // A TRY or CATCH list covers its statements; a block's list keeps no range.
            if (covers)
                AddAndUpdateTokenInfo(list, list->Statements(), inner);
            else if (!IsGuessing())
                list->Statements().Add(Arena(), inner);
        } else if (!IsGuessing()) {
            // The error is recorded; at the end of the batch give up quietly.
            ThrowIfEndOfFileOrBatch();
            failed = true;
        }
    }
    if (required && !any) ThrowNoViableAlt();
    return list;
}

// BEGIN { ; } statement { statement } END
TSqlStatement* TSqlGrammar::beginEndBlockStatement() {
    RuleScope scope(*this);
    BeginEndBlockStatement* block = nullptr;
    const MatchedToken begin = MatchTokenPlain(T::Begin);
    if (Has(GrammarFeature::AtomicBlocks) && LAIs(1, T::Identifier) && LAIs(2, T::With)) {
        block = beginEndAtomicBlock();
    } else {
        block = Create<BeginEndBlockStatement>();
    }
    UpdateTokenInfo(block, begin);
    if (!LAIs(1, T::Semicolon) &&
        (!Profile().Set(GrammarSet::StatementStart).member(LA(1)) || !CanStandSecond(*this)))
        ThrowNoViableAlt();
    bool failed = false;
    StatementList* list = blockStatementList(true, false, failed);
    const MatchedToken end = MatchTokenPlain(T::End);
    if (IsGuessing()) return block;
    block->SetStatementList(list);
    UpdateTokenInfo(block, end);
    return failed ? nullptr : block;
}

// ---- BEGIN ATOMIC ----------------------------------------------------------------------------

// ATOMIC WITH ( option , ... ); the word is checked once the options are read.
BeginEndAtomicBlockStatement* TSqlGrammar::beginEndAtomicBlock() {
    auto* block = Create<BeginEndAtomicBlockStatement>();
    antlr::RefToken atomic = MatchToken(T::Identifier);
    atomicBlockOptions(block);
    if (!IsGuessing()) Match(atomic.get(), "ATOMIC");
    return block;
}

void TSqlGrammar::atomicBlockOptions(BeginEndAtomicBlockStatement* block) {
    ConsumeToken(T::With);
    ConsumeToken(T::LeftParenthesis);
    std::uint64_t seen = 0;
    for (;;) {
        antlr::RefToken word = LT(1);
        AtomicBlockOption* option = atomicBlockOption();
        const bool atWord =
            HasUntil(GrammarFeature::RepeatedBlockAndReplicaOptionAtWord, GrammarFeature::AtWordAndRemoveChecksDropped) ||
            HasUntil(GrammarFeature::RepeatedAtomicBlockOptionAtWord, GrammarFeature::ReadingsOf130Dropped);
        if (!IsGuessing() && atWord) {
            CheckOptionDuplication(seen, static_cast<std::int32_t>(option->AtomicBlockOptionKind()), word.get());
            AddAndUpdateTokenInfo(block, block->Options(), option);
        } else if (!IsGuessing()) {
            // A repeated kind is reported at the first token of the option's
            // range: its value.
            const std::uint64_t bit = std::uint64_t{1} << static_cast<unsigned>(option->AtomicBlockOptionKind());
            if ((seen & bit) != 0) {
                const TSqlParserToken* first = Require(Tokens())->TryGet(option->FirstTokenIndex());
                if (first == nullptr) throw InternalParserError("an atomic block option without tokens");
                throw TSqlParseErrorException(CreateParseError("SQL46049", first->Offset(), first->Line(), first->Column(),
                                                               TSqlParserResource::SQL46049Message, {first->Text()}));
            }
            seen |= bit;
            AddAndUpdateTokenInfo(block, block->Options(), option);
        }
        if (!LAIs(1, T::Comma)) break;
        consume();
    }
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    UpdateTokenInfo(block, close);
}

AtomicBlockOption* TSqlGrammar::atomicBlockOption() {
    if (LAIs(1, T::Identifier) && LAIs(2, T::EqualsSign)) {
        if (NextTokenMatches("DATEFIRST")) return dateFirstOption();
        if (NextTokenMatches("DATEFORMAT")) return dateFormatOption();
        if (NextTokenMatches("DELAYED_DURABILITY")) return delayedDurabilityOption();
        if (NextTokenMatches("LANGUAGE")) return languageOption();
    }
    if (LAIs(1, T::Transaction)) return isolationLevelIdentifierAtomicBlockOption();
    ThrowNoViableAlt();
}

namespace {

// word = value, where `value` reads the literal.
template <class Read>
LiteralAtomicBlockOption* LiteralOption(TSqlGrammar& p, std::string_view word, AtomicBlockOptionKind kind,
                                        Read read) {
    auto* option = p.Create<LiteralAtomicBlockOption>();
    antlr::RefToken name = p.MatchToken(T::Identifier);
    p.ConsumeToken(T::EqualsSign);
    Literal* value = read();
    if (!p.IsGuessing()) {
        TSqlGrammar::Match(name.get(), word);
        option->SetAtomicBlockOptionKind(kind);
        option->SetValue(value);
    }
    return option;
}

}  // namespace

LiteralAtomicBlockOption* TSqlGrammar::dateFirstOption() {
    return LiteralOption(*this, "DATEFIRST", AtomicBlockOptionKind::DateFirst, [&] { return integer(); });
}

LiteralAtomicBlockOption* TSqlGrammar::dateFormatOption() {
    return LiteralOption(*this, "DATEFORMAT", AtomicBlockOptionKind::DateFormat, [&] { return stringLiteral(); });
}

LiteralAtomicBlockOption* TSqlGrammar::languageOption() {
    return LiteralOption(*this, "LANGUAGE", AtomicBlockOptionKind::Language, [&] { return stringLiteral(); });
}

OnOffAtomicBlockOption* TSqlGrammar::delayedDurabilityOption() {
    auto* option = Create<OnOffAtomicBlockOption>();
    antlr::RefToken name = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    const OptionState state = optionOnOff(option);
    if (!IsGuessing()) {
        Match(name.get(), "DELAYED_DURABILITY");
        option->SetAtomicBlockOptionKind(AtomicBlockOptionKind::DelayedDurability);
        option->SetOptionState(state);
    }
    return option;
}

// TRANSACTION ISOLATION LEVEL = level; the value is the level's name in one
// upper-case form, an identifier of no token of its own.
IdentifierAtomicBlockOption* TSqlGrammar::isolationLevelIdentifierAtomicBlockOption() {
    auto* option = Create<IdentifierAtomicBlockOption>();
    ConsumeToken(T::Transaction);
    antlr::RefToken isolation = MatchToken(T::Identifier);
    antlr::RefToken level = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    const IsolationLevel value = isolationLevel(option);
    if (IsGuessing()) return option;
    Match(isolation.get(), "ISOLATION");
    Match(level.get(), "LEVEL");
    option->SetAtomicBlockOptionKind(AtomicBlockOptionKind::IsolationLevel);
    std::u16string_view name;
    switch (value) {
        case IsolationLevel::ReadCommitted: name = u"READ COMMITTED"; break;
        case IsolationLevel::ReadUncommitted: name = u"READ UNCOMMITTED"; break;
        case IsolationLevel::RepeatableRead: name = u"REPEATABLE READ"; break;
        case IsolationLevel::Serializable: name = u"SERIALIZABLE"; break;
        case IsolationLevel::Snapshot: name = u"SNAPSHOT"; break;
        default: throw InternalParserError("an isolation level without a name");
    }
    auto* identifier = Create<Identifier>();
    identifier->SetValue(Keep(text::StringView(name)));
    identifier->SetQuoteType(QuoteType::NotQuoted);
    option->SetValue(identifier);
    return option;
}

// BEGIN TRY statements END TRY BEGIN CATCH [ statements ] END CATCH
TSqlStatement* TSqlGrammar::tryCatchStatement() {
    RuleScope scope(*this);
    auto* result = StatementOpenedBy<TryCatchStatement>(T::Begin);
    Word(*this, "TRY");
    bool failed = false;
    StatementList* tryList = blockStatementList(true, true, failed);
    if (!IsGuessing()) result->SetTryStatements(tryList);
    ConsumeToken(T::End);
    Word(*this, "TRY");
    ConsumeToken(T::Begin);
    Word(*this, "CATCH");
    StatementList* catchList = blockStatementList(false, true, failed);
    if (!IsGuessing()) result->SetCatchStatements(catchList);
    ConsumeToken(T::End);
    antlr::RefToken last = Word(*this, "CATCH");
    UpdateTokenInfo(result, last.get());
    return failed && !IsGuessing() ? nullptr : result;
}

// ---- IF and WHILE --------------------------------------------------------------------------

// IF condition statement [ ELSE statement ]
TSqlStatement* TSqlGrammar::ifStatement() {
    RuleScope scope(*this);
    auto* result = StatementOpenedBy<IfStatement>(T::If);
    BooleanExpression* condition = booleanExpressionOr(NoFlags);
    if (!IsGuessing()) result->SetPredicate(condition);
    bool failed = false;
    TSqlStatement* then = statement();
    optSemicolons(then);
    if (!IsGuessing()) {
        if (then == nullptr)
            failed = true;
        else
            result->SetThenStatement(then);
    }
    if (LAIs(1, T::Else) && Profile().Set(GrammarSet::StatementStart).member(LA(2))) {
        ConsumeToken(T::Else);
        TSqlStatement* otherwise = statement();
        optSemicolons(otherwise);
        if (!IsGuessing()) {
            if (otherwise == nullptr)
                failed = true;
            else
                result->SetElseStatement(otherwise);
        }
    } else {
        // An ELSE that no statement follows is left to the enclosing rule.
        requireStatementEnd(true);
    }
    return failed ? nullptr : result;
}

// WHILE condition statement
TSqlStatement* TSqlGrammar::whileStatement() {
    RuleScope scope(*this);
    auto* result = StatementOpenedBy<WhileStatement>(T::While);
    BooleanExpression* condition = booleanExpressionOr(NoFlags);
    if (!IsGuessing()) result->SetPredicate(condition);
    TSqlStatement* body = statement();
    optSemicolons(body);
    if (IsGuessing()) return result;
    if (body == nullptr) return nullptr;
    result->SetStatement(body);
    return result;
}

// ---- jumps -----------------------------------------------------------------------------------

TSqlStatement* TSqlGrammar::breakStatement() { return StatementOpenedBy<BreakStatement>(T::Break); }

TSqlStatement* TSqlGrammar::continueStatement() { return StatementOpenedBy<ContinueStatement>(T::Continue); }

// GOTO label
TSqlStatement* TSqlGrammar::gotoStatement() {
    auto* result = StatementOpenedBy<GoToStatement>(T::GoTo);
    Identifier* label = nonQuotedIdentifier();
    if (!IsGuessing()) result->SetLabelName(label);
    return result;
}

// name:   (one Label token, its colon kept in the value)
TSqlStatement* TSqlGrammar::labelStatement() {
    antlr::RefToken label = LT(1);
    auto* result = StatementOpenedBy<LabelStatement>(T::Label);
    if (!IsGuessing()) result->SetValue(TextOf(label));
    return result;
}

// RETURN [ expression ]
TSqlStatement* TSqlGrammar::returnStatement() {
    RuleScope scope(*this);
    auto* result = StatementOpenedBy<ReturnStatement>(T::Return);
    // The expression is taken only when its first two tokens can begin one and
    // it forms; otherwise RETURN stands alone.
    static constexpr TokenSet kOperators = sets::ArgumentSecond.Without(T::RightParenthesis);
    const TokenSet& start = Profile().Set(GrammarSet::ExpressionStart);
    if (start.member(LA(1)) &&
        (start | Profile().Set(GrammarSet::StatementFollow1) | kOperators).member(LA(2)) &&
        Guess([&] { expressionBinaryPri2(NoFlags); })) {
        ScalarExpression* value = expressionBinaryPri2(NoFlags);
        if (!IsGuessing()) result->SetExpression(value);
        return result;
    }
    requireStatementEnd(true);
    return result;
}

// ---- RAISERROR, THROW and WAITFOR -------------------------------------------------------------------

ScalarExpression* TSqlGrammar::signedIntegerOrStringOrVariable() {
    switch (LAType(1)) {
        case T::Minus:
        case T::Integer: return signedInteger();
        case T::AsciiStringLiteral:
        case T::UnicodeStringLiteral: return stringLiteral();
        case T::Variable: return variable();
        default: ThrowNoViableAlt();
    }
}

TSqlStatement* TSqlGrammar::raiseErrorStatement() {
    auto* result = StatementOpenedBy<RaiseErrorStatement>(T::Raiserror);
    const MatchedToken open = MatchTokenPlain(T::LeftParenthesis);
    UpdateTokenInfo(result, open);
    ScalarExpression* message = signedIntegerOrStringOrVariable();
    ConsumeToken(T::Comma);
    ScalarExpression* severity = signedIntegerOrVariable();
    ConsumeToken(T::Comma);
    ScalarExpression* state = signedIntegerOrVariable();
    if (!IsGuessing()) {
        result->SetFirstParameter(message);
        result->SetSecondParameter(severity);
        result->SetThirdParameter(state);
    }
    while (LAIs(1, T::Comma)) {
        consume();
        ScalarExpression* argument = possibleNegativeConstant();
        AddAndUpdateTokenInfo(result, result->OptionalParameters(), argument);
    }
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    UpdateTokenInfo(result, close);
    if (LAIs(1, T::With) && LAIs(2, T::Identifier)) {
        consume();
        std::uint32_t options = 0;
        for (;;) {
            antlr::RefToken word = MatchToken(T::Identifier);
            UpdateTokenInfo(result, word.get());
            if (!IsGuessing())
                options |= static_cast<std::uint32_t>(
                    RaiseErrorOptionsHelper::Instance().MatchOption(*word, Profile().VersionFlags()));
            if (!LAIs(1, T::Comma)) break;
            consume();
        }
        if (!IsGuessing()) result->SetRaiseErrorOptions(static_cast<RaiseErrorOptions>(options));
        return result;
    }
    requireStatementEnd(true);
    return result;
}

TSqlStatement* TSqlGrammar::throwStatement() {
    static constexpr TokenSet kArgumentFirst{T::Integer, T::Variable};
    if (!(Profile().Set(GrammarSet::StatementFollow1) | kArgumentFirst).member(LA(2))) ThrowNoViableAlt();
    auto* result = Create<ThrowStatement>();
    antlr::RefToken word = Word(*this, "THROW");
    UpdateTokenInfo(result, word.get());
    if (kArgumentFirst.member(LA(1))) {
        ValueExpression* number = integerOrVariable();
        ConsumeToken(T::Comma);
        ValueExpression* message = stringOrVariable();
        ConsumeToken(T::Comma);
        ValueExpression* state = integerOrVariable();
        if (!IsGuessing()) {
            result->SetErrorNumber(number);
            result->SetMessage(message);
            result->SetState(state);
        }
    } else if (!Profile().Set(GrammarSet::StatementFollow1).member(LA(1))) {
        ThrowNoViableAlt();
    }
    return result;
}

TSqlStatement* TSqlGrammar::waitForStatement() {
    auto* result = StatementOpenedBy<WaitForStatement>(T::WaitFor);
    // WAITFOR ( RECEIVE ... ) and ( GET CONVERSATION GROUP ... ) wait on a queue.
    if (LAIs(1, T::LeftParenthesis) && Has(GrammarFeature::ServiceBroker)) {
        consume();
        WaitForSupportedStatement* inner = waitforInnerStatement();
        const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
        if (!IsGuessing()) {
            result->SetStatement(inner);
            result->SetWaitForOption(WaitForOption::Statement);
            UpdateTokenInfo(result, close);
        }
        if (LAIs(1, T::Comma)) {
            consume();
            antlr::RefToken timeout = MatchToken(T::Identifier);
            ScalarExpression* value = signedIntegerOrVariable();
            if (!IsGuessing()) {
                Match(timeout.get(), "TIMEOUT");
                result->SetTimeout(value);
            }
        } else if (!Profile().Set(GrammarSet::StatementFollow1).member(LA(1))) {
            ThrowNoViableAlt();
        }
        return result;
    }
    if (LAIs(1, T::Identifier)) {
        antlr::RefToken word = MatchToken(T::Identifier);
        ValueExpression* value = stringOrVariable();
        if (!IsGuessing()) {
            result->SetWaitForOption(WaitForOptionHelper::Instance().MatchOption(*word, Profile().VersionFlags()));
            result->SetParameter(value);
        }
        return result;
    }
    ThrowNoViableAlt();
}

}  // namespace kelvra::tsql
