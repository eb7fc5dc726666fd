// The helpers grammar 180 adds: the external-model requirement of CREATE SEMANTIC INDEX.
#pragma once

#include "tsql/bases/TSql170ParserBaseInternal.h"

namespace kelvra::tsql {

class TSql180ParserBase : public TSql170ParserBaseInternal {
public:
    using TSql170ParserBaseInternal::TSql170ParserBaseInternal;

    // SQL46144 naming EXTERNAL_MODEL unless every column is FULLTEXT or a model is named.
    static void ValidateSemanticIndexExternalModel(const CreateSemanticIndexStatement* statement);
};

}  // namespace kelvra::tsql
