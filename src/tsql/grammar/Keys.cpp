// Certificates, asymmetric keys, credentials, cryptographic providers and
// contracts.
#include <type_traits>

#include "tsql/grammar/AreaSupport.h"

namespace kelvra::tsql {

using namespace area;

namespace {

// REMOVE { PRIVATE KEY | ATTESTED OPTION }, after ALTER CERTIFICATE or
// ALTER ASYMMETRIC KEY name.
template <class S>
void RemoveKeyPart(TSqlGrammar& p, S* statement) {
    Word(p, "REMOVE");
    AlterCertificateStatementKind kind{};
    antlr::RefToken last;
    if (p.LAIs(1, T::Identifier) && p.LAIs(2, T::Key)) {
        Word(p, "PRIVATE");
        last = p.MatchToken(T::Key);
        kind = AlterCertificateStatementKind::RemovePrivateKey;
    } else if (p.LAIs(1, T::Identifier) && p.LAIs(2, T::Option)) {
        Word(p, "ATTESTED");
        last = p.MatchToken(T::Option);
        kind = AlterCertificateStatementKind::RemoveAttestedOption;
    } else {
        p.ThrowNoViableAlt();
    }
    if (p.IsGuessing()) return;
    statement->SetAlterCertificateStatementKind(kind);
    p.UpdateTokenInfo(statement, last.get());
}

// After ALTER CERTIFICATE or ALTER ASYMMETRIC KEY name: REMOVE ..., WITH
// (the rest read by `with`) or ATTESTED BY 'file'.
template <class S, class With>
void AlterKeyAction(TSqlGrammar& p, S* statement, With&& with) {
    if (p.LAIs(1, T::Identifier) && p.LAIs(2, T::Identifier)) {
        RemoveKeyPart(p, statement);
    } else if (p.LAIs(1, T::With)) {
        p.consume();
        with();
    } else if (p.LAIs(1, T::Identifier) && p.LAIs(2, T::By)) {
        antlr::RefToken word = p.MatchToken(T::Identifier);
        p.consume();
        StringLiteral* file = p.stringLiteral();
        if (p.IsGuessing()) return;
        bool checked = p.Has(GrammarFeature::CheckedAttestedWord);
        if constexpr (std::is_same_v<S, AlterAsymmetricKeyStatement>)
            checked = checked && !p.HasUntil(GrammarFeature::AnyWordBeforeAttestedByOfAKey, GrammarFeature::ReadingsOf140Dropped);
        if (checked) p.Match(word.get(), "ATTESTED");
        statement->SetAttestedBy(file);
        statement->SetAlterCertificateStatementKind(AlterCertificateStatementKind::AttestedBy);
    } else {
        p.ThrowNoViableAlt();
    }
}

}  // namespace

// ---- certificates ----------------------------------------------------------------------

TSqlStatement* TSqlGrammar::createCertificateStatement() {
    antlr::RefToken create = MatchToken(T::Create);
    auto* result = Create<CreateCertificateStatement>();
    WordAndName(*this, result, "CERTIFICATE");
    authorizationOpt(result);
    createCertificateParams(result);
    if (LAIs(1, T::Identifier) && LAIs(2, T::For))
        createCertificateActivityFlag(result);
    else
        securityStatementEnd();
    Widen(*this, result, create);
    return result;
}

void TSqlGrammar::createCertificateParams(CreateCertificateStatement* statement) {
    if (LAIs(1, T::From)) {
        consume();
        certificateSource(statement);
        return;
    }
    if (!LAIs(1, T::With) && !LAIs(1, T::Identifier)) ThrowNoViableAlt();
    if (LAIs(1, T::Identifier)) {
        Literal* password = encryptClause();
        if (!IsGuessing()) statement->SetEncryptionPassword(password);
    }
    ConsumeToken(T::With);
    std::int32_t seen = 0;
    CommaList(*this, [&] {
        CertificateOption* option = certificateOption(seen);
        if (!IsGuessing()) {
            seen |= static_cast<std::int32_t>(option->CertificateOptionKinds());
            AddAndUpdateTokenInfo(statement, statement->CertificateOptions(), option);
        }
    });
}

CertificateOption* TSqlGrammar::certificateOption(std::int32_t seen) {
    auto* result = Create<CertificateOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    StringLiteral* value = stringLiteral();
    if (!IsGuessing()) {
        CertificateOptionKinds kind{};
        if (!CertificateOptionKindsHelper::Instance().TryMatchOption(*word, Profile().VersionFlags(), kind))
            throw GetUnexpectedTokenErrorException(word.get());
        result->SetCertificateOptionKinds(kind);
        result->SetValue(value);
        if ((seen & static_cast<std::int32_t>(kind)) != 0) throw GetUnexpectedTokenErrorException(word.get());
        UpdateTokenInfo(result, word.get());
    }
    return result;
}

void TSqlGrammar::certificateSource(CreateCertificateStatement* statement) {
    if ((LAIs(1, T::File) || LAIs(1, T::Identifier)) && (LAIs(2, T::File) || LAIs(2, T::EqualsSign))) {
        FileEncryptionSource* source = fileEncryptionSource();
        if (LAIs(1, T::With) && LAIs(2, T::Identifier)) {
            consume();
            privateKeySpec(statement);
        }
        if (!IsGuessing()) statement->SetCertificateSource(source);
        return;
    }
    if (LAIs(1, T::Identifier) && IsName(*this, 2)) {
        AssemblyEncryptionSource* source = assemblyEncryptionSource();
        if (!IsGuessing()) statement->SetCertificateSource(source);
        return;
    }
    ThrowNoViableAlt();
}

void TSqlGrammar::createCertificateActivityFlag(CertificateStatementBase* statement) {
    antlr::RefToken active = MatchToken(T::Identifier);
    ConsumeToken(T::For);
    antlr::RefToken dialog = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    const OptionState state = optionOnOff(statement);
    if (!IsGuessing()) {
        Match(active.get(), "ACTIVE");
        Match(dialog.get(), "BEGIN_DIALOG");
        statement->SetOptionState(state);
    }
}

void TSqlGrammar::privateKeySpec(CertificateStatementBase* statement) {
    antlr::RefToken priv = MatchToken(T::Identifier);
    ConsumeToken(T::Key);
    ConsumeToken(T::LeftParenthesis);
    CommaList(*this, [&] {
        certificatePrivateKeySpec(statement);
    });
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    if (!IsGuessing()) {
        Match(priv.get(), "PRIVATE");
        UpdateTokenInfo(statement, close);
    }
}

void TSqlGrammar::certificatePrivateKeySpec(CertificateStatementBase* statement) {
    if (LAIs(1, T::File)) {
        antlr::RefToken file = MatchToken(T::File);
        ConsumeToken(T::EqualsSign);
        StringLiteral* path = stringLiteral();
        if (!IsGuessing()) {
            if (statement->PrivateKeyPath() != nullptr) throw GetUnexpectedTokenErrorException(file.get());
            statement->SetPrivateKeyPath(path);
        }
        return;
    }
    if (LAIs(1, T::Identifier)) {
        passwordChangeOption(statement);
        return;
    }
    ThrowNoViableAlt();
}

void TSqlGrammar::passwordChangeOption(IPasswordChangeOption* target) {
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::By);
    antlr::RefToken passwordWord = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    StringLiteral* password = stringLiteral();
    if (IsGuessing()) return;
    if (Has(GrammarFeature::CheckedPasswordWord)) Match(passwordWord.get(), "PASSWORD");
    if (WordIs(word, "ENCRYPTION")) {
        if (target->EncryptionPassword() != nullptr) throw GetUnexpectedTokenErrorException(word.get());
        target->SetEncryptionPassword(password);
    } else {
        Match(word.get(), "DECRYPTION");
        if (target->DecryptionPassword() != nullptr) throw GetUnexpectedTokenErrorException(word.get());
        target->SetDecryptionPassword(password);
    }
}

