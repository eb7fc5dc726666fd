// The house layout of INSERT, UPDATE, DELETE, MERGE, OUTPUT clauses and BULK INSERT.
#include "LayoutCases.h"

using namespace kelvra::test;
using kelvra::formatter::FormatOptions;
using kelvra::formatter::KeywordCase;

namespace {

FormatOptions Leading(int width = 100) {
    FormatOptions o = Width(width);
    o.LeadingCommas = true;
    return o;
}

// The input is kept as it stands: the statement printer declined it (or a
// part of it) and the source text came through.
void ExpectKept(const char* name, const char* input) {
    ExpectLayout({name, input, input});
}

}  // namespace

TEST(DmlLayout, Insert) {
    const LayoutCase cases[] = {
        {"column list and one row", "insert into t (a, b) values (1, 2)", "INSERT INTO t (a, b)\nVALUES (1, 2)"},
        {"several rows stand one per line below VALUES", "insert into t values (1), (2)",
         "INSERT INTO t\nVALUES\n    (1),\n    (2)"},
        {"long column list breaks inside its parentheses",
         "insert into tttt (aaaaaaaa, bbbbbbbb, cccccccc) values (1, 2, 3)",
         "INSERT INTO tttt (\n    aaaaaaaa,\n    bbbbbbbb,\n    cccccccc\n)\nVALUES (1, 2, 3)", Width(30)},
        {"leading commas in a broken column list", "insert into tttt (aaaaaaaa, bbbbbbbb, cccccccc) select 1, 2, 3",
         "INSERT INTO tttt (\n      aaaaaaaa\n    , bbbbbbbb\n    , cccccccc\n)\nSELECT 1, 2, 3", Leading(30)},
        {"a long row opens onto one value per line", "insert into t values (aaaaaaaaaa, bbbbbbbbbb, cccccccccc)",
         "INSERT INTO t\nVALUES (\n    aaaaaaaaaa,\n    bbbbbbbbbb,\n    cccccccccc\n)", Width(30)},
        {"OUTPUT ... INTO between target and query", "insert t (a) output inserted.a into @log select a from s",
         "INSERT t (a)\nOUTPUT inserted.a INTO @log\nSELECT a FROM s"},
        {"DEFAULT VALUES in the keyword case", "insert into t default values", "INSERT INTO t\nDEFAULT VALUES"},
        {"DEFAULT VALUES in lower case", "INSERT INTO T DEFAULT VALUES", "insert into T\ndefault values",
         Options([](FormatOptions& o) { o.KeywordCase = KeywordCase::Lower; })},
        {"TOP stays on the target line", "insert top (10) percent into t select a from s",
         "INSERT TOP (10) PERCENT INTO t\nSELECT a FROM s"},
        {"OPTION clause on its own line", "insert into t select a from s option (maxdop 1);",
         "INSERT INTO t\nSELECT a FROM s\nOPTION (MAXDOP 1);"},
        {"common table expression before the INSERT", "with c as (select 1 a) insert into t (a) select a from c",
         "WITH c AS (\n    SELECT 1 a\n)\nINSERT INTO t (a)\nSELECT a FROM c"},
        {"EXECUTE source", "insert into t exec dbo.p 1", "INSERT INTO t\nEXEC dbo.p 1"},
        {"rows of a VALUES table source", "select * from (values (1, 2), (3, 4)) v (a, b)",
         "SELECT *\nFROM (VALUES\n    (1, 2),\n    (3, 4)\n) v (a, b)"},
    };
    ExpectLayouts(cases);
    ExpectKept("both OUTPUT and OUTPUT ... INTO", "INSERT t OUTPUT inserted.a INTO @l OUTPUT inserted.b VALUES (1)");
}

TEST(DmlLayout, InsertComments) {
    const LayoutCase cases[] = {
        {"comment after a row keeps its row", "insert into t values (1), -- first\n (2)",
         "INSERT INTO t\nVALUES\n    (1), -- first\n    (2)"},
        {"own-line comment before the source", "insert into t (a)\n-- from s\nselect a from s",
         "INSERT INTO t (a)\n-- from s\nSELECT a FROM s"},
        {"comment inside the column list", "insert into t (a, -- the key\n b) values (1, 2)",
         "INSERT INTO t (\n    a, -- the key\n    b\n)\nVALUES (1, 2)"},
        {"own-line comment before the semicolon", "insert into t values (1)\n-- done\n;",
         "INSERT INTO t\nVALUES (1)\n-- done\n;"},
        {"block comment between INSERT and INTO goes with the target", "insert /* x */ into t values (1)",
         "INSERT INTO /* x */ t\nVALUES (1)"},
    };
    ExpectLayouts(cases);
}

