// DROP statements: the dispatch on the words after DROP, the statements on
// lists of schema object names, the statements on one plain name and the
// statements with a shape of their own.
#include <array>
#include <optional>
#include "tsql/grammar/AreaSupport.h"

#include "tsql/grammar/ExpressionSupport.h"
#include "tsql/errors/ParseErrorMessages.h"

namespace kelvra::tsql {

using namespace expr;

namespace {

using area::IsName;

// What can stand after an object word when a (schema object) name follows:
// IF (of IF EXISTS), a dot or a name.
constexpr TokenSet kNameStart{T::If, T::Dot, T::Identifier, T::QuotedIdentifier};
constexpr TokenSet kName{T::Identifier, T::QuotedIdentifier};

// One word of a statement's head: a reserved word, or an Identifier whose
// text is checked once the name after the head has been read.
struct Word {
    TSqlTokenType type;
    const char* text;  // checked for Identifier words
};

constexpr Word Id(const char* text) { return Word{T::Identifier, text}; }
constexpr Word Kw(TSqlTokenType type) { return Word{type, nullptr}; }

// The matched tokens of a head of at most four words.
class Head {
public:
    Head(TSqlGrammar& p, std::initializer_list<Word> words) {
        if (words.size() > tokens_.size()) throw InternalParserError("a statement head of too many words");
        for (const Word& w : words) {
            words_[count_] = w;
            tokens_[count_] = p.MatchToken(w.type);
            ++count_;
        }
    }
    // SQL46005 for the first Identifier word written otherwise.
    void Check(TSqlGrammar& p) const {
        if (p.IsGuessing()) return;
        for (std::size_t i = 0; i < count_; ++i)
            if (words_[i].type == T::Identifier && words_[i].text != nullptr)
                TSqlGrammar::Match(tokens_[i].get(), words_[i].text);
    }

private:
    std::array<Word, 4> words_{};
    std::array<antlr::RefToken, 4> tokens_{};
    std::size_t count_ = 0;
};

// [ IF EXISTS ]: true when written (the words do not widen the statement).
bool IfExists(TSqlGrammar& p) {
    if (!p.LAIs(1, T::If) || !p.Has(GrammarFeature::DropIfExists)) return false;
    p.ConsumeToken(T::If);
    p.ConsumeToken(T::Exists);
    return true;
}

// DROP kind [ IF EXISTS ] name: one plain name.
template <class S>
S* Unowned(TSqlGrammar& p, std::initializer_list<Word> words, bool ifExistsAllowed = false) {
    auto* result = p.Create<S>();
    Head head(p, words);
    const bool ifExists = ifExistsAllowed && IfExists(p);
    Identifier* name = p.identifier();
    if (!p.IsGuessing()) {
        result->SetName(name);
        result->SetIsIfExists(ifExists);
    }
    head.Check(p);
    return result;
}

// DROP kind [ IF EXISTS ] name { , name }: schema object names.
template <class S>
S* Objects(TSqlGrammar& p, std::initializer_list<Word> words, bool ifExistsAllowed, bool refuseDatabase) {
    auto* result = p.Create<S>();
    Head head(p, words);
    const bool ifExists = ifExistsAllowed && IfExists(p);
    p.dropObjectList(result, refuseDatabase);
    if (!p.IsGuessing()) result->SetIsIfExists(ifExists);
    head.Check(p);
    return result;
}

// The scope after ON of DROP TRIGGER: DATABASE or ALL SERVER, both widening the node.
TriggerScope TriggerScopeAfterOn(TSqlGrammar& p, TSqlFragment* node) {
    if (p.LAIs(1, T::All)) {
        const TSqlParserRuntime::MatchedToken all = p.MatchTokenPlain(T::All);
        antlr::RefToken server = p.MatchToken(T::Identifier);
        if (!p.IsGuessing()) TSqlGrammar::Match(server.get(), "SERVER");
        p.UpdateTokenInfo(node, all);
        p.UpdateTokenInfo(node, server.get());
        return TriggerScope::AllServer;
    }
    if (p.LAIs(1, T::Database)) {
        p.UpdateTokenInfo(node, p.MatchTokenPlain(T::Database));
        return TriggerScope::Database;
    }
    p.ThrowNoViableAlt();
}

// ---- the statements chosen by a word ---------------------------------------------

using Rule = TSqlStatement* (*)(TSqlGrammar&);

struct WordRow {
    const char* word;
    TokenSet second;  // what LA(2) must be
    Rule rule;
    GrammarFeature feature;  // the versions that have the statement
};

TSqlStatement* DropAggregate(TSqlGrammar& p) {
    return Objects<DropAggregateStatement>(p, {Id("AGGREGATE")}, true, true);
}
TSqlStatement* DropAssembly(TSqlGrammar& p) { return p.dropAssemblyStatement(); }
TSqlStatement* DropAvailabilityGroup(TSqlGrammar& p) {
    return Unowned<DropAvailabilityGroupStatement>(p, {Id("AVAILABILITY"), Kw(T::Group)});
}
TSqlStatement* DropPartition(TSqlGrammar& p) { return p.dropPartitionStatements(); }
TSqlStatement* DropSynonym(TSqlGrammar& p) { return Objects<DropSynonymStatement>(p, {Id("SYNONYM")}, true, true); }
TSqlStatement* DropApplicationRole(TSqlGrammar& p) {
    return Unowned<DropApplicationRoleStatement>(p, {Id("APPLICATION"), Id("ROLE")});
}
TSqlStatement* DropBrokerPriority(TSqlGrammar& p) {
    return Unowned<DropBrokerPriorityStatement>(p, {Id("BROKER"), Id("PRIORITY")});
}
TSqlStatement* DropCryptographicProvider(TSqlGrammar& p) {
    return Unowned<DropCryptographicProviderStatement>(p, {Id("CRYPTOGRAPHIC"), Id("PROVIDER")});
}
TSqlStatement* DropFulltext(TSqlGrammar& p) { return p.dropFulltextStatements(); }
TSqlStatement* DropLogin(TSqlGrammar& p) { return Unowned<DropLoginStatement>(p, {Id("LOGIN")}); }
TSqlStatement* DropResourcePool(TSqlGrammar& p) {
    return Unowned<DropResourcePoolStatement>(p, {Id("RESOURCE"), Id("POOL")});
}
TSqlStatement* DropWorkload(TSqlGrammar& p) { return p.dropWorkloadStatements(); }
TSqlStatement* DropRole(TSqlGrammar& p) { return Unowned<DropRoleStatement>(p, {Id("ROLE")}, true); }
TSqlStatement* DropMasterKey(TSqlGrammar& p) { return p.dropMasterKeyStatement(); }
TSqlStatement* DropSymmetricKey(TSqlGrammar& p) { return p.dropSymmetricKeyStatement(); }
TSqlStatement* DropAsymmetricKey(TSqlGrammar& p) { return p.dropAsymmetricKeyStatement(); }
TSqlStatement* DropCertificate(TSqlGrammar& p) { return Unowned<DropCertificateStatement>(p, {Id("CERTIFICATE")}); }
TSqlStatement* DropCredential(TSqlGrammar& p) {
    auto* result = Unowned<DropCredentialStatement>(p, {Id("CREDENTIAL")});
    if (!p.IsGuessing()) result->SetIsDatabaseScoped(false);
    return result;
}
TSqlStatement* DropType(TSqlGrammar& p) { return p.dropTypeStatement(); }
TSqlStatement* DropXmlSchemaCollection(TSqlGrammar& p) { return p.dropXmlSchemaCollectionStatement(); }
TSqlStatement* DropContract(TSqlGrammar& p) { return Unowned<DropContractStatement>(p, {Id("CONTRACT")}); }
TSqlStatement* DropQueue(TSqlGrammar& p) { return p.dropQueueStatement(); }
TSqlStatement* DropService(TSqlGrammar& p) { return Unowned<DropServiceStatement>(p, {Id("SERVICE")}); }
TSqlStatement* DropRoute(TSqlGrammar& p) { return Unowned<DropRouteStatement>(p, {Id("ROUTE")}); }
TSqlStatement* DropMessageType(TSqlGrammar& p) {
    return Unowned<DropMessageTypeStatement>(p, {Id("MESSAGE"), Id("TYPE")});
}
TSqlStatement* DropRemoteServiceBinding(TSqlGrammar& p) {
    return Unowned<DropRemoteServiceBindingStatement>(p, {Id("REMOTE"), Id("SERVICE"), Id("BINDING")});
}
TSqlStatement* DropEndpoint(TSqlGrammar& p) { return Unowned<DropEndpointStatement>(p, {Id("ENDPOINT")}); }
TSqlStatement* DropEvent(TSqlGrammar& p) { return p.dropEventStatement(); }
// Like every search property list statement, it ends with a semicolon.
TSqlStatement* DropSearchPropertyList(TSqlGrammar& p) {
    auto* result = Unowned<DropSearchPropertyListStatement>(p, {Id("SEARCH"), Id("PROPERTY"), Id("LIST")});
    p.requiredSemicolon(result, "Search Property List");
    return result;
}
TSqlStatement* DropSequence(TSqlGrammar& p) {
    return Objects<DropSequenceStatement>(p, {Id("SEQUENCE")}, true, true);
}
TSqlStatement* DropFederation(TSqlGrammar& p) { return Unowned<DropFederationStatement>(p, {Id("FEDERATION")}); }
TSqlStatement* DropSensitivityClassification(TSqlGrammar& p) { return p.dropSensitivityClassificationStatement(); }
TSqlStatement* DropSignature(TSqlGrammar& p) { return p.dropSignatureStatement(); }
TSqlStatement* DropSecurityPolicy(TSqlGrammar& p) {
    return Objects<DropSecurityPolicyStatement>(p, {Id("SECURITY"), Id("POLICY")}, true, true);
}

// Tried in this order after the reserved object words; the first row whose
// word is LT(1)'s text and whose set holds LA(2) wins.
constexpr WordRow kWordRows[] = {
    {"AGGREGATE", kNameStart, DropAggregate, GrammarFeature::ClrIntegration},
    {"ASSEMBLY", kNameStart, DropAssembly, GrammarFeature::ClrIntegration},
    {"AVAILABILITY", {T::Group}, DropAvailabilityGroup, GrammarFeature::AvailabilityGroups},
    {"PARTITION", {T::Function, T::Identifier}, DropPartition, GrammarFeature::Partitioning},
    {"SYNONYM", kNameStart, DropSynonym, GrammarFeature::Synonyms},
    {"APPLICATION", {T::Identifier}, DropApplicationRole, GrammarFeature::Principals},
    {"BROKER", {T::Identifier}, DropBrokerPriority, GrammarFeature::BrokerPriorities},
    {"CRYPTOGRAPHIC", {T::Identifier}, DropCryptographicProvider, GrammarFeature::CryptographicProviders},
    {"FULLTEXT", {T::Index, T::StopList, T::Identifier}, DropFulltext, GrammarFeature::FullTextStatements},
    {"LOGIN", kName, DropLogin, GrammarFeature::Principals},
    {"RESOURCE", {T::Identifier}, DropResourcePool, GrammarFeature::ResourceGovernor},
    {"WORKLOAD", {T::Group, T::Identifier}, DropWorkload, GrammarFeature::ResourceGovernor},
    {"ROLE", {T::If, T::Identifier, T::QuotedIdentifier}, DropRole, GrammarFeature::Principals},
    {"MASTER", {T::Key}, DropMasterKey, GrammarFeature::Encryption},
    {"SYMMETRIC", {T::Key}, DropSymmetricKey, GrammarFeature::Encryption},
    {"ASYMMETRIC", {T::Key}, DropAsymmetricKey, GrammarFeature::Encryption},
    {"CERTIFICATE", kName, DropCertificate, GrammarFeature::Encryption},
    {"CREDENTIAL", kName, DropCredential, GrammarFeature::Principals},
    {"TYPE", kNameStart, DropType, GrammarFeature::UserDefinedTypes},
    {"XML", {T::Schema}, DropXmlSchemaCollection, GrammarFeature::XmlDataType},
    {"CONTRACT", kName, DropContract, GrammarFeature::ServiceBroker},
    {"QUEUE", {T::Dot, T::Identifier, T::QuotedIdentifier}, DropQueue, GrammarFeature::ServiceBroker},
    {"SERVICE", kName, DropService, GrammarFeature::ServiceBroker},
    {"ROUTE", kName, DropRoute, GrammarFeature::ServiceBroker},
    {"MESSAGE", {T::Identifier}, DropMessageType, GrammarFeature::ServiceBroker},
    {"REMOTE", {T::Identifier}, DropRemoteServiceBinding, GrammarFeature::ServiceBroker},
    {"ENDPOINT", kName, DropEndpoint, GrammarFeature::Endpoints},
    {"SIGNATURE", {T::From, T::Identifier}, DropSignature, GrammarFeature::Encryption},
    {"COUNTER", {T::From, T::Identifier}, DropSignature, GrammarFeature::Encryption},
    {"EVENT", {T::Identifier}, DropEvent, GrammarFeature::ServiceBroker},
    {"SEARCH", {T::Identifier}, DropSearchPropertyList, GrammarFeature::SearchPropertyLists},
    {"SEQUENCE", kNameStart, DropSequence, GrammarFeature::Sequences},
    {"FEDERATION", kName, DropFederation, GrammarFeature::Federations},
    {"SECURITY", {T::Identifier}, DropSecurityPolicy, GrammarFeature::SecurityPolicies},
    {"SENSITIVITY", {T::Identifier}, DropSensitivityClassification, GrammarFeature::DataClassification},
};

}  // namespace

// ---- dispatch ------------------------------------------------------------------------

TSqlStatement* TSqlGrammar::dropStatements() {
    const MatchedToken drop = MatchTokenPlain(T::Drop);
    TSqlStatement* result = nullptr;
    switch (LAType(1)) {
        case T::Database: result = dropDatabaseStatements(); break;
        case T::Default: result = Objects<DropDefaultStatement>(*this, {Kw(T::Default)}, true, true); break;
        case T::Function: result = Objects<DropFunctionStatement>(*this, {Kw(T::Function)}, true, true); break;
        case T::Index: result = dropIndexStatement(); break;
        case T::Proc:
        case T::Procedure:
            result = Objects<DropProcedureStatement>(*this, {Kw(LAType(1))}, true, true);
            break;
        case T::Rule: result = Objects<DropRuleStatement>(*this, {Kw(T::Rule)}, true, true); break;
        case T::Schema:
            if (!Has(GrammarFeature::Principals)) ThrowNoViableAlt();
            result = dropSchemaStatement();
            break;
        case T::Statistics: result = dropStatisticsStatement(); break;
        case T::Table: result = Objects<DropTableStatement>(*this, {Kw(T::Table)}, true, false); break;
        case T::Trigger: result = dropTriggerStatement(); break;
        case T::User:
            if (!Has(GrammarFeature::Principals)) ThrowNoViableAlt();
            result = Unowned<DropUserStatement>(*this, {Kw(T::User)}, true);
            break;
        case T::View: result = Objects<DropViewStatement>(*this, {Kw(T::View)}, true, true); break;
        case T::Column:
            if (!Has(GrammarFeature::AlwaysEncrypted)) ThrowNoViableAlt();
            result = dropColumnStatements();
            break;
        case T::External:
            if (!Has(GrammarFeature::ExternalTables)) ThrowNoViableAlt();
            result = dropExternalStatement();
            break;
        default:
            for (const WordRow& row : kWordRows) {
                if (LAIs(1, T::Identifier) && NextTokenMatches(row.word) && row.second.member(LA(2))) {
                    // A statement the version lacks has no row: its words go on
                    // to the last row like any other pair of words.
                    if (Has(row.feature)) result = row.rule(*this);
                    break;
                }
            }
            if (result == nullptr) {
                // Any two words reach DROP SERVER where the grammar has server audits.
                if (Has(GrammarFeature::ServerAudits) && LAIs(1, T::Identifier) && LAIs(2, T::Identifier))
                    result = dropServerStatements();
                else
                    ThrowNoViableAlt();
            }
            break;
    }
    if (!IsGuessing()) UpdateTokenInfo(Require(result), drop);
    return result;
}

TSqlStatement* TSqlGrammar::dropDatabaseStatements() {
    ConsumeToken(T::Database);
    if (NextTokenMatches("AUDIT") && LAIs(2, T::Identifier) && Has(GrammarFeature::ServerAudits))
        return Unowned<DropDatabaseAuditSpecificationStatement>(*this, {Id("AUDIT"), Id("SPECIFICATION")});
    if (Has(GrammarFeature::DatabaseScopedSettings) && NextTokenMatches("SCOPED") && LAIs(2, T::Identifier) &&
        TokenMatches(2, "CREDENTIAL")) {
        auto* result = Unowned<DropCredentialStatement>(*this, {Id("SCOPED"), Id("CREDENTIAL")});
        if (!IsGuessing()) result->SetIsDatabaseScoped(true);
        return result;
    }
    // Without the key form the names are read, and what follows them is the next statement's.
    const bool keys = Has(GrammarFeature::DatabaseEncryptionKeys);
    if (keys && LAIs(1, T::Identifier) && LAIs(2, T::Key)) return dropDatabaseEncryptionKeyStatement();
    if ((LAIs(1, T::If) || IsName(*this, 1)) &&
        (!keys || LAIs(2, T::Exists) || LAIs(2, T::Comma) ||
         Profile().Set(GrammarSet::StatementFollow1).member(LA(2))))
        return dropDatabaseStatement();
    ThrowNoViableAlt();
}

TSqlStatement* TSqlGrammar::dropPartitionStatements() {
    antlr::RefToken word = MatchToken(T::Identifier);
    if (!IsGuessing()) Match(word.get(), "PARTITION");
    if (LAIs(1, T::Function)) return Unowned<DropPartitionFunctionStatement>(*this, {Kw(T::Function)});
    if (LAIs(1, T::Identifier)) return Unowned<DropPartitionSchemeStatement>(*this, {Id("SCHEME")});
    ThrowNoViableAlt();
}

TSqlStatement* TSqlGrammar::dropFulltextStatements() {
    antlr::RefToken word = MatchToken(T::Identifier);
    if (!IsGuessing()) Match(word.get(), "FULLTEXT");
    if (LAIs(1, T::Index)) return dropFulltextIndexStatement();
    if (LAIs(1, T::StopList) && Has(GrammarFeature::FullTextStoplists)) return dropFulltextStoplistStatement();
    if (LAIs(1, T::Identifier)) return Unowned<DropFullTextCatalogStatement>(*this, {Id("CATALOG")});
    ThrowNoViableAlt();
}

TSqlStatement* TSqlGrammar::dropWorkloadStatements() {
    // Without classifiers, WORKLOAD and a second word are the words of a DROP SERVER.
    if (!Has(GrammarFeature::WorkloadClassifiers) && LAIs(2, T::Identifier)) return dropServerStatements();
    antlr::RefToken word = MatchToken(T::Identifier);
    if (!IsGuessing()) Match(word.get(), "WORKLOAD");
    if (LAIs(1, T::Group)) return Unowned<DropWorkloadGroupStatement>(*this, {Kw(T::Group)});
    if (LAIs(1, T::Identifier) && NextTokenMatches("CLASSIFIER"))
        return Unowned<DropWorkloadClassifierStatement>(*this, {Id("CLASSIFIER")});
    ThrowNoViableAlt();
}

TSqlStatement* TSqlGrammar::dropEventStatement() {
    antlr::RefToken word = MatchToken(T::Identifier);
    if (!IsGuessing()) Match(word.get(), "EVENT");
    // Without event sessions the notification is the only EVENT statement: its
    // word is checked after the first name, like the other unreserved words.
    if (LAIs(1, T::Identifier) && !Has(GrammarFeature::EventSessions)) return dropEventNotificationStatement();
    if (LAIs(1, T::Identifier) && IsName(*this, 2)) {
        if (NextTokenMatches("NOTIFICATION")) return dropEventNotificationStatement();
        if (NextTokenMatches("SESSION") && Has(GrammarFeature::EventSessions)) return dropEventSessionStatement();
    }
    ThrowNoViableAlt();
}

TSqlStatement* TSqlGrammar::dropColumnStatements() {
    ConsumeToken(T::Column);
    if (LAIs(1, T::Identifier) && LAIs(2, T::Key)) {
        if (NextTokenMatches("MASTER"))
            return Unowned<DropColumnMasterKeyStatement>(*this, {Id("MASTER"), Kw(T::Key)});
        if (NextTokenMatches("ENCRYPTION"))
            return Unowned<DropColumnEncryptionKeyStatement>(*this, {Id("ENCRYPTION"), Kw(T::Key)});
    }
    ThrowNoViableAlt();
}

TSqlStatement* TSqlGrammar::dropExternalStatement() {
    ConsumeToken(T::External);
    if (LAIs(1, T::Table)) return Objects<DropExternalTableStatement>(*this, {Kw(T::Table)}, false, false);
    if (LAIs(1, T::File))
        return Unowned<DropExternalFileFormatStatement>(*this, {Kw(T::File), Id("FORMAT")});
    if (LAIs(1, T::Identifier)) {
        if (NextTokenMatches("DATA") && LAIs(2, T::Identifier))
            return Unowned<DropExternalDataSourceStatement>(*this, {Id("DATA"), Id("SOURCE")});
        if (Has(GrammarFeature::ExternalLibraries) && NextTokenMatches("LIBRARY") && IsName(*this, 2))
            return dropExternalLibraryStatement();
        if (Has(GrammarFeature::ExternalLanguages) && NextTokenMatches("LANGUAGE") && IsName(*this, 2))
            return dropExternalLanguageStatement();
        if (NextTokenMatches("RESOURCE") && LAIs(2, T::Identifier))
            return Unowned<DropExternalResourcePoolStatement>(*this, {Id("RESOURCE"), Id("POOL")});
        if (Has(GrammarFeature::ExternalModels) && NextTokenMatches("MODEL") && IsName(*this, 2))
            return Unowned<DropExternalModelStatement>(*this, {Id("MODEL")});
    }
    ThrowNoViableAlt();
}

TSqlStatement* TSqlGrammar::dropServerStatements() {
    antlr::RefToken word = MatchToken(T::Identifier);
    if (!IsGuessing()) Match(word.get(), "SERVER");
    if (area::ServerAuditAhead(*this)) {
        if (!IsGuessing()) Match(LT(1).get(), "AUDIT");
        ConsumeToken(T::Identifier);
        if (NextTokenMatches("SPECIFICATION") && IsName(*this, 2))
            return Unowned<DropServerAuditSpecificationStatement>(*this, {Id("SPECIFICATION")});
        if (IsName(*this, 1) && Profile().Set(GrammarSet::StatementFollow1).member(LA(2)))
            return Unowned<DropServerAuditStatement>(*this, {});
        ThrowNoViableAlt();
    }
    if (LAIs(1, T::Identifier) && IsName(*this, 2) && Has(GrammarFeature::ServerRoles))
        return Unowned<DropServerRoleStatement>(*this, {Id("ROLE")});
    ThrowNoViableAlt();
}

// ---- lists of schema object names -------------------------------------------------

SchemaObjectName* TSqlGrammar::dropObject(bool refuseDatabase) {
    SchemaObjectName* name = schemaObjectThreePartName();
    if (refuseDatabase && !IsGuessing()) CheckTwoPartNameForSchemaObjectName(name, "DROP");
    return name;
}

void TSqlGrammar::dropObjectList(DropObjectsStatement* statement, bool refuseDatabase) {
    AddAndUpdateTokenInfo(statement, statement->Objects(), dropObject(refuseDatabase));
    while (LAIs(1, T::Comma)) {
        consume();
        AddAndUpdateTokenInfo(statement, statement->Objects(), dropObject(refuseDatabase));
    }
}

// TRIGGER [ IF EXISTS ] names [ ON { DATABASE | ALL SERVER } ]
TSqlStatement* TSqlGrammar::dropTriggerStatement() {
    auto* result = Objects<DropTriggerStatement>(*this, {Kw(T::Trigger)}, true, true);
    if (LAIs(1, T::On) && Has(GrammarFeature::DdlTriggers)) {
        ConsumeToken(T::On);
        const TriggerScope scope = TriggerScopeAfterOn(*this, result);
        if (!IsGuessing()) result->SetTriggerScope(scope);
    }
    return result;
}

// ASSEMBLY [ IF EXISTS ] names [ WITH NO DEPENDENTS ]
TSqlStatement* TSqlGrammar::dropAssemblyStatement() {
    auto* result = Objects<DropAssemblyStatement>(*this, {Id("ASSEMBLY")}, true, true);
    if (LAIs(1, T::With) && LAIs(2, T::Identifier)) {
        ConsumeToken(T::With);
        antlr::RefToken no = MatchToken(T::Identifier);
        antlr::RefToken dependents = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            Match(no.get(), "NO");
            Match(dependents.get(), "DEPENDENTS");
            result->SetWithNoDependents(true);
        }
        UpdateTokenInfo(result, dependents.get());
    }
    return result;
}

