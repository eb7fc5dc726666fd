// Server audits and audit specifications (CREATE and ALTER), CREATE SERVER
// ROLE, and the audit action groups and action specifications.
#include <cstdint>
#include <string>

#include "tsql/grammar/DatabasesSupport.h"

namespace kelvra::tsql {

using namespace area;

// ---- CREATE SERVER ... -----------------------------------------------------------------------

TSqlStatement* TSqlGrammar::createServerStatements() {
    antlr::RefToken create = MatchToken(T::Create);
    antlr::RefToken server = MatchToken(T::Identifier);
    if (!IsGuessing()) Match(server.get(), "SERVER");
    TSqlStatement* result = nullptr;
    if (ServerAuditAhead(*this)) {
        if (!IsGuessing()) Match(LT(1).get(), "AUDIT");
        result = createServerAuditStatements();
    } else if (NextTokenMatches("ROLE") && IsName(*this, 2) && Has(GrammarFeature::ServerRoles))
        result = createServerRoleStatement();
    else
        ThrowNoViableAlt();
    Widen(*this, result, create);
    return result;
}

TSqlStatement* TSqlGrammar::createServerAuditStatements() {
    ConsumeToken(T::Identifier);  // AUDIT, chosen by the caller
    if (LAIs(1, T::Identifier) && IsName(*this, 2)) return createServerAuditSpecificationStatement();
    if (IsName(*this, 1) && LAIs(2, T::To)) return createServerAuditStatement();
    ThrowNoViableAlt();
}

CreateServerRoleStatement* TSqlGrammar::createServerRoleStatement() {
    auto* result = Create<CreateServerRoleStatement>();
    ConsumeToken(T::Identifier);  // ROLE, chosen by the caller
    Identifier* name = identifier();
    if (!IsGuessing()) result->SetName(name);
    authorizationOpt(result);
    return result;
}

CreateServerAuditStatement* TSqlGrammar::createServerAuditStatement() {
    auto* result = Create<CreateServerAuditStatement>();
    Identifier* name = identifier();
    if (!IsGuessing()) result->SetName(name);
    AuditTarget* target = auditTargetClause(true);
    if (!IsGuessing()) result->SetAuditTarget(target);
    if (LAIs(1, T::With) && LAIs(2, T::LeftParenthesis)) auditCreateWithClause(result);
    if (LAIs(1, T::Where) && Has(GrammarFeature::AuditFilters)) {
        consume();
        BooleanExpression* where = eventBooleanExpressionOr();
        if (!IsGuessing()) result->SetWhere(where);
    } else if (!SecurityStatementEndsHere()) {
        ThrowNoViableAlt();
    }
    return result;
}

AuditTarget* TSqlGrammar::auditTargetClause(bool pathRequired) {
    auto* result = Create<AuditTarget>();
    Widen(*this, result, MatchToken(T::To));
    // Until URL targets, FILE and a target word are chosen by the first token alone; what follows is
    // then checked by the matching itself and by the statement's own follow test.
    const bool byFirstToken = !Has(GrammarFeature::AuditUrlTargets);
    if (LAIs(1, T::File) && (byFirstToken || LAIs(2, T::LeftParenthesis))) {
        antlr::RefToken file = MatchToken(T::File);
        ConsumeToken(T::LeftParenthesis);
        if (!IsGuessing()) result->SetAuditTargetKind(AuditTargetKind::File);
        CommaList(*this, [&] {
            AddAndUpdateTokenInfo(result, result->TargetOptions(), auditFileOption());
        });
        Widen(*this, result, MatchToken(T::RightParenthesis));
        if (!IsGuessing() && pathRequired) {
            bool found = false;
            for (const AuditTargetOption* option : result->TargetOptions())
                if (option->AuditTargetOptionKind() == AuditTargetOptionKind::FilePath) found = true;
            if (!found) ThrowParseErrorException("SQL46056", file.get(), TSqlParserResource::SQL46056Message);
        }
        return result;
    }
    if (LAIs(1, T::Identifier) && LAIs(2, T::LeftParenthesis) && Has(GrammarFeature::AuditUrlTargets)) {
        antlr::RefToken url = MatchToken(T::Identifier);
        ConsumeToken(T::LeftParenthesis);
        AddAndUpdateTokenInfo(result, result->TargetOptions(), auditUrlOption());
        if (!IsGuessing()) {
            Match(url.get(), "URL");
            result->SetAuditTargetKind(AuditTargetKind::Url);
        }
        if (LAIs(1, T::Comma)) {
            consume();
            AddAndUpdateTokenInfo(result, result->TargetOptions(), auditUrlOption());
        }
        Widen(*this, result, MatchToken(T::RightParenthesis));
        if (!IsGuessing() && pathRequired) {
            bool found = false;
            for (const AuditTargetOption* option : result->TargetOptions())
                if (option->AuditTargetOptionKind() == AuditTargetOptionKind::Path) found = true;
            if (!found) ThrowParseErrorException("SQL46126", url.get(), TSqlParserResource::SQL46126Message);
        }
        return result;
    }
    if (LAIs(1, T::Identifier) && (byFirstToken || LAIs(2, T::With) || LAIs(2, T::Where) ||
                                   Profile().Set(GrammarSet::StatementFollow1).member(LA(2)))) {
        antlr::RefToken word = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            if (WordIs(word, "APPLICATION_LOG")) {
                result->SetAuditTargetKind(AuditTargetKind::ApplicationLog);
            } else if (WordIs(word, "SECURITY_LOG") || !Has(GrammarFeature::AuditUrlTargets)) {
                Match(word.get(), "SECURITY_LOG");
                result->SetAuditTargetKind(AuditTargetKind::SecurityLog);
            } else {
                Match(word.get(), "EXTERNAL_MONITOR");
                result->SetAuditTargetKind(AuditTargetKind::ExternalMonitor);
            }
            UpdateTokenInfo(result, word.get());
        }
        return result;
    }
    ThrowNoViableAlt();
}

