// Logins, users, roles, application roles, ALTER AUTHORIZATION and ALTER
// SCHEMA ... TRANSFER.
#include "tsql/grammar/AreaSupport.h"

namespace kelvra::tsql {

using namespace area;

namespace {

// OLD_PASSWORD = 'password' after a new password.
void OldPassword(TSqlGrammar& p, PasswordAlterPrincipalOption* option) {
    antlr::RefToken word = p.MatchToken(T::Identifier);
    p.ConsumeToken(T::EqualsSign);
    StringLiteral* old = p.stringLiteral();
    if (p.IsGuessing()) return;
    TSqlGrammar::Match(word.get(), "OLD_PASSWORD");
    option->SetOldPassword(old);
}

// An option of a Windows or external login source begins at its option word
// where the grammar says so; elsewhere it covers its value alone.
void LoginSourceOptionWord(TSqlGrammar& p, TSqlFragment* option, const antlr::RefToken& word) {
    if (p.HasUntil(GrammarFeature::LoginSourceOptionFromWord, GrammarFeature::ReadingsOf100Dropped) ||
        p.HasUntil(GrammarFeature::LoginSourceOptionFromWordAgain, GrammarFeature::ReadingsOf170Dropped))
        Widen(p, option, word);
}

}  // namespace

bool TSqlGrammar::SecurityStatementEndsHere() { return Profile().Set(GrammarSet::StatementFollow1).member(LA(1)); }

void TSqlGrammar::securityStatementEnd() {
    if (!Profile().Set(GrammarSet::StatementFollow1).member(LA(1)) ||
        !Profile().Set(GrammarSet::StatementFollow2).member(LA(2)))
        ThrowNoViableAlt();
}

// ---- CREATE LOGIN ----------------------------------------------------------------------

TSqlStatement* TSqlGrammar::createLoginStatement() {
    const MatchedToken create = MatchTokenPlain(T::Create);
    auto* result = Create<CreateLoginStatement>();
    ConsumeToken(T::Identifier);  // LOGIN, chosen by the dispatch
    Identifier* name = identifier();
    if (!IsGuessing()) result->SetName(name);
    CreateLoginSource* source = nullptr;
    if (LAIs(1, T::From)) {
        consume();
        if (LAIs(1, T::Identifier) && NextTokenMatches("WINDOWS") &&
            Profile().Set(GrammarSet::StatementFollow1).member(LA(2)))
            source = windowsLoginSource();
        else if (LAIs(1, T::External) && Has(GrammarFeature::ExternalProviderLogins))
            source = externalLoginSource();
        else if (LAIs(1, T::Identifier) && IsName(*this, 2))
            source = certificateLoginSource();
        else if (LAIs(1, T::Identifier) && LAIs(2, T::Key))
            source = asymmetricKeyLoginSource();
        else
            ThrowNoViableAlt();
    } else if (LAIs(1, T::With)) {
        source = passwordLoginSource();
    } else {
        ThrowNoViableAlt();
    }
    if (!IsGuessing()) {
        result->SetSource(source);
        UpdateTokenInfo(result, create);
    }
    return result;
}

PasswordCreateLoginSource* TSqlGrammar::passwordLoginSource() {
    auto* result = Create<PasswordCreateLoginSource>();
    ConsumeToken(T::With);
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    Literal* password = loginPassword();
    if (!IsGuessing()) {
        Match(word.get(), "PASSWORD");
        result->SetPassword(password);
    }
    while (LAIs(1, T::Identifier) && (Profile().Set(GrammarSet::StatementFollow1).member(LA(2)) ||
                                      LAIs(2, T::Comma)))
        createLoginPasswordOption(result);
    std::uint64_t seen = 0;
    while (LAIs(1, T::Comma)) {
        consume();
        antlr::RefToken first = LT(1);
        PrincipalOption* option = createLoginParam();
        if (!IsGuessing()) {
            CheckOptionDuplication(seen, static_cast<std::int32_t>(option->PrincipalOptionKind()), first.get());
            AddAndUpdateTokenInfo(result, result->Options(), option);
        }
    }
    return result;
}

void TSqlGrammar::createLoginPasswordOption(PasswordCreateLoginSource* source) {
    antlr::RefToken word = MatchToken(T::Identifier);
    if (IsGuessing()) return;
    if (WordIs(word, "HASHED")) {
        if (source->IsHashed()) throw GetUnexpectedTokenErrorException(word.get());
        source->SetIsHashed(true);
    } else {
        Match(word.get(), "MUST_CHANGE");
        if (source->IsMustChange()) throw GetUnexpectedTokenErrorException(word.get());
        source->SetIsMustChange(true);
    }
    UpdateTokenInfo(source, word.get());
}

Literal* TSqlGrammar::loginPassword() {
    if (LAIs(1, T::HexLiteral)) return binary();
    if (IsString(*this, 1)) return stringLiteral();
    ThrowNoViableAlt();
}

PrincipalOption* TSqlGrammar::createLoginParam() {
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    PrincipalOption* result = nullptr;
    if (LAIs(1, T::On) || LAIs(1, T::Off)) {
        result = onOffPrincipalOption(word);
    } else if (LAIs(1, T::HexLiteral)) {
        auto* option = Create<LiteralPrincipalOption>();
        BinaryLiteral* value = binary();
        if (!IsGuessing()) {
            Match(word.get(), "SID");
            option->SetPrincipalOptionKind(PrincipalOptionKind::Sid);
            option->SetValue(value);
            LoginSourceOptionWord(*this, option, word);
        }
        result = option;
    } else if (IsName(*this, 1)) {
        auto* option = Create<IdentifierPrincipalOption>();
        Identifier* value = identifier();
        if (!IsGuessing()) {
            PrincipalOptionKind kind{};
            if (!IdentifierCreateLoginOptionsHelper::Instance().TryMatchOption(*word, Profile().VersionFlags(), kind))
                throw GetUnexpectedTokenErrorException(word.get());
            option->SetPrincipalOptionKind(kind);
            option->SetIdentifier(value);
        }
        result = option;
    } else {
        ThrowNoViableAlt();
    }
    Widen(*this, result, word);
    return result;
}

OnOffPrincipalOption* TSqlGrammar::onOffPrincipalOption(const antlr::RefToken& word) {
    auto* result = Create<OnOffPrincipalOption>();
    const OptionState state = optionOnOff(result);
    if (!IsGuessing()) {
        PrincipalOptionKind kind{};
        if (!SecurityLoginOptionsHelper::Instance().TryMatchOption(*word, Profile().VersionFlags(), kind))
            throw GetUnexpectedTokenErrorException(word.get());
        result->SetPrincipalOptionKind(kind);
        result->SetOptionState(state);
    }
    return result;
}

WindowsCreateLoginSource* TSqlGrammar::windowsLoginSource() {
    auto* result = Create<WindowsCreateLoginSource>();
    antlr::RefToken word = MatchToken(T::Identifier);
    if (!IsGuessing()) Match(word.get(), "WINDOWS");
    Widen(*this, result, word);
    if (LAIs(1, T::With) && LAIs(2, T::Identifier)) {
        consume();
        std::uint64_t seen = 0;
        CommaList(*this, [&] {
            IdentifierPrincipalOption* option = createLoginParamWin();
            if (!IsGuessing()) {
                CheckDuplicate(seen, static_cast<std::int32_t>(option->PrincipalOptionKind()), option);
                AddAndUpdateTokenInfo(result, result->Options(), option);
            }
        });
    }
    return result;
}

IdentifierPrincipalOption* TSqlGrammar::createLoginParamWin() {
    auto* result = Create<IdentifierPrincipalOption>();
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    Identifier* value = identifier();
    if (!IsGuessing()) {
        PrincipalOptionKind kind{};
        if (!IdentifierCreateLoginOptionsHelper::Instance().TryMatchOption(*word, Profile().VersionFlags(), kind) ||
            kind == PrincipalOptionKind::Credential)
            throw GetUnexpectedTokenErrorException(word.get());
        result->SetPrincipalOptionKind(kind);
        result->SetIdentifier(value);
        LoginSourceOptionWord(*this, result, word);
    }
    return result;
}

ExternalCreateLoginSource* TSqlGrammar::externalLoginSource() {
    auto* result = Create<ExternalCreateLoginSource>();
    antlr::RefToken external = MatchToken(T::External);
    antlr::RefToken provider = MatchToken(T::Identifier);
    if (!IsGuessing()) Match(provider.get(), "PROVIDER");
    Widen(*this, result, external);
    Widen(*this, result, provider);
    if (LAIs(1, T::With) && LAIs(2, T::Identifier)) {
        consume();
        std::uint64_t seen = 0;
        int sid = 0, type = 0;
        CommaList(*this, [&] {
            PrincipalOption* option = createLoginParamExt();
            if (!IsGuessing()) {
                const PrincipalOptionKind kind = option->PrincipalOptionKind();
                if (kind == PrincipalOptionKind::Sid) ++sid;
                if (kind == PrincipalOptionKind::Type) ++type;
                CheckDuplicate(seen, static_cast<std::int32_t>(kind), option);
                AddAndUpdateTokenInfo(result, result->Options(), option);
            }
        });
        if (!IsGuessing() && (sid > 0) != (type > 0))
            ThrowParseErrorException("SQL46121", external.get(), TSqlParserResource::SQL46121Message);
    }
    return result;
}

PrincipalOption* TSqlGrammar::createLoginParamExt() {
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    if (!IsGuessing() && !WordIs(word, "TYPE") && !WordIs(word, "SID") && !WordIs(word, "DEFAULT_LANGUAGE") &&
        !WordIs(word, "DEFAULT_DATABASE"))
        ThrowParseErrorException("SQL46120", word.get(), TSqlParserResource::SQL46120Message, {TextOf(word)});
    if (LAIs(1, T::HexLiteral)) {
        auto* option = Create<LiteralPrincipalOption>();
        BinaryLiteral* value = binary();
        if (!IsGuessing()) {
            Match(word.get(), "SID");
            option->SetPrincipalOptionKind(PrincipalOptionKind::Sid);
            option->SetValue(value);
            LoginSourceOptionWord(*this, option, word);
        }
        return option;
    }
    if (IsName(*this, 1)) {
        auto* option = Create<IdentifierPrincipalOption>();
        Identifier* value = identifier();
        if (!IsGuessing()) {
            // SID = name is refused: a security identifier is a binary value.
            if (WordIs(word, "TYPE"))
                option->SetPrincipalOptionKind(PrincipalOptionKind::Type);
            else if (WordIs(word, "DEFAULT_LANGUAGE"))
                option->SetPrincipalOptionKind(PrincipalOptionKind::DefaultLanguage);
            else if (WordIs(word, "DEFAULT_DATABASE"))
                option->SetPrincipalOptionKind(PrincipalOptionKind::DefaultDatabase);
            else
                throw GetUnexpectedTokenErrorException(word.get());
            option->SetIdentifier(value);
            LoginSourceOptionWord(*this, option, word);
        }
        return option;
    }
    ThrowNoViableAlt();
}

CertificateCreateLoginSource* TSqlGrammar::certificateLoginSource() {
    auto* result = Create<CertificateCreateLoginSource>();
    antlr::RefToken word = MatchToken(T::Identifier);
    Identifier* name = identifier();
    Identifier* credential = createLoginParamCertOpt();
    if (!IsGuessing()) {
        Match(word.get(), "CERTIFICATE");
        result->SetCertificate(name);
        if (credential != nullptr) result->SetCredential(credential);
    }
    return result;
}

AsymmetricKeyCreateLoginSource* TSqlGrammar::asymmetricKeyLoginSource() {
    auto* result = Create<AsymmetricKeyCreateLoginSource>();
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::Key);
    Identifier* name = identifier();
    Identifier* credential = createLoginParamCertOpt();
    if (!IsGuessing()) {
        Match(word.get(), "ASYMMETRIC");
        result->SetKey(name);
        if (credential != nullptr) result->SetCredential(credential);
    }
    return result;
}

