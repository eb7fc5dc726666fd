// Full-text objects: CREATE FULLTEXT CATALOG, INDEX and STOPLIST, ALTER FULLTEXT
// STOPLIST, ALTER SEARCH PROPERTY LIST, and the pieces the ALTER FULLTEXT
// CATALOG and INDEX rules share with them.
#include "tsql/grammar/ModulesSupport.h"
#include "tsql/grammar/AreaSupport.h"

namespace kelvra::tsql {

using namespace expr;
using modules::Word;
using modules::WordIs;

namespace {

using area::IsName;

bool IsStringToken(TSqlGrammar& p, unsigned k) {
    return p.LAIs(k, T::AsciiStringLiteral) || p.LAIs(k, T::UnicodeStringLiteral);
}

}  // namespace

// ---- dispatch ------------------------------------------------------------------------------------

TSqlStatement* TSqlGrammar::createFulltextStatement() {
    const MatchedToken create = MatchTokenPlain(T::Create);
    Word(*this, "FULLTEXT");
    TSqlStatement* result = nullptr;
    if (LAIs(1, T::Index))
        result = createFulltextIndexStatement();
    else if (LAIs(1, T::StopList) && Has(GrammarFeature::FullTextStoplists))
        result = createFulltextStoplistStatement();
    else if (LAIs(1, T::Identifier))
        result = createFulltextCatalogStatement();
    else
        ThrowNoViableAlt();
    UpdateTokenInfo(result, create);
    return result;
}

TSqlStatement* TSqlGrammar::alterFulltextStatement() {
    const MatchedToken alter = MatchTokenPlain(T::Alter);
    Word(*this, "FULLTEXT");
    TSqlStatement* result = nullptr;
    if (LAIs(1, T::Index))
        result = alterFulltextIndexStatement();
    else if (LAIs(1, T::StopList) && Has(GrammarFeature::FullTextStoplists))
        result = alterFulltextStoplistStatement();
    else if (LAIs(1, T::Identifier))
        result = alterFulltextCatalogStatement();
    else
        ThrowNoViableAlt();
    UpdateTokenInfo(result, alter);
    return result;
}

TSqlStatement* TSqlGrammar::createSearchStatement() {
    const MatchedToken create = MatchTokenPlain(T::Create);
    TSqlStatement* result = createSearchPropertyListStatement();
    UpdateTokenInfo(result, create);
    return result;
}

TSqlStatement* TSqlGrammar::alterSearchStatement() {
    const MatchedToken alter = MatchTokenPlain(T::Alter);
    TSqlStatement* result = alterSearchPropertyListStatement();
    UpdateTokenInfo(result, alter);
    return result;
}

// ---- catalogs ------------------------------------------------------------------------------------

// CATALOG name [ ON FILEGROUP fg ] [ IN PATH 'p' ] [ WITH ACCENT_SENSITIVITY = x ]
// [ AS DEFAULT ] [ AUTHORIZATION owner ]
CreateFullTextCatalogStatement* TSqlGrammar::createFulltextCatalogStatement() {
    RuleScope scope(*this);
    auto* result = Create<CreateFullTextCatalogStatement>();
    antlr::RefToken catalog = MatchToken(T::Identifier);
    Identifier* name = identifier();
    if (!IsGuessing()) {
        Match(catalog.get(), "CATALOG");
        result->SetName(name);
    }
    if (LAIs(1, T::On)) {
        consume();
        antlr::RefToken word = MatchToken(T::Identifier);
        Identifier* fileGroup = identifier();
        if (!IsGuessing()) {
            Match(word.get(), "FILEGROUP");
            result->SetFileGroup(fileGroup);
        }
    }
    if (LAIs(1, T::In)) {
        consume();
        antlr::RefToken word = MatchToken(T::Identifier);
        StringLiteral* path = stringLiteral();
        if (!IsGuessing()) {
            Match(word.get(), "PATH");
            result->SetPath(path);
        }
    }
    if (LAIs(1, T::With) && LAIs(2, T::Identifier)) {
        consume();
        OnOffFullTextCatalogOption* option = accentSensitivity();
        AddAndUpdateTokenInfo(result, result->Options(), option);
    }
    if (LAIs(1, T::As)) {
        consume();
        const MatchedToken def = MatchTokenPlain(T::Default);
        if (!IsGuessing()) {
            UpdateTokenInfo(result, def);
            result->SetIsDefault(true);
        }
    }
    authorizationOpt(result);
    return result;
}

OnOffFullTextCatalogOption* TSqlGrammar::accentSensitivity() {
    auto* result = Create<OnOffFullTextCatalogOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    const OptionState state = optionOnOff(result);
    if (!IsGuessing()) {
        Match(word.get(), "ACCENT_SENSITIVITY");
        result->SetFullTextCatalogOptionKind(FullTextCatalogOptionKind::AccentSensitivity);
        result->SetOptionState(state);
    }
    return result;
}

// ---- indexes -------------------------------------------------------------------------------------

// INDEX ON table [ ( columns ) ] KEY INDEX name [ ON catalog ] [ WITH options ]
CreateFullTextIndexStatement* TSqlGrammar::createFulltextIndexStatement() {
    RuleScope scope(*this);
    auto* result = Create<CreateFullTextIndexStatement>();
    ConsumeToken(T::Index);
    ConsumeToken(T::On);
    SchemaObjectName* table = schemaObjectFourPartName();
    if (!IsGuessing()) result->SetOnName(table);
    if (LAIs(1, T::LeftParenthesis)) {
        consume();
        for (;;) {
            FullTextIndexColumn* column = fulltextIndexColumn();
            AddAndUpdateTokenInfo(result, result->FullTextIndexColumns(), column);
            if (!LAIs(1, T::Comma)) break;
            consume();
        }
        ConsumeToken(T::RightParenthesis);
    } else if (!LAIs(1, T::Key)) {
        ThrowNoViableAlt();
    }
    ConsumeToken(T::Key);
    ConsumeToken(T::Index);
    Identifier* key = identifier();
    if (!IsGuessing()) result->SetKeyIndexName(key);
    if (LAIs(1, T::On)) {
        FullTextCatalogAndFileGroup* catalog = fullTextCatalogAndFileGroup();
        if (!IsGuessing()) result->SetCatalogAndFileGroup(catalog);
    }
    createFulltextOptions(result);
    return result;
}

FullTextIndexColumn* TSqlGrammar::fulltextIndexColumn() {
    RuleScope scope(*this);
    auto* result = Create<FullTextIndexColumn>();
    Identifier* name = identifier();
    if (!IsGuessing()) result->SetName(name);
    if (NextTokenMatches("TYPE") && LAIs(2, T::Column)) {
        consume();
        consume();
        Identifier* type = identifier();
        if (!IsGuessing()) result->SetTypeColumn(type);
    }
    if (NextTokenMatches("LANGUAGE") &&
        (LAIs(2, T::Integer) || LAIs(2, T::HexLiteral) || IsStringToken(*this, 2) || IsName(*this, 2))) {
        IdentifierOrValueExpression* language = languageTerm();
        if (!IsGuessing()) result->SetLanguageTerm(language);
    }
    if (NextTokenMatches("STATISTICAL_SEMANTICS") && Has(GrammarFeature::SemanticSearch)) {
        consume();
        if (!IsGuessing()) result->SetIsStatisticalSemantics(true);
    }
    if (!LAIs(1, T::RightParenthesis) && !LAIs(1, T::Comma)) ThrowNoViableAlt();
    return result;
}

IdentifierOrValueExpression* TSqlGrammar::languageTerm() {
    auto* result = Create<IdentifierOrValueExpression>();
    Word(*this, "LANGUAGE");
    if (LAIs(1, T::Integer)) {
        IntegerLiteral* value = integer();
        if (!IsGuessing()) result->SetValueExpression(value);
    } else if (LAIs(1, T::HexLiteral)) {
        BinaryLiteral* value = binary();
        if (!IsGuessing()) result->SetValueExpression(value);
    } else if (IsStringToken(*this, 1)) {
        StringLiteral* value = stringLiteral();
        if (!IsGuessing()) result->SetValueExpression(value);
    } else if (IsName(*this, 1)) {
        Identifier* value = identifier();
        if (!IsGuessing()) result->SetIdentifier(value);
    } else {
        ThrowNoViableAlt();
    }
    return result;
}

FullTextCatalogAndFileGroup* TSqlGrammar::fullTextCatalogAndFileGroup() {
    auto* result = Create<FullTextCatalogAndFileGroup>();
    UpdateTokenInfo(result, MatchTokenPlain(T::On));
    if (!LAIs(1, T::LeftParenthesis) || !Has(GrammarFeature::FullTextStoplists)) {
        Identifier* catalog = identifier();
        if (!IsGuessing()) result->SetCatalogName(catalog);
        return result;
    }
    consume();
    const bool fileGroupFirst =
        !IsName(*this, 1) || !(LAIs(2, T::RightParenthesis) || LAIs(2, T::Comma));
    if (fileGroupFirst) {
        if (!LAIs(1, T::Identifier) || !IsName(*this, 2)) ThrowNoViableAlt();
        antlr::RefToken word = MatchToken(T::Identifier);
        Identifier* fileGroup = identifier();
        if (!IsGuessing()) {
            Match(word.get(), "FILEGROUP");
            result->SetFileGroupName(fileGroup);
            result->SetFileGroupIsFirst(true);
        }
        if (!LAIs(1, T::RightParenthesis) && !LAIs(1, T::Comma)) ThrowNoViableAlt();
        if (LAIs(1, T::Comma)) {
            consume();
            Identifier* catalog = identifier();
            if (!IsGuessing()) result->SetCatalogName(catalog);
        }
    } else {
        Identifier* catalog = identifier();
        if (!IsGuessing()) result->SetCatalogName(catalog);
        if (LAIs(1, T::Comma)) {
            consume();
            // The word is checked once the name behind it is read, so a
            // missing name is reported before a misspelt FILEGROUP.
            antlr::RefToken word = MatchToken(T::Identifier);
            Identifier* fileGroup = identifier();
            if (!IsGuessing()) {
                Match(word.get(), "FILEGROUP");
                result->SetFileGroupName(fileGroup);
            }
        }
    }
    UpdateTokenInfo(result, MatchTokenPlain(T::RightParenthesis));
    return result;
}

void TSqlGrammar::createFulltextOptions(CreateFullTextIndexStatement* statement) {
    if (!(LAIs(1, T::With) && (LAIs(2, T::StopList) || LAIs(2, T::LeftParenthesis) || LAIs(2, T::Identifier))))
        return;
    // Before stoplists: WITH CHANGE_TRACKING { OFF [, NO POPULATION] | word }, nothing else.
    if (!Has(GrammarFeature::FullTextStoplists)) {
        if (!LAIs(2, T::Identifier)) return;
        consume();
        if (LAIs(2, T::EqualsSign)) {
            consume();
            ThrowNoViableAlt();
        }
        ChangeTrackingFullTextIndexOption* option = changeTrackingFulltextIndexOption();
        if (!IsGuessing()) AddAndUpdateTokenInfo(statement, statement->Options(), option);
        return;
    }
    consume();
    if (LAIs(1, T::LeftParenthesis)) {
        consume();
        createFulltextOptionsList(statement);
        UpdateTokenInfo(statement, MatchTokenPlain(T::RightParenthesis));
    } else {
        createFulltextOptionsList(statement);
    }
}

void TSqlGrammar::createFulltextOptionsList(CreateFullTextIndexStatement* statement) {
    // Before the option lists: one option of each kind at most, a stoplist after
    // a change tracking option or the other way round; the second option must be
    // of the other kind, so a repeated kind fails at its first word.
    if (!Has(GrammarFeature::FullTextIndexOptionLists)) {
        const bool stoplistFirst = LAIs(1, T::StopList);
        if (!stoplistFirst && !LAIs(1, T::Identifier)) ThrowNoViableAlt();
        FullTextIndexOption* first = stoplistFirst ? static_cast<FullTextIndexOption*>(stoplistFulltextIndexOption())
                                                   : changeTrackingFulltextIndexOption();
        if (!IsGuessing()) AddAndUpdateTokenInfo(statement, statement->Options(), first);
        if (!LAIs(1, T::Comma)) return;
        consume();
        FullTextIndexOption* second = stoplistFirst
                                          ? static_cast<FullTextIndexOption*>(changeTrackingFulltextIndexOption())
                                          : stoplistFulltextIndexOption();
        if (!IsGuessing()) AddAndUpdateTokenInfo(statement, statement->Options(), second);
        return;
    }
    std::uint64_t seen = 0;
    for (;;) {
        antlr::RefToken word = LT(1);
        FullTextIndexOption* option = fullTextIndexOption();
        if (!IsGuessing()) {
            const ErrorAt at = HasUntil(GrammarFeature::RepeatedOptionAtWord, GrammarFeature::AtWordAndRemoveChecksDropped) ? ErrorAt(word) : ErrorAt(GetFirstToken(option));
            CheckOptionDuplication(seen, static_cast<std::int32_t>(option->FullTextIndexOptionKind()), at);
            AddAndUpdateTokenInfo(statement, statement->Options(), option);
        }
        if (!LAIs(1, T::Comma)) break;
        consume();
    }
}

FullTextIndexOption* TSqlGrammar::fullTextIndexOption() {
    if (NextTokenMatches("CHANGE_TRACKING") &&
        (LAIs(2, T::Off) || LAIs(2, T::EqualsSign) || LAIs(2, T::Identifier)))
        return changeTrackingFulltextIndexOption();
    if (LAIs(1, T::StopList)) return stoplistFulltextIndexOption();
    if (LAIs(1, T::Identifier) && LAIs(2, T::Identifier) && Has(GrammarFeature::SearchPropertyLists))
        return searchPropertyListFullTextIndexOption();
    ThrowNoViableAlt();
}

ChangeTrackingFullTextIndexOption* TSqlGrammar::changeTrackingFulltextIndexOption() {
    auto* result = Create<ChangeTrackingFullTextIndexOption>();
    antlr::RefToken word = Word(*this, "CHANGE_TRACKING");
    if (!IsGuessing()) {
        UpdateTokenInfo(result, word.get());
        result->SetFullTextIndexOptionKind(FullTextIndexOptionKind::ChangeTracking);
    }
    if (LAIs(1, T::EqualsSign)) consume();
    if (LAIs(1, T::Off)) {
        const MatchedToken off = MatchTokenPlain(T::Off);
        if (!IsGuessing()) {
            UpdateTokenInfo(result, off);
            result->SetChangeTrackingOption(ChangeTrackingOption::Off);
        }
        // Where the options are no list, a comma after OFF always brings NO POPULATION.
        if (LAIs(1, T::Comma) && (LAIs(2, T::Identifier) || !Has(GrammarFeature::FullTextStoplists))) {
            consume();
            Word(*this, "NO");
            antlr::RefToken population = Word(*this, "POPULATION");
            if (!IsGuessing()) {
                UpdateTokenInfo(result, population.get());
                result->SetChangeTrackingOption(ChangeTrackingOption::OffNoPopulation);
            }
        }
    } else if (LAIs(1, T::Identifier)) {
        antlr::RefToken value = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            if (WordIs(value, "MANUAL")) {
                result->SetChangeTrackingOption(ChangeTrackingOption::Manual);
            } else {
                Match(value.get(), "AUTO");
                result->SetChangeTrackingOption(ChangeTrackingOption::Auto);
            }
            UpdateTokenInfo(result, value.get());
        }
    } else {
        ThrowNoViableAlt();
    }
    return result;
}

