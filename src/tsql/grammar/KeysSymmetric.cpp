// Symmetric keys, master keys, key options and encryption mechanisms.
#include "tsql/grammar/AreaSupport.h"

namespace kelvra::tsql {

using namespace area;

namespace {

// word = value: the word is checked, a second option of the kind refused, and
// the option widened over the word.
void CheckKeyOptionWord(TSqlGrammar& p, KeyOption* option, const antlr::RefToken& word, std::string_view expected,
                        KeyOptionKind kind, bool& seen) {
    if (p.IsGuessing()) return;
    TSqlGrammar::Match(word.get(), expected);
    option->SetKeyOptionKind(kind);
    if (seen) throw TSqlGrammar::GetUnexpectedTokenErrorException(word.get());
    seen = true;
    p.UpdateTokenInfo(option, word.get());
}

// word = 'string' into one of the string-valued key options.
template <class O, class V>
O* StringKeyOption(TSqlGrammar& p, std::string_view expected, KeyOptionKind kind, bool& seen, void (O::*set)(V*)) {
    auto* result = p.Create<O>();
    antlr::RefToken word = p.MatchToken(T::Identifier);
    p.ConsumeToken(T::EqualsSign);
    StringLiteral* value = p.stringLiteral();
    CheckKeyOptionWord(p, result, word, expected, kind, seen);
    if (!p.IsGuessing()) (result->*set)(value);
    return result;
}

}  // namespace

// ---- CREATE / ALTER SYMMETRIC KEY ---------------------------------------------------------

TSqlStatement* TSqlGrammar::createSymmetricKeyStatement() {
    antlr::RefToken create = MatchToken(T::Create);
    auto* result = Create<CreateSymmetricKeyStatement>();
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::Key);
    Identifier* name = identifier();
    if (!IsGuessing()) {
        Match(word.get(), "SYMMETRIC");
        result->SetName(name);
    }
    authorizationOpt(result);
    if (LAIs(1, T::From) && Has(GrammarFeature::CryptographicProviders)) {
        consume();
        antlr::RefToken provider = MatchToken(T::Identifier);
        Identifier* providerName = identifier();
        providerKeySourceOptionsOpt(result->KeyOptions(), result);
        if (!IsGuessing()) {
            Match(provider.get(), "PROVIDER");
            result->SetProvider(providerName);
        }
        if (LAIs(1, T::Identifier) && LAIs(2, T::By))
            encryptorListWithNoPassword(result);
        else
            securityStatementEnd();
    } else if (LAIs(1, T::With)) {
        consume();
        keySpecList(result);
        encryptorListWithNoPassword(result);
    } else {
        ThrowNoViableAlt();
    }
    Widen(*this, result, create);
    return result;
}

void TSqlGrammar::keySpecList(CreateSymmetricKeyStatement* statement) {
    bool keySource = false, algorithm = false, identityValue = false;
    CommaList(*this, [&] {
        AddAndUpdateTokenInfo(statement, statement->KeyOptions(), keySpec(keySource, algorithm, identityValue));
    });
}

KeyOption* TSqlGrammar::keySpec(bool& keySourceSeen, bool& algorithmSeen, bool& identityValueSeen) {
    if (!(LAIs(1, T::Identifier) && LAIs(2, T::EqualsSign))) ThrowNoViableAlt();
    if (NextTokenMatches("KEY_SOURCE")) return keySourceKeySpec(keySourceSeen);
    if (NextTokenMatches("ALGORITHM")) return algorithmKeySpec(algorithmSeen);
    return identityValueKeySpec(identityValueSeen);
}

KeySourceKeyOption* TSqlGrammar::keySourceKeySpec(bool& seen) {
    return StringKeyOption(*this, "KEY_SOURCE", KeyOptionKind::KeySource, seen, &KeySourceKeyOption::SetPassPhrase);
}

AlgorithmKeyOption* TSqlGrammar::algorithmKeySpec(bool& seen) {
    auto* result = Create<AlgorithmKeyOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    antlr::RefToken value = MatchToken(T::Identifier);
    CheckKeyOptionWord(*this, result, word, "ALGORITHM", KeyOptionKind::Algorithm, seen);
    if (!IsGuessing()) {
        EncryptionAlgorithm algorithm{};
        if (!EncryptionAlgorithmsHelper::Instance().TryMatchOption(*value, Profile().VersionFlags(), algorithm))
            throw GetUnexpectedTokenErrorException(value.get());
        result->SetEncryptionAlgorithm(algorithm);
        UpdateTokenInfo(result, value.get());
    }
    return result;
}

IdentityValueKeyOption* TSqlGrammar::identityValueKeySpec(bool& seen) {
    return StringKeyOption(*this, "IDENTITY_VALUE", KeyOptionKind::IdentityValue, seen, &IdentityValueKeyOption::SetIdentityPhrase);
}

