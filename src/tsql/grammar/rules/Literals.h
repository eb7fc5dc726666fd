// Grammar area: literals, variables, ODBC literals.
// No include guard: included by rules/AllAreas.inc twice, once for each section.
#if defined(KELVRA_GRAMMAR_DECLARATIONS)
// Rule declarations (members of TSqlGrammar).
//
// The literal rules the expressions use (literal, integer, numeric, real,
// binary, stringLiteral, nullLiteral, identifierLiteral, negativeConstant,
// possibleNegativeConstant, signedIntegerOrReal, subroutineParameterLiteral)
// are declared in rules/Expressions.h.

// ---- one token, one literal (Literals.cpp) ------------------------------------------
DefaultLiteral* defaultLiteral();
VariableReference* variable();
// A string literal whose value is not empty (SQL46063 otherwise).
StringLiteral* nonEmptyString();

// ---- choices between literal rules (Literals.cpp) -----------------------------------
ValueExpression* binaryOrString();
ValueExpression* binaryOrVariable();
Literal* stringLiteralOrNull();
ValueExpression* stringOrVariable();
ValueExpression* integerOrVariable();
Literal* integerOrNumeric();
Literal* integerOrRealOrNumeric();
// [ - ] integer: the minus becomes a UnaryExpression over the literal.
ScalarExpression* signedInteger();
ScalarExpression* signedIntegerOrVariable();
ScalarExpression* signedIntegerOrVariableOrNull();
// A constant (possibly negative) or a name as an IdentifierLiteral.
ScalarExpression* possibleNegativeConstantOrIdentifier();
ScalarExpression* possibleNegativeConstantOrIdentifierWithDefault();

// ---- ON/OFF and NULL/NOT NULL (Literals.cpp) ----------------------------------------
// ON or OFF; the node is widened over the word.
OptionState optionOnOff(TSqlFragment* node);
// [ NOT ] NULL: false with NOT; the node is widened over both words.
bool nullNotNull(TSqlFragment* node);
NullableConstraintDefinition* nullableConstraint();

#elif defined(KELVRA_STATEMENT_START)
// KELVRA_STATEMENT_START(FirstType, firstWord, SecondType, secondWord, Feature, rule)

#endif
