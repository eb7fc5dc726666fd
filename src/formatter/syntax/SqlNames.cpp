#include "formatter/syntax/SqlNames.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kelvra::formatter {

namespace {

// clang-format off
constexpr std::string_view kBuiltInFunctions[] = {
    "ABS", "ACOS", "AI_ANALYZE_SENTIMENT", "AI_CLASSIFY", "AI_EXTRACT", "AI_FIX_GRAMMAR",
    "AI_GENERATE_RESPONSE", "AI_SUMMARIZE", "AI_TRANSLATE", "APPLOCK_MODE", "APPLOCK_TEST",
    "APPROX_COUNT_DISTINCT", "APPROX_PERCENTILE_CONT", "APPROX_PERCENTILE_DISC", "APP_NAME", "ASCII", "ASIN",
    "ASSEMBLYPROPERTY", "ASYMKEYPROPERTY", "ASYMKEY_ID", "ATAN", "ATN2", "AVG", "BINARY_CHECKSUM",
    "BIT_COUNT", "CEILING", "CERTENCODED", "CERTPRIVATEKEY", "CERTPROPERTY", "CERT_ID",
    "CHANGE_TRACKING_CURRENT_VERSION", "CHANGE_TRACKING_IS_COLUMN_IN_MASK",
    "CHANGE_TRACKING_MIN_VALID_VERSION", "CHAR", "CHARINDEX", "CHECKSUM", "CHECKSUM_AGG", "CHOOSE",
    "COLLATIONPROPERTY", "COLUMNPROPERTY", "COLUMNS_UPDATED", "COL_LENGTH", "COL_NAME", "COMPRESS", "CONCAT",
    "CONCAT_WS", "CONNECTIONPROPERTY", "CONTEXT_INFO", "COS", "COT", "COUNT", "COUNT_BIG", "CRYPT_GEN_RANDOM",
    "CUME_DIST", "CURRENT_REQUEST_ID", "CURRENT_TIMEZONE", "CURRENT_TIMEZONE_ID", "CURRENT_TRANSACTION_ID",
    "CURSOR_STATUS", "DATABASEPROPERTYEX", "DATABASE_PRINCIPAL_ID", "DATALENGTH", "DATEADD", "DATEDIFF",
    "DATEDIFF_BIG", "DATEFROMPARTS", "DATENAME", "DATEPART", "DATETIME2FROMPARTS", "DATETIMEFROMPARTS",
    "DATETIMEOFFSETFROMPARTS", "DATETRUNC", "DATE_BUCKET", "DAY", "DB_ID", "DB_NAME", "DECOMPRESS",
    "DECRYPTBYASYMKEY", "DECRYPTBYCERT", "DECRYPTBYKEY", "DECRYPTBYKEYAUTOASYMKEY", "DECRYPTBYKEYAUTOCERT",
    "DECRYPTBYPASSPHRASE", "DEGREES", "DENSE_RANK", "DIFFERENCE", "EDGE_ID_FROM_PARTS", "EDIT_DISTANCE",
    "EDIT_DISTANCE_SIMILARITY", "ENCRYPTBYASYMKEY", "ENCRYPTBYCERT", "ENCRYPTBYKEY", "ENCRYPTBYPASSPHRASE",
    "EOMONTH", "ERROR_LINE", "ERROR_MESSAGE", "ERROR_NUMBER", "ERROR_PROCEDURE", "ERROR_SEVERITY",
    "ERROR_STATE", "EVENTDATA", "EXP", "FILEGROUPPROPERTY", "FILEGROUP_ID", "FILEGROUP_NAME", "FILEPROPERTY",
    "FILEPROPERTYEX", "FILE_ID", "FILE_IDEX", "FILE_NAME", "FIRST_VALUE", "FLOOR", "FORMAT", "FORMATMESSAGE",
    "FULLTEXTCATALOGPROPERTY", "FULLTEXTSERVICEPROPERTY", "GETANSINULL", "GETDATE", "GETUTCDATE", "GET_BIT",
    "GET_FILESTREAM_TRANSACTION_CONTEXT", "GRAPH_ID_FROM_EDGE_ID", "GRAPH_ID_FROM_NODE_ID", "GREATEST",
    "GROUPING", "GROUPING_ID", "HASHBYTES", "HAS_DBACCESS", "HAS_PERMS_BY_NAME", "HOST_ID", "HOST_NAME",
    "IDENT_CURRENT", "IDENT_INCR", "IDENT_SEED", "INDEXKEY_PROPERTY", "INDEXPROPERTY", "INDEX_COL",
    "INVOKE_EXTERNAL_API", "ISDATE", "ISJSON", "ISNULL", "ISNUMERIC", "IS_MEMBER", "IS_OBJECTSIGNED",
    "IS_ROLEMEMBER", "IS_SRVROLEMEMBER", "JARO_WINKLER_DISTANCE", "JARO_WINKLER_SIMILARITY", "JSON_ARRAY",
    "JSON_ARRAYAGG", "JSON_CONTAINS", "JSON_MODIFY", "JSON_OBJECT", "JSON_OBJECTAGG", "JSON_PATH_EXISTS",
    "JSON_QUERY", "JSON_VALUE", "KEY_GUID", "KEY_ID", "KEY_NAME", "LAG", "LAST_VALUE", "LEAD", "LEAST",
    "LEFT_SHIFT", "LEN", "LOG", "LOG10", "LOGINPROPERTY", "LOWER", "LTRIM", "MAX", "MIN",
    "MIN_ACTIVE_ROWVERSION", "MONTH", "NCHAR", "NEWID", "NEWSEQUENTIALID", "NODE_ID_FROM_PARTS", "NTILE",
    "OBJECTPROPERTY", "OBJECTPROPERTYEX", "OBJECT_DEFINITION", "OBJECT_ID", "OBJECT_ID_FROM_EDGE_ID",
    "OBJECT_ID_FROM_NODE_ID", "OBJECT_NAME", "OBJECT_SCHEMA_NAME", "ORIGINAL_DB_NAME", "ORIGINAL_LOGIN",
    "PARSE", "PARSENAME", "PATINDEX", "PERCENTILE_CONT", "PERCENTILE_DISC", "PERCENT_RANK", "PERMISSIONS",
    "PI", "POWER", "PWDCOMPARE", "PWDENCRYPT", "QUOTENAME", "RADIANS", "RAND", "RANK", "REGEXP_COUNT",
    "REGEXP_INSTR", "REGEXP_LIKE", "REGEXP_REPLACE", "REGEXP_SUBSTR", "REPLACE", "REPLICATE", "REVERSE",
    "RIGHT_SHIFT", "ROUND", "ROWCOUNT_BIG", "ROW_NUMBER", "RTRIM", "SCHEMA_ID", "SCHEMA_NAME",
    "SCOPE_IDENTITY", "SERVERPROPERTY", "SESSIONPROPERTY", "SESSION_CONTEXT", "SESSION_ID", "SET_BIT", "SIGN",
    "SIGNBYASYMKEY", "SIGNBYCERT", "SIN", "SMALLDATETIMEFROMPARTS", "SOUNDEX", "SPACE",
    "SQL_VARIANT_PROPERTY", "SQRT", "SQUARE", "STATS_DATE", "STDEV", "STDEVP", "STR", "STRING_AGG",
    "STRING_ESCAPE", "STUFF", "SUBSTRING", "SUM", "SUSER_ID", "SUSER_NAME", "SUSER_SID", "SUSER_SNAME",
    "SWITCHOFFSET", "SYMKEYPROPERTY", "SYSDATETIME", "SYSDATETIMEOFFSET", "SYSUTCDATETIME", "TAN",
    "TERTIARY_WEIGHTS", "TEXTPTR", "TEXTVALID", "TIMEFROMPARTS", "TODATETIMEOFFSET", "TRANSLATE",
    "TRIGGER_NESTLEVEL", "TRIM", "TRY_CAST", "TRY_CONVERT", "TRY_PARSE", "TYPEPROPERTY", "TYPE_ID",
    "TYPE_NAME", "UNICODE", "UPPER", "USER_ID", "USER_NAME", "VAR", "VARP", "VECTORPROPERTY",
    "VECTOR_DISTANCE", "VECTOR_NORM", "VECTOR_NORMALIZE", "VERIFYSIGNEDBYASYMKEY", "VERIFYSIGNEDBYCERT",
    "XACT_STATE", "YEAR",
};

constexpr std::string_view kGlobalVariables[] = {
    "@@CONNECTIONS", "@@CPU_BUSY", "@@CURSOR_ROWS", "@@DATEFIRST", "@@DBTS", "@@ERROR", "@@FETCH_STATUS",
    "@@IDENTITY", "@@IDLE", "@@IO_BUSY", "@@LANGID", "@@LANGUAGE", "@@LOCK_TIMEOUT", "@@MAX_CONNECTIONS",
    "@@MAX_PRECISION", "@@NESTLEVEL", "@@OPTIONS", "@@PACKET_ERRORS", "@@PACK_RECEIVED", "@@PACK_SENT",
    "@@PROCID", "@@REMSERVER", "@@ROWCOUNT", "@@SERVERNAME", "@@SERVICENAME", "@@SPID", "@@TEXTSIZE",
    "@@TIMETICKS", "@@TOTAL_ERRORS", "@@TOTAL_READ", "@@TOTAL_WRITE", "@@TRANCOUNT", "@@VERSION",
};
// clang-format on

// A name table: upper-case ASCII names, sorted once by length and then by
// text, looked up among the names of the asked name's length after
// upper-casing its ASCII letters.  A name with any other character cannot
// match: no letter outside ASCII maps onto an ASCII one.
class NameTable {
public:
    template <std::size_t N>
    explicit NameTable(const std::string_view (&names)[N]) : names_(names, names + N) {
        std::sort(names_.begin(), names_.end(), [](std::string_view a, std::string_view b) {
            return a.size() != b.size() ? a.size() < b.size() : a < b;
        });
        for (auto n : names_) longest_ = std::max(longest_, n.size());
        // byLength_[k] .. byLength_[k + 1]: the names of k characters.
        byLength_.assign(longest_ + 2, 0);
        for (auto n : names_) ++byLength_[n.size() + 1];
        for (std::size_t k = 1; k < byLength_.size(); ++k) byLength_[k] += byLength_[k - 1];
    }

