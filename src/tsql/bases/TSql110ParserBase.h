// The helpers grammar 110 adds: ROWS / RANGE window frames and the database
// option words CREATE DATABASE and ALTER DATABASE share.
#pragma once

#include <string_view>
#include <vector>

#include "tsql/bases/TSql100ParserBase.h"

namespace kelvra::tsql {

class TSql110ParserBase : public TSql100ParserBase {
public:
    using TSql100ParserBase::TSql100ParserBase;

    // SQL46099 (RANGE with n PRECEDING / FOLLOWING) and SQL46100 (an illegal
    // frame), both at the frame's first token.
    static void CheckWindowFrame(const WindowFrameClause* frame);
    static bool isFollowingDelimiter(const WindowDelimiter* delimiter);
    static bool isPrecedingDelimiter(const WindowDelimiter* delimiter);
};

// The name the rules and the public parser classes use for this link.
using TSql110ParserBaseInternal = TSql110ParserBase;

}  // namespace kelvra::tsql
