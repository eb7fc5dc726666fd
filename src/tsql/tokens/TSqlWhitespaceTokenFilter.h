// The token source of the parser runtime: walks a complete token list, skips
// whitespace and comments, stamps the quoted-identifier setting on
// double-quoted tokens and hands each remaining token out wrapped in a new
// TSqlParserTokenProxyWithIndex that knows its index in the full list.
//
// Past the list's end it hands out synthetic EndOfFile tokens (index -1),
// which the filter owns.  The filter, its proxies and its synthetic tokens
// must not outlive the token list.
#pragma once

#include <antlr/TokenStream.hpp>

#include <cstdint>
#include <string>

#include "tsql/tokens/TSqlParserToken.h"

namespace kelvra::tsql {

// Forwards every member of antlr::Token to the wrapped token and keeps no
// copy of any value.
class TSqlParserTokenProxyWithIndex final : public antlr::Token {
public:
    TSqlParserTokenProxyWithIndex(TSqlParserToken* token, std::int32_t tokenIndex)
        : Token(token), TokenIndex(tokenIndex) {}

    int getType() const override { return Token->getType(); }
    void setType(int t) override { Token->setType(t); }
    std::string getText() const override { return Token->getText(); }
    void setText(const std::string& t) override { Token->setText(t); }
    int getLine() const override { return Token->Line; }
    int getColumn() const override { return Token->Column; }
    void setLine(int l) override { Token->Line = l; }
    void setColumn(int c) override { Token->Column = c; }
    const std::string& getFilename() const override { return Token->getFilename(); }
    void setFilename(const std::string&) override {}
    std::string toString() const override { return Token->toString(); }

    TSqlParserToken* const Token;
    // Index in the full token list; -1 for a synthetic EndOfFile token.
    const std::int32_t TokenIndex;
};

class TSqlWhitespaceTokenFilter final : public antlr::TokenStream {
public:
    TSqlWhitespaceTokenFilter(bool quotedIdentifier, const TSqlTokenList& tokens);

    // Always a new proxy (held by the returned RefToken).
    antlr::RefToken nextToken() override;

    // The same without the proxy: the next significant token and its index
    // (-1 for a synthetic EndOfFile token).
    TSqlParserToken* NextSignificant(std::int32_t& index);

    // The token most recently handed out (before the first call: the list's
    // first token, or a synthetic EndOfFile at offset 0, line 1, column 1).
    TSqlParserToken* LastToken() const { return lastToken_; }

    const TSqlTokenList& Tokens() const { return tokens_; }
    bool QuotedIdentifier() const { return quotedIdentifier_; }
    // Switches how double-quoted tokens read (identifier when on, string when
    // off) from the token at `fromIndex` in the full list on.  Tokens from
    // there that were already handed out (look-ahead) are stamped again, so
    // the switch takes effect exactly at `fromIndex` however far the parser
    // has looked ahead.
    void SetQuotedIdentifier(bool on, std::int32_t fromIndex);
    std::int32_t CurrentIndex() const { return currentIndex_; }
    std::int32_t TokenCount() const { return tokenCount_; }

private:
    TSqlParserToken* SyntheticEndOfFile();

    const TSqlTokenList& tokens_;
    bool quotedIdentifier_;
    std::int32_t currentIndex_ = 0;
    std::int32_t tokenCount_;
    TSqlParserToken* lastToken_;
    TSqlTokenArena synthetic_;
};

}  // namespace kelvra::tsql
