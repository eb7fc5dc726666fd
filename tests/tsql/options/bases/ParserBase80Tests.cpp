// The option and index-option helpers of grammar 80's parser base.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "BaseTestSupport.h"
#include "TestSupport.h"
#include "tsql/versions/GrammarProfile.h"
#include "tsql/bases/TSql80ParserBase.h"
#include "tsql/tokens/TSqlWhitespaceTokenFilter.h"

namespace kelvra::tsql {
namespace {

using test::N;
using B = TSql80ParserBaseInternal;

using test::ErrorOf;

// Words as tokens of one list, each on its own line.  A word reads as the
// list token and as the parser runtime's proxy of it.
class Words {
public:
    struct Word {
        const TSqlParserTokenProxyWithIndex* proxy;
        operator const TSqlParserToken*() const { return proxy->Token; }
        operator const antlr::Token*() const { return proxy; }
    };
    Word operator()(std::u16string_view text, TSqlTokenType type = TSqlTokenType::Identifier) {
        std::int32_t line = static_cast<std::int32_t>(list_.size()) + 1;
        return Wrap(list_.Add(type, text, 100 + line, line, 1));
    }
    Word EndOfFile() { return Wrap(list_.AddEndOfFile(0, 1, 1)); }
    const TSqlTokenList& List() const { return list_; }

private:
    Word Wrap(TSqlParserToken* token) {
        return Word{&proxies_.emplace_back(token, static_cast<std::int32_t>(list_.size()) - 1)};
    }
    TSqlTokenList list_;
    std::deque<TSqlParserTokenProxyWithIndex> proxies_;
};

TEST(ParserBase80, OptionDuplicationUsesTheValueModulo64) {
    Words w;
    const TSqlParserToken* option = w(u"Online");
    std::int64_t mask = 0;
    B::CheckOptionDuplication(mask, 3, option);
    B::CheckOptionDuplication(mask, 4, option);
    EXPECT_EQ(mask, 0x18);
    std::optional<ParseError> error = ErrorOf([&] { B::CheckOptionDuplication(mask, 67, option); });
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->Number, 46049);
    EXPECT_EQ(N(error->Message), "Option Online is specified more than once.");
    EXPECT_EQ(mask, 0x18);  // unchanged by the refusal
    std::uint64_t high = 0;
    B::CheckOptionDuplication(high, 63, option);
    EXPECT_EQ(high, std::uint64_t{1} << 63);
    EXPECT_TRUE(ErrorOf([&] { B::CheckOptionDuplication(high, 127, option); }).has_value());
    B::CheckOptionDuplication(high, 64, option);  // bit 0
    EXPECT_EQ(high, (std::uint64_t{1} << 63) | 1);
}

TEST(ParserBase80, XmlForClauseOptionDuplication) {
    using X = XmlForClauseOptions;
    Words w;
    const Words::Word t = w(u"TYPE");
    struct Case {
        X seen, option;
        bool refused;
    } cases[] = {
        {X::Raw | X::Elements, X::ElementsXsiNil, true},
        {X::Raw | X::Type, X::Root, false},
        {X::Type, X::Type, true},
        {X::ElementsAbsent, X::Elements, true},
        {X::None, X::Elements, false},
    };
    for (const Case& c : cases) {
        std::optional<ParseError> error = ErrorOf([&] { B::CheckXmlForClauseOptionDuplication(c.seen, c.option, t); });
        EXPECT_EQ(error.has_value(), c.refused) << ToString(c.seen) << " + " << ToString(c.option);
        if (error) {
            EXPECT_EQ(error->Number, 46010);
        }
    }
}

TEST(ParserBase80, SmallVocabularies) {
    Words w;
    EXPECT_EQ(B::ParseOdbcLiteralType(w(u"D")), OdbcLiteralType::Date);
    EXPECT_EQ(B::ParseOdbcLiteralType(w(u"Ts")), OdbcLiteralType::Timestamp);
    EXPECT_EQ(B::ParseOdbcLiteralType(w(u"GUID")), OdbcLiteralType::Guid);
    EXPECT_EQ(B::ParseOdbcLiteralType(w(u"t")), OdbcLiteralType::Time);
    EXPECT_EQ(B::ParseJoinOptimizerHint(w(u"loop")), OptimizerHintKind::LoopJoin);
    EXPECT_EQ(B::ParseUnionOptimizerHint(w(u"Keep")), OptimizerHintKind::KeepUnion);
    EXPECT_EQ(B::ParseAlterCreateFunctionWithOption(w(u"schemabinding")), FunctionOptionKind::SchemaBinding);
    EXPECT_EQ(B::ParseCreateStatisticsWithOption(w(u"norecompute")), StatisticsOptionKind::NoRecompute);
    EXPECT_EQ(B::ParseSampleOptionsWithOption(w(u"rows")), StatisticsOptionKind::SampleRows);
    EXPECT_EQ(B::ParseTriggerEnforcement(w(u"Disable")), TriggerEnforcement::Disable);

    struct Refusal {
        std::function<void()> call;
        std::int32_t number;
        const char* message;
    } refusals[] = {
        {[&] { B::ParseOdbcLiteralType(w(u"dt")); }, 46010, "Incorrect syntax near 'dt'."},
        {[&] { B::ParseUnionOptimizerHint(w(u"LOOP")); }, 46010, "Incorrect syntax near 'LOOP'."},
        {[&] { B::ParseJoinOptimizerHint(w(u"CONCAT")); }, 46010, "Incorrect syntax near 'CONCAT'."},
        {[&] { B::ParseAlterCreateFunctionWithOption(w(u"RECOMPILE")); }, 46026,
         "RECOMPILE is not a WITH option for a CREATE FUNCTION or ALTER FUNCTION statement."},
        {[&] { B::ParseCreateStatisticsWithOption(w(u"SAMPLE")); }, 46018,
         "SAMPLE is not a valid option for CREATE STATISTICS."},
        {[&] { B::ParseSampleOptionsWithOption(w(u"PAGES")); }, 46019, "PAGES is not a valid option for SAMPLE."},
        {[&] { B::ParseTriggerEnforcement(w(u"ENABLED")); }, 46010, "Incorrect syntax near 'ENABLED'."},
        {[&] { B::ParseOdbcLiteralType(w.EndOfFile()); }, 46029, "Unexpected end of file occurred."},
    };
    for (const Refusal& r : refusals) {
        std::optional<ParseError> error = ErrorOf(r.call);
        ASSERT_TRUE(error.has_value()) << r.message;
        EXPECT_EQ(error->Number, r.number);
        EXPECT_EQ(N(error->Message), r.message);
    }
}

// Nodes for the checks that read the tree, made in one parse's arena.
class ParserBase80Nodes : public ::testing::Test {
protected:
    ParserBase80Nodes() : parser_(GrammarProfile::For(TSqlGrammarVersion::Sql80), true) {
        words_(u"x");
        parser_.InitializeForNewInput(words_.List(), errors_, arena_);
    }
    // A node covering a new token of the list.
    template <class T>
    T* At(std::u16string_view text, TSqlTokenType type = TSqlTokenType::Identifier) {
        T* node = parser_.Create<T>();
        words_(text, type);
        std::int32_t index = words_.List().Count() - 1;
        node->UpdateTokenInfo(index, index);
        return node;
    }
    template <class T>
    T* LiteralAt(std::u16string_view text) {
        T* literal = At<T>(text, TSqlTokenType::Integer);
        literal->SetValue(text);
        return literal;
    }

