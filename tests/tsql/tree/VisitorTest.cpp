// The visiting protocol: Accept, ExplicitVisit, Visit and AcceptChildren.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "TreeTestSupport.h"

namespace kelvra::tsql {
namespace {

using test::TreeBuilder;

// Records the Visit calls of the name classes (each passes the call on by running the
// default body) and the nodes seen through Visit(TSqlFragment).
class CallRecorder : public TSqlFragmentVisitor {
public:
    using TSqlFragmentVisitor::ExplicitVisit;
    using TSqlFragmentVisitor::Visit;
    explicit CallRecorder(bool visitBaseType) : TSqlFragmentVisitor(visitBaseType) {}

    void Visit(TSqlFragment* node) override {
        calls.push_back("Visit(TSqlFragment:" + std::string(NodeKindName(node->FragmentKind())) + ")");
    }
    void Visit(MultiPartIdentifier* node) override {
        calls.push_back("Visit(MultiPartIdentifier)");
        TSqlFragmentVisitor::Visit(node);
    }
    void Visit(SchemaObjectName* node) override {
        calls.push_back("Visit(SchemaObjectName)");
        if (passOn) TSqlFragmentVisitor::Visit(node);
    }
    void Visit(ChildObjectName* node) override {
        calls.push_back("Visit(ChildObjectName)");
        TSqlFragmentVisitor::Visit(node);
    }
    void Visit(Identifier* node) override {
        calls.push_back("Visit(Identifier)");
        TSqlFragmentVisitor::Visit(node);
    }

    bool passOn = true;
    std::vector<std::string> calls;
};

ChildObjectName* TwoPartChild(TreeBuilder& b) {
    auto* name = b.Make<ChildObjectName>();
    b.Add(name, name->Identifiers(), b.Id(u"t"));
    return name;
}

TEST(VisitorProtocol, CallSequences) {
    struct Case {
        const char* what;
        bool flag;
        bool passOn;
        bool direct;  // ExplicitVisit(SchemaObjectName) called directly
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"flag set", true, true, false,
         {"Visit(SchemaObjectName)", "Visit(MultiPartIdentifier)", "Visit(TSqlFragment:ChildObjectName)",
          "Visit(ChildObjectName)", "Visit(TSqlFragment:Identifier)", "Visit(Identifier)"}},
        {"flag clear", false, true, false,
         {"Visit(ChildObjectName)", "Visit(SchemaObjectName)", "Visit(MultiPartIdentifier)",
          "Visit(TSqlFragment:ChildObjectName)", "Visit(Identifier)", "Visit(TSqlFragment:Identifier)"}},
        // An override that does not pass the call on ends the climb (flag clear) but
        // not the calls made by ExplicitVisit itself (flag set).
        {"flag clear, climb stopped", false, false, false,
         {"Visit(ChildObjectName)", "Visit(SchemaObjectName)", "Visit(Identifier)",
          "Visit(TSqlFragment:Identifier)"}},
        {"flag set, climb stopped", true, false, false,
         {"Visit(SchemaObjectName)", "Visit(MultiPartIdentifier)", "Visit(TSqlFragment:ChildObjectName)",
          "Visit(ChildObjectName)", "Visit(TSqlFragment:Identifier)", "Visit(Identifier)"}},
        // ExplicitVisit of the base class called directly: the base's chain, the
        // subclass's children.
        {"direct base ExplicitVisit", true, true, true,
         {"Visit(MultiPartIdentifier)", "Visit(TSqlFragment:ChildObjectName)", "Visit(SchemaObjectName)",
          "Visit(TSqlFragment:Identifier)", "Visit(Identifier)"}},
    };
    for (const Case& c : cases) {
        TreeBuilder b;
        ChildObjectName* name = TwoPartChild(b);
        CallRecorder v(c.flag);
        v.passOn = c.passOn;
        if (c.direct) v.ExplicitVisit(static_cast<SchemaObjectName*>(name));
        else name->Accept(&v);
        EXPECT_EQ(v.calls, c.expected) << c.what;
    }
}

TEST(VisitorProtocol, NullVisitorDoesNothing) {
    TreeBuilder b;
    ChildObjectName* name = TwoPartChild(b);
    name->Accept(nullptr);
    name->AcceptChildren(nullptr);
}

// Collects every node once through Visit(TSqlFragment), in call order.
class Collector : public TSqlFragmentVisitor {
public:
    using TSqlFragmentVisitor::Visit;
    Collector(bool flag, const std::map<const TSqlFragment*, std::string>& labels)
        : TSqlFragmentVisitor(flag), labels_(labels) {}
    void Visit(TSqlFragment* node) override {
        auto it = labels_.find(node);
        seen.push_back(it == labels_.end() ? std::string(NodeKindName(node->FragmentKind())) : it->second);
        if (clearOnFirst && VisitBaseType()) SetVisitBaseType(false);
    }
    bool clearOnFirst = false;
    std::vector<std::string> seen;

private:
    const std::map<const TSqlFragment*, std::string>& labels_;
};

struct OrderCase {
    const char* what;
    TSqlFragment* root;
    std::vector<std::string> expected;
};

// Makes nodes with labels for the walk records.
struct Labelled {
    TreeBuilder& b;
    std::map<const TSqlFragment*, std::string> labels;

