// The helpers grammar 130 adds: its index-option check, temporal tables,
// retention periods, memory-optimized table limits, COMPRESSION_DELAY,
// CREATE [EXTERNAL] TABLE AS SELECT, function WITH options, the look-ahead
// for table-valued built-ins, the COPY INTO column list and options, and the
// time literals of workload classifiers.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "tsql/bases/TSql120ParserBase.h"

namespace kelvra::tsql {

class TSql130ParserBase : public TSql120ParserBase {
public:
    using TSql120ParserBase::TSql120ParserBase;


    // SQL46103-46106 for a period that does not match its generated columns,
    // then the generated-column check; `partial` for ALTER TABLE ADD, table
    // types and table variables.
    static void CheckTemporalPeriodInTableDefinition(const TableDefinition* definition, bool partial);
    // SQL46109-46112 for a repeated generated kind, SQL46113 without a period.
    static void CheckTemporalGeneratedAlwaysColumns(const TableDefinition* definition, bool partial);
    // SQL46116 unless the signed integer is 1 or more.
    static void CheckRetentionPeriodDuration(const ScalarExpression* duration);

    static bool IsMemoryOptimized(const CreateTableStatement* statement);
    // SQL46107: a filtered inline index on a memory-optimized table.
    static void CheckHekatonTableForInlineFilteredIndexes(const CreateTableStatement* statement);
    // SQL46108: a nonclustered columnstore inline index on a memory-optimized table.
    static void CheckHekatonTableForNonClusteredColumnStoreIndexes(const CreateTableStatement* statement);
    // SQL46114 unless 0 to 10080.
    static void ThrowIfCompressionDelayValueOutOfRange(const Literal* literal);
    // SQL46127: CREATE TABLE AS SELECT without DISTRIBUTION.
    static void CheckCtasStatementHasDistributionOption(const CreateTableStatement* statement);
    // SQL46128: REJECTED_ROW_LOCATION in CREATE EXTERNAL TABLE AS SELECT.
    static void CheckExternalTableCtasStatementHasNotRejectedRowLocationOption(
        const CreateExternalTableStatement* statement);
    // ENCRYPTION, SCHEMABINDING, NATIVE_COMPILATION; SQL46026 otherwise.
    static FunctionOptionKind ParseAlterCreateFunctionWithOption(const antlr::Token* token);
    // LT(1) is an identifier (quoted ones decoded) equal to one of the words, ignoring case.
    bool NextIdentifierMatchesOneOf(std::initializer_list<std::string_view> words);
    // SQL46017 at the token when 1024 columns were already counted; else counts one more.
    static void CheckAndIncrementColumnCount(std::int32_t& count, const antlr::Token* token);
    // The unexpected-token error at the token for a repeated COPY option.
    static void CheckCopyOptionDuplication(std::int32_t& encountered, CopyOptionKind kind, const antlr::Token* token);
    // SQL46134 unless the value is H:MM or HH:MM within a day.
    static void CheckValidWlmTimeLiteral(const StringLiteral* literal);

protected:
    // Every index of the table's definition: the inline ones of its columns first.
    template <class F>
    static const IndexDefinition* FindIndex(const CreateTableStatement* statement, F&& matches);
};

// The name the rules and the public parser classes use for this link.
using TSql130ParserBaseInternal = TSql130ParserBase;

}  // namespace kelvra::tsql
