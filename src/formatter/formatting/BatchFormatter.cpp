#include "formatter/formatting/BatchFormatter.h"

#include <algorithm>

#include "formatter/formatting/SqlFormatter.h"
#include "formatter/syntax/SqlTokens.h"
#include "tsql/parsers/TSqlParser.h"

namespace kelvra::formatter {

using tsql::TSqlTokenType;

namespace {

bool IsWhiteSpace(const tsql::TSqlParserToken* t) { return t->TokenType == TSqlTokenType::WhiteSpace; }

bool IsBlankText(std::u16string_view s) {
    return std::all_of(s.begin(), s.end(), [](char16_t c) { return c == u' ' || (c >= 0x09 && c <= 0x0D); });
}

// The text's tokens, or none when the lexer reported an error.
std::optional<tsql::TSqlTokenList> Lex(const tsql::TSqlParser& parser, std::u16string_view text) {
    std::vector<tsql::ParseError> errors;
    tsql::TSqlTokenList tokens = parser.GetTokenStream(text, errors, 0, 1, 1);
    if (!errors.empty()) return std::nullopt;
    return tokens;
}

std::u16string Number(std::int64_t n) { return text::ToString(n); }

std::u16string Described(const tsql::TSqlParserToken* t) {
    return text::FromAscii(tsql::TokenTypeName(t->TokenType)) + u" \"" + std::u16string(t->Text()) + u"\"";
}

// A batch parsed alone counts its lines and columns from its own start; a
// reader of the file wants the file's.  `line` and `column` are where the
// batch starts in the file; a diagnostic without a "line:column: " head
// stays as it is.
std::u16string AtFilePosition(std::u16string diagnostic, std::int32_t line, std::int32_t column) {
    auto number = [&](std::size_t& at, std::int64_t& value) {
        std::size_t begin = at;
        value = 0;
        while (at < diagnostic.size() && at - begin < 9 && diagnostic[at] >= u'0' && diagnostic[at] <= u'9')
            value = value * 10 + (diagnostic[at++] - u'0');
        return at > begin && at < diagnostic.size() && diagnostic[at] == u':';
    };
    std::size_t at = 0;
    std::int64_t batchLine = 0, batchColumn = 0;
    if (!number(at, batchLine)) return diagnostic;
    ++at;
    if (!number(at, batchColumn)) return diagnostic;
    if (batchLine == 1) batchColumn += column - 1;
    batchLine += line - 1;
    return Number(batchLine) + u":" + Number(batchColumn) + diagnostic.substr(at);
}

// Appends a batch printed from a text without line breaks: each of its
// breaks is the layout's LF (nothing it quotes can hold one), written as
// `newLine` instead.
void AppendWithLineBreak(std::u16string& output, std::u16string_view printed, std::u16string_view newLine) {
    for (std::size_t at = 0; at < printed.size();) {
        std::size_t lf = std::min(printed.find(u'\n', at), printed.size());
        output.append(printed.substr(at, lf - at));
        if (lf < printed.size()) output.append(newLine);
        at = lf + 1;
    }
}

}  // namespace

std::vector<const tsql::TSqlParserToken*> BatchFormatter::Significant(const tsql::TSqlTokenList& tokens) {
    std::vector<const tsql::TSqlParserToken*> result;
    for (const tsql::TSqlParserToken* t : tokens) {
        if (t->TokenType == TSqlTokenType::EndOfFile || tsql::IsWhiteSpaceOrComment(t->TokenType)) continue;
        result.push_back(t);
    }
    return result;
}

std::vector<BatchFormatter::Piece> BatchFormatter::Split(std::u16string_view text, const tsql::TSqlTokenList& tokens) {
    std::vector<Piece> pieces;
    auto clamp = [&](std::int64_t offset) {
        return static_cast<std::size_t>(std::clamp<std::int64_t>(offset, 0, static_cast<std::int64_t>(text.size())));
    };
    std::size_t start = 0;
    std::int32_t n = tokens.Count();
    for (std::int32_t i = 0; i < n; ++i) {
        const tsql::TSqlParserToken* go = tokens[static_cast<std::size_t>(i)];
        if (go->TokenType != TSqlTokenType::Go) continue;
        std::int32_t lineEnd = i;
        std::int32_t j = i + 1;
        while (j < n && IsWhiteSpace(tokens[static_cast<std::size_t>(j)]) &&
               tokens[static_cast<std::size_t>(j)]->Text().find_first_of(u"\r\n") == std::u16string_view::npos)
            ++j;
        if (j < n && tokens[static_cast<std::size_t>(j)]->TokenType == TSqlTokenType::Integer) lineEnd = j;
        std::size_t sepStart = clamp(go->Offset());
        for (std::int32_t k = i - 1; k >= 0 && IsWhiteSpace(tokens[static_cast<std::size_t>(k)]); --k)
            sepStart = clamp(tokens[static_cast<std::size_t>(k)]->Offset());
        sepStart = std::max(sepStart, start);
        const tsql::TSqlParserToken* last = tokens[static_cast<std::size_t>(lineEnd)];
        std::size_t sepEnd = clamp(last->EndOffset());
        std::int32_t after = lineEnd + 1;
        while (after < n && IsWhiteSpace(tokens[static_cast<std::size_t>(after)])) {
            sepEnd = clamp(tokens[static_cast<std::size_t>(after)]->EndOffset());
            ++after;
        }
        pieces.push_back(Piece{std::u16string(text.substr(start, sepStart - start)), false, 0, 0});
        pieces.push_back(Piece{std::u16string(text.substr(sepStart, sepEnd - sepStart)), true,
                               static_cast<std::int32_t>(clamp(go->Offset()) - sepStart), go->Length()});
        start = sepEnd;
        i = lineEnd;
    }
    pieces.push_back(Piece{std::u16string(text.substr(start)), false, 0, 0});
    return pieces;
}

bool BatchFormatter::SeamsHold(const tsql::TSqlParser& parser, std::u16string_view output,
                               const tsql::TSqlTokenList& inputTokens, std::u16string& message) {
    message.clear();
    std::optional<tsql::TSqlTokenList> outputTokens = Lex(parser, output);
    if (!outputTokens) {
        message = u"batch-formatted output no longer tokenises. This is a kelvra bug; the input was left unchanged.";
        return false;
    }
    auto a = Significant(inputTokens);
    auto b = Significant(*outputTokens);
    if (a.size() != b.size()) {
        message = u"batch assembly changed the token count from " + Number(static_cast<std::int64_t>(a.size())) +
                  u" to " + Number(static_cast<std::int64_t>(b.size())) +
                  u". This is a kelvra bug; the input was left unchanged.";
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i]->TokenType != b[i]->TokenType || !text::EqualsIgnoreCase(a[i]->Text(), b[i]->Text())) {
            message = u"batch assembly changed a token near line " + Number(a[i]->Line()) + u": expected " +
                      Described(a[i]) + u", got " + Described(b[i]) +
                      u". This is a kelvra bug; the input was left unchanged.";
            return false;
        }
    }
    auto comments = [](const tsql::TSqlTokenList& list) {
        return std::count_if(list.begin(), list.end(), [](const tsql::TSqlParserToken* t) { return SqlTokens::IsComment(t); });
    };
    auto before = comments(inputTokens), after = comments(*outputTokens);
    if (before != after) {
        message = u"batch assembly changed the comment count from " + Number(before) + u" to " + Number(after) +
                  u". This is a kelvra bug; the input was left unchanged.";
        return false;
    }
    return true;
}