// ---- the statements with a shape of their own -----------------------------------

// DATABASE [ IF EXISTS ] name { , name } (DATABASE already matched)
TSqlStatement* TSqlGrammar::dropDatabaseStatement() {
    auto* result = Create<DropDatabaseStatement>();
    const bool ifExists = IfExists(*this);
    AddAndUpdateTokenInfo(result, result->Databases(), identifier());
    while (LAIs(1, T::Comma)) {
        consume();
        AddAndUpdateTokenInfo(result, result->Databases(), identifier());
    }
    if (!IsGuessing()) result->SetIsIfExists(ifExists);
    return result;
}

// SCHEMA [ IF EXISTS ] name [ CASCADE | RESTRICT ]
TSqlStatement* TSqlGrammar::dropSchemaStatement() {
    auto* result = Create<DropSchemaStatement>();
    ConsumeToken(T::Schema);
    const bool ifExists = IfExists(*this);
    SchemaObjectName* name = schemaObjectThreePartName();
    DropSchemaBehavior behavior = DropSchemaBehavior::None;
    if (LAIs(1, T::Cascade) || LAIs(1, T::Restrict)) {
        behavior = LAIs(1, T::Cascade) ? DropSchemaBehavior::Cascade : DropSchemaBehavior::Restrict;
        UpdateTokenInfo(result, LT(1).get());
        consume();
    }
    if (!IsGuessing()) {
        result->SetSchema(name);
        result->SetIsIfExists(ifExists);
        result->SetDropSchemaBehavior(behavior);
        // A dotted schema name is only meaningful with CASCADE or RESTRICT.
        const NodeList<Identifier>& parts = Require(name)->Identifiers();
        if (parts.Count() >= 2 && behavior == DropSchemaBehavior::None)
            throw GetUnexpectedTokenErrorException(parts[parts.Count() - 2]);
    }
    return result;
}

