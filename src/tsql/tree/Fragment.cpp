#include "tsql/tree/Fragment.h"

#include <stdexcept>

#include "tsql/tokens/TSqlParserToken.h"

namespace kelvra::tsql {

namespace {
const TSqlParserToken* TokenAt(const TSqlTokenList* tokens, std::int32_t index) {
    if (index < 0 || tokens == nullptr) return nullptr;
    const TSqlParserToken* token = tokens->TryGet(index);
    if (token == nullptr) throw std::out_of_range("token index of a syntax-tree node is outside its token list");
    return token;
}
}  // namespace

void TSqlFragment::AcceptChildren(TSqlFragmentVisitor*) {}

const TSqlParserToken* TSqlFragment::FirstToken() const { return TokenAt(scriptTokenStream_, firstTokenIndex_); }
const TSqlParserToken* TSqlFragment::LastToken() const { return TokenAt(scriptTokenStream_, lastTokenIndex_); }

std::int32_t TSqlFragment::StartOffset() const {
    const TSqlParserToken* token = FirstToken();
    return token ? token->Offset() : -1;
}
std::int32_t TSqlFragment::StartLine() const {
    const TSqlParserToken* token = FirstToken();
    return token ? token->Line() : -1;
}
std::int32_t TSqlFragment::StartColumn() const {
    const TSqlParserToken* token = FirstToken();
    return token ? token->Column() : -1;
}

}  // namespace kelvra::tsql
