// Comment collection and attachment.
//
// Comments are not part of the syntax tree: they stay in the script's token
// list.  Before a script is printed every comment token becomes a Comment,
// classified by where it sits on its line, and is attached to exactly one
// node as a leading, trailing or dangling comment.  A comment that finds no
// node is unplaced (the formatter then refuses to format).
//
// Token ranges are inclusive and clipped to the token list.  The walks over
// the tree go through the fragment visitor, which raises
// tsql::TreeTooDeepError rather than overflow the stack.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "formatter/comments/CommentMap.h"
#include "tsql/text/BlockSource.h"
#include "tsql/tokens/TSqlParserToken.h"

namespace kelvra::tsql {
class TSqlFragment;
class TSqlScript;
class TSqlBatch;
class TSqlStatement;
}

namespace kelvra::formatter {

// The nodes of a syntax tree nested by token range.
//
// A script has about one node per token, so a node is kept small: its
// children are 32-bit offsets (from the node, forward: a child always sorts
// after its parent) in one store the tree shares, and a node knows its
// children by where their offsets start and how many there are.
class FragmentTree {
public:
    struct Node;

    // A node's children: a view of the tree's one shared child store.
    class ChildList {
    public:
        class Iterator {
        public:
            using value_type = const Node*;
            using difference_type = std::ptrdiff_t;
            Iterator() = default;
            Iterator(const Node* parent, const std::int32_t* at) : parent_(parent), at_(at) {}
            const Node* operator*() const { return parent_ + *at_; }
            Iterator& operator++() {
                ++at_;
                return *this;
            }
            Iterator operator++(int) {
                Iterator before = *this;
                ++at_;
                return before;
            }
            bool operator==(const Iterator& other) const { return at_ == other.at_; }

        private:
            const Node* parent_ = nullptr;
            const std::int32_t* at_ = nullptr;
        };

        ChildList() = default;
        ChildList(const Node* parent, const std::int32_t* offsets, std::size_t size)
            : parent_(parent), offsets_(offsets), size_(size) {}
        std::size_t size() const { return size_; }
        bool empty() const { return size_ == 0; }
        const Node* operator[](std::size_t i) const { return parent_ + offsets_[i]; }
        // Throws std::out_of_range past the end.
        const Node* at(std::size_t i) const;
        const Node* front() const { return (*this)[0]; }
        const Node* back() const { return (*this)[size_ - 1]; }
        Iterator begin() const { return Iterator(parent_, offsets_); }
        Iterator end() const { return Iterator(parent_, offsets_ + size_); }

    private:
        const Node* parent_ = nullptr;
        const std::int32_t* offsets_ = nullptr;
        std::size_t size_ = 0;
    };

    struct Node {
        const tsql::TSqlFragment* Fragment = nullptr;
        // The first of this node's entries in the child store: each one the
        // distance from this node to a child, in the tree's node array.
        const std::int32_t* ChildOffsets = nullptr;
        std::int32_t Start = -1;
        // For a TSqlBatch: extended to the GO token that ends it.
        std::int32_t End = -1;
        std::int32_t Order = 0;  // position in the visiting order
        std::uint32_t ChildCount = 0;

        // Ascending start order.  Valid for a node of a built tree.
        ChildList Children() const { return ChildList(this, ChildOffsets, ChildCount); }
        bool ContainsIndex(std::int32_t i) const { return Start <= i && i <= End; }
        bool Contains(const Node& other) const { return other.Start >= Start && other.End <= End; }
        // The index of the last child whose start <= i, or -1.
        std::int32_t LastChildStartingAtOrBefore(std::int32_t i) const;
        const Node* ChildContaining(std::int32_t i) const;
        // (previous child, next child) around token index i; either may be null.
        std::pair<const Node*, const Node*> Neighbours(std::int32_t i) const;
    };

