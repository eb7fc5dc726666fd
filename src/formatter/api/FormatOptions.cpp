#include "formatter/api/FormatOptions.h"

#include "formatter/api/FormatResult.h"
#include "formatter/doc/ValueText.h"

namespace kelvra::formatter {

const char* ToString(KeywordCase value) {
    switch (value) {
        case KeywordCase::Upper: return "Upper";
        case KeywordCase::Lower: return "Lower";
    }
    return "?";
}

const char* ToString(FormatStatus value) {
    switch (value) {
        case FormatStatus::Formatted: return "Formatted";
        case FormatStatus::ParseFailed: return "ParseFailed";
        case FormatStatus::Refused: return "Refused";
    }
    return "?";
}

const FormatOptions& FormatOptions::Default() {
    static const FormatOptions defaults;
    return defaults;
}

std::string FormatOptions::ToString() const {
    return detail::RecordText("FormatOptions")
        .Field("Print", std::string_view(Print.ToString()))
        .Field("KeywordCase", formatter::ToString(KeywordCase))
        .Field("MaxBlankLines", static_cast<long long>(MaxBlankLines))
        .Field("LeadingCommas", LeadingCommas)
        .Field("RecaseBuiltInFunctions", RecaseBuiltInFunctions)
        .Field("AlwaysBreakSelectList", AlwaysBreakSelectList)
        .Field("AlwaysBreakWhere", AlwaysBreakWhere)
        .Field("ParserVersion", static_cast<long long>(ParserVersion))
        .Field("InitialQuotedIdentifiers", InitialQuotedIdentifiers)
        .Done();
}

std::size_t FormatOptions::Hash() const {
    std::size_t h = Print.Hash();
    detail::HashField(h, static_cast<int>(KeywordCase));
    detail::HashField(h, MaxBlankLines);
    detail::HashField(h, LeadingCommas);
    detail::HashField(h, RecaseBuiltInFunctions);
    detail::HashField(h, AlwaysBreakSelectList);
    detail::HashField(h, AlwaysBreakWhere);
    detail::HashField(h, ParserVersion);
    detail::HashField(h, InitialQuotedIdentifiers);
    return h;
}

std::string FormatResult::ToString() const {
    std::string diagnostics = "[";
    for (std::size_t i = 0; i < Diagnostics.size(); ++i) {
        if (i > 0) diagnostics += ", ";
        diagnostics += text::ToUtf8(Diagnostics[i]);
    }
    diagnostics += "]";
    return detail::RecordText("FormatResult")
        .Field("Output", std::u16string_view(Output))
        .Field("Status", formatter::ToString(Status))
        .Field("Diagnostics", std::string_view(diagnostics))
        .Field("Changed", Changed)
        .Field("RejectedOutput", RejectedOutput ? std::string_view(text::ToUtf8(*RejectedOutput)) : "")
        .Done();
}

std::size_t FormatResult::Hash() const {
    std::size_t h = 0;
    detail::HashField(h, Output);
    detail::HashField(h, static_cast<int>(Status));
    for (const auto& d : Diagnostics) detail::HashField(h, d);
    detail::HashField(h, Changed);
    detail::HashField(h, RejectedOutput.has_value());
    if (RejectedOutput) detail::HashField(h, *RejectedOutput);
    return h;
}

}  // namespace kelvra::formatter
