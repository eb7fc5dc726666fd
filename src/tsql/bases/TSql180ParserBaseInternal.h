// TSql180ParserBaseInternal: the parser base of grammar 180, a link of the chain
//   TSql80ParserBaseInternal <- TSql90 ... <- TSql150 <- TSql160 <- TSql170 <- TSql180
//                                                    \<- TSqlFabricDW
// It holds the helpers of this version (mostly static): a derived base's helper
// of the same name hides the older one, so the newest wins where rules call it
// unqualified; a rule that needs an older behaviour for an older profile calls
// it qualified (TSql80ParserBaseInternal::ParseDataType).
//
// The helpers themselves live in tsql/bases/TSql180ParserBase.h, which defines
// class TSql180ParserBase deriving from TSql170ParserBaseInternal; until that header exists the link adds nothing.
#pragma once

#include "tsql/bases/TSql170ParserBaseInternal.h"

#if __has_include("tsql/bases/TSql180ParserBase.h")
#include "tsql/bases/TSql180ParserBase.h"
#else
namespace kelvra::tsql {
class TSql180ParserBase : public TSql170ParserBaseInternal {
public:
    using TSql170ParserBaseInternal::TSql170ParserBaseInternal;
};
}  // namespace kelvra::tsql
#endif

namespace kelvra::tsql {

class TSql180ParserBaseInternal : public TSql180ParserBase {
public:
    using TSql180ParserBase::TSql180ParserBase;
};

}  // namespace kelvra::tsql