AuditTargetOption* TSqlGrammar::auditFileOption() {
    if (!(LAIs(1, T::Identifier) && LAIs(2, T::EqualsSign))) ThrowNoViableAlt();
    if (NextTokenMatches("MAXSIZE")) return maxSizeAuditFileOption();
    if (NextTokenMatches("MAX_ROLLOVER_FILES")) return maxRolloverFilesAuditFileOption();
    if (NextTokenMatches("RESERVE_DISK_SPACE")) return reserveDiskSpaceAuditFileOption();
    if (Has(GrammarFeature::AuditFilters) && NextTokenMatches("MAX_FILES")) return maxFilesAuditFileOption();
    return pathAuditFileOption();
}

AuditTargetOption* TSqlGrammar::auditUrlOption() {
    if (!(LAIs(1, T::Identifier) && LAIs(2, T::EqualsSign))) ThrowNoViableAlt();
    if (NextTokenMatches("RETENTION_DAYS")) return retentionDaysAuditUrlOption();
    return pathAuditFileOption();
}

AuditTargetOption* TSqlGrammar::maxSizeAuditFileOption() {
    auto* result = Create<MaxSizeAuditTargetOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    if (!IsGuessing()) {
        Match(word.get(), "MAXSIZE");
        result->SetAuditTargetOptionKind(AuditTargetOptionKind::MaxSize);
        UpdateTokenInfo(result, word.get());
    }
    if (LAIs(1, T::Integer)) {
        IntegerLiteral* size = integer();
        antlr::RefToken unit = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            result->SetSize(size);
            int unitShift = 0;
            if (WordIs(unit, "GB")) {
                result->SetMemoryUnit(MemoryUnit::GB);
                unitShift = 10;
            } else if (WordIs(unit, "TB")) {
                result->SetMemoryUnit(MemoryUnit::TB);
                unitShift = 20;
            } else {
                Match(unit.get(), "MB");
                result->SetMemoryUnit(MemoryUnit::MB);
            }
            ThrowIfTooLargeAuditFileSize(size, unitShift);
            UpdateTokenInfo(result, unit.get());
        }
        return result;
    }
    if (LAIs(1, T::Identifier)) {
        antlr::RefToken unlimited = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            Match(unlimited.get(), "UNLIMITED");
            result->SetIsUnlimited(true);
            result->SetMemoryUnit(MemoryUnit::Unspecified);
        }
        return result;
    }
    ThrowNoViableAlt();
}

