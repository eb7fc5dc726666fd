// BULK INSERT statements and the bulk-load options (also used by
// OPENROWSET(BULK ...)): BULK INSERT and the table, FROM and the file, and
// the WITH list, each on a line of its own.
#include "formatter/printer/SqlPrinter.h"
#include "tsql/text/Text.h"
#include "tsql/tree/Tree.h"

namespace kelvra::formatter {

namespace {

using tsql::TSqlTokenType;

}  // namespace

const Doc* SqlPrinter::PrintBulkInsert(const Fragment* node) {
    auto* s = tsql::As<tsql::BulkInsertStatement>(node);
    const Fragment* table = s->To();
    const Fragment* file = s->From();
    if (table == nullptr || file == nullptr) return Passthrough(node, "PrintBulkInsert", 1);
    std::int32_t t = EffectiveFirstToken(table);
    if (!HasSignificantText(node->FirstTokenIndex(), t - 1) || !HasTextBetween(table, file))
        return Passthrough(node, "PrintBulkInsert", 2);
    FragmentList options = FragmentsOf(s->Options());
    std::int32_t end = RangeEndBeforeTerminators(node);
    std::int32_t f = file->LastTokenIndex() + 1;
    if (options.empty()) {
        if (!NothingAfter(file, node)) return Passthrough(node, "PrintBulkInsert", 3);
    } else {
        std::int32_t o = EffectiveFirstToken(options.front()) - 1;
        std::int32_t c = options.back()->LastTokenIndex() + 1;
        if (!SeparatedBy(options, u",") || !BlankFreeIs(f, o, "WITH(") || !SignificantTextIs(c, end, u")") ||
            !CommentsFallOutside(c, end))
            return Passthrough(node, "PrintBulkInsert", 4);
    }
    std::vector<const Doc*> parts{WordSlice(node->FirstTokenIndex(), t - 1),
                                  docs_.TextRef(u" "),
                                  Print(table),
                                  Doc::HardLine,
                                  CasedTokensBetween(table, file),
                                  docs_.TextRef(u" "),
                                  Print(file)};
    if (!options.empty()) {
        // The WITH list always ends its lines with the comma.
        parts.push_back(Doc::HardLine);
        parts.push_back(docs_.Group(docs_.Concat(
            {WordSlice(f, EffectiveFirstToken(options.front()) - 1),
             docs_.Indent(docs_.Concat({Doc::SoftLine, CommaLineJoin(options)})), Doc::SoftLine, docs_.TextRef(u")")})));
    }
    return docs_.Concat(parts);
}

const Doc* SqlPrinter::PrintBulkInsertOption(const Fragment* node) {
    return WordSlice(node->FirstTokenIndex(), node->LastTokenIndex());
}

const Doc* SqlPrinter::PrintLiteralBulkInsertOption(const Fragment* node) {
    const Fragment* value = tsql::As<tsql::LiteralBulkInsertOption>(node)->Value();
    if (value == nullptr) return Passthrough(node, "PrintLiteralBulkInsertOption", 1);
    std::int32_t a = PreviousSignificantToken(EffectiveFirstToken(value) - 1);
    if (a <= node->FirstTokenIndex() || Token(a)->TokenType != TSqlTokenType::EqualsSign ||
        value->LastTokenIndex() != node->LastTokenIndex())
        return Passthrough(node, "PrintLiteralBulkInsertOption", 2);
    return docs_.Concat({WordSlice(node->FirstTokenIndex(), a - 1), docs_.TextRef(u" = "), Print(value)});
}

const Doc* SqlPrinter::PrintOrderBulkInsertOption(const Fragment* node) {
    FragmentList columns = FragmentsOf(tsql::As<tsql::OrderBulkInsertOption>(node)->Columns());
    if (columns.empty() || !SeparatedBy(columns, u",")) return Passthrough(node, "PrintOrderBulkInsertOption", 1);
    std::int32_t c = EffectiveFirstToken(columns.front()) - 1;
    if (!BlankFreeIs(node->FirstTokenIndex(), c, "ORDER(")) return Passthrough(node, "PrintOrderBulkInsertOption", 2);
    return docs_.Group(docs_.Concat({WordSlice(node->FirstTokenIndex(), c),
                                     docs_.Indent(docs_.Concat({Doc::SoftLine, CommaLineJoin(columns)})), Doc::SoftLine,
                                     WordSlice(columns.back()->LastTokenIndex() + 1, node->LastTokenIndex())}));
}

}  // namespace kelvra::formatter
