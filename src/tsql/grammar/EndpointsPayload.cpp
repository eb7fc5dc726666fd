// The FOR payload ( ... ) part of CREATE and ALTER ENDPOINT: payload types,
// their options and the WEBMETHOD clauses of SOAP payloads.
#include "tsql/grammar/AreaSupport.h"

namespace kelvra::tsql {

using namespace area;

namespace {
using T = TSqlTokenType;
using K = PayloadOptionKinds;

bool HasKind(K set, K flag) { return (static_cast<std::int32_t>(set) & static_cast<std::int32_t>(flag)) != 0; }

bool AtListEnd(TSqlGrammar& p) { return p.LAIs(1, T::RightParenthesis) || p.LAIs(1, T::Comma); }

}  // namespace

void TSqlGrammar::payloadInfo(AlterCreateEndpointStatementBase* statement) {
    ConsumeToken(T::For);
    antlr::RefToken word = MatchToken(T::Identifier);
    EndpointType type = EndpointType::NotSpecified;
    if (!IsGuessing()) {
        type = WordIs(word, "DATA_MIRRORING")
                   ? EndpointType::DatabaseMirroring
                   : EndpointTypesHelper::Instance().MatchOption(*word, Profile().VersionFlags());
        statement->SetEndpointType(type);
    }
    ConsumeToken(T::LeftParenthesis);
    K encountered = K::None;
    if (!LAIs(1, T::RightParenthesis)) {
        switch (LAType(1)) {
            case T::Add:
            case T::Alter:
            case T::Drop:
            case T::Database:
            case T::Schema:
            case T::Identifier: break;
            default: ThrowNoViableAlt();
        }
        CommaList(*this, [&] {
            PayloadOption* option = payloadOption(type, encountered);
            if (!IsGuessing()) {
                AddAndUpdateTokenInfo(statement, statement->PayloadOptions(), option);
                encountered = encountered | option->PayloadOptionKinds();
            }
        });
    }
    if (!IsGuessing() && type == EndpointType::DatabaseMirroring && !HasKind(encountered, K::Role))
        ThrowParseErrorException("SQL46080", word.get(), TSqlParserResource::SQL46080Message);
    UpdateTokenInfo(statement, MatchTokenPlain(T::RightParenthesis));
}

PayloadOption* TSqlGrammar::payloadOption(EndpointType type, K encountered) {
    auto check = [&](PayloadOption* option, K flag, const antlr::RefToken& word) {
        if (IsGuessing()) return;
        option->SetPayloadOptionKinds(flag);
        CheckIfPayloadOptionAllowed(encountered, flag, type, word.get());
    };
    // DEFAULT or a string into the option's value.
    auto defaultOrString = [&](LiteralPayloadOption* option) {
        Literal* value = nullptr;
        if (LAIs(1, T::Default))
            value = defaultLiteral();
        else
            value = stringLiteral();
        if (!IsGuessing()) option->SetValue(value);
    };

    if (LAIs(1, T::Database)) {
        auto* option = Create<LiteralPayloadOption>();
        antlr::RefToken word = MatchToken(T::Database);
        ConsumeToken(T::EqualsSign);
        check(option, K::Database, word);
        defaultOrString(option);
        return option;
    }
    if (LAIs(1, T::Schema)) {
        auto* option = Create<SchemaPayloadOption>();
        antlr::RefToken word = MatchToken(T::Schema);
        ConsumeToken(T::EqualsSign);
        antlr::RefToken value = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            if (WordIs(value, "STANDARD")) {
                option->SetIsStandard(true);
            } else {
                Match(value.get(), "NONE");
            }
        }
        check(option, K::Schema, word);
        return option;
    }
    if (LAIs(1, T::Add) || LAIs(1, T::Alter) || LAIs(1, T::Drop) ||
        (LAIs(1, T::Identifier) &&
         (LAIs(2, T::AsciiStringLiteral) || LAIs(2, T::UnicodeStringLiteral) || LAIs(2, T::Identifier))))
        return soapMethod(type, encountered);
    if (!LAIs(1, T::Identifier) || !LAIs(2, T::EqualsSign)) ThrowNoViableAlt();

