// The proof that formatting changed nothing but layout and case: the
// significant tokens of the input and of the re-parsed output must agree in
// count, type and text.  Keywords, punctuation and the identifiers the printer
// re-cased (its keyword positions) may differ in case; every other value must
// match exactly.
//
// The proof reads nothing of a tree but its token list, so the formatter
// takes a ProofTokens record of the input (significant tokens and comment
// texts) and lets the input's parse, tree and documents go before it parses
// the output again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <iterator>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "formatter/syntax/KeywordPositionSet.h"
#include "tsql/text/BlockSource.h"
#include "tsql/tokens/TSqlParserToken.h"

namespace kelvra::tsql {
class TSqlFragment;
}

namespace kelvra::formatter {

// One significant token as the proof compares it.
struct ProofToken {
    std::u16string_view Text;
    std::int32_t Line = 0;
    std::int32_t Column = 0;
    // Index in the full token list.
    std::int32_t Index = 0;
    tsql::TSqlTokenType TokenType = tsql::TSqlTokenType::None;
};

// How a ProofTokens record keeps a token, in 12 bytes: its text as a place
// in the record's source (or among the record's other texts), its index in
// the list and its type.  Its line and column are not kept: the record finds
// them from the starts of the lines its tokens lie on, and keeps them on the
// side for the rare token those would not place (one whose text is not in
// the source, or that the parser moved).
struct PackedProofToken {
    enum class Where : std::uint8_t { Source, Kept, None };
    // The longest text kept as a place in the source (a longer one, rare, is
    // kept among the other texts, as a view of the source all the same).
    static constexpr std::uint32_t kMaxLength = (std::uint32_t(1) << 14) - 1;
    std::uint32_t Offset = 0;  // in the source, or the index of the kept text
    std::int32_t Index = 0;
    tsql::TSqlTokenType TokenType = tsql::TSqlTokenType::None;
    std::uint16_t Length : 14 = 0;
    Where TextIn : 2 = Where::None;
};

// A ProofTokens record keeps its packed tokens in chunks of this many (48
// KiB), each a block of its own: a record made while the token list is given
// back (ProofTokens's releasing constructor, or AddTokens between releases)
// takes the memory of the tokens it has read, which one contiguous array
// could not.
inline constexpr unsigned kProofChunkShift = 12;
inline constexpr std::size_t kProofChunkTokens = std::size_t(1) << kProofChunkShift;

class ProofTokens;

// Random access to a run of proof tokens, each made when asked for: those of
// a ProofTokens record, or a plain vector of them.  A view: what it views
// must outlive it.
class ProofTokenRange {
public:
    ProofTokenRange() = default;
    // NOLINTNEXTLINE(google-explicit-constructor): a vector reads as its range
    ProofTokenRange(const std::vector<ProofToken>& tokens) : plain_(tokens.data()), size_(tokens.size()) {}

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    ProofToken operator[](std::size_t i) const;
    ProofToken front() const { return (*this)[0]; }
    ProofToken back() const { return (*this)[size_ - 1]; }

private:
    friend class ProofTokens;
    const ProofToken* plain_ = nullptr;
    const ProofTokens* record_ = nullptr;
    std::size_t size_ = 0;
};

// What the proof needs of one script, apart from the parse that made it.
// Texts view `source`, the text the token list was lexed from (they are
// re-pointed from the list's own copy into it), so the record holds no copy
// of the script and stays valid after the list is gone, as long as `source`
// lives.  A text that lies outside the list's copy (set by the parser) is
// copied into the record.  Movable.
class ProofTokens {
public:
    ProofTokens() = default;
    ProofTokens(const tsql::TSqlTokenList& tokens, std::u16string_view source);
    // The same, giving the list's tokens back as they are read (the list is
    // then as after ReleaseTokens): the record and the tokens it is made of
    // are never alive whole side by side.
    struct ReleasingTokens {};
    ProofTokens(tsql::TSqlTokenList& tokens, std::u16string_view source, ReleasingTokens);
    // A record of the list's tokens still to be made, a stretch at a time
    // (AddTokens), for a caller that gives the list's tokens back as it goes.
    struct InStretches {};
    ProofTokens(const tsql::TSqlTokenList& tokens, std::u16string_view source, InStretches);

    // Records the significant tokens of the list from index `from` to `to`
    // after those recorded so far: stretches given in order, each starting
    // where the one before ended, make the record of the whole list.
    void AddTokens(const tsql::TSqlTokenList& tokens, std::size_t from, std::size_t to);
    // The same from `from` to the end of the list, giving each block of the
    // list back once it is recorded: the list is then as after ReleaseTokens.
    void AddTokensReleasing(tsql::TSqlTokenList& tokens, std::size_t from);

