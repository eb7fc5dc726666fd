// EXECUTE in its two forms (a procedure call with its arguments, and dynamic
// SQL built from strings), SET @variable in its plain, cursor and method-call
// forms, and the SELECT-list assignment @variable = expression.
#include <algorithm>

#include "formatter/printer/SqlPrinter.h"
#include "tsql/text/Text.h"
#include "tsql/tree/Tree.h"

namespace kelvra::formatter {

// ---- SET @variable and SELECT @variable = ---------------------------------------------

const Doc* SqlPrinter::PrintSetVariable(const Fragment* node) {
    auto* s = tsql::As<tsql::SetVariableStatement>(node);
    const Fragment* variable = s->Variable();
    const Fragment* member = s->Identifier();
    const Fragment* expression = s->Expression();
    const Fragment* cursor = s->CursorDefinition();
    FragmentList arguments = FragmentsOf(s->Parameters());

    if (expression == nullptr && member != nullptr) {
        if (!SeparatedBy(arguments, u",")) return Passthrough(node, "PrintSetVariable", 1);
        FragmentList parts{variable, member};
        parts.insert(parts.end(), arguments.begin(), arguments.end());
        return PrintParts(node, false, parts);
    }
    if (variable == nullptr || !TextIs(node->FirstTokenIndex(), EffectiveFirstToken(variable) - 1, "SET"))
        return Passthrough(node, "PrintSetVariable", 2);
    auto head = [&] {
        return docs_.Concat({KeywordSlice(node->FirstTokenIndex(), EffectiveFirstToken(variable) - 1),
                             docs_.TextRef(u" "), Print(variable), docs_.TextRef(u" ")});
    };
    if (cursor != nullptr) {
        if (expression != nullptr || member != nullptr || !arguments.empty())
            return Passthrough(node, "PrintSetVariable", 3);
        if (!NothingAfter(cursor, node) || !comments_->Leading(cursor).empty())
            return Passthrough(node, "PrintSetVariable", 4);
        return docs_.Concat({head(), WordSlice(variable->LastTokenIndex() + 1, EffectiveFirstToken(cursor) - 1),
                             docs_.TextRef(u" "), Print(cursor)});
    }
    if (expression == nullptr || s->IsMethodCall() || member != nullptr || !arguments.empty())
        return Passthrough(node, "PrintSetVariable", 5);
    std::u16string op = TextBetween(variable, expression);
    if (op.empty() || !NothingAfter(expression, node)) return Passthrough(node, "PrintSetVariable", 6);
    const Doc* value = AssignedValue(variable, expression, op, true);  // first: it may claim comments
    return docs_.Group(docs_.Concat({head(), value}));
}

const Doc* SqlPrinter::AssignedValue(const Fragment* variable, const Fragment* expression, std::u16string_view op,
                                     bool indent) {
    // An end-of-line comment the variable owns but that stands before the
    // value would follow the value's first line, wherever that breaks; it
    // ends the operator's line instead, and the value starts the next one.
    CommentList between;
    std::int32_t valueStart = EffectiveFirstToken(expression);
    for (const Comment* c : Remaining(comments_->Trailing(variable))) {
        if (c->TokenIndex < valueStart) between.push_back(c);
    }
    bool deferred = std::any_of(between.begin(), between.end(), [](const Comment* c) { return CommentDocs::IsDeferred(*c); });
    if (!deferred) {
        if (indent) return docs_.Concat({docs_.Text(op), docs_.Indent(docs_.Concat({SeparatorBefore(expression), Print(expression)}))});
        return docs_.Concat({docs_.Text(op), docs_.TextRef(u" "), Print(expression)});
    }
    for (const Comment* c : between) printedComments_.insert(c);
    const Doc* value = docs_.Concat({Doc::HardLine, Print(expression)});
    return docs_.Concat({docs_.Text(op), CommentDocs::AllTrailing(docs_, between), indent ? docs_.Indent(value) : value});
}

const Doc* SqlPrinter::PrintSelectSetVariable(const Fragment* node) {
    auto* v = tsql::As<tsql::SelectSetVariable>(node);
    const Fragment* variable = v->Variable();
    const Fragment* expression = v->Expression();
    if (variable == nullptr || expression == nullptr) return Passthrough(node, "PrintSelectSetVariable", 1);
    std::u16string op = TextBetween(variable, expression);
    if (op.empty() || EffectiveFirstToken(variable) != EffectiveFirstToken(node) ||
        expression->LastTokenIndex() != node->LastTokenIndex())
        return Passthrough(node, "PrintSelectSetVariable", 2);
    const Doc* value = AssignedValue(variable, expression, op, false);  // first: it may claim comments
    return docs_.Concat({Print(variable), docs_.TextRef(u" "), value});
}

// ---- EXECUTE -----------------------------------------------------------------------------

const Doc* SqlPrinter::PrintExecute(const Fragment* node) {
    auto* s = tsql::As<tsql::ExecuteStatement>(node);
    if (s->ExecuteSpecification() == nullptr) return Passthrough(node, "PrintExecute", 1);
    const std::int32_t end = RangeEndBeforeTerminators(node);
    const Doc* doc = PrintExecuteSpecification(s->ExecuteSpecification(), node, end);
    if (WasPassedThrough(node)) return doc;
    // The execute specification and the options are written here or by a slice, not
    // through Print: a comment that trails the last of them between the
    // statement's semicolons is written after the text, before the first one.
    const Fragment* last = s->ExecuteSpecification();
    if (s->Options().Count() > 0) last = s->Options()[s->Options().Count() - 1];
    CommentList past = Remaining(comments_->Trailing(last));
    std::erase_if(past, [&](const Comment* c) { return c->TokenIndex <= end; });
    if (past.empty()) return doc;
    for (const Comment* c : past) printedComments_.insert(c);
    return docs_.Concat({doc, CommentDocs::AllTrailing(docs_, past)});
}

const Doc* SqlPrinter::PrintExecuteSpecification(const Fragment* specification, const Fragment* owner,
                                                 std::int32_t end) {
    auto* x = tsql::As<tsql::ExecuteSpecification>(specification);
    const Fragment* entity = x != nullptr ? x->ExecutableEntity() : nullptr;
    if (entity == nullptr || x->ExecuteContext() != nullptr) return Passthrough(owner, "PrintExecuteSpecification", 1);
    const Fragment* server = x->LinkedServer();
    std::int32_t b = EffectiveFirstToken(entity);
    std::int32_t c = server != nullptr ? EffectiveFirstToken(server) - 1 : end;
    std::u16string head = SignificantTextBetween(owner->FirstTokenIndex(), b - 1);
    std::u16string tail = SignificantTextBetween(entity->LastTokenIndex() + 1, c);
    if (head.empty() || !NoCommentsIn(entity->LastTokenIndex() + 1, end))
        return Passthrough(owner, "PrintExecuteSpecification", 2);
    if (auto* statement = tsql::As<tsql::ExecuteStatement>(owner); statement != nullptr) {
        for (std::int32_t i = 0; i < statement->Options().Count(); ++i) {
            auto* r = tsql::As<tsql::ResultSetsExecuteOption>(statement->Options()[i]);
            if (r != nullptr && r->Definitions().Count() > 0) return Passthrough(owner, "PrintExecuteSpecification", 3);
        }
    }
    DocLease partsLease(docScratch_);
    std::vector<const Doc*>& parts = *partsLease;
    parts.push_back(WordSlice(owner->FirstTokenIndex(), b - 1));
    if (!head.ends_with(u'(')) parts.push_back(docs_.TextRef(u" "));
    parts.push_back(Print(entity));
    if (!tail.empty()) {
        if (!tail.starts_with(u')')) parts.push_back(docs_.TextRef(u" "));
        parts.push_back(WordSlice(entity->LastTokenIndex() + 1, c));
    }
    if (server != nullptr) {
        if (HasSignificantText(server->LastTokenIndex() + 1, end))
            return Passthrough(owner, "PrintExecuteSpecification", 4);
        parts.push_back(docs_.TextRef(u" "));
        parts.push_back(Print(server));
    }
    return docs_.Concat(parts);
}

const Doc* SqlPrinter::PrintExecuteSpecificationRow(const Fragment* node) {
    return PrintExecuteSpecification(node, node, node->LastTokenIndex());
}

const Doc* SqlPrinter::PrintExecutableProcedureReference(const Fragment* node) {
    auto* e = tsql::As<tsql::ExecutableProcedureReference>(node);
    const Fragment* procedure = e->ProcedureReference();
    FragmentList arguments = FragmentsOf(e->Parameters());
    if (procedure == nullptr || e->AdHocDataSource() != nullptr || !SeparatedBy(arguments, u","))
        return Passthrough(node, "PrintExecutableProcedureReference", 1);
    if (EffectiveFirstToken(procedure) != EffectiveFirstToken(node))
        return Passthrough(node, "PrintExecutableProcedureReference", 2);
    if (arguments.empty()) {
        if (HasSignificantText(procedure->LastTokenIndex() + 1, node->LastTokenIndex()))
            return Passthrough(node, "PrintExecutableProcedureReference", 3);
        return Print(procedure);
    }
    if (HasTextBetween(procedure, arguments.front()) ||
        HasSignificantText(arguments.back()->LastTokenIndex() + 1, node->LastTokenIndex()))
        return Passthrough(node, "PrintExecutableProcedureReference", 4);
    return docs_.Group(
        docs_.Concat({Print(procedure), docs_.Indent(docs_.Concat({Doc::Line, JoinList(arguments)}))}));
}

const Doc* SqlPrinter::PrintExecutableStringList(const Fragment* node) {
    auto* l = tsql::As<tsql::ExecutableStringList>(node);
    FragmentList items;
    for (const Fragment* f : FragmentsOf(l->Strings()))
        if (f->FirstTokenIndex() >= 0) items.push_back(f);
    for (const Fragment* f : FragmentsOf(l->Parameters()))
        if (f->FirstTokenIndex() >= 0) items.push_back(f);
    std::stable_sort(items.begin(), items.end(),
                     [](const Fragment* a, const Fragment* b) { return a->FirstTokenIndex() < b->FirstTokenIndex(); });
    if (items.empty() || EffectiveFirstToken(items.front()) != node->FirstTokenIndex() ||
        items.back()->LastTokenIndex() != node->LastTokenIndex())
        return Passthrough(node, "PrintExecutableStringList", 1);
    std::vector<const Doc*> parts{Print(items.front())};
    for (std::size_t i = 1; i < items.size(); ++i) {
        std::u16string between = TextBetween(items[i - 1], items[i]);
        if (between == u",") {
            parts.push_back(ListSeparator());
        } else if (between == u"+") {
            parts.push_back(docs_.TextRef(u" +"));
            parts.push_back(Doc::Line);
        } else {
            return Passthrough(node, "PrintExecutableStringList", 2);
        }
        parts.push_back(Print(items[i]));
    }
    return docs_.Group(docs_.Concat(parts));
}

const Doc* SqlPrinter::PrintExecuteParameter(const Fragment* node) {
    auto* p = tsql::As<tsql::ExecuteParameter>(node);
    FragmentLease children(fragmentScratch_);
    children->assign({p->Variable(), p->ParameterValue()});
    return PrintParts(node, true, *children);
}

}  // namespace kelvra::formatter
