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
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "formatter/comments/CommentMap.h"
#include "tsql/tokens/TSqlParserToken.h"

namespace kelvra::tsql {
class TSqlFragment;
}

namespace kelvra::formatter {

// The nodes of a syntax tree nested by token range.
class FragmentTree {
public:
    struct Node;

    // A node's children: a view of the tree's one shared child store.
    class ChildList {
    public:
        ChildList() = default;
        ChildList(Node* const* data, std::size_t size) : data_(data), size_(size) {}
        std::size_t size() const { return size_; }
        bool empty() const { return size_ == 0; }
        Node* operator[](std::size_t i) const { return data_[i]; }
        // Throws std::out_of_range past the end.
        Node* at(std::size_t i) const;
        Node* front() const { return data_[0]; }
        Node* back() const { return data_[size_ - 1]; }
        Node* const* begin() const { return data_; }
        Node* const* end() const { return data_ + size_; }

    private:
        Node* const* data_ = nullptr;
        std::size_t size_ = 0;
    };

    struct Node {
        ChildList Children;  // ascending start order
        const tsql::TSqlFragment* Fragment = nullptr;
        std::int32_t Start = -1;
        // For a TSqlBatch: extended to the GO token that ends it.
        std::int32_t End = -1;
        std::int32_t Order = 0;  // position in the visiting order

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

    const Node* Root() const { return root_; }
    // The innermost node whose range holds the index, or null.
    const Node* FindDeepestContaining(std::int32_t index) const;

    // Every node of the tree, parent before children (the fragment visitor's order).
    static std::vector<const tsql::TSqlFragment*> CollectFragments(const tsql::TSqlFragment* root);

    // Orders nodes by (start, widest first, visiting order).
    static void SortByRange(std::vector<Node>& nodes);

private:
    std::vector<Node> nodes_;  // by (start, widest first, visiting order)
    std::vector<Node*> children_;  // every node's children, one block per node
    const Node* root_ = nullptr;
};

class CommentAttacher {
public:
    // Throws std::invalid_argument("root") for a null root.
    static CommentMap Attach(const tsql::TSqlFragment* root);

    static std::vector<std::unique_ptr<Comment>> CollectComments(const tsql::TSqlTokenList& tokens);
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
};

}  // namespace kelvra::formatter