    // Null when no node has a usable token range.
    static std::unique_ptr<FragmentTree> Build(const tsql::TSqlFragment* root, const tsql::TSqlTokenList& tokens);
    // The same when the walk that counts the root's nodes with a range (its
    // own included) was made already: `nodes` is that count, room for them
    // is taken at once, and only the walk that collects them is made.
    static std::unique_ptr<FragmentTree> Build(const tsql::TSqlFragment* root, const tsql::TSqlTokenList& tokens,
                                               std::size_t nodes);

    const Node* Root() const { return root_; }
    // The innermost node whose range holds the index, or null.
    const Node* FindDeepestContaining(std::int32_t index) const;

    // Every node of the tree, parent before children (the fragment visitor's order).
    static std::vector<const tsql::TSqlFragment*> CollectFragments(const tsql::TSqlFragment* root);

    // Orders nodes by (start, widest first, visiting order).
    static void SortByRange(std::span<Node> nodes);

private:
    friend class BatchFragmentTrees;
    friend class BatchCommentAttacher;
    // Sorts the nodes and links each to its children; the first becomes the root.
    void Link();

    // Both from the block source: a large script's tree takes megabytes,
    // which the arenas after it reuse.
    text::BlockVector<Node> nodes_;  // by (start, widest first, visiting order)
    text::BlockVector<std::int32_t> children_;  // every node's child offsets, one block per node
    const Node* root_ = nullptr;
};

// The fragment tree of a script, one batch at a time: the script node with
// its batches as children, and the tree of the one batch asked about.  The
// same for a batch, one statement at a time: the batch node with its
// statements as children, and the tree of the one statement asked about
// (where the statements nest as the batches must: each starts after the one
// before, lies inside the batch and holds its own nodes inside its range).
//
// It answers as the whole script's tree would wherever the script's nodes
// nest batch by batch, which Build checks over every node: the script node
// has a range; each batch's range (extended to its GO) starts after the end
// of the batch before; and every node a batch holds lies inside its batch's
// range (a batch without a range holds none with one).  Then the whole tree
// sorts the script node first, each batch's nodes after the batch and before
// the next one, and nests them as the batch's own tree does, so the script
// node's children are the batches and each batch's subtree is its own tree.
class BatchFragmentTrees {
public:
    // Null when the root is not a script or a batch, or its nodes do not nest
    // batch by batch (statement by statement).  `comments`, in token order,
    // are those that will be asked about: the first statement of a batch
    // that holds one has its tree made by the walk that checks it (the tree
    // FindDeepestContaining would make first, without a walk of its own).
    static std::unique_ptr<BatchFragmentTrees> Build(const tsql::TSqlFragment* root, const tsql::TSqlTokenList& tokens,
                                                     std::span<const Comment* const> comments = {});

    // The node the whole tree's FindDeepestContaining gives (same fragment,
    // range and children), or null.  Valid until the next call, which may
    // replace the batch's tree; ascending indexes build each batch's once.
    const FragmentTree::Node* FindDeepestContaining(std::int32_t index);
    // Every node with a range of the top node, its own included: what the
    // whole tree would hold (counted by the walks that check the nesting).
    std::size_t Nodes() const { return nodes_; }

private:
    const tsql::TSqlTokenList* tokens_ = nullptr;
    std::unique_ptr<FragmentTree> script_;  // the top node (script or batch) and its parts
    // The nodes with a range of each part with one, in order (the part
    // included): a part's tree is built without a walk to count them.
    std::vector<std::size_t> partNodes_;
    std::size_t nodes_ = 0;
    std::size_t batch_ = 0;  // which of the top node's children `tree_` is
    std::unique_ptr<FragmentTree> tree_;
};

class CommentPlacer;

// Where a node's range lies against the batches of a script, checked one
// batch at a time (see BatchFragmentTrees): holds while the script node has
// a range and each batch given, in order, starts after the batch before
// and within the script, and holds every node of its own inside its range.
class BatchNesting {
public:
    explicit BatchNesting(const tsql::TSqlScript* script, const tsql::TSqlTokenList& tokens);
    // Checks the next batch (walks it); false from the first batch that fails on.
    bool Add(const tsql::TSqlBatch* batch);
    // The same for a batch given while it is parsed: where it starts, and
    // once it is whole where it ends (its nodes are the caller's to check).
    bool Begins(std::int32_t start) { return Follows(true, start, start); }
    bool Ends(std::int32_t end);
    void Fail() { holds_ = false; }
    // For a script whose token list is still being lexed: its end is not
    // known before ScriptEnds tells it, and the batches are checked against
    // it then.
    void EndNotKnownYet() { scriptEnd_ = std::numeric_limits<std::int32_t>::max(); }
    bool ScriptEnds(std::int32_t end);
    // The same for a batch whose nodes with a range (the batch's own among
    // them) were collected already, by a walk of the batch: no walk is made.
    bool Add(const tsql::TSqlBatch* batch, std::span<const FragmentTree::Node> nodes);
    // The same for a batch whose statements BatchFragmentTrees found nested
    // (so every node of the batch lies inside its range), `nodes` of them
    // with a range, the batch's own included.
    bool AddNested(const tsql::TSqlBatch* batch, std::size_t nodes);
    bool Holds() const { return holds_; }
    // The nodes with a range of the last batch checked (the batch included),
    // counted by its walk: what its FragmentTree will hold.
    std::size_t LastNodes() const { return lastNodes_; }

private:
    // The checks on the batch's own range, against the script and the batch
    // before; its range is given (hasRange false: it has none).
    bool Follows(bool hasRange, std::int32_t start, std::int32_t end);

