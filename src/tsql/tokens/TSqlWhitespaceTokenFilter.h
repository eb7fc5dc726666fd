// The token source of the parser runtime: walks a complete token list (or
// one being lexed as it is read, which it asks for more), skips
// whitespace and comments, stamps the quoted-identifier setting on
// double-quoted tokens and hands each remaining token out wrapped in a
// TSqlParserTokenProxyWithIndex that knows its index in the full list.
//
// Proxies come from a pool that the filter owns: each one carries a
// reference count that the pool holds two references of (one pins the proxy
// so that no RefToken ever deletes it, one is a RefToken kept beside it that
// handing the proxy out copies, which is cheaper than making a RefToken from
// a pointer), and a proxy that only the pool still references is free to wrap
// the next token.  One proxy is never shared by two live RefTokens of
// different tokens.
//
// Past the list's end it hands out synthetic EndOfFile tokens (index -1),
// which the filter owns.  The filter, its proxies and its synthetic tokens
// must not outlive the token list.
#pragma once

#include <antlr/TokenStream.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tsql/tokens/TSqlParserToken.h"
#include "tsql/tokens/TSqlTokenType.h"

namespace kelvra::tsql {

// Forwards every member of antlr::Token to the wrapped token and keeps no
// copy of any value.
class TSqlParserTokenProxyWithIndex final : public antlr::Token {
public:
    TSqlParserTokenProxyWithIndex(TSqlParserToken* token, std::int32_t tokenIndex)
        : Token(token), TokenIndex(tokenIndex) {}
    // Pool proxies are destroyed by their pool only.
    static void operator delete(void*) noexcept {}

    int getType() const override { return Token->getType(); }
    void setType(int t) override { Token->setType(t); }
    std::string getText() const override { return Token->getText(); }
    void setText(const std::string& t) override { Token->setText(t); }
    int getLine() const override { return Token->Line(); }
    int getColumn() const override { return Token->Column(); }
    void setLine(int l) override { Token->SetLine(l); }
    void setColumn(int c) override { Token->SetColumn(c); }
    const std::string& getFilename() const override { return Token->getFilename(); }
    void setFilename(const std::string&) override {}
    std::string toString() const override { return Token->toString(); }

    // Set when the proxy is made or (from its pool) made again.
    TSqlParserToken* Token;
    // Index in the full token list; -1 for a synthetic EndOfFile token.
    std::int32_t TokenIndex;
};

// The filter's proxies (see the note at the top).  Not copyable.
class TSqlTokenProxyPool {
public:
    TSqlTokenProxyPool() = default;
    ~TSqlTokenProxyPool();
    TSqlTokenProxyPool(const TSqlTokenProxyPool&) = delete;
    TSqlTokenProxyPool& operator=(const TSqlTokenProxyPool&) = delete;

    // A proxy that no RefToken outside the pool holds, wrapping `token`: the
    // pool's own RefToken of it, which the caller copies.
    const antlr::RefToken& Wrap(TSqlParserToken* token, std::int32_t tokenIndex);
    // Proxies made so far (free ones included).
    std::size_t Size() const { return all_.size(); }

private:
    struct Slot;
    static bool IsFree(const Slot* slot);
    Slot* NewSlot();
    // The ring of handed-out slots: take the oldest, put one at the back.
    Slot* PopOldest() {
        Slot* slot = ring_[head_];
        head_ = (head_ + 1) & (ring_.size() - 1);
        --handedOut_;
        return slot;
    }
    void PushNewest(Slot* slot) {
        if (handedOut_ == ring_.size()) GrowRing();
        ring_[(head_ + handedOut_) & (ring_.size() - 1)] = slot;
        ++handedOut_;
    }
    void GrowRing();

    std::vector<std::unique_ptr<std::byte[]>> blocks_;
    std::size_t blockUsed_ = 0;
    std::size_t blockCapacity_ = 0;
    std::vector<Slot*> all_;
    // Handed out, oldest first (a ring whose size is a power of two): the
    // oldest is the likeliest to be free again.
    std::vector<Slot*> ring_;
    std::size_t head_ = 0;
    std::size_t handedOut_ = 0;
};

class TSqlWhitespaceTokenFilter final : public antlr::TokenStream {
public:
    TSqlWhitespaceTokenFilter(bool quotedIdentifier, const TSqlTokenList& tokens);

