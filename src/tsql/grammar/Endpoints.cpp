// CREATE and ALTER ENDPOINT: the statements, STATE and AFFINITY, the AS
// protocol ( ... ) list and the dotted IPv4 addresses of LISTENER_IP.
#include "tsql/grammar/AreaSupport.h"

namespace kelvra::tsql {

using namespace area;

namespace {
using T = TSqlTokenType;
using P = EndpointProtocolOptions;


}  // namespace

// ---- statements --------------------------------------------------------------------------

TSqlStatement* TSqlGrammar::createEndpointStatement() {
    return headedStatement<CreateEndpointStatement>(T::Create, [&](CreateEndpointStatement* result) {
        WordAndName(*this, result, "ENDPOINT");
        authorizationOpt(result);
        if (LAIs(1, T::Identifier))
            endpointOptions(result);
        else if (!LAIs(1, T::As))
            ThrowNoViableAlt();
        protocolInfo(result);
        payloadInfo(result);
    });
}

TSqlStatement* TSqlGrammar::alterEndpointStatement() {
    return headedStatement<AlterEndpointStatement>(T::Alter, [&](AlterEndpointStatement* result) {
        WordAndName(*this, result, "ENDPOINT");
        bool any = false;
        if (LAIs(1, T::Identifier) && LAIs(2, T::EqualsSign)) {
            endpointOptions(result);
            any = true;
        }
        if (LAIs(1, T::As)) {
            protocolInfo(result);
            any = true;
        }
        if (LAIs(1, T::For)) {
            payloadInfo(result);
            any = true;
        }
        if (!any) requireStatementEnd(true);
    });
}

// ---- STATE and AFFINITY ----------------------------------------------------------------------

void TSqlGrammar::endpointOptions(AlterCreateEndpointStatementBase* statement) {
    CommaList(*this, [&] {
        endpointOption(statement);
    });
}

void TSqlGrammar::endpointOption(AlterCreateEndpointStatementBase* statement) {
    if (!LAIs(1, T::Identifier) || !LAIs(2, T::EqualsSign)) ThrowNoViableAlt();
    if (NextTokenMatches("STATE"))
        endpointState(statement);
    else
        endpointAffinity(statement);
}

// STATE = { STARTED | STOPPED | DISABLED }, once per statement.
void TSqlGrammar::endpointState(AlterCreateEndpointStatementBase* statement) {
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    antlr::RefToken value = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        if (statement->EndpointState() != EndpointState::NotSpecified)
            throw GetUnexpectedTokenErrorException(word.get());
        statement->SetEndpointState(EndpointStateHelper::Instance().MatchOption(*value, Profile().VersionFlags()));
        UpdateTokenInfo(statement, value.get());
    }
}

// AFFINITY = { integer | NONE | ADMIN }, once per statement.
void TSqlGrammar::endpointAffinity(AlterCreateEndpointStatementBase* statement) {
    auto* affinity = Create<EndpointAffinity>();
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    if (!IsGuessing()) {
        Match(word.get(), "AFFINITY");
        if (statement->Affinity() != nullptr) throw GetUnexpectedTokenErrorException(word.get());
        UpdateTokenInfo(affinity, word.get());
    }
    if (LAIs(1, T::Integer)) {
        IntegerLiteral* value = integer();
        if (!IsGuessing()) {
            affinity->SetAffinityKind(AffinityKind::Integer);
            affinity->SetValue(value);
        }
    } else if (LAIs(1, T::Identifier)) {
        antlr::RefToken value = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            if (WordIs(value, "NONE")) {
                affinity->SetAffinityKind(AffinityKind::None);
            } else {
                Match(value.get(), "ADMIN");
                affinity->SetAffinityKind(AffinityKind::Admin);
            }
            UpdateTokenInfo(affinity, value.get());
        }
    } else {
        ThrowNoViableAlt();
    }
    if (!IsGuessing()) statement->SetAffinity(affinity);
}

// ---- protocols ---------------------------------------------------------------------------------

