#include "formatter/comments/CommentAttacher.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "formatter/comments/LineBreaks.h"
#include "formatter/syntax/SqlTokens.h"
#include "tsql/tree/Tree.h"

namespace kelvra::formatter {

using tsql::TSqlTokenType;

namespace {

bool IsWhiteSpace(const tsql::TSqlParserToken* t) { return t->TokenType == TSqlTokenType::WhiteSpace; }
bool IsTrivia(const tsql::TSqlParserToken* t) { return tsql::IsWhiteSpaceOrComment(t->TokenType); }

// Clips an inclusive range to the list; false when nothing is left.
bool Clip(const tsql::TSqlTokenList& tokens, std::int32_t& from, std::int32_t& to) {
    if (from < 0) from = 0;
    if (to > tokens.Count() - 1) to = tokens.Count() - 1;
    return from <= to;
}

// A word starts here: a letter or "_".  ASCII is decided by the character;
// beyond ASCII, by the token (identifiers and keywords are words) or by the
// character having a case.
bool StartsWord(const tsql::TSqlParserToken* t) {
    if (t->Text().empty()) return false;
    char16_t c = t->Text()[0];
    if (c < 0x80) return c == u'_' || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    if (t->TokenType == TSqlTokenType::Identifier || tsql::IsKeyword(t->TokenType)) return true;
    return text::ToUpperInvariant(c) != c || text::ToLowerInvariant(c) != c;
}

// A walk that does the same for every node, whatever its class, in the
// fragment visitor's order (parent before children); Walk::Node(fragment)
// is called once per node.  The generated visitor makes one call per class
// a node is of (of which the walk needs one), so for the classes most nodes
// are of, the walk takes the node and goes on to its children at once.
template <class Walk>
class EveryNode : public tsql::TSqlFragmentVisitor {
public:
    EveryNode() : TSqlFragmentVisitor(true) {}
    using TSqlFragmentVisitor::ExplicitVisit;
    using TSqlFragmentVisitor::Visit;
    void Visit(tsql::TSqlFragment* f) final { static_cast<Walk*>(this)->Node(f); }

#define KELVRA_EVERY_NODE_AT_ONCE(Class)               \
    void ExplicitVisit(tsql::Class* f) final {         \
        static_cast<Walk*>(this)->Node(f);             \
        f->AcceptChildren(this);                       \
    }
    KELVRA_EVERY_NODE_AT_ONCE(Identifier)
    KELVRA_EVERY_NODE_AT_ONCE(StringLiteral)
    KELVRA_EVERY_NODE_AT_ONCE(VariableReference)
    KELVRA_EVERY_NODE_AT_ONCE(MultiPartIdentifier)
    KELVRA_EVERY_NODE_AT_ONCE(IntegerLiteral)
    KELVRA_EVERY_NODE_AT_ONCE(ColumnReferenceExpression)
    KELVRA_EVERY_NODE_AT_ONCE(SchemaObjectName)
    KELVRA_EVERY_NODE_AT_ONCE(BinaryExpression)
    KELVRA_EVERY_NODE_AT_ONCE(FunctionCall)
    KELVRA_EVERY_NODE_AT_ONCE(SelectScalarExpression)
    KELVRA_EVERY_NODE_AT_ONCE(BooleanComparisonExpression)
    KELVRA_EVERY_NODE_AT_ONCE(SqlDataTypeReference)
    KELVRA_EVERY_NODE_AT_ONCE(IdentifierOrValueExpression)
    KELVRA_EVERY_NODE_AT_ONCE(QuerySpecification)
    KELVRA_EVERY_NODE_AT_ONCE(BooleanBinaryExpression)
    KELVRA_EVERY_NODE_AT_ONCE(IfStatement)
    KELVRA_EVERY_NODE_AT_ONCE(NamedTableReference)
    KELVRA_EVERY_NODE_AT_ONCE(SetVariableStatement)
    KELVRA_EVERY_NODE_AT_ONCE(StatementList)
    KELVRA_EVERY_NODE_AT_ONCE(FromClause)
    KELVRA_EVERY_NODE_AT_ONCE(ExecuteParameter)
    KELVRA_EVERY_NODE_AT_ONCE(BeginEndBlockStatement)
#undef KELVRA_EVERY_NODE_AT_ONCE
};

class Collector final : public EveryNode<Collector> {
public:
    void Node(const tsql::TSqlFragment* f) { Fragments.push_back(f); }
    std::vector<const tsql::TSqlFragment*> Fragments;
};

bool HasRange(const tsql::TSqlFragment* f) {
    return f->FirstTokenIndex() >= 0 && f->LastTokenIndex() >= f->FirstTokenIndex();
}

// Counts the fragments with a token range: the nodes a tree will have.
class NodeCounter final : public EveryNode<NodeCounter> {
public:
    void Node(const tsql::TSqlFragment* f) { Count += HasRange(f) ? 1 : 0; }
    std::size_t Count = 0;
};

// A node's range: the fragment's, a TSqlBatch's extended to the GO that
// ends it; false when the fragment has no usable range.
bool NodeRange(const tsql::TSqlFragment* f, const tsql::TSqlTokenList& tokens, std::int32_t& start,
               std::int32_t& end) {
    if (!HasRange(f)) return false;
    start = f->FirstTokenIndex();
    end = f->LastTokenIndex();
    if (f->FragmentKind() == tsql::NodeKind::TSqlBatch) {
        std::int32_t t = SqlTokens::FindBatchTerminator(tokens, end);
        if (t >= 0) end = t;
    }
    return true;
}

// Makes the unsorted nodes of a tree, one per fragment with a token range.
class NodeCollector final : public EveryNode<NodeCollector> {
public:
    NodeCollector(const tsql::TSqlTokenList& tokens, text::BlockVector<FragmentTree::Node>& nodes)
        : tokens_(tokens), nodes_(nodes) {}
    void Node(const tsql::TSqlFragment* f) {
        std::int32_t position = order_++;
        std::int32_t start = 0, end = 0;
        if (NodeRange(f, tokens_, start, end)) nodes_.push_back({f, nullptr, start, end, position, 0});
    }

private:
    const tsql::TSqlTokenList& tokens_;
    text::BlockVector<FragmentTree::Node>& nodes_;
    std::int32_t order_ = 0;
};

// The nodes of a part of the tree (a batch, a statement) that no walk has
// counted, over the tokens start..end of its range.  About one node comes
// for every two tokens, so room for a little more is taken at once: the
// list seldom grows, and then once.
void CollectNodes(const tsql::TSqlFragment* part, std::int32_t start, std::int32_t end,
                  const tsql::TSqlTokenList& tokens, text::BlockVector<FragmentTree::Node>& nodes) {
    const auto range = static_cast<std::size_t>(end - start) + 1;
    nodes.reserve(range / 2 + range / 8 + 16);
    NodeCollector collector(tokens, nodes);
    const_cast<tsql::TSqlFragment*>(part)->Accept(&collector);
}

// Walks one batch and checks that every node it holds lies inside the
// batch's range (a batch without a range holds none with one).
class NodesInsideBatch final : public EveryNode<NodesInsideBatch> {
public:
    NodesInsideBatch(const tsql::TSqlTokenList& tokens, bool hasRange, std::int32_t start, std::int32_t end)
        : tokens_(tokens), hasRange_(hasRange), start_(start), end_(end) {}
    void Node(const tsql::TSqlFragment* f) {
        std::int32_t start = 0, end = 0;
        if (!NodeRange(f, tokens_, start, end)) return;
        ++Ranged;
        if (!hasRange_ || start < start_ || end > end_) Holds = false;
    }
    bool Holds = true;
    // The nodes with a range seen: the nodes the batch's tree will have.
    std::size_t Ranged = 0;

private:
    const tsql::TSqlTokenList& tokens_;
    bool hasRange_;
    std::int32_t start_, end_;
};

}  // namespace

// ---- FragmentTree ---------------------------------------------------------

const FragmentTree::Node* FragmentTree::ChildList::at(std::size_t i) const {
    if (i >= size_) throw std::out_of_range("FragmentTree::ChildList::at");
    return (*this)[i];
}

std::int32_t FragmentTree::Node::LastChildStartingAtOrBefore(std::int32_t i) const {
    const ChildList children = Children();
    if (children.empty()) return -1;
    std::int32_t lo = 0, hi = static_cast<std::int32_t>(children.size()) - 1;
    while (lo <= hi) {
        std::int32_t mid = lo + (hi - lo) / 2;
        if (i < children[static_cast<std::size_t>(mid)]->Start)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    return lo - 1;
}

const FragmentTree::Node* FragmentTree::Node::ChildContaining(std::int32_t i) const {
    std::int32_t k = LastChildStartingAtOrBefore(i);
    if (k < 0) return nullptr;
    const Node* child = Children()[static_cast<std::size_t>(k)];
    return child->ContainsIndex(i) ? child : nullptr;
}

std::pair<const FragmentTree::Node*, const FragmentTree::Node*> FragmentTree::Node::Neighbours(std::int32_t i) const {
    const ChildList children = Children();
    if (children.empty()) return {nullptr, nullptr};
    std::int32_t k = LastChildStartingAtOrBefore(i);
    const Node* prev = k >= 0 ? children[static_cast<std::size_t>(k)] : nullptr;
    const Node* next = static_cast<std::size_t>(k + 1) < children.size() ? children[static_cast<std::size_t>(k + 1)]
                                                                         : nullptr;
    return {prev, next};
}

std::vector<const tsql::TSqlFragment*> FragmentTree::CollectFragments(const tsql::TSqlFragment* root) {
    Collector collector;
    const_cast<tsql::TSqlFragment*>(root)->Accept(&collector);
    return std::move(collector.Fragments);
}

// The visiting order is unique, so this order is total: every sort yields
// the same sequence.  The visitor walks a node's children mostly in token
// order, so the nodes arrive as long ascending runs, each one a subtree or a
// row of them that a parent listed before an earlier sibling: each run is
// merged into the sorted part before it, which costs the run and the nodes
// it passes.  Should that ever add up to more than a few passes over the
// nodes, or a merge be large, one ordinary sort finishes the job instead.
void FragmentTree::SortByRange(std::span<Node> nodes) {
    auto before = [](const Node& a, const Node& b) {
        if (a.Start != b.Start) return a.Start < b.Start;
        if (a.End != b.End) return a.End > b.End;
        return a.Order < b.Order;
    };
    const auto first = nodes.begin();
    const std::size_t n = nodes.size();
    const std::size_t budget = 4 * n + 4096;
    std::size_t work = 0;
    // The shorter side of each merge waits here (one small buffer for all
    // merges: a temporary buffer per merge would be fresh memory every time).
    constexpr std::size_t kMostMerged = 4096;
    std::vector<Node> side;
    for (std::size_t i = 1; i < n;) {
        if (!before(nodes[i], nodes[i - 1])) {
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        while (j < n && !before(nodes[j], nodes[j - 1])) ++j;
        // The run [i, j) belongs after `to` and the sorted part before it.
        auto to = std::upper_bound(first, first + static_cast<std::ptrdiff_t>(i), nodes[i], before);
        work += j - static_cast<std::size_t>(to - first);
        const std::size_t shorter = std::min(i - static_cast<std::size_t>(to - first), j - i);
        if (work > budget || shorter > kMostMerged) {
            std::sort(first, nodes.end(), before);
            return;
        }
        auto mid = first + static_cast<std::ptrdiff_t>(i), last = first + static_cast<std::ptrdiff_t>(j);
        if (before(nodes[j - 1], *to)) {
            std::rotate(to, mid, last);  // the whole run comes first
        } else if (mid - to <= last - mid) {
            // Forward, from the copied left side: on ties the left goes first.
            side.assign(to, mid);
            auto l = side.begin();
            auto r = mid, out = to;
            while (l != side.end() && r != last) *out++ = before(*r, *l) ? *r++ : *l++;
            std::copy(l, side.end(), out);
        } else {
            // Backward, from the copied run: on ties the run goes last.
            side.assign(mid, last);
            auto r = side.end();
            auto l = mid, out = last;
            while (r != side.begin() && l != to) *--out = before(*(r - 1), *(l - 1)) ? *--l : *--r;
            std::copy_backward(side.begin(), r, out);
        }
        i = j;
    }
}

std::unique_ptr<FragmentTree> FragmentTree::Build(const tsql::TSqlFragment* root, const tsql::TSqlTokenList& tokens) {
    // Counted first: a growing vector would copy itself with both copies
    // alive, and a guess leaves room that nothing else can use meanwhile.
    NodeCounter counter;
    const_cast<tsql::TSqlFragment*>(root)->Accept(&counter);
    return Build(root, tokens, counter.Count);
}

std::unique_ptr<FragmentTree> FragmentTree::Build(const tsql::TSqlFragment* root, const tsql::TSqlTokenList& tokens,
                                                  std::size_t nodes) {
    auto tree = std::make_unique<FragmentTree>();
    tree->nodes_.reserve(nodes);
    NodeCollector collector(tokens, tree->nodes_);
    const_cast<tsql::TSqlFragment*>(root)->Accept(&collector);
    if (tree->nodes_.empty()) return nullptr;
    tree->Link();
    return tree;
}

void FragmentTree::Link() {
    text::BlockVector<Node>& nodes = nodes_;
    SortByRange(nodes);
    const std::size_t count = nodes.size();
    if (count > static_cast<std::size_t>(INT32_MAX)) throw std::length_error("too many syntax tree nodes");

    // Each node's parent is the innermost open node holding it.  The children
    // of the open nodes wait in `pending` (as node indexes), each node's
    // after those of its ancestors; when a node closes, its block moves to
    // the child store as offsets from the node.  Both hold at most one entry
    // per node, so they are sized once (and the views into the store stay
    // valid).
    text::BlockVector<std::int32_t>& store = children_;
    store.resize(count);
    std::int32_t* out = store.data();
    // (Left uninitialised: every entry is written before it is read.)
    const std::unique_ptr<std::int32_t[]> waiting(new std::int32_t[count]);
    std::int32_t* pending = waiting.get();
    std::size_t pendingSize = 0;
    struct Open {
        std::int32_t node;
        std::int32_t end;
        std::size_t base;
    };
    std::vector<Open> open;
    open.reserve(64);
    auto close = [&] {
        const Open o = open.back();
        open.pop_back();
        const std::size_t children = pendingSize - o.base;
        if (children == 0) return;
        Node& parent = nodes[static_cast<std::size_t>(o.node)];
        parent.ChildOffsets = out;
        parent.ChildCount = static_cast<std::uint32_t>(children);
        for (std::size_t k = o.base; k < pendingSize; ++k) *out++ = pending[k] - o.node;
        pendingSize = o.base;
    };
    for (std::size_t k = 0; k < count; ++k) {
        // In this order every open node starts at or before this one, so it
        // holds this one exactly when it ends no earlier.
        const std::int32_t end = nodes[k].End;
        while (!open.empty() && open.back().end < end) close();
        if (!open.empty()) pending[pendingSize++] = static_cast<std::int32_t>(k);
        open.push_back({static_cast<std::int32_t>(k), end, pendingSize});
    }
    while (!open.empty()) close();
    root_ = &nodes.front();
}

const FragmentTree::Node* FragmentTree::FindDeepestContaining(std::int32_t index) const {
    if (root_ == nullptr || !root_->ContainsIndex(index)) return nullptr;
    const Node* node = root_;
    while (const Node* child = node->ChildContaining(index)) node = child;
    return node;
}

// ---- BatchFragmentTrees ---------------------------------------------------

namespace {

// The nodes of the top of a tree split into parts (`ranged` of them have a
// range): `root` first, then each part with a range, already in the tree's
// order, which is also their visiting order.
template <class Parts>
void AddTopNodes(const tsql::TSqlFragment* root, const Parts& parts, std::size_t ranged,
                 const tsql::TSqlTokenList& tokens, text::BlockVector<FragmentTree::Node>& nodes) {
    std::int32_t start = 0, end = 0;
    nodes.reserve(ranged + 1);
    NodeRange(root, tokens, start, end);
    nodes.push_back({root, nullptr, start, end, 0, 0});
    for (const tsql::TSqlFragment* part : parts) {
        if (NodeRange(part, tokens, start, end))
            nodes.push_back({part, nullptr, start, end, static_cast<std::int32_t>(nodes.size()), 0});
    }
}

}  // namespace

std::unique_ptr<BatchFragmentTrees> BatchFragmentTrees::Build(const tsql::TSqlFragment* root,
                                                              const tsql::TSqlTokenList& tokens,
                                                              std::span<const Comment* const> comments) {
    std::size_t ranged = 0;
    std::int32_t start = 0, end = 0;
    auto trees = std::make_unique<BatchFragmentTrees>();
    trees->tokens_ = &tokens;
    trees->script_ = std::make_unique<FragmentTree>();
    if (const tsql::TSqlScript* script = tsql::As<tsql::TSqlScript>(root)) {
        BatchNesting check(script, tokens);
        trees->nodes_ = 1;
        for (const tsql::TSqlBatch* batch : script->Batches()) {
            if (!check.Add(batch)) return nullptr;
            trees->nodes_ += check.LastNodes();
            if (NodeRange(batch, tokens, start, end)) {
                ++ranged;
                trees->partNodes_.push_back(check.LastNodes());
            }
        }
        if (!check.Holds()) return nullptr;
        AddTopNodes(script, script->Batches(), ranged, tokens, trees->script_->nodes_);
    } else if (const tsql::TSqlBatch* batch = tsql::As<tsql::TSqlBatch>(root)) {
        // A batch's statements nest as a script's batches must: each one
        // after the one before and inside the batch, holding every node of
        // its own inside its range.
        std::int32_t batchStart = 0, batchEnd = 0, lastEnd = -1;
        if (!NodeRange(batch, tokens, batchStart, batchEnd)) return nullptr;
        trees->nodes_ = 1;
        std::size_t comment = 0;
        for (const tsql::TSqlStatement* statement : batch->Statements()) {
            if (statement == nullptr) return nullptr;
            const bool hasRange = NodeRange(statement, tokens, start, end);
            if (hasRange) {
                if (start <= lastEnd || start < batchStart || end > batchEnd) return nullptr;
                lastEnd = end;
                ++ranged;
            }
            // The first statement that holds a comment: its tree is the
            // first one asked for, and the walk that makes it checks it.
            if (hasRange && trees->tree_ == nullptr) {
                while (comment < comments.size() && comments[comment]->TokenIndex < start) ++comment;
                if (comment < comments.size() && comments[comment]->TokenIndex <= end) {
                    auto tree = std::make_unique<FragmentTree>();
                    CollectNodes(statement, start, end, tokens, tree->nodes_);
                    for (const FragmentTree::Node& n : tree->nodes_) {
                        if (n.Start < start || n.End > end) return nullptr;
                    }
                    trees->nodes_ += tree->nodes_.size();
                    trees->partNodes_.push_back(tree->nodes_.size());
                    tree->Link();
                    trees->tree_ = std::move(tree);
                    trees->batch_ = ranged - 1;
                    continue;
                }
            }
            NodesInsideBatch inside(tokens, hasRange, start, end);
            const_cast<tsql::TSqlStatement*>(statement)->Accept(&inside);
            if (!inside.Holds) return nullptr;
            trees->nodes_ += inside.Ranged;
            if (hasRange) trees->partNodes_.push_back(inside.Ranged);
        }
        AddTopNodes(batch, batch->Statements(), ranged, tokens, trees->script_->nodes_);
    } else {
        return nullptr;
    }
    trees->script_->Link();
    return trees;
}

const FragmentTree::Node* BatchFragmentTrees::FindDeepestContaining(std::int32_t index) {
    const FragmentTree::Node* top = script_->Root();
    if (!top->ContainsIndex(index)) return nullptr;
    std::int32_t k = top->LastChildStartingAtOrBefore(index);
    if (k < 0) return top;
    const FragmentTree::Node* part = top->Children()[static_cast<std::size_t>(k)];
    if (!part->ContainsIndex(index)) return top;
    if (tree_ == nullptr || batch_ != static_cast<std::size_t>(k)) {
        tree_.reset();  // before the next one is built, which can reuse its blocks
        tree_ = FragmentTree::Build(part->Fragment, *tokens_, partNodes_[static_cast<std::size_t>(k)]);
        batch_ = static_cast<std::size_t>(k);
    }
    return tree_->FindDeepestContaining(index);
}

// ---- BatchNesting -----------------------------------------------------------

BatchNesting::BatchNesting(const tsql::TSqlScript* script, const tsql::TSqlTokenList& tokens) : tokens_(tokens) {
    holds_ = script != nullptr && NodeRange(script, tokens, scriptStart_, scriptEnd_);
}

bool BatchNesting::Follows(bool hasRange, std::int32_t start, std::int32_t end) {
    if (!holds_) return false;
    if (hasRange) {
        if (start <= lastBatchEnd_ || start < scriptStart_ || end > scriptEnd_) return holds_ = false;
        lastBatchEnd_ = end;
        furthestEnd_ = std::max(furthestEnd_, end);
    }
    return true;
}

bool BatchNesting::Ends(std::int32_t end) {
    if (!holds_) return false;
    if (end > scriptEnd_) return holds_ = false;
    lastBatchEnd_ = std::max(lastBatchEnd_, end);
    furthestEnd_ = std::max(furthestEnd_, end);
    return true;
}

bool BatchNesting::ScriptEnds(std::int32_t end) {
    if (!holds_) return false;
    scriptEnd_ = end;
    return holds_ = furthestEnd_ <= end;
}

bool BatchNesting::Add(const tsql::TSqlBatch* batch) {
    std::int32_t start = 0, end = 0;
    const bool hasRange = NodeRange(batch, tokens_, start, end);
    if (!Follows(hasRange, start, end)) return false;
    NodesInsideBatch inside(tokens_, hasRange, start, end);
    const_cast<tsql::TSqlBatch*>(batch)->Accept(&inside);
    lastNodes_ = inside.Ranged;
    return holds_ = inside.Holds;
}

bool BatchNesting::AddNested(const tsql::TSqlBatch* batch, std::size_t nodes) {
    std::int32_t start = 0, end = 0;
    const bool hasRange = NodeRange(batch, tokens_, start, end);
    if (!Follows(hasRange, start, end)) return false;
    lastNodes_ = nodes;
    return true;
}

bool BatchNesting::Add(const tsql::TSqlBatch* batch, std::span<const FragmentTree::Node> nodes) {
    std::int32_t start = 0, end = 0;
    const bool hasRange = NodeRange(batch, tokens_, start, end);
    if (!Follows(hasRange, start, end)) return false;
    lastNodes_ = nodes.size();
    if (nodes.empty()) return true;
    if (!hasRange) return holds_ = false;
    for (const FragmentTree::Node& n : nodes) {
        if (n.Start < start || n.End > end) return holds_ = false;
    }
    return true;
}

// ---- CommentPlacer ----------------------------------------------------------

// Attaches comments one at a time, in token order, given the innermost node
// holding each and that node's children on either side of it.
class CommentPlacer {
public:
    CommentPlacer(const tsql::TSqlTokenList& tokens, CommentMap& map) : tokens_(tokens), map_(map) {}

    // The comment's owner; null when it stays unplaced (no container).
    const tsql::TSqlFragment* Place(const Comment* c, const FragmentTree::Node* container,
                                    const FragmentTree::Node* prev, const FragmentTree::Node* next) {
        const Comment* previousComment = before_;
        const tsql::TSqlFragment* previousTrails = beforeTrails_;
        before_ = c;
        beforeTrails_ = nullptr;
        if (container == nullptr) {
            map_.AddUnplaced(c);
            return nullptr;
        }
        // Only closing punctuation may separate a node from a comment that
        // trails it: a comment after "(", "=" or an operator belongs to what
        // follows, or it would cross that token when printed and cross back
        // on the next run.
        if (prev != nullptr && c->Placement != CommentPlacement::OwnLine &&
            CommentAttacher::NoWordBetween(tokens_, prev->End + 1, c->TokenIndex - 1) &&
            CommentAttacher::OnlyClosingPunctuationBetween(tokens_, prev->End + 1, c->TokenIndex - 1) &&
            (previousComment == nullptr || previousComment->TokenIndex < prev->End ||
             previousTrails == prev->Fragment) &&
            (c->FollowedByNewline || CommentAttacher::OnlyTriviaBetween(tokens_, prev->End + 1, c->TokenIndex - 1)) &&
            // A block comment is written where its owner ends: after the
            // container's first terminator it would cross that semicolon,
            // and the next run would find it before it.
            !(c->IsBlock && CommentAttacher::BeyondTerminator(tokens_, container->End, c->TokenIndex))) {
            return Attach(prev->Fragment, c, CommentMap::Kind::Trailing);
        }
        if (next != nullptr) return Attach(next->Fragment, c, CommentMap::Kind::Leading);
        if (prev != nullptr) {
            const tsql::TSqlFragment* owner = CommentAttacher::BeyondTerminator(tokens_, container->End, c->TokenIndex)
                                                  ? container->Fragment
                                                  : prev->Fragment;
            return Attach(owner, c, CommentMap::Kind::Trailing);
        }
        return Attach(container->Fragment, c, CommentMap::Kind::Dangling);
    }

    // The node is about to die, and a new node may take its address: the
    // next comment must not take that one for the node this one trails.
    void Forget(const tsql::TSqlFragment* node) {
        static const char gone = 0;
        if (beforeTrails_ == node) beforeTrails_ = reinterpret_cast<const tsql::TSqlFragment*>(&gone);
    }

private:
    const tsql::TSqlFragment* Attach(const tsql::TSqlFragment* owner, const Comment* c, CommentMap::Kind kind) {
        map_.AttachTo(owner, c, kind);
        // The comment before this one, and the node it trails (null when it
        // does not trail one): a comment never trails a node across a comment
        // that belongs elsewhere, or the two would swap places when printed.
        if (kind == CommentMap::Kind::Trailing) beforeTrails_ = owner;
        return owner;
    }

    const tsql::TSqlTokenList& tokens_;
    CommentMap& map_;
    const Comment* before_ = nullptr;
    const tsql::TSqlFragment* beforeTrails_ = nullptr;
};

// ---- BatchCommentAttacher -----------------------------------------------------

BatchCommentAttacher::BatchCommentAttacher(const tsql::TSqlScript* script, const tsql::TSqlTokenList& tokens)
    : tokens_(tokens), nesting_(script, tokens) {
    script_ = {script, nullptr, 0, 0, 0, 0};
    if (script != nullptr) NodeRange(script, tokens, script_.Start, script_.End);
    if (tokens.Lexing()) {
        collected_ = 0;
        lexedAsParsed_ = true;
        nesting_.EndNotKnownYet();
        CollectLexed();
    } else {
        map_ = CommentMap(CommentAttacher::CollectComments(tokens));
    }
    placer_ = std::make_unique<CommentPlacer>(tokens_, map_);
}

void BatchCommentAttacher::CollectLexed() {
    if (collected_ == std::numeric_limits<std::size_t>::max()) return;
    std::size_t to = tokens_.size();
    if (tokens_.Lexing()) {
        while (to > collected_ && IsWhiteSpace(tokens_[to - 1])) --to;
        // The last token lexed that is not white space waits for what follows it.
        if (to > collected_) --to;
    }
    if (to > collected_) map_.Append(CommentAttacher::CollectComments(tokens_, collected_, to));
    collected_ = tokens_.Lexing() ? to : std::numeric_limits<std::size_t>::max();
}

BatchCommentAttacher::~BatchCommentAttacher() = default;

void BatchCommentAttacher::Place(const FragmentTree::Node* container, const FragmentTree::Node* prev,
                                 const FragmentTree::Node* next, const tsql::TSqlFragment* given,
                                 const tsql::TSqlFragment* prevGiven) {
    const Comment* c = map_.All()[nextComment_++];
    const tsql::TSqlFragment* owner = placer_->Place(c, container, prev, next);
    if (owner == nullptr || owner == script_.Fragment) return;
    if (prev != nullptr && owner == prev->Fragment)
        given = prevGiven;
    else if (batch_ && owner == batch_->Fragment)
        given = owner;
    owners_.push_back({given, owner});
}

void BatchCommentAttacher::Add(const tsql::TSqlBatch* batch) {
    CollectLexed();
    if (!nesting_.Holds()) return;
    std::int32_t start = 0, end = 0;
    const bool hasRange = NodeRange(batch, tokens_, start, end);
    const CommentList& all = map_.All();
    std::size_t inside = nextComment_;
    if (hasRange) {
        while (inside < all.size() && all[inside]->TokenIndex < start) ++inside;
    }
    // Only a batch that holds comments needs its tree; then the one walk that
    // collects its nodes also serves the nesting check.  A large batch's tree
    // is made one statement at a time where its statements nest, so that the
    // nodes of one statement at most are held beside the syntax tree.
    std::unique_ptr<FragmentTree> tree;
    std::unique_ptr<BatchFragmentTrees> byStatement;
    if (hasRange && inside < all.size() && all[inside]->TokenIndex <= end) {
        if (end - start >= StatementTreesFromTokens) {
            // The walks that find the statements nested also find every
            // node inside the batch: the nesting check needs no walk of its own.
            byStatement = BatchFragmentTrees::Build(
                batch, tokens_, std::span<const Comment* const>(all).subspan(inside));
            if (byStatement != nullptr) {
                if (!nesting_.AddNested(batch, byStatement->Nodes())) return;
            } else {
                if (!nesting_.Add(batch)) return;
                tree = FragmentTree::Build(batch, tokens_, nesting_.LastNodes());
            }
        } else {
            tree = std::make_unique<FragmentTree>();
            CollectNodes(batch, start, end, tokens_, tree->nodes_);
            if (!nesting_.Add(batch, tree->nodes_)) return;
            tree->Link();
        }
    } else if (!nesting_.Add(batch)) {
        return;
    }
    // A batch without a range holds no comment, and is no neighbour of one.
    if (!hasRange) return;
    const FragmentTree::Node node{batch, nullptr, start, end, 0, 0};
    // Before the batch: in the script, between the batch before and this one.
    while (nextComment_ < all.size() && all[nextComment_]->TokenIndex < start)
        Place(&script_, previous_ ? &*previous_ : nullptr, &node, batch, previousBatch_);
    // Inside: the batch's own tree.
    if (tree != nullptr || byStatement != nullptr) {
        while (nextComment_ < all.size() && all[nextComment_]->TokenIndex <= end) {
            const std::int32_t i = all[nextComment_]->TokenIndex;
            const FragmentTree::Node* container =
                tree != nullptr ? tree->FindDeepestContaining(i) : byStatement->FindDeepestContaining(i);
            auto [prev, next] = container->Neighbours(i);
            Place(container, prev, next, batch, batch);
        }
    }
    previous_ = node;
    previousBatch_ = batch;
}

void BatchCommentAttacher::BeginBatch(const tsql::TSqlBatch* batch) {
    CollectLexed();
    if (!nesting_.Holds()) return;
    std::int32_t start = 0, end = 0;
    if (!NodeRange(batch, tokens_, start, end)) return nesting_.Fail();
    if (!nesting_.Begins(start)) return;
    batch_ = FragmentTree::Node{batch, nullptr, start, end, 0, 0};
    statement_.reset();
    const CommentList& all = map_.All();
    while (nextComment_ < all.size() && all[nextComment_]->TokenIndex < start)
        Place(&script_, previous_ ? &*previous_ : nullptr, &*batch_, batch, previousBatch_);
}

void BatchCommentAttacher::AddStatement(const tsql::TSqlStatement* statement) {
    CollectLexed();
    if (!nesting_.Holds() || !batch_) return nesting_.Fail();
    std::int32_t start = 0, end = 0;
    if (!NodeRange(statement, tokens_, start, end) || start < batch_->Start ||
        (statement_ && start <= statement_->End))
        return nesting_.Fail();
    batch_->End = std::max(batch_->End, end);
    const CommentList& all = map_.All();
    std::size_t inside = nextComment_;
    while (inside < all.size() && all[inside]->TokenIndex < start) ++inside;
    // The statement's tree only when it holds comments; either walk checks
    // that its nodes lie inside its range.
    std::unique_ptr<FragmentTree> tree;
    if (inside < all.size() && all[inside]->TokenIndex <= end) {
        tree = std::make_unique<FragmentTree>();
        CollectNodes(statement, start, end, tokens_, tree->nodes_);
        for (const FragmentTree::Node& n : tree->nodes_) {
            if (n.Start < start || n.End > end) return nesting_.Fail();
        }
        tree->Link();
    } else {
        NodesInsideBatch check(tokens_, true, start, end);
        const_cast<tsql::TSqlStatement*>(statement)->Accept(&check);
        if (!check.Holds) return nesting_.Fail();
    }
    const FragmentTree::Node node{statement, nullptr, start, end, 0, 0};
    // Between the statement before and this one, in the batch.
    while (nextComment_ < all.size() && all[nextComment_]->TokenIndex < start)
        Place(&*batch_, statement_ ? &*statement_ : nullptr, &node, statement,
              statement_ ? statement_->Fragment : nullptr);
    if (tree != nullptr) {
        while (nextComment_ < all.size() && all[nextComment_]->TokenIndex <= end) {
            const std::int32_t i = all[nextComment_]->TokenIndex;
            const FragmentTree::Node* container = tree->FindDeepestContaining(i);
            auto [prev, next] = container->Neighbours(i);
            Place(container, prev, next, statement, statement);
        }
    }
    statement_ = node;
}

void BatchCommentAttacher::EndBatch(const tsql::TSqlBatch* batch) {
    CollectLexed();
    if (!nesting_.Holds() || !batch_ || batch_->Fragment != batch) return nesting_.Fail();
    std::int32_t start = 0, end = 0;
    if (!NodeRange(batch, tokens_, start, end) || start != batch_->Start || end < batch_->End || !nesting_.Ends(end))
        return nesting_.Fail();
    batch_->End = end;
    // After the last statement, inside the batch.
    const CommentList& all = map_.All();
    while (nextComment_ < all.size() && all[nextComment_]->TokenIndex <= end)
        Place(&*batch_, statement_ ? &*statement_ : nullptr, nullptr, batch, statement_ ? statement_->Fragment : nullptr);
    previous_ = *batch_;
    previousBatch_ = batch;
    batch_.reset();
    statement_.reset();
}

void BatchCommentAttacher::Finish() {
    CollectLexed();
    if (lexedAsParsed_) {
        // The parse is done: the script's range is its last, and every
        // batch must lie inside it.
        std::int32_t start = 0, end = 0;
        if (tokens_.Lexing() || script_.Fragment == nullptr || !NodeRange(script_.Fragment, tokens_, start, end) ||
            start != script_.Start || !nesting_.ScriptEnds(end))
            return nesting_.Fail();
        script_.End = end;
    }
    if (!Holds()) return;
    while (nextComment_ < map_.All().size())
        Place(&script_, previous_ ? &*previous_ : nullptr, nullptr, nullptr, previousBatch_);
}

void BatchCommentAttacher::Forget(const tsql::TSqlFragment* given) {
    std::erase_if(owners_, [&](const Owned& o) {
        if (o.given != given) return false;
        map_.Forget(o.owner);
        placer_->Forget(o.owner);
        return true;
    });
}

// ---- CommentAttacher ------------------------------------------------------

std::int32_t CommentAttacher::EndLine(const tsql::TSqlParserToken& token) {
    return token.Line() + CountLineBreaks(token.Text());
}

std::int32_t CommentAttacher::PreviousSignificant(const tsql::TSqlTokenList& tokens, std::int32_t index) {
    for (std::int32_t i = std::min(index, tokens.Count()) - 1; i >= 0; --i) {
        if (!IsWhiteSpace(tokens[static_cast<std::size_t>(i)])) return i;
    }
    return -1;
}

std::int32_t CommentAttacher::NextSignificant(const tsql::TSqlTokenList& tokens, std::int32_t index) {
    for (std::int32_t i = std::max(index + 1, 0); i < tokens.Count(); ++i) {
        const tsql::TSqlParserToken* t = tokens[static_cast<std::size_t>(i)];
        if (IsWhiteSpace(t)) continue;
        return t->TokenType == TSqlTokenType::EndOfFile ? -1 : i;
    }
    return -1;
}

bool CommentAttacher::BlankLineBefore(const tsql::TSqlTokenList& tokens, std::int32_t index) {
    std::int32_t p = PreviousSignificant(tokens, index);
    if (p < 0) return false;
    return tokens.at(static_cast<std::size_t>(index))->Line() - EndLine(*tokens[static_cast<std::size_t>(p)]) > 1;
}

namespace {

// Classify's answer and BlankLineBefore's, from one look at the token before
// the comment (whose end line may take a long text's line breaks to count).
struct CommentSpot {
    CommentPlacement placement;
    bool followed;
    bool blankLineBefore;
};

CommentSpot Spot(const tsql::TSqlTokenList& tokens, std::int32_t index) {
    const tsql::TSqlParserToken* c = tokens.at(static_cast<std::size_t>(index));
    std::int32_t p = CommentAttacher::PreviousSignificant(tokens, index);
    const std::int32_t before = p < 0 ? 0 : CommentAttacher::EndLine(*tokens[static_cast<std::size_t>(p)]);
    bool ownLine = p < 0 || before < c->Line();
    bool followed = true;
    if (c->TokenType == TSqlTokenType::MultilineComment) {
        std::int32_t n = CommentAttacher::NextSignificant(tokens, index);
        followed = n < 0 || CommentAttacher::EndLine(*c) < tokens[static_cast<std::size_t>(n)]->Line();
    }
    CommentPlacement placement = ownLine    ? CommentPlacement::OwnLine
                                 : followed ? CommentPlacement::EndOfLine
                                            : CommentPlacement::Remaining;
    return {placement, followed, p >= 0 && c->Line() - before > 1};
}

}  // namespace

std::pair<CommentPlacement, bool> CommentAttacher::Classify(const tsql::TSqlTokenList& tokens, std::int32_t index) {
    const CommentSpot spot = Spot(tokens, index);
    return {spot.placement, spot.followed};
}

std::vector<std::unique_ptr<Comment>> CommentAttacher::CollectComments(const tsql::TSqlTokenList& tokens) {
    return CollectComments(tokens, 0, tokens.size());
}

std::vector<std::unique_ptr<Comment>> CommentAttacher::CollectComments(const tsql::TSqlTokenList& tokens,
                                                                       std::size_t from, std::size_t to) {
    std::vector<std::unique_ptr<Comment>> comments;
    auto add = [&](std::int32_t i) {
        const tsql::TSqlParserToken* t = tokens[static_cast<std::size_t>(i)];
        const CommentSpot spot = Spot(tokens, i);
        comments.push_back(std::make_unique<Comment>(t->HasText() ? t->Text() : std::u16string_view(u""), i, t->Line(),
                                                     t->Column(), spot.placement,
                                                     t->TokenType == TSqlTokenType::MultilineComment, spot.followed,
                                                     spot.blankLineBefore));
    };
    // Few tokens are comments, and every token is looked at: each of the
    // list's runs is scanned through one pointer.
    tokens.ForEachRun(from, to, [&](const tsql::TSqlParserToken* first, const tsql::TSqlParserToken* end,
                                    std::size_t index) {
        for (const tsql::TSqlParserToken* t = first; t != end; ++t) {
            if (t->TokenType == TSqlTokenType::SingleLineComment || t->TokenType == TSqlTokenType::MultilineComment)
                add(static_cast<std::int32_t>(index + static_cast<std::size_t>(t - first)));
        }
        return true;
    });
    return comments;
}

bool CommentAttacher::NoWordBetween(const tsql::TSqlTokenList& tokens, std::int32_t from, std::int32_t to) {
    if (!Clip(tokens, from, to)) return true;
    for (std::int32_t i = from; i <= to; ++i) {
        const tsql::TSqlParserToken* t = tokens[static_cast<std::size_t>(i)];
        if (!IsTrivia(t) && StartsWord(t)) return false;
    }
    return true;
}

bool CommentAttacher::OnlyTriviaBetween(const tsql::TSqlTokenList& tokens, std::int32_t from, std::int32_t to) {
    if (!Clip(tokens, from, to)) return true;
    for (std::int32_t i = from; i <= to; ++i) {
        if (!IsTrivia(tokens[static_cast<std::size_t>(i)])) return false;
    }
    return true;
}

bool CommentAttacher::OnlyClosingPunctuationBetween(const tsql::TSqlTokenList& tokens, std::int32_t from,
                                                     std::int32_t to) {
    if (!Clip(tokens, from, to)) return true;
    for (std::int32_t i = from; i <= to; ++i) {
        const tsql::TSqlParserToken* t = tokens[static_cast<std::size_t>(i)];
        if (IsTrivia(t)) continue;
        if (t->TokenType != TSqlTokenType::Comma && t->TokenType != TSqlTokenType::RightParenthesis &&
            t->TokenType != TSqlTokenType::Semicolon)
            return false;
    }
    return true;
}

bool CommentAttacher::BeyondTerminator(const tsql::TSqlTokenList& tokens, std::int32_t end, std::int32_t commentIndex) {
    std::int32_t s = -1;
    for (std::int32_t i = std::min(end, tokens.Count() - 1); i >= 0; --i) {
        const tsql::TSqlParserToken* t = tokens[static_cast<std::size_t>(i)];
        if (IsTrivia(t)) continue;
        if (t->TokenType != TSqlTokenType::Semicolon) break;
        s = i;
    }
    return s >= 0 && s < commentIndex;
}

CommentMap CommentAttacher::Attach(const tsql::TSqlFragment* root) { return Attach(root, true); }

CommentMap CommentAttacher::AttachOverWholeTree(const tsql::TSqlFragment* root) { return Attach(root, false); }

CommentMap CommentAttacher::Attach(const tsql::TSqlFragment* root, bool byBatch) {
    if (root == nullptr) throw std::invalid_argument("root");
    const tsql::TSqlTokenList* list = root->ScriptTokenStream();
    if (list == nullptr || list->empty()) return CommentMap();
    const tsql::TSqlTokenList& tokens = *list;
    // Only the batches that hold comments need their trees (most hold none),
    // and only one at a time: the comments come in token order.
    if (const auto* script = byBatch ? tsql::As<tsql::TSqlScript>(root) : nullptr) {
        BatchCommentAttacher batches(script, tokens);
        if (batches.Map().All().empty()) return CommentMap();
        for (const tsql::TSqlBatch* batch : script->Batches()) {
            if (!batches.Holds()) break;
            batches.Add(batch);
        }
        batches.Finish();
        if (batches.Holds()) return batches.TakeMap();
    }
    CommentMap map(CollectComments(tokens));
    if (map.All().empty()) return CommentMap();
    std::unique_ptr<FragmentTree> tree = FragmentTree::Build(root, tokens);
    CommentPlacer placer(tokens, map);
    for (const Comment* c : map.All()) {
        const FragmentTree::Node* container = tree ? tree->FindDeepestContaining(c->TokenIndex) : nullptr;
        std::pair<const FragmentTree::Node*, const FragmentTree::Node*> around{nullptr, nullptr};
        if (container != nullptr) around = container->Neighbours(c->TokenIndex);
        placer.Place(c, container, around.first, around.second);
    }
    return map;
}

}  // namespace kelvra::formatter

namespace kelvra::formatter {
// About one node per token of a script: keep it small.
static_assert(sizeof(FragmentTree::Node) <= 32, "FragmentTree::Node grew");
}  // namespace kelvra::formatter
