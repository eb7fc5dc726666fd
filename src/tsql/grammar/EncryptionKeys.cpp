// Column master keys and column encryption keys: CREATE COLUMN MASTER KEY,
// CREATE COLUMN ENCRYPTION KEY and ALTER COLUMN ENCRYPTION KEY ADD / DROP VALUE.
#include "tsql/grammar/AreaSupport.h"

namespace kelvra::tsql {

using area::T;
using area::CheckDuplicate;
using area::CheckWord;
using area::IsStatementFollow;

namespace {

// WORD KEY name: the word (MASTER or ENCRYPTION) is checked once the name is read.
template <class S>
void KeyHead(TSqlGrammar& p, S* statement, std::string_view word) {
    antlr::RefToken token = p.MatchToken(T::Identifier);
    p.ConsumeToken(T::Key);
    Identifier* name = p.identifier();
    if (p.IsGuessing()) return;
    TSqlGrammar::Match(token.get(), word);
    statement->SetName(name);
}

}  // namespace

// ---- dispatch -------------------------------------------------------------------------------

// COLUMN { MASTER KEY ... | ENCRYPTION KEY ... }; widened over CREATE.
TSqlStatement* TSqlGrammar::createColumnStatements() {
    antlr::RefToken create = MatchToken(T::Create);
    ConsumeToken(T::Column);
    TSqlStatement* result = nullptr;
    if (LAIs(1, T::Identifier) && LAIs(2, T::Key) && NextTokenMatches("MASTER"))
        result = createColumnMasterKeyStatement();
    else if (LAIs(1, T::Identifier) && LAIs(2, T::Key) && NextTokenMatches("ENCRYPTION"))
        result = createColumnEncryptionKeyStatement();
    else
        ThrowNoViableAlt();
    area::Widen(*this, result, create);
    return result;
}

// ---- column master keys ---------------------------------------------------------------------

// MASTER KEY name WITH ( parameter , parameter { , parameter } )
CreateColumnMasterKeyStatement* TSqlGrammar::createColumnMasterKeyStatement() {
    RuleScope scope(*this);
    auto* result = Create<CreateColumnMasterKeyStatement>();
    KeyHead(*this, result, "MASTER");
    ConsumeToken(T::With);
    ConsumeToken(T::LeftParenthesis);
    std::uint64_t seen = 0;
    auto parameter = [&] {
        antlr::RefToken word = LT(1);
        ColumnMasterKeyParameter* item = columnMasterkeyParameter();
        if (IsGuessing()) return;
        const auto kind = static_cast<std::int32_t>(item->ColumnMasterKeyParameterKind());
        // The parameter covers only its value: where the repeat is reported at the word, take it here.
        if (HasUntil(GrammarFeature::RepeatedOptionAtWord, GrammarFeature::AtWordAndRemoveChecksDropped))
            area::CheckDuplicateAt(seen, kind, word);
        else
            CheckDuplicate(seen, kind, item);
        AddAndUpdateTokenInfo(result, result->Parameters(), item);
    };
    parameter();
    ConsumeToken(T::Comma);
    area::CommaList(*this, parameter);
    ConsumeToken(T::RightParenthesis);
    return result;
}

ColumnMasterKeyParameter* TSqlGrammar::columnMasterkeyParameter() {
    if (LAIs(1, T::Identifier) && LAIs(2, T::EqualsSign) && NextTokenMatches("KEY_STORE_PROVIDER_NAME"))
        return columnMasterKeyStoreProviderNameParameter();
    if (LAIs(1, T::Identifier) && LAIs(2, T::EqualsSign) && NextTokenMatches("KEY_PATH"))
        return columnMasterKeyPathParameter();
    if (LAIs(1, T::Identifier) && LAIs(2, T::LeftParenthesis) && NextTokenMatches("ENCLAVE_COMPUTATIONS") &&
        Has(GrammarFeature::EnclaveComputations))
        return columnMasterKeyEnclaveComputationsParameter();
    ThrowNoViableAlt();
}

namespace {

// word = 'string' of a column master key; only the string widens the parameter.
template <class Parameter, class Store>
Parameter* MasterKeyStringParameter(TSqlGrammar& p, std::string_view word, ColumnMasterKeyParameterKind kind,
                                    Store store) {
    auto* result = p.Create<Parameter>();
    antlr::RefToken token = p.MatchToken(T::Identifier);
    p.ConsumeToken(T::EqualsSign);
    StringLiteral* value = p.stringLiteral();
    if (!p.IsGuessing()) {
        TSqlGrammar::Match(token.get(), word);
        result->SetColumnMasterKeyParameterKind(kind);
        store(result, value);
    }
    return result;
}

}  // namespace

ColumnMasterKeyStoreProviderNameParameter* TSqlGrammar::columnMasterKeyStoreProviderNameParameter() {
    return MasterKeyStringParameter<ColumnMasterKeyStoreProviderNameParameter>(
        *this, "KEY_STORE_PROVIDER_NAME", ColumnMasterKeyParameterKind::KeyStoreProviderName,
        [](auto* node, StringLiteral* value) { node->SetName(value); });
}

ColumnMasterKeyPathParameter* TSqlGrammar::columnMasterKeyPathParameter() {
    return MasterKeyStringParameter<ColumnMasterKeyPathParameter>(
        *this, "KEY_PATH", ColumnMasterKeyParameterKind::KeyPath,
        [](auto* node, StringLiteral* value) { node->SetPath(value); });
}

// ENCLAVE_COMPUTATIONS ( SIGNATURE = binary ); only the binary widens the parameter.
ColumnMasterKeyEnclaveComputationsParameter* TSqlGrammar::columnMasterKeyEnclaveComputationsParameter() {
    auto* result = Create<ColumnMasterKeyEnclaveComputationsParameter>();
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::LeftParenthesis);
    antlr::RefToken signature = MatchToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    BinaryLiteral* value = binary();
    ConsumeToken(T::RightParenthesis);
    if (!IsGuessing()) {
        Match(word.get(), "ENCLAVE_COMPUTATIONS");
        Match(signature.get(), "SIGNATURE");
        result->SetColumnMasterKeyParameterKind(ColumnMasterKeyParameterKind::EnclaveComputations);
        result->SetSignature(value);
    }
    return result;
}