Identifier* TSqlGrammar::createLoginParamCertOpt() {
    if (!(LAIs(1, T::With) && LAIs(2, T::Identifier))) return nullptr;
    consume();
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    Identifier* credential = identifier();
    if (!IsGuessing()) Match(word.get(), "CREDENTIAL");
    return credential;
}

// ---- ALTER LOGIN -------------------------------------------------------------------------

TSqlStatement* TSqlGrammar::alterLoginStatement() {
    antlr::RefToken alter = MatchToken(T::Alter);
    antlr::RefToken word = MatchToken(T::Identifier);
    Identifier* name = identifier();
    if (!IsGuessing()) Match(word.get(), "LOGIN");
    TSqlStatement* result = nullptr;
    if (LAIs(1, T::With))
        result = alterLoginOptions(name);
    else if (LAIs(1, T::Identifier))
        result = alterLoginEnableDisable(name);
    else if ((LAIs(1, T::Add) || LAIs(1, T::Drop)) && Has(GrammarFeature::LoginCredentialActions))
        result = alterLoginAddDropCredential(name);
    else
        ThrowNoViableAlt();
    Widen(*this, result, alter);
    return result;
}

AlterLoginEnableDisableStatement* TSqlGrammar::alterLoginEnableDisable(Identifier* name) {
    auto* result = Create<AlterLoginEnableDisableStatement>();
    antlr::RefToken word = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        result->SetName(name);
        if (WordIs(word, "ENABLE")) {
            result->SetIsEnable(true);
        } else {
            Match(word.get(), "DISABLE");
            result->SetIsEnable(false);
        }
        UpdateTokenInfo(result, word.get());
    }
    return result;
}

