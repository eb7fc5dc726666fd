// Procedures and their parameters; DECLARE statements; column, table and
// table-type definitions.
#include <algorithm>

#include "formatter/comments/CommentAttacher.h"
#include "formatter/printer/SqlPrinter.h"
#include "tsql/text/Text.h"
#include "tsql/tree/Tree.h"

namespace kelvra::formatter {

using tsql::TSqlTokenType;

// ---- procedures ------------------------------------------------------------------------

std::int32_t SqlPrinter::PrecedingKeyword(TSqlTokenType type, std::int32_t index) const {
    std::int32_t i = PreviousSignificantToken(index - 1);
    return i >= 0 && Token(i)->TokenType == type ? i : -1;
}

const Doc* SqlPrinter::HoistBodyCommentsBefore(const Fragment* list, std::int32_t as) {
    // The comment map may give the comments to the list or to its first
    // statement (both start at the same token).
    if (const Doc* hoisted = HoistLeadingBefore(list, as, as); hoisted != nullptr) return hoisted;
    auto* l = tsql::As<tsql::StatementList>(list);
    if (l != nullptr && l->Statements().Count() > 0) {
        if (const Doc* hoisted = HoistLeadingBefore(l->Statements()[0], as, as); hoisted != nullptr) return hoisted;
    }
    return Doc::Empty;
}

bool SqlPrinter::OwnLineTrailingCommentBefore(std::int32_t first, std::int32_t last) const {
    for (const Comment* c : CommentsIn(first, last)) {
        if (printedComments_.count(c) != 0) continue;
        const Fragment* owner = comments_->Owner(c);
        if (owner == nullptr) continue;
        const CommentList& trailing = comments_->Trailing(owner);
        auto at = std::find(trailing.begin(), trailing.end(), c);
        if (at == trailing.end()) continue;
        // One after a held-back comment of the same node, with words between
        // the node and it (IS /*k*/ NULL), is written before those words at
        // the start of a line, and stands on a line of its own on the next run.
        if (c->Placement != CommentPlacement::OwnLine &&
            (std::none_of(trailing.begin(), at, [](const Comment* t) { return CommentDocs::IsDeferred(*t); }) ||
             CommentAttacher::OnlyClosingPunctuationBetween(*tokens_, owner->LastTokenIndex() + 1, c->TokenIndex - 1)))
            continue;
        // Code after the owner is written after the comment, on its line.
        if (FirstCodeToken(owner->LastTokenIndex() + 1, last) >= 0) return true;
    }
    return false;
}

const Doc* SqlPrinter::PartsOrSource(const Fragment* node, bool recaseIdentifiers, const FragmentList& children,
                                     const std::unordered_set<std::int32_t>* keywordTokens) {
    std::int32_t end = tsql::IsA<tsql::TSqlStatement>(node) ? RangeEndBeforeTerminators(node) : node->LastTokenIndex();
    if (OwnLineTrailingCommentBefore(node->FirstTokenIndex(), end)) return Passthrough(node, "PartsOrSource", 1);
    return PrintParts(node, recaseIdentifiers, children, keywordTokens);
}

const Doc* SqlPrinter::BreakBeforeUnclaimedTerminator(const Fragment* statement) {
    std::vector<std::int32_t> semicolons = TrailingSemicolons(statement);
    if (semicolons.empty() || claimedSemicolons_.count(semicolons.back()) != 0) return Doc::Empty;
    return BreakBeforeTerminator(statement);
}

std::int32_t SqlPrinter::ParameterListEnd(const Fragment* procedure) const {
    auto* p = tsql::As<tsql::ProcedureStatementBody>(procedure);
    const auto& parameters = p->Parameters();
    if (parameters.Count() == 0) return p->ProcedureReference()->LastTokenIndex();
    std::int32_t i = parameters[parameters.Count() - 1]->LastTokenIndex();
    std::int32_t next = FirstCodeToken(i + 1, Count() - 1);
    return next >= 0 && Token(next)->TokenType == TSqlTokenType::RightParenthesis ? next : i;
}

const Doc* SqlPrinter::PrintParameters(const Fragment* procedure) {
    auto* p = tsql::As<tsql::ProcedureStatementBody>(procedure);
    FragmentList parameters = FragmentsOf(p->Parameters());
    if (parameters.empty()) return Doc::Empty;
    const Doc* list = JoinList(parameters);
    if (SignificantTextIs(p->ProcedureReference()->LastTokenIndex() + 1, parameters.front()->FirstTokenIndex() - 1, u"("))
        return docs_.Concat({docs_.TextRef(u" ("), docs_.Indent(docs_.Concat({Doc::SoftLine, list})), Doc::SoftLine,
                             docs_.TextRef(u")")});
    return docs_.Indent(docs_.Concat({Doc::Line, list}));
}

const Doc* SqlPrinter::PrintProcedure(const Fragment* node) {
    auto* p = tsql::As<tsql::ProcedureStatementBody>(node);
    if (p->MethodSpecifier() != nullptr) return Passthrough(node, "PrintProcedure", 1);
    const Fragment* reference = p->ProcedureReference();
    const tsql::StatementList* body = p->StatementList();
    FragmentList parameters = FragmentsOf(p->Parameters());
    if (reference == nullptr || body == nullptr || body->Statements().Count() == 0 || !SeparatedBy(parameters, u","))
        return Passthrough(node, "PrintProcedure", 2);
    std::int32_t as = PrecedingKeyword(TSqlTokenType::As, body->Statements()[0]->FirstTokenIndex());
    if (as < 0) return Passthrough(node, "PrintProcedure", 3);
    std::int32_t from = ParameterListEnd(node) + 1, to = as - 1;
    // Whatever stands between the parameters and AS is written by the options
    // slice below; anything before the parameters must be an opening
    // parenthesis or nothing.
    if (!parameters.empty()) {
        std::u16string open =
            SignificantTextBetween(reference->LastTokenIndex() + 1, parameters.front()->FirstTokenIndex() - 1);
        if (!open.empty() && open != u"(") return Passthrough(node, "PrintProcedure", 4);
        bool closed = Token(from - 1)->TokenType == TSqlTokenType::RightParenthesis &&
                      from - 1 != parameters.back()->LastTokenIndex();
        if (closed != (open == u"(")) return Passthrough(node, "PrintProcedure", 5);
    }
    if (OwnLineTrailingCommentBefore(node->FirstTokenIndex(), from - 1)) return Passthrough(node, "PrintProcedure", 6);
    // The options are written as their words: a comment before them that
    // one of them owns (before the parameters' ")") would be lost.
    for (const Comment* c : CommentsIn(node->FirstTokenIndex(), from - 1)) {
        const Fragment* owner = comments_->Owner(c);
        if (printedComments_.count(c) == 0 && owner != nullptr && owner->FirstTokenIndex() >= from &&
            owner->FirstTokenIndex() <= to)
            return Passthrough(node, "PrintProcedure", 7);
    }
    std::vector<const Doc*> parts{docs_.Group(docs_.Concat(
        {Slice(node->FirstTokenIndex(), reference->FirstTokenIndex() - 1, false), docs_.TextRef(u" "), Print(reference),
         PrintParameters(node)}))};
    const Doc* beforeAs = Doc::HardLine;
    if (HasSignificantText(from, to)) {
        beforeAs = LineBreakAfterSlice(from, to);
        parts.push_back(Doc::HardLine);
        parts.push_back(Slice(from, to, true));
    }
    parts.push_back(beforeAs);
    parts.push_back(HoistBodyCommentsBefore(body, as));
    parts.push_back(Keyword(u"AS"));
    parts.push_back(Doc::HardLine);
    parts.push_back(Print(body));
    return docs_.Concat(parts);
}

// ---- declarations ------------------------------------------------------------------------

const Doc* SqlPrinter::PrintDeclareVariable(const Fragment* node) {
    auto* s = tsql::As<tsql::DeclareVariableStatement>(node);
    FragmentList declarations = FragmentsOf(s->Declarations());
    if (declarations.empty() || !SeparatedBy(declarations, u",") ||
        !TextIs(node->FirstTokenIndex(), declarations.front()->FirstTokenIndex() - 1, "DECLARE") ||
        !NothingAfter(declarations.back(), node) ||
        OwnLineTrailingCommentBefore(node->FirstTokenIndex(), declarations.back()->LastTokenIndex()))
        return Passthrough(node, "PrintDeclareVariable", 1);
    return docs_.Group(
        docs_.Concat({Keyword(u"DECLARE"), docs_.Indent(docs_.Concat({Doc::Line, JoinList(declarations)}))}));
}

const Doc* SqlPrinter::PrintDeclareVariableElement(const Fragment* node) {
    auto* e = tsql::As<tsql::DeclareVariableElement>(node);
    return PartsOrSource(node, true, {e->VariableName(), e->DataType(), e->Nullable(), e->Value()});
}

const Doc* SqlPrinter::PrintDeclareTableVariable(const Fragment* node) {
    auto* s = tsql::As<tsql::DeclareTableVariableStatement>(node);
    const Fragment* body = s->Body();
    if (body == nullptr || !TextIs(node->FirstTokenIndex(), EffectiveFirstToken(body) - 1, "DECLARE") ||
        !NothingAfter(body, node))
        return Passthrough(node, "PrintDeclareTableVariable", 1);
    // A body that begins with a comment on its own line starts the next line,
    // one level deeper, as the variables of a broken DECLARE list do.
    const Doc* separator = SeparatorBefore(body);
    if (separator == Doc::HardLine)
        return docs_.Concat({Keyword(u"DECLARE"), docs_.Indent(docs_.Concat({Doc::HardLine, Print(body)}))});
    return docs_.Concat({Keyword(u"DECLARE"), separator, Print(body)});
}

const Doc* SqlPrinter::PrintDeclareTableVariableBody(const Fragment* node) {
    auto* b = tsql::As<tsql::DeclareTableVariableBody>(node);
    const Fragment* name = b->VariableName();
    const Fragment* definition = b->Definition();
    if (name == nullptr || definition == nullptr ||
        !BlankFreeIs(name->LastTokenIndex() + 1, EffectiveFirstToken(definition) - 1, "TABLE(") ||
        !SignificantTextIs(DefinitionEnd(definition) + 1, node->LastTokenIndex(), u")"))
        return Passthrough(node, "PrintDeclareTableVariableBody", 1);
    // A comment before the closing parenthesis would have nowhere to go.
    if (!CommentsFallOutside(DefinitionEnd(definition) + 1, node->LastTokenIndex()))
        return Passthrough(node, "PrintDeclareTableVariableBody", 2);
    if (OwnLineTrailingCommentBefore(node->FirstTokenIndex(), EffectiveFirstToken(definition) - 1))
        return Passthrough(node, "PrintDeclareTableVariableBody", 3);
    return docs_.Concat({Print(name), docs_.TextRef(u" "), CasedTokensBetween(name, definition),
                         docs_.Indent(docs_.Concat({Doc::HardLine, Print(definition)})), Doc::HardLine,
                         docs_.TextRef(u")")});
}

// ---- table definitions --------------------------------------------------------------------

FragmentList SqlPrinter::TableElements(const Fragment* node) const {
    auto* d = tsql::As<tsql::TableDefinition>(node);
    FragmentList all;
    all.reserve(static_cast<std::size_t>(d->ColumnDefinitions().Count() + d->TableConstraints().Count() +
                                         d->Indexes().Count() + 1));
    AppendFragments(all, d->ColumnDefinitions());
    AppendFragments(all, d->TableConstraints());
    AppendFragments(all, d->Indexes());
    if (d->SystemTimePeriod() != nullptr) all.push_back(d->SystemTimePeriod());
    std::erase_if(all, [](const Fragment* f) { return f == nullptr || f->FirstTokenIndex() < 0; });
    auto byStart = [](const Fragment* a, const Fragment* b) { return a->FirstTokenIndex() < b->FirstTokenIndex(); };
    if (!std::is_sorted(all.begin(), all.end(), byStart)) std::stable_sort(all.begin(), all.end(), byStart);
    KeepOutermost(all);
    return all;
}

std::int32_t SqlPrinter::IndexWordAfter(const Fragment* element) const {
    auto* c = tsql::As<tsql::ColumnDefinition>(element);
    if (c != nullptr && c->MaskingFunction() != nullptr &&
        c->MaskingFunction()->LastTokenIndex() == element->LastTokenIndex()) {
        std::int32_t i = element->LastTokenIndex() + 1;
        while (i < Count() && Token(i)->TokenType == TSqlTokenType::WhiteSpace) ++i;
        return i < Count() && Token(i)->TokenType == TSqlTokenType::RightParenthesis ? i : -1;
    }
    if (c == nullptr || c->Constraints().Count() == 0) return -1;
    auto* u = tsql::As<tsql::UniqueConstraintDefinition>(c->Constraints()[c->Constraints().Count() - 1]);
    if (u == nullptr || u->IndexType() == nullptr || u->LastTokenIndex() != element->LastTokenIndex()) return -1;
    std::int32_t i = element->LastTokenIndex() + 1;
    while (i < Count() && Token(i)->TokenType == TSqlTokenType::WhiteSpace) ++i;
    if (i >= Count()) return -1;
    TSqlTokenType type = Token(i)->TokenType;
    return type == TSqlTokenType::Clustered || type == TSqlTokenType::NonClustered ? i : -1;
}

std::int32_t SqlPrinter::ElementEnd(const Fragment* element) const {
    return std::max(element->LastTokenIndex(), IndexWordAfter(element));
}

std::int32_t SqlPrinter::DefinitionEnd(const Fragment* definition) const {
    FragmentList elements = TableElements(definition);
    std::int32_t end = definition->LastTokenIndex();
    return elements.empty() ? end : std::max(end, ElementEnd(elements.back()));
}

std::int32_t SqlPrinter::TrailingCommaIndex(const Fragment* definition) const {
    std::int32_t i = FirstCodeToken(DefinitionEnd(definition) + 1, Count() - 1);
    if (i < 0 || Token(i)->TokenType != TSqlTokenType::Comma) return -1;
    std::int32_t next = FirstCodeToken(i + 1, Count() - 1);
    return next >= 0 && Token(next)->TokenType == TSqlTokenType::RightParenthesis ? i : -1;
}

const Doc* SqlPrinter::PrintTableDefinition(const Fragment* node) {
    FragmentList elements = TableElements(node);
    bool separated = true;
    for (std::size_t i = 1; i < elements.size() && separated; ++i)
        separated = SignificantTextIs(ElementEnd(elements[i - 1]) + 1, EffectiveFirstToken(elements[i]) - 1, u",");
    if (elements.empty() || !separated ||
        OwnLineTrailingCommentBefore(node->FirstTokenIndex(), node->LastTokenIndex())) {
        // The source text ends with the range: a last column's index word
        // after it is written here, as the column would have written it.
        const Doc* kept = Passthrough(node, "PrintTableDefinition", 1);
        std::int32_t end = DefinitionEnd(node);
        if (end <= node->LastTokenIndex()) return kept;
        kept = docs_.Concat({kept, NoSpaceBefore(Token(end)->Text()) ? Doc::Empty : docs_.TextRef(u" "),
                             KeywordSlice(end, end)});
        ClaimWords(end, end);
        return kept;
    }
    std::vector<const Doc*> printed;
    printed.reserve(elements.size());
    for (const Fragment* e : elements) printed.push_back(Print(e));
    return docs_.Join(docs_.Concat({docs_.TextRef(u","), Doc::HardLine}), printed);
}

const Doc* SqlPrinter::PrintCreateTable(const Fragment* node) {
    auto* s = tsql::As<tsql::CreateTableStatement>(node);
    const Fragment* name = s->SchemaObjectName();
    const Fragment* definition = s->Definition();
    if (name == nullptr || definition == nullptr || s->SelectStatement() != nullptr || s->CloneSource() != nullptr ||
        s->FederationScheme() != nullptr || s->AsFileTable() || s->AsEdge() || s->AsNode())
        return Passthrough(node, "PrintCreateTable", 1);
    FragmentList elements = TableElements(definition);
    if (elements.empty()) return Passthrough(node, "PrintCreateTable", 2);
    if (!SignificantTextIs(name->LastTokenIndex() + 1, EffectiveFirstToken(elements.front()) - 1, u"("))
        return Passthrough(node, "PrintCreateTable", 3);
    std::int32_t end = RangeEndBeforeTerminators(node);
    std::int32_t comma = TrailingCommaIndex(definition);
    std::int32_t tail = comma >= 0 ? comma + 1 : ElementEnd(elements.back()) + 1;
    FragmentList rest;
    for (const Fragment* f : {static_cast<const Fragment*>(s->OnFileGroupOrPartitionScheme()),
                              static_cast<const Fragment*>(s->TextImageOn()),
                              static_cast<const Fragment*>(s->FileStreamOn())})
        if (f != nullptr) rest.push_back(f);
    for (const Fragment* f : FragmentsOf(s->Options())) rest.push_back(f);
    bool restInside = std::all_of(rest.begin(), rest.end(), [&](const Fragment* f) { return f->LastTokenIndex() <= end; });
    if (!text::StartsWithIgnoreCaseAscii(SignificantTextBetween(tail, end), ")") || !restInside)
        return Passthrough(node, "PrintCreateTable", 4);
    // A comment after the last element belongs to that element, which writes
    // it at the end of its line; after the closing parenthesis there is no
    // place for one.
    std::int32_t close = FirstCodeToken(tail, end);
    // (A comment after a trailing comma would move before the comma.)
    if (!CommentsFallOutside(tail, close - 1) || !NoCommentsIn(close, end) ||
        (comma >= 0 && !NoCommentsIn(comma, close - 1)))
        return Passthrough(node, "PrintCreateTable", 6);
    if (OwnLineTrailingCommentBefore(node->FirstTokenIndex(), EffectiveFirstToken(definition) - 1) ||
        (comma >= 0 && OwnLineTrailingCommentBefore(definition->FirstTokenIndex(), comma)))
        return Passthrough(node, "PrintCreateTable", 5);
    const Doc* head = Slice(node->FirstTokenIndex(), name->FirstTokenIndex() - 1, false);
    const Doc* body = docs_.Indent(
        docs_.Concat({Doc::HardLine, Print(definition), comma >= 0 ? docs_.TextRef(u",") : Doc::Empty}));
    // A comment on its own line before the closing parenthesis leads what
    // follows it (ON, WITH), which the closing slice writes as words only: it
    // is written here, on its own line after the last element.
    const Doc* beforeClose = ClaimCommentsIn(tail, close - 1);
    return docs_.Concat({head, docs_.TextRef(u" "), Print(name), docs_.TextRef(u" ("), body, beforeClose,
                         Doc::HardLine, Slice(close, end, false)});
}

const Doc* SqlPrinter::PrintCreateTypeTable(const Fragment* node) {
    auto* s = tsql::As<tsql::CreateTypeTableStatement>(node);
    const Fragment* name = s->Name();
    const Fragment* definition = s->Definition();
    if (name == nullptr || definition == nullptr) return Passthrough(node, "PrintCreateTypeTable", 1);
    std::int32_t end = RangeEndBeforeTerminators(node);
    std::int32_t comma = TrailingCommaIndex(definition);
    std::int32_t tail = comma >= 0 ? comma + 1 : DefinitionEnd(definition) + 1;
    std::int32_t open = EffectiveFirstToken(definition);
    if (!BlankFreeIs(name->LastTokenIndex() + 1, open - 1, "ASTABLE(") || !SignificantTextIs(tail, end, u")"))
        return Passthrough(node, "PrintCreateTypeTable", 2);
    // The closing parenthesis is written as text: no comment may stand there.
    if (!CommentsFallOutside(tail, end)) return Passthrough(node, "PrintCreateTypeTable", 3);
    if (OwnLineTrailingCommentBefore(node->FirstTokenIndex(), open - 1) ||
        (comma >= 0 && OwnLineTrailingCommentBefore(definition->FirstTokenIndex(), comma)))
        return Passthrough(node, "PrintCreateTypeTable", 4);
    return docs_.Concat({Slice(node->FirstTokenIndex(), name->FirstTokenIndex() - 1, true), docs_.TextRef(u" "),
                         Print(name), docs_.TextRef(u" "), Slice(name->LastTokenIndex() + 1, open - 1, true),
                         docs_.Indent(docs_.Concat({Doc::HardLine, Print(definition),
                                                    comma >= 0 ? docs_.TextRef(u",") : Doc::Empty})),
                         Doc::HardLine, docs_.TextRef(u")")});
}

// ---- columns ---------------------------------------------------------------------------------

bool SqlPrinter::MatchesWords(std::int32_t a, std::initializer_list<std::string_view> words) const {
    for (std::string_view w : words) {
        if (a < 0 || a >= Count() || !text::EqualsIgnoreCaseAscii(Token(a)->Text(), w)) return false;
        a = FirstCodeToken(a + 1, Count() - 1);
    }
    return true;
}

std::unordered_set<std::int32_t> SqlPrinter::GeneratedAlwaysKeywords(const Fragment* node) const {
    auto* c = tsql::As<tsql::ColumnDefinition>(node);
    std::unordered_set<std::int32_t> words;
    if (!c->GeneratedAlwaysType().has_value() || c->DataType() == nullptr) return {};
    std::int32_t last = node->LastTokenIndex();
    std::int32_t a = FirstCodeToken(c->DataType()->LastTokenIndex() + 1, last);
    if (a < 0 || !MatchesWords(a, {"GENERATED", "ALWAYS", "AS"})) return {};
    for (;;) {
        words.insert(a);
        if (text::EqualsIgnoreCaseAscii(Token(a)->Text(), "START") || text::EqualsIgnoreCaseAscii(Token(a)->Text(), "END"))
            break;
        a = FirstCodeToken(a + 1, last);
        if (a < 0) return {};
    }
    if (c->IsHidden()) {
        std::int32_t h = FirstCodeToken(a + 1, last);
        if (h >= 0 && text::EqualsIgnoreCaseAscii(Token(h)->Text(), "HIDDEN")) words.insert(h);
    }
    return words;
}

const Doc* SqlPrinter::PrintColumnDefinition(const Fragment* node) {
    auto* c = tsql::As<tsql::ColumnDefinition>(node);
    FragmentList children{c->ColumnIdentifier(),       c->DataType(),          c->IdentityOptions(),
                          c->Collation(),              c->ComputedColumnExpression(), c->DefaultConstraint(),
                          c->Index(),                  c->Encryption(),        c->StorageOptions(),
                          c->MaskingFunction()};
    for (const Fragment* f : FragmentsOf(c->Constraints())) children.push_back(f);
    std::unordered_set<std::int32_t> keywords = GeneratedAlwaysKeywords(node);
    const Doc* doc = PartsOrSource(node, false, children, keywords.empty() ? nullptr : &keywords);
    std::int32_t word = IndexWordAfter(node);
    if (word < 0) return doc;
    doc = docs_.Concat({doc, NoSpaceBefore(Token(word)->Text()) ? Doc::Empty : docs_.TextRef(u" "),
                        KeywordSlice(word, word)});
    ClaimWords(word, word);
    return doc;
}

const Doc* SqlPrinter::PrintColumnDefinitionBase(const Fragment* node) {
    auto* c = tsql::As<tsql::ColumnDefinitionBase>(node);
    return PartsOrSource(node, false, {c->ColumnIdentifier(), c->DataType(), c->Collation()});
}

const Doc* SqlPrinter::PrintSystemTimePeriod(const Fragment* node) {
    auto* p = tsql::As<tsql::SystemTimePeriodDefinition>(node);
    const Fragment* start = p->StartTimeColumn();
    const Fragment* end = p->EndTimeColumn();
    std::int32_t first = EffectiveFirstToken(node);
    if (start == nullptr || end == nullptr || first == node->FirstTokenIndex() ||
        OwnLineTrailingCommentBefore(first, node->LastTokenIndex()))
        return Passthrough(node, "PrintSystemTimePeriod", 1);
    return docs_.Concat({Slice(first, EffectiveFirstToken(start) - 1, true), Print(start), CasedTokensBetween(start, end),
                         docs_.TextRef(u" "), Print(end),
                         Slice(end->LastTokenIndex() + 1, node->LastTokenIndex(), false)});
}

const Doc* SqlPrinter::PrintNullableConstraint(const Fragment* node) {
    std::int32_t first = node->FirstTokenIndex(), last = node->LastTokenIndex();
    if (!TextIs(first, last, "NULL") && !TextIs(first, last, "NOT NULL"))
        return Passthrough(node, "PrintNullableConstraint", 1);
    return Slice(first, last, true);
}

}  // namespace kelvra::formatter
