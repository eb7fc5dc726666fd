#include "tsql/lexers/TSqlLexer.h"

#include <antlr/NoViableAltForCharException.hpp>

#include <array>
#include <cstddef>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

#include "tsql/lexers/KeywordTable.h"
#include "tsql/text/UnitSearch.h"
#include "tsql/versions/GrammarFeatures.h"
#include "tsql/errors/ParseErrors.h"

namespace kelvra::tsql {

// ---- profiles -----------------------------------------------------------------

namespace {

constexpr LexerProfile MakeProfile(TSqlGrammarVersion v) {
    using F = GrammarFeature;
    return LexerProfile{
        .Version = v,
        .VersionFlag = VersionFlag(v),
        .CompoundAssignments = HasFeature(v, F::CompoundAssignment),
        .UnicodeBlanks = HasFeature(v, F::UnicodeBlanks),
        .ShiftAndConcat = HasFeature(v, F::ShiftAndConcatOperators),
        .Ogham167AStartsNoToken = HasFeature(v, F::Ogham167AStartsNoToken),
        .KeywordTestIgnoresLabelColon = HasFeature(v, F::LabelColonKeywordTest),
        .LineCommentMovesGoOffset = HasFeature(v, F::LineCommentMovesGoOffset),
    };
}
// The scanner keeps three character-class tables: before 110, from 110 and
// from 160; a version with U+167A ... U+167F outside the letters has the
// Unicode blanks too.
static_assert([] {
    for (TSqlGrammarVersion v : kAllGrammarVersions)
        if (HasFeature(v, GrammarFeature::Ogham167AStartsNoToken) && !HasFeature(v, GrammarFeature::UnicodeBlanks))
            return false;
    return true;
}());

constexpr std::array<LexerProfile, kGrammarVersionCount> kProfiles = [] {
    std::array<LexerProfile, kGrammarVersionCount> a{};
    for (std::size_t i = 0; i < a.size(); ++i) a[i] = MakeProfile(kAllGrammarVersions[i]);
    return a;
}();

}  // namespace

const LexerProfile& GetLexerProfile(TSqlGrammarVersion version) {
    auto i = static_cast<std::size_t>(version);
    if (i >= kProfiles.size()) throw std::out_of_range("version");
    return kProfiles[i];
}

// ---- character classes ------------------------------------------------------

namespace {

enum : std::uint8_t {
    kBlank = 1,        // whitespace that ends no line
    kLineBreak = 2,    // CR, LF
    kFirstLetter = 4,  // first character of a name: # _ a-z A-Z and high letters
    kLetter = 8,       // further character of a name: first letters, $ and @
    kDigit = 16,
    kIdentStart = 32,  // first letters and $
    kMoneySign = 64,
};

constexpr bool IsUnicodeBlank(char32_t c) {
    return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200B) || c == 0x2028 || c == 0x2029 ||
           c == 0x202F || c == 0x205F || c == 0x3000;
}

constexpr bool IsMoneySign(char32_t c) {
    return c == u'$' || c == 0xA3 || c == 0xA4 || c == 0xA5 || c == 0x09F2 || c == 0x09F3 || c == 0x0E3F ||
           (c >= 0x20A1 && c <= 0x20AC && c != 0x20A5);
}

using ClassTable = std::array<std::uint8_t, 0x10000>;

// Built by the compiler: the tables live in read-only data, so a run pays
// only for the pages of code units its scripts actually hold.
constexpr ClassTable BuildClasses(bool unicodeBlanks, bool ogham) {
    ClassTable t{};
    for (char32_t c = 0; c <= 0xFFFF; ++c) {
        std::uint8_t bits = 0;
        if (c == u'\r' || c == u'\n') {
            bits = kLineBreak;
        } else if (c == 0) {
            bits = unicodeBlanks ? kBlank : 0;
        } else if (c <= 0x20) {
            bits = kBlank;
        } else if (c < 0x80) {
            if (c == u'#' || c == u'_' || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))
                bits = kFirstLetter | kLetter | kIdentStart;
            else if (c == u'$')
                bits = kLetter | kIdentStart;
            else if (c == u'@')
                bits = kLetter;
            else if (c >= u'0' && c <= u'9')
                bits = kDigit;
        } else if (c == 0xFFFF) {
            bits = 0;
        } else if (unicodeBlanks && IsUnicodeBlank(c)) {
            bits = kBlank;
        } else if (ogham && c >= 0x167A && c <= 0x167F) {
            bits = 0;
        } else {
            bits = kFirstLetter | kLetter | kIdentStart;
        }
        if (IsMoneySign(c)) bits |= kMoneySign;
        t[c] = bits;
    }
    return t;
}

