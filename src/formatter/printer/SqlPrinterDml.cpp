// INSERT, UPDATE and DELETE statements, their sources and SET assignments,
// and the OUTPUT clauses every data-modification statement may carry.
//
// The house layout: the target line first, then every clause (OUTPUT, the
// source, SET, FROM, WHERE, OPTION) on a line of its own at the statement's
// indentation.  Words between the printed children are reprinted from the
// tokens; a gap that is replaced by literal punctuation must hold no comment
// that some child would not write itself.
#include "formatter/printer/SqlPrinter.h"
#include "tsql/text/Text.h"
#include "tsql/tree/Tree.h"

namespace kelvra::formatter {

namespace {

const Fragment* F(const Fragment* f) { return f; }

}  // namespace

// ---- shared pieces ---------------------------------------------------------------------------

bool SqlPrinter::TryGetOutputClause(const Fragment* specification, const Fragment*& clause) const {
    auto* p = tsql::As<tsql::DataModificationSpecification>(specification);
    const Fragment* plain = p->OutputClause();
    const Fragment* into = p->OutputIntoClause();
    clause = nullptr;
    if (plain != nullptr && into != nullptr) return false;
    clause = plain != nullptr ? plain : into;
    return true;
}

const Doc* SqlPrinter::ParenthesisedColumns(const FragmentList& columns) {
    return docs_.Group(docs_.Concat({docs_.TextRef(u" ("), docs_.Indent(docs_.Concat({Doc::SoftLine, JoinList(columns)})),
                                     Doc::SoftLine, docs_.TextRef(u")")}));
}

// ---- INSERT ------------------------------------------------------------------------------------

const Doc* SqlPrinter::PrintInsert(const Fragment* node) {
    auto* s = tsql::As<tsql::InsertStatement>(node);
    const tsql::InsertSpecification* p = s->InsertSpecification();
    if (p == nullptr || p->Target() == nullptr || p->InsertSource() == nullptr) return Passthrough(node, "PrintInsert", 1);
    const Fragment* target = p->Target();
    const Fragment* source = p->InsertSource();
    const Fragment* output = nullptr;
    FragmentLease columnsLease(fragmentScratch_);
    FragmentList& columns = *columnsLease;
    AppendFragments(columns, p->Columns());
    if (!TryGetOutputClause(p, output) || !SeparatedBy(columns, u",")) return Passthrough(node, "PrintInsert", 2);
    const Fragment* next = output != nullptr ? output : source;
    std::int32_t n = EffectiveFirstToken(next);
    if (!columns.empty()) {
        std::int32_t a = target->LastTokenIndex() + 1, b = EffectiveFirstToken(columns.front()) - 1;
        std::int32_t c = columns.back()->LastTokenIndex() + 1;
        if (!SignificantTextIs(a, b, u"(") || !SignificantTextIs(c, n - 1, u")") ||
            !CommentsFallOutside(a, b) || !CommentsFallOutside(c, n - 1))
            return Passthrough(node, "PrintInsert", 3);
    } else if (HasTextBetween(target, next)) {
        return Passthrough(node, "PrintInsert", 3);
    }
    std::int32_t start = CteBodyStart(s);
    if (!HasSignificantText(start, target->FirstTokenIndex() - 1) || !ClausesAbut({output, source}))
        return Passthrough(node, "PrintInsert", 4);
    const Doc* option = Doc::Empty;
    if (!TryPrintOptionClause(node, FragmentsOf(s->OptimizerHints()), source, option))
        return Passthrough(node, "PrintInsert", 5);
    const Doc* ctes = Doc::Empty;
    if (!TryPrintCtes(s, ctes)) return Passthrough(node, "PrintInsert", 6);

    DocLease partsLease(docScratch_);
    std::vector<const Doc*>& parts = *partsLease;
    parts.push_back(KeywordSlice(start, target->FirstTokenIndex() - 1));
    parts.push_back(docs_.TextRef(u" "));
    parts.push_back(Print(target));
    if (!columns.empty()) parts.push_back(ParenthesisedColumns(columns));
    if (output != nullptr) {
        parts.push_back(Doc::HardLine);
        parts.push_back(Print(output));
    }
    parts.push_back(Doc::HardLine);
    parts.push_back(Print(source));
    return docs_.Concat({ctes, WithComments(p, docs_.Concat(parts)), option, BreakBeforeTerminator(node)});
}

const Doc* SqlPrinter::PrintValuesInsertSource(const Fragment* node) {
    auto* v = tsql::As<tsql::ValuesInsertSource>(node);
    FragmentList rows = FragmentsOf(v->RowValues());
    std::int32_t first = node->FirstTokenIndex(), last = node->LastTokenIndex();
    if (v->IsDefaultValues() || rows.empty()) return KeywordSlice(first, last);
    if (!SeparatedBy(rows, u",") || HasSignificantText(rows.back()->LastTokenIndex() + 1, last) ||
        !HasSignificantText(first, EffectiveFirstToken(rows.front()) - 1))
        return Passthrough(node, "PrintValuesInsertSource", 1);
    const Doc* head = KeywordSlice(first, EffectiveFirstToken(rows.front()) - 1);
    const Doc* joined = CommaLineJoin(rows);
    if (rows.size() == 1) return docs_.Group(docs_.Concat({head, docs_.TextRef(u" "), joined}));
    return docs_.Group(docs_.Concat({head, docs_.Indent(docs_.Concat({Doc::Line, joined}))}), true);
}

const Doc* SqlPrinter::PrintRowValue(const Fragment* node) {
    FragmentList values = FragmentsOf(tsql::As<tsql::RowValue>(node)->Values());
    if (values.empty() || !SeparatedBy(values, u",")) return Passthrough(node, "PrintRowValue", 1);
    std::int32_t a = EffectiveFirstToken(values.front()) - 1, b = values.back()->LastTokenIndex() + 1;
    if (!SignificantTextIs(node->FirstTokenIndex(), a, u"(") ||
        !SignificantTextIs(b, node->LastTokenIndex(), u")") || !CommentsFallOutside(node->FirstTokenIndex(), a) ||
        !CommentsFallOutside(b, node->LastTokenIndex()))
        return Passthrough(node, "PrintRowValue", 2);
    return ParenthesisedArguments(docs_.TextRef(u"("), values);
}

const Doc* SqlPrinter::PrintSelectInsertSource(const Fragment* node) {
    const Fragment* query = tsql::As<tsql::SelectInsertSource>(node)->QueryExpression();
    if (query == nullptr || HasSignificantText(node->FirstTokenIndex(), EffectiveFirstToken(query) - 1) ||
        HasSignificantText(query->LastTokenIndex() + 1, node->LastTokenIndex()))
        return Passthrough(node, "PrintSelectInsertSource", 1);
    return Print(query);
}

// ---- UPDATE and DELETE -------------------------------------------------------------------------

void SqlPrinter::AppendModificationTail(std::vector<const Doc*>& parts, const Fragment* specification,
                                        const Fragment* output) {
    auto* p = tsql::As<tsql::UpdateDeleteSpecificationBase>(specification);
    for (const Fragment* clause : {output, F(p->FromClause()), F(p->WhereClause())}) {
        if (clause == nullptr) continue;
        parts.push_back(Doc::HardLine);
        parts.push_back(Print(clause));
    }
}

const Doc* SqlPrinter::PrintUpdate(const Fragment* node) {
    auto* s = tsql::As<tsql::UpdateStatement>(node);
    const tsql::UpdateSpecification* p = s->UpdateSpecification();
    if (p == nullptr || p->Target() == nullptr) return Passthrough(node, "PrintUpdate", 1);
    const Fragment* target = p->Target();
    FragmentList sets = FragmentsOf(p->SetClauses());
    const Fragment* output = nullptr;
    if (sets.empty() || !TryGetOutputClause(p, output) || !SeparatedBy(sets, u","))
        return Passthrough(node, "PrintUpdate", 2);
    FragmentList sequence{sets.back(), output, F(p->FromClause()), F(p->WhereClause())};
    std::int32_t start = CteBodyStart(s);
    std::int32_t a = target->LastTokenIndex() + 1, b = EffectiveFirstToken(sets.front()) - 1;
    if (!ClausesAbut(sequence) || !HasSignificantText(start, target->FirstTokenIndex() - 1) ||
        !HasSignificantText(a, b))
        return Passthrough(node, "PrintUpdate", 3);
    const Doc* option = Doc::Empty;
    if (!TryPrintOptionClause(node, FragmentsOf(s->OptimizerHints()), LastOf(sequence), option))
        return Passthrough(node, "PrintUpdate", 4);
    const Doc* ctes = Doc::Empty;
    if (!TryPrintCtes(s, ctes)) return Passthrough(node, "PrintUpdate", 5);

    std::vector<const Doc*> parts{
        KeywordSlice(start, target->FirstTokenIndex() - 1), docs_.TextRef(u" "), Print(target), Doc::HardLine,
        docs_.Group(docs_.Concat({KeywordSlice(a, b), docs_.Indent(docs_.Concat({Doc::Line, JoinList(sets)}))}))};
    AppendModificationTail(parts, p, output);
    return docs_.Concat({ctes, WithComments(p, docs_.Concat(parts)), option, BreakBeforeTerminator(node)});
}

const Doc* SqlPrinter::PrintDelete(const Fragment* node) {
    auto* s = tsql::As<tsql::DeleteStatement>(node);
    const tsql::DeleteSpecification* p = s->DeleteSpecification();
    const Fragment* output = nullptr;
    if (p == nullptr || p->Target() == nullptr || !TryGetOutputClause(p, output))
        return Passthrough(node, "PrintDelete", 1);
    const Fragment* target = p->Target();
    FragmentList sequence{target, output, F(p->FromClause()), F(p->WhereClause())};
    std::int32_t start = CteBodyStart(s);
    if (!ClausesAbut(sequence) || !HasSignificantText(start, target->FirstTokenIndex() - 1))
        return Passthrough(node, "PrintDelete", 2);
    const Doc* option = Doc::Empty;
    if (!TryPrintOptionClause(node, FragmentsOf(s->OptimizerHints()), LastOf(sequence), option))
        return Passthrough(node, "PrintDelete", 3);
    const Doc* ctes = Doc::Empty;
    if (!TryPrintCtes(s, ctes)) return Passthrough(node, "PrintDelete", 4);

    std::vector<const Doc*> parts{KeywordSlice(start, target->FirstTokenIndex() - 1), docs_.TextRef(u" "),
                                  Print(target)};
    AppendModificationTail(parts, p, output);
    return docs_.Concat({ctes, WithComments(p, docs_.Concat(parts)), option, BreakBeforeTerminator(node)});
}

const Doc* SqlPrinter::PrintAssignmentSetClause(const Fragment* node) {
    auto* a = tsql::As<tsql::AssignmentSetClause>(node);
    const Fragment* variable = a->Variable();
    const Fragment* column = a->Column();
    const Fragment* value = a->NewValue();
    const Fragment* target = column != nullptr ? column : variable;
    if (value == nullptr || target == nullptr) return Passthrough(node, "PrintAssignmentSetClause", 1);
    // The operators are written as plain text, so the gaps they stand in
    // must hold no comment of their own.
    auto operatorGap = [&](const Fragment* x, const Fragment* y) {
        std::int32_t first = x->LastTokenIndex() + 1, last = EffectiveFirstToken(y) - 1;
        return HasSignificantText(first, last) && CommentsFallOutside(first, last);
    };
    std::vector<const Doc*> parts;
    if (variable != nullptr && column != nullptr) {
        if (variable->LastTokenIndex() >= column->FirstTokenIndex() || !operatorGap(variable, column))
            return Passthrough(node, "PrintAssignmentSetClause", 2);
        parts = {Print(variable), docs_.TextRef(u" "), docs_.Text(TextBetween(variable, column)), docs_.TextRef(u" ")};
    }
    if (EffectiveFirstToken(parts.empty() ? target : variable) != node->FirstTokenIndex() ||
        target->LastTokenIndex() >= value->FirstTokenIndex() || !operatorGap(target, value) ||
        HasSignificantText(value->LastTokenIndex() + 1, node->LastTokenIndex()))
        return Passthrough(node, "PrintAssignmentSetClause", 3);
    parts.push_back(Print(target));
    parts.push_back(docs_.TextRef(u" "));
    parts.push_back(docs_.Text(TextBetween(target, value)));
    parts.push_back(SeparatorBefore(value));
    parts.push_back(Print(value));
    return docs_.Concat(parts);
}

// ---- OUTPUT and OUTPUT ... INTO ----------------------------------------------------------------

bool SqlPrinter::IsOutputColumnList(const Fragment* clause, const FragmentList& columns) const {
    return !columns.empty() && SeparatedBy(columns, u",") &&
           TextIs(clause->FirstTokenIndex(), EffectiveFirstToken(columns.front()) - 1, "OUTPUT");
}

const Doc* SqlPrinter::PrintOutputColumns(const Fragment* clause, const FragmentList& columns) {
    return docs_.Group(docs_.Concat({WordSlice(clause->FirstTokenIndex(), EffectiveFirstToken(columns.front()) - 1),
                                     docs_.Indent(docs_.Concat({Doc::Line, JoinList(columns)}))}));
}

const Doc* SqlPrinter::PrintOutputClause(const Fragment* node) {
    FragmentList columns = FragmentsOf(tsql::As<tsql::OutputClause>(node)->SelectColumns());
    if (!IsOutputColumnList(node, columns) ||
        HasSignificantText(columns.back()->LastTokenIndex() + 1, node->LastTokenIndex()))
        return Passthrough(node, "PrintOutputClause", 1);
    return PrintOutputColumns(node, columns);
}

const Doc* SqlPrinter::PrintOutputIntoClause(const Fragment* node) {
    auto* q = tsql::As<tsql::OutputIntoClause>(node);
    FragmentList columns = FragmentsOf(q->SelectColumns());
    FragmentList targetColumns = FragmentsOf(q->IntoTableColumns());
    const Fragment* table = q->IntoTable();
    if (table == nullptr || !IsOutputColumnList(node, columns) || !SeparatedBy(targetColumns, u",") ||
        !text::EqualsIgnoreCaseAscii(TextBetween(columns.back(), table), "INTO"))
        return Passthrough(node, "PrintOutputIntoClause", 1);
    std::int32_t last = node->LastTokenIndex();
    if (!targetColumns.empty()) {
        std::int32_t a = table->LastTokenIndex() + 1, b = EffectiveFirstToken(targetColumns.front()) - 1;
        std::int32_t c = targetColumns.back()->LastTokenIndex() + 1;
        if (!SignificantTextIs(a, b, u"(") || !SignificantTextIs(c, last, u")") ||
            !CommentsFallOutside(a, b) || !CommentsFallOutside(c, last))
            return Passthrough(node, "PrintOutputIntoClause", 2);
    } else if (HasSignificantText(table->LastTokenIndex() + 1, last)) {
        return Passthrough(node, "PrintOutputIntoClause", 2);
    }
    std::vector<const Doc*> parts{PrintOutputColumns(node, columns), Doc::Line,
                                  WordSlice(columns.back()->LastTokenIndex() + 1, EffectiveFirstToken(table) - 1),
                                  docs_.TextRef(u" "), Print(table)};
    if (!targetColumns.empty()) parts.push_back(ParenthesisedColumns(targetColumns));
    return docs_.Group(docs_.Concat(parts));
}

}  // namespace kelvra::formatter
