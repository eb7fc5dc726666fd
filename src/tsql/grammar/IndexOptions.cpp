// Index options: the WITH ( ... ) list of every index-affecting statement, each
// option kind, the low-priority lock wait body and the compression partitions.
#include "tsql/grammar/AreaSupport.h"
#include "tsql/grammar/ExpressionSupport.h"
#include "tsql/options/OptionTableClasses.h"
#include "tsql/options/tables/OptionTables.h"
#include "tsql/bases/BaseSupport.h"

namespace kelvra::tsql {

using namespace expr;
using area::Versions;

namespace {

// The option-kind checks that depend on where the list stands, after the
// statement-kind check of the parser base.
// `first` tells the first option of its list; under a grammar that checks
// the placement of the first option only, the later ones get the
// statement-kind checks alone.
void CheckOptionPlacement(TSqlGrammar& p, IndexAffectingStatement kind, const IndexOption* option,
                          const TSqlFragment* node, bool first = true) {
    using S = IndexAffectingStatement;
    const SqlVersionFlags flags = Versions(p);
    TSqlGrammar::VerifyAllowedIndexOption(kind, option, flags);
    // ONLINE = ON ( WAIT_AT_LOW_PRIORITY ( ... ) ) only where an index is rebuilt or created.
    TSqlGrammar::VerifyAllowedOnlineIndexOptionLowPriorityLockWait(kind, option, flags);
    if (!first && p.Has(GrammarFeature::PlacementCheckOnFirstIndexOptionOnly)) return;
    // ORDER belongs to clustered columnstore indexes only.
    if (kind == S::CreateColumnStoreIndex && option->IndexOptionKind() == IndexOptionKind::Order) {
        const auto* statement = As<CreateColumnStoreIndexStatement>(node);
        if (statement != nullptr && statement->Clustered().has_value() && !*statement->Clustered())
            TSqlGrammar::ThrowIncorrectSyntaxErrorException(TSqlGrammar::GetFirstToken(option));
    }
    // COMPRESSION_DELAY belongs to columnstore indexes and ALTER INDEX ... SET.
    if (option->IndexOptionKind() == IndexOptionKind::CompressionDelay && kind != S::AlterIndexSet &&
        kind != S::CreateColumnStoreIndex) {
        bool allowed = false;
        if (kind == S::CreateTableInlineIndex) {
            const auto* inline_ = As<IndexDefinition>(node);
            const IndexType* type = inline_ != nullptr ? inline_->IndexType() : nullptr;
            allowed = type != nullptr && type->IndexTypeKind().has_value() &&
                      (*type->IndexTypeKind() == IndexTypeKind::ClusteredColumnStore ||
                       *type->IndexTypeKind() == IndexTypeKind::NonClusteredColumnStore);
        }
        if (!allowed) TSqlGrammar::ThrowIncorrectSyntaxErrorException(TSqlGrammar::GetFirstToken(option));
    }
}

}  // namespace

// ---- the list -----------------------------------------------------------------------

void TSqlGrammar::indexOptionList(IndexAffectingStatement kind, NodeList<IndexOption>& list, TSqlFragment* node) {
    ConsumeToken(T::LeftParenthesis);
    for (bool first = true;; first = false) {
        IndexOption* option = indexOption();
        if (!IsGuessing()) {
            CheckOptionPlacement(*this, kind, Require(option), node, first);
            AddAndUpdateTokenInfo(node, list, option);
        }
        if (!LAIs(1, T::Comma)) break;
        ConsumeToken(T::Comma);
    }
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    UpdateTokenInfo(node, close);
}

void TSqlGrammar::alterTableAlterIndexOptionList(IndexAffectingStatement kind, NodeList<IndexOption>& list,
                                                 TSqlFragment* node) {
    ConsumeToken(T::LeftParenthesis);
    IndexOption* option = indexOption();
    if (!IsGuessing()) {
        CheckOptionPlacement(*this, kind, Require(option), node);
        if (option->IndexOptionKind() != IndexOptionKind::BucketCount)
            ThrowIncorrectSyntaxErrorException(GetFirstToken(option));
        AddAndUpdateTokenInfo(node, list, option);
    }
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    UpdateTokenInfo(node, close);
}

// ---- one option ---------------------------------------------------------------------

IndexOption* TSqlGrammar::indexOption() {
    if (LAIs(1, T::FillFactor)) return fillFactorOption();
    if (LAIs(1, T::Order)) return orderIndexOption();
    if (!LAIs(1, T::Identifier)) ThrowNoViableAlt();
    // An option word this version's table does not hold is a syntax error at
    // the word, before any rule of its own is chosen.
    if (!IsGuessing()) {
        IndexOptionKind kind{};
        const antlr::Token& word = *LT(1);
        if (IndexOptionHelper::Instance().TryMatchOption(word, SqlVersionFlags::All, kind) &&
            !IndexOptionHelper::Instance().TryMatchOption(word, Versions(*this), kind))
            throw GetUnexpectedTokenErrorException(LT(1).get());
    }
    const bool equals = LAIs(2, T::EqualsSign);
    if (equals) {
        if (NextTokenMatches("MAXDOP")) return maxDopOption();
        if (NextTokenMatches("DATA_COMPRESSION")) return dataCompressionOption();
        if (NextTokenMatches("XML_COMPRESSION")) return xmlCompressionOption();
        if (NextTokenMatches("BUCKET_COUNT")) return bucketCountOption();
        // Before low-priority waits ONLINE is a plain ON / OFF option.
        if (NextTokenMatches("ONLINE") && Has(GrammarFeature::LowPriorityLockWait)) return onlineIndexOption();
        if (NextTokenMatches("COMPRESSION_DELAY")) return compressionDelayOption();
        // Before SUPPRESS_MESSAGES, IGNORE_DUP_KEY is a plain ON / OFF option.
        if (NextTokenMatches("IGNORE_DUP_KEY") && Has(GrammarFeature::IgnoreDupKeySuppressMessages))
            return ignoreDupKeyIndexOption();
        if (NextTokenMatches("MAX_DURATION")) return maxDurationOption();
    }
    if (LAIs(2, T::LeftParenthesis) && NextTokenMatches("WAIT_AT_LOW_PRIORITY") && Has(GrammarFeature::LowPriorityLockWait))
        return waitAtLowPriorityOption();
    if (equals) {
        if (NextTokenMatches("METRIC")) return vectorMetricOption();
        if (NextTokenMatches("TYPE")) return vectorTypeOption();
        return indexStateOption();
    }
    ThrowNoViableAlt();
}

IndexExpressionOption* TSqlGrammar::fillFactorOption() {
    auto* option = Create<IndexExpressionOption>();
    const MatchedToken word = MatchTokenPlain(T::FillFactor);
    UpdateTokenInfo(option, word);
    ConsumeToken(T::EqualsSign);
    IntegerLiteral* value = integer();
    if (!IsGuessing()) {
        CheckFillFactorRange(value);
        option->SetIndexOptionKind(IndexOptionKind::FillFactor);
        option->SetExpression(value);
    }
    return option;
}

namespace {

// WORD = integer as an option of `kind`: `check` runs on the number before
// the word is checked; the option starts at the word when `fromWord`, else at
// the number.
IndexExpressionOption* IntegerIndexOption(TSqlGrammar& p, std::string_view word, IndexOptionKind kind, bool fromWord,
                                          void (*check)(const Literal*)) {
    auto* option = p.Create<IndexExpressionOption>();
    antlr::RefToken token = p.MatchToken(T::Identifier);
    p.ConsumeToken(T::EqualsSign);
    IntegerLiteral* value = p.integer();
    if (!p.IsGuessing()) {
        if (check != nullptr) check(value);
        TSqlGrammar::Match(token.get(), word);
        if (fromWord) p.UpdateTokenInfo(option, token.get());
        option->SetIndexOptionKind(kind);
        option->SetExpression(value);
    }
    return option;
}

}  // namespace

IndexExpressionOption* TSqlGrammar::bucketCountOption() {
    return IntegerIndexOption(*this, "BUCKET_COUNT", IndexOptionKind::BucketCount,
                              HasUntil(GrammarFeature::BucketCountFromWord, GrammarFeature::ReadingsOf160Dropped),
                              nullptr);
}

IndexExpressionOption* TSqlGrammar::maxDopOption() {
    return IntegerIndexOption(*this, "MAXDOP", IndexOptionKind::MaxDop, true, &ThrowIfMaxdopValueOutOfRange);
}

IndexStateOption* TSqlGrammar::indexStateOption() {
    auto* option = Create<IndexStateOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        IndexOptionKind kind{};
        if (!IndexOptionHelper::Instance().TryMatchOption(*word, Versions(*this), kind))
            throw GetUnexpectedTokenErrorException(word.get());
        option->SetIndexOptionKind(kind);
        UpdateTokenInfo(option, word.get());
    }
    ConsumeToken(T::EqualsSign);
    const OptionState state = optionOnOff(option);
    if (!IsGuessing()) option->SetOptionState(state);
    return option;
}