constexpr ClassTable kClassesBefore110 = BuildClasses(false, false);
constexpr ClassTable kClassesFrom110 = BuildClasses(true, false);
constexpr ClassTable kClassesFrom160 = BuildClasses(true, true);

const std::uint8_t* ClassesFor(const LexerProfile& p) {
    if (!p.UnicodeBlanks) return kClassesBefore110.data();
    return p.Ogham167AStartsNoToken ? kClassesFrom160.data() : kClassesFrom110.data();
}

constexpr std::int64_t kMaxInt32 = std::numeric_limits<std::int32_t>::max();


}  // namespace

// ---- the engine -----------------------------------------------------------------

TSqlLexerBaseInternal::TSqlLexerBaseInternal(const LexerProfile& profile)
    : profile_(profile), classes_(ClassesFor(profile)) {}

TSqlLexerBaseInternal::~TSqlLexerBaseInternal() = default;

void TSqlLexerBaseInternal::InitializeForNewInput(std::int32_t startOffset, std::int32_t startLine,
                                                  std::int32_t startColumn, text::StringView text) {
    auto n = static_cast<std::int64_t>(text.size());
    if (startOffset < 0 || startLine < 1 || startColumn < 1)
        throw std::invalid_argument("start offset must be at least 0, start line and start column at least 1");
    if (startOffset + n > kMaxInt32 || startLine + n > kMaxInt32 || startColumn + n > kMaxInt32)
        throw std::length_error("script too long: offsets, lines and columns must fit in 32 bits (at most " +
                                std::to_string(kMaxInt32) + " UTF-16 code units)");
    tokens_ = TSqlTokenList(text);
    tokens_.SetStart(startOffset, startLine, startColumn);
    // Real scripts hold about one token per six code units (formatted ones
    // a little fewer).  Room asked for and not used is never touched, so it
    // costs address space, not memory; growing past the guess would copy
    // the pointer vector with both copies alive.
    tokens_.reserve(text.size() / 4 + 16);
    text::StringView own = tokens_.SourceText();
    buf_ = own.data();
    len_ = own.size();
    pos_ = 0;
    guessing_ = 0;
    startOffset_ = startOffset;
    line_ = startLine;
    lineStartOffset_ = static_cast<std::int64_t>(startOffset) - startColumn + 1;
    acceptableGoOffset_ = startOffset;
    tokenStart_ = 0;
    tokenLine_ = startLine;
}

TSqlTokenList TSqlLexerBaseInternal::TakeTokens() {
    TSqlTokenList taken = HandOverTokens();
    buf_ = nullptr;
    len_ = pos_ = tokenStart_ = 0;
    return taken;
}

bool TSqlLexerBaseInternal::IsValueTooLargeForTokenInteger(text::StringView digits) {
    if (digits.size() > 11) return true;
    if (digits.size() < 10) return false;
    std::int64_t value = 0;
    if (!text::TryParseInt64(digits, value)) return true;
    return value > std::numeric_limits<std::int32_t>::max();
}

TSqlTokenType TSqlLexerBaseInternal::TestLiteralsTable(const LexerProfile& profile, text::StringView text,
                                                       TSqlTokenType type) {
    if (profile.KeywordTestIgnoresLabelColon && !text.empty() && text.back() == u':') text.remove_suffix(1);
    if (!MayBeKeyword(text)) return type;
    const KeywordEntry* e = FindKeyword(text);
    return e != nullptr && (e->versions & profile.VersionFlag) != 0 ? e->type : type;
}

