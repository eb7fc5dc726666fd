// Grammar 150 adds no helper of its own: its rules call those of the
// versions before it.
#pragma once

#include "tsql/bases/TSql140ParserBase.h"

namespace kelvra::tsql {

class TSql150ParserBase : public TSql140ParserBase {
public:
    using TSql140ParserBase::TSql140ParserBase;
};

// The name the rules and the public parser classes use for this link.
using TSql150ParserBaseInternal = TSql150ParserBase;

}  // namespace kelvra::tsql
