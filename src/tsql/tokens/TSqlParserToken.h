// One lexical token, and the arena and list that own tokens.
//
// Ownership.  A TSqlParserToken is an antlr::Token, so the parser runtime can
// hold it in an antlr::RefToken.  A RefToken deletes its token when the last
// reference goes; so that no RefToken can ever free a token still in use,
// every token is pinned: the TSqlTokenArena that made it builds the token's
// reference count (an antlr::TokenRef) itself, inside the token, holding one
// reference for the arena's whole life.  A RefToken made anywhere else only
// raises and lowers a count that never reaches zero while the arena lives.
// When the arena dies it drops its reference, which ends each token's life;
// the memory belongs to the arena's blocks, so the class-level operator
// delete frees nothing.  A token that something outside still references
// when its arena dies is left alive (its block is not freed), without text,
// so a stray RefToken can never touch freed memory.
//
// So a token lives as long as its arena (for list tokens: the TSqlTokenList).
// Keep no RefToken, proxy or pointer to a token beyond the life of its list.
//
// Tokens cannot be made with a plain `new`: use TSqlTokenArena::Make or
// TSqlTokenList::Add.
//
// Text.  `Text` is a view: into the list's own copy of the script for lexed
// tokens, into the arena's string store for texts set later.  The EndOfFile
// token has no text: `Text.data()` is null (`HasText()` is false), which is
// how null is told from empty.
#pragma once

#include <antlr/Token.hpp>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "tsql/text/BlockSource.h"
#include "tsql/text/Text.h"
#include "tsql/tokens/TSqlTokenType.h"

namespace kelvra::tsql {

class TSqlTokenArena;

class TSqlParserToken final : public antlr::Token {
public:
    // ---- the token's own fields, read directly (no virtual call) ----
    // (Offset first: it fills the tail of antlr::Token.  The type and the
    // flag sit in the tail of the reference count's storage, so a token and
    // its count take 64 bytes.)
    std::int32_t Offset = 0;
    text::StringView Text;  // as written; null for EndOfFile
    std::int32_t Line = 1;
    std::int32_t Column = 1;

private:
    friend class TSqlTokenArena;
    // Room for the token's reference count (an antlr::TokenRef: a pointer and
    // a 32-bit count, 12 bytes of data; its last 4 bytes are padding, which
    // the fields below use).  Only the arena builds and ends it.
    static constexpr std::size_t kPinBytes = sizeof(void*) + sizeof(unsigned int);
    alignas(void*) unsigned char pin_[kPinBytes];

public:
    TSqlTokenType TokenType = TSqlTokenType::None;
    // Set by the whitespace filter on AsciiStringOrQuotedIdentifier tokens.
    bool QuotedIdentifier = false;

    bool HasText() const { return Text.data() != nullptr; }
    std::int32_t Length() const { return static_cast<std::int32_t>(Text.size()); }
    // Offset just past the token.
    std::int32_t EndOffset() const { return Offset + Length(); }

    // The type as the parser sees it: AsciiStringOrQuotedIdentifier reads as
    // QuotedIdentifier when QuotedIdentifier is set, else AsciiStringLiteral.
    TSqlTokenType ParserType() const {
        if (TokenType != TSqlTokenType::AsciiStringOrQuotedIdentifier) return TokenType;
        return QuotedIdentifier ? TSqlTokenType::QuotedIdentifier : TSqlTokenType::AsciiStringLiteral;
    }
    // Writing the type through the parser's view: ignored on an
    // AsciiStringOrQuotedIdentifier token.
    void SetParserType(TSqlTokenType t) {
        if (TokenType != TSqlTokenType::AsciiStringOrQuotedIdentifier) TokenType = t;
    }
    // Replaces the text with a copy kept by the token's arena.
    void SetText(text::StringView text);

    // ---- antlr::Token: the parser runtime's view ----
    int getType() const override { return static_cast<int>(ParserType()); }
    void setType(int t) override { SetParserType(static_cast<TSqlTokenType>(t)); }
    // UTF-8 of Text (empty for EndOfFile); lone surrogates become U+FFFD.
    std::string getText() const override;
    void setText(const std::string& utf8) override;
    int getLine() const override { return Line; }
    int getColumn() const override { return Column; }
    void setLine(int l) override { Line = l; }
    void setColumn(int c) override { Column = c; }
    const std::string& getFilename() const override;  // always empty
    void setFilename(const std::string&) override {}
    std::string toString() const override;

    // Tokens are made only in an arena (see the note at the top).
    static void* operator new(std::size_t size, TSqlTokenArena& arena);
    static void operator delete(void*, TSqlTokenArena&) noexcept {}
    static void operator delete(void*) noexcept {}

private:
    TSqlParserToken(TSqlTokenType type, text::StringView text, std::int32_t offset, std::int32_t line,
                    std::int32_t column)
        : Offset(offset), Text(text), Line(line), Column(column), TokenType(type) {}
};

// Owns tokens and the texts set on them.  Not copyable or movable (its
// blocks are registered by address, so that a token finds its arena without
// a pointer of its own); hold it by unique_ptr to move it.
class TSqlTokenArena {
public:
    TSqlTokenArena();
    ~TSqlTokenArena();
    TSqlTokenArena(const TSqlTokenArena&) = delete;
    TSqlTokenArena& operator=(const TSqlTokenArena&) = delete;

