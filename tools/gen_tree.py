#!/usr/bin/env python3
"""Syntax-tree generator for kelvra.

Reads every *.tree description file of a folder (format: src/tsql/tree/defs/FORMAT.txt),
validates them as a whole and generates the C++ node classes, enumerations, interfaces,
NodeKind / IsA / As, Accept / AcceptChildren, the fragment visitor and the tree dumper.

Command lines:

  python3 tools/gen_tree.py --check [DEFS_DIR]
      Validate every .tree file of DEFS_DIR (default: src/tsql/tree/defs beside this tool)
      and print the totals. Exit status 0 when valid, 1 with one message per problem
      ("file:line: message") otherwise. Nothing is written.

  python3 tools/gen_tree.py --check DIR1 DIR2 ...
      Check several folders one after another, each output under a line "== DIR".

  python3 tools/gen_tree.py --check --missing [DEFS_DIR]
      As --check, and also list the classes of defs/EXPECTED-CLASSES.txt that no file
      declares yet (and declared classes that the list does not know).

  python3 tools/gen_tree.py --tree-out DIR --visitor-out DIR [--lenient] [DEFS_DIR]
      Validate, then (re)write the generated sources into the two folders. Files whose
      content is unchanged are not touched; a problem stops it (the build's mode). With
      --lenient problems are warnings: the construct is left out or falls back, and the
      generated list of problems makes the test TreeDefinitions.NoProblems fail.

Unknown types referenced by one file may be defined in another file: all files are read
before anything is checked.
"""

import argparse
import os
import re
import sys

ROOT = "TSqlFragment"
FIELD_KINDS = ("child", "list", "enum", "flag", "text", "int", "optional")
RESERVED_MEMBERS = {
    "Accept", "AcceptChildren", "UpdateTokenInfo", "FirstTokenIndex", "LastTokenIndex",
    "ScriptTokenStream", "StartOffset", "StartLine", "StartColumn", "FragmentKind",
    "SetFirstTokenIndex", "SetLastTokenIndex", "SetScriptTokenStream",
}
NAME_RE = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")
CPP_KEYWORDS = {
    "alignas", "alignof", "and", "asm", "auto", "bool", "break", "case", "catch", "char",
    "class", "const", "continue", "default", "delete", "do", "double", "else", "enum",
    "explicit", "export", "extern", "false", "float", "for", "friend", "goto", "if",
    "inline", "int", "long", "mutable", "namespace", "new", "noexcept", "not", "nullptr",
    "operator", "or", "private", "protected", "public", "register", "return", "short",
    "signed", "sizeof", "static", "struct", "switch", "template", "this", "throw", "true",
    "try", "typedef", "typeid", "typename", "union", "unsigned", "using", "virtual", "void",
    "volatile", "while", "xor", "NULL", "EOF", "TRUE", "FALSE",
}

# The totals of the complete tree (the dumper test asserts them once every file is in).
EXPECTED_CLASSES = 1062
EXPECTED_CONCRETE = 923


class DefError(Exception):
    pass


class Loc:
    def __init__(self, path, line):
        self.path = path
        self.line = line

    def __str__(self):
        return "%s:%d" % (os.path.basename(self.path), self.line)


class Field:
    def __init__(self, kind, name, type_, loc):
        self.kind = kind          # one of FIELD_KINDS
        self.name = name
        self.type = type_         # class/interface/enum name, or "int"/"bool"/enum for optional
        self.novisit = False
        self.aliases = []
        self.loc = loc
        self.owner = None

    @property
    def is_node(self):
        return self.kind in ("child", "list")

    def same_shape(self, other):
        return self.kind == other.kind and self.type == other.type and self.novisit == other.novisit


class EnumDef:
    def __init__(self, name, flags, loc):
        self.name = name
        self.flags = flags
        self.loc = loc
        self.members = []         # (name, value, loc)
        self.aliases = []         # (alias, value)


class InterfaceDef:
    def __init__(self, name, loc):
        self.name = name
        self.loc = loc
        self.props = []           # (name, type, loc)


class ClassDef:
    def __init__(self, name, base, abstract, implements, loc):
        self.name = name
        self.base_name = base
        self.abstract = abstract
        self.implements = implements
        self.loc = loc
        self.fields = []
        self.visit = None         # list of names, or None
        self.visit_loc = None
        self.methods = []
        self.literaltype = None
        self.literaltype_loc = None
        self.broken_implements = set()
        # resolved
        self.base = None
        self.subclasses = []
        self.kind_index = -1
        self.kind_last = -1

    def chain(self):
        c, out = self, []
        while c is not None:
            out.append(c)
            c = c.base
        return out

    def all_fields(self):
        """Every field of the class and its bases, root first."""
        out = []
        for c in reversed(self.chain()):
            out.extend(c.fields)
        return out

    def find_field(self, name):
        for c in self.chain():
            for f in c.fields:
                if f.name == name:
                    return f
        return None


class Model:
    def __init__(self):
        self.classes = {}
        self.enums = {}
        self.interfaces = {}
        self.order = []           # declaration order of classes
        self.extends = []         # (class name, [fields], methods, loc)
        self.errors = []

    def err(self, loc, msg):
        self.errors.append("%s: %s" % (loc, msg))


def strip_comment(line):
    i = line.find("#")
    if i >= 0:
        line = line[:i]
    return line.rstrip()


def parse_suffixes(words, loc, model, allow_novisit):
    """Reads trailing 'novisit' / 'alias X' words; returns (novisit, aliases)."""
    novisit, aliases = False, []
    i = 0
    while i < len(words):
        w = words[i]
        if w == "novisit":
            if not allow_novisit:
                model.err(loc, "'novisit' applies only to child and list fields")
            novisit = True
            i += 1
        elif w == "alias":
            if i + 1 >= len(words):
                model.err(loc, "'alias' needs a name")
                break
            aliases.append(words[i + 1].rstrip(","))
            i += 2
        else:
            model.err(loc, "unexpected word '%s'" % w)
            i += 1
    return novisit, aliases


def parse_field(kind, rest, loc, model):
    if kind in ("flag", "text", "int"):
        m = re.match(r"^([A-Za-z_]\w*)\s*(.*)$", rest)
        if not m:
            model.err(loc, "expected '%s Name'" % kind)
            return None
        name, tail = m.group(1), m.group(2)
        type_ = {"flag": "bool", "text": "text", "int": "int"}[kind]
    else:
        m = re.match(r"^([A-Za-z_]\w*)\s*:\s*([A-Za-z_]\w*)\s*(.*)$", rest)
        if not m:
            model.err(loc, "expected '%s Name: Type'" % kind)
            return None
        name, type_, tail = m.group(1), m.group(2), m.group(3)
    f = Field(kind, name, type_, loc)
    words = tail.replace(",", " , ").split()
    words = [w for w in words if w != ","]
    f.novisit, f.aliases = parse_suffixes(words, loc, model, kind in ("child", "list"))
    return f


