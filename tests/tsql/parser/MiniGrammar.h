// A small rule set built on the rule framework, for the framework's tests.
//
//   script     := batch (GO batch)* EOF
//   batch      := statement*            (stops at GO / EOF; a token that starts no
//                                       statement fails the batch)
//   statement  := SELECT Integer (, Integer)*
//               | PRINT word            (the word must be "hello": SQL46005 otherwise)
//               | CREATE TABLE Identifier
//               | BEGIN statement* END  (a block; abandons itself at EOF / GO)
//               | NEST nested          (nested := "(" nested? ")", one rule level per parenthesis)
//               | FAIL word            (word: "internal" - a missing node; "quiet" - a silent
//                                       abort; "antlr" - a runtime failure that is no syntax error)
//   each statement may end with ";"
//
// Statements are recorded as their kind and first token's offset, so tests can
// see what parsed and where recovery resumed.  Tokens are cut by `Tokenize`:
// words, integers and the punctuation ( ) , ; separated by blanks, with GO as
// the batch separator; no lexer is involved.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "tsql/runtime/ParserRuntime.h"

namespace kelvra::tsql::test {

// Cuts `text` into tokens: blanks and line breaks are WhiteSpace, "--" up to
// the line end a SingleLineComment, digits an Integer, the words select,
// print, create, table, begin, end, alter, go and the punctuation their own
// types, any other word an Identifier.  The list ends with EndOfFile.
TSqlTokenList Tokenize(std::string_view text);

struct MiniStatement {
    std::string kind;
    std::int32_t offset;
    bool operator==(const MiniStatement&) const = default;
};

struct MiniBatch {
    std::vector<MiniStatement> statements;
};

struct MiniScript {
    std::vector<MiniBatch> batches;
};

class MiniGrammar : public TSqlParserRuntime {
public:
    explicit MiniGrammar(TSqlGrammarVersion version = TSqlGrammarVersion::Sql180)
        : TSqlParserRuntime(GrammarProfile::For(version), true) {}

    // The entry: runs `script` under the standard failure handling; null
    // when the failure reached the top.
    std::unique_ptr<MiniScript> Parse(const TSqlTokenList& tokens, std::vector<ParseError>& errors);

    std::unique_ptr<MiniScript> script();
    void batch(MiniBatch& into);
    void statement(std::vector<MiniStatement>& into);

    // The rule a syntactic predicate tries in the tests: SELECT Integer.
    void selectHead();

private:
    void statementBody(std::vector<MiniStatement>& into);
    void nested();
};

// The mini grammar set up over the tokens of `text`, ready to match; how
// many proxies its look-ahead has handed out so far.
struct MiniGrammarOn {
    explicit MiniGrammarOn(std::string_view text) : tokens(Tokenize(text)) { g.InitializeForNewInput(tokens, errors); }
    std::size_t Proxies() const { return g.WhitespaceTokenFilter()->ProxyCount(); }
    TSqlTokenList tokens;
    std::vector<ParseError> errors;
    MiniGrammar g;
};

}  // namespace kelvra::tsql::test
