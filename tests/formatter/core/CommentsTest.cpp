// Comment collection, classification, attachment, the map and comment documents.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "CoreTestSupport.h"
#include "formatter/comments/CommentAttacher.h"
#include "formatter/doc/DocPrinter.h"
#include "tsql/tree/StackGuard.h"

using namespace kelvra::test;
using namespace kelvra::formatter;
using kelvra::tsql::TSqlBatch;
using kelvra::tsql::TSqlScript;

namespace {

const kelvra::tsql::TSqlBatch* Batch(const Parsed& p, int i) {
    return kelvra::tsql::As<TSqlScript>(p.Root())->Batches()[i];
}

const kelvra::tsql::TSqlFragment* Statement(const Parsed& p, int batch, int i) {
    return Batch(p, batch)->Statements()[i];
}

}  // namespace

TEST(CommentAttacher, NoCommentsGiveTheEmptyMap) {
    Parsed p = ParseOk("print 1");
    CommentMap map = CommentAttacher::Attach(p.Root());
    EXPECT_TRUE(map.All().empty());
    EXPECT_TRUE(map.Unplaced().empty());
    EXPECT_THROW(CommentAttacher::Attach(nullptr), std::invalid_argument);
}

TEST(CommentAttacher, Classify) {
    struct Case {
        const char* script;
        CommentPlacement placement;
        bool followedByNewline;
        bool blankLineBefore;
    } cases[] = {
        {"print 1 /* a */ + 2", CommentPlacement::Remaining, false, false},
        {"print 1 -- a\n", CommentPlacement::EndOfLine, true, false},
        {"/* a */\nprint 1", CommentPlacement::OwnLine, true, false},
        {"print 1 /* a */", CommentPlacement::EndOfLine, true, false},
        {"print 1\n\n-- a\nprint 2", CommentPlacement::OwnLine, true, true},
        {"print 1\r\r-- a\rprint 2", CommentPlacement::OwnLine, true, true},
        {"print 1 /* a */ /* b */\n", CommentPlacement::EndOfLine, true, false},
    };
    for (const Case& c : cases) {
        Parsed p = ParseOk(c.script);
        auto comments = CommentAttacher::CollectComments(p.Tokens());
        ASSERT_FALSE(comments.empty()) << c.script;
        const Comment& first = *comments.back();
        EXPECT_EQ(first.Placement, c.placement) << c.script;
        EXPECT_EQ(first.FollowedByNewline, c.followedByNewline) << c.script;
        EXPECT_EQ(first.BlankLineBefore, c.blankLineBefore) << c.script;
    }
}

TEST(CommentAttacher, Attach) {
    {
        // Before the first statement of the script: outside every batch, leads the first batch.
        Parsed p = ParseOk("-- a\nprint 1");
        CommentMap map = CommentAttacher::Attach(p.Root());
        ASSERT_EQ(map.All().size(), 1u);
        EXPECT_EQ(map.Owner(map.All()[0]), Batch(p, 0));
        EXPECT_EQ(map.Leading(Batch(p, 0)).size(), 1u);
    }
    {
        // Own line before a later statement, blank lines or not.
        Parsed p = ParseOk("print 1\n\n\n-- a\nprint 2");
        CommentMap map = CommentAttacher::Attach(p.Root());
        EXPECT_EQ(map.Owner(map.All().at(0)), Statement(p, 0, 1));
    }
    {
        // End of line after a statement: trails it.
        Parsed p = ParseOk("print 1 -- a\nprint 2");
        CommentMap map = CommentAttacher::Attach(p.Root());
        EXPECT_EQ(map.Trailing(Statement(p, 0, 0)).size(), 1u);
    }
    {
        // Between the last statement and GO: inside the batch's extended range.
        Parsed p = ParseOk("print 1\n-- a\nGO\nprint 2");
        CommentMap map = CommentAttacher::Attach(p.Root());
        EXPECT_EQ(map.Owner(map.All().at(0)), Statement(p, 0, 0));
    }
    {
        // After the first of two semicolons: the statement's own trailing comment.
        Parsed p = ParseOk("print 1;\n-- a\n;");
        CommentMap map = CommentAttacher::Attach(p.Root());
        EXPECT_EQ(map.Owner(map.All().at(0)), Statement(p, 0, 0));
    }
    {
        // A comment with code after it on its line leads what follows.
        Parsed p = ParseOk("print /* a */ 1");
        CommentMap map = CommentAttacher::Attach(p.Root());
        const kelvra::tsql::TSqlFragment* owner = map.Owner(map.All().at(0));
        ASSERT_NE(owner, nullptr);
        EXPECT_EQ(owner->FirstTokenIndex(), p.IndexOf(u"1"));
        EXPECT_EQ(map.Leading(owner).size(), 1u);
    }
    {
        // Only closing punctuation may lie between a node and its trailing
        // comment: after "(" or "=" the comment leads what follows.
        for (const char* sql : {"print (-- a\n1)", "set @x = -- a\n1"}) {
            Parsed p = ParseOk(sql);
            CommentMap map = CommentAttacher::Attach(p.Root());
            const kelvra::tsql::TSqlFragment* owner = map.Owner(map.All().at(0));
            ASSERT_NE(owner, nullptr) << sql;
            EXPECT_EQ(owner->FirstTokenIndex(), p.IndexOf(u"1")) << sql;
            EXPECT_EQ(map.Leading(owner).size(), 1u) << sql;
        }
        Parsed p = ParseOk("select a, -- a\n b from t");
        CommentMap map = CommentAttacher::Attach(p.Root());
        const kelvra::tsql::TSqlFragment* owner = map.Owner(map.All().at(0));
        ASSERT_NE(owner, nullptr);
        EXPECT_EQ(owner->LastTokenIndex(), p.IndexOf(u"a"));
        EXPECT_EQ(map.Trailing(owner).size(), 1u);
    }
    {
        // A script of comments only: dangling comments of the script.
        Parsed p = ParseOk("-- a\n/* b */");
        CommentMap map = CommentAttacher::Attach(p.Root());
        EXPECT_TRUE(map.Unplaced().empty());
        EXPECT_EQ(map.All().size(), 2u);
    }
}