    ProofTokenRange Significant() const;
    // The trimmed texts of the comments, in order.
    const std::vector<std::u16string_view>& Comments() const { return comments_; }
    // Records a comment text (re-pointed or copied like a token text).
    void AddComment(std::u16string_view text);

private:
    friend class RoundTripVerifier;
    friend class ProofTokenRange;
    // The i-th significant token.
    ProofToken At(std::size_t i) const;
    std::u16string_view Rebase(std::u16string_view text);
    // A copy of the text, kept as long as the record.
    std::u16string_view Copy(std::u16string_view text) { return copies_.emplace_back(text); }
    // Where Rebase would put the text, as a packed token keeps it.
    void Place(std::u16string_view text, PackedProofToken& into);
    // Records the significant tokens of a run of the list.
    void AddRun(const tsql::TSqlParserToken* first, const tsql::TSqlParserToken* end, std::size_t index);
    // Records a token whose text is not in the source where AddRun looks.
    void AddElsewhere(const tsql::TSqlParserToken& t, std::u16string_view text, std::int32_t index);
    // Appends a packed token.
    void Push(const PackedProofToken& p) {
        if ((size_ & (kProofChunkTokens - 1)) == 0) AddChunk();
        PackedProofToken* t = chunks_[size_ >> kProofChunkShift] + (size_ & (kProofChunkTokens - 1));
        ++size_;
        ::new (static_cast<void*>(t)) PackedProofToken(p);
    }
    void AddChunk();

    // A line that a recorded token starts on: the source offset where the
    // line starts (below 0 for a first line that starts before the source).
    struct LineStart {
        std::int32_t Offset;
        std::int32_t Line;
    };
    // A token the line starts do not place, and where it lies.
    struct Located {
        std::size_t At;
        std::int32_t Line, Column;
    };

    std::u16string_view list_;
    std::u16string_view source_;
    // From the block source: it lives through the layout and the output's
    // parse, beside their arenas.
    std::vector<text::MemoryBlock> chunkMemory_;
    std::vector<PackedProofToken*> chunks_;  // chunkMemory_'s blocks
    std::size_t size_ = 0;
    std::vector<std::u16string_view> comments_;
    // The texts of tokens kept as Where::Kept (views of the source or of
    // copies_), by their Offset.
    std::vector<std::u16string_view> kept_;
    std::deque<std::u16string> copies_;
    // Ascending in both fields; every token placed by them lies before the
    // next one's start.
    std::vector<LineStart> lines_;
    std::int64_t lastPlaced_ = -1;  // the highest offset of a token placed by lines_
    std::vector<Located> located_;  // ascending
};

class RoundTripVerifier {
public:
    // Null trees throw std::invalid_argument("original") / ("formatted").
    // On success `message` is empty.
    static bool Verify(const tsql::TSqlFragment* original, const tsql::TSqlFragment* formatted, std::u16string& message,
                       const KeywordPositionSet& keywordPositions);
    // The same over the significant tokens of both scripts.
    static bool Verify(const ProofTokenRange& original, const ProofTokenRange& formatted, std::u16string& message,
                       const KeywordPositionSet& keywordPositions);
    // The same against the re-parsed output's token list.
    static bool Verify(const ProofTokenRange& original, const tsql::TSqlTokenList& formatted, std::u16string& message,
                       const KeywordPositionSet& keywordPositions);
    // Whether the output's list passes both checks of the proof: Verify
    // against the record's significant tokens, and its comments (trimmed)
    // equal to the record's, in order.  One walk of the list and no message:
    // the formatter runs the checks themselves for their message only when
    // this answers false.
    static bool Agrees(const ProofTokens& original, const tsql::TSqlTokenList& formatted,
                       const KeywordPositionSet& keywordPositions);
    // The walk Agrees makes, taking the output's tokens as several lists one
    // after another (those of consecutive pieces of the output text): it
    // answers as Agrees over their concatenation would.  The record and the
    // positions must outlive it.
    class AgreementWalk {
    public:
        AgreementWalk(const ProofTokens& original, const KeywordPositionSet& keywordPositions);
        // Walks the next list (its EndOfFile token is passed over); false at
        // the first disagreement, after which the walk is not to go on.
        bool Walk(const tsql::TSqlTokenList& formatted) { return Walk(formatted, 0, formatted.size()); }
        // The same over the list's tokens from index `from` to `to` (the
        // next stretch of the output: the walk goes on where it stood).
        bool Walk(const tsql::TSqlTokenList& formatted, std::size_t from, std::size_t to);
        // After the last list: every token and comment of the record was met.
        bool Finished() const { return x_ == xEnd_ && left_ == 0 && comment_ == commentEnd_; }

    private:
        const ProofTokens& original_;
        const KeywordPositionSet& keywordPositions_;
        // x_ walks the record's chunks: xEnd_ is the end of x_'s chunk, and
        // left_ counts the tokens of the record past that chunk.
        const PackedProofToken* const* chunk_;
        const PackedProofToken* x_;
        const PackedProofToken* xEnd_;
        std::size_t left_;
        const std::u16string_view* comment_;
        const std::u16string_view* commentEnd_;
    };

    // The tokens of the tree's list other than EndOfFile, comments and white
    // space, with their indexes in the full list.
    static std::vector<const tsql::TSqlParserToken*> Significant(const tsql::TSqlFragment* tree,
                                                                 std::vector<std::int32_t>& indexes);
    static bool TextMatches(const tsql::TSqlParserToken& input, const tsql::TSqlParserToken& printed,
                            bool keywordPosition);
    static bool TextMatches(tsql::TSqlTokenType inputType, std::u16string_view input, std::u16string_view printed,
                            bool keywordPosition);
    static std::u16string Describe(std::u16string_view description, const tsql::TSqlParserToken& token,
                                   std::u16string_view expected, std::u16string_view found);
    static std::u16string Describe(std::u16string_view description, std::int32_t line, std::int32_t column,
                                   std::u16string_view expected, std::u16string_view found);
};

}  // namespace kelvra::formatter
