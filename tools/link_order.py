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
corpus ran, each group hottest first (instructions in the function itself).
The code a format touches then sits together in few pages, and the hottest of
it in few cache lines and TLB entries.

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


def parse_callgrind(path):
    """Self instruction counts per (object, mangled function name)."""
    names = {"ob": {}, "fn": {}}
    costs = collections.Counter()
    ob = fn = None
    skip_next = False
    spec = re.compile(r"^(c?)(ob|fn)=\((\d+)\)(?: (.*))?$")
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            line = line.rstrip("\n")
            m = spec.match(line)
            if m:
                callee, kind, ident, name = m.groups()
                table = names[kind]
                if name is not None:
                    table[ident] = name
                if not callee:
                    if kind == "ob":
                        ob = table.get(ident)
                    else:
                        fn = table.get(ident)
                continue
            if line.startswith("calls="):
                skip_next = True  # the next cost line is the call's inclusive cost
                continue
            if not line or not (line[0].isdigit() or line[0] in "+-*"):
                continue
            if skip_next:
                skip_next = False
                continue
            parts = line.split()
            if len(parts) >= 2 and fn is not None:
                costs[(ob, fn)] += int(parts[1])
    return costs


def functions(costs, program):
    """The functions that ran of `program` and of the C++ runtime."""
    out = collections.Counter()
    for (ob, fn), cost in costs.items():
        if cost <= 0 or ob is None or not (os.path.realpath(ob) == program or RUNTIME.search(ob)):
            continue
        if fn.startswith("0x") or " " in fn:
            continue  # code without a symbol (stubs), or callgrind's own "(below main)"
        out[re.sub(r"'\d+$", "", fn)] += cost  # callgrind marks recursion levels: f'2
    return out


def callgrind(out, command, ok=(0,)):
    """The functions `command` runs; fd 3 (the format job's figures) goes nowhere."""
    r = subprocess.run(
        ["sh", "-c", 'exec "$@" 3>/dev/null', "sh", "valgrind", "--tool=callgrind", "--demangle=no",
         "--dump-instr=no", "--callgrind-out-file=" + out] + command,
        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if r.returncode not in ok:
        sys.exit(f"link_order.py: {' '.join(command)} ended with {r.returncode}")
    return functions(parse_callgrind(out), os.path.realpath(command[0]))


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
        formats = collections.Counter()
        for name in ("memory-1mb-batches.sql", "memory-1mb-one.sql"):
            script = os.path.join(joined, name)
            if not os.path.exists(script):
                sys.exit(f"link_order.py: the memory stage wrote no {name}")
            formats += callgrind(os.path.join(tmp, "format.out"), [bench, "--child-job", "format", script, "3"])
        corpus = os.path.join(tmp, "corpus")
        shutil.copytree(a.corpus, corpus)
        # --check ends with 1 when a file would change: expected here.
        rest = callgrind(os.path.join(tmp, "corpus.out"), [kelvra, "--check", corpus], ok=(0, 1))

    total = formats + rest
    first = sorted(formats, key=lambda f: (-total[f], f))
    second = sorted((f for f in rest if f not in formats), key=lambda f: (-total[f], f))
    with open(a.out, "w", encoding="utf-8") as f:
        f.write("\n".join(first + second) + "\n")
    print(f"link_order.py: {len(first)} functions of the 1 MB formats, {len(second)} more of the corpus -> {a.out}")


if __name__ == "__main__":
    main()
