// TSql140ParserBaseInternal: the parser base of grammar 140, a link of the chain
//   TSql80ParserBaseInternal <- TSql90 ... <- TSql150 <- TSql160 <- TSql170 <- TSql180
//                                                    \<- TSqlFabricDW
// It holds the helpers of this version (mostly static): a derived base's helper
// of the same name hides the older one, so the newest wins where rules call it
// unqualified; a rule that needs an older behaviour for an older profile calls
// it qualified (TSql80ParserBaseInternal::ParseDataType).
//
// The helpers themselves live in tsql/bases/TSql140ParserBase.h, which defines
// class TSql140ParserBase deriving from TSql130ParserBaseInternal; until that header exists the link adds nothing.
#pragma once

#include "tsql/bases/TSql130ParserBaseInternal.h"

#if __has_include("tsql/bases/TSql140ParserBase.h")
#include "tsql/bases/TSql140ParserBase.h"
#else
namespace kelvra::tsql {
class TSql140ParserBase : public TSql130ParserBaseInternal {
public:
    using TSql130ParserBaseInternal::TSql130ParserBaseInternal;
};
}  // namespace kelvra::tsql
#endif

namespace kelvra::tsql {

class TSql140ParserBaseInternal : public TSql140ParserBase {
public:
    using TSql140ParserBase::TSql140ParserBase;
};

}  // namespace kelvra::tsql
