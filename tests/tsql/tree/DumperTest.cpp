// The tree dump that grammar tests compare with expected text.
#include <gtest/gtest.h>

#include "TreeTestSupport.h"
#include "tsql/tree/TreeDumper.h"

namespace kelvra::tsql {
namespace {

using test::TreeBuilder;

TEST(TreeDumper, NestedNodesListsAndScalars) {
    TreeBuilder b(8);
    auto* script = b.Make<TSqlScript>(0, 7);
    auto* batch = b.Make<TSqlBatch>();
    auto* select = b.Make<SelectStatement>();
    auto* spec = b.Make<QuerySpecification>();
    spec->SetUniqueRowFilter(UniqueRowFilter::Distinct);
    auto* element = b.Make<SelectScalarExpression>();
    auto* one = b.Make<IntegerLiteral>(1, 1);
    one->SetValue(u"1");
    element->SetExpression(one);
    b.Add(spec, spec->SelectElements(), element);
    auto* column = b.Make<ColumnReferenceExpression>(3, 3);
    column->SetColumnType(ColumnType::Wildcard);
    auto* star = b.Make<SelectScalarExpression>();
    star->SetExpression(column);
    b.Add(spec, spec->SelectElements(), star);
    select->SetQueryExpression(spec);
    b.Add(batch, batch->Statements(), select);
    b.Add(script, script->Batches(), batch);
    script->SetGoCountSinceLastBatch(2);

    EXPECT_EQ(DumpTree(script),
              "TSqlScript GoCountSinceLastBatch=2\n"
              "  Batches[1]\n"
              "    TSqlBatch\n"
              "      Statements[1]\n"
              "        SelectStatement\n"
              "          QueryExpression: QuerySpecification UniqueRowFilter=Distinct\n"
              "            SelectElements[2]\n"
              "              SelectScalarExpression\n"
              "                Expression: IntegerLiteral Value=\"1\"\n"
              "              SelectScalarExpression\n"
              "                Expression: ColumnReferenceExpression ColumnType=Wildcard\n");

    TreeDumpOptions ranges;
    ranges.TokenRanges = true;
    EXPECT_EQ(DumpTree(spec, ranges),
              "QuerySpecification @1..3 UniqueRowFilter=Distinct\n"
              "  SelectElements[2]\n"
              "    SelectScalarExpression @1..1\n"
              "      Expression: IntegerLiteral @1..1 Value=\"1\"\n"
              "    SelectScalarExpression @3..3\n"
              "      Expression: ColumnReferenceExpression @3..3 ColumnType=Wildcard\n");
}

TEST(TreeDumper, TextsFlagsAndDefaults) {
    TreeBuilder b;
    auto* s = b.Make<StringLiteral>();
    s->SetValue(u"a\"b\\c\nd\u00e9\U0001F600\x01");
    s->SetIsNational(true);
    EXPECT_EQ(DumpTree(s), "StringLiteral Value=\"a\\\"b\\\\c\\nd\u00e9\U0001F600\\u0001\" IsNational=true\n");

    auto* empty = b.Make<StringLiteral>();
    empty->SetValue(kEmptyText);
    EXPECT_EQ(DumpTree(empty), "StringLiteral Value=\"\"\n");
    EXPECT_EQ(DumpTree(b.Make<StringLiteral>()), "StringLiteral\n");

    TreeDumpOptions all;
    all.ShowDefaults = true;
    EXPECT_EQ(DumpTree(b.Make<StringLiteral>(), all), "StringLiteral Value=null IsNational=false IsLargeObject=false\n");
    EXPECT_EQ(DumpTree(nullptr), "(null)\n");
}

TEST(TreeDumper, EnumerationNames) {
    TreeBuilder b;
    auto* option = b.Make<XmlForClauseOption>();
    option->SetXmlForClauseOptions(XmlForClauseOptions::ElementsAll);
    EXPECT_EQ(DumpTree(option), "XmlForClauseOption XmlForClauseOptions=ElementsAll\n");
    option->SetXmlForClauseOptions(XmlForClauseOptions::Raw | XmlForClauseOptions::Type);
    EXPECT_EQ(DumpTree(option), "XmlForClauseOption XmlForClauseOptions=Raw|Type\n");
    option->SetXmlForClauseOptions(static_cast<XmlForClauseOptions>(0x10001));
    EXPECT_EQ(DumpTree(option), "XmlForClauseOption XmlForClauseOptions=Raw|65536\n");
    auto* join = b.Make<QualifiedJoin>();
    join->SetJoinHint(JoinHint::Hash);
    join->SetQualifiedJoinType(static_cast<QualifiedJoinType>(42));
    EXPECT_EQ(DumpTree(join), "QualifiedJoin QualifiedJoinType=42 JoinHint=Hash\n");
}

TEST(TreeDumper, StoredButUnvisitedChildrenAreDumped) {
    TreeBuilder b;
    auto* predict = b.Make<PredictTableReference>();
    predict->SetRunTime(b.Id(u"onnx"));
    EXPECT_EQ(DumpTree(predict), "PredictTableReference\n  RunTime: Identifier Value=\"onnx\"\n");
}

TEST(TreeDumper, TooDeepIsAnErrorNotACrash) {
    TreeBuilder b;
    EXPECT_EQ(DumpTree(b.LeftDeepSum(2000)).substr(0, 17), "BinaryExpression\n");
    // Far deeper than a 2 MiB stack holds: an error, not a crash.
    struct Run {
        static void* Dump(void* arg) {
            TreeBuilder deep;
            try {
                DumpTree(deep.LeftDeepSum(200000));
                *static_cast<int*>(arg) = 1;
            } catch (const TreeTooDeepError&) {
                *static_cast<int*>(arg) = 2;
            }
            return nullptr;
        }
    };
    EXPECT_EQ(test::RunOnSmallStack(&Run::Dump), 2);
}

}  // namespace
}  // namespace kelvra::tsql
