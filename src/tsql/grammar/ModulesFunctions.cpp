// Function definitions (scalar, inline, multi-statement and assembly-backed
// table-valued) and the elements of CREATE SCHEMA.
#include "tsql/grammar/ModulesSupport.h"

namespace kelvra::tsql {

using namespace expr;
using namespace modules;

// FUNCTION name ( [ parameter , ... ] ) RETURNS ...
void TSqlGrammar::functionStatementBody(FunctionStatementBody* statement, bool& failed) {
    RuleScope scope(*this);
    ConsumeToken(T::Function);
    SchemaObjectName* name = schemaObjectThreePartName();
    if (!IsGuessing()) {
        CheckTwoPartNameForSchemaObjectName(name, "FUNCTION");
        statement->SetName(name);
        CheckForTemporaryFunction(name);
    }
    functionParameterList(statement, statement->Parameters());
    Word(*this, "RETURNS");
    functionReturnTypeAndBody(statement, failed);
}

// @name [ AS ] type [ NULL | NOT NULL ] [ = default ] [ READONLY ]
ProcedureParameter* TSqlGrammar::functionParameter() {
    auto* parameter = Create<ProcedureParameter>();
    Identifier* name = identifierVariable();
    if (LAIs(1, T::As)) {
        consume();
    } else if (!LAIs(1, T::Identifier) && !LAIs(1, T::QuotedIdentifier) && !LAIs(1, T::Double) &&
               !LAIs(1, T::National)) {
        ThrowNoViableAlt();
    }
    if (!IsGuessing()) parameter->SetVariableName(name);
    if (Has(GrammarFeature::FunctionParameterModifiers))
        scalarProcedureParameter(parameter, false, Has(GrammarFeature::FunctionParameterNullability));
    else
        scalarFunctionParameter(parameter);
    return parameter;
}

void TSqlGrammar::scalarFunctionParameter(ProcedureParameter* parameter) {
    parameterTypeAndDefault(parameter, false);
    if (LAIs(1, T::Identifier)) {
        antlr::RefToken word = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            const text::StringView w = TextOf(word);
            if (text::EqualsIgnoreCaseAscii(w, "OUTPUT") || text::EqualsIgnoreCaseAscii(w, "OUT"))
                ThrowParseErrorException("SQL46039", word.get(), TSqlParserResource::SQL46039Message);
            ThrowParseErrorException("SQL46026", word.get(), TSqlParserResource::SQL46026Message,
                                     {text::String(w)});
        }
    } else if (!LAIs(1, T::Comma) && !LAIs(1, T::RightParenthesis)) {
        ThrowNoViableAlt();
    }
}

bool TSqlGrammar::ExternalFunctionAhead(unsigned at) {
    if (!Has(GrammarFeature::ExternalFunctions) || !LAIs(at, T::Function)) return false;
    return Guess([&] {
        for (unsigned i = 1; i < at; ++i) consume();
        ConsumeToken(T::Function);
        schemaObjectNonEmptyTwoPartName();
        if (LAIs(1, T::LeftParenthesis)) {
            auto* probe = Create<CreateExternalFunctionStatement>();
            externalFunctionParameters(probe);
        }
        if (LAIs(1, T::Identifier)) {
            consume();
            scalarDataType();
        }
        // The trial ends at EXTERNAL: AS EXTERNAL NAME after such a head is taken for an
        // external function too, and fails at NAME.
        ConsumeToken(T::As);
        ConsumeToken(T::External);
    });
}

void TSqlGrammar::externalFunctionParameters(ExternalFunctionStatement* statement) {
    UpdateTokenInfo(statement, functionParameterList(statement, statement->Parameters()));
}

// ( [ parameter , ... ] ), the parameters appended to `list`; returns the ")".
TSqlParserRuntime::MatchedToken TSqlGrammar::functionParameterList(TSqlFragment* owner,
                                                                    NodeList<ProcedureParameter>& list) {
    ConsumeToken(T::LeftParenthesis);
    if (LAIs(1, T::Variable)) {
        for (;;) {
            AddAndUpdateTokenInfo(owner, list, functionParameter());
            if (!LAIs(1, T::Comma)) break;
            consume();
        }
    } else if (!LAIs(1, T::RightParenthesis)) {
        ThrowNoViableAlt();
    }
    return MatchTokenPlain(T::RightParenthesis);
}