    Words words_;
    std::vector<ParseError> errors_;
    TreeArena arena_;
    B parser_;
};

TEST_F(ParserBase80Nodes, PercentRange) {
    auto unary = [&](UnaryExpressionType type, ScalarExpression* operand) {
        auto* u = At<UnaryExpression>(type == UnaryExpressionType::Negative ? u"-" : u"+");
        u->SetUnaryExpressionType(type);
        u->SetExpression(operand);
        return u;
    };
    auto paren = [&](ScalarExpression* inner) {
        auto* p = At<ParenthesisExpression>(u"(");
        p->SetExpression(inner);
        return p;
    };
    auto* variable = At<VariableReference>(u"@n");
    auto* text = LiteralAt<StringLiteral>(u"200");
    auto* money = LiteralAt<MoneyLiteral>(u"$500");
    struct Case {
        ScalarExpression* e;
        bool refused;
    } cases[] = {
        {nullptr, false},
        {LiteralAt<IntegerLiteral>(u"100"), false},
        {LiteralAt<NumericLiteral>(u"100.5"), true},
        {LiteralAt<RealLiteral>(u"1E2"), false},
        {LiteralAt<IntegerLiteral>(u"101"), true},
        {unary(UnaryExpressionType::Negative, LiteralAt<IntegerLiteral>(u"0")), true},
        {unary(UnaryExpressionType::Positive, LiteralAt<IntegerLiteral>(u"50")), false},
        {paren(LiteralAt<IntegerLiteral>(u"50")), false},
        {paren(LiteralAt<IntegerLiteral>(u"500")), true},
        {variable, false},
        {text, false},
        {money, false},
    };
    for (const Case& c : cases) {
        std::optional<ParseError> error = ErrorOf([&] { B::ThrowIfPercentValueOutOfRange(c.e); });
        EXPECT_EQ(error.has_value(), c.refused) << (c.e ? c.e->StartLine() : 0);
        if (error) {
            EXPECT_EQ(error->Number, 46094);
            EXPECT_EQ(N(error->Message), "Percent values must be between 0 and 100.");
            EXPECT_EQ(error->Line, c.e->StartLine());  // the first token of the tested expression
        }
    }
}

TEST_F(ParserBase80Nodes, RestoreOptions) {
    Words& w = words_;
    EXPECT_TRUE(B::IsStopAtBeforeMarkRestoreOption(w(u"stopatmark")));
    EXPECT_TRUE(B::IsStopAtBeforeMarkRestoreOption(w(u"STOPBEFOREMARK")));
    EXPECT_FALSE(B::IsStopAtBeforeMarkRestoreOption(w(u"STOPAT")));

    auto* mark = LiteralAt<StringLiteral>(u"'m'");
    auto* after = LiteralAt<StringLiteral>(u"'2024'");
    StopRestoreOption* before = parser_.CreateStopRestoreOption(w(u"STOPBEFOREMARK"), mark, after);
    EXPECT_EQ(before->RestoreOptionKind(), RestoreOptionKind::Stop);
    EXPECT_FALSE(before->IsStopAt());
    EXPECT_EQ(before->Mark(), mark);
    EXPECT_EQ(before->After(), after);
    EXPECT_EQ(before->FirstTokenIndex(), mark->FirstTokenIndex());
    EXPECT_EQ(before->LastTokenIndex(), after->LastTokenIndex());
    StopRestoreOption* at = parser_.CreateStopRestoreOption(w(u"stopatmark"), mark, nullptr);
    EXPECT_EQ(at->RestoreOptionKind(), RestoreOptionKind::StopAt);
    EXPECT_TRUE(at->IsStopAt());
    EXPECT_EQ(at->After(), nullptr);

    auto* value = LiteralAt<IntegerLiteral>(u"10");
    EXPECT_EQ(parser_.CreateSimpleRestoreOptionWithValue(w(u"stats"), value)->RestoreOptionKind(), RestoreOptionKind::Stats);
    ScalarExpressionRestoreOption* file = parser_.CreateSimpleRestoreOptionWithValue(w(u"FILE", TSqlTokenType::File), value);
    EXPECT_EQ(file->RestoreOptionKind(), RestoreOptionKind::File);
    EXPECT_EQ(file->Value(), value);
    std::optional<ParseError> error = ErrorOf([&] { parser_.CreateSimpleRestoreOptionWithValue(w(u"NOPE"), value); });
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(N(error->Message), "Incorrect syntax near 'NOPE'.");
}

TEST_F(ParserBase80Nodes, IndexOptionsByStatementAndVersion) {
    using S = IndexAffectingStatement;
    using K = IndexOptionKind;
    using V = SqlVersionFlags;
    auto option = [&](K kind) {
        auto* o = At<IndexStateOption>(u"OPT");
        o->SetIndexOptionKind(kind);
        return o;
    };
    auto compression = [&](DataCompressionLevel level) {
        auto* o = At<DataCompressionOption>(u"DATA_COMPRESSION");
        o->SetIndexOptionKind(K::DataCompression);
        o->SetDataCompressionLevel(level);
        return o;
    };
    auto ignoreDupKey = [&](OptionState state) {
        IndexStateOption* o = option(K::IgnoreDupKey);
        o->SetOptionState(state);
        return o;
    };
    struct Case {
        S statement;
        IndexOption* option;
        V flags;
        bool allowed;
    } cases[] = {
        {S::CreateIndex, option(K::Online), V::None, true},
        {S::CreateIndex, option(K::Online), V::TSql180, true},
        {S::CreateIndex, option(K::Order), V::TSql160, false},
        {S::CreateIndex, option(K::Resumable), V::None, false},
        {S::CreateIndex, option(K::Resumable), V::TSql140, false},
        {S::CreateIndex, option(K::Resumable), V::TSql150, true},
        {S::CreateTableInlineIndex, option(K::BucketCount), V::None, true},
        {S::CreateIndex, option(K::BucketCount), V::TSql160, false},
        {S::AlterIndexSet, option(K::Online), V::TSql160, false},
        {S::AlterIndexSet, option(K::OptimizeForSequentialKey), V::TSql150, true},
        {S::AlterIndexSet, option(K::OptimizeForSequentialKey), V::TSql140, false},
        {S::CreateColumnStoreIndex, compression(DataCompressionLevel::ColumnStoreArchive), V::TSql120, true},
        {S::CreateColumnStoreIndex, compression(DataCompressionLevel::ColumnStoreArchive), V::None, false},
        {S::CreateColumnStoreIndex, compression(DataCompressionLevel::Page), V::TSql180, false},
        {S::CreateXmlIndex, ignoreDupKey(OptionState::Off), V::None, true},
        {S::CreateXmlIndex, ignoreDupKey(OptionState::On), V::None, false},
        {S::AlterTableRebuildOnePartition, option(K::XmlCompression), V::TSql160, true},
        {S::AlterTableRebuildOnePartition, option(K::XmlCompression), V::TSql150, false},
        {S::AlterTableAlterColumn, option(K::Online), V::TSql130, true},
        {S::AlterTableAlterColumn, option(K::Online), V::TSql120, false},
        {S::AlterTableAddElement, option(K::FileStreamOn), V::None, true},
        {S::CreateTable, option(K::FileStreamOn), V::TSql180, false},
        {S::AlterTableAddElement, option(K::Resumable), V::TSql150, false},
        {S::AlterTableAddElement, option(K::Resumable), V::TSqlFabricDW, true},
        {S::AlterTableAlterIndexRebuild, option(K::BucketCount), V::TSql120, false},
        {S::AlterTableAlterIndexRebuild, option(K::BucketCount), V::TSql130, true},
        {S::AlterIndexReorganize, option(K::CompressAllRowGroups), V::TSql130, true},
        {S::AlterIndexReorganize, option(K::CompressAllRowGroups), V::TSql120, false},
        {S::CreateSpatialIndex, compression(DataCompressionLevel::Page), V::None, false},
        {S::CreateSpatialIndex, compression(DataCompressionLevel::Page), V::TSql110, true},
        {S::CreateSpatialIndex, compression(DataCompressionLevel::ColumnStore), V::TSql180, false},
        {S::CreateType, option(K::IgnoreDupKey), V::None, true},
        {S::CreateType, option(K::PadIndex), V::None, false},
        {S::AlterIndexResume, option(K::WaitAtLowPriority), V::TSql140, true},
        {S::AlterIndexResume, option(K::Online), V::TSql140, false},
        {S::DeclareTableVariable, option(K::MaxDop), V::TSql180, false},
        {S::CreateOrAlterFunction, option(K::PadIndex), V::TSql180, true},
        {S::CreateTable, option(K::XmlCompression), V::TSql150, false},
        {S::CreateTable, option(K::XmlCompression), V::TSql160, true},
    };
    for (const Case& c : cases) {
        std::optional<ParseError> error =
            ErrorOf([&] { B::VerifyAllowedIndexOption(c.statement, c.option, c.flags); });
        EXPECT_EQ(!error.has_value(), c.allowed)
            << ToString(c.statement) << " " << ToString(c.option->IndexOptionKind()) << " 0x" << std::hex
            << static_cast<std::uint32_t>(c.flags);
    }

    IndexStateOption* order = At<IndexStateOption>(u"order");
    order->SetIndexOptionKind(K::Order);
    std::optional<ParseError> error = ErrorOf([&] { B::VerifyAllowedIndexOption(S::CreateIndex, order, V::None); });
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->Number, 46057);
    EXPECT_EQ(N(error->Message), "Option 'order' is not a valid index option in 'CREATE INDEX' statement.");
    EXPECT_EQ(error->Line, order->StartLine());