AlterLoginOptionsStatement* TSqlGrammar::alterLoginOptions(Identifier* name) {
    auto* result = Create<AlterLoginOptionsStatement>();
    ConsumeToken(T::With);
    if (!IsGuessing()) result->SetName(name);
    std::uint64_t seen = 0;
    CommaList(*this, [&] {
        // The option's first token: its word, or CREDENTIAL of NO CREDENTIAL.
        antlr::RefToken first = LT(1);
        antlr::RefToken second = LT(2);
        PrincipalOption* option = alterLoginParam();
        if (!IsGuessing()) {
            AddAndUpdateTokenInfo(result, result->Options(), option);
            const PrincipalOptionKind kind = option->PrincipalOptionKind();
            CheckOptionDuplication(seen, static_cast<std::int32_t>(kind),
                                   kind == PrincipalOptionKind::NoCredential ? second.get() : first.get());
        }
    });
    return result;
}

AlterLoginAddDropCredentialStatement* TSqlGrammar::alterLoginAddDropCredential(Identifier* name) {
    auto* result = Create<AlterLoginAddDropCredentialStatement>();
    bool isAdd = false;
    if (LAIs(1, T::Add)) {
        consume();
        isAdd = true;
    } else if (LAIs(1, T::Drop)) {
        consume();
    } else {
        ThrowNoViableAlt();
    }
    if (!IsGuessing()) {
        result->SetIsAdd(isAdd);
        result->SetName(name);
    }
    antlr::RefToken word = MatchToken(T::Identifier);
    Identifier* credential = identifier();
    if (!IsGuessing()) {
        Match(word.get(), "CREDENTIAL");
        result->SetCredentialName(credential);
    }
    return result;
}

