// CREATE and ALTER EVENT SESSION: scope, event and target declarations, the
// DROP lists of ALTER, session options and STATE = START | STOP.
#include "tsql/grammar/AreaSupport.h"

namespace kelvra::tsql {

using namespace area;

namespace {
using T = TSqlTokenType;

bool SecondIs(TSqlGrammar& p, std::string_view word) { return p.LAIs(2, T::Identifier) && p.TokenMatches(2, word); }

}  // namespace

// SESSION name ON scope ADD EVENT ... [ ADD TARGET ... ] [ WITH ( ... ) ] (after CREATE EVENT)
CreateEventSessionStatement* TSqlGrammar::createEventSessionStatement() {
    auto* result = Create<CreateEventSessionStatement>();
    WordAndName(*this, result, "SESSION");
    eventSessionScope(result);
    eventDeclarationList(result);
    if (LAIs(1, T::Add) && LAIs(2, T::Identifier)) targetDeclarationList(result);
    optSessionOptionList(result);
    return result;
}

TSqlStatement* TSqlGrammar::alterEventSessionStatement() {
    return headedStatement<AlterEventSessionStatement>(T::Alter, [&](AlterEventSessionStatement* result) {
        antlr::RefToken event = MatchToken(T::Identifier);
        antlr::RefToken session = MatchToken(T::Identifier);
        Identifier* name = identifier();
        if (!IsGuessing()) {
            Match(event.get(), "EVENT");
            Match(session.get(), "SESSION");
            result->SetName(name);
        }
        eventSessionScope(result);
        using K = AlterEventSessionStatementType;
        K type = K::Unknown;
        if (LAIs(1, T::Add) || LAIs(1, T::Drop)) {
            const bool add = LAIs(1, T::Add);
            if (SecondIs(*this, "EVENT")) {
                if (add)
                    eventDeclarationList(result);
                else
                    dropEventDeclarationList(result);
                type = add ? K::AddEvent : K::DropEvent;
            } else if (SecondIs(*this, "TARGET")) {
                if (add)
                    targetDeclarationList(result);
                else
                    dropTargetDeclarationList(result);
                type = add ? K::AddTarget : K::DropTarget;
            } else {
                ThrowNoViableAlt();
            }
            if (!IsGuessing()) result->SetAlterEventSessionStatementType(type);
            optSessionOptionList(result);
        } else if (LAIs(1, T::With)) {
            sessionOptionList(result);
            if (!IsGuessing()) result->SetAlterEventSessionStatementType(K::SetOptions);
        } else if (LAIs(1, T::Identifier)) {
            antlr::RefToken state = MatchToken(T::Identifier);
            ConsumeToken(T::EqualsSign);
            antlr::RefToken value = MatchToken(T::Identifier);
            if (!IsGuessing()) {
                Match(state.get(), "STATE");
                if (WordIs(value, "START"))
                    result->SetAlterEventSessionStatementType(K::StateStart);
                else if (WordIs(value, "STOP"))
                    result->SetAlterEventSessionStatementType(K::StateStop);
                else
                    throw GetUnexpectedTokenErrorException(value.get());
            }
        } else {
            ThrowNoViableAlt();
        }
    });
}

// ON { DATABASE | SERVER }; grammars without database sessions know only SERVER.
void TSqlGrammar::eventSessionScope(EventSessionStatement* statement) {
    ConsumeToken(T::On);
    if (Has(GrammarFeature::DatabaseEventSessions) && LAIs(1, T::Database)) {
        const MatchedToken database = MatchTokenPlain(T::Database);
        if (!IsGuessing()) {
            statement->SetEventSessionScope(EventSessionScope::Database);
            UpdateTokenInfo(statement, database);
        }
    } else {
        antlr::RefToken server = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            Match(server.get(), "SERVER");
            statement->SetEventSessionScope(EventSessionScope::Server);
            UpdateTokenInfo(statement, server.get());
        }
    }
}

// ---- lists ------------------------------------------------------------------------------------
// A comma always continues the list it follows: ADD EVENT a.b, DROP EVENT c.d fails at DROP.

void TSqlGrammar::eventDeclarationList(EventSessionStatement* statement) {
    for (;;) {
        ConsumeToken(T::Add);
        antlr::RefToken word = MatchToken(T::Identifier);
        EventDeclaration* declaration = eventDeclaration();
        checkWord(word, "EVENT");
        AddAndUpdateTokenInfo(statement, statement->EventDeclarations(), declaration);
        if (!LAIs(1, T::Comma)) break;
        consume();
    }
}

