// The syntax-tree printer: turns the tree of one parsed script into a
// document for the layout printer.
//
// One printer per script: the pipeline creates it over the root, the comment
// map and the options, calls Print on the root once (or PrintInParts, which
// hands the same document over batch by batch), and then hands
// KeywordPositions() to the round-trip verifier.  Print is the one entry
// through which every printing method prints a child: it places the child's
// leading and trailing comments, guards the nesting depth (200 levels; deeper
// nodes print as source text), dispatches on the node's class (PrintCore),
// and writes a statement's terminating semicolons.
//
// Any method that cannot lay its node out with certainty returns
// Passthrough(node, ...): the node's source text.  Only that node falls back;
// the proof (re-parse and token comparison) catches whatever slips through,
// so a missing or declining method only lowers the layout quality.
//
// ---- Adding printing methods ------------------------------------------------
// The printer is one class whose methods are spread over files by node
// family: SqlPrinter.cpp (entry, dispatch machinery, generic printing),
// SqlPrinterTokens.cpp (token-level printing, comment claiming, lists),
// SqlPrinterDispatch.cpp (the dispatch table), and one SqlPrinter<Family>.cpp
// per family of statements, clauses or expressions (SqlPrinterScript.cpp for
// scripts, batches, statement lists and blocks).  Each family has one file
// in families/ that declares its methods and holds its rows of the dispatch
// table; this header keeps the machinery.  To add a method for a node class:
//   1. declare it in the declarations section of its family's .inc file, as
//      a member `const Doc* PrintX(const tsql::TSqlFragment* node)` (cast the
//      node with tsql::As<T> inside) — methods with extra parameters get a
//      small adapter of that shape for the table;
//   2. define it in the family's own .cpp file;
//   3. add its row to the rows section of the same .inc file:
//      `Exactly<tsql::SelectStatement>(&SqlPrinter::PrintSelectStatement)` or
//      `IsA<tsql::SetOnOffStatement>(...)`.  Rows are tested in table order;
//      keep exact rows of subclasses before the IsA row of their base.
// A node class without a row is printed by PrintGeneric when it is a
// statement, clause or option (IsGenericCandidate), else as source text.
// A method that finds its node's tokens not in the shape it expects returns
// Passthrough; it may also call PrintDefault to take the last row's path.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "formatter/comments/CommentMap.h"
#include "formatter/api/FormatOptions.h"
#include "formatter/doc/Doc.h"
#include "formatter/syntax/KeywordPositionSet.h"
#include "formatter/syntax/PointerSet.h"
#include "formatter/syntax/ScratchStack.h"
#include "formatter/syntax/TokenIndexSet.h"
#include "tsql/tokens/TSqlParserToken.h"

namespace kelvra::tsql {
class TSqlFragment;
class TSqlScript;
class TSqlBatch;
class TSqlStatement;
class StatementList;
class StatementWithCtesAndXmlNamespaces;
class OptimizerHint;
enum class NodeKind : std::int32_t;
}  // namespace kelvra::tsql

namespace kelvra::formatter {

using Fragment = tsql::TSqlFragment;
using FragmentList = std::vector<const tsql::TSqlFragment*>;

// The nodes of a tree list (anything with Count() and operator[]), in order.
template <class List>
FragmentList FragmentsOf(const List& list) {
    FragmentList result;
    result.reserve(static_cast<std::size_t>(list.Count()));
    for (std::int32_t i = 0; i < list.Count(); ++i) result.push_back(list[i]);
    return result;
}

// Appends the nodes of a tree list to `into`, in order: FragmentsOf into a
// vector the caller already holds (a leased one, see ScratchStack).
template <class List>
void AppendFragments(FragmentList& into, const List& list) {
    into.reserve(into.size() + static_cast<std::size_t>(list.Count()));
    for (std::int32_t i = 0; i < list.Count(); ++i) into.push_back(list[i]);
}

class SqlPrinter {
public:
    // Nesting deeper than this prints as source text.
    static constexpr std::int32_t kMaxDepth = 200;

    // A printing method of the dispatch table.
    using Method = const Doc* (SqlPrinter::*)(const Fragment* node);

