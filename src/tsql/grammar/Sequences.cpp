// CREATE SEQUENCE and ALTER SEQUENCE with their options.
#include "tsql/grammar/AreaSupport.h"

namespace kelvra::tsql {

using namespace area;

namespace {
using T = TSqlTokenType;

// What may stand second in an option of CREATE SEQUENCE (the list goes on
// while LA(2) is one of these).
bool CreateOptionSecond(TSqlGrammar& p, int k) {
    static constexpr TokenSet kMore{T::As,     T::By,      T::Double,  T::National,
                                    T::Plus,   T::Minus,   T::Integer, T::Numeric, T::QuotedIdentifier};
    return p.Profile().Set(GrammarSet::StatementFollow1).member(p.LA(k)) || kMore.member(p.LA(k));
}

bool SignOrNumber(TSqlGrammar& p, int k) {
    return p.LAIs(k, T::Plus) || p.LAIs(k, T::Minus) || p.LAIs(k, T::Integer) || p.LAIs(k, T::Numeric);
}

bool AtStatementFollow(TSqlGrammar& p, int k) { return p.Profile().Set(GrammarSet::StatementFollow1).member(p.LA(k)); }

// What may stand second in a common option: the statement-follow set, AS, BY, a sign or a number.
bool CommonOptionSecond(TSqlGrammar& p, int k) {
    return AtStatementFollow(p, k) || p.LAIs(k, T::As) || p.LAIs(k, T::By) || SignOrNumber(p, k);
}

}  // namespace

// ---- statements -------------------------------------------------------------------------------

TSqlStatement* TSqlGrammar::createSequenceStatement() {
    return headedStatement<CreateSequenceStatement>(T::Create, [&](CreateSequenceStatement* result) {
        antlr::RefToken word = MatchToken(T::Identifier);
        SchemaObjectName* name = schemaObjectTwoPartName();
        if (!IsGuessing()) {
            result->SetName(name);
            Match(word.get(), "SEQUENCE");
        }
        if ((LAIs(1, T::As) || LAIs(1, T::Identifier)) && CreateOptionSecond(*this, 2))
            createSequenceOptionList(result);
        else
            requireStatementEnd(true);
    });
}

TSqlStatement* TSqlGrammar::alterSequenceStatement() {
    return headedStatement<AlterSequenceStatement>(T::Alter, [&](AlterSequenceStatement* result) {
        antlr::RefToken word = MatchToken(T::Identifier);
        SchemaObjectName* name = schemaObjectTwoPartName();
        if (!IsGuessing()) {
            Match(word.get(), "SEQUENCE");
            result->SetName(name);
        }
        if (LAIs(1, T::Identifier) && (LAIs(2, T::By) || SignOrNumber(*this, 2) || AtStatementFollow(*this, 2)))
            alterSequenceOptionList(result);
        else
            requireStatementEnd(true);
    });
}

// ---- option lists --------------------------------------------------------------------------------

void TSqlGrammar::createSequenceOptionList(CreateSequenceStatement* statement) {
    std::uint64_t seen = 0;
    while ((LAIs(1, T::As) || LAIs(1, T::Identifier)) && CreateOptionSecond(*this, 2)) {
        antlr::RefToken first = LT(1);
        SequenceOption* option = createSequenceOptionListElement();
        if (!IsGuessing()) {
            CheckOptionDuplication(seen, static_cast<std::int32_t>(option->SequenceOptionKind()), first.get());
            AddAndUpdateTokenInfo(statement, statement->SequenceOptions(), option);
        }
    }
}

SequenceOption* TSqlGrammar::createSequenceOptionListElement() {
    if (LAIs(1, T::As)) return sequenceDatatypeOptionListElement();
    if (LAIs(1, T::Identifier) && LAIs(2, T::With) && NextTokenMatches("START"))
        return sequenceStartOptionListElement();
    if (LAIs(1, T::Identifier) && CommonOptionSecond(*this, 2)) return commonSequenceOptionListElement();
    ThrowNoViableAlt();
}

void TSqlGrammar::alterSequenceOptionList(AlterSequenceStatement* statement) {
    std::uint64_t seen = 0;
    bool first = true;
    while (LAIs(1, T::Identifier) && (LAIs(2, T::By) || SignOrNumber(*this, 2) || AtStatementFollow(*this, 2))) {
        antlr::RefToken word = LT(1);
        SequenceOption* option = alterSequenceOptionListElement();
        if (!IsGuessing()) {
            CheckOptionDuplication(seen, static_cast<std::int32_t>(option->SequenceOptionKind()), word.get());
            AddAndUpdateTokenInfo(statement, statement->SequenceOptions(), option);
        }
        first = false;
    }
    if (first) ThrowNoViableAlt();
}

SequenceOption* TSqlGrammar::alterSequenceOptionListElement() {
    if (LAIs(1, T::Identifier) && NextTokenMatches("RESTART") && AtStatementFollow(*this, 2))
        return sequenceRestartOptionListElement();
    if (LAIs(1, T::Identifier) && (LAIs(2, T::By) || SignOrNumber(*this, 2) || AtStatementFollow(*this, 2)))
        return commonSequenceOptionListElement();
    ThrowNoViableAlt();
}

SequenceOption* TSqlGrammar::commonSequenceOptionListElement() {
    if (!LAIs(1, T::Identifier)) ThrowNoViableAlt();
    if ((AtStatementFollow(*this, 2) || LAIs(2, T::As) || SignOrNumber(*this, 2)) && NextTokenMatches("CACHE"))
        return sequenceCacheOptionListElement();
    if ((AtStatementFollow(*this, 2) || LAIs(2, T::As)) && NextTokenMatches("CYCLE"))
        return sequenceCycleOptionListElement();
    if (LAIs(2, T::By) && NextTokenMatches("INCREMENT")) return sequenceIncrementOptionListElement();
    if (LAIs(2, T::Identifier) && NextTokenMatches("NO")) return sequenceNoOptionListElement();
    if (SignOrNumber(*this, 2)) return sequenceMinMaxOptionListElement();
    ThrowNoViableAlt();
}

// ---- options -------------------------------------------------------------------------------------

DataTypeSequenceOption* TSqlGrammar::sequenceDatatypeOptionListElement() {
    auto* option = Create<DataTypeSequenceOption>();
    UpdateTokenInfo(option, MatchTokenPlain(T::As));
    DataTypeReference* type = scalarDataType();
    if (!IsGuessing()) {
        option->SetSequenceOptionKind(SequenceOptionKind::As);
        option->SetDataType(type);
    }
    return option;
}

// START WITH n
ScalarExpressionSequenceOption* TSqlGrammar::sequenceStartOptionListElement() {
    auto* option = Create<ScalarExpressionSequenceOption>();
    UpdateTokenInfo(option, MatchTokenPlain(T::Identifier));
    ConsumeToken(T::With);
    ScalarExpression* value = seedIncrement();
    if (!IsGuessing()) {
        option->SetSequenceOptionKind(SequenceOptionKind::Start);
        option->SetValue(value);
    }
    return option;
}

// INCREMENT BY n
ScalarExpressionSequenceOption* TSqlGrammar::sequenceIncrementOptionListElement() {
    auto* option = Create<ScalarExpressionSequenceOption>();
    UpdateTokenInfo(option, MatchTokenPlain(T::Identifier));
    ConsumeToken(T::By);
    ScalarExpression* value = seedIncrement();
    if (!IsGuessing()) {
        option->SetSequenceOptionKind(SequenceOptionKind::Increment);
        option->SetValue(value);
    }
    return option;
}

// CACHE [ n ]
ScalarExpressionSequenceOption* TSqlGrammar::sequenceCacheOptionListElement() {
    auto* option = Create<ScalarExpressionSequenceOption>();
    UpdateTokenInfo(option, MatchTokenPlain(T::Identifier));
    if (!IsGuessing()) option->SetSequenceOptionKind(SequenceOptionKind::Cache);
    if (SignOrNumber(*this, 1)) {
        ScalarExpression* value = seedIncrement();
        if (!IsGuessing()) option->SetValue(value);
    } else if (!AtStatementFollow(*this, 1) && !LAIs(1, T::As)) {
        ThrowNoViableAlt();
    }
    return option;
}

SequenceOption* TSqlGrammar::sequenceCycleOptionListElement() {
    auto* option = Create<SequenceOption>();
    UpdateTokenInfo(option, MatchTokenPlain(T::Identifier));
    if (!IsGuessing()) option->SetSequenceOptionKind(SequenceOptionKind::Cycle);
    return option;
}

// { MINVALUE | MAXVALUE } n: the word is checked after the number.
ScalarExpressionSequenceOption* TSqlGrammar::sequenceMinMaxOptionListElement() {
    auto* option = Create<ScalarExpressionSequenceOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    UpdateTokenInfo(option, word.get());
    ScalarExpression* value = seedIncrement();
    if (!IsGuessing()) {
        if (WordIs(word, "MINVALUE")) {
            option->SetSequenceOptionKind(SequenceOptionKind::MinValue);
        } else {
            Match(word.get(), "MAXVALUE");
            option->SetSequenceOptionKind(SequenceOptionKind::MaxValue);
        }
        option->SetValue(value);
    }
    return option;
}

// NO { MINVALUE | MAXVALUE | CACHE | CYCLE }: the kind of the option it negates.
SequenceOption* TSqlGrammar::sequenceNoOptionListElement() {
    auto* option = Create<SequenceOption>();
    const MatchedToken no = MatchTokenPlain(T::Identifier);
    antlr::RefToken word = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        UpdateTokenInfo(option, no);
        UpdateTokenInfo(option, word.get());
        SequenceOptionKind kind = SequenceOptionKind::Cycle;
        if (WordIs(word, "MINVALUE"))
            kind = SequenceOptionKind::MinValue;
        else if (WordIs(word, "MAXVALUE"))
            kind = SequenceOptionKind::MaxValue;
        else if (WordIs(word, "CACHE"))
            kind = SequenceOptionKind::Cache;
        else
            Match(word.get(), "Cycle");
        option->SetSequenceOptionKind(kind);
        option->SetIsNoValue(true);
    }
    return option;
}

// RESTART [ WITH n ]
ScalarExpressionSequenceOption* TSqlGrammar::sequenceRestartOptionListElement() {
    auto* option = Create<ScalarExpressionSequenceOption>();
    UpdateTokenInfo(option, MatchTokenPlain(T::Identifier));
    if (!IsGuessing()) option->SetSequenceOptionKind(SequenceOptionKind::Restart);
    if (LAIs(1, T::With) && SignOrNumber(*this, 2)) {
        consume();
        ScalarExpression* value = seedIncrement();
        if (!IsGuessing()) option->SetValue(value);
    } else {
        requireStatementEnd(true);
    }
    return option;
}

}  // namespace kelvra::tsql
