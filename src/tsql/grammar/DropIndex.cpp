// DROP INDEX in its two forms (table.index and index ON table with options)
// and DROP STATISTICS.
#include <charconv>
#include <string>

#include "tsql/grammar/ExpressionSupport.h"
#include "tsql/parsers/errors/ParseErrorMessages.h"
#include "tsql/parsers/options/tables/OptionTables.h"

namespace kelvra::tsql {

using namespace expr;

namespace {

bool IsName(TSqlGrammar& p, unsigned i) { return p.LAIs(i, T::Identifier) || p.LAIs(i, T::QuotedIdentifier); }

SqlVersionFlags Versions(TSqlGrammar& p) { return static_cast<SqlVersionFlags>(p.Profile().VersionFlags()); }

// The value of an integer literal as a 32-bit number; false when it does not fit.
bool Int32Value(const Literal* literal, std::int32_t& value) {
    const text::StringView text = TSqlGrammar::Require(literal)->Value();
    std::string digits;
    for (char16_t c : text) {
        if (c > 0x7f) return false;
        digits += static_cast<char>(c);
    }
    const char* end = digits.data() + digits.size();
    auto [ptr, ec] = std::from_chars(digits.data(), end, value);
    return ec == std::errc{} && ptr == end;
}

// MAX_DURATION must lie in 0..71582 minutes, and 0 cannot go with SELF.
void CheckLowPriorityLockWaitValue(const IntegerLiteral* duration, AbortAfterWaitType abort) {
    std::int32_t value = 0;
    const text::StringView text = TSqlGrammar::Require(duration)->Value();
    const TSqlParserToken* at = TSqlGrammar::GetFirstToken(duration);
    if (!Int32Value(duration, value) || value < 0 || value > 71582)
        tsql::ThrowParseErrorException("SQL46101", at, TSqlParserResource::SQL46101Message, {text});
    if (value == 0 && abort == AbortAfterWaitType::Self)
        tsql::ThrowParseErrorException("SQL46102", at, TSqlParserResource::SQL46102Message,
                                              {text, text::StringView(u"SELF")});
}

// WAIT_AT_LOW_PRIORITY ( MAX_DURATION = n [ MINUTES ] , ABORT_AFTER_WAIT = { NONE | SELF | BLOCKERS } ):
// the two items appended to `list`, `node` widened over the word and the closing parenthesis.
void LowPriorityLockWait(TSqlGrammar& p, NodeList<LowPriorityLockWaitOption>& list, TSqlFragment* node) {
    antlr::RefToken wait = p.MatchToken(T::Identifier);
    p.MatchToken(T::LeftParenthesis);

    auto* duration = p.Create<LowPriorityLockWaitMaxDurationOption>();
    antlr::RefToken durationWord = p.MatchToken(T::Identifier);
    p.MatchToken(T::EqualsSign);
    IntegerLiteral* minutes = p.integer();
    p.UpdateTokenInfo(duration, durationWord.get());
    bool minutesWritten = false;
    if (p.LAIs(1, T::Identifier)) {
        antlr::RefToken unit = p.MatchToken(T::Identifier);
        if (!p.IsGuessing()) TSqlGrammar::Match(unit.get(), "MINUTES");
        p.UpdateTokenInfo(duration, unit.get());
        minutesWritten = true;
    }
    p.MatchToken(T::Comma);

    auto* abort = p.Create<LowPriorityLockWaitAbortAfterWaitOption>();
    antlr::RefToken abortWord = p.MatchToken(T::Identifier);
    p.MatchToken(T::EqualsSign);
    antlr::RefToken abortValue = p.MatchToken(T::Identifier);
    p.UpdateTokenInfo(abort, abortWord.get());
    p.UpdateTokenInfo(abort, abortValue.get());
    antlr::RefToken close = p.MatchToken(T::RightParenthesis);

    if (p.IsGuessing()) return;
    TSqlGrammar::Match(wait.get(), "WAIT_AT_LOW_PRIORITY");
    TSqlGrammar::Match(durationWord.get(), "MAX_DURATION");
    TSqlGrammar::Match(abortWord.get(), "ABORT_AFTER_WAIT");
    const AbortAfterWaitType kind = AbortAfterWaitTypeHelper::Instance().MatchOption(*abortValue, Versions(p));
    CheckLowPriorityLockWaitValue(minutes, kind);
    duration->SetLowPriorityLockWaitOptionKind(LowPriorityLockWaitOptionKind::MaxDuration);
    duration->SetMaxDuration(minutes);
    if (minutesWritten) duration->SetTimeUnit(TimeUnit::Minutes);
    abort->SetLowPriorityLockWaitOptionKind(LowPriorityLockWaitOptionKind::AbortAfterWait);
    abort->SetAbortAfterWaitType(kind);
    p.AddAndUpdateTokenInfo(node, list, duration);
    p.AddAndUpdateTokenInfo(node, list, abort);
    p.UpdateTokenInfo(node, wait.get());
    p.UpdateTokenInfo(node, close.get());
}

// number [ TO number ] of ON PARTITIONS ( ... ).
CompressionPartitionRange* PartitionRange(TSqlGrammar& p) {
    auto* range = p.Create<CompressionPartitionRange>();
    ScalarExpression* from = p.expressionBinaryPri2(NoFlags);
    if (!p.IsGuessing()) range->SetFrom(from);
    if (p.LAIs(1, T::To)) {
        p.MatchToken(T::To);
        ScalarExpression* to = p.expressionBinaryPri2(NoFlags);
        if (!p.IsGuessing()) range->SetTo(to);
    } else if (!p.LAIs(1, T::RightParenthesis) && !p.LAIs(1, T::Comma)) {
        p.ThrowNoViableAlt();
    }
    return range;
}

// [ ON PARTITIONS ( range { , range } ) ] of the compression options.
template <class O>
void PartitionRangesOpt(TSqlGrammar& p, O* option) {
    if (!p.LAIs(1, T::On)) return;
    p.MatchToken(T::On);
    antlr::RefToken partitions = p.MatchToken(T::Identifier);
    p.MatchToken(T::LeftParenthesis);
    p.AddAndUpdateTokenInfo(option, option->PartitionRanges(), PartitionRange(p));
    if (!p.IsGuessing()) TSqlGrammar::Match(partitions.get(), "PARTITIONS");
    while (p.LAIs(1, T::Comma)) {
        p.consume();
        p.AddAndUpdateTokenInfo(option, option->PartitionRanges(), PartitionRange(p));
    }
    p.UpdateTokenInfo(option, p.MatchToken(T::RightParenthesis).get());
}

// MAXDOP = n (0 to 32767).
IndexOption* MaxDopOption(TSqlGrammar& p) {
    auto* option = p.Create<IndexExpressionOption>();
    antlr::RefToken word = p.MatchToken(T::Identifier);
    p.MatchToken(T::EqualsSign);
    IntegerLiteral* value = p.integer();
    if (!p.IsGuessing()) {
        TSqlGrammar::ThrowIfMaxdopValueOutOfRange(value);
        TSqlGrammar::Match(word.get(), "MAXDOP");
        p.UpdateTokenInfo(option, word.get());
        option->SetIndexOptionKind(IndexOptionKind::MaxDop);
        option->SetExpression(value);
    }
    return option;
}

// ONLINE = { OFF | ON [ ( WAIT_AT_LOW_PRIORITY ( ... ) ) ] }
IndexOption* OnlineOption(TSqlGrammar& p) {
    auto* option = p.Create<OnlineIndexOption>();
    auto* lockWait = p.Create<OnlineIndexLowPriorityLockWaitOption>();
    antlr::RefToken word = p.MatchToken(T::Identifier);
    if (!p.IsGuessing()) {
        TSqlGrammar::Match(word.get(), "ONLINE");
        option->SetIndexOptionKind(IndexOptionKind::Online);
    }
    p.UpdateTokenInfo(option, word.get());
    p.MatchToken(T::EqualsSign);
    if (p.LAIs(1, T::Off)) {
        p.UpdateTokenInfo(option, p.MatchToken(T::Off).get());
        if (!p.IsGuessing()) option->SetOptionState(OptionState::Off);
    } else if (p.LAIs(1, T::On)) {
        p.UpdateTokenInfo(option, p.MatchToken(T::On).get());
        if (!p.IsGuessing()) option->SetOptionState(OptionState::On);
        if (p.LAIs(1, T::LeftParenthesis)) {
            p.MatchToken(T::LeftParenthesis);
            LowPriorityLockWait(p, lockWait->Options(), lockWait);
            if (!p.IsGuessing()) option->SetOnlineIndexLowPriorityLockWaitOption(lockWait);
            p.UpdateTokenInfo(option, p.MatchToken(T::RightParenthesis).get());
        }
    } else {
        p.ThrowNoViableAlt();
    }
    return option;
}

// DATA_COMPRESSION = level [ ON PARTITIONS ( ... ) ]
IndexOption* DataCompression(TSqlGrammar& p) {
    auto* option = p.Create<DataCompressionOption>();
    antlr::RefToken word = p.MatchToken(T::Identifier);
    p.MatchToken(T::EqualsSign);
    antlr::RefToken level = p.MatchToken(T::Identifier);
    if (!p.IsGuessing()) {
        TSqlGrammar::Match(word.get(), "DATA_COMPRESSION");
        DataCompressionLevel value{};
        if (!DataCompressionLevelHelper::Instance().TryMatchOption(*level, Versions(p), value))
            throw TSqlGrammar::GetUnexpectedTokenErrorException(level.get());
        option->SetIndexOptionKind(IndexOptionKind::DataCompression);
        option->SetDataCompressionLevel(value);
        p.UpdateTokenInfo(option, word.get());
        p.UpdateTokenInfo(option, level.get());
    }
    PartitionRangesOpt(p, option);
    return option;
}

// XML_COMPRESSION = { ON | OFF } [ ON PARTITIONS ( ... ) ]
IndexOption* XmlCompression(TSqlGrammar& p) {
    auto* option = p.Create<XmlCompressionOption>();
    antlr::RefToken word = p.MatchToken(T::Identifier);
    if (!p.IsGuessing()) {
        TSqlGrammar::Match(word.get(), "XML_COMPRESSION");
        option->SetIndexOptionKind(IndexOptionKind::XmlCompression);
    }
    p.UpdateTokenInfo(option, word.get());
    p.MatchToken(T::EqualsSign);
    if (!p.LAIs(1, T::On) && !p.LAIs(1, T::Off)) p.ThrowNoViableAlt();
    const bool on = p.LAIs(1, T::On);
    p.UpdateTokenInfo(option, p.MatchToken(p.LAType(1)).get());
    if (!p.IsGuessing()) option->SetXmlCompressionState(on ? XmlCompressionState::On : XmlCompressionState::Off);
    PartitionRangesOpt(p, option);
    return option;
}

// WAIT_AT_LOW_PRIORITY ( ... ) as an option of its own.
IndexOption* WaitAtLowPriority(TSqlGrammar& p) {
    auto* option = p.Create<WaitAtLowPriorityOption>();
    LowPriorityLockWait(p, option->Options(), option);
    if (!p.IsGuessing()) option->SetIndexOptionKind(IndexOptionKind::WaitAtLowPriority);
    return option;
}

}  // namespace

// INDEX [ IF EXISTS ] clause { , clause }
TSqlStatement* TSqlGrammar::dropIndexStatement() {
    auto* result = Create<DropIndexStatement>();
    MatchToken(T::Index);
    bool ifExists = false;
    if (LAIs(1, T::If)) {
        MatchToken(T::If);
        MatchToken(T::Exists);
        ifExists = true;
    }
    AddAndUpdateTokenInfo(result, result->DropIndexClauses(), dropIndexClause());
    while (LAIs(1, T::Comma)) {
        consume();
        AddAndUpdateTokenInfo(result, result->DropIndexClauses(), dropIndexClause());
    }
    if (!IsGuessing()) result->SetIsIfExists(ifExists);
    return result;
}

DropIndexClauseBase* TSqlGrammar::dropIndexClause() {
    static constexpr TokenSet kOldFormSecond{T::Dot, T::Comma, T::Identifier, T::QuotedIdentifier};
    if ((LAIs(1, T::Dot) || IsName(*this, 1)) &&
        (kOldFormSecond.member(LA(2)) || Profile().Set(GrammarSet::StatementFollow1).member(LA(2))))
        return indexDropObject();
    if (IsName(*this, 1) && LAIs(2, T::On)) return indexDropObjectNewNameFormat();
    ThrowNoViableAlt();
}

// table.index, with up to two more prefixes.
BackwardsCompatibleDropIndexClause* TSqlGrammar::indexDropObject() {
    auto* result = Create<BackwardsCompatibleDropIndexClause>();
    antlr::RefToken first = LT(1);
    ChildObjectName* name = childObjectNameWithThreePrefixes();
    if (!IsGuessing()) {
        if (Require(name)->Count() < 2)
            ThrowParseErrorException("SQL46027", first.get(), TSqlParserResource::SQL46027Message);
        result->SetIndex(name);
    }
    return result;
}

// index ON table [ WITH ( option { , option } ) ]
DropIndexClause* TSqlGrammar::indexDropObjectNewNameFormat() {
    auto* result = Create<DropIndexClause>();
    Identifier* index = identifier();
    MatchToken(T::On);
    SchemaObjectName* object = schemaObjectThreePartName();
    if (!IsGuessing()) {
        result->SetIndex(index);
        result->SetObject(object);
    }
    if (LAIs(1, T::With) && LAIs(2, T::LeftParenthesis)) dropClusteredIndexOptions(result);
    return result;
}

void TSqlGrammar::dropClusteredIndexOptions(DropIndexClause* clause) {
    std::uint64_t seen = 0;
    MatchToken(T::With);
    MatchToken(T::LeftParenthesis);
    dropClusteredIndexOption(clause, seen);
    while (LAIs(1, T::Comma)) {
        consume();
        dropClusteredIndexOption(clause, seen);
    }
    UpdateTokenInfo(clause, MatchToken(T::RightParenthesis).get());
}

void TSqlGrammar::dropClusteredIndexOption(DropIndexClause* clause, std::uint64_t& seen) {
    if (!LAIs(1, T::Identifier)) ThrowNoViableAlt();
    antlr::RefToken word = LT(1);
    IndexOption* option = nullptr;
    if (NextTokenMatches("MAXDOP") && LAIs(2, T::EqualsSign))
        option = MaxDopOption(*this);
    else if (NextTokenMatches("ONLINE") && LAIs(2, T::EqualsSign))
        option = OnlineOption(*this);
    else if (NextTokenMatches("MOVE") && LAIs(2, T::To))
        option = dropIndexMoveToOption();
    else if (NextTokenMatches("FILESTREAM_ON") &&
             (LAIs(2, T::AsciiStringLiteral) || LAIs(2, T::UnicodeStringLiteral) || IsName(*this, 2)))
        option = dropIndexFileStreamOnOption();
    else if (NextTokenMatches("DATA_COMPRESSION") && LAIs(2, T::EqualsSign))
        option = DataCompression(*this);
    else if (NextTokenMatches("XML_COMPRESSION") && LAIs(2, T::EqualsSign))
        option = XmlCompression(*this);
    else if (NextTokenMatches("WAIT_AT_LOW_PRIORITY") && LAIs(2, T::LeftParenthesis))
        option = WaitAtLowPriority(*this);
    else
        ThrowNoViableAlt();
    if (IsGuessing()) return;
    CheckOptionDuplication(seen, static_cast<std::int32_t>(Require(option)->IndexOptionKind()), word.get());
    AddAndUpdateTokenInfo(clause, clause->Options(), option);
}

// MOVE TO { file group | partition scheme ( column ) }
MoveToDropIndexOption* TSqlGrammar::dropIndexMoveToOption() {
    auto* result = Create<MoveToDropIndexOption>();
    antlr::RefToken move = MatchToken(T::Identifier);
    MatchToken(T::To);
    FileGroupOrPartitionScheme* target = filegroupOrPartitionScheme();
    if (!IsGuessing()) {
        Match(move.get(), "MOVE");
        UpdateTokenInfo(result, move.get());
        result->SetIndexOptionKind(IndexOptionKind::MoveTo);
        result->SetFileGroupOrPartitionScheme(target);
    }
    return result;
}

// FILESTREAM_ON { name | 'name' }
FileStreamOnDropIndexOption* TSqlGrammar::dropIndexFileStreamOnOption() {
    auto* result = Create<FileStreamOnDropIndexOption>();
    fileStreamOn(result);
    if (!IsGuessing()) result->SetIndexOptionKind(IndexOptionKind::FileStreamOn);
    return result;
}

// STATISTICS table.statistics { , table.statistics }
TSqlStatement* TSqlGrammar::dropStatisticsStatement() {
    auto* result = Create<DropStatisticsStatement>();
    MatchToken(T::Statistics);
    AddAndUpdateTokenInfo(result, result->Objects(), statisticsDropObject());
    while (LAIs(1, T::Comma)) {
        consume();
        AddAndUpdateTokenInfo(result, result->Objects(), statisticsDropObject());
    }
    return result;
}

ChildObjectName* TSqlGrammar::statisticsDropObject() {
    antlr::RefToken first = LT(1);
    ChildObjectName* name = childObjectNameWithThreePrefixes();
    if (!IsGuessing() && Require(name)->Count() < 2)
        ThrowParseErrorException("SQL46038", first.get(), TSqlParserResource::SQL46038Message);
    return name;
}

}  // namespace kelvra::tsql
