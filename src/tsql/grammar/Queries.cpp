// SELECT statements, query expressions, common table expressions, the query
// specification and its clauses, and the select list.
#include "tsql/grammar/ExpressionSupport.h"
#include "tsql/grammar/GuessSupport.h"
#include "tsql/grammar/AreaSupport.h"
#include "tsql/options/OptionTableClasses.h"

namespace kelvra::tsql {

using namespace expr;
using area::IsName;

namespace {

using area::WordIs;

}  // namespace

// ---- statements ------------------------------------------------------------------------

WithCtesAndXmlNamespaces* TSqlGrammar::withCommonTableExpressionsAndXmlNamespaces() {
    if (!Has(GrammarFeature::CommonTableExpressions)) ThrowNoViableAlt();
    auto* with = Create<WithCtesAndXmlNamespaces>();
    const MatchedToken word = MatchTokenPlain(T::With);
    UpdateTokenInfo(with, word);
    if (NextTokenMatches("XMLNAMESPACES") && LAIs(2, T::LeftParenthesis)) {
        XmlNamespaces* namespaces = xmlNamespaces();
        if (!IsGuessing()) with->SetXmlNamespaces(namespaces);
    } else if (NextTokenMatches("CHANGE_TRACKING_CONTEXT") && LAIs(2, T::LeftParenthesis) &&
               Has(GrammarFeature::ChangeTracking)) {
        ConsumeToken(T::Identifier);
        ConsumeToken(T::LeftParenthesis);
        ValueExpression* context = binaryOrVariable();
        if (!IsGuessing()) with->SetChangeTrackingContext(context);
        const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
        UpdateTokenInfo(with, close);
    } else if (IsName(*this, 1) && (LAIs(2, T::As) || LAIs(2, T::LeftParenthesis))) {
        AddAndUpdateTokenInfo(with, with->CommonTableExpressions(), commonTableExpression());
    } else {
        ThrowNoViableAlt();
    }
    while (LAIs(1, T::Comma)) {
        ConsumeToken(T::Comma);
        AddAndUpdateTokenInfo(with, with->CommonTableExpressions(), commonTableExpression());
    }
    return with;
}

SelectStatement* TSqlGrammar::select(SubDmlFlags flags) {
    RuleScope scope(*this);
    auto* statement = Create<SelectStatement>();
    QueryExpression* query = queryExpression(flags, statement);
    orderByAndOffsetOpt(query);
    computeClausesOpt(statement);
    if (LAIs(1, T::For)) {
        ForClause* clause = forClause();
        if (!IsGuessing()) Require(query)->SetForClause(clause);
    }
    if (!IsGuessing()) statement->SetQueryExpression(query);
    if (LAIs(1, T::Option)) optimizerHints(statement, statement->OptimizerHints());
    return statement;
}

// [ ORDER BY ... [ OFFSET ... ] ] of a whole query.
void TSqlGrammar::orderByAndOffsetOpt(QueryExpression* query) {
    if (!LAIs(1, T::Order)) return;
    OrderByClause* order = orderByClause(true);
    if (!IsGuessing()) Require(query)->SetOrderByClause(order);
    if (OffsetClauseAhead()) {
        OffsetClause* offset = offsetClause();
        if (!IsGuessing()) Require(query)->SetOffsetClause(offset);
    }
}

// ---- common table expressions and XML namespaces ---------------------------------------

CommonTableExpression* TSqlGrammar::commonTableExpression() {
    RuleScope scope(*this);
    auto* cte = Create<CommonTableExpression>();
    Identifier* name = identifier();
    if (!IsGuessing()) cte->SetExpressionName(name);
    if (LAIs(1, T::LeftParenthesis))
        columnNameList(cte, cte->Columns());
    else if (!LAIs(1, T::As))
        ThrowNoViableAlt();
    ConsumeToken(T::As);
    ConsumeToken(T::LeftParenthesis);
    if (LAIs(1, T::With) && Has(GrammarFeature::NestedCteWith)) {
        WithCtesAndXmlNamespaces* with = withCommonTableExpressionsAndXmlNamespaces();
        if (!IsGuessing()) cte->SetWithCtesAndXmlNamespaces(with);
    }
    QueryExpression* query = subqueryExpression(SubDmlFlags::InNonInsertSelect);
    if (!IsGuessing()) cte->SetQueryExpression(query);
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    UpdateTokenInfo(cte, close);
    return cte;
}

XmlNamespaces* TSqlGrammar::xmlNamespaces() {
    auto* node = Create<XmlNamespaces>();
    antlr::RefToken word = MatchToken(T::Identifier);
    if (!IsGuessing()) Match(word.get(), "XMLNAMESPACES");
    UpdateTokenInfo(node, word.get());
    ConsumeToken(T::LeftParenthesis);
    AddAndUpdateTokenInfo(node, node->XmlNamespacesElements(), xmlNamespacesElement());
    while (LAIs(1, T::Comma)) {
        ConsumeToken(T::Comma);
        AddAndUpdateTokenInfo(node, node->XmlNamespacesElements(), xmlNamespacesElement());
    }
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    UpdateTokenInfo(node, close);
    return node;
}

XmlNamespacesElement* TSqlGrammar::xmlNamespacesElement() {
    if (LAIs(1, T::Default)) {
        auto* element = Create<XmlNamespacesDefaultElement>();
        const MatchedToken word = MatchTokenPlain(T::Default);
        UpdateTokenInfo(element, word);
        StringLiteral* uri = stringLiteral();
        if (!IsGuessing()) element->SetNamespace(uri);
        return element;
    }
    if (!LAIs(1, T::AsciiStringLiteral) && !LAIs(1, T::UnicodeStringLiteral)) ThrowNoViableAlt();
    auto* element = Create<XmlNamespacesAliasElement>();
    StringLiteral* uri = stringLiteral();
    if (!IsGuessing()) element->SetNamespace(uri);
    ConsumeToken(T::As);
    Identifier* prefix = identifier();
    if (!IsGuessing()) element->SetIdentifier(prefix);
    return element;
}

// ---- query expressions ---------------------------------------------------------------------

QueryExpression* TSqlGrammar::queryExpression(SubDmlFlags flags, SelectStatement* statement) {
    RuleScope scope(*this);
    return setOperatorChain(queryExpressionUnit(flags, statement),
                            [&] { return queryExpressionUnit(flags, nullptr); });
}

// first UNION|EXCEPT|INTERSECT [ALL] unit ..., built left-deep.
QueryExpression* TSqlGrammar::setOperatorChain(QueryExpression* first,
                                               const std::function<QueryExpression*()>& unit) {
    QueryExpression* result = first;
    while (LAIs(1, T::Union) || LAIs(1, T::Except) || LAIs(1, T::Intersect)) {
        auto* binary = Create<BinaryQueryExpression>();
        const BinaryQueryExpressionType type = LAIs(1, T::Union)    ? BinaryQueryExpressionType::Union
                                               : LAIs(1, T::Except) ? BinaryQueryExpressionType::Except
                                                                    : BinaryQueryExpressionType::Intersect;
        if (!IsGuessing()) {
            binary->SetFirstQueryExpression(result);
            binary->SetBinaryQueryExpressionType(type);
        }
        ConsumeToken(LAType(1));
        if (LAIs(1, T::All)) {
            ConsumeToken(T::All);
            if (!IsGuessing()) binary->SetIsAll(true);
        } else if (!LAIs(1, T::Select) && !LAIs(1, T::LeftParenthesis)) {
            ThrowNoViableAlt();
        }
        QueryExpression* second = unit();
        if (!IsGuessing()) binary->SetSecondQueryExpression(second);
        result = binary;
    }
    return result;
}

QueryExpression* TSqlGrammar::queryExpressionUnit(SubDmlFlags flags, SelectStatement* statement) {
    if (LAIs(1, T::Select)) return querySpecification(flags, statement);
    if (LAIs(1, T::LeftParenthesis)) return queryParenthesis(flags, statement);
    ThrowNoViableAlt();
}

QueryParenthesisExpression* TSqlGrammar::queryParenthesis(SubDmlFlags flags, SelectStatement* statement) {
    RuleScope scope(*this);
    auto* node = Create<QueryParenthesisExpression>();
    const MatchedToken open = MatchTokenPlain(T::LeftParenthesis);
    UpdateTokenInfo(node, open);
    QueryExpression* inner = queryExpression(flags, statement);
    if (!IsGuessing()) node->SetQueryExpression(inner);
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    UpdateTokenInfo(node, close);
    return node;
}

// Any word followed by what can begin an expression opens the OFFSET clause;
// offsetClause then requires the word to be OFFSET (ORDER BY a b 1 fails at b).
bool TSqlGrammar::OffsetClauseAhead() {
    return Has(GrammarFeature::OffsetFetch) &&
           ((LAIs(1, T::Fetch) && Has(GrammarFeature::FetchWithoutOffset)) ||
            LAIs(1, T::Identifier)) &&
           sets::Set50.member(LA(2));
}

OffsetClause* TSqlGrammar::offsetClause() {
    auto* clause = Create<OffsetClause>();
    auto rowOrRows = [&] {
        antlr::RefToken word = MatchToken(T::Identifier);
        if (!IsGuessing() && !WordIs(word, "ROW") && !WordIs(word, "ROWS")) ThrowIncorrectSyntaxErrorException(word.get());
        UpdateTokenInfo(clause, word.get());
    };
    auto fetchPart = [&] {
        const MatchedToken fetch = MatchTokenPlain(T::Fetch);
        if (clause->OffsetExpression() == nullptr) UpdateTokenInfo(clause, fetch);
        antlr::RefToken word = MatchToken(T::Identifier);
        if (Has(GrammarFeature::ApproximateTopAndFetch) && (WordIs(word, "APPROXIMATE") || WordIs(word, "APPROX"))) {
            if (!IsGuessing()) clause->SetIsApproximate(true);
            UpdateTokenInfo(clause, word.get());
            word = LT(1);
            consume();
        }
        if (!IsGuessing() && !WordIs(word, "FIRST") && !WordIs(word, "NEXT")) ThrowIncorrectSyntaxErrorException(word.get());
        UpdateTokenInfo(clause, word.get());
        ScalarExpression* count = expressionBinaryPri2(NoFlags);
        if (!IsGuessing()) clause->SetFetchExpression(count);
        rowOrRows();
        antlr::RefToken only = MatchToken(T::Identifier);
        if (!IsGuessing()) Match(only.get(), "ONLY");
        UpdateTokenInfo(clause, only.get());
    };
    if (LAIs(1, T::Fetch)) {
        fetchPart();
        return clause;
    }
    if (!LAIs(1, T::Identifier)) ThrowNoViableAlt();
    antlr::RefToken offset = MatchToken(T::Identifier);
    ScalarExpression* skip = expressionBinaryPri2(NoFlags);
    if (!IsGuessing()) {
        Match(offset.get(), "OFFSET");
        UpdateTokenInfo(clause, offset.get());
        clause->SetOffsetExpression(skip);
    }
    rowOrRows();
    if (LAIs(1, T::Fetch) && LAIs(2, T::Identifier)) {
        fetchPart();
        if (!IsGuessing()) ValidateFetchApproximate(clause);
    }
    return clause;
}

// ---- query specification ------------------------------------------------------------------

// SELECT [ ALL | DISTINCT ] [ TOP ... ]: the head of every query specification.
QuerySpecification* TSqlGrammar::selectHead() {
    auto* spec = Create<QuerySpecification>();
    const MatchedToken word = MatchTokenPlain(T::Select);
    UpdateTokenInfo(spec, word);
    uniqueRowFilterOpt(spec);
    if (LAIs(1, T::Top)) {
        TopRowFilter* top = topRowFilter();
        if (!IsGuessing()) spec->SetTopRowFilter(top);
    }
    return spec;
}

QueryExpression* TSqlGrammar::querySpecification(SubDmlFlags flags, SelectStatement* statement) {
    RuleScope scope(*this);
    QuerySpecification* spec = selectHead();
    selectExpression(spec);
    while (LAIs(1, T::Comma)) {
        ConsumeToken(T::Comma);
        selectExpression(spec);
    }
    querySpecificationTail(spec, flags, statement);
    return spec;
}

bool TSqlGrammar::querySpecificationTail(QuerySpecification* spec, SubDmlFlags flags, SelectStatement* statement) {
    if (LAIs(1, T::Into)) {
        antlr::RefToken into = MatchToken(T::Into);
        SchemaObjectName* target = schemaObjectThreePartName();
        if (!IsGuessing()) {
            if (statement == nullptr) ThrowIncorrectSyntaxErrorException(into.get());
            statement->SetInto(target);
        }
    }
    if (Has(GrammarFeature::SelectIntoFilegroup) && LAIs(1, T::On) && IsName(*this, 2)) {
        antlr::RefToken on = MatchToken(T::On);
        Identifier* group = identifier();
        if (!IsGuessing()) {
            if (statement == nullptr || statement->Into() == nullptr) ThrowIncorrectSyntaxErrorException(on.get());
            statement->SetOn(group);
        }
    }
    if (LAIs(1, T::From)) {
        FromClause* from = fromClause(flags);
        if (!IsGuessing()) spec->SetFromClause(from);
    }
    if (LAIs(1, T::Where)) {
        WhereClause* where = whereClause();
        if (!IsGuessing()) spec->SetWhereClause(where);
    }
    if (LAIs(1, T::Group)) {
        GroupByClause* group = groupByClause();
        if (!IsGuessing()) spec->SetGroupByClause(group);
    }
    if (LAIs(1, T::Having)) {
        HavingClause* having = havingClause();
        if (!IsGuessing()) spec->SetHavingClause(having);
    }
    // WINDOW is no keyword: two names in a row begin the clause, whose first
    // word must then read WINDOW.
    if (Has(GrammarFeature::WindowClause) && LAIs(1, T::Identifier) && IsName(*this, 2)) {
        WindowClause* window = windowClause();
        if (!IsGuessing()) spec->SetWindowClause(window);
        return true;
    }
    return false;
}

void TSqlGrammar::uniqueRowFilterOpt(QuerySpecification* spec) {
    if (!LAIs(1, T::All) && !LAIs(1, T::Distinct)) return;
    const UniqueRowFilter filter = LAIs(1, T::All) ? UniqueRowFilter::All : UniqueRowFilter::Distinct;
    ConsumeToken(LAType(1));
    if (!IsGuessing()) spec->SetUniqueRowFilter(filter);
}

TopRowFilter* TSqlGrammar::topRowFilter() {
    RuleScope scope(*this);
    auto* top = Create<TopRowFilter>();
    const MatchedToken word = MatchTokenPlain(T::Top);
    UpdateTokenInfo(top, word);
    ScalarExpression* value = nullptr;
    // Grammar 80 takes a number only.
    if (LAIs(1, T::LeftParenthesis) && Has(GrammarFeature::TopExpression))
        value = parenthesisDisambiguatorForExpressions(NoFlags);
    else if (LAIs(1, T::Integer) || LAIs(1, T::Numeric) || LAIs(1, T::Real))
        value = integerOrRealOrNumeric();
    else
        ThrowNoViableAlt();
    if (!IsGuessing()) top->SetExpression(value);
    if (LAIs(1, T::Percent)) {
        if (!IsGuessing()) ThrowIfPercentValueOutOfRange(value);
        const MatchedToken percent = MatchTokenPlain(T::Percent);
        UpdateTokenInfo(top, percent);
        if (!IsGuessing()) top->SetIsPercent(true);
    }
    if (LAIs(1, T::With)) {
        ConsumeToken(T::With);
        antlr::RefToken option = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            if (Has(GrammarFeature::ApproximateTopAndFetch) && (WordIs(option, "APPROXIMATE") || WordIs(option, "APPROX"))) {
                top->SetWithApproximate(true);
            } else {
                Match(option.get(), "TIES");
                top->SetWithTies(true);
            }
        }
        UpdateTokenInfo(top, option.get());
    }
    return top;
}

