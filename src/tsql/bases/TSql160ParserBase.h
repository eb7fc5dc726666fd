// The helpers grammar 160 adds: the JSON and VECTOR type words, the temporal
// checks with ledger columns, and the options of OPENROWSET for Cosmos DB.
// Fabric DW has the same four operations (its base derives from grammar
// 150's and calls these).
#pragma once

#include "tsql/bases/TSql150ParserBase.h"

namespace kelvra::tsql {

class TSql160ParserBase : public TSql150ParserBase {
public:
    using TSql150ParserBase::TSql150ParserBase;

    // JSON, VECTOR; every other word as grammar 100 reads it.
    static SqlDataTypeOption ParseDataType160(text::StringView word);
    // The grammar-130 checks, knowing the ledger kinds TRANSACTION_ID and
    // SEQUENCE_NUMBER (SQL46136-46139 when repeated, SQL46141 when not allowed).
    static void CheckTemporalPeriodInTableDefinition(const TableDefinition* definition, bool partial,
                                                     bool ledgerAllowed);
    static void CheckTemporalGeneratedAlwaysColumns(const TableDefinition* definition, bool partial,
                                                    bool ledgerAllowed);
    // SQL46144 for a missing PROVIDER, CONNECTION or OBJECT; SQL46143 for
    // CREDENTIAL with SERVER_CREDENTIAL.
    static void CheckForConflictingOptionsInOpenRowsetBulkCosmos(const OpenRowsetCosmos* rowset);
};

// The name the rules and the public parser classes use for this link.
using TSql160ParserBaseInternal = TSql160ParserBase;

}  // namespace kelvra::tsql