void TSqlGrammar::externalFunctionStatementBody(ExternalFunctionStatement* statement) {
    UpdateTokenInfo(statement, MatchTokenPlain(T::Function));
    SchemaObjectName* name = schemaObjectNonEmptyTwoPartName();
    if (!IsGuessing()) statement->SetName(name);
    if (LAIs(1, T::LeftParenthesis)) externalFunctionParameters(statement);
    if (LAIs(1, T::Identifier) && NextTokenMatches("RETURNS")) {
        antlr::RefToken returns = MatchToken(T::Identifier);
        DataTypeReference* type = scalarDataType();
        if (!IsGuessing()) {
            Match(returns.get(), "RETURNS");
            UpdateTokenInfo(statement, returns.get());
            statement->SetReturnType(type);
        }
    } else if (!LAIs(1, T::As)) {
        ThrowNoViableAlt();
    }
    UpdateTokenInfo(statement, MatchTokenPlain(T::As));
    UpdateTokenInfo(statement, MatchTokenPlain(T::External));
    UpdateTokenInfo(statement, MatchTokenPlain(T::Function));
    SchemaObjectName* implementation = schemaObjectNonEmptyTwoPartName();
    if (!IsGuessing()) statement->SetExternalFunctionName(implementation);
}

void TSqlGrammar::functionReturnTypeAndBody(FunctionStatementBody* statement, bool& failed) {
    failed = false;
    const bool tableAhead = LAIs(1, T::Table);
    if (LAIs(1, T::Variable)) {
        // @t TABLE ( ... ) [ WITH ... ] [ AS ] BEGIN ... END
        DeclareTableVariableBody* table = declareTableBody(IndexAffectingStatement::CreateOrAlterFunction);
        if (!IsGuessing()) {
            auto* type = Create<TableValuedFunctionReturnType>();
            type->SetDeclareTableVariableBody(table);
            statement->SetReturnType(type);
        }
        if (LAIs(1, T::With)) functionAttributes(statement, true);
        if (LAIs(1, T::As)) consume();
        functionBlockBody(statement, failed);
    } else if (LAIs(1, T::Identifier) || LAIs(1, T::QuotedIdentifier) || LAIs(1, T::Double) ||
               LAIs(1, T::National)) {
        // type [ WITH ... ] [ AS ] { BEGIN ... END | EXTERNAL NAME ... }
        DataTypeReference* dataType = scalarDataType();
        if (!IsGuessing()) {
            auto* type = Create<ScalarFunctionReturnType>();
            type->SetDataTypeReference(dataType);
            statement->SetReturnType(type);
        }
        if (LAIs(1, T::With)) functionAttributes(statement, true, true);
        if (LAIs(1, T::As)) consume();
        if (LAIs(1, T::Begin)) {
            functionBlockBody(statement, failed);
        } else if (LAIs(1, T::External)) {
            MethodSpecifier* method = methodSpecifier();
            if (!IsGuessing()) statement->SetMethodSpecifier(method);
        } else {
            ThrowNoViableAlt();
        }
    } else if (tableAhead && (LAIs(2, T::As) || LAIs(2, T::Return) || LAIs(2, T::With))) {
        // TABLE [ WITH ... ] [ AS ] RETURN query
        ConsumeToken(T::Table);
        if (LAIs(1, T::With)) functionAttributes(statement, false);
        if (LAIs(1, T::As)) consume();
        ConsumeToken(T::Return);
        SelectFunctionReturnType* type = functionReturnClauseRelational();
        if (!IsGuessing()) statement->SetReturnType(type);
    } else if (tableAhead && LAIs(2, T::LeftParenthesis)) {
        // TABLE ( ... ) [ WITH ... ] [ ORDER ( ... ) ] [ AS ] EXTERNAL NAME ...
        ConsumeToken(T::Table);
        DeclareTableVariableBody* table = declareTableBodyMain(IndexAffectingStatement::CreateOrAlterFunction);
        if (!IsGuessing()) {
            auto* type = Create<TableValuedFunctionReturnType>();
            type->SetDeclareTableVariableBody(table);
            statement->SetReturnType(type);
        }
        if (LAIs(1, T::With)) functionAttributes(statement, true);
        if (LAIs(1, T::Order)) {
            OrderBulkInsertOption* order = bulkInsertSortOrderOption();
            if (!IsGuessing()) statement->SetOrderHint(order);
        }
        if (LAIs(1, T::As)) consume();
        if (!LAIs(1, T::External)) ThrowNoViableAlt();
        MethodSpecifier* method = methodSpecifier();
        if (!IsGuessing()) statement->SetMethodSpecifier(method);
    } else {
        ThrowNoViableAlt();
    }
}

