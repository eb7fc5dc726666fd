// The helpers grammar 90's parser base adds.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "BaseTestSupport.h"
#include "TestSupport.h"
#include "tsql/versions/GrammarProfile.h"
#include "tsql/bases/TSql90ParserBase.h"

namespace kelvra::tsql {
namespace {

using test::N;
using B = TSql90ParserBaseInternal;

using test::ErrorOf;

// A parser over a list of words (one per line), read through the filter, so
// the tokens handed to the helpers are the ones the rules see.
class ParserBase90 : public ::testing::Test {
protected:
    ParserBase90() : parser_(GrammarProfile::For(TSqlGrammarVersion::Sql90), true) {}

    void Read(std::initializer_list<std::pair<TSqlTokenType, std::u16string_view>> words) {
        std::int32_t line = 1, offset = 0;
        for (const auto& [type, text] : words) {
            list_.Add(type, text, offset, line, 1);
            offset += static_cast<std::int32_t>(text.size()) + 1;
            list_.Add(TSqlTokenType::WhiteSpace, u"\n", offset - 1, line++, 1 + static_cast<std::int32_t>(text.size()));
        }
        list_.AddEndOfFile(offset, line, 1);
        parser_.InitializeForNewInput(list_, errors_, arena_);
    }
    // The next token, consumed.
    antlr::RefToken Next() {
        antlr::RefToken t = parser_.LT(1);
        parser_.consume();
        return t;
    }
    Identifier* Name(std::u16string_view value) {
        auto* id = parser_.Create<Identifier>();
        id->SetValue(parser_.Keep(value));
        return id;
    }
    IntegerLiteral* Number(std::u16string_view value) {
        auto* n = parser_.Create<IntegerLiteral>();
        n->SetValue(parser_.Keep(value));
        return n;
    }

