// Row-level security policies: CREATE and ALTER SECURITY POLICY with their
// filter and block predicates and the STATE / SCHEMABINDING options.
#include "tsql/grammar/AreaSupport.h"

namespace kelvra::tsql {

using area::T;
using area::IsStatementFollow;
using area::WordIs;

namespace {

bool IsStatementContinuation(TSqlGrammar& p, unsigned i) {
    return p.Profile().Set(GrammarSet::StatementFollow2).member(p.LA(i));
}

// LA(1) may follow what was read (a statement end, or one of `extra`) and
// LA(2) may continue from there; no viable alternative otherwise.
void ExpectEnd(TSqlGrammar& p, std::initializer_list<TSqlTokenType> extra) {
    bool follows = IsStatementFollow(p, 1);
    for (TSqlTokenType type : extra) follows = follows || p.LAIs(1, type);
    if (!follows || !IsStatementContinuation(p, 2)) p.ThrowNoViableAlt();
}

// SECURITY POLICY name: both words checked after the name, which may not name
// a database.
SchemaObjectName* PolicyName(TSqlGrammar& p, SecurityPolicyStatement* statement, SecurityPolicyActionType type) {
    antlr::RefToken security = p.MatchToken(T::Identifier);
    antlr::RefToken policy = p.MatchToken(T::Identifier);
    SchemaObjectName* name = p.schemaObjectThreePartName();
    if (!p.IsGuessing()) {
        TSqlGrammar::Match(security.get(), "SECURITY");
        TSqlGrammar::Match(policy.get(), "POLICY");
        TSqlGrammar::CheckTwoPartNameForSchemaObjectName(name, "SECURITY_POLICY");
        statement->SetName(name);
        statement->SetSecurityPolicyActionType(type);
    }
    return name;
}

// WITH ( option { , option } ), the ')' widening the statement.
void PolicyOptions(TSqlGrammar& p, SecurityPolicyStatement* statement) {
    p.ConsumeToken(T::With);
    p.ConsumeToken(T::LeftParenthesis);
    p.securityPolicyOptionsList(statement);
    area::WidenedToken(p, statement, T::RightParenthesis);
}

// NOT FOR REPLICATION, widening the statement over REPLICATION.
void NotForReplication(TSqlGrammar& p, SecurityPolicyStatement* statement) {
    p.ConsumeToken(T::Not);
    p.ConsumeToken(T::For);
    area::WidenedToken(p, statement, T::Replication);
}

}  // namespace

// ---- the statements -------------------------------------------------------------------------

// SECURITY POLICY name [ ADD predicate { , ADD predicate } ] [ WITH ( options ) ]
// [ NOT FOR REPLICATION ]; widened over CREATE.
TSqlStatement* TSqlGrammar::createSecurityPolicyStatement() {
    RuleScope scope(*this);
    antlr::RefToken create = MatchToken(T::Create);
    auto* result = Create<CreateSecurityPolicyStatement>();
    PolicyName(*this, result, SecurityPolicyActionType::Create);
    if (LAIs(1, T::Add) && LAIs(2, T::Identifier))
        area::CommaList(*this, [&] { createSecurityPredicateListElement(result); });
    else
        ExpectEnd(*this, {T::Not});
    if (LAIs(1, T::With) && LAIs(2, T::LeftParenthesis))
        PolicyOptions(*this, result);
    else
        ExpectEnd(*this, {T::Not});
    if (LAIs(1, T::Not)) {
        NotForReplication(*this, result);
        if (!IsGuessing()) result->SetIsNotForReplication(true);
    } else if (!IsStatementFollow(*this, 1)) {
        ThrowNoViableAlt();
    }
    area::Widen(*this, result, create);
    return result;
}

// SECURITY POLICY name { WITH ( options ) | action { , action }
// | { ADD | DROP } NOT FOR REPLICATION }; widened over ALTER.
TSqlStatement* TSqlGrammar::alterSecurityPolicyStatement() {
    RuleScope scope(*this);
    antlr::RefToken alter = MatchToken(T::Alter);
    auto* result = Create<AlterSecurityPolicyStatement>();
    PolicyName(*this, result, SecurityPolicyActionType::AlterState);
    const bool action = LAIs(1, T::Add) || LAIs(1, T::Alter) || LAIs(1, T::Drop);
    if (LAIs(1, T::With)) {
        PolicyOptions(*this, result);
    } else if (action && LAIs(2, T::Identifier)) {
        area::CommaList(*this, [&] { alterSecurityPredicateListElement(result); });
        if (!IsGuessing()) result->SetSecurityPolicyActionType(SecurityPolicyActionType::AlterPredicates);
    } else if ((LAIs(1, T::Add) || LAIs(1, T::Drop)) && LAIs(2, T::Not)) {
        const bool add = LAIs(1, T::Add);
        consume();
        NotForReplication(*this, result);
        if (!IsGuessing()) {
            result->SetIsNotForReplication(add);
            result->SetSecurityPolicyActionType(SecurityPolicyActionType::AlterReplication);
        }
    } else {
        ThrowNoViableAlt();
    }
    area::Widen(*this, result, alter);
    return result;
}

// ---- predicates -----------------------------------------------------------------------------

void TSqlGrammar::createSecurityPredicateListElement(SecurityPolicyStatement* statement) {
    ConsumeToken(T::Add);
    SecurityPredicateAction* action = createOrAltersecurityPredicateListElement();
    if (IsGuessing()) return;
    action->SetSecurityPredicateActionType(SecurityPredicateActionType::Add);
    AddAndUpdateTokenInfo(statement, statement->SecurityPredicateActions(), action);
}

void TSqlGrammar::alterSecurityPredicateListElement(SecurityPolicyStatement* statement) {
    SecurityPredicateActionType type{};
    SecurityPredicateAction* action = nullptr;
    if (LAIs(1, T::Add) || LAIs(1, T::Alter)) {
        type = LAIs(1, T::Add) ? SecurityPredicateActionType::Add : SecurityPredicateActionType::Alter;
        consume();
        action = createOrAltersecurityPredicateListElement();
    } else if (LAIs(1, T::Drop)) {
        type = SecurityPredicateActionType::Drop;
        consume();
        action = dropSecurityPredicateListElement();
    } else {
        ThrowNoViableAlt();
    }
    if (IsGuessing()) return;
    action->SetSecurityPredicateActionType(type);
    AddAndUpdateTokenInfo(statement, statement->SecurityPredicateActions(), action);
}

namespace {

// { FILTER | BLOCK } PREDICATE: the type stored, the word checked.
void PredicateType(TSqlGrammar& p, SecurityPredicateAction* action) {
    antlr::RefToken type = p.MatchToken(T::Identifier);
    antlr::RefToken predicate = p.MatchToken(T::Identifier);
    if (p.IsGuessing()) return;
    action->SetSecurityPredicateType(SecurityPredicateTypeHelper::Instance().MatchOption(*type, SqlVersionFlags::All));
    TSqlGrammar::Match(predicate.get(), "PREDICATE");
}

// ON table [ operation ]; without an operation LA(1) must be a statement end
// or one of `extra`.
void PredicateTable(TSqlGrammar& p, SecurityPredicateAction* action, std::initializer_list<TSqlTokenType> extra) {
    p.ConsumeToken(T::On);
    SchemaObjectName* table = p.schemaObjectTwoPartName();
    if (!p.IsGuessing()) {
        action->SetOn(table);
        action->SetSecurityPredicateOperation(SecurityPredicateOperation::None);
    }
    if (p.LAIs(1, T::Identifier) && (p.LAIs(2, T::Delete) || p.LAIs(2, T::Insert) || p.LAIs(2, T::Update)))
        p.securityPredicateOperation(action);
    else
        ExpectEnd(p, extra);
}

}  // namespace

// { FILTER | BLOCK } PREDICATE function ( arguments ) ON table [ operation ]
SecurityPredicateAction* TSqlGrammar::createOrAltersecurityPredicateListElement() {
    RuleScope scope(*this);
    auto* result = Create<SecurityPredicateAction>();
    PredicateType(*this, result);
    SchemaObjectName* function = schemaObjectThreePartName();
    FunctionCall* call = userFunctionCall(function);
    if (!IsGuessing()) result->SetFunctionCall(call);
    PredicateTable(*this, result, {T::Not, T::Comma});
    return result;
}

// { FILTER | BLOCK } PREDICATE ON table [ operation ]
SecurityPredicateAction* TSqlGrammar::dropSecurityPredicateListElement() {
    RuleScope scope(*this);
    auto* result = Create<SecurityPredicateAction>();
    PredicateType(*this, result);
    PredicateTable(*this, result, {T::Comma});
    return result;
}

// { AFTER INSERT | AFTER UPDATE | BEFORE UPDATE | BEFORE DELETE }, BLOCK only;
// the INSERT / UPDATE / DELETE keyword widens the predicate.
void TSqlGrammar::securityPredicateOperation(SecurityPredicateAction* action) {
    if (!LAIs(1, T::Identifier) || !(LAIs(2, T::Update) || LAIs(2, T::Insert) || LAIs(2, T::Delete)))
        ThrowNoViableAlt();
    antlr::RefToken word = MatchToken(T::Identifier);
    const TSqlTokenType type = LAType(1);
    const MatchedToken keyword = MatchTokenPlain(type);
    if (IsGuessing()) return;
    if (action->SecurityPredicateType() == SecurityPredicateType::Filter) throw GetUnexpectedTokenErrorException(word.get());
    SecurityPredicateOperation operation{};
    if (type == T::Update) {
        if (WordIs(word, "BEFORE"))
            operation = SecurityPredicateOperation::BeforeUpdate;
        else if (WordIs(word, "AFTER"))
            operation = SecurityPredicateOperation::AfterUpdate;
        else
            throw GetUnexpectedTokenErrorException(word.get());
    } else if (type == T::Insert) {
        Match(word.get(), "AFTER");
        operation = SecurityPredicateOperation::AfterInsert;
    } else {
        Match(word.get(), "BEFORE");
        operation = SecurityPredicateOperation::BeforeDelete;
    }
    action->SetSecurityPredicateOperation(operation);
    UpdateTokenInfo(action, keyword);
}

// ---- options --------------------------------------------------------------------------------

void TSqlGrammar::securityPolicyOptionsList(SecurityPolicyStatement* statement) {
    std::uint64_t seen = 0;
    area::CommaList(*this, [&] {
        SecurityPolicyOption* option = securityPolicyOptionListElement(statement);
        if (IsGuessing()) return;
        area::CheckDuplicate(seen, static_cast<std::int32_t>(option->SecurityPolicyOptionKind()), option);
        AddAndUpdateTokenInfo(statement, statement->SecurityPolicyOptions(), option);
    });
}

// { STATE | SCHEMABINDING } = { ON | OFF }; SCHEMABINDING in CREATE only. The
// ON / OFF word widens the statement, the option word the option.
SecurityPolicyOption* TSqlGrammar::securityPolicyOptionListElement(SecurityPolicyStatement* statement) {
    auto* result = Create<SecurityPolicyOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    const OptionState state = optionOnOff(statement);
    if (IsGuessing()) return result;
    SecurityPolicyOptionKind kind = SecurityPolicyOptionKind::State;
    if (!WordIs(word, "STATE")) {
        if (!WordIs(word, "SCHEMABINDING") ||
            statement->SecurityPolicyActionType() != SecurityPolicyActionType::Create)
            throw GetUnexpectedTokenErrorException(word.get());
        kind = SecurityPolicyOptionKind::SchemaBinding;
    }
    result->SetSecurityPolicyOptionKind(kind);
    result->SetOptionState(state);
    UpdateTokenInfo(result, word.get());
    return result;
}

}  // namespace kelvra::tsql
