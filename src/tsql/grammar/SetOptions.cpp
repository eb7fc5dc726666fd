// The SET dispatch and the ON/OFF session options.
#include "tsql/grammar/ExpressionSupport.h"
#include "tsql/parsers/options/tables/OptionTables.h"

namespace kelvra::tsql {

using namespace expr;

TSqlStatement* TSqlGrammar::setStatements() {
    antlr::RefToken set = MatchToken(T::Set);
    TSqlStatement* result = nullptr;
    if (LAIs(1, T::Variable)) {
        result = setVariableStatement();
    } else if (LAIs(1, T::RowCount)) {
        result = setRowcountStatement();
    } else if (LAIs(1, T::Tran) || LAIs(1, T::Transaction)) {
        result = setTransactionIsolationLevelStatement();
    } else if (LAIs(1, T::Identifier) && (LAIs(2, T::On) || LAIs(2, T::Off) || LAIs(2, T::Comma)) &&
               !NextTokenMatches("FIPS_FLAGGER")) {
        result = predicateSetStatement();
    } else {
        // ERRLVL, IDENTITY_INSERT, OFFSETS, STATISTICS, TEXTSIZE and the SET
        // commands are not read yet.
        ThrowNoViableAlt();
    }
    UpdateTokenInfo(result, set.get());
    return result;
}

// option { , option } { ON | OFF }
PredicateSetStatement* TSqlGrammar::predicateSetStatement() {
    auto* result = Create<PredicateSetStatement>();
    const auto versions = static_cast<SqlVersionFlags>(Profile().VersionFlags());
    std::uint32_t options = 0;
    for (;;) {
        antlr::RefToken word = MatchToken(T::Identifier);
        if (!IsGuessing())
            options |= static_cast<std::uint32_t>(PredicateSetOptionsHelper::Instance().MatchOption(*word, versions));
        if (!LAIs(1, T::Comma)) break;
        consume();
    }
    const OptionState state = optionOnOff(result);
    if (!IsGuessing()) {
        result->SetSetOptions(static_cast<SetOptions>(options));
        result->SetIsOn(state == OptionState::On);
    }
    return result;
}

SetRowCountStatement* TSqlGrammar::setRowcountStatement() {
    auto* result = Create<SetRowCountStatement>();
    MatchToken(T::RowCount);
    ValueExpression* count = integerOrVariable();
    if (!IsGuessing()) result->SetRowCount(count);
    return result;
}

}  // namespace kelvra::tsql
