// CREATE STATISTICS and UPDATE STATISTICS with their WITH options.
#include "tsql/grammar/ModulesSupport.h"

namespace kelvra::tsql {

using namespace expr;
using namespace modules::lookahead;

namespace {


// After a word option: the next option, the end of the list or of the statement.
bool WordOptionEndsAt(TSqlGrammar& p) { return p.LAIs(2, T::Comma) || CanFollowStatement(p, 2); }

// SAMPLE and FULLSCAN exclude each other and stand once.
void NoteSampleOrFullScan(bool& sampleSeen, const antlr::RefToken& word) {
    if (sampleSeen)
        TSqlGrammar::ThrowParseErrorException("SQL46071", word.get(), TSqlParserResource::SQL46071Message);
    sampleSeen = true;
}

// Grammar 80's ROWS: an option of its own that SAMPLE and FULLSCAN exclude.
bool RowsOption(TSqlGrammar& p, bool& sampleSeen, const antlr::RefToken& word, StatisticsOption* option) {
    if (!p.Has(GrammarFeature::StatisticsOptionsOf80) || !text::EqualsIgnoreCaseAscii(TextOf(word), "ROWS"))
        return false;
    NoteSampleOrFullScan(sampleSeen, word);
    option->SetStatisticsOptionKind(StatisticsOptionKind::Rows);
    return true;
}

// The ON / OFF options both statements share, chosen by their word.
StatisticsOption* OnOffOptionAhead(TSqlGrammar& p) {
    if (!p.LAIs(1, T::Identifier) || !p.LAIs(2, T::EqualsSign)) return nullptr;
    if (p.Has(GrammarFeature::IncrementalStatistics) && p.NextTokenMatches("INCREMENTAL"))
        return p.onOffStatisticsOption(StatisticsOptionKind::Incremental);
    if (p.Has(GrammarFeature::AutoDropStatistics) && p.NextTokenMatches("AUTO_DROP"))
        return p.onOffStatisticsOption(StatisticsOptionKind::AutoDrop);
    if (p.Has(GrammarFeature::PersistSamplePercent) && p.NextTokenMatches("PERSIST_SAMPLE_PERCENT"))
        return p.onOffStatisticsOption(StatisticsOptionKind::PersistSamplePercent);
    return nullptr;
}

}  // namespace

// ---- the statements --------------------------------------------------------------------

TSqlStatement* TSqlGrammar::createStatisticsStatement() {
    auto* result = Create<CreateStatisticsStatement>();
    bool sampleSeen = false;
    const MatchedToken create = MatchTokenPlain(T::Create);
    const MatchedToken statistics = MatchTokenPlain(T::Statistics);
    Identifier* name = identifier();
    if (!IsGuessing()) {
        UpdateTokenInfo(result, create);
        UpdateTokenInfo(result, statistics);
        result->SetName(name);
    }
    ConsumeToken(T::On);
    SchemaObjectName* table = schemaObjectThreePartName();
    if (!IsGuessing()) result->SetOnName(table);
    identifierColumnList(result, result->Columns());
    if (LAIs(1, T::Where) && Has(GrammarFeature::FilteredIndexes)) {
        ConsumeToken(T::Where);
        BooleanExpression* filter = filterExpression();
        if (!IsGuessing()) result->SetFilterPredicate(filter);
    } else if (!CanFollowStatement(*this, 1)) {
        ThrowNoViableAlt();
    }
    if (LAIs(1, T::With) && LAIs(2, T::Identifier)) {
        ConsumeToken(T::With);
        for (;;) {
            AddAndUpdateTokenInfo(result, result->StatisticsOptions(), createStatisticsStatementWithOption(sampleSeen));
            if (!LAIs(1, T::Comma)) break;
            ConsumeToken(T::Comma);
        }
    }
    return result;
}

TSqlStatement* TSqlGrammar::updateStatisticsStatement() {
    auto* result = Create<UpdateStatisticsStatement>();
    bool sampleSeen = false;
    const MatchedToken update = MatchTokenPlain(T::Update);
    const MatchedToken statistics = MatchTokenPlain(T::Statistics);
    UpdateTokenInfo(result, update);
    UpdateTokenInfo(result, statistics);
    SchemaObjectName* table = schemaObjectThreePartName();
    if (!IsGuessing()) result->SetSchemaObjectName(table);

    if (LAIs(1, T::LeftParenthesis) && IsName(*this, 2) && Guess([&] {
            ConsumeToken(T::LeftParenthesis);
            identifier();
        })) {
        columnNameList(result, result->StatisticsNames());
    } else if (IsName(*this, 1) && CanFollowStatement(*this, 2)) {
        AddAndUpdateTokenInfo(result, result->StatisticsNames(), identifier());
    } else if (!(CanFollowStatement(*this, 1) && Profile().Set(GrammarSet::StatementFollow2).member(LA(2)))) {
        ThrowNoViableAlt();
    }

    static constexpr TokenSet kOptionFirst{T::All, T::Index, T::RowCount, T::Identifier};
    if (LAIs(1, T::With) && kOptionFirst.member(LA(2))) {
        ConsumeToken(T::With);
        for (;;) {
            AddAndUpdateTokenInfo(result, result->StatisticsOptions(), updateStatisticsStatementWithOption(sampleSeen));
            if (!LAIs(1, T::Comma)) break;
            ConsumeToken(T::Comma);
        }
    }
    return result;
}

// ---- choosing an option ------------------------------------------------------------------

StatisticsOption* TSqlGrammar::createStatisticsStatementWithOption(bool& sampleSeen) {
    if (StatisticsOption* onOff = OnOffOptionAhead(*this)) return onOff;
    if (!LAIs(1, T::Identifier)) ThrowNoViableAlt();
    if (LAIs(2, T::Integer)) return sampleStatisticsOption(sampleSeen);
    if (LAIs(2, T::EqualsSign) && !Has(GrammarFeature::StatisticsOptionsOf80)) return statsStreamStatisticsOption();
    if (!WordOptionEndsAt(*this)) ThrowNoViableAlt();
    // FULLSCAN or NORECOMPUTE.
    auto* option = Create<StatisticsOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        if (text::EqualsIgnoreCaseAscii(TextOf(word), "FULLSCAN")) NoteSampleOrFullScan(sampleSeen, word);
        UpdateTokenInfo(option, word.get());
        if (!RowsOption(*this, sampleSeen, word, option))
            option->SetStatisticsOptionKind(ParseCreateStatisticsWithOption(word.get()));
    }
    return option;
}