// TYPE [ IF EXISTS ] name
TSqlStatement* TSqlGrammar::dropTypeStatement() {
    auto* result = Create<DropTypeStatement>();
    Head head(*this, {Id("TYPE")});
    const bool ifExists = IfExists(*this);
    SchemaObjectName* name = schemaObjectThreePartName();
    if (!IsGuessing()) {
        result->SetName(name);
        result->SetIsIfExists(ifExists);
    }
    head.Check(*this);
    return result;
}

// XML SCHEMA COLLECTION name
TSqlStatement* TSqlGrammar::dropXmlSchemaCollectionStatement() {
    auto* result = Create<DropXmlSchemaCollectionStatement>();
    Head head(*this, {Id("XML"), Kw(T::Schema), Id("COLLECTION")});
    SchemaObjectName* name = schemaObjectNonEmptyTwoPartName();
    if (!IsGuessing()) result->SetName(name);
    head.Check(*this);
    return result;
}

// QUEUE name
TSqlStatement* TSqlGrammar::dropQueueStatement() {
    auto* result = Create<DropQueueStatement>();
    Head head(*this, {Id("QUEUE")});
    SchemaObjectName* name = schemaObjectThreePartName();
    if (!IsGuessing()) result->SetName(name);
    head.Check(*this);
    return result;
}