TEST(CommentAttacher, Helpers) {
    Parsed p = ParseOk("print 1 , x; ;");
    const auto& tokens = p.Tokens();
    std::int32_t comma = p.IndexOf(u",");
    EXPECT_TRUE(CommentAttacher::NoWordBetween(tokens, comma, comma));
    EXPECT_FALSE(CommentAttacher::NoWordBetween(tokens, comma, p.IndexOf(u"x")));
    EXPECT_TRUE(CommentAttacher::OnlyTriviaBetween(tokens, comma + 1, comma + 1));
    EXPECT_FALSE(CommentAttacher::OnlyTriviaBetween(tokens, comma, comma));
    std::int32_t second = p.IndexOf(u";", 1);
    EXPECT_TRUE(CommentAttacher::BeyondTerminator(tokens, second, second));
    EXPECT_FALSE(CommentAttacher::BeyondTerminator(tokens, second, p.IndexOf(u";")));
    EXPECT_FALSE(CommentAttacher::BeyondTerminator(tokens, comma, 100));
    EXPECT_EQ(CommentAttacher::PreviousSignificant(tokens, 0), -1);
    EXPECT_EQ(CommentAttacher::NextSignificant(tokens, second), -1);  // only EndOfFile follows
}

TEST(FragmentTree, NestsByRangeAndFindsTheDeepestNode) {
    Parsed p = ParseOk("print 1\nprint 2");
    auto tree = FragmentTree::Build(p.Root(), p.Tokens());
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->Root()->Fragment, p.Root());
    const FragmentTree::Node* two = tree->FindDeepestContaining(p.IndexOf(u"2"));
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->Start, p.IndexOf(u"2"));
    EXPECT_EQ(tree->FindDeepestContaining(10000), nullptr);
    const FragmentTree::Node* batch = tree->Root()->ChildContaining(p.IndexOf(u"2"));
    ASSERT_NE(batch, nullptr);
    auto [prev, next] = batch->Neighbours(p.IndexOf(u"\n"));
    EXPECT_EQ(prev, batch->Children().at(0));
    EXPECT_EQ(next, batch->Children().at(1));
}

// Every node with a token range is in the tree once, under the node that
// holds it, children in ascending start order; tree order is token order even
// where the visiting order is not (a CTE and its query, a CASE in a join, a
// table hint after the alias).
TEST(FragmentTree, HoldsEveryRangedNodeOnceInNestingOrder) {
    Parsed p = ParseOk(
        "with c (a) as (select 1) select case when x.a > 1 then 'y' else 'n' end, (select max(b) from t)\n"
        "from c as x with (nolock) join u on u.a = x.a where exists (select * from v where v.a in (1, 2))\n"
        "order by 1 desc option (recompile)\nGO\ncreate procedure p @a int = 1 as begin\n"
        "if @a > 0 begin update t set b = b + 1 where a = @a; end else print 'none'\nend");
    auto tree = FragmentTree::Build(p.Root(), p.Tokens());
    ASSERT_NE(tree, nullptr);
    std::size_t ranged = 0;
    for (const auto* f : FragmentTree::CollectFragments(p.Root()))
        if (f->FirstTokenIndex() >= 0 && f->LastTokenIndex() >= f->FirstTokenIndex()) ++ranged;
    std::size_t reached = 0;
    std::vector<const FragmentTree::Node*> stack{tree->Root()};
    while (!stack.empty()) {
        const FragmentTree::Node* n = stack.back();
        stack.pop_back();
        ++reached;
        for (std::size_t i = 0; i < n->Children().size(); ++i) {
            const FragmentTree::Node* c = n->Children()[i];
            EXPECT_TRUE(n->Contains(*c)) << c->Start << ".." << c->End;
            if (i > 0) { EXPECT_LE(n->Children()[i - 1]->Start, c->Start); }
            stack.push_back(c);
        }
    }
    EXPECT_EQ(reached, ranged);
    EXPECT_THROW(tree->Root()->Children().at(tree->Root()->Children().size()), std::out_of_range);
}

