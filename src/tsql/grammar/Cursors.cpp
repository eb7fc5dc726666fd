// Cursors: DECLARE CURSOR and cursor definitions, OPEN, CLOSE, FETCH and DEALLOCATE.
#include "tsql/grammar/ExpressionSupport.h"
#include "tsql/options/tables/OptionTables.h"

namespace kelvra::tsql {

using namespace expr;

namespace {

// What may follow a cursor name: what may follow a statement, and INTO.
TokenSet AfterCursorName(TSqlGrammar& p) {
    return p.Profile().Set(GrammarSet::StatementFollow1) | TokenSet{T::Into};
}

// What may follow the first word after OPEN, CLOSE or FETCH when a cursor is
// meant: a name after GLOBAL too, bracketed or not (grammar 80 begins no statement
// with a word).
TokenSet AfterOpenedCursorWord(TSqlGrammar& p) {
    return AfterCursorName(p) | TokenSet{T::QuotedIdentifier, T::Identifier};
}

}  // namespace

// name [ options ] CURSOR [ options ] FOR select
DeclareCursorStatement* TSqlGrammar::declareCursorStatement() {
    RuleScope scope(*this);
    auto* result = Create<DeclareCursorStatement>();
    std::vector<CursorOption*> options;
    Identifier* name = identifier();
    cursorOpts(true, options);
    CursorDefinition* definition = cursorDefinitionOptions(options);
    if (!IsGuessing()) {
        result->SetName(name);
        result->SetCursorDefinition(definition);
    }
    return result;
}

void TSqlGrammar::cursorOpts(bool beforeCursor, std::vector<CursorOption*>& options) {
    while (LAIs(1, T::Identifier)) {
        antlr::RefToken word = LT(1);
        CursorOption* option = cursorOption();
        if (IsGuessing()) continue;
        const CursorOptionKind kind = option->CursorOptionKind();
        const bool allowed = beforeCursor ? (kind == CursorOptionKind::Insensitive || kind == CursorOptionKind::Scroll)
                                          : kind != CursorOptionKind::Insensitive;
        if (!allowed) throw GetUnexpectedTokenErrorException(word.get());
        options.push_back(option);
    }
}

CursorOption* TSqlGrammar::cursorOption() {
    auto* result = Create<CursorOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        CursorOptionKind kind{};
        if (!CursorOptionsHelper::Instance().TryMatchOption(*word, SqlVersionFlags::All, kind))
            throw GetUnexpectedTokenErrorException(word.get());
        result->SetCursorOptionKind(kind);
        UpdateTokenInfo(result, word.get());
    }
    return result;
}

CursorDefinition* TSqlGrammar::cursorDefinitionOptions(std::vector<CursorOption*>& options) {
    RuleScope scope(*this);
    auto* result = Create<CursorDefinition>();
    ConsumeToken(T::Cursor);
    cursorOpts(false, options);
    ConsumeToken(T::For);
    WithCtesAndXmlNamespaces* with = nullptr;
    if (LAIs(1, T::With)) with = withCommonTableExpressionsAndXmlNamespaces();
    SelectStatement* query = select(SubDmlFlags::InNonInsertSelect);
    if (!IsGuessing()) {
        if (with != nullptr) query->SetWithCtesAndXmlNamespaces(with);
        for (CursorOption* option : options) AddAndUpdateTokenInfo(result, result->Options(), option);
        result->SetSelect(query);
    }
    return result;
}

SqlDataTypeReference* TSqlGrammar::cursorDataType() {
    auto* result = Create<SqlDataTypeReference>();
    const MatchedToken cursor = MatchTokenPlain(T::Cursor);
    if (!IsGuessing()) {
        result->SetSqlDataTypeOption(SqlDataTypeOption::Cursor);
        UpdateTokenInfo(result, cursor);
    }
    return result;
}

CursorId* TSqlGrammar::cursorId() {
    auto* result = Create<CursorId>();
    if (NextTokenMatches("GLOBAL") && (LAIs(2, T::Identifier) || LAIs(2, T::QuotedIdentifier))) {
        consume();
        Identifier* name = identifier();
        if (!IsGuessing()) {
            auto* value = Create<IdentifierOrValueExpression>();
            value->SetIdentifier(name);
            result->SetName(value);
            result->SetIsGlobal(true);
        }
        return result;
    }
    if ((LAIs(1, T::Identifier) || LAIs(1, T::QuotedIdentifier) || LAIs(1, T::Variable)) &&
        AfterCursorName(*this).member(LA(2))) {
        IdentifierOrValueExpression* name = identifierOrVariable();
        if (!IsGuessing()) result->SetName(name);
        return result;
    }
    ThrowNoViableAlt();
}

// ---- OPEN and CLOSE ----------------------------------------------------------------------------

