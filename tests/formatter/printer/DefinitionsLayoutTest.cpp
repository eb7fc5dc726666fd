// The house layout of procedures, functions, views, triggers, declarations,
// table definitions, constraints and indexes.
#include "LayoutCases.h"

using namespace kelvra::test;
using kelvra::formatter::FormatOptions;

namespace {

FormatOptions LeadingCommas() {
    return Options([](FormatOptions& o) { o.LeadingCommas = true; });
}

// The input comes back unchanged: the statement is kept as source text.
LayoutCase Kept(const char* name, const char* input) { return {name, input, input}; }

}  // namespace

TEST(DefinitionsLayout, Procedures) {
    const LayoutCase cases[] = {
        {"no parameters: head, AS, body at the same indentation", "create procedure dbo.p as select 1",
         "CREATE PROCEDURE dbo.p\nAS\nSELECT 1"},
        {"short parameter list stays on the head line",
         "create proc p @a int, @b varchar(10) = 'x' output as set nocount on; select @a",
         "CREATE PROC p @a INT, @b VARCHAR(10) = 'x' OUTPUT\nAS\nSET NOCOUNT ON;\nSELECT @a"},
        {"parenthesised parameters that do not fit go one per line",
         "create or alter procedure dbo.LongName (@first_parameter int, @second_parameter nvarchar(200) = 0) as select 1",
         "CREATE OR ALTER PROCEDURE dbo.LongName (\n    @first_parameter INT,\n    @second_parameter NVARCHAR(200) = 0\n)\n"
         "AS\nSELECT 1",
         Width(60)},
        {"bare parameters that do not fit go one level deeper without a closing line",
         "alter procedure dbo.LongName @first_parameter int, @second_parameter nvarchar(200) as select 1",
         "ALTER PROCEDURE dbo.LongName\n    @first_parameter INT,\n    @second_parameter NVARCHAR(200)\nAS\nSELECT 1",
         Width(50)},
        {"leading commas in a broken parameter list",
         "create procedure dbo.LongName (@first_parameter int, @second_parameter nvarchar(200)) as select 1",
         "CREATE PROCEDURE dbo.LongName (\n      @first_parameter INT\n    , @second_parameter NVARCHAR(200)\n)\nAS\nSELECT 1",
         [] {
             FormatOptions o = Width(50);
             o.LeadingCommas = true;
             return o;
         }()},
        {"WITH options on their own line, words re-cased",
         "create procedure p @a int with recompile, execute as owner as select @a",
         "CREATE PROCEDURE p @a INT\nWITH RECOMPILE, EXECUTE AS OWNER\nAS\nSELECT @a"},
        {"BEGIN ... END body", "create procedure p as begin select 1; select 2; end",
         "CREATE PROCEDURE p\nAS\nBEGIN\n    SELECT 1;\n    SELECT 2;\nEND"},
        {"own-line comment before AS stays before AS", "create procedure p @a int\n-- the body\nas select @a",
         "CREATE PROCEDURE p @a INT\n-- the body\nAS\nSELECT @a"},
        {"end-of-line comments after parameters and options stay on their lines",
         "create procedure p (\n  @a int, -- first\n  @b int -- second\n)\nwith recompile -- opt\nas\nselect 1",
         "CREATE PROCEDURE p (\n    @a INT, -- first\n    @b INT -- second\n)\nWITH RECOMPILE -- opt\nAS\nSELECT 1"},
        {"READONLY table parameter and defaults", "create procedure p @t dbo.list readonly, @n int = 5 out as select 1",
         "CREATE PROCEDURE p @t dbo.list READONLY, @n INT = 5 OUT\nAS\nSELECT 1"},
        Kept("external procedure keeps its source text",
             "CREATE PROCEDURE dbo.clr  @a int AS EXTERNAL NAME asm.cls.method"),
    };
    ExpectLayouts(cases);
}

