// BULK INSERT and INSERT BULK: the data source, the option lists with their
// value checks, ORDER ( ... ) and the column definitions of INSERT BULK.
#include <charconv>
#include "tsql/grammar/AreaSupport.h"
#include <string>

#include "tsql/grammar/ExpressionSupport.h"
#include "tsql/errors/ParseErrorMessages.h"
#include "tsql/options/OptionTableClasses.h"
#include "tsql/options/tables/OptionTables.h"

namespace kelvra::tsql {

using namespace expr;
using area::Versions;

namespace {

using area::IsName;

// The one ROWSET_OPTIONS value accepted, in its normal form.
constexpr std::u16string_view kRowsetOptionsValue = u"{\"READ_OPTIONS\":[\"ALLOW_INCONSISTENT_READS\"]}";

bool IsWhiteSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

// An optionally signed decimal number that fits 32 bits, white space allowed around it.
bool IsInt32Text(text::StringView value) {
    std::size_t begin = 0, end = value.size();
    while (begin < end && IsWhiteSpace(value[begin])) ++begin;
    while (end > begin && IsWhiteSpace(value[end - 1])) --end;
    std::string digits;
    for (std::size_t i = begin; i < end; ++i) {
        if (value[i] > 0x7f) return false;
        digits += static_cast<char>(value[i]);
    }
    if (!digits.empty() && digits.front() == '+') digits.erase(0, 1);
    if (digits.empty() || digits.front() == '+') return false;
    std::int32_t number = 0;
    const char* last = digits.data() + digits.size();
    auto [ptr, ec] = std::from_chars(digits.data(), last, number);
    return ec == std::errc{} && ptr == last;
}

// The string value checks of the options whose kind limits the text.
void CheckStringValue(const TSqlGrammar& p, BulkInsertOptionKind kind, const StringLiteral* value) {
    switch (kind) {
        case BulkInsertOptionKind::CodePage:
            if (!IsInt32Text(TSqlGrammar::Require(value)->Value())) TSqlGrammar::MatchString(value, {"ACP", "OEM", "RAW"});
            break;
        case BulkInsertOptionKind::DataFileType:
            TSqlGrammar::MatchString(value, {"CHAR", "NATIVE", "WIDECHAR", "WIDENATIVE", "WIDECHAR_ANSI", "DTS_BUFFERS"});
            break;
        case BulkInsertOptionKind::DataFileFormat:
            if (p.Has(GrammarFeature::BulkSStreamFormat))
                TSqlGrammar::MatchString(value, {"CSV", "PARQUET", "DELTA", "SSTREAM"});
            else if (p.Has(GrammarFeature::BulkParquetFormat))
                TSqlGrammar::MatchString(value, {"CSV", "PARQUET", "DELTA"});
            else
                TSqlGrammar::MatchString(value, {"CSV"});
            break;
        case BulkInsertOptionKind::DataCompression: TSqlGrammar::MatchString(value, {"GZIP"}); break;
        case BulkInsertOptionKind::ParserVersion: TSqlGrammar::MatchString(value, {"1.0", "2.0"}); break;
        default: break;
    }
}

// Appends an option once per kind (SQL46049 naming its first token).
template <class S>
void AddOption(TSqlGrammar& p, S* statement, std::uint64_t& seen, BulkInsertOption* option,
               const antlr::RefToken& first) {
    if (p.IsGuessing()) return;
    TSqlGrammar::CheckOptionDuplication(seen, static_cast<std::int32_t>(TSqlGrammar::Require(option)->BulkInsertOptionKind()),
                                        first.get());
    p.AddAndUpdateTokenInfo(statement, statement->Options(), option);
}

}  // namespace

// ---- BULK INSERT ------------------------------------------------------------------------

TSqlStatement* TSqlGrammar::bulkInsertStatement() {
    auto* result = Create<BulkInsertStatement>();
    antlr::RefToken bulk = MatchToken(T::Bulk);
    ConsumeToken(T::Insert);
    SchemaObjectName* table = schemaObjectThreePartName();
    if (!IsGuessing()) {
        UpdateTokenInfo(result, bulk.get());
        result->SetTo(table);
    }
    ConsumeToken(T::From);
    IdentifierOrValueExpression* from = bulkInsertFrom();
    if (!IsGuessing()) result->SetFrom(from);
    if (LAIs(1, T::With) && LAIs(2, T::LeftParenthesis)) {
        bulkInsertOptions(result);
        if (!IsGuessing()) {
            std::int64_t kinds = 0;
            for (const BulkInsertOption* option : result->Options())
                kinds |= std::int64_t{1} << (static_cast<unsigned>(option->BulkInsertOptionKind()) % 64u);
            CheckForDataFileFormatProhibitedOptionsBulkInsert(kinds, result);
        }
    } else {
        requireStatementEnd(true);
    }
    return result;
}

IdentifierOrValueExpression* TSqlGrammar::bulkInsertFrom() {
    if (LAIs(1, T::Integer)) {
        IntegerLiteral* number = integer();
        return IsGuessing() ? nullptr : MakeIdentifierOrValueExpression(number);
    }
    if (LAIs(1, T::AsciiStringLiteral) || LAIs(1, T::UnicodeStringLiteral) || IsName(*this, 1))
        return stringOrIdentifier();
    ThrowNoViableAlt();
}

void TSqlGrammar::bulkInsertOptions(BulkInsertStatement* statement) {
    std::uint64_t seen = 0;
    ConsumeToken(T::With);
    ConsumeToken(T::LeftParenthesis);
    for (;;) {
        antlr::RefToken first = LT(1);
        AddOption(*this, statement, seen, bulkInsertOption(), first);
        if (!LAIs(1, T::Comma)) break;
        consume();
    }
    UpdateTokenInfo(statement, MatchTokenPlain(T::RightParenthesis));
}

BulkInsertOption* TSqlGrammar::bulkInsertOption() {
    if (LAIs(1, T::Order)) return bulkInsertSortOrderOption();
    if (LAIs(1, T::Identifier)) {
        if (LAIs(2, T::EqualsSign)) return simpleBulkInsertOptionWithValue();
        if (LAIs(2, T::RightParenthesis) || LAIs(2, T::Comma)) return simpleBulkInsertOptionNoValue();
    }
    ThrowNoViableAlt();
}

OrderBulkInsertOption* TSqlGrammar::bulkInsertSortOrderOption() {
    auto* result = Create<OrderBulkInsertOption>();
    UpdateTokenInfo(result, MatchTokenPlain(T::Order));
    if (!IsGuessing()) result->SetBulkInsertOptionKind(BulkInsertOptionKind::Order);
    ConsumeToken(T::LeftParenthesis);
    AddAndUpdateTokenInfo(result, result->Columns(), columnWithSortOrder());
    while (LAIs(1, T::Comma)) {
        consume();
        AddAndUpdateTokenInfo(result, result->Columns(), columnWithSortOrder());
    }
    UpdateTokenInfo(result, MatchTokenPlain(T::RightParenthesis));
    return result;
}

LiteralBulkInsertOption* TSqlGrammar::simpleBulkInsertOptionWithValue() {
    auto* result = Create<LiteralBulkInsertOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    const SqlVersionFlags versions = Versions(*this);
    BulkInsertOptionKind kind{};
    if (LAIs(1, T::Integer) || LAIs(1, T::Numeric)) {
        Literal* value = integerOrNumeric();
        if (IsGuessing()) return result;
        if (!BulkInsertIntOptionsHelper::Instance().TryMatchOption(*word, versions, kind))
            throw GetUnexpectedTokenErrorException(word.get());
        result->SetValue(value);
    } else if (LAIs(1, T::AsciiStringLiteral) || LAIs(1, T::UnicodeStringLiteral)) {
        StringLiteral* value = stringLiteral();
        if (IsGuessing()) return result;
        if (!BulkInsertStringOptionsHelper::Instance().TryMatchOption(*word, versions, kind))
            throw GetUnexpectedTokenErrorException(word.get());
        CheckStringValue(*this, kind, value);
        if (kind == BulkInsertOptionKind::RowsetOptions) {
            const text::String normal = BulkInsertStringOptionsHelper::Trim(value);
            if (text::StringView(normal) != kRowsetOptionsValue) ThrowIncorrectSyntaxErrorException(GetFirstToken(value));
            // The normal form stands in for the written text; it covers no token.
            auto* normalized = Create<StringLiteral>();
            normalized->SetValue(Keep(normal));
            normalized->SetIsNational(false);
            result->SetValue(normalized);
        } else {
            result->SetValue(value);
        }
    } else if (IsName(*this, 1) && Has(GrammarFeature::BulkOptionWordValues)) {
        Identifier* value = identifier();
        if (IsGuessing()) return result;
        if (!BulkInsertStringOptionsHelper::Instance().TryMatchOption(*word, versions, kind))
            throw GetUnexpectedTokenErrorException(word.get());
        if (kind == BulkInsertOptionKind::HeaderRow && !text::EqualsIgnoreCaseAscii(value->Value(), "TRUE"))
            Match(value, "FALSE");
        // The word becomes a literal of its own that covers no token.
        auto* literal = Create<IdentifierLiteral>();
        literal->SetValue(value->Value());
        literal->SetQuoteType(QuoteType::NotQuoted);
        result->SetValue(literal);
    } else {
        ThrowNoViableAlt();
    }
    result->SetBulkInsertOptionKind(kind);
    UpdateTokenInfo(result, word.get());
    return result;
}

BulkInsertOption* TSqlGrammar::simpleBulkInsertOptionNoValue() {
    auto* result = Create<BulkInsertOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        result->SetBulkInsertOptionKind(BulkInsertFlagOptionsHelper::Instance().MatchOption(*word, Versions(*this)));
        UpdateTokenInfo(result, word.get());
    }
    return result;
}

