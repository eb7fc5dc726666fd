// DBCC: the command word, the parenthesised arguments and the WITH options.
#include "tsql/grammar/AreaSupport.h"
#include "tsql/grammar/ExpressionSupport.h"
#include "tsql/options/tables/OptionTables.h"

namespace kelvra::tsql {

using namespace expr;
using area::Versions;

namespace {

// What can begin an argument.
constexpr TokenSet kArgumentStart{T::Null,       T::LeftCurly,          T::Minus,
                                  T::Integer,    T::Numeric,            T::Real,
                                  T::HexLiteral, T::Money,              T::AsciiStringLiteral,
                                  T::UnicodeStringLiteral, T::Identifier, T::QuotedIdentifier,
                                  T::Variable};
// What can follow the first token of an unnamed argument.
constexpr TokenSet kArgumentSecond{T::RightParenthesis, T::Comma, T::Integer, T::Numeric,
                                   T::Real,             T::Money, T::Identifier};

// One option word looked up in `table`; the word widens the option.
template <class Table>
DbccOption* OptionFrom(TSqlGrammar& p, const Table& table) {
    auto* result = p.Create<DbccOption>();
    antlr::RefToken word = p.MatchToken(T::Identifier);
    if (!p.IsGuessing()) {
        result->SetDbccOptionKind(table.MatchOption(*word, Versions(p)));
        p.UpdateTokenInfo(result, word.get());
    }
    return result;
}

}  // namespace

TSqlStatement* TSqlGrammar::dbccStatement() {
    auto* result = Create<DbccStatement>();
    const MatchedToken dbcc = MatchTokenPlain(T::Dbcc);
    antlr::RefToken command = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        DbccCommand value{};
        if (DbccCommandsHelper::Instance().TryMatchOption(*command, Versions(*this), value)) {
            // Known words that only the oldest grammars run.
            if ((value == DbccCommand::ConcurrencyViolation || value == DbccCommand::MemObjList ||
                 value == DbccCommand::MemoryMap) &&
                !Has(GrammarFeature::OldDbccCommands))
                ThrowIncorrectSyntaxErrorException(command.get());
            result->SetDbccCommand(value);
        } else {
            // DBCC dllname ( FREE ): any other word names an extended procedure library.
            result->SetDbccCommand(DbccCommand::Free);
            result->SetDllName(TextOf(command));
        }
        UpdateTokenInfo(result, dbcc);
        UpdateTokenInfo(result, command.get());
    }
    if (LAIs(1, T::LeftParenthesis) && (kArgumentStart.member(LA(2)) || LAIs(2, T::RightParenthesis)))
        dbccNamedLiteralList(result);
    else
        requireStatementEnd(true);
    if (LAIs(1, T::With) && LAIs(2, T::Identifier)) {
        ConsumeToken(T::With);
        dbccOptionsList(result);
    } else {
        requireStatementEnd(true);
    }
    return result;
}

void TSqlGrammar::dbccNamedLiteralList(DbccStatement* statement) {
    UpdateTokenInfo(statement, MatchTokenPlain(T::LeftParenthesis));
    if (LAIs(1, T::RightParenthesis)) {
        if (!IsGuessing()) statement->SetParenthesisRequired(true);
    } else {
        if (!kArgumentStart.member(LA(1))) ThrowNoViableAlt();
        AddAndUpdateTokenInfo(statement, statement->Literals(), dbccNamedLiteral());
        while (LAIs(1, T::Comma)) {
            consume();
            AddAndUpdateTokenInfo(statement, statement->Literals(), dbccNamedLiteral());
        }
    }
    UpdateTokenInfo(statement, MatchTokenPlain(T::RightParenthesis));
}

DbccNamedLiteral* TSqlGrammar::dbccNamedLiteral() {
    auto* result = Create<DbccNamedLiteral>();
    if (LAIs(1, T::Identifier) && LAIs(2, T::EqualsSign)) {
        const MatchedToken name = MatchTokenPlain(T::Identifier);
        if (!IsGuessing()) result->SetName(TextOf(name));
        UpdateTokenInfo(result, name);
        ConsumeToken(T::EqualsSign);
    } else if (!kArgumentStart.member(LA(1)) || !kArgumentSecond.member(LA(2))) {
        ThrowNoViableAlt();
    }
    ScalarExpression* value = possibleNegativeConstantOrIdentifier();
    if (!IsGuessing()) result->SetValue(value);
    return result;
}

void TSqlGrammar::dbccOptionsList(DbccStatement* statement) {
    if (LAIs(1, T::Identifier) && LAIs(2, T::Join)) {
        dbccOptionsJoin(statement);
        return;
    }
    if (LAIs(1, T::Identifier) &&
        (LAIs(2, T::Comma) || Profile().Set(GrammarSet::StatementFollow1).member(LA(2)))) {
        dbccOptionsListItems(statement);
        return;
    }
    ThrowNoViableAlt();
}

void TSqlGrammar::dbccOptionsListItems(DbccStatement* statement) {
    AddAndUpdateTokenInfo(statement, statement->Options(), dbccOption());
    while (LAIs(1, T::Comma)) {
        consume();
        AddAndUpdateTokenInfo(statement, statement->Options(), dbccOption());
    }
}

void TSqlGrammar::dbccOptionsJoin(DbccStatement* statement) {
    AddAndUpdateTokenInfo(statement, statement->Options(), dbccJoinOption());
    do {
        ConsumeToken(T::Join);
        AddAndUpdateTokenInfo(statement, statement->Options(), dbccJoinOption());
        if (!IsGuessing()) statement->SetOptionsUseJoin(true);
    } while (LAIs(1, T::Join));
}

DbccOption* TSqlGrammar::dbccOption() { return OptionFrom(*this, DbccOptionsHelper::Instance()); }

DbccOption* TSqlGrammar::dbccJoinOption() { return OptionFrom(*this, DbccJoinOptionsHelper::Instance()); }

}  // namespace kelvra::tsql
