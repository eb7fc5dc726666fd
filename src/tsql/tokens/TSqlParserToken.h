// One lexical token, and the arena and list that own tokens.
//
// Ownership.  A TSqlParserToken is a plain record that lives in the blocks
// of the TSqlTokenArena that made it: no reference count, nothing to free
// one by one.  A token lives exactly as long as its arena (for list tokens:
// the TSqlTokenList, or until its ReleaseTokens), and never moves while it
// lives, so a pointer to it stays valid that long.  The parser runtime never
// holds a token itself: the whitespace filter hands it proxies that forward
// to the token.  Keep no proxy or pointer to a token beyond the life of its
// list.
//
// Tokens are made only by TSqlTokenArena::Make or TSqlTokenList::Add.
//
// Text.  `Text` is a view: into the list's own copy of the script for lexed
// tokens, into the arena's string store for texts set later.  The EndOfFile
// token has no text: `Text.data()` is null (`HasText()` is false), which is
// how null is told from empty.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <iterator>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <vector>

#include "tsql/text/BlockSource.h"
#include "tsql/text/Text.h"
#include "tsql/tokens/TSqlTokenType.h"

namespace kelvra::tsql {

class TSqlTokenArena;

class TSqlParserToken final {
public:
    // (Text first: the fields then pack into 32 bytes with no padding.)
    text::StringView Text;  // as written; null for EndOfFile
    std::int32_t Offset = 0;
    std::int32_t Line = 1;
    std::int32_t Column = 1;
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
    // Replaces the text with a copy kept by the token's arena.  Throws
    // std::logic_error when the token is not in a living arena.
    void SetText(text::StringView text);

    // ---- the parser runtime's view (what a proxy forwards) ----
    int getType() const { return static_cast<int>(ParserType()); }
    void setType(int t) { SetParserType(static_cast<TSqlTokenType>(t)); }
    // UTF-8 of Text (empty for EndOfFile); lone surrogates become U+FFFD.
    std::string getText() const;
    void setText(const std::string& utf8);
    int getLine() const { return Line; }
    int getColumn() const { return Column; }
    void setLine(int l) { Line = l; }
    void setColumn(int c) { Column = c; }
    const std::string& getFilename() const;  // always empty
    std::string toString() const;

private:
    friend class TSqlTokenArena;
    TSqlParserToken(TSqlTokenType type, text::StringView text, std::int32_t offset, std::int32_t line,
                    std::int32_t column)
        : Text(text), Offset(offset), Line(line), Column(column), TokenType(type) {}
};

// Owns tokens and the texts set on them.  Tokens sit in blocks of
// kBlockTokens slots, in the order they were made, so that the i-th token is
// found from i alone (At).  Not copyable or movable (its blocks are
// registered by address, so that a token finds its arena without a pointer
// of its own); hold it by unique_ptr to move it.
class TSqlTokenArena {
public:
    static constexpr unsigned kBlockShift = 11;
    static constexpr std::size_t kBlockTokens = std::size_t(1) << kBlockShift;

    TSqlTokenArena();
    ~TSqlTokenArena();
    TSqlTokenArena(const TSqlTokenArena&) = delete;
    TSqlTokenArena& operator=(const TSqlTokenArena&) = delete;

    // A new token whose Text views `text`, which must outlive the arena
    // (use Keep for a text that does not).
    TSqlParserToken* Make(TSqlTokenType type, text::StringView text, std::int32_t offset, std::int32_t line,
                          std::int32_t column) {
        if (next_ == blockEnd_) AddBlock();
        auto* token = ::new (static_cast<void*>(next_)) TSqlParserToken(type, text, offset, line, column);
        ++next_;
        ++tokenCount_;
        return token;
    }
    // A stable copy of `text`, alive as long as the arena.
    text::StringView Keep(text::StringView text);

    std::size_t TokenCount() const { return tokenCount_; }
    // The i-th token made (unchecked: i < TokenCount()).
    TSqlParserToken* At(std::size_t i) const { return blocks_[i >> kBlockShift] + (i & (kBlockTokens - 1)); }
    // Makes room in the table of blocks for `tokens` more tokens (a block
    // itself is taken when its first token comes).
    void Reserve(std::size_t tokens);

private:
    // Gives the b-th block back now: its tokens end, and nothing may read
    // them again (the arena is only destroyed after).
    void ReleaseBlock(std::size_t b);
    friend class TSqlParserToken;
    friend class TSqlTokenList;
    void AddBlock();
    // Hands the texts set on tokens to `into` (the tokens keep viewing them).
    void MoveStringsTo(std::deque<std::deque<text::String>>& into);
    // The living arena whose blocks hold `token`, or null.
    static TSqlTokenArena* Owner(const TSqlParserToken* token);

    // Each block's first slot; memory_[b] owns blocks_[b].
    std::vector<TSqlParserToken*> blocks_;
    std::vector<text::MemoryBlock> memory_;
    std::size_t tokenCount_ = 0;
    // The next free slot of the last block and the end of that block (both
    // null before the first block): a token is placed with one compare.
    TSqlParserToken* next_ = nullptr;
    TSqlParserToken* blockEnd_ = nullptr;
    std::deque<text::String> strings_;
};

// The token list of one script: the tokens in source order, whitespace and
// comments included; a complete list ends with one EndOfFile token.  The
// list owns its tokens and its own copy of the script text, which the token
// texts view.  Movable (tokens stay where they are), not copyable.
class TSqlTokenList {
public:
    // Yields each token's address, in list order.
    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using iterator_concept = std::random_access_iterator_tag;
        using value_type = TSqlParserToken*;
        using difference_type = std::ptrdiff_t;
        using pointer = TSqlParserToken* const*;
        using reference = TSqlParserToken*;

