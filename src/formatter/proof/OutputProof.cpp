#include "formatter/proof/OutputProof.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "formatter/api/ParserFactory.h"
#include "formatter/comments/LineBreaks.h"
#include "formatter/proof/Quote.h"
#include "formatter/syntax/SqlTokens.h"
#include "tsql/parsers/TSqlParser.h"
#include "tsql/text/Text.h"
#include "tsql/tree/Fragment.h"

namespace kelvra::formatter {

namespace {

std::u16string Number(std::int64_t n) { return text::ToString(n); }

// The output is parsed piece by piece when it is at least two pieces long.
constexpr std::size_t kPieceUnits = std::size_t(1) << 16;
// A text parsed for the proof has its tokens held whole below this length
// (a few MB of tokens): lexing as the parse reads costs a little more.
constexpr std::size_t kHeldWholeUnits = std::size_t(1) << 19;

// The end of the first line "GO" (in any case, as the lexer reads it) that
// begins at or after `from` (just past its line break), or the text's size
// when there is none.  With SSE2 the "GO"s are looked for eight places at a
// time (each block also reads the unit after it); the places after the last
// whole block one at a time.  (Setting the 0x20 bit leaves only 'G' and 'g'
// equal to 'g', and only 'O' and 'o' equal to 'o'.)
std::size_t AfterGoLine(std::u16string_view text, std::size_t from) {
    const char16_t* p = text.data();
    const std::size_t n = text.size();
    auto isBreak = [&](std::size_t i) { return i < n && (p[i] == u'\n' || p[i] == u'\r'); };
    // The end of the line "GO" at `at`, or 0 when there is none at `at`.
    auto lineEnd = [&](std::size_t at) -> std::size_t {
        if (at == 0 || !isBreak(at - 1) || !isBreak(at + 2)) return 0;
        const std::size_t end = at + 2;
        return end + (p[end] == u'\r' && end + 1 < n && p[end + 1] == u'\n' ? 2 : 1);
    };
    std::size_t i = from;
#if defined(__SSE2__)
    const __m128i g = _mm_set1_epi16(u'g'), o = _mm_set1_epi16(u'o'), lower = _mm_set1_epi16(0x20);
    for (; i + 9 <= n; i += 8) {
        const __m128i here = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)), lower);
        const __m128i next = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 1)), lower);
        // Two mask bits per place.
        auto found = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi16(here, g), _mm_cmpeq_epi16(next, o))));
        while (found != 0) {
            const unsigned bit = static_cast<unsigned>(__builtin_ctz(found));
            if (const std::size_t end = lineEnd(i + bit / 2)) return end;
            found &= ~(3u << bit);
        }
    }
#endif
    for (; i + 1 < n; ++i) {
        if ((p[i] | 0x20) != u'g' || (p[i + 1] | 0x20) != u'o') continue;
        if (const std::size_t end = lineEnd(i)) return end;
    }
    return n;
}

// Whether `text` (the output, or a piece of it that starts at `offset` on
// `line`) parses without an error and its tokens agree with the record from
// where `walk` stands.  A text of at least kHeldWholeUnits is lexed as the
// parse reads it, and each top-level statement's tokens are walked as the
// parse drops the statement and given back once the parse is past them, so
// that its tokens are never held whole; a shorter one is lexed and walked
// whole (which costs less).  False when anything fails (an error, a
// disagreement), and the walk is then not to go on.
bool WalksAsParsed(std::u16string_view text, std::int32_t offset, std::int32_t line, const FormatOptions& options,
                   RoundTripVerifier::AgreementWalk& walk) {
    // The tokens view `text` itself (it outlives them).
    tsql::TSqlTokenList::SourceLoan loan(text);
    std::unique_ptr<tsql::TSqlParser> parser = ParserFactory::Create(options);
    parser->Streaming.KeepNoBatches = true;
    std::size_t walked = 0;
    bool agrees = true;
    parser->Streaming.LexAsParsed = text.size() >= kHeldWholeUnits;
    if (parser->Streaming.LexAsParsed) {
        // Walked a block of tokens or more at a time: the blocks are given
        // back whole, and a walk costs less the more it walks.
        parser->Streaming.StatementDropped = [&](tsql::TSqlTokenList& tokens, std::int32_t last, std::int32_t stillRead) {
            const std::size_t through = static_cast<std::size_t>(last) + 1;
            if (!agrees || through < walked + tsql::TSqlTokenArena::kBlockTokens) return;
            agrees = walk.Walk(tokens, walked, through);
            walked = through;
            if (agrees) tokens.ReleaseBefore(std::min(static_cast<std::size_t>(stillRead), walked));
        };
    }
    tsql::TSqlParseResult again = parser->Parse(text, offset, line, 1);
    if (!agrees || again.HasErrors() || again.Root() == nullptr || again.Root()->ScriptTokenStream() == nullptr)
        return false;
    const tsql::TSqlTokenList& tokens = *again.Root()->ScriptTokenStream();
    return walk.Walk(tokens, walked, tokens.size());
}

}  // namespace

