// The batch-by-batch fallback for a script that does not parse as a whole:
// cut it at its GO lines, format each batch alone, keep batches that still do
// not parse exactly as they were, write each separator line back with only
// GO re-cased, and check the seams (the joined text lexes to the same
// significant tokens and the same number of comments as the input).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formatter/api/FormatOptions.h"
#include "formatter/api/FormatResult.h"
#include "tsql/tokens/TSqlParserToken.h"

namespace kelvra::tsql {
class TSqlParser;
}

namespace kelvra::formatter {

class BatchFormatter {
public:
    // A contiguous slice of the script: a batch, or a separator line (the
    // white space before GO, GO, an optional count and all white space after).
    struct Piece {
        std::u16string Text;
        bool IsSeparator = false;
        std::int32_t KeywordStart = 0;   // separators: offset of GO within Text
        std::int32_t KeywordLength = 0;  // separators: length of GO's text
        bool operator==(const Piece&) const = default;
    };

    // No result when the script does not lex, has no GO, or no batch formats.
    static std::optional<FormatResult> TryFormat(std::u16string_view text, const FormatOptions& options);
    // Pieces alternate batch, separator, ..., batch; their texts join to `text`.
    static std::vector<Piece> Split(std::u16string_view text, const tsql::TSqlTokenList& tokens);
    static bool SeamsHold(const tsql::TSqlParser& parser, std::u16string_view output,
                          const tsql::TSqlTokenList& inputTokens, std::u16string& message);
    static std::vector<const tsql::TSqlParserToken*> Significant(const tsql::TSqlTokenList& tokens);
};

}  // namespace kelvra::formatter
