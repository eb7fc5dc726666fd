// The FROM clause: table sources separated by commas, joins and APPLY,
// parenthesised joins, named tables with their hints, derived tables,
// table-valued function calls and table variables.
#include "tsql/grammar/AreaSupport.h"
#include "tsql/options/OptionTableClasses.h"

namespace kelvra::tsql {

using namespace expr;
using area::IsName;
using area::Word;
using area::WordsBeginStatements;

namespace {

using area::WordIs;

// The tokens that can begin a statement.
constexpr TokenSet kStatementStart{
    T::EndOfFile, T::Add,      T::Alter,      T::Backup,      T::Begin,    T::Break,     T::Bulk,
    T::Checkpoint, T::Close,   T::Commit,     T::Continue,    T::Create,   T::Dbcc,      T::Deallocate,
    T::Declare,   T::Delete,   T::Deny,       T::Drop,        T::Else,     T::End,       T::Exec,
    T::Execute,   T::Fetch,    T::GoTo,       T::Grant,       T::If,       T::Insert,    T::Kill,
    T::LineNo,    T::Open,     T::Print,      T::Raiserror,   T::ReadText, T::Reconfigure, T::Restore,
    T::Return,    T::Revoke,   T::Rollback,   T::Save,        T::Select,   T::Set,       T::SetUser,
    T::Shutdown,  T::Truncate, T::Update,     T::UpdateText,  T::Use,      T::WaitFor,   T::While,
    T::With,      T::WriteText, T::Revert,    T::Merge,       T::LeftParenthesis, T::Semicolon, T::Go,
    T::Label,     T::Identifier};
// What may follow a complete table source, AS included.
constexpr TokenSet kAfterTableSourceOrAs =
    kStatementStart | TokenSet{T::As,    T::Cross,  T::Except, T::For,    T::Full,    T::Group,
                               T::Having, T::Inner, T::Intersect, T::Join, T::Left,   T::On,
                               T::Option, T::Order, T::Outer,  T::Right,  T::Union,   T::Where,
                               T::Pivot,  T::Unpivot, T::RightParenthesis, T::RightCurly, T::Comma,
                               T::QuotedIdentifier};
// What may follow a complete table source.
constexpr TokenSet kAfterTableSource = kAfterTableSourceOrAs.Without(T::As);
// What may follow the name of a named table (hints and TABLESAMPLE may still come).
constexpr TokenSet kAfterTableName = kAfterTableSourceOrAs | TokenSet{T::HoldLock, T::TableSample};
// What may follow a table alias before its hints or TABLESAMPLE.
constexpr TokenSet kAfterTableAlias = kAfterTableSource | TokenSet{T::HoldLock, T::TableSample};
// What may follow an optional alias: a token here after a word makes the word the alias.
constexpr TokenSet kAfterOptionalAlias =
    kStatementStart | TokenSet{T::As,     T::Cross,  T::Default, T::Except, T::For,  T::From,   T::Full,
                               T::Group,  T::Having, T::Inner,   T::Intersect, T::Join, T::Left, T::On,
                               T::Option, T::Order,  T::Outer,   T::Right,  T::Union, T::Values, T::Where,
                               T::Pivot,  T::Unpivot, T::RightParenthesis, T::RightCurly, T::Comma,
                               T::QuotedIdentifier};

// LA(i) is in `follow`, or is a word of the oldest grammars that may follow a
// table source there: COMPUTE, DUMP or LOAD.
bool Follows(TSqlGrammar& p, const TokenSet& follow, unsigned i) {
    const int type = p.LA(i);
    return follow.member(type) || (type == +T::Compute && p.Has(GrammarFeature::ComputeClause)) ||
           ((type == +T::Dump || type == +T::Load) && p.Has(GrammarFeature::DumpLoad));
}

// What can begin a table source.
constexpr TokenSet kTableSourceStart{T::ContainsTable, T::FreeTextTable, T::OpenDataSource, T::OpenQuery,
                                     T::OpenRowSet,    T::OpenXml,       T::SemanticKeyPhraseTable,
                                     T::SemanticSimilarityTable,         T::SemanticSimilarityDetailsTable,
                                     T::LeftParenthesis, T::Dot,         T::DoubleColon,
                                     T::Identifier,    T::QuotedIdentifier, T::Variable};
// The words that continue a table source.
constexpr TokenSet kJoinWords{T::Cross, T::Full, T::Inner, T::Join, T::Left, T::Outer, T::Right};
constexpr TokenSet kJoinOrPivotWords = kJoinWords | TokenSet{T::Pivot, T::Unpivot};

// The hint word before JOIN: LOOP, HASH or REMOTE, or LOCAL followed by MERGE,
// LOOP or HASH (LOCAL itself leaves no trace; LOCAL REMOTE is refused).  Where
// MERGE is no keyword (before grammar 100) it is one of these words.
JoinHint HintOrIncorrectSyntax(const antlr::RefToken& word, bool remoteAllowed) {
    if (WordIs(word, "LOOP")) return JoinHint::Loop;
    if (WordIs(word, "MERGE")) return JoinHint::Merge;
    if (WordIs(word, "HASH")) return JoinHint::Hash;
    if (remoteAllowed && WordIs(word, "REMOTE")) return JoinHint::Remote;
    TSqlGrammar::ThrowIncorrectSyntaxErrorException(word.get());
}

JoinHint JoinHintWord(TSqlGrammar& p) {
    antlr::RefToken word = p.MatchToken(T::Identifier);
    if (p.LAIs(1, T::Join)) return p.IsGuessing() ? JoinHint::None : HintOrIncorrectSyntax(word, true);
    if (p.LAIs(1, T::Merge)) {
        p.ConsumeToken(T::Merge);
        if (!p.IsGuessing()) TSqlGrammar::Match(word.get(), "LOCAL");
        return JoinHint::Merge;
    }
    if (!p.LAIs(1, T::Identifier)) p.ThrowNoViableAlt();
    antlr::RefToken second = p.MatchToken(T::Identifier);
    if (p.IsGuessing()) return JoinHint::None;
    TSqlGrammar::Match(word.get(), "LOCAL");
    return HintOrIncorrectSyntax(second, false);
}

}  // namespace

// ---- FROM and joins ---------------------------------------------------------------------

FromClause* TSqlGrammar::fromClause(SubDmlFlags flags) {
    auto* clause = Create<FromClause>();
    const MatchedToken word = MatchTokenPlain(T::From);
    UpdateTokenInfo(clause, word);
    AddAndUpdateTokenInfo(clause, clause->TableReferences(), selectTableReferenceWithOdbc(flags));
    while (LAIs(1, T::Comma)) {
        ConsumeToken(T::Comma);
        AddAndUpdateTokenInfo(clause, clause->TableReferences(), selectTableReferenceWithOdbc(flags));
    }
    return clause;
}

TableReference* TSqlGrammar::selectTableReferenceWithOdbc(SubDmlFlags flags) {
    if (LAIs(1, T::LeftCurly) || LAIs(1, T::OdbcInitiator)) return odbcQualifiedJoin(flags);
    if (!kTableSourceStart.member(LA(1))) ThrowNoViableAlt();
    return selectTableReference(flags);
}

TableReference* TSqlGrammar::selectTableReference(SubDmlFlags flags) {
    RuleScope scope(*this);
    TableReference* current = selectTableReferenceElement(flags);
    while (kJoinOrPivotWords.member(LA(1))) {
        if (kJoinWords.member(LA(1)))
            joinElement(flags, current);
        else if (!Has(GrammarFeature::PivotUnpivot))
            ThrowNoViableAlt();
        else if (LAIs(1, T::Pivot))
            pivotedTableReference(current);
        else
            unpivotedTableReference(current);
    }
    return current;
}

namespace {

// A parenthesised join that a trial has already matched up to the token
// `after`: inside an enclosing trial its tokens are skipped instead of parsed
// again, so nested parentheses cost one trial per level instead of doubling
// at each.  Called first inside the trial (which records `after`), then
// again for the alternative taken.
TableReference* GuessedJoinParenthesis(TSqlGrammar& p, TSqlGrammar::SubDmlFlags flags, antlr::RefToken& after) {
    if (p.SkipGuessing(after)) return p.Create<JoinParenthesisTableReference>();
    TableReference* node = p.joinParenthesis(flags);
    p.SaveGuessing(after);
    return node;
}

// Whether the "(" at LT(1) opens a parenthesised join.  A trial decides; what
// it matched is remembered (by the parenthesis and the flags, all the answer
// depends on), so the parse after the trial, and each trial inside that
// parse, does not try the same parentheses again.
bool JoinParenthesisAhead(TSqlGrammar& p, TSqlGrammar::SubDmlFlags flags, antlr::RefToken& after) {
    const std::uint64_t key = p.KeyAtLT1(static_cast<std::uint32_t>(flags));
    if (p.TrialMatchedBefore(key)) return true;
    if (!p.Guess([&] { GuessedJoinParenthesis(p, flags, after); })) return false;
    p.RememberMatchedTrial(key);
    return true;
}

}  // namespace

TableReference* TSqlGrammar::selectTableReferenceElement(SubDmlFlags flags) {
    RuleScope scope(*this);
    if (LAIs(1, T::LeftParenthesis) && kTableSourceStart.member(LA(2)) && !LAIs(2, T::Select)) {
        // Where VECTOR is near, a parenthesis before a table source is taken as a
        // parenthesised join without a trial parse (inside a trial as well, so the
        // trial goes on over the join instead of stopping at the parenthesis).
        if (Has(GrammarFeature::AiFunctions) && ContainsVectorInLookahead()) return joinParenthesis(flags);
        antlr::RefToken after;
        if (JoinParenthesisAhead(*this, flags, after)) return GuessedJoinParenthesis(*this, flags, after);
    }
    return selectTableReferenceElementWithoutJoinParenthesis(flags);
}

JoinParenthesisTableReference* TSqlGrammar::joinParenthesis(SubDmlFlags flags) {
    RuleScope scope(*this);
    auto* node = Create<JoinParenthesisTableReference>();
    const MatchedToken open = MatchTokenPlain(T::LeftParenthesis);
    UpdateTokenInfo(node, open);
    TableReference* inner = joinTableReference(flags);
    if (!IsGuessing()) node->SetJoin(inner);
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    UpdateTokenInfo(node, close);
    return node;
}

TableReference* TSqlGrammar::joinTableReference(SubDmlFlags flags) {
    RuleScope scope(*this);
    TableReference* current = nullptr;
    antlr::RefToken after;
    if (LAIs(1, T::LeftParenthesis) && kTableSourceStart.member(LA(2)) && JoinParenthesisAhead(*this, flags, after)) {
        current = GuessedJoinParenthesis(*this, flags, after);
    } else {
        current = selectTableReferenceElementWithoutJoinParenthesis(flags);
        if (!kJoinWords.member(LA(1))) ThrowNoViableAlt();
    }
    while (kJoinWords.member(LA(1))) joinElement(flags, current);
    return current;
}

void TSqlGrammar::joinElement(SubDmlFlags flags, TableReference*& current) {
    if (LAIs(1, T::Cross) || LAIs(1, T::Outer))
        unqualifiedJoin(flags, current);
    else if (kJoinWords.member(LA(1)))
        qualifiedJoin(flags, current);
    else
        ThrowNoViableAlt();
}

void TSqlGrammar::unqualifiedJoin(SubDmlFlags flags, TableReference*& current) {
    RuleScope scope(*this);
    auto* join = Create<UnqualifiedJoin>();
    UnqualifiedJoinType type = UnqualifiedJoinType::CrossJoin;
    if (LAIs(1, T::Cross)) {
        ConsumeToken(T::Cross);
        if (LAIs(1, T::Join)) {
            ConsumeToken(T::Join);
        } else if (LAIs(1, T::Identifier)) {
            antlr::RefToken apply = MatchToken(T::Identifier);
            if (!IsGuessing()) Match(apply.get(), "APPLY");
            type = UnqualifiedJoinType::CrossApply;
        } else {
            ThrowNoViableAlt();
        }
    } else {
        ConsumeToken(T::Outer);
        antlr::RefToken apply = MatchToken(T::Identifier);
        if (!IsGuessing()) Match(apply.get(), "APPLY");
        type = UnqualifiedJoinType::OuterApply;
    }
    TableReference* second = selectTableReferenceElement(flags);
    if (!IsGuessing()) {
        join->SetUnqualifiedJoinType(type);
        join->SetFirstTableReference(current);
        join->SetSecondTableReference(second);
        current = join;
    }
}

void TSqlGrammar::qualifiedJoin(SubDmlFlags flags, TableReference*& current) {
    RuleScope scope(*this);
    auto* join = Create<QualifiedJoin>();
    QualifiedJoinType type = QualifiedJoinType::Inner;
    JoinHint hint = JoinHint::None;
    if (LAIs(1, T::Join)) {
        ConsumeToken(T::Join);
    } else {
        switch (LAType(1)) {
            case T::Inner: type = QualifiedJoinType::Inner; break;
            case T::Left: type = QualifiedJoinType::LeftOuter; break;
            case T::Right: type = QualifiedJoinType::RightOuter; break;
            case T::Full: type = QualifiedJoinType::FullOuter; break;
            default: ThrowNoViableAlt();
        }
        const bool outerAllowed = !LAIs(1, T::Inner);
        ConsumeToken(LAType(1));
        if (outerAllowed && LAIs(1, T::Outer))
            ConsumeToken(T::Outer);
        else if (!LAIs(1, T::Join) && !LAIs(1, T::Merge) && !LAIs(1, T::Identifier))
            ThrowNoViableAlt();
        if (LAIs(1, T::Merge)) {
            ConsumeToken(T::Merge);
            hint = JoinHint::Merge;
        } else if (LAIs(1, T::Identifier)) {
            hint = JoinHintWord(*this);
        }
        ConsumeToken(T::Join);
    }
    TableReference* second = selectTableReferenceWithOdbc(flags);
    ConsumeToken(T::On);
    BooleanExpression* condition = booleanExpressionOr(NoFlags);
    if (!IsGuessing()) {
        join->SetQualifiedJoinType(type);
        join->SetJoinHint(hint);
        join->SetFirstTableReference(current);
        join->SetSecondTableReference(second);
        join->SetSearchCondition(condition);
        current = join;
    }
}

OdbcQualifiedJoinTableReference* TSqlGrammar::odbcQualifiedJoin(SubDmlFlags flags) {
    RuleScope scope(*this);
    auto* node = Create<OdbcQualifiedJoinTableReference>();
    antlr::RefToken open = LT(1);
    if (LAIs(1, T::LeftCurly)) {
        ConsumeToken(T::LeftCurly);
        UpdateTokenInfo(node, open.get());
    } else {
        odbcInitiator();
    }
    antlr::RefToken oj = MatchToken(T::Identifier);
    if (!IsGuessing()) Match(oj.get(), "OJ");
    TableReference* inner = nullptr;
    if (LAIs(1, T::LeftCurly) || LAIs(1, T::OdbcInitiator)) {
        inner = odbcQualifiedJoin(flags);
    } else if (kTableSourceStart.member(LA(1))) {
        inner = selectTableReference(flags);
        if (!IsGuessing() && dynamic_cast<QualifiedJoin*>(inner) == nullptr)
            ThrowParseErrorException("SQL46035", open.get(), TSqlParserResource::SQL46035Message);
    } else {
        ThrowNoViableAlt();
    }
    if (!IsGuessing()) node->SetTableReference(inner);
    const MatchedToken close = MatchTokenPlain(T::RightCurly);
    UpdateTokenInfo(node, close);
    return node;
}

// ---- table reference primaries -------------------------------------------------------------

TableReference* TSqlGrammar::selectTableReferenceElementWithoutJoinParenthesis(SubDmlFlags flags) {
    RuleScope scope(*this);
    switch (LAType(1)) {
        case T::ContainsTable:
        case T::FreeTextTable: return fulltextTableReference();
        case T::OpenDataSource:
        case T::OpenQuery:
        case T::OpenRowSet: return openRowset();
        case T::OpenXml: return openXmlTableReference();
        case T::SemanticKeyPhraseTable:
        case T::SemanticSimilarityTable:
        case T::SemanticSimilarityDetailsTable: return semanticTableReference();
        case T::DoubleColon: return builtInFunctionTableReference();
        default: break;
    }
    const bool call = LAIs(2, T::LeftParenthesis);
    if (call && LAIs(1, T::Identifier) && NextTokenMatches("CHANGETABLE") && Has(GrammarFeature::ChangeTracking))
        return changeTableTableReference();
    const bool ai = call && Has(GrammarFeature::AiFunctions) && LAIs(1, T::Identifier);
    if (ai && NextTokenMatches("AI_GENERATE_CHUNKS")) return aiGenerateChunksTableReference();
    if (call && IsName(*this, 1) &&
        ((Has(GrammarFeature::StringSplit) && NextIdentifierMatchesOneOf({"STRING_SPLIT"})) ||
         (Has(GrammarFeature::GenerateSeries) && NextIdentifierMatchesOneOf({"GENERATE_SERIES"})) ||
         (Has(GrammarFeature::RegexFunctions) && NextIdentifierMatchesOneOf({"REGEXP_MATCHES", "REGEXP_SPLIT_TO_TABLE"}))))
        return globalFunctionTableReference();
    if (LAIs(1, T::Variable) && (Follows(*this, kAfterTableSourceOrAs, 2) || LAIs(2, T::Dot)))
        return variableTableReferences();
    // Before composable DML every other parenthesis is a derived table.
    if (LAIs(1, T::LeftParenthesis) && (LAIs(2, T::Select) || LAIs(2, T::Values) || LAIs(2, T::LeftParenthesis) ||
                                        !Has(GrammarFeature::ComposableDml)))
        return derivedTable(flags);
    if (call && Has(GrammarFeature::OpenJson) && LAIs(1, T::Identifier) && NextTokenMatches("OPENJSON"))
        return openJsonTableReference();
    if (LAIs(1, T::LeftParenthesis) && Has(GrammarFeature::ComposableDml) &&
        (LAIs(2, T::Delete) || LAIs(2, T::Insert) || LAIs(2, T::Update) || LAIs(2, T::Merge)))
        return subDmlTableReference(flags);
    if (call && Has(GrammarFeature::PredictFunction) && LAIs(1, T::Identifier) && NextTokenMatches("PREDICT"))
        return predictTableReference(flags);
    if (ai && NextTokenMatches("VECTOR_SEARCH")) return vectorSearchTableReference();
    if ((IsName(*this, 1) || LAIs(1, T::Dot)) &&
        (Follows(*this, kAfterTableName, 2) || LAIs(2, T::Dot)))
        return schemaObjectOrFunctionTableReference();
    ThrowNoViableAlt();
}

TableReference* TSqlGrammar::derivedTable(SubDmlFlags flags) {
    RuleScope scope(*this);
    TableReferenceWithAliasAndColumns* node = nullptr;
    if (LAIs(2, T::Values) && Has(GrammarFeature::RowConstructors)) {
        auto* inline_ = Create<InlineDerivedTable>();
        const MatchedToken open = MatchTokenPlain(T::LeftParenthesis);
        UpdateTokenInfo(inline_, open);
        ConsumeToken(T::Values);
        do {
            if (LAIs(1, T::Comma)) ConsumeToken(T::Comma);
            auto* row = Create<RowValue>();
            const MatchedToken rowOpen = MatchTokenPlain(T::LeftParenthesis);
            UpdateTokenInfo(row, rowOpen);
            AddAndUpdateTokenInfo(row, row->Values(), expressionBinaryPri2(NoFlags));
            while (LAIs(1, T::Comma)) {
                ConsumeToken(T::Comma);
                AddAndUpdateTokenInfo(row, row->Values(), expressionBinaryPri2(NoFlags));
            }
            const MatchedToken rowClose = MatchTokenPlain(T::RightParenthesis);
            UpdateTokenInfo(row, rowClose);
            AddAndUpdateTokenInfo(inline_, inline_->RowValues(), row);
        } while (LAIs(1, T::Comma));
        const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
        UpdateTokenInfo(inline_, close);
        node = inline_;
    } else {
        auto* query = Create<QueryDerivedTable>();
        const MatchedToken open = MatchTokenPlain(T::LeftParenthesis);
        UpdateTokenInfo(query, open);
        QueryExpression* inner = subqueryExpression(flags);
        if (!IsGuessing()) query->SetQueryExpression(inner);
        const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
        UpdateTokenInfo(query, close);
        node = query;
    }
    if (Has(GrammarFeature::GraphShortestPath) && LAIs(1, T::For) && LAIs(2, T::Identifier) && TokenMatches(2, "PATH"))
        forPathClause(node);
    // Without an alias a WINDOW clause may follow directly.
    if (!WindowClauseAhead()) simpleTableReferenceAlias(node);
    if (LAIs(1, T::LeftParenthesis) && IsName(*this, 2)) columnNameList(node, node->Columns());
    return node;
}

void TSqlGrammar::forPathClause(TableReferenceWithAlias* node) {
    ConsumeToken(T::For);
    antlr::RefToken path = MatchToken(T::Identifier);
    if (!IsGuessing()) {
        Match(path.get(), "PATH");
        node->SetIsForPath(true);
    }
    UpdateTokenInfo(node, path.get());
}

TableReference* TSqlGrammar::variableTableReferences() {
    // A method call on a variable needs the xml type; before it '.' cannot follow.
    if (LAIs(2, T::Dot) && Has(GrammarFeature::XmlDataType)) {
        auto* node = Create<VariableMethodCallTableReference>();
        VariableReference* target = variable();
        ConsumeToken(T::Dot);
        Identifier* method = identifier();
        if (!IsGuessing()) {
            node->SetVariable(target);
            node->SetMethodName(method);
        }
        parenthesizedOptExpressionWithDefaultList(node, node->Parameters());
        simpleTableReferenceAlias(node);
        columnNameList(node, node->Columns());
        return node;
    }
    auto* node = Create<VariableTableReference>();
    VariableReference* target = variable();
    if (!IsGuessing()) node->SetVariable(target);
    simpleTableReferenceAliasOpt(node);
    return node;
}

TableReference* TSqlGrammar::schemaObjectOrFunctionTableReference() {
    RuleScope scope(*this);
    antlr::RefToken first = LT(1);
    SchemaObjectName* name = schemaObjectFourPartName();
    // AI_GENERATE_CHUNKS ( SOURCE = ... ) after a qualified name: the chunking
    // source cannot be reached through a schema, so the reference is refused
    // at its '(' (a trial reads it as a call, which fails at SOURCE = as well).
    if (Has(GrammarFeature::AiFunctions) && !IsGuessing() && Follows(*this, kAfterTableName, 1) &&
        TokenMatches(2, "SOURCE")) {
        const Identifier* base = name->BaseIdentifier();
        if (base != nullptr && base->QuoteType() == QuoteType::NotQuoted &&
            text::EqualsIgnoreCaseAscii(base->Value(), "AI_GENERATE_CHUNKS"))
            ThrowNoViableAlt();
    }
    if (Follows(*this, kAfterTableName, 1) && IsTableReference(Has(GrammarFeature::SeveralTableHintsWithoutWith)))
        return schemaObjectTableReference(name, first);
    if (LAIs(1, T::LeftParenthesis) && sets::Set154.member(LA(2)))
        return schemaObjectFunctionTableReference(name, first);
    ThrowNoViableAlt();
}

SchemaObjectFunctionTableReference* TSqlGrammar::schemaObjectFunctionTableReference(SchemaObjectName* name,
                                                                                     const antlr::RefToken& first) {
    auto* call = Create<SchemaObjectFunctionTableReference>();
    UpdateTokenInfo(call, first.get());
    if (!IsGuessing()) call->SetSchemaObjectName(name);
    parenthesizedOptExpressionWithDefaultList(call, call->Parameters());
    simpleTableReferenceAliasOpt(call);
    if (LAIs(1, T::LeftParenthesis) && IsName(*this, 2)) columnNameList(call, call->Columns());
    return call;
}

NamedTableReference* TSqlGrammar::schemaObjectTableReference(SchemaObjectName* name, const antlr::RefToken& first) {
    auto* table = Create<NamedTableReference>();
    UpdateTokenInfo(table, first.get());
    if (!IsGuessing()) table->SetSchemaObjectName(name);
    if (Has(GrammarFeature::TemporalTables) && LAIs(1, T::For) && LAIs(2, T::Identifier) &&
        TokenMatches(2, "SYSTEM_TIME")) {
        TemporalClause* temporal = temporalClause();
        if (!IsGuessing()) table->SetTemporalClause(temporal);
    }
    // FOR PATH marks a table of a shortest-path match.
    if (Has(GrammarFeature::GraphShortestPath) && LAIs(1, T::For) && LAIs(2, T::Identifier) &&
        TokenMatches(2, "PATH"))
        forPathClause(table);
    auto oldStyleHintAhead = [&] {
        return LAIs(1, T::LeftParenthesis) &&
               (LAIs(2, T::HoldLock) || LAIs(2, T::Index) || LAIs(2, T::Identifier));
    };
    auto aliasAhead = [&](const TokenSet& follow) {
        return (LAIs(1, T::As) || IsName(*this, 1)) && (!WordsBeginStatements(*this) || Follows(*this, follow, 2)) &&
               !WindowClauseAhead();
    };
    // Where an alias may follow the hints, AS, INDEX or HOLDLOCK after the
    // first word of the hints still opens them.
    const bool aliasAfterHints = Has(GrammarFeature::AliasAfterHints);
    auto hintsAhead = [&] {
        return (LAIs(1, T::HoldLock) || LAIs(1, T::With)) &&
               (Follows(*this, kAfterTableSource, 2) ||
                (aliasAfterHints && (LAIs(2, T::As) || LAIs(2, T::Index) || LAIs(2, T::HoldLock))));
    };
    if (oldStyleHintAhead()) {
        singleOldStyleTableHint(table, table->TableHints());
        if (aliasAhead(kAfterTableSource)) simpleTableReferenceAlias(table);
        return table;
    }
    auto sample = [&] {
        TableSampleClause* clause = tableSampleClause();
        if (!IsGuessing()) table->SetTableSampleClause(clause);
    };
    if (LAIs(1, T::TableSample)) sample();
    if (hintsAhead()) {
        const bool withList = LAIs(1, T::With);
        nonParameterTableHints(table, table->TableHints());
        // An alias after hints written with WITH is refused at its first token.
        if (aliasAfterHints && aliasAhead(kAfterTableSource)) {
            if (withList && !IsGuessing()) ThrowIncorrectSyntaxErrorException(LT(1).get());
            simpleTableReferenceAlias(table);
        }
        return table;
    }
    if (aliasAhead(kAfterTableAlias)) {
        if (!IsGuessing() && table->TableSampleClause() != nullptr) ThrowIncorrectSyntaxErrorException(LT(1).get());
        simpleTableReferenceAlias(table);
        if (LAIs(1, T::TableSample)) sample();
        if (LAIs(1, T::LeftParenthesis) && LAIs(2, T::Integer) && Guess([&] {
                ConsumeToken(T::LeftParenthesis);
                ConsumeToken(T::Integer);
            })) {
            AddAndUpdateTokenInfo(table, table->TableHints(), oldForceIndex());
        } else if (hintsAhead()) {
            nonParameterTableHints(table, table->TableHints());
        } else if (oldStyleHintAhead()) {
            singleOldStyleTableHint(table, table->TableHints());
        }
    }
    return table;
}

// ( hint ) after a table name or alias; grammar 80 reads a whole list there,
// as after WITH.
void TSqlGrammar::singleOldStyleTableHint(TSqlFragment* node, NodeList<TableHint>& hints) {
    const MatchedToken open = MatchTokenPlain(T::LeftParenthesis);
    UpdateTokenInfo(node, open);
    if (Has(GrammarFeature::SeveralTableHintsWithoutWith))
        tableHintsBody(node, hints, true);
    else
        AddAndUpdateTokenInfo(node, hints, tableHint(true));
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    UpdateTokenInfo(node, close);
}

// HOLDLOCK [ ( integer ) ] or WITH hints.  A WITH ( ... ) after HOLDLOCK
// continues the same hint list; grammar 80 reads a list in parentheses
// there instead, without WITH.
void TSqlGrammar::nonParameterTableHints(TSqlFragment* node, NodeList<TableHint>& hints) {
    if (LAIs(1, T::HoldLock)) {
        auto* hold = Create<TableHint>();
        const MatchedToken word = MatchTokenPlain(T::HoldLock);
        UpdateTokenInfo(hold, word);
        if (!IsGuessing()) hold->SetTableHintKind(TableHintKind::HoldLock);
        AddAndUpdateTokenInfo(node, hints, hold);
        const bool oldStyleList = Has(GrammarFeature::SeveralTableHintsWithoutWith);
        if (LAIs(1, T::LeftParenthesis) && LAIs(2, T::Integer))
            AddAndUpdateTokenInfo(node, hints, oldForceIndex());
        else if (oldStyleList && LAIs(1, T::LeftParenthesis) &&
                 (LAIs(2, T::HoldLock) || LAIs(2, T::Index) || LAIs(2, T::Identifier)))
            singleOldStyleTableHint(node, hints);
        else if (!oldStyleList && LAIs(1, T::With) && LAIs(2, T::LeftParenthesis) &&
                 (LAIs(3, T::Index) || LAIs(3, T::Identifier) || LAIs(3, T::QuotedIdentifier)))
            simpleTableHints(node, hints);
        return;
    }
    if (!LAIs(1, T::With)) ThrowNoViableAlt();
    simpleTableHints(node, hints);
}

void TSqlGrammar::simpleTableHints(TSqlFragment* node, NodeList<TableHint>& hints) {
    const MatchedToken with = MatchTokenPlain(T::With);
    UpdateTokenInfo(node, with);
    if (LAIs(1, T::LeftParenthesis) && LAIs(2, T::Integer))
        AddAndUpdateTokenInfo(node, hints, oldForceIndex());
    else if (LAIs(1, T::LeftParenthesis) && (LAIs(2, T::HoldLock) || LAIs(2, T::Index) || LAIs(2, T::Identifier)))
        tableHints(node, hints, true);
    else
        ThrowNoViableAlt();
}

TableSampleClause* TSqlGrammar::tableSampleClause() {
    auto* clause = Create<TableSampleClause>();
    const MatchedToken word = MatchTokenPlain(T::TableSample);
    UpdateTokenInfo(clause, word);
    if (LAIs(1, T::Identifier)) {
        antlr::RefToken system = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            Match(system.get(), "SYSTEM");
            clause->SetIsSystem(true);
        }
    } else if (!LAIs(1, T::LeftParenthesis)) {
        ThrowNoViableAlt();
    }
    ConsumeToken(T::LeftParenthesis);
    ScalarExpression* number = expressionBinaryPri2(NoFlags);
    if (!IsGuessing()) clause->SetSampleNumber(number);
    if (LAIs(1, T::Percent)) {
        ConsumeToken(T::Percent);
        if (!IsGuessing()) clause->SetTableSampleClauseOption(TableSampleClauseOption::Percent);
    } else if (LAIs(1, T::Identifier)) {
        antlr::RefToken rows = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            Match(rows.get(), "ROWS");
            clause->SetTableSampleClauseOption(TableSampleClauseOption::Rows);
        }
    }
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    UpdateTokenInfo(clause, close);
    if (LAIs(1, T::Identifier) && NextTokenMatches("REPEATABLE") && LAIs(2, T::LeftParenthesis)) {
        ConsumeToken(T::Identifier);
        ConsumeToken(T::LeftParenthesis);
        ScalarExpression* seed = expressionBinaryPri2(NoFlags);
        if (!IsGuessing()) clause->SetRepeatSeed(seed);
        const MatchedToken seedClose = MatchTokenPlain(T::RightParenthesis);
        UpdateTokenInfo(clause, seedClose);
    }
    return clause;
}

