// The house layout of control of flow, EXECUTE, variable assignments, DBCC,
// cursors, RAISERROR, PRINT and the small statements.
#include "LayoutCases.h"

using namespace kelvra::test;
using kelvra::formatter::FormatOptions;
using kelvra::formatter::KeywordCase;

namespace {

FormatOptions Lower() {
    return Options([](FormatOptions& o) { o.KeywordCase = KeywordCase::Lower; });
}
FormatOptions Leading(int width) {
    FormatOptions o = Width(width);
    o.LeadingCommas = true;
    return o;
}

}  // namespace

TEST(ControlLayout, IfAndWhile) {
    const LayoutCase cases[] = {
        {"single statements go one level deeper, ELSE starts a line", "if @a = 1 select 1 else select 2",
         "IF @a = 1\n    SELECT 1\nELSE\n    SELECT 2"},
        {"blocks start at the keyword's indentation",
         "IF @a = 1 BEGIN SELECT 1 END ELSE BEGIN SELECT 2 END",
         "IF @a = 1\nBEGIN\n    SELECT 1\nEND\nELSE\nBEGIN\n    SELECT 2\nEND"},
        {"ELSE IF chain keeps one indentation",
         "if @a = 1 select 1 else if @a = 2 select 2 else if @a = 3 select 3 else select 4",
         "IF @a = 1\n    SELECT 1\nELSE IF @a = 2\n    SELECT 2\nELSE IF @a = 3\n    SELECT 3\nELSE\n    SELECT 4"},
        {"nested IF inside a block", "if @a = 1 begin if @b = 2 print 'x' end",
         "IF @a = 1\nBEGIN\n    IF @b = 2\n        PRINT 'x'\nEND"},
        {"the inner statement writes the semicolon once", "if @a = 1 select 1; else select 2;",
         "IF @a = 1\n    SELECT 1;\nELSE\n    SELECT 2;"},
        {"WHILE with a single statement and with a block", "while @i < 10 set @i += 1 while 1 = 1 begin break end",
         "WHILE @i < 10\n    SET @i += 1\nWHILE 1 = 1\nBEGIN\n    BREAK\nEND"},
        {"long IF condition aligns three columns in",
         "if @aaaaaaaaaaaa = 1 and @bbbbbbbbbbbbbbbbbb = 2 and @cccccccccc = 3 select 1",
         "IF @aaaaaaaaaaaa = 1\n   AND @bbbbbbbbbbbbbbbbbb = 2\n   AND @cccccccccc = 3\n    SELECT 1", Width(40)},
        {"long WHILE condition aligns six columns in",
         "while @aaaaaaaaaaaa = 1 and @bbbbbbbbbbbbbbbbbb = 2 select 1",
         "WHILE @aaaaaaaaaaaa = 1\n      AND @bbbbbbbbbbbbbbbbbb = 2\n    SELECT 1", Width(40)},
        {"lower keyword case", "IF @A = 1 SELECT 1 ELSE SELECT 2", "if @A = 1\n    select 1\nelse\n    select 2",
         Lower()},
    };
    ExpectLayouts(cases);
}

TEST(ControlLayout, IfAndWhileComments) {
    const LayoutCase cases[] = {
        {"end-of-line comment after the condition stays on the IF line", "if @a = 1 -- why\n  select 1",
         "IF @a = 1 -- why\n    SELECT 1"},
        {"own-line comment before the branch stays above it", "if @a = 1\n  -- own line\n  select 1",
         "IF @a = 1\n    -- own line\n    SELECT 1"},
        {"own-line block comment with more on its line after an own-line line comment starts its own line",
         "begin\nprint 1\n-- b\n/* c */ -- d\nend", "BEGIN\n    PRINT 1\n    -- b\n    /* c */ -- d\nEND"},
        {"comment of the ELSE branch is written before ELSE",
         "if @a = 1\n  select 1\n-- about else\nelse\n  select 2",
         "IF @a = 1\n    SELECT 1\n-- about else\nELSE\n    SELECT 2"},
        {"end-of-line comment after ELSE stays on the ELSE line", "if @a = 1 select 1\nelse -- x\n  select 2",
         "IF @a = 1\n    SELECT 1\nELSE -- x\n    SELECT 2"},
        {"comments after END and after the WHILE condition",
         "if @a = 1\nbegin\n  select 1\nend -- z\nelse\n  select 2\nwhile @a = 1 -- q\nbegin\n  select 1\nend",
         "IF @a = 1\nBEGIN\n    SELECT 1\nEND -- z\nELSE\n    SELECT 2\nWHILE @a = 1 -- q\nBEGIN\n    SELECT 1\nEND"},
        {"block comments inside the line stay inline", "if @a = 1 /* c */ select 1 /* d */ else /* e */ select 2",
         "IF @a = 1 /* c */\n    SELECT 1 /* d */\nELSE /* e */ SELECT 2"},
    };
    ExpectLayouts(cases);
}

