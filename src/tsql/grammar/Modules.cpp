// Module statement heads (procedures, triggers, views, functions, CREATE OR
// ALTER, defaults, rules, schemas, synonyms) and procedure bodies.
#include "tsql/grammar/ModulesSupport.h"

namespace kelvra::tsql {

using namespace expr;
using namespace modules;

namespace {

// The opening CREATE or ALTER of a statement that stands alone in its batch.
void LoneOpening(TSqlGrammar& p, TSqlFragment* statement, TSqlTokenType keyword) {
    if (!p.IsGuessing()) {
        if (!p.FirstStatementOfBatch()) p.ThrowNoViableAlt();
        p.loneStatementBegun = true;
    }
    const TSqlParserRuntime::MatchedToken token = p.MatchTokenPlain(keyword);
    p.UpdateTokenInfo(statement, token);
}

// A procedure head: CREATE or ALTER (`keyword`, None for CREATE OR ALTER whose
// words are already read), the body, the end of the batch.
template <class S>
TSqlStatement* ProcedureHead(TSqlGrammar& p, TSqlTokenType keyword) {
    auto* statement = p.Create<S>();
    if (keyword != T::None) LoneOpening(p, statement, keyword);
    bool failed = false;
    p.procedureStatementBody(statement, failed);
    if (keyword != T::None) p.loneStatementEnd(statement);
    if (p.IsGuessing()) return statement;
    return failed ? nullptr : statement;
}

template <class S>
TSqlStatement* TriggerHead(TSqlGrammar& p, TSqlTokenType keyword) {
    auto* statement = p.Create<S>();
    if (keyword != T::None) LoneOpening(p, statement, keyword);
    bool failed = false;
    p.triggerStatementBody(statement, failed);
    if (keyword != T::None) p.loneStatementEnd(statement);
    if (p.IsGuessing()) return statement;
    return failed ? nullptr : statement;
}

template <class S>
TSqlStatement* ViewHead(TSqlGrammar& p, TSqlTokenType keyword) {
    auto* statement = p.Create<S>();
    if (keyword != T::None) LoneOpening(p, statement, keyword);
    p.viewStatementBody(statement);
    if (keyword != T::None) p.loneStatementEnd(statement);
    return statement;
}

// An external function: the statement node, the body, the end of the batch.
template <class S>
TSqlStatement* ExternalFunctionHead(TSqlGrammar& p, TSqlTokenType keyword) {
    auto* statement = p.Create<S>();
    if (keyword != T::None) LoneOpening(p, statement, keyword);
    p.externalFunctionStatementBody(statement);
    if (keyword != T::None) p.loneStatementEnd(statement);
    return statement;
}

template <class S>
TSqlStatement* FunctionHead(TSqlGrammar& p, TSqlTokenType keyword) {
    auto* statement = p.Create<S>();
    if (keyword != T::None) LoneOpening(p, statement, keyword);
    bool failed = false;
    p.functionStatementBody(statement, failed);
    if (keyword != T::None) p.loneStatementEnd(statement);
    if (p.IsGuessing()) return statement;
    return failed ? nullptr : statement;
}

}  // namespace

TSqlStatement* TSqlGrammar::createProcedureStatement() {
    return ProcedureHead<CreateProcedureStatement>(*this, T::Create);
}
TSqlStatement* TSqlGrammar::alterProcedureStatement() {
    return ProcedureHead<AlterProcedureStatement>(*this, T::Alter);
}
TSqlStatement* TSqlGrammar::createTriggerStatement() { return TriggerHead<CreateTriggerStatement>(*this, T::Create); }
TSqlStatement* TSqlGrammar::alterTriggerStatement() { return TriggerHead<AlterTriggerStatement>(*this, T::Alter); }
TSqlStatement* TSqlGrammar::createViewStatement() { return ViewHead<CreateViewStatement>(*this, T::Create); }
TSqlStatement* TSqlGrammar::alterViewStatement() { return ViewHead<AlterViewStatement>(*this, T::Alter); }
TSqlStatement* TSqlGrammar::createFunctionStatement() {
    if (ExternalFunctionAhead(2)) return ExternalFunctionHead<CreateExternalFunctionStatement>(*this, T::Create);
    return FunctionHead<CreateFunctionStatement>(*this, T::Create);
}
TSqlStatement* TSqlGrammar::alterFunctionStatement() {
    if (ExternalFunctionAhead(2)) return ExternalFunctionHead<AlterExternalFunctionStatement>(*this, T::Alter);
    return FunctionHead<AlterFunctionStatement>(*this, T::Alter);
}

// CREATE OR ALTER, then the object keyword.
TSqlStatement* TSqlGrammar::createOrAlterStatements() {
    if (!IsGuessing() && !FirstStatementOfBatch()) {
        // Later in a batch the CREATE dispatcher, which has no row for these words, refuses the word.
        if (Has(GrammarFeature::ObjectStatementDispatch)) consume();
        ThrowNoViableAlt();
    }
    if (!IsGuessing()) loneStatementBegun = true;
    const MatchedToken create = MatchTokenPlain(T::Create);
    ConsumeToken(T::Or);
    ConsumeToken(T::Alter);
    TSqlStatement* result = nullptr;
    switch (LAType(1)) {
        case T::Function:
            result = ExternalFunctionAhead(1)
                         ? ExternalFunctionHead<CreateOrAlterExternalFunctionStatement>(*this, T::None)
                         : FunctionHead<CreateOrAlterFunctionStatement>(*this, T::None);
            break;
        case T::Proc:
        case T::Procedure: result = ProcedureHead<CreateOrAlterProcedureStatement>(*this, T::None); break;
        case T::Trigger: result = TriggerHead<CreateOrAlterTriggerStatement>(*this, T::None); break;
        case T::View: result = ViewHead<CreateOrAlterViewStatement>(*this, T::None); break;
        default: ThrowNoViableAlt();
    }
    if (!IsGuessing() && result != nullptr) UpdateTokenInfo(result, create);
    loneStatementEnd(result);
    return result;
}

// CREATE DEFAULT name AS expression
TSqlStatement* TSqlGrammar::createDefaultStatement() {
    auto* result = Create<CreateDefaultStatement>();
    LoneOpening(*this, result, T::Create);
    ConsumeToken(T::Default);
    SchemaObjectName* name = schemaObjectThreePartName();
    if (!IsGuessing()) {
        CheckTwoPartNameForSchemaObjectName(name, "DEFAULT");
        result->SetName(name);
    }
    ConsumeToken(T::As);
    ScalarExpression* value = expressionBinaryPri2(NoFlags);
    if (!IsGuessing()) result->SetExpression(value);
    loneStatementEnd(result);
    return result;
}

// CREATE RULE name AS condition
TSqlStatement* TSqlGrammar::createRuleStatement() {
    auto* result = Create<CreateRuleStatement>();
    LoneOpening(*this, result, T::Create);
    ConsumeToken(T::Rule);
    SchemaObjectName* name = schemaObjectThreePartName();
    if (!IsGuessing()) {
        CheckTwoPartNameForSchemaObjectName(name, "RULE");
        result->SetName(name);
    }
    ConsumeToken(T::As);
    BooleanExpression* condition = booleanExpressionOr(NoFlags);
    if (!IsGuessing()) result->SetExpression(condition);
    loneStatementEnd(result);
    return result;
}

// CREATE SCHEMA { AUTHORIZATION owner | name [ AUTHORIZATION owner ] } elements
TSqlStatement* TSqlGrammar::createSchemaStatement() {
    auto* result = Create<CreateSchemaStatement>();
    LoneOpening(*this, result, T::Create);
    ConsumeToken(T::Schema);
    if (LAIs(1, T::Authorization)) {
        authorization(result);
    } else if (LAIs(1, T::Identifier) || LAIs(1, T::QuotedIdentifier)) {
        Identifier* name = identifier();
        if (!IsGuessing()) result->SetName(name);
        authorizationOpt(result);
    } else {
        ThrowNoViableAlt();
    }
    StatementList* elements = createSchemaElementList();
    if (!IsGuessing()) result->SetStatementList(elements);
    loneStatementEnd(result);
    return result;
}

// CREATE / ALTER MATERIALIZED VIEW
TSqlStatement* TSqlGrammar::createIdentifierStatement() {
    if (!IsGuessing() && !FirstStatementOfBatch()) {
        // Later in a batch the CREATE dispatcher, which has no row for these words, refuses the word.
        if (Has(GrammarFeature::ObjectStatementDispatch)) consume();
        ThrowNoViableAlt();
    }
    if (!IsGuessing()) loneStatementBegun = true;
    const MatchedToken create = MatchTokenPlain(T::Create);
    TSqlStatement* result = nullptr;
    if (Has(GrammarFeature::MaterializedViews) && LAIs(1, T::Identifier) && LAIs(2, T::View) &&
        NextTokenMatches("MATERIALIZED"))
        result = createMaterializedViewStatement();
    else if (Has(GrammarFeature::Federations) && LAIs(1, T::Identifier) &&
             (LAIs(2, T::Identifier) || LAIs(2, T::QuotedIdentifier)) && NextTokenMatches("FEDERATION"))
        result = createFederationStatement();
    else
        ThrowNoViableAlt();
    if (!IsGuessing()) UpdateTokenInfo(result, create);
    loneStatementEnd(result);
    return result;
}

TSqlStatement* TSqlGrammar::alterIdentifierStatement() {
    // ALTER MATERIALIZED VIEW may also follow other statements of its batch;
    // there it is an ordinary statement.  ALTER FEDERATION stands alone.
    const bool lone = IsGuessing() || FirstStatementOfBatch();
    if (!lone && !(LAIs(3, T::View) && TokenMatches(2, "MATERIALIZED"))) {
        // ALTER FEDERATION later in a batch: the ALTER dispatcher has no row for the word.
        if (Has(GrammarFeature::ObjectStatementDispatch)) consume();
        ThrowNoViableAlt();
    }
    if (lone && !IsGuessing()) loneStatementBegun = true;
    const MatchedToken alter = MatchTokenPlain(T::Alter);
    TSqlStatement* result = nullptr;
    if (Has(GrammarFeature::MaterializedViews) && LAIs(1, T::Identifier) && LAIs(2, T::View) &&
        NextTokenMatches("MATERIALIZED"))
        result = alterMaterializedViewStatement();
    else if (Has(GrammarFeature::Federations) && LAIs(1, T::Identifier) &&
             (LAIs(2, T::Identifier) || LAIs(2, T::QuotedIdentifier)) && NextTokenMatches("FEDERATION"))
        result = alterFederationStatement();
    else
        ThrowNoViableAlt();
    if (!IsGuessing()) UpdateTokenInfo(result, alter);
    if (lone) loneStatementEnd(result);
    return result;
}

// USE FEDERATION { ROOT WITH | name ( distribution = value ) WITH FILTERING = { ON | OFF } , } RESET
// Only the first statement of a batch followed by a word after FEDERATION is
// this form; any other USE names a database.
TSqlStatement* TSqlGrammar::useFederationStatement() {
    if (!LAIs(3, T::Identifier) || (!IsGuessing() && !FirstStatementOfBatch())) return useStatement();
    if (!IsGuessing()) loneStatementBegun = true;
    auto* result = Create<UseFederationStatement>();
    UpdateTokenInfo(result, MatchTokenPlain(T::Use));
    Word(*this, "FEDERATION");
    if (LAIs(1, T::Identifier) && LAIs(2, T::With) && NextTokenMatches("ROOT")) {
        Word(*this, "ROOT");
        ConsumeToken(T::With);
    } else if ((LAIs(1, T::Identifier) || LAIs(1, T::QuotedIdentifier)) && LAIs(2, T::LeftParenthesis)) {
        Identifier* federation = identifier();
        ConsumeToken(T::LeftParenthesis);
        Identifier* distribution = identifier();
        ConsumeToken(T::EqualsSign);
        ScalarExpression* value = expressionBinaryPri2(NoFlags);
        ConsumeToken(T::RightParenthesis);
        ConsumeToken(T::With);
        Word(*this, "FILTERING");
        ConsumeToken(T::EqualsSign);
        bool filtering = false;
        if (LAIs(1, T::On))
            filtering = true;
        else if (!LAIs(1, T::Off))
            ThrowNoViableAlt();
        consume();
        ConsumeToken(T::Comma);
        if (!IsGuessing()) {
            result->SetFederationName(federation);
            result->SetDistributionName(distribution);
            result->SetValue(value);
            result->SetIsFiltering(filtering);
        }
    } else {
        ThrowNoViableAlt();
    }
    UpdateTokenInfo(result, Word(*this, "RESET").get());
    loneStatementEnd(result);
    return result;
}

// FEDERATION name ( distribution type RANGE )
TSqlStatement* TSqlGrammar::createFederationStatement() {
    auto* result = Create<CreateFederationStatement>();
    antlr::RefToken federation = MatchToken(T::Identifier);
    Identifier* name = identifier();
    if (!IsGuessing()) {
        result->SetName(name);
        Match(federation.get(), "FEDERATION");
    }
    ConsumeToken(T::LeftParenthesis);
    Identifier* distribution = identifier();
    DataTypeReference* type = scalarDataType();
    Word(*this, "RANGE");
    if (!IsGuessing()) {
        result->SetDistributionName(distribution);
        result->SetDataType(type);
    }
    UpdateTokenInfo(result, MatchTokenPlain(T::RightParenthesis));
    return result;
}

TSqlStatement* TSqlGrammar::alterFederationStatement() {
    auto* result = Create<AlterFederationStatement>();
    antlr::RefToken federation = MatchToken(T::Identifier);
    Identifier* name = identifier();
    if (!IsGuessing()) {
        result->SetName(name);
        Match(federation.get(), "FEDERATION");
    }
    AlterFederationKind kind = AlterFederationKind::Split;
    if (LAIs(1, T::Drop)) {
        consume();
        Word(*this, "AT");
        ConsumeToken(T::LeftParenthesis);
        antlr::RefToken end = MatchToken(T::Identifier);
        if (WordIs(end, "LOW")) {
            kind = AlterFederationKind::DropLow;
        } else {
            if (!IsGuessing()) Match(end.get(), "HIGH");
            kind = AlterFederationKind::DropHigh;
        }
    } else if (LAIs(1, T::Identifier)) {
        antlr::RefToken split = MatchToken(T::Identifier);
        antlr::RefToken at = MatchToken(T::Identifier);
        ConsumeToken(T::LeftParenthesis);
        if (!IsGuessing()) {
            Match(split.get(), "SPLIT");
            Match(at.get(), "AT");
        }
    } else {
        ThrowNoViableAlt();
    }
    Identifier* distribution = identifier();
    ConsumeToken(T::EqualsSign);
    ScalarExpression* boundary = expressionBinaryPri2(NoFlags);
    if (!IsGuessing()) {
        result->SetAlterFederationKind(kind);
        result->SetDistributionName(distribution);
        result->SetBoundaryValue(boundary);
    }
    UpdateTokenInfo(result, MatchTokenPlain(T::RightParenthesis));
    return result;
}

// CREATE SYNONYM name FOR object
TSqlStatement* TSqlGrammar::createSynonymStatement() {
    auto* result = Create<CreateSynonymStatement>();
    UpdateTokenInfo(result, MatchTokenPlain(T::Create));
    Word(*this, "SYNONYM");
    SchemaObjectName* name = schemaObjectThreePartName();
    if (!IsGuessing()) {
        CheckTwoPartNameForSchemaObjectName(name, "SYNONYM");
        result->SetName(name);
    }
    ConsumeToken(T::For);
    SchemaObjectName* target = schemaObjectFourPartName();
    if (!IsGuessing()) result->SetForName(target);
    return result;
}

// ---- procedures --------------------------------------------------------------------------------

void TSqlGrammar::procedureStatementBody(ProcedureStatementBody* statement, bool& failed) {
    RuleScope scope(*this);
    failed = false;
    if (!LAIs(1, T::Proc) && !LAIs(1, T::Procedure)) ThrowNoViableAlt();
    consume();
    // name [ ;number ]
    auto* reference = Create<ProcedureReference>();
    SchemaObjectName* name = schemaObjectFourPartName();
    if (!IsGuessing()) reference->SetName(name);
    if (LAIs(1, T::ProcNameSemicolon)) {
        consume();
        IntegerLiteral* number = integer();
        if (!IsGuessing()) reference->SetNumber(number);
    }
    if (!IsGuessing()) {
        CheckTwoPartNameForSchemaObjectName(name, "PROCEDURE");
        statement->SetProcedureReference(reference);
    }
    // parameters, with or without parentheses
    if (LAIs(1, T::LeftParenthesis)) {
        // A parenthesised list holds one parameter at least.
        consume();
        if (!LAIs(1, T::Variable)) ThrowNoViableAlt();
        for (;;) {
            AddAndUpdateTokenInfo(statement, statement->Parameters(), procedureParameter());
            if (!LAIs(1, T::Comma)) break;
            consume();
        }
        UpdateTokenInfo(statement, MatchTokenPlain(T::RightParenthesis));
    } else if (LAIs(1, T::Variable)) {
        for (;;) {
            AddAndUpdateTokenInfo(statement, statement->Parameters(), procedureParameter());
            if (!LAIs(1, T::Comma)) break;
            consume();
        }
    } else if (!LAIs(1, T::With) && !LAIs(1, T::For) && !LAIs(1, T::As)) {
        ThrowNoViableAlt();
    }
    // WITH options
    if (LAIs(1, T::With)) {
        consume();
        OptionListOnce(*this, statement, statement->Options(), [&] { return procedureOption(); },
                       [](const ProcedureOption* o) { return o->ProcedureOptionKind(); });
    } else if (!LAIs(1, T::As) && !LAIs(1, T::For)) {
        ThrowNoViableAlt();
    }
    if (LAIs(1, T::For)) {
        consume();
        ConsumeToken(T::Replication);
        if (!IsGuessing()) statement->SetIsForReplication(true);
    }
    UpdateTokenInfo(statement, MatchTokenPlain(T::As));
    // the body
    if (LAIs(1, T::External) && Has(GrammarFeature::ClrIntegration)) {
        MethodSpecifier* method = methodSpecifier();
        if (!IsGuessing()) statement->SetMethodSpecifier(method);
        return;
    }
    // Semicolons right after AS: refused by grammar 80; grammar 90 wants a
    // statement after them; later grammars read an empty body.
    const bool semicolons = LAIs(1, T::Semicolon);
    if (Has(GrammarFeature::SemicolonsInModules)) optSemicolons(statement);
    if (LAIs(1, T::EndOfFile) || LAIs(1, T::Go) || LAIs(1, T::Semicolon)) {
        if (semicolons && !Has(GrammarFeature::EmptyProcedureBodyAfterSemicolons)) ThrowNoViableAlt();
        return;
    }
    if (LAIs(1, T::Else) || !Profile().Set(GrammarSet::StatementStart).member(LA(1))) ThrowNoViableAlt();
    StatementList* body = moduleStatementList(failed);
    if (!IsGuessing()) statement->SetStatementList(body);
}

StatementList* TSqlGrammar::moduleStatementList(bool& failed) { return statementList(failed); }

// @name [ AS ] { CURSOR VARYING OUTPUT | scalar parameter }
ProcedureParameter* TSqlGrammar::procedureParameter() {
    auto* parameter = Create<ProcedureParameter>();
    Identifier* name = identifierVariable();
    if (!IsGuessing()) parameter->SetVariableName(name);
    if (LAIs(1, T::As)) consume();
    switch (LAType(1)) {
        case T::Cursor: {
            auto* type = Create<SqlDataTypeReference>();
            const MatchedToken cursor = MatchTokenPlain(T::Cursor);
            const MatchedToken varying = MatchTokenPlain(T::Varying);
            antlr::RefToken output = MatchToken(T::Identifier);
            if (!IsGuessing()) {
                type->SetSqlDataTypeOption(SqlDataTypeOption::Cursor);
                UpdateTokenInfo(type, cursor);
                parameter->SetDataType(type);
                parameter->SetIsVarying(true);
                UpdateTokenInfo(parameter, varying);
                const text::StringView word = TextOf(output);
                if (!text::EqualsIgnoreCaseAscii(word, "OUTPUT") && !text::EqualsIgnoreCaseAscii(word, "OUT"))
                    throw GetUnexpectedTokenErrorException(output.get());
                parameter->SetProcedureParameterModifier(ProcedureParameterModifier::Output);
                UpdateTokenInfo(parameter, output.get());
            }
            break;
        }
        case T::Double:
        case T::National:
        case T::Identifier:
        case T::QuotedIdentifier: scalarProcedureParameter(parameter, true); break;
        default: ThrowNoViableAlt();
    }
    return parameter;
}

void TSqlGrammar::parameterTypeAndDefault(ProcedureParameter* parameter, bool nullableAllowed, bool nullableRefused) {
    DataTypeReference* type = scalarDataType();
    if (!IsGuessing()) parameter->SetDataType(type);
    if (nullableAllowed && (LAIs(1, T::Not) || LAIs(1, T::Null))) {
        NullableConstraintDefinition* nullable = nullableConstraint();
        if (!IsGuessing()) {
            if (nullableRefused)
                ThrowParseErrorException("SQL46039", Require(GetFirstToken(nullable)),
                                         TSqlParserResource::SQL46039Message);
            parameter->SetNullable(nullable);
        }
    }
    if (LAIs(1, T::EqualsSign)) {
        consume();
        ScalarExpression* value = possibleNegativeConstantOrIdentifierWithDefault();
        if (!IsGuessing()) parameter->SetValue(value);
    }
}

void TSqlGrammar::scalarProcedureParameter(ProcedureParameter* parameter, bool outputAllowed, bool nullabilityAllowed) {
    // NULL / NOT NULL came to procedure parameters with natively compiled
    // procedures; where the caller does not allow it (a function's parameter
    // before natively compiled functions) it is read and refused as OUTPUT is.
    const bool readsNullability = Has(GrammarFeature::NullableProcedureParameters);
    parameterTypeAndDefault(parameter, readsNullability, readsNullability && !nullabilityAllowed);
    if (LAIs(1, T::Identifier)) {
        antlr::RefToken word = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            const text::StringView w = TextOf(word);
            if (text::EqualsIgnoreCaseAscii(w, "READONLY")) {
                if (!Has(GrammarFeature::TableValuedParameters)) throw GetUnexpectedTokenErrorException(word.get());
                parameter->SetProcedureParameterModifier(ProcedureParameterModifier::ReadOnly);
            } else {
                if (!text::EqualsIgnoreCaseAscii(w, "OUTPUT") && !text::EqualsIgnoreCaseAscii(w, "OUT"))
                    throw GetUnexpectedTokenErrorException(word.get());
                if (!outputAllowed)
                    ThrowParseErrorException("SQL46039", word.get(), TSqlParserResource::SQL46039Message);
                parameter->SetProcedureParameterModifier(ProcedureParameterModifier::Output);
            }
            UpdateTokenInfo(parameter, word.get());
        }
    }
}