TSqlStatement* TSqlGrammar::alterCertificateStatement() {
    antlr::RefToken alter = MatchToken(T::Alter);
    auto* result = Create<AlterCertificateStatement>();
    WordAndName(*this, result, "CERTIFICATE");
    AlterKeyAction(*this, result, [&] {
        if (LAIs(1, T::Identifier) && LAIs(2, T::Key)) {
            privateKeySpec(result);
            if (!IsGuessing()) result->SetAlterCertificateStatementKind(AlterCertificateStatementKind::WithPrivateKey);
        } else if (LAIs(1, T::Identifier) && LAIs(2, T::For)) {
            createCertificateActivityFlag(result);
            if (!IsGuessing())
                result->SetAlterCertificateStatementKind(AlterCertificateStatementKind::WithActiveForBeginDialog);
        } else {
            ThrowNoViableAlt();
        }
    });
    Widen(*this, result, alter);
    return result;
}

// ---- asymmetric keys ----------------------------------------------------------------------

TSqlStatement* TSqlGrammar::createAsymmetricKeyStatement() {
    antlr::RefToken create = MatchToken(T::Create);
    auto* result = Create<CreateAsymmetricKeyStatement>();
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::Key);
    Identifier* name = identifier();
    if (!IsGuessing()) {
        Match(word.get(), "ASYMMETRIC");
        result->SetName(name);
    }
    authorizationOpt(result);
    createAsymmetricKeyParams(result);
    if (LAIs(1, T::Identifier) && LAIs(2, T::By)) {
        Literal* password = encryptClause();
        if (!IsGuessing()) result->SetEncryptionPassword(password);
    } else {
        securityStatementEnd();
    }
    Widen(*this, result, create);
    return result;
}

