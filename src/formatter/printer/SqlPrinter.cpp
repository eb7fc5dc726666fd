// The printer's entry, its dispatch machinery and generic printing.
#include "formatter/printer/SqlPrinter.h"

#include <algorithm>
#include <stdexcept>

#include "formatter/syntax/SqlTokens.h"
#include "tsql/tree/Tree.h"

namespace kelvra::formatter {

using tsql::TSqlTokenType;

namespace {

const tsql::TSqlTokenList& NoTokens() {
    static const tsql::TSqlTokenList empty;
    return empty;
}

// Lists every descendant of Parent that lies inside Parent's range; with
// UnvisitedToo also those the tree stores without visiting them.
class ChildCollector final : public tsql::TSqlFragmentVisitor {
public:
    ChildCollector(const Fragment* parent, FragmentList& found, bool unvisitedToo)
        : TSqlFragmentVisitor(true), Parent(parent), Found(found), UnvisitedToo(unvisitedToo) {}
    using TSqlFragmentVisitor::Visit;
    void Visit(tsql::TSqlFragment* r) override {
        if (r != Parent && r->FirstTokenIndex() >= Parent->FirstTokenIndex() &&
            r->LastTokenIndex() <= Parent->LastTokenIndex() && r->LastTokenIndex() >= r->FirstTokenIndex())
            Found.push_back(r);
        if (UnvisitedToo) tsql::AcceptUnvisitedChildren(r, this);
    }
    const Fragment* Parent;
    FragmentList& Found;
    bool UnvisitedToo;
};

}  // namespace

SqlPrinter::SqlPrinter(const Fragment* root, const CommentMap* comments, const FormatOptions& options, DocArena& docs,
                       FragmentList* passthroughSink)
    : comments_(comments), tokens_(nullptr), options_(options), docs_(docs), passthroughSink_(passthroughSink) {
    if (root == nullptr) throw std::invalid_argument("root");
    if (comments == nullptr) throw std::invalid_argument("comments");
    tokens_ = root->ScriptTokenStream() != nullptr ? root->ScriptTokenStream() : &NoTokens();
}

const Doc* SqlPrinter::PrintGuarded(const Fragment* node, bool& passedThroughHere) {
    ++printCount_;
    const Doc* doc;
    const Fragment* const outer = printing_;
    const bool outerPassedThrough = printingPassedThrough_;
    printing_ = node;
    printingPassedThrough_ = false;
    if (depth_ >= kMaxDepth) {
        doc = Passthrough(node, "Print", 1);
    } else {
        ++depth_;
        try {
            doc = PrintCore(node);
        } catch (...) {
            --depth_;
            printing_ = outer;
            printingPassedThrough_ = outerPassedThrough;
            throw;
        }
        --depth_;
    }
    passedThroughHere = printingPassedThrough_;
    printing_ = outer;
    printingPassedThrough_ = outerPassedThrough;
    return doc;
}

const Doc* SqlPrinter::Print(const Fragment* node) {
    if (node == nullptr) throw std::invalid_argument("node");
    // (Most nodes own no comment: one test answers both look-ups.)
    const bool mayOwn = comments_->MayLeadOrTrail(node);
    bool passedThroughHere = false;
    // Nor do most end a statement: nothing then goes around their document.
    if (!mayOwn && !tsql::IsA<tsql::TSqlStatement>(node)) return PrintGuarded(node, passedThroughHere);
    CommentList leading, trailing;
    if (mayOwn) {
        leading = Remaining(comments_->Leading(node));
        trailing = Remaining(comments_->Trailing(node));
    }

    const Doc* doc = PrintGuarded(node, passedThroughHere);
    // The node's method may have written some of them where they stand (a
    // batch's before its GO; a comment between END and CONVERSATION, words
    // that lie before the range of the batch's first statement).
    if (!leading.empty()) leading = Remaining(leading);
    if (!trailing.empty()) trailing = Remaining(trailing);

    // Nothing below passes a node through, so one answer serves both tests.
    const bool passedThrough = passedThroughHere || WasPassedThrough(node);
    if (!passedThrough && tsql::IsA<tsql::TSqlStatement>(node)) {
        // Nothing from here on prints a node, so one set of vectors serves
        // every statement.
        std::vector<std::int32_t>& semicolons = semicolonScratch_;
        std::vector<std::int32_t>& claimed = claimedScratch_;
        semicolons.clear();
        claimed.clear();
        TrailingSemicolons(node, semicolons);
        for (auto it = semicolons.rbegin(); it != semicolons.rend(); ++it) {
            if (claimedSemicolons_.insert(*it).second) claimed.push_back(*it);
        }
        if (!claimed.empty()) {
            std::int32_t last = claimed.back();
            CommentList& inner = commentScratch_;
            inner.clear();
            for (const Comment* c : trailing) {
                if (c->TokenIndex < last) inner.push_back(c);
            }
            std::erase_if(trailing, [&](const Comment* c) { return c->TokenIndex <= last; });
            // A statement without children keeps a comment between its
            // semicolons as a dangling one, which its own printing (up to the
            // first semicolon) does not reach: it is written here too.
            const CommentList& dangling = comments_->Dangling(node);
            if (!dangling.empty()) {
                const std::int32_t first = claimed.front();
                for (const Comment* c : Remaining(dangling)) {
                    if (c->TokenIndex > first && c->TokenIndex < last && printedComments_.insert(c).second)
                        inner.push_back(c);
                }
                std::sort(inner.begin(), inner.end(),
                          [](const Comment* a, const Comment* b) { return a->TokenIndex < b->TokenIndex; });
            }
            ScratchStack<const Doc*>::Lease partsLease(docScratch_);
            std::vector<const Doc*>& parts = *partsLease;
            parts.push_back(doc);
            std::size_t i = 0;
            for (std::size_t k = 0; k < claimed.size(); ++k) {
                std::int32_t s = claimed[k];
                bool wrote = false;
                while (i < inner.size() && inner[i]->TokenIndex < s) {
                    if (inner[i]->BlankLineBefore && options_.MaxBlankLines > 0) parts.push_back(Doc::HardLine);
                    parts.push_back(CommentDocs::Trailing(docs_, *inner[i]));
                    ++i;
                    wrote = true;
                }
                if (wrote) {
                    parts.push_back(Doc::HardLine);
                } else if (k == 0 && brokenBeforeTerminator_.count(node) == 0 && CommentEndsLineBefore(node, s, true)) {
                    parts.push_back(Doc::HardLine);
                } else if (k > 0 && Token(claimed[k - 1])->Line() < Token(s)->Line()) {
                    parts.push_back(Doc::HardLine);
                } else {
                    std::int32_t c = LastCodeToken(node->FirstTokenIndex(), s - 1);
                    if (c >= 0 && DeferredCommentIn(c + 1, s - 1)) parts.push_back(Doc::LineSuffixBoundary);
                }
                parts.push_back(docs_.TextRef(u";"));
            }
            doc = docs_.Concat(parts);
        }
    }

    if (passedThrough) {
        // (Most nodes own no comment: nothing to drop.)
        if (!leading.empty()) {
            std::int32_t first = EffectiveFirstToken(node);
            std::erase_if(leading, [&](const Comment* c) { return c->TokenIndex >= first; });
        }
        std::erase_if(trailing, [&](const Comment* c) { return c->TokenIndex <= node->LastTokenIndex(); });
    }
    if (leading.empty() && trailing.empty()) return doc;
    return docs_.Concat({CommentDocs::AllLeading(docs_, leading), doc, CommentDocs::AllTrailing(docs_, trailing)});
}

SqlPrinter::Method SqlPrinter::Lookup(tsql::NodeKind kind) const {
    auto k = static_cast<std::int32_t>(kind);
    return k >= 0 && k < tsql::kNodeKindCount ? dispatch_[static_cast<std::size_t>(k)] : nullptr;
}

const Doc* SqlPrinter::PrintCore(const Fragment* node) {
    if (node == nullptr) throw std::invalid_argument("node");
    Method method = Lookup(node->FragmentKind());
    return method != nullptr ? (this->*method)(node) : PrintDefault(node);
}

const Doc* SqlPrinter::PrintDefault(const Fragment* node) {
    return IsGenericCandidate(node) ? PrintGeneric(node) : Passthrough(node, "PrintCore", 1);
}

bool SqlPrinter::IsGenericCandidate(const Fragment* node) const {
    using namespace tsql;
    if (IsA<ScalarExpression>(node) || IsA<BooleanExpression>(node) || IsA<Identifier>(node) ||
        IsA<MultiPartIdentifier>(node) || IsA<DataTypeReference>(node) || IsA<TableReference>(node))
        return false;
    NodeKind k = node->FragmentKind();
    return k != NodeKind::BinaryQueryExpression && k != NodeKind::QueryParenthesisExpression &&
           k != NodeKind::QuerySpecification && k != NodeKind::StatementList;
}

const Doc* SqlPrinter::PrintGeneric(const Fragment* node) {
    if (node->FirstTokenIndex() < 0 || node->LastTokenIndex() < node->FirstTokenIndex())
        return Passthrough(node, "PrintGeneric", 1);
    // PrintGeneric recurses through PrintParts: its list is a leased one.
    FragmentLease childrenLease(fragmentScratch_);
    FragmentList& children = *childrenLease;
    ImmediateChildren(node, children);
    std::int32_t end = tsql::IsA<tsql::TSqlStatement>(node) ? RangeEndBeforeTerminators(node) : node->LastTokenIndex();
    std::int32_t tail = children.empty() ? node->FirstTokenIndex() : children.back()->LastTokenIndex() + 1;
    if (!NoCommentsIn(tail, end)) return Passthrough(node, "PrintGeneric", 2);
    if (!ChildrenAreInOrder(node, children)) return Passthrough(node, "PrintGeneric", 3);
    if (HasLexicallySignificantSpacing(node->FirstTokenIndex(), end)) return Passthrough(node, "PrintGeneric", 4);
    if (CommentBeforeWordsBetween(node, children)) return Passthrough(node, "PrintGeneric", 5);
    if (BlockCommentPastLineComment(children)) return Passthrough(node, "PrintGeneric", 6);
    genericPrinted_.insert(node);
    return docs_.Indent(PrintParts(node, false, children, nullptr, true));
}

FragmentList SqlPrinter::ImmediateChildren(const Fragment* node, bool unvisitedToo) const {
    FragmentList result;
    ImmediateChildren(node, result, unvisitedToo);
    return result;
}

std::unordered_set<std::int32_t> SqlPrinter::WordsBesideNames(const Fragment* node, std::int32_t first,
                                                             std::int32_t last) const {
    std::unordered_set<std::int32_t> words;
    first = std::max(first, 0);
    last = std::min(last, Count() - 1);
    for (std::int32_t i = first; i <= last; ++i) {
        if (Token(i)->TokenType == TSqlTokenType::Identifier) words.insert(i);
    }
    if (words.empty()) return words;
    FragmentList found;
    ChildCollector collector(node, found, true);
    const_cast<Fragment*>(node)->Accept(&collector);
    for (const Fragment* f : found) {
        if (!tsql::IsA<tsql::Identifier>(f) || f->LastTokenIndex() < first || f->FirstTokenIndex() > last) continue;
        for (std::int32_t i = f->FirstTokenIndex(); i <= f->LastTokenIndex(); ++i) words.erase(i);
    }
    return words;
}

void SqlPrinter::ImmediateChildren(const Fragment* node, FragmentList& result, bool unvisitedToo) const {
    // The visit prints nothing, so one set of working vectors serves every call.
    FragmentList& found = childrenFound_;
    found.clear();
    ChildCollector collector(node, found, unvisitedToo);
    const_cast<Fragment*>(node)->Accept(&collector);
    // One sort in range order (start, widest first, then visiting order)
    // finds both the nodes that repeat an earlier node's range (the first
    // visited of a range is kept) and those inside another kept node: found
    // nodes come parent before child, so a sweep over the sorted ranges sees
    // each covering node before what it covers, without a quadratic test.
    std::vector<std::uint32_t>& byStart = childrenOrder_;
    byStart.resize(found.size());
    for (std::uint32_t k = 0; k < byStart.size(); ++k) byStart[k] = k;
    std::sort(byStart.begin(), byStart.end(), [&](std::uint32_t a, std::uint32_t b) {
        const Fragment* x = found[a];
        const Fragment* y = found[b];
        if (x->FirstTokenIndex() != y->FirstTokenIndex()) return x->FirstTokenIndex() < y->FirstTokenIndex();
        if (x->LastTokenIndex() != y->LastTokenIndex()) return x->LastTokenIndex() > y->LastTokenIndex();
        return a < b;
    });
    std::vector<bool>& dropped = childrenDropped_;
    dropped.assign(found.size(), false);
    std::int32_t coverEnd = -1;
    const Fragment* previous = nullptr;
    for (std::uint32_t k : byStart) {
        const Fragment* f = found[k];
        if (previous != nullptr && previous->FirstTokenIndex() == f->FirstTokenIndex() &&
            previous->LastTokenIndex() == f->LastTokenIndex()) {
            dropped[k] = true;  // the same range as a node visited before it
            continue;
        }
        previous = f;
        if (f->LastTokenIndex() <= coverEnd)
            dropped[k] = true;  // ranges kept are distinct, so it lies strictly inside an earlier one
        else
            coverEnd = f->LastTokenIndex();
    }
    result.clear();
    result.reserve(static_cast<std::size_t>(std::count(dropped.begin(), dropped.end(), false)));
    for (std::size_t k = 0; k < found.size(); ++k) {
        if (!dropped[k]) result.push_back(found[k]);
    }
}

bool SqlPrinter::ChildrenAreInOrder(const Fragment* node, const FragmentList& children) const {
    auto byStart = [](const Fragment* a, const Fragment* b) { return a->FirstTokenIndex() < b->FirstTokenIndex(); };
    auto inOrder = [&](const FragmentList& ordered) {
        std::int32_t position = node->FirstTokenIndex();
        for (const Fragment* child : ordered) {
            if (EffectiveFirstToken(child) < position) return false;
            position = child->LastTokenIndex() + 1;
        }
        return true;
    };
    // The children mostly come in start order already: then the sorted copy
    // would be the list itself.
    if (std::is_sorted(children.begin(), children.end(), byStart)) return inOrder(children);
    FragmentList ordered = children;
    std::stable_sort(ordered.begin(), ordered.end(), byStart);
    return inOrder(ordered);
}

namespace {

bool DotBesideNumber(const tsql::TSqlParserToken* x, const tsql::TSqlParserToken* y) {
    return x->TokenType == TSqlTokenType::Dot &&
           (y->TokenType == TSqlTokenType::Integer || y->TokenType == TSqlTokenType::Numeric ||
            y->TokenType == TSqlTokenType::Real);
}

bool NumberFromItsPoint(const tsql::TSqlParserToken* t) {
    if (t->Text().empty() || t->Text().front() != u'.') return false;
    return t->TokenType == TSqlTokenType::Numeric || t->TokenType == TSqlTokenType::Real ||
           t->TokenType == TSqlTokenType::Money;
}

}  // namespace

bool SqlPrinter::IsDotBesideNumber(std::int32_t a, std::int32_t b) const {
    const tsql::TSqlParserToken* x = Token(a);
    const tsql::TSqlParserToken* y = Token(b);
    return x != nullptr && y != nullptr && DotBesideNumber(x, y);
}

bool SqlPrinter::CommentBeforeWordsBetween(const Fragment* node, const FragmentList& children) const {
    FragmentList ordered = children;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Fragment* a, const Fragment* b) { return a->FirstTokenIndex() < b->FirstTokenIndex(); });
    std::int32_t position = node->FirstTokenIndex();
    for (const Fragment* child : ordered) {
        std::int32_t word = LastCodeToken(position, EffectiveFirstToken(child) - 1);
        if (word >= 0) {
            for (const Comment* c : CommentsIn(position, word - 1)) {
                const Fragment* owner = comments_->Owner(c);
                if (printedComments_.count(c) == 0 && owner != nullptr && owner->FirstTokenIndex() > word) return true;
            }
        }
        position = std::max(position, child->LastTokenIndex() + 1);
    }
    return false;
}