int TSqlLexerBaseInternal::KeywordCount(const LexerProfile& profile) {
    int n = 0;
    for (const KeywordEntry& e : AllKeywords()) n += (e.versions & profile.VersionFlag) != 0;
    return n;
}

void TSqlLexerBaseInternal::match(int c) {
    if (LA(1) != c) throwNoViableAlt();
    consume();
}

// The offending character, lower-cased as the scanner sees code units; a
// surrogate pair is named whole and as written (as its code point), so that
// no message splits it.
void TSqlLexerBaseInternal::throwNoViableAlt() const {
    int c = LA(1);
    if (c != kEndOfInput) {
        auto unit = static_cast<char16_t>(c);
        int next = LA(2);
        if (text::IsHighSurrogate(unit) && next != kEndOfInput && text::IsLowSurrogate(static_cast<char16_t>(next)))
            c = static_cast<int>(text::CombineSurrogates(unit, static_cast<char16_t>(next)));  // as written
        else
            c = text::ToLowerInvariant(unit);
    }
    throw antlr::NoViableAltForCharException(c, std::string(), CurrentLine(), CurrentColumn());
}

namespace {

// What the error of an unfinished construct quotes of it: it runs to the end
// of the script, which would make a message line of any length, so no more
// than the error of an overlong identifier quotes, with "…" where it is cut.
text::String QuotedStart(text::StringView read) {
    constexpr std::size_t kMaxQuoted = 128;
    if (read.size() <= kMaxQuoted) return text::String(read);
    return text::String(read.substr(0, text::SafePrefixLength(read, kMaxQuoted))) + u"\u2026";
}

}  // namespace

void TSqlLexerBaseInternal::checkEOF(TokenKind kind) const {
    // Called only where the input has ended inside the construct.
    auto offset = static_cast<std::int32_t>(constructStartOffset_);
    auto quoted = [this] { return QuotedStart(TokenText()); };
    switch (kind) {
        case TokenKind::String:
            throw TSqlParseErrorException(CreateParseError("SQL46030", offset, tokenLine_, ConstructColumn(),
                                                           TSqlParserResource::SQL46030Message, {quoted()}));
        case TokenKind::SqlCommandIdentifier:
            throw TSqlParseErrorException(CreateParseError("SQL46033", offset, tokenLine_, ConstructColumn(),
                                                           TSqlParserResource::SQL46033Message, {quoted()}));
        case TokenKind::QuotedIdentifier:
            throw TSqlParseErrorException(CreateParseError("SQL46031", offset, tokenLine_, ConstructColumn(),
                                                           TSqlParserResource::SQL46031Message, {quoted()}));
        case TokenKind::MultilineComment:
            throw TSqlParseErrorException(CreateParseError("SQL46032", CurrentOffset(), CurrentLine(),
                                                           CurrentColumn(), TSqlParserResource::SQL46032Message));
    }
    throw std::logic_error("checkEOF: unknown construct");
}

void TSqlLexerBaseInternal::newline() {
    ++line_;
    lineStartOffset_ = startOffset_ + static_cast<std::int64_t>(pos_);
    tokens_.AddLineStart(static_cast<std::int32_t>(lineStartOffset_));
}

TSqlParserToken* TSqlLexerBaseInternal::MakeToken(TSqlTokenType type) {
    auto offset = static_cast<std::int32_t>(startOffset_ + static_cast<std::int64_t>(tokenStart_));
    return tokens_.AddSourceSlice(type, offset, static_cast<std::int32_t>(pos_ - tokenStart_), tokenLine_);
}

