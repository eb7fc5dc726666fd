// CREATE QUEUE and ALTER QUEUE with their WITH options (STATUS, RETENTION,
// ACTIVATION ( ... ), POISON_MESSAGE_HANDLING ( ... )).
#include "tsql/grammar/AreaSupport.h"

namespace kelvra::tsql {

using namespace area;

namespace {
using T = TSqlTokenType;
}  // namespace

// CREATE QUEUE name [ WITH option { , option } ] [ ON file-group ]
TSqlStatement* TSqlGrammar::createQueueStatement() {
    return headedStatement<CreateQueueStatement>(T::Create, [&](CreateQueueStatement* result) {
        antlr::RefToken word = MatchToken(T::Identifier);
        SchemaObjectName* name = schemaObjectThreePartName();
        if (!IsGuessing()) {
            Match(word.get(), "QUEUE");
            result->SetName(name);
        }
        if (LAIs(1, T::With) && LAIs(2, T::Identifier))
            queueOptionList(result, false);
        else if (!LAIs(1, T::On))
            requireStatementEnd(true);
        if (LAIs(1, T::On)) {
            consume();
            IdentifierOrValueExpression* fileGroup = stringOrIdentifier();
            if (!IsGuessing()) result->SetOnFileGroup(fileGroup);
        } else {
            requireStatementEnd(false);
        }
    });
}

// ALTER QUEUE name WITH option { , option }
TSqlStatement* TSqlGrammar::alterQueueStatement() {
    return headedStatement<AlterQueueStatement>(T::Alter, [&](AlterQueueStatement* result) {
        antlr::RefToken word = MatchToken(T::Identifier);
        SchemaObjectName* name = schemaObjectThreePartName();
        if (!IsGuessing()) {
            Match(word.get(), "QUEUE");
            result->SetName(name);
        }
        queueOptionList(result, true);
    });
}

void TSqlGrammar::queueOptionList(QueueStatement* statement, bool isAlter) {
    ConsumeToken(T::With);
    for (;;) {
        queueOption(statement, isAlter);
        if (!LAIs(1, T::Comma)) break;
        consume();
    }
}

void TSqlGrammar::queueOption(QueueStatement* statement, bool dropAllowed) {
    if (!LAIs(1, T::Identifier)) ThrowNoViableAlt();
    if (LAIs(2, T::EqualsSign)) {
        AddAndUpdateTokenInfo(statement, statement->QueueOptions(), stateQueueOption());
    } else if (LAIs(2, T::LeftParenthesis) &&
               (NextTokenMatches("ACTIVATION") || !Has(GrammarFeature::PoisonMessageHandling))) {
        queueActivationOption(statement, dropAllowed);
    } else if (LAIs(2, T::LeftParenthesis)) {
        AddAndUpdateTokenInfo(statement, statement->QueueOptions(), queuePoisonMessageHandlingOption());
    } else {
        ThrowNoViableAlt();
    }
}

// { STATUS | RETENTION } = { ON | OFF }: the option covers its ON or OFF only.
QueueStateOption* TSqlGrammar::stateQueueOption() {
    auto* option = Create<QueueStateOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    const OptionState state = optionOnOff(option);
    if (!IsGuessing()) {
        option->SetOptionState(state);
        if (WordIs(word, "STATUS")) {
            option->SetQueueOptionKind(QueueOptionKind::Status);
        } else {
            Match(word.get(), "RETENTION");
            option->SetQueueOptionKind(QueueOptionKind::Retention);
        }
    }
    return option;
}

// POISON_MESSAGE_HANDLING ( STATUS = { ON | OFF } )
QueueStateOption* TSqlGrammar::queuePoisonMessageHandlingOption() {
    auto* option = Create<QueueStateOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::LeftParenthesis);
    if (!IsGuessing()) {
        Match(word.get(), "POISON_MESSAGE_HANDLING");
        UpdateTokenInfo(option, word.get());
    }
    antlr::RefToken status = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    const OptionState state = optionOnOff(option);
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    if (!IsGuessing()) {
        Match(status.get(), "STATUS");
        option->SetQueueOptionKind(QueueOptionKind::PoisonMessageHandlingStatus);
        option->SetOptionState(state);
        UpdateTokenInfo(option, close);
    }
    return option;
}

