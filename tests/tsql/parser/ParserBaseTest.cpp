// The node operations of the parser base: token ranges, identifiers, names,
// data types, the date-part normalisation and the tree-shaping operations.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "tsql/lexers/TSqlLexer.h"
#include "tsql/bases/TSql180ParserBase.h"

namespace kelvra::tsql::test {
namespace {

using kelvra::test::N;
using kelvra::test::U;
using T = TSqlTokenType;
using D = SqlDataTypeOption;

// A parser base over the tokens of `text` (lexed by grammar 180's lexer).
struct Base {
    explicit Base(std::string_view text)
        : tokens(Tokenize(TSqlGrammarVersion::Sql180, U(text)).Tokens),
          p(GrammarProfile::For(TSqlGrammarVersion::Sql180), true) {
        p.InitializeForNewInput(tokens, errors, arena);
    }

    Identifier* Id(std::u16string_view value, QuoteType quote = QuoteType::NotQuoted) {
        auto* id = p.Create<Identifier>();
        id->SetValue(p.Keep(value));
        id->SetQuoteType(quote);
        return id;
    }
    // A name of the given parts, left to right; "" is an empty part.
    template <class Name = MultiPartIdentifier>
    Name* Parts(std::initializer_list<std::u16string_view> parts) {
        auto* name = p.Create<Name>();
        for (auto part : parts) name->Identifiers().Add(arena, Id(part));
        return name;
    }
    // A node covering tokens first..last.
    template <class Node>
    Node* Covering(std::int32_t first, std::int32_t last) {
        auto* n = p.Create<Node>();
        n->UpdateTokenInfo(first, last);
        return n;
    }

