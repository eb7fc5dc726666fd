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
// Text.  `Text()` is a view: into the list's own copy of the script for
// lexed tokens, into the arena's string store for texts set later.  The
// EndOfFile token has no text: `Text().data()` is null (`HasText()` is
// false), which is how null is told from empty.
//
// A token holds its offset, length and type; its text, line and column are
// found through the header of the arena block that holds it (the list's
// text, and the offsets where its lines start), and the rare token whose
// text or place is not where those put it keeps them in the arena.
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
#include <unordered_map>
#include <utility>
#include <vector>

#include "tsql/text/BlockSource.h"
#include "tsql/text/Text.h"
#include "tsql/tokens/TSqlTokenType.h"

namespace kelvra::tsql {

class TSqlTokenArena;
class TSqlTokenList;

// Where a list lexed as it is read gets its next tokens (see
// TSqlTokenList::SetSupplier).
class TSqlTokenSupplier {
public:
    virtual ~TSqlTokenSupplier() = default;
    // Appends the next tokens to `list`: false once none will follow (the
    // tokens of this call, if any, are in).
    virtual bool More(TSqlTokenList& list) = 0;
};

// The first slot of every token block: what the block's tokens share.
struct TSqlTokenBlockHeader {
    // Where offset 0 of the list's text would be (the text's start, less its
    // start offset): a token's text is at base + 2 × Offset.
    std::uintptr_t base;
    TSqlTokenArena* arena;
};

class TSqlParserToken final {
public:
    // As written; null for EndOfFile.
    text::StringView Text() const {
        if ((flags_ & (kSideText | kNoText)) != 0) return OtherText();
        return {reinterpret_cast<const char16_t*>(Header()->base + 2 * static_cast<std::uintptr_t>(
                                                                        static_cast<std::intptr_t>(offset_))),
                static_cast<std::size_t>(length_)};
    }
    std::int32_t Offset() const { return offset_; }
    std::int32_t Line() const;
    // Counted in code units from the start of the line, from 1.
    std::int32_t Column() const;
    // Both, found at once.
    struct Position {
        std::int32_t line, column;
    };
    Position LineAndColumn() const;

    TSqlTokenType TokenType = TSqlTokenType::None;
    // Set by the whitespace filter on AsciiStringOrQuotedIdentifier tokens.
    bool QuotedIdentifier = false;

    bool HasText() const { return (flags_ & kNoText) == 0; }
    std::int32_t Length() const { return length_; }
    // Offset just past the token.
    std::int32_t EndOffset() const { return offset_ + length_; }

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
    // Moves the token to another line or column (the other one stays).
    void SetLine(std::int32_t line);
    void SetColumn(std::int32_t column);

    // The arena that made the token (its block's header names it).
    TSqlTokenArena& Arena() const { return *Header()->arena; }

    // ---- the parser runtime's view (what a proxy forwards) ----
    int getType() const { return static_cast<int>(ParserType()); }
    void setType(int t) { SetParserType(static_cast<TSqlTokenType>(t)); }
    // UTF-8 of Text (empty for EndOfFile); lone surrogates become U+FFFD.
    std::string getText() const;
    void setText(const std::string& utf8);
    int getLine() const { return Line(); }
    int getColumn() const { return Column(); }
    void setLine(int l) { SetLine(l); }
    void setColumn(int c) { SetColumn(c); }
    const std::string& getFilename() const;  // always empty
    std::string toString() const;

private:
    friend class TSqlTokenArena;
    // The text is kept in the arena's side table (set later, or not at the
    // token's offset in the list's text).
    static constexpr std::uint8_t kSideText = 1;
    // No text at all (EndOfFile).
    static constexpr std::uint8_t kNoText = 2;
    // The line and column are kept in the arena's side table (set later, or
    // given where the list's lines would place the token elsewhere).
    static constexpr std::uint8_t kSidePlace = 4;

    TSqlParserToken(TSqlTokenType type, std::int32_t offset, std::int32_t length, std::uint8_t flags)
        : TokenType(type), flags_(flags), offset_(offset), length_(length) {}
    const TSqlTokenBlockHeader* Header() const;
    text::StringView OtherText() const;

    // (Beside the public type and setting: the fields pack into 12 bytes.)
    std::uint8_t flags_;
    std::int32_t offset_;
    std::int32_t length_;
};

// Owns tokens and what they do not hold themselves: the lines of the text
// they view (for their lines and columns), and texts and places set on single
// tokens.  Tokens sit in blocks of kBlockTokens slots, in the order they were
// made, so that the i-th token is found from i alone (At).  A block is
// aligned to its size, and begins with a header that names the arena: a
// token finds what it shares from its own address.  Not copyable or movable
// (the headers point to it); hold it by unique_ptr to move it.
class TSqlTokenArena {
public:
    static constexpr std::size_t kBlockBytes = std::size_t(64) << 10;
    static constexpr std::size_t kBlockTokens =
        (kBlockBytes - sizeof(TSqlTokenBlockHeader)) / sizeof(TSqlParserToken);

