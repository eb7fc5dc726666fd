// ALTER FULLTEXT CATALOG and ALTER FULLTEXT INDEX with its actions.
#include "tsql/grammar/ModulesSupport.h"

namespace kelvra::tsql {

using namespace expr;
using modules::Word;
using modules::WordIs;

// CATALOG name { REBUILD [ WITH ACCENT_SENSITIVITY = x ] | REORGANIZE | AS DEFAULT }
AlterFullTextCatalogStatement* TSqlGrammar::alterFulltextCatalogStatement() {
    RuleScope scope(*this);
    auto* result = Create<AlterFullTextCatalogStatement>();
    antlr::RefToken catalog = MatchToken(T::Identifier);
    Identifier* name = identifier();
    if (!IsGuessing()) {
        if (Has(GrammarFeature::CheckedFullTextCatalogWord)) Match(catalog.get(), "CATALOG");
        result->SetName(name);
    }
    if (LAIs(1, T::As)) {
        consume();
        const MatchedToken def = MatchTokenPlain(T::Default);
        if (!IsGuessing()) {
            UpdateTokenInfo(result, def);
            result->SetAlterFullTextCatalogAction(AlterFullTextCatalogAction::AsDefault);
        }
        return result;
    }
    if (!LAIs(1, T::Identifier)) ThrowNoViableAlt();
    antlr::RefToken word = MatchToken(T::Identifier);
    if (LAIs(1, T::With) && LAIs(2, T::Identifier)) {
        consume();
        OnOffFullTextCatalogOption* option = accentSensitivity();
        AddAndUpdateTokenInfo(result, result->Options(), option);
        if (!IsGuessing()) {
            Match(word.get(), "REBUILD");
            result->SetAlterFullTextCatalogAction(AlterFullTextCatalogAction::Rebuild);
        }
    } else {
        if (!Profile().Set(GrammarSet::StatementFollow1).member(LA(1))) ThrowNoViableAlt();
        if (!IsGuessing()) {
            if (WordIs(word, "REORGANIZE")) {
                result->SetAlterFullTextCatalogAction(AlterFullTextCatalogAction::Reorganize);
            } else {
                Match(word.get(), "REBUILD");
                result->SetAlterFullTextCatalogAction(AlterFullTextCatalogAction::Rebuild);
            }
        }
    }
    UpdateTokenInfo(result, word.get());
    return result;
}

// INDEX ON table action
AlterFullTextIndexStatement* TSqlGrammar::alterFulltextIndexStatement() {
    RuleScope scope(*this);
    auto* result = Create<AlterFullTextIndexStatement>();
    ConsumeToken(T::Index);
    ConsumeToken(T::On);
    SchemaObjectName* table = schemaObjectThreePartName();
    if (!IsGuessing()) result->SetOnName(table);
    AlterFullTextIndexAction* action = alterFulltextIndexAction();
    if (!IsGuessing()) result->SetAction(action);
    return result;
}

AlterFullTextIndexAction* TSqlGrammar::alterFulltextIndexAction() {
    if (LAIs(1, T::Add)) return addAlterFulltextIndexAction();
    if (LAIs(1, T::Alter) && Has(GrammarFeature::SemanticSearch)) return alterColumnAlterFullTextIndexAction();
    if (LAIs(1, T::Drop)) return dropAlterFulltextIndexAction();
    if (LAIs(1, T::Set)) return setAlterFullTextIndexAction();
    if (LAIs(1, T::Identifier) && NextTokenMatchesOneOf({"ENABLE", "DISABLE"}) &&
        Profile().Set(GrammarSet::StatementFollow1).member(LA(2)))
        return enableDisableAlterFulltextIndexAction();
    if (NextTokenMatches("START") && (LAIs(2, T::Full) || LAIs(2, T::Update) || LAIs(2, T::Identifier)))
        return startPopulationAlterFulltextIndexAction();
    if (LAIs(1, T::Identifier) && LAIs(2, T::Identifier)) return otherPopulationAlterFulltextIndexAction();
    ThrowNoViableAlt();
}

SimpleAlterFullTextIndexAction* TSqlGrammar::enableDisableAlterFulltextIndexAction() {
    auto* result = Create<SimpleAlterFullTextIndexAction>();
    antlr::RefToken word = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        result->SetSimpleAlterFullTextIndexActionKind(EnableDisableMatcher(
            word.get(), SimpleAlterFullTextIndexActionKind::Enable, SimpleAlterFullTextIndexActionKind::Disable));
        UpdateTokenInfo(result, word.get());
    }
    return result;
}

