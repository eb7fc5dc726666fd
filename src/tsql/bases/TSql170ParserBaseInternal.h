// TSql170ParserBaseInternal: the parser base of grammar 170, a link of the chain
//   TSql80ParserBaseInternal <- TSql90 ... <- TSql150 <- TSql160 <- TSql170 <- TSql180
//                                                    \<- TSqlFabricDW
// It holds the helpers of this version (mostly static): a derived base's helper
// of the same name hides the older one, so the newest wins where rules call it
// unqualified; a rule that needs an older behaviour for an older profile calls
// it qualified (TSql80ParserBaseInternal::ParseDataType).
//
// The helpers themselves live in tsql/bases/TSql170ParserBase.h, which defines
// class TSql170ParserBase deriving from TSql160ParserBaseInternal; until that header exists the link adds nothing.
#pragma once

#include "tsql/bases/TSql160ParserBaseInternal.h"

#if __has_include("tsql/bases/TSql170ParserBase.h")
#include "tsql/bases/TSql170ParserBase.h"
#else
namespace kelvra::tsql {
class TSql170ParserBase : public TSql160ParserBaseInternal {
public:
    using TSql160ParserBaseInternal::TSql160ParserBaseInternal;
};
}  // namespace kelvra::tsql
#endif

namespace kelvra::tsql {

class TSql170ParserBaseInternal : public TSql170ParserBase {
public:
    using TSql170ParserBase::TSql170ParserBase;
};

}  // namespace kelvra::tsql