void TSqlGrammar::protocolInfo(AlterCreateEndpointStatementBase* statement) {
    ConsumeToken(T::As);
    antlr::RefToken word = MatchToken(T::Identifier);
    EndpointProtocol protocol = EndpointProtocol::None;
    if (!IsGuessing()) {
        protocol = EndpointProtocolsHelper::Instance().MatchOption(*word, Profile().VersionFlags());
        statement->SetEndpointProtocol(protocol);
    }
    ConsumeToken(T::LeftParenthesis);
    P encountered = P::None;
    CommaList(*this, [&] {
        EndpointProtocolOption* option = protocolOptionsItem(protocol, encountered);
        if (!IsGuessing()) {
            AddAndUpdateTokenInfo(statement, statement->ProtocolOptions(), option);
            encountered = encountered | option->EndpointProtocolOptions();
        }
    });
    UpdateTokenInfo(statement, MatchTokenPlain(T::RightParenthesis));
}

// Chosen by the word before "=": any word that is none of the others is taken
// as COMPRESSION (and checked to be it).  Each option is checked against the protocol and against
// the options before it in the list.
EndpointProtocolOption* TSqlGrammar::protocolOptionsItem(EndpointProtocol protocol, P encountered) {
    if (!LAIs(1, T::Identifier) || !LAIs(2, T::EqualsSign)) ThrowNoViableAlt();
    auto check = [&](P flag, const antlr::RefToken& word) {
        if (!IsGuessing()) CheckIfEndpointOptionAllowed(encountered, flag, protocol, word.get());
    };
    if (NextTokenMatches("LISTENER_IP")) return listenerIpProtocolOption(protocol, encountered);
    if (NextTokenMatches("AUTHENTICATION") || NextTokenMatches("PORTS"))
        return flagsProtocolOption(protocol, encountered);

    // The options whose value is an integer: LISTENER_PORT, CLEAR_PORT, SSL_PORT.
    struct IntegerRow {
        std::string_view word;
        P flag;
    };
    static constexpr IntegerRow kIntegers[] = {
        {"LISTENER_PORT", P::ListenerPort}, {"CLEAR_PORT", P::ClearPort}, {"SSL_PORT", P::SslPort}};
    for (const IntegerRow& row : kIntegers) {
        if (!NextTokenMatches(row.word)) continue;
        auto* option = Create<LiteralEndpointProtocolOption>();
        antlr::RefToken word = MatchToken(T::Identifier);
        ConsumeToken(T::EqualsSign);
        IntegerLiteral* value = integer();
        if (!IsGuessing()) option->SetEndpointProtocolOptions(row.flag);
        check(row.flag, word);
        if (!IsGuessing()) {
            if (row.flag == P::ListenerPort) ThrowIfInvalidListenerPortValue(value);
            option->SetValue(value);
        }
        return option;
    }

    // PATH and SITE: a string.
    if (NextTokenMatches("PATH") || NextTokenMatches("SITE")) {
        const P flag = NextTokenMatches("PATH") ? P::Path : P::Site;
        auto* option = Create<LiteralEndpointProtocolOption>();
        antlr::RefToken word = MatchToken(T::Identifier);
        ConsumeToken(T::EqualsSign);
        StringLiteral* value = stringLiteral();
        if (!IsGuessing()) option->SetEndpointProtocolOptions(flag);
        check(flag, word);
        if (!IsGuessing()) option->SetValue(value);
        return option;
    }

    // AUTH_REALM and DEFAULT_LOGON_DOMAIN: a non-empty string or NONE.
    if (NextTokenMatches("AUTH_REALM") || NextTokenMatches("DEFAULT_LOGON_DOMAIN")) {
        const P flag = NextTokenMatches("AUTH_REALM") ? P::AuthenticationRealm : P::DefaultLogonDomain;
        auto* option = Create<LiteralEndpointProtocolOption>();
        antlr::RefToken word = MatchToken(T::Identifier);
        ConsumeToken(T::EqualsSign);
        if (!IsGuessing()) option->SetEndpointProtocolOptions(flag);
        check(flag, word);
        if (LAIs(1, T::AsciiStringLiteral) || LAIs(1, T::UnicodeStringLiteral)) {
            StringLiteral* value = nonEmptyString();
            if (!IsGuessing()) option->SetValue(value);
        } else if (LAIs(1, T::Identifier)) {
            antlr::RefToken none = MatchToken(T::Identifier);
            checkWord(none, "NONE");
        } else {
            ThrowNoViableAlt();
        }
        return option;
    }
    return compressionProtocolOption(protocol, encountered);
}

