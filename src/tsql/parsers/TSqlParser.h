// The public parser classes: pick the class of a grammar version, hand it the
// script text, get back the syntax tree and every parse error, in order.
//
//     TSql160Parser parser(/*initialQuotedIdentifiers=*/true);
//     TSqlParseResult r = parser.Parse(text);
//     if (r.Errors().empty()) Use(r.Script());
//
// A parse runs the version's lexer over the whole text, then (when the lexer
// reported nothing) the one union grammar under the version's profile from
// its entry rule `script`, then the version's post-parse steps: the
// streaming-job rewrite (150 and later) and the version check (130 and later).
// A parser object holds only its settings; every parse makes its own lexer
// and grammar parser, so one object serves any number of parses in turn.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "tsql/lexers/TSqlLexer.h"
#include "tsql/versions/GrammarProfile.h"
#include "tsql/errors/ParseError.h"
#include "tsql/tokens/TSqlParserToken.h"
#include "tsql/tree/Tree.h"

namespace kelvra::tsql {

// What a parse gives back: the token list, the tree and the errors.  The
// result owns the token list (with its copy of the text) and the arena of the
// tree; they sit behind one pointer, so moving the result leaves every node's
// token list and every text view valid.
class TSqlParseResult {
public:
    TSqlParseResult();
    explicit TSqlParseResult(TSqlTokenList tokens);
    TSqlParseResult(TSqlParseResult&&) noexcept = default;
    TSqlParseResult& operator=(TSqlParseResult&&) noexcept = default;

    // The root: a TSqlScript, or null when the grammar failed at the top.
    TSqlFragment* Root() const { return state_->root; }
    TSqlScript* Script() const { return As<TSqlScript>(state_->root); }
    const std::vector<ParseError>& Errors() const { return state_->errors; }
    bool HasErrors() const { return !state_->errors.empty(); }
    const TSqlTokenList& Tokens() const { return state_->tokens; }

    // For the parser classes.
    std::vector<ParseError>& MutableErrors() { return state_->errors; }
    // For a caller done with the tokens before the result (to release them).
    TSqlTokenList& MutableTokens() { return state_->tokens; }
    TreeArena& Arena() { return state_->arena; }
    // The arena of every other batch of a parse that handed its batches to
    // BatchParsed (null otherwise).
    TreeArena* SecondArena() { return state_->secondArena.get(); }
    TreeArena& MakeSecondArena() {
        if (!state_->secondArena) state_->secondArena = std::make_unique<TreeArena>();
        return *state_->secondArena;
    }
    // The two arenas of the statements handed to StatementParsed.
    std::array<TreeArena*, 2> MakeStatementArenas() {
        for (auto& a : state_->statementArenas) {
            if (!a) a = std::make_unique<TreeArena>();
        }
        return {state_->statementArenas[0].get(), state_->statementArenas[1].get()};
    }
    // The bytes the statement arenas handed out (0 when there are none).
    std::size_t StatementArenaBytes() const {
        std::size_t bytes = 0;
        for (const auto& a : state_->statementArenas) {
            if (a) bytes += a->BytesAllocated();
        }
        return bytes;
    }
    void SetRoot(TSqlFragment* root) { state_->root = root; }
    // Frees every arena of the tree: nothing may use the tree afterwards.
    void ReleaseTree() {
        state_->arena.Release();
        if (state_->secondArena) state_->secondArena->Release();
        for (auto& a : state_->statementArenas) {
            if (a) a->Release();
        }
    }

private:
    struct State {
        explicit State(TSqlTokenList t) : tokens(std::move(t)) {}
        TSqlTokenList tokens;
        TreeArena arena;
        std::unique_ptr<TreeArena> secondArena;
        std::unique_ptr<TreeArena> statementArenas[2];
        std::vector<ParseError> errors;
        TSqlFragment* root = nullptr;
    };
    std::unique_ptr<State> state_;
};

class TSqlParser {
public:
    explicit TSqlParser(bool initialQuotedIdentifiers) : InitialQuotedIdentifiers(initialQuotedIdentifiers) {}
    virtual ~TSqlParser() = default;

