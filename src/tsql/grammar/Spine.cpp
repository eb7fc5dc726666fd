// The entry rules: script, batch and statement, and the statement dispatch.
#include <algorithm>
#include <optional>

#include "tsql/grammar/TSqlGrammar.h"

namespace kelvra::tsql {

namespace {
using T = TSqlTokenType;
// The names a statement-start row may give as its feature.
namespace row_feature {
using enum GrammarFeature;
constexpr GrammarFeature Always = GrammarFeature::Count_;
}  // namespace row_feature
// The names a row of CREATE or ALTER before an object word may give as what
// follows the word.
namespace object_follow {
constexpr TokenSet Named{T::Identifier, T::QuotedIdentifier};
constexpr TokenSet DottedName{T::Dot, T::Identifier, T::QuotedIdentifier};
constexpr TokenSet Word{T::Identifier};
constexpr TokenSet Key{T::Key};
constexpr TokenSet Group{T::Group};
constexpr TokenSet GroupOrWord{T::Group, T::Identifier};
constexpr TokenSet Index{T::Index};
constexpr TokenSet IndexOrSchema{T::Index, T::Schema};
constexpr TokenSet Schema{T::Schema};
constexpr TokenSet IndexStopListOrWord{T::Index, T::StopList, T::Identifier};
constexpr TokenSet FunctionOrWord{T::Function, T::Identifier};
constexpr TokenSet View{T::View};
}  // namespace object_follow
}  // namespace

const std::vector<TSqlGrammar::StatementStart>& TSqlGrammar::StatementStarts() {
    static const std::vector<StatementStart> rows = [] {
        std::vector<StatementStart> all = {
#define KELVRA_STATEMENT_START(first, firstWord, second, secondWord, feature, rule)                            \
    StatementStart{TSqlTokenType::first, firstWord, TSqlTokenType::second, secondWord, row_feature::feature, \
                   &TSqlGrammar::rule},
#define KELVRA_OBJECT_STATEMENT_START(first, word, feature, rule, follow)                                    \
    StatementStart{TSqlTokenType::first, nullptr, TSqlTokenType::Identifier, word, row_feature::feature,       \
                   &TSqlGrammar::rule, &object_follow::follow},
#include "tsql/grammar/rules/AllAreas.inc"
#undef KELVRA_OBJECT_STATEMENT_START
#undef KELVRA_STATEMENT_START
        };
        // The more a row asks of the look-ahead, the earlier it is tried; rows
        // that ask the same keep the order of the areas.
        auto conditions = [](const StatementStart& r) {
            return (r.firstWord != nullptr) + (r.second != TSqlTokenType::None) + (r.secondWord != nullptr);
        };
        std::stable_sort(all.begin(), all.end(), [&](const StatementStart& a, const StatementStart& b) {
            return conditions(a) > conditions(b);
        });
        return all;
    }();
    return rows;
}

namespace {
// The rows of each first token type, in the rows' own order: the dispatch
// looks only at the rows its first token can start.
struct StartsByFirstToken {
    std::vector<std::size_t> begin;  // by type: where its rows start in `rows` (one more entry at the end)
    std::vector<const TSqlGrammar::StatementStart*> rows;