TEST(ControlLayout, TryCatch) {
    const LayoutCase cases[] = {
        {"four block keywords on lines of their own", "begin try select 1 end try begin catch select 2 end catch;",
         "BEGIN TRY\n    SELECT 1\nEND TRY\nBEGIN CATCH\n    SELECT 2\nEND CATCH;"},
        {"empty CATCH block on two lines", "begin try select 1 end try begin catch end catch",
         "BEGIN TRY\n    SELECT 1\nEND TRY\nBEGIN CATCH\nEND CATCH"},
        {"empty CATCH block holding a comment, and a comment after END TRY",
         "begin try\n  -- first\n  select 1 -- one\nend try -- et\nbegin catch\n  -- only a comment\nend catch;",
         "BEGIN TRY\n    -- first\n    SELECT 1 -- one\nEND TRY -- et\nBEGIN CATCH\n    -- only a comment\nEND CATCH;"},
        {"comment before BEGIN CATCH stays before it",
         "begin try select 1 end try\n-- handler\nbegin catch select 2 end catch",
         "BEGIN TRY\n    SELECT 1\nEND TRY\n-- handler\nBEGIN CATCH\n    SELECT 2\nEND CATCH"},
        {"TRY inside a block", "begin begin try select 1 end try begin catch throw end catch end",
         "BEGIN\n    BEGIN TRY\n        SELECT 1\n    END TRY\n    BEGIN CATCH\n        THROW\n    END CATCH\nEND"},
    };
    ExpectLayouts(cases);
}

TEST(ControlLayout, EndConversationAndDbcc) {
    const LayoutCase cases[] = {
        {"END CONVERSATION with cleanup is re-cased", "print 1; end conversation @h with cleanup;",
         "PRINT 1;\nEND CONVERSATION @h WITH CLEANUP;"},
        {"END CONVERSATION in a block", "begin end   conversation @h end", "BEGIN\n    END CONVERSATION @h\nEND"},
        {"END CONVERSATION first in a batch writes its words once, re-cased",
         "end conversation @h\ngo\n-- c\nend conversation @h with cleanup",
         "END CONVERSATION @h\nGO\n-- c\nEND CONVERSATION @h WITH CLEANUP"},
        {"END CONVERSATION with an error keeps its source text",
         "print 1 end conversation @h with error = 1 description = 'x';",
         "PRINT 1\nend conversation @h with error = 1 description = 'x';"},
        {"DBCC command and option words are keywords", "dbcc checkdb(N'Sales') with no_infomsgs",
         "DBCC CHECKDB(N'Sales') WITH NO_INFOMSGS"},
        {"DBCC of an extended routine is printed generically", "dbcc xp_myproc (free)", "dbcc xp_myproc (free)"},
        {"an address lexed as numbers that begin with their point keeps its source text",
         "CREATE ENDPOINT e AS TCP (LISTENER_PORT = 5022, LISTENER_IP = (10.0.0.1)) FOR DATABASE_MIRRORING (ROLE = ALL)",
         "CREATE ENDPOINT e AS TCP (LISTENER_PORT = 5022, LISTENER_IP = (10.0.0.1)) FOR DATABASE_MIRRORING (ROLE = ALL)"},
        {"DBCC under lower case", "DBCC CHECKDB(N'Sales') WITH NO_INFOMSGS", "dbcc checkdb(N'Sales') with no_infomsgs",
         Lower()},
    };
    ExpectLayouts(cases);
}