AuditTargetOption* TSqlGrammar::maxRolloverFilesAuditFileOption() {
    auto* result = Create<MaxRolloverFilesAuditTargetOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    if (!IsGuessing()) {
        Match(word.get(), "MAX_ROLLOVER_FILES");
        result->SetAuditTargetOptionKind(AuditTargetOptionKind::MaxRolloverFiles);
        UpdateTokenInfo(result, word.get());
    }
    if (LAIs(1, T::Integer)) {
        IntegerLiteral* value = integer();
        if (!IsGuessing()) result->SetValue(value);
    } else if (LAIs(1, T::Identifier)) {
        antlr::RefToken unlimited = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            Match(unlimited.get(), "UNLIMITED");
            result->SetIsUnlimited(true);
            UpdateTokenInfo(result, unlimited.get());
        }
    } else {
        ThrowNoViableAlt();
    }
    return result;
}

AuditTargetOption* TSqlGrammar::reserveDiskSpaceAuditFileOption() {
    auto* result = Create<OnOffAuditTargetOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    const OptionState state = optionOnOff(result);
    if (!IsGuessing()) {
        Match(word.get(), "RESERVE_DISK_SPACE");
        result->SetAuditTargetOptionKind(AuditTargetOptionKind::ReserveDiskSpace);
        result->SetOptionState(state);
        UpdateTokenInfo(result, word.get());
    }
    return result;
}

AuditTargetOption* TSqlGrammar::maxFilesAuditFileOption() {
    auto* result = Create<LiteralAuditTargetOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    IntegerLiteral* value = integer();
    if (!IsGuessing()) {
        Match(word.get(), "MAX_FILES");
        result->SetAuditTargetOptionKind(AuditTargetOptionKind::MaxFiles);
        result->SetValue(value);
        UpdateTokenInfo(result, word.get());
    }
    return result;
}

AuditTargetOption* TSqlGrammar::pathAuditFileOption() {
    auto* result = Create<LiteralAuditTargetOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    StringLiteral* value = stringLiteral();
    if (!IsGuessing()) {
        if (WordIs(word, "FILEPATH") || !Has(GrammarFeature::AuditUrlTargets)) {
            Match(word.get(), "FILEPATH");
            result->SetAuditTargetOptionKind(AuditTargetOptionKind::FilePath);
        } else {
            Match(word.get(), "PATH");
            result->SetAuditTargetOptionKind(AuditTargetOptionKind::Path);
        }
        result->SetValue(value);
        UpdateTokenInfo(result, word.get());
    }
    return result;
}

AuditTargetOption* TSqlGrammar::retentionDaysAuditUrlOption() {
    auto* result = Create<RetentionDaysAuditTargetOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    IntegerLiteral* days = integer();
    if (!IsGuessing()) {
        Match(word.get(), "RETENTION_DAYS");
        result->SetAuditTargetOptionKind(AuditTargetOptionKind::RetentionDays);
        result->SetDays(days);
        UpdateTokenInfo(result, word.get());
    }
    return result;
}

// ---- audit option lists ----------------------------------------------------------------------

void TSqlGrammar::auditCreateWithClause(ServerAuditStatement* statement) {
    ConsumeToken(T::With);
    ConsumeToken(T::LeftParenthesis);
    CommaList(*this, [&] {
        AddAndUpdateTokenInfo(statement, statement->AuditOptions(), auditCreateOption());
    });
    Widen(*this, statement, MatchToken(T::RightParenthesis));
}

void TSqlGrammar::auditWithClause(ServerAuditStatement* statement) {
    ConsumeToken(T::With);
    ConsumeToken(T::LeftParenthesis);
    CommaList(*this, [&] {
        AddAndUpdateTokenInfo(statement, statement->AuditOptions(), auditOption());
    });
    Widen(*this, statement, MatchToken(T::RightParenthesis));
}

AuditOption* TSqlGrammar::auditCreateOption() {
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    if (LAIs(1, T::Integer)) return queueDelayAuditOption(word);
    if (LAIs(1, T::Continue) || LAIs(1, T::Shutdown) || (LAIs(1, T::Identifier) && Has(GrammarFeature::AuditFilters)))
        return onFailureAuditOption(word);
    if ((LAIs(1, T::On) || LAIs(1, T::Off)) && Has(GrammarFeature::OperatorAudit)) return operatorAuditOption(word);
    if (IsString(*this, 1)) return auditGuidAuditOption(word);
    ThrowNoViableAlt();
}

