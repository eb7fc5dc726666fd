// The twelve grammar versions as profiles of the one union grammar.
//
// Every version runs the same grammar rules; a `GrammarProfile` says what the
// version is: its row of Versions.def (name, `SqlVersionFlags` bit, version
// check target), the named
// features it has, the look-ahead sets that differ between versions, its
// token-name table, and what runs after the grammar (the streaming-job
// rewrite, the version check and its target number).
//
// Rules test features by name (GrammarFeatures.h), never by comparing version
// numbers.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "tsql/tokens/TokenSet.h"
#include "tsql/versions/GrammarFeatures.h"
#include "tsql/versions/TSqlGrammarVersion.h"

namespace kelvra::tsql {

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

// Token numbers that a grammar declares after the shared vocabulary (the
// KELVRA_GRAMMAR_TOKEN rows of TokenKinds.def).  No lexer makes tokens of
// these types, so tests against them never succeed; -1 when a version does
// not declare the name.
struct GrammarOnlyTokens {
#define KELVRA_GRAMMAR_TOKEN(Name, declaredBy) int Name = -1;
#include "tsql/tokens/TokenKinds.def"
};

class GrammarProfile {
public:
    static const GrammarProfile& For(TSqlGrammarVersion version);

    TSqlGrammarVersion Version() const { return version_; }
    // "TSql80" ... "TSql180", "TSqlFabricDW".
    std::string_view Name() const { return name_; }
    std::uint32_t VersionFlags() const { return VersionFlag(version_); }
    bool Has(GrammarFeature feature) const { return HasFeature(version_, feature); }
    // A reading that one row brings along the chain and a later row takes back.
    bool HasUntil(GrammarFeature brought, GrammarFeature takenBack) const { return Has(brought) && !Has(takenBack); }
    // The version number handed to the post-parse version check (5 for 130 ...
    // 11 for 180), or -1 when the version runs no check.
    int TargetVersion() const { return targetVersion_; }
    bool RunsVersionCheck() const { return targetVersion_ >= 0; }
    bool RewritesStreamingJobs() const { return Has(GrammarFeature::StreamingJobRewrite); }

    const TokenSet& Set(GrammarSet set) const { return *sets_[static_cast<int>(set)]; }
    const GrammarOnlyTokens& OnlyTokens() const { return onlyTokens_; }

    // The token-name table, index = token type: the shared kinds' names and
    // then the names the version declares of its own (244 names for 80 to 120,
    // 246 for 130 and 140, 247 for 150, 160 and Fabric DW, 249 for 170 and
    // 180).  Every entry is written between double quotes.
    const char* const* TokenNames() const { return tokenNames_; }
    int TokenNameCount() const { return tokenNameCount_; }

    static std::string_view FeatureName(GrammarFeature feature) { return tsql::FeatureName(feature); }
    // The versions that have a feature, as `SqlVersionFlags` bits.
    static std::uint32_t FeatureVersions(GrammarFeature feature) { return tsql::FeatureVersions(feature); }

    GrammarProfile(const GrammarProfile&) = delete;
    GrammarProfile& operator=(const GrammarProfile&) = delete;

private:
    GrammarProfile() = default;
    friend struct GrammarProfileTable;

    TSqlGrammarVersion version_ = kNewestGrammarVersion;
    std::string_view name_;
    int targetVersion_ = -1;
    std::array<const TokenSet*, kGrammarSetCount> sets_{};
    GrammarOnlyTokens onlyTokens_{};
    const char* const* tokenNames_ = nullptr;
    int tokenNameCount_ = 0;
};

}  // namespace kelvra::tsql
