#!/usr/bin/env python3
# Extracts the option-keyword tables (word, enumeration member, grammar mask)
# from the shared design texts and writes them as C++ source.
#
#   python3 tools/extract_options.py <folder of the shared design .md texts> src/tsql/options/tables
#
# With --check-tree <texts folder> src/tsql/tree/defs it lists instead the
# enumerations and members the tables use that the tree descriptions lack.
#
# It writes OptionTables.h and OptionTables.cpp into the output folder.  The
# tables are read mechanically: every paragraph that begins with
# "`NameHelper` (option type `Enum`)" describes one table, its rows written as
#     "WORD" -> Member [= value] [(mask)]
#     token `TokenType` -> Member [(key "text")] [(mask)]
# or, for the long event and command tables, as a keyword list from which the
# members follow by a naming rule (resolved against the enumeration member
# lists of the tree's descriptions).  The script checks every count the texts
# state (rows of a table, entries of a mask group, mappings per mask, tables
# and mappings in all) and stops with an error when one does not match.

import glob
import os
import re
import sys

TABLE_HEAD = re.compile(r"^`(?P<cls>[A-Za-z]+)` \(option type `(?P<enum>[A-Za-z]+)`[^)]*\)(?P<rest>.*)$")
ROW = re.compile(
    r'(?:"(?P<kw>[^"]*)"|token `?(?P<tok>[A-Za-z]+)`?|(?P<empty>the empty text))'
    r'\s*->\s*(?P<member>[A-Za-z_][A-Za-z0-9_]*)'
    r'(?:\s*=\s*(?P<val>0x[0-9A-Fa-f]+|\d+))?'
    r'(?:\s*\(key "(?P<key>[^"]*)"\))?'
    r'(?:\s*\((?P<mask>0x[0-9A-Fa-f]+)\))?')
MASK = re.compile(r"\bmask (0x[0-9A-Fa-f]+)")
LIST_ITEM = re.compile(r'"(?P<kw>[^"]+)"(?: to "(?P<to>[^"]+)" \((?P<n>\w+) rows\))?(?:\s*\((?P<mask>0x[0-9A-Fa-f]+)\))?')

# Tables whose classes carry operations of their own; their declarations are
# written by hand in OptionTableClasses.h.
CUSTOM_CLASSES = {
    "CopyIdentifierOrValueOptionsHelper", "CopyListOptionsHelper", "OnOffSimpleDbOptionsHelper",
    "BulkInsertStringOptionsHelper", "PseudoColumnHelper", "ProcedureOptionHelper",
    "TriggerOptionHelper", "StatisticsOptionHelper", "TableHintOptionsHelper",
    "GroupByOptionHelper", "ComputeFunctionTypeHelper", "ViewOptionHelper",
}

NUMBER_WORDS = {"two": 2, "three": 3, "four": 4, "five": 5, "six": 6, "seven": 7, "eight": 8, "nine": 9, "ten": 10}


class Fail(Exception):
    pass


def read_texts(folder):
    paths = sorted(glob.glob(os.path.join(folder, "*.md")))
    if not paths:
        raise Fail("no .md texts in " + folder)
    lines = []
    for p in paths:
        with open(p, encoding="utf-8") as f:
            lines.extend(f.read().split("\n"))
    return lines


def enum_members(lines, enum):
    """Member names of a tree enumeration, from its longest description line."""
    best = []
    head = "- `%s` (" % enum
    for line in lines:
        if line.startswith(head):
            names = [n for n in re.findall(r"`([A-Za-z_][A-Za-z0-9_]*)`", line.split(":", 1)[-1])]
            if len(names) > len(best):
                best = names
    if not best:
        raise Fail("no member list for enumeration " + enum)
    return list(dict.fromkeys(best))


def parse_rows(cls, text, default_mask):
    rows = []
    pos = 0
    while True:
        m = ROW.match(text, pos)
        if not m:
            raise Fail("%s: cannot read a row at: %r" % (cls, text[pos:pos + 60]))
        mask = m.group("mask") or default_mask
        if mask is None:
            raise Fail("%s: row without a mask: %r" % (cls, m.group(0)))
        if m.group("tok"):
            rows.append(("token", m.group("tok"), m.group("member"), int(mask, 16), m.group("val")))
        else:
            kw = "" if m.group("empty") else m.group("kw")
            rows.append(("word", kw, m.group("member"), int(mask, 16), m.group("val")))
        pos = m.end()
        if text.startswith(", ", pos):
            pos += 2
            continue
        if pos >= len(text) or text[pos] in ".;":
            return rows
        raise Fail("%s: unexpected text after a row: %r" % (cls, text[pos:pos + 60]))


