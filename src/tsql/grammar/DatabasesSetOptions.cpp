// The option list of ALTER DATABASE ... SET: one rule per option shape, the
// query store and automatic tuning bodies and the two forms of SET HADR.
#include <array>

#include "tsql/grammar/DatabasesSupport.h"

namespace kelvra::tsql {

using namespace db;

namespace {

// The option words that CREATE DATABASE ... WITH and ALTER DATABASE ... SET share.
constexpr std::array<std::string_view, 7> kCreateAlterWords{
    "CONTAINMENT",    "DEFAULT_LANGUAGE",      "DEFAULT_FULLTEXT_LANGUAGE", "FILESTREAM",
    "NESTED_TRIGGERS", "TRANSFORM_NOISE_WORDS", "TWO_DIGIT_YEAR_CUTOFF"};

bool IsCreateAlterWord(TSqlGrammar& p) {
    for (std::string_view w : kCreateAlterWords)
        if (p.NextTokenMatches(w)) return true;
    return false;
}

// The option word: matched, checked and stored as the option's kind.
template <class O>
antlr::RefToken OptionWord(TSqlGrammar& p, O* option, std::string_view word, DatabaseOptionKind kind,
                           bool widen) {
    antlr::RefToken token = p.MatchToken(T::Identifier);
    if (!p.IsGuessing()) {
        TSqlGrammar::Match(token.get(), word);
        option->SetDatabaseOptionKind(kind);
        if (widen) p.UpdateTokenInfo(option, token.get());
    }
    return token;
}

// ( ON | OFF ) widening the option; NotSet while guessing.
OptionState OnOffValue(TSqlGrammar& p, TSqlFragment* option) {
    if (!p.LAIs(1, T::On) && !p.LAIs(1, T::Off)) p.ThrowNoViableAlt();
    return p.optionOnOff(option);
}

// The option word of a query store or tuning option: matched, checked, widening the option.
antlr::RefToken InnerWord(TSqlGrammar& p, TSqlFragment* option, std::string_view word) {
    antlr::RefToken token = p.MatchToken(T::Identifier);
    if (!p.IsGuessing()) {
        TSqlGrammar::Match(token.get(), word);
        p.UpdateTokenInfo(option, token.get());
    }
    return token;
}

// word = integer into one of the integer-valued query store options.
template <class O, class Setter>
O* QueryStoreInteger(TSqlGrammar& p, std::string_view word, QueryStoreOptionKind kind, Setter set) {
    auto* result = p.Create<O>();
    InnerWord(p, result, word);
    p.ConsumeToken(T::EqualsSign);
    IntegerLiteral* value = p.integer();
    if (!p.IsGuessing()) {
        result->SetQueryStoreOptionKind(kind);
        (result->*set)(value);
    }
    return result;
}

// = OFF | = ON [ details ] | details, setting the option's state; `details`
// reads the parenthesised part. After = ON it is read always when
// `detailsAfterOn` is set, otherwise only when ( and a word follow. The two
// forms with = are chosen by both tokens, so = and another value fail at =.
template <class O, class Details>
void OnOffOrDetails(TSqlGrammar& p, O* option, bool detailsAfterOn, Details&& details) {
    if (p.LAIs(1, T::EqualsSign) && (p.LAIs(2, T::On) || p.LAIs(2, T::Off))) {
        p.ConsumeToken(T::EqualsSign);
        const bool on = p.LAIs(1, T::On);
        const OptionState state = OnOffValue(p, option);
        if (!p.IsGuessing()) option->SetOptionState(state);
        if (on && (detailsAfterOn || (p.LAIs(1, T::LeftParenthesis) && p.LAIs(2, T::Identifier)))) details();
    } else if (p.LAIs(1, T::LeftParenthesis)) {
        details();
    } else {
        p.ThrowNoViableAlt();
    }
}

template <class O>
O* AutomaticTuning(TSqlGrammar& p, std::string_view word, AutomaticTuningOptionKind kind) {
    auto* result = p.Create<O>();
    InnerWord(p, result, word);
    p.ConsumeToken(T::EqualsSign);
    AutomaticTuningOptionState state{};
    if (p.LAIs(1, T::Default))
        state = AutomaticTuningOptionState::Default;
    else if (p.LAIs(1, T::Off))
        state = AutomaticTuningOptionState::Off;
    else if (p.LAIs(1, T::On))
        state = AutomaticTuningOptionState::On;
    else
        p.ThrowNoViableAlt();
    const TSqlParserRuntime::MatchedToken value = p.MatchTokenPlain(p.LAType(1));
    if (!p.IsGuessing()) {
        result->SetAutomaticTuningOptionKind(kind);
        result->SetAutomaticTuningOptionState(state);
        p.UpdateTokenInfo(result, value);
    }
    return result;
}

}  // namespace

AlterDatabaseSetStatement* TSqlGrammar::dbOptionStateList() {
    auto* result = Create<AlterDatabaseSetStatement>();
    WideOptionKinds seen;
    AddAndUpdateTokenInfo(result, result->Options(), dbOptionStateItem(seen));
    while (LAIs(1, T::Comma)) {
        ConsumeToken(T::Comma);
        AddAndUpdateTokenInfo(result, result->Options(), dbOptionStateItem(seen));
    }
    return result;
}

DatabaseOption* TSqlGrammar::dbOptionStateItem(WideOptionKinds& seen) {
    if (!LAIs(1, T::Identifier)) ThrowNoViableAlt();
    const bool onOrOff = LAIs(2, T::On) || LAIs(2, T::Off);
    const bool equals = LAIs(2, T::EqualsSign);
    const bool paren = LAIs(2, T::LeftParenthesis);
    const bool word = LAIs(2, T::Identifier);
    if (NextTokenMatches("CURSOR_DEFAULT") && word) return cursorDefaultDbOption();
    if (NextTokenMatches("RECOVERY") && (LAIs(2, T::Full) || word)) return recoveryDbOption();
    if (Has(GrammarFeature::TargetRecoveryTime) && NextTokenMatches("TARGET_RECOVERY_TIME") && equals)
        return targetRecoveryTimeDbOption();
    if (Has(GrammarFeature::PageVerifyAndMirroringOptions)) {
        if (NextTokenMatches("PAGE_VERIFY") && word) return pageVerifyDbOption();
        if (NextTokenMatches("PARTNER") && (LAIs(2, T::Off) || equals || word)) return partnerOption();
        if (NextTokenMatches("WITNESS") && (LAIs(2, T::Off) || equals)) return witnessOption();
        if (NextTokenMatches("PARAMETERIZATION") && word) return parameterizationOption();
    }
    // Before grammar 100 only the options above, single words and word ON | OFF are read.
    if (!Has(GrammarFeature::NamedValueDatabaseOptions)) {
        if (IsListBoundary(*this, 2)) return dbSingleIdentOption();
        if (onOrOff) return alterDbOnOffOption();
        ThrowNoViableAlt();
    }
    if (NextTokenMatches("COMPATIBILITY_LEVEL") && equals) return compatibilityLevelDbOption();
    if (NextTokenMatches("CHANGE_TRACKING") && (paren || equals) && Has(GrammarFeature::ChangeTracking))
        return changeTrackingDbOption();
    if (Has(GrammarFeature::AcceleratedDatabaseRecovery) && NextTokenMatches("ACCELERATED_DATABASE_RECOVERY") && equals)
        return acceleratedDatabaseRecoveryOption();
    if (Has(GrammarFeature::OptimizedLocking) && NextTokenMatches("OPTIMIZED_LOCKING") && equals)
        return optimizedLockingOption();
    if (Has(GrammarFeature::ContainedDatabases) && NextTokenMatches("CONTAINMENT") && equals)
        return dbContainmentOption();
    if (Has(GrammarFeature::AvailabilityGroups) && NextTokenMatches("HADR") && (LAIs(2, T::Off) || word))
        return hadrDbOption();
    if (Has(GrammarFeature::DelayedDurability) && NextTokenMatches("DELAYED_DURABILITY") && equals)
        return dbDelayedDurabilityOption();
    if (Has(GrammarFeature::IncrementalStatistics) && NextTokenMatches("AUTO_CREATE_STATISTICS") && onOrOff)
        return autoCreateStatisticsDbOption();
    if (Has(GrammarFeature::RemoteDataArchive) && NextTokenMatches("REMOTE_DATA_ARCHIVE") && (paren || equals))
        return remoteDataArchiveDbOption();
    if (Has(GrammarFeature::ContainedDatabases) && IsCreateAlterWord(*this) &&
        (IsListBoundary(*this, 2) || onOrOff || equals))
        return createAlterDbOption(seen);
    if (Has(GrammarFeature::QueryStore) && NextTokenMatches("QUERY_STORE") && (paren || equals || word))
        return queryStoreDbOption();
    if (Has(GrammarFeature::AutomaticTuning) && NextTokenMatches("AUTOMATIC_TUNING") && (paren || equals))
        return automaticTuningDbOption();
    if (IsListBoundary(*this, 2)) return dbSingleIdentOption();
    if (!NextTokenMatches("LEDGER") && (onOrOff || equals)) return alterDbOnOffOption();
    ThrowNoViableAlt();
}

DatabaseOption* TSqlGrammar::createAlterDbOption(WideOptionKinds& seen) {
    DatabaseOption* result = nullptr;
    if (!LAIs(1, T::Identifier)) ThrowNoViableAlt();
    if (Has(GrammarFeature::ContainedDatabases) && NextTokenMatches("RESTRICTED_USER") && IsListBoundary(*this, 2))
        result = restrictedUserCreateDbOption();
    // Before the = options any word followed by ON or OFF is an on / off option.
    else if ((NextTokenMatchesOneOf({"DB_CHAINING", "TRUSTWORTHY"}) || !Has(GrammarFeature::ContainedDatabases) ||
              (Has(GrammarFeature::DataRetention) && NextTokenMatches("DATA_RETENTION"))) &&
             (LAIs(2, T::Off) || LAIs(2, T::On)))
        result = createDbOnOffOption();
    else if (Has(GrammarFeature::FileTables) && NextTokenMatches("FILESTREAM") && LAIs(2, T::LeftParenthesis))
        result = fileStreamCreateAlterDbOption();
    else if (IsListBoundary(*this, 2))
        result = createDbServiceBrokerOption();
    else if (Has(GrammarFeature::ContainedDatabases) && LAIs(2, T::EqualsSign))
        result = createAlterDbEqualsSignOption();
    else
        ThrowNoViableAlt();
    if (!IsGuessing()) CheckDuplicate(seen, static_cast<std::int32_t>(Require(result)->DatabaseOptionKind()), result);
    return result;
}

// CONTAINMENT = { NONE | PARTIAL }
ContainmentDatabaseOption* TSqlGrammar::dbContainmentOption() {
    auto* result = Create<ContainmentDatabaseOption>();
    OptionWord(*this, result, "CONTAINMENT", DatabaseOptionKind::Containment, true);
    ConsumeToken(T::EqualsSign);
    const ContainmentOptionKind value = WordValue<ContainmentOptionKindHelper>(*this, result);
    if (!IsGuessing()) result->SetContainmentOptionKind(value);
    return result;
}

// CURSOR_DEFAULT { LOCAL | GLOBAL }
CursorDefaultDatabaseOption* TSqlGrammar::cursorDefaultDbOption() {
    auto* result = Create<CursorDefaultDatabaseOption>();
    OptionWord(*this, result, "CURSOR_DEFAULT", DatabaseOptionKind::CursorDefault, false);
    const bool local = EitherWord(*this, result, "LOCAL", "GLOBAL");
    if (!IsGuessing()) result->SetIsLocal(local);
    return result;
}

// RECOVERY { FULL | BULK_LOGGED | SIMPLE }
RecoveryDatabaseOption* TSqlGrammar::recoveryDbOption() {
    auto* result = Create<RecoveryDatabaseOption>();
    OptionWord(*this, result, "RECOVERY", DatabaseOptionKind::Recovery, false);
    if (LAIs(1, T::Full)) {
        WidenedToken(*this, result, T::Full);
        if (!IsGuessing()) result->SetRecoveryDatabaseOptionKind(RecoveryDatabaseOptionKind::Full);
    } else if (LAIs(1, T::Identifier)) {
        const RecoveryDatabaseOptionKind value = WordValue<RecoveryDbOptionsHelper>(*this, result);
        if (!IsGuessing()) result->SetRecoveryDatabaseOptionKind(value);
    } else {
        ThrowNoViableAlt();
    }
    return result;
}

// TARGET_RECOVERY_TIME = n { SECONDS | MINUTES }
TargetRecoveryTimeDatabaseOption* TSqlGrammar::targetRecoveryTimeDbOption() {
    auto* result = Create<TargetRecoveryTimeDatabaseOption>();
    OptionWord(*this, result, "TARGET_RECOVERY_TIME", DatabaseOptionKind::TargetRecoveryTime, false);
    ConsumeToken(T::EqualsSign);
    IntegerLiteral* time = integer();
    if (!IsGuessing()) result->SetRecoveryTime(time);
    const auto unit = WordValue<TargetRecoveryTimeUnitHelper>(*this, result);
    if (!IsGuessing()) result->SetTimeUnit(unit);
    return result;
}

// PAGE_VERIFY { NONE | CHECKSUM | TORN_PAGE_DETECTION }
PageVerifyDatabaseOption* TSqlGrammar::pageVerifyDbOption() {
    auto* result = Create<PageVerifyDatabaseOption>();
    OptionWord(*this, result, "PAGE_VERIFY", DatabaseOptionKind::PageVerify, false);
    const PageVerifyDatabaseOptionKind value = WordValue<PageVerifyDbOptionsHelper>(*this, result);
    if (!IsGuessing()) result->SetPageVerifyDatabaseOptionKind(value);
    return result;
}

// PARTNER { = 'server' | OFF | TIMEOUT n | SAFETY { FULL | OFF } | word }
PartnerDatabaseOption* TSqlGrammar::partnerOption() {
    auto* result = Create<PartnerDatabaseOption>();
    OptionWord(*this, result, "PARTNER", DatabaseOptionKind::Partner, false);
    if (LAIs(1, T::Off)) {
        WidenedToken(*this, result, T::Off);
        if (!IsGuessing()) result->SetPartnerDatabaseOptionKind(PartnerDatabaseOptionKind::Off);
    } else if (LAIs(1, T::EqualsSign)) {
        ConsumeToken(T::EqualsSign);
        StringLiteral* server = stringLiteral();
        if (!IsGuessing()) {
            result->SetPartnerServer(server);
            result->SetPartnerDatabaseOptionKind(PartnerDatabaseOptionKind::PartnerServer);
        }
    } else if (LAIs(1, T::Identifier)) {
        if (NextTokenMatches("TIMEOUT") && LAIs(2, T::Integer)) {
            antlr::RefToken word = MatchToken(T::Identifier);
            IntegerLiteral* timeout = integer();
            if (!IsGuessing()) {
                Match(word.get(), "TIMEOUT");
                result->SetTimeout(timeout);
                result->SetPartnerDatabaseOptionKind(PartnerDatabaseOptionKind::Timeout);
            }
        } else if (NextTokenMatches("SAFETY") && (LAIs(2, T::Full) || LAIs(2, T::Off))) {
            ConsumeToken(T::Identifier);
            const bool full = LAIs(1, T::Full);
            WidenedToken(*this, result, LAType(1));
            if (!IsGuessing())
                result->SetPartnerDatabaseOptionKind(full ? PartnerDatabaseOptionKind::SafetyFull
                                                          : PartnerDatabaseOptionKind::SafetyOff);
        } else if (IsListBoundary(*this, 2)) {
            const PartnerDatabaseOptionKind value = WordValue<PartnerDbOptionsHelper>(*this, result);
            if (!IsGuessing()) result->SetPartnerDatabaseOptionKind(value);
        } else {
            ThrowNoViableAlt();
        }
    } else {
        ThrowNoViableAlt();
    }
    return result;
}

// WITNESS { = 'server' | OFF }
WitnessDatabaseOption* TSqlGrammar::witnessOption() {
    auto* result = Create<WitnessDatabaseOption>();
    OptionWord(*this, result, "WITNESS", DatabaseOptionKind::Witness, false);
    if (LAIs(1, T::EqualsSign)) {
        ConsumeToken(T::EqualsSign);
        StringLiteral* server = stringLiteral();
        if (!IsGuessing()) result->SetWitnessServer(server);
    } else if (LAIs(1, T::Off)) {
        WidenedToken(*this, result, T::Off);
        if (!IsGuessing()) result->SetIsOff(true);
    } else {
        ThrowNoViableAlt();
    }
    return result;
}

// PARAMETERIZATION { SIMPLE | FORCED }
ParameterizationDatabaseOption* TSqlGrammar::parameterizationOption() {
    auto* result = Create<ParameterizationDatabaseOption>();
    OptionWord(*this, result, "PARAMETERIZATION", DatabaseOptionKind::Parameterization, false);
    const bool simple = EitherWord(*this, result, "SIMPLE", "FORCED");
    if (!IsGuessing()) result->SetIsSimple(simple);
    return result;
}

// COMPATIBILITY_LEVEL = n
LiteralDatabaseOption* TSqlGrammar::compatibilityLevelDbOption() {
    auto* result = Create<LiteralDatabaseOption>();
    OptionWord(*this, result, "COMPATIBILITY_LEVEL", DatabaseOptionKind::CompatibilityLevel, true);
    ConsumeToken(T::EqualsSign);
    IntegerLiteral* value = integer();
    if (!IsGuessing()) result->SetValue(value);
    return result;
}

// CHANGE_TRACKING { = OFF | = ON [ ( details ) ] | ( details ) }
ChangeTrackingDatabaseOption* TSqlGrammar::changeTrackingDbOption() {
    auto* result = Create<ChangeTrackingDatabaseOption>();
    OptionWord(*this, result, "CHANGE_TRACKING", DatabaseOptionKind::ChangeTracking, true);
    OnOffOrDetails(*this, result, false, [&] { changeTrackingOnOptions(result); });
    return result;
}

void TSqlGrammar::changeTrackingOnOptions(ChangeTrackingDatabaseOption* option) {
    bool autoCleanup = false, changeRetention = false;
    ParenthesizedList(*this, option, [&] {
        AddAndUpdateTokenInfo(option, option->Details(), changeTrackingOneOption(autoCleanup, changeRetention));
    });
}

// AUTO_CLEANUP = { ON | OFF } | CHANGE_RETENTION = n { DAYS | HOURS | MINUTES }
ChangeTrackingOptionDetail* TSqlGrammar::changeTrackingOneOption(bool& autoCleanupSeen, bool& changeRetentionSeen) {
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    if (LAIs(1, T::On) || LAIs(1, T::Off)) {
        antlr::RefToken value = MatchToken(LAType(1));
        if (IsGuessing()) return nullptr;
        return CreateAutoCleanupDetail(word.get(), value.get(), autoCleanupSeen);
    }
    if (LAIs(1, T::Integer)) {
        IntegerLiteral* period = integer();
        antlr::RefToken unit = MatchToken(T::Identifier);
        if (IsGuessing()) return nullptr;
        Match(word.get(), "CHANGE_RETENTION");
        if (changeRetentionSeen)
            ThrowParseErrorException("SQL46050", word.get(), TSqlParserResource::SQL46050Message, {TextOf(word)});
        changeRetentionSeen = true;
        auto* result = Create<ChangeRetentionChangeTrackingOptionDetail>();
        result->SetTimeUnit(LookUp<RetentionUnitHelper>(*this, unit));
        result->SetRetentionPeriod(period);
        UpdateTokenInfo(result, word.get());
        UpdateTokenInfo(result, unit.get());
        return result;
    }
    ThrowNoViableAlt();
}

// ACCELERATED_DATABASE_RECOVERY = { ON | OFF }
AcceleratedDatabaseRecoveryDatabaseOption* TSqlGrammar::acceleratedDatabaseRecoveryOption() {
    auto* result = Create<AcceleratedDatabaseRecoveryDatabaseOption>();
    OptionWord(*this, result, "ACCELERATED_DATABASE_RECOVERY", DatabaseOptionKind::AcceleratedDatabaseRecovery, true);
    ConsumeToken(T::EqualsSign);
    const OptionState state = OnOffValue(*this, result);
    if (!IsGuessing()) result->SetOptionState(state);
    return result;
}

// OPTIMIZED_LOCKING = { ON | OFF }
OptimizedLockingDatabaseOption* TSqlGrammar::optimizedLockingOption() {
    auto* result = Create<OptimizedLockingDatabaseOption>();
    OptionWord(*this, result, "OPTIMIZED_LOCKING", DatabaseOptionKind::OptimizedLocking, true);
    ConsumeToken(T::EqualsSign);
    const OptionState state = OnOffValue(*this, result);
    if (!IsGuessing()) result->SetOptionState(state);
    return result;
}

// HADR { AVAILABILITY GROUP = name | OFF | SUSPEND | RESUME }
DatabaseOption* TSqlGrammar::hadrDbOption() {
    antlr::RefToken hadr = MatchToken(T::Identifier);
    HadrDatabaseOption* result = nullptr;
    if (NextTokenMatches("AVAILABILITY") && LAIs(2, T::Group)) {
        result = hadrAvailabilityDbOption();
    } else if ((LAIs(1, T::Off) || LAIs(1, T::Identifier)) && IsListBoundary(*this, 2)) {
        result = simpleHadrDbOption();
    } else {
        ThrowNoViableAlt();
    }
    if (!IsGuessing()) {
        Match(hadr.get(), "HADR");
        result->SetDatabaseOptionKind(DatabaseOptionKind::Hadr);
        UpdateTokenInfo(result, hadr.get());
    }
    return result;
}

// DELAYED_DURABILITY = { DISABLED | ALLOWED | FORCED }
DelayedDurabilityDatabaseOption* TSqlGrammar::dbDelayedDurabilityOption() {
    auto* result = Create<DelayedDurabilityDatabaseOption>();
    OptionWord(*this, result, "DELAYED_DURABILITY", DatabaseOptionKind::DelayedDurability, false);
    ConsumeToken(T::EqualsSign);
    const DelayedDurabilityOptionKind value = WordValue<DelayedDurabilityOptionKindHelper>(*this, result);
    if (!IsGuessing()) result->SetDelayedDurabilityOptionKind(value);
    return result;
}

// AUTO_CREATE_STATISTICS { ON | OFF } [ ( INCREMENTAL = { ON | OFF } ) ]
AutoCreateStatisticsDatabaseOption* TSqlGrammar::autoCreateStatisticsDbOption() {
    auto* result = Create<AutoCreateStatisticsDatabaseOption>();
    OptionWord(*this, result, "AUTO_CREATE_STATISTICS", DatabaseOptionKind::AutoCreateStatistics, true);
    if (!IsGuessing()) result->SetHasIncremental(false);
    const OptionState state = optionOnOff(result);
    if (!IsGuessing()) result->SetOptionState(state);
    if (LAIs(1, T::LeftParenthesis) && LAIs(2, T::Identifier)) {
        ConsumeToken(T::LeftParenthesis);
        antlr::RefToken word = MatchToken(T::Identifier);
        ConsumeToken(T::EqualsSign);
        const OptionState incremental = OnOffValue(*this, result);
        if (!IsGuessing()) {
            if (state != OptionState::On) throw GetUnexpectedTokenErrorException(word.get());
            Match(word.get(), "INCREMENTAL");
            result->SetIncrementalOptionState(incremental);
            result->SetHasIncremental(true);
        }
        UpdateTokenInfo(result, MatchTokenPlain(T::RightParenthesis));
    }
    return result;
}

// REMOTE_DATA_ARCHIVE { = OFF | = ON ( settings ) | ( settings ) }
RemoteDataArchiveDatabaseOption* TSqlGrammar::remoteDataArchiveDbOption() {
    auto* result = Create<RemoteDataArchiveDatabaseOption>();
    OptionWord(*this, result, "REMOTE_DATA_ARCHIVE", DatabaseOptionKind::RemoteDataArchive, true);
    OnOffOrDetails(*this, result, true, [&] { remoteDataArchiveDbSettingsList(result); });
    return result;
}

// QUERY_STORE { CLEAR [ ALL ] | = OFF | = ON [ ( options ) ] | ( options ) }
QueryStoreDatabaseOption* TSqlGrammar::queryStoreDbOption() {
    auto* result = Create<QueryStoreDatabaseOption>();
    OptionWord(*this, result, "QUERY_STORE", DatabaseOptionKind::QueryStore, true);
    if (LAIs(1, T::Identifier) && (IsListBoundary(*this, 2) || LAIs(2, T::All))) {
        const bool all = LAIs(2, T::All);
        antlr::RefToken clear = MatchToken(T::Identifier);
        if (!IsGuessing()) UpdateTokenInfo(result, clear.get());
        if (all) {
            const MatchedToken allToken = MatchTokenPlain(T::All);
            if (HasUntil(GrammarFeature::QueryStoreClearAllCoversAll, GrammarFeature::ReadingsOf170Dropped))
                UpdateTokenInfo(result, allToken);
        }
        if (!IsGuessing()) {
            Match(clear.get(), "CLEAR");
            if (all)
                result->SetIsClearAll(true);
            else
                result->SetIsClear(true);
        }
    } else {
        OnOffOrDetails(*this, result, false, [&] { queryStoreOnOptions(result); });
    }
    return result;
}

// AUTOMATIC_TUNING { ( options ) | = { AUTO | INHERIT | CUSTOM } }
AutomaticTuningDatabaseOption* TSqlGrammar::automaticTuningDbOption() {
    auto* result = Create<AutomaticTuningDatabaseOption>();
    OptionWord(*this, result, "AUTOMATIC_TUNING", DatabaseOptionKind::AutomaticTuning, true);
    if (LAIs(1, T::LeftParenthesis)) {
        automaticTuningOptions(result);
    } else if (LAIs(1, T::EqualsSign)) {
        ConsumeToken(T::EqualsSign);
        if (!LAIs(1, T::Identifier) || !IsListBoundary(*this, 2)) ThrowNoViableAlt();
        AutomaticTuningState state{};
        if (NextTokenMatches("AUTO"))
            state = AutomaticTuningState::Auto;
        else if (NextTokenMatches("INHERIT"))
            state = AutomaticTuningState::Inherit;
        else if (NextTokenMatches("CUSTOM"))
            state = AutomaticTuningState::Custom;
        else
            ThrowNoViableAlt();
        const MatchedToken value = MatchTokenPlain(T::Identifier);
        if (!IsGuessing()) {
            result->SetAutomaticTuningState(state);
            UpdateTokenInfo(result, value);
        }
    } else {
        ThrowNoViableAlt();
    }
    return result;
}

// ONLINE, OFFLINE, SINGLE_USER, ENABLE_BROKER ... (one word)
DatabaseOption* TSqlGrammar::dbSingleIdentOption() {
    auto* result = Create<DatabaseOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        result->SetDatabaseOptionKind(LookUp<SimpleDbOptionsHelper>(*this, word));
        UpdateTokenInfo(result, word.get());
    }
    return result;
}