TEST(ControlLayout, Assignments) {
    const LayoutCase cases[] = {
        {"compound operator as written", "set @total+=@amount", "SET @total += @amount"},
        {"long value breaks one level deeper",
         "set @total = @aaaaaaaaaaaaaaaaaaa + @bbbbbbbbbbbbbbbbbbbbbbbbbbbb + @cccccccccccccccccccccc",
         "SET @total = @aaaaaaaaaaaaaaaaaaa +\n    @bbbbbbbbbbbbbbbbbbbbbbbbbbbb +\n    @cccccccccccccccccccccc", Width(40)},
        {"own-line comment before the value", "set @v =\n  -- own\n  1", "SET @v =\n    -- own\n    1"},
        {"cursor variable", "set @c = cursor fast_forward for select a from t",
         "SET @c = CURSOR FAST_FORWARD FOR\nSELECT a FROM t"},
        {"method call keeps its compact form", "set @x . method ( 1 ,2 )", "SET @x.method(1, 2)"},
        {"select-list assignments", "select @a=1, @b  =  2", "SELECT @a = 1, @b = 2"},
        {"end-of-line comment after the operator ends its line",
         "set @sql += -- next part\n  iif(1 = 0, 1, 2)", "SET @sql += -- next part\n    IIF(1 = 0, 1, 2)"},
        {"end-of-line comment after a select-list operator ends its line",
         "select @sql += -- next part\n  iif(1 = 0, 1, 2) from t",
         "SELECT\n    @sql += -- next part\n    IIF(1 = 0, 1, 2)\nFROM t"},
        {"end-of-line comment after the value stays there", "set @v = 1 -- one\nset @w = 2",
         "SET @v = 1 -- one\nSET @w = 2"},
    };
    ExpectLayouts(cases);
}

TEST(ControlLayout, Execute) {
    const LayoutCase cases[] = {
        {"named arguments and OUTPUT on one line", "exec dbo.p @a = 1, @b = @x output",
         "EXEC dbo.p @a = 1, @b = @x OUTPUT"},
        {"arguments one per line when too long",
         "exec dbo.some_long_procedure @parameter_one = 1, @parameter_two = 'two', @three = @three output",
         "EXEC dbo.some_long_procedure\n    @parameter_one = 1,\n    @parameter_two = 'two',\n    @three = @three OUTPUT",
         Width(40)},
        {"leading commas in a broken argument list", "exec dbo.some_long_procedure @one = 1, @two = 2, @three = 3",
         "EXEC dbo.some_long_procedure\n      @one = 1\n    , @two = 2\n    , @three = 3", Leading(30)},
        {"status variable as written", "execute @rc = dbo.p", "EXECUTE @rc = dbo.p"},
        {"dynamic SQL", "exec ( 'SELECT ' + @cols + ' FROM t' )", "EXEC ('SELECT ' + @cols + ' FROM t')"},
        {"dynamic SQL breaks after each plus", "exec ('SELECT aaaaaaaaaaaaaaaa ' + @cols + ' FROM tttttttttttt')",
         "EXEC ('SELECT aaaaaaaaaaaaaaaa ' +\n@cols +\n' FROM tttttttttttt')", Width(40)},
        {"dynamic SQL at a linked server", "exec ('select 1') at server1", "EXEC ('select 1') AT server1"},
        {"WITH RECOMPILE re-cased", "exec dbo.p with recompile", "EXEC dbo.p WITH RECOMPILE"},
        {"result set definitions keep their source text", "exec dbo.p with result sets ((a int))",
         "exec dbo.p with result sets ((a int))"},
        {"comment before WITH RECOMPILE keeps the source text", "exec dbo.p /* c */ with recompile",
         "exec dbo.p /* c */ with recompile"},
        {"end-of-line comments after arguments", "exec dbo.p @a = 1, -- first\n  @b = 2",
         "EXEC dbo.p\n    @a = 1, -- first\n    @b = 2"},
        {"block comment between arguments", "exec dbo.p 1, /* two */ 2", "EXEC dbo.p 1, /* two */ 2"},
        {"bare procedure name at the start of a batch keeps its source text", "dbo.p   1", "dbo.p   1"},
    };
    ExpectLayouts(cases);
}

