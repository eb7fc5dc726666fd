// The operations of the tables declared in OptionTableClasses.h (the COPY
// checks apart).
#include <stdexcept>

#include "tsql/errors/ParseErrorMessages.h"
#include "tsql/options/OptionTableClasses.h"
#include "tsql/options/checks/TreeAccess.h"
#include "tsql/tree/Tree.h"

namespace kelvra::tsql {

namespace {

// The white-space class of regular expressions (\s): the Unicode separators,
// tab to carriage return, U+0085 and the ones of the Zs, Zl and Zp categories.
bool IsUnicodeWhiteSpace(char16_t c) {
    if ((c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680) return true;
    if (c >= 0x2000 && c <= 0x200A) return true;
    return c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

}  // namespace

TSqlParseErrorException ProcedureOptionHelper::GetMatchingException(const antlr::Token& token) const {
    return OwnMatchingException("SQL46006", TSqlParserResource::SQL46006Message, token);
}

TSqlParseErrorException TriggerOptionHelper::GetMatchingException(const antlr::Token& token) const {
    return OwnMatchingException("SQL46007", TSqlParserResource::SQL46007Message, token);
}

TSqlParseErrorException StatisticsOptionHelper::GetMatchingException(const antlr::Token& token) const {
    return OwnMatchingException("SQL46020", TSqlParserResource::SQL46020Message, token);
}

TSqlParseErrorException TableHintOptionsHelper::GetMatchingException(const antlr::Token& token) const {
    return OwnMatchingException("SQL46022", TSqlParserResource::SQL46022Message, token);
}

TSqlParseErrorException GroupByOptionHelper::GetMatchingException(const antlr::Token& token) const {
    return OwnMatchingException("SQL46023", TSqlParserResource::SQL46023Message, token);
}

TSqlParseErrorException ComputeFunctionTypeHelper::GetMatchingException(const antlr::Token& token) const {
    return OwnMatchingException("SQL46024", TSqlParserResource::SQL46024Message, token);
}

TSqlParseErrorException ViewOptionHelper::GetMatchingException(const antlr::Token& token) const {
    return OwnMatchingException("SQL46025", TSqlParserResource::SQL46025Message, token);
}

bool OnOffSimpleDbOptionsHelper::RequiresEqualsSign(DatabaseOptionKind option) const {
    switch (option) {
        case DatabaseOptionKind::NestedTriggers:
        case DatabaseOptionKind::TransformNoiseWords:
        case DatabaseOptionKind::MemoryOptimizedElevateToSnapshot:
        case DatabaseOptionKind::Ledger:
        case DatabaseOptionKind::AutomaticIndexCompaction:
            return true;
        default:
            return false;
    }
}

text::String BulkInsertStringOptionsHelper::Trim(const Literal* literal) {
    std::optional<text::StringView> value = LiteralValue(literal);
    if (!value) throw std::invalid_argument("literal");
    text::String upper = text::ToUpperInvariant(*value);
    text::String result;
    result.reserve(upper.size());
    for (char16_t c : upper)
        if (!IsUnicodeWhiteSpace(c)) result.push_back(c);
    return result;
}

bool PseudoColumnHelper::IsGraphPseudoColumn(const ColumnReferenceExpression* column) {
    if (column == nullptr) throw std::invalid_argument("column");
    switch (ColumnTypeOf(column)) {
        case ColumnType::PseudoColumnGraphNodeId:
        case ColumnType::PseudoColumnGraphEdgeId:
        case ColumnType::PseudoColumnGraphFromId:
        case ColumnType::PseudoColumnGraphToId:
            return true;
        default:
            return false;
    }
}

SensitivityClassification::OptionType SensitivityClassification::GetOptionTypeByName(text::StringView name) {
    struct Entry {
        std::string_view Name;
        OptionType Type;
    };
    static constexpr Entry kNames[] = {
        {"LABEL", OptionType::Label},
        {"LABEL_ID", OptionType::LabelId},
        {"INFORMATION_TYPE", OptionType::InformationType},
        {"INFORMATION_TYPE_ID", OptionType::InformationTypeId},
        {"RANK", OptionType::Rank},
    };
    for (const Entry& e : kNames)
        if (text::EqualsIgnoreCaseAscii(name, e.Name)) return e.Type;
    return OptionType::Undefined;
}

}  // namespace kelvra::tsql
