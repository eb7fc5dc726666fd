// The twelve grammar versions as profiles of the one union grammar.
//
// Every version runs the same grammar rules; a `GrammarProfile` says what the
// version is: its `SqlVersionFlags` bit (for the option tables), the named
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
#include "tsql/tokens/TSqlGrammarVersion.h"

namespace kelvra::tsql {

// The `SqlVersionFlags` bit of a version (80 0x1 ... 170 0x200, Fabric DW 0x400, 180 0x800).
constexpr std::uint32_t VersionFlag(TSqlGrammarVersion v) {
    return v == TSqlGrammarVersion::FabricDW ? 0x400u
           : v == TSqlGrammarVersion::Sql180 ? 0x800u
                                             : std::uint32_t{1} << static_cast<int>(v);
}
inline constexpr std::uint32_t kAllVersionFlags = 0xFFF;
inline constexpr int kGrammarVersionCount = 12;

// The named features, one per row of Features.def.
enum class GrammarFeature : std::uint16_t {
#define KELVRA_FEATURE(name, versions) name,
#include "tsql/versions/Features.def"
#undef KELVRA_FEATURE
    Count_
};
inline constexpr int kGrammarFeatureCount = static_cast<int>(GrammarFeature::Count_);

// Look-ahead sets that a version may hold differently from the others.  Sets
// that are the same in every version belong beside the rules that test them.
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
    // Whether the union grammar covers this version yet; a parse with a version
    // that it does not cover reports one error and builds no tree.
    bool GrammarAvailable() const { return grammarAvailable_; }
    // The version number handed to the post-parse version check (5 for 130 ...
    // 11 for 180), or -1 when the version runs no check.
    int TargetVersion() const { return targetVersion_; }
    bool RunsVersionCheck() const { return targetVersion_ >= 0; }
    bool RewritesStreamingJobs() const { return Has(GrammarFeature::StreamingJobRewrite); }

    const TokenSet& Set(GrammarSet set) const { return sets_[static_cast<int>(set)]; }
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
    const char* name_ = "";
    int targetVersion_ = -1;
    bool grammarAvailable_ = false;
    std::array<TokenSet, kGrammarSetCount> sets_{};
    GrammarOnlyTokens onlyTokens_{};
    const char* const* tokenNames_ = nullptr;
    int tokenNameCount_ = 0;
};

}  // namespace kelvra::tsql