// The sort that orders the tree's nodes merges the ascending runs the visitor
// produces; each case must come out as a full sort by (start, widest first,
// visiting order) would put it.
TEST(FragmentTree, SortByRangeMatchesAFullSort) {
    using Node = FragmentTree::Node;
    using Range = std::pair<std::int32_t, std::int32_t>;
    auto nodes = [](const std::vector<Range>& ranges) {
        std::vector<Node> out;
        for (const auto& [start, end] : ranges)
            out.push_back({nullptr, nullptr, start, end, static_cast<std::int32_t>(out.size()), 0});
        return out;
    };
    std::vector<Range> reversed, shuffled, manyRuns, twoLongRuns;
    for (std::int32_t i = 0; i < 12000; ++i) {  // the even starts, then the odd ones
        std::int32_t start = (i % 6000) * 2 + i / 6000;
        twoLongRuns.push_back({start, start});
    }
    for (std::int32_t i = 0; i < 20000; ++i) reversed.push_back({20000 - i, 20000 - i});  // every node a run
    std::uint32_t seed = 7;
    for (std::int32_t i = 0; i < 5000; ++i) {
        seed = seed * 1103515245u + 12345u;
        std::int32_t start = static_cast<std::int32_t>(seed >> 20) % 300;
        shuffled.push_back({start, start + static_cast<std::int32_t>(seed >> 8) % 7});
    }
    for (std::int32_t block = 0; block < 200; ++block)  // each block of ten listed after its successor
        for (std::int32_t i = 0; i < 10; ++i) manyRuns.push_back({(block ^ 1) * 10 + i, (block ^ 1) * 10 + i});
    struct Case {
        const char* what;
        std::vector<Range> ranges;
    } cases[] = {
        {"sorted", {{0, 9}, {0, 3}, {1, 1}, {4, 9}, {5, 5}}},
        {"a later subtree visited first", {{0, 9}, {5, 9}, {5, 5}, {7, 9}, {1, 3}, {1, 1}, {3, 3}}},
        {"runs that interleave", {{0, 20}, {2, 2}, {6, 6}, {10, 10}, {1, 1}, {4, 4}, {8, 8}, {12, 12}}},
        {"equal ranges keep their visiting order", {{0, 9}, {4, 4}, {4, 4}, {2, 2}, {4, 4}, {2, 2}}},
        {"a run that goes behind the first node", {{3, 9}, {4, 4}, {0, 2}, {1, 1}}},
        {"every node out of order", reversed},
        {"blocks swapped in pairs", manyRuns},
        {"no order at all", shuffled},
        {"two long runs that interleave", twoLongRuns},
    };
    for (const auto& c : cases) {
        std::vector<Node> got = nodes(c.ranges), want = got;
        std::sort(want.begin(), want.end(), [](const Node& a, const Node& b) {
            return std::tuple(a.Start, -a.End, a.Order) < std::tuple(b.Start, -b.End, b.Order);
        });
        FragmentTree::SortByRange(got);
        ASSERT_EQ(got.size(), want.size()) << c.what;
        for (std::size_t i = 0; i < got.size(); ++i) {
            ASSERT_EQ(std::tuple(got[i].Start, got[i].End, got[i].Order),
                      std::tuple(want[i].Start, want[i].End, want[i].Order))
                << c.what << " at " << i;
        }
    }
}

