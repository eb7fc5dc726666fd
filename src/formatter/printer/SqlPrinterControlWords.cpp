// Statements of words around names and values: USE, GRANT, REVOKE, DENY,
// RECONFIGURE, ALTER TABLE ... ALTER COLUMN, BACKUP DATABASE and the like.
//
// Their operands (names, values, expressions, data types, inner statements
// and every node with a layout of its own) are printed through Print; the
// clauses and options between them are opened up into their operands, so
// that every keyword of the statement is re-cased, option words the lexer
// reads as identifiers (RECOVERY, ONLINE, INIT) included: the names these
// statements take are nodes of their own and keep their case.
#include <algorithm>

#include "formatter/printer/SqlPrinter.h"
#include "tsql/tree/Tree.h"

namespace kelvra::formatter {

bool SqlPrinter::CollectWordOperands(const Fragment* node, FragmentList& operands) const {
    // The words around the operands are re-cased: a name the tree keeps in a
    // child it does not visit is an operand all the same, or it would be
    // re-cased as a word.
    FragmentList children = ImmediateChildren(node, true);
    if (!ChildrenAreInOrder(node, children)) return false;
    std::stable_sort(children.begin(), children.end(),
                     [](const Fragment* a, const Fragment* b) { return a->FirstTokenIndex() < b->FirstTokenIndex(); });
    for (const Fragment* c : children) {
        // A clause keeps its comments only when printed as a node.
        bool commented = !comments_->Leading(c).empty() || !comments_->Trailing(c).empty() ||
                         !comments_->Dangling(c).empty();
        bool operand = !IsGenericCandidate(c) || tsql::IsA<tsql::TSqlStatement>(c) ||
                       Lookup(c->FragmentKind()) != nullptr || commented;
        if (operand) {
            operands.push_back(c);
        } else if (!CollectWordOperands(c, operands)) {
            return false;
        }
    }
    return true;
}

const Doc* SqlPrinter::PrintWordStatement(const Fragment* node) {
    if (node->FirstTokenIndex() < 0 || node->LastTokenIndex() < node->FirstTokenIndex())
        return Passthrough(node, "PrintWordStatement", 1);
    FragmentList operands;
    if (!CollectWordOperands(node, operands)) return PrintDefault(node);
    // A clause kept whole for its comments (DENY INSERT /*c*/ ON o) still
    // has its words re-cased: printed as a generic node they would keep
    // their case, and the next run, finding the comment elsewhere, opens the
    // clause up and re-cases them.
    for (const Fragment* c : operands) {
        if (IsGenericCandidate(c) && !tsql::IsA<tsql::TSqlStatement>(c) && Lookup(c->FragmentKind()) == nullptr)
            wordClauses_.insert(c);
    }
    std::int32_t end = tsql::IsA<tsql::TSqlStatement>(node) ? RangeEndBeforeTerminators(node) : node->LastTokenIndex();
    std::int32_t tail = operands.empty() ? node->FirstTokenIndex() : operands.back()->LastTokenIndex() + 1;
    // The words are written by slices, which keep only the comments they own.
    if (!NoCommentsIn(tail, end) || HasLexicallySignificantSpacing(node->FirstTokenIndex(), end) ||
        CommentBeforeWordsBetween(node, operands))
        return PrintDefault(node);
    return docs_.Indent(PrintParts(node, true, operands));
}

const Doc* SqlPrinter::PrintPermission(const Fragment* node) {
    return PrintParts(node, true, FragmentsOf(tsql::As<tsql::Permission>(node)->Columns()));
}

}  // namespace kelvra::formatter
