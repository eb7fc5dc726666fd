// TSql80ParserBaseInternal: the parser base of grammar 80, a link of the chain
//   TSql80ParserBaseInternal <- TSql90 ... <- TSql150 <- TSql160 <- TSql170 <- TSql180
//                                                    \<- TSqlFabricDW
// It holds the helpers of this version (mostly static): a derived base's helper
// of the same name hides the older one, so the newest wins where rules call it
// unqualified; a rule that needs an older behaviour for an older profile calls
// it qualified (TSql80ParserBaseInternal::ParseDataType).
//
// The helpers themselves live in tsql/bases/TSql80ParserBase.h, which defines
// class TSql80ParserBase deriving from TSql80ParserBaseCore; until that header exists the link adds nothing.
#pragma once

#include "tsql/bases/TSql80ParserBaseCore.h"

#if __has_include("tsql/bases/TSql80ParserBase.h")
#include "tsql/bases/TSql80ParserBase.h"
#else
namespace kelvra::tsql {
class TSql80ParserBase : public TSql80ParserBaseCore {
public:
    using TSql80ParserBaseCore::TSql80ParserBaseCore;
};
}  // namespace kelvra::tsql
#endif

namespace kelvra::tsql {

class TSql80ParserBaseInternal : public TSql80ParserBase {
public:
    using TSql80ParserBase::TSql80ParserBase;
};

}  // namespace kelvra::tsql
