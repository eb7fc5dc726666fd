// Control of flow: the BEGIN dispatch, BEGIN...END blocks, TRY...CATCH, IF,
// WHILE, BREAK, CONTINUE, GOTO, labels and RETURN.
#include "tsql/grammar/ExpressionSupport.h"
#include "tsql/parsers/options/tables/OptionTables.h"

namespace kelvra::tsql {

using namespace expr;

namespace {

// A statement of class S opened by its keyword.
template <class S>
S* OpenedBy(TSqlGrammar& p, TSqlTokenType keyword) {
    auto* statement = p.Create<S>();
    antlr::RefToken token = p.MatchToken(keyword);
    p.UpdateTokenInfo(statement, token.get());
    return statement;
}

// A non-reserved word that must read `word` (SQL46005 otherwise, outside guessing).
antlr::RefToken Word(TSqlGrammar& p, std::string_view word) {
    antlr::RefToken token = p.MatchToken(T::Identifier);
    if (!p.IsGuessing()) TSqlGrammar::Match(token.get(), word);
    return token;
}

// The token after the first one of a statement inside a block: not an
// operator or anything that cannot stand second in a statement.
bool CanStandSecond(TSqlGrammar& p) {
    return p.Profile().Set(GrammarSet::StatementFollow2).member(p.LA(2)) && !p.LAIs(2, T::Go) &&
           !p.LAIs(2, T::EndOfFile);
}

}  // namespace

void TSqlGrammar::skipStatementSemicolons() {
    while (LAIs(1, T::Semicolon)) consume();
}

void TSqlGrammar::requireStatementEnd(bool secondToo) {
    if (!Profile().Set(GrammarSet::StatementFollow1).member(LA(1)) ||
        (secondToo && !Profile().Set(GrammarSet::StatementFollow2).member(LA(2))))
        ThrowNoViableAlt();
}

// ---- BEGIN -------------------------------------------------------------------------------

TSqlStatement* TSqlGrammar::beginStatements() {
    if (LAIs(2, T::Distributed) || LAIs(2, T::Tran) || LAIs(2, T::Transaction)) {
        const bool transaction = Guess([&] {
            MatchToken(T::Begin);
            if (LAIs(1, T::Distributed)) consume();
            if (!LAIs(1, T::Tran) && !LAIs(1, T::Transaction)) ThrowNoViableAlt();
            consume();
        });
        if (transaction) return beginTransactionStatement();
    }
    if (LAIs(2, T::Identifier) && TokenMatches(2, "TRY")) return tryCatchStatement();
    if (LAIs(2, T::Identifier) && TokenMatches(2, "CONVERSATION")) return beginConversationTimerStatement();
    if (LAIs(2, T::Semicolon) || Profile().Set(GrammarSet::StatementStart).member(LA(2)))
        return beginEndBlockStatement();
    ThrowNoViableAlt();
}

StatementList* TSqlGrammar::blockStatementList(bool required, bool& failed) {
    RuleScope scope(*this);
    auto* list = Create<StatementList>();
    skipStatementSemicolons();
    const TokenSet& starts = Profile().Set(GrammarSet::StatementStart);
    bool any = false;
    while (starts.member(LA(1)) && CanStandSecond(*this) && IsStatementIsNext()) {
        TSqlStatement* inner = statement();
        optSemicolons(inner);
        any = true;
        if (inner != nullptr) {
            // The list keeps no token range of its own.
            if (!IsGuessing()) list->Statements().Add(Arena(), inner);
        } else if (!IsGuessing()) {
            // The error is recorded; at the end of the batch give up quietly.
            ThrowIfEndOfFileOrBatch();
            failed = true;
        }
    }
    if (required && !any) ThrowNoViableAlt();
    return list;
}

// BEGIN { ; } statement { statement } END
TSqlStatement* TSqlGrammar::beginEndBlockStatement() {
    RuleScope scope(*this);
    auto* block = OpenedBy<BeginEndBlockStatement>(*this, T::Begin);
    // BEGIN ATOMIC WITH ( ... ) is not read yet.
    if (LAIs(1, T::Identifier) && LAIs(2, T::With)) ThrowNoViableAlt();
    if (!LAIs(1, T::Semicolon) &&
        (!Profile().Set(GrammarSet::StatementStart).member(LA(1)) || !CanStandSecond(*this)))
        ThrowNoViableAlt();
    bool failed = false;
    StatementList* list = blockStatementList(true, failed);
    antlr::RefToken end = MatchToken(T::End);
    if (IsGuessing()) return block;
    block->SetStatementList(list);
    UpdateTokenInfo(block, end.get());
    return failed ? nullptr : block;
}

// BEGIN TRY statements END TRY BEGIN CATCH [ statements ] END CATCH
TSqlStatement* TSqlGrammar::tryCatchStatement() {
    RuleScope scope(*this);
    auto* result = OpenedBy<TryCatchStatement>(*this, T::Begin);
    Word(*this, "TRY");
    bool failed = false;
    StatementList* tryList = blockStatementList(true, failed);
    if (!IsGuessing()) result->SetTryStatements(tryList);
    MatchToken(T::End);
    Word(*this, "TRY");
    MatchToken(T::Begin);
    Word(*this, "CATCH");
    StatementList* catchList = blockStatementList(false, failed);
    if (!IsGuessing()) result->SetCatchStatements(catchList);
    MatchToken(T::End);
    antlr::RefToken last = Word(*this, "CATCH");
    UpdateTokenInfo(result, last.get());
    return failed && !IsGuessing() ? nullptr : result;
}

// ---- IF and WHILE --------------------------------------------------------------------------

// IF condition statement [ ELSE statement ]
TSqlStatement* TSqlGrammar::ifStatement() {
    RuleScope scope(*this);
    auto* result = OpenedBy<IfStatement>(*this, T::If);
    BooleanExpression* condition = booleanExpressionOr(NoFlags);
    if (!IsGuessing()) result->SetPredicate(condition);
    bool failed = false;
    TSqlStatement* then = statement();
    optSemicolons(then);
    if (!IsGuessing()) {
        if (then == nullptr)
            failed = true;
        else
            result->SetThenStatement(then);
    }
    if (LAIs(1, T::Else) && Profile().Set(GrammarSet::StatementStart).member(LA(2))) {
        MatchToken(T::Else);
        TSqlStatement* otherwise = statement();
        optSemicolons(otherwise);
        if (!IsGuessing()) {
            if (otherwise == nullptr)
                failed = true;
            else
                result->SetElseStatement(otherwise);
        }
    } else {
        // An ELSE that no statement follows is left to the enclosing rule.
        requireStatementEnd(true);
    }
    return failed ? nullptr : result;
}

// WHILE condition statement
TSqlStatement* TSqlGrammar::whileStatement() {
    RuleScope scope(*this);
    auto* result = OpenedBy<WhileStatement>(*this, T::While);
    BooleanExpression* condition = booleanExpressionOr(NoFlags);
    if (!IsGuessing()) result->SetPredicate(condition);
    TSqlStatement* body = statement();
    optSemicolons(body);
    if (IsGuessing()) return result;
    if (body == nullptr) return nullptr;
    result->SetStatement(body);
    return result;
}

// ---- jumps -----------------------------------------------------------------------------------

TSqlStatement* TSqlGrammar::breakStatement() { return OpenedBy<BreakStatement>(*this, T::Break); }

TSqlStatement* TSqlGrammar::continueStatement() { return OpenedBy<ContinueStatement>(*this, T::Continue); }

// GOTO label
TSqlStatement* TSqlGrammar::gotoStatement() {
    auto* result = OpenedBy<GoToStatement>(*this, T::GoTo);
    Identifier* label = nonQuotedIdentifier();
    if (!IsGuessing()) result->SetLabelName(label);
    return result;
}

// name:   (one Label token, its colon kept in the value)
TSqlStatement* TSqlGrammar::labelStatement() {
    antlr::RefToken label = LT(1);
    auto* result = OpenedBy<LabelStatement>(*this, T::Label);
    if (!IsGuessing()) result->SetValue(TextOf(label));
    return result;
}

// RETURN [ expression ]
TSqlStatement* TSqlGrammar::returnStatement() {
    RuleScope scope(*this);
    auto* result = OpenedBy<ReturnStatement>(*this, T::Return);
    // The expression is taken only when one forms; otherwise RETURN stands alone.
    if (Profile().Set(GrammarSet::ExpressionStart).member(LA(1)) &&
        Guess([&] { expressionBinaryPri2(NoFlags); })) {
        ScalarExpression* value = expressionBinaryPri2(NoFlags);
        if (!IsGuessing()) result->SetExpression(value);
        return result;
    }
    requireStatementEnd(true);
    return result;
}

// ---- RAISERROR, THROW and WAITFOR -------------------------------------------------------------------

ScalarExpression* TSqlGrammar::signedIntegerOrStringOrVariable() {
    switch (LAType(1)) {
        case T::Minus:
        case T::Integer: return signedInteger();
        case T::AsciiStringLiteral:
        case T::UnicodeStringLiteral: return stringLiteral();
        case T::Variable: return variable();
        default: ThrowNoViableAlt();
    }
}

TSqlStatement* TSqlGrammar::raiseErrorStatement() {
    auto* result = OpenedBy<RaiseErrorStatement>(*this, T::Raiserror);
    antlr::RefToken open = MatchToken(T::LeftParenthesis);
    UpdateTokenInfo(result, open.get());
    ScalarExpression* message = signedIntegerOrStringOrVariable();
    MatchToken(T::Comma);
    ScalarExpression* severity = signedIntegerOrVariable();
    MatchToken(T::Comma);
    ScalarExpression* state = signedIntegerOrVariable();
    if (!IsGuessing()) {
        result->SetFirstParameter(message);
        result->SetSecondParameter(severity);
        result->SetThirdParameter(state);
    }
    while (LAIs(1, T::Comma)) {
        consume();
        ScalarExpression* argument = possibleNegativeConstant();
        AddAndUpdateTokenInfo(result, result->OptionalParameters(), argument);
    }
    antlr::RefToken close = MatchToken(T::RightParenthesis);
    UpdateTokenInfo(result, close.get());
    if (LAIs(1, T::With) && LAIs(2, T::Identifier)) {
        consume();
        std::uint32_t options = 0;
        for (;;) {
            antlr::RefToken word = MatchToken(T::Identifier);
            UpdateTokenInfo(result, word.get());
            if (!IsGuessing())
                options |= static_cast<std::uint32_t>(
                    RaiseErrorOptionsHelper::Instance().MatchOption(*word, Profile().VersionFlags()));
            if (!LAIs(1, T::Comma)) break;
            consume();
        }
        if (!IsGuessing()) result->SetRaiseErrorOptions(static_cast<RaiseErrorOptions>(options));
        return result;
    }
    requireStatementEnd(true);
    return result;
}

TSqlStatement* TSqlGrammar::throwStatement() {
    static constexpr TokenSet kArgumentFirst{T::Integer, T::Variable};
    if (!(Profile().Set(GrammarSet::StatementFollow1) | kArgumentFirst).member(LA(2))) ThrowNoViableAlt();
    auto* result = Create<ThrowStatement>();
    antlr::RefToken word = Word(*this, "THROW");
    UpdateTokenInfo(result, word.get());
    if (kArgumentFirst.member(LA(1))) {
        ValueExpression* number = integerOrVariable();
        MatchToken(T::Comma);
        ValueExpression* message = stringOrVariable();
        MatchToken(T::Comma);
        ValueExpression* state = integerOrVariable();
        if (!IsGuessing()) {
            result->SetErrorNumber(number);
            result->SetMessage(message);
            result->SetState(state);
        }
    } else if (!Profile().Set(GrammarSet::StatementFollow1).member(LA(1))) {
        ThrowNoViableAlt();
    }
    return result;
}

TSqlStatement* TSqlGrammar::waitForStatement() {
    auto* result = OpenedBy<WaitForStatement>(*this, T::WaitFor);
    if (LAIs(1, T::LeftParenthesis)) {
        consume();
        WaitForSupportedStatement* inner = waitforInnerStatement();
        antlr::RefToken close = MatchToken(T::RightParenthesis);
        if (!IsGuessing()) {
            result->SetStatement(inner);
            result->SetWaitForOption(WaitForOption::Statement);
            UpdateTokenInfo(result, close.get());
        }
        if (LAIs(1, T::Comma)) {
            consume();
            antlr::RefToken timeout = MatchToken(T::Identifier);
            ScalarExpression* value = signedIntegerOrVariable();
            if (!IsGuessing()) {
                Match(timeout.get(), "TIMEOUT");
                result->SetTimeout(value);
            }
        } else if (!Profile().Set(GrammarSet::StatementFollow1).member(LA(1))) {
            ThrowNoViableAlt();
        }
        return result;
    }
    if (LAIs(1, T::Identifier)) {
        antlr::RefToken word = MatchToken(T::Identifier);
        ValueExpression* value = stringOrVariable();
        if (!IsGuessing()) {
            result->SetWaitForOption(WaitForOptionHelper::Instance().MatchOption(*word, Profile().VersionFlags()));
            result->SetParameter(value);
        }
        return result;
    }
    ThrowNoViableAlt();
}

}  // namespace kelvra::tsql
