// The value checks of COPY INTO: option values, credentials, delimiters and
// the column list.
//
// Every failure on user input is a parse error of the statement, placed at
// offset 1, line 1, column 1 whatever the option's position (as the COPY
// messages of the table always were), so that the statement-level recovery
// records it and the parse goes on.
#include <array>
#include <stdexcept>
#include <string>

#include "tsql/errors/ParseErrors.h"
#include "tsql/options/OptionTableClasses.h"
#include "tsql/options/checks/TreeAccess.h"
#include "tsql/tree/Tree.h"

namespace kelvra::tsql {

namespace {

[[noreturn]] void ThrowCopyError(std::int32_t number, text::StringView messageTemplate, MessageArgs args) {
    std::string identifier = "SQL" + std::to_string(number);
    throw TSqlParseErrorException(CreateParseError(identifier, 1, 1, 1, messageTemplate, args));
}

[[noreturn]] void ThrowCopyError(std::int32_t number, text::StringView messageTemplate, std::string_view optionName) {
    text::String name = text::FromAscii(optionName);
    ThrowCopyError(number, messageTemplate, {name});
}

[[noreturn]] void ThrowInvalidValue(std::string_view optionName) {
    ThrowCopyError(46130, TSqlParserResource::SQL46130Message, optionName);
}

[[noreturn]] void ThrowInvalidLength(std::string_view optionName) {
    ThrowCopyError(46131, TSqlParserResource::SQL46131Message, optionName);
}

bool IsXmlCharacter(char16_t c) {
    return c == 0x09 || c == 0x0A || c == 0x0D || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD);
}

bool IsHexDigit(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }

bool StartsWithHexPrefix(text::StringView s) { return s.size() >= 2 && s[0] == u'0' && (s[1] == u'x' || s[1] == u'X'); }

constexpr bool IsBlank(char16_t c) { return text::IsNumberWhiteSpace(c); }

text::StringView TrimBlanks(text::StringView s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// A text that reads wholly as a 32-bit signed decimal integer, blanks around it allowed.
bool ReadsAsInt32(text::StringView s, std::int32_t& value) { return text::TryParseInt32(s, value); }

// The enumerated-value match of FILE_TYPE, IDENTITY_INSERT, COMPRESSION,
// DATEFORMAT and ENCODING: a signed 32-bit number (any value), or a comma
// list of member names, each compared ignoring case.
template <std::size_t N>
bool MatchesEnumeration(text::StringView value, const std::array<std::string_view, N>& names) {
    text::StringView rest = value;
    while (!rest.empty() && IsBlank(rest.front())) rest.remove_prefix(1);
    if (!rest.empty() && ((rest.front() >= u'0' && rest.front() <= u'9') || rest.front() == u'+' || rest.front() == u'-')) {
        std::int32_t number = 0;
        if (ReadsAsInt32(rest, number)) return true;
    }
    for (;;) {
        std::size_t comma = rest.find(u',');
        text::StringView piece = TrimBlanks(rest.substr(0, comma));
        bool found = false;
        for (std::string_view name : names)
            if (text::EqualsIgnoreCaseAscii(piece, name)) found = true;
        if (!found) return false;
        if (comma == text::StringView::npos) return true;
        rest = rest.substr(comma + 1);
    }
}

constexpr std::array<std::string_view, 3> kFileFormatTypes = {"Orc", "Csv", "Parquet"};
constexpr std::array<std::string_view, 4> kCompressionTypes = {"None", "Gzip", "DefaultCodec", "Snappy"};
constexpr std::array<std::string_view, 6> kDateFormats = {"mdy", "dmy", "ymd", "ydm", "myd", "dym"};
constexpr std::array<std::string_view, 2> kEncodings = {"UTF8", "UTF16"};
constexpr std::array<std::string_view, 2> kIdentityInsertValues = {"ON", "OFF"};

}  // namespace

// ---- ExternalFileOption ------------------------------------------------------

void ExternalFileOption::CheckXMLValidity(const StringLiteral* literal, std::string_view optionName) {
    if (literal == nullptr) throw std::invalid_argument("sequence");
    CheckXMLValidity(LiteralValue(literal).value_or(text::StringView()), optionName);
}

void ExternalFileOption::CheckXMLValidity(text::StringView value, std::string_view optionName) {
    for (char16_t c : value)
        if (!IsXmlCharacter(c)) ThrowCopyError(kCopyValueOutsideXmlRangeError, kCopyValueOutsideXmlRangeMessage, optionName);
}

void ExternalFileOption::CheckDelimiterValidity(text::StringView value, std::string_view optionName) {
    CheckXMLValidity(value, optionName);
    if (!StartsWithHexPrefix(value)) return;
    text::StringView digits = value.substr(2);
    if (!digits.empty() && digits.back() == u'\n') digits.remove_suffix(1);
    bool valid = !digits.empty();
    for (char16_t c : digits)
        if (!IsHexDigit(c)) valid = false;
    if (!valid) ThrowCopyError(kCopyInvalidHexadecimalError, kCopyInvalidHexadecimalMessage, optionName);
}

// ---- CopyIdentifierOrValueOptionsHelper -------------------------------------

bool CopyIdentifierOrValueOptionsHelper::TryGetCredentialIdentityType(text::StringView identity,
                                                                      CopyCommandCredentialType& type) {
    struct Entry {
        std::string_view Text;
        CopyCommandCredentialType Type;
    };
    static constexpr Entry kIdentities[] = {
        {"Shared Access Signature", CopyCommandCredentialType::Sas},
        {"Storage Account Key", CopyCommandCredentialType::AccountKey},
        {"Managed Identity", CopyCommandCredentialType::ManagedIdentity},
        {"Service Principal", CopyCommandCredentialType::ServicePrincipal},
    };
    for (const Entry& e : kIdentities) {
        if (text::EqualsIgnoreCaseAscii(identity, e.Text)) {
            type = e.Type;
            return true;
        }
    }
    return false;
}

text::StringView CopyIdentifierOrValueOptionsHelper::ValidateAsStringLiteral(std::string_view optionName,
                                                                            const ValueExpression* value) const {
    const StringLiteral* literal = ExactStringLiteral(value);
    std::optional<text::StringView> text = literal != nullptr ? LiteralValue(literal) : std::nullopt;
    if (!text) ThrowInvalidValue(optionName);
    return *text;
}

void CopyIdentifierOrValueOptionsHelper::CheckForEmptyValues(std::string_view optionName, std::int64_t length) const {
    if (length <= 0) ThrowInvalidLength(optionName);
}

void CopyIdentifierOrValueOptionsHelper::CheckForInvalidChars(text::StringView text) {
    for (char16_t c : text)
        if (c > 127) ThrowCopyError(46132, TSqlParserResource::SQL46132Message, MessageArgs{});
}

void CopyIdentifierOrValueOptionsHelper::ValidateDelimiters(std::string_view optionName,
                                                           const ValueExpression* value) const {
    text::StringView text = ValidateAsStringLiteral(optionName, value);
    std::size_t limit = MaxStringLength;
    if (optionName == "FIELDQUOTE") {
        limit = StartsWithHexPrefix(text) ? MaxHexFieldQuoteLength : text.empty() ? 0 : MaxFieldQuoteLength;
    } else {
        CheckForEmptyValues(optionName, static_cast<std::int64_t>(text.size()));
    }
    if (text.size() > limit) ThrowInvalidLength(optionName);
    ExternalFileOption::CheckDelimiterValidity(text, optionName);
}

void CopyIdentifierOrValueOptionsHelper::ValidateSecret(const ValueExpression* secret) const {
    text::StringView text = ValidateAsStringLiteral("SECRET", secret);
    if (text.size() > static_cast<std::size_t>(MaxStringLength)) ThrowInvalidLength("SECRET");
    if (!text.empty()) {
        ExternalFileOption::CheckXMLValidity(text, "SECRET");
        CheckForInvalidChars(text);
    }
}

bool CopyIdentifierOrValueOptionsHelper::ValidateCopyCredential(const CopyCredentialOption* credentialOption) const {
    if (credentialOption == nullptr) throw std::invalid_argument("credentialOption");
    std::optional<text::StringView> identity = LiteralValue(CredentialIdentity(credentialOption));
    CopyCommandCredentialType type{};
    if (!identity || !TryGetCredentialIdentityType(*identity, type)) return false;
    const StringLiteral* secret = CredentialSecret(credentialOption);
    switch (type) {
        case CopyCommandCredentialType::Sas:
        case CopyCommandCredentialType::AccountKey:
        case CopyCommandCredentialType::ServicePrincipal: {
            std::optional<text::StringView> text = LiteralValue(secret);
            return text && !TrimBlanks(*text).empty();
        }
        case CopyCommandCredentialType::ManagedIdentity:
            return secret == nullptr;
        default:
            return false;
    }
}

void CopyIdentifierOrValueOptionsHelper::AssignValueToCopyOption(CopyOption* copyOption,
                                                                SingleValueTypeCopyOption* singleValueTypeOption) const {
    if (copyOption == nullptr) throw std::invalid_argument("copyOption");
    if (singleValueTypeOption == nullptr) throw std::invalid_argument("singleValueTypeOption");
    const IdentifierOrValueExpression* v = SingleValueOf(singleValueTypeOption);
    if (v == nullptr) throw std::invalid_argument("singleValueTypeOption.SingleValue");

    auto stringNaming = [&](std::string_view name, auto& names) {
        text::StringView text = ValidateAsStringLiteral(name, ValueExpressionOf(v));
        CheckForEmptyValues(name, static_cast<std::int64_t>(text.size()));
        if (!MatchesEnumeration(text, names)) ThrowInvalidValue(name);
    };
    auto integerAtLeast = [&](std::string_view name, std::int32_t least) {
        std::optional<text::StringView> text = IdentifierOrValueText(v);
        std::int32_t number = 0;
        if (!text || !ReadsAsInt32(*text, number) || number < least) ThrowInvalidValue(name);
    };

    switch (OptionKindOf(copyOption)) {
        case CopyOptionKind::File_Format: {
            const Identifier* identifier = IdentifierOf(v);
            std::optional<text::StringView> name = identifier != nullptr ? IdentifierValue(identifier) : std::nullopt;
            if (!name) ThrowInvalidValue("FILE_FORMAT");
            CheckForEmptyValues("FILE_FORMAT", static_cast<std::int64_t>(name->size()));
            break;
        }
        case CopyOptionKind::File_Type: stringNaming("FILE_TYPE", kFileFormatTypes); break;
        case CopyOptionKind::ErrorFile: {
            text::StringView text = ValidateAsStringLiteral("ERRORFILE", ValueExpressionOf(v));
            CheckForEmptyValues("ERRORFILE", static_cast<std::int64_t>(text.size()));
            ExternalFileOption::CheckXMLValidity(text, "ERRORFILE");
            break;
        }
        case CopyOptionKind::Identity_Insert: stringNaming("IDENTITY_INSERT", kIdentityInsertValues); break;
        case CopyOptionKind::MaxErrors: integerAtLeast("MAXERRORS", 0); break;
        case CopyOptionKind::Compression: stringNaming("COMPRESSION", kCompressionTypes); break;
        case CopyOptionKind::FieldQuote: ValidateDelimiters("FIELDQUOTE", ValueExpressionOf(v)); break;
        case CopyOptionKind::FieldTerminator: ValidateDelimiters("FIELDTERMINATOR", ValueExpressionOf(v)); break;
        case CopyOptionKind::RowTerminator: ValidateDelimiters("ROWTERMINATOR", ValueExpressionOf(v)); break;
        case CopyOptionKind::FirstRow: integerAtLeast("FIRSTROW", 1); break;
        case CopyOptionKind::DateFormat: stringNaming("DATEFORMAT", kDateFormats); break;
        case CopyOptionKind::Encoding: stringNaming("ENCODING", kEncodings); break;
        // A credential written as a single value (CREDENTIAL = 'x') is user
        // input, not a fault of the caller: an invalid value of the option.
        case CopyOptionKind::Credential: ThrowInvalidValue("CREDENTIAL");
        case CopyOptionKind::ErrorFileCredential: ThrowInvalidValue("ERRORFILE_CREDENTIAL");
        default:
            throw std::out_of_range("Out of range argument: " +
                                    std::to_string(static_cast<std::int32_t>(OptionKindOf(copyOption))));
    }
    SetCopyOptionValue(copyOption, singleValueTypeOption);
}

// ---- CopyListOptionsHelper ----------------------------------------------------

void CopyListOptionsHelper::AssignCopyColumnOptions(CopyColumnOption* columnOption, Identifier* columnName,
                                                    ScalarExpression* defaultValue, bool hasDefault,
                                                    IntegerLiteral* fieldNumber, std::int32_t columnCount) const {
    if (columnOption == nullptr) throw std::invalid_argument("Missing columnOption");
    if (columnName == nullptr) throw std::invalid_argument("Missing columnName");
    if (columnCount < 1) throw std::out_of_range("Column count should be greater than/equal to 1.");
    text::String position = text::ToString(columnCount);
    auto fail = [&](const char16_t* what) {
        ThrowCopyError(kCopyInvalidColumnError, kCopyInvalidColumnMessage, {text::StringView(what), position});
    };

    SetColumnName(columnOption, columnName);
    std::optional<text::StringView> name = IdentifierValue(columnName);
    if (!name || name->empty()) fail(u"Invalid column name");

    ScalarExpression* d = hasDefault ? defaultValue : nullptr;
    SetColumnDefault(columnOption, d);
    if (hasDefault && d == nullptr) fail(u"Null default value");

    SetColumnFieldNumber(columnOption, fieldNumber);
    if (fieldNumber != nullptr) {
        std::optional<text::StringView> text = LiteralValue(fieldNumber);
        std::int32_t number = 0;
        if (!text || !ReadsAsInt32(*text, number) || number < 1) fail(u"Invalid field number");
    }
}

}  // namespace kelvra::tsql