StopListFullTextIndexOption* TSqlGrammar::stoplistFulltextIndexOption() {
    auto* result = Create<StopListFullTextIndexOption>();
    const MatchedToken word = MatchTokenPlain(T::StopList);
    if (!IsGuessing()) {
        UpdateTokenInfo(result, word);
        result->SetFullTextIndexOptionKind(FullTextIndexOptionKind::StopList);
    }
    if (LAIs(1, T::EqualsSign)) consume();
    if (LAIs(1, T::Off)) {
        const MatchedToken off = MatchTokenPlain(T::Off);
        if (!IsGuessing()) {
            UpdateTokenInfo(result, off);
            result->SetIsOff(true);
        }
    } else {
        Identifier* name = identifier();
        if (!IsGuessing()) result->SetStopListName(name);
    }
    return result;
}

SearchPropertyListFullTextIndexOption* TSqlGrammar::searchPropertyListFullTextIndexOption() {
    auto* result = Create<SearchPropertyListFullTextIndexOption>();
    Word(*this, "SEARCH");
    Word(*this, "PROPERTY");
    Word(*this, "LIST");
    if (!IsGuessing()) result->SetFullTextIndexOptionKind(FullTextIndexOptionKind::SearchPropertyList);
    if (LAIs(1, T::EqualsSign)) consume();
    if (LAIs(1, T::Off)) {
        const MatchedToken off = MatchTokenPlain(T::Off);
        if (!IsGuessing()) {
            UpdateTokenInfo(result, off);
            result->SetIsOff(true);
        }
    } else {
        Identifier* name = identifier();
        if (!IsGuessing()) result->SetPropertyListName(name);
    }
    return result;
}

