// The FOR clauses at the end of a query: FOR BROWSE, FOR UPDATE [ OF ],
// FOR XML with its mode and directives, FOR JSON with its mode and options.
#include "tsql/grammar/ExpressionSupport.h"
#include "tsql/grammar/AreaSupport.h"
#include "tsql/options/OptionTableClasses.h"
#include "tsql/options/tables/OptionTables.h"

namespace kelvra::tsql {

using namespace expr;

namespace {

using area::WordIs;

}  // namespace

ForClause* TSqlGrammar::forClause() {
    const MatchedToken word = MatchTokenPlain(T::For);
    ForClause* clause = nullptr;
    if (LAIs(1, T::Browse)) {
        clause = browseForClause();
    } else if (LAIs(1, T::Read)) {
        ConsumeToken(T::Read);
        auto* readOnly = Create<ReadOnlyForClause>();
        antlr::RefToken only = MatchToken(T::Identifier);
        if (!IsGuessing()) Match(only.get(), "ONLY");
        UpdateTokenInfo(readOnly, only.get());
        return readOnly;
    } else if (LAIs(1, T::Update)) {
        clause = updateForClause();
    } else if (LAIs(1, T::Identifier) &&
               (!Has(GrammarFeature::ForJson) || (NextTokenMatches("XML") && LAIs(2, T::Identifier)))) {
        // Without FOR JSON any word here is the XML word, checked once the mode is read.
        clause = xmlForClause();
    } else if (Has(GrammarFeature::ForJson) && LAIs(1, T::Identifier) && NextTokenMatches("JSON") &&
               LAIs(2, T::Identifier)) {
        clause = jsonForClause();
    } else {
        ThrowNoViableAlt();
    }
    UpdateTokenInfo(clause, word);
    return clause;
}

ForClause* TSqlGrammar::browseForClause() {
    auto* clause = Create<BrowseForClause>();
    const MatchedToken word = MatchTokenPlain(T::Browse);
    UpdateTokenInfo(clause, word);
    return clause;
}

UpdateForClause* TSqlGrammar::updateForClause() {
    auto* clause = Create<UpdateForClause>();
    const MatchedToken word = MatchTokenPlain(T::Update);
    UpdateTokenInfo(clause, word);
    if (LAIs(1, T::Of)) {
        ConsumeToken(T::Of);
        AddAndUpdateTokenInfo(clause, clause->Columns(), column());
        while (LAIs(1, T::Comma)) {
            ConsumeToken(T::Comma);
            AddAndUpdateTokenInfo(clause, clause->Columns(), column());
        }
    }
    return clause;
}

ForClause* TSqlGrammar::xmlForClause() {
    auto* clause = Create<XmlForClause>();
    antlr::RefToken word = MatchToken(T::Identifier);
    XmlForClauseOption* mode = xmlForClauseMode();
    if (!IsGuessing()) Match(word.get(), "XML");
    AddAndUpdateTokenInfo(clause, clause->Options(), mode);
    XmlForClauseOptions seen = XmlForClauseOptions::None;
    while (LAIs(1, T::Comma)) {
        ConsumeToken(T::Comma);
        XmlForClauseOption* option = xmlParam(seen);
        AddAndUpdateTokenInfo(clause, clause->Options(), option);
        if (!IsGuessing()) seen |= option->XmlForClauseOptions();
    }
    return clause;
}

XmlForClauseOption* TSqlGrammar::xmlForClauseMode() {
    auto* option = Create<XmlForClauseOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    XmlForClauseOptions mode = XmlForClauseOptions::None;
    if (!IsGuessing()) {
        if (!XmlForClauseModeHelper::Instance().TryMatchOption(*word, Profile().VersionFlags(), mode))
            ThrowIncorrectSyntaxErrorException(word.get());
        option->SetXmlForClauseOptions(mode);
        UpdateTokenInfo(option, word.get());
    }
    if (LAIs(1, T::LeftParenthesis) && (LAIs(2, T::AsciiStringLiteral) || LAIs(2, T::UnicodeStringLiteral))) {
        antlr::RefToken open = MatchToken(T::LeftParenthesis);
        StringLiteral* name = stringLiteral();
        const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
        if (!IsGuessing()) {
            if (mode == XmlForClauseOptions::Auto || mode == XmlForClauseOptions::Explicit)
                ThrowIncorrectSyntaxErrorException(open.get());
            option->SetValue(name);
            UpdateTokenInfo(option, close);
        }
    }
    return option;
}

XmlForClauseOption* TSqlGrammar::xmlParam(XmlForClauseOptions seen) {
    auto* option = Create<XmlForClauseOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    XmlForClauseOptions value = XmlForClauseOptions::None;
    if (LAIs(1, T::LeftParenthesis) && (LAIs(2, T::AsciiStringLiteral) || LAIs(2, T::UnicodeStringLiteral))) {
        antlr::RefToken open = MatchToken(T::LeftParenthesis);
        StringLiteral* name = stringLiteral();
        const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
        if (!IsGuessing()) {
            if (!WordIs(word, "XMLSCHEMA") && !WordIs(word, "ROOT")) ThrowIncorrectSyntaxErrorException(open.get());
            option->SetValue(name);
            UpdateTokenInfo(option, close);
        }
    } else if (LAIs(1, T::Identifier)) {
        antlr::RefToken second = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            if (WordIs(word, "BINARY")) {
                Match(second.get(), "BASE64");
                value = XmlForClauseOptions::BinaryBase64;
            } else {
                Match(word.get(), "ELEMENTS");
                if (WordIs(second, "XSINIL")) {
                    value = XmlForClauseOptions::ElementsXsiNil;
                } else {
                    Match(second.get(), "ABSENT");
                    value = XmlForClauseOptions::ElementsAbsent;
                }
            }
            UpdateTokenInfo(option, second.get());
        }
    }
    if (!IsGuessing()) {
        if (value == XmlForClauseOptions::None) {
            if (!XmlForClauseOptionsHelper::Instance().TryMatchOption(*word, Profile().VersionFlags(), value))
                ThrowIncorrectSyntaxErrorException(word.get());
            UpdateTokenInfo(option, word.get());
        }
        option->SetXmlForClauseOptions(value);
        CheckXmlForClauseOptionDuplication(seen, value, word.get());
    }
    return option;
}