bool SqlPrinter::BlockCommentPastLineComment(const FragmentList& children) const {
    for (const Fragment* child : children) {
        if (!comments_->HasAny(child)) continue;
        bool afterLineComment = false;
        for (const Comment* c : comments_->Trailing(child)) {
            if (afterLineComment && c->IsBlock && FirstCodeToken(child->LastTokenIndex() + 1, c->TokenIndex - 1) >= 0)
                return true;
            afterLineComment = afterLineComment || !c->IsBlock;
        }
    }
    return false;
}

bool SqlPrinter::HasLexicallySignificantSpacing(std::int32_t first, std::int32_t last) const {
    // The tokens are read through one pointer a run (each is looked at next
    // to the code token before it).
    const tsql::TSqlParserToken* previous = nullptr;
    std::int32_t previousAt = -1;
    return !SqlTokens::ForEachIn(*tokens_, std::max(first, 0), last, [&](std::int32_t i, const tsql::TSqlParserToken* t) {
        if (tsql::IsWhiteSpaceOrComment(t->TokenType)) return true;
        if (previous != nullptr && (DotBesideNumber(previous, t) || DotBesideNumber(t, previous))) return false;
        // A number that begins with its point and touches the token before
        // it: the dotted words of an address (10.0.0.1 lexes as 10.0 .0 .1)
        // would fall apart with blanks between them.
        if (previousAt == i - 1 && NumberFromItsPoint(t)) return false;
        previous = t;
        previousAt = i;
        return true;
    });
}

bool SqlPrinter::StartsWithPoint(std::int32_t index) const {
    const tsql::TSqlParserToken* t = Token(index);
    return t != nullptr && NumberFromItsPoint(t);
}

}  // namespace kelvra::formatter
