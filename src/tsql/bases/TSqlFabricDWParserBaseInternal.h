// TSqlFabricDWParserBaseInternal: the parser base of grammar FabricDW, a link of the chain
//   TSql80ParserBaseInternal <- TSql90 ... <- TSql150 <- TSql160 <- TSql170 <- TSql180
//                                                    \<- TSqlFabricDW
// It holds the helpers of this version (mostly static): a derived base's helper
// of the same name hides the older one, so the newest wins where rules call it
// unqualified; a rule that needs an older behaviour for an older profile calls
// it qualified (TSql80ParserBaseInternal::ParseDataType).
//
// The helpers themselves live in tsql/bases/TSqlFabricDWParserBase.h, which defines
// class TSqlFabricDWParserBase deriving from TSql150ParserBaseInternal; until that header exists the link adds nothing.
//
// The union grammar (TSqlGrammar) derives from TSql180ParserBaseInternal, so
// this link is beside its chain, not on it: its helpers must be static, and
// the rules call them qualified under the Fabric DW profile.
#pragma once

#include "tsql/bases/TSql150ParserBaseInternal.h"

#if __has_include("tsql/bases/TSqlFabricDWParserBase.h")
#include "tsql/bases/TSqlFabricDWParserBase.h"
#else
namespace kelvra::tsql {
class TSqlFabricDWParserBase : public TSql150ParserBaseInternal {
public:
    using TSql150ParserBaseInternal::TSql150ParserBaseInternal;
};
}  // namespace kelvra::tsql
#endif

namespace kelvra::tsql {

class TSqlFabricDWParserBaseInternal : public TSqlFabricDWParserBase {
public:
    using TSqlFabricDWParserBase::TSqlFabricDWParserBase;
};

}  // namespace kelvra::tsql