// FOR SYSTEM_TIME ...: the clause's range comes from its time values only.
TemporalClause* TSqlGrammar::temporalClause() {
    ConsumeToken(T::For);
    antlr::RefToken word = MatchToken(T::Identifier);
    if (!IsGuessing()) Match(word.get(), "SYSTEM_TIME");
    TemporalClauseType type = TemporalClauseType::All;
    ScalarExpression* start = nullptr;
    ScalarExpression* end = nullptr;
    if (LAIs(1, T::All)) {
        ConsumeToken(T::All);
    } else if (LAIs(1, T::As)) {
        ConsumeToken(T::As);
        ConsumeToken(T::Of);
        type = TemporalClauseType::AsOf;
        start = stringLiteralOrVariable();
    } else if (LAIs(1, T::Between)) {
        ConsumeToken(T::Between);
        type = TemporalClauseType::Between;
        start = stringLiteralOrVariable();
        ConsumeToken(T::And);
        end = stringLiteralOrVariable();
    } else if (LAIs(1, T::From)) {
        ConsumeToken(T::From);
        type = TemporalClauseType::FromTo;
        start = stringLiteralOrVariable();
        ConsumeToken(T::To);
        end = stringLiteralOrVariable();
    } else if (LAIs(1, T::Identifier) && NextTokenMatches("CONTAINED")) {
        ConsumeToken(T::Identifier);
        ConsumeToken(T::In);
        ConsumeToken(T::LeftParenthesis);
        type = TemporalClauseType::ContainedIn;
        start = stringLiteralOrVariable();
        ConsumeToken(T::Comma);
        end = stringLiteralOrVariable();
        ConsumeToken(T::RightParenthesis);
    } else {
        ThrowNoViableAlt();
    }
    if (IsGuessing()) return nullptr;
    auto* clause = Create<TemporalClause>();
    clause->SetTemporalClauseType(type);
    if (start != nullptr) clause->SetStartTime(start);
    if (end != nullptr) clause->SetEndTime(end);
    return clause;
}

