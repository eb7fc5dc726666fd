// The profiles of the twelve grammar versions and their data.
#include "tsql/parsers/GrammarProfile.h"

#include "tsql/tokens/TSqlTokenType.h"

namespace kelvra::tsql {

namespace {

using T = TSqlTokenType;
using V = TSqlGrammarVersion;

const char* const kTokenNames80[244] = {
#include "tsql/tokens/TokenNames.inc"
};
const char* const kTokenNames130[246] = {
#include "tsql/tokens/TokenNames.inc"
    "\"Credential\"", "\"Object\"",
};
const char* const kTokenNames150[247] = {
#include "tsql/tokens/TokenNames.inc"
    "\"Credential\"", "\"Connection\"", "\"Object\"",
};
const char* const kTokenNames170[249] = {
#include "tsql/tokens/TokenNames.inc"
    "\"Credential\"", "\"Parameters\"", "\"AiGenerateEmbeddings\"", "\"Connection\"", "\"Object\"",
};

// ---- version masks ---------------------------------------------------------

// The chain of compatibility levels in order; Fabric DW stands outside it.
constexpr V kChain[] = {V::Sql80,  V::Sql90,  V::Sql100, V::Sql110, V::Sql120, V::Sql130,
                        V::Sql140, V::Sql150, V::Sql160, V::Sql170, V::Sql180};

constexpr int ChainPosition(V v) {
    for (int i = 0; i < static_cast<int>(std::size(kChain)); ++i)
        if (kChain[i] == v) return i;
    return -1;
}

// The terms of the version sets in Features.def.
namespace feature_terms {
using enum TSqlGrammarVersion;
enum FabricDW_ : bool { NoFabricDW = false, WithFabricDW = true };

constexpr std::uint32_t Only(V v) { return VersionFlag(v); }
constexpr std::uint32_t ChainSpan(int from, int to, FabricDW_ fabric) {
    std::uint32_t mask = fabric ? VersionFlag(V::FabricDW) : 0;
    for (int i = from; i <= to; ++i) mask |= VersionFlag(kChain[i]);
    return mask;
}
// A range names a version of the chain; a range that starts or ends at Fabric
// DW does not compile (the position is -1 and the span is refused below).
constexpr std::uint32_t Since(V v, FabricDW_ fabric) {
    return ChainPosition(v) < 0 ? 0 : ChainSpan(ChainPosition(v), static_cast<int>(std::size(kChain)) - 1, fabric);
}
constexpr std::uint32_t Through(V v, FabricDW_ fabric) {
    return ChainPosition(v) < 0 ? 0 : ChainSpan(0, ChainPosition(v), fabric);
}

struct FeatureRow {
    const char* name;
    std::uint32_t versions;
};

constexpr FeatureRow kFeatures[] = {
#define KELVRA_FEATURE(name, versions) {#name, (versions)},
#include "tsql/versions/Features.def"
#undef KELVRA_FEATURE
};
}  // namespace feature_terms

using feature_terms::kFeatures;
static_assert(std::size(kFeatures) == kGrammarFeatureCount, "one row per feature");
constexpr bool EveryFeatureHasAVersion() {
    for (const auto& row : kFeatures)
        if (row.versions == 0 || (row.versions & ~kAllVersionFlags) != 0) return false;
    return true;
}
static_assert(EveryFeatureHasAVersion(), "a feature row names no version, or a range starts at Fabric DW");

// ---- look-ahead sets -------------------------------------------------------

// The types that can begin a statement.
constexpr TokenSet kStatementStart = {
    T::Add,      T::Alter,      T::Backup,  T::Begin,    T::Break,       T::Bulk,     T::Checkpoint,
    T::Close,    T::Commit,     T::Continue, T::Create,  T::Dbcc,        T::Deallocate, T::Declare,
    T::Delete,   T::Deny,       T::Drop,    T::End,      T::Exec,        T::Execute,  T::Fetch,
    T::GoTo,     T::Grant,      T::If,      T::Insert,   T::Kill,        T::LineNo,   T::Open,
    T::Print,    T::Raiserror,  T::ReadText, T::Reconfigure, T::Restore, T::Return,   T::Revoke,
    T::Rollback, T::Save,       T::Select,  T::Set,      T::SetUser,     T::Shutdown, T::Truncate,
    T::Update,   T::UpdateText, T::Use,     T::WaitFor,  T::While,       T::With,     T::WriteText,
    T::Revert,   T::Merge,      T::LeftParenthesis, T::Label, T::Identifier};
static_assert(kStatementStart.Count() == 54);

constexpr TokenSet kStatementFollow1 = kStatementStart | TokenSet{T::EndOfFile, T::Else, T::Semicolon, T::Go};
static_assert(kStatementFollow1.Count() == 58);

// Every type that reaches a look-ahead test: 1, 4 to 232 and 234 to 240.
constexpr TokenSet kDeliveredTypes =
    TokenSet{T::EndOfFile} | TokenSet::Range(T::Add, T::DollarPartition) |
    TokenSet::Range(T::AsciiStringLiteral, T::ProcNameSemicolon);
static_assert(kDeliveredTypes.Count() == 237);

constexpr TokenSet kStatementFollow2 =
    kDeliveredTypes - TokenSet{T::To,          T::Where,         T::Dump,
                               T::Load,        T::SemanticKeyPhraseTable, T::SemanticSimilarityTable,
                               T::SemanticSimilarityDetailsTable, T::Bang, T::PercentSign,
                               T::Ampersand,   T::RightParenthesis, T::RightCurly,
                               T::MultiplyEquals, T::Comma,     T::Divide,
                               T::Colon,       T::DoubleColon,   T::LessThan,
                               T::EqualsSign,  T::RightOuterJoin, T::GreaterThan,
                               T::Circumflex,  T::VerticalLine,  T::AddEquals,
                               T::SubtractEquals, T::DivideEquals, T::ModEquals,
                               T::BitwiseAndEquals, T::BitwiseOrEquals, T::BitwiseXorEquals,
                               T::LeftShift,   T::RightShift,    T::Concat,
                               T::ConcatEquals, T::SqlCommandIdentifier, T::ProcNameSemicolon};
static_assert(kStatementFollow2.Count() == 201);

// The types that can begin a scalar expression.
constexpr TokenSet kExpressionStart = {
    T::Case,        T::Coalesce,   T::Convert,   T::CurrentDate,  T::CurrentTimestamp, T::CurrentUser,
    T::IdentityColumn, T::Left,    T::Null,      T::NullIf,       T::Right,            T::RowGuidColumn,
    T::SessionUser, T::SystemUser, T::User,      T::TryConvert,   T::LeftParenthesis,  T::LeftCurly,
    T::Plus,        T::Minus,      T::Dot,       T::Tilde,        T::Integer,          T::Numeric,
    T::Real,        T::HexLiteral, T::Money,     T::PseudoColumn, T::DollarPartition,  T::AsciiStringLiteral,
    T::UnicodeStringLiteral, T::Identifier, T::QuotedIdentifier, T::Variable, T::OdbcInitiator};
static_assert(kExpressionStart.Count() == 35);

// The types that can follow a primary expression.
constexpr TokenSet kPrimaryFollow = {
    T::EndOfFile, T::Add,        T::Alter,     T::And,        T::As,         T::Asc,       T::Backup,
    T::Begin,     T::Between,    T::Break,     T::Bulk,       T::Check,      T::Checkpoint, T::Close,
    T::Collate,   T::Commit,     T::Constraint, T::Continue,  T::Create,     T::Cross,     T::Dbcc,
    T::Deallocate, T::Declare,   T::Default,   T::Delete,     T::Deny,       T::Desc,      T::Drop,
    T::Else,      T::End,        T::Escape,    T::Except,     T::Exec,       T::Execute,   T::Fetch,
    T::For,       T::Foreign,    T::From,      T::Full,       T::GoTo,       T::Grant,     T::Group,
    T::Having,    T::Identity,   T::If,        T::In,         T::Index,      T::Inner,     T::Insert,
    T::Intersect, T::Into,       T::Is,        T::Join,       T::Kill,       T::Left,      T::Like,
    T::LineNo,    T::Not,        T::Null,      T::On,         T::Open,       T::Option,    T::Or,
    T::Order,     T::Outer,      T::Percent,   T::Primary,    T::Print,      T::Raiserror, T::ReadText,
    T::Reconfigure, T::References, T::Restore, T::Return,     T::Revoke,     T::Right,     T::Rollback,
    T::RowGuidColumn, T::Save,   T::Select,    T::Set,        T::SetUser,    T::Shutdown,  T::Then,
    T::To,        T::Truncate,   T::Union,     T::Unique,     T::Update,     T::UpdateText, T::Use,
    T::Values,    T::WaitFor,    T::When,      T::Where,      T::While,      T::With,      T::WriteText,
    T::Revert,    T::Pivot,      T::Unpivot,   T::Merge,      T::Bang,       T::PercentSign, T::Ampersand,
    T::LeftParenthesis, T::RightParenthesis, T::LeftCurly, T::RightCurly, T::Star, T::Plus, T::Comma,
    T::Minus,     T::Dot,        T::Divide,    T::Colon,      T::Semicolon,  T::LessThan,  T::EqualsSign,
    T::GreaterThan, T::Circumflex, T::VerticalLine, T::LeftShift, T::RightShift, T::Concat, T::Go,
    T::Label,     T::AsciiStringLiteral, T::UnicodeStringLiteral, T::Identifier, T::QuotedIdentifier};
static_assert(kPrimaryFollow.Count() == 131);

}  // namespace

struct GrammarProfileTable {
    GrammarProfile profiles[kGrammarVersionCount];

