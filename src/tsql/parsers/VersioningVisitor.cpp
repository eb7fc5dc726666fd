#include "tsql/parsers/VersioningVisitor.h"

#include "tsql/errors/ParseErrorMessages.h"
#include "tsql/errors/ParseErrors.h"

namespace kelvra::tsql {

void VersioningVisitor::ExplicitVisit(LedgerTableOption* node) {
    if (node == nullptr || node->OptionState() != OptionState::On || !LedgerTablesUnsupported(TargetVersion)) return;
    Errors.emplace_back(46140, node->StartOffset(), node->StartLine(), node->StartColumn(),
                        text::String(TSqlParserResource::SQL46140Message));
}

void VersioningVisitor::ExplicitVisit(SystemVersioningTableOption* node) {
    if (node == nullptr || node->OptionState() != OptionState::On) return;
    const RetentionPeriodDefinition* period = node->RetentionPeriod();
    if (period == nullptr || period->IsInfinity() || !RetentionPeriodUnsupported(EngineType, TargetVersion)) return;
    AddVersioningError(node->StartOffset(), node->StartLine(), node->StartColumn(), u"HISTORY_RETENTION_PERIOD");
}

void VersioningVisitor::AddVersioningError(std::int32_t offset, std::int32_t line, std::int32_t column,
                                           text::StringView clause) {
    Errors.emplace_back(46117, offset, line, column, FormatMessage(TSqlParserResource::SQL46117Message, {clause}));
}

}  // namespace kelvra::tsql
