// The option tables: completeness against the counts stated below, one
// look-up per version mask and per token-keyed row, and the words whose
// behaviour the grammars rely on.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>

#include "TestSupport.h"
#include "tsql/options/tables/OptionTables.h"
#include "tsql/tokens/TSqlParserToken.h"
#include "tsql/tokens/TSqlWhitespaceTokenFilter.h"
#include "tsql/versions/VersionSets.h"

namespace kelvra::tsql {
namespace {

using test::N;
using namespace version_sets;
using V = SqlVersionFlags;

constexpr V kEachVersion[] = {V::TSql80,  V::TSql90,  V::TSql100, V::TSql110, V::TSql120,       V::TSql130,
                              V::TSql140, V::TSql150, V::TSql160, V::TSql170, V::TSqlFabricDW, V::TSql180};

// ---- completeness ---------------------------------------------------------

// How many words each version set has: a change of a word's versions shows here.
struct StatedMaskCount {
    std::uint32_t Mask;
    int Mappings;
};
const StatedMaskCount kStatedMaskCounts[] = {
    // stated mask counts: begin
    {AllVersions, 701},
    {Since(Sql90, WithFabricDW), 276},
    {Since(Sql100, WithFabricDW), 150},
    {Since(Sql110, WithFabricDW), 48},
    {Since(Sql120, WithFabricDW), 22},
    {Since(Sql130, WithFabricDW), 29},
    {Since(Sql140, WithFabricDW), 14},
    {Since(Sql150, WithFabricDW), 11},
    {Since(Sql160, WithFabricDW), 8},
    {Since(Sql170, NoFabricDW), 3},
    {Since(Sql180, NoFabricDW), 1},
    {Through(Sql100, NoFabricDW), 5},
    // stated mask counts: end
};

TEST(OptionTables, HoldEveryRow) {
    int tables = 0, mappings = 0;
    std::set<std::string> names;
    for (const OptionTableEntry& t : kOptionTables) {
        const OptionTable& table = t.Instance();
        EXPECT_EQ(table.Count(), static_cast<std::size_t>(t.Rows)) << t.Name;
        EXPECT_TRUE(names.insert(t.Name).second) << t.Name;
        ++tables;
        mappings += static_cast<int>(table.Count());
    }
    EXPECT_EQ(tables, 124);
    EXPECT_EQ(mappings, 1268);
    EXPECT_EQ(kOptionMappingCount, 1268);
}

TEST(OptionTables, CarryTheStatedMasks) {
    std::map<std::uint32_t, int> counts;
    for (const OptionTableEntry& t : kOptionTables)
        for (const OptionInfo& info : t.Instance().Mappings()) ++counts[static_cast<std::uint32_t>(info.VersionFlags)];
    std::map<std::uint32_t, int> stated;
    for (const StatedMaskCount& m : kStatedMaskCounts) stated[m.Mask] = m.Mappings;
    EXPECT_EQ(counts, stated);
    // Every mask that ends in "and later" holds Fabric DW and 180.
    for (const auto& [mask, count] : counts) {
        if (mask != 0x7 && mask != 0xA00 && mask != 0x800) {
            EXPECT_EQ(mask & 0xC00, 0xC00u) << std::hex << mask;
        }
    }
}

TEST(OptionTables, AreBuiltOnce) { EXPECT_EQ(&TableHintOptionsHelper::Instance(), &TableHintOptionsHelper::Instance()); }

// ---- one word per version mask --------------------------------------------

TEST(OptionTables, EachMaskAcceptsExactlyItsGrammars) {
    struct Case {
        const OptionTable& table;
        const char16_t* word;
        std::uint32_t mask;
    } cases[] = {
        {TableHintOptionsHelper::Instance(), u"NOLOCK", 0xFFF},
        {TableHintOptionsHelper::Instance(), u"READCOMMITTEDLOCK", 0xFFE},
        {TableHintOptionsHelper::Instance(), u"FORCESEEK", 0xFFC},
        {DeviceTypesHelper::Instance(), u"URL", 0xFF8},
        {TableHintOptionsHelper::Instance(), u"SNAPSHOT", 0xFF0},
        {StringOptimizerHintHelper::Instance(), u"LABEL", 0xFE0},
        {IndexOptionHelper::Instance(), u"RESUMABLE", 0xFC0},
        {IndexOptionHelper::Instance(), u"OPTIMIZE_FOR_SEQUENTIAL_KEY", 0xF80},
        {IndexOptionHelper::Instance(), u"XML_COMPRESSION", 0xF00},
        {IndexOptionHelper::Instance(), u"OPTIMIZE_FOR_ARRAY_SEARCH", 0xA00},
        {OnOffSimpleDbOptionsHelper::Instance(), u"AUTOMATIC_INDEX_COMPACTION", 0x800},
        {TableHintOptionsHelper::Instance(), u"FASTFIRSTROW", 0x7},
    };
    for (const Case& c : cases) {
        const OptionInfo* info = c.table.Find(c.word);
        ASSERT_NE(info, nullptr) << N(c.word);
        EXPECT_EQ(static_cast<std::uint32_t>(info->VersionFlags), c.mask) << N(c.word);
        for (V version : kEachVersion) {
            std::int32_t value = -1;
            bool expected = (c.mask & static_cast<std::uint32_t>(version)) != 0;
            EXPECT_EQ(c.table.TryMatchValue(c.word, version, value), expected)
                << N(c.word) << " bit 0x" << std::hex << static_cast<std::uint32_t>(version);
            EXPECT_EQ(value, expected ? info->Value : 0) << N(c.word);
        }
        std::int32_t value = -1;
        EXPECT_TRUE(c.table.TryMatchValue(c.word, V::All, value)) << N(c.word);
    }
}

// ---- the rows keyed by a token type ----------------------------------------

TEST(OptionTables, TokenKeyedRowsAreFoundByTheTokensText) {
    struct Case {
        const OptionTable& table;
        TSqlTokenType token;
        const char16_t* written;  // as a script may spell it
        std::int32_t value;
    } cases[] = {
        {AlterAvailabilityGroupActionTypeHelper::Instance(), TSqlTokenType::Join, u"JOIN",
         static_cast<std::int32_t>(AlterAvailabilityGroupActionType::Join)},
        {AlterIndexTypeHelper::Instance(), TSqlTokenType::Set, u"set", static_cast<std::int32_t>(AlterIndexType::Set)},
        {FipsComplianceLevelHelper::Instance(), TSqlTokenType::Off, u"Off", static_cast<std::int32_t>(FipsComplianceLevel::Off)},
        {PartnerDbOptionsHelper::Instance(), TSqlTokenType::Off, u"OFF",
         static_cast<std::int32_t>(PartnerDatabaseOptionKind::Off)},
        {MemoryUnitsHelper::Instance(), TSqlTokenType::PercentSign, u"%", static_cast<std::int32_t>(MemoryUnit::Percent)},
        {IndexOptionHelper::Instance(), TSqlTokenType::FillFactor, u"FillFactor",
         static_cast<std::int32_t>(IndexOptionKind::FillFactor)},
        {LockEscalationMethodHelper::Instance(), TSqlTokenType::Table, u"TABLE",
         static_cast<std::int32_t>(LockEscalationMethod::Table)},
        {RestoreOptionWithValueHelper::Instance(), TSqlTokenType::File, u"file", static_cast<std::int32_t>(RestoreOptionKind::File)},
        {TableHintOptionsHelper::Instance(), TSqlTokenType::HoldLock, u"HoldLock", static_cast<std::int32_t>(TableHintKind::HoldLock)},
    };
    int tokenRows = 0;
    for (const OptionTableEntry& t : kOptionTables)
        for (const OptionInfo& info : t.Instance().Mappings()) tokenRows += info.HasKeyword ? 0 : 1;
    EXPECT_EQ(tokenRows, 9);
    for (const Case& c : cases) {
        const OptionInfo* info = c.table.Find(c.written);
        ASSERT_NE(info, nullptr) << N(c.written);
        EXPECT_FALSE(info->HasKeyword);
        EXPECT_EQ(info->TokenType, c.token);
        std::int32_t value = -1;
        EXPECT_TRUE(c.table.TryMatchValue(c.written, V::TSql80, value));
        EXPECT_EQ(value, c.value) << N(c.written);
    }
}

// ---- words the grammars rely on ---------------------------------------------

struct Lookup {
    const OptionTable* table;
    const char16_t* word;
    V mask;
    std::optional<std::int32_t> value;  // nothing: not accepted
};

template <class Table, class E>
Lookup Hit(const char16_t* word, V mask, E value) {
    return {&Table::Instance(), word, mask, static_cast<std::int32_t>(value)};
}
template <class Table>
Lookup Miss(const char16_t* word, V mask = V::All) {
    return {&Table::Instance(), word, mask, std::nullopt};
}

void ExpectLookups(std::initializer_list<Lookup> cases) {
    for (const Lookup& c : cases) {
        std::int32_t value = -1;
        bool found = c.table->TryMatchValue(c.word, c.mask, value);
        EXPECT_EQ(found, c.value.has_value()) << N(c.word) << " mask 0x" << std::hex << static_cast<std::uint32_t>(c.mask);
        EXPECT_EQ(value, c.value.value_or(0)) << N(c.word);
    }
}

TEST(OptionTables, CopyBulkBackupAndAttachWords) {
    ExpectLookups({
        Hit<CopyIdentifierOrValueOptionsHelper>(u"identity_insert", V::TSql130, CopyOptionKind::Identity_Insert),
        Hit<CopyIdentifierOrValueOptionsHelper>(u"ERRORFILE_CREDENTIAL", V::TSqlFabricDW, CopyOptionKind::ErrorFileCredential),
        Miss<CopyListOptionsHelper>(u"FILE_TYPE"),
        Hit<BulkInsertIntOptionsHelper>(u"CODEPAGE", V::TSql80, BulkInsertOptionKind::CodePage),
        Hit<BulkInsertStringOptionsHelper>(u"CODEPAGE", V::TSql80, BulkInsertOptionKind::CodePage),
        Hit<BulkInsertFlagOptionsHelper>(u"TABLOCK", V::TSql80, BulkInsertOptionKind::TabLock),
        Miss<BulkInsertIntOptionsHelper>(u"TABLOCK"),
        Miss<BulkInsertStringOptionsHelper>(u"TABLOCK"),
        Miss<BulkInsertStringOptionsHelper>(u"FORMAT", V::TSql130),
        Hit<BulkInsertStringOptionsHelper>(u"FORMAT", V::TSql140, BulkInsertOptionKind::DataFileFormat),
        Hit<BackupOptionsNoValueHelper>(u"FORMAT", V::TSql80, BackupOptionKind::Format),
        Hit<BackupOptionsWithValueHelper>(u"PASSWORD", V::TSql100, BackupOptionKind::Password),
        Miss<BackupOptionsWithValueHelper>(u"PASSWORD", V::TSql110),
        Miss<BackupOptionsWithValueHelper>(u"MEDIAPASSWORD", V::TSql180),
        Miss<BackupOptionsNoValueHelper>(u"COMPRESSION", V::TSql90),
        Hit<BackupOptionsNoValueHelper>(u"COMPRESSION", V::TSql100, BackupOptionKind::Compression),
        Hit<BackupOptionsNoValueHelper>(u"STATS", V::TSql80, BackupOptionKind::Stats),
        Hit<BackupOptionsWithValueHelper>(u"STATS", V::TSql80, BackupOptionKind::Stats),
        Hit<AttachModeHelper>(u"LOAD", V::TSql90, AttachMode::Load),
    });
}

TEST(OptionTables, TraceAuditAndEventWords) {
    ExpectLookups({
        Miss<AuditEventTypeHelper>(u"AUDIT_LOGIN", V::TSql80),
        Hit<AuditEventTypeHelper>(u"AUDIT_LOGIN", V::TSql90, EventNotificationEventType::AuditLogin),
        Hit<AuditEventTypeHelper>(u"QN__DYNAMICS", V::TSql90, EventNotificationEventType::QnDynamics),
        Hit<AuditEventTypeHelper>(u"USERCONFIGURABLE_9", V::TSql90, EventNotificationEventType::UserConfigurable9),
        Miss<AuditEventTypeHelper>(u"BITMAP_WARNING", V::TSql90),
        Hit<AuditEventTypeHelper>(u"BITMAP_WARNING", V::TSql100, EventNotificationEventType::BitmapWarning),
        Miss<AuditEventTypeHelper>(u"TRC_TSQL"),
        Hit<AuditEventGroupHelper>(u"TRC_TSQL", V::TSql90, EventNotificationEventGroup::TrcTSql),
        Miss<AuditEventGroupHelper>(u"AUDIT_LOGIN"),
        Miss<DatabaseAuditActionGroupHelper>(u"BATCH_STARTED_GROUP", V::TSql140),
        Hit<DatabaseAuditActionGroupHelper>(u"BATCH_STARTED_GROUP", V::TSqlFabricDW, AuditActionGroup::BatchStartedGroup),
        Miss<DatabaseAuditActionGroupHelper>(u"TRANSACTION_GROUP", V::TSql100),
        Hit<DatabaseAuditActionGroupHelper>(u"TRANSACTION_GROUP", V::TSql110, AuditActionGroup::TransactionGroup),
        Miss<TriggerEventTypeHelper>(u"create_table", V::TSql80),
        Hit<TriggerEventTypeHelper>(u"create_table", V::TSql90, EventNotificationEventType::CreateTable),
        Miss<TriggerEventTypeHelper>(u"CREATE_SEQUENCE", V::TSql100),
        Miss<TriggerEventGroupHelper>(u"CREATE_SEQUENCE"),
        Hit<TriggerEventTypeHelper>(u"CREATE_SEQUENCE", V::TSql110, EventNotificationEventType::CreateSequence),
        Hit<TriggerEventTypeHelper>(u"CREATE_AUDIT", V::TSql120, EventNotificationEventType::CreateDatabaseAudit),
        Miss<TriggerEventTypeHelper>(u"CREATE_DATABASE_AUDIT"),
        Hit<TriggerEventTypeHelper>(u"ALTER_FULLTEXT_STOPLIST", V::TSql100, EventNotificationEventType::AlterFullTextStopList),
        Hit<TriggerEventGroupHelper>(u"DDL_RESOURCE_POOL", V::TSql100, EventNotificationEventGroup::DdlResourcePool),
        Hit<TriggerEventGroupHelper>(u"DDL_WORKLOAD_GROUP", V::TSql100, EventNotificationEventGroup::DdlWorkloadGroup),
        Hit<TriggerEventGroupHelper>(u"DDL_EVENTS", V::TSql90, EventNotificationEventGroup::DdlEvents),
        Miss<TriggerEventTypeHelper>(u"DDL_EVENTS"),
        Miss<ServerAuditActionGroupHelper>(u"batch_completed_group", V::TSql140),
        Hit<ServerAuditActionGroupHelper>(u"batch_completed_group", V::TSql150, AuditActionGroup::BatchCompletedGroup),
        Miss<ServerAuditActionGroupHelper>(u"TRANSACTION_GROUP", V::TSql100),
        Hit<ServerAuditActionGroupHelper>(u"TRANSACTION_GROUP", V::TSql110, AuditActionGroup::TransactionGroup),
    });
    // Fabric DW and grammar 180 (which asks with 170's bit) accept every event word.
    for (const OptionTable* table : {static_cast<const OptionTable*>(&TriggerEventTypeHelper::Instance()),
                                     static_cast<const OptionTable*>(&TriggerEventGroupHelper::Instance())}) {
        for (const OptionInfo& info : table->Mappings()) {
            std::int32_t value = 0;
            EXPECT_TRUE(table->TryMatchValue(info.Key, V::TSqlFabricDW, value)) << N(info.Key);
            EXPECT_TRUE(table->TryMatchValue(info.Key, V::TSql170, value)) << N(info.Key);
        }
    }
    // No word stands in more than one of the four event tables.
    std::set<std::u16string> words;
    for (const OptionTable* table : {static_cast<const OptionTable*>(&TriggerEventTypeHelper::Instance()),
                                     static_cast<const OptionTable*>(&TriggerEventGroupHelper::Instance()),
                                     static_cast<const OptionTable*>(&AuditEventTypeHelper::Instance()),
                                     static_cast<const OptionTable*>(&AuditEventGroupHelper::Instance())})
        for (const OptionInfo& info : table->Mappings()) EXPECT_TRUE(words.insert(std::u16string(info.Key)).second);
}

TEST(OptionTables, DbccAndServerWords) {
    ExpectLookups({
        Hit<DbccCommandsHelper>(u"CHECKDB", V::TSql80, DbccCommand::CheckDB),
        Hit<DbccCommandsHelper>(u"checkdb", V::TSql180, DbccCommand::CheckDB),
        Miss<DbccCommandsHelper>(u"CHECKDB_X"),
        Hit<DbccCommandsHelper>(u"LOG", V::TSql80, DbccCommand::DumpLog),
        Hit<DbccCommandsHelper>(u"PERFMON", V::TSql80, DbccCommand::PerfMonStats),
        Miss<DbccCommandsHelper>(u"DUMPLOG"),
        Miss<DbccCommandsHelper>(u"PERFMONSTATS"),
        Hit<DbccCommandsHelper>(u"MEMORYMAP", V::TSql180, DbccCommand::MemoryMap),
        Hit<DbccCommandsHelper>(u"FREEZE_IO", V::TSql80, DbccCommand::FreezeIO),
        Miss<DbccCommandsHelper>(u"FREE"),
        Hit<DbccJoinOptionsHelper>(u"STAT_HEADER", V::TSql80, DbccOptionKind::StatHeader),
        Miss<DbccJoinOptionsHelper>(u"HISTOGRAM"),
        Hit<DbccOptionsHelper>(u"no_infomsgs", V::TSql80, DbccOptionKind::NoInfoMessages),
        Hit<DbccOptionsHelper>(u"No_InfoMsgs", V::TSql80, DbccOptionKind::NoInfoMessages),
        Miss<DbccOptionsHelper>(u"EXTENDED_LOGICAL_CHECKS", V::TSql90),
        Hit<DbccOptionsHelper>(u"EXTENDED_LOGICAL_CHECKS", V::TSql100, DbccOptionKind::ExtendedLogicalChecks),
        Hit<AlterAvailabilityGroupActionTypeHelper>(u"join", V::TSql110, AlterAvailabilityGroupActionType::Join),
        Hit<DatabaseConfigSetOptionKindHelper>(u"LEGACY_CARDINALITY_ESTIMATION", V::TSql130,
                                               DatabaseConfigSetOptionKind::LegacyCardinalityEstimate),
        Miss<DatabaseConfigSetOptionKindHelper>(u"MAXDOP", V::TSql120),
        Miss<DatabaseConfigClearOptionKindHelper>(u"PROCEDURE_CACHE", V::TSql120),
        Hit<DatabaseConfigClearOptionKindHelper>(u"PROCEDURE_CACHE", V::TSql130, DatabaseConfigClearOptionKind::ProcedureCache),
        Hit<AlterServerConfigurationFailoverClusterPropertyOptionHelper>(
            u"VERBOSELOGGING", V::TSql110, AlterServerConfigurationFailoverClusterPropertyOptionKind::VerboseLogging),
        Hit<ResourcePoolParameterHelper>(u"CAP_CPU_PERCENT", V::TSql110, ResourcePoolParameterType::CapCpuPercent),
        Miss<ResourcePoolParameterHelper>(u"CAP_CPU_PERCENT", V::TSql100),
        Miss<ResourcePoolParameterHelper>(u"MIN_IOPS_PER_VOLUME", V::TSql110),
        Hit<ResourcePoolParameterHelper>(u"MAX_IOPS_PER_VOLUME", V::TSql120, ResourcePoolParameterType::MaxIopsPerVolume),
        Miss<WorkloadGroupResourceParameterHelper>(u"GROUP_MIN_MEMORY_PERCENT", V::TSql100),
        Hit<WorkloadGroupResourceParameterHelper>(u"MAX_DOP", V::TSql100, WorkloadGroupParameterType::MaxDop),
        Hit<SessionOptionUnitHelper>(u"MB", V::TSql100, MemoryUnit::MB),
        Miss<SessionOptionUnitHelper>(u"GB"),
        Hit<RouteOptionHelper>(u"lifetime", V::TSql90, RouteOptionKind::Lifetime),
    });
}

TEST(OptionTables, IndexCompressionCursorAndComputeWords) {
    ExpectLookups({
        Miss<AlterIndexTypeHelper>(u"ABORT", V::TSql130),
        Hit<AlterIndexTypeHelper>(u"PAUSE", V::TSql140, AlterIndexType::Pause),
        Hit<AlterIndexTypeHelper>(u"RESUME", V::TSql180, AlterIndexType::Resume),
        Hit<CompressionDelayTimeUnitHelper>(u"", V::TSql130, CompressionDelayTimeUnit::Unitless),
        Hit<CompressionDelayTimeUnitHelper>(u"minutes", V::TSql130, CompressionDelayTimeUnit::Minutes),
        Hit<DataCompressionLevelHelper>(u"COLUMNSTORE_ARCHIVE", V::TSql80, DataCompressionLevel::ColumnStoreArchive),
        Hit<ComputeFunctionTypeHelper>(u"count_big", V::TSql80, ComputeFunctionType::CountBig),
        Hit<IndexOptionHelper>(u"pad_index", V::TSql90, IndexOptionKind::PadIndex),
        Miss<IndexOptionHelper>(u"RESUMABLE", V::TSql130),
        Hit<IndexOptionHelper>(u"XML_COMPRESSION", V::TSqlFabricDW, IndexOptionKind::XmlCompression),
        Miss<IndexOptionHelper>(u"OPTIMIZE_FOR_ARRAY_SEARCH", V::TSqlFabricDW),
        Miss<IndexOptionHelper>(u"OPTIMIZE_FOR_ARRAY_SEARCH", V::TSql160),
        Hit<IndexOptionHelper>(u"METRIC", V::TSql170, IndexOptionKind::VectorMetric),
        Hit<ProcedureOptionHelper>(u"NATIVE_COMPILATION", V::All, ProcedureOptionKind::NativeCompilation),
        Hit<LockEscalationMethodHelper>(u"auto", V::TSql100, LockEscalationMethod::Auto),
        Hit<DurabilityTableOptionHelper>(u"schema_only", V::TSql120, DurabilityTableOptionKind::SchemaOnly),
        Miss<DurabilityTableOptionHelper>(u"SCHEMA_DATA"),
        Miss<GridParameterTypeHelper>(u"LEVEL_5"),
        Miss<ImportanceParameterHelper>(u"LOWEST"),
        Hit<ImportanceParameterHelper>(u"ABOVE_NORMAL", V::TSql100, ImportanceParameterType::Above_Normal),
        Hit<MigrationStateHelper>(u"INBOUND", V::TSql130, MigrationState::Inbound),
        Hit<SpatialIndexingSchemeTypeHelper>(u"GEOMETRY_AUTO_GRID", V::TSql110, SpatialIndexingSchemeType::GeometryAutoGrid),
        Miss<SpatialIndexingSchemeTypeHelper>(u"GEOMETRY_AUTO_GRID", V::TSql100),
        Hit<VectorMetricTypeHelper>(u"'cosine'", V::TSql170, VectorMetricType::Cosine),
        Miss<VectorMetricTypeHelper>(u"'Manhattan'"),
        Miss<VectorMetricTypeHelper>(u"COSINE"),
        Hit<VectorIndexTypeHelper>(u"'DiskANN'", V::TSql180, VectorIndexType::DiskANN),
    });
}

TEST(OptionTables, SecurityEndpointAndBrokerWords) {
    ExpectLookups({
        Hit<DatabaseEncryptionKeyAlgorithmHelper>(u"TRIPLE_DES_3KEY", V::TSql100, DatabaseEncryptionKeyAlgorithm::TripleDes3Key),
        Miss<DatabaseEncryptionKeyAlgorithmHelper>(u"TRIPLE_DES"),
        Hit<ApplicationRoleOptionHelper>(u"PASSWORD", V::TSql180, ApplicationRoleOptionKind::Password),
        Hit<EndpointTypesHelper>(u"database_mirroring", V::TSql90, EndpointType::DatabaseMirroring),
        Miss<EndpointTypesHelper>(u"DATA_MIRRORING"),
        Miss<EndpointTypesHelper>(u"HTTP"),
        Hit<EndpointTypesHelper>(u"soap", V::TSql90, EndpointType::Soap),
        Hit<EncryptionAlgorithmsHelper>(u"aes_256", V::TSql90, EncryptionAlgorithm::Aes256),
        Miss<EncryptionAlgorithmsHelper>(u"AES_512"),
        Hit<EndpointStateHelper>(u"DISABLED", V::TSql90, EndpointState::Disabled),
        Hit<EndpointEncryptionSupportHelper>(u"DISABLED", V::TSql90, EndpointEncryptionSupport::Disabled),
        Hit<MessageValidationMethodsHelper>(u"NONE", V::TSql90, MessageValidationMethod::None),
        Hit<EventSessionMemoryPartitionModeTypeHelper>(u"NONE", V::TSql100, EventSessionMemoryPartitionModeType::None),
        Hit<ExecuteAsOptionHelper>(u"self", V::TSql90, ExecuteAsOption::Self),
        Hit<ExternalResourcePoolParameterHelper>(u"MAX_PROCESSES", V::TSql130, ExternalResourcePoolParameterType::MaxProcesses),
        Hit<UserOptionHelper>(u"OBJECT_ID", V::TSql90, PrincipalOptionKind::Object_ID),
        Hit<SecurityPredicateTypeHelper>(u"FILTER", V::TSql130, SecurityPredicateType::Filter),
        Miss<SecurityPredicateTypeHelper>(u"BLOCK", V::TSql120),
    });
    // Sets of bit flags combine: NTLM and KERBEROS, SSL and CLEAR.
    AuthenticationTypes ntlm{}, kerberos{};
    ASSERT_TRUE(AuthenticationTypesHelper::Instance().TryMatchOption(u"NTLM", V::TSql90, ntlm));
    ASSERT_TRUE(AuthenticationTypesHelper::Instance().TryMatchOption(u"KERBEROS", V::TSql90, kerberos));
    EXPECT_EQ(static_cast<std::int32_t>(ntlm | kerberos), 0x18);
    PortTypes ssl{}, clear{};
    ASSERT_TRUE(PortTypesHelper::Instance().TryMatchOption(u"SSL", V::TSql90, ssl));
    ASSERT_TRUE(PortTypesHelper::Instance().TryMatchOption(u"clear", V::TSql90, clear));
    EXPECT_EQ(static_cast<std::int32_t>(ssl | clear), 0x3);
}

TEST(OptionTables, SetFetchDeviceAndDatabaseWords) {
    ExpectLookups({
        Hit<PredicateSetOptionsHelper>(u"DISABLE_DEF_CNST_CHK", V::TSql100, SetOptions::DisableDefCnstChk),
        Miss<PredicateSetOptionsHelper>(u"DISABLE_DEF_CNST_CHK", V::TSql110),
        Hit<FipsComplianceLevelHelper>(u"'entry'", V::TSql80, FipsComplianceLevel::Entry),
        Miss<FipsComplianceLevelHelper>(u"N'ENTRY'"),
        Miss<FipsComplianceLevelHelper>(u"ENTRY"),
        Miss<DeviceTypesHelper>(u"URL", V::TSql100),
        Miss<DeviceTypesHelper>(u"VIRTUAL_DEVICE", V::TSql80),
        Hit<DeviceTypesHelper>(u"DATABASE_SNAPSHOT", V::TSql90, DeviceType::DatabaseSnapshot),
        Hit<FetchOrientationHelper>(u"absolute", V::TSql80, FetchOrientation::Absolute),
        Hit<DiskStatementOptionsHelper>(u"NAME", V::TSql80, DiskStatementOptionKind::Name),
        Miss<OnOffSimpleDbOptionsHelper>(u"AUTOMATIC_INDEX_COMPACTION", V::TSql170),
        Hit<OnOffSimpleDbOptionsHelper>(u"AUTOMATIC_INDEX_COMPACTION", V::TSql180, DatabaseOptionKind::AutomaticIndexCompaction),
        Miss<OnOffSimpleDbOptionsHelper>(u"LEDGER", V::TSql150),
        Hit<OnOffSimpleDbOptionsHelper>(u"LEDGER", V::TSqlFabricDW, DatabaseOptionKind::Ledger),
        Hit<OnOffSimpleDbOptionsHelper>(u"TORN_PAGE_DETECTION", V::TSql80, DatabaseOptionKind::TornPageDetection),
        Hit<PageVerifyDbOptionsHelper>(u"TORN_PAGE_DETECTION", V::TSql90, PageVerifyDatabaseOptionKind::TornPageDetection),
        Hit<DelayedDurabilityOptionKindHelper>(u"forced", V::TSql120, DelayedDurabilityOptionKind::Forced),
        Hit<ModifyFilegroupOptionsHelper>(u"READONLY", V::TSql80, ModifyFileGroupOption::ReadOnlyOld),
        Hit<ModifyFilegroupOptionsHelper>(u"READ_ONLY", V::TSql80, ModifyFileGroupOption::ReadOnly),
        Miss<ModifyFilegroupOptionsHelper>(u"AUTOGROW_ALL_FILES", V::TSql120),
        Hit<ModifyFilegroupOptionsHelper>(u"AUTOGROW_ALL_FILES", V::TSql130, ModifyFileGroupOption::AutogrowAllFiles),
        Hit<MemoryUnitsHelper>(u"mb", V::TSql80, MemoryUnit::MB),
        Miss<MemoryUnitsHelper>(u"XB"),
        Miss<SimpleDbOptionsHelper>(u"EMERGENCY", V::TSql80),
        Hit<SimpleDbOptionsHelper>(u"EMERGENCY", V::TSql90, DatabaseOptionKind::Emergency),
        Hit<RestoreOptionNoValueHelper>(u"DBO_ONLY", V::TSql100, RestoreOptionKind::DboOnly),
        Miss<RestoreOptionNoValueHelper>(u"DBO_ONLY", V::TSql110),
        Miss<RestoreOptionNoValueHelper>(u"KEEP_TEMPORAL_RETENTION", V::TSql130),
        Hit<RestoreOptionNoValueHelper>(u"KEEP_TEMPORAL_RETENTION", V::TSql140, RestoreOptionKind::KeepTemporalRetention),
        Hit<RestoreOptionNoValueHelper>(u"STATS", V::TSql80, RestoreOptionKind::Stats),
        Hit<RestoreOptionWithValueHelper>(u"STATS", V::TSql80, RestoreOptionKind::Stats),
        Hit<TemporalRetentionPeriodUnitHelper>(u"MONTH", V::TSql140, TemporalRetentionPeriodUnit::Month),
        Hit<TemporalRetentionPeriodUnitHelper>(u"MONTHS", V::TSql140, TemporalRetentionPeriodUnit::Months),
        Miss<RetentionUnitHelper>(u"SECONDS"),
        Hit<TargetRecoveryTimeUnitHelper>(u"SECONDS", V::TSql110, TimeUnit::Seconds),
        Hit<QueryStoreCapturePolicyHelper>(u"ALL", V::TSql130, QueryStoreCapturePolicyOptionKind::ALL),
        Hit<QueryStoreSizeCleanupPolicyHelper>(u"off", V::TSql130, QueryStoreSizeCleanupPolicyOptionKind::OFF),
    });
    SetOptions noCount{}, xactAbort{};
    ASSERT_TRUE(PredicateSetOptionsHelper::Instance().TryMatchOption(u"NOCOUNT", V::TSql160, noCount));
    ASSERT_TRUE(PredicateSetOptionsHelper::Instance().TryMatchOption(u"XACT_ABORT", V::TSql160, xactAbort));
    EXPECT_EQ(static_cast<std::int32_t>(noCount | xactAbort), 0x200040);
}

TEST(OptionTables, QueryHintJsonXmlAndPseudoColumnWords) {
    ExpectLookups({
        Hit<IntegerOptimizerHintHelper>(u"maxdop", V::TSql80, OptimizerHintKind::MaxDop),
        Miss<IntegerOptimizerHintHelper>(u"MAXRECURSION", V::TSql80),
        Hit<IntegerOptimizerHintHelper>(u"MAXRECURSION", V::TSql90, OptimizerHintKind::MaxRecursion),
        Miss<IntegerOptimizerHintHelper>(u"QUERYTRACEON", V::TSql90),
        Hit<DoubleOptimizerHintHelper>(u"MAX_GRANT_PERCENT", V::TSql130, OptimizerHintKind::MaxGrantPercent),
        Hit<PlanOptimizerHintHelper>(u"KEEPFIXED", V::TSql80, OptimizerHintKind::KeepFixedPlan),
        Hit<PlanOptimizerHintHelper>(u"KEEP", V::TSql80, OptimizerHintKind::KeepPlan),
        Miss<PlanOptimizerHintHelper>(u"CHECKCONSTRAINTS", V::TSql80),
        Hit<MonoOptimizerHintHelper>(u"NO_PERFORMANCE_SPOOL", V::TSql130, OptimizerHintKind::NoPerformanceSpool),
        Miss<MonoOptimizerHintHelper>(u"IGNORE_NONCLUSTERED_COLUMNSTORE_INDEX", V::TSql100),
        Hit<JoinHintHelper>(u"merge", V::TSql80, JoinHint::Merge),
        Hit<GroupByOptionHelper>(u"rollup", V::TSql80, GroupByOption::Rollup),
        Hit<JsonForClauseModeHelper>(u"AUTO", V::TSql130, JsonForClauseOptions::Auto),
        Miss<JsonForClauseModeHelper>(u"ROOT"),
        Hit<JsonForClauseOptionsHelper>(u"INCLUDE_NULL_VALUES", V::TSql130, JsonForClauseOptions::IncludeNullValues),
        Miss<JsonForClauseOptionsHelper>(u"AUTO"),
        Hit<PseudoColumnHelper>(u"$identity", V::TSql80, ColumnType::PseudoColumnIdentity),
        Miss<PseudoColumnHelper>(u"$NODE_ID", V::TSql130),
        Hit<PseudoColumnHelper>(u"$node_id", V::TSql140, ColumnType::PseudoColumnGraphNodeId),
        Miss<PseudoColumnHelper>(u"$ACTION", V::TSql90),
        Hit<PseudoColumnHelper>(u"$CUID", V::TSql100, ColumnType::PseudoColumnCuid),
        Miss<TableHintOptionsHelper>(u"FASTFIRSTROW", V::TSql110),
        Hit<TableHintOptionsHelper>(u"FASTFIRSTROW", V::All, TableHintKind::FastFirstRow),
        Miss<TableHintOptionsHelper>(u"[NOLOCK]"),
        Miss<TableHintOptionsHelper>(u"'NOLOCK'"),
        // The table-reference test asks with grammar 80's bit in every grammar.
        Hit<TableHintOptionsHelper>(u"NOLOCK", V::TSql80, TableHintKind::NoLock),
        Miss<TableHintOptionsHelper>(u"SNAPSHOT", V::TSql80),
        Miss<TableHintOptionsHelper>(u"FORCESEEK", V::TSql80),
        Hit<TriggerOptionHelper>(u"NATIVE_COMPILATION", V::All, TriggerOptionKind::NativeCompile),
        Miss<SetStatisticsOptionsHelper>(u"XML", V::TSql80),
        Hit<SetStatisticsOptionsHelper>(u"xml", V::TSql90, SetStatisticsOptions::Xml),
        Miss<StringOptimizerHintHelper>(u"LABEL", V::TSql120),
        Hit<XmlForClauseModeHelper>(u"RAW", V::TSql80, XmlForClauseOptions::Raw),
        Miss<XmlForClauseOptionsHelper>(u"RAW"),
    });
}

// ---- tables with operations of their own ----------------------------------

TEST(OptionTables, OwnErrorsNameTheWordAtItsPlace) {
    TSqlTokenList list(u"x NOLCK");
    list.Add(TSqlTokenType::Identifier, u"x", 0, 1, 1);
    list.Add(TSqlTokenType::WhiteSpace, u" ", 1, 1, 2);
    TSqlParserToken* word = list.Add(TSqlTokenType::Identifier, u"NOLCK", 2, 1, 3);
    struct Case {
        const OptionTable& table;
        std::int32_t number;
        const char* message;
    } cases[] = {
        {ProcedureOptionHelper::Instance(), 46006, "NOLCK is not a WITH option for a procedure."},
        {TriggerOptionHelper::Instance(), 46007, "NOLCK is not a WITH option for a trigger."},
        {StatisticsOptionHelper::Instance(), 46020, "NOLCK is not a valid option for UPDATE STATISTICS."},
        {TableHintOptionsHelper::Instance(), 46022, "NOLCK is not a recognized table or a view hint."},
        {GroupByOptionHelper::Instance(), 46023, "NOLCK is not a recognized GROUP BY option."},
        {ComputeFunctionTypeHelper::Instance(), 46024, "NOLCK is not a recognized COMPUTE function."},
        {ViewOptionHelper::Instance(), 46025, "NOLCK is not a WITH option for a view."},
        {JoinHintHelper::Instance(), 46010, "Incorrect syntax near 'NOLCK'."},
    };
    for (const Case& c : cases) {
        try {
            c.table.MatchValue(TSqlParserTokenProxyWithIndex(word, 0), V::All);
            ADD_FAILURE() << c.message;
        } catch (const TSqlParseErrorException& e) {
            ASSERT_TRUE(e.ParseError.has_value());
            EXPECT_FALSE(e.DoNotLog);
            EXPECT_EQ(e.ParseError->Number, c.number);
            EXPECT_EQ(N(e.ParseError->Message), c.message);
            EXPECT_EQ(e.ParseError->Offset, 2);
            EXPECT_EQ(e.ParseError->Line, 1);
            EXPECT_EQ(e.ParseError->Column, 3);
        }
    }
    // A word masked out for the grammar is reported the same way.
    TSqlTokenList second(u"FASTFIRSTROW");
    TSqlParserToken* hint = second.Add(TSqlTokenType::Identifier, u"FASTFIRSTROW", 0, 1, 1);
    try {
        TableHintOptionsHelper::Instance().MatchOption(TSqlParserTokenProxyWithIndex(hint, 0), V::TSql110);
        ADD_FAILURE();
    } catch (const TSqlParseErrorException& e) {
        EXPECT_EQ(e.ParseError->Number, 46022);
        EXPECT_EQ(N(e.ParseError->Message), "FASTFIRSTROW is not a recognized table or a view hint.");
    }
    EXPECT_EQ(TableHintOptionsHelper::Instance().MatchOption(TSqlParserTokenProxyWithIndex(hint, 0), V::TSql100), TableHintKind::FastFirstRow);
}

TEST(OptionTables, OnOffOptionsThatTakeAnEqualsSign) {
    const OnOffSimpleDbOptionsHelper& table = OnOffSimpleDbOptionsHelper::Instance();
    for (DatabaseOptionKind withEquals :
         {DatabaseOptionKind::NestedTriggers, DatabaseOptionKind::TransformNoiseWords,
          DatabaseOptionKind::MemoryOptimizedElevateToSnapshot, DatabaseOptionKind::Ledger,
          DatabaseOptionKind::AutomaticIndexCompaction})
        EXPECT_TRUE(table.RequiresEqualsSign(withEquals)) << ToString(withEquals);
    for (DatabaseOptionKind without : {DatabaseOptionKind::AutoClose, DatabaseOptionKind::DataRetention,
                                       DatabaseOptionKind::Online, DatabaseOptionKind::TornPageDetection})
        EXPECT_FALSE(table.RequiresEqualsSign(without)) << ToString(without);
}

TEST(OptionTables, SensitivityClassificationOptionNames) {
    using T = SensitivityClassification::OptionType;
    struct Case {
        const char16_t* name;
        T type;
    } cases[] = {
        {u"label_id", T::LabelId}, {u"Rank", T::Rank},        {u"LABEL", T::Label},
        {u"information_type", T::InformationType}, {u"INFORMATION_TYPE_ID", T::InformationTypeId},
        {u"LABELS", T::Undefined}, {u"[LABEL]", T::Undefined}, {u"", T::Undefined},
    };
    for (const Case& c : cases) EXPECT_EQ(SensitivityClassification::GetOptionTypeByName(c.name), c.type) << N(c.name);
}

}  // namespace
}  // namespace kelvra::tsql
