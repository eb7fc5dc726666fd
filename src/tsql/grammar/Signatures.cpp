// ADD and DROP [ COUNTER ] SIGNATURE: the signed module and the certificates,
// keys and passwords that sign it.
#include "tsql/grammar/ExpressionSupport.h"

namespace kelvra::tsql {

using namespace expr;

TSqlStatement* TSqlGrammar::addStatements() {
    const MatchedToken add = MatchTokenPlain(T::Add);
    // ADD takes a signature TO an element: a word followed by TO or by a word (COUNTER SIGNATURE).
    if (!LAIs(1, T::Identifier) || !(LAIs(2, T::To) || LAIs(2, T::Identifier))) ThrowNoViableAlt();
    TSqlStatement* result = addSignatureStatement();
    UpdateTokenInfo(result, add);
    return result;
}

AddSignatureStatement* TSqlGrammar::addSignatureStatement() {
    auto* result = Create<AddSignatureStatement>();
    signatureType(result);
    ConsumeToken(T::To);
    signableElement(result);
    ConsumeToken(T::By);
    cryptoListWithOptionalPasswordSignature(result);
    return result;
}

DropSignatureStatement* TSqlGrammar::dropSignatureStatement() {
    auto* result = Create<DropSignatureStatement>();
    signatureType(result);
    ConsumeToken(T::From);
    signableElement(result);
    ConsumeToken(T::By);
    cryptoListWithOptionalPasswordSignature(result);
    return result;
}

void TSqlGrammar::signatureType(SignatureStatementBase* statement) {
    if (LAIs(1, T::Identifier) && LAIs(2, T::Identifier)) {
        antlr::RefToken counter = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            Match(counter.get(), "COUNTER");
            statement->SetIsCounter(true);
        }
    } else if (!(LAIs(1, T::Identifier) && (LAIs(2, T::From) || LAIs(2, T::To)))) {
        ThrowNoViableAlt();
    }
    antlr::RefToken signature = MatchToken(T::Identifier);
    if (!IsGuessing()) Match(signature.get(), "SIGNATURE");
}

void TSqlGrammar::signableElement(SignatureStatementBase* statement) {
    static constexpr TokenSet kNameFirst{T::Dot, T::Identifier, T::QuotedIdentifier};
    static constexpr TokenSet kNameSecond{T::By, T::Dot, T::Identifier, T::QuotedIdentifier};
    SignableElementKind kind = SignableElementKind::NotSpecified;
    if (kNameFirst.member(LA(1)) && kNameSecond.member(LA(2))) {
        // the name alone
    } else if (LAIs(1, T::Identifier) && LAIs(2, T::DoubleColon)) {
        antlr::RefToken word = MatchToken(T::Identifier);
        ConsumeToken(T::DoubleColon);
        if (!IsGuessing()) {
            if (text::EqualsIgnoreCaseAscii(TextOf(word), "OBJECT")) {
                kind = SignableElementKind::Object;
            } else {
                Match(word.get(), "ASSEMBLY");
                kind = SignableElementKind::Assembly;
            }
        }
    } else if (LAIs(1, T::Database)) {
        consume();
        ConsumeToken(T::DoubleColon);
        kind = SignableElementKind::Database;
    } else {
        ThrowNoViableAlt();
    }
    SchemaObjectName* name = schemaObjectThreePartName();
    if (!IsGuessing()) {
        statement->SetSignableElementKind(kind);
        statement->SetElement(name);
    }
}

void TSqlGrammar::cryptoListWithOptionalPasswordSignature(SignatureStatementBase* statement) {
    for (;;) {
        CryptoMechanism* mechanism = cryptoWithOptionalPasswordSignature();
        AddAndUpdateTokenInfo(statement, statement->Cryptos(), mechanism);
        if (!LAIs(1, T::Comma)) break;
        consume();
    }
}

CryptoMechanism* TSqlGrammar::cryptoWithOptionalPasswordSignature() {
    CryptoMechanism* mechanism = nullptr;
    if (LAIs(1, T::Identifier) && (LAIs(2, T::Identifier) || LAIs(2, T::QuotedIdentifier)))
        mechanism = certificateCrypto();
    else if (LAIs(1, T::Identifier) && LAIs(2, T::Key))
        mechanism = keyCrypto();
    else if (LAIs(1, T::Identifier) && LAIs(2, T::EqualsSign))
        return passwordCrypto();
    else
        ThrowNoViableAlt();
    Literal* value = withSignatureOrPasswordOpt();
    if (value != nullptr && !IsGuessing()) Require(mechanism)->SetPasswordOrSignature(value);
    return mechanism;
}

Literal* TSqlGrammar::withSignatureOrPasswordOpt() {
    if (!(LAIs(1, T::With) && LAIs(2, T::Identifier))) return nullptr;
    ConsumeToken(T::With);
    // The word is not checked: SIGNATURE and PASSWORD read alike.
    ConsumeToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    if (LAIs(1, T::HexLiteral)) return binary();
    if (LAIs(1, T::AsciiStringLiteral) || LAIs(1, T::UnicodeStringLiteral)) return stringLiteral();
    ThrowNoViableAlt();
}

}  // namespace kelvra::tsql