TSqlStatement* TSqlGrammar::openStatements() {
    const MatchedToken open = MatchTokenPlain(T::Open);
    TSqlStatement* result = nullptr;
    // Without keys, OPEN and CLOSE take a cursor only.
    const bool keys = Has(GrammarFeature::Encryption);
    if (keys && LAIs(1, T::Identifier) && LAIs(2, T::Key) && NextTokenMatches("MASTER")) {
        result = openMasterKeyStatement();
    } else if (keys && LAIs(1, T::Identifier) && LAIs(2, T::Key) && NextTokenMatches("SYMMETRIC")) {
        result = openSymmetricKeyStatement();
    } else if ((LAIs(1, T::Identifier) || LAIs(1, T::QuotedIdentifier) || LAIs(1, T::Variable)) &&
               AfterOpenedCursorWord(*this).member(LA(2))) {
        result = openCursorStatement();
    } else {
        ThrowNoViableAlt();
    }
    UpdateTokenInfo(result, open);
    return result;
}

TSqlStatement* TSqlGrammar::closeStatements() {
    const MatchedToken close = MatchTokenPlain(T::Close);
    TSqlStatement* result = nullptr;
    const bool keys = Has(GrammarFeature::Encryption);
    if (keys && LAIs(1, T::Identifier) && LAIs(2, T::Key) && NextTokenMatches("MASTER")) {
        result = closeMasterKeyStatement();
    } else if (keys && (LAIs(1, T::All) || LAIs(1, T::Identifier)) && (LAIs(2, T::Key) || LAIs(2, T::Identifier)) &&
               (LAIs(1, T::All) || NextTokenMatches("SYMMETRIC"))) {
        result = closeSymmetricKeyStatement();
    } else if ((LAIs(1, T::Identifier) || LAIs(1, T::QuotedIdentifier) || LAIs(1, T::Variable)) &&
               AfterOpenedCursorWord(*this).member(LA(2))) {
        result = closeCursorStatement();
    } else {
        ThrowNoViableAlt();
    }
    UpdateTokenInfo(result, close);
    return result;
}

// ---- OPEN and CLOSE of keys --------------------------------------------------------------------

OpenMasterKeyStatement* TSqlGrammar::openMasterKeyStatement() {
    auto* result = Create<OpenMasterKeyStatement>();
    antlr::RefToken master = MatchToken(T::Identifier);
    ConsumeToken(T::Key);
    antlr::RefToken decryption = MatchToken(T::Identifier);
    ConsumeToken(T::By);
    antlr::RefToken password = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    StringLiteral* value = stringLiteral();
    if (!IsGuessing()) {
        Match(master.get(), "MASTER");
        Match(decryption.get(), "DECRYPTION");
        Match(password.get(), "PASSWORD");
        result->SetPassword(value);
    }
    return result;
}

OpenSymmetricKeyStatement* TSqlGrammar::openSymmetricKeyStatement() {
    auto* result = Create<OpenSymmetricKeyStatement>();
    antlr::RefToken symmetric = MatchToken(T::Identifier);
    ConsumeToken(T::Key);
    Identifier* name = identifier();
    antlr::RefToken decryption = MatchToken(T::Identifier);
    ConsumeToken(T::By);
    CryptoMechanism* mechanism = decryptionMechanism();
    if (!IsGuessing()) {
        Match(symmetric.get(), "SYMMETRIC");
        Match(decryption.get(), "DECRYPTION");
        result->SetName(name);
        result->SetDecryptionMechanism(mechanism);
    }
    return result;
}

CryptoMechanism* TSqlGrammar::decryptionMechanism() {
    CryptoMechanism* mechanism = nullptr;
    if (LAIs(1, T::Identifier) && LAIs(2, T::EqualsSign)) return passwordCrypto();
    if (LAIs(1, T::Identifier) && (LAIs(2, T::Identifier) || LAIs(2, T::QuotedIdentifier)))
        mechanism = certificateCrypto();
    else if (LAIs(1, T::Identifier) && LAIs(2, T::Key))
        mechanism = keyCrypto();
    else
        ThrowNoViableAlt();
    if (LAIs(1, T::With) && LAIs(2, T::Identifier)) {
        antlr::RefToken with = MatchToken(T::With);
        // A symmetric key opens without a password.
        if (!IsGuessing() && Require(mechanism)->CryptoMechanismType() == CryptoMechanismType::SymmetricKey)
            throw GetUnexpectedTokenErrorException(with.get());
        decryptionMechanismPassword(mechanism);
    } else if (!Profile().Set(GrammarSet::StatementFollow1).member(LA(1))) {
        ThrowNoViableAlt();
    }
    return mechanism;
}

void TSqlGrammar::decryptionMechanismPassword(CryptoMechanism* mechanism) {
    antlr::RefToken password = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    StringLiteral* value = stringLiteral();
    if (!IsGuessing()) {
        mechanism->SetPasswordOrSignature(value);
        Match(password.get(), "PASSWORD");
    }
}

CloseMasterKeyStatement* TSqlGrammar::closeMasterKeyStatement() {
    auto* result = Create<CloseMasterKeyStatement>();
    antlr::RefToken master = MatchToken(T::Identifier);
    if (!IsGuessing()) Match(master.get(), "MASTER");
    const MatchedToken key = MatchTokenPlain(T::Key);
    UpdateTokenInfo(result, key);
    return result;
}

