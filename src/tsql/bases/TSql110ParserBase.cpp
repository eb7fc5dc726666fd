#include "tsql/bases/TSql110ParserBase.h"

namespace kelvra::tsql {

bool TSql110ParserBase::isFollowingDelimiter(const WindowDelimiter* delimiter) {
    return delimiter != nullptr && (delimiter->WindowDelimiterType() == WindowDelimiterType::ValueFollowing ||
                                    delimiter->WindowDelimiterType() == WindowDelimiterType::UnboundedFollowing);
}

bool TSql110ParserBase::isPrecedingDelimiter(const WindowDelimiter* delimiter) {
    return delimiter != nullptr && (delimiter->WindowDelimiterType() == WindowDelimiterType::UnboundedPreceding ||
                                    delimiter->WindowDelimiterType() == WindowDelimiterType::ValuePreceding);
}

void TSql110ParserBase::CheckWindowFrame(const WindowFrameClause* frame) {
    Require(frame);
    const WindowDelimiter* top = frame->Top();
    const WindowDelimiter* bottom = frame->Bottom();
    auto is = [](const WindowDelimiter* d, WindowDelimiterType type) {
        return d != nullptr && d->WindowDelimiterType() == type;
    };
    if (frame->WindowFrameType() == WindowFrameType::Range &&
        (is(top, WindowDelimiterType::ValuePreceding) || is(top, WindowDelimiterType::ValueFollowing) ||
         is(bottom, WindowDelimiterType::ValuePreceding) || is(bottom, WindowDelimiterType::ValueFollowing)))
        ThrowParseErrorException("SQL46099", GetFirstToken(frame), TSqlParserResource::SQL46099Message);
    const bool illegal = top == nullptr || (bottom == nullptr && isFollowingDelimiter(top)) ||
                         (isFollowingDelimiter(top) && isPrecedingDelimiter(bottom)) ||
                         is(top, WindowDelimiterType::UnboundedFollowing) ||
                         is(bottom, WindowDelimiterType::UnboundedPreceding) ||
                         (isFollowingDelimiter(top) && is(bottom, WindowDelimiterType::CurrentRow)) ||
                         (is(top, WindowDelimiterType::CurrentRow) && isPrecedingDelimiter(bottom));
    if (illegal) ThrowParseErrorException("SQL46100", GetFirstToken(frame), TSqlParserResource::SQL46100Message);
}

}  // namespace kelvra::tsql