    // ENABLED / DISABLED options.
    struct SwitchRow {
        std::string_view word;
        K flag;
    };
    static constexpr SwitchRow kSwitches[] = {
        {"BATCHES", K::Batches}, {"SESSIONS", K::Sessions}, {"MESSAGE_FORWARDING", K::MessageForwarding}};
    for (const SwitchRow& row : kSwitches) {
        if (!NextTokenMatches(row.word)) continue;
        auto* option = Create<EnabledDisabledPayloadOption>();
        antlr::RefToken word = MatchToken(T::Identifier);
        ConsumeToken(T::EqualsSign);
        enabledDisabled(option);
        check(option, row.flag, word);
        return option;
    }
    // Integer options.
    static constexpr SwitchRow kIntegers[] = {{"HEADER_LIMIT", K::HeaderLimit},
                                              {"MESSAGE_FORWARD_SIZE", K::MessageForwardSize}};
    for (const SwitchRow& row : kIntegers) {
        if (!NextTokenMatches(row.word)) continue;
        auto* option = Create<LiteralPayloadOption>();
        antlr::RefToken word = MatchToken(T::Identifier);
        ConsumeToken(T::EqualsSign);
        IntegerLiteral* value = integer();
        if (!IsGuessing()) option->SetValue(value);
        check(option, row.flag, word);
        return option;
    }
    if (NextTokenMatches("WSDL")) {
        auto* option = Create<WsdlPayloadOption>();
        antlr::RefToken word = MatchToken(T::Identifier);
        ConsumeToken(T::EqualsSign);
        check(option, K::Wsdl, word);
        if (LAIs(1, T::Identifier)) {
            antlr::RefToken none = MatchToken(T::Identifier);
            checkWord(none, "NONE");
            if (!IsGuessing()) option->SetIsNone(true);
        } else {
            Literal* value = LAIs(1, T::Default) ? static_cast<Literal*>(defaultLiteral()) : stringLiteral();
            if (!IsGuessing()) option->SetValue(value);
        }
        return option;
    }
    if (NextTokenMatches("LOGIN_TYPE")) {
        auto* option = Create<LoginTypePayloadOption>();
        antlr::RefToken word = MatchToken(T::Identifier);
        ConsumeToken(T::EqualsSign);
        antlr::RefToken value = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            if (WordIs(value, "WINDOWS"))
                option->SetIsWindows(true);
            else
                Match(value.get(), "MIXED");
        }
        check(option, K::LoginType, word);
        return option;
    }
    if (NextTokenMatches("SESSION_TIMEOUT")) {
        auto* option = Create<SessionTimeoutPayloadOption>();
        antlr::RefToken word = MatchToken(T::Identifier);
        ConsumeToken(T::EqualsSign);
        check(option, K::SessionTimeout, word);
        if (LAIs(1, T::Integer)) {
            IntegerLiteral* value = integer();
            if (!IsGuessing()) option->SetTimeout(value);
        } else {
            antlr::RefToken never = MatchToken(T::Identifier);
            checkWord(never, "NEVER");
            if (!IsGuessing()) option->SetIsNever(true);
        }
        return option;
    }
    if (NextTokenMatches("NAMESPACE")) {
        auto* option = Create<LiteralPayloadOption>();
        antlr::RefToken word = MatchToken(T::Identifier);
        ConsumeToken(T::EqualsSign);
        check(option, K::Namespace, word);
        defaultOrString(option);
        return option;
    }
    if (NextTokenMatches("CHARACTER_SET")) {
        auto* option = Create<CharacterSetPayloadOption>();
        antlr::RefToken word = MatchToken(T::Identifier);
        ConsumeToken(T::EqualsSign);
        antlr::RefToken value = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            if (WordIs(value, "SQL"))
                option->SetIsSql(true);
            else
                Match(value.get(), "XML");
        }
        check(option, K::CharacterSet, word);
        return option;
    }
    if (NextTokenMatches("AUTHENTICATION")) return authenticationPayloadOption(type, encountered);
    if (NextTokenMatches("ENCRYPTION")) return encryptionPayloadOption(type, encountered);

    // ROLE = { WITNESS | PARTNER | ALL }
    auto* option = Create<RolePayloadOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    checkWord(word, "ROLE");
    check(option, K::Role, word);
    if (LAIs(1, T::All)) {
        consume();
        if (!IsGuessing()) option->SetDatabaseMirroringEndpointRole(DatabaseMirroringEndpointRole::All);
    } else {
        antlr::RefToken value = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            if (WordIs(value, "WITNESS")) {
                option->SetDatabaseMirroringEndpointRole(DatabaseMirroringEndpointRole::Witness);
            } else {
                Match(value.get(), "PARTNER");
                option->SetDatabaseMirroringEndpointRole(DatabaseMirroringEndpointRole::Partner);
            }
        }
    }
    return option;
}