// FULLTEXT INDEX ON name (FULLTEXT already matched)
TSqlStatement* TSqlGrammar::dropFulltextIndexStatement() {
    auto* result = Create<DropFullTextIndexStatement>();
    ConsumeToken(T::Index);
    ConsumeToken(T::On);
    SchemaObjectName* name = schemaObjectThreePartName();
    if (!IsGuessing()) result->SetTableName(name);
    return result;
}

// FULLTEXT STOPLIST name ; (FULLTEXT already matched)
TSqlStatement* TSqlGrammar::dropFulltextStoplistStatement() {
    auto* result = Unowned<DropFullTextStopListStatement>(*this, {Kw(T::StopList)});
    requiredSemicolon(result, "FullText Stoplist");
    return result;
}

// MASTER KEY
TSqlStatement* TSqlGrammar::dropMasterKeyStatement() {
    auto* result = Create<DropMasterKeyStatement>();
    antlr::RefToken master = MatchToken(T::Identifier);
    const MatchedToken key = MatchTokenPlain(T::Key);
    if (!IsGuessing()) Match(master.get(), "MASTER");
    UpdateTokenInfo(result, key);
    return result;
}

// DATABASE ENCRYPTION KEY (DATABASE already matched)
TSqlStatement* TSqlGrammar::dropDatabaseEncryptionKeyStatement() {
    auto* result = Create<DropDatabaseEncryptionKeyStatement>();
    antlr::RefToken encryption = MatchToken(T::Identifier);
    const MatchedToken key = MatchTokenPlain(T::Key);
    if (!IsGuessing()) Match(encryption.get(), "ENCRYPTION");
    UpdateTokenInfo(result, key);
    return result;
}