def parse_keyword_list(cls, text, default_mask):
    """A list of "WORD" [(mask)] items, with "A_0" to "A_9" (ten rows) ranges."""
    items = []
    pos = 0
    while True:
        m = LIST_ITEM.match(text, pos)
        if not m:
            raise Fail("%s: cannot read a keyword at: %r" % (cls, text[pos:pos + 60]))
        mask = int(m.group("mask") or default_mask, 16)
        if m.group("to"):
            a, b = m.group("kw"), m.group("to")
            pa, pb = re.match(r"(.*?)(\d+)$", a), re.match(r"(.*?)(\d+)$", b)
            if not pa or not pb or pa.group(1) != pb.group(1):
                raise Fail("%s: bad range %s to %s" % (cls, a, b))
            span = range(int(pa.group(2)), int(pb.group(2)) + 1)
            if len(span) != NUMBER_WORDS.get(m.group("n"), -1):
                raise Fail("%s: range %s to %s is not %s rows" % (cls, a, b, m.group("n")))
            items.extend((pa.group(1) + str(i), mask) for i in span)
        else:
            items.append((m.group("kw"), mask))
        pos = m.end()
        if text.startswith(", ", pos):
            pos += 2
            continue
        if pos >= len(text) or text[pos] == ".":
            return items
        raise Fail("%s: unexpected text in a keyword list: %r" % (cls, text[pos:pos + 60]))


def squash(name):
    return name.replace("_", "").lower()


def by_squashed_name(cls, members, keywords, exceptions):
    index = {}
    for m in members:
        index.setdefault(squash(m), []).append(m)
    rows = []
    for kw, mask in keywords:
        if kw in exceptions:
            member = exceptions[kw]
        else:
            found = index.get(squash(kw), [])
            if len(found) != 1:
                raise Fail("%s: keyword %s matches %d members" % (cls, kw, len(found)))
            member = found[0]
        rows.append(("word", kw, member, mask, None))
    return rows


EVENT_KEYWORD_EXCEPTIONS = {
    "CreateDatabaseAudit": "CREATE_AUDIT",
    "DropDatabaseAudit": "DROP_AUDIT",
    "AlterDatabaseAudit": "ALTER_AUDIT",
}


def event_keyword(member):
    if member in EVENT_KEYWORD_EXCEPTIONS:
        return EVENT_KEYWORD_EXCEPTIONS[member]
    name = member.replace("FullText", "Fulltext").replace("StopList", "Stoplist")
    return re.sub(r"(?<=[a-z])(?=[A-Z])", "_", name).upper()


def by_event_rule(cls, members, keywords):
    index = {}
    for m in members:
        index.setdefault(event_keyword(m), []).append(m)
    rows = []
    for kw, mask in keywords:
        found = index.get(kw, [])
        if len(found) != 1:
            raise Fail("%s: event word %s matches %d members" % (cls, kw, len(found)))
        rows.append(("word", kw, found[0], mask, None))
    return rows


def part_default_mask(lines, start):
    """The 'every row of ... has mask M' sentence of the section a table paragraph is in."""
    i = start
    while i >= 0 and not lines[i].startswith("# "):
        m = re.search(r"[Ee]very row of (?:both|these \w+) tables has mask (0x[0-9A-Fa-f]+)", lines[i])
        if m:
            return m.group(1)
        i -= 1
    return None


