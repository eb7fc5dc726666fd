// Grammar area: CREATE / ALTER / DROP INDEX of every kind, index options.
// No include guard: included by rules/AllAreas.inc twice, once for each section.
#if defined(KELVRA_GRAMMAR_DECLARATIONS)
// Rule declarations (members of TSqlGrammar).

// ( option , ... ) of index-affecting statements, appended to `list`, widening `node`.
void indexOptionList(IndexAffectingStatement kind, NodeList<IndexOption>& list, TSqlFragment* node);
// WHERE predicate of a filtered index; `filterNotAllowed` rejects it.
BooleanExpression* filterClause(bool filterNotAllowed);
// column [ ASC | DESC ].
ColumnWithSortOrder* columnWithSortOrder();

#elif defined(KELVRA_STATEMENT_START)
// KELVRA_STATEMENT_START(FirstType, firstWord, SecondType, secondWord, Feature, rule)

#endif