    explicit StartsByFirstToken(const std::vector<TSqlGrammar::StatementStart>& all) {
        int last = 0;
        for (const auto& row : all) last = std::max(last, +row.first);
        begin.assign(static_cast<std::size_t>(last) + 2, 0);
        for (const auto& row : all) ++begin[static_cast<std::size_t>(+row.first) + 1];
        for (std::size_t i = 1; i < begin.size(); ++i) begin[i] += begin[i - 1];
        rows.resize(all.size());
        std::vector<std::size_t> next(begin.begin(), begin.end() - 1);
        for (const auto& row : all) rows[next[static_cast<std::size_t>(+row.first)]++] = &row;
    }
};

}  // namespace

TSqlStatement* TSqlGrammar::statementByStart() {
    static const StartsByFirstToken starts(StatementStarts());
    const int first = LA(1);
    std::size_t from = 0, to = 0;
    if (first >= 0 && static_cast<std::size_t>(first) + 1 < starts.begin.size()) {
        from = starts.begin[static_cast<std::size_t>(first)];
        to = starts.begin[static_cast<std::size_t>(first) + 1];
    }
    for (std::size_t i = from; i < to; ++i) {
        const StatementStart& row = *starts.rows[i];
        if (row.firstWord != nullptr && !NextTokenMatches(row.firstWord)) continue;
        if (row.second != T::None) {
            if (LA(2) != +row.second) continue;
            if (row.secondWord != nullptr && !TokenMatches(2, row.secondWord)) continue;
            if (row.follow != nullptr && Has(GrammarFeature::ObjectStatementDispatch) &&
                !row.follow->member(LA(3)))
                continue;
        }
        if (row.feature != GrammarFeature::Count_ && !Has(row.feature)) continue;
        return (this->*row.rule)();
    }
    // ADD, and CREATE or ALTER before an object word (or one of these
    // keywords), have chosen their statements: a form none of them knows is
    // refused at the token after the ADD, CREATE or ALTER they matched.
    static constexpr TokenSet kCreateObject{T::Column, T::Primary, T::User, T::External, T::Identifier};
    static constexpr TokenSet kAlterObject{T::Authorization, T::Column, T::Index,     T::Schema,
                                           T::User,          T::External, T::Identifier};
    if (Has(GrammarFeature::ObjectStatementDispatch) &&
        (first == +T::Add || (first == +T::Create && kCreateObject.member(LA(2))) ||
         (first == +T::Alter && kAlterObject.member(LA(2)))))
        consume();
    ThrowNoViableAlt();
}

TSqlScript* TSqlGrammar::script() {
    RuleScope scope(*this);
    auto* result = Create<TSqlScript>();
    if (!IsGuessing()) currentScript_ = result;
    const TSqlTokenList& tokens = *Require(Tokens());
    if (tokens.Count() > 0 && !IsGuessing()) result->UpdateTokenInfo(0, tokens.Count() - 1);
    // Two arenas in turn (see SecondArena): the next batch's, and for each
    // arena where its batch that still waits to be dropped began.
    TreeArena& parseArena = Arena();
    std::size_t turn = 0;
    std::optional<TreeArena::Mark> waiting[2];
    for (;;) {
        while (LA(1) == +T::Go) {
            if (!IsGuessing()) result->SetGoCountSinceLastBatch(result->GoCountSinceLastBatch() + 1);
            const std::int32_t go = LTIndex(1);
            consume();
            // A SET QUOTED_IDENTIFIER of the batch before lasts up to here.
            if (!IsGuessing() && go >= 0)
                SetQuotedIdentifier(InitialQuotedIdentifiers(), go + 1);
        }
        if (LA(1) == +T::EndOfFile) break;
        const TSqlParserToken* before = &LToken(1);
        const bool alternate = BatchFinished && SecondArena != nullptr && !IsGuessing();
        TreeArena& arena = alternate && turn == 1 ? *SecondArena : parseArena;
        if (alternate && waiting[turn]) {
            // The batch made here two batches ago: the function was done
            // with it when it returned for the batch after it.
            arena.Rewind(*waiting[turn]);
            waiting[turn].reset();
        }
        FragmentFactory().SetArena(arena);
        const TreeArena::Mark start = arena.Position();
        TSqlBatch* b = batch();
        if (BatchFinished && !IsGuessing()) {
            // A batch that parsed no statement may still have left nodes behind.
            if (b == nullptr) {
                arena.Rewind(start);
            } else if (BatchFinished(b)) {
                if (alternate) {
                    waiting[turn] = start;
                    turn ^= 1;
                } else {
                    arena.Rewind(start);
                }
                result->SetGoCountSinceLastBatch(0);
                b = nullptr;
            } else {
                BatchFinished = nullptr;
            }
        }
        FragmentFactory().SetArena(parseArena);
        if (b != nullptr && !IsGuessing()) {
            AddAndUpdateTokenInfo(result, result->Batches(), b);
            result->SetGoCountSinceLastBatch(0);
        }
        // A batch that failed without recovering leaves the position where it
        // was; skip that batch so the parse always moves on.
        if (&LToken(1) == before) RecoverAtBatchLevel();
        // A token that no batch takes: the match of the end of the file below
        // refuses it, and the parse yields no script.
        if (LA(1) != +T::Go) break;
    }
    // A list lexed as it is read is whole only now.
    if (tokens.Count() > 0 && !IsGuessing()) result->UpdateTokenInfo(0, tokens.Count() - 1);
    match(+T::EndOfFile);
    return result;
}

TSqlBatch* TSqlGrammar::batch() {
    RuleScope scope(*this);
    TSqlBatch* result = nullptr;
    auto append = [&](TSqlStatement* s) {
        if (s == nullptr || IsGuessing()) return;
        if (result == nullptr) result = Create<TSqlBatch>();
        AddAndUpdateTokenInfo(result, result->Statements(), s);
    };
    // Statements dropped as they finish (see StatementFinished): the batch
    // node is made before the first of them, so that dropping one leaves it.
    bool dropping = BatchFinished && StatementFinished && !IsGuessing();
    bool any = false;
    // True when the statement is dropped.
    auto finished = [&](TSqlStatement* s) {
        if (s == nullptr) return false;
        if (dropping) {
            result->UpdateTokenInfo(s);
            if (StatementFinished(result, s)) return any = true;
        }
        dropping = false;
        append(s);
        return false;
    };
    auto run = [&](auto&& rule) {
        if (!dropping) return append(rule());
        if (result == nullptr) result = Create<TSqlBatch>();
        if (StatementArenas[0] == nullptr || LTIndex(1) < StatementArenasFrom) {
            const TreeArena::Mark mark = Arena().Position();
            if (finished(rule())) Arena().Rewind(mark);
            return;
        }
        // In the statement arenas' turn (see StatementArenas).
        const std::size_t turn = statementTurn_;
        TreeArena& arena = *StatementArenas[turn];
        if (statementWaiting_[turn]) {
            arena.Rewind(*statementWaiting_[turn]);
            statementWaiting_[turn].reset();
        }
        const TreeArena::Mark start = arena.Position();
        TreeArena& home = Arena();
        TSqlStatement* s = nullptr;
        {
            struct Restore {
                TSqlFragmentFactory& factory;
                TreeArena& home;
                ~Restore() { factory.SetArena(home); }
            } restore{FragmentFactory(), home};
            FragmentFactory().SetArena(arena);
            s = rule();
        }
        if (finished(s)) {
            statementWaiting_[turn] = start;
            statementTurn_ ^= 1;
        } else if (s != nullptr) {
            StatementArenas = {};
        }
    };
    if (!IsGuessing()) loneStatementEnded = false;
    RunWithRecovery(RecoveryLevel::Batch, "batch", [&] {
        // Grammar 80 takes no semicolon before a batch's first statement.
        if (!Has(GrammarFeature::Grammar80BatchFront))
            while (LA(1) == +T::Semicolon) consume();
        // A procedure named alone at the start of the batch is a call.
        run([&] { return optSimpleExecute(); });
        const TokenSet& starts = Profile().Set(GrammarSet::StatementStart);
        // A token that starts no statement ends the batch; the script refuses
        // it (what reaches here first is a statement start or a call).
        while (starts.member(LA(1))) {
            const TSqlParserToken* before = &LToken(1);
            if (!IsGuessing()) loneStatementBegun = false;
            run([&] {
                TSqlStatement* s = statement();
                optSemicolons(s);
                return s;
            });
            if (loneStatementEnded) break;
            // A statement that stands alone and failed takes the rest of its batch.
            if (loneStatementBegun && statementEscaped) {
                RecoverAtBatchLevel();
                break;
            }
            // A statement that failed without recovering consumed nothing.
            if (&LToken(1) == before) RecoverAtStatementLevel(before->Line(), before->Column());
        }
    });
    // No statement parsed: no batch, as without dropping.
    if (result != nullptr && !any && result->Statements().empty()) return nullptr;
    return result;
}

TSqlStatement* TSqlGrammar::statement() {
    RuleScope scope(*this);
    TSqlStatement* result = nullptr;
    const bool completed =
        RunWithRecovery(RecoveryLevel::Statement, "statement", [&] { result = statementByStart(); });
    if (!IsGuessing()) statementEscaped = !completed;
    return completed ? result : nullptr;
}

void TSqlGrammar::optSemicolons(TSqlFragment* fragment) {
    if (Has(GrammarFeature::Grammar80BatchFront)) return optSingleSemicolon(fragment);
    const TokenSet& follow = Profile().Set(GrammarSet::StatementFollow1);
    while (LA(1) == +T::Semicolon && follow.member(LA(2))) {
        if (fragment != nullptr) UpdateTokenInfo(fragment, LT(1));
        consume();
    }
}

// ---- statements that stand alone in their batch ---------------------------------------

bool TSqlGrammar::FirstStatementOfBatch() {
    const TSqlTokenList* tokens = Tokens();
    std::int32_t i = LTIndex(1);
    if (tokens == nullptr || i < 0) return true;
    while (--i >= 0) {
        const TSqlTokenType type = (*tokens)[static_cast<std::size_t>(i)]->TokenType;
        if (IsWhiteSpaceOrComment(type) || type == T::Semicolon) continue;
        return type == T::Go;
    }
    return true;
}

void TSqlGrammar::loneStatementEnd(TSqlStatement* statement) {
    optSemicolons(statement);
    if (LAIs(1, T::Go) || LAIs(1, T::EndOfFile)) return;
    if (IsGuessing()) ThrowNoViableAlt();
    loneStatementEnded = true;
}

StatementList* TSqlGrammar::statementList(bool& failed) {
    RuleScope scope(*this);
    const TokenSet& starts = Profile().Set(GrammarSet::StatementStart);
    if (!starts.member(LA(1))) ThrowNoViableAlt();
    auto* list = Create<StatementList>();
    while (starts.member(LA(1))) {
        const TSqlParserToken* before = &LToken(1);
        TSqlStatement* s = statement();
        optSemicolons(s);
        if (s != nullptr) {
            if (!IsGuessing()) AddAndUpdateTokenInfo(list, list->Statements(), s);
        } else if (!IsGuessing()) {
            failed = true;
        }
        if (&LToken(1) == before) break;
    }
    return list;
}

}  // namespace kelvra::tsql
