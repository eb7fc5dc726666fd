// Small helpers for building syntax trees by hand in the tree tests.
#pragma once

#include <memory>
#include <pthread.h>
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

    // ((0 + 1) + 2) + ... with `operators` additions: each first operand is the sum so
    // far, so a walk nests one level per operator (and no visit of it is a tail call).
    tsql::ScalarExpression* LeftDeepSum(int operators) {
        tsql::ScalarExpression* chain = Make<tsql::IntegerLiteral>();
        for (int i = 0; i < operators; ++i) {
            auto* add = Make<tsql::BinaryExpression>();
            add->SetFirstExpression(chain);
            add->SetSecondExpression(Make<tsql::IntegerLiteral>());
            chain = add;
        }
        return chain;
    }

    tsql::TreeArena arena;
    std::unique_ptr<tsql::TSqlTokenList> tokens;
    tsql::TSqlFragmentFactory factory;
};

// Runs `body` on a thread with a 2 MiB stack; returns the int that `body` stores
// through its argument (0 when it stores none).
inline int RunOnSmallStack(void* (*body)(void*)) {
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, 2 * 1024 * 1024);
    int result = 0;
    pthread_t thread;
    if (pthread_create(&thread, &attr, body, &result) == 0) pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
    return result;
}

}  // namespace kelvra::test