bool TSqlGrammar::removeProviderKeyOpt(TSqlFragment* statement) {
    if (!LAIs(1, T::Identifier) || !LAIs(2, T::Identifier)) return false;
    antlr::RefToken remove = MatchToken(T::Identifier);
    antlr::RefToken provider = MatchToken(T::Identifier);
    const MatchedToken key = MatchTokenPlain(T::Key);
    if (!IsGuessing()) {
        Match(remove.get(), "REMOVE");
        Match(provider.get(), "PROVIDER");
    }
    UpdateTokenInfo(statement, key);
    return true;
}

// SYMMETRIC KEY name [ REMOVE PROVIDER KEY ]
TSqlStatement* TSqlGrammar::dropSymmetricKeyStatement() {
    auto* result = Unowned<DropSymmetricKeyStatement>(*this, {Id("SYMMETRIC"), Kw(T::Key)});
    const bool remove = removeProviderKeyOpt(result);
    if (!IsGuessing()) result->SetRemoveProviderKey(remove);
    return result;
}

// ASYMMETRIC KEY name [ REMOVE PROVIDER KEY ]
TSqlStatement* TSqlGrammar::dropAsymmetricKeyStatement() {
    auto* result = Unowned<DropAsymmetricKeyStatement>(*this, {Id("ASYMMETRIC"), Kw(T::Key)});
    const bool remove = removeProviderKeyOpt(result);
    if (!IsGuessing()) result->SetRemoveProviderKey(remove);
    return result;
}