// WHERE or HAVING: the keyword and a search condition (only WHERE admits the
// graph MATCH predicate).
template <typename Clause>
Clause* TSqlGrammar::searchConditionClause(TSqlTokenType keyword, ExpressionFlags flags) {
    auto* clause = Create<Clause>();
    const MatchedToken word = MatchTokenPlain(keyword);
    UpdateTokenInfo(clause, word);
    BooleanExpression* condition = booleanExpressionOr(flags);
    if (!IsGuessing()) clause->SetSearchCondition(condition);
    return clause;
}

WhereClause* TSqlGrammar::whereClause() { return searchConditionClause<WhereClause>(T::Where, ExpressionFlags::GraphMatchAllowed); }

HavingClause* TSqlGrammar::havingClause() { return searchConditionClause<HavingClause>(T::Having, NoFlags); }

GroupByClause* TSqlGrammar::groupByClause() {
    RuleScope scope(*this);
    auto* clause = Create<GroupByClause>();
    const MatchedToken group = MatchTokenPlain(T::Group);
    UpdateTokenInfo(clause, group);
    ConsumeToken(T::By);
    bool items = true;
    bool all = false;
    if (LAIs(1, T::All)) {
        const MatchedToken allWord = MatchTokenPlain(T::All);
        all = true;
        if (!IsGuessing()) clause->SetIsAll(true);
        // GROUP BY ALL alone: every non-aggregate column of the select list.
        if (Has(GrammarFeature::GroupByAllAlone)) {
            UpdateTokenInfo(clause, allWord);
            const bool itemAhead = Profile().Set(GrammarSet::ExpressionStart).member(LA(1)) &&
                                   Profile().Set(GrammarSet::PrimaryFollow).member(LA(2));
            if (!itemAhead) {
                if (!(IsQueryEnd(1) || LAIs(1, T::Having) || LAIs(1, T::Order))) ThrowNoViableAlt();
                items = false;
            }
        }
    }
    bool composite = false;
    bool distributed = false;
    if (items) {
        AddAndUpdateTokenInfo(clause, clause->GroupingSpecifications(), groupByItem(all, composite, distributed));
        while (LAIs(1, T::Comma)) {
            ConsumeToken(T::Comma);
            AddAndUpdateTokenInfo(clause, clause->GroupingSpecifications(), groupByItem(all, composite, distributed));
        }
    }
    if (LAIs(1, T::With) && LAIs(2, T::Identifier)) {
        ConsumeToken(T::With);
        antlr::RefToken option = MatchToken(T::Identifier);
        if (!IsGuessing()) {
            if (clause->IsAll())
                ThrowParseErrorException("SQL46084", option.get(), TSqlParserResource::SQL46084Message);
            if (composite) ThrowParseErrorException("SQL46085", option.get(), TSqlParserResource::SQL46085Message);
            UpdateTokenInfo(clause, option.get());
            std::int32_t value = 0;
            if (!GroupByOptionHelper::Instance().TryMatchValue(*option, Profile().VersionFlags(), value))
                ThrowParseErrorException("SQL46023", option.get(), TSqlParserResource::SQL46023Message,
                                         {text::String(TextOf(option))});
            clause->SetGroupByOption(static_cast<GroupByOption>(value));
        }
    }
    return clause;
}