// ---- stoplists -----------------------------------------------------------------------------------

// STOPLIST name [ FROM { SYSTEM STOPLIST | [ db . ] source } ] [ AUTHORIZATION owner ] ;
CreateFullTextStopListStatement* TSqlGrammar::createFulltextStoplistStatement() {
    RuleScope scope(*this);
    auto* result = Create<CreateFullTextStopListStatement>();
    ConsumeToken(T::StopList);
    Identifier* name = identifier();
    if (!IsGuessing()) result->SetName(name);
    if (LAIs(1, T::From)) {
        consume();
        if (LAIs(1, T::Identifier) && LAIs(2, T::StopList)) {
            Word(*this, "SYSTEM");
            ConsumeToken(T::StopList);
            if (!IsGuessing()) result->SetIsSystemStopList(true);
        } else {
            Identifier* first = identifier();
            if (LAIs(1, T::Dot)) {
                consume();
                Identifier* source = identifier();
                if (!IsGuessing()) {
                    result->SetDatabaseName(first);
                    result->SetSourceStopListName(source);
                }
            } else if (!IsGuessing()) {
                result->SetSourceStopListName(first);
            }
        }
    }
    authorizationOpt(result);
    requiredSemicolon(result, "FullText Stoplist");
    return result;
}

// STOPLIST name { ADD 'word' LANGUAGE x | DROP { 'word' LANGUAGE x | ALL [ LANGUAGE x ] } } ;
AlterFullTextStopListStatement* TSqlGrammar::alterFulltextStoplistStatement() {
    RuleScope scope(*this);
    auto* result = Create<AlterFullTextStopListStatement>();
    ConsumeToken(T::StopList);
    Identifier* name = identifier();
    if (!IsGuessing()) result->SetName(name);
    FullTextStopListAction* action = fulltextStoplistAction();
    if (!IsGuessing()) result->SetAction(action);
    requiredSemicolon(result, "FullText Stoplist");
    return result;
}