void TSqlGrammar::enabledDisabled(EnabledDisabledPayloadOption* option) {
    antlr::RefToken value = MatchToken(T::Identifier);
    if (IsGuessing()) return;
    if (WordIs(value, "ENABLED")) {
        option->SetIsEnabled(true);
    } else {
        Match(value.get(), "DISABLED");
        option->SetIsEnabled(false);
    }
}

// ---- WEBMETHOD --------------------------------------------------------------------------------

SoapMethod* TSqlGrammar::soapMethod(EndpointType type, K encountered) {
    auto* method = Create<SoapMethod>();
    if (LAIs(1, T::Drop)) {
        // DROP WEBMETHOD alias: no flag, no payload check.
        consume();
        antlr::RefToken word = MatchToken(T::Identifier);
        soapMethodAlias(method);
        if (!IsGuessing()) {
            Match(word.get(), "WEBMETHOD");
            method->SetSoapMethodAction(SoapMethodAction::Drop);
        }
        return method;
    }
    SoapMethodAction action = SoapMethodAction::None;
    if (LAIs(1, T::Add)) {
        action = SoapMethodAction::Add;
        consume();
    } else if (LAIs(1, T::Alter)) {
        action = SoapMethodAction::Alter;
        consume();
    }
    antlr::RefToken word = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        Match(word.get(), "WEBMETHOD");
        method->SetSoapMethodAction(action);
        method->SetPayloadOptionKinds(K::WebMethod);
        CheckIfPayloadOptionAllowed(encountered, K::WebMethod, type, word.get());
    }
    soapMethodAlias(method);
    ConsumeToken(T::LeftParenthesis);
    bool schemaSeen = false;
    bool nameSeen = false;
    bool formatSeen = false;
    CommaList(*this, [&] {
        soapMethodOption(method, schemaSeen, nameSeen, formatSeen);
    });
    UpdateTokenInfo(method, MatchTokenPlain(T::RightParenthesis));
    return method;
}

// 'alias' | 'namespace' . 'alias'
void TSqlGrammar::soapMethodAlias(SoapMethod* method) {
    const bool isString = LAIs(1, T::AsciiStringLiteral) || LAIs(1, T::UnicodeStringLiteral);
    if (!isString) ThrowNoViableAlt();
    if (LAIs(2, T::LeftParenthesis) || LAIs(2, T::RightParenthesis) || LAIs(2, T::Comma)) {
        StringLiteral* alias = stringLiteral();
        if (!IsGuessing()) method->SetAlias(alias);
        return;
    }
    if (!LAIs(2, T::Dot)) ThrowNoViableAlt();
    StringLiteral* space = stringLiteral();
    ConsumeToken(T::Dot);
    StringLiteral* alias = stringLiteral();
    if (!IsGuessing()) {
        method->SetNamespace(space);
        method->SetAlias(alias);
    }
}

// SCHEMA = { DEFAULT | NONE | STANDARD } | NAME = 'name' | FORMAT = word, each once.
void TSqlGrammar::soapMethodOption(SoapMethod* method, bool& schemaSeen, bool& nameSeen, bool& formatSeen) {
    auto once = [&](bool& seen, const antlr::RefToken& word) {
        if (IsGuessing()) return;
        if (seen) throw GetUnexpectedTokenErrorException(word.get());
        seen = true;
    };
    if (LAIs(1, T::Schema)) {
        antlr::RefToken word = MatchToken(T::Schema);
        ConsumeToken(T::EqualsSign);
        once(schemaSeen, word);
        if (LAIs(1, T::Default)) {
            consume();
            if (!IsGuessing()) method->SetSoapMethodSchemas(SoapMethodSchemas::Default);
        } else {
            antlr::RefToken value = MatchToken(T::Identifier);
            if (!IsGuessing()) {
                if (WordIs(value, "NONE")) {
                    method->SetSoapMethodSchemas(SoapMethodSchemas::None);
                } else {
                    Match(value.get(), "STANDARD");
                    method->SetSoapMethodSchemas(SoapMethodSchemas::Standard);
                }
            }
        }
        return;
    }
    if (!LAIs(1, T::Identifier) || !LAIs(2, T::EqualsSign)) ThrowNoViableAlt();
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    if (LAIs(1, T::AsciiStringLiteral) || LAIs(1, T::UnicodeStringLiteral)) {
        StringLiteral* name = stringLiteral();
        checkWord(word, "NAME");
        once(nameSeen, word);
        if (!IsGuessing()) method->SetName(name);
    } else if (LAIs(1, T::Identifier)) {
        antlr::RefToken value = MatchToken(T::Identifier);
        once(formatSeen, word);
        checkWord(word, "FORMAT");
        if (!IsGuessing())
            method->SetSoapMethodFormat(SoapMethodFormatsHelper::Instance().MatchOption(*value, Profile().VersionFlags()));
    } else {
        ThrowNoViableAlt();
    }
}

