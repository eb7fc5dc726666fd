// Grammar area: BULK INSERT, INSERT BULK and the bulk-load options OPENROWSET ( BULK ... ) shares.
// No include guard: included by rules/AllAreas.inc twice, once for each section.
#if defined(KELVRA_GRAMMAR_DECLARATIONS)
// Rule declarations (members of TSqlGrammar).

// ---- statements (Bulk.cpp) -------------------------------------------------------------
// BULK INSERT table FROM source [ WITH ( option , ... ) ]
TSqlStatement* bulkInsertStatement();
// INSERT BULK table [ ( column definitions ) ] [ WITH ( option , ... ) ]
TSqlStatement* insertBulkStatement();

// ---- BULK INSERT (Bulk.cpp) ------------------------------------------------------------
// The data file: an integer, a string or a name.
IdentifierOrValueExpression* bulkInsertFrom();
// WITH ( option { , option } ): each kind once; the CSV / data file type check.
void bulkInsertOptions(BulkInsertStatement* statement);
BulkInsertOption* bulkInsertOption();
// ORDER ( column [ ASC | DESC ] { , ... } )
OrderBulkInsertOption* bulkInsertSortOrderOption();
// word = value, the word looked up in the table of the value's form (also
// used by the hints of OPENROWSET ( BULK ... )).
LiteralBulkInsertOption* simpleBulkInsertOptionWithValue();
BulkInsertOption* simpleBulkInsertOptionNoValue();
// ORDER ( ... ) [ UNIQUE ] of OPENROWSET ( BULK ... ).
OrderBulkInsertOption* openRowsetBulkOrderHint();

// ---- INSERT BULK (Bulk.cpp) ------------------------------------------------------------
void insertBulkOptions(InsertBulkStatement* statement);
BulkInsertOption* insertBulkOption();
BulkInsertOption* simpleInsertBulkOption();
// ( column { , column } ) appended to the statement's column definitions.
void coldefList(InsertBulkStatement* statement);
InsertBulkColumnDefinition* coldefItem();
// name type [ COLLATE name ], or a TIMESTAMP column without a type.
ColumnDefinitionBase* columnDefinitionEx();

#elif defined(KELVRA_STATEMENT_START)
// KELVRA_STATEMENT_START(FirstType, firstWord, SecondType, secondWord, Feature, rule)
KELVRA_STATEMENT_START(Bulk, nullptr, Insert, nullptr, Always, bulkInsertStatement)
KELVRA_STATEMENT_START(Insert, nullptr, Bulk, nullptr, Always, insertBulkStatement)

#endif
