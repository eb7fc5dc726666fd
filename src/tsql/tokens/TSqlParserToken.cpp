#include "tsql/tokens/TSqlParserToken.h"

#include <algorithm>
#include <cstddef>
#include <new>
#include <stdexcept>
#include <type_traits>

namespace kelvra::tsql {

// ---- TSqlParserToken --------------------------------------------------------

text::StringView TSqlParserToken::OtherText() const {
    if ((flags_ & kNoText) != 0) return {};
    return Arena().side_.find(this)->second.text;
}

void TSqlParserToken::SetText(text::StringView text) {
    TSqlTokenArena& arena = Arena();
    const text::StringView kept = arena.Keep(text);
    if (kept.data() == nullptr) {
        flags_ = static_cast<std::uint8_t>((flags_ | kNoText) & ~kSideText);
        length_ = 0;
        return;
    }
    arena.side_[this].text = kept;
    flags_ = static_cast<std::uint8_t>((flags_ | kSideText) & ~kNoText);
    length_ = static_cast<std::int32_t>(kept.size());
}

void TSqlParserToken::SetLine(std::int32_t line) {
    const std::int32_t column = Column();
    TSqlTokenArena::Side& side = Arena().side_[this];
    side.line = line;
    side.column = column;
    flags_ |= kSidePlace;
}

void TSqlParserToken::SetColumn(std::int32_t column) {
    const std::int32_t line = Line();
    TSqlTokenArena::Side& side = Arena().side_[this];
    side.line = line;
    side.column = column;
    flags_ |= kSidePlace;
}

std::string TSqlParserToken::getText() const { return HasText() ? text::ToUtf8(Text()) : std::string(); }

void TSqlParserToken::setText(const std::string& utf8) { SetText(text::FromUtf8(utf8)); }

const std::string& TSqlParserToken::getFilename() const {
    static const std::string empty;
    return empty;
}

std::string TSqlParserToken::toString() const {
    std::string s = "[\"";
    s += getText();
    s += "\",<";
    s += std::string(TokenTypeName(TokenType));
    s += ">,line=" + std::to_string(Line()) + ",column=" + std::to_string(Column()) +
         ",offset=" + std::to_string(Offset()) + "]";
    return s;
}

// ---- TSqlTokenArena ---------------------------------------------------------

namespace {

TSqlTokenBlockHeader* HeaderOf(TSqlParserToken* first) {
    return reinterpret_cast<TSqlTokenBlockHeader*>(reinterpret_cast<std::byte*>(first) -
                                                   sizeof(TSqlTokenBlockHeader));
}

}  // namespace

TSqlTokenArena::TSqlTokenArena() = default;

TSqlTokenArena::~TSqlTokenArena() {
    // Tokens are trivially destructible: giving the blocks back ends them.
    for (std::size_t b = 0; b < blocks_.size(); ++b) ReleaseBlock(b);
}

void TSqlTokenArena::SetSource(text::StringView text, std::int32_t startOffset, std::int32_t startLine,
                               std::int32_t startColumn) {
    source_ = text;
    startOffset_ = startOffset;
    base_ = reinterpret_cast<std::uintptr_t>(text.data()) - 2 * static_cast<std::uintptr_t>(startOffset);
    lineStarts_.assign(1, static_cast<std::int32_t>(std::int64_t(startOffset) - startColumn + 1));
    firstLine_ = startLine;
    for (TSqlParserToken* first : blocks_)
        if (first != nullptr) HeaderOf(first)->base = base_;
}

void TSqlTokenArena::TakeSourceFrom(TSqlTokenArena& other) {
    source_ = other.source_;
    startOffset_ = other.startOffset_;
    base_ = other.base_;
    lineStarts_ = std::move(other.lineStarts_);
    firstLine_ = other.firstLine_;
}

bool TSqlTokenArena::Placed(std::int32_t offset, std::int32_t line, std::int32_t column) const {
    const std::size_t at = LineIndex(offset);
    return std::int64_t(line) - firstLine_ == static_cast<std::int64_t>(at) &&
           std::int64_t(offset) - lineStarts_[at] + 1 == column;
}

std::size_t TSqlTokenArena::FindLineIndex(std::int32_t offset) const {
    // Forward from the line found last, in steps that double (a reader
    // that passed a few blank lines), else over every line.
    auto low = lineStarts_.begin(), high = lineStarts_.end();
    const std::size_t hint = tLineHint;
    if (hint < lineStarts_.size() && lineStarts_[hint] <= offset) {
        low = lineStarts_.begin() + static_cast<std::ptrdiff_t>(hint);
        for (std::size_t step = 2;; step *= 2) {
            const std::size_t left = static_cast<std::size_t>(high - low);
            if (step >= left) break;
            if (low[static_cast<std::ptrdiff_t>(step)] > offset) {
                high = low + static_cast<std::ptrdiff_t>(step);
                break;
            }
            low += static_cast<std::ptrdiff_t>(step);
        }
    }
    const auto after = std::upper_bound(low, high, offset);
    const std::size_t at = after == lineStarts_.begin() ? 0 : static_cast<std::size_t>(after - lineStarts_.begin()) - 1;
    tLineHint = at;
    return at;
}

TSqlParserToken* TSqlTokenArena::Make(TSqlTokenType type, text::StringView text, std::int32_t offset,
                                      std::int32_t line, std::int32_t column) {
    std::uint8_t flags = 0;
    std::int32_t length = 0;
    if (text.data() == nullptr) {
        flags |= TSqlParserToken::kNoText;
    } else {
        length = static_cast<std::int32_t>(text.size());
        const std::int64_t at = std::int64_t(offset) - startOffset_;
        const bool slice = source_.data() != nullptr && at >= 0 &&
                           at + static_cast<std::int64_t>(text.size()) <= static_cast<std::int64_t>(source_.size()) &&
                           text.data() == source_.data() + at;
        if (!slice) flags |= TSqlParserToken::kSideText;
    }
    if (!Placed(offset, line, column)) flags |= TSqlParserToken::kSidePlace;
    if (flags & (TSqlParserToken::kSideText | TSqlParserToken::kSidePlace)) {
        // The entry first, so that nothing throws once the token is made.
        if (next_ == blockEnd_) AddBlock();
        Side& side = side_[next_];
        side.text = text;
        side.line = line;
        side.column = column;
    }
    return Place(type, offset, length, flags);
}

void TSqlTokenArena::AddBlock() {
    // Room first (growing as push_back would), so that nothing below throws
    // once the block is taken.
    if (blocks_.size() == blocks_.capacity()) blocks_.reserve(std::max<std::size_t>(8, 2 * blocks_.size()));
    void* raw = text::AcquireAlignedBytes(kBlockBytes);
    ::new (raw) TSqlTokenBlockHeader{base_, this};
    auto* first = std::launder(reinterpret_cast<TSqlParserToken*>(static_cast<std::byte*>(raw) +
                                                                  sizeof(TSqlTokenBlockHeader)));
    blocks_.push_back(first);
    next_ = first;
    blockEnd_ = first + kBlockTokens;
}

void TSqlTokenArena::ReleaseBlock(std::size_t b) {
    TSqlParserToken*& first = blocks_[b];
    if (first == nullptr) return;
    text::ReleaseAlignedBytes(HeaderOf(first), kBlockBytes);
    first = nullptr;
}

void TSqlTokenArena::Reserve(std::size_t tokens) {
    // Only the table: a block is taken when its first token is made, so that
    // an estimate too large costs no memory.
    blocks_.reserve((tokenCount_ + tokens + kBlockTokens - 1) / kBlockTokens);
    // Scripts hold about one line break per eight tokens or more: room for
    // the line starts too, so that the lexer rarely grows (and copies) them.
    lineStarts_.reserve(lineStarts_.size() + tokens / 8);
}

text::StringView TSqlTokenArena::Keep(text::StringView text) {
    if (text.data() == nullptr) return {};
    return strings_.emplace_back(text);
}

void TSqlTokenArena::MoveStringsTo(std::deque<std::deque<text::String>>& into) {
    // Moving the store whole keeps every text where it is (a String moved
    // on its own may move its characters: short texts live inside it).
    into.emplace_back(std::move(strings_));
    strings_.clear();
}

// ---- TSqlTokenList ----------------------------------------------------------

TSqlTokenList::TSqlTokenList() : state_(std::make_unique<State>()), arena_(std::make_unique<TSqlTokenArena>()) {
    state_->view = state_->source;
    arena_->SetSource(state_->view, 0, 1, 1);
}

namespace {
thread_local text::StringView tLoan;
}  // namespace

TSqlTokenList::SourceLoan::SourceLoan(text::StringView text) : previous_(tLoan) { tLoan = text; }
TSqlTokenList::SourceLoan::~SourceLoan() { tLoan = previous_; }

TSqlTokenList::TSqlTokenList(text::StringView sourceText) : TSqlTokenList() {
    if (sourceText.data() != nullptr && sourceText.data() == tLoan.data() && sourceText.size() == tLoan.size()) {
        state_->view = sourceText;
    } else {
        state_->source.assign(sourceText);
        state_->view = state_->source;
    }
    arena_->SetSource(state_->view, 0, 1, 1);
}

void TSqlTokenList::SetStart(std::int32_t offset, std::int32_t line, std::int32_t column) {
    if (!state_) *this = TSqlTokenList();
    state_->startOffset = offset;
    state_->startLine = line;
    state_->startColumn = column;
    arena_->SetSource(state_->view, offset, line, column);
}

TSqlTokenList::~TSqlTokenList() = default;
TSqlTokenList::TSqlTokenList(TSqlTokenList&&) noexcept = default;
TSqlTokenList& TSqlTokenList::operator=(TSqlTokenList&&) noexcept = default;

void TSqlTokenList::ReleaseTokens() {
    if (!state_) return;
    arena_->MoveStringsTo(state_->releasedTexts);
    auto fresh = std::make_unique<TSqlTokenArena>();
    fresh->TakeSourceFrom(*arena_);
    arena_ = std::move(fresh);
    state_->releasedBlocks = 0;
}

bool TSqlTokenList::ReachSupplied(std::size_t i) const {
    // Growing is what a list being lexed does when it is read.
    auto& self = const_cast<TSqlTokenList&>(*this);
    while (i >= size()) {
        if (!state_->supplier->More(self)) {
            state_->supplier = nullptr;
            break;
        }
    }
    return i < size();
}

void TSqlTokenList::ReleaseBefore(std::size_t i) {
    if (!state_) return;
    const std::size_t end = std::min(i, size()) / TSqlTokenArena::kBlockTokens;
    for (std::size_t b = state_->releasedBlocks; b < end; ++b) arena_->ReleaseBlock(b);
    state_->releasedBlocks = std::max(state_->releasedBlocks, end);
}

void TSqlTokenList::reserve(std::size_t n) {
    if (!state_) *this = TSqlTokenList();
    if (n > size()) arena_->Reserve(n - size());
}

TSqlParserToken* TSqlTokenList::at(std::size_t i) const {
    if (i >= size()) throw std::out_of_range("token index out of range");
    return arena_->At(i);
}

text::StringView TSqlTokenList::SourceText() const { return state_ ? state_->view : text::StringView(); }

bool TSqlTokenList::TextsAllInSource() const {
    // The side table holds every text that is not a slice (and the rare
    // moved column, which makes this answer no where it need not).
    return arena_ == nullptr || (arena_->side_.empty() && (!state_ || state_->releasedTexts.empty()));
}

TSqlParserToken* TSqlTokenList::Add(TSqlTokenType type, text::StringView text, std::int32_t offset,
                                    std::int32_t line, std::int32_t column) {
    if (!state_) *this = TSqlTokenList();
    text::StringView src = state_->view;
    bool inside = text.data() != nullptr && !src.empty() && text.data() >= src.data() &&
                  text.data() + text.size() <= src.data() + src.size();
    text::StringView kept = inside ? text : arena_->Keep(text);
    return arena_->Make(type, kept, offset, line, column);
}

TSqlParserToken* TSqlTokenList::AddEndOfFile(std::int32_t offset, std::int32_t line, std::int32_t column) {
    return Add(TSqlTokenType::EndOfFile, text::StringView(), offset, line, column);
}

}  // namespace kelvra::tsql

namespace kelvra::tsql {
// Every token of a script costs this much: keep it small.
static_assert(sizeof(TSqlParserToken) == 12, "TSqlParserToken grew");
// The tokens after a block's header are aligned, and fill the block.
static_assert(sizeof(TSqlTokenBlockHeader) % alignof(TSqlParserToken) == 0);
static_assert(TSqlTokenArena::kBlockBytes - sizeof(TSqlTokenBlockHeader) -
                  TSqlTokenArena::kBlockTokens * sizeof(TSqlParserToken) <
              sizeof(TSqlParserToken));
static_assert((TSqlTokenArena::kBlockBytes & (TSqlTokenArena::kBlockBytes - 1)) == 0, "blocks align to their size");
// Blocks are given back without running destructors.
static_assert(std::is_trivially_destructible_v<TSqlParserToken>);
static_assert(TSqlTokenArena::kBlockBytes % 4096 == 0, "a token block is whole pages");
}  // namespace kelvra::tsql
