// TSqlFragment: the root of every syntax-tree node, with its token range.
//
// A node refers to the token list of its script (ScriptTokenStream, shared by every
// node of one parse and owned by the parse result) and covers the tokens from
// FirstTokenIndex to LastTokenIndex inclusive; both are -1 while it covers none.
// Ranges only grow (UpdateTokenInfo); every generated child setter widens its owner
// over the child before storing it.
//
// Nodes live in the parse's TreeArena: they are trivially destructible, hold raw
// non-owning pointers and are compared by identity.  The node classes themselves are
// generated from the descriptions in defs/ (tsql/tree/Tree.h includes them all).
#pragma once

#include <cstdint>
#include <type_traits>

#include "tsql/tree/NodeList.h"
#include "tsql/tree/TreeArena.h"

namespace kelvra::tsql {

class TSqlTokenList;
class TSqlParserToken;
class TSqlFragmentVisitor;

// One value per node class, numbered so that the classes of one subtree of the
// hierarchy form one contiguous range (generated: tsql/tree/GeneratedNodeKind.h).
enum class NodeKind : std::int32_t;

class TSqlFragment {
public:
    static constexpr bool IsKind(NodeKind) { return true; }

    NodeKind FragmentKind() const { return kind_; }

    const TSqlTokenList* ScriptTokenStream() const { return scriptTokenStream_; }
    void SetScriptTokenStream(const TSqlTokenList* tokens) { scriptTokenStream_ = tokens; }

    std::int32_t FirstTokenIndex() const { return firstTokenIndex_; }
    std::int32_t LastTokenIndex() const { return lastTokenIndex_; }
    void SetFirstTokenIndex(std::int32_t index) { firstTokenIndex_ = index; }
    void SetLastTokenIndex(std::int32_t index) { lastTokenIndex_ = index; }

    // Offset, line and column of the first token; -1 when the node covers no token or
    // has no token list.  An index outside the token list throws std::out_of_range.
    std::int32_t StartOffset() const;
    std::int32_t StartLine() const;
    std::int32_t StartColumn() const;
    // The first and last token, or null when the node covers no token or has no list
    // (throws std::out_of_range for an index outside the list).
    const TSqlParserToken* FirstToken() const;
    const TSqlParserToken* LastToken() const;

    // Widens the range to hold first..last (in either order).  A negative index
    // changes nothing.
    void UpdateTokenInfo(std::int32_t first, std::int32_t last) {
        if (first < 0 || last < 0) return;
        std::int32_t low = first < last ? first : last;
        std::int32_t high = first < last ? last : first;
        if (firstTokenIndex_ == -1 || low < firstTokenIndex_) firstTokenIndex_ = low;
        if (lastTokenIndex_ == -1 || high > lastTokenIndex_) lastTokenIndex_ = high;
    }
    // Widens the range over the child's and takes over the child's token list (also
    // when the child covers no token).  A null child changes nothing.
    void UpdateTokenInfo(const TSqlFragment* child) {
        if (child == nullptr) return;
        UpdateTokenInfo(child->firstTokenIndex_, child->lastTokenIndex_);
        if (child->scriptTokenStream_ != nullptr) scriptTokenStream_ = child->scriptTokenStream_;
    }

    // Calls the visitor's ExplicitVisit for this node's own class; nothing when the
    // visitor is null.
    virtual void Accept(TSqlFragmentVisitor* visitor) = 0;
    // Accepts the visitor on each child, in the class's fixed order.
    virtual void AcceptChildren(TSqlFragmentVisitor* visitor);

    TSqlFragment(const TSqlFragment&) = delete;
    TSqlFragment& operator=(const TSqlFragment&) = delete;

protected:
    explicit TSqlFragment(NodeKind kind) : kind_(kind) {}
    ~TSqlFragment() = default;  // nodes are never deleted: the arena frees them

private:
    const TSqlTokenList* scriptTokenStream_ = nullptr;
    NodeKind kind_;
    std::int32_t firstTokenIndex_ = -1;
    std::int32_t lastTokenIndex_ = -1;
};

// Node-class tests: T is a node class (or one of the node interfaces).
template <class T>
bool IsA(const TSqlFragment* node) {
    return node != nullptr && T::IsKind(node->FragmentKind());
}

template <class T>
T* As(TSqlFragment* node) {
    if constexpr (std::is_base_of_v<TSqlFragment, T>) {
        return IsA<T>(node) ? static_cast<T*>(node) : nullptr;
    } else {
        return T::FromFragment(node);
    }
}

template <class T>
const T* As(const TSqlFragment* node) {
    return As<T>(const_cast<TSqlFragment*>(node));
}

}  // namespace kelvra::tsql