    template <class T>
    T* Make(const char* label) {
        T* node = b.Make<T>();
        labels[node] = label;
        return node;
    }
    Identifier* Id(const char* label) {
        Identifier* id = Make<Identifier>(label);
        id->SetValue(u"x");
        return id;
    }
};

TEST(VisitorOrder, FixedOrderPerClass) {
    TreeBuilder b;
    Labelled l{b, {}};
    std::vector<OrderCase> cases;

    // Base in the middle: the name, then the alias of the base, then the hints.
    auto* named = l.Make<NamedTableReference>("table");
    named->SetSchemaObjectName(l.Make<SchemaObjectName>("name"));
    named->SetAlias(l.Id("alias"));
    named->TableHints().Add(b.arena, l.Make<TableHint>("hint"));
    cases.push_back({"NamedTableReference", named, {"table", "name", "alias", "hint"}});

    // Base last: the variable before the alias.
    auto* variable = l.Make<VariableTableReference>("table");
    variable->SetAlias(l.Id("alias"));
    variable->SetVariable(l.Make<VariableReference>("variable"));
    cases.push_back({"VariableTableReference", variable, {"table", "variable", "alias"}});

    // Base in the middle over two levels: alias and column aliases before the arguments.
    auto* function = l.Make<SchemaObjectFunctionTableReference>("table");
    function->SetSchemaObjectName(l.Make<SchemaObjectName>("function"));
    function->Parameters().Add(b.arena, l.Make<IntegerLiteral>("argument"));
    function->Columns().Add(b.arena, l.Id("column"));
    function->SetAlias(l.Id("alias"));
    cases.push_back({"SchemaObjectFunctionTableReference", function, {"table", "function", "alias", "column", "argument"}});

    // Interleaved through the bases: input, WHEN, collation, ELSE.
    auto* kase = l.Make<SimpleCaseExpression>("case");
    kase->SetElseExpression(l.Make<IntegerLiteral>("else"));
    kase->SetCollation(l.Id("collation"));
    auto* when = l.Make<SimpleWhenClause>("clause");
    when->SetThenExpression(l.Make<IntegerLiteral>("then"));
    when->SetWhenExpression(l.Make<IntegerLiteral>("when"));
    kase->WhenClauses().Add(b.arena, when);
    kase->SetInputExpression(l.Make<IntegerLiteral>("input"));
    cases.push_back({"SimpleCaseExpression", kase, {"case", "input", "clause", "when", "then", "collation", "else"}});

    // The converted type before the expression, though written after it.
    auto* cast = l.Make<CastCall>("cast");
    cast->SetParameter(l.Make<IntegerLiteral>("parameter"));
    cast->SetCollation(l.Id("collation"));
    cases.push_back({"CastCall", cast, {"cast", "collation", "parameter"}});

    // Base children after the own ones: SELECT visits its WITH and hints last.
    auto* select = l.Make<SelectStatement>("select");
    select->SetWithCtesAndXmlNamespaces(l.Make<WithCtesAndXmlNamespaces>("with"));
    select->SetQueryExpression(l.Make<QuerySpecification>("query"));
    select->SetInto(l.Make<SchemaObjectName>("into"));
    cases.push_back({"SelectStatement", select, {"select", "query", "into", "with"}});

    // A query specification visits the clauses of its base before its own.
    auto* query = l.Make<QuerySpecification>("query");
    query->SetFromClause(l.Make<FromClause>("from"));
    query->SetOrderByClause(l.Make<OrderByClause>("order"));
    cases.push_back({"QuerySpecification", query, {"query", "order", "from"}});

    // A child that is stored but never visited.
    auto* predict = l.Make<PredictTableReference>("predict");
    predict->SetRunTime(l.Id("runtime"));
    predict->SetAlias(l.Id("alias"));
    predict->SetModelVariable(l.Make<IntegerLiteral>("model"));
    cases.push_back({"PredictTableReference", predict, {"predict", "model", "alias"}});

    // All optional children null: only the node itself.
    cases.push_back({"empty IIfCall", l.Make<IIfCall>("iif"), {"iif"}});

    // The expression before the date part.
    auto* extract = l.Make<ExtractFromExpression>("extract");
    extract->SetExtractedElement(l.Id("part"));
    extract->SetExpression(l.Make<IntegerLiteral>("expression"));
    cases.push_back({"ExtractFromExpression", extract, {"extract", "expression", "part"}});

    for (const OrderCase& c : cases) {
        for (bool flag : {false, true}) {
            Collector v(flag, l.labels);
            c.root->Accept(&v);
            EXPECT_EQ(v.seen, c.expected) << c.what << (flag ? " (flag set)" : " (flag clear)");
        }
    }
}

TEST(VisitorOrder, ListsInOrderAndSharedNodesAtEachPlace) {
    TreeBuilder b;
    Labelled l{b, {}};
    auto* call = l.Make<CoalesceExpression>("call");
    for (const char* n : {"a", "b", "c"}) call->Expressions().Add(b.arena, l.Make<IntegerLiteral>(n));
    call->Expressions().Add(b.arena, call->Expressions()[0]);
    Collector v(false, l.labels);
    call->Accept(&v);
    EXPECT_EQ(v.seen, (std::vector<std::string>{"call", "a", "b", "c", "a"}));
}

TEST(VisitorProtocol, OverriddenExplicitVisitHidesTheSubtree) {
    struct Hider : TSqlConcreteFragmentVisitor {
        using TSqlFragmentVisitor::ExplicitVisit;
        using TSqlFragmentVisitor::Visit;
        void ExplicitVisit(ParenthesisExpression*) override { ++hidden; }
        void Visit(TSqlFragment*) override { ++visited; }
        int hidden = 0, visited = 0;
    };
    TreeBuilder b;
    auto* outer = b.Make<UnaryExpression>();
    auto* paren = b.Make<ParenthesisExpression>();
    paren->SetExpression(b.Make<IntegerLiteral>());
    outer->SetExpression(paren);
    Hider v;
    outer->Accept(&v);
    EXPECT_EQ(v.hidden, 1);
    EXPECT_EQ(v.visited, 1);  // the unary expression only
}

TEST(VisitorProtocol, ClearingTheFlagMidWalk) {
    TreeBuilder b;
    Labelled l{b, {}};
    auto* paren = l.Make<ParenthesisExpression>("paren");
    paren->SetExpression(l.Make<IntegerLiteral>("one"));
    Collector v(true, l.labels);
    v.clearOnFirst = true;
    paren->Accept(&v);
    // Called from ExplicitVisit's base calls, then again by the climb of Visit(X).
    EXPECT_EQ(v.seen, (std::vector<std::string>{"paren", "paren", "one"}));
}

TEST(VisitorProtocol, LongOperatorChainIsWalked) {
    TreeBuilder b;
    const int n = 20000;
    ScalarExpression* chain = b.LeftDeepSum(n);
    struct Counter : TSqlFragmentVisitor {
        using TSqlFragmentVisitor::Visit;
        void Visit(TSqlFragment*) override { ++count; }
        int count = 0;
    } v;
    chain->Accept(&v);
    EXPECT_EQ(v.count, 2 * n + 1);
}

// A walk that would overflow the stack raises a defined error instead.
TEST(VisitorProtocol, TooDeepForTheStackIsAnError) {
    struct Run {
        static void* Walk(void* arg) {
            auto* result = static_cast<int*>(arg);
            TreeBuilder b;
            ScalarExpression* chain = b.LeftDeepSum(200000);
            struct Counter : TSqlFragmentVisitor {
                using TSqlFragmentVisitor::Visit;
                void Visit(TSqlFragment*) override {}
            } v;
            try {
                chain->Accept(&v);
                *result = 1;
            } catch (const TreeTooDeepError&) {
                *result = 2;
            }
            return nullptr;
        }
    };
    EXPECT_EQ(test::RunOnSmallStack(&Run::Walk), 2);
}

}  // namespace
}  // namespace kelvra::tsql
