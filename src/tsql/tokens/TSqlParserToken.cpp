#include "tsql/tokens/TSqlParserToken.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <mutex>
#include <new>
#include <stdexcept>
#include <type_traits>

namespace kelvra::tsql {

// ---- TSqlParserToken --------------------------------------------------------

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

constexpr std::size_t kBlockBytes = TSqlTokenArena::kBlockTokens * sizeof(TSqlParserToken);

// The blocks of every living arena, by start address: how a token finds its
// arena (only SetText asks, which is rare).  Arenas of any thread share it.
struct BlockRegistry {
    std::mutex mutex;
    std::map<const std::byte*, TSqlTokenArena*> blocks;  // start -> arena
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
    return address < it->first + kBlockBytes ? it->second : nullptr;
}

TSqlTokenArena::TSqlTokenArena() = default;

TSqlTokenArena::~TSqlTokenArena() {
    // Tokens are trivially destructible: giving the blocks back ends them.
    BlockRegistry& r = Registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    for (const text::MemoryBlock& b : memory_) {
        if (b) r.blocks.erase(b.data());
    }
}

void TSqlTokenArena::AddBlock() {
    text::MemoryBlock block = text::MemoryBlock::Acquire(kBlockBytes);
    // Room first (growing as push_back would), so that nothing below throws
    // once the block is registered.
    const std::size_t room = std::max<std::size_t>(8, 2 * blocks_.size());
    if (blocks_.size() == blocks_.capacity()) blocks_.reserve(room);
    if (memory_.size() == memory_.capacity()) memory_.reserve(room);
    {
        BlockRegistry& r = Registry();
        std::lock_guard<std::mutex> lock(r.mutex);
        r.blocks[block.data()] = this;
    }
    blocks_.push_back(std::launder(reinterpret_cast<TSqlParserToken*>(block.data())));
    memory_.push_back(std::move(block));
    next_ = blocks_.back();
    blockEnd_ = next_ + kBlockTokens;
}

void TSqlTokenArena::ReleaseBlock(std::size_t b) {
    text::MemoryBlock& block = memory_[b];
    if (!block) return;
    {
        BlockRegistry& r = Registry();
        std::lock_guard<std::mutex> lock(r.mutex);
        r.blocks.erase(block.data());
    }
    block.Reset();
}

void TSqlTokenArena::Reserve(std::size_t tokens) {
    // Only the table: a block is taken when its first token is made, so that
    // an estimate too large costs no memory.
    const std::size_t blocks = (tokenCount_ + tokens + kBlockTokens - 1) >> kBlockShift;
    blocks_.reserve(blocks);
    memory_.reserve(blocks);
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
    arena_->MoveStringsTo(state_->releasedTexts);
    arena_ = std::make_unique<TSqlTokenArena>();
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
static_assert(sizeof(TSqlParserToken) == 32, "TSqlParserToken grew");
// Blocks are given back without running destructors.
static_assert(std::is_trivially_destructible_v<TSqlParserToken>);
static_assert(kBlockBytes % 4096 == 0, "a token block is whole pages");
}  // namespace kelvra::tsql
