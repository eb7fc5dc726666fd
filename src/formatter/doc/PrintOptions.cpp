#include "formatter/doc/PrintOptions.h"

#include "formatter/doc/ValueText.h"

namespace kelvra::formatter {

const PrintOptions& PrintOptions::Default() {
    static const PrintOptions defaults;
    return defaults;
}

std::string PrintOptions::ToString() const {
    return detail::RecordText("PrintOptions")
        .Field("MaxWidth", static_cast<long long>(MaxWidth))
        .Field("IndentSize", static_cast<long long>(IndentSize))
        .Field("UseTabs", UseTabs)
        .Field("TabWidth", static_cast<long long>(TabWidth))
        .Field("NewLine", std::u16string_view(NewLine))
        .Field("BreakSuffixBeforeWords", BreakSuffixBeforeWords)
        .Done();
}

std::size_t PrintOptions::Hash() const {
    std::size_t h = 0;
    detail::HashField(h, MaxWidth);
    detail::HashField(h, IndentSize);
    detail::HashField(h, UseTabs);
    detail::HashField(h, TabWidth);
    detail::HashField(h, NewLine);
    detail::HashField(h, BreakSuffixBeforeWords);
    return h;
}

}  // namespace kelvra::formatter
