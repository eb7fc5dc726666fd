#include "tsql/bases/TSql140ParserBase.h"

#include "tsql/bases/BaseSupport.h"

namespace kelvra::tsql {

namespace {

constexpr bool HasKind(std::int64_t mask, BulkInsertOptionKind kind) {
    return (static_cast<std::uint64_t>(mask) >> (static_cast<unsigned>(kind) % 64u) & 1u) != 0;
}

// The string value of a FORMAT or DATAFILETYPE option.
text::StringView LiteralValue(const BulkInsertOption* option) {
    const auto* literal = As<LiteralBulkInsertOption>(option);
    if (literal == nullptr || literal->Value() == nullptr) return {};
    return literal->Value()->Value();
}

}  // namespace

void TSql140ParserBase::CheckForDataFileFormatProhibitedOptionsBulkInsert(std::int64_t encountered,
                                                                          const BulkInsertStatement* statement) {
    if (!HasKind(encountered, BulkInsertOptionKind::DataFileFormat) || !HasKind(encountered, BulkInsertOptionKind::DataFileType))
        return;
    bool csv = false, otherType = false;
    for (const BulkInsertOption* option : Require(statement)->Options()) {
        if (option->BulkInsertOptionKind() == BulkInsertOptionKind::DataFileFormat) {
            csv = text::EqualsIgnoreCaseAscii(LiteralValue(option), "CSV");
        } else if (option->BulkInsertOptionKind() == BulkInsertOptionKind::DataFileType) {
            const text::StringView v = LiteralValue(option);
            otherType = !text::EqualsIgnoreCaseAscii(v, "char") && !text::EqualsIgnoreCaseAscii(v, "widechar");
        }
    }
    if (csv && otherType)
        ThrowParseErrorException("SQL46118", GetFirstToken(statement), TSqlParserResource::SQL46118Message);
}

void TSql140ParserBase::CheckForDataFileFormatProhibitedOptionsInOpenRowsetBulk(std::int64_t encountered,
                                                                                const TSqlFragment* rowset) {
    if (HasKind(encountered, BulkInsertOptionKind::DataFileFormat) &&
        (HasKind(encountered, BulkInsertOptionKind::SingleBlob) || HasKind(encountered, BulkInsertOptionKind::SingleClob) ||
         HasKind(encountered, BulkInsertOptionKind::SingleNClob)))
        ThrowParseErrorException("SQL46119", GetFirstToken(Require(rowset)), TSqlParserResource::SQL46119Message);
}

void TSql140ParserBase::CheckForParquetFormatProhibitedOptionsInOpenRowsetBulk(std::int64_t encountered,
                                                                               const BulkOpenRowset* rowset) {
    if (!HasKind(encountered, BulkInsertOptionKind::DataFileFormat) ||
        !(HasKind(encountered, BulkInsertOptionKind::ParserVersion) || HasKind(encountered, BulkInsertOptionKind::RowsetOptions)))
        return;
    for (const BulkInsertOption* option : Require(rowset)->Options())
        if (option->BulkInsertOptionKind() == BulkInsertOptionKind::DataFileFormat &&
            text::EqualsIgnoreCaseAscii(LiteralValue(option), "PARQUET"))
            ThrowParseErrorException("SQL46142", GetFirstToken(rowset), TSqlParserResource::SQL46142Message);
}

Identifier* TSql140ParserBase::CreateIdentifierFromToken(const antlr::Token* token) {
    auto* identifier = Create<Identifier>();
    UpdateTokenInfo(identifier, token);
    identifier->SetValue(bases::TextOf(token));
    identifier->SetQuoteType(QuoteType::NotQuoted);
    return identifier;
}

IdentifierOrScalarExpression* TSql140ParserBase::CreateIdentifierOrScalarExpressionFromIdentifier(
    Identifier* identifier) {
    auto* node = Create<IdentifierOrScalarExpression>();
    node->SetIdentifier(identifier);
    return node;
}

}  // namespace kelvra::tsql