// ---- AUTHENTICATION and ENCRYPTION ---------------------------------------------------------------

// AUTHENTICATION = { WINDOWS [ protocol ] [ CERTIFICATE name ] | CERTIFICATE name [ WINDOWS [ protocol ] ] }
AuthenticationPayloadOption* TSqlGrammar::authenticationPayloadOption(EndpointType type, K encountered) {
    auto* option = Create<AuthenticationPayloadOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    if (!IsGuessing()) {
        option->SetPayloadOptionKinds(K::Authentication);
        CheckIfPayloadOptionAllowed(encountered, K::Authentication, type, word.get());
    }
    antlr::RefToken first = LT(1);
    Identifier* words[4] = {nullptr, nullptr, nullptr, nullptr};
    int count = 0;
    while (count < 4 && nameTokenAt(1)) words[count++] = identifier();
    if (count == 0 || !AtListEnd(*this)) ThrowNoViableAlt();
    if (IsGuessing()) return option;
    const antlr::Token* at = first.get();
    const bool certificateFirst = text::EqualsIgnoreCaseAscii(expr::TextOf(first), "CERTIFICATE");
    AuthenticationProtocol protocol = AuthenticationProtocol::NotSpecified;
    Identifier* certificate = nullptr;
    switch (count) {
        case 1:
            Match(at, "WINDOWS");
            protocol = AuthenticationProtocol::Windows;
            break;
        case 2:
            if (certificateFirst) {
                certificate = words[1];
            } else {
                Match(at, "WINDOWS");
                protocol = RecognizeAuthenticationProtocol(words[1], at);
            }
            break;
        case 3:
            if (certificateFirst) {
                certificate = words[1];
                Match(words[2], "WINDOWS", at);
            } else {
                Match(at, "WINDOWS");
                Match(words[1], "CERTIFICATE", at);
                certificate = words[2];
            }
            protocol = AuthenticationProtocol::Windows;
            break;
        default:
            if (certificateFirst) {
                certificate = words[1];
                Match(words[2], "WINDOWS", at);
                protocol = RecognizeAuthenticationProtocol(words[3], at);
            } else {
                Match(at, "WINDOWS");
                protocol = RecognizeAuthenticationProtocol(words[1], at);
                Match(words[2], "CERTIFICATE", at);
                certificate = words[3];
            }
            break;
    }
    option->SetAuthenticationProtocol(protocol);
    option->SetIsCertificateFirst(certificateFirst);
    if (certificate != nullptr) option->SetCertificate(certificate);
    return option;
}

// ENCRYPTION = { DISABLED | SUPPORTED | REQUIRED } [ ALGORITHM { AES | RC4 } [ { AES | RC4 } ] ]
EncryptionPayloadOption* TSqlGrammar::encryptionPayloadOption(EndpointType type, K encountered) {
    auto* option = Create<EncryptionPayloadOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    if (!IsGuessing()) {
        option->SetPayloadOptionKinds(K::Encryption);
        CheckIfPayloadOptionAllowed(encountered, K::Encryption, type, word.get());
    }
    antlr::RefToken supportWord = MatchToken(T::Identifier);
    EndpointEncryptionSupport support = EndpointEncryptionSupport::NotSpecified;
    if (!IsGuessing()) {
        support = EndpointEncryptionSupportHelper::Instance().MatchOption(*supportWord, Profile().VersionFlags());
        option->SetEndpointEncryptionSupport(support);
    }
    if (AtListEnd(*this)) return option;
    Identifier* algorithm = identifier();
    if (!IsGuessing() && (support == EndpointEncryptionSupport::Disabled ||
                          !text::EqualsIgnoreCaseAscii(Unquote(algorithm->Value()), "ALGORITHM")))
        throw GetUnexpectedTokenErrorException(supportWord.get());
    Identifier* first = identifier();
    if (!IsGuessing()) option->SetAlgorithmPartOne(RecognizeAesOrRc4(first, supportWord.get()));
    if (AtListEnd(*this)) return option;
    Identifier* second = identifier();
    if (!IsGuessing()) {
        const EncryptionAlgorithmPreference two = RecognizeAesOrRc4(second, supportWord.get());
        if (two == option->AlgorithmPartOne()) throw GetUnexpectedTokenErrorException(supportWord.get());
        option->SetAlgorithmPartTwo(two);
    }
    return option;
}

}  // namespace kelvra::tsql
