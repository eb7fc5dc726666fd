// Small helpers for the textual form and hashes of the formatter's records.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "tsql/text/Text.h"

namespace kelvra::formatter::detail {

inline void HashCombine(std::size_t& seed, std::size_t value) {
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

template <typename T>
void HashField(std::size_t& seed, const T& value) {
    HashCombine(seed, std::hash<T>{}(value));
}

// Builds "Name { A = 1, B = 2 }".
class RecordText {
public:
    explicit RecordText(std::string_view type) : text_(type) { text_ += " {"; }
    RecordText& Field(std::string_view name, std::string_view value) {
        text_ += first_ ? " " : ", ";
        first_ = false;
        text_.append(name).append(" = ").append(value);
        return *this;
    }
    RecordText& Field(std::string_view name, std::u16string_view value) {
        return Field(name, std::string_view(kelvra::text::ToUtf8(value)));
    }
    RecordText& Field(std::string_view name, const char* value) { return Field(name, std::string_view(value)); }
    RecordText& Field(std::string_view name, bool value) { return Field(name, std::string_view(value ? "True" : "False")); }
    RecordText& Field(std::string_view name, long long value) {
        return Field(name, std::string_view(std::to_string(value)));
    }
    std::string Done() { return text_ + (first_ ? "}" : " }"); }

private:
    std::string text_;
    bool first_ = true;
};

}  // namespace kelvra::formatter::detail
