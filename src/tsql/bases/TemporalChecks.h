// The checks of a system-versioned table's period and generated columns,
// shared by the grammar-130 form (generated kinds 0 to 5) and the grammar-160
// form (with the ledger kinds 6 to 9).
#pragma once

#include "tsql/bases/TSql80ParserBaseCore.h"

namespace kelvra::tsql::bases {

struct TemporalRules {
    bool partial = false;       // ALTER TABLE ADD, table types and variables: part of a table
    bool ledgerKinds = false;   // TRANSACTION_ID / SEQUENCE_NUMBER are known
    bool ledgerAllowed = false; // ...and allowed
};

// The period against its columns, then the generated columns.
void CheckTemporalPeriod(const TableDefinition* definition, TemporalRules rules);
// Each generated kind at most once; SQL46113 for generated columns without a period.
void CheckTemporalGeneratedColumns(const TableDefinition* definition, TemporalRules rules);

}  // namespace kelvra::tsql::bases
