// The proof that formatting changed nothing but layout and case: the
// significant tokens of the input and of the re-parsed output must agree in
// count, type and text.  Keywords, punctuation and the identifiers the printer
// re-cased (its keyword positions) may differ in case; every other value must
// match exactly.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "tsql/tokens/TSqlParserToken.h"

namespace kelvra::tsql {
class TSqlFragment;
}

namespace kelvra::formatter {

using KeywordPositionSet = std::unordered_set<std::int32_t>;

class RoundTripVerifier {
public:
    // Null trees throw std::invalid_argument("original") / ("formatted").
    // On success `message` is empty.
    static bool Verify(const tsql::TSqlFragment* original, const tsql::TSqlFragment* formatted, std::u16string& message,
                       const KeywordPositionSet& keywordPositions);

    // The tokens of the tree's list other than EndOfFile, comments and white
    // space, with their indexes in the full list.
    static std::vector<const tsql::TSqlParserToken*> Significant(const tsql::TSqlFragment* tree,
                                                                 std::vector<std::int32_t>& indexes);
    static bool TextMatches(const tsql::TSqlParserToken& input, const tsql::TSqlParserToken& printed,
                            bool keywordPosition);
    static std::u16string Describe(std::u16string_view description, const tsql::TSqlParserToken& token,
                                   std::u16string_view expected, std::u16string_view found);
    // At most 40 characters (then "…"), LF and CR escaped, in double quotes.
    static std::u16string Quote(std::u16string_view text);
};

}  // namespace kelvra::formatter