IgnoreDupKeyIndexOption* TSqlGrammar::ignoreDupKeyIndexOption() {
    auto* option = Create<IgnoreDupKeyIndexOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        Match(word.get(), "IGNORE_DUP_KEY");
        option->SetIndexOptionKind(IndexOptionKind::IgnoreDupKey);
        UpdateTokenInfo(option, word.get());
    }
    ConsumeToken(T::EqualsSign);
    if (LAIs(1, T::Off)) {
        const MatchedToken off = MatchTokenPlain(T::Off);
        if (!IsGuessing()) option->SetOptionState(OptionState::Off);
        UpdateTokenInfo(option, off);
        return option;
    }
    if (!LAIs(1, T::On)) ThrowNoViableAlt();
    const MatchedToken on = MatchTokenPlain(T::On);
    if (!IsGuessing()) option->SetOptionState(OptionState::On);
    UpdateTokenInfo(option, on);
    if (LAIs(1, T::LeftParenthesis)) {
        ConsumeToken(T::LeftParenthesis);
        const std::optional<bool> suppress = suppressMessagesOption();
        if (!IsGuessing()) option->SetSuppressMessagesOption(suppress);
        const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
        UpdateTokenInfo(option, close);
    } else if (!LAIs(1, T::RightParenthesis) && !LAIs(1, T::Comma)) {
        ThrowNoViableAlt();
    }
    return option;
}