    const tsql::TSqlTokenList& tokens_;
    bool holds_ = true;
    std::size_t lastNodes_ = 0;
    std::int32_t scriptStart_ = 0, scriptEnd_ = 0;
    std::int32_t lastBatchEnd_ = -1;
    std::int32_t furthestEnd_ = -1;  // of every batch given
};

// Comment attachment for a script whose nodes nest batch by batch, made one
// batch at a time: it gives what the whole tree's attachment gives, and
// needs only the script node and the last two batches given.  The comments
// before and inside a batch are attached when it is added (those before it
// need it and the batch before as neighbours), those after the last batch
// when it finishes.
class BatchCommentAttacher {
public:
    // Every comment of the script's token list is collected now; of a list
    // still being lexed, those lexed so far, and the others as the list
    // grows (each call takes those lexed since; the list must hold the
    // tokens of what it is given, and be whole at Finish).
    BatchCommentAttacher(const tsql::TSqlScript* script, const tsql::TSqlTokenList& tokens);
    ~BatchCommentAttacher();

    // False once a batch given does not nest (see BatchNesting) or the
    // script node has no range: attaching by batch cannot give the whole
    // tree's result, and the map is not to be used.
    bool Holds() const { return nesting_.Holds(); }
    // The script's next batch, its comments and those before it attached.
    void Add(const tsql::TSqlBatch* batch);
    // After the last batch: the comments after it.
    void Finish();
    // The same for the script's next batch given one top-level statement at
    // a time while it is parsed: BeginBatch once its range covers its first
    // statement (the comments before the batch attached), AddStatement for
    // each statement in turn (the comments before it and inside it), and
    // EndBatch once its range is whole (the comments after its last
    // statement inside it).  Statements that do not nest as a large batch's
    // must (see BatchFragmentTrees) stop it, as a batch that does not nest.
    void BeginBatch(const tsql::TSqlBatch* batch);
    void AddStatement(const tsql::TSqlStatement* statement);
    void EndBatch(const tsql::TSqlBatch* batch);
    // Forgets every attachment to the nodes of a batch given (one at least
    // as old as the last but one), or of a statement given (the same), so
    // that its memory may be used again.
    void Forget(const tsql::TSqlFragment* given);

    CommentMap& Map() { return map_; }
    CommentMap TakeMap() { return std::move(map_); }