    TSqlTokenArena();
    ~TSqlTokenArena();
    TSqlTokenArena(const TSqlTokenArena&) = delete;
    TSqlTokenArena& operator=(const TSqlTokenArena&) = delete;

    // A new token whose Text views `text`, which must outlive the arena
    // (use Keep for a text that does not).
    TSqlParserToken* Make(TSqlTokenType type, text::StringView text, std::int32_t offset, std::int32_t line,
                          std::int32_t column);
    // A new token whose text is the list text's slice at `offset`, on the
    // line that the line starts the arena has been told of (AddLineStart)
    // place it on, which is `line`.  Nothing is checked.
    TSqlParserToken* MakeSlice(TSqlTokenType type, std::int32_t offset, std::int32_t length,
                               [[maybe_unused]] std::int32_t line) {
        return Place(type, offset, length, 0);
    }
    // A stable copy of `text`, alive as long as the arena.
    text::StringView Keep(text::StringView text);

    // The text the tokens view, whose first code unit is at `startOffset`,
    // and the position of that code unit.  Before the first token.
    void SetSource(text::StringView text, std::int32_t startOffset, std::int32_t startLine, std::int32_t startColumn);
    // A new line starts at `offset` (after every line start given before).
    void AddLineStart(std::int32_t offset) { lineStarts_.push_back(offset); }

    std::size_t TokenCount() const { return tokenCount_; }
    // The i-th token made (unchecked: i < TokenCount()).
    TSqlParserToken* At(std::size_t i) const { return blocks_[i / kBlockTokens] + (i % kBlockTokens); }
    // Makes room in the table of blocks for `tokens` more tokens (a block
    // itself is taken when its first token comes).
    void Reserve(std::size_t tokens);

private:
    friend class TSqlParserToken;
    friend class TSqlTokenList;
    TSqlParserToken* Place(TSqlTokenType type, std::int32_t offset, std::int32_t length, std::uint8_t flags) {
        if (next_ == blockEnd_) AddBlock();
        auto* token = ::new (static_cast<void*>(next_)) TSqlParserToken(type, offset, length, flags);
        ++next_;
        ++tokenCount_;
        return token;
    }
    // Gives the b-th block back now: its tokens end, and nothing may read
    // them again (the arena is only destroyed after).
    void ReleaseBlock(std::size_t b);
    void AddBlock();
    // Hands the texts set on tokens to `into` (the tokens keep viewing them).
    void MoveStringsTo(std::deque<std::deque<text::String>>& into);
    // Takes over the other arena's text and lines (for a list that starts
    // again: its tokens are gone).
    void TakeSourceFrom(TSqlTokenArena& other);
    // Whether the lines place a token at `offset` on `line` at `column`.
    bool Placed(std::int32_t offset, std::int32_t line, std::int32_t column) const;
    // The index of the line start of the line that holds `offset` (the last
    // start at or before it; the first line for an offset before every
    // start).  Readers mostly go through a list in order: the line found
    // last on this thread, and the one after it, are tried first, and the
    // search goes on from there.
    std::size_t LineIndex(std::int32_t offset) const {
        const std::size_t i = tLineHint;
        const std::size_t n = lineStarts_.size();
        const std::int32_t* starts = lineStarts_.data();
        if (i < n && starts[i] <= offset) {
            if (i + 1 == n || offset < starts[i + 1]) return i;
            if (i + 2 == n || offset < starts[i + 2]) return tLineHint = i + 1;
        }
        return FindLineIndex(offset);
    }
    std::size_t FindLineIndex(std::int32_t offset) const;
    static inline constinit thread_local std::size_t tLineHint = 0;

    struct Side {
        text::StringView text;
        std::int32_t line = 0;
        std::int32_t column = 0;
    };