FullTextStopListAction* TSqlGrammar::fulltextStoplistAction() {
    if (LAIs(1, T::Add)) return addFulltextStoplistAction();
    if (LAIs(1, T::Drop)) return dropFulltextStoplistAction();
    ThrowNoViableAlt();
}

FullTextStopListAction* TSqlGrammar::addFulltextStoplistAction() {
    auto* result = Create<FullTextStopListAction>();
    ConsumeToken(T::Add);
    StringLiteral* word = stringLiteral();
    IdentifierOrValueExpression* language = languageTerm();
    if (!IsGuessing()) {
        result->SetIsAdd(true);
        result->SetStopWord(word);
        result->SetLanguageTerm(language);
    }
    return result;
}

FullTextStopListAction* TSqlGrammar::dropFulltextStoplistAction() {
    auto* result = Create<FullTextStopListAction>();
    ConsumeToken(T::Drop);
    if (IsStringToken(*this, 1)) {
        StringLiteral* word = stringLiteral();
        IdentifierOrValueExpression* language = languageTerm();
        if (!IsGuessing()) {
            result->SetStopWord(word);
            result->SetLanguageTerm(language);
        }
    } else if (LAIs(1, T::All)) {
        consume();
        if (!IsGuessing()) result->SetIsAll(true);
        if (LAIs(1, T::Identifier) && (LAIs(2, T::Integer) || LAIs(2, T::HexLiteral) || IsStringToken(*this, 2) ||
                                       IsName(*this, 2))) {
            IdentifierOrValueExpression* language = languageTerm();
            if (!IsGuessing()) result->SetLanguageTerm(language);
        }
    } else {
        ThrowNoViableAlt();
    }
    return result;
}