TEST(DmlLayout, UpdateAndDelete) {
    const LayoutCase cases[] = {
        {"SET and WHERE each on their own line", "update t set a = 1, b = 2 where id = 3",
         "UPDATE t\nSET a = 1, b = 2\nWHERE id = 3"},
        {"long SET list breaks after SET", "update t set aaaaaaaa = 1, bbbbbbbb = 2, cccccccc = 3",
         "UPDATE t\nSET\n    aaaaaaaa = 1,\n    bbbbbbbb = 2,\n    cccccccc = 3", Width(30)},
        {"leading commas in a broken SET list", "update t set aaaaaaaa = 1, bbbbbbbb = 2, cccccccc = 3",
         "UPDATE t\nSET\n      aaaaaaaa = 1\n    , bbbbbbbb = 2\n    , cccccccc = 3", Leading(30)},
        {"SET, FROM and WHERE in order", "update t set a = u.a from t join u on t.id = u.id where u.x = 1",
         "UPDATE t\nSET a = u.a\nFROM t\nJOIN u ON t.id = u.id\nWHERE u.x = 1"},
        {"variable and column assigned together", "update t set @v=col=col+1", "UPDATE t\nSET @v = col = col + 1"},
        {"compound operator as written", "update t set col += 1, d *= 2", "UPDATE t\nSET col += 1, d *= 2"},
        {"TOP and OUTPUT", "update top (5) t set a = 1 output deleted.a, inserted.a where b = 2",
         "UPDATE TOP (5) t\nSET a = 1\nOUTPUT deleted.a, inserted.a\nWHERE b = 2"},
        {"OPTION after WHERE", "update t set a = 1 where b = 2 option (recompile)",
         "UPDATE t\nSET a = 1\nWHERE b = 2\nOPTION (RECOMPILE)"},
        {"WHERE CURRENT OF", "update t set a = 1 where current of c", "UPDATE t\nSET a = 1\nWHERE CURRENT OF c"},
        {"DELETE FROM on the first line", "delete from t where x = 1", "DELETE FROM t\nWHERE x = 1"},
        {"second FROM on its own line", "delete t from t join u on t.id = u.id",
         "DELETE t\nFROM t\nJOIN u ON t.id = u.id"},
        {"DELETE with OUTPUT ... INTO", "delete top (10) from t output deleted.* into #gone where d < 1",
         "DELETE TOP (10) FROM t\nOUTPUT deleted.* INTO #gone\nWHERE d < 1"},
        {"DELETE under a common table expression", "with c as (select top 1 * from t) delete from c",
         "WITH c AS (\n    SELECT TOP 1 * FROM t\n)\nDELETE FROM c"},
        {"own-line comment before the value moves it down", "update t set a =\n-- the new value\n1",
         "UPDATE t\nSET\n    a =\n    -- the new value\n    1"},
        {"end-of-line comment after the target", "update t -- target\nset a = 1",
         "UPDATE t -- target\nSET a = 1"},
        {"comment between the assignments", "update t set a = 1, -- first\n b = 2",
         "UPDATE t\nSET\n    a = 1, -- first\n    b = 2"},
    };
    ExpectLayouts(cases);
}

