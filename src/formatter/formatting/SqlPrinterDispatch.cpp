// The printer's dispatch table: node class to printing method.
//
// Rows are tested in order; the first that matches a node's class gives its
// method.  Exactly<T> matches only class T, IsA<T> also every subclass of T,
// so exact rows of subclasses come before the IsA row of their base.  A class
// without a row takes PrintDefault (generic printing or source text).  The
// table is resolved once per node kind on first use.
#include <array>

#include "formatter/formatting/SqlPrinter.h"
#include "tsql/tree/Tree.h"

namespace kelvra::formatter {

namespace {

struct Row {
    bool (*Matches)(tsql::NodeKind);
    SqlPrinter::Method Method;
};

template <class T>
constexpr Row Exactly(SqlPrinter::Method method) {
    return {[](tsql::NodeKind k) { return k == T::kKind; }, method};
}

template <class T>
constexpr Row IsA(SqlPrinter::Method method) {
    return {[](tsql::NodeKind k) { return T::IsKind(k); }, method};
}

const Row kRows[] = {
    Exactly<tsql::TSqlScript>(&SqlPrinter::PrintScript),
    Exactly<tsql::TSqlBatch>(&SqlPrinter::PrintBatch),
    Exactly<tsql::StatementList>(&SqlPrinter::PrintStatementList),
    IsA<tsql::BeginEndBlockStatement>(&SqlPrinter::PrintBeginEnd),
    IsA<tsql::SetOnOffStatement>(&SqlPrinter::PrintPartsRecased),
    Exactly<tsql::SetTransactionIsolationLevelStatement>(&SqlPrinter::PrintPartsRecased),
    Exactly<tsql::BreakStatement>(&SqlPrinter::PrintPartsRecased),
    Exactly<tsql::ContinueStatement>(&SqlPrinter::PrintPartsRecased),
    Exactly<tsql::LabelStatement>(&SqlPrinter::PrintPartsKept),
};

std::array<SqlPrinter::Method, tsql::kNodeKindCount> BuildTable() {
    std::array<SqlPrinter::Method, tsql::kNodeKindCount> table{};
    for (std::int32_t k = 0; k < tsql::kNodeKindCount; ++k) {
        for (const Row& row : kRows) {
            if (row.Matches(static_cast<tsql::NodeKind>(k))) {
                table[static_cast<std::size_t>(k)] = row.Method;
                break;
            }
        }
    }
    return table;
}

}  // namespace

SqlPrinter::Method SqlPrinter::Lookup(tsql::NodeKind kind) {
    static const std::array<Method, tsql::kNodeKindCount> table = BuildTable();
    auto k = static_cast<std::int32_t>(kind);
    return k >= 0 && k < tsql::kNodeKindCount ? table[static_cast<std::size_t>(k)] : nullptr;
}

const Doc* SqlPrinter::PrintPartsRecased(const Fragment* node) { return PrintParts(node, true, {}); }

const Doc* SqlPrinter::PrintPartsKept(const Fragment* node) { return PrintParts(node, false, {}); }

}  // namespace kelvra::formatter