    bool Contains(std::u16string_view name) const {
        if (name.empty() || name.size() > longest_) return false;
        std::array<char, 64> buffer;
        if (name.size() > buffer.size()) return false;
        for (std::size_t i = 0; i < name.size(); ++i) {
            char16_t c = name[i];
            if (c > 0x7F) return false;
            buffer[i] = static_cast<char>(c >= u'a' && c <= u'z' ? c - 0x20 : c);
        }
        auto first = names_.begin() + static_cast<std::ptrdiff_t>(byLength_[name.size()]);
        auto last = names_.begin() + static_cast<std::ptrdiff_t>(byLength_[name.size() + 1]);
        return std::binary_search(first, last, std::string_view(buffer.data(), name.size()));
    }
    std::size_t Count() const { return names_.size(); }

private:
    std::vector<std::string_view> names_;
    std::vector<std::size_t> byLength_;
    std::size_t longest_ = 0;
};

const NameTable& Functions() {
    static const NameTable table(kBuiltInFunctions);
    return table;
}

const NameTable& Variables() {
    static const NameTable table(kGlobalVariables);
    return table;
}

}  // namespace

bool SqlBuiltInFunctions::Contains(std::u16string_view name) { return Functions().Contains(name); }
std::size_t SqlBuiltInFunctions::Count() { return Functions().Count(); }

bool SqlGlobalVariables::Contains(std::u16string_view name) { return Variables().Contains(name); }
std::size_t SqlGlobalVariables::Count() { return Variables().Count(); }

}  // namespace kelvra::formatter