// word [ = ] { ON | OFF }; each word takes the equals sign or refuses it.
OnOffDatabaseOption* TSqlGrammar::alterDbOnOffOption() {
    auto* result = Create<OnOffDatabaseOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    DatabaseOptionKind kind{};
    if (!IsGuessing()) {
        kind = LookUp<OnOffSimpleDbOptionsHelper>(*this, word);
        result->SetDatabaseOptionKind(kind);
    }
    bool equals = false;
    if (LAIs(1, T::EqualsSign)) {
        ConsumeToken(T::EqualsSign);
        equals = true;
    } else if (!LAIs(1, T::On) && !LAIs(1, T::Off)) {
        ThrowNoViableAlt();
    }
    const OptionState state = OnOffValue(*this, result);
    if (!IsGuessing()) {
        if (OnOffSimpleDbOptionsHelper::Instance().RequiresEqualsSign(kind) != equals)
            throw GetUnexpectedTokenErrorException(word.get());
        result->SetOptionState(state);
    }
    return result;
}

// ---- query store ----------------------------------------------------------------

void TSqlGrammar::queryStoreOnOptions(QueryStoreDatabaseOption* option) {
    ParenthesizedList(*this, option, [&] { AddAndUpdateTokenInfo(option, option->Options(), queryStoreOneOption()); });
}

