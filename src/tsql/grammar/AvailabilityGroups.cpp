// Availability groups: CREATE and ALTER AVAILABILITY GROUP, the group option,
// the replica specifications and the ALTER actions.
#include "tsql/grammar/AreaSupport.h"

namespace kelvra::tsql {

using namespace area;

namespace {

// AVAILABILITY GROUP name, checking AVAILABILITY once the name is read.
template <class Node>
void GroupHead(TSqlGrammar& p, Node* statement) {
    antlr::RefToken availability = p.MatchToken(T::Identifier);
    p.ConsumeToken(T::Group);
    Identifier* name = p.identifier();
    if (p.IsGuessing()) return;
    TSqlGrammar::Match(availability.get(), "AVAILABILITY");
    statement->SetName(name);
}

// A two-valued word option `word = value`: `first` gives 0; any other value
// must read `second` and gives 1. The option covers the value word only.
template <class Option, class Value>
Option* TwoWordOption(TSqlGrammar& p, std::string_view word, AvailabilityReplicaOptionKind kind,
                      std::string_view first, std::string_view second, void (Option::*set)(Value)) {
    auto* result = p.template Create<Option>();
    antlr::RefToken option = p.MatchToken(T::Identifier);
    p.ConsumeToken(T::EqualsSign);
    antlr::RefToken value = p.MatchToken(T::Identifier);
    if (p.IsGuessing()) return result;
    TSqlGrammar::Match(option.get(), word);
    result->SetAvailabilityReplicaOptionKind(kind);
    if (!WordIs(value, first)) TSqlGrammar::Match(value.get(), second);
    (result->*set)(static_cast<Value>(WordIs(value, first) ? 0 : 1));
    p.UpdateTokenInfo(result, value.get());
    return result;
}

// ROLE_WORD ( ALLOW_CONNECTIONS = { NO | other | ALL } ); `other` gives `otherValue`.
template <class Option>
Option* RoleOption(TSqlGrammar& p, std::string_view word, AvailabilityReplicaOptionKind kind, std::string_view other,
                   AllowConnectionsOptionKind otherValue) {
    auto* result = p.template Create<Option>();
    antlr::RefToken role = p.MatchToken(T::Identifier);
    p.ConsumeToken(T::LeftParenthesis);
    antlr::RefToken allow = p.MatchToken(T::Identifier);
    p.ConsumeToken(T::EqualsSign);
    if (!p.IsGuessing()) {
        TSqlGrammar::Match(role.get(), word);
        TSqlGrammar::Match(allow.get(), "ALLOW_CONNECTIONS");
        result->SetAvailabilityReplicaOptionKind(kind);
    }
    AllowConnectionsOptionKind value = AllowConnectionsOptionKind::No;
    antlr::RefToken token = p.LT(1);
    if (p.LAIs(1, T::All)) {
        p.ConsumeToken(T::All);
        value = AllowConnectionsOptionKind::All;
    } else if (p.LAIs(1, T::Identifier)) {
        p.ConsumeToken(T::Identifier);
        if (!p.IsGuessing() && !WordIs(token, "NO")) {
            TSqlGrammar::Match(token.get(), other);
            value = otherValue;
        }
    } else {
        p.ThrowNoViableAlt();
    }
    const TSqlParserRuntime::MatchedToken close = p.MatchTokenPlain(T::RightParenthesis);
    if (!p.IsGuessing()) {
        result->SetAllowConnectionsOptionKind(value);
        p.UpdateTokenInfo(result, token.get());
        p.UpdateTokenInfo(result, close);
    }
    return result;
}

}  // namespace

// ---- statements ----------------------------------------------------------------------------

TSqlStatement* TSqlGrammar::createAvailabilityGroupStatement() {
    return headedStatement<CreateAvailabilityGroupStatement>(T::Create, [&](CreateAvailabilityGroupStatement* result) {
        GroupHead(*this, result);
        if (LAIs(1, T::With)) {
            ConsumeToken(T::With);
            ConsumeToken(T::LeftParenthesis);
            LiteralAvailabilityGroupOption* option = availabilityGroupOption();
            if (!IsGuessing()) AddAndUpdateTokenInfo(result, result->Options(), option);
            ConsumeToken(T::RightParenthesis);
        } else if (!LAIs(1, T::For)) {
            ThrowNoViableAlt();
        }
        ConsumeToken(T::For);
        if (LAIs(1, T::Database)) {
            ConsumeToken(T::Database);
            CommaList(*this, [&] {
                Identifier* database = identifier();
                if (!IsGuessing()) AddAndUpdateTokenInfo(result, result->Databases(), database);
            });
        } else if (!LAIs(1, T::Identifier)) {
            ThrowNoViableAlt();
        }
        antlr::RefToken replica = MatchToken(T::Identifier);
        ConsumeToken(T::On);
        bool first = true;
        CommaList(*this, [&] {
            AvailabilityReplica* item = availabilityReplica();
            if (first) checkWord(replica, "REPLICA");
            first = false;
            if (!IsGuessing()) AddAndUpdateTokenInfo(result, result->Replicas(), item);
        });
    });
}

TSqlStatement* TSqlGrammar::alterAvailabilityGroupStatement() {
    return headedStatement<AlterAvailabilityGroupStatement>(T::Alter, [&](AlterAvailabilityGroupStatement* result) {
        GroupHead(*this, result);
        if (LAIs(1, T::Add) && LAIs(2, T::Database))
            alterAvailabilityGroupAddDatabase(result);
        else if (LAIs(1, T::Identifier) && LAIs(2, T::Database))
            alterAvailabilityGroupRemoveDatabase(result);
        else if (LAIs(1, T::Add) && LAIs(2, T::Identifier))
            alterAvailabilityGroupAddReplica(result);
        else if (NextTokenMatches("MODIFY") && LAIs(2, T::Identifier))
            alterAvailabilityGroupModifyReplica(result);
        else if (NextTokenMatches("REMOVE") && LAIs(2, T::Identifier))
            alterAvailabilityGroupRemoveReplica(result);
        else if (LAIs(1, T::Set))
            alterAvailabilityGroupSetOption(result);
        else if ((LAIs(1, T::Join) || LAIs(1, T::Identifier)) && IsStatementFollow(*this, 2))
            alterAvailabilityGroupTakeAction(result);
        else
            ThrowNoViableAlt();
    });
}

// ---- group option and replicas ---------------------------------------------------------------

LiteralAvailabilityGroupOption* TSqlGrammar::availabilityGroupOption() {
    auto* result = Create<LiteralAvailabilityGroupOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    IntegerLiteral* value = integer();
    if (!IsGuessing()) {
        Match(word.get(), "REQUIRED_COPIES_TO_COMMIT");
        result->SetValue(value);
    }
    return result;
}

AvailabilityReplica* TSqlGrammar::availabilityReplica() {
    AvailabilityReplica* result = availabilityReplicaName();
    ConsumeToken(T::With);
    ConsumeToken(T::LeftParenthesis);
    std::uint64_t seen = 0;
    CommaList(*this, [&] {
        antlr::RefToken word = LT(1);
        AvailabilityReplicaOption* option = availabilityReplicaOption();
        if (IsGuessing()) return;
        const auto kind = static_cast<std::int32_t>(option->AvailabilityReplicaOptionKind());
        if (HasUntil(GrammarFeature::RepeatedBlockAndReplicaOptionAtWord, GrammarFeature::AtWordAndRemoveChecksDropped))
            CheckDuplicateAt(seen, kind, word);
        else
            CheckDuplicate(seen, kind, option);
        AddAndUpdateTokenInfo(result, result->Options(), option);
    });
    Widen(*this, result, MatchToken(T::RightParenthesis));
    return result;
}

AvailabilityReplica* TSqlGrammar::availabilityReplicaName() {
    auto* result = Create<AvailabilityReplica>();
    StringLiteral* server = stringLiteral();
    if (!IsGuessing()) result->SetServerName(server);
    return result;
}

AvailabilityReplicaOption* TSqlGrammar::availabilityReplicaOption() {
    if (LAIs(1, T::Identifier) && LAIs(2, T::EqualsSign)) {
        if (NextTokenMatches("AVAILABILITY_MODE")) return availabilityModeReplicaOption();
        if (NextTokenMatches("FAILOVER_MODE")) return failoverModeReplicaOption();
        return literalReplicaOption();
    }
    if (LAIs(1, T::Identifier) && LAIs(2, T::LeftParenthesis)) {
        if (NextTokenMatches("SECONDARY_ROLE")) return secondaryRoleReplicaOption();
        if (NextTokenMatches("PRIMARY_ROLE")) return primaryRoleReplicaOption();
    }
    ThrowNoViableAlt();
}

AvailabilityModeReplicaOption* TSqlGrammar::availabilityModeReplicaOption() {
    return TwoWordOption(*this, "AVAILABILITY_MODE", AvailabilityReplicaOptionKind::AvailabilityMode,
                         "SYNCHRONOUS_COMMIT", "ASYNCHRONOUS_COMMIT",
                         &AvailabilityModeReplicaOption::SetAvailabilityModeOptionKind);
}

FailoverModeReplicaOption* TSqlGrammar::failoverModeReplicaOption() {
    return TwoWordOption(*this, "FAILOVER_MODE", AvailabilityReplicaOptionKind::FailoverMode, "AUTOMATIC", "MANUAL",
                         &FailoverModeReplicaOption::SetFailoverMode);
}

SecondaryRoleReplicaOption* TSqlGrammar::secondaryRoleReplicaOption() {
    return RoleOption<SecondaryRoleReplicaOption>(*this, "SECONDARY_ROLE", AvailabilityReplicaOptionKind::SecondaryRole,
                                                  "READ_ONLY", AllowConnectionsOptionKind::ReadOnly);
}

PrimaryRoleReplicaOption* TSqlGrammar::primaryRoleReplicaOption() {
    return RoleOption<PrimaryRoleReplicaOption>(*this, "PRIMARY_ROLE", AvailabilityReplicaOptionKind::PrimaryRole,
                                                "READ_WRITE", AllowConnectionsOptionKind::ReadWrite);
}

// ENDPOINT_URL = 'url' | SESSION_TIMEOUT = integer | APPLY_DELAY = integer
LiteralReplicaOption* TSqlGrammar::literalReplicaOption() {
    auto* result = Create<LiteralReplicaOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    Literal* value = nullptr;
    AvailabilityReplicaOptionKind kind = AvailabilityReplicaOptionKind::EndpointUrl;
    if (LAIs(1, T::Integer)) {
        value = integer();
        if (!IsGuessing()) {
            if (WordIs(word, "SESSION_TIMEOUT")) {
                kind = AvailabilityReplicaOptionKind::SessionTimeout;
            } else {
                Match(word.get(), "APPLY_DELAY");
                kind = AvailabilityReplicaOptionKind::ApplyDelay;
            }
        }
    } else if (IsString(*this, 1)) {
        value = stringLiteral();
        if (!IsGuessing()) Match(word.get(), "ENDPOINT_URL");
    } else {
        ThrowNoViableAlt();
    }
    if (!IsGuessing()) {
        result->SetAvailabilityReplicaOptionKind(kind);
        result->SetValue(value);
    }
    return result;
}

// ---- ALTER actions -----------------------------------------------------------------------------

// ADD DATABASE name { , name }
void TSqlGrammar::alterAvailabilityGroupAddDatabase(AlterAvailabilityGroupStatement* statement) {
    ConsumeToken(T::Add);
    ConsumeToken(T::Database);
    CommaList(*this, [&] {
        Identifier* database = identifier();
        if (!IsGuessing()) AddAndUpdateTokenInfo(statement, statement->Databases(), database);
    });
    if (!IsGuessing()) statement->SetAlterAvailabilityGroupStatementType(AlterAvailabilityGroupStatementType::AddDatabase);
}

// REMOVE DATABASE name { , name }
void TSqlGrammar::alterAvailabilityGroupRemoveDatabase(AlterAvailabilityGroupStatement* statement) {
    antlr::RefToken remove = MatchToken(T::Identifier);
    ConsumeToken(T::Database);
    bool first = true;
    CommaList(*this, [&] {
        Identifier* database = identifier();
        if (first) checkWord(remove, "REMOVE");
        first = false;
        if (!IsGuessing()) AddAndUpdateTokenInfo(statement, statement->Databases(), database);
    });
    if (!IsGuessing())
        statement->SetAlterAvailabilityGroupStatementType(AlterAvailabilityGroupStatementType::RemoveDatabase);
}

namespace {

// verb REPLICA ON replica { , replica }: `verb` is ADD (a reserved word) or a
// word checked against `verbWord`; the words are checked once the first
// replica is read.
void ReplicaList(TSqlGrammar& p, AlterAvailabilityGroupStatement* statement, const char* verbWord,
                 AvailabilityReplica* (TSqlGrammar::*item)(), AlterAvailabilityGroupStatementType type) {
    antlr::RefToken verb = p.MatchToken(verbWord ? T::Identifier : T::Add);
    antlr::RefToken replica = p.MatchToken(T::Identifier);
    p.ConsumeToken(T::On);
    bool first = true;
    CommaList(p, [&] {
        AvailabilityReplica* element = (p.*item)();
        if (p.IsGuessing()) return;
        if (first) {
            if (verbWord) TSqlGrammar::Match(verb.get(), verbWord);
            TSqlGrammar::Match(replica.get(), "REPLICA");
        }
        first = false;
        p.AddAndUpdateTokenInfo(statement, statement->Replicas(), element);
    });
    if (!p.IsGuessing()) statement->SetAlterAvailabilityGroupStatementType(type);
}

}  // namespace

void TSqlGrammar::alterAvailabilityGroupAddReplica(AlterAvailabilityGroupStatement* statement) {
    ReplicaList(*this, statement, nullptr, &TSqlGrammar::availabilityReplica,
                AlterAvailabilityGroupStatementType::AddReplica);
}

void TSqlGrammar::alterAvailabilityGroupModifyReplica(AlterAvailabilityGroupStatement* statement) {
    ReplicaList(*this, statement, "MODIFY", &TSqlGrammar::availabilityReplica,
                AlterAvailabilityGroupStatementType::ModifyReplica);
}

void TSqlGrammar::alterAvailabilityGroupRemoveReplica(AlterAvailabilityGroupStatement* statement) {
    ReplicaList(*this, statement, "REMOVE", &TSqlGrammar::availabilityReplicaName,
                AlterAvailabilityGroupStatementType::RemoveReplica);
}

// SET ( option )
void TSqlGrammar::alterAvailabilityGroupSetOption(AlterAvailabilityGroupStatement* statement) {
    ConsumeToken(T::Set);
    ConsumeToken(T::LeftParenthesis);
    LiteralAvailabilityGroupOption* option = availabilityGroupOption();
    if (!IsGuessing()) AddAndUpdateTokenInfo(statement, statement->Options(), option);
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    if (!IsGuessing()) {
        statement->SetAlterAvailabilityGroupStatementType(AlterAvailabilityGroupStatementType::Set);
        UpdateTokenInfo(statement, close);
    }
}

void TSqlGrammar::alterAvailabilityGroupTakeAction(AlterAvailabilityGroupStatement* statement) {
    AlterAvailabilityGroupAction* action = nullptr;
    if (NextTokenMatches("FAILOVER") && IsStatementFollow(*this, 2))
        action = alterAvailabilityGroupFailoverAction();
    else if ((LAIs(1, T::Join) || LAIs(1, T::Identifier)) && IsStatementFollow(*this, 2))
        action = alterAvailabilityGroupAction();
    else
        ThrowNoViableAlt();
    if (!IsGuessing()) {
        statement->SetAction(action);
        statement->SetAlterAvailabilityGroupStatementType(AlterAvailabilityGroupStatementType::Action);
    }
}

AlterAvailabilityGroupFailoverAction* TSqlGrammar::alterAvailabilityGroupFailoverAction() {
    auto* result = Create<AlterAvailabilityGroupFailoverAction>();
    antlr::RefToken failover = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        Match(failover.get(), "FAILOVER");
        result->SetAlterAvailabilityGroupActionType(AlterAvailabilityGroupActionType::Failover);
        UpdateTokenInfo(result, failover.get());
    }
    if (LAIs(1, T::With) && LAIs(2, T::LeftParenthesis)) {
        ConsumeToken(T::With);
        ConsumeToken(T::LeftParenthesis);
        AlterAvailabilityGroupFailoverOption* option = alterAvailabilityGroupFailoverOption();
        if (!IsGuessing()) AddAndUpdateTokenInfo(result, result->Options(), option);
        Widen(*this, result, MatchToken(T::RightParenthesis));
    }
    return result;
}

AlterAvailabilityGroupAction* TSqlGrammar::alterAvailabilityGroupAction() {
    auto* result = Create<AlterAvailabilityGroupAction>();
    antlr::RefToken word = LT(1);
    if (LAIs(1, T::Join))
        ConsumeToken(T::Join);
    else
        ConsumeToken(T::Identifier);
    if (!IsGuessing()) {
        result->SetAlterAvailabilityGroupActionType(LookUp<AlterAvailabilityGroupActionTypeHelper>(*this, word));
        UpdateTokenInfo(result, word.get());
    }
    return result;
}

AlterAvailabilityGroupFailoverOption* TSqlGrammar::alterAvailabilityGroupFailoverOption() {
    auto* result = Create<AlterAvailabilityGroupFailoverOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    StringLiteral* value = stringLiteral();
    if (!IsGuessing()) {
        Match(word.get(), "TARGET");
        result->SetFailoverActionOptionKind(FailoverActionOptionKind::Target);
        result->SetValue(value);
    }
    return result;
}

}  // namespace kelvra::tsql
