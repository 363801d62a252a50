#!/usr/bin/env python3
"""Lists every type name game code writes as a string instead of a constant.

Each subsystem names its types once, as constants in its kinds header
(`kinds::kPlayerJet`), and game code uses those: a misspelt constant fails
to compile, where a misspelt string would find nothing in a running game.
So a string literal in game code whose text is a registered type's name is
a fault, and so is a constant of a kinds header whose name no type
registers (it would find nothing just the same), and so is a lookup of a
kind by a written name (`Kind::find("...")`), which is either a type's name
written out or a name that finds nothing.

Room files, saves and tests keep the names themselves and are not read; the
game code folders are listed below. The registry comes from the game itself
(the type_list program built beside the tests).

    tools/kind_names.py --lister build/tests/type_list           # list them
    tools/kind_names.py --lister build/tests/type_list --check   # fail on any

Some strings only read like a type name (a caption, a picture that shares
its type's name) or hold names on purpose; each is listed in KEPT with its
reason. --check also fails on a KEPT line that no longer matches, so the
list stays true.
"""
import argparse
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from layer_names import literals  # noqa: E402  (same folder; one reading of C++ string literals)

# The folders of game code: the libraries, the program, its platform, the
# game server and the benchmarks.
GAME_FOLDERS = ["engine", "net", "shell", "combat", "battlefield", "flight", "campaign", "results", "hangar",
                "base", "online", "app", "platform", "server", "bench"]
SOURCE_ENDINGS = (".hpp", ".cpp", ".h")
KINDS_HEADER = "kinds.hpp"

# (file, type name): why the string may stand there; "*" for every name in the file.
KEPT = {
    ("net/base_catalogue.hpp", "*"):
        "the base layout's file format stores its pieces by type name, and the "
        "game server, which registers no types, checks layouts against this table",
    ("hangar/ammo_shop.hpp", "bomb"): "the shop frame's caption, a text",
    ("shell/register.cpp", "logo_sp1"): "the animated logo's picture, which shares its type's name",
}

# A constant holds its name as it stands, or through a checking call
# (`kX = catalogue_piece("M_1")`).
CONSTANT = re.compile(r"\b(k[A-Z]\w*)\s*=\s*(?:\w+\(\s*)?\"([^\"]*)\"")
# A table of names that differ by a number from 1 to N:
# `NumberedKinds<77> kMapPoints{"level_click_", ""}`.
# A kind looked up by a name written out where it is asked for.
LOOKUP = re.compile(r"\bKind(?:::find)?\s*\(\s*\"([^\"]*)\"")
NUMBERED = re.compile(r"\bNumberedKinds\s*<\s*(\d+)\s*>\s*(k[A-Z]\w*)\s*\{\s*\"([^\"]*)\"\s*,\s*\"([^\"]*)\"\s*\}")


def registered(lister):
    out = subprocess.run([lister], capture_output=True, text=True, check=True).stdout
    return {line.split("\t")[0] for line in out.splitlines() if line.strip()}


def kinds_headers(repo):
    for top in sorted(os.listdir(repo)):
        path = os.path.join(repo, top, KINDS_HEADER)
        if os.path.isfile(path):
            yield f"{top}/{KINDS_HEADER}", path


def constants(repo):
    """(header, line, constant, type name) of every name the kinds headers hold."""
    found = []
    for rel, path in kinds_headers(repo):
        with open(path, encoding="utf-8") as fh:
            text = fh.read()
        code = "\n".join(l.split("//")[0] for l in text.split("\n"))
        for m in CONSTANT.finditer(code):
            found.append((rel, code.count("\n", 0, m.start()) + 1, m.group(1), m.group(2)))
        for m in NUMBERED.finditer(code):
            line = code.count("\n", 0, m.start()) + 1
            for n in range(1, int(m.group(1)) + 1):
                found.append((rel, line, f"{m.group(2)}[{n}]", f"{m.group(3)}{n}{m.group(4)}"))
    return found


def game_sources(repo):
    """(file, text) of every source file of game code but the kinds headers."""
    for folder in GAME_FOLDERS:
        for root, dirs, files in os.walk(os.path.join(repo, folder)):
            dirs.sort()
            for f in sorted(files):
                if not f.endswith(SOURCE_ENDINGS):
                    continue
                path = os.path.join(root, f)
                rel = os.path.relpath(path, repo).replace(os.sep, "/")
                if f == KINDS_HEADER and rel.count("/") == 1:
                    continue
                with open(path, encoding="utf-8", errors="replace") as fh:
                    yield rel, fh.read()


def strings(repo, names):
    """(file, line, type name) of every string literal in game code that is a type's name."""
    return [(rel, line, value) for rel, text in game_sources(repo)
            for line, value in literals(text) if value in names]


def lookups(repo):
    """(file, line, name) of every kind looked up by a name written out."""
    found = []
    for rel, text in game_sources(repo):
        code = "\n".join(l.split("//")[0] for l in text.split("\n"))
        for m in LOOKUP.finditer(code):
            found.append((rel, code.count("\n", 0, m.start()) + 1, m.group(1)))
    return found


def kept(rel, value):
    return (rel, value) in KEPT or (rel, "*") in KEPT


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--lister", required=True, help="the type_list program of a build")
    ap.add_argument("--check", action="store_true", help="exit non-zero when any is found")
    ap.add_argument("repo", nargs="?", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    args = ap.parse_args()
    repo = os.path.abspath(args.repo)
    names = registered(args.lister)

    everything = strings(repo, names)
    loose = [s for s in everything if not kept(s[0], s[2])]
    for rel, line, value in loose:
        print(f"{rel}:{line}: names the type \"{value}\" by a string: use its kinds:: constant")
    unknown = [c for c in constants(repo) if c[3] not in names]
    for rel, line, constant, value in unknown:
        print(f"{rel}:{line}: kinds::{constant} holds \"{value}\", which no type registers")
    # A registered name written out is listed above already.
    nowhere = [s for s in lookups(repo) if s[2] not in names]
    for rel, line, value in nowhere:
        print(f"{rel}:{line}: looks up the kind \"{value}\", which no type registers")
    seen = {(rel, value) for rel, _, value in everything} | {(rel, "*") for rel, _, _ in everything}
    stale = sorted(k for k in KEPT if k not in seen)
    for rel, value in stale:
        print(f"{rel}: no longer names \"{value}\": take its line out of KEPT")
    print(f"{len(loose)} type names written as strings; {len(unknown)} constants and {len(nowhere)} lookups "
          f"of no registered type; {len(everything) - len(loose)} kept")
    return 1 if ((loose or unknown or nowhere or stale) and args.check) else 0


if __name__ == "__main__":
    sys.exit(main())