    // Null arguments throw std::invalid_argument("root") / ("comments").  The
    // documents are built in `docs`, which must outlive them.  The sink, when
    // given, receives every node printed as source text (diagnostics only).
    SqlPrinter(const Fragment* root, const CommentMap* comments, const FormatOptions& options, DocArena& docs,
               FragmentList* passthroughSink = nullptr);
    SqlPrinter(const SqlPrinter&) = delete;
    SqlPrinter& operator=(const SqlPrinter&) = delete;

    // ---- entry and dispatch ------------------------------------------------
    // The node's document with its comments and terminators; a null node
    // throws std::invalid_argument("node").
    const Doc* Print(const Fragment* node);
    // The root's document handed over one top-level part at a time, each
    // part as soon as it is complete: a script's batch with what stands
    // before it (comments and source text outside the batches, blank lines),
    // and last what follows the last batch.  The parts concatenated are
    // Print(root); every part after the first starts with a hard line, and no
    // document of one part is used by a later one, so `take` may lay a part
    // out and then let its documents go (DocArena::Rewind) before the next
    // is built.  A root that is not a script is one part.
    using PartSink = std::function<void(std::span<const Doc* const> part)>;
    void PrintInParts(const Fragment* root, const PartSink& take);
    // A batch of at least this many tokens is handed over one top-level
    // statement at a time (each part then starts with the statement's line
    // break), so that one large batch's document is never alive whole.
    static inline thread_local std::int32_t StatementPartsFromTokens = 8192;
    // Given the parts of a batch's statements written so far, before each
    // statement that starts a line (see PrintStatements).
    using StatementFlush = std::function<void(std::vector<const Doc*>& parts)>;
    // PrintStatements' steps over a list, one statement at a time: where the
    // parts go, and what is known of the statement before.
    struct StatementRun {
        const StatementFlush* flush = nullptr;
        std::vector<const Doc*>* parts = nullptr;
        bool any = false;
        // The last line of the tail written after the statement before (-1: none).
        std::int32_t tailEnd = -1;
        // The statement before: its range, and its last line with its trailing comments.
        std::int32_t previousFirst = -1, previousLast = -1, previousEnd = -1;
    };
    // A script's top-level parts built one batch at a time, for the batches
    // of the script's list or for batches that come one after another while
    // the script is parsed.  Each batch is given with the one after it (its
    // leading comments may be written before the GO that ends the batch);
    // of the batch before it only numbers are kept, so it may be gone.
    class ScriptWriter {
    public:
        // `asRoot`: the script is the root of PrintInParts, and the writer
        // takes Print's steps for it (the count, one level of depth) for as
        // long as it lives.  With `take` null the parts are only collected.
        ScriptWriter(SqlPrinter& printer, const tsql::TSqlScript* script, const PartSink* take, bool asRoot);
        ~ScriptWriter();
        ScriptWriter(const ScriptWriter&) = delete;
        ScriptWriter& operator=(const ScriptWriter&) = delete;
        // The next batch (next: the one after it, null for the last).  The
        // part of every batch but the last is given to `take`.
        void Batch(const tsql::TSqlBatch* batch, const tsql::TSqlBatch* next);
        // The same with the next batch's first statement given (the next
        // batch is given a statement at a time: its list is empty).
        void Batch(const tsql::TSqlBatch* batch, const tsql::TSqlBatch* next, const tsql::TSqlStatement* nextFirst);
        // A batch that no GO follows, given one top-level statement at a
        // time while it is parsed, as Batch hands over a large batch: Begin
        // with its first statement (false: it cannot be, the writer is not to
        // be used further), each statement once the one after it is known
        // (null for the last), and End once the batch and its comments are
        // whole.  Of a statement given only numbers are kept afterwards.
        bool BeginStatements(const tsql::TSqlBatch* batch, const tsql::TSqlStatement* first);
        void Statement(const tsql::TSqlStatement* statement, const tsql::TSqlStatement* next);
        void EndStatements(const tsql::TSqlBatch* batch, const tsql::TSqlStatement* last);
        // What follows the last batch: answers the parts not given.
        std::vector<const Doc*> Finish();

