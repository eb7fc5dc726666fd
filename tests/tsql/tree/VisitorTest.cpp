// The visiting protocol: Accept, ExplicitVisit, Visit and AcceptChildren.
#include <gtest/gtest.h>

#include <map>
#include <pthread.h>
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

TEST(VisitorOrder, FixedOrderPerClass) {
    TreeBuilder b;
    std::map<const TSqlFragment*, std::string> labels;
    auto id = [&](const char* label) {
        auto* i = b.Id(u"x");
        labels[i] = label;
        return i;
    };
    auto lit = [&](const char* label) {
        auto* l = b.Make<IntegerLiteral>();
        labels[l] = label;
        return l;
    };
    auto name = [&](const char* label) {
        auto* n = b.Make<SchemaObjectName>();
        labels[n] = label;
        return n;
    };
    auto top = [&](TSqlFragment* n, const char* label) {
        labels[n] = label;
        return n;
    };
    std::vector<OrderCase> cases;

    // Base in the middle: the name, then the alias of the base, then the hints.
    auto* named = b.Make<NamedTableReference>();
    named->SetSchemaObjectName(name("name"));
    named->SetAlias(id("alias"));
    auto* hint = b.Make<TableHint>();
    labels[hint] = "hint";
    named->TableHints().Add(b.arena, hint);
    cases.push_back({"NamedTableReference", top(named, "table"), {"table", "name", "alias", "hint"}});

    // Base last: the variable before the alias.
    auto* variable = b.Make<VariableTableReference>();
    variable->SetAlias(id("alias"));
    auto* varRef = b.Make<VariableReference>();
    labels[varRef] = "variable";
    variable->SetVariable(varRef);
    cases.push_back({"VariableTableReference", top(variable, "table"), {"table", "variable", "alias"}});

    // Base first in the middle of two levels: alias and column aliases before the arguments.
    auto* function = b.Make<SchemaObjectFunctionTableReference>();
    function->SetSchemaObjectName(name("function"));
    function->Parameters().Add(b.arena, lit("argument"));
    function->Columns().Add(b.arena, id("column"));
    function->SetAlias(id("alias"));
    cases.push_back({"SchemaObjectFunctionTableReference", top(function, "table"),
                     {"table", "function", "alias", "column", "argument"}});

    // Interleaved through the bases: input, WHEN, collation, ELSE.
    auto* kase = b.Make<SimpleCaseExpression>();
    kase->SetElseExpression(lit("else"));
    kase->SetCollation(id("collation"));
    auto* when = b.Make<SimpleWhenClause>();
    when->SetThenExpression(lit("then"));
    when->SetWhenExpression(lit("when"));
    labels[when] = "clause";
    kase->WhenClauses().Add(b.arena, when);
    kase->SetInputExpression(lit("input"));
    cases.push_back({"SimpleCaseExpression", top(kase, "case"),
                     {"case", "input", "clause", "when", "then", "collation", "else"}});

    // The converted type before the expression, though written after it.
    auto* cast = b.Make<CastCall>();
    cast->SetParameter(lit("parameter"));
    cast->SetCollation(id("collation"));
    cases.push_back({"CastCall", top(cast, "cast"), {"cast", "collation", "parameter"}});

    // Base children after the own ones: SELECT visits its WITH and hints last.
    auto* select = b.Make<SelectStatement>();
    auto* with = b.Make<WithCtesAndXmlNamespaces>();
    labels[with] = "with";
    select->SetWithCtesAndXmlNamespaces(with);
    auto* spec = b.Make<QuerySpecification>();
    labels[spec] = "query";
    select->SetQueryExpression(spec);
    select->SetInto(name("into"));
    cases.push_back({"SelectStatement", top(select, "select"), {"select", "query", "into", "with"}});

    // A query specification visits the clauses of its base before its own.
    auto* query = b.Make<QuerySpecification>();
    auto* from = b.Make<FromClause>();
    labels[from] = "from";
    query->SetFromClause(from);
    auto* order = b.Make<OrderByClause>();
    labels[order] = "order";
    query->SetOrderByClause(order);
    cases.push_back({"QuerySpecification", top(query, "query"), {"query", "order", "from"}});

    // A child that is stored but never visited.
    auto* predict = b.Make<PredictTableReference>();
    predict->SetRunTime(id("runtime"));
    predict->SetAlias(id("alias"));
    predict->SetModelVariable(lit("model"));
    cases.push_back({"PredictTableReference", top(predict, "predict"), {"predict", "model", "alias"}});

    // All optional children null: only the node itself.
    cases.push_back({"empty IIfCall", top(b.Make<IIfCall>(), "iif"), {"iif"}});

    // The expression before the date part.
    auto* extract = b.Make<ExtractFromExpression>();
    extract->SetExtractedElement(id("part"));
    extract->SetExpression(lit("expression"));
    cases.push_back({"ExtractFromExpression", top(extract, "extract"), {"extract", "expression", "part"}});

    for (const OrderCase& c : cases) {
        for (bool flag : {false, true}) {
            Collector v(flag, labels);
            c.root->Accept(&v);
            EXPECT_EQ(v.seen, c.expected) << c.what << (flag ? " (flag set)" : " (flag clear)");
        }
    }
}

TEST(VisitorOrder, ListsInOrderAndSharedNodesAtEachPlace) {
    TreeBuilder b;
    std::map<const TSqlFragment*, std::string> labels;
    auto* call = b.Make<CoalesceExpression>();
    labels[call] = "call";
    const char* names[] = {"a", "b", "c"};
    for (const char* n : names) {
        auto* l = b.Make<IntegerLiteral>();
        labels[l] = n;
        call->Expressions().Add(b.arena, l);
    }
    call->Expressions().Add(b.arena, call->Expressions()[0]);
    Collector v(false, labels);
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
    std::map<const TSqlFragment*, std::string> labels;
    auto* paren = b.Make<ParenthesisExpression>();
    labels[paren] = "paren";
    auto* one = b.Make<IntegerLiteral>();
    labels[one] = "one";
    paren->SetExpression(one);
    Collector v(true, labels);
    v.clearOnFirst = true;
    paren->Accept(&v);
    // Called from ExplicitVisit's base calls, then again by the climb of Visit(X).
    EXPECT_EQ(v.seen, (std::vector<std::string>{"paren", "paren", "one"}));
}

TEST(VisitorProtocol, LongOperatorChainIsWalked) {
    TreeBuilder b;
    ScalarExpression* chain = b.Make<IntegerLiteral>();
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        auto* add = b.Make<BinaryExpression>();
        add->SetFirstExpression(chain);
        add->SetSecondExpression(b.Make<IntegerLiteral>());
        chain = add;
    }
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
            ScalarExpression* chain = b.Make<IntegerLiteral>();
            // Left-deep, so that no visit of a first operand can be a tail call.
            for (int i = 0; i < 200000; ++i) {
                auto* add = b.Make<BinaryExpression>();
                add->SetFirstExpression(chain);
                add->SetSecondExpression(b.Make<IntegerLiteral>());
                chain = add;
            }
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
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, 2 * 1024 * 1024);
    int result = 0;
    pthread_t thread;
    ASSERT_EQ(pthread_create(&thread, &attr, &Run::Walk, &result), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
    EXPECT_EQ(result, 2);
}

}  // namespace
}  // namespace kelvra::tsql