namespace {

// Where each comment went: (token index, owner, list, place in the list),
// the unplaced ones with no owner.
using Placement = std::tuple<std::int32_t, const kelvra::tsql::TSqlFragment*, char, std::size_t>;

std::vector<Placement> Placements(const CommentMap& map) {
    std::vector<Placement> out;
    for (const Comment* c : map.All()) {
        const kelvra::tsql::TSqlFragment* owner = map.Owner(c);
        char list = '-';
        std::size_t at = 0;
        for (auto [kind, comments] : {std::pair{'l', &map.Leading(owner)}, std::pair{'t', &map.Trailing(owner)},
                                      std::pair{'d', &map.Dangling(owner)}}) {
            auto it = std::find(comments->begin(), comments->end(), c);
            if (owner != nullptr && it != comments->end()) {
                list = kind;
                at = static_cast<std::size_t>(it - comments->begin());
            }
        }
        out.emplace_back(c->TokenIndex, owner, list, at);
    }
    for (const Comment* c : map.Unplaced()) out.emplace_back(c->TokenIndex, nullptr, 'u', 0);
    return out;
}

// The batch-at-a-time trees must find, for every token, the node the whole
// tree finds: the same fragment and range, with the same children.  Asked in
// ascending and then in descending order (which rebuilds batch trees), for
// every token or for those from `first` to `last`.
void ExpectSameContainers(const Parsed& p, BatchFragmentTrees& byBatch, const char* what, std::int32_t first = 0,
                          std::int32_t last = -1) {
    auto whole = FragmentTree::Build(p.Root(), p.Tokens());
    ASSERT_NE(whole, nullptr) << what;
    const std::int32_t n = last >= 0 ? last : p.Tokens().Count();
    for (std::int32_t pass = 0; pass < 2; ++pass) {
        for (std::int32_t k = first; k <= n; ++k) {
            std::int32_t i = pass == 0 ? k : n - (k - first);
            const FragmentTree::Node* want = whole->FindDeepestContaining(i);
            const FragmentTree::Node* got = byBatch.FindDeepestContaining(i);
            ASSERT_EQ(want == nullptr, got == nullptr) << what << " at " << i;
            if (want == nullptr) continue;
            ASSERT_EQ(std::tuple(want->Fragment, want->Start, want->End, want->Children().size()),
                      std::tuple(got->Fragment, got->Start, got->End, got->Children().size()))
                << what << " at " << i;
            for (std::size_t c = 0; c < want->Children().size(); ++c) {
                EXPECT_EQ(want->Children()[c]->Fragment, got->Children()[c]->Fragment) << what << " at " << i;
                EXPECT_EQ(want->Children()[c]->End, got->Children()[c]->End) << what << " at " << i;
            }
        }
    }
}

}  // namespace

// Attach builds the fragment tree of one batch at a time; each comment must
// go where the whole script's tree puts it.
TEST(BatchFragmentTrees, AttachAsTheWholeTreeDoes) {
    const char* scripts[] = {
        "-- before everything\nprint 1 -- after 1\nGO -- on the GO\n/* between */\nGO\n"
        "print 2 /* in 2 */ + 3\n-- own line at the end of 2\nGO\nprint 4\nGO\n-- after the last GO\n",
        "create procedure p as begin -- a\n  select a, -- b\n  b from t /* c */ where x = 1 -- d\nend\nGO 2\n"
        "-- e\nif 1 = 1 begin print 1 end else /* f */ print 2\nGO\nGO\n-- g\n",
        "select 1; -- a\n-- b\nselect 2; /* c */\n",
        "GO\n-- only comments here\nGO\n/* and here */",
        "print 1\nGO\nwith c (a) as (select 1 /* x */) select case when a > 1 then 'y' /* y */ end from c\n"
        "GO\nprint 2 -- z",
    };
    for (const char* sql : scripts) {
        Parsed p = ParseOk(sql);
        auto byBatch = BatchFragmentTrees::Build(p.Root(), p.Tokens());
        ASSERT_NE(byBatch, nullptr) << sql;
        ExpectSameContainers(p, *byBatch, sql);
        std::vector<Placement> got = Placements(CommentAttacher::Attach(p.Root()));
        EXPECT_FALSE(got.empty()) << sql;
        EXPECT_EQ(got, Placements(CommentAttacher::AttachOverWholeTree(p.Root()))) << sql;
    }
}

