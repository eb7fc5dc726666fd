// The post-parse version check of grammars 130 and later: reports clauses
// that the version targeted by the parse does not support.  Knows two
// constructs: ledger tables and a finite history retention period.
#pragma once

#include <cstdint>
#include <vector>

#include "tsql/errors/ParseError.h"
#include "tsql/tree/Tree.h"

namespace kelvra::tsql {

class VersioningVisitor final : public TSqlConcreteFragmentVisitor {
public:
    VersioningVisitor(std::int32_t engineType, std::int32_t targetVersion)
        : EngineType(engineType), TargetVersion(targetVersion) {}

    std::vector<ParseError> Errors;
    std::int32_t EngineType;
    // 5 for grammar 130 ... 11 for 180 (Fabric DW 10).
    std::int32_t TargetVersion;

    // Neither override visits the option's children.
    void ExplicitVisit(LedgerTableOption* node) override;
    void ExplicitVisit(SystemVersioningTableOption* node) override;

    void AddVersioningError(std::int32_t offset, std::int32_t line, std::int32_t column, text::StringView clause);

    // Whether a check for this engine and target can report anything at all
    // (both constructs are supported from some target on): a walk that cannot
    // only costs time.
    static bool CanReport(std::int32_t engineType, std::int32_t targetVersion) {
        return LedgerTablesUnsupported(targetVersion) || RetentionPeriodUnsupported(engineType, targetVersion);
    }

private:
    static bool LedgerTablesUnsupported(std::int32_t targetVersion) { return targetVersion < 8; }
    static bool RetentionPeriodUnsupported(std::int32_t engineType, std::int32_t targetVersion) {
        return engineType != 2 && targetVersion <= 5;
    }
};

}  // namespace kelvra::tsql
