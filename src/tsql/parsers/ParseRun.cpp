// How a parser object runs a parse: the grammar over a token list, the
// streaming settings (ParseStreaming) and the post-parse steps.
#include "tsql/parsers/ParseRun.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>

#include "tsql/errors/ParseErrorMessages.h"
#include "tsql/grammar/TSqlGrammar.h"
#include "tsql/parsers/VersioningVisitor.h"
#include "tsql/tree/StackGuard.h"

namespace kelvra::tsql::parse_run {

namespace {

// Whether a visitor's walk of a tree made of at most `arenaBytes` of nodes,
// started from here, surely keeps within the walk's stack guard.  No path of
// the tree holds more nodes than fit in those bytes; one level of a walk (a
// node's Accept, the visitor's ExplicitVisit and the AcceptChildren that goes
// on to the next level) takes at most about 150 bytes of stack in an
// optimised build; and the guard's margin may lie up to kGuardMargin above
// the limit read here (each thread reads its own once).
bool WalkFitsInStack(std::size_t arenaBytes) {
#if defined(__SANITIZE_ADDRESS__)
    (void)arenaBytes;
    return false;
#else
    constexpr std::uintptr_t kLevelBytes = 256;
    constexpr std::uintptr_t kGuardMargin = 256 * 1024;
    constexpr std::uintptr_t kSlack = 16 * 1024;
    const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    const std::uintptr_t floor = stack_guard::Limit() + kGuardMargin + kSlack;
    if (here <= floor) return false;
    const std::uintptr_t levels = arenaBytes / sizeof(TSqlFragment) + 1;
    return levels <= (here - floor) / kLevelBytes;
#endif
}

// Where the statements after a script's last GO begin, for a list lexed as
// it is read: the list is read only as far as the answer needs, on from
// where the last question left off.
class LastGoSearch {
public:
    explicit LastGoSearch(const TSqlTokenList& list) : list_(list) {}

    // For the batch that follows index `at` (its first token past the GOs,
    // white space, comments and semicolons from there): -1 when a GO comes
    // at or after that token, else the index just past the script's last GO
    // (0: none), the list then read to its end.
    std::int32_t FromWhenLast(std::size_t at) {
        for (; Read(at); ++at) {
            const TSqlTokenType type = list_[at]->TokenType;
            if (type != TSqlTokenType::Go && type != TSqlTokenType::Semicolon && !IsWhiteSpaceOrComment(type)) break;
        }
        while (lastGo_ < static_cast<std::int64_t>(at)) {
            if (!Read(next_)) return static_cast<std::int32_t>(lastGo_ + 1);
        }
        return -1;
    }

private:
    // Reads the tokens up to index i at least (a run of the list at a
    // time); false when the list ends before it.
    bool Read(std::size_t i) {
        while (next_ <= i) {
            if (!list_.Reach(next_)) return false;
            const std::span<TSqlParserToken> run = list_.RunFrom(next_);
            const TSqlParserToken* const first = run.data();
            for (const TSqlParserToken* t = first, *end = first + run.size(); t != end; ++t) {
                if (t->TokenType == TSqlTokenType::Go) lastGo_ = static_cast<std::int64_t>(next_) + (t - first);
            }
            next_ += run.size();
        }
        return true;
    }

