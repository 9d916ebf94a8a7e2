#!/usr/bin/env python3
"""The include check on small trees of its own: quiet on a tree that keeps the
order, and failing, with the file and line, on each kind of include that breaks
it when one is planted.

    check_includes_test.py CHECKER
"""

import os
import shutil
import subprocess
import sys
import tempfile

CHECKER = sys.argv[1] if len(sys.argv) > 1 else None

# A tree that keeps every rule: each folder includes its own files and folders
# below it, the edge includes <windows.h>, and a tool other than setuptool an
# edge header.
CLEAN_TREE = {
    "src/resource.h": "#pragma once\n",
    "src/app/sources.cmake": "setup_sources(\n  CORE\n    a.cpp\n  WIN\n    a_win.cpp\n)\n",
    "src/app/a.h": "#pragma once\n",
    "src/app/a.cpp": '#include "app/a.h"\n#include "ui/u.h"\n#include "install/i.h"\n'
                     '#include "actions/d.h"\n#include "menu/m.h"\n#include "platform/p.h"\n',
    "src/app/a_win.cpp": '#include <windows.h>\n#include "platform/p_win.h"\n#include "resource.h"\n',
    "src/ui/sources.cmake": "setup_sources(\n  CORE\n    u.cpp\n)\n",
    "src/ui/u.h": '#pragma once\n#include "archive/x.h"\n#include "resources/r.h"\n',
    "src/ui/u.cpp": '#include "ui/u.h"\n#include <string>\n// #include "app/a.h" is only a comment\n',
    "src/ui/u_win.h": '#pragma once\n#include <windows.h>\n#include "ui/u.h"\n',
    "src/install/i.h": '#pragma once\n#include "menu/m.h"\n',
    "src/actions/d.h": '#pragma once\n#include "platform/p.h"\n',
    "src/archive/sources.cmake": "# the archives\nsetup_sources(\n  CORE\n    x.cpp\n)\n",
    "src/archive/x.h": '#pragma once\n#include "resources/r.h"\n',
    "src/archive/x.cpp": '#include "archive/x.h"\n#include "platform/p.h"\n',
    "src/menu/sources.cmake": "setup_sources(\n  CORE\n    m.cpp\n  WIN\n    m_win.cpp\n)\n",
    "src/menu/m.h": '#pragma once\n#include "resources/r.h"\n',
    "src/menu/m.cpp": '#include "menu/m.h"\n',
    "src/menu/m_win.cpp": '#include <windows.h>\n#include "menu/m.h"\n',
    "src/resources/r.h": '#pragma once\n#include "platform/p.h"\n',
    "src/platform/sources.cmake": "setup_sources(\n  CORE\n    p.cpp\n  NATIVE\n    p_native.cpp\n"
                                  "  WIN\n    p_win.cpp\n)\n",
    "src/platform/p.h": "#pragma once\n",
    "src/platform/p.cpp": '#include "platform/p.h"\n#include "resource.h"\n',
    "src/platform/p_native.cpp": '#include <unistd.h>\n#include "platform/p.h"\n',
    "src/platform/p_win.h": '#pragma once\n#include <windows.h>\n',
    "src/platform/p_win.cpp": '#include "platform/p_win.h"\n',
    "tests/support/double.h": '#pragma once\n#include "platform/p.h"\n',
    "tests/robot/robot.h": "#pragma once\n",
    "tools/setuptool/commands.h": "#pragma once\n",
    "tools/setuptool/main.cpp": '#include "commands.h"\n#include "app/a.h"\n#include "menu/m.h"\n',
    "tools/gallery/g_win.cpp": '#include "ui/u_win.h"\n#include "robot.h"\n#include "support/double.h"\n',
}

# One planted include each: the file it goes into, the line, and what the
# checker's line must say of it.
PLANTED = [
    ("src/menu/m.cpp", '#include "app/a.h"', "stands above it"),
    ("src/resources/r.h", '#include "menu/m.h"', "stands above it"),
    ("src/archive/x.cpp", '#include "ui/u.h"', "stands above it"),
    ("src/platform/p.cpp", '#include "resources/r.h"', "stands above it"),
    ("src/resource.h", '#include "platform/p.h"', "stands above it"),
    ("src/ui/u.cpp", '#include "install/i.h"', "stands beside it"),
    ("src/install/i.h", '#include "actions/d.h"', "stands beside it"),
    ("src/archive/x.h", '#include "menu/m.h"', "stands beside it"),
    ("src/menu/m.cpp", '#  include "archive/x.h"', "stands beside it"),
    ("src/menu/m.cpp", '#include "support/double.h"', "outside src/"),
    ("src/menu/m.cpp", '#include "menu/gone.h"', "found nowhere"),
    ("tools/setuptool/main.cpp", '#include "ui/u_win.h"', "setuptool includes none"),
    ("src/archive/x.cpp", "#include <windows.h>", "portable file"),
    ("src/archive/x.cpp", "#include <Windows.h>", "portable file"),
    ("src/platform/p.cpp", "#include <shellapi.h>", "portable file"),
    ("src/resources/r.h", "#include <windows.h>", "portable file"),
    ("src/archive/x.cpp", '#include "platform/p_win.h"', "included by a portable file"),
    ("src/resources/r.h", '#include "platform/p_win.h"', "included by a portable file"),
    ("src/extra/e.cpp", '#include "platform/p.h"', "has no place in the order"),
]


def write_tree(root, files):
    for path, content in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as stream:
            stream.write(content)


def run_checker(root):
    done = subprocess.run([sys.executable, CHECKER, root], capture_output=True, text=True)
    return done.returncode, done.stdout, done.stderr


def main():
    if not CHECKER:
        print("usage: check_includes_test.py CHECKER", file=sys.stderr)
        return 2
    failures = []
    scratch = tempfile.mkdtemp(prefix="check-includes-")
    try:
        clean = os.path.join(scratch, "clean")
        write_tree(clean, CLEAN_TREE)
        status, out, err = run_checker(clean)
        if status != 0 or out:
            failures.append("the clean tree: status %d\n%s%s" % (status, out, err))

        for number, (path, line, says) in enumerate(PLANTED):
            root = os.path.join(scratch, "planted%d" % number)
            files = dict(CLEAN_TREE)
            before = files.get(path, "")
            files[path] = before + line + "\n"
            write_tree(root, files)
            where = "%s:%d: " % (path, before.count("\n") + 1)
            status, out, err = run_checker(root)
            lines = out.splitlines()
            case = "%s planted in %s" % (line, path)
            if status != 1:
                failures.append("%s: status %d, not 1\n%s%s" % (case, status, out, err))
            elif len(lines) != 1 or not lines[0].startswith(where) or says not in lines[0]:
                failures.append("%s: expected one line starting %r and saying %r, got\n%s"
                                % (case, where, says, out))

        status, _, err = run_checker(os.path.join(scratch, "no such tree"))
        if status != 2:
            failures.append("a folder without src/: status %d, not 2\n%s" % (status, err))
    finally:
        shutil.rmtree(scratch)

    for failure in failures:
        print("FAIL " + failure)
    print("%d of %d cases failed" % (len(failures), len(PLANTED) + 2))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