def parse_file(path, model):
    with open(path, encoding="utf-8") as fh:
        lines = fh.read().split("\n")
    current = None         # ClassDef / EnumDef / InterfaceDef / ("extend", ...)
    indent = None
    for no, raw in enumerate(lines, 1):
        loc = Loc(path, no)
        if "\t" in raw:
            model.err(loc, "tab character (indent with spaces)")
            raw = raw.replace("\t", "    ")
        line = strip_comment(raw)
        if not line.strip():
            continue
        if not line[0].isspace():
            current, indent = parse_declaration(line, loc, model)
            continue
        if current is None:
            model.err(loc, "member line outside a declaration")
            continue
        ind = len(line) - len(line.lstrip(" "))
        if indent is None:
            indent = ind
        elif ind != indent:
            model.err(loc, "inconsistent indentation (%d spaces, the declaration uses %d)" % (ind, indent))
        parse_member(current, line.strip(), loc, model)


def parse_declaration(line, loc, model):
    words = line.split()
    head = words[0]
    if head == "enum":
        if len(words) < 2 or not NAME_RE.match(words[1]):
            model.err(loc, "expected 'enum Name [flags]'")
            return None, None
        flags = False
        for w in words[2:]:
            if w == "flags":
                flags = True
            else:
                model.err(loc, "unexpected word '%s' after the enumeration name" % w)
        e = EnumDef(words[1], flags, loc)
        add_type(model, model.enums, e, loc)
        return e, None
    if head == "interface":
        if len(words) != 2 or not NAME_RE.match(words[1]):
            model.err(loc, "expected 'interface Name'")
            return None, None
        i = InterfaceDef(words[1], loc)
        add_type(model, model.interfaces, i, loc)
        return i, None
    if head == "class":
        m = re.match(r"^class\s+([A-Za-z_]\w*)\s*:\s*([A-Za-z_]\w*)\s*(.*)$", line)
        if not m:
            model.err(loc, "expected 'class Name : Base [abstract] [implements I1, I2]'")
            return None, None
        name, base, tail = m.group(1), m.group(2), m.group(3)
        abstract, implements = False, []
        words = tail.replace(",", " ").split()
        i = 0
        while i < len(words):
            if words[i] == "abstract":
                abstract = True
            elif words[i] == "implements":
                implements.extend(words[i + 1:])
                if not words[i + 1:]:
                    model.err(loc, "'implements' needs at least one interface")
                break
            else:
                model.err(loc, "unexpected word '%s' in the class header" % words[i])
            i += 1
        if name == ROOT:
            model.err(loc, "%s is the hand-written root and cannot be declared" % ROOT)
            return None, None
        c = ClassDef(name, base, abstract, implements, loc)
        add_type(model, model.classes, c, loc)
        model.order.append(c)
        return c, None
    if head == "extend":
        if len(words) != 2 or not NAME_RE.match(words[1]):
            model.err(loc, "expected 'extend ClassName'")
            return None, None
        ext = {"name": words[1], "fields": [], "methods": [], "loc": loc}
        model.extends.append(ext)
        return ext, None
    model.err(loc, "unknown declaration '%s' (expected class, enum, interface or extend)" % head)
    return None, None


def add_type(model, table, item, loc):
    name = item.name
    for t in (model.classes, model.enums, model.interfaces):
        if name in t:
            model.err(loc, "'%s' is already declared at %s" % (name, t[name].loc))
            return
    if name in CPP_KEYWORDS or not NAME_RE.match(name):
        model.err(loc, "'%s' cannot be a type name" % name)
        return
    table[name] = item


def parse_member(cur, text, loc, model):
    if isinstance(cur, EnumDef):
        m = re.match(r"^([A-Za-z_]\w*)\s*=\s*(-?0[xX][0-9A-Fa-f]+|-?\d+)\s*(.*)$", text)
        if not m:
            model.err(loc, "expected 'Member = value' in enumeration %s" % cur.name)
            return
        name, value = m.group(1), int(m.group(2), 0)
        words = m.group(3).split()
        _, aliases = parse_suffixes(words, loc, model, False)
        cur.members.append((name, value, loc))
        for a in aliases:
            cur.aliases.append((a, value, loc))
        return
    if isinstance(cur, InterfaceDef):
        m = re.match(r"^([A-Za-z_]\w*)\s*:\s*([A-Za-z_]\w*)$", text)
        if not m:
            model.err(loc, "expected 'Property: Type' in interface %s" % cur.name)
            return
        cur.props.append((m.group(1), m.group(2), loc))
        return
    words = text.split(None, 1)
    kw, rest = words[0], (words[1] if len(words) > 1 else "")
    is_ext = isinstance(cur, dict)
    if kw in FIELD_KINDS:
        f = parse_field(kw, rest, loc, model)
        if f:
            (cur["fields"] if is_ext else cur.fields).append(f)
        return
    if kw == "method":
        decl = rest.strip()
        if not (decl.endswith(";") or decl.endswith("}")):
            model.err(loc, "a method declaration ends with ';' (or with an inline body '{ ... }')")
            decl += ";"
        (cur["methods"] if is_ext else cur.methods).append(decl)
        return
    if kw == "visit" and not is_ext:
        if cur.visit is not None:
            model.err(loc, "second visit line for %s" % cur.name)
        cur.visit = [w.strip() for w in rest.split(",") if w.strip()]
        cur.visit_loc = loc
        return
    if kw == "literaltype" and not is_ext:
        cur.literaltype = rest.strip()
        cur.literaltype_loc = loc
        return
    model.err(loc, "unknown member line '%s'" % kw)


