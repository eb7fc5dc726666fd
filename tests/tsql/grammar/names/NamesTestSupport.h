// Helpers of the name, literal, data type and utility statement tests: a
// whole script through TSql180Parser, or one rule of the grammar over a text.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "TestSupport.h"
#include "tsql/grammar/TSqlGrammar.h"
#include "tsql/parsers/TSqlParser.h"
#include "tsql/tree/TreeDumper.h"

namespace kelvra::tsql::test::names {

// "SQL46010 1:5 Incorrect syntax near 'd'." for each error, joined by newlines.
inline std::string ErrorsText(const std::vector<ParseError>& errors) {
    std::string out;
    for (const ParseError& e : errors) {
        if (!out.empty()) out += '\n';
        out += "SQL" + std::to_string(e.Number) + " " + std::to_string(e.Line) + ":" + std::to_string(e.Column) +
               " " + kelvra::test::N(e.Message);
    }
    return out;
}

// The dump of every statement of a script (with token ranges when asked),
// or of its errors when there are any.
inline std::string ParseScript(std::string_view sql, bool quotedIdentifiers = true, bool ranges = false) {
    TSql180Parser parser(quotedIdentifiers);
    TSqlParseResult result = parser.Parse(kelvra::test::U(sql));
    if (result.HasErrors()) return ErrorsText(result.Errors());
    std::string out;
    const TSqlScript* script = result.Script();
    if (script == nullptr) return "(no script)";
    TreeDumpOptions options;
    options.TokenRanges = ranges;
    for (const TSqlBatch* batch : script->Batches())
        for (const TSqlStatement* statement : batch->Statements()) out += DumpTree(statement, options);
    return out;
}

// One grammar rule run over a text under the 180 profile: the dump of what
// it built, or its error; a rule that stops before the end of the text says
// where it stopped.
class RuleRun {
public:
    explicit RuleRun(std::string_view sql, bool quotedIdentifiers = true)
        : parser_(quotedIdentifiers),
          tokens_(parser_.GetTokenStream(kelvra::test::U(sql), errors_)),
          grammar_(parser_.Profile(), quotedIdentifiers) {
        grammar_.InitializeForNewInput(tokens_, errors_, arena_);
    }

    TSqlGrammar& Grammar() { return grammar_; }

    template <class F>
    std::string Dump(F&& rule, bool ranges = false) {
        if (!errors_.empty()) return ErrorsText(errors_);
        const TSqlFragment* node =
            grammar_.ParseRuleWithStandardExceptionHandling([&]() -> const TSqlFragment* { return rule(grammar_); },
                                                            "rule");
        if (!errors_.empty()) return ErrorsText(errors_);
        TreeDumpOptions options;
        options.TokenRanges = ranges;
        std::string out = DumpTree(node, options);
        if (!grammar_.LAIs(1, TSqlTokenType::EndOfFile))
            out += "(stopped at '" + kelvra::test::N(grammar_.LToken(1).Text()) + "')\n";
        return out;
    }

private:
    TSql180Parser parser_;
    std::vector<ParseError> errors_;
    TSqlTokenList tokens_;
    TreeArena arena_;
    TSqlGrammar grammar_;
};

// A text and what a rule or a script makes of it.
struct Case {
    const char* sql;
    const char* expected;
};

// Runs `rule` over the text of every case and compares the dumps.
template <class F, std::size_t N>
void ExpectRule(const Case (&cases)[N], F rule, bool ranges = false) {
    for (const Case& c : cases) {
        RuleRun run(c.sql);
        EXPECT_EQ(run.Dump(rule, ranges), c.expected) << c.sql;
    }
}

}  // namespace kelvra::tsql::test::names
