#include "formatter/proof/OutputProof.h"

#include <algorithm>

#include "formatter/formatting/SqlFormatter.h"
#include "formatter/proof/Quote.h"
#include "formatter/syntax/SqlTokens.h"
#include "tsql/text/Text.h"
#include "tsql/tree/Fragment.h"

namespace kelvra::formatter {

namespace {

std::u16string Number(std::int64_t n) { return text::ToString(n); }

}  // namespace

ProofTokens OutputProof::Record(const tsql::TSqlTokenList& tokens, std::u16string_view source, const CommentMap& comments) {
    ProofTokens expected(tokens, source);
    for (const Comment* c : comments.All()) expected.AddComment(text::TrimWhiteSpace(c->Text));
    return expected;
}

ProofTokens OutputProof::RecordReleasing(tsql::TSqlTokenList& tokens, std::u16string_view source,
                                         const CommentMap& comments) {
    ProofTokens expected(tokens, source, ProofTokens::ReleasingTokens{});
    for (const Comment* c : comments.All()) expected.AddComment(text::TrimWhiteSpace(c->Text));
    return expected;
}

std::optional<std::size_t> OutputProof::FirstDivergence(const std::vector<std::u16string>& expected,
                                                         const std::vector<std::u16string>& actual) {
    std::size_t n = std::min(expected.size(), actual.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (expected[i] != actual[i]) return i;
    }
    if (actual.size() < expected.size()) return actual.size();
    return std::nullopt;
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
            if (SqlTokens::IsComment(t)) actual.push_back(text::TrimWhiteSpace(t->Text));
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
    {
        // The output's tokens view `printed` itself (it outlives them).
        tsql::TSqlTokenList::SourceLoan loan(printed);
        // Only the errors and the tokens are read: the batches go as they are parsed.
        std::unique_ptr<tsql::TSqlParser> parser = SqlFormatter::NewParser(options);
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