std::optional<FormatResult> BatchFormatter::TryFormat(std::u16string_view text, const FormatOptions& options) {
    std::unique_ptr<tsql::TSqlParser> parser = SqlFormatter::NewParser(options);
    std::optional<tsql::TSqlTokenList> tokens = Lex(*parser, text);
    if (!tokens) return std::nullopt;
    std::vector<Piece> pieces = Split(text, *tokens);
    if (pieces.size() == 1) return std::nullopt;

    // A batch without a line break of its own takes the script's, so that
    // the joined text keeps one kind of line break.
    const std::u16string newLine = SqlFormatter::DetectNewLine(text);

    std::u16string output;
    output.reserve(text.size());
    std::int32_t formatted = 0, batches = 0;
    std::vector<std::u16string> failures;
    std::size_t pieceStart = 0;
    for (const Piece& p : pieces) {
        const std::size_t start = pieceStart;
        pieceStart += p.Text.size();
        if (p.IsSeparator) {
            output.append(p.Text, 0, static_cast<std::size_t>(p.KeywordStart));
            output += options.KeywordCase == KeywordCase::Lower ? u"go" : u"GO";
            output.append(p.Text, static_cast<std::size_t>(p.KeywordStart + p.KeywordLength));
            continue;
        }
        if (IsBlankText(p.Text)) {
            output += p.Text;
            continue;
        }
        ++batches;
        FormatResult r = SqlFormatter::Format(p.Text, options);
        switch (r.Status) {
            case FormatStatus::Formatted:
                ++formatted;
                if (newLine != u"\n" && p.Text.find_first_of(u"\r\n") == std::u16string::npos)
                    AppendWithLineBreak(output, r.Output, newLine);
                else
                    output += r.Output;
                break;
            case FormatStatus::Refused: {
                FormatResult refused;
                refused.Output = std::u16string(text);
                refused.Status = FormatStatus::Refused;
                refused.Diagnostics = {r.Diagnostics.empty() ? u"refused" : r.Diagnostics.front()};
                refused.RejectedOutput = r.RejectedOutput;
                return refused;
            }
            case FormatStatus::ParseFailed: {
                // A batch starts at a token: its first one tells where.
                auto first = std::lower_bound(tokens->begin(), tokens->end(), start,
                                              [](const tsql::TSqlParserToken* t, std::size_t offset) {
                                                  return static_cast<std::size_t>(t->Offset()) < offset;
                                              });
                std::int32_t line = first != tokens->end() ? (*first)->Line() : 1;
                std::int32_t column = first != tokens->end() ? (*first)->Column() : 1;
                failures.push_back(r.Diagnostics.empty() ? u"unparseable"
                                                         : AtFilePosition(r.Diagnostics.front(), line, column));
                output += p.Text;
                break;
            }
        }
    }
    if (formatted == 0) return std::nullopt;
    std::u16string message;
    if (!SeamsHold(*parser, output, *tokens, message)) {
        FormatResult refused;
        refused.Output = std::u16string(text);
        refused.Status = FormatStatus::Refused;
        refused.Diagnostics = {std::move(message)};
        refused.RejectedOutput = std::move(output);
        return refused;
    }
    FormatResult result;
    result.Changed = output != text;
    result.Status = failures.empty() ? FormatStatus::Formatted : FormatStatus::ParseFailed;
    // Batches formatted without a change leave the script as it was: it is
    // a plain parse failure then, told by its errors alone.
    if (!failures.empty() && !result.Changed) {
        result.Diagnostics = std::move(failures);
    } else if (!failures.empty()) {
        result.Diagnostics.push_back(u"formatted " + Number(formatted) + u" of " + Number(batches) + u" batches; " +
                                     Number(static_cast<std::int64_t>(failures.size())) +
                                     u" left unchanged because they do not parse.");
        for (auto& f : failures) result.Diagnostics.push_back(std::move(f));
    }
    result.Output = std::move(output);
    return result;
}

}  // namespace kelvra::formatter