    // The QUOTED_IDENTIFIER setting at the start of the script: on, text in
    // double quotes is an identifier; off, a string.
    bool InitialQuotedIdentifiers;
    // The kind of database engine the script is meant for, handed to the
    // version check (0 in every parse this system makes).
    std::int32_t EngineType = 0;
    // For a caller that needs to know only whether a script parses and what
    // its tokens are: each batch is checked (the streaming-job rewrite and the
    // version check) as soon as it is parsed, and its nodes are then dropped.
    // The result's token list and errors are those of a full parse, and so is
    // its script node itself, but the script's Batches() is empty, or holds
    // only the last batches when a check had to wait for the end of the parse
    // (a batch too deep to walk inside the grammar).  Off by default.
    bool KeepNoBatches = false;
    // For a caller that works through the script one batch at a time while
    // it is parsed (KeepNoBatches off): each batch, once checked as above, is
    // handed to this function with the script node, and batch k stays alive
    // (with the script node) while the function works on batch k + 1 and dies
    // once that call returns (the last batch lives as long as the result).
    // The script keeps no batch, and the result's token list and errors are
    // those of a full parse.  The function is not called again once it
    // answers false, once an error is known (the grammar's so far, or a
    // batch's version check), or once a batch could not be checked inside the
    // grammar: that batch and every later one are then kept in the script, as
    // KeepNoBatches does, so that a caller finding batches in the script
    // knows that it did not see them all.
    std::function<bool(TSqlScript&, TSqlBatch*)> BatchParsed;
    // With BatchParsed set: the batch after the script's last GO (the whole
    // script when it has none), when at least StatementsFromTokens tokens
    // lie from its start to the end, is handed over one top-level statement
    // at a time while it is parsed.  Each statement, once checked as a batch
    // is (the version check; a streaming-job call that starts the batch is
    // not handed over, nor is any later statement), is given to this function
    // with the script and batch nodes, the batch's range covering it, and is
    // dropped from the batch: statement k stays alive while the function
    // works on statement k + 1, and the last one while BatchParsed works on
    // the batch and as long as the result.  The batch keeps the statements
    // not handed over (a statement too deep to check inside the grammar is
    // kept with every later one, and the batch is handed over with them).
    // Neither function is called again once either answers false or an
    // error is known.
    std::function<bool(TSqlScript&, TSqlBatch&, TSqlStatement*)> StatementParsed;
    std::int32_t StatementsFromTokens = 0;
    // With KeepNoBatches or BatchParsed: the text is lexed as the parse
    // reads it (a token block at a time, see TSqlLexingTokenizer) instead of
    // whole before it, so that StatementDropped, BatchParsed or
    // StatementParsed may give the front of the list back while the back is
    // still to come.  The result is a plain parse's; the functions see the
    // list lexed only somewhat past what was parsed (whether a batch is the
    // one after the last GO is found by reading on to the next GO, a batch
    // ahead), and may be called before a lexing error further on is met,
    // which the result alone then tells.  Off by default.
    bool LexAsParsed = false;
    // With KeepNoBatches: called as each top-level statement is checked and
    // dropped, with the token list, the statement's last token index and the
    // first index the parse may still read: the tokens up to `last` are as
    // the parse leaves them, and the function may give back the token
    // blocks wholly before `stillRead` (TSqlTokenList::ReleaseBefore).  Not
    // called again once a statement or a batch is kept (see KeepNoBatches)
    // or an error is known; a lexing error, which LexAsParsed meets only
    // when the parse reaches it, is known only from the result.
    std::function<void(TSqlTokenList& tokens, std::int32_t last, std::int32_t stillRead)> StatementDropped;

    virtual const GrammarProfile& Profile() const = 0;

    // The token list of `script` (whitespace and comments included) and the
    // lexical errors (at most one).  After an error the list is cut short as
    // the lexer documents.
    TSqlTokenList GetTokenStream(text::StringView script, std::vector<ParseError>& errors,
                                 std::int32_t startOffset = 0, std::int32_t startLine = 1,
                                 std::int32_t startColumn = 1) const;

    // Parses `script`.  A lexical error gives an empty TSqlScript and that
    // error; otherwise the grammar's tree and errors.
    TSqlParseResult Parse(text::StringView script, std::int32_t startOffset = 0, std::int32_t startLine = 1,
                          std::int32_t startColumn = 1) const;

    // Runs the grammar over a complete token list (ending with its EndOfFile token).
    virtual TSqlParseResult Parse(TSqlTokenList tokens) const;

    // A new lexer of the version.
    virtual std::unique_ptr<TSqlLexerBaseInternal> GetNewInternalLexer() const;

private:
    // The grammar and the post-parse steps over the result's token list.
    void ParseTokens(TSqlParseResult& result) const;
    // Parse with LexAsParsed; null when the text cannot be lexed that way.
    std::optional<TSqlParseResult> ParseAsLexed(text::StringView script, std::int32_t startOffset,
                                                std::int32_t startLine, std::int32_t startColumn) const;
public:

    // The streaming-job rewrite: a batch whose first statement is
    // EXEC sys.sp_create_streaming_job 'name', 'statement' gets a
    // CreateExternalStreamingJobStatement in its place.
    static void HotswapCreateExternalStreamingJobStatements(TSqlFragment* fragment, TreeArena& arena);
    // The statement's procedure reference when it calls sys.sp_create_streaming_job, else null.
    static ExecutableProcedureReference* ConvertToExecutableProcedureReference(ExecuteStatement* statement);
};

#define KELVRA_TSQL_VERSION_PARSER(Name, Version)                                                      \
    class Name final : public TSqlParser {                                                             \
    public:                                                                                            \
        explicit Name(bool initialQuotedIdentifiers) : TSqlParser(initialQuotedIdentifiers) {}        \
        const GrammarProfile& Profile() const override {                                               \
            return GrammarProfile::For(TSqlGrammarVersion::Version);                                   \
        }                                                                                              \
    };
#define KELVRA_VERSION(e, number, flag, stem, target, kind, offered, also) KELVRA_TSQL_VERSION_PARSER(stem##Parser, e)
#include "tsql/versions/Versions.def"
#undef KELVRA_VERSION
#undef KELVRA_TSQL_VERSION_PARSER

// The parser class of a version.
std::unique_ptr<TSqlParser> CreateParser(TSqlGrammarVersion version, bool initialQuotedIdentifiers);

}  // namespace kelvra::tsql