std::optional<bool> TSqlGrammar::suppressMessagesOption() {
    antlr::RefToken word = MatchToken(T::Identifier);
    if (!IsGuessing()) Match(word.get(), "SUPPRESS_MESSAGES");
    ConsumeToken(T::EqualsSign);
    bool value = false;
    if (LAIs(1, T::On))
        value = true;
    else if (!LAIs(1, T::Off))
        ThrowNoViableAlt();
    consume();
    if (IsGuessing()) return std::nullopt;
    return value;
}

OrderIndexOption* TSqlGrammar::orderIndexOption() {
    auto* option = Create<OrderIndexOption>();
    const MatchedToken word = MatchTokenPlain(T::Order);
    UpdateTokenInfo(option, word);
    if (!IsGuessing()) option->SetIndexOptionKind(IndexOptionKind::Order);
    identifierColumnList(option, option->Columns());
    return option;
}

CompressionDelayIndexOption* TSqlGrammar::compressionDelayOption() {
    auto* option = Create<CompressionDelayIndexOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        Match(word.get(), "COMPRESSION_DELAY");
        option->SetIndexOptionKind(IndexOptionKind::CompressionDelay);
        UpdateTokenInfo(option, word.get());
    }
    ConsumeToken(T::EqualsSign);
    IntegerLiteral* value = integer();
    if (!IsGuessing()) {
        ThrowIfCompressionDelayValueOutOfRange(value);
        option->SetExpression(value);
        option->SetCompressionDelayTimeUnit(CompressionDelayTimeUnit::Unitless);
    }
    if (LAIs(1, T::RightParenthesis) || LAIs(1, T::Comma)) return option;
    if (!LAIs(1, T::Identifier)) ThrowNoViableAlt();
    antlr::RefToken unit = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        CompressionDelayTimeUnit value{};
        if (!CompressionDelayTimeUnitHelper::Instance().TryMatchOption(*unit, SqlVersionFlags::All, value))
            throw GetUnexpectedTokenErrorException(unit.get());
        option->SetCompressionDelayTimeUnit(value);
    }
    return option;
}