    // Each block's first token slot (null once the block is given back).
    std::vector<TSqlParserToken*> blocks_;
    std::size_t tokenCount_ = 0;
    // The next free slot of the last block and the end of that block (both
    // null before the first block): a token is placed with one compare.
    TSqlParserToken* next_ = nullptr;
    TSqlParserToken* blockEnd_ = nullptr;
    std::uintptr_t base_ = 0;
    text::StringView source_;
    std::int32_t startOffset_ = 0;
    // The offset where each line starts, in order (the first may lie before
    // the text, when the text starts past its line's column 1), and the
    // first's number.
    std::vector<std::int32_t> lineStarts_{0};
    std::int32_t firstLine_ = 1;
    // Texts and places of single tokens, by address.
    std::unordered_map<const TSqlParserToken*, Side> side_;
    std::deque<text::String> strings_;
};

inline const TSqlTokenBlockHeader* TSqlParserToken::Header() const {
    return reinterpret_cast<const TSqlTokenBlockHeader*>(reinterpret_cast<std::uintptr_t>(this) &
                                                         ~std::uintptr_t(TSqlTokenArena::kBlockBytes - 1));
}

inline std::int32_t TSqlParserToken::Line() const {
    const TSqlTokenArena& arena = Arena();
    if ((flags_ & kSidePlace) != 0) return arena.side_.find(this)->second.line;
    return arena.firstLine_ + static_cast<std::int32_t>(arena.LineIndex(offset_));
}

inline TSqlParserToken::Position TSqlParserToken::LineAndColumn() const {
    const TSqlTokenArena& arena = Arena();
    if ((flags_ & kSidePlace) != 0) {
        const TSqlTokenArena::Side& side = arena.side_.find(this)->second;
        return {side.line, side.column};
    }
    const std::size_t at = arena.LineIndex(offset_);
    return {arena.firstLine_ + static_cast<std::int32_t>(at), offset_ - arena.lineStarts_[at] + 1};
}

inline std::int32_t TSqlParserToken::Column() const {
    const TSqlTokenArena& arena = Arena();
    if ((flags_ & kSidePlace) != 0) return arena.side_.find(this)->second.column;
    return offset_ - arena.lineStarts_[arena.LineIndex(offset_)] + 1;
}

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
        const std::size_t inBlock = TSqlTokenArena::kBlockTokens - i % TSqlTokenArena::kBlockTokens;
        return {arena_->At(i), std::min(inBlock, size() - i)};
    }
    // Walks the list in order as such runs: `run(first, end, index)` gets
    // each run and the list index of its first token; a run that answers
    // false ends the walk, and so does this (false).
    template <class Run>
    bool ForEachRun(Run&& run) const {
        return ForEachRun(0, size(), std::forward<Run>(run));
    }
    // The same over the tokens from index `from` to `to` (to <= size()).
    template <class Run>
    bool ForEachRun(std::size_t from, std::size_t to, Run&& run) const {
        for (std::size_t start = from; start < to;) {
            const std::span<TSqlParserToken> tokens = RunFrom(start);
            const std::size_t n = std::min(tokens.size(), to - start);
            if (!run(tokens.data(), tokens.data() + n, start)) return false;
            start += n;
        }
        return true;
    }
    const_iterator begin() const { return const_iterator(arena_.get(), 0); }
    const_iterator end() const { return const_iterator(arena_.get(), size()); }

    // The list's copy of the script text (empty for a list made without one).
    text::StringView SourceText() const;
    // Whether every token's text is a slice of SourceText() (none set later,
    // none placed from elsewhere): a question about the texts can then be
    // asked of SourceText() alone.
    bool TextsAllInSource() const;

    // Appends a token.  A text that lies inside SourceText() is viewed, any
    // other text is copied.
    TSqlParserToken* Add(TSqlTokenType type, text::StringView text, std::int32_t offset, std::int32_t line,
                         std::int32_t column);
    // Appends an EndOfFile token (no text).
    TSqlParserToken* AddEndOfFile(std::int32_t offset, std::int32_t line, std::int32_t column);
    // Where SourceText() lies: the offset, line and column of its first
    // code unit (0, 1, 1 unless set).  Before the first token.
    void SetStart(std::int32_t offset, std::int32_t line, std::int32_t column);
    // A new line starts at `offset`: the lexer tells of every line break it
    // passes, in order, so that a token's column is found from its line.
    void AddLineStart(std::int32_t offset) { arena_->AddLineStart(offset); }
    // Appends a token whose text is the slice of SourceText() at `offset`
    // (as SetStart counts offsets), on a line told of, as the lexer's tokens
    // are: nothing is checked or copied.  Not for a moved-from list.
    TSqlParserToken* AddSourceSlice(TSqlTokenType type, std::int32_t offset, std::int32_t length, std::int32_t line) {
        return arena_->MakeSlice(type, offset, length, line);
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
            arena_->ReleaseBlock(start / TSqlTokenArena::kBlockTokens);
            start += tokens.size();
        }
        ReleaseTokens();
    }

    // A list lexed as it is read: until `supplier` says no more tokens
    // follow, size() is the count lexed so far, and Reach asks it for more.
    // The supplier must outlive its use here: set null before it goes.
    void SetSupplier(TSqlTokenSupplier* supplier) {
        if (!state_) *this = TSqlTokenList();
        state_->supplier = supplier;
    }
    // Whether tokens may still be appended by a supplier.
    bool Lexing() const { return state_ && state_->supplier != nullptr; }
    // Whether the list holds a token at index i, asking its supplier for
    // more first when it does not yet (the list grows as it is read: one
    // being lexed is never truly constant).
    bool Reach(std::size_t i) const { return i < size() || (Lexing() && ReachSupplied(i)); }
    // Gives back every token block that lies wholly before index i: the
    // tokens there end, and nothing may read them again (size() and the
    // indexes of the others stay).  For a reader that is done with the front
    // of a long list while the list still grows at the back.
    void ReleaseBefore(std::size_t i);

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
        std::int32_t startOffset = 0, startLine = 1, startColumn = 1;
        // Texts set on tokens already released (see ReleaseTokens).
        std::deque<std::deque<text::String>> releasedTexts;
        TSqlTokenSupplier* supplier = nullptr;
        // Blocks before this one were given back by ReleaseBefore.
        std::size_t releasedBlocks = 0;
    };
    bool ReachSupplied(std::size_t i) const;
    std::unique_ptr<State> state_;
    // The tokens, in list order (null in a moved-from list).
    std::unique_ptr<TSqlTokenArena> arena_;
};

}  // namespace kelvra::tsql
