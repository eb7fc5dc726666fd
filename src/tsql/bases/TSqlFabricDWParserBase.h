// The helpers of Fabric DW: it follows grammar 150 and has grammar 160's type
// words, temporal checks and Cosmos DB OPENROWSET checks (the same
// operations, reached under Fabric DW's own names).  All static: the union
// grammar does not derive from this link and calls them qualified.
#pragma once

#include "tsql/bases/TSql150ParserBase.h"
#include "tsql/bases/TSql160ParserBase.h"

namespace kelvra::tsql {

class TSqlFabricDWParserBase : public TSql150ParserBase {
public:
    using TSql150ParserBase::TSql150ParserBase;

    static SqlDataTypeOption ParseDataTypeFabricDW(text::StringView word) {
        return TSql160ParserBase::ParseDataType160(word);
    }
    static void CheckTemporalPeriodInTableDefinition(const TableDefinition* definition, bool partial,
                                                     bool ledgerAllowed) {
        TSql160ParserBase::CheckTemporalPeriodInTableDefinition(definition, partial, ledgerAllowed);
    }
    static void CheckTemporalGeneratedAlwaysColumns(const TableDefinition* definition, bool partial,
                                                    bool ledgerAllowed) {
        TSql160ParserBase::CheckTemporalGeneratedAlwaysColumns(definition, partial, ledgerAllowed);
    }
    static void CheckForConflictingOptionsInOpenRowsetBulkCosmos(const OpenRowsetCosmos* rowset) {
        TSql160ParserBase::CheckForConflictingOptionsInOpenRowsetBulkCosmos(rowset);
    }
};

// The name the rules and the public parser classes use for this link.
using TSqlFabricDWParserBaseInternal = TSqlFabricDWParserBase;

}  // namespace kelvra::tsql
