#include "tsql/bases/TSql160ParserBase.h"

#include "tsql/bases/TemporalChecks.h"

namespace kelvra::tsql {

SqlDataTypeOption TSql160ParserBase::ParseDataType160(text::StringView word) {
    if (text::EqualsIgnoreCaseAscii(word, "JSON")) return SqlDataTypeOption::Json;
    if (text::EqualsIgnoreCaseAscii(word, "VECTOR")) return SqlDataTypeOption::Vector;
    return ParseDataType100(word);
}

void TSql160ParserBase::CheckTemporalPeriodInTableDefinition(const TableDefinition* definition, bool partial,
                                                             bool ledgerAllowed) {
    bases::CheckTemporalPeriod(definition, {partial, true, ledgerAllowed});
}

void TSql160ParserBase::CheckTemporalGeneratedAlwaysColumns(const TableDefinition* definition, bool partial,
                                                            bool ledgerAllowed) {
    bases::CheckTemporalGeneratedColumns(definition, {partial, true, ledgerAllowed});
}

void TSql160ParserBase::CheckForConflictingOptionsInOpenRowsetBulkCosmos(const OpenRowsetCosmos* rowset) {
    bool seen[5] = {};
    for (const OpenRowsetCosmosOption* option : Require(rowset)->Options()) {
        const int kind = static_cast<int>(option->OpenRowsetCosmosOptionKind());
        if (kind >= 0 && kind < 5) seen[kind] = true;
    }
    const TSqlParserToken* first = GetFirstToken(rowset);
    constexpr struct {
        OpenRowsetCosmosOptionKind kind;
        std::u16string_view name;
    } kRequired[] = {{OpenRowsetCosmosOptionKind::Provider, u"Provider"},
                     {OpenRowsetCosmosOptionKind::Connection, u"Connection"},
                     {OpenRowsetCosmosOptionKind::Object, u"Object"}};
    for (const auto& required : kRequired)
        if (!seen[static_cast<int>(required.kind)])
            ThrowParseErrorException("SQL46144", first, TSqlParserResource::SQL46144Message, {required.name});
    if (seen[static_cast<int>(OpenRowsetCosmosOptionKind::Credential)] &&
        seen[static_cast<int>(OpenRowsetCosmosOptionKind::Server_Credential)])
        ThrowParseErrorException("SQL46143", first, TSqlParserResource::SQL46143Message);
}

}  // namespace kelvra::tsql