void TSqlGrammar::createAsymmetricKeyParams(CreateAsymmetricKeyStatement* statement) {
    if (LAIs(1, T::From)) {
        consume();
        EncryptionSource* source = asymKeySource();
        if (!IsGuessing()) statement->SetKeySource(source);
    } else if (LAIs(1, T::With)) {
        consume();
        asymKeySpec(statement);
    } else {
        ThrowNoViableAlt();
    }
}

Literal* TSqlGrammar::encryptClause() {
    antlr::RefToken encryption = MatchToken(T::Identifier);
    ConsumeToken(T::By);
    antlr::RefToken password = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    StringLiteral* value = stringLiteral();
    if (!IsGuessing()) {
        Match(encryption.get(), "ENCRYPTION");
        Match(password.get(), "PASSWORD");
    }
    return value;
}

EncryptionSource* TSqlGrammar::asymKeySource() {
    if ((LAIs(1, T::File) || LAIs(1, T::Identifier)) && (LAIs(2, T::File) || LAIs(2, T::EqualsSign)))
        return fileEncryptionSource();
    // Without cryptographic providers every named source is an assembly.
    if (LAIs(1, T::Identifier) && IsName(*this, 2) &&
        (NextTokenMatches("ASSEMBLY") || !Has(GrammarFeature::CryptographicProviders)))
        return assemblyEncryptionSource();
    if (LAIs(1, T::Identifier) && IsName(*this, 2)) return providerEncryptionSource();
    ThrowNoViableAlt();
}

void TSqlGrammar::asymKeySpec(CreateAsymmetricKeyStatement* statement) {
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    antlr::RefToken value = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        Match(word.get(), "ALGORITHM");
        EncryptionAlgorithm algorithm{};
        if (!EncryptionAlgorithmsHelper::Instance().TryMatchOption(*value, Profile().VersionFlags(), algorithm))
            throw GetUnexpectedTokenErrorException(value.get());
        statement->SetEncryptionAlgorithm(algorithm);
        UpdateTokenInfo(statement, value.get());
    }
}

FileEncryptionSource* TSqlGrammar::fileEncryptionSource() {
    auto* result = Create<FileEncryptionSource>();
    if (LAIs(1, T::Identifier)) {
        antlr::RefToken executable = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            Match(executable.get(), "EXECUTABLE");
            result->SetIsExecutable(true);
        }
    }
    ConsumeToken(T::File);
    ConsumeToken(T::EqualsSign);
    StringLiteral* file = stringLiteral();
    if (!IsGuessing()) result->SetFile(file);
    return result;
}

