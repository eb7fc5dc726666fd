// CREATE TYPE: alias types, types implemented in an assembly and table types.
#include "tsql/grammar/AreaSupport.h"

namespace kelvra::tsql {

using namespace area;

namespace {

void RequireEnd(TSqlGrammar& p) {
    if (!p.Profile().Set(GrammarSet::StatementFollow1).member(p.LA(1)) ||
        !p.Profile().Set(GrammarSet::StatementFollow2).member(p.LA(2)))
        p.ThrowNoViableAlt();
}

}  // namespace

TSqlStatement* TSqlGrammar::createTypeStatement() {
    const MatchedToken create = MatchTokenPlain(T::Create);
    antlr::RefToken word = MatchToken(T::Identifier);
    SchemaObjectName* name = schemaObjectThreePartName();
    if (!IsGuessing()) {
        Match(word.get(), "TYPE");
        CheckTwoPartNameForSchemaObjectName(name, "TYPE");
    }
    CreateTypeStatement* statement = nullptr;
    if (LAIs(1, T::As) && Has(GrammarFeature::TableValuedParameters))
        statement = createTypeTableStatement();
    else if (LAIs(1, T::From))
        statement = createTypeUddtStatement();
    else if (LAIs(1, T::External))
        statement = createTypeUdtStatement();
    else
        ThrowNoViableAlt();
    if (!IsGuessing()) {
        statement->SetName(name);
        UpdateTokenInfo(statement, create);
    }
    return statement;
}

CreateTypeStatement* TSqlGrammar::createTypeUddtStatement() {
    auto* statement = Create<CreateTypeUddtStatement>();
    UpdateTokenInfo(statement, MatchTokenPlain(T::From));
    DataTypeReference* type = scalarDataType();
    if (!IsGuessing()) statement->SetDataType(type);
    if (LAIs(1, T::Null) || LAIs(1, T::Not)) {
        NullableConstraintDefinition* nullable = nullableConstraint();
        if (!IsGuessing()) statement->SetNullable(nullable);
    } else {
        RequireEnd(*this);
    }
    return statement;
}

CreateTypeStatement* TSqlGrammar::createTypeUdtStatement() {
    auto* statement = Create<CreateTypeUdtStatement>();
    UpdateTokenInfo(statement, MatchTokenPlain(T::External));
    AssemblyName* assembly = assemblyName();
    if (!IsGuessing()) statement->SetAssemblyName(assembly);
    return statement;
}

CreateTypeStatement* TSqlGrammar::createTypeTableStatement() {
    auto* statement = Create<CreateTypeTableStatement>();
    ConsumeToken(T::As);
    ConsumeToken(T::Table);
    ConsumeToken(T::LeftParenthesis);
    TableDefinition* definition = tableDefinition(IndexAffectingStatement::CreateType, nullptr);
    if (!IsGuessing()) statement->SetDefinition(definition);
    UpdateTokenInfo(statement, MatchTokenPlain(T::RightParenthesis));
    if (LAIs(1, T::With) && LAIs(2, T::LeftParenthesis)) {
        // Exactly one option: MEMORY_OPTIMIZED.
        consume();
        consume();
        AddAndUpdateTokenInfo(statement, statement->Options(), memoryOptimizedTableOption());
        UpdateTokenInfo(statement, MatchTokenPlain(T::RightParenthesis));
    } else {
        RequireEnd(*this);
    }
    return statement;
}

}  // namespace kelvra::tsql
