// The profiles of the twelve grammar versions and their data.
#include "tsql/versions/GrammarProfile.h"

#include "tsql/versions/GrammarSets.h"

namespace kelvra::tsql {

namespace {

using V = TSqlGrammarVersion;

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
// begins with a word; END still may follow a statement.  WITH may stand where
// a statement could end, as the clause that the later grammars read as the
// start of the next statement (WITH ROLLBACK, WITH MARK, WITH options): the
// rules that end at a statement follower read their WITH clause first, and a
// WITH that no clause takes is refused where the batch expects a statement.
constexpr TokenSet kStatementStart80 =
    (kStatementStart90 - TokenSet{T::Add, T::End, T::With, T::Identifier}) | TokenSet{T::Disk};
static_assert(kStatementStart80.Count() == 52);
constexpr TokenSet kStatementFollow1of80 =
    kStatementStart80 | TokenSet{T::EndOfFile, T::Else, T::End, T::Semicolon, T::Go, T::With};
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

// A version's token-name table: the names of the shared kinds, then those of
// the KELVRA_GRAMMAR_TOKEN rows the version declares, numbered on in row order.
constexpr const char* kSharedTokenNames[] = {
#define KELVRA_TOKEN(Name, value, grammarName) "\"" grammarName "\"",
#define KELVRA_UNUSED_TOKEN(value, grammarName) "\"" grammarName "\"",
#include "tsql/tokens/TokenKinds.def"
};
static_assert(std::size(kSharedTokenNames) == kTokenTypeCount);

struct GrammarTokenRow {
    const char* name;
    std::uint32_t declaredBy;
    int GrammarOnlyTokens::*number;
};
namespace grammar_token_rows {
using namespace version_sets;
constexpr GrammarTokenRow kRows[] = {
#define KELVRA_GRAMMAR_TOKEN(Name, declaredBy) {"\"" #Name "\"", (declaredBy), &GrammarOnlyTokens::Name},
#include "tsql/tokens/TokenKinds.def"
};
}  // namespace grammar_token_rows
using grammar_token_rows::kRows;
constexpr int kMaxTokenNames = kTokenTypeCount + static_cast<int>(std::size(kRows));

constexpr bool EveryGrammarTokenHasAVersion() {
    for (const GrammarTokenRow& row : kRows)
        if (!version_sets::IsVersionSet(row.declaredBy)) return false;
    return true;
}
static_assert(EveryGrammarTokenHasAVersion(), "TokenKinds.def: a grammar token declared by no version");

struct TokenNames {
    std::array<const char*, kMaxTokenNames> names{};
    int count = 0;
    GrammarOnlyTokens only{};
};

constexpr TokenNames TokenNamesOf(V version) {
    TokenNames t;
    for (const char* name : kSharedTokenNames) t.names[t.count++] = name;
    for (const GrammarTokenRow& row : kRows) {
        if ((row.declaredBy & VersionFlag(version)) == 0) continue;
        t.only.*row.number = t.count;
        t.names[t.count++] = row.name;
    }
    return t;
}

constexpr std::array<TokenNames, kGrammarVersionCount> kTokenNames = [] {
    std::array<TokenNames, kGrammarVersionCount> all{};
    for (V v : kAllGrammarVersions) all[static_cast<int>(v)] = TokenNamesOf(v);
    return all;
}();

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
        for (V v : kAllGrammarVersions) {
            GrammarProfile& p = profiles[static_cast<int>(v)];
            const TokenNames& names = kTokenNames[static_cast<int>(v)];
            p.tokenNames_ = names.names.data();
            p.tokenNameCount_ = names.count;
            p.onlyTokens_ = names.only;
        }
        for (const SetOverride& o : kSetOverrides) profiles[static_cast<int>(o.version)].sets_[static_cast<int>(o.set)] = o.tokens;
    }
};

const GrammarProfile& GrammarProfile::For(TSqlGrammarVersion version) {
    static const GrammarProfileTable table;
    auto i = static_cast<unsigned>(version);
    return table.profiles[i < kGrammarVersionCount ? i : static_cast<unsigned>(kNewestGrammarVersion)];
}

}  // namespace kelvra::tsql
