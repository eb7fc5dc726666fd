// MERGE statements: the target, USING, ON, the WHEN ... THEN clauses and
// their UPDATE, INSERT and DELETE actions.
//
// The words between the parts (AS, USING, ON, WHEN [NOT] MATCHED ... THEN)
// are reprinted from the tokens in the gaps between the printed children;
// a gap that holds a comment makes the statement keep its source text.
#include "formatter/printer/SqlPrinter.h"
#include "tsql/text/Text.h"
#include "tsql/tree/Tree.h"

namespace kelvra::formatter {

bool SqlPrinter::AppendKeywordGap(std::vector<const Doc*>& parts, const Fragment* previous, const Fragment* next,
                                  const Doc* separator) {
    std::int32_t first = previous->LastTokenIndex() + 1, last = EffectiveFirstToken(next) - 1;
    if (!HasSignificantText(first, last) || !NoCommentsIn(first, last)) return false;
    parts.push_back(separator);
    parts.push_back(WordSlice(first, last));
    parts.push_back(docs_.TextRef(u" "));
    return true;
}

const Doc* SqlPrinter::PrintMerge(const Fragment* node) {
    auto* s = tsql::As<tsql::MergeStatement>(node);
    const tsql::MergeSpecification* p = s->MergeSpecification();
    if (p == nullptr || p->Target() == nullptr || p->TableReference() == nullptr || p->SearchCondition() == nullptr ||
        p->ActionClauses().Count() == 0)
        return Passthrough(node, "PrintMerge", 1);
    const Fragment* target = p->Target();
    const Fragment* alias = p->TableAlias();
    const Fragment* source = p->TableReference();
    const Fragment* condition = p->SearchCondition();
    FragmentList clauses = FragmentsOf(p->ActionClauses());
    const Fragment* output = nullptr;
    if (!TryGetOutputClause(p, output)) return Passthrough(node, "PrintMerge", 2);
    std::int32_t start = CteBodyStart(s);
    if (!ClausesAbut({clauses.back(), output}) || !HasSignificantText(start, target->FirstTokenIndex() - 1))
        return Passthrough(node, "PrintMerge", 3);
    const Doc* option = Doc::Empty;
    if (!TryPrintOptionClause(node, FragmentsOf(s->OptimizerHints()), LastOf({clauses.back(), output}), option))
        return Passthrough(node, "PrintMerge", 4);
    const Doc* ctes = Doc::Empty;
    if (!TryPrintCtes(s, ctes)) return Passthrough(node, "PrintMerge", 5);

    std::vector<const Doc*> parts{WordSlice(start, target->FirstTokenIndex() - 1), docs_.TextRef(u" "), Print(target)};
    const Fragment* previous = target;
    if (alias != nullptr) {
        if (!AppendKeywordGap(parts, target, alias, docs_.TextRef(u" "))) return Passthrough(node, "PrintMerge", 6);
        parts.push_back(Print(alias));
        previous = alias;
    }
    if (!AppendKeywordGap(parts, previous, source, Doc::HardLine)) return Passthrough(node, "PrintMerge", 7);
    parts.push_back(Print(source));
    std::int32_t a = source->LastTokenIndex() + 1, b = EffectiveFirstToken(condition) - 1;
    if (!HasSignificantText(a, b)) return Passthrough(node, "PrintMerge", 8);
    parts.push_back(docs_.Indent(
        docs_.Concat({Doc::HardLine, WordSlice(a, b), docs_.TextRef(u" "), docs_.Indent(Print(condition))})));
    previous = condition;
    for (const Fragment* clause : clauses) {
        if (!AppendKeywordGap(parts, previous, clause, Doc::HardLine)) return Passthrough(node, "PrintMerge", 9);
        parts.push_back(Print(clause));
        previous = clause;
    }
    if (output != nullptr) {
        parts.push_back(Doc::HardLine);
        parts.push_back(Print(output));
    }
    parts.push_back(option);
    return docs_.Concat({ctes, WithComments(p, docs_.Concat(parts)), BreakBeforeTerminator(node)});
}

const Doc* SqlPrinter::PrintMergeActionClause(const Fragment* node) {
    auto* c = tsql::As<tsql::MergeActionClause>(node);
    const Fragment* action = c->MergeAction();
    if (action == nullptr) return Passthrough(node, "PrintMergeActionClause", 1);
    std::vector<const Doc*> parts;
    if (const Fragment* condition = c->SearchCondition(); condition != nullptr) {
        std::int32_t a = condition->LastTokenIndex() + 1, b = EffectiveFirstToken(action) - 1;
        if (EffectiveFirstToken(condition) != node->FirstTokenIndex() || !HasSignificantText(a, b) ||
            !NoCommentsIn(a, b))
            return Passthrough(node, "PrintMergeActionClause", 2);
        parts = {Print(condition), docs_.TextRef(u" "), WordSlice(a, b)};
    } else if (EffectiveFirstToken(action) != node->FirstTokenIndex()) {
        return Passthrough(node, "PrintMergeActionClause", 3);
    }
    if (HasSignificantText(action->LastTokenIndex() + 1, node->LastTokenIndex()))
        return Passthrough(node, "PrintMergeActionClause", 4);
    parts.push_back(docs_.Indent(docs_.Concat({Doc::HardLine, Print(action)})));
    return docs_.Concat(parts);
}

const Doc* SqlPrinter::PrintUpdateMergeAction(const Fragment* node) {
    FragmentList sets = FragmentsOf(tsql::As<tsql::UpdateMergeAction>(node)->SetClauses());
    if (sets.empty() || !SeparatedBy(sets, u",") ||
        HasSignificantText(sets.back()->LastTokenIndex() + 1, node->LastTokenIndex()))
        return Passthrough(node, "PrintUpdateMergeAction", 1);
    return docs_.Group(docs_.Concat({WordSlice(node->FirstTokenIndex(), EffectiveFirstToken(sets.front()) - 1),
                                     docs_.Indent(docs_.Concat({Doc::Line, JoinList(sets)}))}));
}

const Doc* SqlPrinter::PrintInsertMergeAction(const Fragment* node) {
    auto* m = tsql::As<tsql::InsertMergeAction>(node);
    const Fragment* source = m->Source();
    FragmentList columns = FragmentsOf(m->Columns());
    if (source == nullptr || !SeparatedBy(columns, u",") ||
        HasSignificantText(source->LastTokenIndex() + 1, node->LastTokenIndex()))
        return Passthrough(node, "PrintInsertMergeAction", 1);
    std::int32_t first = node->FirstTokenIndex(), s = EffectiveFirstToken(source);
    if (columns.empty()) {
        if (!TextIs(first, s - 1, "INSERT") || !CommentsFallOutside(first, s - 1))
            return Passthrough(node, "PrintInsertMergeAction", 2);
        return docs_.Concat({Keyword(u"INSERT"), SeparatorBefore(source), Print(source)});
    }
    std::int32_t c = EffectiveFirstToken(columns.front()) - 1, d = columns.back()->LastTokenIndex() + 1;
    if (!BlankFreeIs(first, c, "INSERT(") || !SignificantTextIs(d, s - 1, u")") || !CommentsFallOutside(first, c) ||
        !CommentsFallOutside(d, s - 1))
        return Passthrough(node, "PrintInsertMergeAction", 3);
    // An own-line comment before VALUES keeps its line: after a blank it
    // would end the column list's line and trail its last column next time.
    return docs_.Concat({Keyword(u"INSERT"), ParenthesisedColumns(columns), SeparatorBefore(source), Print(source)});
}

const Doc* SqlPrinter::PrintDeleteMergeAction(const Fragment* node) {
    return WordSlice(node->FirstTokenIndex(), node->LastTokenIndex());
}

}  // namespace kelvra::formatter