AuditOption* TSqlGrammar::auditOption() {
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    if (LAIs(1, T::Integer)) return queueDelayAuditOption(word);
    if (LAIs(1, T::Continue) || LAIs(1, T::Shutdown) || (LAIs(1, T::Identifier) && Has(GrammarFeature::AuditFilters)))
        return onFailureAuditOption(word);
    if ((LAIs(1, T::On) || LAIs(1, T::Off)) && (LAIs(2, T::RightParenthesis) || LAIs(2, T::Comma))) {
        if (!Has(GrammarFeature::OperatorAudit)) return stateAuditOption(word);
        if (WordIs(word, "OPERATOR_AUDIT")) return operatorAuditOption(word);
        if (WordIs(word, "STATE")) return stateAuditOption(word);
    }
    ThrowNoViableAlt();
}

AuditOption* TSqlGrammar::queueDelayAuditOption(const antlr::RefToken& word) {
    auto* result = Create<QueueDelayAuditOption>();
    IntegerLiteral* delay = integer();
    if (!IsGuessing()) {
        Match(word.get(), "QUEUE_DELAY");
        result->SetAuditOptionKind(AuditOptionKind::QueueDelay);
        UpdateTokenInfo(result, word.get());
        result->SetDelay(delay);
    }
    return result;
}

AuditOption* TSqlGrammar::onFailureAuditOption(const antlr::RefToken& word) {
    auto* result = Create<OnFailureAuditOption>();
    if (!IsGuessing()) {
        Match(word.get(), "ON_FAILURE");
        result->SetAuditOptionKind(AuditOptionKind::OnFailure);
        UpdateTokenInfo(result, word.get());
    }
    antlr::RefToken value = LT(1);
    AuditFailureActionType action = AuditFailureActionType::Continue;
    if (LAIs(1, T::Continue)) {
        consume();
    } else if (LAIs(1, T::Shutdown)) {
        consume();
        action = AuditFailureActionType::Shutdown;
    } else if (LAIs(1, T::Identifier)) {
        consume();
        if (!IsGuessing()) Match(value.get(), "FAIL_OPERATION");
        action = AuditFailureActionType::FailOperation;
    } else {
        ThrowNoViableAlt();
    }
    if (!IsGuessing()) {
        result->SetAuditFailureActionType(action);
        UpdateTokenInfo(result, value.get());
    }
    return result;
}

AuditOption* TSqlGrammar::auditGuidAuditOption(const antlr::RefToken& word) {
    auto* result = Create<AuditGuidAuditOption>();
    StringLiteral* guid = stringLiteral();
    if (!IsGuessing()) {
        Match(word.get(), "AUDIT_GUID");
        result->SetAuditOptionKind(AuditOptionKind::AuditGuid);
        UpdateTokenInfo(result, word.get());
        ThrowIfWrongGuidFormat(guid);
        result->SetGuid(guid);
    }
    return result;
}

AuditOption* TSqlGrammar::operatorAuditOption(const antlr::RefToken& word) {
    auto* result = Create<OperatorAuditOption>();
    const OptionState state = optionOnOff(result);
    if (!IsGuessing()) {
        Match(word.get(), "OPERATOR_AUDIT");
        result->SetAuditOptionKind(AuditOptionKind::OperatorAudit);
        result->SetOptionState(state);
        UpdateTokenInfo(result, word.get());
    }
    return result;
}

AuditOption* TSqlGrammar::stateAuditOption(const antlr::RefToken& word) {
    auto* result = Create<StateAuditOption>();
    const OptionState state = optionOnOff(result);
    if (!IsGuessing()) {
        Match(word.get(), "STATE");
        result->SetAuditOptionKind(AuditOptionKind::State);
        result->SetOptionState(state);
        UpdateTokenInfo(result, word.get());
    }
    return result;
}

// ---- server audit specifications --------------------------------------------------------------

CreateServerAuditSpecificationStatement* TSqlGrammar::createServerAuditSpecificationStatement() {
    auto* result = Create<CreateServerAuditSpecificationStatement>();
    antlr::RefToken word = MatchToken(T::Identifier);
    Identifier* name = identifier();
    if (!IsGuessing()) {
        Match(word.get(), "SPECIFICATION");
        result->SetSpecificationName(name);
    }
    auditSpecificationForClause(result);
    if (LAIs(1, T::Add) && LAIs(2, T::LeftParenthesis)) {
        CommaList(*this, [&] {
            AddAndUpdateTokenInfo(result, result->Parts(), createAuditSpecificationDetail());
        });
    }
    auditSpecificationStateOpt(result);
    return result;
}

void TSqlGrammar::auditSpecificationForClause(AuditSpecificationStatement* statement) {
    ConsumeToken(T::For);
    antlr::RefToken server = MatchToken(T::Identifier);
    antlr::RefToken audit = MatchToken(T::Identifier);
    Identifier* name = identifier();
    if (!IsGuessing()) {
        statement->SetAuditName(name);
        Match(server.get(), "SERVER");
        Match(audit.get(), "AUDIT");
    }
}

