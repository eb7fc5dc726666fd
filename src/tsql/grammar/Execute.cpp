// EXECUTE of procedures and strings, its arguments and WITH options, the bare
// procedure call at the start of a batch, EXECUTE AS and REVERT.
#include "tsql/grammar/AreaSupport.h"

namespace kelvra::tsql {

using namespace expr;
using area::Word;

namespace {

// What may end an EXECUTE: the statement followers, OPTION and ")".
TokenSet StatementEnd(TSqlGrammar& p) {
    return p.Profile().Set(GrammarSet::StatementFollow1) | TokenSet{T::Option, T::RightParenthesis};
}
const TokenSet& SecondGuard(TSqlGrammar& p) { return p.Profile().Set(GrammarSet::StatementFollow2); }

constexpr TokenSet kNumbers{T::Integer, T::Numeric, T::Real, T::Money};
// What can begin an argument value.
constexpr TokenSet kArgumentStart{T::Default,    T::Null,    T::LeftCurly, T::Minus,
                                  T::Integer,    T::Numeric, T::Real,      T::HexLiteral,
                                  T::Money,      T::AsciiStringLiteral,    T::UnicodeStringLiteral,
                                  T::Identifier, T::QuotedIdentifier,      T::Variable};
// What can follow a procedure name when arguments or nothing follow (an
// identifier argument too, where no statement begins with a word).
constexpr TokenSet kAfterProcedureName{T::Default,    T::Null,    T::LeftCurly, T::Minus,
                                       T::Dot,        T::Integer, T::Numeric,   T::Real,
                                       T::HexLiteral, T::Money,   T::AsciiStringLiteral,
                                       T::UnicodeStringLiteral,   T::QuotedIdentifier,
                                       T::Identifier, T::Variable, T::ProcNameSemicolon};

// The arguments after a procedure name, when any; otherwise the statement must end here.
void ArgumentsOpt(TSqlGrammar& p, ExecutableProcedureReference* procedure) {
    const TokenSet end = StatementEnd(p);
    // An identifier stands second before OUTPUT, also where no statement begins with one.
    const TokenSet argumentSecond = end | kNumbers | TokenSet{T::Comma, T::EqualsSign, T::Identifier};
    if (kArgumentStart.member(p.LA(1)) && argumentSecond.member(p.LA(2))) {
        p.setParamList(procedure);
    } else if (!(end.member(p.LA(1)) && SecondGuard(p).member(p.LA(2)))) {
        p.ThrowNoViableAlt();
    }
}

bool IsVariableValue(const ScalarExpression* value) {
    return dynamic_cast<const VariableReference*>(value) != nullptr ||
           dynamic_cast<const GlobalVariableExpression*>(value) != nullptr;
}

}  // namespace

// ---- the bare procedure call at the start of a batch ---------------------------------------------

ExecuteStatement* TSqlGrammar::optSimpleExecute() {
    static constexpr TokenSet kFirst{T::Dot, T::Identifier, T::QuotedIdentifier, T::Variable};
    const TokenSet second = Profile().Set(GrammarSet::StatementStart) | kAfterProcedureName |
                            TokenSet{T::EndOfFile, T::Semicolon, T::Go};
    // The words that open statements of their own; where THROW or RENAME is no
    // statement, a batch may open with a procedure of that name.
    const bool statementWord =
        NextTokenMatchesOneOf({"DISABLE", "ENABLE", "MOVE", "GET", "RECEIVE", "SEND"}) ||
        (Has(GrammarFeature::ThrowStatement) && NextTokenMatches("THROW")) ||
        (Has(GrammarFeature::RenameObject) && NextTokenMatches("RENAME"));
    if (kFirst.member(LA(1)) && second.member(LA(2)) && !statementWord) {
        ExecutableProcedureReference* procedure = execProc();
        auto* specification = Create<ExecuteSpecification>();
        auto* statement = Create<ExecuteStatement>();
        if (!IsGuessing()) {
            specification->SetExecutableEntity(procedure);
            statement->SetExecuteSpecification(specification);
        }
        optSemicolons(statement);
        return statement;
    }
    const TokenSet noCall = Profile().Set(GrammarSet::StatementStart) | TokenSet{T::EndOfFile, T::Go};
    // Grammar 80 tests no second token here: CREATE SCHEMA, CREATE DEFAULT … begin a batch too.
    if (noCall.member(LA(1)) && (Has(GrammarFeature::Grammar80BatchFront) || SecondGuard(*this).member(LA(2))))
        return nullptr;
    ThrowNoViableAlt();
}

ExecutableProcedureReference* TSqlGrammar::execProc() {
    auto* result = Create<ExecutableProcedureReference>();
    ProcedureReferenceName* name = nullptr;
    switch (LAType(1)) {
        case T::Dot:
        case T::Identifier:
        case T::QuotedIdentifier: name = procObjectReference(); break;
        case T::Variable: name = varObjectReference(); break;
        default: ThrowNoViableAlt();
    }
    if (!IsGuessing()) result->SetProcedureReference(name);
    ArgumentsOpt(*this, result);
    return result;
}

// ---- EXECUTE ---------------------------------------------------------------------------------------

TSqlStatement* TSqlGrammar::executeStatement() {
    static constexpr TokenSet kSecond{T::OpenDataSource, T::LeftParenthesis, T::Dot,
                                      T::Identifier,     T::QuotedIdentifier, T::Variable};
    if (!kSecond.member(LA(2))) ThrowNoViableAlt();
    auto* result = Create<ExecuteStatement>();
    ExecuteSpecification* specification = executeSpecification();
    if (!IsGuessing()) result->SetExecuteSpecification(specification);
    if (LAIs(1, T::With) && LAIs(2, T::Identifier)) {
        ConsumeToken(T::With);
        std::uint64_t seen = 0;
        for (;;) {
            ExecuteOption* option = executeOption();
            if (!IsGuessing()) {
                // A repeat is named by the option's own first token: RESULT SETS
                // lies outside a RESULT SETS option, which starts at its value.
                CheckOptionDuplication(seen, static_cast<std::int32_t>(option->ExecuteOptionKind()),
                                       GetFirstToken(option));
                AddAndUpdateTokenInfo(result, result->Options(), option);
            }
            // One option only where the grammar has no option lists.
            if (!LAIs(1, T::Comma) || !Has(GrammarFeature::ExecuteOptionLists)) break;
            consume();
        }
    }
    return result;
}

ExecuteSpecification* TSqlGrammar::executeSpecification() {
    RuleScope scope(*this);
    auto* result = Create<ExecuteSpecification>();
    execStart(result);
    execTypes(result);
    return result;
}

void TSqlGrammar::execStart(TSqlFragment* node) {
    if (!LAIs(1, T::Exec) && !LAIs(1, T::Execute)) ThrowNoViableAlt();
    UpdateTokenInfo(node, LT(1).get());
    consume();
}

// ( strings [ , arguments ] ) [ AS context ] [ AT server ] | procedure | @status = procedure
void TSqlGrammar::execTypes(ExecuteSpecification* specification) {
    static constexpr TokenSet kProcedureFirst{T::OpenDataSource, T::Dot, T::Identifier, T::QuotedIdentifier,
                                              T::Variable};
    const TokenSet end = StatementEnd(*this);
    if (LAIs(1, T::LeftParenthesis)) {
        ConsumeToken(T::LeftParenthesis);
        ExecutableEntity* strings = execStrTypes();
        const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
        if (!IsGuessing()) {
            specification->SetExecutableEntity(strings);
            UpdateTokenInfo(specification, close);
        }
        if (LAIs(1, T::As) && Has(GrammarFeature::ExecuteAsClause)) {
            ConsumeToken(T::As);
            ExecuteContext* context = execCtxtStmt();
            if (!IsGuessing()) specification->SetExecuteContext(context);
        } else if (!end.member(LA(1))) {
            ThrowNoViableAlt();
        }
        if (NextTokenMatches("AT") && (LAIs(2, T::Identifier) || LAIs(2, T::QuotedIdentifier))) {
            Identifier* server = linkedServer();
            if (!IsGuessing()) specification->SetLinkedServer(server);
        } else if (!(end.member(LA(1)) && SecondGuard(*this).member(LA(2)))) {
            ThrowNoViableAlt();
        }
        return;
    }
    const TokenSet procedureSecond = end | kAfterProcedureName;
    if (kProcedureFirst.member(LA(1)) && procedureSecond.member(LA(2))) {
        ExecutableProcedureReference* procedure = execProcEx();
        if (!IsGuessing()) specification->SetExecutableEntity(procedure);
        return;
    }
    if (LAIs(1, T::Variable) && LAIs(2, T::EqualsSign)) {
        VariableReference* status = variable();
        ConsumeToken(T::EqualsSign);
        ExecutableProcedureReference* procedure = execProcEx();
        if (!IsGuessing()) {
            specification->SetVariable(status);
            specification->SetExecutableEntity(procedure);
        }
        return;
    }
    ThrowNoViableAlt();
}

ExecutableEntity* TSqlGrammar::execStrTypes() {
    ExecutableStringList* strings = execSqlList();
    if (LAIs(1, T::Comma)) {
        consume();
        setParamList(strings);
    } else if (!LAIs(1, T::RightParenthesis)) {
        ThrowNoViableAlt();
    }
    return strings;
}

ExecutableStringList* TSqlGrammar::execSqlList() {
    auto* result = Create<ExecutableStringList>();
    for (;;) {
        ValueExpression* part = stringOrGlobalVariableOrVariable();
        AddAndUpdateTokenInfo(result, result->Strings(), part);
        if (!LAIs(1, T::Plus)) break;
        consume();
    }
    return result;
}

ValueExpression* TSqlGrammar::stringOrGlobalVariableOrVariable() {
    switch (LAType(1)) {
        case T::AsciiStringLiteral:
        case T::UnicodeStringLiteral: return stringLiteral();
        case T::Variable: return globalVariableOrVariableReference();
        default: ThrowNoViableAlt();
    }
}

// AT server
Identifier* TSqlGrammar::linkedServer() {
    antlr::RefToken at = MatchToken(T::Identifier);
    Identifier* server = identifier();
    if (!IsGuessing()) Match(at.get(), "AT");
    return server;
}

// { USER | LOGIN } [ = 'name' ]
ExecuteContext* TSqlGrammar::execCtxtStmt() {
    auto* result = Create<ExecuteContext>();
    execCtxtStmtType(result);
    if (LAIs(1, T::EqualsSign)) {
        consume();
        StringLiteral* principal = stringLiteral();
        if (!IsGuessing()) result->SetPrincipal(principal);
    } else if (!StatementEnd(*this).member(LA(1))) {
        ThrowNoViableAlt();
    }
    return result;
}

void TSqlGrammar::execCtxtStmtType(ExecuteContext* context) {
    if (LAIs(1, T::User)) {
        const MatchedToken user = MatchTokenPlain(T::User);
        if (!IsGuessing()) {
            UpdateTokenInfo(context, user);
            context->SetExecuteAsOption(ExecuteAsOption::User);
        }
    } else if (LAIs(1, T::Identifier)) {
        antlr::RefToken login = Word(*this, "LOGIN");
        if (!IsGuessing()) {
            UpdateTokenInfo(context, login.get());
            context->SetExecuteAsOption(ExecuteAsOption::Login);
        }
    } else {
        ThrowNoViableAlt();
    }
}

ExecutableProcedureReference* TSqlGrammar::execProcEx() {
    switch (LAType(1)) {
        case T::OpenDataSource: return adhocDataSourceExecproc();
        case T::Dot:
        case T::Identifier:
        case T::QuotedIdentifier:
        case T::Variable: return execProc();
        default: ThrowNoViableAlt();
    }
}

// OPENDATASOURCE ( 'provider' , 'init string' ) . name [ arguments ]
ExecutableProcedureReference* TSqlGrammar::adhocDataSourceExecproc() {
    auto* result = Create<ExecutableProcedureReference>();
    AdHocDataSource* source = adhocDataSource();
    ConsumeToken(T::Dot);
    ProcedureReferenceName* name = procObjectReference();
    if (!IsGuessing()) {
        result->SetAdHocDataSource(source);
        result->SetProcedureReference(name);
    }
    ArgumentsOpt(*this, result);
    return result;
}

// name [ ;number ]
ProcedureReferenceName* TSqlGrammar::procObjectReference() {
    auto* result = Create<ProcedureReferenceName>();
    auto* procedure = Create<ProcedureReference>();
    SchemaObjectName* name = schemaObjectFourPartName();
    if (!IsGuessing()) procedure->SetName(name);
    Literal* number = procNumOpt();
    if (!IsGuessing()) {
        if (number != nullptr) procedure->SetNumber(number);
        result->SetProcedureReference(procedure);
    }
    return result;
}

ProcedureReferenceName* TSqlGrammar::varObjectReference() {
    auto* result = Create<ProcedureReferenceName>();
    VariableReference* name = variable();
    if (!IsGuessing()) result->SetProcedureVariable(name);
    return result;
}

// The ;number written directly after a procedure name.  Whatever else follows
// is judged by the caller.
Literal* TSqlGrammar::procNumOpt() {
    if (!LAIs(1, T::ProcNameSemicolon)) return nullptr;
    consume();
    return integer();
}

void TSqlGrammar::setParamList(ExecutableEntity* entity) {
    bool namedSeen = false;
    std::int32_t position = 0;
    for (;;) {
        ExecuteParameter* parameter = setParam(namedSeen, position);
        AddAndUpdateTokenInfo(entity, entity->Parameters(), parameter);
        if (!LAIs(1, T::Comma)) break;
        consume();
    }
}

// [ @name = ] { DEFAULT | value [ OUTPUT | OUT ] }
ExecuteParameter* TSqlGrammar::setParam(bool& namedSeen, std::int32_t& position) {
    auto* result = Create<ExecuteParameter>();
    ++position;
    const TokenSet end = StatementEnd(*this);
    bool named = false;
    if (LAIs(1, T::Variable) && LAIs(2, T::EqualsSign)) {
        VariableReference* name = variable();
        ConsumeToken(T::EqualsSign);
        if (!IsGuessing()) result->SetVariable(name);
        named = true;
    } else if (!(kArgumentStart.member(LA(1)) &&
                 (end | kNumbers | TokenSet{T::Comma, T::Identifier}).member(LA(2)))) {
        ThrowNoViableAlt();
    }
    if (LAIs(1, T::Default)) {
        DefaultLiteral* value = defaultLiteral();
        if (!IsGuessing()) result->SetParameterValue(value);
        return result;
    }
    if (!kArgumentStart.member(LA(1))) ThrowNoViableAlt();
    antlr::RefToken first = LT(1);
    ScalarExpression* value = possibleNegativeConstantOrIdentifier();
    if (!IsGuessing()) {
        result->SetParameterValue(value);
        if (named) {
            namedSeen = true;
        } else if (namedSeen) {
        {
            std::u16string number;
            for (char c : std::to_string(position)) number += static_cast<char16_t>(c);
            ThrowParseErrorException("SQL46089", first.get(), TSqlParserResource::SQL46089Message, {number});
        }
        }
    }
    const TokenSet afterValue = end | TokenSet{T::Comma};
    if ((NextTokenMatches("OUTPUT") || NextTokenMatches("OUT")) && afterValue.member(LA(2))) {
        antlr::RefToken output = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            if (!IsVariableValue(value))
                ThrowParseErrorException("SQL46088", output.get(), TSqlParserResource::SQL46088Message);
            result->SetIsOutput(true);
            UpdateTokenInfo(result, output.get());
        }
    } else if (!(afterValue.member(LA(1)) && (SecondGuard(*this) | TokenSet{T::RightParenthesis}).member(LA(2)))) {
        ThrowNoViableAlt();
    }
    return result;
}