namespace {

bool IsCallOf(TSqlGrammar& p, const char* word) {
    return p.LAIs(1, T::Identifier) && p.LAIs(2, T::LeftParenthesis) && p.NextTokenMatches(word);
}

}  // namespace

GroupingSpecification* TSqlGrammar::groupByItem(bool all, bool& composite, bool& distributed) {
    RuleScope scope(*this);
    GroupingSpecification* item = nullptr;
    // Before grouping sets a GROUP BY item is an expression, CUBE ( a ) a call.
    if (!Has(GrammarFeature::GroupingSets))
        return simpleGroupByItem(distributed);
    if (IsCallOf(*this, "CUBE") || IsCallOf(*this, "ROLLUP"))
        item = cubeOrRollupSpec(all);
    else if (LAIs(1, T::Identifier) && LAIs(2, T::Identifier) && NextTokenMatches("GROUPING"))
        item = groupingSetsSpec(all);
    else if (LAIs(1, T::LeftParenthesis) && LAIs(2, T::RightParenthesis))
        return grandTotal();
    else
        return simpleGroupByItem(distributed);
    if (!IsGuessing()) composite = true;
    return item;
}

// CUBE ( argument, ... ) and ROLLUP ( argument, ... ): one shape, two classes.
GroupingSpecification* TSqlGrammar::cubeOrRollupSpec(bool all) {
    RuleScope scope(*this);
    const bool cube = NextTokenMatches("CUBE");
    GroupingSpecification* node = cube ? static_cast<GroupingSpecification*>(Create<CubeGroupingSpecification>())
                                       : Create<RollupGroupingSpecification>();
    NodeList<GroupingSpecification>& arguments = cube ? static_cast<CubeGroupingSpecification*>(node)->Arguments()
                                                      : static_cast<RollupGroupingSpecification*>(node)->Arguments();
    const MatchedToken word = MatchTokenPlain(T::Identifier);
    ConsumeToken(T::LeftParenthesis);
    AddAndUpdateTokenInfo(node, arguments, cubeOrRollupArgument());
    while (LAIs(1, T::Comma)) {
        ConsumeToken(T::Comma);
        AddAndUpdateTokenInfo(node, arguments, cubeOrRollupArgument());
    }
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    // GROUP BY ALL is refused once the construct is read whole.
    if (!IsGuessing() && all) ThrowParseErrorException("SQL46084", word.token, TSqlParserResource::SQL46084Message);
    UpdateTokenInfo(node, word);
    UpdateTokenInfo(node, close);
    return node;
}

