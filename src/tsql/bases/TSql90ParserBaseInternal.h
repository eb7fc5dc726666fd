// TSql90ParserBaseInternal: the parser base of grammar 90, a link of the chain
//   TSql80ParserBaseInternal <- TSql90 ... <- TSql150 <- TSql160 <- TSql170 <- TSql180
//                                                    \<- TSqlFabricDW
// It holds the helpers of this version (mostly static): a derived base's helper
// of the same name hides the older one, so the newest wins where rules call it
// unqualified; a rule that needs an older behaviour for an older profile calls
// it qualified (TSql80ParserBaseInternal::ParseDataType).
//
// The helpers themselves live in tsql/bases/TSql90ParserBase.h, which defines
// class TSql90ParserBase deriving from TSql80ParserBaseInternal; until that header exists the link adds nothing.
#pragma once

#include "tsql/bases/TSql80ParserBaseInternal.h"

#if __has_include("tsql/bases/TSql90ParserBase.h")
#include "tsql/bases/TSql90ParserBase.h"
#else
namespace kelvra::tsql {
class TSql90ParserBase : public TSql80ParserBaseInternal {
public:
    using TSql80ParserBaseInternal::TSql80ParserBaseInternal;
};
}  // namespace kelvra::tsql
#endif

namespace kelvra::tsql {

class TSql90ParserBaseInternal : public TSql90ParserBase {
public:
    using TSql90ParserBase::TSql90ParserBase;
};

}  // namespace kelvra::tsql