    GrammarProfileTable() {
        struct Row {
            V version;
            const char* name;
            int target;
            bool available;
            const char* const* names;
            int nameCount;
            GrammarOnlyTokens only;
        };
        const GrammarOnlyTokens none{};
        const GrammarOnlyTokens of130{244, -1, -1, -1, 245};
        const GrammarOnlyTokens of150{244, -1, -1, 245, 246};
        const GrammarOnlyTokens of170{244, 245, 246, 247, 248};
        const Row rows[kGrammarVersionCount] = {
            {V::Sql80, "TSql80", -1, false, kTokenNames80, 244, none},
            {V::Sql90, "TSql90", -1, true, kTokenNames80, 244, none},
            {V::Sql100, "TSql100", -1, true, kTokenNames80, 244, none},
            {V::Sql110, "TSql110", -1, true, kTokenNames80, 244, none},
            {V::Sql120, "TSql120", -1, true, kTokenNames80, 244, none},
            {V::Sql130, "TSql130", 5, true, kTokenNames130, 246, of130},
            {V::Sql140, "TSql140", 6, true, kTokenNames130, 246, of130},
            {V::Sql150, "TSql150", 7, true, kTokenNames150, 247, of150},
            {V::Sql160, "TSql160", 8, true, kTokenNames150, 247, of150},
            {V::Sql170, "TSql170", 9, true, kTokenNames170, 249, of170},
            {V::FabricDW, "TSqlFabricDW", 10, true, kTokenNames150, 247, of150},
            {V::Sql180, "TSql180", 11, true, kTokenNames170, 249, of170},
        };
        for (const Row& r : rows) {
            GrammarProfile& p = profiles[static_cast<int>(r.version)];
            p.version_ = r.version;
            p.name_ = r.name;
            p.targetVersion_ = r.target;
            p.grammarAvailable_ = r.available;
            p.tokenNames_ = r.names;
            p.tokenNameCount_ = r.nameCount;
            p.onlyTokens_ = r.only;
            p.sets_[static_cast<int>(GrammarSet::StatementStart)] = kStatementStart;
            p.sets_[static_cast<int>(GrammarSet::StatementFollow1)] = kStatementFollow1;
            p.sets_[static_cast<int>(GrammarSet::StatementFollow2)] = kStatementFollow2;
            p.sets_[static_cast<int>(GrammarSet::ExpressionStart)] = kExpressionStart;
            p.sets_[static_cast<int>(GrammarSet::PrimaryFollow)] = kPrimaryFollow;
        }
    }
};

const GrammarProfile& GrammarProfile::For(TSqlGrammarVersion version) {
    static const GrammarProfileTable table;
    auto i = static_cast<unsigned>(version);
    return table.profiles[i < kGrammarVersionCount ? i : static_cast<unsigned>(V::Sql180)];
}

std::string_view GrammarProfile::FeatureName(GrammarFeature feature) {
    auto i = static_cast<unsigned>(feature);
    return i < kGrammarFeatureCount ? kFeatures[i].name : "";
}

std::uint32_t GrammarProfile::FeatureVersions(GrammarFeature feature) {
    auto i = static_cast<unsigned>(feature);
    return i < kGrammarFeatureCount ? kFeatures[i].versions : 0;
}

}  // namespace kelvra::tsql