GroupingSetsGroupingSpecification* TSqlGrammar::groupingSetsSpec(bool all) {
    RuleScope scope(*this);
    auto* node = Create<GroupingSetsGroupingSpecification>();
    antlr::RefToken grouping = MatchToken(T::Identifier);
    antlr::RefToken sets = MatchToken(T::Identifier);
    ConsumeToken(T::LeftParenthesis);
    // The words and GROUP BY ALL are checked once the first set is read.
    GroupingSpecification* first = groupingSet();
    if (!IsGuessing()) {
        Match(sets.get(), "SETS");
        if (all) ThrowParseErrorException("SQL46084", grouping.get(), TSqlParserResource::SQL46084Message);
        UpdateTokenInfo(node, grouping.get());
    }
    AddAndUpdateTokenInfo(node, node->Sets(), first);
    while (LAIs(1, T::Comma)) {
        ConsumeToken(T::Comma);
        AddAndUpdateTokenInfo(node, node->Sets(), groupingSet());
    }
    UpdateTokenInfo(node, MatchTokenPlain(T::RightParenthesis));
    return node;
}

GrandTotalGroupingSpecification* TSqlGrammar::grandTotal() {
    auto* node = Create<GrandTotalGroupingSpecification>();
    UpdateTokenInfo(node, MatchTokenPlain(T::LeftParenthesis));
    UpdateTokenInfo(node, MatchTokenPlain(T::RightParenthesis));
    return node;
}