// LISTENER_IP = { ALL | ( address [ : address ] ) | ( 'ipv6' ) }
ListenerIPEndpointProtocolOption* TSqlGrammar::listenerIpProtocolOption(EndpointProtocol protocol, P encountered) {
    auto* option = Create<ListenerIPEndpointProtocolOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    if (!IsGuessing()) {
        option->SetEndpointProtocolOptions(P::ListenerIP);
        CheckIfEndpointOptionAllowed(encountered, P::ListenerIP, protocol, word.get());
    }
    if (LAIs(1, T::All)) {
        consume();
        if (!IsGuessing()) option->SetIsAll(true);
        return option;
    }
    // The parenthesis is matched before the address is chosen, so a token that
    // starts no address fails where it stands.
    ConsumeToken(T::LeftParenthesis);
    if (LAIs(1, T::Integer) || LAIs(1, T::Numeric)) {
        IPv4* first = ipAddressV4();
        if (!IsGuessing()) option->SetFirstIPv4(first);
        if (LAIs(1, T::Colon)) {
            consume();
            IPv4* second = ipAddressV4();
            if (!IsGuessing()) option->SetSecondIPv4(second);
        }
    } else if (LAIs(1, T::AsciiStringLiteral) || LAIs(1, T::UnicodeStringLiteral)) {
        StringLiteral* address = stringLiteral();
        if (!IsGuessing()) option->SetIPv6(address);
    } else {
        ThrowNoViableAlt();
    }
    UpdateTokenInfo(option, MatchTokenPlain(T::RightParenthesis));
    return option;
}

// AUTHENTICATION = ( BASIC | DIGEST | INTEGRATED | NTLM | KERBEROS , ... )
// PORTS = ( CLEAR | SSL , ... ): each word once.
EndpointProtocolOption* TSqlGrammar::flagsProtocolOption(EndpointProtocol protocol, P encountered) {
    const bool authentication = NextTokenMatches("AUTHENTICATION");
    EndpointProtocolOption* option = nullptr;
    AuthenticationEndpointProtocolOption* auth = nullptr;
    PortsEndpointProtocolOption* ports = nullptr;
    if (authentication)
        option = auth = Create<AuthenticationEndpointProtocolOption>();
    else
        option = ports = Create<PortsEndpointProtocolOption>();
    const P flag = authentication ? P::Authentication : P::Ports;
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    if (!IsGuessing()) {
        option->SetEndpointProtocolOptions(flag);
        CheckIfEndpointOptionAllowed(encountered, flag, protocol, word.get());
    }
    ConsumeToken(T::LeftParenthesis);
    std::int32_t flags = 0;
    CommaList(*this, [&] {
        antlr::RefToken value = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            std::int32_t bit = 0;
            if (authentication)
                bit = static_cast<std::int32_t>(
                    AuthenticationTypesHelper::Instance().MatchOption(*value, Profile().VersionFlags()));
            else
                bit = static_cast<std::int32_t>(PortTypesHelper::Instance().MatchOption(*value, Profile().VersionFlags()));
            if ((flags & bit) != 0) throw GetUnexpectedTokenErrorException(value.get());
            flags |= bit;
        }
    });
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    if (!IsGuessing()) {
        if (auth != nullptr) auth->SetAuthenticationTypes(static_cast<AuthenticationTypes>(flags));
        if (ports != nullptr) ports->SetPortTypes(static_cast<PortTypes>(flags));
        UpdateTokenInfo(option, close);
    }
    return option;
}

