// Helpers of the formatter core tests: parse a script and find its tokens.
#pragma once

#include <string>
#include <string_view>

#include "TestSupport.h"
#include "formatter/formatting/SqlFormatter.h"
#include "formatter/proof/OutputProof.h"
#include "formatter/proof/Quote.h"
#include "tsql/tree/Tree.h"

namespace kelvra::test {

struct Parsed {
    tsql::TSqlParseResult result;
    const tsql::TSqlFragment* Root() const { return result.Root(); }
    const tsql::TSqlTokenList& Tokens() const { return result.Tokens(); }
    // The index of the n-th (0-based) token whose text is `text`, or -1.
    std::int32_t IndexOf(std::u16string_view text, int n = 0) const {
        for (std::int32_t i = 0; i < Tokens().Count(); ++i) {
            if (Tokens()[static_cast<std::size_t>(i)]->Text() == text && n-- == 0) return i;
        }
        return -1;
    }
};

inline Parsed ParseOk(std::string_view utf8,
                      const formatter::FormatOptions& options = formatter::FormatOptions::Default()) {
    return Parsed{formatter::SqlFormatter::Parse(U(utf8), options)};
}

inline formatter::FormatResult FormatText(std::string_view utf8,
                                          const formatter::FormatOptions& options = formatter::FormatOptions::Default()) {
    return formatter::SqlFormatter::Format(U(utf8), options);
}

}  // namespace kelvra::test
