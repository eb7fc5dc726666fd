// Grammar area: CREATE / UPDATE STATISTICS and their WITH options.
// No include guard: included by rules/AllAreas.inc twice, once for each section.
#if defined(KELVRA_GRAMMAR_DECLARATIONS)
// Rule declarations (members of TSqlGrammar).

// CREATE STATISTICS name ON table ( columns ) [ WHERE filter ] [ WITH option , ... ]
TSqlStatement* createStatisticsStatement();
// UPDATE STATISTICS table [ ( name , ... ) | name ] [ WITH option , ... ]
TSqlStatement* updateStatisticsStatement();
// One WITH option; `sampleSeen` records SAMPLE or FULLSCAN for the whole list.
StatisticsOption* createStatisticsStatementWithOption(bool& sampleSeen);
StatisticsOption* updateStatisticsStatementWithOption(bool& sampleSeen);
// SAMPLE n { PERCENT | ROWS }
LiteralStatisticsOption* sampleStatisticsOption(bool& sampleSeen);
// STATS_STREAM = binary
LiteralStatisticsOption* statsStreamStatisticsOption();
// RESAMPLE [ ON PARTITIONS ( range , ... ) ]
ResampleStatisticsOption* resampleStatisticsOption();
StatisticsPartitionRange* statisticsPartitionRange();
// INCREMENTAL | AUTO_DROP | PERSIST_SAMPLE_PERCENT = ON | OFF
OnOffStatisticsOption* onOffStatisticsOption(StatisticsOptionKind kind);

#elif defined(KELVRA_STATEMENT_START)
// KELVRA_STATEMENT_START(FirstType, firstWord, SecondType, secondWord, Feature, rule)
KELVRA_STATEMENT_START(Create, nullptr, Statistics, nullptr, Always, createStatisticsStatement)
KELVRA_STATEMENT_START(Update, nullptr, Statistics, nullptr, Always, updateStatisticsStatement)
#endif