TEST(ControlLayout, SmallStatementsAndCursors) {
    const LayoutCase cases[] = {
        {"transactions", "begin tran t1 commit rollback transaction @name save tran s",
         "BEGIN TRAN t1\nCOMMIT\nROLLBACK TRANSACTION @name\nSAVE TRAN s"},
        // WORK lies past the statement's range and is cased as its word.
        {"COMMIT WORK and ROLLBACK WORK", "commit work\nrollback work\nif 1=1 commit work else rollback work;",
         "COMMIT WORK\nROLLBACK WORK\nIF 1 = 1\n    COMMIT WORK\nELSE\n    ROLLBACK WORK;"},
        {"global cursor statements", "open global c; close global c; deallocate global c",
         "OPEN GLOBAL c;\nCLOSE GLOBAL c;\nDEALLOCATE GLOBAL c"},
        {"FETCH into two variables", "fetch next from c into @a,@b", "FETCH NEXT FROM c INTO @a, @b"},
        {"FETCH ABSOLUTE keeps its variable", "fetch absolute @n from c", "FETCH ABSOLUTE @n FROM c"},
        {"DROP TABLE IF EXISTS with two tables", "drop table if exists dbo.T1 , t2", "DROP TABLE IF EXISTS dbo.T1, t2"},
        {"TRUNCATE TABLE", "truncate table t", "TRUNCATE TABLE t"},
        {"words after a name's own-line comment start the next line", "drop trigger safety\n-- c\non database",
         "DROP TRIGGER safety\n-- c\nON DATABASE"},
        {"own-line comment of the table name before the semicolon: the semicolon on the next line",
         "truncate table n\n-- c\n;with d (i) as (select 1) select i from d",
         "TRUNCATE TABLE n\n-- c\n;\nWITH d (i) AS (\n    SELECT 1\n)\nSELECT i FROM d"},
        {"comment between the semicolons of a statement without children",
         "set nocount on; -- c\n;with c as (select 1 a) select a from c",
         "SET NOCOUNT ON; -- c\n;WITH c AS (\n    SELECT 1 a\n)\nSELECT a FROM c"},
        {"TRUNCATE TABLE with partitions keeps its source text", "truncate table t with (partitions (1, 2));",
         "truncate table t with (partitions (1, 2));"},
        {"UPDATE STATISTICS re-cases its option words", "update statistics t (s1, s2) with fullscan, norecompute",
         "UPDATE STATISTICS t(s1, s2) WITH FULLSCAN, NORECOMPUTE"},
        {"THROW with arguments and alone", "throw 50000,'x',1 throw", "THROW 50000, 'x', 1\nTHROW"},
        {"WAITFOR DELAY keeps the string", "waitfor delay '00:00:01'", "WAITFOR DELAY '00:00:01'"},
        {"RETURN, GOTO and SET IDENTITY_INSERT", "return 1 goto lbl set identity_insert dbo.t on",
         "RETURN 1\nGOTO lbl\nSET IDENTITY_INSERT dbo.t ON"},
        {"ALTER TABLE ADD of a short column", "alter table t add c int", "ALTER TABLE t ADD c INT"},
        {"DECLARE CURSOR puts the SELECT on the next line", "declare c cursor local fast_forward for select a from t",
         "DECLARE c CURSOR LOCAL FAST_FORWARD FOR\nSELECT a FROM t"},
        {"a comment among the cursor options keeps the definition's source text",
         "declare c cursor local /* opt */ fast_forward for select 1",
         "DECLARE c CURSOR local /* opt */ fast_forward for select 1"},
        {"end-of-line comment after a FETCH variable", "fetch next from c into @a, -- x\n @b",
         "FETCH NEXT FROM c INTO @a -- x\n, @b"},
    };
    ExpectLayouts(cases);
}

TEST(ControlLayout, RaiserrorAndPrint) {
    const LayoutCase cases[] = {
        {"no blank before the parenthesis, options re-cased", "raiserror ('x', 16, 1) with nowait",
         "RAISERROR('x', 16, 1) WITH NOWAIT"},
        {"substitution arguments in source order", "raiserror('%s %d', 16, 1, @s, @d)",
         "RAISERROR('%s %d', 16, 1, @s, @d)"},
        {"one argument per line when too long",
         "raiserror ('a fairly long message text %s', 16, 1, @some_argument) with nowait, log",
         "RAISERROR(\n    'a fairly long message text %s',\n    16,\n    1,\n    @some_argument\n) WITH NOWAIT, LOG",
         Width(40)},
        {"end-of-line comment after an argument breaks the list", "raiserror ('x', -- sev\n 16, 1) with nowait",
         "RAISERROR(\n    'x', -- sev\n    16,\n    1\n) WITH NOWAIT"},
        {"PRINT of a literal", "print   'hello'", "PRINT 'hello'"},
        {"own-line comment before the PRINT value", "print\n  -- p\n  'x'", "PRINT\n    -- p\n    'x'"},
        {"long PRINT expression breaks one level deeper",
         "print 'aaaaaaaaaaaaaaaaaaaaa' + @bbbbbbbbbbbbbbbbbbbbbbbbbbb + 'ccccccccc'",
         "PRINT 'aaaaaaaaaaaaaaaaaaaaa' +\n    @bbbbbbbbbbbbbbbbbbbbbbbbbbb +\n    'ccccccccc'", Width(40)},
    };
    ExpectLayouts(cases);
}