// COMPRESSION = { ENABLED | DISABLED }; 120 to 140 and 180 take any word for COMPRESSION.
CompressionEndpointProtocolOption* TSqlGrammar::compressionProtocolOption(EndpointProtocol protocol, P encountered) {
    auto* option = Create<CompressionEndpointProtocolOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    antlr::RefToken value = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        if (Has(GrammarFeature::CheckedCompressionWord) &&
            !HasUntil(GrammarFeature::AnyCompressionWord, GrammarFeature::ReadingsOf140Dropped))
            Match(word.get(), "COMPRESSION");
        option->SetEndpointProtocolOptions(P::Compression);
        if (WordIs(value, "ENABLED")) {
            option->SetIsEnabled(true);
        } else {
            Match(value.get(), "DISABLED");
            option->SetIsEnabled(false);
        }
        UpdateTokenInfo(option, value.get());
        CheckIfEndpointOptionAllowed(encountered, P::Compression, protocol, word.get());
    }
    return option;
}

// ---- IPv4 addresses ------------------------------------------------------------------------------

// Four digit groups separated by three dots, written as any mix of Integer
// tokens, Dot tokens and Numeric tokens (N.M, .M or N.).  After the address
// the next token must be ")", ":" or the end of the input.
IPv4* TSqlGrammar::ipAddressV4() {
    auto* address = Create<IPv4>();
    int octets = 0;
    bool digitsNext = true;  // the next part must be a digit group
    auto store = [&](Literal* octet) {
        if (IsGuessing()) return;
        switch (octets) {
            case 0: address->SetOctetOne(octet); break;
            case 1: address->SetOctetTwo(octet); break;
            case 2: address->SetOctetThree(octet); break;
            default: address->SetOctetFour(octet); break;
        }
    };
    for (;;) {
        if (LAIs(1, T::Dot)) {
            if (digitsNext || octets == 4) ThrowNoViableAlt();
            consume();
            digitsNext = true;
        } else if (LAIs(1, T::Integer)) {
            if (!digitsNext || octets == 4) ThrowNoViableAlt();
            IntegerLiteral* octet = integer();
            store(octet);
            ++octets;
            digitsNext = false;
        } else if (LAIs(1, T::Numeric)) {
            antlr::RefToken token = LT(1);
            const text::StringView text = expr::TextOf(token);
            const std::size_t dot = text.find(u'.');
            const bool digitsOnly = dot != text::StringView::npos &&
                                    text.find_first_not_of(u"0123456789.") == text::StringView::npos &&
                                    text.find(u'.', dot + 1) == text::StringView::npos;
            if (!digitsOnly) throw GetUnexpectedTokenErrorException(token.get());
            const auto d = static_cast<std::int32_t>(dot);
            const auto n = static_cast<std::int32_t>(text.size());
            if (d > 0) {  // digits before the dot
                if (!digitsNext || octets == 4) throw GetUnexpectedTokenErrorException(token.get());
                // A number N.M or N. holding the third group must fit what
                // follows it: N.M ends the address, N. takes the last group
                // as the next integer.
                if (octets == 2) {
                    const bool bothParts = d < n - 1;
                    const bool ends = LAIs(2, T::RightParenthesis) || LAIs(2, T::Colon) || LAIs(2, T::EndOfFile);
                    if ((ends && !bothParts) || (LAIs(2, T::Integer) && bothParts))
                        throw GetUnexpectedTokenErrorException(token.get());
                }
                if (!IsGuessing()) store(CreateIntLiteralFromNumericToken(token.get(), 0, d));
                ++octets;
                digitsNext = false;
            }
            if (digitsNext || octets == 4) throw GetUnexpectedTokenErrorException(token.get());
            digitsNext = true;
            if (d < n - 1) {  // digits after the dot
                if (!IsGuessing()) store(CreateIntLiteralFromNumericToken(token.get(), d + 1, n - d - 1));
                ++octets;
                digitsNext = false;
            }
            consume();
        } else {
            break;
        }
    }
    if (octets != 4 || digitsNext) ThrowNoViableAlt();
    if (!LAIs(1, T::RightParenthesis) && !LAIs(1, T::Colon) && !LAIs(1, T::EndOfFile)) ThrowNoViableAlt();
    return address;
}

}  // namespace kelvra::tsql
