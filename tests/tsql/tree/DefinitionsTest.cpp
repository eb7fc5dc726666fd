// The description files as a whole, and the generator's checks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tsql/tree/Tree.h"
#include "tsql/tree/TreeDumper.h"

namespace kelvra::tsql {
namespace {

constexpr int kCompleteClasses = 1062;
constexpr int kCompleteConcrete = 923;
constexpr int kCompleteInterfaces = 4;
// The 241 enumerations of the node classes, and IndexAffectingStatement and
// ServiceBrokerOption, which only the parser framework uses.
constexpr int kCompleteEnumerations = 241 + 2;

std::string Problems() {
    std::string out;
    for (int i = 0; i < kTreeDefinitionProblemCount; ++i) out += std::string(kTreeDefinitionProblems[i]) + "\n";
    return out;
}

TEST(TreeDefinitions, NoProblems) {
    EXPECT_EQ(kTreeDefinitionProblemCount, 0) << Problems();
}

TEST(TreeDefinitions, HierarchyTotals) {
    EXPECT_EQ(kTreeClassCount, kCompleteClasses);
    EXPECT_EQ(kTreeConcreteClassCount, kCompleteConcrete);
    EXPECT_EQ(kTreeAbstractClassCount, kCompleteClasses - kCompleteConcrete);
    EXPECT_EQ(kTreeInterfaceCount, kCompleteInterfaces);
    EXPECT_EQ(kTreeEnumerationCount, kCompleteEnumerations);
}

// Runs the generator's check over a folder of description files written by the test.
class GeneratorCheck : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("kelvra-gen-tree-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    void Write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }

    // The generator's output (stdout and stderr); `status` receives its exit status.
    std::string Check(int& status, const std::vector<std::string>& folders = {}) {
        std::filesystem::path out = dir_ / "out.txt";
        std::string command = "python3 \"" KELVRA_TREE_GENERATOR "\" --check";
        if (folders.empty()) command += " \"" + dir_.string() + "\"";
        for (const std::string& f : folders) command += " \"" + f + "\"";
        command += " > \"" + out.string() + "\" 2>&1";
        int raw = std::system(command.c_str());
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        std::ifstream in(out);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::filesystem::path dir_;
};

const char* kBase =
    "enum Kind\n  A = 0\n  B = 1\n"
    "interface ICollationSetter\n  Collation: Identifier\n"
    "class Identifier : TSqlFragment\n  text Value\n"
    "class Expr : TSqlFragment abstract\n  child Collation: Identifier\n"
    "class Lit : Expr\n  text Value\n";

TEST_F(GeneratorCheck, ValidFilesAcrossFiles) {
    Write("10-a.tree", kBase);
    // A type used in one file and declared in another.
    Write("20-b.tree",
          "class Pair : Expr implements ICollationSetter\n  child First: Expr\n  list Rest: Other\n"
          "  visit First, base, Rest\n"
          "class Other : TSqlFragment\n  enum Kind: Kind\n  optional Count: int\n");
    int status = 0;
    std::string out = Check(status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("6 classes (4 concrete, 2 abstract), 1 enumerations, 1 interfaces"), std::string::npos) << out;
}

TEST_F(GeneratorCheck, ReportsEachProblem) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"class A : Nowhere\n", "base class 'Nowhere' of A is unknown"},
        {"class A : TSqlFragment\n  child X: Missing\n", "type 'Missing' of A.X is unknown"},
        {"class A : TSqlFragment\n  enum X: Identifier\n", "type 'Identifier' of A.X is not an enumeration"},
        {"class Lit : TSqlFragment\n", "'Lit' is already declared"},
        {"class A : TSqlFragment\n  text X\n  flag X\n", "duplicate field A.X"},
        {"class A : Lit\n  text Value\n", "field A.Value hides the field of Lit"},
        {"class A : TSqlFragment\n  child X: Identifier\n  child Y: Identifier\n  visit X, X, Y\n",
         "field 'X' is visited 2 times"},
        {"class A : TSqlFragment\n  child X: Identifier\n  child Y: Identifier\n  visit X\n",
         "visited field 'Y' (of A) is missing from the visit line"},
        {"class A : TSqlFragment\n  child X: Identifier novisit\n  visit X\n", "which is marked novisit"},
        {"class A : Expr\n  child X: Identifier\n  visit X\n", "visited field 'Collation' (of Expr) is missing"},
        {"class A : TSqlFragment implements ICollationSetter\n",
         "A implements ICollationSetter but has no field 'child Collation: Identifier'"},
        {"class A : TSqlFragment abstract\n", "abstract class A has no concrete descendant"},
        {"enum E\n  X = 0\n  Y = 0\n", "E.Y repeats the value 0 of X"},
        {"class A : TSqlFragment\n  whatever X\n", "unknown member line 'whatever'"},
        {"class A : TSqlFragment\n  text Accept\n", "field name 'Accept' clashes"},
        {"class A : TSqlFragment\n  child X: Identifier\n  visit base, X\n", "'base' in the visit line"},
    };
    // One folder per case, checked by one run of the generator.
    std::vector<std::string> folders;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        std::string folder = "case" + std::to_string(i);
        std::filesystem::create_directories(dir_ / folder);
        Write(folder + "/10-a.tree", kBase);
        Write(folder + "/20-b.tree", cases[i].text);
        folders.push_back((dir_ / folder).string());
    }
    int status = 0;
    std::string out = Check(status, folders);
    EXPECT_EQ(status, 1) << out;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        std::string header = "== " + folders[i] + "\n";
        std::size_t start = out.find(header);
        ASSERT_NE(start, std::string::npos) << out;
        std::size_t end = out.find("== ", start + header.size());
        std::string section = out.substr(start, end == std::string::npos ? std::string::npos : end - start);
        EXPECT_NE(section.find(cases[i].message), std::string::npos)
            << "expected: " << cases[i].message << "\ngot:\n" << section;
        EXPECT_NE(section.find("20-b.tree:"), std::string::npos) << section;
        EXPECT_NE(section.find("problem(s)"), std::string::npos) << section;
    }
}

