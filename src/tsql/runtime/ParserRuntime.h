// The rule framework every grammar rule runs on.
//
// `TSqlParserRuntime` is an antlr::LLkParser (k = 2) with a look-ahead buffer
// of its own in place of the runtime's TokenBuffer: the whitespace token
// filter feeds it lazily, a token being read from the filter exactly when LA /
// LT first ask for it, which is what lets a SET QUOTED_IDENTIFIER statement
// take effect at the right token.  LA and consume are an array read and an
// index step; a token is wrapped in a proxy only when LT hands it out.  Syntax
// failures are the runtime's recognition exceptions; the library's own errors
// travel as TSqlParseErrorException.  This class holds everything that needs
// no syntax tree: input, errors, keyword matching, guessing support, the
// standard failure handling, statement and batch recovery, the look-ahead
// tests and the nesting guard.  The parser base chain (TSql80ParserBaseInternal
// and later) adds the operations that build tree nodes.
//
// Checked failures.  In C++ a null dereference or a stack overflow is a crash,
// not an exception, so rules use the checked helpers below (`Require`,
// `CheckedAt`) and open a `RuleScope` at entry; what a managed runtime would
// raise as a null-reference, index or stack failure becomes an
// InternalParserError, which the standard handling records as SQL46001.
#pragma once

#include <antlr/LLkParser.hpp>
#include <antlr/MismatchedTokenException.hpp>
#include <antlr/NoViableAltException.hpp>
#include <antlr/RecognitionException.hpp>
#include <antlr/SemanticException.hpp>
#include <antlr/TokenStreamRecognitionException.hpp>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "tsql/versions/GrammarProfile.h"
#include "tsql/errors/ParseErrors.h"
#include "tsql/tokens/TokenSet.h"
#include "tsql/tokens/TSqlParserToken.h"
#include "tsql/tokens/TSqlTokenType.h"
#include "tsql/tokens/TSqlWhitespaceTokenFilter.h"

