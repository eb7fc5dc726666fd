// The helpers the parser bases of grammars 100 to 180 and Fabric DW add:
// value ranges, window frames, temporal tables, memory-optimized tables,
// COPY, OPENROWSET and semantic-index checks.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "BaseTestSupport.h"
#include "TestSupport.h"
#include "tsql/versions/GrammarProfile.h"
#include "tsql/bases/TSql180ParserBase.h"

namespace kelvra::tsql {
namespace {

using test::N;
using B = TSql180ParserBaseInternal;

using test::ErrorOf;

// "SQL46xxx" of the error f raises, or "" when it passes.
template <class F>
std::string NumberOf(F&& f) {
    std::optional<ParseError> e = ErrorOf(f);
    return e ? "SQL" + std::to_string(e->Number) : "";
}

class ParserBasesLater : public ::testing::Test {
public:
    ParserBasesLater() : parser_(GrammarProfile::For(TSqlGrammarVersion::Sql180), true) {
        list_.Add(TSqlTokenType::Identifier, u"x", 0, 1, 1);
        list_.AddEndOfFile(1, 1, 2);
        parser_.InitializeForNewInput(list_, errors_, arena_);
    }
    template <class T>
    T* Literal(std::u16string_view value) {
        auto* n = parser_.Create<T>();
        n->SetValue(parser_.Keep(value));
        return n;
    }
    Identifier* Name(std::u16string_view value) { return Literal<Identifier>(value); }
    WindowDelimiter* Delimiter(WindowDelimiterType type) {
        auto* d = parser_.Create<WindowDelimiter>();
        d->SetWindowDelimiterType(type);
        return d;
    }
    ColumnDefinition* Column(std::u16string_view name, std::optional<GeneratedAlwaysType> generated) {
        auto* c = parser_.Create<ColumnDefinition>();
        c->SetColumnIdentifier(Name(name));
        c->SetGeneratedAlwaysType(generated);
        return c;
    }
    TableDefinition* Table(std::vector<ColumnDefinition*> columns, const char16_t* start = nullptr,
                           const char16_t* end = nullptr) {
        auto* t = parser_.Create<TableDefinition>();
        for (ColumnDefinition* c : columns) t->ColumnDefinitions().Add(arena_, c);
        if (start != nullptr) {
            auto* p = parser_.Create<SystemTimePeriodDefinition>();
            p->SetStartTimeColumn(Name(start));
            p->SetEndTimeColumn(Name(end));
            t->SetSystemTimePeriod(p);
        }
        return t;
    }

