#include "tsql/bases/TSql100ParserBase.h"

#include "tsql/bases/BaseSupport.h"

namespace kelvra::tsql {

AutoCleanupChangeTrackingOptionDetail* TSql100ParserBase::CreateAutoCleanupDetail(const antlr::Token* word,
                                                                                  const antlr::Token* value,
                                                                                  bool& seen) {
    Match(word, "AUTO_CLEANUP");
    if (seen)
        ThrowParseErrorException("SQL46050", word, TSqlParserResource::SQL46050Message, {bases::TextOf(word)});
    seen = true;
    auto* detail = Create<AutoCleanupChangeTrackingOptionDetail>();
    UpdateTokenInfo(detail, word);
    UpdateTokenInfo(detail, value);
    detail->SetIsOn(value != nullptr && value->getType() == +TSqlTokenType::On);
    return detail;
}

SqlDataTypeOption TSql100ParserBase::ParseDataType100(text::StringView word) {
    if (text::EqualsIgnoreCaseAscii(word, "DATE")) return SqlDataTypeOption::Date;
    if (text::EqualsIgnoreCaseAscii(word, "TIME")) return SqlDataTypeOption::Time;
    if (text::EqualsIgnoreCaseAscii(word, "DATETIME2")) return SqlDataTypeOption::DateTime2;
    if (text::EqualsIgnoreCaseAscii(word, "DATETIMEOFFSET")) return SqlDataTypeOption::DateTimeOffset;
    return ParseDataType(word);
}

void TSql100ParserBase::UpdateBrokerPriorityEncounteredOptions(std::int32_t& encountered,
                                                               const BrokerPriorityParameter* parameter) {
    const auto kind = static_cast<std::uint32_t>(Require(parameter)->BrokerPriorityParameterType());
    encountered = static_cast<std::int32_t>(static_cast<std::uint32_t>(encountered) | (1u << (kind % 32)));
}

void TSql100ParserBase::SetFileStreamStorageOption(ColumnStorageOptions* storage, const antlr::Token* token,
                                                   const DataTypeReference* type, IndexAffectingStatement statement) {
    if (statement != IndexAffectingStatement::AlterTableAddElement && statement != IndexAffectingStatement::CreateTable)
        ThrowIncorrectSyntaxErrorException(token);
    const SqlDataTypeReference* sqlType =
        type != nullptr && type->FragmentKind() == SqlDataTypeReference::kKind ? As<SqlDataTypeReference>(type) : nullptr;
    if (sqlType == nullptr || sqlType->SqlDataTypeOption() != SqlDataTypeOption::VarBinary ||
        sqlType->Parameters().Count() != 1 || sqlType->Parameters()[0]->LiteralType() != LiteralType::Max)
        ThrowParseErrorException("SQL46051", token, TSqlParserResource::SQL46051Message);
    Require(storage)->SetIsFileStream(true);
}

void TSql100ParserBase::SetSparseStorageOption(ColumnStorageOptions* storage, SparseColumnOption option,
                                               const antlr::Token* token, IndexAffectingStatement statement) {
    using S = IndexAffectingStatement;
    const bool allowed = statement == S::AlterTableAddElement || statement == S::CreateTable ||
                         statement == S::DeclareTableVariable ||
                         (statement == S::CreateOrAlterFunction && option != SparseColumnOption::ColumnSetForAllSparseColumns);
    if (!allowed) ThrowIncorrectSyntaxErrorException(token);
    Require(storage)->SetSparseColumnOption(option);
}

void TSql100ParserBase::CheckComparisonOperandForIndexFilter(const ScalarExpression* operand, bool conversionAllowed) {
    const ScalarExpression* e = operand;
    for (;;) {
        while (e != nullptr && e->FragmentKind() == UnaryExpression::kKind) e = As<UnaryExpression>(e)->Expression();
        if (const auto* literal = As<Literal>(e); literal != nullptr && literal->LiteralType() != LiteralType::Max)
            return;
        if (e != nullptr && e->FragmentKind() == ParenthesisExpression::kKind) {
            e = As<ParenthesisExpression>(e)->Expression();
            continue;
        }
        if (conversionAllowed && e != nullptr && e->FragmentKind() == ConvertCall::kKind) {
            e = As<ConvertCall>(e)->Parameter();
            conversionAllowed = false;
            continue;
        }
        if (conversionAllowed && e != nullptr && e->FragmentKind() == CastCall::kKind) {
            e = As<CastCall>(e)->Parameter();
            conversionAllowed = false;
            continue;
        }
        ThrowParseErrorException("SQL46059", GetFirstToken(Require(e ? e : operand)),
                                 TSqlParserResource::SQL46059Message);
    }
}

void TSql100ParserBase::CheckPartitionAllSpecifiedForIndexRebuild(const PartitionSpecifier* partition,
                                                                  const NodeList<IndexOption>& options) {
    if (partition != nullptr) return;
    for (const IndexOption* option : options) {
        bool ranged = false;
        if (option->FragmentKind() == DataCompressionOption::kKind)
            ranged = As<DataCompressionOption>(option)->PartitionRanges().Count() > 0;
        else if (option->FragmentKind() == XmlCompressionOption::kKind)
            ranged = As<XmlCompressionOption>(option)->PartitionRanges().Count() > 0;
        if (ranged)
            ThrowParseErrorException("SQL46061", GetFirstToken(option), TSqlParserResource::SQL46061Message);
    }
}

namespace {

bool IsHex(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }

// Somewhere in `s`: 8-4-4-4-12 hexadecimal digits.
bool ContainsGuid(text::StringView s) {
    static constexpr int kGroups[] = {8, 4, 4, 4, 12};
    constexpr std::size_t kLength = 36;
    for (std::size_t start = 0; start + kLength <= s.size(); ++start) {
        std::size_t i = start;
        bool ok = true;
        for (int g = 0; g < 5 && ok; ++g) {
            if (g > 0) ok = s[i++] == u'-';
            for (int k = 0; k < kGroups[g] && ok; ++k) ok = IsHex(s[i++]);
        }
        if (ok) return true;
    }
    return false;
}

}  // namespace

void TSql100ParserBase::ThrowIfWrongGuidFormat(const Literal* literal) {
    if (!ContainsGuid(Require(literal)->Value()))
        ThrowParseErrorException("SQL46055", GetFirstToken(literal), TSqlParserResource::SQL46055Message);
}

void TSql100ParserBase::ThrowIfTooLargeAuditFileSize(const Literal* literal, std::int32_t unitShift) {
    text::StringView value = Require(literal)->Value();
    std::uint64_t size = 0;
    bool ok = !value.empty();
    for (char16_t c : value) {
        if (c < u'0' || c > u'9' || size > (UINT64_MAX - (c - u'0')) / 10) {
            ok = false;
            break;
        }
        size = size * 10 + static_cast<std::uint64_t>(c - u'0');
    }
    const int shift = unitShift + 20;
    if (!ok || shift < 0 || shift >= 64 || size > (UINT64_MAX >> shift))
        ThrowParseErrorException("SQL46054", GetFirstToken(literal), TSqlParserResource::SQL46054Message);
}

void TSql100ParserBase::CheckForCellsPerObjectValueRange(const Literal* literal) {
    bases::CheckInt32Range(literal, 1, 8192, "SQL46073", TSqlParserResource::SQL46073Message);
}

}  // namespace kelvra::tsql