[[gnu::always_inline]] inline TSqlParserToken* TSqlLexerBaseInternal::ScanToken() {
    using T = TSqlTokenType;
    tokenStart_ = pos_;
    tokenLine_ = line_;
    if (pos_ >= len_) {
        auto offset = static_cast<std::int32_t>(startOffset_ + static_cast<std::int64_t>(tokenStart_));
        return tokens_.AddEndOfFile(offset, tokenLine_, CurrentColumn());
    }

    // The second code unit is read only by the cases that look at it.
    const char16_t c = buf_[pos_];
    auto next = [this](char16_t u) { return At(pos_ + 1, u); };
    auto compound = [&] { return profile_.CompoundAssignments && next(u'='); };
    auto shift = [this] { return profile_.ShiftAndConcat; };
    T type;
    switch (c) {
        case u' ':
        case u'\t': type = mBlanks(); break;
        case u'\r':
        case u'\n': type = mLineBreak(); break;
        case u'a': case u'b': case u'c': case u'd': case u'e': case u'f': case u'h': case u'i': case u'j':
        case u'k': case u'l': case u'm': case u'o': case u'p': case u'q': case u'r': case u's': case u't':
        case u'u': case u'v': case u'w': case u'x': case u'y': case u'z':
        case u'A': case u'B': case u'C': case u'D': case u'E': case u'F': case u'H': case u'I': case u'J':
        case u'K': case u'L': case u'M': case u'O': case u'P': case u'Q': case u'R': case u'S': case u'T':
        case u'U': case u'V': case u'W': case u'X': case u'Y': case u'Z':
        case u'_': case u'#': type = mWord(); break;
        case u'!': type = Operator(T::Bang, 1); break;
        case u'"':
        case u'[': type = mQuotedIdentifier(); break;
        case u'\'': type = mStringLiteral(false); break;
        case u'(': type = Operator(T::LeftParenthesis, 1); break;
        case u')': type = Operator(T::RightParenthesis, 1); break;
        case u',': type = Operator(T::Comma, 1); break;
        case u'.':
        case u'0': case u'1': case u'2': case u'3': case u'4':
        case u'5': case u'6': case u'7': case u'8': case u'9': type = mNumber(); break;
        case u';': type = mProcNameSemicolon(); break;
        case u'@': type = mVariable(); break;
        case u'{': type = Operator(T::LeftCurly, 1); break;
        case u'}': type = Operator(T::RightCurly, 1); break;
        case u'~': type = Operator(T::Tilde, 1); break;
        case u'*': type = next(u'=') ? Operator(T::MultiplyEquals, 2) : Operator(T::Star, 1); break;
        case u':': type = next(u':') ? Operator(T::DoubleColon, 2) : Operator(T::Colon, 1); break;
        case u'=': type = next(u'*') ? Operator(T::RightOuterJoin, 2) : Operator(T::EqualsSign, 1); break;
        case u'+': type = compound() ? Operator(T::AddEquals, 2) : Operator(T::Plus, 1); break;
        case u'-':
            type = compound()    ? Operator(T::SubtractEquals, 2)
                   : next(u'-') ? mSingleLineComment()
                                : Operator(T::Minus, 1);
            break;
        case u'/':
            type = compound()    ? Operator(T::DivideEquals, 2)
                   : next(u'*') ? mMultilineComment()
                                : Operator(T::Divide, 1);
            break;
        case u'%': type = compound() ? Operator(T::ModEquals, 2) : Operator(T::PercentSign, 1); break;
        case u'&': type = compound() ? Operator(T::BitwiseAndEquals, 2) : Operator(T::Ampersand, 1); break;
        case u'^': type = compound() ? Operator(T::BitwiseXorEquals, 2) : Operator(T::Circumflex, 1); break;
        case u'|':
            if (shift() && next(u'|') && At(pos_ + 2, u'=')) type = Operator(T::ConcatEquals, 3);
            else if (compound()) type = Operator(T::BitwiseOrEquals, 2);
            else if (shift() && next(u'|')) type = Operator(T::Concat, 2);
            else type = Operator(T::VerticalLine, 1);
            break;
        case u'<': type = shift() && next(u'<') ? Operator(T::LeftShift, 2) : Operator(T::LessThan, 1); break;
        case u'>': type = shift() && next(u'>') ? Operator(T::RightShift, 2) : Operator(T::GreaterThan, 1); break;
        case u'g':
        case u'G': type = LA(2) == u'o' && CurrentOffset() == acceptableGoOffset_ ? mGo() : mWord(); break;
        case u'n':
        case u'N': type = next(u'\'') ? mStringLiteral(true) : mWord(); break;
        default: {
            std::uint8_t cls = ClassOf(c);
            if (cls & kLineBreak) type = mLineBreak();
            else if (cls & kBlank) type = mBlanks();
            else if (cls & kIdentStart) type = mIdentifier();
            else throwNoViableAlt();
        }
    }
    return MakeToken(type);
}

