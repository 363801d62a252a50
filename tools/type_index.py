#!/usr/bin/env python3
"""Writes docs/types.md, the index from a type name (as room files and state
dumps show it) to the class that runs it and the file that class is in.

The names come from the game's own registry: a small program built beside
the tests (type_list) registers every type as the game does and lists each
with its class and the file of its registration line. This script finds the
file each class is defined in and writes the table.

    tools/type_index.py --lister build/tests/type_list           # write docs/types.md
    tools/type_index.py --lister build/tests/type_list --check   # fail if it is not current
"""
import argparse
import difflib
import os
import re
import subprocess
import sys

SOURCE_DIRS = ["engine", "shell", "flight", "battlefield", "campaign", "results", "hangar", "base", "online", "net", "app"]
OUT = os.path.join("docs", "types.md")


def class_files(repo):
    """Class name -> the files that define it (headers first)."""
    found = {}
    # A definition, on one line or opening one: not a declaration ("class X;").
    pattern = re.compile(r"^\s*(?:template\s*<[^>]*>\s*)?(?:class|struct)\s+([A-Za-z_]\w*)\b(?:\s+final)?\s*(?::[^;{]*)?(?:\{.*)?$")
    for top in SOURCE_DIRS:
        for root, _, files in os.walk(os.path.join(repo, top)):
            for f in sorted(files):
                if not f.endswith((".hpp", ".cpp", ".h")):
                    continue
                path = os.path.join(root, f)
                rel = os.path.relpath(path, repo)
                with open(path, encoding="utf-8", errors="replace") as fh:
                    for line in fh:
                        m = pattern.match(line)
                        if m:
                            found.setdefault(m.group(1), []).append(rel)
    for name in found:
        found[name] = sorted(set(found[name]), key=lambda p: (not p.endswith(".hpp"), p))
    return found


def relative(path, repo):
    path = os.path.normpath(path)
    root = os.path.normpath(repo) + os.sep
    if path.startswith(root):
        return path[len(root):]
    # Built elsewhere: the part from the first source folder on.
    parts = path.split(os.sep)
    for n, part in enumerate(parts):
        if part in SOURCE_DIRS:
            return "/".join(parts[n:])
    return path


def table(repo, lister):
    out = subprocess.run([lister], capture_output=True, text=True, check=True).stdout
    files = class_files(repo)
    rows = []
    for line in out.splitlines():
        if not line.strip():
            continue
        name, cls, registered, parent = (line.split("\t") + ["", "", ""])[:4]
        registered = relative(registered, repo)
        if cls in ("", "Instance"):
            shown, where = "(none: a plain type)", registered
        else:
            base = cls.split("<")[0].split("::")[-1]
            where = (files.get(base) or [registered])[0]
            shown = cls
        rows.append((name, shown, where, registered, parent))
    rows.sort()
    lines = [
        "# Object types",
        "",
        "Every type the game registers, by the name room files and state dumps use:",
        "the class that runs it, the file that class is defined in, the file of its",
        "registration line, and its parent. Written by `tools/type_index.py`; a test",
        "checks that it is current.",
        "",
        "| type | class | file | registered in | parent |",
        "|---|---|---|---|---|",
    ]
    for name, cls, where, registered, parent in rows:
        lines.append(f"| `{name}` | `{cls}` | {where} | {registered} | {('`' + parent + '`') if parent else ''} |")
    return "\n".join(lines) + "\n"


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--lister", required=True, help="the type_list program of a build")
    ap.add_argument("--check", action="store_true", help="fail if docs/types.md is not what would be written")
    ap.add_argument("repo", nargs="?", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    args = ap.parse_args()
    repo = os.path.abspath(args.repo)
    text = table(repo, args.lister)
    path = os.path.join(repo, OUT)
    if args.check:
        try:
            with open(path, encoding="utf-8") as fh:
                have = fh.read()
        except FileNotFoundError:
            have = ""
        if have != text:
            sys.stdout.writelines(difflib.unified_diff(have.splitlines(True), text.splitlines(True), OUT, "written now"))
            print(f"\n{OUT} is not current: run tools/type_index.py --lister <build>/tests/type_list")
            return 1
        print(f"{OUT} is current ({text.count(chr(10)) - 9} types)")
        return 0
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as fh:
        fh.write(text)
    print(f"wrote {OUT}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