// An expression, optionally marked WITH (DISTRIBUTED_AGG) where the version has the hint.
ExpressionGroupingSpecification* TSqlGrammar::simpleGroupByItem(bool& distributed) {
    RuleScope scope(*this);
    auto* node = Create<ExpressionGroupingSpecification>();
    ScalarExpression* value = expressionBinaryPri2(NoFlags);
    if (!IsGuessing()) node->SetExpression(value);
    if (LAIs(1, T::With) && LAIs(2, T::LeftParenthesis) && Has(GrammarFeature::DistributedAggregation)) {
        ConsumeToken(T::With);
        ConsumeToken(T::LeftParenthesis);
        antlr::RefToken word = MatchToken(T::Identifier);
        const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
        if (!IsGuessing()) {
            Match(word.get(), "DISTRIBUTED_AGG");
            if (distributed) ThrowParseErrorException("SQL46129", word.get(), TSqlParserResource::SQL46129Message);
            node->SetIsDistributedAggregation(true);
            UpdateTokenInfo(node, word.get());
            UpdateTokenInfo(node, close);
            distributed = true;
        }
    }
    return node;
}

// One set of GROUPING SETS ( ... ): ( ), a parenthesised list, or a single item.
GroupingSpecification* TSqlGrammar::groupingSet() {
    RuleScope scope(*this);
    if (LAIs(1, T::LeftParenthesis) && LAIs(2, T::RightParenthesis)) return grandTotal();
    if (LAIs(1, T::LeftParenthesis) && sets::ExpressionStart.member(LA(2))) return compositeGroupingList(false);
    return groupingSetItem();
}