TSqlParserToken* TSqlLexerBaseInternal::nextToken() { return ScanToken(); }

void TSqlLexerBaseInternal::ScanToEnd() {
    while (ScanToken()->TokenType != TSqlTokenType::EndOfFile) {
    }
}

bool TSqlLexerBaseInternal::ScanBlockInto(TSqlTokenList& list) {
    // The list is the lexer's own for the scan, and goes back however the
    // scan ends (moving a list moves no token).
    struct Lent {
        TSqlTokenList& own;
        TSqlTokenList& list;
        ~Lent() { std::swap(own, list); }
    } lent{tokens_, list};
    std::swap(tokens_, list);
    for (;;) {
        const TSqlParserToken* token = ScanToken();
        if (token->TokenType == TSqlTokenType::EndOfFile) return false;
        // Blocks align to their size, and the last slot ends the block.
        if ((reinterpret_cast<std::uintptr_t>(token + 1) & (TSqlTokenArena::kBlockBytes - 1)) == 0) return true;
    }
}

TSqlTokenList TSqlLexerBaseInternal::HandOverTokens() {
    TSqlTokenList taken = std::move(tokens_);
    // nextToken appends to tokens_ without a check: keep a living list.
    tokens_ = TSqlTokenList();
    return taken;
}

// ---- whitespace, line breaks, comments, go ---------------------------------

// A line break is a whitespace token of its own; the go position moves past
// it.
TSqlTokenType TSqlLexerBaseInternal::mLineBreak() {
    mEndOfLine();
    acceptableGoOffset_ = CurrentOffset();
    return TSqlTokenType::WhiteSpace;
}

// A run of blanks; it moves the go position along when it starts there.
// Kept inside the token loop: most tokens are blanks.
[[gnu::always_inline]] inline TSqlTokenType TSqlLexerBaseInternal::mBlanks() {
    bool atPrefix = CurrentOffset() == acceptableGoOffset_;
    pos_ = SkipClass(pos_ + 1, kBlank);
    if (atPrefix) acceptableGoOffset_ = CurrentOffset();
    return TSqlTokenType::WhiteSpace;
}

void TSqlLexerBaseInternal::mEndOfLine() {
    if (At(pos_, u'\r')) {
        ++pos_;
        if (At(pos_, u'\n')) ++pos_;
    } else if (At(pos_, u'\n')) {
        ++pos_;
    } else {
        throwNoViableAlt();
    }
    if (!guessing()) newline();
}

TSqlTokenType TSqlLexerBaseInternal::mSingleLineComment() {
    pos_ += 2;  // "--"
    if (LA(1) == u'(' && LA(2) == u'*') {
        pos_ += 2;
        return TSqlTokenType::OdbcInitiator;
    }
    pos_ = text::SkipToAny<u'\n', u'\r'>(buf_, pos_, len_);
    if (profile_.LineCommentMovesGoOffset) acceptableGoOffset_ = CurrentOffset();
    return TSqlTokenType::SingleLineComment;
}

