// Search conditions (AND / OR chains, comparisons and predicates) and scalar
// expressions with a layout of their own (operator chains, signs,
// parentheses, subqueries, function calls and CASE).
#include <algorithm>

#include "formatter/printer/SqlPrinter.h"
#include "tsql/text/Text.h"
#include "tsql/tree/Tree.h"

namespace kelvra::formatter {

using tsql::TSqlTokenType;

namespace {

bool EqualsAny(std::u16string_view text, std::initializer_list<std::string_view> words) {
    return std::any_of(words.begin(), words.end(), [&](std::string_view w) { return text::EqualsIgnoreCaseAscii(text, w); });
}

}  // namespace

// ---- search conditions ------------------------------------------------------------------------

const Doc* SqlPrinter::PrintBooleanChain(const Fragment* node) {
    auto* top = tsql::As<tsql::BooleanBinaryExpression>(node);
    // The chain's links in a leased vector: each is a BooleanBinaryExpression.
    FragmentLease chainLease(fragmentScratch_);
    FragmentList& links = *chainLease;
    links.push_back(top);
    auto link = [&](std::size_t k) { return static_cast<const tsql::BooleanBinaryExpression*>(links[k]); };
    for (;;) {
        const Fragment* next = link(links.size() - 1)->FirstExpression();
        if (next == nullptr || next->FragmentKind() != tsql::NodeKind::BooleanBinaryExpression || comments_->HasAny(next))
            break;
        auto* b = tsql::As<tsql::BooleanBinaryExpression>(next);
        if (b->BooleanBinaryExpressionType() != top->BooleanBinaryExpressionType()) break;
        links.push_back(b);
    }
    for (std::size_t k = 0; k < links.size(); ++k) {
        const auto* n = link(k);
        if (n->FirstExpression() == nullptr || n->SecondExpression() == nullptr ||
            HasSignificantText(n->SecondExpression()->LastTokenIndex() + 1, n->LastTokenIndex()))
            return Passthrough(node, "PrintBooleanChain", 1);
    }
    DocLease partsLease(docScratch_);
    std::vector<const Doc*>& parts = *partsLease;
    parts.push_back(Print(link(links.size() - 1)->FirstExpression()));
    for (std::size_t k = links.size(); k-- > 0;) {
        const auto* n = link(k);
        const Fragment* second = n->SecondExpression();
        std::int32_t l = n->FirstExpression()->LastTokenIndex(), r = EffectiveFirstToken(second);
        std::u16string op = SignificantTextBetween(l + 1, r - 1);
        if (!EqualsAny(op, {"AND", "OR"})) return Passthrough(node, "PrintBooleanChain", 2);
        parts.push_back(Doc::Line);
        if (const Doc* hoisted = HoistLeadingBefore(second, l + 1, r - 1); hoisted != nullptr) parts.push_back(hoisted);
        if (!CommentsFallOutside(l + 1, r - 1)) return Passthrough(node, "PrintBooleanChain", 3);
        parts.push_back(Keyword(op));
        parts.push_back(SeparatorBefore(second));
        parts.push_back(Print(second));
    }
    return docs_.Group(docs_.Concat(parts));
}

const Doc* SqlPrinter::PrintBooleanComparison(const Fragment* node) {
    auto* c = tsql::As<tsql::BooleanComparisonExpression>(node);
    const Fragment* a = c->FirstExpression();
    const Fragment* b = c->SecondExpression();
    if (a == nullptr || b == nullptr) return Passthrough(node, "PrintBooleanComparison", 1);
    std::u16string op = TextBetween(a, b);
    if (op.empty() || EffectiveFirstToken(a) != node->FirstTokenIndex() ||
        HasSignificantText(b->LastTokenIndex() + 1, node->LastTokenIndex()) ||
        !CommentsFallOutside(a->LastTokenIndex() + 1, EffectiveFirstToken(b) - 1))
        return Passthrough(node, "PrintBooleanComparison", 2);
    return docs_.Concat({Print(a), docs_.TextRef(u" "), docs_.Text(op), SeparatorBefore(b), Print(b)});
}

const Doc* SqlPrinter::PrintParenthesised(const Fragment* node, const Fragment* inner, std::string_view method) {
    if (inner == nullptr || !IsPlainParenthesised(node, inner) ||
        !CommentsFallOutside(node->FirstTokenIndex(), EffectiveFirstToken(inner) - 1) ||
        !CommentsFallOutside(inner->LastTokenIndex() + 1, node->LastTokenIndex()))
        return Passthrough(node, method, 1);
    const Doc* body = Print(inner);
    const Doc* claimed = ClaimCommentsIn(inner->LastTokenIndex() + 1, node->LastTokenIndex() - 1);
    return docs_.Group(docs_.Concat({docs_.TextRef(u"("), docs_.Indent(docs_.Concat({Doc::SoftLine, body})), claimed,
                                     Doc::SoftLine, docs_.TextRef(u")")}));
}

const Doc* SqlPrinter::PrintBooleanParenthesis(const Fragment* node) {
    return PrintParenthesised(node, tsql::As<tsql::BooleanParenthesisExpression>(node)->Expression(), "PrintBooleanParenthesis");
}

const Doc* SqlPrinter::PrintBooleanNot(const Fragment* node) {
    const Fragment* operand = tsql::As<tsql::BooleanNotExpression>(node)->Expression();
    if (operand == nullptr) return Passthrough(node, "PrintBooleanNot", 1);
    std::int32_t o = EffectiveFirstToken(operand);
    if (!TextIs(node->FirstTokenIndex(), o - 1, "NOT") || !CommentsFallOutside(node->FirstTokenIndex(), o - 1) ||
        HasSignificantText(operand->LastTokenIndex() + 1, node->LastTokenIndex()))
        return Passthrough(node, "PrintBooleanNot", 2);
    return docs_.Concat({Keyword(u"NOT"), SeparatorBefore(operand), Print(operand)});
}

const Doc* SqlPrinter::PrintIsNull(const Fragment* node) {
    auto* n = tsql::As<tsql::BooleanIsNullExpression>(node);
    const Fragment* e = n->Expression();
    if (e == nullptr) return Passthrough(node, "PrintIsNull", 1);
    std::u16string_view words = n->IsNot() ? u"IS NOT NULL" : u"IS NULL";
    if (!TextIs(e->LastTokenIndex() + 1, node->LastTokenIndex(), n->IsNot() ? "IS NOT NULL" : "IS NULL") ||
        EffectiveFirstToken(e) != node->FirstTokenIndex() ||
        !CommentsFallOutside(e->LastTokenIndex() + 1, node->LastTokenIndex()))
        return Passthrough(node, "PrintIsNull", 2);
    return docs_.Concat({Print(e), EndsWithOwnLineComment(e) ? Doc::HardLine : docs_.TextRef(u" "), Keyword(words)});
}

const Doc* SqlPrinter::PrintExists(const Fragment* node) {
    const Fragment* subquery = tsql::As<tsql::ExistsPredicate>(node)->Subquery();
    if (subquery == nullptr) return Passthrough(node, "PrintExists", 1);
    std::int32_t first = EffectiveFirstToken(node), s = EffectiveFirstToken(subquery);
    if (!TextIs(first, s - 1, "EXISTS") || !CommentsFallOutside(first, s - 1) ||
        HasSignificantText(subquery->LastTokenIndex() + 1, node->LastTokenIndex()))
        return Passthrough(node, "PrintExists", 2);
    return docs_.Concat({Keyword(u"EXISTS"), SeparatorBefore(subquery), Print(subquery)});
}

const Doc* SqlPrinter::PrintLikePredicate(const Fragment* node) {
    auto* l = tsql::As<tsql::LikePredicate>(node);
    return PrintParts(node, true, {l->FirstExpression(), l->SecondExpression(), l->EscapeExpression()});
}

const Doc* SqlPrinter::PrintIn(const Fragment* node) {
    auto* in = tsql::As<tsql::InPredicate>(node);
    const Fragment* e = in->Expression();
    if (e == nullptr || EffectiveFirstToken(e) != node->FirstTokenIndex()) return Passthrough(node, "PrintIn", 1);
    const Doc* keyword = Keyword(in->IsNot() ? u"NOT IN" : u"IN");
    std::string_view expected = in->IsNot() ? "NOTIN" : "IN";
    if (const Fragment* subquery = in->Subquery(); subquery != nullptr) {
        std::int32_t s = EffectiveFirstToken(subquery);
        if (!BlankFreeIs(e->LastTokenIndex() + 1, s - 1, expected) ||
            !CommentsFallOutside(e->LastTokenIndex() + 1, s - 1) ||
            HasSignificantText(subquery->LastTokenIndex() + 1, node->LastTokenIndex()))
            return Passthrough(node, "PrintIn", 2);
        return docs_.Concat({Print(e), docs_.TextRef(u" "), keyword, docs_.TextRef(u" "), Print(subquery)});
    }
    FragmentList values = FragmentsOf(in->Values());
    if (values.empty() || !SeparatedBy(values, u",")) return Passthrough(node, "PrintIn", 3);
    std::int32_t v = EffectiveFirstToken(values.front());
    if (!BlankFreeIs(e->LastTokenIndex() + 1, v - 1, std::string(expected) + "(") ||
        !CommentsFallOutside(e->LastTokenIndex() + 1, v - 1) ||
        !SignificantTextIs(values.back()->LastTokenIndex() + 1, node->LastTokenIndex(), u")") ||
        !CommentsFallOutside(values.back()->LastTokenIndex() + 1, node->LastTokenIndex()))
        return Passthrough(node, "PrintIn", 4);
    return docs_.Concat({Print(e), docs_.TextRef(u" "), keyword, docs_.TextRef(u" "),
                         ParenthesisedArguments(docs_.TextRef(u"("), values)});
}

const Doc* SqlPrinter::PrintSubqueryComparison(const Fragment* node) {
    auto* s = tsql::As<tsql::SubqueryComparisonPredicate>(node);
    const Fragment* e = s->Expression();
    const Fragment* subquery = s->Subquery();
    if (e == nullptr || subquery == nullptr || EffectiveFirstToken(e) != node->FirstTokenIndex() ||
        HasSignificantText(subquery->LastTokenIndex() + 1, node->LastTokenIndex()))
        return Passthrough(node, "PrintSubqueryComparison", 1);
    return docs_.Group(docs_.Concat({Print(e), docs_.TextRef(u" "),
                                     WordSlice(e->LastTokenIndex() + 1, EffectiveFirstToken(subquery) - 1),
                                     docs_.TextRef(u" "), Print(subquery)}));
}

const Doc* SqlPrinter::PrintUpdateCall(const Fragment* node) {
    const Fragment* id = tsql::As<tsql::UpdateCall>(node)->Identifier();
    if (id == nullptr || !BlankFreeIs(node->FirstTokenIndex(), id->FirstTokenIndex() - 1, "UPDATE(") ||
        !SignificantTextIs(id->LastTokenIndex() + 1, node->LastTokenIndex(), u")") ||
        !CommentsFallOutside(id->LastTokenIndex() + 1, node->LastTokenIndex()))
        return Passthrough(node, "PrintUpdateCall", 1);
    // A line comment on its own line after the column trails it: ")" would
    // follow it on its line.
    for (const Comment* c : CommentsIn(id->LastTokenIndex() + 1, node->LastTokenIndex())) {
        if (!c->IsBlock && c->Placement == CommentPlacement::OwnLine) return Passthrough(node, "PrintUpdateCall", 2);
    }
    // A line comment held after the column ends its line before ")": after
    // ")" it would trail the call on the next run, outside the groups it
    // broke on this one.
    return docs_.Concat({WordSlice(node->FirstTokenIndex(), id->FirstTokenIndex() - 1), Print(id),
                         Doc::LineSuffixBoundary, docs_.TextRef(u")")});
}

const Doc* SqlPrinter::PrintBooleanTernary(const Fragment* node) {
    auto* t = tsql::As<tsql::BooleanTernaryExpression>(node);
    return PrintParts(node, true, {t->FirstExpression(), t->SecondExpression(), t->ThirdExpression()});
}

// ---- scalar expressions --------------------------------------------------------------------------

const Doc* SqlPrinter::PrintBinaryExpression(const Fragment* node) {
    auto* top = tsql::As<tsql::BinaryExpression>(node);
    // The chain's links in a leased vector: each is a BinaryExpression.
    FragmentLease chainLease(fragmentScratch_);
    FragmentList& links = *chainLease;
    links.push_back(top);
    auto link = [&](std::size_t k) { return static_cast<const tsql::BinaryExpression*>(links[k]); };
    for (;;) {
        const Fragment* next = link(links.size() - 1)->FirstExpression();
        if (next == nullptr || next->FragmentKind() != tsql::NodeKind::BinaryExpression || comments_->HasAny(next)) break;
        auto* b = tsql::As<tsql::BinaryExpression>(next);
        if (b->BinaryExpressionType() != top->BinaryExpressionType()) break;
        links.push_back(b);
    }
    for (std::size_t k = 0; k < links.size(); ++k) {
        const auto* n = link(k);
        if (n->FirstExpression() == nullptr || n->SecondExpression() == nullptr ||
            HasSignificantText(n->SecondExpression()->LastTokenIndex() + 1, n->LastTokenIndex()))
            return Passthrough(node, "PrintBinaryExpression", 1);
    }
    if (EffectiveFirstToken(link(links.size() - 1)->FirstExpression()) != node->FirstTokenIndex())
        return Passthrough(node, "PrintBinaryExpression", 2);
    DocLease partsLease(docScratch_);
    std::vector<const Doc*>& parts = *partsLease;
    parts.push_back(Print(link(links.size() - 1)->FirstExpression()));
    for (std::size_t k = links.size(); k-- > 0;) {
        const auto* n = link(k);
        const Fragment* second = n->SecondExpression();
        std::int32_t j = n->FirstExpression()->LastTokenIndex() + 1, h = EffectiveFirstToken(second);
        std::u16string op = SignificantTextBetween(j, h - 1);
        if (op.empty()) return Passthrough(node, "PrintBinaryExpression", 3);
        const Doc* hoisted = HoistLeadingBefore(second, j, h - 1);
        if (!CommentsFallOutside(j, h - 1)) return Passthrough(node, "PrintBinaryExpression", 4);
        std::int32_t c = FirstCodeToken(j, h - 1);
        if (hoisted != nullptr) {
            parts.insert(parts.end(), {Doc::HardLine, hoisted, docs_.Text(op), docs_.TextRef(u" "), Print(second)});
        } else if (c > j && HeldCommentBefore(second, j, c - 1)) {
            parts.insert(parts.end(), {Doc::LineSuffixBoundary, docs_.Text(op), docs_.TextRef(u" "), Print(second)});
        } else {
            parts.insert(parts.end(), {docs_.TextRef(u" "), docs_.Text(op), Doc::Line, Print(second)});
        }
    }
    return docs_.Group(docs_.Concat(parts));
}

bool SqlPrinter::HeldCommentBefore(const Fragment* next, std::int32_t first, std::int32_t last) const {
    // Its own leading comments are written after the word, with it.
    for (const Comment* c : CommentsIn(first, last)) {
        if (CommentDocs::IsDeferred(*c) && comments_->Owner(c) != next) return true;
    }
    return false;
}

const Doc* SqlPrinter::PrintUnaryExpression(const Fragment* node) {
    const Fragment* operand = tsql::As<tsql::UnaryExpression>(node)->Expression();
    if (operand == nullptr) return Passthrough(node, "PrintUnaryExpression", 1);
    std::int32_t first = node->FirstTokenIndex(), o = EffectiveFirstToken(operand) - 1;
    if (!HasSignificantText(first, o) ||
        HasSignificantText(operand->LastTokenIndex() + 1, node->LastTokenIndex()))
        return Passthrough(node, "PrintUnaryExpression", 2);
    bool blank = false;
    for (std::int32_t i = first; i <= o; ++i) {
        if (tsql::IsWhiteSpaceOrComment(Token(i)->TokenType)) blank = true;
    }
    // A sign written apart from its operand keeps one blank; without a blank
    // nothing is inserted, so two minus signs never become a comment marker.
    // A comment between them sets the sign apart as a blank does: it is
    // written with blanks around it, and the output must read the same way.
    return docs_.Concat({KeywordSlice(first, o), blank ? docs_.TextRef(u" ") : Doc::Empty, Print(operand)});
}

const Doc* SqlPrinter::PrintParenthesis(const Fragment* node) {
    return PrintParenthesised(node, tsql::As<tsql::ParenthesisExpression>(node)->Expression(), "PrintParenthesis");
}

const Doc* SqlPrinter::PrintScalarSubquery(const Fragment* node) {
    return PrintParenthesised(node, tsql::As<tsql::ScalarSubquery>(node)->QueryExpression(), "PrintScalarSubquery");
}

const Doc* SqlPrinter::PrintFunctionCall(const Fragment* node) {
    auto* f = tsql::As<tsql::FunctionCall>(node);
    const Fragment* name = f->FunctionName();
    if (name == nullptr || f->JsonParameters().Count() > 0 || f->ReturnType().Count() > 0 || f->TrimOptions() != nullptr ||
        f->JsonOrderByClause() != nullptr || f->IgnoreRespectNulls().Count() > 0 || f->AbsentOrNullOnNull().Count() > 0)
        return Passthrough(node, "PrintFunctionCall", 1);
    const Fragment* target = f->CallTarget();
    std::int32_t last = node->LastTokenIndex();
    if (EffectiveFirstToken(target != nullptr ? target : name) != node->FirstTokenIndex())
        return Passthrough(node, "PrintFunctionCall", 2);
    FragmentLease trailingLease(fragmentScratch_);
    FragmentList& trailing = *trailingLease;
    for (const Fragment* c : {static_cast<const Fragment*>(f->WithinGroupClause()),
                              static_cast<const Fragment*>(f->OverClause())}) {
        if (c != nullptr && c->FirstTokenIndex() >= 0) trailing.push_back(c);
    }
    std::stable_sort(trailing.begin(), trailing.end(),
                     [](const Fragment* a, const Fragment* b) { return a->FirstTokenIndex() < b->FirstTokenIndex(); });
    std::int32_t d = trailing.empty() ? last : EffectiveFirstToken(trailing.front()) - 1;
    if (!trailing.empty() && (HasSignificantText(trailing.back()->LastTokenIndex() + 1, last) ||
                              (trailing.size() > 1 && !ClausesAbut(trailing))))
        return Passthrough(node, "PrintFunctionCall", 3);
    std::int32_t n = name->LastTokenIndex();
    FragmentLease argumentsLease(fragmentScratch_);
    FragmentList& arguments = *argumentsLease;
    AppendFragments(arguments, f->Parameters());
    const Doc* argumentPart;
    std::int32_t j;
    if (!arguments.empty()) {
        std::int32_t a = EffectiveFirstToken(arguments.front());
        std::u16string openBuffer;
        std::u16string_view open = BlankFreeText(n + 1, a - 1, openBuffer);
        j = FirstSignificantToken(arguments.back()->LastTokenIndex() + 1, d);
        if (!open.starts_with(u"(") || j < 0 || Token(j)->Text() != u")" || !SeparatedBy(arguments, u","))
            return Passthrough(node, "PrintFunctionCall", 4);
        argumentPart = ParenthesisedArguments(OpeningSlice(n + 1, a - 1), arguments);
    } else {
        std::int32_t h = FirstSignificantToken(n + 1, d);
        j = h < 0 ? -1 : LastTokenOfType(TSqlTokenType::RightParenthesis, h + 1, d);
        std::u16string openBuffer;
        std::u16string_view open = j < 0 ? std::u16string_view() : BlankFreeText(n + 1, j, openBuffer);
        if (j < 0 || !open.starts_with(u"(") || !open.ends_with(u")")) return Passthrough(node, "PrintFunctionCall", 5);
        // A line comment on its own line before "()" trails the name: the
        // parentheses would follow it on its line.  One inside them belongs
        // to the name or to what follows the call, and would leave them.
        for (const Comment* c : CommentsIn(n + 1, j)) {
            if ((!c->IsBlock && c->Placement == CommentPlacement::OwnLine) || c->TokenIndex > h)
                return Passthrough(node, "PrintFunctionCall", 7);
        }
        argumentPart = KeywordSlice(n + 1, j);
    }
    bool after = HasSignificantText(j + 1, d);
    if ((after || !trailing.empty()) &&
        !NoCommentsIn(arguments.empty() ? j + 1 : arguments.back()->LastTokenIndex() + 1, d))
        return Passthrough(node, "PrintFunctionCall", 6);
    DocLease partsLease(docScratch_);
    std::vector<const Doc*>& parts = *partsLease;
    if (target != nullptr) {
        parts.push_back(Print(target));
        parts.push_back(docs_.Text(TextBetween(target, name)));
        parts.push_back(Print(name));
    } else {
        parts.push_back(PrintFunctionName(name));
    }
    parts.push_back(argumentPart);
    if (after) {
        parts.push_back(docs_.TextRef(u" "));
        parts.push_back(KeywordSlice(j + 1, d));
    }
    for (const Fragment* t : trailing) {
        parts.push_back(SeparatorBefore(t));
        parts.push_back(Print(t));
    }
    return docs_.Concat(parts);
}

const Doc* SqlPrinter::PrintCase(const Fragment* node) {
    auto* c = tsql::As<tsql::CaseExpression>(node);
    const Fragment* input = nullptr;
    FragmentLease whensLease(fragmentScratch_);
    FragmentList& whens = *whensLease;
    if (auto* s = tsql::As<tsql::SimpleCaseExpression>(node); s != nullptr) {
        input = s->InputExpression();
        AppendFragments(whens, s->WhenClauses());
    } else {
        AppendFragments(whens, tsql::As<tsql::SearchedCaseExpression>(node)->WhenClauses());
    }
    if (whens.empty()) return Passthrough(node, "PrintCase", 1);
    const Fragment* otherwise = c->ElseExpression();
    std::int32_t first = node->FirstTokenIndex(), last = node->LastTokenIndex();
    std::int32_t headEnd = EffectiveFirstToken(input != nullptr ? input : whens.front()) - 1;
    bool shaped = TextIs(first, headEnd, "CASE") && CommentsFallOutside(first, headEnd) && ClausesAbut(whens) &&
                  (input == nullptr || !HasTextBetween(input, whens.front()));
    if (otherwise != nullptr) {
        std::int32_t a = whens.back()->LastTokenIndex() + 1, b = EffectiveFirstToken(otherwise) - 1;
        shaped = shaped && TextIs(a, b, "ELSE") && CommentsFallOutside(a, b);
    }
    const Fragment* beforeEnd = otherwise != nullptr ? otherwise : whens.back();
    std::int32_t end = FirstSignificantToken(beforeEnd->LastTokenIndex() + 1, last);
    if (!shaped || end < 0 || !text::EqualsIgnoreCaseAscii(Token(end)->Text(), "END") ||
        !CommentsFallOutside(beforeEnd->LastTokenIndex() + 1, end))
        return Passthrough(node, "PrintCase", 2);
    // A comment before END that leads the COLLATE clause's name would be
    // written by no one: the clause is sliced from the tokens after END.
    for (const Comment* comment : CommentsIn(beforeEnd->LastTokenIndex() + 1, end)) {
        const Fragment* owner = comments_->Owner(comment);
        if (owner != nullptr && owner->FirstTokenIndex() > end) return Passthrough(node, "PrintCase", 3);
    }
    const Doc* head = Keyword(u"CASE");
    if (input != nullptr) {
        const Doc* separator = SeparatorBefore(input);
        head = docs_.Concat({head, separator, Print(input)});
    }
    DocLease bodyLease(docScratch_);
    std::vector<const Doc*>& body = *bodyLease;
    for (const Fragment* w : whens) {
        body.push_back(Doc::Line);
        body.push_back(Print(w));
    }
    if (otherwise != nullptr) {
        body.insert(body.end(), {Doc::Line, Keyword(u"ELSE"), SeparatorBefore(otherwise), Print(otherwise)});
    }
    const Doc* indented = docs_.Indent(docs_.Concat(body));
    const Doc* endWord = Keyword(u"END");
    if (end == last) return docs_.Group(docs_.Concat({head, indented, Doc::Line, endWord}), whens.size() > 1);
    return docs_.Group(
        docs_.Concat({head, indented, Doc::Line, endWord, docs_.TextRef(u" "), KeywordSlice(end + 1, last)}),
        whens.size() > 1);
}

const Doc* SqlPrinter::PrintWhenClause(const Fragment* node) {
    const Fragment* when = nullptr;
    if (auto* s = tsql::As<tsql::SimpleWhenClause>(node); s != nullptr)
        when = s->WhenExpression();
    else
        when = tsql::As<tsql::SearchedWhenClause>(node)->WhenExpression();
    const Fragment* then = tsql::As<tsql::WhenClause>(node)->ThenExpression();
    if (when == nullptr || then == nullptr) return Passthrough(node, "PrintWhenClause", 1);
    std::int32_t w = EffectiveFirstToken(when) - 1, t = EffectiveFirstToken(then) - 1;
    if (!TextIs(node->FirstTokenIndex(), w, "WHEN") || !CommentsFallOutside(node->FirstTokenIndex(), w) ||
        !TextIs(when->LastTokenIndex() + 1, t, "THEN") || !CommentsFallOutside(when->LastTokenIndex() + 1, t) ||
        HasSignificantText(then->LastTokenIndex() + 1, node->LastTokenIndex()))
        return Passthrough(node, "PrintWhenClause", 2);
    // An end-of-line comment after the condition is written before THEN, never
    // carried into the THEN expression (where a multi-line string could take it).
    // (Only a comment before THEN: one after it leads the THEN expression, and
    // THEN still needs its blank.)
    std::int32_t thenWord = FirstCodeToken(when->LastTokenIndex() + 1, t);
    const Doc* gap =
        HeldCommentBefore(then, when->LastTokenIndex() + 1, thenWord - 1) ? Doc::Empty : docs_.TextRef(u" ");
    return docs_.Group(docs_.Concat({Keyword(u"WHEN"), SeparatorBefore(when), Print(when), Doc::LineSuffixBoundary,
                                     gap, Keyword(u"THEN"), SeparatorBefore(then), Print(then)}));
}

}  // namespace kelvra::formatter