        const_iterator() = default;
        const_iterator(const TSqlTokenArena* arena, std::size_t index) : arena_(arena), index_(index) {}

        TSqlParserToken* operator*() const { return arena_->At(index_); }
        TSqlParserToken* operator[](difference_type n) const {
            return arena_->At(index_ + static_cast<std::size_t>(n));
        }
        const_iterator& operator++() {
            ++index_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++index_;
            return before;
        }
        const_iterator& operator--() {
            --index_;
            return *this;
        }
        const_iterator operator--(int) {
            const_iterator before = *this;
            --index_;
            return before;
        }
        const_iterator& operator+=(difference_type n) {
            index_ += static_cast<std::size_t>(n);
            return *this;
        }
        const_iterator& operator-=(difference_type n) {
            index_ -= static_cast<std::size_t>(n);
            return *this;
        }
        friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
        friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
        friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
            return static_cast<difference_type>(a.index_) - static_cast<difference_type>(b.index_);
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.index_ == b.index_; }
        friend auto operator<=>(const const_iterator& a, const const_iterator& b) { return a.index_ <=> b.index_; }

    private:
        const TSqlTokenArena* arena_ = nullptr;
        std::size_t index_ = 0;
    };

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

    std::size_t size() const { return arena_ ? arena_->TokenCount() : 0; }
    bool empty() const { return size() == 0; }
    std::int32_t Count() const { return static_cast<std::int32_t>(size()); }
    // Unchecked.
    TSqlParserToken* operator[](std::size_t i) const { return arena_->At(i); }
    // Checked: throws std::out_of_range.
    TSqlParserToken* at(std::size_t i) const;
    // Checked, for indexes as the tree stores them: nullptr when out of range
    // (-1 included).
    TSqlParserToken* TryGet(std::int64_t index) const {
        return index >= 0 && static_cast<std::size_t>(index) < size() ? arena_->At(static_cast<std::size_t>(index))
                                                                      : nullptr;
    }
    TSqlParserToken* back() const { return arena_->At(size() - 1); }
    // The tokens from the i-th to the end of the arena block that holds it:
    // they lie side by side, so a walk steps through them by pointer instead
    // of finding each one's block (unchecked: i < size()).
    std::span<TSqlParserToken> RunFrom(std::size_t i) const {
        const std::size_t inBlock = TSqlTokenArena::kBlockTokens - (i & (TSqlTokenArena::kBlockTokens - 1));
        return {arena_->At(i), std::min(inBlock, size() - i)};
    }
    // Walks the list in order as such runs: `run(first, end, index)` gets
    // each run and the list index of its first token; a run that answers
    // false ends the walk, and so does this (false).
    template <class Run>
    bool ForEachRun(Run&& run) const {
        for (std::size_t start = 0; start < size();) {
            const std::span<TSqlParserToken> tokens = RunFrom(start);
            if (!run(tokens.data(), tokens.data() + tokens.size(), start)) return false;
            start += tokens.size();
        }
        return true;
    }
    const_iterator begin() const { return const_iterator(arena_.get(), 0); }
    const_iterator end() const { return const_iterator(arena_.get(), size()); }

    // The list's copy of the script text (empty for a list made without one).
    text::StringView SourceText() const;

    // Appends a token.  A text that lies inside SourceText() is viewed, any
    // other text is copied.
    TSqlParserToken* Add(TSqlTokenType type, text::StringView text, std::int32_t offset, std::int32_t line,
                         std::int32_t column);
    // Appends an EndOfFile token (no text).
    TSqlParserToken* AddEndOfFile(std::int32_t offset, std::int32_t line, std::int32_t column);
    // Appends a token whose text is a slice of SourceText(), as the lexer's
    // tokens are: nothing is checked or copied.  Not for a moved-from list.
    TSqlParserToken* AddSourceSlice(TSqlTokenType type, text::StringView text, std::int32_t offset, std::int32_t line,
                                    std::int32_t column) {
        return arena_->Make(type, text, offset, line, column);
    }

    // Walks the list as ForEachRun does (every run, to the end) and ends
    // the life of its tokens as it goes: each run's block is given back once
    // the run is walked, and the list is then as after ReleaseTokens.  For
    // the last walk of a large list, so that what the walk makes may take the
    // memory of the tokens it has walked.
    template <class Run>
    void ReleaseTokensWalking(Run&& run) {
        if (!state_) return;
        for (std::size_t start = 0; start < size();) {
            const std::span<TSqlParserToken> tokens = RunFrom(start);
            run(static_cast<const TSqlParserToken*>(tokens.data()),
                static_cast<const TSqlParserToken*>(tokens.data() + tokens.size()), start);
            arena_->ReleaseBlock(start >> TSqlTokenArena::kBlockShift);
            start += tokens.size();
        }
        ReleaseTokens();
    }

    // Makes room for n tokens.
    void reserve(std::size_t n);
    // Ends the life of every token (as the list's end would) and empties
    // the list, but keeps the script text and every text set on a token:
    // views taken of token texts stay valid as long as the list lives.  For
    // an owner that is done with the tokens and still prints from their
    // texts.
    void ReleaseTokens();
    TSqlTokenArena& Arena() { return *arena_; }

private:
    struct State {
        text::String source;  // the list's copy (empty when the text is on loan)
        text::StringView view;  // the text the tokens view
        // Texts set on tokens already released (see ReleaseTokens).
        std::deque<std::deque<text::String>> releasedTexts;
    };
    std::unique_ptr<State> state_;
    // The tokens, in list order (null in a moved-from list).
    std::unique_ptr<TSqlTokenArena> arena_;
};

}  // namespace kelvra::tsql