// A long output is parsed a piece at a time, and a long piece as it is
// lexed (see WalksAsParsed): the pieces end just after a line "GO", so that
// the output's tokens are never held whole.  A piece begins a line, where the
// lexer starts afresh, and the parser starts each batch afresh (the
// quoted-identifier setting goes back to the initial one at every GO), so
// every piece parsing without an error and the pieces' tokens agreeing with
// the record, in order, is the whole output parsing and agreeing.  A line
// "GO" that is not a GO token (inside a comment, a string or a quoted name)
// cuts that token short in its piece, which then fails to lex or disagrees
// with the record.  False when any check fails: the whole output's proof
// then gives the verdict and its message.
bool OutputProof::AgreesAsParsed(std::u16string_view printed, const ProofTokens& expected,
                                 const FormatOptions& options, const KeywordPositionSet& keywordPositions) {
    if (printed.size() > static_cast<std::size_t>(INT32_MAX)) return false;
    RoundTripVerifier::AgreementWalk walk(expected, keywordPositions);
    const bool pieces = printed.size() >= 2 * kPieceUnits;
    std::int32_t line = 1;
    std::size_t from = 0;
    do {
        const std::size_t to = pieces ? AfterGoLine(printed, from + kPieceUnits) : printed.size();
        const std::u16string_view piece = printed.substr(from, to - from);
        if (!WalksAsParsed(piece, static_cast<std::int32_t>(from), line, options, walk)) return false;
        if (to != printed.size()) line += CountLineBreaks(piece);
        from = to;
    } while (from < printed.size());
    return walk.Finished();
}

ProofTokens OutputProof::Record(const tsql::TSqlTokenList& tokens, std::u16string_view source, const CommentMap& comments) {
    ProofTokens expected(tokens, source);
    for (const Comment* c : comments.All()) expected.AddComment(text::TrimWhiteSpace(c->Text));
    return expected;
}

ProofTokens OutputProof::RecordReleasing(tsql::TSqlTokenList& tokens, std::u16string_view source,
                                         const CommentMap& comments) {
    ProofTokens expected(tokens, source, ProofTokens::InStretches{});
    FinishRecordReleasing(expected, tokens, 0, comments);
    return expected;
}

void OutputProof::FinishRecordReleasing(ProofTokens& record, tsql::TSqlTokenList& tokens, std::size_t from,
                                        const CommentMap& comments) {
    record.AddTokensReleasing(tokens, from);
    for (const Comment* c : comments.All()) record.AddComment(text::TrimWhiteSpace(c->Text));
}

bool OutputProof::CommentsSurvived(const CommentMap& comments, const tsql::TSqlFragment* printed,
                                    std::u16string& message) {
    std::vector<std::u16string_view> expected;
    expected.reserve(comments.All().size());
    for (const Comment* c : comments.All()) expected.push_back(text::TrimWhiteSpace(c->Text));
    return CommentsSurvived(expected, printed != nullptr ? printed->ScriptTokenStream() : nullptr, message);
}