// Nested comments are counted, not recursed into, so any depth scans.
TSqlTokenType TSqlLexerBaseInternal::mMultilineComment() {
    bool atPrefix = CurrentOffset() == acceptableGoOffset_;
    constructStartOffset_ = CurrentOffset();
    pos_ += 2;  // "/*"
    std::size_t depth = 1;
    for (;;) {
        pos_ = text::SkipToAny<u'*', u'/', u'\r', u'\n'>(buf_, pos_, len_);
        if (pos_ >= len_) checkEOF(TokenKind::MultilineComment);
        char16_t c = buf_[pos_];
        if (c == u'*') {
            if (At(pos_ + 1, u'/')) {
                pos_ += 2;
                if (--depth == 0) break;
            } else {
                ++pos_;
            }
        } else if (c == u'/') {
            if (At(pos_ + 1, u'*')) {
                pos_ += 2;
                ++depth;
            } else {
                ++pos_;
            }
        } else if (c == u'\r' || c == u'\n') {
            mEndOfLine();
        } else {
            ++pos_;
        }
    }
    if (atPrefix) acceptableGoOffset_ = CurrentOffset();
    return TSqlTokenType::MultilineComment;
}

TSqlTokenType TSqlLexerBaseInternal::mGo() {
    pos_ += 2;  // "go"
    TSqlTokenType type = TSqlTokenType::Go;
    if (AtClass(pos_, kLetter | kDigit)) {
        do ++pos_;
        while (AtClass(pos_, kLetter | kDigit));
        type = TSqlTokenType::Identifier;
    }
    return mWordOrLabel(type);
}

// The end of a plain name: an optional label colon (one colon that no second
// colon follows), then the keyword look-up of the whole text.
[[gnu::always_inline]] inline TSqlTokenType TSqlLexerBaseInternal::mWordOrLabel(TSqlTokenType type) {
    if (At(pos_, u':') && !At(pos_ + 1, u':')) {
        ++pos_;
        type = TSqlTokenType::Label;
    }
    return TestLiteralsTable(profile_, TokenText(), type);
}

// ---- names ---------------------------------------------------------------------

TSqlTokenType TSqlLexerBaseInternal::mIdentifier() {
    const char16_t c = buf_[pos_];
    const int c2 = LA(2);
    const bool amountFollows = c2 == u' ' || c2 == u'+' || c2 == u'-' || (c2 >= u'0' && c2 <= u'9');
    if (c == u'$') {
        if (c2 == u'(') {
            constructStartOffset_ = CurrentOffset();
            constructLineStart_ = lineStartOffset_;
            pos_ += 2;
            std::size_t body = pos_;
            for (;;) {
                if (pos_ >= len_) checkEOF(TokenKind::SqlCommandIdentifier);
                char16_t b = buf_[pos_];
                if (b == u')') break;
                if (b == u'\r' || b == u'\n') mEndOfLine();
                else ++pos_;
            }
            if (pos_ == body) throwNoViableAlt();
            ++pos_;
            return TSqlTokenType::SqlCommandIdentifier;
        }
        if (c2 == u'@' || AtClass(pos_ + 1, kFirstLetter)) {
            pos_ += 2;
            while (AtClass(pos_, kLetter | kDigit)) ++pos_;
            return text::EqualsIgnoreCaseAscii(TokenText(), "$partition") ? TSqlTokenType::DollarPartition
                                                                        : TSqlTokenType::PseudoColumn;
        }
        if (amountFollows) return mMoney();
        throwNoViableAlt();
    }
    if ((ClassOf(c) & kMoneySign) && amountFollows) return mMoney();
    return mWord();
}

// A name that starts with a first letter (no money sign): its letters and
// digits, then the label colon and the keyword look-up.
TSqlTokenType TSqlLexerBaseInternal::mWord() {
    pos_ = SkipClass(pos_ + 1, kLetter | kDigit);
    return mWordOrLabel(TSqlTokenType::Identifier);
}

// A money sign, spaces, an optional sign, digits, an optional fraction and
// exponent.
TSqlTokenType TSqlLexerBaseInternal::mMoney() {
    ++pos_;
    while (At(pos_, u' ')) ++pos_;
    if (At(pos_, u'+') || At(pos_, u'-')) ++pos_;
    if (!AtDigit(pos_)) throwNoViableAlt();
    SkipDigits();
    if (At(pos_, u'.')) {
        ++pos_;
        SkipDigits();
    }
    return WithExponent(TSqlTokenType::Money);
}

