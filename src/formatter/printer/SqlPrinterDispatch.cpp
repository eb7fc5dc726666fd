// The printer's dispatch table: node class to printing method.
//
// Rows are tested in order; the first that matches a node's class gives its
// method.  Exactly<T> matches only class T, IsA<T> also every subclass of T,
// so exact rows of subclasses come before the IsA row of their base.  A class
// without a row takes PrintDefault (generic printing or source text).  The
// table is resolved once per node kind on first use.
#include <array>

#include "formatter/printer/SqlPrinter.h"
#include "tsql/tree/Tree.h"

namespace kelvra::formatter {

namespace {

// An Exactly row names its one class; an IsA row tests each class.
struct Row {
    bool (*Matches)(tsql::NodeKind);  // null for an Exactly row
    tsql::NodeKind Kind;              // an Exactly row's class
    SqlPrinter::Method Method;
};

template <class T>
constexpr Row Exactly(SqlPrinter::Method method) {
    return {nullptr, T::kKind, method};
}

template <class T>
constexpr Row IsA(SqlPrinter::Method method) {
    return {[](tsql::NodeKind k) { return T::IsKind(k); }, tsql::NodeKind{}, method};
}

const Row kRows[] = {
    // Every family's rows (families/*.inc), in the order AllFamilies.inc names them.
#define KELVRA_PRINTER_ROWS
#include "formatter/printer/families/AllFamilies.inc"
#undef KELVRA_PRINTER_ROWS
};

std::array<SqlPrinter::Method, tsql::kNodeKindCount> BuildTable() {
    // Rows in order, each filling only the classes no earlier row took: the
    // first matching row wins, and an Exactly row costs one slot, not a
    // test of every class.
    std::array<SqlPrinter::Method, tsql::kNodeKindCount> table{};
    std::array<bool, tsql::kNodeKindCount> taken{};
    auto take = [&](std::int32_t k, SqlPrinter::Method method) {
        if (k < 0 || k >= tsql::kNodeKindCount || taken[static_cast<std::size_t>(k)]) return;
        taken[static_cast<std::size_t>(k)] = true;
        table[static_cast<std::size_t>(k)] = method;
    };
    for (const Row& row : kRows) {
        if (row.Matches == nullptr) {
            take(static_cast<std::int32_t>(row.Kind), row.Method);
            continue;
        }
        for (std::int32_t k = 0; k < tsql::kNodeKindCount; ++k) {
            if (!taken[static_cast<std::size_t>(k)] && row.Matches(static_cast<tsql::NodeKind>(k))) take(k, row.Method);
        }
    }
    return table;
}

}  // namespace

const SqlPrinter::Method* SqlPrinter::DispatchTable() {
    static const std::array<Method, tsql::kNodeKindCount> table = BuildTable();
    return table.data();
}

}  // namespace kelvra::formatter