    private:
        void Begin();
        void Add(const Doc* doc);
        // What Batch writes before the batch.
        void Open(const tsql::TSqlBatch* batch, const tsql::TSqlStatement* first);
        // What Batch does after the batch, whose GO (-1: none) and last token are given.
        void Close(const tsql::TSqlBatch* batch, std::int32_t go, std::int32_t end, bool more);
        // Hands the statement parts written so far to `take` (see AddInParts).
        void Flush(std::vector<const Doc*>& statements);
        // What comes between the GO that ended the batch before and what
        // follows it: a line break, or a blank when the GO's line goes on.
        const Doc* AfterGo();
        // Takes note of what follows the GO at `go` on its line.
        void Follow(std::int32_t go);
        // Print(batch)'s steps, its statements handed to `take` as they are
        // printed.
        void AddInParts(const tsql::TSqlBatch* batch);

        SqlPrinter& printer_;
        const tsql::TSqlScript* script_;
        const PartSink* take_;
        bool asRoot_;
        bool begun_ = false;
        // Whether anything was written: the parts given away count too.
        bool any_ = false;
        std::vector<const Doc*> parts_;
        // The batch given a statement at a time: its statements' parts, and
        // the run over them.
        std::vector<const Doc*> statementParts_;
        StatementFlush flush_;
        StatementRun run_;
        std::int32_t batches_ = 0;
        std::int32_t from_ = 0;
        // Where the batch before ended, its trailing comments included (line).
        std::int32_t previousEnd_ = -1;
        // The GO that ended the batch before has code after it on its line.
        bool goLineGoesOn_ = false;
        // A blank stood right after that GO.
        bool blankAfterGo_ = false;
    };
    // Forgets every node the printer has recorded (as printed generically or
    // as source text): for a caller that drops the nodes printed so far.
    void ForgetPrintedNodes();
    // The same for the nodes of the top-level statements printed so far, in
    // the middle of a batch handed over a statement at a time.
    void ForgetPrintedStatements();
    // The node's printing method, without comments.
    const Doc* PrintCore(const Fragment* node);
    // The last dispatch row: PrintGeneric for candidates, else Passthrough.
    const Doc* PrintDefault(const Fragment* node);
    bool IsGenericCandidate(const Fragment* node) const;
    const Doc* PrintGeneric(const Fragment* node);
    // The nodes inside the node's range that are not inside another one, in
    // visiting order, one per distinct range; `unvisitedToo`: also those
    // the tree stores in children its visitor leaves out (a backup's
    // encryptor, beside an option whose range does not cover it).
    FragmentList ImmediateChildren(const Fragment* node, bool unvisitedToo = false) const;
    // The same into `result` (a leased list, say), which it replaces.
    void ImmediateChildren(const Fragment* node, FragmentList& result, bool unvisitedToo = false) const;
    bool ChildrenAreInOrder(const Fragment* node, const FragmentList& children) const;
    // The Identifier tokens of first..last that no name below the node (an
    // Identifier) covers: the words a slice of the range re-cases while the
    // names keep their case (HASH(CustomerId) in a view's options).
    std::unordered_set<std::int32_t> WordsBesideNames(const Fragment* node, std::int32_t first,
                                                      std::int32_t last) const;
    // A comment the children's gaps hold before a word of the node's own, that
    // a later child writes: reprinting the words would move it past them.
    bool CommentBeforeWordsBetween(const Fragment* node, const FragmentList& children) const;
    // A child's block comment that trails it past punctuation after one of
    // its line comments: written on a line of its own before that
    // punctuation, it would lead the next child on the next run.
    bool BlockCommentPastLineComment(const FragmentList& children) const;
    bool HasLexicallySignificantSpacing(std::int32_t first, std::int32_t last) const;
    bool IsDotBesideNumber(std::int32_t a, std::int32_t b) const;
    // The token at `index` is a number written from its point (.5).
    bool StartsWithPoint(std::int32_t index) const;
    // Code follows the GO at `index` on its line (not only blanks and
    // comments): the line is no batch separator for the client tools.
    bool GoLineGoesOn(std::int32_t index) const;
    // The token at `index` is the word GO as a name (an identifier, not the
    // batch separator): its text must not begin a line.
    bool IsNameGo(std::int32_t index) const;

