#include "tsql/bases/TSql170ParserBase.h"

#include <stdexcept>

namespace kelvra::tsql {

SecurityObjectKind TSql170ParserBase::ParseSecurityObjectKindTSql170(const Identifier* first,
                                                                     const Identifier* second) {
    if (first == nullptr) throw std::invalid_argument("identifier1");
    if (text::EqualsIgnoreCaseAscii(first->Value(), "EXTERNAL")) {
        Match(second, "MODEL");
        return SecurityObjectKind::ExternalModel;
    }
    return ParseSecurityObjectKind(first, second);
}

bool TSql170ParserBase::ContainsVectorInLookahead() {
    try {
        for (unsigned i = 1; i <= 100; ++i) {
            const TSqlParserToken& token = LToken(i);
            if (token.TokenType == TSqlTokenType::EndOfFile) return false;
            if (token.TokenType == TSqlTokenType::Identifier && text::EqualsIgnoreCaseAscii(token.Text(), "VECTOR"))
                return true;
        }
    } catch (const std::exception&) {
        return false;
    }
    return false;
}

void TSql170ParserBase::ValidateFetchApproximate(const OffsetClause* clause) {
    if (clause != nullptr && clause->IsApproximate() && clause->OffsetExpression() != nullptr)
        ThrowParseErrorException("SQL46145", GetFirstToken(clause), TSqlParserResource::SQL46145Message);
}

}  // namespace kelvra::tsql
