#!/usr/bin/env python3
"""Writes cmake/link-order.txt: the functions a format runs, in the order the
linker lays them out in `kelvra` and `kelvra_bench`.

    tools/link_order.py [--build DIR] [--corpus DIR] [--out FILE]

Runs the release build under valgrind's callgrind:
  1. kelvra_bench's format job over the joined 1 MB scripts the memory stage
     writes (one of many batches, one of a single batch), and
  2. `kelvra --check` over a copy of the corpus,
and lists every function of the program (and of the C++ runtime the program
carries) that ran: first those the 1 MB formats ran, then those only the
corpus ran.  Within each group a function follows its hottest caller where
the two fit in a page, and the runs so made go hottest first (instructions
per byte of code).  The code a format touches then sits together in few
pages, and what runs together shares cache lines.

The list is data: a function renamed since it was made is only laid out
among the rest, never an error (see cmake/Kelvra.cmake).  Make it again after
large changes to the grammar, the printer or the tree.
"""

import argparse
import collections
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# The C++ runtime, which `kelvra` carries (and lays out with its own code).
RUNTIME = re.compile(r"/lib(stdc\+\+|gcc_s)[^/]*$")


def parse_callgrind(path, program):
    """Instructions in each function itself, and calls from function to
    function, of `program` and of the C++ runtime."""
    names = {"ob": {}, "fn": {}}
    placeable = {}
    cost = collections.Counter()
    calls = collections.Counter()
    ob = fn = cob = cfn = None
    skip_next = False
    spec = re.compile(r"^(c?)(ob|fn)=\((\d+)\)(?: (.*))?$")

    def ours(obj):
        if obj not in placeable:
            placeable[obj] = obj is not None and (os.path.realpath(obj) == program or bool(RUNTIME.search(obj)))
        return placeable[obj]

    def symbol(name):
        # callgrind marks recursion levels (f'2); stubs have no symbol, and
        # "(below main)" is callgrind's own
        name = re.sub(r"'\d+$", "", name)
        return None if name.startswith("0x") or " " in name else name

    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            line = line.rstrip("\n")
            m = spec.match(line)
            if m:
                callee, kind, ident, name = m.groups()
                table = names[kind]
                if name is not None:
                    table[ident] = name
                value = table.get(ident)
                if kind == "ob":
                    if callee:
                        cob = value
                    else:
                        ob = cob = value
                elif callee:
                    cfn = value
                else:
                    fn = value
                continue
            if line.startswith("calls="):
                skip_next = True  # the next cost line is the call's inclusive cost
                if fn and cfn and ours(ob) and ours(cob):
                    caller, target = symbol(fn), symbol(cfn)
                    if caller and target and caller != target:
                        calls[(caller, target)] += int(line[6:].split()[0])
                continue
            if not line or not (line[0].isdigit() or line[0] in "+-*"):
                continue
            if skip_next:
                skip_next = False
                cob = ob
                continue
            parts = line.split()
            if len(parts) >= 2 and fn is not None and ours(ob):
                name = symbol(fn)
                if name:
                    cost[name] += int(parts[1])
    return cost, calls


def function_sizes(program):
    """Bytes of each function in `program` (nm -S)."""
    out = subprocess.run(["nm", "-S", program], check=True, capture_output=True, text=True).stdout
    sizes = {}
    for line in out.splitlines():
        parts = line.split()
        if len(parts) == 4 and parts[2] in "tTwW":
            sizes[parts[3]] = max(sizes.get(parts[3], 0), int(parts[1], 16))
    return sizes


