// TSql110ParserBaseInternal: the parser base of grammar 110, a link of the chain
//   TSql80ParserBaseInternal <- TSql90 ... <- TSql150 <- TSql160 <- TSql170 <- TSql180
//                                                    \<- TSqlFabricDW
// It holds the helpers of this version (mostly static): a derived base's helper
// of the same name hides the older one, so the newest wins where rules call it
// unqualified; a rule that needs an older behaviour for an older profile calls
// it qualified (TSql80ParserBaseInternal::ParseDataType).
//
// The helpers themselves live in tsql/bases/TSql110ParserBase.h, which defines
// class TSql110ParserBase deriving from TSql100ParserBaseInternal; until that header exists the link adds nothing.
#pragma once

#include "tsql/bases/TSql100ParserBaseInternal.h"

#if __has_include("tsql/bases/TSql110ParserBase.h")
#include "tsql/bases/TSql110ParserBase.h"
#else
namespace kelvra::tsql {
class TSql110ParserBase : public TSql100ParserBaseInternal {
public:
    using TSql100ParserBaseInternal::TSql100ParserBaseInternal;
};
}  // namespace kelvra::tsql
#endif

namespace kelvra::tsql {

class TSql110ParserBaseInternal : public TSql110ParserBase {
public:
    using TSql110ParserBase::TSql110ParserBase;
};

}  // namespace kelvra::tsql
