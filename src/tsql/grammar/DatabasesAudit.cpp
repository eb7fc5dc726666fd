// CREATE and ALTER DATABASE AUDIT SPECIFICATION, and the database scoped
// credentials of CREATE and ALTER DATABASE.
#include "tsql/grammar/DatabasesSupport.h"

namespace kelvra::tsql {

using namespace db;

// AUDIT SPECIFICATION name FOR SERVER AUDIT a [ ADD ( ... ) { , ADD ( ... ) } ] [ WITH ( STATE = ... ) ]
CreateDatabaseAuditSpecificationStatement* TSqlGrammar::createDatabaseAuditSpecification() {
    auto* result = Create<CreateDatabaseAuditSpecificationStatement>();
    antlr::RefToken audit = MatchToken(T::Identifier);
    antlr::RefToken specification = MatchToken(T::Identifier);
    Identifier* name = identifier();
    if (!IsGuessing()) {
        Match(audit.get(), "AUDIT");
        Match(specification.get(), "SPECIFICATION");
        result->SetSpecificationName(name);
    }
    auditSpecificationForClause(result);
    if (LAIs(1, T::Add) && LAIs(2, T::LeftParenthesis) && Guess([&] {
            ConsumeToken(T::Add);
            ConsumeToken(T::LeftParenthesis);
        })) {
        AddAndUpdateTokenInfo(result, result->Parts(), createAuditSpecificationDetailDb());
        while (LAIs(1, T::Comma)) {
            ConsumeToken(T::Comma);
            AddAndUpdateTokenInfo(result, result->Parts(), createAuditSpecificationDetailDb());
        }
    }
    auditSpecificationStateOpt(result);
    return result;
}

// AUDIT SPECIFICATION name [ FOR SERVER AUDIT a ] [ { ADD | DROP } ( ... ) { , ... } ] [ WITH ( STATE = ... ) ]
AlterDatabaseAuditSpecificationStatement* TSqlGrammar::alterDatabaseAuditSpecification(const antlr::RefToken& alter) {
    auto* result = Create<AlterDatabaseAuditSpecificationStatement>();
    antlr::RefToken audit = MatchToken(T::Identifier);
    antlr::RefToken specification = MatchToken(T::Identifier);
    Identifier* name = identifier();
    if (!IsGuessing()) {
        UpdateTokenInfo(result, alter.get());
        Match(audit.get(), "AUDIT");
        Match(specification.get(), "SPECIFICATION");
        result->SetSpecificationName(name);
    }
    if (LAIs(1, T::For)) auditSpecificationForClause(result);
    if ((LAIs(1, T::Add) || LAIs(1, T::Drop)) && LAIs(2, T::LeftParenthesis) && Guess([&] {
            ConsumeToken(LAType(1));
            ConsumeToken(T::LeftParenthesis);
        })) {
        AddAndUpdateTokenInfo(result, result->Parts(), auditSpecificationDetailDb());
        while (LAIs(1, T::Comma)) {
            ConsumeToken(T::Comma);
            AddAndUpdateTokenInfo(result, result->Parts(), auditSpecificationDetailDb());
        }
    } else if (!IsStatementFollow(*this, 1)) {
        ThrowNoViableAlt();
    }
    auditSpecificationStateOpt(result);
    return result;
}

// { ADD | DROP } ( action specification | action group )
AuditSpecificationPart* TSqlGrammar::auditSpecificationDetailDb() {
    auto* result = Create<AuditSpecificationPart>();
    if (!LAIs(1, T::Add) && !LAIs(1, T::Drop)) ThrowNoViableAlt();
    const bool drop = LAIs(1, T::Drop);
    const MatchedToken verb = MatchTokenPlain(LAType(1));
    if (!IsGuessing()) {
        result->SetIsDrop(drop);
        UpdateTokenInfo(result, verb);
    }
    AuditDetailBody(*this, result);
    return result;
}

// SCOPED CREDENTIAL name WITH IDENTITY = '...' [ , SECRET = '...' ]
AlterCredentialStatement* TSqlGrammar::alterDatabaseScopedCredentialStatement(const antlr::RefToken& alter) {
    auto* result = Create<AlterCredentialStatement>();
    antlr::RefToken scoped = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        UpdateTokenInfo(result, alter.get());
        Match(scoped.get(), "SCOPED");
        result->SetIsDatabaseScoped(true);
    }
    credentialStatementBody(result);
    return result;
}

}  // namespace kelvra::tsql
