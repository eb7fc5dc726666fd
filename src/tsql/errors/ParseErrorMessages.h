// The English templates of the parse error messages.  Message number N is
// TSqlParserResource::SQL<N>Message; the templates hold the placeholders {0}
// and {1}, filled by FormatMessage (ParseErrors.h).  The texts are the same in
// every environment.
#pragma once

#include <cstdint>
#include <string_view>

namespace kelvra::tsql {

struct TSqlParserResource {
    static constexpr std::u16string_view SQL46001Message = u"An internal parser error occurred.";
    static constexpr std::u16string_view SQL46002Message = u"{0} data type cannot have both National and Varying keywords.";
    static constexpr std::u16string_view SQL46003Message = u"{0} data type cannot have the National keyword.";
    static constexpr std::u16string_view SQL46004Message = u"{0} data type cannot have the Varying keyword.";
    static constexpr std::u16string_view SQL46005Message = u"Expected {0} but encountered {1} instead.";
    static constexpr std::u16string_view SQL46006Message = u"{0} is not a WITH option for a procedure.";
    static constexpr std::u16string_view SQL46007Message = u"{0} is not a WITH option for a trigger.";
    static constexpr std::u16string_view SQL46008Message = u"{0} data type cannot have exactly one parameter.";
    static constexpr std::u16string_view SQL46009Message = u"{0} data type cannot have two parameters.";
    static constexpr std::u16string_view SQL46010Message = u"Incorrect syntax near '{0}'.";
    static constexpr std::u16string_view SQL46011Message = u"Only Unique or Primary Key constraints can be created on computed columns, while Check, Foreign Key, and Not Null constraints require that computed columns be persisted.";
    static constexpr std::u16string_view SQL46012Message = u"More than one Default constraint is defined.";
    static constexpr std::u16string_view SQL46013Message = u"WITH VALUES can only be defined in an ALTER TABLE statement for a Default constraint.";
    static constexpr std::u16string_view SQL46014Message = u"A Default constraint can exist only at the column level in a CREATE or ALTER TABLE statement.";
    static constexpr std::u16string_view SQL46015Message = u"{0} is not a valid option for an index that has the backward compatible syntax.";
    static constexpr std::u16string_view SQL46016Message = u"The column name is not valid. No table name was specified.";
    static constexpr std::u16string_view SQL46017Message = u"Count of column names cannot exceed 1024.";
    static constexpr std::u16string_view SQL46018Message = u"{0} is not a valid option for CREATE STATISTICS.";
    static constexpr std::u16string_view SQL46019Message = u"{0} is not a valid option for SAMPLE.";
    static constexpr std::u16string_view SQL46020Message = u"{0} is not a valid option for UPDATE STATISTICS.";
    static constexpr std::u16string_view SQL46021Message = u"{0} does not allow a database name to be specified.";
    static constexpr std::u16string_view SQL46022Message = u"{0} is not a recognized table or a view hint.";
    static constexpr std::u16string_view SQL46023Message = u"{0} is not a recognized GROUP BY option.";
    static constexpr std::u16string_view SQL46024Message = u"{0} is not a recognized COMPUTE function.";
    static constexpr std::u16string_view SQL46025Message = u"{0} is not a WITH option for a view.";
    static constexpr std::u16string_view SQL46026Message = u"{0} is not a WITH option for a CREATE FUNCTION or ALTER FUNCTION statement.";
    static constexpr std::u16string_view SQL46027Message = u"Exactly two part names are required in a DROP INDEX statement.";
    static constexpr std::u16string_view SQL46028Message = u"No more than four parts can be specified for this element name.";
    static constexpr std::u16string_view SQL46029Message = u"Unexpected end of file occurred.";
    static constexpr std::u16string_view SQL46030Message = u"Expected but did not find a closing quotation mark after the character string {0}.";
    static constexpr std::u16string_view SQL46031Message = u"Expected but did not find a closing square bracket after the identifier {0}.";
    static constexpr std::u16string_view SQL46032Message = u"Expected but did not find an end comment mark '*/'.";
    static constexpr std::u16string_view SQL46033Message = u"Expected but did not find a closing parenthesis after the identifier {0}.";
    static constexpr std::u16string_view SQL46035Message = u"An ODBC join clause must encapsulate a qualified join or another ODBC join clause.";
    static constexpr std::u16string_view SQL46036Message = u"This usage of an ODBC clause is not supported. You must use curly brackets as delimiters.";
    static constexpr std::u16string_view SQL46038Message = u"For DROP STATISTICS, you must provide both the object (table or view) name and the statistics name, in the form \"objectName.statisticsName\".";
    static constexpr std::u16string_view SQL46039Message = u"You cannot use the OUTPUT option in a CREATE FUNCTION statement.";
    static constexpr std::u16string_view SQL46040Message = u"An action of type 'INSERT' is not allowed in 'WHEN SOURCE NOT MATCHED' or 'MATCHED' clauses of a MERGE statement.";
    static constexpr std::u16string_view SQL46041Message = u"An action of type '{0}' is not allowed in the 'WHEN NOT MATCHED' clause of a MERGE statement.";
    static constexpr std::u16string_view SQL46042Message = u"More than one column ROWGUIDCOL constraint is specified.";
    static constexpr std::u16string_view SQL46043Message = u"More than one column IDENTITY constraint is specified.";
    static constexpr std::u16string_view SQL46044Message = u"Cannot have a logon trigger with a scope that is anything other than 'ALL SERVER'.";
    static constexpr std::u16string_view SQL46045Message = u"The integer value {0} is out of range.";
    static constexpr std::u16string_view SQL46047Message = u"The ORDER BY clause is not valid in views, inline functions, derived tables, sub-queries, and common table expressions, unless TOP or FOR XML or OFFSET is also specified.";
    static constexpr std::u16string_view SQL46048Message = u"The TOP N WITH TIES clause is not allowed without a corresponding ORDER BY clause.";
    static constexpr std::u16string_view SQL46049Message = u"Option {0} is specified more than once.";
    static constexpr std::u16string_view SQL46050Message = u"The ALTER DATABASE change tracking option '{0}' was specified more than once. Each option can be specified only once.";
    static constexpr std::u16string_view SQL46051Message = u"FILESTREAM can only be declared for VARBINARY(MAX) columns.";
    static constexpr std::u16string_view SQL46054Message = u"The specified maximum size limit is greater than the maximum value allowed. The maximum size limit must be less than 16777215 TB.";
    static constexpr std::u16string_view SQL46055Message = u"Conversion failed when converting from a character string to uniqueidentifier.";
    static constexpr std::u16string_view SQL46056Message = u"The FILEPATH option must be specified for FILE audit target in a CREATE SERVER AUDIT statement.";
    static constexpr std::u16string_view SQL46057Message = u"Option '{0}' is not a valid index option in '{1}' statement.";
    static constexpr std::u16string_view SQL46058Message = u"The same large data placement option '{0}' has been specified twice.";
    static constexpr std::u16string_view SQL46059Message = u"There is an incorrect expression in the WHERE clause.";
    static constexpr std::u16string_view SQL46060Message = u"Fill factor {0} is not a valid percentage; fill factor must be between 1 and 100.";
    static constexpr std::u16string_view SQL46061Message = u"In an ALTER TABLE REBUILD or ALTER INDEX REBUILD statement, when a partition is specified in a DATA_COMPRESSION or XML_COMPRESSION clause, same PARTITION must be specified.";
    static constexpr std::u16string_view SQL46062Message = u"The NEWNAME option is allowed only with ALTER DATABASE MODIFY FILE syntax.";
    static constexpr std::u16string_view SQL46063Message = u"An empty string is not allowed here.";
    static constexpr std::u16string_view SQL46065Message = u"The file option FILENAME is required in this CREATE/ALTER DATABASE statement.";
    static constexpr std::u16string_view SQL46066Message = u"For the {0} option, four parameters must be specified.";
    static constexpr std::u16string_view SQL46067Message = u"Bounding-box coordinates apply only within a USING GEOMETRY_GRID clause.";
    static constexpr std::u16string_view SQL46069Message = u"All three options (PROCEDURE_NAME, EXECUTE AS, MAX_QUEUE_READERS) must be specified.";
    static constexpr std::u16string_view SQL46071Message = u"Conflicting CREATE/UPDATE STATISTICS options \"SAMPLE\" and \"FULLSCAN\"";
    static constexpr std::u16string_view SQL46072Message = u"The CHANGE_TRACKING_CONTEXT WITH clause cannot be used with a SELECT statement.";
    static constexpr std::u16string_view SQL46073Message = u"The value for the CELLS_PER_OBJECT spatial index option should be between 1 and 8192.";
    static constexpr std::u16string_view SQL46074Message = u"Index hints are only allowed in a FROM or OPTION clause.";
    static constexpr std::u16string_view SQL46075Message = u"A nested INSERT, UPDATE, DELETE, or MERGE statement is not allowed inside another nested INSERT, UPDATE, DELETE, or MERGE statement.";
    static constexpr std::u16string_view SQL46076Message = u"A nested INSERT, UPDATE, DELETE, or MERGE statement is not allowed in a SELECT statement that is not the immediate source of rows for an INSERT statement.";
    static constexpr std::u16string_view SQL46077Message = u"A nested INSERT, UPDATE, DELETE, or MERGE statement is not allowed in the FROM clause of an UPDATE or DELETE statement.";
    static constexpr std::u16string_view SQL46078Message = u"A nested INSERT, UPDATE, DELETE, or MERGE statement is not allowed in the USING clause of a MERGE statement.";
    static constexpr std::u16string_view SQL46079Message = u"A nested INSERT, UPDATE, DELETE, or MERGE statement must have an OUTPUT clause.";
    static constexpr std::u16string_view SQL46080Message = u"The required parameter ROLE was not specified.";
    static constexpr std::u16string_view SQL46081Message = u"The index option {0} in the CREATE SPATIAL INDEX statement must appear before the general index options.";
    static constexpr std::u16string_view SQL46082Message = u"Either a format file or one of the three options (SINGLE_BLOB, SINGLE_CLOB, or SINGLE_NCLOB) must be specified.";
    static constexpr std::u16string_view SQL46083Message = u"The WHERE CURRENT OF clause is not allowed in a nested INSERT, UPDATE, DELETE, or MERGE statement.";
    static constexpr std::u16string_view SQL46084Message = u"The CUBE, ROLLUP, and GROUPING SETS constructs are not allowed in a GROUP BY ALL clause.";
    static constexpr std::u16string_view SQL46085Message = u"The WITH CUBE and WITH ROLLUP options are not permitted with a ROLLUP, CUBE, or GROUPING SETS specification.";
    static constexpr std::u16string_view SQL46086Message = u"DISTINCT is not allowed for windowed aggregate functions.";
    static constexpr std::u16string_view SQL46087Message = u"The integer value {0} for \"LISTENER_PORT\" is out of range. The value should be between 1024 and 32767.";
    static constexpr std::u16string_view SQL46088Message = u"Cannot use the OUTPUT option when passing a constant to a stored procedure.";
    static constexpr std::u16string_view SQL46089Message = u"Must pass parameter number {0} and subsequent parameters as '@name = value'. After the form '@name = value' has been used, all subsequent parameters must be passed in the form '@name = value'.";
    static constexpr std::u16string_view SQL46090Message = u"Syntax error: Duplicate specification of the action \"{0}\" in the trigger declaration";
    static constexpr std::u16string_view SQL46091Message = u"The value {0} for index option 'maxdop' is out of range. It should be between 0 and 32767.";
    static constexpr std::u16string_view SQL46092Message = u"\"{0}\": Temporary views are not allowed.";
    static constexpr std::u16string_view SQL46093Message = u"\"{0}\": Temporary functions are not allowed.";
    static constexpr std::u16string_view SQL46094Message = u"Percent values must be between 0 and 100.";
    static constexpr std::u16string_view SQL46095Message = u"The Identifier that starts with '{0}' is too long.  Maximum length is 128.";
    static constexpr std::u16string_view SQL46096Message = u"The parameter {0} cannot be provided for users that cannot authenticate in a database.";
    static constexpr std::u16string_view SQL46097Message = u"A {0} statement must be terminated by a semi-colon (;)";
    static constexpr std::u16string_view SQL46098Message = u"Subqueries are not allowed in this context. Only scalar expressions are allowed.";
    static constexpr std::u16string_view SQL46099Message = u"RANGE in OVER clause is only supported with UNBOUNDED and CURRENT ROW frame delimiters.";
    static constexpr std::u16string_view SQL46100Message = u"OVER clause has illegal window frame specification.";
    static constexpr std::u16string_view SQL46101Message = u"The time value {0} for MAX_DURATION is out of range. It should be between 0 and 71582.";
    static constexpr std::u16string_view SQL46102Message = u"The time value {0} for MAX_DURATION is not allowed for ABORT_AFTER_WAIT = {1}.";
    static constexpr std::u16string_view SQL46103Message = u"Temporal tables require the lower boundary column name in SYSTEM_TIME PERIOD definition to match the GENERATED ALWAYS AS ROW START column name.";
    static constexpr std::u16string_view SQL46104Message = u"Temporal tables require the upper boundary column name in SYSTEM_TIME PERIOD definition to match the GENERATED ALWAYS AS ROW END column name.";
    static constexpr std::u16string_view SQL46105Message = u"GENERATED ALWAYS AS ROW START column must be defined for Temporal tables.";
    static constexpr std::u16string_view SQL46106Message = u"GENERATED ALWAYS AS ROW END column must be defined for Temporal tables.";
    static constexpr std::u16string_view SQL46107Message = u"Filtered indexes are not supported on memory optimized tables.";
    static constexpr std::u16string_view SQL46108Message = u"Nonclustered column store indexes are not supported on memory optimized tables.";
    static constexpr std::u16string_view SQL46109Message = u"GENERATED ALWAYS AS USER ID START column must be unique.";
    static constexpr std::u16string_view SQL46110Message = u"GENERATED ALWAYS AS USER ID END column must be unique.";
    static constexpr std::u16string_view SQL46111Message = u"GENERATED ALWAYS AS USER NAME START column must be unique.";
    static constexpr std::u16string_view SQL46112Message = u"GENERATED ALWAYS AS USER NAME END column must be unique.";
    static constexpr std::u16string_view SQL46113Message = u"Cannot create GENERATED ALWAYS column when SYSTEM_TIME period is not defined";
    static constexpr std::u16string_view SQL46114Message = u"The specified COMPRESSION_DELAY option value {0} is invalid. The valid range for disk-based table is AUTO or between (0, 10080) minutes and for memory-optimized table is AUTO, 0 or between (60, 10080) minutes.";
    static constexpr std::u16string_view SQL46115Message = u"Cannot set configuration option to PRIMARY when FOR SECONDARY is not specified.";
    static constexpr std::u16string_view SQL46116Message = u"{0} is not a valid value for system versioning history retention period. The value must be a positive number larger than 0.";
    static constexpr std::u16string_view SQL46117Message = u"The script contains clause {0} which is not supported by the targeted version of SQL Server.";
    static constexpr std::u16string_view SQL46118Message = u"CSV format option is supported for char and widechar datafiletype options.";
    static constexpr std::u16string_view SQL46119Message = u"Format option cannot be specified together with SINGLE_BLOB, SINGLE_CLOB or SINGLE_NCLOB option.";
    static constexpr std::u16string_view SQL46120Message = u"{0} option is not supported for this type of login.";
    static constexpr std::u16string_view SQL46121Message = u"SID and type options are both required for this type of login.";
    static constexpr std::u16string_view SQL46122Message = u"RANK value cannot be provided as text";
    static constexpr std::u16string_view SQL46123Message = u"{0} value must be provided as text";
    static constexpr std::u16string_view SQL46124Message = u"Illegal sensitivity rank value provided";
    static constexpr std::u16string_view SQL46125Message = u"Illegal sensitivity option {0} recognized. Legal options are: LABEL, LABEL_ID, INFORMATION_TYPE, INFORMATION_TYPE_ID, RANK";
    static constexpr std::u16string_view SQL46126Message = u"The PATH option must be specified for URL audit target in a CREATE SERVER AUDIT statement.";
    static constexpr std::u16string_view SQL46127Message = u"The CTAS statement requires a distribution option.";
    static constexpr std::u16string_view SQL46128Message = u"REJECTED_ROW_LOCATION cannot be specified in a CREATE EXTERNAL TABLE AS SELECT statement.";
    static constexpr std::u16string_view SQL46129Message = u"The GROUP BY clause can only contain a single DISTRIBUTED_AGG query hint.";
    static constexpr std::u16string_view SQL46130Message = u"COPY statement failed because the value for option {0} is invalid.";
    static constexpr std::u16string_view SQL46131Message = u"COPY statement failed because {0} contains invalid number of characters.";
    static constexpr std::u16string_view SQL46132Message = u"Copy Command SAS Key is invalid";
    static constexpr std::u16string_view SQL46133Message = u"{0} must be a multiple of 0.25.";
    static constexpr std::u16string_view SQL46134Message = u"Time input should be in HH:MM format";
    static constexpr std::u16string_view SQL46135Message = u"FILTER_COLUMN is {0}";
    static constexpr std::u16string_view SQL46136Message = u"GENERATED ALWAYS AS TRANSACTION ID START column must be unique.";
    static constexpr std::u16string_view SQL46137Message = u"GENERATED ALWAYS AS TRANSACTION ID END column must be unique.";
    static constexpr std::u16string_view SQL46138Message = u"GENERATED ALWAYS AS SEQUENCE NUMBER START column must be unique.";
    static constexpr std::u16string_view SQL46139Message = u"GENERATED ALWAYS AS SEQUENCE NUMBER END column must be unique.";
    static constexpr std::u16string_view SQL46140Message = u"Ledger tables are not supported in the targeted version.";
    static constexpr std::u16string_view SQL46141Message = u"Ledger tables are not supported in the targeted version.";
    static constexpr std::u16string_view SQL46142Message = u"One of the provided options cannot be used with PARQUET format.";
    static constexpr std::u16string_view SQL46143Message = u"CREDENTIAL and SERVER_CREDENTIAL parameters cannot be specified at the same time.";
    static constexpr std::u16string_view SQL46144Message = u"Required parameter {0} must be provided.";
    static constexpr std::u16string_view SQL46145Message = u"OFFSET clause cannot be used with FETCH APPROXIMATE. Use FETCH APPROXIMATE without OFFSET.";
    // The COPY value checks.
    static constexpr std::u16string_view SQL46146Message =
        u"COPY statement failed because the value provided for option {0} has character(s) outside of XML 1.0 "
        u"character range.";
    static constexpr std::u16string_view SQL46147Message =
        u"COPY statement failed because the value provided for option '{0}' is not a valid hexadecimal. Please use "
        u"the correct hexadecimal format: 0x[*]+, where each * is in the range 0-9, a-f, A-F, and the length of * is "
        u"between 1 and 4.";
    // {0} is what is wrong, {1} the column's position.
    static constexpr std::u16string_view SQL46148Message = u"{0} of column {1} in the list";
    // The name put for {0} in 46002 to 46004 when the type is not built in.
    static constexpr std::u16string_view UserDefined = u"User-defined";

    // The template of message `number`; empty when the table has none.
    static std::u16string_view Get(std::int32_t number);
    // The template named by an identifier such as "SQL46010"; empty when none.
    static std::u16string_view Get(std::string_view identifier);
};

struct SqlScriptGeneratorResource {
    static constexpr std::u16string_view TokenTypeDoesNotHaveStringRepresentation =
        u"The specified token type does not have a string representation: {0}";
};

}  // namespace kelvra::tsql