StatisticsOption* TSqlGrammar::updateStatisticsStatementWithOption(bool& sampleSeen) {
    static constexpr TokenSet kAfterResample{T::On, T::Comma, T::LeftParenthesis, T::Identifier};
    // Without incremental statistics RESAMPLE is a plain word option, with no ON PARTITIONS.
    if (Has(GrammarFeature::IncrementalStatistics) && WordAt(*this, 1, "RESAMPLE") &&
        (kAfterResample.member(LA(2)) || CanFollowStatement(*this, 2)))
        return resampleStatisticsOption();
    if (StatisticsOption* onOff = OnOffOptionAhead(*this)) return onOff;
    if (LAIs(1, T::Identifier) && LAIs(2, T::Integer)) return sampleStatisticsOption(sampleSeen);
    if (WordAt(*this, 1, "STATS_STREAM") && LAIs(2, T::EqualsSign) && !Has(GrammarFeature::StatisticsOptionsOf80))
        return statsStreamStatisticsOption();
    if ((LAIs(1, T::RowCount) || LAIs(1, T::Identifier)) && LAIs(2, T::EqualsSign)) {
        // ROWCOUNT | PAGECOUNT = number
        auto* option = Create<LiteralStatisticsOption>();
        const bool rowCount = LAIs(1, T::RowCount);
        // The word is checked once the number is read: PERSIST_SAMPLE_PERCENT = ON,
        // where the grammar lacks it, fails at ON.
        antlr::RefToken word = MatchToken(LAType(1));
        ConsumeToken(T::EqualsSign);
        Literal* value = integerOrRealOrNumeric();
        if (!IsGuessing()) {
            if (!rowCount) Match(word.get(), "PAGECOUNT");
            option->SetStatisticsOptionKind(rowCount ? StatisticsOptionKind::RowCount : StatisticsOptionKind::PageCount);
            UpdateTokenInfo(option, word.get());
            option->SetValue(value);
        }
        return option;
    }
    if ((LAIs(1, T::All) || LAIs(1, T::Index) || LAIs(1, T::Identifier)) && WordOptionEndsAt(*this)) {
        auto* option = Create<StatisticsOption>();
        if (LAIs(1, T::All) || LAIs(1, T::Index)) {
            const StatisticsOptionKind kind = LAIs(1, T::All) ? StatisticsOptionKind::All : StatisticsOptionKind::Index;
            const MatchedToken word = MatchTokenPlain(LAType(1));
            if (!IsGuessing()) option->SetStatisticsOptionKind(kind);
            UpdateTokenInfo(option, word);
            return option;
        }
        antlr::RefToken word = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            if (text::EqualsIgnoreCaseAscii(TextOf(word), "FULLSCAN")) NoteSampleOrFullScan(sampleSeen, word);
            UpdateTokenInfo(option, word.get());
            if (!RowsOption(*this, sampleSeen, word, option))
                option->SetStatisticsOptionKind(
                    StatisticsOptionHelper::Instance().MatchOption(*word, Profile().VersionFlags()));
        }
        return option;
    }
    ThrowNoViableAlt();
}

