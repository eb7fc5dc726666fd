// Statement forms only the oldest grammars have.
#include "tsql/grammar/AreaSupport.h"

namespace kelvra::tsql {

using namespace area;

void TSqlGrammar::optSingleSemicolon(TSqlFragment* fragment) {
    const TokenSet& follow = Profile().Set(GrammarSet::StatementFollow1);
    if (LAIs(1, T::Semicolon) && follow.member(LA(2))) {
        if (fragment != nullptr) UpdateTokenInfo(fragment, LT(1));
        consume();
        return;
    }
    if (!follow.member(LA(1)) || !Profile().Set(GrammarSet::StatementFollow2).member(LA(2))) ThrowNoViableAlt();
}

// RAISERROR 50001 'text', RAISERROR @number @text: no parentheses, no comma.
TSqlStatement* TSqlGrammar::raiseErrorLegacyStatement() {
    auto* result = StatementOpenedBy<RaiseErrorLegacyStatement>(T::Raiserror);
    ScalarExpression* number = signedIntegerOrVariable();
    ValueExpression* text = stringOrVariable();
    if (!IsGuessing()) {
        result->SetFirstParameter(number);
        result->SetSecondParameter(text);
    }
    return result;
}

// DISK { INIT | RESIZE } option [, option]...: the statement ends after its last option.
TSqlStatement* TSqlGrammar::diskStatement() {
    auto* result = Create<DiskStatement>();
    const MatchedToken disk = MatchTokenPlain(T::Disk);
    antlr::RefToken word = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        if (WordIs(word, "INIT")) {
            result->SetDiskStatementType(DiskStatementType::Init);
        } else {
            Match(word.get(), "RESIZE");
            result->SetDiskStatementType(DiskStatementType::Resize);
        }
        UpdateTokenInfo(result, disk);
    }
    AddAndUpdateTokenInfo(result, result->Options(), diskStatementOption());
    while (LAIs(1, T::Comma)) {
        consume();
        AddAndUpdateTokenInfo(result, result->Options(), diskStatementOption());
    }
    return result;
}

// NAME = value: the option covers its value only.
DiskStatementOption* TSqlGrammar::diskStatementOption() {
    auto* option = Create<DiskStatementOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    auto* value = Create<IdentifierOrValueExpression>();
    if (IsName(*this, 1)) {
        Identifier* name = identifier();
        if (!IsGuessing()) value->SetIdentifier(name);
    } else {
        ValueExpression* literalValue = literal();
        if (!IsGuessing()) value->SetValueExpression(literalValue);
    }
    if (!IsGuessing()) {
        DiskStatementOptionKind kind{};
        if (!DiskStatementOptionsHelper::Instance().TryMatchOption(*word, SqlVersionFlags::All, kind))
            ThrowIncorrectSyntaxErrorException(word.get());
        option->SetDiskStatementOptionKind(kind);
        option->SetValue(value);
    }
    return option;
}

// FOR LOAD, or FOR ATTACH and a word that is read and dropped.
void TSqlGrammar::dbAddendumsForLoad(CreateDatabaseStatement* statement) {
    ConsumeToken(T::For);
    if (LAIs(1, T::Load)) {
        const MatchedToken load = MatchTokenPlain(T::Load);
        if (!IsGuessing()) statement->SetAttachMode(AttachMode::Load);
        UpdateTokenInfo(statement, load);
        return;
    }
    antlr::RefToken attach = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        Match(attach.get(), "ATTACH");
        statement->SetAttachMode(AttachMode::Attach);
        UpdateTokenInfo(statement, attach.get());
    }
    if (LAIs(1, T::Identifier)) consume();
}

}  // namespace kelvra::tsql
