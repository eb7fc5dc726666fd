// The profiles of the twelve grammar versions and their data.
#include "tsql/versions/GrammarProfile.h"

#include "tsql/versions/GrammarSets.h"

namespace kelvra::tsql {

namespace {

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

constexpr const auto& kChain = kGrammarVersionChain;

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

// Every version tests the sets of the union grammar (GrammarSets.h);
// a version whose set differs names its own here, one row a set.
struct SetOverride {
    V version;
    GrammarSet set;
    const TokenSet* tokens;
};
using T = TSqlTokenType;

// Grammars 80 and 90: DUMP and LOAD begin statements, MERGE does not.
constexpr TokenSet kStatementStart90 = (sets::StatementStart - TokenSet{T::Merge}) | TokenSet{T::Dump, T::Load};
static_assert(kStatementStart90.Count() == 55);
constexpr TokenSet kStatementFollow1of90 = kStatementStart90 | TokenSet{T::EndOfFile, T::Else, T::Semicolon, T::Go};
constexpr TokenSet kStatementFollow2of90 = sets::StatementFollow2 | TokenSet{T::Dump, T::Load};
// Grammar 80 also has DISK, but neither ADD, END, WITH nor a statement that
// begins with a word; END still may follow a statement.
constexpr TokenSet kStatementStart80 =
    (kStatementStart90 - TokenSet{T::Add, T::End, T::With, T::Identifier}) | TokenSet{T::Disk};
static_assert(kStatementStart80.Count() == 52);
constexpr TokenSet kStatementFollow1of80 =
    kStatementStart80 | TokenSet{T::EndOfFile, T::Else, T::End, T::Semicolon, T::Go};
// What grammar 80 lets stand after the token that may end a statement: the
// words of its lexer, less those that only continue a clause, an operator or
// a column definition.
constexpr TokenSet kWordsOf80 =
    sets::Delivered -
    TokenSet{T::Add,         T::Authorization, T::Cascade,   T::Column,     T::CurrentTime, T::Exit,
             T::File,        T::NoCheck,       T::Of,        T::Percent,    T::Public,      T::Restrict,
             T::To,          T::Precision,     T::External,  T::Pivot,      T::Unpivot,     T::TableSample,
             T::Merge,       T::StopList,      T::SemanticKeyPhraseTable, T::SemanticSimilarityTable,
             T::SemanticSimilarityDetailsTable, T::TryConvert, T::Colon, T::AddEquals, T::SubtractEquals,
             T::DivideEquals, T::ModEquals,    T::BitwiseAndEquals, T::BitwiseOrEquals, T::BitwiseXorEquals,
             T::LeftShift,   T::RightShift,    T::Concat,    T::ConcatEquals, T::SqlCommandIdentifier};
static_assert(kWordsOf80.Count() == 200);
constexpr TokenSet kStatementFollow2of80 =
    kWordsOf80 -
    TokenSet{T::Cursor,      T::FillFactor,    T::HoldLock,  T::Off,        T::Plan,        T::Replication,
             T::Schema,      T::Varying,       T::ProcNameSemicolon, T::Any, T::Double,     T::Key,
             T::National,    T::Some,          T::Values,    T::ContainsTable, T::Current,  T::FreeTextTable,
             T::OpenXml,     T::DoubleColon,   T::Browse,    T::By,         T::Read,        T::And,
             T::Asc,         T::Between,       T::Collate,   T::Compute,    T::Cross,       T::Desc,
             T::Escape,      T::Except,        T::Full,      T::Group,      T::Having,      T::In,
             T::Inner,       T::Intersect,     T::Is,        T::Join,       T::Like,        T::Option,
             T::Or,          T::Order,         T::Outer,     T::Then,       T::Union,       T::When,
             T::Where,       T::Bang,          T::PercentSign, T::Ampersand, T::RightCurly, T::MultiplyEquals,
             T::Divide,      T::LessThan,      T::EqualsSign, T::RightOuterJoin, T::GreaterThan, T::Circumflex,
             T::VerticalLine, T::For,          T::As,        T::Check,      T::Constraint,  T::Foreign,
             T::On,          T::Primary,       T::RightParenthesis, T::Comma};
static_assert(kStatementFollow2of80.Count() == 130);
// Grammars 80 and 90: COMPUTE, DUMP, LOAD and the *= and =* joins may follow
// a primary expression; the later operators, MERGE and INDEX may not.
constexpr TokenSet kPrimaryFollow90 =
    (sets::PrimaryFollow | TokenSet{T::Compute, T::Dump, T::Load, T::MultiplyEquals, T::RightOuterJoin}) -
    TokenSet{T::Colon, T::Concat, T::Index, T::LeftShift, T::Merge, T::RightShift};
static_assert(kPrimaryFollow90.Count() == 130);
// Grammar 100 still has COMPUTE and the *= and =* joins after an operand.
constexpr TokenSet kPrimaryFollow100 =
    sets::PrimaryFollow | TokenSet{T::Compute, T::MultiplyEquals, T::RightOuterJoin};

constexpr SetOverride kSetOverrides[] = {
    {V::Sql80, GrammarSet::StatementStart, &kStatementStart80},
    {V::Sql80, GrammarSet::StatementFollow1, &kStatementFollow1of80},
    {V::Sql80, GrammarSet::StatementFollow2, &kStatementFollow2of80},
    {V::Sql80, GrammarSet::PrimaryFollow, &kPrimaryFollow90},
    {V::Sql90, GrammarSet::StatementStart, &kStatementStart90},
    {V::Sql90, GrammarSet::StatementFollow1, &kStatementFollow1of90},
    {V::Sql90, GrammarSet::StatementFollow2, &kStatementFollow2of90},
    {V::Sql90, GrammarSet::PrimaryFollow, &kPrimaryFollow90},
    {V::Sql100, GrammarSet::PrimaryFollow, &kPrimaryFollow100},
};

// ---- token names -----------------------------------------------------------

struct TokenNameRow {
    V version;
    const char* const* names;
    int nameCount;
    GrammarOnlyTokens only;
};
constexpr GrammarOnlyTokens kNoOnlyTokens{};
constexpr GrammarOnlyTokens kOnlyTokens130{244, -1, -1, -1, 245};
constexpr GrammarOnlyTokens kOnlyTokens150{244, -1, -1, 245, 246};
constexpr GrammarOnlyTokens kOnlyTokens170{244, 245, 246, 247, 248};
constexpr TokenNameRow kTokenNameRows[] = {
    {V::Sql80, kTokenNames80, 244, kNoOnlyTokens},
    {V::Sql90, kTokenNames80, 244, kNoOnlyTokens},
    {V::Sql100, kTokenNames80, 244, kNoOnlyTokens},
    {V::Sql110, kTokenNames80, 244, kNoOnlyTokens},
    {V::Sql120, kTokenNames80, 244, kNoOnlyTokens},
    {V::Sql130, kTokenNames130, 246, kOnlyTokens130},
    {V::Sql140, kTokenNames130, 246, kOnlyTokens130},
    {V::Sql150, kTokenNames150, 247, kOnlyTokens150},
    {V::Sql160, kTokenNames150, 247, kOnlyTokens150},
    {V::Sql170, kTokenNames170, 249, kOnlyTokens170},
    {V::FabricDW, kTokenNames150, 247, kOnlyTokens150},
    {V::Sql180, kTokenNames170, 249, kOnlyTokens170},
};
static_assert(std::size(kTokenNameRows) == kGrammarVersionCount, "one token-name row per version");

}  // namespace

struct GrammarProfileTable {
    GrammarProfile profiles[kGrammarVersionCount];