// An item of GROUPING SETS: CUBE ( ), ROLLUP ( ) or an expression with a flag of its own.
GroupingSpecification* TSqlGrammar::groupingSetItem() {
    RuleScope scope(*this);
    if (IsCallOf(*this, "CUBE") || IsCallOf(*this, "ROLLUP")) return cubeOrRollupSpec(false);
    bool distributed = false;
    return simpleGroupByItem(distributed);
}

// An argument of CUBE or ROLLUP: a left parenthesis always opens a composite.
GroupingSpecification* TSqlGrammar::cubeOrRollupArgument() {
    RuleScope scope(*this);
    if (LAIs(1, T::LeftParenthesis) && sets::ExpressionStart.member(LA(2))) return compositeGroupingList(true);
    bool distributed = false;
    return simpleGroupByItem(distributed);
}

// ( item, ... ) inside CUBE or ROLLUP (expressions sharing one DISTRIBUTED_AGG
// flag; the node covers its parentheses) or inside GROUPING SETS (the items of
// a grouping set, CUBE and ROLLUP among them; the node spans its items only).
CompositeGroupingSpecification* TSqlGrammar::compositeGroupingList(bool ownRange) {
    RuleScope scope(*this);
    auto* node = Create<CompositeGroupingSpecification>();
    const MatchedToken open = MatchTokenPlain(T::LeftParenthesis);
    if (ownRange) UpdateTokenInfo(node, open);
    bool distributed = false;
    auto item = [&]() -> GroupingSpecification* {
        return ownRange ? simpleGroupByItem(distributed) : groupingSetItem();
    };
    AddAndUpdateTokenInfo(node, node->Items(), item());
    while (LAIs(1, T::Comma)) {
        ConsumeToken(T::Comma);
        AddAndUpdateTokenInfo(node, node->Items(), item());
    }
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    if (ownRange) UpdateTokenInfo(node, close);
    return node;
}

