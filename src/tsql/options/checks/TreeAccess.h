// The few syntax-tree fields the option checks read and write, in one place.
// Every reader is null-safe: a missing node reads as nothing.
#pragma once

#include <optional>

#include "tsql/options/OptionTableClasses.h"

namespace kelvra::tsql {

// A literal's Value; nothing for a missing literal or an unset value.
std::optional<text::StringView> LiteralValue(const Literal* literal);
// The value when it is exactly a StringLiteral, else null.
const StringLiteral* ExactStringLiteral(const ValueExpression* value);
std::optional<text::StringView> IdentifierValue(const Identifier* identifier);
ColumnType ColumnTypeOf(const ColumnReferenceExpression* column);

CopyOptionKind OptionKindOf(const CopyOption* option);
const IdentifierOrValueExpression* SingleValueOf(const SingleValueTypeCopyOption* option);
const Identifier* IdentifierOf(const IdentifierOrValueExpression* value);
const ValueExpression* ValueExpressionOf(const IdentifierOrValueExpression* value);
// The identifier's text, or the literal's, or a variable's name.
std::optional<text::StringView> IdentifierOrValueText(const IdentifierOrValueExpression* value);
const StringLiteral* CredentialIdentity(const CopyCredentialOption* option);
const StringLiteral* CredentialSecret(const CopyCredentialOption* option);

// Stores a child, widening the owner's token range over it first.
void SetCopyOptionValue(CopyOption* option, SingleValueTypeCopyOption* value);
void SetColumnName(CopyColumnOption* option, Identifier* name);
void SetColumnDefault(CopyColumnOption* option, ScalarExpression* value);
void SetColumnFieldNumber(CopyColumnOption* option, IntegerLiteral* number);

}  // namespace kelvra::tsql
