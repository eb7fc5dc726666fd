// TSql120ParserBaseInternal: the parser base of grammar 120, a link of the chain
//   TSql80ParserBaseInternal <- TSql90 ... <- TSql150 <- TSql160 <- TSql170 <- TSql180
//                                                    \<- TSqlFabricDW
// It holds the helpers of this version (mostly static): a derived base's helper
// of the same name hides the older one, so the newest wins where rules call it
// unqualified; a rule that needs an older behaviour for an older profile calls
// it qualified (TSql80ParserBaseInternal::ParseDataType).
//
// The helpers themselves live in tsql/bases/TSql120ParserBase.h, which defines
// class TSql120ParserBase deriving from TSql110ParserBaseInternal; until that header exists the link adds nothing.
#pragma once

#include "tsql/bases/TSql110ParserBaseInternal.h"

#if __has_include("tsql/bases/TSql120ParserBase.h")
#include "tsql/bases/TSql120ParserBase.h"
#else
namespace kelvra::tsql {
class TSql120ParserBase : public TSql110ParserBaseInternal {
public:
    using TSql110ParserBaseInternal::TSql110ParserBaseInternal;
};
}  // namespace kelvra::tsql
#endif

namespace kelvra::tsql {

class TSql120ParserBaseInternal : public TSql120ParserBase {
public:
    using TSql120ParserBase::TSql120ParserBase;
};

}  // namespace kelvra::tsql
