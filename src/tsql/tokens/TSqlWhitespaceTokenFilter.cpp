#include "tsql/tokens/TSqlWhitespaceTokenFilter.h"

namespace kelvra::tsql {

TSqlWhitespaceTokenFilter::TSqlWhitespaceTokenFilter(bool quotedIdentifier, const TSqlTokenList& tokens)
    : tokens_(tokens), quotedIdentifier_(quotedIdentifier), tokenCount_(tokens.Count()) {
    lastToken_ = tokens.empty() ? synthetic_.Make(TSqlTokenType::EndOfFile, {}, 0, 1, 1) : tokens[0];
}

TSqlParserToken* TSqlWhitespaceTokenFilter::SyntheticEndOfFile() {
    if (tokenCount_ == 0) return synthetic_.Make(TSqlTokenType::EndOfFile, {}, 0, 1, 1);
    const TSqlParserToken* last = tokens_[static_cast<std::size_t>(tokenCount_ - 1)];
    return synthetic_.Make(TSqlTokenType::EndOfFile, {}, last->Offset + last->Length(), last->Line,
                           last->Column + last->Length());
}

void TSqlWhitespaceTokenFilter::SetQuotedIdentifier(bool on, std::int32_t fromIndex) {
    quotedIdentifier_ = on;
    if (fromIndex < 0) fromIndex = 0;
    for (std::int32_t i = fromIndex; i < currentIndex_; ++i) {
        TSqlParserToken* token = tokens_[static_cast<std::size_t>(i)];
        if (token->TokenType == TSqlTokenType::AsciiStringOrQuotedIdentifier) token->QuotedIdentifier = on;
    }
}

TSqlParserToken* TSqlWhitespaceTokenFilter::NextSignificant(std::int32_t& index) {
    while (currentIndex_ < tokenCount_) {
        std::int32_t i = currentIndex_++;
        TSqlParserToken* token = tokens_[static_cast<std::size_t>(i)];
        if (IsWhiteSpaceOrComment(token->TokenType)) continue;
        if (token->TokenType == TSqlTokenType::AsciiStringOrQuotedIdentifier) token->QuotedIdentifier = quotedIdentifier_;
        index = i;
        lastToken_ = token;
        return token;
    }
    index = -1;
    lastToken_ = SyntheticEndOfFile();
    return lastToken_;
}

antlr::RefToken TSqlWhitespaceTokenFilter::nextToken() {
    std::int32_t index = -1;
    TSqlParserToken* token = NextSignificant(index);
    return antlr::RefToken(new TSqlParserTokenProxyWithIndex(token, index));
}

}  // namespace kelvra::tsql
