#include "ExpressionHarness.h"

#include "tsql/lexers/TSqlLexer.h"
#include "tsql/tree/TreeDumper.h"

namespace kelvra::tsql::test {

std::string ErrorLine(int number, int line, int column, std::string_view message) {
    return "SQL" + std::to_string(number) + " " + std::to_string(line) + ":" + std::to_string(column) + " " +
           std::string(message) + "\n";
}

RuleResult RunRule(std::string_view sql, const Rule& rule, bool tokenRanges) {
    text::String source = text::FromUtf8(sql);
    TSqlTokenizeResult lexed = Tokenize(TSqlGrammarVersion::Sql180, source);
    RuleResult result;
    for (const ParseError& e : lexed.Errors)
        result.errors += ErrorLine(e.Number, e.Line, e.Column, text::ToUtf8(e.Message));
    if (!lexed.Errors.empty()) return result;

    TreeArena arena;
    std::vector<ParseError> errors;
    TSqlGrammar grammar(GrammarProfile::For(TSqlGrammarVersion::Sql180), true);
    grammar.InitializeForNewInput(lexed.Tokens, errors, arena);
    TSqlFragment* node = grammar.ParseRuleWithStandardExceptionHandling(
        [&]() -> TSqlFragment* {
            TSqlFragment* n = rule(grammar);
            if (!grammar.LAIs(1, TSqlTokenType::EndOfFile)) throw grammar.GetUnexpectedTokenErrorException();
            return n;
        },
        "test");
    for (const ParseError& e : errors)
        result.errors += ErrorLine(e.Number, e.Line, e.Column, text::ToUtf8(e.Message));
    if (errors.empty()) {
        TreeDumpOptions options;
        options.TokenRanges = tokenRanges;
        try {
            result.dump = DumpTree(node, options);
        } catch (const std::exception& e) {
            result.dump = std::string("(no dump: ") + e.what() + ")\n";  // a tree deeper than the dumper walks
        }
    }
    return result;
}

std::string Brief(const std::string& dump) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < dump.size();) {
        std::size_t end = dump.find('\n', start);
        if (end == std::string::npos) end = dump.size();
        lines.push_back(dump.substr(start, end - start));
        start = end + 1;
    }
    auto indentOf = [](const std::string& l) { return l.find_first_not_of(' '); };
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const std::string tail = "ColumnReferenceExpression";
        const std::size_t indent = indentOf(line);
        bool plain = line.size() >= tail.size() && line.compare(line.size() - tail.size(), tail.size(), tail) == 0 &&
                     i + 2 < lines.size() && lines[i + 1] == std::string(indent + 2, ' ') + "MultiPartIdentifier: MultiPartIdentifier" &&
                     lines[i + 2].rfind(std::string(indent + 4, ' ') + "Identifiers[", 0) == 0;
        if (plain) {
            std::string name;
            std::size_t j = i + 3;
            bool simple = true;
            for (; j < lines.size() && indentOf(lines[j]) == indent + 6; ++j) {
                const std::string prefix = std::string(indent + 6, ' ') + "Identifier Value=\"";
                if (lines[j].rfind(prefix, 0) != 0 || lines[j].back() != '"') {
                    simple = false;
                    break;
                }
                if (!name.empty()) name += '.';
                name += lines[j].substr(prefix.size(), lines[j].size() - prefix.size() - 1);
            }
            if (simple && (j >= lines.size() || indentOf(lines[j]) <= indent)) {
                out += line + " " + name + "\n";
                i = j - 1;
                continue;
            }
        }
        out += line + "\n";
    }
    return out;
}

std::string Outcome(const RuleResult& r) { return r.errors.empty() ? Brief(r.dump) : r.errors; }

void ExpectCases(Runner run, std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(Outcome(run(c.sql)), c.expected);
    }
}

RuleResult ExpressionWithRanges(std::string_view sql) {
    return RunRule(
        sql, [](TSqlGrammar& g) { return g.expressionBinaryPri2(TSqlGrammar::ExpressionFlags::None); }, true);
}

RuleResult Expression(std::string_view sql) {
    return RunRule(sql, [](TSqlGrammar& g) { return g.expressionBinaryPri2(TSqlGrammar::ExpressionFlags::None); });
}

RuleResult ExpressionNoSubqueries(std::string_view sql) {
    return RunRule(sql,
                   [](TSqlGrammar& g) { return g.expressionBinaryPri2(TSqlGrammar::ExpressionFlags::SubqueriesNotAllowed); });
}

RuleResult Condition(std::string_view sql) {
    return RunRule(sql, [](TSqlGrammar& g) { return g.booleanExpressionOr(TSqlGrammar::ExpressionFlags::None); });
}

RuleResult GraphCondition(std::string_view sql) {
    return RunRule(sql, [](TSqlGrammar& g) { return g.booleanExpressionOr(TSqlGrammar::ExpressionFlags::GraphMatchAllowed); });
}

RuleResult GraphConditionWithRanges(std::string_view sql) {
    return RunRule(
        sql, [](TSqlGrammar& g) { return g.booleanExpressionOr(TSqlGrammar::ExpressionFlags::GraphMatchAllowed); },
        true);
}

}  // namespace kelvra::tsql::test
