// The option tables that carry operations of their own.  Their mappings are
// added by the generated constructors (tables/OptionTables*.cpp) like those
// of every other table; the plain tables are declared in tables/OptionTables.h.
#pragma once

#include <cstdint>
#include <string_view>

#include "tsql/errors/ParseErrorMessages.h"
#include "tsql/options/OptionsHelper.h"
#include "tsql/tree/GeneratedEnums.h"

namespace kelvra::tsql {

class ColumnReferenceExpression;
class CopyColumnOption;
class CopyCredentialOption;
class CopyOption;
class Identifier;
class IdentifierOrValueExpression;
class IntegerLiteral;
class Literal;
class ScalarExpression;
class SingleValueTypeCopyOption;
class StringLiteral;
class ValueExpression;

// ---- tables that report a miss with an error of their own ------------------

// A miss is SQL46006 "{0} is not a WITH option for a procedure."
class ProcedureOptionHelper final : public OptionsHelper<ProcedureOptionKind> {
public:
    ProcedureOptionHelper();
    static const ProcedureOptionHelper& Instance();
    TSqlParseErrorException GetMatchingException(const antlr::Token& token) const override;
};

// A miss is SQL46007 "{0} is not a WITH option for a trigger."
class TriggerOptionHelper final : public OptionsHelper<TriggerOptionKind> {
public:
    TriggerOptionHelper();
    static const TriggerOptionHelper& Instance();
    TSqlParseErrorException GetMatchingException(const antlr::Token& token) const override;
};

// A miss is SQL46020 "{0} is not a valid option for UPDATE STATISTICS."
class StatisticsOptionHelper final : public OptionsHelper<StatisticsOptionKind> {
public:
    StatisticsOptionHelper();
    static const StatisticsOptionHelper& Instance();
    TSqlParseErrorException GetMatchingException(const antlr::Token& token) const override;
};

// A miss is SQL46022 "{0} is not a recognized table or a view hint."
class TableHintOptionsHelper final : public OptionsHelper<TableHintKind> {
public:
    TableHintOptionsHelper();
    static const TableHintOptionsHelper& Instance();
    TSqlParseErrorException GetMatchingException(const antlr::Token& token) const override;
};

// A miss is SQL46023 "{0} is not a recognized GROUP BY option."
class GroupByOptionHelper final : public OptionsHelper<GroupByOption> {
public:
    GroupByOptionHelper();
    static const GroupByOptionHelper& Instance();
    TSqlParseErrorException GetMatchingException(const antlr::Token& token) const override;
};

// A miss is SQL46024 "{0} is not a recognized COMPUTE function."
class ComputeFunctionTypeHelper final : public OptionsHelper<ComputeFunctionType> {
public:
    ComputeFunctionTypeHelper();
    static const ComputeFunctionTypeHelper& Instance();
    TSqlParseErrorException GetMatchingException(const antlr::Token& token) const override;
};

// A miss is SQL46025 "{0} is not a WITH option for a view."
class ViewOptionHelper final : public OptionsHelper<ViewOptionKind> {
public:
    ViewOptionHelper();
    static const ViewOptionHelper& Instance();
    TSqlParseErrorException GetMatchingException(const antlr::Token& token) const override;
};

// ---- tables with further operations ---------------------------------------

// The simple ON / OFF options of ALTER DATABASE ... SET.
class OnOffSimpleDbOptionsHelper final : public OptionsHelper<DatabaseOptionKind> {
public:
    OnOffSimpleDbOptionsHelper();
    static const OnOffSimpleDbOptionsHelper& Instance();
    // True for the options written with an equals sign (NESTED_TRIGGERS = ON):
    // NestedTriggers, TransformNoiseWords, MemoryOptimizedElevateToSnapshot,
    // Ledger and AutomaticIndexCompaction; false for every other value.
    bool RequiresEqualsSign(DatabaseOptionKind option) const;
};

// The BULK INSERT options whose value is a string or a name.
class BulkInsertStringOptionsHelper final : public OptionsHelper<BulkInsertOptionKind> {
public:
    BulkInsertStringOptionsHelper();
    static const BulkInsertStringOptionsHelper& Instance();
    // The literal's value upper-cased (culture-invariant) with every white-space
    // character removed; the normal form of a ROWSET_OPTIONS value.  The
    // literal must be present (std::invalid_argument otherwise).
    static text::String Trim(const Literal* literal);
};

// The pseudo-column names ($IDENTITY, $NODE_ID, ...).
class PseudoColumnHelper final : public OptionsHelper<ColumnType> {
public:
    PseudoColumnHelper();
    static const PseudoColumnHelper& Instance();
    // True for the four graph pseudo-columns ($NODE_ID, $EDGE_ID, $FROM_ID,
    // $TO_ID).  The column must be present (std::invalid_argument otherwise).
    static bool IsGraphPseudoColumn(const ColumnReferenceExpression* column);
};

// ---- COPY INTO --------------------------------------------------------------

// The value sets the COPY option checks accept (by member name, ignoring case).
enum class CopyCommandFileFormatType : std::int32_t { Orc = 0, Csv = 1, Parquet = 2 };
enum class CopyCommandCompressionType : std::int32_t { None = 0, Gzip = 1, DefaultCodec = 2, Snappy = 3 };
enum class CopyCommandDateFormat : std::int32_t { mdy = 0, dmy = 1, ymd = 2, ydm = 3, myd = 4, dym = 5 };
enum class CopyCommandEncoding : std::int32_t { UTF8 = 0, UTF16 = 1 };
enum class CopyCommandIdentityInsert : std::int32_t { ON = 0, OFF = 1 };
enum class CopyCommandCredentialType : std::int32_t {
    Sas = 0,
    AccountKey = 1,
    ServicePrincipal = 2,
    ManagedIdentity = 3,
    PassThrough = 4,
    None = 5,
};

// The option words of COPY INTO ... WITH, and the checks every option value
// passes before the grammar stores it.  A value that breaks a rule is a parse
// error of the statement (SQL46130 invalid value, SQL46131 invalid number of
// characters, SQL46132 bad SAS key, and the character checks of
// ExternalFileOption); these errors are placed at offset 1, line 1, column 1.
class CopyIdentifierOrValueOptionsHelper final : public OptionsHelper<CopyOptionKind> {
public:
    static constexpr int MaxStringLength = 4000;       // terminators and SECRET
    static constexpr int MaxFieldQuoteLength = 1;      // a plain FIELDQUOTE
    static constexpr int MaxHexFieldQuoteLength = 4;   // a FIELDQUOTE written 0x..

