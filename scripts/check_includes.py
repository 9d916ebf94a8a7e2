#!/usr/bin/env python3
"""Checks that the includes of src/ and tools/ keep the folders' one direction.

    check_includes.py [ROOT]      (ROOT: the repository, by default this script's)

Reads every #include of the C++ files below ROOT/src and ROOT/tools and prints
one line per include that breaks a rule, as FILE:LINE: what is wrong. Exit
status 0 when there is none, 1 when there is one or more, 2 when ROOT is no
tree of ours.

The rules:
- A folder of src/ includes its own files and the folders below it, never one
  above it or beside it. From the top: app; then ui, install, actions; then
  archive, menu; then resources; then platform. The files directly in src/
  (the resource ids) lie below them all. A folder that is not in the order has
  no place yet and is reported until it is given one here.
- src/ includes nothing outside src/: the tests and the tools stand above it.
- tools/setuptool runs natively and includes no Win32 edge header (*_win.h).
- A file that its folder's sources.cmake lists as portable (CORE) includes no
  Win32 header (<windows.h> and the like) and no Win32 edge header; nor does a
  header of src/ that is not itself an edge header (*_win.h), since portable
  files include those.
"""

import os
import re
import sys

# Rank in the order: a folder may include only folders of a greater rank (and
# itself). Folders of the same rank do not include each other.
FOLDER_RANK = {
    "app": 0,
    "ui": 1,
    "install": 1,
    "actions": 1,
    "archive": 2,
    "menu": 2,
    "resources": 3,
    "platform": 4,
}
ROOT_RANK = 5  # the files directly in src/
ORDER_TEXT = "app > ui, install, actions > archive, menu > resources > platform"

# The headers of the Windows SDK that only the Win32 edge may include.
WIN32_HEADERS = {
    "windows.h", "windef.h", "winbase.h", "winuser.h", "wingdi.h", "winreg.h", "winnt.h",
    "commctrl.h", "commdlg.h", "shellapi.h", "shlwapi.h", "shlobj.h", "objbase.h", "ole2.h",
    "psapi.h", "tlhelp32.h", "winver.h", "mmsystem.h",
}

# Ties that go against the order today and are being broken: each is allowed
# exactly where it stands, and one that has gone is said, so that its line here
# goes too. None is left.
KNOWN_TIES = set()

SOURCE_ENDINGS = (".cpp", ".cc", ".c", ".h", ".hpp", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def source_files(root, top):
    found = []
    for folder, subfolders, files in os.walk(os.path.join(root, top)):
        subfolders.sort()
        for name in sorted(files):
            if name.endswith(SOURCE_ENDINGS):
                found.append(os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/"))
    return found


def read_lines(root, path):
    with open(os.path.join(root, path), encoding="latin-1") as stream:
        return stream.read().splitlines()


def portable_files(root):
    """The files every src/*/sources.cmake lists under CORE."""
    portable = set()
    src = os.path.join(root, "src")
    for folder in sorted(os.listdir(src)):
        listing = os.path.join(src, folder, "sources.cmake")
        if not os.path.isfile(listing):
            continue
        with open(listing, encoding="latin-1") as stream:
            text = re.sub(r"#[^\n]*", "", stream.read())
        for block in re.findall(r"setup_sources\s*\(([^)]*)\)", text):
            kind = None
            for word in block.split():
                if word in ("CORE", "NATIVE", "WIN"):
                    kind = word
                elif kind == "CORE":
                    portable.add("src/%s/%s" % (folder, word))
    return portable


def resolve(root, including, name):
    """The repository path an include "name" finds, as the builds' include paths
    find it: beside the including file first, then in src/, tests/ and
    tests/robot/ (which the tools and tests use); None when it finds nothing."""
    here = os.path.dirname(including)
    for base in (here, "src", "tests", "tests/robot"):
        candidate = os.path.normpath(os.path.join(base, name)).replace(os.sep, "/")
        if not candidate.startswith("..") and os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def src_folder(path):
    """For a path below src/: its folder there ("" for a file directly in src/)."""
    parts = path.split("/")
    return parts[1] if len(parts) > 2 else ""


def rank_of(folder):
    return ROOT_RANK if folder == "" else FOLDER_RANK.get(folder)


def is_edge_header(path):
    return os.path.basename(path).endswith("_win.h")


def check(root, known_ties=frozenset()):
    """The broken rules, one line each, and the known ties that were not met."""
    problems = []
    met = set()
    portable = portable_files(root)
    files = source_files(root, "src") + source_files(root, "tools")
    for path in files:
        in_src = path.startswith("src/")
        in_setuptool = path.startswith("tools/setuptool/")
        folder = src_folder(path) if in_src else None
        if in_src and rank_of(folder) is None:
            problems.append("%s:1: src/%s/ has no place in the order of the folders (%s)"
                            % (path, folder, ORDER_TEXT))
            continue
        # Portable: listed as CORE, or a header of src/ that is no edge header.
        portable_file = path in portable or (in_src and path.endswith(".h")
                                             and not is_edge_header(path))
        for number, line in enumerate(read_lines(root, path), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            bracket, name = match.groups()
            where = "%s:%d: " % (path, number)
            if bracket == "<":
                if portable_file and name.lower() in WIN32_HEADERS:
                    problems.append(where + "<%s> in a portable file; the Win32 calls belong "
                                    "in a *_win.cpp beside it" % name)
                continue
            target = resolve(root, path, name)
            if target is None:
                problems.append(where + '"%s" is found nowhere in the tree' % name)
                continue
            if portable_file and is_edge_header(target):
                problems.append(where + '"%s" is a Win32 edge header, included by a portable '
                                "file" % name)
            if in_setuptool and is_edge_header(target):
                problems.append(where + '"%s" is a Win32 edge header; setuptool includes none'
                                % name)
            if not in_src:
                continue
            if not target.startswith("src/"):
                problems.append(where + '"%s" lies outside src/, which includes nothing of the '
                                "tests or the tools" % name)
                continue
            other = src_folder(target)
            if other == folder:
                continue
            if (path, name) in known_ties:
                met.add((path, name))
                continue
            other_rank = rank_of(other)
            if other_rank is None:
                continue  # reported once, at the folder's own files
            label = "src/" if folder == "" else folder
            other_label = "src/" if other == "" else other
            if other_rank < rank_of(folder):
                problems.append(where + '"%s": %s may not include %s, which stands above it (%s)'
                                % (name, label, other_label, ORDER_TEXT))
            elif other_rank == rank_of(folder):
                problems.append(where + '"%s": %s may not include %s, which stands beside it (%s)'
                                % (name, label, other_label, ORDER_TEXT))
    return problems, sorted(set(known_ties) - met)


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    root = os.path.abspath(root)
    if not os.path.isdir(os.path.join(root, "src")):
        print("check_includes: %s has no src/ folder" % root, file=sys.stderr)
        return 2
    problems, gone = check(root, KNOWN_TIES)
    for path, name in gone:
        print('check_includes: %s no longer includes "%s": remove it from KNOWN_TIES'
              % (path, name), file=sys.stderr)
    for problem in problems:
        print(problem)
    if problems:
        print("%d include(s) against the order of the folders" % len(problems), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