void TSqlGrammar::providerKeySourceOptions(NodeList<KeyOption>& options, TSqlFragment* node) {
    ConsumeToken(T::With);
    bool algorithm = false, keyName = false, disposition = false;
    CommaList(*this, [&] { AddAndUpdateTokenInfo(node, options, providerKeySourceOption(algorithm, keyName, disposition)); });
}

KeyOption* TSqlGrammar::providerKeySourceOption(bool& algorithmSeen, bool& keyNameSeen, bool& dispositionSeen) {
    if (!(LAIs(1, T::Identifier) && LAIs(2, T::EqualsSign))) ThrowNoViableAlt();
    if (NextTokenMatches("ALGORITHM")) return algorithmKeySpec(algorithmSeen);
    if (NextTokenMatches("PROVIDER_KEY_NAME")) return providerKeyNameSourceOption(keyNameSeen);
    return creationDispositionSourceOption(dispositionSeen);
}

ProviderKeyNameKeyOption* TSqlGrammar::providerKeyNameSourceOption(bool& seen) {
    return StringKeyOption(*this, "PROVIDER_KEY_NAME", KeyOptionKind::ProviderKeyName, seen, &ProviderKeyNameKeyOption::SetKeyName);
}

CreationDispositionKeyOption* TSqlGrammar::creationDispositionSourceOption(bool& seen) {
    auto* result = Create<CreationDispositionKeyOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    antlr::RefToken value = MatchToken(T::Identifier);
    CheckKeyOptionWord(*this, result, word, "CREATION_DISPOSITION", KeyOptionKind::CreationDisposition, seen);
    if (!IsGuessing()) {
        if (WordIs(value, "CREATE_NEW")) {
            result->SetIsCreateNew(true);
        } else {
            Match(value.get(), "OPEN_EXISTING");
            result->SetIsCreateNew(false);
        }
        UpdateTokenInfo(result, value.get());
    }
    return result;
}

void TSqlGrammar::providerKeySourceOptionsOpt(NodeList<KeyOption>& options, TSqlFragment* node) {
    if (LAIs(1, T::With) && LAIs(2, T::Identifier)) providerKeySourceOptions(options, node);
}

void TSqlGrammar::encryptorListWithNoPassword(SymmetricKeyStatement* statement) {
    antlr::RefToken encryption = MatchToken(T::Identifier);
    ConsumeToken(T::By);
    bool first = true;
    CommaList(*this, [&] {
        CryptoMechanism* mechanism = cryptoWithNoPasswordOrJustPassword();
        if (first && !IsGuessing()) Match(encryption.get(), "ENCRYPTION");
        first = false;
        AddAndUpdateTokenInfo(statement, statement->EncryptingMechanisms(), mechanism);
    });
}

CryptoMechanism* TSqlGrammar::cryptoWithNoPasswordOrJustPassword() {
    if (LAIs(1, T::Identifier)) {
        if (IsName(*this, 2)) return certificateCrypto();
        if (LAIs(2, T::Key)) return keyCrypto();
        if (LAIs(2, T::EqualsSign)) return passwordCrypto();
    }
    ThrowNoViableAlt();
}

CryptoMechanism* TSqlGrammar::certificateCrypto() {
    auto* result = Create<CryptoMechanism>();
    antlr::RefToken word = MatchToken(T::Identifier);
    Identifier* name = identifier();
    if (!IsGuessing()) {
        Match(word.get(), "CERTIFICATE");
        result->SetIdentifier(name);
        result->SetCryptoMechanismType(CryptoMechanismType::Certificate);
    }
    return result;
}

CryptoMechanism* TSqlGrammar::keyCrypto() {
    auto* result = Create<CryptoMechanism>();
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::Key);
    Identifier* name = identifier();
    if (!IsGuessing()) {
        if (WordIs(word, "SYMMETRIC")) {
            result->SetCryptoMechanismType(CryptoMechanismType::SymmetricKey);
        } else {
            Match(word.get(), "ASYMMETRIC");
            result->SetCryptoMechanismType(CryptoMechanismType::AsymmetricKey);
        }
        result->SetIdentifier(name);
    }
    return result;
}

CryptoMechanism* TSqlGrammar::passwordCrypto() {
    auto* result = Create<CryptoMechanism>();
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    StringLiteral* password = stringLiteral();
    if (!IsGuessing()) {
        Match(word.get(), "PASSWORD");
        result->SetPasswordOrSignature(password);
        result->SetCryptoMechanismType(CryptoMechanismType::Password);
    }
    return result;
}

TSqlStatement* TSqlGrammar::alterSymmetricKeyStatement() {
    antlr::RefToken alter = MatchToken(T::Alter);
    auto* result = Create<AlterSymmetricKeyStatement>();
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::Key);
    Identifier* name = identifier();
    if (!IsGuessing()) {
        Match(word.get(), "SYMMETRIC");
        result->SetName(name);
    }
    if (LAIs(1, T::Add)) {
        consume();
        if (!IsGuessing()) result->SetIsAdd(true);
    } else if (LAIs(1, T::Drop)) {
        consume();
        if (!IsGuessing()) result->SetIsAdd(false);
    } else {
        ThrowNoViableAlt();
    }
    encryptorListWithNoPassword(result);
    Widen(*this, result, alter);
    return result;
}

