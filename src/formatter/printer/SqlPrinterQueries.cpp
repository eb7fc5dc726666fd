// SELECT statements, query expressions, common table expressions, the
// SELECT list and the clauses of a query: FROM, WHERE, HAVING, GROUP BY and
// ORDER BY, with the aligned predicate layout.
#include <algorithm>

#include "formatter/printer/SqlPrinter.h"
#include "tsql/text/Text.h"
#include "tsql/tree/Tree.h"

namespace kelvra::formatter {

namespace {

const Fragment* F(const Fragment* f) { return f; }

// Appends the present clauses, in the order given.
void AppendPresent(FragmentList& into, std::initializer_list<const Fragment*> clauses) {
    for (const Fragment* c : clauses) {
        if (c != nullptr && c->FirstTokenIndex() >= 0) into.push_back(c);
    }
}

// The present clauses, in the order given.
FragmentList Present(std::initializer_list<const Fragment*> clauses) {
    FragmentList result;
    AppendPresent(result, clauses);
    return result;
}

}  // namespace

// ---- statements and query expressions ---------------------------------------------------

const Doc* SqlPrinter::PrintSelectStatement(const Fragment* node) {
    auto* s = tsql::As<tsql::SelectStatement>(node);
    const Fragment* query = s->QueryExpression();
    const Fragment* into = s->Into();
    if (query == nullptr || s->On() != nullptr || s->ComputeClauses().Count() > 0)
        return Passthrough(node, "PrintSelectStatement", 1);
    if (HasSignificantText(CteBodyStart(s), EffectiveFirstToken(query) - 1) ||
        !CommentsFallOutside(CteBodyStart(s), EffectiveFirstToken(query) - 1))
        return Passthrough(node, "PrintSelectStatement", 2);
    const Doc* option = Doc::Empty;
    if (!TryPrintOptionClause(node, FragmentsOf(s->OptimizerHints()), LastOf({query, into}), option))
        return Passthrough(node, "PrintSelectStatement", 3);
    const Doc* ctes = Doc::Empty;
    if (!TryPrintCtes(s, ctes)) return Passthrough(node, "PrintSelectStatement", 4);
    const Doc* body = into != nullptr ? PrintQueryInto(query, into) : Print(query);
    return docs_.Concat({ctes, body, option, BreakBeforeTerminator(node)});
}

const Doc* SqlPrinter::BreakBeforeTerminator(const Fragment* statement) {
    std::vector<std::int32_t> semicolons = TrailingSemicolons(statement);
    if (semicolons.empty() || !CommentEndsLineBefore(statement, semicolons.back(), false)) return Doc::Empty;
    brokenBeforeTerminator_.insert(statement);
    return Doc::HardLine;
}

bool SqlPrinter::CommentEndsLineBefore(const Fragment* statement, std::int32_t semicolon, bool unclaimedOnly) const {
    // An own-line comment of an inner node that ends the statement's text
    // would take the terminating semicolon into its line; the semicolon goes
    // to the next line instead.
    std::int32_t c = LastCodeToken(statement->FirstTokenIndex(), semicolon - 1);
    std::span<const Comment* const> between = CommentsIn(c + 1, semicolon - 1);
    if (between.empty()) return false;
    const Comment* last = between.back();
    // Only a comment written at the end of the statement's text: not one a
    // method claimed, nor one of a node that ends before the last code token
    // (a trailing comment of a block's last statement stands before its END).
    if (unclaimedOnly) {
        const Fragment* owner = comments_->Owner(last);
        if (printedComments_.count(last) != 0 || owner == nullptr || owner->LastTokenIndex() < c) return false;
    }
    // A block comment written inside its line lets the semicolon follow it.
    return comments_->Owner(last) != statement && !CommentDocs::IsDeferred(*last) &&
           !(last->IsBlock && last->Placement != CommentPlacement::OwnLine);
}

const Doc* SqlPrinter::PrintQueryInto(const Fragment* query, const Fragment* into) {
    const Doc* body;
    if (query->FragmentKind() == tsql::NodeKind::QuerySpecification)
        body = PrintQuerySpecification(query, into);
    else if (query->FragmentKind() == tsql::NodeKind::BinaryQueryExpression)
        body = PrintBinaryQuery(query, into);
    else
        body = Passthrough(query, "PrintQueryInto", 1);
    if (!WasPassedThrough(query)) return WithComments(query, body);
    // Source text already holds the comments inside the query's range.
    return docs_.Concat({CommentDocs::AllLeading(docs_, Remaining(comments_->Leading(query))), body,
                         CommentDocs::AllTrailing(docs_, Remaining(comments_->Trailing(query)))});
}

const Doc* SqlPrinter::PrintCtes(const Fragment* node) {
    auto* w = tsql::As<tsql::WithCtesAndXmlNamespaces>(node);
    FragmentList ctes = FragmentsOf(w->CommonTableExpressions());
    if (!SeparatedBy(ctes, u",")) return Passthrough(node, "PrintCtes", 1);
    std::vector<const Doc*> printed;
    for (const Fragment* c : ctes) printed.push_back(Print(c));
    const Doc* list = docs_.Join(docs_.Concat({docs_.TextRef(u","), Doc::HardLine}), printed);
    std::int32_t first = node->FirstTokenIndex(), last = node->LastTokenIndex();
    if (!ctes.empty() && HasSignificantText(ctes.back()->LastTokenIndex() + 1, last))
        return Passthrough(node, "PrintCtes", 2);
    if (const Fragment* x = w->XmlNamespaces(); x != nullptr) {
        const Doc* head = docs_.Concat({WordSlice(first, x->FirstTokenIndex() - 1), SeparatorBefore(x), Print(x)});
        if (ctes.empty()) {
            if (HasSignificantText(x->LastTokenIndex() + 1, last)) return Passthrough(node, "PrintCtes", 3);
            return head;
        }
        if (!SignificantTextIs(x->LastTokenIndex() + 1, ctes.front()->FirstTokenIndex() - 1, u",") ||
            !CommentsFallOutside(x->LastTokenIndex() + 1, ctes.front()->FirstTokenIndex() - 1))
            return Passthrough(node, "PrintCtes", 4);
        return docs_.Concat({head, docs_.TextRef(u","), Doc::HardLine, list});
    }
    if (ctes.empty() || !TextIs(first, ctes.front()->FirstTokenIndex() - 1, "WITH") ||
        !CommentsFallOutside(first, ctes.front()->FirstTokenIndex() - 1))
        return Passthrough(node, "PrintCtes", 5);
    return docs_.Concat({Keyword(u"WITH"), SeparatorBefore(ctes.front()), list});
}

const Doc* SqlPrinter::PrintCte(const Fragment* node) {
    auto* c = tsql::As<tsql::CommonTableExpression>(node);
    const Fragment* name = c->ExpressionName();
    const Fragment* query = c->QueryExpression();
    FragmentList columns = FragmentsOf(c->Columns());
    if (name == nullptr || query == nullptr || c->WithCtesAndXmlNamespaces() != nullptr || !SeparatedBy(columns, u","))
        return Passthrough(node, "PrintCte", 1);
    std::int32_t q = EffectiveFirstToken(query);
    const Fragment* beforeAs = columns.empty() ? name : columns.back();
    bool shaped = BlankFreeIs(beforeAs->LastTokenIndex() + 1, q - 1, columns.empty() ? "AS(" : ")AS(") &&
                  CommentsFallOutside(beforeAs->LastTokenIndex() + 1, q - 1) &&
                  SignificantTextIs(query->LastTokenIndex() + 1, node->LastTokenIndex(), u")") &&
                  CommentsFallOutside(query->LastTokenIndex() + 1, node->LastTokenIndex());
    if (!columns.empty())
        shaped = shaped && SignificantTextIs(name->LastTokenIndex() + 1, columns.front()->FirstTokenIndex() - 1, u"(") &&
                 CommentsFallOutside(name->LastTokenIndex() + 1, columns.front()->FirstTokenIndex() - 1);
    if (!shaped) return Passthrough(node, "PrintCte", 2);
    std::vector<const Doc*> parts{Print(name)};
    if (!columns.empty()) parts.push_back(ColumnAliasList(columns));
    parts.push_back(docs_.TextRef(u" "));
    parts.push_back(Keyword(u"AS"));
    parts.push_back(docs_.TextRef(u" ("));
    parts.push_back(docs_.Indent(docs_.Concat({Doc::HardLine, Print(query)})));
    parts.push_back(ClaimCommentsIn(query->LastTokenIndex() + 1, node->LastTokenIndex()));
    parts.push_back(Doc::HardLine);
    parts.push_back(docs_.TextRef(u")"));
    return docs_.Concat(parts);
}

const Doc* SqlPrinter::PrintQuerySpecification(const Fragment* node, const Fragment* into) {
    auto* q = tsql::As<tsql::QuerySpecification>(node);
    FragmentLease itemsLease(fragmentScratch_);
    FragmentList& items = *itemsLease;
    AppendFragments(items, q->SelectElements());
    if (items.empty() || q->WindowClause() != nullptr || !SeparatedBy(items, u","))
        return Passthrough(node, "PrintQuerySpecification", 1);
    const Fragment* lastItem = items.back();
    if (into != nullptr && (!TextIs(lastItem->LastTokenIndex() + 1, into->FirstTokenIndex() - 1, "INTO") ||
                            !CommentsFallOutside(lastItem->LastTokenIndex() + 1, into->FirstTokenIndex() - 1)))
        return Passthrough(node, "PrintQuerySpecification", 2);
    std::int32_t first = node->FirstTokenIndex();
    if (!TextIs(first, first, "SELECT")) return Passthrough(node, "PrintQuerySpecification", 3);
    FragmentLease sequenceLease(fragmentScratch_);
    FragmentList& sequence = *sequenceLease;
    sequence.push_back(into != nullptr ? into : lastItem);
    AppendPresent(sequence, {F(q->FromClause()), F(q->WhereClause()), F(q->GroupByClause()), F(q->HavingClause()),
                             F(q->OrderByClause()), F(q->OffsetClause()), F(q->ForClause())});
    std::int32_t e = LastOf(sequence)->LastTokenIndex();
    e = std::max(e, lastItem->LastTokenIndex());
    if (HasSignificantText(e + 1, node->LastTokenIndex()))
        return Passthrough(node, "PrintQuerySpecification", 5);

    DocLease headLease(docScratch_);
    std::vector<const Doc*>& head = *headLease;
    head.push_back(Keyword(u"SELECT"));
    std::int32_t firstItem = EffectiveFirstToken(items.front());
    if (HasSignificantText(first + 1, firstItem - 1)) {
        head.push_back(docs_.TextRef(u" "));
        // Comments after the last word (of TOP, say) end its line as trailing
        // comments: written as leading ones their line break would add a
        // blank line before the list.
        std::int32_t word = LastCodeToken(first + 1, firstItem - 1);
        CommentList after;
        for (const Comment* c : CommentsIn(word + 1, firstItem - 1)) {
            const Fragment* owner = comments_->Owner(c);
            if (printedComments_.count(c) == 0 && owner != nullptr && owner->FirstTokenIndex() > first &&
                owner->LastTokenIndex() <= word)
                after.push_back(c);
        }
        for (const Comment* c : after) printedComments_.insert(c);
        head.push_back(KeywordSlice(first + 1, word));
        if (!after.empty()) head.push_back(CommentDocs::AllTrailing(docs_, after));
    }
    head.push_back(docs_.Indent(docs_.Concat({Doc::Line, JoinList(items)})));
    DocLease partsLease(docScratch_);
    std::vector<const Doc*>& parts = *partsLease;
    parts.push_back(docs_.Group(docs_.Concat(head), options_.AlwaysBreakSelectList && items.size() > 1));
    if (into != nullptr) {
        // The query's own end-of-line comments after its select list stand
        // before INTO: written there, they end that line, rather than after
        // the target beside the statement's own.
        CommentList beforeInto;
        for (const Comment* c : Remaining(comments_->Trailing(node))) {
            if (c->TokenIndex < into->FirstTokenIndex()) beforeInto.push_back(c);
        }
        if (!beforeInto.empty()) {
            for (const Comment* c : beforeInto) printedComments_.insert(c);
            parts.push_back(CommentDocs::AllTrailing(docs_, beforeInto));
        }
        parts.push_back(Doc::Line);
        parts.push_back(CasedTokensBetween(lastItem, into));
        parts.push_back(docs_.TextRef(u" "));
        parts.push_back(Print(into));
    }
    for (const Fragment* c : {F(q->FromClause()), F(q->WhereClause()), F(q->GroupByClause()), F(q->HavingClause())})
        AppendClause(parts, c);
    AppendQueryTail(parts, node);
    // Asked once the clauses are printed: the words a table wrote beyond its
    // range (FOR SYSTEM_TIME ALL before WHERE) stand between no two clauses.
    if (!ClausesAbut(sequence, true)) return Passthrough(node, "PrintQuerySpecification", 4);
    return docs_.Group(docs_.Concat(parts));
}

void SqlPrinter::AppendClause(std::vector<const Doc*>& parts, const Fragment* clause) {
    if (clause == nullptr) return;
    parts.push_back(Doc::Line);
    parts.push_back(Print(clause));
}

void SqlPrinter::AppendQueryTail(std::vector<const Doc*>& parts, const Fragment* query) {
    auto* q = tsql::As<tsql::QueryExpression>(query);
    AppendClause(parts, q->OrderByClause());
    AppendClause(parts, q->OffsetClause());
    AppendClause(parts, q->ForClause());
}

const Doc* SqlPrinter::PrintBinaryQuery(const Fragment* node, const Fragment* into) {
    auto* b = tsql::As<tsql::BinaryQueryExpression>(node);
    const Fragment* firstQuery = b->FirstQueryExpression();
    const Fragment* second = b->SecondQueryExpression();
    if (firstQuery == nullptr || second == nullptr) return Passthrough(node, "PrintBinaryQuery", 1);
    std::int32_t a = into != nullptr ? std::max(firstQuery->LastTokenIndex(), into->LastTokenIndex())
                                     : firstQuery->LastTokenIndex();
    std::int32_t z = EffectiveFirstToken(second) - 1;
    FragmentList tail = Present({F(b->OrderByClause()), F(b->OffsetClause()), F(b->ForClause())});
    FragmentList sequence{second};
    sequence.insert(sequence.end(), tail.begin(), tail.end());
    if (!HasSignificantText(a + 1, z) || !ClausesAbut(sequence) ||
        HasSignificantText(LastOf(sequence)->LastTokenIndex() + 1, node->LastTokenIndex()) ||
        HasSignificantText(node->FirstTokenIndex(), EffectiveFirstToken(firstQuery) - 1))
        return Passthrough(node, "PrintBinaryQuery", 2);
    if (!CommentsFallOutside(a + 1, z)) return Passthrough(node, "PrintBinaryQuery", 3);
    // The operator is read once the first query is printed: words that query
    // wrote beyond its range (FOR SYSTEM_TIME ALL) are not part of it.
    const Doc* first = into != nullptr ? PrintQueryInto(firstQuery, into) : Print(firstQuery);
    std::u16string op = UnclaimedTextBetween(a + 1, z);
    if (op.empty()) return Passthrough(node, "PrintBinaryQuery", 4);
    const Doc* hoisted = HoistLeadingBefore(second, a + 1, z);
    std::vector<const Doc*> parts{first,         Doc::HardLine, hoisted != nullptr ? hoisted : Doc::Empty,
                                  Keyword(op),   Doc::HardLine, Print(second)};
    AppendQueryTail(parts, node);
    return docs_.Concat(parts);
}

const Doc* SqlPrinter::PrintQueryParenthesis(const Fragment* node) {
    auto* p = tsql::As<tsql::QueryParenthesisExpression>(node);
    const Fragment* inner = p->QueryExpression();
    if (inner == nullptr) return Passthrough(node, "PrintQueryParenthesis", 1);
    FragmentList tail = Present({F(p->OrderByClause()), F(p->OffsetClause()), F(p->ForClause())});
    std::int32_t close = tail.empty() ? node->LastTokenIndex() : EffectiveFirstToken(tail.front()) - 1;
    bool shaped = SignificantTextIs(node->FirstTokenIndex(), EffectiveFirstToken(inner) - 1, u"(") &&
                  SignificantTextIs(inner->LastTokenIndex() + 1, close, u")") &&
                  CommentsFallOutside(node->FirstTokenIndex(), EffectiveFirstToken(inner) - 1) &&
                  CommentsFallOutside(inner->LastTokenIndex() + 1, close);
    if (!tail.empty())
        shaped = shaped && ClausesAbut(tail) &&
                 !HasSignificantText(LastOf(tail)->LastTokenIndex() + 1, node->LastTokenIndex());
    if (!shaped) return Passthrough(node, "PrintQueryParenthesis", 2);
    const Doc* body = Print(inner);
    std::vector<const Doc*> parts{docs_.TextRef(u"("), docs_.Indent(docs_.Concat({Doc::HardLine, body})),
                                  ClaimCommentsIn(inner->LastTokenIndex() + 1, close - 1), Doc::HardLine,
                                  docs_.TextRef(u")")};
    AppendQueryTail(parts, node);
    return docs_.Concat(parts);
}

// ---- SELECT list items ----------------------------------------------------------------------

const Doc* SqlPrinter::PrintSelectScalar(const Fragment* node) {
    auto* s = tsql::As<tsql::SelectScalarExpression>(node);
    const Fragment* expression = s->Expression();
    const Fragment* alias = s->Alias();
    if (expression == nullptr) return Passthrough(node, "PrintSelectScalar", 1);
    if (alias == nullptr) {
        if (HasSignificantText(expression->LastTokenIndex() + 1, node->LastTokenIndex()) ||
            EffectiveFirstToken(expression) != node->FirstTokenIndex())
            return Passthrough(node, "PrintSelectScalar", 2);
        return Print(expression);
    }
    if (alias->FirstTokenIndex() < expression->FirstTokenIndex()) {
        if (!TextBetweenIs(alias, expression, u"=") ||
            !CommentsFallOutside(alias->LastTokenIndex() + 1, EffectiveFirstToken(expression) - 1))
            return Passthrough(node, "PrintSelectScalar", 3);
        return docs_.Concat({Print(alias), docs_.TextRef(u" ="), SeparatorBefore(expression), Print(expression)});
    }
    std::u16string gap = TextBetween(expression, alias);
    if ((!gap.empty() && !text::EqualsIgnoreCaseAscii(gap, "AS")) ||
        !CommentsFallOutside(expression->LastTokenIndex() + 1, EffectiveFirstToken(alias) - 1))
        return Passthrough(node, "PrintSelectScalar", 4);
    const Doc* printed = Print(expression);
    const Doc* keyword = gap.empty() ? nullptr : Keyword(gap);
    // A comment on its own line before the alias keeps its line.
    const Doc* beforeAlias = SeparatorBefore(alias);
    const Doc* aliasDoc = Print(alias);
    if (keyword == nullptr) return docs_.Concat({printed, beforeAlias, aliasDoc});
    return docs_.Concat({printed, docs_.TextRef(u" "), keyword, docs_.TextRef(u" "), aliasDoc});
}

const Doc* SqlPrinter::PrintSelectStar(const Fragment* node) {
    auto* s = tsql::As<tsql::SelectStarExpression>(node);
    const Fragment* qualifier = s->Qualifier();
    if (qualifier == nullptr) {
        if (!SignificantTextIs(node->FirstTokenIndex(), node->LastTokenIndex(), u"*"))
            return Passthrough(node, "PrintSelectStar", 1);
        return docs_.TextRef(u"*");
    }
    if (BlankFreeTextBetween(qualifier->LastTokenIndex() + 1, node->LastTokenIndex()) != u".*" ||
        !NoCommentsIn(qualifier->LastTokenIndex() + 1, node->LastTokenIndex()))
        return Passthrough(node, "PrintSelectStar", 2);
    return docs_.Concat({Print(qualifier), docs_.TextRef(u".*")});
}

// ---- clauses ------------------------------------------------------------------------------------

const Doc* SqlPrinter::PrintFromClause(const Fragment* node) {
    auto* f = tsql::As<tsql::FromClause>(node);
    FragmentList tables = FragmentsOf(f->TableReferences());
    if (tables.empty() || f->PredictTableReferences().Count() > 0 || !SeparatedBy(tables, u","))
        return Passthrough(node, "PrintFromClause", 1);
    std::int32_t t = EffectiveFirstToken(tables.front());
    if (!TextIs(node->FirstTokenIndex(), t - 1, "FROM") || !CommentsFallOutside(node->FirstTokenIndex(), t - 1) ||
        HasSignificantText(tables.back()->LastTokenIndex() + 1, node->LastTokenIndex()))
        return Passthrough(node, "PrintFromClause", 2);
    if (tables.size() == 1)
        return docs_.Group(docs_.Concat({Keyword(u"FROM"), SeparatorBefore(tables.front()), Print(tables.front())}));
    return docs_.Group(docs_.Concat({Keyword(u"FROM"), docs_.Indent(docs_.Concat({Doc::Line, JoinList(tables)}))}));
}

const Doc* SqlPrinter::PrintWhereClause(const Fragment* node) {
    auto* w = tsql::As<tsql::WhereClause>(node);
    const Fragment* condition = w->SearchCondition();
    if (const Fragment* cursor = w->Cursor(); cursor != nullptr) {
        if (condition != nullptr || HasSignificantText(cursor->LastTokenIndex() + 1, node->LastTokenIndex()))
            return Passthrough(node, "PrintWhereClause", 1);
        return docs_.Concat(
            {WordSlice(node->FirstTokenIndex(), EffectiveFirstToken(cursor) - 1), docs_.TextRef(u" "), Print(cursor)});
    }
    if (condition != nullptr) {
        std::int32_t s = EffectiveFirstToken(condition);
        if (TextIs(node->FirstTokenIndex(), s - 1, "WHERE") && CommentsFallOutside(node->FirstTokenIndex(), s - 1) &&
            !HasSignificantText(condition->LastTokenIndex() + 1, node->LastTokenIndex()))
            return PrintPredicateClause(u"WHERE", condition);
    }
    return Passthrough(node, "PrintWhereClause", 2);
}

const Doc* SqlPrinter::PrintHavingClause(const Fragment* node) {
    const Fragment* condition = tsql::As<tsql::HavingClause>(node)->SearchCondition();
    if (condition != nullptr) {
        std::int32_t s = EffectiveFirstToken(condition);
        if (TextIs(node->FirstTokenIndex(), s - 1, "HAVING") && CommentsFallOutside(node->FirstTokenIndex(), s - 1) &&
            !HasSignificantText(condition->LastTokenIndex() + 1, node->LastTokenIndex()))
            return PrintPredicateClause(u"HAVING", condition);
    }
    return Passthrough(node, "PrintHavingClause", 1);
}

const Doc* SqlPrinter::PrintPredicateClause(std::u16string_view keyword, const Fragment* condition) {
    if (options_.AlwaysBreakWhere) return docs_.Concat({Keyword(keyword), AlignedPredicates(condition)});
    return docs_.Concat({Keyword(keyword), SeparatorBefore(condition), docs_.Indent(Print(condition))});
}

const Doc* SqlPrinter::AlignedPredicates(const Fragment* condition) {
    auto plain = [&] { return docs_.Indent(docs_.Concat({Doc::HardLine, Print(condition)})); };
    if (comments_->HasAny(condition) || condition->FragmentKind() != tsql::NodeKind::BooleanBinaryExpression)
        return plain();
    auto* top = tsql::As<tsql::BooleanBinaryExpression>(condition);
    std::vector<const tsql::BooleanBinaryExpression*> chain{top};
    for (;;) {
        const Fragment* next = chain.back()->FirstExpression();
        if (next == nullptr || next->FragmentKind() != tsql::NodeKind::BooleanBinaryExpression ||
            comments_->HasAny(next))
            break;
        auto* b = tsql::As<tsql::BooleanBinaryExpression>(next);
        if (b->BooleanBinaryExpressionType() != top->BooleanBinaryExpressionType()) break;
        chain.push_back(b);
    }
    std::vector<std::u16string> operators;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Fragment* a = (*it)->FirstExpression();
        const Fragment* b = (*it)->SecondExpression();
        if (a == nullptr || b == nullptr) return plain();
        std::u16string op = SignificantTextBetween(a->LastTokenIndex() + 1, EffectiveFirstToken(b) - 1);
        if (!text::EqualsIgnoreCaseAscii(op, "AND") && !text::EqualsIgnoreCaseAscii(op, "OR")) return plain();
        operators.push_back(op);
    }
    std::size_t w = 0;
    for (const auto& op : operators) w = std::max(w, op.size());
    auto b = static_cast<std::int32_t>(w + 1);
    std::u16string pad(static_cast<std::size_t>(b), u' ');
    std::vector<const Doc*> parts{Doc::HardLine, docs_.Text(pad),
                                  docs_.Align(Print(chain.back()->FirstExpression()), b)};
    std::size_t k = 0;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it, ++k) {
        const Fragment* left = (*it)->FirstExpression();
        const Fragment* right = (*it)->SecondExpression();
        std::int32_t l = left->LastTokenIndex() + 1, r = EffectiveFirstToken(right) - 1;
        parts.push_back(Doc::HardLine);
        if (const Doc* hoisted = HoistLeadingBefore(right, l, r); hoisted != nullptr) {
            parts.push_back(docs_.Text(pad));
            parts.push_back(docs_.Align(hoisted, b));
        }
        const std::u16string& op = operators[k];
        parts.push_back(docs_.Align(
            docs_.Concat({docs_.Text(std::u16string(w - op.size(), u' ')), Keyword(op), SeparatorBefore(right), Print(right)}),
            b));
    }
    return docs_.Indent(docs_.Concat(parts));
}

