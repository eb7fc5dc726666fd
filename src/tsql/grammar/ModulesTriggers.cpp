// Trigger bodies: the target, the options, the DML and DDL firing clauses and
// the body after AS.
#include "tsql/grammar/ModulesSupport.h"

namespace kelvra::tsql {

using namespace expr;
using namespace modules;

void TSqlGrammar::triggerStatementBody(TriggerStatementBody* statement, bool& failed) {
    RuleScope scope(*this);
    failed = false;
    ConsumeToken(T::Trigger);
    SchemaObjectName* name = schemaObjectThreePartName();
    if (!IsGuessing()) {
        CheckTwoPartNameForSchemaObjectName(name, "TRIGGER");
        statement->SetName(name);
    }
    ConsumeToken(T::On);
    TriggerObject* target = triggerObject();
    // The target is made here, so its scope is known while guessing too.
    const bool serverScope = target->TriggerScope() != TriggerScope::Normal;
    if (!IsGuessing()) statement->SetTriggerObject(target);
    if (!LAIs(1, T::With) && !LAIs(1, T::For) && !LAIs(1, T::Identifier)) ThrowNoViableAlt();
    if (LAIs(1, T::With)) {
        consume();
        for (;;) {
            TriggerOption* option = triggerOption(serverScope);
            AddAndUpdateTokenInfo(statement, statement->TriggerOptions(), option);
            if (!LAIs(1, T::Comma)) break;
            consume();
        }
    }
    const bool firingWord = LAIs(1, T::For) || LAIs(1, T::Identifier);
    if (firingWord && serverScope && LAIs(2, T::Identifier)) {
        ddlTriggerMidSection(statement);
    } else if (firingWord && (!Has(GrammarFeature::DdlTriggers) || LAIs(2, T::Delete) || LAIs(2, T::Insert) ||
                              LAIs(2, T::Update) || LAIs(2, T::Of))) {
        // The DML form: the second token is an action or OF; anything else fails at the first.
        // Without DDL triggers there is no other form, and a wrong action fails where it stands.
        dmlTriggerMidSection(statement);
    } else {
        ThrowNoViableAlt();
    }
    UpdateTokenInfo(statement, MatchTokenPlain(T::As));
    if (LAIs(1, T::External)) {
        MethodSpecifier* method = methodSpecifier();
        if (!IsGuessing()) statement->SetMethodSpecifier(method);
        return;
    }
    if (!LAIs(1, T::Semicolon) && !Profile().Set(GrammarSet::StatementStart).member(LA(1))) ThrowNoViableAlt();
    while (LAIs(1, T::Semicolon)) consume();
    StatementList* body = moduleStatementList(failed);
    if (!IsGuessing()) statement->SetStatementList(body);
}

// table_or_view | DATABASE | ALL SERVER
TriggerObject* TSqlGrammar::triggerObject() {
    auto* result = Create<TriggerObject>();
    if (LAIs(1, T::Database) && Has(GrammarFeature::DdlTriggers)) {
        UpdateTokenInfo(result, MatchTokenPlain(T::Database));
        result->SetTriggerScope(TriggerScope::Database);
    } else if (LAIs(1, T::All) && Has(GrammarFeature::DdlTriggers)) {
        UpdateTokenInfo(result, MatchTokenPlain(T::All));
        antlr::RefToken server = Word(*this, "SERVER");
        UpdateTokenInfo(result, server.get());
        result->SetTriggerScope(TriggerScope::AllServer);
    } else {
        SchemaObjectName* name = schemaObjectThreePartName();
        if (!IsGuessing()) result->SetName(name);
    }
    return result;
}

TriggerOption* TSqlGrammar::triggerOption(bool serverScope) {
    if (LAIs(1, T::Exec) || LAIs(1, T::Execute)) {
        ExecuteAsClause* clause = executeAsClause(false, serverScope);
        if (IsGuessing()) return nullptr;
        auto* option = Create<ExecuteAsTriggerOption>();
        option->SetTriggerOptionKind(TriggerOptionKind::ExecuteAsClause);
        option->SetExecuteAsClause(clause);
        return option;
    }
    antlr::RefToken word = MatchToken(T::Identifier);
    if (IsGuessing()) return nullptr;
    auto* option = Create<TriggerOption>();
    option->SetTriggerOptionKind(TriggerOptionHelper::Instance().MatchOption(*word, SqlVersionFlags::All));
    UpdateTokenInfo(option, word.get());
    return option;
}

// { FOR | AFTER | INSTEAD OF } action { , action } [ NOT FOR REPLICATION ]
void TSqlGrammar::dmlTriggerMidSection(TriggerStatementBody* statement) {
    TriggerType type = TriggerType::For;
    if (LAIs(1, T::For)) {
        consume();
    } else {
        antlr::RefToken word = MatchToken(T::Identifier);
        if (LAIs(1, T::Insert) || LAIs(1, T::Delete) || LAIs(1, T::Update)) {
            if (!IsGuessing()) Match(word.get(), "AFTER");
            type = TriggerType::After;
        } else if (LAIs(1, T::Of)) {
            consume();
            if (!IsGuessing()) Match(word.get(), "INSTEAD");
            type = TriggerType::InsteadOf;
        } else {
            ThrowNoViableAlt();
        }
    }
    if (!IsGuessing()) statement->SetTriggerType(type);
    std::int32_t seen = 0;
    for (;;) {
        TriggerAction* action = dmlTriggerAction();
        if (!IsGuessing()) {
            // The duplicate check came with the trigger rules of 90, with DDL triggers;
            // grammar 80 keeps an action written twice.
            if (Has(GrammarFeature::DdlTriggers)) CheckDmlTriggerActionDuplication(seen, action);
            UpdateDmlTriggerActionEncounteredOptions(seen, action);
        }
        AddAndUpdateTokenInfo(statement, statement->TriggerActions(), action);
        if (!LAIs(1, T::Comma)) break;
        consume();
    }
    if (Has(GrammarFeature::TriggerWithAppend) && LAIs(1, T::With)) {
        consume();
        antlr::RefToken append = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            Match(append.get(), "APPEND");
            statement->SetWithAppend(true);
        }
    }
    if (LAIs(1, T::Not)) {
        consume();
        ConsumeToken(T::For);
        ConsumeToken(T::Replication);
        if (!IsGuessing()) statement->SetIsNotForReplication(true);
    } else if (!LAIs(1, T::As)) {
        ThrowNoViableAlt();
    }
}