void TSqlGrammar::targetDeclarationList(EventSessionStatement* statement) {
    for (;;) {
        ConsumeToken(T::Add);
        antlr::RefToken word = MatchToken(T::Identifier);
        TargetDeclaration* declaration = targetDeclaration();
        checkWord(word, "TARGET");
        AddAndUpdateTokenInfo(statement, statement->TargetDeclarations(), declaration);
        if (!LAIs(1, T::Comma)) break;
        consume();
    }
}

void TSqlGrammar::dropEventDeclarationList(AlterEventSessionStatement* statement) {
    for (;;) {
        ConsumeToken(T::Drop);
        antlr::RefToken word = MatchToken(T::Identifier);
        EventSessionObjectName* name = eventSessionNonEmptyThreePartObjectName();
        checkWord(word, "EVENT");
        AddAndUpdateTokenInfo(statement, statement->DropEvents(), name);
        if (!LAIs(1, T::Comma)) break;
        consume();
    }
}

void TSqlGrammar::dropTargetDeclarationList(AlterEventSessionStatement* statement) {
    for (;;) {
        ConsumeToken(T::Drop);
        antlr::RefToken word = MatchToken(T::Identifier);
        EventSessionObjectName* name = eventSessionNonEmptyThreePartObjectName();
        checkWord(word, "TARGET");
        AddAndUpdateTokenInfo(statement, statement->DropTargets(), name);
        if (!LAIs(1, T::Comma)) break;
        consume();
    }
}

void TSqlGrammar::optSessionOptionList(EventSessionStatement* statement) {
    if (LAIs(1, T::With) && LAIs(2, T::LeftParenthesis)) sessionOptionList(statement);
}

// WITH ( option { , option } ): options may repeat, every occurrence is kept.
void TSqlGrammar::sessionOptionList(EventSessionStatement* statement) {
    ConsumeToken(T::With);
    ConsumeToken(T::LeftParenthesis);
    CommaList(*this, [&] {
        AddAndUpdateTokenInfo(statement, statement->SessionOptions(), sessionOption());
    });
    UpdateTokenInfo(statement, MatchTokenPlain(T::RightParenthesis));
}

// ---- declarations ------------------------------------------------------------------------------

// name [ ( [ SET parameters ] [ ACTION ( names ) ] [ WHERE predicate ] ) ]
EventDeclaration* TSqlGrammar::eventDeclaration() {
    auto* declaration = Create<EventDeclaration>();
    EventSessionObjectName* name = eventSessionNonEmptyThreePartObjectName();
    if (!IsGuessing()) declaration->SetObjectName(name);
    if (LAIs(1, T::LeftParenthesis) &&
        (LAIs(2, T::Set) || LAIs(2, T::Where) || LAIs(2, T::RightParenthesis) || LAIs(2, T::Identifier))) {
        consume();
        if (LAIs(1, T::Set)) eventDeclarationSetParameters(declaration);
        if (LAIs(1, T::Identifier)) eventDeclarationActionParameters(declaration);
        if (LAIs(1, T::Where)) {
            consume();
            BooleanExpression* predicate = eventBooleanExpressionOr();
            if (!IsGuessing()) declaration->SetEventDeclarationPredicateParameter(predicate);
        }
        UpdateTokenInfo(declaration, MatchTokenPlain(T::RightParenthesis));
    }
    return declaration;
}

// name [ ( SET parameter { , parameter } ) ]
TargetDeclaration* TSqlGrammar::targetDeclaration() {
    auto* declaration = Create<TargetDeclaration>();
    EventSessionObjectName* name = eventSessionNonEmptyThreePartObjectName();
    if (!IsGuessing()) declaration->SetTargetName(name);
    if (LAIs(1, T::LeftParenthesis)) {
        if (!LAIs(2, T::Set)) ThrowNoViableAlt();
        consume();
        ConsumeToken(T::Set);
        CommaList(*this, [&] {
            AddAndUpdateTokenInfo(declaration, declaration->TargetDeclarationParameters(),
                                  eventDeclarationSetParameter());
        });
        UpdateTokenInfo(declaration, MatchTokenPlain(T::RightParenthesis));
    }
    return declaration;
}

void TSqlGrammar::eventDeclarationSetParameters(EventDeclaration* declaration) {
    ConsumeToken(T::Set);
    CommaList(*this, [&] {
        AddAndUpdateTokenInfo(declaration, declaration->EventDeclarationSetParameters(),
                              eventDeclarationSetParameter());
    });
}

// ACTION ( name { , name } )
void TSqlGrammar::eventDeclarationActionParameters(EventDeclaration* declaration) {
    antlr::RefToken word = MatchToken(T::Identifier);
    checkWord(word, "ACTION");
    ConsumeToken(T::LeftParenthesis);
    CommaList(*this, [&] {
        AddAndUpdateTokenInfo(declaration, declaration->EventDeclarationActionParameters(),
                              eventSessionNonEmptyThreePartObjectName());
    });
    UpdateTokenInfo(declaration, MatchTokenPlain(T::RightParenthesis));
}