    // ---- token-level printing -------------------------------------------------
    // Tokens first..last with white space collapsed and keywords re-cased;
    // comments owned inside the range are written in place.
    const Doc* Slice(std::int32_t first, std::int32_t last, bool recaseIdentifiers,
                     const std::unordered_set<std::int32_t>* keywordTokens = nullptr, bool verbatim = false);
    // The node as its children (printed through Print) with the input tokens
    // between them; null entries of `children` are skipped.
    const Doc* PrintParts(const Fragment* node, bool recaseIdentifiers, const FragmentList& children,
                          const std::unordered_set<std::int32_t>* keywordTokens = nullptr, bool verbatim = false);
    // The node's source text, re-indented where that is safe.
    const Doc* Passthrough(const Fragment* node, std::string_view reason = "", std::int32_t place = 0);
    bool CanReindent(std::int32_t first, std::int32_t last) const;
    const Doc* Reindented(std::u16string_view text);
    const Doc* Keyword(std::u16string_view word);
    // A keyword written as a string literal, which lives for the whole run:
    // when casing leaves it as it is, the document refers to it uncopied.
    template <std::size_t N>
    const Doc* Keyword(const char16_t (&word)[N]) {
        return KeywordLiteral(std::u16string_view(word, N - 1));
    }
    const Doc* KeywordLiteral(std::u16string_view word);
    std::u16string SignificantTextBetween(std::int32_t first, std::int32_t last) const;
    // The same as a view: of the one code token's text when the range holds
    // one, else of `buffer`, which holds the text.
    std::u16string_view SignificantText(std::int32_t first, std::int32_t last, std::u16string& buffer) const;
    // !SignificantTextBetween(first, last).empty(), without building the text.
    bool HasSignificantText(std::int32_t first, std::int32_t last) const;
    // SignificantTextBetween(first, last) == text, without a string of its own.
    bool SignificantTextIs(std::int32_t first, std::int32_t last, std::u16string_view text) const;
    // The tokens of a region no node covers, keywords re-cased unless `verbatim`.
    const Doc* UnownedRegion(std::int32_t first, std::int32_t last, const Fragment* owner, bool verbatim = false);
    std::u16string TextBetween(const Fragment* a, const Fragment* b) const;
    // The same questions about TextBetween(a, b).
    bool HasTextBetween(const Fragment* a, const Fragment* b) const;
    bool TextBetweenIs(const Fragment* a, const Fragment* b, std::u16string_view text) const;
    const Doc* CasedTokensBetween(const Fragment* a, const Fragment* b);
    bool NothingAfter(const Fragment* node, const Fragment* statement) const;
    // `pastClaimedWords`: the words a printed node wrote beyond its range do
    // not count (ask once the clauses are printed).
    bool ClausesAbut(const FragmentList& clauses, bool pastClaimedWords = false) const;
    // Throws std::invalid_argument("clauses: no clause present") when all are null.
    const Fragment* LastOf(const FragmentList& clauses) const;
    std::int32_t EffectiveFirstToken(const Fragment* node) const;
    std::int32_t ClaimPrecedingWords(std::int32_t start, std::initializer_list<std::string_view> words) const;
    std::int32_t ClaimPrecedingKeyword(tsql::TSqlTokenType type, std::int32_t start, std::int32_t most) const;
    std::int32_t PreviousSignificantToken(std::int32_t index) const;
    std::int32_t FirstSignificantToken(std::int32_t first, std::int32_t last) const {
        return FirstCodeToken(first, last);
    }
    // Words a node writes beyond its own token range (the parser leaves
    // FOR SYSTEM_TIME ALL after a table's range): recorded once written, so
    // that the slices of the nodes around it and the text outside the
    // batches do not write them again.
    void ClaimWords(std::int32_t first, std::int32_t last);
    bool IsClaimedWord(std::int32_t index) const {
        return !claimedWords_.empty() && claimedWords_.count(index) != 0;
    }
    // Print(node) ends with the text of a trailing comment that stood on its
    // own line: what follows it must start the next line.
    bool EndsWithOwnLineComment(const Fragment* node) const;
    // Print(node) ends with a trailing comment held to the end of its line:
    // the next line break or boundary writes it.
    bool EndsWithHeldComment(const Fragment* node) const;
    // Print(node) ends with a trailing comment held at the start of a line
    // after one of its held-back ones.
    bool EndsWithHeldCommentOfItsOwnLine(const Fragment* node) const;
    // The slice of first..last starts with a comment it writes (its owner
    // lies inside) that stood on its own line: the slice starts a line.
    bool SliceStartsWithOwnLineComment(std::int32_t first, std::int32_t last);
    // SignificantTextBetween without the claimed words.
    std::u16string UnclaimedTextBetween(std::int32_t first, std::int32_t last) const;
    static bool NoSpaceBefore(std::u16string_view text);
    static bool NoSpaceAfter(std::u16string_view text);
    static bool Contains(const Fragment* outer, const Fragment* inner);
    // Drops from a list in start order every node that lies inside another
    // of the list (Contains), keeping the order of the rest.
    static void KeepOutermost(FragmentList& sorted);