def layout(functions, cost, calls, sizes, page=4096):
    """Orders `functions` hottest first, each placed after its hottest caller
    where the two fit in a page (as in the C3 layout of hfsort): code that
    calls and is called runs close together."""
    if not functions:
        return []
    members = set(functions)
    caller_of = {}
    for (caller, callee), n in calls.items():
        if caller in members and callee in members and n > caller_of.get(callee, (None, 0))[1]:
            caller_of[callee] = (caller, n)
    cluster = {f: [f] for f in functions}
    size = {f: max(sizes.get(f, 64), 1) for f in functions}
    heat = {f: cost[f] for f in functions}
    head = {f: f for f in functions}  # function -> the head of its cluster
    for f in sorted(functions, key=lambda f: (-cost[f], f)):
        if f not in caller_of:
            continue
        into, mine = head[caller_of[f][0]], head[f]
        if into == mine or size[into] + size[mine] > page:
            continue
        # merge only while the result stays nearly as hot per byte as the caller's cluster
        if (heat[into] + heat[mine]) / (size[into] + size[mine]) * 8 < heat[into] / size[into]:
            continue
        for g in cluster[mine]:
            head[g] = into
        cluster[into] += cluster.pop(mine)
        size[into] += size.pop(mine)
        heat[into] += heat.pop(mine)
    heads = sorted(cluster, key=lambda h: (-heat[h] / size[h], h))
    return [f for h in heads for f in cluster[h]]


def callgrind(out, command, ok=(0,)):
    """The functions `command` runs; fd 3 (the format job's figures) goes nowhere."""
    r = subprocess.run(
        ["sh", "-c", 'exec "$@" 3>/dev/null', "sh", "valgrind", "--tool=callgrind", "--demangle=no",
         "--dump-instr=no", "--callgrind-out-file=" + out] + command,
        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if r.returncode not in ok:
        sys.exit(f"link_order.py: {' '.join(command)} ended with {r.returncode}")
    return parse_callgrind(out, os.path.realpath(command[0]))


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--build", default=os.path.join(ROOT, "build-release"))
    p.add_argument("--corpus", default=os.path.join(os.path.dirname(ROOT), "shared", "corpus"))
    p.add_argument("--out", default=os.path.join(ROOT, "cmake", "link-order.txt"))
    a = p.parse_args()
    kelvra = os.path.join(a.build, "kelvra")
    bench = os.path.join(a.build, "bench", "kelvra_bench")
    for exe in (kelvra, bench):
        if not os.access(exe, os.X_OK):
            sys.exit(f"link_order.py: no {exe} (build the release first)")
    if not shutil.which("valgrind"):
        sys.exit("link_order.py: needs valgrind")

    with tempfile.TemporaryDirectory(prefix="kelvra-order-") as tmp:
        joined = os.path.join(tmp, "joined")
        os.mkdir(joined)
        env = dict(os.environ, KELVRA_BENCH_JOINED_DIR=joined)
        subprocess.run([bench, "memory"], check=True, env=env, stdout=subprocess.DEVNULL)
        formats, calls = collections.Counter(), collections.Counter()
        for name in ("memory-1mb-batches.sql", "memory-1mb-one.sql"):
            script = os.path.join(joined, name)
            if not os.path.exists(script):
                sys.exit(f"link_order.py: the memory stage wrote no {name}")
            cost, edges = callgrind(os.path.join(tmp, "format.out"), [bench, "--child-job", "format", script, "3"])
            formats += cost
            calls += edges
        corpus = os.path.join(tmp, "corpus")
        shutil.copytree(a.corpus, corpus)
        # --check ends with 1 when a file would change: expected here.
        rest, edges = callgrind(os.path.join(tmp, "corpus.out"), [kelvra, "--check", corpus], ok=(0, 1))
        calls += edges

    sizes = function_sizes(kelvra)
    total = formats + rest
    first = layout(list(formats), total, calls, sizes)
    second = layout([f for f in rest if f not in formats], total, calls, sizes)
    with open(a.out, "w", encoding="utf-8") as f:
        f.write("\n".join(first + second) + "\n")
    print(f"link_order.py: {len(first)} functions of the 1 MB formats, {len(second)} more of the corpus -> {a.out}")


if __name__ == "__main__":
    main()
