// Table sources: named tables, table variables, derived tables, VALUES
// tables, joins, table-valued function calls, OPENJSON, PIVOT and UNPIVOT.
#include <algorithm>

#include "formatter/printer/SqlPrinter.h"
#include "formatter/syntax/SqlNames.h"
#include "tsql/text/Text.h"
#include "tsql/tree/Tree.h"

namespace kelvra::formatter {

using tsql::TSqlTokenType;

const Doc* SqlPrinter::ColumnAliasList(const FragmentList& columns) {
    return docs_.Group(docs_.Concat({docs_.TextRef(u" ("), docs_.Indent(docs_.Concat({Doc::SoftLine, JoinList(columns)})),
                                     Doc::SoftLine, docs_.TextRef(u")")}));
}

// ---- callable table sources -----------------------------------------------------------

const Doc* SqlPrinter::PrintCallableTable(const Fragment* table, const Doc* name, std::int32_t nameEnd,
                                          const FragmentList& arguments, const FragmentList& columns) {
    if (!SeparatedBy(arguments, u",") || !SeparatedBy(columns, u",")) return Passthrough(table, "PrintCallableTable", 1);
    std::int32_t last = table->LastTokenIndex();
    std::int32_t d;
    if (arguments.empty()) {
        std::int32_t o = FirstSignificantToken(nameEnd + 1, last);
        d = o < 0 ? -1 : FirstSignificantToken(o + 1, last);
    } else {
        d = FirstSignificantToken(arguments.back()->LastTokenIndex() + 1, last);
    }
    if (d < 0 || Token(d)->Text() != u")") return Passthrough(table, "PrintCallableTable", 2);
    std::vector<const Doc*> parts{name};
    if (!arguments.empty()) {
        if (!SignificantTextIs(nameEnd + 1, EffectiveFirstToken(arguments.front()) - 1, u"("))
            return Passthrough(table, "PrintCallableTable", 3);
        parts.push_back(ParenthesisedArguments(docs_.TextRef(u"("), arguments));
    } else {
        if (BlankFreeTextBetween(nameEnd + 1, d) != u"()" || !NoCommentsIn(nameEnd + 1, d))
            return Passthrough(table, "PrintCallableTable", 4);
        parts.push_back(docs_.TextRef(u"()"));
    }
    std::int32_t p = d;
    if (const Fragment* alias = tsql::As<tsql::TableReferenceWithAlias>(table)->Alias(); alias != nullptr) {
        AppendAlias(parts, AliasWords(d, alias), alias);
        p = alias->LastTokenIndex();
    }
    if (columns.empty()) {
        if (HasSignificantText(p + 1, last)) return Passthrough(table, "PrintCallableTable", 5);
        return docs_.Concat(parts);
    }
    if (!SignificantTextIs(p + 1, columns.front()->FirstTokenIndex() - 1, u"(") ||
        !SignificantTextIs(columns.back()->LastTokenIndex() + 1, last, u")"))
        return Passthrough(table, "PrintCallableTable", 6);
    parts.push_back(ColumnAliasList(columns));
    return docs_.Concat(parts);
}

void SqlPrinter::AppendAlias(std::vector<const Doc*>& parts, const Doc* words, const Fragment* alias) {
    // A comment on its own line before the alias keeps its line, and the
    // alias goes one level deeper after it.
    const bool broken = SeparatorBefore(alias) == Doc::HardLine;
    if (!broken || words != nullptr) parts.push_back(docs_.TextRef(u" "));
    if (words != nullptr) parts.push_back(words);
    if (broken) {
        parts.push_back(docs_.Indent(docs_.Concat({Doc::HardLine, Print(alias)})));
        return;
    }
    if (words != nullptr) parts.push_back(docs_.TextRef(u" "));
    parts.push_back(Print(alias));
}

const Doc* SqlPrinter::AliasWords(std::int32_t close, const Fragment* alias) {
    return HasSignificantText(close + 1, alias->FirstTokenIndex() - 1)
               ? KeywordSlice(close + 1, alias->FirstTokenIndex() - 1)
               : nullptr;
}

const Doc* SqlPrinter::PrintSchemaObjectFunctionTable(const Fragment* node) {
    auto* t = tsql::As<tsql::SchemaObjectFunctionTableReference>(node);
    const Fragment* name = t->SchemaObjectName();
    if (name == nullptr) return Passthrough(node, "PrintSchemaObjectFunctionTable", 1);
    return PrintCallableTable(node, Print(name), name->LastTokenIndex(), FragmentsOf(t->Parameters()),
                              FragmentsOf(t->Columns()));
}

const Doc* SqlPrinter::PrintGlobalFunctionTable(const Fragment* node) {
    auto* t = tsql::As<tsql::GlobalFunctionTableReference>(node);
    const Fragment* name = t->Name();
    // A comment on the name would have to move; the source text keeps it in place.
    if (name == nullptr || comments_->HasAny(name)) return Passthrough(node, "PrintGlobalFunctionTable", 1);
    const Doc* slice = Slice(name->FirstTokenIndex(), name->LastTokenIndex(), options_.RecaseBuiltInFunctions);
    return PrintCallableTable(node, slice, name->LastTokenIndex(), FragmentsOf(t->Parameters()), {});
}

const Doc* SqlPrinter::PrintBuiltInFunctionTable(const Fragment* node) {
    auto* t = tsql::As<tsql::BuiltInFunctionTableReference>(node);
    const Fragment* name = t->Name();
    // A comment on the name would have to move; the source text keeps it in place.
    if (name == nullptr || comments_->HasAny(name)) return Passthrough(node, "PrintBuiltInFunctionTable", 1);
    const Doc* slice = Slice(node->FirstTokenIndex(), name->LastTokenIndex(), options_.RecaseBuiltInFunctions);
    return PrintCallableTable(node, slice, name->LastTokenIndex(), FragmentsOf(t->Parameters()), {});
}

const Doc* SqlPrinter::PrintVariableMethodCallTable(const Fragment* node) {
    auto* t = tsql::As<tsql::VariableMethodCallTableReference>(node);
    if (t->Variable() == nullptr || t->MethodName() == nullptr)
        return Passthrough(node, "PrintVariableMethodCallTable", 1);
    std::int32_t e = SliceEndCoveringComments(t->MethodName());
    return PrintCallableTable(node, KeywordSlice(node->FirstTokenIndex(), e), e, FragmentsOf(t->Parameters()),
                              FragmentsOf(t->Columns()));
}

// ---- OPENJSON --------------------------------------------------------------------------------

const Doc* SqlPrinter::PrintOpenJsonTable(const Fragment* node) {
    auto* o = tsql::As<tsql::OpenJsonTableReference>(node);
    FragmentList arguments;
    if (o->Variable() != nullptr) arguments.push_back(o->Variable());
    if (o->RowPattern() != nullptr) arguments.push_back(o->RowPattern());
    if (arguments.empty() || !SeparatedBy(arguments, u",")) return Passthrough(node, "PrintOpenJsonTable", 1);
    std::int32_t last = node->LastTokenIndex();
    std::int32_t f = EffectiveFirstToken(arguments.front());
    std::int32_t a = FirstSignificantToken(arguments.back()->LastTokenIndex() + 1, last);
    if (!BlankFreeIs(node->FirstTokenIndex(), f - 1, "OPENJSON(") || a < 0 || Token(a)->Text() != u")")
        return Passthrough(node, "PrintOpenJsonTable", 2);
    std::vector<const Doc*> parts{ParenthesisedArguments(WordSlice(node->FirstTokenIndex(), f - 1), arguments)};
    FragmentList items = FragmentsOf(o->SchemaDeclarationItems());
    if (!items.empty()) {
        std::int32_t b = EffectiveFirstToken(items.front());
        std::int32_t d = FirstTokenOfType(TSqlTokenType::RightParenthesis, items.back()->LastTokenIndex() + 1, last);
        const Doc* list = nullptr;
        if (!BlankFreeIs(a + 1, b - 1, "WITH(") || d < 0 || !TryPrintDeclarationItems(items, d, list))
            return Passthrough(node, "PrintOpenJsonTable", 3);
        parts.push_back(docs_.TextRef(u" "));
        parts.push_back(WordSlice(a + 1, b - 1));
        parts.push_back(docs_.Indent(docs_.Concat({Doc::HardLine, list})));
        parts.push_back(Doc::HardLine);
        parts.push_back(docs_.TextRef(u")"));
        a = d;
    }
    if (const Fragment* alias = o->Alias(); alias != nullptr) {
        AppendAlias(parts, AliasWords(a, alias), alias);
        a = alias->LastTokenIndex();
    }
    if (HasSignificantText(a + 1, last)) return Passthrough(node, "PrintOpenJsonTable", 4);
    return docs_.Concat(parts);
}

bool SqlPrinter::TryPrintDeclarationItems(const FragmentList& items, std::int32_t close, const Doc*& doc) {
    doc = Doc::Empty;
    std::vector<const Doc*> parts;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Fragment* item = items[i];
        std::int32_t b;
        if (i + 1 < items.size()) {
            std::int32_t comma = PreviousSignificantToken(EffectiveFirstToken(items[i + 1]) - 1);
            if (comma < 0 || Token(comma)->TokenType != TSqlTokenType::Comma) return false;
            b = comma - 1;
        } else {
            b = close - 1;
        }
        if (i > 0) {
            parts.push_back(docs_.TextRef(u","));
            parts.push_back(Doc::HardLine);
        }
        parts.push_back(Print(item));
        if (HasSignificantText(item->LastTokenIndex() + 1, b)) {
            parts.push_back(EndsWithOwnLineComment(item) ? Doc::HardLine : docs_.TextRef(u" "));
            parts.push_back(WordSlice(item->LastTokenIndex() + 1, b));
        }
    }
    doc = docs_.Concat(parts);
    return true;
}