bool OutputProof::CommentsSurvived(const std::vector<std::u16string_view>& expected,
                                    const tsql::TSqlTokenList* tokens, std::u16string& message) {
    message.clear();
    std::vector<std::u16string_view> actual;
    actual.reserve(expected.size());
    if (tokens != nullptr) {
        for (const tsql::TSqlParserToken* t : *tokens) {
            if (SqlTokens::IsComment(t)) actual.push_back(text::TrimWhiteSpace(t->Text()));
        }
    }
    if (expected.size() == actual.size()) {
        for (std::size_t i = 0; i < expected.size(); ++i) {
            if (expected[i] != actual[i]) {
                message = u"comment " + Number(static_cast<std::int64_t>(i + 1)) + u" changed or moved: expected " +
                          Quote(expected[i], kCommentQuote) + u", found " + Quote(actual[i], kCommentQuote) + u".";
                return false;
            }
        }
        return true;
    }
    message = u"comment count changed from " + Number(static_cast<std::int64_t>(expected.size())) + u" to " +
              Number(static_cast<std::int64_t>(actual.size()));
    std::size_t n = std::min(expected.size(), actual.size()), d = 0;
    while (d < n && expected[d] == actual[d]) ++d;
    if (d < expected.size())
        message += u"; first missing near comment " + Number(static_cast<std::int64_t>(d + 1)) + u": " +
                   Quote(expected[d], kCommentQuote) + u".";
    else
        message += u".";
    return false;
}

FormatResult OutputProof::NestedTooDeeply(std::u16string_view input) {
    return FormatResult::Unchanged(input, FormatStatus::Refused,
                                   {u"the script is nested too deeply to format; the input was left unchanged."});
}

FormatResult OutputProof::VerifyOrRefuse(std::u16string_view input, std::u16string printed,
                                          const tsql::TSqlFragment* tree, const CommentMap& comments,
                                          const FormatOptions& options, const KeywordPositionSet& keywordPositions) {
    const tsql::TSqlTokenList* tokens = tree != nullptr ? tree->ScriptTokenStream() : nullptr;
    ProofTokens expected;
    if (tokens != nullptr) {
        expected = Record(*tokens, tokens->SourceText(), comments);
    } else {
        for (const Comment* c : comments.All()) expected.AddComment(text::TrimWhiteSpace(c->Text));
    }
    return VerifyOrRefuse(input, std::move(printed), expected, options, keywordPositions);
}

FormatResult OutputProof::VerifyOrRefuse(std::u16string_view input, std::u16string printed,
                                          const ProofTokens& expected, const FormatOptions& options,
                                          const KeywordPositionSet& keywordPositions) {
    auto refuse = [&](std::u16string message) {
        return FormatResult::Unchanged(input, FormatStatus::Refused, {std::move(message)}, printed);
    };
    std::u16string message;
    if (!AgreesAsParsed(printed, expected, options, keywordPositions)) {
        // The output's tokens view `printed` itself (it outlives them).
        tsql::TSqlTokenList::SourceLoan loan(printed);
        // Only the errors and the tokens are read: the batches go as they are parsed.
        std::unique_ptr<tsql::TSqlParser> parser = ParserFactory::Create(options);
        parser->Streaming.KeepNoBatches = true;
        tsql::TSqlParseResult again = parser->Parse(printed, 0, 1, 1);
        // The output nests as the input does: a limit it meets is not a fault of the printer.
        if (again.NestedTooDeeply()) return NestedTooDeeply(input);
        if (again.HasErrors()) {
            const tsql::ParseError& e = again.Errors().front();
            return refuse(u"formatted output no longer parses (" + Number(e.Line) + u":" + Number(e.Column) + u": " +
                          e.Message + u"). This is a kelvra bug; the input was left unchanged.");
        }
        if (again.Root() == nullptr)
            return refuse(u"formatted output no longer parses. This is a kelvra bug; the input was left unchanged.");
        const tsql::TSqlTokenList* tokens = again.Root()->ScriptTokenStream();
        // Nearly every output passes: one walk of its list says so, and only
        // an output that does not is checked again, for the message.
        if (tokens == nullptr || !RoundTripVerifier::Agrees(expected, *tokens, keywordPositions)) {
            const bool same =
                tokens != nullptr
                    ? RoundTripVerifier::Verify(expected.Significant(), *tokens, message, keywordPositions)
                    : RoundTripVerifier::Verify(expected.Significant(), std::vector<ProofToken>(), message,
                                                keywordPositions);
            if (!same) return refuse(std::move(message));
            if (!CommentsSurvived(expected.Comments(), tokens, message)) return refuse(std::move(message));
        }
    }
    FormatResult r;
    r.Changed = printed != input;
    r.Output = std::move(printed);
    r.Status = FormatStatus::Formatted;
    return r;
}

}  // namespace kelvra::formatter