PrincipalOption* TSqlGrammar::alterLoginParam() {
    if (LAIs(1, T::Identifier) && LAIs(2, T::EqualsSign)) {
        antlr::RefToken word = MatchToken(T::Identifier);
        ConsumeToken(T::EqualsSign);
        if (LAIs(1, T::HexLiteral) || IsString(*this, 1)) {
            PasswordAlterPrincipalOption* option = passwordAlterLoginOption();
            if (!IsGuessing()) Match(word.get(), "PASSWORD");
            Widen(*this, option, word);
            return option;
        }
        if (IsName(*this, 1)) {
            Identifier* value = identifier();
            if (IsGuessing()) return nullptr;
            auto* option = Create<IdentifierPrincipalOption>();
            if (WordIs(word, "NAME")) {
                option->SetPrincipalOptionKind(PrincipalOptionKind::Name);
            } else {
                PrincipalOptionKind kind{};
                if (!IdentifierCreateLoginOptionsHelper::Instance().TryMatchOption(*word, Profile().VersionFlags(),
                                                                                   kind))
                    throw GetUnexpectedTokenErrorException(word.get());
                option->SetPrincipalOptionKind(kind);
            }
            option->SetIdentifier(value);
            UpdateTokenInfo(option, word.get());
            return option;
        }
        if (LAIs(1, T::On) || LAIs(1, T::Off)) {
            OnOffPrincipalOption* option = onOffPrincipalOption(word);
            Widen(*this, option, word);
            return option;
        }
        ThrowNoViableAlt();
    }
    if (LAIs(1, T::Identifier) && LAIs(2, T::Identifier)) {
        antlr::RefToken no = MatchToken(T::Identifier);
        antlr::RefToken credential = MatchToken(T::Identifier);
        if (IsGuessing()) return nullptr;
        Match(no.get(), "NO");
        Match(credential.get(), "CREDENTIAL");
        auto* option = Create<PrincipalOption>();
        option->SetPrincipalOptionKind(PrincipalOptionKind::NoCredential);
        UpdateTokenInfo(option, credential.get());
        return option;
    }
    ThrowNoViableAlt();
}

PasswordAlterPrincipalOption* TSqlGrammar::passwordAlterLoginOption() {
    auto* result = Create<PasswordAlterPrincipalOption>();
    Literal* password = loginPassword();
    if (!IsGuessing()) {
        result->SetPassword(password);
        result->SetPrincipalOptionKind(PrincipalOptionKind::Password);
    }
    if (LAIs(1, T::Identifier) && LAIs(2, T::EqualsSign)) {
        OldPassword(*this, result);
        return result;
    }
    while (LAIs(1, T::Identifier) &&
           (LAIs(2, T::Comma) || Profile().Set(GrammarSet::StatementFollow1).member(LA(2)))) {
        antlr::RefToken flag = MatchToken(T::Identifier);
        if (!IsGuessing()) RecognizeAlterLoginSecAdminPasswordOption(flag.get(), result);
    }
    return result;
}

