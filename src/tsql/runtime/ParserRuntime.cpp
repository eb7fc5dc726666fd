#include "tsql/runtime/ParserRuntime.h"

#include <algorithm>

#include "tsql/errors/ParseErrorMessages.h"
#include "tsql/tree/StackGuard.h"

namespace kelvra::tsql {

namespace {

using T = TSqlTokenType;

// The token source of a parser that has no input yet: every request is an
// EndOfFile token.
class EmptyTokenStream final : public antlr::TokenStream {
public:
    antlr::RefToken nextToken() override { return antlr::RefToken(new antlr::Token(antlr::Token::EOF_TYPE)); }
};

antlr::ParserSharedInputState EmptyInputState() {
    static EmptyTokenStream stream;
    return antlr::ParserSharedInputState(new antlr::ParserInputState(new antlr::TokenBuffer(stream)));
}

text::String Utf16(std::string_view ascii) { return text::FromAscii(ascii); }

}  // namespace

TSqlParserRuntime::TSqlParserRuntime(const GrammarProfile& profile, bool initialQuotedIdentifiers)
    : antlr::LLkParser(EmptyInputState(), 2), profile_(&profile), initialQuotedIdentifiers_(initialQuotedIdentifiers) {}

TSqlParserRuntime::~TSqlParserRuntime() {
    // The buffer's proxies belong to the filter's pool: drop them first.
    buffer_.reset();
}

void TSqlParserRuntime::InitializeForNewInput(const TSqlTokenList& tokens, std::vector<ParseError>& errors) {
    // The input state keeps only the guessing depth: tokens come from the
    // buffer below, never from its (empty) token buffer.
    setInputState(EmptyInputState());
    guessing_ = 0;
    // The old buffer's proxies belong to the old filter's pool.  Consumed
    // tokens are dropped from the front once 64 of them pile up, so without
    // open marks the buffer stays within this.
    buffer_.reset();
    buffer_ = std::make_unique<Lookahead[]>(2 * kCompactAt);
    capacity_ = 2 * kCompactAt;
    filled_ = 0;
    pos_ = 0;
    base_ = 0;
    marks_ = 0;
    consumedUnderMark_ = false;
    filter_ = std::make_unique<TSqlWhitespaceTokenFilter>(initialQuotedIdentifiers_, tokens);
    tokens_ = &tokens;
    errors_ = &errors;
    ruleDepth_ = 0;
    nestedTooDeeply_ = false;
    stackLimit_ = stack_guard::Limit();
    matchingParenthesis_.clear();
    matchedTrials_.clear();
    trialReadings_.clear();
    booleanParenthesis_.clear();
}

std::vector<ParseError>& TSqlParserRuntime::Errors() const {
    return *Require(errors_, "the parser has no input");
}

// ---- tokens -------------------------------------------------------------------

void TSqlParserRuntime::ThrowNotAProxy() { throw InternalParserError("not a token of the filter"); }

void TSqlParserRuntime::Fill(unsigned i) {
    // (pos_ never passes filled_, so the first test also rules out i == 0.)
    if (pos_ + i == filled_ + 1 && filled_ < capacity_) [[likely]] {
        Lookahead& entry = buffer_[filled_];
        if (filter_->NextSignificantInBlock(entry.token, entry.index)) {
            entry.type = entry.token->ParserType();
            ++filled_;
            return;
        }
    }
    FillSlow(i);
}

void TSqlParserRuntime::FillSlow(unsigned i) {
    if (i == 0) throw InternalParserError("look-ahead of no token");
    TSqlWhitespaceTokenFilter* from = Require(filter_.get(), "the parser has no input");
    const std::size_t needed = pos_ + i;
    if (needed > capacity_) Grow(std::max(needed, 2 * capacity_));
    for (; filled_ < needed; ++filled_) {
        Lookahead& entry = buffer_[filled_];
        entry.token = from->NextSignificant(entry.index);
        entry.type = entry.token->ParserType();
    }
}

void TSqlParserRuntime::Grow(std::size_t capacity) {
    auto grown = std::make_unique<Lookahead[]>(capacity);
    for (std::size_t k = 0; k < filled_; ++k) grown[k] = buffer_[k];
    buffer_ = std::move(grown);
    capacity_ = capacity;
}

void TSqlParserRuntime::WrapEntry(Lookahead& entry) { entry.proxy = filter_->WrapInPlace(entry.token, entry.index); }

void TSqlParserRuntime::Compact() {
    const std::size_t ahead = filled_ - pos_;  // at most pos_
    for (std::size_t k = 0; k < ahead; ++k) buffer_[k] = buffer_[pos_ + k];
    // The entries given up hold no proxy any more (free entries never do):
    // the ones moved down leave their old places, and consumed ones hold a
    // proxy only when they were consumed under a mark.
    for (std::size_t k = pos_; k < filled_; ++k)
        if (buffer_[k].proxy.get() != nullptr) buffer_[k].proxy = antlr::RefToken();
    if (consumedUnderMark_) {
        for (std::size_t k = ahead; k < pos_; ++k)
            if (buffer_[k].proxy.get() != nullptr) buffer_[k].proxy = antlr::RefToken();
        consumedUnderMark_ = false;
    }
    filled_ = ahead;
    base_ += pos_;
    pos_ = 0;
}

void TSqlParserRuntime::rewind(unsigned int position) {
    if (position < base_ || position - base_ > filled_)
        throw InternalParserError("rewind to a position the parser no longer holds");
    pos_ = position - base_;
    if (marks_ > 0) --marks_;
}

void TSqlParserRuntime::ThrowMismatch(int expected) {
    throw antlr::MismatchedTokenException(getTokenNames(), getNumTokens(), LT(1), expected, false, getFilename());
}

const TSqlParserToken& TSqlParserRuntime::LastToken() const {
    return *Require(Require(filter_.get(), "the parser has no input")->LastToken());
}

// LT(1), match and consume in one step: the entry is looked up once.  With no
// mark open nothing can reach the position again, so a token not yet wrapped
// gets a proxy for the caller only, never stored in the buffer.
antlr::RefToken TSqlParserRuntime::MatchToken(TSqlTokenType type) {
    Lookahead& entry = At(1);
    if (entry.type != type) ThrowMismatch(+type);
    if (entry.proxy.get() == nullptr && marks_ == 0) {
        antlr::RefToken token = filter_->Wrap(entry.token, entry.index);
        ConsumeEntry(entry);
        return token;
    }
    if (entry.proxy.get() == nullptr) WrapEntry(entry);
    antlr::RefToken token = entry.proxy;
    ConsumeEntry(entry);
    return token;
}

// MatchTokenPlain and ConsumeToken: the common case (LT(1) already taken,
// of the type, without a proxy, and no compaction due) calls nothing, so the
// step needs no frame; every other case takes the general step.
TSqlParserRuntime::MatchedToken TSqlParserRuntime::MatchTokenPlain(TSqlTokenType type) {
    if (pos_ < filled_) [[likely]] {
        Lookahead& entry = buffer_[pos_];
        if (entry.type == type) [[likely]] {
            // Under a mark nothing is dropped; without one, a proxy to drop
            // or a compaction due takes the general step.
            if (marks_ != 0) {
                ++pos_;
                consumedUnderMark_ = true;
                return {entry.token, entry.index};
            }
            if (entry.proxy.get() == nullptr && pos_ + 1 < kCompactAt) [[likely]] {
                ++pos_;
                return {entry.token, entry.index};
            }
        }
    }
    return MatchEntry(type);
}

void TSqlParserRuntime::ConsumeToken(TSqlTokenType type) {
    if (pos_ < filled_) [[likely]] {
        const Lookahead& entry = buffer_[pos_];
        if (entry.type == type) [[likely]] {
            if (marks_ != 0) {
                ++pos_;
                consumedUnderMark_ = true;
                return;
            }
            if (entry.proxy.get() == nullptr && pos_ + 1 < kCompactAt) [[likely]] {
                ++pos_;
                return;
            }
        }
    }
    MatchEntry(type);
}

TSqlParserRuntime::MatchedToken TSqlParserRuntime::MatchEntry(TSqlTokenType type) {
    Lookahead& entry = At(1);
    if (entry.type != type) ThrowMismatch(+type);
    const MatchedToken matched{entry.token, entry.index};
    ConsumeEntry(entry);
    return matched;
}

void TSqlParserRuntime::SetQuotedIdentifier(bool on, std::int32_t fromIndex) {
    Require(filter_.get(), "the parser has no input")->SetQuotedIdentifier(on, fromIndex);
    // Only tokens from `fromIndex` on change; those before it may already be
    // given back (a streamed run drops what it has printed).
    for (std::size_t k = 0; k < filled_; ++k)
        if (buffer_[k].index >= fromIndex) buffer_[k].type = buffer_[k].token->ParserType();
}

// ---- keyword matching -----------------------------------------------------------

bool TSqlParserRuntime::TokenMatches(unsigned i, std::string_view word) {
    const TSqlParserToken& t = LToken(i);
    // The length is tested here first: most tokens asked about differ in it.
    return static_cast<std::size_t>(t.Length()) == word.size() && t.ParserType() != T::EndOfFile &&
           text::EqualsIgnoreCaseAscii(t.Text(), word);
}

bool TSqlParserRuntime::NextTokenMatches(std::string_view word) { return TokenMatches(1, word); }

bool TSqlParserRuntime::NextTokenMatchesOneOf(std::initializer_list<std::string_view> words) {
    const TSqlParserToken& t = LToken(1);
    if (t.ParserType() == T::EndOfFile) return false;
    const text::StringView tokenText = t.Text();
    for (std::string_view w : words)
        if (tokenText.size() == w.size() && text::EqualsIgnoreCaseAscii(tokenText, w)) return true;
    return false;
}

void TSqlParserRuntime::Match(const antlr::Token* token, std::string_view word) {
    const TSqlParserToken* t = UnwrapToken(token);
    if (t != nullptr && text::EqualsIgnoreCaseAscii(t->Text(), word)) return;
    text::String expected = Utf16(word);
    text::StringView actual = t != nullptr ? t->Text() : text::StringView();
    ThrowParseErrorException("SQL46005", token, TSqlParserResource::SQL46005Message, {expected, actual});
}

void TSqlParserRuntime::Match(const antlr::Token* token, std::string_view word1, std::string_view word2) {
    const TSqlParserToken* t = UnwrapToken(token);
    if (t != nullptr && (text::EqualsIgnoreCaseAscii(t->Text(), word1) || text::EqualsIgnoreCaseAscii(t->Text(), word2)))
        return;
    throw GetUnexpectedTokenErrorException(token);
}

// ---- errors ---------------------------------------------------------------------

void TSqlParserRuntime::AddParseError(ParseError error) { Errors().push_back(std::move(error)); }

void TSqlParserRuntime::CreateInternalError(std::string_view) {
    const TSqlParserToken& last = LastToken();
    AddParseError(ParseError(46001, last.Offset(), last.Line(), last.Column(), text::String(TSqlParserResource::SQL46001Message)));
}

ParseError TSqlParserRuntime::GetUnexpectedTokenError() { return GetUnexpectedTokenError(LT(1).get()); }

TSqlParseErrorException TSqlParserRuntime::GetUnexpectedTokenErrorException() {
    return GetUnexpectedTokenErrorException(LT(1).get());
}

void TSqlParserRuntime::ThrowIfEndOfFileOrBatch() {
    if (LA(1) == +T::EndOfFile || LA(1) == +T::Go) throw TSqlParseErrorException(std::nullopt, true);
}

void TSqlParserRuntime::ThrowNoViableAlt() { throw antlr::NoViableAltException(LT(1), getFilename()); }

// ---- failure handling -------------------------------------------------------------

bool TSqlParserRuntime::RecordRecognitionFailure() {
    try {
        throw;
    } catch (const TSqlParseErrorException& e) {
        if (!e.DoNotLog && e.ParseError) AddParseError(*e.ParseError);
    } catch (const antlr::NoViableAltException& e) {
        AddParseError(GetFaultTolerantUnexpectedTokenError(e.token.get(), e, LastToken().Offset()));
    } catch (const antlr::MismatchedTokenException& e) {
        AddParseError(GetFaultTolerantUnexpectedTokenError(e.token.get(), e, LastToken().Offset()));
    } catch (const antlr::RecognitionException&) {
        AddParseError(GetUnexpectedTokenError(LT(1).get()));
    } catch (const antlr::TokenStreamRecognitionException& e) {
        // The wrapped exception is kept by value (sliced); only its position survives.
        const antlr::RecognitionException wrapped("", "", e.getLine(), e.getColumn());
        AddParseError(ProcessRecognitionException(wrapped, LastToken().Offset()));
    } catch (...) {
        return false;
    }
    return true;
}

bool TSqlParserRuntime::RecordRuleFailure(std::string_view ruleName) {
    if (IsGuessing()) throw;
    if (RecordRecognitionFailure()) return true;
    try {
        throw;
    } catch (const antlr::ANTLRException&) {
        CreateInternalError(ruleName);
    }
    return false;
}

void TSqlParserRuntime::RecordEscapedFailure(std::string_view entryPointName) {
    if (RecordRecognitionFailure()) return;
    // Every other failure of a rule (runtime failures, internal failures, a
    // failure of memory) is an internal error: the caller expects every
    // failure of a parse in its error list.
    try {
        throw;
    } catch (const antlr::ANTLRException&) {
        CreateInternalError(entryPointName);
    } catch (const NestingTooDeepError&) {
        nestedTooDeeply_ = true;
        CreateInternalError(entryPointName);
    } catch (const TreeTooDeepError&) {
        nestedTooDeeply_ = true;
        CreateInternalError(entryPointName);
    } catch (const std::exception&) {
        CreateInternalError(entryPointName);
    }
}

// ---- recovery -------------------------------------------------------------------

void TSqlParserRuntime::RecoverAtStatementLevel(std::int32_t line, std::int32_t column) {
    while (LA(1) != +T::EndOfFile && !StatementRecoverySet.member(LA(1))) consume();
    const TSqlParserToken& t = LToken(1);
    if (t.Line() == line && t.Column() == column) consume();
}

void TSqlParserRuntime::RecoverAtBatchLevel() {
    while (LA(1) != +T::EndOfFile && LA(1) != +T::Go) consume();
}

// ---- guessing -------------------------------------------------------------------

bool TSqlParserRuntime::SaveGuessing(antlr::RefToken& token) {
    token = antlr::RefToken();
    if (!IsGuessing()) return false;
    token = LT(1);
    return true;
}

bool TSqlParserRuntime::SkipGuessing(const antlr::RefToken& token) {
    if (token.get() == nullptr || !IsGuessing()) return false;
    // Each position has its own token (synthetic EndOfFile tokens included),
    // so the token identifies the proxy's position.
    const Proxy& saved = AsProxy(token.get());
    const TSqlParserToken* target = saved.Token;
    // A token saved inside a trial was LT(1) then, so it is still in the
    // buffer ahead of LT(1) (nothing is dropped while a mark is open).  The
    // entries are in list order (synthetic EndOfFile ones, index -1, last),
    // so it is found by its index and the buffer steps over everything before
    // it at once, as consuming them one by one under the mark would.
    if (saved.TokenIndex >= 0 && marks_ > 0) {
        Lookahead* const ahead = buffer_.get() + pos_;
        Lookahead* const found = std::partition_point(ahead, buffer_.get() + filled_, [&](const Lookahead& e) {
            return e.index >= 0 && e.index < saved.TokenIndex;
        });
        if (found != buffer_.get() + filled_ && found->token == target) {
            if (found != ahead) {
                pos_ += static_cast<std::size_t>(found - ahead);
                consumedUnderMark_ = true;
            }
            return true;
        }
    }
    while (&LToken(1) != target && LA(1) != +T::EndOfFile) consume();
    return true;
}

// ---- look-ahead tests -----------------------------------------------------------

namespace {
bool IsQueryJoinOrSetOperator(int t) {
    return t == +T::Cross || t == +T::Except || t == +T::Full || t == +T::Inner || t == +T::Intersect ||
           t == +T::Join || t == +T::Outer || t == +T::Union;
}
}  // namespace

std::int32_t TSqlParserRuntime::MatchingParenthesis(std::int32_t open) {
    if (auto known = matchingParenthesis_.find(open); known != matchingParenthesis_.end()) return known->second;
    std::vector<std::int32_t>& stack = openParentheses_;
    stack.assign(1, open);
    for (std::int32_t i = open + 1; tokens_->Reach(static_cast<std::size_t>(i)) && !stack.empty(); ++i) {
        const TSqlTokenType type = (*tokens_)[static_cast<std::size_t>(i)]->TokenType;
        if (type == TSqlTokenType::LeftParenthesis) {
            if (auto known = matchingParenthesis_.find(i); known != matchingParenthesis_.end()) {
                // Nothing closes that group, so nothing closes the ones around it.
                if (known->second < 0) break;
                i = known->second;
            } else {
                stack.push_back(i);
            }
        } else if (type == TSqlTokenType::RightParenthesis) {
            matchingParenthesis_.emplace(stack.back(), i);
            stack.pop_back();
        }
    }
    for (std::int32_t unmatched : stack) matchingParenthesis_.emplace(unmatched, -1);
    return matchingParenthesis_.find(open)->second;
}

bool TSqlParserRuntime::IsNextRuleSelectParenthesis() {
    if (LA(1) == +T::LeftParenthesis && LA(2) == +T::Select) return true;
    // Walk the group's own tokens, stepping over nested groups by their
    // matching parenthesis: each call costs the group's length at its own
    // level, so deeply nested parentheses stay linear.
    const std::int32_t first = LTIndex(1);
    if (LA(1) == +T::LeftParenthesis && first >= 0 && tokens_ != nullptr) {
        for (std::int32_t i = first + 1; tokens_->Reach(static_cast<std::size_t>(i)); ++i) {
            const TSqlParserToken* token = (*tokens_)[static_cast<std::size_t>(i)];
            if (IsWhiteSpaceOrComment(token->TokenType)) continue;
            const int t = token->getType();
            if (t == +T::LeftParenthesis) {
                const std::int32_t close = MatchingParenthesis(i);
                if (close < 0) return false;  // nothing after it is at this level
                i = close;
            } else if (t == +T::RightParenthesis || t == +T::EndOfFile) {
                return false;
            } else if (IsQueryJoinOrSetOperator(t)) {
                return true;
            }
        }
        return false;
    }
    const unsigned m = mark();
    consume();
    int depth = 1;
    bool result = false;
    for (;;) {
        const int t = LA(1);
        if (t == +T::EndOfFile) break;
        if (t == +T::LeftParenthesis) {
            ++depth;
        } else if (t == +T::RightParenthesis) {
            if (--depth == 0) break;
        } else if (IsQueryJoinOrSetOperator(t)) {
            if (depth == 1) {
                result = true;
                break;
            }
        }
        consume();
    }
    rewind(m);
    return result;
}

namespace {
constexpr TokenSet kBooleanMarkers{T::And,       T::Between,  T::Contains,       T::Exists,   T::FreeText,
                                   T::In,        T::Is,       T::Like,           T::Not,      T::Or,
                                   T::TSEqual,   T::Update,   T::Bang,           T::MultiplyEquals,
                                   T::LessThan,  T::EqualsSign, T::RightOuterJoin, T::GreaterThan};
}  // namespace

bool TSqlParserRuntime::IsNextRuleBooleanParenthesis() {
    if (LA(1) != +T::LeftParenthesis) return false;
    if (auto known = booleanParenthesis_.find(LTIndex(1)); known != booleanParenthesis_.end()) return known->second;
    const unsigned m = mark();
    // The groups still open, by the list index of their "(", or -1 for one
    // opened inside a CASE, a subquery or an IIF call.  A group opened outside
    // them would scan, asked itself, exactly what this scan sees from its "("
    // on; so its answer is known when this scan stops inside it, and when it
    // closes first (then no marker stood in it), and nested groups are not
    // scanned again level by level.
    std::vector<std::int32_t>& groups = booleanGroups_;
    groups.assign(1, LTIndex(1));
    consume();
    int depth = 1, caseDepth = 0, selectDepth = 0;
    std::vector<int> iifDepths;
    bool iifNext = false;  // the token at LA(1) directly follows the name IIF
    bool result = false;
    for (;;) {
        const int t = LA(1);
        const bool afterIif = iifNext;
        iifNext = false;
        if (t == +T::EndOfFile) break;
        if (t == +T::Case) {
            ++caseDepth;
        } else if (t == +T::End) {
            --caseDepth;
        } else if (t == +T::Select) {
            if (selectDepth == 0) selectDepth = depth;
        } else if (t == +T::LeftParenthesis) {
            const bool plain = caseDepth == 0 && selectDepth == 0 && iifDepths.empty() && !afterIif;
            groups.push_back(plain ? LTIndex(1) : -1);
            ++depth;
            if (afterIif) iifDepths.push_back(depth);
        } else if (t == +T::RightParenthesis) {
            if (depth == selectDepth) selectDepth = 0;
            if (!iifDepths.empty() && iifDepths.back() == depth) iifDepths.pop_back();
            if (groups.back() >= 0) booleanParenthesis_.emplace(groups.back(), false);
            groups.pop_back();
            if (--depth == 0) break;
        } else if (kBooleanMarkers.member(t) || (t == +T::Identifier && NextTokenMatches("REGEXP_LIKE"))) {
            if (caseDepth == 0 && selectDepth == 0 && iifDepths.empty()) {
                result = true;
                break;
            }
        } else if (t == +T::Identifier && NextTokenMatches("IIF")) {
            consume();
            iifNext = LA(1) == +T::LeftParenthesis;
            continue;
        }
        consume();
    }
    for (const std::int32_t open : groups)
        if (open >= 0) booleanParenthesis_.emplace(open, result);
    rewind(m);
    return result;
}

// ---- antlr::Parser --------------------------------------------------------------

antlr::RefAST TSqlParserRuntime::getAST() { return antlr::RefAST(); }

const char* TSqlParserRuntime::getTokenName(int num) const {
    return num >= 0 && num < profile_->TokenNameCount() ? profile_->TokenNames()[num] : "<invalid>";
}

const char* const* TSqlParserRuntime::getTokenNames() const { return profile_->TokenNames(); }

int TSqlParserRuntime::getNumTokens() const { return profile_->TokenNameCount(); }

}  // namespace kelvra::tsql
