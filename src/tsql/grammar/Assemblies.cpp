// Aggregates, assemblies (CREATE and ALTER), and the LIBRARY and LANGUAGE
// statements of external libraries and languages.
#include "tsql/grammar/ExpressionSupport.h"
#include "tsql/grammar/AreaSupport.h"
#include "tsql/errors/ParseErrorMessages.h"
#include "tsql/options/tables/OptionTables.h"

namespace kelvra::tsql {

using namespace expr;

namespace {

using area::IsName;

using area::IsString;

void Widen(TSqlGrammar& p, TSqlFragment* node, const antlr::RefToken& token) {
    if (!p.IsGuessing()) p.UpdateTokenInfo(node, token.get());
}

}  // namespace

// ---- CREATE AGGREGATE --------------------------------------------------------------------

// AGGREGATE name ( parameter { , parameter } ) RETURNS type EXTERNAL NAME assembly [ . class ]
TSqlStatement* TSqlGrammar::createAggregateStatement() {
    const MatchedToken create = MatchTokenPlain(T::Create);
    auto* result = Create<CreateAggregateStatement>();
    antlr::RefToken word = MatchToken(T::Identifier);
    SchemaObjectName* name = schemaObjectThreePartName();
    if (!IsGuessing()) {
        Match(word.get(), "AGGREGATE");
        CheckTwoPartNameForSchemaObjectName(name, "AGGREGATE");
        result->SetName(name);
    }
    ConsumeToken(T::LeftParenthesis);
    for (;;) {
        ProcedureParameter* parameter = aggregateParameter();
        AddAndUpdateTokenInfo(result, result->Parameters(), parameter);
        if (!LAIs(1, T::Comma) || !Has(GrammarFeature::MultiParameterAggregates)) break;
        consume();
    }
    ConsumeToken(T::RightParenthesis);
    antlr::RefToken returns = MatchToken(T::Identifier);
    DataTypeReference* type = scalarDataType();
    if (!IsGuessing()) {
        Match(returns.get(), "RETURNS");
        result->SetReturnType(type);
    }
    ConsumeToken(T::External);
    AssemblyName* assembly = assemblyName();
    if (!IsGuessing()) {
        result->SetAssemblyName(assembly);
        UpdateTokenInfo(result, create);
    }
    return result;
}

ProcedureParameter* TSqlGrammar::aggregateParameter() {
    auto* result = Create<ProcedureParameter>();
    Identifier* variable = identifierVariable();
    if (LAIs(1, T::As)) {
        consume();
    } else if (!(LAIs(1, T::Double) || LAIs(1, T::National) || IsName(*this, 1))) {
        ThrowNoViableAlt();
    }
    DataTypeReference* type = scalarDataType();
    if (!IsGuessing()) {
        result->SetVariableName(variable);
        result->SetDataType(type);
    }
    if (LAIs(1, T::Not) || LAIs(1, T::Null)) {
        NullableConstraintDefinition* nullable = nullableConstraint();
        if (!IsGuessing()) result->SetNullable(nullable);
    } else if (!(LAIs(1, T::RightParenthesis) || LAIs(1, T::Comma))) {
        ThrowNoViableAlt();
    }
    return result;
}

AssemblyName* TSqlGrammar::assemblyName() {
    auto* result = Create<AssemblyName>();
    antlr::RefToken word = MatchToken(T::Identifier);
    if (!IsGuessing()) Match(word.get(), "NAME");
    Identifier* name = identifier();
    if (!IsGuessing()) result->SetName(name);
    if (LAIs(1, T::Dot)) {
        consume();
        Identifier* className = identifier();
        if (!IsGuessing()) result->SetClassName(className);
    }
    return result;
}

// ---- CREATE / ALTER ASSEMBLY -------------------------------------------------------------

// ASSEMBLY name [ AUTHORIZATION owner ] FROM file { , file } [ WITH PERMISSION_SET = value ]
TSqlStatement* TSqlGrammar::createAssemblyStatement() {
    antlr::RefToken create = MatchToken(T::Create);
    auto* result = Create<CreateAssemblyStatement>();
    antlr::RefToken word = MatchToken(T::Identifier);
    Identifier* name = identifier();
    if (!IsGuessing()) {
        Match(word.get(), "ASSEMBLY");
        result->SetName(name);
    }
    authorizationOpt(result);
    ConsumeToken(T::From);
    expressionList(result, result->Files());
    if (LAIs(1, T::With) && LAIs(2, T::Identifier)) {
        consume();
        antlr::RefToken option = MatchToken(T::Identifier);
        ConsumeToken(T::EqualsSign);
        AddAndUpdateTokenInfo(result, result->Options(), assemblyPermissionSetOption(option));
    } else {
        securityStatementEnd();
    }
    Widen(*this, result, create);
    return result;
}

PermissionSetAssemblyOption* TSqlGrammar::assemblyPermissionSetOption(const antlr::RefToken& word) {
    auto* result = Create<PermissionSetAssemblyOption>();
    antlr::RefToken value = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        Match(word.get(), "PERMISSION_SET");
        UpdateTokenInfo(result, word.get());
        result->SetAssemblyOptionKind(AssemblyOptionKind::PermissionSet);
        UpdateTokenInfo(result, value.get());
        PermissionSetOption permission{};
        if (!PermissionSetOptionHelper::Instance().TryMatchOption(*value, Profile().VersionFlags(), permission))
            throw GetUnexpectedTokenErrorException(value.get());
        result->SetPermissionSetOption(permission);
    }
    return result;
}

