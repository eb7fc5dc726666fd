// Grammar area: built-in and user-defined data types, XML and vector types.
// No include guard: included by rules/AllAreas.inc twice, once for each section.
#if defined(KELVRA_GRAMMAR_DECLARATIONS)
// Rule declarations (members of TSqlGrammar).

// ---- the entry and its parts (DataTypes.cpp) -------------------------------------------
DataTypeReference* scalarDataType();
SchemaObjectName* dataTypeSchemaObjectName();
void dataTypeParametersOpt(ParameterizedDataTypeReference* type);
MaxLiteral* max();

// ---- the bodies of the type kinds (DataTypes.cpp) -----------------------------------
// XML [ ( [ CONTENT | DOCUMENT ] schema_collection ) ]
XmlDataTypeReference* xmlDataType(SchemaObjectName* name);
// VECTOR ( dimension [ , base_type ] )
VectorDataTypeReference* vectorDataType(SchemaObjectName* name);
// A built-in type: [ VARYING ] [ ( parameters ) ].
SqlDataTypeReference* sqlDataTypeWithoutNational(SchemaObjectName* name, SqlDataTypeOption option);
// NATIONAL type [ VARYING ] [ ( parameters ) ]
SqlDataTypeReference* sqlDataTypeWithNational();
// DOUBLE PRECISION [ ( parameter ) ]: a FLOAT.
SqlDataTypeReference* doubleDataType();
// A user-defined type with optional parameters.
UserDataTypeReference* userDataType(SchemaObjectName* name);

#elif defined(KELVRA_STATEMENT_START)
// KELVRA_STATEMENT_START(FirstType, firstWord, SecondType, secondWord, Feature, rule)

#endif