const Doc* SqlPrinter::PrintSchemaDeclarationItem(const Fragment* node) {
    auto* s = tsql::As<tsql::SchemaDeclarationItem>(node);
    return PrintParts(node, false, {s->ColumnDefinition(), s->ValueExpression()});
}

// ---- PIVOT and UNPIVOT -------------------------------------------------------------------------

const Doc* SqlPrinter::PrintPivotAggregate(const Fragment* name) {
    auto* m = tsql::As<tsql::MultiPartIdentifier>(name);
    if (m != nullptr && options_.RecaseBuiltInFunctions && m->Identifiers().Count() == 1) {
        const tsql::Identifier* id = m->Identifiers()[0];
        if (id->QuoteType() == tsql::QuoteType::NotQuoted && SqlBuiltInFunctions::Contains(id->Value()))
            return WithComments(name, WordSlice(name->FirstTokenIndex(), name->LastTokenIndex()));
    }
    return Print(name);
}

bool SqlPrinter::TryAppendPivotTail(std::vector<const Doc*>& parts, const Fragment* table, std::int32_t start,
                                    std::string_view closing) {
    const Fragment* alias = tsql::As<tsql::TableReferenceWithAlias>(table)->Alias();
    if (alias == nullptr) return false;
    std::u16string tail = BlankFreeTextBetween(start, alias->FirstTokenIndex() - 1);
    bool withAs = text::EqualsIgnoreCaseAscii(tail, std::string(closing) + "AS");
    if (!withAs && !text::EqualsIgnoreCaseAscii(tail, closing)) return false;
    if (!NoCommentsIn(start, alias->FirstTokenIndex() - 1)) return false;
    parts.push_back(docs_.Text(std::u16string(closing.begin(), closing.end())));
    parts.push_back(docs_.TextRef(u" "));
    if (withAs) {
        parts.push_back(Keyword(u"AS"));
        parts.push_back(docs_.TextRef(u" "));
    }
    parts.push_back(Print(alias));
    return !HasSignificantText(alias->LastTokenIndex() + 1, table->LastTokenIndex());
}

