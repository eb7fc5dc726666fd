// Helpers of the module, permission and version-form tests: tables of whole
// scripts compared with their full dump or error text, under 180 or under
// another grammar version.
#pragma once

#include <string>
#include <string_view>

#include "../names/NamesTestSupport.h"

namespace kelvra::tsql::test::modules {

using names::Case;
using names::ParseScript;

// Every case's script through the 180 parser gives exactly its expected text.
template <std::size_t N>
void ExpectScripts(const Case (&cases)[N], bool ranges = false) {
    for (const Case& c : cases) EXPECT_EQ(ParseScript(c.sql, true, ranges), c.expected) << c.sql;
}

// The dump of every statement of a script read by the union grammar under
// the profile of `Parser` (also a profile that the parser itself does not
// offer yet), or its errors; with `ranges`, each node's token range too.
inline std::string ParseWithParser(const TSqlParser& parser, std::string_view sql, bool ranges = false) {
    std::vector<ParseError> errors;
    TSqlTokenList tokens = parser.GetTokenStream(kelvra::test::U(sql), errors);
    if (!errors.empty()) return names::ErrorsText(errors);
    TreeArena arena;
    TSqlGrammar grammar(parser.Profile(), true);
    grammar.InitializeForNewInput(tokens, errors, arena);
    const TSqlScript* script =
        grammar.ParseRuleWithStandardExceptionHandling([&] { return grammar.script(); }, "script");
    if (!errors.empty()) return names::ErrorsText(errors);
    if (script == nullptr) return "(no script)";
    std::string out;
    for (const TSqlBatch* batch : script->Batches())
        for (const TSqlStatement* statement : batch->Statements())
            out += DumpTree(statement, TreeDumpOptions{.TokenRanges = ranges});
    return out;
}

template <class Parser>
std::string ParseWith(std::string_view sql) {
    return ParseWithParser(Parser(true), sql);
}

// Every case's script under `Parser` holds its expected text (a dump
// fragment, or the start of the error text).
template <class Parser, std::size_t N>
void ExpectWith(const Case (&cases)[N]) {
    for (const Case& c : cases) {
        const std::string dump = ParseWith<Parser>(c.sql);
        EXPECT_NE(dump.find(c.expected), std::string::npos) << c.sql << "\n" << dump;
    }
}

}  // namespace kelvra::tsql::test::modules