// ---- EXECUTE options -----------------------------------------------------------------------------

ExecuteOption* TSqlGrammar::executeOption() {
    // Before RESULT SETS the one option word must read RECOMPILE.
    if (!Has(GrammarFeature::ResultSets)) return executeOptionRecompile();
    const TokenSet afterRecompile = Profile().Set(GrammarSet::StatementFollow1) | TokenSet{T::Comma};
    if (NextTokenMatches("RECOMPILE") && afterRecompile.member(LA(2))) return executeOptionRecompile();
    if (Has(GrammarFeature::ResultSets) && LAIs(1, T::Identifier) && LAIs(2, T::Identifier))
        return executeOptionResultSets();
    ThrowNoViableAlt();
}

ExecuteOption* TSqlGrammar::executeOptionRecompile() {
    auto* result = Create<ExecuteOption>();
    antlr::RefToken word = Word(*this, "RECOMPILE");
    if (!IsGuessing()) {
        result->SetExecuteOptionKind(ExecuteOptionKind::Recompile);
        UpdateTokenInfo(result, word.get());
    }
    return result;
}

// RESULT SETS { UNDEFINED | NONE | ( definition , ... ) }
ResultSetsExecuteOption* TSqlGrammar::executeOptionResultSets() {
    auto* result = Create<ResultSetsExecuteOption>();
    antlr::RefToken resultWord = MatchToken(T::Identifier);
    antlr::RefToken sets = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        Match(resultWord.get(), "RESULT");
        Match(sets.get(), "SETS");
        result->SetExecuteOptionKind(ExecuteOptionKind::ResultSets);
    }
    if (LAIs(1, T::LeftParenthesis)) {
        consume();
        for (;;) {
            ResultSetDefinition* definition = resultSetDefinition();
            AddAndUpdateTokenInfo(result, result->Definitions(), definition);
            if (!LAIs(1, T::Comma)) break;
            consume();
        }
        const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
        if (!IsGuessing()) {
            result->SetResultSetsOptionKind(ResultSetsOptionKind::ResultSetsDefined);
            UpdateTokenInfo(result, close);
        }
    } else if (LAIs(1, T::Identifier)) {
        antlr::RefToken word = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            if (text::EqualsIgnoreCaseAscii(TextOf(word), "UNDEFINED")) {
                result->SetResultSetsOptionKind(ResultSetsOptionKind::Undefined);
            } else {
                Match(word.get(), "NONE");
                result->SetResultSetsOptionKind(ResultSetsOptionKind::None);
            }
            UpdateTokenInfo(result, word.get());
        }
    } else {
        ThrowNoViableAlt();
    }
    return result;
}