void TSqlGrammar::functionBlockBody(FunctionStatementBody* statement, bool& failed) {
    if (!LAIs(1, T::Begin)) ThrowNoViableAlt();
    TSqlStatement* block = beginEndBlockStatement();
    if (IsGuessing()) return;
    if (block == nullptr) {
        failed = true;
        return;
    }
    SetFunctionBodyStatement(statement, static_cast<BeginEndBlockStatement*>(block));
}

// WITH option { , option }
void TSqlGrammar::functionAttributes(FunctionStatementBody* statement, bool executeAsAllowed, bool scalar) {
    ConsumeToken(T::With);
    std::uint64_t seen = 0;
    for (;;) {
        FunctionOption* option = functionAttribute(executeAsAllowed, scalar);
        if (!IsGuessing()) {
            // A repeated option is named by its first token (INPUT for the NULL-input forms,
            // which cover that word only).
            CheckOptionDuplication(seen, static_cast<std::int32_t>(option->FunctionOptionKind()),
                                   Require(GetFirstToken(option)));
            AddAndUpdateTokenInfo(statement, statement->Options(), option);
        }
        if (!LAIs(1, T::Comma)) break;
        consume();
    }
}

FunctionOption* TSqlGrammar::functionAttribute(bool executeAsAllowed, bool scalar) {
    // Where scalar functions take fewer attributes: SCHEMABINDING is their only one-word
    // attribute and INLINE is none of theirs.
    const bool narrow = scalar && !Has(GrammarFeature::AllScalarFunctionAttributes);
    if (LAIs(1, T::Exec) || LAIs(1, T::Execute)) {
        if (!executeAsAllowed) ThrowNoViableAlt();
        auto* option = Create<ExecuteAsFunctionOption>();
        ExecuteAsClause* clause = executeAsClause(false, false);
        if (!IsGuessing()) {
            option->SetFunctionOptionKind(FunctionOptionKind::ExecuteAs);
            option->SetExecuteAsClause(clause);
        }
        return option;
    }
    if (!LAIs(1, T::Identifier)) ThrowNoViableAlt();
    static constexpr TokenSet kOneWordFollow{T::As, T::Begin, T::Order, T::Return, T::External, T::Comma};
    if (kOneWordFollow.member(LA(2))) {
        auto* option = Create<FunctionOption>();
        antlr::RefToken word = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            if ((narrow && !WordIs(word, "SCHEMABINDING")) ||
                (!Has(GrammarFeature::NativelyCompiledFunctions) && WordIs(word, "NATIVE_COMPILATION")))
                ThrowParseErrorException("SQL46026", word.get(), TSqlParserResource::SQL46026Message,
                                         {text::String(TextOf(word))});
            // Before natively compiled functions the attribute words are those of grammar 80.
            option->SetFunctionOptionKind(Has(GrammarFeature::NativelyCompiledFunctions)
                                              ? ParseAlterCreateFunctionWithOption(word.get())
                                              : TSql80ParserBase::ParseAlterCreateFunctionWithOption(word.get()));
            UpdateTokenInfo(option, word.get());
        }
        return option;
    }
    if (LAIs(2, T::Null) || LAIs(2, T::On)) {
        // RETURNS NULL ON NULL INPUT | CALLED ON NULL INPUT
        auto* option = Create<FunctionOption>();
        const bool returns = LAIs(2, T::Null);
        antlr::RefToken first = MatchToken(T::Identifier);
        if (returns) ConsumeToken(T::Null);
        ConsumeToken(T::On);
        ConsumeToken(T::Null);
        antlr::RefToken input = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            Match(first.get(), returns ? "RETURNS" : "CALLED");
            Match(input.get(), "INPUT");
            option->SetFunctionOptionKind(returns ? FunctionOptionKind::ReturnsNullOnNullInput
                                                  : FunctionOptionKind::CalledOnNullInput);
            UpdateTokenInfo(option, input.get());
        }
        return option;
    }
    if (!narrow && LAIs(2, T::EqualsSign) && NextTokenMatches("INLINE") && Has(GrammarFeature::InlineScalarFunctions)) {
        auto* option = Create<InlineFunctionOption>();
        const MatchedToken word = MatchTokenPlain(T::Identifier);
        ConsumeToken(T::EqualsSign);
        if (!IsGuessing()) {
            option->SetFunctionOptionKind(FunctionOptionKind::Inline);
            UpdateTokenInfo(option, word);
        }
        OptionState state = OptionState::NotSet;
        if (LAIs(1, T::On)) {
            state = OptionState::On;
        } else if (LAIs(1, T::Off)) {
            state = OptionState::Off;
        } else {
            ThrowNoViableAlt();
        }
        UpdateTokenInfo(option, LT(1));
        consume();
        if (!IsGuessing()) option->SetOptionState(state);
        return option;
    }
    ThrowNoViableAlt();
}

