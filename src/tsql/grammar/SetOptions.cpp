// The SET dispatch, the ON/OFF session options and the SET commands.
#include "tsql/grammar/ExpressionSupport.h"
#include "tsql/options/tables/OptionTables.h"

namespace kelvra::tsql {

using namespace expr;

TSqlStatement* TSqlGrammar::setStatements() {
    static constexpr TokenSet kCommandSecond{
        T::Null,       T::Off,   T::LeftCurly,          T::Minus,      T::Integer,    T::Numeric,
        T::Real,       T::HexLiteral, T::Money,         T::AsciiStringLiteral,        T::UnicodeStringLiteral,
        T::Identifier, T::QuotedIdentifier,             T::Variable};
    const MatchedToken set = MatchTokenPlain(T::Set);
    TSqlStatement* result = nullptr;
    switch (LAType(1)) {
        case T::Errlvl: result = setErrorLevelStatement(); break;
        case T::IdentityInsert: result = setIdentityInsertStatement(); break;
        case T::Offsets: result = setOffsetsStatement(); break;
        case T::RowCount: result = setRowcountStatement(); break;
        case T::Statistics: result = setStatisticsStatement(); break;
        case T::TextSize: result = setTextSizeStatement(); break;
        case T::Tran:
        case T::Transaction: result = setTransactionIsolationLevelStatement(); break;
        case T::Variable: result = setVariableStatement(); break;
        default:
            if (LAIs(1, T::Identifier) && (LAIs(2, T::On) || LAIs(2, T::Off) || LAIs(2, T::Comma)) &&
                !NextTokenMatches("FIPS_FLAGGER"))
                result = predicateSetStatement();
            else if (LAIs(1, T::Identifier) && kCommandSecond.member(LA(2)))
                result = setCommandStatement();
            else
                ThrowNoViableAlt();
    }
    UpdateTokenInfo(result, set);
    return result;
}

void TSqlGrammar::setOnOff(SetOnOffStatement* statement) {
    const OptionState state = optionOnOff(statement);
    if (!IsGuessing()) statement->SetIsOn(state == OptionState::On);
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
    antlr::RefToken onOff = LT(1);
    setOnOff(result);
    if (!IsGuessing()) {
        result->SetSetOptions(static_cast<SetOptions>(options));
        // Double-quoted tokens after ON or OFF read by the new setting, up to GO.
        if ((options & static_cast<std::uint32_t>(SetOptions::QuotedIdentifier)) != 0) {
            const std::int32_t index = AsProxy(onOff.get()).TokenIndex;
            if (index >= 0) SetQuotedIdentifier(result->IsOn(), index + 1);
        }
    }
    return result;
}

SetRowCountStatement* TSqlGrammar::setRowcountStatement() {
    auto* result = Create<SetRowCountStatement>();
    ConsumeToken(T::RowCount);
    ValueExpression* count = integerOrVariable();
    if (!IsGuessing()) result->SetRowCount(count);
    return result;
}

// STATISTICS { IO | PROFILE | TIME | XML } { , ... } { ON | OFF }
SetStatisticsStatement* TSqlGrammar::setStatisticsStatement() {
    auto* result = Create<SetStatisticsStatement>();
    ConsumeToken(T::Statistics);
    const auto versions = static_cast<SqlVersionFlags>(Profile().VersionFlags());
    std::uint32_t options = 0;
    for (;;) {
        antlr::RefToken word = MatchToken(T::Identifier);
        if (!IsGuessing())
            options |= static_cast<std::uint32_t>(SetStatisticsOptionsHelper::Instance().MatchOption(*word, versions));
        if (!LAIs(1, T::Comma)) break;
        consume();
    }
    setOnOff(result);
    if (!IsGuessing()) result->SetSetStatisticsOptions(static_cast<SetStatisticsOptions>(options));
    return result;
}

// OFFSETS item { , item } { ON | OFF }
SetOffsetsStatement* TSqlGrammar::setOffsetsStatement() {
    auto* result = Create<SetOffsetsStatement>();
    ConsumeToken(T::Offsets);
    std::uint32_t offsets = 0;
    for (;;) {
        offsets |= static_cast<std::uint32_t>(offsetItem());
        if (!LAIs(1, T::Comma)) break;
        consume();
    }
    setOnOff(result);
    if (!IsGuessing()) result->SetSetOffsets(static_cast<SetOffsets>(offsets));
    return result;
}

SetOffsets TSqlGrammar::offsetItem() {
    SetOffsets value = SetOffsets::None;
    switch (LAType(1)) {
        case T::Select: value = SetOffsets::Select; break;
        case T::From: value = SetOffsets::From; break;
        case T::Order: value = SetOffsets::Order; break;
        case T::Compute: value = SetOffsets::Compute; break;
        case T::Table: value = SetOffsets::Table; break;
        case T::Proc:
        case T::Procedure: value = SetOffsets::Procedure; break;
        case T::Exec:
        case T::Execute: value = SetOffsets::Execute; break;
        case T::Identifier: {
            antlr::RefToken word = MatchToken(T::Identifier);
            if (IsGuessing()) return SetOffsets::None;
            if (text::EqualsIgnoreCaseAscii(TextOf(word), "STATEMENT")) return SetOffsets::Statement;
            Match(word.get(), "PARAM");
            return SetOffsets::Param;
        }
        default: ThrowNoViableAlt();
    }
    consume();
    return IsGuessing() ? SetOffsets::None : value;
}

// IDENTITY_INSERT table { ON | OFF }
SetIdentityInsertStatement* TSqlGrammar::setIdentityInsertStatement() {
    auto* result = Create<SetIdentityInsertStatement>();
    ConsumeToken(T::IdentityInsert);
    SchemaObjectName* table = schemaObjectThreePartName();
    if (!IsGuessing()) result->SetTable(table);
    setOnOff(result);
    return result;
}

SetTextSizeStatement* TSqlGrammar::setTextSizeStatement() {
    auto* result = Create<SetTextSizeStatement>();
    ConsumeToken(T::TextSize);
    ScalarExpression* size = signedInteger();
    if (!IsGuessing()) result->SetTextSize(size);
    return result;
}

SetErrorLevelStatement* TSqlGrammar::setErrorLevelStatement() {
    auto* result = Create<SetErrorLevelStatement>();
    ConsumeToken(T::Errlvl);
    ScalarExpression* level = signedInteger();
    if (!IsGuessing()) result->SetLevel(level);
    return result;
}

// command value { , command value }
SetCommandStatement* TSqlGrammar::setCommandStatement() {
    auto* result = Create<SetCommandStatement>();
    for (;;) {
        SetCommand* command = setCommand();
        AddAndUpdateTokenInfo(result, result->Commands(), command);
        if (!LAIs(1, T::Comma)) break;
        consume();
    }
    return result;
}

SetCommand* TSqlGrammar::setCommand() {
    static constexpr TokenSet kValueFirst{
        T::Null,       T::LeftCurly,  T::Minus,  T::Integer, T::Numeric, T::Real, T::HexLiteral, T::Money,
        T::AsciiStringLiteral,        T::UnicodeStringLiteral, T::Identifier, T::QuotedIdentifier, T::Variable};
    if (NextTokenMatches("FIPS_FLAGGER") &&
        (LAIs(2, T::Off) || LAIs(2, T::AsciiStringLiteral) || LAIs(2, T::UnicodeStringLiteral))) {
        consume();
        return fipsFlaggerLevel();
    }
    if (!LAIs(1, T::Identifier) || !kValueFirst.member(LA(2))) ThrowNoViableAlt();
    antlr::RefToken word = MatchToken(T::Identifier);
    ScalarExpression* value = possibleNegativeConstantOrIdentifier();
    auto* result = Create<GeneralSetCommand>();
    if (!IsGuessing()) {
        GeneralSetCommandType type{};
        if (!GeneralSetCommandTypeHelper::Instance().TryMatchOption(*word, SqlVersionFlags::All, type))
            throw GetUnexpectedTokenErrorException(word.get());
        result->SetGeneralSetCommandType(type);
        result->SetParameter(value);
    }
    return result;
}

// OFF | 'ENTRY' | 'INTERMEDIATE' | 'FULL'
SetFipsFlaggerCommand* TSqlGrammar::fipsFlaggerLevel() {
    auto* result = Create<SetFipsFlaggerCommand>();
    if (LAIs(1, T::Off)) {
        const MatchedToken off = MatchTokenPlain(T::Off);
        if (!IsGuessing()) {
            result->SetFipsComplianceLevel(FipsComplianceLevel::Off);
            UpdateTokenInfo(result, off);
        }
        return result;
    }
    if (!LAIs(1, T::AsciiStringLiteral) && !LAIs(1, T::UnicodeStringLiteral)) ThrowNoViableAlt();
    antlr::RefToken level = LT(1);
    consume();
    if (!IsGuessing()) {
        FipsComplianceLevel value{};
        if (!FipsComplianceLevelHelper::Instance().TryMatchOption(*level, SqlVersionFlags::All, value))
            throw GetUnexpectedTokenErrorException(level.get());
        result->SetFipsComplianceLevel(value);
        UpdateTokenInfo(result, level.get());
    }
    return result;
}

}  // namespace kelvra::tsql
