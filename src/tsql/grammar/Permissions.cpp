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
    UpdateTokenInfo(statement, MatchToken(T::Grant).get());
    PermissionsTargetPrincipals(*this, statement, false);
    if (LAIs(1, T::With) && LAIs(2, T::Grant)) {
        consume();
        consume();
        antlr::RefToken option = MatchToken(T::Option);
        if (!IsGuessing()) statement->SetWithGrantOption(true);
        UpdateTokenInfo(statement, option.get());
    } else if (!AsOrStatementEnd(*this) || !Profile().Set(GrammarSet::StatementFollow2).member(LA(2))) {
        ThrowNoViableAlt();
    }
    securityStatementAsClauseOpt(statement);
    return statement;
}

TSqlStatement* TSqlGrammar::denyStatement90() {
    auto* statement = Create<DenyStatement>();
    UpdateTokenInfo(statement, MatchToken(T::Deny).get());
    PermissionsTargetPrincipals(*this, statement, false);
    if (LAIs(1, T::Cascade)) {
        antlr::RefToken cascade = MatchToken(T::Cascade);
        if (!IsGuessing()) statement->SetCascadeOption(true);
        UpdateTokenInfo(statement, cascade.get());
    } else if (!AsOrStatementEnd(*this)) {
        ThrowNoViableAlt();
    }
    securityStatementAsClauseOpt(statement);
    return statement;
}

TSqlStatement* TSqlGrammar::revokeStatement90() {
    auto* statement = Create<RevokeStatement>();
    UpdateTokenInfo(statement, MatchToken(T::Revoke).get());
    if (LAIs(1, T::Grant)) {
        consume();
        MatchToken(T::Option);
        MatchToken(T::For);
        if (!IsGuessing()) statement->SetIsGrantOptionFor(true);
    } else if (!kRevokeSecond.member(LA(1))) {
        ThrowNoViableAlt();
    }
    PermissionsTargetPrincipals(*this, statement, true);
    if (LAIs(1, T::Cascade)) {
        antlr::RefToken cascade = MatchToken(T::Cascade);
        if (!IsGuessing()) statement->SetIsCascade(true);
        UpdateTokenInfo(statement, cascade.get());
    } else if (!AsOrStatementEnd(*this)) {
        ThrowNoViableAlt();
    }
    securityStatementAsClauseOpt(statement);
    return statement;
}

// ---- clauses -----------------------------------------------------------------------------

Permission* TSqlGrammar::permission() {
    auto* result = Create<Permission>();
    if (!kPermissionWord.member(LA(1))) ThrowNoViableAlt();
    while (kPermissionWord.member(LA(1))) {
        antlr::RefToken at = LT(1);
        Identifier* word = securityStatementPermission();
        if (!IsGuessing()) {
            if (result->Identifiers().Count() >= 7) throw GetUnexpectedTokenErrorException(at.get());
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
    UpdateTokenInfo(target, MatchToken(T::On).get());
    // A class prefix: one to three words before "::".
    bool prefix = false;
    if (kPermissionWord.member(LA(1)) && (kPermissionWord.member(LA(2)) || LAIs(2, T::DoubleColon))) {
        prefix = Guess([&] {
            do securityStatementPermission();
            while (kPermissionWord.member(LA(1)));
            MatchToken(T::DoubleColon);
        });
    }
    if (prefix) {
        Identifier* words[3] = {nullptr, nullptr, nullptr};
        int count = 0;
        while (!LAIs(1, T::DoubleColon)) {
            antlr::RefToken at = LT(1);
            Identifier* word = securityStatementPermission();
            if (count == 3) throw GetUnexpectedTokenErrorException(at.get());
            words[count++] = word;
        }
        if (!IsGuessing()) {
            SecurityObjectKind kind = SecurityObjectKind::NotSpecified;
            if (count == 1)
                kind = ParseSecurityObjectKind(words[0]);
            else if (count == 2)
                kind = ParseSecurityObjectKindTSql170(words[0], words[1]);
            else
                kind = ParseSecurityObjectKind(words[0], words[1], words[2]);
            target->SetSecurityObjectKind(kind);
        }
        MatchToken(T::DoubleColon);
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
