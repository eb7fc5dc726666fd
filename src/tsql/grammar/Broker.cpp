// Service Broker statements: message types, remote service bindings, routes,
// services and conversation priorities.
#include "tsql/grammar/AreaSupport.h"

namespace kelvra::tsql {

using namespace area;

namespace {
using T = TSqlTokenType;
}  // namespace

// ---- message types ---------------------------------------------------------------------

// CREATE MESSAGE TYPE name [ AUTHORIZATION owner ] [ VALIDATION = ... ]
TSqlStatement* TSqlGrammar::createMessageTypeStatement() {
    return headedStatement<CreateMessageTypeStatement>(T::Create, [&](CreateMessageTypeStatement* result) {
        WordsAndName(*this, result, {"MESSAGE", "TYPE"});
        authorizationOpt(result);
        if (LAIs(1, T::Identifier) && LAIs(2, T::EqualsSign))
            messageTypeValidation(result);
        else
            requireStatementEnd(true);
    });
}

// ALTER MESSAGE TYPE name VALIDATION = ...
TSqlStatement* TSqlGrammar::alterMessageTypeStatement() {
    return headedStatement<AlterMessageTypeStatement>(T::Alter, [&](AlterMessageTypeStatement* result) {
        WordsAndName(*this, result, {"MESSAGE", "TYPE"});
        messageTypeValidation(result);
    });
}

void TSqlGrammar::messageTypeValidation(MessageTypeStatementBase* statement) {
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    antlr::RefToken method = MatchToken(T::Identifier);
    MessageValidationMethod chosen = MessageValidationMethod::NotSpecified;
    if (!IsGuessing()) {
        Match(word.get(), "VALIDATION");
        chosen = MessageValidationMethodsHelper::Instance().MatchOption(*method, Profile().VersionFlags());
        statement->SetMessageValidationMethod(chosen);
        UpdateTokenInfo(statement, method.get());
    }
    bool collection = false;
    if (LAIs(1, T::With) && LAIs(2, T::Schema)) {
        antlr::RefToken with = MatchToken(T::With);
        ConsumeToken(T::Schema);
        antlr::RefToken word2 = MatchToken(T::Identifier);
        SchemaObjectName* name = schemaObjectNonEmptyTwoPartName();
        if (!IsGuessing()) {
            if (chosen != MessageValidationMethod::ValidXml) throw GetUnexpectedTokenErrorException(with.get());
            Match(word2.get(), "COLLECTION");
            statement->SetXmlSchemaCollectionName(name);
        }
        collection = true;
    }
    if (!IsGuessing() && chosen == MessageValidationMethod::ValidXml && !collection &&
        Has(GrammarFeature::ValidXmlNeedsSchemaCollection))
        throw GetUnexpectedTokenErrorException(method.get());
}

// ---- remote service bindings -------------------------------------------------------------

// CREATE REMOTE SERVICE BINDING name [ AUTHORIZATION owner ] TO SERVICE 'service' WITH options
TSqlStatement* TSqlGrammar::createRemoteServiceBindingStatement() {
    return headedStatement<CreateRemoteServiceBindingStatement>(T::Create, [&](CreateRemoteServiceBindingStatement* result) {
            WordsAndName(*this, result, {"REMOTE", "SERVICE", "BINDING"});
            authorizationOpt(result);
            ConsumeToken(T::To);
            antlr::RefToken toService = MatchToken(T::Identifier);
            StringLiteral* target = stringLiteral();
            if (!IsGuessing()) {
                Match(toService.get(), "SERVICE");
                result->SetService(target);
            }
            bindingOptions(result);
        });
}

// ALTER REMOTE SERVICE BINDING name WITH options
TSqlStatement* TSqlGrammar::alterRemoteServiceBindingStatement() {
    return headedStatement<AlterRemoteServiceBindingStatement>(T::Alter, [&](AlterRemoteServiceBindingStatement* result) {
            WordsAndName(*this, result, {"REMOTE", "SERVICE", "BINDING"});
            bindingOptions(result);
        });
}

// WITH USER = name [ , ANONYMOUS = ON|OFF ] | WITH ANONYMOUS = ON|OFF [ , USER = name ]:
// each kind at most once, in either order.
void TSqlGrammar::bindingOptions(RemoteServiceBindingStatementBase* statement) {
    ConsumeToken(T::With);
    if (LAIs(1, T::User)) {
        AddAndUpdateTokenInfo(statement, statement->Options(), bindingUserOption());
        if (LAIs(1, T::Comma)) {
            consume();
            AddAndUpdateTokenInfo(statement, statement->Options(), bindingAnonymousOption());
        } else {
            requireStatementEnd(false);
        }
    } else if (LAIs(1, T::Identifier)) {
        AddAndUpdateTokenInfo(statement, statement->Options(), bindingAnonymousOption());
        if (LAIs(1, T::Comma)) {
            consume();
            AddAndUpdateTokenInfo(statement, statement->Options(), bindingUserOption());
        } else {
            requireStatementEnd(false);
        }
    } else {
        ThrowNoViableAlt();
    }
}

UserRemoteServiceBindingOption* TSqlGrammar::bindingUserOption() {
    auto* option = Create<UserRemoteServiceBindingOption>();
    ConsumeToken(T::User);
    ConsumeToken(T::EqualsSign);
    Identifier* user = identifier();
    if (!IsGuessing()) {
        option->SetRemoteServiceBindingOptionKind(RemoteServiceBindingOptionKind::User);
        option->SetUser(user);
    }
    return option;
}

OnOffRemoteServiceBindingOption* TSqlGrammar::bindingAnonymousOption() {
    auto* option = Create<OnOffRemoteServiceBindingOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    const OptionState state = optionOnOff(option);
    if (!IsGuessing()) {
        Match(word.get(), "ANONYMOUS");
        option->SetRemoteServiceBindingOptionKind(RemoteServiceBindingOptionKind::Anonymous);
        option->SetOptionState(state);
    }
    return option;
}

// ---- routes ------------------------------------------------------------------------------------

// CREATE ROUTE name [ AUTHORIZATION owner ] WITH option { , option }
TSqlStatement* TSqlGrammar::createRouteStatement() {
    return headedStatement<CreateRouteStatement>(T::Create, [&](CreateRouteStatement* result) {
        WordAndName(*this, result, "ROUTE");
        authorizationOpt(result);
        routeOptionList(result);
    });
}

// ALTER ROUTE name WITH option { , option }
TSqlStatement* TSqlGrammar::alterRouteStatement() {
    return headedStatement<AlterRouteStatement>(T::Alter, [&](AlterRouteStatement* result) {
        WordAndName(*this, result, "ROUTE");
        routeOptionList(result);
    });
}

void TSqlGrammar::routeOptionList(RouteStatement* statement) {
    ConsumeToken(T::With);
    std::uint64_t seen = 0;
    CommaList(*this, [&] {
        antlr::RefToken first = LT(1);
        RouteOption* option = routeOption();
        if (!IsGuessing()) {
            CheckOptionDuplication(seen, static_cast<std::int32_t>(option->RouteOptionKind()), first.get());
            AddAndUpdateTokenInfo(statement, statement->RouteOptions(), option);
        }
    });
}

// LIFETIME = integer | word = 'string'
RouteOption* TSqlGrammar::routeOption() {
    auto* option = Create<RouteOption>();
    if (!LAIs(1, T::Identifier) || !LAIs(2, T::EqualsSign)) ThrowNoViableAlt();
    if (NextTokenMatches("LIFETIME")) {
        const MatchedToken word = MatchTokenPlain(T::Identifier);
        ConsumeToken(T::EqualsSign);
        IntegerLiteral* value = integer();
        if (!IsGuessing()) {
            option->SetRouteOptionKind(RouteOptionKind::Lifetime);
            option->SetLiteral(value);
            UpdateTokenInfo(option, word);
        }
        return option;
    }
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    StringLiteral* value = stringLiteral();
    if (!IsGuessing()) {
        option->SetRouteOptionKind(RouteOptionHelper::Instance().MatchOption(*word, Profile().VersionFlags()));
        option->SetLiteral(value);
        UpdateTokenInfo(option, word.get());
    }
    return option;
}

// ---- services --------------------------------------------------------------------------------------

// CREATE SERVICE name [ AUTHORIZATION owner ] ON QUEUE queue [ ( contract { , contract } ) ]
TSqlStatement* TSqlGrammar::createServiceStatement() {
    return headedStatement<CreateServiceStatement>(T::Create, [&](CreateServiceStatement* result) {
        WordAndName(*this, result, "SERVICE");
        authorizationOpt(result);
        onQueueClause(result);
        if (LAIs(1, T::LeftParenthesis) && nameTokenAt(2)) {
            consume();
            CommaList(*this, [&] {
                AddAndUpdateTokenInfo(result, result->ServiceContracts(), serviceContract());
            });
            UpdateTokenInfo(result, MatchTokenPlain(T::RightParenthesis));
        } else {
            requireStatementEnd(true);
        }
    });
}

void TSqlGrammar::onQueueClause(AlterCreateServiceStatementBase* statement) {
    ConsumeToken(T::On);
    antlr::RefToken word = MatchToken(T::Identifier);
    SchemaObjectName* name = schemaObjectThreePartName();
    if (!IsGuessing()) {
        Match(word.get(), "QUEUE");
        CheckTwoPartNameForSchemaObjectName(name, "QUEUE");
        statement->SetQueueName(name);
    }
}

ServiceContract* TSqlGrammar::serviceContract() {
    auto* contract = Create<ServiceContract>();
    Identifier* name = identifier();
    if (!IsGuessing()) contract->SetName(name);
    return contract;
}

// ALTER SERVICE, then the service (ALTER SERVICE MASTER KEY is not a service).
TSqlStatement* TSqlGrammar::alterServiceStatements() {
    const MatchedToken alter = MatchTokenPlain(T::Alter);
    antlr::RefToken word = MatchToken(T::Identifier);
    if (!IsGuessing()) Match(word.get(), "SERVICE");
    TSqlStatement* result = nullptr;
    if (LAIs(1, T::Identifier) && LAIs(2, T::Key)) {
        result = alterServiceMasterKeyStatement();
    } else {
        if (!nameTokenAt(1) || !(LAIs(2, T::On) || LAIs(2, T::LeftParenthesis))) ThrowNoViableAlt();
        result = alterServiceStatement();
    }
    UpdateTokenInfo(result, alter);
    return result;
}

// name ON QUEUE queue [ ( ADD|DROP CONTRACT c , ... ) ] | name ( ADD|DROP CONTRACT c , ... )
AlterServiceStatement* TSqlGrammar::alterServiceStatement() {
    auto* result = Create<AlterServiceStatement>();
    Identifier* name = identifier();
    if (!IsGuessing()) result->SetName(name);
    if (LAIs(1, T::On)) {
        onQueueClause(result);
        if (LAIs(1, T::LeftParenthesis) && (LAIs(2, T::Add) || LAIs(2, T::Drop)))
            addDropServiceContractList(result);
        else
            requireStatementEnd(true);
    } else if (LAIs(1, T::LeftParenthesis)) {
        addDropServiceContractList(result);
    } else {
        ThrowNoViableAlt();
    }
    return result;
}

void TSqlGrammar::addDropServiceContractList(AlterServiceStatement* statement) {
    ConsumeToken(T::LeftParenthesis);
    CommaList(*this, [&] {
        AddAndUpdateTokenInfo(statement, statement->ServiceContracts(), addDropServiceContract());
    });
    UpdateTokenInfo(statement, MatchTokenPlain(T::RightParenthesis));
}

// { ADD | DROP } CONTRACT name (the word after ADD or DROP is checked only where the grammar says so)
ServiceContract* TSqlGrammar::addDropServiceContract() {
    auto* contract = Create<ServiceContract>();
    AlterAction action = AlterAction::None;
    if (LAIs(1, T::Add))
        action = AlterAction::Add;
    else if (LAIs(1, T::Drop))
        action = AlterAction::Drop;
    else
        ThrowNoViableAlt();
    const MatchedToken verb = MatchTokenPlain(LAType(1));
    if (!IsGuessing()) {
        contract->SetAlterAction(action);
        UpdateTokenInfo(contract, verb);
    }
    // The word is compared once the name after it is read.
    antlr::RefToken word = MatchToken(T::Identifier);
    Identifier* name = identifier();
    if (!IsGuessing() &&
        (HasUntil(GrammarFeature::CheckedServiceContractWord, GrammarFeature::ReadingsOf100Dropped) ||
         HasUntil(GrammarFeature::CheckedServiceContractWordAgain, GrammarFeature::ReadingsOf120Dropped) ||
         HasUntil(GrammarFeature::CheckedServiceContractWordOnceMore, GrammarFeature::ReadingsOf150Dropped)))
        Match(word.get(), "CONTRACT");
    if (!IsGuessing()) contract->SetName(name);
    return contract;
}

// SERVICE MASTER KEY (after ALTER SERVICE):
// { FORCE REGENERATE | REGENERATE | WITH { OLD_ACCOUNT | NEW_ACCOUNT } = 's' , { OLD_PASSWORD | NEW_PASSWORD } = 's' }
AlterServiceMasterKeyStatement* TSqlGrammar::alterServiceMasterKeyStatement() {
    auto* result = Create<AlterServiceMasterKeyStatement>();
    antlr::RefToken master = MatchToken(T::Identifier);
    ConsumeToken(T::Key);
    if (!IsGuessing()) Match(master.get(), "MASTER");
    if (LAIs(1, T::Identifier) && NextTokenMatches("FORCE") && LAIs(2, T::Identifier)) {
        antlr::RefToken force = MatchToken(T::Identifier);
        antlr::RefToken regenerate = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            Match(force.get(), "FORCE");
            Match(regenerate.get(), "REGENERATE");
            result->SetAlterServiceMasterKeyOption(AlterServiceMasterKeyOption::ForceRegenerate);
            UpdateTokenInfo(result, regenerate.get());
        }
    } else if (LAIs(1, T::Identifier) && Profile().Set(GrammarSet::StatementFollow1).member(LA(2))) {
        antlr::RefToken regenerate = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            Match(regenerate.get(), "REGENERATE");
            result->SetAlterServiceMasterKeyOption(AlterServiceMasterKeyOption::Regenerate);
            UpdateTokenInfo(result, regenerate.get());
        }
    } else if (LAIs(1, T::With)) {
        ConsumeToken(T::With);
        antlr::RefToken accountWord = MatchToken(T::Identifier);
        ConsumeToken(T::EqualsSign);
        StringLiteral* account = stringLiteral();
        ConsumeToken(T::Comma);
        antlr::RefToken passwordWord = MatchToken(T::Identifier);
        ConsumeToken(T::EqualsSign);
        StringLiteral* password = stringLiteral();
        if (!IsGuessing()) {
            if (WordIs(accountWord, "OLD_ACCOUNT")) {
                Match(passwordWord.get(), "OLD_PASSWORD");
                result->SetAlterServiceMasterKeyOption(AlterServiceMasterKeyOption::WithOldAccount);
            } else {
                Match(accountWord.get(), "NEW_ACCOUNT");
                Match(passwordWord.get(), "NEW_PASSWORD");
                result->SetAlterServiceMasterKeyOption(AlterServiceMasterKeyOption::WithNewAccount);
            }
            result->SetAccount(account);
            result->SetPassword(password);
        }
    } else {
        ThrowNoViableAlt();
    }
    return result;
}

