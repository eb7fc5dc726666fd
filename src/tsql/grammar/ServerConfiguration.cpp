// ALTER SERVER AUDIT / ROLE dispatch and ALTER SERVER CONFIGURATION SET with
// its option values.
#include "tsql/grammar/AreaSupport.h"

namespace kelvra::tsql {

using namespace area;

namespace {

template <class S, class O>
S* OneOption(TSqlGrammar& p, std::initializer_list<const char*> words, O* (TSqlGrammar::*rule)()) {
    auto* result = p.Create<S>();
    Words(p, words);
    O* option = (p.*rule)();
    p.AddAndUpdateTokenInfo(result, result->Options(), option);
    return result;
}

}  // namespace

// ---- dispatch ------------------------------------------------------------------------------------

TSqlStatement* TSqlGrammar::alterServerStatements() {
    antlr::RefToken alter = MatchToken(T::Alter);
    antlr::RefToken server = MatchToken(T::Identifier);
    if (!IsGuessing()) Match(server.get(), "SERVER");
    TSqlStatement* result = nullptr;
    if (NextTokenMatches("AUDIT") && IsName(*this, 2) && Has(GrammarFeature::ServerAudits))
        result = alterServerAuditStatements();
    else if (LAIs(1, T::Identifier) && LAIs(2, T::Set) && Has(GrammarFeature::ServerAudits) &&
             (NextTokenMatches("CONFIGURATION") || !Has(GrammarFeature::ServerConfigurationSets)))
        result = alterServerConfigurationStatement();
    else if (NextTokenMatches("ROLE") && IsName(*this, 2) && Has(GrammarFeature::ServerRoles))
        result = alterServerRoleStatement();
    else
        ThrowNoViableAlt();
    Widen(*this, result, alter);
    return result;
}

AlterServerRoleStatement* TSqlGrammar::alterServerRoleStatement() {
    auto* result = Create<AlterServerRoleStatement>();
    ConsumeToken(T::Identifier);  // ROLE, chosen by the caller
    Identifier* name = identifier();
    if (!IsGuessing()) result->SetName(name);
    AlterRoleAction* action = alterRoleAction();
    if (!IsGuessing()) result->SetAction(action);
    return result;
}

TSqlStatement* TSqlGrammar::alterServerConfigurationStatement() {
    antlr::RefToken configuration = MatchToken(T::Identifier);  // CONFIGURATION
    ConsumeToken(T::Set);
    if (!Has(GrammarFeature::ServerConfigurationSets)) {
        // PROCESS AFFINITY is the only form: the three words are tested in order once all are read.
        if (!IsGuessing() && LAIs(1, T::Identifier) && LAIs(2, T::Identifier))
            Match(configuration.get(), "CONFIGURATION");
        return alterServerConfigurationSetProcessAffinityStatement();
    }
    if (LAIs(1, T::External) && Has(GrammarFeature::ExternalAuthentication))
        return alterServerConfigurationSetExternalAuthenticationStatement();
    if (LAIs(1, T::Identifier)) {
        const bool wordFollows = LAIs(2, T::Identifier);
        if (NextTokenMatches("PROCESS") && wordFollows) return alterServerConfigurationSetProcessAffinityStatement();
        const bool sets = Has(GrammarFeature::ServerConfigurationSets);
        if (sets && NextTokenMatches("BUFFER") && wordFollows)
            return alterServerConfigurationSetBufferPoolExtensionStatement();
        if (sets && NextTokenMatches("DIAGNOSTICS") && wordFollows)
            return alterServerConfigurationSetDiagnosticsLogStatement();
        if (sets && NextTokenMatches("FAILOVER") && wordFollows)
            return alterServerConfigurationSetFailoverClusterPropertyStatement();
        if (sets && NextTokenMatches("HADR") && wordFollows) return alterServerConfigurationSetHadrClusterStatement();
        if (Has(GrammarFeature::SoftNumaConfiguration) && NextTokenMatches("SOFTNUMA") &&
            (LAIs(2, T::On) || LAIs(2, T::Off)))
            return alterServerConfigurationSetSoftNumaStatement();
    }
    ThrowNoViableAlt();
}

// ---- PROCESS AFFINITY ----------------------------------------------------------------------------

AlterServerConfigurationStatement* TSqlGrammar::alterServerConfigurationSetProcessAffinityStatement() {
    auto* result = Create<AlterServerConfigurationStatement>();
    Words(*this, {"PROCESS", "AFFINITY"});
    antlr::RefToken kind = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    if (LAIs(1, T::Integer)) {
        affinityRangeList(result);
        if (!IsGuessing()) {
            if (WordIs(kind, "CPU")) {
                result->SetProcessAffinityType(ProcessAffinityType::Cpu);
            } else {
                Match(kind.get(), "NUMANODE");
                result->SetProcessAffinityType(ProcessAffinityType::NumaNode);
            }
        }
    } else if (LAIs(1, T::Identifier)) {
        antlr::RefToken autoWord = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            Match(kind.get(), "CPU");
            Match(autoWord.get(), "AUTO");
            result->SetProcessAffinityType(ProcessAffinityType::CpuAuto);
            UpdateTokenInfo(result, autoWord.get());
        }
    } else {
        ThrowNoViableAlt();
    }
    return result;
}