    // ---- comment and terminator look-ups ------------------------------------
    // The comments not yet printed (the list itself when all are unprinted).
    CommentList Remaining(const CommentList& comments) const {
        // Most nodes own no comment: answered here, without a call.
        return comments.empty() ? CommentList() : RemainingOf(comments);
    }
    const Comment* CommentAt(std::int32_t index);
    // The comments whose tokens lie in first..last, in token order: a view of
    // the map's list of all comments.
    std::span<const Comment* const> CommentsIn(std::int32_t first, std::int32_t last) const;
    bool OwnedByThisSlice(std::int32_t index, std::int32_t first, std::int32_t last, const Comment*& comment);
    const Comment* LeadingCommentAt(const Fragment* node, std::int32_t index) const;
    bool NoCommentsIn(std::int32_t first, std::int32_t last) const;
    std::int32_t FirstCodeToken(std::int32_t first, std::int32_t last) const;
    std::int32_t LastCodeToken(std::int32_t first, std::int32_t last) const;
    // The semicolons that end the node's range, highest first.
    std::vector<std::int32_t> TrailingSemicolons(const Fragment* node) const;
    void TrailingSemicolons(const Fragment* node, std::vector<std::int32_t>& into) const;  // appends
    std::int32_t RangeEndBeforeTerminators(const Fragment* node) const;
    std::int32_t SliceStartCoveringComments(const Fragment* node) const;
    std::int32_t SliceEndCoveringComments(const Fragment* node) const;
    bool DeferredCommentIn(std::int32_t first, std::int32_t last) const;
    // A held-back comment in the range before a word (an operator, THEN)
    // that `next`, printed after the word, does not write: it ends the line
    // before the word.
    bool HeldCommentBefore(const Fragment* next, std::int32_t first, std::int32_t last) const;
    // (`first`: the batch's first statement, or null.)
    const Fragment* CommentOwnerOf(const tsql::TSqlBatch* batch, const Fragment* first) const;

    // ---- comment claiming -------------------------------------------------------
    // The node's leading comments, claimed, to be written before a keyword
    // that stands between them and the node; null when that is not possible.
    const Doc* HoistLeadingBefore(const Fragment* node, std::int32_t first, std::int32_t last);
    // The batch's trailing comments that stand after code past its GO (at
    // `go`), claimed: the text after the GO writes them where they stand.
    void ClaimCommentsPastGo(const tsql::TSqlBatch* batch, std::int32_t go);
    // The node's trailing comments in the range, claimed the same way for
    // the text no node covers there.
    void ClaimTrailingCommentsIn(const Fragment* node, std::int32_t first, std::int32_t last);
    // The same for the comments in the range that nodes inside it or after
    // it own (nothing prints a node inside it: its words are written as text).
    void ClaimLaterNodesCommentsIn(std::int32_t first, std::int32_t last);
    // The comment's owner starts in first..last.
    bool OwnerStartsIn(const Comment* comment, std::int32_t first, std::int32_t last) const;
    // Of the comments so claimed, the one at the token index, or null.
    const Comment* CommentPastGoAt(std::int32_t index) const;
    // Comments in the range that belong to a node after it, claimed, on lines
    // of their own one level deeper.
    const Doc* ClaimCommentsIn(std::int32_t first, std::int32_t last);
    // The doc wrapped in the node's leading, dangling and trailing comments.
    const Doc* WithComments(const Fragment* node, const Doc* doc);