QueryStoreOption* TSqlGrammar::queryStoreOneOption() {
    if (!LAIs(1, T::Identifier) || !LAIs(2, T::EqualsSign)) ThrowNoViableAlt();
    if (NextTokenMatchesOneOf({"DESIRED_STATE", "OPERATION_MODE"})) {
        auto* result = Create<QueryStoreDesiredStateOption>();
        const bool operationMode = NextTokenMatches("OPERATION_MODE");
        InnerWord(*this, result, operationMode ? "OPERATION_MODE" : "DESIRED_STATE");
        ConsumeToken(T::EqualsSign);
        if (LAIs(1, T::Off) && HasUntil(GrammarFeature::QueryStoreDesiredStateOff, GrammarFeature::ReadingsOf150Dropped)) {
            const MatchedToken off = MatchTokenPlain(T::Off);
            if (!IsGuessing()) {
                result->SetQueryStoreOptionKind(QueryStoreOptionKind::DesiredState);
                result->SetIsOperationMode(operationMode);
                result->SetQueryStoreDesiredStateOptionKind(QueryStoreDesiredStateOptionKind::Off);
                UpdateTokenInfo(result, off);
            }
            return result;
        }
        antlr::RefToken value = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            result->SetQueryStoreOptionKind(QueryStoreOptionKind::DesiredState);
            result->SetIsOperationMode(operationMode);
            result->SetQueryStoreDesiredStateOptionKind(LookUp<QueryStoreDesiredStateHelper>(*this, value));
        }
        return result;
    }
    if (NextTokenMatches("QUERY_CAPTURE_MODE")) {
        auto* result = Create<QueryStoreCapturePolicyOption>();
        InnerWord(*this, result, "QUERY_CAPTURE_MODE");
        ConsumeToken(T::EqualsSign);
        if (!IsGuessing()) result->SetQueryStoreOptionKind(QueryStoreOptionKind::QueryCaptureMode);
        if (LAIs(1, T::All)) {
            const MatchedToken all = MatchTokenPlain(T::All);
            if (!IsGuessing()) {
                result->SetQueryStoreCapturePolicyOptionKind(QueryStoreCapturePolicyOptionKind::ALL);
                UpdateTokenInfo(result, all);
            }
        } else if (LAIs(1, T::Identifier)) {
            antlr::RefToken value = MatchToken(T::Identifier);
            if (!IsGuessing())
                result->SetQueryStoreCapturePolicyOptionKind(LookUp<QueryStoreCapturePolicyHelper>(*this, value));
        } else {
            ThrowNoViableAlt();
        }
        return result;
    }
    if (NextTokenMatches("SIZE_BASED_CLEANUP_MODE")) {
        auto* result = Create<QueryStoreSizeCleanupPolicyOption>();
        InnerWord(*this, result, "SIZE_BASED_CLEANUP_MODE");
        ConsumeToken(T::EqualsSign);
        if (!IsGuessing()) result->SetQueryStoreOptionKind(QueryStoreOptionKind::SizeBasedCleanupMode);
        if (LAIs(1, T::Off)) {
            const MatchedToken off = MatchTokenPlain(T::Off);
            if (!IsGuessing()) {
                result->SetQueryStoreSizeCleanupPolicyOptionKind(QueryStoreSizeCleanupPolicyOptionKind::OFF);
                UpdateTokenInfo(result, off);
            }
        } else if (LAIs(1, T::Identifier)) {
            antlr::RefToken value = MatchToken(T::Identifier);
            if (!IsGuessing())
                result->SetQueryStoreSizeCleanupPolicyOptionKind(
                    LookUp<QueryStoreSizeCleanupPolicyHelper>(*this, value));
        } else {
            ThrowNoViableAlt();
        }
        return result;
    }
    if (NextTokenMatchesOneOf({"FLUSH_INTERVAL_SECONDS", "DATA_FLUSH_INTERVAL_SECONDS"})) {
        const bool data = NextTokenMatches("DATA_FLUSH_INTERVAL_SECONDS");
        return QueryStoreInteger<QueryStoreDataFlushIntervalOption>(
            *this, data ? "DATA_FLUSH_INTERVAL_SECONDS" : "FLUSH_INTERVAL_SECONDS",
            QueryStoreOptionKind::DataFlushIntervalSeconds, &QueryStoreDataFlushIntervalOption::SetFlushInterval);
    }
    if (NextTokenMatches("INTERVAL_LENGTH_MINUTES"))
        return QueryStoreInteger<QueryStoreIntervalLengthOption>(
            *this, "INTERVAL_LENGTH_MINUTES", QueryStoreOptionKind::IntervalLengthMinutes,
            &QueryStoreIntervalLengthOption::SetStatsIntervalLength);
    if (NextTokenMatches("MAX_STORAGE_SIZE_MB"))
        return QueryStoreInteger<QueryStoreMaxStorageSizeOption>(*this, "MAX_STORAGE_SIZE_MB",
                                                                 QueryStoreOptionKind::MaxStorageSizeMB,
                                                                 &QueryStoreMaxStorageSizeOption::SetMaxStorageSize);
    if (NextTokenMatches("MAX_PLANS_PER_QUERY"))
        return QueryStoreInteger<QueryStoreMaxPlansPerQueryOption>(
            *this, "MAX_PLANS_PER_QUERY", QueryStoreOptionKind::MaxPlansPerQuery,
            &QueryStoreMaxPlansPerQueryOption::SetMaxPlansPerQuery);
    if (NextTokenMatches("CLEANUP_POLICY")) {
        auto* result = Create<QueryStoreTimeCleanupPolicyOption>();
        antlr::RefToken word = MatchToken(T::Identifier);
        ConsumeToken(T::EqualsSign);
        ConsumeToken(T::LeftParenthesis);
        antlr::RefToken inner = MatchToken(T::Identifier);
        ConsumeToken(T::EqualsSign);
        IntegerLiteral* days = integer();
        const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
        if (!IsGuessing()) {
            Match(word.get(), "CLEANUP_POLICY");
            Match(inner.get(), "STALE_QUERY_THRESHOLD_DAYS");
            UpdateTokenInfo(result, word.get());
            UpdateTokenInfo(result, inner.get());
            result->SetQueryStoreOptionKind(QueryStoreOptionKind::StaleQueryThresholdDays);
            result->SetStaleQueryThreshold(days);
            UpdateTokenInfo(result, close);
        }
        return result;
    }
    if (NextTokenMatches("WAIT_STATS_CAPTURE_MODE") && Has(GrammarFeature::QueryStoreWaitStatsCapture)) {
        auto* result = Create<QueryStoreWaitStatsCaptureOption>();
        InnerWord(*this, result, "WAIT_STATS_CAPTURE_MODE");
        // The value is chosen on the equals sign and the word after it together.
        if (!LAIs(1, T::EqualsSign) || (!LAIs(2, T::On) && !LAIs(2, T::Off))) ThrowNoViableAlt();
        ConsumeToken(T::EqualsSign);
        const OptionState state = OnOffValue(*this, result);
        if (!IsGuessing()) {
            result->SetQueryStoreOptionKind(QueryStoreOptionKind::WaitStatsCaptureMode);
            result->SetOptionState(state);
        }
        return result;
    }
    ThrowNoViableAlt();
}

