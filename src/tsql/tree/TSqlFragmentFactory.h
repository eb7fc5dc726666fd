// The creator of the nodes of one parse.
#pragma once

#include "tsql/tree/Fragment.h"
#include "tsql/tree/TreeArena.h"

namespace kelvra::tsql {

class TSqlFragmentFactory {
public:
    explicit TSqlFragmentFactory(TreeArena& arena, const TSqlTokenList* tokenStream = nullptr)
        : arena_(&arena), TokenStream(tokenStream) {}

    TreeArena& Arena() const { return *arena_; }
    // Makes the next nodes in `arena` (which must outlive them).
    void SetArena(TreeArena& arena) { arena_ = &arena; }

    // A new T in the arena, stamped with the current parse's token list.
    template <class T>
    T* CreateFragment() const {
        T* node = arena_->New<T>();
        node->SetScriptTokenStream(TokenStream);
        return node;
    }
    // A new T without a token list: it takes the list over from its first child.
    template <class T>
    T* CreateUnstamped() const {
        return arena_->New<T>();
    }

private:
    TreeArena* arena_;

public:
    // The current parse's token list; set when the parser starts on new input.
    const TSqlTokenList* TokenStream;
};

}  // namespace kelvra::tsql