ScalarExpression* TSqlGrammar::stringLiteralOrVariable() {
    if (LAIs(1, T::AsciiStringLiteral) || LAIs(1, T::UnicodeStringLiteral)) return stringLiteral();
    if (LAIs(1, T::Variable)) return variable();
    ThrowNoViableAlt();
}

void TSqlGrammar::pivotedTableReference(TableReference*& current) {
    RuleScope scope(*this);
    auto* node = Create<PivotedTableReference>();
    if (!IsGuessing()) node->SetTableReference(current);
    ConsumeToken(T::Pivot);
    ConsumeToken(T::LeftParenthesis);
    MultiPartIdentifier* aggregate = multiPartIdentifier(4);
    if (!IsGuessing()) node->SetAggregateFunctionIdentifier(aggregate);
    ConsumeToken(T::LeftParenthesis);
    AddAndUpdateTokenInfo(node, node->ValueColumns(), fixedColumn());
    while (LAIs(1, T::Comma) && Has(GrammarFeature::SeveralPivotValueColumns)) {
        ConsumeToken(T::Comma);
        AddAndUpdateTokenInfo(node, node->ValueColumns(), fixedColumn());
    }
    ConsumeToken(T::RightParenthesis);
    ConsumeToken(T::For);
    ColumnReferenceExpression* pivot = fixedColumn();
    if (!IsGuessing()) node->SetPivotColumn(pivot);
    ConsumeToken(T::In);
    columnNameList(node, node->InColumns());
    ConsumeToken(T::RightParenthesis);
    simpleTableReferenceAlias(node);
    if (!IsGuessing()) current = node;
}

