// Shapes of the syntax tree that many rules build the same way.
#include "tsql/bases/TSql80ParserBaseCore.h"

#include "tsql/errors/ParseErrorMessages.h"

namespace kelvra::tsql {

void TSql80ParserBaseCore::AddBinaryExpression(ScalarExpression*& expression, ScalarExpression* second,
                                                   BinaryExpressionType type) {
    auto* node = Create<BinaryExpression>();
    node->SetFirstExpression(expression);
    node->SetSecondExpression(second);
    node->SetBinaryExpressionType(type);
    expression = node;
}

void TSql80ParserBaseCore::AddBinaryExpression(BooleanExpression*& expression, BooleanExpression* second,
                                                   BooleanBinaryExpressionType type) {
    auto* node = Create<BooleanBinaryExpression>();
    node->SetFirstExpression(expression);
    node->SetSecondExpression(second);
    node->SetBooleanBinaryExpressionType(type);
    expression = node;
}

void TSql80ParserBaseCore::PutIdentifiersIntoFunctionCall(FunctionCall* call, MultiPartIdentifier* name) {
    const auto& parts = Require(name)->Identifiers();
    const std::int32_t n = parts.Count();
    if (n == 0) throw InternalParserError("a function name without parts");
    Require(call)->SetFunctionName(parts[n - 1]);
    if (n == 1) return;
    auto* target = Create<MultiPartIdentifierCallTarget>();
    auto* leading = Create<MultiPartIdentifier>();
    for (std::int32_t i = 0; i < n - 1; ++i) AddAndUpdateTokenInfo(leading, leading->Identifiers(), parts[i]);
    target->SetMultiPartIdentifier(leading);
    call->SetCallTarget(target);
}

void TSql80ParserBaseCore::CreateSetClauseColumn(AssignmentSetClause* clause, MultiPartIdentifier* name) {
    auto* column = Create<ColumnReferenceExpression>();
    column->SetColumnType(ColumnType::Regular);
    column->SetMultiPartIdentifier(name);
    Require(clause)->SetColumn(column);
}

void TSql80ParserBaseCore::AddConstraintToColumn(ConstraintDefinition* constraint, ColumnDefinition* column) {
    Require(column);
    if (Require(constraint)->FragmentKind() == NodeKind::DefaultConstraintDefinition) {
        if (column->DefaultConstraint() != nullptr)
            ThrowParseErrorException("SQL46012", GetFirstToken(constraint), TSqlParserResource::SQL46012Message);
        column->SetDefaultConstraint(static_cast<DefaultConstraintDefinition*>(constraint));
        return;
    }
    AddAndUpdateTokenInfo(column, column->Constraints(), constraint);
}

void TSql80ParserBaseCore::SetFunctionBodyStatement(FunctionStatementBody* body, BeginEndBlockStatement* block) {
    if (block == nullptr) return;
    auto* list = Create<StatementList>();
    AddAndUpdateTokenInfo(list, list->Statements(), block);
    Require(body)->SetStatementList(list);
}

}  // namespace kelvra::tsql
