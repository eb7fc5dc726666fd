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
    return text::FromAscii(tsql::TokenTypeName(t->TokenType)) + u" \"" + std::u16string(t->Text) + u"\"";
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
               tokens[static_cast<std::size_t>(j)]->Text.find_first_of(u"\r\n") == std::u16string_view::npos)
            ++j;
        if (j < n && tokens[static_cast<std::size_t>(j)]->TokenType == TSqlTokenType::Integer) lineEnd = j;
        std::size_t sepStart = clamp(go->Offset);
        for (std::int32_t k = i - 1; k >= 0 && IsWhiteSpace(tokens[static_cast<std::size_t>(k)]); --k)
            sepStart = clamp(tokens[static_cast<std::size_t>(k)]->Offset);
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
                               static_cast<std::int32_t>(clamp(go->Offset) - sepStart), go->Length()});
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
        if (a[i]->TokenType != b[i]->TokenType || !text::EqualsIgnoreCase(a[i]->Text, b[i]->Text)) {
            message = u"batch assembly changed a token near line " + Number(a[i]->Line) + u": expected " +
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

    std::u16string output;
    output.reserve(text.size());
    std::int32_t formatted = 0, batches = 0;
    std::vector<std::u16string> failures;
    for (const Piece& p : pieces) {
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
            case FormatStatus::ParseFailed:
                failures.push_back(r.Diagnostics.empty() ? u"unparseable" : r.Diagnostics.front());
                output += p.Text;
                break;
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
    if (!failures.empty()) {
        result.Diagnostics.push_back(u"formatted " + Number(formatted) + u" of " + Number(batches) + u" batches; " +
                                     Number(static_cast<std::int64_t>(failures.size())) +
                                     u" left unchanged because they do not parse.");
        for (auto& f : failures) result.Diagnostics.push_back(std::move(f));
    }
    result.Output = std::move(output);
    return result;
}

}  // namespace kelvra::formatter