// Nodes whose ranges do not nest batch by batch: the check refuses them
// (Attach then uses the whole tree), or, where the odd range cannot change
// the nesting, the batch trees still agree with the whole tree.
TEST(BatchFragmentTrees, OddRangesFallBackToTheWholeTree) {
    const char* sql = "print 1 -- a\nGO\nprint 2 /* b */ + 3 -- c\nGO\nprint 4 -- d\n";
    using kelvra::tsql::TSqlFragment;
    // The middle batch of this one holds no comment: it is checked by a walk
    // of its own, not by the walk that builds a batch's tree.
    const char* quiet = "print 1 -- a\nGO\nprint 2 + 3\nGO\nprint 4 -- d\n";
    struct Case {
        const char* what;
        bool batched;
        void (*tamper)(const Parsed&);
        const char* script = nullptr;  // null: `sql`
    } cases[] = {
        {"as parsed", true, [](const Parsed&) {}},
        {"a statement reaching into the next batch", false,
         [](const Parsed& p) {
             const_cast<TSqlFragment*>(Statement(p, 0, 0))->SetLastTokenIndex(p.IndexOf(u"2"));
         }},
        {"a statement starting in the batch before", false,
         [](const Parsed& p) {
             const_cast<TSqlFragment*>(Statement(p, 2, 0))->SetFirstTokenIndex(p.IndexOf(u"3"));
         }},
        {"batches that overlap", false,
         [](const Parsed& p) {
             const_cast<TSqlBatch*>(Batch(p, 1))->SetFirstTokenIndex(p.IndexOf(u"1"));
         }},
        {"a batch without a range holding nodes with one", false,
         [](const Parsed& p) { const_cast<TSqlBatch*>(Batch(p, 1))->SetFirstTokenIndex(-1); }},
        {"a batch past the script's end", false,
         [](const Parsed& p) {
             const_cast<TSqlFragment*>(p.Root())->SetLastTokenIndex(p.IndexOf(u"4") - 1);
         }},
        {"a script without a range", false,
         [](const Parsed& p) { const_cast<TSqlFragment*>(p.Root())->SetFirstTokenIndex(-1); }},
        {"a statement without a range", true,
         [](const Parsed& p) { const_cast<TSqlFragment*>(Statement(p, 1, 0))->SetFirstTokenIndex(-1); }},
        {"a statement without comments reaching into the next batch", false,
         [](const Parsed& p) {
             const_cast<TSqlFragment*>(Statement(p, 1, 0))->SetLastTokenIndex(p.IndexOf(u"4"));
         },
         quiet},
        {"a statement without comments starting in the batch before", false,
         [](const Parsed& p) {
             const_cast<TSqlFragment*>(Statement(p, 1, 0))->SetFirstTokenIndex(p.IndexOf(u"1"));
         },
         quiet},
        {"a batch and what it holds without a range", true,
         [](const Parsed& p) {
             const_cast<TSqlBatch*>(Batch(p, 1))->SetFirstTokenIndex(-1);
             for (const TSqlFragment* f : FragmentTree::CollectFragments(Batch(p, 1)))
                 const_cast<TSqlFragment*>(f)->SetFirstTokenIndex(-1);
         }},
    };
    for (const Case& c : cases) {
        Parsed p = ParseOk(c.script != nullptr ? c.script : sql);
        c.tamper(p);
        auto byBatch = BatchFragmentTrees::Build(p.Root(), p.Tokens());
        EXPECT_EQ(byBatch != nullptr, c.batched) << c.what;
        if (byBatch != nullptr) ExpectSameContainers(p, *byBatch, c.what);
        EXPECT_EQ(Placements(CommentAttacher::Attach(p.Root())),
                  Placements(CommentAttacher::AttachOverWholeTree(p.Root())))
            << c.what;
    }
    Parsed statement = ParseOk("print 1 -- a");
    EXPECT_EQ(BatchFragmentTrees::Build(Statement(statement, 0, 0), statement.Tokens()), nullptr);
}

// A large batch's tree is made one statement at a time: every token of the
// batch finds the node the whole tree finds, and every comment goes where
// the whole tree puts it (here every batch counts as large).  Statements
// that do not nest make the batch's whole tree serve instead.
TEST(BatchFragmentTrees, StatementByStatementAsTheWholeTreeDoes) {
    struct SmallBatchesToo {
        SmallBatchesToo() { BatchCommentAttacher::StatementTreesFromTokens = 0; }
        ~SmallBatchesToo() { BatchCommentAttacher::StatementTreesFromTokens = saved; }
        std::int32_t saved = BatchCommentAttacher::StatementTreesFromTokens;
    } small;
    using kelvra::tsql::TSqlFragment;
    const char* sql =
        "-- first\nselect a, -- in a list\n b from t; /* after 1 */\n-- between\n"
        "if 1 = 1 begin print 1 /* deep */ end else print 2\nGO -- on the GO\n"
        "print 3 -- alone\n;;\nselect 4 /* end */";
    struct Case {
        const char* what;
        bool byStatement;
        void (*tamper)(const Parsed&);
    } cases[] = {
        {"as parsed", true, [](const Parsed&) {}},
        {"a statement reaching into the next", false,
         [](const Parsed& p) { const_cast<TSqlFragment*>(Statement(p, 0, 0))->SetLastTokenIndex(p.IndexOf(u"if")); }},
        {"a node of a statement outside it", false,
         [](const Parsed& p) {
             const_cast<TSqlFragment*>(Statement(p, 0, 0))->SetLastTokenIndex(p.IndexOf(u"a"));
         }},
        {"a statement without a range holding nodes with one", false,
         [](const Parsed& p) { const_cast<TSqlFragment*>(Statement(p, 0, 1))->SetFirstTokenIndex(-1); }},
    };
    for (const Case& c : cases) {
        Parsed p = ParseOk(sql);
        c.tamper(p);
        const TSqlBatch* batch = Batch(p, 0);
        auto byStatement = BatchFragmentTrees::Build(batch, p.Tokens());
        EXPECT_EQ(byStatement != nullptr, c.byStatement) << c.what;
        if (byStatement != nullptr)
            ExpectSameContainers(p, *byStatement, c.what, batch->FirstTokenIndex(), p.IndexOf(u"GO"));
        EXPECT_EQ(Placements(CommentAttacher::Attach(p.Root())),
                  Placements(CommentAttacher::AttachOverWholeTree(p.Root())))
            << c.what;
    }
}

