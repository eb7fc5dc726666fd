// COPY INTO: sources, the column list, WITH options and their value checks.
#include "../names/NamesTestSupport.h"

namespace kelvra::tsql::test {
namespace {

using names::ParseScript;

TEST(Copy, StatementsAndErrors) {
    struct Case {
        const char* sql;
        const char* expected;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"COPY INTO t FROM 'a', 'b' WITH (FILE_TYPE = 'CSV', FIRSTROW = 2)", "Options[2]"},
             {"COPY INTO t FROM 'a', 'b' WITH (FILE_TYPE = 'CSV', FIRSTROW = 2)", "From[2]"},
             {"COPY INTO t (c1 DEFAULT 0 1, c2 2) FROM 'a'", "ListTypeCopyOption"},
             {"COPY INTO t (c1 DEFAULT 0 1, c2 2) FROM 'a'", "FieldNumber: IntegerLiteral Value=\"1\""},
             {"COPY INTO t FROM 'a' WITH (MAXERRORS = 1, MAXERRORS = 2)", "SQL46010 1:43 Incorrect syntax near 'MAXERRORS'."},
             {"COPY INTO t FROM 'a' WITH (FOO = 1)", "SQL46010 1:28 Incorrect syntax near 'FOO'."},
             {"COPY INTO t FROM 'a' WITH (CREDENTIAL = (IDENTITY = 'Managed Identity'))", "CopyCredentialOption"},
             {"COPY INTO t FROM 'a' WITH (CREDENTIAL = 'abc')", "SQL46130"},
             {"COPY INTO t (c1 2, c2 0) FROM 'a'", "Invalid field number of column 2 in the list"},
             {"COPY INTO t FROM 'a' OPTION (LABEL = 'x')", "OptimizerHintKind=Label"},
             {"LOAD INTO t FROM 'a'", "SQL46005 1:1 Expected COPY but encountered LOAD instead."},
         }) {
        const std::string out = ParseScript(c.sql);
        EXPECT_NE(out.find(c.expected), std::string::npos) << c.sql << "\n" << out;
    }
}

// The column list holds at most 1024 columns.
TEST(Copy, ColumnLimit) {
    auto script = [](int columns) {
        std::string sql = "COPY INTO t (";
        for (int i = 0; i < columns; ++i) sql += (i ? ", c" : "c") + std::to_string(i);
        return sql + ") FROM 'a'";
    };
    EXPECT_NE(ParseScript(script(1024)).find("CopyStatement"), std::string::npos);
    EXPECT_EQ(ParseScript(script(1025)).find("CopyStatement"), std::string::npos);
}

}  // namespace
}  // namespace kelvra::tsql::test
