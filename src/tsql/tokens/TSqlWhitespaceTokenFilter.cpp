#include "tsql/tokens/TSqlWhitespaceTokenFilter.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <new>

namespace kelvra::tsql {

// ---- TSqlTokenProxyPool -------------------------------------------------------

// A proxy, beside it its reference count (which points at the proxy), and
// the pool's RefToken of it.
struct TSqlTokenProxyPool::Slot {
    TSqlParserTokenProxyWithIndex proxy;
    alignas(antlr::TokenRef) std::byte ref[sizeof(antlr::TokenRef)];
    alignas(antlr::RefToken) std::byte handle[sizeof(antlr::RefToken)];

    antlr::TokenRef* Ref() { return std::launder(reinterpret_cast<antlr::TokenRef*>(ref)); }
    const antlr::TokenRef* Ref() const { return std::launder(reinterpret_cast<const antlr::TokenRef*>(ref)); }
    antlr::RefToken* Handle() { return std::launder(reinterpret_cast<antlr::RefToken*>(handle)); }
};

namespace {
constexpr std::size_t kProxyBlockSlots = 256;
}

// The pin and the pool's RefToken are the two references of a free slot.
bool TSqlTokenProxyPool::IsFree(const Slot* slot) { return slot->Ref()->count == 2; }

TSqlTokenProxyPool::Slot* TSqlTokenProxyPool::NewSlot() {
    if (blockUsed_ == blockCapacity_) {
        blocks_.emplace_back(new std::byte[kProxyBlockSlots * sizeof(Slot)]);
        blockUsed_ = 0;
        blockCapacity_ = kProxyBlockSlots;
    }
    void* memory = blocks_.back().get() + blockUsed_++ * sizeof(Slot);
    // A slot's bytes are a Slot; its proxy is built first, then the count
    // that pins it (the count's constructor records itself in the proxy),
    // then the pool's RefToken, which finds that count and raises it.
    auto* slot = static_cast<Slot*>(memory);
    ::new (static_cast<void*>(&slot->proxy)) TSqlParserTokenProxyWithIndex(nullptr, -1);
    ::new (static_cast<void*>(slot->ref)) antlr::TokenRef(&slot->proxy);
    ::new (static_cast<void*>(slot->handle)) antlr::RefToken(&slot->proxy);
    all_.push_back(slot);
    return slot;
}

void TSqlTokenProxyPool::GrowRing() {
    std::vector<Slot*> grown(ring_.empty() ? 16 : 2 * ring_.size());
    for (std::size_t i = 0; i < handedOut_; ++i) grown[i] = ring_[(head_ + i) & (ring_.size() - 1)];
    ring_ = std::move(grown);
    head_ = 0;
}

const antlr::RefToken& TSqlTokenProxyPool::Wrap(TSqlParserToken* token, std::int32_t tokenIndex) {
    // A few of the oldest are looked at; one still held goes to the back, so
    // that proxies the parser keeps for long do not make the pool grow.
    Slot* slot = nullptr;
    for (int tries = 0; tries < 4 && slot == nullptr && handedOut_ != 0; ++tries) {
        Slot* oldest = PopOldest();
        if (IsFree(oldest))
            slot = oldest;
        else
            PushNewest(oldest);
    }
    if (slot == nullptr) slot = NewSlot();
    slot->proxy.Token = token;
    slot->proxy.TokenIndex = tokenIndex;
    PushNewest(slot);
    return *slot->Handle();
}

TSqlTokenProxyPool::~TSqlTokenProxyPool() {
    bool stillReferenced = false;
    for (Slot* slot : all_) {
        if (IsFree(slot)) {
            // Dropping the pool's references destroys the proxy (its operator
            // delete frees nothing: the block is ours).
            std::destroy_at(slot->Handle());
            slot->Ref()->~TokenRef();
        } else {
            // Something outside still holds it: it stays as it is.
            stillReferenced = true;
        }
    }
    if (stillReferenced) {
        // Never free memory that a RefToken may still reach.
        // Pools of every thread keep theirs in the one list.
        static auto* kept = new std::vector<std::unique_ptr<std::byte[]>>();
        static std::mutex keeping;
        std::lock_guard<std::mutex> lock(keeping);
        for (auto& b : blocks_) kept->push_back(std::move(b));
    }
}

// ---- TSqlWhitespaceTokenFilter ------------------------------------------------

TSqlWhitespaceTokenFilter::TSqlWhitespaceTokenFilter(bool quotedIdentifier, const TSqlTokenList& tokens)
    : tokens_(tokens), quotedIdentifier_(quotedIdentifier), tokenCount_((tokens.Reach(0), tokens.Count())) {
    lastToken_ = tokens.empty() ? synthetic_.Make(TSqlTokenType::EndOfFile, {}, 0, 1, 1) : tokens[0];
}

bool TSqlWhitespaceTokenFilter::EnterBlock() {
    if (currentIndex_ >= tokenCount_) {
        // A list being lexed grows as it is read.
        if (!tokens_.Reach(static_cast<std::size_t>(currentIndex_))) return false;
        tokenCount_ = tokens_.Count();
    }
    const auto i = static_cast<std::size_t>(currentIndex_);
    const std::span<TSqlParserToken> run = tokens_.RunFrom(i);
    next_ = run.data();
    blockEnd_ = next_ + std::min(run.size(), static_cast<std::size_t>(tokenCount_) - i);
    return true;
}

TSqlParserToken* TSqlWhitespaceTokenFilter::SyntheticEndOfFile() {
    if (tokenCount_ == 0) return synthetic_.Make(TSqlTokenType::EndOfFile, {}, 0, 1, 1);
    const TSqlParserToken* last = tokens_[static_cast<std::size_t>(tokenCount_ - 1)];
    return synthetic_.Make(TSqlTokenType::EndOfFile, {}, last->Offset() + last->Length(), last->Line(),
                           last->Column() + last->Length());
}

void TSqlWhitespaceTokenFilter::SetQuotedIdentifier(bool on, std::int32_t fromIndex) {
    quotedIdentifier_ = on;
    if (fromIndex < 0) fromIndex = 0;
    for (std::int32_t i = fromIndex; i < currentIndex_; ++i) {
        TSqlParserToken* token = tokens_[static_cast<std::size_t>(i)];
        if (token->TokenType == TSqlTokenType::AsciiStringOrQuotedIdentifier) token->QuotedIdentifier = on;
    }
}

antlr::RefToken TSqlWhitespaceTokenFilter::nextToken() {
    std::int32_t index = -1;
    TSqlParserToken* token = NextSignificant(index);
    return Wrap(token, index);
}

}  // namespace kelvra::tsql