void TSqlGrammar::affinityRangeList(AlterServerConfigurationStatement* statement) {
    CommaList(*this, [&] {
        AddAndUpdateTokenInfo(statement, statement->ProcessAffinityRanges(), affinityRange());
    });
}

ProcessAffinityRange* TSqlGrammar::affinityRange() {
    auto* result = Create<ProcessAffinityRange>();
    IntegerLiteral* from = integer();
    if (!IsGuessing()) result->SetFrom(from);
    if (LAIs(1, T::To)) {
        consume();
        IntegerLiteral* to = integer();
        if (!IsGuessing()) result->SetTo(to);
    }
    return result;
}

// ---- the SET statements with one option ----------------------------------------------------------

AlterServerConfigurationSetBufferPoolExtensionStatement*
TSqlGrammar::alterServerConfigurationSetBufferPoolExtensionStatement() {
    return OneOption<AlterServerConfigurationSetBufferPoolExtensionStatement>(
        *this, {"BUFFER", "POOL", "EXTENSION"}, &TSqlGrammar::alterServerConfigurationBufferPoolExtensionContainerOption);
}

AlterServerConfigurationSetDiagnosticsLogStatement* TSqlGrammar::alterServerConfigurationSetDiagnosticsLogStatement() {
    return OneOption<AlterServerConfigurationSetDiagnosticsLogStatement>(
        *this, {"DIAGNOSTICS", "LOG"}, &TSqlGrammar::alterServerConfigurationDiagnosticsLogOption);
}

AlterServerConfigurationSetFailoverClusterPropertyStatement*
TSqlGrammar::alterServerConfigurationSetFailoverClusterPropertyStatement() {
    return OneOption<AlterServerConfigurationSetFailoverClusterPropertyStatement>(
        *this, {"FAILOVER", "CLUSTER", "PROPERTY"}, &TSqlGrammar::alterServerConfigurationFailoverClusterPropertyOption);
}

AlterServerConfigurationSetHadrClusterStatement* TSqlGrammar::alterServerConfigurationSetHadrClusterStatement() {
    return OneOption<AlterServerConfigurationSetHadrClusterStatement>(
        *this, {"HADR", "CLUSTER"}, &TSqlGrammar::alterServerConfigurationHadrClusterOption);
}

AlterServerConfigurationSetSoftNumaStatement* TSqlGrammar::alterServerConfigurationSetSoftNumaStatement() {
    return OneOption<AlterServerConfigurationSetSoftNumaStatement>(*this, {"SOFTNUMA"},
                                                                   &TSqlGrammar::alterServerConfigurationSoftNumaOption);
}