// ---- automatic tuning -------------------------------------------------------------

void TSqlGrammar::automaticTuningOptions(AutomaticTuningDatabaseOption* option) {
    std::uint64_t seen = 0;
    ParenthesizedList(*this, option, [&] {
        AutomaticTuningOption* item = automaticTuningOneOption();
        if (IsGuessing()) return;
        CheckDuplicate(seen, static_cast<std::int32_t>(item->AutomaticTuningOptionKind()), item);
        AddAndUpdateTokenInfo(option, option->Options(), item);
    });
}

AutomaticTuningOption* TSqlGrammar::automaticTuningOneOption() {
    if (!LAIs(1, T::Identifier) || !LAIs(2, T::EqualsSign)) ThrowNoViableAlt();
    if (NextTokenMatches("FORCE_LAST_GOOD_PLAN"))
        return AutomaticTuning<AutomaticTuningForceLastGoodPlanOption>(*this, "FORCE_LAST_GOOD_PLAN",
                                                                        AutomaticTuningOptionKind::ForceLastGoodPlan);
    if (NextTokenMatches("CREATE_INDEX"))
        return AutomaticTuning<AutomaticTuningCreateIndexOption>(*this, "CREATE_INDEX",
                                                                  AutomaticTuningOptionKind::CreateIndex);
    if (NextTokenMatches("DROP_INDEX"))
        return AutomaticTuning<AutomaticTuningDropIndexOption>(*this, "DROP_INDEX",
                                                                AutomaticTuningOptionKind::DropIndex);
    if (NextTokenMatches("MAINTAIN_INDEX"))
        return AutomaticTuning<AutomaticTuningMaintainIndexOption>(*this, "MAINTAIN_INDEX",
                                                                    AutomaticTuningOptionKind::MaintainIndex);
    ThrowNoViableAlt();
}