CloseSymmetricKeyStatement* TSqlGrammar::closeSymmetricKeyStatement() {
    auto* result = Create<CloseSymmetricKeyStatement>();
    if (LAIs(1, T::All)) {
        consume();
        antlr::RefToken symmetric = MatchToken(T::Identifier);
        antlr::RefToken keys = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            Match(symmetric.get(), "SYMMETRIC");
            Match(keys.get(), "KEYS");
            result->SetIsAll(true);
        }
        UpdateTokenInfo(result, keys.get());
    } else if (LAIs(1, T::Identifier)) {
        antlr::RefToken symmetric = MatchToken(T::Identifier);
        if (!IsGuessing()) Match(symmetric.get(), "SYMMETRIC");
        ConsumeToken(T::Key);
        Identifier* name = identifier();
        if (!IsGuessing()) result->SetKeyName(name);
    } else {
        ThrowNoViableAlt();
    }
    return result;
}

// ---- OPEN and CLOSE of cursors ----------------------------------------------------------------

OpenCursorStatement* TSqlGrammar::openCursorStatement() {
    auto* result = Create<OpenCursorStatement>();
    CursorId* cursor = cursorId();
    if (!IsGuessing()) result->SetCursor(cursor);
    return result;
}

CloseCursorStatement* TSqlGrammar::closeCursorStatement() {
    auto* result = Create<CloseCursorStatement>();
    CursorId* cursor = cursorId();
    if (!IsGuessing()) result->SetCursor(cursor);
    return result;
}

// ---- FETCH and DEALLOCATE ---------------------------------------------------------------------------

// FETCH [ [ orientation ] FROM ] cursor [ INTO @v , ... ]
TSqlStatement* TSqlGrammar::fetchCursorStatement() {
    const MatchedToken fetch = MatchTokenPlain(T::Fetch);
    FetchCursorStatement* result = rowSelector();
    UpdateTokenInfo(result, fetch);
    if (LAIs(1, T::Into)) {
        consume();
        for (;;) {
            VariableReference* target = variable();
            AddAndUpdateTokenInfo(result, result->IntoVariables(), target);
            if (!LAIs(1, T::Comma)) break;
            consume();
        }
    } else if (!Profile().Set(GrammarSet::StatementFollow1).member(LA(1))) {
        ThrowNoViableAlt();
    }
    return result;
}

FetchCursorStatement* TSqlGrammar::rowSelector() {
    static constexpr TokenSet kAfterOrientation{T::From, T::Minus, T::Integer, T::Variable};
    auto* result = Create<FetchCursorStatement>();
    if ((LAIs(1, T::Identifier) || LAIs(1, T::QuotedIdentifier) || LAIs(1, T::Variable)) &&
        AfterOpenedCursorWord(*this).member(LA(2))) {
        CursorId* cursor = cursorId();
        if (!IsGuessing()) result->SetCursor(cursor);
    } else if (LAIs(1, T::Identifier) && kAfterOrientation.member(LA(2))) {
        FetchType* type = fetchType();
        ConsumeToken(T::From);
        CursorId* cursor = cursorId();
        if (!IsGuessing()) {
            result->SetCursor(cursor);
            result->SetFetchType(type);
        }
    } else if (LAIs(1, T::From)) {
        consume();
        CursorId* cursor = cursorId();
        if (!IsGuessing()) result->SetCursor(cursor);
    } else {
        ThrowNoViableAlt();
    }
    return result;
}

// orientation [ [ - ] integer | @variable ]
FetchType* TSqlGrammar::fetchType() {
    auto* result = Create<FetchType>();
    antlr::RefToken word = MatchToken(T::Identifier);
    FetchOrientation orientation{};
    if (!IsGuessing()) {
        orientation = FetchOrientationHelper::Instance().MatchOption(*word, Profile().VersionFlags());
        result->SetFetchOrientation(orientation);
    }
    const bool offsetTaking = orientation == FetchOrientation::Relative || orientation == FetchOrientation::Absolute;
    if (LAIs(1, T::From)) {
        if (!IsGuessing() && offsetTaking) throw GetUnexpectedTokenErrorException(word.get());
        return result;
    }
    ScalarExpression* offset = nullptr;
    if (LAIs(1, T::Minus) || LAIs(1, T::Integer))
        offset = signedInteger();
    else if (LAIs(1, T::Variable))
        offset = variable();
    else
        ThrowNoViableAlt();
    if (!IsGuessing()) {
        if (!offsetTaking) throw GetUnexpectedTokenErrorException(word.get());
        result->SetRowOffset(offset);
    }
    return result;
}

TSqlStatement* TSqlGrammar::deallocateCursorStatement() {
    auto* result = Create<DeallocateCursorStatement>();
    const MatchedToken deallocate = MatchTokenPlain(T::Deallocate);
    UpdateTokenInfo(result, deallocate);
    CursorId* cursor = cursorId();
    if (!IsGuessing()) result->SetCursor(cursor);
    return result;
}

}  // namespace kelvra::tsql
