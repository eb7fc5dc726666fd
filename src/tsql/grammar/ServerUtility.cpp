// The small session and server statements: USE, LINENO, CHECKPOINT,
// RECONFIGURE, SHUTDOWN, SETUSER, PRINT and the three KILL statements.
#include "tsql/grammar/ExpressionSupport.h"
#include "tsql/errors/ParseErrorMessages.h"

namespace kelvra::tsql {

using namespace expr;

namespace {

// The statement ends here: LA(1) can follow a statement and, when
// `secondToo`, LA(2) can stand second in one.
void StatementEnds(TSqlGrammar& p, bool secondToo) {
    if (!p.Profile().Set(GrammarSet::StatementFollow1).member(p.LA(1)) ||
        (secondToo && !p.Profile().Set(GrammarSet::StatementFollow2).member(p.LA(2))))
        p.ThrowNoViableAlt();
}

// WITH word: true, and the statement widened over the word, when LA(1) is
// WITH and LA(2) an Identifier, whose text must be `word` (SQL46005).
// Otherwise the statement must end here (see StatementEnds).
bool WithWord(TSqlGrammar& p, TSqlFragment* statement, std::string_view word, bool secondToo = true) {
    if (!p.LAIs(1, T::With) || !p.LAIs(2, T::Identifier)) {
        StatementEnds(p, secondToo);
        return false;
    }
    p.ConsumeToken(T::With);
    antlr::RefToken found = p.MatchToken(T::Identifier);
    if (!p.IsGuessing()) TSqlGrammar::Match(found.get(), word);
    p.UpdateTokenInfo(statement, found.get());
    return true;
}

// A statement of class S opened by its keyword.
template <class S>
S* Opened(TSqlGrammar& p, TSqlTokenType keyword) {
    auto* statement = p.Create<S>();
    const TSqlParserRuntime::MatchedToken token = p.MatchTokenPlain(keyword);
    p.UpdateTokenInfo(statement, token);
    return statement;
}

// A non-reserved word that the statement needs; checked outside guessing.
void Word(TSqlGrammar& p, std::string_view word) {
    antlr::RefToken token = p.MatchToken(T::Identifier);
    if (!p.IsGuessing()) TSqlGrammar::Match(token.get(), word);
}

}  // namespace

// USE database
TSqlStatement* TSqlGrammar::useStatement() {
    auto* statement = Opened<UseStatement>(*this, T::Use);
    Identifier* name = identifier();
    if (!IsGuessing()) statement->SetDatabaseName(name);
    return statement;
}

// LINENO integer
TSqlStatement* TSqlGrammar::lineNoStatement() {
    auto* statement = Opened<LineNoStatement>(*this, T::LineNo);
    IntegerLiteral* line = integer();
    if (!IsGuessing()) statement->SetLineNo(line);
    return statement;
}

// CHECKPOINT [ duration ]
TSqlStatement* TSqlGrammar::checkpointStatement() {
    auto* statement = Opened<CheckpointStatement>(*this, T::Checkpoint);
    if (LAIs(1, T::Integer) && Has(GrammarFeature::CheckpointDuration)) {
        IntegerLiteral* duration = integer();
        if (!IsGuessing()) statement->SetDuration(duration);
    } else {
        StatementEnds(*this, false);
    }
    return statement;
}

// RECONFIGURE [ WITH OVERRIDE ]
TSqlStatement* TSqlGrammar::reconfigureStatement() {
    auto* statement = Opened<ReconfigureStatement>(*this, T::Reconfigure);
    if (WithWord(*this, statement, "OVERRIDE") && !IsGuessing()) statement->SetWithOverride(true);
    return statement;
}

// SHUTDOWN [ WITH NOWAIT ]
TSqlStatement* TSqlGrammar::shutdownStatement() {
    auto* statement = Opened<ShutdownStatement>(*this, T::Shutdown);
    if (WithWord(*this, statement, "NOWAIT") && !IsGuessing()) statement->SetWithNoWait(true);
    return statement;
}

// SETUSER [ user [ WITH NORESET ] ]
TSqlStatement* TSqlGrammar::setUserStatement() {
    auto* statement = Opened<SetUserStatement>(*this, T::SetUser);
    if (LAIs(1, T::AsciiStringLiteral) || LAIs(1, T::UnicodeStringLiteral) || LAIs(1, T::Variable)) {
        ValueExpression* user = stringOrVariable();
        if (!IsGuessing()) statement->SetUserName(user);
        if (WithWord(*this, statement, "NORESET") && !IsGuessing()) statement->SetWithNoReset(true);
    } else {
        StatementEnds(*this, false);
    }
    return statement;
}

// PRINT expression
TSqlStatement* TSqlGrammar::printStatement() {
    auto* statement = Opened<PrintStatement>(*this, T::Print);
    ScalarExpression* value = expressionBinaryPri2(NoFlags);
    if (!IsGuessing()) statement->SetExpression(value);
    return statement;
}

// ---- KILL ---------------------------------------------------------------------------------

TSqlStatement* TSqlGrammar::killStatements() {
    static constexpr TokenSet kSessionStart = {T::Minus, T::Integer, T::AsciiStringLiteral,
                                               T::UnicodeStringLiteral};
    const MatchedToken kill = MatchTokenPlain(T::Kill);
    TSqlStatement* statement = nullptr;
    if (kSessionStart.member(LA(1)))
        statement = killStatement();
    else if (!Has(GrammarFeature::KillNotificationsAndStatsJobs))
        ThrowNoViableAlt();
    else if (NextTokenMatches("QUERY") && LAIs(2, T::Identifier))
        statement = killQueryNotificationSubscriptionStatement();
    else if (LAIs(1, T::Identifier) && LAIs(2, T::Identifier))
        statement = killStatsJobStatement();
    else
        ThrowNoViableAlt();
    UpdateTokenInfo(statement, kill);
    return statement;
}

// { [ - ] session | 'unit of work' } [ WITH STATUSONLY ]
KillStatement* TSqlGrammar::killStatement() {
    auto* statement = Create<KillStatement>();
    ScalarExpression* parameter = nullptr;
    if (LAIs(1, T::Minus) || LAIs(1, T::Integer))
        parameter = signedInteger();
    else if (LAIs(1, T::AsciiStringLiteral) || LAIs(1, T::UnicodeStringLiteral))
        parameter = stringLiteral();
    else
        ThrowNoViableAlt();
    if (!IsGuessing()) statement->SetParameter(parameter);
    if (WithWord(*this, statement, "STATUSONLY", false) && !IsGuessing()) statement->SetWithStatusOnly(true);
    return statement;
}

// QUERY NOTIFICATION SUBSCRIPTION { ALL | id }
KillQueryNotificationSubscriptionStatement* TSqlGrammar::killQueryNotificationSubscriptionStatement() {
    auto* statement = Create<KillQueryNotificationSubscriptionStatement>();
    Word(*this, "QUERY");
    Word(*this, "NOTIFICATION");
    Word(*this, "SUBSCRIPTION");
    if (LAIs(1, T::All)) {
        const MatchedToken all = MatchTokenPlain(T::All);
        if (!IsGuessing()) statement->SetIsAll(true);
        UpdateTokenInfo(statement, all);
    } else if (LAIs(1, T::Integer)) {
        IntegerLiteral* id = integer();
        if (!IsGuessing()) statement->SetSubscriptionId(id);
    } else {
        ThrowNoViableAlt();
    }
    return statement;
}

// STATS JOB [ - ] id
KillStatsJobStatement* TSqlGrammar::killStatsJobStatement() {
    auto* statement = Create<KillStatsJobStatement>();
    Word(*this, "STATS");
    Word(*this, "JOB");
    ScalarExpression* job = signedInteger();
    if (!IsGuessing()) statement->SetJobId(job);
    return statement;
}

// ---- the required semicolon -------------------------------------------------------------

void TSqlGrammar::requiredSemicolon(TSqlFragment* statement, std::string_view name) {
    const TokenSet after = Profile().Set(GrammarSet::StatementFollow1) |
                           TokenSet{T::Label, T::End, T::LeftParenthesis, T::Identifier};
    if (LAIs(1, T::Semicolon) && after.member(LA(2))) {
        const MatchedToken semicolon = MatchTokenPlain(T::Semicolon);
        UpdateTokenInfo(statement, semicolon);
    } else if (after.member(LA(1)) && Profile().Set(GrammarSet::StatementFollow2).member(LA(2))) {
        if (!IsGuessing()) {
            const text::String shown = text::FromAscii(name);
            ThrowParseErrorException("SQL46097", GetFirstToken(statement), TSqlParserResource::SQL46097Message,
                                     {shown});
        }
    } else {
        ThrowNoViableAlt();
    }
}

}  // namespace kelvra::tsql
