// The helpers grammar 180 adds: the external-model requirement of CREATE SEMANTIC INDEX.
#pragma once

#include "tsql/bases/TSql170ParserBase.h"

namespace kelvra::tsql {

class TSql180ParserBase : public TSql170ParserBase {
public:
    using TSql170ParserBase::TSql170ParserBase;

    // SQL46144 naming EXTERNAL_MODEL unless every column is FULLTEXT or a model is named.
    static void ValidateSemanticIndexExternalModel(const CreateSemanticIndexStatement* statement);
};

// The name the rules and the public parser classes use for this link.
using TSql180ParserBaseInternal = TSql180ParserBase;

}  // namespace kelvra::tsql