def resolve(model):
    # extensions: add fields that are not there yet; identical ones are accepted once.
    for ext in model.extends:
        c = model.classes.get(ext["name"])
        if c is None:
            model.err(ext["loc"], "extend: unknown class '%s'" % ext["name"])
            continue
        for f in ext["fields"]:
            old = next((g for g in c.fields if g.name == f.name), None)
            if old is None:
                c.fields.append(f)
            elif not old.same_shape(f):
                model.err(f.loc, "extend: %s.%s is already declared differently at %s"
                          % (c.name, f.name, old.loc))
            else:
                for a in f.aliases:
                    if a not in old.aliases:
                        old.aliases.append(a)
        for m in ext["methods"]:
            if m not in c.methods:
                c.methods.append(m)

    for c in model.order:
        for f in c.fields:
            f.owner = c
        if c.base_name == ROOT:
            c.base = None
        elif c.base_name in model.classes:
            c.base = model.classes[c.base_name]
            c.base.subclasses.append(c)
        else:
            what = "an enumeration" if c.base_name in model.enums else (
                "an interface" if c.base_name in model.interfaces else "unknown")
            model.err(c.loc, "base class '%s' of %s is %s" % (c.base_name, c.name, what))
            c.base_name = ROOT

    # cycles
    for c in model.order:
        seen, x = set(), c
        while x is not None:
            if x.name in seen:
                model.err(c.loc, "class %s is its own base" % c.name)
                c.base = None
                break
            seen.add(x.name)
            x = x.base

    for c in model.order:
        check_class(model, c)
    for c in model.order:
        check_visit(model, c)
    for e in model.enums.values():
        check_enum(model, e)
    for i in model.interfaces.values():
        for pname, ptype, ploc in i.props:
            if ptype not in model.classes and ptype not in model.interfaces:
                model.err(ploc, "unknown type '%s' of %s.%s" % (ptype, i.name, pname))
    for c in model.order:
        if c.abstract and not has_concrete_descendant(c):
            model.err(c.loc, "abstract class %s has no concrete descendant" % c.name)
        if not c.abstract and c.methods:
            for m in c.methods:
                if re.search(r"=\s*0\s*;$", m):
                    model.err(c.loc, "concrete class %s declares a pure method" % c.name)


def has_concrete_descendant(c):
    return any((not s.abstract) or has_concrete_descendant(s) for s in c.subclasses)


def check_enum(model, e):
    names, values = set(), {}
    for n, v, loc in e.members:
        if n in names:
            model.err(loc, "duplicate member %s.%s" % (e.name, n))
        names.add(n)
        if not -2**31 <= v < 2**31:
            model.err(loc, "value of %s.%s does not fit 32 bits" % (e.name, n))
        if v in values and not e.flags:
            model.err(loc, "%s.%s repeats the value %d of %s (use 'alias')" % (e.name, n, v, values[v]))
        values.setdefault(v, n)
    for a, v, loc in e.aliases:
        if a in names:
            model.err(loc, "alias %s.%s is already a member" % (e.name, a))
        names.add(a)
    if not e.members:
        model.err(e.loc, "enumeration %s has no members" % e.name)


def check_class(model, c):
    own = {}
    dropped = []
    for f in c.fields:
        if f.name in own:
            model.err(f.loc, "duplicate field %s.%s" % (c.name, f.name))
            dropped.append(f)
            continue
        own[f.name] = f
        if f.name in RESERVED_MEMBERS or f.name in CPP_KEYWORDS or f.name == c.name:
            model.err(f.loc, "field name '%s' clashes with a C++ member of %s" % (f.name, c.name))
            dropped.append(f)
            continue
        base_f = c.base.find_field(f.name) if c.base else None
        if base_f is not None:
            model.err(f.loc, "field %s.%s hides the field of %s" % (c.name, f.name, base_f.owner.name))
            dropped.append(f)
            continue
        if f.kind in ("child", "list"):
            if f.type not in model.classes and f.type not in model.interfaces and f.type != ROOT:
                what = "an enumeration" if f.type in model.enums else "unknown"
                model.err(f.loc, "type '%s' of %s.%s is %s (a node class or interface is needed)"
                          % (f.type, c.name, f.name, what))
                f.type = ROOT
        elif f.kind == "enum":
            if f.type not in model.enums:
                model.err(f.loc, "type '%s' of %s.%s is not an enumeration" % (f.type, c.name, f.name))
                f.kind, f.type = "int", "int"
        elif f.kind == "optional":
            if f.type not in ("int", "bool") and f.type not in model.enums:
                model.err(f.loc, "optional %s.%s needs int, bool or an enumeration, not '%s'"
                          % (c.name, f.name, f.type))
                f.type = "int"
        for a in f.aliases:
            if a in own or a in RESERVED_MEMBERS or a == c.name:
                model.err(f.loc, "alias '%s' of %s.%s clashes" % (a, c.name, f.name))
    for i in c.implements:
        iface = model.interfaces.get(i)
        if iface is None:
            model.err(c.loc, "%s implements unknown interface '%s'" % (c.name, i))
            continue
        for pname, ptype, ploc in iface.props:
            f = c.find_field(pname)
            if f is None or f.kind != "child" or f.type != ptype:
                model.err(c.loc, "%s implements %s but has no field 'child %s: %s'"
                          % (c.name, i, pname, ptype))
                c.broken_implements.add(i)
    if c.literaltype is not None:
        lt = model.enums.get("LiteralType")
        if lt is None:
            model.err(c.literaltype_loc, "literaltype needs the enumeration LiteralType")
        else:
            member = literal_member(lt, c.literaltype)
            if member is None:
                model.err(c.literaltype_loc, "'%s' is not a member of LiteralType" % c.literaltype)
            c.literaltype = member
        if c.abstract:
            model.err(c.literaltype_loc, "abstract class %s cannot carry a literal type" % c.name)
            c.literaltype = None
    for f in dropped:
        c.fields.remove(f)
        for a in list(f.aliases):
            f.aliases.remove(a)


def check_visit(model, c):
    before = len(model.errors)
    visit_sequence(model, c, report=True)
    if len(model.errors) != before:
        c.visit = None      # lenient builds fall back to the default order


def literal_member(enum, name):
    names = [m[0] for m in enum.members] + [a[0] for a in enum.aliases]
    if name in names:
        return name
    if name.endswith("Literal") and name[:-7] in names:
        return name[:-7]
    return None


def visit_plan(c):
    """The steps of c's AcceptChildren: ('base',) or ('field', Field)."""
    if c.visit is None:
        steps = []
        if c.base is not None and visit_sequence(None, c.base):
            steps.append(("base",))
        for f in c.fields:
            if f.is_node and not f.novisit:
                steps.append(("field", f))
        return steps
    steps = []
    for name in c.visit:
        if name == "base":
            steps.append(("base",))
        else:
            steps.append(("field", c.find_field(name)))
    return steps