    // A proxy of the filter's pool that nothing else holds (held by the
    // returned RefToken).
    antlr::RefToken nextToken() override;

    // The same without the proxy: the next significant token and its index
    // (-1 for a synthetic EndOfFile token).
    // Inline: the parser's look-ahead buffer pulls every token through it.
    // The list's tokens lie side by side within each block of its arena, so
    // the walk steps a pointer and looks a block up only when it enters one.
    TSqlParserToken* NextSignificant(std::int32_t& index) {
        for (;;) {
            if (next_ == blockEnd_ && !EnterBlock()) break;
            TSqlParserToken* token = next_++;
            const std::int32_t i = currentIndex_++;
            if (IsWhiteSpaceOrComment(token->TokenType)) continue;
            if (token->TokenType == TSqlTokenType::AsciiStringOrQuotedIdentifier)
                token->QuotedIdentifier = quotedIdentifier_;
            index = i;
            lastToken_ = token;
            return token;
        }
        index = -1;
        return lastToken_ = SyntheticEndOfFile();
    }
    // NextSignificant's step within the current block: true with the token
    // when the block holds one more; false (past the block's white space and
    // comments) when the block ends first, for NextSignificant to go on.
    // Calls nothing, so the parser's look-ahead takes it without a frame.
    bool NextSignificantInBlock(TSqlParserToken*& out, std::int32_t& index) {
        TSqlParserToken* const start = next_;
        TSqlParserToken* const end = blockEnd_;
        TSqlParserToken* p = start;
        while (p != end) {
            TSqlParserToken* token = p++;
            if (IsWhiteSpaceOrComment(token->TokenType)) continue;
            if (token->TokenType == TSqlTokenType::AsciiStringOrQuotedIdentifier)
                token->QuotedIdentifier = quotedIdentifier_;
            const auto steps = static_cast<std::int32_t>(p - start);
            index = currentIndex_ + steps - 1;
            currentIndex_ += steps;
            next_ = p;
            lastToken_ = out = token;
            return true;
        }
        currentIndex_ += static_cast<std::int32_t>(p - start);
        next_ = p;
        return false;
    }
    // A proxy of the filter's pool that nothing else holds, wrapping a token
    // that NextSignificant handed out (held by the returned RefToken).
    antlr::RefToken Wrap(TSqlParserToken* token, std::int32_t index) { return proxies_.Wrap(token, index); }
    // The same as a reference to the pool's own RefToken of the proxy: copy it
    // before the next Wrap.
    const antlr::RefToken& WrapInPlace(TSqlParserToken* token, std::int32_t index) {
        return proxies_.Wrap(token, index);
    }

    // The token most recently handed out (before the first call: the list's
    // first token, or a synthetic EndOfFile at offset 0, line 1, column 1).
    TSqlParserToken* LastToken() const { return lastToken_; }

    const TSqlTokenList& Tokens() const { return tokens_; }
    bool QuotedIdentifier() const { return quotedIdentifier_; }
    // Switches how double-quoted tokens read (identifier when on, string when
    // off) from the token at `fromIndex` in the full list on.  Tokens from
    // there that were already handed out (look-ahead) are stamped again, so
    // the switch takes effect exactly at `fromIndex` however far the parser
    // has looked ahead.
    void SetQuotedIdentifier(bool on, std::int32_t fromIndex);
    std::int32_t CurrentIndex() const { return currentIndex_; }
    // The tokens of the list (of a list being lexed: those lexed when the
    // filter last looked).
    std::int32_t TokenCount() const { return tokenCount_; }
    // Proxies the filter has made (each is reused once nothing holds it).
    std::size_t ProxyCount() const { return proxies_.Size(); }

private:
    TSqlParserToken* SyntheticEndOfFile();
    // Points next_ and blockEnd_ at the rest of the block that holds the
    // token at currentIndex_; false when no token is left.
    bool EnterBlock();

    const TSqlTokenList& tokens_;
    bool quotedIdentifier_;
    std::int32_t currentIndex_ = 0;
    std::int32_t tokenCount_;
    // The token at currentIndex_ and the end of its run in the same block.
    TSqlParserToken* next_ = nullptr;
    TSqlParserToken* blockEnd_ = nullptr;
    TSqlParserToken* lastToken_;
    TSqlTokenArena synthetic_;
    TSqlTokenProxyPool proxies_;
};

}  // namespace kelvra::tsql