// ASSEMBLY name [ FROM file ] [ WITH options ] [ DROP FILE ... ] [ ADD FILE FROM ... ]
TSqlStatement* TSqlGrammar::alterAssemblyStatement() {
    antlr::RefToken alter = MatchToken(T::Alter);
    auto* result = Create<AlterAssemblyStatement>();
    antlr::RefToken word = MatchToken(T::Identifier);
    Identifier* name = identifier();
    if (!IsGuessing()) {
        Match(word.get(), "ASSEMBLY");
        result->SetName(name);
    }
    bool any = false;
    if (LAIs(1, T::From)) {
        consume();
        ScalarExpression* file = expressionBinaryPri2(NoFlags);
        AddAndUpdateTokenInfo(result, result->Files(), file);
        any = true;
    }
    if (LAIs(1, T::With) && LAIs(2, T::Identifier)) {
        alterAssemblyWith(result);
        any = true;
    }
    if (LAIs(1, T::Drop) && LAIs(2, T::File)) {
        alterAssemblyDropFile(result);
        any = true;
    }
    if (LAIs(1, T::Add) && LAIs(2, T::File)) {
        alterAssemblyAddFile(result);
        any = true;
    }
    if (!SecurityStatementEndsHere()) ThrowNoViableAlt();
    if (!IsGuessing() && !any) throw GetUnexpectedTokenErrorException(name);
    Widen(*this, result, alter);
    return result;
}

void TSqlGrammar::alterAssemblyWith(AlterAssemblyStatement* statement) {
    ConsumeToken(T::With);
    std::uint64_t seen = 0;
    for (;;) {
        antlr::RefToken first = LT(1);
        AssemblyOption* option = alterAssemblyWithItem();
        if (!IsGuessing()) {
            CheckOptionDuplication(seen, static_cast<std::int32_t>(option->AssemblyOptionKind()), first.get());
            AddAndUpdateTokenInfo(statement, statement->Options(), option);
        }
        if (!LAIs(1, T::Comma)) break;
        consume();
    }
}

AssemblyOption* TSqlGrammar::alterAssemblyWithItem() {
    if (LAIs(1, T::Identifier) && LAIs(2, T::EqualsSign)) return assemblyPermissionSetOrVisibilityOption();
    if (LAIs(1, T::Identifier) && LAIs(2, T::Identifier)) return assemblyUncheckedDataOption();
    ThrowNoViableAlt();
}

AssemblyOption* TSqlGrammar::assemblyPermissionSetOrVisibilityOption() {
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    if (LAIs(1, T::On) || LAIs(1, T::Off)) return assemblyVisibilityOption(word);
    if (LAIs(1, T::Identifier)) return assemblyPermissionSetOption(word);
    ThrowNoViableAlt();
}

OnOffAssemblyOption* TSqlGrammar::assemblyVisibilityOption(const antlr::RefToken& word) {
    auto* result = Create<OnOffAssemblyOption>();
    const OptionState state = optionOnOff(result);
    if (!IsGuessing()) {
        Match(word.get(), "VISIBILITY");
        UpdateTokenInfo(result, word.get());
        result->SetAssemblyOptionKind(AssemblyOptionKind::Visibility);
        result->SetOptionState(state);
    }
    return result;
}

AssemblyOption* TSqlGrammar::assemblyUncheckedDataOption() {
    auto* result = Create<AssemblyOption>();
    antlr::RefToken unchecked = MatchToken(T::Identifier);
    antlr::RefToken data = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        Match(unchecked.get(), "UNCHECKED");
        Match(data.get(), "DATA");
        UpdateTokenInfo(result, unchecked.get());
        UpdateTokenInfo(result, data.get());
        result->SetAssemblyOptionKind(AssemblyOptionKind::UncheckedData);
    }
    return result;
}