// Given the comments, the walk that checks a batch's statements makes the
// tree of the first statement that holds one: every token still finds what
// the whole tree finds, whichever statement that is and whichever is asked
// about first, and a statement that does not nest still refuses the batch.
TEST(BatchFragmentTrees, TreeMadeByTheCheckingWalkAsTheWholeTreeDoes) {
    using kelvra::tsql::TSqlFragment;
    auto commentsOf = [](const Parsed& p, std::vector<std::unique_ptr<Comment>>& owned) {
        owned = CommentAttacher::CollectComments(p.Tokens());
        std::vector<const Comment*> comments;
        for (const auto& c : owned) comments.push_back(c.get());
        return comments;
    };
    // Asked first from `from`.
    struct Case {
        const char* sql;
        const char16_t* from;
    } cases[] = {
        {"select a, -- in the first\n b from t; print 2 /* second */ + 3\nprint 4", u"select"},
        {"print 0\n-- between\nprint 1\nif 1 = 1 /* deep */ begin select x from t end\nprint 5 -- last", u"if"},
        {"-- only before\nprint 1\nprint 2", u"print"},
        // The statement after it asked first: its own tree is made.
        {"print 0\n-- between\nprint 1\nif 1 = 1 /* deep */ begin select x from t end\nprint 5 -- last", u"5"},
    };
    for (const Case& c : cases) {
        Parsed p = ParseOk(c.sql);
        std::vector<std::unique_ptr<Comment>> owned;
        auto byStatement = BatchFragmentTrees::Build(Batch(p, 0), p.Tokens(), commentsOf(p, owned));
        ASSERT_NE(byStatement, nullptr) << c.sql;
        EXPECT_EQ(byStatement->Nodes(), BatchFragmentTrees::Build(Batch(p, 0), p.Tokens())->Nodes()) << c.sql;
        ExpectSameContainers(p, *byStatement, c.sql, p.IndexOf(c.from), Batch(p, 0)->LastTokenIndex());
    }
    // A node of the statement that holds the first comment lies outside it.
    Parsed p = ParseOk(cases[1].sql);
    const_cast<TSqlFragment*>(Statement(p, 0, 2))->SetLastTokenIndex(p.IndexOf(u"begin"));
    std::vector<std::unique_ptr<Comment>> owned;
    EXPECT_EQ(BatchFragmentTrees::Build(Batch(p, 0), p.Tokens(), commentsOf(p, owned)), nullptr);
}

TEST(CommentMap, LookUpsOfNodesWithoutComments) {
    Parsed p = ParseOk("print 1 -- a\nprint 2");
    CommentMap map = CommentAttacher::Attach(p.Root());
    const auto* node = Batch(p, 0);
    EXPECT_TRUE(map.Leading(node).empty());
    EXPECT_EQ(&map.Dangling(node), &CommentMap::EmptyList());
    EXPECT_FALSE(map.HasAny(node));
    EXPECT_TRUE(map.HasAny(Statement(p, 0, 0)));
    EXPECT_EQ(map.Owner(nullptr), nullptr);
    EXPECT_TRUE(CommentMap::Empty().All().empty());
}

namespace {

Comment Make(const char16_t* text, CommentPlacement placement, bool followed, bool block) {
    return Comment(text, 0, 1, 1, placement, block, followed, false);
}

std::u16string Layout(const Doc* doc, int width = 0) {
    PrintOptions options;
    options.BreakSuffixBeforeWords = true;  // as the formatter prints
    if (width > 0) options.MaxWidth = width;
    return DocPrinter::Print(doc, options);
}

bool HasBoundary(const Doc* doc) {
    const auto* concat = doc->As<DocConcat>();
    if (concat == nullptr) return false;
    for (const Doc* part : concat->Parts) {
        if (part == Doc::LineSuffixBoundary) return true;
    }
    return false;
}

}  // namespace

