// Grammar area: identifiers, dotted names, schema object names, column references.
// No include guard: included by rules/AllAreas.inc twice, once for each section.
#if defined(KELVRA_GRAMMAR_DECLARATIONS)
// Rule declarations (members of TSqlGrammar).

// ( column , ... ) of one-part column names or graph pseudo-columns, appended
// to `list`, widening `parent` (Indexes.cpp).
void identifierColumnList(TSqlFragment* parent, NodeList<ColumnReferenceExpression>& list);

// ---- the names the expressions use (Names.cpp) ---------------------------------------
Identifier* identifier();
Identifier* nonQuotedIdentifier();
MultiPartIdentifier* multiPartIdentifier(std::int32_t maximum);
void identifierListElement(NodeList<Identifier>& list, std::int32_t maximum, bool first);
SchemaObjectName* schemaObjectTwoPartName();
SchemaObjectName* schemaObjectThreePartName();
SchemaObjectName* schemaObjectNameOfParts(std::int32_t maximum);
void collationOpt(TSqlFragment* target);

// ---- dotted names (Names.cpp) -------------------------------------------------------
// The parts of a dotted name, left to right, appended to `parts` (nothing is
// appended while guessing).  Empty parts (a..b, .b) are empty identifiers
// placed at their dot; a part beyond `maximum` (-1: no limit) is SQL46010.
void identifierList(NodeList<Identifier>& parts, std::int32_t maximum);
// Object names of one to four parts.
SchemaObjectName* schemaObjectFourPartName();
// Child object names (a column of a table and the like): one to four parts.
ChildObjectName* childObjectNameWithThreePrefixes();
// name [ . name ], neither part empty.
SchemaObjectName* schemaObjectNonEmptyTwoPartName();
// Extended-event names: two or three parts, and one to three parts.
MultiPartIdentifier* nonEmptyThreePartObjectName();
MultiPartIdentifier* oneOrTwoOrThreePartObjectName();

// ---- single names (Names.cpp) ---------------------------------------------------------
// ( name { , name } ): each name appended to `list`, the parent widened over
// the names and the closing parenthesis.
void columnNameList(TSqlFragment* parent, NodeList<Identifier>& list);
// One word of a permission name: a reserved keyword or an Identifier, as written.
Identifier* securityStatementPermission();
// A variable token read as an identifier (its "@" kept).
Identifier* identifierVariable();
// COLLATE name into the target's collation (an ICollationSetter).
void collation(TSqlFragment* target);
// AUTHORIZATION name into the target's owner (an IAuthorization).
void authorization(TSqlFragment* target);
void authorizationOpt(TSqlFragment* target);
IdentifierOrValueExpression* identifierOrVariable();
IdentifierOrValueExpression* stringOrIdentifier();
// As stringOrIdentifier, refusing an empty string (SQL46063).
IdentifierOrValueExpression* nonEmptyStringOrIdentifier();
// A column of the text, cursor and classification statements: a special
// column, or a dotted name optionally ended by a special column.
ColumnReferenceExpression* column();
// name [ ( column { , column } ) ]
FileGroupOrPartitionScheme* filegroupOrPartitionScheme();
// FILESTREAM_ON name into the target (an IFileStreamSpecifier).
void fileStreamOn(TSqlFragment* target);
// { EXEC | EXECUTE } AS { 'name' | CALLER | SELF | OWNER }
ExecuteAsClause* executeAsClause(bool callerNotAllowed, bool ownerNotAllowed);

#elif defined(KELVRA_STATEMENT_START)
// KELVRA_STATEMENT_START(FirstType, firstWord, SecondType, secondWord, Feature, rule)

#endif
