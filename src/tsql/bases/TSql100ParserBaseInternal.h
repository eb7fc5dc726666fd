// TSql100ParserBaseInternal: the parser base of grammar 100, a link of the chain
//   TSql80ParserBaseInternal <- TSql90 ... <- TSql150 <- TSql160 <- TSql170 <- TSql180
//                                                    \<- TSqlFabricDW
// It holds the helpers of this version (mostly static): a derived base's helper
// of the same name hides the older one, so the newest wins where rules call it
// unqualified; a rule that needs an older behaviour for an older profile calls
// it qualified (TSql80ParserBaseInternal::ParseDataType).
//
// The helpers themselves live in tsql/bases/TSql100ParserBase.h, which defines
// class TSql100ParserBase deriving from TSql90ParserBaseInternal; until that header exists the link adds nothing.
#pragma once

#include "tsql/bases/TSql90ParserBaseInternal.h"

#if __has_include("tsql/bases/TSql100ParserBase.h")
#include "tsql/bases/TSql100ParserBase.h"
#else
namespace kelvra::tsql {
class TSql100ParserBase : public TSql90ParserBaseInternal {
public:
    using TSql90ParserBaseInternal::TSql90ParserBaseInternal;
};
}  // namespace kelvra::tsql
#endif

namespace kelvra::tsql {

class TSql100ParserBaseInternal : public TSql100ParserBase {
public:
    using TSql100ParserBase::TSql100ParserBase;
};

}  // namespace kelvra::tsql
