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

namespace {

// The token sequences an address may be written as.  The lexer has no address
// token: digits and dots come as Integer (I), Dot (.) and Numeric tokens whose
// dot stands in the middle (P: two groups), in front (L: the group after it)
// or at the end (T: the group before it); e means that the address must end
// there, before ")", ":" or the end of the input.  A reading with several
// spellings has a numeric whose shape the types alone leave open: its
// spellings are tried in order, and when none fits the error goes to the
// numeric at `errorAt`.
struct IpReading {
    std::string_view spellings[3];
    int errorAt = -1;
};

constexpr IpReading kIpReadings[] = {
    {{"I.I.I.I"}}, {{"I.I.IL"}}, {{"I.I.TI"}}, {{"I.I.Pe"}},
    {{"I.IL.I"}},  {{"I.ILL"}},  {{"I.P.I"}},  {{"I.TI.I"}},
    {{"I.TIL"}},   {{"I.TTI"}},  {{"I.PLe", "I.TPe"}, 3},
    {{"IL.I.I"}},  {{"IL.IL"}},  {{"IL.TI"}},  {{"IL.Pe"}},
    {{"ILL.I"}},   {{"ILLL"}},   {{"P.I.I"}},  {{"P.IL"}},
    {{"P.TI"}},    {{"P.Pe"}},   {{"TI.I.I"}}, {{"TI.IL"}},
    {{"TI.TI"}},   {{"TI.Pe"}},  {{"TIL.I"}},  {{"TILL"}},
    {{"PL.I", "TP.I"}, 1},       {{"TTI.I"}},  {{"TTIL"}},
    {{"TTTI"}},    {{"PLLe", "TPLe", "TTPe"}, 2},
};
constexpr std::size_t kIpReadingCount = std::size(kIpReadings);

// The token type a spelling letter stands for: I, . and e as they are, N for
// the three numeric shapes.
constexpr char TypeLetter(char spelling) {
    return spelling == 'P' || spelling == 'L' || spelling == 'T' ? 'N' : spelling;
}

bool Ambiguous(const IpReading& reading) { return !reading.spellings[1].empty(); }

}  // namespace

