// The one T-SQL scanner engine, driven by a LexerProfile, and the lexer
// classes of the twelve grammar versions, which are nothing but profiles.
//
// Entry point: Tokenize (text in, token list and errors out), which follows
// the token-stream contract of the parser front:
//  - no error: the list covers the text without gaps (each offset is the
//    previous offset plus the previous length) and ends with one EndOfFile
//    token at the position just past the text;
//  - end of input inside a string, quoted identifier, $( ) name or block
//    comment: one error (46030, 46031, 46033 or 46032); the unfinished text
//    belongs to no token; the list ends with EndOfFile, or is empty when the
//    construct was the first token;
//  - a character that starts or continues no token: one error 46010 naming
//    it; the list holds the tokens before it and no EndOfFile.
//
// The end of input is out of band: U+FFFF is an ordinary code unit (inside a
// string, comment or quoted name it is content; elsewhere it starts no
// token), never an end of file.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "tsql/lexers/LexerProfile.h"
#include "tsql/errors/ParseError.h"
#include "tsql/text/Text.h"
#include "tsql/tokens/TSqlParserToken.h"
#include "tsql/tokens/TSqlTokenType.h"

namespace kelvra::tsql {

struct TSqlTokenizeResult {
    TSqlTokenList Tokens;
    std::vector<ParseError> Errors;  // at most one
};

// Throws std::length_error when an offset, line or column of the text would
// not fit 32 bits, std::invalid_argument for a negative start offset or a
// start line or column below 1.
TSqlTokenizeResult Tokenize(const LexerProfile& profile, text::StringView text, std::int32_t startOffset = 0,
                            std::int32_t startLine = 1, std::int32_t startColumn = 1);
TSqlTokenizeResult Tokenize(TSqlGrammarVersion version, text::StringView text, std::int32_t startOffset = 0,
                            std::int32_t startLine = 1, std::int32_t startColumn = 1);

class TSqlLexerBaseInternal;

// Tokenize as the tokens are read: the list is lexed a token block at a time
// when its reader asks for more (TSqlTokenList::Reach), instead of whole
// before the reading starts, so that a reader that gives back what it has
// read (TSqlTokenList::ReleaseBefore) never holds the tokens of the whole
// text.  Once the list is read to its end (or Finish), the list and Errors()
// are those Tokenize gives.  The tokenizer must outlive every read of the
// list until then.
class TSqlLexingTokenizer final : public TSqlTokenSupplier {
public:
    // Throws as Tokenize does.
    TSqlLexingTokenizer(const LexerProfile& profile, text::StringView text, std::int32_t startOffset = 0,
                        std::int32_t startLine = 1, std::int32_t startColumn = 1);
    ~TSqlLexingTokenizer() override;
    TSqlLexingTokenizer(const TSqlLexingTokenizer&) = delete;
    TSqlLexingTokenizer& operator=(const TSqlLexingTokenizer&) = delete;

    // The list, with no token yet and this as its supplier (once only).
    TSqlTokenList TakeTokens();
    bool More(TSqlTokenList& list) override;
    // Lexes the rest of `list` (the one taken) and leaves it without a supplier.
    void Finish(TSqlTokenList& list);
    // The lexical errors so far (at most one).
    const std::vector<ParseError>& Errors() const { return errors_; }

private:
    std::unique_ptr<TSqlLexerBaseInternal> lexer_;
    std::vector<ParseError> errors_;
};

// The scanner.  It keeps the shape of an ANTLR 2 character scanner (LA(1..3),
// consume, match, mark / rewind with a guessing depth) over UTF-16 code
// units.  The text of every token is the slice of the input it consumed, so
// tokens view the list's copy of the script instead of collecting text.
class TSqlLexerBaseInternal {
public:
    // The construct still open when the input ends.
    enum class TokenKind { String = 1, SqlCommandIdentifier = 2, QuotedIdentifier = 3, MultilineComment = 4 };

    // LA() past the end of the input.
    static constexpr int kEndOfInput = -1;

    explicit TSqlLexerBaseInternal(const LexerProfile& profile);
    virtual ~TSqlLexerBaseInternal();
    TSqlLexerBaseInternal(const TSqlLexerBaseInternal&) = delete;
    TSqlLexerBaseInternal& operator=(const TSqlLexerBaseInternal&) = delete;

