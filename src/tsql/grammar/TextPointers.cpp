// Text pointer statements: READTEXT, UPDATETEXT and WRITETEXT.
#include "tsql/grammar/ExpressionSupport.h"

namespace kelvra::tsql {

using namespace expr;

namespace {

// A statement of class S opened by its keyword, which widens it.
template <class S>
S* OpenedBy(TSqlGrammar& p, TSqlTokenType keyword) {
    auto* statement = p.Create<S>();
    const TSqlParserRuntime::MatchedToken token = p.MatchTokenPlain(keyword);
    p.UpdateTokenInfo(statement, token);
    return statement;
}

// What can begin the text column: a name, a pseudo-column or a leading dot.
constexpr TokenSet kColumnStart{T::IdentityColumn, T::RowGuidColumn, T::Dot, T::PseudoColumn, T::Identifier,
                                T::QuotedIdentifier};

// What can follow the text pointer (and the timestamp) of UPDATETEXT and WRITETEXT.
constexpr TokenSet kAfterPointer{T::Integer,      T::HexLiteral, T::AsciiStringLiteral, T::UnicodeStringLiteral,
                                 T::Variable,     T::Null,       T::With,               T::Minus};

// The data of WRITETEXT and UPDATETEXT can start here.
constexpr TokenSet kWriteStringStart{T::Null, T::HexLiteral, T::AsciiStringLiteral, T::UnicodeStringLiteral,
                                     T::Variable};

// The text column, which must name its table (SQL46016 otherwise).
ColumnReferenceExpression* TextColumn(TSqlGrammar& p) {
    ColumnReferenceExpression* column = p.column();
    if (!p.IsGuessing()) p.CheckTableNameExistsForColumn(column, true);
    return column;
}

}  // namespace

TSqlStatement* TSqlGrammar::readTextStatement() {
    auto* result = OpenedBy<ReadTextStatement>(*this, T::ReadText);
    ColumnReferenceExpression* column = TextColumn(*this);
    if (!IsGuessing()) result->SetColumn(column);
    ValueExpression* pointer = binaryOrVariable();
    if (!IsGuessing()) result->SetTextPointer(pointer);
    ValueExpression* offset = integerOrVariable();
    if (!IsGuessing()) result->SetOffset(offset);
    ValueExpression* size = integerOrVariable();
    if (!IsGuessing()) result->SetSize(size);
    if (LAIs(1, T::HoldLock)) {
        const MatchedToken holdLock = MatchTokenPlain(T::HoldLock);
        UpdateTokenInfo(result, holdLock);
        if (!IsGuessing()) result->SetIsHoldLock(true);
    } else if (!Profile().Set(GrammarSet::StatementFollow1).member(LA(1))) {
        ThrowNoViableAlt();
    }
    return result;
}

TSqlStatement* TSqlGrammar::updateTextStatement() {
    static constexpr TokenSet kSourceSecond{T::Dot, T::HexLiteral, T::Identifier, T::QuotedIdentifier,
                                            T::Variable};
    auto* result = OpenedBy<UpdateTextStatement>(*this, T::UpdateText);
    modificationTextStatement(result);
    ScalarExpression* insertOffset = signedIntegerOrVariableOrNull();
    if (!IsGuessing()) result->SetInsertOffset(insertOffset);
    ScalarExpression* deleteLength = signedIntegerOrVariableOrNull();
    if (!IsGuessing()) result->SetDeleteLength(deleteLength);
    const TokenSet& follow = Profile().Set(GrammarSet::StatementFollow1);
    const TokenSet& second = Profile().Set(GrammarSet::StatementFollow2);
    if (LAIs(1, T::With) && LAIs(2, T::Identifier)) {
        modificationTextStatementWithLog(result);
    } else if (!((follow | kColumnStart | kWriteStringStart).member(LA(1)) && second.member(LA(2)))) {
        ThrowNoViableAlt();
    }
    if (kColumnStart.member(LA(1)) && kSourceSecond.member(LA(2))) {
        ColumnReferenceExpression* source = TextColumn(*this);
        if (!IsGuessing()) result->SetSourceColumn(source);
        ValueExpression* pointer = binaryOrVariable();
        if (!IsGuessing()) result->SetSourceParameter(pointer);
    } else if (kWriteStringStart.member(LA(1))) {
        ValueExpression* data = writeString();
        if (!IsGuessing()) result->SetSourceParameter(data);
    } else if (!(follow.member(LA(1)) && second.member(LA(2)))) {
        ThrowNoViableAlt();
    }
    return result;
}

TSqlStatement* TSqlGrammar::writeTextStatement() {
    auto* result = OpenedBy<WriteTextStatement>(*this, T::WriteText);
    modificationTextStatement(result);
    if (LAIs(1, T::With)) {
        modificationTextStatementWithLog(result);
    } else if (!kWriteStringStart.member(LA(1))) {
        ThrowNoViableAlt();
    }
    ValueExpression* data = writeString();
    if (!IsGuessing()) result->SetSourceParameter(data);
    return result;
}

void TSqlGrammar::modificationTextStatement(TextModificationStatement* statement) {
    if (LAIs(1, T::Bulk)) {
        consume();
        if (!IsGuessing()) statement->SetIsBulk(true);
    } else if (!kColumnStart.member(LA(1))) {
        ThrowNoViableAlt();
    }
    ColumnReferenceExpression* column = TextColumn(*this);
    if (!IsGuessing()) statement->SetColumn(column);
    ValueExpression* pointer = nullptr;
    if (LAIs(1, T::Integer))
        pointer = integer();
    else if (LAIs(1, T::HexLiteral) || LAIs(1, T::Variable))
        pointer = binaryOrVariable();
    else
        ThrowNoViableAlt();
    if (!IsGuessing()) statement->SetTextId(pointer);
    if (LAIs(1, T::Identifier)) {
        antlr::RefToken word = MatchToken(T::Identifier);
        if (!IsGuessing()) Match(word.get(), "TIMESTAMP");
        ConsumeToken(T::EqualsSign);
        BinaryLiteral* timestamp = binary();
        if (!IsGuessing()) statement->SetTimestamp(timestamp);
    } else if (!kAfterPointer.member(LA(1))) {
        ThrowNoViableAlt();
    }
}

void TSqlGrammar::modificationTextStatementWithLog(TextModificationStatement* statement) {
    ConsumeToken(T::With);
    antlr::RefToken log = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        Match(log.get(), "LOG");
        UpdateTokenInfo(statement, log.get());
        statement->SetWithLog(true);
    }
}

ValueExpression* TSqlGrammar::writeString() {
    if (LAIs(1, T::Null)) return nullLiteral();
    if (LAIs(1, T::HexLiteral)) return binary();
    if (LAIs(1, T::AsciiStringLiteral) || LAIs(1, T::UnicodeStringLiteral)) return stringLiteral();
    if (LAIs(1, T::Variable)) return variable();
    ThrowNoViableAlt();
}

}  // namespace kelvra::tsql
