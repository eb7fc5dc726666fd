// Token ranges, keyword matching on nodes, identifiers, string literals and
// dotted names.
#include "tsql/bases/TSql80ParserBaseCore.h"

#include <algorithm>

#include "tsql/text/UnitSearch.h"

#include "tsql/errors/ParseErrorMessages.h"

namespace kelvra::tsql {

namespace {

text::StringView ValueOrEmpty(const Identifier* identifier) {
    return identifier != nullptr && identifier->Value().data() != nullptr ? identifier->Value() : text::StringView();
}

bool NonEmpty(const Identifier* identifier) { return identifier != nullptr && !ValueOrEmpty(identifier).empty(); }

// The first quote of `inner` from `from` on, or its size when none is.
std::size_t NextQuote(text::StringView inner, std::size_t from, char16_t quote) {
    return quote == u'"' ? text::SkipToAny<u'"'>(inner.data(), from, inner.size())
                         : text::SkipToAny<u'\''>(inner.data(), from, inner.size());
}

// Writes `inner` with each doubled quote made single to `out` (room for
// inner.size() code units) and returns the length written.  Copies the runs
// between quotes whole: most literals hold no quote at all.
std::size_t UndoubleInto(char16_t* out, text::StringView inner, char16_t quote) {
    std::size_t n = 0, from = 0;
    for (std::size_t q = NextQuote(inner, 0, quote); q < inner.size(); q = NextQuote(inner, from, quote)) {
        std::copy(inner.begin() + static_cast<std::ptrdiff_t>(from), inner.begin() + static_cast<std::ptrdiff_t>(q + 1),
                  out + n);
        n += q + 1 - from;
        from = q + 1 < inner.size() && inner[q + 1] == quote ? q + 2 : q + 1;
    }
    if (from < inner.size()) {
        std::copy(inner.begin() + static_cast<std::ptrdiff_t>(from), inner.end(), out + n);
        n += inner.size() - from;
    }
    return n;
}

}  // namespace

TSql80ParserBaseCore::TSql80ParserBaseCore(const GrammarProfile& profile, bool initialQuotedIdentifiers)
    : TSqlParserRuntime(profile, initialQuotedIdentifiers) {}

void TSql80ParserBaseCore::InitializeForNewInput(const TSqlTokenList& tokens, std::vector<ParseError>& errors,
                                                     TreeArena& arena) {
    TSqlParserRuntime::InitializeForNewInput(tokens, errors);
    factory_ = std::make_unique<TSqlFragmentFactory>(arena, &tokens);
}

void TSql80ParserBaseCore::ThrowNoFactory() { throw InternalParserError("the parser has no input"); }

// ---- token ranges ---------------------------------------------------------------

void TSql80ParserBaseCore::UpdateTokenInfo(TSqlFragment* fragment, const antlr::Token* token) {
    if (IsGuessing()) return;
    const std::int32_t index = AsProxy(token).TokenIndex;
    if (index >= 0) Require(fragment)->UpdateTokenInfo(index, index);
}

const TSqlParserToken* TSql80ParserBaseCore::GetFirstToken(const TSqlFragment* fragment) {
    if (fragment == nullptr || fragment->ScriptTokenStream() == nullptr) return nullptr;
    return fragment->ScriptTokenStream()->TryGet(fragment->FirstTokenIndex());
}

// ---- keyword matching on nodes ----------------------------------------------------

TSqlParseErrorException TSql80ParserBaseCore::GetUnexpectedTokenErrorException(const Identifier* identifier) {
    Require(identifier);
    text::String shown = identifier->QuoteType() != QuoteType::NotQuoted
                             ? Identifier::EncodeIdentifier(ValueOrEmpty(identifier))
                             : text::String(ValueOrEmpty(identifier));
    return TSqlParseErrorException(
        CreateParseError("SQL46010", GetFirstToken(identifier), TSqlParserResource::SQL46010Message, {shown}));
}

void TSql80ParserBaseCore::Match(const Identifier* identifier, std::string_view word) {
    if (text::EqualsIgnoreCaseAscii(ValueOrEmpty(Require(identifier)), word)) return;
    throw GetUnexpectedTokenErrorException(identifier);
}

void TSql80ParserBaseCore::Match(const Identifier* identifier, std::string_view word, const antlr::Token* token) {
    if (text::EqualsIgnoreCaseAscii(ValueOrEmpty(Require(identifier)), word)) return;
    throw GetUnexpectedTokenErrorException(token);
}

void TSql80ParserBaseCore::MatchString(const Literal* literal, std::initializer_list<std::string_view> words) {
    text::StringView value = Require(literal)->Value();
    for (std::string_view w : words)
        if (value.data() != nullptr && text::EqualsIgnoreCaseAscii(value, w)) return;
    ThrowIncorrectSyntaxErrorException(GetFirstToken(literal));
}

// ---- identifiers, string literals and names ---------------------------------------

namespace {

// The text between a string literal's quotes and the quote that closes it;
// false for a token too short to hold both quotes.
bool StringLiteralBody(text::StringView tokenText, bool national, text::StringView& body, char16_t& quote) {
    const std::size_t open = national ? 2 : 1;
    if (tokenText.size() < open + 1) return false;
    body = tokenText.substr(open, tokenText.size() - open - 1);
    quote = !national && tokenText.front() == u'"' ? u'"' : u'\'';
    return true;
}

}  // namespace

text::StringView TSql80ParserBaseCore::KeepStringLiteralValue(text::StringView tokenText, bool national) {
    text::StringView body;
    char16_t quote;
    if (!StringLiteralBody(tokenText, national, body, quote)) return Keep(text::String());
    // Token texts live as long as the tree (as identifiers' do): a body with
    // no quote to undouble is the value as it stands.
    if (NextQuote(body, 0, quote) == body.size()) return body;
    // Undoubled straight into the arena (the few code units the doubled
    // quotes leave over stay unused).
    auto* value = static_cast<char16_t*>(Arena().Allocate(body.size() * sizeof(char16_t), alignof(char16_t)));
    return text::StringView(value, UndoubleInto(value, body, quote));
}

void TSql80ParserBaseCore::CreateIdentifierFromLabel(const antlr::Token* label, Identifier* identifier,
                                                         MultiPartIdentifier* name) {
    const TSqlParserToken& token = *AsProxy(label).Token;
    if (!token.HasText() || token.Text().empty()) throw GetUnexpectedTokenErrorException(label);
    text::StringView t = token.Text();
    if (t.back() == u':') t.remove_suffix(1);
    QuoteType quote = QuoteType::NotQuoted;
    text::StringView value = Identifier::DecodeIdentifier(Arena(), t, quote);
    Require(identifier)->SetValue(value);  // a view of the token's text, or an arena copy
    identifier->SetQuoteType(quote);
    UpdateTokenInfo(identifier, label);
    AddAndUpdateTokenInfo(Require(name), name->Identifiers(), identifier);
}

Identifier* TSql80ParserBaseCore::GetEmptyIdentifier(const antlr::Token* dot) {
    auto* identifier = Create<Identifier>();
    UpdateTokenInfo(identifier, dot);
    identifier->SetValue(kEmptyText);
    identifier->SetQuoteType(QuoteType::NotQuoted);
    return identifier;
}

tsql::IdentifierOrValueExpression* TSql80ParserBaseCore::MakeIdentifierOrValueExpression(Identifier* identifier) {
    auto* result = Create<tsql::IdentifierOrValueExpression>();
    result->SetIdentifier(identifier);
    return result;
}

tsql::IdentifierOrValueExpression* TSql80ParserBaseCore::MakeIdentifierOrValueExpression(ValueExpression* value) {
    auto* result = Create<tsql::IdentifierOrValueExpression>();
    result->SetValueExpression(value);
    return result;
}

void TSql80ParserBaseCore::AddIdentifierToListWithCheck(NodeList<Identifier>& list, Identifier* identifier,
                                                            std::int32_t maximum) {
    if (list.Count() == maximum) throw GetUnexpectedTokenErrorException(Require(identifier));
    if (!IsGuessing()) list.Add(Arena(), identifier);
}

namespace {

void CheckLength(text::StringView value, const TSqlFragment* node) {
    if (value.size() <= static_cast<std::size_t>(TSql80ParserBaseCore::kMaxIdentifierLength)) return;
    text::StringView head = value.substr(0, TSql80ParserBaseCore::kMaxIdentifierLength);
    ThrowParseErrorException("SQL46095", TSql80ParserBaseCore::GetFirstToken(node),
                             TSqlParserResource::SQL46095Message, {head});
}

[[noreturn]] void ThrowAt(const TSqlFragment* node, std::string_view identifier, text::StringView messageTemplate,
                          MessageArgs args = {}) {
    ThrowParseErrorException(identifier, TSql80ParserBaseCore::GetFirstToken(node), messageTemplate, args);
}

std::int32_t PartCount(const MultiPartIdentifier* name) { return name != nullptr ? name->Count() : 0; }

}  // namespace

void TSql80ParserBaseCore::CheckIdentifierLength(const Identifier* identifier) {
    CheckLength(ValueOrEmpty(Require(identifier)), identifier);
}

void TSql80ParserBaseCore::CheckIdentifierLiteralLength(const IdentifierLiteral* literal) {
    CheckLength(Require(literal)->Value(), literal);
}

void TSql80ParserBaseCore::CheckSpecialColumn(const ColumnReferenceExpression* column) {
    if (Require(column)->ColumnType() != ColumnType::Regular && PartCount(column->MultiPartIdentifier()) >= 4)
        ThrowAt(column, "SQL46028", TSqlParserResource::SQL46028Message);
}

void TSql80ParserBaseCore::CheckStarQualifier(const SelectStarExpression* star) {
    const MultiPartIdentifier* qualifier = Require(star)->Qualifier();
    if (qualifier == nullptr) return;
    const std::int32_t n = qualifier->Count();
    if (n >= 4) ThrowAt(star, "SQL46028", TSqlParserResource::SQL46028Message);
    if (n > 0 && !NonEmpty(qualifier->PartFromRight(0))) ThrowAt(star, "SQL46016", TSqlParserResource::SQL46016Message);
}

void TSql80ParserBaseCore::CheckTableNameExistsForColumn(const ColumnReferenceExpression* column,
                                                             bool tableRequired) {
    const MultiPartIdentifier* name = Require(column)->MultiPartIdentifier();
    const std::int32_t n = PartCount(name);
    const bool regular = column->ColumnType() == ColumnType::Regular;
    if (!tableRequired && ((regular && n == 1) || (!regular && n == 0))) return;
    const bool ok = regular ? n >= 2 && NonEmpty(name->PartFromRight(1)) : n >= 1 && NonEmpty(name->PartFromRight(0));
    if (!ok) ThrowAt(column, "SQL46016", TSqlParserResource::SQL46016Message);
}

void TSql80ParserBaseCore::CheckTwoPartNameForSchemaObjectName(const SchemaObjectName* name,
                                                                   std::string_view statementWord) {
    if (!NonEmpty(Require(name)->DatabaseIdentifier())) return;
    text::String word = text::FromAscii(statementWord);
    ThrowAt(name, "SQL46021", TSqlParserResource::SQL46021Message, {word});
}

void TSql80ParserBaseCore::CheckForTemporaryFunction(const SchemaObjectName* name) {
    const Identifier* object = Require(name)->BaseIdentifier();
    if (NonEmpty(object) && object->Value().front() == u'#')
        ThrowAt(name, "SQL46093", TSqlParserResource::SQL46093Message, {object->Value()});
}

void TSql80ParserBaseCore::CheckForTemporaryView(const SchemaObjectName* name) {
    const Identifier* object = Require(name)->BaseIdentifier();
    if (NonEmpty(object) && object->Value().front() == u'#')
        ThrowAt(name, "SQL46092", TSqlParserResource::SQL46092Message, {object->Value()});
}

}  // namespace kelvra::tsql
