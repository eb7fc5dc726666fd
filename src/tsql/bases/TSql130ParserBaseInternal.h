// TSql130ParserBaseInternal: the parser base of grammar 130, a link of the chain
//   TSql80ParserBaseInternal <- TSql90 ... <- TSql150 <- TSql160 <- TSql170 <- TSql180
//                                                    \<- TSqlFabricDW
// It holds the helpers of this version (mostly static): a derived base's helper
// of the same name hides the older one, so the newest wins where rules call it
// unqualified; a rule that needs an older behaviour for an older profile calls
// it qualified (TSql80ParserBaseInternal::ParseDataType).
//
// The helpers themselves live in tsql/bases/TSql130ParserBase.h, which defines
// class TSql130ParserBase deriving from TSql120ParserBaseInternal; until that header exists the link adds nothing.
#pragma once

#include "tsql/bases/TSql120ParserBaseInternal.h"

#if __has_include("tsql/bases/TSql130ParserBase.h")
#include "tsql/bases/TSql130ParserBase.h"
#else
namespace kelvra::tsql {
class TSql130ParserBase : public TSql120ParserBaseInternal {
public:
    using TSql120ParserBaseInternal::TSql120ParserBaseInternal;
};
}  // namespace kelvra::tsql
#endif

namespace kelvra::tsql {

class TSql130ParserBaseInternal : public TSql130ParserBase {
public:
    using TSql130ParserBase::TSql130ParserBase;
};

}  // namespace kelvra::tsql
