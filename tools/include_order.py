#!/usr/bin/env python3
"""Keeps every C++ file's include blocks in the order the tree follows:

    1. a .cpp's own header ("flight/flight_camera.hpp" in flight_camera.cpp)
    2. system and third-party headers: <unistd.h>, <gtest/gtest.h>,
       <SDL.h>, <nlohmann/json.hpp> (everything in <...> that is not the
       C++ standard library)
    3. the C++ standard library: <string>, <vector>, <cstdio>
    4. the project's own headers: "engine/game.hpp"

one blank line between blocks, none inside one, each block sorted by path.
A duplicate include is dropped. A comment on an include's line, or on the
lines right above it, moves with it. Includes inside #if and friends, and
includes that come after code, stay where they are: the blocks are only
sorted between preprocessor lines, at the top of the file.

    tools/include_order.py --check [REPO]   list the strays, exit 1 if any
    tools/include_order.py --fix [REPO]     rewrite them in place
    tools/include_order.py --check FILE...  the same for the files given
"""
import argparse
import os
import re
import sys

EXTENSIONS = (".cpp", ".hpp", ".h", ".cc")
# Folders that hold no code of ours: build trees, fetched dependencies, data.
SKIP_DIRS = {"assets", "rooms", "docs", "_deps", "third_party", "vendor", "external", "node_modules"}

# The C++ standard library, C compatibility headers included.
STD_HEADERS = set("""
algorithm any array atomic barrier bit bitset cassert cctype cerrno cfenv
cfloat charconv chrono cinttypes climits clocale cmath codecvt compare
complex concepts condition_variable coroutine csetjmp csignal cstdarg cstddef
cstdint cstdio cstdlib cstring ctime cuchar cwchar cwctype deque exception
execution expected filesystem flat_map flat_set format forward_list fstream
functional future generator initializer_list iomanip ios iosfwd iostream
istream iterator latch limits list locale map mdspan memory memory_resource
mutex new numbers numeric optional ostream print queue random ranges ratio
regex scoped_allocator semaphore set shared_mutex source_location span
spanstream sstream stack stacktrace stdexcept stdfloat stop_token streambuf
string string_view strstream syncstream system_error thread tuple type_traits
typeindex typeinfo unordered_map unordered_set utility valarray variant vector
version
""".split())

OWN, LIBRARY, STANDARD, PROJECT = range(4)

