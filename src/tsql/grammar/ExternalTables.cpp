// CREATE EXTERNAL TABLE: its columns and its WITH options.
#include "tsql/grammar/ModulesSupport.h"

namespace kelvra::tsql {

using namespace expr;
using modules::Word;
using modules::WordIs;

namespace {

bool ItemIs(TSqlGrammar& p, std::string_view word) {
    return p.LAIs(1, T::Identifier) && p.LAIs(2, T::EqualsSign) && p.NextTokenMatches(word);
}

}  // namespace

// name type [ COLLATE c ] [ NULL | NOT NULL ]
ExternalTableColumnDefinition* TSqlGrammar::columnDefinitionCreateExternalTable() {
    RuleScope scope(*this);
    auto* result = Create<ExternalTableColumnDefinition>();
    auto* column = Create<ColumnDefinitionBase>();
    Identifier* name = identifier();
    if (!IsGuessing()) column->SetColumnIdentifier(name);
    DataTypeReference* type = scalarDataType();
    if (!IsGuessing()) column->SetDataType(type);
    if (LAIs(1, T::Collate)) collation(column);
    if (!IsGuessing()) result->SetColumnDefinition(column);
    if (LAIs(1, T::Not) || LAIs(1, T::Null)) {
        NullableConstraintDefinition* nullable = nullableConstraint();
        if (!IsGuessing()) result->SetNullableConstraint(nullable);
    } else if (!LAIs(1, T::RightParenthesis) && !LAIs(1, T::Comma)) {
        ThrowNoViableAlt();
    }
    return result;
}

void TSqlGrammar::withExternalTableOptions(ExternalTableStatement* statement) {
    ConsumeToken(T::With);
    ConsumeToken(T::LeftParenthesis);
    std::uint64_t seen = 0;  // option kinds given so far; DATA_SOURCE is not one of them
    for (;;) {
        if (ItemIs(*this, "DATA_SOURCE")) {
            antlr::RefToken word = MatchToken(T::Identifier);
            ConsumeToken(T::EqualsSign);
            Identifier* source = identifier();
            if (!IsGuessing()) {
                Match(word.get(), "DATA_SOURCE");
                statement->SetDataSource(source);
            }
        } else {
            antlr::RefToken first = LT(1);
            ExternalTableOption* option = createExternalTableOption();
            if (!IsGuessing())
                CheckOptionDuplication(seen, static_cast<std::int32_t>(option->ExternalTableOptionKind()), first.get());
            AddAndUpdateTokenInfo(statement, statement->ExternalTableOptions(), option);
        }
        if (!LAIs(1, T::Comma)) break;
        consume();
    }
    UpdateTokenInfo(statement, MatchTokenPlain(T::RightParenthesis));
}

void TSqlGrammar::ctasCreateExternalTableStatement(CreateExternalTableStatement* statement) {
    withExternalTableOptions(statement);
    ConsumeToken(T::As);
    WithCtesAndXmlNamespaces* with = nullptr;
    if (LAIs(1, T::With)) with = withCommonTableExpressionsAndXmlNamespaces();
    SelectStatement* query = select(SubDmlFlags::None);
    if (!IsGuessing()) {
        if (with != nullptr) query->SetWithCtesAndXmlNamespaces(with);
        statement->SetSelectStatement(query);
        CheckExternalTableCtasStatementHasNotRejectedRowLocationOption(statement);
    }
}

ExternalTableOption* TSqlGrammar::createExternalTableOption() {
    if (ItemIs(*this, "REJECT_TYPE")) {
        auto* result = Create<ExternalTableRejectTypeOption>();
        const MatchedToken word = MatchTokenPlain(T::Identifier);
        ConsumeToken(T::EqualsSign);
        antlr::RefToken value = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            result->SetExternalTableOptionKind(ExternalTableOptionKind::RejectType);
            UpdateTokenInfo(result, word);
            if (WordIs(value, "VALUE"))
                result->SetExternalTableRejectType(ExternalTableRejectType::Value);
            else if (WordIs(value, "PERCENTAGE"))
                result->SetExternalTableRejectType(ExternalTableRejectType::Percentage);
            else
                ThrowIncorrectSyntaxErrorException(value.get());
            UpdateTokenInfo(result, value.get());
        }
        return result;
    }
    if (ItemIs(*this, "DISTRIBUTION")) {
        auto* result = Create<ExternalTableDistributionOption>();
        antlr::RefToken word = MatchToken(T::Identifier);
        ConsumeToken(T::EqualsSign);
        ExternalTableDistributionPolicy* policy = externalTableDistributionPolicy();
        if (!IsGuessing()) {
            result->SetExternalTableOptionKind(ExternalTableOptionKind::Distribution);
            UpdateTokenInfo(result, word.get());
            // the option covers its word alone
            const std::int32_t first = result->FirstTokenIndex();
            const std::int32_t last = result->LastTokenIndex();
            result->SetValue(policy);
            result->SetFirstTokenIndex(first);
            result->SetLastTokenIndex(last);
        }
        return result;
    }
    if (!(LAIs(1, T::Identifier) && LAIs(2, T::EqualsSign))) ThrowNoViableAlt();
    auto* result = Create<ExternalTableLiteralOrIdentifierOption>();
    const bool numeric = NextTokenMatchesOneOf({"REJECT_SAMPLE_VALUE", "REJECT_VALUE"});
    antlr::RefToken word = MatchToken(T::Identifier);
    ExternalTableOptionKind kind{};
    if (!IsGuessing()) {
        if (!ExternalTableOptionHelper::Instance().TryMatchOption(*word, SqlVersionFlags::All, kind))
            ThrowIncorrectSyntaxErrorException(word.get());
        result->SetExternalTableOptionKind(kind);
        if (!numeric) UpdateTokenInfo(result, word.get());
    }
    ConsumeToken(T::EqualsSign);
    using K = ExternalTableOptionKind;
    if (numeric) {
        Literal* value = integerOrNumeric();
        if (!IsGuessing()) result->SetValue(MakeIdentifierOrValueExpression(value));
        return result;
    }
    if (LAIs(1, T::AsciiStringLiteral) || LAIs(1, T::UnicodeStringLiteral)) {
        StringLiteral* value = stringLiteral();
        if (!IsGuessing()) {
            // TABLE_OPTIONS takes its text only where the option table lists
            // the word for the grammar being read.
            ExternalTableOptionKind inThisGrammar{};
            const bool tableOptions =
                kind == K::TableOptions &&
                ExternalTableOptionHelper::Instance().TryMatchOption(*word, Profile().VersionFlags(), inThisGrammar);
            if (kind != K::Location && kind != K::SchemaName && kind != K::ObjectName && kind != K::RejectedRowLocation &&
                !tableOptions)
                ThrowIncorrectSyntaxErrorException(word.get());
            result->SetValue(MakeIdentifierOrValueExpression(value));
        }
    } else if (LAIs(1, T::Identifier) || LAIs(1, T::QuotedIdentifier)) {
        Identifier* value = identifier();
        if (!IsGuessing()) {
            if (kind != K::FileFormat) ThrowIncorrectSyntaxErrorException(word.get());
            result->SetValue(MakeIdentifierOrValueExpression(value));
        }
    } else {
        ThrowIncorrectSyntaxErrorException(LT(1).get());
    }
    return result;
}

