// DBCC, and the control-of-flow statements: IF ... ELSE, WHILE,
// BEGIN TRY ... END CATCH, and END CONVERSATION (whose range the parser
// starts at the handle, so its leading words are claimed back).
//
// House layout of branches: a single statement under IF, ELSE or WHILE goes
// on the next line one level deeper; a BEGIN ... END block goes on the next
// line at the keyword's indentation; ELSE starts a line; ELSE IF stays on one
// line, so a chain of them keeps one indentation.
#include <algorithm>
#include <unordered_set>

#include "formatter/printer/SqlPrinter.h"
#include "tsql/text/Text.h"
#include "tsql/tree/Tree.h"

namespace kelvra::formatter {

using tsql::TSqlTokenType;

// ---- DBCC ---------------------------------------------------------------------------

const Doc* SqlPrinter::PrintDbcc(const Fragment* node) {
    auto* s = tsql::As<tsql::DbccStatement>(node);
    if (s->DllName().empty() && s->DbccCommand() != tsql::DbccCommand::None) {
        std::int32_t a = FirstSignificantToken(node->FirstTokenIndex() + 1, RangeEndBeforeTerminators(node));
        if (a >= 0) {
            // The command word and the option words are identifiers to the
            // lexer but keywords to the reader.
            std::unordered_set<std::int32_t> words{a};
            for (std::int32_t i = 0; i < s->Options().Count(); ++i) {
                const Fragment* o = s->Options()[i];
                for (std::int32_t k = o->FirstTokenIndex(); k >= 0 && k <= o->LastTokenIndex(); ++k) words.insert(k);
            }
            return PrintParts(node, false, FragmentsOf(s->Literals()), &words);
        }
    }
    return PrintGeneric(node);
}

// ---- IF and WHILE --------------------------------------------------------------------

const Doc* SqlPrinter::PrintCondition(std::u16string_view keyword, const Fragment* condition) {
    return docs_.Concat({Keyword(keyword), SeparatorBefore(condition),
                         docs_.Align(Print(condition), static_cast<std::int32_t>(keyword.size()) + 1)});
}

const Doc* SqlPrinter::PrintBranch(const Fragment* statement) {
    CommentList leading = Remaining(comments_->Leading(statement));
    // A comment that began its own line keeps it, also when the statement
    // follows it on that line.
    bool ownLine = leading.empty() || leading.front()->Placement == CommentPlacement::OwnLine;
    const Doc* separator = ownLine ? Doc::HardLine : docs_.TextRef(u" ");
    if (tsql::IsA<tsql::BeginEndBlockStatement>(statement)) return docs_.Concat({separator, Print(statement)});
    return docs_.Indent(docs_.Concat({separator, Print(statement)}));
}

const Doc* SqlPrinter::PrintIf(const Fragment* node) {
    auto* s = tsql::As<tsql::IfStatement>(node);
    const Fragment* predicate = s->Predicate();
    const Fragment* then = s->ThenStatement();
    const Fragment* otherwise = s->ElseStatement();
    if (predicate == nullptr || then == nullptr) return Passthrough(node, "PrintIf", 1);
    // The words must be exactly IF, the condition, the branch [, ELSE, the branch].
    if (!TextIs(node->FirstTokenIndex(), EffectiveFirstToken(predicate) - 1, "IF") ||
        HasSignificantText(predicate->LastTokenIndex() + 1, EffectiveFirstToken(then) - 1))
        return Passthrough(node, "PrintIf", 2);
    const Fragment* last = otherwise != nullptr ? otherwise : then;
    if (HasSignificantText(last->LastTokenIndex() + 1, RangeEndBeforeTerminators(node)))
        return Passthrough(node, "PrintIf", 3);
    // (A branch that stops short of its tokens, a value past its range, is
    // followed by them: see StatementTail.)
    std::int32_t elseWord = -1;
    if (otherwise != nullptr && !TextIs(then->LastTokenIndex() + 1, EffectiveFirstToken(otherwise) - 1, "ELSE")) {
        elseWord = WordAfterTail(then, EffectiveFirstToken(otherwise) - 1, "ELSE");
        if (elseWord < 0) return Passthrough(node, "PrintIf", 4);
    }

    std::vector<const Doc*> parts{PrintCondition(u"IF", predicate), PrintBranch(then)};
    if (elseWord >= 0) parts.push_back(StatementTail(then, then->LastTokenIndex() + 1, elseWord - 1));
    if (otherwise != nullptr) {
        const Doc* hoisted = HoistLeadingBefore(otherwise, then->LastTokenIndex() + 1, EffectiveFirstToken(otherwise) - 1);
        parts.push_back(Doc::HardLine);
        if (hoisted != nullptr) parts.push_back(hoisted);
        parts.push_back(Keyword(u"ELSE"));
        if (otherwise->FragmentKind() == tsql::NodeKind::IfStatement) {
            parts.push_back(SeparatorBefore(otherwise));
            parts.push_back(Print(otherwise));
        } else {
            parts.push_back(PrintBranch(otherwise));
        }
    }
    return docs_.Concat(parts);
}

const Doc* SqlPrinter::PrintWhile(const Fragment* node) {
    auto* s = tsql::As<tsql::WhileStatement>(node);
    const Fragment* predicate = s->Predicate();
    const Fragment* body = s->Statement();
    if (predicate == nullptr || body == nullptr) return Passthrough(node, "PrintWhile", 1);
    if (!TextIs(node->FirstTokenIndex(), EffectiveFirstToken(predicate) - 1, "WHILE") ||
        HasSignificantText(predicate->LastTokenIndex() + 1, EffectiveFirstToken(body) - 1) ||
        HasSignificantText(body->LastTokenIndex() + 1, RangeEndBeforeTerminators(node)))
        return Passthrough(node, "PrintWhile", 2);
    return docs_.Concat({PrintCondition(u"WHILE", predicate), PrintBranch(body)});
}

// ---- TRY ... CATCH ----------------------------------------------------------------------

// The trailing comments of `previous` (a body's last statement) or of `list`
// (the body, which ends where its last statement does) that follow the first
// word of first ... last.
const Doc* SqlPrinter::ClaimTrailingAfterWords(const Fragment* previous, const Fragment* list, std::int32_t first,
                                               std::int32_t last) {
    std::int32_t word = FirstCodeToken(first, last);
    if (previous == nullptr || word < 0) return Doc::Empty;
    CommentList after;
    for (const Fragment* owner : {list, previous}) {
        if (owner == nullptr) continue;
        for (const Comment* c : Remaining(comments_->Trailing(owner))) {
            if (c->TokenIndex > word && c->TokenIndex <= last) after.push_back(c);
        }
    }
    if (after.empty()) return Doc::Empty;
    std::stable_sort(after.begin(), after.end(),
                     [](const Comment* a, const Comment* b) { return a->TokenIndex < b->TokenIndex; });
    for (const Comment* c : after) printedComments_.insert(c);
    return CommentDocs::AllTrailing(docs_, after);
}

const Doc* SqlPrinter::PrintTryCatch(const Fragment* node) {
    auto* s = tsql::As<tsql::TryCatchStatement>(node);
    const tsql::StatementList* tryList = s->TryStatements();
    const tsql::StatementList* catchList = s->CatchStatements();
    if (tryList == nullptr || catchList == nullptr) return Passthrough(node, "PrintTryCatch", 1);
    FragmentList ts = FragmentsOf(tryList->Statements());
    FragmentList cs = FragmentsOf(catchList->Statements());

    std::int32_t c = ts.empty() ? node->FirstTokenIndex() + 1 : ts.back()->LastTokenIndex() + 1;
    std::int32_t b = RangeEndBeforeTerminators(node);
    std::int32_t endCatch = LastTokenOfType(TSqlTokenType::End, c, b);
    if (endCatch < 0) return Passthrough(node, "PrintTryCatch", 2);
    std::int32_t beginCatch =
        LastTokenOfType(TSqlTokenType::Begin, c, cs.empty() ? endCatch - 1 : cs.front()->FirstTokenIndex() - 1);
    if (beginCatch < 0) return Passthrough(node, "PrintTryCatch", 3);
    std::int32_t endTry = LastTokenOfType(TSqlTokenType::End, c, beginCatch - 1);
    if (endTry < 0) return Passthrough(node, "PrintTryCatch", 4);

    std::int32_t t = ts.empty() ? endTry : EffectiveFirstToken(ts.front());
    std::int32_t o = ts.empty() ? endTry - 1 : ts.back()->LastTokenIndex();
    std::int32_t e = cs.empty() ? endCatch : EffectiveFirstToken(cs.front());
    std::int32_t u = cs.empty() ? endCatch - 1 : cs.back()->LastTokenIndex();
    if (t < 0 || e < 0) return Passthrough(node, "PrintTryCatch", 5);
    // The words between the bodies must be the four block keywords.
    if (!TextIs(node->FirstTokenIndex(), t - 1, "BEGIN TRY") || !TextIs(o + 1, beginCatch - 1, "END TRY") ||
        !TextIs(beginCatch, e - 1, "BEGIN CATCH") || !TextIs(u + 1, b, "END CATCH"))
        return Passthrough(node, "PrintTryCatch", 6);

    // Comments the parser hands to the last statement of a body but that
    // follow END TRY or END CATCH stay after those words.
    // Unless more comments follow END CATCH on its line: written after those
    // words too, they would run into a line comment held back there.
    bool moreOnLine = false;
    std::int32_t next = FirstCodeToken(node->LastTokenIndex() + 1, Count() - 1);
    for (const Comment* comment : CommentsIn(b + 1, next < 0 ? Count() - 1 : next - 1))
        moreOnLine = moreOnLine || comment->Placement != CommentPlacement::OwnLine;
    // Nor when one stands on a line of its own there: after END CATCH a
    // terminator would follow it on its line, and the next run would take it
    // for the next statement's, without the blank lines before that.
    for (const Comment* comment : CommentsIn(u + 1, b))
        moreOnLine = moreOnLine || comment->Placement == CommentPlacement::OwnLine;
    // Then they stay with the last statement; an empty catch block has none
    // to keep them, and the try block's last one would write them inside the
    // try block, before END TRY and before any comments after it.
    if (moreOnLine && cs.empty() && !NoCommentsIn(u + 1, b))
        return Passthrough(node, "PrintTryCatch", 7);
    const Doc* afterEndTry = ClaimTrailingAfterWords(ts.empty() ? nullptr : ts.back(), tryList, o + 1, beginCatch - 1);
    const Doc* afterEndCatch =
        moreOnLine ? Doc::Empty
                   : ClaimTrailingAfterWords(cs.empty() ? (ts.empty() ? nullptr : ts.back()) : cs.back(),
                                             cs.empty() ? tryList : catchList, u + 1, b);
    CommentList collected;
    if (cs.empty()) {
        for (const Comment* comment : CommentsIn(beginCatch + 1, endCatch - 1)) {
            if (printedComments_.insert(comment).second) collected.push_back(comment);
        }
    }

    std::vector<const Doc*> parts;
    parts.push_back(WordSlice(node->FirstTokenIndex(), t - 1));
    if (!ts.empty()) parts.push_back(docs_.Indent(docs_.Concat({Doc::HardLine, Print(tryList)})));
    parts.push_back(Doc::HardLine);
    parts.push_back(WordSlice(o + 1, beginCatch - 1));
    parts.push_back(afterEndTry);
    parts.push_back(Doc::HardLine);
    const Doc* hoisted = cs.empty() ? nullptr : HoistLeadingBefore(cs.front(), beginCatch, beginCatch);
    if (hoisted == nullptr) hoisted = HoistLeadingBefore(catchList, beginCatch, beginCatch);
    if (hoisted != nullptr) parts.push_back(hoisted);
    parts.push_back(WordSlice(beginCatch, e - 1));
    if (!cs.empty())
        parts.push_back(docs_.Indent(docs_.Concat({Doc::HardLine, Print(catchList)})));
    else if (!collected.empty())
        parts.push_back(docs_.Indent(docs_.Concat({Doc::HardLine, CommentDocs::Dangling(docs_, collected)})));
    parts.push_back(Doc::HardLine);
    parts.push_back(WordSlice(u + 1, b));
    parts.push_back(afterEndCatch);
    return docs_.Concat(parts);
}

// ---- END CONVERSATION -------------------------------------------------------------------

const Doc* SqlPrinter::PrintEndConversation(const Fragment* node) {
    auto* s = tsql::As<tsql::EndConversationStatement>(node);
    const Fragment* handle = s->Conversation();
    if (handle == nullptr) return Passthrough(node, "PrintEndConversation", 1);
    std::int32_t a = EffectiveFirstToken(node);
    if (a >= node->FirstTokenIndex()) return Passthrough(node, "PrintEndConversation", 2);
    if (s->ErrorCode() != nullptr || s->ErrorDescription() != nullptr)
        return Passthrough(node, "PrintEndConversation", 3);
    // Comments between END CONVERSATION and the handle would be written by
    // neither slice nor handle in their place; keep the source text then.
    if (!NoCommentsIn(a, EffectiveFirstToken(handle) - 1) ||
        HasSignificantText(node->FirstTokenIndex(), EffectiveFirstToken(handle) - 1))
        return Passthrough(node, "PrintEndConversation", 4);
    std::vector<const Doc*> parts{WordSlice(a, node->FirstTokenIndex() - 1), docs_.TextRef(u" ")};
    parts.push_back(Print(handle));
    std::int32_t c = handle->LastTokenIndex();
    std::int32_t d = RangeEndBeforeTerminators(node);
    if (d > c && HasSignificantText(c + 1, d)) {
        if (!CommentsFallOutside(c + 1, d)) return Passthrough(node, "PrintEndConversation", 5);
        // After a comment on its own line that trails the handle, WITH starts
        // the next line.
        parts.push_back(EndsWithOwnLineComment(handle) ? Doc::HardLine : docs_.TextRef(u" "));
        parts.push_back(WordSlice(c + 1, d));
    }
    return docs_.Concat(parts);
}

}  // namespace kelvra::formatter
