// Helpers of the lexer tests: lex a text and describe the tokens compactly.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "tsql/lexers/TSqlLexer.h"
#include "tsql/tokens/TSqlTokenType.h"

namespace kelvra::test {

inline tsql::TSqlTokenizeResult Lex(tsql::TSqlGrammarVersion v, std::u16string_view text) {
    return tsql::Tokenize(v, text);
}

// Control characters, non-ASCII and "|" as \r \n \t or \u{XXXX}.
inline std::string Escape(std::u16string_view s) {
    std::string out;
    for (char16_t c : s) {
        if (c == u'\r') out += "\\r";
        else if (c == u'\n') out += "\\n";
        else if (c == u'\t') out += "\\t";
        else if (c < 0x20 || c >= 0x7F || c == u'|') {
            char buf[16];
            std::snprintf(buf, sizeof buf, "\\u{%04X}", static_cast<unsigned>(c));
            out += buf;
        } else out += static_cast<char>(c);
    }
    return out;
}

// "Type:text" for each token, joined by " | ", and "!SQLnnnnn" for an error.
// The closing EndOfFile is shown only when there is an error (to tell the
// two ways a lexing error ends the list).
inline std::string Describe(const tsql::TSqlTokenizeResult& r) {
    std::string s;
    for (const tsql::TSqlParserToken* t : r.Tokens) {
        if (t->TokenType == tsql::TSqlTokenType::EndOfFile && r.Errors.empty()) continue;
        if (!s.empty()) s += " | ";
        s += std::string(tsql::TokenTypeName(t->TokenType)) + ":" + Escape(t->Text());
    }
    for (const auto& e : r.Errors) s += (s.empty() ? "!SQL" : " | !SQL") + std::to_string(e.Number);
    return s;
}

inline std::string Describe(tsql::TSqlGrammarVersion v, std::u16string_view text) { return Describe(Lex(v, text)); }

// The version's place in the lexer family: its number, with Fabric DW (whose
// lexer is that of 160 to 180) placed at 175.
inline int Rank(tsql::TSqlGrammarVersion v) {
    return v == tsql::TSqlGrammarVersion::FabricDW ? 175 : tsql::GrammarVersionNumber(v);
}

}  // namespace kelvra::test