TEST_F(GeneratorCheck, ExtendAddsFieldsOnceAndRefusesConflicts) {
    Write("10-a.tree", kBase);
    Write("20-b.tree", "class Holder : TSqlFragment\n  flag IsMasked\n");
    Write("30-c.tree", "extend Holder\n  flag IsMasked\n  optional IsEnforced: bool\n");
    int status = 0;
    std::string out = Check(status);
    EXPECT_EQ(status, 0) << out;
    Write("30-c.tree", "extend Holder\n  int IsMasked\n");
    out = Check(status);
    EXPECT_EQ(status, 1) << out;
    EXPECT_NE(out.find("Holder.IsMasked is already declared differently"), std::string::npos) << out;
}

// With --lenient the generator writes even from faulty descriptions; the problems
// go into the generated list.
TEST_F(GeneratorCheck, LenientGenerationFallsBackAndListsTheProblems) {
    Write("10-a.tree", kBase);
    Write("20-b.tree",
          "class A : Nowhere\n  child X: Missing\n  child Y: Identifier\n  visit X, X\n"
          "class B : TSqlFragment implements ICollationSetter\n");
    std::filesystem::path out = dir_ / "gen";
    std::string command = "python3 \"" KELVRA_TREE_GENERATOR "\" --lenient --tree-out \"" + (out / "tree").string() +
                          "\" --visitor-out \"" + (out / "visitor").string() + "\" \"" + dir_.string() + "\" > \"" +
                          (dir_ / "log.txt").string() + "\" 2>&1";
    int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0);
    std::ifstream in(out / "tree" / "GeneratedNodes0.cpp");
    std::string source((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(source.find("base class 'Nowhere' of A is unknown"), std::string::npos);
    EXPECT_NE(source.find("kTreeDefinitionProblemCount = 5;"), std::string::npos) << source.substr(source.size() - 600);
    std::ifstream header(out / "tree" / "GeneratedNodes.h");
    std::string nodes((std::istreambuf_iterator<char>(header)), {});
    // The unknown base and type fall back to TSqlFragment, the bad visit line to the default order.
    EXPECT_NE(nodes.find("class A : public ::kelvra::tsql::TSqlFragment {"), std::string::npos);
    EXPECT_NE(nodes.find("::kelvra::tsql::TSqlFragment* X() const"), std::string::npos);
    EXPECT_NE(nodes.find("class B : public ::kelvra::tsql::TSqlFragment {"), std::string::npos);
}

}  // namespace
}  // namespace kelvra::tsql

namespace kelvra::tsql {
namespace {

int ChainLength(NodeKind kind) {
    int length = 1;
    for (; kind != NodeKind::TSqlFragment; kind = BaseKind(kind)) ++length;
    return length;
}

// Every concrete class: created by kind, dispatched to its own ExplicitVisit, seen once
// by a Visit(TSqlFragment) visitor with the flag set and clear, and dumped by name.
TEST(TreeDefinitions, EveryConcreteClassIsWalkedAndDumped) {
    struct Counter : TSqlFragmentVisitor {
        using TSqlFragmentVisitor::Visit;
        explicit Counter(bool flag) : TSqlFragmentVisitor(flag) {}
        void Visit(TSqlFragment*) override { ++count; }
        int count = 0;
    };
    TreeArena arena;
    std::map<int, int> chains;
    int concrete = 0;
    for (std::int32_t i = 0; i < kNodeKindCount; ++i) {
        auto kind = static_cast<NodeKind>(i);
        TSqlFragment* node = CreateFragmentOfKind(arena, kind);
        ASSERT_EQ(node != nullptr, IsConcreteKind(kind)) << NodeKindName(kind);
        if (node == nullptr) continue;
        ++concrete;
        ++chains[ChainLength(kind)];
        EXPECT_EQ(node->FragmentKind(), kind);
        EXPECT_EQ(node->FirstTokenIndex(), -1);
        for (bool flag : {false, true}) {
            Counter v(flag);
            node->Accept(&v);
            EXPECT_EQ(v.count, 1) << NodeKindName(kind) << (flag ? " (flag set)" : " (flag clear)");
        }
        std::string dump = DumpTree(node);
        EXPECT_EQ(dump.substr(0, dump.find_first_of(" \n")), NodeKindName(kind));
    }
    EXPECT_EQ(concrete, kTreeConcreteClassCount);
    // Chains counted with the class itself and TSqlFragment.
    EXPECT_EQ(chains, (std::map<int, int>{{2, 160}, {3, 463}, {4, 262}, {5, 27}, {6, 11}}));
}

}  // namespace
}  // namespace kelvra::tsql
