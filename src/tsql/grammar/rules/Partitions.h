// Grammar area: partition functions and schemes, sequences, and ALTER XML
// SCHEMA COLLECTION.
// No include guard: included by rules/AllAreas.inc twice, once for each section.
#if defined(KELVRA_GRAMMAR_DECLARATIONS)
// Rule declarations (members of TSqlGrammar).

// ---- partition functions and schemes (Partitions.cpp) --------------------------------------
// CREATE PARTITION, then FUNCTION or SCHEME.
TSqlStatement* createPartitionStatement();
// FUNCTION name ( type [ COLLATE c ] ) AS RANGE [ LEFT | RIGHT ] FOR VALUES ( [ value , ... ] )
CreatePartitionFunctionStatement* createPartitionFunction();
PartitionParameterType* partitionParameterType();
void partitionFunctionTypes(CreatePartitionFunctionStatement* statement);
void partitionFunctionRange(CreatePartitionFunctionStatement* statement);
// SCHEME name AS PARTITION function [ ALL ] TO ( file-group , ... )
CreatePartitionSchemeStatement* createPartitionScheme();
// ALTER PARTITION, then FUNCTION or SCHEME.
TSqlStatement* alterPartitionStatement();
// FUNCTION name ( ) { MERGE | SPLIT } [ RANGE ( boundary ) ]
AlterPartitionFunctionStatement* alterPartitionFunctionStatement();
// SCHEME name NEXT USED [ file-group ]
AlterPartitionSchemeStatement* alterPartitionSchemeStatement();

// ---- XML schema collections (Partitions.cpp) -------------------------------------------------
// ALTER XML SCHEMA COLLECTION name ADD expression
TSqlStatement* alterXmlSchemaCollectionStatement();

// ---- sequences (Sequences.cpp) -----------------------------------------------------------------
// CREATE SEQUENCE name [ options ]
TSqlStatement* createSequenceStatement();
// ALTER SEQUENCE name [ options ]
TSqlStatement* alterSequenceStatement();
// Options without separators, each kind at most once (SQL46049).
void createSequenceOptionList(CreateSequenceStatement* statement);
SequenceOption* createSequenceOptionListElement();
void alterSequenceOptionList(AlterSequenceStatement* statement);
SequenceOption* alterSequenceOptionListElement();
// INCREMENT BY, MINVALUE, MAXVALUE, NO ..., CACHE, CYCLE (CREATE and ALTER).
SequenceOption* commonSequenceOptionListElement();
ScalarExpressionSequenceOption* sequenceRestartOptionListElement();
DataTypeSequenceOption* sequenceDatatypeOptionListElement();
ScalarExpressionSequenceOption* sequenceStartOptionListElement();
ScalarExpressionSequenceOption* sequenceCacheOptionListElement();
ScalarExpressionSequenceOption* sequenceIncrementOptionListElement();
ScalarExpressionSequenceOption* sequenceMinMaxOptionListElement();
SequenceOption* sequenceCycleOptionListElement();
SequenceOption* sequenceNoOptionListElement();

#elif defined(KELVRA_STATEMENT_START)
// KELVRA_STATEMENT_START(FirstType, firstWord, SecondType, secondWord, Feature, rule)
KELVRA_OBJECT_STATEMENT_START(Create, "PARTITION", Partitioning, createPartitionStatement, FunctionOrWord)
KELVRA_OBJECT_STATEMENT_START(Alter, "PARTITION", Partitioning, alterPartitionStatement, FunctionOrWord)
KELVRA_OBJECT_STATEMENT_START(Alter, "XML", XmlDataType, alterXmlSchemaCollectionStatement, Schema)
KELVRA_OBJECT_STATEMENT_START(Create, "SEQUENCE", Sequences, createSequenceStatement, DottedName)
KELVRA_OBJECT_STATEMENT_START(Alter, "SEQUENCE", Sequences, alterSequenceStatement, DottedName)
#endif
