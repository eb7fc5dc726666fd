// Constraints, identity columns, inline and stand-alone indexes, key columns
// and the XML clauses of queries: keywords around a few operands, all on one
// line, words re-cased.
#include "formatter/printer/SqlPrinter.h"
#include "tsql/tree/Tree.h"

namespace kelvra::formatter {

namespace {

void Append(FragmentList& to, const FragmentList& from) { to.insert(to.end(), from.begin(), from.end()); }

}  // namespace

const Doc* SqlPrinter::PrintUniqueConstraint(const Fragment* node) {
    auto* u = tsql::As<tsql::UniqueConstraintDefinition>(node);
    FragmentList columns = FragmentsOf(u->Columns());
    if (!SeparatedBy(columns, u",")) return Passthrough(node, "PrintUniqueConstraint", 1);
    FragmentList parts{u->ConstraintIdentifier()};
    Append(parts, columns);
    parts.push_back(u->OnFileGroupOrPartitionScheme());
    parts.push_back(u->FileStreamOn());
    Append(parts, FragmentsOf(u->IndexOptions()));
    return PartsOrSource(node, true, parts);
}

const Doc* SqlPrinter::PrintDefaultConstraint(const Fragment* node) {
    auto* d = tsql::As<tsql::DefaultConstraintDefinition>(node);
    return PartsOrSource(node, true, {d->ConstraintIdentifier(), d->Expression(), d->Column()});
}

const Doc* SqlPrinter::PrintIdentityOptions(const Fragment* node) {
    auto* i = tsql::As<tsql::IdentityOptions>(node);
    return PartsOrSource(node, true, {i->IdentitySeed(), i->IdentityIncrement()});
}

const Doc* SqlPrinter::PrintIndexDefinition(const Fragment* node) {
    auto* d = tsql::As<tsql::IndexDefinition>(node);
    FragmentList columns = FragmentsOf(d->Columns());
    FragmentList include = FragmentsOf(d->IncludeColumns());
    if (!SeparatedBy(columns, u",") || !SeparatedBy(include, u",")) return Passthrough(node, "PrintIndexDefinition", 1);
    FragmentList parts{d->Name()};
    Append(parts, columns);
    Append(parts, include);
    parts.push_back(d->FilterPredicate());
    parts.push_back(d->OnFileGroupOrPartitionScheme());
    parts.push_back(d->FileStreamOn());
    Append(parts, FragmentsOf(d->IndexOptions()));
    return PartsOrSource(node, true, parts);
}

const Doc* SqlPrinter::PrintCreateIndex(const Fragment* node) {
    auto* c = tsql::As<tsql::CreateIndexStatement>(node);
    FragmentList columns = FragmentsOf(c->Columns());
    FragmentList include = FragmentsOf(c->IncludeColumns());
    if (!SeparatedBy(columns, u",") || !SeparatedBy(include, u",")) return Passthrough(node, "PrintCreateIndex", 1);
    FragmentList parts{c->Name(), c->OnName()};
    Append(parts, columns);
    Append(parts, include);
    parts.push_back(c->FilterPredicate());
    parts.push_back(c->OnFileGroupOrPartitionScheme());
    parts.push_back(c->FileStreamOn());
    Append(parts, FragmentsOf(c->IndexOptions()));
    return PartsOrSource(node, true, parts);
}

const Doc* SqlPrinter::PrintColumnWithSortOrder(const Fragment* node) {
    return PartsOrSource(node, true, {tsql::As<tsql::ColumnWithSortOrder>(node)->Column()});
}

const Doc* SqlPrinter::PrintXmlForClause(const Fragment* node) {
    FragmentList options = FragmentsOf(tsql::As<tsql::XmlForClause>(node)->Options());
    if (!SeparatedBy(options, u",")) return Passthrough(node, "PrintXmlForClause", 1);
    return PartsOrSource(node, true, options);
}

const Doc* SqlPrinter::PrintXmlForClauseOption(const Fragment* node) {
    return PartsOrSource(node, true, {tsql::As<tsql::XmlForClauseOption>(node)->Value()});
}

const Doc* SqlPrinter::PrintXmlNamespaces(const Fragment* node) {
    FragmentList elements = FragmentsOf(tsql::As<tsql::XmlNamespaces>(node)->XmlNamespacesElements());
    if (!SeparatedBy(elements, u",")) return Passthrough(node, "PrintXmlNamespaces", 1);
    return PartsOrSource(node, true, elements);
}

const Doc* SqlPrinter::PrintXmlNamespacesElement(const Fragment* node) {
    auto* e = tsql::As<tsql::XmlNamespacesElement>(node);
    const Fragment* prefix = nullptr;
    if (auto* a = tsql::As<tsql::XmlNamespacesAliasElement>(node); a != nullptr) prefix = a->Identifier();
    return PartsOrSource(node, false, {e->Namespace(), prefix});
}

}  // namespace kelvra::formatter