// ---- the options -----------------------------------------------------------------------------

LiteralStatisticsOption* TSqlGrammar::sampleStatisticsOption(bool& sampleSeen) {
    auto* option = Create<LiteralStatisticsOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    IntegerLiteral* number = integer();
    if (!IsGuessing()) {
        Match(word.get(), "SAMPLE");
        NoteSampleOrFullScan(sampleSeen, word);
        option->SetValue(number);
    }
    if (LAIs(1, T::Percent)) {
        const MatchedToken percent = MatchTokenPlain(T::Percent);
        if (!IsGuessing()) option->SetStatisticsOptionKind(StatisticsOptionKind::SamplePercent);
        UpdateTokenInfo(option, percent);
    } else if (LAIs(1, T::Identifier)) {
        antlr::RefToken unit = MatchToken(T::Identifier);
        if (!IsGuessing()) option->SetStatisticsOptionKind(ParseSampleOptionsWithOption(unit.get()));
        UpdateTokenInfo(option, unit.get());
    } else {
        ThrowNoViableAlt();
    }
    return option;
}

LiteralStatisticsOption* TSqlGrammar::statsStreamStatisticsOption() {
    auto* option = Create<LiteralStatisticsOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    BinaryLiteral* value = binary();
    if (!IsGuessing()) {
        Match(word.get(), "STATS_STREAM");
        option->SetStatisticsOptionKind(StatisticsOptionKind::StatsStream);
        option->SetValue(value);
    }
    return option;
}

ResampleStatisticsOption* TSqlGrammar::resampleStatisticsOption() {
    auto* option = Create<ResampleStatisticsOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        option->SetStatisticsOptionKind(
            StatisticsOptionHelper::Instance().MatchOption(*word, Profile().VersionFlags()));
        UpdateTokenInfo(option, word.get());
    }
    if (LAIs(1, T::On)) {
        ConsumeToken(T::On);
        antlr::RefToken partitions = MatchToken(T::Identifier);
        ConsumeToken(T::LeftParenthesis);
        StatisticsPartitionRange* first = statisticsPartitionRange();
        if (!IsGuessing()) Match(partitions.get(), "PARTITIONS");
        AddAndUpdateTokenInfo(option, option->Partitions(), first);
        while (LAIs(1, T::Comma)) {
            ConsumeToken(T::Comma);
            AddAndUpdateTokenInfo(option, option->Partitions(), statisticsPartitionRange());
        }
        const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
        UpdateTokenInfo(option, close);
    } else if (!LAIs(1, T::Comma) && !CanFollowStatement(*this, 1)) {
        ThrowNoViableAlt();
    }
    return option;
}

StatisticsPartitionRange* TSqlGrammar::statisticsPartitionRange() {
    auto* range = Create<StatisticsPartitionRange>();
    IntegerLiteral* from = integer();
    if (!IsGuessing()) range->SetFrom(from);
    if (LAIs(1, T::To)) {
        ConsumeToken(T::To);
        IntegerLiteral* to = integer();
        if (!IsGuessing()) range->SetTo(to);
    } else if (!LAIs(1, T::RightParenthesis) && !LAIs(1, T::Comma)) {
        ThrowNoViableAlt();
    }
    return range;
}

OnOffStatisticsOption* TSqlGrammar::onOffStatisticsOption(StatisticsOptionKind kind) {
    auto* option = Create<OnOffStatisticsOption>();
    const MatchedToken word = MatchTokenPlain(T::Identifier);
    ConsumeToken(T::EqualsSign);
    const OptionState state = optionOnOff(option);
    if (!IsGuessing()) {
        option->SetStatisticsOptionKind(kind);
        option->SetOptionState(state);
        UpdateTokenInfo(option, word);
    }
    return option;
}

}  // namespace kelvra::tsql