MaxDurationOption* TSqlGrammar::maxDurationOption() {
    auto* option = Create<MaxDurationOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        Match(word.get(), "MAX_DURATION");
        option->SetIndexOptionKind(IndexOptionKind::MaxDuration);
        UpdateTokenInfo(option, word.get());
    }
    ConsumeToken(T::EqualsSign);
    IntegerLiteral* value = integer();
    if (!IsGuessing()) option->SetMaxDuration(value);
    if (LAIs(1, T::RightParenthesis) || LAIs(1, T::Comma)) return option;
    if (!LAIs(1, T::Identifier)) ThrowNoViableAlt();
    antlr::RefToken unit = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        Match(unit.get(), "MINUTES");
        option->SetTimeUnit(TimeUnit::Minutes);
        UpdateTokenInfo(option, unit.get());
    }
    return option;
}

namespace {

// word = 'string' looked up in a table of quoted strings; SQL46010 at the
// string when it is no ASCII string or not in the table.
template <class Helper, class Value>
Value QuotedWordOption(TSqlGrammar& p, TSqlFragment* option, std::string_view word) {
    antlr::RefToken keyword = p.MatchToken(T::Identifier);
    if (!p.IsGuessing()) {
        TSqlGrammar::Match(keyword.get(), word);
        p.UpdateTokenInfo(option, keyword.get());
    }
    p.ConsumeToken(T::EqualsSign);
    if (!p.LAIs(1, T::AsciiStringLiteral)) p.ThrowNoViableAlt();
    antlr::RefToken value = p.MatchToken(T::AsciiStringLiteral);
    Value result{};
    if (!p.IsGuessing() && !Helper::Instance().TryMatchOption(*value, SqlVersionFlags::All, result))
        TSqlGrammar::ThrowIncorrectSyntaxErrorException(value.get());
    return result;
}

}  // namespace

VectorMetricIndexOption* TSqlGrammar::vectorMetricOption() {
    auto* option = Create<VectorMetricIndexOption>();
    const auto metric = QuotedWordOption<VectorMetricTypeHelper, VectorMetricType>(*this, option, "METRIC");
    if (!IsGuessing()) {
        option->SetIndexOptionKind(IndexOptionKind::VectorMetric);
        option->SetVectorMetricType(metric);
    }
    return option;
}

VectorTypeIndexOption* TSqlGrammar::vectorTypeOption() {
    auto* option = Create<VectorTypeIndexOption>();
    const auto type = QuotedWordOption<VectorIndexTypeHelper, VectorIndexType>(*this, option, "TYPE");
    if (!IsGuessing()) {
        option->SetIndexOptionKind(IndexOptionKind::VectorType);
        option->SetVectorIndexType(type);
    }
    return option;
}

