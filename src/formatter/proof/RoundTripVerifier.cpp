#include "formatter/proof/RoundTripVerifier.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "formatter/proof/Quote.h"
#include "formatter/syntax/SqlTokens.h"
#include "tsql/text/Text.h"
#include "tsql/tree/Fragment.h"

namespace kelvra::formatter {

using tsql::TSqlTokenType;

namespace {

std::u16string Number(std::int64_t n) { return text::ToString(n); }

}  // namespace

ProofTokens::ProofTokens(const tsql::TSqlTokenList& tokens, std::u16string_view source)
    : list_(tokens.SourceText()), source_(source) {
    tokens.ForEachRun([&](const tsql::TSqlParserToken* first, const tsql::TSqlParserToken* end, std::size_t index) {
        AddRun(first, end, index);
        return true;
    });
}

ProofTokens::ProofTokens(tsql::TSqlTokenList& tokens, std::u16string_view source, ReleasingTokens)
    : list_(tokens.SourceText()), source_(source) {
    AddTokensReleasing(tokens, 0);
}

ProofTokens::ProofTokens(const tsql::TSqlTokenList& tokens, std::u16string_view source, InStretches)
    : list_(tokens.SourceText()), source_(source) {}

void ProofTokens::AddTokens(const tsql::TSqlTokenList& tokens, std::size_t from, std::size_t to) {
    tokens.ForEachRun(from, to, [&](const tsql::TSqlParserToken* first, const tsql::TSqlParserToken* end,
                                    std::size_t index) {
        AddRun(first, end, index);
        return true;
    });
}

void ProofTokens::AddTokensReleasing(tsql::TSqlTokenList& tokens, std::size_t from) {
    constexpr std::size_t kBlock = tsql::TSqlTokenArena::kBlockTokens;
    for (const std::size_t size = tokens.size(); from < size;) {
        const std::size_t to = std::min(size, (from / kBlock + 1) * kBlock);
        AddTokens(tokens, from, to);
        tokens.ReleaseBefore(to);
        from = to;
    }
    tokens.ReleaseTokens();
}

void ProofTokens::AddChunk() {
    text::MemoryBlock block = text::MemoryBlock::Acquire(kProofChunkTokens * sizeof(PackedProofToken));
    chunks_.reserve(chunks_.size() + 1);
    chunkMemory_.reserve(chunkMemory_.size() + 1);
    chunks_.push_back(reinterpret_cast<PackedProofToken*>(block.data()));
    chunkMemory_.push_back(std::move(block));
}

void ProofTokens::AddRun(const tsql::TSqlParserToken* first, const tsql::TSqlParserToken* end, std::size_t index) {
    // Place's common case in line: a text inside the list's copy of the
    // script, when that is the source itself.
    const char16_t* base = list_.size() == source_.size() ? list_.data() : nullptr;
    const char16_t* limit = base != nullptr ? base + list_.size() : nullptr;
    // The last line start (none: a start no token can have) and
    // lastPlaced_, in locals for the run.
    std::int64_t lastStart = std::numeric_limits<std::int64_t>::min();
    std::int32_t lastLine = 0;
    if (!lines_.empty()) {
        lastStart = lines_.back().Offset;
        lastLine = lines_.back().Line;
    }
    std::int64_t lastPlaced = lastPlaced_;
    for (const tsql::TSqlParserToken* t = first; t != end; ++t) {
        if (t->TokenType == TSqlTokenType::EndOfFile || tsql::IsWhiteSpaceOrComment(t->TokenType)) continue;
        const std::u16string_view text = t->Text();
        const auto at = static_cast<std::int32_t>(index + static_cast<std::size_t>(t - first));
        if (base == nullptr || text.data() < base || text.data() + text.size() > limit ||
            text.size() > PackedProofToken::kMaxLength) {
            AddElsewhere(*t, text, at);
            continue;
        }
        // Made here and stored whole (its fields share a word).
        PackedProofToken p;
        p.Offset = static_cast<std::uint32_t>(text.data() - base);
        p.Index = at;
        p.TokenType = t->TokenType;
        p.Length = static_cast<std::uint16_t>(text.size());
        p.TextIn = PackedProofToken::Where::Source;
        Push(p);
        // Most tokens lie on the line of the last line start, past the
        // tokens before, where it places them (lying past the token that
        // made the line start, their column is at least 1).
        const auto [line, column] = t->LineAndColumn();
        const std::int64_t offset = p.Offset;
        if (line == lastLine && offset >= lastPlaced && offset - column + 1 == lastStart) {
            lastPlaced = offset;
            continue;
        }
        // Else mostly the first token of a new line, whose start lies past
        // every token placed so far (so that each of them is still found on
        // its own line).
        const std::int64_t start = offset - column + 1;
        if (column >= 1 && start > lastPlaced && start <= std::numeric_limits<std::int32_t>::max()) {
            lines_.push_back({static_cast<std::int32_t>(start), line});
            lastStart = start;
            lastLine = line;
            lastPlaced = offset;
            continue;
        }
        located_.push_back({size_ - 1, line, column});
    }
    lastPlaced_ = lastPlaced;
}

void ProofTokens::AddElsewhere(const tsql::TSqlParserToken& t, std::u16string_view text, std::int32_t index) {
    PackedProofToken p;
    Place(text, p);
    p.Index = index;
    p.TokenType = t.TokenType;
    Push(p);
    // Its line and column on the side (a text AddRun does not place is one
    // that lies outside the source, or is too long, and is rare).
    located_.push_back({size_ - 1, t.Line(), t.Column()});
}

void ProofTokens::AddComment(std::u16string_view text) { comments_.push_back(Rebase(text)); }

ProofTokenRange ProofTokens::Significant() const {
    ProofTokenRange r;
    r.record_ = this;
    r.size_ = size_;
    return r;
}

ProofToken ProofTokenRange::operator[](std::size_t i) const { return plain_ != nullptr ? plain_[i] : record_->At(i); }

namespace {

// Where `text` lies in `list`, when the list's text and the source are the
// same script (the source's copy of the text is at the same place); else -1.
std::ptrdiff_t PlaceInList(std::u16string_view list, std::u16string_view source, std::u16string_view text) {
    const char16_t* base = list.data();
    if (base != nullptr && list.size() == source.size() && text.data() >= base &&
        text.data() + text.size() <= base + list.size())
        return text.data() - base;
    return -1;
}

}  // namespace

std::u16string_view ProofTokens::Rebase(std::u16string_view text) {
    if (text.data() == nullptr) return text;
    std::ptrdiff_t at = PlaceInList(list_, source_, text);
    if (at >= 0) return source_.substr(static_cast<std::size_t>(at), text.size());
    return Copy(text);
}

void ProofTokens::Place(std::u16string_view text, PackedProofToken& into) {
    if (text.data() == nullptr) {
        into.TextIn = PackedProofToken::Where::None;
        return;
    }
    std::ptrdiff_t at = PlaceInList(list_, source_, text);
    if (at >= 0 && text.size() <= PackedProofToken::kMaxLength) {
        into.Length = static_cast<std::uint16_t>(text.size());
        into.TextIn = PackedProofToken::Where::Source;
        into.Offset = static_cast<std::uint32_t>(at);
        return;
    }
    into.TextIn = PackedProofToken::Where::Kept;
    into.Offset = static_cast<std::uint32_t>(kept_.size());
    kept_.push_back(at >= 0 ? source_.substr(static_cast<std::size_t>(at), text.size()) : Copy(text));
}

ProofToken ProofTokens::At(std::size_t i) const {
    const PackedProofToken& t = chunks_[i >> kProofChunkShift][i & (kProofChunkTokens - 1)];
    ProofToken r;
    if (t.TextIn == PackedProofToken::Where::Source)
        r.Text = source_.substr(t.Offset, t.Length);
    else if (t.TextIn == PackedProofToken::Where::Kept)
        r.Text = kept_[t.Offset];
    r.Index = t.Index;
    r.TokenType = t.TokenType;
    auto side = std::lower_bound(located_.begin(), located_.end(), i,
                                 [](const Located& l, std::size_t at) { return l.At < at; });
    if (side != located_.end() && side->At == i) {
        r.Line = side->Line;
        r.Column = side->Column;
    } else {
        // The last line that starts at or before the token.
        auto line = std::upper_bound(lines_.begin(), lines_.end(), std::int64_t(t.Offset),
                                     [](std::int64_t offset, const LineStart& l) { return offset < l.Offset; });
        --line;
        r.Line = line->Line;
        r.Column = static_cast<std::int32_t>(std::int64_t(t.Offset) - line->Offset + 1);
    }
    return r;
}

std::vector<const tsql::TSqlParserToken*> RoundTripVerifier::Significant(const tsql::TSqlFragment* tree,
                                                                         std::vector<std::int32_t>& indexes) {
    std::vector<const tsql::TSqlParserToken*> result;
    indexes.clear();
    const tsql::TSqlTokenList* tokens = tree != nullptr ? tree->ScriptTokenStream() : nullptr;
    if (tokens == nullptr) return result;
    result.reserve(tokens->size());
    indexes.reserve(tokens->size());
    for (std::int32_t i = 0; i < tokens->Count(); ++i) {
        const tsql::TSqlParserToken* t = (*tokens)[static_cast<std::size_t>(i)];
        if (t->TokenType == TSqlTokenType::EndOfFile || tsql::IsWhiteSpaceOrComment(t->TokenType)) continue;
        result.push_back(t);
        indexes.push_back(i);
    }
    return result;
}

bool RoundTripVerifier::TextMatches(const tsql::TSqlParserToken& input, const tsql::TSqlParserToken& printed,
                                    bool keywordPosition) {
    return TextMatches(input.TokenType, input.Text(), printed.Text(), keywordPosition);
}

bool RoundTripVerifier::TextMatches(tsql::TSqlTokenType inputType, std::u16string_view input,
                                    std::u16string_view printed, bool keywordPosition) {
    if (!SqlTokens::CarriesValue(inputType) || keywordPosition) return text::EqualsIgnoreCase(input, printed);
    // One memcmp (the string view's own comparison steps a unit at a time).
    return input.size() == printed.size() &&
           (input.empty() || std::memcmp(input.data(), printed.data(), input.size() * sizeof(char16_t)) == 0);
}

std::u16string RoundTripVerifier::Describe(std::u16string_view description, const tsql::TSqlParserToken& token,
                                           std::u16string_view expected, std::u16string_view found) {
    return Describe(description, token.Line(), token.Column(), expected, found);
}

std::u16string RoundTripVerifier::Describe(std::u16string_view description, std::int32_t line, std::int32_t column,
                                           std::u16string_view expected, std::u16string_view found) {
    return u"round-trip verification failed near input line " + Number(line) + u", column " + Number(column) + u": " + std::u16string(description) + u" (expected " + std::u16string(expected) +
           u", got " + std::u16string(found) + u"). This is a kelvra bug; the input was left unchanged.";
}

bool RoundTripVerifier::Verify(const tsql::TSqlFragment* original, const tsql::TSqlFragment* formatted,
                               std::u16string& message, const KeywordPositionSet& keywordPositions) {
    if (original == nullptr) throw std::invalid_argument("original");
    if (formatted == nullptr) throw std::invalid_argument("formatted");
    auto record = [](const tsql::TSqlFragment* tree) {
        const tsql::TSqlTokenList* tokens = tree->ScriptTokenStream();
        return tokens != nullptr ? ProofTokens(*tokens, tokens->SourceText()) : ProofTokens();
    };
    return Verify(record(original).Significant(), record(formatted).Significant(), message, keywordPositions);
}

namespace {

// The comparison itself; `at(i)` answers the output's i-th significant token
// (of `count`).
template <class At>
bool VerifyTokens(const ProofTokenRange& a, std::size_t count, At&& at, std::u16string& message,
                  const KeywordPositionSet& keywordPositions) {
    using V = RoundTripVerifier;
    message.clear();
    auto typeName = [](const ProofToken& t) { return text::FromAscii(tsql::TokenTypeName(t.TokenType)); };
    auto describe = [](std::u16string_view description, const ProofToken& t, std::u16string_view expected,
                       std::u16string_view found) { return V::Describe(description, t.Line, t.Column, expected, found); };
    auto globalVariable = [](const ProofToken& t) {
        return t.TokenType == TSqlTokenType::Variable && t.Text.size() > 1 && t.Text[0] == u'@' && t.Text[1] == u'@';
    };
    std::size_t n = std::min(a.size(), count);
    for (std::size_t i = 0; i < n; ++i) {
        const ProofToken x = a[i];
        const ProofToken y = at(i);
        if (x.TokenType != y.TokenType) {
            message = describe(u"token type changed", x, typeName(x) + u" " + Quote(x.Text, kTokenQuote),
                               typeName(y) + u" " + Quote(y.Text, kTokenQuote));
            return false;
        }
        bool keyword = !keywordPositions.empty() && keywordPositions.count(x.Index) != 0;
        if (keyword && x.TokenType != TSqlTokenType::Identifier && !globalVariable(x)) {
            message = describe(u"printer claimed a " + typeName(x) + u" token as a keyword position", x, Quote(x.Text, kTokenQuote),
                               Quote(y.Text, kTokenQuote));
            return false;
        }
        if (!V::TextMatches(x.TokenType, x.Text, y.Text, keyword)) {
            message = describe(u"token text changed", x, Quote(x.Text, kTokenQuote), Quote(y.Text, kTokenQuote));
            return false;
        }
    }
    if (a.size() > count) {
        message = describe(u"output is missing " + Number(static_cast<std::int64_t>(a.size() - count)) +
                               u" token(s)",
                           a[n], Quote(a[n].Text, kTokenQuote), u"<end of output>");
        return false;
    }
    if (count > a.size()) {
        const ProofToken first = at(0);
        const ProofToken near = a.empty() ? first : a.back();
        message = describe(u"output has " + Number(static_cast<std::int64_t>(count - a.size())) + u" extra token(s)",
                           near, u"<end of input>", Quote(at(n).Text, kTokenQuote));
        return false;
    }
    return true;
}

}  // namespace

bool RoundTripVerifier::Verify(const ProofTokenRange& a, const ProofTokenRange& b, std::u16string& message,
                               const KeywordPositionSet& keywordPositions) {
    return VerifyTokens(a, b.size(), [&](std::size_t i) { return b[i]; }, message, keywordPositions);
}

bool RoundTripVerifier::Verify(const ProofTokenRange& a, const tsql::TSqlTokenList& b, std::u16string& message,
                               const KeywordPositionSet& keywordPositions) {
    text::BlockVector<std::int32_t> significant;
    significant.reserve(a.size());
    for (std::int32_t i = 0; i < b.Count(); ++i) {
        const tsql::TSqlParserToken* t = b[static_cast<std::size_t>(i)];
        if (t->TokenType != TSqlTokenType::EndOfFile && !tsql::IsWhiteSpaceOrComment(t->TokenType)) significant.push_back(i);
    }
    auto at = [&](std::size_t k) {
        const std::int32_t i = significant[k];
        const tsql::TSqlParserToken* t = b[static_cast<std::size_t>(i)];
        return ProofToken{t->Text(), t->Line(), t->Column(), i, t->TokenType};
    };
    return VerifyTokens(a, significant.size(), at, message, keywordPositions);
}

namespace {

// Whether two texts hold the same code units: four at a time, in line (the
// texts compared are mostly words of a few units, where a call to memcmp
// costs more than the comparison).
inline bool SameUnits(std::u16string_view a, std::u16string_view b) {
    const std::size_t n = a.size();
    if (n != b.size()) return false;
    const char16_t* p = a.data();
    const char16_t* q = b.data();
    auto same4 = [&](std::size_t i) {
        std::uint64_t u, v;
        std::memcpy(&u, p + i, sizeof u);
        std::memcpy(&v, q + i, sizeof v);
        return u == v;
    };
    if (n < 4) {
        for (std::size_t i = 0; i < n; ++i)
            if (p[i] != q[i]) return false;
        return true;
    }
    // The last four units (they may overlap the ones before) end the walk.
    for (std::size_t i = 0; i + 4 < n; i += 4)
        if (!same4(i)) return false;
    return same4(n - 4);
}

// Comment texts run long: one memcmp.
inline bool SameText(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0);
}

}  // namespace