    TSqlTokenList list_;
    std::vector<ParseError> errors_;
    TreeArena arena_;
    B parser_;
};

TEST_F(ParserBase90, EndpointOptions) {
    using P = EndpointProtocolOptions;
    Read({{TSqlTokenType::Identifier, u"PATH"}});
    antlr::RefToken t = Next();
    struct Case {
        P seen, option;
        EndpointProtocol protocol;
        bool refused;
    } cases[] = {
        {P::ListenerPort, P::ListenerPort, EndpointProtocol::Tcp, true},
        {P::ListenerIP, P::ListenerPort, EndpointProtocol::Tcp, false},
        {P::None, P::Path, EndpointProtocol::Tcp, true},
        {P::None, P::ListenerIP, EndpointProtocol::Http, true},
        {P::Path, P::Ports, EndpointProtocol::Http, false},
        {P::None, P::ListenerIP, EndpointProtocol::None, false},
        {P::Site, P::Site, EndpointProtocol::None, true},
    };
    for (const Case& c : cases) {
        std::optional<ParseError> e = ErrorOf([&] { B::CheckIfEndpointOptionAllowed(c.seen, c.option, c.protocol, t.get()); });
        EXPECT_EQ(e.has_value(), c.refused) << ToString(c.seen) << " " << ToString(c.option);
        if (e) {
            EXPECT_EQ(N(e->Message), "Incorrect syntax near 'PATH'.");
        }
    }
    using K = PayloadOptionKinds;
    struct Payload {
        K seen, option;
        EndpointType type;
        bool refused;
    } payloads[] = {
        {K::WebMethod, K::WebMethod, EndpointType::Soap, false},
        {K::Batches, K::Batches, EndpointType::Soap, true},
        {K::None, K::Wsdl, EndpointType::TSql, true},
        {K::None, K::Role, EndpointType::DatabaseMirroring, false},
        {K::None, K::Role, EndpointType::ServiceBroker, true},
        {K::None, K::MessageForwarding, EndpointType::ServiceBroker, false},
        {K::None, K::MessageForwarding, EndpointType::DatabaseMirroring, true},
        {K::None, K::Authentication, EndpointType::Soap, true},
        {K::Encryption, K::Encryption, EndpointType::NotSpecified, true},
    };
    for (const Payload& c : payloads)
        EXPECT_EQ(ErrorOf([&] { B::CheckIfPayloadOptionAllowed(c.seen, c.option, c.type, t.get()); }).has_value(), c.refused)
            << ToString(c.option) << " in " << ToString(c.type);
}

TEST_F(ParserBase90, UnquoteAndAlgorithms) {
    struct Case {
        const char16_t* in;
        const char16_t* out;
    } cases[] = {
        {u"'AES'", u"AES"}, {u"N'x'", u"x"}, {u"N'x", u"N'x"}, {u"'a''b'", u"a''b"}, {u"'", u"'"},
        {u"n'AES'", u"n'AES'"}, {u"X'AES'", u"X'AES'"}, {u"''", u""}, {u"", u""}, {u"AES", u"AES"},
    };
    for (const Case& c : cases) EXPECT_EQ(B::Unquote(c.in), text::StringView(c.out)) << N(c.in);

    Read({{TSqlTokenType::Identifier, u"REQUIRED"}});
    antlr::RefToken required = Next();
    EXPECT_EQ(B::RecognizeAesOrRc4(Name(u"aes"), required.get()), EncryptionAlgorithmPreference::Aes);
    EXPECT_EQ(B::RecognizeAesOrRc4(Name(u"'RC4'"), required.get()), EncryptionAlgorithmPreference::Rc4);
    std::optional<ParseError> e = ErrorOf([&] { B::RecognizeAesOrRc4(Name(u"DES"), required.get()); });
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(N(e->Message), "Incorrect syntax near 'REQUIRED'.");  // at the token passed, not at DES
    EXPECT_EQ(B::RecognizeAuthenticationProtocol(Name(u"Negotiate"), required.get()), AuthenticationProtocol::WindowsNegotiate);
    EXPECT_EQ(B::RecognizeAuthenticationProtocol(Name(u"N'KERBEROS'"), required.get()), AuthenticationProtocol::WindowsKerberos);
    EXPECT_TRUE(ErrorOf([&] { B::RecognizeAuthenticationProtocol(Name(u"BASIC"), required.get()); }).has_value());
}

TEST_F(ParserBase90, SecurableClasses) {
    using S = SecurityObjectKind;
    Read({});
    EXPECT_EQ(B::ParseSecurityObjectKind(Name(u"schema")), S::Schema);
    EXPECT_EQ(B::ParseSecurityObjectKind(Name(u"XML"), Name(u"schema"), Name(u"Collection")), S::XmlSchemaCollection);
    EXPECT_EQ(B::ParseSecurityObjectKind(Name(u"FULLTEXT"), Name(u"STOPLIST")), S::FullTextStopList);
    EXPECT_EQ(B::ParseSecurityObjectKind(Name(u"FULLTEXT"), Name(u"catalog")), S::FullTextCatalog);
    EXPECT_EQ(B::ParseSecurityObjectKind(Name(u"server"), Name(u"ROLE")), S::ServerRole);
    EXPECT_EQ(B::ParseSecurityObjectKind(Name(u"AVAILABILITY"), Name(u"GROUP")), S::AvailabilityGroup);
    EXPECT_EQ(B::ParseSecurityObjectKind(Name(u"search"), Name(u"property"), Name(u"list")), S::SearchPropertyList);
    struct Refusal {
        std::function<void()> call;
        const char* message;
    } refusals[] = {
        {[&] { B::ParseSecurityObjectKind(Name(u"FULLTEXT"), Name(u"LIST")); }, "Incorrect syntax near 'LIST'."},
        {[&] { B::ParseSecurityObjectKind(Name(u"BOGUS")); }, "Incorrect syntax near 'BOGUS'."},
        {[&] { B::ParseSecurityObjectKind(Name(u"MESSAGE"), Name(u"KIND")); }, "Incorrect syntax near 'KIND'."},
        {[&] { B::ParseSecurityObjectKind(Name(u"REMOTE"), Name(u"SERVICE"), Name(u"BIND")); }, "Incorrect syntax near 'BIND'."},
        {[&] { B::ParseSecurityObjectKind(Name(u"XMLX"), Name(u"SCHEMA"), Name(u"COLLECTION")); }, "Incorrect syntax near 'XMLX'."},
    };
    for (const Refusal& r : refusals) {
        std::optional<ParseError> e = ErrorOf(r.call);
        ASSERT_TRUE(e.has_value()) << r.message;
        EXPECT_EQ(N(e->Message), r.message);
    }
}

TEST_F(ParserBase90, EndClosesABlockUnlessEndConversation) {
    Read({{TSqlTokenType::End, u"END"}, {TSqlTokenType::Identifier, u"conversation"}, {TSqlTokenType::End, u"END"},
          {TSqlTokenType::Identifier, u"x"}, {TSqlTokenType::Select, u"SELECT"}, {TSqlTokenType::End, u"END"}});
    EXPECT_TRUE(parser_.IsStatementIsNext());   // END CONVERSATION
    Next();
    Next();
    EXPECT_FALSE(parser_.IsStatementIsNext());  // END x
    Next();
    Next();
    EXPECT_TRUE(parser_.IsStatementIsNext());   // SELECT
    Next();
    EXPECT_FALSE(parser_.IsStatementIsNext());  // END at the end of the input
}

TEST_F(ParserBase90, LoginPasswordFlags) {
    Read({{TSqlTokenType::Identifier, u"MUST_CHANGE"}, {TSqlTokenType::Identifier, u"must_change"},
          {TSqlTokenType::Identifier, u"LOCK"}, {TSqlTokenType::Identifier, u"Unlock"},
          {TSqlTokenType::Identifier, u"HASHED"}});
    auto* option = parser_.Create<PasswordAlterPrincipalOption>();
    parser_.RecognizeAlterLoginSecAdminPasswordOption(Next().get(), option);
    EXPECT_TRUE(option->IsMustChange());
    std::optional<ParseError> e = ErrorOf([&] { parser_.RecognizeAlterLoginSecAdminPasswordOption(Next().get(), option); });
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(N(e->Message), "Incorrect syntax near 'must_change'.");
    e = ErrorOf([&] { parser_.RecognizeAlterLoginSecAdminPasswordOption(Next().get(), option); });
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->Number, 46005);
    EXPECT_EQ(N(e->Message), "Expected UNLOCK but encountered LOCK instead.");
    EXPECT_FALSE(option->IsUnlock());
    parser_.RecognizeAlterLoginSecAdminPasswordOption(Next().get(), option);
    parser_.RecognizeAlterLoginSecAdminPasswordOption(Next().get(), option);
    EXPECT_TRUE(option->IsUnlock());
    EXPECT_TRUE(option->IsHashed());
    EXPECT_EQ(option->FirstTokenIndex(), 0);
    EXPECT_EQ(option->LastTokenIndex(), 8);  // widened over the accepted words only
}

TEST_F(ParserBase90, ConstraintsOnComputedColumns) {
    Read({});
    auto unique = [&] { return static_cast<ConstraintDefinition*>(parser_.Create<UniqueConstraintDefinition>()); };
    auto check = [&] { return static_cast<ConstraintDefinition*>(parser_.Create<CheckConstraintDefinition>()); };
    auto nullable = [&](bool isNull) {
        auto* n = parser_.Create<NullableConstraintDefinition>();
        n->SetIsNullable(isNull);
        return static_cast<ConstraintDefinition*>(n);
    };
    struct Case {
        bool persisted;
        ConstraintDefinition* constraint;
        bool accepted;
    } cases[] = {
        {false, nullable(false), false}, {true, nullable(false), true}, {true, nullable(true), false},
        {false, unique(), true},         {false, check(), false},       {true, check(), true},
    };
    for (const Case& c : cases) {
        auto* column = parser_.Create<ColumnDefinition>();
        column->SetIsPersisted(c.persisted);
        std::optional<ParseError> e = ErrorOf([&] { parser_.AddConstraintToComputedColumn(c.constraint, column); });
        EXPECT_EQ(!e.has_value(), c.accepted);
        EXPECT_EQ(column->Constraints().Count(), c.accepted ? 1 : 0);
        if (e) {
            EXPECT_EQ(e->Number, 46011);
        }
    }
}

TEST_F(ParserBase90, AlterIndexKindsAndWindowedDistinct) {
    Read({{TSqlTokenType::Distinct, u"DISTINCT"}});
    antlr::RefToken distinct = Next();
    auto kindOf = [&](AlterIndexType type, std::optional<bool> partitionAll) {
        auto* s = parser_.Create<AlterIndexStatement>();
        s->SetAlterIndexType(type);
        if (partitionAll) {
            auto* p = parser_.Create<PartitionSpecifier>();
            p->SetIsAll(*partitionAll);
            s->SetPartition(p);
        }
        return B::GetAlterIndexStatementKind(s);
    };
    using S = IndexAffectingStatement;
    EXPECT_EQ(kindOf(AlterIndexType::Rebuild, std::nullopt), S::AlterIndexRebuildAllPartitions);
    EXPECT_EQ(kindOf(AlterIndexType::Rebuild, true), S::AlterIndexRebuildAllPartitions);
    EXPECT_EQ(kindOf(AlterIndexType::Rebuild, false), S::AlterIndexRebuildOnePartition);
    EXPECT_EQ(kindOf(AlterIndexType::Reorganize, std::nullopt), S::AlterIndexReorganize);
    EXPECT_EQ(kindOf(AlterIndexType::Resume, false), S::AlterIndexResume);

    auto call = [&](UniqueRowFilter filter, bool over) {
        auto* f = parser_.Create<FunctionCall>();
        f->SetUniqueRowFilter(filter);
        if (over) f->SetOverClause(parser_.Create<OverClause>());
        return f;
    };
    std::optional<ParseError> e =
        ErrorOf([&] { B::CheckForDistinctInWindowedAggregate(call(UniqueRowFilter::Distinct, true), distinct.get()); });
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->Number, 46086);
    EXPECT_FALSE(ErrorOf([&] { B::CheckForDistinctInWindowedAggregate(call(UniqueRowFilter::All, true), distinct.get()); }));
    EXPECT_FALSE(ErrorOf([&] { B::CheckForDistinctInWindowedAggregate(call(UniqueRowFilter::Distinct, false), distinct.get()); }));
    EXPECT_FALSE(ErrorOf([&] { B::CheckForDistinctInWindowedAggregate(call(UniqueRowFilter::Distinct, true), nullptr); }));
}