// ---- master keys ------------------------------------------------------------------------------

TSqlStatement* TSqlGrammar::createMasterKeyStatement() {
    antlr::RefToken create = MatchToken(T::Create);
    auto* result = Create<CreateMasterKeyStatement>();
    // The dispatch knows MASTER only before KEY: anything else fails at MASTER.
    if (!LAIs(2, T::Key)) ThrowNoViableAlt();
    antlr::RefToken master = MatchToken(T::Identifier);
    antlr::RefToken key = MatchToken(T::Key);
    if (!IsGuessing()) Match(master.get(), "MASTER");
    Widen(*this, result, key);
    // The password clause is required where a master key cannot be made without one.
    if ((LAIs(1, T::Identifier) && LAIs(2, T::By)) || !Has(GrammarFeature::OptionalMasterKeyPassword)) {
        antlr::RefToken encryption = MatchToken(T::Identifier);
        if (!IsGuessing()) Match(encryption.get(), "ENCRYPTION");
        ConsumeToken(T::By);
        antlr::RefToken password = MatchToken(T::Identifier);
        if (!IsGuessing()) Match(password.get(), "PASSWORD");
        ConsumeToken(T::EqualsSign);
        StringLiteral* value = stringLiteral();
        if (!IsGuessing()) result->SetPassword(value);
    } else {
        securityStatementEnd();
    }
    Widen(*this, result, create);
    return result;
}

TSqlStatement* TSqlGrammar::alterMasterKeyStatement() {
    antlr::RefToken alter = MatchToken(T::Alter);
    auto* result = Create<AlterMasterKeyStatement>();
    // The dispatch knows MASTER only before KEY: anything else fails at MASTER.
    if (!LAIs(2, T::Key)) ThrowNoViableAlt();
    antlr::RefToken master = MatchToken(T::Identifier);
    ConsumeToken(T::Key);
    if (!IsGuessing()) Match(master.get(), "MASTER");
    if (LAIs(1, T::Add) || LAIs(1, T::Drop)) {
        const bool add = LAIs(1, T::Add);
        consume();
        antlr::RefToken encryption = MatchToken(T::Identifier);
        if (!IsGuessing()) Match(encryption.get(), "ENCRYPTION");
        ConsumeToken(T::By);
        if (LAIs(1, T::Identifier) && LAIs(2, T::Identifier)) {
            antlr::RefToken service = MatchToken(T::Identifier);
            antlr::RefToken master2 = MatchToken(T::Identifier);
            const MatchedToken key = MatchTokenPlain(T::Key);
            if (!IsGuessing()) {
                Match(service.get(), "SERVICE");
                Match(master2.get(), "MASTER");
                result->SetAlterMasterKeyOption(add ? AlterMasterKeyOption::AddEncryptionByServiceMasterKey
                                                    : AlterMasterKeyOption::DropEncryptionByServiceMasterKey);
                UpdateTokenInfo(result, key);
            }
        } else if (LAIs(1, T::Identifier) && LAIs(2, T::EqualsSign)) {
            antlr::RefToken password = MatchToken(T::Identifier);
            ConsumeToken(T::EqualsSign);
            StringLiteral* value = stringLiteral();
            if (!IsGuessing()) {
                Match(password.get(), "PASSWORD");
                result->SetAlterMasterKeyOption(add ? AlterMasterKeyOption::AddEncryptionByPassword
                                                    : AlterMasterKeyOption::DropEncryptionByPassword);
                result->SetPassword(value);
            }
        } else {
            ThrowNoViableAlt();
        }
    } else if (LAIs(1, T::Identifier) && (LAIs(2, T::With) || LAIs(2, T::Identifier))) {
        const bool force = LAIs(2, T::Identifier);
        antlr::RefToken forceWord;
        if (force) forceWord = MatchToken(T::Identifier);
        antlr::RefToken regenerate = MatchToken(T::Identifier);
        ConsumeToken(T::With);
        antlr::RefToken encryption = MatchToken(T::Identifier);
        ConsumeToken(T::By);
        antlr::RefToken password = MatchToken(T::Identifier);
        ConsumeToken(T::EqualsSign);
        StringLiteral* value = stringLiteral();
        if (!IsGuessing()) {
            if (force) Match(forceWord.get(), "FORCE");
            Match(regenerate.get(), "REGENERATE");
            Match(encryption.get(), "ENCRYPTION");
            Match(password.get(), "PASSWORD");
            result->SetAlterMasterKeyOption(force ? AlterMasterKeyOption::ForceRegenerate
                                                  : AlterMasterKeyOption::Regenerate);
            result->SetPassword(value);
        }
    } else {
        ThrowNoViableAlt();
    }
    Widen(*this, result, alter);
    return result;
}

}  // namespace kelvra::tsql