    TSqlTokenList tokens;
    std::vector<ParseError> errors;
    TreeArena arena;
    TSql180ParserBaseInternal p;
};

// The error a call throws (Number 0 when it throws none).
template <class F>
ParseError ErrorOf(F&& f) {
    try {
        f();
    } catch (const TSqlParseErrorException& e) {
        return e.ParseError ? *e.ParseError : ParseError(-1, 0, 0, 0, u"");
    }
    return ParseError();
}

// ---- token ranges -----------------------------------------------------------------

TEST(TokenRanges, UpdateAndAddWidenNodes) {
    Base b("select a");
    auto* id = b.p.Create<Identifier>();
    b.p.UpdateTokenInfo(id, b.p.LT(2));  // "a" is token 2 of the full list
    EXPECT_EQ(id->FirstTokenIndex(), 2);
    EXPECT_EQ(id->LastTokenIndex(), 2);
    b.p.UpdateTokenInfo(id, b.p.LT(4));  // a synthetic EndOfFile changes nothing
    EXPECT_EQ(id->LastTokenIndex(), 2);
    EXPECT_EQ(b.p.LTIndex(4), -1);

    auto* name = b.p.Create<MultiPartIdentifier>();
    NodeList<Identifier> empty;
    b.p.AddAndUpdateTokenInfo(name, name->Identifiers(), empty);
    EXPECT_EQ(name->Identifiers().Count(), 0);
    b.p.AddAndUpdateTokenInfo(name, name->Identifiers(), b.p.Create<Identifier>());  // no range
    EXPECT_EQ(name->Identifiers().Count(), 1);
    EXPECT_EQ(name->FirstTokenIndex(), -1);
    b.p.AddAndUpdateTokenInfo(name, name->Identifiers(), id);
    EXPECT_EQ(name->FirstTokenIndex(), 2);
    EXPECT_EQ(TSql80ParserBaseInternal::GetFirstToken(name), b.tokens[2]);
    EXPECT_EQ(TSql80ParserBaseInternal::GetFirstToken(b.p.Create<Identifier>()), nullptr);
}

TEST(TokenRanges, NothingIsLinkedWhileGuessing) {
    Base b("select a");
    auto* name = b.p.Create<MultiPartIdentifier>();
    b.p.Guess([&] {
        b.p.UpdateTokenInfo(name, b.p.LT(1));
        b.p.AddAndUpdateTokenInfo(name, name->Identifiers(), b.p.Create<Identifier>());
    });
    EXPECT_EQ(name->FirstTokenIndex(), -1);
    EXPECT_EQ(name->Identifiers().Count(), 0);
}

TEST(NodeMatching, IdentifierAndLiteralWords) {
    Base b("select [off] , 'yes'");
    Identifier* off = b.Id(u"off", QuoteType::SquareBracket);
    off->UpdateTokenInfo(2, 2);
    EXPECT_NO_THROW(TSql80ParserBaseInternal::Match(off, "OFF"));
    ParseError e = ErrorOf([&] { TSql80ParserBaseInternal::Match(off, "ON"); });
    EXPECT_EQ(e.Number, 46010);
    EXPECT_EQ(N(e.Message), "Incorrect syntax near '[off]'.");
    EXPECT_EQ(e.Offset, 7);
    e = ErrorOf([&] { TSql80ParserBaseInternal::Match(off, "ON", b.p.LT(1)); });
    EXPECT_EQ(N(e.Message), "Incorrect syntax near 'select'.");

    auto* yes = b.Covering<StringLiteral>(6, 6);
    yes->SetValue(u"yes");
    EXPECT_NO_THROW(TSql80ParserBaseInternal::MatchString(yes, {"no", "YES"}));
    e = ErrorOf([&] { TSql80ParserBaseInternal::MatchString(yes, {"no"}); });
    EXPECT_EQ(N(e.Message), "Incorrect syntax near ''yes''.");
}

// ---- identifiers, strings and names ---------------------------------------------------

TEST(Identifiers, LengthLimitCountsTheDecodedValue) {
    Base b("x");
    std::u16string v128(128, u'a'), v129(129, u'a');
    EXPECT_NO_THROW(TSql80ParserBaseInternal::CheckIdentifierLength(b.Id(v128, QuoteType::SquareBracket)));
    ParseError e = ErrorOf([&] { TSql80ParserBaseInternal::CheckIdentifierLength(b.Id(v129)); });
    EXPECT_EQ(e.Number, 46095);
    EXPECT_EQ(N(e.Message), "The Identifier that starts with '" + std::string(128, 'a') +
                                "' is too long.  Maximum length is 128.");
    auto* literal = b.p.Create<IdentifierLiteral>();
    literal->SetValue(b.p.Keep(v129));
    EXPECT_EQ(ErrorOf([&] { TSql80ParserBaseInternal::CheckIdentifierLiteralLength(literal); }).Number, 46095);
}

TEST(Identifiers, IdentifierFromLabel) {
    struct Case {
        const char* text;
        const char16_t* value;
        QuoteType quote;
    };
    // The lexer makes k: one Label token; the other forms are set on it by hand.
    const Case cases[] = {{"k:", u"k", QuoteType::NotQuoted},
                          {"[k]:", u"k", QuoteType::SquareBracket},
                          {"k", u"k", QuoteType::NotQuoted},
                          {"k::", u"k:", QuoteType::NotQuoted}};
    for (const Case& c : cases) {
        Base b("k:");
        ASSERT_EQ(b.p.LA(1), +T::Label);
        b.tokens[0]->SetText(U(c.text));
        auto* id = b.p.Create<Identifier>();
        auto* name = b.p.Create<MultiPartIdentifier>();
        b.p.CreateIdentifierFromLabel(b.p.LT(1), id, name);
        EXPECT_EQ(id->Value(), c.value) << c.text;
        EXPECT_EQ(id->QuoteType(), c.quote) << c.text;
        EXPECT_EQ(name->Count(), 1);
        EXPECT_EQ(name->FirstTokenIndex(), 0);
    }
}

TEST(Identifiers, ListWithMaximumAndEmptyParts) {
    Base b("a . . b");
    NodeList<Identifier> list;
    for (int i = 0; i < 4; ++i) b.p.AddIdentifierToListWithCheck(list, b.Id(u"p"), 4);
    Identifier* fifth = b.Id(u"q", QuoteType::SquareBracket);
    ParseError e = ErrorOf([&] { b.p.AddIdentifierToListWithCheck(list, fifth, 4); });
    EXPECT_EQ(N(e.Message), "Incorrect syntax near '[q]'.");
    EXPECT_EQ(list.Count(), 4);

    Identifier* empty = b.p.GetEmptyIdentifier(b.p.LT(2));
    EXPECT_EQ(empty->Value(), u"");
    EXPECT_NE(empty->Value().data(), nullptr);
    EXPECT_EQ(empty->FirstTokenIndex(), 2);

    auto* holder = b.p.MakeIdentifierOrValueExpression(empty);
    EXPECT_EQ(holder->Identifier(), empty);
    EXPECT_EQ(holder->FirstTokenIndex(), 2);
}

TEST(Names, StarQualifier) {
    Base b("x");
    struct Case {
        std::initializer_list<std::u16string_view> parts;
        int error;
    };
    const Case cases[] = {{{u"a", u"b", u"c"}, 0}, {{u"a", u"b", u"c", u"d"}, 46028}, {{u"a", u""}, 46016}, {{}, 0}};
    for (const Case& c : cases) {
        auto* star = b.p.Create<SelectStarExpression>();
        star->SetQualifier(b.Parts(c.parts));
        EXPECT_EQ(ErrorOf([&] { TSql80ParserBaseInternal::CheckStarQualifier(star); }).Number, c.error);
    }
    EXPECT_EQ(ErrorOf([&] { TSql80ParserBaseInternal::CheckStarQualifier(b.p.Create<SelectStarExpression>()); }).Number,
              0);
}

TEST(Names, ColumnNeedsATable) {
    Base b("x");
    struct Case {
        ColumnType type;
        std::initializer_list<std::u16string_view> parts;
        bool tableRequired;
        int error;
    };
    const Case cases[] = {
        {ColumnType::Regular, {u"col"}, true, 46016},
        {ColumnType::Regular, {u"t", u"col"}, true, 0},
        {ColumnType::Regular, {u"col"}, false, 0},
        {ColumnType::Regular, {u"db", u"", u"col"}, false, 46016},
        {ColumnType::PseudoColumnAction, {}, false, 0},
        {ColumnType::PseudoColumnAction, {}, true, 46016},
        {ColumnType::PseudoColumnAction, {u"t"}, true, 0},
    };
    for (const Case& c : cases) {
        auto* column = b.p.Create<ColumnReferenceExpression>();
        column->SetColumnType(c.type);
        if (c.parts.size() > 0) column->SetMultiPartIdentifier(b.Parts(c.parts));
        EXPECT_EQ(ErrorOf([&] { TSql80ParserBaseInternal::CheckTableNameExistsForColumn(column, c.tableRequired); })
                      .Number,
                  c.error);
    }
    auto* special = b.p.Create<ColumnReferenceExpression>();
    special->SetColumnType(ColumnType::IdentityCol);
    special->SetMultiPartIdentifier(b.Parts({u"a", u"b", u"c", u"d"}));
    EXPECT_EQ(ErrorOf([&] { TSql80ParserBaseInternal::CheckSpecialColumn(special); }).Number, 46028);
}

TEST(Names, DatabasePartAndTemporaryObjects) {
    Base b("x");
    auto check = [&](SchemaObjectName* name) {
        return ErrorOf([&] { TSql80ParserBaseInternal::CheckTwoPartNameForSchemaObjectName(name, "PROCEDURE"); });
    };
    EXPECT_EQ(check(b.Parts<SchemaObjectName>({u"s", u"p"})).Number, 0);
    ParseError e = check(b.Parts<SchemaObjectName>({u"db", u"s", u"p"}));
    EXPECT_EQ(e.Number, 46021);
    EXPECT_EQ(N(e.Message), "PROCEDURE does not allow a database name to be specified.");
    EXPECT_EQ(check(b.Parts<SchemaObjectName>({u"db", u"", u"p"})).Number, 46021);
    EXPECT_EQ(check(b.Parts<SchemaObjectName>({u"", u"s", u"p"})).Number, 0);
    EXPECT_EQ(check(b.Parts<ChildObjectName>({u"s", u"t", u"i"})).Number, 0);
    EXPECT_EQ(check(b.Parts<ChildObjectName>({u"d", u"s", u"t", u"i"})).Number, 46021);

    e = ErrorOf([&] { TSql80ParserBaseInternal::CheckForTemporaryView(b.Parts<SchemaObjectName>({u"dbo", u"#v"})); });
    EXPECT_EQ(e.Number, 46092);
    EXPECT_EQ(N(e.Message), "\"#v\": Temporary views are not allowed.");
    EXPECT_EQ(ErrorOf([&] { TSql80ParserBaseInternal::CheckForTemporaryView(b.Parts<SchemaObjectName>({u"v#"})); })
                  .Number,
              0);
    EXPECT_EQ(
        ErrorOf([&] { TSql80ParserBaseInternal::CheckForTemporaryFunction(b.Parts<SchemaObjectName>({u"#f"})); }).Number,
        46093);
}

// ---- data types ---------------------------------------------------------------------

TEST(DataTypes, TypeWords) {
    struct Case {
        const char16_t* word;
        D type;
    };
    const Case cases[] = {{u"integer", D::Int},  {u"Integer", D::Int},       {u"INT", D::Int},
                          {u"dec", D::Decimal},  {u"nchar", D::NChar},       {u"ncharacter", D::NChar},
                          {u"rowversion", D::Rowversion}, {u"date", D::None}, {u"", D::None},
                          {u"sql_variant", D::Sql_Variant}, {u"\u017Fmallint", D::None}};
    for (const Case& c : cases) EXPECT_EQ(TSql80ParserBaseInternal::ParseDataType(c.word), c.type) << N(c.word);
    EXPECT_EQ(N(TSql80ParserBaseInternal::GetSqlDataTypeName(D::None)), "User-defined");
    EXPECT_EQ(N(TSql80ParserBaseInternal::GetSqlDataTypeName(D::Sql_Variant)), "Sql_Variant");
}

TEST(DataTypes, NationalAndVarying) {
    Base b("national char");
    struct Case {
        D before;
        bool national, varying;
        D after;
        int error;
        const char* message;
    };
    const Case cases[] = {
        {D::Char, true, true, D::NVarChar, 0, ""},
        {D::Char, true, false, D::NChar, 0, ""},
        {D::Text, true, false, D::NText, 0, ""},
        {D::Char, false, true, D::VarChar, 0, ""},
        {D::Binary, false, true, D::VarBinary, 0, ""},
        {D::NChar, false, true, D::NVarChar, 0, ""},
        {D::Int, true, false, D::Int, 46003, "Int data type cannot have the National keyword."},
        {D::NChar, true, true, D::NChar, 46002, "NChar data type cannot have both National and Varying keywords."},
        {D::Int, false, true, D::Int, 46004, "Int data type cannot have the Varying keyword."},
        {D::Int, false, false, D::Int, 0, ""},
    };
    for (const Case& c : cases) {
        auto* type = b.p.Create<SqlDataTypeReference>();
        type->SetSqlDataTypeOption(c.before);
        antlr::RefToken national = b.p.LT(1);
        ParseError e = ErrorOf([&] {
            TSql80ParserBaseInternal::ProcessNationalAndVarying(type, c.national ? national.get() : nullptr, c.varying);
        });
        EXPECT_EQ(e.Number, c.error);
        if (c.error != 0) {
            EXPECT_EQ(N(e.Message), c.message);
        }
        EXPECT_EQ(type->SqlDataTypeOption(), c.after);
    }
}

TEST(DataTypes, Parameters) {
    Base b("x");
    struct Case {
        D type;
        std::vector<bool> maxParameters;  // one entry per parameter: MAX or an integer
        int error;
        const char* message;
    };
    const std::vector<Case> cases = {
        {D::VarChar, {true}, 0, ""},
        {D::NVarChar, {true}, 0, ""},
        {D::VarBinary, {true}, 0, ""},
        {D::Char, {true}, 46010, "Incorrect syntax near 'x'."},
        {D::Int, {false}, 46008, "Int data type cannot have exactly one parameter."},
        {D::Decimal, {false, false}, 0, ""},
        {D::Float, {false, false}, 46009, "Float data type cannot have two parameters."},
        {D::Time, {false}, 0, ""},
        {D::DateTime2, {false}, 0, ""},
        {D::Int, {false, false, false}, 0, ""},
    };
    for (const Case& c : cases) {
        auto* type = b.p.Create<SqlDataTypeReference>();
        type->SetSqlDataTypeOption(c.type);
        for (bool max : c.maxParameters) {
            Literal* p = max ? static_cast<Literal*>(b.Covering<MaxLiteral>(0, 0))
                             : static_cast<Literal*>(b.Covering<IntegerLiteral>(0, 0));
            type->Parameters().Add(b.arena, p);
        }
        ParseError e = ErrorOf([&] { TSql80ParserBaseInternal::CheckSqlDataTypeParameters(type); });
        EXPECT_EQ(e.Number, c.error) << ToString(c.type);
        if (c.error != 0) {
            EXPECT_EQ(N(e.Message), c.message);
        }
    }
}

TEST(DataTypes, DoublePrecisionAndColumnsWithoutType) {
    Base b("double precision c");
    auto* type = b.p.Create<SqlDataTypeReference>();
    antlr::RefToken d = b.p.LT(1), p = b.p.LT(2);
    b.p.SetNameForDoublePrecisionType(type, d, p);
    ASSERT_NE(type->Name(), nullptr);
    EXPECT_EQ(type->Name()->BaseIdentifier()->Value(), u"FLOAT");
    EXPECT_EQ(type->FirstTokenIndex(), 0);
    EXPECT_EQ(type->LastTokenIndex(), 2);

    auto* timestamp = b.p.Create<ColumnDefinition>();
    timestamp->SetColumnIdentifier(b.Id(u"timestamp"));
    EXPECT_NO_THROW(b.p.VerifyColumnDataType(timestamp));
    auto* column = b.p.Create<ColumnDefinition>();
    column->SetColumnIdentifier(b.Id(u"c"));
    b.p.consume();
    b.p.consume();
    b.p.consume();
    ParseError e = ErrorOf([&] { b.p.VerifyColumnDataType(column); });
    EXPECT_EQ(e.Number, 46029) << N(e.Message);  // the token after c is the end of the file
}

// ---- date parts ----------------------------------------------------------------------

TEST(DateParts, FunctionNames) {
    EXPECT_TRUE(TSql80ParserBaseInternal::IsDatePartFunction(u"datediff_big"));
    EXPECT_TRUE(TSql80ParserBaseInternal::IsDatePartFunction(u"Date_Bucket"));
    EXPECT_FALSE(TSql80ParserBaseInternal::IsDatePartFunction(u"DATE_ADD"));
}

TEST(DateParts, FirstArgumentBecomesAnIdentifierLiteral) {
    Base b("x");
    auto call = [&](std::u16string_view function, TSqlFragment* first) {
        auto* c = b.p.Create<FunctionCall>();
        c->SetFunctionName(b.Id(function));
        c->Parameters().Add(b.arena, static_cast<ScalarExpression*>(first));
        return c;
    };
    auto column = [&](std::initializer_list<std::u16string_view> parts, QuoteType quote) {
        auto* c = b.Covering<ColumnReferenceExpression>(0, 0);
        c->SetMultiPartIdentifier(b.Parts(parts));
        c->MultiPartIdentifier()->Identifiers()[0]->SetQuoteType(quote);
        return c;
    };
    FunctionCall* week = call(u"DATEPART", column({u"week"}, QuoteType::SquareBracket));
    b.p.NormalizeDatePartFunctionFirstParameter(week);
    auto* literal = As<IdentifierLiteral>(week->Parameters()[0]);
    ASSERT_NE(literal, nullptr);
    EXPECT_EQ(literal->Value(), u"week");
    EXPECT_EQ(literal->QuoteType(), QuoteType::SquareBracket);
    EXPECT_EQ(literal->FirstTokenIndex(), 0);

    FunctionCall* twoParts = call(u"DATEPART", column({u"t", u"week"}, QuoteType::NotQuoted));
    b.p.NormalizeDatePartFunctionFirstParameter(twoParts);
    EXPECT_TRUE(IsA<ColumnReferenceExpression>(twoParts->Parameters()[0]));
    FunctionCall* abs = call(u"ABS", column({u"day"}, QuoteType::NotQuoted));
    b.p.NormalizeDatePartFunctionFirstParameter(abs);
    EXPECT_TRUE(IsA<ColumnReferenceExpression>(abs->Parameters()[0]));
    b.p.NormalizeDatePartFunctionFirstParameter(nullptr);
    b.p.NormalizeDatePartFunctionFirstParameter(b.p.Create<FunctionCall>());
}

// ---- tree shaping ----------------------------------------------------------------------

TEST(TreeShaping, BinaryChainsAreLeftDeep) {
    Base b("a + b - c");
    ScalarExpression* e = b.Covering<ColumnReferenceExpression>(0, 0);
    b.p.AddBinaryExpression(e, b.Covering<ColumnReferenceExpression>(4, 4), BinaryExpressionType::Add);
    ScalarExpression* ab = e;
    b.p.AddBinaryExpression(e, b.Covering<ColumnReferenceExpression>(8, 8), BinaryExpressionType::Subtract);
    auto* top = As<BinaryExpression>(e);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->FirstExpression(), ab);
    EXPECT_EQ(top->BinaryExpressionType(), BinaryExpressionType::Subtract);
    EXPECT_EQ(top->FirstTokenIndex(), 0);
    EXPECT_EQ(top->LastTokenIndex(), 8);

