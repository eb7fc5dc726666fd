// Views, functions and triggers: the module head, each further section on a
// line of its own, AS alone on its line and the body below it.
#include <algorithm>

#include "formatter/printer/SqlPrinter.h"
#include "tsql/text/Text.h"
#include "tsql/tree/Tree.h"

namespace kelvra::formatter {

using tsql::TSqlTokenType;

bool SqlPrinter::AppendQualifiers(std::vector<const Doc*>& parts, const Fragment* module, std::int32_t first,
                                  std::int32_t last) {
    if (HasSignificantText(first, last)) {
        parts.push_back(Doc::HardLine);
        // A name among the options (a distribution's columns) is no word:
        // under a case-sensitive collation another case is another column.
        const std::unordered_set<std::int32_t> words = WordsBesideNames(module, first, last);
        parts.push_back(Slice(first, last, false, &words));
    }
    return true;
}

const Doc* SqlPrinter::LineBreakAfterSlice(std::int32_t first, std::int32_t last) {
    std::int32_t code = LastCodeToken(first, last);
    if (code < 0) return Doc::HardLine;
    for (std::int32_t i = std::min(last, Count() - 1); i > code; --i) {
        const Comment* c = nullptr;
        if (OwnedByThisSlice(i, first, last, c)) return c->FollowedByNewline ? Doc::Empty : Doc::HardLine;
    }
    return Doc::HardLine;
}

const Doc* SqlPrinter::PrintView(const Fragment* node) {
    auto* v = tsql::As<tsql::ViewStatementBody>(node);
    const Fragment* name = v->Name();
    const Fragment* select = v->SelectStatement();
    FragmentList columns = FragmentsOf(v->Columns());
    if (name == nullptr || select == nullptr || !SeparatedBy(columns, u",")) return Passthrough(node, "PrintView", 1);
    std::int32_t as = PrecedingKeyword(TSqlTokenType::As, EffectiveFirstToken(select));
    if (as < 0) return Passthrough(node, "PrintView", 2);
    std::int32_t z = RangeEndBeforeTerminators(node);
    std::vector<const Doc*> parts{WordSlice(node->FirstTokenIndex(), name->FirstTokenIndex() - 1), docs_.TextRef(u" "),
                                  Print(name)};
    std::int32_t p = name->LastTokenIndex();
    if (!columns.empty()) {
        p = FirstSignificantToken(columns.back()->LastTokenIndex() + 1, as - 1);
        if (!SignificantTextIs(name->LastTokenIndex() + 1, EffectiveFirstToken(columns.front()) - 1, u"(") || p < 0 ||
            Token(p)->Text() != u")")
            return Passthrough(node, "PrintView", 3);
        // A comment before ")" that leads a view option would be left out
        // by the slice of the options, which starts after ")".
        for (const Comment* c : CommentsIn(columns.back()->LastTokenIndex() + 1, p)) {
            const Fragment* owner = comments_->Owner(c);
            if (owner != nullptr && owner != select && owner->FirstTokenIndex() > p)
                return Passthrough(node, "PrintView", 5);
        }
        parts.push_back(ColumnAliasList(columns));
    }
    if (OwnLineTrailingCommentBefore(node->FirstTokenIndex(), p)) return Passthrough(node, "PrintView", 4);
    const Doc* beforeAs = LineBreakAfterSlice(p + 1, as - 1);
    AppendQualifiers(parts, node, p + 1, as - 1);
    parts.push_back(beforeAs);
    parts.push_back(HoistBodyCommentsBefore(select, as));
    parts.push_back(Keyword(u"AS"));
    parts.push_back(Doc::HardLine);
    parts.push_back(Print(select));
    if (HasSignificantText(select->LastTokenIndex() + 1, z)) {
        parts.push_back(Doc::HardLine);
        parts.push_back(WordSlice(select->LastTokenIndex() + 1, z));
    }
    parts.push_back(BreakBeforeUnclaimedTerminator(node));
    return docs_.Concat(parts);
}

const Doc* SqlPrinter::PrintFunction(const Fragment* node) {
    auto* f = tsql::As<tsql::FunctionStatementBody>(node);
    const Fragment* name = f->Name();
    const Fragment* returns = f->ReturnType();
    FragmentList parameters = FragmentsOf(f->Parameters());
    if (name == nullptr || returns == nullptr || f->MethodSpecifier() != nullptr || f->OrderHint() != nullptr ||
        !SeparatedBy(parameters, u","))
        return Passthrough(node, "PrintFunction", 1);
    std::int32_t z = RangeEndBeforeTerminators(node);
    std::vector<const Doc*> parts{WordSlice(node->FirstTokenIndex(), name->FirstTokenIndex() - 1), docs_.TextRef(u" "),
                                  Print(name)};
    std::int32_t p;
    if (!parameters.empty()) {
        const Fragment* last = parameters.back();
        p = FirstSignificantToken(last->LastTokenIndex() + 1, z);
        if (!SignificantTextIs(name->LastTokenIndex() + 1, EffectiveFirstToken(parameters.front()) - 1, u"(") ||
            p < 0 || Token(p)->Text() != u")")
            return Passthrough(node, "PrintFunction", 2);
        parts.push_back(docs_.Group(docs_.Concat(
            {docs_.TextRef(u" ("), docs_.Indent(docs_.Concat({Doc::SoftLine, JoinList(parameters)})),
             ClaimCommentsIn(last->LastTokenIndex() + 1, p - 1), Doc::SoftLine, docs_.TextRef(u")")})));
    } else {
        p = name->LastTokenIndex();
        std::int32_t open = FirstSignificantToken(p + 1, z);
        if (open >= 0 && Token(open)->Text() == u"(") {
            std::int32_t close = FirstSignificantToken(open + 1, z);
            if (close < 0 || Token(close)->Text() != u")") return Passthrough(node, "PrintFunction", 3);
            // "()" is written as text: a comment inside the parentheses must
            // belong to a node that writes it.
            if (!CommentsFallOutside(open, close)) return Passthrough(node, "PrintFunction", 6);
            p = close;
            parts.push_back(docs_.TextRef(u"()"));
        }
    }
    std::int32_t r = EffectiveFirstToken(returns) - 1;
    if (!HasSignificantText(p + 1, r)) return Passthrough(node, "PrintFunction", 4);
    if (OwnLineTrailingCommentBefore(node->FirstTokenIndex(), r)) return Passthrough(node, "PrintFunction", 9);
    parts.push_back(Doc::HardLine);
    parts.push_back(WordSlice(p + 1, r));
    parts.push_back(docs_.TextRef(u" "));
    parts.push_back(Print(returns));
    const tsql::StatementList* body = f->StatementList();
    if (body != nullptr && body->Statements().Count() > 0) {
        const auto& statements = body->Statements();
        std::int32_t as = PrecedingKeyword(TSqlTokenType::As, statements[0]->FirstTokenIndex());
        if (as < 0) return Passthrough(node, "PrintFunction", 5);
        const Doc* beforeAs = LineBreakAfterSlice(returns->LastTokenIndex() + 1, as - 1);
        AppendQualifiers(parts, node, returns->LastTokenIndex() + 1, as - 1);
        parts.push_back(beforeAs);
        parts.push_back(HoistBodyCommentsBefore(body, as));
        parts.push_back(Keyword(u"AS"));
        parts.push_back(Doc::HardLine);
        parts.push_back(Print(body));
        if (HasSignificantText(statements[statements.Count() - 1]->LastTokenIndex() + 1, z))
            return Passthrough(node, "PrintFunction", 7);
    } else if (HasSignificantText(returns->LastTokenIndex() + 1, z)) {
        return Passthrough(node, "PrintFunction", 8);
    }
    parts.push_back(BreakBeforeUnclaimedTerminator(node));
    return docs_.Concat(parts);
}

const Doc* SqlPrinter::PrintTrigger(const Fragment* node) {
    auto* t = tsql::As<tsql::TriggerStatementBody>(node);
    const Fragment* name = t->Name();
    const Fragment* target = t->TriggerObject();
    const tsql::StatementList* body = t->StatementList();
    FragmentList actions = FragmentsOf(t->TriggerActions());
    if (name == nullptr || target == nullptr || body == nullptr || body->Statements().Count() == 0 ||
        t->MethodSpecifier() != nullptr || actions.empty() || !SeparatedBy(actions, u","))
        return Passthrough(node, "PrintTrigger", 1);
    const auto& statements = body->Statements();
    std::int32_t as = PrecedingKeyword(TSqlTokenType::As, statements[0]->FirstTokenIndex());
    if (as < 0) return Passthrough(node, "PrintTrigger", 2);
    std::int32_t z = RangeEndBeforeTerminators(node);
    std::vector<const Doc*> parts{WordSlice(node->FirstTokenIndex(), name->FirstTokenIndex() - 1),
                                  docs_.TextRef(u" "),
                                  Print(name),
                                  Doc::HardLine,
                                  WordSlice(name->LastTokenIndex() + 1, EffectiveFirstToken(target) - 1),
                                  docs_.TextRef(u" "),
                                  Print(target)};
    std::int32_t j = EffectiveFirstToken(actions.front()) - 1;
    if (!HasSignificantText(target->LastTokenIndex() + 1, j) ||
        OwnLineTrailingCommentBefore(target->LastTokenIndex() + 1, actions.back()->LastTokenIndex()))
        return Passthrough(node, "PrintTrigger", 3);
    parts.push_back(Doc::HardLine);
    parts.push_back(docs_.Group(
        docs_.Concat({WordSlice(target->LastTokenIndex() + 1, j), docs_.TextRef(u" "), JoinList(actions)})));
    const Doc* beforeAs = LineBreakAfterSlice(actions.back()->LastTokenIndex() + 1, as - 1);
    AppendQualifiers(parts, node, actions.back()->LastTokenIndex() + 1, as - 1);
    parts.push_back(beforeAs);
    parts.push_back(HoistBodyCommentsBefore(body, as));
    parts.push_back(Keyword(u"AS"));
    parts.push_back(Doc::HardLine);
    parts.push_back(Print(body));
    if (HasSignificantText(statements[statements.Count() - 1]->LastTokenIndex() + 1, z))
        return Passthrough(node, "PrintTrigger", 4);
    return docs_.Concat(parts);
}

const Doc* SqlPrinter::PrintSelectFunctionReturnType(const Fragment* node) {
    auto* r = tsql::As<tsql::SelectFunctionReturnType>(node);
    const Fragment* select = r->SelectStatement();
    if (select == nullptr) return Passthrough(node, "PrintSelectFunctionReturnType", 1);
    if (EffectiveFirstToken(select) == node->FirstTokenIndex() && select->LastTokenIndex() == node->LastTokenIndex())
        return Print(select);
    if (!IsPlainParenthesised(node, select)) return Passthrough(node, "PrintSelectFunctionReturnType", 2);
    // The parentheses are written as text: a comment beside them must belong
    // to a node that writes it.
    if (!CommentsFallOutside(node->FirstTokenIndex(), EffectiveFirstToken(select) - 1) ||
        !CommentsFallOutside(select->LastTokenIndex() + 1, node->LastTokenIndex()))
        return Passthrough(node, "PrintSelectFunctionReturnType", 3);
    return docs_.Group(docs_.Concat({docs_.TextRef(u"("), docs_.Indent(docs_.Concat({Doc::HardLine, Print(select)})),
                                     Doc::HardLine, docs_.TextRef(u")")}));
}

const Doc* SqlPrinter::PrintTriggerAction(const Fragment* node) {
    return WordSlice(node->FirstTokenIndex(), node->LastTokenIndex());
}

const Doc* SqlPrinter::PrintTriggerObject(const Fragment* node) {
    auto* o = tsql::As<tsql::TriggerObject>(node);
    const Fragment* name = o->Name();
    if (name == nullptr) return WordSlice(node->FirstTokenIndex(), node->LastTokenIndex());
    if (name->FirstTokenIndex() == node->FirstTokenIndex() && name->LastTokenIndex() == node->LastTokenIndex())
        return Print(name);
    return Passthrough(node, "PrintTriggerObject", 1);
}

}  // namespace kelvra::formatter