void TSqlGrammar::unpivotedTableReference(TableReference*& current) {
    RuleScope scope(*this);
    auto* node = Create<UnpivotedTableReference>();
    if (!IsGuessing()) node->SetTableReference(current);
    ConsumeToken(T::Unpivot);
    ConsumeToken(T::LeftParenthesis);
    Identifier* value = identifier();
    if (!IsGuessing()) node->SetValueColumn(value);
    ConsumeToken(T::For);
    Identifier* pivot = identifier();
    if (!IsGuessing()) node->SetPivotColumn(pivot);
    ConsumeToken(T::In);
    columnListWithParenthesis(node, node->InColumns());
    ConsumeToken(T::RightParenthesis);
    simpleTableReferenceAlias(node);
    if (!IsGuessing()) current = node;
}

ColumnReferenceExpression* TSqlGrammar::fixedColumn() {
    auto* column = Create<ColumnReferenceExpression>();
    MultiPartIdentifier* name = multiPartIdentifier(4);
    if (!IsGuessing()) {
        column->SetColumnType(ColumnType::Regular);
        column->SetMultiPartIdentifier(name);
        CheckTableNameExistsForColumn(column, false);
    }
    return column;
}

void TSqlGrammar::columnListWithParenthesis(TSqlFragment* node, NodeList<ColumnReferenceExpression>& list) {
    ConsumeToken(T::LeftParenthesis);
    AddAndUpdateTokenInfo(node, list, fixedColumn());
    while (LAIs(1, T::Comma)) {
        ConsumeToken(T::Comma);
        AddAndUpdateTokenInfo(node, list, fixedColumn());
    }
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    UpdateTokenInfo(node, close);
}