TEST(DefinitionsLayout, Declarations) {
    const LayoutCase cases[] = {
        {"two variables on one line when they fit", "declare @a int, @b varchar(20) = 'x'",
         "DECLARE @a INT, @b VARCHAR(20) = 'x'"},
        {"declarations that do not fit go one per line, one level deeper",
         "declare @first_variable int = 1, @second_variable nvarchar(max) = N'text'",
         "DECLARE\n    @first_variable INT = 1,\n    @second_variable NVARCHAR(MAX) = N'text'", Width(40)},
        {"AS between name and type is kept and re-cased", "declare @a as int", "DECLARE @a AS INT"},
        {"table variable: one element per line, trailing commas whatever the option",
         "declare @t table (a int not null primary key, b varchar(10) null)",
         "DECLARE @t TABLE (\n    a INT NOT NULL PRIMARY KEY,\n    b VARCHAR(10) NULL\n)", LeadingCommas()},
        {"comment after a column stays on its line", "declare @t table (a int, -- first\n b int)",
         "DECLARE @t TABLE (\n    a INT, -- first\n    b INT\n)"},
        {"own-line comment after DECLARE: the table variable on the next lines, one level deeper",
         "DECLARE\n    -- Output table\n    @t TABLE (a int);",
         "DECLARE\n    -- Output table\n    @t TABLE (\n        a INT\n    );"},
        {"own-line comment after DECLARE before variables", "declare\n-- the count\n@n int = 1, @m int",
         "DECLARE\n    -- the count\n    @n INT = 1,\n    @m INT"},
        Kept("AS before TABLE keeps the source text", "DECLARE @t AS TABLE (a int)"),
    };
    ExpectLayouts(cases);
}