// ---- HADR ------------------------------------------------------------------------------

// AVAILABILITY GROUP = name
HadrAvailabilityGroupDatabaseOption* TSqlGrammar::hadrAvailabilityDbOption() {
    auto* result = Create<HadrAvailabilityGroupDatabaseOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::Group);
    ConsumeToken(T::EqualsSign);
    Identifier* name = identifier();
    if (!IsGuessing()) {
        Match(word.get(), "AVAILABILITY");
        result->SetGroupName(name);
        result->SetHadrDatabaseOptionKind(HadrDatabaseOptionKind::AvailabilityGroup);
    }
    return result;
}

// OFF | SUSPEND | RESUME
HadrDatabaseOption* TSqlGrammar::simpleHadrDbOption() {
    auto* result = Create<HadrDatabaseOption>();
    HadrDatabaseOptionKind kind{};
    antlr::RefToken token;
    if (LAIs(1, T::Off)) {
        token = MatchToken(T::Off);
        kind = HadrDatabaseOptionKind::Off;
    } else if (LAIs(1, T::Identifier)) {
        token = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            if (TextIs(token, "RESUME")) {
                kind = HadrDatabaseOptionKind::Resume;
            } else {
                Match(token.get(), "SUSPEND");
                kind = HadrDatabaseOptionKind::Suspend;
            }
        }
    } else {
        ThrowNoViableAlt();
    }
    if (!IsGuessing()) {
        result->SetHadrDatabaseOptionKind(kind);
        UpdateTokenInfo(result, token.get());
    }
    return result;
}

}  // namespace kelvra::tsql