// ---- row-set function table sources ----------------------------------------------------------

TableReference* TSqlGrammar::changeTableTableReference() {
    RuleScope scope(*this);
    antlr::RefToken word = MatchToken(T::Identifier);
    ConsumeToken(T::LeftParenthesis);
    if (!IsGuessing()) Match(word.get(), "CHANGETABLE");
    antlr::RefToken form = MatchToken(T::Identifier);
    SchemaObjectName* name = schemaObjectFourPartName();
    ConsumeToken(T::Comma);
    TableReferenceWithAliasAndColumns* node = nullptr;
    auto forceSeek = [&](auto* target, auto setter) {
        if (LAIs(1, T::RightParenthesis)) return;
        if (!Has(GrammarFeature::ChangeTableForceSeek) || !LAIs(1, T::Comma)) ThrowNoViableAlt();
        ConsumeToken(T::Comma);
        antlr::RefToken seek = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            Match(seek.get(), "FORCESEEK");
            (target->*setter)(true);
        }
    };
    if (LAIs(1, T::Null) || LAIs(1, T::Integer) || LAIs(1, T::Variable)) {
        auto* changes = Create<ChangeTableChangesTableReference>();
        if (!IsGuessing()) changes->SetTarget(name);
        ValueExpression* since = LAIs(1, T::Null) ? static_cast<ValueExpression*>(nullLiteral()) : integerOrVariable();
        if (!IsGuessing()) changes->SetSinceVersion(since);
        forceSeek(changes, &ChangeTableChangesTableReference::SetIsForceSeek);
        if (!IsGuessing()) Match(form.get(), "CHANGES");
        node = changes;
    } else if (LAIs(1, T::LeftParenthesis)) {
        auto* version = Create<ChangeTableVersionTableReference>();
        if (!IsGuessing()) version->SetSchemaObjectName(name);
        columnNameList(version, version->KeyColumns());
        ConsumeToken(T::Comma);
        ConsumeToken(T::LeftParenthesis);
        expressionList(version, version->Values());
        const MatchedToken valuesClose = MatchTokenPlain(T::RightParenthesis);
        UpdateTokenInfo(version, valuesClose);
        forceSeek(version, &ChangeTableVersionTableReference::SetWithForceSeek);
        if (!IsGuessing()) Match(form.get(), "VERSION");
        node = version;
    } else {
        ThrowNoViableAlt();
    }
    UpdateTokenInfo(node, word.get());
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    UpdateTokenInfo(node, close);
    simpleTableReferenceAlias(node);
    if (LAIs(1, T::LeftParenthesis) && IsName(*this, 2))
        columnNameList(node, node->Columns());
    else if (!(Follows(*this, kAfterTableSource, 1)))
        ThrowNoViableAlt();
    return node;
}