OrderBulkInsertOption* TSqlGrammar::openRowsetBulkOrderHint() {
    OrderBulkInsertOption* result = bulkInsertSortOrderOption();
    if (LAIs(1, T::Unique)) {
        ConsumeToken(T::Unique);
        if (!IsGuessing()) result->SetIsUnique(true);
    } else if (!LAIs(1, T::RightParenthesis) && !LAIs(1, T::Comma)) {
        ThrowNoViableAlt();
    }
    return result;
}

// ---- INSERT BULK ------------------------------------------------------------------------

TSqlStatement* TSqlGrammar::insertBulkStatement() {
    auto* result = Create<InsertBulkStatement>();
    const MatchedToken insert = MatchTokenPlain(T::Insert);
    ConsumeToken(T::Bulk);
    SchemaObjectName* table = schemaObjectThreePartName();
    if (!IsGuessing()) {
        result->SetTo(table);
        UpdateTokenInfo(result, insert);
    }
    if (LAIs(1, T::LeftParenthesis) && IsName(*this, 2))
        coldefList(result);
    else
        requireStatementEnd(true);
    if (LAIs(1, T::With) && LAIs(2, T::LeftParenthesis))
        insertBulkOptions(result);
    else
        requireStatementEnd(true);
    return result;
}

void TSqlGrammar::insertBulkOptions(InsertBulkStatement* statement) {
    std::uint64_t seen = 0;
    ConsumeToken(T::With);
    ConsumeToken(T::LeftParenthesis);
    for (;;) {
        antlr::RefToken first = LT(1);
        AddOption(*this, statement, seen, insertBulkOption(), first);
        if (!LAIs(1, T::Comma)) break;
        consume();
    }
    UpdateTokenInfo(statement, MatchTokenPlain(T::RightParenthesis));
}