namespace kelvra::tsql {

// A failure that a managed runtime would raise by itself: a missing node where
// one is required, an index outside a list, input nested deeper than the stack
// allows.  Recorded as SQL46001 by the standard handling; never caught by the
// statement and batch rules.
class InternalParserError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The internal failure of input nested deeper than the rules may go (the
// stack left, or MaxRuleDepth): recorded as SQL46001 like any other, and
// told apart by NestedTooDeeply.
class NestingTooDeepError : public InternalParserError {
public:
    NestingTooDeepError() : InternalParserError("input nested too deeply") {}
};

// The token type as the grammar sees it (an AsciiStringOrQuotedIdentifier
// reads as QuotedIdentifier or AsciiStringLiteral).
using TokenTypeInt = int;

class TSqlParserRuntime : public antlr::LLkParser {
public:
    using Proxy = TSqlParserTokenProxyWithIndex;

    TSqlParserRuntime(const GrammarProfile& profile, bool initialQuotedIdentifiers);
    ~TSqlParserRuntime() override;
    TSqlParserRuntime(const TSqlParserRuntime&) = delete;
    TSqlParserRuntime& operator=(const TSqlParserRuntime&) = delete;

    // ---- input --------------------------------------------------------------

    // Points the parser at a complete token list (it must end with its
    // EndOfFile token) and the error list to record into.  Called once.
    void InitializeForNewInput(const TSqlTokenList& tokens, std::vector<ParseError>& errors);

    const GrammarProfile& Profile() const { return *profile_; }
    bool Has(GrammarFeature feature) const { return profile_->Has(feature); }
    bool HasUntil(GrammarFeature brought, GrammarFeature takenBack) const { return profile_->HasUntil(brought, takenBack); }
    bool InitialQuotedIdentifiers() const { return initialQuotedIdentifiers_; }
    const TSqlTokenList* Tokens() const { return tokens_; }
    TSqlWhitespaceTokenFilter* WhitespaceTokenFilter() const { return filter_.get(); }
    // The filter's SetQuotedIdentifier, with the look-ahead already taken
    // reading the tokens anew.
    void SetQuotedIdentifier(bool on, std::int32_t fromIndex);
    std::vector<ParseError>& Errors() const;
    // The guessing depth: 0 outside syntactic predicates.
    // Read from a copy the runtime keeps beside the input state's (rules ask
    // at nearly every step; the input state is two pointers away).
    int Guessing() const { return guessing_; }
    bool IsGuessing() const { return guessing_ > 0; }

    // ---- tokens ---------------------------------------------------------------

    // The type of the i-th token ahead (i >= 1) as the grammar sees it.
    int LA(unsigned i) final { return static_cast<int>(At(i).type); }
    // The i-th token ahead as a runtime token (a proxy of the filter's pool;
    // the same proxy for the same position while the parser can still reach it).
    antlr::RefToken LT(unsigned i) final {
        Lookahead& entry = At(i);
        if (entry.proxy.get() == nullptr) WrapEntry(entry);
        return entry.proxy;
    }
    // LA(i) as a token type.
    TSqlTokenType LAType(unsigned i) { return At(i).type; }
    bool LAIs(unsigned i, TSqlTokenType t) { return At(i).type == t; }
    // The token behind LT(i); never null (the filter repeats EndOfFile past the end).
    const TSqlParserToken& LToken(unsigned i) { return *At(i).token; }
    // The index of LT(i) in the full token list, -1 for a synthetic EndOfFile.
    std::int32_t LTIndex(unsigned i) { return At(i).index; }
    // The token the filter handed out last (where errors without a token of
    // their own are placed).
    const TSqlParserToken& LastToken() const;
    // The proxy behind a runtime token; throws InternalParserError for any
    // other kind of token (a programming fault).
    static const Proxy& AsProxy(const antlr::Token* token) {
        if (token == nullptr || typeid(*token) != typeid(Proxy)) ThrowNotAProxy();
        return static_cast<const Proxy&>(*token);
    }

    // Matches LT(1) against a token type (the runtime's match: a
    // MismatchedTokenException when it differs) and returns the matched token.
    antlr::RefToken MatchToken(TSqlTokenType type);
    // The same match for a caller that needs no token: nothing is wrapped.
    // Out of line like MatchToken: rules call it at some 1,300 places.
    void ConsumeToken(TSqlTokenType type);
    // A matched token without a proxy: the token and its index in the full
    // list (-1 for a synthetic EndOfFile).  Enough for a caller that only reads
    // the token's text or widens a fragment over it.
    struct MatchedToken {
        const TSqlParserToken* token;
        std::int32_t index;
    };
    // The same match as MatchToken, handing out the token without wrapping it.
    MatchedToken MatchTokenPlain(TSqlTokenType type);

    // ---- keyword matching (ordinal, ignoring case) ----------------------------

    // False at EndOfFile; otherwise whether LT(1)'s text is `word`.
    bool NextTokenMatches(std::string_view word);
    bool NextTokenMatchesOneOf(std::initializer_list<std::string_view> words);
    // Same test for LT(i).
    bool TokenMatches(unsigned i, std::string_view word);
    // Returns when the token's text is `word`; otherwise SQL46005 ("Expected
    // {0} but encountered {1} instead.") at the token.
    static void Match(const antlr::Token* token, std::string_view word);
    // Returns when the token's text is either word; otherwise the
    // unexpected-token error for the token.
    static void Match(const antlr::Token* token, std::string_view word1, std::string_view word2);

    // ---- errors -------------------------------------------------------------

    void AddParseError(ParseError error);
    // SQL46001 at the filter's LastToken.
    void CreateInternalError(std::string_view entryPointName);
    ParseError GetUnexpectedTokenError();
    TSqlParseErrorException GetUnexpectedTokenErrorException();
    // When LA(1) is EndOfFile or Go: throws a TSqlParseErrorException that
    // records nothing (DoNotLog), so a block abandons itself quietly.
    void ThrowIfEndOfFileOrBatch();

    // The class-wide error operations, so that rules can call them unqualified.
    static ParseError CreateParseError(std::string_view identifier, ErrorAt token,
                                       text::StringView messageTemplate, MessageArgs args = {}) {
        return tsql::CreateParseError(identifier, token, messageTemplate, args);
    }
    static ParseError CreateParseError(std::string_view identifier, std::int32_t offset, std::int32_t line,
                                       std::int32_t column, text::StringView messageTemplate, MessageArgs args = {}) {
        return tsql::CreateParseError(identifier, offset, line, column, messageTemplate, args);
    }
    [[noreturn]] static void ThrowParseErrorException(std::string_view identifier, ErrorAt token,
                                                      text::StringView messageTemplate, MessageArgs args = {}) {
        tsql::ThrowParseErrorException(identifier, token, messageTemplate, args);
    }
    static ParseError GetIncorrectSyntaxError(ErrorAt token) { return tsql::GetIncorrectSyntaxError(token); }
    [[noreturn]] static void ThrowIncorrectSyntaxErrorException(ErrorAt token) {
        tsql::ThrowIncorrectSyntaxErrorException(token);
    }
    static ParseError GetUnexpectedTokenError(ErrorAt token) { return tsql::GetUnexpectedTokenError(token); }
    static TSqlParseErrorException GetUnexpectedTokenErrorException(ErrorAt token) {
        return tsql::GetUnexpectedTokenErrorException(token);
    }
    static ParseError GetFaultTolerantUnexpectedTokenError(ErrorAt token,
                                                           const antlr::RecognitionException& e, std::int32_t offset) {
        return tsql::GetFaultTolerantUnexpectedTokenError(token, e, offset);
    }

    // The no-viable-alternative failure at LT(1): what a rule throws when no
    // alternative fits (and what a rule not yet built throws).
    [[noreturn]] void ThrowNoViableAlt();

    // ---- standard failure handling ------------------------------------------

    // Runs an entry rule.  A failure that escapes it is recorded (see
    // RecordFailure) and the result is a value-initialised R (null for a
    // pointer).
    template <class F>
    auto ParseRuleWithStandardExceptionHandling(F&& rule, std::string_view entryPointName) -> decltype(rule()) {
        using R = decltype(rule());
        try {
            return std::forward<F>(rule)();
        } catch (...) {
            RecordEscapedFailure(entryPointName);
            if constexpr (!std::is_void_v<R>) return R{};
        }
    }

    // ---- statement and batch recovery ---------------------------------------

    enum class RecoveryLevel { Statement, Batch };

    // The failure handling that the statement and batch rules wrap around
    // their whole body.  Runs `body`; when it fails:
    //   - while guessing, the failure is thrown on unchanged;
    //   - a parse error or recognition failure is recorded and the rule
    //     recovers (statement: up to the next statement start, batch: up to the
    //     next GO) and false is returned;
    //   - any other ANTLR failure is recorded as SQL46001 without recovery and
    //     false is returned;
    //   - every other failure (internal failures included) propagates to the
    //     entry rule's standard handling.
    // Returns true when the body completed.
    template <class F>
    bool RunWithRecovery(RecoveryLevel level, std::string_view ruleName, F&& body) {
        const TSqlParserToken& first = LToken(1);
        const std::int32_t line = first.Line(), column = first.Column();
        try {
            std::forward<F>(body)();
            return true;
        } catch (...) {
            if (RecordRuleFailure(ruleName)) {
                if (level == RecoveryLevel::Statement)
                    RecoverAtStatementLevel(line, column);
                else
                    RecoverAtBatchLevel();
            }
            return false;
        }
    }

    // Consumes up to (not including) EndOfFile or a token of
    // StatementRecoverySet; when nothing moved since the failed statement
    // began at (line, column), consumes one token so that the parse advances.
    void RecoverAtStatementLevel(std::int32_t line, std::int32_t column);
    // Consumes up to (not including) Go or EndOfFile.
    void RecoverAtBatchLevel();

    // Go, Semicolon, Create, Alter.
    static constexpr TokenSet StatementRecoverySet{TSqlTokenType::Go, TSqlTokenType::Semicolon,
                                                   TSqlTokenType::Create, TSqlTokenType::Alter};

    // ---- syntactic predicates -----------------------------------------------

    // Tries `alternative` in guessing mode and reports whether it matched;
    // the token position is the same afterwards.  Recognition failures and
    // parse errors mean "does not match"; internal failures propagate.
    template <class F>
    bool Guess(F&& alternative) {
        const unsigned m = mark();
        guessing_ = ++inputState->guessing;
        bool matched = true;
        try {
            std::forward<F>(alternative)();
        } catch (const antlr::RecognitionException&) {
            matched = false;
        } catch (const TSqlParseErrorException&) {
            matched = false;
        } catch (...) {
            rewind(m);
            guessing_ = --inputState->guessing;
            throw;
        }
        rewind(m);
        guessing_ = --inputState->guessing;
        return matched;
    }

    // token := nothing; false at guessing depth 0; otherwise token := LT(1), true.
    bool SaveGuessing(antlr::RefToken& token);
    // False when the token is nothing or at guessing depth 0; otherwise
    // consumes until LT(1) is that token (or EndOfFile) and returns true.
    bool SkipGuessing(const antlr::RefToken& token);

    // A trial that matched, remembered under a key its rule makes from where
    // the trial began and whatever else its answer depends on.  After a
    // matched trial the parse goes over the same tokens again, and without
    // this every trial nested inside would run again at each level.
    // Forgotten with the input.
    void RememberMatchedTrial(std::uint64_t key) { matchedTrials_.insert(key); }
    bool TrialMatchedBefore(std::uint64_t key) const { return matchedTrials_.contains(key); }
    // The key of a trial or reading that begins at LT(1), for a rule whose
    // outcome there depends on nothing but `rest` (its flags).
    std::uint64_t KeyAtLT1(std::uint32_t rest) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(LTIndex(1))) << 32) | rest;
    }

    // A reading that trials make again and again over the same tokens (the
    // trial for each of nested parentheses reads every group inside it):
    // inside trials it is made once per key, which its rule makes from where
    // it begins and whatever else its outcome depends on.  A later reading
    // under the key, inside a trial again, steps to where the first one
    // ended and returns `skipped()`, or fails at once where the first one
    // failed.  Outside trials `read` runs as always, so the tree and every
    // error reported stay as they were.  Forgotten with the input.
    template <class Read, class Skipped>
    auto ReadOnceInTrials(std::uint64_t key, Read&& read, Skipped&& skipped) -> decltype(read()) {
        if (!IsGuessing()) return std::forward<Read>(read)();
        if (const auto known = trialReadings_.find(key); known != trialReadings_.end()) {
            if (known->second.get() == nullptr) ThrowNoViableAlt();
            SkipGuessing(known->second);
            return std::forward<Skipped>(skipped)();
        }
        try {
            auto result = std::forward<Read>(read)();
            trialReadings_.emplace(key, LT(1));
            return result;
        } catch (const antlr::RecognitionException&) {
            trialReadings_.emplace(key, antlr::RefToken());
            throw;
        } catch (const TSqlParseErrorException&) {
            trialReadings_.emplace(key, antlr::RefToken());
            throw;
        }
    }

    // ---- look-ahead tests -----------------------------------------------------

    // Does the "(" at LT(1) open a query rather than a parenthesised scalar?
    bool IsNextRuleSelectParenthesis();
    // Does the "(" at LT(1) open a parenthesised search condition?
    bool IsNextRuleBooleanParenthesis();

    // ---- checked access and the nesting guard -------------------------------

    // Throws InternalParserError when `p` is null; returns it otherwise.
    template <class T>
    static T* Require(T* p, const char* what = "a required node is missing") {
        if (p == nullptr) throw InternalParserError(what);
        return p;
    }
    // Element i of any indexable container, checked.
    template <class C>
    static decltype(auto) CheckedAt(C& container, std::size_t i) {
        if (i >= std::size(container)) throw InternalParserError("index outside a list");
        return container[i];
    }

    // Opened at the entry of every rule that can recurse.  Throws
    // InternalParserError when the rules are nested so deeply that the stack
    // left is less than the walk margin of the tree's stack guard (or deeper
    // than MaxRuleDepth).
    class RuleScope {
    public:
        explicit RuleScope(TSqlParserRuntime& parser) : parser_(parser) {
            if (++parser_.ruleDepth_ > parser_.maxRuleDepth_ || parser_.StackIsLow()) {
                --parser_.ruleDepth_;
                throw NestingTooDeepError();
            }
        }
        ~RuleScope() { --parser_.ruleDepth_; }
        RuleScope(const RuleScope&) = delete;
        RuleScope& operator=(const RuleScope&) = delete;

    private:
        TSqlParserRuntime& parser_;
    };
    int RuleDepth() const { return ruleDepth_; }
    // Whether the failure recorded as SQL46001 was input nested deeper than
    // the rules or a walk of its tree may go.
    bool NestedTooDeeply() const { return nestedTooDeeply_; }
    // A limit on nested rules besides the stack test (default 100000).
    void SetMaxRuleDepth(int depth) { maxRuleDepth_ = depth; }

    // Consumes LT(1).  The token is fetched first when nothing has looked at
    // it yet, so consuming always moves by exactly one token.
    void consume() final { ConsumeEntry(At(1)); }
    // Matches LT(1) against a token type and consumes it; a
    // MismatchedTokenException when it differs.
    void match(int t) final {
        if (LA(1) != t) ThrowMismatch(t);
        consume();
    }
    using LLkParser::match;
    // A position to rewind to; marks nest (each rewind closes the latest).
    unsigned int mark() final {
        ++marks_;
        return static_cast<unsigned int>(base_ + pos_);
    }
    void rewind(unsigned int position) final;

    // ---- antlr::Parser --------------------------------------------------------

    antlr::RefAST getAST() override;
    const char* getTokenName(int num) const override;
    const char* const* getTokenNames() const override;
    int getNumTokens() const override;
    // The runtime's own diagnostics are never printed.
    void reportError(const antlr::RecognitionException&) override {}
    void reportError(const std::string&) override {}
    void reportWarning(const std::string&) override {}