def extract(lines):
    tables = []
    for i, line in enumerate(lines):
        h = TABLE_HEAD.match(line)
        if not h:
            continue
        cls, enum, rest = h.group("cls"), h.group("enum"), h.group("rest")
        stated = None
        if rest.strip() == "has no mappings at all.":
            tables.append((cls, enum, [], 0))
            continue
        head, _, body = rest.partition(":")
        m = re.search(r"\b(\d+) (?:rows|entries)\b", head)
        if m:
            stated = int(m.group(1))
        if "one row" in head:
            stated = 1
        mm = MASK.search(head)
        default_mask = mm.group(1) if mm else None
        if default_mask is None and "masks per row" not in head:
            default_mask = part_default_mask(lines, i)
        body = body.strip()
        if cls == "DbccCommandsHelper":
            exc_text, _, kw_text = rest.partition("except these eight: ")[2].partition(". The keywords, in order: ")
            exceptions = {r[1]: r[2] for r in parse_rows(cls, exc_text, "0xFFF")}
            rows = by_squashed_name(cls, enum_members(lines, enum), parse_keyword_list(cls, kw_text, default_mask), exceptions)
        elif cls == "AuditEventTypeHelper":
            kw_text = rest.partition(" The keywords, in order: ")[2]
            if not kw_text:
                raise Fail(cls + ": no keyword list")
            rows = by_squashed_name(cls, enum_members(lines, enum), parse_keyword_list(cls, kw_text, default_mask), {})
        elif body == "":
            # Grouped keyword lists on the following lines, one bullet per mask.
            members = enum_members(lines, enum)
            rows = []
            j = i + 1
            while j < len(lines) and (lines[j].strip() == "" or lines[j].startswith("- mask")):
                b = re.match(r"- mask (0x[0-9A-Fa-f]+), [^(]*\((\d+)\): (.*)$", lines[j])
                if b:
                    group = by_event_rule(cls, members, parse_keyword_list(cls, b.group(3), b.group(1)))
                    if len(group) != int(b.group(2)):
                        raise Fail("%s: mask group %s has %d entries, the text says %s"
                                   % (cls, b.group(1), len(group), b.group(2)))
                    rows.extend(group)
                elif lines[j].startswith("- mask"):
                    raise Fail(cls + ": cannot read " + lines[j][:60])
                j += 1
        else:
            rows = parse_rows(cls, body, default_mask)
        if stated is not None and stated != len(rows):
            raise Fail("%s: %d rows read, the text says %d" % (cls, len(rows), stated))
        tables.append((cls, enum, rows, len(rows)))
    return tables


def stated_totals(lines):
    tables = mappings = None
    masks = {}
    for line in lines:
        m = re.search(r"The (\d+) table classes themselves \(([\d,]+) mappings in all\)", line)
        if m:
            tables, mappings = int(m.group(1)), int(m.group(2).replace(",", ""))
        r = re.match(r"^\| (0x[0-9A-F]+) \| [^|]+ \| (\d+) \|$", line)
        if r:
            masks[int(r.group(1), 16)] = int(r.group(2))
    if tables is None or not masks:
        raise Fail("the stated totals were not found")
    return tables, mappings, masks


def check(tables, lines):
    n_tables, n_mappings, masks = stated_totals(lines)
    if len(tables) != n_tables:
        raise Fail("%d tables read, the text says %d" % (len(tables), n_tables))
    total = sum(len(t[2]) for t in tables)
    if total != n_mappings:
        raise Fail("%d mappings read, the text says %d" % (total, n_mappings))
    seen = {}
    for cls, _, rows, _ in tables:
        if cls in seen:
            raise Fail("table %s described twice" % cls)
        seen[cls] = True
        keys, members = set(), set()
        for kind, key, member, mask, _ in rows:
            k = key.lower()
            if kind == "word" and k in keys or member in members:
                raise Fail("%s: %s or %s repeats" % (cls, key, member))
            keys.add(k)
            members.add(member)
            masks[mask] = masks.get(mask, 0) - 1
    wrong = {hex(m): c for m, c in masks.items() if c != 0}
    if wrong:
        raise Fail("mappings per mask differ from the stated counts: %s" % wrong)
    missing = CUSTOM_CLASSES - set(seen)
    if missing:
        raise Fail("custom classes without a table: %s" % sorted(missing))


def cpp_string(s):
    return 'u"' + s.replace("\\", "\\\\").replace('"', '\\"') + '"'


HEADER_NOTE = """// Generated by tools/extract_options.py from the shared design texts; do not edit.
//   python3 tools/extract_options.py <folder of the shared design .md texts> src/tsql/options/tables
"""


CPP_FILES = 3  # the constructors are spread over this many translation units


