// Grammar area: row-set functions as table sources: OPENROWSET, OPENQUERY,
// OPENDATASOURCE, OPENXML, OPENJSON, CONTAINSTABLE / FREETEXTTABLE and the
// semantic tables.
// No include guard: included by rules/AllAreas.inc twice, once for each section.
#if defined(KELVRA_GRAMMAR_DECLARATIONS)
// Rule declarations (members of TSqlGrammar).

// OPENROWSET / OPENQUERY / OPENDATASOURCE, with alias.
TableReferenceWithAlias* openRowset();
// CONTAINSTABLE / FREETEXTTABLE ( table , columns , search [ , LANGUAGE l ] [ , top ] ).
TableReference* fulltextTableReference();
// SEMANTICKEYPHRASETABLE / SEMANTICSIMILARITYTABLE / SEMANTICSIMILARITYDETAILSTABLE.
TableReference* semanticTableReference();
// OPENXML ( ... ) [ WITH ( schema ) | WITH table ] alias.
TableReference* openXmlTableReference();
// OPENJSON ( json [ , path ] ) [ WITH ( columns ) ] alias.
TableReference* openJsonTableReference();

#elif defined(KELVRA_STATEMENT_START)
// KELVRA_STATEMENT_START(FirstType, firstWord, SecondType, secondWord, Feature, rule)

#endif
