#include "formatter/formatting/SqlFormatter.h"

#include <algorithm>
#include <optional>

#include "formatter/comments/CommentAttacher.h"
#include "formatter/comments/LineBreaks.h"
#include "formatter/formatting/BatchFormatter.h"
#include "formatter/formatting/ParserFactory.h"
#include "formatter/formatting/SqlPrinter.h"
#include "formatter/printing/DocPrinter.h"
#include "formatter/syntax/SqlTokens.h"
#include "tsql/tree/StackGuard.h"
#include "tsql/tree/Tree.h"

namespace kelvra::formatter {

namespace {

// The first control character (other than tab, line feed, vertical tab,
// form feed and carriage return) that stands between tokens, where the lexer
// counts it as blank and the layout would drop it.  Inside a string, a name
// or a comment it is kept like any other character.
std::optional<char16_t> ControlCharacterBetweenTokens(const tsql::TSqlTokenList& tokens) {
    for (const tsql::TSqlParserToken* t : tokens) {
        if (t->TokenType != tsql::TSqlTokenType::WhiteSpace) continue;
        for (char16_t c : std::u16string_view(t->Text))
            if (c < 0x20 && (c < 0x09 || c > 0x0D)) return c;
    }
    return std::nullopt;
}

std::u16string CodePointName(char16_t c) {
    static constexpr char16_t kHex[] = u"0123456789ABCDEF";
    std::u16string name = u"U+";
    for (int shift = 12; shift >= 0; shift -= 4) name += kHex[(c >> shift) & 0xF];
    return name;
}

FormatResult Unchanged(std::u16string_view sql, FormatStatus status, std::vector<std::u16string> diagnostics,
                       std::optional<std::u16string> rejected = std::nullopt) {
    FormatResult r;
    r.Output = std::u16string(sql);
    r.Status = status;
    r.Diagnostics = std::move(diagnostics);
    r.Changed = false;
    r.RejectedOutput = std::move(rejected);
    return r;
}

std::u16string Number(std::int64_t n) { return text::ToString(n); }

std::optional<tsql::TSqlGrammarVersion> GrammarVersionOf(std::int32_t number) {
    for (tsql::TSqlGrammarVersion v : tsql::kAllGrammarVersions) {
        if (tsql::GrammarVersionNumber(v) == number) return v;
    }
    return std::nullopt;
}

}  // namespace

std::unique_ptr<tsql::TSqlParser> SqlFormatter::NewParser(const FormatOptions& options) {
    try {
        return ParserFactory::Create(options);
    } catch (const ParserNotAvailableError&) {
        // The factory does not hand out parsers yet in this build: take the
        // version's class directly (Create has checked the version).
        auto version = GrammarVersionOf(options.ParserVersion);
        if (!version) throw UnsupportedParserVersionError(options.ParserVersion);
        return tsql::CreateParser(*version, options.InitialQuotedIdentifiers);
    }
}

tsql::TSqlParseResult SqlFormatter::Parse(std::u16string_view sql, const FormatOptions& options) {
    return NewParser(options)->Parse(sql, 0, 1, 1);
}

std::u16string SqlFormatter::DetectNewLine(std::u16string_view text) {
    // One pass: any CR LF makes it CR LF, else the more frequent of CR and LF.
    std::size_t lf = 0, cr = 0;
    for (std::size_t i = 0, n = text.size(); i < n; ++i) {
        if (text[i] == u'\n') {
            ++lf;
        } else if (text[i] == u'\r') {
            if (i + 1 < n && text[i + 1] == u'\n') return u"\r\n";
            ++cr;
        }
    }
    return cr > lf ? u"\r" : u"\n";
}

std::u16string SqlFormatter::MatchTrailingNewLine(std::u16string output, std::u16string_view input,
                                                  std::u16string_view newLine) {
    bool inputEnds = EndsWithLineBreak(input), outputEnds = EndsWithLineBreak(output);
    if (inputEnds == outputEnds) return output;
    if (inputEnds) {
        output.append(newLine);
        return output;
    }
    while (EndsWithLineBreak(output)) output.pop_back();
    return output;
}

std::u16string SqlFormatter::Quote(std::u16string_view text) {
    std::u16string cut(text.substr(0, text::SafePrefixLength(text, 60)));
    if (text.size() > 60) cut += u'\u2026';
    std::u16string out = u"\"";
    for (char16_t c : cut) {
        if (c == u'\n')
            out += u"\\n";
        else
            out += c;
    }
    return out + u"\"";
}

std::optional<std::size_t> SqlFormatter::FirstDivergence(const std::vector<std::u16string>& expected,
                                                         const std::vector<std::u16string>& actual) {
    std::size_t n = std::min(expected.size(), actual.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (expected[i] != actual[i]) return i;
    }
    if (actual.size() < expected.size()) return actual.size();
    return std::nullopt;
}

bool SqlFormatter::CommentsSurvived(const CommentMap& comments, const tsql::TSqlFragment* printed,
                                    std::u16string& message) {
    std::vector<std::u16string_view> expected;
    expected.reserve(comments.All().size());
    for (const Comment* c : comments.All()) expected.push_back(text::TrimWhiteSpace(c->Text));
    return CommentsSurvived(expected, printed != nullptr ? printed->ScriptTokenStream() : nullptr, message);
}

bool SqlFormatter::CommentsSurvived(const std::vector<std::u16string_view>& expected,
                                    const tsql::TSqlTokenList* tokens, std::u16string& message) {
    message.clear();
    std::vector<std::u16string_view> actual;
    actual.reserve(expected.size());
    if (tokens != nullptr) {
        for (const tsql::TSqlParserToken* t : *tokens) {
            if (SqlTokens::IsComment(t)) actual.push_back(text::TrimWhiteSpace(t->Text));
        }
    }
    if (expected.size() == actual.size()) {
        for (std::size_t i = 0; i < expected.size(); ++i) {
            if (expected[i] != actual[i]) {
                message = u"comment " + Number(static_cast<std::int64_t>(i + 1)) + u" changed or moved: expected " +
                          Quote(expected[i]) + u", found " + Quote(actual[i]) + u".";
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
                   Quote(expected[d]) + u".";
    else
        message += u".";
    return false;
}

FormatResult SqlFormatter::VerifyOrRefuse(std::u16string_view input, std::u16string printed,
                                          const tsql::TSqlFragment* tree, const CommentMap& comments,
                                          const FormatOptions& options, const KeywordPositionSet& keywordPositions) {
    const tsql::TSqlTokenList* tokens = tree != nullptr ? tree->ScriptTokenStream() : nullptr;
    ProofTokens expected = tokens != nullptr ? ProofTokens(*tokens, tokens->SourceText()) : ProofTokens();
    for (const Comment* c : comments.All()) expected.AddComment(text::TrimWhiteSpace(c->Text));
    return VerifyOrRefuse(input, std::move(printed), expected, options, keywordPositions);
}

FormatResult SqlFormatter::VerifyOrRefuse(std::u16string_view input, std::u16string printed,
                                          const ProofTokens& expected, const FormatOptions& options,
                                          const KeywordPositionSet& keywordPositions) {
    auto refuse = [&](std::u16string message) {
        return Unchanged(input, FormatStatus::Refused, {std::move(message)}, printed);
    };
    std::u16string message;
    {
        // The output's tokens view `printed` itself (it outlives them).
        tsql::TSqlTokenList::SourceLoan loan(printed);
        // Only the errors and the tokens are read: the batches go as they are parsed.
        std::unique_ptr<tsql::TSqlParser> parser = NewParser(options);
        parser->KeepNoBatches = true;
        tsql::TSqlParseResult again = parser->Parse(printed, 0, 1, 1);
        if (again.HasErrors()) {
            const tsql::ParseError& e = again.Errors().front();
            return refuse(u"formatted output no longer parses (" + Number(e.Line) + u":" + Number(e.Column) + u": " +
                          e.Message + u"). This is a kelvra bug; the input was left unchanged.");
        }
        if (again.Root() == nullptr)
            return refuse(u"formatted output no longer parses. This is a kelvra bug; the input was left unchanged.");
        const tsql::TSqlTokenList* tokens = again.Root()->ScriptTokenStream();
        const bool same = tokens != nullptr
                              ? RoundTripVerifier::Verify(expected.Significant(), *tokens, message, keywordPositions)
                              : RoundTripVerifier::Verify(expected.Significant(), std::vector<ProofToken>(), message,
                                                          keywordPositions);
        if (!same) return refuse(std::move(message));
        if (!CommentsSurvived(expected.Comments(), tokens, message)) return refuse(std::move(message));
    }
    FormatResult r;
    r.Changed = printed != input;
    r.Output = std::move(printed);
    r.Status = FormatStatus::Formatted;
    return r;
}

FormatResult SqlFormatter::Format(std::u16string_view sql, const FormatOptions& options) {
    if (sql.empty()) return Unchanged(sql, FormatStatus::Formatted, {});
    // The input's tokens view `sql` itself: every list made from it here
    // dies before this call returns.
    tsql::TSqlTokenList::SourceLoan loan(sql);
    // Held so that it can go as soon as it is no longer needed: the output's
    // parse and the batch-wise attempt run without it.
    std::optional<tsql::TSqlParseResult> parsed(Parse(sql, options));
    if (parsed->HasErrors()) {
        std::vector<std::u16string> diagnostics;
        for (const tsql::ParseError& e : parsed->Errors()) {
            diagnostics.push_back(Number(e.Line) + u":" + Number(e.Column) + u": " + e.Message + u" (error " +
                                  Number(e.Number) + u")");
        }
        parsed.reset();
        if (std::optional<FormatResult> batches = BatchFormatter::TryFormat(sql, options)) return std::move(*batches);
        return Unchanged(sql, FormatStatus::ParseFailed, std::move(diagnostics));
    }
    const tsql::TSqlFragment* tree = parsed->Root();
    if (tree == nullptr)
        return Unchanged(sql, FormatStatus::Refused, {u"the parser returned no syntax tree; the input was left unchanged."});
    if (std::optional<char16_t> control = ControlCharacterBetweenTokens(parsed->Tokens())) {
        return Unchanged(sql, FormatStatus::Refused,
                         {u"the script holds the control character " + CodePointName(*control) +
                          u" between tokens, which formatting would drop; the input was left unchanged."});
    }
    try {
        std::u16string printed;
        KeywordPositionSet keywordPositions;
        ProofTokens expected;
        {
            DocArena docs;
            // The list's script text outlives the documents (it goes with
            // `parsed`, after the layout): token texts need no copies.
            docs.BorrowTextsFrom(parsed->Tokens().SourceText());
            std::u16string newLine = DetectNewLine(sql);
            PrintOptions layout = options.Print.WithNewLine(newLine);
            // A trailing comment held for the end of its line must not pass a
            // word, or the next run would attach it to that word's node.
            layout.BreakSuffixBeforeWords = true;
            {
                CommentMap comments = CommentAttacher::Attach(tree);
                if (!comments.Unplaced().empty()) {
                    return Unchanged(sql, FormatStatus::Refused,
                                     {Number(static_cast<std::int64_t>(comments.Unplaced().size())) +
                                      u" comment(s) could not be placed; refusing to format rather than lose them."});
                }
                {
                    // One batch at a time: each part of the script's document
                    // is laid out as soon as it is built and its nodes go
                    // before the next part is built, so that the document of
                    // one batch at most is alive beside the tree and tokens.
                    // The output tends to run longer than the input (its
                    // indentation); room it does not fill is never touched.
                    DocPrinter::Stream stream(layout, sql.size() + sql.size() / 2);
                    const DocArena::Mark empty = docs.CurrentMark();
                    SqlPrinter printer(tree, &comments, options, docs);
                    printer.PrintInParts(tree, [&](std::span<const Doc* const> part) {
                        stream.Add(part);
                        docs.Rewind(empty);
                    });
                    keywordPositions = printer.KeywordPositions();
                    printed = MatchTrailingNewLine(stream.Finish(), sql, newLine);
                }
                // The output holds its own texts, and the comments view token
                // texts: the tree goes now, the tokens once the proof's record
                // of them is made.
                tree = nullptr;
                parsed->Arena().Release();
                expected = ProofTokens(parsed->Tokens(), sql);
                for (const Comment* c : comments.All()) expected.AddComment(text::TrimWhiteSpace(c->Text));
            }
            parsed->MutableTokens().ReleaseTokens();
        }
        // The proof reads only the record: what is left of the input's parse
        // goes before the output is parsed.  (The output's unfilled room is
        // never touched, so it costs no memory; trimming it would copy the
        // whole text into fresh pages.)
        parsed.reset();
        return VerifyOrRefuse(sql, std::move(printed), expected, options, keywordPositions);
    } catch (const tsql::TreeTooDeepError&) {
        return Unchanged(sql, FormatStatus::Refused,
                         {u"the script is nested too deeply to format; the input was left unchanged."});
    }
}

}  // namespace kelvra::formatter
