// Identifiers, multi-part names, literals and value holders.
#include <gtest/gtest.h>

#include "TreeTestSupport.h"

namespace kelvra::tsql {
namespace {

using test::TreeBuilder;

TEST(Identifier, Decode) {
    struct Case {
        std::u16string text, value;
        QuoteType quote;
    };
    const Case cases[] = {
        {u"[a]]b]", u"a]b", QuoteType::SquareBracket},
        {u"\"x\"\"y\"", u"x\"y", QuoteType::DoubleQuote},
        {u"abc", u"abc", QuoteType::NotQuoted},
        {u"[]", u"[]", QuoteType::NotQuoted},          // two characters: unchanged
        {u"", u"", QuoteType::NotQuoted},
        {u"[a b]", u"a b", QuoteType::SquareBracket},
        {u"[a]]]]b]", u"a]]b", QuoteType::SquareBracket},
        {u"[ab", u"a", QuoteType::SquareBracket},      // one character dropped at each end
        {u"\"a]]\"", u"a]]", QuoteType::DoubleQuote},  // only the own quote is undoubled
    };
    TreeArena arena;
    for (const Case& c : cases) {
        QuoteType q = QuoteType::DoubleQuote;
        EXPECT_EQ(Identifier::DecodeIdentifier(c.text, q), c.value) << test::N(c.text);
        EXPECT_EQ(q, c.quote) << test::N(c.text);
        QuoteType q2 = QuoteType::DoubleQuote;
        text::StringView decoded = Identifier::DecodeIdentifier(arena, c.text, q2);
        EXPECT_EQ(decoded, c.value);
        EXPECT_FALSE(IsNull(decoded));
        EXPECT_EQ(q2, c.quote);
    }
    QuoteType q = QuoteType::SquareBracket;
    EXPECT_TRUE(IsNull(Identifier::DecodeIdentifier(arena, text::StringView(), q)));
    EXPECT_EQ(q, QuoteType::NotQuoted);
}

TEST(Identifier, Encode) {
    EXPECT_EQ(Identifier::EncodeIdentifier(u"a]b"), u"[a]]b]");
    EXPECT_EQ(Identifier::EncodeIdentifier(u""), u"[]");
    EXPECT_EQ(Identifier::EncodeIdentifier(u"x\"y"), u"[x\"y]");
}

template <class T>
T* Name(TreeBuilder& b, std::initializer_list<const char16_t*> parts) {
    auto* name = b.Make<T>();
    for (const char16_t* p : parts) b.Add(name, name->Identifiers(), b.Id(p));
    return name;
}

std::u16string Part(const Identifier* id) { return id ? std::u16string(id->Value()) : u"(none)"; }

TEST(SchemaObjectName, PartsCountFromTheRight) {
    TreeBuilder b;
    struct Case {
        std::initializer_list<const char16_t*> parts;
        const char16_t *server, *database, *schema, *base;
    };
    const Case cases[] = {
        {{u"t"}, u"(none)", u"(none)", u"(none)", u"t"},
        {{u"s", u"t"}, u"(none)", u"(none)", u"s", u"t"},
        {{u"d", u"s", u"t"}, u"(none)", u"d", u"s", u"t"},
        {{u"v", u"d", u"s", u"t"}, u"v", u"d", u"s", u"t"},
        {{u"a", u"", u"b"}, u"(none)", u"a", u"", u"b"},  // a..b keeps the empty middle part
    };
    for (const Case& c : cases) {
        auto* name = Name<SchemaObjectName>(b, c.parts);
        EXPECT_EQ(Part(name->ServerIdentifier()), c.server);
        EXPECT_EQ(Part(name->DatabaseIdentifier()), c.database);
        EXPECT_EQ(Part(name->SchemaIdentifier()), c.schema);
        EXPECT_EQ(Part(name->BaseIdentifier()), c.base);
    }
    EXPECT_EQ(Name<SchemaObjectName>(b, {})->BaseIdentifier(), nullptr);
}

TEST(ChildObjectName, ChildIsLast) {
    TreeBuilder b;
    auto* full = Name<ChildObjectName>(b, {u"d", u"s", u"t", u"c"});
    EXPECT_EQ(Part(full->SchemaIdentifier()), u"s");
    EXPECT_EQ(Part(full->DatabaseIdentifier()), u"d");
    EXPECT_EQ(Part(full->BaseIdentifier()), u"t");
    EXPECT_EQ(Part(full->ChildIdentifier()), u"c");
    auto* shortName = Name<ChildObjectName>(b, {u"t", u"c"});
    EXPECT_EQ(shortName->SchemaIdentifier(), nullptr);
    // Through the base class the override still answers.
    SchemaObjectName* asBase = full;
    EXPECT_EQ(Part(asBase->SchemaIdentifier()), u"s");
}

TEST(Literal, EveryClassReportsItsKind) {
    TreeBuilder b;
    EXPECT_EQ(b.Make<IntegerLiteral>()->LiteralType(), LiteralType::Integer);
    EXPECT_EQ(b.Make<RealLiteral>()->LiteralType(), LiteralType::Real);
    EXPECT_EQ(b.Make<MoneyLiteral>()->LiteralType(), LiteralType::Money);
    EXPECT_EQ(b.Make<BinaryLiteral>()->LiteralType(), LiteralType::Binary);
    EXPECT_EQ(b.Make<StringLiteral>()->LiteralType(), LiteralType::String);
    EXPECT_EQ(b.Make<NullLiteral>()->LiteralType(), LiteralType::Null);
    EXPECT_EQ(b.Make<DefaultLiteral>()->LiteralType(), LiteralType::Default);
    EXPECT_EQ(b.Make<MaxLiteral>()->LiteralType(), LiteralType::Max);
    EXPECT_EQ(b.Make<OdbcLiteral>()->LiteralType(), LiteralType::Odbc);
    EXPECT_EQ(b.Make<IdentifierLiteral>()->LiteralType(), LiteralType::Identifier);
    Literal* numeric = b.Make<NumericLiteral>();
    EXPECT_EQ(numeric->LiteralType(), LiteralType::Numeric);
    EXPECT_EQ(static_cast<int>(LiteralType::Numeric), 10);
}

TEST(IdentifierOrValueExpression, Value) {
    TreeBuilder b;
    auto holder = [&](TSqlFragment* child) {
        auto* h = b.Make<IdentifierOrValueExpression>();
        if (auto* id = As<Identifier>(child)) h->SetIdentifier(id);
        else if (auto* v = As<ValueExpression>(child)) h->SetValueExpression(v);
        return h;
    };
    auto* ten = b.Make<IntegerLiteral>();
    ten->SetValue(u"10");
    auto* variable = b.Make<VariableReference>();
    variable->SetName(u"@lang");
    auto* global = b.Make<GlobalVariableExpression>();
    global->SetName(u"@@LANGUAGE");
    EXPECT_EQ(holder(ten)->Value(), u"10");
    EXPECT_EQ(holder(variable)->Value(), u"@lang");
    EXPECT_EQ(holder(global)->Value(), u"@@LANGUAGE");
    EXPECT_EQ(holder(b.Id(u"us english"))->Value(), u"us english");
    EXPECT_TRUE(IsNull(holder(nullptr)->Value()));
}

}  // namespace
}  // namespace kelvra::tsql