ResultSetDefinition* TSqlGrammar::resultSetDefinition() {
    if (LAIs(1, T::LeftParenthesis)) return inlineResultSetDefinition();
    if (LAIs(1, T::As) && LAIs(2, T::For)) return asForXmlResultSetDefinition();
    if (LAIs(1, T::As) && LAIs(2, T::Identifier)) return asSchemaObjectResultSetDefinition();
    ThrowNoViableAlt();
}

InlineResultSetDefinition* TSqlGrammar::inlineResultSetDefinition() {
    auto* result = Create<InlineResultSetDefinition>();
    // The opening parenthesis stays outside the definition; the closing one is in.
    ConsumeToken(T::LeftParenthesis);
    for (;;) {
        ResultColumnDefinition* column = resultColumnDefinition();
        AddAndUpdateTokenInfo(result, result->ResultColumnDefinitions(), column);
        if (!LAIs(1, T::Comma)) break;
        consume();
    }
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    if (!IsGuessing()) {
        result->SetResultSetType(ResultSetType::Inline);
        UpdateTokenInfo(result, close);
    }
    return result;
}

// name type [ COLLATE collation ] [ [ NOT ] NULL ]
ResultColumnDefinition* TSqlGrammar::resultColumnDefinition() {
    auto* result = Create<ResultColumnDefinition>();
    auto* column = Create<ColumnDefinitionBase>();
    Identifier* name = identifier();
    DataTypeReference* type = scalarDataType();
    if (!IsGuessing()) {
        column->SetColumnIdentifier(name);
        column->SetDataType(type);
    }
    collationOpt(column);
    if (!IsGuessing()) result->SetColumnDefinition(column);
    if (LAIs(1, T::Not) || LAIs(1, T::Null)) {
        NullableConstraintDefinition* nullable = nullableConstraint();
        if (!IsGuessing()) result->SetNullable(nullable);
    } else if (!LAIs(1, T::RightParenthesis) && !LAIs(1, T::Comma)) {
        ThrowNoViableAlt();
    }
    return result;
}