    // A batch of at least this many tokens that holds comments has its tree
    // made one top-level statement at a time (BatchFragmentTrees), where its
    // statements nest, so that one large batch's tree is never alive whole.
    static inline thread_local std::int32_t StatementTreesFromTokens = 8192;

private:
    struct Owned {
        const tsql::TSqlFragment* given;  // the batch or statement whose nodes the owner is of
        const tsql::TSqlFragment* owner;  // a node of it, or it
    };
    // Attaches the next comment in `container`, between `prev` and `next`:
    // an owner is of `prevGiven` when it is `prev`, of the batch being given
    // a statement at a time when it is that batch, else of `given`.
    void Place(const FragmentTree::Node* container, const FragmentTree::Node* prev, const FragmentTree::Node* next,
               const tsql::TSqlFragment* given, const tsql::TSqlFragment* prevGiven);

    // Of a list being lexed: collects the comments lexed since the last
    // call, up to the last token lexed that is not white space (what comes
    // after a comment up to there is known); once the list is whole, the rest.
    void CollectLexed();

    const tsql::TSqlTokenList& tokens_;
    BatchNesting nesting_;
    CommentMap map_;
    // Of a list being lexed at the start: the tokens before this were
    // looked at for comments (SIZE_MAX: every token, or the list was whole).
    std::size_t collected_ = std::numeric_limits<std::size_t>::max();
    bool lexedAsParsed_ = false;  // the list was being lexed at the start
    std::size_t nextComment_ = 0;
    FragmentTree::Node script_;
    std::optional<FragmentTree::Node> previous_;  // the last batch with a range given
    const tsql::TSqlBatch* previousBatch_ = nullptr;
    // The batch given a statement at a time (its range so far), and its
    // last statement given.
    std::optional<FragmentTree::Node> batch_;
    std::optional<FragmentTree::Node> statement_;
    std::unique_ptr<CommentPlacer> placer_;
    std::vector<Owned> owners_;
};

class CommentAttacher {
public:
    // Throws std::invalid_argument("root") for a null root.
    static CommentMap Attach(const tsql::TSqlFragment* root);
    // As Attach, over the whole script's fragment tree at once (Attach builds
    // one batch's at a time where that gives the same result).
    static CommentMap AttachOverWholeTree(const tsql::TSqlFragment* root);

    static std::vector<std::unique_ptr<Comment>> CollectComments(const tsql::TSqlTokenList& tokens);
    // Those of the tokens from index `from` to `to` (to <= size()); each
    // needs the tokens after it up to the next one that is not white space.
    static std::vector<std::unique_ptr<Comment>> CollectComments(const tsql::TSqlTokenList& tokens, std::size_t from,
                                                                 std::size_t to);
    // (placement, followed by a line break) of the comment token at index.
    static std::pair<CommentPlacement, bool> Classify(const tsql::TSqlTokenList& tokens, std::int32_t index);
    // The token's line plus the line breaks in its text.
    static std::int32_t EndLine(const tsql::TSqlParserToken& token);
    // The nearest index below `index` whose token is not white space (comments count), or -1.
    static std::int32_t PreviousSignificant(const tsql::TSqlTokenList& tokens, std::int32_t index);
    // The nearest index above `index` whose token is not white space; -1 when
    // there is none or it is EndOfFile.
    static std::int32_t NextSignificant(const tsql::TSqlTokenList& tokens, std::int32_t index);
    static bool BlankLineBefore(const tsql::TSqlTokenList& tokens, std::int32_t index);
    // No code token of the range starts with a letter or "_".
    static bool NoWordBetween(const tsql::TSqlTokenList& tokens, std::int32_t from, std::int32_t to);
    static bool OnlyTriviaBetween(const tsql::TSqlTokenList& tokens, std::int32_t from, std::int32_t to);
    // True when the range holds nothing but trivia, commas, closing
    // parentheses and semicolons: the punctuation that may stand between a
    // node and a comment that trails it.
    static bool OnlyClosingPunctuationBetween(const tsql::TSqlTokenList& tokens, std::int32_t from, std::int32_t to);
    // The range ending at `end` ends in semicolons and the comment lies after the first of them.
    static bool BeyondTerminator(const tsql::TSqlTokenList& tokens, std::int32_t end, std::int32_t commentIndex);

private:
    static CommentMap Attach(const tsql::TSqlFragment* root, bool byBatch);
};

}  // namespace kelvra::formatter