// ---- CREATE USER / ALTER USER -------------------------------------------------------------

TSqlStatement* TSqlGrammar::createUserStatement() {
    antlr::RefToken create = MatchToken(T::Create);
    auto* result = Create<CreateUserStatement>();
    ConsumeToken(T::User);
    Identifier* name = identifier();
    if (!IsGuessing()) result->SetName(name);
    bool hasLogin = false;
    if ((LAIs(1, T::For) || LAIs(1, T::From) || LAIs(1, T::Identifier)) &&
        ((LAIs(2, T::External) && Has(GrammarFeature::ExternalProviderUsers)) || LAIs(2, T::Identifier))) {
        UserLoginOption* login = userLoginOption();
        if (!IsGuessing()) result->SetUserLoginOption(login);
        hasLogin = true;
    } else if (!(LAIs(1, T::With) && LAIs(2, T::Identifier))) {
        securityStatementEnd();
    }
    if (LAIs(1, T::With) && LAIs(2, T::Identifier)) {
        consume();
        if (Has(GrammarFeature::ContainedDatabases)) {
            CommaList(*this, [&] {
                PrincipalOption* option = createUserOption(hasLogin);
                AddAndUpdateTokenInfo(result, result->UserOptions(), option);
            });
        } else {
            // Before contained databases a user takes one option: its default schema.
            antlr::RefToken word = MatchToken(T::Identifier);
            ConsumeToken(T::EqualsSign);
            auto* option = Create<IdentifierPrincipalOption>();
            Identifier* schema = identifier();
            if (!IsGuessing()) {
                Match(word.get(), "DEFAULT_SCHEMA");
                option->SetPrincipalOptionKind(PrincipalOptionKind::DefaultSchema);
                option->SetIdentifier(schema);
            }
            AddAndUpdateTokenInfo(result, result->UserOptions(), option);
        }
    } else {
        securityStatementEnd();
    }
    Widen(*this, result, create);
    return result;
}

UserLoginOption* TSqlGrammar::userLoginOption() {
    auto* result = Create<UserLoginOption>();
    if (LAIs(1, T::For) || LAIs(1, T::From)) {
        consume();
        if (LAIs(1, T::External) && Has(GrammarFeature::ExternalProviderUsers)) {
            consume();
            antlr::RefToken provider = MatchToken(T::Identifier);
            if (!IsGuessing()) {
                Match(provider.get(), "PROVIDER");
                result->SetUserLoginOptionType(UserLoginOptionType::External);
            }
            return result;
        }
        if (LAIs(1, T::Identifier) && LAIs(2, T::Key)) {
            antlr::RefToken word = MatchToken(T::Identifier);
            ConsumeToken(T::Key);
            if (!IsGuessing()) {
                Match(word.get(), "ASYMMETRIC");
                result->SetUserLoginOptionType(UserLoginOptionType::AsymmetricKey);
            }
        } else if (LAIs(1, T::Identifier) && IsName(*this, 2)) {
            antlr::RefToken word = MatchToken(T::Identifier);
            if (!IsGuessing()) {
                UserLoginOptionType type{};
                if (!UserLoginOptionHelper::Instance().TryMatchOption(*word, Profile().VersionFlags(), type))
                    throw GetUnexpectedTokenErrorException(word.get());
                result->SetUserLoginOptionType(type);
            }
        } else {
            ThrowNoViableAlt();
        }
        Identifier* name = identifier();
        if (!IsGuessing()) result->SetIdentifier(name);
        return result;
    }
    if (LAIs(1, T::Identifier)) {
        antlr::RefToken without = MatchToken(T::Identifier);
        antlr::RefToken login = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            Match(without.get(), "WITHOUT");
            Match(login.get(), "LOGIN");
            result->SetUserLoginOptionType(UserLoginOptionType::WithoutLogin);
            UpdateTokenInfo(result, login.get());
        }
        return result;
    }
    ThrowNoViableAlt();
}

PrincipalOption* TSqlGrammar::createUserOption(bool hasLogin) {
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    PrincipalOption* result = nullptr;
    if (LAIs(1, T::Integer) || LAIs(1, T::Null) || LAIs(1, T::HexLiteral) || IsString(*this, 1))
        result = literalCreateUserOption(word);
    else if (IsName(*this, 1))
        result = identifierCreateUserOption(word);
    else
        ThrowNoViableAlt();
    if (!IsGuessing() && hasLogin) {
        const PrincipalOptionKind kind = result->PrincipalOptionKind();
        const bool sidAllowed = kind == PrincipalOptionKind::Sid && Has(GrammarFeature::UserSidWithLogin);
        if (!sidAllowed && kind != PrincipalOptionKind::DefaultSchema && kind != PrincipalOptionKind::Type &&
            kind != PrincipalOptionKind::Object_ID)
            ThrowParseErrorException("SQL46096", word.get(), TSqlParserResource::SQL46096Message, {TextOf(word)});
    }
    return result;
}

