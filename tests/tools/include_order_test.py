#!/usr/bin/env python3
"""tools/include_order.py on planted files: each case is a file as someone
might write it and the form the fixer must give it; the fixed form is left
alone by a second run and passes the check.

    tests/tools/include_order_test.py [REPO]
"""
import os
import sys
import tempfile
import unittest

REPO = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(REPO, "tools"))
import include_order  # noqa: E402

# (name, file name, text as written, text once fixed)
CASES = [
    ("already in order", "shell/menu.cpp",
     '#include "shell/menu.hpp"\n\n#include <SDL.h>\n\n#include <string>\n\n#include "engine/game.hpp"\n\nint x;\n',
     None),
    ("own header first, blocks split and sorted", "shell/menu.cpp",
     '#include <vector>\n#include "engine/game.hpp"\n#include <string>\n#include <nlohmann/json.hpp>\n'
     '#include "shell/menu.hpp"\n#include "base/a.hpp"\n\nnamespace sortie {}\n',
     '#include "shell/menu.hpp"\n\n#include <nlohmann/json.hpp>\n\n#include <string>\n#include <vector>\n\n'
     '#include "base/a.hpp"\n#include "engine/game.hpp"\n\nnamespace sortie {}\n'),
    ("own header of a file below engine/", "engine/core/game.cpp",
     '#include <cmath>\n\n#include "engine/game.hpp"\n',
     '#include "engine/game.hpp"\n\n#include <cmath>\n'),
    ("own header picked among namesakes from other folders", "flight/register.cpp",
     '#include "battlefield/register.hpp"\n#include "flight/register.hpp"\n#include "combat/register.hpp"\n',
     '#include "flight/register.hpp"\n\n#include "battlefield/register.hpp"\n#include "combat/register.hpp"\n'),
    ("a namesake alone from another folder is not the own header", "shell/kinds.cpp",
     '#include "flight/kinds.hpp"\n#include "engine/game.hpp"\n',
     '#include "engine/game.hpp"\n#include "flight/kinds.hpp"\n'),
    ("a header has no own header; comment and pragma stay on top", "shell/menu.hpp",
     '// The menu.\n#pragma once\n\n#include "shell/menu_common.hpp"\n#include <string>\n\nstruct M {};\n',
     '// The menu.\n#pragma once\n\n#include <string>\n\n#include "shell/menu_common.hpp"\n\nstruct M {};\n'),
    ("system headers ahead of the standard library, blank lines merged", "net/socket.cpp",
     '#include "net/socket.hpp"\n\n#include <string>\n\n\n#include <unistd.h>\n#include <gtest/gtest.h>\n',
     '#include "net/socket.hpp"\n\n#include <gtest/gtest.h>\n#include <unistd.h>\n\n#include <string>\n'),
    ("duplicate dropped", "a/b.cpp",
     '#include <string>\n#include "x/y.hpp"\n#include <string>\n',
     '#include <string>\n\n#include "x/y.hpp"\n'),
    ("comments move with their include", "a/b.hpp",
     '#pragma once\n#include "z/z.hpp"  // the zed\n// why a comes in\n#include "a/a.hpp"\n',
     '#pragma once\n// why a comes in\n#include "a/a.hpp"\n#include "z/z.hpp"  // the zed\n'),
    ("conditional includes stay inside their #if, each side sorted alone", "p/r.cpp",
     '#include "p/r.hpp"\n\n#include <b.h>\n#include <a.h>\n#ifdef __GLIBC__\n#include <z.h>\n#include <malloc.h>\n#endif\n'
     '#include <vector>\n#include <SDL.h>\n\nint f();\n',
     '#include "p/r.hpp"\n\n#include <a.h>\n#include <b.h>\n#ifdef __GLIBC__\n#include <z.h>\n#include <malloc.h>\n#endif\n'
     '#include <SDL.h>\n\n#include <vector>\n\nint f();\n'),
    ("a conditional first include is left alone and keeps its later namesake", "p/s.cpp",
     '#ifdef X\n#include <z.h>\n#include <a.h>\n#endif\n#include <z.h>\n#include "p/s.hpp"\n',
     '#ifdef X\n#include <z.h>\n#include <a.h>\n#endif\n#include "p/s.hpp"\n\n#include <z.h>\n'),
    ("includes under an include guard are sorted", "p/t.hpp",
     '#ifndef P_T_HPP\n#define P_T_HPP\n#include <string>\n#include <array>\nint t;\n#endif\n',
     '#ifndef P_T_HPP\n#define P_T_HPP\n#include <array>\n#include <string>\nint t;\n#endif\n'),
    ("includes after code stay where they are", "t/u_test.cpp",
     '#include <string>\n\nint table[] = {\n#include "t/rows.inc"\n};\n#include "t/b.hpp"\n#include "t/a.hpp"\n',
     None),
    ("a block comment on top", "a/c.cpp",
     '/* The c.\n   #include <not/this.h>\n */\n#include <string>\n#include <algorithm>\n',
     '/* The c.\n   #include <not/this.h>\n */\n#include <algorithm>\n#include <string>\n'),
    ("a file with no include", "t/v.cpp", 'int v;\n', None),
]


class IncludeOrder(unittest.TestCase):
    def test_cases(self):
        for name, path, text, fixed in CASES:
            with self.subTest(name):
                want = text if fixed is None else fixed
                got, problems = include_order.fix_text(path, text)
                self.assertEqual(got, want)
                self.assertEqual(bool(problems), fixed is not None, problems)
                again, problems = include_order.fix_text(path, got)
                self.assertEqual(again, got)
                self.assertEqual(problems, [])

    def test_check_names_the_line_and_fix_rewrites(self):
        with tempfile.TemporaryDirectory() as repo:
            os.makedirs(os.path.join(repo, "shell"))
            os.makedirs(os.path.join(repo, "build", "_deps"))
            good = os.path.join(repo, "shell", "good.hpp")
            bad = os.path.join(repo, "shell", "bad.cpp")
            ignored = os.path.join(repo, "build", "_deps", "gen.cpp")
            with open(good, "w") as fh:
                fh.write('#pragma once\n\n#include <string>\n')
            for p in (bad, ignored):
                with open(p, "w") as fh:
                    fh.write('#include <string>\n#include "shell/bad.hpp"\n')
            self.assertEqual(include_order.main(["--check", repo]), 1)
            self.assertEqual(include_order.main(["--fix", repo]), 0)
            self.assertEqual(include_order.main(["--check", repo]), 0)
            with open(bad) as fh:
                self.assertEqual(fh.read(), '#include "shell/bad.hpp"\n\n#include <string>\n')
            with open(ignored) as fh:
                self.assertEqual(fh.read(), '#include <string>\n#include "shell/bad.hpp"\n')
            _, problems = include_order.fix_text("shell/bad.cpp", '#include <string>\n#include "shell/bad.hpp"\n')
            self.assertEqual(problems, [(1, 'expected #include "shell/bad.hpp" (found #include <string>)')])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=1)
