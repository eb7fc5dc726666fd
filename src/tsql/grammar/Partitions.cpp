// CREATE and ALTER PARTITION FUNCTION and SCHEME; ALTER XML SCHEMA COLLECTION.
#include "tsql/grammar/AreaSupport.h"

namespace kelvra::tsql {

using namespace area;

namespace {
using T = TSqlTokenType;
}  // namespace

// ---- CREATE PARTITION ------------------------------------------------------------------

TSqlStatement* TSqlGrammar::createPartitionStatement() {
    const MatchedToken create = MatchTokenPlain(T::Create);
    ConsumeToken(T::Identifier);  // PARTITION (the dispatch row matched its text)
    TSqlStatement* result = nullptr;
    if (LAIs(1, T::Function))
        result = createPartitionFunction();
    else if (LAIs(1, T::Identifier))
        result = createPartitionScheme();
    else
        ThrowNoViableAlt();
    UpdateTokenInfo(result, create);
    return result;
}

CreatePartitionFunctionStatement* TSqlGrammar::createPartitionFunction() {
    auto* result = Create<CreatePartitionFunctionStatement>();
    ConsumeToken(T::Function);
    Identifier* name = identifier();
    if (!IsGuessing()) result->SetName(name);
    ConsumeToken(T::LeftParenthesis);
    PartitionParameterType* type = partitionParameterType();
    if (!IsGuessing()) result->SetParameterType(type);
    ConsumeToken(T::RightParenthesis);
    ConsumeToken(T::As);
    partitionFunctionTypes(result);
    return result;
}

PartitionParameterType* TSqlGrammar::partitionParameterType() {
    auto* result = Create<PartitionParameterType>();
    DataTypeReference* type = scalarDataType();
    if (!IsGuessing()) result->SetDataType(type);
    collationOpt(result);
    return result;
}

// RANGE [ LEFT | RIGHT ] FOR VALUES ( [ value { , value } ] ): RANGE is checked
// once the opening parenthesis of the values has been read.
void TSqlGrammar::partitionFunctionTypes(CreatePartitionFunctionStatement* statement) {
    antlr::RefToken range = MatchToken(T::Identifier);
    partitionFunctionRange(statement);
    ConsumeToken(T::For);
    ConsumeToken(T::Values);
    ConsumeToken(T::LeftParenthesis);
    checkWord(range, "RANGE");
    if (!LAIs(1, T::RightParenthesis)) {
        if (!Profile().Set(GrammarSet::ExpressionStart).member(LA(1))) ThrowNoViableAlt();
        CommaList(*this, [&] {
            AddAndUpdateTokenInfo(statement, statement->BoundaryValues(), expressionBinaryPri2(ExpressionFlags::None));
        });
    }
    UpdateTokenInfo(statement, MatchTokenPlain(T::RightParenthesis));
}

void TSqlGrammar::partitionFunctionRange(CreatePartitionFunctionStatement* statement) {
    if (LAIs(1, T::For)) return;
    PartitionFunctionRange range = PartitionFunctionRange::NotSpecified;
    if (LAIs(1, T::Left))
        range = PartitionFunctionRange::Left;
    else if (LAIs(1, T::Right))
        range = PartitionFunctionRange::Right;
    else
        ThrowNoViableAlt();
    const MatchedToken word = MatchTokenPlain(LAType(1));
    if (!IsGuessing()) {
        statement->SetPartitionFunctionRange(range);
        UpdateTokenInfo(statement, word);
    }
}

CreatePartitionSchemeStatement* TSqlGrammar::createPartitionScheme() {
    auto* result = Create<CreatePartitionSchemeStatement>();
    antlr::RefToken scheme = MatchToken(T::Identifier);
    Identifier* name = identifier();
    checkWord(scheme, "SCHEME");
    if (!IsGuessing()) result->SetName(name);
    ConsumeToken(T::As);
    antlr::RefToken partition = MatchToken(T::Identifier);
    Identifier* function = identifier();
    checkWord(partition, "PARTITION");
    if (!IsGuessing()) result->SetPartitionFunction(function);
    if (LAIs(1, T::All)) {
        consume();
        if (!IsGuessing()) result->SetIsAll(true);
    } else if (!LAIs(1, T::To)) {
        ThrowNoViableAlt();
    }
    ConsumeToken(T::To);
    ConsumeToken(T::LeftParenthesis);
    CommaList(*this, [&] {
        AddAndUpdateTokenInfo(result, result->FileGroups(), stringOrIdentifier());
    });
    UpdateTokenInfo(result, MatchTokenPlain(T::RightParenthesis));
    return result;
}

// ---- ALTER PARTITION ---------------------------------------------------------------------

TSqlStatement* TSqlGrammar::alterPartitionStatement() {
    const MatchedToken alter = MatchTokenPlain(T::Alter);
    antlr::RefToken word = MatchToken(T::Identifier);
    checkWord(word, "PARTITION");
    TSqlStatement* result = nullptr;
    if (LAIs(1, T::Function))
        result = alterPartitionFunctionStatement();
    else if (LAIs(1, T::Identifier))
        result = alterPartitionSchemeStatement();
    else
        ThrowNoViableAlt();
    UpdateTokenInfo(result, alter);
    return result;
}

AlterPartitionFunctionStatement* TSqlGrammar::alterPartitionFunctionStatement() {
    auto* result = Create<AlterPartitionFunctionStatement>();
    ConsumeToken(T::Function);
    Identifier* name = identifier();
    ConsumeToken(T::LeftParenthesis);
    ConsumeToken(T::RightParenthesis);
    if (!IsGuessing()) result->SetName(name);
    if (LAIs(1, T::Merge)) {
        UpdateTokenInfo(result, MatchTokenPlain(T::Merge));
    } else if (LAIs(1, T::Identifier)) {
        antlr::RefToken split = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            // Where MERGE is no keyword, a word other than SPLIT must read MERGE.
            const bool isSplit = Has(GrammarFeature::Merge) || WordIs(split, "SPLIT");
            Match(split.get(), isSplit ? "SPLIT" : "MERGE");
            result->SetIsSplit(isSplit);
            UpdateTokenInfo(result, split.get());
        }
    } else {
        ThrowNoViableAlt();
    }
    if (LAIs(1, T::Identifier) && LAIs(2, T::LeftParenthesis)) {
        antlr::RefToken range = MatchToken(T::Identifier);
        ConsumeToken(T::LeftParenthesis);
        ScalarExpression* boundary = expressionBinaryPri2(ExpressionFlags::None);
        const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
        if (!IsGuessing()) {
            Match(range.get(), "RANGE");
            result->SetBoundary(boundary);
            UpdateTokenInfo(result, close);
        }
    }
    return result;
}