protected:
    // Records a failure caught by the statement or batch rule.  Rethrows while
    // guessing and for failures these rules do not handle; returns true when
    // the rule is to recover, false after an internal error.
    bool RecordRuleFailure(std::string_view ruleName);
    // Records any failure that reached an entry rule.
    void RecordEscapedFailure(std::string_view entryPointName);
    // Records a recognition-class failure (the current exception); false when
    // the current exception is not one.
    bool RecordRecognitionFailure();

    // Inline: every RuleScope asks.  The stack pointer itself is read where
    // the machine allows it, so that no rule needs a frame pointer for this.
    bool StackIsLow() const {
#if defined(__GNUC__) && defined(__x86_64__)
        std::uintptr_t sp;
        asm("mov %%rsp, %0" : "=r"(sp));
        return sp < stackLimit_;
#else
        return reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)) < stackLimit_;
#endif
    }

private:
    const GrammarProfile* profile_;
    bool initialQuotedIdentifiers_;
    const TSqlTokenList* tokens_ = nullptr;
    std::vector<ParseError>* errors_ = nullptr;
    std::unique_ptr<TSqlWhitespaceTokenFilter> filter_;

    // The look-ahead buffer: the tokens pulled from the filter that the
    // parser can still reach.  buffer_[pos_] is LT(1); base_ tokens were
    // dropped from the front.  Consumed tokens are dropped once no mark is
    // open (and at least as many were consumed as are still ahead, so each
    // token is moved at most once on average).  The entries from filled_ up
    // to capacity_ are free and hold no proxy, so that taking one is two
    // stores.
    struct Lookahead {
        TSqlParserToken* token = nullptr;
        std::int32_t index = -1;
        // token->ParserType() when the token was taken (or its quoted-identifier
        // setting last changed): LA reads it with one load.
        TSqlTokenType type = TSqlTokenType::None;
        antlr::RefToken proxy;  // made on first LT
    };
    static constexpr std::size_t kCompactAt = 64;
    Lookahead& At(unsigned i) {
        if (i - 1u >= filled_ - pos_) Fill(i);
        return buffer_[pos_ + i - 1];
    }
    // Nearly always one token more, with room for it, from the filter's
    // current block: that path calls nothing and keeps no register.
    void Fill(unsigned i);
    void FillSlow(unsigned i);
    // Steps past `consumed`, the entry at LT(1).
    void ConsumeEntry(Lookahead& consumed) {
        ++pos_;
        if (marks_ == 0) {
            // No rewind can reach the token again: its proxy goes back to the
            // pool as soon as nothing else holds it.
            if (consumed.proxy.get() != nullptr) consumed.proxy = antlr::RefToken();
            if (pos_ >= kCompactAt && pos_ >= filled_ - pos_) Compact();
        } else {
            consumedUnderMark_ = true;
        }
    }
    void WrapEntry(Lookahead& entry);
    // The general step of MatchTokenPlain and ConsumeToken (never inlined
    // into them: their common case then needs no frame).
    [[gnu::noinline]] MatchedToken MatchEntry(TSqlTokenType type);
    [[noreturn]] static void ThrowNotAProxy();
    void Compact();
    // Room for `capacity` entries, the filled ones kept.
    void Grow(std::size_t capacity);
    [[noreturn]] void ThrowMismatch(int expected);
    std::unique_ptr<Lookahead[]> buffer_;
    std::size_t capacity_ = 0;  // 0 until there is input (so that Fill takes the checked path)
    std::size_t filled_ = 0;
    std::size_t pos_ = 0;
    std::size_t base_ = 0;
    unsigned marks_ = 0;
    int guessing_ = 0;  // inputState->guessing, as Guess keeps it
    // Whether a token was consumed under an open mark since the last
    // Compact: only then may a consumed entry still hold a proxy.
    bool consumedUnderMark_ = false;
    int ruleDepth_ = 0;
    bool nestedTooDeeply_ = false;
    int maxRuleDepth_ = 100000;
    std::uintptr_t stackLimit_ = 0;  // the lowest frame address a rule may use on this thread
    // The index of the ")" that closes the "(" at `open` in the token list,
    // or -1 when none does.  Found by a scan from `open` that remembers every
    // group it closes (and steps over groups already known), so the answers
    // for one input cost one pass over the groups asked about, and only the
    // parentheses of those groups take memory.
    std::int32_t MatchingParenthesis(std::int32_t open);
    std::unordered_map<std::int32_t, std::int32_t> matchingParenthesis_;
    std::unordered_set<std::uint64_t> matchedTrials_;
    // ReadOnceInTrials' outcomes: the token after a reading that matched,
    // nothing for one that failed.
    std::unordered_map<std::uint64_t, antlr::RefToken> trialReadings_;
    // IsNextRuleBooleanParenthesis's answers by the list index of the "(",
    // and its scan's stack of open groups (kept for its capacity).
    std::unordered_map<std::int32_t, bool> booleanParenthesis_;
    std::vector<std::int32_t> booleanGroups_;
    std::vector<std::int32_t> openParentheses_;  // the scan's stack, kept for its capacity
};

}  // namespace kelvra::tsql
