// The source folders form layers: a file may include headers of its own layer
// and of lower ones, never of a higher one.  The order is the table below,
// lowest first; a path belongs to the longest entry it starts with, and a
// source file (or an included project header) under no entry is a failure,
// so that a new folder is placed in the order when it is made.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// One row a layer, lowest first.  Folders on one row may include each other.
const std::vector<std::vector<std::string_view>> kLayers = {
    {"tsql/text"},
    {"tsql/tokens"},
    {"tsql/versions"},  // the version facts
    {"tsql/errors"},
    {"tsql/lexers"},
    {"tsql/tree", "tsql/visitor"},  // the generated nodes and visitor need each other
    {"tsql/options"},
    {"tsql/runtime"},
    {"tsql/bases"},
    {"tsql/grammar"},
    {"tsql/parsers"},
    {"formatter/text"},
    {"formatter/doc"},
    {"formatter/syntax"},
    {"formatter/comments"},
    {"formatter/api"},  // the options, results and parser choice
    {"formatter/printer"},
    {"formatter/proof"},
    {"formatter/formatting"},
    {"cli"},
    {"main.cpp"},
};

bool StartsWithPath(std::string_view path, std::string_view prefix) {
    if (path.substr(0, prefix.size()) != prefix) return false;
    return path.size() == prefix.size() || path[prefix.size()] == '/';
}

// The layer of a path relative to src/, by its longest matching entry.
std::optional<std::size_t> LayerOf(std::string_view path) {
    std::optional<std::size_t> layer;
    std::size_t longest = 0;
    for (std::size_t i = 0; i < kLayers.size(); ++i)
        for (std::string_view entry : kLayers[i])
            if (entry.size() > longest && StartsWithPath(path, entry)) {
                layer = i;
                longest = entry.size();
            }
    return layer;
}

// The quoted #include targets of a source text, with their line numbers.
struct Include {
    int line;
    std::string target;
};

std::vector<Include> QuotedIncludes(std::istream& in) {
    std::vector<Include> found;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::string_view s = line;
        auto skipBlanks = [&s] {
            while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
        };
        skipBlanks();
        if (s.empty() || s.front() != '#') continue;
        s.remove_prefix(1);
        skipBlanks();
        if (s.substr(0, 7) != "include") continue;
        s.remove_prefix(7);
        skipBlanks();
        if (s.empty() || s.front() != '"') continue;
        s.remove_prefix(1);
        auto end = s.find('"');
        if (end == std::string_view::npos) continue;
        found.push_back({number, std::string(s.substr(0, end))});
    }
    return found;
}

std::string Describe(std::size_t layer) {
    std::string s;
    for (std::string_view entry : kLayers[layer]) s += (s.empty() ? "" : ", ") + std::string(entry);
    return s;
}

TEST(IncludeLayers, FindsIncludeLinesAndTheirLayers) {
    std::istringstream text(
        "#include <vector>\n"
        "  #  include \"tsql/text/Text.h\"\n"
        "// #include \"cli/Program.h\" is a comment\n"
        "#include \"tsql/grammar/TSqlGrammar.h\"  // trailing words\n");
    auto includes = QuotedIncludes(text);
    ASSERT_EQ(includes.size(), 2u);
    EXPECT_EQ(includes[0].line, 2);
    EXPECT_EQ(includes[0].target, "tsql/text/Text.h");
    EXPECT_EQ(includes[1].target, "tsql/grammar/TSqlGrammar.h");

    EXPECT_LT(*LayerOf("tsql/text/Text.h"), *LayerOf("tsql/tokens/TSqlTokenType.h"));
    EXPECT_LT(*LayerOf("tsql/errors/ParseErrors.h"), *LayerOf("tsql/lexers/TSqlLexer.h"));
    EXPECT_EQ(*LayerOf("tsql/tree/Tree.h"), *LayerOf("tsql/visitor/TSqlFragmentVisitor.h"));
    EXPECT_LT(*LayerOf("tsql/bases/TSql80ParserBase.h"), *LayerOf("tsql/grammar/TSqlGrammar.h"));
    EXPECT_EQ(LayerOf("tsql/textual/X.h"), std::nullopt);  // a prefix is a whole folder name
    EXPECT_EQ(LayerOf("unplaced/X.h"), std::nullopt);
}

TEST(IncludeLayers, NoFileIncludesAHigherLayer) {
    const fs::path root = KELVRA_SOURCE_DIR;
    ASSERT_TRUE(fs::is_directory(root)) << root;
    std::vector<std::string> faults;
    std::size_t files = 0;
    for (const auto& item : fs::recursive_directory_iterator(root)) {
        if (!item.is_regular_file()) continue;
        const std::string ext = item.path().extension().string();
        if (ext != ".h" && ext != ".cpp" && ext != ".inc" && ext != ".def") continue;
        const std::string path = item.path().lexically_relative(root).generic_string();
        ++files;
        auto layer = LayerOf(path);
        if (!layer) {
            faults.push_back(path + ": in no layer");
            continue;
        }
        std::ifstream in(item.path());
        for (const Include& inc : QuotedIncludes(in)) {
            auto target = LayerOf(inc.target);
            if (!target)
                faults.push_back(path + ":" + std::to_string(inc.line) + ": \"" + inc.target + "\" is in no layer");
            else if (*target > *layer)
                faults.push_back(path + ":" + std::to_string(inc.line) + ": includes \"" + inc.target +
                                 "\" of a higher layer (" + Describe(*target) + " above " + Describe(*layer) + ")");
        }
    }
    EXPECT_GT(files, 100u);
    std::sort(faults.begin(), faults.end());
    std::string report;
    for (const auto& f : faults) report += f + "\n";
    EXPECT_TRUE(faults.empty()) << report;
}

}  // namespace
