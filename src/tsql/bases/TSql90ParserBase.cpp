#include "tsql/bases/TSql90ParserBase.h"

#include "tsql/bases/BaseSupport.h"

namespace kelvra::tsql {

namespace {

using bases::TextOf;

constexpr std::int32_t kHttpOptions = 0x1FF, kTcpOptions = 0x600;
constexpr std::int32_t kSoapOptions = 0x7FF, kServiceBrokerOptions = 0x7800, kDatabaseMirroringOptions = 0x9800;

constexpr std::int32_t Bits(auto value) { return static_cast<std::int32_t>(value); }

text::StringView ValueOf(const Identifier* identifier) {
    text::StringView v = TSqlParserRuntime::Require(identifier, "an identifier is missing")->Value();
    return v.data() == nullptr ? text::StringView(u"") : v;
}

bool Is(const Identifier* identifier, std::string_view word) {
    return text::EqualsIgnoreCaseAscii(ValueOf(identifier), word);
}

template <class T>
struct Word {
    std::string_view Text;
    T Value;
};

}  // namespace

// ---- endpoints --------------------------------------------------------------

void TSql90ParserBase::CheckIfEndpointOptionAllowed(EndpointProtocolOptions encountered, EndpointProtocolOptions option,
                                                    EndpointProtocol protocol, const antlr::Token* token) {
    const std::int32_t m = Bits(encountered), b = Bits(option);
    if ((m & b) != 0 || (protocol == EndpointProtocol::Tcp && (b & ~kTcpOptions) != 0) ||
        (protocol == EndpointProtocol::Http && (b & ~kHttpOptions) != 0))
        throw GetUnexpectedTokenErrorException(token);
}

void TSql90ParserBase::CheckIfPayloadOptionAllowed(PayloadOptionKinds encountered, PayloadOptionKinds option,
                                                   EndpointType type, const antlr::Token* token) {
    const std::int32_t m = Bits(encountered), b = Bits(option);
    if (type == EndpointType::TSql || (type == EndpointType::Soap && (b & ~kSoapOptions) != 0) ||
        (type == EndpointType::DatabaseMirroring && (b & ~kDatabaseMirroringOptions) != 0) ||
        (type == EndpointType::ServiceBroker && (b & ~kServiceBrokerOptions) != 0) ||
        ((m & b) != 0 && b != Bits(PayloadOptionKinds::WebMethod)))
        throw GetUnexpectedTokenErrorException(token);
}

text::StringView TSql90ParserBase::Unquote(text::StringView s) {
    if (s.empty()) return s;
    const std::size_t f = s.find(u'\''), l = s.rfind(u'\'');
    if (f == text::StringView::npos || f == l || l != s.size() - 1) return s;
    if (f == 0) return s.substr(1, l - 1);
    if (f == 1 && s[0] == u'N') return s.substr(2, l - 2);
    return s;
}

EncryptionAlgorithmPreference TSql90ParserBase::RecognizeAesOrRc4(const Identifier* identifier,
                                                                  const antlr::Token* token) {
    text::StringView v = Unquote(ValueOf(identifier));
    if (text::EqualsIgnoreCaseAscii(v, "AES")) return EncryptionAlgorithmPreference::Aes;
    if (text::EqualsIgnoreCaseAscii(v, "RC4")) return EncryptionAlgorithmPreference::Rc4;
    throw GetUnexpectedTokenErrorException(token);
}

AuthenticationProtocol TSql90ParserBase::RecognizeAuthenticationProtocol(const Identifier* identifier,
                                                                         const antlr::Token* token) {
    text::StringView v = Unquote(ValueOf(identifier));
    if (text::EqualsIgnoreCaseAscii(v, "NTLM")) return AuthenticationProtocol::WindowsNtlm;
    if (text::EqualsIgnoreCaseAscii(v, "KERBEROS")) return AuthenticationProtocol::WindowsKerberos;
    if (text::EqualsIgnoreCaseAscii(v, "NEGOTIATE")) return AuthenticationProtocol::WindowsNegotiate;
    throw GetUnexpectedTokenErrorException(token);
}

void TSql90ParserBase::ThrowIfInvalidListenerPortValue(const Literal* literal) {
    bases::CheckInt32Range(literal, 1024, 32767, "SQL46087", TSqlParserResource::SQL46087Message);
}

// ---- securables and small word tests ----------------------------------------

SecurityObjectKind TSql90ParserBase::ParseSecurityObjectKind(const Identifier* first) {
    static constexpr Word<SecurityObjectKind> kWords[] = {
        {"ASSEMBLY", SecurityObjectKind::Assembly}, {"CERTIFICATE", SecurityObjectKind::Certificate},
        {"CONTRACT", SecurityObjectKind::Contract}, {"DATABASE", SecurityObjectKind::Database},
        {"ENDPOINT", SecurityObjectKind::Endpoint}, {"LOGIN", SecurityObjectKind::Login},
        {"OBJECT", SecurityObjectKind::Object},     {"ROLE", SecurityObjectKind::Role},
        {"ROUTE", SecurityObjectKind::Route},       {"SCHEMA", SecurityObjectKind::Schema},
        {"SERVER", SecurityObjectKind::Server},     {"SERVICE", SecurityObjectKind::Service},
        {"TYPE", SecurityObjectKind::Type},         {"USER", SecurityObjectKind::User},
    };
    for (const auto& w : kWords)
        if (Is(first, w.Text)) return w.Value;
    throw GetUnexpectedTokenErrorException(first);
}

SecurityObjectKind TSql90ParserBase::ParseSecurityObjectKind(const Identifier* first, const Identifier* second) {
    struct Pair {
        std::string_view First, Second;
        SecurityObjectKind Value;
    };
    static constexpr Pair kPairs[] = {
        {"SERVER", "ROLE", SecurityObjectKind::ServerRole},
        {"MESSAGE", "TYPE", SecurityObjectKind::MessageType},
        {"SYMMETRIC", "KEY", SecurityObjectKind::SymmetricKey},
        {"ASYMMETRIC", "KEY", SecurityObjectKind::AsymmetricKey},
        {"APPLICATION", "ROLE", SecurityObjectKind::ApplicationRole},
        {"AVAILABILITY", "GROUP", SecurityObjectKind::AvailabilityGroup},
    };
    if (Is(first, "FULLTEXT")) {
        if (Is(second, "CATALOG")) return SecurityObjectKind::FullTextCatalog;
        Match(second, "STOPLIST");
        return SecurityObjectKind::FullTextStopList;
    }
    for (const Pair& p : kPairs) {
        if (Is(first, p.First)) {
            Match(second, p.Second);
            return p.Value;
        }
    }
    throw GetUnexpectedTokenErrorException(first);
}

SecurityObjectKind TSql90ParserBase::ParseSecurityObjectKind(const Identifier* first, const Identifier* second,
                                                             const Identifier* third) {
    struct Triple {
        std::string_view First, Second, Third;
        SecurityObjectKind Value;
    };
    static constexpr Triple kTriples[] = {
        {"XML", "SCHEMA", "COLLECTION", SecurityObjectKind::XmlSchemaCollection},
        {"REMOTE", "SERVICE", "BINDING", SecurityObjectKind::RemoteServiceBinding},
        {"SEARCH", "PROPERTY", "LIST", SecurityObjectKind::SearchPropertyList},
    };
    for (const Triple& t : kTriples) {
        if (Is(first, t.First)) {
            Match(second, t.Second);
            Match(third, t.Third);
            return t.Value;
        }
    }
    throw GetUnexpectedTokenErrorException(first);
}

bool TSql90ParserBase::IsStatementIsNext() {
    if (!LAIs(1, TSqlTokenType::End)) return true;
    if (LAIs(2, TSqlTokenType::EndOfFile)) return false;
    return TokenMatches(2, "CONVERSATION");
}

// ---- logins, columns, indexes and functions --------------------------------

void TSql90ParserBase::RecognizeAlterLoginSecAdminPasswordOption(const antlr::Token* token,
                                                                 PasswordAlterPrincipalOption* option) {
    Require(option, "a password option is missing");
    text::StringView text = TextOf(token);
    bool (PasswordAlterPrincipalOption::*get)() const;
    void (PasswordAlterPrincipalOption::*set)(bool);
    if (text::EqualsIgnoreCaseAscii(text, "MUST_CHANGE")) {
        get = &PasswordAlterPrincipalOption::IsMustChange;
        set = &PasswordAlterPrincipalOption::SetIsMustChange;
    } else if (text::EqualsIgnoreCaseAscii(text, "HASHED")) {
        get = &PasswordAlterPrincipalOption::IsHashed;
        set = &PasswordAlterPrincipalOption::SetIsHashed;
    } else {
        Match(token, "UNLOCK");
        get = &PasswordAlterPrincipalOption::IsUnlock;
        set = &PasswordAlterPrincipalOption::SetIsUnlock;
    }
    if ((option->*get)()) throw GetUnexpectedTokenErrorException(token);
    (option->*set)(true);
    UpdateTokenInfo(option, token);
}

void TSql90ParserBase::AddConstraintToComputedColumn(ConstraintDefinition* constraint, ColumnDefinition* column) {
    Require(constraint, "a constraint is missing");
    Require(column, "a column is missing");
    const bool persisted = column->IsPersisted();
    const bool unique = constraint->FragmentKind() == NodeKind::UniqueConstraintDefinition;
    const bool nullConstraint = constraint->FragmentKind() == NodeKind::NullableConstraintDefinition &&
                                static_cast<const NullableConstraintDefinition*>(constraint)->IsNullable();
    if ((persisted || unique) && !(persisted && nullConstraint)) {
        AddAndUpdateTokenInfo(column, column->Constraints(), constraint);
        return;
    }
    ThrowParseErrorException("SQL46011", GetFirstToken(constraint), TSqlParserResource::SQL46011Message);
}

IndexAffectingStatement TSql90ParserBase::GetAlterIndexStatementKind(const AlterIndexStatement* statement) {
    Require(statement, "an ALTER INDEX statement is missing");
    switch (statement->AlterIndexType()) {
        case AlterIndexType::Reorganize: return IndexAffectingStatement::AlterIndexReorganize;
        case AlterIndexType::Resume: return IndexAffectingStatement::AlterIndexResume;
        default: break;
    }
    const PartitionSpecifier* partition = statement->Partition();
    return partition == nullptr || partition->IsAll() ? IndexAffectingStatement::AlterIndexRebuildAllPartitions
                                                      : IndexAffectingStatement::AlterIndexRebuildOnePartition;
}

void TSql90ParserBase::CheckForDistinctInWindowedAggregate(const FunctionCall* call, const antlr::Token* token) {
    Require(call, "a function call is missing");
    if (call->UniqueRowFilter() == UniqueRowFilter::Distinct && call->OverClause() != nullptr && token != nullptr)
        ThrowParseErrorException("SQL46086", token, TSqlParserResource::SQL46086Message);
}

void TSql90ParserBase::ThrowIfMaxdopValueOutOfRange(const Literal* literal) {
    bases::CheckInt32Range(literal, 0, 32767, "SQL46091", TSqlParserResource::SQL46091Message);
}

// ---- IPv4 parts ----------------------------------------------------------------

IntegerLiteral* TSql90ParserBase::CreateIntLiteralFromNumericToken(const antlr::Token* token, std::int32_t start,
                                                                  std::int32_t length) {
    text::StringView text = TextOf(token);
    if (start < 0 || length < 0 || static_cast<std::size_t>(start) + static_cast<std::size_t>(length) > text.size())
        throw InternalParserError("a part outside a numeric token");
    auto* literal = Create<IntegerLiteral>();
    UpdateTokenInfo(literal, token);
    literal->SetValue(Keep(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(length))));
    return literal;
}

