// The helpers grammar 170 adds: the EXTERNAL MODEL securable class, a
// look-ahead for VECTOR, and FETCH APPROXIMATE without OFFSET.
#pragma once

#include "tsql/bases/TSql160ParserBase.h"

namespace kelvra::tsql {

class TSql170ParserBase : public TSql160ParserBase {
public:
    using TSql160ParserBase::TSql160ParserBase;

    // EXTERNAL MODEL gives ExternalModel; other classes as grammar 90 reads them.
    static SecurityObjectKind ParseSecurityObjectKindTSql170(const Identifier* first, const Identifier* second);
    // An Identifier VECTOR among the next 100 tokens (the position does not move).
    bool ContainsVectorInLookahead();
    // SQL46145: OFFSET with FETCH APPROXIMATE.
    static void ValidateFetchApproximate(const OffsetClause* clause);
};

// The name the rules and the public parser classes use for this link.
using TSql170ParserBaseInternal = TSql170ParserBase;

}  // namespace kelvra::tsql