    TSqlTokenList list_;
    std::vector<ParseError> errors_;
    TreeArena arena_;
    B parser_;
};

TEST_F(ParserBasesLater, ValueRanges) {
    struct Case {
        std::string (*check)(ParserBasesLater&, std::u16string_view);
        std::u16string_view value;
        const char* expected;
    } cases[] = {
#define K(body) [](ParserBasesLater& f, std::u16string_view v) { return NumberOf([&] { body; }); }
        {K(B::CheckForCellsPerObjectValueRange(f.Literal<IntegerLiteral>(v))), u"1", ""},
        {K(B::CheckForCellsPerObjectValueRange(f.Literal<IntegerLiteral>(v))), u"8192", ""},
        {K(B::CheckForCellsPerObjectValueRange(f.Literal<IntegerLiteral>(v))), u"0", "SQL46073"},
        {K(B::CheckForCellsPerObjectValueRange(f.Literal<IntegerLiteral>(v))), u"8193", "SQL46073"},
        {K(B::ThrowIfCompressionDelayValueOutOfRange(f.Literal<IntegerLiteral>(v))), u"10080", ""},
        {K(B::ThrowIfCompressionDelayValueOutOfRange(f.Literal<IntegerLiteral>(v))), u"10081", "SQL46114"},
        {K(B::ThrowIfWrongGuidFormat(f.Literal<StringLiteral>(v))), u"x12345678-1234-1234-1234-123456789abcy", ""},
        {K(B::ThrowIfWrongGuidFormat(f.Literal<StringLiteral>(v))), u"1234", "SQL46055"},
        {K(B::ThrowIfTooLargeAuditFileSize(f.Literal<IntegerLiteral>(v), 20)), u"16777215", ""},
        {K(B::ThrowIfTooLargeAuditFileSize(f.Literal<IntegerLiteral>(v), 20)), u"16777216", "SQL46054"},
        {K(B::ThrowIfTooLargeAuditFileSize(f.Literal<IntegerLiteral>(v), 0)), u"17592186044415", ""},
        {K(B::ThrowIfTooLargeAuditFileSize(f.Literal<IntegerLiteral>(v), 0)), u"17592186044416", "SQL46054"},
        {K(B::ThrowIfTooLargeAuditFileSize(f.Literal<IntegerLiteral>(v), 0)), u"99999999999999999999999", "SQL46054"},
        {K(B::CheckValidWlmTimeLiteral(f.Literal<StringLiteral>(v))), u"9:30", ""},
        {K(B::CheckValidWlmTimeLiteral(f.Literal<StringLiteral>(v))), u"23:59", ""},
        {K(B::CheckValidWlmTimeLiteral(f.Literal<StringLiteral>(v))), u"24:00", "SQL46134"},
        {K(B::CheckValidWlmTimeLiteral(f.Literal<StringLiteral>(v))), u"9:5", "SQL46134"},
        {K(B::CheckValidWlmTimeLiteral(f.Literal<StringLiteral>(v))), u"09:30:00", "SQL46134"},
        {K(B::CheckValidWlmTimeLiteral(f.Literal<StringLiteral>(v))), u" 9:30", "SQL46134"},
        {K(B::CheckLowPriorityLockWaitValue(f.Literal<IntegerLiteral>(v), AbortAfterWaitType::Self)), u"0", "SQL46102"},
        {K(B::CheckLowPriorityLockWaitValue(f.Literal<IntegerLiteral>(v), AbortAfterWaitType::Blockers)), u"0", ""},
        {K(B::CheckLowPriorityLockWaitValue(f.Literal<IntegerLiteral>(v), AbortAfterWaitType::None)), u"71582", ""},
        {K(B::CheckLowPriorityLockWaitValue(f.Literal<IntegerLiteral>(v), AbortAfterWaitType::None)), u"71583", "SQL46101"},
        {K(B::CheckRetentionPeriodDuration(f.Literal<IntegerLiteral>(v))), u"1", ""},
        {K(B::CheckRetentionPeriodDuration(f.Literal<IntegerLiteral>(v))), u"0", "SQL46116"},
        {K(B::CheckRetentionPeriodDuration(f.Literal<IntegerLiteral>(v))), u"99999999999", "SQL46116"},
#undef K
    };
    for (const Case& c : cases) EXPECT_EQ(c.check(*this, c.value), c.expected) << N(c.value);

    auto* minus = parser_.Create<UnaryExpression>();
    minus->SetUnaryExpressionType(UnaryExpressionType::Negative);
    minus->SetExpression(Literal<IntegerLiteral>(u"3"));
    std::optional<ParseError> e = ErrorOf([&] { B::CheckRetentionPeriodDuration(minus); });
    ASSERT_TRUE(e);
    EXPECT_EQ(N(e->Message), "-3 is not a valid value for system versioning history retention period. The value must "
                             "be a positive number larger than 0.");
}

TEST_F(ParserBasesLater, WindowFrames) {
    using D = WindowDelimiterType;
    constexpr auto None = static_cast<D>(-1);
    struct Case {
        WindowFrameType type;
        D top, bottom;
        const char* expected;
    } cases[] = {
        {WindowFrameType::Range, D::ValuePreceding, D::CurrentRow, "SQL46099"},
        {WindowFrameType::Range, D::UnboundedPreceding, None, ""},
        {WindowFrameType::Rows, D::CurrentRow, D::ValuePreceding, "SQL46100"},
        {WindowFrameType::Rows, D::UnboundedFollowing, None, "SQL46100"},
        {WindowFrameType::Rows, D::ValueFollowing, None, "SQL46100"},
        {WindowFrameType::Rows, D::ValueFollowing, D::CurrentRow, "SQL46100"},
        {WindowFrameType::Rows, D::ValuePreceding, D::UnboundedPreceding, "SQL46100"},
        {WindowFrameType::Rows, D::ValuePreceding, D::ValuePreceding, ""},
        {WindowFrameType::Rows, D::ValueFollowing, D::ValueFollowing, ""},
        {WindowFrameType::Rows, D::UnboundedPreceding, D::UnboundedFollowing, ""},
    };
    for (const Case& c : cases) {
        auto* frame = parser_.Create<WindowFrameClause>();
        frame->SetWindowFrameType(c.type);
        frame->SetTop(Delimiter(c.top));
        if (c.bottom != None) frame->SetBottom(Delimiter(c.bottom));
        EXPECT_EQ(NumberOf([&] { B::CheckWindowFrame(frame); }), c.expected)
            << ToString(c.top) << " " << static_cast<int>(c.bottom);
    }
    auto* noTop = parser_.Create<WindowFrameClause>();
    EXPECT_EQ(NumberOf([&] { B::CheckWindowFrame(noTop); }), "SQL46100");
}

TEST_F(ParserBasesLater, TemporalTables) {
    using G = GeneratedAlwaysType;
    const std::optional<G> plain;
    struct Case {
        const char* what;
        TableDefinition* table;
        bool partial;
        const char* expected130;
        const char* expected160;
    } cases[] = {
        {"matching period", Table({Column(u"s", G::RowStart), Column(u"e", G::RowEnd)}, u"s", u"e"), false, "", ""},
        {"swapped, s first", Table({Column(u"s", G::RowEnd), Column(u"e", G::RowStart)}, u"s", u"e"), false,
         "SQL46103", "SQL46103"},
        {"swapped, e first", Table({Column(u"e", G::RowStart), Column(u"s", G::RowEnd)}, u"s", u"e"), false,
         "SQL46104", "SQL46104"},
        {"start not generated", Table({Column(u"s", plain), Column(u"e", G::RowEnd)}, u"s", u"e"), false, "SQL46103",
         "SQL46103"},
        {"start missing", Table({Column(u"e", G::RowEnd)}, u"s", u"e"), false, "SQL46105", "SQL46105"},
        {"end missing", Table({Column(u"s", G::RowStart)}, u"s", u"e"), false, "SQL46106", "SQL46106"},
        {"third row start",
         Table({Column(u"s", G::RowStart), Column(u"e", G::RowEnd), Column(u"x", G::RowStart)}, u"s", u"e"), false,
         "SQL46103", "SQL46103"},
        {"case-sensitive names", Table({Column(u"s", G::RowStart), Column(u"e", G::RowEnd)}, u"S", u"e"), false,
         "SQL46103", "SQL46103"},
        {"partial, no columns", Table({}, u"s", u"e"), true, "", ""},
        {"partial, other columns", Table({Column(u"a", plain)}, u"s", u"e"), true, "", ""},
        {"generated without period", Table({Column(u"s", G::RowStart)}), false, "SQL46113", "SQL46113"},
        {"generated without period, partial", Table({Column(u"s", G::RowStart)}), true, "", ""},
        {"ledger columns only", Table({Column(u"t", G::TransactionIdStart), Column(u"q", G::SequenceNumberStart)}),
         false, "", ""},
        {"two transaction ends", Table({Column(u"t", G::TransactionIdEnd), Column(u"u", G::TransactionIdEnd)}), false,
         "", "SQL46137"},
        {"two user name ends", Table({Column(u"a", G::SuserSnameEnd), Column(u"b", G::SuserSnameEnd)}), true,
         "SQL46112", "SQL46112"},
        {"two row ends", Table({Column(u"a", G::RowEnd), Column(u"b", G::RowEnd)}), true, "SQL46109", "SQL46109"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberOf([&] { TSql130ParserBaseInternal::CheckTemporalPeriodInTableDefinition(c.table, c.partial); }),
                  c.expected130)
            << c.what;
        EXPECT_EQ(NumberOf([&] { B::CheckTemporalPeriodInTableDefinition(c.table, c.partial, true); }), c.expected160)
            << c.what;
    }
    TableDefinition* ledger = Table({Column(u"t", G::TransactionIdStart)});
    EXPECT_EQ(NumberOf([&] { B::CheckTemporalGeneratedAlwaysColumns(ledger, false, false); }), "SQL46141");
}

TEST_F(ParserBasesLater, CopyColumnsAndOptions) {
    antlr::RefToken t = parser_.LT(1);
    std::int32_t count = 0;
    for (int i = 0; i < 1024; ++i) B::CheckAndIncrementColumnCount(count, t.get());
    std::optional<ParseError> e = ErrorOf([&] { B::CheckAndIncrementColumnCount(count, t.get()); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->Number, 46017);
    EXPECT_EQ(N(e->Message), "Count of column names cannot exceed 1024.");
    EXPECT_EQ(count, 1024);

    std::int32_t mask = 0;
    B::CheckCopyOptionDuplication(mask, CopyOptionKind::File_Type, t.get());
    B::CheckCopyOptionDuplication(mask, CopyOptionKind::FieldQuote, t.get());
    EXPECT_EQ(NumberOf([&] { B::CheckCopyOptionDuplication(mask, CopyOptionKind::File_Type, t.get()); }), "SQL46010");
}

TEST_F(ParserBasesLater, WordsAndTypes) {
    EXPECT_EQ(B::ParseDataType160(u"json"), SqlDataTypeOption::Json);
    EXPECT_EQ(B::ParseDataType160(u"Vector"), SqlDataTypeOption::Vector);
    EXPECT_EQ(B::ParseDataType160(u"date"), SqlDataTypeOption::Date);
    EXPECT_EQ(B::ParseDataType160(u"xml"), SqlDataTypeOption::None);
    EXPECT_EQ(TSql120ParserBaseInternal::ParseDataType100(u"DATETIMEOFFSET"), SqlDataTypeOption::DateTimeOffset);

    EXPECT_EQ(B::ParseSecurityObjectKindTSql170(Name(u"external"), Name(u"model")), SecurityObjectKind::ExternalModel);
    EXPECT_EQ(NumberOf([&] { B::ParseSecurityObjectKindTSql170(Name(u"EXTERNAL"), Name(u"FOO")); }), "SQL46010");
}

TEST_F(ParserBasesLater, FetchApproximateAndSemanticIndexes) {
    auto* offset = parser_.Create<OffsetClause>();
    offset->SetIsApproximate(true);
    EXPECT_EQ(NumberOf([&] { B::ValidateFetchApproximate(offset); }), "");
    offset->SetOffsetExpression(Literal<IntegerLiteral>(u"0"));
    EXPECT_EQ(NumberOf([&] { B::ValidateFetchApproximate(offset); }), "SQL46145");
    EXPECT_EQ(NumberOf([&] { B::ValidateFetchApproximate(nullptr); }), "");

    auto index = [&](std::initializer_list<SemanticIndexSearchType> types, bool model) {
        auto* s = parser_.Create<CreateSemanticIndexStatement>();
        for (SemanticIndexSearchType type : types) {
            auto* c = parser_.Create<SemanticIndexColumn>();
            c->SetSemanticIndexSearchType(type);
            s->Columns().Add(arena_, c);
        }
        if (model) s->SetExternalModel(Name(u"m"));
        return NumberOf([&] { B::ValidateSemanticIndexExternalModel(s); });
    };
    using S = SemanticIndexSearchType;
    EXPECT_EQ(index({S::FullText, S::FullText}, false), "");
    EXPECT_EQ(index({}, false), "");
    EXPECT_EQ(index({S::FullText, S::Vector}, false), "SQL46144");
    EXPECT_EQ(index({S::NotSpecified}, false), "SQL46144");
    EXPECT_EQ(index({S::Hybrid}, true), "");
}

TEST_F(ParserBasesLater, CosmosOpenRowsetOptions) {
    using K = OpenRowsetCosmosOptionKind;
    auto check = [&](std::initializer_list<K> kinds) -> std::string {
        auto* r = parser_.Create<OpenRowsetCosmos>();
        for (K kind : kinds) {
            auto* o = parser_.Create<LiteralOpenRowsetCosmosOption>();
            o->SetOpenRowsetCosmosOptionKind(kind);
            r->Options().Add(arena_, o);
        }
        std::optional<ParseError> e = ErrorOf([&] { B::CheckForConflictingOptionsInOpenRowsetBulkCosmos(r); });
        return e ? N(e->Message) : "";
    };
    EXPECT_EQ(check({K::Object, K::Provider, K::Connection}), "");
    EXPECT_EQ(check({K::Provider, K::Connection}), "Required parameter Object must be provided.");
    EXPECT_EQ(check({K::Object}), "Required parameter Provider must be provided.");
    EXPECT_EQ(check({K::Provider, K::Connection, K::Object, K::Credential, K::Server_Credential}),
              "CREDENTIAL and SERVER_CREDENTIAL parameters cannot be specified at the same time.");
}

}  // namespace
}  // namespace kelvra::tsql