TEST(ControlLayout, WordStatements) {
    const LayoutCase cases[] = {
        {"USE keeps the database name", "use [Master]", "USE [Master]"},
        {"GRANT: permissions re-cased, columns and principals as written",
         "grant select (a, B), view definition on dbo.T to [u1], U2 with grant option",
         "GRANT SELECT (a, B), VIEW DEFINITION ON dbo.T TO [u1], U2 WITH GRANT OPTION"},
        {"REVOKE and DENY", "revoke all on t from u cascade; deny execute on schema::dbo to public",
         "REVOKE ALL ON t FROM u CASCADE;\nDENY EXECUTE ON SCHEMA::dbo TO PUBLIC"},
        {"option words read as identifiers are re-cased", "alter database [d] set recovery simple with no_wait",
         "ALTER DATABASE [d] SET RECOVERY SIMPLE WITH NO_WAIT"},
        {"ALTER INDEX with options", "alter index all on dbo.t rebuild with (fillfactor = 90, online = on)",
         "ALTER INDEX ALL ON dbo.t REBUILD WITH (FILLFACTOR = 90, ONLINE = ON)"},
        {"ALTER TABLE ... ALTER COLUMN and DROP CONSTRAINT",
         "alter table t alter column a int not null\nalter table t drop constraint pk_t",
         "ALTER TABLE t ALTER COLUMN a INT NOT NULL\nALTER TABLE t DROP CONSTRAINT pk_t"},
        {"BACKUP keeps its strings", "backup database d to disk = 'c:\\X.bak' with init",
         "BACKUP DATABASE d TO DISK = 'c:\\X.bak' WITH INIT"},
        {"statements of one word", "reconfigure with override\ncheckpoint\nrevert",
         "RECONFIGURE WITH OVERRIDE\nCHECKPOINT\nREVERT"},
        {"lower keyword case", "USE [Master]; CHECKPOINT", "use [Master];\ncheckpoint", Lower()},
        {"a comment inside keeps its place", "grant select /* read */ on t to u",
         "GRANT SELECT /* read */ ON t TO u"},
        // The words after a line comment continue one level deeper, without
        // the blank that separated them (it would begin their line).
        {"a comment at the end of the line", "create sequence dbo.s -- ids\n start with 1",
         "CREATE SEQUENCE dbo.s -- ids\n    START WITH 1"},
    };
    ExpectLayouts(cases);
}

namespace {

FormatOptions Version(int version) {
    FormatOptions o = FormatOptions::Default();
    o.ParserVersion = version;
    return o;
}

}  // namespace