    auto* tokenless = parser_.Create<IndexStateOption>();
    error = ErrorOf([&] { B::ThrowWrongIndexOptionError(S::CreateTableInlineIndex, tokenless); });
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(N(error->Message), "Option '' is not a valid index option in 'CREATE TABLE (inline index)' statement.");
    EXPECT_EQ(error->Offset, 0);
    EXPECT_EQ(error->Line, 1);
    EXPECT_EQ(error->Column, 1);
}

TEST_F(ParserBase80Nodes, LegacyIndexOptionsAndFillFactor) {
    Words& w = words_;
    EXPECT_EQ(B::ParseIndexLegacyWithOption(w(u"fillfactor", TSqlTokenType::FillFactor)), IndexOptionKind::FillFactor);
    EXPECT_EQ(B::ParseIndexLegacyWithOption(w(u"Pad_Index")), IndexOptionKind::PadIndex);
    EXPECT_EQ(B::ParseIndexLegacyWithOption(w(u"DROP_EXISTING")), IndexOptionKind::DropExisting);
    std::optional<ParseError> error = ErrorOf([&] { B::ParseIndexLegacyWithOption(w(u"ONLINE")); });
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->Number, 46015);
    EXPECT_EQ(N(error->Message), "ONLINE is not a valid option for an index that has the backward compatible syntax.");

    for (const char16_t* ok : {u"1", u"100", u"080"})
        EXPECT_FALSE(ErrorOf([&] { B::CheckFillFactorRange(LiteralAt<IntegerLiteral>(ok)); })) << N(ok);
    for (const char16_t* bad : {u"0", u"101", u"99999999999"}) {
        IntegerLiteral* literal = LiteralAt<IntegerLiteral>(bad);
        error = ErrorOf([&] { B::CheckFillFactorRange(literal); });
        ASSERT_TRUE(error.has_value()) << N(bad);
        EXPECT_EQ(error->Number, 46060);
        EXPECT_EQ(N(error->Message), "Fill factor " + N(bad) +
                                         " is not a valid percentage; fill factor must be between 1 and 100.");
        EXPECT_EQ(error->Line, literal->StartLine());
    }
}

}  // namespace
}  // namespace kelvra::tsql