// EVENT NOTIFICATION name { , name } ON { SERVER | DATABASE | QUEUE name } (EVENT already matched)
TSqlStatement* TSqlGrammar::dropEventNotificationStatement() {
    auto* result = Create<DropEventNotificationStatement>();
    Head head(*this, {Id("NOTIFICATION")});
    AddAndUpdateTokenInfo(result, result->Notifications(), identifier());
    head.Check(*this);
    while (LAIs(1, T::Comma)) {
        consume();
        AddAndUpdateTokenInfo(result, result->Notifications(), identifier());
    }
    EventNotificationObjectScope* scope = eventNotificationObjectScope();
    if (!IsGuessing()) result->SetScope(scope);
    return result;
}

// EVENT SESSION name ON { SERVER | DATABASE } (EVENT already matched)
TSqlStatement* TSqlGrammar::dropEventSessionStatement() {
    auto* result = Unowned<DropEventSessionStatement>(*this, {Id("SESSION")});
    eventSessionDropScope(result);
    return result;
}

void TSqlGrammar::eventSessionDropScope(DropEventSessionStatement* statement) {
    ConsumeToken(T::On);
    if (Has(GrammarFeature::DatabaseEventSessions) && LAIs(1, T::Database)) {
        UpdateTokenInfo(statement, MatchTokenPlain(T::Database));
        if (!IsGuessing()) statement->SetEventSessionScope(EventSessionScope::Database);
        return;
    }
    if (!LAIs(1, T::Identifier)) ThrowNoViableAlt();
    antlr::RefToken server = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        Match(server.get(), "SERVER");
        statement->SetEventSessionScope(EventSessionScope::Server);
    }
    UpdateTokenInfo(statement, server.get());
}