    // ---- lists ----------------------------------------------------------------------
    const Doc* JoinList(const FragmentList& items);
    const Doc* ListSeparator();
    bool SeparatedBy(const FragmentList& items, std::u16string_view separator) const;
    const Doc* SeparatorBefore(const Fragment* node) const;

    // ---- shared by the statement families (SqlPrinterScript.cpp) --------------
    // `previous` given by its range.
    bool JoinsToPreviousStatement(std::int32_t previousFirst, std::int32_t previousLast,
                                  const Fragment* statement) const;
    // `previousEnd` the last line of the node before (EndLineWithTrailing).
    std::int32_t BlankLinesBetween(std::int32_t previousEnd, const Fragment* next) const;
    // The statement's step of a run: the line breaks before it, it, and
    // the tail between it and the next one (null: none).
    void RunStatement(StatementRun& run, const Fragment* statement, const Fragment* next);
    // What the batch writes after its last statement, up to its GO and
    // after it; `end` is its last token (BatchEnd).
    void CloseBatch(const tsql::TSqlBatch* batch, const Fragment* lastStatement, std::int32_t end,
                    std::vector<const Doc*>& parts);
    // The same with `previousEnd` the last line of the node before (EndLineWithTrailing).
    std::int32_t BlankLinesAfter(std::int32_t previousEnd, const Fragment* next) const;
    // The node's last line, or its last trailing comment's.
    std::int32_t EndLineWithTrailing(const Fragment* node) const;
    std::int32_t EndLineOfToken(std::int32_t index) const;
    std::int32_t EndLineOf(const Fragment* node) const;
    // The batch's last token: its range's, or further on the last code token
    // before the GO that ends it (or the script's end).  A node may store a
    // child its range does not cover (a scoped configuration's value), so a
    // statement, and the batch with it, can stop short of its tokens; what
    // lies between them and the GO is the batch's all the same.
    std::int32_t BatchEnd(const tsql::TSqlBatch* batch) const;
    // Tokens first..last after the statement's range that are its own, after
    // a blank on its line: written as the statement that ends there was,
    // keywords re-cased unless it kept its text (generic or passed through).
    const Doc* StatementTail(const Fragment* statement, std::int32_t first, std::int32_t last);
    // The word that closes what holds the statement (END, ELSE) after a tail
    // of the statement's: the last code token up to `last`; -1 when there is
    // no tail, the word is another or a comment stands before the word.
    std::int32_t WordAfterTail(const Fragment* statement, std::int32_t last, std::string_view word) const;
    bool TryPrintCtes(const tsql::StatementWithCtesAndXmlNamespaces* statement, const Doc*& doc);
    std::int32_t CteBodyStart(const tsql::StatementWithCtesAndXmlNamespaces* statement) const;
    bool TryPrintOptionClause(const Fragment* statement, const FragmentList& hints, const Fragment* lastClause,
                              const Doc*& doc);
    bool IsPlainParenthesised(const Fragment* outer, const Fragment* inner) const;
    // ( inner ) as one group, the inner part indented on a line of its own
    // when it breaks; the node's source text (reason `method`) when the
    // parentheses are not plain or a comment lies inside them.
    const Doc* PrintParenthesised(const Fragment* node, const Fragment* inner, std::string_view method);