// Four digit groups separated by three dots, written as any of the token
// sequences above.  The reading is chosen on token types; the shape a reading
// needs of a numeric token is checked when its group is stored, and a wrong
// shape raises SQL46010 at that token.  A sequence that fits no reading fails
// with no viable alternative at the first token that fits none.
IPv4* TSqlGrammar::ipAddressV4() {
    auto* address = Create<IPv4>();
    const bool guessing = IsGuessing();
    auto typeAt = [&](unsigned k) {
        if (LAIs(k, T::Integer)) return 'I';
        if (LAIs(k, T::Dot)) return '.';
        if (LAIs(k, T::Numeric)) return 'N';
        if (LAIs(k, T::RightParenthesis) || LAIs(k, T::Colon) || LAIs(k, T::EndOfFile)) return 'e';
        return 'x';
    };
    // P, L or T for a numeric of digits with one dot, '?' for any other.
    auto shapeAt = [&](unsigned k) {
        const text::StringView text = expr::TextOf(LT(k));
        const std::size_t dot = text.find(u'.');
        if (dot == text::StringView::npos || text.find_first_not_of(u"0123456789.") != text::StringView::npos ||
            text.find(u'.', dot + 1) != text::StringView::npos || text.size() == 1)
            return '?';
        if (dot == 0) return 'L';
        return dot + 1 == text.size() ? 'T' : 'P';
    };
    auto wrongShape = [&](std::size_t position) { throw GetUnexpectedTokenErrorException(LT(position + 1).get()); };

    bool alive[kIpReadingCount];
    std::fill(std::begin(alive), std::end(alive), true);
    std::string_view resolved[kIpReadingCount];  // the spelling of an open reading, once tried
    std::size_t checked = 0;  // the numerics before this token have had their shape checked
    // Tries the spellings of the one reading left open, at the tokens up to `through`.
    auto resolve = [&](std::size_t r, std::size_t through) {
        const IpReading& reading = kIpReadings[r];
        for (std::string_view candidate : reading.spellings) {
            if (candidate.empty()) break;
            bool fits = true;
            for (std::size_t k = checked; k <= through && fits; ++k)
                if (TypeLetter(candidate[k]) == 'N') fits = shapeAt(static_cast<unsigned>(k + 1)) == candidate[k];
            if (fits) {
                resolved[r] = candidate;
                checked = through + 1;
                return;
            }
        }
        wrongShape(static_cast<std::size_t>(reading.errorAt));
    };
    auto spellingOf = [&](std::size_t r) { return resolved[r].empty() ? kIpReadings[r].spellings[0] : resolved[r]; };
    std::size_t taken = kIpReadingCount;
    for (std::size_t i = 0; taken == kIpReadingCount; ++i) {
        const char type = typeAt(static_cast<unsigned>(i + 1));
        std::size_t left = 0;
        std::size_t last = 0;
        for (std::size_t r = 0; r < kIpReadingCount && taken == kIpReadingCount; ++r) {
            if (!alive[r]) continue;
            const std::string_view letters = kIpReadings[r].spellings[0];
            if (letters.size() == i) {  // no reading is the start of another
                taken = r;
                break;
            }
            alive[r] = TypeLetter(letters[i]) == type;
            if (!alive[r]) continue;
            ++left;
            last = r;
            if (letters[i] == 'e') taken = r;
        }
        if (taken != kIpReadingCount) break;
        if (left == 0) {
            for (std::size_t k = 0; k < i; ++k) consume();
            ThrowNoViableAlt();
        }
        if (guessing) continue;
        if (left == 1 && Ambiguous(kIpReadings[last]) && resolved[last].empty()) {
            resolve(last, i);
            continue;
        }
        // A numeric is checked once every reading still open agrees on its shape.
        for (; checked <= i; ++checked) {
            char agreed = 0;
            for (std::size_t r = 0; r < kIpReadingCount && agreed != '*'; ++r) {
                if (!alive[r]) continue;
                const char letter = spellingOf(r)[checked];
                if (Ambiguous(kIpReadings[r]) && resolved[r].empty() && TypeLetter(letter) == 'N')
                    agreed = '*';
                else if (agreed == 0)
                    agreed = letter;
                else if (agreed != letter)
                    agreed = '*';
            }
            if (agreed == '*') break;
            if (TypeLetter(agreed) == 'N' && shapeAt(static_cast<unsigned>(checked + 1)) != agreed) wrongShape(checked);
        }
    }
    if (!guessing && Ambiguous(kIpReadings[taken]) && resolved[taken].empty())
        resolve(taken, kIpReadings[taken].spellings[0].size() - 1);
    const std::string_view spelling = spellingOf(taken);
    if (!guessing)
        for (std::size_t k = checked; k < spelling.size(); ++k)
            if (TypeLetter(spelling[k]) == 'N' && shapeAt(static_cast<unsigned>(k + 1)) != spelling[k]) wrongShape(k);

    int octets = 0;
    auto store = [&](Literal* octet) {
        switch (octets++) {
            case 0: address->SetOctetOne(octet); break;
            case 1: address->SetOctetTwo(octet); break;
            case 2: address->SetOctetThree(octet); break;
            default: address->SetOctetFour(octet); break;
        }
    };
    for (const char letter : spelling) {
        if (letter == 'e') break;
        if (letter == '.') {
            consume();
            continue;
        }
        if (letter == 'I') {
            IntegerLiteral* octet = integer();
            if (!guessing) store(octet);
            continue;
        }
        if (!guessing) {
            antlr::RefToken token = LT(1);
            const text::StringView text = expr::TextOf(token);
            const auto size = static_cast<std::int32_t>(text.size());
            const auto dot = static_cast<std::int32_t>(text.find(u'.'));  // the shape has been checked
            if (dot > 0) store(CreateIntLiteralFromNumericToken(token.get(), 0, dot));
            if (dot < size - 1) store(CreateIntLiteralFromNumericToken(token.get(), dot + 1, size - dot - 1));
        }
        consume();
    }
    return address;
}

}  // namespace kelvra::tsql