// AS FOR XML
ResultSetDefinition* TSqlGrammar::asForXmlResultSetDefinition() {
    auto* result = Create<ResultSetDefinition>();
    ConsumeToken(T::As);
    ConsumeToken(T::For);
    antlr::RefToken xml = Word(*this, "XML");
    if (!IsGuessing()) {
        result->SetResultSetType(ResultSetType::ForXml);
        UpdateTokenInfo(result, xml.get());
    }
    return result;
}

// AS { OBJECT | TYPE } name
SchemaObjectResultSetDefinition* TSqlGrammar::asSchemaObjectResultSetDefinition() {
    auto* result = Create<SchemaObjectResultSetDefinition>();
    ConsumeToken(T::As);
    antlr::RefToken word = MatchToken(T::Identifier);
    SchemaObjectName* name = schemaObjectFourPartName();
    if (!IsGuessing()) {
        if (text::EqualsIgnoreCaseAscii(TextOf(word), "OBJECT")) {
            result->SetResultSetType(ResultSetType::Object);
        } else {
            Match(word.get(), "TYPE");
            result->SetResultSetType(ResultSetType::Type);
        }
        result->SetName(name);
    }
    return result;
}

// ---- EXECUTE AS and REVERT ---------------------------------------------------------------------------

TSqlStatement* TSqlGrammar::executeAsStatement() {
    auto* result = Create<ExecuteAsStatement>();
    execStart(result);
    ConsumeToken(T::As);
    ExecuteContext* context = executeAsStatementContext();
    if (!IsGuessing()) result->SetExecuteContext(context);
    executeContextStatementOptionsOpt(result);
    return result;
}

