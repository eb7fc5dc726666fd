// Data type references: the entry scalarDataType, which tells built-in, XML,
// VECTOR and user-defined types apart by name, and the body of each kind.
#include "tsql/grammar/ExpressionSupport.h"
#include "tsql/grammar/AreaSupport.h"
#include "tsql/errors/ParseErrorMessages.h"
#include "tsql/options/tables/OptionTables.h"

namespace kelvra::tsql {

using namespace expr;

namespace {

using D = SqlDataTypeOption;

// What may follow a complete data type; the same where a built-in type may
// still take VARYING; what may stand second after it.
constexpr const TokenSet& kTypeFollow = sets::Set0;
constexpr const TokenSet& kBuiltInTypeFollow = sets::Set2;
constexpr const TokenSet& kTypeSecond = sets::Set1;

// The built-in type that `name` stands for in this profile, or None.  After
// NATIONAL the newest types (JSON, VECTOR) are not types of their own; each
// of them is a type only where the profile has it.
D ClassifyTypeName(const TSqlGrammar& p, text::StringView name, bool afterNational) {
    if (!afterNational && p.Has(GrammarFeature::JsonType)) {
        const D type = TSql160ParserBase::ParseDataType160(name);
        if (type != D::Vector || p.Has(GrammarFeature::VectorType)) return type;
        return TSql100ParserBase::ParseDataType100(name);
    }
    if (p.Has(GrammarFeature::DateTimeTypes)) return TSql100ParserBase::ParseDataType100(name);
    return TSqlGrammar::ParseDataType(name);
}

bool IsSysSchema(const Identifier* schema) {
    return schema != nullptr && text::EqualsIgnoreCaseAscii(schema->Value(), "sys");
}

using area::IsName;

// A type that ends without parameters: what follows must fit after a type.
void TypeEnds(TSqlGrammar& p) {
    if (!kTypeFollow.member(p.LA(1)) || !kTypeSecond.member(p.LA(2))) p.ThrowNoViableAlt();
}

// [ VARYING ]: true when it was there.  Without it the next token must fit after a type.
bool VaryingOpt(TSqlGrammar& p, SqlDataTypeReference* type) {
    if (p.LAIs(1, T::Varying)) {
        const TSqlParserRuntime::MatchedToken varying = p.MatchTokenPlain(T::Varying);
        p.UpdateTokenInfo(type, varying);
        return true;
    }
    if (!kTypeFollow.member(p.LA(1))) p.ThrowNoViableAlt();
    return false;
}

// ( integer | MAX ) when a parameter list starts here.
bool ParametersAhead(TSqlGrammar& p) {
    return p.LAIs(1, T::LeftParenthesis) &&
           (p.LAIs(2, T::Integer) || (p.LAIs(2, T::Identifier) && p.Has(GrammarFeature::MaxLengthTypes)));
}

// One parameter: an integer or MAX.
Literal* Parameter(TSqlGrammar& p) {
    if (p.LAIs(1, T::Integer)) return p.integer();
    return p.max();
}

}  // namespace

// ---- the bodies of the type kinds -------------------------------------------------------

XmlDataTypeReference* TSqlGrammar::xmlDataType(SchemaObjectName* name) {
    auto* type = Create<XmlDataTypeReference>();
    if (!IsGuessing()) type->SetName(name);
    if (!LAIs(1, T::LeftParenthesis) || !IsName(*this, 2)) {
        TypeEnds(*this);
        return type;
    }
    ConsumeToken(T::LeftParenthesis);
    if (LAIs(1, T::Identifier) && IsName(*this, 2)) {
        antlr::RefToken word = MatchToken(T::Identifier);
        if (!IsGuessing())
            type->SetXmlDataTypeOption(XmlDataTypeOptionHelper::Instance().MatchOption(*word, Profile().VersionFlags()));
    } else if (!IsName(*this, 1) || !(LAIs(2, T::RightParenthesis) || LAIs(2, T::Dot))) {
        ThrowNoViableAlt();
    }
    SchemaObjectName* collection = dataTypeSchemaObjectName();
    if (!IsGuessing()) type->SetXmlSchemaCollection(collection);
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    UpdateTokenInfo(type, close);
    return type;
}

VectorDataTypeReference* TSqlGrammar::vectorDataType(SchemaObjectName* name) {
    auto* type = Create<VectorDataTypeReference>();
    if (!IsGuessing()) type->SetName(name);
    ConsumeToken(T::LeftParenthesis);
    IntegerLiteral* dimension = integer();
    if (!IsGuessing()) type->SetDimension(dimension);
    if (LAIs(1, T::Comma)) {
        ConsumeToken(T::Comma);
        Identifier* baseType = identifier();
        if (!IsGuessing()) type->SetBaseType(baseType);
    } else if (!LAIs(1, T::RightParenthesis)) {
        ThrowNoViableAlt();
    }
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    UpdateTokenInfo(type, close);
    return type;
}

SqlDataTypeReference* TSqlGrammar::sqlDataTypeWithoutNational(SchemaObjectName* name, SqlDataTypeOption option) {
    auto* type = Create<SqlDataTypeReference>();
    if (!IsGuessing()) {
        type->SetName(name);
        type->SetSqlDataTypeOption(option);
    }
    const bool varying = VaryingOpt(*this, type);
    dataTypeParametersOpt(type);
    if (!IsGuessing()) {
        ProcessNationalAndVarying(type, nullptr, varying);
        CheckSqlDataTypeParameters(type);
    }
    return type;
}

SqlDataTypeReference* TSqlGrammar::sqlDataTypeWithNational() {
    auto* type = Create<SqlDataTypeReference>();
    antlr::RefToken national = MatchToken(T::National);
    SchemaObjectName* name = dataTypeSchemaObjectName();
    if (!IsGuessing()) {
        const NodeList<Identifier>& parts = name->Identifiers();
        const Identifier* schema = parts.Count() > 1 ? parts[parts.Count() - 2] : nullptr;
        const D option = ClassifyTypeName(*this, Require(parts.Last())->Value(), true);
        if (option == D::None || (schema != nullptr && !IsSysSchema(schema))) {
            const text::String shown = GetSqlDataTypeName(D::None);
            ThrowParseErrorException("SQL46003", national.get(), TSqlParserResource::SQL46003Message, {shown});
        }
        type->SetSqlDataTypeOption(option);
        type->SetName(name);
        UpdateTokenInfo(type, national.get());
    }
    const bool varying = VaryingOpt(*this, type);
    dataTypeParametersOpt(type);
    if (!IsGuessing()) {
        ProcessNationalAndVarying(type, national.get(), varying);
        CheckSqlDataTypeParameters(type);
    }
    return type;
}

SqlDataTypeReference* TSqlGrammar::doubleDataType() {
    auto* type = Create<SqlDataTypeReference>();
    antlr::RefToken doubleWord = MatchToken(T::Double);
    // PRECISION is a keyword of the grammar 80 lexer and a word of the later ones.
    antlr::RefToken precision = MatchToken(LAIs(1, T::Precision) ? T::Precision : T::Identifier);
    if (!IsGuessing()) {
        Match(precision.get(), "PRECISION");
        SetNameForDoublePrecisionType(type, doubleWord.get(), precision.get());
        type->SetSqlDataTypeOption(D::Float);
    }
    if (ParametersAhead(*this)) {
        ConsumeToken(T::LeftParenthesis);
        AddAndUpdateTokenInfo(type, type->Parameters(), Parameter(*this));
        const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
        UpdateTokenInfo(type, close);
    } else {
        TypeEnds(*this);
    }
    return type;
}

UserDataTypeReference* TSqlGrammar::userDataType(SchemaObjectName* name) {
    auto* type = Create<UserDataTypeReference>();
    if (!IsGuessing()) type->SetName(name);
    dataTypeParametersOpt(type);
    return type;
}

// ---- the rules declared with the expression rules, which first needed them ----------

DataTypeReference* TSqlGrammar::scalarDataType() {
    switch (LAType(1)) {
        case T::Double: return doubleDataType();
        case T::National: return sqlDataTypeWithNational();
        case T::Identifier:
        case T::QuotedIdentifier: break;
        default: ThrowNoViableAlt();
    }
    SchemaObjectName* name = dataTypeSchemaObjectName();
    D option = D::None;
    bool isXml = false;
    if (!IsGuessing()) {
        const NodeList<Identifier>& parts = name->Identifiers();
        if (parts.Count() == 1 || (parts.Count() == 2 && IsSysSchema(parts[0]))) {
            const text::StringView last = Require(parts.Last())->Value();
            option = ClassifyTypeName(*this, last, false);
            isXml = Has(GrammarFeature::XmlDataType) && text::EqualsIgnoreCaseAscii(last, "XML");
        }
    }
    const bool second = kTypeSecond.member(LA(2));
    if (isXml && kTypeFollow.member(LA(1)) && second) return xmlDataType(name);
    if (option == D::Vector && Has(GrammarFeature::VectorDimensions) && LAIs(1, T::LeftParenthesis) &&
        LAIs(2, T::Integer))
        return vectorDataType(name);
    if (option != D::None && kBuiltInTypeFollow.member(LA(1)) && second)
        return sqlDataTypeWithoutNational(name, option);
    if (kTypeFollow.member(LA(1)) && second) return userDataType(name);
    ThrowNoViableAlt();
}

// identifier [ . identifier ]: a type name has at most two parts.
SchemaObjectName* TSqlGrammar::dataTypeSchemaObjectName() {
    auto* name = Create<SchemaObjectName>();
    AddAndUpdateTokenInfo(name, name->Identifiers(), identifier());
    if (LAIs(1, T::Dot) && Has(GrammarFeature::TwoPartTypeNames)) {
        ConsumeToken(T::Dot);
        AddAndUpdateTokenInfo(name, name->Identifiers(), identifier());
    } else if (!kBuiltInTypeFollow.member(LA(1))) {
        ThrowNoViableAlt();
    }
    return name;
}

// [ ( integer [ , integer ] | MAX ) ]
void TSqlGrammar::dataTypeParametersOpt(ParameterizedDataTypeReference* type) {
    if (!ParametersAhead(*this)) {
        TypeEnds(*this);
        return;
    }
    ConsumeToken(T::LeftParenthesis);
    if (LAIs(1, T::Integer)) {
        AddAndUpdateTokenInfo(type, type->Parameters(), integer());
        if (LAIs(1, T::Comma)) {
            ConsumeToken(T::Comma);
            AddAndUpdateTokenInfo(type, type->Parameters(), integer());
        } else if (!LAIs(1, T::RightParenthesis)) {
            ThrowNoViableAlt();
        }
    } else {
        AddAndUpdateTokenInfo(type, type->Parameters(), max());
    }
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    UpdateTokenInfo(type, close);
}

MaxLiteral* TSqlGrammar::max() {
    auto* literal = Create<MaxLiteral>();
    antlr::RefToken word = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        Match(word.get(), "MAX");
        UpdateTokenInfo(literal, word.get());
        literal->SetValue(TextOf(word));
    }
    return literal;
}

}  // namespace kelvra::tsql