    // ---- shared helpers of the query and expression families (SqlPrinterCalls.cpp)
    // Tokens first..last with identifiers and @@ variables re-cased as keywords.
    const Doc* WordSlice(std::int32_t first, std::int32_t last) { return Slice(first, last, true); }
    // Tokens first..last with only the tokens that carry no value re-cased.
    const Doc* KeywordSlice(std::int32_t first, std::int32_t last) { return Slice(first, last, false); }
    // The significant text with every blank removed.
    std::u16string BlankFreeTextBetween(std::int32_t first, std::int32_t last) const;
    // The same as a view: of a token's text when it holds no blank, else of
    // `buffer`, which holds the text.
    std::u16string_view BlankFreeText(std::int32_t first, std::int32_t last, std::u16string& buffer) const;
    bool BlankFreeIs(std::int32_t first, std::int32_t last, std::string_view ascii) const;
    bool TextIs(std::int32_t first, std::int32_t last, std::string_view ascii) const;
    // The opening of a call, tokens first..last up to its first argument, as
    // a keyword slice; a word after "(" (DISTINCT) keeps one blank after it.
    const Doc* OpeningSlice(std::int32_t first, std::int32_t last);
    // "(" soft-line args joined by "," line, soft-line ")" as one group.
    const Doc* ParenthesisedArguments(const Doc* open, const FragmentList& arguments);
    const Doc* CommaLineJoin(const FragmentList& items);
    // True when every comment in the range belongs to a node outside it (so
    // that node writes it); ranges replaced by literal text must pass this.
    bool CommentsFallOutside(std::int32_t first, std::int32_t last) const;
    std::int32_t FirstTokenOfType(tsql::TSqlTokenType type, std::int32_t first, std::int32_t last) const;
    std::int32_t LastTokenOfType(tsql::TSqlTokenType type, std::int32_t first, std::int32_t last) const;

    // ---- the families' printing methods: each family's file in families/
    //      declares its methods here and its rows of the dispatch table
#define KELVRA_PRINTER_DECLARATIONS
#include "formatter/printer/families/AllFamilies.inc"
#undef KELVRA_PRINTER_DECLARATIONS

    // ---- state ----------------------------------------------------------------------
    const CommentMap& Comments() const { return *comments_; }
    const tsql::TSqlTokenList& Tokens() const { return *tokens_; }
    const FormatOptions& Options() const { return options_; }
    DocArena& Docs() { return docs_; }
    const KeywordPositionSet& KeywordPositions() const { return keywordPositions_; }
    const AppendedPointerSet<Fragment>& PassedThrough() const { return passedThrough_; }
    PointerSet<Comment>& PrintedComments() { return printedComments_; }
    const PointerSet<Comment>& PrintedComments() const { return printedComments_; }
    TokenIndexSet& ClaimedSemicolons() { return claimedSemicolons_; }
    const std::unordered_map<const Fragment*, std::string>& PassthroughReasons() const { return passthroughReasons_; }
    const std::unordered_map<std::u16string, std::int32_t>& VerbatimIdentifiers() const { return verbatimIdentifiers_; }
    std::int32_t PassthroughCount() const { return passthroughCount_; }
    // The nodes laid out by PrintGeneric (re-cased tokens, generic spacing).
    const PointerSet<Fragment>& GenericPrinted() const { return genericPrinted_; }
    std::int32_t GenericCount() const { return static_cast<std::int32_t>(genericPrinted_.size()); }
    std::int32_t PrintCount() const { return printCount_; }
    std::int32_t Depth() const { return depth_; }