// EXECUTE AS ... or one option word
ProcedureOption* TSqlGrammar::procedureOption() {
    if (LAIs(1, T::Exec) || LAIs(1, T::Execute)) {
        ExecuteAsClause* clause = executeAsClause(false, false);
        if (IsGuessing()) return nullptr;
        auto* option = Create<ExecuteAsProcedureOption>();
        option->SetProcedureOptionKind(ProcedureOptionKind::ExecuteAs);
        option->SetExecuteAsClause(clause);
        return option;
    }
    antlr::RefToken word = MatchToken(T::Identifier);
    if (IsGuessing()) return nullptr;
    auto* option = Create<ProcedureOption>();
    option->SetProcedureOptionKind(ProcedureOptionHelper::Instance().MatchOption(*word, SqlVersionFlags::All));
    UpdateTokenInfo(option, word.get());
    return option;
}

// EXTERNAL NAME assembly.class.method
MethodSpecifier* TSqlGrammar::methodSpecifier() {
    auto* result = Create<MethodSpecifier>();
    ConsumeToken(T::External);
    Word(*this, "NAME");
    Identifier* assembly = identifier();
    ConsumeToken(T::Dot);
    Identifier* type = identifier();
    ConsumeToken(T::Dot);
    Identifier* method = identifier();
    if (!IsGuessing()) {
        result->SetAssemblyName(assembly);
        result->SetClassName(type);
        result->SetMethodName(method);
    }
    return result;
}

}  // namespace kelvra::tsql
