// The layout printer on large generated documents: a script-shaped document
// of many statements (groups that fit and groups that break, indentation,
// lists, end-of-line comments, verbatim block comments) and a document
// nested very deep.
#include <string>
#include <vector>

#include "../Bench.h"
#include "formatter/doc/DocPrinter.h"

namespace {

using namespace kelvra::formatter;

// One SELECT-like statement: a select list of `columns` items, a FROM and a
// WHERE with a nested parenthesised condition, a trailing line comment.
const Doc* Statement(DocArena& d, int n, int columns) {
    std::vector<const Doc*> items;
    for (int c = 0; c < columns; ++c) {
        std::u16string name = u"column_" + std::u16string(1, static_cast<char16_t>(u'a' + c % 26)) + u"_" +
                              std::u16string(1, static_cast<char16_t>(u'0' + n % 10));
        items.push_back(d.Text(name));
    }
    const Doc* comma = d.Concat({d.TextRef(u","), Doc::Line});
    const Doc* list = d.Group(d.Concat({d.TextRef(u"SELECT"), d.Indent(d.Concat({Doc::Line, d.Join(comma, items)}))}));
    const Doc* condition = d.Group(d.Concat({
        d.TextRef(u"WHERE"),
        d.Indent(d.Concat({Doc::Line, d.TextRef(u"a.id = b.id"), Doc::Line, d.TextRef(u"AND"),
                           d.Group(d.Concat({d.TextRef(u" ("), d.Indent(d.Concat({Doc::SoftLine, d.TextRef(u"x > 1"),
                                                                                   Doc::Line, d.TextRef(u"OR y < 2")})),
                                             Doc::SoftLine, d.TextRef(u")")}))})),
    }));
    std::vector<const Doc*> parts = {list, Doc::HardLine, d.TextRef(u"FROM dbo.some_table AS a"),
                                     d.LineSuffix(d.TextRef(u" -- the main table")), Doc::HardLine, condition,
                                     d.TextRef(u";")};
    if (n % 7 == 0) {
        parts.insert(parts.begin(), {d.Verbatim(u"/* statement\n   comment */"), Doc::HardLine});
    }
    return d.Concat(parts);
}

void Run(kelvra::bench::Report& r) {
    using kelvra::bench::Now;
    const int statements = 100000;
    double t0 = Now();
    DocArena d;
    std::vector<const Doc*> all;
    all.reserve(statements);
    for (int i = 0; i < statements; ++i) all.push_back(Statement(d, i, 2 + i % 12));
    const Doc* script = d.Join(d.Concat({Doc::HardLine, Doc::HardLine}), all);
    double t1 = Now();
    std::u16string out = DocPrinter::Print(script, PrintOptions::Default());
    double t2 = Now();
    r.Figure("build: statements", statements / 1e6 / (t1 - t0), "M stmt/s");
    r.Figure("arena", static_cast<double>(d.BytesReserved()) / (1 << 20), "MiB");
    r.Figure("print: output", out.size() * 2 / 1e6 / (t2 - t1), "MB/s (UTF-16)");
    r.Figure("print: statements", statements / 1e6 / (t2 - t1), "M stmt/s");
    r.Figure("output size", out.size() / 1e6, "M code units");

    PrintOptions tabs = PrintOptions::Default();
    tabs.UseTabs = true;
    tabs.MaxWidth = 60;
    t1 = Now();
    std::u16string narrow = DocPrinter::Print(script, tabs);
    t2 = Now();
    r.Figure("print, width 60 and tabs: output", narrow.size() * 2 / 1e6 / (t2 - t1), "MB/s (UTF-16)");

    const int depth = 200000;
    DocArena deep;
    const Doc* nested = deep.TextRef(u"x");
    for (int i = 0; i < depth; ++i)
        nested = deep.Group(deep.Concat({deep.TextRef(u"("), deep.Concat({Doc::SoftLine, nested}),
                                         Doc::SoftLine, deep.TextRef(u")")}));
    t1 = Now();
    std::u16string deepOut = DocPrinter::Print(nested, PrintOptions::Default());
    t2 = Now();
    r.Figure("nested 200000 deep: print", (t2 - t1) * 1e3, "ms");
    r.Figure("nested 200000 deep: output", deepOut.size() / 1e6, "M code units");
    r.Figure("peak resident memory", static_cast<double>(kelvra::bench::PeakResidentBytes()) / (1 << 20), "MiB");
}

}  // namespace

KELVRA_BENCH_STAGE("layout", "layout printer on a large generated script and a very deep document", Run);