AlterServerConfigurationSetExternalAuthenticationStatement*
TSqlGrammar::alterServerConfigurationSetExternalAuthenticationStatement() {
    auto* result = Create<AlterServerConfigurationSetExternalAuthenticationStatement>();
    ConsumeToken(T::External);
    Words(*this, {"AUTHENTICATION"});
    AddAndUpdateTokenInfo(result, result->Options(), alterServerConfigurationExternalAuthenticationContainerOption());
    return result;
}

// ---- buffer pool extension -------------------------------------------------------------------------

AlterServerConfigurationBufferPoolExtensionContainerOption*
TSqlGrammar::alterServerConfigurationBufferPoolExtensionContainerOption() {
    auto* result = Create<AlterServerConfigurationBufferPoolExtensionContainerOption>();
    antlr::RefToken onOff = LT(1);
    OnOffOptionValue* value = onOffOptionValue();
    if (!IsGuessing()) {
        result->SetOptionValue(value);
        result->SetAlterServerConfigurationBufferPoolExtensionOptionKind(
            AlterServerConfigurationBufferPoolExtensionOptionKind::OnOff);
    }
    const bool on = onOff->getType() == +T::On;
    if (LAIs(1, T::LeftParenthesis) && LAIs(2, T::Identifier)) {
        if (!IsGuessing() && !on) throw GetUnexpectedTokenErrorException(onOff.get());
        Widen(*this, result, MatchToken(T::LeftParenthesis));
        AddAndUpdateTokenInfo(result, result->Suboptions(), alterServerConfigurationBufferPoolExtensionFileNameOption());
        ConsumeToken(T::Comma);
        AddAndUpdateTokenInfo(result, result->Suboptions(), alterServerConfigurationBufferPoolExtensionSizeOption());
        Widen(*this, result, MatchToken(T::RightParenthesis));
    } else {
        securityStatementEnd();
        if (!IsGuessing() && on) throw GetUnexpectedTokenErrorException(onOff.get());
    }
    return result;
}

AlterServerConfigurationBufferPoolExtensionOption* TSqlGrammar::alterServerConfigurationBufferPoolExtensionFileNameOption() {
    auto* result = Create<AlterServerConfigurationBufferPoolExtensionOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    LiteralOptionValue* value = stringLiteralOptionValue();
    if (!IsGuessing()) {
        Match(word.get(), "FILENAME");
        result->SetAlterServerConfigurationBufferPoolExtensionOptionKind(
            AlterServerConfigurationBufferPoolExtensionOptionKind::FileName);
        result->SetOptionValue(value);
    }
    return result;
}

AlterServerConfigurationBufferPoolExtensionSizeOption* TSqlGrammar::alterServerConfigurationBufferPoolExtensionSizeOption() {
    auto* result = Create<AlterServerConfigurationBufferPoolExtensionSizeOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    if (!IsGuessing()) Match(word.get(), "SIZE");
    antlr::RefToken number = LT(1);
    LiteralOptionValue* value = integerLiteralOptionValue();
    if (!IsGuessing()) result->SetOptionValue(value);
    const MemoryUnit unit = memUnit(result);
    if (!IsGuessing()) {
        if (unit != MemoryUnit::KB && unit != MemoryUnit::MB && unit != MemoryUnit::GB)
            throw GetUnexpectedTokenErrorException(number.get());
        result->SetAlterServerConfigurationBufferPoolExtensionOptionKind(
            AlterServerConfigurationBufferPoolExtensionOptionKind::Size);
        result->SetMemoryUnit(unit);
    }
    return result;
}

// ---- diagnostics log -------------------------------------------------------------------------------

