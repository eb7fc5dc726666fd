// CREATE EVENT NOTIFICATION with its scope, event types and event groups;
// CREATE EVENT chooses between notifications and sessions.
#include "tsql/grammar/AreaSupport.h"

namespace kelvra::tsql {

using namespace area;

namespace {
using T = TSqlTokenType;
}  // namespace

TSqlStatement* TSqlGrammar::createEventStatement() {
    const MatchedToken create = MatchTokenPlain(T::Create);
    ConsumeToken(T::Identifier);  // EVENT (the dispatch row matched its text)
    TSqlStatement* result = nullptr;
    // Without event sessions the notification is the only EVENT statement: its
    // word is checked after the name, like the other unreserved words.
    if (LAIs(1, T::Identifier) && !Has(GrammarFeature::EventSessions))
        result = createEventNotificationStatement();
    else if (LAIs(1, T::Identifier) && NextTokenMatches("NOTIFICATION") && nameTokenAt(2))
        result = createEventNotificationStatement();
    else if (LAIs(1, T::Identifier) && NextTokenMatches("SESSION") && nameTokenAt(2) &&
             Has(GrammarFeature::EventSessions))
        result = createEventSessionStatement();
    else
        ThrowNoViableAlt();
    UpdateTokenInfo(result, create);
    return result;
}

CreateEventNotificationStatement* TSqlGrammar::createEventNotificationStatement() {
    auto* result = Create<CreateEventNotificationStatement>();
    WordAndName(*this, result, "NOTIFICATION");
    EventNotificationObjectScope* scope = eventNotificationObjectScope();
    if (!IsGuessing()) result->SetScope(scope);
    if (LAIs(1, T::With)) {
        consume();
        antlr::RefToken fanIn = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            Match(fanIn.get(), "FAN_IN");
            result->SetWithFanIn(true);
        }
    } else if (!LAIs(1, T::For)) {
        ThrowNoViableAlt();
    }
    ConsumeToken(T::For);
    CommaList(*this, [&] {
        AddAndUpdateTokenInfo(result, result->EventTypeGroups(), eventTypeGroupContainer());
    });
    ConsumeToken(T::To);
    antlr::RefToken service = MatchToken(T::Identifier);
    checkWord(service, "SERVICE");
    StringLiteral* brokerService = stringLiteral();
    ConsumeToken(T::Comma);
    StringLiteral* instance = stringLiteral();
    if (!IsGuessing()) {
        result->SetBrokerService(brokerService);
        result->SetBrokerInstanceSpecifier(instance);
    }
    return result;
}

EventNotificationObjectScope* TSqlGrammar::eventNotificationObjectScope() {
    auto* scope = Create<EventNotificationObjectScope>();
    ConsumeToken(T::On);
    if (LAIs(1, T::Database)) {
        const MatchedToken database = MatchTokenPlain(T::Database);
        if (!IsGuessing()) {
            scope->SetEventNotificationTarget(EventNotificationTarget::Database);
            UpdateTokenInfo(scope, database);
        }
    } else if (LAIs(1, T::Identifier) && NextTokenMatches("QUEUE") && (nameTokenAt(2) || LAIs(2, T::Dot))) {
        consume();
        SchemaObjectName* queue = schemaObjectThreePartName();
        if (!IsGuessing()) {
            scope->SetEventNotificationTarget(EventNotificationTarget::Queue);
            scope->SetQueueName(queue);
        }
    } else if (LAIs(1, T::Identifier) && (LAIs(2, T::For) || IsStatementFollow(*this, 2))) {
        // The server scope ends the clause: FOR of CREATE or the statement's end (of DROP).
        antlr::RefToken server = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            Match(server.get(), "SERVER");
            scope->SetEventNotificationTarget(EventNotificationTarget::Server);
            UpdateTokenInfo(scope, server.get());
        }
    } else {
        ThrowNoViableAlt();
    }
    return scope;
}

// The word names an event type (trigger events first, then trace events) or
// an event group (trigger groups first, then trace groups).
EventTypeGroupContainer* TSqlGrammar::eventTypeGroupContainer() {
    antlr::RefToken word = MatchToken(T::Identifier);
    if (IsGuessing()) return nullptr;
    const std::uint32_t versions = Profile().VersionFlags();
    EventNotificationEventType type{};
    if (TriggerEventTypeHelper::Instance().TryMatchOption(*word, versions, type) ||
        AuditEventTypeHelper::Instance().TryMatchOption(*word, versions, type))
        return CreateEventTypeContainer(type, word.get());
    EventNotificationEventGroup group{};
    if (TriggerEventGroupHelper::Instance().TryMatchOption(*word, versions, group) ||
        AuditEventGroupHelper::Instance().TryMatchOption(*word, versions, group))
        return CreateEventGroupContainer(group, word.get());
    throw GetUnexpectedTokenErrorException(word.get());
}

}  // namespace kelvra::tsql
