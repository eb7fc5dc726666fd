// BEGIN, COMMIT, ROLLBACK and SAVE TRANSACTION and the transaction names they share.
#include "tsql/grammar/AreaSupport.h"

namespace kelvra::tsql {

using namespace expr;
using area::WordsBeginStatements;

namespace {

// A transaction name can start at LA(1): - integer identifier variable.
bool NameAhead(TSqlGrammar& p) {
    static constexpr TokenSet kFirst{T::Minus, T::Integer, T::Identifier, T::QuotedIdentifier, T::Variable};
    if (!kFirst.member(p.LA(1))) return false;
    // Where no statement begins with a word, the first token alone decides.
    if (!WordsBeginStatements(p)) return true;
    return p.Profile().Set(GrammarSet::StatementFollow1).member(p.LA(2)) || p.LAIs(2, T::Colon) ||
           p.LAIs(2, T::Integer);
}

// A statement of class S opened by its keyword.
template <class S>
S* Opened(TSqlGrammar& p, TSqlTokenType keyword) {
    auto* statement = p.Create<S>();
    p.UpdateTokenInfo(statement, p.MatchTokenPlain(keyword));
    return statement;
}

bool IsTranWord(TSqlGrammar& p) { return p.LAIs(1, T::Tran) || p.LAIs(1, T::Transaction); }

// One part of a numbered name: an identifier, bracketed or not, as written.
void TranIdentifier(TSqlGrammar& p, std::u16string& text, Identifier* name) {
    if (!p.LAIs(1, T::Identifier) && !p.LAIs(1, T::QuotedIdentifier)) p.ThrowNoViableAlt();
    const TSqlParserRuntime::MatchedToken token = p.MatchTokenPlain(p.LAType(1));
    text += std::u16string_view(TextOf(token));
    p.UpdateTokenInfo(name, token);
}

}  // namespace

Identifier* TSqlGrammar::weirdTransactionName() {
    auto* result = Create<Identifier>();
    std::u16string text;
    if (LAIs(1, T::Minus)) {
        const MatchedToken minus = MatchTokenPlain(T::Minus);
        text += std::u16string_view(TextOf(minus));
        UpdateTokenInfo(result, minus);
    } else if (!LAIs(1, T::Integer)) {
        ThrowNoViableAlt();
    }
    const MatchedToken number = MatchTokenPlain(T::Integer);
    text += std::u16string_view(TextOf(number));
    UpdateTokenInfo(result, number);
    const MatchedToken colon = MatchTokenPlain(T::Colon);
    text += std::u16string_view(TextOf(colon));
    TranIdentifier(*this, text, result);
    const MatchedToken dot = MatchTokenPlain(T::Dot);
    text += std::u16string_view(TextOf(dot));
    TranIdentifier(*this, text, result);
    if (!IsGuessing()) result->SetValue(Keep(text));
    return result;
}

void TSqlGrammar::transactionName(TransactionStatement* statement) {
    IdentifierOrValueExpression* name = nullptr;
    if (LAIs(1, T::Minus) || LAIs(1, T::Integer)) {
        Identifier* numbered = weirdTransactionName();
        if (!IsGuessing()) name = MakeIdentifierOrValueExpression(numbered);
    } else if (LAIs(1, T::Identifier) || LAIs(1, T::QuotedIdentifier) || LAIs(1, T::Variable)) {
        name = identifierOrVariable();
    } else {
        ThrowNoViableAlt();
    }
    if (!IsGuessing()) statement->SetName(name);
}

TSqlStatement* TSqlGrammar::beginTransactionStatement() {
    auto* result = Opened<BeginTransactionStatement>(*this, T::Begin);
    if (LAIs(1, T::Distributed)) {
        consume();
        if (!IsGuessing()) result->SetIsDistributed(true);
    }
    if (!IsTranWord(*this)) ThrowNoViableAlt();
    UpdateTokenInfo(result, LT(1).get());
    consume();
    if (NameAhead(*this))
        transactionName(result);
    else
        requireStatementEnd(true);
    if (LAIs(1, T::With) && LAIs(2, T::Identifier)) {
        ConsumeToken(T::With);
        antlr::RefToken mark = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            Match(mark.get(), "MARK");
            result->SetWithMark(true);
        }
        UpdateTokenInfo(result, mark.get());
        if (LAIs(1, T::AsciiStringLiteral) || LAIs(1, T::UnicodeStringLiteral) || LAIs(1, T::Variable)) {
            ValueExpression* description = stringOrVariable();
            if (!IsGuessing()) result->SetMarkDescription(description);
        } else {
            requireStatementEnd(false);
        }
    } else {
        requireStatementEnd(true);
    }
    return result;
}