const Doc* SqlPrinter::PrintPivotedTable(const Fragment* node) {
    auto* p = tsql::As<tsql::PivotedTableReference>(node);
    const Fragment* source = p->TableReference();
    const Fragment* aggregate = p->AggregateFunctionIdentifier();
    const Fragment* column = p->PivotColumn();
    FragmentList values = FragmentsOf(p->ValueColumns());
    FragmentList in = FragmentsOf(p->InColumns());
    if (source == nullptr || aggregate == nullptr || column == nullptr || values.empty() || in.empty() ||
        !SeparatedBy(values, u",") || !SeparatedBy(in, u","))
        return Passthrough(node, "PrintPivotedTable", 1);
    std::int32_t s = source->LastTokenIndex(), g = EffectiveFirstToken(aggregate);
    std::int32_t c = EffectiveFirstToken(column), i = EffectiveFirstToken(in.front());
    if (!BlankFreeIs(s + 1, g - 1, "PIVOT(") ||
        !SignificantTextIs(aggregate->LastTokenIndex() + 1, EffectiveFirstToken(values.front()) - 1, u"(") ||
        !BlankFreeIs(values.back()->LastTokenIndex() + 1, c - 1, ")FOR") ||
        !BlankFreeIs(column->LastTokenIndex() + 1, i - 1, "IN("))
        return Passthrough(node, "PrintPivotedTable", 2);
    std::vector<const Doc*> parts{Print(source),
                                  Doc::Line,
                                  WordSlice(s + 1, g - 1),
                                  PrintPivotAggregate(aggregate),
                                  docs_.TextRef(u"("),
                                  JoinList(values),
                                  WordSlice(values.back()->LastTokenIndex() + 1, c - 1),
                                  docs_.TextRef(u" "),
                                  Print(column),
                                  docs_.TextRef(u" "),
                                  WordSlice(column->LastTokenIndex() + 1, i - 1),
                                  docs_.Group(docs_.Concat(
                                      {docs_.Indent(docs_.Concat({Doc::SoftLine, JoinList(in)})), Doc::SoftLine}))};
    if (!TryAppendPivotTail(parts, node, in.back()->LastTokenIndex() + 1, "))"))
        return Passthrough(node, "PrintPivotedTable", 3);
    return docs_.Group(docs_.Concat(parts));
}