IdentifierPrincipalOption* TSqlGrammar::identifierCreateUserOption(const antlr::RefToken& word) {
    auto* result = Create<IdentifierPrincipalOption>();
    Identifier* value = identifier();
    if (!IsGuessing()) {
        result->SetIdentifier(value);
        if (WordIs(word, "DEFAULT_SCHEMA")) {
            result->SetPrincipalOptionKind(PrincipalOptionKind::DefaultSchema);
        } else if (WordIs(word, "DEFAULT_LANGUAGE")) {
            result->SetPrincipalOptionKind(PrincipalOptionKind::DefaultLanguage);
        } else if (Has(GrammarFeature::UserTypeOption)) {
            Match(word.get(), "TYPE");
            result->SetPrincipalOptionKind(PrincipalOptionKind::Type);
        } else {
            Match(word.get(), "DEFAULT_LANGUAGE");
        }
    }
    return result;
}

LiteralPrincipalOption* TSqlGrammar::literalCreateUserOption(const antlr::RefToken& word) {
    auto* result = Create<LiteralPrincipalOption>();
    Widen(*this, result, word);
    Literal* value = nullptr;
    PrincipalOptionKind kind{};
    if (LAIs(1, T::Null)) {
        value = nullLiteral();
        if (!IsGuessing()) Match(word.get(), "DEFAULT_SCHEMA");
        kind = PrincipalOptionKind::DefaultSchema;
    } else if (LAIs(1, T::Integer)) {
        value = integer();
        if (!IsGuessing()) Match(word.get(), "DEFAULT_LANGUAGE");
        kind = PrincipalOptionKind::DefaultLanguage;
    } else if (LAIs(1, T::HexLiteral)) {
        value = binary();
        if (!IsGuessing()) Match(word.get(), "SID");
        kind = PrincipalOptionKind::Sid;
    } else if (IsString(*this, 1)) {
        value = stringLiteral();
        if (WordIs(word, "OBJECT_ID") && Has(GrammarFeature::CreateUserObjectId)) {
            kind = PrincipalOptionKind::Object_ID;
        } else {
            if (!IsGuessing()) Match(word.get(), "PASSWORD");
            kind = PrincipalOptionKind::Password;
        }
    } else {
        ThrowNoViableAlt();
    }
    if (!IsGuessing()) {
        result->SetPrincipalOptionKind(kind);
        result->SetValue(value);
    }
    return result;
}

TSqlStatement* TSqlGrammar::alterUserStatement() {
    antlr::RefToken alter = MatchToken(T::Alter);
    auto* result = Create<AlterUserStatement>();
    ConsumeToken(T::User);
    Identifier* name = identifier();
    if (!IsGuessing()) result->SetName(name);
    ConsumeToken(T::With);
    CommaList(*this, [&] {
        PrincipalOption* option = alterUserOption();
        AddAndUpdateTokenInfo(result, result->UserOptions(), option);
    });
    Widen(*this, result, alter);
    return result;
}

PrincipalOption* TSqlGrammar::alterUserOption() {
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    // Before contained databases every option of ALTER USER names something.
    if (!Has(GrammarFeature::ContainedDatabases) && !IsName(*this, 1)) ThrowNoViableAlt();
    if (LAIs(1, T::Null) || LAIs(1, T::Integer)) return literalAlterUserOption(word);
    if (IsName(*this, 1)) return identifierAlterUserOption(word);
    if ((LAIs(1, T::HexLiteral) || IsString(*this, 1)) && WordIs(word, "PASSWORD"))
        return passwordAlterUserOption(word);
    ThrowNoViableAlt();
}

LiteralPrincipalOption* TSqlGrammar::literalAlterUserOption(const antlr::RefToken& word) {
    auto* result = Create<LiteralPrincipalOption>();
    if (LAIs(1, T::Null)) {
        NullLiteral* value = nullLiteral();
        if (!IsGuessing()) {
            Match(word.get(), "DEFAULT_SCHEMA");
            result->SetPrincipalOptionKind(PrincipalOptionKind::DefaultSchema);
            result->SetValue(value);
        }
    } else if (LAIs(1, T::Integer)) {
        IntegerLiteral* value = integer();
        if (!IsGuessing()) {
            Match(word.get(), "DEFAULT_LANGUAGE");
            result->SetPrincipalOptionKind(PrincipalOptionKind::DefaultLanguage);
            result->SetValue(value);
            UpdateTokenInfo(result, word.get());
        }
    } else {
        ThrowNoViableAlt();
    }
    return result;
}