AlterServerConfigurationDiagnosticsLogOption* TSqlGrammar::alterServerConfigurationDiagnosticsLogOption() {
    if (LAIs(1, T::On) || LAIs(1, T::Off)) {
        auto* result = Create<AlterServerConfigurationDiagnosticsLogOption>();
        OnOffOptionValue* value = onOffOptionValue();
        if (!IsGuessing()) {
            result->SetOptionValue(value);
            result->SetAlterServerConfigurationDiagnosticsLogOptionKind(AlterServerConfigurationDiagnosticsLogOptionKind::OnOff);
        }
        return result;
    }
    if (!(LAIs(1, T::Identifier) && LAIs(2, T::EqualsSign))) ThrowNoViableAlt();
    if (NextTokenMatches("MAX_SIZE")) return alterServerConfigurationDiagnosticsLogMaxSizeOption();
    auto* result = Create<AlterServerConfigurationDiagnosticsLogOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    // The kind decides which value may follow, so it is looked up while guessing too.
    AlterServerConfigurationDiagnosticsLogOptionKind kind{};
    if (!AlterServerConfigurationDiagnosticsLogOptionHelper::Instance().TryMatchOption(*word, Profile().VersionFlags(),
                                                                                      kind) &&
        !IsGuessing())
        throw GetUnexpectedTokenErrorException(word.get());
    if (!IsGuessing()) result->SetAlterServerConfigurationDiagnosticsLogOptionKind(kind);
    const bool ends = Profile().Set(GrammarSet::StatementFollow1).member(LA(2));
    LiteralOptionValue* value = nullptr;
    if ((LAIs(1, T::Default) || IsString(*this, 1)) && ends && kind == AlterServerConfigurationDiagnosticsLogOptionKind::Path)
        value = stringOrDefaultLiteralOptionValue();
    else if ((LAIs(1, T::Default) || LAIs(1, T::Integer)) && ends &&
             kind == AlterServerConfigurationDiagnosticsLogOptionKind::MaxFiles)
        value = integerOrDefaultLiteralOptionValue();
    else
        ThrowNoViableAlt();
    if (!IsGuessing()) result->SetOptionValue(value);
    return result;
}

AlterServerConfigurationDiagnosticsLogMaxSizeOption* TSqlGrammar::alterServerConfigurationDiagnosticsLogMaxSizeOption() {
    auto* result = Create<AlterServerConfigurationDiagnosticsLogMaxSizeOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    if (!IsGuessing()) {
        AlterServerConfigurationDiagnosticsLogOptionKind kind{};
        if (!AlterServerConfigurationDiagnosticsLogOptionHelper::Instance().TryMatchOption(*word, Profile().VersionFlags(),
                                                                                          kind))
            throw GetUnexpectedTokenErrorException(word.get());
        result->SetAlterServerConfigurationDiagnosticsLogOptionKind(kind);
    }
    if (LAIs(1, T::Default)) {
        LiteralOptionValue* value = defaultLiteralOptionValue();
        if (!IsGuessing()) result->SetOptionValue(value);
    } else if (LAIs(1, T::Integer)) {
        LiteralOptionValue* value = integerLiteralOptionValue();
        antlr::RefToken mb = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            result->SetOptionValue(value);
            Match(mb.get(), "MB");
            result->SetMemoryUnit(MemoryUnit::MB);
            UpdateTokenInfo(result, mb.get());
        }
    } else {
        ThrowNoViableAlt();
    }
    return result;
}

// ---- failover cluster, HADR cluster, soft NUMA ------------------------------------------------------

