// The index rules that table definitions call: option lists of inline
// indexes, the one-option list of ALTER TABLE ... ALTER INDEX ... REBUILD and
// columns with a sort order, run one rule at a time.
#include "IndexesTestSupport.h"

namespace kelvra::tsql::test::indexes {
namespace {

using names::RuleRun;

// The options of an inline index of the given type, read into the index.
std::string InlineIndexOptions(std::string_view sql, std::optional<IndexTypeKind> type) {
    RuleRun run(sql);
    return run.Dump([&](TSqlGrammar& g) -> const TSqlFragment* {
        auto* index = g.Create<IndexDefinition>();
        auto* indexType = g.Create<IndexType>();
        indexType->SetIndexTypeKind(type);
        index->SetIndexType(indexType);
        g.indexOptionList(IndexAffectingStatement::CreateTableInlineIndex, index->IndexOptions(), index);
        return index;
    });
}

TEST(SharedIndexRules, InlineIndexCompressionDelay) {
    EXPECT_NE(InlineIndexOptions("(COMPRESSION_DELAY = 5)", IndexTypeKind::ClusteredColumnStore)
                  .find("CompressionDelayIndexOption IndexOptionKind=CompressionDelay"),
              std::string::npos);
    EXPECT_NE(InlineIndexOptions("(COMPRESSION_DELAY = 5)", IndexTypeKind::NonClusteredColumnStore)
                  .find("CompressionDelayIndexOption"),
              std::string::npos);
    EXPECT_EQ(InlineIndexOptions("(PAD_INDEX = ON, COMPRESSION_DELAY = 5)", IndexTypeKind::NonClustered),
              "SQL46010 1:18 Incorrect syntax near 'COMPRESSION_DELAY'.");
    EXPECT_EQ(InlineIndexOptions("(COMPRESSION_DELAY = 5)", std::nullopt),
              "SQL46010 1:2 Incorrect syntax near 'COMPRESSION_DELAY'.");
}

std::string AlterTableAlterIndexOptions(std::string_view sql) {
    RuleRun run(sql);
    return run.Dump([&](TSqlGrammar& g) -> const TSqlFragment* {
        auto* statement = g.Create<AlterTableAlterIndexStatement>();
        g.alterTableAlterIndexOptionList(IndexAffectingStatement::AlterTableAlterIndexRebuild, statement->Options(),
                                         statement);
        return statement;
    });
}

TEST(SharedIndexRules, AlterTableAlterIndexRebuildOption) {
    EXPECT_NE(AlterTableAlterIndexOptions("(BUCKET_COUNT = 64)").find("IndexOptionKind=BucketCount"),
              std::string::npos);
    // No range check on the bucket count.
    EXPECT_NE(AlterTableAlterIndexOptions("(BUCKET_COUNT = 0)").find("Value=\"0\""), std::string::npos);
    EXPECT_EQ(AlterTableAlterIndexOptions("(FILLFACTOR = 50)"),
              "SQL46057 1:2 Option 'FILLFACTOR' is not a valid index option in 'ALTER TABLE ALTER INDEX REBUILD' "
              "statement.");
    EXPECT_EQ(AlterTableAlterIndexOptions("(BUCKET_COUNT = 64, BUCKET_COUNT = 8)"),
              "SQL46010 1:19 Incorrect syntax near ','.");
}

TEST(SharedIndexRules, ColumnWithSortOrder) {
    const auto dump = [](std::string_view sql) {
        RuleRun run(sql);
        return run.Dump([](TSqlGrammar& g) -> const TSqlFragment* { return g.columnWithSortOrder(); }, true);
    };
    EXPECT_EQ(dump("a ASC"),
              "ColumnWithSortOrder @0..2 SortOrder=Ascending\n"
              "  Column: ColumnReferenceExpression @0..0\n"
              "    MultiPartIdentifier: MultiPartIdentifier @0..0\n"
              "      Identifiers[1]\n"
              "        Identifier @0..0 Value=\"a\"\n");
    EXPECT_EQ(dump("[b]"),
              "ColumnWithSortOrder @0..0\n"
              "  Column: ColumnReferenceExpression @0..0\n"
              "    MultiPartIdentifier: MultiPartIdentifier @0..0\n"
              "      Identifiers[1]\n"
              "        Identifier @0..0 Value=\"b\" QuoteType=SquareBracket\n");
    EXPECT_EQ(dump("t.a DESC"), "SQL46010 1:3 Incorrect syntax near 'a'.");
}

}  // namespace
}  // namespace kelvra::tsql::test::indexes