ForClause* TSqlGrammar::jsonForClause() {
    auto* clause = Create<JsonForClause>();
    antlr::RefToken word = MatchToken(T::Identifier);
    JsonForClauseOption* mode = jsonForClauseMode();
    if (!IsGuessing()) Match(word.get(), "JSON");
    AddAndUpdateTokenInfo(clause, clause->Options(), mode);
    JsonForClauseOptions seen = JsonForClauseOptions::None;
    while (LAIs(1, T::Comma)) {
        ConsumeToken(T::Comma);
        JsonForClauseOption* option = jsonParam(seen);
        AddAndUpdateTokenInfo(clause, clause->Options(), option);
        if (!IsGuessing()) seen |= option->JsonForClauseOptions();
    }
    return clause;
}

JsonForClauseOption* TSqlGrammar::jsonForClauseMode() {
    auto* option = Create<JsonForClauseOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        JsonForClauseOptions mode = JsonForClauseOptions::None;
        if (!JsonForClauseModeHelper::Instance().TryMatchOption(*word, Profile().VersionFlags(), mode))
            ThrowIncorrectSyntaxErrorException(word.get());
        option->SetJsonForClauseOptions(mode);
        UpdateTokenInfo(option, word.get());
    }
    return option;
}

JsonForClauseOption* TSqlGrammar::jsonParam(JsonForClauseOptions seen) {
    auto* option = Create<JsonForClauseOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    if (LAIs(1, T::LeftParenthesis) && (LAIs(2, T::AsciiStringLiteral) || LAIs(2, T::UnicodeStringLiteral))) {
        antlr::RefToken open = MatchToken(T::LeftParenthesis);
        StringLiteral* name = stringLiteral();
        const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
        if (!IsGuessing()) {
            if (!WordIs(word, "ROOT")) ThrowIncorrectSyntaxErrorException(open.get());
            option->SetValue(name);
            UpdateTokenInfo(option, close);
        }
    }
    if (!IsGuessing()) {
        JsonForClauseOptions value = JsonForClauseOptions::None;
        if (!JsonForClauseOptionsHelper::Instance().TryMatchOption(*word, Profile().VersionFlags(), value))
            ThrowIncorrectSyntaxErrorException(word.get());
        option->SetJsonForClauseOptions(value);
        UpdateTokenInfo(option, word.get());
        const bool conflict =
            HasFlag(seen, value) ||
            (value == JsonForClauseOptions::Root && HasFlag(seen, JsonForClauseOptions::WithoutArrayWrapper)) ||
            (value == JsonForClauseOptions::WithoutArrayWrapper && HasFlag(seen, JsonForClauseOptions::Root));
        if (conflict) ThrowIncorrectSyntaxErrorException(word.get());
    }
    return option;
}

}  // namespace kelvra::tsql
