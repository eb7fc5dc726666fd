// DROP INDEX in its two forms (table.index and index ON table with options)
// and DROP STATISTICS.
#include "tsql/grammar/ExpressionSupport.h"
#include "tsql/grammar/AreaSupport.h"
#include "tsql/errors/ParseErrorMessages.h"

namespace kelvra::tsql {

using namespace expr;

namespace {

using area::IsName;

}  // namespace

// INDEX [ IF EXISTS ] clause { , clause }
TSqlStatement* TSqlGrammar::dropIndexStatement() {
    auto* result = Create<DropIndexStatement>();
    ConsumeToken(T::Index);
    bool ifExists = false;
    if (LAIs(1, T::If) && Has(GrammarFeature::DropIfExists)) {
        ConsumeToken(T::If);
        ConsumeToken(T::Exists);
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
    if (IsName(*this, 1) && LAIs(2, T::On)) {
        // Before index ON table, a one-part name is the error of the old form.
        if (!Has(GrammarFeature::RelationalIndexOptions)) return indexDropObject();
        return indexDropObjectNewNameFormat();
    }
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
    ConsumeToken(T::On);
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
    ConsumeToken(T::With);
    ConsumeToken(T::LeftParenthesis);
    dropClusteredIndexOption(clause, seen);
    while (LAIs(1, T::Comma)) {
        consume();
        dropClusteredIndexOption(clause, seen);
    }
    UpdateTokenInfo(clause, MatchTokenPlain(T::RightParenthesis));
}

void TSqlGrammar::dropClusteredIndexOption(DropIndexClause* clause, std::uint64_t& seen) {
    if (!LAIs(1, T::Identifier)) ThrowNoViableAlt();
    antlr::RefToken word = LT(1);
    IndexOption* option = nullptr;
    if (NextTokenMatches("MAXDOP") && LAIs(2, T::EqualsSign))
        option = maxDopOption();
    else if (NextTokenMatches("ONLINE") && LAIs(2, T::EqualsSign))
        option = Has(GrammarFeature::LowPriorityLockWait) ? static_cast<IndexOption*>(onlineIndexOption())
                                                          : indexStateOption();
    else if (NextTokenMatches("MOVE") && LAIs(2, T::To))
        option = dropIndexMoveToOption();
    else if (NextTokenMatches("FILESTREAM_ON") &&
             (LAIs(2, T::AsciiStringLiteral) || LAIs(2, T::UnicodeStringLiteral) || IsName(*this, 2)) &&
             Has(GrammarFeature::SparseAndFileStreamColumns))
        option = dropIndexFileStreamOnOption();
    else if (NextTokenMatches("DATA_COMPRESSION") && LAIs(2, T::EqualsSign) && Has(GrammarFeature::DataCompression))
        option = dataCompressionOption();
    else if (NextTokenMatches("XML_COMPRESSION") && LAIs(2, T::EqualsSign) && Has(GrammarFeature::XmlCompression))
        option = xmlCompressionOption();
    else if (NextTokenMatches("WAIT_AT_LOW_PRIORITY") && LAIs(2, T::LeftParenthesis) &&
             Has(GrammarFeature::DropWithLowPriorityWait))
        option = waitAtLowPriorityOption();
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
    ConsumeToken(T::To);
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
    ConsumeToken(T::Statistics);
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