void TSqlGrammar::alterAssemblyDropFile(AlterAssemblyStatement* statement) {
    ConsumeToken(T::Drop);
    ConsumeToken(T::File);
    if (LAIs(1, T::All)) {
        antlr::RefToken all = MatchToken(T::All);
        if (!IsGuessing()) statement->SetIsDropAll(true);
        Widen(*this, statement, all);
        return;
    }
    if (!IsString(*this, 1)) ThrowNoViableAlt();
    for (;;) {
        AddAndUpdateTokenInfo(statement, statement->DropFiles(), stringLiteral());
        if (!LAIs(1, T::Comma)) break;
        consume();
    }
}

void TSqlGrammar::alterAssemblyAddFile(AlterAssemblyStatement* statement) {
    ConsumeToken(T::Add);
    ConsumeToken(T::File);
    ConsumeToken(T::From);
    for (;;) {
        AddAndUpdateTokenInfo(statement, statement->AddFiles(), alterAssemblyAddFileSpec());
        if (!LAIs(1, T::Comma)) break;
        consume();
    }
}

AddFileSpec* TSqlGrammar::alterAssemblyAddFileSpec() {
    auto* result = Create<AddFileSpec>();
    ScalarExpression* file = expressionBinaryPri2(NoFlags);
    if (!IsGuessing()) result->SetFile(file);
    if (LAIs(1, T::As)) {
        consume();
        StringLiteral* name = stringLiteral();
        if (!IsGuessing()) result->SetFileName(name);
    }
    return result;
}

// ---- external libraries ----------------------------------------------------------------------

namespace {

// WITH ( LANGUAGE = 'name' ) of the library statements.
StringLiteral* LibraryLanguage(TSqlGrammar& p) {
    p.ConsumeToken(T::With);
    p.ConsumeToken(T::LeftParenthesis);
    antlr::RefToken word = p.MatchToken(T::Identifier);
    p.ConsumeToken(T::EqualsSign);
    StringLiteral* language = p.nonEmptyString();
    p.ConsumeToken(T::RightParenthesis);
    if (!p.IsGuessing()) TSqlGrammar::Match(word.get(), "LANGUAGE");
    return language;
}

}  // namespace

CreateExternalLibraryStatement* TSqlGrammar::createExternalLibraryStatement() {
    auto* result = Create<CreateExternalLibraryStatement>();
    antlr::RefToken word = MatchToken(T::Identifier);
    Identifier* name = identifier();
    if (!IsGuessing()) {
        Match(word.get(), "LIBRARY");
        result->SetName(name);
    }
    authorizationOpt(result);
    ConsumeToken(T::From);
    for (;;) {
        ExternalLibraryFileOption* file = createExternalLibraryFileOption();
        if (!IsGuessing()) result->ExternalLibraryFiles().Add(Arena(), file);
        if (!LAIs(1, T::Comma)) break;
        consume();
    }
    StringLiteral* language = LibraryLanguage(*this);
    if (!IsGuessing()) result->SetLanguage(language);
    return result;
}

AlterExternalLibraryStatement* TSqlGrammar::alterExternalLibraryStatement() {
    auto* result = Create<AlterExternalLibraryStatement>();
    antlr::RefToken word = MatchToken(T::Identifier);
    Identifier* name = identifier();
    if (!IsGuessing()) {
        Match(word.get(), "LIBRARY");
        result->SetName(name);
    }
    authorizationOpt(result);
    ConsumeToken(T::Set);
    ExternalLibraryFileOption* file = alterExternalLibraryFileOption();
    if (!IsGuessing()) result->ExternalLibraryFiles().Add(Arena(), file);
    StringLiteral* language = LibraryLanguage(*this);
    if (!IsGuessing()) result->SetLanguage(language);
    return result;
}

ExternalLibraryFileOption* TSqlGrammar::createExternalLibraryFileOption() {
    auto* result = Create<ExternalLibraryFileOption>();
    ConsumeToken(T::LeftParenthesis);
    antlr::RefToken content = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    ValueExpression* value = binaryOrString();
    if (!IsGuessing()) {
        Match(content.get(), "CONTENT");
        result->SetContent(value);
    }
    while (LAIs(1, T::Comma) && Has(GrammarFeature::ExternalLibraryPlatforms)) {
        consume();
        antlr::RefToken platform = MatchToken(T::Identifier);
        ConsumeToken(T::EqualsSign);
        Identifier* name = identifier();
        if (!IsGuessing()) {
            Match(platform.get(), "PLATFORM");
            result->SetPlatform(name);
        }
    }
    ConsumeToken(T::RightParenthesis);
    return result;
}