OnlineIndexOption* TSqlGrammar::onlineIndexOption() {
    auto* option = Create<OnlineIndexOption>();
    auto* lockWait = Create<OnlineIndexLowPriorityLockWaitOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        Match(word.get(), "ONLINE");
        UpdateTokenInfo(option, word.get());
        option->SetIndexOptionKind(IndexOptionKind::Online);
    }
    ConsumeToken(T::EqualsSign);
    const OptionState state = optionOnOff(option);
    if (!IsGuessing()) option->SetOptionState(state);
    if (state == OptionState::On && LAIs(1, T::LeftParenthesis)) {
        ConsumeToken(T::LeftParenthesis);
        lowPriorityLockWaitOption(lockWait->Options(), lockWait);
        if (!IsGuessing()) option->SetOnlineIndexLowPriorityLockWaitOption(lockWait);
        const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
        UpdateTokenInfo(option, close);
    } else if (IsGuessing() && LAIs(1, T::LeftParenthesis)) {
        // While guessing the state is not known: read the part all the same.
        ConsumeToken(T::LeftParenthesis);
        lowPriorityLockWaitOption(lockWait->Options(), lockWait);
        ConsumeToken(T::RightParenthesis);
    }
    return option;
}

WaitAtLowPriorityOption* TSqlGrammar::waitAtLowPriorityOption() {
    auto* option = Create<WaitAtLowPriorityOption>();
    lowPriorityLockWaitOption(option->Options(), option);
    if (!IsGuessing()) option->SetIndexOptionKind(IndexOptionKind::WaitAtLowPriority);
    return option;
}

void TSqlGrammar::lowPriorityLockWaitOption(NodeList<LowPriorityLockWaitOption>& list, TSqlFragment* node) {
    antlr::RefToken word = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        Match(word.get(), "WAIT_AT_LOW_PRIORITY");
        UpdateTokenInfo(node, word.get());
    }
    ConsumeToken(T::LeftParenthesis);

    auto* duration = Create<LowPriorityLockWaitMaxDurationOption>();
    antlr::RefToken durationWord = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    IntegerLiteral* minutes = integer();
    if (!IsGuessing()) {
        Match(durationWord.get(), "MAX_DURATION");
        UpdateTokenInfo(duration, durationWord.get());
        duration->SetLowPriorityLockWaitOptionKind(LowPriorityLockWaitOptionKind::MaxDuration);
        duration->SetMaxDuration(minutes);
        AddAndUpdateTokenInfo(node, list, duration);
    }
    if (LAIs(1, T::Identifier)) {
        antlr::RefToken unit = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            Match(unit.get(), "MINUTES");
            duration->SetTimeUnit(TimeUnit::Minutes);
            UpdateTokenInfo(duration, unit.get());
        }
    } else if (!LAIs(1, T::Comma)) {
        ThrowNoViableAlt();
    }
    ConsumeToken(T::Comma);

    auto* abort = Create<LowPriorityLockWaitAbortAfterWaitOption>();
    antlr::RefToken abortWord = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        Match(abortWord.get(), "ABORT_AFTER_WAIT");
        UpdateTokenInfo(abort, abortWord.get());
    }
    ConsumeToken(T::EqualsSign);
    antlr::RefToken value = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        AbortAfterWaitType type{};
        if (!AbortAfterWaitTypeHelper::Instance().TryMatchOption(*value, SqlVersionFlags::All, type))
            throw GetUnexpectedTokenErrorException(value.get());
        // The duration is checked once the action is known.
        CheckLowPriorityLockWaitValue(minutes, type);
        abort->SetLowPriorityLockWaitOptionKind(LowPriorityLockWaitOptionKind::AbortAfterWait);
        abort->SetAbortAfterWaitType(type);
        UpdateTokenInfo(abort, value.get());
        AddAndUpdateTokenInfo(node, list, abort);
    }
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    UpdateTokenInfo(node, close);
}

// ---- compression ----------------------------------------------------------------------

