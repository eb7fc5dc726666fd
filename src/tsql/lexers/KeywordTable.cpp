// The reserved words of every grammar version, each with the mask of the
// keyword lists that hold it, and the look-up the lexers make at the end of
// a word.
#include <array>
#include <cstddef>
#include <cstdint>

#include "tsql/lexers/KeywordTable.h"

namespace kelvra::tsql {

namespace {

constexpr std::uint8_t kAll = kKeywords80 | kKeywords90 | kKeywords100 | kKeywords110;

constexpr KeywordEntry kKeywords[] = {
    {"add", TSqlTokenType::Add, kAll},
    {"all", TSqlTokenType::All, kAll},
    {"alter", TSqlTokenType::Alter, kAll},
    {"and", TSqlTokenType::And, kAll},
    {"any", TSqlTokenType::Any, kAll},
    {"as", TSqlTokenType::As, kAll},
    {"asc", TSqlTokenType::Asc, kAll},
    {"authorization", TSqlTokenType::Authorization, kAll},
    {"backup", TSqlTokenType::Backup, kAll},
    {"begin", TSqlTokenType::Begin, kAll},
    {"between", TSqlTokenType::Between, kAll},
    {"break", TSqlTokenType::Break, kAll},
    {"browse", TSqlTokenType::Browse, kAll},
    {"bulk", TSqlTokenType::Bulk, kAll},
    {"by", TSqlTokenType::By, kAll},
    {"cascade", TSqlTokenType::Cascade, kAll},
    {"case", TSqlTokenType::Case, kAll},
    {"check", TSqlTokenType::Check, kAll},
    {"checkpoint", TSqlTokenType::Checkpoint, kAll},
    {"close", TSqlTokenType::Close, kAll},
    {"clustered", TSqlTokenType::Clustered, kAll},
    {"coalesce", TSqlTokenType::Coalesce, kAll},
    {"collate", TSqlTokenType::Collate, kAll},
    {"column", TSqlTokenType::Column, kAll},
    {"commit", TSqlTokenType::Commit, kAll},
    {"compute", TSqlTokenType::Compute, kAll},
    {"constraint", TSqlTokenType::Constraint, kAll},
    {"contains", TSqlTokenType::Contains, kAll},
    {"containstable", TSqlTokenType::ContainsTable, kAll},
    {"continue", TSqlTokenType::Continue, kAll},
    {"convert", TSqlTokenType::Convert, kAll},
    {"create", TSqlTokenType::Create, kAll},
    {"cross", TSqlTokenType::Cross, kAll},
    {"current", TSqlTokenType::Current, kAll},
    {"current_date", TSqlTokenType::CurrentDate, kAll},
    {"current_time", TSqlTokenType::CurrentTime, kAll},
    {"current_timestamp", TSqlTokenType::CurrentTimestamp, kAll},
    {"current_user", TSqlTokenType::CurrentUser, kAll},
    {"cursor", TSqlTokenType::Cursor, kAll},
    {"database", TSqlTokenType::Database, kAll},
    {"dbcc", TSqlTokenType::Dbcc, kAll},
    {"deallocate", TSqlTokenType::Deallocate, kAll},
    {"declare", TSqlTokenType::Declare, kAll},
    {"default", TSqlTokenType::Default, kAll},
    {"delete", TSqlTokenType::Delete, kAll},
    {"deny", TSqlTokenType::Deny, kAll},
    {"desc", TSqlTokenType::Desc, kAll},
    {"distinct", TSqlTokenType::Distinct, kAll},
    {"distributed", TSqlTokenType::Distributed, kAll},
    {"double", TSqlTokenType::Double, kAll},
    {"drop", TSqlTokenType::Drop, kAll},
    {"else", TSqlTokenType::Else, kAll},
    {"end", TSqlTokenType::End, kAll},
    {"errlvl", TSqlTokenType::Errlvl, kAll},
    {"escape", TSqlTokenType::Escape, kAll},
    {"except", TSqlTokenType::Except, kAll},
    {"exec", TSqlTokenType::Exec, kAll},
    {"execute", TSqlTokenType::Execute, kAll},
    {"exists", TSqlTokenType::Exists, kAll},
    {"exit", TSqlTokenType::Exit, kAll},
    {"fetch", TSqlTokenType::Fetch, kAll},
    {"file", TSqlTokenType::File, kAll},
    {"fillfactor", TSqlTokenType::FillFactor, kAll},
    {"for", TSqlTokenType::For, kAll},
    {"foreign", TSqlTokenType::Foreign, kAll},
    {"freetext", TSqlTokenType::FreeText, kAll},
    {"freetexttable", TSqlTokenType::FreeTextTable, kAll},
    {"from", TSqlTokenType::From, kAll},
    {"full", TSqlTokenType::Full, kAll},
    {"function", TSqlTokenType::Function, kAll},
    {"goto", TSqlTokenType::GoTo, kAll},
    {"grant", TSqlTokenType::Grant, kAll},
    {"group", TSqlTokenType::Group, kAll},
    {"having", TSqlTokenType::Having, kAll},
    {"holdlock", TSqlTokenType::HoldLock, kAll},
    {"identity", TSqlTokenType::Identity, kAll},
    {"identity_insert", TSqlTokenType::IdentityInsert, kAll},
    {"identitycol", TSqlTokenType::IdentityColumn, kAll},
    {"if", TSqlTokenType::If, kAll},
    {"in", TSqlTokenType::In, kAll},
    {"index", TSqlTokenType::Index, kAll},
    {"inner", TSqlTokenType::Inner, kAll},
    {"insert", TSqlTokenType::Insert, kAll},
    {"intersect", TSqlTokenType::Intersect, kAll},
    {"into", TSqlTokenType::Into, kAll},
    {"is", TSqlTokenType::Is, kAll},
    {"join", TSqlTokenType::Join, kAll},
    {"key", TSqlTokenType::Key, kAll},
    {"kill", TSqlTokenType::Kill, kAll},
    {"left", TSqlTokenType::Left, kAll},
    {"like", TSqlTokenType::Like, kAll},
    {"lineno", TSqlTokenType::LineNo, kAll},
    {"national", TSqlTokenType::National, kAll},
    {"nocheck", TSqlTokenType::NoCheck, kAll},
    {"nonclustered", TSqlTokenType::NonClustered, kAll},
    {"not", TSqlTokenType::Not, kAll},
    {"null", TSqlTokenType::Null, kAll},
    {"nullif", TSqlTokenType::NullIf, kAll},
    {"of", TSqlTokenType::Of, kAll},
    {"off", TSqlTokenType::Off, kAll},
    {"offsets", TSqlTokenType::Offsets, kAll},
    {"on", TSqlTokenType::On, kAll},
    {"open", TSqlTokenType::Open, kAll},
    {"opendatasource", TSqlTokenType::OpenDataSource, kAll},
    {"openquery", TSqlTokenType::OpenQuery, kAll},
    {"openrowset", TSqlTokenType::OpenRowSet, kAll},
    {"openxml", TSqlTokenType::OpenXml, kAll},
    {"option", TSqlTokenType::Option, kAll},
    {"or", TSqlTokenType::Or, kAll},
    {"order", TSqlTokenType::Order, kAll},
    {"outer", TSqlTokenType::Outer, kAll},
    {"over", TSqlTokenType::Over, kAll},
    {"percent", TSqlTokenType::Percent, kAll},
    {"plan", TSqlTokenType::Plan, kAll},
    {"primary", TSqlTokenType::Primary, kAll},
    {"print", TSqlTokenType::Print, kAll},
    {"proc", TSqlTokenType::Proc, kAll},
    {"procedure", TSqlTokenType::Procedure, kAll},
    {"public", TSqlTokenType::Public, kAll},
    {"raiserror", TSqlTokenType::Raiserror, kAll},
    {"read", TSqlTokenType::Read, kAll},
    {"readtext", TSqlTokenType::ReadText, kAll},
    {"reconfigure", TSqlTokenType::Reconfigure, kAll},
    {"references", TSqlTokenType::References, kAll},
    {"replication", TSqlTokenType::Replication, kAll},
    {"restore", TSqlTokenType::Restore, kAll},
    {"restrict", TSqlTokenType::Restrict, kAll},
    {"return", TSqlTokenType::Return, kAll},
    {"revoke", TSqlTokenType::Revoke, kAll},
    {"right", TSqlTokenType::Right, kAll},
    {"rollback", TSqlTokenType::Rollback, kAll},
    {"rowcount", TSqlTokenType::RowCount, kAll},
    {"rowguidcol", TSqlTokenType::RowGuidColumn, kAll},
    {"rule", TSqlTokenType::Rule, kAll},
    {"save", TSqlTokenType::Save, kAll},
    {"schema", TSqlTokenType::Schema, kAll},
    {"select", TSqlTokenType::Select, kAll},
    {"session_user", TSqlTokenType::SessionUser, kAll},
    {"set", TSqlTokenType::Set, kAll},
    {"setuser", TSqlTokenType::SetUser, kAll},
    {"shutdown", TSqlTokenType::Shutdown, kAll},
    {"some", TSqlTokenType::Some, kAll},
    {"statistics", TSqlTokenType::Statistics, kAll},
    {"system_user", TSqlTokenType::SystemUser, kAll},
    {"table", TSqlTokenType::Table, kAll},
    {"textsize", TSqlTokenType::TextSize, kAll},
    {"then", TSqlTokenType::Then, kAll},
    {"to", TSqlTokenType::To, kAll},
    {"top", TSqlTokenType::Top, kAll},
    {"tran", TSqlTokenType::Tran, kAll},
    {"transaction", TSqlTokenType::Transaction, kAll},
    {"trigger", TSqlTokenType::Trigger, kAll},
    {"truncate", TSqlTokenType::Truncate, kAll},
    {"tsequal", TSqlTokenType::TSEqual, kAll},
    {"union", TSqlTokenType::Union, kAll},
    {"unique", TSqlTokenType::Unique, kAll},
    {"update", TSqlTokenType::Update, kAll},
    {"updatetext", TSqlTokenType::UpdateText, kAll},
    {"use", TSqlTokenType::Use, kAll},
    {"user", TSqlTokenType::User, kAll},
    {"values", TSqlTokenType::Values, kAll},
    {"varying", TSqlTokenType::Varying, kAll},
    {"view", TSqlTokenType::View, kAll},
    {"waitfor", TSqlTokenType::WaitFor, kAll},
    {"when", TSqlTokenType::When, kAll},
    {"where", TSqlTokenType::Where, kAll},
    {"while", TSqlTokenType::While, kAll},
    {"with", TSqlTokenType::With, kAll},
    {"writetext", TSqlTokenType::WriteText, kAll},
    {"disk", TSqlTokenType::Disk, kKeywords80},
    {"precision", TSqlTokenType::Precision, kKeywords80},
    {"external", TSqlTokenType::External, kKeywords90 | kKeywords100 | kKeywords110},
    {"revert", TSqlTokenType::Revert, kKeywords90 | kKeywords100 | kKeywords110},
    {"pivot", TSqlTokenType::Pivot, kKeywords90 | kKeywords100 | kKeywords110},
    {"unpivot", TSqlTokenType::Unpivot, kKeywords90 | kKeywords100 | kKeywords110},
    {"tablesample", TSqlTokenType::TableSample, kKeywords90 | kKeywords100 | kKeywords110},
    {"dump", TSqlTokenType::Dump, kKeywords80 | kKeywords90},
    {"load", TSqlTokenType::Load, kKeywords80 | kKeywords90},
    {"merge", TSqlTokenType::Merge, kKeywords100 | kKeywords110},
    {"stoplist", TSqlTokenType::StopList, kKeywords100 | kKeywords110},
    {"semantickeyphrasetable", TSqlTokenType::SemanticKeyPhraseTable, kKeywords110},
    {"semanticsimilaritytable", TSqlTokenType::SemanticSimilarityTable, kKeywords110},
    {"semanticsimilaritydetailstable", TSqlTokenType::SemanticSimilarityDetailsTable, kKeywords110},
    {"try_convert", TSqlTokenType::TryConvert, kKeywords110},
};

constexpr std::size_t kKeywordCount = std::size(kKeywords);
constexpr std::size_t kMaxLength = 30;
constexpr unsigned kSlotBits = 10;
constexpr std::size_t kSlots = std::size_t(1) << kSlotBits;  // load under 0.2

// The hash of a word reads only its length and four of its code units (the
// first two and the last two), each with bit 0x20 set: that folds ASCII
// case for letters and keeps "_" apart from every letter, so a word and any
// spelling of it in other cases hash alike.  Other code units hash to
// anything; the comparison below rejects them.
constexpr std::uint32_t SlotOf(std::uint64_t u0, std::uint64_t u1, std::uint64_t ulast2, std::uint64_t ulast,
                               std::size_t n) {
    auto f = [](std::uint64_t u) { return (u | 0x20u) & 0xFFFFu; };
    const std::uint64_t key = f(u0) | f(u1) << 16 | f(ulast2) << 32 | f(ulast) << 48;
    return static_cast<std::uint32_t>(((key + n) * 0xFF51AFD7ED558CCDull) >> (64 - kSlotBits));
}

constexpr std::size_t Length(const char* w) {
    std::size_t n = 0;
    while (w[n]) ++n;
    return n;
}

struct Table {
    std::array<std::int16_t, kSlots> slot{};  // index into kKeywords + 1; 0 = empty
    std::array<std::uint8_t, kKeywordCount> length{};
    std::size_t longestProbe = 0;
    constexpr Table() {
        for (std::size_t k = 0; k < kKeywordCount; ++k) {
            const char* w = kKeywords[k].word;
            const std::size_t n = Length(w);
            length[k] = static_cast<std::uint8_t>(n);
            std::size_t i = SlotOf(static_cast<std::uint8_t>(w[0]), static_cast<std::uint8_t>(w[1]),
                                   static_cast<std::uint8_t>(w[n - 2]), static_cast<std::uint8_t>(w[n - 1]), n);
            std::size_t probe = 1;
            while (slot[i] != 0) {
                i = (i + 1) & (kSlots - 1);
                ++probe;
            }
            slot[i] = static_cast<std::int16_t>(k + 1);
            if (probe > longestProbe) longestProbe = probe;
        }
    }
};

constexpr Table kTable;
static_assert(kTable.longestProbe <= 2, "the keyword hash clusters: choose other code units");

constexpr bool WordsAreLowerCaseLettersAndUnderscores() {
    for (const KeywordEntry& e : kKeywords) {
        const std::size_t n = Length(e.word);
        if (n < 2 || n > kMaxLength) return false;
        for (std::size_t i = 0; i < n; ++i)
            if (!((e.word[i] >= 'a' && e.word[i] <= 'z') || e.word[i] == '_')) return false;
    }
    return true;
}
static_assert(WordsAreLowerCaseLettersAndUnderscores());

}  // namespace

std::span<const KeywordEntry> AllKeywords() { return kKeywords; }

const KeywordEntry* FindKeyword(text::StringView text) {
    const std::size_t n = text.size();
    if (n < 2 || n > kMaxLength) return nullptr;
    const char16_t* t = text.data();
    for (std::size_t i = SlotOf(t[0], t[1], t[n - 2], t[n - 1], n);; i = (i + 1) & (kSlots - 1)) {
        const int k = kTable.slot[i];
        if (k == 0) return nullptr;
        if (kTable.length[k - 1] != n) continue;
        const KeywordEntry& e = kKeywords[k - 1];
        // Exact ASCII lower-casing of each code unit: only A-Z move.
        std::size_t j = 0;
        while (j < n) {
            const char16_t c = t[j];
            const char16_t lower = static_cast<char16_t>(c - u'A') < 26 ? static_cast<char16_t>(c + 32) : c;
            if (lower != static_cast<unsigned char>(e.word[j])) break;
            ++j;
        }
        if (j == n) return &e;
    }
}

}  // namespace kelvra::tsql
