// Built-in data type names and their checks; the date-part functions.
#include "tsql/bases/TSql80ParserBaseCore.h"

#include "tsql/errors/ParseErrorMessages.h"

namespace kelvra::tsql {

namespace {

using D = SqlDataTypeOption;

struct TypeWord {
    std::string_view word;
    D type;
};

constexpr TypeWord kTypeWords[] = {
    {"BIGINT", D::BigInt},       {"INT", D::Int},
    {"INTEGER", D::Int},         {"SMALLINT", D::SmallInt},
    {"TINYINT", D::TinyInt},     {"BIT", D::Bit},
    {"DEC", D::Decimal},         {"DECIMAL", D::Decimal},
    {"NUMERIC", D::Numeric},     {"MONEY", D::Money},
    {"SMALLMONEY", D::SmallMoney}, {"FLOAT", D::Float},
    {"REAL", D::Real},           {"DATETIME", D::DateTime},
    {"SMALLDATETIME", D::SmallDateTime}, {"CHAR", D::Char},
    {"CHARACTER", D::Char},      {"VARCHAR", D::VarChar},
    {"TEXT", D::Text},           {"NCHAR", D::NChar},
    {"NCHARACTER", D::NChar},    {"NVARCHAR", D::NVarChar},
    {"NTEXT", D::NText},         {"BINARY", D::Binary},
    {"VARBINARY", D::VarBinary}, {"IMAGE", D::Image},
    {"CURSOR", D::Cursor},       {"SQL_VARIANT", D::Sql_Variant},
    {"TABLE", D::Table},         {"TIMESTAMP", D::Timestamp},
    {"UNIQUEIDENTIFIER", D::UniqueIdentifier}, {"ROWVERSION", D::Rowversion},
};

text::String MemberName(D type) { return text::FromAscii(ToString(type)); }

const TSqlParserToken* FirstTokenOf(const TSqlFragment* node) { return TSql80ParserBaseCore::GetFirstToken(node); }

}  // namespace

bool TSql80ParserBaseCore::IsParameterizedDataType(SqlDataTypeOption type) {
    switch (type) {
        case D::Decimal: case D::Numeric: case D::Float: case D::Char: case D::VarChar: case D::NChar:
        case D::NVarChar: case D::Binary: case D::VarBinary: case D::Time: case D::DateTime2:
        case D::DateTimeOffset: case D::Vector:
            return true;
        default:
            return false;
    }
}

SqlDataTypeOption TSql80ParserBaseCore::ParseDataType(text::StringView word) {
    // Upper-casing maps no non-ASCII letter onto ASCII, so comparing ignoring
    // ASCII case is the same test.
    // The length is tested here first: most words differ in it.
    for (const TypeWord& t : kTypeWords)
        if (word.size() == t.word.size() && text::EqualsIgnoreCaseAscii(word, t.word)) return t.type;
    return D::None;
}

text::String TSql80ParserBaseCore::GetSqlDataTypeName(SqlDataTypeOption type) {
    return type == D::None ? text::String(u"User-defined") : MemberName(type);
}

void TSql80ParserBaseCore::ProcessNationalAndVarying(SqlDataTypeReference* type, const antlr::Token* national,
                                                         bool varying) {
    const D before = Require(type)->SqlDataTypeOption();
    const text::String name = GetSqlDataTypeName(before);
    if (national != nullptr && varying) {
        if (before != D::Char)
            ThrowParseErrorException("SQL46002", national, TSqlParserResource::SQL46002Message, {name});
        type->SetSqlDataTypeOption(D::NVarChar);
    } else if (national != nullptr) {
        if (before == D::Char)
            type->SetSqlDataTypeOption(D::NChar);
        else if (before == D::Text)
            type->SetSqlDataTypeOption(D::NText);
        else
            ThrowParseErrorException("SQL46003", national, TSqlParserResource::SQL46003Message, {name});
    } else if (varying) {
        if (before == D::Char)
            type->SetSqlDataTypeOption(D::VarChar);
        else if (before == D::NChar)
            type->SetSqlDataTypeOption(D::NVarChar);
        else if (before == D::Binary)
            type->SetSqlDataTypeOption(D::VarBinary);
        else
            ThrowParseErrorException("SQL46004", FirstTokenOf(type), TSqlParserResource::SQL46004Message, {name});
    }
}

void TSql80ParserBaseCore::CheckSqlDataTypeParameters(SqlDataTypeReference* type) {
    const D option = Require(type)->SqlDataTypeOption();
    const auto& parameters = type->Parameters();
    if (parameters.Count() == 1) {
        if (!IsParameterizedDataType(option))
            ThrowParseErrorException("SQL46008", FirstTokenOf(type), TSqlParserResource::SQL46008Message,
                                     {MemberName(option)});
        const Literal* p = parameters[0];
        if (p->LiteralType() == LiteralType::Max && (option == D::Char || option == D::NChar || option == D::Binary))
            ThrowIncorrectSyntaxErrorException(FirstTokenOf(p));
    } else if (parameters.Count() == 2 && option != D::Decimal && option != D::Numeric) {
        ThrowParseErrorException("SQL46009", FirstTokenOf(type), TSqlParserResource::SQL46009Message,
                                 {MemberName(option)});
    }
}

void TSql80ParserBaseCore::SetNameForDoublePrecisionType(DataTypeReference* type, const antlr::Token* doubleToken,
                                                             const antlr::Token* precisionToken) {
    auto* identifier = Create<Identifier>();
    identifier->SetValue(u"FLOAT");
    identifier->SetQuoteType(QuoteType::NotQuoted);
    UpdateTokenInfo(identifier, doubleToken);
    UpdateTokenInfo(identifier, precisionToken);
    auto* name = Create<SchemaObjectName>();
    Require(type)->SetName(name);
    AddAndUpdateTokenInfo(name, name->Identifiers(), identifier);
    UpdateTokenInfo(type, doubleToken);
    UpdateTokenInfo(type, precisionToken);
}

void TSql80ParserBaseCore::VerifyColumnDataType(const ColumnDefinition* column) {
    if (Require(column)->DataType() != nullptr) return;
    const Identifier* name = column->ColumnIdentifier();
    if (name != nullptr && name->Value().data() != nullptr && text::EqualsIgnoreCaseAscii(name->Value(), "TIMESTAMP"))
        return;
    throw GetUnexpectedTokenErrorException();
}

// ---- date-part functions ------------------------------------------------------------

bool TSql80ParserBaseCore::IsDatePartFunction(text::StringView name) {
    if (name.size() < 7 || name.size() > 12 || (name[0] != u'D' && name[0] != u'd')) return false;
    for (std::string_view f : {"DATEADD", "DATEDIFF", "DATEDIFF_BIG", "DATENAME", "DATEPART", "DATETRUNC", "DATE_BUCKET"})
        if (name.size() == f.size() && text::EqualsIgnoreCaseAscii(name, f)) return true;
    return false;
}

void TSql80ParserBaseCore::NormalizeDatePartFunctionFirstParameter(FunctionCall* call) {
    if (call == nullptr || call->FunctionName() == nullptr) return;
    const text::StringView name = call->FunctionName()->Value();
    if (name.data() == nullptr || name.empty() || call->Parameters().empty() || !IsDatePartFunction(name)) return;
    auto* column = call->Parameters()[0];
    if (column == nullptr || column->FragmentKind() != NodeKind::ColumnReferenceExpression) return;
    const auto* reference = static_cast<ColumnReferenceExpression*>(column);
    const MultiPartIdentifier* parts = reference->MultiPartIdentifier();
    if (parts == nullptr || parts->Count() != 1) return;
    const Identifier* part = parts->Identifiers()[0];
    auto* literal = Create<IdentifierLiteral>();
    literal->SetValue(part->Value());
    literal->SetQuoteType(part->QuoteType());
    literal->UpdateTokenInfo(column);
    ReplaceListItem(call->Parameters(), 0, literal);
}

}  // namespace kelvra::tsql
