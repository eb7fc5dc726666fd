// View bodies, view options and materialized views.
#include "tsql/grammar/ModulesSupport.h"

namespace kelvra::tsql {

using namespace expr;
using namespace modules;

namespace {

// MATERIALIZED VIEW name: the statement named, materialized, its name checked.
template <class S>
S* MaterializedViewHead(TSqlGrammar& p) {
    auto* statement = p.Create<S>();
    antlr::RefToken materialized = p.MatchToken(T::Identifier);
    p.ConsumeToken(T::View);
    SchemaObjectName* name = p.schemaObjectTwoPartName();
    if (!p.IsGuessing()) {
        TSqlGrammar::Match(materialized.get(), "MATERIALIZED");
        statement->SetName(name);
        statement->SetIsMaterialized(true);
        TSqlGrammar::CheckForTemporaryView(name);
    }
    return statement;
}

}  // namespace

// VIEW name [ ( columns ) ] [ WITH option , ... ] AS query [ WITH CHECK OPTION ]
void TSqlGrammar::viewStatementBody(ViewStatementBody* statement) {
    RuleScope scope(*this);
    ConsumeToken(T::View);
    SchemaObjectName* name = schemaObjectTwoPartName();
    if (!IsGuessing()) {
        statement->SetName(name);
        CheckForTemporaryView(name);
    }
    if (LAIs(1, T::LeftParenthesis))
        columnNameList(statement, statement->Columns());
    else if (!LAIs(1, T::As) && !LAIs(1, T::With))
        ThrowNoViableAlt();
    if (LAIs(1, T::With)) {
        consume();
        OptionListOnce(*this, statement, statement->ViewOptions(), [&] { return viewOption(); },
                       [](const ViewOption* o) { return o->ViewOptionKind(); });
    } else if (!LAIs(1, T::As)) {
        ThrowNoViableAlt();
    }
    UpdateTokenInfo(statement, MatchTokenPlain(T::As));
    SelectStatement* query = subqueryExpressionWithOptionalCTE();
    if (!IsGuessing()) statement->SetSelectStatement(query);
    static constexpr TokenSet kEnd{T::Create, T::Grant, T::Deny, T::Revoke, T::Semicolon, T::Go, T::EndOfFile};
    // Grammar 80 ends a view only before CREATE, GRANT, GO or the end.
    static constexpr TokenSet kEnd80{T::Create, T::Grant, T::Go, T::EndOfFile};
    if (LAIs(1, T::With)) {
        consume();
        ConsumeToken(T::Check);
        const MatchedToken option = MatchTokenPlain(T::Option);
        if (!IsGuessing()) statement->SetWithCheckOption(true);
        UpdateTokenInfo(statement, option);
    } else if (!(Has(GrammarFeature::SemicolonsInModules) ? kEnd : kEnd80).member(LA(1))) {
        ThrowNoViableAlt();
    }
}

ViewOption* TSqlGrammar::viewOption() {
    auto* option = Create<ViewOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        option->SetViewOptionKind(ViewOptionHelper::Instance().MatchOption(*word, SqlVersionFlags::All));
        UpdateTokenInfo(option, word.get());
    }
    return option;
}

// MATERIALIZED VIEW name WITH ( option [ , option ] ) AS query
TSqlStatement* TSqlGrammar::createMaterializedViewStatement() {
    auto* statement = MaterializedViewHead<CreateViewStatement>(*this);
    ConsumeToken(T::With);
    ConsumeToken(T::LeftParenthesis);
    std::uint64_t seen = 0;
    // At most two options.
    for (int count = 0;; ++count) {
        antlr::RefToken first = LT(1);
        ViewOption* option = createMaterializedViewOption();
        if (!IsGuessing()) {
            CheckOptionDuplication(seen, static_cast<std::int32_t>(option->ViewOptionKind()), first.get());
            AddAndUpdateTokenInfo(statement, statement->ViewOptions(), option);
        }
        if (count == 0 && LAIs(1, T::Comma)) {
            consume();
            continue;
        }
        break;
    }
    UpdateTokenInfo(statement, MatchTokenPlain(T::RightParenthesis));
    UpdateTokenInfo(statement, MatchTokenPlain(T::As));
    SelectStatement* query = subqueryExpressionWithOptionalCTE();
    if (!IsGuessing()) statement->SetSelectStatement(query);
    return statement;
}