// ---- column encryption keys -----------------------------------------------------------------

// ENCRYPTION KEY name WITH VALUES value [ , value ]: a third value is left to
// the statement level.
CreateColumnEncryptionKeyStatement* TSqlGrammar::createColumnEncryptionKeyStatement() {
    RuleScope scope(*this);
    auto* result = Create<CreateColumnEncryptionKeyStatement>();
    KeyHead(*this, result, "ENCRYPTION");
    ConsumeToken(T::With);
    ConsumeToken(T::Values);
    ColumnEncryptionKeyValue* value = createColumnEncryptionKeyValue();
    AddAndUpdateTokenInfo(result, result->ColumnEncryptionKeyValues(), value);
    if (LAIs(1, T::Comma)) {
        consume();
        value = createColumnEncryptionKeyValue();
        AddAndUpdateTokenInfo(result, result->ColumnEncryptionKeyValues(), value);
    } else if (!IsStatementFollow(*this, 1)) {
        ThrowNoViableAlt();
    }
    return result;
}

// ( parameter , parameter , parameter ), each kind once.
ColumnEncryptionKeyValue* TSqlGrammar::createColumnEncryptionKeyValue() {
    RuleScope scope(*this);
    auto* result = Create<ColumnEncryptionKeyValue>();
    ConsumeToken(T::LeftParenthesis);
    std::uint64_t seen = 0;
    for (int i = 0; i < 3; ++i) {
        if (i > 0) ConsumeToken(T::Comma);
        ColumnEncryptionKeyValueParameter* parameter = columnEncryptionKeyValueParameter();
        if (IsGuessing()) continue;
        CheckDuplicate(seen, static_cast<std::int32_t>(parameter->ColumnEncryptionKeyValueParameterKind()), parameter);
        AddAndUpdateTokenInfo(result, result->Parameters(), parameter);
    }
    ConsumeToken(T::RightParenthesis);
    return result;
}

ColumnEncryptionKeyValueParameter* TSqlGrammar::columnEncryptionKeyValueParameter() {
    if (!LAIs(1, T::Identifier) || !LAIs(2, T::EqualsSign)) ThrowNoViableAlt();
    if (NextTokenMatches("COLUMN_MASTER_KEY")) return columnMasterKeyNameParameter();
    if (NextTokenMatches("ALGORITHM")) return columnEncryptionAlgorithmNameParameter();
    if (NextTokenMatches("ENCRYPTED_VALUE")) return encryptedValueParameter();
    ThrowNoViableAlt();
}