IdentifierPrincipalOption* TSqlGrammar::identifierAlterUserOption(const antlr::RefToken& word) {
    auto* result = Create<IdentifierPrincipalOption>();
    Identifier* value = identifier();
    if (!IsGuessing()) {
        PrincipalOptionKind kind{};
        if (!UserOptionHelper::Instance().TryMatchOption(*word, Profile().VersionFlags(), kind))
            throw GetUnexpectedTokenErrorException(word.get());
        result->SetPrincipalOptionKind(kind);
        result->SetIdentifier(value);
        UpdateTokenInfo(result, word.get());
    }
    return result;
}

PasswordAlterPrincipalOption* TSqlGrammar::passwordAlterUserOption(const antlr::RefToken& word) {
    auto* result = Create<PasswordAlterPrincipalOption>();
    Literal* password = loginPassword();
    if (!IsGuessing()) {
        Match(word.get(), "PASSWORD");
        UpdateTokenInfo(result, word.get());
        result->SetPassword(password);
        result->SetPrincipalOptionKind(PrincipalOptionKind::Password);
    }
    if (LAIs(1, T::Identifier) && LAIs(2, T::EqualsSign)) OldPassword(*this, result);
    return result;
}

// ---- roles ----------------------------------------------------------------------------

TSqlStatement* TSqlGrammar::createRoleStatement() {
    antlr::RefToken create = MatchToken(T::Create);
    auto* result = Create<CreateRoleStatement>();
    WordAndName(*this, result, "ROLE");
    authorizationOpt(result);
    Widen(*this, result, create);
    return result;
}

TSqlStatement* TSqlGrammar::alterRoleStatement() {
    antlr::RefToken alter = MatchToken(T::Alter);
    auto* result = Create<AlterRoleStatement>();
    WordAndName(*this, result, "ROLE");
    AlterRoleAction* action = alterRoleAction();
    if (!IsGuessing()) result->SetAction(action);
    Widen(*this, result, alter);
    return result;
}

AlterRoleAction* TSqlGrammar::alterRoleAction() {
    if ((LAIs(1, T::Add) || LAIs(1, T::Drop)) && Has(GrammarFeature::RoleMembers)) {
        const bool add = LAIs(1, T::Add);
        AlterRoleAction* result = nullptr;
        if (add)
            result = Create<AddMemberAlterRoleAction>();
        else
            result = Create<DropMemberAlterRoleAction>();
        antlr::RefToken verb = LT(1);
        consume();
        antlr::RefToken member = MatchToken(T::Identifier);
        Identifier* name = identifier();
        if (!IsGuessing()) {
            UpdateTokenInfo(result, verb.get());
            Match(member.get(), "MEMBER");
            if (add)
                static_cast<AddMemberAlterRoleAction*>(result)->SetMember(name);
            else
                static_cast<DropMemberAlterRoleAction*>(result)->SetMember(name);
        }
        return result;
    }
    if (LAIs(1, T::With)) {
        auto* result = Create<RenameAlterRoleAction>();
        consume();
        antlr::RefToken word = MatchToken(T::Identifier);
        ConsumeToken(T::EqualsSign);
        Identifier* name = identifier();
        if (!IsGuessing()) {
            Match(word.get(), "NAME");
            UpdateTokenInfo(result, word.get());
            result->SetNewName(name);
        }
        return result;
    }
    ThrowNoViableAlt();
}

// ---- application roles -------------------------------------------------------------------

TSqlStatement* TSqlGrammar::createApplicationRoleStatement() {
    antlr::RefToken create = MatchToken(T::Create);
    auto* result = Create<CreateApplicationRoleStatement>();
    applicationRoleStatement(result, true);
    Widen(*this, result, create);
    return result;
}

TSqlStatement* TSqlGrammar::alterApplicationRoleStatement() {
    antlr::RefToken alter = MatchToken(T::Alter);
    auto* result = Create<AlterApplicationRoleStatement>();
    applicationRoleStatement(result, false);
    Widen(*this, result, alter);
    return result;
}

void TSqlGrammar::applicationRoleStatement(ApplicationRoleStatement* statement, bool isCreate) {
    antlr::RefToken application = MatchToken(T::Identifier);
    antlr::RefToken role = MatchToken(T::Identifier);
    Identifier* name = identifier();
    if (!IsGuessing()) {
        Match(application.get(), "APPLICATION");
        Match(role.get(), "ROLE");
        statement->SetName(name);
    }
    ConsumeToken(T::With);
    CommaList(*this, [&] {
        ApplicationRoleOption* option = applicationRoleOption(isCreate);
        AddAndUpdateTokenInfo(statement, statement->ApplicationRoleOptions(), option);
    });
}