// MATERIALIZED VIEW name { REBUILD | DISABLE }
TSqlStatement* TSqlGrammar::alterMaterializedViewStatement() {
    auto* statement = MaterializedViewHead<AlterViewStatement>(*this);
    const bool ends = Profile().Set(GrammarSet::StatementFollow1).member(LA(2));
    if (LAIs(1, T::Identifier) && ends && NextTokenMatches("REBUILD")) {
        const MatchedToken word = MatchTokenPlain(T::Identifier);
        if (!IsGuessing()) statement->SetIsRebuild(true);
        UpdateTokenInfo(statement, word);
    } else if (LAIs(1, T::Identifier) && ends && NextTokenMatches("DISABLE")) {
        const MatchedToken word = MatchTokenPlain(T::Identifier);
        if (!IsGuessing()) statement->SetIsDisable(true);
        UpdateTokenInfo(statement, word);
    } else {
        ThrowNoViableAlt();
    }
    return statement;
}

// DISTRIBUTION = policy | FOR_APPEND
ViewOption* TSqlGrammar::createMaterializedViewOption() {
    if (LAIs(1, T::Identifier) && LAIs(2, T::EqualsSign) && NextTokenMatches("DISTRIBUTION")) {
        auto* option = Create<ViewDistributionOption>();
        antlr::RefToken word = MatchToken(T::Identifier);
        ConsumeToken(T::EqualsSign);
        if (!IsGuessing()) {
            option->SetViewOptionKind(ViewOptionKind::Distribution);
            UpdateTokenInfo(option, word.get());
        }
        ViewDistributionPolicy* policy = viewDistributionPolicy();
        if (!IsGuessing()) {
            // The option covers its word only, not the policy it holds.
            const std::int32_t last = option->LastTokenIndex();
            option->SetViewDistributionPolicy(policy);
            option->SetLastTokenIndex(last);
        }
        return option;
    }
    if (LAIs(1, T::Identifier) && (LAIs(2, T::RightParenthesis) || LAIs(2, T::Comma)) &&
        NextTokenMatches("FOR_APPEND")) {
        auto* option = Create<ViewForAppendOption>();
        const MatchedToken word = MatchTokenPlain(T::Identifier);
        if (!IsGuessing()) {
            option->SetViewOptionKind(ViewOptionKind::ForAppend);
            UpdateTokenInfo(option, word);
        }
        return option;
    }
    ThrowNoViableAlt();
}

// ROUND_ROBIN | HASH ( column , ... )
ViewDistributionPolicy* TSqlGrammar::viewDistributionPolicy() {
    if (LAIs(1, T::Identifier) && (LAIs(2, T::RightParenthesis) || LAIs(2, T::Comma)) &&
        NextTokenMatches("ROUND_ROBIN")) {
        auto* policy = Create<ViewRoundRobinDistributionPolicy>();
        UpdateTokenInfo(policy, MatchTokenPlain(T::Identifier));
        return policy;
    }
    if (LAIs(1, T::Identifier) && LAIs(2, T::LeftParenthesis) && NextTokenMatches("HASH")) {
        auto* policy = Create<ViewHashDistributionPolicy>();
        UpdateTokenInfo(policy, MatchTokenPlain(T::Identifier));
        ConsumeToken(T::LeftParenthesis);
        for (;;) {
            AddAndUpdateTokenInfo(policy, policy->DistributionColumns(), identifier());
            if (!LAIs(1, T::Comma)) break;
            consume();
        }
        UpdateTokenInfo(policy, MatchTokenPlain(T::RightParenthesis));
        return policy;
    }
    ThrowNoViableAlt();
}

}  // namespace kelvra::tsql
