// Calls whose name is a keyword (NULLIF, COALESCE, LEFT, RIGHT, IIF), calls
// without parentheses, $PARTITION calls, the wrappers that only hold one
// child, OVER and WITHIN GROUP clauses, and the small text helpers the query
// and expression families share.
#include <algorithm>

#include "formatter/printer/SqlPrinter.h"
#include "formatter/syntax/SqlNames.h"
#include "tsql/text/Text.h"
#include "tsql/tree/Tree.h"

namespace kelvra::formatter {

using tsql::TSqlTokenType;

// ---- shared helpers ---------------------------------------------------------------

std::u16string SqlPrinter::BlankFreeTextBetween(std::int32_t first, std::int32_t last) const {
    std::u16string text = SignificantTextBetween(first, last);
    std::erase(text, u' ');
    return text;
}

std::u16string_view SqlPrinter::BlankFreeText(std::int32_t first, std::int32_t last, std::u16string& buffer) const {
    std::u16string_view text = SignificantText(first, last, buffer);
    if (text.find(u' ') == std::u16string_view::npos) return text;
    if (text.data() >= buffer.data() && text.data() < buffer.data() + buffer.size()) {
        // A part of the buffer itself: cut down to it in place.
        auto offset = static_cast<std::size_t>(text.data() - buffer.data());
        buffer.resize(offset + text.size());
        buffer.erase(0, offset);
    } else {
        buffer.assign(text);
    }
    std::erase(buffer, u' ');
    return buffer;
}

bool SqlPrinter::BlankFreeIs(std::int32_t first, std::int32_t last, std::string_view ascii) const {
    return text::EqualsIgnoreCaseAscii(BlankFreeText(first, last, compareText_), ascii);
}

bool SqlPrinter::TextIs(std::int32_t first, std::int32_t last, std::string_view ascii) const {
    return text::EqualsIgnoreCaseAscii(SignificantText(first, last, compareText_), ascii);
}

const Doc* SqlPrinter::CommaLineJoin(const FragmentList& items) {
    DocLease printedLease(docScratch_);
    std::vector<const Doc*>& printed = *printedLease;
    printed.reserve(items.size());
    for (const Fragment* item : items) printed.push_back(Print(item));
    return docs_.Join(docs_.Concat({docs_.TextRef(u","), Doc::Line}), printed);
}

const Doc* SqlPrinter::OpeningSlice(std::int32_t first, std::int32_t last) {
    std::u16string buffer;
    return BlankFreeText(first, last, buffer).ends_with(u"(")
               ? KeywordSlice(first, last)
               : docs_.Concat({KeywordSlice(first, last), docs_.TextRef(u" ")});
}

const Doc* SqlPrinter::ParenthesisedArguments(const Doc* open, const FragmentList& arguments) {
    return docs_.Group(docs_.Concat({open, docs_.Indent(docs_.Concat({Doc::SoftLine, CommaLineJoin(arguments)})),
                                     Doc::SoftLine, docs_.TextRef(u")")}));
}

bool SqlPrinter::CommentsFallOutside(std::int32_t first, std::int32_t last) const {
    for (const Comment* c : CommentsIn(first, last)) {
        if (printedComments_.count(c) != 0) continue;
        const Fragment* owner = comments_->Owner(c);
        if (owner == nullptr || (owner->FirstTokenIndex() <= last && owner->LastTokenIndex() >= first)) return false;
    }
    return true;
}

std::int32_t SqlPrinter::FirstTokenOfType(TSqlTokenType type, std::int32_t first, std::int32_t last) const {
    for (std::int32_t i = std::max(first, 0); i <= std::min(last, Count() - 1); ++i) {
        if (Token(i)->TokenType == type) return i;
    }
    return -1;
}

std::int32_t SqlPrinter::LastTokenOfType(TSqlTokenType type, std::int32_t first, std::int32_t last) const {
    for (std::int32_t i = std::min(last, Count() - 1); i >= std::max(first, 0); --i) {
        if (Token(i)->TokenType == type) return i;
    }
    return -1;
}

// ---- keyword calls ------------------------------------------------------------------

const Doc* SqlPrinter::PrintKeywordCall(const Fragment* node, const FragmentList& arguments, std::string_view keyword) {
    if (std::any_of(arguments.begin(), arguments.end(), [](const Fragment* a) { return a == nullptr; }))
        return Passthrough(node, "PrintKeywordCall", 1);
    if (arguments.empty() || !SeparatedBy(arguments, u",")) return Passthrough(node, "PrintKeywordCall", 2);
    std::int32_t f = EffectiveFirstToken(arguments.front());
    std::int32_t l = arguments.back()->LastTokenIndex();
    if (!BlankFreeIs(node->FirstTokenIndex(), f - 1, std::string(keyword) + "(") ||
        !SignificantTextIs(l + 1, node->LastTokenIndex(), u")"))
        return Passthrough(node, "PrintKeywordCall", 3);
    return ParenthesisedArguments(WordSlice(node->FirstTokenIndex(), f - 1), arguments);
}

const Doc* SqlPrinter::PrintNullIf(const Fragment* node) {
    auto* n = tsql::As<tsql::NullIfExpression>(node);
    return PrintKeywordCall(node, {n->FirstExpression(), n->SecondExpression()}, "NULLIF");
}

const Doc* SqlPrinter::PrintCoalesce(const Fragment* node) {
    return PrintKeywordCall(node, FragmentsOf(tsql::As<tsql::CoalesceExpression>(node)->Expressions()), "COALESCE");
}

const Doc* SqlPrinter::PrintLeftFunction(const Fragment* node) {
    return PrintKeywordCall(node, FragmentsOf(tsql::As<tsql::LeftFunctionCall>(node)->Parameters()), "LEFT");
}

const Doc* SqlPrinter::PrintRightFunction(const Fragment* node) {
    return PrintKeywordCall(node, FragmentsOf(tsql::As<tsql::RightFunctionCall>(node)->Parameters()), "RIGHT");
}

const Doc* SqlPrinter::PrintIif(const Fragment* node) {
    auto* n = tsql::As<tsql::IIfCall>(node);
    return PrintKeywordCall(node, {n->Predicate(), n->ThenExpression(), n->ElseExpression()}, "IIF");
}

// ---- names of built-ins ---------------------------------------------------------------

const Doc* SqlPrinter::PrintFunctionName(const Fragment* identifier) {
    auto* id = tsql::As<tsql::Identifier>(identifier);
    if (id != nullptr && options_.RecaseBuiltInFunctions && id->QuoteType() == tsql::QuoteType::NotQuoted &&
        SqlBuiltInFunctions::Contains(id->Value()))
        return WithComments(identifier, WordSlice(identifier->FirstTokenIndex(), identifier->LastTokenIndex()));
    return Print(identifier);
}

const Doc* SqlPrinter::PrintGlobalVariable(const Fragment* node) {
    auto* g = tsql::As<tsql::GlobalVariableExpression>(node);
    if (options_.RecaseBuiltInFunctions && SqlGlobalVariables::Contains(g->Name()) &&
        NoCommentsIn(node->FirstTokenIndex(), node->LastTokenIndex()))
        return WordSlice(node->FirstTokenIndex(), node->LastTokenIndex());
    return Passthrough(node, "PrintGlobalVariable", 1);
}

// ---- wrappers ---------------------------------------------------------------------------

const Doc* SqlPrinter::PrintCallTarget(const Fragment* wrapper, const Fragment* child) {
    if (child == nullptr || EffectiveFirstToken(child) != wrapper->FirstTokenIndex() ||
        child->LastTokenIndex() != wrapper->LastTokenIndex())
        return Passthrough(wrapper, "PrintCallTarget", 1);
    return Print(child);
}

const Doc* SqlPrinter::PrintCallTargetRow(const Fragment* node) {
    using namespace tsql;
    const Fragment* child = nullptr;
    switch (node->FragmentKind()) {
        case NodeKind::ScalarFunctionReturnType:
            child = As<ScalarFunctionReturnType>(node)->DataTypeReference();
            break;
        case NodeKind::TableValuedFunctionReturnType:
            child = As<TableValuedFunctionReturnType>(node)->DeclareTableVariableBody();
            break;
        case NodeKind::ExpressionCallTarget: child = As<ExpressionCallTarget>(node)->Expression(); break;
        case NodeKind::MultiPartIdentifierCallTarget:
            child = As<MultiPartIdentifierCallTarget>(node)->MultiPartIdentifier();
            break;
        case NodeKind::ProcedureReferenceName: {
            auto* p = As<ProcedureReferenceName>(node);
            child = p->ProcedureReference() != nullptr ? static_cast<const Fragment*>(p->ProcedureReference())
                                                       : p->ProcedureVariable();
            break;
        }
        case NodeKind::ProcedureReference: {
            auto* p = As<ProcedureReference>(node);
            if (p->Number() != nullptr) return PrintDefault(node);
            child = p->Name();
            break;
        }
        case NodeKind::ExpressionGroupingSpecification:
            child = As<ExpressionGroupingSpecification>(node)->Expression();
            break;
        case NodeKind::ExecuteInsertSource: child = As<ExecuteInsertSource>(node)->ExecuteSpecification(); break;
        default: return PrintDefault(node);
    }
    return PrintCallTarget(node, child);
}

// ---- calls without parentheses and $PARTITION --------------------------------------------

const Doc* SqlPrinter::PrintParameterlessCall(const Fragment* node) {
    auto* p = tsql::As<tsql::ParameterlessCall>(node);
    const Fragment* collation = p->Collation();
    if (collation == nullptr) return WordSlice(node->FirstTokenIndex(), node->LastTokenIndex());
    if (collation->LastTokenIndex() != node->LastTokenIndex()) return Passthrough(node, "PrintParameterlessCall", 1);
    return docs_.Concat({WordSlice(node->FirstTokenIndex(), EffectiveFirstToken(collation) - 1), docs_.TextRef(u" "),
                         Print(collation)});
}

const Doc* SqlPrinter::PrintPartitionFunctionCall(const Fragment* node) {
    auto* p = tsql::As<tsql::PartitionFunctionCall>(node);
    const Fragment* name = p->FunctionName();
    FragmentList parameters = FragmentsOf(p->Parameters());
    if (name == nullptr || parameters.empty() || !SeparatedBy(parameters, u","))
        return Passthrough(node, "PrintPartitionFunctionCall", 1);
    std::int32_t a = EffectiveFirstToken(parameters.front());
    if (!SignificantTextIs(name->LastTokenIndex() + 1, a - 1, u"("))
        return Passthrough(node, "PrintPartitionFunctionCall", 2);
    std::int32_t close = FirstSignificantToken(parameters.back()->LastTokenIndex() + 1, node->LastTokenIndex());
    if (close < 0 || close != node->LastTokenIndex() || Token(close)->Text() != u")")
        return Passthrough(node, "PrintPartitionFunctionCall", 3);
    return ParenthesisedArguments(OpeningSlice(node->FirstTokenIndex(), a - 1), parameters);
}

// ---- OVER and WITHIN GROUP ------------------------------------------------------------------

const Doc* SqlPrinter::PrintOverClause(const Fragment* node) {
    auto* o = tsql::As<tsql::OverClause>(node);
    FragmentList partitions = FragmentsOf(o->Partitions());
    if (o->WindowName() != nullptr || !SeparatedBy(partitions, u",")) return Passthrough(node, "PrintOverClause", 1);
    FragmentList clauses;
    for (const Fragment* c : {static_cast<const Fragment*>(o->OrderByClause()),
                              static_cast<const Fragment*>(o->WindowFrameClause())}) {
        if (c != nullptr && c->FirstTokenIndex() >= 0) clauses.push_back(c);
    }
    std::stable_sort(clauses.begin(), clauses.end(),
                     [](const Fragment* a, const Fragment* b) { return a->FirstTokenIndex() < b->FirstTokenIndex(); });
    std::int32_t first = node->FirstTokenIndex(), last = node->LastTokenIndex();
    if (partitions.empty() && clauses.empty()) {
        if (BlankFreeIs(first, last, "OVER()")) return WordSlice(first, last);
        return Passthrough(node, "PrintOverClause", 2);
    }
    const Fragment* f = !partitions.empty() ? partitions.front() : clauses.front();
    const Fragment* l = !clauses.empty() ? clauses.back() : partitions.back();
    const Fragment* frame = o->WindowFrameClause();
    std::int32_t m = EffectiveFirstToken(f);
    std::int32_t e = l == frame ? last : l->LastTokenIndex() + 1;
    std::u16string head = SignificantTextBetween(first, m - 1);
    if (head.size() < 4 || !text::StartsWithIgnoreCaseAscii(head, "over") || !SignificantTextIs(e, last, u")"))
        return Passthrough(node, "PrintOverClause", 3);
    std::int32_t u = FirstTokenOfType(TSqlTokenType::LeftParenthesis, first, m - 1);
    if (u < 0) return Passthrough(node, "PrintOverClause", 4);
    // Nothing may stand between the sections but the words this method writes.
    if (partitions.empty() && HasSignificantText(u + 1, m - 1))
        return Passthrough(node, "PrintOverClause", 5);
    const Fragment* previous = partitions.empty() ? nullptr : partitions.back();
    for (const Fragment* c : clauses) {
        if (previous != nullptr && HasTextBetween(previous, c) && c != frame)
            return Passthrough(node, "PrintOverClause", 6);
        previous = c;
    }
    if (frame != nullptr && frame->FirstTokenIndex() >= 0 && o->OrderByClause() != nullptr &&
        HasSignificantText(o->OrderByClause()->LastTokenIndex() + 1, SliceStartCoveringComments(frame) - 1))
        return Passthrough(node, "PrintOverClause", 7);

    std::vector<const Doc*> sections;
    if (!partitions.empty()) {
        sections.push_back(docs_.Group(
            docs_.Concat({WordSlice(u + 1, m - 1), docs_.Indent(docs_.Concat({Doc::Line, JoinList(partitions)}))})));
    }
    for (const Fragment* c : clauses) {
        if (c != frame) {
            sections.push_back(Print(c));
            continue;
        }
        // The frame's trailing comments before ")" are written as trailing
        // comments, not as the end of its words: there one followed by a line
        // break would take that break with it, and the line break before ")"
        // would add a blank line.
        // Where a grammar takes any word after CURRENT, that word stands
        // past the frame's range: the frame's words end at the last one.
        std::int32_t end = std::max(frame->LastTokenIndex(), LastCodeToken(frame->LastTokenIndex(), last - 1));
        CommentList after = Remaining(comments_->Trailing(frame));
        std::span<const Comment* const> between = CommentsIn(end + 1, last - 1);
        if (after.empty() || after.size() != between.size() || !std::equal(between.begin(), between.end(), after.begin())) {
            sections.push_back(WordSlice(SliceStartCoveringComments(c), last - 1));
            continue;
        }
        for (const Comment* comment : after) printedComments_.insert(comment);
        sections.push_back(
            docs_.Concat({WordSlice(SliceStartCoveringComments(c), end), CommentDocs::AllTrailing(docs_, after)}));
    }
    return docs_.Group(docs_.Concat({WordSlice(first, u),
                                     docs_.Indent(docs_.Concat({Doc::SoftLine, docs_.Join(Doc::Line, sections)})),
                                     Doc::SoftLine, docs_.TextRef(u")")}));
}

const Doc* SqlPrinter::PrintWithinGroup(const Fragment* node) {
    auto* w = tsql::As<tsql::WithinGroupClause>(node);
    const Fragment* order = w->OrderByClause();
    if (w->HasGraphPath() || order == nullptr || !NoCommentsIn(node->FirstTokenIndex(), node->LastTokenIndex()))
        return Passthrough(node, "PrintWithinGroup", 1);
    std::int32_t a = EffectiveFirstToken(order) - 1;
    if (!BlankFreeIs(node->FirstTokenIndex(), a, "WITHINGROUP(") ||
        !SignificantTextIs(order->LastTokenIndex() + 1, node->LastTokenIndex(), u")"))
        return Passthrough(node, "PrintWithinGroup", 2);
    return docs_.Group(docs_.Concat({WordSlice(node->FirstTokenIndex(), a),
                                     docs_.Indent(docs_.Concat({Doc::SoftLine, Print(order)})), Doc::SoftLine,
                                     docs_.TextRef(u")")}));
}

}  // namespace kelvra::formatter