namespace {

// LIBRARY | LANGUAGE name [ AUTHORIZATION owner ]
template <class S>
S* NameWithOwner(TSqlGrammar& p, const char* word) {
    auto* result = p.Create<S>();
    Head head(p, {Id(word)});
    Identifier* name = p.identifier();
    if (!p.IsGuessing()) result->SetName(name);
    head.Check(p);
    p.authorizationOpt(result);
    return result;
}

}  // namespace

TSqlStatement* TSqlGrammar::dropExternalLibraryStatement() {
    return NameWithOwner<DropExternalLibraryStatement>(*this, "LIBRARY");
}

TSqlStatement* TSqlGrammar::dropExternalLanguageStatement() {
    return NameWithOwner<DropExternalLanguageStatement>(*this, "LANGUAGE");
}

TSqlStatement* TSqlGrammar::dropSensitivityClassificationStatement() {
    auto* result = Create<DropSensitivityClassificationStatement>();
    antlr::RefToken sensitivity = MatchToken(T::Identifier);
    antlr::RefToken classification = MatchToken(T::Identifier);
    ConsumeToken(T::From);
    if (!IsGuessing()) {
        Match(sensitivity.get(), "SENSITIVITY");
        Match(classification.get(), "CLASSIFICATION");
    }
    for (;;) {
        ColumnReferenceExpression* target = column();
        if (!IsGuessing()) CheckTableNameExistsForColumn(target, true);
        AddAndUpdateTokenInfo(result, result->Columns(), target);
        if (!LAIs(1, T::Comma)) break;
        consume();
    }
    return result;
}

}  // namespace kelvra::tsql