BulkInsertOption* TSqlGrammar::insertBulkOption() {
    if (LAIs(1, T::Order)) return bulkInsertSortOrderOption();
    if (LAIs(1, T::Identifier)) return simpleInsertBulkOption();
    ThrowNoViableAlt();
}

BulkInsertOption* TSqlGrammar::simpleInsertBulkOption() {
    antlr::RefToken word = MatchToken(T::Identifier);
    if (LAIs(1, T::RightParenthesis) || LAIs(1, T::Comma)) {
        auto* result = Create<BulkInsertOption>();
        UpdateTokenInfo(result, word.get());
        if (!IsGuessing()) {
            BulkInsertOptionKind kind{};
            // INSERT BULK keeps identity values through its own protocol: no KEEPIDENTITY.
            if (!BulkInsertFlagOptionsHelper::Instance().TryMatchOption(*word, Versions(*this), kind) ||
                kind == BulkInsertOptionKind::KeepIdentity)
                throw GetUnexpectedTokenErrorException(word.get());
            result->SetBulkInsertOptionKind(kind);
        }
        return result;
    }
    if (LAIs(1, T::EqualsSign)) {
        ConsumeToken(T::EqualsSign);
        Literal* value = integerOrNumeric();
        auto* result = Create<LiteralBulkInsertOption>();
        UpdateTokenInfo(result, word.get());
        if (!IsGuessing()) {
            if (text::EqualsIgnoreCaseAscii(TextOf(word), "ROWS_PER_BATCH")) {
                result->SetBulkInsertOptionKind(BulkInsertOptionKind::RowsPerBatch);
            } else {
                Match(word.get(), "KILOBYTES_PER_BATCH");
                result->SetBulkInsertOptionKind(BulkInsertOptionKind::KilobytesPerBatch);
            }
            result->SetValue(value);
        }
        return result;
    }
    ThrowNoViableAlt();
}