ExternalTableDistributionPolicy* TSqlGrammar::externalTableDistributionPolicy() {
    const bool listEnd = LAIs(2, T::RightParenthesis) || LAIs(2, T::Comma);
    if (NextTokenMatches("REPLICATED") && listEnd) {
        auto* result = Create<ExternalTableReplicatedDistributionPolicy>();
        UpdateTokenInfo(result, Word(*this, "REPLICATED").get());
        return result;
    }
    if (NextTokenMatches("ROUND_ROBIN") && listEnd) {
        auto* result = Create<ExternalTableRoundRobinDistributionPolicy>();
        UpdateTokenInfo(result, Word(*this, "ROUND_ROBIN").get());
        return result;
    }
    if (NextTokenMatches("SHARDED") && LAIs(2, T::LeftParenthesis)) {
        auto* result = Create<ExternalTableShardedDistributionPolicy>();
        antlr::RefToken word = MatchToken(T::Identifier);
        ConsumeToken(T::LeftParenthesis);
        Identifier* column = identifier();
        const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
        if (!IsGuessing()) {
            Match(word.get(), "SHARDED");
            UpdateTokenInfo(result, word.get());
            // the column is stored without widening the policy
            const std::int32_t first = result->FirstTokenIndex();
            const std::int32_t last = result->LastTokenIndex();
            result->SetShardingColumn(column);
            result->SetFirstTokenIndex(first);
            result->SetLastTokenIndex(last);
            UpdateTokenInfo(result, close);
        }
        return result;
    }
    ThrowIncorrectSyntaxErrorException(LT(1).get());
}

}  // namespace kelvra::tsql