// ---- triggers, events, ENABLE / DISABLE, OPENROWSET --------------------------

namespace {

std::int32_t ActionBit(const TriggerAction* action) {
    // The shift is taken modulo the mask's width, so it never reaches it.
    const auto type = static_cast<std::uint32_t>(
        TSqlParserRuntime::Require(action, "a trigger action is missing")->TriggerActionType());
    return static_cast<std::int32_t>(std::uint32_t{1} << (type % 32u));
}

}  // namespace

void TSql90ParserBase::CheckDmlTriggerActionDuplication(std::int32_t encountered, const TriggerAction* action) {
    if ((encountered & ActionBit(action)) == 0) return;
    text::String name = text::FromAscii(ToString(action->TriggerActionType()));
    ThrowParseErrorException("SQL46090", GetFirstToken(action), TSqlParserResource::SQL46090Message, {name});
}

void TSql90ParserBase::UpdateDmlTriggerActionEncounteredOptions(std::int32_t& encountered,
                                                                const TriggerAction* action) {
    encountered |= ActionBit(action);
}

EventTypeContainer* TSql90ParserBase::CreateEventTypeContainer(EventNotificationEventType type,
                                                               const antlr::Token* token) {
    auto* container = Create<EventTypeContainer>();
    container->SetEventNotificationEventType(type);
    UpdateTokenInfo(container, token);
    return container;
}

EventGroupContainer* TSql90ParserBase::CreateEventGroupContainer(EventNotificationEventGroup group,
                                                                 const antlr::Token* token) {
    auto* container = Create<EventGroupContainer>();
    container->SetEventNotificationEventGroup(group);
    UpdateTokenInfo(container, token);
    return container;
}

bool TSql90ParserBase::IsEnableWord(const antlr::Token* token) {
    return text::EqualsIgnoreCaseAscii(TextOf(token), "ENABLE");
}

void TSql90ParserBase::CheckForFormatFileOptionInOpenRowsetBulk(std::int64_t encountered, const TSqlFragment* rowset) {
    constexpr std::int64_t kFormatOrSingle = 0x380100;  // FormatFile, SingleBlob, SingleClob, SingleNClob
    if ((encountered & kFormatOrSingle) != 0) return;
    ThrowParseErrorException("SQL46082", GetFirstToken(rowset), TSqlParserResource::SQL46082Message);
}

}  // namespace kelvra::tsql
