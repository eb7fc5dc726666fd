// Rules every grammar shares once it has the statement: each case is read
// under every version of the chain from the first that has it, and under
// Fabric DW, and gives the same error (or dump fragment) under each.
#include "VersionPairsAcross.h"

namespace kelvra::tsql::test::versions {
namespace {

using V = TSqlGrammarVersion;

struct SharedCase {
    std::string_view sql;
    V first;                  // the first version of the chain that has the statement
    std::string_view result;  // the start of the error text, or a dump fragment
};

template <std::size_t N>
void ExpectUnderEveryVersion(const SharedCase (&cases)[N]) {
    for (const SharedCase& c : cases) {
        bool reached = false;
        for (V version : kGrammarVersionChain) {
            reached = reached || version == c.first;
            if (!reached) continue;
            const std::string out = ParseUnder(version, c.sql);
            const bool held = c.result.rfind("SQL46", 0) == 0 ? out.rfind(c.result, 0) == 0
                                                              : out.find(c.result) != std::string::npos;
            EXPECT_TRUE(held) << GrammarVersionName(version) << ": " << c.sql << "\n" << out;
        }
        const std::string fabric = ParseUnder(V::FabricDW, c.sql);
        const bool held = c.result.rfind("SQL46", 0) == 0 ? fabric.rfind(c.result, 0) == 0
                                                          : fabric.find(c.result) != std::string::npos;
        EXPECT_TRUE(held) << "FabricDW: " << c.sql << "\n" << fabric;
    }
}

// Choices made on two tokens: the failing form is reported at the first of
// them, where no alternative fits.
TEST(VersionSharedRules, ChoicesOnTwoTokensFailAtTheFirst) {
    const SharedCase cases[] = {
        // LOGON is read only before AS, so LOGON and more events fail at LOGON.
        {"CREATE TRIGGER t ON ALL SERVER FOR LOGON, CREATE_TABLE AS SELECT 1", V::Sql90,
         "SQL46010 1:36 Incorrect syntax near 'LOGON'."},
        {"CREATE TRIGGER t ON DATABASE FOR LOGON, CREATE_TABLE AS SELECT 1", V::Sql90,
         "SQL46010 1:34 Incorrect syntax near 'LOGON'."},
        {"CREATE TRIGGER t ON DATABASE FOR LOGON AS SELECT 1", V::Sql90, "SQL46044 1:34"},
        // The server scope of an event notification is a word before FOR or the statement's end.
        {"CREATE EVENT NOTIFICATION n ON SERVER TO SERVICE 's', 'x'", V::Sql90,
         "SQL46010 1:32 Incorrect syntax near 'SERVER'."},
        {"CREATE EVENT NOTIFICATION n ON QUEUE 5 FOR CREATE_TABLE TO SERVICE 's', 'x'", V::Sql90,
         "SQL46010 1:32 Incorrect syntax near 'QUEUE'."},
        {"CREATE EVENT NOTIFICATION n ON SERVERX TO SERVICE 's', 'x'", V::Sql90, "SQL46010 1:32"},
        {"CREATE EVENT NOTIFICATION n ON SERVERX FOR CREATE_TABLE TO SERVICE 's', 'x'", V::Sql90,
         "SQL46005 1:32 Expected SERVER but encountered SERVERX instead."},
        {"DROP EVENT NOTIFICATION n ON SERVER 5", V::Sql90, "SQL46010 1:30 Incorrect syntax near 'SERVER'."},
        {"CREATE EVENT NOTIFICATION n ON SERVER WITH FAN_IN FOR CREATE_TABLE TO SERVICE 's', 'x'", V::Sql90,
         "EventNotificationTarget=Server"},
        {"DROP EVENT NOTIFICATION n, m ON QUEUE dbo.q", V::Sql90, "EventNotificationTarget=Queue"},
        // ADD takes a word followed by TO or by a second word.
        {"ADD SIGNATURE FROM p BY CERTIFICATE c", V::Sql90, "SQL46010 1:5 Incorrect syntax near 'SIGNATURE'."},
        {"ADD COUNTER SIGNATURE TO p BY CERTIFICATE c", V::Sql90, "AddSignatureStatement IsCounter=true"},
        // STREAM is chosen by its word and a name after it.
        {"CREATE EXTERNAL STREAM 5", V::Sql150, "SQL46010 1:17 Incorrect syntax near 'STREAM'."},
        // HASH is a word of the choice itself.
        {"CREATE TABLE t (a INT) WITH (DISTRIBUTION = HASHED (a))", V::Sql130,
         "SQL46010 1:45 Incorrect syntax near 'HASHED'."},
        // = OFF and = ON are told apart by the value, so another value fails at '='.
        {"ALTER DATABASE d SET CHANGE_TRACKING = MAYBE", V::Sql100, "SQL46010 1:38 Incorrect syntax near '='."},
        {"ALTER DATABASE d SET QUERY_STORE = MAYBE", V::Sql130, "SQL46010 1:34 Incorrect syntax near '='."},
        // A filter that the index type refuses is reported at WHERE only after the predicate is read.
        {"CREATE TABLE t (a int, INDEX ix CLUSTERED (a) WHERE a > )", V::Sql130,
         "SQL46010 1:57 Incorrect syntax near ')'."},
        {"CREATE TABLE t (a int INDEX ix CLUSTERED WHERE a > )", V::Sql130, "SQL46010 1:52"},
        {"CREATE TABLE t (a int, INDEX ix CLUSTERED (a) WHERE a > 1)", V::Sql130,
         "SQL46010 1:47 Incorrect syntax near 'WHERE'."},
    };
    ExpectUnderEveryVersion(cases);
}

// The WHERE of a server audit is the event-session predicate: a field compared
// with a value, or a compare function of two or more parts.
TEST(VersionSharedRules, ServerAuditFilterIsAnEventPredicate) {
    const SharedCase cases[] = {
        {"CREATE SERVER AUDIT a TO APPLICATION_LOG WHERE a LIKE 'x'", V::Sql110,
         "SQL46010 1:50 Incorrect syntax near 'LIKE'."},
        {"CREATE SERVER AUDIT a TO APPLICATION_LOG WHERE 1 = a", V::Sql110, "SQL46010 1:48 Incorrect syntax near '1'."},
        {"ALTER SERVER AUDIT a WHERE a = b", V::Sql110, "SQL46010 1:32 Incorrect syntax near 'b'."},
        {"ALTER SERVER AUDIT a WHERE f(q, 1)", V::Sql110, "SQL46010 1:29 Incorrect syntax near '('."},
        {"ALTER SERVER AUDIT a WHERE p.f(q, 1)", V::Sql110, "Where: EventDeclarationCompareFunctionParameter"},
        {"CREATE SERVER AUDIT a TO APPLICATION_LOG WHERE a NOT LIKE 'x%' AND NOT (b = -1 OR c <> N'y')", V::Sql110,
         "BooleanComparisonType=13"},
    };
    ExpectUnderEveryVersion(cases);
}

}  // namespace
}  // namespace kelvra::tsql::test::versions