def write(tables, out):
    stated_masks = stated_totals_cache[2]
    total = sum(len(t[2]) for t in tables)
    h = [HEADER_NOTE, "#pragma once\n\n",
         "#include <cstdint>\n\n",
         '#include "tsql/options/OptionTableClasses.h"\n\n',
         "namespace kelvra::tsql {\n\n"]
    for cls, enum, rows, _ in tables:
        if cls in CUSTOM_CLASSES:
            continue
        h.append("class %s final : public OptionsHelper<%s> {\npublic:\n    %s();\n"
                 "    static const %s& Instance();\n};\n\n" % (cls, enum, cls, cls))
    h.append("// What the extraction found, for the completeness tests.\n"
             "struct ExtractedOptionTable {\n    const char* Name;\n    int Rows;\n"
             "    const OptionTable& (*Instance)();\n};\n"
             "struct ExtractedMaskCount {\n    std::uint32_t Mask;\n    int Mappings;\n};\n\n"
             "inline constexpr int kExtractedOptionTableCount = %d;\n"
             "inline constexpr int kExtractedOptionMappingCount = %d;\n"
             "extern const ExtractedOptionTable kExtractedOptionTables[kExtractedOptionTableCount];\n"
             "inline constexpr int kExtractedMaskCountCount = %d;\n"
             "extern const ExtractedMaskCount kExtractedMaskCounts[kExtractedMaskCountCount];\n\n"
             % (len(tables), total, len(stated_masks)))
    h.append("}  // namespace kelvra::tsql\n")
    files = {"OptionTables.h": h}

    per_file = (len(tables) + CPP_FILES - 1) // CPP_FILES
    for n in range(CPP_FILES):
        chunk = tables[n * per_file:(n + 1) * per_file]
        c = [HEADER_NOTE, '\n#include "tsql/options/tables/OptionTables.h"\n\n',
             "namespace kelvra::tsql {\n\n"]
        asserts = []
        for cls, enum, rows, _ in chunk:
            c.append("%s::%s() {\n" % (cls, cls))
            for kind, key, member, mask, value in rows:
                if value is not None:
                    asserts.append("static_assert(static_cast<std::int64_t>(%s::%s) == %s);\n" % (enum, member, value))
                if kind == "token":
                    c.append("    AddOptionMapping(%s::%s, TSqlTokenType::%s, SqlVersionFlags(0x%X));\n"
                             % (enum, member, key, mask))
                else:
                    c.append("    AddOptionMapping(%s::%s, %s, SqlVersionFlags(0x%X));\n"
                             % (enum, member, cpp_string(key), mask))
            c.append("}\n\nconst %s& %s::Instance() {\n    static const %s instance;\n    return instance;\n}\n\n"
                     % (cls, cls, cls))
        if asserts:
            c.append("// Values the tables rely on (sets of bit flags).\n" + "".join(asserts) + "\n")
        if n == CPP_FILES - 1:
            c.append("namespace {\ntemplate <class T>\nconst OptionTable& InstanceOf() {\n    return T::Instance();\n}\n"
                     "}  // namespace\n\n")
            c.append("const ExtractedOptionTable kExtractedOptionTables[kExtractedOptionTableCount] = {\n")
            for cls, _, rows, _ in tables:
                c.append('    {"%s", %d, &InstanceOf<%s>},\n' % (cls, len(rows), cls))
            c.append("};\n\nconst ExtractedMaskCount kExtractedMaskCounts[kExtractedMaskCountCount] = {\n")
            for mask, count in sorted(stated_masks.items(), reverse=True):
                c.append("    {0x%X, %d},\n" % (mask, count))
            c.append("};\n\n")
        c.append("}  // namespace kelvra::tsql\n")
        files["OptionTables%d.cpp" % (n + 1)] = c

    for name, parts in files.items():
        with open(os.path.join(out, name), "w", encoding="utf-8") as f:
            f.write("".join(parts))


stated_totals_cache = None


def check_tree(tables, folder):
    """Lists the enumerations and members the tables use that the tree descriptions lack."""
    enums = {}
    current = None
    for path in sorted(glob.glob(os.path.join(folder, "*.tree"))):
        with open(path, encoding="utf-8") as f:
            for line in f:
                line = line.split("#", 1)[0].rstrip()
                m = re.match(r"^enum (\w+)", line)
                if m:
                    current = enums.setdefault(m.group(1), set())
                    continue
                if line and not line[0].isspace():
                    current = None
                elif current is not None and line.strip():
                    current.add(line.split("=")[0].strip())
    missing = []
    for cls, enum, rows, _ in tables:
        if enum not in enums:
            missing.append("enum %s (for %s)" % (enum, cls))
            continue
        for row in rows:
            if row[2] not in enums[enum]:
                missing.append("%s::%s" % (enum, row[2]))
    return sorted(set(missing))


def main(argv):
    global stated_totals_cache
    if len(argv) == 4 and argv[1] == "--check-tree":
        lines = read_texts(argv[2])
        for item in check_tree(extract(lines), argv[3]):
            print(item)
        return 0
    if len(argv) != 3:
        sys.stderr.write("usage: extract_options.py <folder of the design .md texts> <output folder>\n")
        return 2
    try:
        lines = read_texts(argv[1])
        tables = extract(lines)
        stated_totals_cache = stated_totals(lines)
        check(tables, lines)
        write(tables, argv[2])
    except Fail as e:
        sys.stderr.write("extract_options: %s\n" % e)
        return 1
    print("%d tables, %d mappings" % (len(tables), sum(len(t[2]) for t in tables)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
