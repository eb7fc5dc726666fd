// The statements that are mostly words around a few operands (SET
// IDENTITY_INSERT, RETURN, THROW, WAITFOR, GOTO, transactions, DROP of schema
// objects, TRUNCATE TABLE, UPDATE STATISTICS), ALTER TABLE ... ADD, the
// cursor statements, RAISERROR and PRINT.
//
// Most are printed as parts: the operands through Print, the words between
// them re-cased (option words the lexer reads as identifiers included) on one
// line with single blanks.
#include <algorithm>

#include "formatter/printer/SqlPrinter.h"
#include "tsql/text/Text.h"
#include "tsql/tree/Tree.h"

namespace kelvra::formatter {

namespace {

// The operands followed by every element of the list.
template <class List>
FragmentList With(FragmentList operands, const List& list) {
    for (std::int32_t i = 0; i < list.Count(); ++i) operands.push_back(list[i]);
    return operands;
}

}  // namespace

// ---- words around operands ---------------------------------------------------------------

const Doc* SqlPrinter::PrintSetIdentityInsert(const Fragment* node) {
    return PrintParts(node, true, {tsql::As<tsql::SetIdentityInsertStatement>(node)->Table()});
}

const Doc* SqlPrinter::PrintReturn(const Fragment* node) {
    return PrintParts(node, true, {tsql::As<tsql::ReturnStatement>(node)->Expression()});
}

const Doc* SqlPrinter::PrintThrow(const Fragment* node) {
    auto* t = tsql::As<tsql::ThrowStatement>(node);
    return PrintParts(node, true, {t->ErrorNumber(), t->Message(), t->State()});
}

const Doc* SqlPrinter::PrintWaitFor(const Fragment* node) {
    auto* w = tsql::As<tsql::WaitForStatement>(node);
    return PrintParts(node, true, {w->Parameter(), w->Statement(), w->Timeout()});
}

const Doc* SqlPrinter::PrintGoTo(const Fragment* node) {
    return PrintParts(node, true, {tsql::As<tsql::GoToStatement>(node)->LabelName()});
}

const Doc* SqlPrinter::PrintTransaction(const Fragment* node) {
    const Fragment* name = tsql::As<tsql::TransactionStatement>(node)->Name();
    const Doc* doc = PrintParts(node, true, {name});
    // COMMIT WORK and ROLLBACK WORK end at their first word: WORK stands past
    // the statement's range, a word of it all the same, cased as a keyword.
    std::int32_t work = node->LastTokenIndex() + 1;
    while (work < Count() && Token(work)->TokenType == tsql::TSqlTokenType::WhiteSpace) ++work;
    if (name != nullptr || work >= Count() || Token(work)->TokenType != tsql::TSqlTokenType::Identifier ||
        !text::EqualsIgnoreCaseAscii(Token(work)->Text(), "WORK"))
        return doc;
    doc = docs_.Concat({doc, docs_.TextRef(u" "), WordSlice(work, work)});
    ClaimWords(work, work);
    return doc;
}

const Doc* SqlPrinter::PrintCursorStatement(const Fragment* node) {
    return PrintParts(node, true, {tsql::As<tsql::CursorStatement>(node)->Cursor()});
}

const Doc* SqlPrinter::PrintDropObjects(const Fragment* node) {
    FragmentList objects = FragmentsOf(tsql::As<tsql::DropObjectsStatement>(node)->Objects());
    if (!SeparatedBy(objects, u",")) return Passthrough(node, "PrintDropObjects", 1);
    return PrintParts(node, true, objects);
}

const Doc* SqlPrinter::PrintTruncateTable(const Fragment* node) {
    auto* t = tsql::As<tsql::TruncateTableStatement>(node);
    if (t->PartitionRanges().Count() > 0) return Passthrough(node, "PrintTruncateTable", 1);
    return PrintParts(node, true, {t->TableName()});
}

const Doc* SqlPrinter::PrintUpdateStatistics(const Fragment* node) {
    // The options (FULLSCAN, SAMPLE 10 PERCENT, NORECOMPUTE, ...) are words
    // and literals only: they are sliced with the words around them, so that
    // their option words take the keyword case too.
    auto* u = tsql::As<tsql::UpdateStatisticsStatement>(node);
    return PrintParts(node, true, With({u->SchemaObjectName()}, u->StatisticsNames()));
}

const Doc* SqlPrinter::PrintCursorId(const Fragment* node) {
    return PrintParts(node, true, {tsql::As<tsql::CursorId>(node)->Name()});
}

// ---- cursors ---------------------------------------------------------------------------------

const Doc* SqlPrinter::PrintDeclareCursor(const Fragment* node) {
    auto* d = tsql::As<tsql::DeclareCursorStatement>(node);
    // The definition puts its query on a new line: a comment leading it would
    // stand before that break, and end its line on the next run.
    if (d->CursorDefinition() != nullptr && !comments_->Leading(d->CursorDefinition()).empty())
        return Passthrough(node, "PrintDeclareCursor", 1);
    return PrintParts(node, true, {d->Name(), d->CursorDefinition()});
}

const Doc* SqlPrinter::PrintCursorDefinition(const Fragment* node) {
    auto* c = tsql::As<tsql::CursorDefinition>(node);
    const Fragment* select = c->Select();
    if (select == nullptr || select->FirstTokenIndex() < 0 ||
        !NoCommentsIn(node->FirstTokenIndex(), select->FirstTokenIndex() - 1) ||
        HasSignificantText(select->LastTokenIndex() + 1, node->LastTokenIndex()))
        return Passthrough(node, "PrintCursorDefinition", 1);
    // With no words of its own before the query, the definition's leading
    // comment stands right before it: one that ended its line has broken it.
    const CommentList leading = Remaining(comments_->Leading(node));
    const bool broken = !HasSignificantText(node->FirstTokenIndex(), select->FirstTokenIndex() - 1) &&
                        !leading.empty() && leading.back()->FollowedByNewline;
    return docs_.Concat({WordSlice(node->FirstTokenIndex(), select->FirstTokenIndex() - 1),
                         broken ? Doc::Empty : Doc::HardLine, Print(select)});
}

const Doc* SqlPrinter::PrintFetchCursor(const Fragment* node) {
    auto* f = tsql::As<tsql::FetchCursorStatement>(node);
    FragmentList variables = FragmentsOf(f->IntoVariables());
    if (!SeparatedBy(variables, u",")) return Passthrough(node, "PrintFetchCursor", 1);
    return PrintParts(node, true, With({f->Cursor()}, f->IntoVariables()));
}

// ---- ALTER TABLE ... ADD -------------------------------------------------------------------

const Doc* SqlPrinter::PrintAlterTableAddTableElement(const Fragment* node) {
    auto* a = tsql::As<tsql::AlterTableAddTableElementStatement>(node);
    const Fragment* name = a->SchemaObjectName();
    const Fragment* definition = a->Definition();
    if (name == nullptr || definition == nullptr || definition->FirstTokenIndex() < 0)
        return Passthrough(node, "PrintAlterTableAddTableElement", 1);
    if (!NothingAfter(definition, node)) return Passthrough(node, "PrintAlterTableAddTableElement", 2);
    return docs_.Group(docs_.Concat(
        {KeywordSlice(node->FirstTokenIndex(), name->FirstTokenIndex() - 1), docs_.TextRef(u" "), Print(name),
         docs_.TextRef(u" "), WordSlice(name->LastTokenIndex() + 1, EffectiveFirstToken(definition) - 1),
         docs_.Indent(docs_.Concat({Doc::Line, Print(definition)}))}));
}

// ---- RAISERROR and PRINT ---------------------------------------------------------------------

const Doc* SqlPrinter::PrintRaiseError(const Fragment* node) {
    auto* r = tsql::As<tsql::RaiseErrorStatement>(node);
    // Leased: the arguments are printed (which recurses) while the lists live.
    FragmentLease argumentsLease(fragmentScratch_);
    FragmentList& arguments = *argumentsLease;
    AppendFragments(arguments, r->OptionalParameters());
    arguments.insert(arguments.begin(), {r->FirstParameter(), r->SecondParameter(), r->ThirdParameter()});
    std::erase_if(arguments, [](const Fragment* f) { return f == nullptr || f->FirstTokenIndex() < 0; });
    auto byStart = [](const Fragment* a, const Fragment* b) { return a->FirstTokenIndex() < b->FirstTokenIndex(); };
    if (!std::is_sorted(arguments.begin(), arguments.end(), byStart))
        std::stable_sort(arguments.begin(), arguments.end(), byStart);
    if (arguments.empty() || !SeparatedBy(arguments, u",")) return Passthrough(node, "PrintRaiseError", 1);
    std::int32_t n = arguments.front()->FirstTokenIndex();
    std::int32_t b = arguments.back()->LastTokenIndex();
    std::int32_t z = RangeEndBeforeTerminators(node);
    if (!BlankFreeIs(node->FirstTokenIndex(), n - 1, "RAISERROR(") ||
        !SignificantTextBetween(b + 1, z).starts_with(u")"))
        return Passthrough(node, "PrintRaiseError", 2);
    // The last argument's comments past the closing parenthesis are written
    // after it, where they stand, as a function call's are; those among the
    // words after it (WITH /*c*/ NOWAIT) take the others with them inside.
    const std::int32_t close = FirstCodeToken(b + 1, z);
    const std::int32_t word = FirstCodeToken(close + 1, z);
    CommentList past;
    for (const Comment* c : Remaining(comments_->Trailing(arguments.back()))) {
        if (c->TokenIndex <= close) continue;
        if (word >= 0 && c->TokenIndex > word) {
            past.clear();
            break;
        }
        past.push_back(c);
    }
    for (const Comment* c : past) printedComments_.insert(c);
    DocLease printedLease(docScratch_);
    std::vector<const Doc*>& printed = *printedLease;
    for (const Fragment* a : arguments) printed.push_back(Print(a));
    const Doc* tail = past.empty() ? WordSlice(b + 1, z) : WordSlice(close, close);
    if (!past.empty()) tail = docs_.Concat({tail, CommentDocs::AllTrailing(docs_, past)});
    if (!past.empty() && HasSignificantText(close + 1, z)) {
        // After a line comment the words (WITH NOWAIT) start the line it
        // ends, and after a block comment that ended its line, the next one.
        const Doc* separator = !past.back()->IsBlock            ? Doc::Empty
                               : past.back()->FollowedByNewline ? Doc::HardLine
                                                                : docs_.TextRef(u" ");
        tail = docs_.Concat({tail, Doc::LineSuffixBoundary, separator, WordSlice(close + 1, z)});
    }
    return docs_.Group(docs_.Concat(
        {Keyword(u"RAISERROR"), docs_.TextRef(u"("),
         docs_.Indent(docs_.Concat({Doc::SoftLine, docs_.Join(docs_.Concat({docs_.TextRef(u","), Doc::Line}), printed)})),
         Doc::SoftLine, tail}));
}

const Doc* SqlPrinter::PrintPrint(const Fragment* node) {
    const Fragment* expression = tsql::As<tsql::PrintStatement>(node)->Expression();
    if (expression == nullptr || !TextIs(node->FirstTokenIndex(), EffectiveFirstToken(expression) - 1, "PRINT") ||
        !NothingAfter(expression, node))
        return Passthrough(node, "PrintPrint", 1);
    return docs_.Group(
        docs_.Concat({Keyword(u"PRINT"), docs_.Indent(docs_.Concat({SeparatorBefore(expression), Print(expression)}))}));
}

}  // namespace kelvra::formatter
