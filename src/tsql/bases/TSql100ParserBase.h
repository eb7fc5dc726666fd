// The helpers grammar 100 adds: change tracking AUTO_CLEANUP, the date and
// time type words, broker-priority and bounding-box parameter masks, spatial
// index option values, FILESTREAM and SPARSE column storage, the operands of
// a filtered index, partition-qualified compression in rebuilds, and the
// GUID and MAXSIZE values of server audits.
#pragma once

#include <cstdint>

#include "tsql/bases/TSql90ParserBase.h"

namespace kelvra::tsql {

class TSql100ParserBase : public TSql90ParserBase {
public:
    using TSql90ParserBase::TSql90ParserBase;

    // AUTO_CLEANUP = ON | OFF of CHANGE_TRACKING; SQL46050 when it was already seen.
    AutoCleanupChangeTrackingOptionDetail* CreateAutoCleanupDetail(const antlr::Token* word, const antlr::Token* value,
                                                                   bool& seen);
    // DATE, TIME, DATETIME2, DATETIMEOFFSET; every other word as grammar 80 reads it.
    static SqlDataTypeOption ParseDataType100(text::StringView word);

    static void UpdateBrokerPriorityEncounteredOptions(std::int32_t& encountered,
                                                       const BrokerPriorityParameter* parameter);
    // FILESTREAM: CREATE TABLE or ALTER TABLE ADD, on VARBINARY(MAX) only (SQL46051).
    static void SetFileStreamStorageOption(ColumnStorageOptions* storage, const antlr::Token* token,
                                           const DataTypeReference* type, IndexAffectingStatement statement);
    // SPARSE / COLUMN_SET: tables, table variables and (SPARSE only) function result tables.
    static void SetSparseStorageOption(ColumnStorageOptions* storage, SparseColumnOption option,
                                       const antlr::Token* token, IndexAffectingStatement statement);
    // SQL46059 unless the operand is a literal, possibly signed, parenthesised
    // and (when allowed) under one CAST or CONVERT.
    static void CheckComparisonOperandForIndexFilter(const ScalarExpression* operand, bool conversionAllowed);
    // SQL46061 when a compression option names partitions but the REBUILD names none.
    static void CheckPartitionAllSpecifiedForIndexRebuild(const PartitionSpecifier* partition,
                                                          const NodeList<IndexOption>& options);
    // SQL46055 unless the value holds a GUID.
    static void ThrowIfWrongGuidFormat(const Literal* literal);
    // SQL46054 when the size in MB << unitShift exceeds the largest audit file.
    static void ThrowIfTooLargeAuditFileSize(const Literal* literal, std::int32_t unitShift);
    // SQL46073 unless 1 to 8192.
    static void CheckForCellsPerObjectValueRange(const Literal* literal);
};

// The name the rules and the public parser classes use for this link.
using TSql100ParserBaseInternal = TSql100ParserBase;

}  // namespace kelvra::tsql