AssemblyEncryptionSource* TSqlGrammar::assemblyEncryptionSource() {
    auto* result = Create<AssemblyEncryptionSource>();
    antlr::RefToken word = MatchToken(T::Identifier);
    Identifier* assembly = identifier();
    if (!IsGuessing()) {
        Match(word.get(), "ASSEMBLY");
        result->SetAssembly(assembly);
    }
    return result;
}

ProviderEncryptionSource* TSqlGrammar::providerEncryptionSource() {
    auto* result = Create<ProviderEncryptionSource>();
    WordAndName(*this, result, "PROVIDER");
    providerKeySourceOptions(result->KeyOptions(), result);
    return result;
}

TSqlStatement* TSqlGrammar::alterAsymmetricKeyStatement() {
    antlr::RefToken alter = MatchToken(T::Alter);
    auto* result = Create<AlterAsymmetricKeyStatement>();
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::Key);
    Identifier* name = identifier();
    if (!IsGuessing()) {
        Match(word.get(), "ASYMMETRIC");
        result->SetName(name);
    }
    AlterKeyAction(*this, result, [&] {
        antlr::RefToken priv = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            Match(priv.get(), "PRIVATE");
            result->SetAlterCertificateStatementKind(AlterCertificateStatementKind::WithPrivateKey);
        }
        ConsumeToken(T::Key);
        ConsumeToken(T::LeftParenthesis);
        CommaList(*this, [&] {
            passwordChangeOption(result);
        });
        Widen(*this, result, MatchToken(T::RightParenthesis));
    });
    Widen(*this, result, alter);
    return result;
}

// ---- credentials ----------------------------------------------------------------------------

TSqlStatement* TSqlGrammar::createCredentialStatement() {
    antlr::RefToken create = MatchToken(T::Create);
    auto* result = Create<CreateCredentialStatement>();
    if (!IsGuessing()) result->SetIsDatabaseScoped(false);
    credentialStatementBody(result);
    if (LAIs(1, T::For) && Has(GrammarFeature::CryptographicProviders)) {
        consume();
        antlr::RefToken cryptographic = MatchToken(T::Identifier);
        antlr::RefToken provider = MatchToken(T::Identifier);
        Identifier* name = identifier();
        if (!IsGuessing()) {
            Match(cryptographic.get(), "CRYPTOGRAPHIC");
            Match(provider.get(), "PROVIDER");
            result->SetCryptographicProviderName(name);
        }
    } else if (!SecurityStatementEndsHere()) {
        ThrowNoViableAlt();
    }
    Widen(*this, result, create);
    return result;
}

TSqlStatement* TSqlGrammar::alterCredentialStatement() {
    antlr::RefToken alter = MatchToken(T::Alter);
    auto* result = Create<AlterCredentialStatement>();
    if (!IsGuessing()) result->SetIsDatabaseScoped(false);
    credentialStatementBody(result);
    Widen(*this, result, alter);
    return result;
}

CreateCredentialStatement* TSqlGrammar::createDatabaseScopedCredentialStatement() {
    auto* result = Create<CreateCredentialStatement>();
    antlr::RefToken scoped = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        Match(scoped.get(), "SCOPED");
        result->SetIsDatabaseScoped(true);
    }
    credentialStatementBody(result);
    return result;
}

void TSqlGrammar::credentialStatementBody(CredentialStatement* statement) {
    antlr::RefToken word = MatchToken(T::Identifier);
    Identifier* name = identifier();
    if (!IsGuessing()) {
        Match(word.get(), "CREDENTIAL");
        statement->SetName(name);
    }
    ConsumeToken(T::With);
    ConsumeToken(T::Identity);
    ConsumeToken(T::EqualsSign);
    StringLiteral* identity = stringLiteral();
    if (!IsGuessing()) statement->SetIdentity(identity);
    if (LAIs(1, T::Comma)) {
        consume();
        antlr::RefToken secretWord = MatchToken(T::Identifier);
        ConsumeToken(T::EqualsSign);
        StringLiteral* secret = stringLiteral();
        if (!IsGuessing()) {
            Match(secretWord.get(), "SECRET");
            statement->SetSecret(secret);
        }
    }
}

