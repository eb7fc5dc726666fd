// Hand-written members of identifiers, names and value holders.
#include "tsql/tree/Tree.h"

namespace kelvra::tsql {

namespace {

// The text between the quotes with each doubled closing quote undoubled, or the text
// itself when it is not quoted (see Identifier::DecodeIdentifier).  `inner` receives
// the part between the quotes; the result tells whether anything must be undoubled.
bool SplitQuoted(text::StringView text, QuoteType& quoteType, text::StringView& inner, char16_t& close) {
    quoteType = QuoteType::NotQuoted;
    inner = text;
    if (text.data() == nullptr || text.size() <= 2) return false;
    if (text.front() == u'[') {
        quoteType = QuoteType::SquareBracket;
        close = u']';
    } else if (text.front() == u'"') {
        quoteType = QuoteType::DoubleQuote;
        close = u'"';
    } else {
        return false;
    }
    inner = text.substr(1, text.size() - 2);
    return inner.find(text::StringView(quoteType == QuoteType::SquareBracket ? u"]]" : u"\"\"", 2)) !=
           text::StringView::npos;
}

text::String Undouble(text::StringView inner, char16_t close) {
    text::String out;
    out.reserve(inner.size());
    for (std::size_t i = 0; i < inner.size(); ++i) {
        out += inner[i];
        if (inner[i] == close && i + 1 < inner.size() && inner[i + 1] == close) ++i;
    }
    return out;
}

}  // namespace

text::StringView Identifier::DecodeIdentifier(TreeArena& arena, text::StringView text,
                                              ::kelvra::tsql::QuoteType& quoteType) {
    text::StringView inner;
    char16_t close = 0;
    if (!SplitQuoted(text, quoteType, inner, close)) return inner;
    text::String undoubled = Undouble(inner, close);
    return arena.CopyText(undoubled);
}

std::u16string Identifier::DecodeIdentifier(std::u16string_view text, ::kelvra::tsql::QuoteType& quoteType) {
    text::StringView inner;
    char16_t close = 0;
    if (!SplitQuoted(text, quoteType, inner, close)) return std::u16string(inner);
    return Undouble(inner, close);
}

std::u16string Identifier::EncodeIdentifier(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size() + 2);
    out += u'[';
    for (char16_t c : text) {
        out += c;
        if (c == u']') out += u']';
    }
    out += u']';
    return out;
}

::kelvra::tsql::Identifier* MultiPartIdentifier::PartFromRight(std::int32_t position) const {
    std::int32_t count = Identifiers().Count();
    if (position < 0 || position >= count) return nullptr;
    return Identifiers()[count - 1 - position];
}

::kelvra::tsql::Identifier* SchemaObjectName::BaseIdentifier() const { return PartFromRight(0); }
::kelvra::tsql::Identifier* SchemaObjectName::SchemaIdentifier() const { return PartFromRight(1); }
::kelvra::tsql::Identifier* SchemaObjectName::DatabaseIdentifier() const { return PartFromRight(2); }
::kelvra::tsql::Identifier* SchemaObjectName::ServerIdentifier() const { return PartFromRight(3); }

// database.schema.object.child: every part sits one place further left.
::kelvra::tsql::Identifier* ChildObjectName::ChildIdentifier() const { return PartFromRight(0); }
::kelvra::tsql::Identifier* ChildObjectName::BaseIdentifier() const { return PartFromRight(1); }
::kelvra::tsql::Identifier* ChildObjectName::SchemaIdentifier() const { return PartFromRight(2); }
::kelvra::tsql::Identifier* ChildObjectName::DatabaseIdentifier() const { return PartFromRight(3); }
::kelvra::tsql::Identifier* ChildObjectName::ServerIdentifier() const { return nullptr; }

text::StringView IdentifierOrValueExpression::Value() const {
    if (const auto* identifier = Identifier()) return identifier->Value();
    const TSqlFragment* value = ValueExpression();
    if (value == nullptr) return {};
    if (const auto* literal = As<Literal>(value)) return literal->Value();
    if (value->FragmentKind() == NodeKind::VariableReference) return static_cast<const VariableReference*>(value)->Name();
    if (value->FragmentKind() == NodeKind::GlobalVariableExpression)
        return static_cast<const GlobalVariableExpression*>(value)->Name();
    return {};
}

}  // namespace kelvra::tsql