EventDeclarationSetParameter* TSqlGrammar::eventDeclarationSetParameter() {
    auto* parameter = Create<EventDeclarationSetParameter>();
    Identifier* field = identifier();
    ConsumeToken(T::EqualsSign);
    ScalarExpression* value = eventDeclarationValue();
    if (!IsGuessing()) {
        parameter->SetEventField(field);
        parameter->SetEventValue(value);
    }
    return parameter;
}

EventSessionObjectName* TSqlGrammar::eventSessionNonEmptyThreePartObjectName() {
    auto* name = Create<EventSessionObjectName>();
    MultiPartIdentifier* parts = nonEmptyThreePartObjectName();
    if (!IsGuessing()) name->SetMultiPartIdentifier(parts);
    return name;
}

// ---- session options ---------------------------------------------------------------------------

SessionOption* TSqlGrammar::sessionOption() {
    if (!LAIs(1, T::Identifier) || !LAIs(2, T::EqualsSign)) ThrowNoViableAlt();
    const std::uint32_t versions = Profile().VersionFlags();
    // MAX_MEMORY and MAX_EVENT_SIZE: = integer unit (the option covers the integer).
    if (NextTokenMatches("MAX_MEMORY") || NextTokenMatches("MAX_EVENT_SIZE")) {
        auto* option = Create<LiteralSessionOption>();
        const SessionOptionKind kind =
            NextTokenMatches("MAX_MEMORY") ? SessionOptionKind::MaxMemory : SessionOptionKind::MaxEventSize;
        consume();
        ConsumeToken(T::EqualsSign);
        IntegerLiteral* value = integer();
        antlr::RefToken unit = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            option->SetSessionOptionKind(kind);
            option->SetValue(value);
            option->SetMemoryUnit(SessionOptionUnitHelper::Instance().MatchOption(*unit, versions));
        }
        return option;
    }
    // TRACK_CAUSALITY and STARTUP_STATE: = ON | OFF.
    if (NextTokenMatches("TRACK_CAUSALITY") || NextTokenMatches("STARTUP_STATE")) {
        auto* option = Create<OnOffSessionOption>();
        const SessionOptionKind kind = NextTokenMatches("TRACK_CAUSALITY") ? SessionOptionKind::TrackCausality
                                                                           : SessionOptionKind::StartupState;
        consume();
        ConsumeToken(T::EqualsSign);
        const OptionState state = optionOnOff(option);
        if (!IsGuessing()) {
            option->SetSessionOptionKind(kind);
            option->SetOptionState(state);
        }
        return option;
    }
    if (NextTokenMatches("EVENT_RETENTION_MODE")) {
        auto* option = Create<EventRetentionSessionOption>();
        consume();
        ConsumeToken(T::EqualsSign);
        antlr::RefToken value = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            option->SetSessionOptionKind(SessionOptionKind::EventRetention);
            option->SetEventSessionEventRetentionModeType(
                EventSessionEventRetentionModeTypeHelper::Instance().MatchOption(*value, versions));
        }
        return option;
    }
    if (NextTokenMatches("MEMORY_PARTITION_MODE")) {
        auto* option = Create<MemoryPartitionSessionOption>();
        consume();
        ConsumeToken(T::EqualsSign);
        antlr::RefToken value = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            option->SetSessionOptionKind(SessionOptionKind::MemoryPartition);
            option->SetEventSessionMemoryPartitionModeType(
                EventSessionMemoryPartitionModeTypeHelper::Instance().MatchOption(*value, versions));
        }
        return option;
    }
    if (NextTokenMatches("MAX_DISPATCH_LATENCY")) {
        auto* option = Create<MaxDispatchLatencySessionOption>();
        consume();
        ConsumeToken(T::EqualsSign);
        if (!IsGuessing()) option->SetSessionOptionKind(SessionOptionKind::MaxDispatchLatency);
        if (LAIs(1, T::Integer)) {
            IntegerLiteral* value = integer();
            antlr::RefToken seconds = MatchToken(T::Identifier);
            checkWord(seconds, "SECONDS");
            // The option keeps its own (empty) range.
            if (!IsGuessing()) StoreWithoutWidening(option, [&] { option->SetValue(value); });
        } else if (LAIs(1, T::Identifier)) {
            antlr::RefToken infinite = MatchToken(T::Identifier);
            checkWord(infinite, "INFINITE");
            if (!IsGuessing()) option->SetIsInfinite(true);
        } else {
            ThrowNoViableAlt();
        }
        return option;
    }
    ThrowNoViableAlt();
}

}  // namespace kelvra::tsql
