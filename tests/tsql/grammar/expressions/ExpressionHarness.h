// Drives one expression rule of the grammar over a text and reports the tree
// dump and the parse errors, for the expression tests.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "tsql/grammar/TSqlGrammar.h"

namespace kelvra::tsql::test {

struct RuleResult {
    std::string dump;    // the tree dump; empty after an error
    std::string errors;  // "SQL46010 1:5 Incorrect syntax near '3'." lines
};

using Rule = std::function<TSqlFragment*(TSqlGrammar&)>;

// Lexes `sql` with grammar 180 (quoted identifiers on), runs `rule` under the
// standard failure handling and requires the whole input to be read.
RuleResult RunRule(std::string_view sql, const Rule& rule, bool tokenRanges = false);

// The rules the tests drive.
RuleResult Expression(std::string_view sql);
RuleResult ExpressionWithRanges(std::string_view sql);
RuleResult ExpressionNoSubqueries(std::string_view sql);
RuleResult Condition(std::string_view sql);
// A search condition where the graph MATCH predicate is allowed (as in WHERE).
RuleResult GraphCondition(std::string_view sql);
RuleResult GraphConditionWithRanges(std::string_view sql);

// One error line, as RuleResult::errors writes it.
std::string ErrorLine(int number, int line, int column, std::string_view message);

// The dump with every plain column reference (no fields but its dotted name)
// written on one line as "ColumnReferenceExpression a.b", so that the
// expected trees stay readable.
std::string Brief(const std::string& dump);

// A case of a table: the input and either its brief dump or its error lines.
struct Case {
    const char* sql;
    const char* expected;
};
using Runner = RuleResult (*)(std::string_view);

// The errors when there are any, otherwise the brief dump.
std::string Outcome(const RuleResult& r);
void ExpectCases(Runner run, std::initializer_list<Case> cases);

}  // namespace kelvra::tsql::test