namespace {

// word = value of a column encryption key value; the word and the value widen
// the parameter.
template <class Parameter, class Read, class Store>
Parameter* KeyValueParameter(TSqlGrammar& p, std::string_view word, ColumnEncryptionKeyValueParameterKind kind,
                             Read read, Store store) {
    auto* result = p.Create<Parameter>();
    antlr::RefToken token = p.MatchToken(T::Identifier);
    p.ConsumeToken(T::EqualsSign);
    auto* value = read();
    if (!p.IsGuessing()) {
        TSqlGrammar::Match(token.get(), word);
        result->SetColumnEncryptionKeyValueParameterKind(kind);
        store(result, value);
        p.UpdateTokenInfo(result, token.get());
    }
    return result;
}

}  // namespace

ColumnMasterKeyNameParameter* TSqlGrammar::columnMasterKeyNameParameter() {
    return KeyValueParameter<ColumnMasterKeyNameParameter>(
        *this, "COLUMN_MASTER_KEY", ColumnEncryptionKeyValueParameterKind::ColumnMasterKeyName,
        [this] { return identifier(); }, [](auto* node, Identifier* value) { node->SetName(value); });
}

ColumnEncryptionAlgorithmNameParameter* TSqlGrammar::columnEncryptionAlgorithmNameParameter() {
    return KeyValueParameter<ColumnEncryptionAlgorithmNameParameter>(
        *this, "ALGORITHM", ColumnEncryptionKeyValueParameterKind::EncryptionAlgorithmName,
        [this] { return stringLiteral(); }, [](auto* node, StringLiteral* value) { node->SetAlgorithm(value); });
}

EncryptedValueParameter* TSqlGrammar::encryptedValueParameter() {
    return KeyValueParameter<EncryptedValueParameter>(
        *this, "ENCRYPTED_VALUE", ColumnEncryptionKeyValueParameterKind::EncryptedValue, [this] { return binary(); },
        [](auto* node, BinaryLiteral* value) { node->SetValue(value); });
}

// COLUMN ENCRYPTION KEY name { ADD VALUE value | DROP VALUE ( COLUMN_MASTER_KEY = name ) };
// widened over ALTER.
TSqlStatement* TSqlGrammar::alterColumnEncryptionKeyStatement() {
    RuleScope scope(*this);
    antlr::RefToken alter = MatchToken(T::Alter);
    auto* result = Create<AlterColumnEncryptionKeyStatement>();
    ConsumeToken(T::Column);
    KeyHead(*this, result, "ENCRYPTION");
    if (LAIs(1, T::Add))
        alterColumnEncryptionKeyAddStatement(result);
    else if (LAIs(1, T::Drop))
        alterColumnEncryptionKeyDropStatement(result);
    else
        ThrowNoViableAlt();
    area::Widen(*this, result, alter);
    return result;
}

void TSqlGrammar::alterColumnEncryptionKeyAddStatement(AlterColumnEncryptionKeyStatement* statement) {
    ConsumeToken(T::Add);
    antlr::RefToken value = MatchToken(T::Identifier);
    CheckWord(*this, value, "VALUE");
    if (!IsGuessing()) statement->SetColumnEncryptionKeyAlterType(ColumnEncryptionKeyAlterType::Add);
    ColumnEncryptionKeyValue* item = createColumnEncryptionKeyValue();
    AddAndUpdateTokenInfo(statement, statement->ColumnEncryptionKeyValues(), item);
}

void TSqlGrammar::alterColumnEncryptionKeyDropStatement(AlterColumnEncryptionKeyStatement* statement) {
    ConsumeToken(T::Drop);
    antlr::RefToken value = MatchToken(T::Identifier);
    CheckWord(*this, value, "VALUE");
    if (!IsGuessing()) statement->SetColumnEncryptionKeyAlterType(ColumnEncryptionKeyAlterType::Drop);
    ConsumeToken(T::LeftParenthesis);
    ColumnMasterKeyNameParameter* parameter = columnMasterKeyNameParameter();
    ConsumeToken(T::RightParenthesis);
    if (IsGuessing()) return;
    auto* item = Create<ColumnEncryptionKeyValue>();
    AddAndUpdateTokenInfo(item, item->Parameters(), static_cast<ColumnEncryptionKeyValueParameter*>(parameter));
    AddAndUpdateTokenInfo(statement, statement->ColumnEncryptionKeyValues(), item);
}

}  // namespace kelvra::tsql
