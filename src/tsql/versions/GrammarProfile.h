// The twelve grammar versions as profiles of the one union grammar.
//
// Every version runs the same grammar rules; a `GrammarProfile` says what the
// version is: its row of Versions.def (name, `SqlVersionFlags` bit, version
// check target), the named
// features it has, the look-ahead sets that differ between versions, its
// token-name table, and what runs after the grammar (the streaming-job
// rewrite, the version check and its target number).
//
// Rules test features by name, never by comparing version numbers: Fabric DW
// is a dialect of its own and takes some features of the chain 80 ... 180 and
// not others.  Adding a feature is one row in tsql/versions/Features.def.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "tsql/tokens/TokenSet.h"
#include "tsql/versions/TSqlGrammarVersion.h"

namespace kelvra::tsql {

// The named features, one per row of Features.def.
enum class GrammarFeature : std::uint16_t {
#define KELVRA_FEATURE(name, versions) name,
#include "tsql/versions/Features.def"
#undef KELVRA_FEATURE
    Count_
};
inline constexpr int kGrammarFeatureCount = static_cast<int>(GrammarFeature::Count_);

// The look-ahead sets that rules test through the profile, so that a version
// may hold its own.  Each version's set is the union grammar's one (in
// tsql/grammar/LookaheadSets.h) unless GrammarProfile.cpp names a version's own;
// sets that no version changes belong beside the rules that test them.
enum class GrammarSet : std::uint8_t {
    StatementStart,    // the types that can begin a statement
    StatementFollow1,  // what can follow a statement, depth 1
    StatementFollow2,  // what can follow a statement, depth 2
    ExpressionStart,   // the types that can begin a scalar expression
    PrimaryFollow,     // the types that can follow a primary expression
    Count_
};
inline constexpr int kGrammarSetCount = static_cast<int>(GrammarSet::Count_);

// Token numbers that a grammar declares after the shared vocabulary.  No lexer
// makes tokens of these types, so tests against them never succeed; -1 when a
// version does not declare the name.
struct GrammarOnlyTokens {
    int Credential = -1;
    int Parameters = -1;
    int AiGenerateEmbeddings = -1;
    int Connection = -1;
    int Object = -1;
};

class GrammarProfile {
public:
    static const GrammarProfile& For(TSqlGrammarVersion version);

    TSqlGrammarVersion Version() const { return version_; }
    // "TSql80" ... "TSql180", "TSqlFabricDW".
    std::string_view Name() const { return name_; }
    std::uint32_t VersionFlags() const { return VersionFlag(version_); }
    bool Has(GrammarFeature feature) const { return (FeatureVersions(feature) & VersionFlags()) != 0; }
    // The version number handed to the post-parse version check (5 for 130 ...
    // 11 for 180), or -1 when the version runs no check.
    int TargetVersion() const { return targetVersion_; }
    bool RunsVersionCheck() const { return targetVersion_ >= 0; }
    bool RewritesStreamingJobs() const { return Has(GrammarFeature::StreamingJobRewrite); }

    const TokenSet& Set(GrammarSet set) const { return *sets_[static_cast<int>(set)]; }
    const GrammarOnlyTokens& OnlyTokens() const { return onlyTokens_; }

    // The token-name table, index = token type (244 names for 80 to 120, 246
    // for 130 and 140, 247 for 150, 160 and Fabric DW, 249 for 170 and 180).
    // Every entry is written between double quotes.
    const char* const* TokenNames() const { return tokenNames_; }
    int TokenNameCount() const { return tokenNameCount_; }

    static std::string_view FeatureName(GrammarFeature feature);
    // The versions that have a feature, as `SqlVersionFlags` bits.
    static std::uint32_t FeatureVersions(GrammarFeature feature);

    GrammarProfile(const GrammarProfile&) = delete;
    GrammarProfile& operator=(const GrammarProfile&) = delete;

private:
    GrammarProfile() = default;
    friend struct GrammarProfileTable;

    TSqlGrammarVersion version_ = TSqlGrammarVersion::Sql180;
    std::string_view name_;
    int targetVersion_ = -1;
    std::array<const TokenSet*, kGrammarSetCount> sets_{};
    GrammarOnlyTokens onlyTokens_{};
    const char* const* tokenNames_ = nullptr;
    int tokenNameCount_ = 0;
};

}  // namespace kelvra::tsql