BuiltInFunctionTableReference* TSqlGrammar::builtInFunctionTableReference() {
    auto* node = Create<BuiltInFunctionTableReference>();
    const MatchedToken colons = MatchTokenPlain(T::DoubleColon);
    UpdateTokenInfo(node, colons);
    Identifier* name = identifier();
    if (!IsGuessing()) node->SetName(name);
    if (Has(GrammarFeature::BuiltInTableFunctionExpressions)) {
        parenthesizedOptExpressionWithDefaultList(node, node->Parameters());
    } else {
        // ( [ constant or DEFAULT , ... ] )
        ConsumeToken(T::LeftParenthesis);
        if (!LAIs(1, T::RightParenthesis)) {
            for (;;) {
                ScalarExpression* value =
                    LAIs(1, T::Default) ? defaultLiteral() : possibleNegativeConstant();
                AddAndUpdateTokenInfo(node, node->Parameters(), value);
                if (!LAIs(1, T::Comma)) break;
                ConsumeToken(T::Comma);
            }
        }
        UpdateTokenInfo(node, MatchTokenPlain(T::RightParenthesis));
    }
    simpleTableReferenceAliasOpt(node);
    return node;
}

GlobalFunctionTableReference* TSqlGrammar::globalFunctionTableReference() {
    auto* node = Create<GlobalFunctionTableReference>();
    Identifier* name = identifier();
    if (!IsGuessing()) node->SetName(name);
    parenthesizedOptExpressionWithDefaultList(node, node->Parameters());
    simpleTableReferenceAliasOpt(node);
    return node;
}

