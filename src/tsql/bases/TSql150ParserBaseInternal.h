// TSql150ParserBaseInternal: the parser base of grammar 150, a link of the chain
//   TSql80ParserBaseInternal <- TSql90 ... <- TSql150 <- TSql160 <- TSql170 <- TSql180
//                                                    \<- TSqlFabricDW
// It holds the helpers of this version (mostly static): a derived base's helper
// of the same name hides the older one, so the newest wins where rules call it
// unqualified; a rule that needs an older behaviour for an older profile calls
// it qualified (TSql80ParserBaseInternal::ParseDataType).
//
// The helpers themselves live in tsql/bases/TSql150ParserBase.h, which defines
// class TSql150ParserBase deriving from TSql140ParserBaseInternal; until that header exists the link adds nothing.
#pragma once

#include "tsql/bases/TSql140ParserBaseInternal.h"

#if __has_include("tsql/bases/TSql150ParserBase.h")
#include "tsql/bases/TSql150ParserBase.h"
#else
namespace kelvra::tsql {
class TSql150ParserBase : public TSql140ParserBaseInternal {
public:
    using TSql140ParserBaseInternal::TSql140ParserBaseInternal;
};
}  // namespace kelvra::tsql
#endif

namespace kelvra::tsql {

class TSql150ParserBaseInternal : public TSql150ParserBase {
public:
    using TSql150ParserBase::TSql150ParserBase;
};

}  // namespace kelvra::tsql