// ---- select elements ----------------------------------------------------------------------

void TSqlGrammar::selectExpression(QuerySpecification* spec) {
    AssignmentKind kind{};
    SelectElement* element = nullptr;
    if (LAIs(1, T::Variable) && AssignmentKindOf(LA(2), kind))
        element = selectSetVariable();
    else
        element = selectColumnOrStarExpression();
    AddAndUpdateTokenInfo(spec, spec->SelectElements(), element);
}

SelectElement* TSqlGrammar::selectColumnOrStarExpression() {
    if (LAIs(1, T::Star)) return selectStarExpression();
    // A nested select list assigns no variable: @v = ... fails at the variable.
    AssignmentKind assignment{};
    if (LAIs(1, T::Variable) && AssignmentKindOf(LA(2), assignment)) ThrowNoViableAlt();
    if ((IsName(*this, 1) || LAIs(1, T::Dot)) && (LAIs(2, T::Dot) || LAIs(1, T::Dot)) &&
        guess::StarExpressionAhead(*this) && Guess([&] { selectStarExpression(); }))
        return selectStarExpression();
    return selectColumn();
}

SelectSetVariable* TSqlGrammar::selectSetVariable() {
    auto* node = Create<SelectSetVariable>();
    VariableReference* target = variable();
    AssignmentKind kind{};
    if (!AssignmentKindOf(LA(1), kind)) ThrowNoViableAlt();
    ConsumeToken(LAType(1));
    ScalarExpression* value = expressionBinaryPri2(NoFlags);
    if (!IsGuessing()) {
        node->SetVariable(target);
        node->SetAssignmentKind(kind);
        node->SetExpression(value);
    }
    return node;
}

SelectStarExpression* TSqlGrammar::selectStarExpression() {
    auto* node = Create<SelectStarExpression>();
    if (!LAIs(1, T::Star)) {
        if (!IsName(*this, 1) && !LAIs(1, T::Dot)) ThrowNoViableAlt();
        MultiPartIdentifier* qualifier = multiPartIdentifier(-1);
        if (!IsGuessing()) node->SetQualifier(qualifier);
        ConsumeToken(T::Dot);
    }
    const MatchedToken star = MatchTokenPlain(T::Star);
    UpdateTokenInfo(node, star);
    if (!IsGuessing()) CheckStarQualifier(node);
    return node;
}