// AI_GENERATE_CHUNKS ( SOURCE = expression , CHUNK_TYPE = FIXED , CHUNK_SIZE = expression
//                      [ , OVERLAP = expression ] [ , ENABLE_CHUNK_SET_ID = { integer | NULL } ] ) [ alias ]
TableReference* TSqlGrammar::aiGenerateChunksTableReference() {
    RuleScope scope(*this);
    if (!(LAIs(1, T::Identifier) && NextTokenMatches("AI_GENERATE_CHUNKS"))) ThrowNoViableAlt();
    antlr::RefToken word = Word(*this, "AI_GENERATE_CHUNKS");
    ConsumeToken(T::LeftParenthesis);
    Word(*this, "SOURCE");
    ConsumeToken(T::EqualsSign);
    ScalarExpression* source = expressionBinaryPri2(NoFlags);
    ConsumeToken(T::Comma);
    Word(*this, "CHUNK_TYPE");
    ConsumeToken(T::EqualsSign);
    Identifier* chunkType = identifier();
    ConsumeToken(T::Comma);
    AIGenerateChunksTableReference* node = aiGenerateFixedChunksTableReference(source, chunkType);
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    UpdateTokenInfo(node, word.get());
    UpdateTokenInfo(node, close);
    simpleTableReferenceAliasOpt(node);
    return node;
}

AIGenerateChunksTableReference* TSqlGrammar::aiGenerateFixedChunksTableReference(ScalarExpression* source,
                                                                                  Identifier* chunkType) {
    auto* node = Create<AIGenerateFixedChunksTableReference>();
    if (!IsGuessing()) {
        Match(chunkType, "FIXED");
        node->SetSource(source);
        node->SetChunkType(chunkType);
    }
    // A parameter word tested as an identifier: SQL46010 at it when it is another word.
    auto parameter = [&](std::string_view word) {
        Identifier* name = identifier();
        if (!IsGuessing()) Match(name, word);
        ConsumeToken(T::EqualsSign);
    };
    parameter("CHUNK_SIZE");
    ScalarExpression* size = expressionBinaryPri2(NoFlags);
    if (!IsGuessing()) node->SetChunkSize(size);
    if (LAIs(1, T::Comma) && IsName(*this, 2)) {
        ConsumeToken(T::Comma);
        parameter("OVERLAP");
        ScalarExpression* overlap = expressionBinaryPri2(NoFlags);
        if (!IsGuessing()) node->SetOverlap(overlap);
    } else if (!LAIs(1, T::RightParenthesis) && !LAIs(1, T::Comma)) {
        ThrowNoViableAlt();
    }
    if (LAIs(1, T::Comma)) {
        ConsumeToken(T::Comma);
        parameter("ENABLE_CHUNK_SET_ID");
        ScalarExpression* enable = nullptr;
        if (LAIs(1, T::Null))
            enable = nullLiteral();
        else if (LAIs(1, T::Integer))
            enable = integer();
        else
            ThrowNoViableAlt();
        if (!IsGuessing()) node->SetEnableChunkSetId(enable);
    } else if (!LAIs(1, T::RightParenthesis)) {
        ThrowNoViableAlt();
    }
    return node;
}

// PREDICT ( MODEL = expression , DATA = source [ , RUNTIME = name ] ) WITH ( columns ) [ alias ]
TableReference* TSqlGrammar::predictTableReference(SubDmlFlags flags) {
    RuleScope scope(*this);
    if (!(LAIs(1, T::Identifier) && NextTokenMatches("PREDICT"))) ThrowNoViableAlt();
    antlr::RefToken word = Word(*this, "PREDICT");
    ConsumeToken(T::LeftParenthesis);
    PredictTableReference* node = predictParams(flags, NoFlags);
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    UpdateTokenInfo(node, word.get());
    UpdateTokenInfo(node, close);
    predictWithClauseOpt(node);
    simpleTableReferenceAliasOpt(node);
    return node;
}

PredictTableReference* TSqlGrammar::predictParams(SubDmlFlags, ExpressionFlags expressionFlags) {
    auto* node = Create<PredictTableReference>();
    if (!(LAIs(1, T::Identifier) && LAIs(2, T::EqualsSign))) ThrowNoViableAlt();
    antlr::RefToken model = Word(*this, "MODEL");
    UpdateTokenInfo(node, model.get());
    ConsumeToken(T::EqualsSign);
    ScalarExpression* value = expressionBinaryPri2(expressionFlags);
    if (!IsGuessing()) node->SetModelVariable(value);
    // The words before DATA's and RUNTIME's equals signs are not tested.
    ConsumeToken(T::Comma);
    ConsumeToken(T::Identifier);
    ConsumeToken(T::EqualsSign);
    TableReferenceWithAlias* data = mergeTarget(false);
    if (!IsGuessing()) node->SetDataSource(data);
    if (LAIs(1, T::Comma)) {
        ConsumeToken(T::Comma);
        ConsumeToken(T::Identifier);
        ConsumeToken(T::EqualsSign);
        Identifier* runtime = identifier();
        if (!IsGuessing()) {
            const std::int32_t first = node->FirstTokenIndex(), last = node->LastTokenIndex();
            node->SetRunTime(runtime);
            node->SetFirstTokenIndex(first);
            node->SetLastTokenIndex(last);
        }
    } else if (!LAIs(1, T::RightParenthesis)) {
        ThrowNoViableAlt();
    }
    return node;
}

void TSqlGrammar::predictWithClauseOpt(PredictTableReference* node) {
    ConsumeToken(T::With);
    ConsumeToken(T::LeftParenthesis);
    predictSchemaItemList(node);
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    UpdateTokenInfo(node, close);
}

void TSqlGrammar::predictSchemaItemList(PredictTableReference* node) {
    for (;;) {
        SchemaDeclarationItem* item = predictSchemaItem();
        AddAndUpdateTokenInfo(node, node->SchemaDeclarationItems(), item);
        if (!LAIs(1, T::Comma)) break;
        ConsumeToken(T::Comma);
    }
}