AlterPartitionSchemeStatement* TSqlGrammar::alterPartitionSchemeStatement() {
    auto* result = Create<AlterPartitionSchemeStatement>();
    WordAndName(*this, result, "SCHEME");
    antlr::RefToken next = MatchToken(T::Identifier);
    antlr::RefToken used = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        Match(next.get(), "NEXT");
        Match(used.get(), "USED");
        UpdateTokenInfo(result, used.get());
    }
    const bool fileGroupStart = nameTokenAt(1) || LAIs(1, T::AsciiStringLiteral) || LAIs(1, T::UnicodeStringLiteral);
    if (fileGroupStart && Profile().Set(GrammarSet::StatementFollow1).member(LA(2))) {
        IdentifierOrValueExpression* fileGroup = stringOrIdentifier();
        if (!IsGuessing()) result->SetFileGroup(fileGroup);
    }
    return result;
}

// ---- ALTER XML SCHEMA COLLECTION -----------------------------------------------------------------

TSqlStatement* TSqlGrammar::alterXmlSchemaCollectionStatement() {
    return headedStatement<AlterXmlSchemaCollectionStatement>(T::Alter, [&](AlterXmlSchemaCollectionStatement* result) {
        // Only XML SCHEMA follows ALTER: anything else fails at the word XML.
        if (!LAIs(2, T::Schema)) ThrowNoViableAlt();
        antlr::RefToken xml = MatchToken(T::Identifier);
        ConsumeToken(T::Schema);
        antlr::RefToken collection = MatchToken(T::Identifier);
        SchemaObjectName* name = schemaObjectNonEmptyTwoPartName();
        if (!IsGuessing()) {
            Match(xml.get(), "XML");
            Match(collection.get(), "COLLECTION");
            result->SetName(name);
        }
        ConsumeToken(T::Add);
        ScalarExpression* expression = expressionBinaryPri2(ExpressionFlags::None);
        if (!IsGuessing()) result->SetExpression(expression);
    });
}

}  // namespace kelvra::tsql