def visit_sequence(model, c, report=False):
    """The full list of fields visited by c's AcceptChildren, in order."""
    if c.visit is None:
        seq = visit_sequence(None, c.base) if c.base else []
        seq = list(seq)
        for f in c.fields:
            if f.is_node and not f.novisit:
                seq.append(f)
        return seq
    seq = []
    for name in c.visit:
        if name == "base":
            if c.base is None:
                if report:
                    model.err(c.visit_loc, "%s: 'base' in the visit line, but the base is %s" % (c.name, ROOT))
                continue
            seq.extend(visit_sequence(None, c.base))
            continue
        f = c.find_field(name)
        if f is None:
            if report:
                model.err(c.visit_loc, "%s: visit names unknown field '%s'" % (c.name, name))
            continue
        if not f.is_node:
            if report:
                model.err(c.visit_loc, "%s: visit names '%s', which is not a child or list" % (c.name, name))
            continue
        if f.novisit:
            if report:
                model.err(c.visit_loc, "%s: visit names '%s', which is marked novisit" % (c.name, name))
            continue
        seq.append(f)
    if report:
        counts = {}
        for f in seq:
            counts[f.name] = counts.get(f.name, 0) + 1
        for name, n in counts.items():
            if n > 1:
                model.err(c.visit_loc, "%s: field '%s' is visited %d times" % (c.name, name, n))
        for f in c.all_fields():
            if f.is_node and not f.novisit and f.name not in counts:
                model.err(c.visit_loc, "%s: visited field '%s' (of %s) is missing from the visit line"
                          % (c.name, f.name, f.owner.name))
    return seq


def load(defs_dir):
    model = Model()
    files = sorted(p for p in os.listdir(defs_dir) if p.endswith(".tree"))
    if not files:
        model.errors.append("%s: no .tree files" % defs_dir)
        return model, files
    for p in files:
        parse_file(os.path.join(defs_dir, p), model)
    resolve(model)
    number_kinds(model)
    return model, files


def number_kinds(model):
    """Numbers every class in pre-order of the hierarchy, so that a class's subtree is
    one contiguous range of NodeKind values (IsA is a range test)."""
    roots = [c for c in model.order if c.base is None]
    roots.sort(key=lambda c: c.name)
    counter = [1]   # 0 is TSqlFragment

    def walk(c):
        c.kind_index = counter[0]
        counter[0] += 1
        for s in sorted(c.subclasses, key=lambda x: x.name):
            walk(s)
        c.kind_last = counter[0] - 1

    for r in roots:
        walk(r)
    model.kind_count = counter[0]


def totals(model):
    classes = len(model.classes) + 1
    concrete = sum(1 for c in model.classes.values() if not c.abstract)
    return {
        "classes": classes,
        "concrete": concrete,
        "abstract": classes - concrete,
        "enumerations": len(model.enums),
        "interfaces": len(model.interfaces),
    }


def read_expected(defs_dir):
    path = os.path.join(defs_dir, "EXPECTED-CLASSES.txt")
    if not os.path.exists(path):
        return None
    out = {}
    with open(path, encoding="utf-8") as fh:
        for line in fh:
            line = strip_comment(line).strip()
            if not line:
                continue
            words = line.split()
            out[words[0]] = words[1] if len(words) > 1 else "concrete"
    return out


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description="kelvra syntax-tree generator")
    ap.add_argument("defs", nargs="*", default=[os.path.join(here, "..", "src", "tsql", "tree", "defs")])
    ap.add_argument("--check", action="store_true", help="validate only")
    ap.add_argument("--missing", action="store_true", help="list classes not declared yet")
    ap.add_argument("--tree-out", help="output folder of the generated tree sources")
    ap.add_argument("--visitor-out", help="output folder of the generated visitor sources")
    ap.add_argument("--list-outputs", action="store_true", help="print the generated file names and stop")
    ap.add_argument("--lenient", action="store_true",
                    help="generate despite problems (they become warnings and a failing test)")
    args = ap.parse_args(argv)
    if args.list_outputs:
        tree, visitor = output_names()
        print(";".join(["tree/" + n for n in tree] + ["visitor/" + n for n in visitor]))
        return 0

    if len(args.defs) > 1:
        if not args.check or args.tree_out:
            print("gen_tree: several folders can only be checked (--check)", file=sys.stderr)
            return 2
        status = 0
        for d in args.defs:
            print("== %s" % d)
            sys.stdout.flush()
            sub = ["--check"] + (["--missing"] if args.missing else []) + [d]
            status = max(status, main(sub))
            sys.stdout.flush()
            sys.stderr.flush()
        return status
    args.defs = args.defs[0]
    model, files = load(args.defs)
    for e in model.errors:
        print(("warning: " if args.lenient else "") + e, file=sys.stderr)
    if model.errors:
        print("gen_tree: %d problem(s) in %d file(s)" % (len(model.errors), len(files)), file=sys.stderr)
    if model.errors and not args.lenient and (args.check or not args.tree_out):
        if args.missing:
            report_missing(model, args.defs)
        return 1
    if model.errors and not args.lenient:
        return 1
    if not hasattr(model, "kind_count"):
        number_kinds(model)
    t = totals(model)
    if args.check or not args.tree_out:
        print("gen_tree: %d files valid: %d classes (%d concrete, %d abstract), %d enumerations, %d interfaces"
              % (len(files), t["classes"], t["concrete"], t["abstract"], t["enumerations"], t["interfaces"]))
        if (t["classes"], t["concrete"]) != (EXPECTED_CLASSES, EXPECTED_CONCRETE):
            print("gen_tree: the complete tree has %d classes (%d concrete): %d still to describe"
                  % (EXPECTED_CLASSES, EXPECTED_CONCRETE, EXPECTED_CLASSES - t["classes"]))
        if args.missing:
            report_missing(model, args.defs)
        if not args.tree_out:
            return 0
    emit(model, args.tree_out, args.visitor_out or args.tree_out, t)
    return 0


def report_missing(model, defs_dir):
    expected = read_expected(defs_dir)
    if expected is None:
        print("gen_tree: no EXPECTED-CLASSES.txt")
        return
    declared = dict((c.name, "abstract" if c.abstract else "concrete") for c in model.classes.values())
    missing = sorted(n for n in expected if n not in declared and n != ROOT)
    unknown = sorted(n for n in declared if n not in expected)
    wrong = sorted(n for n in declared if n in expected and expected[n] != declared[n])
    print("missing (%d): %s" % (len(missing), " ".join(missing)))
    print("not in the expected list (%d): %s" % (len(unknown), " ".join(unknown)))
    print("abstract/concrete differs (%d): %s" % (len(wrong), " ".join(wrong)))


# ---------------------------------------------------------------- emitter


Q = "::kelvra::tsql::"
TREE_CHUNKS = 6
VISITOR_CHUNKS = 4
DUMPER_CHUNKS = 3
HEADER_NOTE = "// Generated by tools/gen_tree.py from src/tsql/tree/defs/*.tree. Do not edit.\n"


