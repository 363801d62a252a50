#!/usr/bin/env python3
"""Lists every place where a library names a type it cannot see.

Each subsystem folder is a library that links the ones below it. A type
belongs to the library whose folder holds its registration line; a library
may name its own types and those of the libraries it links, never those of a
library above it or beside it: that is a call upward by name, which the
compiler cannot check and which breaks when the libraries are linked apart.
The higher library registers a hook, a family member or a table row instead.

Names are found as string literals in a library's sources, and as the
type-name constants (`kinds::kX`) whose value is such a name. The registry
comes from the game itself (the type_list program built beside the tests);
which library links which comes from the folders' CMakeLists.txt.

    tools/layer_names.py --lister build/tests/type_list           # list them
    tools/layer_names.py --lister build/tests/type_list --check   # fail on any

Two kinds of name are let through, each listed below with its reason: text
that only reads like a type name, and names kept on purpose. The rest of
the list holds the names still waiting for their hook; a fix removes its
line, and --check fails on a line that no longer matches, so the list only
shrinks.
"""
import argparse
import collections
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from type_index import relative  # noqa: E402  (same folder; one reading of the registry's paths)

# The folders that are libraries, and the CMake target each one builds.
LIBRARIES = {
    "engine": "sortie_engine",
    "net": "sortie_net",
    "shell": "sortie_shell",
    "combat": "sortie_combat",
    "battlefield": "sortie_battlefield",
    "flight": "sortie_flight",
    "campaign": "sortie_campaign",
    "results": "sortie_results",
    "hangar": "sortie_hangar",
    "base": "sortie_base",
    "online": "sortie_online",
}


# (file, type name): why the name may stand there.
KEPT = {
    ("net/base_catalogue.hpp", "*"):
        "the base layout's file format stores its pieces by type name, and the "
        "game server, which registers no types, checks layouts against this table",
    ("hangar/ammo_shop.hpp", "bomb"): "the shop frame's caption, a text",
}
# (file, type name): an upward call by name still to be replaced by a hook.
WAITING = {
}


def let_through(rel, value):
    return (rel, value) in KEPT or (rel, "*") in KEPT or (rel, value) in WAITING


def links(repo):
    """Library folder -> the library folders it links, directly or not."""
    target_to_folder = {t: f for f, t in LIBRARIES.items()}
    direct = {}
    for folder in LIBRARIES:
        path = os.path.join(repo, folder, "CMakeLists.txt")
        found = set()
        if os.path.exists(path):
            with open(path, encoding="utf-8") as fh:
                text = re.sub(r"#[^\n]*", "", fh.read())
            for call in re.finditer(r"target_link_libraries\s*\(([^)]*)\)", text):
                for word in call.group(1).split():
                    # The engine's own parts (sortie_engine_base) count as the engine.
                    base = word if word in target_to_folder else re.sub(r"_base$", "", word)
                    if base in target_to_folder and target_to_folder[base] != folder:
                        found.add(target_to_folder[base])
        direct[folder] = found
    closed = {}
    for folder in LIBRARIES:
        seen, todo = set(), list(direct[folder])
        while todo:
            f = todo.pop()
            if f not in seen:
                seen.add(f)
                todo.extend(direct.get(f, ()))
        closed[folder] = seen
    return closed


def owners(repo, lister):
    """Type name -> the library folder its registration line is in."""
    out = subprocess.run([lister], capture_output=True, text=True, check=True).stdout
    owned = {}
    for line in out.splitlines():
        if not line.strip():
            continue
        name, _, registered = (line.split("\t") + ["", ""])[:3]
        top = relative(registered, repo).replace(os.sep, "/").split("/")[0]
        if top in LIBRARIES:
            owned[name] = top
    return owned


def literals(text):
    """(line, value) of each string literal outside comments."""
    out = []
    i, n, line = 0, len(text), 1
    while i < n:
        c = text[i]
        if c == "\n":
            line += 1
            i += 1
        elif text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            line += text.count("\n", i, j)
            i = j
        elif c == "R" and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            if not m:
                i += 1
                continue
            end = ")" + m.group(1) + '"'
            j = text.find(end, i + m.end())
            j = n if j < 0 else j
            out.append((line, text[i + m.end():j]))
            line += text.count("\n", i, j)
            i = j + len(end)
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            if c == '"':
                out.append((line, text[i + 1:j]))
            i = j + 1
        else:
            i += 1
    return out


def constants(repo):
    """Name of each type-name constant (`kX`) -> the type name it holds."""
    found = {}
    # A constant holds its name as it stands, or through a checking call
    # (`kX = catalogue_piece("M_1")`).
    pattern = re.compile(r"\b(k[A-Z]\w*)\s*=\s*(?:\w+\(\s*)?\"([^\"]*)\"")
    for folder in LIBRARIES:
        path = os.path.join(repo, folder, "kinds.hpp")
        if os.path.exists(path):
            with open(path, encoding="utf-8") as fh:
                for m in pattern.finditer(fh.read()):
                    found[m.group(1)] = m.group(2)
    return found


def scan(repo, lister):
    owned = owners(repo, lister)
    below = links(repo)
    named = constants(repo)
    found = []
    for folder in LIBRARIES:
        visible = below[folder] | {folder}
        for root, _, files in os.walk(os.path.join(repo, folder)):
            for f in sorted(files):
                if not f.endswith((".hpp", ".cpp", ".h")):
                    continue
                path = os.path.join(root, f)
                rel = os.path.relpath(path, repo).replace(os.sep, "/")
                with open(path, encoding="utf-8", errors="replace") as fh:
                    text = fh.read()
                for line, value in literals(text):
                    owner = owned.get(value)
                    if owner and owner not in visible:
                        found.append((folder, owner, rel, line, value, ""))
                # A constant of the kinds headers used here counts as its name.
                code = "\n".join(l.split("//")[0] for l in text.split("\n"))
                for n, l in enumerate(code.split("\n"), 1):
                    for m in re.finditer(r"\bkinds::(k[A-Z]\w*)", l):
                        value = named.get(m.group(1))
                        owner = owned.get(value)
                        if owner and owner not in visible:
                            found.append((folder, owner, rel, n, value, m.group(1)))
    return found


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--lister", required=True, help="the type_list program of a build")
    ap.add_argument("--check", action="store_true", help="exit non-zero when any name is found")
    ap.add_argument("repo", nargs="?", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    args = ap.parse_args()
    repo = os.path.abspath(args.repo)
    everything = scan(repo, args.lister)
    found = [f for f in everything if not let_through(f[2], f[4])]
    waiting = [f for f in everything if (f[2], f[4]) in WAITING]
    for folder, owner, rel, line, value, constant in found:
        via = f" (as kinds::{constant})" if constant else ""
        print(f"{rel}:{line}: {folder} names \"{value}\"{via}, a type of {owner}")
    counts = collections.Counter((folder, owner) for folder, owner, *_ in found)
    for (folder, owner), count in sorted(counts.items()):
        print(f"{folder} -> {owner}: {count}")
    seen = {(f[2], f[4]) for f in everything}
    stale = sorted(k for k in WAITING if k not in seen)
    for rel, value in stale:
        print(f"{rel}: no longer names \"{value}\": take its line out of WAITING")
    print(f"{len(found)} names of types a library cannot see; {len(waiting)} waiting for a hook")
    return 1 if ((found or stale) and args.check) else 0


if __name__ == "__main__":
    sys.exit(main())
