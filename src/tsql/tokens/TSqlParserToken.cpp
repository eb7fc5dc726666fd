#include "tsql/tokens/TSqlParserToken.h"

#include <algorithm>
#include <new>

namespace kelvra::tsql {

// ---- TSqlParserToken --------------------------------------------------------

void* TSqlParserToken::operator new(std::size_t size, TSqlTokenArena& arena) { return arena.Allocate(size); }

void TSqlParserToken::SetText(text::StringView text) { Text = arena_->Keep(text); }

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
}  // namespace

TSqlTokenArena::TSqlTokenArena() = default;

TSqlTokenArena::~TSqlTokenArena() {
    // Releasing the pins ends the tokens' lives (their operator delete frees
    // nothing); the blocks go afterwards.
    pins_.clear();
    blocks_.clear();
}

void* TSqlTokenArena::Allocate(std::size_t size) {
    constexpr std::size_t align = alignof(TSqlParserToken);
    size = (size + align - 1) / align * align;
    if (blocks_.empty() || blockUsed_ + size > blockSize_) {
        std::size_t tokens = blocks_.empty() ? kFirstBlockTokens
                                             : std::min(kMaxBlockTokens, blockSize_ / sizeof(TSqlParserToken) * 2);
        blockSize_ = std::max(tokens * sizeof(TSqlParserToken), size);
        // operator new[] of std::byte is aligned for any fundamental type.
        blocks_.emplace_back(new std::byte[blockSize_]);
        blockUsed_ = 0;
    }
    void* p = blocks_.back().get() + blockUsed_;
    blockUsed_ += size;
    return p;
}

void TSqlTokenArena::Reserve(std::size_t tokens) {
    pins_.reserve(pins_.size() + tokens);
    std::size_t need = tokens * sizeof(TSqlParserToken);
    if (blocks_.empty() || blockSize_ - blockUsed_ < need) {
        blockSize_ = std::max(need, kFirstBlockTokens * sizeof(TSqlParserToken));
        blocks_.emplace_back(new std::byte[blockSize_]);
        blockUsed_ = 0;
    }
}

TSqlParserToken* TSqlTokenArena::Make(TSqlTokenType type, text::StringView text, std::int32_t offset,
                                      std::int32_t line, std::int32_t column) {
    auto* token = new (*this) TSqlParserToken(this, type, text, offset, line, column);
    pins_.emplace_back(token);
    return token;
}

text::StringView TSqlTokenArena::Keep(text::StringView text) {
    if (text.data() == nullptr) return {};
    return strings_.emplace_back(text);
}

// ---- TSqlTokenList ----------------------------------------------------------

TSqlTokenList::TSqlTokenList() : state_(std::make_unique<State>()) {
    state_->arena = std::make_unique<TSqlTokenArena>();
}

TSqlTokenList::TSqlTokenList(text::StringView sourceText) : TSqlTokenList() { state_->source.assign(sourceText); }

TSqlTokenList::~TSqlTokenList() = default;
TSqlTokenList::TSqlTokenList(TSqlTokenList&&) noexcept = default;
TSqlTokenList& TSqlTokenList::operator=(TSqlTokenList&&) noexcept = default;

void TSqlTokenList::reserve(std::size_t n) {
    if (!state_) *this = TSqlTokenList();
    if (n > tokens_.size()) {
        state_->arena->Reserve(n - tokens_.size());
        tokens_.reserve(n);
    }
}

text::StringView TSqlTokenList::SourceText() const { return state_ ? text::StringView(state_->source) : text::StringView(); }

TSqlParserToken* TSqlTokenList::Add(TSqlTokenType type, text::StringView text, std::int32_t offset,
                                    std::int32_t line, std::int32_t column) {
    if (!state_) *this = TSqlTokenList();
    text::StringView src = state_->source;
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
