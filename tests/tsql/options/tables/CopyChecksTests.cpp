// The COPY INTO value checks, the character checks of text values, and the
// table operations that read nodes.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "TestSupport.h"
#include "tsql/options/tables/OptionTables.h"
#include "tsql/tree/Tree.h"

namespace kelvra::tsql {
namespace {

using test::N;

// The error a check raised, or nothing.
template <class F>
std::optional<ParseError> ErrorOf(F&& check) {
    try {
        check();
    } catch (const TSqlParseErrorException& e) {
        EXPECT_FALSE(e.DoNotLog);
        EXPECT_TRUE(e.ParseError.has_value());
        return e.ParseError;
    }
    return std::nullopt;
}

class CopyChecks : public ::testing::Test {
protected:
    const CopyIdentifierOrValueOptionsHelper& copy_ = CopyIdentifierOrValueOptionsHelper::Instance();
    TreeArena arena_;

    StringLiteral* String(text::StringView value) {
        auto* s = arena_.New<StringLiteral>();
        s->SetValue(arena_.CopyText(value));
        return s;
    }
    IntegerLiteral* Integer(text::StringView value) {
        auto* i = arena_.New<IntegerLiteral>();
        i->SetValue(arena_.CopyText(value));
        return i;
    }
    Identifier* Name(text::StringView value) {
        auto* i = arena_.New<Identifier>();
        i->SetValue(arena_.CopyText(value));
        return i;
    }
    // A single value: an identifier, or a literal or variable.
    SingleValueTypeCopyOption* Single(TSqlFragment* value) {
        auto* v = arena_.New<IdentifierOrValueExpression>();
        if (auto* id = As<Identifier>(value)) {
            v->SetIdentifier(id);
        } else {
            v->SetValueExpression(As<ValueExpression>(value));
        }
        auto* single = arena_.New<SingleValueTypeCopyOption>();
        single->SetSingleValue(v);
        return single;
    }
    // The error of assigning the value to an option of that kind, or nothing
    // (and then the option holds the value).
    std::optional<ParseError> Assign(CopyOptionKind kind, TSqlFragment* value) {
        auto* option = arena_.New<CopyOption>();
        option->SetCopyOptionKind(kind);
        SingleValueTypeCopyOption* single = Single(value);
        std::optional<ParseError> error = ErrorOf([&] { copy_.AssignValueToCopyOption(option, single); });
        EXPECT_EQ(option->Value(), error ? nullptr : single);
        return error;
    }
};

struct Expected {
    std::int32_t number;  // 0: accepted
    const char* message;
};

void ExpectOutcome(const std::optional<ParseError>& error, const Expected& expected, const std::string& what) {
    if (expected.number == 0) {
        EXPECT_FALSE(error.has_value()) << what << ": " << (error ? N(error->Message) : "");
        return;
    }
    ASSERT_TRUE(error.has_value()) << what;
    EXPECT_EQ(error->Number, expected.number) << what;
    if (expected.message != nullptr) {
        EXPECT_EQ(N(error->Message), expected.message) << what;
    }
    // Every COPY value error is placed at the start of the script.
    EXPECT_EQ(error->Offset, 1) << what;
    EXPECT_EQ(error->Line, 1) << what;
    EXPECT_EQ(error->Column, 1) << what;
}

TEST_F(CopyChecks, SingleValuesByOptionKind) {
    const std::u16string longText(4000, u'|'), tooLong(4001, u'|');
    enum Kind { Str, Int, Id };
    struct Case {
        CopyOptionKind kind;
        Kind valueKind;
        std::u16string value;
        Expected expected;
    } cases[] = {
        {CopyOptionKind::FieldQuote, Str, u"", {0, nullptr}},
        {CopyOptionKind::FieldQuote, Str, u"\"", {0, nullptr}},
        {CopyOptionKind::FieldQuote, Str, u"ab", {46131, "COPY statement failed because FIELDQUOTE contains invalid number of characters."}},
        {CopyOptionKind::FieldQuote, Str, u"0x22", {0, nullptr}},
        {CopyOptionKind::FieldQuote, Str, u"0x2222", {46131, nullptr}},
        {CopyOptionKind::FieldQuote, Str, u"0xZ", {kCopyInvalidHexadecimalError, nullptr}},
        {CopyOptionKind::FieldTerminator, Str, u"", {46131, "COPY statement failed because FIELDTERMINATOR contains invalid number of characters."}},
        {CopyOptionKind::RowTerminator, Str, u"", {46131, nullptr}},
        {CopyOptionKind::FieldTerminator, Str, longText, {0, nullptr}},
        {CopyOptionKind::FieldTerminator, Str, tooLong, {46131, nullptr}},
        {CopyOptionKind::RowTerminator, Str, u"0x0A", {0, nullptr}},
        {CopyOptionKind::RowTerminator, Id, u"x", {46130, "COPY statement failed because the value for option ROWTERMINATOR is invalid."}},
        {CopyOptionKind::File_Type, Str, u"PARQUET", {0, nullptr}},
        {CopyOptionKind::File_Type, Str, u"parquet", {0, nullptr}},
        {CopyOptionKind::File_Type, Str, u"csv, orc", {0, nullptr}},
        {CopyOptionKind::File_Type, Str, u"7", {0, nullptr}},
        {CopyOptionKind::File_Type, Str, u" 7 ", {0, nullptr}},
        {CopyOptionKind::File_Type, Str, u"2147483648", {46130, nullptr}},
        {CopyOptionKind::File_Type, Str, u"csv,", {46130, nullptr}},
        {CopyOptionKind::File_Type, Str, u"   ", {46130, nullptr}},
        {CopyOptionKind::File_Type, Str, u"", {46131, "COPY statement failed because FILE_TYPE contains invalid number of characters."}},
        {CopyOptionKind::File_Type, Str, u"xml", {46130, "COPY statement failed because the value for option FILE_TYPE is invalid."}},
        {CopyOptionKind::File_Type, Int, u"7", {46130, nullptr}},
        {CopyOptionKind::File_Type, Id, u"csv", {46130, nullptr}},
        {CopyOptionKind::Encoding, Str, u"utf-8", {46130, nullptr}},
        {CopyOptionKind::Encoding, Str, u"utf8", {0, nullptr}},
        {CopyOptionKind::DateFormat, Str, u"DMY", {0, nullptr}},
        {CopyOptionKind::Identity_Insert, Str, u"on", {0, nullptr}},
        {CopyOptionKind::Compression, Str, u"Snappy", {0, nullptr}},
        {CopyOptionKind::Compression, Str, u"zip", {46130, "COPY statement failed because the value for option COMPRESSION is invalid."}},
        {CopyOptionKind::MaxErrors, Int, u"0", {0, nullptr}},
        {CopyOptionKind::MaxErrors, Str, u" 5 ", {0, nullptr}},
        {CopyOptionKind::MaxErrors, Str, u"-1", {46130, "COPY statement failed because the value for option MAXERRORS is invalid."}},
        {CopyOptionKind::MaxErrors, Id, u"five", {46130, nullptr}},
        {CopyOptionKind::FirstRow, Int, u"0", {46130, nullptr}},
        {CopyOptionKind::FirstRow, Str, u"2", {0, nullptr}},
        {CopyOptionKind::FirstRow, Int, u"2147483648", {46130, nullptr}},
        {CopyOptionKind::File_Format, Id, u"myformat", {0, nullptr}},
        {CopyOptionKind::File_Format, Str, u"myformat", {46130, "COPY statement failed because the value for option FILE_FORMAT is invalid."}},
        {CopyOptionKind::File_Format, Id, u"", {46131, nullptr}},
        {CopyOptionKind::ErrorFile, Str, u"/errors", {0, nullptr}},
        {CopyOptionKind::ErrorFile, Str, u"", {46131, nullptr}},
        {CopyOptionKind::ErrorFile, Str, u"a\u0001", {kCopyValueOutsideXmlRangeError,
             "COPY statement failed because the value provided for option ERRORFILE has character(s) outside of XML 1.0 character range."}},
        // A credential written as one value is an invalid value, not a fault.
        {CopyOptionKind::Credential, Str, u"x", {46130, "COPY statement failed because the value for option CREDENTIAL is invalid."}},
        {CopyOptionKind::ErrorFileCredential, Str, u"x", {46130, nullptr}},
    };
    for (const Case& c : cases) {
        TSqlFragment* value = c.valueKind == Str ? static_cast<TSqlFragment*>(String(c.value))
                              : c.valueKind == Int ? static_cast<TSqlFragment*>(Integer(c.value))
                                                   : static_cast<TSqlFragment*>(Name(c.value));
        ExpectOutcome(Assign(c.kind, value), c.expected, ToString(c.kind) + " = " + N(c.value));
    }
}

TEST_F(CopyChecks, MissingArgumentsAreFaultsOfTheCaller) {
    auto* option = arena_.New<CopyOption>();
    option->SetCopyOptionKind(CopyOptionKind::FirstRow);
    EXPECT_THROW(copy_.AssignValueToCopyOption(nullptr, Single(Integer(u"1"))), std::invalid_argument);
    EXPECT_THROW(copy_.AssignValueToCopyOption(option, nullptr), std::invalid_argument);
    EXPECT_THROW(copy_.AssignValueToCopyOption(option, arena_.New<SingleValueTypeCopyOption>()), std::invalid_argument);
    option->SetCopyOptionKind(CopyOptionKind::ColumnOptions);
    EXPECT_THROW(copy_.AssignValueToCopyOption(option, Single(Integer(u"1"))), std::out_of_range);
}

TEST_F(CopyChecks, Credentials) {
    struct Case {
        const char16_t* identity;
        std::optional<std::u16string> secret;
        bool accepted;
    } cases[] = {
        {u"Managed Identity", std::nullopt, true},
        {u"managed identity", std::nullopt, true},
        {u"Managed Identity", u"", false},
        {u"Managed Identity", u"s", false},
        {u"Storage Account Key", u"key", true},
        {u"storage account key", u"   ", false},
        {u"Shared Access Signature", std::nullopt, false},
        {u"Service Principal", u"id@tenant", true},
        {u" Managed Identity", std::nullopt, false},
        {u"Pass Through", std::nullopt, false},
    };
    for (const Case& c : cases) {
        auto* credential = arena_.New<CopyCredentialOption>();
        credential->SetIdentity(String(c.identity));
        if (c.secret) credential->SetSecret(String(*c.secret));
        EXPECT_EQ(copy_.ValidateCopyCredential(credential), c.accepted) << N(c.identity);
    }
}

TEST_F(CopyChecks, Secrets) {
    const std::u16string longest(4000, u'k'), tooLong(4001, u'k');
    struct Case {
        std::u16string secret;
        Expected expected;
    } cases[] = {
        {u"", {0, nullptr}},
        {longest, {0, nullptr}},
        {tooLong, {46131, "COPY statement failed because SECRET contains invalid number of characters."}},
        {u"sécret", {46132, "Copy Command SAS Key is invalid"}},
        {u"a\uFFFE", {kCopyValueOutsideXmlRangeError, nullptr}},  // the character range is checked first
    };
    for (const Case& c : cases)
        ExpectOutcome(ErrorOf([&] { copy_.ValidateSecret(String(c.secret)); }), c.expected, N(c.secret.substr(0, 10)));
    ExpectOutcome(ErrorOf([&] { copy_.ValidateSecret(Integer(u"1")); }), {46130, nullptr}, "an integer secret");
}

TEST(ExternalFileOption, CharacterRange) {
    struct Case {
        std::u16string value;
        bool accepted;
    } cases[] = {
        {u"", true},
        {u"a\tb\nc\rd", true},
        {u"\uD7FF\uE000\uFFFD", true},
        {u"a\u0001", false},
        {u"\uFFFE", false},
        {u"\uFFFF", false},
        {std::u16string{u'x', char16_t(0xD800)}, false},  // a lone surrogate
        {u"\U0001F600", false},  // a surrogate pair
    };
    for (const Case& c : cases) {
        std::optional<ParseError> error = ErrorOf([&] { ExternalFileOption::CheckXMLValidity(c.value, "FROM"); });
        EXPECT_EQ(!error.has_value(), c.accepted) << N(c.value);
        if (error) {
            EXPECT_EQ(error->Number, kCopyValueOutsideXmlRangeError);
            EXPECT_EQ(N(error->Message),
                      "COPY statement failed because the value provided for option FROM has character(s) outside of "
                      "XML 1.0 character range.");
        }
    }
    EXPECT_THROW(ExternalFileOption::CheckXMLValidity(static_cast<const StringLiteral*>(nullptr), "FROM"),
                 std::invalid_argument);
}

TEST(ExternalFileOption, HexadecimalDelimiters) {
    struct Case {
        std::u16string value;
        std::int32_t number;  // 0: accepted
    } cases[] = {
        {u"0x0A", 0},         {u"0X1f", 0},   {u"0x12345678", 0}, {u"0x0A\n", 0},
        {u"x0A", 0},          {u"0", 0},      {u"|", 0},          {u"0x", kCopyInvalidHexadecimalError},
        {u"0xG1", kCopyInvalidHexadecimalError}, {u"0x1 2", kCopyInvalidHexadecimalError},
        {u"0x\n", kCopyInvalidHexadecimalError}, {u"0x0A\n\n", kCopyInvalidHexadecimalError},
        {u"0x\u0001", kCopyValueOutsideXmlRangeError},  // fails both: the character range is reported
    };
    for (const Case& c : cases) {
        std::optional<ParseError> error =
            ErrorOf([&] { ExternalFileOption::CheckDelimiterValidity(c.value, "ROWTERMINATOR"); });
        EXPECT_EQ(error ? error->Number : 0, c.number) << N(c.value);
    }
    std::optional<ParseError> error = ErrorOf([] { ExternalFileOption::CheckDelimiterValidity(u"0xZ", "FIELDQUOTE"); });
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(N(error->Message),
              "COPY statement failed because the value provided for option 'FIELDQUOTE' is not a valid hexadecimal. "
              "Please use the correct hexadecimal format: 0x[*]+, where each * is in the range 0-9, a-f, A-F, and "
              "the length of * is between 1 and 4.");
}

TEST_F(CopyChecks, ColumnList) {
    const CopyListOptionsHelper& list = CopyListOptionsHelper::Instance();
    auto assign = [&](Identifier* name, ScalarExpression* def, bool hasDefault, IntegerLiteral* field, int position) {
        auto* column = arena_.New<CopyColumnOption>();
        std::optional<ParseError> error =
            ErrorOf([&] { list.AssignCopyColumnOptions(column, name, def, hasDefault, field, position); });
        return std::make_pair(column, error);
    };
    auto [ok, none] = assign(Name(u"c"), String(u"d"), true, Integer(u"2"), 1);
    EXPECT_FALSE(none.has_value());
    EXPECT_NE(ok->DefaultValue(), nullptr);
    EXPECT_NE(ok->FieldNumber(), nullptr);
    auto [dropped, none2] = assign(Name(u"c"), String(u"d"), false, nullptr, 1);
    EXPECT_FALSE(none2.has_value());
    EXPECT_EQ(dropped->DefaultValue(), nullptr);  // a default without hasDefault is dropped

    struct Case {
        Identifier* name;
        bool hasDefault;
        ScalarExpression* def;
        IntegerLiteral* field;
        int position;
        const char* message;
    } cases[] = {
        {Name(u"c"), false, nullptr, Integer(u"0"), 3, "Invalid field number of column 3 in the list"},
        {Name(u"c"), false, nullptr, Integer(u"x"), 1, "Invalid field number of column 1 in the list"},
        {Name(u""), false, nullptr, nullptr, 2, "Invalid column name of column 2 in the list"},
        {Name(u"c"), true, nullptr, nullptr, 4, "Null default value of column 4 in the list"},
    };
    for (const Case& c : cases) {
        auto [column, error] = assign(c.name, c.def, c.hasDefault, c.field, c.position);
        ASSERT_TRUE(error.has_value()) << c.message;
        EXPECT_EQ(error->Number, kCopyInvalidColumnError);
        EXPECT_EQ(N(error->Message), c.message);
    }
    EXPECT_THROW(list.AssignCopyColumnOptions(nullptr, Name(u"c"), nullptr, false, nullptr, 1), std::invalid_argument);
    EXPECT_THROW(list.AssignCopyColumnOptions(arena_.New<CopyColumnOption>(), nullptr, nullptr, false, nullptr, 1),
                 std::invalid_argument);
    EXPECT_THROW(list.AssignCopyColumnOptions(arena_.New<CopyColumnOption>(), Name(u"c"), nullptr, false, nullptr, 0),
                 std::out_of_range);
}

TEST_F(CopyChecks, RowsetOptionsTrimAndGraphColumns) {
    struct Case {
        std::u16string value;
        const char16_t* trimmed;
    } cases[] = {{u"a b\tc", u"ABC"}, {u"", u""}, {u" \t\u00A0\u3000", u""}, {u"{\"Mode\" : 1}", u"{\"MODE\":1}"}};
    for (const Case& c : cases) EXPECT_EQ(BulkInsertStringOptionsHelper::Trim(String(c.value)), c.trimmed) << N(c.value);
    EXPECT_THROW(BulkInsertStringOptionsHelper::Trim(nullptr), std::invalid_argument);

    auto* column = arena_.New<ColumnReferenceExpression>();
    for (ColumnType type : {ColumnType::PseudoColumnGraphNodeId, ColumnType::PseudoColumnGraphEdgeId,
                            ColumnType::PseudoColumnGraphFromId, ColumnType::PseudoColumnGraphToId}) {
        column->SetColumnType(type);
        EXPECT_TRUE(PseudoColumnHelper::IsGraphPseudoColumn(column)) << ToString(type);
    }
    for (ColumnType type : {ColumnType::PseudoColumnIdentity, ColumnType::Regular}) {
        column->SetColumnType(type);
        EXPECT_FALSE(PseudoColumnHelper::IsGraphPseudoColumn(column)) << ToString(type);
    }
    EXPECT_THROW(PseudoColumnHelper::IsGraphPseudoColumn(nullptr), std::invalid_argument);
}

}  // namespace
}  // namespace kelvra::tsql
