// Identifiers, quoting, the length limit and dotted names.
#include "NamesTestSupport.h"

namespace kelvra::tsql::test::names {
namespace {

TEST(Identifiers, QuotingDecodesAndKeepsTheQuoteType) {
    EXPECT_EQ(ParseScript("USE [a]]b]"),
              "UseStatement\n  DatabaseName: Identifier Value=\"a]b\" QuoteType=SquareBracket\n");
    EXPECT_EQ(ParseScript("USE \"x\"\"y\"", true),
              "UseStatement\n  DatabaseName: Identifier Value=\"x\\\"y\" QuoteType=DoubleQuote\n");
    EXPECT_EQ(ParseScript("USE plain"), "UseStatement\n  DatabaseName: Identifier Value=\"plain\"\n");
    // With quoted identifiers off the same text is a string, which is no name.
    EXPECT_EQ(ParseScript("USE \"x\"\"y\"", false), "SQL46010 1:5 Incorrect syntax near '\"x\"\"y\"'.");
}

TEST(Identifiers, OneHundredTwentyEightCharactersIsTheLimit) {
    const std::string ok(128, 'a');
    EXPECT_EQ(ParseScript("USE " + ok), "UseStatement\n  DatabaseName: Identifier Value=\"" + ok + "\"\n");
    EXPECT_EQ(ParseScript("USE [" + ok + "]"),
              "UseStatement\n  DatabaseName: Identifier Value=\"" + ok + "\" QuoteType=SquareBracket\n");
    EXPECT_EQ(ParseScript("USE " + ok + "b"), "SQL46095 1:5 The Identifier that starts with '" + ok +
                                                   "' is too long.  Maximum length is 128.");
    // The limit counts the decoded value: ]] is one character.
    EXPECT_EQ(ParseScript("USE [" + std::string(127, 'a') + "]]]"),
              "UseStatement\n  DatabaseName: Identifier Value=\"" + std::string(127, 'a') +
                  "]\" QuoteType=SquareBracket\n");
}

TEST(DottedNames, EmptyPartsAndLimits) {
    const Case cases[] = {
        {"a..b", "SchemaObjectName\n  Identifiers[3]\n    Identifier Value=\"a\"\n    Identifier Value=\"\"\n"
                 "    Identifier Value=\"b\"\n"},
        {".b", "SchemaObjectName\n  Identifiers[2]\n    Identifier Value=\"\"\n    Identifier Value=\"b\"\n"},
        {"..b", "SchemaObjectName\n  Identifiers[3]\n    Identifier Value=\"\"\n    Identifier Value=\"\"\n"
                "    Identifier Value=\"b\"\n"},
        {"s.d.o.t", "SchemaObjectName\n  Identifiers[4]\n    Identifier Value=\"s\"\n    Identifier Value=\"d\"\n"
                    "    Identifier Value=\"o\"\n    Identifier Value=\"t\"\n"},
        {"s.d.o.t.u", "SQL46010 1:9 Incorrect syntax near 'u'."},
        {"a...b.c", "SQL46010 1:7 Incorrect syntax near 'c'."},
        {"a....b", "SQL46010 1:6 Incorrect syntax near 'b'."},
        {"a.....b", "SQL46010 1:6 Incorrect syntax near ''."},
        {"a.b.c.[x]]y]", "SchemaObjectName\n  Identifiers[4]\n    Identifier Value=\"a\"\n"
                         "    Identifier Value=\"b\"\n    Identifier Value=\"c\"\n"
                         "    Identifier Value=\"x]y\" QuoteType=SquareBracket\n"},
        {"a.b.c.d.\"x]y\"", "SQL46010 1:9 Incorrect syntax near '[x]]y]'."},
        // A dot that no name follows is left to the caller.
        {"t.*", "SchemaObjectName\n  Identifiers[1]\n    Identifier Value=\"t\"\n(stopped at '.')\n"},
    };
    ExpectRule(cases, [](TSqlGrammar& g) { return g.schemaObjectFourPartName(); });
}

TEST(DottedNames, EmptyPartsCoverTheirDot) {
    RuleRun run("a . . b");
    EXPECT_EQ(run.Dump([](TSqlGrammar& g) { return g.childObjectNameWithThreePrefixes(); }, true),
              "ChildObjectName @0..6\n  Identifiers[3]\n    Identifier @0..0 Value=\"a\"\n"
              "    Identifier @4..4 Value=\"\"\n    Identifier @6..6 Value=\"b\"\n");
}

TEST(DottedNames, ThreePartNamesRefuseAFourthPart) {
    RuleRun run("a.b.c.d");
    EXPECT_EQ(run.Dump([](TSqlGrammar& g) { return g.schemaObjectThreePartName(); }),
              "SQL46010 1:7 Incorrect syntax near 'd'.");
}

TEST(DottedNames, TwoPartNames) {
    {
        RuleRun run(".t");  // the leading dot is dropped and does not widen the name
        EXPECT_EQ(run.Dump([](TSqlGrammar& g) { return g.schemaObjectTwoPartName(); }, true),
                  "SchemaObjectName @1..1\n  Identifiers[1]\n    Identifier @1..1 Value=\"t\"\n");
    }
    {
        RuleRun run("a..b");  // neither part may be empty
        EXPECT_EQ(run.Dump([](TSqlGrammar& g) { return g.schemaObjectNonEmptyTwoPartName(); }),
                  "SQL46010 1:3 Incorrect syntax near '.'.");
    }
    {
        RuleRun run("c.d");
        EXPECT_EQ(run.Dump([](TSqlGrammar& g) { return g.multiPartIdentifier(1); }),
                  "SQL46010 1:3 Incorrect syntax near 'd'.");
    }
}

TEST(DottedNames, EventNames) {
    {
        RuleRun run("sqlserver.rpc_completed");
        EXPECT_EQ(run.Dump([](TSqlGrammar& g) { return g.nonEmptyThreePartObjectName(); }),
                  "MultiPartIdentifier\n  Identifiers[2]\n    Identifier Value=\"sqlserver\"\n"
                  "    Identifier Value=\"rpc_completed\"\n");
    }
    {
        RuleRun run("rpc_completed");
        EXPECT_EQ(run.Dump([](TSqlGrammar& g) { return g.nonEmptyThreePartObjectName(); }),
                  "SQL46029 1:14 Unexpected end of file occurred.");
    }
    {
        RuleRun run("a.b.c = 1");
        EXPECT_EQ(run.Dump([](TSqlGrammar& g) { return g.oneOrTwoOrThreePartObjectName(); }),
                  "MultiPartIdentifier\n  Identifiers[3]\n    Identifier Value=\"a\"\n    Identifier Value=\"b\"\n"
                  "    Identifier Value=\"c\"\n(stopped at '=')\n");
    }
    {
        RuleRun run("a b");
        EXPECT_EQ(run.Dump([](TSqlGrammar& g) { return g.oneOrTwoOrThreePartObjectName(); }),
                  "SQL46010 1:3 Incorrect syntax near 'b'.");
    }
}

TEST(Columns, SpecialColumnsAndMissingTableNames) {
    const Case cases[] = {
        {"a..b.c", "ColumnReferenceExpression\n  MultiPartIdentifier: MultiPartIdentifier\n    Identifiers[4]\n"
                   "      Identifier Value=\"a\"\n      Identifier Value=\"\"\n      Identifier Value=\"b\"\n"
                   "      Identifier Value=\"c\"\n"},
        {"a..b", "SQL46016 1:1 The column name is not valid. No table name was specified."},
        {".b", "SQL46016 1:1 The column name is not valid. No table name was specified."},
        {"a.b.c.$ROWGUID", "ColumnReferenceExpression ColumnType=PseudoColumnRowGuid\n"
                           "  MultiPartIdentifier: MultiPartIdentifier\n    Identifiers[3]\n"
                           "      Identifier Value=\"a\"\n      Identifier Value=\"b\"\n      Identifier Value=\"c\"\n"},
        {"a.b.c.d.$ROWGUID", "SQL46028 1:1 No more than four parts can be specified for this element name."},
        {"IDENTITYCOL", "ColumnReferenceExpression ColumnType=IdentityCol\n"},
    };
    ExpectRule(cases, [](TSqlGrammar& g) { return g.column(); });
}

TEST(Names, ColumnNameListWidensItsParentFromTheFirstNameToTheClosingParenthesis) {
    RuleRun run("( a , [b] )");
    auto* owner = run.Grammar().Create<FileGroupOrPartitionScheme>();
    EXPECT_EQ(run.Dump([&](TSqlGrammar& g) {
                  g.columnNameList(owner, owner->PartitionSchemeColumns());
                  return owner;
              }, true),
              "FileGroupOrPartitionScheme @2..8\n  PartitionSchemeColumns[2]\n    Identifier @2..2 Value=\"a\"\n"
              "    Identifier @6..6 Value=\"b\" QuoteType=SquareBracket\n");
}

TEST(Names, PermissionWords) {
    const Case cases[] = {
        {"SELECT", "Identifier Value=\"SELECT\"\n"},
        {"execute", "Identifier Value=\"execute\"\n"},
        {"ALTER", "Identifier Value=\"ALTER\"\n"},
        {"FROM", "SQL46010 1:1 Incorrect syntax near 'FROM'."},
        {"ON", "SQL46010 1:1 Incorrect syntax near 'ON'."},
        {"TO", "SQL46010 1:1 Incorrect syntax near 'TO'."},
        {"[x]", "SQL46010 1:1 Incorrect syntax near '[x]'."},
    };
    ExpectRule(cases, [](TSqlGrammar& g) { return g.securityStatementPermission(); });
}

TEST(Names, CollationNeedsAPlainName) {
    {
        RuleRun run("COLLATE Latin1_General_CI_AS");
        EXPECT_EQ(run.Dump([](TSqlGrammar& g) {
                      auto* column = g.Create<ColumnReferenceExpression>();
                      g.collation(column);
                      return column;
                  }, true),
                  "ColumnReferenceExpression @2..2\n  Collation: Identifier @2..2 Value=\"Latin1_General_CI_AS\"\n");
    }
    {
        RuleRun run("COLLATE [Latin1_General_CI_AS]");
        EXPECT_EQ(run.Dump([](TSqlGrammar& g) {
                      auto* column = g.Create<ColumnReferenceExpression>();
                      g.collation(column);
                      return column;
                  }),
                  "SQL46010 1:9 Incorrect syntax near '[Latin1_General_CI_AS]'.");
    }
}

TEST(Names, ExecuteAsClause) {
    const Case cases[] = {
        {"EXECUTE AS 'dbo'", "ExecuteAsClause @0..4 ExecuteAsOption=String\n  Literal: StringLiteral @4..4 Value=\"dbo\"\n"},
        {"EXECUTE AS CALLER", "ExecuteAsClause @0..0\n"},
        {"EXEC AS owner", "ExecuteAsClause @0..0 ExecuteAsOption=Owner\n"},
        {"EXECUTE AS someone", "SQL46010 1:12 Incorrect syntax near 'someone'."},
    };
    ExpectRule(cases, [](TSqlGrammar& g) { return g.executeAsClause(false, false); }, true);
    RuleRun run("EXECUTE AS CALLER");
    EXPECT_EQ(run.Dump([](TSqlGrammar& g) { return g.executeAsClause(true, false); }),
              "SQL46010 1:12 Incorrect syntax near 'CALLER'.");
}

}  // namespace
}  // namespace kelvra::tsql::test::names