// An exponent ("e", an optional sign, any number of digits) when one
// follows: then the type is Real (Money stays Money).
TSqlTokenType TSqlLexerBaseInternal::WithExponent(TSqlTokenType type) {
    if (LA(1) != u'e') return type;
    ++pos_;
    if (At(pos_, u'+') || At(pos_, u'-')) ++pos_;
    SkipDigits();
    return type == TSqlTokenType::Money ? type : TSqlTokenType::Real;
}

TSqlTokenType TSqlLexerBaseInternal::mVariable() {
    pos_ = SkipClass(pos_ + 1, kLetter | kDigit);  // after "@"
    return TSqlTokenType::Variable;
}

TSqlTokenType TSqlLexerBaseInternal::mQuotedIdentifier() {
    const char16_t close = buf_[pos_] == u'[' ? u']' : u'"';
    constructStartOffset_ = CurrentOffset();
    constructLineStart_ = lineStartOffset_;
    ++pos_;
    std::size_t body = pos_;
    for (;;) {
        if (pos_ >= len_) checkEOF(TokenKind::QuotedIdentifier);
        char16_t b = buf_[pos_];
        if (b == close) {
            if (!At(pos_ + 1, close)) break;
            pos_ += 2;
        } else if (b == u'\r' || b == u'\n') {
            mEndOfLine();
        } else {
            ++pos_;
        }
    }
    bool empty = pos_ == body;
    if (close == u']' && empty) throwNoViableAlt();
    ++pos_;
    if (close == u']') return TSqlTokenType::QuotedIdentifier;
    return empty ? TSqlTokenType::AsciiStringLiteral : TSqlTokenType::AsciiStringOrQuotedIdentifier;
}

// ---- literals --------------------------------------------------------------------

TSqlTokenType TSqlLexerBaseInternal::mStringLiteral(bool unicode) {
    constructStartOffset_ = CurrentOffset();
    constructLineStart_ = lineStartOffset_;
    pos_ += unicode ? 2 : 1;  // "N'" or "'"
    for (;;) {
        // The hot loop: runs of ordinary content.
        pos_ = text::SkipToAny<u'\'', u'\r', u'\n'>(buf_, pos_, len_);
        if (pos_ >= len_) checkEOF(TokenKind::String);
        if (buf_[pos_] == u'\'') {
            if (!At(pos_ + 1, u'\'')) break;
            pos_ += 2;
        } else {
            mEndOfLine();
        }
    }
    ++pos_;
    return unicode ? TSqlTokenType::UnicodeStringLiteral : TSqlTokenType::AsciiStringLiteral;
}

// Also run as a trial by the semicolon rule; while guessing it chooses no
// type and counts no lines.
TSqlTokenType TSqlLexerBaseInternal::mNumber() {
    using T = TSqlTokenType;
    if (LA(1) == u'0' && LA(2) == u'x') {
        pos_ += 2;
        for (;;) {
            int d = LA(1);
            if ((d >= u'0' && d <= u'9') || (d >= u'a' && d <= u'f')) {
                ++pos_;
            } else if (d == u'\\') {
                ++pos_;
                mEndOfLine();  // a line continuation; anything else fails here
            } else {
                break;
            }
        }
        return T::HexLiteral;
    }
    if (AtDigit(pos_)) {
        std::size_t first = pos_;
        SkipDigits();
        T type = !guessing() && IsValueTooLargeForTokenInteger(text::StringView(buf_ + first, pos_ - first)) ? T::Numeric
                                                                                                             : T::Integer;
        if (At(pos_, u'.')) {
            ++pos_;
            SkipDigits();
            type = T::Numeric;
        }
        return WithExponent(type);
    }
    if (!At(pos_, u'.')) throwNoViableAlt();
    ++pos_;
    if (!AtDigit(pos_)) return T::Dot;  // even before "e"
    SkipDigits();
    return WithExponent(T::Numeric);
}