TEST(DmlLayout, Merge) {
    const LayoutCase cases[] = {
        {"every clause on its line, actions one indent deeper",
         "merge into t as x using s as y on x.a = y.a when matched then update set a = y.a, b = y.b "
         "when not matched then insert (a, b) values (y.a, y.b) when not matched by source then delete;",
         "MERGE INTO t AS x\nUSING s AS y\n    ON x.a = y.a\nWHEN MATCHED THEN\n    UPDATE SET a = y.a, b = y.b\n"
         "WHEN NOT MATCHED THEN\n    INSERT (a, b) VALUES (y.a, y.b)\nWHEN NOT MATCHED BY SOURCE THEN\n    DELETE;"},
        {"AND condition and THEN on the WHEN line",
         "merge t as x using s as y on x.a = y.a when matched and y.flag = 1 then delete;",
         "MERGE t AS x\nUSING s AS y\n    ON x.a = y.a\nWHEN MATCHED AND y.flag = 1 THEN\n    DELETE;"},
        {"OUTPUT and OPTION after the last WHEN clause",
         "merge t as x using s as y on x.a = y.a when not matched then insert values (y.a) "
         "output $action, inserted.* option (loop join);",
         "MERGE t AS x\nUSING s AS y\n    ON x.a = y.a\nWHEN NOT MATCHED THEN\n    INSERT VALUES (y.a)\n"
         "OUTPUT $action, inserted.*\nOPTION (LOOP JOIN);"},
        {"long UPDATE SET list breaks after UPDATE SET",
         "merge t as x using s as y on x.a = y.a when matched then update set aaaaaaaa = y.a, bbbbbbbb = y.b;",
         "MERGE t AS x\nUSING s AS y\n    ON x.a = y.a\nWHEN MATCHED THEN\n    UPDATE SET\n        aaaaaaaa = y.a,\n"
         "        bbbbbbbb = y.b;",
         Width(40)},
        {"DEFAULT VALUES action and a derived source",
         "merge into t using (select 1 a) as s on t.a = s.a when not matched by target then insert default values;",
         "MERGE INTO t\nUSING (\n    SELECT 1 a\n) AS s\n    ON t.a = s.a\nWHEN NOT MATCHED BY TARGET THEN\n"
         "    INSERT DEFAULT VALUES;"},
    };
    ExpectLayouts(cases);
    ExpectKept("target alias without AS", "merge t x using s on x.a = s.a when matched then delete;");
    ExpectKept("comment between target and USING",
               "merge t as x /* target */ using s on x.a = s.a when matched then delete;");
    ExpectKept("comment between WHEN MATCHED and THEN",
               "merge t as x using s on x.a = s.a when matched /* all */ then delete;");
    ExpectKept("comment before a WHEN clause", "merge t as x using s as y on x.a = y.a -- key\nwhen matched then delete;");
}

TEST(DmlLayout, OutputClauses) {
    const LayoutCase cases[] = {
        {"OUTPUT on one line", "delete from t output deleted.id", "DELETE FROM t\nOUTPUT deleted.id"},
        {"OUTPUT ... INTO on one line when it fits", "delete from t output deleted.id, deleted.name into @t",
         "DELETE FROM t\nOUTPUT deleted.id, deleted.name INTO @t"},
        {"INTO moves to its own line first", "delete from t output deleted.id, deleted.name into @tttt",
         "DELETE FROM t\nOUTPUT deleted.id, deleted.name\nINTO @tttt", Width(32)},
        {"a long column list breaks after OUTPUT",
         "delete from t output deleted.identifier, deleted.longname into @t",
         "DELETE FROM t\nOUTPUT\n    deleted.identifier,\n    deleted.longname\nINTO @t", Width(24)},
        {"target columns in their own group", "delete from t output deleted.a, deleted.b into @t(a,b)",
         "DELETE FROM t\nOUTPUT deleted.a, deleted.b INTO @t (a, b)"},
        {"leading commas in a broken column list",
         "delete from t output deleted.identifier, deleted.longname into @t",
         "DELETE FROM t\nOUTPUT\n      deleted.identifier\n    , deleted.longname\nINTO @t", Leading(24)},
    };
    ExpectLayouts(cases);
}

TEST(DmlLayout, BulkInsert) {
    const LayoutCase cases[] = {
        {"three lines, option names re-cased", "bulk insert dbo.t from 'f.csv' with (fieldterminator = ',', firstrow = 2)",
         "BULK INSERT dbo.t\nFROM 'f.csv'\nWITH (FIELDTERMINATOR = ',', FIRSTROW = 2)"},
        {"no WITH list", "bulk insert t from 'f.csv';", "BULK INSERT t\nFROM 'f.csv';"},
        {"blanks around the equals sign", "bulk insert t from 'f' with (firstrow=2,tablock)",
         "BULK INSERT t\nFROM 'f'\nWITH (FIRSTROW = 2, TABLOCK)"},
        {"long WITH list breaks one option per line, commas at the ends",
         "bulk insert t from 'f' with (fieldterminator = ',', rowterminator = '\\n', firstrow = 2)",
         "BULK INSERT t\nFROM 'f'\nWITH (\n    FIELDTERMINATOR = ',',\n    ROWTERMINATOR = '\\n',\n    FIRSTROW = 2\n)",
         Leading(40)},
        {"ORDER keeps its column list", "bulk insert t from 'f' with (order (a asc, b desc), tablock)",
         "BULK INSERT t\nFROM 'f'\nWITH (ORDER (a ASC, b DESC), TABLOCK)"},
    };
    ExpectLayouts(cases);
}