    // A new token whose Text views `text`, which must outlive the arena
    // (use Keep for a text that does not).
    TSqlParserToken* Make(TSqlTokenType type, text::StringView text, std::int32_t offset, std::int32_t line,
                          std::int32_t column);
    // A stable copy of `text`, alive as long as the arena.
    text::StringView Keep(text::StringView text);

    std::size_t TokenCount() const { return tokenCount_; }
    // Makes room for `tokens` more tokens: in one block up to the largest
    // block size, beyond that the blocks come as the tokens do.
    void Reserve(std::size_t tokens);

private:
    friend class TSqlParserToken;
    friend class TSqlTokenList;
    struct Block {
        text::MemoryBlock memory;
        std::size_t capacity = 0;  // slots
        std::size_t used = 0;
    };
    void* AllocateSlot();
    void AddBlock(std::size_t slots);
    // The reference count kept inside `token` (see TSqlParserToken::pin_).
    static antlr::TokenRef* PinOf(TSqlParserToken* token);
    // Hands the texts set on tokens to `into` (the tokens keep viewing them).
    void MoveStringsTo(std::deque<std::deque<text::String>>& into);
    // The living arena whose blocks hold `token`, or null.
    static TSqlTokenArena* Owner(const TSqlParserToken* token);

    std::vector<Block> blocks_;
    std::size_t tokenCount_ = 0;
    std::deque<text::String> strings_;
};

// The token list of one script: the tokens in source order, whitespace and
// comments included; a complete list ends with one EndOfFile token.  The
// list owns its tokens and its own copy of the script text, which the token
// texts view.  Movable (tokens stay where they are), not copyable.
class TSqlTokenList {
public:
    using const_iterator = text::BlockVector<TSqlParserToken*>::const_iterator;

    TSqlTokenList();
    // A list whose tokens will view a copy of `sourceText` (or the text
    // itself, while a SourceLoan of it is open on this thread).
    explicit TSqlTokenList(text::StringView sourceText);

    // While one is alive, lists made on this thread from exactly this text
    // (the same characters at the same address) view it instead of copying
    // it.  For an owner whose text outlives every list made from it while
    // the loan is open; loans nest (the latest is the one that counts).
    class SourceLoan {
    public:
        explicit SourceLoan(text::StringView text);
        ~SourceLoan();
        SourceLoan(const SourceLoan&) = delete;
        SourceLoan& operator=(const SourceLoan&) = delete;

    private:
        text::StringView previous_;
    };
    ~TSqlTokenList();
    TSqlTokenList(TSqlTokenList&&) noexcept;
    TSqlTokenList& operator=(TSqlTokenList&&) noexcept;
    TSqlTokenList(const TSqlTokenList&) = delete;
    TSqlTokenList& operator=(const TSqlTokenList&) = delete;

    std::size_t size() const { return tokens_.size(); }
    bool empty() const { return tokens_.empty(); }
    std::int32_t Count() const { return static_cast<std::int32_t>(tokens_.size()); }
    // Unchecked.
    TSqlParserToken* operator[](std::size_t i) const { return tokens_[i]; }
    // Checked: throws std::out_of_range.
    TSqlParserToken* at(std::size_t i) const { return tokens_.at(i); }
    // Checked, for indexes as the tree stores them: nullptr when out of range
    // (-1 included).
    TSqlParserToken* TryGet(std::int64_t index) const {
        return index >= 0 && static_cast<std::size_t>(index) < tokens_.size() ? tokens_[static_cast<std::size_t>(index)]
                                                                              : nullptr;
    }
    TSqlParserToken* back() const { return tokens_.back(); }
    const_iterator begin() const { return tokens_.begin(); }
    const_iterator end() const { return tokens_.end(); }

    // The list's copy of the script text (empty for a list made without one).
    text::StringView SourceText() const;

    // Appends a token.  A text that lies inside SourceText() is viewed, any
    // other text is copied.
    TSqlParserToken* Add(TSqlTokenType type, text::StringView text, std::int32_t offset, std::int32_t line,
                         std::int32_t column);
    // Appends an EndOfFile token (no text).
    TSqlParserToken* AddEndOfFile(std::int32_t offset, std::int32_t line, std::int32_t column);

    // Makes room for n tokens.
    void reserve(std::size_t n);
    // Ends the life of every token (as the list's end would) and empties
    // the list, but keeps the script text and every text set on a token:
    // views taken of token texts stay valid as long as the list lives.  For
    // an owner that is done with the tokens and still prints from their
    // texts.
    void ReleaseTokens();
    TSqlTokenArena& Arena() { return *state_->arena; }

private:
    struct State {
        text::String source;  // the list's copy (empty when the text is on loan)
        text::StringView view;  // the text the tokens view
        std::unique_ptr<TSqlTokenArena> arena;
        // Texts set on tokens already released (see ReleaseTokens).
        std::deque<std::deque<text::String>> releasedTexts;
    };
    std::unique_ptr<State> state_;
    // From the block source: a large script's pointers take megabytes, which
    // the arenas of the next parse (the output's) can reuse.
    text::BlockVector<TSqlParserToken*> tokens_;
};

}  // namespace kelvra::tsql
