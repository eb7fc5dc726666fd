#include "tsql/bases/TSql130ParserBase.h"

#include <string>

#include "tsql/bases/BaseSupport.h"
#include "tsql/bases/TemporalChecks.h"

namespace kelvra::tsql {

void TSql130ParserBase::CheckTemporalPeriodInTableDefinition(const TableDefinition* definition, bool partial) {
    bases::CheckTemporalPeriod(definition, {partial, false, false});
}

void TSql130ParserBase::CheckTemporalGeneratedAlwaysColumns(const TableDefinition* definition, bool partial) {
    bases::CheckTemporalGeneratedColumns(definition, {partial, false, false});
}

void TSql130ParserBase::CheckRetentionPeriodDuration(const ScalarExpression* duration) {
    Require(duration, "a retention period is missing");
    const IntegerLiteral* literal = nullptr;
    bool negative = false;
    if (duration->FragmentKind() == UnaryExpression::kKind) {
        literal = As<IntegerLiteral>(As<UnaryExpression>(duration)->Expression());
        negative = true;
    } else {
        literal = As<IntegerLiteral>(duration);
    }
    Require(literal, "a retention period is not an integer");
    std::int64_t value = 0;
    // Digits beyond 32 bits cannot be a valid period: read them as 64 bits
    // and name what was written.
    const bool parsed = text::TryParseInt64(literal->Value(), value);
    if (parsed && negative) value = -value;
    if (parsed && value >= 1 && value <= INT32_MAX) return;
    std::u16string shown = parsed ? text::FromUtf8(std::to_string(value))
                                  : (negative ? u"-" : u"") + std::u16string(literal->Value());
    ThrowParseErrorException("SQL46116", GetFirstToken(duration), TSqlParserResource::SQL46116Message,
                             {text::StringView(shown)});
}

bool TSql130ParserBase::IsMemoryOptimized(const CreateTableStatement* statement) {
    for (const TableOption* option : Require(statement)->Options())
        if (option->TableOptionKind() == TableOptionKind::MemoryOptimized) return true;
    return false;
}

template <class F>
const IndexDefinition* TSql130ParserBase::FindIndex(const CreateTableStatement* statement, F&& matches) {
    const TableDefinition* definition = statement->Definition();
    if (definition == nullptr) return nullptr;
    for (const ColumnDefinition* column : definition->ColumnDefinitions())
        if (const IndexDefinition* index = column->Index(); index != nullptr && matches(index)) return index;
    for (const IndexDefinition* index : definition->Indexes())
        if (matches(index)) return index;
    return nullptr;
}

void TSql130ParserBase::CheckHekatonTableForInlineFilteredIndexes(const CreateTableStatement* statement) {
    if (!IsMemoryOptimized(statement)) return;
    if (FindIndex(statement, [](const IndexDefinition* i) { return i->FilterPredicate() != nullptr; }))
        ThrowParseErrorException("SQL46107", GetFirstToken(statement->Definition()),
                                 TSqlParserResource::SQL46107Message);
}

void TSql130ParserBase::CheckHekatonTableForNonClusteredColumnStoreIndexes(const CreateTableStatement* statement) {
    if (!IsMemoryOptimized(statement)) return;
    if (FindIndex(statement, [](const IndexDefinition* i) {
            return i->IndexType() != nullptr && i->IndexType()->IndexTypeKind() == IndexTypeKind::NonClusteredColumnStore;
        }))
        ThrowParseErrorException("SQL46108", GetFirstToken(statement->Definition()),
                                 TSqlParserResource::SQL46108Message);
}

void TSql130ParserBase::ThrowIfCompressionDelayValueOutOfRange(const Literal* literal) {
    bases::CheckInt32Range(literal, 0, 10080, "SQL46114", TSqlParserResource::SQL46114Message);
}

void TSql130ParserBase::CheckCtasStatementHasDistributionOption(const CreateTableStatement* statement) {
    if (Require(statement)->SelectStatement() == nullptr) return;
    for (const TableOption* option : statement->Options())
        if (option->FragmentKind() == TableDistributionOption::kKind) return;
    ThrowParseErrorException("SQL46127", GetFirstToken(statement), TSqlParserResource::SQL46127Message);
}

void TSql130ParserBase::CheckExternalTableCtasStatementHasNotRejectedRowLocationOption(
    const CreateExternalTableStatement* statement) {
    if (Require(statement)->SelectStatement() == nullptr) return;
    for (const ExternalTableOption* option : statement->ExternalTableOptions())
        if (option->ExternalTableOptionKind() == ExternalTableOptionKind::RejectedRowLocation)
            ThrowParseErrorException("SQL46128", GetFirstToken(statement), TSqlParserResource::SQL46128Message);
}

FunctionOptionKind TSql130ParserBase::ParseAlterCreateFunctionWithOption(const antlr::Token* token) {
    const text::StringView word = bases::TextOf(token);
    if (text::EqualsIgnoreCaseAscii(word, "ENCRYPTION")) return FunctionOptionKind::Encryption;
    if (text::EqualsIgnoreCaseAscii(word, "SCHEMABINDING")) return FunctionOptionKind::SchemaBinding;
    if (text::EqualsIgnoreCaseAscii(word, "NATIVE_COMPILATION")) return FunctionOptionKind::NativeCompilation;
    ThrowParseErrorException("SQL46026", token, TSqlParserResource::SQL46026Message, {word});
}

bool TSql130ParserBase::NextIdentifierMatchesOneOf(std::initializer_list<std::string_view> words) {
    const TSqlParserToken& token = LToken(1);
    std::u16string decoded;
    text::StringView name;
    if (token.TokenType == TSqlTokenType::Identifier) {
        name = token.Text();
    } else if (token.TokenType == TSqlTokenType::QuotedIdentifier) {
        QuoteType quote{};
        decoded = Identifier::DecodeIdentifier(std::u16string_view(token.Text().data(), token.Text().size()), quote);
        name = decoded;
    } else {
        return false;
    }
    for (std::string_view word : words)
        if (text::EqualsIgnoreCaseAscii(name, word)) return true;
    return false;
}

void TSql130ParserBase::CheckAndIncrementColumnCount(std::int32_t& count, const antlr::Token* token) {
    if (count >= 1024) ThrowParseErrorException("SQL46017", token, TSqlParserResource::SQL46017Message);
    ++count;
}

void TSql130ParserBase::CheckCopyOptionDuplication(std::int32_t& encountered, CopyOptionKind kind,
                                                   const antlr::Token* token) {
    const std::uint32_t bit = 1u << (static_cast<std::uint32_t>(kind) % 32u);
    if ((static_cast<std::uint32_t>(encountered) & bit) != 0) throw GetUnexpectedTokenErrorException(token);
    encountered = static_cast<std::int32_t>(static_cast<std::uint32_t>(encountered) | bit);
}

void TSql130ParserBase::CheckValidWlmTimeLiteral(const StringLiteral* literal) {
    const text::StringView v = Require(literal)->Value();
    auto digit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    bool ok = false;
    const std::size_t colon = v.find(u':');
    if (colon == 1 || colon == 2) {
        const std::size_t h = colon;
        ok = v.size() == h + 3 && digit(v[0]) && (h == 1 || digit(v[1])) && digit(v[h + 1]) && digit(v[h + 2]);
        if (ok) {
            const int hours = h == 1 ? v[0] - u'0' : (v[0] - u'0') * 10 + (v[1] - u'0');
            const int minutes = (v[h + 1] - u'0') * 10 + (v[h + 2] - u'0');
            ok = hours <= 23 && minutes <= 59;
        }
    }
    if (!ok) ThrowParseErrorException("SQL46134", GetFirstToken(literal), TSqlParserResource::SQL46134Message);
}

}  // namespace kelvra::tsql
