#include "tsql/tokens/TSqlParserToken.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <mutex>
#include <new>
#include <stdexcept>

namespace kelvra::tsql {

// ---- TSqlParserToken --------------------------------------------------------

void* TSqlParserToken::operator new(std::size_t, TSqlTokenArena& arena) { return arena.AllocateSlot(); }

void TSqlParserToken::SetText(text::StringView text) {
    TSqlTokenArena* arena = TSqlTokenArena::Owner(this);
    if (arena == nullptr) throw std::logic_error("the token's list no longer exists");
    Text = arena->Keep(text);
}

std::string TSqlParserToken::getText() const { return HasText() ? text::ToUtf8(Text) : std::string(); }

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
    s += ">,line=" + std::to_string(Line) + ",column=" + std::to_string(Column) + ",offset=" + std::to_string(Offset) +
         "]";
    return s;
}

// ---- TSqlTokenArena ---------------------------------------------------------

namespace {

constexpr std::size_t kFirstBlockTokens = 64;
constexpr std::size_t kMaxBlockTokens = 16384;

// A slot holds one token, its reference count included.
constexpr std::size_t kSlotSize = sizeof(TSqlParserToken);

// Blocks come in a few sizes, so that a block a dead list gave back fits
// the next list that asks: powers of two from kFirstBlockTokens to
// kMaxBlockTokens.
std::size_t BlockSlotsFor(std::size_t slots) {
    std::size_t size = kFirstBlockTokens;
    while (size < slots && size < kMaxBlockTokens) size *= 2;
    return size;
}

TSqlParserToken* TokenAt(std::byte* slot) { return std::launder(reinterpret_cast<TSqlParserToken*>(slot)); }

// The blocks of every living arena, by start address: how a token finds its
// arena (only SetText asks, which is rare).  Arenas of any thread share it.
struct BlockRegistry {
    std::mutex mutex;
    std::map<const std::byte*, std::pair<const std::byte*, TSqlTokenArena*>> blocks;  // start -> (end, arena)
};
BlockRegistry& Registry() {
    static auto* registry = new BlockRegistry();
    return *registry;
}

}  // namespace

TSqlTokenArena* TSqlTokenArena::Owner(const TSqlParserToken* token) {
    auto* address = reinterpret_cast<const std::byte*>(token);
    BlockRegistry& r = Registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto it = r.blocks.upper_bound(address);
    if (it == r.blocks.begin()) return nullptr;
    --it;
    return address < it->second.first ? it->second.second : nullptr;
}

antlr::TokenRef* TSqlTokenArena::PinOf(TSqlParserToken* token) {
    return std::launder(reinterpret_cast<antlr::TokenRef*>(token->pin_));
}

TSqlTokenArena::TSqlTokenArena() = default;

TSqlTokenArena::~TSqlTokenArena() {
    {
        BlockRegistry& r = Registry();
        std::lock_guard<std::mutex> lock(r.mutex);
        for (const Block& b : blocks_) r.blocks.erase(b.memory.data());
    }
    for (Block& b : blocks_) {
        bool stillReferenced = false;
        for (std::size_t i = 0; i < b.used; ++i) {
            antlr::TokenRef* ref = PinOf(TokenAt(b.memory.data() + i * kSlotSize));
            // Only the arena's own reference left: dropping it destroys the
            // token (its operator delete frees nothing).
            if (ref->count == 1) {
                ref->~TokenRef();
            } else {
                // Still referenced: it stays, but its text (the script and
                // the string store) and its arena go.
                auto* token = static_cast<TSqlParserToken*>(ref->ptr);
                token->Text = {};
                stillReferenced = true;
            }
        }
        // Never free memory that a RefToken may still reach; keep it where it
        // stays reachable (so that leak checkers see no leak).
        if (stillReferenced) {
            static auto* kept = new std::vector<text::MemoryBlock>();
            kept->push_back(std::move(b.memory));
        }
    }
}