const Doc* SqlPrinter::PrintGroupByClause(const Fragment* node) {
    FragmentList specs = FragmentsOf(tsql::As<tsql::GroupByClause>(node)->GroupingSpecifications());
    if (specs.empty() || !SeparatedBy(specs, u",")) return Passthrough(node, "PrintGroupByClause", 1);
    std::int32_t first = node->FirstTokenIndex(), s = EffectiveFirstToken(specs.front());
    std::u16string keyword = SignificantTextBetween(first, s - 1);
    if (!text::StartsWithIgnoreCaseAscii(keyword, "GROUP") || !CommentsFallOutside(first, s - 1))
        return Passthrough(node, "PrintGroupByClause", 2);
    std::int32_t t = specs.back()->LastTokenIndex() + 1;
    std::vector<const Doc*> parts{Keyword(keyword), docs_.Indent(docs_.Concat({Doc::Line, JoinList(specs)}))};
    if (HasSignificantText(t, node->LastTokenIndex())) {
        parts.push_back(Doc::Line);
        parts.push_back(KeywordSlice(t, node->LastTokenIndex()));
    }
    return docs_.Group(docs_.Concat(parts));
}

const Doc* SqlPrinter::PrintOrderByClause(const Fragment* node) {
    FragmentList elements = FragmentsOf(tsql::As<tsql::OrderByClause>(node)->OrderByElements());
    if (elements.empty() || !SeparatedBy(elements, u",")) return Passthrough(node, "PrintOrderByClause", 1);
    std::int32_t first = node->FirstTokenIndex(), s = EffectiveFirstToken(elements.front());
    std::u16string keyword = SignificantTextBetween(first, s - 1);
    if (!text::StartsWithIgnoreCaseAscii(keyword, "ORDER") || !CommentsFallOutside(first, s - 1) ||
        HasSignificantText(elements.back()->LastTokenIndex() + 1, node->LastTokenIndex()))
        return Passthrough(node, "PrintOrderByClause", 2);
    return docs_.Group(
        docs_.Concat({Keyword(keyword), docs_.Indent(docs_.Concat({Doc::Line, JoinList(elements)}))}));
}

const Doc* SqlPrinter::PrintSortExpression(const Fragment* node) {
    const Fragment* expression = tsql::As<tsql::ExpressionWithSortOrder>(node)->Expression();
    if (expression == nullptr || EffectiveFirstToken(expression) != node->FirstTokenIndex())
        return Passthrough(node, "PrintSortExpression", 1);
    std::u16string order = SignificantTextBetween(expression->LastTokenIndex() + 1, node->LastTokenIndex());
    if (order.empty()) return Print(expression);
    if (!CommentsFallOutside(expression->LastTokenIndex() + 1, node->LastTokenIndex()))
        return Passthrough(node, "PrintSortExpression", 2);
    // (Asked before the expression is printed: its comments are then written.)
    const bool broken = EndsWithOwnLineComment(expression);
    return docs_.Concat({Print(expression), broken ? Doc::HardLine : docs_.TextRef(u" "), Keyword(order)});
}

}  // namespace kelvra::formatter
