// The helpers grammar 120 adds: WAIT_AT_LOW_PRIORITY of online index operations.
#pragma once

#include "tsql/bases/TSql110ParserBase.h"

namespace kelvra::tsql {

class TSql120ParserBase : public TSql110ParserBase {
public:
    using TSql110ParserBase::TSql110ParserBase;

    // SQL46101 unless MAX_DURATION is 0 to 71582; SQL46102 for 0 with ABORT_AFTER_WAIT = SELF.
    static void CheckLowPriorityLockWaitValue(const IntegerLiteral* maxDuration, AbortAfterWaitType abortAfterWait);
    // ONLINE = ON ( WAIT_AT_LOW_PRIORITY ... ) only in partition rebuilds, and
    // in CREATE INDEX from grammar 160 on (flags above the grammar-150 bit).
    static void VerifyAllowedOnlineIndexOptionLowPriorityLockWait(IndexAffectingStatement statement,
                                                                  const IndexOption* option,
                                                                  SqlVersionFlags versionFlags);

protected:
    // The WAIT_AT_LOW_PRIORITY part of an ONLINE option, or null.
    static const TSqlFragment* LowPriorityLockWaitPart(const IndexOption* option);
    static bool IsPartitionRebuild(IndexAffectingStatement statement);
};

// The name the rules and the public parser classes use for this link.
using TSql120ParserBaseInternal = TSql120ParserBase;

}  // namespace kelvra::tsql
