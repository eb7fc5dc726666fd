// CREATE and ALTER ENDPOINT: the statements, STATE and AFFINITY, the AS
// protocol ( ... ) list and the dotted IPv4 addresses of LISTENER_IP.
#include <initializer_list>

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

// Four digit groups separated by three dots.  The lexer has no address token:
// the text arrives as Integer tokens, Dot tokens and Numeric tokens, whose one
// dot stands between two groups (N.M), after one (N.) or before one (.M).  The
// path is chosen on token types alone, one token at a time; the shape a path
// needs of a Numeric is checked when its groups are stored, in the order below,
// so a misplaced dot is reported where that check falls.  A few paths end with
// an end test (")", ":" or the end of the input); the others leave the next
// token to the caller.
IPv4* TSqlGrammar::ipAddressV4() {
    auto* address = Create<IPv4>();
    const bool checking = !IsGuessing();
    using Setter = void (IPv4::*)(Literal*);
    const Setter octet[] = {&IPv4::SetOctetOne, &IPv4::SetOctetTwo, &IPv4::SetOctetThree, &IPv4::SetOctetFour};
    auto store = [&](int index, Literal* value) {
        if (checking) (address->*octet[index])(value);
    };
    // The digits on each side of a Numeric token's dot (either may be empty);
    // a token that is not digits, one dot and digits has no side at all.
    struct Sides {
        std::int32_t dot = -1;
        std::int32_t size = 0;
        bool Fits() const { return dot >= 0; }
        bool Split() const { return Fits() && dot > 0 && dot < size - 1; }
        bool Before() const { return Fits() && dot > 0 && dot == size - 1; }
        bool After() const { return Fits() && dot == 0 && size > 1; }
    };
    auto sidesOf = [](const antlr::RefToken& token) {
        const text::StringView text = expr::TextOf(token);
        Sides sides;
        const std::size_t dot = text.find(u'.');
        if (dot == text::StringView::npos || text.find(u'.', dot + 1) != text::StringView::npos ||
            text.find_first_not_of(u"0123456789.") != text::StringView::npos)
            return sides;
        sides.dot = static_cast<std::int32_t>(dot);
        sides.size = static_cast<std::int32_t>(text.size());
        return sides;
    };
    auto hasSplit = [&](const antlr::RefToken& token) { return sidesOf(token).Split(); };
    // The two groups of an N.M token into octets index and index + 1.
    auto storeSplit = [&](const antlr::RefToken& token, int index) {
        const Sides sides = sidesOf(token);
        if (!sides.Split()) throw GetUnexpectedTokenErrorException(token.get());
        store(index, CreateIntLiteralFromNumericToken(token.get(), 0, sides.dot));
        store(index + 1, CreateIntLiteralFromNumericToken(token.get(), sides.dot + 1, sides.size - sides.dot - 1));
    };
    // The group of an N. token.
    auto storeBefore = [&](const antlr::RefToken& token, int index) {
        const Sides sides = sidesOf(token);
        if (!sides.Before()) throw GetUnexpectedTokenErrorException(token.get());
        store(index, CreateIntLiteralFromNumericToken(token.get(), 0, sides.dot));
    };
    // The group of a .M token.
    auto storeAfter = [&](const antlr::RefToken& token, int index) {
        const Sides sides = sidesOf(token);
        if (!sides.After()) throw GetUnexpectedTokenErrorException(token.get());
        store(index, CreateIntLiteralFromNumericToken(token.get(), 1, sides.size - 1));
    };
    auto atEnd = [&] { return LAIs(1, T::RightParenthesis) || LAIs(1, T::Colon) || LAIs(1, T::EndOfFile); };
    // Numerics that stand for one more group than their count, from octet
    // `first` on: the first of them that splits decides.  Those before it give
    // the group before their dot, those after it the group after their dot;
    // when none but the last could split, the last must.
    auto storeFirstSplit = [&](std::initializer_list<antlr::RefToken> numerics, int first) {
        const antlr::RefToken* tokens = numerics.begin();
        const int count = static_cast<int>(numerics.size());
        int split = 0;
        while (split + 1 < count && !hasSplit(tokens[split])) ++split;
        if (!hasSplit(tokens[split])) throw GetUnexpectedTokenErrorException(tokens[split].get());
        for (int i = 0; i < split; ++i) storeBefore(tokens[i], first + i);
        storeSplit(tokens[split], first + split);
        for (int i = split + 1; i < count; ++i) storeAfter(tokens[i], first + i + 1);
    };
    auto numeric = [&] { return MatchToken(T::Numeric); };

    // The fourth group: "." Integer, or .M.
    auto fourthTail = [&] {
        if (LAIs(1, T::Dot)) {
            consume();
            store(3, integer());
        } else if (LAIs(1, T::Numeric)) {
            antlr::RefToken token = numeric();
            if (checking) storeAfter(token, 3);
        } else {
            ThrowNoViableAlt();
        }
    };
    // The last two groups after a ".": Integer and the fourth group, or a
    // Numeric followed by an Integer (N. then the group) or by the end (N.M).
    auto lastTwoTail = [&] {
        ConsumeToken(T::Dot);
        if (LAIs(1, T::Integer)) {
            IntegerLiteral* third = integer();
            fourthTail();
            store(2, third);
        } else if (LAIs(1, T::Numeric)) {
            antlr::RefToken token = numeric();
            if (LAIs(1, T::Integer)) {
                IntegerLiteral* fourth = integer();
                if (checking) storeBefore(token, 2);
                store(3, fourth);
            } else if (atEnd()) {
                if (checking) storeSplit(token, 2);
            } else {
                ThrowNoViableAlt();
            }
        } else {
            ThrowNoViableAlt();
        }
    };

    // The third group on, once two are read: "." and the last two groups,
    // or .M and the fourth group.
    auto thirdOn = [&] {
        if (LAIs(1, T::Dot)) {
            lastTwoTail();
        } else if (LAIs(1, T::Numeric)) {
            antlr::RefToken token = numeric();
            fourthTail();
            if (checking) storeAfter(token, 2);
        } else {
            ThrowNoViableAlt();
        }
    };

    if (LAIs(1, T::Integer)) {
        store(0, integer());
        if (LAIs(1, T::Dot)) {
            consume();
            if (LAIs(1, T::Integer)) {
                store(1, integer());
                thirdOn();
            } else if (LAIs(1, T::Numeric)) {
                antlr::RefToken n1 = numeric();
                if (LAIs(1, T::Dot)) {
                    consume();
                    IntegerLiteral* fourth = integer();
                    if (checking) storeSplit(n1, 1);
                    store(3, fourth);
                } else if (LAIs(1, T::Integer)) {
                    IntegerLiteral* third = integer();
                    fourthTail();
                    if (checking) storeBefore(n1, 1);
                    store(2, third);
                } else if (LAIs(1, T::Numeric)) {
                    antlr::RefToken n2 = numeric();
                    if (LAIs(1, T::Integer)) {
                        IntegerLiteral* fourth = integer();
                        if (checking) {
                            storeBefore(n1, 1);
                            storeBefore(n2, 2);
                        }
                        store(3, fourth);
                    } else if (atEnd()) {
                        if (checking) storeFirstSplit({n1, n2}, 1);
                    } else {
                        ThrowNoViableAlt();
                    }
                } else {
                    ThrowNoViableAlt();
                }
            } else {
                ThrowNoViableAlt();
            }
        } else if (LAIs(1, T::Numeric)) {
            antlr::RefToken n1 = numeric();
            if (checking) storeAfter(n1, 1);
            thirdOn();
        } else {
            ThrowNoViableAlt();
        }
    } else if (LAIs(1, T::Numeric)) {
        antlr::RefToken n1 = numeric();
        if (LAIs(1, T::Dot)) {
            lastTwoTail();
            if (checking) storeSplit(n1, 0);
        } else if (LAIs(1, T::Integer)) {
            IntegerLiteral* second = integer();
            if (checking) storeBefore(n1, 0);
            store(1, second);
            thirdOn();
        } else if (LAIs(1, T::Numeric)) {
            antlr::RefToken n2 = numeric();
            if (LAIs(1, T::Dot)) {
                consume();
                IntegerLiteral* fourth = integer();
                if (checking) storeFirstSplit({n1, n2}, 0);
                store(3, fourth);
            } else if (LAIs(1, T::Integer)) {
                IntegerLiteral* third = integer();
                fourthTail();
                if (checking) {
                    storeBefore(n1, 0);
                    storeBefore(n2, 1);
                }
                store(2, third);
            } else if (LAIs(1, T::Numeric)) {
                antlr::RefToken n3 = numeric();
                if (LAIs(1, T::Integer)) {
                    IntegerLiteral* fourth = integer();
                    if (checking) {
                        storeBefore(n1, 0);
                        storeBefore(n2, 1);
                        storeBefore(n3, 2);
                    }
                    store(3, fourth);
                } else if (atEnd()) {
                    if (checking) storeFirstSplit({n1, n2, n3}, 0);
                } else {
                    ThrowNoViableAlt();
                }
            } else {
                ThrowNoViableAlt();
            }
        } else {
            ThrowNoViableAlt();
        }
    } else {
        ThrowNoViableAlt();
    }
    return address;
}

}  // namespace kelvra::tsql