TriggerAction* TSqlGrammar::dmlTriggerAction() {
    auto* action = Create<TriggerAction>();
    TriggerActionType type;
    switch (LAType(1)) {
        case T::Delete: type = TriggerActionType::Delete; break;
        case T::Insert: type = TriggerActionType::Insert; break;
        case T::Update: type = TriggerActionType::Update; break;
        default: ThrowNoViableAlt();
    }
    UpdateTokenInfo(action, LT(1));
    consume();
    if (!IsGuessing()) action->SetTriggerActionType(type);
    return action;
}

// { FOR | AFTER } { event { , event } | LOGON }
void TSqlGrammar::ddlTriggerMidSection(TriggerStatementBody* statement) {
    TriggerType type = TriggerType::For;
    if (LAIs(1, T::For)) {
        consume();
    } else {
        antlr::RefToken word = MatchToken(T::Identifier);
        if (!IsGuessing()) Match(word.get(), "AFTER");
        type = TriggerType::After;
    }
    if (!IsGuessing()) statement->SetTriggerType(type);
    if (LAIs(1, T::Identifier) && (LAIs(2, T::As) || LAIs(2, T::Comma)) && !NextTokenMatches("LOGON")) {
        for (;;) {
            AddAndUpdateTokenInfo(statement, statement->TriggerActions(), ddlTriggerAction());
            if (!LAIs(1, T::Comma)) break;
            consume();
        }
    } else if (LAIs(1, T::Identifier) && LAIs(2, T::As)) {
        // LOGON stands alone: with a comma after it no alternative fits, at LOGON.
        antlr::RefToken logon = Word(*this, "LOGON");
        if (!IsGuessing()) {
            const TriggerObject* target = statement->TriggerObject();
            if (target == nullptr || target->TriggerScope() != TriggerScope::AllServer)
                ThrowParseErrorException("SQL46044", logon.get(), TSqlParserResource::SQL46044Message);
            // LOGON covers no token of its own.
            auto* action = Create<TriggerAction>();
            action->SetTriggerActionType(TriggerActionType::LogOn);
            statement->TriggerActions().Add(Arena(), action);
        }
    } else {
        ThrowNoViableAlt();
    }
}

TriggerAction* TSqlGrammar::ddlTriggerAction() {
    auto* action = Create<TriggerAction>();
    antlr::RefToken word = MatchToken(T::Identifier);
    if (IsGuessing()) return action;
    action->SetTriggerActionType(TriggerActionType::Event);
    const SqlVersionFlags versions = static_cast<SqlVersionFlags>(Profile().VersionFlags());
    EventNotificationEventType eventType;
    EventNotificationEventGroup eventGroup;
    EventTypeGroupContainer* container = nullptr;
    if (TriggerEventTypeHelper::Instance().TryMatchOption(*word, versions, eventType))
        container = CreateEventTypeContainer(eventType, word.get());
    else if (TriggerEventGroupHelper::Instance().TryMatchOption(*word, versions, eventGroup))
        container = CreateEventGroupContainer(eventGroup, word.get());
    else
        throw GetUnexpectedTokenErrorException(word.get());
    action->SetEventTypeGroup(container);
    return action;
}

}  // namespace kelvra::tsql