// column type [ COLLATE collation ] [ 'path' ] [ AS PREDICT ]
SchemaDeclarationItem* TSqlGrammar::predictSchemaItem() {
    auto* item = Create<SchemaDeclarationItem>();
    ColumnDefinitionBase* column = rowsetSchemaColumn();
    if (!IsGuessing()) item->SetColumnDefinition(column);
    if (LAIs(1, T::AsciiStringLiteral) || LAIs(1, T::UnicodeStringLiteral)) {
        StringLiteral* value = stringLiteral();
        if (!IsGuessing()) item->SetValueExpression(value);
    } else if (!LAIs(1, T::RightParenthesis) && !LAIs(1, T::Comma) && !LAIs(1, T::As)) {
        ThrowNoViableAlt();
    }
    if (LAIs(1, T::As) && LAIs(2, T::Identifier)) {
        // AS PREDICT is accepted and kept nowhere.
        ConsumeToken(T::As);
        Word(*this, "PREDICT");
    } else if (!LAIs(1, T::RightParenthesis) && !LAIs(1, T::Comma)) {
        ThrowNoViableAlt();
    }
    return item;
}

// VECTOR_SEARCH ( TABLE = source , COLUMN = column , SIMILAR_TO = expression , METRIC = 'metric'
//                 [ , TOP_N = n ] ) [ WITH ( FORCE_ANN_ONLY ) ] [ alias ]
TableReference* TSqlGrammar::vectorSearchTableReference() {
    RuleScope scope(*this);
    auto* node = Create<VectorSearchTableReference>();
    antlr::RefToken word = Word(*this, "VECTOR_SEARCH");
    UpdateTokenInfo(node, word.get());
    ConsumeToken(T::LeftParenthesis);
    ConsumeToken(T::Table);
    ConsumeToken(T::EqualsSign);
    TableReferenceWithAlias* table = mergeTarget(false);
    if (!IsGuessing()) node->SetTable(table);
    ConsumeToken(T::Comma);
    ConsumeToken(T::Column);
    ConsumeToken(T::EqualsSign);
    ColumnReferenceExpression* column = fixedColumn();
    if (!IsGuessing()) node->SetColumn(column);
    ConsumeToken(T::Comma);
    Word(*this, "SIMILAR_TO");
    ConsumeToken(T::EqualsSign);
    antlr::RefToken similarFirst = LT(1);
    ScalarExpression* similar = expressionBinaryPri2(NoFlags);
    if (!IsGuessing()) {
        if (dynamic_cast<ScalarSubquery*>(similar) != nullptr)
            ThrowParseErrorException("SQL46098", similarFirst.get(), TSqlParserResource::SQL46098Message);
        node->SetSimilarTo(similar);
    }
    ConsumeToken(T::Comma);
    Word(*this, "METRIC");
    ConsumeToken(T::EqualsSign);
    StringLiteral* metric = stringLiteral();
    if (!IsGuessing()) {
        MatchString(metric, {"COSINE", "DOT", "EUCLIDEAN"});
        node->SetMetric(metric);
    }
    if (LAIs(1, T::Comma)) {
        ConsumeToken(T::Comma);
        Word(*this, "TOP_N");
        ConsumeToken(T::EqualsSign);
        antlr::RefToken topFirst = LT(1);
        ScalarExpression* top = signedIntegerOrVariableOrColumnReference();
        if (!IsGuessing()) {
            auto* unary = dynamic_cast<UnaryExpression*>(top);
            if (unary != nullptr && unary->UnaryExpressionType() == UnaryExpressionType::Negative)
                ThrowParseErrorException("SQL46010", topFirst.get(), TSqlParserResource::SQL46010Message, {u"-"});
            node->SetTopN(top);
        }
    } else if (!LAIs(1, T::RightParenthesis)) {
        ThrowNoViableAlt();
    }
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    UpdateTokenInfo(node, close);
    if (LAIs(1, T::With) && LAIs(2, T::LeftParenthesis)) {
        ConsumeToken(T::With);
        ConsumeToken(T::LeftParenthesis);
        Word(*this, "FORCE_ANN_ONLY");
        const MatchedToken end = MatchTokenPlain(T::RightParenthesis);
        if (!IsGuessing()) {
            UpdateTokenInfo(node, end);
            node->SetWithForceAnnOnly(true);
        }
    } else if (!Follows(*this, kAfterTableSourceOrAs, 1)) {
        ThrowNoViableAlt();
    }
    simpleTableReferenceAliasOpt(node);
    return node;
}

ScalarExpression* TSqlGrammar::signedIntegerOrVariableOrColumnReference() {
    switch (LAType(1)) {
        case T::Minus:
        case T::Integer: return signedInteger();
        case T::Dot:
        case T::Identifier:
        case T::QuotedIdentifier: return vectorSearchColumnReferenceExpression();
        case T::Variable: return variable();
        default: ThrowNoViableAlt();
    }
}

// A DML-style target with an optional alias; USING after it is never an alias.
TableReferenceWithAlias* TSqlGrammar::mergeTarget(bool indexHintsAllowed) {
    auto* target = dynamic_cast<TableReferenceWithAlias*>(dmlTarget(indexHintsAllowed));
    if (target == nullptr) ThrowNoViableAlt();
    Identifier* alias = nullptr;
    if (LAIs(1, T::As)) {
        ConsumeToken(T::As);
        alias = identifier();
    } else if (IsName(*this, 1) && !NextTokenMatches("USING")) {
        alias = identifier();
    } else if (!LAIs(1, T::RightParenthesis) && !LAIs(1, T::Comma)) {
        ThrowNoViableAlt();
    }
    if (alias != nullptr && !IsGuessing()) target->SetAlias(alias);
    return target;
}

// ---- aliases -----------------------------------------------------------------------------------

bool TSqlGrammar::WindowClauseAhead() {
    return Has(GrammarFeature::WindowClause) && LAIs(1, T::Identifier) && NextTokenMatches("WINDOW") &&
           IsName(*this, 2) && TokenMatches(3, "AS");
}

bool TSqlGrammar::TableAliasAhead() {
    if (!IsName(*this, 1) && !LAIs(1, T::As)) return false;
    if (!WordsBeginStatements(*this)) return true;
    return Follows(*this, kAfterOptionalAlias, 2) && !WindowClauseAhead();
}

void TSqlGrammar::simpleTableReferenceAliasOpt(TableReferenceWithAlias* node) {
    if (TableAliasAhead()) simpleTableReferenceAlias(node);
}

void TSqlGrammar::simpleTableReferenceAlias(TableReferenceWithAlias* node) {
    if (LAIs(1, T::As))
        ConsumeToken(T::As);
    else if (!IsName(*this, 1))
        ThrowNoViableAlt();
    Identifier* alias = identifier();
    if (!IsGuessing()) node->SetAlias(alias);
}

}  // namespace kelvra::tsql