    GrammarProfileTable() {
        for (const GrammarVersionRow& r : kGrammarVersionRows) {
            GrammarProfile& p = profiles[static_cast<int>(r.version)];
            p.version_ = r.version;
            p.name_ = r.name;
            p.targetVersion_ = r.target;
            p.sets_[static_cast<int>(GrammarSet::StatementStart)] = &sets::StatementStart;
            p.sets_[static_cast<int>(GrammarSet::StatementFollow1)] = &sets::StatementFollow1;
            p.sets_[static_cast<int>(GrammarSet::StatementFollow2)] = &sets::StatementFollow2;
            p.sets_[static_cast<int>(GrammarSet::ExpressionStart)] = &sets::ExpressionStart;
            p.sets_[static_cast<int>(GrammarSet::PrimaryFollow)] = &sets::PrimaryFollow;
        }
        for (const TokenNameRow& r : kTokenNameRows) {
            GrammarProfile& p = profiles[static_cast<int>(r.version)];
            p.tokenNames_ = r.names;
            p.tokenNameCount_ = r.nameCount;
            p.onlyTokens_ = r.only;
        }
        for (const SetOverride& o : kSetOverrides) profiles[static_cast<int>(o.version)].sets_[static_cast<int>(o.set)] = o.tokens;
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
