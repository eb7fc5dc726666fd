// Scripts the printer once laid out wrongly: printed twice, a comment lost
// or doubled, an identifier GO put where it reads as a batch separator, or a
// result that a second pass changes.  Each must format, keep its comments
// once, and stay as it is when formatted again (ExpectLayout checks both).
#include "LayoutCases.h"

using namespace kelvra::test;
using kelvra::formatter::FormatOptions;

namespace {

FormatOptions Version(int version) {
    FormatOptions o = FormatOptions::Default();
    o.ParserVersion = version;
    return o;
}

}  // namespace

TEST(StableLayout, CursorQueryWithForClauseAndNoFrom) {
    // The FOR of the query's own clause is its first token: the cursor's FOR
    // before SELECT is not taken for it.
    const LayoutCase cases[] = {
        {"FOR UPDATE OF", "DECLARE c CURSOR FOR SELECT 1 FOR UPDATE OF a",
         "DECLARE c CURSOR FOR\nSELECT 1 FOR UPDATE OF a"},
        {"FOR UPDATE", "DECLARE c CURSOR FOR SELECT 1 FOR UPDATE", "DECLARE c CURSOR FOR\nSELECT 1 FOR UPDATE"},
        {"FOR XML", "DECLARE c CURSOR FOR SELECT 1 FOR XML AUTO", "DECLARE c CURSOR FOR\nSELECT 1 FOR XML AUTO"},
        {"SET to a cursor", "SET @c = CURSOR FOR SELECT 1 FOR UPDATE", "SET @c = CURSOR FOR\nSELECT 1 FOR UPDATE"},
        {"under 160", "DECLARE c CURSOR FOR SELECT 1 FOR UPDATE", "DECLARE c CURSOR FOR\nSELECT 1 FOR UPDATE",
         Version(160)},
        {"under Fabric DW", "DECLARE c CURSOR FOR SELECT 1 FOR XML AUTO",
         "DECLARE c CURSOR FOR\nSELECT 1 FOR XML AUTO", Version(0)},
    };
    ExpectLayouts(cases);
}

TEST(StableLayout, CommentAmongWordsBeforeAStatementsRange) {
    // END CONVERSATION lies before the statement's range: a comment between
    // the words belongs to the batch, and is written once, where it stood.
    const LayoutCase cases[] = {
        {"first of a batch", "END /*c*/ CONVERSATION @h", "END /*c*/ CONVERSATION @h"},
        {"after a GO", "SELECT 1\nGO\nEND /*c*/ CONVERSATION @h", "SELECT 1\nGO\nEND /*c*/ CONVERSATION @h"},
        {"with a comment before it", "/*a*/ END /*c*/ CONVERSATION @h", "/*a*/ END /*c*/ CONVERSATION @h"},
        {"a line comment", "END -- c\nCONVERSATION @h;", "END -- c\nCONVERSATION @h;"},
    };
    ExpectLayouts(cases);
}
