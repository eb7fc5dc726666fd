#include "tsql/bases/TSql180ParserBase.h"

namespace kelvra::tsql {

void TSql180ParserBase::ValidateSemanticIndexExternalModel(const CreateSemanticIndexStatement* statement) {
    if (Require(statement)->ExternalModel() != nullptr) return;
    for (const SemanticIndexColumn* column : statement->Columns())
        if (column->SemanticIndexSearchType() != SemanticIndexSearchType::FullText)
            ThrowParseErrorException("SQL46144", GetFirstToken(statement), TSqlParserResource::SQL46144Message,
                                     {text::StringView(u"EXTERNAL_MODEL")});
}

}  // namespace kelvra::tsql