// ";" before a number (after blanks on the same line) is the separator of a
// procedure number.  Only the ";" is consumed.
TSqlTokenType TSqlLexerBaseInternal::mProcNameSemicolon() {
    bool held = false;
    Mark m = mark();
    ++pos_;
    while (AtClass(pos_, kBlank)) ++pos_;
    if (AtDigit(pos_) || At(pos_, u'.')) {
        try {
            mNumber();
            held = true;
        } catch (const antlr::NoViableAltForCharException&) {
            held = false;
        }
    }
    rewind(m);
    ++pos_;
    return held ? TSqlTokenType::ProcNameSemicolon : TSqlTokenType::Semicolon;
}

// ---- the token-stream loop ------------------------------------------------------

namespace {

// Runs `scan` (which scans on and answers whether the input goes on after
// it), taking the lexer's errors as Tokenize reports them: the end of the
// input inside an open construct is recorded and the scan goes on (to the
// EndOfFile, unless `list` is still empty), and a character that starts no
// token is recorded and ends the input.  False once the input has ended.
template <class Scan>
bool ScanRecordingErrors(const TSqlLexerBaseInternal& lexer, const TSqlTokenList& list,
                         std::vector<ParseError>& errors, Scan&& scan) {
    for (;;) {
        try {
            return scan();
        } catch (const TSqlParseErrorException& e) {
            // Only at the end of the input: the next call gives EndOfFile,
            // unless nothing was read before.
            if (e.ParseError) errors.push_back(*e.ParseError);
            if (list.empty()) return false;
        } catch (const antlr::NoViableAltForCharException& e) {
            errors.push_back(ProcessRecognitionException(e, lexer.CurrentOffset()));
            return false;
        }
    }
}

}  // namespace

TSqlTokenizeResult Tokenize(const LexerProfile& profile, text::StringView text, std::int32_t startOffset,
                            std::int32_t startLine, std::int32_t startColumn) {
    TSqlLexerBaseInternal lexer(profile);
    lexer.InitializeForNewInput(startOffset, startLine, startColumn, text);
    TSqlTokenizeResult result;
    ScanRecordingErrors(lexer, lexer.Tokens(), result.Errors, [&] {
        lexer.ScanToEnd();
        return false;
    });
    result.Tokens = lexer.TakeTokens();
    return result;
}

TSqlLexingTokenizer::TSqlLexingTokenizer(const LexerProfile& profile, text::StringView text,
                                         std::int32_t startOffset, std::int32_t startLine, std::int32_t startColumn)
    : lexer_(std::make_unique<TSqlLexerBaseInternal>(profile)) {
    lexer_->InitializeForNewInput(startOffset, startLine, startColumn, text);
}

TSqlLexingTokenizer::~TSqlLexingTokenizer() = default;

TSqlTokenList TSqlLexingTokenizer::TakeTokens() {
    TSqlTokenList list = lexer_->HandOverTokens();
    list.SetSupplier(this);
    return list;
}

bool TSqlLexingTokenizer::More(TSqlTokenList& list) {
    return ScanRecordingErrors(*lexer_, list, errors_, [&] { return lexer_->ScanBlockInto(list); });
}

void TSqlLexingTokenizer::Finish(TSqlTokenList& list) {
    list.Reach(std::numeric_limits<std::size_t>::max() - 1);
    list.SetSupplier(nullptr);
}

TSqlTokenizeResult Tokenize(TSqlGrammarVersion version, text::StringView text, std::int32_t startOffset,
                            std::int32_t startLine, std::int32_t startColumn) {
    return Tokenize(GetLexerProfile(version), text, startOffset, startLine, startColumn);
}

std::unique_ptr<TSqlLexerBaseInternal> CreateLexer(TSqlGrammarVersion version) {
    switch (version) {
#define KELVRA_VERSION(e, number, flag, stem, target, kind, offered, also) \
    case TSqlGrammarVersion::e:                                            \
        return std::make_unique<stem##LexerInternal>();
#include "tsql/versions/Versions.def"
#undef KELVRA_VERSION
    }
    throw std::out_of_range("version");
}

}  // namespace kelvra::tsql