void TSqlGrammar::coldefList(InsertBulkStatement* statement) {
    ConsumeToken(T::LeftParenthesis);
    AddAndUpdateTokenInfo(statement, statement->ColumnDefinitions(), coldefItem());
    while (LAIs(1, T::Comma)) {
        consume();
        AddAndUpdateTokenInfo(statement, statement->ColumnDefinitions(), coldefItem());
    }
    UpdateTokenInfo(statement, MatchTokenPlain(T::RightParenthesis));
}

InsertBulkColumnDefinition* TSqlGrammar::coldefItem() {
    auto* result = Create<InsertBulkColumnDefinition>();
    ColumnDefinitionBase* column = columnDefinitionEx();
    if (!IsGuessing()) result->SetColumn(column);
    if (LAIs(1, T::Null) || LAIs(1, T::Not)) {
        const bool nullable = nullNotNull(result);
        if (!IsGuessing()) result->SetNullNotNull(nullable ? NullNotNull::Null : NullNotNull::NotNull);
    } else if (!LAIs(1, T::RightParenthesis) && !LAIs(1, T::Comma)) {
        ThrowNoViableAlt();
    }
    return result;
}

ColumnDefinitionBase* TSqlGrammar::columnDefinitionEx() {
    static constexpr TokenSet kTypeStart{T::Double, T::National, T::Identifier, T::QuotedIdentifier};
    static constexpr TokenSet kTimestampFollow{T::Not, T::Null, T::RightParenthesis, T::Comma};
    if (IsName(*this, 1) && kTypeStart.member(LA(2))) {
        auto* column = Create<ColumnDefinitionBase>();
        Identifier* name = identifier();
        if (!IsGuessing()) column->SetColumnIdentifier(name);
        DataTypeReference* type = scalarDataType();
        if (!IsGuessing()) column->SetDataType(type);
        if (LAIs(1, T::Collate)) collation(column);
        return column;
    }
    if (LAIs(1, T::Identifier) && kTimestampFollow.member(LA(2))) {
        antlr::RefToken word = MatchToken(T::Identifier);
        if (!IsGuessing()) Match(word.get(), "TIMESTAMP");
        auto* column = Create<ColumnDefinitionBase>();
        auto* name = Create<Identifier>();
        if (!IsGuessing()) {
            name->SetValue(Keep(text::StringView(u"TIMESTAMP")));
            name->SetQuoteType(QuoteType::NotQuoted);
            UpdateTokenInfo(name, word.get());
            column->SetColumnIdentifier(name);
        }
        UpdateTokenInfo(column, word.get());
        return column;
    }
    ThrowNoViableAlt();
}

}  // namespace kelvra::tsql