const Doc* SqlPrinter::PrintUnpivotedTable(const Fragment* node) {
    auto* u = tsql::As<tsql::UnpivotedTableReference>(node);
    const Fragment* source = u->TableReference();
    const Fragment* value = u->ValueColumn();
    const Fragment* column = u->PivotColumn();
    FragmentList in = FragmentsOf(u->InColumns());
    if (source == nullptr || value == nullptr || column == nullptr || in.empty() || !SeparatedBy(in, u","))
        return Passthrough(node, "PrintUnpivotedTable", 1);
    std::int32_t s = source->LastTokenIndex(), x = EffectiveFirstToken(value);
    std::int32_t c = EffectiveFirstToken(column), i = EffectiveFirstToken(in.front());
    if (!BlankFreeIs(s + 1, x - 1, "UNPIVOT(") || !TextIs(value->LastTokenIndex() + 1, c - 1, "FOR") ||
        !BlankFreeIs(column->LastTokenIndex() + 1, i - 1, "IN("))
        return Passthrough(node, "PrintUnpivotedTable", 2);
    std::vector<const Doc*> parts{Print(source),
                                  Doc::Line,
                                  WordSlice(s + 1, x - 1),
                                  Print(value),
                                  docs_.TextRef(u" "),
                                  WordSlice(value->LastTokenIndex() + 1, c - 1),
                                  docs_.TextRef(u" "),
                                  Print(column),
                                  docs_.TextRef(u" "),
                                  WordSlice(column->LastTokenIndex() + 1, i - 1),
                                  docs_.Group(docs_.Concat(
                                      {docs_.Indent(docs_.Concat({Doc::SoftLine, JoinList(in)})), Doc::SoftLine}))};
    if (!TryAppendPivotTail(parts, node, in.back()->LastTokenIndex() + 1, "))"))
        return Passthrough(node, "PrintUnpivotedTable", 3);
    return docs_.Group(docs_.Concat(parts));
}

