// The look-ahead test that tells a table-hint list from a function's argument list.
#include "tsql/bases/TSql80ParserBaseCore.h"
#include "tsql/options/OptionTableClasses.h"

namespace kelvra::tsql {

bool TSql80ParserBaseCore::IsTableReference(bool severalHintsAllowed) {
    using T = TSqlTokenType;
    if (LA(1) != +T::LeftParenthesis) return true;
    const unsigned m = mark();
    bool result = false;
    try {
        consume();
        if ((LA(1) == +T::Identifier || LA(1) == +T::HoldLock) && (severalHintsAllowed || LA(2) == +T::RightParenthesis)) {
            QuoteType quote = QuoteType::NotQuoted;
            const text::String word = Identifier::DecodeIdentifier(LToken(1).Text(), quote);
            const OptionInfo* hint = TableHintOptionsHelper::Instance().Find(word);
            result = hint != nullptr && Intersects(hint->VersionFlags, SqlVersionFlags::TSql80);
        }
    } catch (...) {
        rewind(m);
        throw;
    }
    rewind(m);
    return result;
}

}  // namespace kelvra::tsql