TEST(CommentDocs, BodyKeepsItsOwnLineBreaks) {
    DocArena d;
    Comment c = Make(u"/* a\r\n   b */", CommentPlacement::OwnLine, true, true);
    EXPECT_EQ(Layout(d.Indent(d.Concat({d.TextRef(u"x"), Doc::HardLine, CommentDocs::Body(d, c)}))),
              u"x\n    /* a\r\n   b */");
}

TEST(CommentDocs, TrailingFormsAndBoundaries) {
    DocArena d;
    Comment endOfLine = Make(u"-- e", CommentPlacement::EndOfLine, true, false);
    Comment remaining = Make(u"/* r */", CommentPlacement::Remaining, false, true);
    Comment ownLine = Make(u"-- o", CommentPlacement::OwnLine, true, false);
    EXPECT_TRUE(HasBoundary(CommentDocs::AllTrailing(d, {&endOfLine, &remaining})));
    EXPECT_FALSE(HasBoundary(CommentDocs::AllTrailing(d, {&remaining, &endOfLine})));
    EXPECT_EQ(Layout(d.Concat({d.TextRef(u"x"), CommentDocs::Trailing(d, endOfLine), d.TextRef(u";")})),
              u"x; -- e");
    EXPECT_EQ(Layout(d.Concat({d.TextRef(u"x"), CommentDocs::Trailing(d, remaining), d.TextRef(u" y")})),
              u"x /* r */ y");
    EXPECT_EQ(Layout(d.Concat({d.TextRef(u"x"), CommentDocs::Trailing(d, ownLine)})), u"x\n-- o");
    // A comment that ends its line is never carried past a word: the line
    // breaks before the word instead (closing punctuation may come first).
    EXPECT_EQ(Layout(d.Concat({d.TextRef(u"x"), CommentDocs::Trailing(d, endOfLine), d.TextRef(u")"),
                               d.TextRef(u" "), d.TextRef(u"AS")})),
              u"x) -- e\nAS");
    // A comment inside its line takes no width: the layout is the one the
    // comment would get at the end of the line.
    EXPECT_EQ(Layout(d.Group(d.Concat({d.TextRef(u"xxxxxxxxx"), CommentDocs::Trailing(d, remaining), Doc::Line,
                                        d.TextRef(u"y")})),
                     11),
              u"xxxxxxxxx /* r */ y");
    EXPECT_EQ(Layout(CommentDocs::Dangling(d, {&ownLine, &remaining})), u"-- o\n/* r */");
    EXPECT_EQ(CommentDocs::Dangling(d, {}), Doc::Empty);
    EXPECT_EQ(Layout(d.Concat({CommentDocs::AllLeading(d, {&remaining, &ownLine}), d.TextRef(u"x")})),
              u"/* r */ -- o\nx");
}

TEST(CommentAttacher, TreesTooDeepForTheStackGiveAnErrorNotACrash) {
    // The parser limits nesting; a tree built by hand need not be limited.
    Parsed p = ParseOk("print 1 -- c");
    kelvra::tsql::TreeArena arena;
    kelvra::tsql::ScalarExpression* inner = nullptr;
    for (int i = 0; i < 300000; ++i) {
        auto* paren = arena.New<kelvra::tsql::ParenthesisExpression>();
        paren->SetScriptTokenStream(&p.Tokens());
        paren->UpdateTokenInfo(0, 2);
        if (inner != nullptr) paren->SetExpression(inner);
        inner = paren;
    }
    // Either the walk fits on the stack or it stops with the tree-depth error.
    try {
        CommentMap map = CommentAttacher::Attach(inner);
        EXPECT_EQ(map.All().size(), 1u);
    } catch (const kelvra::tsql::TreeTooDeepError&) {
    }
}

TEST(CommentDocs, BlockCommentAfterCodeIsWrittenInlineWhereverItsLineEnds) {
    // Whether the line ended after the comment or not, the comment is not
    // held back and breaks nothing: a comment that one run writes inside its
    // line ends that line in the next run's input.
    DocArena d;
    Comment endOfLine = Make(u"/* e */", CommentPlacement::EndOfLine, true, true);
    Comment remaining = Make(u"/* r */", CommentPlacement::Remaining, false, true);
    EXPECT_FALSE(CommentDocs::IsDeferred(endOfLine));
    for (const Comment* c : {&endOfLine, &remaining}) {
        EXPECT_EQ(Layout(d.Group(d.Concat({d.TextRef(u"x"), CommentDocs::Trailing(d, *c), d.TextRef(u","), Doc::Line,
                                            d.TextRef(u"y")}))),
                  u"x " + std::u16string(c->Text) + u", y");
    }
}