bool TSqlGrammar::SelectAliasAhead() {
    // What may follow the alias of a select item.
    static constexpr TokenSet kAfterAlias{T::Except, T::For,    T::From,   T::Group, T::Having,
                                          T::Intersect, T::Into, T::On,    T::Option, T::Order,
                                          T::Union,  T::Where,  T::RightParenthesis, T::Comma,
                                          T::AsciiStringLiteral, T::UnicodeStringLiteral, T::QuotedIdentifier};
    // AS is followed by the alias itself, a word even where no statement starts with one.
    if (LAIs(1, T::As) && LAIs(2, T::Identifier)) return true;
    // Grammar 80 looks at the first token alone, so a wrong token after AS fails where it stands.
    const bool firstTokenDecides = Has(GrammarFeature::SelectAliasByFirstToken);
    if (!firstTokenDecides && !(Profile().Set(GrammarSet::StatementFollow1) | kAfterAlias).member(LA(2))) return false;
    switch (static_cast<T>(LA(1))) {
        case T::As:
        case T::AsciiStringLiteral:
        case T::UnicodeStringLiteral:
        case T::QuotedIdentifier:
            return true;
        case T::Identifier:
            // WINDOW w AS ( ... ) opens the window clause.
            return !(NextTokenMatches("WINDOW") && IsName(*this, 2) && TokenMatches(3, "AS"));
        default:
            return false;
    }
}

SelectScalarExpression* TSqlGrammar::selectColumn() {
    auto* node = Create<SelectScalarExpression>();
    const bool aliasFirst = (IsName(*this, 1) || LAIs(1, T::AsciiStringLiteral) ||
                             LAIs(1, T::UnicodeStringLiteral)) &&
                            LAIs(2, T::EqualsSign);
    if (aliasFirst) {
        IdentifierOrValueExpression* alias = stringOrIdentifier();
        if (!IsGuessing()) node->SetAlias(alias);
        ConsumeToken(T::EqualsSign);
        ScalarExpression* value = selectColumnExpression();
        if (!IsGuessing()) node->SetExpression(value);
        return node;
    }
    // Only a name or a string can stand before '=': 5 = 1 fits neither form.
    if (LAIs(2, T::EqualsSign)) ThrowNoViableAlt();
    ScalarExpression* value = selectColumnExpression();
    if (!IsGuessing()) node->SetExpression(value);
    if (SelectAliasAhead()) {
        if (LAIs(1, T::As)) ConsumeToken(T::As);
        IdentifierOrValueExpression* alias = stringOrIdentifier();
        if (!IsGuessing()) node->SetAlias(alias);
    }
    return node;
}

ScalarExpression* TSqlGrammar::selectColumnExpression() {
    if (LAIs(1, T::Identity) && LAIs(2, T::LeftParenthesis)) return identityFunction();
    return expressionBinaryPri2(NoFlags);
}

IdentityFunctionCall* TSqlGrammar::identityFunction() {
    auto* node = Create<IdentityFunctionCall>();
    const MatchedToken word = MatchTokenPlain(T::Identity);
    UpdateTokenInfo(node, word);
    ConsumeToken(T::LeftParenthesis);
    DataTypeReference* type = scalarDataType();
    if (!IsGuessing()) node->SetDataType(type);
    if (LAIs(1, T::Comma)) {
        ConsumeToken(T::Comma);
        ScalarExpression* seed = seedIncrement();
        ConsumeToken(T::Comma);
        ScalarExpression* increment = seedIncrement();
        if (!IsGuessing()) {
            node->SetSeed(seed);
            node->SetIncrement(increment);
        }
    } else if (!LAIs(1, T::RightParenthesis)) {
        ThrowNoViableAlt();
    }
    const MatchedToken close = MatchTokenPlain(T::RightParenthesis);
    UpdateTokenInfo(node, close);
    return node;
}

ScalarExpression* TSqlGrammar::seedIncrement() {
    if (LAIs(1, T::Plus) || LAIs(1, T::Minus)) {
        auto* unary = Create<UnaryExpression>();
        const UnaryExpressionType type =
            LAIs(1, T::Plus) ? UnaryExpressionType::Positive : UnaryExpressionType::Negative;
        const MatchedToken sign = MatchTokenPlain(LAType(1));
        UpdateTokenInfo(unary, sign);
        if (!LAIs(1, T::Integer) && !LAIs(1, T::Numeric)) ThrowNoViableAlt();
        Literal* number = integerOrRealOrNumeric();
        if (!IsGuessing()) {
            unary->SetUnaryExpressionType(type);
            unary->SetExpression(number);
        }
        return unary;
    }
    if (!LAIs(1, T::Integer) && !LAIs(1, T::Numeric)) ThrowNoViableAlt();
    return integerOrRealOrNumeric();
}

}  // namespace kelvra::tsql