    CopyIdentifierOrValueOptionsHelper();
    static const CopyIdentifierOrValueOptionsHelper& Instance();

    // The IDENTITY texts of a credential (compared ignoring case, unchanged).
    static bool TryGetCredentialIdentityType(text::StringView identity, CopyCommandCredentialType& type);

    // Checks the option's single value by the option's kind; on success widens
    // copyOption over singleValueTypeOption and stores it as its Value.
    void AssignValueToCopyOption(CopyOption* copyOption, SingleValueTypeCopyOption* singleValueTypeOption) const;
    // Whether the IDENTITY and SECRET pair is acceptable.
    bool ValidateCopyCredential(const CopyCredentialOption* credentialOption) const;
    void ValidateSecret(const ValueExpression* secret) const;
    // optionName is FIELDQUOTE, FIELDTERMINATOR or ROWTERMINATOR.
    void ValidateDelimiters(std::string_view optionName, const ValueExpression* value) const;
    // The text of a string literal; SQL46130 naming the option otherwise.
    text::StringView ValidateAsStringLiteral(std::string_view optionName, const ValueExpression* value) const;
    // SQL46131 naming the option when length is 0 or less.
    void CheckForEmptyValues(std::string_view optionName, std::int64_t length) const;
    // SQL46132 when the text holds a code unit above 127.
    static void CheckForInvalidChars(text::StringView text);
};

// Fills and checks the columns of a COPY INTO column list; it has no words.
class CopyListOptionsHelper final : public OptionsHelper<CopyOptionKind> {
public:
    CopyListOptionsHelper();
    static const CopyListOptionsHelper& Instance();
    // columnCount is the column's 1-based position in the list.
    void AssignCopyColumnOptions(CopyColumnOption* columnOption, Identifier* columnName, ScalarExpression* defaultValue,
                                 bool hasDefault, IntegerLiteral* fieldNumber, std::int32_t columnCount) const;
};

// The character checks of COPY INTO text values.
class ExternalFileOption {
public:
    // Every code unit must be tab, line feed, carriage return, or lie in
    // 0x20-0xD7FF or 0xE000-0xFFFD (so each half of a surrogate pair fails).
    static void CheckXMLValidity(const StringLiteral* literal, std::string_view optionName);
    static void CheckXMLValidity(text::StringView value, std::string_view optionName);
    // The check above, then: a value that begins 0x or 0X must be 0x followed
    // by hexadecimal digits only (one final line feed allowed).
    static void CheckDelimiterValidity(text::StringView value, std::string_view optionName);
};

// Error numbers of the COPY value checks (their texts are in the message table).
inline constexpr std::int32_t kCopyValueOutsideXmlRangeError = 46146;
inline constexpr std::int32_t kCopyInvalidHexadecimalError = 46147;
inline constexpr std::int32_t kCopyInvalidColumnError = 46148;
inline constexpr std::u16string_view kCopyValueOutsideXmlRangeMessage = TSqlParserResource::SQL46146Message;
inline constexpr std::u16string_view kCopyInvalidHexadecimalMessage = TSqlParserResource::SQL46147Message;
inline constexpr std::u16string_view kCopyInvalidColumnMessage = TSqlParserResource::SQL46148Message;

// ---- sensitivity classification ---------------------------------------------

// The option names of ADD SENSITIVITY CLASSIFICATION ... WITH ( name = value ).
class SensitivityClassification {
public:
    enum class OptionType : std::int32_t {
        Undefined = -1,
        Label = 0,
        LabelId = 1,
        InformationType = 2,
        InformationTypeId = 3,
        Rank = 4,
    };
    enum class Rank : std::int32_t { None = 0, Low = 10, Medium = 20, High = 30, Critical = 40 };

    // The option a name stands for (ignoring case, unchanged), or Undefined.
    static OptionType GetOptionTypeByName(text::StringView name);
};

}  // namespace kelvra::tsql
