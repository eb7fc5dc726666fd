// Token ranges of fragments, the factory and the arena.
#include <gtest/gtest.h>

#include <stdexcept>
#include <type_traits>
#include <vector>

#include "TreeTestSupport.h"

namespace kelvra::tsql {
namespace {

using test::TreeBuilder;

TEST(FragmentRange, NewNodeCoversNoToken) {
    TreeBuilder b(3);
    auto* n = b.Make<IntegerLiteral>();
    EXPECT_EQ(n->FirstTokenIndex(), -1);
    EXPECT_EQ(n->LastTokenIndex(), -1);
    EXPECT_EQ(n->ScriptTokenStream(), b.tokens.get());
    EXPECT_EQ(n->StartOffset(), -1);
    EXPECT_EQ(n->StartLine(), -1);
    EXPECT_EQ(n->StartColumn(), -1);
    EXPECT_EQ(n->FirstToken(), nullptr);
}

TEST(FragmentRange, WideningSequences) {
    struct Step {
        int first, last, expectFirst, expectLast;
    };
    // Each row is applied to the node left by the rows before it.
    const Step steps[] = {
        {-1, 4, -1, -1},  // a negative index adds nothing
        {4, -1, -1, -1},
        {5, 3, 3, 5},     // the order of the arguments does not matter
        {4, 4, 3, 5},     // inside the range: unchanged
        {7, 9, 3, 9},
        {1, 1, 1, 9},
        {-1, -1, 1, 9},
    };
    TreeBuilder b;
    auto* n = b.Make<Identifier>();
    for (const Step& s : steps) {
        n->UpdateTokenInfo(s.first, s.last);
        EXPECT_EQ(n->FirstTokenIndex(), s.expectFirst) << s.first << "," << s.last;
        EXPECT_EQ(n->LastTokenIndex(), s.expectLast) << s.first << "," << s.last;
    }
}

TEST(FragmentRange, StartPropertiesReadTheFirstToken) {
    TreeBuilder b(10);
    auto* n = b.Make<Identifier>(4, 7);
    EXPECT_EQ(n->StartOffset(), 40);
    EXPECT_EQ(n->StartLine(), 5);
    EXPECT_EQ(n->StartColumn(), 9);
    EXPECT_EQ(n->LastToken()->Offset(), 70);
}

TEST(FragmentRange, IndexOutsideTheTokenListIsAnError) {
    TreeBuilder b(3);
    auto* n = b.Make<Identifier>(2, 5);
    EXPECT_EQ(n->StartLine(), 3);
    EXPECT_THROW(n->LastToken(), std::out_of_range);
    auto* far = b.Make<Identifier>(3, 3);
    EXPECT_THROW(far->StartOffset(), std::out_of_range);
}

TEST(FragmentRange, ChildSetterWidensTheOwnerFirst) {
    TreeBuilder b(20);
    auto* column = b.Make<ColumnReferenceExpression>(10, 10);
    column->SetCollation(b.Id(u"Latin1_General_CI_AS", 12));
    EXPECT_EQ(column->FirstTokenIndex(), 10);
    EXPECT_EQ(column->LastTokenIndex(), 12);
    // The same through the interface.
    ICollationSetter* setter = As<ICollationSetter>(static_cast<TSqlFragment*>(column));
    ASSERT_NE(setter, nullptr);
    setter->SetCollation(b.Id(u"c", 15));
    EXPECT_EQ(column->LastTokenIndex(), 15);
    // Storing null stores null and leaves the range alone.
    column->SetCollation(nullptr);
    EXPECT_EQ(column->Collation(), nullptr);
    EXPECT_EQ(column->LastTokenIndex(), 15);
}

TEST(FragmentRange, ChildWithoutRangeStillHandsOverItsTokenList) {
    TreeBuilder b(5);
    auto* clause = b.factory.CreateUnstamped<TemporalClause>();
    EXPECT_EQ(clause->ScriptTokenStream(), nullptr);
    auto* rangeless = b.Make<StringLiteral>();
    clause->SetStartTime(rangeless);
    EXPECT_EQ(clause->FirstTokenIndex(), -1);
    EXPECT_EQ(clause->ScriptTokenStream(), b.tokens.get());
    EXPECT_EQ(clause->StartLine(), -1);
    clause->SetEndTime(b.Make<StringLiteral>(3, 3));
    EXPECT_EQ(clause->StartLine(), 4);
}

TEST(FragmentRange, NullChildChangesNothing) {
    TreeBuilder b(5);
    auto* n = b.Make<ParenthesisExpression>(1, 2);
    n->UpdateTokenInfo(nullptr);
    n->SetExpression(nullptr);
    EXPECT_EQ(n->FirstTokenIndex(), 1);
    EXPECT_EQ(n->LastTokenIndex(), 2);
}

TEST(FragmentNodes, ConstructorConventionAndIdentity) {
    TreeBuilder b;
    auto* a = b.Make<FunctionCall>();
    auto* c = b.Make<FunctionCall>();
    EXPECT_TRUE(a->Parameters().empty());
    EXPECT_EQ(a->FunctionName(), nullptr);
    EXPECT_EQ(a->UniqueRowFilter(), UniqueRowFilter::NotSpecified);
    EXPECT_FALSE(a->WithArrayWrapper());
    EXPECT_NE(a, c);  // equal content, different nodes
    auto* literal = b.Make<StringLiteral>();
    EXPECT_TRUE(IsNull(literal->Value()));
    literal->SetValue(b.arena.CopyText(u""));
    EXPECT_FALSE(IsNull(literal->Value()));
    EXPECT_TRUE(literal->Value().empty());
    static_assert(std::is_trivially_destructible_v<FunctionCall>);
    static_assert(std::is_trivially_destructible_v<ChildObjectName>);
}

TEST(FragmentNodes, KindTests) {
    TreeBuilder b;
    TSqlFragment* child = b.Make<ChildObjectName>();
    TSqlFragment* literal = b.Make<IntegerLiteral>();
    EXPECT_TRUE(IsA<SchemaObjectName>(child));
    EXPECT_TRUE(IsA<MultiPartIdentifier>(child));
    EXPECT_FALSE(IsA<ScalarExpression>(child));
    EXPECT_TRUE(IsA<PrimaryExpression>(literal));
    EXPECT_TRUE(IsA<Literal>(literal));
    EXPECT_FALSE(IsA<StringLiteral>(literal));
    EXPECT_FALSE(IsA<Literal>(nullptr));
    EXPECT_EQ(As<ValueExpression>(literal), static_cast<ValueExpression*>(static_cast<IntegerLiteral*>(literal)));
    EXPECT_EQ(As<SchemaObjectName>(literal), nullptr);
    EXPECT_EQ(As<ICollationSetter>(child), nullptr);
    EXPECT_TRUE(ICollationSetter::IsKind(literal->FragmentKind()));
    EXPECT_EQ(NodeKindName(child->FragmentKind()), "ChildObjectName");
    EXPECT_TRUE(IsConcreteKind(NodeKind::SchemaObjectName));
    EXPECT_FALSE(IsConcreteKind(NodeKind::Literal));
}

TEST(FragmentNodes, ListsKeepOrderAndRefuseNull) {
    TreeBuilder b(10);
    auto* call = b.Make<CoalesceExpression>();
    for (int i = 0; i < 9; ++i) b.Add(call, call->Expressions(), b.Make<IntegerLiteral>(i, i));
    b.Add(call, call->Expressions(), static_cast<IntegerLiteral*>(nullptr));
    ASSERT_EQ(call->Expressions().Count(), 9);
    EXPECT_EQ(call->Expressions()[8]->FirstTokenIndex(), 8);
    EXPECT_THROW(call->Expressions()[9], std::out_of_range);
    EXPECT_THROW(call->Expressions()[-1], std::out_of_range);
    EXPECT_EQ(call->FirstTokenIndex(), 0);
    EXPECT_EQ(call->LastTokenIndex(), 8);

    auto& list = call->Expressions();
    auto* first = b.Make<IntegerLiteral>(9, 9);
    list.Insert(b.arena, 0, first);
    list.Insert(b.arena, list.Count(), first);
    ASSERT_EQ(list.Count(), 11);
    EXPECT_EQ(list[0], first);
    EXPECT_EQ(list[1]->FirstTokenIndex(), 0);
    EXPECT_EQ(list[10], first);
    list.Set(5, first);
    EXPECT_EQ(list[5], first);
    EXPECT_THROW(list.Set(11, first), std::out_of_range);
    EXPECT_THROW(list.Set(0, nullptr), std::invalid_argument);
    EXPECT_THROW(list.Insert(b.arena, 12, first), std::out_of_range);
}

// The first element lives in the list itself, the others in the arena: every
// way of growing across that step keeps the order, and a copy of a list of one
// is a list of its own.
TEST(FragmentNodes, ListsAcrossTheirFirstGrowth) {
    TreeBuilder b;
    std::vector<IntegerLiteral*> pool;
    for (int i = 0; i < 8; ++i) pool.push_back(b.Make<IntegerLiteral>());
    for (int size = 0; size <= 5; ++size) {
        for (int at = 0; at <= size; ++at) {
            NodeList<ScalarExpression> list;
            std::vector<ScalarExpression*> expected;
            for (int i = 0; i < size; ++i) {
                list.Add(b.arena, pool[static_cast<std::size_t>(i)]);
                expected.push_back(pool[static_cast<std::size_t>(i)]);
            }
            list.Insert(b.arena, at, pool[7]);
            expected.insert(expected.begin() + at, pool[7]);
            std::vector<ScalarExpression*> got(list.begin(), list.end());
            EXPECT_EQ(got, expected) << "size " << size << ", insert at " << at;
            EXPECT_EQ(list.First(), expected.front());
            EXPECT_EQ(list.Last(), expected.back());
        }
    }
    NodeList<ScalarExpression> one;
    EXPECT_EQ(one.begin(), one.end());
    EXPECT_EQ(one.First(), nullptr);
    one.Add(b.arena, pool[0]);
    NodeList<ScalarExpression> copy = one;
    copy.Set(0, pool[1]);
    copy.Add(b.arena, pool[2]);
    EXPECT_EQ(one.Count(), 1);
    EXPECT_EQ(one[0], pool[0]);
    EXPECT_EQ(copy[0], pool[1]);
    EXPECT_EQ(copy[1], pool[2]);
}

TEST(TreeArena, CopiesTextsAndTellsNullFromEmpty) {
    TreeArena arena;
    EXPECT_TRUE(IsNull(arena.CopyText(text::StringView())));
    EXPECT_FALSE(IsNull(arena.CopyText(text::StringView(u""))));
    std::u16string big(100000, u'a');
    auto copy = arena.CopyText(big);  // larger than a block
    EXPECT_EQ(copy, big);
    EXPECT_NE(copy.data(), big.data());
    for (int i = 0; i < 10000; ++i) ASSERT_NE(arena.New<IntegerLiteral>(), nullptr);
    EXPECT_THROW(arena.Allocate(8, 3), std::invalid_argument);
}

// Release frees the tree at once and leaves the arena as good as new.
TEST(TreeArena, ReleaseFreesEverythingAndTheArenaGoesOn) {
    TreeArena arena;
    for (int i = 0; i < 10000; ++i) arena.New<IntegerLiteral>();
    arena.CopyText(std::u16string(100000, u'a'));
    ASSERT_GT(arena.BytesAllocated(), 100000u);
    arena.Release();
    EXPECT_EQ(arena.BytesAllocated(), 0u);
    arena.Release();
    auto* node = arena.New<IntegerLiteral>();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->FirstTokenIndex(), -1);
    EXPECT_EQ(arena.CopyText(u"abc"), u"abc");
}

}  // namespace
}  // namespace kelvra::tsql