// ---- named tables, variables, derived tables ----------------------------------------------------

const Doc* SqlPrinter::PrintNamedTable(const Fragment* node) {
    auto* t = tsql::As<tsql::NamedTableReference>(node);
    const Fragment* name = t->SchemaObjectName();
    if (name == nullptr || t->TableSampleClause() != nullptr) return Passthrough(node, "PrintNamedTable", 1);
    if (const tsql::TemporalClause* c = t->TemporalClause(); c != nullptr) {
        std::int32_t e = std::max(node->LastTokenIndex(), c->LastTokenIndex());
        if (c->TemporalClauseType() == tsql::TemporalClauseType::All) {
            std::int32_t found = 0, at = e;
            for (std::int32_t i = e + 1; i < Count() && found < 3; ++i) {
                if (tsql::IsWhiteSpaceOrComment(Token(i)->TokenType)) continue;
                at = i;
                ++found;
            }
            if (found < 3 || !BlankFreeIs(e + 1, at, "FORSYSTEM_TIMEALL")) return Passthrough(node, "PrintNamedTable", 2);
            e = at;
        }
        std::int32_t first = EffectiveFirstToken(node);
        // The words beyond the table's own range hold no comment of their own.
        if (e > node->LastTokenIndex() && !NoCommentsIn(node->LastTokenIndex() + 1, e))
            return Passthrough(node, "PrintNamedTable", 3);
        const Doc* doc = KeywordSlice(first, e);
        ClaimWords(node->LastTokenIndex() + 1, e);
        return doc;
    }
    DocLease partsLease(docScratch_);
    std::vector<const Doc*>& parts = *partsLease;
    parts.push_back(Print(name));
    std::int32_t p = name->LastTokenIndex();
    if (const Fragment* alias = t->Alias(); alias != nullptr) {
        AppendAlias(parts, HasTextBetween(name, alias) ? CasedTokensBetween(name, alias) : nullptr, alias);
        p = alias->LastTokenIndex();
    }
    if (HasSignificantText(p + 1, node->LastTokenIndex())) {
        // A comment of its own line before the hints keeps its line.
        parts.push_back(SliceStartsWithOwnLineComment(p + 1, node->LastTokenIndex()) ? Doc::HardLine
                                                                                      : docs_.TextRef(u" "));
        parts.push_back(KeywordSlice(p + 1, node->LastTokenIndex()));
    }
    return docs_.Concat(parts);
}

const Doc* SqlPrinter::PrintVariableTableReference(const Fragment* node) {
    auto* v = tsql::As<tsql::VariableTableReference>(node);
    return PrintParts(node, true, {v->Variable(), v->Alias()});
}

