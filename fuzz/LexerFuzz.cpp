// Lexing gives tokens that join back to the input, or one numbered error.
#include "FuzzSupport.h"
#include "tsql/lexers/TSqlLexer.h"

using namespace kelvra;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::u16string text = fuzz::TextOf(data, size);
    const auto version = static_cast<tsql::TSqlGrammarVersion>(size == 0 ? 10 : data[0] % 12);
    tsql::TSqlTokenizeResult result = tsql::Tokenize(version, text);
    if (!result.Errors.empty()) {
        if (result.Errors.size() != 1) fuzz::Fail("more than one lexer error");
        if (result.Errors[0].Number < 46001 || result.Errors[0].Number > 46148) fuzz::Fail("an unnumbered lexer error");
        return 0;
    }
    std::u16string joined;
    std::int32_t offset = 0;
    for (const tsql::TSqlParserToken* token : result.Tokens) {
        if (token->TokenType == tsql::TSqlTokenType::EndOfFile) break;
        if (token->Offset() != offset) fuzz::Fail("a token does not start where the last one ended");
        joined.append(token->Text().data(), token->Text().size());
        offset += static_cast<std::int32_t>(token->Text().size());
    }
    if (joined != text) fuzz::Fail("the tokens do not join back to the input");
    return 0;
}