AlterServerConfigurationFailoverClusterPropertyOption*
TSqlGrammar::alterServerConfigurationFailoverClusterPropertyOption() {
    using Kind = AlterServerConfigurationFailoverClusterPropertyOptionKind;
    auto* result = Create<AlterServerConfigurationFailoverClusterPropertyOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    Kind kind{};
    if (!AlterServerConfigurationFailoverClusterPropertyOptionHelper::Instance().TryMatchOption(
            *word, Profile().VersionFlags(), kind)) {
        if (!IsGuessing()) throw GetUnexpectedTokenErrorException(word.get());
    }
    if (!IsGuessing()) result->SetAlterServerConfigurationFailoverClusterPropertyOptionKind(kind);
    const bool ends = Profile().Set(GrammarSet::StatementFollow1).member(LA(2));
    LiteralOptionValue* value = nullptr;
    if ((LAIs(1, T::Default) || LAIs(1, T::HexLiteral)) && ends && kind == Kind::SqlDumperDumpFlags)
        value = binaryOrDefaultLiteralOptionValue();
    else if ((LAIs(1, T::Default) || IsString(*this, 1)) && ends && kind == Kind::SqlDumperDumpPath)
        value = stringOrDefaultLiteralOptionValue();
    else if ((LAIs(1, T::Default) || LAIs(1, T::Integer)) && ends)
        value = integerOrDefaultLiteralOptionValue();
    else
        ThrowNoViableAlt();
    if (!IsGuessing()) result->SetOptionValue(value);
    return result;
}

AlterServerConfigurationHadrClusterOption* TSqlGrammar::alterServerConfigurationHadrClusterOption() {
    auto* result = Create<AlterServerConfigurationHadrClusterOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    if (!IsGuessing()) {
        AlterServerConfigurationHadrClusterOptionKind kind{};
        if (!AlterServerConfigurationHadrClusterOptionHelper::Instance().TryMatchOption(*word, Profile().VersionFlags(),
                                                                                       kind))
            throw GetUnexpectedTokenErrorException(word.get());
        result->SetAlterServerConfigurationHadrClusterOptionKind(kind);
    }
    if (IsString(*this, 1)) {
        LiteralOptionValue* value = stringLiteralOptionValue();
        if (!IsGuessing()) result->SetOptionValue(value);
    } else if (LAIs(1, T::Identifier)) {
        antlr::RefToken local = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            Match(local.get(), "LOCAL");
            result->SetIsLocal(true);
            UpdateTokenInfo(result, local.get());
        }
    } else {
        ThrowNoViableAlt();
    }
    return result;
}

AlterServerConfigurationSoftNumaOption* TSqlGrammar::alterServerConfigurationSoftNumaOption() {
    auto* result = Create<AlterServerConfigurationSoftNumaOption>();
    OnOffOptionValue* value = onOffOptionValue();
    if (!IsGuessing()) {
        result->SetOptionValue(value);
        result->SetAlterServerConfigurationSoftNumaOptionKind(AlterServerConfigurationSoftNumaOptionKind::OnOff);
    }
    return result;
}

// ---- external authentication ------------------------------------------------------------------------

AlterServerConfigurationExternalAuthenticationContainerOption*
TSqlGrammar::alterServerConfigurationExternalAuthenticationContainerOption() {
    auto* result = Create<AlterServerConfigurationExternalAuthenticationContainerOption>();
    antlr::RefToken onOff = LT(1);
    OnOffOptionValue* value = onOffOptionValue();
    if (!IsGuessing()) {
        result->SetOptionValue(value);
        result->SetAlterServerConfigurationExternalAuthenticationOptionKind(
            AlterServerConfigurationExternalAuthenticationOptionKind::OnOff);
    }
    const bool on = onOff->getType() == +T::On;
    if (LAIs(1, T::LeftParenthesis) && LAIs(2, T::Identifier)) {
        if (!IsGuessing() && !on) throw GetUnexpectedTokenErrorException(onOff.get());
        consume();
        AddAndUpdateTokenInfo(result, result->Suboptions(), alterServerConfigurationExternalAuthenticationOption());
        ConsumeToken(T::RightParenthesis);
    } else {
        securityStatementEnd();
        if (!IsGuessing() && on) throw GetUnexpectedTokenErrorException(onOff.get());
    }
    return result;
}

