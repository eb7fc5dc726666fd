#include "tsql/bases/TSql80ParserBase.h"

#include "tsql/bases/BaseSupport.h"
#include "tsql/options/tables/OptionTables.h"

namespace kelvra::tsql {

namespace {

using bases::TextOf;

template <class T>
struct Word {
    std::string_view Text;
    T Value;
};

// The value of the word the token spells (ASCII letters compared ignoring
// case), or false.
template <class T, std::size_t N>
bool Lookup(const antlr::Token* token, const Word<T> (&words)[N], T& value) {
    text::StringView text = TextOf(token);
    for (const Word<T>& w : words) {
        if (text::EqualsIgnoreCaseAscii(text, w.Text)) {
            value = w.Value;
            return true;
        }
    }
    return false;
}

// The word's value, or the error `identifier` with the token's text at the token.
template <class T, std::size_t N>
T LookupOr(const antlr::Token* token, const Word<T> (&words)[N], std::string_view identifier,
           text::StringView messageTemplate) {
    T value{};
    if (!Lookup(token, words, value))
        TSql80ParserBase::ThrowParseErrorException(identifier, token, messageTemplate, {TextOf(token)});
    return value;
}

template <class T, std::size_t N>
T LookupOrUnexpected(const antlr::Token* token, const Word<T> (&words)[N]) {
    T value{};
    if (!Lookup(token, words, value)) throw GetUnexpectedTokenErrorException(token);
    return value;
}

template <class Mask>
void CheckDuplication(Mask& mask, std::int32_t optionValue, ErrorAt token) {
    // The value's bit is taken modulo the mask's width, so no shift reaches it.
    const unsigned bit = static_cast<unsigned>(optionValue) % 64u;
    const std::uint64_t b = std::uint64_t{1} << bit;
    std::uint64_t m = static_cast<std::uint64_t>(mask);
    if ((m & b) != 0)
        TSql80ParserBase::ThrowParseErrorException("SQL46049", token, TSqlParserResource::SQL46049Message,
                                                   {TextOf(token)});
    mask = static_cast<Mask>(m | b);
}

bool IsColumnStoreLevel(const IndexOption* option) {
    const auto* compression = As<DataCompressionOption>(option);
    if (compression == nullptr) return false;
    DataCompressionLevel level = compression->DataCompressionLevel();
    return level == DataCompressionLevel::ColumnStore || level == DataCompressionLevel::ColumnStoreArchive;
}

// "From N": the flags share a bit with the mask of N and every later grammar.
constexpr std::uint32_t kFrom110 = 0xFF8, kFrom120 = 0xFF0, kFrom130 = 0xFE0, kFrom140 = 0xFC0, kFrom150 = 0xF80,
                        kFrom160 = 0xF00;

}  // namespace

// ---- option words and duplicate options -----------------------------------

void TSql80ParserBase::CheckOptionDuplication(std::int64_t& mask, std::int32_t optionValue, ErrorAt token) {
    CheckDuplication(mask, optionValue, token);
}

void TSql80ParserBase::CheckOptionDuplication(std::uint64_t& mask, std::int32_t optionValue,
                                              ErrorAt token) {
    CheckDuplication(mask, optionValue, token);
}

void TSql80ParserBase::CheckOptionDuplication(WideOptionKinds& kinds, std::int32_t optionValue, ErrorAt token) {
    const std::size_t bit = static_cast<std::size_t>(static_cast<unsigned>(optionValue)) % kinds.size();
    if (kinds.test(bit))
        ThrowParseErrorException("SQL46049", token, TSqlParserResource::SQL46049Message, {TextOf(token)});
    kinds.set(bit);
}

void TSql80ParserBase::CheckXmlForClauseOptionDuplication(XmlForClauseOptions seen, XmlForClauseOptions option,
                                                          const antlr::Token* token) {
    const auto s = static_cast<std::int32_t>(seen), o = static_cast<std::int32_t>(option);
    const auto elements = static_cast<std::int32_t>(XmlForClauseOptions::ElementsAll);
    if ((s & o) != 0 || ((s & elements) != 0 && (o & elements) != 0)) throw GetUnexpectedTokenErrorException(token);
}

OdbcLiteralType TSql80ParserBase::ParseOdbcLiteralType(const antlr::Token* token) {
    static constexpr Word<OdbcLiteralType> kWords[] = {
        {"t", OdbcLiteralType::Time}, {"d", OdbcLiteralType::Date},
        {"ts", OdbcLiteralType::Timestamp}, {"guid", OdbcLiteralType::Guid}};
    return LookupOrUnexpected(token, kWords);
}

OptimizerHintKind TSql80ParserBase::ParseJoinOptimizerHint(const antlr::Token* token) {
    static constexpr Word<OptimizerHintKind> kWords[] = {{"MERGE", OptimizerHintKind::MergeJoin},
                                                         {"HASH", OptimizerHintKind::HashJoin},
                                                         {"LOOP", OptimizerHintKind::LoopJoin}};
    return LookupOrUnexpected(token, kWords);
}

OptimizerHintKind TSql80ParserBase::ParseUnionOptimizerHint(const antlr::Token* token) {
    static constexpr Word<OptimizerHintKind> kWords[] = {{"CONCAT", OptimizerHintKind::ConcatUnion},
                                                         {"HASH", OptimizerHintKind::HashUnion},
                                                         {"MERGE", OptimizerHintKind::MergeUnion},
                                                         {"KEEP", OptimizerHintKind::KeepUnion}};
    return LookupOrUnexpected(token, kWords);
}

FunctionOptionKind TSql80ParserBase::ParseAlterCreateFunctionWithOption(const antlr::Token* token) {
    static constexpr Word<FunctionOptionKind> kWords[] = {{"ENCRYPTION", FunctionOptionKind::Encryption},
                                                          {"SCHEMABINDING", FunctionOptionKind::SchemaBinding}};
    return LookupOr(token, kWords, "SQL46026", TSqlParserResource::SQL46026Message);
}

StatisticsOptionKind TSql80ParserBase::ParseCreateStatisticsWithOption(const antlr::Token* token) {
    static constexpr Word<StatisticsOptionKind> kWords[] = {{"FULLSCAN", StatisticsOptionKind::FullScan},
                                                            {"NORECOMPUTE", StatisticsOptionKind::NoRecompute}};
    return LookupOr(token, kWords, "SQL46018", TSqlParserResource::SQL46018Message);
}

StatisticsOptionKind TSql80ParserBase::ParseSampleOptionsWithOption(const antlr::Token* token) {
    static constexpr Word<StatisticsOptionKind> kWords[] = {{"ROWS", StatisticsOptionKind::SampleRows}};
    return LookupOr(token, kWords, "SQL46019", TSqlParserResource::SQL46019Message);
}

TriggerEnforcement TSql80ParserBase::ParseTriggerEnforcement(const antlr::Token* token) {
    static constexpr Word<TriggerEnforcement> kWords[] = {{"ENABLE", TriggerEnforcement::Enable},
                                                          {"DISABLE", TriggerEnforcement::Disable}};
    return LookupOrUnexpected(token, kWords);
}

void TSql80ParserBase::ThrowIfPercentValueOutOfRange(const ScalarExpression* expression) {
    // Walks down parentheses and unary plus / bitwise not without recursion.
    const ScalarExpression* e = expression;
    auto fail = [](const TSqlFragment* at) {
        ThrowParseErrorException("SQL46094", GetFirstToken(at), TSqlParserResource::SQL46094Message);
    };
    while (e != nullptr) {
        if (e->FragmentKind() == NodeKind::ParenthesisExpression) {
            e = static_cast<const ParenthesisExpression*>(e)->Expression();
        } else if (e->FragmentKind() == NodeKind::UnaryExpression) {
            const auto* unary = static_cast<const UnaryExpression*>(e);
            if (unary->UnaryExpressionType() == UnaryExpressionType::Negative) fail(e);
            e = unary->Expression();
        } else {
            const Literal* literal = As<Literal>(e);
            if (literal == nullptr) return;
            LiteralType type = literal->LiteralType();
            if (type != LiteralType::Integer && type != LiteralType::Real && type != LiteralType::Numeric) return;
            double value = 0;
            if (literal->Value().data() == nullptr || !text::TryParseDouble(literal->Value(), value) || value < 0 ||
                value > 100)
                fail(e);
            return;
        }
    }
}

// ---- RESTORE ... WITH word = value ------------------------------------------

bool TSql80ParserBase::IsStopAtBeforeMarkRestoreOption(const antlr::Token* token) {
    text::StringView text = TextOf(token);
    return text::EqualsIgnoreCaseAscii(text, "STOPATMARK") || text::EqualsIgnoreCaseAscii(text, "STOPBEFOREMARK");
}

StopRestoreOption* TSql80ParserBase::CreateStopRestoreOption(const antlr::Token* token, ValueExpression* mark,
                                                             ValueExpression* after) {
    auto* option = Create<StopRestoreOption>();
    if (text::EqualsIgnoreCaseAscii(TextOf(token), "STOPATMARK")) {
        option->SetIsStopAt(true);
        option->SetRestoreOptionKind(RestoreOptionKind::StopAt);
    } else {
        option->SetRestoreOptionKind(RestoreOptionKind::Stop);
    }
    option->SetMark(mark);
    if (after != nullptr) option->SetAfter(after);
    return option;
}

ScalarExpressionRestoreOption* TSql80ParserBase::CreateSimpleRestoreOptionWithValue(const antlr::Token* token,
                                                                                   ScalarExpression* value) {
    RestoreOptionKind kind{};
    if (!RestoreOptionWithValueHelper::Instance().TryMatchOption(TextOf(token), SqlVersionFlags::All, kind))
        throw GetUnexpectedTokenErrorException(token);
    auto* option = Create<ScalarExpressionRestoreOption>();
    option->SetRestoreOptionKind(kind);
    option->SetValue(value);
    return option;
}

// ---- index options ------------------------------------------------------------

std::u16string_view TSql80ParserBase::IndexAffectingStatementName(IndexAffectingStatement statement) {
    static constexpr std::u16string_view kNames[] = {
        u"ALTER TABLE",
        u"ALTER TABLE ALTER INDEX REBUILD",
        u"ALTER TABLE REBUILD PARTITION",
        u"ALTER TABLE REBUILD PARTITION",
        u"ALTER INDEX",
        u"ALTER INDEX REBUILD PARTITION",
        u"ALTER INDEX REBUILD PARTITION",
        u"ALTER INDEX REORGANIZE",
        u"CREATE COLUMNSTORE INDEX",
        u"CREATE INDEX",
        u"CREATE TABLE",
        u"CREATE TYPE",
        u"CREATE XML INDEX",
        u"CREATE/ALTER FUNCTION",
        u"DECLARE",
        u"CREATE SPATIAL INDEX",
        u"CREATE TABLE (inline index)",
        u"ALTER TABLE ALTER COLUMN",
        u"ALTER INDEX RESUME",
    };
    auto i = static_cast<std::size_t>(static_cast<std::int32_t>(statement));
    return i < std::size(kNames) ? kNames[i] : std::u16string_view(u"");
}

bool TSql80ParserBase::IsBucketCountStatement(IndexAffectingStatement statement) {
    switch (statement) {
        case IndexAffectingStatement::CreateTable:
        case IndexAffectingStatement::CreateTableInlineIndex:
        case IndexAffectingStatement::CreateType:
        case IndexAffectingStatement::AlterTableAlterIndexRebuild:
            return true;
        default:
            return false;
    }
}

void TSql80ParserBase::ThrowWrongIndexOptionError(IndexAffectingStatement statement, const TSqlFragment* option) {
    const TSqlParserToken* first = nullptr;
    if (option != nullptr && option->FirstTokenIndex() >= 0 && option->ScriptTokenStream() != nullptr)
        first = option->ScriptTokenStream()->TryGet(option->FirstTokenIndex());
    text::StringView optionText = first != nullptr ? first->Text() : text::StringView(u"");
    ThrowParseErrorException("SQL46057", first, TSqlParserResource::SQL46057Message,
                             {optionText, IndexAffectingStatementName(statement)});
}

void TSql80ParserBase::VerifyAllowedIndexOption(IndexAffectingStatement statement, const IndexOption* option,
                                                SqlVersionFlags versionFlags) {
    using K = IndexOptionKind;
    using S = IndexAffectingStatement;
    Require(option, "an index option is missing");
    const K kind = option->IndexOptionKind();
    const std::uint32_t flags = static_cast<std::uint32_t>(versionFlags);
    auto from = [flags](std::uint32_t mask) { return (flags & mask) != 0; };
    auto is = [kind](std::initializer_list<K> kinds) {
        for (K k : kinds)
            if (k == kind) return true;
        return false;
    };
    const bool columnStore = IsColumnStoreLevel(option);

    bool allowed = true;
    // Whatever the statement.
    if (kind == K::FileStreamOn && statement != S::AlterTableAddElement) allowed = false;
    if (kind == K::BucketCount && !IsBucketCountStatement(statement)) allowed = false;
    if (kind == K::DataCompression && columnStore && !from(kFrom120)) allowed = false;
    if (kind == K::XmlCompression && !from(kFrom160)) allowed = false;

    switch (statement) {
        case S::AlterTableAddElement:
            if (is({K::DropExisting, K::LobCompaction, K::Order}) || (kind == K::Resumable && !from(kFrom160)) ||
                (kind == K::MaxDuration && !from(kFrom120)))
                allowed = false;
            break;
        case S::AlterTableAlterIndexRebuild:
            if (!(kind == K::BucketCount && from(kFrom130))) allowed = false;
            break;
        case S::AlterTableRebuildOnePartition:
            if (!(is({K::SortInTempDB, K::MaxDop, K::DataCompression, K::XmlCompression}) ||
                  (kind == K::Online && from(kFrom120))))
                allowed = false;
            break;
        case S::AlterTableRebuildAllPartitions:
            if (is({K::DropExisting, K::LobCompaction, K::Order, K::Resumable, K::MaxDuration,
                    K::OptimizeForSequentialKey}))
                allowed = false;
            break;
        case S::AlterIndexSet:
            if (!(is({K::IgnoreDupKey, K::StatisticsNoRecompute, K::AllowRowLocks, K::AllowPageLocks}) ||
                  (kind == K::CompressionDelay && from(kFrom130)) ||
                  (kind == K::OptimizeForSequentialKey && from(kFrom150))))
                allowed = false;
            break;
        case S::AlterIndexRebuildOnePartition:
            if (!(is({K::SortInTempDB, K::MaxDop, K::DataCompression, K::Resumable, K::MaxDuration,
                      K::XmlCompression}) ||
                  (kind == K::Online && from(kFrom120))))
                allowed = false;
            break;
        case S::AlterIndexRebuildAllPartitions:
            if (is({K::DropExisting, K::LobCompaction, K::Order, K::OptimizeForSequentialKey})) allowed = false;
            break;
        case S::AlterIndexReorganize:
            if (!(kind == K::LobCompaction || (kind == K::CompressAllRowGroups && from(kFrom130)))) allowed = false;
            break;
        case S::CreateColumnStoreIndex:
            if (kind == K::DataCompression) {
                if (!(from(kFrom120) && columnStore)) allowed = false;
            } else if (!(is({K::DropExisting, K::MaxDop}) ||
                         (is({K::SortInTempDB, K::Order, K::CompressionDelay}) && from(kFrom130)) ||
                         (kind == K::Online && from(kFrom140)))) {
                allowed = false;
            }
            break;
        case S::CreateIndex:
        case S::CreateTableInlineIndex:
            if (is({K::LobCompaction, K::Order}) || (is({K::Resumable, K::MaxDuration}) && !from(kFrom150)) ||
                (kind == K::DataCompression && columnStore))
                allowed = false;
            break;
        case S::CreateTable:
        case S::CreateOrAlterFunction:
        case S::DeclareTableVariable:
            if (is({K::SortInTempDB, K::DropExisting, K::Online, K::MaxDop, K::LobCompaction, K::Order, K::Resumable,
                    K::MaxDuration}) ||
                (kind == K::DataCompression && columnStore))
                allowed = false;
            break;
        case S::CreateType:
            if (!is({K::IgnoreDupKey, K::BucketCount})) allowed = false;
            break;
        case S::CreateXmlIndex: {
            const auto* state = As<IndexStateOption>(option);
            if (is({K::LobCompaction, K::DataCompression, K::CompressAllRowGroups, K::CompressionDelay, K::Resumable,
                    K::MaxDuration, K::OptimizeForSequentialKey}) ||
                (kind == K::IgnoreDupKey && state != nullptr && state->OptionState() == OptionState::On))
                allowed = false;
            break;
        }
        case S::CreateSpatialIndex:
            if (is({K::LobCompaction, K::FileStreamOn, K::CompressAllRowGroups, K::CompressionDelay, K::Resumable,
                    K::MaxDuration, K::OptimizeForSequentialKey, K::XmlCompression}) ||
                (kind == K::DataCompression && (!from(kFrom110) || columnStore)))
                allowed = false;
            break;
        case S::AlterTableAlterColumn:
            if (!(kind == K::Online && from(kFrom130))) allowed = false;
            break;
        case S::AlterIndexResume:
            if (!is({K::MaxDop, K::MaxDuration, K::WaitAtLowPriority})) allowed = false;
            break;
        default:
            break;
    }
    if (!allowed) ThrowWrongIndexOptionError(statement, option);
}

IndexOptionKind TSql80ParserBase::ParseIndexLegacyWithOption(const antlr::Token* token) {
    IndexOptionKind kind{};
    if (!IndexOptionHelper::Instance().TryMatchOption(TextOf(token), SqlVersionFlags::TSql80, kind))
        ThrowParseErrorException("SQL46015", token, TSqlParserResource::SQL46015Message, {TextOf(token)});
    return kind;
}

void TSql80ParserBase::CheckFillFactorRange(const Literal* literal) {
    bases::CheckInt32Range(literal, 1, 100, "SQL46060", TSqlParserResource::SQL46060Message);
}

}  // namespace kelvra::tsql