const Doc* SqlPrinter::PrintQueryDerivedTable(const Fragment* node) {
    auto* d = tsql::As<tsql::QueryDerivedTable>(node);
    const Fragment* query = d->QueryExpression();
    if (query == nullptr) return Passthrough(node, "PrintQueryDerivedTable", 1);
    if (!SignificantTextIs(node->FirstTokenIndex(), EffectiveFirstToken(query) - 1, u"("))
        return Passthrough(node, "PrintQueryDerivedTable", 2);
    FragmentList columns = FragmentsOf(d->Columns());
    const Fragment* alias = d->Alias();
    std::int32_t close = FirstTokenOfType(TSqlTokenType::RightParenthesis, query->LastTokenIndex() + 1,
                                          alias != nullptr ? alias->FirstTokenIndex() - 1 : node->LastTokenIndex());
    if (close < 0 || HasSignificantText(query->LastTokenIndex() + 1, close - 1))
        return Passthrough(node, "PrintQueryDerivedTable", 3);
    const Doc* body = Print(query);
    // Comments before ")" that belong to the alias stay inside the parentheses.
    const Doc* claimed = ClaimCommentsIn(query->LastTokenIndex() + 1, close - 1);
    if (!CommentsFallOutside(query->LastTokenIndex() + 1, close)) return Passthrough(node, "PrintQueryDerivedTable", 6);
    std::vector<const Doc*> parts{docs_.TextRef(u"("), docs_.Indent(docs_.Concat({Doc::HardLine, body})), claimed,
                                  Doc::HardLine, docs_.TextRef(u")")};
    std::int32_t p = close;
    if (alias != nullptr) {
        AppendAlias(parts,
                    HasSignificantText(close + 1, alias->FirstTokenIndex() - 1)
                        ? WordSlice(close + 1, alias->FirstTokenIndex() - 1)
                        : nullptr,
                    alias);
        p = alias->LastTokenIndex();
    }
    if (!columns.empty()) {
        if (!SeparatedBy(columns, u",") || !SignificantTextIs(p + 1, columns.front()->FirstTokenIndex() - 1, u"(") ||
            !SignificantTextIs(columns.back()->LastTokenIndex() + 1, node->LastTokenIndex(), u")"))
            return Passthrough(node, "PrintQueryDerivedTable", 4);
        parts.push_back(ColumnAliasList(columns));
    } else if (HasSignificantText(p + 1, node->LastTokenIndex())) {
        return Passthrough(node, "PrintQueryDerivedTable", 5);
    }
    return docs_.Concat(parts);
}

const Doc* SqlPrinter::PrintInlineDerivedTable(const Fragment* node) {
    auto* d = tsql::As<tsql::InlineDerivedTable>(node);
    FragmentList rows = FragmentsOf(d->RowValues());
    FragmentList columns = FragmentsOf(d->Columns());
    if (rows.empty() || !SeparatedBy(rows, u",") || !SeparatedBy(columns, u","))
        return Passthrough(node, "PrintInlineDerivedTable", 1);
    std::int32_t last = node->LastTokenIndex();
    std::int32_t p = FirstSignificantToken(rows.back()->LastTokenIndex() + 1, last);
    if (p < 0 || Token(p)->Text() != u")" || !BlankFreeIs(node->FirstTokenIndex(), rows.front()->FirstTokenIndex() - 1, "(VALUES"))
        return Passthrough(node, "PrintInlineDerivedTable", 2);
    const Doc* joined = CommaLineJoin(rows);
    // Own-line comments before ")" that lead the alias stay before ")": after
    // it they would trail the last row on the next run.
    const Doc* hoisted = d->Alias() != nullptr ? HoistLeadingBefore(d->Alias(), p, p) : nullptr;
    const Doc* close = hoisted == nullptr ? docs_.TextRef(u")") : docs_.Concat({hoisted, docs_.TextRef(u")")});
    const Doc* body =
        rows.size() == 1
            ? docs_.Concat({docs_.TextRef(u" "), joined, hoisted == nullptr ? Doc::Empty : Doc::HardLine, close})
            : docs_.Group(docs_.Concat({docs_.Indent(docs_.Concat({Doc::Line, joined})), Doc::Line, close}), true);
    std::vector<const Doc*> parts{WordSlice(node->FirstTokenIndex(), rows.front()->FirstTokenIndex() - 1), body};
    if (const Fragment* alias = d->Alias(); alias != nullptr) {
        AppendAlias(parts,
                    HasSignificantText(p + 1, alias->FirstTokenIndex() - 1)
                        ? KeywordSlice(p + 1, alias->FirstTokenIndex() - 1)
                        : nullptr,
                    alias);
        p = alias->LastTokenIndex();
    }
    if (!columns.empty()) {
        if (!SignificantTextIs(p + 1, columns.front()->FirstTokenIndex() - 1, u"(") ||
            !SignificantTextIs(columns.back()->LastTokenIndex() + 1, last, u")"))
            return Passthrough(node, "PrintInlineDerivedTable", 3);
        parts.push_back(ColumnAliasList(columns));
    } else if (HasSignificantText(p + 1, last)) {
        return Passthrough(node, "PrintInlineDerivedTable", 4);
    }
    return docs_.Group(docs_.Concat(parts));
}

