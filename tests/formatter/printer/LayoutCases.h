// Expected-output tests of the printer: an input script, the options, and
// the exact text the formatter must produce.  Every case also checks that the
// result is proven (Formatted) and that formatting it again changes nothing.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"
#include "formatter/formatting/SqlFormatter.h"

namespace kelvra::test {

struct LayoutCase {
    const char* name;
    const char* input;
    const char* expected;
    formatter::FormatOptions options = formatter::FormatOptions::Default();
};

inline formatter::FormatOptions Options(void (*set)(formatter::FormatOptions&)) {
    formatter::FormatOptions o = formatter::FormatOptions::Default();
    set(o);
    return o;
}

inline formatter::FormatOptions Width(int width) {
    formatter::FormatOptions o = formatter::FormatOptions::Default();
    o.Print.MaxWidth = width;
    return o;
}

inline void ExpectLayout(const LayoutCase& c) {
    SCOPED_TRACE(c.name);
    formatter::FormatResult r = formatter::SqlFormatter::Format(U(c.input), c.options);
    ASSERT_EQ(r.Status, formatter::FormatStatus::Formatted)
        << (r.Diagnostics.empty() ? std::string() : N(r.Diagnostics[0]));
    EXPECT_EQ(N(r.Output), c.expected);
    formatter::FormatResult again = formatter::SqlFormatter::Format(r.Output, c.options);
    EXPECT_EQ(again.Status, formatter::FormatStatus::Formatted);
    EXPECT_EQ(N(again.Output), N(r.Output)) << "formatting twice changed the text";
}

template <std::size_t N>
void ExpectLayouts(const LayoutCase (&cases)[N]) {
    for (const LayoutCase& c : cases) ExpectLayout(c);
}

}  // namespace kelvra::test
