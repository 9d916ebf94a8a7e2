#!/usr/bin/env bash
# The format check on a tree of its own: one file formatted, one with a line
# over the width, one indented wrongly, and a data file that is no C++ source.
# The check must name the two and only them, and pass once --fix has run.
set -euo pipefail
check=$1
repo=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/src/menu" "$work/tests/fuzz/corpus/menu_script" "$work/bench"
cp "$repo/.clang-format" "$work/"
printf 'int Formatted(int a) { return a + 1; }\n' > "$work/src/menu/formatted.cpp"
printf 'int TooWide(int a) { return a + %s; }\n' \
  "$(printf '1 + %.0s' $(seq 30))1" > "$work/bench/too_wide.h"
printf 'int Indented(int a) {\n      return a;\n}\n' > "$work/src/menu/indented.cpp"
printf 'int   not    a   source ;\n' > "$work/tests/fuzz/corpus/menu_script/seed"

fail() { echo "FAIL: $*" >&2; printf '%s\n' "$out" >&2; exit 1; }

status=0
out=$(bash "$check" "$work" 2>&1) || status=$?
[ "$status" -eq 1 ] || fail "a tree with two unformatted files: exit status $status, not 1"
grep -q '^bench/too_wide.h:1:' <<< "$out" || fail "the line over the width is not named"
grep -q '^src/menu/indented.cpp:2:' <<< "$out" || fail "the wrong indentation is not named"
grep -q 'formatted.cpp:' <<< "$out" && fail "a formatted file is named"
grep -q 'seed' <<< "$out" && fail "a file that is no C++ source is checked"
grep -q '2 of 3 files are not formatted' <<< "$out" || fail "the count is wrong"

bash "$check" --fix "$work" > /dev/null
out=$(bash "$check" "$work" 2>&1) || fail "still unformatted after --fix"
grep -q '^int   not    a   source ;$' "$work/tests/fuzz/corpus/menu_script/seed" ||
  fail "--fix changed a file that is no C++ source"
status=0
out=$(CLANG_FORMAT=no-such-clang-format bash "$check" "$work" 2>&1) || status=$?
[ "$status" -eq 2 ] || fail "without its tool the check gives exit status $status, not 2"
echo "check_format_test: ok"