AuditSpecificationPart* TSqlGrammar::createAuditSpecificationDetail() {
    auto* result = Create<AuditSpecificationPart>();
    const MatchedToken add = MatchTokenPlain(T::Add);
    ConsumeToken(T::LeftParenthesis);
    AuditActionGroupReference* group = serverAuditActionGroup();
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    if (!IsGuessing()) {
        result->SetDetail(group);
        result->SetIsDrop(false);
        UpdateTokenInfo(result, add);
        UpdateTokenInfo(result, close);
    }
    return result;
}

void TSqlGrammar::auditSpecificationStateOpt(AuditSpecificationStatement* statement) {
    if (LAIs(1, T::With) && LAIs(2, T::LeftParenthesis)) {
        consume();
        consume();
        antlr::RefToken state = MatchToken(T::Identifier);
        ConsumeToken(T::EqualsSign);
        const OptionState value = optionOnOff(statement);
        const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
        if (!IsGuessing()) {
            Match(state.get(), "STATE");
            statement->SetOptionState(value);
            UpdateTokenInfo(statement, close);
        }
        return;
    }
    securityStatementEnd();
}

// ---- ALTER SERVER AUDIT [ SPECIFICATION ] ---------------------------------------------------

TSqlStatement* TSqlGrammar::alterServerAuditStatements() {
    antlr::RefToken audit = MatchToken(T::Identifier);
    if (!IsGuessing()) Match(audit.get(), "AUDIT");
    if (NextTokenMatches("SPECIFICATION") && IsName(*this, 2)) return alterServerAuditSpecificationStatement();
    if (IsName(*this, 1)) return alterServerAuditStatement();
    ThrowNoViableAlt();
}

AlterServerAuditStatement* TSqlGrammar::alterServerAuditStatement() {
    auto* result = Create<AlterServerAuditStatement>();
    antlr::RefToken first = LT(1);
    Identifier* name = identifier();
    if (!IsGuessing()) result->SetName(name);
    // Before REMOVE WHERE, any word after the name starts MODIFY NAME and is tested once the new name is read.
    const bool modifyName = Has(GrammarFeature::AuditFilters)
                                ? LAIs(1, T::Identifier) && LAIs(2, T::Identifier) && NextTokenMatches("MODIFY")
                                : LAIs(1, T::Identifier);
    if (modifyName) {
        antlr::RefToken modify = MatchToken(T::Identifier);
        antlr::RefToken nameWord = MatchToken(T::Identifier);
        ConsumeToken(T::EqualsSign);
        Identifier* newName = identifier();
        if (!IsGuessing()) {
            result->SetNewName(newName);
            Match(modify.get(), "MODIFY");
            Match(nameWord.get(), "NAME");
        }
        return result;
    }
    if (Has(GrammarFeature::AuditFilters) && LAIs(1, T::Identifier) && LAIs(2, T::Where)) {
        antlr::RefToken remove = MatchToken(T::Identifier);
        antlr::RefToken where = MatchToken(T::Where);
        if (!IsGuessing()) {
            Match(remove.get(), "REMOVE");
            UpdateTokenInfo(result, where.get());
            result->SetIsRemoveWhere(true);
        }
        return result;
    }
    bool any = false;
    if (LAIs(1, T::To)) {
        AuditTarget* target = auditTargetClause(false);
        if (!IsGuessing()) result->SetAuditTarget(target);
        any = true;
    }
    if (LAIs(1, T::With) && LAIs(2, T::LeftParenthesis)) {
        auditWithClause(result);
        any = true;
    }
    if (LAIs(1, T::Where) && Has(GrammarFeature::AuditFilters)) {
        consume();
        BooleanExpression* where = eventBooleanExpressionOr();
        if (!IsGuessing()) result->SetWhere(where);
        any = true;
    } else if (!SecurityStatementEndsHere()) {
        ThrowNoViableAlt();
    }
    if (!IsGuessing() && !any) throw GetUnexpectedTokenErrorException(first.get());
    return result;
}

