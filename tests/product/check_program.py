#!/usr/bin/env python3
"""check_program.py LIST PROGRAM[=MAX_BYTES]...

Checks programs as the distribution ships them: every function each imports
must be in LIST (the functions of Windows XP's system DLLs the programs may
use), and a program given with =MAX_BYTES must be no larger. Prints what is
wrong and exits 1; exits 0 when all is well."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pe_imports  # noqa: E402


def read_list(path):
    allowed = set()
    with open(path) as f:
        for line in f:
            line = line.split('#', 1)[0].split('|', 1)[0].split()
            if line:
                dll, function = line
                allowed.add((dll.upper(), function))
    return allowed


def main(argv):
    if len(argv) < 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    allowed = read_list(argv[1])
    faults = []
    for argument in argv[2:]:
        path, _, limit = argument.partition('=')
        name = os.path.basename(path)
        for dll, functions in sorted(pe_imports.read_imports(path).items()):
            for function in sorted(functions):
                if (dll, function) not in allowed:
                    faults.append('%s imports %s from %s, which is not known to be on Windows XP'
                                  % (name, function, dll))
        size = os.path.getsize(path)
        if limit and size > int(limit):
            faults.append('%s is %d bytes, more than its %s' % (name, size, limit))
        print('%s: %d bytes, imports checked' % (name, size))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
