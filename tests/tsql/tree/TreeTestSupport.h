// Small helpers for building syntax trees by hand in the tree tests.
#pragma once

#include <memory>
#include <string>

#include "tsql/tokens/TSqlParserToken.h"
#include "TestSupport.h"
#include "tsql/tree/StackGuard.h"
#include "tsql/tree/Tree.h"

namespace kelvra::test {

// One arena, a factory over it and (optionally) a token list of single-character
// tokens: token i has offset 10*i, line i+1, column 2*i+1.
struct TreeBuilder {
    explicit TreeBuilder(int tokenCount = 0) : factory(arena) {
        if (tokenCount > 0) {
            tokens = std::make_unique<tsql::TSqlTokenList>(text::StringView(u"x"));
            for (int i = 0; i < tokenCount; ++i)
                tokens->Add(tsql::TSqlTokenType::Identifier, text::StringView(u"x"), 10 * i, i + 1, 2 * i + 1);
            factory.TokenStream = tokens.get();
        }
    }

    template <class T>
    T* Make(int first = -1, int last = -1) {
        T* node = factory.CreateFragment<T>();
        node->UpdateTokenInfo(first, last);
        return node;
    }
    tsql::Identifier* Id(const char16_t* value, int first = -1) {
        auto* id = Make<tsql::Identifier>(first, first);
        id->SetValue(arena.CopyText(value));
        return id;
    }
    template <class T, class U>
    void Add(tsql::TSqlFragment* owner, tsql::NodeList<T>& list, U* item) {
        list.Add(arena, item);
        owner->UpdateTokenInfo(item);
    }

    tsql::TreeArena arena;
    std::unique_ptr<tsql::TSqlTokenList> tokens;
    tsql::TSqlFragmentFactory factory;
};

}  // namespace kelvra::test