// ACTIVATION ( argument { , argument } ): each argument is an option of the
// statement.  CREATE QUEUE names PROCEDURE_NAME, MAX_QUEUE_READERS and
// EXECUTE AS together or not at all.
void TSqlGrammar::queueActivationOption(QueueStatement* statement, bool dropAllowed) {
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::LeftParenthesis);
    if (!IsGuessing()) Match(word.get(), "ACTIVATION");
    bool procedure = false;
    bool readers = false;
    bool executeAs = false;
    for (;;) {
        QueueOption* argument = activationQueueOptionArgument(dropAllowed, procedure, readers, executeAs);
        AddAndUpdateTokenInfo(statement, statement->QueueOptions(), argument);
        if (!LAIs(1, T::Comma)) break;
        consume();
    }
    UpdateTokenInfo(statement, MatchTokenPlain(T::RightParenthesis));
    if (!IsGuessing() && IsA<CreateQueueStatement>(statement) && (procedure || readers || executeAs) &&
        !(procedure && readers && executeAs)) {
        const TSqlParserToken* first = GetFirstToken(statement);
        if (first == nullptr) throw GetUnexpectedTokenErrorException(word.get());
        throw TSqlParseErrorException(CreateParseError("SQL46069", first->Offset(), first->Line(), first->Column(),
                                                       TSqlParserResource::SQL46069Message));
    }
}

QueueOption* TSqlGrammar::activationQueueOptionArgument(bool dropAllowed, bool& procedureSeen, bool& readersSeen,
                                                        bool& executeAsSeen) {
    switch (LAType(1)) {
        case T::Drop: return dropQueueOptionArgument(dropAllowed);
        case T::Exec:
        case T::Execute: {
            QueueExecuteAsOption* option = executeAsQueueOptionArgument();
            if (!IsGuessing()) executeAsSeen = true;
            return option;
        }
        case T::Identifier: {
            antlr::RefToken word = MatchToken(T::Identifier);
            ConsumeToken(T::EqualsSign);
            switch (LAType(1)) {
                case T::Dot:
                case T::Identifier:
                case T::QuotedIdentifier: {
                    QueueProcedureOption* option = procedureNameQueueOptionArgument(word);
                    if (!IsGuessing()) procedureSeen = true;
                    return option;
                }
                case T::Integer: {
                    QueueValueOption* option = maxQueueReadersQueueOptionArgument(word);
                    if (!IsGuessing()) readersSeen = true;
                    return option;
                }
                case T::On:
                case T::Off: return statusQueueOptionArgument(word);
                default: ThrowNoViableAlt();
            }
        }
        default: ThrowNoViableAlt();
    }
}

QueueStateOption* TSqlGrammar::statusQueueOptionArgument(const antlr::RefToken& word) {
    auto* option = Create<QueueStateOption>();
    const OptionState state = optionOnOff(option);
    if (!IsGuessing()) {
        Match(word.get(), "STATUS");
        UpdateTokenInfo(option, word.get());
        option->SetOptionState(state);
        option->SetQueueOptionKind(QueueOptionKind::ActivationStatus);
    }
    return option;
}

QueueProcedureOption* TSqlGrammar::procedureNameQueueOptionArgument(const antlr::RefToken& word) {
    auto* option = Create<QueueProcedureOption>();
    SchemaObjectName* name = schemaObjectThreePartName();
    if (!IsGuessing()) {
        Match(word.get(), "PROCEDURE_NAME");
        UpdateTokenInfo(option, word.get());
        option->SetProcedureName(name);
        option->SetQueueOptionKind(QueueOptionKind::ActivationProcedureName);
    }
    return option;
}

QueueValueOption* TSqlGrammar::maxQueueReadersQueueOptionArgument(const antlr::RefToken& word) {
    auto* option = Create<QueueValueOption>();
    IntegerLiteral* value = integer();
    if (!IsGuessing()) {
        Match(word.get(), "MAX_QUEUE_READERS");
        UpdateTokenInfo(option, word.get());
        option->SetValue(value);
        option->SetQueueOptionKind(QueueOptionKind::ActivationMaxQueueReaders);
    }
    return option;
}

// DROP: only ALTER QUEUE can remove the activation.
QueueOption* TSqlGrammar::dropQueueOptionArgument(bool dropAllowed) {
    auto* option = Create<QueueOption>();
    antlr::RefToken drop = MatchToken(T::Drop);
    if (!IsGuessing()) {
        if (!dropAllowed) throw GetUnexpectedTokenErrorException(drop.get());
        UpdateTokenInfo(option, drop.get());
        option->SetQueueOptionKind(QueueOptionKind::ActivationDrop);
    }
    return option;
}

// EXECUTE AS { SELF | 'user' | OWNER } (CALLER refused).
QueueExecuteAsOption* TSqlGrammar::executeAsQueueOptionArgument() {
    auto* option = Create<QueueExecuteAsOption>();
    ExecuteAsClause* clause = executeAsClause(true, false);
    if (!IsGuessing()) {
        option->SetExecuteAsClause(clause);
        option->SetQueueOptionKind(QueueOptionKind::ActivationExecuteAs);
    }
    return option;
}

}  // namespace kelvra::tsql