    // Points the lexer at a copy of `text`, whose first code unit has the
    // given offset, line and column.  Starts a new token list.
    void InitializeForNewInput(std::int32_t startOffset, std::int32_t startLine, std::int32_t startColumn,
                               text::StringView text);

    // Scans the next token and appends it to Tokens().  At the end of the
    // input: an EndOfFile token (each further call appends another).
    // Throws TSqlParseErrorException at the end of the input inside an open
    // construct, antlr::NoViableAltForCharException at a character no rule
    // accepts (its foundChar lower-cased, or kEndOfInput).
    TSqlParserToken* nextToken();
    // Scans tokens up to and including the first EndOfFile (throws as
    // nextToken does; a further call goes on after the thrown error).
    void ScanToEnd();
    // Scans into `list`, the list this lexer began (see HandOverTokens), up
    // to the end of the token block that its next token goes in, or through
    // the first EndOfFile: false once that is in.  Throws as nextToken does
    // (the tokens before the error stay in `list`).
    bool ScanBlockInto(TSqlTokenList& list);
    // Hands the list begun over, for ScanBlockInto; unlike TakeTokens the
    // lexer keeps its place in the text.
    TSqlTokenList HandOverTokens();

    // Offset of the next code unit to be read.
    std::int32_t CurrentOffset() const { return static_cast<std::int32_t>(startOffset_ + pos_); }
    std::int32_t CurrentLine() const { return line_; }
    std::int32_t CurrentColumn() const { return static_cast<std::int32_t>(startOffset_ + pos_ - lineStartOffset_ + 1); }
    std::int32_t LineStartOffset() const { return static_cast<std::int32_t>(lineStartOffset_); }
    std::int32_t AcceptableGoOffset() const { return static_cast<std::int32_t>(acceptableGoOffset_); }
    std::int32_t ConstructStartOffset() const { return static_cast<std::int32_t>(constructStartOffset_); }

    TSqlTokenList& Tokens() { return tokens_; }
    // Hands the list over; the lexer is left at the end of an empty input.
    TSqlTokenList TakeTokens();
    const LexerProfile& Profile() const { return profile_; }

    // Whether a string of decimal digits is too large for an Integer token:
    // more than 11 code units always, fewer than 10 never, else value > 2^31-1.
    static bool IsValueTooLargeForTokenInteger(text::StringView digits);
    // The keyword look-up: the keyword type of `text` in the profile's
    // reserved-word list, or `type` when it is none.
    static TSqlTokenType TestLiteralsTable(const LexerProfile& profile, text::StringView text, TSqlTokenType type);
    // Number of reserved words of a profile's list.
    static int KeywordCount(const LexerProfile& profile);

protected:
    // ---- scanner primitives ----
    // Look-ahead i (1-based): the code unit, ASCII letters lower-cased, or
    // kEndOfInput.
    int LA(int i) const {
        std::size_t p = pos_ + static_cast<std::size_t>(i - 1);
        if (p >= len_) return kEndOfInput;
        char16_t c = buf_[p];
        return (c >= u'A' && c <= u'Z') ? c + 32 : c;
    }
    void consume() { ++pos_; }
    void consume(std::size_t n) { pos_ += n; }
    void match(int c);
    struct Mark {
        std::size_t pos;
    };
    Mark mark() {
        ++guessing_;
        return Mark{pos_};
    }
    void rewind(Mark m) {
        pos_ = m.pos;
        --guessing_;
    }
    bool guessing() const { return guessing_ > 0; }

