#include "tsql/tokens/TSqlTokenType.h"

namespace kelvra::tsql {

namespace {

// The rows stand in the order of their numbers (TSqlTokenType.h checks it).
constexpr const char* kNames[kTokenTypeCount] = {
#define KELVRA_TOKEN(Name, value, grammarName) #Name,
#define KELVRA_UNUSED_TOKEN(value, grammarName) nullptr,
#include "tsql/tokens/TokenKinds.def"
};

}  // namespace

std::string_view TokenTypeName(int value) {
    if (value < 0 || value >= kTokenTypeCount || kNames[value] == nullptr) return {};
    return kNames[value];
}

std::string_view TokenTypeName(TSqlTokenType t) { return TokenTypeName(static_cast<int>(t)); }

}  // namespace kelvra::tsql
