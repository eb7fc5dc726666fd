// Grammar area: READTEXT, WRITETEXT and UPDATETEXT.
// No include guard: included by rules/AllAreas.inc twice, once for each section.
#if defined(KELVRA_GRAMMAR_DECLARATIONS)
// Rule declarations (members of TSqlGrammar).

// READTEXT table.column pointer offset size [ HOLDLOCK ]
TSqlStatement* readTextStatement();
// UPDATETEXT [ BULK ] table.column pointer [ TIMESTAMP = 0x.. ] offset length [ WITH LOG ] [ source ]
TSqlStatement* updateTextStatement();
// WRITETEXT [ BULK ] table.column pointer [ TIMESTAMP = 0x.. ] [ WITH LOG ] data
TSqlStatement* writeTextStatement();
// The part UPDATETEXT and WRITETEXT share: [ BULK ] column pointer [ TIMESTAMP = binary ].
void modificationTextStatement(TextModificationStatement* statement);
// WITH LOG
void modificationTextStatementWithLog(TextModificationStatement* statement);
// The data written: NULL, a binary, a string or a variable.
ValueExpression* writeString();

#elif defined(KELVRA_STATEMENT_START)
// KELVRA_STATEMENT_START(FirstType, firstWord, SecondType, secondWord, Feature, rule)
KELVRA_STATEMENT_START(ReadText, nullptr, None, nullptr, Always, readTextStatement)
KELVRA_STATEMENT_START(UpdateText, nullptr, None, nullptr, Always, updateTextStatement)
KELVRA_STATEMENT_START(WriteText, nullptr, None, nullptr, Always, writeTextStatement)
#endif