// ---- search property lists ------------------------------------------------------------------------

namespace {

// SEARCH PROPERTY LIST name: the three words are checked after the name.
template <class Statement>
void SearchPropertyListName(TSqlGrammar& p, Statement* statement) {
    antlr::RefToken search = p.MatchToken(T::Identifier);
    antlr::RefToken property = p.MatchToken(T::Identifier);
    antlr::RefToken list = p.MatchToken(T::Identifier);
    Identifier* name = p.identifier();
    if (p.IsGuessing()) return;
    TSqlGrammar::Match(search.get(), "SEARCH");
    TSqlGrammar::Match(property.get(), "PROPERTY");
    TSqlGrammar::Match(list.get(), "LIST");
    statement->SetName(name);
}

}  // namespace

// SEARCH PROPERTY LIST name [ FROM [ database . ] source ] [ AUTHORIZATION owner ] ;
CreateSearchPropertyListStatement* TSqlGrammar::createSearchPropertyListStatement() {
    RuleScope scope(*this);
    auto* result = Create<CreateSearchPropertyListStatement>();
    SearchPropertyListName(*this, result);
    if (LAIs(1, T::From)) {
        consume();
        MultiPartIdentifier* source = multiPartIdentifier(2);
        if (!IsGuessing()) result->SetSourceSearchPropertyList(source);
    } else if (!LAIs(1, T::Authorization) && !Profile().Set(GrammarSet::StatementFollow1).member(LA(1))) {
        ThrowNoViableAlt();
    }
    authorizationOpt(result);
    requiredSemicolon(result, "Search Property List");
    return result;
}

