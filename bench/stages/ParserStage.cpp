// Parser throughput over the corpus, and the share of it that the runtime's
// token buffer takes: the whitespace filter alone, the filter behind the
// ANTLR token buffer (a proxy and a reference count per token, the look-ahead
// queue), and whole parses with grammar 180 as far as its rules are built.
#include <string>
#include <vector>

#include "../Bench.h"
#include "tsql/lexers/TSqlLexer.h"
#include "tsql/parsers/TSqlParser.h"
#include "tsql/runtime/ParserRuntime.h"

namespace {

using namespace kelvra;
using namespace kelvra::tsql;

struct Lexed {
    text::String text;
    TSqlTokenList tokens;
};

// Walks the tokens the way rules do: LA(1), LA(2), LT(1), consume.
std::size_t WalkBuffer(const GrammarProfile& profile, const TSqlTokenList& tokens) {
    std::vector<ParseError> errors;
    TSqlParserRuntime runtime(profile, true);
    runtime.InitializeForNewInput(tokens, errors);
    std::size_t n = 0;
    while (runtime.LA(1) != +TSqlTokenType::EndOfFile) {
        n += static_cast<std::size_t>(runtime.LA(2) & 1);
        n += static_cast<std::size_t>(runtime.LToken(1).Offset() & 1);
        runtime.consume();
        ++n;
    }
    return n;
}

std::size_t WalkFilter(const TSqlTokenList& tokens) {
    TSqlWhitespaceTokenFilter filter(true, tokens);
    std::size_t n = 0;
    std::int32_t index = 0;
    for (;;) {
        TSqlParserToken* t = filter.NextSignificant(index);
        if (t->TokenType == TSqlTokenType::EndOfFile) break;
        n += static_cast<std::size_t>(t->Offset() & 1) + 1;
    }
    return n;
}

void Run(bench::Report& r) {
    const GrammarProfile& profile = GrammarProfile::For(TSqlGrammarVersion::Sql180);
    std::vector<Lexed> scripts;
    std::size_t units = 0, significant = 0;
    for (const auto& f : bench::Corpus()) {
        text::String t;
        std::size_t bad = 0;
        if (!text::TryUtf8ToUtf16(f.bytes, t, bad)) continue;
        TSqlTokenizeResult lexed = Tokenize(TSqlGrammarVersion::Sql180, t);
        if (!lexed.Errors.empty()) continue;
        units += t.size();
        for (const TSqlParserToken* tok : lexed.Tokens)
            if (!IsWhiteSpaceOrComment(tok->TokenType)) ++significant;
        scripts.push_back({std::move(t), std::move(lexed.Tokens)});
    }
    if (scripts.empty()) {
        r.Note("no corpus found");
        return;
    }
    r.Figure("scripts", static_cast<double>(scripts.size()), "files");
    r.Figure("significant tokens", static_cast<double>(significant), "tokens");

    constexpr int kRounds = 3;
    std::size_t sink = 0;
    double t0 = bench::Now();
    for (int i = 0; i < kRounds; ++i)
        for (const Lexed& s : scripts) sink += WalkFilter(s.tokens);
    const double filter = (bench::Now() - t0) / kRounds;

    t0 = bench::Now();
    for (int i = 0; i < kRounds; ++i)
        for (const Lexed& s : scripts) sink += WalkBuffer(profile, s.tokens);
    const double buffer = (bench::Now() - t0) / kRounds;

    t0 = bench::Now();
    for (int i = 0; i < kRounds; ++i)
        for (const Lexed& s : scripts) sink += Tokenize(TSqlGrammarVersion::Sql180, s.text).Tokens.size();
    const double lex = (bench::Now() - t0) / kRounds;

    TSql180Parser parser(true);
    std::size_t errors = 0;
    t0 = bench::Now();
    for (int i = 0; i < kRounds; ++i)
        for (const Lexed& s : scripts) errors += parser.Parse(s.text).Errors().size();
    const double parse = (bench::Now() - t0) / kRounds;

    const double perToken = 1e9 / static_cast<double>(significant);
    r.Figure("filter alone", filter * perToken, "ns/token");
    r.Figure("filter + token buffer (LA, LT, consume)", buffer * perToken, "ns/token");
    r.Figure("token buffer over the filter", (buffer - filter) * perToken, "ns/token");
    r.Figure("lexing", lex * perToken, "ns/token");
    r.Figure("parse (lex + grammar 180 as built)", parse * perToken, "ns/token");
    r.Figure("parse throughput", static_cast<double>(units) * 2 / 1e6 / parse, "MB/s (UTF-16)");
    r.Figure("grammar part of a parse", (parse - lex) * perToken, "ns/token");
    if (parse - lex > 0)
        r.Figure("token buffer share of the grammar part", 100.0 * buffer / (parse - lex), "%");
    r.Figure("errors per round", static_cast<double>(errors) / kRounds, "errors");
    if (sink == 42) r.Note("");
}

}  // namespace

KELVRA_BENCH_STAGE("parser", "parser throughput and the token buffer's share of it", Run);