TEST(CommentDocs, TwoHeldBackCommentsEndTwoLines) {
    DocArena d;
    Comment one = Make(u"-- one", CommentPlacement::EndOfLine, true, false);
    Comment two = Make(u"-- two", CommentPlacement::EndOfLine, true, false);
    EXPECT_EQ(Layout(d.Concat({d.TextRef(u"a"), CommentDocs::AllTrailing(d, {&one, &two}), d.TextRef(u","),
                               Doc::HardLine, d.TextRef(u"b")})),
              u"a -- one\n, -- two\nb");
}

TEST(CommentsFormatting, CommentsAfterCodeAreStableOnTheSecondRun) {
    struct Case {
        const char* input;
        const char* expected;
    } cases[] = {
        // A block comment inside a select list that ends its line once printed.
        {"select distinct [counter_name] /*, 0, 0 */ from sys.dm_os_performance_counters\n"
         "where cntr_type in (272696576, 65792, 537003264, 1073874176)",
         "SELECT DISTINCT [counter_name] /*, 0, 0 */\nFROM sys.dm_os_performance_counters\n"
         "WHERE cntr_type IN (272696576, 65792, 537003264, 1073874176)"},
        // A block comment after the semicolon.
        {"select a from t where b = N'x'; /* why */\nselect 2", "SELECT a FROM t WHERE b = N'x'; /* why */\nSELECT 2"},
        // Two line comments trailing one select item, around its comma.
        {"select a -- one\n, -- two\nb from t", "SELECT\n    a -- one\n    , -- two\n    b\nFROM t"},
    };
    for (const Case& c : cases) {
        FormatResult first = FormatText(c.input);
        ASSERT_EQ(first.Status, FormatStatus::Formatted) << c.input;
        EXPECT_EQ(N(first.Output), c.expected);
        FormatResult second = kelvra::formatter::SqlFormatter::Format(first.Output);
        EXPECT_EQ(N(second.Output), N(first.Output)) << c.input;
    }
}

// Batch by batch, a forgotten batch's nodes own nothing any more (a new node
// at one of their addresses must not find their comments), and the later
// batches keep theirs.
TEST(BatchCommentAttacher, ForgetsTheNodesOfADroppedBatch) {
    Parsed p = ParseOk("print 1 -- one\nGO\n-- two\nprint 2 /* three */\nGO\nprint 3 -- four\n");
    const auto* script = kelvra::tsql::As<TSqlScript>(p.Root());
    BatchCommentAttacher attacher(script, p.Tokens());
    for (int i = 0; i < 3; ++i) attacher.Add(Batch(p, i));
    attacher.Finish();
    ASSERT_TRUE(attacher.Holds());
    EXPECT_EQ(Placements(attacher.Map()), Placements(CommentAttacher::AttachOverWholeTree(p.Root())));
    const CommentMap& map = attacher.Map();
    ASSERT_EQ(map.All().size(), 4u);
    const kelvra::tsql::TSqlFragment* firstOwner = map.Owner(map.All()[0]);
    ASSERT_NE(firstOwner, nullptr);
    const kelvra::tsql::TSqlFragment* secondOwner = map.Owner(map.All()[1]);
    attacher.Forget(Batch(p, 0));
    EXPECT_EQ(map.Owner(map.All()[0]), nullptr);
    EXPECT_FALSE(map.HasAny(firstOwner));
    EXPECT_EQ(map.Owner(map.All()[1]), secondOwner);
    EXPECT_NE(map.Owner(map.All()[3]), nullptr);
    EXPECT_EQ(map.All().size(), 4u);
}

// The walks that check the nesting count the nodes the whole tree holds (the
// large batch's nesting check and each statement's tree take that count
// instead of a walk of their own).
TEST(BatchFragmentTrees, CountsTheNodesOfTheWholeTree) {
    auto ranged = [](const kelvra::tsql::TSqlFragment* root) {
        std::size_t n = 0;
        for (const kelvra::tsql::TSqlFragment* f : FragmentTree::CollectFragments(root))
            n += f->FirstTokenIndex() >= 0 && f->LastTokenIndex() >= f->FirstTokenIndex() ? 1 : 0;
        return n;
    };
    Parsed p = ParseOk("select a, b from t where x = 1 -- a\nGO\nif 1 = 1 begin print 1 /* b */ end; print 2\nGO\n");
    auto byBatch = BatchFragmentTrees::Build(p.Root(), p.Tokens());
    ASSERT_NE(byBatch, nullptr);
    EXPECT_EQ(byBatch->Nodes(), ranged(p.Root()));
    auto byStatement = BatchFragmentTrees::Build(Batch(p, 1), p.Tokens());
    ASSERT_NE(byStatement, nullptr);
    EXPECT_EQ(byStatement->Nodes(), ranged(Batch(p, 1)));
}
