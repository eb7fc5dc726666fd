// The proof that formatting changed nothing but layout and case: the
// significant tokens of the input and of the re-parsed output must agree in
// count, type and text.  Keywords, punctuation and the identifiers the printer
// re-cased (its keyword positions) may differ in case; every other value must
// match exactly.
//
// The proof reads nothing of a tree but its token list, so the formatter
// takes a ProofTokens record of the input (significant tokens and comment
// texts) and lets the input's parse, tree and documents go before it parses
// the output again.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "tsql/tokens/TSqlParserToken.h"

namespace kelvra::tsql {
class TSqlFragment;
}

namespace kelvra::formatter {

using KeywordPositionSet = std::unordered_set<std::int32_t>;

// One significant token as the proof compares it.
struct ProofToken {
    std::u16string_view Text;
    std::int32_t Line = 0;
    std::int32_t Column = 0;
    // Index in the full token list.
    std::int32_t Index = 0;
    tsql::TSqlTokenType TokenType = tsql::TSqlTokenType::None;
};

// What the proof needs of one script, apart from the parse that made it.
// Texts view `source`, the text the token list was lexed from (they are
// re-pointed from the list's own copy into it), so the record holds no copy
// of the script and stays valid after the list is gone, as long as `source`
// lives.  A text that lies outside the list's copy (set by the parser) is
// copied into the record.  Movable.
class ProofTokens {
public:
    ProofTokens() = default;
    ProofTokens(const tsql::TSqlTokenList& tokens, std::u16string_view source);

    const std::vector<ProofToken>& Significant() const { return significant_; }
    // The trimmed texts of the comments, in order.
    const std::vector<std::u16string_view>& Comments() const { return comments_; }
    // Records a comment text (re-pointed or copied like a token text).
    void AddComment(std::u16string_view text);

private:
    std::u16string_view Rebase(std::u16string_view text);

    std::u16string_view list_;
    std::u16string_view source_;
    std::vector<ProofToken> significant_;
    std::vector<std::u16string_view> comments_;
    std::deque<std::u16string> kept_;
};

class RoundTripVerifier {
public:
    // Null trees throw std::invalid_argument("original") / ("formatted").
    // On success `message` is empty.
    static bool Verify(const tsql::TSqlFragment* original, const tsql::TSqlFragment* formatted, std::u16string& message,
                       const KeywordPositionSet& keywordPositions);
    // The same over the significant tokens of both scripts.
    static bool Verify(const std::vector<ProofToken>& original, const std::vector<ProofToken>& formatted,
                       std::u16string& message, const KeywordPositionSet& keywordPositions);
    // The same against the re-parsed output's token list.
    static bool Verify(const std::vector<ProofToken>& original, const tsql::TSqlTokenList& formatted,
                       std::u16string& message, const KeywordPositionSet& keywordPositions);

    // The tokens of the tree's list other than EndOfFile, comments and white
    // space, with their indexes in the full list.
    static std::vector<const tsql::TSqlParserToken*> Significant(const tsql::TSqlFragment* tree,
                                                                 std::vector<std::int32_t>& indexes);
    static bool TextMatches(const tsql::TSqlParserToken& input, const tsql::TSqlParserToken& printed,
                            bool keywordPosition);
    static bool TextMatches(tsql::TSqlTokenType inputType, std::u16string_view input, std::u16string_view printed,
                            bool keywordPosition);
    static std::u16string Describe(std::u16string_view description, const tsql::TSqlParserToken& token,
                                   std::u16string_view expected, std::u16string_view found);
    static std::u16string Describe(std::u16string_view description, std::int32_t line, std::int32_t column,
                                   std::u16string_view expected, std::u16string_view found);
    // At most 40 characters (then "…"), LF and CR escaped, in double quotes.
    static std::u16string Quote(std::u16string_view text);
};

}  // namespace kelvra::formatter
