// How much of the corpus the printer lays out with each statement's own
// method rather than generic printing or source text.  The table is printed
// for whoever improves the layouts; the test fails only on a broken count.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "SourceText.h"
#include "formatter/comments/CommentAttacher.h"
#include "formatter/printer/SqlPrinter.h"

using namespace kelvra::test;
using namespace kelvra::formatter;
namespace tsql = kelvra::tsql;

namespace {

struct Share {
    int own = 0, generic = 0, passthrough = 0;
    int Lost() const { return generic + passthrough; }
};

enum class Way { Own, Generic, Passthrough };

class StatementCollector final : public tsql::TSqlFragmentVisitor {
public:
    StatementCollector() : TSqlFragmentVisitor(true) {}
    using TSqlFragmentVisitor::Visit;
    void Visit(tsql::TSqlFragment* node) override {
        if (tsql::IsA<tsql::TSqlStatement>(node) && node->FirstTokenIndex() >= 0) Found.push_back(node);
    }
    std::vector<const tsql::TSqlFragment*> Found;
};

// A statement the printer never reached lies inside a node written as source
// text, or inside a range its parent's own layout wrote as tokens.
Way WayOf(const SqlPrinter& printer, const tsql::TSqlFragment* statement) {
    if (printer.PassedThrough().count(statement) != 0) return Way::Passthrough;
    if (printer.GenericPrinted().count(statement) != 0) return Way::Generic;
    for (const tsql::TSqlFragment* p : printer.PassedThrough()) {
        if (p->FirstTokenIndex() <= statement->FirstTokenIndex() && statement->LastTokenIndex() <= p->LastTokenIndex())
            return Way::Passthrough;
    }
    return Way::Own;
}

// Counts the statements of one script by the way they were printed; false
// when the script does not parse as a whole.
bool CountScript(std::u16string_view text, std::map<std::string, Share>& shares) {
    tsql::TSqlParseResult parsed = SqlFormatter::Parse(text, FormatOptions::Default());
    if (parsed.HasErrors() || parsed.Root() == nullptr) return false;
    CommentMap comments = CommentAttacher::Attach(parsed.Root());
    DocArena docs;
    SqlPrinter printer(parsed.Root(), &comments, FormatOptions::Default(), docs);
    printer.Print(parsed.Root());
    StatementCollector collector;
    const_cast<tsql::TSqlFragment*>(parsed.Root())->Accept(&collector);
    for (const tsql::TSqlFragment* statement : collector.Found) {
        Share& share = shares[std::string(tsql::NodeKindName(statement->FragmentKind()))];
        switch (WayOf(printer, statement)) {
            case Way::Own: ++share.own; break;
            case Way::Generic: ++share.generic; break;
            case Way::Passthrough: ++share.passthrough; break;
        }
    }
    return true;
}

}  // namespace

TEST(LayoutShare, CountsAStatementByTheWayItWasPrinted) {
    std::map<std::string, Share> shares;
    ASSERT_TRUE(CountScript(u"select 1;\nprint 2;\nset rowcount 10", shares));
    EXPECT_EQ(shares["SelectStatement"].own, 1);
    EXPECT_EQ(shares["PrintStatement"].own, 1);
    EXPECT_EQ(shares["SetRowCountStatement"].Lost(), 1);
    EXPECT_FALSE(CountScript(u"select from where", shares));
}

// Prints "statement class, own, generic, passthrough" for the statements of
// every corpus file that parses as a whole, most often not laid out first.
TEST(LayoutShare, CorpusTable) {
    auto files = CorpusFiles();
    if (files.empty()) GTEST_SKIP() << "no corpus at " << CorpusDir();
    std::map<std::string, Share> shares;
    int counted = 0, skipped = 0;
    for (const auto& path : files) {
        std::u16string text;
        if (!ReadSourceText(path, text) || !CountScript(text, shares)) {
            ++skipped;
            continue;
        }
        ++counted;
    }
    std::vector<std::pair<std::string, Share>> rows(shares.begin(), shares.end());
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return a.second.Lost() != b.second.Lost() ? a.second.Lost() > b.second.Lost()
                                                  : a.second.own > b.second.own;
    });
    Share total;
    std::printf("%-48s %8s %8s %12s\n", "statement class", "own", "generic", "passthrough");
    for (const auto& [name, s] : rows) {
        std::printf("%-48s %8d %8d %12d\n", name.c_str(), s.own, s.generic, s.passthrough);
        total.own += s.own;
        total.generic += s.generic;
        total.passthrough += s.passthrough;
    }
    std::printf("%-48s %8d %8d %12d\n", "all", total.own, total.generic, total.passthrough);
    int all = total.own + total.Lost();
    std::printf("%d files counted, %d not parsing as a whole; own layout for %.1f%% of %d statements\n", counted,
                skipped, all == 0 ? 0.0 : 100.0 * total.own / all, all);
    EXPECT_EQ(counted + skipped, static_cast<int>(files.size()));
}
