#include "tsql/options/checks/TreeAccess.h"

#include "tsql/tree/Tree.h"

namespace kelvra::tsql {

namespace {

std::optional<text::StringView> Text(text::StringView s) {
    return s.data() == nullptr ? std::nullopt : std::optional<text::StringView>(s);
}

}  // namespace

std::optional<text::StringView> LiteralValue(const Literal* literal) {
    return literal == nullptr ? std::nullopt : Text(literal->Value());
}

const StringLiteral* ExactStringLiteral(const ValueExpression* value) {
    return value != nullptr && value->FragmentKind() == NodeKind::StringLiteral ? static_cast<const StringLiteral*>(value)
                                                                                 : nullptr;
}

std::optional<text::StringView> IdentifierValue(const Identifier* identifier) {
    return identifier == nullptr ? std::nullopt : Text(identifier->Value());
}

ColumnType ColumnTypeOf(const ColumnReferenceExpression* column) { return column->ColumnType(); }

CopyOptionKind OptionKindOf(const CopyOption* option) { return option->CopyOptionKind(); }

const IdentifierOrValueExpression* SingleValueOf(const SingleValueTypeCopyOption* option) {
    return option->SingleValue();
}

const Identifier* IdentifierOf(const IdentifierOrValueExpression* value) { return value->Identifier(); }

const ValueExpression* ValueExpressionOf(const IdentifierOrValueExpression* value) {
    return value->ValueExpression();
}

std::optional<text::StringView> IdentifierOrValueText(const IdentifierOrValueExpression* value) {
    return Text(value->Value());
}

const StringLiteral* CredentialIdentity(const CopyCredentialOption* option) { return option->Identity(); }

const StringLiteral* CredentialSecret(const CopyCredentialOption* option) { return option->Secret(); }

void SetCopyOptionValue(CopyOption* option, SingleValueTypeCopyOption* value) { option->SetValue(value); }

void SetColumnName(CopyColumnOption* option, Identifier* name) { option->SetColumnName(name); }

void SetColumnDefault(CopyColumnOption* option, ScalarExpression* value) { option->SetDefaultValue(value); }

void SetColumnFieldNumber(CopyColumnOption* option, IntegerLiteral* number) { option->SetFieldNumber(number); }

}  // namespace kelvra::tsql