// CALLER | LOGIN = expression | USER = expression
ExecuteContext* TSqlGrammar::executeAsStatementContext() {
    auto* result = Create<ExecuteContext>();
    if (LAIs(1, T::User)) {
        ConsumeToken(T::User);
        ConsumeToken(T::EqualsSign);
        ScalarExpression* principal = expressionBinaryPri2(NoFlags);
        if (!IsGuessing()) {
            result->SetExecuteAsOption(ExecuteAsOption::User);
            result->SetPrincipal(principal);
        }
        return result;
    }
    if (!LAIs(1, T::Identifier)) ThrowNoViableAlt();
    antlr::RefToken word = MatchToken(T::Identifier);
    if (LAIs(1, T::EqualsSign)) {
        consume();
        ScalarExpression* principal = expressionBinaryPri2(NoFlags);
        if (!IsGuessing()) {
            Match(word.get(), "LOGIN");
            result->SetExecuteAsOption(ExecuteAsOption::Login);
            result->SetPrincipal(principal);
        }
    } else if (Profile().Set(GrammarSet::StatementFollow1).member(LA(1))) {
        if (!IsGuessing()) {
            Match(word.get(), "CALLER");
            result->SetExecuteAsOption(ExecuteAsOption::Caller);
            UpdateTokenInfo(result, word.get());
        }
    } else {
        ThrowNoViableAlt();
    }
    return result;
}

