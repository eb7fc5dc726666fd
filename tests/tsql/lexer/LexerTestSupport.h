// Helpers of the lexer tests: lex a text and describe the tokens compactly.
#pragma once

#include <string>
#include <vector>

#include "TestSupport.h"
#include "tsql/lexers/TSqlLexer.h"
#include "tsql/tokens/TSqlTokenType.h"

namespace kelvra::test {

inline tsql::TSqlTokenizeResult Lex(tsql::TSqlGrammarVersion v, std::string_view utf8) {
    return tsql::Tokenize(v, U(utf8));
}

// "Type:text" for each token (no EndOfFile), joined by spaces; a lexing
// error adds "!SQLnnnnn".
inline std::string Describe(const tsql::TSqlTokenizeResult& r) {
    std::string s;
    for (const tsql::TSqlParserToken* t : r.Tokens) {
        if (t->TokenType == tsql::TSqlTokenType::EndOfFile) continue;
        if (!s.empty()) s += ' ';
        s += std::string(tsql::TokenTypeName(t->TokenType)) + ":" + N(t->Text);
    }
    for (const auto& e : r.Errors) s += (s.empty() ? "!SQL" : " !SQL") + std::to_string(e.Number);
    return s;
}

inline std::string Describe(tsql::TSqlGrammarVersion v, std::string_view utf8) { return Describe(Lex(v, utf8)); }

}  // namespace kelvra::test