SimpleAlterFullTextIndexAction* TSqlGrammar::startPopulationAlterFulltextIndexAction() {
    auto* result = Create<SimpleAlterFullTextIndexAction>();
    Word(*this, "START");
    SimpleAlterFullTextIndexActionKind kind{};
    if (LAIs(1, T::Full)) {
        consume();
        kind = SimpleAlterFullTextIndexActionKind::StartFullPopulation;
    } else if (LAIs(1, T::Update)) {
        consume();
        kind = SimpleAlterFullTextIndexActionKind::StartUpdatePopulation;
    } else if (LAIs(1, T::Identifier)) {
        Word(*this, "INCREMENTAL");
        kind = SimpleAlterFullTextIndexActionKind::StartIncrementalPopulation;
    } else {
        ThrowNoViableAlt();
    }
    antlr::RefToken population = Word(*this, "POPULATION");
    if (!IsGuessing()) {
        result->SetSimpleAlterFullTextIndexActionKind(kind);
        UpdateTokenInfo(result, population.get());
    }
    return result;
}

SimpleAlterFullTextIndexAction* TSqlGrammar::otherPopulationAlterFulltextIndexAction() {
    auto* result = Create<SimpleAlterFullTextIndexAction>();
    antlr::RefToken word = MatchToken(T::Identifier);
    antlr::RefToken population = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        SimpleAlterFullTextIndexActionKind kind = SimpleAlterFullTextIndexActionKind::ResumePopulation;
        if (WordIs(word, "STOP")) {
            kind = SimpleAlterFullTextIndexActionKind::StopPopulation;
        } else if (WordIs(word, "PAUSE")) {
            kind = SimpleAlterFullTextIndexActionKind::PausePopulation;
        } else {
            Match(word.get(), "RESUME");
        }
        Match(population.get(), "POPULATION");
        result->SetSimpleAlterFullTextIndexActionKind(kind);
        UpdateTokenInfo(result, population.get());
    }
    return result;
}

AddAlterFullTextIndexAction* TSqlGrammar::addAlterFulltextIndexAction() {
    auto* result = Create<AddAlterFullTextIndexAction>();
    ConsumeToken(T::Add);
    ConsumeToken(T::LeftParenthesis);
    for (;;) {
        FullTextIndexColumn* column = fulltextIndexColumn();
        AddAndUpdateTokenInfo(result, result->Columns(), column);
        if (!LAIs(1, T::Comma)) break;
        consume();
    }
    UpdateTokenInfo(result, MatchTokenPlain(T::RightParenthesis));
    const bool noPopulation = populationOption(result);
    if (!IsGuessing()) result->SetWithNoPopulation(noPopulation);
    return result;
}

DropAlterFullTextIndexAction* TSqlGrammar::dropAlterFulltextIndexAction() {
    auto* result = Create<DropAlterFullTextIndexAction>();
    ConsumeToken(T::Drop);
    ConsumeToken(T::LeftParenthesis);
    for (;;) {
        Identifier* column = identifier();
        AddAndUpdateTokenInfo(result, result->Columns(), column);
        if (!LAIs(1, T::Comma)) break;
        consume();
    }
    UpdateTokenInfo(result, MatchTokenPlain(T::RightParenthesis));
    const bool noPopulation = populationOption(result);
    if (!IsGuessing()) result->SetWithNoPopulation(noPopulation);
    return result;
}

AlterColumnAlterFullTextIndexAction* TSqlGrammar::alterColumnAlterFullTextIndexAction() {
    auto* result = Create<AlterColumnAlterFullTextIndexAction>();
    UpdateTokenInfo(result, MatchTokenPlain(T::Alter));
    ConsumeToken(T::Column);
    FullTextIndexColumn* column = alterFullTextIndexColumn();
    if (!IsGuessing()) result->SetColumn(column);
    const bool noPopulation = populationOption(result);
    if (!IsGuessing()) result->SetWithNoPopulation(noPopulation);
    return result;
}