namespace {

// ON PARTITIONS ( range { , range } ), the ranges appended to `ranges`.
void CompressionPartitions(TSqlGrammar& p, TSqlFragment* option, NodeList<CompressionPartitionRange>& ranges) {
    p.ConsumeToken(T::On);
    antlr::RefToken word = p.MatchToken(T::Identifier);
    p.ConsumeToken(T::LeftParenthesis);
    CompressionPartitionRange* first = p.compressionPartitionRange();
    if (!p.IsGuessing()) TSqlGrammar::Match(word.get(), "PARTITIONS");
    p.AddAndUpdateTokenInfo(option, ranges, first);
    while (p.LAIs(1, T::Comma)) {
        p.ConsumeToken(T::Comma);
        p.AddAndUpdateTokenInfo(option, ranges, p.compressionPartitionRange());
    }
    const TSqlParserRuntime::MatchedToken close = p.MatchTokenPlain(T::RightParenthesis);
    p.UpdateTokenInfo(option, close);
}

}  // namespace

CompressionPartitionRange* TSqlGrammar::compressionPartitionRange() {
    auto* range = Create<CompressionPartitionRange>();
    ScalarExpression* from = expressionBinaryPri2(ExpressionFlags::None);
    if (!IsGuessing()) range->SetFrom(from);
    if (LAIs(1, T::To)) {
        ConsumeToken(T::To);
        ScalarExpression* to = expressionBinaryPri2(ExpressionFlags::None);
        if (!IsGuessing()) range->SetTo(to);
    }
    return range;
}

DataCompressionOption* TSqlGrammar::dataCompressionOption() {
    auto* option = Create<DataCompressionOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    antlr::RefToken level = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        Match(word.get(), "DATA_COMPRESSION");
        DataCompressionLevel value{};
        if (!DataCompressionLevelHelper::Instance().TryMatchOption(*level, SqlVersionFlags::All, value))
            throw GetUnexpectedTokenErrorException(level.get());
        option->SetIndexOptionKind(IndexOptionKind::DataCompression);
        option->SetDataCompressionLevel(value);
        UpdateTokenInfo(option, word.get());
        UpdateTokenInfo(option, level.get());
    }
    if (LAIs(1, T::On)) CompressionPartitions(*this, option, option->PartitionRanges());
    return option;
}

XmlCompressionOption* TSqlGrammar::xmlCompressionOption() {
    auto* option = Create<XmlCompressionOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        Match(word.get(), "XML_COMPRESSION");
        UpdateTokenInfo(option, word.get());
        option->SetIndexOptionKind(IndexOptionKind::XmlCompression);
    }
    ConsumeToken(T::EqualsSign);
    const OptionState state = optionOnOff(option);
    if (!IsGuessing())
        option->SetXmlCompressionState(state == OptionState::On ? XmlCompressionState::On : XmlCompressionState::Off);
    if (LAIs(1, T::On)) CompressionPartitions(*this, option, option->PartitionRanges());
    return option;
}

// ---- ALTER TABLE ... SWITCH -------------------------------------------------------------

void TSqlGrammar::truncateTargetOption(TruncateTargetTableSwitchOption* option) {
    antlr::RefToken word = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        Match(word.get(), "TRUNCATE_TARGET");
        UpdateTokenInfo(option, word.get());
    }
    // "=" and the value are chosen together: a value other than ON or OFF
    // fails at the "=".
    if (!LAIs(1, T::EqualsSign) || (!LAIs(2, T::On) && !LAIs(2, T::Off))) ThrowNoViableAlt();
    ConsumeToken(T::EqualsSign);
    const bool on = LAIs(1, T::On);
    const MatchedToken value = MatchTokenPlain(LAType(1));
    if (!IsGuessing()) {
        Require(option)->SetIsTruncateTarget(on);
        UpdateTokenInfo(option, value);
    }
}

}  // namespace kelvra::tsql