INCLUDE_RE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)([>"])(.*)$')
DIRECTIVE_RE = re.compile(r"^\s*#\s*(\w*)")


def classify(delim, path):
    if delim == "<":
        return STANDARD if path in STD_HEADERS else LIBRARY
    return PROJECT


def own_score(source, path):
    """How surely the quoted include `path` is the own header of the .cpp file
    `source`: 0 not at all, 2 for the header beside it ("flight/radar.hpp"
    from flight/radar.cpp, "radar.hpp" from any folder), 1 for one a folder
    up ("engine/game.hpp" from engine/core/game.cpp)."""
    if os.path.splitext(os.path.basename(path))[0] != os.path.splitext(os.path.basename(source))[0]:
        return 0
    inc_dir = [p for p in os.path.dirname(path).split("/") if p]
    src_dir = [p for p in os.path.dirname(os.path.abspath(source)).split(os.sep) if p]
    if not inc_dir or src_dir[-len(inc_dir):] == inc_dir:
        return 2
    if len(src_dir) > len(inc_dir) and src_dir[-len(inc_dir) - 1:-1] == inc_dir:
        return 1
    return 0


class Item:
    """One include line and the comment lines right above it."""

    def __init__(self, comments, line, delim, path, lineno):
        self.comments = comments
        self.line = line
        self.delim = delim
        self.path = path
        self.lineno = lineno
        self.group = PROJECT

    def key(self):
        return (self.delim, self.path)

    def lines(self):
        return self.comments + [self.line]


def find_region(lines):
    """Index range [start, end) of the include region at the top of the file:
    from the first include to the last one, through blank lines, comment lines
    and preprocessor lines, up to the first line of code."""
    start = None
    last = None
    in_block_comment = False
    for i, raw in enumerate(lines):
        s = raw.strip()
        if in_block_comment:
            in_block_comment = "*/" not in s
            continue
        if s.startswith("/*"):
            if start is not None:
                break
            in_block_comment = "*/" not in s
            continue
        if INCLUDE_RE.match(raw):
            if start is None:
                start = i
            last = i
            continue
        if s == "" or s.startswith("//") or s.startswith("#"):
            continue  # before the includes: #pragma once, a guard, a define
        if start is None:
            return None  # code before any include: nothing to sort up here
        break
    if start is None:
        return None
    return start, last + 1


def depth_before(lines, start):
    """How deep in #if the line `start` sits, an include guard not counted."""
    depth = 0
    for i in range(start):
        m = DIRECTIVE_RE.match(lines[i])
        if not m:
            continue
        word = m.group(1)
        if word == "ifndef" and i + 1 < len(lines):
            guard = lines[i].split()[-1]
            nxt = DIRECTIVE_RE.match(lines[i + 1])
            if nxt and nxt.group(1) == "define" and lines[i + 1].split()[1:2] == [guard]:
                continue
        if word in ("if", "ifdef", "ifndef"):
            depth += 1
        elif word == "endif":
            depth = max(0, depth - 1)
    return depth


def segments(lines, start, end):
    """Runs of lines between preprocessor lines, each with the depth of #if
    nesting it sits at. Yields (seg_start, seg_end, depth)."""
    depth = depth_before(lines, start)
    seg_start = start
    for i in range(start, end):
        raw = lines[i]
        if INCLUDE_RE.match(raw):
            continue
        m = DIRECTIVE_RE.match(raw)
        if not m:
            continue
        yield seg_start, i, depth
        word = m.group(1)
        if word in ("if", "ifdef", "ifndef"):
            depth += 1
        elif word == "endif":
            depth = max(0, depth - 1)
        seg_start = i + 1
    yield seg_start, end, depth


def plan_segment(lines, seg_start, seg_end, own_source, seen, problems):
    """The sorted form of one run of includes, or None when it has none.
    Returns (first, end, new_lines): lines[first:end] become new_lines."""
    items = []
    pending = []
    pending_first = None
    first = None
    for i in range(seg_start, seg_end):
        raw = lines[i]
        s = raw.strip()
        m = INCLUDE_RE.match(raw)
        if m:
            delim, path = m.group(1), m.group(2)
            if first is None:
                first = i if pending_first is None else pending_first
            items.append(Item(pending, raw.rstrip(), delim, path, i + 1))
            pending = []
            pending_first = None
        elif s.startswith("//"):
            if pending_first is None:
                pending_first = i
            pending.append(raw.rstrip())
    if not items:
        return None
    end = items[-1].lineno
    kept = []
    for it in items:
        if it.key() in seen:
            closing = ">" if it.delim == "<" else '"'
            problems.append((it.lineno, "duplicate include of %s%s%s (first at line %d)" % (
                it.delim, it.path, closing, seen[it.key()])))
            continue
        seen[it.key()] = it.lineno
        kept.append(it)
    for it in kept:
        it.group = classify(it.delim, it.path)
    if own_source is not None:
        scored = [(own_score(own_source, it.path), -k, it) for k, it in enumerate(kept) if it.delim == '"']
        best = max(scored, key=lambda t: t[:2], default=None)
        if best is not None and best[0] > 0:
            best[2].group = OWN
    out = []
    for group in (OWN, LIBRARY, STANDARD, PROJECT):
        members = sorted((it for it in kept if it.group == group), key=lambda it: it.path)
        if not members:
            continue
        if out:
            out.append("")
        for it in members:
            out.extend(it.lines())
    return first, end, out


def fix_text(name, text):
    """The text with its include blocks in order, and the problems found
    (line, message) in the text as given."""
    lines = text.split("\n")
    region = find_region(lines)
    if region is None:
        return text, []
    start, end = region
    own_source = name if name.endswith((".cpp", ".cc")) else None
    seen = {}
    problems = []
    edits = []
    first_segment = True
    for seg_start, seg_end, depth in list(segments(lines, start, end)):
        if depth > 0:
            continue
        planned = plan_segment(lines, seg_start, seg_end, own_source if first_segment else None,
                               seen, problems)
        if planned is None:
            continue
        first_segment = False
        first, stop, new = planned
        old = [ln.rstrip() for ln in lines[first:stop]]
        if old == new:
            continue
        edits.append((first, stop, new))
        # Point at the first line that differs, and say what belongs there
        # (a duplicate alone is reported as such).
        at = next((k for k in range(min(len(old), len(new))) if old[k] != new[k]), None)
        if at is None and len(new) > len(old):
            at = len(old)
        if at is not None:
            want = new[at] or "a blank line"
            found = (old[at] or "a blank line") if at < len(old) else "the end of the block"
            problems.append((first + at + 1, "expected %s (found %s)" % (want, found)))
    for first, stop, new in reversed(edits):
        lines[first:stop] = new
    problems.sort()
    return "\n".join(lines), problems


def source_files(repo):
    for dirpath, dirnames, filenames in os.walk(repo):
        keep = []
        for d in sorted(dirnames):
            full = os.path.join(dirpath, d)
            if d.startswith(".") or d.startswith("build") or d in SKIP_DIRS:
                continue
            if os.path.exists(os.path.join(full, "CMakeCache.txt")):
                continue  # a build tree under another name
            keep.append(d)
        dirnames[:] = keep
        for f in sorted(filenames):
            if f.endswith(EXTENSIONS):
                yield os.path.join(dirpath, f)


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    mode = ap.add_mutually_exclusive_group(required=True)
    mode.add_argument("--check", action="store_true", help="list files whose includes stray; exit 1 if any")
    mode.add_argument("--fix", action="store_true", help="rewrite the include blocks in place")
    ap.add_argument("paths", nargs="*", help="the repository (default: this script's) or files")
    args = ap.parse_args(argv)

    if not args.paths:
        args.paths = [os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")]
    files = []
    for p in args.paths:
        if os.path.isdir(p):
            files.extend(source_files(p))
        else:
            files.append(p)
    base = os.path.abspath(args.paths[0]) if os.path.isdir(args.paths[0]) else os.getcwd()

    strays = 0
    for path in files:
        with open(path, encoding="utf-8", newline="") as fh:
            text = fh.read()
        new, problems = fix_text(path, text)
        if not problems and new == text:
            continue
        strays += 1
        shown = os.path.relpath(path, base)
        if args.fix:
            with open(path, "w", encoding="utf-8", newline="") as fh:
                fh.write(new)
            print("fixed %s" % shown)
        else:
            for lineno, message in problems:
                print("%s:%d: %s" % (shown, lineno, message))
    if args.check and strays:
        print("%d file(s) with includes out of order; tools/include_order.py --fix puts them in order" % strays)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