bool RoundTripVerifier::Agrees(const ProofTokens& original, const tsql::TSqlTokenList& formatted,
                               const KeywordPositionSet& keywordPositions) {
    AgreementWalk walk(original, keywordPositions);
    return walk.Walk(formatted) && walk.Finished();
}

RoundTripVerifier::AgreementWalk::AgreementWalk(const ProofTokens& original,
                                                const KeywordPositionSet& keywordPositions)
    : original_(original), keywordPositions_(keywordPositions), chunk_(original.chunks_.data()) {
    x_ = original.size_ > 0 ? *chunk_ : nullptr;
    left_ = original.size_;
    xEnd_ = x_ + std::min(left_, kProofChunkTokens);
    left_ -= static_cast<std::size_t>(xEnd_ - x_);
    comment_ = original.comments_.data();
    commentEnd_ = comment_ + original.comments_.size();
}

bool RoundTripVerifier::AgreementWalk::Walk(const tsql::TSqlTokenList& formatted, std::size_t from,
                                             std::size_t to) {
    const char16_t* const source = original_.source_.data();
    const bool anyKeyword = !keywordPositions_.empty();
    // The cursors in locals for the walk, stored back at its end.
    const PackedProofToken* const* chunk = chunk_;
    const PackedProofToken* x = x_;
    const PackedProofToken* xEnd = xEnd_;
    std::size_t left = left_;
    const std::u16string_view* comment = comment_;
    const std::u16string_view* const commentEnd = commentEnd_;
    const bool walked =
        formatted.ForEachRun(from, to, [&](const tsql::TSqlParserToken* t, const tsql::TSqlParserToken* end, std::size_t) {
            for (; t != end; ++t) {
                const TSqlTokenType type = t->TokenType;
                if (type == TSqlTokenType::WhiteSpace || type == TSqlTokenType::EndOfFile) continue;
                if (type == TSqlTokenType::SingleLineComment || type == TSqlTokenType::MultilineComment) {
                    if (comment == commentEnd || !SameText(text::TrimWhiteSpace(t->Text()), *comment)) return false;
                    ++comment;
                    continue;
                }
                if (x == xEnd) {
                    if (left == 0) return false;
                    x = *++chunk;
                    xEnd = x + std::min(left, kProofChunkTokens);
                    left -= static_cast<std::size_t>(xEnd - x);
                }
                if (x->TokenType != type) return false;
                std::u16string_view expected;
                if (x->TextIn == PackedProofToken::Where::Source)
                    expected = std::u16string_view(source + x->Offset, x->Length);
                else if (x->TextIn == PackedProofToken::Where::Kept)
                    expected = original_.kept_[x->Offset];
                const bool keyword = anyKeyword && keywordPositions_.contains(x->Index);
                if (keyword && type != TSqlTokenType::Identifier &&
                    !(type == TSqlTokenType::Variable && expected.size() > 1 && expected[0] == u'@' &&
                      expected[1] == u'@'))
                    return false;
                // Texts the same unit for unit match under either rule; only
                // the others are folded, where folding is allowed.
                if (!SameUnits(expected, t->Text()) &&
                    !((keyword || !SqlTokens::CarriesValue(type)) && text::EqualsIgnoreCase(expected, t->Text())))
                    return false;
                ++x;
            }
            return true;
        });
    chunk_ = chunk;
    x_ = x;
    xEnd_ = xEnd;
    left_ = left;
    comment_ = comment;
    return walked;
}

}  // namespace kelvra::formatter

namespace kelvra::formatter {
// One for every significant token of a script, alive from the layout to the end of the proof.
static_assert(sizeof(PackedProofToken) <= 12, "PackedProofToken grew");
// Every type fits the packed token's field.
static_assert(tsql::kTokenTypeCount <= 256);
}  // namespace kelvra::formatter