    // The word in keyword case.
    std::u16string Recase(std::u16string_view word) const;
    // The same as a view: of the word itself when casing leaves it as it
    // is, else of `out`, which holds the cased word.
    std::u16string_view RecaseInto(std::u16string_view word, std::u16string& out) const;

private:
    // The method of each node kind (null: PrintDefault), resolved once.
    static const Method* DispatchTable();
    Method Lookup(tsql::NodeKind kind) const;
    // Print's call of the node's method: counted, under the depth guard,
    // with the node as the one printing; `passedThroughHere` tells whether
    // the node was passed through while its method ran.
    const Doc* PrintGuarded(const Fragment* node, bool& passedThroughHere);
    CommentList RemainingOf(const CommentList& comments) const;
    // Calls `take` with each semicolon that ends the node's range, highest
    // first (TrailingSemicolons without the list).
    template <class Take>
    void ForEachTrailingSemicolon(const Fragment* node, Take take) const;
    // The text Slice writes for the code token `t` at `i` (re-cased into
    // `recased` when it is re-cased), with the records Slice keeps of it.
    std::u16string_view CodeTokenText(std::int32_t i, const tsql::TSqlParserToken* t, bool recaseIdentifiers,
                                      const std::unordered_set<std::int32_t>* keywordTokens, bool verbatim,
                                      std::u16string& recased);
    // The text of tokens first..last: a view of the token texts when they
    // lie side by side, else `copy` filled with them.
    std::u16string_view SourceText(std::int32_t first, std::int32_t last, std::u16string& copy) const;
    // Reindented; `borrowed` texts outlive the document and are not copied.
    const Doc* ReindentedText(std::u16string_view text, bool borrowed);
    bool WasPassedThrough(const Fragment* node) const { return passedThrough_.count(node) != 0; }
    const tsql::TSqlParserToken* Token(std::int32_t index) const { return tokens_->TryGet(index); }
    std::int32_t Count() const { return tokens_->Count(); }

    const Method* dispatch_ = DispatchTable();
    const CommentMap* comments_;
    const tsql::TSqlTokenList* tokens_;
    FormatOptions options_;
    DocArena& docs_;
    FragmentList* passthroughSink_;
    AppendedPointerSet<Fragment> passedThrough_;
    // The node whose method Print is running, and whether it was passed
    // through while it ran: Print's own question, answered without asking
    // the set (which is left for the nodes passed through elsewhere).
    const Fragment* printing_ = nullptr;
    bool printingPassedThrough_ = false;
    PointerSet<Fragment> genericPrinted_;
    PointerSet<Comment> printedComments_;
    const Doc* pendingBeforeGo_ = nullptr;
    // See ClaimCommentsPastGo.
    CommentList commentsPastGo_;
    // Set for the statements of the batch being handed over statement by
    // statement: PrintStatements gives it the parts written so far before
    // each statement that starts a line (and takes it, so that nested lists
    // do not see it).
    const StatementFlush* statementFlush_ = nullptr;
    // Where CommentsIn's last range started in the list of all comments: the
    // printer asks about ranges mostly in token order, so the next range
    // most often starts there too.
    mutable std::size_t commentsInHint_ = 0;
    TokenIndexSet claimedSemicolons_;
    std::unordered_set<std::int32_t> claimedWords_;
    // The statements whose method wrote BreakBeforeTerminator's line break.
    PointerSet<Fragment> brokenBeforeTerminator_;
    KeywordPositionSet keywordPositions_;
    std::unordered_map<const Fragment*, std::string> passthroughReasons_;
    std::unordered_map<std::u16string, std::int32_t> verbatimIdentifiers_;
    // Slice's working buffers (see there).
    std::u16string sliceText_;
    std::u16string sliceRecased_;
    std::vector<const Doc*> sliceParts_;
    // PrintParts's working vectors and buffer (see there).
    ScratchStack<const Fragment*> fragmentScratch_;
    ScratchStack<const Doc*> docScratch_;
    std::u16string partsText_;
    // The text of the questions that only compare a token range's text
    // (SignificantTextIs, TextIs): each is answered before the next is asked.
    mutable std::u16string compareText_;
    // ImmediateChildren's working vectors (see there).
    mutable FragmentList childrenFound_;
    mutable std::vector<std::uint32_t> childrenOrder_;
    mutable std::vector<bool> childrenDropped_;
    // Working vectors leased by the printing methods: a method that prints
    // children takes its lists of nodes and of parts from these stacks, so a
    // node costs no allocation once they have grown.
    using FragmentLease = ScratchStack<const Fragment*>::Lease;
    using DocLease = ScratchStack<const Doc*>::Lease;
    // Print's working vectors for a statement's terminators (see there).
    std::vector<std::int32_t> semicolonScratch_;
    std::vector<std::int32_t> claimedScratch_;
    CommentList commentScratch_;
    std::int32_t depth_ = 0;
    std::int32_t passthroughCount_ = 0;
    std::int32_t printCount_ = 0;
};

}  // namespace kelvra::formatter