TEST(DefinitionsLayout, CreateTable) {
    const LayoutCase cases[] = {
        {"elements never share a line", "create table t (a int, b int)", "CREATE TABLE t (\n    a INT,\n    b INT\n)"},
        {"a trailing comma after the last element is kept", "create table t (a int, b int,)",
         "CREATE TABLE t (\n    a INT,\n    b INT,\n)"},
        {"table constraint and inline index", "create table dbo.t (id int identity(1, 1) not null, name nvarchar(50) "
                                              "collate Latin1_General_CI_AS null default ('x'), constraint pk primary key "
                                              "clustered (id desc, name), index ix nonclustered (name))",
         "CREATE TABLE dbo.t (\n    id INT IDENTITY(1, 1) NOT NULL,\n    name NVARCHAR(50) COLLATE Latin1_General_CI_AS NULL "
         "DEFAULT ('x'),\n    CONSTRAINT pk PRIMARY KEY CLUSTERED (id DESC, name),\n    INDEX ix NONCLUSTERED (name)\n)"},
        {"storage after the parenthesis on the closing line, keywords re-cased, names kept",
         "create table t (a int) on [primary] textimage_on [primary]",
         "CREATE TABLE t (\n    a INT\n) ON [primary] textimage_on [primary]"},
        {"temporal table: GENERATED ALWAYS words and the period",
         "create table t (id int primary key, vf datetime2 generated always as row start hidden not null, vt datetime2 "
         "generated always as row end not null, period for system_time (vf, vt)) with (system_versioning = on)",
         "CREATE TABLE t (\n    id INT PRIMARY KEY,\n    vf DATETIME2 GENERATED ALWAYS AS ROW START HIDDEN NOT NULL,\n"
         "    vt DATETIME2 GENERATED ALWAYS AS ROW END NOT NULL,\n    PERIOD FOR SYSTEM_TIME (vf, vt)\n) WITH "
         "(system_versioning = ON)"},
        {"computed column: identifier-lexed words keep their case", "create table t (a int, b as a * 2 persisted)",
         "CREATE TABLE t (\n    a INT,\n    b AS a * 2 persisted\n)"},
        {"column DEFAULT constraint", "create table t (a int constraint df default 0 not null)",
         "CREATE TABLE t (\n    a INT CONSTRAINT df DEFAULT 0 NOT NULL\n)"},
        {"own-line comment between elements leads the next one", "CREATE TABLE t (\n  a int, -- x\n  -- about b\n  b int\n)",
         "CREATE TABLE t (\n    a INT, -- x\n    -- about b\n    b INT\n)"},
        {"table type", "create type dbo.list as table (id int not null, primary key (id))",
         "CREATE TYPE dbo.list AS TABLE (\n    id INT NOT NULL,\n    PRIMARY KEY (id)\n)"},
        {"null re-cased, comment between NOT and NULL kept", "create table t (a int not /* x */ null, b int null)",
         "CREATE TABLE t (\n    a INT NOT /* x */ NULL,\n    b INT NULL\n)"},
        {"comment after the last column stays on its line", "create table t (a int, b int -- last\n)",
         "CREATE TABLE t (\n    a INT,\n    b INT -- last\n)"},
        {"block comment after the last column", "create table t (a int /* x */) on [primary]",
         "CREATE TABLE t (\n    a INT /* x */\n) ON [primary]"},
        {"own-line comment before the closing parenthesis", "create table t (a int\n-- end\n)",
         "CREATE TABLE t (\n    a INT\n    -- end\n)"},
        // The parser leaves CLUSTERED and NONCLUSTERED outside the column's range.
        {"column PRIMARY KEY CLUSTERED lays out like PRIMARY KEY",
         "create table t (id int primary key clustered, name nvarchar(10))",
         "CREATE TABLE t (\n    id INT PRIMARY KEY CLUSTERED,\n    name NVARCHAR(10)\n)"},
        {"column UNIQUE NONCLUSTERED last, storage after the list",
         "create table t (id int, code int unique nonclustered) on [primary]",
         "CREATE TABLE t (\n    id INT,\n    code INT UNIQUE NONCLUSTERED\n) ON [primary]"},
        {"column list kept as source text still writes the last column's CLUSTERED",
         "create table t (q as convert(int, s, 1\n-- c\n) persisted primary key clustered)",
         "CREATE TABLE t (\n    q as convert(int, s, 1\n    -- c\n    ) persisted primary key CLUSTERED\n)"},
        {"table variable and table type with a clustered key column",
         "declare @t table (id int primary key clustered)\ncreate type dbo.l as table (id int primary key nonclustered)",
         "DECLARE @t TABLE (\n    id INT PRIMARY KEY CLUSTERED\n)\nCREATE TYPE dbo.l AS TABLE (\n    id INT PRIMARY KEY "
         "NONCLUSTERED\n)"},
        {"own-line comment before the closing parenthesis, storage after it",
         "CREATE TABLE t (a int\n -- note\n) ON [PRIMARY];", "CREATE TABLE t (\n    a INT\n    -- note\n) ON [PRIMARY];"},
        {"own-line comment before the closing parenthesis, options after it",
         "CREATE TABLE t (a int\n -- note\n) WITH (MEMORY_OPTIMIZED = ON);",
         "CREATE TABLE t (\n    a INT\n    -- note\n) WITH (MEMORY_OPTIMIZED = ON);"},
        {"comments of the last element and of the options before the closing parenthesis",
         "CREATE TABLE t (a int -- x\n/* y */\n) WITH (DATA_COMPRESSION = PAGE)",
         "CREATE TABLE t (\n    a INT -- x\n    /* y */\n) WITH (DATA_COMPRESSION = PAGE)"},
        Kept("comment after a trailing comma keeps the source text", "create table t (a int, /* x */\n)"),
        Kept("create table as select keeps its source text", "CREATE TABLE t  WITH (DISTRIBUTION = ROUND_ROBIN) AS SELECT 1 AS a"),
        Kept("node table keeps its source text", "CREATE TABLE n  (id int) AS NODE"),
        Kept("comment between the parenthesis and ON keeps the source text",
             "CREATE TABLE t (a int) /* where */ ON  [PRIMARY]"),
    };
    ExpectLayouts(cases);
}