    BooleanExpression* cond = b.Covering<BooleanComparisonExpression>(0, 2);
    b.p.AddBinaryExpression(cond, b.Covering<BooleanComparisonExpression>(4, 6), BooleanBinaryExpressionType::And);
    EXPECT_TRUE(IsA<BooleanBinaryExpression>(cond));
    EXPECT_EQ(cond->LastTokenIndex(), 6);
}

TEST(TreeShaping, FunctionCallNames) {
    Base b("x");
    auto* f = b.p.Create<FunctionCall>();
    b.p.PutIdentifiersIntoFunctionCall(f, b.Parts({u"f"}));
    EXPECT_EQ(f->FunctionName()->Value(), u"f");
    EXPECT_EQ(f->CallTarget(), nullptr);

    auto* g = b.p.Create<FunctionCall>();
    b.p.PutIdentifiersIntoFunctionCall(g, b.Parts({u"db", u"dbo", u"g"}));
    EXPECT_EQ(g->FunctionName()->Value(), u"g");
    auto* target = As<MultiPartIdentifierCallTarget>(g->CallTarget());
    ASSERT_NE(target, nullptr);
    ASSERT_EQ(target->MultiPartIdentifier()->Count(), 2);
    EXPECT_EQ(target->MultiPartIdentifier()->Identifiers()[0]->Value(), u"db");
    EXPECT_EQ(target->MultiPartIdentifier()->Identifiers()[1]->Value(), u"dbo");

    auto* clause = b.p.Create<AssignmentSetClause>();
    b.p.CreateSetClauseColumn(clause, b.Parts({u"c"}));
    ASSERT_NE(clause->Column(), nullptr);
    EXPECT_EQ(clause->Column()->ColumnType(), ColumnType::Regular);
}

TEST(TreeShaping, ConstraintsAndFunctionBodies) {
    Base b("x");
    auto* column = b.p.Create<ColumnDefinition>();
    auto* notNull = b.Covering<NullableConstraintDefinition>(0, 0);
    auto* first = b.Covering<DefaultConstraintDefinition>(0, 0);
    auto* check = b.Covering<CheckConstraintDefinition>(0, 0);
    b.p.AddConstraintToColumn(notNull, column);
    b.p.AddConstraintToColumn(first, column);
    b.p.AddConstraintToColumn(check, column);
    EXPECT_EQ(column->DefaultConstraint(), first);
    ASSERT_EQ(column->Constraints().Count(), 2);
    EXPECT_EQ(column->Constraints()[0], notNull);
    EXPECT_EQ(column->Constraints()[1], check);
    ParseError e = ErrorOf([&] { b.p.AddConstraintToColumn(b.Covering<DefaultConstraintDefinition>(0, 0), column); });
    EXPECT_EQ(e.Number, 46012);
    EXPECT_EQ(column->DefaultConstraint(), first);

    auto* body = b.p.Create<CreateFunctionStatement>();
    b.p.SetFunctionBodyStatement(body, nullptr);
    EXPECT_EQ(body->StatementList(), nullptr);
    auto* block = b.Covering<BeginEndBlockStatement>(0, 0);
    b.p.SetFunctionBodyStatement(body, block);
    ASSERT_NE(body->StatementList(), nullptr);
    EXPECT_EQ(body->StatementList()->Statements()[0], block);
}

TEST(CheckedAccess, MissingNodesAreInternalErrors) {
    Base b("x");
    EXPECT_THROW(TSql80ParserBaseInternal::CheckStarQualifier(nullptr), InternalParserError);
    EXPECT_THROW(b.p.PutIdentifiersIntoFunctionCall(b.p.Create<FunctionCall>(), b.Parts({})), InternalParserError);
    NodeList<Identifier> list;
    EXPECT_THROW(TSql80ParserBaseInternal::ReplaceListItem(list, 0, b.Id(u"a")), InternalParserError);
}

}  // namespace
}  // namespace kelvra::tsql::test

namespace kelvra::tsql::test {
namespace {

TEST(LookAheadTableReference, HintListsAgainstArguments) {
    struct Case {
        const char* text;
        bool severalHints;
        bool expected;
    };
    const Case cases[] = {
        {"where", false, true},
        {"( NOLOCK )", false, true},
        {"( holdlock )", false, true},
        {"( NOLOCK , INDEX ( i ) )", false, false},
        {"( NOLOCK , INDEX ( i ) )", true, true},
        {"( 1 )", false, false},
        {"( FORCESEEK )", false, false},
        {"( SNAPSHOT )", false, false},
        {"( x )", false, false},
        {"( [NOLOCK] )", false, false},
    };
    for (const Case& c : cases) {
        Base b(c.text);
        EXPECT_EQ(b.p.IsTableReference(c.severalHints), c.expected) << c.text;
        EXPECT_EQ(b.p.LTIndex(1), 0) << c.text;
    }
}

}  // namespace
}  // namespace kelvra::tsql::test
