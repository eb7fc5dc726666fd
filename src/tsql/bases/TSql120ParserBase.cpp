#include "tsql/bases/TSql120ParserBase.h"

#include "tsql/bases/BaseSupport.h"
#include "tsql/versions/GrammarFeatures.h"

namespace kelvra::tsql {

void TSql120ParserBase::CheckLowPriorityLockWaitValue(const IntegerLiteral* maxDuration,
                                                      AbortAfterWaitType abortAfterWait) {
    bases::CheckInt32Range(maxDuration, 0, 71582, "SQL46101", TSqlParserResource::SQL46101Message);
    std::int32_t value = 0;
    text::TryParseInt32(maxDuration->Value(), value);
    if (value == 0 && abortAfterWait == AbortAfterWaitType::Self)
        ThrowParseErrorException("SQL46102", GetFirstToken(maxDuration), TSqlParserResource::SQL46102Message,
                                 {maxDuration->Value(), text::StringView(u"SELF")});
}

const TSqlFragment* TSql120ParserBase::LowPriorityLockWaitPart(const IndexOption* option) {
    const auto* online = As<OnlineIndexOption>(option);
    return online == nullptr ? nullptr : online->OnlineIndexLowPriorityLockWaitOption();
}

bool TSql120ParserBase::IsPartitionRebuild(IndexAffectingStatement statement) {
    using S = IndexAffectingStatement;
    return statement == S::AlterTableRebuildOnePartition || statement == S::AlterTableRebuildAllPartitions ||
           statement == S::AlterIndexRebuildOnePartition || statement == S::AlterIndexRebuildAllPartitions;
}

void TSql120ParserBase::VerifyAllowedOnlineIndexOptionLowPriorityLockWait(IndexAffectingStatement statement,
                                                                          const IndexOption* option,
                                                                          SqlVersionFlags versionFlags) {
    const TSqlFragment* part = LowPriorityLockWaitPart(option);
    if (part == nullptr || IsPartitionRebuild(statement)) return;
    // CREATE INDEX takes the clause in the versions that have the feature.
    if (statement == IndexAffectingStatement::CreateIndex &&
        (static_cast<std::uint32_t>(versionFlags) & FeatureVersions(GrammarFeature::WaitAtLowPriorityOnCreateIndex)) != 0)
        return;
    ThrowWrongIndexOptionError(statement, part);
}

}  // namespace kelvra::tsql