// ---- contracts ------------------------------------------------------------------------------

// CREATE CONTRACT name [ AUTHORIZATION owner ] ( message SENT BY sender { , ... } )
TSqlStatement* TSqlGrammar::createContractStatement() {
    antlr::RefToken create = MatchToken(T::Create);
    auto* result = Create<CreateContractStatement>();
    WordAndName(*this, result, "CONTRACT");
    authorizationOpt(result);
    ConsumeToken(T::LeftParenthesis);
    CommaList(*this, [&] {
        ContractMessage* message = contractMessage();
        AddAndUpdateTokenInfo(result, result->Messages(), message);
    });
    Widen(*this, result, MatchToken(T::RightParenthesis));
    Widen(*this, result, create);
    return result;
}

ContractMessage* TSqlGrammar::contractMessage() {
    auto* result = Create<ContractMessage>();
    Identifier* name = identifier();
    antlr::RefToken sent = MatchToken(T::Identifier);
    ConsumeToken(T::By);
    if (!IsGuessing()) {
        Match(sent.get(), "SENT");
        result->SetName(name);
    }
    if (LAIs(1, T::Any)) {
        const MatchedToken any = MatchTokenPlain(T::Any);
        if (!IsGuessing()) {
            result->SetMessageSender(MessageSender::Any);
            UpdateTokenInfo(result, any);
        }
        return result;
    }
    antlr::RefToken sender = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        if (WordIs(sender, "INITIATOR")) {
            result->SetMessageSender(MessageSender::Initiator);
        } else {
            Match(sender.get(), "TARGET");
            result->SetMessageSender(MessageSender::Target);
        }
        UpdateTokenInfo(result, sender.get());
    }
    return result;
}

// ---- cryptographic providers ---------------------------------------------------------------

TSqlStatement* TSqlGrammar::createCryptographicProviderStatement() {
    antlr::RefToken create = MatchToken(T::Create);
    auto* result = Create<CreateCryptographicProviderStatement>();
    antlr::RefToken cryptographic = MatchToken(T::Identifier);
    antlr::RefToken provider = MatchToken(T::Identifier);
    Identifier* name = identifier();
    if (!IsGuessing()) {
        Match(cryptographic.get(), "CRYPTOGRAPHIC");
        Match(provider.get(), "PROVIDER");
        result->SetName(name);
    }
    Literal* file = cryptographicProviderFile();
    if (!IsGuessing()) result->SetFile(file);
    Widen(*this, result, create);
    return result;
}

Literal* TSqlGrammar::cryptographicProviderFile() {
    ConsumeToken(T::From);
    ConsumeToken(T::File);
    ConsumeToken(T::EqualsSign);
    return stringLiteral();
}

TSqlStatement* TSqlGrammar::alterCryptographicProviderStatement() {
    antlr::RefToken alter = MatchToken(T::Alter);
    auto* result = Create<AlterCryptographicProviderStatement>();
    antlr::RefToken cryptographic = MatchToken(T::Identifier);
    antlr::RefToken provider = MatchToken(T::Identifier);
    Identifier* name = identifier();
    if (!IsGuessing()) {
        Match(cryptographic.get(), "CRYPTOGRAPHIC");
        Match(provider.get(), "PROVIDER");
        result->SetName(name);
    }
    if (LAIs(1, T::From)) {
        Literal* file = cryptographicProviderFile();
        if (!IsGuessing()) result->SetFile(file);
    } else if (LAIs(1, T::Identifier)) {
        antlr::RefToken word = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            EnableDisableOptionType type{};
            if (!EnableDisableOptionTypeHelper::Instance().TryMatchOption(*word, Profile().VersionFlags(), type))
                throw GetUnexpectedTokenErrorException(word.get());
            result->SetEnableDisableOptionType(type);
        }
    } else {
        ThrowNoViableAlt();
    }
    Widen(*this, result, alter);
    return result;
}

}  // namespace kelvra::tsql