// ---- conversation priorities ----------------------------------------------------------------

TSqlStatement* TSqlGrammar::createBrokerPriorityStatement() {
    return headedStatement<CreateBrokerPriorityStatement>(T::Create, [&](CreateBrokerPriorityStatement* result) { brokerPriorityStatementBody(result); });
}

TSqlStatement* TSqlGrammar::alterBrokerPriorityStatement() {
    return headedStatement<AlterBrokerPriorityStatement>(T::Alter, [&](AlterBrokerPriorityStatement* result) { brokerPriorityStatementBody(result); });
}

void TSqlGrammar::brokerPriorityStatementBody(BrokerPriorityStatement* statement) {
    antlr::RefToken broker = MatchToken(T::Identifier);
    antlr::RefToken priority = MatchToken(T::Identifier);
    Identifier* name = identifier();
    if (!IsGuessing()) {
        Match(broker.get(), "BROKER");
        Match(priority.get(), "PRIORITY");
        statement->SetName(name);
    }
    ConsumeToken(T::For);
    Word(*this, "CONVERSATION");
    if (LAIs(1, T::Set) && LAIs(2, T::LeftParenthesis)) {
        UpdateTokenInfo(statement, MatchTokenPlain(T::Set));
        ConsumeToken(T::LeftParenthesis);
        std::int32_t seen = 0;
        CommaList(*this, [&] {
            BrokerPriorityParameter* parameter = brokerPriorityParameter(seen);
            if (!IsGuessing()) {
                UpdateBrokerPriorityEncounteredOptions(seen, parameter);
                AddAndUpdateTokenInfo(statement, statement->BrokerPriorityParameters(), parameter);
            }
        });
        UpdateTokenInfo(statement, MatchTokenPlain(T::RightParenthesis));
    } else {
        requireStatementEnd(true);
    }
}

