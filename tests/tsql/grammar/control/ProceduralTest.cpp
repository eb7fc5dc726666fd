// Cursors, RAISERROR, THROW, WAITFOR, conversations and the SET forms, as
// whole scripts.
#include "../names/NamesTestSupport.h"

namespace kelvra::tsql::test::control {
namespace {

using names::Case;
using names::ParseScript;

// Each case names a fragment the dump must contain, or the exact error text.
template <std::size_t N>
void ExpectFragments(const Case (&cases)[N]) {
    for (const Case& c : cases) {
        const std::string out = ParseScript(c.sql);
        if (std::string_view(c.expected).starts_with("SQL"))
            EXPECT_EQ(out, c.expected) << c.sql;
        else
            EXPECT_NE(out.find(c.expected), std::string::npos) << c.sql << "\n" << out;
    }
}

TEST(Procedural, DeclareCursorsAndVariables) {
    const Case cases[] = {
        {"DECLARE c INSENSITIVE SCROLL CURSOR FOR SELECT 1", "DeclareCursorStatement\n"
                                                             "  Name: Identifier Value=\"c\"\n"
                                                             "  CursorDefinition: CursorDefinition\n"
                                                             "    Options[2]\n"
                                                             "      CursorOption CursorOptionKind=Insensitive\n"
                                                             "      CursorOption CursorOptionKind=Scroll\n"},
        {"DECLARE c CURSOR LOCAL FAST_FORWARD FOR SELECT a FROM t FOR UPDATE",
         "      CursorOption CursorOptionKind=FastForward\n"
         "    Select: SelectStatement\n"
         "      QueryExpression: QuerySpecification\n"
         "        ForClause: UpdateForClause\n"},
        {"DECLARE c CURSOR FOR WITH x AS (SELECT 1 AS a) SELECT a FROM x", "WithCtesAndXmlNamespaces"},
        {"DECLARE @c CURSOR", "DataType: SqlDataTypeReference SqlDataTypeOption=Cursor\n"},
        {"DECLARE @a INT NOT NULL = 1", "      Nullable: NullableConstraintDefinition\n"
                                        "      Value: IntegerLiteral Value=\"1\"\n"},
        {"DECLARE @t TABLE (a int)", "DeclareTableVariableStatement\n"
                                     "  Body: DeclareTableVariableBody\n"
                                     "    VariableName: Identifier Value=\"@t\"\n"},
        {"SET @c = CURSOR FAST_FORWARD FOR SELECT 1", "SetVariableStatement\n"
                                                     "  Variable: VariableReference Name=\"@c\"\n"
                                                     "  CursorDefinition: CursorDefinition\n"},
        {"SET @p.X = 5", "SetVariableStatement SeparatorType=Dot\n"},
        {"SET @p::M(1, DEFAULT)", "SetVariableStatement SeparatorType=DoubleColon IsMethodCall=true\n"},
        {"DECLARE c LOCAL CURSOR FOR SELECT 1", "SQL46010 1:11 Incorrect syntax near 'LOCAL'."},
        {"DECLARE c CURSOR INSENSITIVE FOR SELECT 1", "SQL46010 1:18 Incorrect syntax near 'INSENSITIVE'."},
        {"DECLARE c CURSOR FAST FOR SELECT 1", "SQL46010 1:18 Incorrect syntax near 'FAST'."},
        {"DECLARE @a INT = 1 NOT NULL", "SQL46010 1:20 Incorrect syntax near 'NOT'."},
    };
    ExpectFragments(cases);
}

TEST(Procedural, CursorStatements) {
    const Case cases[] = {
        {"FETCH NEXT FROM c INTO @a, @b", "FetchCursorStatement\n"
                                          "  Cursor: CursorId\n"
                                          "    Name: IdentifierOrValueExpression\n"
                                          "      Identifier: Identifier Value=\"c\"\n"
                                          "  FetchType: FetchType FetchOrientation=Next\n"
                                          "  IntoVariables[2]\n"},
        {"FETCH ABSOLUTE -2 FROM GLOBAL c", "  Cursor: CursorId IsGlobal=true\n"},
        {"FETCH ABSOLUTE -2 FROM GLOBAL c", "    RowOffset: UnaryExpression UnaryExpressionType=Negative\n"},
        {"FETCH RELATIVE @n FROM @cur", "      ValueExpression: VariableReference Name=\"@cur\"\n"},
        {"FETCH c; FETCH FROM c", "FetchCursorStatement\n"
                                  "  Cursor: CursorId\n"
                                  "    Name: IdentifierOrValueExpression\n"
                                  "      Identifier: Identifier Value=\"c\"\n"
                                  "FetchCursorStatement\n"},
        {"OPEN c CLOSE @c DEALLOCATE GLOBAL c", "OpenCursorStatement\n"},
        {"OPEN c CLOSE @c DEALLOCATE GLOBAL c", "CloseCursorStatement\n"},
        {"OPEN c CLOSE @c DEALLOCATE GLOBAL c", "DeallocateCursorStatement\n  Cursor: CursorId IsGlobal=true\n"},
        {"FETCH ABSOLUTE FROM c", "SQL46010 1:7 Incorrect syntax near 'ABSOLUTE'."},
        {"FETCH NEXT 5 FROM c", "SQL46010 1:7 Incorrect syntax near 'NEXT'."},
        {"FETCH SIDEWAYS FROM c", "SQL46010 1:7 Incorrect syntax near 'SIDEWAYS'."},
        {"OPEN c 'x'", "SQL46010 1:6 Incorrect syntax near 'c'."},
        // GLOBAL before a bracketed name still opens and closes a cursor.
        {"OPEN GLOBAL [c]", "OpenCursorStatement\n  Cursor: CursorId IsGlobal=true\n"},
        {"CLOSE GLOBAL [c]", "CloseCursorStatement\n  Cursor: CursorId IsGlobal=true\n"},
    };
    ExpectFragments(cases);
}

TEST(Procedural, RaiseErrorThrowAndWaitFor) {
    const Case cases[] = {
        {"RAISERROR (50001, 16, 1) WITH LOG, NOWAIT, LOG", "RaiseErrorStatement RaiseErrorOptions=Log|NoWait\n"},
        {"RAISERROR ('msg', 16, 1, 'a', 2, -3)", "  OptionalParameters[3]\n"
                                                 "    StringLiteral Value=\"a\"\n"
                                                 "    IntegerLiteral Value=\"2\"\n"
                                                 "    UnaryExpression UnaryExpressionType=Negative\n"},
        {"RAISERROR (@m, @s, 1)", "  SecondParameter: VariableReference Name=\"@s\"\n"},
        {"THROW; PRINT 1", "ThrowStatement\nPrintStatement\n"},
        {"THROW 50000, @msg, 1", "ThrowStatement\n"
                                 "  ErrorNumber: IntegerLiteral Value=\"50000\"\n"
                                 "  Message: VariableReference Name=\"@msg\"\n"
                                 "  State: IntegerLiteral Value=\"1\"\n"},
        {"WAITFOR DELAY '00:00:01'", "WaitForStatement\n  Parameter: StringLiteral Value=\"00:00:01\"\n"},
        {"WAITFOR TIME @t", "WaitForStatement WaitForOption=Time\n"},
        {"WAITFOR (RECEIVE * FROM q), TIMEOUT 100", "WaitForStatement WaitForOption=Statement\n"
                                                   "  Timeout: IntegerLiteral Value=\"100\"\n"
                                                   "  Statement: ReceiveStatement\n"},
        {"WAITFOR (GET CONVERSATION GROUP @g FROM q)", "  Statement: GetConversationGroupStatement\n"},
        {"RAISERROR (50001, 16, 1) WITH NOLOG", "SQL46010 1:31 Incorrect syntax near 'NOLOG'."},
        {"THROW 50000, 'x'", "SQL46029 1:17 Unexpected end of file occurred."},
        {"WAITFOR SOON '00:01'", "SQL46010 1:9 Incorrect syntax near 'SOON'."},
        {"WAITFOR (RECEIVE * FROM q), TIMEOUTS 100", "SQL46005 1:29 Expected TIMEOUT but encountered TIMEOUTS instead."},
    };
    ExpectFragments(cases);
}

TEST(Procedural, Conversations) {
    const Case cases[] = {
        {"RECEIVE TOP (1) * FROM q INTO @t WHERE conversation_group_id = @g",
         "ReceiveStatement IsConversationGroupIdWhere=true\n  Top: IntegerLiteral Value=\"1\"\n"},
        {"RECEIVE @m = message_body, status FROM dbo.q", "  SelectElements[2]\n    SelectSetVariable"},
        {"SEND ON CONVERSATION (@h1, @h2) MESSAGE TYPE m (@b)", "SendStatement\n"
                                                               "  ConversationHandles[2]\n"},
        {"SEND ON CONVERSATION @h; PRINT 1", "SendStatement\n  ConversationHandles[1]\n"},
        {"END CONVERSATION @h WITH CLEANUP", "EndConversationStatement WithCleanup=true\n"},
        {"END CONVERSATION @h WITH ERROR = 1 DESCRIPTION = 'x'", "  ErrorCode: IntegerLiteral Value=\"1\"\n"},
        {"MOVE CONVERSATION @h TO @g", "MoveConversationStatement\n"},
        {"BEGIN CONVERSATION TIMER (@h) TIMEOUT = 60", "BeginConversationTimerStatement\n"
                                                        "  Handle: VariableReference Name=\"@h\"\n"
                                                        "  Timeout: IntegerLiteral Value=\"60\"\n"},
        {"DISABLE TRIGGER ALL ON ALL SERVER", "EnableDisableTriggerStatement IsAll=true\n"
                                              "  TriggerObject: TriggerObject TriggerScope=AllServer\n"},
        {"ENABLE TRIGGER t1, s.t2 ON dbo.tab", "EnableDisableTriggerStatement TriggerEnforcement=Enable\n"
                                               "  TriggerNames[2]\n"},
        {"BEGIN CONVERSATION TIMER (@h) TIMEOUTS = 60",
         "SQL46005 1:31 Expected TIMEOUT but encountered TIMEOUTS instead."},
        {"RECEIVE * FROM q WHERE other_word = @g",
         "SQL46005 1:24 Expected CONVERSATION_HANDLE but encountered other_word instead."},
        {"END CONVERSATION @h WITH CLEAN", "SQL46005 1:26 Expected CLEANUP but encountered CLEAN instead."},
    };
    ExpectFragments(cases);
    // The statement starts at the handle, not at END.
    EXPECT_NE(ParseScript("END CONVERSATION @h", true, true).find("EndConversationStatement @4..4"),
              std::string::npos);
}

TEST(Procedural, SetForms) {
    const Case cases[] = {
        {"SET NOCOUNT, NOCOUNT ON", "PredicateSetStatement IsOn=true SetOptions=NoCount\n"},
        {"SET STATISTICS IO, TIME ON", "SetStatisticsStatement IsOn=true SetStatisticsOptions=IO|Time\n"},
        {"SET STATISTICS XML OFF", "SetStatisticsStatement SetStatisticsOptions=Xml\n"},
        {"SET OFFSETS SELECT, STATEMENT, PARAM ON", "SetOffsetsStatement IsOn=true SetOffsets=Select|Statement|Param\n"},
        {"SET IDENTITY_INSERT dbo.t ON", "SetIdentityInsertStatement IsOn=true\n  Table: SchemaObjectName\n"},
        {"SET TEXTSIZE -1", "SetTextSizeStatement\n  TextSize: UnaryExpression UnaryExpressionType=Negative\n"},
        {"SET ERRLVL 5", "SetErrorLevelStatement\n  Level: IntegerLiteral Value=\"5\"\n"},
        {"SET LANGUAGE us_english", "    GeneralSetCommand GeneralSetCommandType=Language\n"
                                    "      Parameter: IdentifierLiteral Value=\"us_english\"\n"},
        {"SET DATEFORMAT dmy, DATEFIRST 7", "  Commands[2]\n"},
        {"SET DEADLOCK_PRIORITY -5", "GeneralSetCommand GeneralSetCommandType=DeadlockPriority\n"},
        {"SET CONTEXT_INFO 0x01", "      Parameter: BinaryLiteral Value=\"0x01\"\n"},
        {"SET FIPS_FLAGGER OFF", "SetCommandStatement\n  Commands[1]\n    SetFipsFlaggerCommand\n"},
        {"SET FIPS_FLAGGER 'ENTRY'", "SetFipsFlaggerCommand FipsComplianceLevel=Entry\n"},
        {"SET OFFSETS PARAMS ON", "SQL46005 1:13 Expected PARAM but encountered PARAMS instead."},
        {"SET DISABLE_DEF_CNST_CHK ON", "SQL46010 1:5 Incorrect syntax near 'DISABLE_DEF_CNST_CHK'."},
        {"SET BOGUS 1", "SQL46010 1:5 Incorrect syntax near 'BOGUS'."},
        {"SET FIPS_FLAGGER 'HALF'", "SQL46010 1:18 Incorrect syntax near ''HALF''."},
    };
    ExpectFragments(cases);
}

TEST(Procedural, ReceiveAssignments) {
    const Case cases[] = {
        // A variable before any assignment operator takes the column.
        {"RECEIVE @m += message_body, @n ||= x FROM q", "    SelectSetVariable AssignmentKind=AddEquals\n"},
        {"RECEIVE @n ||= x FROM q", "    SelectSetVariable AssignmentKind=ConcatEquals\n"},
        // RECEIVE has no alias = column form: the name before '=' fits no item.
        {"RECEIVE h = conversation_handle FROM q", "SQL46010 1:9 Incorrect syntax near 'h'."},
        {"WAITFOR (RECEIVE 'b' = message_body FROM q)", "SQL46010 1:18 Incorrect syntax near ''b''."},
        {"RECEIVE conversation_handle h, message_body AS 'b' FROM q", "      Alias: IdentifierOrValueExpression\n"},
    };
    ExpectFragments(cases);
}

}  // namespace
}  // namespace kelvra::tsql::test::control