void TSqlTokenArena::AddBlock(std::size_t slots) {
    slots = BlockSlotsFor(slots);
    Block b;
    b.memory = text::MemoryBlock::Acquire(slots * kSlotSize);
    b.capacity = b.memory.size() / kSlotSize;
    {
        BlockRegistry& r = Registry();
        std::lock_guard<std::mutex> lock(r.mutex);
        const std::byte* start = b.memory.data();
        r.blocks[start] = {start + b.capacity * kSlotSize, this};
    }
    blocks_.push_back(std::move(b));
}

void* TSqlTokenArena::AllocateSlot() {
    if (blocks_.empty() || blocks_.back().used == blocks_.back().capacity)
        AddBlock(blocks_.empty() ? kFirstBlockTokens : blocks_.back().capacity * 2);
    Block& b = blocks_.back();
    return b.memory.data() + b.used * kSlotSize;
}

void TSqlTokenArena::Reserve(std::size_t tokens) {
    // A large reservation is not made in one block: the list takes blocks of
    // the largest size as it fills them, so that it never holds more than
    // one block it does not use, and a list that dies leaves blocks that
    // the next list (the output's, say) can take whatever its size.
    if (blocks_.empty() || blocks_.back().capacity - blocks_.back().used < tokens)
        AddBlock(tokens);
}

TSqlParserToken* TSqlTokenArena::Make(TSqlTokenType type, text::StringView text, std::int32_t offset,
                                      std::int32_t line, std::int32_t column) {
    auto* token = new (*this) TSqlParserToken(type, text, offset, line, column);
    Block& b = blocks_.back();
    // The arena's own reference: the count starts at one and the token
    // points at it, so every RefToken made later shares it.  (The count's
    // constructor writes its pointer and count only, never the padding
    // that the token's type and flag occupy.)
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wplacement-new"
#endif
    ::new (static_cast<void*>(token->pin_)) antlr::TokenRef(token);
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
    ++b.used;
    ++tokenCount_;
    return token;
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

TSqlTokenList::TSqlTokenList() : state_(std::make_unique<State>()) {
    state_->arena = std::make_unique<TSqlTokenArena>();
    state_->view = state_->source;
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
}

TSqlTokenList::~TSqlTokenList() = default;
TSqlTokenList::TSqlTokenList(TSqlTokenList&&) noexcept = default;
TSqlTokenList& TSqlTokenList::operator=(TSqlTokenList&&) noexcept = default;

void TSqlTokenList::ReleaseTokens() {
    if (!state_) return;
    decltype(tokens_)().swap(tokens_);
    state_->arena->MoveStringsTo(state_->releasedTexts);
    state_->arena = std::make_unique<TSqlTokenArena>();
}

void TSqlTokenList::reserve(std::size_t n) {
    if (!state_) *this = TSqlTokenList();
    if (n > tokens_.size()) {
        state_->arena->Reserve(n - tokens_.size());
        tokens_.reserve(n);
    }
}

text::StringView TSqlTokenList::SourceText() const { return state_ ? state_->view : text::StringView(); }

TSqlParserToken* TSqlTokenList::Add(TSqlTokenType type, text::StringView text, std::int32_t offset,
                                    std::int32_t line, std::int32_t column) {
    if (!state_) *this = TSqlTokenList();
    text::StringView src = state_->view;
    bool inside = text.data() != nullptr && !src.empty() && text.data() >= src.data() &&
                  text.data() + text.size() <= src.data() + src.size();
    text::StringView kept = inside ? text : state_->arena->Keep(text);
    TSqlParserToken* token = state_->arena->Make(type, kept, offset, line, column);
    tokens_.push_back(token);
    return token;
}

TSqlParserToken* TSqlTokenList::AddEndOfFile(std::int32_t offset, std::int32_t line, std::int32_t column) {
    return Add(TSqlTokenType::EndOfFile, text::StringView(), offset, line, column);
}

}  // namespace kelvra::tsql

namespace kelvra::tsql {
// Every token of a script costs this much, its reference count included: keep it small.
static_assert(sizeof(TSqlParserToken) <= 64, "TSqlParserToken grew");
// The count's data fits the room kept for it, which is aligned for it.
static_assert(offsetof(antlr::TokenRef, count) + sizeof(unsigned int) <= sizeof(void*) + sizeof(unsigned int));
static_assert(alignof(antlr::TokenRef) <= alignof(void*));
}  // namespace kelvra::tsql
