// The name tables behind FormatOptions::RecaseBuiltInFunctions: only a name
// found here is written in keyword case.  Both compare ignoring case
// (ordinal); names outside ASCII never match.
#pragma once

#include <cstddef>
#include <string_view>

namespace kelvra::formatter {

class SqlBuiltInFunctions {
public:
    // Whether `name` is a built-in function (GETDATE, DATEADD, ...).  Not
    // CAST, CONVERT, COALESCE, NULLIF, IIF, LEFT or RIGHT: those are keywords
    // or have grammar of their own.  An empty name gives false.
    static bool Contains(std::u16string_view name);
    static std::size_t Count();
};

class SqlGlobalVariables {
public:
    // Whether `name`, with its two at-signs, is an @@ variable (@@ROWCOUNT).
    static bool Contains(std::u16string_view name);
    static std::size_t Count();
};

}  // namespace kelvra::formatter
