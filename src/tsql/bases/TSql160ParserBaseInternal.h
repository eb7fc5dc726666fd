// TSql160ParserBaseInternal: the parser base of grammar 160, a link of the chain
//   TSql80ParserBaseInternal <- TSql90 ... <- TSql150 <- TSql160 <- TSql170 <- TSql180
//                                                    \<- TSqlFabricDW
// It holds the helpers of this version (mostly static): a derived base's helper
// of the same name hides the older one, so the newest wins where rules call it
// unqualified; a rule that needs an older behaviour for an older profile calls
// it qualified (TSql80ParserBaseInternal::ParseDataType).
//
// The helpers themselves live in tsql/bases/TSql160ParserBase.h, which defines
// class TSql160ParserBase deriving from TSql150ParserBaseInternal; until that header exists the link adds nothing.
#pragma once

#include "tsql/bases/TSql150ParserBaseInternal.h"

#if __has_include("tsql/bases/TSql160ParserBase.h")
#include "tsql/bases/TSql160ParserBase.h"
#else
namespace kelvra::tsql {
class TSql160ParserBase : public TSql150ParserBaseInternal {
public:
    using TSql150ParserBaseInternal::TSql150ParserBaseInternal;
};
}  // namespace kelvra::tsql
#endif

namespace kelvra::tsql {

class TSql160ParserBaseInternal : public TSql160ParserBase {
public:
    using TSql160ParserBase::TSql160ParserBase;
};

}  // namespace kelvra::tsql