// The query after RETURN of an inline function: [ WITH ... ] query, or
// ( WITH ... query ).
SelectFunctionReturnType* TSqlGrammar::functionReturnClauseRelational() {
    auto* result = Create<SelectFunctionReturnType>();
    SelectStatement* select = nullptr;
    if (LAIs(1, T::LeftParenthesis) && LAIs(2, T::With)) {
        select = Create<SelectStatement>();
        const MatchedToken open = MatchTokenPlain(T::LeftParenthesis);
        WithCtesAndXmlNamespaces* with = withCommonTableExpressionsAndXmlNamespaces();
        QueryExpression* query = subqueryExpression(SubDmlFlags::InNonInsertSelect);
        const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
        if (!IsGuessing()) {
            UpdateTokenInfo(select, open);
            // A query may not carry a change-tracking context, here as before a SELECT.
            if (const ValueExpression* context = Require(with)->ChangeTrackingContext())
                ThrowParseErrorException("SQL46072", GetFirstToken(context), TSqlParserResource::SQL46072Message);
            select->SetWithCtesAndXmlNamespaces(with);
            select->SetQueryExpression(query);
            UpdateTokenInfo(select, close);
        }
    } else if (LAIs(1, T::Select) || LAIs(1, T::With) || LAIs(1, T::LeftParenthesis)) {
        select = subqueryExpressionWithOptionalCTE();
    } else {
        ThrowNoViableAlt();
    }
    if (!IsGuessing()) result->SetSelectStatement(select);
    return result;
}

// ---- CREATE SCHEMA elements --------------------------------------------------------------

StatementList* TSqlGrammar::createSchemaElementList() {
    auto* list = Create<StatementList>();
    // Grammar 80 knows no DENY or REVOKE inside a schema.
    const bool denyRevoke = !Has(GrammarFeature::LegacyGrant80);
    while (LAIs(1, T::Create) || LAIs(1, T::Grant) || (denyRevoke && (LAIs(1, T::Deny) || LAIs(1, T::Revoke)))) {
        TSqlStatement* element = createSchemaElement();
        AddAndUpdateTokenInfo(list, list->Statements(), element);
    }
    return list;
}

TSqlStatement* TSqlGrammar::createSchemaElement() {
    RuleScope scope(*this);
    TSqlStatement* result = nullptr;
    if (LAIs(1, T::Deny)) {
        result = denyStatement90();
    } else if (LAIs(1, T::Grant)) {
        result = Has(GrammarFeature::LegacyGrant80) ? grantStatement80() : grantStatement90();
    } else if (LAIs(1, T::Revoke)) {
        result = revokeStatement90();
    } else if (LAIs(1, T::Create) && LAIs(2, T::View)) {
        auto* view = Create<CreateViewStatement>();
        UpdateTokenInfo(view, MatchTokenPlain(T::Create));
        viewStatementBody(view);
        result = view;
    } else if (LAIs(1, T::Create) && LAIs(2, T::Table)) {
        result = createTableStatement();
    } else if (LAIs(1, T::Create) && Has(GrammarFeature::SchemaElementFailsAtObjectWord)) {
        consume();
        ThrowNoViableAlt();
    } else {
        // No other object may be created inside a schema: refused at its CREATE,
        // or at the object word where the grammar reads CREATE first.
        ThrowNoViableAlt();
    }
    optSemicolons(result);
    return result;
}

}  // namespace kelvra::tsql
