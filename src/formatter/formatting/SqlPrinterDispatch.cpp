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
    // The statement families first (their own rows, families/*.inc).
#define KELVRA_PRINTER_ROWS
#include "formatter/formatting/families/AllFamilies.inc"
#undef KELVRA_PRINTER_ROWS
    Exactly<tsql::TSqlScript>(&SqlPrinter::PrintScript),
    Exactly<tsql::TSqlBatch>(&SqlPrinter::PrintBatch),
    Exactly<tsql::StatementList>(&SqlPrinter::PrintStatementList),
    IsA<tsql::BeginEndBlockStatement>(&SqlPrinter::PrintBeginEnd),
    IsA<tsql::SetOnOffStatement>(&SqlPrinter::PrintPartsRecased),
    Exactly<tsql::SetTransactionIsolationLevelStatement>(&SqlPrinter::PrintPartsRecased),
    Exactly<tsql::BreakStatement>(&SqlPrinter::PrintPartsRecased),
    Exactly<tsql::ContinueStatement>(&SqlPrinter::PrintPartsRecased),
    Exactly<tsql::LabelStatement>(&SqlPrinter::PrintPartsKept),

    // Calls, wrappers, windows.
    Exactly<tsql::ScalarFunctionReturnType>(&SqlPrinter::PrintCallTargetRow),
    Exactly<tsql::TableValuedFunctionReturnType>(&SqlPrinter::PrintCallTargetRow),
    Exactly<tsql::NullIfExpression>(&SqlPrinter::PrintNullIf),
    Exactly<tsql::CoalesceExpression>(&SqlPrinter::PrintCoalesce),
    Exactly<tsql::LeftFunctionCall>(&SqlPrinter::PrintLeftFunction),
    Exactly<tsql::RightFunctionCall>(&SqlPrinter::PrintRightFunction),
    Exactly<tsql::IIfCall>(&SqlPrinter::PrintIif),
    Exactly<tsql::ExpressionCallTarget>(&SqlPrinter::PrintCallTargetRow),
    Exactly<tsql::MultiPartIdentifierCallTarget>(&SqlPrinter::PrintCallTargetRow),
    Exactly<tsql::OverClause>(&SqlPrinter::PrintOverClause),
    // Table sources.
    Exactly<tsql::SchemaObjectFunctionTableReference>(&SqlPrinter::PrintSchemaObjectFunctionTable),
    Exactly<tsql::PivotedTableReference>(&SqlPrinter::PrintPivotedTable),
    Exactly<tsql::UnpivotedTableReference>(&SqlPrinter::PrintUnpivotedTable),
    Exactly<tsql::GlobalFunctionTableReference>(&SqlPrinter::PrintGlobalFunctionTable),
    Exactly<tsql::BuiltInFunctionTableReference>(&SqlPrinter::PrintBuiltInFunctionTable),
    Exactly<tsql::VariableMethodCallTableReference>(&SqlPrinter::PrintVariableMethodCallTable),
    Exactly<tsql::OpenJsonTableReference>(&SqlPrinter::PrintOpenJsonTable),
    IsA<tsql::SchemaDeclarationItem>(&SqlPrinter::PrintSchemaDeclarationItem),
    Exactly<tsql::ParameterlessCall>(&SqlPrinter::PrintParameterlessCall),
    Exactly<tsql::ParseCall>(&SqlPrinter::PrintParseCall),
    Exactly<tsql::TryParseCall>(&SqlPrinter::PrintParseCall),
    Exactly<tsql::SubqueryComparisonPredicate>(&SqlPrinter::PrintSubqueryComparison),
    Exactly<tsql::UpdateCall>(&SqlPrinter::PrintUpdateCall),
    Exactly<tsql::PartitionFunctionCall>(&SqlPrinter::PrintPartitionFunctionCall),
    Exactly<tsql::ProcedureReferenceName>(&SqlPrinter::PrintCallTargetRow),
    Exactly<tsql::ProcedureReference>(&SqlPrinter::PrintCallTargetRow),  // with a number: the default
    Exactly<tsql::ExpressionGroupingSpecification>(&SqlPrinter::PrintCallTargetRow),
    Exactly<tsql::CastCall>(&SqlPrinter::PrintCastRow),
    Exactly<tsql::TryCastCall>(&SqlPrinter::PrintCastRow),
    Exactly<tsql::ConvertCall>(&SqlPrinter::PrintConvertRow),
    Exactly<tsql::TryConvertCall>(&SqlPrinter::PrintConvertRow),
    IsA<tsql::DataTypeReference>(&SqlPrinter::PrintDataType),
    Exactly<tsql::InlineDerivedTable>(&SqlPrinter::PrintInlineDerivedTable),
    Exactly<tsql::UnaryExpression>(&SqlPrinter::PrintUnaryExpression),
    Exactly<tsql::BooleanTernaryExpression>(&SqlPrinter::PrintBooleanTernary),
    Exactly<tsql::ExecuteInsertSource>(&SqlPrinter::PrintCallTargetRow),
    // Queries and their clauses.
    Exactly<tsql::SelectStatement>(&SqlPrinter::PrintSelectStatement),
    Exactly<tsql::WithCtesAndXmlNamespaces>(&SqlPrinter::PrintCtes),
    Exactly<tsql::CommonTableExpression>(&SqlPrinter::PrintCte),
    Exactly<tsql::QuerySpecification>(&SqlPrinter::PrintQuerySpecificationRow),
    Exactly<tsql::BinaryQueryExpression>(&SqlPrinter::PrintBinaryQueryRow),
    Exactly<tsql::QueryParenthesisExpression>(&SqlPrinter::PrintQueryParenthesis),
    Exactly<tsql::SelectScalarExpression>(&SqlPrinter::PrintSelectScalar),
    Exactly<tsql::SelectStarExpression>(&SqlPrinter::PrintSelectStar),
    Exactly<tsql::FromClause>(&SqlPrinter::PrintFromClause),
    Exactly<tsql::WhereClause>(&SqlPrinter::PrintWhereClause),
    Exactly<tsql::GroupByClause>(&SqlPrinter::PrintGroupByClause),
    Exactly<tsql::HavingClause>(&SqlPrinter::PrintHavingClause),
    Exactly<tsql::OrderByClause>(&SqlPrinter::PrintOrderByClause),
    Exactly<tsql::ExpressionWithSortOrder>(&SqlPrinter::PrintSortExpression),
    Exactly<tsql::NamedTableReference>(&SqlPrinter::PrintNamedTable),
    Exactly<tsql::VariableTableReference>(&SqlPrinter::PrintVariableTableReference),
    Exactly<tsql::QueryDerivedTable>(&SqlPrinter::PrintQueryDerivedTable),
    Exactly<tsql::QualifiedJoin>(&SqlPrinter::PrintJoin),
    Exactly<tsql::UnqualifiedJoin>(&SqlPrinter::PrintJoin),
    // Conditions and expressions.
    Exactly<tsql::BooleanBinaryExpression>(&SqlPrinter::PrintBooleanChain),
    Exactly<tsql::BooleanComparisonExpression>(&SqlPrinter::PrintBooleanComparison),
    Exactly<tsql::BooleanParenthesisExpression>(&SqlPrinter::PrintBooleanParenthesis),
    Exactly<tsql::BooleanNotExpression>(&SqlPrinter::PrintBooleanNot),
    Exactly<tsql::BooleanIsNullExpression>(&SqlPrinter::PrintIsNull),
    Exactly<tsql::ExistsPredicate>(&SqlPrinter::PrintExists),
    Exactly<tsql::InPredicate>(&SqlPrinter::PrintIn),
    Exactly<tsql::LikePredicate>(&SqlPrinter::PrintLikePredicate),
    Exactly<tsql::BinaryExpression>(&SqlPrinter::PrintBinaryExpression),
    Exactly<tsql::ParenthesisExpression>(&SqlPrinter::PrintParenthesis),
    Exactly<tsql::FunctionCall>(&SqlPrinter::PrintFunctionCall),
    Exactly<tsql::ScalarSubquery>(&SqlPrinter::PrintScalarSubquery),
    Exactly<tsql::SimpleCaseExpression>(&SqlPrinter::PrintCase),
    Exactly<tsql::SearchedCaseExpression>(&SqlPrinter::PrintCase),
    Exactly<tsql::SearchedWhenClause>(&SqlPrinter::PrintWhenClause),
    Exactly<tsql::SimpleWhenClause>(&SqlPrinter::PrintWhenClause),
    Exactly<tsql::GlobalVariableExpression>(&SqlPrinter::PrintGlobalVariable),
    Exactly<tsql::WithinGroupClause>(&SqlPrinter::PrintWithinGroup),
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

SqlPrinter::Method SqlPrinter::Lookup(tsql::NodeKind kind) {
    static const std::array<Method, tsql::kNodeKindCount> table = BuildTable();
    auto k = static_cast<std::int32_t>(kind);
    return k >= 0 && k < tsql::kNodeKindCount ? table[static_cast<std::size_t>(k)] : nullptr;
}

const Doc* SqlPrinter::PrintPartsRecased(const Fragment* node) { return PrintParts(node, true, {}); }

const Doc* SqlPrinter::PrintPartsKept(const Fragment* node) { return PrintParts(node, false, {}); }

}  // namespace kelvra::formatter