AlterSearchPropertyListStatement* TSqlGrammar::alterSearchPropertyListStatement() {
    RuleScope scope(*this);
    auto* result = Create<AlterSearchPropertyListStatement>();
    SearchPropertyListName(*this, result);
    SearchPropertyListAction* action = searchPropertyListAction();
    if (!IsGuessing()) result->SetAction(action);
    requiredSemicolon(result, "Search Property List");
    return result;
}

SearchPropertyListAction* TSqlGrammar::searchPropertyListAction() {
    if (LAIs(1, T::Add)) return addSearchPropertyListAction();
    if (LAIs(1, T::Drop)) return dropSearchPropertyListAction();
    ThrowNoViableAlt();
}

// ADD 'name' WITH ( PROPERTY_SET_GUID = 'g' , PROPERTY_INT_ID = n [ , PROPERTY_DESCRIPTION = 'd' ] )
AddSearchPropertyListAction* TSqlGrammar::addSearchPropertyListAction() {
    auto* result = Create<AddSearchPropertyListAction>();
    UpdateTokenInfo(result, MatchTokenPlain(T::Add));
    StringLiteral* name = stringLiteral();
    if (!IsGuessing()) result->SetPropertyName(name);
    ConsumeToken(T::With);
    ConsumeToken(T::LeftParenthesis);
    antlr::RefToken guidWord = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    StringLiteral* guid = stringLiteral();
    if (!IsGuessing()) {
        Match(guidWord.get(), "PROPERTY_SET_GUID");
        result->SetPropertySetGuid(guid);
    }
    ConsumeToken(T::Comma);
    antlr::RefToken idWord = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    IntegerLiteral* id = integer();
    if (!IsGuessing()) {
        Match(idWord.get(), "PROPERTY_INT_ID");
        result->SetPropertyIntId(id);
    }
    if (LAIs(1, T::Comma)) {
        consume();
        ConsumeToken(T::Identifier);
        ConsumeToken(T::EqualsSign);
        StringLiteral* description = stringLiteral();
        if (!IsGuessing()) result->SetPropertyDescription(description);
    } else if (!LAIs(1, T::RightParenthesis)) {
        ThrowNoViableAlt();
    }
    UpdateTokenInfo(result, MatchTokenPlain(T::RightParenthesis));
    return result;
}

DropSearchPropertyListAction* TSqlGrammar::dropSearchPropertyListAction() {
    auto* result = Create<DropSearchPropertyListAction>();
    UpdateTokenInfo(result, MatchTokenPlain(T::Drop));
    StringLiteral* name = stringLiteral();
    if (!IsGuessing()) result->SetPropertyName(name);
    return result;
}

}  // namespace kelvra::tsql