def cpp_type(model, f):
    if f.kind == "child":
        return "%s%s*" % (Q, f.type)
    if f.kind == "list":
        return "%sNodeList<%s%s>" % (Q, Q, f.type)
    if f.kind == "enum":
        return Q + f.type
    if f.kind == "flag":
        return "bool"
    if f.kind == "text":
        return "::kelvra::text::StringView"
    if f.kind == "int":
        return "std::int32_t"
    if f.kind == "optional":
        inner = {"int": "std::int32_t", "bool": "bool"}.get(f.type, Q + f.type)
        return "std::optional<%s>" % inner
    raise AssertionError(f.kind)


def member(f):
    return "m_" + f.name


def sorted_classes(model):
    """Classes in NodeKind order (pre-order of the hierarchy: bases first)."""
    return sorted(model.classes.values(), key=lambda c: c.kind_index)


def interface_roots(model, iface):
    """The classes that declare `iface` themselves (their subclasses inherit it)."""
    return [c for c in sorted_classes(model)
            if iface.name in c.implements and iface.name not in c.broken_implements
            and not any(iface.name in a.implements for a in c.chain()[1:])]


def own_interfaces(c):
    out = []
    for i in c.implements:
        if i in c.broken_implements or i in out:
            continue
        if any(i in a.implements for a in c.chain()[1:]):
            continue
        out.append(i)
    return out


def iface_prop_names(model, c):
    names = set()
    for a in c.chain():
        for i in own_interfaces(a):
            for pname, _, _ in model.interfaces[i].props:
                names.add(pname)
    return names