AlterServerAuditSpecificationStatement* TSqlGrammar::alterServerAuditSpecificationStatement() {
    auto* result = Create<AlterServerAuditSpecificationStatement>();
    antlr::RefToken word = MatchToken(T::Identifier);
    Identifier* name = identifier();
    if (!IsGuessing()) {
        Match(word.get(), "SPECIFICATION");
        result->SetSpecificationName(name);
    }
    if (LAIs(1, T::For)) auditSpecificationForClause(result);
    if ((LAIs(1, T::Add) || LAIs(1, T::Drop)) && LAIs(2, T::LeftParenthesis)) {
        CommaList(*this, [&] {
            AddAndUpdateTokenInfo(result, result->Parts(), auditSpecificationDetail());
        });
    }
    auditSpecificationStateOpt(result);
    return result;
}

AuditSpecificationPart* TSqlGrammar::auditSpecificationDetail() {
    auto* result = Create<AuditSpecificationPart>();
    antlr::RefToken verb = LT(1);
    bool isDrop = false;
    if (LAIs(1, T::Add)) {
        consume();
    } else if (LAIs(1, T::Drop)) {
        consume();
        isDrop = true;
    } else {
        ThrowNoViableAlt();
    }
    ConsumeToken(T::LeftParenthesis);
    AuditActionGroupReference* group = serverAuditActionGroup();
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    if (!IsGuessing()) {
        result->SetDetail(group);
        result->SetIsDrop(isDrop);
        UpdateTokenInfo(result, verb.get());
        UpdateTokenInfo(result, close);
    }
    return result;
}

// ---- audit actions ------------------------------------------------------------------------------

AuditSpecificationPart* TSqlGrammar::createAuditSpecificationDetailDb() {
    auto* result = Create<AuditSpecificationPart>();
    WidenedToken(*this, result, T::Add);
    if (!IsGuessing()) result->SetIsDrop(false);
    db::AuditDetailBody(*this, result);
    return result;
}

AuditActionSpecification* TSqlGrammar::auditActionSpecification() {
    auto* result = Create<AuditActionSpecification>();
    CommaList(*this, [&] {
        AddAndUpdateTokenInfo(result, result->Actions(), actionWithQual());
    });
    SecurityTargetObject* target = securityTargetObject(true);
    if (!IsGuessing()) result->SetTargetObject(target);
    ConsumeToken(T::By);
    CommaList(*this, [&] {
        AddAndUpdateTokenInfo(result, result->Principals(), principal());
    });
    return result;
}

DatabaseAuditAction* TSqlGrammar::actionWithQual() {
    auto* result = Create<DatabaseAuditAction>();
    antlr::RefToken word = LT(1);
    DatabaseAuditActionKind kind{};
    switch (static_cast<TSqlTokenType>(LA(1))) {
        case T::Select: kind = DatabaseAuditActionKind::Select; break;
        case T::Update: kind = DatabaseAuditActionKind::Update; break;
        case T::Insert: kind = DatabaseAuditActionKind::Insert; break;
        case T::Delete: kind = DatabaseAuditActionKind::Delete; break;
        case T::Execute: kind = DatabaseAuditActionKind::Execute; break;
        case T::References: kind = DatabaseAuditActionKind::References; break;
        case T::Identifier:
            if (!IsGuessing()) Match(word.get(), "RECEIVE");
            kind = DatabaseAuditActionKind::Receive;
            break;
        default: ThrowNoViableAlt();
    }
    consume();
    if (!IsGuessing()) {
        result->SetDatabaseAuditActionKind(kind);
        UpdateTokenInfo(result, word.get());
    }
    return result;
}

AuditActionGroupReference* TSqlGrammar::databaseAuditActionGroup() {
    auto* result = Create<AuditActionGroupReference>();
    antlr::RefToken word = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        AuditActionGroup group{};
        if (!DatabaseAuditActionGroupHelper::Instance().TryMatchOption(*word, Profile().VersionFlags(), group))
            throw GetUnexpectedTokenErrorException(word.get());
        result->SetAuditActionGroup(group);
        UpdateTokenInfo(result, word.get());
    }
    return result;
}

AuditActionGroupReference* TSqlGrammar::serverAuditActionGroup() {
    auto* result = Create<AuditActionGroupReference>();
    antlr::RefToken word = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        AuditActionGroup group{};
        if (!ServerAuditActionGroupHelper::Instance().TryMatchOption(*word, Profile().VersionFlags(), group))
            throw GetUnexpectedTokenErrorException(word.get());
        result->SetAuditActionGroup(group);
        UpdateTokenInfo(result, word.get());
    }
    return result;
}

}  // namespace kelvra::tsql