TEST_F(ParserBase90, IPv4Parts) {
    Read({{TSqlTokenType::Numeric, u"10.1"}});
    antlr::RefToken both = Next();
    EXPECT_EQ(parser_.CreateIntLiteralFromNumericToken(both.get(), 3, 1)->Value(), u"1");
    EXPECT_THROW(parser_.CreateIntLiteralFromNumericToken(both.get(), 3, 5), InternalParserError);
}

TEST_F(ParserBase90, TriggerActionsRangesAndContainers) {
    Read({{TSqlTokenType::Insert, u"INSERT"}, {TSqlTokenType::Identifier, u"create_table"},
          {TSqlTokenType::Identifier, u"enable"}, {TSqlTokenType::Identifier, u"DISABLE"},
          {TSqlTokenType::Identifier, u"ENABLED"}});
    antlr::RefToken insertWord = Next();
    auto action = [&](TriggerActionType type) {
        auto* a = parser_.Create<TriggerAction>();
        a->SetTriggerActionType(type);
        parser_.UpdateTokenInfo(a, insertWord.get());
        return a;
    };
    std::int32_t mask = 0;
    for (TriggerActionType t : {TriggerActionType::Insert, TriggerActionType::Update}) {
        B::CheckDmlTriggerActionDuplication(mask, action(t));
        B::UpdateDmlTriggerActionEncounteredOptions(mask, action(t));
    }
    EXPECT_EQ(mask, 0x6);
    std::optional<ParseError> e = ErrorOf([&] { B::CheckDmlTriggerActionDuplication(mask, action(TriggerActionType::Insert)); });
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->Number, 46090);
    EXPECT_EQ(N(e->Message), "Syntax error: Duplicate specification of the action \"Insert\" in the trigger declaration");

    struct Range {
        void (*check)(const Literal*);
        const char16_t* value;
        std::int32_t number;  // 0: passes
    } ranges[] = {
        {&B::ThrowIfInvalidListenerPortValue, u"1023", 46087}, {&B::ThrowIfInvalidListenerPortValue, u"1024", 0},
        {&B::ThrowIfInvalidListenerPortValue, u"32767", 0},    {&B::ThrowIfInvalidListenerPortValue, u"32768", 46087},
        {&B::ThrowIfMaxdopValueOutOfRange, u"32767", 0},       {&B::ThrowIfMaxdopValueOutOfRange, u"0", 0},
        {&B::ThrowIfMaxdopValueOutOfRange, u"32768", 46091},   {&B::ThrowIfMaxdopValueOutOfRange, u"-1", 46091},
    };
    for (const Range& r : ranges) {
        e = ErrorOf([&] { r.check(Number(r.value)); });
        EXPECT_EQ(e ? e->Number : 0, r.number) << N(r.value);
    }
    e = ErrorOf([&] { B::ThrowIfInvalidListenerPortValue(Number(u"1023")); });
    EXPECT_EQ(N(e->Message),
              "The integer value 1023 for \"LISTENER_PORT\" is out of range. The value should be between 1024 and 32767.");

    antlr::RefToken event = Next();
    EventTypeContainer* type = parser_.CreateEventTypeContainer(EventNotificationEventType::CreateTable, event.get());
    EXPECT_EQ(type->EventNotificationEventType(), EventNotificationEventType::CreateTable);
    EXPECT_EQ(type->FirstTokenIndex(), 2);
    EventGroupContainer* group = parser_.CreateEventGroupContainer(EventNotificationEventGroup::DdlEvents, event.get());
    EXPECT_EQ(group->EventNotificationEventGroup(), EventNotificationEventGroup::DdlEvents);

    EXPECT_EQ(B::EnableDisableMatcher(Next().get(), 1, 2), 1);
    EXPECT_FALSE(B::EnableDisableMatcher(Next().get(), true, false));
    e = ErrorOf([&] { B::EnableDisableMatcher(Next().get(), true, false); });
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(N(e->Message), "Expected DISABLE but encountered ENABLED instead.");
}

TEST_F(ParserBase90, OpenRowsetBulkNeedsAFormat) {
    Read({});
    auto* rowset = parser_.Create<BulkOpenRowset>();
    auto bit = [](BulkInsertOptionKind k) { return std::int64_t{1} << static_cast<int>(k); };
    EXPECT_FALSE(ErrorOf([&] { B::CheckForFormatFileOptionInOpenRowsetBulk(bit(BulkInsertOptionKind::FormatFile), rowset); }));
    EXPECT_FALSE(ErrorOf([&] { B::CheckForFormatFileOptionInOpenRowsetBulk(bit(BulkInsertOptionKind::SingleClob), rowset); }));
    std::optional<ParseError> e = ErrorOf([&] { B::CheckForFormatFileOptionInOpenRowsetBulk(0, rowset); });
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->Number, 46082);
}

}  // namespace
}  // namespace kelvra::tsql
