// GRANT, DENY and REVOKE with their permission lists, securables and principals.
#include "tsql/grammar/ModulesSupport.h"

namespace kelvra::tsql {

using namespace expr;
using namespace modules;

namespace {

// The tokens a permission or a securable class may be made of.
constexpr TokenSet kPermissionWord =
    (TokenSet::Range(T::Add, T::StopList) - TokenSet{T::From, T::Grant, T::On, T::To, T::Where}) |
    TokenSet{T::Identifier} | sets::PermissionOnlyTypes;

// What may stand after REVOKE when no GRANT OPTION FOR follows.
constexpr TokenSet kRevokeSecond =
    (TokenSet::Range(T::Add, T::StopList) - TokenSet{T::From, T::Grant, T::On, T::To, T::Where, T::Dump, T::Load}) |
    TokenSet{T::Identifier};

// The tokens that may follow a statement, plus AS.
bool AsOrStatementEnd(TSqlGrammar& p) {
    return p.LAIs(1, T::As) || p.Profile().Set(GrammarSet::StatementFollow1).member(p.LA(1));
}

// The common steps of the three statements: permissions, target, the
// principals keyword (already checked by the caller) and principals.
void PermissionsTargetPrincipals(TSqlGrammar& p, SecurityStatement* statement, bool principalsFrom) {
    bool hasColumns = false;
    p.permissionsList(statement, hasColumns);
    p.securityStatementTargetObjectOpt(statement, hasColumns);
    if (p.LAIs(1, T::To) || (principalsFrom && p.LAIs(1, T::From)))
        p.consume();
    else
        p.ThrowNoViableAlt();
    p.securityStatementPrincipalList(statement);
}

}  // namespace

TSqlStatement* TSqlGrammar::grantStatement90() {
    auto* statement = Create<GrantStatement>();
    UpdateTokenInfo(statement, MatchTokenPlain(T::Grant));
    PermissionsTargetPrincipals(*this, statement, false);
    if (LAIs(1, T::With) && LAIs(2, T::Grant)) {
        consume();
        consume();
        const MatchedToken option = MatchTokenPlain(T::Option);
        if (!IsGuessing()) statement->SetWithGrantOption(true);
        UpdateTokenInfo(statement, option);
    } else if (!AsOrStatementEnd(*this) || !Profile().Set(GrammarSet::StatementFollow2).member(LA(2))) {
        ThrowNoViableAlt();
    }
    securityStatementAsClauseOpt(statement);
    return statement;
}

TSqlStatement* TSqlGrammar::denyStatement90() {
    auto* statement = Create<DenyStatement>();
    UpdateTokenInfo(statement, MatchTokenPlain(T::Deny));
    PermissionsTargetPrincipals(*this, statement, false);
    if (LAIs(1, T::Cascade)) {
        const MatchedToken cascade = MatchTokenPlain(T::Cascade);
        if (!IsGuessing()) statement->SetCascadeOption(true);
        UpdateTokenInfo(statement, cascade);
    } else if (!AsOrStatementEnd(*this)) {
        ThrowNoViableAlt();
    }
    securityStatementAsClauseOpt(statement);
    return statement;
}

TSqlStatement* TSqlGrammar::revokeStatement90() {
    auto* statement = Create<RevokeStatement>();
    UpdateTokenInfo(statement, MatchTokenPlain(T::Revoke));
    if (LAIs(1, T::Grant)) {
        consume();
        ConsumeToken(T::Option);
        ConsumeToken(T::For);
        if (!IsGuessing()) statement->SetIsGrantOptionFor(true);
    } else if (!kRevokeSecond.member(LA(1))) {
        ThrowNoViableAlt();
    }
    PermissionsTargetPrincipals(*this, statement, true);
    if (LAIs(1, T::Cascade)) {
        const MatchedToken cascade = MatchTokenPlain(T::Cascade);
        if (!IsGuessing()) statement->SetIsCascade(true);
        UpdateTokenInfo(statement, cascade);
    } else if (!AsOrStatementEnd(*this)) {
        ThrowNoViableAlt();
    }
    securityStatementAsClauseOpt(statement);
    return statement;
}

// ---- grammar 80 ------------------------------------------------------------------------

namespace {

bool StatementEnds80(TSqlGrammar& p) { return p.Profile().Set(GrammarSet::StatementFollow1).member(p.LA(1)); }

// [ AS name ] then the end of the statement.
Identifier* AsClause80(TSqlGrammar& p) {
    Identifier* name = nullptr;
    if (p.LAIs(1, T::As)) {
        p.consume();
        name = p.identifier();
    } else if (!StatementEnds80(p)) {
        p.ThrowNoViableAlt();
    }
    return name;
}

// element TO | FROM users, stored in `statement`.
void ElementAndUsers80(TSqlGrammar& p, SecurityStatementBody80* statement, bool usersFrom) {
    SecurityElement80* element = p.securityElement80();
    if (!p.IsGuessing()) statement->SetSecurityElement80(element);
    if (p.LAIs(1, T::To) || (usersFrom && p.LAIs(1, T::From)))
        p.consume();
    else if (usersFrom)
        p.ThrowNoViableAlt();
    else
        p.ConsumeToken(T::To);
    SecurityUserClause80* users = p.securityUserClause80();
    if (!p.IsGuessing()) statement->SetSecurityUserClause80(users);
}

// [ CASCADE ]: true when written, the statement widened over it.
bool Cascade80(TSqlGrammar& p, TSqlFragment* statement) {
    if (!p.LAIs(1, T::Cascade)) return false;
    p.UpdateTokenInfo(statement, p.MatchTokenPlain(T::Cascade));
    return true;
}

}  // namespace

TSqlStatement* TSqlGrammar::grantStatement80() {
    auto* statement = Create<GrantStatement80>();
    UpdateTokenInfo(statement, MatchTokenPlain(T::Grant));
    ElementAndUsers80(*this, statement, false);
    if (LAIs(1, T::With)) {
        consume();
        ConsumeToken(T::Grant);
        const MatchedToken option = MatchTokenPlain(T::Option);
        if (!IsGuessing()) statement->SetWithGrantOption(true);
        UpdateTokenInfo(statement, option);
    } else if (!LAIs(1, T::As) && !StatementEnds80(*this)) {
        ThrowNoViableAlt();
    }
    Identifier* as = AsClause80(*this);
    if (!IsGuessing() && as != nullptr) statement->SetAs(as);
    return statement;
}

TSqlStatement* TSqlGrammar::denyStatement80() {
    auto* statement = Create<DenyStatement80>();
    UpdateTokenInfo(statement, MatchTokenPlain(T::Deny));
    ElementAndUsers80(*this, statement, false);
    const bool cascade = Cascade80(*this, statement);
    if (!cascade && !StatementEnds80(*this)) ThrowNoViableAlt();
    if (!IsGuessing()) statement->SetCascadeOption(cascade);
    return statement;
}

TSqlStatement* TSqlGrammar::revokeStatement80() {
    static constexpr TokenSet kRevokeSecond80{T::All,     T::Backup,     T::Create, T::Delete, T::Exec,  T::Execute,
                                              T::Insert,  T::References, T::Select, T::Update, T::Grant};
    auto* statement = Create<RevokeStatement80>();
    const MatchedToken revoke = MatchTokenPlain(T::Revoke);
    if (!kRevokeSecond80.member(LA(1))) ThrowNoViableAlt();
    if (LAIs(1, T::Grant)) {
        consume();
        ConsumeToken(T::Option);
        ConsumeToken(T::For);
        if (!IsGuessing()) statement->SetHasGrantOptionFor(true);
    }
    UpdateTokenInfo(statement, revoke);
    ElementAndUsers80(*this, statement, true);
    const bool cascade = Cascade80(*this, statement);
    if (!cascade && !LAIs(1, T::As) && !StatementEnds80(*this)) ThrowNoViableAlt();
    Identifier* as = AsClause80(*this);
    if (!IsGuessing()) {
        statement->SetHasCascade(cascade);
        if (as != nullptr) statement->SetAs(as);
    }
    return statement;
}

SecurityElement80* TSqlGrammar::securityElement80() {
    static constexpr TokenSet kPrivilegeStart{T::All,    T::Delete, T::Exec,   T::Execute,
                                              T::Insert, T::References, T::Select, T::Update};
    static constexpr TokenSet kPrivilegeSecond{T::On, T::LeftParenthesis, T::Comma, T::Identifier};
    if (LAIs(1, T::All) && (LAIs(2, T::From) || LAIs(2, T::To))) return commandSecurityElementAll80();
    if (LAIs(1, T::Backup) || LAIs(1, T::Create)) return commandSecurityElement80();
    if (kPrivilegeStart.member(LA(1)) && kPrivilegeSecond.member(LA(2))) return privilegeSecurityElement80();
    ThrowNoViableAlt();
}

CommandSecurityElement80* TSqlGrammar::commandSecurityElementAll80() {
    auto* element = Create<CommandSecurityElement80>();
    const MatchedToken all = MatchTokenPlain(T::All);
    if (!IsGuessing()) element->SetIsAll(true);
    UpdateTokenInfo(element, all);
    return element;
}

CommandSecurityElement80* TSqlGrammar::commandSecurityElement80() {
    auto* element = Create<CommandSecurityElement80>();
    command80(element);
    while (LAIs(1, T::Comma)) {
        consume();
        command80(element);
    }
    return element;
}

void TSqlGrammar::command80(CommandSecurityElement80* element) {
    CommandOptions bit = CommandOptions::None;
    if (LAIs(1, T::Create)) {
        UpdateTokenInfo(element, MatchTokenPlain(T::Create));
        switch (LAType(1)) {
            case T::Database: bit = CommandOptions::CreateDatabase; break;
            case T::Default: bit = CommandOptions::CreateDefault; break;
            case T::Proc:
            case T::Procedure: bit = CommandOptions::CreateProcedure; break;
            case T::Function: bit = CommandOptions::CreateFunction; break;
            case T::Rule: bit = CommandOptions::CreateRule; break;
            case T::Table: bit = CommandOptions::CreateTable; break;
            case T::View: bit = CommandOptions::CreateView; break;
            default: ThrowNoViableAlt();
        }
        UpdateTokenInfo(element, LT(1));
        consume();
    } else {
        UpdateTokenInfo(element, MatchTokenPlain(T::Backup));
        if (LAIs(1, T::Database)) {
            UpdateTokenInfo(element, MatchTokenPlain(T::Database));
            bit = CommandOptions::BackupDatabase;
        } else if (LAIs(1, T::Identifier)) {
            antlr::RefToken log = MatchToken(T::Identifier);
            UpdateTokenInfo(element, log.get());
            if (!IsGuessing()) Match(log.get(), "LOG");
            bit = CommandOptions::BackupLog;
        } else {
            ThrowNoViableAlt();
        }
    }
    if (!IsGuessing())
        element->SetCommandOptions(static_cast<CommandOptions>(static_cast<std::int32_t>(element->CommandOptions()) |
                                                               static_cast<std::int32_t>(bit)));
}

PrivilegeSecurityElement80* TSqlGrammar::privilegeSecurityElement80() {
    auto* element = Create<PrivilegeSecurityElement80>();
    AddAndUpdateTokenInfo(element, element->Privileges(), privilege80());
    while (LAIs(1, T::Comma)) {
        consume();
        AddAndUpdateTokenInfo(element, element->Privileges(), privilege80());
    }
    ConsumeToken(T::On);
    SchemaObjectName* name = schemaObjectThreePartName();
    if (!IsGuessing()) element->SetSchemaObjectName(name);
    if (LAIs(1, T::LeftParenthesis))
        columnNameList(element, element->Columns());
    else if (!LAIs(1, T::From) && !LAIs(1, T::To))
        ThrowNoViableAlt();
    return element;
}

Privilege80* TSqlGrammar::privilege80() {
    auto* privilege = Create<Privilege80>();
    PrivilegeType80 type = PrivilegeType80::All;
    switch (LAType(1)) {
        case T::All: type = PrivilegeType80::All; break;
        case T::Select: type = PrivilegeType80::Select; break;
        case T::Insert: type = PrivilegeType80::Insert; break;
        case T::Delete: type = PrivilegeType80::Delete; break;
        case T::Update: type = PrivilegeType80::Update; break;
        case T::Exec:
        case T::Execute: type = PrivilegeType80::Execute; break;
        case T::References: type = PrivilegeType80::References; break;
        default: ThrowNoViableAlt();
    }
    const bool all = LAIs(1, T::All);
    UpdateTokenInfo(privilege, LT(1));
    consume();
    if (!IsGuessing()) privilege->SetPrivilegeType80(type);
    if (all) {
        if (LAIs(1, T::Identifier)) {
            antlr::RefToken word = MatchToken(T::Identifier);
            if (!IsGuessing()) Match(word.get(), "PRIVILEGES");
            UpdateTokenInfo(privilege, word.get());
        } else if (!LAIs(1, T::Comma) && !LAIs(1, T::LeftParenthesis) && !LAIs(1, T::On)) {
            ThrowNoViableAlt();
        }
    }
    if (LAIs(1, T::LeftParenthesis))
        columnNameList(privilege, privilege->Columns());
    else if (!LAIs(1, T::On) && !LAIs(1, T::Comma))
        ThrowNoViableAlt();
    return privilege;
}

SecurityUserClause80* TSqlGrammar::securityUserClause80() {
    auto* clause = Create<SecurityUserClause80>();
    if (LAIs(1, T::Null) || LAIs(1, T::Public)) {
        const UserType80 type = LAIs(1, T::Null) ? UserType80::Null : UserType80::Public;
        UpdateTokenInfo(clause, LT(1));
        consume();
        if (!IsGuessing()) clause->SetUserType80(type);
    } else if (LAIs(1, T::Identifier) || LAIs(1, T::QuotedIdentifier)) {
        if (!IsGuessing()) clause->SetUserType80(UserType80::Users);
        AddAndUpdateTokenInfo(clause, clause->Users(), identifier());
        while (LAIs(1, T::Comma)) {
            consume();
            AddAndUpdateTokenInfo(clause, clause->Users(), identifier());
        }
    } else {
        ThrowNoViableAlt();
    }
    return clause;
}

// ---- clauses -----------------------------------------------------------------------------

Permission* TSqlGrammar::permission() {
    auto* result = Create<Permission>();
    if (!kPermissionWord.member(LA(1))) ThrowNoViableAlt();
    while (kPermissionWord.member(LA(1))) {
        antlr::RefToken at = LT(1);
        Identifier* word = securityStatementPermission();
        if (!IsGuessing()) {
            const std::int32_t most = Has(GrammarFeature::SevenWordPermissions) ? 7 : 5;
            if (result->Identifiers().Count() >= most) throw GetUnexpectedTokenErrorException(at.get());
            AddAndUpdateTokenInfo(result, result->Identifiers(), word);
        }
    }
    if (LAIs(1, T::LeftParenthesis))
        columnNameList(result, result->Columns());
    else if (!LAIs(1, T::To) && !LAIs(1, T::Comma) && !LAIs(1, T::On) && !LAIs(1, T::From))
        ThrowNoViableAlt();
    return result;
}

void TSqlGrammar::permissionsList(SecurityStatement* statement, bool& hasColumns) {
    for (;;) {
        Permission* item = permission();
        if (!IsGuessing()) {
            if (item->Columns().Count() > 0) hasColumns = true;
            AddAndUpdateTokenInfo(statement, statement->Permissions(), item);
        }
        if (!LAIs(1, T::Comma)) break;
        consume();
    }
}

void TSqlGrammar::securityStatementTargetObjectOpt(SecurityStatement* statement, bool hasColumns) {
    if (LAIs(1, T::From) || LAIs(1, T::To)) return;
    if (!LAIs(1, T::On)) ThrowNoViableAlt();
    SecurityTargetObject* target = securityTargetObject(hasColumns);
    if (!IsGuessing()) statement->SetSecurityTargetObject(target);
}

void TSqlGrammar::securityTargetObjectCommon(SecurityTargetObject* target) {
    auto* name = Create<SecurityTargetObjectName>();
    UpdateTokenInfo(target, MatchTokenPlain(T::On));
    // A class prefix: one to three words before "::".
    bool prefix = false;
    if (kPermissionWord.member(LA(1)) && (kPermissionWord.member(LA(2)) || LAIs(2, T::DoubleColon))) {
        prefix = Guess([&] {
            do securityStatementPermission();
            while (kPermissionWord.member(LA(1)));
            ConsumeToken(T::DoubleColon);
        });
    }
    if (prefix) {
        Identifier* words[3] = {nullptr, nullptr, nullptr};
        int count = 0;
        // At most three words: the class is looked up before "::" is matched,
        // so a fourth word fails there unless the words are already refused.
        while (count < 3 && !LAIs(1, T::DoubleColon)) words[count++] = securityStatementPermission();
        if (!IsGuessing()) {
            SecurityObjectKind kind = SecurityObjectKind::NotSpecified;
            // A sequence is a securable of its own wherever sequences exist.
            if (count == 1 && Has(GrammarFeature::Sequences) &&
                text::EqualsIgnoreCaseAscii(Require(words[0])->Value(), "SEQUENCE"))
                kind = SecurityObjectKind::Sequence;
            else if (count == 1)
                kind = ParseSecurityObjectKind(words[0]);
            else if (count == 2)
                kind = Has(GrammarFeature::ExternalModels) ? ParseSecurityObjectKindTSql170(words[0], words[1])
                                                           : ParseSecurityObjectKind(words[0], words[1]);
            else
                kind = ParseSecurityObjectKind(words[0], words[1], words[2]);
            target->SetSecurityObjectKind(kind);
        }
        ConsumeToken(T::DoubleColon);
    } else {
        static constexpr TokenSet kSecond{T::Dot,           T::Identifier, T::QuotedIdentifier,
                                          T::LeftParenthesis, T::To,     T::From, T::By};
        if (!(LAIs(1, T::Dot) || LAIs(1, T::Identifier) || LAIs(1, T::QuotedIdentifier)) || !kSecond.member(LA(2)))
            ThrowNoViableAlt();
    }
    MultiPartIdentifier* objectName = multiPartIdentifier(-1);
    if (!IsGuessing()) {
        name->SetObjectName(objectName);
        target->SetSecurityTargetObjectName(name);
    }
}

SecurityTargetObject* TSqlGrammar::authorizationTargetObject() {
    auto* target = Create<SecurityTargetObject>();
    securityTargetObjectCommon(target);
    return target;
}

SecurityTargetObject* TSqlGrammar::securityTargetObject(bool columnsRefused) {
    auto* target = Create<SecurityTargetObject>();
    securityTargetObjectCommon(target);
    if (LAIs(1, T::LeftParenthesis)) {
        columnNameList(target, target->Columns());
        if (columnsRefused && !IsGuessing() && target->Columns().Count() > 0)
            ThrowIncorrectSyntaxErrorException(Require(GetFirstToken(target->Columns()[0])));
    } else if (!LAIs(1, T::To) && !LAIs(1, T::From) && !LAIs(1, T::By)) {
        ThrowNoViableAlt();
    }
    return target;
}

void TSqlGrammar::securityStatementPrincipalList(SecurityStatement* statement) {
    for (;;) {
        AddAndUpdateTokenInfo(statement, statement->Principals(), principal());
        if (!LAIs(1, T::Comma)) break;
        consume();
    }
}

void TSqlGrammar::securityStatementAsClauseOpt(SecurityStatement* statement) {
    if (LAIs(1, T::As)) {
        consume();
        Identifier* name = identifier();
        if (!IsGuessing()) statement->SetAs(name);
    } else if (!Profile().Set(GrammarSet::StatementFollow1).member(LA(1))) {
        ThrowNoViableAlt();
    }
}

SecurityPrincipal* TSqlGrammar::principal() {
    auto* result = Create<SecurityPrincipal>();
    if (LAIs(1, T::Null) || LAIs(1, T::Public)) {
        const PrincipalType type = LAIs(1, T::Null) ? PrincipalType::Null : PrincipalType::Public;
        UpdateTokenInfo(result, LT(1));
        consume();
        if (!IsGuessing()) result->SetPrincipalType(type);
    } else if (LAIs(1, T::Identifier) || LAIs(1, T::QuotedIdentifier)) {
        Identifier* name = identifier();
        if (!IsGuessing()) {
            result->SetIdentifier(name);
            result->SetPrincipalType(PrincipalType::Identifier);
        }
    } else {
        ThrowNoViableAlt();
    }
    return result;
}

}  // namespace kelvra::tsql
