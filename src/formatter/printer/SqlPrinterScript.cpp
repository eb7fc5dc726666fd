// Scripts, batches, statement lists and BEGIN ... END blocks, and the shared
// steps for a statement's leading WITH clause and trailing OPTION clause.
#include <algorithm>
#include <stdexcept>

#include "formatter/comments/LineBreaks.h"
#include "formatter/printer/SqlPrinter.h"
#include "formatter/syntax/SqlTokens.h"
#include "tsql/text/Text.h"
#include "tsql/tree/Tree.h"

namespace kelvra::formatter {

using tsql::TSqlTokenType;

std::int32_t SqlPrinter::EndLineOfToken(std::int32_t index) const {
    const tsql::TSqlParserToken* t = Token(index);
    return t == nullptr ? -1 : t->Line() + CountLineBreaks(t->Text());
}

std::int32_t SqlPrinter::BatchEnd(const tsql::TSqlBatch* batch) const {
    std::int32_t last = batch->LastTokenIndex();
    if (last < 0) return last;
    // Most batches end at their range: the next code token is the GO or
    // there is none.
    std::int32_t i = FirstCodeToken(last + 1, Count() - 1);
    if (i < 0 || Token(i)->TokenType == TSqlTokenType::Go || Token(i)->TokenType == TSqlTokenType::EndOfFile)
        return last;
    for (; i < Count(); ++i) {
        const tsql::TSqlParserToken* t = Token(i);
        if (t->TokenType == TSqlTokenType::Go || t->TokenType == TSqlTokenType::EndOfFile) break;
        if (!tsql::IsWhiteSpaceOrComment(t->TokenType)) last = i;
    }
    return last;
}

std::int32_t SqlPrinter::EndLineOf(const Fragment* node) const {
    std::int32_t i = node->LastTokenIndex();
    if (node->FragmentKind() == tsql::NodeKind::TSqlBatch) {
        i = BatchEnd(tsql::As<tsql::TSqlBatch>(node));
        std::int32_t g = SqlTokens::FindBatchTerminator(*tokens_, i);
        if (g >= 0) i = g;
    }
    if (i >= 0 && i < Count()) return EndLineOfToken(i);
    const tsql::TSqlParserToken* first = Token(node->FirstTokenIndex());
    return first != nullptr ? first->Line() : -1;
}

std::int32_t SqlPrinter::BlankLinesBetween(std::int32_t previousEnd, const Fragment* next) const {
    const CommentList& leading = comments_->Leading(next);
    if (!leading.empty()) return leading.front()->BlankLineBefore ? 1 : 0;
    return BlankLinesAfter(previousEnd, next);
}

std::int32_t SqlPrinter::EndLineWithTrailing(const Fragment* node) const {
    const CommentList& trailing = comments_->Trailing(node);
    if (trailing.empty()) return EndLineOf(node);
    // (A batch's may stand before its GO: see PrintBatch.)
    return std::max(EndLineOf(node), trailing.back()->Line + CountLineBreaks(trailing.back()->Text));
}

std::int32_t SqlPrinter::BlankLinesAfter(std::int32_t previousEnd, const Fragment* next) const {
    // Comments written already (before the GO that ends the batch before)
    // do not stand between the two.
    const CommentList leading = Remaining(comments_->Leading(next));
    if (!leading.empty()) return leading.front()->BlankLineBefore ? 1 : 0;
    const tsql::TSqlParserToken* first = Token(next->FirstTokenIndex());
    std::int32_t startLine = first != nullptr ? first->Line() : -1;
    return std::max(0, startLine - previousEnd - 1);
}

bool SqlPrinter::JoinsToPreviousStatement(std::int32_t previousFirst, std::int32_t previousLast,
                                          const Fragment* statement) const {
    auto* s = tsql::As<tsql::StatementWithCtesAndXmlNamespaces>(statement);
    if (s == nullptr || s->WithCtesAndXmlNamespaces() == nullptr) return false;
    // A comment on its own line before WITH keeps its line: written after
    // the semicolon, the next run reads it as that semicolon's comment.
    if (SeparatorBefore(statement) == Doc::HardLine) return false;
    std::u16string text = SignificantTextBetween(previousFirst, previousLast);
    if (!text.ends_with(u';')) return false;
    text.pop_back();
    while (!text.empty() && (text.back() == u' ')) text.pop_back();
    return text.ends_with(u';');
}

const Doc* SqlPrinter::PrintStatementList(const Fragment* node) {
    FragmentLease statementsLease(fragmentScratch_);
    FragmentList& statements = *statementsLease;
    AppendFragments(statements, tsql::As<tsql::StatementList>(node)->Statements());
    return PrintStatements(statements);
}

const Doc* SqlPrinter::PrintStatements(const FragmentList& statements) {
    StatementRun run;
    run.flush = statementFlush_;
    statementFlush_ = nullptr;
    DocLease partsLease(docScratch_);
    run.parts = &*partsLease;
    for (std::size_t i = 0; i < statements.size(); ++i)
        RunStatement(run, statements[i], i + 1 < statements.size() ? statements[i + 1] : nullptr);
    return docs_.Concat(*run.parts);
}

void SqlPrinter::RunStatement(StatementRun& run, const Fragment* s, const Fragment* next) {
    std::vector<const Doc*>& parts = *run.parts;
    if (run.any && !JoinsToPreviousStatement(run.previousFirst, run.previousLast, s)) {
        // At the top level a hard line ends every group: the statements
        // before it are laid out as they would be inside the whole.
        if (run.flush != nullptr) (*run.flush)(parts);
        parts.push_back(Doc::HardLine);
        std::int32_t n = run.tailEnd < 0 ? BlankLinesBetween(run.previousEnd, s)
                                         : BlankLinesAfter(std::max(run.tailEnd, run.previousEnd), s);
        for (std::int32_t k = 0; k < std::min(options_.MaxBlankLines, n); ++k) parts.push_back(Doc::HardLine);
    }
    parts.push_back(Print(s));
    run.tailEnd = -1;
    if (next != nullptr) {
        std::int32_t a = s->LastTokenIndex() + 1, b = EffectiveFirstToken(next) - 1;
        if (HasSignificantText(a, b)) {
            parts.push_back(StatementTail(s, a, b));
            // The comments on the tail's last line end that line, though
            // the statement after leads with them.
            std::int32_t last = LastCodeToken(a, b);
            run.tailEnd = EndLineOfToken(last);
            CommentList after;
            for (const Comment* c : CommentsIn(last + 1, b)) {
                // (Those of the nodes among the words are written after them
                // wherever they stand: nothing else writes them.)
                if (c->Placement == CommentPlacement::OwnLine && !OwnerStartsIn(c, a, last)) break;
                if (printedComments_.insert(c).second) after.push_back(c);
                run.tailEnd = std::max(run.tailEnd, c->Line + CountLineBreaks(c->Text));
            }
            if (!after.empty()) parts.push_back(CommentDocs::AllTrailing(docs_, after));
        }
    }
    run.any = true;
    run.previousFirst = s->FirstTokenIndex();
    run.previousLast = s->LastTokenIndex();
    run.previousEnd = EndLineWithTrailing(s);
}

const Doc* SqlPrinter::StatementTail(const Fragment* statement, std::int32_t first, std::int32_t last) {
    // Words a node wrote beyond its range (FOR SYSTEM_TIME ALL) are not
    // written again.
    if (UnclaimedTextBetween(first, last).empty()) return Doc::Empty;
    // The comments among the words that the nodes they hold own (a file
    // specification the statement's range leaves out) or that later nodes
    // own (after a word there, they lead the next batch) are written there.
    ClaimLaterNodesCommentsIn(first, LastCodeToken(first, last));
    // The statement that ends where the tail starts: the innermost one that
    // ends with the statement (IF ... ALTER ...).
    const Fragment* inner = statement;
    for (bool deeper = true; deeper;) {
        deeper = false;
        for (const Fragment* c : ImmediateChildren(inner)) {
            if (tsql::IsA<tsql::TSqlStatement>(c) && c->LastTokenIndex() == inner->LastTokenIndex()) {
                inner = c;
                deeper = true;
                break;
            }
        }
    }
    bool kept = WasPassedThrough(inner) || genericPrinted_.count(inner) != 0;
    // The words join what the statement wrote as they did in the source: a
    // statement kept as source text ends in "5" of PARTITIONS (3 TO 5)), the
    // parentheses after it are the tail's.  (A comment right before them that
    // the tail does not write was written before it, by its owner.)
    const std::int32_t c = FirstCodeToken(first, last);
    const bool joined = c >= 0 && !IsClaimedWord(c) &&
                        (c == first || (SqlTokens::IsComment(Token(c - 1)) && CommentPastGoAt(c - 1) == nullptr));
    return docs_.Concat({joined ? Doc::Empty : docs_.TextRef(u" "), UnownedRegion(first, last, nullptr, kept)});
}

std::int32_t SqlPrinter::WordAfterTail(const Fragment* statement, std::int32_t last, std::string_view word) const {
    std::int32_t a = statement->LastTokenIndex() + 1, w = LastCodeToken(a, last);
    if (w < 0 || !text::EqualsIgnoreCaseAscii(Token(w)->Text(), word) || !HasSignificantText(a, w - 1) ||
        !NoCommentsIn(a, w - 1))
        return -1;
    return w;
}

const Doc* SqlPrinter::PrintBatch(const Fragment* node) {
    auto* batch = tsql::As<tsql::TSqlBatch>(node);
    DocLease partsLease(docScratch_);
    std::vector<const Doc*>& parts = *partsLease;
    const std::int32_t end = BatchEnd(batch);
    if (batch->Statements().Count() > 0) {
        FragmentLease statementsLease(fragmentScratch_);
        FragmentList& statements = *statementsLease;
        AppendFragments(statements, batch->Statements());
        parts.push_back(PrintStatements(statements));
    }
    CloseBatch(batch, batch->Statements().Count() > 0 ? batch->Statements().Last() : nullptr, end, parts);
    return docs_.Concat(parts);
}

void SqlPrinter::CloseBatch(const tsql::TSqlBatch* batch, const Fragment* lastStatement, std::int32_t end,
                            std::vector<const Doc*>& parts) {
    if (lastStatement != nullptr) {
        // The batch can run on past its last statement: a streaming job made
        // from an EXEC covers the procedure's name only, not its arguments.
        // Both can stop short of their tokens (see BatchEnd): what follows
        // joins the last statement on its line, before the batch's trailing
        // comments.
        std::int32_t last = lastStatement->LastTokenIndex();
        if (last >= 0 && HasSignificantText(last + 1, end)) {
            // The batch's comments among those words are written there too.
            if (!UnclaimedTextBetween(last + 1, end).empty()) ClaimTrailingCommentsIn(batch, last + 1, end);
            parts.push_back(StatementTail(lastStatement, last + 1, end));
        }
    }
    const std::int32_t g = SqlTokens::FindBatchTerminator(*tokens_, end);
    // Past a batch that stops short of its tokens, the comments between them
    // and the GO belong to the batch or to the next one: written where they
    // stand, not after the GO.  Without a GO the nodes among those words own
    // the comments after them, which nothing else writes.
    if (end > batch->LastTokenIndex() && (g >= 0 || lastStatement != nullptr)) {
        CommentList before;
        for (const Comment* c : CommentsIn(end + 1, g >= 0 ? g - 1 : Count() - 1)) {
            if ((g >= 0 || OwnerStartsIn(c, lastStatement->LastTokenIndex() + 1, end)) &&
                printedComments_.insert(c).second)
                before.push_back(c);
        }
        if (!before.empty()) parts.push_back(CommentDocs::AllTrailing(docs_, before));
    }
    if (g >= 0) {
        if (!parts.empty()) parts.push_back(Doc::HardLine);
        if (pendingBeforeGo_ != nullptr) {
            parts.push_back(pendingBeforeGo_);
            pendingBeforeGo_ = nullptr;
        }
        parts.push_back(Keyword(u"GO"));
    }
}

const Doc* SqlPrinter::PrintScript(const Fragment* node) {
    return docs_.Concat(ScriptParts(tsql::As<tsql::TSqlScript>(node), nullptr));
}

void SqlPrinter::PrintInParts(const Fragment* root, const PartSink& take) {
    if (root == nullptr) throw std::invalid_argument("node");
    auto* script = tsql::As<tsql::TSqlScript>(root);
    // Print's own steps for the root: a script has neither terminators nor
    // a way to be passed through, so only its comments and the depth guard
    // could make Print differ from the parts.
    if (script == nullptr || depth_ >= kMaxDepth || !Remaining(comments_->Leading(root)).empty() ||
        !Remaining(comments_->Trailing(root)).empty()) {
        const Doc* doc = Print(root);
        take(std::span<const Doc* const>(&doc, 1));
        return;
    }
    take(WriteScript(script, &take, true));
}

std::vector<const Doc*> SqlPrinter::ScriptParts(const tsql::TSqlScript* script, const PartSink* take) {
    return WriteScript(script, take, false);
}

std::vector<const Doc*> SqlPrinter::WriteScript(const tsql::TSqlScript* script, const PartSink* take, bool asRoot) {
    ScriptWriter writer(*this, script, take, asRoot);
    const auto& batches = script->Batches();
    for (std::int32_t i = 0; i < batches.Count(); ++i)
        writer.Batch(batches[i], i + 1 < batches.Count() ? batches[i + 1] : nullptr);
    return writer.Finish();
}

void SqlPrinter::ForgetPrintedNodes() {
    ForgetPrintedStatements();
    // A map's clear wipes every bucket it ever grew: a fresh one costs only
    // what it held.
    if (!passthroughReasons_.empty()) std::unordered_map<const Fragment*, std::string>().swap(passthroughReasons_);
    pendingBeforeGo_ = nullptr;
}

void SqlPrinter::ForgetPrintedStatements() {
    passedThrough_.clear();
    genericPrinted_.clear();
    brokenBeforeTerminator_.clear();
}

SqlPrinter::ScriptWriter::ScriptWriter(SqlPrinter& printer, const tsql::TSqlScript* script, const PartSink* take,
                                       bool asRoot)
    : printer_(printer), script_(script), take_(take), asRoot_(asRoot) {
    if (asRoot_) {
        ++printer_.printCount_;
        ++printer_.depth_;
    }
}

SqlPrinter::ScriptWriter::~ScriptWriter() {
    if (asRoot_) --printer_.depth_;
}

void SqlPrinter::ScriptWriter::Add(const Doc* doc) {
    parts_.push_back(doc);
    any_ = true;
}

void SqlPrinter::ScriptWriter::Begin() {
    if (begun_) return;
    begun_ = true;
    // Before the first batch (a script without batches has Finish write its
    // comments).
    const CommentList& dangling = printer_.comments_->Dangling(script_);
    if (!dangling.empty()) {
        Add(CommentDocs::Dangling(printer_.docs_, dangling));
        Add(Doc::HardLine);
    }
}

void SqlPrinter::ScriptWriter::Batch(const tsql::TSqlBatch* b, const tsql::TSqlBatch* next) {
    Batch(b, next, next != nullptr && next->Statements().Count() > 0 ? next->Statements()[0] : nullptr);
}

void SqlPrinter::ScriptWriter::Open(const tsql::TSqlBatch* b, const tsql::TSqlStatement* first) {
    Begin();
    SqlPrinter& p = printer_;
    // A statement whose words lie before its range (END CONVERSATION)
    // writes them itself, also as the first of a batch.
    std::int32_t start = b->FirstTokenIndex();
    if (first != nullptr) start = std::min(start, p.EffectiveFirstToken(first));
    std::int32_t c = -1, regionEnd = -1;
    if (p.HasSignificantText(from_, start - 1)) {
        if (any_) Add(AfterGo());
        c = p.LastCodeToken(from_, start - 1);
        Add(p.UnownedRegion(from_, start - 1, p.CommentOwnerOf(b, first)));
        p.commentsPastGo_.clear();
        // (The region may end with comments it wrote: the blank lines count from them.)
        regionEnd = p.EndLineOfToken(c);
        for (const Comment* x : p.CommentsIn(c + 1, start - 1)) {
            if (p.printedComments_.count(x) != 0) regionEnd = std::max(regionEnd, x->Line + CountLineBreaks(x->Text));
        }
        // (A GO the region ends with is the one before the batch.)
        if (p.Token(c)->TokenType == TSqlTokenType::Go) Follow(c);
    }
    if (goLineGoesOn_) {
        Add(AfterGo());
    } else if (any_) {
        Add(Doc::HardLine);
        if (batches_ > 0) {
            std::int32_t n = c < 0 ? p.BlankLinesAfter(previousEnd_, b) : std::max(0, b->StartLine() - regionEnd - 1);
            for (std::int32_t k = 0; k < std::min(p.options_.MaxBlankLines, n); ++k) Add(Doc::HardLine);
        }
    }
}

void SqlPrinter::ScriptWriter::Batch(const tsql::TSqlBatch* b, const tsql::TSqlBatch* next,
                                     const tsql::TSqlStatement* nextFirst) {
    SqlPrinter& p = printer_;
    Open(b, b->Statements().Count() > 0 ? b->Statements()[0] : nullptr);
    const std::int32_t end = p.BatchEnd(b);
    std::int32_t g = SqlTokens::FindBatchTerminator(*p.tokens_, end);
    if (g >= 0) p.ClaimCommentsPastGo(b, g);
    if (g >= 0 && next != nullptr) {
        const Doc* hoisted = nullptr;
        if (nextFirst != nullptr) hoisted = p.HoistLeadingBefore(nextFirst, g, g);
        if (hoisted == nullptr) hoisted = p.HoistLeadingBefore(next, g, g);
        p.pendingBeforeGo_ = hoisted;
    }
    // (A hoisted comment is built before the batch and written after it:
    // such a batch is handed over whole.)
    if (take_ != nullptr && p.pendingBeforeGo_ == nullptr &&
        b->LastTokenIndex() - b->FirstTokenIndex() >= StatementPartsFromTokens)
        AddInParts(b);
    else
        Add(p.Print(b));
    p.pendingBeforeGo_ = nullptr;
    Close(b, g, end, next != nullptr);
}

void SqlPrinter::ScriptWriter::Close(const tsql::TSqlBatch* b, std::int32_t g, std::int32_t end, bool more) {
    from_ = (g >= 0 ? g : end) + 1;
    previousEnd_ = printer_.EndLineWithTrailing(b);
    ++batches_;
    goLineGoesOn_ = false;
    if (g >= 0) Follow(g);
    // The next part starts with a hard line: whatever follows writes
    // one first, since something was written.  (Not so after a GO whose
    // line goes on: what follows stays on that line, in the same part.)
    if (take_ != nullptr && more && !goLineGoesOn_) {
        (*take_)(parts_);
        parts_.clear();
    }
}

void SqlPrinter::ScriptWriter::Flush(std::vector<const Doc*>& statements) {
    if (!statements.empty()) any_ = true;
    parts_.insert(parts_.end(), statements.begin(), statements.end());
    statements.clear();
    if (parts_.empty()) return;
    (*take_)(parts_);
    parts_.clear();
    // Only a node just printed is asked about (whether it was written
    // as source text): the statements handed over are never asked
    // about again, and the sets stay the size of one statement's.
    printer_.ForgetPrintedStatements();
}

void SqlPrinter::ScriptWriter::AddInParts(const tsql::TSqlBatch* b) {
    SqlPrinter& p = printer_;
    if (p.depth_ >= kMaxDepth) {
        Add(p.Print(b));
        return;
    }
    // What Print does for a batch (it has no terminators and is never
    // passed through whole), with the parts written so far handed over
    // before each of its statements that starts a line.
    ++p.printCount_;
    CommentList leading = p.Remaining(p.comments_->Leading(b));
    CommentList trailing = p.Remaining(p.comments_->Trailing(b));
    if (!leading.empty()) Add(CommentDocs::AllLeading(p.docs_, leading));
    const StatementFlush flush = [this](std::vector<const Doc*>& statements) { Flush(statements); };
    ++p.depth_;
    p.statementFlush_ = &flush;
    const Doc* doc;
    try {
        doc = p.PrintCore(b);
    } catch (...) {
        p.statementFlush_ = nullptr;
        --p.depth_;
        throw;
    }
    p.statementFlush_ = nullptr;
    --p.depth_;
    Add(doc);
    if (!trailing.empty()) trailing = p.Remaining(trailing);
    if (!trailing.empty()) Add(CommentDocs::AllTrailing(p.docs_, trailing));
}

bool SqlPrinter::ScriptWriter::BeginStatements(const tsql::TSqlBatch* b, const tsql::TSqlStatement* first) {
    SqlPrinter& p = printer_;
    if (take_ == nullptr) return false;
    Open(b, first);
    // AddInParts' steps, spread over the calls: its batch's trailing
    // comments are known only at the end (and are looked at only then).
    if (p.depth_ >= kMaxDepth) return false;
    ++p.printCount_;
    CommentList leading = p.Remaining(p.comments_->Leading(b));
    if (!leading.empty()) Add(CommentDocs::AllLeading(p.docs_, leading));
    ++p.depth_;
    flush_ = [this](std::vector<const Doc*>& statements) { Flush(statements); };
    statementParts_.clear();
    run_ = StatementRun{&flush_, &statementParts_};
    return true;
}

void SqlPrinter::ScriptWriter::Statement(const tsql::TSqlStatement* statement, const tsql::TSqlStatement* next) {
    printer_.RunStatement(run_, statement, next);
    // The statement's nodes may go once this returns: nothing is asked about them again.
    printer_.ForgetPrintedStatements();
}

void SqlPrinter::ScriptWriter::EndStatements(const tsql::TSqlBatch* b, const tsql::TSqlStatement* last) {
    SqlPrinter& p = printer_;
    // PrintBatch's end, with the statements' parts not handed over.
    const std::int32_t end = p.BatchEnd(b);
    const std::int32_t g = SqlTokens::FindBatchTerminator(*p.tokens_, end);
    if (g >= 0) p.ClaimCommentsPastGo(b, g);
    std::vector<const Doc*> parts{p.docs_.Concat(statementParts_)};
    statementParts_.clear();
    p.CloseBatch(b, last, end, parts);
    --p.depth_;
    Add(p.docs_.Concat(parts));
    CommentList trailing = p.Remaining(p.comments_->Trailing(b));
    if (!trailing.empty()) Add(CommentDocs::AllTrailing(p.docs_, trailing));
    Close(b, g, end, false);
}

std::vector<const Doc*> SqlPrinter::ScriptWriter::Finish() {
    SqlPrinter& p = printer_;
    if (batches_ == 0) {
        const CommentList& dangling = p.comments_->Dangling(script_);
        if (!p.HasSignificantText(0, p.Count() - 1)) {
            parts_.push_back(CommentDocs::Dangling(p.docs_, dangling));
        } else {
            if (!dangling.empty())
                parts_.insert(parts_.end(), {CommentDocs::Dangling(p.docs_, dangling), Doc::HardLine});
            parts_.push_back(p.UnownedRegion(0, p.Count() - 1, nullptr));
        }
        return std::move(parts_);
    }
    if (p.HasSignificantText(from_, p.Count() - 1)) {
        Add(AfterGo());
        Add(p.UnownedRegion(from_, p.Count() - 1, nullptr));
        p.commentsPastGo_.clear();
    }
    return std::move(parts_);
}

void SqlPrinter::ScriptWriter::Follow(std::int32_t go) {
    goLineGoesOn_ = printer_.GoLineGoesOn(go);
    const tsql::TSqlParserToken* after = printer_.Token(go + 1);
    // A comment right after GO is written apart from it, as a blank would be.
    blankAfterGo_ = after != nullptr && tsql::IsWhiteSpaceOrComment(after->TokenType);
}

const Doc* SqlPrinter::ScriptWriter::AfterGo() {
    // The client tools take a line for a batch separator only when GO
    // stands alone on it: what followed GO on its line stays there.
    if (!goLineGoesOn_) return Doc::HardLine;
    goLineGoesOn_ = false;
    return blankAfterGo_ ? printer_.docs_.TextRef(u" ") : Doc::Empty;
}

const Doc* SqlPrinter::PrintBeginEnd(const Fragment* node) {
    auto* block = tsql::As<tsql::BeginEndBlockStatement>(node);
    const tsql::StatementList* list = block->StatementList();
    if (list == nullptr || list->Statements().Count() == 0) return Passthrough(node, "PrintBeginEnd", 1);
    const auto& statements = list->Statements();
    const Fragment* firstStatement = statements[0];
    const Fragment* lastStatement = statements[statements.Count() - 1];
    std::int32_t end = -1;
    if (!text::EqualsIgnoreCaseAscii(
            SignificantTextBetween(lastStatement->LastTokenIndex() + 1, RangeEndBeforeTerminators(node)), "END")) {
        end = WordAfterTail(lastStatement, RangeEndBeforeTerminators(node), "END");
        if (end < 0) return Passthrough(node, "PrintBeginEnd", 2);
    }
    std::int32_t d = EffectiveFirstToken(firstStatement);
    std::int32_t e = LastCodeToken(node->FirstTokenIndex(), d - 1);
    const tsql::TSqlParserToken* begin = Token(node->FirstTokenIndex());
    bool split = e > node->FirstTokenIndex() && Token(e)->TokenType == TSqlTokenType::Semicolon &&
                 begin != nullptr && Token(e)->Line() > begin->Line();
    const Doc* head = Slice(node->FirstTokenIndex(), split ? e - 1 : d - 1, false);
    const Doc* opener = Doc::Empty;
    if (split) {
        const Doc* hoisted = HoistLeadingBefore(firstStatement, e, e);
        opener = docs_.Concat({hoisted != nullptr ? hoisted : Doc::Empty, docs_.TextRef(u";")});
    }
    const Doc* body = Print(list);
    const Doc* tail = end < 0 ? Doc::Empty : StatementTail(lastStatement, lastStatement->LastTokenIndex() + 1, end - 1);
    return docs_.Concat(
        {head, docs_.Indent(docs_.Concat({Doc::HardLine, opener, body, tail})), Doc::HardLine, Keyword(u"END")});
}

bool SqlPrinter::TryPrintCtes(const tsql::StatementWithCtesAndXmlNamespaces* statement, const Doc*& doc) {
    doc = Doc::Empty;
    const tsql::WithCtesAndXmlNamespaces* w = statement->WithCtesAndXmlNamespaces();
    if (w == nullptr) return true;
    if (w->ChangeTrackingContext() != nullptr ||
        (w->CommonTableExpressions().Count() == 0 && w->XmlNamespaces() == nullptr))
        return false;
    doc = docs_.Concat({Print(w), Doc::HardLine});
    return true;
}

std::int32_t SqlPrinter::CteBodyStart(const tsql::StatementWithCtesAndXmlNamespaces* statement) const {
    const tsql::WithCtesAndXmlNamespaces* w = statement->WithCtesAndXmlNamespaces();
    return w != nullptr ? w->LastTokenIndex() + 1 : statement->FirstTokenIndex();
}

bool SqlPrinter::TryPrintOptionClause(const Fragment* statement, const FragmentList& hints, const Fragment* lastClause,
                                      const Doc*& doc) {
    doc = Doc::Empty;
    if (hints.empty()) return NothingAfter(lastClause, statement);
    std::int32_t a = lastClause->LastTokenIndex() + 1;
    std::int32_t b = RangeEndBeforeTerminators(statement);
    std::int32_t c = FirstSignificantToken(a, b);
    if (c < 0) return false;
    if (!text::StartsWithIgnoreCaseAscii(SignificantTextBetween(a, b), "option")) return false;
    if (hints.front()->FirstTokenIndex() < a || hints.back()->LastTokenIndex() > b || !NoCommentsIn(c, b)) return false;
    bool anyTableHint = std::any_of(hints.begin(), hints.end(), [](const Fragment* h) {
        return h->FragmentKind() == tsql::NodeKind::TableHintsOptimizerHint;
    });
    doc = docs_.Concat({Doc::HardLine, WithComments(hints.front(), Slice(c, b, !anyTableHint))});
    return true;
}

bool SqlPrinter::IsPlainParenthesised(const Fragment* outer, const Fragment* inner) const {
    return SignificantTextIs(outer->FirstTokenIndex(), EffectiveFirstToken(inner) - 1, u"(") &&
           SignificantTextIs(inner->LastTokenIndex() + 1, outer->LastTokenIndex(), u")");
}

const Doc* SqlPrinter::PrintPartsRecased(const Fragment* node) { return PrintParts(node, true, {}); }

const Doc* SqlPrinter::PrintPartsKept(const Fragment* node) { return PrintParts(node, false, {}); }

}  // namespace kelvra::formatter