// ---- joins ----------------------------------------------------------------------------------------

const Doc* SqlPrinter::PrintJoin(const Fragment* node) {
    auto isJoin = [](const Fragment* f) {
        return f != nullptr && (f->FragmentKind() == tsql::NodeKind::QualifiedJoin ||
                                f->FragmentKind() == tsql::NodeKind::UnqualifiedJoin);
    };
    std::vector<const tsql::JoinTableReference*> chain{tsql::As<tsql::JoinTableReference>(node)};
    for (;;) {
        const Fragment* next = chain.back()->FirstTableReference();
        if (!isJoin(next) || Comments().HasAny(next)) break;
        chain.push_back(tsql::As<tsql::JoinTableReference>(next));
    }
    for (const auto* j : chain) {
        if (j->FirstTableReference() == nullptr || j->SecondTableReference() == nullptr)
            return Passthrough(node, "PrintJoin", 1);
    }
    std::vector<const Doc*> parts{Print(chain.back()->FirstTableReference())};
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const tsql::JoinTableReference* n = *it;
        const Fragment* second = n->SecondTableReference();
        std::int32_t l = n->FirstTableReference()->LastTokenIndex();
        std::int32_t r = EffectiveFirstToken(second);
        if (!HasSignificantText(l + 1, r - 1)) return Passthrough(node, "PrintJoin", 2);
        const Fragment* condition = nullptr;
        if (auto* q = tsql::As<tsql::QualifiedJoin>(n); q != nullptr) condition = q->SearchCondition();
        std::int32_t g = second->LastTokenIndex() + 1;
        if (condition != nullptr && !TextIs(g, EffectiveFirstToken(condition) - 1, "ON"))
            return Passthrough(node, "PrintJoin", 3);
        const Fragment* end = condition != nullptr ? condition : second;
        if (HasSignificantText(end->LastTokenIndex() + 1, n->LastTokenIndex()))
            return Passthrough(node, "PrintJoin", 4);
        parts.push_back(Doc::Line);
        if (const Doc* hoisted = HoistLeadingBefore(second, l + 1, r - 1); hoisted != nullptr) parts.push_back(hoisted);
        parts.push_back(WordSlice(l + 1, r - 1));
        parts.push_back(SeparatorBefore(second));
        parts.push_back(Print(second));
        if (condition != nullptr) {
            std::int32_t h = EffectiveFirstToken(condition) - 1;
            const Doc* hoisted = HoistLeadingBefore(condition, g, h);
            parts.push_back(docs_.Group(
                docs_.Indent(docs_.Concat({Doc::Line, hoisted != nullptr ? hoisted : Doc::Empty, Keyword(u"ON"),
                                           SeparatorBefore(condition), docs_.Indent(Print(condition))})),
                !NoCommentsIn(g, h)));
        }
    }
    return docs_.Group(docs_.Concat(parts), true);
}

}  // namespace kelvra::formatter
