#include "formatter/proof/Quote.h"

#include "tsql/text/Text.h"

namespace kelvra::formatter {

std::u16string Quote(std::u16string_view text, QuoteStyle style) {
    std::u16string_view cut = text.substr(0, text::SafePrefixLength(text, style.Limit));
    std::u16string out = u"\"";
    out.reserve(cut.size() + 4);
    for (char16_t c : cut) {
        if (c == u'\n')
            out += u"\\n";
        else if (c == u'\r' && style.EscapeCarriageReturn)
            out += u"\\r";
        else
            out += c;
    }
    if (text.size() > style.Limit) out += u'\u2026';
    return out + u"\"";
}

}  // namespace kelvra::formatter