    [[noreturn]] void throwNoViableAlt() const;
    [[noreturn]] void checkEOF(TokenKind kind) const;
    void newline();

private:
    std::uint8_t ClassOf(char16_t c) const { return classes_[c]; }
    bool AtClass(std::size_t p, std::uint8_t bits) const { return p < len_ && (ClassOf(buf_[p]) & bits) != 0; }
    // The first position from p on whose code unit has none of the class
    // bits (len_ at the end).  Four units a step while four are left: names
    // and blank runs are short, and the step tests the end once for four.
    std::size_t SkipClass(std::size_t p, std::uint8_t bits) const {
        const char16_t* const buf = buf_;
        const std::uint8_t* const classes = classes_;
        const std::size_t len = len_;
        for (; p + 4 <= len; p += 4) {
            if ((classes[buf[p]] & bits) == 0) return p;
            if ((classes[buf[p + 1]] & bits) == 0) return p + 1;
            if ((classes[buf[p + 2]] & bits) == 0) return p + 2;
            if ((classes[buf[p + 3]] & bits) == 0) return p + 3;
        }
        while (p < len && (classes[buf[p]] & bits) != 0) ++p;
        return p;
    }
    bool At(std::size_t p, char16_t c) const { return p < len_ && buf_[p] == c; }
    bool AtDigit(std::size_t p) const { return p < len_ && buf_[p] >= u'0' && buf_[p] <= u'9'; }
    text::StringView TokenText() const { return text::StringView(buf_ + tokenStart_, pos_ - tokenStart_); }
    TSqlParserToken* MakeToken(TSqlTokenType type);
    // The body of nextToken, inlined into it and into the loop of ScanToEnd.
    inline TSqlParserToken* ScanToken();

    // ---- rules; each consumes one token's code units and returns its type ----
    inline TSqlTokenType mBlanks();
    TSqlTokenType mLineBreak();
    void mEndOfLine();
    TSqlTokenType mSingleLineComment();
    TSqlTokenType mMultilineComment();
    TSqlTokenType mGo();
    TSqlTokenType mIdentifier();
    TSqlTokenType mWord();
    inline TSqlTokenType mWordOrLabel(TSqlTokenType type);
    TSqlTokenType mMoney();
    TSqlTokenType WithExponent(TSqlTokenType type);
    void SkipDigits() {
        while (AtDigit(pos_)) ++pos_;
    }
    TSqlTokenType mVariable();
    TSqlTokenType mQuotedIdentifier();
    TSqlTokenType mStringLiteral(bool unicode);
    TSqlTokenType mNumber();
    TSqlTokenType mProcNameSemicolon();
    TSqlTokenType Operator(TSqlTokenType type, std::size_t length) {
        pos_ += length;
        return type;
    }

    const LexerProfile& profile_;
    const std::uint8_t* classes_;  // character class bits of every code unit, for this profile

    TSqlTokenList tokens_;
    const char16_t* buf_ = nullptr;
    std::size_t len_ = 0;
    std::size_t pos_ = 0;
    int guessing_ = 0;

    std::int64_t startOffset_ = 0;  // offset of buf_[0]
    std::int64_t lineStartOffset_ = 0;
    std::int64_t acceptableGoOffset_ = 0;
    std::int64_t constructStartOffset_ = 0;
    std::int32_t line_ = 1;

    std::size_t tokenStart_ = 0;
    std::int32_t tokenLine_ = 1;
    // Where the line of the string, quoted name or $( ) name still open began:
    // its column is worked out only for the error at the end of the input.
    std::int64_t constructLineStart_ = 0;
    std::int32_t ConstructColumn() const {
        return static_cast<std::int32_t>(constructStartOffset_ - constructLineStart_ + 1);
    }
};

// The lexer classes of the twelve grammar versions: each is the engine with
// its version's profile.  160, 170, 180 and Fabric DW are one lexer under
// four names, as are 110 to 150.
#define KELVRA_TSQL_VERSION_LEXER(Name, Version)                                                  \
    class Name final : public TSqlLexerBaseInternal {                                             \
    public:                                                                                       \
        Name() : TSqlLexerBaseInternal(GetLexerProfile(TSqlGrammarVersion::Version)) {}           \
    };
#define KELVRA_VERSION(e, number, flag, stem, target, kind, offered, also) \
    KELVRA_TSQL_VERSION_LEXER(stem##LexerInternal, e)
#include "tsql/versions/Versions.def"
#undef KELVRA_VERSION
#undef KELVRA_TSQL_VERSION_LEXER

// A new lexer of the version's class, ready for InitializeForNewInput.
std::unique_ptr<TSqlLexerBaseInternal> CreateLexer(TSqlGrammarVersion version);

}  // namespace kelvra::tsql
