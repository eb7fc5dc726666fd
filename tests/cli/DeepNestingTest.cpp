// Parenthesised table sources nested 20,000 deep, wherever a statement takes
// a table source: the program comes to its clear result and leaves nothing
// half done.  A derived table and a parenthesised join are formatted;
// parentheses around a name, which close as neither, are an error at the name
// and the input comes back as it was.
#include <string>

#include "EndToEnd.h"

namespace kelvra::test {
namespace {

constexpr std::size_t kDepth = 20'000;

TEST(DeepNesting, ParenthesisedTableSourcesEndWithTheirClearResult) {
    const struct {
        const char* before;
        const char* after;
    } shapes[] = {
        {"SELECT * FROM ", ""},
        {"SELECT * FROM t JOIN ", " ON 1 = 1"},
        {"SELECT * FROM t CROSS APPLY ", ""},
        {"SELECT * FROM t OUTER APPLY ", ""},
        {"MERGE INTO t USING ", " ON 1 = 1 WHEN MATCHED THEN DELETE;"},
        {"UPDATE t SET a = 1 FROM ", ""},
        {"DELETE FROM t FROM ", ""},
        {"INSERT INTO t SELECT * FROM ", ""},
    };
    const std::string open(kDepth, '('), close(kDepth, ')');
    for (const auto& shape : shapes) {
        const auto run = [&](const std::string& inner, const std::string& afterNest) {
            ProcessOptions options;
            options.Stdin = shape.before + open + inner + close + afterNest + shape.after + "\n";
            ProcessResult r = RunKelvra({"--parser-version", "170"}, options);
            return std::pair{options.Stdin, r};
        };
        for (const auto& [inner, afterNest] : {std::pair{"SELECT 1 AS a", " AS d"}, std::pair{"a JOIN b ON 1 = 1", ""}}) {
            const auto [input, r] = run(inner, afterNest);
#if defined(__SANITIZE_ADDRESS__)
            // The sanitizer's larger frames may meet the nesting limit first.
            if (r.Exit == 2) {
                EXPECT_NE(r.Err.find("the script is nested too deeply to format"), std::string::npos) << r.Err;
                EXPECT_TRUE(r.Out == input) << shape.before << inner;
                continue;
            }
#endif
            EXPECT_EQ(r.Exit, 0) << shape.before << inner << ": " << r.Err.substr(0, 300);
            EXPECT_EQ(r.Err, "");
            EXPECT_NE(r.Out.find(inner), std::string::npos) << shape.before << inner;
        }
        const auto [input, r] = run("s", "");
        const std::string at = "1:" + std::to_string(std::string(shape.before).size() + kDepth + 1);
        EXPECT_TRUE(r.Out == input) << shape.before << ": the input did not come back unchanged";
#if defined(__SANITIZE_ADDRESS__)
        EXPECT_TRUE(r.Exit == 1 || (r.Exit == 2 && r.Err.find("nested too deeply") != std::string::npos))
            << shape.before << ": " << r.Err.substr(0, 300);
#else
        EXPECT_EQ(r.Exit, 1) << shape.before;
        EXPECT_NE(r.Err.find("could not be parsed, so it was left unchanged. " + at +
                             ": Incorrect syntax near 's'. (error 46010)"),
                  std::string::npos)
            << shape.before << ": " << r.Err.substr(0, 300);
#endif
    }
}

}  // namespace
}  // namespace kelvra::test