void TSqlGrammar::transactionWordAndName(TransactionStatement* statement) {
    if (LAIs(1, T::Identifier) &&
        (!WordsBeginStatements(*this) || Profile().Set(GrammarSet::StatementFollow1).member(LA(2)))) {
        // WORK is checked but stored nowhere: the statement does not cover it.
        antlr::RefToken work = MatchToken(T::Identifier);
        if (!IsGuessing()) Match(work.get(), "WORK");
        return;
    }
    if (IsTranWord(*this)) {
        UpdateTokenInfo(statement, LT(1).get());
        consume();
        if (NameAhead(*this)) {
            transactionName(statement);
            return;
        }
    }
    requireStatementEnd(true);
}

// COMMIT [ WORK | TRAN [ name ] ] [ WITH ( DELAYED_DURABILITY = { ON | OFF } ) ]
TSqlStatement* TSqlGrammar::commitTransactionStatement() {
    auto* result = Opened<CommitTransactionStatement>(*this, T::Commit);
    transactionWordAndName(result);
    if (Has(GrammarFeature::DelayedDurability) && LAIs(1, T::With) && LAIs(2, T::LeftParenthesis)) {
        ConsumeToken(T::With);
        ConsumeToken(T::LeftParenthesis);
        antlr::RefToken option = MatchToken(T::Identifier);
        if (!IsGuessing()) Match(option.get(), "DELAYED_DURABILITY");
        ConsumeToken(T::EqualsSign);
        const OptionState state = optionOnOff(result);
        if (!IsGuessing()) result->SetDelayedDurabilityOption(state);
        const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
        UpdateTokenInfo(result, close);
    }
    return result;
}

// ROLLBACK [ WORK | TRAN [ name ] ]
TSqlStatement* TSqlGrammar::rollbackTransactionStatement() {
    auto* result = Opened<RollbackTransactionStatement>(*this, T::Rollback);
    transactionWordAndName(result);
    return result;
}

// SAVE { TRAN | TRANSACTION } name
TSqlStatement* TSqlGrammar::saveTransactionStatement() {
    auto* result = Opened<SaveTransactionStatement>(*this, T::Save);
    if (!IsTranWord(*this)) ThrowNoViableAlt();
    consume();
    transactionName(result);
    return result;
}

IsolationLevel TSqlGrammar::isolationLevel(TSqlFragment* fragment) {
    // What may follow a one-word level: what follows a statement, ')' and ','.
    const TokenSet afterWord = Profile().Set(GrammarSet::StatementFollow1) | TokenSet{T::RightParenthesis, T::Comma};
    IsolationLevel level = IsolationLevel::None;
    antlr::RefToken last;
    if (LAIs(1, T::Read)) {
        consume();
        last = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            if (text::EqualsIgnoreCaseAscii(TextOf(last), "COMMITTED")) {
                level = IsolationLevel::ReadCommitted;
            } else {
                Match(last.get(), "UNCOMMITTED");
                level = IsolationLevel::ReadUncommitted;
            }
        }
    } else if (LAIs(1, T::Identifier) && LAIs(2, T::Read)) {
        antlr::RefToken word = MatchToken(T::Identifier);
        last = MatchToken(T::Read);
        if (!IsGuessing()) Match(word.get(), "REPEATABLE");
        level = IsolationLevel::RepeatableRead;
    } else if (LAIs(1, T::Identifier) && afterWord.member(LA(2))) {
        last = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            if (Has(GrammarFeature::SnapshotIsolationLevel) && text::EqualsIgnoreCaseAscii(TextOf(last), "SNAPSHOT")) {
                level = IsolationLevel::Snapshot;
            } else {
                Match(last.get(), "SERIALIZABLE");
                level = IsolationLevel::Serializable;
            }
        }
    } else {
        ThrowNoViableAlt();
    }
    UpdateTokenInfo(fragment, last.get());
    return level;
}

SetTransactionIsolationLevelStatement* TSqlGrammar::setTransactionIsolationLevelStatement() {
    auto* result = Create<SetTransactionIsolationLevelStatement>();
    consume();  // TRAN or TRANSACTION, tested by the caller
    antlr::RefToken isolation = MatchToken(T::Identifier);
    antlr::RefToken levelWord = MatchToken(T::Identifier);
    // From 130 on the two words are checked once the level is read, so a bad
    // level is reported first; before, as soon as both are read.
    const bool wordsFirst = !Has(GrammarFeature::IsolationWordsCheckedAfterLevel);
    auto checkWords = [&] {
        if (IsGuessing()) return;
        Match(isolation.get(), "ISOLATION");
        Match(levelWord.get(), "LEVEL");
    };
    if (wordsFirst) checkWords();
    const IsolationLevel level = isolationLevel(result);
    if (!wordsFirst) checkWords();
    if (!IsGuessing()) result->SetIsolationLevel(level);
    return result;
}

}  // namespace kelvra::tsql
