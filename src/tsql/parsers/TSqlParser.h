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
#include <memory>
#include <optional>
#include <vector>

#include "tsql/lexers/TSqlLexer.h"
#include "tsql/versions/GrammarProfile.h"
#include "tsql/errors/ParseError.h"
#include "tsql/parsers/ParseStreaming.h"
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
    // Whether the parse gave up on input nested deeper than the parser, or a
    // walk of the tree, can go (an internal error among the errors).
    bool NestedTooDeeply() const { return state_->nestedTooDeeply; }
    void SetNestedTooDeeply() { state_->nestedTooDeeply = true; }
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
        bool nestedTooDeeply = false;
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
    // How the parse hands the script over while it runs, for a caller that
    // works through it a batch or a statement at a time (ParseStreaming.h);
    // a plain parse by default.
    ParseStreaming Streaming;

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