    const TSqlTokenList& list_;
    std::size_t next_ = 0;      // the tokens before it are read
    std::int64_t lastGo_ = -1;  // the last GO read
};
}  // namespace

std::optional<TSqlParseResult> ParseAsLexed(const TSqlParser& parser, text::StringView script, std::int32_t startOffset,
                                            std::int32_t startLine, std::int32_t startColumn) {
    std::optional<TSqlLexingTokenizer> lexing;
    try {
        lexing.emplace(GetLexerProfile(parser.Profile().Version()), script, startOffset, startLine, startColumn);
    } catch (const std::length_error&) {
        return std::nullopt;  // the plain lexing step reports it
    }
    std::optional<TSqlParseResult> result(std::in_place, lexing->TakeTokens());
    // The list must not outlive its tokenizer as a list still being lexed.
    struct Detach {
        TSqlTokenList& list;
        ~Detach() { list.SetSupplier(nullptr); }
    } detach{result->MutableTokens()};
    ParseTokens(parser, *result);
    lexing->Finish(result->MutableTokens());
    if (!lexing->Errors().empty()) {
        // As a text that does not lex: the lexing error alone and an empty
        // script without a token list.
        result->MutableErrors() = lexing->Errors();
        result->SetRoot(result->Arena().New<TSqlScript>());
    }
    return result;
}

void ParseTokens(const TSqlParser& parser, TSqlParseResult& result) {
    const ParseStreaming& streaming = parser.Streaming;
    const GrammarProfile& profile = parser.Profile();
    std::vector<ParseError>& errors = result.MutableErrors();
    const TSqlTokenList& list = result.Tokens();
    TSqlGrammar grammar(profile, parser.InitialQuotedIdentifiers);
    grammar.InitializeForNewInput(list, errors, result.Arena());
    // The version check's walk, over the whole script (`arena` null: every
    // node the parse made counts) or over a batch or a statement made in
    // `arena` or in the statement arenas.  Where the check can report
    // nothing, its walk can only fail for a tree too deep to walk: the walk
    // is left out when the tree is surely not that deep.
    const bool checkReports =
        profile.RunsVersionCheck() && VersioningVisitor::CanReport(parser.EngineType, profile.TargetVersion());
    const auto versionCheck = [&](TSqlFragment* fragment, const TreeArena* arena, std::vector<ParseError>& into) {
        if (!profile.RunsVersionCheck()) return;
        if (!checkReports) {
            std::size_t bytes = 0;
            if (arena != nullptr) {
                bytes = arena->BytesAllocated();
            } else {
                bytes = result.Arena().BytesAllocated();
                if (const TreeArena* second = result.SecondArena()) bytes += second->BytesAllocated();
            }
            // A batch handed over statement by statement keeps some of its
            // statements in the statement arenas.
            bytes += result.StatementArenaBytes();
            if (WalkFitsInStack(bytes)) return;
        }
        VersioningVisitor check(parser.EngineType, profile.TargetVersion());
        fragment->Accept(&check);
        for (ParseError& e : check.Errors) into.push_back(std::move(e));
    };
    // The post-parse steps, over the whole script or over one batch; a new
    // node is made in `arena` (the batch's own).
    const auto postParse = [&](TSqlFragment* fragment, TreeArena& arena, std::vector<ParseError>& into) {
        if (profile.RewritesStreamingJobs()) {
            if (auto* batch = As<TSqlBatch>(fragment))
                HotswapCreateExternalStreamingJobStatement(batch, arena);
            else
                TSqlParser::HotswapCreateExternalStreamingJobStatements(fragment, arena);
        }
        versionCheck(fragment, As<TSqlBatch>(fragment) != nullptr ? &arena : nullptr, into);
    };
    // The version errors of the batches dropped as they finished: they follow
    // the grammar's errors, as after a full parse.
    std::vector<ParseError> droppedBatchErrors;
    bool handing = static_cast<bool>(streaming.BatchParsed) && !streaming.KeepNoBatches;
    // Whether StatementDropped is still told (nothing kept, no error yet).
    bool telling = streaming.KeepNoBatches && static_cast<bool>(streaming.StatementDropped);
    // Whether the statements after the last GO are still handed over one at
    // a time (see StatementParsed).
    bool handingStatements = true;
    // The version check of a statement that finished, its errors after those
    // of the statements dropped before it; false when the statement is too
    // deep to walk inside the grammar (it is then kept for the batch's check,
    // or the whole tree's, as a batch is).
    const auto checkStatement = [&](TSqlStatement* statement) {
        if (!profile.RunsVersionCheck()) return true;
        std::vector<ParseError> found;
        try {
            // Made in the grammar's arena or in a statement arena, which
            // versionCheck counts with it.
            versionCheck(statement, &grammar.Arena(), found);
        } catch (...) {
            return false;
        }
        for (ParseError& e : found) droppedBatchErrors.push_back(std::move(e));
        return true;
    };
    // The statements from index `from` (just past the last GO) on are
    // handed over one at a time, if enough tokens are left.
    const auto handStatementsFrom = [&](std::int32_t from) {
        if (list.Count() - from < streaming.StatementsFromTokens) return;
        grammar.StatementArenas = result.MakeStatementArenas();
        grammar.StatementArenasFrom = from;
        grammar.StatementFinished = [&, from](TSqlBatch* batch, TSqlStatement* statement) {
            const bool first = statement->FirstTokenIndex() == batch->FirstTokenIndex();
            if (!handing || !handingStatements || statement->FirstTokenIndex() < from) return false;
            // The rewrite puts a node of another class in the place of
            // the batch's first statement: the batch is handed over whole.
            if (first && profile.RewritesStreamingJobs() && statement->FragmentKind() == NodeKind::ExecuteStatement &&
                TSqlParser::ConvertToExecutableProcedureReference(static_cast<ExecuteStatement*>(statement)) != nullptr)
                return handingStatements = false;
            if (!errors.empty()) return handing = handingStatements = false;
            // Too deep to check here: kept, and the batch is handed over
            // with the statements kept.
            const std::size_t before = droppedBatchErrors.size();
            if (!checkStatement(statement)) return handingStatements = false;
            // A statement with errors goes all the same (its errors are
            // kept): the result has errors, and nothing more is handed on.
            if (droppedBatchErrors.size() != before) {
                handing = false;
                return true;
            }
            try {
                handingStatements = streaming.StatementParsed(*grammar.CurrentScript(), *batch, statement);
            } catch (...) {
                handingStatements = false;
            }
            // The function's failure is its own: the statement is dropped all the same.
            if (!handingStatements) handing = false;
            return true;
        };
    };
    // A list lexed as it is read is not known to its last GO before the
    // parse: before each batch, the list is read on (a batch ahead at most)
    // until a GO after the batch's start shows that it is not the last one,
    // or the end shows where the last GO is (the statements are then handed
    // over as they would have been, the earlier batches having had none to
    // hand).  Each batch with statements ends with BatchFinished, which asks
    // about the next.
    std::optional<LastGoSearch> lastGoSearch;
    const auto handStatementsIfLast = [&](std::size_t at) {
        const std::int32_t from = lastGoSearch->FromWhenLast(at);
        if (from < 0) return;
        lastGoSearch.reset();
        handStatementsFrom(from);
    };
    if (streaming.KeepNoBatches || handing) {
        if (handing) grammar.SecondArena = &result.MakeSecondArena();
        grammar.BatchFinished = [&](TSqlBatch* batch) {
            std::vector<ParseError> found;
            try {
                postParse(batch, grammar.Arena(), found);
            } catch (...) {
                // Walked from inside the grammar, the batch has less stack
                // left than after the parse: it is kept and walked with the
                // rest at the end, so that any failure is the one a full
                // parse meets.
                return telling = false;
            }
            for (ParseError& e : found) droppedBatchErrors.push_back(std::move(e));
            // Only an error-free batch of an error-free script so far is
            // handed on.
            if (handing && (!errors.empty() || !droppedBatchErrors.empty())) handing = false;
            if (handing) {
                // The function's failure is its own: the batch is dropped all the same.
                try {
                    handing = grammar.CurrentScript() != nullptr && streaming.BatchParsed(*grammar.CurrentScript(), batch);
                } catch (...) {
                    handing = false;
                }
            }
            if (handing && lastGoSearch && batch->LastTokenIndex() >= 0)
                handStatementsIfLast(static_cast<std::size_t>(batch->LastTokenIndex()) + 1);
            return true;
        };
    }
    if (streaming.KeepNoBatches) {
        // Each statement is checked as it finishes and dropped.  The
        // streaming-job rewrite is left out: it only puts a node of another
        // class in an EXEC's place, in which the version check finds nothing.
        grammar.StatementFinished = [&](TSqlBatch*, TSqlStatement* statement) {
            if (!checkStatement(statement)) return telling = false;
            if (telling && (!errors.empty() || !droppedBatchErrors.empty())) telling = false;
            if (telling) {
                // The parse reads back from the next statement over white
                // space, comments and semicolons (to tell whether it starts
                // its batch): from the statement's last token of another kind.
                const std::int32_t last = statement->LastTokenIndex();
                std::int32_t stillRead = last;
                while (stillRead > 0 && stillRead > statement->FirstTokenIndex()) {
                    const TSqlTokenType type = list[static_cast<std::size_t>(stillRead)]->TokenType;
                    if (!IsWhiteSpaceOrComment(type) && type != TSqlTokenType::Semicolon) break;
                    --stillRead;
                }
                if (last >= 0) streaming.StatementDropped(result.MutableTokens(), last, std::max(stillRead, 0));
            }
            return true;
        };
    } else if (handing && streaming.StatementParsed) {
        if (list.Lexing()) {
            lastGoSearch.emplace(list);
            handStatementsIfLast(0);
        } else {
            // The statements after the last GO.
            std::int32_t from = list.Count();
            while (from > 0 && list[static_cast<std::size_t>(from - 1)]->TokenType != TSqlTokenType::Go) --from;
            handStatementsFrom(from);
        }
    }
    TSqlFragment* root = grammar.ParseRuleWithStandardExceptionHandling([&] { return grammar.script(); }, "script");
    result.SetRoot(root);
    if (grammar.NestedTooDeeply()) result.SetNestedTooDeeply();
    if (root == nullptr) return;

    try {
        std::vector<ParseError> found = std::move(droppedBatchErrors);
        postParse(root, result.Arena(), found);
        for (ParseError& e : found) errors.push_back(std::move(e));
    } catch (const std::exception& e) {
        if (dynamic_cast<const TreeTooDeepError*>(&e) != nullptr) result.SetNestedTooDeeply();
        // A tree too deep to walk, or a node position outside the token list
        // (a list lexed as parsed is empty when its first token failed).
        const TSqlParserToken* last = list.empty() ? nullptr : list.back();
        errors.emplace_back(46001, last ? last->Offset() : 0, last ? last->Line() : 1, last ? last->Column() : 1,
                            text::String(TSqlParserResource::SQL46001Message));
    }
}

void HotswapCreateExternalStreamingJobStatement(TSqlBatch* batch, TreeArena& arena) {
    if (batch == nullptr || batch->Statements().empty()) return;
    TSqlStatement* first = batch->Statements()[0];
    if (first == nullptr || first->FragmentKind() != NodeKind::ExecuteStatement) return;
    auto* execute = static_cast<ExecuteStatement*>(first);
    ExecutableProcedureReference* procedure = TSqlParser::ConvertToExecutableProcedureReference(execute);
    if (procedure == nullptr || procedure->Parameters().Count() < 2) return;
    // The first two arguments, by position, must be literals.
    const ScalarExpression* nameValue = procedure->Parameters()[0]->ParameterValue();
    const ScalarExpression* statementValue = procedure->Parameters()[1]->ParameterValue();
    const auto* nameLiteral = As<Literal>(nameValue);
    const auto* statementLiteral = As<Literal>(statementValue);
    if (nameLiteral == nullptr || statementLiteral == nullptr) return;

    auto* job = arena.New<CreateExternalStreamingJobStatement>();
    job->SetScriptTokenStream(procedure->ScriptTokenStream());
    job->SetFirstTokenIndex(execute->FirstTokenIndex());
    job->SetLastTokenIndex(procedure->ProcedureReference()->LastTokenIndex());
    auto* name = arena.New<StringLiteral>();
    name->SetValue(nameLiteral->Value());
    auto* body = arena.New<StringLiteral>();
    body->SetValue(statementLiteral->Value());
    job->SetName(name);
    job->SetStatement(body);
    TSql80ParserBaseCore::ReplaceListItem(batch->Statements(), 0, job);
}

}  // namespace kelvra::tsql::parse_run