AlterFullTextIndexAction* TSqlGrammar::setAlterFullTextIndexAction() {
    ConsumeToken(T::Set);
    if (LAIs(1, T::StopList) && Has(GrammarFeature::FullTextStoplists)) return setStoplistAlterFulltextIndexAction();
    // Before search property lists a word after SET always opens the change-tracking
    // action, which then checks its words and its value.
    if (LAIs(1, T::Identifier) && !Has(GrammarFeature::SearchPropertyLists))
        return setChangeTrackingAlterFulltextIndexAction();
    if (NextTokenMatches("CHANGE_TRACKING") && (LAIs(2, T::Off) || LAIs(2, T::EqualsSign) || LAIs(2, T::Identifier)))
        return setChangeTrackingAlterFulltextIndexAction();
    if (NextTokenMatches("SEARCH") && LAIs(2, T::Identifier) && Has(GrammarFeature::SearchPropertyLists))
        return setSearchPropertyListAlterFullTextIndexAction();
    ThrowNoViableAlt();
}

SetStopListAlterFullTextIndexAction* TSqlGrammar::setStoplistAlterFulltextIndexAction() {
    auto* result = Create<SetStopListAlterFullTextIndexAction>();
    StopListFullTextIndexOption* option = stoplistFulltextIndexOption();
    if (!IsGuessing()) result->SetStopListOption(option);
    const bool noPopulation = populationOption(result);
    if (!IsGuessing()) result->SetWithNoPopulation(noPopulation);
    return result;
}

SetSearchPropertyListAlterFullTextIndexAction* TSqlGrammar::setSearchPropertyListAlterFullTextIndexAction() {
    auto* result = Create<SetSearchPropertyListAlterFullTextIndexAction>();
    SearchPropertyListFullTextIndexOption* option = searchPropertyListFullTextIndexOption();
    if (!IsGuessing()) result->SetSearchPropertyListOption(option);
    const bool noPopulation = populationOption(result);
    if (!IsGuessing()) result->SetWithNoPopulation(noPopulation);
    return result;
}

SimpleAlterFullTextIndexAction* TSqlGrammar::setChangeTrackingAlterFulltextIndexAction() {
    auto* result = Create<SimpleAlterFullTextIndexAction>();
    antlr::RefToken word = MatchToken(T::Identifier);
    if (LAIs(1, T::EqualsSign)) consume();
    if (!IsGuessing()) Match(word.get(), "CHANGE_TRACKING");
    antlr::RefToken value;
    SimpleAlterFullTextIndexActionKind kind{};
    if (LAIs(1, T::Off)) {
        value = MatchToken(T::Off);
        kind = SimpleAlterFullTextIndexActionKind::SetChangeTrackingOff;
    } else if (LAIs(1, T::Identifier)) {
        value = MatchToken(T::Identifier);
        if (WordIs(value, "MANUAL")) {
            kind = SimpleAlterFullTextIndexActionKind::SetChangeTrackingManual;
        } else {
            if (!IsGuessing()) Match(value.get(), "AUTO");
            kind = SimpleAlterFullTextIndexActionKind::SetChangeTrackingAuto;
        }
    } else {
        ThrowNoViableAlt();
    }
    if (!IsGuessing()) {
        result->SetSimpleAlterFullTextIndexActionKind(kind);
        UpdateTokenInfo(result, value.get());
    }
    return result;
}

bool TSqlGrammar::populationOption(TSqlFragment* node) {
    if (LAIs(1, T::With) && LAIs(2, T::Identifier)) {
        consume();
        antlr::RefToken no = MatchToken(T::Identifier);
        antlr::RefToken population = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            Match(no.get(), "NO");
            Match(population.get(), "POPULATION");
            UpdateTokenInfo(node, population.get());
        }
        return true;
    }
    if (!Profile().Set(GrammarSet::StatementFollow1).member(LA(1))) ThrowNoViableAlt();
    return false;
}

FullTextIndexColumn* TSqlGrammar::alterFullTextIndexColumn() {
    auto* result = Create<FullTextIndexColumn>();
    Identifier* name = identifier();
    if (!IsGuessing()) result->SetName(name);
    bool add = false;
    if (LAIs(1, T::Add)) {
        add = true;
        consume();
    } else if (LAIs(1, T::Drop)) {
        consume();
    } else {
        ThrowNoViableAlt();
    }
    antlr::RefToken word = Word(*this, "STATISTICAL_SEMANTICS");
    if (!IsGuessing()) {
        result->SetIsStatisticalSemantics(add);
        UpdateTokenInfo(result, word.get());
    }
    return result;
}

}  // namespace kelvra::tsql