def write_if_changed(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if os.path.exists(path):
        with open(path, encoding="utf-8") as fh:
            if fh.read() == text:
                return
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as fh:
        fh.write(text)
    os.replace(tmp, path)


def chunked(items, n):
    out = [[] for _ in range(n)]
    size = (len(items) + n - 1) // n if items else 0
    for i, it in enumerate(items):
        out[min(i // size, n - 1) if size else 0].append(it)
    return out


def gen_kind_header(model, t):
    L = [HEADER_NOTE, "#pragma once\n\n#include <cstdint>\n#include <string_view>\n\n#include \"tsql/tree/Fragment.h\"\n\n",
         "namespace kelvra::tsql {\n\n"]
    L.append("enum class NodeKind : std::int32_t {\n    TSqlFragment = 0,\n")
    for c in sorted_classes(model):
        L.append("    %s = %d,\n" % (c.name, c.kind_index))
    L.append("};\n\ninline constexpr std::int32_t kNodeKindCount = %d;\n\n" % model.kind_count)
    L.append("// The class name of a node kind (empty for a value that names no class).\n")
    L.append("std::string_view NodeKindName(NodeKind kind);\n")
    L.append("// True for the kinds of concrete classes.\nbool IsConcreteKind(NodeKind kind);\n")
    L.append("// The kind of the direct base class (TSqlFragment for TSqlFragment itself and for values\n")
    L.append("// that name no class).\nNodeKind BaseKind(NodeKind kind);\n")
    L.append("// A new node of a concrete kind, made in `arena` without a token list; null for the kind\n")
    L.append("// of an abstract class or a value that names no class.\n")
    L.append("TSqlFragment* CreateFragmentOfKind(TreeArena& arena, NodeKind kind);\n")
    L.append("// Has the node's children that its AcceptChildren leaves out (the novisit fields) accept\n")
    L.append("// `visitor`, in declaration order: for a walk that must reach every node the tree stores.\n")
    L.append("void AcceptUnvisitedChildren(TSqlFragment* node, TSqlFragmentVisitor* visitor);\n\n")
    for c in sorted_classes(model):
        L.append("class %s;\n" % c.name)
    for i in sorted(model.interfaces):
        L.append("class %s;\n" % i)
    L.append("\n// Totals of the described hierarchy (TSqlFragment included in the classes).\n")
    L.append("inline constexpr int kTreeClassCount = %d;\n" % t["classes"])
    L.append("inline constexpr int kTreeConcreteClassCount = %d;\n" % t["concrete"])
    L.append("inline constexpr int kTreeAbstractClassCount = %d;\n" % t["abstract"])
    L.append("inline constexpr int kTreeEnumerationCount = %d;\n" % t["enumerations"])
    L.append("inline constexpr int kTreeInterfaceCount = %d;\n" % t["interfaces"])
    L.append("// The problems the generator found in the descriptions (empty when they are sound).\n")
    L.append("extern const char* const kTreeDefinitionProblems[];\nextern const int kTreeDefinitionProblemCount;\n")
    L.append("\n}  // namespace kelvra::tsql\n")
    return "".join(L)


def enum_values(e):
    return [(n, v) for n, v, _ in e.members] + [(a, v) for a, v, _ in e.aliases]


def gen_enums_header(model):
    L = [HEADER_NOTE, "#pragma once\n\n#include <cstdint>\n#include <string>\n\nnamespace kelvra::tsql {\n\n"]
    for name in sorted(model.enums):
        e = model.enums[name]
        L.append("enum class %s : std::int32_t {\n" % name)
        for n, v in enum_values(e):
            L.append("    %s = %d,\n" % (n, v))
        L.append("};\n")
        L.append("// The member name of a value (flags: members joined by '|'; the number when unnamed).\n")
        L.append("std::string ToString(%s value);\n" % name)
        if e.flags:
            for op in ("|", "&", "^"):
                L.append("constexpr %s operator%s(%s a, %s b) { return static_cast<%s>(static_cast<std::int32_t>(a) %s static_cast<std::int32_t>(b)); }\n"
                         % (name, op, name, name, name, op))
                L.append("constexpr %s& operator%s=(%s& a, %s b) { return a = a %s b; }\n" % (name, op, name, name, op))
            L.append("constexpr %s operator~(%s a) { return static_cast<%s>(~static_cast<std::int32_t>(a)); }\n" % (name, name, name))
            L.append("constexpr bool HasFlag(%s value, %s flag) { return (static_cast<std::int32_t>(value) & static_cast<std::int32_t>(flag)) == static_cast<std::int32_t>(flag); }\n" % (name, name))
        L.append("\n")
    L.append("}  // namespace kelvra::tsql\n")
    return "".join(L)


def gen_enums_source(model):
    L = [HEADER_NOTE, "#include \"tsql/tree/GeneratedEnums.h\"\n\nnamespace kelvra::tsql {\n\n"]
    for name in sorted(model.enums):
        e = model.enums[name]
        L.append("std::string ToString(%s value) {\n    switch (static_cast<std::int32_t>(value)) {\n" % name)
        seen = set()
        for n, v, _ in e.members:
            if v in seen:
                continue
            seen.add(v)
            L.append("        case %d: return \"%s\";\n" % (v, n))
        L.append("        default: break;\n    }\n")
        if e.flags:
            bits = [(n, v) for n, v, _ in e.members if v > 0 and (v & (v - 1)) == 0]
            L.append("    std::int32_t rest = static_cast<std::int32_t>(value);\n    std::string out;\n")
            for n, v in bits:
                L.append("    if (rest & %d) { out += out.empty() ? \"%s\" : \"|%s\"; rest &= ~%d; }\n" % (v, n, n, v))
            L.append("    if (rest != 0) { out += out.empty() ? \"\" : \"|\"; out += std::to_string(rest); }\n")
            L.append("    return out;\n}\n\n")
        else:
            L.append("    return std::to_string(static_cast<std::int32_t>(value));\n}\n\n")
    L.append("}  // namespace kelvra::tsql\n")
    return "".join(L)


def accessor_lines(model, c, f, iface_props):
    T = cpp_type(model, f)
    m = member(f)
    virt = " override" if f.name in iface_props else ""
    out = []
    names = [f.name] + f.aliases
    for i, n in enumerate(names):
        ov = virt if i == 0 else ""
        if f.kind == "list":
            out.append("    %s& %s() { return %s; }\n" % (T, n, m))
            out.append("    const %s& %s() const { return %s; }\n" % (T, n, m))
        elif f.kind == "child":
            out.append("    %s %s() const%s { return %s; }\n" % (T, n, ov, m))
            out.append("    void Set%s(%s value)%s;\n" % (n, T, ov))
        else:
            out.append("    %s %s() const { return %s; }\n" % (T, n, m))
            out.append("    void Set%s(%s value) { %s = value; }\n" % (n, T, m))
    return out


def fragment_expr(model, f, var):
    if f.type in model.interfaces:
        return "%s ? %s->AsFragment() : nullptr" % (var, var)
    return var


def member_decl(model, f):
    T = cpp_type(model, f)
    init = {"child": " = nullptr", "list": "", "enum": "{}", "flag": " = false", "text": "{}",
            "int": " = 0", "optional": "{}"}[f.kind]
    return "    %s %s%s;\n" % (T, member(f), init)


def overrides_accept_children(c):
    if c.visit is not None:
        return True
    return any(f.is_node and not f.novisit for f in c.fields)


def gen_nodes_header(model):
    L = [HEADER_NOTE, "#pragma once\n\n#include <cstdint>\n#include <optional>\n#include <string>\n#include <string_view>\n\n",
         "#include \"tsql/text/Text.h\"\n#include \"tsql/tree/Fragment.h\"\n#include \"tsql/tree/GeneratedEnums.h\"\n",
         "#include \"tsql/tree/GeneratedNodeKind.h\"\n#include \"tsql/tree/NodeList.h\"\n#include \"tsql/tree/TreeArena.h\"\n\n",
         "namespace kelvra::tsql {\n\n"]
    for name in sorted(model.interfaces):
        iface = model.interfaces[name]
        L.append("class %s {\npublic:\n" % name)
        for pname, ptype, _ in iface.props:
            T = "%s%s*" % (Q, ptype)
            L.append("    virtual %s %s() const = 0;\n    virtual void Set%s(%s value) = 0;\n" % (T, pname, pname, T))
        L.append("    virtual %sTSqlFragment* AsFragment() = 0;\n" % Q)
        L.append("    // True for the kinds of the classes that implement the interface.\n")
        L.append("    static bool IsKind(NodeKind kind);\n")
        L.append("    // The node as this interface, or null when its class does not implement it.\n")
        L.append("    static %s* FromFragment(%sTSqlFragment* node);\n\n" % (name, Q))
        L.append("protected:\n    ~%s() = default;\n};\n\n" % name)
    for c in sorted_classes(model):
        base = c.base.name if c.base else ROOT
        bases = ["public %s%s" % (Q, base)] + ["public %s%s" % (Q, i) for i in own_interfaces(c)]
        L.append("class %s : %s {\npublic:\n" % (c.name, ", ".join(bases)))
        L.append("    static constexpr NodeKind kKind = NodeKind::%s;\n" % c.name)
        L.append("    static constexpr bool IsKind(NodeKind kind) {\n        return static_cast<std::int32_t>(kind) >= %d && static_cast<std::int32_t>(kind) <= %d;\n    }\n"
                 % (c.kind_index, c.kind_last))
        if not c.abstract:
            L.append("    %s() : %s(NodeKind::%s) {}\n" % (c.name, c.name, c.name))
        props = iface_prop_names(model, c)
        for f in c.fields:
            L.extend(accessor_lines(model, c, f, props))
        if own_interfaces(c):
            L.append("    %sTSqlFragment* AsFragment() override { return this; }\n" % Q)
        if c.literaltype:
            L.append("    %sLiteralType LiteralType() const override { return %sLiteralType::%s; }\n" % (Q, Q, c.literaltype))
        for m in c.methods:
            L.append("    %s\n" % m)
        if not c.abstract:
            L.append("    void Accept(%sTSqlFragmentVisitor* visitor) override;\n" % Q)
        if overrides_accept_children(c):
            L.append("    void AcceptChildren(%sTSqlFragmentVisitor* visitor) override;\n" % Q)
        L.append("\nprotected:\n    explicit %s(NodeKind kind) : %s%s(kind) {}\n" % (c.name, Q, base))
        if c.fields:
            L.append("\nprivate:\n")
            for f in c.fields:
                L.append(member_decl(model, f))
        L.append("};\n\n")
    L.append("// Child setters: widen the owner over the child, then store it.\n")
    for c in sorted_classes(model):
        for f in c.fields:
            if f.kind != "child":
                continue
            T = cpp_type(model, f)
            for n in [f.name] + f.aliases:
                L.append("inline void %s::Set%s(%s value) { UpdateTokenInfo(%s); %s = value; }\n"
                         % (c.name, n, T, fragment_expr(model, f, "value"), member(f)))
    L.append("\n}  // namespace kelvra::tsql\n")
    return "".join(L)


def accept_children_body(model, c):
    L = ["void %s::AcceptChildren(TSqlFragmentVisitor* visitor) {\n" % c.name]
    for step in visit_plan(c):
        if step[0] == "base":
            if c.base is not None:
                L.append("    %s::AcceptChildren(visitor);\n" % c.base.name)
            continue
        f = step[1]
        if f is None or not f.is_node or f.novisit:
            continue
        L.append(accept_field(model, f, "", "    "))
    L.append("}\n\n")
    return "".join(L)


def accept_field(model, f, owner, indent):
    """The lines that have the child (or each node of the list) in field f accept the visitor;
    `owner` prefixes the getter (empty for the node's own)."""
    if f.kind == "child":
        target = "child->AsFragment()" if f.type in model.interfaces else "child"
        return "%sif (auto* child = %s%s()) %s->Accept(visitor);\n" % (indent, owner, f.name, target)
    target = "list[i]->AsFragment()" if f.type in model.interfaces else "list[i]"
    return ("%s{\n%s    const auto& list = %s%s();\n%s    for (std::int32_t i = 0, n = list.Count(); i < n; ++i) %s->Accept(visitor);\n%s}\n"
            % (indent, indent, owner, f.name, indent, target, indent))


def gen_nodes_source(model, classes, first, problems):
    L = [HEADER_NOTE, "#include <type_traits>\n\n#include \"tsql/tree/GeneratedNodes.h\"\n#include \"tsql/tree/StackGuard.h\"\n",
         "#include \"tsql/visitor/GeneratedVisitor.h\"\n\nnamespace kelvra::tsql {\n\n"]
    for c in classes:
        if not c.abstract:
            L.append("static_assert(std::is_trivially_destructible_v<%s>);\n" % c.name)
            L.append("void %s::Accept(TSqlFragmentVisitor* visitor) {\n    if (visitor == nullptr) return;\n    CheckStackDepth();\n    visitor->ExplicitVisit(this);\n}\n\n" % c.name)
        if overrides_accept_children(c):
            L.append(accept_children_body(model, c))
    if first:
        allc = sorted_classes(model)
        L.append("std::string_view NodeKindName(NodeKind kind) {\n    static constexpr std::string_view names[] = {\n        \"TSqlFragment\",\n")
        for c in allc:
            L.append("        \"%s\",\n" % c.name)
        L.append("    };\n    auto i = static_cast<std::int32_t>(kind);\n    return i >= 0 && i < kNodeKindCount ? names[i] : std::string_view();\n}\n\n")
        L.append("bool IsConcreteKind(NodeKind kind) {\n    static constexpr bool concrete[] = {\n        false,\n")
        for c in allc:
            L.append("        %s,\n" % ("false" if c.abstract else "true"))
        L.append("    };\n    auto i = static_cast<std::int32_t>(kind);\n    return i >= 0 && i < kNodeKindCount && concrete[i];\n}\n\n")
        L.append("NodeKind BaseKind(NodeKind kind) {\n    static constexpr NodeKind bases[] = {\n        NodeKind::TSqlFragment,\n")
        for c in allc:
            L.append("        NodeKind::%s,\n" % (c.base.name if c.base else ROOT))
        L.append("    };\n    auto i = static_cast<std::int32_t>(kind);\n    return i >= 0 && i < kNodeKindCount ? bases[i] : NodeKind::TSqlFragment;\n}\n\n")
        L.append("TSqlFragment* CreateFragmentOfKind(TreeArena& arena, NodeKind kind) {\n    switch (kind) {\n")
        for c in allc:
            if not c.abstract:
                L.append("        case NodeKind::%s: return arena.New<%s>();\n" % (c.name, c.name))
        L.append("        default: return nullptr;\n    }\n}\n\n")
        L.append("void AcceptUnvisitedChildren(TSqlFragment* fragment, TSqlFragmentVisitor* visitor) {\n")
        L.append("    if (fragment == nullptr || visitor == nullptr) return;\n    switch (fragment->FragmentKind()) {\n")
        for c in allc:
            unvisited = [f for f in c.all_fields() if f.is_node and f.novisit]
            if c.abstract or not unvisited:
                continue
            L.append("        case NodeKind::%s: {\n            auto* node = static_cast<%s*>(fragment);\n" % (c.name, c.name))
            for f in unvisited:
                L.append(accept_field(model, f, "node->", "            "))
            L.append("            return;\n        }\n")
        L.append("        default: return;\n    }\n}\n\n")
        for name in sorted(model.interfaces):
            roots = interface_roots(model, model.interfaces[name])
            L.append("bool %s::IsKind(NodeKind kind) {\n    return false" % name)
            for r in roots:
                L.append(" || %s::IsKind(kind)" % r.name)
            L.append(";\n}\n\n")
            L.append("%s* %s::FromFragment(TSqlFragment* node) {\n    if (node == nullptr) return nullptr;\n" % (name, name))
            for r in roots:
                L.append("    if (%s::IsKind(node->FragmentKind())) return static_cast<%s*>(node);\n" % (r.name, r.name))
            L.append("    return nullptr;\n}\n\n")
        L.append("const char* const kTreeDefinitionProblems[] = {\n")
        for p in problems:
            L.append("    %s,\n" % c_string(p))
        L.append("    nullptr,\n};\nconst int kTreeDefinitionProblemCount = %d;\n\n" % len(problems))
    L.append("}  // namespace kelvra::tsql\n")
    return "".join(L)


def c_string(s):
    return '"' + s.replace("\\", "\\\\").replace('"', '\\"') + '"'


def gen_visitor_header(model):
    L = [HEADER_NOTE, "#pragma once\n\n#include \"tsql/tree/GeneratedNodeKind.h\"\n\nnamespace kelvra::tsql {\n\n"]
    L.append("""// The fragment visitor: a Visit operation for every node class and an ExplicitVisit
// operation for every concrete class.  A node's Accept calls ExplicitVisit for its own
// class, which makes the Visit calls for the node (with VisitBaseType set, once as
// each base class, the direct base first) and then calls the node's AcceptChildren.
// The default Visit of a class other than TSqlFragment forwards to the Visit of its
// direct base while VisitBaseType is clear and does nothing while it is set.
//
// A subclass that overrides some Visit overloads hides the others for calls made on
// the subclass itself: add `using TSqlFragmentVisitor::Visit;` where that matters.
class TSqlFragmentVisitor {
public:
    virtual ~TSqlFragmentVisitor() = default;

    bool VisitBaseType() const { return visitBaseType_; }
    void SetVisitBaseType(bool value) { visitBaseType_ = value; }

    virtual void Visit(TSqlFragment* node);
""")
    for c in sorted_classes(model):
        L.append("    virtual void Visit(%s* node);\n" % c.name)
    L.append("\n")
    for c in sorted_classes(model):
        if not c.abstract:
            L.append("    virtual void ExplicitVisit(%s* node);\n" % c.name)
    L.append("""
protected:
    explicit TSqlFragmentVisitor(bool visitBaseType = false) : visitBaseType_(visitBaseType) {}
    TSqlFragmentVisitor(const TSqlFragmentVisitor&) = default;
    TSqlFragmentVisitor& operator=(const TSqlFragmentVisitor&) = default;

private:
    bool visitBaseType_;
};

// A visitor for walks that act on concrete classes; it adds nothing to its base.
class TSqlConcreteFragmentVisitor : public TSqlFragmentVisitor {
protected:
    explicit TSqlConcreteFragmentVisitor(bool visitBaseType = false) : TSqlFragmentVisitor(visitBaseType) {}
};

}  // namespace kelvra::tsql
""")
    return "".join(L)


def gen_visitor_source(model, classes, first):
    L = [HEADER_NOTE, "#include \"tsql/tree/GeneratedNodes.h\"\n#include \"tsql/visitor/GeneratedVisitor.h\"\n\nnamespace kelvra::tsql {\n\n"]
    if first:
        L.append("void TSqlFragmentVisitor::Visit(TSqlFragment*) {}\n\n")
    for c in classes:
        base = c.base.name if c.base else ROOT
        L.append("void TSqlFragmentVisitor::Visit(%s* node) {\n    if (!visitBaseType_) Visit(static_cast<%s*>(node));\n}\n\n" % (c.name, base))
        if not c.abstract:
            L.append("void TSqlFragmentVisitor::ExplicitVisit(%s* node) {\n    if (visitBaseType_) {\n" % c.name)
            for a in c.chain()[1:]:
                L.append("        Visit(static_cast<%s*>(node));\n" % a.name)
            L.append("        Visit(static_cast<TSqlFragment*>(node));\n    }\n")
            L.append("    Visit(node);\n    node->AcceptChildren(this);\n}\n\n")
    L.append("}  // namespace kelvra::tsql\n")
    return "".join(L)


def dump_field_lines(model, f, var):
    g = "%s->%s()" % (var, f.name)
    if f.kind == "child":
        if f.type in model.interfaces:
            return "        writer.Child(\"%s\", %s ? %s->AsFragment() : nullptr);\n" % (f.name, g, g)
        return "        writer.Child(\"%s\", %s);\n" % (f.name, g)
    if f.kind == "list":
        if f.type in model.interfaces:
            return ("        {\n            const auto& list = %s;\n            writer.ListStart(\"%s\", list.Count());\n"
                    "            for (auto* item : list) writer.ListItem(item->AsFragment());\n            writer.ListEnd(list.Count());\n        }\n" % (g, f.name))
        return "        writer.List(\"%s\", %s);\n" % (f.name, g)
    if f.kind == "enum":
        return "        writer.Enum(\"%s\", static_cast<std::int32_t>(%s), ToString(%s));\n" % (f.name, g, g)
    if f.kind == "flag":
        return "        writer.Flag(\"%s\", %s);\n" % (f.name, g)
    if f.kind == "text":
        return "        writer.Text(\"%s\", %s);\n" % (f.name, g)
    if f.kind == "int":
        return "        writer.Int(\"%s\", %s);\n" % (f.name, g)
    if f.kind == "optional":
        if f.type == "bool":
            val = "*v ? \"true\" : \"false\""
        elif f.type == "int":
            val = "std::to_string(*v)"
        else:
            val = "ToString(*v)"
        return "        if (auto v = %s) writer.Value(\"%s\", %s);\n" % (g, f.name, val)
    raise AssertionError(f.kind)


def gen_dumper_source(model, classes, first, all_concrete):
    L = [HEADER_NOTE, "#include <string>\n\n#include \"tsql/tree/GeneratedNodes.h\"\n#include \"tsql/tree/TreeDumper.h\"\n\n",
         "namespace kelvra::tsql::dump_detail {\n\n"]
    if first:
        for c in all_concrete:
            L.append("void Dump%s(const %s* node, TreeDumpWriter& writer, bool children);\n" % (c.name, c.name))
        L.append("\n")
    for c in classes:
        fields = c.all_fields()
        L.append("void Dump%s(const %s* node, TreeDumpWriter& writer, bool children) {\n" % (c.name, c.name))
        attrs = [f for f in fields if not f.is_node]
        kids = [f for f in fields if f.is_node]
        L.append("    if (!children) {\n")
        for f in attrs:
            L.append(dump_field_lines(model, f, "node"))
        L.append("        (void)node;\n        (void)writer;\n    } else {\n")
        for f in kids:
            L.append(dump_field_lines(model, f, "node"))
        L.append("    }\n}\n\n")
    if first:
        L.append("void DumpNodeFields(const TSqlFragment* node, TreeDumpWriter& writer, bool children) {\n")
        L.append("    switch (node->FragmentKind()) {\n")
        for c in all_concrete:
            L.append("        case NodeKind::%s: Dump%s(static_cast<const %s*>(node), writer, children); break;\n" % (c.name, c.name, c.name))
        L.append("        default: break;\n    }\n}\n\n")
    L.append("}  // namespace kelvra::tsql::dump_detail\n")
    return "".join(L)


def output_names():
    tree = (["GeneratedStamp.txt", "GeneratedNodeKind.h", "GeneratedEnums.h", "GeneratedEnums.cpp", "GeneratedNodes.h"]
            + ["GeneratedNodes%d.cpp" % i for i in range(TREE_CHUNKS)]
            + ["GeneratedDumper%d.cpp" % i for i in range(DUMPER_CHUNKS)])
    visitor = ["GeneratedVisitor.h"] + ["GeneratedVisitor%d.cpp" % i for i in range(VISITOR_CHUNKS)]
    return tree, visitor


def emit(model, tree_out, visitor_out, t):
    classes = sorted_classes(model)
    files = {}
    files[os.path.join(tree_out, "GeneratedNodeKind.h")] = gen_kind_header(model, t)
    files[os.path.join(tree_out, "GeneratedEnums.h")] = gen_enums_header(model)
    files[os.path.join(tree_out, "GeneratedEnums.cpp")] = gen_enums_source(model)
    files[os.path.join(tree_out, "GeneratedNodes.h")] = gen_nodes_header(model)
    for i, part in enumerate(chunked(classes, TREE_CHUNKS)):
        files[os.path.join(tree_out, "GeneratedNodes%d.cpp" % i)] = gen_nodes_source(model, part, i == 0, model.errors)
    concrete = [c for c in classes if not c.abstract]
    for i, part in enumerate(chunked(concrete, DUMPER_CHUNKS)):
        files[os.path.join(tree_out, "GeneratedDumper%d.cpp" % i)] = gen_dumper_source(model, part, i == 0, concrete)
    files[os.path.join(visitor_out, "GeneratedVisitor.h")] = gen_visitor_header(model)
    for i, part in enumerate(chunked(classes, VISITOR_CHUNKS)):
        files[os.path.join(visitor_out, "GeneratedVisitor%d.cpp" % i)] = gen_visitor_source(model, part, i == 0)
    for path, text in files.items():
        write_if_changed(path, text)
    stamp = os.path.join(tree_out, "GeneratedStamp.txt")
    with open(stamp, "w", encoding="utf-8") as fh:
        fh.write("%d classes, %d problems\n" % (t["classes"], len(model.errors)))


if __name__ == "__main__":
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    sys.exit(main(sys.argv[1:]))