ApplicationRoleOption* TSqlGrammar::applicationRoleOption(bool isCreate) {
    auto* result = Create<ApplicationRoleOption>();
    if (LAIs(1, T::Identifier) && LAIs(2, T::EqualsSign) && NextTokenMatches("PASSWORD")) {
        consume();
        consume();
        StringLiteral* value = stringLiteral();
        if (!IsGuessing()) {
            result->SetApplicationRoleOptionKind(ApplicationRoleOptionKind::Password);
            result->SetValue(MakeIdentifierOrValueExpression(value));
        }
        return result;
    }
    if (LAIs(1, T::Identifier) && LAIs(2, T::EqualsSign)) {
        antlr::RefToken word = MatchToken(T::Identifier);
        consume();
        Identifier* value = identifier();
        if (!IsGuessing()) {
            ApplicationRoleOptionKind kind{};
            if (!ApplicationRoleOptionHelper::Instance().TryMatchOption(*word, Profile().VersionFlags(), kind))
                throw GetUnexpectedTokenErrorException(word.get());
            if (isCreate && kind != ApplicationRoleOptionKind::DefaultSchema)
                throw GetUnexpectedTokenErrorException(word.get());
            result->SetApplicationRoleOptionKind(kind);
            result->SetValue(MakeIdentifierOrValueExpression(value));
        }
        return result;
    }
    ThrowNoViableAlt();
}

// ---- ALTER AUTHORIZATION and ALTER SCHEMA -----------------------------------------------

TSqlStatement* TSqlGrammar::alterAuthorizationStatement() {
    antlr::RefToken alter = MatchToken(T::Alter);
    auto* result = Create<AlterAuthorizationStatement>();
    ConsumeToken(T::Authorization);
    SecurityTargetObject* target = authorizationTargetObject();
    if (!IsGuessing()) result->SetSecurityTargetObject(target);
    ConsumeToken(T::To);
    if (LAIs(1, T::Schema)) {
        consume();
        antlr::RefToken owner = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            Match(owner.get(), "OWNER");
            result->SetIsSchemaOwner(true);
            UpdateTokenInfo(result, owner.get());
        }
    } else if (IsName(*this, 1)) {
        Identifier* principal = identifier();
        if (!IsGuessing()) result->SetPrincipalName(principal);
    } else {
        ThrowNoViableAlt();
    }
    Widen(*this, result, alter);
    return result;
}

TSqlStatement* TSqlGrammar::alterSchemaStatement() {
    antlr::RefToken alter = MatchToken(T::Alter);
    auto* result = Create<AlterSchemaStatement>();
    ConsumeToken(T::Schema);
    Identifier* name = identifier();
    if (!IsGuessing()) result->SetName(name);
    antlr::RefToken transfer = MatchToken(T::Identifier);
    if (!IsGuessing()) Match(transfer.get(), "TRANSFER");
    if (LAIs(1, T::Identifier) && LAIs(2, T::DoubleColon)) {
        antlr::RefToken kind = MatchToken(T::Identifier);
        consume();
        if (!IsGuessing()) {
            if (WordIs(kind, "OBJECT")) {
                result->SetSecurityObjectKind(SecurityObjectKind::Object);
            } else {
                Match(kind.get(), "TYPE");
                result->SetSecurityObjectKind(SecurityObjectKind::Type);
            }
        }
    } else if (LAIs(1, T::Identifier) && LAIs(2, T::Schema)) {
        antlr::RefToken xml = MatchToken(T::Identifier);
        ConsumeToken(T::Schema);
        antlr::RefToken collection = MatchToken(T::Identifier);
        ConsumeToken(T::DoubleColon);
        if (!IsGuessing()) {
            Match(xml.get(), "XML");
            Match(collection.get(), "COLLECTION");
            result->SetSecurityObjectKind(SecurityObjectKind::XmlSchemaCollection);
        }
    } else if (!((LAIs(1, T::Dot) || IsName(*this, 1)) &&
                 (LAIs(2, T::Dot) || LAIs(2, T::QuotedIdentifier) ||
                  Profile().Set(GrammarSet::StatementFollow1).member(LA(2))))) {
        ThrowNoViableAlt();
    }
    SchemaObjectName* object = schemaObjectTwoPartName();
    if (!IsGuessing()) result->SetObjectName(object);
    Widen(*this, result, alter);
    return result;
}

}  // namespace kelvra::tsql