ExternalLibraryFileOption* TSqlGrammar::alterExternalLibraryFileOption() { return createExternalLibraryFileOption(); }

// ---- external languages ----------------------------------------------------------------------

CreateExternalLanguageStatement* TSqlGrammar::createExternalLanguageStatement() {
    auto* result = Create<CreateExternalLanguageStatement>();
    antlr::RefToken word = MatchToken(T::Identifier);
    Identifier* name = identifier();
    if (!IsGuessing()) {
        Match(word.get(), "LANGUAGE");
        result->SetName(name);
    }
    authorizationOpt(result);
    ConsumeToken(T::From);
    for (;;) {
        ExternalLanguageFileOption* file = externalLanguageFileOption();
        if (!IsGuessing()) result->ExternalLanguageFiles().Add(Arena(), file);
        if (!LAIs(1, T::Comma)) break;
        consume();
    }
    return result;
}

AlterExternalLanguageStatement* TSqlGrammar::alterExternalLanguageStatement() {
    auto* result = Create<AlterExternalLanguageStatement>();
    antlr::RefToken word = MatchToken(T::Identifier);
    Identifier* name = identifier();
    // The operation has no token of its own: an identifier outside the token
    // list, named once the operation is read.
    Identifier* operation = Create<Identifier>();
    if (!IsGuessing()) {
        result->SetName(name);
        result->SetOperation(operation);
    }
    authorizationOpt(result);
    const char16_t* operationName = nullptr;
    if (LAIs(1, T::Set) || LAIs(1, T::Add)) {
        operationName = LAIs(1, T::Set) ? u"SET" : u"ADD";
        consume();
        ExternalLanguageFileOption* file = externalLanguageFileOption();
        if (!IsGuessing()) result->ExternalLanguageFiles().Add(Arena(), file);
    } else if (LAIs(1, T::Identifier) && NextTokenMatches("REMOVE")) {
        antlr::RefToken remove = MatchToken(T::Identifier);
        // PLATFORM: checked by 160 and 170 only, after REMOVE
        antlr::RefToken platformWord = MatchToken(T::Identifier);
        Identifier* platform = identifier();
        if (!IsGuessing()) {
            Match(remove.get(), "REMOVE");
            if (HasUntil(GrammarFeature::CheckedRemovePlatformWord, GrammarFeature::AtWordAndRemoveChecksDropped)) Match(platformWord.get(), "PLATFORM");
            result->SetPlatform(platform);
        }
        operationName = u"REMOVE";
    } else {
        ThrowNoViableAlt();
    }
    if (!IsGuessing()) {
        Match(word.get(), "LANGUAGE");
        operation->SetValue(Keep(text::StringView(operationName)));
    }
    return result;
}

ExternalLanguageFileOption* TSqlGrammar::externalLanguageFileOption() {
    auto* result = Create<ExternalLanguageFileOption>();
    ConsumeToken(T::LeftParenthesis);
    antlr::RefToken content = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    ValueExpression* value = binaryOrString();
    ConsumeToken(T::Comma);
    antlr::RefToken fileName = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    StringLiteral* file = nonEmptyString();
    if (!IsGuessing()) {
        Match(content.get(), "CONTENT");
        Match(fileName.get(), "FILE_NAME");
        result->SetContent(value);
        result->SetFileName(file);
    }
    while (LAIs(1, T::Comma)) {
        consume();
        if (!(LAIs(1, T::Identifier) && LAIs(2, T::EqualsSign))) ThrowNoViableAlt();
        if (NextTokenMatches("PLATFORM")) {
            consume();
            consume();
            Identifier* platform = identifier();
            if (!IsGuessing()) result->SetPlatform(platform);
        } else if (NextTokenMatches("PARAMETERS")) {
            consume();
            consume();
            StringLiteral* parameters = nonEmptyString();
            if (!IsGuessing()) result->SetParameters(parameters);
        } else if (NextTokenMatches("ENVIRONMENT_VARIABLES")) {
            consume();
            consume();
            StringLiteral* variables = nonEmptyString();
            if (!IsGuessing()) result->SetEnvironmentVariables(variables);
        } else {
            ThrowNoViableAlt();
        }
    }
    ConsumeToken(T::RightParenthesis);
    return result;
}

}  // namespace kelvra::tsql