// Some options keep their value (or the statement its option) outside their
// token range, so the statement, and its batch with it, stops short of its
// tokens: the rest joins the statement on its line, before its comments.
TEST(ControlLayout, TokensPastTheStatementsRange) {
    const char* maxdop = "ALTER DATABASE SCOPED CONFIGURATION SET MAXDOP = 8";
    const LayoutCase cases[] = {
        {"the last statement of the script", maxdop, maxdop},
        {"a comment after it stays after the value", "ALTER DATABASE SCOPED CONFIGURATION SET MAXDOP = 8 -- c",
         "ALTER DATABASE SCOPED CONFIGURATION SET MAXDOP = 8 -- c"},
        {"and before the next statement, which leads with it",
         "ALTER DATABASE SCOPED CONFIGURATION SET MAXDOP = 8 -- c\n\n-- own line\nSELECT 1",
         "ALTER DATABASE SCOPED CONFIGURATION SET MAXDOP = 8 -- c\n\n-- own line\nSELECT 1"},
        {"inside IF, one level deeper", "if 1=1 ALTER DATABASE SCOPED CONFIGURATION SET MAXDOP = 8",
         "IF 1 = 1\n    ALTER DATABASE SCOPED CONFIGURATION SET MAXDOP = 8"},
        {"comments before the GO stay before it",
         "ALTER DATABASE SCOPED CONFIGURATION SET MAXDOP = 8 -- c\nGO\nALTER DATABASE SCOPED CONFIGURATION SET "
         "MAXDOP = 4\n-- own line\nGO\n\nSELECT 1",
         "ALTER DATABASE SCOPED CONFIGURATION SET MAXDOP = 8 -- c\nGO\nALTER DATABASE SCOPED CONFIGURATION SET "
         "MAXDOP = 4\n-- own line\nGO\n\nSELECT 1"},
        {"the last statement of a block, and a branch before ELSE",
         "begin select 1 ALTER DATABASE SCOPED CONFIGURATION SET MAXDOP = 8 end\n"
         "if 1=1 ALTER DATABASE SCOPED CONFIGURATION SET MAXDOP = 8 else select 2",
         "BEGIN\n    SELECT 1\n    ALTER DATABASE SCOPED CONFIGURATION SET MAXDOP = 8\nEND\n"
         "IF 1 = 1\n    ALTER DATABASE SCOPED CONFIGURATION SET MAXDOP = 8\nELSE\n    SELECT 2"},
        {"an event session's state", "ALTER EVENT SESSION s ON SERVER STATE = STOP\nGO",
         "ALTER EVENT SESSION s ON SERVER STATE = STOP\nGO"},
        {"under 130 the level's value", "ALTER DATABASE SCOPED CONFIGURATION SET DW_COMPATIBILITY_LEVEL = 20",
         "ALTER DATABASE SCOPED CONFIGURATION SET DW_COMPATIBILITY_LEVEL = 20", Version(130)},
        // The generic option has no range: the statement covers its first word only.
        {"a generic option", "ALTER DATABASE SCOPED CONFIGURATION SET MAX_GRANT_PERCENT = 10 -- c",
         "ALTER DATABASE SCOPED CONFIGURATION SET MAX_GRANT_PERCENT = 10 -- c"},
        {"a statement that keeps its text keeps it past its range too",
         "alter database scoped configuration for secondary set optimize_for_ad_hoc_workloads = on\nselect 1",
         "alter database scoped configuration for secondary set optimize_for_ad_hoc_workloads = on\nSELECT 1",
         Version(0)},
        {"also the innermost statement of a block",
         "begin if 1=1 alter database scoped configuration set max_grant_percent = 10 end",
         "BEGIN\n    IF 1 = 1\n        alter database scoped configuration set max_grant_percent = 10\nEND", Version(160)},
    };
    ExpectLayouts(cases);
}

// Names the tree stores in children it does not visit are names all the
// same: a word statement re-cases the words around them, not them.
TEST(ControlLayout, NamesInChildrenTheTreeDoesNotVisit) {
    const LayoutCase cases[] = {
        {"a backup's encryptor",
         "backup database d to disk = @x with encryption (algorithm = aes_256, server asymmetric key = myKey)\n"
         "backup database d to disk = @x with encryption (algorithm = aes_256, server certificate = myCert), init",
         "BACKUP DATABASE d TO DISK = @x WITH ENCRYPTION (ALGORITHM = AES_256, SERVER ASYMMETRIC KEY = myKey)\n"
         "BACKUP DATABASE d TO DISK = @x WITH ENCRYPTION (ALGORITHM = AES_256, SERVER CERTIFICATE = myCert), INIT"},
        {"a remote archive's credential",
         "alter database d set remote_data_archive = on (server = 's', credential = myCred)",
         "ALTER DATABASE d SET REMOTE_DATA_ARCHIVE = ON (SERVER = 's', CREDENTIAL = myCred)"},
        {"a column's encryption key",
         "alter table t alter column c nvarchar(10) encrypted with (column_encryption_key = myKey, "
         "encryption_type = deterministic, algorithm = 'AEAD_AES_256_CBC_HMAC_SHA_256')",
         "ALTER TABLE t ALTER COLUMN c NVARCHAR(10) ENCRYPTED WITH (COLUMN_ENCRYPTION_KEY = myKey, "
         "ENCRYPTION_TYPE = DETERMINISTIC, ALGORITHM = 'AEAD_AES_256_CBC_HMAC_SHA_256')"},
    };
    ExpectLayouts(cases);
}