AlterServerConfigurationExternalAuthenticationOption* TSqlGrammar::alterServerConfigurationExternalAuthenticationOption() {
    using Kind = AlterServerConfigurationExternalAuthenticationOptionKind;
    auto* result = Create<AlterServerConfigurationExternalAuthenticationOption>();
    if (LAIs(1, T::Identifier) && LAIs(2, T::RightParenthesis) && NextTokenMatches("USE_IDENTITY")) {
        antlr::RefToken word = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            Match(word.get(), "USE_IDENTITY");
            result->SetAlterServerConfigurationExternalAuthenticationOptionKind(Kind::UseIdentity);
        }
        return result;
    }
    if (LAIs(1, T::Identifier) && LAIs(2, T::EqualsSign) && NextTokenMatches("CREDENTIAL_NAME")) {
        antlr::RefToken word = MatchToken(T::Identifier);
        ConsumeToken(T::EqualsSign);
        LiteralOptionValue* value = stringLiteralOptionValue();
        if (!IsGuessing()) {
            Match(word.get(), "CREDENTIAL_NAME");
            result->SetAlterServerConfigurationExternalAuthenticationOptionKind(Kind::CredentialName);
            result->SetOptionValue(value);
        }
        return result;
    }
    ThrowNoViableAlt();
}

// ---- option values ----------------------------------------------------------------------------------

OnOffOptionValue* TSqlGrammar::onOffOptionValue() {
    auto* result = Create<OnOffOptionValue>();
    const OptionState state = optionOnOff(result);
    if (!IsGuessing()) result->SetOptionState(state);
    return result;
}

namespace {

template <class F>
LiteralOptionValue* LiteralValue(TSqlGrammar& p, F&& read) {
    auto* result = p.Create<LiteralOptionValue>();
    Literal* value = read();
    if (!p.IsGuessing()) result->SetValue(value);
    return result;
}

}  // namespace

LiteralOptionValue* TSqlGrammar::stringLiteralOptionValue() {
    return LiteralValue(*this, [&]() -> Literal* { return stringLiteral(); });
}

LiteralOptionValue* TSqlGrammar::integerLiteralOptionValue() {
    return LiteralValue(*this, [&]() -> Literal* { return integer(); });
}

LiteralOptionValue* TSqlGrammar::defaultLiteralOptionValue() {
    return LiteralValue(*this, [&]() -> Literal* { return defaultLiteral(); });
}

LiteralOptionValue* TSqlGrammar::stringOrDefaultLiteralOptionValue() {
    return LiteralValue(*this, [&]() -> Literal* {
        if (LAIs(1, T::Default)) return defaultLiteral();
        if (IsString(*this, 1)) return stringLiteral();
        ThrowNoViableAlt();
    });
}

LiteralOptionValue* TSqlGrammar::integerOrDefaultLiteralOptionValue() {
    return LiteralValue(*this, [&]() -> Literal* {
        if (LAIs(1, T::Default)) return defaultLiteral();
        if (LAIs(1, T::Integer)) return integer();
        ThrowNoViableAlt();
    });
}

LiteralOptionValue* TSqlGrammar::binaryOrDefaultLiteralOptionValue() {
    return LiteralValue(*this, [&]() -> Literal* {
        if (LAIs(1, T::Default)) return defaultLiteral();
        if (LAIs(1, T::HexLiteral)) return binary();
        ThrowNoViableAlt();
    });
}

MemoryUnit TSqlGrammar::memUnit(TSqlFragment* node) {
    antlr::RefToken word = MatchToken(T::Identifier);
    MemoryUnit unit = MemoryUnit::Unspecified;
    if (!IsGuessing()) {
        if (!MemoryUnitsHelper::Instance().TryMatchOption(*word, Profile().VersionFlags(), unit))
            throw GetUnexpectedTokenErrorException(word.get());
        UpdateTokenInfo(node, word.get());
    }
    return unit;
}

}  // namespace kelvra::tsql