// word = { ANY | DEFAULT | integer | 'string' | name }; a value the parameter
// does not take, an unknown word and a repeated word are all reported at the word.
BrokerPriorityParameter* TSqlGrammar::brokerPriorityParameter(std::int32_t seen) {
    auto* parameter = Create<BrokerPriorityParameter>();
    antlr::RefToken word = MatchToken(T::Identifier);
    using K = BrokerPriorityParameterType;
    K type = K::Unknown;
    if (!IsGuessing()) {
        if (!BrokerPriorityParameterHelper::Instance().TryMatchOption(*word, kAllVersionFlags, type))
            throw GetUnexpectedTokenErrorException(word.get());
        parameter->SetBrokerPriorityParameterType(type);
        if ((seen & (std::int32_t{1} << static_cast<int>(type))) != 0)
            throw GetUnexpectedTokenErrorException(word.get());
    }
    ConsumeToken(T::EqualsSign);
    auto require = [&](bool allowed) {
        if (!IsGuessing() && !allowed) throw GetUnexpectedTokenErrorException(word.get());
    };
    switch (LAType(1)) {
        case T::Any:
            consume();
            require(type != K::PriorityLevel);
            if (!IsGuessing()) parameter->SetBrokerPriorityParameterSpecialType(BrokerPriorityParameterSpecialType::Any);
            break;
        case T::Default:
            consume();
            require(type == K::PriorityLevel);
            if (!IsGuessing())
                parameter->SetBrokerPriorityParameterSpecialType(BrokerPriorityParameterSpecialType::Default);
            break;
        case T::Integer: {
            IntegerLiteral* value = integer();
            require(type == K::PriorityLevel);
            if (!IsGuessing()) parameter->SetParameterValue(MakeIdentifierOrValueExpression(value));
            break;
        }
        case T::AsciiStringLiteral:
        case T::UnicodeStringLiteral: {
            StringLiteral* value = stringLiteral();
            require(type == K::RemoteServiceName);
            if (!IsGuessing()) parameter->SetParameterValue(MakeIdentifierOrValueExpression(value));
            break;
        }
        case T::Identifier:
        case T::QuotedIdentifier: {
            Identifier* value = identifier();
            require(type == K::ContractName || type == K::LocalServiceName);
            if (!IsGuessing()) parameter->SetParameterValue(MakeIdentifierOrValueExpression(value));
            break;
        }
        default: ThrowNoViableAlt();
    }
    return parameter;
}

}  // namespace kelvra::tsql