TEST(DefinitionsLayout, ViewsFunctionsAndTriggers) {
    const LayoutCase cases[] = {
        {"view with columns, attribute and check option on five lines",
         "create view dbo.v (a, b) with schemabinding as select x, y from dbo.t with check option",
         "CREATE VIEW dbo.v (a, b)\nWITH SCHEMABINDING\nAS\nSELECT x, y FROM dbo.t\nWITH CHECK OPTION"},
        {"long view query stays at the statement's indentation",
         "create or alter view v as select aaaaaaaaaa, bbbbbbbbbb from tttttttttt where aaaaaaaaaa = 1",
         "CREATE OR ALTER VIEW v\nAS\nSELECT aaaaaaaaaa, bbbbbbbbbb\nFROM tttttttttt\nWHERE aaaaaaaaaa = 1", Width(40)},
        {"a materialized view's distribution columns keep their case",
         "create materialized view v with (distribution = hash(CustomerId, b), for_append) as select CustomerId, b, "
         "count_big(*) as n from t group by CustomerId, b",
         "CREATE MATERIALIZED VIEW v\nWITH (DISTRIBUTION = HASH(CustomerId, b), FOR_APPEND)\nAS\nSELECT CustomerId, b, "
         "COUNT_BIG(*) AS n FROM t GROUP BY CustomerId, b",
         Options([](FormatOptions& o) { o.ParserVersion = 0; })},
        {"comment after the view attribute ends its line", "create view v with schemabinding /* s */\nas select 1 a",
         "CREATE VIEW v\nWITH SCHEMABINDING /* s */\nAS\nSELECT 1 a"},
        {"own-line comment before AS stays before AS", "alter view v\n-- note\nas select 1 as a",
         "ALTER VIEW v\n-- note\nAS\nSELECT 1 AS a"},
        {"scalar function: head, RETURNS, options, AS and the block",
         "create function dbo.f (@a int, @b int) returns int with schemabinding as begin RETURN @a + @b; end",
         "CREATE FUNCTION dbo.f (@a INT, @b INT)\nRETURNS INT\nWITH SCHEMABINDING\nAS\nBEGIN\n    RETURN @a + @b;\nEND"},
        {"empty parameter list with blanks is written ()", "create function f ( ) returns int as begin RETURN 1 end",
         "CREATE FUNCTION f()\nRETURNS INT\nAS\nBEGIN\n    RETURN 1\nEND"},
        {"inline table-valued function: the query one indent deeper",
         "create function f (@a int) returns table as return (select a from t where a = @a)",
         "CREATE FUNCTION f (@a INT)\nRETURNS TABLE AS RETURN (\n    SELECT a FROM t WHERE a = @a\n)"},
        {"multi-statement table-valued function",
         "create function f () returns @r table (a int) as begin RETURN end",
         "CREATE FUNCTION f()\nRETURNS @r TABLE (\n    a INT\n)\nAS\nBEGIN\n    RETURN\nEND"},
        {"own-line comment before the terminator keeps the semicolon on the next line",
         "create function f() returns table as return select a from t\n/* end */\n;",
         "CREATE FUNCTION f()\nRETURNS TABLE AS RETURN SELECT a FROM t\n/* end */\n;"},
        {"DML trigger: every section on its own line",
         "create trigger dbo.tr on dbo.t after insert, update not for replication as set nocount on",
         "CREATE TRIGGER dbo.tr\nON dbo.t\nAFTER INSERT, UPDATE\nNOT FOR REPLICATION\nAS\nSET NOCOUNT ON"},
        {"DDL trigger: event names re-cased, ON ALL SERVER kept",
         "create trigger tr on all server for create_table, drop_table as PRINT 'x'",
         "CREATE TRIGGER tr\nON ALL SERVER\nFOR CREATE_TABLE, DROP_TABLE\nAS\nPRINT 'x'"},
        Kept("function with an assembly method keeps its source text",
             "CREATE FUNCTION f (@a int) RETURNS int  AS EXTERNAL NAME a.b.c"),
        Kept("trigger with an assembly method keeps its source text",
             "CREATE TRIGGER tr ON t  AFTER INSERT AS EXTERNAL NAME a.b.c"),
    };
    ExpectLayouts(cases);
}

TEST(DefinitionsLayout, IndexesAndXmlClauses) {
    const LayoutCase cases[] = {
        {"create index on one line with INCLUDE and a filter",
         "create unique nonclustered index ix on dbo.t (a desc, b) include (c, d) where a > 0 with (FILLFACTOR = 80) on "
         "[primary]",
         "CREATE UNIQUE NONCLUSTERED INDEX ix ON dbo.t(a DESC, b) INCLUDE (c, d) WHERE a > 0 WITH (FILLFACTOR = 80) ON "
         "[primary]"},
        Kept("own-line comment after the column list keeps the source text (the closing words would join it)",
             "CREATE INDEX ix ON t\n(a ASC)\n-- WITH (ONLINE = ON)\n;"),
        {"FOR XML options", "select a from t for xml path('row'), root('rows'), type",
         "SELECT a FROM t FOR XML PATH('row'), ROOT('rows'), TYPE"},
        {"WITH XMLNAMESPACES", "with xmlnamespaces ('uri' as ns) select 1 as a",
         "WITH XMLNAMESPACES ('uri' AS ns)\nSELECT 1 AS a"},
    };
    ExpectLayouts(cases);
}