// [ WITH { NO REVERT | COOKIE INTO @variable } ]
void TSqlGrammar::executeContextStatementOptionsOpt(ExecuteAsStatement* statement) {
    if (LAIs(1, T::With) && LAIs(2, T::Identifier)) {
        ConsumeToken(T::With);
        if (LAIs(1, T::Identifier) && LAIs(2, T::Revert)) {
            antlr::RefToken no = MatchToken(T::Identifier);
            const MatchedToken revert = MatchTokenPlain(T::Revert);
            if (!IsGuessing()) {
                Match(no.get(), "NO");
                statement->SetWithNoRevert(true);
                UpdateTokenInfo(statement, revert);
            }
        } else if (LAIs(1, T::Identifier) && LAIs(2, T::Into)) {
            antlr::RefToken cookie = MatchToken(T::Identifier);
            ConsumeToken(T::Into);
            VariableReference* target = variable();
            if (!IsGuessing()) {
                Match(cookie.get(), "COOKIE");
                statement->SetCookie(target);
            }
        } else {
            ThrowNoViableAlt();
        }
        return;
    }
    if (!(Profile().Set(GrammarSet::StatementFollow1).member(LA(1)) && SecondGuard(*this).member(LA(2))))
        ThrowNoViableAlt();
}

// REVERT [ WITH COOKIE = expression ]
TSqlStatement* TSqlGrammar::revertStatement() {
    auto* result = Create<RevertStatement>();
    const MatchedToken revert = MatchTokenPlain(T::Revert);
    UpdateTokenInfo(result, revert);
    if (LAIs(1, T::With) && LAIs(2, T::Identifier)) {
        ConsumeToken(T::With);
        antlr::RefToken cookie = MatchToken(T::Identifier);
        ConsumeToken(T::EqualsSign);
        ScalarExpression* value = expressionBinaryPri2(NoFlags);
        if (!IsGuessing()) {
            Match(cookie.get(), "COOKIE");
            result->SetCookie(value);
        }
    } else if (!(Profile().Set(GrammarSet::StatementFollow1).member(LA(1)) && SecondGuard(*this).member(LA(2)))) {
        ThrowNoViableAlt();
    }
    return result;
}

}  // namespace kelvra::tsql
